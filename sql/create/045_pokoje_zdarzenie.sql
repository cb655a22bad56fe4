-- A change of a room (state, fault, beds, prices, added or removed) reaches the open room
-- lists and the room plans of the other workstations through "POBYT". The free-room marks
-- REZ and STR alone post nothing.
create trigger POKOJE_ZDARZENIE for L_POKOJE active after insert or update or delete position 0 as
begin
  if (rdb$get_context('USER_SESSION', 'WIRU_BEZ_POBYT') is distinct from '1') then
    if (inserting or deleting or (new.REZ is not distinct from old.REZ and new.STR is not distinct from old.STR)) then
      post_event 'POBYT';
end???
