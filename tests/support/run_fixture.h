#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "platform/com/object.h"
#include "platform/com/registry.h"
#include "support/company_db.h"

namespace scm::test {

// A progress sink that records what it is sent.
class RecordingSink : public com::Object {
 public:
  Variant Invoke(std::string_view member, com::Args& args) override;
  std::string TypeName() const override { return "RecordingSink"; }

  std::vector<std::string> initDocuments;
  std::vector<std::pair<std::string, int32_t>> progress;  // line, value
  std::vector<std::string> messages;
};

// Points this thread's run context at a company database for a run of the
// core or a module class, and puts it back as it was when destroyed. It
// installs a recording sink, and a language component that answers every key
// with the key itself when none is registered.
class RunFixture {
 public:
  explicit RunFixture(CompanyDb& db, std::string cutoff = "2020-12-31", std::string year = "2020",
                      std::string month = "12");
  ~RunFixture();
  RunFixture(const RunFixture&) = delete;
  RunFixture& operator=(const RunFixture&) = delete;

  // Sets in-use switches (and started flags) directly, all others off.
  void Enable(std::initializer_list<core::Module> modules);
  // Writes a start date for each module into AccInformation and computes the
  // switches the way a run does (InitModuleFlags).
  void StartModules(std::initializer_list<std::string> codes, const std::string& startDate = "2019-01-01");

  // Creates a class by ProgID and calls a method without arguments.
  ObjectPtr Create(const std::string& progId) const;
  static bool Call(const ObjectPtr& object, const std::string& method);

  RecordingSink& Sink() const { return *sink_; }

 private:
  CompanyDb& db_;
  core::RunContext saved_;
  std::shared_ptr<RecordingSink> sink_;
  std::optional<com::Registry::Override> language_;
};

}  // namespace scm::test
