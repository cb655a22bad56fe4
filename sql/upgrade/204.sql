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
-- Indexes of the free-room search.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_REZERWA_ZAK')) then
    execute statement 'create index IX_L_REZERWA_ZAK on L_REZERWA (DATA_ZAK)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_POBYT_ZAK')) then
    execute statement 'create index IX_L_POBYT_ZAK on L_POBYT (DATA_ZAK)';
end???
-- Events of closures and of changed rooms.
create or alter trigger BEZCZYN_ZDARZENIE for L_BEZCZYN active after insert or update or delete position 0 as
begin
  post_event 'BEZCZYN';
end???
create or alter trigger POKOJE_ZDARZENIE for L_POKOJE active after insert or update or delete position 0 as
begin
  if (rdb$get_context('USER_SESSION', 'WIRU_BEZ_POBYT') is distinct from '1') then
    if (inserting or deleting or (new.REZ is not distinct from old.REZ and new.STR is not distinct from old.STR)) then
      post_event 'POBYT';
end???
-- Archived bar and telephone charges of a stay; the board plan procedures.
create or alter procedure KOP_ARCH_ZAWART_BAR (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into TEMP_11 (KOMP, ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P,
                       KOD_VAT, NR_PARAG, ROZLICZ)
    select :POM1, B.ID_BAR, B.DATA_BAR, B.GODZ_BAR, B.TOWAR, B.NR_POK, B.WART_N, B.WART_B, B.ILOSC, B.VAT_P,
           B.KOD_VAT, B.NR_PARAG, B.ROZLICZ
      from BAR_ARCH B
      where B.ID_PB = :A;
end???
create or alter procedure KOP_ARCH_ZAWART_TEL (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into TEMP_12 (KOMP, ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ, NR_POK)
    select :POM1, T.ID_TELE, T.DATA_TEL, T.GODZ_TEL, T.CZAS, T.NR_TEL, T.NR_WYB, T.KOSZT, T.IMPULSY, T.ROZLICZ,
           T.NR_POK
      from TELE_ARCH T
      where T.ID_PB = :A;
end???
create or alter procedure KOP_BAZA_ZAWART_WYZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into TEMP_09 (DATA, MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B, MENU_2B, MENU_3B, MENU_4B, MENU_5B,
                       KOMP, STR, PL_1, PL_2, PL_3, PL_4, PL_5)
    select W.DATA, coalesce(W.MENU_1, 0), coalesce(W.MENU_2, 0), coalesce(W.MENU_3, 0), coalesce(W.MENU_4, 0),
           coalesce(W.MENU_5, 0), coalesce(W.MENU_1B, 0), coalesce(W.MENU_2B, 0), coalesce(W.MENU_3B, 0),
           coalesce(W.MENU_4B, 0), coalesce(W.MENU_5B, 0), :POM2, '',
           coalesce(W.PL_1, 1), coalesce(W.PL_2, 1), coalesce(W.PL_3, 1), coalesce(W.PL_4, 1), coalesce(W.PL_5, 1)
      from L_WYZYW W
      where (:POM1 = 'R' and W.MENU = 'R' and W.ID_REZ = :A)
         or (:POM1 = 'P' and W.MENU = 'P' and W.ID_PB = :A)
      order by W.DATA;
end???
create or alter procedure KOP_ZAWART_BAZA_WYZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into L_WYZYW (ID_PB, MENU, MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B, MENU_2B, MENU_3B, MENU_4B,
                       MENU_5B, DATA, ID_REZ, PL_1, PL_2, PL_3, PL_4, PL_5)
    select case when :POM1 = 'P' then :A else 0 end, :POM1,
           T.MENU_1, T.MENU_2, T.MENU_3, T.MENU_4, T.MENU_5, T.MENU_1B, T.MENU_2B, T.MENU_3B, T.MENU_4B, T.MENU_5B,
           T.DATA, case when :POM1 = 'R' then :A else 0 end, T.PL_1, T.PL_2, T.PL_3, T.PL_4, T.PL_5
      from TEMP_09 T
      where T.KOMP = :POM2
      order by T.DATA;
end???
create or alter procedure ZEROWANIE_WYZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable P1 smallint;
declare variable P2 smallint;
declare variable P3 smallint;
declare variable P4 smallint;
declare variable P5 smallint;
begin
  select first 1 PL_1, PL_2, PL_3, PL_4, PL_5 from TEMP_09 where KOMP = :POM2 order by DATA
    into :P1, :P2, :P3, :P4, :P5;
  if (P1 is null) then
    select first 1 coalesce(PL_SN, 1), coalesce(PL_OB, 1), coalesce(PL_KO, 1), coalesce(PL_OC, 1), coalesce(PL_PR, 1)
      from SYSTEM_2 into :P1, :P2, :P3, :P4, :P5;
  insert into TEMP_09 (DATA, MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B, MENU_2B, MENU_3B, MENU_4B, MENU_5B,
                       KOMP, STR, PL_1, PL_2, PL_3, PL_4, PL_5)
    values (:POM1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :POM2, '', coalesce(:P1, 1), coalesce(:P2, 1), coalesce(:P3, 1),
            coalesce(:P4, 1), coalesce(:P5, 1));
end???
-- Number holds belong to a live attachment.
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'LOCK'
                 and RDB$FIELD_NAME = 'POLACZENIE')) then
    execute statement 'alter table LOCK add POLACZENIE bigint';
end???
create or alter trigger LOCK_POLACZENIE for LOCK active before insert or update position 0 as
begin
  new.POLACZENIE = current_connection;
end???
create or alter procedure POLACZENIE_ZYWE (ID bigint) returns (ZYWE smallint, PID integer)
as
begin
  ZYWE = 0;
  in autonomous transaction do
    for select 1, MON$SERVER_PID from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID into :ZYWE, :PID do
      ZYWE = 1;
  suspend;
end???
update PROGRAM set VER_BASE = '2.04' where VER_BASE = '2.03'???
