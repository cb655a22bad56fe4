#pragma once
// A document as its save leaves it, for the tests of two workstations at one edit form: two bottles
// of water at 10,00 net (12,30 gross, 23 %) on a line, its VAT row, its open item and its own cash
// row paying it all, the stock moved by it (8 left of 10 after a sale, 12 after a purchase).
#include "core/Platnosci_dokumentu.h"
#include "tests/support/db/Edycja_rownolegla.h"

namespace rownolegle {

struct Dokument_testowy {
    qint64 id_fi = 0, id_tw = 0, id_dok = 0;
};

// typ "FS", "PA" or "FZ"; number 5/2026, its own KP (KW for a purchase) number 1/2026.
inline Dokument_testowy Zapisz_dokument_testowy(Stanowisko& s, const QString& typ) {
    const bool zakup = typ == QLatin1String("FZ");
    Dokument_testowy x;
    x.id_fi =
        Wstaw(s,
              "insert into L_FIRMY (NAZWA_FI_1, NIP_FI, MIASTO_FI, DETAL) values ('Hotelarz', '123', 'Kraków', 'N')"
              " returning ID_FI");
    x.id_tw = Wstaw(s,
                    "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT, VAT_P, STAN_TW) values ('T', 'WODA',"
                    " 'Woda', 'A', 23, :S) returning ID_TW",
                    {{"S", zakup ? 12 : 8}});
    x.id_dok = Wstaw(
        s,
        "insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_FI, DATA_WST, GODZ_WST,"
        " DATA_SPR, CENA_WST, WART_NU, WART_VU, WART_BU, TAKSA_KL, ZAP, DOZAP, NR_FO, KOD_UZYT, ODB, UWAGI,"
        " STATUS, DF, NR_ORYGIN) values (:T, 2026, 3, 5, '5/2026', :F, '2026-03-10', '10:00', '2026-03-10',"
        " :C, 20, 4.6, 24.6, 0, 24.6, 0, 1, 'ABC', 'Jan Nowak', 'przed', 'N', '', 'FV 7/26') returning ID_DOK",
        {{"T", typ}, {"F", typ == QLatin1String("PA") ? 0 : x.id_fi}, {"C", typ == QLatin1String("PA") ? "B" : "N"}});
    const db::Params d{{"D", x.id_dok}, {"T", x.id_tw}, {"F", x.id_fi}};
    Wykonaj(s,
            "insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P,"
            " UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT) values (:D, 1, 0, :T, 2, 10, 'A', 12.3, 23, 0,"
            " 0, 20, 24.6, 4.6, '', '', 0)",
            d);
    Wykonaj(s, "insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V, WART_B) values (:D, 'A', 23, 20, 4.6, 24.6)",
            d);
    Wykonaj(s,
            QString("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_POCZ, WART_ZAL, WART_KOMP, DATA_ZAP, KOD_UZYT) values"
                    " (:D, '%1', 24.6, 0, 0, '2026-03-10', 'ABC')")
                .arg(zakup ? "Z" : "N"),
            d);
    Wykonaj(
        s,
        QString("insert into L_KASA (ROK, MIESIAC, ID_DOK, TYP_DK, DATA, GODZ, NR_DK, CALY_NR_DK, ID_FI, WART,"
                " KOD_UZYT, TYTUL, P, ODB, UWAGI, ID_GO, Z_DOK) values (2026, 3, :D, '%1', '2026-03-10', '10:00', 1,"
                " '1/2026', :F, 24.6, 'ABC', 'Zapłata do dokumentu %2 nr 5/2026', '', '', '', 0, 'T')")
            .arg(zakup ? "KW" : "KP", typ),
        d);
    return x;
}

// Everything an edit of the document or the other workstation may write.
inline QStringList Zrzut_dokumentu(Stanowisko& s) {
    return Wiersze(
               s,
               "select 'D ' || TYP_DOK || ' ' || NR_DOK || ' ' || WART_NU || ' ' || WART_VU || ' ' || WART_BU || ' '"
               " || ZAP || ' ' || DOZAP || ' ' || coalesce(UWAGI, '') from L_DOKUMENTY order by ID_DOK") +
           // The print marks of the document and its lines, which the fiscal print server writes.
           Wiersze(s,
                   "select 'F ' || TYP_DOK || ' ' || coalesce(trim(DF), '') || '|' || coalesce((select"
                   " list(coalesce(trim(P.F), ''), ',') from L_POZDOK P where P.ID_DOK = D.ID_DOK), '') from"
                   " L_DOKUMENTY D order by ID_DOK") +
           Wiersze(
               s,
               "select 'P ' || ID_DOK || ' ' || NR_POZ || ' ' || ILOSC || ' ' || WART_NU || ' ' || WART_VU || ' ' ||"
               " WART_BU || ' ' || coalesce(UWAGI_POZ, '') from L_POZDOK order by ID_DOK, NR_POZ") +
           Wiersze(s,
                   "select 'V ' || ID_DOK || ' ' || KOD_VAT || ' ' || WART_N || ' ' || WART_V || ' ' || WART_B from"
                   " L_PTU order by ID_DOK, KOD_VAT") +
           Wiersze(s,
                   "select 'K ' || TYP_DK || ' ' || WART || ' ' || coalesce(ID_DOK, 0) || ' ' || Z_DOK from L_KASA"
                   " order by ID_KASA") +
           Wiersze(s,
                   "select 'Z ' || ID_DOK || ' ' || TYP_NZ || ' ' || coalesce(WART_POCZ, 0) || ' ' || WART_ZAL from"
                   " L_ZALEG order by ID_DOK") +
           Wiersze(s, "select 'T ' || KOD_TW || ' ' || STAN_TW from L_TOWARY where KOD_TW = 'WODA'");
}

// The other workstation's changes of a row of the document: a line's note, and its own payment
// deleted in the cash register (the open item gets it back).
inline void Zmien_linie(Stanowisko& o, qint64 id_dok) {
    Wykonaj(o, "update L_POZDOK set UWAGI_POZ = 'zmieniona' where ID_DOK = :D", {{"D", id_dok}});
}
inline void Usun_zaplate(Stanowisko& o, qint64 id_dok) {
    Zajmij_zaleglosc(o, int(id_dok));
    Wykonaj(o, "delete from L_KASA where ID_DOK = :D and Z_DOK = 'T'", {{"D", id_dok}});
    Przelicz_zaleglosc(o, int(id_dok));
}
// The fiscal print server's marks: the document and its lines printed.
inline void Oznacz_wydruk(Stanowisko& o, qint64 id_dok) {
    Wykonaj(o, "update L_DOKUMENTY set DF = 'F' where ID_DOK = :D", {{"D", id_dok}});
    Wykonaj(o, "update L_POZDOK set F = '*' where ID_DOK = :D", {{"D", id_dok}});
}
// A save that holds the document's rows and changes nothing.
inline void Trzymaj_dokument(Stanowisko& o, qint64 id_dok) {
    for (const char* t : {"L_DOKUMENTY", "L_POZDOK", "L_KASA", "L_ZALEG"})
        Zablokuj(o, QString("select * from %1 where ID_DOK = :D with lock").arg(t), {{"D", id_dok}});
}

}  // namespace rownolegle
