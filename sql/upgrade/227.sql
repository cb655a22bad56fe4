-- Schema 2.26 to 2.27: the taken rooms of a period build their marks piece by piece, in room order.
create or alter procedure WOLNE_POKOJE_ZAJETE (PRZ varchar(10), WYJ varchar(10), DZIS varchar(10), POTW smallint,
                                             REZ integer, PB integer)
returns (ZAJETE varchar(32765), NAD smallint, WSZ smallint)
as
declare variable OD varchar(10);
declare variable OD7 varchar(10);
declare variable OD31 varchar(10);
declare variable NR integer;
declare variable P integer;
declare variable K varchar(256);
begin
  ZAJETE = '';
  P = 0;
  K = '';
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
      order by 1
      into :NR do
  begin
    if (NR = 0) then WSZ = 1;
    if (NR >= 32765) then
      NAD = bin_or(NAD, bin_shl(1, NR - 32765));
    else if (NR >= 0) then
    begin
      -- Rooms come in order: the marks grow in pieces of 256, each room written into its own piece
      -- (K, from character P + 1), so no room copies the whole string.
      while (NR >= P + 256) do
      begin
        ZAJETE = ZAJETE || rpad(K, 256, '-');
        P = P + 256;
        K = '';
      end
      K = rpad(K, NR - P, '-') || 'Z';
    end
  end
  ZAJETE = ZAJETE || K;
  suspend;
end???
update PROGRAM set VER_BASE = '2.27' where VER_BASE = '2.26'???
