-- Objects that only the tests of the database layer use.
create table TEST_T (ID integer not null primary key, NAZWA varchar(60), KWOTA numeric(15,2), NOTKA blob sub_type text)???
create procedure TEST_DODAJ (A integer, B integer, C integer, POM1 varchar(60), POM2 varchar(60), POM3 varchar(60))
as
begin
  insert into TEST_T (ID, NAZWA) values (:A, :POM1);
end???
create procedure TEST_BEZ_POM (A integer)
as
begin
  exit;
end???
create trigger TEST_T_ZDARZENIE for TEST_T after insert or update or delete
as
begin
  post_event 'TEST';
end???
