execute block as begin
  -- Schema 2.21 to 2.22: the kept periods of each room's bookings read along the room and the
  -- departure, so that a save checks its rooms' open reservations, not every reservation the
  -- rooms ever had.
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_OKRESY_POKOI_POK')) then
    execute statement 'create index IX_OKRESY_POKOI_POK on OKRESY_POKOI (NR_POK, DATA_ZAK)';
end???
update PROGRAM set VER_BASE = '2.22' where VER_BASE = '2.21'???
