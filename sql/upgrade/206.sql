-- Schema 2.05 to 2.06: free rooms read the bookings near the period asked: the short ones along
-- their first days, bounded by the longest short period each table held, the long ones from a list.
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NAJDLUZSZE_OKRESY')) then
    execute statement 'create table NAJDLUZSZE_OKRESY (
  TABELA varchar(31) not null,
  DNI integer not null
)';
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'DLUGIE_OKRESY')) then
    execute statement 'create table DLUGIE_OKRESY (
  TABELA varchar(31) not null,
  ID integer not null,
  DATA_ZAK D_DATA
)';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_NAJDLUZSZE_OKRESY')) then
    execute statement 'create index IX_NAJDLUZSZE_OKRESY on NAJDLUZSZE_OKRESY (TABELA, DNI)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_DLUGIE_OKRESY')) then
    execute statement 'create index IX_DLUGIE_OKRESY on DLUGIE_OKRESY (TABELA, DATA_ZAK)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_L_BEZCZYN_DATY')) then
    execute statement 'create index IX_L_BEZCZYN_DATY on L_BEZCZYN (DATA_ROZ, DATA_ZAK)';
end???
-- Days from the first to the last day of a period, for the bounds of the free-room query. A period
-- whose first or last day is missing never blocks a room: 0. Dates not written as yyyy-MM-dd
-- compare as texts in no date order: such a period counts as endless (1000000).
create or alter function DNI_OKRESU (OD varchar(10), DO_ varchar(10)) returns integer
as
declare variable N integer = 1000000;
begin
  if (OD is null or DO_ is null or DO_ = '') then return 0;
  begin
    if (cast(cast(OD as date) as varchar(10)) = OD and cast(cast(DO_ as date) as varchar(10)) = DO_) then
      N = maxvalue(datediff(day from cast(OD as date) to cast(DO_ as date)), 0);
    when any do N = 1000000;
  end
  return N;
end???
-- The earliest first day of a period of at most DNI days that ends after day OD: OD less DNI days,
-- or '' (no bound) when OD is no yyyy-MM-dd date.
create or alter function POCZATEK_OKRESOW (OD varchar(10), DNI integer) returns varchar(10)
as
declare variable P varchar(10) = '';
begin
  begin
    if (cast(cast(OD as date) as varchar(10)) = OD) then
      P = cast(dateadd(-coalesce(DNI, 0) day to cast(OD as date)) as varchar(10));
    when any do P = '';
  end
  if (char_length(P) is distinct from 10) then P = '';
  return P;
end???
-- A booking (reservation, stay or closure) saved with new dates: a period of more than 31 days, or
-- one without proper dates, is listed in DLUGIE_OKRESY with its last day; a shorter one raises the
-- table's longest short period in NAJDLUZSZE_OKRESY when it is longer. Both only gain rows, so
-- workstations saving at once never wait for each other here.
create or alter procedure OKRES_ZAPISANY (TABELA varchar(31), ID integer, DATA_ROZ varchar(10), DATA_ZAK varchar(10))
as
declare variable N integer;
begin
  N = DNI_OKRESU(DATA_ROZ, DATA_ZAK);
  if (N > 31) then
    insert into DLUGIE_OKRESY (TABELA, ID, DATA_ZAK) values (:TABELA, :ID, :DATA_ZAK);
  else if (N > coalesce((select max(DNI) from NAJDLUZSZE_OKRESY where TABELA = :TABELA), 0)) then
    insert into NAJDLUZSZE_OKRESY (TABELA, DNI) values (:TABELA, :N);
end???
create or alter trigger L_REZERWA_OKRES for L_REZERWA active after insert or update position 20 as
begin
  if (inserting or new.DATA_ROZ is distinct from old.DATA_ROZ or new.DATA_ZAK is distinct from old.DATA_ZAK) then
    execute procedure OKRES_ZAPISANY('L_REZERWA', new.ID_REZ, new.DATA_ROZ, new.DATA_ZAK);
end???
create or alter trigger L_POBYT_OKRES for L_POBYT active after insert or update position 20 as
begin
  if (inserting or new.DATA_ROZ is distinct from old.DATA_ROZ or new.DATA_ZAK is distinct from old.DATA_ZAK) then
    execute procedure OKRES_ZAPISANY('L_POBYT', new.ID_PB, new.DATA_ROZ, new.DATA_ZAK);
end???
create or alter trigger L_BEZCZYN_OKRES for L_BEZCZYN active after insert or update position 20 as
begin
  if (inserting or new.DATA_ROZ is distinct from old.DATA_ROZ or new.DATA_ZAK is distinct from old.DATA_ZAK) then
    execute procedure OKRES_ZAPISANY('L_BEZCZYN', new.ID_BEZ, new.DATA_ROZ, new.DATA_ZAK);
end???
-- Where the overlap query of a period from PRZ starts reading each table along its first days:
-- OD, the day after which stays and closures must end (the later of PRZ and today), and the
-- earliest first day a blocking short reservation, stay or closure can have.
create or alter procedure WOLNE_POKOJE_GRANICE (PRZ varchar(10), DZIS varchar(10))
returns (OD varchar(10), OD_REZ varchar(10), OD_POB varchar(10), OD_BEZ varchar(10))
as
begin
  OD = maxvalue(PRZ, DZIS);
  OD_REZ = POCZATEK_OKRESOW(PRZ, (select max(DNI) from NAJDLUZSZE_OKRESY where TABELA = 'L_REZERWA'));
  OD_POB = POCZATEK_OKRESOW(OD, (select max(DNI) from NAJDLUZSZE_OKRESY where TABELA = 'L_POBYT'));
  OD_BEZ = POCZATEK_OKRESOW(OD, (select max(DNI) from NAJDLUZSZE_OKRESY where TABELA = 'L_BEZCZYN'));
  suspend;
end???
-- Free rooms of a period in one call: the overlap query (reservations, stays, closures; POTW = 1
-- lets only confirmed reservations block, REZ and PB are left out when not null) gives the taken
-- rooms, which WOLNE_POKOJE_ZNACZ marks for the workstation. Returns the number of free rooms.
-- Each table is read twice, near the period: its short periods along their first days, from the
-- bound of WOLNE_POKOJE_GRANICE to the departure, and its long ones from DLUGIE_OKRESY along their
-- last days. The client's copy of the query (guests_rooms/Wolne_pokoje.cpp, Sql_zajetosci) is this
-- text.
create or alter procedure WOLNE_POKOJE_WYZNACZ (KOMP varchar(31), PRZ varchar(10), WYJ varchar(10),
                                              DZIS varchar(10), POTW smallint, REZ integer, PB integer,
                                              LISTA smallint)
returns (WOLNE integer)
as
declare variable OD varchar(10);
declare variable OD_REZ varchar(10);
declare variable OD_POB varchar(10);
declare variable OD_BEZ varchar(10);
declare variable NR integer;
declare variable ZAJETE varchar(32765) = '';
declare variable NAD smallint = 0;
declare variable WSZ smallint = 0;
begin
  select OD, OD_REZ, OD_POB, OD_BEZ from WOLNE_POKOJE_GRANICE(:PRZ, :DZIS) into :OD, :OD_REZ, :OD_POB, :OD_BEZ;
  for select K.NR_POK from L_REZERWA R inner join L_POKREZ K on K.ID_REZ = R.ID_REZ
        where R.ARCH = 'N' and R.DATA_ROZ >= :OD_REZ and R.DATA_ROZ < :WYJ and R.DATA_ZAK || '' > :PRZ
          and (:POTW = 0 or R.POTWIERDZ = 'Tak') and (cast(:REZ as integer) is null or R.ID_REZ <> :REZ)
      union select K.NR_POK from DLUGIE_OKRESY D inner join L_REZERWA R on R.ID_REZ = D.ID
          inner join L_POKREZ K on K.ID_REZ = R.ID_REZ
        where D.TABELA = 'L_REZERWA' and D.DATA_ZAK > :PRZ and R.ARCH = 'N' and R.DATA_ROZ || '' < :WYJ
          and R.DATA_ZAK || '' > :PRZ and (:POTW = 0 or R.POTWIERDZ = 'Tak')
          and (cast(:REZ as integer) is null or R.ID_REZ <> :REZ)
      union select O.NR_POK from L_POBYT T inner join L_OBSADA O on O.ID_PB = T.ID_PB
        where T.DATA_ROZ >= :OD_POB and T.DATA_ROZ < :WYJ and T.DATA_ZAK || '' > :OD and O.POZ = 1
          and (cast(:PB as integer) is null or T.ID_PB <> :PB)
      union select O.NR_POK from DLUGIE_OKRESY D inner join L_POBYT T on T.ID_PB = D.ID
          inner join L_OBSADA O on O.ID_PB = T.ID_PB
        where D.TABELA = 'L_POBYT' and D.DATA_ZAK > :OD and T.DATA_ROZ || '' < :WYJ and T.DATA_ZAK || '' > :OD
          and O.POZ = 1 and (cast(:PB as integer) is null or T.ID_PB <> :PB)
      union select B.NR_POK from L_BEZCZYN B
        where B.DATA_ROZ >= :OD_BEZ and B.DATA_ROZ < :WYJ and B.DATA_ZAK || '' > :OD
      union select B.NR_POK from DLUGIE_OKRESY D inner join L_BEZCZYN B on B.ID_BEZ = D.ID
        where D.TABELA = 'L_BEZCZYN' and D.DATA_ZAK > :OD and B.DATA_ROZ || '' < :WYJ and B.DATA_ZAK || '' > :OD
      into :NR do
  begin
    if (NR = 0) then WSZ = 1;
    if (NR >= 32765) then
      NAD = bin_or(NAD, bin_shl(1, NR - 32765));
    else if (NR >= 0) then
    begin
      if (char_length(ZAJETE) <= NR) then ZAJETE = rpad(ZAJETE, NR + 1, '-');
      ZAJETE = overlay(ZAJETE placing 'Z' from NR + 1 for 1);
    end
  end
  select WOLNE from WOLNE_POKOJE_ZNACZ(:KOMP, :ZAJETE, :NAD, :WSZ, :LISTA) into :WOLNE;
  suspend;
end???
-- The periods held so far (the triggers above keep both lists from now on).
insert into DLUGIE_OKRESY (TABELA, ID, DATA_ZAK)
  select 'L_REZERWA', ID_REZ, DATA_ZAK from L_REZERWA where DNI_OKRESU(DATA_ROZ, DATA_ZAK) > 31???
insert into DLUGIE_OKRESY (TABELA, ID, DATA_ZAK)
  select 'L_POBYT', ID_PB, DATA_ZAK from L_POBYT where DNI_OKRESU(DATA_ROZ, DATA_ZAK) > 31???
insert into DLUGIE_OKRESY (TABELA, ID, DATA_ZAK)
  select 'L_BEZCZYN', ID_BEZ, DATA_ZAK from L_BEZCZYN where DNI_OKRESU(DATA_ROZ, DATA_ZAK) > 31???
insert into NAJDLUZSZE_OKRESY (TABELA, DNI)
  select 'L_REZERWA', coalesce(max(N), 0) from (select DNI_OKRESU(DATA_ROZ, DATA_ZAK) N from L_REZERWA) where N <= 31???
insert into NAJDLUZSZE_OKRESY (TABELA, DNI)
  select 'L_POBYT', coalesce(max(N), 0) from (select DNI_OKRESU(DATA_ROZ, DATA_ZAK) N from L_POBYT) where N <= 31???
insert into NAJDLUZSZE_OKRESY (TABELA, DNI)
  select 'L_BEZCZYN', coalesce(max(N), 0) from (select DNI_OKRESU(DATA_ROZ, DATA_ZAK) N from L_BEZCZYN) where N <= 31???
update PROGRAM set VER_BASE = '2.06' where VER_BASE = '2.05'???
