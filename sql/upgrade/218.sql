execute block as begin
  -- Schema 2.17 to 2.18: the three-letter pieces of each document's own search texts (its number,
  -- sale date and notes, after the last two letters of its company's texts), so that a find in the
  -- invoice and correction lists reads only the documents that can hold the text; the company's
  -- texts are searched in the companies themselves. The comment stays inside the block, so the
  -- block counts as DDL and the table is committed before the trigger uses it.
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_DOKUMENTY_TRI')) then
    execute statement 'create table L_DOKUMENTY_TRI (ID_DOK integer not null, TRI varchar(3) character set WIN1250 not null)';
end???
create or alter trigger L_DOKUMENTY_TROJKI for L_DOKUMENTY active after insert or update or delete position 2 as
declare variable T type of column L_DOKUMENTY.S_SZUKAJ;
declare variable S type of column L_DOKUMENTY.S_SZUKAJ;
begin
  if (not deleting) then
    T = right(new.S_SZUKAJ, char_length(coalesce(new.CALY_NR, '') || coalesce(new.DATA_SPR, '')
                                        || coalesce(new.UWAGI, '')) + 2);
  if (updating) then
  begin
    S = right(old.S_SZUKAJ, char_length(coalesce(old.CALY_NR, '') || coalesce(old.DATA_SPR, '')
                                        || coalesce(old.UWAGI, '')) + 2);
    if (T is not distinct from S and new.ID_DOK = old.ID_DOK) then exit;
  end
  if (not inserting) then
    delete from L_DOKUMENTY_TRI where ID_DOK = old.ID_DOK;
  if (deleting) then exit;
  insert into L_DOKUMENTY_TRI (ID_DOK, TRI) select distinct new.ID_DOK, TRI from TROJKI_TEKSTU(:T);
end???
execute block as begin
  -- The pieces of every document, before the keys and the index (a block: committed before them).
  delete from L_DOKUMENTY_TRI;
  insert into L_DOKUMENTY_TRI (ID_DOK, TRI)
    select distinct D.ID_DOK, T.TRI from L_DOKUMENTY D
      left join TROJKI_TEKSTU(right(D.S_SZUKAJ, char_length(coalesce(D.CALY_NR, '') || coalesce(D.DATA_SPR, '')
                                                           || coalesce(D.UWAGI, '')) + 2)) T on 1 = 1
    where T.TRI is not null;
end???
execute block as begin
  if (not exists(select 1 from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = 'PK_L_DOKUMENTY_TRI')) then
    execute statement 'alter table L_DOKUMENTY_TRI add constraint PK_L_DOKUMENTY_TRI primary key (ID_DOK, TRI)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_TRI')) then
    execute statement 'create index IX_L_DOKUMENTY_TRI on L_DOKUMENTY_TRI (TRI)';
end???
update PROGRAM set VER_BASE = '2.18' where VER_BASE = '2.17'???
