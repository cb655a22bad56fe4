-- Schema 2.28 to 2.29: a free-room search reads the taken rooms and writes its marks in one snapshot,
-- the caller's rooms may come with it; the search pieces of the front desk's saves are written later.
-- Both procedures take a new parameter: dropped first (the caller before the called one) and made
-- anew, since a procedure called by another keeps its parameters until the other is gone.
execute block as
begin
  if (exists(select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'WOLNE_POKOJE_WYZNACZ')) then
    execute statement 'drop procedure WOLNE_POKOJE_WYZNACZ';
end???
execute block as
begin
  if (exists(select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'WOLNE_POKOJE_OZNACZ')) then
    execute statement 'drop procedure WOLNE_POKOJE_OZNACZ';
end???
-- The taken rooms of WOLNE_POKOJE_ZAJETE become the work area's period row (ZN_OKRESU), from which
-- ZN_POKOI shows every room's REZ. WOLNE is 1 when a room is free, else 0; then the free rooms are
-- offered (STR 'P') and the caller's rooms chosen (STR 'L', ZN_WYBORU): those POKOJE lists
-- (",101,102,") when it is given, else those of the caller's work list (LISTA 1: reservation, 2:
-- stay); a taken one of them stays out of both sides, and a taken room keeps its STR.
create or alter procedure WOLNE_POKOJE_OZNACZ (KOMP varchar(31), ZAJETE varchar(32765), NAD smallint, WSZ smallint,
                                             LISTA smallint, POKOJE varchar(8191) = null)
returns (WOLNE integer)
as
declare variable NR integer;
declare variable P integer;
declare variable Q integer;
begin
  ZAJETE = coalesce(ZAJETE, '');
  NAD = coalesce(NAD, 0);
  WSZ = coalesce(WSZ, 0);
  update or insert into ZN_OKRESU (KOMP, ZAJETE, NAD, WSZ) values (:KOMP, :ZAJETE, :NAD, :WSZ) matching (KOMP);
  WOLNE = 0;
  if (WSZ = 0 and exists(select 1 from L_POKOJE P
                           where P.NR_POK <> 0
                             and not (substring(:ZAJETE from P.NR_POK + 1 for 1) = 'Z'
                                      or (P.NR_POK >= 32765
                                          and bin_and(:NAD, bin_shl(1, maxvalue(P.NR_POK - 32765, 0))) <> 0)))) then
    WOLNE = 1;
  if (WOLNE = 1) then
  begin
    -- A room of the caller's rooms keeps its row: dropped and written again by every search, each
    -- row would leave an index entry behind for as long as an older snapshot lives.
    delete from ZN_WYBORU W
      where W.KOMP = :KOMP
        and not (substring(:ZAJETE from W.NR_POK + 1 for 1) = 'Z'
                 or (W.NR_POK >= 32765 and bin_and(:NAD, bin_shl(1, maxvalue(W.NR_POK - 32765, 0))) <> 0))
        and not (W.STR = 'L'
                 and ((:POKOJE is not null and position(',' || W.NR_POK || ',' in :POKOJE) > 0)
                      or (:POKOJE is null and :LISTA = 1
                          and exists(select 1 from L_POZREZ R where R.KOMP = :KOMP and R.NR_POK = W.NR_POK))
                      or (:POKOJE is null and :LISTA = 2
                          and exists(select 1 from L_POZOB B
                                       where B.KOMP = :KOMP and B.POZ = 1 and B.NR_POK = W.NR_POK))));
    if (POKOJE is not null) then
    begin
      P = 2;
      while (P <= char_length(POKOJE)) do
      begin
        Q = position(',', POKOJE, P);
        if (Q = 0) then Q = char_length(POKOJE) + 1;
        if (Q > P) then
        begin
          NR = cast(substring(POKOJE from P for Q - P) as integer);
          if (not exists(select 1 from ZN_WYBORU where KOMP = :KOMP and NR_POK = :NR and STR = 'L')) then
            update or insert into ZN_WYBORU (KOMP, NR_POK, STR) values (:KOMP, :NR, 'L') matching (KOMP, NR_POK);
        end
        P = Q + 1;
      end
    end
    else if (LISTA = 1) then
      for select distinct NR_POK from L_POZREZ where KOMP = :KOMP into :NR do
      begin
        if (not exists(select 1 from ZN_WYBORU where KOMP = :KOMP and NR_POK = :NR and STR = 'L')) then
          update or insert into ZN_WYBORU (KOMP, NR_POK, STR) values (:KOMP, :NR, 'L') matching (KOMP, NR_POK);
      end
    else if (LISTA = 2) then
      for select distinct NR_POK from L_POZOB where KOMP = :KOMP and POZ = 1 and NR_POK is not null into :NR do
      begin
        if (not exists(select 1 from ZN_WYBORU where KOMP = :KOMP and NR_POK = :NR and STR = 'L')) then
          update or insert into ZN_WYBORU (KOMP, NR_POK, STR) values (:KOMP, :NR, 'L') matching (KOMP, NR_POK);
      end
  end
  suspend;
end???
-- Free rooms of a period in one call: WOLNE_POKOJE_ZAJETE, then WOLNE_POKOJE_OZNACZ. The client
-- runs it in a snapshot of its own, so a change of a booking that rewrote its kept rows is seen
-- whole or not at all, and commits the marks with it.
create or alter procedure WOLNE_POKOJE_WYZNACZ (KOMP varchar(31), PRZ varchar(10), WYJ varchar(10),
                                              DZIS varchar(10), POTW smallint, REZ integer, PB integer,
                                              LISTA smallint, POKOJE varchar(8191) = null)
returns (WOLNE integer)
as
declare variable ZAJETE varchar(32765);
declare variable NAD smallint;
declare variable WSZ smallint;
begin
  select ZAJETE, NAD, WSZ from WOLNE_POKOJE_ZAJETE(:PRZ, :WYJ, :DZIS, :POTW, :REZ, :PB) into :ZAJETE, :NAD, :WSZ;
  select WOLNE from WOLNE_POKOJE_OZNACZ(:KOMP, :ZAJETE, :NAD, :WSZ, :LISTA, :POKOJE) into :WOLNE;
  suspend;
end???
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
-- Writes the pieces of up to ILE queued rows (TROJKI_ZALEGLE) and takes those queue rows off; the
-- rows written. A row queued again meanwhile keeps its newer queue row for the next run, and a
-- queue row another run has just taken off fails this run, which its caller repeats later.
create or alter procedure TROJKI_UZUPELNIJ (ILE integer)
returns (ZAPISANE integer)
as
declare variable TABELA varchar(31);
declare variable ID integer;
begin
  ZAPISANE = 0;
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
update PROGRAM set VER_BASE = '2.29' where VER_BASE = '2.28'???
