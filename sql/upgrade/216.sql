-- Schema 2.15 to 2.16: the bar charges and the calls are counted without reading every row, so
-- that their lists place a row near their ends without counting them.
create or alter trigger BAR_LICZ for BAR active after insert or update or delete position 1 as
begin
  if ((deleting or updating) and old.ID_BAR <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('BAR', 'N', -1);
  if ((inserting or updating) and new.ID_BAR <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('BAR', 'N', 1);
end???
create or alter trigger TELE_LICZ for TELE active after insert or update or delete position 1 as
begin
  if ((deleting or updating) and old.ID_TELE <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('TELE', 'N', -1);
  if ((inserting or updating) and new.ID_TELE <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('TELE', 'N', 1);
end???
delete from LISTY_ILE where TABELA in ('BAR', 'TELE')???
insert into LISTY_ILE (TABELA, ARCH, ILE) select 'BAR', 'N', count(*) from BAR where ID_BAR <> 0???
insert into LISTY_ILE (TABELA, ARCH, ILE) select 'TELE', 'N', count(*) from TELE where ID_TELE <> 0???
update PROGRAM set VER_BASE = '2.16' where VER_BASE = '2.15'???
