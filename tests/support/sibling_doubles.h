#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/com/registry.h"
#include "platform/suite/prompter.h"

namespace scm::test {

// Test doubles of the suite's preparation objects. Each writes its tempjz
// rows on the connection it is given, or fails as told, and records what it
// was called with. Put one in place for a test with Install(), which keeps
// it registered until the returned guard ends:
//
//   auto ap = std::make_shared<test::ApDouble>();
//   ap->keep = {3, 4};
//   auto guard = ap->Install();

// vornCwCleanPreData.clsAPPreData: ApplyPreData(cn&, cutoff&) writes
// ap_applypayvouch rows.
class ApDouble : public com::Object {
 public:
  std::vector<long> keep;      // cid values written under ap_applypayvouch
  bool fail = false;           // return false instead
  std::vector<std::string> cutoffs;  // the cut-off of every call

  Variant Invoke(std::string_view member, com::Args& args) override;
  std::string TypeName() const override { return "ApDouble"; }
  com::Registry::Override Install();
};

// VornMMClean.clsMMPreData: the before step writes mom_order rows; either
// step can fail with a reason.
class MmDouble : public com::Object {
 public:
  std::vector<long> keepBefore;  // cid values written under mom_order by the before step
  std::vector<long> keepAfter;   // ... and by the after step
  std::string failBefore;        // non-empty: the before step fails with this reason
  std::string failAfter;
  std::vector<std::string> calls;  // "Before:<cutoff>" and "After"

  Variant Invoke(std::string_view member, com::Args& args) override;
  std::string TypeName() const override { return "MmDouble"; }
  com::Registry::Override Install();
};

// vornScmClean.clsScmClean for restore tests: creates nothing, returns
// `result` from CleanData and records the arguments it got (as text).
class MoverDouble : public com::Object {
 public:
  int32_t result = 0;
  int createTempTblCalls = 0;
  std::vector<std::vector<std::string>> cleanDataCalls;  // arguments 2 to 6 and 9 of each call

  Variant Invoke(std::string_view member, com::Args& args) override;
  std::string TypeName() const override { return "MoverDouble"; }
  com::Registry::Override Install();
};

// A prompter answering from a script (answer::kYes, kNo, ...; when the
// script runs out, No) and recording "title|prompt|buttons" of each question.
// While a ScopedPrompter lives it is the current prompter.
class ScriptedPrompter : public suite::Prompter {
 public:
  explicit ScriptedPrompter(std::vector<int32_t> answers = {}) : answers_(std::move(answers)) {}
  int32_t Ask(const std::string& prompt, int32_t buttons, const std::string& title) override;
  std::vector<std::string> asked;

 private:
  std::vector<int32_t> answers_;
  size_t next_ = 0;
};

class ScopedPrompter {
 public:
  explicit ScopedPrompter(std::shared_ptr<suite::Prompter> prompter)
      : previous_(suite::SetPrompter(std::move(prompter))) {}
  ~ScopedPrompter() { suite::SetPrompter(previous_); }
  ScopedPrompter(const ScopedPrompter&) = delete;
  ScopedPrompter& operator=(const ScopedPrompter&) = delete;

 private:
  std::shared_ptr<suite::Prompter> previous_;
};

}  // namespace scm::test
