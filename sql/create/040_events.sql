-- Triggers that post the database events the open lists listen for.
-- "POBYT" and "REZERWA" are skipped while the connection's session context holds
-- WIRU_BEZ_POBYT or WIRU_BEZ_REZERWA = '1' (set by a window that merges, splits or settles several rows).
-- Both are also skipped while the transaction's own context holds that name = '1': a unit of work that
-- rewrites several rows posts one event of its own instead.

create trigger BAR_ZDARZENIE for BAR active after insert or update or delete position 0 as
begin
  post_event 'BAR';
end???

create trigger BUDZENIA_ZDARZENIE for L_BUDZENIA active after insert or update or delete position 0 as
begin
  post_event 'BUDZENIA';
end???

create trigger DEPOZYT_ZDARZENIE for L_DEPOZYT active after insert or update or delete position 0 as
begin
  post_event 'DEPOZYT';
end???

create trigger DOKUMENTY_ZDARZENIE for L_DOKUMENTY active after insert or update or delete position 0 as
begin
  post_event 'DOKUMENTY';
end???

create trigger KASA_ZDARZENIE for L_KASA active after insert or update or delete position 0 as
begin
  post_event 'KASA';
end???

create trigger PARKING_ZDARZENIE for L_PARKING active after insert or update or delete position 0 as
begin
  post_event 'PARKING';
end???

create trigger POCZTA_ZDARZENIE for L_POCZTA active after insert or update or delete position 0 as
begin
  post_event 'POCZTA';
end???

-- Closures are drawn on the room plan of every workstation.
create trigger BEZCZYN_ZDARZENIE for L_BEZCZYN active after insert or update or delete position 0 as
begin
  post_event 'BEZCZYN';
end???

create trigger TELE_ZDARZENIE for TELE active after insert or update or delete position 0 as
begin
  post_event 'TELE';
end???

create trigger POBYT_POPRAW for L_POBYT active after update position 0 as
begin
  if (coalesce(rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_POBYT'),
               rdb$get_context('USER_SESSION', 'WIRU_BEZ_POBYT')) is distinct from '1') then
    post_event 'POBYT';
end???

create trigger POBYT_ZDARZENIE for L_POBYT active after insert or delete position 0 as
begin
  if (coalesce(rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_POBYT'),
               rdb$get_context('USER_SESSION', 'WIRU_BEZ_POBYT')) is distinct from '1') then
    post_event 'POBYT';
end???

create trigger REZERWA_POPRAW for L_REZERWA active after update position 0 as
begin
  if (rdb$get_context('USER_SESSION', 'WIRU_BEZ_REZERWA') is distinct from '1'
      and rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_REZERWA') is distinct from '1') then
    post_event 'REZERWA';
end???

create trigger REZERWA_ZDARZENIE for L_REZERWA active after insert or delete position 0 as
begin
  if (rdb$get_context('USER_SESSION', 'WIRU_BEZ_REZERWA') is distinct from '1'
      and rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_REZERWA') is distinct from '1') then
    post_event 'REZERWA';
end???
