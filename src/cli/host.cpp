#include "cli/host.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "platform/com/registry.h"
#include "platform/db/recordset.h"
#include "platform/error.h"
#include "platform/suite/progids.h"
#include "platform/xml/dom.h"

namespace scm::cli {
namespace {

bool Is(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string ChildText(const xml::Document& doc, const char* name) {
  xml::Node node = doc.SelectSingleNode(std::string("//") + name);
  return node ? node.Text() : std::string();
}

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// Answers message boxes for the language component it wraps.
class AnsweringLanguage : public com::Object {
 public:
  AnsweringLanguage(ObjectPtr inner, bool yes, std::ostream& err) : inner_(std::move(inner)), yes_(yes), err_(err) {}
  Variant Invoke(std::string_view member, com::Args& args) override {
    if (Is(member, "MessageBox")) {
      std::string prompt = args.empty() || !args[0] ? std::string() : NullToStr(*args[0]);
      err_ << "question: " << prompt << " -> " << (yes_ ? "yes" : "no") << "\n";
      return Variant(int32_t{yes_ ? 6 : 7});
    }
    return com::CallByName(inner_, member, args);
  }

 private:
  ObjectPtr inner_;
  bool yes_;
  std::ostream& err_;
};

}  // namespace

ConsoleSink::~ConsoleSink() { Finish(); }

void ConsoleSink::Finish() {
  if (barOpen_) err_ << "\n";
  barOpen_ = false;
}

Variant ConsoleSink::Invoke(std::string_view member, com::Args& args) {
  if (Is(member, "InitProgress")) {
    xml::Document doc;
    doc.LoadXml(com::ArgAt(args, 0).AsText());
    try {
      max_ = std::stol(ChildText(doc, "maxvalue"));
    } catch (...) {
      max_ = 0;
    }
    Finish();
    err_ << ChildText(doc, "name") << ": " << ChildText(doc, "message") << "\n";
  } else if (Is(member, "SetProgress")) {
    std::string line = com::ArgAt(args, 0).AsText();
    long value = static_cast<long>(com::ArgAt(args, 1).AsInteger());
    if (terminal_ && max_ > 0) {
      const int width = 26;
      int filled = static_cast<int>(std::clamp(value, 0L, max_) * width / max_);
      err_ << "\r\033[K[" << std::string(static_cast<size_t>(filled), '#')
           << std::string(static_cast<size_t>(width - filled), ' ') << "] " << value << "/" << max_ << " " << line
           << std::flush;
      barOpen_ = true;
    } else {
      err_ << "progress " << value << "/" << max_ << ": " << line << "\n";
    }
  } else if (Is(member, "SetMessage")) {
    xml::Document doc;
    doc.LoadXml(com::ArgAt(args, 0).AsText());
    std::string type = ChildText(doc, "type");
    Finish();
    err_ << (type == "2" ? "warning: " : type == "3" ? "error: " : "message: ") << ChildText(doc, "name") << ": "
         << ChildText(doc, "message") << "\n";
  } else {
    return Object::Invoke(member, args);
  }
  return Variant();
}

HostLogin::HostLogin(std::string account, std::string user, std::string language, std::string connectString,
                     db::ConnectionPtr connection)
    : account_(std::move(account)),
      user_(std::move(user)),
      language_(std::move(language)),
      connectString_(std::move(connectString)),
      connection_(std::move(connection)) {}

Variant HostLogin::Invoke(std::string_view member, com::Args& args) {
  if (Is(member, "AccountId")) return Variant(account_);
  if (Is(member, "UserName")) return Variant(user_);
  if (Is(member, "LanguageId")) return Variant(language_);
  if (Is(member, "ConnectString")) return Variant(connectString_);
  if (Is(member, "DateToPeriod")) {
    Date date = com::ArgAt(args, 0).AsDate();
    int32_t year = date.year;
    int16_t period = static_cast<int16_t>(date.month);
    if (connection_ && connection_->State() == db::ObjectState::Open) {
      std::string day = date.ToDateString();
      std::string account = account_;
      for (size_t at = 0; (at = account.find('\'', at)) != std::string::npos; at += 2) account.insert(at, "'");
      try {
        db::Recordset rs;
        rs.Open("select iYear, iId from ZephSYSTEM..UA_period where cAcc_Id='" + account + "' and dBegin<='" + day +
                    "' and dEnd>='" + day + "'",
                connection_, db::CursorType::Static, db::LockType::ReadOnly);
        if (!rs.Eof()) {
          year = static_cast<int32_t>(rs.Field("iYear").AsInteger());
          period = static_cast<int16_t>(rs.Field("iId").AsInteger());
        }
      } catch (const Error&) {
        // No period table: the calendar month stands in.
      }
    }
    com::ArgAt(args, 1) = Variant(year);
    com::ArgAt(args, 2) = Variant(period);
    return Variant(true);
  }
  return Object::Invoke(member, args);
}

void AnswerMessageBoxes(bool yes, std::ostream& err) {
  com::Registry& registry = com::Registry::Global();
  const com::ClassInfo* info = registry.Find(progid::kLanguageComponent);
  if (!info) return;
  com::ClassInfo wrapped = *info;
  auto inner = info->factory;
  wrapped.factory = [inner, yes, &err] { return ObjectPtr(std::make_shared<AnsweringLanguage>(inner(), yes, err)); };
  registry.Register(std::move(wrapped));
}

void PrintKept(db::Connection& connection, std::ostream& out, bool json) {
  db::Recordset rs;
  auto shared = std::shared_ptr<db::Connection>(std::shared_ptr<db::Connection>{}, &connection);
  rs.Open("select cmainname, cid, cguid, ccode from tempjz", shared, db::CursorType::Static, db::LockType::ReadOnly);
  // key (lower case) -> shown spelling and the identities kept under it
  std::map<std::string, std::pair<std::string, std::vector<std::string>>> kept;
  size_t rows = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    ++rows;
    std::string key = NullToStr(rs.Field("cmainname"));
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string id;
    for (const char* column : {"cid", "cguid", "ccode"}) {
      const Variant& v = rs.Field(column);
      if (!v.IsNull()) {
        id = std::string(column) + ":" + NullToStr(v);
        break;
      }
    }
    auto& entry = kept[lower];
    if (entry.first.empty()) entry.first = key;
    entry.second.push_back(id);
  }
  for (auto& [k, entry] : kept) {
    std::sort(entry.second.begin(), entry.second.end());
    entry.second.erase(std::unique(entry.second.begin(), entry.second.end()), entry.second.end());
  }
  if (json) {
    out << "{\"rows\": " << rows << ", \"kept\": [";
    bool first = true;
    for (const auto& [k, entry] : kept) {
      out << (first ? "" : ", ") << "{\"key\": " << JsonString(entry.first) << ", \"documents\": " << entry.second.size()
          << "}";
      first = false;
    }
    out << "]}\n";
    return;
  }
  if (kept.empty()) {
    out << "tempjz holds no kept documents\n";
    return;
  }
  size_t width = 3;
  for (const auto& [k, entry] : kept) width = std::max(width, entry.first.size());
  out << "key" << std::string(width - 3 + 2, ' ') << "documents kept\n";
  for (const auto& [k, entry] : kept) {
    out << entry.first << std::string(width - entry.first.size() + 2, ' ') << entry.second.size() << "\n";
  }
}

std::vector<std::string> SplitBatches(const std::string& script) {
  std::vector<std::string> batches;
  std::istringstream in(script);
  std::string line, batch;
  auto flush = [&] {
    if (batch.find_first_not_of(" \t\r\n") != std::string::npos) batches.push_back(batch);
    batch.clear();
  };
  while (std::getline(in, line)) {
    size_t b = line.find_first_not_of(" \t\r");
    size_t e = line.find_last_not_of(" \t\r");
    if (b != std::string::npos && e - b == 1 && std::toupper(static_cast<unsigned char>(line[b])) == 'G' &&
        std::toupper(static_cast<unsigned char>(line[b + 1])) == 'O') {
      flush();
    } else {
      batch += line + "\n";
    }
  }
  flush();
  return batches;
}

std::string PlainLines(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace scm::cli
