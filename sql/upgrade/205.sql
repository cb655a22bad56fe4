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
update PROGRAM set VER_BASE = '2.05' where VER_BASE = '2.04'???
