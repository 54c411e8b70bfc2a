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



-- ============================================================
-- Inventory accounting (IA)
-- ============================================================



-- ============================================================
-- Manufacturing and payables (read by the modules)
-- ============================================================

