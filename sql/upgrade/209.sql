-- Schema 2.08 to 2.09: the document lists of a year and the company list read their first screen
-- and the rows around a row along an index of their order, not after sorting every row.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_LISTA')) then
    execute statement 'create index IX_L_DOKUMENTY_LISTA on L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, ID_DOK)';
  if (exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_TYP')) then
    execute statement 'drop index IX_L_DOKUMENTY_TYP';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_WST')) then
    execute statement 'create index IX_L_DOKUMENTY_WST on L_DOKUMENTY (TYP_DOK, ROK, DATA_WST, ID_DOK)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_WST_D')) then
    execute statement 'create descending index IX_L_DOKUMENTY_WST_D on L_DOKUMENTY (TYP_DOK, ROK, DATA_WST, ID_DOK)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_FIRMY_KOD')) then
    execute statement 'create index IX_L_FIRMY_KOD on L_FIRMY (KOD_FI, ID_FI)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_FIRMY_KOD_D')) then
    execute statement 'create descending index IX_L_FIRMY_KOD_D on L_FIRMY (KOD_FI, ID_FI)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_FIRMY_NAZWA')) then
    execute statement 'create index IX_L_FIRMY_NAZWA on L_FIRMY (NAZWA_FI_1, ID_FI)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_FIRMY_NAZWA_D')) then
    execute statement 'create descending index IX_L_FIRMY_NAZWA_D on L_FIRMY (NAZWA_FI_1, ID_FI)';
end???
update PROGRAM set VER_BASE = '2.09' where VER_BASE = '2.08'???
