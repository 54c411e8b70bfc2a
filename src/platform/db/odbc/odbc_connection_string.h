#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scm::db::odbc {

// An ODBC connection string, as the driver manager takes it:
//
//   Driver=FreeTDS;Server=host;Port=1433;Database=company;UID=user;PWD=secret
//   DSN=name;UID=user;PWD=secret
//
// "Key=Value" pairs separated by ";", keys compared without regard to case; a
// value in braces ("PWD={a;b}") may hold ";" and a doubled "}}". Parsing is
// strict: a pair without "=", an empty key, a repeated key, an unclosed brace
// or a string naming neither "Driver" nor "DSN" is an error naming the fault
// (never a value). The text goes to the driver manager as it was given.
class OdbcConnectionString {
 public:
  static OdbcConnectionString Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view key) const;
  // The text for the driver manager. It carries the password: never show it.
  const std::string& Text() const { return text_; }
  // The password (PWD or Password), empty when none; only for keeping it
  // out of the texts the driver gives back.
  std::string Password() const;

  // What may be shown: the driver or data source, the server and the
  // database; never the user, the password or a key the driver alone knows.
  std::string Describe() const;

 private:
  std::string text_;
  std::vector<std::pair<std::string, std::string>> pairs_;  // lower-case key, value without braces
};

// Does the string name an ODBC driver or data source ("Driver=" or "DSN=")?
// Decides between the ODBC backend and the embedded one; never raises.
bool IsOdbcConnectionString(std::string_view text);

}  // namespace scm::db::odbc
