-- Schema 2.07 to 2.08: the stock of a document's or stay's goods is updated from its own lines,
-- grouped by a sort of their own instead of along the whole index of the articles of every line.
create or alter procedure AKT_STANOW (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable TW integer;
declare variable IL numeric(18,3);
begin
  -- The lines grouped by a sort of their own ("+ 0"): never read in article order along the whole
  -- index of the articles of every line.
  if (C = 1) then
    for select ID_TW + 0, sum(ILOSC) from L_POZDOK where ID_DOK = :A group by ID_TW + 0 into :TW, :IL do
      update L_TOWARY set STAN_TW = coalesce(STAN_TW, 0) + :B * :IL
        where ID_TW = :TW and TYP_TW in ('T', 'X');
  else if (C = 2) then
    for select ID_TW + 0, sum(ILOSC) from L_POZPB where ID_PB = :A group by ID_TW + 0 into :TW, :IL do
      update L_TOWARY set STAN_TW = coalesce(STAN_TW, 0) + :B * :IL
        where ID_TW = :TW and TYP_TW in ('T', 'X');
end???
update PROGRAM set VER_BASE = '2.08' where VER_BASE = '2.07'???
