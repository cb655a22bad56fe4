-- Schema 2.19 to 2.20: the goods and services lists read every order they offer along an index
-- led by the article's kind (the list's own condition), ascending and descending, the key last.
-- Each article keeps its group's name (S_NAZWA_GR) for the order by group.
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_TOWARY' and RDB$FIELD_NAME = 'S_NAZWA_GR')) then
    execute statement 'alter table L_TOWARY add S_NAZWA_GR varchar(20)';
end???
create or alter trigger L_TOWARY_GRUPA for L_TOWARY active before insert or update position 3 as
begin
  new.S_NAZWA_GR = (select NAZWA_GR from GRUPY where ID_GR = new.ID_GR);
end???
create or alter trigger GRUPY_TOWARY for GRUPY active after insert or update or delete position 1 as
begin
  if (deleting or (updating and new.ID_GR <> old.ID_GR)) then
    update L_TOWARY set S_NAZWA_GR = null where ID_GR = old.ID_GR;
  if (inserting or (updating and (new.ID_GR <> old.ID_GR or new.NAZWA_GR is distinct from old.NAZWA_GR))) then
    update L_TOWARY set S_NAZWA_GR = new.NAZWA_GR where ID_GR = new.ID_GR;
end???
execute block as begin
  if (exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_KOD')) then
    execute statement 'drop index IX_L_TOWARY_KOD';
  if (exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_KOD_D')) then
    execute statement 'drop index IX_L_TOWARY_KOD_D';
  if (exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_NAZWA')) then
    execute statement 'drop index IX_L_TOWARY_NAZWA';
  if (exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_NAZWA_D')) then
    execute statement 'drop index IX_L_TOWARY_NAZWA_D';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_KOD')) then
    execute statement 'create index IX_L_TOWARY_T_KOD on L_TOWARY (TYP_TW, KOD_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_KOD_D')) then
    execute statement 'create descending index IX_L_TOWARY_T_KOD_D on L_TOWARY (TYP_TW, KOD_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_NAZWA')) then
    execute statement 'create index IX_L_TOWARY_T_NAZWA on L_TOWARY (TYP_TW, NAZWA_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_NAZWA_D')) then
    execute statement 'create descending index IX_L_TOWARY_T_NAZWA_D on L_TOWARY (TYP_TW, NAZWA_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_CENA_N')) then
    execute statement 'create index IX_L_TOWARY_T_CENA_N on L_TOWARY (TYP_TW, CENA_SP_N, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_CENA_N_D')) then
    execute statement 'create descending index IX_L_TOWARY_T_CENA_N_D on L_TOWARY (TYP_TW, CENA_SP_N, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_CENA_B')) then
    execute statement 'create index IX_L_TOWARY_T_CENA_B on L_TOWARY (TYP_TW, CENA_SP_B, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_CENA_B_D')) then
    execute statement 'create descending index IX_L_TOWARY_T_CENA_B_D on L_TOWARY (TYP_TW, CENA_SP_B, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_VAT')) then
    execute statement 'create index IX_L_TOWARY_T_VAT on L_TOWARY (TYP_TW, VAT_P, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_VAT_D')) then
    execute statement 'create descending index IX_L_TOWARY_T_VAT_D on L_TOWARY (TYP_TW, VAT_P, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_STAN')) then
    execute statement 'create index IX_L_TOWARY_T_STAN on L_TOWARY (TYP_TW, STAN_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_STAN_D')) then
    execute statement 'create descending index IX_L_TOWARY_T_STAN_D on L_TOWARY (TYP_TW, STAN_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_SWW')) then
    execute statement 'create index IX_L_TOWARY_T_SWW on L_TOWARY (TYP_TW, SWW_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_SWW_D')) then
    execute statement 'create descending index IX_L_TOWARY_T_SWW_D on L_TOWARY (TYP_TW, SWW_TW, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_UWAGI')) then
    execute statement 'create index IX_L_TOWARY_T_UWAGI on L_TOWARY (TYP_TW, UWAGI, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_UWAGI_D')) then
    execute statement 'create descending index IX_L_TOWARY_T_UWAGI_D on L_TOWARY (TYP_TW, UWAGI, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_GRUPA')) then
    execute statement 'create index IX_L_TOWARY_T_GRUPA on L_TOWARY (TYP_TW, S_NAZWA_GR, ID_TW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_TOWARY_T_GRUPA_D')) then
    execute statement 'create descending index IX_L_TOWARY_T_GRUPA_D on L_TOWARY (TYP_TW, S_NAZWA_GR, ID_TW)';
end???
-- Filled after the indexes are made: an index made over rows just updated keeps an entry for each
-- of their versions.
update L_TOWARY set S_NAZWA_GR = (select G.NAZWA_GR from GRUPY G where G.ID_GR = L_TOWARY.ID_GR)???
update PROGRAM set VER_BASE = '2.20' where VER_BASE = '2.19'???
