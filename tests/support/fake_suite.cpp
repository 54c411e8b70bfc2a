#include "support/fake_suite.h"

#include "core/module_progids.h"
#include "core/run_context.h"
#include "platform/error.h"
#include "platform/suite/progids.h"

namespace scm::test {

class FakeSuite::Fake : public com::Object {
 public:
  Fake(FakeSuite& suite, std::string name) : suite_(suite), name_(std::move(name)), serial_(++suite.serial_) {
    suite_.alive_.insert(name_);
  }
  ~Fake() override { suite_.alive_.erase(suite_.alive_.find(name_)); }

  Variant Invoke(std::string_view member, com::Args& args) override {
    std::string key = name_ + "." + std::string(member);
    suite_.calls_.push_back({key, serial_, suite_.alive_});
    std::vector<std::string> texts;
    for (Variant* a : args) texts.push_back(a && a->IsObject() ? "<object>" : (a ? NullToStr(*a) : ""));
    suite_.args_[key].push_back(std::move(texts));
    auto it = suite_.behaviours_.find(key);
    if (it == suite_.behaviours_.end()) return Variant(true);
    const Behaviour& b = it->second;
    if (b.action) b.action();
    if (!b.sql.empty()) core::gConn()->Execute(b.sql);
    if (!b.message.empty() && b.messageArg < args.size() && args[b.messageArg]) *args[b.messageArg] = Variant(b.message);
    if (!b.raise.empty()) throw Error(errnum::kModuleError, "Error", b.raise);
    return b.result;
  }
  std::string TypeName() const override { return name_; }

 private:
  FakeSuite& suite_;
  std::string name_;
  int serial_;
};

FakeSuite::FakeSuite() {
  for (const char* id : {progid::kContracts, progid::kSales, progid::kExport, progid::kService, progid::kPurchasing,
                         progid::kOutsourcing, progid::kImport, progid::kStock, progid::kInventoryAccounting,
                         progid::kHY, progid::kQuality, progid::kECommerce, progid::kPayables,
                         progid::kManufacturing, progid::kMover}) {
    Add(id);
  }
  // The mover reports success by 0, not by true.
  On("clsScmClean.CleanData").result = Variant(int32_t{0});
}

// Overrides of one ProgID stack: each restores what it replaced, so they must
// be undone newest first or a fake outlives the suite in the registry.
FakeSuite::~FakeSuite() {
  while (!overrides_.empty()) overrides_.pop_back();
}

void FakeSuite::Add(const std::string& progId) {
  std::string name = progId.substr(progId.rfind('.') + 1);
  overrides_.emplace_back(com::Registry::Global(), progId,
                          [this, name] { return ObjectPtr(std::make_shared<Fake>(*this, name)); });
}

void FakeSuite::Remove(const std::string& progId) {
  overrides_.emplace_back(com::Registry::Global(), progId, [] { return ObjectPtr(); });
}

std::vector<std::string> FakeSuite::Names() const {
  std::vector<std::string> out;
  for (const auto& c : calls_) out.push_back(c.name);
  return out;
}

const std::vector<std::vector<std::string>>& FakeSuite::ArgsOf(const std::string& method) const {
  static const std::vector<std::vector<std::string>> none;
  auto it = args_.find(method);
  return it == args_.end() ? none : it->second;
}

}  // namespace scm::test
