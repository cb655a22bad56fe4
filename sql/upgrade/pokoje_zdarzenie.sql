-- Part of the next schema step (not yet in the chain): the event of a changed room.
create trigger POKOJE_ZDARZENIE for L_POKOJE active after insert or update or delete position 0 as
begin
  if (rdb$get_context('USER_SESSION', 'WIRU_BEZ_POBYT') is distinct from '1') then
    if (inserting or deleting or (new.REZ is not distinct from old.REZ and new.STR is not distinct from old.STR)) then
      post_event 'POBYT';
end???
