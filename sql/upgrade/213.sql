-- Schema 2.12 to 2.13: the free-room query takes its bounds worked out once, not for every row.
-- The bounds of the free-room query of a period from PRZ, worked out once: OD, the day after which
-- stays and closures must end (the later of PRZ and today), and the earliest first days of periods
-- of up to 7 and up to 31 days that end after PRZ ('' when PRZ is no yyyy-MM-dd date).
create or alter procedure WOLNE_POKOJE_GRANICE (PRZ varchar(10), DZIS varchar(10))
returns (OD varchar(10), OD7 varchar(10), OD31 varchar(10))
as
begin
  OD = maxvalue(PRZ, DZIS);
  OD7 = POCZATEK_OKRESOW(PRZ, 7);
  OD31 = POCZATEK_OKRESOW(PRZ, 31);
  suspend;
end???
-- Free rooms of a period in one call. The overlap query (reservations, stays, closures; POTW = 1
-- lets only confirmed reservations block, REZ and PB are left out when not null) gives the taken
-- rooms: ZAJETE holds 'Z' at character n + 1 when room n is taken, for rooms up to 32764; bit
-- n - 32765 of NAD the rooms above; WSZ = 1 when the whole property is closed. They become the work
-- area's period row (ZN_OKRESU), from which ZN_POKOI shows every room's REZ. WOLNE is 1 when a room
-- is free, else 0; then the free rooms are offered (STR 'P') and the rooms of the caller's work list
-- (LISTA 1: reservation, 2: stay) chosen (STR 'L', ZN_WYBORU); a taken one of them stays out of both
-- sides, and a taken room keeps its STR.
-- The query reads OKRESY_POKOI near the period: periods of up to 7 and up to 31 days along their
-- first days, from that many days before the arrival to the departure, longer ones along their last
-- days. The client's copy of the query (guests_rooms/Wolne_pokoje.cpp, Sql_zajetosci) is this text.
create or alter procedure WOLNE_POKOJE_WYZNACZ (KOMP varchar(31), PRZ varchar(10), WYJ varchar(10),
                                              DZIS varchar(10), POTW smallint, REZ integer, PB integer,
                                              LISTA smallint)
returns (WOLNE integer)
as
declare variable OD varchar(10);
declare variable OD7 varchar(10);
declare variable OD31 varchar(10);
declare variable NR integer;
declare variable ZAJETE varchar(32765) = '';
declare variable NAD smallint = 0;
declare variable WSZ smallint = 0;
begin
  select OD, OD7, OD31 from WOLNE_POKOJE_GRANICE(:PRZ, :DZIS) into :OD, :OD7, :OD31;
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
update PROGRAM set VER_BASE = '2.13' where VER_BASE = '2.12'???
