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



-- ============================================================
-- HY processing (HY)
-- ============================================================



-- ============================================================
-- Quality inspection (QM)
-- ============================================================



-- ============================================================
-- Stock (ST)
-- ============================================================

-- Stock records: one header table and one line table per record type.
CREATE TABLE rdrecord01 (
  id bigint PRIMARY KEY NOT NULL,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  ddate datetime,
  dVeriDate datetime,
  chandler nvarchar(30) COLLATE NOCASE,
  cverifier nvarchar(30) COLLATE NOCASE,
  bisstqc bit,
  bpufirst bit,
  bomfirst bit,
  biafirst bit,
  brdflag tinyint,
  cwhcode nvarchar(30) COLLATE NOCASE,
  cbustype nvarchar(50) COLLATE NOCASE,
  cbuscode nvarchar(200) COLLATE NOCASE,
  csource nvarchar(50) COLLATE NOCASE,
  crdcode nvarchar(20) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cpersoncode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_rdrecord01_ddate ON rdrecord01 (ddate);
CREATE INDEX ix_rdrecord01_source ON rdrecord01 (csource, cbuscode);
CREATE TABLE rdrecords01 (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iquantity decimal(38,6),
  inum decimal(38,6),
  iPrice decimal(38,6),
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cbvencode nvarchar(20) COLLATE NOCASE,
  isotype int,
  isodid nvarchar(60) COLLATE NOCASE,
  dvdate datetime,
  dmadedate datetime,
  imassdate int,
  cmassunit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime,
  bCosting bit,
  ipreuseqty decimal(38,6),
  ipreuseinum decimal(38,6)
);
CREATE INDEX ix_rdrecords01_id ON rdrecords01 (id);
CREATE TABLE rdrecord08 (
  id bigint PRIMARY KEY NOT NULL,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  ddate datetime,
  dVeriDate datetime,
  chandler nvarchar(30) COLLATE NOCASE,
  cverifier nvarchar(30) COLLATE NOCASE,
  bisstqc bit,
  bpufirst bit,
  bomfirst bit,
  biafirst bit,
  brdflag tinyint,
  cwhcode nvarchar(30) COLLATE NOCASE,
  cbustype nvarchar(50) COLLATE NOCASE,
  cbuscode nvarchar(200) COLLATE NOCASE,
  csource nvarchar(50) COLLATE NOCASE,
  crdcode nvarchar(20) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cpersoncode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_rdrecord08_ddate ON rdrecord08 (ddate);
CREATE INDEX ix_rdrecord08_source ON rdrecord08 (csource, cbuscode);
CREATE TABLE rdrecords08 (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iquantity decimal(38,6),
  inum decimal(38,6),
  iPrice decimal(38,6),
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cbvencode nvarchar(20) COLLATE NOCASE,
  isotype int,
  isodid nvarchar(60) COLLATE NOCASE,
  dvdate datetime,
  dmadedate datetime,
  imassdate int,
  cmassunit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime,
  bCosting bit,
  ipreuseqty decimal(38,6),
  ipreuseinum decimal(38,6)
);
CREATE INDEX ix_rdrecords08_id ON rdrecords08 (id);
CREATE TABLE rdrecord09 (
  id bigint PRIMARY KEY NOT NULL,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  ddate datetime,
  dVeriDate datetime,
  chandler nvarchar(30) COLLATE NOCASE,
  cverifier nvarchar(30) COLLATE NOCASE,
  bisstqc bit,
  bpufirst bit,
  bomfirst bit,
  biafirst bit,
  brdflag tinyint,
  cwhcode nvarchar(30) COLLATE NOCASE,
  cbustype nvarchar(50) COLLATE NOCASE,
  cbuscode nvarchar(200) COLLATE NOCASE,
  csource nvarchar(50) COLLATE NOCASE,
  crdcode nvarchar(20) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cpersoncode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_rdrecord09_ddate ON rdrecord09 (ddate);
CREATE INDEX ix_rdrecord09_source ON rdrecord09 (csource, cbuscode);
CREATE TABLE rdrecords09 (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iquantity decimal(38,6),
  inum decimal(38,6),
  iPrice decimal(38,6),
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cbvencode nvarchar(20) COLLATE NOCASE,
  isotype int,
  isodid nvarchar(60) COLLATE NOCASE,
  dvdate datetime,
  dmadedate datetime,
  imassdate int,
  cmassunit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime,
  bCosting bit,
  ipreuseqty decimal(38,6),
  ipreuseinum decimal(38,6)
);
CREATE INDEX ix_rdrecords09_id ON rdrecords09 (id);
CREATE TABLE rdrecord10 (
  id bigint PRIMARY KEY NOT NULL,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  ddate datetime,
  dVeriDate datetime,
  chandler nvarchar(30) COLLATE NOCASE,
  cverifier nvarchar(30) COLLATE NOCASE,
  bisstqc bit,
  bpufirst bit,
  bomfirst bit,
  biafirst bit,
  brdflag tinyint,
  cwhcode nvarchar(30) COLLATE NOCASE,
  cbustype nvarchar(50) COLLATE NOCASE,
  cbuscode nvarchar(200) COLLATE NOCASE,
  csource nvarchar(50) COLLATE NOCASE,
  crdcode nvarchar(20) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cpersoncode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_rdrecord10_ddate ON rdrecord10 (ddate);
CREATE INDEX ix_rdrecord10_source ON rdrecord10 (csource, cbuscode);
CREATE TABLE rdrecords10 (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iquantity decimal(38,6),
  inum decimal(38,6),
  iPrice decimal(38,6),
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cbvencode nvarchar(20) COLLATE NOCASE,
  isotype int,
  isodid nvarchar(60) COLLATE NOCASE,
  dvdate datetime,
  dmadedate datetime,
  imassdate int,
  cmassunit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime,
  bCosting bit,
  ipreuseqty decimal(38,6),
  ipreuseinum decimal(38,6)
);
CREATE INDEX ix_rdrecords10_id ON rdrecords10 (id);
CREATE TABLE rdrecord11 (
  id bigint PRIMARY KEY NOT NULL,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  ddate datetime,
  dVeriDate datetime,
  chandler nvarchar(30) COLLATE NOCASE,
  cverifier nvarchar(30) COLLATE NOCASE,
  bisstqc bit,
  bpufirst bit,
  bomfirst bit,
  biafirst bit,
  brdflag tinyint,
  cwhcode nvarchar(30) COLLATE NOCASE,
  cbustype nvarchar(50) COLLATE NOCASE,
  cbuscode nvarchar(200) COLLATE NOCASE,
  csource nvarchar(50) COLLATE NOCASE,
  crdcode nvarchar(20) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cpersoncode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_rdrecord11_ddate ON rdrecord11 (ddate);
CREATE INDEX ix_rdrecord11_source ON rdrecord11 (csource, cbuscode);
CREATE TABLE rdrecords11 (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iquantity decimal(38,6),
  inum decimal(38,6),
  iPrice decimal(38,6),
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cbvencode nvarchar(20) COLLATE NOCASE,
  isotype int,
  isodid nvarchar(60) COLLATE NOCASE,
  dvdate datetime,
  dmadedate datetime,
  imassdate int,
  cmassunit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime,
  bCosting bit,
  ipreuseqty decimal(38,6),
  ipreuseinum decimal(38,6),
  iMaIDs bigint,
  iTrIDs bigint
);
CREATE INDEX ix_rdrecords11_id ON rdrecords11 (id);
CREATE TABLE rdrecord32 (
  id bigint PRIMARY KEY NOT NULL,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  ddate datetime,
  dVeriDate datetime,
  chandler nvarchar(30) COLLATE NOCASE,
  cverifier nvarchar(30) COLLATE NOCASE,
  bisstqc bit,
  bpufirst bit,
  bomfirst bit,
  biafirst bit,
  brdflag tinyint,
  cwhcode nvarchar(30) COLLATE NOCASE,
  cbustype nvarchar(50) COLLATE NOCASE,
  cbuscode nvarchar(200) COLLATE NOCASE,
  csource nvarchar(50) COLLATE NOCASE,
  crdcode nvarchar(20) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cpersoncode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_rdrecord32_ddate ON rdrecord32 (ddate);
CREATE INDEX ix_rdrecord32_source ON rdrecord32 (csource, cbuscode);
CREATE TABLE rdrecords32 (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iquantity decimal(38,6),
  inum decimal(38,6),
  iPrice decimal(38,6),
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cbvencode nvarchar(20) COLLATE NOCASE,
  isotype int,
  isodid nvarchar(60) COLLATE NOCASE,
  dvdate datetime,
  dmadedate datetime,
  imassdate int,
  cmassunit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime,
  bCosting bit,
  ipreuseqty decimal(38,6),
  ipreuseinum decimal(38,6),
  bGsp bit,
  iRefundInspectFlag bit,
  iDLsID bigint
);
CREATE INDEX ix_rdrecords32_id ON rdrecords32 (id);
CREATE TABLE rdrecord34 (
  id bigint PRIMARY KEY NOT NULL,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  ddate datetime,
  dVeriDate datetime,
  chandler nvarchar(30) COLLATE NOCASE,
  cverifier nvarchar(30) COLLATE NOCASE,
  bisstqc bit,
  bpufirst bit,
  bomfirst bit,
  biafirst bit,
  brdflag tinyint,
  cwhcode nvarchar(30) COLLATE NOCASE,
  cbustype nvarchar(50) COLLATE NOCASE,
  cbuscode nvarchar(200) COLLATE NOCASE,
  csource nvarchar(50) COLLATE NOCASE,
  crdcode nvarchar(20) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cpersoncode nvarchar(30) COLLATE NOCASE
);
CREATE INDEX ix_rdrecord34_ddate ON rdrecord34 (ddate);
CREATE INDEX ix_rdrecord34_source ON rdrecord34 (csource, cbuscode);
CREATE TABLE rdrecords34 (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iquantity decimal(38,6),
  inum decimal(38,6),
  iPrice decimal(38,6),
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cbvencode nvarchar(20) COLLATE NOCASE,
  isotype int,
  isodid nvarchar(60) COLLATE NOCASE,
  dvdate datetime,
  dmadedate datetime,
  imassdate int,
  cmassunit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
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
  ccloser nvarchar(30) COLLATE NOCASE
);
CREATE TABLE ST_AppTransVouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL
);
CREATE INDEX ix_ST_AppTransVouchs_id ON ST_AppTransVouchs (id);
CREATE TABLE materialappvouch (
  id bigint PRIMARY KEY NOT NULL,
  ddate datetime,
  ccloser nvarchar(30) COLLATE NOCASE
);
CREATE TABLE materialappvouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL
);
CREATE INDEX ix_materialappvouchs_id ON materialappvouchs (id);
CREATE TABLE MatchVouch (
  id bigint PRIMARY KEY NOT NULL,
  PlanDate datetime,
  ccloser nvarchar(30) COLLATE NOCASE
);
CREATE TABLE MatchVouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL
);
CREATE INDEX ix_MatchVouchs_id ON MatchVouchs (id);
CREATE TABLE transvouch (
  id bigint PRIMARY KEY NOT NULL,
  ctvcode nvarchar(30) COLLATE NOCASE,
  dtvdate datetime,
  dVerifyDate datetime,
  csource nvarchar(50) COLLATE NOCASE,
  cowhcode nvarchar(30) COLLATE NOCASE,
  ciwhcode nvarchar(30) COLLATE NOCASE
);
CREATE TABLE transvouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  apptransids bigint
);
CREATE INDEX ix_transvouchs_id ON transvouchs (id);
CREATE TABLE assemvouch (
  id bigint PRIMARY KEY NOT NULL,
  cavcode nvarchar(30) COLLATE NOCASE,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  davdate datetime,
  dVerifyDate datetime
);
CREATE TABLE checkvouch (
  id bigint PRIMARY KEY NOT NULL,
  ccvcode nvarchar(30) COLLATE NOCASE,
  dcvdate datetime,
  dveridate datetime,
  cposition nvarchar(30) COLLATE NOCASE,
  cwhcode nvarchar(30) COLLATE NOCASE
);
CREATE TABLE CheckVouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL
);
CREATE INDEX ix_CheckVouchs_id ON CheckVouchs (id);
CREATE TABLE scrapvouch (
  Id bigint PRIMARY KEY NOT NULL,
  VT_ID int,
  cSpCode nvarchar(30) COLLATE NOCASE,
  cVouchType nvarchar(2) COLLATE NOCASE,
  dDate datetime,
  dVerifyDate datetime,
  cVerifyPerson nvarchar(30) COLLATE NOCASE,
  cMaker nvarchar(30) COLLATE NOCASE,
  cInWhcode nvarchar(30) COLLATE NOCASE,
  coutwhcode nvarchar(30) COLLATE NOCASE,
  cSource nvarchar(50) COLLATE NOCASE
);
CREATE TABLE scrapvouchs (
  AutoId bigint PRIMARY KEY NOT NULL,
  ID bigint NOT NULL,
  cInvCode nvarchar(60) COLLATE NOCASE,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  cFree1 nvarchar(120) COLLATE NOCASE,
  cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE,
  cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE,
  cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE,
  cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE,
  cFree10 nvarchar(120) COLLATE NOCASE,
  iSoType int,
  iSoDid nvarchar(60) COLLATE NOCASE,
  cBatch nvarchar(60) COLLATE NOCASE,
  cVMIVenCode nvarchar(20) COLLATE NOCASE,
  dmadedate datetime,
  dVDate datetime,
  cMassUnit smallint,
  iMassDate int,
  cAssUnit nvarchar(35) COLLATE NOCASE,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime,
  cBatchProperty1 nvarchar(120) COLLATE NOCASE,
  cBatchProperty2 nvarchar(120) COLLATE NOCASE,
  cBatchProperty3 nvarchar(120) COLLATE NOCASE,
  cBatchProperty4 nvarchar(120) COLLATE NOCASE,
  cBatchProperty5 nvarchar(120) COLLATE NOCASE,
  cBatchProperty6 nvarchar(120) COLLATE NOCASE,
  cBatchProperty7 nvarchar(120) COLLATE NOCASE,
  cBatchProperty8 nvarchar(120) COLLATE NOCASE,
  cBatchProperty9 nvarchar(120) COLLATE NOCASE,
  cBatchProperty10 nvarchar(120) COLLATE NOCASE
);
CREATE INDEX ix_scrapvouchs_id ON scrapvouchs (ID);
CREATE TABLE PP_ROPMain (
  muid bigint PRIMARY KEY NOT NULL,
  dcreatedate datetime,
  ccloser nvarchar(30) COLLATE NOCASE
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
  cverifier nvarchar(30) COLLATE NOCASE,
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
  cwhcode nvarchar(30) COLLATE NOCASE,
  dDate datetime,
  chandler nvarchar(30) COLLATE NOCASE,
  csource nvarchar(50) COLLATE NOCASE
);
CREATE TABLE AdjustPVouchs (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iquantity decimal(38,6),
  iinvsncount decimal(38,6),
  idirectiveid bigint
);
CREATE INDEX ix_AdjustPVouchs_id ON AdjustPVouchs (id);
CREATE TABLE St_QCQualifiedSNdetail (
  autoid bigint PRIMARY KEY NOT NULL,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  ddate datetime,
  chandler nvarchar(30) COLLATE NOCASE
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
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_InvPosAjust_sid ON ST_SNDetail_InvPosAjust (ivouchsid);
CREATE TABLE ST_SNDetail_MaOut (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_MaOut_sid ON ST_SNDetail_MaOut (ivouchsid);
CREATE TABLE ST_SNDetail_OtherIN (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_OtherIN_sid ON ST_SNDetail_OtherIN (ivouchsid);
CREATE TABLE ST_SNDetail_OtherOut (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_OtherOut_sid ON ST_SNDetail_OtherOut (ivouchsid);
CREATE TABLE ST_SNDetail_PROIN (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_PROIN_sid ON ST_SNDetail_PROIN (ivouchsid);
CREATE TABLE ST_SNDetail_PUIN (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_PUIN_sid ON ST_SNDetail_PUIN (ivouchsid);
CREATE TABLE ST_SNDetail_QA (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_QA_sid ON ST_SNDetail_QA (ivouchsid);
CREATE TABLE ST_SNDetail_QARecord (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_QARecord_sid ON ST_SNDetail_QARecord (ivouchsid);
CREATE TABLE ST_SNDetail_QC (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_QC_sid ON ST_SNDetail_QC (ivouchsid);
CREATE TABLE ST_SNDetail_QCQu (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_QCQu_sid ON ST_SNDetail_QCQu (ivouchsid);
CREATE TABLE ST_SNDetail_QCScrap (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_QCScrap_sid ON ST_SNDetail_QCScrap (ivouchsid);
CREATE TABLE ST_SNDetail_QCUnQ (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_QCUnQ_sid ON ST_SNDetail_QCUnQ (ivouchsid);
CREATE TABLE ST_SNDetail_SaleOut (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_SaleOut_sid ON ST_SNDetail_SaleOut (ivouchsid);
CREATE TABLE ST_SNDetail_SNAdjVouch (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_SNAdjVouch_sid ON ST_SNDetail_SNAdjVouch (ivouchsid);
CREATE TABLE ST_SNDetail_Tran (
  autoid integer PRIMARY KEY,
  ivouchsid bigint,
  cinvsn nvarchar(100) COLLATE NOCASE
);
CREATE INDEX ix_ST_SNDetail_Tran_sid ON ST_SNDetail_Tran (ivouchsid);
-- Stock balances, location detail and their rebuilds.
CREATE TABLE currentstockSTQC (
  cwhcode nvarchar(30) COLLATE NOCASE,
  cinvcode nvarchar(60) COLLATE NOCASE,
  iquantity decimal(38,6),
  inum decimal(38,6),
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  foutquantity decimal(38,6),
  foutnum decimal(38,6),
  finquantity decimal(38,6),
  finnum decimal(38,6),
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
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
  isodid nvarchar(60) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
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
  crdcode nvarchar(20) COLLATE NOCASE,
  cbustype nvarchar(50) COLLATE NOCASE,
  brdflag tinyint,
  cWhCode nvarchar(30) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cpersoncode nvarchar(30) COLLATE NOCASE,
  cInvCode nvarchar(60) COLLATE NOCASE,
  cFree1 nvarchar(120) COLLATE NOCASE,
  cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE,
  cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE,
  cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE,
  cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE,
  cFree10 nvarchar(120) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cbvencode nvarchar(20) COLLATE NOCASE,
  iPrice decimal(38,6),
  cBatch nvarchar(60) COLLATE NOCASE,
  dVDate datetime,
  dmadedate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime
);
CREATE INDEX ix_ST_TotalVenSum_key ON ST_TotalVenSum (cWhCode, cInvCode);
CREATE TABLE ST_AccountDataQc (
  cinvcode nvarchar(60) COLLATE NOCASE,
  cwhcode nvarchar(30) COLLATE NOCASE,
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
  iquantity decimal(38,10)
);
CREATE TABLE Invposition (
  autoid integer PRIMARY KEY,
  cwhcode nvarchar(30) COLLATE NOCASE,
  cposcode nvarchar(30) COLLATE NOCASE,
  cinvcode nvarchar(60) COLLATE NOCASE,
  cBatch nvarchar(60) COLLATE NOCASE,
  cFree1 nvarchar(120) COLLATE NOCASE,
  cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE,
  cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE,
  cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE,
  cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE,
  cFree10 nvarchar(120) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  iQuantity decimal(38,6),
  iNum decimal(38,6),
  bRdFlag tinyint,
  iTrackid bigint,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  cinvouchtype nvarchar(2) COLLATE NOCASE,
  ddate datetime,
  rdsid bigint,
  rdid bigint,
  csource nvarchar(50) COLLATE NOCASE,
  dvouchdate datetime,
  dveridate datetime,
  cverifier nvarchar(30) COLLATE NOCASE,
  chandler nvarchar(30) COLLATE NOCASE,
  imassdate int,
  cmassunit nvarchar(10) COLLATE NOCASE,
  dmadedate datetime,
  dvdate datetime,
  iexpiratdatecalcu smallint,
  dexpirationdate datetime,
  cexpirationdate nvarchar(10) COLLATE NOCASE
);
CREATE INDEX ix_Invposition_rdsid ON Invposition (cvouchtype, rdsid);
CREATE TABLE invpositionsum (
  autoid integer PRIMARY KEY,
  cinvcode nvarchar(60) COLLATE NOCASE,
  cwhcode nvarchar(30) COLLATE NOCASE,
  cposcode nvarchar(30) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  itrackid bigint,
  cinvouchtype nvarchar(2) COLLATE NOCASE,
  iquantity decimal(38,6),
  inum decimal(38,6),
  imassdate int,
  cmassunit nvarchar(10) COLLATE NOCASE,
  dmadedate datetime,
  dvdate datetime,
  iexpiratdatecalcu smallint,
  dexpirationdate datetime,
  cexpirationdate nvarchar(10) COLLATE NOCASE
);
CREATE TABLE mainbatch (
  autoid integer PRIMARY KEY,
  rdid bigint,
  cvouchtype nvarchar(2) COLLATE NOCASE,
  cinvcode nvarchar(60) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE
);
CREATE INDEX ix_mainbatch_rdid ON mainbatch (cvouchtype, rdid);
CREATE TABLE ST_PELockedDetail (
  autoid integer PRIMARY KEY,
  isotype int,
  isodid nvarchar(60) COLLATE NOCASE,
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
  cWhCode nvarchar(30) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cInvCode nvarchar(60) COLLATE NOCASE,
  cFree1 nvarchar(120) COLLATE NOCASE,
  cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE,
  cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE,
  cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE,
  cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE,
  cFree10 nvarchar(120) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cBatch nvarchar(60) COLLATE NOCASE,
  dVDate datetime,
  dmdate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime
);
CREATE INDEX ix_ST_MonthAccount_ym ON ST_MonthAccount (iYear, iMonth);
CREATE TABLE ST_MonthAccounts (
  iYear int,
  iMonth tinyint,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  crdcode nvarchar(20) COLLATE NOCASE,
  cbustype nvarchar(50) COLLATE NOCASE,
  cWhCode nvarchar(30) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cInvCode nvarchar(60) COLLATE NOCASE,
  cFree1 nvarchar(120) COLLATE NOCASE,
  cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE,
  cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE,
  cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE,
  cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE,
  cFree10 nvarchar(120) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cbvencode nvarchar(20) COLLATE NOCASE,
  cBatch nvarchar(60) COLLATE NOCASE,
  dVDate datetime,
  dmdate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime,
  cItem_class nvarchar(10) COLLATE NOCASE,
  cItemCode nvarchar(60) COLLATE NOCASE,
  cName nvarchar(255) COLLATE NOCASE,
  cItemCName nvarchar(20) COLLATE NOCASE,
  cDefine1 nvarchar(120) COLLATE NOCASE,
  cDefine2 nvarchar(120) COLLATE NOCASE,
  cDefine3 nvarchar(120) COLLATE NOCASE,
  cDefine4 nvarchar(120) COLLATE NOCASE,
  cDefine5 nvarchar(120) COLLATE NOCASE,
  cDefine6 nvarchar(120) COLLATE NOCASE,
  cDefine7 nvarchar(120) COLLATE NOCASE,
  cDefine8 nvarchar(120) COLLATE NOCASE,
  cDefine9 nvarchar(120) COLLATE NOCASE,
  cDefine10 nvarchar(120) COLLATE NOCASE,
  cDefine11 nvarchar(120) COLLATE NOCASE,
  cDefine12 nvarchar(120) COLLATE NOCASE,
  cDefine13 nvarchar(120) COLLATE NOCASE,
  cDefine14 nvarchar(120) COLLATE NOCASE,
  cDefine15 nvarchar(120) COLLATE NOCASE,
  cDefine16 nvarchar(120) COLLATE NOCASE,
  cDefine22 nvarchar(120) COLLATE NOCASE,
  cDefine23 nvarchar(120) COLLATE NOCASE,
  cDefine24 nvarchar(120) COLLATE NOCASE,
  cDefine25 nvarchar(120) COLLATE NOCASE,
  cDefine26 nvarchar(120) COLLATE NOCASE,
  cDefine27 nvarchar(120) COLLATE NOCASE,
  cDefine28 nvarchar(120) COLLATE NOCASE,
  cDefine29 nvarchar(120) COLLATE NOCASE,
  cDefine30 nvarchar(120) COLLATE NOCASE,
  cDefine31 nvarchar(120) COLLATE NOCASE,
  cDefine32 nvarchar(120) COLLATE NOCASE,
  cDefine33 nvarchar(120) COLLATE NOCASE,
  cDefine34 nvarchar(120) COLLATE NOCASE,
  cDefine35 nvarchar(120) COLLATE NOCASE,
  cDefine36 nvarchar(120) COLLATE NOCASE,
  cDefine37 nvarchar(120) COLLATE NOCASE
);
CREATE INDEX ix_ST_MonthAccounts_ym ON ST_MonthAccounts (iYear, iMonth);
CREATE TABLE ST_MonthAccountv (
  iYear int,
  iMonth tinyint,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  cWhCode nvarchar(30) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cInvCode nvarchar(60) COLLATE NOCASE,
  cFree1 nvarchar(120) COLLATE NOCASE,
  cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE,
  cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE,
  cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE,
  cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE,
  cFree10 nvarchar(120) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cBatch nvarchar(60) COLLATE NOCASE,
  dVDate datetime,
  dmdate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime
);
CREATE INDEX ix_ST_MonthAccountv_ym ON ST_MonthAccountv (iYear, iMonth);
CREATE TABLE ST_MonthAccountVs (
  iYear int,
  iMonth tinyint,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  crdcode nvarchar(20) COLLATE NOCASE,
  cbustype nvarchar(50) COLLATE NOCASE,
  cWhCode nvarchar(30) COLLATE NOCASE,
  cDepCode nvarchar(30) COLLATE NOCASE,
  cInvCode nvarchar(60) COLLATE NOCASE,
  cFree1 nvarchar(120) COLLATE NOCASE,
  cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE,
  cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE,
  cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE,
  cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE,
  cFree10 nvarchar(120) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cbvencode nvarchar(20) COLLATE NOCASE,
  cBatch nvarchar(60) COLLATE NOCASE,
  dVDate datetime,
  dmdate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime,
  cItem_class nvarchar(10) COLLATE NOCASE,
  cItemCode nvarchar(60) COLLATE NOCASE,
  cName nvarchar(255) COLLATE NOCASE,
  cItemCName nvarchar(20) COLLATE NOCASE,
  cDefine1 nvarchar(120) COLLATE NOCASE,
  cDefine2 nvarchar(120) COLLATE NOCASE,
  cDefine3 nvarchar(120) COLLATE NOCASE,
  cDefine4 nvarchar(120) COLLATE NOCASE,
  cDefine5 nvarchar(120) COLLATE NOCASE,
  cDefine6 nvarchar(120) COLLATE NOCASE,
  cDefine7 nvarchar(120) COLLATE NOCASE,
  cDefine8 nvarchar(120) COLLATE NOCASE,
  cDefine9 nvarchar(120) COLLATE NOCASE,
  cDefine10 nvarchar(120) COLLATE NOCASE,
  cDefine11 nvarchar(120) COLLATE NOCASE,
  cDefine12 nvarchar(120) COLLATE NOCASE,
  cDefine13 nvarchar(120) COLLATE NOCASE,
  cDefine14 nvarchar(120) COLLATE NOCASE,
  cDefine15 nvarchar(120) COLLATE NOCASE,
  cDefine16 nvarchar(120) COLLATE NOCASE,
  cDefine22 nvarchar(120) COLLATE NOCASE,
  cDefine23 nvarchar(120) COLLATE NOCASE,
  cDefine24 nvarchar(120) COLLATE NOCASE,
  cDefine25 nvarchar(120) COLLATE NOCASE,
  cDefine26 nvarchar(120) COLLATE NOCASE,
  cDefine27 nvarchar(120) COLLATE NOCASE,
  cDefine28 nvarchar(120) COLLATE NOCASE,
  cDefine29 nvarchar(120) COLLATE NOCASE,
  cDefine30 nvarchar(120) COLLATE NOCASE,
  cDefine31 nvarchar(120) COLLATE NOCASE,
  cDefine32 nvarchar(120) COLLATE NOCASE,
  cDefine33 nvarchar(120) COLLATE NOCASE,
  cDefine34 nvarchar(120) COLLATE NOCASE,
  cDefine35 nvarchar(120) COLLATE NOCASE,
  cDefine36 nvarchar(120) COLLATE NOCASE,
  cDefine37 nvarchar(120) COLLATE NOCASE
);
CREATE INDEX ix_ST_MonthAccountVs_ym ON ST_MonthAccountVs (iYear, iMonth);
CREATE TABLE ST_MonthAccountCheck (
  iYear int,
  iMonth tinyint,
  cVouchtype nvarchar(2) COLLATE NOCASE,
  iNum decimal(38,6),
  iQuantity decimal(38,6),
  iVNum decimal(38,6),
  iVQuantity decimal(38,6),
  cWhCode nvarchar(30) COLLATE NOCASE,
  cInvCode nvarchar(60) COLLATE NOCASE,
  cFree1 nvarchar(120) COLLATE NOCASE,
  cFree2 nvarchar(120) COLLATE NOCASE,
  cFree3 nvarchar(120) COLLATE NOCASE,
  cFree4 nvarchar(120) COLLATE NOCASE,
  cFree5 nvarchar(120) COLLATE NOCASE,
  cFree6 nvarchar(120) COLLATE NOCASE,
  cFree7 nvarchar(120) COLLATE NOCASE,
  cFree8 nvarchar(120) COLLATE NOCASE,
  cFree9 nvarchar(120) COLLATE NOCASE,
  cFree10 nvarchar(120) COLLATE NOCASE,
  cvmivencode nvarchar(20) COLLATE NOCASE,
  cBatch nvarchar(60) COLLATE NOCASE,
  isodid nvarchar(60) COLLATE NOCASE,
  isotype int,
  dVDate datetime,
  dmdate datetime,
  iMassDate int,
  cMassUnit smallint,
  iExpiratDateCalcu smallint,
  cExpirationdate nvarchar(10) COLLATE NOCASE,
  dExpirationdate datetime,
  cinvouchtype nvarchar(2) COLLATE NOCASE,
  iTrackid bigint
);
CREATE INDEX ix_ST_MonthAccountCheck_ym ON ST_MonthAccountCheck (iYear, iMonth);
CREATE TABLE ST_DefineSet (
  id integer PRIMARY KEY,
  citemname nvarchar(50) COLLATE NOCASE,
  bSel nvarchar(1) COLLATE NOCASE
);
-- Master data and configuration read by stock.
CREATE TABLE warehouse (
  cwhcode nvarchar(30) COLLATE NOCASE PRIMARY KEY NOT NULL,
  cwhname nvarchar(50) COLLATE NOCASE,
  bWhPos bit,
  bControlSerial bit,
  bProxyWh bit
);
CREATE TABLE inventory (
  cinvcode nvarchar(60) COLLATE NOCASE PRIMARY KEY NOT NULL,
  cinvname nvarchar(255) COLLATE NOCASE,
  bSerial bit,
  btrack bit,
  bspecialorder bit,
  igrouptype tinyint,
  csrpolicy nvarchar(2) COLLATE NOCASE,
  cstcomunitcode nvarchar(35) COLLATE NOCASE
);
CREATE TABLE computationunit (
  ccomunitcode nvarchar(35) COLLATE NOCASE PRIMARY KEY NOT NULL,
  iChangRate decimal(38,6)
);
CREATE TABLE AA_BatchProperty (
  autoid integer PRIMARY KEY,
  cinvcode nvarchar(60) COLLATE NOCASE,
  cbatch nvarchar(60) COLLATE NOCASE,
  cfree1 nvarchar(120) COLLATE NOCASE,
  cfree2 nvarchar(120) COLLATE NOCASE,
  cfree3 nvarchar(120) COLLATE NOCASE,
  cfree4 nvarchar(120) COLLATE NOCASE,
  cfree5 nvarchar(120) COLLATE NOCASE,
  cfree6 nvarchar(120) COLLATE NOCASE,
  cfree7 nvarchar(120) COLLATE NOCASE,
  cfree8 nvarchar(120) COLLATE NOCASE,
  cfree9 nvarchar(120) COLLATE NOCASE,
  cfree10 nvarchar(120) COLLATE NOCASE,
  cBatchProperty1 nvarchar(120) COLLATE NOCASE,
  cBatchProperty2 nvarchar(120) COLLATE NOCASE,
  cBatchProperty3 nvarchar(120) COLLATE NOCASE,
  cBatchProperty4 nvarchar(120) COLLATE NOCASE,
  cBatchProperty5 nvarchar(120) COLLATE NOCASE,
  cBatchProperty6 nvarchar(120) COLLATE NOCASE,
  cBatchProperty7 nvarchar(120) COLLATE NOCASE,
  cBatchProperty8 nvarchar(120) COLLATE NOCASE,
  cBatchProperty9 nvarchar(120) COLLATE NOCASE,
  cBatchProperty10 nvarchar(120) COLLATE NOCASE
);
CREATE INDEX ix_AA_BatchProperty_key ON AA_BatchProperty (cinvcode, cbatch);
CREATE TABLE AA_RequirementClass (
  crclasscode nvarchar(50) COLLATE NOCASE PRIMARY KEY NOT NULL,
  dstopdate datetime
);
CREATE TABLE v_aa_enum (
  enumtype nvarchar(50) COLLATE NOCASE NOT NULL,
  enumcode nvarchar(20) COLLATE NOCASE NOT NULL,
  enumname nvarchar(100) COLLATE NOCASE,
  PRIMARY KEY (enumtype, enumcode)
);
CREATE TABLE VoucherTemplates (
  VT_ID integer PRIMARY KEY,
  VT_CardNumber nvarchar(30) COLLATE NOCASE,
  VT_TemplateMode int
);
-- Other modules' documents read by stock (added here until their owners add them).
CREATE TABLE so_somain (
  id bigint PRIMARY KEY NOT NULL,
  csocode nvarchar(30) COLLATE NOCASE
);
CREATE TABLE so_sodetails (
  isosid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL
);
CREATE INDEX ix_so_sodetails_id ON so_sodetails (id);
CREATE TABLE ex_order (
  id bigint PRIMARY KEY NOT NULL,
  ccode nvarchar(30) COLLATE NOCASE
);
CREATE TABLE ex_orderdetail (
  autoid bigint PRIMARY KEY NOT NULL,
  id bigint NOT NULL
);
CREATE INDEX ix_ex_orderdetail_id ON ex_orderdetail (id);
CREATE TABLE DispatchList (
  DLID bigint PRIMARY KEY NOT NULL,
  csvouchtype nvarchar(20) COLLATE NOCASE
);
CREATE TABLE DispatchLists (
  iDLsID bigint PRIMARY KEY NOT NULL,
  DLID bigint NOT NULL
);
CREATE INDEX ix_DispatchLists_DLID ON DispatchLists (DLID);
CREATE TABLE mom_moallocate (
  AllocateId bigint PRIMARY KEY NOT NULL
);
CREATE TABLE om_momaterials (
  MOMaterialsID bigint PRIMARY KEY NOT NULL
);




-- ============================================================
-- Inventory accounting (IA)
-- ============================================================



-- ============================================================
-- Manufacturing and payables (read by the modules)
-- ============================================================

