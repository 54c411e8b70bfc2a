// The core's part of the sample company database: the account parameters
// with the start dates that put the modules in use, the month-end state of
// the cut-off period (closed), the accounting periods of the sample year.
#include "cli/sample.h"

namespace scm::cli {
namespace {

// One text serves both kinds of sample. It has to go through the database layer, because
// ZephSYSTEM..UA_period is T-SQL naming for a table in another database, which SQLite does not
// parse when given the statement directly. The account 001, the year 2020 and the last period's
// end, 2020-12-31, repeat kSampleAccount, kSampleYear and kSampleCutoff as literals, so a change
// to those constants must be made here too. The start dates of 2019-01-01 lie half a year before
// the first date a generated document can have, 2019-07-01.
const char* const kCoreRows = R"sql(
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('PU', 'dPUStartDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('PU', 'dStartDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('SA', 'dSaleStartDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('SA', 'dStartDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('ST', 'dSTStartDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('ST', 'dSTFirstDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('IA', 'dIAStartDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('IA', 'dIAFirstDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('OM', 'dOMFirstDate', '', '2019-01-01');
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('CM', 'dCMFirstDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('QM', 'dQMFirstDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('EX', 'dEXPeriodDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('IM', 'dIMPeriodDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('HY', 'dHYFirstDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('SR', 'dSRFirstDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('EB', 'dEBFirstDate', '2019-01-01', null);
insert into AccInformation (cSysID, cName, cValue, cDefault) values ('AP', 'dAPStartDate', '2019-01-01', null);
insert into GL_mend (iYear, iPeriod, bflag, bflag_PU, bflag_OM, bflag_SA, bflag_ST, bflag_IA)
  values (2020, 12, 1, 1, 1, 1, 1, 1);
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 1, '2020-01-01', '2020-01-31');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 2, '2020-02-01', '2020-02-29');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 3, '2020-03-01', '2020-03-31');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 4, '2020-04-01', '2020-04-30');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 5, '2020-05-01', '2020-05-31');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 6, '2020-06-01', '2020-06-30');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 7, '2020-07-01', '2020-07-31');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 8, '2020-08-01', '2020-08-31');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 9, '2020-09-01', '2020-09-30');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 10, '2020-10-01', '2020-10-31');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 11, '2020-11-01', '2020-11-30');
insert into ZephSYSTEM..UA_period (cAcc_Id, iYear, iId, dBegin, dEnd) values ('001', 2020, 12, '2020-12-01', '2020-12-31');
)sql";

// Order 0 sorts these rows ahead of modules with higher numbers, such as contracts at 10. The
// empty delete script makes SampleDeleteScript skip this contributor, so the script gets no core
// section and the parameters, the month-end row and the periods outlast the delete. The
// constructor registers the object, which is why nothing else in the file needs to name it.
// kCoreRows is a constant pointer to a literal, set before any constructor runs, so its text is
// ready to be copied here.
const SampleContributor kCore{"core", 0, kCoreRows, ""};

// A generated database has the same parameters, month-end row and periods.
const SampleGenerator kCoreGenerator{"core", 0, [](SampleGeneration& g) { g.TSql(kCoreRows); }};

}  // namespace
}  // namespace scm::cli
