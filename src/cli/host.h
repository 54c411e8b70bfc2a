#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/object.h"
#include "platform/db/connection.h"

namespace scm::cli {

// The host's progress sink: progress on standard error (a bar on a
// terminal, one line per step otherwise), warnings and errors as they come.
class ConsoleSink : public com::Object {
 public:
  ConsoleSink(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}
  ~ConsoleSink() override;
  Variant Invoke(std::string_view member, com::Args& args) override;
  std::string TypeName() const override { return "ConsoleSink"; }
  // Ends an unfinished bar line.
  void Finish();

 private:
  std::ostream& err_;
  bool terminal_;
  long max_ = 0;
  bool barOpen_ = false;
};

// The suite's login as this host hands it over: account, operator, language,
// the connection string of the company database and the accounting period
// of a date (from the system database's periods; the calendar month when the
// account has none).
class HostLogin : public com::Object {
 public:
  HostLogin(std::string account, std::string user, std::string language, std::string connectString,
            db::ConnectionPtr connection);
  Variant Invoke(std::string_view member, com::Args& args) override;
  std::string TypeName() const override { return "HostLogin"; }

 private:
  std::string account_, user_, language_, connectString_;
  db::ConnectionPtr connection_;
};

// Makes the suite's message boxes answer `yes` or `no` (the prompt goes to
// standard error), so a check that asks can run without a window.
void AnswerMessageBoxes(bool yes, std::ostream& err);

// The documents kept in tempjz, counted per key (keys compared without
// regard to case), written as a table or as JSON.
void PrintKept(db::Connection& connection, std::ostream& out, bool json);

// Splits a T-SQL script into batches at lines holding only GO.
std::vector<std::string> SplitBatches(const std::string& script);

// The error log as the host shows it: CR LF line ends become plain ones.
std::string PlainLines(const std::string& text);

}  // namespace scm::cli
