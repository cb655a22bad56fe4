/*
 * Saves, edits, loads and deletes purchase invoices against the lines held in the work area. Both
 * saves first replace the caller's totals with those of the work lines, then check the data, and
 * only then write. In each path goods are locked before stock moves, and stock moves before the
 * stored lines are replaced or removed, because the movement is worked out from them. Some
 * refusals are thrown after rows have changed, so the caller has to roll its transaction back when
 * msg::Odmowa arrives.
 */
#include "documents/Faktury_zakupu.h"

#include "core/Dokumenty.h"
#include "core/Liczba_wpisana.h"
#include "core/Numeracja.h"
#include "core/Osoby_firmy.h"
#include "core/Teksty.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Usuwanie.h"
#include "documents/Wartosci_dokumentu.h"
#include "documents/Zawartosc.h"
#include "platform/messages/Odmowa.h"
#include "stock/Dokumenty_magazynowe.h"
#include "stock/Stany.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>

namespace {

// Tests the text as Data_z_pola gives it, so it must be a real calendar day: 2023-02-29 yields an
// invalid QDate and fails.
bool poprawna_data(const QString& tekst) {
    return QDate::fromString(Data_z_pola(tekst), QStringLiteral("yyyy-MM-dd")).isValid();
}

const QString Brak_faktury = QStringLiteral("Faktura nie istnieje - została usunięta na innym stanowisku !");

// id_dok is 0 for an invoice not stored yet, otherwise the edited invoice itself. Any answer other
// than "GOOD" is already the message for the user and is thrown as it stands.
void sprawdz_numer(Stanowisko& st, const QString& okres, int nr, int id_dok) {
    const QString wynik = numeracja::Potwierdz_nr_dokumentu(st, Typ_fz, okres, nr, id_dok);
    if (wynik != QLatin1String("GOOD")) throw msg::Odmowa(wynik);
}

// Expects totals already taken from z_sumami_linii, so the payment is measured against the lines
// being saved. Paid may run from zero up to and including the gross: with 123,00 to pay, 123,00
// passes and 123,01 is refused. A negative gross can never pass, since no payment satisfies both
// limits. The first failing check picks the message.
void sprawdz_dane(const Dane_faktury_zakupu& d) {
    if (d.nazwa_firmy.trimmed().isEmpty()) throw msg::Odmowa(Komunikat_brak_firmy);
    if (!poprawna_data(d.data)) throw msg::Odmowa(QStringLiteral("Zła data faktury !"));
    if (!poprawna_data(d.termin)) throw msg::Odmowa(QStringLiteral("Zły termin płatności !"));
    if (d.zaplacono < Kwota()) throw msg::Odmowa(QStringLiteral("Kwota zapłaty nie może być ujemna !"));
    if (d.zaplacono > d.do_zaplaty)
        throw msg::Odmowa(QStringLiteral("Kwota zapłacona nie może przekraczać kwoty do zapłaty !"));
}

// The braces fill the fields by position, so each {} keeps the place of a value this kind of
// document does not supply. Dates go in normalised by Data_z_pola, in the same shape as the stored
// one.
void sprawdz_wartosci(Stanowisko& st, const Dane_faktury_zakupu& d) {
    Sprawdz_wartosci_dokumentu(st, {QStringLiteral("FZ"),
                                    d.nr_dok,
                                    Data_z_pola(d.data),
                                    Data_z_pola(d.termin),
                                    d.id_fi,
                                    {},
                                    {},
                                    d.odb,
                                    d.uwagi,
                                    d.nr_orygin,
                                    {}});
}

// The result goes to NR_FO. Zero means neither form matched: a new invoice is refused for it,
// while an edit takes it as the sign to keep the stored form.
int nr_formy(const QString& forma) {
    if (forma == Forma_gotowka_fz) return 1;
    if (forma == Forma_przelew_fz) return 2;
    return 0;
}

// Lines, VAT summary: the work area's lines replace the stored ones.
void zapisz_pozycje(Stanowisko& st, int id_dok) {
    // Must run after the stock has been moved, because it destroys the old lines that the
    // difference is measured from. Deleting first also keeps a repeated save from doubling lines
    // or VAT rows.
    Usun_pozycje_dokumentu(st, id_dok);
    Zapisz_pozycje(st, id_dok, QStringLiteral("L_POZDOK"));
    Usun_ptu(st, id_dok);
    Zapisz_ptu(st, id_dok, 1);
}

// The form's data with the totals of the lines the save stores (net basis), never the totals the
// contents window last handed back.
Dane_faktury_zakupu z_sumami_linii(Stanowisko& st, Dane_faktury_zakupu d) {
    // Works on its own copy, leaving the caller's data untouched. The paid amount stays as
    // entered, so lines lowered since then can make sprawdz_dane refuse it as exceeding the total.
    const Sumy_zawartosci s = Sumy_zawartosci_obszaru(st, 1);
    d.netto = s.netto;
    d.do_zaplaty = s.brutto;
    return d;
}

// The invoice's payment to the supplier; its rows are titled with the supplier's number.
Platnosc_dokumentu platnosc(int id_dok, const Dane_faktury_zakupu& d, const QString& data, const QString& forma) {
    // The form comes as a separate argument because an edit may replace d.forma with the stored
    // name. d.zaplacono must already have its final value, as the unpaid part follows from it.
    Platnosc_dokumentu p;
    p.id_dok = id_dok;
    p.rodzaj = Typ_fz;
    p.pelny_nr = d.nr_orygin;
    p.data = data;
    p.typ_nz = QStringLiteral("Z");
    p.do_zaplaty = d.do_zaplaty;
    p.zaplacono = d.zaplacono;
    p.forma = forma;
    p.termin = d.termin;
    p.id_fi = d.id_fi;
    return p;
}

}  // namespace

// The cap comes after the raise, so the amount to pay wins over the advance: for a new invoice
// with 20,00 typed, an advance of 50,00 and 30,00 to pay, the value goes to 50,00 and ends at
// 30,00. An edit skips the raise.
Kwota Zaplacono_po_zmianie(const QString& tekst, Kwota do_zaplaty, Kwota zaliczka, bool nowa) {
    Kwota k = Kwota_wpisana(tekst);
    if (nowa && k < zaliczka) k = zaliczka;
    if (k > do_zaplaty) k = do_zaplaty;
    return k;
}

Kwota Zaplacono_dla_formy(const QString& forma, Kwota do_zaplaty, Kwota zaplacono) {
    if (forma == Forma_gotowka_fz) return do_zaplaty;
    if (forma == Forma_przelew_fz) return Kwota();
    return zaplacono;
}

QString Komunikat_zaplaty_dostawcy(Kwota kwota) { return "Należy zapłacić dostawcy " + kwota.tekst() + " zł !"; }

// Year, month and number follow dzis, not the invoice's own date: entered on 2024-01-05 with the
// date 2023-12-28, it is stored under ROK 2024, MIESIAC 1, with DATA_SPR 2023-12-28.
Zapisana_faktura_zakupu Zapisz_nowa_fakture_zakupu(Stanowisko& st, const Dane_faktury_zakupu& dane, const QString& dzis,
                                                   const QString& czas) {
    const Dane_faktury_zakupu d = z_sumami_linii(st, dane);
    sprawdz_dane(d);
    sprawdz_wartosci(st, d);
    const int fo = nr_formy(d.forma);
    // A new invoice has no stored form to fall back on, so an unknown one stops here, before
    // anything is inserted.
    if (fo == 0) throw msg::Odmowa(QStringLiteral("Forma płatności musi być gotówką albo przelewem !"));
    const QString data = Data_z_pola(d.data);
    sprawdz_numer(st, dzis, d.nr_dok, 0);
    // The goods held first, as every stock document holds them: another workstation moving them
    // meanwhile is a refusal in Polish, not a deadlock.
    Zablokuj_towary(st, 0);
    Zapisana_faktura_zakupu w;
    w.caly_nr = numeracja::Pelny_numer(st, QString::number(d.nr_dok), dzis);
    // Cannot be negative, since sprawdz_dane has already limited the payment to the gross.
    const Kwota pozostaje = d.do_zaplaty - d.zaplacono;
    {
        db::Query q(st.polaczenie, st.transakcja);
        // :DATA fills both DATA_WST and DATA_SPR. The returned ID_DOK is what the payment, stock
        // and line calls below attach to, so the row has to be inserted first.
        q.setSql(QStringLiteral(
            "insert into L_DOKUMENTY (ROK, MIESIAC, TYP_DOK, ID_FI, DATA_WST, GODZ_WST, DATA_SPR, NR_DOK, CALY_NR,"
            " CENA_WST, WART_NU, WART_BU, WART_VU, KOD_UZYT, ODB, UWAGI, NR_ORYGIN, NR_FO, STATUS, ZAP, DOZAP, DF, ZN)"
            " values (:ROK, :MIESIAC, 'FZ', :ID_FI, :DATA, :GODZ, :DATA, :NR_DOK, :CALY_NR, 'N', :NETTO, :BRUTTO,"
            " :VAT, :KOD_UZYT, :ODB, :UWAGI, :NR_ORYGIN, :NR_FO, 'N', :ZAP, :DOZAP, '', '') returning ID_DOK"));
        // The slices rely on "yyyy-MM-dd": "2024-03-07" gives 2024 and 3. VAT is taken as gross
        // minus net, so the three stored amounts always add up. Texts are cut to 40, 50 and 14
        // characters.
        q.bind({{"ROK", dzis.left(4).toInt()},
                {"MIESIAC", dzis.mid(5, 2).toInt()},
                {"ID_FI", d.id_fi},
                {"DATA", data},
                {"GODZ", czas},
                {"NR_DOK", d.nr_dok},
                {"CALY_NR", w.caly_nr},
                {"NETTO", d.netto.parametr()},
                {"BRUTTO", d.do_zaplaty.parametr()},
                {"VAT", (d.do_zaplaty - d.netto).parametr()},
                {"KOD_UZYT", st.kod_uzytkownika},
                {"ODB", d.odb.left(40)},
                {"UWAGI", d.uwagi.left(50)},
                {"NR_ORYGIN", d.nr_orygin.left(14)},
                {"NR_FO", fo},
                {"ZAP", d.zaplacono.parametr()},
                {"DOZAP", pozostaje.parametr()}});
        q.execute();
        w.id_dok = int(q.asInt("ID_DOK"));
    }
    Zaplata_dokumentu(st, platnosc(w.id_dok, d, data, d.forma));
    // No lines are stored yet, so the difference is the full quantity of the work lines. After
    // zapisz_pozycje it would come out as nothing.
    Przesun_stany_o_zmiane(st, w.id_dok, 1);
    zapisz_pozycje(st, w.id_dok);
    // Released only once the row carrying the number exists.
    numeracja::Zablokuj_numer(st, Typ_fz, 0);
    w.do_zaplacenia = d.zaplacono;
    return w;
}

namespace {
// The edit's save; a conflict the engine reports on the way is refused below in the form's words.
Zapisana_faktura_zakupu zapisz_edycje(Stanowisko& st, int id_dok, const Dane_faktury_zakupu& dane) {
    // Not const: the paid amount may still be raised to cover payments booked by other rows.
    Dane_faktury_zakupu d = z_sumami_linii(st, dane);
    sprawdz_dane(d);
    sprawdz_wartosci(st, d);
    const QString data = Data_z_pola(d.data);
    Sprawdz_zmiane_dokumentu(st, id_dok);
    Zapisana_faktura_zakupu w;
    w.id_dok = id_dok;
    QString forma = d.forma;
    int fo = nr_formy(forma);
    {
        db::Query q(st.polaczenie, st.transakcja);
        // The kind is part of the condition, so an id of another document type is also reported as
        // a missing invoice. The left join keeps an invoice whose form number has no row in FORMY.
        q.setSql(
            QStringLiteral("select D.NR_FO, D.ID_FI, F.NAZWA_FO from L_DOKUMENTY D left join FORMY F on F.NR_FO ="
                           " D.NR_FO where D.ID_DOK = :ID and D.TYP_DOK = 'FZ'"));
        q.bind("ID", id_dok);
        q.open();
        if (q.isEmpty()) throw msg::Odmowa(Brak_faktury);
        // A payment booked later was made to the supplier it names.
        if (int(q.asInt("ID_FI")) != d.id_fi)
            if (const QStringList z = Zaplaty_pozniejsze(st, id_dok); !z.isEmpty())
                throw msg::Odmowa("Do tej faktury zaksięgowano już zapłaty: " + z.join(", ") +
                                  ". Dostawcy nie można zmienić.");
        // Number and name are taken together: the number goes into the invoice row, the name into
        // its payment.
        if (fo == 0) {
            fo = int(q.asInt("NR_FO"));
            forma = q.asString("NAZWA_FO").trimmed();
        }
    }
    if (Jest_korekta(st, id_dok)) throw msg::Odmowa(Komunikat_korekta_edycji);
    // Before any row of the invoice is written: what the form read is what is booked against.
    Sprawdz_dokument_formularza(st, d.odczyt);
    // Other rows' payments are the floor for paid, capped at the new total. If they come to 80,00
    // and the invoice now totals 60,00, paid becomes 60,00 and nothing remains; without the cap
    // the remainder would be -20,00.
    const Kwota obce = std::min(Zaplacono_poza_wlasnymi(st, id_dok, QStringLiteral("Z")), d.do_zaplaty);
    if (d.zaplacono < obce) d.zaplacono = obce;
    // Read before Zaplata_dokumentu changes it; the closing subtraction needs the earlier amount.
    const Kwota wlasne_przed = Zaplacono_wlasnymi(st, id_dok, QStringLiteral("Z"));
    // The period is the invoice's date here, not today, so moving the date to another month also
    // changes the period its number is checked in.
    sprawdz_numer(st, data, d.nr_dok, id_dok);
    w.caly_nr = numeracja::Pelny_numer(st, QString::number(d.nr_dok), data);
    const Kwota pozostaje = d.do_zaplaty - d.zaplacono;

    // The stock first, while the old lines are still stored: a good lowered below what was issued
    // of it since is refused, as the receipt's edit refuses it.
    Zablokuj_towary(st, id_dok);
    Przesun_stany_o_zmiane(st, id_dok, 1);
    // Tested only when Ujemne_stany is "N". The stock has already been moved by then, so this
    // refusal depends on the transaction being rolled back.
    if (Ujemne_stany == QLatin1String("N") && Zmiana_ponizej_zera(st, id_dok, 1))
        throw msg::Odmowa(Komunikat_edycja_ponizej_zera);
    Wykonaj(st,
            QStringLiteral("update L_DOKUMENTY set ROK = :ROK, MIESIAC = :MIESIAC, ID_FI = :ID_FI, DATA_SPR = :DATA,"
                           " NR_DOK = :NR_DOK, CALY_NR = :CALY_NR, CENA_WST = 'N', WART_NU = :NETTO,"
                           " WART_BU = :BRUTTO, WART_VU = :VAT, KOD_UZYT = :KOD_UZYT, ODB = :ODB, UWAGI = :UWAGI,"
                           " NR_ORYGIN = :NR_ORYGIN, NR_FO = :NR_FO, ZAP = :ZAP, DOZAP = :DOZAP where ID_DOK = :ID"),
            {{"ROK", data.left(4).toInt()},
             {"MIESIAC", data.mid(5, 2).toInt()},
             {"ID_FI", d.id_fi},
             {"DATA", data},
             {"NR_DOK", d.nr_dok},
             {"CALY_NR", w.caly_nr},
             {"NETTO", d.netto.parametr()},
             {"BRUTTO", d.do_zaplaty.parametr()},
             {"VAT", (d.do_zaplaty - d.netto).parametr()},
             {"KOD_UZYT", st.kod_uzytkownika},
             {"ODB", d.odb.left(40)},
             {"UWAGI", d.uwagi.left(50)},
             {"NR_ORYGIN", d.nr_orygin.left(14)},
             {"NR_FO", fo},
             {"ZAP", d.zaplacono.parametr()},
             {"DOZAP", pozostaje.parametr()},
             {"ID", id_dok}});
    // Uses the resolved form, which may be the stored one, rather than d.forma.
    Zaplata_dokumentu(st, platnosc(id_dok, d, data, forma));
    zapisz_pozycje(st, id_dok);
    // Only growth is reported: own payments going from 100,00 to 150,00 give 50,00, while a drop
    // to 70,00 gives zero and so no message.
    w.do_zaplacenia = std::max(Kwota(), Zaplacono_wlasnymi(st, id_dok, QStringLiteral("Z")) - wlasne_przed);
    return w;
}
}  // namespace

// The whole save runs inside the guard, so a conflict raised by any of its statements is answered
// with the message built from dane.odczyt.
Zapisana_faktura_zakupu Zapisz_edycje_faktury_zakupu(Stanowisko& st, int id_dok, const Dane_faktury_zakupu& dane) {
    return Chroniony_zapis(Komunikat_zmiany_dokumentu(dane.odczyt), [&] { return zapisz_edycje(st, id_dok, dane); });
}

Faktura_zakupu_do_okna Wczytaj_fakture_zakupu(Stanowisko& st, int id_dok, bool edycja) {
    Faktura_zakupu_do_okna f;
    // What the edit is saved against, before the values it shows.
    if (edycja) Czytaj_dokument_formularza(st, f.odczyt, id_dok);
    {
        db::Query q(st.polaczenie, st.transakcja);
        // Left joins let an invoice open even when its company, form or payable row is absent.
        q.setSql(QStringLiteral(
            "select D.*, F.NAZWA_FI_1, F.NIP_FI, F.MIASTO_FI, F.ULICA_FI, F.NR_FI, O.NAZWA_FO, Z.WART_ZAL, Z.DATA_ZAP"
            " from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI left join FORMY O on O.NR_FO = D.NR_FO"
            " left join L_ZALEG Z on Z.ID_DOK = D.ID_DOK where D.ID_DOK = :ID"));
        q.bind("ID", id_dok);
        q.open();
        if (q.isEmpty()) throw msg::Odmowa(Brak_faktury);
        f.id_dok = id_dok;
        f.nr_dok = int(q.asInt("NR_DOK"));
        f.caly_nr = q.asString("CALY_NR");
        f.data_spr = q.asString("DATA_SPR");
        f.id_fi = int(q.asInt("ID_FI"));
        f.nazwa_fi = q.asString("NAZWA_FI_1");
        f.nip_fi = q.asString("NIP_FI");
        f.miasto_fi = q.asString("MIASTO_FI");
        f.ulica_fi = q.asString("ULICA_FI");
        f.nr_fi = q.asString("NR_FI");
        f.odb = q.asString("ODB");
        f.uwagi = q.asString("UWAGI");
        f.nr_orygin = q.asString("NR_ORYGIN");
        f.forma = q.asString("NAZWA_FO").trimmed();
        f.termin = q.asString("DATA_ZAP");
        f.netto = Kwota::z_pola(q, "WART_NU");
        f.brutto = Kwota::z_pola(q, "WART_BU");
        f.zaplacono_zapisane = Kwota::z_pola(q, "ZAP");
        f.pozostaje_zapisane = Kwota::z_pola(q, "DOZAP");
        f.pozostaje = Kwota::z_pola(q, "WART_ZAL");
    }
    // Refused before the work area is cleared, so the lines already there survive the refusal.
    if (edycja && Jest_korekta(st, id_dok)) throw msg::Odmowa(Komunikat_korekta_edycji);
    f.zaliczka = Kwota_zaplacona(st, id_dok);
    if (edycja) f.zaplacono_obce = Zaplacono_poza_wlasnymi(st, id_dok, QStringLiteral("Z"));
    f.osoby = Osoby_firmy(st, f.id_fi);
    // Cleared first, or lines of a previously opened document would be mixed in and saved with
    // this one.
    Wyczysc_pozycje_obszaru(st);
    Wczytaj_pozycje(st, id_dok, QStringLiteral("L_POZDOK"));
    return f;
}

// Stock is reversed while the lines are still stored, as AKT_STANOW is given only the document's
// id.
void Usun_fakture_zakupu(Stanowisko& st, int id_dok) {
    Sprawdz_zmiane_dokumentu(st, id_dok);
    if (Jest_korekta(st, id_dok)) throw msg::Odmowa(Komunikat_korekta_usuwania);
    Usun_platnosci_dokumentu(st, id_dok);
    Zablokuj_towary(st, id_dok);
    Procedura(st, QStringLiteral("AKT_STANOW"), id_dok, -1, 1);
    // Refuses when the goods have since gone out: 10 bought and 4 issued leave 6, and taking back
    // 10 would give -4.
    if (Ujemne_stany == QLatin1String("N") && Stan_ponizej_zera_po_cofnieciu(st, id_dok, -1))
        throw msg::Odmowa(Komunikat_usuniecie_ponizej_zera);
    Usun_dokument(st, id_dok);
    Usun_pozycje_dokumentu(st, id_dok);
    Usun_ptu(st, id_dok);
}
