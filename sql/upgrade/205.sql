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
update PROGRAM set VER_BASE = '2.05' where VER_BASE = '2.04'???
