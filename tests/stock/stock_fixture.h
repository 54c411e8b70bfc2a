#pragma once

#include <memory>
#include <string>

#include "core/run_context.h"
#include "platform/suite/login.h"
#include "support/company_db.h"
#include "support/run_fixture.h"
#include "support/temp_dir.h"

namespace scm::test {

// A company database on files (the stock rebuild opens a second connection
// to it) with what every stock method reads: the stock start date
// 2020-01-15 (so its period begins 2020-01-01), the periods of account 001
// for 2020 and 2021, an empty ArchiveDate, and a login of account 001 whose
// operator is "demo". Stock is in use; the cut-off is 2020-12-31.
class StockDb {
 public:
  StockDb() : db(dir.Path()), run(db) {
    run.Enable({core::Module::ST});
    core::Ctx().gLogin = suite::Login::Create({"001", "demo", "zh-CN", db.ConnectString()});
    db.Insert("AccInformation", "cSysID,cName,cValue",
              {{"ST", "dSTStartDate", "2020-01-15"}, {"ST", "ArchiveDate", ""}, {"aa", "cid", "00"}});
    for (int year : {2020, 2021}) {
      for (int month = 1; month <= 12; ++month) {
        char begin[11], end[11];
        static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int last = kDays[month - 1] - (month == 2 && year % 4 != 0 ? 1 : 0);
        snprintf(begin, sizeof begin, "%04d-%02d-01", year, month);
        snprintf(end, sizeof end, "%04d-%02d-%02d", year, month, last);
        db.Insert("ZephSYSTEM.UA_period", "cAcc_Id,iYear,iId,dBegin,dEnd", {{"001", year, month, begin, end}});
      }
    }
    db.Insert("warehouse", "cwhcode,bWhPos,bControlSerial,bProxyWh", {{"W1", 1, 0, 0}, {"W2", 0, 0, 0}});
    db.Insert("inventory", "cinvcode,bSerial,btrack,bspecialorder,igrouptype,csrpolicy",
              {{"I1", 0, 0, 0, 0, "PE"}, {"I2", 0, 0, 0, 0, "PE"}});
  }

  TempDir dir;
  CompanyDb db;
  RunFixture run;
};

}  // namespace scm::test
