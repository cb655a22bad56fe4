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
  if (not exists(select 1 from RDB$FIELDS where RDB$FIELD_NAME = 'D_PL_170')) then
    execute statement 'create domain D_PL_170 as varchar(170) character set WIN1250 collate PXW_PLK';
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
-- Bar and telephone charges of a stay to and from their archives.
-- Check-out: the bar charges of stay A (the rule of KOP_BAZA_ZAWART_BAR) move to BAR_ARCH.
create or alter procedure BAR_BAZA_ARCH (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
declare variable ID integer;
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  for select B.ID_BAR from BAR B
        where B.ID_BAR <> 0
          and B.NR_POK in (select O.NR_POK from L_OBSADA O where O.ID_PB = :A and O.POZ = 1)
          and ((B.DATA_BAR = :F and :POCZ <= B.GODZ_BAR)
            or (:F < B.DATA_BAR and B.DATA_BAR < :L)
            or (B.DATA_BAR = :L and B.GODZ_BAR < :KON))
        into :ID do
  begin
    insert into BAR_ARCH (ID_BAR, ID_PB, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT,
                          NR_PARAG, ROZLICZ)
      select ID_BAR, :A, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ
        from BAR where ID_BAR = :ID;
    delete from BAR where ID_BAR = :ID;
  end
end???

-- Check-out: the telephone calls of stay A (the rule of KOP_BAZA_ZAWART_TEL) move to TELE_ARCH with
-- the room whose extension made them.
create or alter procedure TEL_BAZA_ARCH (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
declare variable ID integer;
declare variable NR smallint;
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  for select T.ID_TELE,
             (select first 1 P.NR_POK from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                where O.ID_PB = :A and O.POZ = 1 and P.NR_TEL = T.NR_TEL)
        from TELE T
        where T.ID_TELE <> 0 and T.NR_TEL <> ''
          and T.NR_TEL in (select P.NR_TEL from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                             where O.ID_PB = :A and O.POZ = 1)
          and ((T.DATA_TEL = :F and :POCZ <= T.GODZ_TEL)
            or (:F < T.DATA_TEL and T.DATA_TEL < :L)
            or (T.DATA_TEL = :L and T.GODZ_TEL < :KON))
        into :ID, :NR do
  begin
    insert into TELE_ARCH (ID_TELE, ID_PB, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ, NR_POK)
      select ID_TELE, :A, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ, :NR
        from TELE where ID_TELE = :ID;
    delete from TELE where ID_TELE = :ID;
  end
end???

-- Restore from the archive: the archived bar charges of stay A come back to BAR under their keys.
create or alter procedure BAR_ARCH_BAZA (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into BAR (ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ)
    select ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ
      from BAR_ARCH where ID_PB = :A;
  delete from BAR_ARCH where ID_PB = :A;
end???

-- Restore from the archive: the archived calls of stay A come back to TELE under their keys.
create or alter procedure TEL_ARCH_BAZA (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into TELE (ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ)
    select ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ
      from TELE_ARCH where ID_PB = :A;
  delete from TELE_ARCH where ID_PB = :A;
end???
-- A reservation number is given once in its year (kept off a database that already repeats one).
execute block as begin
  if (not exists(select 1 from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = 'UQ_L_REZERWA_NR')
      and not exists(select 1 from L_REZERWA where NR_REZ is not null and ROK is not null
                     group by ROK, NR_REZ having count(*) > 1)) then
    execute statement 'alter table L_REZERWA add constraint UQ_L_REZERWA_NR unique (ROK, NR_REZ)';
end???
-- Free-room marks are scratch rows of one workstation's session: kept out of the database file.
execute block as begin
  if (exists(select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'WOLNE_POKOJE_WYZNACZ')) then
    execute statement 'drop procedure WOLNE_POKOJE_WYZNACZ';
  if (exists(select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'WOLNE_POKOJE_ZNACZ')) then
    execute statement 'drop procedure WOLNE_POKOJE_ZNACZ';
end???
-- A database of a later schema shows its marks through a view of that name.
execute block as begin
  if (exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ZN_POKOI' and RDB$VIEW_BLR is not null)) then
    execute statement 'drop view ZN_POKOI';
  else
    execute statement 'drop table ZN_POKOI';
end???
create global temporary table ZN_POKOI (
  KOMP D_KOMP not null,
  NR_POK smallint not null,
  REZ D_ZNAK default 'W',
  STR D_ZNAK default 'P',
  primary key (KOMP, NR_POK)
) on commit preserve rows???
-- Free-room marks of a workstation for a period: REZ of every room from the taken rooms found by
-- the overlap query (ZAJETE: character n + 1 is 'Z' when room n is taken, for rooms up to 32764;
-- bit n - 32765 of NAD for the rooms above; WSZ = 1 when the whole property is closed). With at
-- least one room free the free ones are offered (STR 'P') and the rooms of the caller's work list
-- (LISTA 1: reservation, 2: stay) chosen (STR 'L'); a taken one of them stays out of both sides.
-- Rows whose marks stay as they were are not written. Returns the number of free rooms.
create or alter procedure WOLNE_POKOJE_ZNACZ (KOMP varchar(15), ZAJETE varchar(32765), NAD smallint,
                                            WSZ smallint, LISTA smallint)
returns (WOLNE integer)
as
declare variable W smallint = 0;
begin
  select count(*) from L_POKOJE P
    where P.NR_POK <> 0 and :WSZ = 0
      and not (substring(:ZAJETE from P.NR_POK + 1 for 1) = 'Z'
               or (P.NR_POK >= 32765 and bin_and(:NAD, bin_shl(1, maxvalue(P.NR_POK - 32765, 0))) <> 0))
    into :WOLNE;
  if (LISTA = 1 and exists(select 1 from L_POZREZ L where L.KOMP = :KOMP)) then W = 1;
  if (LISTA = 2 and exists(select 1 from L_POZOB L where L.KOMP = :KOMP and L.POZ = 1)) then W = 2;
  merge into ZN_POKOI Z
    using (select P.NR_POK, iif(:WSZ = 1 or (substring(:ZAJETE from P.NR_POK + 1 for 1) = 'Z'
                                   or (P.NR_POK >= 32765
                                       and bin_and(:NAD, bin_shl(1, maxvalue(P.NR_POK - 32765, 0))) <> 0)),
                      'Z', 'W') as REZ,
                  iif((:W = 1 and exists(select 1 from L_POZREZ L where L.KOMP = :KOMP and L.NR_POK = P.NR_POK))
                      or (:W = 2 and exists(select 1 from L_POZOB L
                                            where L.KOMP = :KOMP and L.NR_POK = P.NR_POK and L.POZ = 1)),
                      'L', 'P') as STR
             from L_POKOJE P where P.NR_POK <> 0) S
    on Z.KOMP = :KOMP and Z.NR_POK = S.NR_POK
    when matched and (Z.REZ is distinct from S.REZ
                      or (:WOLNE > 0 and (S.REZ = 'W' or S.STR = 'L') and Z.STR is distinct from S.STR)) then
      update set REZ = S.REZ, STR = iif(:WOLNE > 0 and (S.REZ = 'W' or S.STR = 'L'), S.STR, Z.STR)
    when not matched then
      insert (KOMP, NR_POK, REZ, STR) values (:KOMP, S.NR_POK, S.REZ, iif(:WOLNE > 0, S.STR, 'P'));
  suspend;
end???
-- Free rooms of a period in one call: the overlap query (reservations, stays, closures; POTW = 1
-- lets only confirmed reservations block, REZ and PB are left out when not null) gives the taken
-- rooms, which WOLNE_POKOJE_ZNACZ marks for the workstation. Returns the number of free rooms.
create or alter procedure WOLNE_POKOJE_WYZNACZ (KOMP varchar(15), PRZ varchar(10), WYJ varchar(10),
                                              DZIS varchar(10), POTW smallint, REZ integer, PB integer,
                                              LISTA smallint)
returns (WOLNE integer)
as
declare variable OD varchar(10);
declare variable NR integer;
declare variable ZAJETE varchar(32765) = '';
declare variable NAD smallint = 0;
declare variable WSZ smallint = 0;
begin
  OD = maxvalue(PRZ, DZIS);
  for select K.NR_POK from L_REZERWA R inner join L_POKREZ K on K.ID_REZ = R.ID_REZ
        where R.DATA_ZAK > :PRZ and R.DATA_ROZ || '' < :WYJ and R.ARCH = 'N'
          and (:POTW = 0 or R.POTWIERDZ = 'Tak') and (:REZ is null or R.ID_REZ <> :REZ)
      union select O.NR_POK from L_POBYT T inner join L_OBSADA O on O.ID_PB = T.ID_PB
        where T.DATA_ZAK > :OD and T.DATA_ROZ || '' < :WYJ and O.POZ = 1 and (:PB is null or T.ID_PB <> :PB)
      union select B.NR_POK from L_BEZCZYN B
        where B.DATA_ZAK > :OD and B.DATA_ROZ < :WYJ
      into :NR do
  begin
    if (NR = 0) then WSZ = 1;
    if (NR >= 32765) then
      NAD = bin_or(NAD, bin_shl(1, NR - 32765));
    else if (NR >= 0) then
    begin
      if (char_length(ZAJETE) <= NR) then ZAJETE = rpad(ZAJETE, NR + 1, '-');
      ZAJETE = overlay(ZAJETE placing 'Z' from NR + 1 for 1);
    end
  end
  select WOLNE from WOLNE_POKOJE_ZNACZ(:KOMP, :ZAJETE, :NAD, :WSZ, :LISTA) into :WOLNE;
  suspend;
end???
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_GOSCIE' and RDB$FIELD_NAME = 'FIRMA_GO')) then
    execute statement 'alter table L_GOSCIE add FIRMA_GO D_PL_80';
end???
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_GOSCIE' and RDB$FIELD_NAME = 'SZUKAJ_GO')) then
    execute statement 'alter table L_GOSCIE add SZUKAJ_GO D_PL_170';
end???
alter table L_GOSCIE alter column KOMP set default ''???
update L_GOSCIE G set FIRMA_GO = (select F.NAZWA_FI_1 from L_FIRMY F where F.ID_FI = G.ID_FI)???
-- The guest list sorts by the company name too, without a join; renames reach the guests by ID_FI.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_FIRMA')) then
    execute statement 'create index IX_L_GOSCIE_FIRMA on L_GOSCIE (FIRMA_GO, ID_GO)';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_FIRMA_D')) then
    execute statement 'create descending index IX_L_GOSCIE_FIRMA_D on L_GOSCIE (FIRMA_GO, ID_GO)';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_FI')) then
    execute statement 'create index IX_L_GOSCIE_FI on L_GOSCIE (ID_FI)';
end???
create or alter trigger L_GOSCIE_FIRMA for L_GOSCIE active before insert or update position 1 as
begin
  if (inserting or new.ID_FI is distinct from old.ID_FI) then
    new.FIRMA_GO = (select NAZWA_FI_1 from L_FIRMY where ID_FI = new.ID_FI);
end???
create or alter trigger L_FIRMY_GOSCIE for L_FIRMY active after insert or update or delete position 1 as
begin
  if (not inserting) then
    if (deleting or new.ID_FI <> old.ID_FI) then
      update L_GOSCIE set FIRMA_GO = null where ID_FI = old.ID_FI;
  if (inserting or (updating and (new.ID_FI <> old.ID_FI or new.NAZWA_FI_1 is distinct from old.NAZWA_FI_1))) then
    update L_GOSCIE set FIRMA_GO = new.NAZWA_FI_1 where ID_FI = new.ID_FI;
end???
-- A find over the guest list searches these texts joined: one column to read instead of five.
create or alter trigger L_GOSCIE_SZUKAJ for L_GOSCIE active before insert or update position 2 as
begin
  new.SZUKAJ_GO = coalesce(new.NAZWA_GO, '') || coalesce(new.MIASTO_GO, '') || coalesce(new.ULICA_GO, '')
                  || coalesce(new.TEL_GO, '') || coalesce(new.UWAGI, '');
end???
update L_GOSCIE set SZUKAJ_GO = coalesce(NAZWA_GO, '') || coalesce(MIASTO_GO, '') || coalesce(ULICA_GO, '')
                                || coalesce(TEL_GO, '') || coalesce(UWAGI, '')
  where SZUKAJ_GO is null???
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
-- The stays' event is also skipped for one unit of work (the transaction's context).
create or alter trigger POBYT_POPRAW for L_POBYT active after update position 0 as
begin
  if (coalesce(rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_POBYT'),
               rdb$get_context('USER_SESSION', 'WIRU_BEZ_POBYT')) is distinct from '1') then
    post_event 'POBYT';
end???
create or alter trigger POBYT_ZDARZENIE for L_POBYT active after insert or delete position 0 as
begin
  if (coalesce(rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_POBYT'),
               rdb$get_context('USER_SESSION', 'WIRU_BEZ_POBYT')) is distinct from '1') then
    post_event 'POBYT';
end???
-- A unit of work that rewrites several reservations suppresses their events for itself only.
create or alter trigger REZERWA_POPRAW for L_REZERWA active after update position 0 as
begin
  if (rdb$get_context('USER_SESSION', 'WIRU_BEZ_REZERWA') is distinct from '1'
      and rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_REZERWA') is distinct from '1') then
    post_event 'REZERWA';
end???
create or alter trigger REZERWA_ZDARZENIE for L_REZERWA active after insert or delete position 0 as
begin
  if (rdb$get_context('USER_SESSION', 'WIRU_BEZ_REZERWA') is distinct from '1'
      and rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_REZERWA') is distinct from '1') then
    post_event 'REZERWA';
end???
-- Three-letter pieces of the guests' search texts.
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_GOSCIE_TRI')) then
    execute statement 'create table L_GOSCIE_TRI (ID_GO integer not null, TRI varchar(3) character set WIN1250 not null, constraint PK_L_GOSCIE_TRI primary key (ID_GO, TRI))';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_TRI')) then
    execute statement 'create index IX_L_GOSCIE_TRI on L_GOSCIE_TRI (TRI)';
end???
create or alter trigger L_GOSCIE_TROJKI for L_GOSCIE active after insert or update or delete position 4 as
declare variable T D_PL_170;
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  if (updating) then
    if (new.SZUKAJ_GO is not distinct from old.SZUKAJ_GO and new.ID_GO = old.ID_GO) then exit;
  if (not inserting) then
    delete from L_GOSCIE_TRI where ID_GO = old.ID_GO;
  if (deleting) then exit;
  T = upper(new.SZUKAJ_GO);
  I = 1;
  while (I <= char_length(T) - 2) do
  begin
    R = substring(T from I for 3);
    if (not exists(select 1 from L_GOSCIE_TRI where ID_GO = new.ID_GO and TRI = :R)) then
      insert into L_GOSCIE_TRI (ID_GO, TRI) values (new.ID_GO, :R);
    I = I + 1;
  end
end???
delete from L_GOSCIE_TRI???
execute block as
declare variable G integer;
declare variable T D_PL_170;
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  for select ID_GO, upper(SZUKAJ_GO) from L_GOSCIE into :G, :T do
  begin
    I = 1;
    while (I <= char_length(T) - 2) do
    begin
      R = substring(T from I for 3);
      if (not exists(select 1 from L_GOSCIE_TRI where ID_GO = :G and TRI = :R)) then
        insert into L_GOSCIE_TRI (ID_GO, TRI) values (:G, :R);
      I = I + 1;
    end
  end
end???
-- Guest counts kept by change rows.
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_GOSCIE_ILE')) then
    execute statement 'create table L_GOSCIE_ILE (CZ_LIST D_ZNAK, ILE integer not null)';
end???
create or alter trigger L_GOSCIE_LICZ for L_GOSCIE active after insert or update or delete position 3 as
begin
  if (deleting or (updating and new.CZ_LIST is distinct from old.CZ_LIST)) then
    insert into L_GOSCIE_ILE (CZ_LIST, ILE) values (old.CZ_LIST, -1);
  if (inserting or (updating and new.CZ_LIST is distinct from old.CZ_LIST)) then
    insert into L_GOSCIE_ILE (CZ_LIST, ILE) values (new.CZ_LIST, 1);
end???
delete from L_GOSCIE_ILE???
insert into L_GOSCIE_ILE (CZ_LIST, ILE) select CZ_LIST, count(*) from L_GOSCIE group by CZ_LIST???
-- The guests per CZ_LIST. Many change rows are first summed into one row per value, in a
-- transaction of its own that deletes exactly the rows it adds up; when another workstation sums
-- at the same time, this one leaves it.
create or alter procedure L_GOSCIE_ILE_ZBIERZ
returns (CZ_LIST char(1), ILE integer)
as
declare variable N integer;
declare variable S integer;
declare variable C char(1);
declare variable D integer;
begin
  select count(*) from L_GOSCIE_ILE into :N;
  if (N > 64) then
  begin
    in autonomous transaction do
      for select distinct CZ_LIST from L_GOSCIE_ILE into :C do
      begin
        S = 0;
        for select ILE from L_GOSCIE_ILE where CZ_LIST is not distinct from :C into :D as cursor R do
        begin
          S = S + D;
          delete from L_GOSCIE_ILE where current of R;
        end
        insert into L_GOSCIE_ILE (CZ_LIST, ILE) values (:C, :S);
      end
    when any do N = 0;
  end
  for select CZ_LIST, sum(ILE) from L_GOSCIE_ILE group by CZ_LIST into :CZ_LIST, :ILE do
    suspend;
end???
-- Receipts on their way to the fiscal printer.
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'FISK_DRUK')) then
    execute statement 'create table FISK_DRUK (
  ID_DOK integer not null primary key,
  STAN D_ZNAK not null,
  DF D_ZNAK,
  CZAS timestamp default current_timestamp
)';
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'FISK_DRUK_POZ')) then
    execute statement 'create table FISK_DRUK_POZ (
  ID_DOK integer not null,
  ID_POZDOK integer not null,
  NR_POZ smallint,
  ID_TW integer,
  ILOSC D_ILOSC,
  WART_JB D_KWOTA,
  UPUST_P D_KWOTA,
  KOD_VAT D_ZNAK,
  constraint PK_FISK_DRUK_POZ primary key (ID_DOK, ID_POZDOK)
)';
end???
update PROGRAM set VER_BASE = '2.04' where VER_BASE = '2.03'???
