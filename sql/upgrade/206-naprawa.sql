-- Before schema 2.06: a database made by an earlier form of 2.05 gets what the later forms of 2.05
-- made, as 205.sql makes it from 2.04: the work areas' generator, the fiscal printout tables, the
-- document line copies, one open item per document, and the goods, reservation, stay and cash
-- register lists' kept columns, counts, three-letter pieces, indexes and triggers, the room states
-- and the statistics dictionaries. Objects are made only where missing and defined as 2.05 defines
-- them; the kept columns and pieces are worked out again from the rows. The marks of a document's
-- own payments are left to schema 2.25, which guesses them for a database without them.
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
-- The reservation and stay lists: kept columns for their orders, indexes for every order led by
-- ARCH, the kept row counts, and room states written only where they change.
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_REZERWA' and RDB$FIELD_NAME = 'S_NR_REZ')) then
    execute statement 'alter table L_REZERWA add S_NR_REZ bigint';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_REZERWA' and RDB$FIELD_NAME = 'S_GOSC')) then
    execute statement 'alter table L_REZERWA add S_GOSC D_PL_40';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_REZERWA' and RDB$FIELD_NAME = 'S_TEL')) then
    execute statement 'alter table L_REZERWA add S_TEL D_PL_20';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_REZERWA' and RDB$FIELD_NAME = 'S_UZYT')) then
    execute statement 'alter table L_REZERWA add S_UZYT varchar(30)';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_REZERWA' and RDB$FIELD_NAME = 'S_UWAGI_REZ')) then
    execute statement 'alter table L_REZERWA add S_UWAGI_REZ D_PL_80';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_POBYT' and RDB$FIELD_NAME = 'S_NR_PB')) then
    execute statement 'alter table L_POBYT add S_NR_PB bigint';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_POBYT' and RDB$FIELD_NAME = 'S_GOSC')) then
    execute statement 'alter table L_POBYT add S_GOSC D_PL_40';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_POBYT' and RDB$FIELD_NAME = 'S_UZYT')) then
    execute statement 'alter table L_POBYT add S_UZYT varchar(30)';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_POBYT' and RDB$FIELD_NAME = 'S_UWAGI_PB')) then
    execute statement 'alter table L_POBYT add S_UWAGI_PB D_PL_80';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_REZERWA' and RDB$FIELD_NAME = 'S_SZUKAJ')) then
    execute statement 'alter table L_REZERWA add S_SZUKAJ D_PL_250';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_POBYT' and RDB$FIELD_NAME = 'S_SZUKAJ')) then
    execute statement 'alter table L_POBYT add S_SZUKAJ D_PL_250';
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'LISTY_ILE')) then
    execute statement 'create table LISTY_ILE (
  TABELA varchar(31) not null,
  ARCH D_TN,
  ILE integer not null
)';
end???
create or alter trigger L_REZERWA_LISTA for L_REZERWA active before insert or update position 1 as
declare variable T D_PL_250;
begin
  if (new.ARCH <> 'T') then new.ARCH = 'N';
  if (inserting or new.ID_GO is distinct from old.ID_GO) then
  begin
    new.S_GOSC = null;
    new.S_TEL = null;
    select NAZWA_GO, TEL_GO from L_GOSCIE where ID_GO = new.ID_GO into new.S_GOSC, new.S_TEL;
  end
  if (inserting or new.KOD_UZYT is distinct from old.KOD_UZYT) then
    new.S_UZYT = (select NAME from UZYTKOWNICY where KOD_UZYT = new.KOD_UZYT);
  new.S_NR_REZ = new.ROK * 10000000000 + new.NR_REZ;
  new.S_UWAGI_REZ = cast(substring(new.UWAGI_REZ from 1 for 80) as varchar(80));
  -- The texts a find searches, joined; none when they do not fit (a find then reads them).
  new.S_SZUKAJ = null;
  T = coalesce(new.S_GOSC, '') || coalesce(new.S_TEL, '') || coalesce(new.DATA_ROZ, '') || coalesce(new.DATA_ZAK, '')
      || coalesce(new.CALY_NR_REZ, '');
  if (coalesce(char_length(new.UWAGI_REZ), 0) <= 250 - char_length(T)) then
    new.S_SZUKAJ = T || coalesce(cast(new.UWAGI_REZ as varchar(250)), '');
end???
create or alter trigger L_POBYT_LISTA for L_POBYT active before insert or update position 1 as
declare variable T D_PL_250;
begin
  if (new.ARCH <> 'T') then new.ARCH = 'N';
  if (inserting or new.ID_GO is distinct from old.ID_GO) then
    new.S_GOSC = (select NAZWA_GO from L_GOSCIE where ID_GO = new.ID_GO);
  if (inserting or new.KOD_UZYT is distinct from old.KOD_UZYT) then
    new.S_UZYT = (select NAME from UZYTKOWNICY where KOD_UZYT = new.KOD_UZYT);
  new.S_NR_PB = new.ROK * 10000000000 + new.NR_PB;
  new.S_UWAGI_PB = cast(substring(new.UWAGI_PB from 1 for 80) as varchar(80));
  -- The texts a find searches, joined; none when they do not fit (a find then reads them).
  new.S_SZUKAJ = null;
  T = coalesce(new.S_GOSC, '') || coalesce(new.DATA_ROZ, '') || coalesce(new.DATA_ZAK, '') || coalesce(new.CALY_NR_PB, '');
  if (coalesce(char_length(new.UWAGI_PB), 0) <= 250 - char_length(T)) then
    new.S_SZUKAJ = T || coalesce(cast(new.UWAGI_PB as varchar(250)), '');
end???
create or alter trigger L_GOSCIE_LISTY for L_GOSCIE active after insert or update or delete position 5 as
begin
  if (deleting or (updating and new.ID_GO <> old.ID_GO)) then
  begin
    update L_REZERWA set S_GOSC = null, S_TEL = null where ID_GO = old.ID_GO;
    update L_POBYT set S_GOSC = null where ID_GO = old.ID_GO;
  end
  if (inserting or (updating and (new.ID_GO <> old.ID_GO or new.NAZWA_GO is distinct from old.NAZWA_GO
                                  or new.TEL_GO is distinct from old.TEL_GO))) then
  begin
    update L_REZERWA set S_GOSC = new.NAZWA_GO, S_TEL = new.TEL_GO
      where ID_GO = new.ID_GO and (S_GOSC is distinct from new.NAZWA_GO or S_TEL is distinct from new.TEL_GO);
    update L_POBYT set S_GOSC = new.NAZWA_GO where ID_GO = new.ID_GO and S_GOSC is distinct from new.NAZWA_GO;
  end
end???
create or alter trigger UZYTKOWNICY_LISTY for UZYTKOWNICY active after insert or update or delete position 1 as
begin
  if (deleting or (updating and new.KOD_UZYT <> old.KOD_UZYT)) then
  begin
    update L_REZERWA set S_UZYT = null where KOD_UZYT = old.KOD_UZYT;
    update L_POBYT set S_UZYT = null where KOD_UZYT = old.KOD_UZYT;
  end
  if (inserting or (updating and (new.KOD_UZYT <> old.KOD_UZYT or new.NAME is distinct from old.NAME))) then
  begin
    update L_REZERWA set S_UZYT = new.NAME where KOD_UZYT = new.KOD_UZYT and S_UZYT is distinct from new.NAME;
    update L_POBYT set S_UZYT = new.NAME where KOD_UZYT = new.KOD_UZYT and S_UZYT is distinct from new.NAME;
  end
end???
create or alter trigger L_REZERWA_LICZ for L_REZERWA active after insert or update or delete position 1 as
begin
  if (deleting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_REZERWA', old.ARCH, -1);
  if (inserting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_REZERWA', new.ARCH, 1);
end???
create or alter trigger L_POBYT_LICZ for L_POBYT active after insert or update or delete position 1 as
begin
  if (deleting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_POBYT', old.ARCH, -1);
  if (inserting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_POBYT', new.ARCH, 1);
end???
create or alter procedure LISTY_ILE_ZBIERZ (TABELA varchar(31))
returns (ARCH char(1), ILE integer)
as
declare variable N integer;
declare variable S integer;
declare variable C char(1);
declare variable D integer;
begin
  select count(*) from LISTY_ILE where TABELA = :TABELA into :N;
  if (N > 64) then
  begin
    in autonomous transaction do
      for select distinct ARCH from LISTY_ILE where TABELA = :TABELA into :C do
      begin
        S = 0;
        for select ILE from LISTY_ILE where TABELA = :TABELA and ARCH is not distinct from :C into :D as cursor R do
        begin
          S = S + D;
          delete from LISTY_ILE where current of R;
        end
        insert into LISTY_ILE (TABELA, ARCH, ILE) values (:TABELA, :C, :S);
      end
    when any do N = 0;
  end
  for select ARCH, sum(ILE) from LISTY_ILE where TABELA = :TABELA group by ARCH into :ARCH, :ILE do
    suspend;
end???
update L_REZERWA R set ARCH = ARCH,
  S_GOSC = (select NAZWA_GO from L_GOSCIE G where G.ID_GO = R.ID_GO),
  S_TEL = (select TEL_GO from L_GOSCIE G where G.ID_GO = R.ID_GO),
  S_UZYT = (select NAME from UZYTKOWNICY U where U.KOD_UZYT = R.KOD_UZYT)???
update L_POBYT P set ARCH = ARCH,
  S_GOSC = (select NAZWA_GO from L_GOSCIE G where G.ID_GO = P.ID_GO),
  S_UZYT = (select NAME from UZYTKOWNICY U where U.KOD_UZYT = P.KOD_UZYT)???
delete from LISTY_ILE where TABELA in ('L_REZERWA', 'L_POBYT')???
insert into LISTY_ILE (TABELA, ARCH, ILE) select 'L_REZERWA', ARCH, count(*) from L_REZERWA group by ARCH???
insert into LISTY_ILE (TABELA, ARCH, ILE) select 'L_POBYT', ARCH, count(*) from L_POBYT group by ARCH???
-- The goods and services lists' counts, per TYP_TW.
create or alter trigger L_TOWARY_LICZ for L_TOWARY active after insert or update or delete position 3 as
begin
  if (deleting or (updating and new.TYP_TW is distinct from old.TYP_TW)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_TOWARY', old.TYP_TW, -1);
  if (inserting or (updating and new.TYP_TW is distinct from old.TYP_TW)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_TOWARY', new.TYP_TW, 1);
end???
delete from LISTY_ILE where TABELA = 'L_TOWARY'???
insert into LISTY_ILE (TABELA, ARCH, ILE) select 'L_TOWARY', TYP_TW, count(*) from L_TOWARY group by TYP_TW???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_NR_REZ')) then
    execute statement 'create index IX_LR_NR_REZ on L_REZERWA (ARCH, S_NR_REZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_NR_REZ_D')) then
    execute statement 'create descending index IX_LR_NR_REZ_D on L_REZERWA (ARCH, S_NR_REZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_DATA_ROZ')) then
    execute statement 'create index IX_LR_DATA_ROZ on L_REZERWA (ARCH, DATA_ROZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_DATA_ROZ_D')) then
    execute statement 'create descending index IX_LR_DATA_ROZ_D on L_REZERWA (ARCH, DATA_ROZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_DATA_ZAK')) then
    execute statement 'create index IX_LR_DATA_ZAK on L_REZERWA (ARCH, DATA_ZAK, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_DATA_ZAK_D')) then
    execute statement 'create descending index IX_LR_DATA_ZAK_D on L_REZERWA (ARCH, DATA_ZAK, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_GOSC')) then
    execute statement 'create index IX_LR_GOSC on L_REZERWA (ARCH, S_GOSC, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_GOSC_D')) then
    execute statement 'create descending index IX_LR_GOSC_D on L_REZERWA (ARCH, S_GOSC, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_LISTA_POK')) then
    execute statement 'create index IX_LR_LISTA_POK on L_REZERWA (ARCH, LISTA_POK, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_LISTA_POK_D')) then
    execute statement 'create descending index IX_LR_LISTA_POK_D on L_REZERWA (ARCH, LISTA_POK, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_POTWIERDZ')) then
    execute statement 'create index IX_LR_POTWIERDZ on L_REZERWA (ARCH, POTWIERDZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_POTWIERDZ_D')) then
    execute statement 'create descending index IX_LR_POTWIERDZ_D on L_REZERWA (ARCH, POTWIERDZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_ZAL')) then
    execute statement 'create index IX_LR_ZAL on L_REZERWA (ARCH, ZAL, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_ZAL_D')) then
    execute statement 'create descending index IX_LR_ZAL_D on L_REZERWA (ARCH, ZAL, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_PRZEWID')) then
    execute statement 'create index IX_LR_PRZEWID on L_REZERWA (ARCH, PRZEWID, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_PRZEWID_D')) then
    execute statement 'create descending index IX_LR_PRZEWID_D on L_REZERWA (ARCH, PRZEWID, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_TEL')) then
    execute statement 'create index IX_LR_TEL on L_REZERWA (ARCH, S_TEL, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_TEL_D')) then
    execute statement 'create descending index IX_LR_TEL_D on L_REZERWA (ARCH, S_TEL, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_DATA_REZ')) then
    execute statement 'create index IX_LR_DATA_REZ on L_REZERWA (ARCH, DATA_REZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_DATA_REZ_D')) then
    execute statement 'create descending index IX_LR_DATA_REZ_D on L_REZERWA (ARCH, DATA_REZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_UWAGI_REZ')) then
    execute statement 'create index IX_LR_UWAGI_REZ on L_REZERWA (ARCH, S_UWAGI_REZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_UWAGI_REZ_D')) then
    execute statement 'create descending index IX_LR_UWAGI_REZ_D on L_REZERWA (ARCH, S_UWAGI_REZ, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_UZYT')) then
    execute statement 'create index IX_LR_UZYT on L_REZERWA (ARCH, S_UZYT, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LR_UZYT_D')) then
    execute statement 'create descending index IX_LR_UZYT_D on L_REZERWA (ARCH, S_UZYT, ID_REZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_NR_PB')) then
    execute statement 'create index IX_LP_NR_PB on L_POBYT (ARCH, S_NR_PB, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_NR_PB_D')) then
    execute statement 'create descending index IX_LP_NR_PB_D on L_POBYT (ARCH, S_NR_PB, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_DATA_ROZ')) then
    execute statement 'create index IX_LP_DATA_ROZ on L_POBYT (ARCH, DATA_ROZ, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_DATA_ROZ_D')) then
    execute statement 'create descending index IX_LP_DATA_ROZ_D on L_POBYT (ARCH, DATA_ROZ, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_DATA_ZAK')) then
    execute statement 'create index IX_LP_DATA_ZAK on L_POBYT (ARCH, DATA_ZAK, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_DATA_ZAK_D')) then
    execute statement 'create descending index IX_LP_DATA_ZAK_D on L_POBYT (ARCH, DATA_ZAK, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_LISTA_POK')) then
    execute statement 'create index IX_LP_LISTA_POK on L_POBYT (ARCH, LISTA_POK, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_LISTA_POK_D')) then
    execute statement 'create descending index IX_LP_LISTA_POK_D on L_POBYT (ARCH, LISTA_POK, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_GOSC')) then
    execute statement 'create index IX_LP_GOSC on L_POBYT (ARCH, S_GOSC, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_GOSC_D')) then
    execute statement 'create descending index IX_LP_GOSC_D on L_POBYT (ARCH, S_GOSC, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_ROZLICZ')) then
    execute statement 'create index IX_LP_ROZLICZ on L_POBYT (ARCH, ROZLICZ, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_ROZLICZ_D')) then
    execute statement 'create descending index IX_LP_ROZLICZ_D on L_POBYT (ARCH, ROZLICZ, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_PRZEWID')) then
    execute statement 'create index IX_LP_PRZEWID on L_POBYT (ARCH, PRZEWID, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_PRZEWID_D')) then
    execute statement 'create descending index IX_LP_PRZEWID_D on L_POBYT (ARCH, PRZEWID, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_ZAL')) then
    execute statement 'create index IX_LP_ZAL on L_POBYT (ARCH, ZAL, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_ZAL_D')) then
    execute statement 'create descending index IX_LP_ZAL_D on L_POBYT (ARCH, ZAL, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_UWAGI_PB')) then
    execute statement 'create index IX_LP_UWAGI_PB on L_POBYT (ARCH, S_UWAGI_PB, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_UWAGI_PB_D')) then
    execute statement 'create descending index IX_LP_UWAGI_PB_D on L_POBYT (ARCH, S_UWAGI_PB, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_UZYT')) then
    execute statement 'create index IX_LP_UZYT on L_POBYT (ARCH, S_UZYT, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LP_UZYT_D')) then
    execute statement 'create descending index IX_LP_UZYT_D on L_POBYT (ARCH, S_UZYT, ID_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_REZERWA_GO')) then
    execute statement 'create index IX_L_REZERWA_GO on L_REZERWA (ID_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_POBYT_GO')) then
    execute statement 'create index IX_L_POBYT_GO on L_POBYT (ID_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LISTY_ILE')) then
    execute statement 'create index IX_LISTY_ILE on LISTY_ILE (TABELA, ARCH)';
end???
execute block as begin
  -- Three-letter pieces of the reservations' and stays' search texts (the comment stays inside
  -- the block: the block then counts as DDL and is committed before what uses the tables).
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_REZERWA_TRI')) then
    execute statement 'create table L_REZERWA_TRI (ID_REZ integer not null, TRI varchar(3) character set WIN1250 not null, constraint PK_L_REZERWA_TRI primary key (ID_REZ, TRI))';
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_POBYT_TRI')) then
    execute statement 'create table L_POBYT_TRI (ID_PB integer not null, TRI varchar(3) character set WIN1250 not null, constraint PK_L_POBYT_TRI primary key (ID_PB, TRI))';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_REZERWA_TRI')) then
    execute statement 'create index IX_L_REZERWA_TRI on L_REZERWA_TRI (TRI)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_POBYT_TRI')) then
    execute statement 'create index IX_L_POBYT_TRI on L_POBYT_TRI (TRI)';
end???
create or alter procedure TROJKI_TEKSTU (T blob sub_type text character set WIN1250)
returns (TRI varchar(3) character set WIN1250)
as
declare variable C varchar(4002) character set WIN1250 collate PXW_PLK;
declare variable N integer;
declare variable I integer = 1;
declare variable J integer;
begin
  N = coalesce(char_length(T), 0);
  while (I <= N - 2) do
  begin
    C = substring(T from I for 4002);
    C = upper(C);
    J = 1;
    while (J <= 4000 and J <= char_length(C) - 2) do
    begin
      TRI = substring(C from J for 3);
      suspend;
      J = J + 1;
    end
    I = I + 4000;
  end
end???
create or alter trigger L_REZERWA_TROJKI for L_REZERWA active after insert or update or delete position 2 as
begin
  if (updating) then
    if (new.S_SZUKAJ is not distinct from old.S_SZUKAJ and new.S_SZUKAJ is not null and new.ID_REZ = old.ID_REZ) then
      exit;
  if (not inserting) then
    delete from L_REZERWA_TRI where ID_REZ = old.ID_REZ;
  if (deleting) then exit;
  insert into L_REZERWA_TRI (ID_REZ, TRI)
    select distinct new.ID_REZ, TRI from TROJKI_TEKSTU(coalesce(new.S_SZUKAJ, coalesce(new.S_GOSC, '')
      || coalesce(new.S_TEL, '') || coalesce(new.DATA_ROZ, '') || coalesce(new.DATA_ZAK, '')
      || coalesce(new.CALY_NR_REZ, '') || coalesce(new.UWAGI_REZ, '')));
end???
create or alter trigger L_POBYT_TROJKI for L_POBYT active after insert or update or delete position 2 as
begin
  if (updating) then
    if (new.S_SZUKAJ is not distinct from old.S_SZUKAJ and new.S_SZUKAJ is not null and new.ID_PB = old.ID_PB) then
      exit;
  if (not inserting) then
    delete from L_POBYT_TRI where ID_PB = old.ID_PB;
  if (deleting) then exit;
  insert into L_POBYT_TRI (ID_PB, TRI)
    select distinct new.ID_PB, TRI from TROJKI_TEKSTU(coalesce(new.S_SZUKAJ, coalesce(new.S_GOSC, '')
      || coalesce(new.DATA_ROZ, '') || coalesce(new.DATA_ZAK, '') || coalesce(new.CALY_NR_PB, '')
      || coalesce(new.UWAGI_PB, '')));
end???
delete from L_REZERWA_TRI???
insert into L_REZERWA_TRI (ID_REZ, TRI)
  select distinct R.ID_REZ, T.TRI from L_REZERWA R
    left join TROJKI_TEKSTU(coalesce(R.S_SZUKAJ, coalesce(R.S_GOSC, '') || coalesce(R.S_TEL, '')
      || coalesce(R.DATA_ROZ, '') || coalesce(R.DATA_ZAK, '') || coalesce(R.CALY_NR_REZ, '')
      || coalesce(R.UWAGI_REZ, ''))) T on 1 = 1
  where T.TRI is not null???
delete from L_POBYT_TRI???
insert into L_POBYT_TRI (ID_PB, TRI)
  select distinct P.ID_PB, T.TRI from L_POBYT P
    left join TROJKI_TEKSTU(coalesce(P.S_SZUKAJ, coalesce(P.S_GOSC, '') || coalesce(P.DATA_ROZ, '')
      || coalesce(P.DATA_ZAK, '') || coalesce(P.CALY_NR_PB, '') || coalesce(P.UWAGI_PB, ''))) T on 1 = 1
  where T.TRI is not null???
execute block as begin
  -- Room states: the occupancy rows carry their open stay's arrival (see L_OBSADA_ZAJ). The comment
  -- stays inside the block, so the block counts as DDL and is committed before the rows are filled.
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_OBSADA' and RDB$FIELD_NAME = 'S_ZAJ_D')) then
    execute statement 'alter table L_OBSADA add S_ZAJ_D D_DATA';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_OBSADA' and RDB$FIELD_NAME = 'S_ZAJ_G')) then
    execute statement 'alter table L_OBSADA add S_ZAJ_G D_GODZ';
end???
create or alter trigger L_OBSADA_ZAJ for L_OBSADA active before insert or update position 1 as
begin
  if (inserting or new.ID_PB is distinct from old.ID_PB or new.POZ is distinct from old.POZ) then
  begin
    new.S_ZAJ_D = null;
    new.S_ZAJ_G = null;
    if (new.POZ = 1) then
      select DATA_ROZ, coalesce(GODZ_ROZ, '') from L_POBYT where ID_PB = new.ID_PB and ARCH = 'N'
        into new.S_ZAJ_D, new.S_ZAJ_G;
  end
end???
create or alter trigger L_POBYT_ZAJ for L_POBYT active after insert or update or delete position 2 as
begin
  if (deleting or (updating and new.ID_PB <> old.ID_PB)) then
    update L_OBSADA set S_ZAJ_D = null, S_ZAJ_G = null where ID_PB = old.ID_PB and S_ZAJ_G is not null;
  if (inserting or (updating and (new.ID_PB <> old.ID_PB or new.ARCH is distinct from old.ARCH
                                  or new.DATA_ROZ is distinct from old.DATA_ROZ
                                  or new.GODZ_ROZ is distinct from old.GODZ_ROZ))) then
    update L_OBSADA set S_ZAJ_D = iif(new.ARCH = 'N', new.DATA_ROZ, null),
                        S_ZAJ_G = iif(new.ARCH = 'N', coalesce(new.GODZ_ROZ, ''), null)
      where ID_PB = new.ID_PB and POZ = 1;
end???
update L_OBSADA O set
  S_ZAJ_D = (select P.DATA_ROZ from L_POBYT P where P.ID_PB = O.ID_PB and P.ARCH = 'N' and O.POZ = 1),
  S_ZAJ_G = (select coalesce(P.GODZ_ROZ, '') from L_POBYT P where P.ID_PB = O.ID_PB and P.ARCH = 'N' and O.POZ = 1)???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_OBSADA_ZAJ')) then
    execute statement 'create index IX_L_OBSADA_ZAJ on L_OBSADA (NR_POK, S_ZAJ_D)';
end???
create or alter procedure STATUS_POKOI (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable N smallint;
declare variable S char(1);
declare variable T char(1);
begin
  for select NR_POK, STATUS from L_POKOJE where NR_POK <> 0 order by NR_POK into :N, :S do
  begin
    T = 'W';
    if (exists(select 1 from L_OBSADA O
                 where O.NR_POK = :N and O.S_ZAJ_D <= :POM1 and (O.S_ZAJ_D < :POM1 or O.S_ZAJ_G <= :POM2))) then
      T = 'Z';
    if (S is distinct from T) then
      update L_POKOJE set STATUS = :T where NR_POK = :N;
  end
end???
-- A find over the cash registers: the documents' search texts kept (also through renames of their
-- companies and guests) with their three-letter pieces; the documents counted per kind and year.
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_KASA' and RDB$FIELD_NAME = 'SZUKAJ_KS')) then
    execute statement 'alter table L_KASA add SZUKAJ_KS varchar(335) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_KASA' and RDB$FIELD_NAME = 'S_KONTR')) then
    execute statement 'alter table L_KASA add S_KONTR D_PL_40';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_KASA' and RDB$FIELD_NAME = 'S_NR_MIES')) then
    execute statement 'alter table L_KASA add S_NR_MIES bigint';
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_KASA_TRI')) then
    execute statement 'create table L_KASA_TRI (ID_KASA integer not null, TRI varchar(3) character set WIN1250 not null, constraint PK_L_KASA_TRI primary key (ID_KASA, TRI))';
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_KASA_ILE')) then
    execute statement 'create table L_KASA_ILE (
  TYP_DK varchar(2) not null,
  ROK smallint,
  ILE integer not null
)';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_FI')) then
    execute statement 'create index IX_L_KASA_FI on L_KASA (ID_FI)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_GO')) then
    execute statement 'create index IX_L_KASA_GO on L_KASA (ID_GO)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_TRI')) then
    execute statement 'create index IX_L_KASA_TRI on L_KASA_TRI (TRI)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_ILE')) then
    execute statement 'create index IX_L_KASA_ILE on L_KASA_ILE (TYP_DK, ROK)';
end???
create or alter trigger L_KASA_SZUKAJ for L_KASA active before insert or update position 1 as
declare variable NAZWA varchar(80);
declare variable MIASTO varchar(30);
declare variable ULICA varchar(30);
declare variable NIP varchar(20);
begin
  if (new.ID_FI <> 0) then
    select NAZWA_FI_1, MIASTO_FI, ULICA_FI, NIP_FI from L_FIRMY where ID_FI = new.ID_FI
      into :NAZWA, :MIASTO, :ULICA, :NIP;
  else if (new.ID_FI = 0) then
    select NAZWA_GO, MIASTO_GO, ULICA_GO, NIP_GO from L_GOSCIE where ID_GO = new.ID_GO
      into :NAZWA, :MIASTO, :ULICA, :NIP;
  new.SZUKAJ_KS = coalesce(NAZWA, '') || coalesce(MIASTO, '') || coalesce(ULICA, '') || coalesce(NIP, '')
                  || coalesce(new.CALY_NR_DK, '') || coalesce(new.DATA, '') || coalesce(new.TYTUL, '')
                  || coalesce(new.UWAGI, '') || coalesce(new.ODB, '');
  new.S_KONTR = substring(coalesce(NAZWA, '') from 1 for 40);
  new.S_NR_MIES = cast(coalesce(new.MIESIAC, 0) as bigint) * 10000000000 + coalesce(new.NR_DK, 0);
end???
create or alter trigger L_KASA_TROJKI for L_KASA active after insert or update or delete position 2 as
declare variable T type of column L_KASA.SZUKAJ_KS;
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  if (updating) then
    if (new.SZUKAJ_KS is not distinct from old.SZUKAJ_KS and new.ID_KASA = old.ID_KASA) then exit;
  if (not inserting) then
    delete from L_KASA_TRI where ID_KASA = old.ID_KASA;
  if (deleting) then exit;
  T = upper(new.SZUKAJ_KS);
  I = 1;
  while (I <= char_length(T) - 2) do
  begin
    R = substring(T from I for 3);
    if (not exists(select 1 from L_KASA_TRI where ID_KASA = new.ID_KASA and TRI = :R)) then
      insert into L_KASA_TRI (ID_KASA, TRI) values (new.ID_KASA, :R);
    I = I + 1;
  end
end???
create or alter trigger L_FIRMY_KASA for L_FIRMY active after insert or update or delete position 2 as
begin
  if (deleting or (updating and new.ID_FI <> old.ID_FI)) then
    update L_KASA set SZUKAJ_KS = null where ID_FI = old.ID_FI and ID_FI <> 0;
  if (inserting or (updating and (new.ID_FI <> old.ID_FI or new.NAZWA_FI_1 is distinct from old.NAZWA_FI_1
                                  or new.MIASTO_FI is distinct from old.MIASTO_FI
                                  or new.ULICA_FI is distinct from old.ULICA_FI
                                  or new.NIP_FI is distinct from old.NIP_FI))) then
    update L_KASA set SZUKAJ_KS = null where ID_FI = new.ID_FI and ID_FI <> 0;
end???
create or alter trigger L_GOSCIE_KASA for L_GOSCIE active after insert or update or delete position 6 as
begin
  if (deleting or (updating and new.ID_GO <> old.ID_GO)) then
    update L_KASA set SZUKAJ_KS = null where ID_GO = old.ID_GO and ID_FI = 0;
  if (inserting or (updating and (new.ID_GO <> old.ID_GO or new.NAZWA_GO is distinct from old.NAZWA_GO
                                  or new.MIASTO_GO is distinct from old.MIASTO_GO
                                  or new.ULICA_GO is distinct from old.ULICA_GO
                                  or new.NIP_GO is distinct from old.NIP_GO))) then
    update L_KASA set SZUKAJ_KS = null where ID_GO = new.ID_GO and ID_FI = 0;
end???
create or alter trigger L_KASA_LICZ for L_KASA active after insert or update or delete position 1 as
begin
  if (deleting or (updating and (new.TYP_DK <> old.TYP_DK or new.ROK is distinct from old.ROK))) then
    insert into L_KASA_ILE (TYP_DK, ROK, ILE) values (old.TYP_DK, old.ROK, -1);
  if (inserting or (updating and (new.TYP_DK <> old.TYP_DK or new.ROK is distinct from old.ROK))) then
    insert into L_KASA_ILE (TYP_DK, ROK, ILE) values (new.TYP_DK, new.ROK, 1);
end???
create or alter procedure L_KASA_ILE_ZBIERZ (TYP_DK varchar(2), ROK smallint)
returns (ILE integer)
as
declare variable N integer;
declare variable S integer;
declare variable D integer;
begin
  select count(*) from L_KASA_ILE K where K.TYP_DK = :TYP_DK and K.ROK is not distinct from :ROK into :N;
  if (N > 64) then
  begin
    in autonomous transaction do
    begin
      S = 0;
      for select K.ILE from L_KASA_ILE K where K.TYP_DK = :TYP_DK and K.ROK is not distinct from :ROK
          into :D as cursor R do
      begin
        S = S + D;
        delete from L_KASA_ILE where current of R;
      end
      insert into L_KASA_ILE (TYP_DK, ROK, ILE) values (:TYP_DK, :ROK, :S);
    end
    when any do N = 0;
  end
  select coalesce(sum(K.ILE), 0) from L_KASA_ILE K where K.TYP_DK = :TYP_DK and K.ROK is not distinct from :ROK
    into :ILE;
  suspend;
end???
-- The texts, their pieces, the name's first letters and the monthly order written by the triggers above.
update L_KASA set SZUKAJ_KS = null where SZUKAJ_KS is null or S_NR_MIES is null or S_KONTR is null???
execute block as
  declare variable n varchar(63);
begin
  -- The registers' pages read along indexes led by kind and year, which every register fixes; the
  -- indexes of the sort column alone, and the kind's one (the number's serves it), go; the reports'
  -- periods read an index of kind and date. (The
  -- comment stays inside the block, which then counts as DDL: the texts above are committed first.)
  for select trim(RDB$INDEX_NAME) from RDB$INDICES
      where RDB$RELATION_NAME = 'L_KASA' and RDB$INDEX_NAME in ('IX_L_KASA_TYP', 'IX_L_KASA_NR', 'IX_L_KASA_NR_D',
                                                                'IX_L_KASA_DATA', 'IX_L_KASA_DATA_D', 'IX_L_KASA_WART',
                                                                'IX_L_KASA_WART_D', 'IX_LK_NAZWA', 'IX_LK_NAZWA_D')
      into :n do
    execute statement 'drop index ' || n;
end???
execute block as begin
  -- The full name kept before its first 40 letters took its place.
  if (exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_KASA' and RDB$FIELD_NAME = 'S_NAZWA')) then
    execute statement 'alter table L_KASA drop S_NAZWA';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_TYP_DATA')) then
    execute statement 'create index IX_L_KASA_TYP_DATA on L_KASA (TYP_DK, DATA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_NR')) then
    execute statement 'create index IX_LK_NR on L_KASA (TYP_DK, ROK, NR_DK, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_NR_D')) then
    execute statement 'create descending index IX_LK_NR_D on L_KASA (TYP_DK, ROK, NR_DK, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_NR_MIES')) then
    execute statement 'create index IX_LK_NR_MIES on L_KASA (TYP_DK, ROK, S_NR_MIES, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_NR_MIES_D')) then
    execute statement 'create descending index IX_LK_NR_MIES_D on L_KASA (TYP_DK, ROK, S_NR_MIES, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_DATA')) then
    execute statement 'create index IX_LK_DATA on L_KASA (TYP_DK, ROK, DATA, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_DATA_D')) then
    execute statement 'create descending index IX_LK_DATA_D on L_KASA (TYP_DK, ROK, DATA, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_KONTR')) then
    execute statement 'create index IX_LK_KONTR on L_KASA (TYP_DK, ROK, S_KONTR, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_KONTR_D')) then
    execute statement 'create descending index IX_LK_KONTR_D on L_KASA (TYP_DK, ROK, S_KONTR, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_WART')) then
    execute statement 'create index IX_LK_WART on L_KASA (TYP_DK, ROK, WART, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_WART_D')) then
    execute statement 'create descending index IX_LK_WART_D on L_KASA (TYP_DK, ROK, WART, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_TYTUL')) then
    execute statement 'create index IX_LK_TYTUL on L_KASA (TYP_DK, ROK, TYTUL, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_TYTUL_D')) then
    execute statement 'create descending index IX_LK_TYTUL_D on L_KASA (TYP_DK, ROK, TYTUL, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_UWAGI')) then
    execute statement 'create index IX_LK_UWAGI on L_KASA (TYP_DK, ROK, UWAGI, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_UWAGI_D')) then
    execute statement 'create descending index IX_LK_UWAGI_D on L_KASA (TYP_DK, ROK, UWAGI, ID_KASA)';
end???
delete from L_KASA_ILE???
insert into L_KASA_ILE (TYP_DK, ROK, ILE) select TYP_DK, ROK, count(*) from L_KASA group by TYP_DK, ROK???
-- Settlement of stays: the charges of a settled stay marked settled, and open again when it is undone.
-- The bar charges (BAR_ROZLICZ, BAR_COFNIJ_ROZLICZ) and calls (TEL_ROZLICZ, TEL_COFNIJ_ROZLICZ) of
-- stay A within its period, by the rule of KOP_BAZA_ZAWART_BAR and KOP_BAZA_ZAWART_TEL, marked
-- settled or open again.
create or alter procedure BAR_ROZLICZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  update BAR B set B.ROZLICZ = 'T'
    where B.ID_BAR <> 0 and B.ROZLICZ is distinct from 'T'
      and B.NR_POK in (select O.NR_POK from L_OBSADA O where O.ID_PB = :A and O.POZ = 1)
      and ((B.DATA_BAR = :F and :POCZ <= B.GODZ_BAR)
        or (:F < B.DATA_BAR and B.DATA_BAR < :L)
        or (B.DATA_BAR = :L and B.GODZ_BAR < :KON));
end???

create or alter procedure BAR_COFNIJ_ROZLICZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  update BAR B set B.ROZLICZ = 'N'
    where B.ID_BAR <> 0 and B.ROZLICZ = 'T'
      and B.NR_POK in (select O.NR_POK from L_OBSADA O where O.ID_PB = :A and O.POZ = 1)
      and ((B.DATA_BAR = :F and :POCZ <= B.GODZ_BAR)
        or (:F < B.DATA_BAR and B.DATA_BAR < :L)
        or (B.DATA_BAR = :L and B.GODZ_BAR < :KON));
end???

create or alter procedure TEL_ROZLICZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  update TELE T set T.ROZLICZ = 'T'
    where T.ID_TELE <> 0 and T.NR_TEL <> '' and T.ROZLICZ is distinct from 'T'
      and T.NR_TEL in (select P.NR_TEL from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                         where O.ID_PB = :A and O.POZ = 1)
      and ((T.DATA_TEL = :F and :POCZ <= T.GODZ_TEL)
        or (:F < T.DATA_TEL and T.DATA_TEL < :L)
        or (T.DATA_TEL = :L and T.GODZ_TEL < :KON));
end???

create or alter procedure TEL_COFNIJ_ROZLICZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  update TELE T set T.ROZLICZ = 'N'
    where T.ID_TELE <> 0 and T.NR_TEL <> '' and T.ROZLICZ = 'T'
      and T.NR_TEL in (select P.NR_TEL from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                         where O.ID_PB = :A and O.POZ = 1)
      and ((T.DATA_TEL = :F and :POCZ <= T.GODZ_TEL)
        or (:F < T.DATA_TEL and T.DATA_TEL < :L)
        or (T.DATA_TEL = :L and T.GODZ_TEL < :KON));
end???
-- A stocktaking list remembers that it was executed, so it is booked once.
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'INWENT' and RDB$FIELD_NAME = 'WYK')) then
    execute statement 'alter table INWENT add WYK D_TN default ''N''';
end???
-- The stored kind and category of the object follow their answers to the new codes: once, while
-- the old dictionaries are still in place (kinds by name, "inny obiekt hotelowy" to the unclassified
-- ones; the star categories were numbered the other way round).
execute block as begin
  if (exists(select 1 from OBIEKTY where KOD_RODZ = 4 and NAZWA_RODZ = 'inny obiekt hotelowy')) then
    update GUS set RODZAJ_OBIEKTU = case RODZAJ_OBIEKTU when 4 then 17 when 5 then 4 when 6 then 5
      when 7 then 6 when 8 then 6 when 9 then 7 when 10 then 8 when 11 then 9 when 12 then 10
      when 13 then 11 when 14 then 12 else RODZAJ_OBIEKTU end;
  if (exists(select 1 from KATEGORIE where KOD_KAT = 1 and NAZWA_KAT = '*')) then
    update GUS set KATEGORIA = case KATEGORIA when 1 then 5 when 2 then 4 when 4 then 2 when 5 then 1
      else KATEGORIA end;
end???
-- Object kinds and categories of the statistics report: the codes as the printed form numbers its answers.
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (1, 'hotel') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (2, 'motel') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (3, 'pensjonat') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (4, 'dom wycieczkowy') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (5, 'schronisko') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (6, 'schronisko m³odzie¿owe') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (7, 'oœrodek wczasowy') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (8, 'oœrodek kolonijny') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (9, 'oœrodek szkoleniowo-wypoczynkowy') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (10, 'dom pracy twórczej') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (11, 'zespó³ ogólnodostêpnych domków turystycznych') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (12, 'kemping') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (13, 'pole biwakowe') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (14, 'oœrodek do wypoczynku sobotnio-niedzielnego i œwi¹tecznego') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (16, 'zak³ad uzdrowiskowy') matching (KOD_RODZ)???
update or insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (17, 'pozosta³e niesklasyfikowane') matching (KOD_RODZ)???
update or insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (1, '*****') matching (KOD_KAT)???
update or insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (2, '****') matching (KOD_KAT)???
update or insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (3, '***') matching (KOD_KAT)???
update or insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (4, '**') matching (KOD_KAT)???
update or insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (5, '*') matching (KOD_KAT)???
update or insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (6, 'I') matching (KOD_KAT)???
update or insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (7, 'II') matching (KOD_KAT)???
update or insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (8, 'III') matching (KOD_KAT)???
update or insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (9, 'w trakcie kategoryzacji') matching (KOD_KAT)???
