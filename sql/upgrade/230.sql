-- Schema 2.29 to 2.30: one writer of the search pieces at a time. A run first takes the writer's
-- row (TROJKI_PISARZ, made by the first run) without waiting; while another workstation's run
-- holds it, the run writes nothing and leaves the queue to that one, so two writers never take the
-- same queue rows.
-- A database made while 2.29 did not yet queue the search pieces gets the queue, its writers and
-- the triggers that fill it as a later 2.29 made them (where they are, they are made the same again).
-- Rows of the cash, reservations, stays and documents whose search pieces are not written yet: a
-- save queues its row here, one row, instead of writing its pieces, dozens of rows each on another
-- page of their table's index; TROJKI_UZUPELNIJ writes the pieces later, many rows' at once, and
-- takes them off. TABELA is the pieces' table. A find takes a queued row of its list for one that
-- may hold the text. Saves only add rows, so they never wait for the writer of the pieces.
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'TROJKI_ZALEGLE')) then
    execute statement 'create table TROJKI_ZALEGLE (TABELA varchar(31) not null, ID integer not null)';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_TROJKI_ZALEGLE')) then
    execute statement 'create index IX_TROJKI_ZALEGLE on TROJKI_ZALEGLE (TABELA, ID)';
end???
-- The search pieces of one row written anew from its row as it stands (none when it is gone or
-- keeps none): a cash row's, a reservation's, a stay's, a sales invoice's or correction's.
create or alter procedure L_KASA_TRI_ZAPISZ (ID integer)
as
declare variable T type of column L_KASA.SZUKAJ_KS;
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  delete from L_KASA_TRI where ID_KASA = :ID;
  T = null;
  select upper(SZUKAJ_KS) from L_KASA where ID_KASA = :ID into :T;
  I = 1;
  while (I <= coalesce(char_length(T), 0) - 2) do
  begin
    R = substring(T from I for 3);
    if (not exists(select 1 from L_KASA_TRI where ID_KASA = :ID and TRI = :R)) then
      insert into L_KASA_TRI (ID_KASA, TRI) values (:ID, :R);
    I = I + 1;
  end
end???
create or alter procedure L_REZERWA_TRI_ZAPISZ (ID integer)
as
declare variable T blob sub_type text character set WIN1250;
begin
  delete from L_REZERWA_TRI where ID_REZ = :ID;
  for select coalesce(S_SZUKAJ, coalesce(S_GOSC, '') || coalesce(S_TEL, '') || coalesce(DATA_ROZ, '')
                      || coalesce(DATA_ZAK, '') || coalesce(CALY_NR_REZ, '') || coalesce(UWAGI_REZ, ''))
        from L_REZERWA where ID_REZ = :ID into :T do
    insert into L_REZERWA_TRI (ID_REZ, TRI) select distinct :ID, TRI from TROJKI_TEKSTU(:T);
end???
create or alter procedure L_POBYT_TRI_ZAPISZ (ID integer)
as
declare variable T blob sub_type text character set WIN1250;
begin
  delete from L_POBYT_TRI where ID_PB = :ID;
  for select coalesce(S_SZUKAJ, coalesce(S_GOSC, '') || coalesce(DATA_ROZ, '') || coalesce(DATA_ZAK, '')
                      || coalesce(CALY_NR_PB, '') || coalesce(UWAGI_PB, ''))
        from L_POBYT where ID_PB = :ID into :T do
    insert into L_POBYT_TRI (ID_PB, TRI) select distinct :ID, TRI from TROJKI_TEKSTU(:T);
end???
create or alter procedure L_DOKUMENTY_TRI_ZAPISZ (ID integer)
as
declare variable T type of column L_DOKUMENTY.S_SZUKAJ;
begin
  delete from L_DOKUMENTY_TRI where ID_DOK = :ID;
  T = null;
  select right(S_SZUKAJ, char_length(coalesce(CALY_NR, '') || coalesce(DATA_SPR, '') || coalesce(UWAGI, '')) + 2)
    from L_DOKUMENTY where ID_DOK = :ID and TYP_DOK in ('FS', 'KFS', 'KFZ') into :T;
  if (T is not null) then
    insert into L_DOKUMENTY_TRI (ID_DOK, TRI) select distinct :ID, TRI from TROJKI_TEKSTU(:T);
end???
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'TROJKI_PISARZ')) then
    execute statement 'create table TROJKI_PISARZ (ID smallint not null primary key, KIEDY timestamp)';
end???
-- Writes the pieces of up to ILE queued rows (TROJKI_ZALEGLE) and takes those queue rows off; the
-- rows written. The run holds the writer's row until its transaction ends; when another run holds
-- it, this one writes nothing and returns 0. A row queued again meanwhile keeps its newer queue
-- row for the next run.
create or alter procedure TROJKI_UZUPELNIJ (ILE integer)
returns (ZAPISANE integer)
as
declare variable TABELA varchar(31);
declare variable ID integer;
declare variable ZAJETY smallint = 0;
begin
  ZAPISANE = 0;
  begin
    update or insert into TROJKI_PISARZ (ID, KIEDY) values (1, current_timestamp) matching (ID);
    when gdscode lock_conflict, gdscode update_conflict, gdscode deadlock, gdscode unique_key_violation do
      ZAJETY = 1;
  end
  if (ZAJETY = 1) then
  begin
    suspend;
    exit;
  end
  for select TABELA, ID from TROJKI_ZALEGLE into :TABELA, :ID as cursor K do
  begin
    if (ZAPISANE >= ILE) then leave;
    if (TABELA = 'L_KASA_TRI') then execute procedure L_KASA_TRI_ZAPISZ(:ID);
    else if (TABELA = 'L_REZERWA_TRI') then execute procedure L_REZERWA_TRI_ZAPISZ(:ID);
    else if (TABELA = 'L_POBYT_TRI') then execute procedure L_POBYT_TRI_ZAPISZ(:ID);
    else if (TABELA = 'L_DOKUMENTY_TRI') then execute procedure L_DOKUMENTY_TRI_ZAPISZ(:ID);
    delete from TROJKI_ZALEGLE where current of K;
    ZAPISANE = ZAPISANE + 1;
  end
  suspend;
end???
create or alter trigger L_KASA_TROJKI for L_KASA active after insert or update or delete position 2 as
begin
  if (updating) then
    if (new.SZUKAJ_KS is not distinct from old.SZUKAJ_KS and new.ID_KASA = old.ID_KASA) then exit;
  if (deleting or new.ID_KASA <> old.ID_KASA) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_KASA_TRI', old.ID_KASA);
  if (not deleting) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_KASA_TRI', new.ID_KASA);
end???
create or alter trigger L_REZERWA_TROJKI for L_REZERWA active after insert or update or delete position 2 as
begin
  if (updating) then
    if (new.S_SZUKAJ is not distinct from old.S_SZUKAJ and new.S_SZUKAJ is not null and new.ID_REZ = old.ID_REZ) then
      exit;
  if (deleting or new.ID_REZ <> old.ID_REZ) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_REZERWA_TRI', old.ID_REZ);
  if (not deleting) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_REZERWA_TRI', new.ID_REZ);
end???
create or alter trigger L_POBYT_TROJKI for L_POBYT active after insert or update or delete position 2 as
begin
  if (updating) then
    if (new.S_SZUKAJ is not distinct from old.S_SZUKAJ and new.S_SZUKAJ is not null and new.ID_PB = old.ID_PB) then
      exit;
  if (deleting or new.ID_PB <> old.ID_PB) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_POBYT_TRI', old.ID_PB);
  if (not deleting) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_POBYT_TRI', new.ID_PB);
end???
create or alter trigger L_DOKUMENTY_TROJKI for L_DOKUMENTY active after insert or update or delete position 2 as
declare variable T type of column L_DOKUMENTY.S_SZUKAJ;
declare variable S type of column L_DOKUMENTY.S_SZUKAJ;
begin
  -- Only the documents of the lists that find by pieces keep them: sales invoices and corrections.
  if (not deleting and new.TYP_DOK in ('FS', 'KFS', 'KFZ')) then
    T = right(new.S_SZUKAJ, char_length(coalesce(new.CALY_NR, '') || coalesce(new.DATA_SPR, '')
                                        || coalesce(new.UWAGI, '')) + 2);
  if (not inserting and old.TYP_DOK in ('FS', 'KFS', 'KFZ')) then
    S = right(old.S_SZUKAJ, char_length(coalesce(old.CALY_NR, '') || coalesce(old.DATA_SPR, '')
                                        || coalesce(old.UWAGI, '')) + 2);
  if (updating) then
    if (T is not distinct from S and new.ID_DOK = old.ID_DOK) then exit;
  if (S is not null and (deleting or new.ID_DOK <> old.ID_DOK)) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_DOKUMENTY_TRI', old.ID_DOK);
  if (not deleting and (T is not null or (S is not null and new.ID_DOK = old.ID_DOK))) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_DOKUMENTY_TRI', new.ID_DOK);
end???
update PROGRAM set VER_BASE = '2.30' where VER_BASE = '2.29'???
