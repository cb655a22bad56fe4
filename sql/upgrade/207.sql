-- Schema 2.06 to 2.07: the next number of a reservation, stay or document (the highest of its year)
-- is read from the top of a descending index instead of through the year's rows.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_NR_D')) then
    execute statement 'create descending index IX_L_DOKUMENTY_NR_D on L_DOKUMENTY (TYP_DOK, ROK, NR_DOK)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_POBYT_NR_D')) then
    execute statement 'create descending index IX_L_POBYT_NR_D on L_POBYT (ROK, NR_PB)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_REZERWA_NR_D')) then
    execute statement 'create descending index IX_L_REZERWA_NR_D on L_REZERWA (ROK, NR_REZ)';
end???
update PROGRAM set VER_BASE = '2.07' where VER_BASE = '2.06'???
