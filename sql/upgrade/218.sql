execute block as begin
  -- Schema 2.17 to 2.18: the three-letter pieces of each document's own search texts (its number,
  -- sale date and notes, after the last two letters of its company's texts), and of each company's
  -- part of those texts, so that a find in the invoice and correction lists reads only the
  -- documents that can hold the text. The comment stays inside the block, so the block counts as
  -- DDL and the table is committed before the trigger uses it.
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
execute block as begin
  -- The three-letter pieces of each company's texts as a document's search text starts with them:
  -- a find reads the documents of the companies holding the text's first piece. (Inside the block,
  -- so the block counts as DDL and the table is committed before its trigger.)
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_FIRMY_TRI')) then
    execute statement 'create table L_FIRMY_TRI (ID_FI integer not null, TRI varchar(3) character set WIN1250 not null, constraint PK_L_FIRMY_TRI primary key (ID_FI, TRI))';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_FIRMY_TRI')) then
    execute statement 'create index IX_L_FIRMY_TRI on L_FIRMY_TRI (TRI)';
end???
create or alter trigger L_FIRMY_TROJKI for L_FIRMY active after insert or update or delete position 4 as
declare variable T type of column L_DOKUMENTY.S_SZUKAJ;
declare variable S type of column L_DOKUMENTY.S_SZUKAJ;
begin
  if (not deleting) then
    T = coalesce(new.NAZWA_FI_1, '') || coalesce(new.NAZWA_FI_2, '') || coalesce(new.MIASTO_FI, '')
        || coalesce(new.ULICA_FI, '') || coalesce(new.TEL_FI, '') || coalesce(new.NIP_FI, '') || coalesce(new.FAX_FI, '');
  if (updating) then
  begin
    S = coalesce(old.NAZWA_FI_1, '') || coalesce(old.NAZWA_FI_2, '') || coalesce(old.MIASTO_FI, '')
        || coalesce(old.ULICA_FI, '') || coalesce(old.TEL_FI, '') || coalesce(old.NIP_FI, '') || coalesce(old.FAX_FI, '');
    if (T is not distinct from S and new.ID_FI = old.ID_FI) then exit;
  end
  if (not inserting) then
    delete from L_FIRMY_TRI where ID_FI = old.ID_FI;
  if (deleting) then exit;
  insert into L_FIRMY_TRI (ID_FI, TRI) select distinct new.ID_FI, TRI from TROJKI_TEKSTU(:T);
end???
execute block as begin
  -- The pieces of every company (a block: committed before the version).
  delete from L_FIRMY_TRI;
  insert into L_FIRMY_TRI (ID_FI, TRI)
    select distinct F.ID_FI, T.TRI from L_FIRMY F
      left join TROJKI_TEKSTU(coalesce(F.NAZWA_FI_1, '') || coalesce(F.NAZWA_FI_2, '') || coalesce(F.MIASTO_FI, '')
                   || coalesce(F.ULICA_FI, '') || coalesce(F.TEL_FI, '') || coalesce(F.NIP_FI, '') || coalesce(F.FAX_FI, '')) T on 1 = 1
    where T.TRI is not null;
end???
update PROGRAM set VER_BASE = '2.18' where VER_BASE = '2.17'???
