-- A small living property for trying the program: rooms, guests, companies, reservations and stays
-- around today's date. Marks {D}, {D+n}, {D-n} and {ROK} are filled in with dates when the database is made.
-- This file is in Windows-1250, the code page of the database.

update FIRMA set NAZWA_1 = 'Hotel Pod Lipami', NAZWA_2 = 'Sp. z o.o.', K_P = '30-001', MIASTO = 'Kraków',
  ULICA = 'Lipowa', NR = '12', NIP = '676-000-00-00', REGON = '000000000', KONTO = '00 0000 0000 0000 0000 0000 0000',
  BANK = 'Bank Przyk³adowy S.A.', TEL_1 = '12 000 00 00', FAX = '12 000 00 01',
  LINIA_1 = 'Hotel Pod Lipami Sp. z o.o.', LINIA_2 = '30-001 Kraków, ul. Lipowa 12', LINIA_3 = 'NIP 676-000-00-00',
  MIEJSCE = 'Kraków'???
update GUS set NAZWA_OBIEKTU = 'Hotel Pod Lipami', NAZWA_W = 'ma³opolskie', POWIAT = 'Kraków', MIASTO_GMINA = 'Kraków',
  MIEJSCOWOSC = 'Kraków', ULICA_NR = 'ul. Lipowa 12', K_P = '30-001', POCZTA = 'Kraków', RODZAJ_OBIEKTU = 1,
  KATEGORIA = 3, SEZONOWOSC = 1???
update SYSTEM set TK_1 = 2.50, TK_2 = 1.50, TK_3 = 0, NR_TK = 1???
-- The property runs as a hotel does: the climate fee on its bills, bar and telephone charges, and a
-- fiscal printer on port 1 of the workstation the database is made on ({KOMP}), where the printer
-- simulator of scripts/run answers.
update SYSTEM set DRUK_FISK = 'T', PORT = 1???
update SYSTEM_2 set TAKSA_DOK = 'T', PR_GASTRO = 'T', CENTRALA = 'T'???
update TEMP set DF_KOMP = '{KOMP}'???
update L_TOWARY set CENA_SP_N = 4.07, CENA_SP_B = 5.00 where KOD_TW = 'DEPOZYT'???
update L_TOWARY set CENA_SP_N = 16.26, CENA_SP_B = 20.00 where KOD_TW = 'PARKING'???
update SYSTEM_2 set CENA_OSNOC = 120, ROZL_OSNOC = 'N', SN_C = 35, SN_P = 20, OB_C = 45, OB_P = 25, KO_C = 35,
  KO_P = 20, OC_C = 65, OC_P = 35, PR_C = 25, PR_P = 15???

insert into L_STANDARD (KOD_S, STAND) values ('2', 'Komfort')???
insert into L_STANDARD (KOD_S, STAND) values ('3', 'Apartament')???

-- Rooms: 101-108 standard, 201-208 comfort, 301-304 apartments.
insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA, NR_TEL, PIETRO, KOD_VAT, VAT_P, CENA_N_1, CENA_B_1, OPIS)
  select 100 + N, '1', 2, 100 + N, 1, 'B', 8, 203.70, 220.00, 'Pokój dwuosobowy'
  from (select 1 N from rdb$database union all select 2 from rdb$database union all select 3 from rdb$database
        union all select 4 from rdb$database union all select 5 from rdb$database union all select 6 from rdb$database
        union all select 7 from rdb$database union all select 8 from rdb$database)???
insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA, NR_TEL, PIETRO, KOD_VAT, VAT_P, CENA_N_1, CENA_B_1, OPIS, INTERNET)
  select 200 + N, '2', case when N <= 4 then 2 else 3 end, 200 + N, 2, 'B', 8,
         case when N <= 4 then 277.78 else 333.33 end, case when N <= 4 then 300.00 else 360.00 end,
         case when N <= 4 then 'Pokój dwuosobowy z balkonem' else 'Pokój trzyosobowy' end, 1
  from (select 1 N from rdb$database union all select 2 from rdb$database union all select 3 from rdb$database
        union all select 4 from rdb$database union all select 5 from rdb$database union all select 6 from rdb$database
        union all select 7 from rdb$database union all select 8 from rdb$database)???
insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA, NR_TEL, PIETRO, KOD_VAT, VAT_P, CENA_N_1, CENA_B_1, OPIS, INTERNET)
  select 300 + N, '3', 4, 300 + N, 3, 'B', 8, 462.96, 500.00, 'Apartament z aneksem', 1
  from (select 1 N from rdb$database union all select 2 from rdb$database union all select 3 from rdb$database
        union all select 4 from rdb$database)???
update L_POKOJE set CENA_N_2 = CENA_N_1, CENA_B_2 = CENA_B_1, CENA_N_3 = CENA_N_1, CENA_B_3 = CENA_B_1,
  CENA_N_4 = CENA_N_1, CENA_B_4 = CENA_B_1, CENA_N_5 = CENA_N_1, CENA_B_5 = CENA_B_1,
  CENA_N_6 = CENA_N_1, CENA_B_6 = CENA_B_1, CENA_N_7 = CENA_N_1, CENA_B_7 = CENA_B_1,
  CENA_N_8 = CENA_N_1, CENA_B_8 = CENA_B_1, CENA_N_9 = CENA_N_1, CENA_B_9 = CENA_B_1
  where NR_POK <> 0???
update L_POKOJE set STAN_POK = 'Sprz¹tanie' where NR_POK = 104???
update L_POKOJE set STAN_POK = 'Awaria', CO_NAPRAWIC = 'Ciekn¹cy kran w ³azience' where NR_POK = 208???

-- Companies.
insert into L_FIRMY (NAZWA_FI_1, NAZWA_FI_2, KOD_FI, K_P_FI, MIASTO_FI, ULICA_FI, NR_FI, TEL_FI, NIP_FI, DETAL, ARCH)
  values ('Biuro Podró¿y Wêdrowiec', 'Sp. z o.o.', 'WEDROWIEC', '00-950', 'Warszawa', 'Podró¿nicza', '5', '22 111 22 33', '525-000-00-01', 'N', 'N')???
insert into L_FIRMY (NAZWA_FI_1, NAZWA_FI_2, KOD_FI, K_P_FI, MIASTO_FI, ULICA_FI, NR_FI, TEL_FI, NIP_FI, DETAL, ARCH)
  values ('Budimex Po³udnie', 'S.A.', 'BUDPOL', '40-001', 'Katowice', 'Budowlana', '17', '32 222 33 44', '634-000-00-02', 'N', 'N')???
insert into L_FIRMY (NAZWA_FI_1, NAZWA_FI_2, KOD_FI, K_P_FI, MIASTO_FI, ULICA_FI, NR_FI, TEL_FI, NIP_FI, DETAL, ARCH)
  values ('Informatyka Kraków', 'Sp. j.', 'INFKRK', '31-100', 'Kraków', 'Krótka', '3', '12 333 44 55', '677-000-00-03', 'N', 'N')???
insert into L_FIRMY (NAZWA_FI_1, NAZWA_FI_2, KOD_FI, K_P_FI, MIASTO_FI, ULICA_FI, NR_FI, TEL_FI, NIP_FI, DETAL, ARCH)
  values ('Hurtownia Spo¿ywcza Smak', '', 'SMAK', '32-020', 'Wieliczka', 'Solna', '8', '12 444 55 66', '683-000-00-04', 'N', 'N')???

-- Guests.
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, PESEL, ID_FI, RODZ_DOK, NR_DOK, ID_KR, DATA_UR, NR_TK)
  values ('Kowalski Jan', '00-001', 'Warszawa', 'D³uga', '1/2', '600 100 200', '80010112345', 0, 1, 'ABC123456', 1, '1980-01-01', 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, PESEL, ID_FI, RODZ_DOK, NR_DOK, ID_KR, DATA_UR, NR_TK)
  values ('Kowalska Anna', '00-001', 'Warszawa', 'D³uga', '1/2', '600 100 201', '82030354321', 0, 1, 'ABD654321', 1, '1982-03-03', 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, ID_FI, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Nowak Piotr', '40-001', 'Katowice', 'Mariacka', '10', '601 200 300',
          (select ID_FI from L_FIRMY where KOD_FI = 'BUDPOL'), 1, 'AXX112233', 1, 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, ID_FI, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Wiœniewski Tomasz', '41-200', 'Sosnowiec', 'Koœcielna', '4', '602 300 400',
          (select ID_FI from L_FIRMY where KOD_FI = 'BUDPOL'), 1, 'AYY223344', 1, 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Müller Hans', '  -   ', 'Berlin', 'Lindenstraße', '22', 2, 'C01X00T47', (select ID_KR from L_KRAJE where NAZWA_KR = 'Niemcy'), 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Zieliñska Maria', '30-002', 'Kraków', 'Floriañska', '15', '603 400 500', 1, 'AZZ334455', 1, 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('D¹browski Marek', '80-001', 'Gdañsk', 'Mariacka', '7', '604 500 600', 1, 'BAA445566', 1, 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Lewandowski Krzysztof', '60-001', 'Poznañ', 'Pó³wiejska', '30', '605 600 700', 1, 'BBB556677', 1, 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Wójcik Ewa', '50-001', 'Wroc³aw', 'Œwidnicka', '2', '606 700 800', 1, 'BCC667788', 1, 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, ID_FI, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Kamiñska Katarzyna', '31-100', 'Kraków', 'Krótka', '3', '607 800 900',
          (select ID_FI from L_FIRMY where KOD_FI = 'INFKRK'), 1, 'BDD778899', 1, 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Smith John', '  -   ', 'London', 'Baker Street', '221B', 2, '123456789', (select ID_KR from L_KRAJE where NAZWA_KR = 'Wielka Brytania'), 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Kowalczyk Pawe³', '20-001', 'Lublin', 'Krakowskie Przedmieœcie', '9', '608 900 100', 1, 'BEE889900', 1, 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, TEL_GO, ID_FI, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Szymañska Magdalena', '00-950', 'Warszawa', 'Podró¿nicza', '5', '609 100 200',
          (select ID_FI from L_FIRMY where KOD_FI = 'WEDROWIEC'), 1, 'BFF990011', 1, 1)???
insert into L_GOSCIE (NAZWA_GO, K_P_GO, MIASTO_GO, ULICA_GO, NR_GO, RODZ_DOK, NR_DOK, ID_KR, NR_TK)
  values ('Novák Petr', '  -   ', 'Praha', 'Václavské námìstí', '1', 2, 'CZ4455667', (select ID_KR from L_KRAJE where NAZWA_KR = 'Czechy'), 1)???

-- Stays: four current ones around today (two of them settled, ready to check out) and one checked out
-- last week.
insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ZAL, PRZEWID, ID_REZ, NR_FO, ARCH, ID_DOK, LISTA_POK,
  GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, ZNAK, KOSZT_PB, KOD_UZYT, UWAGI_PB)
  values ('{D-3}', '15:20', '{D+2}', '', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Kowalski Jan'), 300, 1100, 0, 1,
  'N', 0, '101', 1, 'N', 1, '1/{ROK}', {ROK}, 2, 0, 'N', 0, 0, '', 1100, 'ADM', 'Goœæ prosi o póŸne wymeldowanie.')???
insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ZAL, PRZEWID, ID_REZ, NR_FO, ARCH, ID_DOK, LISTA_POK,
  GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, ZNAK, KOSZT_PB, KOD_UZYT)
  values ('{D-1}', '18:05', '{D+1}', '', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Nowak Piotr'), 0, 880, 0, 2,
  'N', -2, '102,103', 1, 'T', 2, '2/{ROK}', {ROK}, 2, 0, 'N', 0, 0, '', 880, 'ADM')???
insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ZAL, PRZEWID, ID_REZ, NR_FO, ARCH, ID_DOK, LISTA_POK,
  GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, ZNAK, KOSZT_PB, KOD_UZYT)
  values ('{D}', '09:40', '{D+4}', '', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Müller Hans'), 0, 480, 0, 1,
  'N', 0, '201', 1, 'N', 3, '3/{ROK}', {ROK}, 1, 120, 'T', 0, 0, '', 480, 'ADM')???
insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ZAL, PRZEWID, ID_REZ, NR_FO, ARCH, ID_DOK, LISTA_POK,
  GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, ZNAK, KOSZT_PB, KOD_UZYT)
  values ('{D-2}', '14:10', '{D}', '', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Zieliñska Maria'), 0, 1000, 0, 1,
  'N', -2, '301', 1, 'T', 4, '4/{ROK}', {ROK}, 2, 0, 'N', 1, 0, '', 1000, 'ADM')???
insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ZAL, PRZEWID, ID_REZ, NR_FO, ARCH, ID_DOK, LISTA_POK,
  GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, ZNAK, KOSZT_PB, KOD_UZYT)
  values ('{D-5}', '16:00', '{D+3}', '', (select ID_GO from L_GOSCIE where NAZWA_GO = 'D¹browski Marek'), 500, 2000, 0, 1,
  'N', 0, '205', 1, 'N', 5, '5/{ROK}', {ROK}, 1, 0, 'C', 0, 2000, '', 2000, 'ADM')???
insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, GODZ_ZAK, ID_GO, ZAL, PRZEWID, ID_REZ, NR_FO, ARCH, ID_DOK, LISTA_POK,
  GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, ZNAK, KOSZT_PB, KOD_UZYT)
  values ('{D-7}', '13:30', '{D-4}', '11:30', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Lewandowski Krzysztof'), 0, 660, 0, 1,
  'T', -2, '104', 1, 'T', 6, '6/{ROK}', {ROK}, 1, 0, 'N', 0, 0, '', 660, 'ADM')???

-- Beds of the stays' rooms: one row per bed, guests in the first ones.
insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO, KWOTA_TK)
  select S.ID_PB, P.NR_POK, B.POZ, 0, 0
  from L_POBYT S
  join L_POKOJE P on (S.NR_PB = 1 and P.NR_POK = 101) or (S.NR_PB = 2 and P.NR_POK in (102, 103))
                  or (S.NR_PB = 3 and P.NR_POK = 201) or (S.NR_PB = 4 and P.NR_POK = 301)
                  or (S.NR_PB = 5 and P.NR_POK = 205) or (S.NR_PB = 6 and P.NR_POK = 104)
  join (select 1 POZ from rdb$database union all select 2 from rdb$database union all select 3 from rdb$database
        union all select 4 from rdb$database) B on B.POZ <= P.MIEJSCA
  where S.ROK = {ROK}???
update L_OBSADA set ID_GO = (select ID_GO from L_GOSCIE where NAZWA_GO = 'Kowalski Jan'), KWOTA_TK = 2.50 where NR_POK = 101 and POZ = 1???
update L_OBSADA set ID_GO = (select ID_GO from L_GOSCIE where NAZWA_GO = 'Kowalska Anna'), KWOTA_TK = 2.50 where NR_POK = 101 and POZ = 2???
update L_OBSADA set ID_GO = (select ID_GO from L_GOSCIE where NAZWA_GO = 'Nowak Piotr'), KWOTA_TK = 2.50 where NR_POK = 102 and POZ = 1???
update L_OBSADA set ID_GO = (select ID_GO from L_GOSCIE where NAZWA_GO = 'Wiœniewski Tomasz'), KWOTA_TK = 2.50 where NR_POK = 103 and POZ = 1???
update L_OBSADA set ID_GO = (select ID_GO from L_GOSCIE where NAZWA_GO = 'Müller Hans'), KWOTA_TK = 2.50 where NR_POK = 201 and POZ = 1???
update L_OBSADA set ID_GO = (select ID_GO from L_GOSCIE where NAZWA_GO = 'Zieliñska Maria'), KWOTA_TK = 2.50 where NR_POK = 301 and POZ = 1???
update L_OBSADA set ID_GO = (select ID_GO from L_GOSCIE where NAZWA_GO = 'D¹browski Marek'), KWOTA_TK = 2.50 where NR_POK = 205 and POZ = 1???
update L_OBSADA set ID_GO = (select ID_GO from L_GOSCIE where NAZWA_GO = 'Lewandowski Krzysztof'), KWOTA_TK = 2.50 where NR_POK = 104 and POZ = 1???

-- Reservations ahead, one arriving today and one unconfirmed.
insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH, LISTA_POK, POTWIERDZ, GR_CEN,
  NR_REZ, CALY_NR_REZ, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, KOD_UZYT, UWAGI_REZ)
  values ('{D+1}', '{D+4}', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Wójcik Ewa'), '{D-10}', 200, 1, 660, 'N', '106',
  'Tak', 1, 1, '1/{ROK}', {ROK}, 2, 0, 'N', 0, 0, 'ADM', 'Pokój od strony ogrodu.')???
insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH, LISTA_POK, POTWIERDZ, GR_CEN,
  NR_REZ, CALY_NR_REZ, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, KOD_UZYT)
  values ('{D+2}', '{D+6}', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Kamiñska Katarzyna'), '{D-6}', 0, 2, 2400, 'N', '202,203',
  'Tak', 1, 2, '2/{ROK}', {ROK}, 4, 0, 'N', 0, 0, 'ADM')???
insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH, LISTA_POK, POTWIERDZ, GR_CEN,
  NR_REZ, CALY_NR_REZ, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, KOD_UZYT)
  values ('{D}', '{D+3}', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Smith John'), '{D-20}', 0, 1, 1500, 'N', '302',
  'Tak', 1, 3, '3/{ROK}', {ROK}, 2, 0, 'N', 0, 0, 'ADM')???
insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH, LISTA_POK, POTWIERDZ, GR_CEN,
  NR_REZ, CALY_NR_REZ, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, KOD_UZYT)
  values ('{D+5}', '{D+8}', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Kowalczyk Pawe³'), '{D-1}', 0, 1, 660, 'N', '107',
  'Nie', 1, 4, '4/{ROK}', {ROK}, 1, 0, 'N', 0, 0, 'ADM')???
insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH, LISTA_POK, POTWIERDZ, GR_CEN,
  NR_REZ, CALY_NR_REZ, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, KOD_UZYT, UWAGI_REZ)
  values ('{D+7}', '{D+10}', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Szymañska Magdalena'), '{D-30}', 1000, 2, 3000, 'N', '303,304',
  'Tak', 1, 5, '5/{ROK}', {ROK}, 6, 0, 'N', 2, 0, 'ADM', 'Grupa biura podró¿y.')???
insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH, LISTA_POK, POTWIERDZ, GR_CEN,
  NR_REZ, CALY_NR_REZ, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, KOD_UZYT)
  values ('{D+3}', '{D+5}', (select ID_GO from L_GOSCIE where NAZWA_GO = 'Novák Petr'), '{D-2}', 0, 1, 440, 'N', '101',
  'Tak', 1, 6, '6/{ROK}', {ROK}, 1, 0, 'N', 0, 0, 'ADM')???
insert into L_POKREZ (ID_REZ, NR_POK)
  select R.ID_REZ, P.NR_POK from L_REZERWA R
  join L_POKOJE P on (R.NR_REZ = 1 and P.NR_POK = 106) or (R.NR_REZ = 2 and P.NR_POK in (202, 203))
                  or (R.NR_REZ = 3 and P.NR_POK = 302) or (R.NR_REZ = 4 and P.NR_POK = 107)
                  or (R.NR_REZ = 5 and P.NR_POK in (303, 304)) or (R.NR_REZ = 6 and P.NR_POK = 101)
  where R.ROK = {ROK}???

-- Advances paid in cash.
insert into L_KASA (ROK, MIESIAC, ID_DOK, ID_REZ, ID_PB, TYP_DK, DATA, NR_DK, CALY_NR_DK, ID_FI, WART, KOD_UZYT, ODB, TYTUL, UWAGI, P, GODZ, ID_GO)
  select {ROK}, extract(month from current_date), 0, R.ID_REZ, 0, 'KP', '{D-10}', 1, '1/{ROK}', 0, 200, 'ADM', 'Wójcik Ewa',
         'Zaliczka do rezerwacji nr 1/{ROK}', '', '', '10:15', R.ID_GO
  from L_REZERWA R where R.NR_REZ = 1 and R.ROK = {ROK}???
insert into L_KASA (ROK, MIESIAC, ID_DOK, ID_REZ, ID_PB, TYP_DK, DATA, NR_DK, CALY_NR_DK, ID_FI, WART, KOD_UZYT, ODB, TYTUL, UWAGI, P, GODZ, ID_GO)
  select {ROK}, extract(month from current_date), 0, 0, S.ID_PB, 'KP', '{D-3}', 2, '2/{ROK}', 0, 300, 'ADM', 'Kowalski Jan',
         'Zaliczka do pobytu nr 1/{ROK}', '', '', '15:25', S.ID_GO
  from L_POBYT S where S.NR_PB = 1 and S.ROK = {ROK}???

-- The two settled stays were paid in cash without a sales document.
insert into L_KASA (ROK, MIESIAC, ID_DOK, ID_REZ, ID_PB, TYP_DK, DATA, NR_DK, CALY_NR_DK, ID_FI, WART, KOD_UZYT, ODB, TYTUL, UWAGI, P, GODZ, ID_GO)
  select {ROK}, extract(month from current_date), 0, 0, S.ID_PB, 'KP', '{D}', 3, '3/{ROK}', 0, 1000, 'ADM', 'Zieliñska Maria',
         'Rozliczenie pobytu nr 4/{ROK}', '', '', '08:10', S.ID_GO
  from L_POBYT S where S.NR_PB = 4 and S.ROK = {ROK}???
insert into L_KASA (ROK, MIESIAC, ID_DOK, ID_REZ, ID_PB, TYP_DK, DATA, NR_DK, CALY_NR_DK, ID_FI, WART, KOD_UZYT, ODB, TYTUL, UWAGI, P, GODZ, ID_GO)
  select {ROK}, extract(month from current_date), 0, 0, S.ID_PB, 'KP', '{D}', 4, '4/{ROK}', 0, 880, 'ADM', 'Nowak Piotr',
         'Rozliczenie pobytu nr 2/{ROK}', '', '', '08:20', S.ID_GO
  from L_POBYT S where S.NR_PB = 2 and S.ROK = {ROK}???

-- Bar and telephone charges of room 101, not yet settled.
insert into BAR (DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ)
  values ('{D-2}', '20:15', 'NAPOJE', 101, 36.59, 45.00, 1, 23, 'A', 101, 'N')???
insert into BAR (DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT, NR_PARAG, ROZLICZ)
  values ('{D-1}', '19:40', 'KUCHNIA', 101, 55.56, 60.00, 1, 8, 'B', 102, 'N')???
insert into TELE (DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ)
  values ('{D-1}', '09:12', '00:04:30', '101', '0221234567', 2.40, 0, 'N')???
insert into TELE (DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, IMPULSY, ROZLICZ)
  values ('{D}', '07:55', '00:01:10', '101', '0124445566', 0.80, 0, 'N')???

-- A room out of service and a wake-up call.
insert into L_BEZCZYN (NR_POK, DATA_ROZ, DATA_ZAK) values (208, '{D+1}', '{D+3}')???
insert into L_BUDZENIA (ID_OB, DATA_BU, GODZ_BU, WYK)
  select ID_OB, '{D+1}', '06:30', 'N' from L_OBSADA where NR_POK = 102 and POZ = 1???

-- A few goods, brought in by one external receipt.
insert into GRUPY (NAZWA_GR) values ('Napoje')???
insert into GRUPY (NAZWA_GR) values ('Przek¹ski')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B, CENA_SP_N, CENA_SP_B, KOD_VAT, VAT_P, ID_GR, L)
  values ('T', 'WODA', 'Woda mineralna 0,5 l', 'szt.', 1.20, 1.48, 4.07, 5.00, 'A', 23, (select ID_GR from GRUPY where NAZWA_GR = 'Napoje'), 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B, CENA_SP_N, CENA_SP_B, KOD_VAT, VAT_P, ID_GR, L)
  values ('T', 'SOK', 'Sok pomarañczowy 0,3 l', 'szt.', 1.80, 2.21, 5.69, 7.00, 'A', 23, (select ID_GR from GRUPY where NAZWA_GR = 'Napoje'), 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B, CENA_SP_N, CENA_SP_B, KOD_VAT, VAT_P, ID_GR, L)
  values ('T', 'BATON', 'Baton czekoladowy', 'szt.', 1.50, 1.85, 3.25, 4.00, 'A', 23, (select ID_GR from GRUPY where NAZWA_GR = 'Przek¹ski'), 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, CENA_SP_N, CENA_SP_B, KOD_VAT, VAT_P, ID_GR, L)
  values ('U', 'PRALNIA', 'Us³uga pralnicza', 'us³.', 24.39, 30.00, 'A', 23, 0, 'T')???
insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_FI, DATA_WST, GODZ_WST, DATA_SPR, CENA_WST,
  WART_NU, WART_BU, WART_VU, NR_FO, KOD_UZYT, ODB, UWAGI, STATUS, NR_ORYGIN)
  select 'PZ', {ROK}, extract(month from current_date), 1, '1/{ROK}', ID_FI, '{D-14}', '09:00', '{D-14}', 'N',
         162.00, 199.26, 37.26, 1, 'ADM', 'Jan Dostawca', '', 'N', 'WZ 77/{ROK}'
  from L_FIRMY where KOD_FI = 'SMAK'???
insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, WART_NU, WART_BU, WART_VU)
  select D.ID_DOK, 1, 0, T.ID_TW, 60, 1.20, 'A', 1.48, 23, 72.00, 88.56, 16.56
  from L_DOKUMENTY D, L_TOWARY T where D.TYP_DOK = 'PZ' and D.NR_DOK = 1 and T.KOD_TW = 'WODA'???
insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, WART_NU, WART_BU, WART_VU)
  select D.ID_DOK, 2, 0, T.ID_TW, 30, 1.80, 'A', 2.21, 23, 54.00, 66.42, 12.42
  from L_DOKUMENTY D, L_TOWARY T where D.TYP_DOK = 'PZ' and D.NR_DOK = 1 and T.KOD_TW = 'SOK'???
insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, WART_NU, WART_BU, WART_VU)
  select D.ID_DOK, 3, 0, T.ID_TW, 24, 1.50, 'A', 1.85, 23, 36.00, 44.28, 8.28
  from L_DOKUMENTY D, L_TOWARY T where D.TYP_DOK = 'PZ' and D.NR_DOK = 1 and T.KOD_TW = 'BATON'???
insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_B, WART_V)
  select ID_DOK, 'A', 23, 162.00, 199.26, 37.26 from L_DOKUMENTY where TYP_DOK = 'PZ' and NR_DOK = 1???
execute procedure KONTROLA_STANOW (0, 0, 0, '', '', '')???
execute procedure STATUS_POKOI (0, 0, 0, '{D}', '23:59', '')???
