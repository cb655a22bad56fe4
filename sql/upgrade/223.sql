-- Schema 2.22 to 2.23: a search keeps the chosen rows of the rooms of its work list instead of
-- dropping and writing them again, so repeated searches of one work area leave no index entries
-- behind while an older snapshot lives.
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
update PROGRAM set VER_BASE = '2.23' where VER_BASE = '2.22'???
