-- Schema 2.18 to 2.19: the companies and the stocktaking list are counted without reading every
-- row, so that their lists place a row near their ends (a find, a title click) without counting;
-- the bar list reads its orders that start with the receipt descending or with the date along
-- indexes, helped by the receipt number and date turned around.
create or alter trigger L_FIRMY_LICZ for L_FIRMY active after insert or update or delete position 4 as
begin
  if (deleting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_FIRMY', old.ARCH, -1);
  if (inserting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_FIRMY', new.ARCH, 1);
end???
create or alter trigger INWENT_LICZ for INWENT active after insert or update or delete position 1 as
begin
  if ((deleting or (updating and new.ID_INW is distinct from old.ID_INW)) and old.ID_INW <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('INWENT', 'N', -1);
  if ((inserting or (updating and new.ID_INW is distinct from old.ID_INW)) and new.ID_INW <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('INWENT', 'N', 1);
end???
delete from LISTY_ILE where TABELA in ('L_FIRMY', 'INWENT')???
insert into LISTY_ILE (TABELA, ARCH, ILE) select 'L_FIRMY', ARCH, count(*) from L_FIRMY group by ARCH???
insert into LISTY_ILE (TABELA, ARCH, ILE) select 'INWENT', 'N', count(*) from INWENT where ID_INW <> 0???
execute block as begin
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'BAR' and RDB$FIELD_NAME = 'S_PARAG_D')) then
    execute statement 'alter table BAR add S_PARAG_D bigint';
  if (not exists(select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'BAR' and RDB$FIELD_NAME = 'S_DATA_D')) then
    execute statement 'alter table BAR add S_DATA_D varchar(11) character set OCTETS';
end???
create or alter trigger BAR_LICZ for BAR active after insert or update or delete position 1 as
begin
  if ((deleting or (updating and new.ID_BAR is distinct from old.ID_BAR)) and old.ID_BAR <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('BAR', 'N', -1);
  if ((inserting or (updating and new.ID_BAR is distinct from old.ID_BAR)) and new.ID_BAR <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('BAR', 'N', 1);
end???
create or alter trigger BAR_KOLEJNOSC for BAR active before insert or update position 1 as
declare variable I integer = 1;
declare variable W varchar(10);
begin
  new.S_PARAG_D = iif(new.NR_PARAG is null, 4294967296, -cast(new.NR_PARAG as bigint));
  if (new.DATA_BAR is null) then
    new.S_DATA_D = x'01';
  else
  begin
    W = rpad(new.DATA_BAR, 10);
    new.S_DATA_D = x'00';
    while (I <= 10) do
    begin
      new.S_DATA_D = new.S_DATA_D || ascii_char(255 - ascii_val(substring(W from I for 1)));
      I = I + 1;
    end
  end
end???
update BAR set NR_PARAG = NR_PARAG???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_BAR_LISTA_D')) then
    execute statement 'create index IX_BAR_LISTA_D on BAR (S_PARAG_D, DATA_BAR, GODZ_BAR, ID_BAR)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_BAR_DATA')) then
    execute statement 'create index IX_BAR_DATA on BAR (DATA_BAR, GODZ_BAR, NR_PARAG, ID_BAR)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_BAR_DATA_D')) then
    execute statement 'create index IX_BAR_DATA_D on BAR (S_DATA_D, GODZ_BAR, NR_PARAG, ID_BAR)';
end???
update PROGRAM set VER_BASE = '2.19' where VER_BASE = '2.18'???
