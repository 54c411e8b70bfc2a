#include "support/sibling_doubles.h"

#include <strings.h>

#include <cstring>

#include "platform/suite/progids.h"
#include "platform/suite/siblings.h"

namespace scm::test {
namespace {

bool Is(std::string_view member, const char* name) {
  return member.size() == std::strlen(name) && strncasecmp(member.data(), name, member.size()) == 0;
}

void Keep(const db::ConnectionPtr& connection, const char* key, const std::vector<long>& ids) {
  for (long id : ids) {
    connection->Execute(std::string("insert into tempjz(cmainname,cid) values ('") + key + "'," +
                        std::to_string(id) + ")");
  }
}

template <class T>
com::Registry::Override InstallAs(const char* progId, std::shared_ptr<T> self) {
  return com::Registry::Global().Replace(progId, [self] { return ObjectPtr(self); });
}

}  // namespace

Variant ApDouble::Invoke(std::string_view member, com::Args& args) {
  if (!Is(member, "ApplyPreData")) return Object::Invoke(member, args);
  cutoffs.push_back(com::ArgAt(args, 1).AsText());
  if (fail) return Variant(false);
  Keep(suite::ConnectionOf(com::ArgAt(args, 0)), "ap_applypayvouch", keep);
  return Variant(true);
}

com::Registry::Override ApDouble::Install() {
  return InstallAs(progid::kPayables, std::static_pointer_cast<ApDouble>(shared_from_this()));
}

Variant MmDouble::Invoke(std::string_view member, com::Args& args) {
  if (Is(member, "PrepareTempJzData_MO_Before")) {
    calls.push_back("Before:" + com::ArgAt(args, 1).AsText());
    if (!failBefore.empty()) {
      com::ArgAt(args, 2) = Variant(failBefore);
      return Variant(false);
    }
    Keep(suite::ConnectionOf(com::ArgAt(args, 0)), "mom_order", keepBefore);
    return Variant(true);
  }
  if (Is(member, "PrepareTempJzData_MO_After")) {
    calls.push_back("After");
    if (!failAfter.empty()) {
      com::ArgAt(args, 1) = Variant(failAfter);
      return Variant(false);
    }
    Keep(suite::ConnectionOf(com::ArgAt(args, 0)), "mom_order", keepAfter);
    return Variant(true);
  }
  return Object::Invoke(member, args);
}

com::Registry::Override MmDouble::Install() {
  return InstallAs(progid::kManufacturing, std::static_pointer_cast<MmDouble>(shared_from_this()));
}

Variant MoverDouble::Invoke(std::string_view member, com::Args& args) {
  if (Is(member, "CreateTempTbl")) {
    suite::ConnectionOf(com::ArgAt(args, 0));
    ++createTempTblCalls;
    return Variant(true);
  }
  if (Is(member, "CleanData")) {
    suite::ConnectionOf(com::ArgAt(args, 0));
    std::vector<std::string> got;
    for (size_t i : {1, 2, 3, 4, 5, 8}) got.push_back(NullToStr(com::ArgAt(args, i)));
    cleanDataCalls.push_back(std::move(got));
    return Variant(result);
  }
  return Object::Invoke(member, args);
}

com::Registry::Override MoverDouble::Install() {
  return InstallAs(progid::kMover, std::static_pointer_cast<MoverDouble>(shared_from_this()));
}

int32_t ScriptedPrompter::Ask(const std::string& prompt, int32_t buttons, const std::string& title) {
  asked.push_back(title + "|" + prompt + "|" + std::to_string(buttons));
  return next_ < answers_.size() ? answers_[next_++] : suite::answer::kNo;
}

}  // namespace scm::test
