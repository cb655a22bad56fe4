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
-- Goods and services: each movement history row keeps its line's key (its own running quantity);
-- an article's lines and the goods lists' orders are read along indexes.
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'RUCH' and RDB$FIELD_NAME = 'ID_POZ')) then
    execute statement 'alter table RUCH add ID_POZ integer';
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
