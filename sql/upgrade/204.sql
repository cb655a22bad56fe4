-- Schema 2.03 to 2.04: texts that lists sort or search by take the Polish order of the code page
-- (L before £, ¯ last). Changing a column's domain rebuilds its indexes.
execute block as begin
  if (not exists(select 1 from RDB$FIELDS where RDB$FIELD_NAME = 'D_PL_6')) then
    execute statement 'create domain D_PL_6 as varchar(6) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$FIELDS where RDB$FIELD_NAME = 'D_PL_10')) then
    execute statement 'create domain D_PL_10 as varchar(10) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$FIELDS where RDB$FIELD_NAME = 'D_PL_20')) then
    execute statement 'create domain D_PL_20 as varchar(20) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$FIELDS where RDB$FIELD_NAME = 'D_PL_30')) then
    execute statement 'create domain D_PL_30 as varchar(30) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$FIELDS where RDB$FIELD_NAME = 'D_PL_40')) then
    execute statement 'create domain D_PL_40 as varchar(40) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$FIELDS where RDB$FIELD_NAME = 'D_PL_50')) then
    execute statement 'create domain D_PL_50 as varchar(50) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$FIELDS where RDB$FIELD_NAME = 'D_PL_80')) then
    execute statement 'create domain D_PL_80 as varchar(80) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$FIELDS where RDB$FIELD_NAME = 'D_PL_250')) then
    execute statement 'create domain D_PL_250 as varchar(250) character set WIN1250 collate PXW_PLK';
end???
alter table L_GOSCIE alter column NAZWA_GO type D_PL_40???
alter table L_GOSCIE alter column K_P_GO type D_PL_6???
alter table L_GOSCIE alter column MIASTO_GO type D_PL_30???
alter table L_GOSCIE alter column ULICA_GO type D_PL_30???
alter table L_GOSCIE alter column NR_GO type D_PL_10???
alter table L_GOSCIE alter column TEL_GO type D_PL_20???
alter table L_GOSCIE alter column UWAGI type D_PL_50???
alter table L_FIRMY alter column NAZWA_FI_1 type D_PL_80???
alter table L_FIRMY alter column NAZWA_FI_2 type D_PL_80???
alter table L_FIRMY alter column KOD_FI type D_PL_20???
alter table L_FIRMY alter column MIASTO_FI type D_PL_30???
alter table L_FIRMY alter column ULICA_FI type D_PL_30???
alter table L_FIRMY alter column TEL_FI type D_PL_20???
alter table L_FIRMY alter column NIP_FI type D_PL_20???
alter table L_FIRMY alter column FAX_FI type D_PL_20???
alter table L_FIRMY alter column UWAGI_FI type D_PL_250???
alter table L_KRAJE alter column NAZWA_KR type D_PL_20???
-- The guest list reads its pages along (sort column, key).
drop index IX_L_GOSCIE_NAZWA???
create index IX_L_GOSCIE_NAZWA on L_GOSCIE (NAZWA_GO, ID_GO)???
drop index IX_L_GOSCIE_NAZWA_D???
create descending index IX_L_GOSCIE_NAZWA_D on L_GOSCIE (NAZWA_GO, ID_GO)???
drop index IX_L_GOSCIE_K_P???
create index IX_L_GOSCIE_K_P on L_GOSCIE (K_P_GO, ID_GO)???
drop index IX_L_GOSCIE_K_P_D???
create descending index IX_L_GOSCIE_K_P_D on L_GOSCIE (K_P_GO, ID_GO)???
drop index IX_L_GOSCIE_MIASTO???
create index IX_L_GOSCIE_MIASTO on L_GOSCIE (MIASTO_GO, ID_GO)???
drop index IX_L_GOSCIE_MIASTO_D???
create descending index IX_L_GOSCIE_MIASTO_D on L_GOSCIE (MIASTO_GO, ID_GO)???
drop index IX_L_GOSCIE_ULICA???
create index IX_L_GOSCIE_ULICA on L_GOSCIE (ULICA_GO, ID_GO)???
drop index IX_L_GOSCIE_ULICA_D???
create descending index IX_L_GOSCIE_ULICA_D on L_GOSCIE (ULICA_GO, ID_GO)???
drop index IX_L_GOSCIE_NR???
create index IX_L_GOSCIE_NR on L_GOSCIE (NR_GO, ID_GO)???
drop index IX_L_GOSCIE_NR_D???
create descending index IX_L_GOSCIE_NR_D on L_GOSCIE (NR_GO, ID_GO)???
drop index IX_L_GOSCIE_TEL???
create index IX_L_GOSCIE_TEL on L_GOSCIE (TEL_GO, ID_GO)???
drop index IX_L_GOSCIE_TEL_D???
create descending index IX_L_GOSCIE_TEL_D on L_GOSCIE (TEL_GO, ID_GO)???
drop index IX_L_GOSCIE_UWAGI???
create index IX_L_GOSCIE_UWAGI on L_GOSCIE (UWAGI, ID_GO)???
drop index IX_L_GOSCIE_UWAGI_D???
create descending index IX_L_GOSCIE_UWAGI_D on L_GOSCIE (UWAGI, ID_GO)???
update PROGRAM set VER_BASE = '2.04' where VER_BASE = '2.03'???
