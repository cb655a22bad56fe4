// Saving a new or corrected receipt: one unit of work each, the caller's.
#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Obszar_pracy.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "documents/Druk_paragon.h"
#include "documents/Faktury.h"
#include "documents/Paragony.h"
#include "documents/Sprzedaz.h"
#include "documents/Wartosci_dokumentu.h"
#include "documents/Zawartosc.h"
#include "platform/messages/Odmowa.h"

#include <QDate>

namespace {

const QString& Przelew = Forma_przelew;
const QString& Karta = Forma_karta;

// The receipt's payment: what is paid beyond the advance (nothing by transfer) of the amount to pay.
Platnosc_dokumentu platnosc(const Naglowek_paragonu& n, Kwota zaliczka, const QString& data_karty, int platnik) {
    Platnosc_dokumentu p;
    const Kwota reszta = n.do_zaplaty() - zaliczka;
    p.do_zaplaty = n.do_zaplaty();
    p.zaplacono = zaliczka + (n.forma == Przelew ? Kwota() : reszta);
    p.forma = n.forma;
    p.termin = n.forma == Przelew ? n.termin : n.data_spr;
    p.id_go = platnik;
    p.nr_karty = n.nr_karty;
    p.odb_karty = n.wlasciciel;
    p.data_karty = data_karty;
    return p;
}

QString tekst(Stanowisko& st, const QString& sql, const db::Params& p = {}) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.open();
    return q.isEmpty() ? QString() : q.value(0).toString().trimmed();
}

// The checks every save makes before it writes; the number as an integer.
int sprawdz(const Naglowek_paragonu& n, Kwota zaliczka) {
    if (n.taksa < Kwota()) throw msg::Odmowa(Komunikat_ujemna_taksa, msg::Kind::Warning);
    if (n.brutto == Kwota()) throw msg::Odmowa(Wartosc_zerowa, msg::Kind::Warning);
    if (n.do_zaplaty() < Kwota()) throw msg::Odmowa(Wartosc_ujemna, msg::Kind::Warning);
    if (Numer_formy(n.forma) == 0)
        throw msg::Odmowa(QStringLiteral("Wybierz formę płatności z listy: gotówka, przelew albo karta."),
                          msg::Kind::Warning);
    if (n.forma == Karta) {
        if (n.do_zaplaty() - zaliczka < Kwota()) throw msg::Odmowa(Zaliczka_na_karte, msg::Kind::Warning);
        if (Dane_karty_wymagane == QLatin1String("T") && n.nr_karty.isEmpty())
            throw msg::Odmowa(Brak_nr_karty, msg::Kind::Warning);
        if (Dane_karty_wymagane == QLatin1String("T") && n.wlasciciel.isEmpty())
            throw msg::Odmowa(Brak_wlasciciela_karty, msg::Kind::Warning);
    }
    bool liczba = false;
    const int nr = n.nr.toInt(&liczba);
    if (!liczba || nr <= 0)
        throw msg::Odmowa(QStringLiteral("'%1' nie jest poprawną wartością liczbową.").arg(n.nr), msg::Kind::Error);
    if (QDate::fromString(n.data_spr, Qt::ISODate).isNull() ||
        (n.forma == Przelew && QDate::fromString(n.termin, Qt::ISODate).isNull()))
        throw msg::Odmowa(QStringLiteral("Niepoprawna data."), msg::Kind::Error);
    return nr;
}

// The goods of the work lines must be in stock unless stock may go below zero; the caller's unit
// then rolls back whatever it returned to stock first.
void sprawdz_stany(Stanowisko& st) {
    if (Ujemne_stany == QLatin1String("N")) Sprawdz_stany_sprzedazy(st);
}

void potwierdz_numer(Stanowisko& st, const QString& data, int nr, int id) {
    const QString wynik = numeracja::Potwierdz_nr_dokumentu(st, QStringLiteral("PA"), data, nr, id);
    if (wynik != QLatin1String("GOOD")) throw msg::Odmowa(wynik, msg::Kind::Warning);
}

// The stays a settlement marked: the one stay, or those with ZNAK 'R' of this workstation.
db::Params parametry_rozliczenia(Stanowisko& st, const Rozliczenie_paragonu& r) {
    return {{"PB", r.pobyt}, {"KOMP", st.komp}, {"STAN", Stanowisko_obszaru(st.komp)}};
}
QList<int> pobyty_rozliczenia(Stanowisko& st, const Rozliczenie_paragonu& r) {
    QList<int> w;
    if (!r.pobyty.empty()) {
        for (int pb : r.pobyty) w << pb;
        return w;
    }
    if (r.pobyt > 0) {
        w << r.pobyt;
        return w;
    }
    if (!r.wiele) return w;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select ID_PB from L_POBYT where ZNAK = 'R' and KOMP in (:KOMP, :STAN) order by ID_PB"));
    q.bind(parametry_rozliczenia(st, r));
    q.open();
    const int n = q.fetchAll();
    for (int i = 0; i < n; ++i, q.next()) w << int(q.asInt("ID_PB"));
    return w;
}

void linie(Stanowisko& st, int id) {
    Zapisz_pozycje(st, id, QStringLiteral("L_POZDOK"));
    Zapisz_ptu(st, id, 2);
    Procedura_z_odmowa(st, "AKT_STANOW", id, -1, 1);
}

}  // namespace

QString Komunikat_reszty(Kwota reszta) {
    if (reszta > Kwota()) return QStringLiteral("Należy pobrać od klienta %1 zł !").arg(reszta.tekst());
    if (reszta < Kwota()) return QStringLiteral("Należy zwrócić klientowi %1 zł !").arg(reszta.modul().tekst());
    return {};
}

bool Pytanie_fisk_po_poprawie(const QString& df, const QString& powtorny_wydruk) {
    return df.isEmpty() || (df == QLatin1String("F") && powtorny_wydruk == QLatin1String("T"));
}

namespace {
// The header with the totals of the lines the save stores, not those the contents window last
// handed back.
Naglowek_paragonu z_sumami_linii(Stanowisko& st, Naglowek_paragonu n) {
    const Sumy_zawartosci s = Sumy_zawartosci_obszaru(st, 2);
    n.netto = s.netto;
    n.brutto = s.brutto;
    return n;
}
}  // namespace

Zapisany_paragon Zapisz_nowy_paragon(Stanowisko& st, const Naglowek_paragonu& naglowek, const Rozliczenie_paragonu& r,
                                     const QString& dzis) {
    const Naglowek_paragonu n = z_sumami_linii(st, naglowek);
    const int nr = sprawdz(n, r.zaliczka);
    Sprawdz_wartosci_dokumentu(
        st, {QStringLiteral("PA"), nr, n.data_spr, n.termin, 0, n.taksa, {}, n.wlasciciel, n.uwagi, {}, n.nr_karty});
    Dokument_sprzedazy d;
    d.typ = QStringLiteral("PA");
    d.nr_dok = nr;
    d.data_wst = d.data_spr = d.data_okresu = n.data_spr;
    d.godz = Czas_teraz();
    d.sposob = 2;
    d.netto = n.netto;
    d.brutto = n.brutto;
    d.taksa = n.taksa;
    d.zaplacono = n.do_zaplaty();  // ZAP: the amount to pay
    d.nr_fo = Numer_formy(n.forma);
    d.odb = n.forma == Karta ? n.wlasciciel : QString();
    d.uwagi = n.uwagi;
    d.df = QString();
    // The balance after the advance is paid now (by transfer later), or the advance's excess returned.
    const Kwota reszta = n.do_zaplaty() - r.zaliczka;
    d.platnosc = platnosc(n, r.zaliczka, dzis, r.platnik);
    // The cash row's number is held before the save: the cash numbering, which other workstations'
    // cash windows wait for, is then not taken through the whole save and its commit.
    if (n.forma == Forma_gotowka && reszta > Kwota()) {
        d.platnosc->typ_kasy = QStringLiteral("KP");
        d.platnosc->nr_kasy = numeracja::Trzymaj_nr_kasy_do_zapisu(st, d.platnosc->typ_kasy, Data_z_pola(n.data_spr));
    }
    for (int pb : pobyty_rozliczenia(st, r)) d.rozliczenie.pobyty.push_back(pb);
    d.rozliczenie.platnik = r.platnik;
    d.rozliczenie.zapis = r.zapis;
    d.platnik_na_zaliczkach = true;
    d.ujemne_stany = Ujemne_stany != QLatin1String("N");
    d.tryb_ptu = 2;
    const Zapisany_dokument z = Zapisz_dokument_sprzedazy(st, d);
    // A receipt for the fiscal printer is refused here, before it is saved and sent.
    if (Drukarka_fiskalna == QLatin1String("T"))
        if (const QString zerowe = Kwoty_zerowe_fisk(st, z.id_dok); !zerowe.isEmpty())
            throw msg::Odmowa(zerowe, msg::Kind::Warning);
    return {z.id_dok, z.caly_nr, reszta, QString(), z.komunikaty};
}

namespace {
// The edit's save; a conflict the engine reports on the way is refused below in the form's words.
Zapisany_paragon zapisz_poprawiony(Stanowisko& st, int id, const Naglowek_paragonu& naglowek) {
    const Naglowek_paragonu n = z_sumami_linii(st, naglowek);
    Sprawdz_zmiane_dokumentu(st, id);
    // Held now: an invoice made from it meanwhile has committed, or waits for this unit.
    if (Jest_korekta(st, id)) throw msg::Odmowa(Paragon_z_faktura_popraw, msg::Kind::Warning);
    // Before any row of the receipt is written: what the form read is what is booked against.
    Sprawdz_dokument_formularza(st, naglowek.odczyt);
    const Kwota zaliczka = Wplaty_pobytow(st, id);
    const int nr = sprawdz(n, zaliczka);
    Sprawdz_wartosci_dokumentu(
        st, {QStringLiteral("PA"), nr, n.data_spr, n.termin, 0, n.taksa, {}, n.wlasciciel, n.uwagi, {}, n.nr_karty});
    Zablokuj_towary_dokumentu(st, id);
    Procedura_z_odmowa(st, "AKT_STANOW", id, 1, 1);
    sprawdz_stany(st);
    potwierdz_numer(st, n.data_spr, nr, id);

    Zapisany_paragon z;
    z.id_dok = id;
    z.caly_nr = Pelny_numer_dokumentu(st, nr, n.data_spr);
    Wykonaj_z_odmowa(
        st,
        "update L_DOKUMENTY set ID_FI = 0, DATA_SPR = :DATA, NR_DOK = :NR, ROK = :ROK, MIESIAC = :MIESIAC, "
        "CALY_NR = :CALY_NR, CENA_WST = 'B', WART_NU = :NU, WART_BU = :BU, WART_VU = :VU, KOD_UZYT = "
        ":UZYT, ODB = :ODB, UWAGI = :UWAGI, NR_FO = :FO, ZAP = :ZAP, TAKSA_KL = :TAKSA where ID_DOK = "
        ":ID_DOK",
        {{"DATA", n.data_spr},
         {"NR", nr},
         {"ROK", n.data_spr.left(4).toInt()},
         {"MIESIAC", n.data_spr.mid(5, 2).toInt()},
         {"CALY_NR", z.caly_nr},
         {"NU", n.netto.parametr()},
         {"BU", n.brutto.parametr()},
         {"VU", (n.brutto - n.netto).parametr()},
         {"UZYT", st.kod_uzytkownika},
         {"ODB", n.forma == Karta ? n.wlasciciel : QString()},
         {"UWAGI", n.uwagi},
         {"FO", Numer_formy(n.forma)},
         {"ZAP", n.do_zaplaty().parametr()},
         {"TAKSA", n.taksa.parametr()},
         {"ID_DOK", id}});
    // The stays' advance stays bound and counted; only the rest is booked.
    z.reszta = n.do_zaplaty() - zaliczka;
    const db::Params p{{"ID_DOK", id}};
    Platnosc_dokumentu pl = platnosc(n, zaliczka, n.data_spr, 0);
    pl.id_dok = id;
    pl.rodzaj = QStringLiteral("PA");
    pl.pelny_nr = z.caly_nr;
    pl.data = n.data_spr;
    Zaplata_dokumentu(st, pl);
    const Wydrukowane_pozycje wydrukowane = Wydrukowane_pozycje_dokumentu(st, id);
    Usun_pozycje_dokumentu(st, id);
    Usun_ptu(st, id);
    linie(st, id);
    Przywroc_wydrukowane(st, id, wydrukowane);
    z.df = tekst(st, QStringLiteral("select DF from L_DOKUMENTY where ID_DOK = :ID_DOK"), p);
    return z;
}
}  // namespace

Zapisany_paragon Zapisz_poprawiony_paragon(Stanowisko& st, int id, const Naglowek_paragonu& naglowek) {
    return Chroniony_zapis(Komunikat_zmiany_dokumentu(naglowek.odczyt),
                           [&] { return zapisz_poprawiony(st, id, naglowek); });
}

void Cofnij_rozliczenie_paragonu(Stanowisko& st, const Rozliczenie_paragonu& r) {
    if (!Cofnij_rozliczenie_dokumentu) return;
    Rozliczenie_dokumentu d;
    for (int pb : pobyty_rozliczenia(st, r)) d.pobyty.push_back(pb);
    d.platnik = r.platnik;
    Cofnij_rozliczenie_dokumentu(st, d);
}
