#pragma once

#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/registry.h"

namespace scm::test {

// Fake module classes and outside components registered in place of the
// real ones, so the core's driver, check, dispatchers and restore can be
// watched: every call is journalled as "<name>.<method>" (the name is the
// last part of the ProgID), with the instances alive at that moment.
class FakeSuite {
 public:
  // What a faked method does when called.
  struct Behaviour {
    Variant result{true};              // returned
    std::string sql;                   // run on the shared connection first
    std::string raise;                 // when set, raises this description (after the SQL)
    std::string message;               // written to a by-reference argument (checks, error texts)
    size_t messageArg = 0;             // ... the one at this index
    std::function<void()> action;      // anything else, run first
  };

  struct Call {
    std::string name;              // "clsSAPreData.SAPreData"
    int instance;                  // serial number of the instance called
    std::multiset<std::string> alive;  // class names alive during the call
  };

  // Registers fakes under every module-class ProgID and the payables,
  // manufacturing and mover ProgIDs (not the tracer, language or login).
  FakeSuite();
  ~FakeSuite();
  FakeSuite(const FakeSuite&) = delete;
  FakeSuite& operator=(const FakeSuite&) = delete;

  // Configures "<name>.<method>", e.g. On("ClsIAPreData.DoCheck").result = false.
  Behaviour& On(const std::string& method) { return behaviours_[method]; }
  // Takes a module class away, as if it were not built yet.
  void Remove(const std::string& progId);

  const std::vector<Call>& Calls() const { return calls_; }
  // The journal as names only.
  std::vector<std::string> Names() const;
  // Class names of the fakes alive now.
  std::multiset<std::string> Alive() const { return alive_; }
  // The arguments a call received, as texts (objects as "<object>").
  const std::vector<std::vector<std::string>>& ArgsOf(const std::string& method) const;

  class Fake;

 private:
  void Add(const std::string& progId);

  std::map<std::string, Behaviour> behaviours_;
  std::vector<Call> calls_;
  std::map<std::string, std::vector<std::vector<std::string>>> args_;
  std::multiset<std::string> alive_;
  int serial_ = 0;
  std::list<com::Registry::Override> overrides_;
};

}  // namespace scm::test
