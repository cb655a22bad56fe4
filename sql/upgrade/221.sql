execute block as
declare variable I integer;
begin
  -- Schema 2.20 to 2.21: only sales invoices and corrections keep the three-letter pieces of their
  -- texts, the documents whose lists find by them; a receipt's save wrote some thirty piece rows,
  -- each on a page of its own. The pieces other documents kept go.
  for select ID_DOK from L_DOKUMENTY where TYP_DOK not in ('FS', 'KFS', 'KFZ') into :I do
    delete from L_DOKUMENTY_TRI where ID_DOK = :I;
end???
create or alter trigger L_DOKUMENTY_TROJKI for L_DOKUMENTY active after insert or update or delete position 2 as
declare variable T type of column L_DOKUMENTY.S_SZUKAJ;
declare variable S type of column L_DOKUMENTY.S_SZUKAJ;
begin
  -- Only the documents of the lists that find by pieces keep them: sales invoices and corrections.
  if (not deleting and new.TYP_DOK in ('FS', 'KFS', 'KFZ')) then
    T = right(new.S_SZUKAJ, char_length(coalesce(new.CALY_NR, '') || coalesce(new.DATA_SPR, '')
                                        || coalesce(new.UWAGI, '')) + 2);
  if (updating) then
  begin
    if (old.TYP_DOK in ('FS', 'KFS', 'KFZ')) then
      S = right(old.S_SZUKAJ, char_length(coalesce(old.CALY_NR, '') || coalesce(old.DATA_SPR, '')
                                          || coalesce(old.UWAGI, '')) + 2);
    if (T is not distinct from S and new.ID_DOK = old.ID_DOK) then exit;
  end
  if (not inserting) then
    delete from L_DOKUMENTY_TRI where ID_DOK = old.ID_DOK;
  if (deleting or T is null) then exit;
  insert into L_DOKUMENTY_TRI (ID_DOK, TRI) select distinct new.ID_DOK, TRI from TROJKI_TEKSTU(:T);
end???
execute block as begin
  -- The count of ended attachments (in a block: committed before its trigger).
  if (not exists(select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = 'GEN_KONIEC_POLACZEN')) then
    execute statement 'create generator GEN_KONIEC_POLACZEN';
end???
create or alter trigger KONIEC_POLACZENIA active on disconnect position 0 as
declare variable N bigint;
begin
  N = gen_id(GEN_KONIEC_POLACZEN, 1);
end???
update PROGRAM set VER_BASE = '2.21' where VER_BASE = '2.20'???
