-- Schema 2.30 to 2.31: a find of a date in the invoice and correction lists reads the documents of
-- the date's days by an index on the sale date. A document's search pieces leave out those wholly
-- inside its sale date (every document of a month holds them), so a date's text typed into a find is
-- told apart from the same text in a number or notes.
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_DATA_SPR')) then
    execute statement 'create index IX_L_DOKUMENTY_DATA_SPR on L_DOKUMENTY (DATA_SPR)';
end???
-- The pieces of one document written anew: those of its text up to the date's second letter and
-- from its ninth.
create or alter procedure L_DOKUMENTY_TRI_ZAPISZ (ID integer)
as
declare variable T type of column L_DOKUMENTY.S_SZUKAJ;
declare variable D date;
declare variable U integer;
begin
  delete from L_DOKUMENTY_TRI where ID_DOK = :ID;
  T = null;
  select right(S_SZUKAJ, char_length(coalesce(CALY_NR, '') || coalesce(DATA_SPR, '') || coalesce(UWAGI, '')) + 2),
         DATA_SPR, char_length(coalesce(UWAGI, ''))
    from L_DOKUMENTY where ID_DOK = :ID and TYP_DOK in ('FS', 'KFS', 'KFZ') into :T, :D, :U;
  if (T is null) then exit;
  if (D is null) then
    insert into L_DOKUMENTY_TRI (ID_DOK, TRI) select distinct :ID, TRI from TROJKI_TEKSTU(:T);
  else
    -- The text up to the date's second letter and from its ninth (the date is ten letters long).
    insert into L_DOKUMENTY_TRI (ID_DOK, TRI)
      select distinct :ID, P.TRI
        from (select TRI from TROJKI_TEKSTU(left(:T, char_length(:T) - :U - 8))
              union all select TRI from TROJKI_TEKSTU(right(:T, :U + 2))) P;
end???
-- The pieces written before: those wholly inside the sale date that the rest of the text does not
-- hold are taken off (the queued documents are written anew by the procedure above).
execute block as
declare variable ID integer;
declare variable T type of column L_DOKUMENTY.S_SZUKAJ;
declare variable D varchar(10);
declare variable U integer;
declare variable A type of column L_DOKUMENTY.S_SZUKAJ;
declare variable B type of column L_DOKUMENTY.S_SZUKAJ;
declare variable I integer;
declare variable P varchar(3) character set WIN1250;
begin
  for select ID_DOK, right(S_SZUKAJ, char_length(coalesce(CALY_NR, '') || coalesce(DATA_SPR, '')
                                                 || coalesce(UWAGI, '')) + 2),
             cast(DATA_SPR as varchar(10)), char_length(coalesce(UWAGI, ''))
        from L_DOKUMENTY where TYP_DOK in ('FS', 'KFS', 'KFZ') and DATA_SPR is not null
        into :ID, :T, :D, :U do
  begin
    A = left(T, char_length(T) - U - 8);
    B = right(T, U + 2);
    I = 1;
    while (I <= 8) do
    begin
      P = substring(D from I for 3);
      if (position(P in A) = 0 and position(P in B) = 0) then
        delete from L_DOKUMENTY_TRI where ID_DOK = :ID and TRI = :P;
      I = I + 1;
    end
  end
end???
update PROGRAM set VER_BASE = '2.31' where VER_BASE = '2.30'???
