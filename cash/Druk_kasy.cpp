/*
 * Turns one cash or bank document into a printable page. Naglowek_dokumentu_kasowego reads the
 * document and returns its texts as pairs of a column letter and a value; Dokument_kasowy_do_druku
 * stores them as the workstation's row in TEMP_07, reads that row back with the owner's lines from
 * FIRMA and lays it out on a voucher or a bank form. The letters tie these steps together, and
 * their meaning depends on the kind of document: the amount in figures is C on a voucher but D on
 * a bank form. The layouts themselves touch no database.
 */
#include "cash/Druk_kasy.h"

#include "cash/Kasa.h"
#include "core/Slownie.h"
#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"

#include <QStringList>

namespace {

using namespace report;

// The union of the letters used by the vouchers and the bank form. A letter added to a layout must
// also be listed here, or the query of Dokument_kasowy_do_druku does not deliver it.
const QStringList& kolumny_naglowka() {
    static const QStringList k = {"A", "B", "C", "D", "E", "I", "J", "N", "O",
                                  "P", "Q", "R", "S", "T", "U", "X", "Y", "Z"};
    return k;
}

QString adres(const Wiersz_kasy& w) { return w.k_p + " " + w.miasto + ", " + w.ulica + " " + w.nr_domu; }

struct Wlasciciel {
    QString linia_1, linia_2, linia_3, konto;
};

// With no row in FIRMA all four texts are empty and the form is still printed, with blank owner
// fields.
Wlasciciel wlasciciel(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 LINIA_1, LINIA_2, LINIA_3, KONTO from FIRMA"));
    q.open();
    if (q.isEmpty()) return {};
    return {q.asString("LINIA_1"), q.asString("LINIA_2"), q.asString("LINIA_3"), q.asString("KONTO")};
}

// An ID without a row in L_FIRMY gives an empty account, not an error.
QString konto_firmy(Stanowisko& st, int id_fi) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select KONTO from L_FIRMY where ID_FI = :ID"));
    q.bind(QStringLiteral("ID"), id_fi);
    q.open();
    return q.isEmpty() ? QString() : q.asString("KONTO");
}

const Font kArialCe{QStringLiteral("Arial CE"), 12};
const Font kTimesCe{QStringLiteral("Times New Roman CE"), 12};

// The cash voucher: one framed band of 190 x 84 mm.
Report voucher(bool wplata) {
    Report r;
    r.name = wplata ? QStringLiteral("Kasa przyjmie") : QStringLiteral("Kasa wyda");
    Font dane = kArialCe;
    if (!wplata) dane.family = QStringLiteral("Arial");
    Font tytul = kTimesCe;
    tytul.bold = true;
    Font numer{QStringLiteral("Times New Roman"), 14, true};
    Font data = kTimesCe;
    data.bold = true;
    // Copied after the family of dane is settled, so the amount follows the font of the receipt or
    // the payment.
    Font kwota = dane;
    kwota.size = 14;
    kwota.bold = true;
    const Font linie{QStringLiteral("Arial CE"), 10};

    Band& b = r.detail;
    b.height = 84;
    auto& e = b.elements;
    // The outer frame fills the band. Texts keep 2 mm from its right edge: 2 + 186, 25 + 163 and
    // 132 + 56 all end at 188, so a field that is moved needs its width changed as well.
    e.push_back(frame(0, 0, 190, 84));
    // Every field has its width: a long value shrinks or wraps inside it.
    e.push_back(field(2, 1.5, "LINIA_1", linie, Align::Left, 186));
    e.push_back(field(2, 5.5, "LINIA_2", linie, Align::Left, 186));
    e.push_back(field(2, 9.5, "LINIA_3", linie, Align::Left, 186));
    // The bar: title, number, date.
    e.push_back(frame(0, 15, 190, 9));
    // The dividers at 63 and 127 split the bar into cells of 63, 64 and 63 mm; the widths of the
    // title, number and date are fitted to these.
    e.push_back(line(63, 15, 63, 24));
    e.push_back(line(127, 15, 127, 24));
    e.push_back(label(2, 16.5, wplata ? QStringLiteral("DOWÓD WPŁATY") : QStringLiteral("DOWÓD WYPŁATY"), tytul,
                      Align::Left, 60));
    e.push_back(field(63, 16, "A", numer, Align::Center, 64));
    e.push_back(field(127, 16.5, "B", data, Align::Right, 61));
    // Who, what for.
    e.push_back(label(2, 26, wplata ? QStringLiteral("Od kogo:") : QStringLiteral("Komu:"), kTimesCe));
    e.push_back(field(25, 26, "N", dane, Align::Left, 163));
    e.push_back(field(25, 31, "O", dane, Align::Left, 163));
    e.push_back(field(25, 36, "P", dane, Align::Left, 163));
    e.push_back(line(0, 42, 190, 42));
    e.push_back(label(2, 44, QStringLiteral("Za co:"), kTimesCe));
    e.push_back(field(25, 44, "T", dane, Align::Left, 163));
    e.push_back(line(0, 50, 190, 50));
    // The amount in words and in figures.
    e.push_back(label(2, 52, QStringLiteral("Słownie:"), kTimesCe));
    // The words of the złoty wrap onto two lines left of the "Winien:"/"Ma:" box, the grosze under them.
    e.push_back(memoField(25, 51, 103, 7.6, "I", dane, false));
    // The words start at 51 and are 7.6 high, so the grosze begin at 58.6, right beneath them.
    // Both are 103 wide and end at 128, before the line at 130.
    e.push_back(field(25, 58.6, "J", dane, Align::Left, 103));
    e.push_back(line(130, 50, 130, 64));
    e.push_back(label(132, 52, wplata ? QStringLiteral("Winien:") : QStringLiteral("Ma:"), kTimesCe));
    e.push_back(field(132, 57, "C", kwota, Align::Right, 56));
    e.push_back(line(0, 64, 190, 64));
    // Signatures.
    e.push_back(line(95, 64, 95, 84));
    e.push_back(label(2, 66, QStringLiteral("Wystawił:"), kTimesCe));
    e.push_back(field(2, 74, "D", dane, Align::Left, 91));
    e.push_back(label(97, 66, QStringLiteral("Kwotę powyższą otrzymałem:"), kTimesCe));
    e.push_back(field(97, 74, "E", dane, Align::Left, 91));
    return r;
}

// One bank form, its top-left corner at x, y: boxed rows, each with its small caption.
void bank_form(std::vector<Element>& e, double x, double y) {
    const Font maly{QStringLiteral("Arial CE"), 5};
    const Font dane{QStringLiteral("Arial CE"), 10};
    const double w = 134, h = 8.5;
    // Top of row i, counted from 0. The ten rows end at y + 2 + 10 * 8.5 = y + 87, which leaves 7
    // mm before the next form 94 mm further down.
    auto wiersz = [&](int i) { return y + 2 + i * h; };
    // A row of full width with one caption and one field, inset by 2 mm on each side. Rows split
    // into several cells are drawn by hand instead.
    auto pole = [&](int i, const QString& podpis, const char* nazwa) {
        e.push_back(frame(x, wiersz(i), w, h));
        e.push_back(label(x + 0.8, wiersz(i) + 0.3, podpis, maly));
        e.push_back(field(x + 2, wiersz(i) + 3.2, nazwa, dane, Align::Left, w - 4));
    };
    pole(0, QStringLiteral("nazwa odbiorcy"), "N");
    pole(1, QStringLiteral("c.d. nazwa odbiorcy"), "O");
    // The account: the check-digit box and the number, written from the box on.
    e.push_back(frame(x, wiersz(2), w, h));
    e.push_back(line(x + 10, wiersz(2), x + 10, wiersz(2) + h));
    e.push_back(label(x + 0.8, wiersz(2) + 0.3, QStringLiteral("l.k."), maly));
    e.push_back(label(x + 10.8, wiersz(2) + 0.3, QStringLiteral("nr rachunku odbiorcy"), maly));
    // The account's first two characters (its check digits) in the box, the rest after it.
    e.push_back(field(x + 1, wiersz(2) + 3.2, "A", dane, Align::Center, 8, [](const QString& v) { return v.left(2); }));
    // For an account "12 3456 7890" the box shows "12" and this field "3456 7890"; trimming
    // removes the space left at the cut. An account of two characters or fewer leaves the field
    // empty.
    e.push_back(field(x + 12, wiersz(2) + 3.2, "A", dane, Align::Left, w - 14,
                      [](const QString& v) { return v.mid(2).trimmed(); }));
    // Marks, currency, amount.
    e.push_back(frame(x, wiersz(3), w, h));
    e.push_back(frame(x + 2, wiersz(3) + 2, 5, 5));
    e.push_back(field(x + 2, wiersz(3) + 2.5, "X", dane, Align::Center, 5));
    e.push_back(frame(x + 9, wiersz(3) + 2, 5, 5));
    e.push_back(field(x + 9, wiersz(3) + 2.5, "Y", dane, Align::Center, 5));
    e.push_back(line(x + 20, wiersz(3), x + 20, wiersz(3) + h));
    e.push_back(label(x + 20.8, wiersz(3) + 0.3, QStringLiteral("waluta"), maly));
    e.push_back(field(x + 22, wiersz(3) + 3.2, "Z", dane, Align::Left, 17));
    e.push_back(line(x + 40, wiersz(3), x + 40, wiersz(3) + h));
    e.push_back(label(x + 40.8, wiersz(3) + 0.3, QStringLiteral("kwota"), maly));
    e.push_back(field(x + 42, wiersz(3) + 3.2, "D", dane, Align::Left, w - 44));
    // One row with two uses: Naglowek_dokumentu_kasowego puts the amount in words into P for a BP
    // and the owner's account for the other bank documents.
    pole(4, QStringLiteral("nr rachunku zleceniodawcy (przelew) / kwota słownie (wpłata)"), "P");
    pole(5, QStringLiteral("nazwa zleceniodawcy"), "Q");
    pole(6, QStringLiteral("c.d. nazwa zleceniodawcy"), "R");
    pole(7, QStringLiteral("tytułem"), "S");
    pole(8, QStringLiteral("c.d. tytułem"), "U");
    // The date box, the fee and the bank's stamp.
    e.push_back(frame(x, wiersz(9), 40, h));
    e.push_back(field(x + 2, wiersz(9) + 3.2, "T", dane, Align::Left, 36));
    e.push_back(label(x + 45, wiersz(9) + 0.5, QStringLiteral("Opłata:"), maly));
    e.push_back(frame(x + w - 9, wiersz(9) + 0.5, 7.5, 7.5));
    // Centred in the square before it: (7.5 - 4.5) / 2 = 1.5 mm on each side.
    e.push_back(frame(x + w - 7.5, wiersz(9) + 2, 4.5, 4.5));
}

}  // namespace

Naglowek_druku_kasy Naglowek_dokumentu_kasowego(Stanowisko& st, const QString& typ, int id_kasa) {
    Wiersz_kasy w;
    // Only a refusal is caught here; a database error passes on to the caller.
    try {
        w = Czytaj_dokument_kasowy(st, id_kasa);
    } catch (const msg::Odmowa&) {
        // Deleted meanwhile: the printout's fields stay empty.
    }
    const QString nazwa = w.nazwa.left(80);
    const QString kwota = Formatuj_kwote(w.wart.tekst());
    // The words are made from the absolute value and the figures from the signed one: an amount of
    // -125.50 is spelled out as 125.50.
    const QString kwota_dodatnia = w.wart.modul().tekst();
    const QString zlote = Kwota_slownie(kwota_dodatnia);
    const QString grosze = Grosze_slownie(kwota_dodatnia);
    const QString w_gwiazdkach = "**" + kwota + "**";
    if (!Bankowy(typ)) {
        // On a receipt the user stands under both signatures, as issuer and as the one who took
        // the money. On a payment the second signature is the recipient's.
        return {{"A", typ + " nr  " + w.caly_nr},
                {"B", w.data},
                {"C", w_gwiazdkach},
                {"D", w.uzytkownik},
                {"E", Przychod_kasy(typ) ? w.uzytkownik : w.odb},
                {"N", nazwa},
                {"O", adres(w)},
                {"P", QString()},
                {"T", w.tytul},
                {"I", zlote},
                {"J", grosze}};
    }
    const Wlasciciel f = wlasciciel(st);
    // A BP brings money in: the owner is the beneficiary with his own account, and the other party
    // is the payer in Q and R.
    if (typ == QLatin1String("BP"))
        return {{"N", f.linia_1}, {"O", f.linia_2}, {"A", f.konto}, {"D", w_gwiazdkach}, {"P", zlote + " " + grosze},
                {"Q", nazwa},     {"R", adres(w)},  {"S", w.tytul}, {"U", QString()},    {"T", w.data},
                {"X", "W"},       {"Y", "X"},       {"Z", "PLN"}};
    // For the remaining bank documents the sides change over: the other party receives, on the
    // account kept in L_FIRMY, and the owner pays from his.
    return {{"N", nazwa},        {"O", adres(w)}, {"A", konto_firmy(st, w.id_fi)},
            {"D", w_gwiazdkach}, {"P", f.konto},  {"Q", f.linia_1},
            {"R", f.linia_2},    {"S", w.tytul},  {"U", QString()},
            {"T", w.data},       {"X", "X"},      {"Y", "P"},
            {"Z", "PLN"}};
}

// Works in the station's transaction, starting it if needed, and neither commits nor rolls back
// itself; that is left to the caller.
report::Document Dokument_kasowy_do_druku(Stanowisko& st, const QString& typ, int id_kasa, const QString& dzis) {
    st.transakcja.ensureStarted();
    QString numer;
    try {
        numer = Czytaj_dokument_kasowy(st, id_kasa).caly_nr;
    } catch (const msg::Odmowa&) {
        // Deleted meanwhile: the file is named by the kind alone.
    }
    const Naglowek_druku_kasy n = Naglowek_dokumentu_kasowego(st, typ, id_kasa);
    // Clears what this workstation printed before, so that the query below finds one row and not
    // an older document beside the new one. The delete is limited to its own KOMP, as other
    // stations use the same table.
    Wykonaj(st, QStringLiteral("delete from TEMP_07 where KOMP = :KOMP"), {{QStringLiteral("KOMP"), st.komp}});
    QStringList kolumny{QStringLiteral("KOMP")};
    QStringList miejsca{QStringLiteral(":KOMP")};
    db::Params p{{QStringLiteral("KOMP"), st.komp}};
    // Columns, placeholders and parameters grow together, so a pair added to the header needs no
    // change here as long as TEMP_07 has its column. Only the fixed letters enter the statement's
    // text; the values are bound.
    for (const auto& [kolumna, wartosc] : n) {
        kolumny << kolumna;
        miejsca << ":" + kolumna;
        // Longer texts are cut without notice: a title of 300 characters loses its last 50.
        p.push_back({kolumna, wartosc.left(250)});
    }
    Wykonaj(st, "insert into TEMP_07 (" + kolumny.join(", ") + ") values (" + miejsca.join(", ") + ")", p);

    db::Query q(st.polaczenie, st.transakcja);
    // The join on 1 = 1 keeps the document's row even when FIRMA is empty, and first 1 prevents a
    // second owner row from doubling the printout.
    q.setSql("select " + kolumny_naglowka().join(", ") +
             ", F.LINIA_1, F.LINIA_2, F.LINIA_3 from TEMP_07 left join (select first 1 LINIA_1, LINIA_2, LINIA_3 "
             "from FIRMA) F on 1 = 1 where TEMP_07.KOMP = :KOMP");
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.open();
    // The rows are read through q while the page is laid out, so both objects must live until
    // layout returns.
    report::QueryRows wiersze(q);
    // Any kind that is neither a bank document nor KP gets the payment voucher.
    report::Report r = Bankowy(typ) ? Uklad_bankowy() : typ == QLatin1String("KP") ? Uklad_kp() : Uklad_kw();
    r.fileName = Plik_wydruku(typ, numer, dzis);
    return report::layout(r, &wiersze);
}

report::Report Uklad_kp() { return voucher(true); }
report::Report Uklad_kw() { return voucher(false); }

report::Report Uklad_bankowy() {
    Report r;
    r.name = QStringLiteral("Dokument bankowy");
    r.page.orientation = Orientation::Landscape;
    // Two bands of two forms each: four identical forms on the page.
    r.detail.height = 188;
    // Forms 134 mm wide at x = 1 and x = 140 leave a gap of 5 mm, and two bands of 94 mm fill the
    // detail height of 188. All four draw the same letters of the same row, so a change in
    // bank_form alters every copy.
    for (double y : {0.0, 94.0})
        for (double x : {1.0, 140.0}) bank_form(r.detail.elements, x, y);
    return r;
}
