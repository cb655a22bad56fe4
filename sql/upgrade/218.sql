-- Schema 2.17 to 2.18: the companies and the stocktaking list are counted without reading every
-- row, so that their lists place a row near their ends (a find, a title click) without counting.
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
update PROGRAM set VER_BASE = '2.18' where VER_BASE = '2.17'???
