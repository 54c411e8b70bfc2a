-- Company database (the live database of one account year), SQLite form.
-- Storage rules: see schema/README.md. Every text column compares without
-- regard to case, as the suite's databases do.

-- The carry-forward work table: one or more rows per document that stays.
CREATE TABLE tempjz (
  cmainname varchar(50) COLLATE NOCASE NOT NULL,
  cid bigint,
  cguid text COLLATE NOCASE,
  ccode nvarchar(100) COLLATE NOCASE,
  csub_id nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_tempjz_cid ON tempjz (cmainname, cid);
CREATE INDEX ix_tempjz_cguid ON tempjz (cmainname, cguid);
CREATE INDEX ix_tempjz_ccode ON tempjz (cmainname, ccode);

-- Account parameters: one row per module (cSysID) and parameter (cName).
CREATE TABLE AccInformation (
  cSysID nvarchar(2) COLLATE NOCASE NOT NULL,
  cID nvarchar(50) COLLATE NOCASE,
  cName nvarchar(50) COLLATE NOCASE NOT NULL,
  cCaption nvarchar(100) COLLATE NOCASE,
  cType nvarchar(20) COLLATE NOCASE,
  cValue nvarchar(255) COLLATE NOCASE,
  cDefault nvarchar(255) COLLATE NOCASE,
  bVisible bit,
  bEnable bit,
  PRIMARY KEY (cSysID, cName)
);

-- Month-end state per period: a flag per module, 1 when the month is closed.
CREATE TABLE GL_mend (
  iYear int NOT NULL,
  iPeriod tinyint NOT NULL,
  -- The year followed by the unpadded period ("20203", "202012"), as text.
  iYPeriod nvarchar(6) COLLATE NOCASE,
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
  cmainname nvarchar(50) COLLATE NOCASE NOT NULL,
  cidname nvarchar(50) COLLATE NOCASE NOT NULL,
  cjzkeyname nvarchar(50) COLLATE NOCASE NOT NULL,
  cjzmodule nvarchar(20) COLLATE NOCASE NOT NULL
);
CREATE INDEX ix_VornCleanConfig_module ON VornCleanConfig (cjzmodule);

-- Trace of which statement kept which document (recreated when tracing).
CREATE TABLE TempJzDebug (
  iDen integer PRIMARY KEY AUTOINCREMENT NOT NULL,
  cMainName varchar(50) COLLATE NOCASE NOT NULL,
  cId bigint,
  cGuid text COLLATE NOCASE,
  cCode nvarchar(100) COLLATE NOCASE,
  cMemo nvarchar(100) COLLATE NOCASE,
  cSql varchar(7000) COLLATE NOCASE,
  cSub_id nvarchar(100) COLLATE NOCASE
);


-- ============================================================
-- Contracts (CM)
-- ============================================================



-- ============================================================
-- E-commerce (EB)
-- ============================================================



-- ============================================================
-- Sales (SA)
-- ============================================================



-- ============================================================
-- Service (SR)
-- ============================================================



-- ============================================================
-- Export (EX)
-- ============================================================



-- ============================================================
-- Purchasing (PU)
-- ============================================================



-- ============================================================
-- Import (IM)
-- ============================================================



-- ============================================================
-- Outsourcing (OM)
-- ============================================================

-- Outsourcing orders: header, product lines, material lines and line history.
CREATE TABLE om_momain (
  moid integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE NOCASE,
  cVenCode nvarchar(20) COLLATE NOCASE,
  ddate datetime,
  cCloser nvarchar(20) COLLATE NOCASE,
  dclosedate datetime
);
CREATE TABLE om_modetails (
  MODetailsID integer PRIMARY KEY,
  moid int NOT NULL,
  cInvCode nvarchar(60) COLLATE NOCASE,
  csource nvarchar(10) COLLATE NOCASE,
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
  cInvCode nvarchar(60) COLLATE NOCASE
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
  cCode nvarchar(30) COLLATE NOCASE,
  cVenCode nvarchar(20) COLLATE NOCASE,
  dDate datetime
);
CREATE TABLE OM_MatSettleVouchs (
  autoid integer PRIMARY KEY,
  MSID int NOT NULL,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  irdsid int,
  cInvCode nvarchar(60) COLLATE NOCASE,
  iQuantity decimal(26,6),
  iMoney decimal(26,6),
  cFree1 nvarchar(120) COLLATE NOCASE, cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE, cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE, cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE, cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE, cFree10 nvarchar(120) COLLATE NOCASE
);
CREATE INDEX ix_OM_MatSettleVouchs_msid ON OM_MatSettleVouchs (MSID);
CREATE INDEX ix_OM_MatSettleVouchs_irdsid ON OM_MatSettleVouchs (cvouchtype, irdsid);

-- Opening balances of material held by outsourcing vendors, per year.
CREATE TABLE OM_QCMaterials (
  autoid integer PRIMARY KEY,
  iYear int NOT NULL,
  cVenCode nvarchar(20) COLLATE NOCASE,
  cInvCode nvarchar(60) COLLATE NOCASE,
  iQuantity decimal(26,6),
  iMoney decimal(26,6),
  cFree1 nvarchar(120) COLLATE NOCASE, cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE, cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE, cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE, cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE, cFree10 nvarchar(120) COLLATE NOCASE
);
CREATE INDEX ix_OM_QCMaterials_year ON OM_QCMaterials (iYear, cVenCode, cInvCode);

-- The following tables belong to other modules' documents; they are read by
-- outsourcing, HY processing and quality inspection and are added here only
-- where main does not have them yet.

-- Requisitions, arrival notes, receipts and invoices (purchasing's documents,
-- outsourcing ones told apart by business type or source).
CREATE TABLE pu_appvouch (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE NOCASE,
  cBusType nvarchar(8) COLLATE NOCASE,
  ddate datetime,
  cCloser nvarchar(20) COLLATE NOCASE
);
CREATE TABLE pu_appvouchs (
  autoid integer PRIMARY KEY,
  id int NOT NULL
);
CREATE INDEX ix_pu_appvouchs_id ON pu_appvouchs (id);
CREATE TABLE PU_ArrivalVouch (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE NOCASE,
  cBusType nvarchar(8) COLLATE NOCASE,
  cvouchtype nvarchar(10) COLLATE NOCASE,
  ibilltype int,
  ddate datetime,
  ccloser nvarchar(20) COLLATE NOCASE,
  cverifier nvarchar(20) COLLATE NOCASE
);
CREATE TABLE PU_ArrivalVouchs (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  iposid int,
  icorid int,
  irejectautoid int,
  cbcloser nvarchar(20) COLLATE NOCASE,
  iQuantity decimal(26,6),
  fRefuseQuantity decimal(26,6),
  fsumrefusequantity decimal(26,6),
  finValidInQuan decimal(26,6),
  fValidInQuan decimal(26,6)
);
CREATE INDEX ix_PU_ArrivalVouchs_id ON PU_ArrivalVouchs (id);
CREATE INDEX ix_PU_ArrivalVouchs_iposid ON PU_ArrivalVouchs (iposid);
CREATE TABLE purbillvouch (
  PBVID integer PRIMARY KEY,
  cPBVCode nvarchar(30) COLLATE NOCASE,
  cSource nvarchar(10) COLLATE NOCASE,
  CPBVBillType nvarchar(2) COLLATE NOCASE,
  dPBVDate datetime,
  cPBVVerifier nvarchar(20) COLLATE NOCASE
);
CREATE TABLE purbillvouchs (
  ID integer PRIMARY KEY,
  PBVID int NOT NULL,
  iPOsID int,
  RdsId int,
  dSDate datetime
);
CREATE INDEX ix_purbillvouchs_pbvid ON purbillvouchs (PBVID);

-- Stock records: purchase (01), other in (08), other out (09), product (10),
-- material issue (11) and sales out (32), with their lines.
CREATE TABLE rdrecord01 (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE NOCASE,
  cVouchType nvarchar(2) COLLATE NOCASE,
  cBusType nvarchar(12) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE rdrecords01 (
  AutoID integer PRIMARY KEY,
  id int NOT NULL,
  iomodid int,
  iArrsId int,
  iQuantity decimal(26,6),
  iSQuantity decimal(26,6),
  iPrice decimal(26,6),
  iProductType int,
  dmsdate datetime,
  icheckidbaks int,
  irejectids int
);
CREATE INDEX ix_rdrecords01_id ON rdrecords01 (id);
CREATE TABLE rdrecord08 (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE NOCASE,
  cBusType nvarchar(12) COLLATE NOCASE,
  cBusCode nvarchar(30) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE rdrecords08 (
  AutoID integer PRIMARY KEY,
  id int NOT NULL,
  irejectids int
);
CREATE INDEX ix_rdrecords08_id ON rdrecords08 (id);
CREATE TABLE rdrecord09 (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE NOCASE,
  cBusType nvarchar(12) COLLATE NOCASE,
  cBusCode nvarchar(30) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE rdrecords09 (
  AutoID integer PRIMARY KEY,
  id int NOT NULL,
  irejectids int
);
CREATE INDEX ix_rdrecords09_id ON rdrecords09 (id);
CREATE TABLE rdrecord10 (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE rdrecords10 (
  AutoID integer PRIMARY KEY,
  id int NOT NULL,
  icheckidbaks int,
  irejectids int
);
CREATE INDEX ix_rdrecords10_id ON rdrecords10 (id);
CREATE TABLE rdrecord11 (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE NOCASE,
  cVouchType nvarchar(2) COLLATE NOCASE,
  cBusType nvarchar(12) COLLATE NOCASE,
  cBusCode nvarchar(30) COLLATE NOCASE,
  cVenCode nvarchar(20) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE rdrecords11 (
  AutoID integer PRIMARY KEY,
  id int NOT NULL,
  cInvCode nvarchar(60) COLLATE NOCASE,
  iomomid int,
  iQuantity decimal(26,6),
  iSQuantity decimal(26,6),
  iPrice decimal(26,6),
  cFree1 nvarchar(120) COLLATE NOCASE, cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE, cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE, cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE, cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE, cFree10 nvarchar(120) COLLATE NOCASE
);
CREATE INDEX ix_rdrecords11_id ON rdrecords11 (id);
CREATE INDEX ix_rdrecords11_iomomid ON rdrecords11 (iomomid);
CREATE TABLE rdrecord32 (
  id integer PRIMARY KEY,
  cCode nvarchar(30) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE rdrecords32 (
  AutoID integer PRIMARY KEY,
  id int NOT NULL
);
CREATE INDEX ix_rdrecords32_id ON rdrecords32 (id);

-- Transfer vouchers and material requisitions (stock's documents).
CREATE TABLE TransVouch (
  id integer PRIMARY KEY,
  cTVCode nvarchar(30) COLLATE NOCASE,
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
  cCode nvarchar(30) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE materialappvouchs (
  AutoID integer PRIMARY KEY,
  id int NOT NULL,
  iomomid int
);
CREATE INDEX ix_materialappvouchs_id ON materialappvouchs (id);

-- Sales order and export order lines (linked by outsourcing order lines).
CREATE TABLE so_sodetails (
  iSOsID integer PRIMARY KEY,
  id int NOT NULL
);
CREATE INDEX ix_so_sodetails_id ON so_sodetails (id);
CREATE TABLE ex_orderdetail (
  autoid integer PRIMARY KEY,
  id int NOT NULL
);
CREATE INDEX ix_ex_orderdetail_id ON ex_orderdetail (id);



-- ============================================================
-- HY processing (HY)
-- ============================================================

-- Processing orders: type 0 and 2 serve manufacturing orders, type 1 with or
-- without a source line.
CREATE TABLE hy_momain (
  id integer PRIMARY KEY,
  ccode nvarchar(30) COLLATE NOCASE,
  vouchertype int,
  ddate datetime
);
CREATE TABLE hy_modetails (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  iproorderid int,
  isourceautoid int,
  cbcloser nvarchar(20) COLLATE NOCASE
);
CREATE INDEX ix_hy_modetails_id ON hy_modetails (id);
CREATE TABLE HY_Issue (
  issueid integer PRIMARY KEY,
  ccode nvarchar(30) COLLATE NOCASE,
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
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  bhyvouch bit
);
CREATE TABLE HY_Receivedetail (
  receivedid integer PRIMARY KEY,
  receiveid int NOT NULL,
  iorderid int,
  iorderdid int,
  iusedvouchautoid int,
  cusedvouchcode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_HY_Receivedetail_receiveid ON HY_Receivedetail (receiveid);
CREATE INDEX ix_HY_Receivedetail_iorderid ON HY_Receivedetail (iorderid);
-- Used vouchers: the booked quantity of receipts and scrap reports, invoiced
-- through purchase invoices of source "工序委外".
CREATE TABLE HY_UsedVouch (
  id integer PRIMARY KEY,
  ccode nvarchar(30) COLLATE NOCASE,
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
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE HY_ScrapReports (
  autoid integer PRIMARY KEY,
  id int NOT NULL,
  isourceautoid int,
  iusedvouchautoid int,
  cusedvouchcode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_HY_ScrapReports_id ON HY_ScrapReports (id);
-- The list report: listed receipts, scrap reports and invoices with the
-- booking voucher (cpzid) once booked.
CREATE TABLE HY_ListReport (
  autoid integer PRIMARY KEY,
  cheadid int,
  cvouchertype nvarchar(20) COLLATE NOCASE,
  mjmoney decimal(26,6),
  cpzid nvarchar(30) COLLATE NOCASE,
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
  cinspectcode nvarchar(30) COLLATE NOCASE,
  cvouchtype nvarchar(4) COLLATE NOCASE,
  cchecktypecode nvarchar(10) COLLATE NOCASE,
  ddate datetime,
  csource nvarchar(20) COLLATE NOCASE,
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
CREATE TABLE qmcheckvoucher (
  id integer PRIMARY KEY,
  ccheckcode nvarchar(30) COLLATE NOCASE,
  cvouchtype nvarchar(4) COLLATE NOCASE,
  cchecktypecode nvarchar(10) COLLATE NOCASE,
  inspectautoid int,
  sourceid int,
  sourceautoid int,
  ddate datetime,
  cVerifier nvarchar(20) COLLATE NOCASE,
  FDISQUANTITY decimal(26,6),
  BREJFLAG bit,
  FREGQUANTITY decimal(26,6),
  FCONQUANTIY decimal(26,6),
  BPROINFLAG bit,
  -- regular breakage of an arrival check and how it is dealt with (0: it
  -- reduces what the arrival note still expects)
  fregbreakquantity decimal(26,6),
  ifregbreakqtydealtype int
);
CREATE INDEX ix_qmcheckvoucher_inspect ON qmcheckvoucher (inspectautoid);
CREATE INDEX ix_qmcheckvoucher_source ON qmcheckvoucher (sourceautoid);
CREATE TABLE qmrejectvoucher (
  id integer PRIMARY KEY,
  crejectcode nvarchar(30) COLLATE NOCASE,
  cvouchtype nvarchar(4) COLLATE NOCASE,
  cchecktypecode nvarchar(10) COLLATE NOCASE,
  checkid int,
  sourceid int,
  ddate datetime,
  cVerifier nvarchar(20) COLLATE NOCASE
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
  ccode nvarchar(30) COLLATE NOCASE,
  cVerifier nvarchar(20) COLLATE NOCASE,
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
  cCode nvarchar(30) COLLATE NOCASE,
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
CREATE TABLE dispatchlists (
  iDLsID integer PRIMARY KEY,
  DLID int NOT NULL
);
CREATE INDEX ix_dispatchlists_dlid ON dispatchlists (DLID);
CREATE TABLE ex_consignmentdetail (
  autoid integer PRIMARY KEY,
  id int NOT NULL
);
CREATE INDEX ix_ex_consignmentdetail_id ON ex_consignmentdetail (id);



-- ============================================================
-- Stock (ST)
-- ============================================================



-- ============================================================
-- Inventory accounting (IA)
-- ============================================================



-- ============================================================
-- Manufacturing and payables (read by the modules)
-- ============================================================

