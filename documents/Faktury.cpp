/*
 * Stores, rewrites, removes and reads sales invoices, the rows of L_DOKUMENTY typed "FS".
 * Preparing and saving are separate calls that meet through the work lines of the station's area:
 * a preparation empties or refills them, and an ordinary save takes its totals from what they hold
 * by then. An invoice made from a receipt is told apart by STATUS 'P', with the receipt's key in
 * ID_KOR, and takes its own branch in the saves and the delete because goods and money were booked
 * with the receipt. Broken rules are thrown as msg::Odmowa, so a caller that catches one part way
 * has to roll its transaction back.
 */
#include "documents/Faktury.h"

#include "core/Bledy_bazy.h"
#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Teksty.h"
#include "core/Zapytania.h"
#include "documents/Paragony.h"
#include "documents/Wartosci_dokumentu.h"
#include "documents/Zawartosc.h"
#include "platform/messages/Odmowa.h"

#include <chrono>

// Empty until something is assigned to it. Calling an empty std::function throws
// std::bad_function_call, so a caller tests it first.
std::function<void(Stanowisko&, const Rozliczenie_dokumentu&)> Cofnij_rozliczenie_dokumentu;

namespace {

const QString kFs = QStringLiteral("FS");

// Null and blank both come back as an empty string, and padding is cut off, so callers can compare
// codes such as "T" or "P" directly without asking about null.
QString tekst(const db::Query& q, const QString& pole) {
    return q.isNull(pole) ? QString() : q.asString(pole).trimmed();
}

// The invoice with its buyer, payment form, open item and its own card row: one row per invoice.
const QString kFaktura = QStringLiteral(
    "select D.*, F.NAZWA_FI_1, F.NIP_FI, F.MIASTO_FI, F.ULICA_FI, F.NR_FI, F.DETAL, O.NAZWA_FO, Z.WART_ZAL, "
    "Z.DATA_ZAP, K.NR_KARTY from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI "
    "left join FORMY O on O.NR_FO = D.NR_FO left join L_ZALEG Z on Z.ID_DOK = D.ID_DOK "
    "left join L_KART K on K.ID_DOK = D.ID_DOK and K.Z_DOK = 'T' where D.ID_DOK = :ID_DOK");

// Shared by the plain read, the edit's preparation, the edit's save and the information window. It
// leaves zaplacono_obce and odczyt at their defaults; the edit's preparation fills those.
Dane_faktury czytaj(Stanowisko& st, int id_dok) {
    db::Query q(st.polaczenie, st.transakcja);
    // A document of another type is refused in the same words as a missing one, so the id of a
    // receipt can't be read as an invoice here.
    if (Otworz(q, kFaktura, {{"ID_DOK", id_dok}}) == 0 || tekst(q, "TYP_DOK") != kFs)
        throw msg::Odmowa(QStringLiteral("Brak wybranego dokumentu !"));
    Dane_faktury d;
    d.id_dok = id_dok;
    d.nr_dok = int(q.asInt("NR_DOK"));
    d.caly_nr = tekst(q, "CALY_NR");
    d.data_wst = tekst(q, "DATA_WST");
    d.data_spr = tekst(q, "DATA_SPR");
    d.id_fi = int(q.asInt("ID_FI"));
    d.nazwa_fi = tekst(q, "NAZWA_FI_1");
    d.nip = tekst(q, "NIP_FI");
    d.miasto = tekst(q, "MIASTO_FI");
    d.ulica = tekst(q, "ULICA_FI");
    d.nr = tekst(q, "NR_FI");
    d.detal = tekst(q, "DETAL") == "T";
    d.cena_wst = tekst(q, "CENA_WST");
    d.netto = Kwota::z_pola(q, "WART_NU");
    d.brutto = Kwota::z_pola(q, "WART_BU");
    d.taksa = Kwota::z_pola(q, "TAKSA_KL");
    d.zaplacono = Kwota::z_pola(q, "ZAP");
    d.pozostaje = Kwota::z_pola(q, "DOZAP");
    d.zaleglosc = Kwota::z_pola(q, "WART_ZAL");
    d.nr_fo = int(q.asInt("NR_FO"));
    d.forma = tekst(q, "NAZWA_FO");
    d.termin = tekst(q, "DATA_ZAP");
    d.nr_karty = tekst(q, "NR_KARTY");
    d.odb = tekst(q, "ODB");
    d.uwagi = tekst(q, "UWAGI");
    d.status = tekst(q, "STATUS");
    d.df = tekst(q, "DF");
    return d;
}

// Used by the new invoice and the edit alike. Text made of spaces counts as missing, and nothing
// is asked for when the payment is not by card or the setting is off.
void sprawdz_karte(bool karta, const QString& nr_karty, const QString& odb, const Warunki_faktury& w) {
    if (!karta || !w.dane_karty_wymagane) return;
    if (nr_karty.trimmed().isEmpty()) throw msg::Odmowa(QStringLiteral("Musisz podać nr karty płatniczej !"));
    if (odb.trimmed().isEmpty()) throw msg::Odmowa(QStringLiteral("Musisz podać nazwisko odbierającego fakturę !"));
}

// ID_KOR is taken for a receipt's key, so this is to be asked of an invoice with STATUS 'P'.
int paragon_faktury(Stanowisko& st, int id_faktury) {
    return int(Liczba(st, "select ID_KOR from L_DOKUMENTY where ID_DOK = :ID", {{"ID", id_faktury}}));
}

// What is paid of a receipt's amount: all of it, less what its open item still asks.
Kwota zaplacono_paragonu(Stanowisko& st, int id_paragonu, Kwota do_zaplaty) {
    // No open item means nothing is owed, so the whole amount counts as paid. With an item, 100.00
    // to pay and 30.00 still asked give 70.00 paid; the two limits below keep an item of 130.00
    // from giving -30.00, and a negative item from giving more than the amount.
    if (Liczba(st, "select count(*) from L_ZALEG where ID_DOK = :ID", {{"ID", id_paragonu}}) == 0) return do_zaplaty;
    Kwota z = do_zaplaty - Suma_kwot(st, "select WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", id_paragonu}});
    if (z < Kwota()) z = Kwota();
    if (z > do_zaplaty) z = do_zaplaty;
    return z;
}

// Turns the "not found" 0 into a refusal, so a save never goes on with 0 as its payment form.
int numer_formy(const QString& forma) {
    const int n = Numer_formy_platnosci(forma);
    if (n == 0) throw msg::Odmowa(QStringLiteral("Wybierz formę płatności z listy !"));
    return n;
}

}  // namespace

// The comparison is exact, letter case included. The numbers are the NR_FO keys joined with FORMY
// and must agree with Nazwa_formy_platnosci, which maps them back.
int Numer_formy_platnosci(const QString& forma) {
    if (forma == Forma_gotowka_dok) return 1;
    if (forma == Forma_przelew_dok) return 2;
    if (forma == Forma_karta_dok) return 3;
    return 0;
}

QString Nazwa_formy_platnosci(int nr_fo) {
    switch (nr_fo) {
    case 1: return Forma_gotowka_dok;
    case 2: return Forma_przelew_dok;
    case 3: return Forma_karta_dok;
    default: return {};
    }
}

// ------------------------------------------------------------------ field rules

Platnosc_faktury Zmiana_zaplaty(Platnosc_faktury p) {
    // The advance is applied first and the cap last, so the cap wins when they collide: an advance
    // of 120.00 against 100.00 to pay raises the paid amount to 120.00 and then cuts it to 100.00.
    // What remains to pay is therefore never below zero after this call.
    if (p.zaplacono < p.zaliczka) p.zaplacono = p.zaliczka;
    if (p.zaplacono > p.do_zaplaty()) p.zaplacono = p.do_zaplaty();
    return p;
}

Platnosc_faktury Zmiana_formy(Platnosc_faktury p, const QString& forma) {
    p.forma = forma;
    // The zero for a transfer is a starting value that the rule below may raise. With 200.00 to
    // pay and an advance of 50.00, a transfer ends at 50.00 paid and 150.00 remaining.
    p.zaplacono = forma == Forma_przelew_dok ? Kwota() : p.do_zaplaty();
    return Zmiana_zaplaty(p);
}

Platnosc_faktury Zmiana_taksy(Platnosc_faktury p, Kwota taksa) {
    p.taksa = taksa;
    // Only a lower amount to pay changes what was paid. With a gross of 100.00 and 110.00 paid,
    // cutting the fee from 10.00 to 4.00 brings the paid amount to 104.00; raising it back to
    // 10.00 leaves 104.00 paid and 6.00 remaining.
    if (p.do_zaplaty() < p.zaplacono) p.zaplacono = p.do_zaplaty();
    return p;
}

// ------------------------------------------------------------------ the new invoice

int Przygotuj_nowa_fakture(Stanowisko& st, const QString& dzis) {
    Wyczysc_pozycje_obszaru(st);
    return numeracja::Przydziel_nr_dokumentu(st, kFs, dzis);
}

QString Komunikat_do_pobrania(Kwota d) {
    if (d > Kwota()) return "Należy pobrać od klienta " + d.tekst() + " zł !";
    // The wording carries the direction, so the amount is shown without its minus sign.
    if (d < Kwota()) return "Należy zwrócić klientowi " + d.modul().tekst() + " zł !";
    return {};
}

void Sprawdz_nowa_fakture(const Nowa_faktura& f, Kwota brutto, Kwota zaliczka, const Warunki_faktury& w) {
    if (f.id_fi == 0) throw msg::Odmowa(QStringLiteral("Musisz wybrać firmę !"));
    if (f.taksa < Kwota()) throw msg::Odmowa(Komunikat_ujemna_taksa);
    if (brutto + f.taksa < Kwota()) throw msg::Odmowa(Komunikat_ujemna_wartosc_faktury);
    const bool karta = f.forma == Forma_karta_dok;
    // Only money that would have to go back is refused: 100.00 to pay with an advance of 120.00
    // gives -20.00 and stops here, while an advance of exactly 100.00 passes.
    if (karta && brutto + f.taksa - zaliczka < Kwota())
        throw msg::Odmowa(QStringLiteral(
            "Zaliczka była większa od kwoty do zapłaty ! Zwrotu nadpłaty nie można dokonać na kartę !!!"));
    sprawdz_karte(karta, f.nr_karty, f.odb, w);
}

namespace {
constexpr int kCzekanie_na_paragon_ms = 1500;  // how long the save waits for a receipt another save holds
}  // namespace

Wynik_faktury Zapisz_fakture(Stanowisko& st, const Nowa_faktura& f, const Warunki_faktury& w) {
    const bool z_paragonu = f.z_paragonu.id_paragonu != 0;
    // Any basis other than 1 is treated as gross, and an invoice from a receipt is gross whatever
    // the form holds.
    const int sposob = z_paragonu || f.sposob != 1 ? 2 : 1;
    const Sumy_zawartosci sumy = Sumy_zawartosci_obszaru(st, z_paragonu ? 2 : sposob);
    // A receipt brings no advance of stays with it; what was paid of it is worked out further down
    // from its open item.
    const Kwota zaliczka = z_paragonu ? Kwota() : Zaliczki_pobytow(st, f.rozliczenie.pobyty);
    Sprawdz_nowa_fakture(f, sumy.brutto, zaliczka, w);
    Sprawdz_wartosci_dokumentu(
        st, {kFs, f.nr_dok, f.data, f.termin, f.id_fi, f.taksa, f.zaplacono, f.odb, f.uwagi, {}, f.nr_karty});
    // Resolved here, after the checks of the form's values and before the receipt is touched, so a
    // form refused for its own values neither waits for the receipt nor locks it.
    const int nr_fo = numer_formy(f.forma);
    if (z_paragonu) {
        // The receipt held to the end of the save: two invoices are never made from one receipt. One
        // another workstation's save holds (an invoice from it, its correction) is waited for a
        // moment; what that save left is then told below.
        db::Query q(st.polaczenie, st.transakcja);
        if (!Ponawiaj_do(
                [&] {
                    // WITH LOCK keeps the row locked until the transaction ends, so another save
                    // that locks the same receipt can't slip between the checks below and the
                    // writing of the invoice.
                    Otworz(q, "select TYP_DOK from L_DOKUMENTY where ID_DOK = :ID with lock",
                           {{"ID", f.z_paragonu.id_paragonu}});
                },
                std::chrono::steady_clock::now() + std::chrono::milliseconds(kCzekanie_na_paragon_ms)))
            throw msg::Odmowa(Paragon_zajety);
        // Judged after the wait, because the receipt may have been removed by the save that was
        // holding it.
        if (q.isEmpty() || tekst(q, "TYP_DOK") != "PA") throw msg::Odmowa(QStringLiteral("Brak wybranego dokumentu !"));
        // Asked again although Wczytaj_paragon_do_faktury has asked already: another workstation
        // may have issued the invoice while this form was open. It follows the lock, since before
        // that another save could still be adding the very row it counts.
        if (Liczba(st, "select count(*) from L_DOKUMENTY where ID_KOR = :ID", {{"ID", f.z_paragonu.id_paragonu}}) > 0)
            throw msg::Odmowa(QStringLiteral("Z tego paragonu faktura została już wystawiona !!!"));
        // The lines and amount are the receipt's as the form read them.
        if (!f.z_paragonu.odcisk.isEmpty() && Odcisk_paragonu(st, f.z_paragonu.id_paragonu) != f.z_paragonu.odcisk)
            throw msg::Odmowa(Paragon_zmieniony);
    }

    Platnosc_faktury p{sumy.brutto, f.taksa, f.zaplacono, zaliczka, f.forma};
    // The field rule is applied again to what the form sent, so 500.00 typed against 300.00 to pay
    // is booked as 300.00.
    p = Zmiana_zaplaty(p);
    // Paid as the receipt's item says, whatever its form proposes.
    if (z_paragonu) p.zaplacono = zaplacono_paragonu(st, f.z_paragonu.id_paragonu, p.do_zaplaty());
    // With a zero advance the rule above has already lifted a negative amount to zero. This
    // catches the case where the advance is itself negative and lets a negative payment through.
    if (p.zaplacono < Kwota()) throw msg::Odmowa(QStringLiteral("Kwota zapłaty nie może być ujemna !"));
    const Kwota z = p.do_zaplaty();

    Dokument_sprzedazy d;
    d.typ = kFs;
    d.nr_dok = f.nr_dok;
    d.data_wst = f.data;
    d.godz = f.godz;
    d.id_fi = f.id_fi;
    d.sposob = sposob;
    d.netto = sumy.netto;
    d.zaplacono = p.zaplacono;
    d.pozostaje = p.pozostaje();
    d.nr_fo = nr_fo;
    d.odb = f.odb;
    d.uwagi = f.uwagi;
    d.ujemne_stany = w.ujemne_stany;
    // This branch fills neither d.platnosc nor d.rozliczenie and switches the goods movement off,
    // since booking them here would count the receipt's money and goods twice. The sale date is
    // the receipt's, while the issue date stays the form's.
    if (z_paragonu) {
        d.data_okresu = f.dzis;
        d.data_spr = f.z_paragonu.data_sprzedazy;
        d.id_kor = f.z_paragonu.id_paragonu;
        d.brutto = z;  // the amount to pay, the fee in it
        d.status = "P";
        d.df = "F";
        d.ruch_towarow = false;
        d.tryb_ptu = 2;
    } else {
        d.data_okresu = f.data;
        d.data_spr = f.data;
        // Gross and fee are kept apart here: lines of 100.00 and a fee of 5.00 go in as 100.00 and
        // 5.00, whereas the branch above passes 105.00 as the gross and sets no fee.
        d.brutto = sumy.brutto;
        d.taksa = f.taksa;
        Platnosc_dokumentu pl;
        pl.do_zaplaty = z;
        pl.zaplacono = p.zaplacono;
        pl.forma = f.forma;
        pl.termin = f.termin;
        pl.id_fi = f.id_fi;
        pl.id_go = f.rozliczenie.platnik;
        pl.nr_karty = f.nr_karty;
        pl.odb_karty = f.odb;
        pl.data_karty = f.dzis;
        d.platnosc = pl;
        d.rozliczenie = f.rozliczenie;
        d.tryb_ptu = sposob;
    }
    const Zapisany_dokument zap = Zapisz_dokument_sprzedazy(st, d);
    // The advance is already in the till, so the cashier is told the difference. Paid 200.00 with
    // an advance of 50.00 gives 150.00 to collect; an advance of 120.00 with 100.00 to pay was
    // capped at 100.00 and gives -20.00, to be handed back.
    return {zap.id_dok, zap.caly_nr, z_paragonu ? Kwota() : p.zaplacono - zaliczka, zap.komunikaty};
}

// ------------------------------------------------------------------ from a receipt

Paragon_faktury Wczytaj_paragon_do_faktury(Stanowisko& st, int id_paragonu) {
    if (Liczba(st, "select count(*) from L_DOKUMENTY where ID_KOR = :ID", {{"ID", id_paragonu}}) > 0)
        throw msg::Odmowa(QStringLiteral("Z tego paragonu faktura została już wystawiona !!!"));
    db::Query q(st.polaczenie, st.transakcja);
    // The type is part of the condition, so a document that is not a receipt gives no row and is
    // refused like a missing one.
    if (Otworz(q,
               "select D.DATA_SPR, D.NR_FO, O.NAZWA_FO, Z.DATA_ZAP, K.NR_KARTY, K.ODB_K from L_DOKUMENTY D "
               "left join FORMY O on O.NR_FO = D.NR_FO left join L_ZALEG Z on Z.ID_DOK = D.ID_DOK "
               "left join L_KART K on K.ID_DOK = D.ID_DOK and K.Z_DOK = 'T' "
               "where D.ID_DOK = :ID and D.TYP_DOK = 'PA'",
               {{"ID", id_paragonu}}) == 0)
        throw msg::Odmowa(QStringLiteral("Brak wybranego dokumentu !"));
    Paragon_faktury p;
    p.id_dok = id_paragonu;
    p.data_sprzedazy = tekst(q, "DATA_SPR");
    p.forma = tekst(q, "NAZWA_FO");
    // Falls back on the built-in names when FORMY has no name for the number, so the form still
    // gets a text that Numer_formy_platnosci recognises.
    if (p.forma.isEmpty()) p.forma = Nazwa_formy_platnosci(int(q.asInt("NR_FO")));
    p.termin = tekst(q, "DATA_ZAP");
    p.nr_karty = tekst(q, "NR_KARTY");
    p.odb_karty = tekst(q, "ODB_K");
    // The work lines are replaced only after both refusals above, so a receipt that can't be used
    // leaves the area as it was.
    Wyczysc_pozycje_obszaru(st);
    Wczytaj_pozycje(st, id_paragonu, "L_POZDOK");
    // The same gross basis as Zapisz_fakture uses for a receipt, so the form shows the totals that
    // the save will work out.
    const Sumy_zawartosci s = Sumy_zawartosci_obszaru(st, 2);
    p.netto = s.netto;
    p.brutto = s.brutto;
    p.zaplacono = zaplacono_paragonu(st, id_paragonu, s.brutto);
    // Goes back to Zapisz_fakture in Faktura_z_paragonu::odcisk, where a different value read at
    // that time refuses the save.
    p.odcisk = Odcisk_paragonu(st, id_paragonu);
    return p;
}

// ------------------------------------------------------------------ edit

Dane_faktury Czytaj_fakture(Stanowisko& st, int id_dok) { return czytaj(st, id_dok); }

Dane_faktury Przygotuj_edycje_faktury(Stanowisko& st, int id_dok) {
    // Comes first, so that a corrected invoice is refused before the work lines are replaced.
    if (Jest_korekta(st, id_dok)) throw msg::Odmowa(Korekta_nie_modyfikowac);
    // What the form is saved against, before the values it shows; an invoice made from a receipt
    // stays so, and the receipt's payments are what it shows as paid.
    const int id_paragonu =
        int(Liczba(st, "select case when STATUS = 'P' then ID_KOR else 0 end from L_DOKUMENTY where ID_DOK = :ID",
                   {{"ID", id_dok}}));
    Odczyt_formularza odczyt;
    Czytaj_dokument_formularza(st, odczyt, id_dok, id_paragonu != 0 ? id_paragonu : id_dok);
    Dane_faktury d = czytaj(st, id_dok);
    d.odczyt = std::move(odczyt);
    if (d.status == "P") {
        // Replaces the stored ZAP and DOZAP in what the form shows, not in the database. For an
        // invoice of 100.00 whose receipt still asks 30.00, it shows 70.00 paid and 30.00
        // remaining.
        d.zaplacono = zaplacono_paragonu(st, id_paragonu, d.brutto + d.taksa);
        d.pozostaje = d.brutto + d.taksa - d.zaplacono;
        d.zaleglosc = d.pozostaje;
    } else {
        // Meant for the form's lower limit; the save works the figure out anew and does not take
        // it from the form.
        d.zaplacono_obce = Zaplacono_poza_wlasnymi(st, id_dok, "N");
    }
    Wyczysc_pozycje_obszaru(st);
    Wczytaj_pozycje(st, id_dok, "L_POZDOK");
    return d;
}

namespace {
// The edit's save; a conflict the engine reports on the way is refused below in the form's words.
Wynik_faktury popraw_fakture(Stanowisko& st, const Poprawiona_faktura& f, const Warunki_faktury& w) {
    // These checks repeat those of Sprawdz_nowa_fakture without its comparison of the advance with
    // a card payment. They read nothing from the invoice, so an incomplete form is refused first.
    if (f.id_fi == 0) throw msg::Odmowa(QStringLiteral("Musisz wybrać firmę !"));
    if (f.taksa < Kwota()) throw msg::Odmowa(Komunikat_ujemna_taksa);
    const bool karta = f.forma == Forma_karta_dok;
    sprawdz_karte(karta, f.nr_karty, f.odb, w);
    // The lines' total below zero is told as such, before the paid box that follows it.
    if (Liczba(st, "select count(*) from L_DOKUMENTY where ID_DOK = :ID and STATUS = 'P'", {{"ID", f.id_dok}}) == 0 &&
        Sumy_zawartosci_obszaru(st, f.sposob == 1 ? 1 : 2).brutto + f.taksa < Kwota())
        throw msg::Odmowa(Komunikat_ujemna_wartosc_faktury);
    Sprawdz_wartosci_dokumentu(
        st, {kFs, f.nr_dok, f.data, f.termin, f.id_fi, f.taksa, f.zaplacono, f.odb, f.uwagi, {}, f.nr_karty});
    Sprawdz_zmiane_dokumentu(st, f.id_dok);
    // The preparation asked this too, but a correction may have been issued while the form was
    // open.
    if (Jest_korekta(st, f.id_dok)) throw msg::Odmowa(Korekta_nie_modyfikowac);
    // Before any row of the invoice is written: what the form read is what is booked against.
    Sprawdz_dokument_formularza(st, f.odczyt);
    // Read before the update overwrites it: the old buyer, status and payment form are needed
    // below, and for an invoice made from a receipt the old amounts and fee are carried over as
    // well.
    const Dane_faktury stara = czytaj(st, f.id_dok);
    const bool z_paragonu = stara.status == "P";
    // A payment booked later was made by the buyer it names.
    if (f.id_fi != stara.id_fi)
        if (const QStringList z = Zaplaty_pozniejsze(st, f.id_dok); !z.isEmpty())
            throw msg::Odmowa("Do tej faktury zaksięgowano już zapłaty: " + z.join(", ") +
                              ". Nabywcy nie można zmienić.");
    // An invoice made from a receipt keeps its stored payment form, and the one sent by the form
    // is not looked at.
    const int nr_fo = z_paragonu ? stara.nr_fo : numer_formy(f.forma);
    // The goods are locked before the first AKT_STANOW call changes their stock; an invoice made
    // from a receipt moves none and needs no lock.
    if (!z_paragonu) Zablokuj_towary_dokumentu(st, f.id_dok);

    // The answer is either "GOOD" or the text of the refusal, which is passed to the user
    // unchanged. The invoice's own id goes along because the number may be one it already holds.
    const QString wynik = numeracja::Potwierdz_nr_dokumentu(st, kFs, f.data, f.nr_dok, f.id_dok);
    if (wynik != "GOOD") throw msg::Odmowa(wynik);

    const int sposob = f.sposob == 1 ? 1 : 2;
    Kwota netto = stara.netto, brutto = stara.brutto;
    if (!z_paragonu) {
        // Puts the old lines back into stock while they are still in L_POZDOK, and has to come
        // before the check. With 2 in stock, an old line of 5 and a new one of 6, the check sees 7
        // and passes; without the return it would see 2 and refuse.
        Procedura(st, "AKT_STANOW", f.id_dok, 1, 1);
        if (!w.ujemne_stany) Sprawdz_stany_sprzedazy(st);
        const Sumy_zawartosci s = Sumy_zawartosci_obszaru(st, sposob);
        netto = s.netto;
        brutto = s.brutto;
    }
    // An invoice made from a receipt has the receipt's fee inside its amount already.
    const Kwota taksa = z_paragonu ? stara.taksa : f.taksa;
    // Paid never below what other rows than the invoice's own pay; of an invoice made from a
    // receipt, what the receipt's item says.
    Platnosc_faktury p{brutto, z_paragonu ? Kwota() : taksa, f.zaplacono,
                       z_paragonu ? Kwota() : Zaplacono_poza_wlasnymi(st, f.id_dok, "N"), f.forma};
    // The amount passed is the stored gross alone, in line with the zero fee given to p above;
    // adding the fee here would count it twice.
    if (z_paragonu) p.zaplacono = zaplacono_paragonu(st, paragon_faktury(st, f.id_dok), brutto);
    p = Zmiana_zaplaty(p);
    if (p.zaplacono < Kwota()) throw msg::Odmowa(QStringLiteral("Kwota zapłaty nie może być ujemna !"));
    const Kwota z = p.do_zaplaty();
    // Built anew because the edit may have changed the number or the date it is made from.
    const QString caly_nr = Pelny_numer_dokumentu(st, f.nr_dok, f.data);
    // The date has to be text with the year first: "2024-05-17" gives ROK 2024 from its first four
    // characters and MIESIAC 5 from the two at position 5. VAT is stored as gross less net, so
    // 123.00 and 100.00 give 23.00 and the three amounts always agree.
    Wykonaj(st,
            "update L_DOKUMENTY set ID_FI = :ID_FI, DATA_SPR = :D, DATA_WST = :D, GODZ_WST = :GODZ, NR_DOK = :NR, "
            "ROK = :ROK, MIESIAC = :MIESIAC, CALY_NR = :CALY, CENA_WST = :CENA, WART_NU = :NU, WART_BU = :BU, "
            "WART_VU = :VU, KOD_UZYT = :KOD, ODB = :ODB, UWAGI = :UWAGI, NR_FO = :NR_FO, ZAP = :ZAP, "
            "DOZAP = :DOZAP, TAKSA_KL = :TAKSA where ID_DOK = :ID_DOK",
            {{"ID_FI", f.id_fi},
             {"D", f.data},
             {"GODZ", f.godz},
             {"NR", f.nr_dok},
             {"ROK", f.data.left(4).toInt()},
             {"MIESIAC", f.data.mid(5, 2).toInt()},
             {"CALY", caly_nr},
             {"CENA", sposob == 1 ? "N" : "B"},
             {"NU", netto.parametr()},
             {"BU", brutto.parametr()},
             {"VU", (brutto - netto).parametr()},
             {"KOD", st.kod_uzytkownika},
             {"ODB", f.odb},
             {"UWAGI", f.uwagi},
             {"NR_FO", nr_fo},
             {"ZAP", p.zaplacono.parametr()},
             {"DOZAP", p.pozostaje().parametr()},
             {"TAKSA", taksa.parametr()},
             {"ID_DOK", f.id_dok}});
    if (!z_paragonu) {
        // The stays' advances and the later payments stay as they are; only the difference is booked.
        Platnosc_dokumentu pl;
        pl.id_dok = f.id_dok;
        pl.rodzaj = kFs;
        pl.pelny_nr = caly_nr;
        pl.data = f.data;
        pl.do_zaplaty = z;
        pl.zaplacono = p.zaplacono;
        pl.forma = f.forma;
        pl.termin = f.termin;
        pl.id_fi = f.id_fi;
        pl.nr_karty = f.nr_karty;
        pl.odb_karty = f.odb;
        pl.data_karty = f.data;
        Zaplata_dokumentu(st, pl);
        // The lines are deleted and copied in again from the work area, which would lose their
        // printed marks. The marks are therefore read before the deletion and put back after the
        // copy.
        const Wydrukowane_pozycje wydrukowane = Wydrukowane_pozycje_dokumentu(st, f.id_dok);
        Usun_pozycje_dokumentu(st, f.id_dok);
        Procedura(st, "KOP_ZAWART_BAZA", f.id_dok, 0, 0, "L_POZDOK", st.komp);
        Przywroc_wydrukowane(st, f.id_dok, wydrukowane);
        Usun_ptu(st, f.id_dok);
        Zapisz_ptu(st, f.id_dok, sposob);
        // The counterpart of the call with 1 above: now that L_POZDOK holds the new lines, -1
        // takes them out of stock. Run before the copy, it would take out the old ones.
        Procedura(st, "AKT_STANOW", f.id_dok, -1, 1);
    }
    numeracja::Zablokuj_numer(st, kFs, 0);
    return {f.id_dok, caly_nr, {}};
}
}  // namespace

Wynik_faktury Popraw_fakture(Stanowisko& st, const Poprawiona_faktura& f, const Warunki_faktury& w) {
    return Chroniony_zapis(Komunikat_zmiany_dokumentu(f.odczyt), [&] { return popraw_fakture(st, f, w); });
}

// ------------------------------------------------------------------ delete

void Usun_fakture(Stanowisko& st, int id_dok) {
    Sprawdz_zmiane_dokumentu(st, id_dok);
    if (Jest_korekta(st, id_dok)) throw msg::Odmowa(Korekta_nie_usunac);
    const db::Params dok{{"ID_DOK", id_dok}};
    // An invoice made from a receipt never moved stock: the receipt did.
    if (Liczba(st, "select count(*) from L_DOKUMENTY where ID_DOK = :ID_DOK and STATUS = 'P'", dok) == 0) {
        Zablokuj_towary_z(st, "select ID_TW from L_POZDOK where ID_DOK = :ID_DOK", dok);
        // Has to run while the lines are still in L_POZDOK, since the quantities to return come
        // from them; they are deleted a few steps below.
        Procedura(st, "AKT_STANOW", id_dok, 1, 1);
    }
    Usun_platnosci_dokumentu(st, id_dok);
    Usun_ptu(st, id_dok);
    Usun_pozycje_dokumentu(st, id_dok);
    // The header goes last, after the rows that refer to it by ID_DOK.
    Usun_dokument(st, id_dok);
}

// ------------------------------------------------------------------ information and the list

Informacja_faktury Info_faktura(Stanowisko& st, int id_dok) {
    Informacja_faktury i;
    i.d = czytaj(st, id_dok);
    i.do_zaplaty = i.d.brutto + i.d.taksa;
    // Replaces whatever the area held, so this must not be called with the same station between a
    // form's preparation and its save.
    Wyczysc_pozycje_obszaru(st);
    Wczytaj_pozycje(st, id_dok, "L_POZDOK");
    return i;
}

namespace {
Historia_platnosci platnosci(Stanowisko& st, int id_dok, bool z_paragonu) {
    db::Query q(st.polaczenie, st.transakcja);
    if (Otworz(q, "select TYP_DOK, CALY_NR, WART_BU, STATUS, ID_KOR from L_DOKUMENTY where ID_DOK = :ID",
               {{"ID", id_dok}}) == 0)
        throw msg::Odmowa(QStringLiteral("Brak wybranego dokumentu !"));
    Historia_platnosci h;
    h.naglowek = tekst(q, "TYP_DOK") + " " + tekst(q, "CALY_NR") +
                 "       Wartość: " + Kwota::z_pola(q, "WART_BU").tekst() + " zł";
    // The flag lets an invoice with a status other than 'N' show the cash rows of the document in
    // ID_KOR, while the heading stays the invoice's own. Both are taken now because q is opened
    // again for the next query and loses this row.
    const int id = (!z_paragonu || tekst(q, "STATUS") == "N") ? id_dok : int(q.asInt("ID_KOR"));
    // ID_KASA settles the order of rows with the same date. A document without cash rows gives a
    // heading and an empty list, not a refusal.
    const int n = Otworz(q,
                         "select K.TYP_DK, K.CALY_NR_DK, K.DATA, K.TYTUL, K.WART, U.NAME from L_KASA K "
                         "left join UZYTKOWNICY U on U.KOD_UZYT = K.KOD_UZYT where K.ID_DOK = :ID "
                         "order by K.DATA, K.ID_KASA",
                         {{"ID", id}});
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        h.wiersze.push_back({tekst(q, "TYP_DK"), tekst(q, "CALY_NR_DK"), tekst(q, "DATA"), tekst(q, "TYTUL"),
                             tekst(q, "NAME"), Kwota::z_pola(q, "WART")});
    }
    return h;
}
}  // namespace

// An invoice made from a receipt shows the receipt's payments.
Historia_platnosci Platnosci_faktury(Stanowisko& st, int id_dok) { return platnosci(st, id_dok, true); }

// Passing false keeps to the document's own id, because ID_KOR of other documents is not to be
// followed here.
Historia_platnosci Platnosci_dokumentu(Stanowisko& st, int id_dok) { return platnosci(st, id_dok, false); }

Lista_pobytow_faktury Pobyty_faktury(Stanowisko& st, int id_dok) {
    db::Query q(st.polaczenie, st.transakcja);
    const int n =
        Otworz(q, "select ID_PB, CALY_NR_PB from L_POBYT where ID_DOK = :ID order by ROK, NR_PB", {{"ID", id_dok}});
    Lista_pobytow_faktury p;
    // Both lists grow together, so the same index means the same stay in each. They stay empty
    // when no stay is bound to the document.
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        p.id_pb.push_back(int(q.asInt("ID_PB")));
        p.numery << tekst(q, "CALY_NR_PB");
    }
    return p;
}

// Expects at least one number; for an empty list there is Brak_pobytu_faktury.
QString Komunikat_pobytow(const QStringList& numery) {
    return "Ten dokument został wystawiony dla następujących pobytów:\n" + numery.join(", ");
}
