-- Work tables of the database layer's own tests, until the suite's schema is in sql/create.
create table TEMP_01 (KOMP varchar(15), X integer)???
create table TEMP_11 (KOMP varchar(15), X integer)???
