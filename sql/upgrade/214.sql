-- Schema 2.13 to 2.14: the document lists of a year read the rows before a row in number order
-- along a descending index of the whole order, which also gives the next number of a kind.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_LISTA_D')) then
    execute statement 'create descending index IX_L_DOKUMENTY_LISTA_D on L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, ID_DOK)';
  if (exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_NR_D')) then
    execute statement 'drop index IX_L_DOKUMENTY_NR_D';
end???
update PROGRAM set VER_BASE = '2.14' where VER_BASE = '2.13'???
