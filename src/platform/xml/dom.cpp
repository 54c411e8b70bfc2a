#include "platform/xml/dom.h"

#include <pugixml.hpp>

#include <sstream>

#include "platform/error.h"

namespace scm::xml {

struct Document::Impl {
  pugi::xml_document doc;
};

struct Node::Impl {
  std::shared_ptr<Document::Impl> owner;
  pugi::xml_node node;
};

namespace {

[[noreturn]] void NotSet(const char* member) {
  throw Error(errnum::kObjectNotSet, "XMLDOM",
              std::string("Object variable or With block variable not set (") + member + ")");
}

std::string Serialize(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace

std::string Node::Name() const {
  if (!impl_) NotSet("nodeName");
  return impl_->node.name();
}

std::string Node::Text() const {
  if (!impl_) NotSet("text");
  std::string text;
  // Concatenate character data below the node in document order.
  struct Walker : pugi::xml_tree_walker {
    std::string* out;
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) *out += n.value();
      return true;
    }
  } walker;
  walker.out = &text;
  impl_->node.traverse(walker);
  return text;
}

void Node::SetText(std::string_view text) {
  if (!impl_) NotSet("text");
  while (impl_->node.first_child()) impl_->node.remove_child(impl_->node.first_child());
  impl_->node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

Node Node::AppendChild(const Node& child) {
  if (!impl_ || !child.impl_) NotSet("appendChild");
  pugi::xml_node moved = impl_->node.append_move(child.impl_->node);
  if (!moved) moved = impl_->node.append_copy(child.impl_->node);
  return Node(std::make_shared<Impl>(Impl{impl_->owner, moved}));
}

std::string Node::Xml() const {
  if (!impl_) NotSet("xml");
  return Serialize(impl_->node);
}

Document::Document() : impl_(std::make_shared<Impl>()) {}
Document::~Document() = default;

bool Document::LoadXml(std::string_view text) {
  pugi::xml_parse_result result = impl_->doc.load_buffer(text.data(), text.size());
  if (!result) {
    impl_->doc.reset();
    return false;
  }
  return true;
}

Node Document::CreateElement(std::string_view name) {
  // Created elements live in the document until appended somewhere.
  pugi::xml_node holder = impl_->doc.child("__created");
  if (!holder) holder = impl_->doc.append_child("__created");
  pugi::xml_node el = holder.append_child(std::string(name).c_str());
  return Node(std::make_shared<Node::Impl>(Node::Impl{impl_, el}));
}

Node Document::DocumentElement() const {
  for (pugi::xml_node n = impl_->doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element && std::string_view(n.name()) != "__created") {
      return Node(std::make_shared<Node::Impl>(Node::Impl{impl_, n}));
    }
  }
  return Node();
}

Node Document::SelectSingleNode(std::string_view path) const {
  if (path.size() < 3 || path.substr(0, 2) != "//" || path.find_first_of("/[@*", 2) != std::string_view::npos) {
    throw Error(errnum::kBadArgument, "XMLDOM", "Unsupported path: " + std::string(path));
  }
  std::string name(path.substr(2));
  Node root = DocumentElement();
  if (root.IsNothing()) return Node();
  pugi::xml_node start = root.impl_->node;
  if (name == start.name()) return root;
  pugi::xml_node found = start.find_node([&](pugi::xml_node n) { return n.type() == pugi::node_element && name == n.name(); });
  if (!found) return Node();
  return Node(std::make_shared<Node::Impl>(Node::Impl{impl_, found}));
}

std::string Document::Xml() const {
  Node root = DocumentElement();
  return root.IsNothing() ? std::string() : root.Xml();
}

}  // namespace scm::xml
