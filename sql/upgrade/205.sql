-- Schema 2.04 to 2.05: work rows belong to the window that fills them. KOMP holds the work area
-- (the workstation name, "." and a number), so it grows; GEN_OBSZAR numbers the areas.
-- A domain in a key cannot change: the three keys on KOMP go first and come back after it.
execute block as
  declare variable r varchar(63);
  declare variable c varchar(63);
begin
  for select trim(RDB$RELATION_NAME), trim(RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS
      where RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' and RDB$RELATION_NAME in ('LOGIN', 'LOCK', 'ZN_POKOI')
      into :r, :c do
    execute statement 'alter table ' || r || ' drop constraint ' || c;
end???
alter domain D_KOMP type varchar(31)???
alter table LOGIN add primary key (KOD_UZYT, KOMP)???
alter table LOCK add primary key (KOD_UZYT, KOMP)???
alter table ZN_POKOI add primary key (KOMP, NR_POK)???
execute block as begin
  if (not exists(select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = 'GEN_OBSZAR')) then
    execute statement 'create generator GEN_OBSZAR';
end???
-- A database that reached 2.04 before these tables were part of that step.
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
-- The reservation list's pages in arrival order and the stay list in number order read along indexes.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_REZERWA_ROZ')) then
    execute statement 'create index IX_L_REZERWA_ROZ on L_REZERWA (DATA_ROZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_REZERWA_ROZ_D')) then
    execute statement 'create descending index IX_L_REZERWA_ROZ_D on L_REZERWA (DATA_ROZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_POBYT_NR')) then
    execute statement 'create index IX_L_POBYT_NR on L_POBYT (ROK, NR_PB)';
end???
-- A window's work area freed in the marked tables along indexes of KOMP.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_KOMP')) then
    execute statement 'create index IX_L_GOSCIE_KOMP on L_GOSCIE (KOMP)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_REZERWA_KOMP')) then
    execute statement 'create index IX_L_REZERWA_KOMP on L_REZERWA (KOMP)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_POBYT_KOMP')) then
    execute statement 'create index IX_L_POBYT_KOMP on L_POBYT (KOMP)';
end???
-- Document lines: the copies between the work lines and the lines of a document or stay, and
-- one open balance per document.
execute block as begin
  if (not exists(select 1 from RDB$EXCEPTIONS where RDB$EXCEPTION_NAME = 'E_ZLA_TABELA')) then
    execute statement 'create exception E_ZLA_TABELA ''Procedura nie kopiuje wierszy tej tabeli''';
end???
-- The lines of document A (POM1 'L_POZDOK') or of stay A (POM1 'L_POZPB') added to the TEMP_01 rows
-- of work area POM2, in their order and with their fiscal marks. Any other table is refused.
create or alter procedure KOP_BAZA_ZAWART (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  if (POM1 = 'L_POZDOK') then
    insert into TEMP_01 (KOMP, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
                         WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT, STR)
      select :POM2, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
             WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT, ''
        from L_POZDOK where ID_DOK = :A order by NR_POZ;
  else if (POM1 = 'L_POZPB') then
    insert into TEMP_01 (KOMP, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
                         WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT, STR)
      select :POM2, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
             WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT, ''
        from L_POZPB where ID_PB = :A order by NR_POZ;
  else
    exception E_ZLA_TABELA;
end???

-- The TEMP_01 rows of work area POM2 added as the lines of document A (POM1 'L_POZDOK') or of
-- stay A (POM1 'L_POZPB'); the caller deletes the old lines first. Any other table is refused.
create or alter procedure KOP_ZAWART_BAZA (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  if (POM1 = 'L_POZDOK') then
    insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
                          WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT)
      select :A, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
             WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT
        from TEMP_01 where KOMP = :POM2 order by NR_POZ;
  else if (POM1 = 'L_POZPB') then
    insert into L_POZPB (ID_PB, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
                         WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT)
      select :A, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
             WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT
        from TEMP_01 where KOMP = :POM2 order by NR_POZ;
  else
    exception E_ZLA_TABELA;
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'UQ_L_ZALEG_DOK')
      and not exists(select ID_DOK from L_ZALEG group by ID_DOK having count(*) > 1)) then
    execute statement 'create unique index UQ_L_ZALEG_DOK on L_ZALEG (ID_DOK)';
end???
execute block as begin
  if (exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'UQ_L_ZALEG_DOK')
      and exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_ZALEG_DOK')) then
    execute statement 'drop index IX_L_ZALEG_DOK';
end???
-- The free-room procedures take a work area's key (KOMP of D_KOMP's width).
-- Free-room marks of a workstation for a period: REZ of every room from the taken rooms found by
-- the overlap query (ZAJETE: character n + 1 is 'Z' when room n is taken, for rooms up to 32764;
-- bit n - 32765 of NAD for the rooms above; WSZ = 1 when the whole property is closed). With at
-- least one room free the free ones are offered (STR 'P') and the rooms of the caller's work list
-- (LISTA 1: reservation, 2: stay) chosen (STR 'L'); a taken one of them stays out of both sides.
-- Rows whose marks stay as they were are not written. Returns the number of free rooms.
create or alter procedure WOLNE_POKOJE_ZNACZ (KOMP varchar(31), ZAJETE varchar(32765), NAD smallint,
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
create or alter procedure WOLNE_POKOJE_WYZNACZ (KOMP varchar(31), PRZ varchar(10), WYJ varchar(10),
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
update PROGRAM set VER_BASE = '2.05' where VER_BASE = '2.04'???
-- Goods and services: the movement history becomes a session's own scratch rows (a temporary
-- table, each row with its line's key); an article's lines and the goods lists' orders are read
-- along indexes.
execute block as begin
  if (exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'RUCH'
             and coalesce(RDB$RELATION_TYPE, 0) <> 4)) then
    execute statement 'drop table RUCH';
end???
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'RUCH')) then
    execute statement 'create global temporary table RUCH (
  TYP_DOK varchar(5),
  CALY_NR varchar(25),
  DATA_SPR D_DATA,
  NAZWA varchar(80),
  ILOSC D_ILOSC,
  WART_JN D_KWOTA,
  WART_JB D_KWOTA,
  ILOSC_NAR D_ILOSC,
  ID integer,
  NR integer,
  KOL smallint,
  KOMP D_KOMP not null,
  ID_POZ integer
) on commit preserve rows';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_POZDOK_TW')) then
    execute statement 'create index IX_L_POZDOK_TW on L_POZDOK (ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_POZPB_TW')) then
    execute statement 'create index IX_L_POZPB_TW on L_POZPB (ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_INWENT_TW')) then
    execute statement 'create index IX_INWENT_TW on INWENT (ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_KOD')) then
    execute statement 'create index IX_L_TOWARY_KOD on L_TOWARY (KOD_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_KOD_D')) then
    execute statement 'create descending index IX_L_TOWARY_KOD_D on L_TOWARY (KOD_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_NAZWA')) then
    execute statement 'create index IX_L_TOWARY_NAZWA on L_TOWARY (NAZWA_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_NAZWA_D')) then
    execute statement 'create descending index IX_L_TOWARY_NAZWA_D on L_TOWARY (NAZWA_TW, ID_TW)';
end???
-- A find over the goods list searches these texts joined: one column to read instead of four.
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_TOWARY' and RDB$FIELD_NAME = 'SZUKAJ_TW')) then
    execute statement 'alter table L_TOWARY add SZUKAJ_TW varchar(116)';
end???
create or alter trigger L_TOWARY_SZUKAJ for L_TOWARY active before insert or update position 1 as
begin
  new.SZUKAJ_TW = coalesce(new.KOD_TW, '') || coalesce(new.NAZWA_TW, '') || coalesce(new.SWW_TW, '')
                  || coalesce(new.UWAGI, '');
end???
update L_TOWARY set SZUKAJ_TW = coalesce(KOD_TW, '') || coalesce(NAZWA_TW, '') || coalesce(SWW_TW, '')
                                || coalesce(UWAGI, '')
  where SZUKAJ_TW is null???
-- Three-letter pieces of the goods' search texts.
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_TOWARY_TRI')) then
    execute statement 'create table L_TOWARY_TRI (ID_TW integer not null, TRI varchar(3) character set WIN1250 not null, constraint PK_L_TOWARY_TRI primary key (ID_TW, TRI))';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_TRI')) then
    execute statement 'create index IX_L_TOWARY_TRI on L_TOWARY_TRI (TRI)';
end???
create or alter trigger L_TOWARY_TROJKI for L_TOWARY active after insert or update or delete position 2 as
declare variable T varchar(116);
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  if (updating) then
    if (new.SZUKAJ_TW is not distinct from old.SZUKAJ_TW and new.ID_TW = old.ID_TW) then exit;
  if (not inserting) then
    delete from L_TOWARY_TRI where ID_TW = old.ID_TW;
  if (deleting) then exit;
  T = upper(new.SZUKAJ_TW);
  I = 1;
  while (I <= char_length(T) - 2) do
  begin
    R = substring(T from I for 3);
    if (not exists(select 1 from L_TOWARY_TRI where ID_TW = new.ID_TW and TRI = :R)) then
      insert into L_TOWARY_TRI (ID_TW, TRI) values (new.ID_TW, :R);
    I = I + 1;
  end
end???
delete from L_TOWARY_TRI???
execute block as
declare variable G integer;
declare variable T varchar(116);
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  for select ID_TW, upper(SZUKAJ_TW) from L_TOWARY into :G, :T do
  begin
    I = 1;
    while (I <= char_length(T) - 2) do
    begin
      R = substring(T from I for 3);
      if (not exists(select 1 from L_TOWARY_TRI where ID_TW = :G and TRI = :R)) then
        insert into L_TOWARY_TRI (ID_TW, TRI) values (:G, :R);
      I = I + 1;
    end
  end
end???
-- The cash registers' pages by number, date or amount read along indexes.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_NR')) then
    execute statement 'create index IX_L_KASA_NR on L_KASA (NR_DK, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_NR_D')) then
    execute statement 'create descending index IX_L_KASA_NR_D on L_KASA (NR_DK, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_DATA')) then
    execute statement 'create index IX_L_KASA_DATA on L_KASA (DATA, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_DATA_D')) then
    execute statement 'create descending index IX_L_KASA_DATA_D on L_KASA (DATA, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_WART')) then
    execute statement 'create index IX_L_KASA_WART on L_KASA (WART, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_WART_D')) then
    execute statement 'create descending index IX_L_KASA_WART_D on L_KASA (WART, ID_KASA)';
end???
