#include "support/run_fixture.h"

#include "platform/error.h"
#include "platform/suite/progids.h"

namespace scm::test {
namespace {

// Answers every key with the key itself; message boxes with No.
class KeyEchoLanguage : public com::Object {
 public:
  Variant Invoke(std::string_view member, com::Args& args) override {
    if (member == "GetResString") return com::ArgAt(args, 0);
    if (member == "MessageBox") return Variant(int32_t{7});
    if (member == "ConvertSql") return com::ArgAt(args, 0);
    return Object::Invoke(member, args);
  }
};

// The core reads the member names without regard to case.
bool Is(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

Variant RecordingSink::Invoke(std::string_view member, com::Args& args) {
  if (Is(member, "InitProgress")) {
    initDocuments.push_back(com::ArgAt(args, 0).AsText());
  } else if (Is(member, "SetProgress")) {
    progress.emplace_back(com::ArgAt(args, 0).AsText(), static_cast<int32_t>(com::ArgAt(args, 1).AsInteger()));
  } else if (Is(member, "SetMessage")) {
    messages.push_back(com::ArgAt(args, 0).AsText());
  } else {
    return Object::Invoke(member, args);
  }
  return Variant();
}

RunFixture::RunFixture(CompanyDb& db, std::string cutoff, std::string year, std::string month)
    : db_(db), saved_(core::Ctx()), sink_(std::make_shared<RecordingSink>()) {
  core::RunContext fresh;
  fresh.conn = db.Conn();
  fresh.gCutoff = std::move(cutoff);
  fresh.gYear = std::move(year);
  fresh.gMonth = std::move(month);
  fresh.gLanguage = "zh-CN";
  fresh.gProgress = sink_;
  core::Ctx() = fresh;
  if (!com::Registry::Global().Find(progid::kLanguageComponent)) {
    language_.emplace(com::Registry::Global(), progid::kLanguageComponent,
                      [] { return ObjectPtr(std::make_shared<KeyEchoLanguage>()); });
  }
}

RunFixture::~RunFixture() { core::Ctx() = saved_; }

void RunFixture::Enable(std::initializer_list<core::Module> modules) {
  auto& c = core::Ctx();
  c.enabled.fill(false);
  c.started.fill(false);
  for (auto m : modules) {
    c.enabled[static_cast<size_t>(m)] = true;
    c.started[static_cast<size_t>(m)] = true;
  }
}

void RunFixture::StartModules(std::initializer_list<std::string> codes, const std::string& startDate) {
  static const std::pair<const char*, const char*> kParams[] = {
      {"PU", "dPUStartDate"},  {"PU", "dStartDate"},    {"SA", "dSaleStartDate"}, {"SA", "dStartDate"},
      {"ST", "dSTStartDate"},  {"ST", "dSTFirstDate"},  {"IA", "dIAStartDate"},   {"IA", "dIAFirstDate"},
      {"QM", "dQMFirstDate"},  {"OM", "dOMFirstDate"},  {"CM", "dCMFirstDate"},   {"AP", "dAPStartDate"},
      {"AR", "dARStartDate"},  {"EX", "dEXPeriodDate"}, {"IM", "dIMPeriodDate"},  {"HY", "dHYFirstDate"},
      {"SR", "dSRFirstDate"},  {"GS", "dGSPStartDate"}, {"EB", "dEBFirstDate"},
  };
  for (const std::string& code : codes) {
    for (const auto& [sys, name] : kParams) {
      if (code == sys) {
        db_.Native("DELETE FROM AccInformation WHERE cSysID='" + code + "' AND cName='" + name + "'");
        db_.Insert("AccInformation", "cSysID,cName,cValue", {{code, name, startDate}});
      }
    }
  }
  if (core::InitModuleFlags() != 1) throw Error(0, "RunFixture", "InitModuleFlags failed: " + core::Ctx().gErrText);
}

ObjectPtr RunFixture::Create(const std::string& progId) const { return com::CreateObject(progId); }

bool RunFixture::Call(const ObjectPtr& object, const std::string& method) {
  return com::CallByValue(object, method, {}).AsBool();
}

}  // namespace scm::test
