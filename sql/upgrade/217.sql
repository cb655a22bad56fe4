-- Schema 2.16 to 2.17: a document keeps its company's name and the texts a find of its list
-- searches, and a company the texts a find of the company list searches: the document lists sort
-- by the company's name along an index, and a find reads one column of one table.
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_DOKUMENTY' and RDB$FIELD_NAME = 'S_NAZWA_FI')) then
    execute statement 'alter table L_DOKUMENTY add S_NAZWA_FI D_PL_80';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_DOKUMENTY' and RDB$FIELD_NAME = 'S_SZUKAJ')) then
    execute statement 'alter table L_DOKUMENTY add S_SZUKAJ varchar(370) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'L_FIRMY' and RDB$FIELD_NAME = 'S_SZUKAJ')) then
    execute statement 'alter table L_FIRMY add S_SZUKAJ varchar(550) character set WIN1250 collate PXW_PLK';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_FI')) then
    execute statement 'create index IX_L_DOKUMENTY_FI on L_DOKUMENTY (ID_FI)';
end???
create or alter trigger L_FIRMY_SZUKAJ for L_FIRMY active before insert or update position 1 as
begin
  new.S_SZUKAJ = coalesce(new.NAZWA_FI_1, '') || coalesce(new.NAZWA_FI_2, '') || coalesce(new.KOD_FI, '')
                 || coalesce(new.MIASTO_FI, '') || coalesce(new.ULICA_FI, '') || coalesce(new.TEL_FI, '')
                 || coalesce(new.NIP_FI, '') || coalesce(new.FAX_FI, '') || coalesce(new.UWAGI_FI, '');
end???
create or alter trigger L_DOKUMENTY_FIRMA for L_DOKUMENTY active before insert or update position 1 as
declare variable NAZWA_1 type of column L_FIRMY.NAZWA_FI_1;
declare variable NAZWA_2 type of column L_FIRMY.NAZWA_FI_2;
declare variable MIASTO type of column L_FIRMY.MIASTO_FI;
declare variable ULICA type of column L_FIRMY.ULICA_FI;
declare variable TEL type of column L_FIRMY.TEL_FI;
declare variable NIP type of column L_FIRMY.NIP_FI;
declare variable FAX type of column L_FIRMY.FAX_FI;
begin
  select NAZWA_FI_1, NAZWA_FI_2, MIASTO_FI, ULICA_FI, TEL_FI, NIP_FI, FAX_FI from L_FIRMY where ID_FI = new.ID_FI
    into :NAZWA_1, :NAZWA_2, :MIASTO, :ULICA, :TEL, :NIP, :FAX;
  new.S_NAZWA_FI = NAZWA_1;
  new.S_SZUKAJ = coalesce(NAZWA_1, '') || coalesce(NAZWA_2, '') || coalesce(MIASTO, '') || coalesce(ULICA, '')
                 || coalesce(TEL, '') || coalesce(NIP, '') || coalesce(FAX, '') || coalesce(new.CALY_NR, '')
                 || coalesce(new.DATA_SPR, '') || coalesce(new.UWAGI, '');
end???
create or alter trigger L_FIRMY_DOKUMENTY for L_FIRMY active after insert or update or delete position 3 as
begin
  if (deleting or (updating and new.ID_FI <> old.ID_FI)) then
    update L_DOKUMENTY set S_SZUKAJ = null where ID_FI = old.ID_FI;
  if (inserting or (updating and (new.ID_FI <> old.ID_FI or new.NAZWA_FI_1 is distinct from old.NAZWA_FI_1
                                  or new.NAZWA_FI_2 is distinct from old.NAZWA_FI_2
                                  or new.MIASTO_FI is distinct from old.MIASTO_FI
                                  or new.ULICA_FI is distinct from old.ULICA_FI
                                  or new.TEL_FI is distinct from old.TEL_FI
                                  or new.NIP_FI is distinct from old.NIP_FI
                                  or new.FAX_FI is distinct from old.FAX_FI))) then
    update L_DOKUMENTY set S_SZUKAJ = null where ID_FI = new.ID_FI;
end???
-- The kept texts written by the triggers above; the indexes of the company's name after them.
update L_FIRMY set S_SZUKAJ = null???
update L_DOKUMENTY set S_SZUKAJ = null???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_FIRMA')) then
    execute statement 'create index IX_L_DOKUMENTY_FIRMA on L_DOKUMENTY (TYP_DOK, ROK, S_NAZWA_FI, ID_DOK)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_DOKUMENTY_FIRMA_D')) then
    execute statement 'create descending index IX_L_DOKUMENTY_FIRMA_D on L_DOKUMENTY (TYP_DOK, ROK, S_NAZWA_FI, ID_DOK)';
end???
update PROGRAM set VER_BASE = '2.17' where VER_BASE = '2.16'???
