-- Schema 2.09 to 2.10: the documents per kind and year are counted without reading every row, so
-- that a document list places a row near its end without counting the year's documents.
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_DOKUMENTY_ILE')) then
    execute statement 'create table L_DOKUMENTY_ILE (TYP_DOK varchar(3) not null, ROK smallint, ILE integer not null)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_ILE')) then
    execute statement 'create index IX_L_DOKUMENTY_ILE on L_DOKUMENTY_ILE (TYP_DOK, ROK)';
end???
create or alter trigger L_DOKUMENTY_LICZ for L_DOKUMENTY active after insert or update or delete position 1 as
begin
  if (deleting or (updating and (new.TYP_DOK <> old.TYP_DOK or new.ROK is distinct from old.ROK))) then
    insert into L_DOKUMENTY_ILE (TYP_DOK, ROK, ILE) values (old.TYP_DOK, old.ROK, -1);
  if (inserting or (updating and (new.TYP_DOK <> old.TYP_DOK or new.ROK is distinct from old.ROK))) then
    insert into L_DOKUMENTY_ILE (TYP_DOK, ROK, ILE) values (new.TYP_DOK, new.ROK, 1);
end???
delete from L_DOKUMENTY_ILE???
insert into L_DOKUMENTY_ILE (TYP_DOK, ROK, ILE) select TYP_DOK, ROK, count(*) from L_DOKUMENTY group by TYP_DOK, ROK???
-- The documents of a kind and year (L_DOKUMENTY_ILE), summed as L_KASA_ILE_ZBIERZ sums its rows.
create or alter procedure L_DOKUMENTY_ILE_ZBIERZ (TYP_DOK varchar(3), ROK smallint)
returns (ILE integer)
as
declare variable N integer;
declare variable S integer;
declare variable D integer;
begin
  select count(*) from L_DOKUMENTY_ILE K where K.TYP_DOK = :TYP_DOK and K.ROK is not distinct from :ROK into :N;
  if (N > 64) then
  begin
    in autonomous transaction do
    begin
      S = 0;
      for select K.ILE from L_DOKUMENTY_ILE K where K.TYP_DOK = :TYP_DOK and K.ROK is not distinct from :ROK
          into :D as cursor R do
      begin
        S = S + D;
        delete from L_DOKUMENTY_ILE where current of R;
      end
      insert into L_DOKUMENTY_ILE (TYP_DOK, ROK, ILE) values (:TYP_DOK, :ROK, :S);
    end
    when any do N = 0;
  end
  select coalesce(sum(K.ILE), 0) from L_DOKUMENTY_ILE K where K.TYP_DOK = :TYP_DOK
    and K.ROK is not distinct from :ROK into :ILE;
  suspend;
end???
update PROGRAM set VER_BASE = '2.10' where VER_BASE = '2.09'???
