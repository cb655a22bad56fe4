-- Stored procedures that the program calls with the inputs A, B, C (integers) and POM1, POM2, POM3 (texts).

create exception E_BRAK_KODU 'Brak kodu'???
create exception E_ZLA_TABELA 'Procedura nie kopiuje wierszy tej tabeli'???

-- Stock of the goods on the lines of a document (C = 1, L_POZDOK) or of a stay (C = 2, L_POZPB)
-- changes by B times each line's quantity. Services are left alone.
create or alter procedure AKT_STANOW (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable TW integer;
declare variable IL numeric(18,3);
begin
  -- The lines grouped by a sort of their own ("+ 0"): never read in article order along the whole
  -- index of the articles of every line.
  if (C = 1) then
    for select ID_TW + 0, sum(ILOSC) from L_POZDOK where ID_DOK = :A group by ID_TW + 0 into :TW, :IL do
      update L_TOWARY set STAN_TW = coalesce(STAN_TW, 0) + :B * :IL
        where ID_TW = :TW and TYP_TW in ('T', 'X');
  else if (C = 2) then
    for select ID_TW + 0, sum(ILOSC) from L_POZPB where ID_PB = :A group by ID_TW + 0 into :TW, :IL do
      update L_TOWARY set STAN_TW = coalesce(STAN_TW, 0) + :B * :IL
        where ID_TW = :TW and TYP_TW in ('T', 'X');
end???

-- Stock of every article recomputed from the documents: receipts (PZ, PW, FZ, KFZ) add, issues
-- (WZ, RW, FS, PA, KFS) take; an invoice made from a receipt moves nothing; goods on the lines of
-- stays not billed by a document are taken as well.
create procedure KONTROLA_STANOW (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable TW integer;
declare variable IL numeric(18,3);
begin
  update L_TOWARY set STAN_TW = 0;
  for select P.ID_TW,
             sum(case when D.TYP_DOK in ('PZ', 'PW', 'FZ', 'KFZ') then P.ILOSC else -P.ILOSC end)
        from L_POZDOK P join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK
        where D.TYP_DOK in ('PZ', 'PW', 'FZ', 'KFZ', 'WZ', 'RW', 'FS', 'PA', 'KFS')
          and not (D.TYP_DOK = 'FS' and D.STATUS = 'P')
        group by P.ID_TW
        into :TW, :IL do
    update L_TOWARY set STAN_TW = STAN_TW + :IL where ID_TW = :TW;
  for select Z.ID_TW, sum(Z.ILOSC)
        from L_POZPB Z join L_POBYT S on S.ID_PB = Z.ID_PB
        where coalesce(S.ID_DOK, 0) <= 0
        group by Z.ID_TW
        into :TW, :IL do
    update L_TOWARY set STAN_TW = STAN_TW - :IL where ID_TW = :TW;
  update L_TOWARY set STAN_TW = 0 where TYP_TW in ('U', 'Y');
end???

-- Overbooking periods: every stretch in which two active bookings (reservations not archived,
-- stays not archived) hold one room. Rebuilt as a whole.
create procedure OVERBOOKING (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable POK smallint;
declare variable D1 varchar(10);
declare variable D2 varchar(10);
begin
  delete from TEMP_10;
  for with REZ_POK (RODZ, ID, NR_POK, DATA_ROZ, DATA_ZAK) as (
          select 'R', R.ID_REZ, K.NR_POK, R.DATA_ROZ, R.DATA_ZAK
            from L_POKREZ K join L_REZERWA R on R.ID_REZ = K.ID_REZ
            where R.ARCH = 'N'
          union all
          select 'P', S.ID_PB, O.NR_POK, S.DATA_ROZ, S.DATA_ZAK
            from L_OBSADA O join L_POBYT S on S.ID_PB = O.ID_PB
            where O.POZ = 1 and S.ARCH = 'N')
      select distinct X.NR_POK,
             case when X.DATA_ROZ > Y.DATA_ROZ then X.DATA_ROZ else Y.DATA_ROZ end,
             case when X.DATA_ZAK < Y.DATA_ZAK then X.DATA_ZAK else Y.DATA_ZAK end
        from REZ_POK X join REZ_POK Y
          on Y.NR_POK = X.NR_POK
         and (Y.RODZ > X.RODZ or (Y.RODZ = X.RODZ and Y.ID > X.ID))
         and X.DATA_ROZ < Y.DATA_ZAK and Y.DATA_ROZ < X.DATA_ZAK
        into :POK, :D1, :D2 do
    insert into TEMP_10 (NR_POK, DATA_ROZ, DATA_ZAK) values (:POK, :D1, :D2);
  -- The reservations of each period, for the plan's hint.
  update TEMP_10 T set LISTA_REZ = (
      select cast(substring(list(distinct coalesce(R.CALY_NR_REZ, R.NR_REZ), ', ') from 1 for 200) as varchar(200))
        from L_POKREZ K join L_REZERWA R on R.ID_REZ = K.ID_REZ
        where K.NR_POK = T.NR_POK and R.ARCH = 'N'
          and R.DATA_ROZ < T.DATA_ZAK and T.DATA_ROZ < R.DATA_ZAK);
end???

-- Room states at the moment POM1 (date) POM2 (hour): 'Z' while a stay that is not checked out
-- has begun in the room, 'W' otherwise. Each room looks up its open stays' arrivals kept on its
-- bed-1 occupancy rows (IX_L_OBSADA_ZAJ); only a room whose state changes is written.
create procedure STATUS_POKOI (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable N smallint;
declare variable S char(1);
declare variable T char(1);
begin
  for select NR_POK, STATUS from L_POKOJE where NR_POK <> 0 order by NR_POK into :N, :S do
  begin
    T = 'W';
    if (exists(select 1 from L_OBSADA O
                 where O.NR_POK = :N and O.S_ZAJ_D <= :POM1 and (O.S_ZAJ_D < :POM1 or O.S_ZAJ_G <= :POM2))) then
      T = 'Z';
    if (S is distinct from T) then
      update L_POKOJE set STATUS = :T where NR_POK = :N;
  end
end???

-- The bar charges of stay A into TEMP_11 of workstation POM1: charges of the stay's rooms from the
-- start of the hotel day on its first day to the end of the hotel day on its last day.
create procedure KOP_BAZA_ZAWART_BAR (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  insert into TEMP_11 (KOMP, ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P,
                       KOD_VAT, NR_PARAG, ROZLICZ)
    select :POM1, B.ID_BAR, B.DATA_BAR, B.GODZ_BAR, B.TOWAR, B.NR_POK, B.WART_N, B.WART_B, B.ILOSC, B.VAT_P,
           B.KOD_VAT, B.NR_PARAG, B.ROZLICZ
      from BAR B
      where B.ID_BAR <> 0
        and B.NR_POK in (select O.NR_POK from L_OBSADA O where O.ID_PB = :A and O.POZ = 1)
        and ((B.DATA_BAR = :F and :POCZ <= B.GODZ_BAR)
          or (:F < B.DATA_BAR and B.DATA_BAR < :L)
          or (B.DATA_BAR = :L and B.GODZ_BAR < :KON));
end???

-- The telephone calls of stay A into TEMP_12 of workstation POM1, by the extensions of its rooms.
create procedure KOP_BAZA_ZAWART_TEL (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  insert into TEMP_12 (KOMP, ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ, NR_POK)
    select :POM1, T.ID_TELE, T.DATA_TEL, T.GODZ_TEL, T.CZAS, T.NR_TEL, T.NR_WYB, T.KOSZT, T.IMPULSY, T.ROZLICZ,
           (select first 1 P.NR_POK from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
              where O.ID_PB = :A and O.POZ = 1 and P.NR_TEL = T.NR_TEL)
      from TELE T
      where T.ID_TELE <> 0 and T.NR_TEL <> ''
        and T.NR_TEL in (select P.NR_TEL from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                           where O.ID_PB = :A and O.POZ = 1)
        and ((T.DATA_TEL = :F and :POCZ <= T.GODZ_TEL)
          or (:F < T.DATA_TEL and T.DATA_TEL < :L)
          or (T.DATA_TEL = :L and T.GODZ_TEL < :KON));
end???

-- The bar charges (BAR_ROZLICZ, BAR_COFNIJ_ROZLICZ) and calls (TEL_ROZLICZ, TEL_COFNIJ_ROZLICZ) of
-- stay A within its period, by the rule of KOP_BAZA_ZAWART_BAR and KOP_BAZA_ZAWART_TEL, marked
-- settled or open again.
create or alter procedure BAR_ROZLICZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  update BAR B set B.ROZLICZ = 'T'
    where B.ID_BAR <> 0 and B.ROZLICZ is distinct from 'T'
      and B.NR_POK in (select O.NR_POK from L_OBSADA O where O.ID_PB = :A and O.POZ = 1)
      and ((B.DATA_BAR = :F and :POCZ <= B.GODZ_BAR)
        or (:F < B.DATA_BAR and B.DATA_BAR < :L)
        or (B.DATA_BAR = :L and B.GODZ_BAR < :KON));
end???

create or alter procedure BAR_COFNIJ_ROZLICZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  update BAR B set B.ROZLICZ = 'N'
    where B.ID_BAR <> 0 and B.ROZLICZ = 'T'
      and B.NR_POK in (select O.NR_POK from L_OBSADA O where O.ID_PB = :A and O.POZ = 1)
      and ((B.DATA_BAR = :F and :POCZ <= B.GODZ_BAR)
        or (:F < B.DATA_BAR and B.DATA_BAR < :L)
        or (B.DATA_BAR = :L and B.GODZ_BAR < :KON));
end???

create or alter procedure TEL_ROZLICZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  update TELE T set T.ROZLICZ = 'T'
    where T.ID_TELE <> 0 and T.NR_TEL <> '' and T.ROZLICZ is distinct from 'T'
      and T.NR_TEL in (select P.NR_TEL from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                         where O.ID_PB = :A and O.POZ = 1)
      and ((T.DATA_TEL = :F and :POCZ <= T.GODZ_TEL)
        or (:F < T.DATA_TEL and T.DATA_TEL < :L)
        or (T.DATA_TEL = :L and T.GODZ_TEL < :KON));
end???

create or alter procedure TEL_COFNIJ_ROZLICZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  update TELE T set T.ROZLICZ = 'N'
    where T.ID_TELE <> 0 and T.NR_TEL <> '' and T.ROZLICZ = 'T'
      and T.NR_TEL in (select P.NR_TEL from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                         where O.ID_PB = :A and O.POZ = 1)
      and ((T.DATA_TEL = :F and :POCZ <= T.GODZ_TEL)
        or (:F < T.DATA_TEL and T.DATA_TEL < :L)
        or (T.DATA_TEL = :L and T.GODZ_TEL < :KON));
end???

-- The bar charges of checked-out stay A (handed to BAR_ARCH at check-out) into TEMP_11 of POM1.
create procedure KOP_ARCH_ZAWART_BAR (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into TEMP_11 (KOMP, ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P,
                       KOD_VAT, NR_PARAG, ROZLICZ)
    select :POM1, B.ID_BAR, B.DATA_BAR, B.GODZ_BAR, B.TOWAR, B.NR_POK, B.WART_N, B.WART_B, B.ILOSC, B.VAT_P,
           B.KOD_VAT, B.NR_PARAG, B.ROZLICZ
      from BAR_ARCH B
      where B.ID_PB = :A;
end???

-- The telephone calls of checked-out stay A (handed to TELE_ARCH at check-out) into TEMP_12 of POM1.
create procedure KOP_ARCH_ZAWART_TEL (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into TEMP_12 (KOMP, ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ, NR_POK)
    select :POM1, T.ID_TELE, T.DATA_TEL, T.GODZ_TEL, T.CZAS, T.NR_TEL, T.NR_WYB, T.KOSZT, T.IMPULSY, T.ROZLICZ,
           T.NR_POK
      from TELE_ARCH T
      where T.ID_PB = :A;
end???

-- The lines of document A (POM1 'L_POZDOK') or of stay A (POM1 'L_POZPB') added to the TEMP_01 rows
-- of work area POM2, in their order and with their fiscal marks. Any other table is refused.
create procedure KOP_BAZA_ZAWART (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  if (POM1 = 'L_POZDOK') then
    insert into TEMP_01 (KOMP, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
                         WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT, STR)
      select :POM2, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
             WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT, ''
        from L_POZDOK where ID_DOK = :A order by NR_POZ;
  else if (POM1 = 'L_POZPB') then
    insert into TEMP_01 (KOMP, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
                         WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT, STR)
      select :POM2, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
             WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT, ''
        from L_POZPB where ID_PB = :A order by NR_POZ;
  else
    exception E_ZLA_TABELA;
end???

-- The TEMP_01 rows of work area POM2 added as the lines of document A (POM1 'L_POZDOK') or of
-- stay A (POM1 'L_POZPB'); the caller deletes the old lines first. Any other table is refused.
create procedure KOP_ZAWART_BAZA (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  if (POM1 = 'L_POZDOK') then
    insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
                          WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT)
      select :A, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
             WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT
        from TEMP_01 where KOMP = :POM2 order by NR_POZ;
  else if (POM1 = 'L_POZPB') then
    insert into L_POZPB (ID_PB, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
                         WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT)
      select :A, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, UPUST_KW,
             WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT
        from TEMP_01 where KOMP = :POM2 order by NR_POZ;
  else
    exception E_ZLA_TABELA;
end???

-- The rights rows of a new user POM2 with the function POM1: everything for "SZEF", everything but
-- the administration for "KIEROWNIK", the reception's work for any other function.
create procedure DODAWANIE_UZYT (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  if (coalesce(POM2, '') = '') then exception E_BRAK_KODU;
  delete from BLOKADA_A where KOD_UZYT = :POM2;
  delete from BLOKADA_B where KOD_UZYT = :POM2;
  delete from BLOKADA_C where KOD_UZYT = :POM2;
  insert into BLOKADA_A (KOD_UZYT) values (:POM2);
  insert into BLOKADA_B (KOD_UZYT) values (:POM2);
  insert into BLOKADA_C (KOD_UZYT) values (:POM2);
  if (upper(trim(POM1)) = 'SZEF') then
  begin
    update BLOKADA_A set A1 = '1', A2 = '1', A3 = '1', A4 = '1', A5 = '1', A6 = '1', A7 = '1', A8 = '1', A9 = '1', A10 = '1', A11 = '1', A12 = '1', A13 = '1', A14 = '1', A15 = '1', A16 = '1', A17 = '1', A18 = '1', A19 = '1', A20 = '1', A21 = '1', A22 = '1', A23 = '1', A24 = '1', A25 = '1', A26 = '1', A27 = '1', A28 = '1' where KOD_UZYT = :POM2;
    update BLOKADA_B set B1 = '1', B2 = '1', B3 = '1', B4 = '1', B5 = '1', B6 = '1', B7 = '1', B8 = '1', B9 = '1', B10 = '1', B11 = '1', B12 = '1', B13 = '1', B14 = '1', B15 = '1', B16 = '1', B17 = '1', B18 = '1', B19 = '1', B20 = '1', B21 = '1', B22 = '1', B23 = '1', B24 = '1', B25 = '1', B26 = '1', B27 = '1', B28 = '1', B29 = '1', B30 = '1', B31 = '1', B32 = '1', B33 = '1', B34 = '1', B35 = '1' where KOD_UZYT = :POM2;
    update BLOKADA_C set C1 = '1', C2 = '1', C3 = '1', C4 = '1', C5 = '1', C6 = '1', C7 = '1', C8 = '1', C9 = '1', C10 = '1', C11 = '1', C12 = '1', C13 = '1', C14 = '1', C15 = '1', C16 = '1', C17 = '1', C18 = '1', C19 = '1', C20 = '1', C21 = '1', C22 = '1', C23 = '1', C24 = '1', C25 = '1', C26 = '1', C27 = '1' where KOD_UZYT = :POM2;
  end
  else if (upper(trim(POM1)) = 'KIEROWNIK') then
  begin
    update BLOKADA_A set A1 = '1', A2 = '1', A3 = '1', A4 = '1', A5 = '1', A6 = '1', A7 = '1', A8 = '1', A9 = '1', A10 = '1', A11 = '1', A12 = '1', A13 = '1', A14 = '1', A15 = '1', A16 = '1', A17 = '1', A18 = '1', A19 = '1', A20 = '1', A21 = '1', A22 = '1', A23 = '1', A24 = '1', A25 = '1', A26 = '1', A27 = '1', A28 = '1' where KOD_UZYT = :POM2;
    update BLOKADA_B set B1 = '1', B2 = '1', B3 = '1', B4 = '1', B5 = '1', B6 = '1', B7 = '1', B8 = '1', B9 = '1', B10 = '1', B11 = '1', B12 = '1', B13 = '1', B14 = '1', B15 = '1', B16 = '1', B17 = '1', B18 = '1', B19 = '1', B20 = '1', B21 = '1', B22 = '1', B23 = '1', B24 = '1', B25 = '1', B26 = '1', B27 = '1', B28 = '1', B29 = '1', B30 = '1', B31 = '1', B32 = '1', B33 = '1', B34 = '1', B35 = '1' where KOD_UZYT = :POM2;
    update BLOKADA_C set C1 = '1', C2 = '1', C3 = '1', C4 = '1', C5 = '1', C6 = '1', C7 = '1', C8 = '1', C9 = '1', C10 = '0', C11 = '0', C12 = '0', C13 = '1', C14 = '1', C15 = '1', C16 = '1', C17 = '1', C18 = '1', C19 = '1', C20 = '0', C21 = '1', C22 = '1', C23 = '1', C24 = '1', C25 = '1', C26 = '1', C27 = '1' where KOD_UZYT = :POM2;
  end
  else
  begin
    update BLOKADA_A set A1 = '1', A2 = '1', A3 = '1', A4 = '1', A5 = '1', A6 = '1', A7 = '1', A8 = '1', A9 = '1', A10 = '1', A11 = '1', A12 = '1', A13 = '1', A14 = '1', A15 = '1', A16 = '1', A17 = '1', A18 = '1', A19 = '1', A20 = '1', A21 = '1', A22 = '1', A23 = '1', A24 = '1', A25 = '1', A26 = '1', A27 = '1', A28 = '1' where KOD_UZYT = :POM2;
    update BLOKADA_B set B1 = '0', B2 = '0', B3 = '0', B4 = '0', B5 = '0', B6 = '0', B7 = '0', B8 = '0', B9 = '0', B10 = '0', B11 = '0', B12 = '0', B13 = '0', B14 = '1', B15 = '0', B16 = '1', B17 = '1', B18 = '0', B19 = '0', B20 = '0', B21 = '0', B22 = '0', B23 = '0', B24 = '0', B25 = '0', B26 = '0', B27 = '0', B28 = '0', B29 = '0', B30 = '1', B31 = '1', B32 = '0', B33 = '0', B34 = '1', B35 = '1' where KOD_UZYT = :POM2;
    update BLOKADA_C set C1 = '0', C2 = '0', C3 = '0', C4 = '0', C5 = '0', C6 = '0', C7 = '0', C8 = '0', C9 = '0', C10 = '0', C11 = '0', C12 = '0', C13 = '0', C14 = '0', C15 = '0', C16 = '0', C17 = '0', C18 = '0', C19 = '0', C20 = '0', C21 = '0', C22 = '0', C23 = '0', C24 = '0', C25 = '0', C26 = '0', C27 = '0' where KOD_UZYT = :POM2;
  end
end???

-- The board plan of a booking (POM1 'R': reservation A, 'P': stay A) added to the TEMP_09 rows of
-- workstation POM2, one row per day with its counts and charged flags.
create procedure KOP_BAZA_ZAWART_WYZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into TEMP_09 (DATA, MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B, MENU_2B, MENU_3B, MENU_4B, MENU_5B,
                       KOMP, STR, PL_1, PL_2, PL_3, PL_4, PL_5)
    select W.DATA, coalesce(W.MENU_1, 0), coalesce(W.MENU_2, 0), coalesce(W.MENU_3, 0), coalesce(W.MENU_4, 0),
           coalesce(W.MENU_5, 0), coalesce(W.MENU_1B, 0), coalesce(W.MENU_2B, 0), coalesce(W.MENU_3B, 0),
           coalesce(W.MENU_4B, 0), coalesce(W.MENU_5B, 0), :POM2, '',
           coalesce(W.PL_1, 1), coalesce(W.PL_2, 1), coalesce(W.PL_3, 1), coalesce(W.PL_4, 1), coalesce(W.PL_5, 1)
      from L_WYZYW W
      where (:POM1 = 'R' and W.MENU = 'R' and W.ID_REZ = :A)
         or (:POM1 = 'P' and W.MENU = 'P' and W.ID_PB = :A)
      order by W.DATA;
end???

-- The TEMP_09 rows of workstation POM2 added to L_WYZYW as the plan of the booking (POM1 'R':
-- reservation A, 'P': stay A). The caller deletes the booking's old rows first.
create procedure KOP_ZAWART_BAZA_WYZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into L_WYZYW (ID_PB, MENU, MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B, MENU_2B, MENU_3B, MENU_4B,
                       MENU_5B, DATA, ID_REZ, PL_1, PL_2, PL_3, PL_4, PL_5)
    select case when :POM1 = 'P' then :A else 0 end, :POM1,
           T.MENU_1, T.MENU_2, T.MENU_3, T.MENU_4, T.MENU_5, T.MENU_1B, T.MENU_2B, T.MENU_3B, T.MENU_4B, T.MENU_5B,
           T.DATA, case when :POM1 = 'R' then :A else 0 end, T.PL_1, T.PL_2, T.PL_3, T.PL_4, T.PL_5
      from TEMP_09 T
      where T.KOMP = :POM2
      order by T.DATA;
end???

-- One zero row dated POM1 added to the TEMP_09 rows of workstation POM2; its charged flags follow
-- the workstation's other rows (the first of them), else the settings.
create procedure ZEROWANIE_WYZ (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable P1 smallint;
declare variable P2 smallint;
declare variable P3 smallint;
declare variable P4 smallint;
declare variable P5 smallint;
begin
  select first 1 PL_1, PL_2, PL_3, PL_4, PL_5 from TEMP_09 where KOMP = :POM2 order by DATA
    into :P1, :P2, :P3, :P4, :P5;
  if (P1 is null) then
    select first 1 coalesce(PL_SN, 1), coalesce(PL_OB, 1), coalesce(PL_KO, 1), coalesce(PL_OC, 1), coalesce(PL_PR, 1)
      from SYSTEM_2 into :P1, :P2, :P3, :P4, :P5;
  insert into TEMP_09 (DATA, MENU_1, MENU_2, MENU_3, MENU_4, MENU_5, MENU_1B, MENU_2B, MENU_3B, MENU_4B, MENU_5B,
                       KOMP, STR, PL_1, PL_2, PL_3, PL_4, PL_5)
    values (:POM1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :POM2, '', coalesce(:P1, 1), coalesce(:P2, 1), coalesce(:P3, 1),
            coalesce(:P4, 1), coalesce(:P5, 1));
end???

-- Check-out: the bar charges of stay A (the rule of KOP_BAZA_ZAWART_BAR) move to BAR_ARCH.
create procedure BAR_BAZA_ARCH (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
declare variable ID integer;
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  for select B.ID_BAR from BAR B
        where B.ID_BAR <> 0
          and B.NR_POK in (select O.NR_POK from L_OBSADA O where O.ID_PB = :A and O.POZ = 1)
          and ((B.DATA_BAR = :F and :POCZ <= B.GODZ_BAR)
            or (:F < B.DATA_BAR and B.DATA_BAR < :L)
            or (B.DATA_BAR = :L and B.GODZ_BAR < :KON))
        into :ID do
  begin
    insert into BAR_ARCH (ID_BAR, ID_PB, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT,
                          NR_PARAG, ROZLICZ)
      select ID_BAR, :A, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ
        from BAR where ID_BAR = :ID;
    delete from BAR where ID_BAR = :ID;
  end
end???

-- Check-out: the telephone calls of stay A (the rule of KOP_BAZA_ZAWART_TEL) move to TELE_ARCH with
-- the room whose extension made them.
create procedure TEL_BAZA_ARCH (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
declare variable F varchar(10);
declare variable L varchar(10);
declare variable POCZ varchar(5);
declare variable KON varchar(5);
declare variable ID integer;
declare variable NR smallint;
begin
  select DATA_ROZ, DATA_ZAK from L_POBYT where ID_PB = :A into :F, :L;
  if (F is null) then exit;
  select first 1 coalesce(ROZ_D, ''), coalesce(ZAK_D, '') from SYSTEM into :POCZ, :KON;
  for select T.ID_TELE,
             (select first 1 P.NR_POK from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                where O.ID_PB = :A and O.POZ = 1 and P.NR_TEL = T.NR_TEL)
        from TELE T
        where T.ID_TELE <> 0 and T.NR_TEL <> ''
          and T.NR_TEL in (select P.NR_TEL from L_POKOJE P join L_OBSADA O on O.NR_POK = P.NR_POK
                             where O.ID_PB = :A and O.POZ = 1)
          and ((T.DATA_TEL = :F and :POCZ <= T.GODZ_TEL)
            or (:F < T.DATA_TEL and T.DATA_TEL < :L)
            or (T.DATA_TEL = :L and T.GODZ_TEL < :KON))
        into :ID, :NR do
  begin
    insert into TELE_ARCH (ID_TELE, ID_PB, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ, NR_POK)
      select ID_TELE, :A, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ, :NR
        from TELE where ID_TELE = :ID;
    delete from TELE where ID_TELE = :ID;
  end
end???

-- Restore from the archive: the archived bar charges of stay A come back to BAR under their keys.
create procedure BAR_ARCH_BAZA (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into BAR (ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ)
    select ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ
      from BAR_ARCH where ID_PB = :A;
  delete from BAR_ARCH where ID_PB = :A;
end???

-- Restore from the archive: the archived calls of stay A come back to TELE under their keys.
create procedure TEL_ARCH_BAZA (A integer, B integer, C integer, POM1 varchar(250), POM2 varchar(250), POM3 varchar(250))
as
begin
  insert into TELE (ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ)
    select ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ
      from TELE_ARCH where ID_PB = :A;
  delete from TELE_ARCH where ID_PB = :A;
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
-- The class of a booked period in OKRESY_POKOI: 1 up to 7 days, 2 up to 31, 3 longer or without
-- proper dates.
create or alter function KLASA_OKRESU (OD varchar(10), DO_ varchar(10)) returns smallint
as
declare variable N integer;
begin
  N = DNI_OKRESU(OD, DO_);
  return iif(N <= 7, 1, iif(N <= 31, 2, 3));
end???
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
-- Only first beds count; a guest or an amount changed on a bed changes no period.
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
-- The taken rooms of a period. The overlap query (reservations, stays, closures; POTW = 1 lets
-- only confirmed reservations block, REZ and PB are left out when not null) gives them as: ZAJETE
-- holds 'Z' at character n + 1 when room n is taken, for rooms up to 32764; bit n - 32765 of NAD the
-- rooms above; WSZ = 1 when the whole property is closed. It is read in the search's snapshot
-- (WOLNE_POKOJE_WYZNACZ), so a change of a booking that rewrote its kept rows is seen whole or not at all.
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
-- The search pieces of one row written anew from its row as it stands (none when it is gone or
-- keeps none): a cash row's, a reservation's, a stay's, a sales invoice's or correction's.
create or alter procedure L_KASA_TRI_ZAPISZ (ID integer)
as
declare variable T type of column L_KASA.SZUKAJ_KS;
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  delete from L_KASA_TRI where ID_KASA = :ID;
  T = null;
  select upper(SZUKAJ_KS) from L_KASA where ID_KASA = :ID into :T;
  I = 1;
  while (I <= coalesce(char_length(T), 0) - 2) do
  begin
    R = substring(T from I for 3);
    if (not exists(select 1 from L_KASA_TRI where ID_KASA = :ID and TRI = :R)) then
      insert into L_KASA_TRI (ID_KASA, TRI) values (:ID, :R);
    I = I + 1;
  end
end???
create or alter procedure L_REZERWA_TRI_ZAPISZ (ID integer)
as
declare variable T blob sub_type text character set WIN1250;
begin
  delete from L_REZERWA_TRI where ID_REZ = :ID;
  for select coalesce(S_SZUKAJ, coalesce(S_GOSC, '') || coalesce(S_TEL, '') || coalesce(DATA_ROZ, '')
                      || coalesce(DATA_ZAK, '') || coalesce(CALY_NR_REZ, '') || coalesce(UWAGI_REZ, ''))
        from L_REZERWA where ID_REZ = :ID into :T do
    insert into L_REZERWA_TRI (ID_REZ, TRI) select distinct :ID, TRI from TROJKI_TEKSTU(:T);
end???
create or alter procedure L_POBYT_TRI_ZAPISZ (ID integer)
as
declare variable T blob sub_type text character set WIN1250;
begin
  delete from L_POBYT_TRI where ID_PB = :ID;
  for select coalesce(S_SZUKAJ, coalesce(S_GOSC, '') || coalesce(DATA_ROZ, '') || coalesce(DATA_ZAK, '')
                      || coalesce(CALY_NR_PB, '') || coalesce(UWAGI_PB, ''))
        from L_POBYT where ID_PB = :ID into :T do
    insert into L_POBYT_TRI (ID_PB, TRI) select distinct :ID, TRI from TROJKI_TEKSTU(:T);
end???
create or alter procedure L_DOKUMENTY_TRI_ZAPISZ (ID integer)
as
declare variable T type of column L_DOKUMENTY.S_SZUKAJ;
declare variable D date;
declare variable U integer;
begin
  delete from L_DOKUMENTY_TRI where ID_DOK = :ID;
  T = null;
  select right(S_SZUKAJ, char_length(coalesce(CALY_NR, '') || coalesce(DATA_SPR, '') || coalesce(UWAGI, '')) + 2),
         DATA_SPR, char_length(coalesce(UWAGI, ''))
    from L_DOKUMENTY where ID_DOK = :ID and TYP_DOK in ('FS', 'KFS', 'KFZ') into :T, :D, :U;
  if (T is null) then exit;
  if (D is null) then
    insert into L_DOKUMENTY_TRI (ID_DOK, TRI) select distinct :ID, TRI from TROJKI_TEKSTU(:T);
  else
    -- The text up to the date's second letter and from its ninth (the date is ten letters long).
    insert into L_DOKUMENTY_TRI (ID_DOK, TRI)
      select distinct :ID, P.TRI
        from (select TRI from TROJKI_TEKSTU(left(:T, char_length(:T) - :U - 8))
              union all select TRI from TROJKI_TEKSTU(right(:T, :U + 2))) P;
end???
-- Writes the pieces of up to ILE queued rows (TROJKI_ZALEGLE) and takes those queue rows off; the
-- rows written. The run holds the writer's row until its transaction ends; when another run holds
-- it, this one writes nothing and returns 0. A row queued again meanwhile keeps its newer queue
-- row for the next run.
create or alter procedure TROJKI_UZUPELNIJ (ILE integer)
returns (ZAPISANE integer)
as
declare variable TABELA varchar(31);
declare variable ID integer;
declare variable ZAJETY smallint = 0;
begin
  ZAPISANE = 0;
  begin
    update or insert into TROJKI_PISARZ (ID, KIEDY) values (1, current_timestamp) matching (ID);
    when gdscode lock_conflict, gdscode update_conflict, gdscode deadlock, gdscode unique_key_violation do
      ZAJETY = 1;
  end
  if (ZAJETY = 1) then
  begin
    suspend;
    exit;
  end
  for select TABELA, ID from TROJKI_ZALEGLE into :TABELA, :ID as cursor K do
  begin
    if (ZAPISANE >= ILE) then leave;
    if (TABELA = 'L_KASA_TRI') then execute procedure L_KASA_TRI_ZAPISZ(:ID);
    else if (TABELA = 'L_REZERWA_TRI') then execute procedure L_REZERWA_TRI_ZAPISZ(:ID);
    else if (TABELA = 'L_POBYT_TRI') then execute procedure L_POBYT_TRI_ZAPISZ(:ID);
    else if (TABELA = 'L_DOKUMENTY_TRI') then execute procedure L_DOKUMENTY_TRI_ZAPISZ(:ID);
    delete from TROJKI_ZALEGLE where current of K;
    ZAPISANE = ZAPISANE + 1;
  end
  suspend;
end???
-- A number hold belongs to the attachment that wrote it: the hold of an attachment that has
-- ended (a killed program, a lost connection) is free.
create trigger LOCK_POLACZENIE for LOCK active before insert or update position 0 as
begin
  new.POLACZENIE = current_connection;
end???

-- 1 while the attachment lives, with the process that serves it (for an embedded attachment the
-- program itself, whose death the engines of other programs learn late). The monitoring snapshot
-- of a transaction never changes, so the look-up runs in a transaction of its own.
create procedure POLACZENIE_ZYWE (ID bigint) returns (ZYWE smallint, PID integer)
as
begin
  ZYWE = 0;
  in autonomous transaction do
    for select 1, MON$SERVER_PID from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID into :ZYWE, :PID do
      ZYWE = 1;
  suspend;
end???

-- The rows of a table per ARCH (LISTY_ILE), summed as L_GOSCIE_ILE_ZBIERZ sums the guests.
create procedure LISTY_ILE_ZBIERZ (TABELA varchar(31))
returns (ARCH char(1), ILE integer)
as
declare variable N integer;
declare variable S integer;
declare variable C char(1);
declare variable D integer;
begin
  select count(*) from LISTY_ILE where TABELA = :TABELA into :N;
  if (N > 64) then
  begin
    in autonomous transaction do
      for select distinct ARCH from LISTY_ILE where TABELA = :TABELA into :C do
      begin
        S = 0;
        for select ILE from LISTY_ILE where TABELA = :TABELA and ARCH is not distinct from :C into :D as cursor R do
        begin
          S = S + D;
          delete from LISTY_ILE where current of R;
        end
        insert into LISTY_ILE (TABELA, ARCH, ILE) values (:TABELA, :C, :S);
      end
    when any do N = 0;
  end
  for select ARCH, sum(ILE) from LISTY_ILE where TABELA = :TABELA group by ARCH into :ARCH, :ILE do
    suspend;
end???

-- The cash documents of a kind and year (L_KASA_ILE), summed as LISTY_ILE_ZBIERZ sums its rows.
create procedure L_KASA_ILE_ZBIERZ (TYP_DK varchar(2), ROK smallint)
returns (ILE integer)
as
declare variable N integer;
declare variable S integer;
declare variable D integer;
begin
  select count(*) from L_KASA_ILE K where K.TYP_DK = :TYP_DK and K.ROK is not distinct from :ROK into :N;
  if (N > 64) then
  begin
    in autonomous transaction do
    begin
      S = 0;
      for select K.ILE from L_KASA_ILE K where K.TYP_DK = :TYP_DK and K.ROK is not distinct from :ROK
          into :D as cursor R do
      begin
        S = S + D;
        delete from L_KASA_ILE where current of R;
      end
      insert into L_KASA_ILE (TYP_DK, ROK, ILE) values (:TYP_DK, :ROK, :S);
    end
    when any do N = 0;
  end
  select coalesce(sum(K.ILE), 0) from L_KASA_ILE K where K.TYP_DK = :TYP_DK and K.ROK is not distinct from :ROK
    into :ILE;
  suspend;
end???

-- The documents of a kind and year (L_DOKUMENTY_ILE), summed as L_KASA_ILE_ZBIERZ sums its rows.
create procedure L_DOKUMENTY_ILE_ZBIERZ (TYP_DOK varchar(3), ROK smallint)
returns (ILE integer)
as
declare variable N integer;
declare variable S integer;
declare variable D integer;
begin
  select count(*) from L_DOKUMENTY_ILE K where K.TYP_DOK = :TYP_DOK and K.ROK is not distinct from :ROK into :N;
  if (N > 64) then
  begin
    in autonomous transaction do
    begin
      S = 0;
      for select K.ILE from L_DOKUMENTY_ILE K where K.TYP_DOK = :TYP_DOK and K.ROK is not distinct from :ROK
          into :D as cursor R do
      begin
        S = S + D;
        delete from L_DOKUMENTY_ILE where current of R;
      end
      insert into L_DOKUMENTY_ILE (TYP_DOK, ROK, ILE) values (:TYP_DOK, :ROK, :S);
    end
    when any do N = 0;
  end
  select coalesce(sum(K.ILE), 0) from L_DOKUMENTY_ILE K where K.TYP_DOK = :TYP_DOK
    and K.ROK is not distinct from :ROK into :ILE;
  suspend;
end???

-- The guests per CZ_LIST. Many change rows are first summed into one row per value, in a
-- transaction of its own that deletes exactly the rows it adds up; when another workstation sums
-- at the same time, this one leaves it.
create procedure L_GOSCIE_ILE_ZBIERZ
returns (CZ_LIST char(1), ILE integer)
as
declare variable N integer;
declare variable S integer;
declare variable C char(1);
declare variable D integer;
begin
  select count(*) from L_GOSCIE_ILE into :N;
  if (N > 64) then
  begin
    in autonomous transaction do
      for select distinct CZ_LIST from L_GOSCIE_ILE into :C do
      begin
        S = 0;
        for select ILE from L_GOSCIE_ILE where CZ_LIST is not distinct from :C into :D as cursor R do
        begin
          S = S + D;
          delete from L_GOSCIE_ILE where current of R;
        end
        insert into L_GOSCIE_ILE (CZ_LIST, ILE) values (:C, :S);
      end
    when any do N = 0;
  end
  for select CZ_LIST, sum(ILE) from L_GOSCIE_ILE group by CZ_LIST into :CZ_LIST, :ILE do
    suspend;
end???
