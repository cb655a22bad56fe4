-- Schema 2.08 of the hotel database (character set WIN1250).
-- Dates are "yyyy-MM-dd" texts, hours "hh:mm" texts, yes/no flags 'T'/'N'.
-- Keys named ID_* are filled by a generator in a before-insert trigger when the insert leaves them empty.
-- Per-workstation rows carry the workstation name in KOMP; work rows carry the work area of the
-- window that filled them (the workstation name, "." and a number from GEN_OBSZAR).

create domain D_DATA as varchar(10)???
create domain D_GODZ as varchar(5)???
create domain D_TN as char(1)???
create domain D_ZNAK as char(1)???
create domain D_KWOTA as numeric(18,2)???
create domain D_ILOSC as numeric(18,3)???
create domain D_KURS as numeric(18,4)???
create domain D_MEMO as blob sub_type text???
create domain D_KOMP as varchar(31)???
create domain D_UZYT as varchar(3)???
create domain D_KOD_TW as varchar(20)???
create domain D_DRUK as varchar(250)???
-- Texts that lists sort or search by: Polish order (L before £, ¯ last).
create domain D_PL_6 as varchar(6) character set WIN1250 collate PXW_PLK???
create domain D_PL_10 as varchar(10) character set WIN1250 collate PXW_PLK???
create domain D_PL_20 as varchar(20) character set WIN1250 collate PXW_PLK???
create domain D_PL_30 as varchar(30) character set WIN1250 collate PXW_PLK???
create domain D_PL_40 as varchar(40) character set WIN1250 collate PXW_PLK???
create domain D_PL_50 as varchar(50) character set WIN1250 collate PXW_PLK???
create domain D_PL_80 as varchar(80) character set WIN1250 collate PXW_PLK???
create domain D_PL_170 as varchar(170) character set WIN1250 collate PXW_PLK???
create domain D_PL_250 as varchar(250) character set WIN1250 collate PXW_PLK???

-- ---------------------------------------------------------------- settings (one row each)

create table PROGRAM (
  VER_BASE varchar(10) not null
)???

create table SYSTEM (
  ROZ_D D_GODZ,
  ZAK_D D_GODZ,
  KOD_PB D_KOD_TW,
  KOD_TEL D_KOD_TW,
  KOD_PARK D_KOD_TW,
  KOD_DEP D_KOD_TW,
  KOD_WZ D_KOD_TW,
  PORT smallint,
  UW_FA D_TN,
  NR_MIES D_ZNAK,
  DODATKI_2 varchar(10),
  ST_UJEM D_TN,
  DRUK_FISK D_TN,
  DR_FA_FISK D_TN,
  DODATKI_1 varchar(50),
  GR_CEN smallint,
  PROWIZJA D_KWOTA,
  TK_1 D_KWOTA,
  TK_2 D_KWOTA,
  TK_3 D_KWOTA,
  NR_TK smallint,
  POWT_FISK D_TN
)???

create table SYSTEM_2 (
  ARCH_ZAK D_TN,
  INFO_PLAT D_TN,
  UWAGI_DOK D_MEMO,
  USLUGA_L1 D_KOD_TW,
  CENA_OSNOC D_KWOTA,
  ROZL_OSNOC D_ZNAK,
  STARE_REZ D_TN,
  OVERBOOK D_TN,
  KON_PARK D_TN,
  KON_DEP D_TN,
  CENTRALA D_TN,
  PORT_CENTR smallint,
  PR_GASTRO D_TN,
  VAT_GASTRO_1 D_ZNAK,
  KOD_GASTRO_1 D_KOD_TW,
  VAT_GASTRO_2 D_ZNAK,
  KOD_GASTRO_2 D_KOD_TW,
  VAT_GASTRO_3 D_ZNAK,
  KOD_GASTRO_3 D_KOD_TW,
  KL_DETAL D_TN,
  DANE_KART D_TN,
  ODSW D_TN,
  DRUK_UWAGI_PA D_TN,
  DRUK_UWAGI_FA D_TN,
  DRUK_KOD_KR D_TN,
  ROZMIAR_K smallint,
  KALK_WYZ D_TN,
  PREC_WYZ D_TN,
  ZWLOKA_TK D_ZNAK,
  TAKSA_DOK D_TN,
  WYZ_1A D_TN, WYZ_2A D_TN, WYZ_3A D_TN, WYZ_4A D_TN, WYZ_5A D_TN,
  WYZ_1B D_TN, WYZ_2B D_TN, WYZ_3B D_TN, WYZ_4B D_TN, WYZ_5B D_TN,
  OB_SN D_TN, OB_OB D_TN, OB_KO D_TN, OB_OC D_TN, OB_PR D_TN,
  PL_SN smallint, PL_OB smallint, PL_KO smallint, PL_OC smallint, PL_PR smallint,
  SN_C D_KWOTA, OB_C D_KWOTA, KO_C D_KWOTA, OC_C D_KWOTA, PR_C D_KWOTA,
  SN_P D_KWOTA, OB_P D_KWOTA, KO_P D_KWOTA, OC_P D_KWOTA, PR_P D_KWOTA
)???

create table TEMP (
  UZYT varchar(30),
  DF_KOMP varchar(50)
)???

create table FIRMA (
  NAZWA_1 varchar(80),
  NAZWA_2 varchar(80),
  K_P varchar(6),
  MIASTO varchar(40),
  ULICA varchar(40),
  NR varchar(10),
  NIP varchar(20),
  REGON varchar(14),
  KONTO varchar(50),
  BANK varchar(50),
  TEL_1 varchar(20),
  FAX varchar(20),
  LINIA_1 varchar(100),
  LINIA_2 varchar(100),
  LINIA_3 varchar(100),
  LINIA_4 varchar(100),
  LINIA_5 varchar(100),
  LINIA_6 varchar(100),
  LINIA_7 varchar(100),
  MIEJSCE varchar(40)
)???

create table GUS (
  NAZWA_OBIEKTU varchar(80),
  NAZWA_W varchar(40),
  POWIAT varchar(40),
  MIASTO_GMINA varchar(40),
  MIEJSCOWOSC varchar(40),
  ULICA_NR varchar(80),
  K_P varchar(6),
  POCZTA varchar(40),
  RODZAJ_OBIEKTU integer default 0,
  KATEGORIA integer default 0,
  SEZONOWOSC integer default 1,
  M1 D_TN, M2 D_TN, M3 D_TN, M4 D_TN, M5 D_TN, M6 D_TN,
  M7 D_TN, M8 D_TN, M9 D_TN, M10 D_TN, M11 D_TN, M12 D_TN,
  REGON varchar(14)
)???

-- ---------------------------------------------------------------- users, rights, logins

create table UZYTKOWNICY (
  KOD_UZYT D_UZYT not null primary key,
  NAME varchar(30),
  STATUS varchar(20),
  PASS varchar(128),
  ARCH D_TN default 'N'
)???

create table BLOKADA_A (
  KOD_UZYT D_UZYT not null primary key,
  A1 D_ZNAK default '0', A2 D_ZNAK default '0', A3 D_ZNAK default '0', A4 D_ZNAK default '0',
  A5 D_ZNAK default '0', A6 D_ZNAK default '0', A7 D_ZNAK default '0', A8 D_ZNAK default '0',
  A9 D_ZNAK default '0', A10 D_ZNAK default '0', A11 D_ZNAK default '0', A12 D_ZNAK default '0',
  A13 D_ZNAK default '0', A14 D_ZNAK default '0', A15 D_ZNAK default '0', A16 D_ZNAK default '0',
  A17 D_ZNAK default '0', A18 D_ZNAK default '0', A19 D_ZNAK default '0', A20 D_ZNAK default '0',
  A21 D_ZNAK default '0', A22 D_ZNAK default '0', A23 D_ZNAK default '0', A24 D_ZNAK default '0',
  A25 D_ZNAK default '0', A26 D_ZNAK default '0', A27 D_ZNAK default '0', A28 D_ZNAK default '0'
)???

create table BLOKADA_B (
  KOD_UZYT D_UZYT not null primary key,
  B1 D_ZNAK default '0', B2 D_ZNAK default '0', B3 D_ZNAK default '0', B4 D_ZNAK default '0',
  B5 D_ZNAK default '0', B6 D_ZNAK default '0', B7 D_ZNAK default '0', B8 D_ZNAK default '0',
  B9 D_ZNAK default '0', B10 D_ZNAK default '0', B11 D_ZNAK default '0', B12 D_ZNAK default '0',
  B13 D_ZNAK default '0', B14 D_ZNAK default '0', B15 D_ZNAK default '0', B16 D_ZNAK default '0',
  B17 D_ZNAK default '0', B18 D_ZNAK default '0', B19 D_ZNAK default '0', B20 D_ZNAK default '0',
  B21 D_ZNAK default '0', B22 D_ZNAK default '0', B23 D_ZNAK default '0', B24 D_ZNAK default '0',
  B25 D_ZNAK default '0', B26 D_ZNAK default '0', B27 D_ZNAK default '0', B28 D_ZNAK default '0',
  B29 D_ZNAK default '0', B30 D_ZNAK default '0', B31 D_ZNAK default '0', B32 D_ZNAK default '0',
  B33 D_ZNAK default '0', B34 D_ZNAK default '0', B35 D_ZNAK default '0'
)???

create table BLOKADA_C (
  KOD_UZYT D_UZYT not null primary key,
  C1 D_ZNAK default '0', C2 D_ZNAK default '0', C3 D_ZNAK default '0', C4 D_ZNAK default '0',
  C5 D_ZNAK default '0', C6 D_ZNAK default '0', C7 D_ZNAK default '0', C8 D_ZNAK default '0',
  C9 D_ZNAK default '0', C10 D_ZNAK default '0', C11 D_ZNAK default '0', C12 D_ZNAK default '0',
  C13 D_ZNAK default '0', C14 D_ZNAK default '0', C15 D_ZNAK default '0', C16 D_ZNAK default '0',
  C17 D_ZNAK default '0', C18 D_ZNAK default '0', C19 D_ZNAK default '0', C20 D_ZNAK default '0',
  C21 D_ZNAK default '0', C22 D_ZNAK default '0', C23 D_ZNAK default '0', C24 D_ZNAK default '0',
  C25 D_ZNAK default '0', C26 D_ZNAK default '0', C27 D_ZNAK default '0'
)???

create table LOGIN (
  KOD_UZYT D_UZYT not null,
  KOMP D_KOMP not null,
  primary key (KOD_UZYT, KOMP)
)???

create table LOCK (
  KOD_UZYT D_UZYT not null,
  KOMP D_KOMP not null,
  FS integer default 0 not null,
  PA integer default 0 not null,
  FZ integer default 0 not null,
  KFS integer default 0 not null,
  KFZ integer default 0 not null,
  PZ integer default 0 not null,
  WZ integer default 0 not null,
  PW integer default 0 not null,
  RW integer default 0 not null,
  KP integer default 0 not null,
  KW integer default 0 not null,
  BP integer default 0 not null,
  BW integer default 0 not null,
  REZ integer default 0 not null,
  PB integer default 0 not null,
  POLACZENIE bigint,
  primary key (KOD_UZYT, KOMP)
)???

create table L_POCZTA (
  ID_MES integer not null primary key,
  NAD D_UZYT,
  ODB D_UZYT,
  DATA_NAD D_DATA,
  GODZ_NAD D_GODZ,
  DATA_ODB D_DATA default '',
  GODZ_ODB D_GODZ default '',
  MES D_MEMO,
  STATUS D_ZNAK default 'W'
)???

-- ---------------------------------------------------------------- dictionaries

create table FORMY (
  NR_FO integer not null primary key,
  NAZWA_FO varchar(20)
)???

create table L_VAT (
  KOD_VAT D_ZNAK not null primary key,
  VAT_P D_KWOTA default 0,
  OPIS varchar(20),
  TYP D_ZNAK default 'N'
)???

create table GRUPY (
  ID_GR integer not null primary key,
  NAZWA_GR varchar(20)
)???

create table L_KRAJE (
  ID_KR integer not null primary key,
  NAZWA_KR D_PL_20
)???

create table DOK_TOZ (
  NR_RODZ integer not null primary key,
  NAZWA_DOK varchar(30)
)???

create table OBIEKTY (
  KOD_RODZ integer not null primary key,
  NAZWA_RODZ varchar(60)
)???

create table KATEGORIE (
  KOD_KAT integer not null primary key,
  NAZWA_KAT varchar(40)
)???

create table L_STANDARD (
  KOD_S D_ZNAK not null primary key,
  STAND varchar(20)
)???

-- ---------------------------------------------------------------- persons, companies, rooms

create table L_GOSCIE (
  ID_GO integer not null primary key,
  NAZWA_GO D_PL_40,
  K_P_GO D_PL_6 default '  -   ',
  MIASTO_GO D_PL_30,
  ULICA_GO D_PL_30,
  NR_GO D_PL_10,
  TEL_GO D_PL_20,
  PESEL varchar(11) default '           ',
  ID_FI integer default 0,
  RODZ_DOK integer default 1,
  NR_DOK varchar(20),
  ID_KR integer default 1,
  DATA_UR D_DATA,
  F D_ZNAK default 'W',
  MIEJSCE_UR varchar(30),
  IMIE_OJCA varchar(20),
  IMIE_MATKI varchar(20),
  NR_TK smallint default 1,
  CZ_LIST D_ZNAK default '',
  UWAGI D_PL_50,
  MAIL varchar(60),
  NIP_GO varchar(20) default '',
  KOMP D_KOMP default '',         -- workstation whose stay entry placed the guest (F = 'Z')
  FIRMA_GO D_PL_80,               -- the company's NAZWA_FI_1, kept by triggers: the list sorts by it
  SZUKAJ_GO D_PL_170              -- the texts a find searches, joined (trigger L_GOSCIE_SZUKAJ)
)???

create table L_FIRMY (
  ID_FI integer not null primary key,
  NAZWA_FI_1 D_PL_80,
  NAZWA_FI_2 D_PL_80,
  KOD_FI D_PL_20,
  K_P_FI varchar(6),
  MIASTO_FI D_PL_30,
  ULICA_FI D_PL_30,
  NR_FI varchar(10),
  TEL_FI D_PL_20,
  NIP_FI D_PL_20,
  FAX_FI D_PL_20,
  KONTO varchar(50),
  BANK varchar(50),
  DETAL D_TN default 'N',
  ARCH D_TN default 'N',
  MAIL varchar(60),
  WWW varchar(60),
  UWAGI_FI D_PL_250,
  S_SZUKAJ varchar(550) character set WIN1250 collate PXW_PLK
)???

create table L_POKOJE (
  NR_POK smallint not null primary key,
  KOD_S D_ZNAK,
  MIEJSCA smallint default 2,
  LAZ smallint default 1,
  TEL smallint default 1,
  TV smallint default 1,
  NR_TEL varchar(5),
  PIETRO smallint default 0,
  CENA_N_1 D_KWOTA default 0,
  KOD_VAT D_ZNAK,
  VAT_P D_KWOTA default 0,
  CENA_B_1 D_KWOTA default 0,
  STATUS D_ZNAK default 'W',
  REZ D_ZNAK default 'W',
  STR D_ZNAK default 'P',
  CENA_N_2 D_KWOTA default 0, CENA_B_2 D_KWOTA default 0,
  CENA_N_3 D_KWOTA default 0, CENA_B_3 D_KWOTA default 0,
  CENA_N_4 D_KWOTA default 0, CENA_B_4 D_KWOTA default 0,
  CENA_N_5 D_KWOTA default 0, CENA_B_5 D_KWOTA default 0,
  CENA_N_6 D_KWOTA default 0, CENA_B_6 D_KWOTA default 0,
  CENA_N_7 D_KWOTA default 0, CENA_B_7 D_KWOTA default 0,
  CENA_N_8 D_KWOTA default 0, CENA_B_8 D_KWOTA default 0,
  CENA_N_9 D_KWOTA default 0, CENA_B_9 D_KWOTA default 0,
  STAN_POK varchar(20) default 'OK',
  CO_NAPRAWIC varchar(100) default '',
  OPIS varchar(50) default '',
  INTERNET smallint default 0
)???

-- Free-room marks of a work area (KOMP), scratch rows of one workstation's session kept out of the
-- database file: the taken rooms of the period it last computed, one row (WOLNE_POKOJE_WYZNACZ),
-- and its rooms whose side differs from the default 'P' (STR 'L': chosen).
create global temporary table ZN_OKRESU (
  KOMP D_KOMP not null primary key,
  ZAJETE varchar(32765) default '',
  NAD smallint default 0,
  WSZ smallint default 0
) on commit preserve rows???
create global temporary table ZN_WYBORU (
  KOMP D_KOMP not null,
  NR_POK smallint not null,
  STR D_ZNAK default 'P',
  primary key (KOMP, NR_POK)
) on commit preserve rows???
-- Every room's marks in each work area that computed a period: REZ 'W' free or 'Z' taken, STR 'L'
-- chosen or 'P' to choose from. STR is written through the view.
create view ZN_POKOI (KOMP, NR_POK, REZ, STR) as
  select O.KOMP, P.NR_POK,
         cast(iif(O.WSZ = 1 or substring(O.ZAJETE from P.NR_POK + 1 for 1) = 'Z'
                  or (P.NR_POK >= 32765 and bin_and(O.NAD, bin_shl(1, maxvalue(P.NR_POK - 32765, 0))) <> 0),
                  'Z', 'W') as D_ZNAK),
         cast(coalesce(W.STR, 'P') as D_ZNAK)
    from ZN_OKRESU O cross join L_POKOJE P
      left join ZN_WYBORU W on W.KOMP = O.KOMP and W.NR_POK = P.NR_POK
    where P.NR_POK <> 0???
create trigger ZN_POKOI_STR for ZN_POKOI active before update position 0 as
begin
  if (new.STR is not distinct from 'P') then
    delete from ZN_WYBORU where KOMP = old.KOMP and NR_POK = old.NR_POK;
  else
    update or insert into ZN_WYBORU (KOMP, NR_POK, STR) values (old.KOMP, old.NR_POK, new.STR) matching (KOMP, NR_POK);
end???

create table L_BEZCZYN (
  ID_BEZ integer not null primary key,
  NR_POK smallint default 0,
  DATA_ROZ D_DATA,
  DATA_ZAK D_DATA
)???
-- Every room's booked periods, kept by the triggers *_OKRES: the rooms of reservations not archived
-- (RODZAJ 'R', POTW 1 when confirmed), the stays' first beds ('P') and the closures ('B'; room 0 is
-- the whole property), with their class (KLASA_OKRESU). Free rooms read it near the period asked.
create table OKRESY_POKOI (
  RODZAJ char(1) not null,
  ID integer not null,
  NR_POK smallint,
  DATA_ROZ D_DATA,
  DATA_ZAK D_DATA,
  KLASA smallint not null,
  POTW smallint not null
)???
create index IX_OKRESY_POKOI_ROZ on OKRESY_POKOI (KLASA, DATA_ROZ)???
create index IX_OKRESY_POKOI_ZAK on OKRESY_POKOI (KLASA, DATA_ZAK)???
create index IX_OKRESY_POKOI_ID on OKRESY_POKOI (RODZAJ, ID)???
-- A room's bookings ending after a day: the overlap checks of a reservation's or stay's rooms.
create index IX_OKRESY_POKOI_POK on OKRESY_POKOI (NR_POK, DATA_ZAK)???
create index IX_L_BEZCZYN_DATY on L_BEZCZYN (DATA_ROZ, DATA_ZAK)???

-- ---------------------------------------------------------------- reservations and stays

create table L_REZERWA (
  ID_REZ integer not null primary key,
  DATA_ROZ D_DATA,
  DATA_ZAK D_DATA,
  ID_GO integer default 0,
  DATA_REZ D_DATA,
  ZAL D_KWOTA default 0,
  NR_FO integer default 1,
  PRZEWID D_KWOTA default 0,
  UWAGI varchar(50),
  ARCH D_TN default 'N',
  ID_PB integer default 0,
  LISTA_POK varchar(100),
  POTWIERDZ varchar(3),
  GR_CEN smallint default 1,
  NR_REZ integer,
  CALY_NR_REZ varchar(14),
  ROK smallint,
  UWAGI_P D_MEMO,
  ILOSC smallint default 0,
  CENA_OSNOC D_KWOTA default 0,
  ROZL_OSNOC D_ZNAK default 'B',
  ILOSC_D smallint default 0,
  CENA D_KWOTA default 0,
  KOD_UZYT D_UZYT,
  UWAGI_REZ D_MEMO,
  ZNAK D_ZNAK default '',
  S_NR_REZ bigint,                -- kept for the list's orders (trigger L_REZERWA_LISTA)
  S_GOSC D_PL_40,
  S_TEL D_PL_20,
  S_UZYT varchar(30),
  S_UWAGI_REZ D_PL_80,
  S_SZUKAJ D_PL_250,
  KOMP D_KOMP default ''          -- workstation whose merge set ZNAK
)???

create table L_POKREZ (
  ID_REZ integer not null,
  NR_POK smallint not null
)???

create table L_POZREZ (
  NR_POK smallint not null,
  KOMP D_KOMP not null
)???

create table L_POBYT (
  ID_PB integer not null primary key,
  DATA_ROZ D_DATA,
  GODZ_ROZ D_GODZ,
  DATA_ZAK D_DATA,
  GODZ_ZAK varchar(10) default '',
  ID_GO integer default 0,
  ZAL D_KWOTA default 0,
  PRZEWID D_KWOTA default 0,
  UWAGI varchar(50),
  ID_REZ integer default 0,
  NR_FO integer default 1,
  ARCH D_TN default 'N',
  ID_DOK integer default 0,
  LISTA_POK varchar(100),
  GR_CEN smallint default 1,
  ROZLICZ D_TN default 'N',
  NR_PB integer,
  CALY_NR_PB varchar(14),
  ROK smallint,
  ILOSC smallint default 0,
  CENA_OSNOC D_KWOTA default 0,
  ROZL_OSNOC D_ZNAK default 'B',
  ILOSC_D smallint default 0,
  CENA D_KWOTA default 0,
  ZNAK D_ZNAK default '',
  KOSZT_TEL D_KWOTA default 0,
  KOSZT_BAR D_KWOTA default 0,
  KOSZT_PB D_KWOTA default 0,
  KOSZT_ZAW D_KWOTA default 0,
  KOSZT_WYZ D_KWOTA default 0,
  KOD_UZYT D_UZYT,
  UWAGI_PB D_MEMO,
  S_NR_PB bigint,                 -- kept for the list's orders (trigger L_POBYT_LISTA)
  S_GOSC D_PL_40,
  S_UZYT varchar(30),
  S_UWAGI_PB D_PL_80,
  S_SZUKAJ D_PL_250,
  KOMP D_KOMP default ''          -- workstation whose settlement or merge set ZNAK
)???

create table L_OBSADA (
  ID_OB integer not null primary key,
  ID_PB integer not null,
  NR_POK smallint,
  POZ smallint,
  ID_GO integer default 0,
  KWOTA_TK D_KWOTA default 0,
  S_ZAJ_D D_DATA,                 -- the stay's arrival while it is open and this is bed 1
  S_ZAJ_G D_GODZ                  -- (trigger L_OBSADA_ZAJ, L_POBYT_ZAJ); null otherwise
)???

create table L_POZOB (
  NR_POK smallint,
  POZ smallint,
  KOMP D_KOMP not null,
  ID_GO integer default 0,
  KWOTA_TK D_KWOTA default 0
)???

create table L_POZPB (
  ID_POZPB integer not null primary key,
  ID_PB integer not null,
  NR_POZ smallint,
  NR_POZ_KOR integer default 0,
  ID_TW integer,
  ILOSC D_ILOSC default 0,
  WART_JN D_KWOTA default 0,
  KOD_VAT D_ZNAK,
  WART_JB D_KWOTA default 0,
  VAT_P D_KWOTA default 0,
  UPUST_P D_KWOTA default 0,
  UPUST_KW D_KWOTA default 0,
  WART_NU D_KWOTA default 0,
  WART_BU D_KWOTA default 0,
  WART_VU D_KWOTA default 0,
  UWAGI_POZ varchar(40) default '',
  F D_ZNAK default '',
  KOSZT D_KWOTA default 0
)???

create table L_WYZYW (
  ID_PB integer default 0,
  MENU D_ZNAK,
  MENU_1 smallint default 0, MENU_2 smallint default 0, MENU_3 smallint default 0,
  MENU_4 smallint default 0, MENU_5 smallint default 0,
  MENU_1B smallint default 0, MENU_2B smallint default 0, MENU_3B smallint default 0,
  MENU_4B smallint default 0, MENU_5B smallint default 0,
  DATA D_DATA,
  ID_REZ integer default 0,
  PL_1 smallint default 1, PL_2 smallint default 1, PL_3 smallint default 1,
  PL_4 smallint default 1, PL_5 smallint default 1
)???

-- ---------------------------------------------------------------- goods, documents, cash

create table L_TOWARY (
  ID_TW integer not null primary key,
  TYP_TW D_ZNAK,
  KOD_TW D_KOD_TW not null,
  NAZWA_TW varchar(40),
  SWW_TW varchar(16) default '',
  JED_TW varchar(5),
  CENA_ZAK_N D_KWOTA default 0,
  CENA_ZAK_B D_KWOTA default 0,
  CENA_SP_N D_KWOTA default 0,
  CENA_SP_B D_KWOTA default 0,
  KOD_VAT D_ZNAK,
  VAT_P D_KWOTA default 0,
  STAN_TW D_ILOSC default 0,
  ID_GR integer default 0,
  UWAGI varchar(40) default '',
  L D_TN default 'N',
  SZUKAJ_TW varchar(116),          -- the texts a find searches, joined (trigger L_TOWARY_SZUKAJ)
  S_NAZWA_GR varchar(20),          -- the group's name, for the list's order (trigger L_TOWARY_GRUPA)
  constraint UQ_L_TOWARY_KOD unique (KOD_TW)
)???

create table L_DOKUMENTY (
  ID_DOK integer not null primary key,
  TYP_DOK varchar(3) not null,
  ROK smallint,
  MIESIAC smallint,
  NR_DOK integer,
  CALY_NR varchar(25),
  ID_FI integer default 0,
  ID_KOR integer default 0,
  DATA_WST D_DATA,
  GODZ_WST D_GODZ,
  DATA_SPR D_DATA,
  CENA_WST D_ZNAK default 'N',
  WART_NU D_KWOTA default 0,
  WART_BU D_KWOTA default 0,
  WART_VU D_KWOTA default 0,
  TAKSA_KL D_KWOTA default 0,
  ZAP D_KWOTA default 0,
  DOZAP D_KWOTA default 0,
  NR_FO integer default 1,
  KOD_UZYT D_UZYT,
  ODB varchar(40) default '',
  UWAGI varchar(50) default '',
  STATUS D_ZNAK default 'N',
  EURO D_KURS default 1,
  DF D_ZNAK default '',
  NR_ORYGIN varchar(14) default '',
  ZN D_ZNAK default '',
  UPUST_P D_KWOTA default 0,
  UPUST_KW D_KWOTA default 0,
  KOSZT D_KWOTA default 0,
  S_NAZWA_FI D_PL_80,
  S_SZUKAJ varchar(370) character set WIN1250 collate PXW_PLK
)???

create table L_POZDOK (
  ID_POZDOK integer not null primary key,
  ID_DOK integer not null,
  NR_POZ smallint,
  NR_POZ_KOR integer default 0,
  ID_TW integer,
  ILOSC D_ILOSC default 0,
  WART_JN D_KWOTA default 0,
  KOD_VAT D_ZNAK,
  WART_JB D_KWOTA default 0,
  VAT_P D_KWOTA default 0,
  UPUST_P D_KWOTA default 0,
  UPUST_KW D_KWOTA default 0,
  WART_NU D_KWOTA default 0,
  WART_BU D_KWOTA default 0,
  WART_VU D_KWOTA default 0,
  UWAGI_POZ varchar(40) default '',
  F D_ZNAK default '',
  KOSZT D_KWOTA default 0
)???

create table L_PTU (
  ID_DOK integer not null,
  KOD_VAT D_ZNAK,
  VAT_P D_KWOTA default 0,
  WART_N D_KWOTA default 0,
  WART_B D_KWOTA default 0,
  WART_V D_KWOTA default 0
)???

create table L_ZALEG (
  ID_NZ integer not null primary key,
  ID_DOK integer not null,
  TYP_NZ D_ZNAK,
  WART_ZAL D_KWOTA default 0,
  DATA_ZAP D_DATA,
  PRZETER varchar(4) default '',
  KOD_UZYT D_UZYT,
  -- What the document asks; WART_ZAL is it less every payment. WART_KOMP, of a correction: the
  -- part set off against its invoice's item.
  WART_POCZ D_KWOTA,
  WART_KOMP D_KWOTA default 0
)???

-- Column order is relied on by the union of the cash registers.
create table L_KASA (
  ID_KASA integer not null primary key,
  ROK smallint,
  MIESIAC smallint,
  ID_DOK integer default 0,
  ID_REZ integer default 0,
  ID_PB integer default 0,
  TYP_DK varchar(2) not null,
  DATA D_DATA,
  NR_DK integer,
  CALY_NR_DK varchar(25),
  ID_FI integer default 0,
  WART D_KWOTA default 0,
  KOD_UZYT D_UZYT,
  ODB varchar(40) default '',
  TYTUL varchar(50) default '',
  UWAGI varchar(50) default '',
  P D_ZNAK default '',
  GODZ D_GODZ,
  ID_GO integer default 0,
  SZUKAJ_KS varchar(335) character set WIN1250 collate PXW_PLK, -- the texts a find searches, joined (trigger L_KASA_SZUKAJ)
  S_KONTR D_PL_40,                -- the counterparty's name as the registers show it, its first 40 letters:
                                  -- their order by name (same trigger; a longer key is not read along its index)
  S_NR_MIES bigint,               -- month then number: the order of the monthly numbering (same trigger)
  -- 'T': the payment or refund a document's own save wrote (its edit rewrites only this one);
  -- 'N': an advance, a settlement of the document's open item, a card settlement, a cash document.
  Z_DOK D_TN default 'N'
)???

create table L_KART (
  ID_PL integer not null primary key,
  ID_DOK integer default 0,
  WART D_KWOTA default 0,
  NR_KARTY varchar(20) default '',
  DATA D_DATA,
  KOD_UZYT D_UZYT,
  ODB_K varchar(40) default '',
  ARCH D_TN default 'N',
  PROW_P D_KWOTA default 0,
  PROW_KW D_KWOTA default 0,
  ID_REZ integer default 0,
  ID_PB integer default 0,
  -- 'T': the card payment the document's own save wrote (an edit rewrites only this one).
  Z_DOK D_TN default 'N'
)???

create table INWENT (
  ID_INW integer not null primary key,
  ID_TW integer,
  KOD_TW D_KOD_TW,
  NAZWA_TW varchar(40),
  JED_TW varchar(5),
  STAN_TW D_ILOSC default 0,
  STAN_MAG D_ILOSC default 0,
  ROZNICA D_ILOSC default 0,
  WYK D_TN default 'N'
)???

-- ---------------------------------------------------------------- guest services

create table L_DEPOZYT (
  ID_DEP integer not null primary key,
  ID_PB integer default 0,
  ID_OB integer default 0,
  DEPOZYT varchar(250) default '',
  DEP_PL D_TN default 'N',
  NR_DEP integer,
  ZWROT D_TN default 'N',
  PRZYJAL D_UZYT,
  WYDAL D_UZYT default '',
  DATA_ROZ D_DATA,
  DATA_ZAK D_DATA,
  STATUS D_ZNAK default 'D'
)???

create table L_PARKING (
  ID_PARK integer not null primary key,
  ID_PB integer default 0,
  ID_OB integer default 0,
  PARKING varchar(250),
  PARK_PL D_TN default 'N',
  GARAZ D_TN default 'N',
  STANOW smallint,
  DATA_ROZ D_DATA,
  DATA_ZAK D_DATA,
  STATUS D_ZNAK default 'N'
)???

create table L_BUDZENIA (
  ID_BU integer not null primary key,
  ID_OB integer default 0,
  DATA_BU D_DATA,
  GODZ_BU D_GODZ,
  WYK D_TN default 'N'
)???

create table BAR (
  ID_BAR integer not null primary key,
  DATA_BAR D_DATA,
  GODZ_BAR D_GODZ,
  TOWAR varchar(30),
  NR_POK smallint,
  WART_N D_KWOTA default 0,
  WART_B D_KWOTA default 0,
  ILOSC D_ILOSC default 1,
  VAT_P D_KWOTA default 0,
  KOD_VAT D_ZNAK,
  NR_PARAG integer default 0,
  ROZLICZ D_TN default 'N',
  -- NR_PARAG and DATA_BAR turned around (trigger BAR_KOLEJNOSC), for the list's orders that start
  -- with either descending.
  S_PARAG_D bigint,
  S_DATA_D varchar(11) character set OCTETS
)???

create table TELE (
  ID_TELE integer not null primary key,
  DATA_TEL D_DATA,
  GODZ_TEL D_GODZ,
  CZAS varchar(8),
  NR_TEL varchar(5),
  NR_WYB varchar(25),
  KOSZT D_KWOTA default 0,
  IMPULSY integer default 0,
  ROZLICZ D_TN default 'N'
)???

-- Bar and telephone charges of checked-out stays (moved by BAR_BAZA_ARCH / TEL_BAZA_ARCH).
create table BAR_ARCH (
  ID_BAR integer not null primary key,
  ID_PB integer not null,
  DATA_BAR D_DATA,
  GODZ_BAR D_GODZ,
  TOWAR varchar(30),
  NR_POK smallint,
  WART_N D_KWOTA default 0,
  WART_B D_KWOTA default 0,
  ILOSC D_ILOSC default 1,
  VAT_P D_KWOTA default 0,
  KOD_VAT D_ZNAK,
  NR_PARAG integer default 0,
  ROZLICZ D_TN default 'N'
)???

create table TELE_ARCH (
  ID_TELE integer not null primary key,
  ID_PB integer not null,
  DATA_TEL D_DATA,
  GODZ_TEL D_GODZ,
  CZAS varchar(8),
  NR_TEL varchar(5),
  NR_WYB varchar(25),
  KOSZT D_KWOTA default 0,
  IMPULSY integer default 0,
  ROZLICZ D_TN default 'N',
  NR_POK smallint
)???

-- ---------------------------------------------------------------- work tables (KOMP = workstation)

create table TEMP_01 (
  KOMP D_KOMP not null,
  NR_POZ smallint,
  NR_POZ_KOR integer default 0,
  ID_TW integer,
  ILOSC D_ILOSC default 0,
  WART_JN D_KWOTA default 0,
  KOD_VAT D_ZNAK,
  WART_JB D_KWOTA default 0,
  VAT_P D_KWOTA default 0,
  UPUST_P D_KWOTA default 0,
  UPUST_KW D_KWOTA default 0,
  WART_NU D_KWOTA default 0,
  WART_BU D_KWOTA default 0,
  WART_VU D_KWOTA default 0,
  UWAGI_POZ varchar(40) default '',
  F D_ZNAK default '',
  KOSZT D_KWOTA default 0,
  STR D_ZNAK default ''
)???

create table TEMP_02 (
  KOMP D_KOMP not null,
  ID_POZDOK integer,
  NR_POZ smallint,
  NR_POZ_KOR integer default 0,
  ID_TW integer,
  ILOSC_1 D_ILOSC default 0, ILOSC_2 D_ILOSC default 0, ILOSC_3 D_ILOSC default 0,
  WART_JN_1 D_KWOTA default 0, WART_JN_2 D_KWOTA default 0, WART_JN_3 D_KWOTA default 0,
  WART_JB_1 D_KWOTA default 0, WART_JB_2 D_KWOTA default 0, WART_JB_3 D_KWOTA default 0,
  KOD_VAT_1 D_ZNAK, KOD_VAT_3 D_ZNAK,
  VAT_P_1 D_KWOTA default 0, VAT_P_3 D_KWOTA default 0,
  UPUST_P_1 D_KWOTA default 0, UPUST_P_3 D_KWOTA default 0,
  UPUST_KW_1 D_KWOTA default 0, UPUST_KW_2 D_KWOTA default 0, UPUST_KW_3 D_KWOTA default 0,
  WART_NU_1 D_KWOTA default 0, WART_NU_2 D_KWOTA default 0, WART_NU_3 D_KWOTA default 0,
  WART_BU_1 D_KWOTA default 0, WART_BU_2 D_KWOTA default 0, WART_BU_3 D_KWOTA default 0,
  WART_VU_1 D_KWOTA default 0, WART_VU_2 D_KWOTA default 0, WART_VU_3 D_KWOTA default 0,
  KOSZT_1 D_KWOTA default 0, KOSZT_2 D_KWOTA default 0, KOSZT_3 D_KWOTA default 0,
  UWAGI_POZ varchar(40) default '',
  F D_ZNAK default ''
)???

create table TEMP_03 (
  KOMP D_KOMP not null,
  NR_POZ smallint,
  NAZWA_TW D_DRUK, JED_TW D_DRUK, SWW_TW D_DRUK, UWAGI D_DRUK,
  ILOSC D_DRUK, WART_JN D_DRUK, WART_JB D_DRUK, VAT_P D_DRUK, UPUST_P D_DRUK,
  WART_NU D_DRUK, WART_BU D_DRUK, WART_VU D_DRUK
)???

create table TEMP_04 (
  ID_POZDOK D_DRUK,
  NR_POZ smallint,
  NR_POZ_KOR D_DRUK, ID_TW D_DRUK, NAZWA_TW D_DRUK, JED_TW D_DRUK, SWW_TW D_DRUK,
  ILOSC_1 D_DRUK, WART_JN_1 D_DRUK, KOD_VAT_1 D_DRUK, WART_JB_1 D_DRUK, VAT_P_1 D_DRUK,
  UPUST_P_1 D_DRUK, WART_NU_1 D_DRUK, WART_BU_1 D_DRUK, WART_VU_1 D_DRUK,
  ILOSC_2 D_DRUK, WART_JN_2 D_DRUK, WART_JB_2 D_DRUK, WART_NU_2 D_DRUK, WART_BU_2 D_DRUK,
  WART_VU_2 D_DRUK,
  ILOSC_3 D_DRUK, WART_JN_3 D_DRUK, KOD_VAT_3 D_DRUK, WART_JB_3 D_DRUK, VAT_P_3 D_DRUK,
  UPUST_P_3 D_DRUK, WART_NU_3 D_DRUK, WART_BU_3 D_DRUK, WART_VU_3 D_DRUK,
  UWAGI_POZ D_DRUK,
  KOMP D_KOMP not null
)???

create table TEMP_05 (
  A1 D_DRUK, A2 D_DRUK, A3 D_DRUK, A4 D_DRUK,
  B1 D_DRUK, B2 D_DRUK, B3 D_DRUK, B4 D_DRUK,
  C1 D_DRUK, C2 D_DRUK, C3 D_DRUK, C4 D_DRUK,
  D1 D_DRUK, D2 D_DRUK, D3 D_DRUK, D4 D_DRUK,
  E1 D_DRUK, E2 D_DRUK, E3 D_DRUK, E4 D_DRUK,
  KOMP D_KOMP not null
)???

create table TEMP_06 (
  A0 D_DRUK, A1 D_DRUK, A2 D_DRUK, A3 D_DRUK, A4 D_DRUK, A5 D_DRUK, A6 D_DRUK, A7 D_DRUK, A8 D_DRUK, A9 D_DRUK,
  B0 D_DRUK, B1 D_DRUK, B2 D_DRUK, B3 D_DRUK, B4 D_DRUK, B5 D_DRUK, B6 D_DRUK, B7 D_DRUK, B8 D_DRUK, B9 D_DRUK,
  C0 D_DRUK, C1 D_DRUK, C2 D_DRUK, C3 D_DRUK, C4 D_DRUK, C5 D_DRUK, C6 D_DRUK, C7 D_DRUK, C8 D_DRUK, C9 D_DRUK,
  D0 D_DRUK, D1 D_DRUK, D2 D_DRUK, D3 D_DRUK, D4 D_DRUK, D5 D_DRUK, D6 D_DRUK, D7 D_DRUK, D8 D_DRUK, D9 D_DRUK,
  E0 D_DRUK, E1 D_DRUK, E2 D_DRUK, E3 D_DRUK, E4 D_DRUK, E5 D_DRUK, E6 D_DRUK, E7 D_DRUK, E8 D_DRUK, E9 D_DRUK,
  S1 D_DRUK, S2 D_DRUK, S3 D_DRUK, S4 D_DRUK, S5 D_DRUK, S6 D_DRUK, S7 D_DRUK, S8 D_DRUK, S9 D_DRUK,
  KOMP D_KOMP not null
)???

create table TEMP_07 (
  A D_DRUK, B D_DRUK, C D_DRUK, D D_DRUK, E D_DRUK, F D_DRUK, G D_DRUK, H D_DRUK, I D_DRUK,
  J D_DRUK, K D_DRUK, L D_DRUK, M D_DRUK, N D_DRUK, O D_DRUK, P D_DRUK, Q D_DRUK, R D_DRUK,
  S D_DRUK, T D_DRUK, U D_DRUK, V D_DRUK, W D_DRUK, X D_DRUK, Y D_DRUK, Z D_DRUK,
  A1 D_DRUK, A2 D_DRUK,
  KOMP D_KOMP not null
)???

create table TEMP_08 (
  KOMP D_KOMP not null,
  AA D_DRUK, BB D_DRUK, CC D_DRUK, DD D_DRUK, EE D_DRUK, FF D_DRUK, GG D_DRUK, HH D_DRUK, II D_DRUK
)???

create table TEMP_09 (
  DATA D_DATA,
  MENU_1 smallint default 0, MENU_2 smallint default 0, MENU_3 smallint default 0,
  MENU_4 smallint default 0, MENU_5 smallint default 0,
  MENU_1B smallint default 0, MENU_2B smallint default 0, MENU_3B smallint default 0,
  MENU_4B smallint default 0, MENU_5B smallint default 0,
  KOMP D_KOMP not null,
  STR D_ZNAK default '',
  PL_1 smallint default 1, PL_2 smallint default 1, PL_3 smallint default 1,
  PL_4 smallint default 1, PL_5 smallint default 1
)???

-- Overbooking periods of all rooms, rebuilt as a whole by OVERBOOKING (shared, no KOMP).
create table TEMP_10 (
  NR_POK smallint,
  DATA_ROZ D_DATA,
  DATA_ZAK D_DATA,
  LISTA_REZ varchar(200)
)???

-- One row per number kind; a workstation that proposes, holds or saves a number locks its kind's row first.
create table NUMERACJA (
  TYP varchar(3) not null primary key
)???

create table TEMP_11 (
  KOMP D_KOMP not null,
  ID_BAR integer,
  DATA_BAR D_DATA,
  GODZ_BAR D_GODZ,
  TOWAR varchar(30),
  NR_POK smallint,
  WART_N D_KWOTA default 0,
  WART_B D_KWOTA default 0,
  ILOSC D_ILOSC default 1,
  VAT_P D_KWOTA default 0,
  KOD_VAT D_ZNAK,
  NR_PARAG integer default 0,
  ROZLICZ D_TN default 'N'
)???

create table TEMP_12 (
  KOMP D_KOMP not null,
  ID_TELE integer,
  DATA_TEL D_DATA,
  GODZ_TEL D_GODZ,
  CZAS varchar(8),
  NR_TEL varchar(5),
  NR_WYB varchar(25),
  KOSZT D_KWOTA default 0,
  IMPULSY integer default 0,
  ROZLICZ D_TN default 'N',
  NR_POK smallint
)???

-- Movement history of an article, per work area: scratch rows of one session, kept out of the
-- database file.
create global temporary table RUCH (
  TYP_DOK varchar(5),
  CALY_NR varchar(25),
  DATA_SPR D_DATA,
  NAZWA varchar(80),
  ILOSC D_ILOSC,
  WART_JN D_KWOTA,
  WART_JB D_KWOTA,
  ILOSC_NAR D_ILOSC,
  ID integer,
  NR integer,
  KOL smallint,
  KOMP D_KOMP not null,
  ID_POZ integer
) on commit preserve rows???

-- Foreign-guest rows of the statistical report, per workstation.
create table KT (
  ID_KR integer,
  OSOB_ZAGR_1 integer,
  NOCL_ZAGR_1 integer,
  WP_ZAGR_1 integer,
  KOMP D_KOMP not null
)???

-- ---------------------------------------------------------------- indexes

create index IX_TEMP_01_KOMP on TEMP_01 (KOMP)???
create index IX_TEMP_02_KOMP on TEMP_02 (KOMP)???
create index IX_TEMP_03_KOMP on TEMP_03 (KOMP)???
create index IX_TEMP_04_KOMP on TEMP_04 (KOMP)???
create index IX_TEMP_05_KOMP on TEMP_05 (KOMP)???
create index IX_TEMP_06_KOMP on TEMP_06 (KOMP)???
create index IX_TEMP_07_KOMP on TEMP_07 (KOMP)???
create index IX_TEMP_08_KOMP on TEMP_08 (KOMP)???
create index IX_TEMP_09_KOMP on TEMP_09 (KOMP, DATA)???
create index IX_TEMP_11_KOMP on TEMP_11 (KOMP)???
create index IX_TEMP_12_KOMP on TEMP_12 (KOMP)???
create index IX_L_POZOB_KOMP on L_POZOB (KOMP, NR_POK)???
create index IX_L_POZREZ_KOMP on L_POZREZ (KOMP)???
-- An article's lines: its movement history and the check whether anything names it.
create index IX_L_POZDOK_TW on L_POZDOK (ID_TW)???
create index IX_L_POZPB_TW on L_POZPB (ID_TW)???
create index IX_INWENT_TW on INWENT (ID_TW)???
-- The goods and services lists read their pages along (kind, sort column, key), in every order
-- they offer, both ways.
create index IX_L_TOWARY_T_KOD on L_TOWARY (TYP_TW, KOD_TW, ID_TW)???
create descending index IX_L_TOWARY_T_KOD_D on L_TOWARY (TYP_TW, KOD_TW, ID_TW)???
create index IX_L_TOWARY_T_NAZWA on L_TOWARY (TYP_TW, NAZWA_TW, ID_TW)???
create descending index IX_L_TOWARY_T_NAZWA_D on L_TOWARY (TYP_TW, NAZWA_TW, ID_TW)???
create index IX_L_TOWARY_T_CENA_N on L_TOWARY (TYP_TW, CENA_SP_N, ID_TW)???
create descending index IX_L_TOWARY_T_CENA_N_D on L_TOWARY (TYP_TW, CENA_SP_N, ID_TW)???
create index IX_L_TOWARY_T_CENA_B on L_TOWARY (TYP_TW, CENA_SP_B, ID_TW)???
create descending index IX_L_TOWARY_T_CENA_B_D on L_TOWARY (TYP_TW, CENA_SP_B, ID_TW)???
create index IX_L_TOWARY_T_VAT on L_TOWARY (TYP_TW, VAT_P, ID_TW)???
create descending index IX_L_TOWARY_T_VAT_D on L_TOWARY (TYP_TW, VAT_P, ID_TW)???
create index IX_L_TOWARY_T_STAN on L_TOWARY (TYP_TW, STAN_TW, ID_TW)???
create descending index IX_L_TOWARY_T_STAN_D on L_TOWARY (TYP_TW, STAN_TW, ID_TW)???
create index IX_L_TOWARY_T_SWW on L_TOWARY (TYP_TW, SWW_TW, ID_TW)???
create descending index IX_L_TOWARY_T_SWW_D on L_TOWARY (TYP_TW, SWW_TW, ID_TW)???
create index IX_L_TOWARY_T_UWAGI on L_TOWARY (TYP_TW, UWAGI, ID_TW)???
create descending index IX_L_TOWARY_T_UWAGI_D on L_TOWARY (TYP_TW, UWAGI, ID_TW)???
create index IX_L_TOWARY_T_GRUPA on L_TOWARY (TYP_TW, S_NAZWA_GR, ID_TW)???
create descending index IX_L_TOWARY_T_GRUPA_D on L_TOWARY (TYP_TW, S_NAZWA_GR, ID_TW)???
-- The group's name kept on each article: the list's order by group reads along an index.
create trigger L_TOWARY_GRUPA for L_TOWARY active before insert or update position 3 as
begin
  new.S_NAZWA_GR = (select NAZWA_GR from GRUPY where ID_GR = new.ID_GR);
end???
create trigger GRUPY_TOWARY for GRUPY active after insert or update or delete position 1 as
begin
  if (deleting or (updating and new.ID_GR <> old.ID_GR)) then
    update L_TOWARY set S_NAZWA_GR = null where ID_GR = old.ID_GR;
  if (inserting or (updating and (new.ID_GR <> old.ID_GR or new.NAZWA_GR is distinct from old.NAZWA_GR))) then
    update L_TOWARY set S_NAZWA_GR = new.NAZWA_GR where ID_GR = new.ID_GR;
end???
-- A find over the goods list searches these texts joined: one column to read instead of four.
create trigger L_TOWARY_SZUKAJ for L_TOWARY active before insert or update position 1 as
begin
  new.SZUKAJ_TW = coalesce(new.KOD_TW, '') || coalesce(new.NAZWA_TW, '') || coalesce(new.SWW_TW, '')
                  || coalesce(new.UWAGI, '');
end???
-- The distinct three-letter pieces of SZUKAJ_TW, upper-cased: a find of a longer text reads only
-- the articles that hold all of its pieces.
create table L_TOWARY_TRI (
  ID_TW integer not null,
  TRI varchar(3) character set WIN1250 not null,
  constraint PK_L_TOWARY_TRI primary key (ID_TW, TRI)
)???
create index IX_L_TOWARY_TRI on L_TOWARY_TRI (TRI)???
create trigger L_TOWARY_TROJKI for L_TOWARY active after insert or update or delete position 2 as
declare variable T varchar(116);
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  if (updating) then
    if (new.SZUKAJ_TW is not distinct from old.SZUKAJ_TW and new.ID_TW = old.ID_TW) then exit;
  if (not inserting) then
    delete from L_TOWARY_TRI where ID_TW = old.ID_TW;
  if (deleting) then exit;
  T = upper(new.SZUKAJ_TW);
  I = 1;
  while (I <= char_length(T) - 2) do
  begin
    R = substring(T from I for 3);
    if (not exists(select 1 from L_TOWARY_TRI where ID_TW = new.ID_TW and TRI = :R)) then
      insert into L_TOWARY_TRI (ID_TW, TRI) values (new.ID_TW, :R);
    I = I + 1;
  end
end???
create index IX_KT_KOMP on KT (KOMP)???
create index IX_L_POKREZ_REZ on L_POKREZ (ID_REZ)???
create index IX_L_POKREZ_POK on L_POKREZ (NR_POK)???
create index IX_L_OBSADA_PB on L_OBSADA (ID_PB)???
create index IX_L_OBSADA_POK on L_OBSADA (NR_POK)???
create index IX_L_OBSADA_ZAJ on L_OBSADA (NR_POK, S_ZAJ_D)???
create index IX_L_POZPB_PB on L_POZPB (ID_PB)???
create index IX_L_POZDOK_DOK on L_POZDOK (ID_DOK)???
create index IX_L_PTU_DOK on L_PTU (ID_DOK)???
create unique index UQ_L_ZALEG_DOK on L_ZALEG (ID_DOK)???
create index IX_L_KASA_DOK on L_KASA (ID_DOK)???
create index IX_L_KASA_PB on L_KASA (ID_PB)???
create index IX_L_KASA_REZ on L_KASA (ID_REZ)???
-- Documents of some kinds in a period (cash reports); the registers' ranges of dates leave it, as
-- their indexes match the year too.
create index IX_L_KASA_TYP_DATA on L_KASA (TYP_DK, DATA)???
-- Each register shows one kind and one year and reads its pages in any shown order along these
-- indexes, kind and year first; the number's one also serves the numbering.
create index IX_LK_NR on L_KASA (TYP_DK, ROK, NR_DK, ID_KASA)???
create descending index IX_LK_NR_D on L_KASA (TYP_DK, ROK, NR_DK, ID_KASA)???
create index IX_LK_NR_MIES on L_KASA (TYP_DK, ROK, S_NR_MIES, ID_KASA)???
create descending index IX_LK_NR_MIES_D on L_KASA (TYP_DK, ROK, S_NR_MIES, ID_KASA)???
create index IX_LK_DATA on L_KASA (TYP_DK, ROK, DATA, ID_KASA)???
create descending index IX_LK_DATA_D on L_KASA (TYP_DK, ROK, DATA, ID_KASA)???
create index IX_LK_KONTR on L_KASA (TYP_DK, ROK, S_KONTR, ID_KASA)???
create descending index IX_LK_KONTR_D on L_KASA (TYP_DK, ROK, S_KONTR, ID_KASA)???
create index IX_LK_WART on L_KASA (TYP_DK, ROK, WART, ID_KASA)???
create descending index IX_LK_WART_D on L_KASA (TYP_DK, ROK, WART, ID_KASA)???
create index IX_LK_TYTUL on L_KASA (TYP_DK, ROK, TYTUL, ID_KASA)???
create descending index IX_LK_TYTUL_D on L_KASA (TYP_DK, ROK, TYTUL, ID_KASA)???
create index IX_LK_UWAGI on L_KASA (TYP_DK, ROK, UWAGI, ID_KASA)???
create descending index IX_LK_UWAGI_D on L_KASA (TYP_DK, ROK, UWAGI, ID_KASA)???
-- A company's or a guest's documents, whose search texts follow their renames.
create index IX_L_KASA_FI on L_KASA (ID_FI)???
create index IX_L_KASA_GO on L_KASA (ID_GO)???
-- A find over the cash registers searches these texts joined, the counterparty's as the registers
-- show it (the company's when ID_FI is not 0, else the guest's): one column to read instead of nine.
create trigger L_KASA_SZUKAJ for L_KASA active before insert or update position 1 as
declare variable NAZWA varchar(80);
declare variable MIASTO varchar(30);
declare variable ULICA varchar(30);
declare variable NIP varchar(20);
begin
  if (new.ID_FI <> 0) then
    select NAZWA_FI_1, MIASTO_FI, ULICA_FI, NIP_FI from L_FIRMY where ID_FI = new.ID_FI
      into :NAZWA, :MIASTO, :ULICA, :NIP;
  else if (new.ID_FI = 0) then
    select NAZWA_GO, MIASTO_GO, ULICA_GO, NIP_GO from L_GOSCIE where ID_GO = new.ID_GO
      into :NAZWA, :MIASTO, :ULICA, :NIP;
  new.SZUKAJ_KS = coalesce(NAZWA, '') || coalesce(MIASTO, '') || coalesce(ULICA, '') || coalesce(NIP, '')
                  || coalesce(new.CALY_NR_DK, '') || coalesce(new.DATA, '') || coalesce(new.TYTUL, '')
                  || coalesce(new.UWAGI, '') || coalesce(new.ODB, '');
  new.S_KONTR = substring(coalesce(NAZWA, '') from 1 for 40);
  new.S_NR_MIES = cast(coalesce(new.MIESIAC, 0) as bigint) * 10000000000 + coalesce(new.NR_DK, 0);
end???
-- Rows of the cash, reservations, stays and documents whose search pieces are not written yet: a
-- save queues its row here, one row, instead of writing its pieces, dozens of rows each on another
-- page of their table's index; TROJKI_UZUPELNIJ writes the pieces later, many rows' at once, and
-- takes them off. TABELA is the pieces' table. A find takes a queued row of its list for one that
-- may hold the text. Saves only add rows, so they never wait for the writer of the pieces.
create table TROJKI_ZALEGLE (
  TABELA varchar(31) not null,
  ID integer not null
)???
create index IX_TROJKI_ZALEGLE on TROJKI_ZALEGLE (TABELA, ID)???
-- The writer's row (ID 1, made by the first run): a run of TROJKI_UZUPELNIJ holds it without
-- waiting, so one workstation at a time writes the queue.
create table TROJKI_PISARZ (
  ID smallint not null primary key,
  KIEDY timestamp
)???
-- The distinct three-letter pieces of SZUKAJ_KS, upper-cased: a find of a longer text reads only
-- the documents that hold all of its pieces.
create table L_KASA_TRI (
  ID_KASA integer not null,
  TRI varchar(3) character set WIN1250 not null,
  constraint PK_L_KASA_TRI primary key (ID_KASA, TRI)
)???
create index IX_L_KASA_TRI on L_KASA_TRI (TRI)???
create trigger L_KASA_TROJKI for L_KASA active after insert or update or delete position 2 as
begin
  if (updating) then
    if (new.SZUKAJ_KS is not distinct from old.SZUKAJ_KS and new.ID_KASA = old.ID_KASA) then exit;
  if (deleting or new.ID_KASA <> old.ID_KASA) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_KASA_TRI', old.ID_KASA);
  if (not deleting) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_KASA_TRI', new.ID_KASA);
end???
-- Renamed or removed companies and guests reach the search texts of their documents (trigger
-- L_KASA_SZUKAJ writes them again).
create trigger L_FIRMY_KASA for L_FIRMY active after insert or update or delete position 2 as
begin
  if (deleting or (updating and new.ID_FI <> old.ID_FI)) then
    update L_KASA set SZUKAJ_KS = null where ID_FI = old.ID_FI and ID_FI <> 0;
  if (inserting or (updating and (new.ID_FI <> old.ID_FI or new.NAZWA_FI_1 is distinct from old.NAZWA_FI_1
                                  or new.MIASTO_FI is distinct from old.MIASTO_FI
                                  or new.ULICA_FI is distinct from old.ULICA_FI
                                  or new.NIP_FI is distinct from old.NIP_FI))) then
    update L_KASA set SZUKAJ_KS = null where ID_FI = new.ID_FI and ID_FI <> 0;
end???
create trigger L_GOSCIE_KASA for L_GOSCIE active after insert or update or delete position 6 as
begin
  if (deleting or (updating and new.ID_GO <> old.ID_GO)) then
    update L_KASA set SZUKAJ_KS = null where ID_GO = old.ID_GO and ID_FI = 0;
  if (inserting or (updating and (new.ID_GO <> old.ID_GO or new.NAZWA_GO is distinct from old.NAZWA_GO
                                  or new.MIASTO_GO is distinct from old.MIASTO_GO
                                  or new.ULICA_GO is distinct from old.ULICA_GO
                                  or new.NIP_GO is distinct from old.NIP_GO))) then
    update L_KASA set SZUKAJ_KS = null where ID_GO = new.ID_GO and ID_FI = 0;
end???
-- The texts a find of the company list searches, and a document's company name and the texts a
-- find of its list searches, kept on the rows (renamed or removed companies reach their documents).
create trigger L_FIRMY_SZUKAJ for L_FIRMY active before insert or update position 1 as
begin
  new.S_SZUKAJ = coalesce(new.NAZWA_FI_1, '') || coalesce(new.NAZWA_FI_2, '') || coalesce(new.KOD_FI, '')
                 || coalesce(new.MIASTO_FI, '') || coalesce(new.ULICA_FI, '') || coalesce(new.TEL_FI, '')
                 || coalesce(new.NIP_FI, '') || coalesce(new.FAX_FI, '') || coalesce(new.UWAGI_FI, '');
end???
create trigger L_DOKUMENTY_FIRMA for L_DOKUMENTY active before insert or update position 1 as
declare variable NAZWA_1 type of column L_FIRMY.NAZWA_FI_1;
declare variable NAZWA_2 type of column L_FIRMY.NAZWA_FI_2;
declare variable MIASTO type of column L_FIRMY.MIASTO_FI;
declare variable ULICA type of column L_FIRMY.ULICA_FI;
declare variable TEL type of column L_FIRMY.TEL_FI;
declare variable NIP type of column L_FIRMY.NIP_FI;
declare variable FAX type of column L_FIRMY.FAX_FI;
begin
  select NAZWA_FI_1, NAZWA_FI_2, MIASTO_FI, ULICA_FI, TEL_FI, NIP_FI, FAX_FI from L_FIRMY where ID_FI = new.ID_FI
    into :NAZWA_1, :NAZWA_2, :MIASTO, :ULICA, :TEL, :NIP, :FAX;
  new.S_NAZWA_FI = NAZWA_1;
  new.S_SZUKAJ = coalesce(NAZWA_1, '') || coalesce(NAZWA_2, '') || coalesce(MIASTO, '') || coalesce(ULICA, '')
                 || coalesce(TEL, '') || coalesce(NIP, '') || coalesce(FAX, '') || coalesce(new.CALY_NR, '')
                 || coalesce(new.DATA_SPR, '') || coalesce(new.UWAGI, '');
end???
create trigger L_FIRMY_DOKUMENTY for L_FIRMY active after insert or update or delete position 3 as
begin
  if (deleting or (updating and new.ID_FI <> old.ID_FI)) then
    update L_DOKUMENTY set S_SZUKAJ = null where ID_FI = old.ID_FI;
  if (inserting or (updating and (new.ID_FI <> old.ID_FI or new.NAZWA_FI_1 is distinct from old.NAZWA_FI_1
                                  or new.NAZWA_FI_2 is distinct from old.NAZWA_FI_2
                                  or new.MIASTO_FI is distinct from old.MIASTO_FI
                                  or new.ULICA_FI is distinct from old.ULICA_FI
                                  or new.TEL_FI is distinct from old.TEL_FI
                                  or new.NIP_FI is distinct from old.NIP_FI
                                  or new.FAX_FI is distinct from old.FAX_FI))) then
    update L_DOKUMENTY set S_SZUKAJ = null where ID_FI = new.ID_FI;
end???
create index IX_L_KART_DOK on L_KART (ID_DOK)???
-- The document lists of a year in number order (and the rows of a number), and by issue date both
-- ways: read along the index, not sorted.
create index IX_L_DOKUMENTY_LISTA on L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, ID_DOK)???
create index IX_L_DOKUMENTY_WST on L_DOKUMENTY (TYP_DOK, ROK, DATA_WST, ID_DOK)???
create descending index IX_L_DOKUMENTY_WST_D on L_DOKUMENTY (TYP_DOK, ROK, DATA_WST, ID_DOK)???
-- The document lists of a year read backwards in number order, and the next number of a kind (the
-- highest of its year) read from the top of the index, not counted through the year's rows while
-- the numbering is held.
create descending index IX_L_DOKUMENTY_LISTA_D on L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, ID_DOK)???
create index IX_L_DOKUMENTY_KOR on L_DOKUMENTY (ID_KOR)???
create index IX_L_DOKUMENTY_FI on L_DOKUMENTY (ID_FI)???
-- The document lists of a year by the company's name, both ways.
create index IX_L_DOKUMENTY_FIRMA on L_DOKUMENTY (TYP_DOK, ROK, S_NAZWA_FI, ID_DOK)???
create descending index IX_L_DOKUMENTY_FIRMA_D on L_DOKUMENTY (TYP_DOK, ROK, S_NAZWA_FI, ID_DOK)???
-- A find of a date in the invoice and correction lists reads the documents of the date's days.
create index IX_L_DOKUMENTY_DATA_SPR on L_DOKUMENTY (DATA_SPR)???
create index IX_L_WYZYW_PB on L_WYZYW (ID_PB)???
create index IX_L_WYZYW_REZ on L_WYZYW (ID_REZ)???
create index IX_L_REZERWA_DATY on L_REZERWA (DATA_ROZ, DATA_ZAK)???
create index IX_L_POBYT_DATY on L_POBYT (DATA_ROZ, DATA_ZAK)???
create index IX_L_POBYT_REZ on L_POBYT (ID_REZ)???
-- Free rooms: the bookings that end after a day (few: the current and future ones).
create index IX_L_REZERWA_ZAK on L_REZERWA (DATA_ZAK)???
-- A reservation number is given once in its year.
alter table L_REZERWA add constraint UQ_L_REZERWA_NR unique (ROK, NR_REZ)???
create index IX_L_POBYT_ZAK on L_POBYT (DATA_ZAK)???
-- The reservation list reads its pages in arrival order and the stay list in number order, along
-- these indexes, instead of sorting every current booking for each page.
create index IX_L_REZERWA_ROZ on L_REZERWA (DATA_ROZ, ID_REZ)???
create descending index IX_L_REZERWA_ROZ_D on L_REZERWA (DATA_ROZ, ID_REZ)???
create index IX_L_POBYT_NR on L_POBYT (ROK, NR_PB)???
create descending index IX_L_POBYT_NR_D on L_POBYT (ROK, NR_PB)???
create descending index IX_L_REZERWA_NR_D on L_REZERWA (ROK, NR_REZ)???
-- A window that closes frees the marks of its work area in these tables without reading them whole.
create index IX_L_GOSCIE_KOMP on L_GOSCIE (KOMP)???
create index IX_L_REZERWA_KOMP on L_REZERWA (KOMP)???
create index IX_L_POBYT_KOMP on L_POBYT (KOMP)???
create index IX_BAR_POK on BAR (NR_POK, DATA_BAR)???
create index IX_TELE_TEL on TELE (NR_TEL, DATA_TEL)???
-- The room of a phone line (the calls list asks it for every call).
create index IX_L_POKOJE_TEL on L_POKOJE (NR_TEL, NR_POK)???
-- The bar, calls and stocktaking lists read along their orders with the key last: the bar in
-- receipt order, the calls in date order both ways, and the pages by room, line, code and name.
create index IX_BAR_LISTA on BAR (NR_PARAG, DATA_BAR, GODZ_BAR, ID_BAR)???
create index IX_BAR_LISTA_POK on BAR (NR_POK, ID_BAR)???
create descending index IX_BAR_LISTA_POK_D on BAR (NR_POK, ID_BAR)???
-- The bar list by receipt descending, and by date both ways, the rest of each order ascending.
create index IX_BAR_LISTA_D on BAR (S_PARAG_D, DATA_BAR, GODZ_BAR, ID_BAR)???
create index IX_BAR_DATA on BAR (DATA_BAR, GODZ_BAR, NR_PARAG, ID_BAR)???
create index IX_BAR_DATA_D on BAR (S_DATA_D, GODZ_BAR, NR_PARAG, ID_BAR)???
create index IX_TELE_LISTA on TELE (DATA_TEL, GODZ_TEL, NR_TEL, ID_TELE)???
create descending index IX_TELE_LISTA_D on TELE (DATA_TEL, GODZ_TEL, NR_TEL, ID_TELE)???
create index IX_TELE_LISTA_TEL on TELE (NR_TEL, ID_TELE)???
create descending index IX_TELE_LISTA_TEL_D on TELE (NR_TEL, ID_TELE)???
create index IX_INWENT_KOD on INWENT (KOD_TW, ID_INW)???
create descending index IX_INWENT_KOD_D on INWENT (KOD_TW, ID_INW)???
create index IX_INWENT_NAZWA on INWENT (NAZWA_TW, ID_INW)???
create descending index IX_INWENT_NAZWA_D on INWENT (NAZWA_TW, ID_INW)???
create index IX_BAR_ARCH_PB on BAR_ARCH (ID_PB)???
create index IX_TELE_ARCH_PB on TELE_ARCH (ID_PB)???
create index IX_L_GOSCIE_NAZWA on L_GOSCIE (NAZWA_GO, ID_GO)???
-- The company list by its code and by its name, both ways.
create index IX_L_FIRMY_KOD on L_FIRMY (KOD_FI, ID_FI)???
create descending index IX_L_FIRMY_KOD_D on L_FIRMY (KOD_FI, ID_FI)???
create index IX_L_FIRMY_NAZWA on L_FIRMY (NAZWA_FI_1, ID_FI)???
create descending index IX_L_FIRMY_NAZWA_D on L_FIRMY (NAZWA_FI_1, ID_FI)???
-- The guest list sorts by any of these columns, both ways, with the key after ties; it reads
-- its pages along these indexes.
create descending index IX_L_GOSCIE_NAZWA_D on L_GOSCIE (NAZWA_GO, ID_GO)???
create index IX_L_GOSCIE_K_P on L_GOSCIE (K_P_GO, ID_GO)???
create descending index IX_L_GOSCIE_K_P_D on L_GOSCIE (K_P_GO, ID_GO)???
create index IX_L_GOSCIE_MIASTO on L_GOSCIE (MIASTO_GO, ID_GO)???
create descending index IX_L_GOSCIE_MIASTO_D on L_GOSCIE (MIASTO_GO, ID_GO)???
create index IX_L_GOSCIE_ULICA on L_GOSCIE (ULICA_GO, ID_GO)???
create descending index IX_L_GOSCIE_ULICA_D on L_GOSCIE (ULICA_GO, ID_GO)???
create index IX_L_GOSCIE_NR on L_GOSCIE (NR_GO, ID_GO)???
create descending index IX_L_GOSCIE_NR_D on L_GOSCIE (NR_GO, ID_GO)???
create index IX_L_GOSCIE_TEL on L_GOSCIE (TEL_GO, ID_GO)???
create descending index IX_L_GOSCIE_TEL_D on L_GOSCIE (TEL_GO, ID_GO)???
create index IX_L_GOSCIE_UWAGI on L_GOSCIE (UWAGI, ID_GO)???
create descending index IX_L_GOSCIE_UWAGI_D on L_GOSCIE (UWAGI, ID_GO)???
-- The guest list sorts by the company name too, without a join; renames reach the guests by ID_FI.
create index IX_L_GOSCIE_FIRMA on L_GOSCIE (FIRMA_GO, ID_GO)???
create descending index IX_L_GOSCIE_FIRMA_D on L_GOSCIE (FIRMA_GO, ID_GO)???
create index IX_L_GOSCIE_FI on L_GOSCIE (ID_FI)???
create trigger L_GOSCIE_FIRMA for L_GOSCIE active before insert or update position 1 as
begin
  if (inserting or new.ID_FI is distinct from old.ID_FI) then
    new.FIRMA_GO = (select NAZWA_FI_1 from L_FIRMY where ID_FI = new.ID_FI);
end???
create trigger L_FIRMY_GOSCIE for L_FIRMY active after insert or update or delete position 1 as
begin
  if (not inserting) then
    if (deleting or new.ID_FI <> old.ID_FI) then
      update L_GOSCIE set FIRMA_GO = null where ID_FI = old.ID_FI;
  if (inserting or (updating and (new.ID_FI <> old.ID_FI or new.NAZWA_FI_1 is distinct from old.NAZWA_FI_1))) then
    update L_GOSCIE set FIRMA_GO = new.NAZWA_FI_1 where ID_FI = new.ID_FI;
end???
-- A find over the guest list searches these texts joined: one column to read instead of five.
create trigger L_GOSCIE_SZUKAJ for L_GOSCIE active before insert or update position 2 as
begin
  new.SZUKAJ_GO = coalesce(new.NAZWA_GO, '') || coalesce(new.MIASTO_GO, '') || coalesce(new.ULICA_GO, '')
                  || coalesce(new.TEL_GO, '') || coalesce(new.UWAGI, '');
end???
-- The guests counted per CZ_LIST without reading every guest: each change adds a row of +1 or -1
-- (no row that two workstations update at once); L_GOSCIE_ILE_ZBIERZ sums them up now and then.
create table L_GOSCIE_ILE (
  CZ_LIST D_ZNAK,
  ILE integer not null
)???
-- The distinct three-letter pieces of SZUKAJ_GO, upper-cased: a find of a longer text reads only
-- the guests that hold all of its pieces.
create table L_GOSCIE_TRI (
  ID_GO integer not null,
  TRI varchar(3) character set WIN1250 not null,
  constraint PK_L_GOSCIE_TRI primary key (ID_GO, TRI)
)???
create index IX_L_GOSCIE_TRI on L_GOSCIE_TRI (TRI)???
create trigger L_GOSCIE_TROJKI for L_GOSCIE active after insert or update or delete position 4 as
declare variable T D_PL_170;
declare variable R varchar(3) character set WIN1250;
declare variable I integer;
begin
  if (updating) then
    if (new.SZUKAJ_GO is not distinct from old.SZUKAJ_GO and new.ID_GO = old.ID_GO) then exit;
  if (not inserting) then
    delete from L_GOSCIE_TRI where ID_GO = old.ID_GO;
  if (deleting) then exit;
  T = upper(new.SZUKAJ_GO);
  I = 1;
  while (I <= char_length(T) - 2) do
  begin
    R = substring(T from I for 3);
    if (not exists(select 1 from L_GOSCIE_TRI where ID_GO = new.ID_GO and TRI = :R)) then
      insert into L_GOSCIE_TRI (ID_GO, TRI) values (new.ID_GO, :R);
    I = I + 1;
  end
end???
create trigger L_GOSCIE_LICZ for L_GOSCIE active after insert or update or delete position 3 as
begin
  if (deleting or (updating and new.CZ_LIST is distinct from old.CZ_LIST)) then
    insert into L_GOSCIE_ILE (CZ_LIST, ILE) values (old.CZ_LIST, -1);
  if (inserting or (updating and new.CZ_LIST is distinct from old.CZ_LIST)) then
    insert into L_GOSCIE_ILE (CZ_LIST, ILE) values (new.CZ_LIST, 1);
end???

-- The reservation and stay lists sort by every column they show, both ways, reading their pages
-- along these indexes; ARCH leads, as each list holds one of its values. The shown columns of
-- other tables and the number and notes orders are kept in the row by triggers (S_ columns).
create index IX_LR_NR_REZ on L_REZERWA (ARCH, S_NR_REZ, ID_REZ)???
create descending index IX_LR_NR_REZ_D on L_REZERWA (ARCH, S_NR_REZ, ID_REZ)???
create index IX_LR_DATA_ROZ on L_REZERWA (ARCH, DATA_ROZ, ID_REZ)???
create descending index IX_LR_DATA_ROZ_D on L_REZERWA (ARCH, DATA_ROZ, ID_REZ)???
create index IX_LR_DATA_ZAK on L_REZERWA (ARCH, DATA_ZAK, ID_REZ)???
create descending index IX_LR_DATA_ZAK_D on L_REZERWA (ARCH, DATA_ZAK, ID_REZ)???
create index IX_LR_GOSC on L_REZERWA (ARCH, S_GOSC, ID_REZ)???
create descending index IX_LR_GOSC_D on L_REZERWA (ARCH, S_GOSC, ID_REZ)???
create index IX_LR_LISTA_POK on L_REZERWA (ARCH, LISTA_POK, ID_REZ)???
create descending index IX_LR_LISTA_POK_D on L_REZERWA (ARCH, LISTA_POK, ID_REZ)???
create index IX_LR_POTWIERDZ on L_REZERWA (ARCH, POTWIERDZ, ID_REZ)???
create descending index IX_LR_POTWIERDZ_D on L_REZERWA (ARCH, POTWIERDZ, ID_REZ)???
create index IX_LR_ZAL on L_REZERWA (ARCH, ZAL, ID_REZ)???
create descending index IX_LR_ZAL_D on L_REZERWA (ARCH, ZAL, ID_REZ)???
create index IX_LR_PRZEWID on L_REZERWA (ARCH, PRZEWID, ID_REZ)???
create descending index IX_LR_PRZEWID_D on L_REZERWA (ARCH, PRZEWID, ID_REZ)???
create index IX_LR_TEL on L_REZERWA (ARCH, S_TEL, ID_REZ)???
create descending index IX_LR_TEL_D on L_REZERWA (ARCH, S_TEL, ID_REZ)???
create index IX_LR_DATA_REZ on L_REZERWA (ARCH, DATA_REZ, ID_REZ)???
create descending index IX_LR_DATA_REZ_D on L_REZERWA (ARCH, DATA_REZ, ID_REZ)???
create index IX_LR_UWAGI_REZ on L_REZERWA (ARCH, S_UWAGI_REZ, ID_REZ)???
create descending index IX_LR_UWAGI_REZ_D on L_REZERWA (ARCH, S_UWAGI_REZ, ID_REZ)???
create index IX_LR_UZYT on L_REZERWA (ARCH, S_UZYT, ID_REZ)???
create descending index IX_LR_UZYT_D on L_REZERWA (ARCH, S_UZYT, ID_REZ)???
create index IX_LP_NR_PB on L_POBYT (ARCH, S_NR_PB, ID_PB)???
create descending index IX_LP_NR_PB_D on L_POBYT (ARCH, S_NR_PB, ID_PB)???
create index IX_LP_DATA_ROZ on L_POBYT (ARCH, DATA_ROZ, ID_PB)???
create descending index IX_LP_DATA_ROZ_D on L_POBYT (ARCH, DATA_ROZ, ID_PB)???
create index IX_LP_DATA_ZAK on L_POBYT (ARCH, DATA_ZAK, ID_PB)???
create descending index IX_LP_DATA_ZAK_D on L_POBYT (ARCH, DATA_ZAK, ID_PB)???
create index IX_LP_LISTA_POK on L_POBYT (ARCH, LISTA_POK, ID_PB)???
create descending index IX_LP_LISTA_POK_D on L_POBYT (ARCH, LISTA_POK, ID_PB)???
create index IX_LP_GOSC on L_POBYT (ARCH, S_GOSC, ID_PB)???
create descending index IX_LP_GOSC_D on L_POBYT (ARCH, S_GOSC, ID_PB)???
create index IX_LP_ROZLICZ on L_POBYT (ARCH, ROZLICZ, ID_PB)???
create descending index IX_LP_ROZLICZ_D on L_POBYT (ARCH, ROZLICZ, ID_PB)???
create index IX_LP_PRZEWID on L_POBYT (ARCH, PRZEWID, ID_PB)???
create descending index IX_LP_PRZEWID_D on L_POBYT (ARCH, PRZEWID, ID_PB)???
create index IX_LP_ZAL on L_POBYT (ARCH, ZAL, ID_PB)???
create descending index IX_LP_ZAL_D on L_POBYT (ARCH, ZAL, ID_PB)???
create index IX_LP_UWAGI_PB on L_POBYT (ARCH, S_UWAGI_PB, ID_PB)???
create descending index IX_LP_UWAGI_PB_D on L_POBYT (ARCH, S_UWAGI_PB, ID_PB)???
create index IX_LP_UZYT on L_POBYT (ARCH, S_UZYT, ID_PB)???
create descending index IX_LP_UZYT_D on L_POBYT (ARCH, S_UZYT, ID_PB)???
create index IX_L_REZERWA_GO on L_REZERWA (ID_GO)???
create index IX_L_POBYT_GO on L_POBYT (ID_GO)???
-- A row that is not archived is 'N', so each list is one value of ARCH.
create trigger L_REZERWA_LISTA for L_REZERWA active before insert or update position 1 as
declare variable T D_PL_250;
begin
  if (new.ARCH <> 'T') then new.ARCH = 'N';
  if (inserting or new.ID_GO is distinct from old.ID_GO) then
  begin
    new.S_GOSC = null;
    new.S_TEL = null;
    select NAZWA_GO, TEL_GO from L_GOSCIE where ID_GO = new.ID_GO into new.S_GOSC, new.S_TEL;
  end
  if (inserting or new.KOD_UZYT is distinct from old.KOD_UZYT) then
    new.S_UZYT = (select NAME from UZYTKOWNICY where KOD_UZYT = new.KOD_UZYT);
  new.S_NR_REZ = new.ROK * 10000000000 + new.NR_REZ;
  new.S_UWAGI_REZ = cast(substring(new.UWAGI_REZ from 1 for 80) as varchar(80));
  -- The texts a find searches, joined; none when they do not fit (a find then reads them).
  new.S_SZUKAJ = null;
  T = coalesce(new.S_GOSC, '') || coalesce(new.S_TEL, '') || coalesce(new.DATA_ROZ, '') || coalesce(new.DATA_ZAK, '')
      || coalesce(new.CALY_NR_REZ, '');
  if (coalesce(char_length(new.UWAGI_REZ), 0) <= 250 - char_length(T)) then
    new.S_SZUKAJ = T || coalesce(cast(new.UWAGI_REZ as varchar(250)), '');
end???
create trigger L_POBYT_LISTA for L_POBYT active before insert or update position 1 as
declare variable T D_PL_250;
begin
  if (new.ARCH <> 'T') then new.ARCH = 'N';
  if (inserting or new.ID_GO is distinct from old.ID_GO) then
    new.S_GOSC = (select NAZWA_GO from L_GOSCIE where ID_GO = new.ID_GO);
  if (inserting or new.KOD_UZYT is distinct from old.KOD_UZYT) then
    new.S_UZYT = (select NAME from UZYTKOWNICY where KOD_UZYT = new.KOD_UZYT);
  new.S_NR_PB = new.ROK * 10000000000 + new.NR_PB;
  new.S_UWAGI_PB = cast(substring(new.UWAGI_PB from 1 for 80) as varchar(80));
  -- The texts a find searches, joined; none when they do not fit (a find then reads them).
  new.S_SZUKAJ = null;
  T = coalesce(new.S_GOSC, '') || coalesce(new.DATA_ROZ, '') || coalesce(new.DATA_ZAK, '') || coalesce(new.CALY_NR_PB, '');
  if (coalesce(char_length(new.UWAGI_PB), 0) <= 250 - char_length(T)) then
    new.S_SZUKAJ = T || coalesce(cast(new.UWAGI_PB as varchar(250)), '');
end???
-- The three-letter pieces of a text, upper-cased, as often as they occur.
create procedure TROJKI_TEKSTU (T blob sub_type text character set WIN1250)
returns (TRI varchar(3) character set WIN1250)
as
declare variable C varchar(4002) character set WIN1250 collate PXW_PLK;
declare variable N integer;
declare variable I integer = 1;
declare variable J integer;
begin
  N = coalesce(char_length(T), 0);
  while (I <= N - 2) do
  begin
    C = substring(T from I for 4002);
    C = upper(C);
    J = 1;
    while (J <= 4000 and J <= char_length(C) - 2) do
    begin
      TRI = substring(C from J for 3);
      suspend;
      J = J + 1;
    end
    I = I + 4000;
  end
end???
-- The distinct pieces of each reservation's and stay's search texts (S_SZUKAJ, or where that is
-- null the texts themselves, the notes whole): a find of a longer text reads only the rows that
-- hold all of its pieces.
create table L_REZERWA_TRI (
  ID_REZ integer not null,
  TRI varchar(3) character set WIN1250 not null,
  constraint PK_L_REZERWA_TRI primary key (ID_REZ, TRI)
)???
create index IX_L_REZERWA_TRI on L_REZERWA_TRI (TRI)???
create table L_POBYT_TRI (
  ID_PB integer not null,
  TRI varchar(3) character set WIN1250 not null,
  constraint PK_L_POBYT_TRI primary key (ID_PB, TRI)
)???
create index IX_L_POBYT_TRI on L_POBYT_TRI (TRI)???
create trigger L_REZERWA_TROJKI for L_REZERWA active after insert or update or delete position 2 as
begin
  if (updating) then
    if (new.S_SZUKAJ is not distinct from old.S_SZUKAJ and new.S_SZUKAJ is not null and new.ID_REZ = old.ID_REZ) then
      exit;
  if (deleting or new.ID_REZ <> old.ID_REZ) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_REZERWA_TRI', old.ID_REZ);
  if (not deleting) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_REZERWA_TRI', new.ID_REZ);
end???
create trigger L_POBYT_TROJKI for L_POBYT active after insert or update or delete position 2 as
begin
  if (updating) then
    if (new.S_SZUKAJ is not distinct from old.S_SZUKAJ and new.S_SZUKAJ is not null and new.ID_PB = old.ID_PB) then
      exit;
  if (deleting or new.ID_PB <> old.ID_PB) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_POBYT_TRI', old.ID_PB);
  if (not deleting) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_POBYT_TRI', new.ID_PB);
end???
-- The distinct pieces of each document's own search texts (number, sale date, notes) after the
-- last two letters of its company's texts: a find in the invoice and correction lists reads the
-- documents that hold all of the text's pieces, and the companies whose texts hold it or end in its
-- start (their texts are the start of L_DOKUMENTY.S_SZUKAJ). The pieces wholly inside the sale date
-- are left out: every document of a month holds them, and a text that may lie in the date is read
-- by the date's index (IX_L_DOKUMENTY_DATA_SPR).
create table L_DOKUMENTY_TRI (
  ID_DOK integer not null,
  TRI varchar(3) character set WIN1250 not null,
  constraint PK_L_DOKUMENTY_TRI primary key (ID_DOK, TRI)
)???
create index IX_L_DOKUMENTY_TRI on L_DOKUMENTY_TRI (TRI)???
create trigger L_DOKUMENTY_TROJKI for L_DOKUMENTY active after insert or update or delete position 2 as
declare variable T type of column L_DOKUMENTY.S_SZUKAJ;
declare variable S type of column L_DOKUMENTY.S_SZUKAJ;
begin
  -- Only the documents of the lists that find by pieces keep them: sales invoices and corrections.
  if (not deleting and new.TYP_DOK in ('FS', 'KFS', 'KFZ')) then
    T = right(new.S_SZUKAJ, char_length(coalesce(new.CALY_NR, '') || coalesce(new.DATA_SPR, '')
                                        || coalesce(new.UWAGI, '')) + 2);
  if (not inserting and old.TYP_DOK in ('FS', 'KFS', 'KFZ')) then
    S = right(old.S_SZUKAJ, char_length(coalesce(old.CALY_NR, '') || coalesce(old.DATA_SPR, '')
                                        || coalesce(old.UWAGI, '')) + 2);
  if (updating) then
    if (T is not distinct from S and new.ID_DOK = old.ID_DOK) then exit;
  if (S is not null and (deleting or new.ID_DOK <> old.ID_DOK)) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_DOKUMENTY_TRI', old.ID_DOK);
  if (not deleting and (T is not null or (S is not null and new.ID_DOK = old.ID_DOK))) then
    insert into TROJKI_ZALEGLE (TABELA, ID) values ('L_DOKUMENTY_TRI', new.ID_DOK);
end???
-- The distinct pieces of each company's texts as the documents' search texts (S_SZUKAJ) start with
-- them: a document whose text holds a find's text beyond its own pieces (L_DOKUMENTY_TRI) belongs
-- to a company holding the text's first piece.
create table L_FIRMY_TRI (
  ID_FI integer not null,
  TRI varchar(3) character set WIN1250 not null,
  constraint PK_L_FIRMY_TRI primary key (ID_FI, TRI)
)???
create index IX_L_FIRMY_TRI on L_FIRMY_TRI (TRI)???
create trigger L_FIRMY_TROJKI for L_FIRMY active after insert or update or delete position 4 as
declare variable T type of column L_DOKUMENTY.S_SZUKAJ;
declare variable S type of column L_DOKUMENTY.S_SZUKAJ;
begin
  if (not deleting) then
    T = coalesce(new.NAZWA_FI_1, '') || coalesce(new.NAZWA_FI_2, '') || coalesce(new.MIASTO_FI, '')
        || coalesce(new.ULICA_FI, '') || coalesce(new.TEL_FI, '') || coalesce(new.NIP_FI, '') || coalesce(new.FAX_FI, '');
  if (updating) then
  begin
    S = coalesce(old.NAZWA_FI_1, '') || coalesce(old.NAZWA_FI_2, '') || coalesce(old.MIASTO_FI, '')
        || coalesce(old.ULICA_FI, '') || coalesce(old.TEL_FI, '') || coalesce(old.NIP_FI, '') || coalesce(old.FAX_FI, '');
    if (T is not distinct from S and new.ID_FI = old.ID_FI) then exit;
  end
  if (not inserting) then
    delete from L_FIRMY_TRI where ID_FI = old.ID_FI;
  if (deleting) then exit;
  insert into L_FIRMY_TRI (ID_FI, TRI) select distinct new.ID_FI, TRI from TROJKI_TEKSTU(:T);
end???
-- Renamed guests and users reach the rows that show them.
create trigger L_GOSCIE_LISTY for L_GOSCIE active after insert or update or delete position 5 as
begin
  if (deleting or (updating and new.ID_GO <> old.ID_GO)) then
  begin
    update L_REZERWA set S_GOSC = null, S_TEL = null where ID_GO = old.ID_GO;
    update L_POBYT set S_GOSC = null where ID_GO = old.ID_GO;
  end
  if (inserting or (updating and (new.ID_GO <> old.ID_GO or new.NAZWA_GO is distinct from old.NAZWA_GO
                                  or new.TEL_GO is distinct from old.TEL_GO))) then
  begin
    update L_REZERWA set S_GOSC = new.NAZWA_GO, S_TEL = new.TEL_GO
      where ID_GO = new.ID_GO and (S_GOSC is distinct from new.NAZWA_GO or S_TEL is distinct from new.TEL_GO);
    update L_POBYT set S_GOSC = new.NAZWA_GO where ID_GO = new.ID_GO and S_GOSC is distinct from new.NAZWA_GO;
  end
end???
create trigger UZYTKOWNICY_LISTY for UZYTKOWNICY active after insert or update or delete position 1 as
begin
  if (deleting or (updating and new.KOD_UZYT <> old.KOD_UZYT)) then
  begin
    update L_REZERWA set S_UZYT = null where KOD_UZYT = old.KOD_UZYT;
    update L_POBYT set S_UZYT = null where KOD_UZYT = old.KOD_UZYT;
  end
  if (inserting or (updating and (new.KOD_UZYT <> old.KOD_UZYT or new.NAME is distinct from old.NAME))) then
  begin
    update L_REZERWA set S_UZYT = new.NAME where KOD_UZYT = new.KOD_UZYT and S_UZYT is distinct from new.NAME;
    update L_POBYT set S_UZYT = new.NAME where KOD_UZYT = new.KOD_UZYT and S_UZYT is distinct from new.NAME;
  end
end???
-- Rows per table and ARCH (of L_TOWARY: per TYP_TW), counted without reading every row: each
-- change adds a row of +1 or -1 (no row that two workstations update at once); LISTY_ILE_ZBIERZ
-- sums them up now and then.
create table LISTY_ILE (
  TABELA varchar(31) not null,
  ARCH D_TN,
  ILE integer not null
)???
create index IX_LISTY_ILE on LISTY_ILE (TABELA, ARCH)???
create trigger L_REZERWA_LICZ for L_REZERWA active after insert or update or delete position 1 as
begin
  if (deleting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_REZERWA', old.ARCH, -1);
  if (inserting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_REZERWA', new.ARCH, 1);
end???
create trigger L_POBYT_LICZ for L_POBYT active after insert or update or delete position 1 as
begin
  if (deleting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_POBYT', old.ARCH, -1);
  if (inserting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_POBYT', new.ARCH, 1);
end???
create trigger L_TOWARY_LICZ for L_TOWARY active after insert or update or delete position 3 as
begin
  if (deleting or (updating and new.TYP_TW is distinct from old.TYP_TW)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_TOWARY', old.TYP_TW, -1);
  if (inserting or (updating and new.TYP_TW is distinct from old.TYP_TW)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_TOWARY', new.TYP_TW, 1);
end???
-- The bar charges and calls (their fixed rows of key 0 left out), counted as one kind 'N'.
create trigger BAR_LICZ for BAR active after insert or update or delete position 1 as
begin
  if ((deleting or (updating and new.ID_BAR is distinct from old.ID_BAR)) and old.ID_BAR <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('BAR', 'N', -1);
  if ((inserting or (updating and new.ID_BAR is distinct from old.ID_BAR)) and new.ID_BAR <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('BAR', 'N', 1);
end???
-- A bar row's receipt number and date turned around: the receipt as a number below every other's
-- when larger, no receipt above all; the date's ten characters (padded with spaces, as they are
-- compared) each as 255 less its code, after a 0, and no date as a 1 alone. An ascending order of
-- either is the descending order of the column, with rows without a value last.
create trigger BAR_KOLEJNOSC for BAR active before insert or update position 1 as
declare variable I integer = 1;
declare variable W varchar(10);
begin
  new.S_PARAG_D = iif(new.NR_PARAG is null, 4294967296, -cast(new.NR_PARAG as bigint));
  if (new.DATA_BAR is null) then
    new.S_DATA_D = x'01';
  else
  begin
    W = rpad(new.DATA_BAR, 10);
    new.S_DATA_D = x'00';
    while (I <= 10) do
    begin
      new.S_DATA_D = new.S_DATA_D || ascii_char(255 - ascii_val(substring(W from I for 1)));
      I = I + 1;
    end
  end
end???
create trigger TELE_LICZ for TELE active after insert or update or delete position 1 as
begin
  if ((deleting or updating) and old.ID_TELE <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('TELE', 'N', -1);
  if ((inserting or updating) and new.ID_TELE <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('TELE', 'N', 1);
end???
-- The companies per ARCH, and the stocktaking list (its fixed row of key 0 left out) as one kind 'N'.
create trigger L_FIRMY_LICZ for L_FIRMY active after insert or update or delete position 4 as
begin
  if (deleting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_FIRMY', old.ARCH, -1);
  if (inserting or (updating and new.ARCH is distinct from old.ARCH)) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('L_FIRMY', new.ARCH, 1);
end???
-- A statement that makes or deletes the whole stocktaking list writes the list's count in one row
-- itself (WIRU_INWENT_CALA = '1' in its transaction): 50,000 rows summed up would stay behind as
-- deleted versions that every later count reads while an older snapshot lives.
create trigger INWENT_LICZ for INWENT active after insert or update or delete position 1 as
begin
  if (rdb$get_context('USER_TRANSACTION', 'WIRU_INWENT_CALA') is not distinct from '1') then
    exit;
  if ((deleting or (updating and new.ID_INW is distinct from old.ID_INW)) and old.ID_INW <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('INWENT', 'N', -1);
  if ((inserting or (updating and new.ID_INW is distinct from old.ID_INW)) and new.ID_INW <> 0) then
    insert into LISTY_ILE (TABELA, ARCH, ILE) values ('INWENT', 'N', 1);
end???
-- The cash documents per kind and year, counted in the same way; L_KASA_ILE_ZBIERZ sums them.
create table L_KASA_ILE (
  TYP_DK varchar(2) not null,
  ROK smallint,
  ILE integer not null
)???
create index IX_L_KASA_ILE on L_KASA_ILE (TYP_DK, ROK)???
create trigger L_KASA_LICZ for L_KASA active after insert or update or delete position 1 as
begin
  if (deleting or (updating and (new.TYP_DK <> old.TYP_DK or new.ROK is distinct from old.ROK))) then
    insert into L_KASA_ILE (TYP_DK, ROK, ILE) values (old.TYP_DK, old.ROK, -1);
  if (inserting or (updating and (new.TYP_DK <> old.TYP_DK or new.ROK is distinct from old.ROK))) then
    insert into L_KASA_ILE (TYP_DK, ROK, ILE) values (new.TYP_DK, new.ROK, 1);
end???
-- The documents per kind and year, counted in the same way; L_DOKUMENTY_ILE_ZBIERZ sums them.
create table L_DOKUMENTY_ILE (
  TYP_DOK varchar(3) not null,
  ROK smallint,
  ILE integer not null
)???
create index IX_L_DOKUMENTY_ILE on L_DOKUMENTY_ILE (TYP_DOK, ROK)???
create trigger L_DOKUMENTY_LICZ for L_DOKUMENTY active after insert or update or delete position 1 as
begin
  if (deleting or (updating and (new.TYP_DOK <> old.TYP_DOK or new.ROK is distinct from old.ROK))) then
    insert into L_DOKUMENTY_ILE (TYP_DOK, ROK, ILE) values (old.TYP_DOK, old.ROK, -1);
  if (inserting or (updating and (new.TYP_DOK <> old.TYP_DOK or new.ROK is distinct from old.ROK))) then
    insert into L_DOKUMENTY_ILE (TYP_DOK, ROK, ILE) values (new.TYP_DOK, new.ROK, 1);
end???
-- A room's occupancy rows carry their stay's arrival while the stay is open (ARCH 'N') and the row
-- is the room's bed 1, so the rooms taken at a moment are read along IX_L_OBSADA_ZAJ however many
-- old stays were never checked out.
create trigger L_OBSADA_ZAJ for L_OBSADA active before insert or update position 1 as
begin
  if (inserting or new.ID_PB is distinct from old.ID_PB or new.POZ is distinct from old.POZ) then
  begin
    new.S_ZAJ_D = null;
    new.S_ZAJ_G = null;
    if (new.POZ = 1) then
      select DATA_ROZ, coalesce(GODZ_ROZ, '') from L_POBYT where ID_PB = new.ID_PB and ARCH = 'N'
        into new.S_ZAJ_D, new.S_ZAJ_G;
  end
end???
create trigger L_POBYT_ZAJ for L_POBYT active after insert or update or delete position 2 as
begin
  if (deleting or (updating and new.ID_PB <> old.ID_PB)) then
    update L_OBSADA set S_ZAJ_D = null, S_ZAJ_G = null where ID_PB = old.ID_PB and S_ZAJ_G is not null;
  if (inserting or (updating and (new.ID_PB <> old.ID_PB or new.ARCH is distinct from old.ARCH
                                  or new.DATA_ROZ is distinct from old.DATA_ROZ
                                  or new.GODZ_ROZ is distinct from old.GODZ_ROZ))) then
    update L_OBSADA set S_ZAJ_D = iif(new.ARCH = 'N', new.DATA_ROZ, null),
                        S_ZAJ_G = iif(new.ARCH = 'N', coalesce(new.GODZ_ROZ, ''), null)
      where ID_PB = new.ID_PB and POZ = 1;
end???

-- A receipt on its way to the fiscal printer, kept from before its first frame until its marks
-- are written: STAN 'D' printing (outcome not known yet, or left to the operator), 'W' printed
-- with its marks still to be written, 'Z' printed but the document changed since. The document
-- carries DF = 'D' meanwhile. The lines as they were sent are in FISK_DRUK_POZ.
create table FISK_DRUK (
  ID_DOK integer not null primary key,
  STAN D_ZNAK not null,
  DF D_ZNAK,
  CZAS timestamp default current_timestamp
)???
create table FISK_DRUK_POZ (
  ID_DOK integer not null,
  ID_POZDOK integer not null,
  NR_POZ smallint,
  ID_TW integer,
  ILOSC D_ILOSC,
  WART_JB D_KWOTA,
  UPUST_P D_KWOTA,
  KOD_VAT D_ZNAK,
  constraint PK_FISK_DRUK_POZ primary key (ID_DOK, ID_POZDOK)
)???
