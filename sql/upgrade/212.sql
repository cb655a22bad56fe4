-- Schema 2.11 to 2.12: the room of a phone line is read along an index; the calls list asks it for
-- every call.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_POKOJE_TEL')) then
    execute statement 'create index IX_L_POKOJE_TEL on L_POKOJE (NR_TEL, NR_POK)';
end???
update PROGRAM set VER_BASE = '2.12' where VER_BASE = '2.11'???
