execute block as
declare variable n varchar(63);
begin
  -- Schema 2.24 to 2.25: databases made by the earlier forms of 2.04 and 2.05 went through the later
  -- steps without what those versions' scripts gained afterwards. A form of 2.05 lacks the marks of
  -- a document's own payments (L_KASA.Z_DOK, L_ZALEG.WART_POCZ, WART_KOMP) and holds card marks of
  -- an older guess: it gets them now, with the guess of each row's owner 2.05 makes, card rows
  -- guessed again; a database that has L_KASA.Z_DOK keeps its marks. Every other object below is
  -- made only where it is missing, or defined again as its version defines it.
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
create or alter procedure BAR_BAZA_ARCH (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
declare variable ID integer;
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  for select B.ID_BAR from BAR B
        where B.ID_BAR <> 0
          and B.NR_POK in (select O.NR_POK from L_OBSADA O where O.ID_PB = :A and O.POZ = 1)
          and ((B.DATA_BAR = :F and :POCZ <= B.GODZ_BAR)
            or (:F < B.DATA_BAR and B.DATA_BAR < :L)
            or (B.DATA_BAR = :L and B.GODZ_BAR < :KON))
        into :ID do
  begin
    insert into BAR_ARCH (ID_BAR, ID_PB, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT,
                          NR_PARAG, ROZLICZ)
      select ID_BAR, :A, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ
        from BAR where ID_BAR = :ID;
    delete from BAR where ID_BAR = :ID;
  end
end???

create or alter procedure TEL_BAZA_ARCH (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
declare variable ID integer;
declare variable NR smallint;
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  for select T.ID_TELE,
             (select first 1 P.NR_POK from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                where O.ID_PB = :A and O.POZ = 1 and P.NR_TEL = T.NR_TEL)
        from TELE T
        where T.ID_TELE <> 0 and T.NR_TEL <> ''
          and T.NR_TEL in (select P.NR_TEL from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                             where O.ID_PB = :A and O.POZ = 1)
          and ((T.DATA_TEL = :F and :POCZ <= T.GODZ_TEL)
            or (:F < T.DATA_TEL and T.DATA_TEL < :L)
            or (T.DATA_TEL = :L and T.GODZ_TEL < :KON))
        into :ID, :NR do
  begin
    insert into TELE_ARCH (ID_TELE, ID_PB, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ, NR_POK)
      select ID_TELE, :A, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ, :NR
        from TELE where ID_TELE = :ID;
    delete from TELE where ID_TELE = :ID;
  end
end???

create or alter procedure BAR_ARCH_BAZA (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into BAR (ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ)
    select ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ
      from BAR_ARCH where ID_PB = :A;
  delete from BAR_ARCH where ID_PB = :A;
end???

create or alter procedure TEL_ARCH_BAZA (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into TELE (ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ)
    select ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ
      from TELE_ARCH where ID_PB = :A;
  delete from TELE_ARCH where ID_PB = :A;
end???
execute block as begin
  -- The guest list's objects of the later forms of 2.04, as 2.04 defines them: a database that has
  -- them keeps them (its derived texts, pieces and counts are written only where they are missing
  -- or differ). A reservation number is given once in its year (kept off a database that already
  -- repeats one).
  if (not exists(select 1 from RDB$FIELDS where RDB$FIELD_NAME = 'D_PL_170')) then
    execute statement 'create domain D_PL_170 as varchar(170) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = 'UQ_L_REZERWA_NR')
      and not exists(select 1 from L_REZERWA where NR_REZ is not null and ROK is not null
                     group by ROK, NR_REZ having count(*) > 1)) then
    execute statement 'alter table L_REZERWA add constraint UQ_L_REZERWA_NR unique (ROK, NR_REZ)';
end???
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_GOSCIE' and RDB$FIELD_NAME = 'FIRMA_GO')) then
    execute statement 'alter table L_GOSCIE add FIRMA_GO D_PL_80';
end???
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_GOSCIE' and RDB$FIELD_NAME = 'SZUKAJ_GO')) then
    execute statement 'alter table L_GOSCIE add SZUKAJ_GO D_PL_170';
end???
alter table L_GOSCIE alter column KOMP set default ''???
update L_GOSCIE G set FIRMA_GO = (select F.NAZWA_FI_1 from L_FIRMY F where F.ID_FI = G.ID_FI)
  where FIRMA_GO is distinct from (select F.NAZWA_FI_1 from L_FIRMY F where F.ID_FI = G.ID_FI)???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_FIRMA')) then
    execute statement 'create index IX_L_GOSCIE_FIRMA on L_GOSCIE (FIRMA_GO, ID_GO)';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_FIRMA_D')) then
    execute statement 'create descending index IX_L_GOSCIE_FIRMA_D on L_GOSCIE (FIRMA_GO, ID_GO)';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_FI')) then
    execute statement 'create index IX_L_GOSCIE_FI on L_GOSCIE (ID_FI)';
end???
create or alter trigger L_GOSCIE_FIRMA for L_GOSCIE active before insert or update position 1 as
begin
  if (inserting or new.ID_FI is distinct from old.ID_FI) then
    new.FIRMA_GO = (select NAZWA_FI_1 from L_FIRMY where ID_FI = new.ID_FI);
end???
create or alter trigger L_FIRMY_GOSCIE for L_FIRMY active after insert or update or delete position 1 as
begin
  if (not inserting) then
    if (deleting or new.ID_FI <> old.ID_FI) then
      update L_GOSCIE set FIRMA_GO = null where ID_FI = old.ID_FI;
  if (inserting or (updating and (new.ID_FI <> old.ID_FI or new.NAZWA_FI_1 is distinct from old.NAZWA_FI_1))) then
    update L_GOSCIE set FIRMA_GO = new.NAZWA_FI_1 where ID_FI = new.ID_FI;
end???
create or alter trigger L_GOSCIE_SZUKAJ for L_GOSCIE active before insert or update position 2 as
begin
  new.SZUKAJ_GO = coalesce(new.NAZWA_GO, '') || coalesce(new.MIASTO_GO, '') || coalesce(new.ULICA_GO, '')
                  || coalesce(new.TEL_GO, '') || coalesce(new.UWAGI, '');
end???
update L_GOSCIE set SZUKAJ_GO = coalesce(NAZWA_GO, '') || coalesce(MIASTO_GO, '') || coalesce(ULICA_GO, '')
                                || coalesce(TEL_GO, '') || coalesce(UWAGI, '')
  where SZUKAJ_GO is null???
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'LOCK'
                 and RDB$FIELD_NAME = 'POLACZENIE')) then
    execute statement 'alter table LOCK add POLACZENIE bigint';
end???
create or alter trigger LOCK_POLACZENIE for LOCK active before insert or update position 0 as
begin
  new.POLACZENIE = current_connection;
end???
create or alter procedure POLACZENIE_ZYWE (ID bigint) returns (ZYWE smallint, PID integer)
as
begin
  ZYWE = 0;
  in autonomous transaction do
    for select 1, MON$SERVER_PID from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID into :ZYWE, :PID do
      ZYWE = 1;
  suspend;
end???
create or alter trigger POBYT_POPRAW for L_POBYT active after update position 0 as
begin
  if (coalesce(rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_POBYT'),
               rdb$get_context('USER_SESSION', 'WIRU_BEZ_POBYT')) is distinct from '1') then
    post_event 'POBYT';
end???
create or alter trigger POBYT_ZDARZENIE for L_POBYT active after insert or delete position 0 as
begin
  if (coalesce(rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_POBYT'),
               rdb$get_context('USER_SESSION', 'WIRU_BEZ_POBYT')) is distinct from '1') then
    post_event 'POBYT';
end???
create or alter trigger REZERWA_POPRAW for L_REZERWA active after update position 0 as
begin
  if (rdb$get_context('USER_SESSION', 'WIRU_BEZ_REZERWA') is distinct from '1'
      and rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_REZERWA') is distinct from '1') then
    post_event 'REZERWA';
end???
create or alter trigger REZERWA_ZDARZENIE for L_REZERWA active after insert or delete position 0 as
begin
  if (rdb$get_context('USER_SESSION', 'WIRU_BEZ_REZERWA') is distinct from '1'
      and rdb$get_context('USER_TRANSACTION', 'WIRU_BEZ_REZERWA') is distinct from '1') then
    post_event 'REZERWA';
end???
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_GOSCIE_TRI')) then
    execute statement 'create table L_GOSCIE_TRI (ID_GO integer not null, TRI varchar(3) character set WIN1250 not null, constraint PK_L_GOSCIE_TRI primary key (ID_GO, TRI))';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_GOSCIE_TRI')) then
    execute statement 'create index IX_L_GOSCIE_TRI on L_GOSCIE_TRI (TRI)';
end???
create or alter trigger L_GOSCIE_TROJKI for L_GOSCIE active after insert or update or delete position 4 as
declare variable T D_PL_170;
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  if (updating) then
    if (new.SZUKAJ_GO is not distinct from old.SZUKAJ_GO and new.ID_GO = old.ID_GO) then exit;
  if (not inserting) then
    delete from L_GOSCIE_TRI where ID_GO = old.ID_GO;
  if (deleting) then exit;
  T = upper(new.SZUKAJ_GO);
  I = 1;
  while (I <= char_length(T) - 2) do
  begin
    R = substring(T from I for 3);
    if (not exists(select 1 from L_GOSCIE_TRI where ID_GO = new.ID_GO and TRI = :R)) then
      insert into L_GOSCIE_TRI (ID_GO, TRI) values (new.ID_GO, :R);
    I = I + 1;
  end
end???
execute block as
declare variable G integer;
declare variable T D_PL_170;
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  if (exists(select 1 from L_GOSCIE_TRI)) then exit;
  for select ID_GO, upper(SZUKAJ_GO) from L_GOSCIE into :G, :T do
  begin
    I = 1;
    while (I <= char_length(T) - 2) do
    begin
      R = substring(T from I for 3);
      if (not exists(select 1 from L_GOSCIE_TRI where ID_GO = :G and TRI = :R)) then
        insert into L_GOSCIE_TRI (ID_GO, TRI) values (:G, :R);
      I = I + 1;
    end
  end
end???
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'L_GOSCIE_ILE')) then
    execute statement 'create table L_GOSCIE_ILE (CZ_LIST D_ZNAK, ILE integer not null)';
end???
create or alter trigger L_GOSCIE_LICZ for L_GOSCIE active after insert or update or delete position 3 as
begin
  if (deleting or (updating and new.CZ_LIST is distinct from old.CZ_LIST)) then
    insert into L_GOSCIE_ILE (CZ_LIST, ILE) values (old.CZ_LIST, -1);
  if (inserting or (updating and new.CZ_LIST is distinct from old.CZ_LIST)) then
    insert into L_GOSCIE_ILE (CZ_LIST, ILE) values (new.CZ_LIST, 1);
end???
insert into L_GOSCIE_ILE (CZ_LIST, ILE) select CZ_LIST, count(*) from L_GOSCIE
  where not exists(select 1 from L_GOSCIE_ILE) group by CZ_LIST???
create or alter procedure L_GOSCIE_ILE_ZBIERZ
returns (CZ_LIST char(1), ILE integer)
as
declare variable N integer;
declare variable S integer;
declare variable C char(1);
declare variable D integer;
begin
  select count(*) from L_GOSCIE_ILE into :N;
  if (N > 64) then
  begin
    in autonomous transaction do
      for select distinct CZ_LIST from L_GOSCIE_ILE into :C do
      begin
        S = 0;
        for select ILE from L_GOSCIE_ILE where CZ_LIST is not distinct from :C into :D as cursor R do
        begin
          S = S + D;
          delete from L_GOSCIE_ILE where current of R;
        end
        insert into L_GOSCIE_ILE (CZ_LIST, ILE) values (:C, :S);
      end
    when any do N = 0;
  end
  for select CZ_LIST, sum(ILE) from L_GOSCIE_ILE group by CZ_LIST into :CZ_LIST, :ILE do
    suspend;
end???
update PROGRAM set VER_BASE = '2.25' where VER_BASE = '2.24'???
