#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/com/registry.h"
#include "platform/db/connection.h"
#include "platform/variant.h"

namespace scm::suite {

// The suite's login object as the archive host hands it to the library. The
// host fills in the values (the command line from its options); the library
// reads them by name through Invoke ("LanguageId", "ConnectString",
// "AccountId", "UserName" as properties, "DateToPeriod" as a method) or
// through the accessors below.
//
// The connection string carries credentials: it is handed only to whoever
// asks for it by name and never appears in a text of this object.
class Login : public com::Dispatchable<Login> {
 public:
  struct Values {
    std::string accountId;      // "001": compared with cAcc_Id of the system database
    std::string userName;       // the operator
    std::string languageId;     // "zh-CN"; empty lets the library choose its default
    std::string connectString;  // of the company database
  };

  // The accounting period that holds a date.
  struct Period {
    int32_t year = 0;
    int16_t period = 0;
  };

  Login() = default;
  explicit Login(Values values) : values_(std::move(values)) {}
  static std::shared_ptr<Login> Create(Values values) { return std::make_shared<Login>(std::move(values)); }

  static const com::MethodTable<Login>& Methods();

  const std::string& LanguageId() const { return values_.languageId; }
  const std::string& ConnectString() const { return values_.connectString; }
  const std::string& AccountId() const { return values_.accountId; }
  const std::string& UserName() const { return values_.userName; }

  void SetLanguageId(std::string v) { values_.languageId = std::move(v); }
  void SetConnectString(std::string v) { values_.connectString = std::move(v); }
  void SetAccountId(std::string v) { values_.accountId = std::move(v); }
  void SetUserName(std::string v) { values_.userName = std::move(v); }

  // The connection through which periods are read from the system database
  // (ZephSYSTEM, attached to the company database). Without one, the login
  // opens its own from the connection string on first use.
  void SetConnection(db::ConnectionPtr connection) { connection_ = std::move(connection); }

  // The period of the account whose begin and end dates (as days) hold the
  // date; nothing when no period of the account holds it. Periods marked as
  // deleted do not count.
  std::optional<Period> DateToPeriod(const Date& date);

  std::string TypeName() const override { return "VornLogin.clsLogin"; }

 private:
  db::ConnectionPtr& Connection();

  Values values_;
  db::ConnectionPtr connection_;
};

}  // namespace scm::suite
