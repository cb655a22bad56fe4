-- Rows delivered with every new database: settings, placeholders and dictionaries.
-- This file is in Windows-1250, the code page of the database and of the script runner.

insert into PROGRAM (VER_BASE) values ('2.31')???

insert into SYSTEM (ROZ_D, ZAK_D, KOD_PB, KOD_TEL, KOD_PARK, KOD_DEP, KOD_WZ, PORT, UW_FA, NR_MIES,
  DODATKI_2, ST_UJEM, DRUK_FISK, DR_FA_FISK, DODATKI_1, GR_CEN, PROWIZJA, TK_1, TK_2, TK_3, NR_TK, POWT_FISK)
values ('14:00', '12:00', 'NOCLEG', 'TELEFON', 'PARKING', 'DEPOZYT', 'WYZYWIENIE', 1, 'N', 'N',
  '', 'N', 'N', 'N', '', 1, 0, 0, 0, 0, 1, 'N')???

insert into SYSTEM_2 (ARCH_ZAK, INFO_PLAT, USLUGA_L1, CENA_OSNOC, ROZL_OSNOC, STARE_REZ, OVERBOOK, KON_PARK,
  KON_DEP, CENTRALA, PORT_CENTR, PR_GASTRO, VAT_GASTRO_1, KOD_GASTRO_1, VAT_GASTRO_2, KOD_GASTRO_2,
  VAT_GASTRO_3, KOD_GASTRO_3, KL_DETAL, DANE_KART, ODSW, DRUK_UWAGI_PA, DRUK_UWAGI_FA, DRUK_KOD_KR,
  ROZMIAR_K, KALK_WYZ, PREC_WYZ, ZWLOKA_TK, TAKSA_DOK,
  WYZ_1A, WYZ_2A, WYZ_3A, WYZ_4A, WYZ_5A, WYZ_1B, WYZ_2B, WYZ_3B, WYZ_4B, WYZ_5B,
  OB_SN, OB_OB, OB_KO, OB_OC, OB_PR, PL_SN, PL_OB, PL_KO, PL_OC, PL_PR,
  SN_C, OB_C, KO_C, OC_C, PR_C, SN_P, OB_P, KO_P, OC_P, PR_P)
values ('N', 'T', 'USLUGI', 0, 'N', 'N', 'N', 'T',
  'T', 'N', 1, 'N', 'A', 'BAR_A', 'B', 'BAR_B',
  'C', 'BAR_C', 'N', 'N', 'T', 'N', 'N', 'N',
  1, 'N', 'N', 'N', 'N',
  'N', 'T', 'T', 'T', 'N', 'T', 'N', 'N', 'N', 'T',
  'T', 'N', 'N', 'N', 'N', 1, 1, 1, 1, 1,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0)???

insert into TEMP (UZYT, DF_KOMP) values ('Admin', '')???

insert into FIRMA (NAZWA_1, NAZWA_2, K_P, MIASTO, ULICA, NR, NIP, REGON, KONTO, BANK, TEL_1, FAX,
  LINIA_1, LINIA_2, LINIA_3, LINIA_4, LINIA_5, LINIA_6, LINIA_7, MIEJSCE)
values ('', '', '  -   ', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '')???

insert into GUS (NAZWA_OBIEKTU, NAZWA_W, POWIAT, MIASTO_GMINA, MIEJSCOWOSC, ULICA_NR, K_P, POCZTA,
  RODZAJ_OBIEKTU, KATEGORIA, SEZONOWOSC, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, M12, REGON)
values ('', '', '', '', '', '', '  -   ', '', 1, 0, 1, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', '')???

-- Placeholder rows: keys that stand for nothing, hidden by every list.
insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS, ARCH) values (' ', '', '', '', 'N')???
insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA, LAZ, TEL, TV, NR_TEL, KOD_VAT, VAT_P, STATUS, REZ, STR, STAN_POK)
  values (0, '*', 0, 0, 0, 0, '', '0', 0, 'W', 'Z', 'P', 'OK')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (0, '')???
insert into GRUPY (ID_GR, NAZWA_GR) values (0, '')???
insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('0', 0, '', 'N')???
insert into L_STANDARD (KOD_S, STAND) values ('*', '')???
insert into L_BEZCZYN (ID_BEZ, NR_POK, DATA_ROZ, DATA_ZAK) values (0, -1, '', '')???
insert into L_BUDZENIA (ID_BU, ID_OB, DATA_BU, GODZ_BU, WYK) values (0, 0, '', '', 'T')???
insert into BAR (ID_BAR, DATA_BAR, GODZ_BAR, TOWAR, NR_POK, ROZLICZ) values (0, '', '', '', 0, 'T')???
insert into TELE (ID_TELE, DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, ROZLICZ) values (0, '', '', '', '', '', 'T')???
insert into INWENT (ID_INW, ID_TW, KOD_TW, NAZWA_TW, JED_TW) values (0, 0, '', '', '')???

-- Dictionaries.
insert into FORMY (NR_FO, NAZWA_FO) values (1, 'gotówka')???
insert into FORMY (NR_FO, NAZWA_FO) values (2, 'przelew')???
insert into FORMY (NR_FO, NAZWA_FO) values (3, 'karta')???

insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('A', 23, '23%', 'N')???
insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('B', 8, '8%', 'N')???
insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('C', 5, '5%', 'N')???
insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('D', 0, '0%', 'N')???
insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('Z', 0, 'zw.', 'Z')???
insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values ('X', 0, 'ex', 'X')???

insert into L_STANDARD (KOD_S, STAND) values ('1', 'Standard')???

insert into DOK_TOZ (NR_RODZ, NAZWA_DOK) values (1, 'Dowód osobisty')???
insert into DOK_TOZ (NR_RODZ, NAZWA_DOK) values (2, 'Paszport')???
insert into DOK_TOZ (NR_RODZ, NAZWA_DOK) values (3, 'Prawo jazdy')???
insert into DOK_TOZ (NR_RODZ, NAZWA_DOK) values (4, 'Karta pobytu')???
insert into DOK_TOZ (NR_RODZ, NAZWA_DOK) values (5, 'Inny dokument')???

-- Kind and category codes as the statistics form numbers its answers.
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (1, 'hotel')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (2, 'motel')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (3, 'pensjonat')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (4, 'dom wycieczkowy')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (5, 'schronisko')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (6, 'schronisko m³odzie¿owe')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (7, 'oœrodek wczasowy')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (8, 'oœrodek kolonijny')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (9, 'oœrodek szkoleniowo-wypoczynkowy')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (10, 'dom pracy twórczej')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (11, 'zespó³ ogólnodostêpnych domków turystycznych')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (12, 'kemping')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (13, 'pole biwakowe')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (14, 'oœrodek do wypoczynku sobotnio-niedzielnego i œwi¹tecznego')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (16, 'zak³ad uzdrowiskowy')???
insert into OBIEKTY (KOD_RODZ, NAZWA_RODZ) values (17, 'pozosta³e niesklasyfikowane')???

insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (1, '*****')???
insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (2, '****')???
insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (3, '***')???
insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (4, '**')???
insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (5, '*')???
insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (6, 'I')???
insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (7, 'II')???
insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (8, 'III')???
insert into KATEGORIE (KOD_KAT, NAZWA_KAT) values (9, 'w trakcie kategoryzacji')???

insert into L_KRAJE (ID_KR, NAZWA_KR) values (1, 'Polska')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (2, 'Niemcy')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (3, 'Czechy')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (4, 'S³owacja')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (5, 'Ukraina')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (6, 'Bia³oruœ')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (7, 'Litwa')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (8, '£otwa')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (9, 'Estonia')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (10, 'Rosja')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (11, 'Austria')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (12, 'Belgia')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (13, 'Bu³garia')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (14, 'Chorwacja')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (15, 'Dania')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (16, 'Finlandia')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (17, 'Francja')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (18, 'Grecja')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (19, 'Hiszpania')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (20, 'Holandia')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (21, 'Irlandia')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (22, 'Norwegia')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (23, 'Portugalia')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (24, 'Rumunia')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (25, 'Szwajcaria')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (26, 'Szwecja')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (27, 'Wêgry')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (28, 'Wielka Brytania')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (29, 'W³ochy')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (30, 'Izrael')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (31, 'Japonia')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (32, 'Chiny')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (33, 'Kanada')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (34, 'Stany Zjednoczone')???
insert into L_KRAJE (ID_KR, NAZWA_KR) values (35, 'Australia')???
set generator GEN_ID_KR to 35???

-- The services that the settings name.
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, L) values ('U', 'NOCLEG', 'Us³uga hotelowa', 'doba', 'B', 8, 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, L) values ('U', 'TELEFON', 'Rozmowy telefoniczne', 'us³.', 'A', 23, 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, L) values ('U', 'PARKING', 'Parking', 'doba', 'A', 23, 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, L) values ('U', 'DEPOZYT', 'Przechowanie depozytu', 'us³.', 'A', 23, 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, L) values ('U', 'WYZYWIENIE', 'Wy¿ywienie', 'us³.', 'B', 8, 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, L) values ('U', 'USLUGI', 'Us³ugi dodatkowe', 'us³.', 'A', 23, 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, L) values ('U', 'BAR_A', 'Us³uga gastronomiczna 23%', 'us³.', 'A', 23, 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, L) values ('U', 'BAR_B', 'Us³uga gastronomiczna 8%', 'us³.', 'B', 8, 'N')???
insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P, L) values ('U', 'BAR_C', 'Us³uga gastronomiczna 5%', 'us³.', 'C', 5, 'N')???
