-- Schema 2.27 to 2.29: a free-room search reads the taken rooms and writes its marks in one snapshot;
-- the caller's rooms may come with it.
-- Both procedures take a new parameter: dropped first (the caller before the called one) and made
-- anew, since a procedure called by another keeps its parameters until the other is gone.
execute block as
begin
  if (exists(select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'WOLNE_POKOJE_WYZNACZ')) then
    execute statement 'drop procedure WOLNE_POKOJE_WYZNACZ';
end???
execute block as
begin
  if (exists(select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = 'WOLNE_POKOJE_OZNACZ')) then
    execute statement 'drop procedure WOLNE_POKOJE_OZNACZ';
end???
-- The taken rooms of WOLNE_POKOJE_ZAJETE become the work area's period row (ZN_OKRESU), from which
-- ZN_POKOI shows every room's REZ. WOLNE is 1 when a room is free, else 0; then the free rooms are
-- offered (STR 'P') and the caller's rooms chosen (STR 'L', ZN_WYBORU): those POKOJE lists
-- (",101,102,") when it is given, else those of the caller's work list (LISTA 1: reservation, 2:
-- stay); a taken one of them stays out of both sides, and a taken room keeps its STR.
create or alter procedure WOLNE_POKOJE_OZNACZ (KOMP varchar(31), ZAJETE varchar(32765), NAD smallint, WSZ smallint,
                                             LISTA smallint, POKOJE varchar(8191) = null)
returns (WOLNE integer)
as
declare variable NR integer;
declare variable P integer;
declare variable Q integer;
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
    -- A room of the caller's rooms keeps its row: dropped and written again by every search, each
    -- row would leave an index entry behind for as long as an older snapshot lives.
    delete from ZN_WYBORU W
      where W.KOMP = :KOMP
        and not (substring(:ZAJETE from W.NR_POK + 1 for 1) = 'Z'
                 or (W.NR_POK >= 32765 and bin_and(:NAD, bin_shl(1, maxvalue(W.NR_POK - 32765, 0))) <> 0))
        and not (W.STR = 'L'
                 and ((:POKOJE is not null and position(',' || W.NR_POK || ',' in :POKOJE) > 0)
                      or (:POKOJE is null and :LISTA = 1
                          and exists(select 1 from L_POZREZ R where R.KOMP = :KOMP and R.NR_POK = W.NR_POK))
                      or (:POKOJE is null and :LISTA = 2
                          and exists(select 1 from L_POZOB B
                                       where B.KOMP = :KOMP and B.POZ = 1 and B.NR_POK = W.NR_POK))));
    if (POKOJE is not null) then
    begin
      P = 2;
      while (P <= char_length(POKOJE)) do
      begin
        Q = position(',', POKOJE, P);
        if (Q = 0) then Q = char_length(POKOJE) + 1;
        if (Q > P) then
        begin
          NR = cast(substring(POKOJE from P for Q - P) as integer);
          if (not exists(select 1 from ZN_WYBORU where KOMP = :KOMP and NR_POK = :NR and STR = 'L')) then
            update or insert into ZN_WYBORU (KOMP, NR_POK, STR) values (:KOMP, :NR, 'L') matching (KOMP, NR_POK);
        end
        P = Q + 1;
      end
    end
    else if (LISTA = 1) then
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
-- Free rooms of a period in one call: WOLNE_POKOJE_ZAJETE, then WOLNE_POKOJE_OZNACZ. The client
-- runs it in a snapshot of its own, so a change of a booking that rewrote its kept rows is seen
-- whole or not at all, and commits the marks with it.
create or alter procedure WOLNE_POKOJE_WYZNACZ (KOMP varchar(31), PRZ varchar(10), WYJ varchar(10),
                                              DZIS varchar(10), POTW smallint, REZ integer, PB integer,
                                              LISTA smallint, POKOJE varchar(8191) = null)
returns (WOLNE integer)
as
declare variable ZAJETE varchar(32765);
declare variable NAD smallint;
declare variable WSZ smallint;
begin
  select ZAJETE, NAD, WSZ from WOLNE_POKOJE_ZAJETE(:PRZ, :WYJ, :DZIS, :POTW, :REZ, :PB) into :ZAJETE, :NAD, :WSZ;
  select WOLNE from WOLNE_POKOJE_OZNACZ(:KOMP, :ZAJETE, :NAD, :WSZ, :LISTA, :POKOJE) into :WOLNE;
  suspend;
end???
update PROGRAM set VER_BASE = '2.29' where VER_BASE = '2.27'???
