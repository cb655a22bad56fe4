-- Before schema 2.13: a database that took 2.12 by its step from 2.11 lacks what the 2.12 create
-- scripts made: every room's booked periods (OKRESY_POKOI, kept by the *_OKRES triggers and filled
-- here from the reservations not archived, the stays' first beds and the closures), a work area's
-- period row and chosen rooms (ZN_OKRESU, ZN_WYBORU) with ZN_POKOI as their view, and the
-- free-room procedure that reads them; the period lists of 2.11 (DLUGIE_OKRESY, NAJDLUZSZE_OKRESY)
-- and the procedures over them go. Each object is made only where missing; a database of 2.12's
-- form is left as it is.
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ZN_OKRESU')) then
    execute statement 'create global temporary table ZN_OKRESU (
  KOMP D_KOMP not null primary key,
  ZAJETE varchar(32765) default '''',
  NAD smallint default 0,
  WSZ smallint default 0
) on commit preserve rows';
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ZN_WYBORU')) then
    execute statement 'create global temporary table ZN_WYBORU (
  KOMP D_KOMP not null,
  NR_POK smallint not null,
  STR D_ZNAK default ''P'',
  primary key (KOMP, NR_POK)
) on commit preserve rows';
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'OKRESY_POKOI')) then
    execute statement 'create table OKRESY_POKOI (
  RODZAJ char(1) not null,
  ID integer not null,
  NR_POK smallint,
  DATA_ROZ D_DATA,
  DATA_ZAK D_DATA,
  KLASA smallint not null,
  POTW smallint not null
)';
end???
execute block as begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_OKRESY_POKOI_ROZ')) then
    execute statement 'create index IX_OKRESY_POKOI_ROZ on OKRESY_POKOI (KLASA, DATA_ROZ)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_OKRESY_POKOI_ZAK')) then
    execute statement 'create index IX_OKRESY_POKOI_ZAK on OKRESY_POKOI (KLASA, DATA_ZAK)';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'IX_OKRESY_POKOI_ID')) then
    execute statement 'create index IX_OKRESY_POKOI_ID on OKRESY_POKOI (RODZAJ, ID)';
end???
create or alter function KLASA_OKRESU (OD varchar(10), DO_ varchar(10)) returns smallint
as
declare variable N integer;
begin
  N = DNI_OKRESU(OD, DO_);
  return iif(N <= 7, 1, iif(N <= 31, 2, 3));
end???
create or alter procedure OKRESY_REZERWACJI (ID integer, NR smallint, KAZDY smallint)
as
begin
  delete from OKRESY_POKOI where RODZAJ = 'R' and ID = :ID and (:KAZDY = 1 or NR_POK is not distinct from :NR);
  insert into OKRESY_POKOI (RODZAJ, ID, NR_POK, DATA_ROZ, DATA_ZAK, KLASA, POTW)
    select distinct 'R', R.ID_REZ, K.NR_POK, R.DATA_ROZ, R.DATA_ZAK, KLASA_OKRESU(R.DATA_ROZ, R.DATA_ZAK),
           iif(R.POTWIERDZ = 'Tak', 1, 0)
      from L_REZERWA R join L_POKREZ K on K.ID_REZ = R.ID_REZ
      where R.ID_REZ = :ID and R.ARCH = 'N' and (:KAZDY = 1 or K.NR_POK is not distinct from :NR);
end???
create or alter procedure OKRESY_POBYTU (ID integer, NR smallint, KAZDY smallint)
as
begin
  delete from OKRESY_POKOI where RODZAJ = 'P' and ID = :ID and (:KAZDY = 1 or NR_POK is not distinct from :NR);
  insert into OKRESY_POKOI (RODZAJ, ID, NR_POK, DATA_ROZ, DATA_ZAK, KLASA, POTW)
    select distinct 'P', T.ID_PB, O.NR_POK, T.DATA_ROZ, T.DATA_ZAK, KLASA_OKRESU(T.DATA_ROZ, T.DATA_ZAK), 1
      from L_POBYT T join L_OBSADA O on O.ID_PB = T.ID_PB
      where T.ID_PB = :ID and O.POZ = 1 and (:KAZDY = 1 or O.NR_POK is not distinct from :NR);
end???
create or alter procedure OKRESY_BEZCZYNNOSCI (ID integer)
as
begin
  delete from OKRESY_POKOI where RODZAJ = 'B' and ID = :ID;
  insert into OKRESY_POKOI (RODZAJ, ID, NR_POK, DATA_ROZ, DATA_ZAK, KLASA, POTW)
    select 'B', ID_BEZ, NR_POK, DATA_ROZ, DATA_ZAK, KLASA_OKRESU(DATA_ROZ, DATA_ZAK), 1
      from L_BEZCZYN where ID_BEZ = :ID;
end???
create or alter trigger L_REZERWA_OKRES for L_REZERWA active after insert or update or delete position 20 as
begin
  if (deleting or (updating and new.ID_REZ is distinct from old.ID_REZ)) then
    execute procedure OKRESY_REZERWACJI(old.ID_REZ, null, 1);
  if (inserting or (updating and (new.ID_REZ is distinct from old.ID_REZ or new.DATA_ROZ is distinct from old.DATA_ROZ
                                  or new.DATA_ZAK is distinct from old.DATA_ZAK or new.ARCH is distinct from old.ARCH
                                  or new.POTWIERDZ is distinct from old.POTWIERDZ))) then
    execute procedure OKRESY_REZERWACJI(new.ID_REZ, null, 1);
end???
create or alter trigger L_POKREZ_OKRES for L_POKREZ active after insert or update or delete position 20 as
begin
  if (deleting or (updating and (new.ID_REZ is distinct from old.ID_REZ or new.NR_POK is distinct from old.NR_POK))) then
    execute procedure OKRESY_REZERWACJI(old.ID_REZ, old.NR_POK, 0);
  if (inserting or (updating and (new.ID_REZ is distinct from old.ID_REZ or new.NR_POK is distinct from old.NR_POK))) then
    execute procedure OKRESY_REZERWACJI(new.ID_REZ, new.NR_POK, 0);
end???
create or alter trigger L_POBYT_OKRES for L_POBYT active after insert or update or delete position 20 as
begin
  if (deleting or (updating and new.ID_PB is distinct from old.ID_PB)) then
    execute procedure OKRESY_POBYTU(old.ID_PB, null, 1);
  if (inserting or (updating and (new.ID_PB is distinct from old.ID_PB or new.DATA_ROZ is distinct from old.DATA_ROZ
                                  or new.DATA_ZAK is distinct from old.DATA_ZAK))) then
    execute procedure OKRESY_POBYTU(new.ID_PB, null, 1);
end???
create or alter trigger L_OBSADA_OKRES for L_OBSADA active after insert or update or delete position 20 as
begin
  if ((deleting or (updating and (new.ID_PB is distinct from old.ID_PB or new.NR_POK is distinct from old.NR_POK
                                   or new.POZ is distinct from old.POZ))) and old.POZ = 1) then
    execute procedure OKRESY_POBYTU(old.ID_PB, old.NR_POK, 0);
  if ((inserting or (updating and (new.ID_PB is distinct from old.ID_PB or new.NR_POK is distinct from old.NR_POK
                                    or new.POZ is distinct from old.POZ))) and new.POZ = 1) then
    execute procedure OKRESY_POBYTU(new.ID_PB, new.NR_POK, 0);
end???
create or alter trigger L_BEZCZYN_OKRES for L_BEZCZYN active after insert or update or delete position 20 as
begin
  if (deleting or (updating and new.ID_BEZ is distinct from old.ID_BEZ)) then
    execute procedure OKRESY_BEZCZYNNOSCI(old.ID_BEZ);
  if (inserting or (updating and (new.ID_BEZ is distinct from old.ID_BEZ or new.NR_POK is distinct from old.NR_POK
                                  or new.DATA_ROZ is distinct from old.DATA_ROZ
                                  or new.DATA_ZAK is distinct from old.DATA_ZAK))) then
    execute procedure OKRESY_BEZCZYNNOSCI(new.ID_BEZ);
end???
create or alter procedure WOLNE_POKOJE_WYZNACZ (KOMP varchar(31), PRZ varchar(10), WYJ varchar(10),
                                              DZIS varchar(10), POTW smallint, REZ integer, PB integer,
                                              LISTA smallint)
returns (WOLNE integer)
as
declare variable NR integer;
declare variable ZAJETE varchar(32765) = '';
declare variable NAD smallint = 0;
declare variable WSZ smallint = 0;
begin
  for select O.NR_POK from OKRESY_POKOI O
        where O.KLASA = 1 and O.DATA_ROZ >= POCZATEK_OKRESOW(:PRZ, 7) and O.DATA_ROZ < :WYJ
          and O.DATA_ZAK || '' > iif(O.RODZAJ = 'R', cast(:PRZ as varchar(10)), maxvalue(cast(:PRZ as varchar(10)), cast(:DZIS as varchar(10))))
          and (:POTW = 0 or O.POTW = 1) and (cast(:REZ as integer) is null or O.RODZAJ <> 'R' or O.ID <> :REZ)
          and (cast(:PB as integer) is null or O.RODZAJ <> 'P' or O.ID <> :PB)
      union select O.NR_POK from OKRESY_POKOI O
        where O.KLASA = 2 and O.DATA_ROZ >= POCZATEK_OKRESOW(:PRZ, 31) and O.DATA_ROZ < :WYJ
          and O.DATA_ZAK || '' > iif(O.RODZAJ = 'R', cast(:PRZ as varchar(10)), maxvalue(cast(:PRZ as varchar(10)), cast(:DZIS as varchar(10))))
          and (:POTW = 0 or O.POTW = 1) and (cast(:REZ as integer) is null or O.RODZAJ <> 'R' or O.ID <> :REZ)
          and (cast(:PB as integer) is null or O.RODZAJ <> 'P' or O.ID <> :PB)
      union select O.NR_POK from OKRESY_POKOI O
        where O.KLASA = 3 and O.DATA_ZAK > :PRZ and O.DATA_ROZ || '' < :WYJ
          and O.DATA_ZAK || '' > iif(O.RODZAJ = 'R', cast(:PRZ as varchar(10)), maxvalue(cast(:PRZ as varchar(10)), cast(:DZIS as varchar(10))))
          and (:POTW = 0 or O.POTW = 1) and (cast(:REZ as integer) is null or O.RODZAJ <> 'R' or O.ID <> :REZ)
          and (cast(:PB as integer) is null or O.RODZAJ <> 'P' or O.ID <> :PB)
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
  update or insert into ZN_OKRESU (KOMP, ZAJETE, NAD, WSZ) values (:KOMP, :ZAJETE, :NAD, :WSZ) matching (KOMP);
  WOLNE = 0;
  if (WSZ = 0 and exists(select 1 from L_POKOJE P
                           where P.NR_POK <> 0
                             and not (substring(:ZAJETE from P.NR_POK + 1 for 1) = 'Z'
                                      or (P.NR_POK >= 32765
                                          and bin_and(:NAD, bin_shl(1, maxvalue(P.NR_POK - 32765, 0))) <> 0)))) then
    WOLNE = 1;
  if (WOLNE = 1) then
  begin
    delete from ZN_WYBORU W
      where W.KOMP = :KOMP
        and not (substring(:ZAJETE from W.NR_POK + 1 for 1) = 'Z'
                 or (W.NR_POK >= 32765 and bin_and(:NAD, bin_shl(1, maxvalue(W.NR_POK - 32765, 0))) <> 0));
    if (LISTA = 1) then
      for select distinct NR_POK from L_POZREZ where KOMP = :KOMP into :NR do
        update or insert into ZN_WYBORU (KOMP, NR_POK, STR) values (:KOMP, :NR, 'L') matching (KOMP, NR_POK);
    else if (LISTA = 2) then
      for select distinct NR_POK from L_POZOB where KOMP = :KOMP and POZ = 1 and NR_POK is not null into :NR do
        update or insert into ZN_WYBORU (KOMP, NR_POK, STR) values (:KOMP, :NR, 'L') matching (KOMP, NR_POK);
  end
  suspend;
end???
execute block as begin
  -- What 2.12 no longer has (a block: committed before the view below).
  if (exists(select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'WOLNE_POKOJE_ZNACZ')) then
    execute statement 'drop procedure WOLNE_POKOJE_ZNACZ';
  if (exists(select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'WOLNE_POKOJE_GRANICE')) then
    execute statement 'drop procedure WOLNE_POKOJE_GRANICE';
  if (exists(select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'OKRES_ZAPISANY')) then
    execute statement 'drop procedure OKRES_ZAPISANY';
  if (exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ZN_POKOI' and RDB$VIEW_BLR is null)) then
    execute statement 'drop table ZN_POKOI';
  if (exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'DLUGIE_OKRESY')) then
    execute statement 'drop table DLUGIE_OKRESY';
  if (exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'NAJDLUZSZE_OKRESY')) then
    execute statement 'drop table NAJDLUZSZE_OKRESY';
end???
execute block as begin
  if (not exists(select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'ZN_POKOI')) then
    execute statement 'create view ZN_POKOI (KOMP, NR_POK, REZ, STR) as
  select O.KOMP, P.NR_POK,
         cast(iif(O.WSZ = 1 or substring(O.ZAJETE from P.NR_POK + 1 for 1) = ''Z''
                  or (P.NR_POK >= 32765 and bin_and(O.NAD, bin_shl(1, maxvalue(P.NR_POK - 32765, 0))) <> 0),
                  ''Z'', ''W'') as D_ZNAK),
         cast(coalesce(W.STR, ''P'') as D_ZNAK)
    from ZN_OKRESU O cross join L_POKOJE P
      left join ZN_WYBORU W on W.KOMP = O.KOMP and W.NR_POK = P.NR_POK
    where P.NR_POK <> 0';
end???
create or alter trigger ZN_POKOI_STR for ZN_POKOI active before update position 0 as
begin
  if (new.STR is not distinct from 'P') then
    delete from ZN_WYBORU where KOMP = old.KOMP and NR_POK = old.NR_POK;
  else
    update or insert into ZN_WYBORU (KOMP, NR_POK, STR) values (old.KOMP, old.NR_POK, new.STR) matching (KOMP, NR_POK);
end???
execute block as begin
  -- The booked periods of a database that had none kept, the key rows 0 left out as a new database
  -- leaves them (a block: after the table is committed).
  if (not exists(select 1 from OKRESY_POKOI)) then
  begin
    insert into OKRESY_POKOI (RODZAJ, ID, NR_POK, DATA_ROZ, DATA_ZAK, KLASA, POTW)
      select distinct 'R', R.ID_REZ, K.NR_POK, R.DATA_ROZ, R.DATA_ZAK, KLASA_OKRESU(R.DATA_ROZ, R.DATA_ZAK),
             iif(R.POTWIERDZ = 'Tak', 1, 0)
        from L_REZERWA R join L_POKREZ K on K.ID_REZ = R.ID_REZ
        where R.ID_REZ <> 0 and R.ARCH = 'N';
    insert into OKRESY_POKOI (RODZAJ, ID, NR_POK, DATA_ROZ, DATA_ZAK, KLASA, POTW)
      select distinct 'P', T.ID_PB, O.NR_POK, T.DATA_ROZ, T.DATA_ZAK, KLASA_OKRESU(T.DATA_ROZ, T.DATA_ZAK), 1
        from L_POBYT T join L_OBSADA O on O.ID_PB = T.ID_PB
        where T.ID_PB <> 0 and O.POZ = 1;
    insert into OKRESY_POKOI (RODZAJ, ID, NR_POK, DATA_ROZ, DATA_ZAK, KLASA, POTW)
      select 'B', ID_BEZ, NR_POK, DATA_ROZ, DATA_ZAK, KLASA_OKRESU(DATA_ROZ, DATA_ZAK), 1
        from L_BEZCZYN where ID_BEZ <> 0;
  end
end???
