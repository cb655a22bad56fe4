-- Schema 2.14 to 2.15: the bar, calls and stocktaking lists read along indexes of their orders
-- with the key last instead of sorting the whole table for a screen.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_BAR_LISTA')) then
    execute statement 'create index IX_BAR_LISTA on BAR (NR_PARAG, DATA_BAR, GODZ_BAR, ID_BAR)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_BAR_LISTA_POK')) then
    execute statement 'create index IX_BAR_LISTA_POK on BAR (NR_POK, ID_BAR)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_BAR_LISTA_POK_D')) then
    execute statement 'create descending index IX_BAR_LISTA_POK_D on BAR (NR_POK, ID_BAR)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_TELE_LISTA')) then
    execute statement 'create index IX_TELE_LISTA on TELE (DATA_TEL, GODZ_TEL, NR_TEL, ID_TELE)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_TELE_LISTA_D')) then
    execute statement 'create descending index IX_TELE_LISTA_D on TELE (DATA_TEL, GODZ_TEL, NR_TEL, ID_TELE)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_TELE_LISTA_TEL')) then
    execute statement 'create index IX_TELE_LISTA_TEL on TELE (NR_TEL, ID_TELE)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_TELE_LISTA_TEL_D')) then
    execute statement 'create descending index IX_TELE_LISTA_TEL_D on TELE (NR_TEL, ID_TELE)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_INWENT_KOD')) then
    execute statement 'create index IX_INWENT_KOD on INWENT (KOD_TW, ID_INW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_INWENT_KOD_D')) then
    execute statement 'create descending index IX_INWENT_KOD_D on INWENT (KOD_TW, ID_INW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_INWENT_NAZWA')) then
    execute statement 'create index IX_INWENT_NAZWA on INWENT (NAZWA_TW, ID_INW)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_INWENT_NAZWA_D')) then
    execute statement 'create descending index IX_INWENT_NAZWA_D on INWENT (NAZWA_TW, ID_INW)';
end???
update PROGRAM set VER_BASE = '2.15' where VER_BASE = '2.14'???
