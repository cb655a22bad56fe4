/*
 * Builds the VAT register of a period and lays it out as a landscape table with three or four text
 * lines per document. Czytnik folds the joined query rows into one Dokument at a time, and Budowa
 * turns each into a register row while adding up the totals. A row holds numbers of texts kept in
 * the register's store, so that recurring texts need not be stored again. Budowa::naglowki must
 * run after the last row, because it decides from the collected amounts which columns are shown.
 * The layout then reads just the finished register, and a small adapter feeds it the rows.
 */
#include "reports/Rejestr_vat.h"

#include "core/Teksty.h"
#include "platform/text/Cp1250.h"

#include <QHash>

#include <optional>

namespace {

// The position of a code in this text is its column number: A is 0, F is 5.
const QString Kody = QStringLiteral("ABCDEF");

// One summary row of a document.
struct Ptu {
    int kolumna;                        // 0-5 for codes A-F, -1 for another code
    std::optional<db::Decimal> stawka;  // none for a null
    Kwota netto, vat;
    QString typ;  // L_VAT.TYP of the code
};

// One document with its summary rows. For an invoice made from a receipt, id_kor is the key of
// that receipt.
struct Dokument {
    int id = 0, id_kor = 0, nr_fo = 0;
    QString typ, caly_nr, data_spr, data_wst, uwagi, nazwa_fi, adres, nip, forma, wystawil;
    Kwota netto, vat, brutto;
    std::vector<Ptu> ptu;
};

// The column list and the joins serve both queries below, which must supply the alias D. The joins
// are outer ones, so a document without company, payment form, user or summary rows is still read.
// L_PTU repeats the document's columns once for each of its summary rows.
const QString Kolumny_dokumentu = QStringLiteral(
    " D.ID_DOK, D.ID_KOR, D.CALY_NR, D.DATA_SPR, D.DATA_WST, D.TYP_DOK, D.WART_NU, D.WART_VU, D.WART_BU, D.UWAGI,"
    " D.NR_FO, D.ID_FI, F.NAZWA_FI_1, F.K_P_FI, F.MIASTO_FI, F.ULICA_FI, F.NR_FI, F.NIP_FI, FO.NAZWA_FO,"
    " U.NAME, P.KOD_VAT, P.VAT_P, P.WART_N, P.WART_V, V.TYP");
const QString Zlaczenia = QStringLiteral(
    " left join L_FIRMY F on F.ID_FI = D.ID_FI"
    " left join FORMY FO on FO.NR_FO = D.NR_FO"
    " left join UZYTKOWNICY U on U.KOD_UZYT = D.KOD_UZYT"
    " left join L_PTU P on P.ID_DOK = D.ID_DOK"
    " left join L_VAT V on V.KOD_VAT = P.KOD_VAT");

// Texts of a column that takes few values (dates, kinds, payment forms, users), one QString per
// stored text.
class Teksty {
public:
    QString operator()(const db::Query& q, int i) {
        QByteArrayView b;
        // A column that gives no bytes goes through the general value and is not remembered.
        if (!q.textBytes(i, b)) return q.value(i).toString();
        // The lookup key only points at the query's bytes, so a text already known costs neither a
        // copy nor a decoding. The key stored below is a copy of its own, because those bytes do
        // not outlast the row.
        const auto it = h_.constFind(QByteArray::fromRawData(b.data(), b.size()));
        if (it != h_.constEnd()) return *it;
        return *h_.insert(b.toByteArray(), text::fromCp1250(b.data(), int(b.size())));
    }

private:
    QHash<QByteArray, QString> h_;
};

// Reads the documents of an open query, each with its summary rows (the rows of one document
// follow one another; a receipt's rows, once per invoice made from it). A company's name, address
// and tax number are made once per company.
class Czytnik {
public:
    // Looks the field names up once; the position in this list is the number used by tekst, krotki
    // and kwota, so 0 is ID_DOK and 25 is ID_FI. A name inserted in the middle would shift those
    // numbers. Columns read with krotki must stand among the first 19, the size of teksty_.
    explicit Czytnik(db::Query& q) : q_(q) {
        for (const char* n :
             {"ID_DOK", "ID_KOR",     "NR_FO",     "KOD_VAT", "ID_FS",    "TYP_DOK", "CALY_NR", "DATA_SPR", "DATA_WST",
              "UWAGI",  "NAZWA_FI_1", "MIASTO_FI", "K_P_FI",  "ULICA_FI", "NR_FI",   "NIP_FI",  "NAZWA_FO", "NAME",
              "TYP",    "WART_NU",    "WART_VU",   "WART_BU", "VAT_P",    "WART_N",  "WART_V",  "ID_FI"})
            idx_.push_back(q_.fieldIndex(QString::fromLatin1(n)));
    }
    // False past the last document.
    bool nastepny(Dokument& d) {
        // On entry the query stands on the first row of the next document, and on return on the
        // first row after it. The caller therefore must not move the query itself.
        if (q_.eof()) return false;
        // The document's summary rows reuse the previous document's room.
        d.ptu.clear();
        // The document's own columns repeat on each of its rows, so they are taken from the first
        // one.
        d.id = q_.value(idx_[0]).toInt();
        d.id_kor = q_.value(idx_[1]).toInt();
        d.nr_fo = q_.value(idx_[2]).toInt();
        // Trimmed because the kind is compared with "FS" later.
        d.typ = krotki(5).trimmed();
        d.caly_nr = tekst(6);
        d.data_spr = krotki(7);
        d.data_wst = krotki(8);
        d.uwagi = tekst(9);
        const Firma& f = firma();
        d.nazwa_fi = f.nazwa;
        d.adres = f.adres;
        d.nip = f.nip;
        d.forma = krotki(16);
        d.wystawil = krotki(17);
        d.netto = kwota(19);
        d.vat = kwota(20);
        d.brutto = kwota(21);
        // The key of the invoice separates runs of the same receipt. Receipt 7 of invoices 20 and
        // 21 comes as two documents; by its own key alone the runs would merge and its summary
        // rows would count twice.
        const QVariant fs = q_.value(idx_[4]);
        for (; !q_.eof() && q_.value(idx_[0]).toInt() == d.id && q_.value(idx_[4]) == fs; q_.next()) {
            QByteArrayView kod_vat;
            if (!q_.textBytes(idx_[3], kod_vat)) continue;  // no summary rows
            const QString kod = krotki(3).trimmed();
            // An empty type becomes N, which is neither X nor Z and so adds to neither of the two
            // extra columns.
            const QString typ = krotki(18).trimmed();
            // Code B gives column 1, code K gives -1. The length is tested first because indexOf
            // would find "AB", or an empty code, at 0.
            d.ptu.push_back({kod.size() == 1 ? int(Kody.indexOf(kod)) : -1,
                             q_.value(idx_[22]).isNull() ? std::nullopt : std::optional(q_.asDecimal(idx_[22])),
                             kwota(23), kwota(24), typ.isEmpty() ? QStringLiteral("N") : typ});
        }
        return true;
    }

private:
    struct Firma {
        QString nazwa, adres, nip;
    };

    // A text column by its place; empty for a null.
    QString tekst(size_t i) const { return q_.value(idx_[i]).toString(); }
    // The same for a column of few values.
    QString krotki(size_t i) { return teksty_[i](q_, idx_[i]); }
    // An amount column by its place; zero for a null.
    Kwota kwota(size_t i) const { return Kwota::z_groszy(q_.asScaled(idx_[i], 2)); }

    // The document's company; its columns are all null without one.
    const Firma& firma() {
        const QVariant id = q_.value(idx_[25]);
        if (!id.isNull()) {
            const auto it = firmy_.constFind(id.toInt());
            if (it != firmy_.constEnd()) return *it;
        }
        Firma f;
        f.nazwa = tekst(10);
        const QString miasto = tekst(11);
        // Without a city the address stays empty instead of showing bare separators.
        if (!miasto.isEmpty())
            f.adres = tekst(12) + u' ' + miasto + QStringLiteral(", ul.") + tekst(13) + u' ' + tekst(14);
        f.nip = tekst(15);
        // Rows without a company have no key to be stored under; the member gives the returned
        // reference something to point to until the next call.
        if (id.isNull()) {
            bez_firmy_ = f;
            return bez_firmy_;
        }
        return *firmy_.insert(id.toInt(), f);
    }

    db::Query& q_;
    std::vector<int> idx_;
    // One store per position of idx_, so a column's texts are looked up among its own values.
    std::array<Teksty, 19> teksty_;
    QHash<int, Firma> firmy_;
    Firma bez_firmy_;
};

// Adds rows and totals to the register it was given. The tables of places below are valid for that
// register's text store alone, so each register needs its own Budowa.
class Budowa {
public:
    Budowa(Rejestr_vat& r, bool uwagi) : r_(r), uwagi_(uwagi) {}

    // The document's row; a receipt of an invoice (znak -1) with every amount negated.
    void wiersz(const Dokument& d, int znak) {
        // The document's amounts per column. Rows of one column add up.
        std::array<Kwota, 8> netto{}, vat{};
        // A row with another code than A to F enters no rate column, but its type can still put
        // its net amount into one of the two extra columns. A row of code A to F with type X or Z
        // counts in both.
        for (const Ptu& p : d.ptu) {
            if (p.kolumna >= 0) {
                netto[size_t(p.kolumna)] += p.netto;
                vat[size_t(p.kolumna)] += p.vat;
                // The heading later takes the rate of the last row read for the code.
                stawki_[size_t(p.kolumna)] = p.stawka;
            }
            if (p.typ == QLatin1String("X")) netto[Kolumna_ex] += p.netto;
            if (p.typ == QLatin1String("Z")) netto[Kolumna_zw] += p.netto;
        }
        // The sign is turned before adding, so a receipt reduces the column totals. Only a net
        // amount other than zero counts as a use of the column.
        for (size_t k = 0; k < 8; ++k) {
            if (znak < 0) {
                netto[k] = -netto[k];
                vat[k] = -vat[k];
            }
            r_.kolumny[k].netto += netto[k];
            r_.kolumny[k].vat += vat[k];
            if (netto[k] != Kwota()) ++wierszy_[k];
        }
        // A receipt's totals print with a minus in front.
        const auto suma = [this, znak](Kwota k) {
            // For a receipt a stored 123.00 prints with a minus in front, and a stored -123.00
            // prints without one. Texts with the added minus have their own table, since the same
            // amount stands there for a different text.
            if (znak > 0) return kwota(k, kwoty_, false);
            return k < Kwota() ? kwota(-k, kwoty_, false) : kwota(k, minus_, true);
        };
        const auto t = [this](Kwota k) { return kwota(k, kwoty_, false); };
        // The document number is written to the store directly, not through the table of recurring
        // texts.
        QString numer;
        numer.reserve(d.typ.size() + 1 + d.caly_nr.size());
        numer.append(d.typ).append(u' ').append(d.caly_nr);
        // The 25 places must stand in the order of the names in Pola_rejestru_vat. The column
        // amounts already have their sign, so they need no suma.
        r_.wiersze.push_back({tekst(d.data_wst),
                              tekst(d.data_spr),
                              r_.wiersze.tekst(numer),
                              tekst(d.nazwa_fi),
                              tekst(d.adres),
                              tekst(d.nip),
                              suma(d.netto),
                              suma(d.vat),
                              suma(d.brutto),
                              t(netto[0]),
                              t(netto[1]),
                              t(netto[2]),
                              t(vat[0]),
                              t(vat[1]),
                              t(vat[2]),
                              t(netto[3]),
                              t(netto[4]),
                              t(netto[5]),
                              t(vat[3]),
                              t(vat[4]),
                              t(vat[5]),
                              t(netto[Kolumna_ex]),
                              t(netto[Kolumna_zw]),
                              tekst(d.forma),
                              tekst(uwagi_ ? d.uwagi : d.wystawil)});
        // The register's totals come from the document's own amounts, not from the rate columns,
        // and so include amounts that found no column.
        const Kwota n = znak > 0 ? d.netto : -d.netto, v = znak > 0 ? d.vat : -d.vat,
                    b = znak > 0 ? d.brutto : -d.brutto;
        r_.netto += n;
        r_.vat += v;
        r_.brutto += b;
        // Payment forms 1 to 3 go to places 0 to 2. A document with another form counts in the
        // totals but not in this breakdown.
        if (d.nr_fo >= 1 && d.nr_fo <= 3) {
            r_.forma_netto[size_t(d.nr_fo - 1)] += n;
            r_.forma_brutto[size_t(d.nr_fo - 1)] += b;
        }
    }

    // Heads of the columns in use.
    void naglowki() {
        for (size_t k = 0; k < 8; ++k) {
            Kolumna_rejestru& c = r_.kolumny[k];
            // The row count keeps a column whose amounts cancel out: an invoice of 100 and its
            // receipt of -100 total zero, yet both rows need the column.
            c.widoczna = c.netto != Kwota() || wierszy_[k] > 0;
            if (!c.widoczna) continue;
            if (k < 6) {
                // A rate of 23 gives "Netto 23%"; a null rate leaves the number out.
                const QString stawka = stawki_[k] ? Liczba_z_bazy(stawki_[k]->toString()) : QString();
                c.naglowek_netto = QStringLiteral("Netto ") + stawka + u'%';
                c.naglowek_vat = QStringLiteral("VAT ") + stawka + u'%';
            } else {
                c.naglowek_netto = k == Kolumna_ex ? QStringLiteral("Netto EX") : QStringLiteral("Netto ZW");
            }
        }
    }

private:
    // The place of an amount's text ("-" in front when asked). Amounts recur from row to row (most
    // columns are zero, prices repeat): each text is kept once, up to a bound.
    quint32 kwota(Kwota k, QHash<qint64, quint32>& miejsca, bool minus) {
        // The key is the amount in hundredths, so equal amounts share one text.
        const auto it = miejsca.constFind(k.grosze());
        if (it != miejsca.constEnd()) return *it;
        const quint32 m = r_.wiersze.tekst(minus ? QStringLiteral("-") + k.tekst() : k.tekst());
        // Past 4096 amounts a new text is still stored and used, just not remembered, which bounds
        // the table's size.
        if (miejsca.size() < 4096) miejsca.insert(k.grosze(), m);
        return m;
    }
    // The place of a text that may recur (a date, a company's, a payment form, a user).
    quint32 tekst(const QString& t) {
        const auto it = teksty_.constFind(t);
        if (it != teksty_.constEnd()) return *it;
        return *teksty_.insert(t, r_.wiersze.tekst(t));
    }

    Rejestr_vat& r_;
    bool uwagi_;
    QHash<qint64, quint32> kwoty_, minus_;
    QHash<QString, quint32> teksty_;
    // Per column, the number of register rows with a net amount other than zero.
    std::array<int, 8> wierszy_{};
    std::array<std::optional<db::Decimal>, 6> stawki_;
};

// The kinds in brackets after the period. Invoices and returns give " (faktury VAT, zwroty z
// paragonów)", no kind gives an empty text, and corrections are named alone whatever else is set.
QString przyrostek(const Opcje_rejestru_vat& o) {
    if (o.korekty) return QStringLiteral(" (korekty faktur VAT)");
    QStringList t;
    if (o.faktury) t << QStringLiteral("faktury VAT");
    if (o.paragony) t << QStringLiteral("paragony");
    if (o.zwroty) t << QStringLiteral("zwroty z paragonów");
    return t.isEmpty() ? QString() : QStringLiteral(" (") + t.join(QStringLiteral(", ")) + u')';
}

}  // namespace

// A row shorter than Pol is filled with empty texts, and anything beyond Pol is ignored.
void Wiersze_rejestru::push_back(const QStringList& w) {
    std::array<quint32, Pol> m;
    for (size_t i = 0; i < Pol; ++i) m[i] = tekst(i < size_t(w.size()) ? w[qsizetype(i)] : QString());
    push_back(m);
}

QStringList Wiersze_rejestru::operator[](size_t wiersz) const {
    QStringList w;
    w.reserve(qsizetype(Pol));
    for (size_t i = 0; i < Pol; ++i) w << pole(wiersz, i);
    return w;
}

// Compares the texts, not their places: two registers with the same content may have stored it in
// a different order.
bool Wiersze_rejestru::operator==(const Wiersze_rejestru& o) const {
    if (size() != o.size()) return false;
    for (size_t w = 0; w < size(); ++w)
        for (size_t i = 0; i < Pol; ++i)
            if (pole(w, i) != o.pole(w, i)) return false;
    return true;
}

// The field names in the order in which Budowa::wiersz stores a row, which is not alphabetical:
// the fourth text, the company's name, is field I.
const QStringList& Pola_rejestru_vat() {
    static const QStringList p = {"A", "B", "C", "I", "J", "K", "D", "E", "F", "L", "M", "N", "O",
                                  "P", "Q", "R", "S", "T", "U", "V", "W", "G", "H", "X", "Z"};
    return p;
}

// Reads the receipts behind the period's invoices first, then goes through the documents once and
// puts each receipt right after its invoice.
Rejestr_vat Przygotuj_rejestr_vat(Stanowisko& st, const Opcje_rejestru_vat& o, const QString& dzis) {
    Rejestr_vat r;
    r.data = dzis;
    r.tytul = o.sprzedaz ? QStringLiteral("Rejestr VAT sprzedaży") : QStringLiteral("Rejestr VAT zakupu");
    r.okres = QStringLiteral("za okres od ") + o.od + QStringLiteral(" do ") + o.do_ + przyrostek(o);
    // The notes win when both options are set. With neither, the heading stays empty, and the
    // layout leaves out the whole notes line.
    if (o.uwagi)
        r.naglowek_uwag = QStringLiteral("Uwagi");
    else if (o.wystawil)
        r.naglowek_uwag = QStringLiteral("Wystawił(a)");

    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 LINIA_1, LINIA_2, LINIA_3 from FIRMA"));
    q.open();
    if (!q.eof())
        r.firma = {q.asString(QStringLiteral("LINIA_1")), q.asString(QStringLiteral("LINIA_2")),
                   q.asString(QStringLiteral("LINIA_3"))};
    q.close();

    // The kinds come from the options, never from typed text.
    QStringList rodzaje;
    // Returns exist on the sales side alone; for purchases the option has no effect here.
    const bool zwroty = o.sprzedaz && o.zwroty;
    if (o.sprzedaz) {
        // Returns need the invoices read even when these are not to be listed, because each
        // receipt is found through its invoice.
        if (o.faktury || zwroty) rodzaje << QStringLiteral("'FS'");
        if (o.paragony) rodzaje << QStringLiteral("'PA'");
        if (o.korekty) rodzaje << QStringLiteral("'KFS'");
    } else {
        if (o.faktury) rodzaje << QStringLiteral("'FZ'");
        if (o.korekty) rodzaje << QStringLiteral("'KFZ'");
    }
    const db::Params okres{{QStringLiteral("OD"), o.od}, {QStringLiteral("DO"), o.do_}};

    // The receipts the period's invoices were made from, by key.
    QHash<int, Dokument> paragony;
    if (zwroty && !rodzaje.isEmpty()) {
        // S is the invoice and D the receipt it was made from. The range tests the invoice's date,
        // so a receipt from an earlier period is found as well. The order keeps the rows of each
        // receipt and invoice pair together, as Czytnik requires.
        q.setSql(QStringLiteral("select") + Kolumny_dokumentu +
                 QStringLiteral(", S.ID_DOK as ID_FS from L_DOKUMENTY S join L_DOKUMENTY D on D.ID_DOK = S.ID_KOR") +
                 Zlaczenia +
                 QStringLiteral(" where S.TYP_DOK = 'FS' and S.ID_KOR <> 0 and S.DATA_SPR >= :OD and S.DATA_SPR <= :DO"
                                " order by D.ID_DOK, S.ID_DOK, P.KOD_VAT"));
        q.bind(okres);
        q.open();
        Czytnik c(q);
        // One object serves the whole loop; the table keeps a copy of it, so refilling it does no
        // harm.
        Dokument d;
        // A receipt of two invoices comes once per invoice: the first suffices.
        while (c.nastepny(d))
            if (!paragony.contains(d.id)) paragony.insert(d.id, d);
        q.close();
    }

    // Made outside the condition so that the headings are settled even when no kind was chosen;
    // the register then has no rows and no visible rate column.
    Budowa b(r, o.uwagi);
    if (!rodzaje.isEmpty()) {
        // The document key before the code keeps a document's summary rows together when date and
        // number are equal.
        q.setSql(QStringLiteral("select") + Kolumny_dokumentu + QStringLiteral(" from L_DOKUMENTY D") + Zlaczenia +
                 QStringLiteral(" where D.DATA_SPR >= :OD and D.DATA_SPR <= :DO and D.TYP_DOK in (") +
                 rodzaje.join(QStringLiteral(", ")) +
                 QStringLiteral(") order by D.DATA_WST, D.NR_DOK, D.ID_DOK, P.KOD_VAT"));
        q.bind(okres);
        q.open();
        // Every row read first: a document takes at most one row, and so does its receipt.
        r.wiersze.reserve(size_t(q.fetchAll()) + size_t(paragony.size()));
        Czytnik c(q);
        Dokument d;
        while (c.nastepny(d)) {
            const bool faktura = d.typ == QLatin1String("FS");
            // An invoice read just for the sake of its receipt gets no row of its own.
            if (!faktura || o.faktury) b.wiersz(d, 1);
            // An invoice of 123.00 made from a receipt of 123.00 gives one row of each sign, and
            // together they add nothing to the totals. If the receipt was not found, no second row
            // is written.
            if (faktura && zwroty && d.id_kor != 0) {
                const auto p = paragony.constFind(d.id_kor);
                if (p != paragony.constEnd()) b.wiersz(*p, -1);
            }
        }
        q.close();
    }
    // Needs the totals and row counts of all the rows, so it must stay after the loop.
    b.naglowki();

    return r;
}

namespace {

// The layout's grid is in pixels of 96 to the inch.
constexpr double px(double v) { return v * 25.4 / 96.0; }

report::Font czcionka(double size, bool bold = false, bool underline = false, const QString& family = {}) {
    report::Font f;
    if (!family.isEmpty()) f.family = family;
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

// Left edges of the columns and the right edge of the last: number, document, counterparty,
// totals, net A-C, VAT A-C, net D-F, VAT D-F, other.
constexpr double Krawedzie[] = {0, 40, 132, 528, 616, 704, 792, 880, 968, 1047};
// Equal to the last edge above; at 96 to the inch it makes about 277 mm of the 297 mm page width.
constexpr double Szerokosc = 1047;

// A text in column k on one of its lines.
report::Element w_kolumnie(report::Element e, int k, double y, report::Align a) {
    // Overrides the position given to the element. Column 1 runs from 40 to 132, so its texts
    // start at 43 and are 86 wide. Since k + 1 is read as well, k may be 0 to 8.
    e.rect = QRectF(px(Krawedzie[k] + 3), px(y), px(Krawedzie[k + 1] - Krawedzie[k] - 6), 0);
    e.align = a;
    return e;
}

// The vertical lines between the columns; the one after the document column stops above the notes line.
void pionowe(std::vector<report::Element>& e, double gora, double dol, double uwagi_od, double pen) {
    // The notes run across columns 1 and 2, so the divider between them, at edge 2, must end where
    // the notes begin.
    for (int k = 1; k <= 8; ++k)
        e.push_back(report::line(px(Krawedzie[k]), px(gora), px(Krawedzie[k]), px(k == 2 ? uwagi_od : dol), pen));
}

}  // namespace

report::Report Uklad_rejestru_vat(const Rejestr_vat& r) {
    using report::Align;
    report::Report rep;
    rep.name = QStringLiteral("Rejestr VAT");
    rep.page.orientation = report::Orientation::Landscape;
    rep.date = r.data;
    const bool uwagi = !r.naglowek_uwag.isEmpty();
    // Three lines of 16 px take 48; the larger height makes room for the fourth, the notes line.
    const double wys = uwagi ? 72 : 56;

    rep.title.height = px(115);
    auto& t = rep.title.elements;
    for (int i = 0; i < 3; ++i)
        t.push_back(report::label(0, px(4 + 17 * i), r.firma.value(i), czcionka(10, false, false, "Arial CE"),
                                  Align::Left, px(Szerokosc - 155)));
    t.push_back(report::date(px(Szerokosc - 150), px(4), czcionka(10), Align::Right, px(150)));
    t.push_back(report::label(0, px(62), r.tytul, czcionka(14, true), Align::Center, px(Szerokosc)));
    t.push_back(report::label(0, px(90), r.okres, czcionka(10), Align::Center, px(Szerokosc)));

    // Column heads, framed all round.
    rep.columnHeader.height = px(wys);
    auto& h = rep.columnHeader.elements;
    const report::Font fh = czcionka(8, true);
    h.push_back(report::frame(0, 0, px(Szerokosc), px(wys), px(2)));
    // The heads start 4 px below the frame, so their notes line begins at 52 and that of the rows
    // at 48.
    pionowe(h, 0, wys, uwagi ? 52 : wys, 0.2);
    const auto head = [&](int k, int linia, const QString& tekst, Align a) {
        // An unused rate column has an empty heading, and its head is simply not drawn.
        if (!tekst.isEmpty()) h.push_back(w_kolumnie(report::label(0, 0, tekst, fh), k, 4 + 16 * linia, a));
    };
    head(0, 0, QStringLiteral("L.p."), Align::Left);
    const char* opisy[][3] = {{"Data wyst.", "Data sprzed.", "Nr dok."},
                              {"Nazwa kontrahenta", "Adres kontrahenta", "NIP kontrahenta"},
                              {"Netto razem", "VAT razem", "Brutto razem"}};
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) head(k + 1, l, QString::fromUtf8(opisy[k][l]), k == 2 ? Align::Right : Align::Left);
    for (int kod = 0; kod < 6; ++kod) {
        // Codes A to C share columns 4 and 5, codes D to F columns 6 and 7, one code per line.
        // Code E is number 4: its net amount goes to column 6, its VAT to column 7, both on the
        // second line.
        const int k = kod < 3 ? 4 : 6;
        head(k, kod % 3, r.kolumny[size_t(kod)].naglowek_netto, Align::Right);
        head(k + 1, kod % 3, r.kolumny[size_t(kod)].naglowek_vat, Align::Right);
    }
    head(8, 0, r.kolumny[Kolumna_ex].naglowek_netto, Align::Right);
    head(8, 1, r.kolumny[Kolumna_zw].naglowek_netto, Align::Right);
    head(8, 2, QStringLiteral("Forma płat."), Align::Left);
    if (uwagi) h.push_back(report::label(px(Krawedzie[1] + 3), px(52), r.naglowek_uwag, fh));

    // One register row: framed left, right and bottom.
    rep.detail.height = px(wys);
    auto& d = rep.detail.elements;
    const report::Font fd = czcionka(8);
    // No top line is drawn: the heads' frame or the previous row's bottom line closes the row
    // above.
    d.push_back(report::line(0, 0, 0, px(wys)));
    d.push_back(report::line(px(Szerokosc), 0, px(Szerokosc), px(wys)));
    d.push_back(report::line(0, px(wys), px(Szerokosc), px(wys)));
    pionowe(d, 0, wys, uwagi ? 48 : wys, 0.2);
    d.push_back(w_kolumnie(report::rowNumber(0, 0, fd), 0, 0, Align::Left));
    // Places a field by its name; the value comes from the text at that name's position in
    // Pola_rejestru_vat.
    const auto pole = [&](int k, int linia, const char* nazwa, Align a) {
        d.push_back(w_kolumnie(report::field(0, 0, QString::fromLatin1(nazwa), fd), k, 16 * linia, a));
    };
    const char* pola[][3] = {{"A", "B", "C"}, {"I", "J", "K"}, {"D", "E", "F"}};
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) pole(k + 1, l, pola[k][l], k == 2 ? Align::Right : Align::Left);
    const char* netto[] = {"L", "M", "N", "R", "S", "T"};
    const char* vat[] = {"O", "P", "Q", "U", "V", "W"};
    for (int kod = 0; kod < 6; ++kod) {
        // The rows hold texts for an unused column too, usually zeros; leaving out the field keeps
        // them off the page. The other columns do not move up.
        if (!r.kolumny[size_t(kod)].widoczna) continue;
        const int k = kod < 3 ? 4 : 6;
        pole(k, kod % 3, netto[kod], Align::Right);
        pole(k + 1, kod % 3, vat[kod], Align::Right);
    }
    if (r.kolumny[Kolumna_ex].widoczna) pole(8, 0, "G", Align::Right);
    if (r.kolumny[Kolumna_zw].widoczna) pole(8, 1, "H", Align::Right);
    pole(8, 2, "X", Align::Left);
    if (uwagi) {
        report::Element z = report::field(px(Krawedzie[1] + 3), px(48), QStringLiteral("Z"), fd);
        // Widened to reach from column 1 to the end of column 2: 528 - 40 - 6 gives 482 px.
        z.rect.setWidth(px(Krawedzie[3] - Krawedzie[1] - 6));
        d.push_back(z);
    }

    // Totals in the grid of the amounts, then the payment forms.
    rep.summary.height = px(176);
    auto& s = rep.summary.elements;
    // The three lines of totals start at 12, 28 and 44, inside a frame from 8 to 60.
    const double ramka = 52;
    s.push_back(report::label(0, px(12), QStringLiteral("Razem:"), czcionka(16), Align::Right, px(Krawedzie[3] - 10)));
    s.push_back(report::frame(px(Krawedzie[3]), px(8), px(Szerokosc - Krawedzie[3]), px(ramka)));
    for (int k = 4; k <= 8; ++k) s.push_back(report::line(px(Krawedzie[k]), px(8), px(Krawedzie[k]), px(8 + ramka)));
    const auto suma = [&](int k, int linia, const QString& tekst) {
        if (!tekst.isEmpty()) s.push_back(w_kolumnie(report::label(0, 0, tekst, fd), k, 12 + 16 * linia, Align::Right));
    };
    suma(3, 0, r.netto.tekst());
    suma(3, 1, r.vat.tekst());
    suma(3, 2, r.brutto.tekst());
    for (int kod = 0; kod < 6; ++kod) {
        const Kolumna_rejestru& c = r.kolumny[size_t(kod)];
        // Same test as for the rows, so a total never stands under a column without a head.
        if (!c.widoczna) continue;
        const int k = kod < 3 ? 4 : 6;
        suma(k, kod % 3, c.netto.tekst());
        suma(k + 1, kod % 3, c.vat.tekst());
    }
    if (r.kolumny[Kolumna_ex].widoczna) suma(8, 0, r.kolumny[Kolumna_ex].netto.tekst());
    if (r.kolumny[Kolumna_zw].widoczna) suma(8, 1, r.kolumny[Kolumna_zw].netto.tekst());

    // This table begins 12 px below the totals' frame and ends at 168, within the band's 176 px.
    const double ty = 72, tx = Krawedzie[3], kol = 110;
    s.push_back(report::label(0, px(ty + 2), QStringLiteral("Wg form płatności:"), czcionka(16), Align::Right,
                              px(Krawedzie[3] - 10)));
    s.push_back(report::frame(px(tx), px(ty), px(3 * kol), px(96)));
    const report::Font f12 = czcionka(12), f12u = czcionka(12, false, true);
    s.push_back(report::label(px(tx + kol), px(ty + 4), QStringLiteral("Netto"), f12u, Align::Right, px(kol - 8)));
    s.push_back(report::label(px(tx + 2 * kol), px(ty + 4), QStringLiteral("Brutto"), f12u, Align::Right, px(kol - 8)));
    // The order must follow the payment form numbers 1 to 3, by which Budowa::wiersz filled
    // forma_netto and forma_brutto.
    const char* formy[] = {"Gotówka", "Przelew", "Karta"};
    for (int i = 0; i < 3; ++i) {
        const double y = ty + 26 + 22 * i;
        s.push_back(report::label(px(tx + 6), px(y), QString::fromUtf8(formy[i]), f12));
        s.push_back(
            report::label(px(tx + kol), px(y), r.forma_netto[size_t(i)].tekst(), f12, Align::Right, px(kol - 8)));
        s.push_back(
            report::label(px(tx + 2 * kol), px(y), r.forma_brutto[size_t(i)].tekst(), f12, Align::Right, px(kol - 8)));
    }

    rep.pageFooter.height = px(20);
    rep.pageFooter.elements.push_back(report::pageNumber(0, px(3), QStringLiteral("Str. %1"), czcionka(8)));
    return rep;
}

namespace {

// The rows as the printout reads them, without a copy.
class Wiersze_do_wydruku final : public report::Rows {
public:
    // Keeps a reference, so the register must live as long as this object.
    explicit Wiersze_do_wydruku(const Wiersze_rejestru& w) : w_(w) {}
    QStringList fields() const override { return Pola_rejestru_vat(); }
    // The position starts at the largest size_t, and the first step wraps it to 0. An empty
    // register returns false at once, and value may be asked only after a true.
    bool next() override { return ++biezacy_ < w_.size(); }
    QString value(int pole) const override {
        // A field number outside the row gives an empty text instead of reading past it.
        return pole >= 0 && size_t(pole) < Wiersze_rejestru::Pol ? w_.pole(biezacy_, size_t(pole)) : QString();
    }

private:
    const Wiersze_rejestru& w_;
    size_t biezacy_ = size_t(-1);
};

}  // namespace

report::Document Rejestr_vat_do_wydruku(const Rejestr_vat& r) {
    Wiersze_do_wydruku rows(r.wiersze);
    return report::layout(Uklad_rejestru_vat(r), &rows);
}
