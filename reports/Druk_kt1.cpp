/*
 * Draws the two portrait pages of the KT-1 form as labels, lines, frames and ellipses at fixed
 * positions, each page being one tall title band. For page 1, Wypelnij_strone_1 reads the GUS row
 * and Kolka_strony_1 turns its codes into shape numbers; the layout then circles the answers whose
 * shape number is in that list. The shape numbers are thus the link between the data and the
 * answer tables, and both sides must change together. Page 2 gets its figures ready-made in
 * Strona_2_kt1 and only places them. Kt1_strona_1 and Kt1_strona_2 run the finished layouts
 * through report::layout.
 */
#include "reports/Druk_kt1.h"

#include <algorithm>

namespace {

using report::Align;
using report::Band;
using report::Font;

Font maly(double size = 8, bool bold = false, bool italic = false) {
    Font f;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// Collects the elements of one page in the order they are drawn. The layout functions fill it and
// then move b into strona, so it must not be used after that.
struct Pasmo {
    Band b;
    // When a width is given, x is the left edge of the box in which the text is aligned, not the
    // centre of the text: centring over the full page uses x = 0 and w = 190.
    void tekst(double x, double y, const QString& t, const Font& f = maly(), Align a = Align::Left, double w = 0) {
        b.elements.push_back(report::label(x, y, t, f, a, w));
    }
    // Lines of text one under another.
    void teksty(double x, double y, const QStringList& t, const Font& f = maly(), Align a = Align::Left, double w = 0,
                double krok = 3.4) {
        for (const QString& s : t) {
            tekst(x, y, s, f, a, w);
            // An empty string still moves y down by krok; the statistics office's box on page 1
            // uses this to leave a blank line.
            y += krok;
        }
    }
    void ramka(double x, double y, double w, double h, double pen = 0.2) {
        b.elements.push_back(report::frame(x, y, w, h, pen));
    }
    void linia(double x1, double y1, double x2, double y2) { b.elements.push_back(report::line(x1, y1, x2, y2)); }
    void kolko(double x, double y, double w, double h) { b.elements.push_back(report::ellipse(x, y, w, h, 0.3)); }
};

report::Report strona(const QString& nazwa, Band tytul) {
    report::Report r;
    r.name = nazwa;
    r.page.orientation = report::Orientation::Portrait;
    // The band has to hold the whole form. The lowest text is the footnote at 262 on page 1 and
    // the second signature line at about 233 on page 2.
    tytul.height = 276;
    r.title = std::move(tytul);
    return r;
}

// A missing value prints as nothing, while a zero prints as "0", so a blank form stays empty for
// filling in by hand.
QString liczba(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

// Kinds of page 1: code, printed number and caption lines.
struct Odpowiedz {
    // Compared with the numbers in Strona_1_kt1::kolka to decide whether the answer is circled.
    int ksztalt;
    // The number printed on the form, which can differ from the database code: kind 17 has shape
    // 43 but is printed as "16".
    const char* nr;
    QStringList podpis;
};

// Listed in printing order. Shape 41 is absent because kind 15 has no answer on the form, so from
// there on the printed number is one less than the code.
const std::vector<Odpowiedz>& rodzaje() {
    static const std::vector<Odpowiedz> r = {
        {27, "01", {QStringLiteral("hotel")}},
        {28, "02", {QStringLiteral("motel")}},
        {29, "03", {QStringLiteral("pensjonat")}},
        {30, "04", {QStringLiteral("dom wycieczkowy")}},
        {31, "05", {QStringLiteral("schronisko")}},
        {32, "06", {QStringLiteral("schronisko młodzieżowe")}},
        {33, "07", {QStringLiteral("ośrodek wczasowy")}},
        {34, "08", {QStringLiteral("ośrodek kolonijny")}},
        {35, "09", {QStringLiteral("ośrodek szkoleniowo-wypoczynkowy")}},
        {36, "10", {QStringLiteral("dom pracy twórczej")}},
        {37, "11", {QStringLiteral("zespół ogólnodostępnych domków turystycznych")}},
        {38, "12", {QStringLiteral("kemping")}},
        {39, "13", {QStringLiteral("pole biwakowe")}},
        {40, "14", {QStringLiteral("ośrodek do wypoczynku sobotnio-niedzielnego"), QStringLiteral("i świątecznego")}},
        {42, "15", {QStringLiteral("zakład uzdrowiskowy")}},
        {43, "16", {QStringLiteral("pozostałe niesklasyfikowane")}}};
    return r;
}

// The shape is 43 plus the category code: code 6 gives shape 49, printed as "6" with the caption
// "I".
const std::vector<Odpowiedz>& kategorie() {
    static const std::vector<Odpowiedz> k = {{44, "1", {QStringLiteral("*****")}},
                                             {45, "2", {QStringLiteral("****")}},
                                             {46, "3", {QStringLiteral("***")}},
                                             {47, "4", {QStringLiteral("**")}},
                                             {48, "5", {QStringLiteral("*")}},
                                             {49, "6", {QStringLiteral("I")}},
                                             {50, "7", {QStringLiteral("II")}},
                                             {51, "8", {QStringLiteral("III")}},
                                             {52, "9", {QStringLiteral("w trakcie"), QStringLiteral("kategoryzacji")}}};
    return k;
}

// Index 0 is January, the same indexing as Dane_gus::miesiace and as the shapes from 55 up.
const QStringList& miesiace_formularza() {
    static const QStringList m = {
        QStringLiteral("styczeń"),     QStringLiteral("luty"),     QStringLiteral("marzec"),
        QStringLiteral("kwiecień"),    QStringLiteral("maj"),      QStringLiteral("czerwiec"),
        QStringLiteral("lipiec"),      QStringLiteral("sierpień"), QStringLiteral("wrzesień"),
        QStringLiteral("październik"), QStringLiteral("listopad"), QStringLiteral("grudzień")};
    return m;
}

}  // namespace

// Does not check the month itself; Wypelnij_strone_1 calls it only for 1 to 12.
QString Podpis_miesiaca_kt1(int rok, int miesiac) {
    return QStringLiteral("za miesiąc %1. %2r.").arg(miesiac, 2, 10, QChar('0')).arg(rok);
}

// Turns codes into shapes by fixed offsets. For example, kind 1, category 3, seasonal, with June
// and July ticked gives 27, 46, 54, 60 and 61. A code of 0, which is what Kod_nazwy yields for an
// unknown name, adds no circle.
std::vector<int> Kolka_strony_1(const Dane_gus& d) {
    std::vector<int> k;
    if (d.rodzaj_obiektu >= 1 && d.rodzaj_obiektu <= 14) k.push_back(26 + d.rodzaj_obiektu);
    // Kind 15 is skipped between the two ranges, yet the offset stays 26, so 16 becomes 42 and 17
    // becomes 43.
    if (d.rodzaj_obiektu == 16 || d.rodzaj_obiektu == 17) k.push_back(26 + d.rodzaj_obiektu);
    if (d.kategoria >= 1 && d.kategoria <= 9) k.push_back(43 + d.kategoria);
    if (d.sezonowosc == 1) k.push_back(53);
    // Month ticks count only for a seasonal object; for an all-year one they may remain set in the
    // row but draw nothing.
    if (d.sezonowosc == 2) {
        k.push_back(54);
        for (int m = 0; m < 12; ++m)
            if (d.miesiace[size_t(m)]) k.push_back(55 + m);
    }
    return k;
}

// The circles are computed from s.dane, so the row must be read first. If GUS is empty, the
// msg::Odmowa from Czytaj_dane_gus passes to the caller and no page is made.
Strona_1_kt1 Wypelnij_strone_1(Stanowisko& st, int rok, int miesiac) {
    Strona_1_kt1 s;
    // A month outside 1 to 12 keeps the dotted caption, giving a page with the object's data and
    // the period left to be written in.
    if (miesiac >= 1 && miesiac <= 12) s.podpis = Podpis_miesiaca_kt1(rok, miesiac);
    s.dane = Czytaj_dane_gus(st);
    s.kolka = Kolka_strony_1(s.dane);
    return s;
}

// A default Strona_1_kt1 prints the blank form: its texts are empty and its circle list has no
// entries, while frames, headings and answers are drawn regardless.
report::Report Uklad_kt1_strona_1(const Strona_1_kt1& s) {
    Pasmo p;
    const auto jest = [&](int ksztalt) { return std::find(s.kolka.begin(), s.kolka.end(), ksztalt) != s.kolka.end(); };
    // An answer: its number with the circle over it when chosen, the caption beside it.
    const auto odpowiedz = [&](double x, double y, int ksztalt, const QString& nr, const QStringList& podpis) {
        // The number is centred in a box 7 wide and the circle is 8 wide starting 0.5 further
        // left, so it surrounds the number evenly. With x = 2 the circle spans 1.5 to 9.5 and the
        // caption starts at 11, clear of it.
        p.tekst(x, y, nr, maly(8, true), Align::Center, 7);
        if (jest(ksztalt)) p.kolko(x - 0.5, y - 0.6, 8, 4.8);
        p.teksty(x + 9, y, podpis, maly(8), Align::Left, 0, 3.2);
    };

    // Picture and the office's header line.
    p.ramka(0, 0, 12, 9);
    p.tekst(0, 2.5, QStringLiteral("GUS"), maly(9, true), Align::Center, 12);
    p.ramka(0, 11, 190, 7);
    p.tekst(0, 12.5, QStringLiteral("GŁÓWNY URZĄD STATYSTYCZNY   al. Niepodległości 208, 00-925 Warszawa"),
            maly(10, true), Align::Center, 190);

    // The three boxes.
    p.ramka(0, 20, 70, 36);
    p.tekst(2, 22, QStringLiteral("Nazwa i adres jednostki sprawozdawczej"), maly(7));
    p.tekst(2, 42, QStringLiteral("Numer identyfikacyjny - REGON"), maly(7));
    p.tekst(2, 47, s.dane.regon, maly(14, true));
    p.ramka(70, 20, 60, 36);
    p.tekst(70, 22, QStringLiteral("KT - 1"), maly(14, true), Align::Center, 60);
    p.tekst(70, 30, QStringLiteral("Sprawozdanie o wykorzystaniu"), maly(9), Align::Center, 60);
    p.tekst(70, 34, QStringLiteral("obiektu noclegowego turystyki"), maly(9), Align::Center, 60);
    p.tekst(70, 44, s.podpis, maly(10, true), Align::Center, 60);
    p.ramka(130, 20, 60, 36);
    p.teksty(132, 22,
             {QStringLiteral("Urząd Statystyczny"),
              QStringLiteral("w ............................................................"), QString(),
              QStringLiteral("Przekazać/wysłać do 10 dnia po miesiącu"), QStringLiteral("sprawozdawczym")},
             maly(7), Align::Left, 0, 3.6);

    // Section 1: name and address of the object.
    p.tekst(0, 60, QStringLiteral("Dział 1. Dane ogólne"), maly(10, true));
    p.ramka(0, 66, 190, 42);
    p.linia(25, 66, 25, 108);
    p.teksty(2, 80, {QStringLiteral("1. Nazwa"), QStringLiteral("i adres"), QStringLiteral("obiektu")}, maly(8, true));
    p.linia(25, 80, 190, 80);
    p.linia(25, 94, 190, 94);
    // One cell of the address table, 14 high: a small heading with the value beneath it. The three
    // rows start at 66, 80 and 94 and end at the frame's bottom, 108.
    const auto pole = [&](double x, double y, double w, const QString& naglowek, const QString& wartosc) {
        p.tekst(x + 1, y + 1, naglowek, maly(7));
        p.tekst(x + 1, y + 6, wartosc, maly(9), Align::Left, w - 2);
        // Draws the cell's left border, except at x = 25, where the vertical line over the whole
        // section already stands.
        if (x > 25) p.linia(x, y, x, y + 14);
    };
    pole(25, 66, 80, QStringLiteral("Nazwa obiektu"), s.dane.nazwa_obiektu);
    pole(105, 66, 45, QStringLiteral("Województwo"), s.dane.nazwa_w);
    pole(150, 66, 40, QStringLiteral("Powiat"), s.dane.powiat);
    pole(25, 80, 55, QStringLiteral("Miasto (gmina)"), s.dane.miasto_gmina);
    pole(80, 80, 60, QStringLiteral("Miejscowość"), s.dane.miejscowosc);
    // This cell is filled in by the office, so it has a border and a heading but no value, and
    // does not go through pole.
    p.linia(140, 80, 140, 94);
    p.teksty(141, 81, {QStringLiteral("Identyfikator miejscowości"), QStringLiteral("(wypełnia US)")}, maly(7));
    pole(25, 94, 85, QStringLiteral("Ulica i Nr domu"), s.dane.ulica_nr);
    // The space is added only when at least one part is present, so a blank form gets an empty
    // string.
    const QString kod_poczta =
        s.dane.k_p.isEmpty() && s.dane.poczta.isEmpty() ? QString() : s.dane.k_p + " " + s.dane.poczta;
    pole(110, 94, 80, QStringLiteral("Kod pocztowy i poczta"), kod_poczta);

    // Kinds (left column).
    p.tekst(0, 113, QStringLiteral("2. Rodzaj obiektu"), maly(9, true));
    // The footnote markers stand just after their titles.
    p.tekst(report::textWidth(QStringLiteral("2. Rodzaj obiektu"), maly(9, true)) + 1, 112, QStringLiteral("a)"),
            maly(6));
    double y = 120;
    for (const Odpowiedz& o : rodzaje()) {
        odpowiedz(2, y, o.ksztalt, QString::fromLatin1(o.nr), o.podpis);
        // A two-line caption needs more room. With one such entry among the sixteen, the last kind
        // lands at 120 + 14 * 7 + 10 = 228, above the footnote at 262.
        y += o.podpis.size() > 1 ? 10 : 7;
    }

    // Categories, seasonality and the months (right column).
    p.teksty(100, 113, {QStringLiteral("3. Kategoria obiektu  -  według stanu"), QStringLiteral("aktualnego")},
             maly(9, true), Align::Left, 0, 4);
    p.tekst(160, 116, QStringLiteral("a)"), maly(6));
    p.teksty(100, 122,
             {QStringLiteral("(wypełniają wyłącznie hotele, motele,"), QStringLiteral("pensjonaty, domy wycieczkowe,"),
              QStringLiteral("schroniska młodzieżowe i kempingi)")},
             maly(7));
    y = 134;
    for (const Odpowiedz& o : kategorie()) {
        odpowiedz(102, y, o.ksztalt, QString::fromLatin1(o.nr), o.podpis);
        // Eight one-line categories put the ninth at 134 + 8 * 6 = 182; its two lines end before
        // the seasonality heading at 195.
        y += o.podpis.size() > 1 ? 9 : 6;
    }
    p.tekst(100, 195, QStringLiteral("4. Sezonowość działania obiektu"), maly(9, true));
    p.tekst(100 + report::textWidth(QStringLiteral("4. Sezonowość działania obiektu"), maly(9, true)) + 1, 194,
            QStringLiteral("a)"), maly(6));
    // Shapes 53 and 54 are written out here instead of coming from a table; they must match the
    // ones pushed by Kolka_strony_1.
    odpowiedz(102, 202, 53, QStringLiteral("1"), {QStringLiteral("całoroczny")});
    odpowiedz(140, 202, 54, QStringLiteral("2"), {QStringLiteral("sezonowy")});
    p.tekst(100, 211, QStringLiteral("4a. Jeśli obiekt jest sezonowy (odp. \"2\" w pyt. 4) proszę"), maly(8, true));
    p.tekst(100, 215, QStringLiteral("zakreślić miesiące działania obiektu w ciągu roku"), maly(8, true));
    // Fills three columns of four months, going down first. June (m = 5) falls in column 1, row 1:
    // x = 130, y = 228.5, shape 60, printed "06".
    for (int m = 0; m < 12; ++m)
        odpowiedz(100 + (m / 4) * 30, 222 + (m % 4) * 6.5, 55 + m, QStringLiteral("%1").arg(m + 1, 2, 10, QChar('0')),
                  {miesiace_formularza()[m]});

    p.tekst(0, 262, QStringLiteral("a)"), maly(6));
    p.tekst(4, 262, QStringLiteral("Należy zaznaczyć właściwą (tylko jedną) odpowiedź"), maly(7));
    return strona(QStringLiteral("Raport KT-1 str.1"), std::move(p.b));
}

// Empty optional figures and an empty country list give the blank form, as the grids and headings
// do not depend on the data.
report::Report Uklad_kt1_strona_2(const Strona_2_kt1& s) {
    Pasmo p;
    // Section 2: nine columns under their headings.
    p.tekst(0, 0, QStringLiteral("Dział 2. Wykorzystanie obiektu w badanym miesiącu"), maly(10, true));
    // The nine columns share the 190 width equally. hn is the height down to the strip of column
    // numbers; the 13 below it holds that strip and the month's figures.
    const double w = 190.0 / 9, y0 = 6, hn = 34;
    p.ramka(0, y0, 190, hn + 13);
    p.tekst(0, y0 + 1, QStringLiteral("Liczba"), maly(8, true), Align::Center, 190);
    p.linia(0, y0 + 5, 190, y0 + 5);
    const std::vector<QStringList> naglowki = {
        {QStringLiteral("dni"), QStringLiteral("dzia-"), QStringLiteral("łalności"), QStringLiteral("obiektu")},
        {QStringLiteral("nomi-"), QStringLiteral("nalna"), QStringLiteral("miejsc"), QStringLiteral("nocle-"),
         QStringLiteral("gowych")},
        {QStringLiteral("nomi-"), QStringLiteral("nalna"), QStringLiteral("pokoi a)")},
        {QStringLiteral("razem")},
        {QStringLiteral("w tym turys-"), QStringLiteral("tów zagra-"), QStringLiteral("nicznych")},
        {QStringLiteral("razem")},
        {QStringLiteral("w tym turys-"), QStringLiteral("tom zagra-"), QStringLiteral("nicznym")},
        {QStringLiteral("razem")},
        {QStringLiteral("w tym turys-"), QStringLiteral("tom zagra-"), QStringLiteral("nicznym")}};
    // Group headings over the pairs of columns 4-5, 6-7 and 8-9.
    const std::vector<std::pair<int, QStringList>> grupy = {
        {3, {QStringLiteral("osób korzystających"), QStringLiteral("z noclegów")}},
        {5, {QStringLiteral("udzielonych noclegów"), QStringLiteral("(osobonocy)")}},
        {7, {QStringLiteral("wynajętych pokoi a)")}}};
    // k is the zero-based first column of the pair, so 3 spans columns 4 and 5. The line under the
    // title separates it from the two headings below.
    for (const auto& [k, t] : grupy) {
        p.teksty(k * w, y0 + 7, t, maly(7), Align::Center, 2 * w);
        p.linia(k * w, y0 + 15, (k + 2) * w, y0 + 15);
    }
    for (int k = 0; k < 9; ++k) {
        // Dividers at k = 4, 6 and 8 split a pair, so they start below the group title; the others
        // start right under "Liczba". The left edge belongs to the frame.
        if (k > 0) p.linia(k * w, (k == 4 || k == 6 || k == 8) ? y0 + 15 : y0 + 5, k * w, y0 + hn + 13);
        const bool w_grupie = k >= 3;
        p.teksty(k * w, w_grupie ? y0 + 17 : y0 + 8, naglowki[size_t(k)], maly(7), Align::Center, w);
        p.tekst(k * w, y0 + hn + 0.5, QString::number(k + 1), maly(7), Align::Center, w);
        // Indexes 0 to 8 are read, so s.kolumny must hold nine entries even for a blank form.
        p.tekst(k * w, y0 + hn + 6, liczba(s.kolumny[size_t(k)]), maly(10, true), Align::Center, w);
    }
    p.linia(0, y0 + hn, 190, y0 + hn);
    p.linia(0, y0 + hn + 4, 190, y0 + hn + 4);
    p.tekst(0, y0 + hn + 15, QStringLiteral("a)"), maly(6));
    p.tekst(4, y0 + hn + 15, QStringLiteral("Dotyczy tylko hoteli moteli i pensjonatów."), maly(7));

    // Section 3: two halves of 22 rows, the totals at the top of the left one.
    const double y3 = 74, hh = 22, hr = 3.9;
    p.tekst(0, y3, QStringLiteral("Dział 3.  Turyści zagraniczni według miejsca stałego zamieszkania."),
            maly(10, true));
    // Offsets from the left edge of a half. The seventh entry is its right edge, so kol[c + 1] -
    // kol[c] gives the width of the last column too.
    const double kol[] = {0, 8, 41, 53, 67, 81, 95};  // Lp., country, code, persons, nights, rooms
    const double yt = y3 + 6;
    for (int pol = 0; pol < 2; ++pol) {
        const double x0 = pol * 95;
        p.ramka(x0, yt, 95, hh + 4 + 22 * hr);
        // The outer edges come from the frame, so only the five inner dividers are drawn.
        for (int c = 1; c < 6; ++c) p.linia(x0 + kol[c], yt, x0 + kol[c], yt + hh + 4 + 22 * hr);
        p.linia(x0, yt + hh, x0 + 95, yt + hh);
        p.linia(x0, yt + hh + 4, x0 + 95, yt + hh + 4);
        const std::vector<QStringList> t = {
            {QStringLiteral("Lp.")},
            pol == 0 ? QStringList{QStringLiteral("Kraj"), QStringLiteral("zamieszkania"), QStringLiteral("turysty"),
                                   QStringLiteral("zagranicznego")}
                     : QStringList{QStringLiteral("Kraj zamiesz-"), QStringLiteral("kania turysty"),
                                   QStringLiteral("zagranicznego"), QStringLiteral("(dok.)")},
            {QStringLiteral("Kod"), QStringLiteral("kraju a)")},
            {QStringLiteral("Turyści"), QStringLiteral("korzystają-"), QStringLiteral("cy z noc-"),
             QStringLiteral("legów")},
            {QStringLiteral("Udzielone"), QStringLiteral("noclegi")},
            {QStringLiteral("Wynajęte"), QStringLiteral("pokoje b)")}};
        for (int c = 0; c < 6; ++c) {
            p.teksty(x0 + kol[c], yt + 2, t[size_t(c)], maly(6.5), Align::Center, kol[c + 1] - kol[c], 3.0);
            // The form numbers its columns 0 to 4 from the country on; "Lp." has no number.
            if (c > 0)
                p.tekst(x0 + kol[c], yt + hh + 0.5, QString::number(c - 1), maly(6.5), Align::Center,
                        kol[c + 1] - kol[c]);
        }
    }
    // Row r (0-21) of a half: its top.
    const auto wiersz = [&](int r) { return yt + hh + 4 + r * hr + 0.4; };
    // Takes texts instead of numbers so that the caller decides what stays blank. x0 selects the
    // half, and the 1 taken off each width keeps digits away from the divider.
    const auto liczby = [&](double x0, double y, const QString& o, const QString& n, const QString& pk, const Font& f) {
        p.tekst(x0 + kol[3], y, o, f, Align::Right, kol[4] - kol[3] - 1);
        p.tekst(x0 + kol[4], y, n, f, Align::Right, kol[5] - kol[4] - 1);
        p.tekst(x0 + kol[5], y, pk, f, Align::Right, kol[6] - kol[5] - 1);
    };
    p.tekst(kol[1] + 1, wiersz(0), QStringLiteral("Ogółem"), maly(8, true));
    liczby(0, wiersz(0), liczba(s.suma_osob), liczba(s.suma_noclegow), liczba(s.suma_pokoi), maly(8, true));
    // Countries beyond kLinie_kt1 are not printed. The grid has room for 21 + 22 = 43 lines, so a
    // larger limit would run below the frame.
    for (int i = 0; i < kLinie_kt1 && i < int(s.kraje.size()); ++i) {
        const Kraj_kt1& k = s.kraje[size_t(i)];
        // Lines 1-21 in the left half under the totals, 22-43 in the right half from its top.
        const double x0 = i < 21 ? 0 : 95;
        // i = 20 takes the last row on the left (21), i = 21 the top row on the right (0), and i =
        // 42 the last row there (21).
        const double y = wiersz(i < 21 ? i + 1 : i - 21);
        p.tekst(x0 + kol[0], y, QString::number(i + 1), maly(8), Align::Center, kol[1] - kol[0]);
        p.tekst(x0 + kol[1] + 1, y, k.nazwa, maly(8), Align::Left, kol[2] - kol[1] - 1);
        // Persons and nights are printed even when 0. Rooms appear only if s.hotelowy is set, and
        // even then stay blank where the country has no value.
        liczby(x0, y, QString::number(k.osob), QString::number(k.noclegow), s.hotelowy ? liczba(k.pokoi) : QString(),
               maly(8));
    }
    for (int r = 1; r < 22; ++r) {
        // Subtracting 0.4 undoes the text inset in wiersz, so the rule falls on the row boundary.
        // Row 0 needs none, as the line under the column numbers is its top edge.
        p.linia(0, wiersz(r) - 0.4, 190, wiersz(r) - 0.4);
    }

    const double ys = yt + hh + 4 + 22 * hr + 4;
    p.tekst(0, ys, QStringLiteral("a)"), maly(6));
    p.tekst(4, ys, QStringLiteral("Wypełnia Urząd Statystyczny."), maly(7));
    p.tekst(0, ys + 4, QStringLiteral("b)"), maly(6));
    p.tekst(4, ys + 4, QStringLiteral("Dotyczy tylko hoteli, moteli i pensjonatów."), maly(7));

    // Signatures.
    const double yp = ys + 30;
    const QString kropki(60, QChar('.'));
    const double xs[] = {0, 66, 128};
    const std::vector<QStringList> podpisy = {
        {QStringLiteral("(imię, nazwisko i telefon osoby,"), QStringLiteral("która sporządziła sprawozdanie)")},
        {QStringLiteral("(miejscowość, data)")},
        {QStringLiteral("(pieczątka imienna i podpis osoby"), QStringLiteral("działającej w imieniu sprawozdawcy)")}};
    for (int i = 0; i < 3; ++i) {
        p.tekst(xs[i], yp, kropki.left(48), maly(7), Align::Center, 60);
        p.teksty(xs[i], yp + 4, podpisy[size_t(i)], maly(7, false, true), Align::Center, 60, 3.2);
    }
    return strona(QStringLiteral("Raport KT-1 str.2"), std::move(p.b));
}

// No rows are passed to the layout: the whole page consists of fixed elements in the title band,
// and page 2 works the same way.
report::Document Kt1_strona_1(const Strona_1_kt1& s) { return report::layout(Uklad_kt1_strona_1(s)); }

report::Document Kt1_strona_2(const Strona_2_kt1& s) { return report::layout(Uklad_kt1_strona_2(s)); }
