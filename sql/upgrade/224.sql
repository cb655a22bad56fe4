-- Schema 2.23 to 2.24: a statement that makes or deletes the whole stocktaking list writes the
-- list's count in one row itself (WIRU_INWENT_CALA = '1' in its transaction), not one per article.
create or alter trigger INWENT_LICZ for INWENT active after insert or update or delete position 1 as
begin
  if (rdb$get_context('USER_TRANSACTION', 'WIRU_INWENT_CALA') is not distinct from '1') then
    exit;
  if ((deleting or (updating and new.ID_INW is distinct from old.ID_INW)) and old.ID_INW <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('INWENT', 'N', -1);
  if ((inserting or (updating and new.ID_INW is distinct from old.ID_INW)) and new.ID_INW <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('INWENT', 'N', 1);
end???
update PROGRAM set VER_BASE = '2.24' where VER_BASE = '2.23'???
