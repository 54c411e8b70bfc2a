-- Company database (the live database of one account year), SQLite form.
-- Storage rules: see schema/README.md. Every text column compares without
-- regard to case, as the suite's databases do.

-- The storage format: 2 holds every decimal as its scaled integer. A file
-- without it was written when decimals were floating-point numbers.
PRAGMA main.user_version = 2;

-- The carry-forward work table: one or more rows per document that stays.
CREATE TABLE tempjz (
  cmainname varchar(50) COLLATE CI_AS NOT NULL,
  cid bigint,
  cguid text COLLATE CI_AS,
  ccode nvarchar(100) COLLATE CI_AS,
  csub_id nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_tempjz_cid ON tempjz (cmainname, cid);
CREATE INDEX ix_tempjz_cguid ON tempjz (cmainname, cguid);
CREATE INDEX ix_tempjz_ccode ON tempjz (cmainname, ccode);

-- Account parameters: one row per module (cSysID) and parameter (cName).
CREATE TABLE AccInformation (
  cSysID nvarchar(2) COLLATE CI_AS NOT NULL,
  cID nvarchar(50) COLLATE CI_AS,
  cName nvarchar(50) COLLATE CI_AS NOT NULL,
  cCaption nvarchar(100) COLLATE CI_AS,
  cType nvarchar(20) COLLATE CI_AS,
  cValue nvarchar(255) COLLATE CI_AS,
  cDefault nvarchar(255) COLLATE CI_AS,
  bVisible bit,
  bEnable bit,
  PRIMARY KEY (cSysID, cName)
);

-- Month-end state per period: a flag per module, 1 when the month is closed.
CREATE TABLE GL_mend (
  iYear int NOT NULL,
  iPeriod tinyint NOT NULL,
  -- The year followed by the unpadded period ("20203", "202012"), as text.
  iYPeriod nvarchar(6) COLLATE CI_AS,
  bflag bit,
  bflag_AP bit,
  bflag_AR bit,
  bflag_CA bit,
  bflag_FA bit,
  bflag_IA bit,
  bflag_OM bit,
  bflag_PU bit,
  bflag_SA bit,
  bflag_ST bit,
  bflag_WA bit,
  PRIMARY KEY (iYear, iPeriod)
);

-- Unload configuration: which table and id column carry an unload version.
CREATE TABLE VornCleanConfig (
  cmainname nvarchar(50) COLLATE CI_AS NOT NULL,
  cidname nvarchar(50) COLLATE CI_AS NOT NULL,
  cjzkeyname nvarchar(50) COLLATE CI_AS NOT NULL,
  cjzmodule nvarchar(20) COLLATE CI_AS NOT NULL
);
CREATE INDEX ix_VornCleanConfig_module ON VornCleanConfig (cjzmodule);

-- Trace of which statement kept which document (recreated when tracing).
CREATE TABLE TempJzDebug (
  iDen integer PRIMARY KEY AUTOINCREMENT NOT NULL,
  cMainName varchar(50) COLLATE CI_AS NOT NULL,
  cId bigint,
  cGuid text COLLATE CI_AS,
  cCode nvarchar(100) COLLATE CI_AS,
  cMemo nvarchar(100) COLLATE CI_AS,
  cSql varchar(7000) COLLATE CI_AS,
  cSub_id nvarchar(100) COLLATE CI_AS
);


-- ============================================================
-- Contracts (CM)
-- ============================================================

-- Contracts: header (identified by guid, coded by strContractID).
CREATE TABLE cm_contract_b (
  guid text COLLATE CI_AS NOT NULL PRIMARY KEY,
  strContractID nvarchar(60) COLLATE CI_AS NOT NULL,
  strContractName nvarchar(200) COLLATE CI_AS,
  strParentID nvarchar(60) COLLATE CI_AS,
  strSetupDate datetime,
  strEndCaseDate datetime,
  iStatus int,
  bUseStage bit
);
CREATE INDEX ix_cm_contract_b_code ON cm_contract_b (strContractID);
CREATE INDEX ix_cm_contract_b_parent ON cm_contract_b (strParentID);

-- Contract rows: guid is the contract's guid, RowGUID the row's own; a row
-- may correspond to an item (strcorritemid) of an item class (citem_class).
CREATE TABLE cm_contract_item_b (
  autoid integer PRIMARY KEY,
  guid text COLLATE CI_AS NOT NULL,
  RowGUID text COLLATE CI_AS,
  citem_class nvarchar(3) COLLATE CI_AS,
  strcorritemid nvarchar(60) COLLATE CI_AS,
  decCount decimal(28,8),
  decMoney decimal(28,8)
);
CREATE INDEX ix_cm_contract_item_b_guid ON cm_contract_item_b (guid);
CREATE INDEX ix_cm_contract_item_b_rowguid ON cm_contract_item_b (RowGUID);
CREATE INDEX ix_cm_contract_item_b_item ON cm_contract_item_b (citem_class, strcorritemid);

-- Items of item class 97 (contract-managed items).
CREATE TABLE fitemss97 (
  citemcode nvarchar(60) COLLATE CI_AS NOT NULL PRIMARY KEY,
  citemname nvarchar(255) COLLATE CI_AS,
  bclose bit
);

-- Contracts with their rows: one row per contract row (a contract without
-- rows once, with a null RowGUID).
CREATE VIEW VWContractPosa AS
SELECT b.guid, b.strContractID, b.strContractName, b.iStatus, b.bUseStage, i.RowGUID, i.strcorritemid
FROM cm_contract_b b LEFT JOIN cm_contract_item_b i ON i.guid = b.guid;

-- Contract variations and the logs of contracts and variations.
CREATE TABLE cm_contract_c (
  guid text COLLATE CI_AS NOT NULL PRIMARY KEY,
  strContractID nvarchar(60) COLLATE CI_AS NOT NULL,
  strVaryDate datetime
);
CREATE INDEX ix_cm_contract_c_code ON cm_contract_c (strContractID);
CREATE TABLE cm_contractLogHistory (
  guid text COLLATE CI_AS NOT NULL PRIMARY KEY,
  strContractID nvarchar(60) COLLATE CI_AS NOT NULL,
  dtLogDate datetime
);
CREATE INDEX ix_cm_contractLogHistory_code ON cm_contractLogHistory (strContractID);
CREATE TABLE cm_contractVaryLogHistory (
  guid text COLLATE CI_AS NOT NULL PRIMARY KEY,
  strContractID nvarchar(60) COLLATE CI_AS NOT NULL,
  dtLogDate datetime
);
CREATE INDEX ix_cm_contractVaryLogHistory_code ON cm_contractVaryLogHistory (strContractID);

-- Execute bills (header by code, lines closed one by one).
CREATE TABLE CM_ExecuteBill (
  cExecID nvarchar(60) COLLATE CI_AS NOT NULL PRIMARY KEY,
  cContractID nvarchar(60) COLLATE CI_AS,
  dtProduceDate datetime
);
CREATE INDEX ix_CM_ExecuteBill_contract ON CM_ExecuteBill (cContractID);
CREATE TABLE CM_ExecuteBills (
  autoid integer PRIMARY KEY,
  cExecID nvarchar(60) COLLATE CI_AS NOT NULL,
  cRowID text COLLATE CI_AS,
  decRateMoney decimal(28,8),
  bClosed bit
);
CREATE INDEX ix_CM_ExecuteBills_exec ON CM_ExecuteBills (cExecID, cRowID);
CREATE TABLE cm_executebillLogHistory (
  autoid integer PRIMARY KEY,
  cExecID nvarchar(60) COLLATE CI_AS NOT NULL,
  dtLogDate datetime
);
CREATE INDEX ix_cm_executebillLogHistory_exec ON cm_executebillLogHistory (cExecID);

-- Staged payments of execute bills and of sales (cFlag 'SA') and purchase
-- (cFlag 'PU') invoice lines.
CREATE TABLE CM_StagePay (
  autoid integer PRIMARY KEY,
  cFlag nvarchar(2) COLLATE CI_AS,
  cExecID nvarchar(60) COLLATE CI_AS,
  cRowID text COLLATE CI_AS,
  SBVID int,
  iBVid int,
  iTaxMoney decimal(28,8)
);
CREATE INDEX ix_CM_StagePay_exec ON CM_StagePay (cExecID, cRowID);
CREATE INDEX ix_CM_StagePay_bill ON CM_StagePay (cFlag, SBVID, iBVid);

-- Balance bills: guid carries the guid of the bill's contract.
CREATE TABLE cm_balance (
  cBalanceID nvarchar(60) COLLATE CI_AS NOT NULL PRIMARY KEY,
  guid text COLLATE CI_AS,
  dtProduceDate datetime
);
CREATE INDEX ix_cm_balance_guid ON cm_balance (guid);
CREATE TABLE cm_balances (
  autoid integer PRIMARY KEY,
  cBalanceID nvarchar(60) COLLATE CI_AS NOT NULL,
  BalancesGuid text COLLATE CI_AS
);
CREATE INDEX ix_cm_balances_balance ON cm_balances (cBalanceID);
CREATE INDEX ix_cm_balances_guid ON cm_balances (BalancesGuid);
CREATE TABLE cm_balanceLogHistory (
  autoid integer PRIMARY KEY,
  cBalanceID nvarchar(60) COLLATE CI_AS NOT NULL,
  dtLogDate datetime
);
CREATE INDEX ix_cm_balanceLogHistory_balance ON cm_balanceLogHistory (cBalanceID);

-- Payment requests of payables (written by the payables module, read by
-- contracts): a line names the contract execute or balance line it pays.
CREATE TABLE ap_applypayvouch (
  ID integer PRIMARY KEY,
  cVouchID nvarchar(30) COLLATE CI_AS,
  dDate datetime
);
CREATE TABLE ap_applypayvouchs (
  autoid integer PRIMARY KEY,
  pid int NOT NULL,
  cSource nvarchar(30) COLLATE CI_AS,
  BalancesGuid text COLLATE CI_AS,
  iAmount decimal(28,8)
);
CREATE INDEX ix_ap_applypayvouchs_pid ON ap_applypayvouchs (pid);
CREATE INDEX ix_ap_applypayvouchs_guid ON ap_applypayvouchs (BalancesGuid);

-- Purchase invoices (owned by purchasing; read here by the contract stage
-- payments and by the sales drop-shipment cost).
CREATE TABLE PurBillVouch (
  PBVID integer PRIMARY KEY,
  cPBVCode nvarchar(30) COLLATE CI_AS,
  dPBVDate datetime,
  cSource nvarchar(20) COLLATE CI_AS,
  cBusType nvarchar(20) COLLATE CI_AS,
  bOriginal bit,
  CPBVBillType nvarchar(2) COLLATE CI_AS,
  cPBVVerifier nvarchar(20) COLLATE CI_AS
);
CREATE TABLE PurBillVouchs (
  ID integer PRIMARY KEY,
  PBVID int NOT NULL,
  cInvCode nvarchar(60) COLLATE CI_AS,
  iPBVQuantity decimal(26,9),
  iMoney decimal(26,9),
  iSum decimal(26,9),
  ContractCode nvarchar(60) COLLATE CI_AS,
  bRetTax bit,
  fRetQuantity decimal(26,9),
  iLostQuan decimal(20,6),
  RdsID integer,
  upsotype nvarchar(20) COLLATE CI_AS,
  dSDate datetime,
  iPOsID integer,
  iSBsID integer,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dkeepdate datetime
);
CREATE INDEX ix_PurBillVouchs_pbvid ON PurBillVouchs (PBVID);
CREATE INDEX ix_PurBillVouchs_contract ON PurBillVouchs (ContractCode);



-- ============================================================
-- E-commerce (EB)
-- ============================================================

-- Trades of the e-commerce order centre: several rows per trade number tid.
CREATE TABLE EB_Trade (
  autoid integer PRIMARY KEY,
  tid nvarchar(60) COLLATE CI_AS NOT NULL,
  cshopid nvarchar(60) COLLATE CI_AS,
  isClosed bit,
  dCloseTime datetime
);
CREATE INDEX ix_EB_Trade_tid ON EB_Trade (tid, cshopid);
CREATE TABLE EB_RefundOrder (
  autoid integer PRIMARY KEY,
  tid nvarchar(60) COLLATE CI_AS,
  cAuditer nvarchar(30) COLLATE CI_AS,
  dAuditTime datetime
);
CREATE INDEX ix_EB_RefundOrder_tid ON EB_RefundOrder (tid);
CREATE TABLE EB_ExpressDetails (
  oid integer PRIMARY KEY,
  cBlender nvarchar(30) COLLATE CI_AS,
  dDate datetime
);
CREATE TABLE EB_ExpressStatement (
  oid integer PRIMARY KEY,
  cBlender nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  cAPVouchID nvarchar(30) COLLATE CI_AS
);
CREATE TABLE eb_accountstatement (
  oid integer PRIMARY KEY,
  tid nvarchar(60) COLLATE CI_AS,
  cshopid nvarchar(60) COLLATE CI_AS,
  cBlender nvarchar(30) COLLATE CI_AS,
  createtime datetime
);
CREATE INDEX ix_eb_accountstatement_tid ON eb_accountstatement (tid, cshopid);



-- ============================================================
-- Sales (SA)
-- ============================================================

-- Customer activities and activity plans (cSource 1 plan, 0 activity).
CREATE TABLE Crm_Activities (
  Oid text COLLATE CI_AS NOT NULL PRIMARY KEY,
  cSource int,
  cVerifier nvarchar(30) COLLATE CI_AS,
  bcactstatus nvarchar(10) COLLATE CI_AS,
  dcreatdate datetime
);

-- Quotations and pre-orders.
CREATE TABLE sa_quomain (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cCloser nvarchar(30) COLLATE CI_AS
);
CREATE TABLE sa_quodetails (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  cInvCode nvarchar(60) COLLATE CI_AS
);
CREATE INDEX ix_sa_quodetails_id ON sa_quodetails (id);
CREATE TABLE SA_PreOrderMain (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cCloser nvarchar(30) COLLATE CI_AS
);
CREATE TABLE SA_PreOrderdetails (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  cInvCode nvarchar(60) COLLATE CI_AS
);
CREATE INDEX ix_SA_PreOrderdetails_id ON SA_PreOrderdetails (id);

-- Sales orders; a line is iSOsID and may come from a pre-order line
-- (iaoids), a quotation line (iquoid) or a contract row (ccontractrowguid).
CREATE TABLE SO_SOMain (
  ID integer PRIMARY KEY,
  cSOCode nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  cCloser nvarchar(30) COLLATE CI_AS,
  dclosedate datetime,
  cBusType nvarchar(20) COLLATE CI_AS,
  cVerifier nvarchar(30) COLLATE CI_AS
);
CREATE TABLE SO_SODetails (
  iSOsID integer PRIMARY KEY,
  ID int NOT NULL,
  cInvCode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(26,9),
  iSum decimal(26,9),
  iaoids int,
  iquoid int,
  ccontractrowguid text COLLATE CI_AS,
  icostquantity decimal(26,9),
  icostsum decimal(26,9),
  -- read by purchasing and inventory accounting
  iKPQuantity decimal(28,6),
  fPurQuan decimal(28,6),
  fPurBillQty decimal(28,6)
);
CREATE INDEX ix_SO_SODetails_id ON SO_SODetails (ID);
CREATE INDEX ix_SO_SODetails_iaoids ON SO_SODetails (iaoids);
CREATE INDEX ix_SO_SODetails_iquoid ON SO_SODetails (iquoid);
CREATE TABLE so_somainhistory (
  VariationLogId integer PRIMARY KEY,
  id int NOT NULL,
  dVaryDate datetime
);
CREATE INDEX ix_so_somainhistory_id ON so_somainhistory (id);

-- Returns applications.
CREATE TABLE SA_ReturnsApplyMain (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cCloser nvarchar(30) COLLATE CI_AS
);
CREATE TABLE SA_ReturnsApplyDetail (
  autoid integer PRIMARY KEY,
  id int NOT NULL
);
CREATE INDEX ix_SA_ReturnsApplyDetail_id ON SA_ReturnsApplyDetail (id);

-- Dispatch lists (cVouchType '05' ordinary, '06' consignment, '00'
-- consignment adjustment; return lists are dispatch lists whose lines point
-- to the returned line through icorid).
CREATE TABLE DispatchList (
  DLID integer PRIMARY KEY,
  cDLCode nvarchar(30) COLLATE CI_AS,
  cVouchType nvarchar(2) COLLATE CI_AS,
  dDate datetime,
  bFirst bit,
  cVerifier nvarchar(30) COLLATE CI_AS,
  cCloser nvarchar(30) COLLATE CI_AS,
  cSTCode nvarchar(2) COLLATE CI_AS,
  bneedbill bit,
  isale int,
  bcredit bit,
  bneedsign bit,
  bsignover bit,
  bneedloss bit,
  clossmaker nvarchar(30) COLLATE CI_AS,
  bsigncreate bit,
  bsaused bit,
  -- read by inventory accounting and stock
  cBusType nvarchar(20) COLLATE CI_AS,
  bReturnFlag bit,
  csvouchtype nvarchar(20) COLLATE CI_AS
);
CREATE TABLE DispatchLists (
  iDLsID integer PRIMARY KEY,
  DLID int NOT NULL,
  cInvCode nvarchar(60) COLLATE CI_AS,
  cWhCode nvarchar(10) COLLATE CI_AS,
  iQuantity decimal(26,9),
  iNum decimal(26,9),
  tbquantity decimal(26,9),
  iSum decimal(26,9),
  iExchSum decimal(26,9),
  iSettleQuantity decimal(26,9),
  iSettleNum decimal(26,9),
  fOutQuantity decimal(26,9),
  fOutNum decimal(26,9),
  frettbquantity decimal(26,9),
  fretqtywkp decimal(26,9),
  fretsum decimal(26,9),
  bSettleAll bit,
  bIsStQC bit,
  iSOsID int,
  irtnappid int,
  icoridlsid int,
  icorid int,
  cParentCode nvarchar(60) COLLATE CI_AS,
  cChildCode nvarchar(60) COLLATE CI_AS,
  icostquantity decimal(26,9),
  icostsum decimal(26,9),
  fLastSettleQty decimal(26,9),
  fLastSettleSum decimal(26,9),
  -- read by inventory accounting
  bCosting bit,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dkeepdate datetime,
  bIAcreatebill bit
);
CREATE INDEX ix_DispatchLists_dlid ON DispatchLists (DLID);
CREATE INDEX ix_DispatchLists_isosid ON DispatchLists (iSOsID);
CREATE INDEX ix_DispatchLists_icorid ON DispatchLists (icorid);
CREATE INDEX ix_DispatchLists_icoridlsid ON DispatchLists (icoridlsid);
CREATE TABLE DispatchListHistory (
  autoid integer PRIMARY KEY,
  DLID int NOT NULL,
  dVaryDate datetime
);
CREATE INDEX ix_DispatchListHistory_dlid ON DispatchListHistory (DLID);
CREATE TABLE SA_SignInMain (
  id integer PRIMARY KEY,
  idlid int,
  ddate datetime
);
CREATE INDEX ix_SA_SignInMain_idlid ON SA_SignInMain (idlid);

-- Consignment settlements; a line settles a dispatch line (icorid).
CREATE TABLE SA_SettleVouch (
  ID integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  dDate datetime
);
CREATE TABLE SA_SettleVouchs (
  autoid integer PRIMARY KEY,
  ID int NOT NULL,
  icorid int
);
CREATE INDEX ix_SA_SettleVouchs_id ON SA_SettleVouchs (ID);
CREATE INDEX ix_SA_SettleVouchs_icorid ON SA_SettleVouchs (icorid);

-- Sales invoices (cVouchType '26' special, '27' ordinary, '28' retail, '29'
-- ...); a line may come from a dispatch line (iDLsID), an order line
-- (iSOsID) and, in direct sale, a purchase invoice line (iPBVsID).
CREATE TABLE SaleBillVouch (
  SBVID integer PRIMARY KEY,
  cSBVCode nvarchar(30) COLLATE CI_AS,
  cVouchType nvarchar(2) COLLATE CI_AS,
  dDate datetime,
  cSource nvarchar(20) COLLATE CI_AS,
  cBusType nvarchar(20) COLLATE CI_AS,
  cChecker nvarchar(30) COLLATE CI_AS,
  cInvalider nvarchar(30) COLLATE CI_AS,
  iDisp int,
  bFirst bit,
  cVerifier nvarchar(30) COLLATE CI_AS
);
CREATE TABLE SaleBillVouchs (
  AutoID integer PRIMARY KEY,
  SBVID int NOT NULL,
  cInvCode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(26,9),
  tbquantity decimal(26,9),
  iSum decimal(26,9),
  fOutQuantity decimal(26,9),
  iDLsID int,
  iSOsID int,
  iPBVsID int,
  cContractID nvarchar(60) COLLATE CI_AS,
  icostquantity decimal(26,9),
  icostsum decimal(26,9),
  -- read by inventory accounting
  iSaleoutID bigint,
  bCosting bit,
  itb int,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dkeepdate datetime
);
CREATE INDEX ix_SaleBillVouchs_sbvid ON SaleBillVouchs (SBVID);
CREATE INDEX ix_SaleBillVouchs_idlsid ON SaleBillVouchs (iDLsID);
CREATE INDEX ix_SaleBillVouchs_isosid ON SaleBillVouchs (iSOsID);
-- The invoice headers as the contract stage payments read them.
CREATE VIEW SaleBillVouchZT AS
SELECT SBVID, cSBVCode, cVouchType, dDate, cSource, cBusType, cChecker FROM SaleBillVouch;

-- Inventory (owned by stock; the sales invoice rule reads its kind flags).
CREATE TABLE Inventory (
  cInvCode nvarchar(60) COLLATE CI_AS NOT NULL PRIMARY KEY,
  cInvName nvarchar(255) COLLATE CI_AS,
  bService bit,
  bInvType bit,
  cInvAddCode nvarchar(255) COLLATE CI_AS,
  cInvStd nvarchar(255) COLLATE CI_AS,
  cInvCCode nvarchar(255) COLLATE CI_AS,
  cVenCode nvarchar(255) COLLATE CI_AS,
  cReplaceItem nvarchar(255) COLLATE CI_AS,
  cPosition nvarchar(255) COLLATE CI_AS,
  bSale bit,
  bPurchase bit,
  bSelf bit,
  bComsume bit,
  bProducing bit,
  bAccessary bit,
  iTaxRate decimal(28,6),
  iInvWeight decimal(28,6),
  iVolume decimal(28,6),
  iInvRCost decimal(28,6),
  iInvSPrice decimal(28,6),
  iInvSCost decimal(28,6),
  iInvLSCost decimal(28,6),
  iInvNCost decimal(28,6),
  iInvAdvance decimal(28,6),
  iInvBatch decimal(28,6),
  iSafeNum decimal(28,6),
  iTopSum decimal(28,6),
  iLowSum decimal(28,6),
  iOverStock decimal(28,6),
  cInvABC nvarchar(255) COLLATE CI_AS,
  bInvQuality bit,
  bInvBatch bit,
  bInvEntrust bit,
  bInvOverStock bit,
  dSDate datetime,
  dEDate datetime,
  cInvDefine1 nvarchar(255) COLLATE CI_AS,
  cInvDefine2 nvarchar(255) COLLATE CI_AS,
  cInvDefine3 nvarchar(255) COLLATE CI_AS,
  I_id int,
  iInvMPCost decimal(28,6),
  cQuality nvarchar(255) COLLATE CI_AS,
  iInvSaleCost decimal(28,6),
  iInvSCost1 decimal(28,6),
  iInvSCost2 decimal(28,6),
  iInvSCost3 decimal(28,6),
  cCreatePerson nvarchar(255) COLLATE CI_AS,
  cModifyPerson nvarchar(255) COLLATE CI_AS,
  dModifyDate datetime,
  fSubscribePoint decimal(28,6),
  fVagQuantity decimal(28,6),
  bFixExch bit,
  fOutExcess decimal(28,6),
  fInExcess decimal(28,6),
  iMassDate decimal(28,6),
  iWarnDays decimal(28,6),
  fExpensesExch decimal(28,6),
  bTrack bit,
  bSerial bit,
  bBarCode bit,
  iId int,
  cBarCode nvarchar(255) COLLATE CI_AS,
  cInvDefine4 nvarchar(255) COLLATE CI_AS,
  cInvDefine5 nvarchar(255) COLLATE CI_AS,
  cInvDefine6 nvarchar(255) COLLATE CI_AS,
  cInvDefine7 nvarchar(255) COLLATE CI_AS,
  cInvDefine8 nvarchar(255) COLLATE CI_AS,
  cInvDefine9 nvarchar(255) COLLATE CI_AS,
  cInvDefine10 nvarchar(255) COLLATE CI_AS,
  cInvDefine11 nvarchar(255) COLLATE CI_AS,
  cInvDefine12 nvarchar(255) COLLATE CI_AS,
  cInvDefine13 nvarchar(255) COLLATE CI_AS,
  cInvDefine14 nvarchar(255) COLLATE CI_AS,
  cInvDefine15 nvarchar(255) COLLATE CI_AS,
  cInvDefine16 nvarchar(255) COLLATE CI_AS,
  iGroupType decimal(28,6),
  cGroupCode nvarchar(255) COLLATE CI_AS,
  cComUnitCode nvarchar(255) COLLATE CI_AS,
  cAssComUnitCode nvarchar(255) COLLATE CI_AS,
  cSAComUnitCode nvarchar(255) COLLATE CI_AS,
  cPUComUnitCode nvarchar(255) COLLATE CI_AS,
  cSTComUnitCode nvarchar(255) COLLATE CI_AS,
  cCAComUnitCode nvarchar(255) COLLATE CI_AS,
  cFrequency nvarchar(255) COLLATE CI_AS,
  iFrequency decimal(28,6),
  iDays decimal(28,6),
  dLastDate datetime,
  iWastage decimal(28,6),
  bSolitude bit,
  cEnterprise nvarchar(255) COLLATE CI_AS,
  cAddress nvarchar(255) COLLATE CI_AS,
  cFile nvarchar(255) COLLATE CI_AS,
  cLabel nvarchar(255) COLLATE CI_AS,
  cCheckOut nvarchar(255) COLLATE CI_AS,
  cLicence nvarchar(255) COLLATE CI_AS,
  bSpecialties bit,
  cDefWareHouse nvarchar(255) COLLATE CI_AS,
  iHighPrice decimal(28,6),
  iExpSaleRate decimal(28,6),
  cPriceGroup nvarchar(255) COLLATE CI_AS,
  cOfferGrade nvarchar(255) COLLATE CI_AS,
  iOfferRate decimal(28,6),
  cMonth nvarchar(255) COLLATE CI_AS,
  iAdvanceDate decimal(28,6),
  cCurrencyName nvarchar(255) COLLATE CI_AS,
  cProduceAddress nvarchar(255) COLLATE CI_AS,
  cProduceNation nvarchar(255) COLLATE CI_AS,
  cRegisterNo nvarchar(255) COLLATE CI_AS,
  cEnterNo nvarchar(255) COLLATE CI_AS,
  cPackingType nvarchar(255) COLLATE CI_AS,
  cEnglishName nvarchar(255) COLLATE CI_AS,
  bPropertyCheck bit,
  cPreparationType nvarchar(255) COLLATE CI_AS,
  cCommodity nvarchar(255) COLLATE CI_AS,
  iRecipeBatch decimal(28,6),
  cNotPatentName nvarchar(255) COLLATE CI_AS,
  pubufts text,
  bPromotSales bit,
  iPlanPolicy decimal(28,6),
  iROPMethod decimal(28,6),
  iBatchRule decimal(28,6),
  fBatchIncrement decimal(28,6),
  iAssureProvideDays decimal(28,6),
  iTestStyle decimal(28,6),
  iDTMethod decimal(28,6),
  fDTRate decimal(28,6),
  fDTNum decimal(28,6),
  cDTUnit nvarchar(255) COLLATE CI_AS,
  iDTStyle decimal(28,6),
  iQTMethod decimal(28,6),
  PictureGUID text COLLATE CI_AS,
  bPlanInv bit,
  bProxyForeign bit,
  bATOModel bit,
  bCheckItem bit,
  bPTOModel bit,
  bEquipment bit,
  cProductUnit nvarchar(255) COLLATE CI_AS,
  fOrderUpLimit decimal(28,6),
  cMassUnit nvarchar(255) COLLATE CI_AS,
  fRetailPrice decimal(28,6),
  cInvDepCode nvarchar(255) COLLATE CI_AS,
  iAlterAdvance decimal(28,6),
  fAlterBaseNum decimal(28,6),
  cPlanMethod nvarchar(255) COLLATE CI_AS,
  bMPS bit,
  bROP bit,
  bRePlan bit,
  cSRPolicy nvarchar(255) COLLATE CI_AS,
  bBillUnite bit,
  iSupplyDay decimal(28,6),
  fSupplyMulti decimal(28,6),
  fMinSupply decimal(28,6),
  bCutMantissa bit,
  cInvPersonCode nvarchar(255) COLLATE CI_AS,
  iInvTfId decimal(28,6),
  cEngineerFigNo nvarchar(255) COLLATE CI_AS,
  bInTotalCost bit,
  iSupplyType decimal(28,6),
  bConfigFree1 bit,
  bConfigFree2 bit,
  bConfigFree3 bit,
  bConfigFree4 bit,
  bConfigFree5 bit,
  bConfigFree6 bit,
  bConfigFree7 bit,
  bConfigFree8 bit,
  bConfigFree9 bit,
  bConfigFree10 bit,
  iDTLevel decimal(28,6),
  cDTAQL nvarchar(255) COLLATE CI_AS,
  bPeriodDT bit,
  cDTPeriod nvarchar(255) COLLATE CI_AS,
  iBigMonth decimal(28,6),
  iBigDay decimal(28,6),
  iSmallMonth decimal(28,6),
  iSmallDay decimal(28,6),
  bOutInvDT bit,
  bBackInvDT bit,
  iEndDTStyle decimal(28,6),
  bDTWarnInv bit,
  fBackTaxRate decimal(28,6),
  cCIQCode nvarchar(255) COLLATE CI_AS,
  cWGroupCode nvarchar(255) COLLATE CI_AS,
  cWUnit nvarchar(255) COLLATE CI_AS,
  fGrossW decimal(28,6),
  cVGroupCode nvarchar(255) COLLATE CI_AS,
  cVUnit nvarchar(255) COLLATE CI_AS,
  fLength decimal(28,6),
  fWidth decimal(28,6),
  fHeight decimal(28,6),
  iDTUCounter decimal(28,6),
  iDTDCounter decimal(28,6),
  iBatchCounter decimal(28,6),
  cShopUnit nvarchar(255) COLLATE CI_AS,
  cPurPersonCode nvarchar(255) COLLATE CI_AS,
  bImportMedicine bit,
  bFirstBusiMedicine bit,
  bForeExpland bit,
  cInvPlanCode nvarchar(255) COLLATE CI_AS,
  fConvertRate decimal(28,6),
  dReplaceDate datetime,
  bInvModel bit,
  bKCCutMantissa bit,
  bReceiptByDT bit,
  iImpTaxRate decimal(28,6),
  iExpTaxRate decimal(28,6),
  bExpSale bit,
  iDrawBatch decimal(28,6),
  bCheckBSATP bit,
  cInvProjectCode nvarchar(255) COLLATE CI_AS,
  iTestRule decimal(28,6),
  cRuleCode nvarchar(255) COLLATE CI_AS,
  bBomMain bit,
  bBomSub bit,
  bProductBill bit,
  iCheckATP decimal(28,6),
  iInvATPId decimal(28,6),
  iPlanTfDay decimal(28,6),
  iOverlapDay decimal(28,6),
  bPiece bit,
  bSrvItem bit,
  bSrvFittings bit,
  fMaxSupply decimal(28,6),
  fMinSplit decimal(28,6),
  bSpecialOrder bit,
  bTrackSaleBill bit,
  cValueType nvarchar(255) COLLATE CI_AS
);

-- Sales-out and other-out stock records (owned by stock; read here by the
-- links from kept dispatch lists and by the sales cost procedures: iPrice
-- is the cost amount of the line).
CREATE TABLE RdRecord32 (
  ID integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  cSource nvarchar(30) COLLATE CI_AS,
  cVouchType nvarchar(2) COLLATE CI_AS,
  cBusType nvarchar(20) COLLATE CI_AS,
  cwhcode nvarchar(10) COLLATE CI_AS,
  cBusCode nvarchar(30) COLLATE CI_AS,
  bIAFirst bit,
  bIsSTQC bit,
  bPuFirst bit,
  cHandler nvarchar(20) COLLATE CI_AS,
  dVeriDate datetime
);
CREATE TABLE RdRecords32 (
  AutoID integer PRIMARY KEY,
  ID int NOT NULL,
  cInvCode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(26,9),
  iPrice decimal(26,9),
  iDLsID int,
  iSBsID int,
  iSQuantity decimal(20,6),
  cciqbookcode nvarchar(30) COLLATE CI_AS,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6),
  iNum decimal(28,6),
  cBatch nvarchar(60) COLLATE CI_AS,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dbkeepdate datetime,
  bCosting bit,
  bIAcreatebill bit
);
CREATE INDEX ix_RdRecords32_id ON RdRecords32 (ID);
CREATE INDEX ix_RdRecords32_idlsid ON RdRecords32 (iDLsID);
CREATE INDEX ix_RdRecords32_isbsid ON RdRecords32 (iSBsID);
CREATE TABLE RdRecords09 (
  AutoID integer PRIMARY KEY,
  ID int NOT NULL,
  cInvCode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(26,9),
  iDLsID int,
  cserviceoid text COLLATE CI_AS,
  iSQuantity decimal(20,6),
  cciqbookcode nvarchar(30) COLLATE CI_AS,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6),
  irejectids int,
  iNum decimal(28,6),
  iPrice decimal(28,6),
  cBatch nvarchar(60) COLLATE CI_AS,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dbkeepdate datetime,
  bCosting bit,
  bIAcreatebill bit
);
CREATE INDEX ix_RdRecords09_id ON RdRecords09 (ID);
CREATE INDEX ix_RdRecords09_idlsid ON RdRecords09 (iDLsID);

-- Expense and sale-pay vouchers; a sale-pay voucher names its source by
-- cSourceType and isourceid, or a contract by cContractID.
CREATE TABLE ExpenseVouch (
  ID integer PRIMARY KEY,
  cEVCode nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  cVerifier nvarchar(30) COLLATE CI_AS
);
CREATE TABLE SalePayVouch (
  ID integer PRIMARY KEY,
  cSPVCode nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  cVerifier nvarchar(30) COLLATE CI_AS,
  cSourceType nvarchar(10) COLLATE CI_AS,
  iSourceID int,
  cContractID nvarchar(60) COLLATE CI_AS
);
CREATE INDEX ix_SalePayVouch_source ON SalePayVouch (cSourceType, iSourceID);

-- Packaging lease rows: bIWLType 1 lease, 0 return, tied by cWLCode.
CREATE TABLE SA_WrapLease (
  autoid integer PRIMARY KEY,
  cWLCode nvarchar(30) COLLATE CI_AS,
  bIWLType bit,
  dDate datetime,
  iWLAmount decimal(26,9),
  iWLMoney decimal(26,9),
  iHandBackAmount decimal(26,9),
  iHandBackMoney decimal(26,9)
);
CREATE INDEX ix_SA_WrapLease_code ON SA_WrapLease (cWLCode);

-- Price adjustments and sale plans.
CREATE TABLE SA_InvPriceJustMain (
  ID integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  cVerifier nvarchar(30) COLLATE CI_AS
);
CREATE TABLE SA_CusPriceJustMain (
  ID integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  cVerifier nvarchar(30) COLLATE CI_AS
);
CREATE TABLE SA_PerPriceAdjustmentMain (
  ID integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  cVerifier nvarchar(30) COLLATE CI_AS
);
CREATE TABLE sa_saleplanmain (
  ID integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  iYear int,
  dDate datetime
);



-- ============================================================
-- Service (SR)
-- ============================================================

-- Service products: a serviced item (inventory code and serial number).
CREATE TABLE SR_ServiceProducts (
  oid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  cSerProDuctCode nvarchar(60) COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  cstate nvarchar(2) COLLATE CI_AS,
  dCreateddate datetime
);
CREATE INDEX ix_SR_ServiceProducts_inv ON SR_ServiceProducts (cinvcode, cSerProDuctCode);

-- Service agreements, their inventory lines and their service item lines.
CREATE TABLE SR_AGBill (
  oid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  cCode nvarchar(60) COLLATE CI_AS,
  cState nvarchar(2) COLLATE CI_AS,
  dCreateddate datetime,
  dDisabledDate datetime
);
CREATE TABLE SR_AGSerInv (
  OID text COLLATE CI_AS PRIMARY KEY NOT NULL,
  cAgrCodeID text COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  SerialNoID nvarchar(60) COLLATE CI_AS
);
CREATE INDEX ix_SR_AGSerInv_agr ON SR_AGSerInv (cAgrCodeID);
CREATE TABLE SR_AGSerItems (
  OID text COLLATE CI_AS PRIMARY KEY NOT NULL,
  cAgrCodeID text COLLATE CI_AS
);
CREATE INDEX ix_SR_AGSerItems_agr ON SR_AGSerItems (cAgrCodeID);

-- Agreement settlement bills; a line settles an agreement line or a
-- service line (cSourceOID) and belongs to its bill (cAgrCodeID).
CREATE TABLE SR_AGJSBill (
  oid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  cCode nvarchar(60) COLLATE CI_AS,
  cChecker nvarchar(40) COLLATE CI_AS,
  dCreateddate datetime
);
CREATE TABLE SR_AGJSSerItems (
  OID text COLLATE CI_AS PRIMARY KEY NOT NULL,
  cAgrCodeID text COLLATE CI_AS,
  cSourceOID text COLLATE CI_AS
);
CREATE INDEX ix_SR_AGJSSerItems_bill ON SR_AGJSSerItems (cAgrCodeID);
CREATE INDEX ix_SR_AGJSSerItems_source ON SR_AGJSSerItems (cSourceOID);

CREATE TABLE SR_InitiativeSrv (
  oid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  dCreateddate datetime
);

-- Service requests and their resolution lines.
CREATE TABLE SR_ServiceRequest (
  oid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  cCode nvarchar(60) COLLATE CI_AS,
  serreqstateid nvarchar(2) COLLATE CI_AS,
  dCreateddate datetime
);
CREATE TABLE SR_RequestResolve (
  OID text COLLATE CI_AS PRIMARY KEY NOT NULL,
  SerRequestID text COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  SerialNoID nvarchar(60) COLLATE CI_AS
);
CREATE INDEX ix_SR_RequestResolve_req ON SR_RequestResolve (SerRequestID);

-- Service bills, their product lines (pointing at request resolution lines)
-- and their service item lines.
CREATE TABLE SR_ServiceBill (
  oid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  cCode nvarchar(60) COLLATE CI_AS,
  serstateid nvarchar(2) COLLATE CI_AS,
  serRequestid text COLLATE CI_AS,
  dCreateddate datetime
);
CREATE INDEX ix_SR_ServiceBill_req ON SR_ServiceBill (serRequestid);
CREATE TABLE sr_Servicebilldetail (
  OID text COLLATE CI_AS PRIMARY KEY NOT NULL,
  SerBillID text COLLATE CI_AS,
  SerrequestID text COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  SerialNoID nvarchar(60) COLLATE CI_AS
);
CREATE INDEX ix_sr_Servicebilldetail_bill ON sr_Servicebilldetail (SerBillID);
CREATE INDEX ix_sr_Servicebilldetail_req ON sr_Servicebilldetail (SerrequestID);
CREATE TABLE SR_ServiceItems (
  OID text COLLATE CI_AS PRIMARY KEY NOT NULL,
  SerBillID text COLLATE CI_AS
);
CREATE INDEX ix_SR_ServiceItems_bill ON SR_ServiceItems (SerBillID);

-- Feedback (return visits): serrequestid names the source, cresource its
-- kind ('01' request, '02' service bill, '03' complaint).
CREATE TABLE sr_feedback (
  oid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  serrequestid text COLLATE CI_AS,
  cresource nvarchar(2) COLLATE CI_AS,
  dCreateddate datetime
);
CREATE INDEX ix_sr_feedback_source ON sr_feedback (serrequestid);

CREATE TABLE SR_Complaint (
  oid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  bcComplaintStateID nvarchar(2) COLLATE CI_AS,
  dCreateddate datetime
);

CREATE TABLE SR_ServiceExpense (
  id integer PRIMARY KEY NOT NULL,
  cCode nvarchar(60) COLLATE CI_AS,
  ddate datetime,
  servicebillid text COLLATE CI_AS
);
CREATE INDEX ix_SR_ServiceExpense_bill ON SR_ServiceExpense (servicebillid);

-- Other-in and other-out stock records (stock's tables; read here through
-- the service bill of their lines).
CREATE TABLE rdrecord08 (
  id integer PRIMARY KEY NOT NULL,
  cCode nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  cVouchType nvarchar(2) COLLATE CI_AS,
  cBusType nvarchar(20) COLLATE CI_AS,
  csource nvarchar(20) COLLATE CI_AS,
  cwhcode nvarchar(10) COLLATE CI_AS,
  cBusCode nvarchar(30) COLLATE CI_AS,
  bIAFirst bit,
  bIsSTQC bit,
  bPuFirst bit,
  cHandler nvarchar(20) COLLATE CI_AS,
  dVeriDate datetime
);
CREATE TABLE rdrecords08 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cserviceoid text COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  cciqbookcode nvarchar(30) COLLATE CI_AS,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6),
  irejectids int,
  iNum decimal(28,6),
  iPrice decimal(28,6),
  cBatch nvarchar(60) COLLATE CI_AS,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dbkeepdate datetime,
  bCosting bit,
  iDLsID bigint,
  bIAcreatebill bit
);
CREATE INDEX ix_rdrecords08_id ON rdrecords08 (id);
CREATE INDEX ix_rdrecords08_service ON rdrecords08 (cserviceoid);
CREATE TABLE rdrecord09 (
  id integer PRIMARY KEY NOT NULL,
  cCode nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  cVouchType nvarchar(2) COLLATE CI_AS,
  cBusType nvarchar(20) COLLATE CI_AS,
  csource nvarchar(20) COLLATE CI_AS,
  cwhcode nvarchar(10) COLLATE CI_AS,
  cBusCode nvarchar(30) COLLATE CI_AS,
  bIAFirst bit,
  bIsSTQC bit,
  bPuFirst bit,
  cHandler nvarchar(20) COLLATE CI_AS,
  dVeriDate datetime
);
CREATE INDEX ix_rdrecords09_service ON rdrecords09 (cserviceoid);



-- ============================================================
-- Export (EX)
-- ============================================================

-- Export quotations.
CREATE TABLE ex_quotation (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  cCloser nvarchar(40) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE ex_quotationdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  guids text COLLATE CI_AS
);
CREATE INDEX ix_ex_quotationdetail_id ON ex_quotationdetail (id);
CREATE INDEX ix_ex_quotationdetail_guids ON ex_quotationdetail (guids);

-- Export orders; a line names its source by type ('EX22' quotation line,
-- 'CM12' contract) and guid.
CREATE TABLE ex_order (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  guid text COLLATE CI_AS,
  ddate datetime,
  dclosedate datetime,
  ibustypeid int,
  cCloser nvarchar(20) COLLATE CI_AS
);
CREATE INDEX ix_ex_order_ccode ON ex_order (ccode);
CREATE INDEX ix_ex_order_guid ON ex_order (guid);
CREATE TABLE ex_orderdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  guids text COLLATE CI_AS,
  guid_source text COLLATE CI_AS,
  objectid_source nvarchar(10) COLLATE CI_AS,
  ccontractid nvarchar(60) COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  fInvoiceQty decimal(28,6)
);
CREATE INDEX ix_ex_orderdetail_id ON ex_orderdetail (id);
CREATE INDEX ix_ex_orderdetail_guids ON ex_orderdetail (guids);
CREATE INDEX ix_ex_orderdetail_source ON ex_orderdetail (guid_source);

-- Consignments ('EX24') and returns ('EX25'), one table; a line names its
-- source line and its order line (iorderautoid).
CREATE TABLE ex_consignment (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  cvouchtype nvarchar(10) COLLATE CI_AS,
  ccloser nvarchar(40) COLLATE CI_AS,
  ddate datetime,
  ibustypeid int
);
CREATE TABLE ex_consignmentdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  guids text COLLATE CI_AS,
  guid_source text COLLATE CI_AS,
  objectid_source nvarchar(10) COLLATE CI_AS,
  iorderautoid int,
  fquantity decimal(26,9),
  foutqty decimal(26,9),
  finvoiceqty decimal(26,9),
  funoutqty decimal(26,9),
  funinvoiceqty decimal(26,9)
);
CREATE INDEX ix_ex_consignmentdetail_id ON ex_consignmentdetail (id);
CREATE INDEX ix_ex_consignmentdetail_guids ON ex_consignmentdetail (guids);
CREATE INDEX ix_ex_consignmentdetail_source ON ex_consignmentdetail (guid_source);
CREATE INDEX ix_ex_consignmentdetail_order ON ex_consignmentdetail (iorderautoid);

-- Foreign-exchange settlements (credits).
CREATE TABLE ex_credit (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  fnegotiationmoney decimal(26,2),
  fexsettlemoney decimal(26,2),
  fcreditmoney decimal(26,2),
  ccloser nvarchar(40) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE ex_creditdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cordercode nvarchar(30) COLLATE CI_AS,
  objectid_source nvarchar(10) COLLATE CI_AS,
  guid_source text COLLATE CI_AS
);
CREATE INDEX ix_ex_creditdetail_id ON ex_creditdetail (id);
CREATE INDEX ix_ex_creditdetail_order ON ex_creditdetail (cordercode);

-- Export invoices ('ex26').
CREATE TABLE ex_invoice (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  cvouchtype nvarchar(10) COLLATE CI_AS,
  ddate datetime,
  carverifier nvarchar(40) COLLATE CI_AS,
  idrawbackstyle int,
  icompensate bit
);
CREATE TABLE ex_invoicedetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  idrawback bit,
  ddrbdate datetime,
  fdrbqty decimal(26,9),
  cordercode nvarchar(30) COLLATE CI_AS,
  objectid_source nvarchar(10) COLLATE CI_AS,
  guid_source text COLLATE CI_AS,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dkeepdate datetime
);
CREATE INDEX ix_ex_invoicedetail_id ON ex_invoicedetail (id);
CREATE INDEX ix_ex_invoicedetail_order ON ex_invoicedetail (cordercode);
CREATE INDEX ix_ex_invoicedetail_source ON ex_invoicedetail (guid_source);

-- Export expense bills.
CREATE TABLE ex_fare (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  cverifier nvarchar(40) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE ex_faredetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cordercode nvarchar(30) COLLATE CI_AS
);
CREATE INDEX ix_ex_faredetail_id ON ex_faredetail (id);
CREATE INDEX ix_ex_faredetail_order ON ex_faredetail (cordercode);

-- Tax-rebate documents (drawbacks) with their export-invoice lines and
-- purchase-invoice lines.
CREATE TABLE ex_drawback (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  istate int,
  ccredencecode nvarchar(30) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE ex_drawbackdetailex (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  invoiceautoid int
);
CREATE INDEX ix_ex_drawbackdetailex_id ON ex_drawbackdetailex (id);
CREATE INDEX ix_ex_drawbackdetailex_invoice ON ex_drawbackdetailex (invoiceautoid);
CREATE TABLE ex_drawbackdetailpu (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  invoiceautoid int
);
CREATE INDEX ix_ex_drawbackdetailpu_id ON ex_drawbackdetailpu (id);
CREATE INDEX ix_ex_drawbackdetailpu_invoice ON ex_drawbackdetailpu (invoiceautoid);

-- Process plans and proforma-invoice documents of export orders.
CREATE TABLE ex_process_plan (
  guid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  orderguid text COLLATE CI_AS
);
CREATE INDEX ix_ex_process_plan_order ON ex_process_plan (orderguid);
CREATE TABLE fin1h (
  guid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  v_ex_orderguid text COLLATE CI_AS
);
CREATE INDEX ix_fin1h_order ON fin1h (v_ex_orderguid);

-- Cost measures: the calculated export cost of an order (P_EX_KeepCostForJZ).
CREATE TABLE ex_costmeasure (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  orderguid text COLLATE CI_AS,
  ddate datetime
);
CREATE INDEX ix_ex_costmeasure_order ON ex_costmeasure (orderguid);

-- Guid resources of export orders (guid = ex_order.guid).
CREATE TABLE ex_guidresource (
  guid text COLLATE CI_AS NOT NULL
);
CREATE INDEX ix_ex_guidresource_guid ON ex_guidresource (guid);

-- Voucher-designer catalogue (shared with the import clean-up): the tables
-- of each designer data source, their binding to a business root, and the
-- data sources themselves (bsystem 0 or null: user-defined).
CREATE TABLE VQD_VoucherDataSource (
  guid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  name nvarchar(100) COLLATE CI_AS,
  bsystem bit
);
CREATE TABLE VQD_SubSource (
  Guid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  sourceid text COLLATE CI_AS,
  source nvarchar(128) COLLATE CI_AS,
  type nvarchar(20) COLLATE CI_AS
);
CREATE INDEX ix_VQD_SubSource_source ON VQD_SubSource (sourceid);
CREATE TABLE VQD_SourceRoot (
  SourceID text COLLATE CI_AS NOT NULL,
  rootguid text COLLATE CI_AS,
  localTitle nvarchar(128) COLLATE CI_AS,
  rootkey nvarchar(128) COLLATE CI_AS
);
CREATE INDEX ix_VQD_SourceRoot_source ON VQD_SourceRoot (SourceID);
CREATE TABLE VQD_Rpt_Report (
  guid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  categoryid nvarchar(100) COLLATE CI_AS,
  code nvarchar(100) COLLATE CI_AS,
  type nvarchar(20) COLLATE CI_AS,
  datasource text COLLATE CI_AS,
  csystemid nvarchar(20) COLLATE CI_AS,
  bsystem bit,
  bsystempresetted bit
);
CREATE TABLE vqd_datatable (
  tablename nvarchar(128) COLLATE CI_AS NOT NULL,
  type nvarchar(20) COLLATE CI_AS
);



-- ============================================================
-- Purchasing (PU)
-- ============================================================

-- Requisitions (also the import requisitions, business types '10' and '20').
CREATE TABLE pu_appvouch (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cbustype nvarchar(20) COLLATE CI_AS,
  cCloser nvarchar(20) COLLATE CI_AS,
  cVerifier nvarchar(20) COLLATE CI_AS
);
CREATE TABLE pu_appvouchs (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE CI_AS,
  fquantity decimal(20,6)
);
CREATE INDEX ix_pu_appvouchs_id ON pu_appvouchs (id);
CREATE TABLE pu_appvouchshistory (
  ihisid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  autoid integer NOT NULL
);
CREATE INDEX ix_pu_appvouchshistory_autoid ON pu_appvouchshistory (autoid);

-- Purchase orders.
CREATE TABLE po_pomain (
  poid integer PRIMARY KEY NOT NULL,
  cpoid nvarchar(30) COLLATE CI_AS,
  dpodate datetime,
  cCloser nvarchar(20) COLLATE CI_AS,
  dclosedate datetime,
  cVerifier nvarchar(20) COLLATE CI_AS
);
CREATE TABLE po_podetails (
  id integer PRIMARY KEY NOT NULL,
  poid integer NOT NULL,
  cinvcode nvarchar(60) COLLATE CI_AS,
  iquantity decimal(20,6),
  iappids integer,
  contractrowguid text COLLATE CI_AS,
  isosid integer,
  csource nvarchar(20) COLLATE CI_AS,
  iInvQTY decimal(28,6)
);
CREATE INDEX ix_po_podetails_poid ON po_podetails (poid);
CREATE INDEX ix_po_podetails_iappids ON po_podetails (iappids);
CREATE INDEX ix_po_podetails_isosid ON po_podetails (isosid);
CREATE TABLE po_podetailshistory (
  ihisid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  poid integer NOT NULL
);
CREATE INDEX ix_po_podetailshistory_id ON po_podetailshistory (id);

-- Arrival, return (ibilltype 1) and refusal (ibilltype 2) notes; import notes
-- carry a voucher type ('IM25'..'IM27').
CREATE TABLE PU_ArrivalVouch (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cBusType nvarchar(20) COLLATE CI_AS,
  cvouchtype nvarchar(10) COLLATE CI_AS,
  cverifier nvarchar(20) COLLATE CI_AS,
  ccloser nvarchar(20) COLLATE CI_AS
);
CREATE TABLE PU_ArrivalVouchs (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  ibilltype tinyint,
  cinvcode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(20,6),
  frealquantity decimal(20,6),
  fValidInQuan decimal(20,6),
  finValidInQuan decimal(20,6),
  fRefuseQuantity decimal(20,6),
  fsumrefusequantity decimal(20,6),
  cbcloser nvarchar(20) COLLATE CI_AS,
  iposid integer,
  icorid integer,
  iorderid integer,
  irejectautoid int
);
CREATE INDEX ix_PU_ArrivalVouchs_id ON PU_ArrivalVouchs (id);
CREATE INDEX ix_PU_ArrivalVouchs_iposid ON PU_ArrivalVouchs (iposid);
CREATE INDEX ix_PU_ArrivalVouchs_icorid ON PU_ArrivalVouchs (icorid);
CREATE INDEX ix_PU_ArrivalVouchs_iorderid ON PU_ArrivalVouchs (iorderid);

-- Purchase receipts (stock records of type 01).
CREATE TABLE rdrecord01 (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cVouchType nvarchar(2) COLLATE CI_AS,
  cBusType nvarchar(20) COLLATE CI_AS,
  csource nvarchar(20) COLLATE CI_AS,
  cwhcode nvarchar(10) COLLATE CI_AS,
  bpufirst bit,
  cBusCode nvarchar(30) COLLATE CI_AS,
  bIAFirst bit,
  bIsSTQC bit,
  cHandler nvarchar(20) COLLATE CI_AS,
  dVeriDate datetime
);
CREATE TABLE rdrecords01 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  dSDate datetime,
  iposid integer,
  iarrsid integer,
  ifaqty decimal(20,6),
  iimosid integer,
  iimbsid integer,
  cciqbookcode nvarchar(30) COLLATE CI_AS,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6),
  iomodid int,
  iPrice decimal(26,6),
  iProductType int,
  dmsdate datetime,
  icheckidbaks int,
  irejectids int,
  iNum decimal(28,6),
  cBatch nvarchar(60) COLLATE CI_AS,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dbkeepdate datetime,
  bCosting bit,
  iDLsID bigint,
  bIAcreatebill bit
);
CREATE INDEX ix_rdrecords01_id ON rdrecords01 (id);
CREATE INDEX ix_rdrecords01_iposid ON rdrecords01 (iposid);
CREATE INDEX ix_rdrecords01_iarrsid ON rdrecords01 (iarrsid);
CREATE INDEX ix_rdrecords01_iimosid ON rdrecords01 (iimosid);
CREATE INDEX ix_rdrecords01_iimbsid ON rdrecords01 (iimbsid);

-- VMI usage vouchers.
CREATE TABLE PU_T_VMIUsedVouch (
  ID integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cverify nvarchar(20) COLLATE CI_AS,
  cVouchType nvarchar(2) COLLATE CI_AS,
  bIAFirst bit,
  bPuFirst bit
);
CREATE TABLE PU_T_VMIUsedVouchs (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cwhcode nvarchar(10) COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  iconfirmQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  dSDate datetime,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dkeepdate datetime,
  bCosting bit
);
CREATE INDEX ix_PU_T_VMIUsedVouchs_id ON PU_T_VMIUsedVouchs (id);
CREATE INDEX ix_PurBillVouchs_RdsID ON PurBillVouchs (RdsID);
CREATE INDEX ix_PurBillVouchs_iPOsID ON PurBillVouchs (iPOsID);

-- Price adjustments, vendor approvals and the vendor price list.
CREATE TABLE PU_PriceJustMain (
  ID integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cverifier nvarchar(20) COLLATE CI_AS
);
CREATE TABLE pu_vendorverify (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  bswitchtovendor bit
);
CREATE TABLE pu_veninvverifym (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  bswitchtovenandinv bit
);
CREATE TABLE Ven_Inv_Price (
  Autoid integer PRIMARY KEY NOT NULL,
  cVenCode nvarchar(20) COLLATE CI_AS,
  cInvCode nvarchar(60) COLLATE CI_AS,
  dEnableDate datetime,
  dDisableDate datetime,
  iUnitPrice decimal(20,6)
);

-- Read by purchasing, owned by other modules (here until their sections
-- land; one definition is kept at merge).
-- Warehouses and inventory (stock).
CREATE TABLE Warehouse (
  cWhCode nvarchar(10) COLLATE CI_AS PRIMARY KEY NOT NULL,
  cWhName nvarchar(40) COLLATE CI_AS,
  bInCost bit,
  bProxyWh bit,
  cDepCode nvarchar(255) COLLATE CI_AS,
  cWhAddress nvarchar(255) COLLATE CI_AS,
  cWhPhone nvarchar(255) COLLATE CI_AS,
  cWhPerson nvarchar(255) COLLATE CI_AS,
  bWhPos bit,
  iWhFundQuota decimal(28,6),
  cMonth nvarchar(255) COLLATE CI_AS,
  cWhMemo nvarchar(255) COLLATE CI_AS,
  bFreeze bit,
  cBarCode nvarchar(255) COLLATE CI_AS,
  bMRP bit,
  bROP bit,
  iFrequency decimal(28,6),
  cFrequency nvarchar(255) COLLATE CI_AS,
  iDays decimal(28,6),
  dLastDate datetime,
  iWHProperty decimal(28,6),
  bShop bit,
  bControlSerial bit,
  bInAvailCalcu bit,
  iSAConMode decimal(28,6),
  iEXConMode decimal(28,6),
  iSTConMode decimal(28,6),
  bBondedWh bit,
  bWhAsset bit,
  fWhQuota decimal(28,6),
  dWhEndDate datetime,
  cWhValueStyle nvarchar(255) COLLATE CI_AS
);
-- Check vouchers of arrivals (quality inspection): the regular breakage a
-- check left to the arrival (deal type 0) counts as handled quantity.
CREATE TABLE QMCheckVoucher (
  id integer PRIMARY KEY NOT NULL,
  ccheckcode nvarchar(30) COLLATE CI_AS,
  cvouchtype nvarchar(10) COLLATE CI_AS,
  sourceautoid integer,
  ifregbreakqtydealtype tinyint,
  fregbreakquantity decimal(20,6),
  cchecktypecode nvarchar(10) COLLATE CI_AS,
  inspectautoid int,
  sourceid int,
  ddate datetime,
  cVerifier nvarchar(20) COLLATE CI_AS,
  FDISQUANTITY decimal(26,6),
  BREJFLAG bit,
  FREGQUANTITY decimal(26,6),
  FCONQUANTIY decimal(26,6),
  BPROINFLAG bit
);
CREATE INDEX ix_QMCheckVoucher_sourceautoid ON QMCheckVoucher (sourceautoid);
CREATE TABLE rdrecord10 (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cVouchType nvarchar(2) COLLATE CI_AS,
  cBusType nvarchar(20) COLLATE CI_AS,
  csource nvarchar(20) COLLATE CI_AS,
  cwhcode nvarchar(10) COLLATE CI_AS,
  cBusCode nvarchar(30) COLLATE CI_AS,
  bIAFirst bit,
  bIsSTQC bit,
  bPuFirst bit,
  cHandler nvarchar(20) COLLATE CI_AS,
  dVeriDate datetime
);
CREATE TABLE rdrecords10 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  cciqbookcode nvarchar(30) COLLATE CI_AS,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6),
  icheckidbaks int,
  irejectids int,
  iNum decimal(28,6),
  iPrice decimal(28,6),
  cBatch nvarchar(60) COLLATE CI_AS,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dbkeepdate datetime,
  bCosting bit,
  iDLsID bigint,
  bIAcreatebill bit
);
CREATE INDEX ix_rdrecords10_id ON rdrecords10 (id);
CREATE TABLE rdrecord11 (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cVouchType nvarchar(2) COLLATE CI_AS,
  cBusType nvarchar(20) COLLATE CI_AS,
  csource nvarchar(20) COLLATE CI_AS,
  cwhcode nvarchar(10) COLLATE CI_AS,
  cBusCode nvarchar(30) COLLATE CI_AS,
  cVenCode nvarchar(20) COLLATE CI_AS,
  bIAFirst bit,
  bIsSTQC bit,
  bPuFirst bit,
  cHandler nvarchar(20) COLLATE CI_AS,
  dVeriDate datetime
);
CREATE TABLE rdrecords11 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  cciqbookcode nvarchar(30) COLLATE CI_AS,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6),
  iomomid int,
  iPrice decimal(26,6),
  cFree1 nvarchar(120) COLLATE CI_AS,
  cFree2 nvarchar(120) COLLATE CI_AS,
  cFree3 nvarchar(120) COLLATE CI_AS,
  cFree4 nvarchar(120) COLLATE CI_AS,
  cFree5 nvarchar(120) COLLATE CI_AS,
  cFree6 nvarchar(120) COLLATE CI_AS,
  cFree7 nvarchar(120) COLLATE CI_AS,
  cFree8 nvarchar(120) COLLATE CI_AS,
  cFree9 nvarchar(120) COLLATE CI_AS,
  cFree10 nvarchar(120) COLLATE CI_AS,
  iNum decimal(28,6),
  cBatch nvarchar(60) COLLATE CI_AS,
  cbaccounter nvarchar(20) COLLATE CI_AS,
  dbkeepdate datetime,
  bCosting bit,
  iDLsID bigint,
  bIAcreatebill bit
);
CREATE INDEX ix_rdrecords11_id ON rdrecords11 (id);



-- ============================================================
-- Import (IM)
-- ============================================================

-- Import orders.
CREATE TABLE im_order (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  ccloser nvarchar(20) COLLATE CI_AS,
  dclosedate datetime
);
CREATE INDEX ix_im_order_ccode ON im_order (ccode);
CREATE TABLE im_orderdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  guids text COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  autoid_source integer,
  objectid_source nvarchar(10) COLLATE CI_AS,
  ccontractid nvarchar(64) COLLATE CI_AS
);
CREATE INDEX ix_im_orderdetail_id ON im_orderdetail (id);
CREATE INDEX ix_im_orderdetail_guids ON im_orderdetail (guids);
CREATE INDEX ix_im_orderdetail_autoid_source ON im_orderdetail (autoid_source);

-- Foreign-exchange settlements (credits) of import orders.
CREATE TABLE im_credit (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  ccloser nvarchar(20) COLLATE CI_AS,
  fexsettleupmoney decimal(20,6),
  fcreditmoney decimal(20,6)
);
CREATE TABLE im_creditdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cordercode nvarchar(30) COLLATE CI_AS
);
CREATE INDEX ix_im_creditdetail_id ON im_creditdetail (id);
CREATE INDEX ix_im_creditdetail_cordercode ON im_creditdetail (cordercode);

-- Import invoices: goods invoices and, with cinvoicetypecode '3' or '4',
-- expense and freight invoices that list their orders in cgeneralordercode.
CREATE TABLE im_invoice (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cvouchtype nvarchar(10) COLLATE CI_AS,
  cinvoicetypecode nvarchar(10) COLLATE CI_AS,
  cverifier nvarchar(20) COLLATE CI_AS,
  dcalc datetime,
  cgeneralordercode nvarchar(1000) COLLATE CI_AS
);
CREATE TABLE im_invoicedetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  autoid_source integer,
  iorderautoid integer
);
CREATE INDEX ix_im_invoicedetail_id ON im_invoicedetail (id);
CREATE INDEX ix_im_invoicedetail_iorderautoid ON im_invoicedetail (iorderautoid);
CREATE INDEX ix_im_invoicedetail_autoid_source ON im_invoicedetail (autoid_source);

-- Customs handbooks and the bonded filing (IM30) and transfer (IM31) bills;
-- the bills hold handbook ids as text.
CREATE TABLE ex_ciqbook (
  id integer PRIMARY KEY NOT NULL,
  cciqbookcode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  bendcase bit
);
CREATE INDEX ix_ex_ciqbook_cciqbookcode ON ex_ciqbook (cciqbookcode);
CREATE TABLE im_bondedbill (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  cvouchtype nvarchar(10) COLLATE CI_AS,
  cciqbookid nvarchar(30) COLLATE CI_AS,
  cciqbookid2 nvarchar(30) COLLATE CI_AS
);

-- Customs declarations; a body row names the import order line by its guid.
CREATE TABLE customheader (
  guid text COLLATE CI_AS PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE custombody (
  autoid integer PRIMARY KEY NOT NULL,
  headerguid text COLLATE CI_AS NOT NULL,
  vw_vorn_im_orderdetailguid text COLLATE CI_AS
);
CREATE INDEX ix_custombody_headerguid ON custombody (headerguid);



-- ============================================================
-- Outsourcing (OM)
-- ============================================================

-- Outsourcing orders: header, product lines, material lines and line history.
CREATE TABLE om_momain (
  moid integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  cVenCode nvarchar(20) COLLATE CI_AS,
  ddate datetime,
  cCloser nvarchar(20) COLLATE CI_AS,
  dclosedate datetime
);
CREATE TABLE om_modetails (
  MODetailsID integer PRIMARY KEY,
  moid int NOT NULL,
  cInvCode nvarchar(60) COLLATE CI_AS,
  csource nvarchar(10) COLLATE CI_AS,
  cupsoids int,
  isosid int,
  iSourceMODetailsID int
);
CREATE INDEX ix_om_modetails_moid ON om_modetails (moid);
CREATE INDEX ix_om_modetails_source ON om_modetails (iSourceMODetailsID);
CREATE TABLE om_momaterials (
  MOMaterialsID integer PRIMARY KEY,
  moid int NOT NULL,
  MoDetailsID int,
  cInvCode nvarchar(60) COLLATE CI_AS
);
CREATE INDEX ix_om_momaterials_moid ON om_momaterials (moid);
CREATE TABLE om_momainhistory (
  autoid integer PRIMARY KEY,
  moid int NOT NULL,
  dchangedate datetime
);
CREATE INDEX ix_om_momainhistory_moid ON om_momainhistory (moid);
CREATE TABLE om_modetailshistory (
  autoid integer PRIMARY KEY,
  moid int NOT NULL,
  MODetailsID int NOT NULL
);
CREATE INDEX ix_om_modetailshistory_modetailsid ON om_modetailshistory (MODetailsID);

-- Material settlements: lines of kind '01' settle receipt lines, of kind '11'
-- consume issued material (irdsid = the stock record line).
CREATE TABLE OM_MatSettleVouch (
  MSID integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  cVenCode nvarchar(20) COLLATE CI_AS,
  dDate datetime,
  bAdjustment bit,
  bNeedToAdjustment bit
);
CREATE TABLE OM_MatSettleVouchs (
  autoid integer PRIMARY KEY,
  MSID int NOT NULL,
  cvouchtype nvarchar(2) COLLATE CI_AS,
  irdsid int,
  cInvCode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(26,6),
  iMoney decimal(26,6),
  cFree1 nvarchar(120) COLLATE CI_AS, cFree2 nvarchar(120) COLLATE CI_AS,
  cFree3 nvarchar(120) COLLATE CI_AS, cFree4 nvarchar(120) COLLATE CI_AS,
  cFree5 nvarchar(120) COLLATE CI_AS, cFree6 nvarchar(120) COLLATE CI_AS,
  cFree7 nvarchar(120) COLLATE CI_AS, cFree8 nvarchar(120) COLLATE CI_AS,
  cFree9 nvarchar(120) COLLATE CI_AS, cFree10 nvarchar(120) COLLATE CI_AS,
  fMaterialFee decimal(28,6)
);
CREATE INDEX ix_OM_MatSettleVouchs_msid ON OM_MatSettleVouchs (MSID);
CREATE INDEX ix_OM_MatSettleVouchs_irdsid ON OM_MatSettleVouchs (cvouchtype, irdsid);

-- Opening balances of material held by outsourcing vendors, per year.
CREATE TABLE OM_QCMaterials (
  autoid integer PRIMARY KEY,
  iYear int NOT NULL,
  cVenCode nvarchar(20) COLLATE CI_AS,
  cInvCode nvarchar(60) COLLATE CI_AS,
  iQuantity decimal(26,6),
  iMoney decimal(26,6),
  cFree1 nvarchar(120) COLLATE CI_AS, cFree2 nvarchar(120) COLLATE CI_AS,
  cFree3 nvarchar(120) COLLATE CI_AS, cFree4 nvarchar(120) COLLATE CI_AS,
  cFree5 nvarchar(120) COLLATE CI_AS, cFree6 nvarchar(120) COLLATE CI_AS,
  cFree7 nvarchar(120) COLLATE CI_AS, cFree8 nvarchar(120) COLLATE CI_AS,
  cFree9 nvarchar(120) COLLATE CI_AS, cFree10 nvarchar(120) COLLATE CI_AS
);
CREATE INDEX ix_OM_QCMaterials_year ON OM_QCMaterials (iYear, cVenCode, cInvCode);
CREATE INDEX ix_rdrecords11_iomomid ON rdrecords11 (iomomid);

-- Transfer vouchers and material requisitions (stock's documents).
CREATE TABLE TransVouch (
  id integer PRIMARY KEY,
  cTVCode nvarchar(30) COLLATE CI_AS,
  dTVDate datetime
);
CREATE TABLE TransVouchs (
  autoID integer PRIMARY KEY,
  id int NOT NULL,
  iomids int
);
CREATE INDEX ix_TransVouchs_id ON TransVouchs (id);
CREATE TABLE materialappvouch (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE materialappvouchs (
  AutoID integer PRIMARY KEY,
  id int NOT NULL,
  iomomid int
);
CREATE INDEX ix_materialappvouchs_id ON materialappvouchs (id);



-- ============================================================
-- HY processing (HY)
-- ============================================================

-- Processing orders: type 0 and 2 serve manufacturing orders, type 1 with or
-- without a source line.
CREATE TABLE hy_momain (
  id integer PRIMARY KEY,
  ccode nvarchar(30) COLLATE CI_AS,
  vouchertype int,
  ddate datetime
);
CREATE TABLE hy_modetails (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  iproorderid int,
  isourceautoid int,
  cbcloser nvarchar(20) COLLATE CI_AS
);
CREATE INDEX ix_hy_modetails_id ON hy_modetails (id);
CREATE TABLE HY_Issue (
  issueid integer PRIMARY KEY,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE hy_issuedetail (
  issuedid integer PRIMARY KEY,
  issueid int NOT NULL,
  iorderid int
);
CREATE INDEX ix_hy_issuedetail_issueid ON hy_issuedetail (issueid);
CREATE INDEX ix_hy_issuedetail_iorderid ON hy_issuedetail (iorderid);
CREATE TABLE HY_Receive (
  receiveid integer PRIMARY KEY,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime,
  bhyvouch bit
);
CREATE TABLE HY_Receivedetail (
  receivedid integer PRIMARY KEY,
  receiveid int NOT NULL,
  iorderid int,
  iorderdid int,
  iusedvouchautoid int,
  cusedvouchcode nvarchar(30) COLLATE CI_AS
);
CREATE INDEX ix_HY_Receivedetail_receiveid ON HY_Receivedetail (receiveid);
CREATE INDEX ix_HY_Receivedetail_iorderid ON HY_Receivedetail (iorderid);
-- Used vouchers: the booked quantity of receipts and scrap reports, invoiced
-- through purchase invoices of source "工序委外".
CREATE TABLE HY_UsedVouch (
  id integer PRIMARY KEY,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE HY_UsedVouchs (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  iquantity decimal(26,6),
  iinvqty decimal(26,6)
);
CREATE INDEX ix_HY_UsedVouchs_id ON HY_UsedVouchs (id);
CREATE TABLE HY_ScrapReport (
  id integer PRIMARY KEY,
  ccode nvarchar(30) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE HY_ScrapReports (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  isourceautoid int,
  iusedvouchautoid int,
  cusedvouchcode nvarchar(30) COLLATE CI_AS
);
CREATE INDEX ix_HY_ScrapReports_id ON HY_ScrapReports (id);
-- The list report: listed receipts, scrap reports and invoices with the
-- booking voucher (cpzid) once booked.
CREATE TABLE HY_ListReport (
  autoid integer PRIMARY KEY,
  cheadid int,
  cvouchertype nvarchar(20) COLLATE CI_AS,
  mjmoney decimal(26,6),
  cpzid nvarchar(30) COLLATE CI_AS,
  dRMonth datetime
);
CREATE INDEX ix_HY_ListReport_type ON HY_ListReport (cvouchertype, cheadid);

-- Manufacturing tables read here (the manufacturing module's documents).
CREATE TABLE sfc_moroutingdetail (
  MoRoutingDId integer PRIMARY KEY,
  MoId int NOT NULL
);
CREATE INDEX ix_sfc_moroutingdetail_moid ON sfc_moroutingdetail (MoId);



-- ============================================================
-- Quality inspection (QM)
-- ============================================================

-- Inspect vouchers (requests), check vouchers (results), reject vouchers
-- (dispositions) and keep-sample vouchers of every inspection kind.
CREATE TABLE qminspectvoucher (
  id integer PRIMARY KEY,
  cinspectcode nvarchar(30) COLLATE CI_AS,
  cvouchtype nvarchar(4) COLLATE CI_AS,
  cchecktypecode nvarchar(10) COLLATE CI_AS,
  ddate datetime,
  csource nvarchar(20) COLLATE CI_AS,
  csourceid int
);
CREATE TABLE qminspectvouchers (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  sourceautoid int,
  iproorderautoid int,
  cbyproduct int,
  bflag bit
);
CREATE INDEX ix_qminspectvouchers_id ON qminspectvouchers (id);
CREATE INDEX ix_qminspectvouchers_source ON qminspectvouchers (sourceautoid);
CREATE INDEX ix_qmcheckvoucher_inspect ON qmcheckvoucher (inspectautoid);
CREATE TABLE qmrejectvoucher (
  id integer PRIMARY KEY,
  crejectcode nvarchar(30) COLLATE CI_AS,
  cvouchtype nvarchar(4) COLLATE CI_AS,
  cchecktypecode nvarchar(10) COLLATE CI_AS,
  checkid int,
  sourceid int,
  ddate datetime,
  cVerifier nvarchar(20) COLLATE CI_AS
);
CREATE INDEX ix_qmrejectvoucher_checkid ON qmrejectvoucher (checkid);
CREATE TABLE qmrejectvouchers (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  sourceautoid int,
  idisposeflow int,
  bflag bit,
  fquantity decimal(26,6),
  fsumreworkqty decimal(26,6)
);
CREATE INDEX ix_qmrejectvouchers_id ON qmrejectvouchers (id);
CREATE TABLE QMKEEPSAMPLE (
  id integer PRIMARY KEY,
  ccode nvarchar(30) COLLATE CI_AS,
  cVerifier nvarchar(20) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE QMKEEPSAMPLES (
  autoid integer PRIMARY KEY,
  id int NOT NULL
);
CREATE INDEX ix_QMKEEPSAMPLES_id ON QMKEEPSAMPLES (id);

-- Source and disposal documents of other modules that quality vouchers point
-- at (added here only where main does not have them yet).
CREATE TABLE ScrapVouch (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE CI_AS,
  ddate datetime
);
CREATE TABLE ScrapVouchs (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  irejectids int
);
CREATE INDEX ix_ScrapVouchs_id ON ScrapVouchs (id);
CREATE TABLE mom_orderdetail (
  MoDId integer PRIMARY KEY,
  MoId int NOT NULL,
  SourceQCDId int
);
CREATE INDEX ix_mom_orderdetail_moid ON mom_orderdetail (MoId);
CREATE TABLE mom_moallocate (
  AllocateId integer PRIMARY KEY,
  MoDId int NOT NULL
);
CREATE INDEX ix_mom_moallocate_modid ON mom_moallocate (MoDId);



-- ============================================================
-- Stock (ST)
-- ============================================================

-- Stock records: one header table and one line table per record type.
CREATE TABLE rdrecord34 (
  id bigint PRIMARY KEY NOT NULL,
  cvouchtype nvarchar(2) COLLATE CI_AS,
  ddate datetime,
  dVeriDate datetime,
  chandler nvarchar(30) COLLATE CI_AS,
  cverifier nvarchar(30) COLLATE CI_AS,
  bisstqc bit,
  bpufirst bit,
  bomfirst bit,
  biafirst bit,
  brdflag tinyint,
  cwhcode nvarchar(30) COLLATE CI_AS,
  cbustype nvarchar(50) COLLATE CI_AS,
  cbuscode nvarchar(200) COLLATE CI_AS,
  csource nvarchar(50) COLLATE CI_AS,
  crdcode nvarchar(20) COLLATE CI_AS,
  cDepCode nvarchar(30) COLLATE CI_AS,
  cpersoncode nvarchar(30) COLLATE CI_AS
);
CREATE INDEX ix_rdrecord34_ddate ON rdrecord34 (ddate);
CREATE INDEX ix_rdrecord34_source ON rdrecord34 (csource, cbuscode);
CREATE TABLE rdrecords34 (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  cinvcode nvarchar(60) COLLATE CI_AS,
  iquantity decimal(38,6),
  inum decimal(38,6),
  iPrice decimal(38,6),
  cfree1 nvarchar(120) COLLATE CI_AS,
  cfree2 nvarchar(120) COLLATE CI_AS,
  cfree3 nvarchar(120) COLLATE CI_AS,
  cfree4 nvarchar(120) COLLATE CI_AS,
  cfree5 nvarchar(120) COLLATE CI_AS,
  cfree6 nvarchar(120) COLLATE CI_AS,
  cfree7 nvarchar(120) COLLATE CI_AS,
  cfree8 nvarchar(120) COLLATE CI_AS,
  cfree9 nvarchar(120) COLLATE CI_AS,
  cfree10 nvarchar(120) COLLATE CI_AS,
  cbatch nvarchar(60) COLLATE CI_AS,
  cvmivencode nvarchar(20) COLLATE CI_AS,
  cbvencode nvarchar(20) COLLATE CI_AS,
  isotype int,
  isodid nvarchar(60) COLLATE CI_AS,
  dvdate datetime,
  dmadedate datetime,
  imassdate int,
  cmassunit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE CI_AS,
  dExpirationdate datetime,
  bCosting bit,
  ipreuseqty decimal(38,6),
  ipreuseinum decimal(38,6)
);
CREATE INDEX ix_rdrecords34_id ON rdrecords34 (id);
-- Stock documents.
CREATE TABLE ST_AppTransVouch (
  id bigint PRIMARY KEY NOT NULL,
  dTVDate datetime,
  ccloser nvarchar(30) COLLATE CI_AS
);
CREATE TABLE ST_AppTransVouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL
);
CREATE INDEX ix_ST_AppTransVouchs_id ON ST_AppTransVouchs (id);
CREATE TABLE MatchVouch (
  id bigint PRIMARY KEY NOT NULL,
  PlanDate datetime,
  ccloser nvarchar(30) COLLATE CI_AS
);
CREATE TABLE MatchVouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL
);
CREATE INDEX ix_MatchVouchs_id ON MatchVouchs (id);
CREATE TABLE checkvouch (
  id bigint PRIMARY KEY NOT NULL,
  ccvcode nvarchar(30) COLLATE CI_AS,
  dcvdate datetime,
  dveridate datetime,
  cposition nvarchar(30) COLLATE CI_AS,
  cwhcode nvarchar(30) COLLATE CI_AS
);
CREATE TABLE CheckVouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL
);
CREATE INDEX ix_CheckVouchs_id ON CheckVouchs (id);
CREATE TABLE PP_ROPMain (
  muid bigint PRIMARY KEY NOT NULL,
  dcreatedate datetime,
  ccloser nvarchar(30) COLLATE CI_AS
);
CREATE TABLE PP_ROPdetails (
  duid bigint PRIMARY KEY NOT NULL,
  muid bigint
);
CREATE TABLE PP_ROPQuota (
  quid bigint PRIMARY KEY NOT NULL,
  duid bigint
);
CREATE TABLE KC_SaleOutOrder (
  id bigint PRIMARY KEY NOT NULL,
  dDate datetime,
  cverifier nvarchar(30) COLLATE CI_AS,
  dverifydate datetime
);
CREATE TABLE KC_SaleOutOrders (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  iquantity decimal(38,6),
  fxjquantity decimal(38,6)
);
CREATE INDEX ix_KC_SaleOutOrders_id ON KC_SaleOutOrders (id);
CREATE TABLE KC_SaleOutOrdersSource (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  idlsid bigint
);
CREATE INDEX ix_KC_SaleOutOrdersSource_id ON KC_SaleOutOrdersSource (id);
CREATE TABLE KC_SaleOutOrderResult (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  istatus int
);
CREATE INDEX ix_KC_SaleOutOrderResult_id ON KC_SaleOutOrderResult (id);
CREATE TABLE AdjustPVouch (
  id bigint PRIMARY KEY NOT NULL,
  cwhcode nvarchar(30) COLLATE CI_AS,
  dDate datetime,
  chandler nvarchar(30) COLLATE CI_AS,
  csource nvarchar(50) COLLATE CI_AS
);
CREATE TABLE AdjustPVouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  cinvcode nvarchar(60) COLLATE CI_AS,
  iquantity decimal(38,6),
  iinvsncount decimal(38,6),
  idirectiveid bigint
);
CREATE INDEX ix_AdjustPVouchs_id ON AdjustPVouchs (id);
CREATE TABLE St_QCQualifiedSNdetail (
  autoid bigint PRIMARY KEY NOT NULL,
  cvouchtype nvarchar(2) COLLATE CI_AS,
  ddate datetime,
  chandler nvarchar(30) COLLATE CI_AS
);
CREATE TABLE ST_SNAdjustVouch (
  id bigint PRIMARY KEY NOT NULL,
  ddate datetime
);
CREATE TABLE ST_SNAdjustVouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL
);
CREATE INDEX ix_ST_SNAdjustVouchs_id ON ST_SNAdjustVouchs (id);
CREATE TABLE ST_SNDetail_InvPosAjust (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_InvPosAjust_sid ON ST_SNDetail_InvPosAjust (ivouchsid);
CREATE TABLE ST_SNDetail_MaOut (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_MaOut_sid ON ST_SNDetail_MaOut (ivouchsid);
CREATE TABLE ST_SNDetail_OtherIN (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_OtherIN_sid ON ST_SNDetail_OtherIN (ivouchsid);
CREATE TABLE ST_SNDetail_OtherOut (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_OtherOut_sid ON ST_SNDetail_OtherOut (ivouchsid);
CREATE TABLE ST_SNDetail_PROIN (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_PROIN_sid ON ST_SNDetail_PROIN (ivouchsid);
CREATE TABLE ST_SNDetail_PUIN (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_PUIN_sid ON ST_SNDetail_PUIN (ivouchsid);
CREATE TABLE ST_SNDetail_QA (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_QA_sid ON ST_SNDetail_QA (ivouchsid);
CREATE TABLE ST_SNDetail_QARecord (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_QARecord_sid ON ST_SNDetail_QARecord (ivouchsid);
CREATE TABLE ST_SNDetail_QC (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_QC_sid ON ST_SNDetail_QC (ivouchsid);
CREATE TABLE ST_SNDetail_QCQu (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_QCQu_sid ON ST_SNDetail_QCQu (ivouchsid);
CREATE TABLE ST_SNDetail_QCScrap (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_QCScrap_sid ON ST_SNDetail_QCScrap (ivouchsid);
CREATE TABLE ST_SNDetail_QCUnQ (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_QCUnQ_sid ON ST_SNDetail_QCUnQ (ivouchsid);
CREATE TABLE ST_SNDetail_SaleOut (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_SaleOut_sid ON ST_SNDetail_SaleOut (ivouchsid);
CREATE TABLE ST_SNDetail_SNAdjVouch (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_SNAdjVouch_sid ON ST_SNDetail_SNAdjVouch (ivouchsid);
CREATE TABLE ST_SNDetail_Tran (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE CI_AS
);
CREATE INDEX ix_ST_SNDetail_Tran_sid ON ST_SNDetail_Tran (ivouchsid);
-- Stock balances, location detail and their rebuilds.
CREATE TABLE currentstockSTQC (
  cwhcode nvarchar(30) COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  iquantity decimal(38,6),
  inum decimal(38,6),
  cfree1 nvarchar(120) COLLATE CI_AS,
  cfree2 nvarchar(120) COLLATE CI_AS,
  foutquantity decimal(38,6),
  foutnum decimal(38,6),
  finquantity decimal(38,6),
  finnum decimal(38,6),
  cfree3 nvarchar(120) COLLATE CI_AS,
  cfree4 nvarchar(120) COLLATE CI_AS,
  cfree5 nvarchar(120) COLLATE CI_AS,
  cfree6 nvarchar(120) COLLATE CI_AS,
  cfree7 nvarchar(120) COLLATE CI_AS,
  cfree8 nvarchar(120) COLLATE CI_AS,
  cfree9 nvarchar(120) COLLATE CI_AS,
  cfree10 nvarchar(120) COLLATE CI_AS,
  cbatch nvarchar(60) COLLATE CI_AS,
  dvdate datetime,
  ftransinquantity decimal(38,6),
  dmdate datetime,
  ftransinnum decimal(38,6),
  ftransoutquantity decimal(38,6),
  ftransoutnum decimal(38,6),
  fplanquantity decimal(38,6),
  fplannum decimal(38,6),
  fdisablequantity decimal(38,6),
  fdisablenum decimal(38,6),
  favaquantity decimal(38,6),
  favanum decimal(38,6),
  imassdate int,
  cmassunit smallint,
  isotype int,
  isodid nvarchar(60) COLLATE CI_AS,
  cvmivencode nvarchar(20) COLLATE CI_AS,
  cExpirationdate nvarchar(10) COLLATE CI_AS,
  dExpirationdate datetime,
  iExpiratDateCalcu smallint
);
CREATE INDEX ix_currentstockSTQC_key ON currentstockSTQC (cwhcode, cinvcode);
CREATE TABLE ST_TotalVenSum (
  ddate datetime,
  dVeriDate datetime,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  bisstqc bit,
  crdcode nvarchar(20) COLLATE CI_AS,
  cbustype nvarchar(50) COLLATE CI_AS,
  brdflag tinyint,
  cWhCode nvarchar(30) COLLATE CI_AS,
  cDepCode nvarchar(30) COLLATE CI_AS,
  cpersoncode nvarchar(30) COLLATE CI_AS,
  cInvCode nvarchar(60) COLLATE CI_AS,
  cFree1 nvarchar(120) COLLATE CI_AS,
  cFree2 nvarchar(120) COLLATE CI_AS,
  cFree3 nvarchar(120) COLLATE CI_AS,
  cFree4 nvarchar(120) COLLATE CI_AS,
  cFree5 nvarchar(120) COLLATE CI_AS,
  cFree6 nvarchar(120) COLLATE CI_AS,
  cFree7 nvarchar(120) COLLATE CI_AS,
  cFree8 nvarchar(120) COLLATE CI_AS,
  cFree9 nvarchar(120) COLLATE CI_AS,
  cFree10 nvarchar(120) COLLATE CI_AS,
  cvmivencode nvarchar(20) COLLATE CI_AS,
  cbvencode nvarchar(20) COLLATE CI_AS,
  iPrice decimal(38,6),
  cBatch nvarchar(60) COLLATE CI_AS,
  dVDate datetime,
  dmadedate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE CI_AS,
  dExpirationdate datetime
);
CREATE INDEX ix_ST_TotalVenSum_key ON ST_TotalVenSum (cWhCode, cInvCode);
CREATE TABLE ST_AccountDataQc (
  cinvcode nvarchar(60) COLLATE CI_AS,
  cwhcode nvarchar(30) COLLATE CI_AS,
  cfree1 nvarchar(120) COLLATE CI_AS,
  cfree2 nvarchar(120) COLLATE CI_AS,
  cfree3 nvarchar(120) COLLATE CI_AS,
  cfree4 nvarchar(120) COLLATE CI_AS,
  cfree5 nvarchar(120) COLLATE CI_AS,
  cfree6 nvarchar(120) COLLATE CI_AS,
  cfree7 nvarchar(120) COLLATE CI_AS,
  cfree8 nvarchar(120) COLLATE CI_AS,
  cfree9 nvarchar(120) COLLATE CI_AS,
  cfree10 nvarchar(120) COLLATE CI_AS,
  cbatch nvarchar(60) COLLATE CI_AS,
  iquantity decimal(38,10)
);
CREATE TABLE Invposition (
  autoid integer PRIMARY KEY,
  cwhcode nvarchar(30) COLLATE CI_AS,
  cposcode nvarchar(30) COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  cBatch nvarchar(60) COLLATE CI_AS,
  cFree1 nvarchar(120) COLLATE CI_AS,
  cFree2 nvarchar(120) COLLATE CI_AS,
  cFree3 nvarchar(120) COLLATE CI_AS,
  cFree4 nvarchar(120) COLLATE CI_AS,
  cFree5 nvarchar(120) COLLATE CI_AS,
  cFree6 nvarchar(120) COLLATE CI_AS,
  cFree7 nvarchar(120) COLLATE CI_AS,
  cFree8 nvarchar(120) COLLATE CI_AS,
  cFree9 nvarchar(120) COLLATE CI_AS,
  cFree10 nvarchar(120) COLLATE CI_AS,
  cvmivencode nvarchar(20) COLLATE CI_AS,
  iQuantity decimal(38,6),
  iNum decimal(38,6),
  bRdFlag tinyint,
  iTrackid bigint,
  cvouchtype nvarchar(2) COLLATE CI_AS,
  cinvouchtype nvarchar(2) COLLATE CI_AS,
  ddate datetime,
  rdsid bigint,
  rdid bigint,
  csource nvarchar(50) COLLATE CI_AS,
  dvouchdate datetime,
  dveridate datetime,
  cverifier nvarchar(30) COLLATE CI_AS,
  chandler nvarchar(30) COLLATE CI_AS,
  imassdate int,
  cmassunit nvarchar(10) COLLATE CI_AS,
  dmadedate datetime,
  dvdate datetime,
  iexpiratdatecalcu smallint,
  dexpirationdate datetime,
  cexpirationdate nvarchar(10) COLLATE CI_AS
);
CREATE INDEX ix_Invposition_rdsid ON Invposition (cvouchtype, rdsid);
CREATE TABLE invpositionsum (
  autoid integer PRIMARY KEY,
  cinvcode nvarchar(60) COLLATE CI_AS,
  cwhcode nvarchar(30) COLLATE CI_AS,
  cposcode nvarchar(30) COLLATE CI_AS,
  cbatch nvarchar(60) COLLATE CI_AS,
  cfree1 nvarchar(120) COLLATE CI_AS,
  cfree2 nvarchar(120) COLLATE CI_AS,
  cfree3 nvarchar(120) COLLATE CI_AS,
  cfree4 nvarchar(120) COLLATE CI_AS,
  cfree5 nvarchar(120) COLLATE CI_AS,
  cfree6 nvarchar(120) COLLATE CI_AS,
  cfree7 nvarchar(120) COLLATE CI_AS,
  cfree8 nvarchar(120) COLLATE CI_AS,
  cfree9 nvarchar(120) COLLATE CI_AS,
  cfree10 nvarchar(120) COLLATE CI_AS,
  cvmivencode nvarchar(20) COLLATE CI_AS,
  itrackid bigint,
  cinvouchtype nvarchar(2) COLLATE CI_AS,
  iquantity decimal(38,6),
  inum decimal(38,6),
  imassdate int,
  cmassunit nvarchar(10) COLLATE CI_AS,
  dmadedate datetime,
  dvdate datetime,
  iexpiratdatecalcu smallint,
  dexpirationdate datetime,
  cexpirationdate nvarchar(10) COLLATE CI_AS
);
CREATE TABLE mainbatch (
  autoid integer PRIMARY KEY,
  rdid bigint,
  cvouchtype nvarchar(2) COLLATE CI_AS,
  cinvcode nvarchar(60) COLLATE CI_AS,
  cbatch nvarchar(60) COLLATE CI_AS
);
CREATE INDEX ix_mainbatch_rdid ON mainbatch (cvouchtype, rdid);
CREATE TABLE ST_PELockedDetail (
  autoid integer PRIMARY KEY,
  isotype int,
  isodid nvarchar(60) COLLATE CI_AS,
  istate tinyint,
  iQuantity decimal(38,6),
  iUnlockqty decimal(38,6),
  iNum decimal(38,6),
  iUnlocknum decimal(38,6)
);
CREATE TABLE ST_MonthAccount (
  iYear int,
  iMonth tinyint,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  cWhCode nvarchar(30) COLLATE CI_AS,
  cDepCode nvarchar(30) COLLATE CI_AS,
  cInvCode nvarchar(60) COLLATE CI_AS,
  cFree1 nvarchar(120) COLLATE CI_AS,
  cFree2 nvarchar(120) COLLATE CI_AS,
  cFree3 nvarchar(120) COLLATE CI_AS,
  cFree4 nvarchar(120) COLLATE CI_AS,
  cFree5 nvarchar(120) COLLATE CI_AS,
  cFree6 nvarchar(120) COLLATE CI_AS,
  cFree7 nvarchar(120) COLLATE CI_AS,
  cFree8 nvarchar(120) COLLATE CI_AS,
  cFree9 nvarchar(120) COLLATE CI_AS,
  cFree10 nvarchar(120) COLLATE CI_AS,
  cvmivencode nvarchar(20) COLLATE CI_AS,
  cBatch nvarchar(60) COLLATE CI_AS,
  dVDate datetime,
  dmdate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE CI_AS,
  dExpirationdate datetime
);
CREATE INDEX ix_ST_MonthAccount_ym ON ST_MonthAccount (iYear, iMonth);
CREATE TABLE ST_MonthAccounts (
  iYear int,
  iMonth tinyint,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  crdcode nvarchar(20) COLLATE CI_AS,
  cbustype nvarchar(50) COLLATE CI_AS,
  cWhCode nvarchar(30) COLLATE CI_AS,
  cDepCode nvarchar(30) COLLATE CI_AS,
  cInvCode nvarchar(60) COLLATE CI_AS,
  cFree1 nvarchar(120) COLLATE CI_AS,
  cFree2 nvarchar(120) COLLATE CI_AS,
  cFree3 nvarchar(120) COLLATE CI_AS,
  cFree4 nvarchar(120) COLLATE CI_AS,
  cFree5 nvarchar(120) COLLATE CI_AS,
  cFree6 nvarchar(120) COLLATE CI_AS,
  cFree7 nvarchar(120) COLLATE CI_AS,
  cFree8 nvarchar(120) COLLATE CI_AS,
  cFree9 nvarchar(120) COLLATE CI_AS,
  cFree10 nvarchar(120) COLLATE CI_AS,
  cvmivencode nvarchar(20) COLLATE CI_AS,
  cbvencode nvarchar(20) COLLATE CI_AS,
  cBatch nvarchar(60) COLLATE CI_AS,
  dVDate datetime,
  dmdate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE CI_AS,
  dExpirationdate datetime,
  cItem_class nvarchar(10) COLLATE CI_AS,
  cItemCode nvarchar(60) COLLATE CI_AS,
  cName nvarchar(255) COLLATE CI_AS,
  cItemCName nvarchar(20) COLLATE CI_AS,
  cDefine1 nvarchar(120) COLLATE CI_AS,
  cDefine2 nvarchar(120) COLLATE CI_AS,
  cDefine3 nvarchar(120) COLLATE CI_AS,
  cDefine4 nvarchar(120) COLLATE CI_AS,
  cDefine5 nvarchar(120) COLLATE CI_AS,
  cDefine6 nvarchar(120) COLLATE CI_AS,
  cDefine7 nvarchar(120) COLLATE CI_AS,
  cDefine8 nvarchar(120) COLLATE CI_AS,
  cDefine9 nvarchar(120) COLLATE CI_AS,
  cDefine10 nvarchar(120) COLLATE CI_AS,
  cDefine11 nvarchar(120) COLLATE CI_AS,
  cDefine12 nvarchar(120) COLLATE CI_AS,
  cDefine13 nvarchar(120) COLLATE CI_AS,
  cDefine14 nvarchar(120) COLLATE CI_AS,
  cDefine15 nvarchar(120) COLLATE CI_AS,
  cDefine16 nvarchar(120) COLLATE CI_AS,
  cDefine22 nvarchar(120) COLLATE CI_AS,
  cDefine23 nvarchar(120) COLLATE CI_AS,
  cDefine24 nvarchar(120) COLLATE CI_AS,
  cDefine25 nvarchar(120) COLLATE CI_AS,
  cDefine26 nvarchar(120) COLLATE CI_AS,
  cDefine27 nvarchar(120) COLLATE CI_AS,
  cDefine28 nvarchar(120) COLLATE CI_AS,
  cDefine29 nvarchar(120) COLLATE CI_AS,
  cDefine30 nvarchar(120) COLLATE CI_AS,
  cDefine31 nvarchar(120) COLLATE CI_AS,
  cDefine32 nvarchar(120) COLLATE CI_AS,
  cDefine33 nvarchar(120) COLLATE CI_AS,
  cDefine34 nvarchar(120) COLLATE CI_AS,
  cDefine35 nvarchar(120) COLLATE CI_AS,
  cDefine36 nvarchar(120) COLLATE CI_AS,
  cDefine37 nvarchar(120) COLLATE CI_AS
);
CREATE INDEX ix_ST_MonthAccounts_ym ON ST_MonthAccounts (iYear, iMonth);
CREATE TABLE ST_MonthAccountv (
  iYear int,
  iMonth tinyint,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  cWhCode nvarchar(30) COLLATE CI_AS,
  cDepCode nvarchar(30) COLLATE CI_AS,
  cInvCode nvarchar(60) COLLATE CI_AS,
  cFree1 nvarchar(120) COLLATE CI_AS,
  cFree2 nvarchar(120) COLLATE CI_AS,
  cFree3 nvarchar(120) COLLATE CI_AS,
  cFree4 nvarchar(120) COLLATE CI_AS,
  cFree5 nvarchar(120) COLLATE CI_AS,
  cFree6 nvarchar(120) COLLATE CI_AS,
  cFree7 nvarchar(120) COLLATE CI_AS,
  cFree8 nvarchar(120) COLLATE CI_AS,
  cFree9 nvarchar(120) COLLATE CI_AS,
  cFree10 nvarchar(120) COLLATE CI_AS,
  cvmivencode nvarchar(20) COLLATE CI_AS,
  cBatch nvarchar(60) COLLATE CI_AS,
  dVDate datetime,
  dmdate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE CI_AS,
  dExpirationdate datetime
);
CREATE INDEX ix_ST_MonthAccountv_ym ON ST_MonthAccountv (iYear, iMonth);
CREATE TABLE ST_MonthAccountVs (
  iYear int,
  iMonth tinyint,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  crdcode nvarchar(20) COLLATE CI_AS,
  cbustype nvarchar(50) COLLATE CI_AS,
  cWhCode nvarchar(30) COLLATE CI_AS,
  cDepCode nvarchar(30) COLLATE CI_AS,
  cInvCode nvarchar(60) COLLATE CI_AS,
  cFree1 nvarchar(120) COLLATE CI_AS,
  cFree2 nvarchar(120) COLLATE CI_AS,
  cFree3 nvarchar(120) COLLATE CI_AS,
  cFree4 nvarchar(120) COLLATE CI_AS,
  cFree5 nvarchar(120) COLLATE CI_AS,
  cFree6 nvarchar(120) COLLATE CI_AS,
  cFree7 nvarchar(120) COLLATE CI_AS,
  cFree8 nvarchar(120) COLLATE CI_AS,
  cFree9 nvarchar(120) COLLATE CI_AS,
  cFree10 nvarchar(120) COLLATE CI_AS,
  cvmivencode nvarchar(20) COLLATE CI_AS,
  cbvencode nvarchar(20) COLLATE CI_AS,
  cBatch nvarchar(60) COLLATE CI_AS,
  dVDate datetime,
  dmdate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE CI_AS,
  dExpirationdate datetime,
  cItem_class nvarchar(10) COLLATE CI_AS,
  cItemCode nvarchar(60) COLLATE CI_AS,
  cName nvarchar(255) COLLATE CI_AS,
  cItemCName nvarchar(20) COLLATE CI_AS,
  cDefine1 nvarchar(120) COLLATE CI_AS,
  cDefine2 nvarchar(120) COLLATE CI_AS,
  cDefine3 nvarchar(120) COLLATE CI_AS,
  cDefine4 nvarchar(120) COLLATE CI_AS,
  cDefine5 nvarchar(120) COLLATE CI_AS,
  cDefine6 nvarchar(120) COLLATE CI_AS,
  cDefine7 nvarchar(120) COLLATE CI_AS,
  cDefine8 nvarchar(120) COLLATE CI_AS,
  cDefine9 nvarchar(120) COLLATE CI_AS,
  cDefine10 nvarchar(120) COLLATE CI_AS,
  cDefine11 nvarchar(120) COLLATE CI_AS,
  cDefine12 nvarchar(120) COLLATE CI_AS,
  cDefine13 nvarchar(120) COLLATE CI_AS,
  cDefine14 nvarchar(120) COLLATE CI_AS,
  cDefine15 nvarchar(120) COLLATE CI_AS,
  cDefine16 nvarchar(120) COLLATE CI_AS,
  cDefine22 nvarchar(120) COLLATE CI_AS,
  cDefine23 nvarchar(120) COLLATE CI_AS,
  cDefine24 nvarchar(120) COLLATE CI_AS,
  cDefine25 nvarchar(120) COLLATE CI_AS,
  cDefine26 nvarchar(120) COLLATE CI_AS,
  cDefine27 nvarchar(120) COLLATE CI_AS,
  cDefine28 nvarchar(120) COLLATE CI_AS,
  cDefine29 nvarchar(120) COLLATE CI_AS,
  cDefine30 nvarchar(120) COLLATE CI_AS,
  cDefine31 nvarchar(120) COLLATE CI_AS,
  cDefine32 nvarchar(120) COLLATE CI_AS,
  cDefine33 nvarchar(120) COLLATE CI_AS,
  cDefine34 nvarchar(120) COLLATE CI_AS,
  cDefine35 nvarchar(120) COLLATE CI_AS,
  cDefine36 nvarchar(120) COLLATE CI_AS,
  cDefine37 nvarchar(120) COLLATE CI_AS
);
CREATE INDEX ix_ST_MonthAccountVs_ym ON ST_MonthAccountVs (iYear, iMonth);
CREATE TABLE ST_MonthAccountCheck (
  iYear int,
  iMonth tinyint,
  cVouchtype nvarchar(2) COLLATE CI_AS,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  iVNum decimal(38,6),
  iVQuantity decimal(38,6),
  cWhCode nvarchar(30) COLLATE CI_AS,
  cInvCode nvarchar(60) COLLATE CI_AS,
  cFree1 nvarchar(120) COLLATE CI_AS,
  cFree2 nvarchar(120) COLLATE CI_AS,
  cFree3 nvarchar(120) COLLATE CI_AS,
  cFree4 nvarchar(120) COLLATE CI_AS,
  cFree5 nvarchar(120) COLLATE CI_AS,
  cFree6 nvarchar(120) COLLATE CI_AS,
  cFree7 nvarchar(120) COLLATE CI_AS,
  cFree8 nvarchar(120) COLLATE CI_AS,
  cFree9 nvarchar(120) COLLATE CI_AS,
  cFree10 nvarchar(120) COLLATE CI_AS,
  cvmivencode nvarchar(20) COLLATE CI_AS,
  cBatch nvarchar(60) COLLATE CI_AS,
  isodid nvarchar(60) COLLATE CI_AS,
  isotype int,
  dVDate datetime,
  dmdate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE CI_AS,
  dExpirationdate datetime,
  cinvouchtype nvarchar(2) COLLATE CI_AS,
  iTrackid bigint
);
CREATE INDEX ix_ST_MonthAccountCheck_ym ON ST_MonthAccountCheck (iYear, iMonth);
CREATE TABLE ST_DefineSet (
  id integer PRIMARY KEY,
  citemname nvarchar(50) COLLATE CI_AS,
  bSel nvarchar(1) COLLATE CI_AS
);
-- Master data and configuration read by stock.
CREATE TABLE computationunit (
  ccomunitcode nvarchar(35) COLLATE CI_AS PRIMARY KEY NOT NULL,
  iChangRate decimal(38,6)
);
CREATE TABLE AA_BatchProperty (
  autoid integer PRIMARY KEY,
  cinvcode nvarchar(60) COLLATE CI_AS,
  cbatch nvarchar(60) COLLATE CI_AS,
  cfree1 nvarchar(120) COLLATE CI_AS,
  cfree2 nvarchar(120) COLLATE CI_AS,
  cfree3 nvarchar(120) COLLATE CI_AS,
  cfree4 nvarchar(120) COLLATE CI_AS,
  cfree5 nvarchar(120) COLLATE CI_AS,
  cfree6 nvarchar(120) COLLATE CI_AS,
  cfree7 nvarchar(120) COLLATE CI_AS,
  cfree8 nvarchar(120) COLLATE CI_AS,
  cfree9 nvarchar(120) COLLATE CI_AS,
  cfree10 nvarchar(120) COLLATE CI_AS,
  cBatchProperty1 nvarchar(120) COLLATE CI_AS,
  cBatchProperty2 nvarchar(120) COLLATE CI_AS,
  cBatchProperty3 nvarchar(120) COLLATE CI_AS,
  cBatchProperty4 nvarchar(120) COLLATE CI_AS,
  cBatchProperty5 nvarchar(120) COLLATE CI_AS,
  cBatchProperty6 nvarchar(120) COLLATE CI_AS,
  cBatchProperty7 nvarchar(120) COLLATE CI_AS,
  cBatchProperty8 nvarchar(120) COLLATE CI_AS,
  cBatchProperty9 nvarchar(120) COLLATE CI_AS,
  cBatchProperty10 nvarchar(120) COLLATE CI_AS
);
CREATE INDEX ix_AA_BatchProperty_key ON AA_BatchProperty (cinvcode, cbatch);
CREATE TABLE AA_RequirementClass (
  crclasscode nvarchar(50) COLLATE CI_AS PRIMARY KEY NOT NULL,
  dstopdate datetime
);
CREATE TABLE v_aa_enum (
  enumtype nvarchar(50) COLLATE CI_AS NOT NULL,
  enumcode nvarchar(20) COLLATE CI_AS NOT NULL,
  enumname nvarchar(100) COLLATE CI_AS,
  PRIMARY KEY (enumtype, enumcode)
);
CREATE TABLE VoucherTemplates (
  VT_ID integer PRIMARY KEY,
  VT_CardNumber nvarchar(30) COLLATE CI_AS,
  VT_TemplateMode int
);
-- Other modules' documents read by stock (added here until their owners add them).

-- Columns that stock reads or writes in tables other modules define.
ALTER TABLE rdrecord01 ADD COLUMN cverifier nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord01 ADD COLUMN bomfirst bit;
ALTER TABLE rdrecord01 ADD COLUMN brdflag tinyint;
ALTER TABLE rdrecord01 ADD COLUMN crdcode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecord01 ADD COLUMN cDepCode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord01 ADD COLUMN cpersoncode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cfree1 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cfree2 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cfree3 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cfree4 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cfree5 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cfree6 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cfree7 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cfree8 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cfree9 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cfree10 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cvmivencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN cbvencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN isotype int;
ALTER TABLE rdrecords01 ADD COLUMN isodid nvarchar(60) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN dvdate datetime;
ALTER TABLE rdrecords01 ADD COLUMN dmadedate datetime;
ALTER TABLE rdrecords01 ADD COLUMN imassdate int;
ALTER TABLE rdrecords01 ADD COLUMN cmassunit smallint;
ALTER TABLE rdrecords01 ADD COLUMN iExpiratDateCalcu smallint;
ALTER TABLE rdrecords01 ADD COLUMN cExpirationdate nvarchar(10) COLLATE CI_AS;
ALTER TABLE rdrecords01 ADD COLUMN dExpirationdate datetime;
ALTER TABLE rdrecords01 ADD COLUMN ipreuseqty decimal(38,6);
ALTER TABLE rdrecords01 ADD COLUMN ipreuseinum decimal(38,6);
ALTER TABLE rdrecord08 ADD COLUMN cverifier nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord08 ADD COLUMN bomfirst bit;
ALTER TABLE rdrecord08 ADD COLUMN brdflag tinyint;
ALTER TABLE rdrecord08 ADD COLUMN crdcode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecord08 ADD COLUMN cDepCode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord08 ADD COLUMN cpersoncode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cfree1 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cfree2 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cfree3 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cfree4 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cfree5 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cfree6 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cfree7 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cfree8 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cfree9 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cfree10 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cvmivencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN cbvencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN isotype int;
ALTER TABLE rdrecords08 ADD COLUMN isodid nvarchar(60) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN dvdate datetime;
ALTER TABLE rdrecords08 ADD COLUMN dmadedate datetime;
ALTER TABLE rdrecords08 ADD COLUMN imassdate int;
ALTER TABLE rdrecords08 ADD COLUMN cmassunit smallint;
ALTER TABLE rdrecords08 ADD COLUMN iExpiratDateCalcu smallint;
ALTER TABLE rdrecords08 ADD COLUMN cExpirationdate nvarchar(10) COLLATE CI_AS;
ALTER TABLE rdrecords08 ADD COLUMN dExpirationdate datetime;
ALTER TABLE rdrecords08 ADD COLUMN ipreuseqty decimal(38,6);
ALTER TABLE rdrecords08 ADD COLUMN ipreuseinum decimal(38,6);
ALTER TABLE rdrecord09 ADD COLUMN cverifier nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord09 ADD COLUMN bomfirst bit;
ALTER TABLE rdrecord09 ADD COLUMN brdflag tinyint;
ALTER TABLE rdrecord09 ADD COLUMN crdcode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecord09 ADD COLUMN cDepCode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord09 ADD COLUMN cpersoncode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cfree1 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cfree2 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cfree3 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cfree4 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cfree5 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cfree6 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cfree7 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cfree8 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cfree9 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cfree10 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cvmivencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN cbvencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN isotype int;
ALTER TABLE rdrecords09 ADD COLUMN isodid nvarchar(60) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN dvdate datetime;
ALTER TABLE rdrecords09 ADD COLUMN dmadedate datetime;
ALTER TABLE rdrecords09 ADD COLUMN imassdate int;
ALTER TABLE rdrecords09 ADD COLUMN cmassunit smallint;
ALTER TABLE rdrecords09 ADD COLUMN iExpiratDateCalcu smallint;
ALTER TABLE rdrecords09 ADD COLUMN cExpirationdate nvarchar(10) COLLATE CI_AS;
ALTER TABLE rdrecords09 ADD COLUMN dExpirationdate datetime;
ALTER TABLE rdrecords09 ADD COLUMN ipreuseqty decimal(38,6);
ALTER TABLE rdrecords09 ADD COLUMN ipreuseinum decimal(38,6);
ALTER TABLE rdrecord10 ADD COLUMN cverifier nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord10 ADD COLUMN bomfirst bit;
ALTER TABLE rdrecord10 ADD COLUMN brdflag tinyint;
ALTER TABLE rdrecord10 ADD COLUMN crdcode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecord10 ADD COLUMN cDepCode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord10 ADD COLUMN cpersoncode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cfree1 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cfree2 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cfree3 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cfree4 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cfree5 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cfree6 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cfree7 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cfree8 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cfree9 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cfree10 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cvmivencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN cbvencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN isotype int;
ALTER TABLE rdrecords10 ADD COLUMN isodid nvarchar(60) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN dvdate datetime;
ALTER TABLE rdrecords10 ADD COLUMN dmadedate datetime;
ALTER TABLE rdrecords10 ADD COLUMN imassdate int;
ALTER TABLE rdrecords10 ADD COLUMN cmassunit smallint;
ALTER TABLE rdrecords10 ADD COLUMN iExpiratDateCalcu smallint;
ALTER TABLE rdrecords10 ADD COLUMN cExpirationdate nvarchar(10) COLLATE CI_AS;
ALTER TABLE rdrecords10 ADD COLUMN dExpirationdate datetime;
ALTER TABLE rdrecords10 ADD COLUMN ipreuseqty decimal(38,6);
ALTER TABLE rdrecords10 ADD COLUMN ipreuseinum decimal(38,6);
ALTER TABLE rdrecord11 ADD COLUMN cverifier nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord11 ADD COLUMN bomfirst bit;
ALTER TABLE rdrecord11 ADD COLUMN brdflag tinyint;
ALTER TABLE rdrecord11 ADD COLUMN crdcode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecord11 ADD COLUMN cDepCode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord11 ADD COLUMN cpersoncode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecords11 ADD COLUMN cvmivencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords11 ADD COLUMN cbvencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords11 ADD COLUMN isotype int;
ALTER TABLE rdrecords11 ADD COLUMN isodid nvarchar(60) COLLATE CI_AS;
ALTER TABLE rdrecords11 ADD COLUMN dvdate datetime;
ALTER TABLE rdrecords11 ADD COLUMN dmadedate datetime;
ALTER TABLE rdrecords11 ADD COLUMN imassdate int;
ALTER TABLE rdrecords11 ADD COLUMN cmassunit smallint;
ALTER TABLE rdrecords11 ADD COLUMN iExpiratDateCalcu smallint;
ALTER TABLE rdrecords11 ADD COLUMN cExpirationdate nvarchar(10) COLLATE CI_AS;
ALTER TABLE rdrecords11 ADD COLUMN dExpirationdate datetime;
ALTER TABLE rdrecords11 ADD COLUMN ipreuseqty decimal(38,6);
ALTER TABLE rdrecords11 ADD COLUMN ipreuseinum decimal(38,6);
ALTER TABLE rdrecords11 ADD COLUMN iMaIDs bigint;
ALTER TABLE rdrecords11 ADD COLUMN iTrIDs bigint;
ALTER TABLE rdrecord32 ADD COLUMN cverifier nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord32 ADD COLUMN bomfirst bit;
ALTER TABLE rdrecord32 ADD COLUMN brdflag tinyint;
ALTER TABLE rdrecord32 ADD COLUMN crdcode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecord32 ADD COLUMN cDepCode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecord32 ADD COLUMN cpersoncode nvarchar(30) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cfree1 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cfree2 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cfree3 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cfree4 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cfree5 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cfree6 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cfree7 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cfree8 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cfree9 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cfree10 nvarchar(120) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cvmivencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN cbvencode nvarchar(20) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN isotype int;
ALTER TABLE rdrecords32 ADD COLUMN isodid nvarchar(60) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN dvdate datetime;
ALTER TABLE rdrecords32 ADD COLUMN dmadedate datetime;
ALTER TABLE rdrecords32 ADD COLUMN imassdate int;
ALTER TABLE rdrecords32 ADD COLUMN cmassunit smallint;
ALTER TABLE rdrecords32 ADD COLUMN iExpiratDateCalcu smallint;
ALTER TABLE rdrecords32 ADD COLUMN cExpirationdate nvarchar(10) COLLATE CI_AS;
ALTER TABLE rdrecords32 ADD COLUMN dExpirationdate datetime;
ALTER TABLE rdrecords32 ADD COLUMN ipreuseqty decimal(38,6);
ALTER TABLE rdrecords32 ADD COLUMN ipreuseinum decimal(38,6);
ALTER TABLE rdrecords32 ADD COLUMN bGsp bit;
ALTER TABLE rdrecords32 ADD COLUMN iRefundInspectFlag bit;
ALTER TABLE materialappvouch ADD COLUMN ccloser nvarchar(30) COLLATE CI_AS;
ALTER TABLE transvouch ADD COLUMN dVerifyDate datetime;
ALTER TABLE transvouch ADD COLUMN csource nvarchar(50) COLLATE CI_AS;
ALTER TABLE transvouch ADD COLUMN cowhcode nvarchar(30) COLLATE CI_AS;
ALTER TABLE transvouch ADD COLUMN ciwhcode nvarchar(30) COLLATE CI_AS;
ALTER TABLE transvouchs ADD COLUMN apptransids bigint;
ALTER TABLE scrapvouch ADD COLUMN VT_ID int;
ALTER TABLE scrapvouch ADD COLUMN cSpCode nvarchar(30) COLLATE CI_AS;
ALTER TABLE scrapvouch ADD COLUMN cVouchType nvarchar(2) COLLATE CI_AS;
ALTER TABLE scrapvouch ADD COLUMN dVerifyDate datetime;
ALTER TABLE scrapvouch ADD COLUMN cVerifyPerson nvarchar(30) COLLATE CI_AS;
ALTER TABLE scrapvouch ADD COLUMN cMaker nvarchar(30) COLLATE CI_AS;
ALTER TABLE scrapvouch ADD COLUMN cInWhcode nvarchar(30) COLLATE CI_AS;
ALTER TABLE scrapvouch ADD COLUMN coutwhcode nvarchar(30) COLLATE CI_AS;
ALTER TABLE scrapvouch ADD COLUMN cSource nvarchar(50) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cInvCode nvarchar(60) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN iNum decimal(38,6);
ALTER TABLE scrapvouchs ADD COLUMN iQuantity decimal(38,6);
ALTER TABLE scrapvouchs ADD COLUMN cFree1 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cFree2 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cFree3 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cFree4 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cFree5 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cFree6 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cFree7 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cFree8 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cFree9 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cFree10 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN iSoType int;
ALTER TABLE scrapvouchs ADD COLUMN iSoDid nvarchar(60) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cBatch nvarchar(60) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cVMIVenCode nvarchar(20) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN dmadedate datetime;
ALTER TABLE scrapvouchs ADD COLUMN dVDate datetime;
ALTER TABLE scrapvouchs ADD COLUMN cMassUnit smallint;
ALTER TABLE scrapvouchs ADD COLUMN iMassDate int;
ALTER TABLE scrapvouchs ADD COLUMN cAssUnit nvarchar(35) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN iExpiratDateCalcu smallint;
ALTER TABLE scrapvouchs ADD COLUMN cExpirationdate nvarchar(10) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN dExpirationdate datetime;
ALTER TABLE scrapvouchs ADD COLUMN cBatchProperty1 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cBatchProperty2 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cBatchProperty3 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cBatchProperty4 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cBatchProperty5 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cBatchProperty6 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cBatchProperty7 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cBatchProperty8 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cBatchProperty9 nvarchar(120) COLLATE CI_AS;
ALTER TABLE scrapvouchs ADD COLUMN cBatchProperty10 nvarchar(120) COLLATE CI_AS;
CREATE INDEX ix_rdrecord01_ddate ON rdrecord01 (ddate);
CREATE INDEX ix_rdrecord01_source ON rdrecord01 (csource, cbuscode);
CREATE INDEX ix_rdrecord08_ddate ON rdrecord08 (ddate);
CREATE INDEX ix_rdrecord08_source ON rdrecord08 (csource, cbuscode);
CREATE INDEX ix_rdrecord09_ddate ON rdrecord09 (ddate);
CREATE INDEX ix_rdrecord09_source ON rdrecord09 (csource, cbuscode);
CREATE INDEX ix_rdrecord10_ddate ON rdrecord10 (ddate);
CREATE INDEX ix_rdrecord10_source ON rdrecord10 (csource, cbuscode);
CREATE INDEX ix_rdrecord11_ddate ON rdrecord11 (ddate);
CREATE INDEX ix_rdrecord11_source ON rdrecord11 (csource, cbuscode);
CREATE INDEX ix_rdrecord32_ddate ON rdrecord32 (ddate);
CREATE INDEX ix_rdrecord32_source ON rdrecord32 (csource, cbuscode);

-- ============================================================
-- Inventory accounting (IA)
-- ============================================================

-- Detail ledger: one row per booked document line and period.
CREATE TABLE IA_Subsidiary (
  AutoID integer PRIMARY KEY AUTOINCREMENT,
  ID bigint,
  iPzid bigint,
  cPZID nvarchar(30) COLLATE CI_AS,
  cVouType nvarchar(2) COLLATE CI_AS,
  cSrcVouType nvarchar(2) COLLATE CI_AS,
  cVouCode nvarchar(30) COLLATE CI_AS,
  iYear int,
  iMonth tinyint,
  cBusType nvarchar(20) COLLATE CI_AS,
  cInvCode nvarchar(60) COLLATE CI_AS,
  cWhCode nvarchar(10) COLLATE CI_AS,
  cBatchCode nvarchar(60) COLLATE CI_AS,
  valueid bigint,
  iAInQuantity decimal(28,6),
  iAOutQuantity decimal(28,6),
  iAInPrice decimal(28,6),
  iAOutPrice decimal(28,6)
);
CREATE INDEX ix_IA_Subsidiary_id ON IA_Subsidiary (ID, cVouType);
CREATE INDEX ix_IA_Subsidiary_year ON IA_Subsidiary (iYear, cVouType);

-- Goods-dispatched ledger.
CREATE TABLE IA_EnSubsidiary (
  AutoID integer PRIMARY KEY AUTOINCREMENT,
  idlsid bigint,
  iYear int,
  iMonth tinyint,
  cPZID nvarchar(30) COLLATE CI_AS
);
CREATE INDEX ix_IA_EnSubsidiary_idlsid ON IA_EnSubsidiary (idlsid);

-- Valuation links between the receipt and the issue side.
CREATE TABLE IA_Valuationass (
  Autoid integer PRIMARY KEY AUTOINCREMENT,
  InID bigint,
  cInVouType nvarchar(2) COLLATE CI_AS,
  dIKeepDate datetime,
  OutID bigint,
  cOutVouType nvarchar(2) COLLATE CI_AS,
  dOKeepDate datetime
);

-- Individual-valuation links.
CREATE TABLE IA_Individual (
  Autoid integer PRIMARY KEY AUTOINCREMENT,
  cInID nvarchar(60) COLLATE CI_AS,
  cOutID bigint,
  cOutVouType nvarchar(2) COLLATE CI_AS,
  cVouType nvarchar(2) COLLATE CI_AS,
  cvouchcode nvarchar(60) COLLATE CI_AS
);

-- Options and id watermarks of earlier unloads.
CREATE TABLE IA_HisOption (
  cname nvarchar(50) COLLATE CI_AS NOT NULL,
  iYear int NOT NULL,
  cvalue nvarchar(100) COLLATE CI_AS,
  iSubAutoid bigint,
  iEnSubAutoid bigint,
  iIndiAutoid bigint,
  iValuAutoid bigint
);

-- Account parameters per year.
CREATE TABLE AccInformation_Year (
  cSysID nvarchar(2) COLLATE CI_AS NOT NULL,
  cName nvarchar(50) COLLATE CI_AS NOT NULL,
  cValue nvarchar(255) COLLATE CI_AS,
  iYear int NOT NULL,
  PRIMARY KEY (cSysID, cName, iYear)
);

CREATE TABLE IA_HisWarehouse (
  iYear int NOT NULL,
  cWhCode nvarchar(10) COLLATE CI_AS NOT NULL,
  cWhValueStyle nvarchar(50) COLLATE CI_AS,
  PRIMARY KEY (iYear, cWhCode)
);

-- Adjustment vouchers.
CREATE TABLE JustInVouch (
  cJvCode nvarchar(30) COLLATE CI_AS NOT NULL PRIMARY KEY,
  dJvDate datetime
);
CREATE TABLE JustInVouchs (
  AutoID integer PRIMARY KEY AUTOINCREMENT,
  cJvCode nvarchar(30) COLLATE CI_AS NOT NULL,
  cBAccounter nvarchar(20) COLLATE CI_AS,
  dkeepdate datetime
);
CREATE INDEX ix_JustInVouchs_code ON JustInVouchs (cJvCode);

-- Purchase settlements.
CREATE TABLE PurSettleVouch (
  PSVID integer PRIMARY KEY,
  cSVCode nvarchar(30) COLLATE CI_AS,
  dSVDate datetime
);
CREATE TABLE PurSettleVouchs (
  ID integer PRIMARY KEY,
  PSVID bigint NOT NULL,
  iRdsID bigint,
  cUpSoType nvarchar(10) COLLATE CI_AS,
  iSVQuantity decimal(28,6),
  iSVPrice decimal(28,6)
);
CREATE INDEX ix_PurSettleVouchs_psvid ON PurSettleVouchs (PSVID);

CREATE TABLE IA_HisInventory (
  iYear int NOT NULL,
  cInvCode nvarchar(60) COLLATE CI_AS NOT NULL,
  cValueType nvarchar(50) COLLATE CI_AS,
  bFree1 bit,
  bFree2 bit,
  bFree3 bit,
  bFree4 bit,
  bFree5 bit,
  bFree6 bit,
  bFree7 bit,
  bFree8 bit,
  bFree9 bit,
  bFree10 bit,
  bCheckFree1 bit,
  bCheckFree2 bit,
  bCheckFree3 bit,
  bCheckFree4 bit,
  bCheckFree5 bit,
  bCheckFree6 bit,
  bCheckFree7 bit,
  bCheckFree8 bit,
  bCheckFree9 bit,
  bCheckFree10 bit,
  PRIMARY KEY (iYear, cInvCode)
);
CREATE INDEX ix_rdrecords01_idlsid ON rdrecords01 (iDLsID);
CREATE INDEX ix_rdrecords08_idlsid ON rdrecords08 (iDLsID);
CREATE INDEX ix_rdrecords10_idlsid ON rdrecords10 (iDLsID);
CREATE INDEX ix_rdrecords11_idlsid ON rdrecords11 (iDLsID);

CREATE TABLE AssemVouch (
  ID integer PRIMARY KEY,
  cAVCode nvarchar(30) COLLATE CI_AS,
  cVouchType nvarchar(2) COLLATE CI_AS,
  dAVDate datetime,
  -- Read by stock: an assembly voucher verified after the cut-off stays.
  dVerifyDate datetime
);



-- ============================================================
-- Manufacturing and payables (read by the modules)
-- ============================================================

-- ============================================================
-- Indexes for the unload at scale
-- ============================================================
-- Each supports a marking statement that would otherwise scan a line table
-- once per row of the other side (quadratic in the documents); found with
-- the engine's profile of a whole run (bench/unload_bench --top N).

-- Export and import order lines that come from a kept contract, joined on the
-- contract code.
CREATE INDEX ix_ex_orderdetail_ccontractid ON ex_orderdetail (ccontractid);
CREATE INDEX ix_im_orderdetail_ccontractid ON im_orderdetail (ccontractid);

-- Sales and purchase order lines that come from a kept contract row, joined
-- on the row's guid, and the execution bill lines of a contract row.
CREATE INDEX ix_SO_SODetails_ccontractrowguid ON SO_SODetails (ccontractrowguid);
CREATE INDEX ix_po_podetails_contractrowguid ON po_podetails (contractrowguid);
CREATE INDEX ix_CM_ExecuteBills_crowid ON CM_ExecuteBills (cRowID);

-- Sales invoice lines by their contract and by the purchase invoice line of
-- a direct sale, purchase invoice lines by the sales invoice line they come
-- from, transfers by their code, and the costing ledgers by the receipt an
-- issue was valued against.
CREATE INDEX ix_SaleBillVouchs_ccontractid ON SaleBillVouchs (cContractID);
CREATE INDEX ix_SaleBillVouchs_ipbvsid ON SaleBillVouchs (iPBVsID);
CREATE INDEX ix_PurBillVouchs_isbsid ON PurBillVouchs (iSBsID);
CREATE INDEX ix_TransVouch_ctvcode ON TransVouch (cTVCode);
CREATE INDEX ix_IA_Individual_cinid ON IA_Individual (cInID);
CREATE INDEX ix_IA_Valuationass_outid ON IA_Valuationass (OutID);

-- ============================================================
-- Unload state
-- ============================================================

-- The steps of the unloads run on this database: one row per step that
-- committed, written in that step's own transaction, so that an unload
-- stopped anywhere goes on at its first step that did not commit and never
-- applies one twice. iRun numbers the unloads (the highest is the current
-- one); iStep orders the steps of one. The step "begun" carries the
-- unload's parameters; then "BeforeExport" (the preparation),
-- "BeforeDelete XX" per module hook, "BeforeDelete", "delete" (the host's
-- delete), "AfterDelete XX" per module hook and "AfterDelete" (finished).
CREATE TABLE ScmUnloadState (
  iRun int NOT NULL,
  iStep int NOT NULL,
  cStep nvarchar(50) COLLATE CI_AS NOT NULL,
  dCutoff datetime,
  cYear nvarchar(10) COLLATE CI_AS,
  cSourceDb nvarchar(128) COLLATE CI_AS,
  cTargetDb nvarchar(128) COLLATE CI_AS,
  dDone datetime NOT NULL,
  PRIMARY KEY (iRun, iStep)
);
