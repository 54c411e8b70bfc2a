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

-- Service products: a serviced item (inventory code and serial number).
CREATE TABLE SR_ServiceProducts (
  oid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  cSerProDuctCode nvarchar(60) COLLATE NOCASE,
  cinvcode nvarchar(60) COLLATE NOCASE,
  cstate nvarchar(2) COLLATE NOCASE,
  dCreateddate datetime
);
CREATE INDEX ix_SR_ServiceProducts_inv ON SR_ServiceProducts (cinvcode, cSerProDuctCode);

-- Service agreements, their inventory lines and their service item lines.
CREATE TABLE SR_AGBill (
  oid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  cCode nvarchar(60) COLLATE NOCASE,
  cState nvarchar(2) COLLATE NOCASE,
  dCreateddate datetime,
  dDisabledDate datetime
);
CREATE TABLE SR_AGSerInv (
  OID text COLLATE NOCASE PRIMARY KEY NOT NULL,
  cAgrCodeID text COLLATE NOCASE,
  cinvcode nvarchar(60) COLLATE NOCASE,
  SerialNoID nvarchar(60) COLLATE NOCASE
);
CREATE INDEX ix_SR_AGSerInv_agr ON SR_AGSerInv (cAgrCodeID);
CREATE TABLE SR_AGSerItems (
  OID text COLLATE NOCASE PRIMARY KEY NOT NULL,
  cAgrCodeID text COLLATE NOCASE
);
CREATE INDEX ix_SR_AGSerItems_agr ON SR_AGSerItems (cAgrCodeID);

-- Agreement settlement bills; a line settles an agreement line or a
-- service line (cSourceOID) and belongs to its bill (cAgrCodeID).
CREATE TABLE SR_AGJSBill (
  oid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  cCode nvarchar(60) COLLATE NOCASE,
  cChecker nvarchar(40) COLLATE NOCASE,
  dCreateddate datetime
);
CREATE TABLE SR_AGJSSerItems (
  OID text COLLATE NOCASE PRIMARY KEY NOT NULL,
  cAgrCodeID text COLLATE NOCASE,
  cSourceOID text COLLATE NOCASE
);
CREATE INDEX ix_SR_AGJSSerItems_bill ON SR_AGJSSerItems (cAgrCodeID);
CREATE INDEX ix_SR_AGJSSerItems_source ON SR_AGJSSerItems (cSourceOID);

CREATE TABLE SR_InitiativeSrv (
  oid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  dCreateddate datetime
);

-- Service requests and their resolution lines.
CREATE TABLE SR_ServiceRequest (
  oid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  cCode nvarchar(60) COLLATE NOCASE,
  serreqstateid nvarchar(2) COLLATE NOCASE,
  dCreateddate datetime
);
CREATE TABLE SR_RequestResolve (
  OID text COLLATE NOCASE PRIMARY KEY NOT NULL,
  SerRequestID text COLLATE NOCASE,
  cinvcode nvarchar(60) COLLATE NOCASE,
  SerialNoID nvarchar(60) COLLATE NOCASE
);
CREATE INDEX ix_SR_RequestResolve_req ON SR_RequestResolve (SerRequestID);

-- Service bills, their product lines (pointing at request resolution lines)
-- and their service item lines.
CREATE TABLE SR_ServiceBill (
  oid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  cCode nvarchar(60) COLLATE NOCASE,
  serstateid nvarchar(2) COLLATE NOCASE,
  serRequestid text COLLATE NOCASE,
  dCreateddate datetime
);
CREATE INDEX ix_SR_ServiceBill_req ON SR_ServiceBill (serRequestid);
CREATE TABLE sr_Servicebilldetail (
  OID text COLLATE NOCASE PRIMARY KEY NOT NULL,
  SerBillID text COLLATE NOCASE,
  SerrequestID text COLLATE NOCASE,
  cinvcode nvarchar(60) COLLATE NOCASE,
  SerialNoID nvarchar(60) COLLATE NOCASE
);
CREATE INDEX ix_sr_Servicebilldetail_bill ON sr_Servicebilldetail (SerBillID);
CREATE INDEX ix_sr_Servicebilldetail_req ON sr_Servicebilldetail (SerrequestID);
CREATE TABLE SR_ServiceItems (
  OID text COLLATE NOCASE PRIMARY KEY NOT NULL,
  SerBillID text COLLATE NOCASE
);
CREATE INDEX ix_SR_ServiceItems_bill ON SR_ServiceItems (SerBillID);

-- Feedback (return visits): serrequestid names the source, cresource its
-- kind ('01' request, '02' service bill, '03' complaint).
CREATE TABLE sr_feedback (
  oid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  serrequestid text COLLATE NOCASE,
  cresource nvarchar(2) COLLATE NOCASE,
  dCreateddate datetime
);
CREATE INDEX ix_sr_feedback_source ON sr_feedback (serrequestid);

CREATE TABLE SR_Complaint (
  oid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  bcComplaintStateID nvarchar(2) COLLATE NOCASE,
  dCreateddate datetime
);

CREATE TABLE SR_ServiceExpense (
  id integer PRIMARY KEY NOT NULL,
  cCode nvarchar(60) COLLATE NOCASE,
  ddate datetime,
  servicebillid text COLLATE NOCASE
);
CREATE INDEX ix_SR_ServiceExpense_bill ON SR_ServiceExpense (servicebillid);

-- Other-in and other-out stock records (stock's tables; read here through
-- the service bill of their lines).
CREATE TABLE rdrecord08 (
  id integer PRIMARY KEY NOT NULL,
  cCode nvarchar(30) COLLATE NOCASE,
  dDate datetime
);
CREATE TABLE rdrecords08 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cserviceoid text COLLATE NOCASE
);
CREATE INDEX ix_rdrecords08_id ON rdrecords08 (id);
CREATE INDEX ix_rdrecords08_service ON rdrecords08 (cserviceoid);
CREATE TABLE rdrecord09 (
  id integer PRIMARY KEY NOT NULL,
  cCode nvarchar(30) COLLATE NOCASE,
  dDate datetime
);
CREATE TABLE rdrecords09 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cserviceoid text COLLATE NOCASE
);
CREATE INDEX ix_rdrecords09_id ON rdrecords09 (id);
CREATE INDEX ix_rdrecords09_service ON rdrecords09 (cserviceoid);



-- ============================================================
-- Export (EX)
-- ============================================================

-- Export quotations.
CREATE TABLE ex_quotation (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  cCloser nvarchar(40) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE ex_quotationdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  guids text COLLATE NOCASE
);
CREATE INDEX ix_ex_quotationdetail_id ON ex_quotationdetail (id);
CREATE INDEX ix_ex_quotationdetail_guids ON ex_quotationdetail (guids);

-- Export orders; a line names its source by type ('EX22' quotation line,
-- 'CM12' contract) and guid.
CREATE TABLE ex_order (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  guid text COLLATE NOCASE,
  ddate datetime,
  dclosedate datetime,
  ibustypeid int
);
CREATE INDEX ix_ex_order_ccode ON ex_order (ccode);
CREATE INDEX ix_ex_order_guid ON ex_order (guid);
CREATE TABLE ex_orderdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  guids text COLLATE NOCASE,
  guid_source text COLLATE NOCASE,
  objectid_source nvarchar(10) COLLATE NOCASE,
  ccontractid nvarchar(60) COLLATE NOCASE
);
CREATE INDEX ix_ex_orderdetail_id ON ex_orderdetail (id);
CREATE INDEX ix_ex_orderdetail_guids ON ex_orderdetail (guids);
CREATE INDEX ix_ex_orderdetail_source ON ex_orderdetail (guid_source);

-- Consignments ('EX24') and returns ('EX25'), one table; a line names its
-- source line and its order line (iorderautoid).
CREATE TABLE ex_consignment (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  cvouchtype nvarchar(10) COLLATE NOCASE,
  ccloser nvarchar(40) COLLATE NOCASE,
  ddate datetime,
  ibustypeid int
);
CREATE TABLE ex_consignmentdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  guids text COLLATE NOCASE,
  guid_source text COLLATE NOCASE,
  objectid_source nvarchar(10) COLLATE NOCASE,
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
  ccode nvarchar(30) COLLATE NOCASE,
  fnegotiationmoney decimal(26,2),
  fexsettlemoney decimal(26,2),
  fcreditmoney decimal(26,2),
  ccloser nvarchar(40) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE ex_creditdetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cordercode nvarchar(30) COLLATE NOCASE,
  objectid_source nvarchar(10) COLLATE NOCASE,
  guid_source text COLLATE NOCASE
);
CREATE INDEX ix_ex_creditdetail_id ON ex_creditdetail (id);
CREATE INDEX ix_ex_creditdetail_order ON ex_creditdetail (cordercode);

-- Export invoices ('ex26').
CREATE TABLE ex_invoice (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  cvouchtype nvarchar(10) COLLATE NOCASE,
  ddate datetime,
  carverifier nvarchar(40) COLLATE NOCASE,
  idrawbackstyle int,
  icompensate bit
);
CREATE TABLE ex_invoicedetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  idrawback bit,
  ddrbdate datetime,
  fdrbqty decimal(26,9),
  cordercode nvarchar(30) COLLATE NOCASE,
  objectid_source nvarchar(10) COLLATE NOCASE,
  guid_source text COLLATE NOCASE
);
CREATE INDEX ix_ex_invoicedetail_id ON ex_invoicedetail (id);
CREATE INDEX ix_ex_invoicedetail_order ON ex_invoicedetail (cordercode);
CREATE INDEX ix_ex_invoicedetail_source ON ex_invoicedetail (guid_source);

-- Export expense bills.
CREATE TABLE ex_fare (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  cverifier nvarchar(40) COLLATE NOCASE,
  ddate datetime
);
CREATE TABLE ex_faredetail (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  cordercode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_ex_faredetail_id ON ex_faredetail (id);
CREATE INDEX ix_ex_faredetail_order ON ex_faredetail (cordercode);

-- Tax-rebate documents (drawbacks) with their export-invoice lines and
-- purchase-invoice lines.
CREATE TABLE ex_drawback (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  istate int,
  ccredencecode nvarchar(30) COLLATE NOCASE,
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
  guid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  orderguid text COLLATE NOCASE
);
CREATE INDEX ix_ex_process_plan_order ON ex_process_plan (orderguid);
CREATE TABLE fin1h (
  guid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  v_ex_orderguid text COLLATE NOCASE
);
CREATE INDEX ix_fin1h_order ON fin1h (v_ex_orderguid);

-- Cost measures: the calculated export cost of an order (P_EX_KeepCostForJZ).
CREATE TABLE ex_costmeasure (
  id integer PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE,
  orderguid text COLLATE NOCASE,
  ddate datetime
);
CREATE INDEX ix_ex_costmeasure_order ON ex_costmeasure (orderguid);

-- Guid resources of export orders (guid = ex_order.guid).
CREATE TABLE ex_guidresource (
  guid text COLLATE NOCASE NOT NULL
);
CREATE INDEX ix_ex_guidresource_guid ON ex_guidresource (guid);

-- Voucher-designer catalogue (shared with the import clean-up): the tables
-- of each designer data source, their binding to a business root, and the
-- data sources themselves (bsystem 0 or null: user-defined).
CREATE TABLE VQD_VoucherDataSource (
  guid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  name nvarchar(100) COLLATE NOCASE,
  bsystem bit
);
CREATE TABLE VQD_SubSource (
  Guid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  sourceid text COLLATE NOCASE,
  source nvarchar(128) COLLATE NOCASE,
  type nvarchar(20) COLLATE NOCASE
);
CREATE INDEX ix_VQD_SubSource_source ON VQD_SubSource (sourceid);
CREATE TABLE VQD_SourceRoot (
  SourceID text COLLATE NOCASE NOT NULL,
  rootguid text COLLATE NOCASE,
  localTitle nvarchar(128) COLLATE NOCASE,
  rootkey nvarchar(128) COLLATE NOCASE
);
CREATE INDEX ix_VQD_SourceRoot_source ON VQD_SourceRoot (SourceID);
CREATE TABLE VQD_Rpt_Report (
  guid text COLLATE NOCASE PRIMARY KEY NOT NULL,
  categoryid nvarchar(100) COLLATE NOCASE,
  code nvarchar(100) COLLATE NOCASE,
  type nvarchar(20) COLLATE NOCASE,
  datasource text COLLATE NOCASE,
  csystemid nvarchar(20) COLLATE NOCASE,
  bsystem bit,
  bsystempresetted bit
);
CREATE TABLE vqd_datatable (
  tablename nvarchar(128) COLLATE NOCASE NOT NULL,
  type nvarchar(20) COLLATE NOCASE
);

-- Contracts' lines (written by contracts; read by the export contract link).
CREATE TABLE cm_contract_b (
  guid text COLLATE NOCASE NOT NULL,
  strContractID nvarchar(60) COLLATE NOCASE
);
CREATE INDEX ix_cm_contract_b_guid ON cm_contract_b (guid);
CREATE INDEX ix_cm_contract_b_code ON cm_contract_b (strContractID);

-- Purchase invoices (purchasing's tables; read by the tax-rebate links).
CREATE TABLE purbillvouch (
  pbvid integer PRIMARY KEY NOT NULL,
  cpbvcode nvarchar(30) COLLATE NOCASE,
  dpbvdate datetime
);
CREATE TABLE purbillvouchs (
  id integer PRIMARY KEY NOT NULL,
  pbvid integer NOT NULL,
  brettax bit,
  ipbvquantity decimal(26,9),
  fretquantity decimal(26,9)
);
CREATE INDEX ix_purbillvouchs_pbvid ON purbillvouchs (pbvid);

-- Sales-out stock records (stock's tables; read by the consignment link).
CREATE TABLE rdrecord32 (
  id integer PRIMARY KEY NOT NULL,
  cCode nvarchar(30) COLLATE NOCASE,
  csource nvarchar(50) COLLATE NOCASE,
  dDate datetime
);
CREATE TABLE rdrecords32 (
  autoid integer PRIMARY KEY NOT NULL,
  id integer NOT NULL,
  idlsid int
);
CREATE INDEX ix_rdrecords32_id ON rdrecords32 (id);
CREATE INDEX ix_rdrecords32_idlsid ON rdrecords32 (idlsid);



-- ============================================================
-- Purchasing (PU)
-- ============================================================



-- ============================================================
-- Import (IM)
-- ============================================================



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

