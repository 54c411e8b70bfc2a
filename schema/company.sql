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

-- Requisitions (also the import requisitions, business types '10' and '20').
CREATE TABLE pu_appvouch (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cbustype nvarchar(20) COLLATE NOCASE,
  cCloser nvarchar(20) COLLATE NOCASE,
  cVerifier nvarchar(20) COLLATE NOCASE
);
CREATE TABLE pu_appvouchs (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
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
  cpoid nvarchar(30) COLLATE NOCASE,
  dpodate datetime,
  cCloser nvarchar(20) COLLATE NOCASE,
  dclosedate datetime,
  cVerifier nvarchar(20) COLLATE NOCASE
);
CREATE TABLE po_podetails (
  id integer PRIMARY KEY NOT NULL,
  poid integer NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iquantity decimal(20,6),
  iappids integer,
  contractrowguid text COLLATE NOCASE,
  isosid integer,
  csource nvarchar(20) COLLATE NOCASE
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
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cBusType nvarchar(20) COLLATE NOCASE,
  cvouchtype nvarchar(10) COLLATE NOCASE,
  cverifier nvarchar(20) COLLATE NOCASE,
  ccloser nvarchar(20) COLLATE NOCASE
);
CREATE TABLE PU_ArrivalVouchs (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  ibilltype tinyint,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iQuantity decimal(20,6),
  frealquantity decimal(20,6),
  fValidInQuan decimal(20,6),
  finValidInQuan decimal(20,6),
  fRefuseQuantity decimal(20,6),
  fsumrefusequantity decimal(20,6),
  cbcloser nvarchar(20) COLLATE NOCASE,
  iposid integer,
  icorid integer,
  iorderid integer
);
CREATE INDEX ix_PU_ArrivalVouchs_id ON PU_ArrivalVouchs (id);
CREATE INDEX ix_PU_ArrivalVouchs_iposid ON PU_ArrivalVouchs (iposid);
CREATE INDEX ix_PU_ArrivalVouchs_icorid ON PU_ArrivalVouchs (icorid);
CREATE INDEX ix_PU_ArrivalVouchs_iorderid ON PU_ArrivalVouchs (iorderid);

-- Purchase receipts (stock records of type 01).
CREATE TABLE rdrecord01 (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cVouchType nvarchar(2) COLLATE NOCASE,
  cBusType nvarchar(20) COLLATE NOCASE,
  csource nvarchar(20) COLLATE NOCASE,
  cwhcode nvarchar(10) COLLATE NOCASE,
  bpufirst bit
);
CREATE TABLE rdrecords01 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  dSDate datetime,
  iposid integer,
  iarrsid integer,
  ifaqty decimal(20,6),
  iimosid integer,
  iimbsid integer,
  cciqbookcode nvarchar(30) COLLATE NOCASE,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6)
);
CREATE INDEX ix_rdrecords01_id ON rdrecords01 (id);
CREATE INDEX ix_rdrecords01_iposid ON rdrecords01 (iposid);
CREATE INDEX ix_rdrecords01_iarrsid ON rdrecords01 (iarrsid);
CREATE INDEX ix_rdrecords01_iimosid ON rdrecords01 (iimosid);
CREATE INDEX ix_rdrecords01_iimbsid ON rdrecords01 (iimbsid);

-- VMI usage vouchers.
CREATE TABLE PU_T_VMIUsedVouch (
  ID integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cverify nvarchar(20) COLLATE NOCASE
);
CREATE TABLE PU_T_VMIUsedVouchs (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cwhcode nvarchar(10) COLLATE NOCASE,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iconfirmQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  dSDate datetime
);
CREATE INDEX ix_PU_T_VMIUsedVouchs_id ON PU_T_VMIUsedVouchs (id);

-- Purchase invoices; a line settles a receipt line (rdsid) or, with
-- upsotype 'vmiused', a VMI usage line.
CREATE TABLE PurBillVouch (
  PBVID integer PRIMARY KEY NOT NULL,
  cPBVCode nvarchar(30) COLLATE NOCASE,
  dPBVDate datetime,
  cSource nvarchar(20) COLLATE NOCASE,
  cBusType nvarchar(20) COLLATE NOCASE,
  bOriginal bit
);
CREATE TABLE PurBillVouchs (
  ID integer PRIMARY KEY NOT NULL,
  PBVID integer NOT NULL,
  cInvCode nvarchar(60) COLLATE NOCASE,
  iPBVQuantity decimal(20,6),
  iLostQuan decimal(20,6),
  RdsID integer,
  upsotype nvarchar(20) COLLATE NOCASE,
  dSDate datetime,
  iPOsID integer,
  iSBsID integer
);
CREATE INDEX ix_PurBillVouchs_PBVID ON PurBillVouchs (PBVID);
CREATE INDEX ix_PurBillVouchs_RdsID ON PurBillVouchs (RdsID);
CREATE INDEX ix_PurBillVouchs_iPOsID ON PurBillVouchs (iPOsID);

-- Price adjustments, vendor approvals and the vendor price list.
CREATE TABLE PU_PriceJustMain (
  ID integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cverifier nvarchar(20) COLLATE NOCASE
);
CREATE TABLE pu_vendorverify (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  bswitchtovendor bit
);
CREATE TABLE pu_veninvverifym (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  bswitchtovenandinv bit
);
CREATE TABLE Ven_Inv_Price (
  Autoid integer PRIMARY KEY NOT NULL,
  cVenCode nvarchar(20) COLLATE NOCASE,
  cInvCode nvarchar(60) COLLATE NOCASE,
  dEnableDate datetime,
  dDisableDate datetime,
  iUnitPrice decimal(20,6)
);

-- Read by purchasing, owned by other modules (here until their sections
-- land; one definition is kept at merge).
-- Warehouses and inventory (stock).
CREATE TABLE Warehouse (
  cWhCode nvarchar(10) COLLATE NOCASE PRIMARY KEY NOT NULL,
  cWhName nvarchar(40) COLLATE NOCASE,
  bInCost bit,
  bProxyWh bit
);
CREATE TABLE Inventory (
  cInvCode nvarchar(60) COLLATE NOCASE PRIMARY KEY NOT NULL,
  cInvName nvarchar(255) COLLATE NOCASE,
  bService bit
);
-- Check vouchers of arrivals (quality inspection): the regular breakage a
-- check left to the arrival (deal type 0) counts as handled quantity.
CREATE TABLE QMCheckVoucher (
  id integer PRIMARY KEY NOT NULL,
  ccheckcode nvarchar(30) COLLATE NOCASE,
  cvouchtype nvarchar(10) COLLATE NOCASE,
  sourceautoid integer,
  ifregbreakqtydealtype tinyint,
  fregbreakquantity decimal(20,6)
);
CREATE INDEX ix_QMCheckVoucher_sourceautoid ON QMCheckVoucher (sourceautoid);
-- Contracts and the contract-row view (contracts).
CREATE TABLE cm_contract_b (
  guid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  strContractID nvarchar(64) COLLATE NOCASE,
  strParentID nvarchar(64) COLLATE NOCASE,
  strSetupDate datetime,
  strEndCaseDate datetime,
  istatus tinyint,
  bUseStage bit
);
CREATE INDEX ix_cm_contract_b_strContractID ON cm_contract_b (strContractID);
CREATE TABLE cm_contract_item_b (
  RowGUID text COLLATE NOCASE PRIMARY KEY NOT NULL,
  guid text COLLATE NOCASE NOT NULL,
  strcorritemid nvarchar(60) COLLATE NOCASE
);
CREATE INDEX ix_cm_contract_item_b_guid ON cm_contract_item_b (guid);
-- Each contract row beside its contract's guid.
CREATE VIEW VWCONTRACTPOSA AS
  SELECT b.guid AS guid, i.RowGUID AS RowGUID, b.strContractID AS strContractID, b.bUseStage AS bUseStage
  FROM cm_contract_b b INNER JOIN cm_contract_item_b i ON i.guid = b.guid;
-- Sales orders (sales).
CREATE TABLE SO_SOMain (
  ID integer PRIMARY KEY NOT NULL,
  cSOCode nvarchar(30) COLLATE NOCASE,
  dDate datetime
);
CREATE TABLE SO_SODetails (
  iSOsID integer PRIMARY KEY NOT NULL,
  ID integer NOT NULL,
  cInvCode nvarchar(60) COLLATE NOCASE
);
CREATE INDEX ix_SO_SODetails_ID ON SO_SODetails (ID);
-- Export orders (export).
CREATE TABLE ex_order (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  guid text COLLATE NOCASE
);
CREATE TABLE ex_orderdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE
);
CREATE INDEX ix_ex_orderdetail_id ON ex_orderdetail (id);
-- VMI stock records of proxy warehouses (stock): other receipts (08), other
-- issues (09), finished goods (10), material issues (11), sales issues (32).
CREATE TABLE rdrecord08 (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cVouchType nvarchar(2) COLLATE NOCASE,
  cBusType nvarchar(20) COLLATE NOCASE,
  csource nvarchar(20) COLLATE NOCASE,
  cwhcode nvarchar(10) COLLATE NOCASE
);
CREATE TABLE rdrecords08 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  cciqbookcode nvarchar(30) COLLATE NOCASE,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6)
);
CREATE INDEX ix_rdrecords08_id ON rdrecords08 (id);
CREATE TABLE rdrecord09 (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cVouchType nvarchar(2) COLLATE NOCASE,
  cBusType nvarchar(20) COLLATE NOCASE,
  csource nvarchar(20) COLLATE NOCASE,
  cwhcode nvarchar(10) COLLATE NOCASE
);
CREATE TABLE rdrecords09 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  cciqbookcode nvarchar(30) COLLATE NOCASE,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6)
);
CREATE INDEX ix_rdrecords09_id ON rdrecords09 (id);
CREATE TABLE rdrecord10 (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cVouchType nvarchar(2) COLLATE NOCASE,
  cBusType nvarchar(20) COLLATE NOCASE,
  csource nvarchar(20) COLLATE NOCASE,
  cwhcode nvarchar(10) COLLATE NOCASE
);
CREATE TABLE rdrecords10 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  cciqbookcode nvarchar(30) COLLATE NOCASE,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6)
);
CREATE INDEX ix_rdrecords10_id ON rdrecords10 (id);
CREATE TABLE rdrecord11 (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cVouchType nvarchar(2) COLLATE NOCASE,
  cBusType nvarchar(20) COLLATE NOCASE,
  csource nvarchar(20) COLLATE NOCASE,
  cwhcode nvarchar(10) COLLATE NOCASE
);
CREATE TABLE rdrecords11 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  cciqbookcode nvarchar(30) COLLATE NOCASE,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6)
);
CREATE INDEX ix_rdrecords11_id ON rdrecords11 (id);
CREATE TABLE rdrecord32 (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cVouchType nvarchar(2) COLLATE NOCASE,
  cBusType nvarchar(20) COLLATE NOCASE,
  csource nvarchar(20) COLLATE NOCASE,
  cwhcode nvarchar(10) COLLATE NOCASE
);
CREATE TABLE rdrecords32 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iQuantity decimal(20,6),
  iSQuantity decimal(20,6),
  cciqbookcode nvarchar(30) COLLATE NOCASE,
  ibondedsumqty decimal(20,6),
  bVMIUsed bit,
  iVMISettleQuantity decimal(20,6)
);
CREATE INDEX ix_rdrecords32_id ON rdrecords32 (id);



-- ============================================================
-- Import (IM)
-- ============================================================

-- Import orders.
CREATE TABLE im_order (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  ccloser nvarchar(20) COLLATE NOCASE,
  dclosedate datetime
);
CREATE INDEX ix_im_order_ccode ON im_order (ccode);
CREATE TABLE im_orderdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  guids text COLLATE NOCASE,
  cinvcode nvarchar(60) COLLATE NOCASE,
  autoid_source integer,
  objectid_source nvarchar(10) COLLATE NOCASE,
  ccontractid nvarchar(64) COLLATE NOCASE
);
CREATE INDEX ix_im_orderdetail_id ON im_orderdetail (id);
CREATE INDEX ix_im_orderdetail_guids ON im_orderdetail (guids);
CREATE INDEX ix_im_orderdetail_autoid_source ON im_orderdetail (autoid_source);

-- Foreign-exchange settlements (credits) of import orders.
CREATE TABLE im_credit (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  ccloser nvarchar(20) COLLATE NOCASE,
  fexsettleupmoney decimal(20,6),
  fcreditmoney decimal(20,6)
);
CREATE TABLE im_creditdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cordercode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_im_creditdetail_id ON im_creditdetail (id);
CREATE INDEX ix_im_creditdetail_cordercode ON im_creditdetail (cordercode);

-- Import invoices: goods invoices and, with cinvoicetypecode '3' or '4',
-- expense and freight invoices that list their orders in cgeneralordercode.
CREATE TABLE im_invoice (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cvouchtype nvarchar(10) COLLATE NOCASE,
  cinvoicetypecode nvarchar(10) COLLATE NOCASE,
  cverifier nvarchar(20) COLLATE NOCASE,
  dcalc datetime,
  cgeneralordercode nvarchar(1000) COLLATE NOCASE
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
  cciqbookcode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  bendcase bit
);
CREATE INDEX ix_ex_ciqbook_cciqbookcode ON ex_ciqbook (cciqbookcode);
CREATE TABLE im_bondedbill (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime,
  cvouchtype nvarchar(10) COLLATE NOCASE,
  cciqbookid nvarchar(30) COLLATE NOCASE,
  cciqbookid2 nvarchar(30) COLLATE NOCASE
);

-- Customs declarations; a body row names the import order line by its guid.
CREATE TABLE customheader (
  guid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE custombody (
  autoid integer PRIMARY KEY NOT NULL,
  headerguid text COLLATE NOCASE NOT NULL,
  vw_vorn_im_orderdetailguid text COLLATE NOCASE
);
CREATE INDEX ix_custombody_headerguid ON custombody (headerguid);

-- Voucher-designer catalogue (read by the import and export designer
-- clean-ups; one definition is kept at merge). The designer's own document
-- tables are created by the designer and named in VQD_SubSource.source.
CREATE TABLE VQD_VoucherDataSource (
  guid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  name nvarchar(100) COLLATE NOCASE,
  bsystem bit
);
CREATE TABLE VQD_SubSource (
  Guid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  sourceid text COLLATE NOCASE NOT NULL,
  source nvarchar(128) COLLATE NOCASE NOT NULL,
  type nvarchar(20) COLLATE NOCASE
);
CREATE INDEX ix_VQD_SubSource_sourceid ON VQD_SubSource (sourceid);
CREATE TABLE VQD_SourceRoot (
  SourceID text COLLATE NOCASE NOT NULL,
  rootguid text COLLATE NOCASE NOT NULL,
  localTitle nvarchar(128) COLLATE NOCASE,
  rootkey nvarchar(128) COLLATE NOCASE
);
CREATE INDEX ix_VQD_SourceRoot_SourceID ON VQD_SourceRoot (SourceID);



-- ============================================================
-- Outsourcing (OM)
-- ============================================================



-- ============================================================
-- HY processing (HY)
-- ============================================================



-- ============================================================
-- Quality inspection (QM)
-- ============================================================



-- ============================================================
-- Stock (ST)
-- ============================================================



-- ============================================================
-- Inventory accounting (IA)
-- ============================================================



-- ============================================================
-- Manufacturing and payables (read by the modules)
-- ============================================================

