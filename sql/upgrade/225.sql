execute block as
declare variable n varchar(63);
begin
  -- Schema 2.24 to 2.25: a database made by an early form of 2.05 went through the later steps
  -- without the marks of a document's own payments (L_KASA.Z_DOK, L_ZALEG.WART_POCZ, WART_KOMP) and
  -- with card marks of an older guess. Such a database gets them now, with the guess of each row's
  -- owner 2.05 makes, card rows guessed again; a database that has L_KASA.Z_DOK keeps its marks.
  -- The comments stay inside the block: the block then counts as DDL and is committed before the
  -- updates below. The card marks of a database without the cash mark were guessed by an older
  -- rule: they are cleared and guessed again below.
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_KASA' and RDB$FIELD_NAME = 'Z_DOK')) then
  begin
    if (exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_KART' and RDB$FIELD_NAME = 'Z_DOK')) then
      execute statement 'update L_KART set Z_DOK = null';
    else
      execute statement 'alter table L_KART add Z_DOK D_TN default ''N''';
    execute statement 'alter table L_KASA add Z_DOK D_TN default ''N''';
  end
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_ZALEG' and RDB$FIELD_NAME = 'WART_POCZ')) then
    execute statement 'alter table L_ZALEG add WART_POCZ D_KWOTA';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_ZALEG' and RDB$FIELD_NAME = 'WART_KOMP')) then
    execute statement 'alter table L_ZALEG add WART_KOMP D_KWOTA default 0';
  -- An index the first form of 2.15 made and its next form no longer had.
  if (exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_BAR_LISTA_DATA')) then
    execute statement 'drop index IX_BAR_LISTA_DATA';
  -- The cash registers' indexes of a sort column alone, left by a form of 2.05 that had them, go;
  -- the reports' periods read the index of kind and date.
  for select trim(RDB$INDEX_NAME) from RDB$INDICES
      where RDB$RELATION_NAME = 'L_KASA' and RDB$INDEX_NAME in ('IX_L_KASA_TYP', 'IX_L_KASA_NR', 'IX_L_KASA_NR_D',
                                                                'IX_L_KASA_DATA', 'IX_L_KASA_DATA_D', 'IX_L_KASA_WART',
                                                                'IX_L_KASA_WART_D', 'IX_LK_NAZWA', 'IX_LK_NAZWA_D')
      into :n do
    execute statement 'drop index ' || n;
  -- The registers' sort columns of the later forms of 2.05.
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_KASA' and RDB$FIELD_NAME = 'S_KONTR')) then
    execute statement 'alter table L_KASA add S_KONTR D_PL_40';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_KASA' and RDB$FIELD_NAME = 'S_NR_MIES')) then
    execute statement 'alter table L_KASA add S_NR_MIES bigint';
end???
create or alter trigger L_KASA_SZUKAJ for L_KASA active before insert or update position 1 as
declare variable NAZWA varchar(80);
declare variable MIASTO varchar(30);
declare variable ULICA varchar(30);
declare variable NIP varchar(20);
begin
  if (new.ID_FI <> 0) then
    select NAZWA_FI_1, MIASTO_FI, ULICA_FI, NIP_FI from L_FIRMY where ID_FI = new.ID_FI
      into :NAZWA, :MIASTO, :ULICA, :NIP;
  else if (new.ID_FI = 0) then
    select NAZWA_GO, MIASTO_GO, ULICA_GO, NIP_GO from L_GOSCIE where ID_GO = new.ID_GO
      into :NAZWA, :MIASTO, :ULICA, :NIP;
  new.SZUKAJ_KS = coalesce(NAZWA, '') || coalesce(MIASTO, '') || coalesce(ULICA, '') || coalesce(NIP, '')
                  || coalesce(new.CALY_NR_DK, '') || coalesce(new.DATA, '') || coalesce(new.TYTUL, '')
                  || coalesce(new.UWAGI, '') || coalesce(new.ODB, '');
  new.S_KONTR = substring(coalesce(NAZWA, '') from 1 for 40);
  new.S_NR_MIES = cast(coalesce(new.MIESIAC, 0) as bigint) * 10000000000 + coalesce(new.NR_DK, 0);
end???
execute block as begin
  -- The full name a form of 2.05 kept before its first 40 letters took its place (the trigger above
  -- writes the registers' texts and sort columns as 2.05 defines it). The goods list's count of a
  -- form of 2.05 without its trigger is counted anew.
  if (exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_KASA' and RDB$FIELD_NAME = 'S_NAZWA')) then
    execute statement 'alter table L_KASA drop S_NAZWA';
  if (not exists(select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'L_TOWARY_LICZ')) then
  begin
    execute statement 'create trigger L_TOWARY_LICZ for L_TOWARY active after insert or update or delete position 3 as
begin
  if (deleting or (updating and new.TYP_TW is distinct from old.TYP_TW)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values (''L_TOWARY'', old.TYP_TW, -1);
  if (inserting or (updating and new.TYP_TW is distinct from old.TYP_TW)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values (''L_TOWARY'', new.TYP_TW, 1);
end';
    execute statement 'delete from LISTY_ILE where TABELA = ''L_TOWARY''';
    execute statement 'insert into LISTY_ILE (TABELA, ARCH, ILE) select ''L_TOWARY'', TYP_TW, count(*) from L_TOWARY group by TYP_TW';
  end
end???
update L_KASA set SZUKAJ_KS = null where S_NR_MIES is null or S_KONTR is null???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_KASA_TYP_DATA')) then
    execute statement 'create index IX_L_KASA_TYP_DATA on L_KASA (TYP_DK, DATA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_NR')) then
    execute statement 'create index IX_LK_NR on L_KASA (TYP_DK, ROK, NR_DK, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_NR_D')) then
    execute statement 'create descending index IX_LK_NR_D on L_KASA (TYP_DK, ROK, NR_DK, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_NR_MIES')) then
    execute statement 'create index IX_LK_NR_MIES on L_KASA (TYP_DK, ROK, S_NR_MIES, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_NR_MIES_D')) then
    execute statement 'create descending index IX_LK_NR_MIES_D on L_KASA (TYP_DK, ROK, S_NR_MIES, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_DATA')) then
    execute statement 'create index IX_LK_DATA on L_KASA (TYP_DK, ROK, DATA, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_DATA_D')) then
    execute statement 'create descending index IX_LK_DATA_D on L_KASA (TYP_DK, ROK, DATA, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_KONTR')) then
    execute statement 'create index IX_LK_KONTR on L_KASA (TYP_DK, ROK, S_KONTR, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_KONTR_D')) then
    execute statement 'create descending index IX_LK_KONTR_D on L_KASA (TYP_DK, ROK, S_KONTR, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_WART')) then
    execute statement 'create index IX_LK_WART on L_KASA (TYP_DK, ROK, WART, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_WART_D')) then
    execute statement 'create descending index IX_LK_WART_D on L_KASA (TYP_DK, ROK, WART, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_TYTUL')) then
    execute statement 'create index IX_LK_TYTUL on L_KASA (TYP_DK, ROK, TYTUL, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_TYTUL_D')) then
    execute statement 'create descending index IX_LK_TYTUL_D on L_KASA (TYP_DK, ROK, TYTUL, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_UWAGI')) then
    execute statement 'create index IX_LK_UWAGI on L_KASA (TYP_DK, ROK, UWAGI, ID_KASA)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_LK_UWAGI_D')) then
    execute statement 'create descending index IX_LK_UWAGI_D on L_KASA (TYP_DK, ROK, UWAGI, ID_KASA)';
end???
-- A card row is a document's own when it is the first card row of a document paid by card, dated
-- with it and not a stay's; any other card row stays a later payment.
update L_KART K set Z_DOK = case
    when coalesce(K.ID_DOK, 0) <> 0 and coalesce(K.ID_PB, 0) = 0 and coalesce(K.ID_REZ, 0) = 0
     and K.ID_PL = (select min(K2.ID_PL) from L_KART K2 where K2.ID_DOK = K.ID_DOK
                      and coalesce(K2.ID_PB, 0) = 0 and coalesce(K2.ID_REZ, 0) = 0)
     and exists(select 1 from L_DOKUMENTY D where D.ID_DOK = K.ID_DOK and D.NR_FO = 3
                  and K.DATA in (D.DATA_WST, D.DATA_SPR))
    then 'T' else 'N' end
  where Z_DOK is null???
-- A cash or bank row is the document's own when it is the document's first row outside its stays,
-- dated with the document, and the document was paid at issue other than by card (a receipt other
-- than by transfer). Any other row stays a later payment: it is never deleted on a guess.
update L_KASA K set Z_DOK = case
    when coalesce(K.ID_DOK, 0) <> 0 and coalesce(K.ID_PB, 0) = 0 and coalesce(K.P, '') = ''
     and K.ID_KASA = (select min(K2.ID_KASA) from L_KASA K2 where K2.ID_DOK = K.ID_DOK
                        and coalesce(K2.ID_PB, 0) = 0 and coalesce(K2.P, '') = '')
     and exists(select 1 from L_DOKUMENTY D where D.ID_DOK = K.ID_DOK and K.DATA in (D.DATA_WST, D.DATA_SPR)
                  and coalesce(D.NR_FO, 0) <> 3
                  and ((D.TYP_DOK = 'PA' and coalesce(D.NR_FO, 0) <> 2) or (D.TYP_DOK <> 'PA' and D.ZAP > 0)))
    then 'T' else 'N' end
  where Z_DOK is null???
update L_ZALEG set WART_KOMP = 0 where WART_KOMP is null???
update PROGRAM set VER_BASE = '2.25' where VER_BASE = '2.24'???
