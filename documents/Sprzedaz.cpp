/*
 * Writes a sales document with its lines, tax, stock moves, stay links and payment inside the
 * caller's transaction, and commits nothing itself. Zapisz_dokument_sprzedazy drives the work: the
 * settlement's writes and the stock check come first, then the L_DOKUMENTY row, whose returned key
 * ties the cash rows, lines, stays and payment to it. A refusal is thrown as msg::Odmowa after
 * rows may already have been written, so the caller has to roll back.
 */
#include "documents/Sprzedaz.h"

#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Obszar_pracy.h"
#include "core/Zapytania.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>
#include <vector>

// Counts only cash rows with no document yet, so read it before the save stamps ID_DOK on them. A
// payout (KW, BW) is subtracted only while its P is blank: KP 300, BP 100 and KW 50 with blank P
// give 350, but 400 once that KW has P filled.
Kwota Zaliczki_pobytow(Stanowisko& st, const std::vector<int>& pobyty) {
    if (pobyty.empty()) return {};
    return Suma_kwot(st,
                     "select coalesce(sum(case when TYP_DK in ('KP', 'BP') then WART else 0 end), 0) - "
                     "coalesce(sum(case when TYP_DK in ('KW', 'BW') and coalesce(P, '') = '' then WART else 0 end), "
                     "0) from L_KASA where ID_PB in (" +
                         Lista_kluczy(pobyty) + ") and coalesce(ID_DOK, 0) = 0");
}

QString Pelny_numer_dokumentu(Stanowisko& st, int nr, const QString& data) {
    return numeracja::Pelny_numer(st, QString::number(nr), data);
}

void Sprawdz_stany_sprzedazy(Stanowisko& st) {
    // Zero is the shortage answer; other results pass.
    if (Sprawdz_stany(st) == 0) throw msg::Odmowa(Komunikat_brak_towaru);
}

// The where clause skips stays that are unsettled or already bound, so the updated row count shows
// whether each one was taken. For stays 7 and 9 with 9 bound elsewhere, n is 1 against 2 and the
// save is refused.
void Powiaz_pobyty(Stanowisko& st, const std::vector<int>& pobyty, int id_dok) {
    if (pobyty.empty()) return;
    int n = 0;
    try {
        n = Wykonaj(st,
                    "update L_POBYT set ID_DOK = :ID_DOK where ID_PB in (" + Lista_kluczy(pobyty) +
                        ") and ROZLICZ = 'T' and coalesce(ID_DOK, 0) = 0",
                    {{"ID_DOK", id_dok}});
    } catch (const db::Error&) {
        // A database error during the update is reported in the same words as a stay settled by
        // another document.
        throw msg::Odmowa(Pobyt_rozliczony_innym);
    }
    // A stay listed twice updates one row, so distinct keys are counted; unique drops only
    // neighbours, hence the sort.
    std::vector<int> rozne = pobyty;
    std::sort(rozne.begin(), rozne.end());
    rozne.erase(std::unique(rozne.begin(), rozne.end()), rozne.end());
    if (n != int(rozne.size())) throw msg::Odmowa(Pobyt_rozliczony_innym);
}

Zapisany_dokument Zapisz_dokument_sprzedazy(Stanowisko& st, const Dokument_sprzedazy& d) {
    // What does not depend on the number is written first: the numbering of the document's kind,
    // which other workstations' saves and new forms of that kind wait for, is held only from the
    // check of the number (after the lines) to the end of the unit of work.
    Zapisany_dokument z;
    // Runs before the binding below, which accepts only stays with ROZLICZ = 'T'.
    if (d.rozliczenie.zapis) z.komunikaty = d.rozliczenie.zapis(st);

    const bool z_pobytow = !d.rozliczenie.pusty();
    const QString pobyty = Lista_kluczy(d.rozliczenie.pobyty);
    if (d.ruch_towarow) {
        // Every good the save moves held first, waited for a moment when another save holds it.
        Zablokuj_towary_dokumentu(st, 0, false, d.rozliczenie.pobyty);
        // The stays' goods go back to stock before the check, or they would count twice. With
        // stock 0 and 2 pieces used by the stay, the return gives 2, the check passes for a line
        // of 2, and the last AKT_STANOW brings stock back to 0.
        for (int pb : d.rozliczenie.pobyty) Procedura(st, "AKT_STANOW", pb, 1, 2);
        if (!d.ujemne_stany) Sprawdz_stany_sprzedazy(st);
    }

    z.caly_nr = Pelny_numer_dokumentu(st, d.nr_dok, d.data_wst);
    {
        db::Query q(st.polaczenie, st.transakcja);
        // %1 and %2 add the TAKSA_KL column and its parameter together; the push_back below must
        // keep the same condition.
        q.setSql(QString("insert into L_DOKUMENTY (ROK, MIESIAC, TYP_DOK, ID_KOR, ID_FI, DATA_WST, GODZ_WST, "
                         "DATA_SPR, NR_DOK, CALY_NR, CENA_WST, WART_NU, WART_BU, WART_VU, KOD_UZYT, ODB, UWAGI, "
                         "NR_FO, STATUS, EURO, ZAP, DOZAP, DF, NR_ORYGIN, ZN%1) values (:ROK, :MIESIAC, :TYP, "
                         ":ID_KOR, :ID_FI, :DATA_WST, :GODZ, :DATA_SPR, :NR, :CALY, :CENA, :NU, :BU, :VU, :KOD, "
                         ":ODB, :UWAGI, :NR_FO, :STATUS, 1, :ZAP, :DOZAP, :DF, '', ''%2) returning ID_DOK")
                     .arg(d.taksa ? ", TAKSA_KL" : "", d.taksa ? ", :TAKSA" : ""));
        // Cut by position, so data_okresu must be yyyy-MM-dd: "2024-03-15" gives 2024 and 3.
        db::Params p{{"ROK", d.data_okresu.left(4).toInt()},
                     {"MIESIAC", d.data_okresu.mid(5, 2).toInt()},
                     {"TYP", d.typ},
                     {"ID_KOR", d.id_kor},
                     {"ID_FI", d.id_fi},
                     {"DATA_WST", d.data_wst},
                     {"GODZ", d.godz},
                     {"DATA_SPR", d.data_spr},
                     {"NR", d.nr_dok},
                     {"CALY", z.caly_nr},
                     {"CENA", d.sposob == 1 ? "N" : "B"},
                     {"NU", d.netto.parametr()},
                     {"BU", d.brutto.parametr()},
                     {"VU", (d.brutto - d.netto).parametr()},
                     {"KOD", st.kod_uzytkownika},
                     {"ODB", d.odb},
                     {"UWAGI", d.uwagi},
                     {"NR_FO", d.nr_fo},
                     {"STATUS", d.status},
                     {"ZAP", d.zaplacono.parametr()},
                     {"DOZAP", d.pozostaje.parametr()},
                     {"DF", d.df}};
        if (d.taksa) p.push_back({"TAKSA", d.taksa->parametr()});
        q.bind(p);
        q.execute();
        z.id_dok = int(q.asInt("ID_DOK"));
    }
    const db::Params dok{{"ID_DOK", z.id_dok}};

    // Only cash rows without a document are taken, so advances bound to another one stay there.
    if (z_pobytow) {
        if (d.platnik_na_zaliczkach)
            Wykonaj(st,
                    "update L_KASA set ID_DOK = :ID_DOK, ID_GO = :GO where ID_PB in (" + pobyty +
                        ") and coalesce(ID_DOK, 0) = 0",
                    {{"ID_DOK", z.id_dok}, {"GO", d.rozliczenie.platnik}});
        else
            Wykonaj(st,
                    "update L_KASA set ID_DOK = :ID_DOK where ID_PB in (" + pobyty + ") and coalesce(ID_DOK, 0) = 0",
                    dok);
    }
    Procedura(st, "KOP_ZAWART_BAZA", z.id_dok, 0, 0, "L_POZDOK", st.komp);
    Zapisz_ptu(st, z.id_dok, d.tryb_ptu);

    Powiaz_pobyty(st, d.rozliczenie.pobyty, z.id_dok);
    // Needs the lines already copied under id_dok.
    if (d.ruch_towarow) Procedura(st, "AKT_STANOW", z.id_dok, -1, 1);

    // The number checked against every other document (this one, just written, left out).
    const QString wynik = numeracja::Potwierdz_nr_dokumentu(st, d.typ, d.data_okresu, d.nr_dok, z.id_dok);
    // Any answer but "GOOD" is itself the text of the refusal.
    if (wynik != "GOOD") throw msg::Odmowa(wynik);
    if (d.platnosc) {
        // A copy, because d is const and the key, kind, number and date are known only here.
        Platnosc_dokumentu p = *d.platnosc;
        p.id_dok = z.id_dok;
        p.rodzaj = d.typ;
        p.pelny_nr = z.caly_nr;
        p.data = d.data_wst;
        Zaplata_dokumentu(st, p);
    }
    // Not reached when a step above throws, so a refused save does not release the held number
    // here.
    numeracja::Zablokuj_numer(st, d.typ, 0);
    return z;
}
