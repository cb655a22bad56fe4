-- Schema 2.25 to 2.26: a booking's kept periods are changed in place where it keeps a room; the
-- taken rooms of a period come from a procedure of their own, which the client runs in a snapshot.
-- The kept periods of reservation ID from its rows: of every room (KAZDY = 1) or of room NR. A room
-- the reservation keeps keeps its row, changed in place, so a reader meets either the old period
-- or the new one, never neither.
create or alter procedure OKRESY_REZERWACJI (ID integer, NR smallint, KAZDY smallint)
as
declare variable P smallint;
declare variable OD varchar(10);
declare variable DO_ varchar(10);
declare variable POTW smallint;
begin
  for select distinct K.NR_POK, R.DATA_ROZ, R.DATA_ZAK, iif(R.POTWIERDZ = 'Tak', 1, 0)
        from L_REZERWA R join L_POKREZ K on K.ID_REZ = R.ID_REZ
        where R.ID_REZ = :ID and R.ARCH = 'N' and (:KAZDY = 1 or K.NR_POK is not distinct from :NR)
        into :P, :OD, :DO_, :POTW do
  begin
    if (exists(select 1 from OKRESY_POKOI where RODZAJ = 'R' and ID = :ID and NR_POK is not distinct from :P)) then
      update OKRESY_POKOI set DATA_ROZ = :OD, DATA_ZAK = :DO_, KLASA = KLASA_OKRESU(:OD, :DO_), POTW = :POTW
        where RODZAJ = 'R' and ID = :ID and NR_POK is not distinct from :P
          and (DATA_ROZ is distinct from :OD or DATA_ZAK is distinct from :DO_ or POTW is distinct from :POTW);
    else
      insert into OKRESY_POKOI (RODZAJ, ID, NR_POK, DATA_ROZ, DATA_ZAK, KLASA, POTW)
        values ('R', :ID, :P, :OD, :DO_, KLASA_OKRESU(:OD, :DO_), :POTW);
  end
  delete from OKRESY_POKOI O
    where O.RODZAJ = 'R' and O.ID = :ID and (:KAZDY = 1 or O.NR_POK is not distinct from :NR)
      and not exists(select 1 from L_REZERWA R join L_POKREZ K on K.ID_REZ = R.ID_REZ
                       where R.ID_REZ = :ID and R.ARCH = 'N' and K.NR_POK is not distinct from O.NR_POK);
end???
-- The kept periods of stay ID from its first beds: of every room (KAZDY = 1) or of room NR, changed
-- in place as a reservation's are.
create or alter procedure OKRESY_POBYTU (ID integer, NR smallint, KAZDY smallint)
as
declare variable P smallint;
declare variable OD varchar(10);
declare variable DO_ varchar(10);
begin
  for select distinct O.NR_POK, T.DATA_ROZ, T.DATA_ZAK
        from L_POBYT T join L_OBSADA O on O.ID_PB = T.ID_PB
        where T.ID_PB = :ID and O.POZ = 1 and (:KAZDY = 1 or O.NR_POK is not distinct from :NR)
        into :P, :OD, :DO_ do
  begin
    if (exists(select 1 from OKRESY_POKOI where RODZAJ = 'P' and ID = :ID and NR_POK is not distinct from :P)) then
      update OKRESY_POKOI set DATA_ROZ = :OD, DATA_ZAK = :DO_, KLASA = KLASA_OKRESU(:OD, :DO_)
        where RODZAJ = 'P' and ID = :ID and NR_POK is not distinct from :P
          and (DATA_ROZ is distinct from :OD or DATA_ZAK is distinct from :DO_);
    else
      insert into OKRESY_POKOI (RODZAJ, ID, NR_POK, DATA_ROZ, DATA_ZAK, KLASA, POTW)
        values ('P', :ID, :P, :OD, :DO_, KLASA_OKRESU(:OD, :DO_), 1);
  end
  delete from OKRESY_POKOI K
    where K.RODZAJ = 'P' and K.ID = :ID and (:KAZDY = 1 or K.NR_POK is not distinct from :NR)
      and not exists(select 1 from L_POBYT T join L_OBSADA O on O.ID_PB = T.ID_PB
                       where T.ID_PB = :ID and O.POZ = 1 and O.NR_POK is not distinct from K.NR_POK);
end???
-- The kept period of closure ID, changed in place, its room as well.
create or alter procedure OKRESY_BEZCZYNNOSCI (ID integer)
as
declare variable P smallint;
declare variable OD varchar(10);
declare variable DO_ varchar(10);
begin
  P = null;
  for select NR_POK, DATA_ROZ, DATA_ZAK from L_BEZCZYN where ID_BEZ = :ID into :P, :OD, :DO_ do
  begin
    if (exists(select 1 from OKRESY_POKOI where RODZAJ = 'B' and ID = :ID)) then
      update OKRESY_POKOI set NR_POK = :P, DATA_ROZ = :OD, DATA_ZAK = :DO_, KLASA = KLASA_OKRESU(:OD, :DO_)
        where RODZAJ = 'B' and ID = :ID
          and (NR_POK is distinct from :P or DATA_ROZ is distinct from :OD or DATA_ZAK is distinct from :DO_);
    else
      insert into OKRESY_POKOI (RODZAJ, ID, NR_POK, DATA_ROZ, DATA_ZAK, KLASA, POTW)
        values ('B', :ID, :P, :OD, :DO_, KLASA_OKRESU(:OD, :DO_), 1);
  end
  if (not exists(select 1 from L_BEZCZYN where ID_BEZ = :ID)) then
    delete from OKRESY_POKOI where RODZAJ = 'B' and ID = :ID;
end???
-- The taken rooms of a period. The overlap query (reservations, stays, closures; POTW = 1 lets
-- only confirmed reservations block, REZ and PB are left out when not null) gives them as: ZAJETE
-- holds 'Z' at character n + 1 when room n is taken, for rooms up to 32764; bit n - 32765 of NAD the
-- rooms above; WSZ = 1 when the whole property is closed. The client runs it in a snapshot of its
-- own, so a change of a booking that rewrote its kept rows is seen whole or not at all.
-- The query reads OKRESY_POKOI near the period: periods of up to 7 and up to 31 days along their
-- first days, from that many days before the arrival to the departure, longer ones along their last
-- days. The client's copy of the query (guests_rooms/Wolne_pokoje.cpp, Sql_zajetosci) is this text.
create or alter procedure WOLNE_POKOJE_ZAJETE (PRZ varchar(10), WYJ varchar(10), DZIS varchar(10), POTW smallint,
                                             REZ integer, PB integer)
returns (ZAJETE varchar(32765), NAD smallint, WSZ smallint)
as
declare variable OD varchar(10);
declare variable OD7 varchar(10);
declare variable OD31 varchar(10);
declare variable NR integer;
begin
  ZAJETE = '';
  NAD = 0;
  WSZ = 0;
  -- The bounds WOLNE_POKOJE_GRANICE gives the client's copy, written out: older steps drop that
  -- procedure and make it again.
  OD = maxvalue(PRZ, DZIS);
  OD7 = POCZATEK_OKRESOW(PRZ, 7);
  OD31 = POCZATEK_OKRESOW(PRZ, 31);
  for select O.NR_POK from OKRESY_POKOI O
        where O.KLASA = 1 and O.DATA_ROZ >= :OD7 and O.DATA_ROZ < :WYJ
          and O.DATA_ZAK || '' > iif(O.RODZAJ = 'R', cast(:PRZ as varchar(10)), cast(:OD as varchar(10)))
          and (:POTW = 0 or O.POTW = 1) and (cast(:REZ as integer) is null or O.RODZAJ <> 'R' or O.ID <> :REZ)
          and (cast(:PB as integer) is null or O.RODZAJ <> 'P' or O.ID <> :PB)
      union select O.NR_POK from OKRESY_POKOI O
        where O.KLASA = 2 and O.DATA_ROZ >= :OD31 and O.DATA_ROZ < :WYJ
          and O.DATA_ZAK || '' > iif(O.RODZAJ = 'R', cast(:PRZ as varchar(10)), cast(:OD as varchar(10)))
          and (:POTW = 0 or O.POTW = 1) and (cast(:REZ as integer) is null or O.RODZAJ <> 'R' or O.ID <> :REZ)
          and (cast(:PB as integer) is null or O.RODZAJ <> 'P' or O.ID <> :PB)
      union select O.NR_POK from OKRESY_POKOI O
        where O.KLASA = 3 and O.DATA_ZAK > :PRZ and O.DATA_ROZ || '' < :WYJ
          and O.DATA_ZAK || '' > iif(O.RODZAJ = 'R', cast(:PRZ as varchar(10)), cast(:OD as varchar(10)))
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
  suspend;
end???
-- The taken rooms of WOLNE_POKOJE_ZAJETE become the work area's period row (ZN_OKRESU), from which
-- ZN_POKOI shows every room's REZ. WOLNE is 1 when a room is free, else 0; then the free rooms are
-- offered (STR 'P') and the rooms of the caller's work list (LISTA 1: reservation, 2: stay) chosen
-- (STR 'L', ZN_WYBORU); a taken one of them stays out of both sides, and a taken room keeps its STR.
create or alter procedure WOLNE_POKOJE_OZNACZ (KOMP varchar(31), ZAJETE varchar(32765), NAD smallint, WSZ smallint,
                                             LISTA smallint)
returns (WOLNE integer)
as
declare variable NR integer;
begin
  ZAJETE = coalesce(ZAJETE, '');
  NAD = coalesce(NAD, 0);
  WSZ = coalesce(WSZ, 0);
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
    -- A room of the work list keeps its row: dropped and written again by every search, each row
    -- would leave an index entry behind for as long as an older snapshot lives.
    delete from ZN_WYBORU W
      where W.KOMP = :KOMP
        and not (substring(:ZAJETE from W.NR_POK + 1 for 1) = 'Z'
                 or (W.NR_POK >= 32765 and bin_and(:NAD, bin_shl(1, maxvalue(W.NR_POK - 32765, 0))) <> 0))
        and not (W.STR = 'L'
                 and ((:LISTA = 1 and exists(select 1 from L_POZREZ R where R.KOMP = :KOMP and R.NR_POK = W.NR_POK))
                      or (:LISTA = 2 and exists(select 1 from L_POZOB B
                                                  where B.KOMP = :KOMP and B.POZ = 1 and B.NR_POK = W.NR_POK))));
    if (LISTA = 1) then
      for select distinct NR_POK from L_POZREZ where KOMP = :KOMP into :NR do
      begin
        if (not exists(select 1 from ZN_WYBORU where KOMP = :KOMP and NR_POK = :NR and STR = 'L')) then
          update or insert into ZN_WYBORU (KOMP, NR_POK, STR) values (:KOMP, :NR, 'L') matching (KOMP, NR_POK);
      end
    else if (LISTA = 2) then
      for select distinct NR_POK from L_POZOB where KOMP = :KOMP and POZ = 1 and NR_POK is not null into :NR do
      begin
        if (not exists(select 1 from ZN_WYBORU where KOMP = :KOMP and NR_POK = :NR and STR = 'L')) then
          update or insert into ZN_WYBORU (KOMP, NR_POK, STR) values (:KOMP, :NR, 'L') matching (KOMP, NR_POK);
      end
  end
  suspend;
end???
-- Free rooms of a period in one call, in the caller's transaction: WOLNE_POKOJE_ZAJETE, then
-- WOLNE_POKOJE_OZNACZ.
create or alter procedure WOLNE_POKOJE_WYZNACZ (KOMP varchar(31), PRZ varchar(10), WYJ varchar(10),
                                              DZIS varchar(10), POTW smallint, REZ integer, PB integer,
                                              LISTA smallint)
returns (WOLNE integer)
as
declare variable ZAJETE varchar(32765);
declare variable NAD smallint;
declare variable WSZ smallint;
begin
  select ZAJETE, NAD, WSZ from WOLNE_POKOJE_ZAJETE(:PRZ, :WYJ, :DZIS, :POTW, :REZ, :PB) into :ZAJETE, :NAD, :WSZ;
  select WOLNE from WOLNE_POKOJE_OZNACZ(:KOMP, :ZAJETE, :NAD, :WSZ, :LISTA) into :WOLNE;
  suspend;
end???
update PROGRAM set VER_BASE = '2.26' where VER_BASE = '2.25'???
