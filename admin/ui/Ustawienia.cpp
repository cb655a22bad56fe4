/*
 * Builds the settings window, fills its controls from the settings tables and writes them back in
 * one action. The arrays near the top pair control numbers with column names, and both loading and
 * saving walk them, so a pair added there works in both directions once the constructor has built
 * a control with that number. Loading keeps what was read in wczytane_, and saving starts from a
 * copy of it, so a column that no control overwrites keeps its value. The change rules grey out,
 * clear or switch controls that depend on another choice. The process-wide settings, menus and
 * plan are touched only after the action has succeeded.
 */
#include "admin/ui/Ustawienia.h"

#include "core/Akcja.h"
#include "core/Sesja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Uprawnienia.h"
#include "main/ui/Okno_glowne.h"
#include "platform/ui/Guarded.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

TUst* Ust = nullptr;

namespace {
// Loading refills the boxes listed in Pola_tak_nie, and Wybor2, with these two entries. The change
// rules compare the current text with "Tak", so the spelling here must match theirs.
const QStringList Tak_i_nie = {QStringLiteral("Tak"), QStringLiteral("Nie")};

// Yes/no boxes and their columns (Wybor38 is stored reversed, Wybor2 is part of NR_MIES).
const std::pair<int, const char*> Pola_tak_nie[] = {
    {1, "UW_FA"},     {3, "ST_UJEM"},        {4, "DRUK_FISK"},      {6, "DR_FA_FISK"},   {7, "POWT_FISK"},
    {8, "ARCH_ZAK"},  {9, "INFO_PLAT"},      {11, "STARE_REZ"},     {12, "OVERBOOK"},    {13, "KON_PARK"},
    {14, "KON_DEP"},  {15, "CENTRALA"},      {16, "PR_GASTRO"},     {20, "KL_DETAL"},    {21, "WYZ_1A"},
    {22, "WYZ_2A"},   {23, "WYZ_3A"},        {24, "WYZ_4A"},        {25, "WYZ_5A"},      {26, "WYZ_1B"},
    {27, "WYZ_2B"},   {28, "WYZ_3B"},        {29, "WYZ_4B"},        {30, "WYZ_5B"},      {31, "DANE_KART"},
    {32, "ODSW"},     {33, "DRUK_UWAGI_PA"}, {34, "DRUK_UWAGI_FA"}, {35, "DRUK_KOD_KR"}, {36, "KALK_WYZ"},
    {37, "PREC_WYZ"}, {39, "TAKSA_DOK"},
};
// Text edits and their columns (the DODATKI_2 boxes Edit27 ... Edit30 apart).
const std::pair<int, const char*> Pola_tekstu[] = {
    {1, "KOD_PB"},        {3, "KOD_TEL"},       {4, "KOD_PARK"},   {5, "KOD_DEP"},
    {26, "KOD_WZ"},       {6, "DODATKI_1"},     {13, "USLUGA_L1"}, {2, "KOD_GASTRO_1"},
    {15, "KOD_GASTRO_2"}, {16, "KOD_GASTRO_3"}, {11, "DF_KOMP"},
};
// Amount edits and their columns.
const std::pair<int, const char*> Pola_kwot[] = {
    {7, "PROWIZJA"}, {8, "TK_1"},  {9, "TK_2"},  {10, "TK_3"}, {14, "CENA_OSNOC"},
    {12, "SN_C"},    {17, "OB_C"}, {18, "KO_C"}, {19, "OC_C"}, {20, "PR_C"},
    {21, "SN_P"},    {22, "OB_P"}, {23, "KO_P"}, {24, "OC_P"}, {25, "PR_P"},
};
// Spin edits: column and bounds.
struct Spin {
    // nr is the key into CSpinEdit. od is also handed to liczba() when the column is read. The
    // constructor gives the bounds again as plain numbers when it builds the boxes, so a changed
    // range has to be changed in both places.
    int nr;
    const char* kolumna;
    int od, do_;
};
// CSpinEdit2 is left out on purpose: it holds the document year, which goes to and from
// Rok_dokumentow and not through a column.
const Spin Pola_spin[] = {{1, "PORT", 1, 8}, {3, "GR_CEN", 1, 9}, {4, "PORT_CENTR", 1, 8}, {5, "ROZMIAR_K", 1, 4}};
// These boxes hold a rate picked from the list read in Otworz, not Yes or No, which is why they
// are kept apart from Pola_tak_nie.
const std::pair<int, const char*> Pola_vat[] = {{17, "VAT_GASTRO_1"}, {18, "VAT_GASTRO_2"}, {19, "VAT_GASTRO_3"}};
// This array, Platne, Ceny_pelne and Posilki share one meal order and are indexed with m - 1 for m
// = 1 to 5, so a change of order must be made in all four. Obowiazkowe columns hold "T" or "N",
// while Platne columns hold 1 or 0.
const char* const Obowiazkowe[] = {"OB_SN", "OB_OB", "OB_KO", "OB_OC", "OB_PR"};
const char* const Platne[] = {"PL_SN", "PL_OB", "PL_KO", "PL_OC", "PL_PR"};
// Edit numbers of the first price of each meal. They need a table because they are not
// consecutive: breakfast is Edit12 (SN_C) and dinner Edit17 (OB_C). The second price needs none,
// being Edit 20 + m, such as Edit21 for SN_P.
const int Ceny_pelne[] = {12, 17, 18, 19, 20};
const char* const Posilki[] = {"Śniadanie", "Obiad", "Kolacja", "Obiadokolacja", "Prowiant"};

// The settings table that holds a column of the window.
QString Tabela_ustawien(const char* kolumna) {
    // The names are compared by content, since equal literals from different places need not share
    // an address. A column that is not in the list gives an empty table name.
    for (const Kolumna_ustawien& k : Kolumny_ustawien())
        if (qstrcmp(k.kolumna, kolumna) == 0) return QLatin1String(k.tabela);
    return {};
}

// Sets the enabled state and the grey background together. The empty style sheet removes the grey
// again, along with any other style set on that widget, so a widget passed here should not carry a
// style of its own.
void szary(QWidget* w, bool wlaczony) {
    w->setEnabled(wlaczony);
    w->setStyleSheet(wlaczony ? QString() : QStringLiteral("background: #d4d0c8;"));
}
}  // namespace

// Creates the controls and their connections but loads no values; that is left to Otworz. The
// helpers below enter each control in its map under its number, and the loops at the end look the
// controls up there, so they must stay after the last tab. A lookup of a number that was not built
// would quietly add a null pointer to the map.
TUst::TUst(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("TUst"));
    setWindowTitle(QStringLiteral("Ustawienia"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    Zakladki = new QTabWidget(this);
    Zakladki->setObjectName(QStringLiteral("PageControl1"));
    // Every tab in sight: the window is as wide as its tabs, never a scrolled tab bar.
    Zakladki->setUsesScrollButtons(false);
    v->addWidget(Zakladki, 1);

    // The box is made without entries; Otworz supplies its content. It has to be editable because
    // setEditText, used by the loading and by the change rules, has no effect on a box without an
    // edit line. NoInsert keeps typed text from becoming a new entry.
    auto tak_nie = [this](int nr) {
        auto* w = new QComboBox(this);
        w->setObjectName(QStringLiteral("Wybor%1").arg(nr));
        w->setEditable(true);
        w->setInsertPolicy(QComboBox::NoInsert);
        Wybor[nr] = w;
        return w;
    };
    // A dlugosc of 0 sets no limit here. With duze the text is turned to capitals while it is
    // typed; textEdited is not emitted by setText, so the handler does not call itself.
    auto edit = [this](int nr, int dlugosc = 0, bool duze = false) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(nr));
        if (dlugosc > 0) e->setMaxLength(dlugosc);
        if (duze)
            connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                // setText moves the cursor to the end, so without restoring the position a letter
                // typed in the middle of a code would throw the user to its end.
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
            });
        Edit[nr] = e;
        return e;
    };
    // An amount box is an ordinary edit, entered in the same map, whose text is also put in order
    // when the user leaves it or presses Enter. The text is turned into an amount only in
    // Button1Click.
    auto kwota = [this, &edit](int nr) {
        QLineEdit* e = edit(nr);
        ui::connectGuarded(e, &QLineEdit::editingFinished, e, [e] { Popraw_pole_kwoty(e); });
        return e;
    };
    auto spin = [this](int nr, int od, int do_) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QStringLiteral("CSpinEdit%1").arg(nr));
        s->setRange(od, do_);
        CSpinEdit[nr] = s;
        return s;
    };
    // The colon belongs to the mask and is part of text(), while the blanks shown as "_" are left
    // out. A box emptied by the user therefore reads ":" and not an empty string.
    auto godzina = [this](const char* nazwa) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nazwa));
        e->setInputMask(QStringLiteral("90:00;_"));
        return e;
    };
    // The page starts without a parent and belongs to the tab widget after addTab. Controls
    // created with the window as parent move under the page when its layout takes them in.
    auto zakladka = [this](const QString& tytul) {
        auto* w = new QWidget;
        auto* f = new QFormLayout(w);
        Zakladki->addTab(w, tytul);
        return f;
    };

    QFormLayout* f = zakladka(QStringLiteral("Podstawowe"));
    f->addRow(QStringLiteral("Pokazuj dokumenty z roku:"), spin(2, 2001, Rok_graniczny));
    f->addRow(QStringLiteral("Dozwolone ujemne stany magazynowe:"), tak_nie(3));
    f->addRow(QStringLiteral("Drukarka fiskalna:"), tak_nie(4));
    f->addRow(QStringLiteral("Nazwa komputera z drukarką fiskalną:"), edit(11, 50));
    f->addRow(QStringLiteral("Port drukarki fiskalnej:"), spin(1, 1, 8));
    // The printer's port is chosen by the arrows only.
    CSpinEdit[1]->findChild<QLineEdit*>()->setReadOnly(true);
    f->addRow(QStringLiteral("Rejestruj f-ry na drukarce fisk.:"), tak_nie(6));
    f->addRow(QStringLiteral("Pytaj o powtórny wydruk dok. na druk. fiskal.:"), tak_nie(7));
    f->addRow(QStringLiteral("Informuj o spóźnionych płatnościach:"), tak_nie(9));
    f->addRow(QStringLiteral("Obowiązek podania nr karty oraz nazwiska:"), tak_nie(31));

    f = zakladka(QStringLiteral("Dokumenty"));
    f->addRow(QStringLiteral("Drukowanie uwag do pozycji na fakturze:"), tak_nie(1));
    f->addRow(QStringLiteral("Drukowanie uwag do paragonu:"), tak_nie(33));
    f->addRow(QStringLiteral("Drukowanie uwag do faktury:"), tak_nie(34));
    f->addRow(QStringLiteral("Drukuj PL przed nr NIP:"), tak_nie(35));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);
    f->addRow(QStringLiteral("Tekst dodatkowy na fakturze (mała czcionka):"), Memo1);
    f->addRow(QStringLiteral("Tekst dodatkowy na fakturze (duża czcionka):"), edit(6, 50));

    f = zakladka(QStringLiteral("Numeracja dokumentów"));
    f->addRow(QStringLiteral("Rozdzielna numeracja dla każdego miesiąca:"), tak_nie(2));
    auto* grupa = new QGroupBox(QStringLiteral(" Sposób numeracji "), this);
    auto* g = new QGridLayout(grupa);
    // Each row gives the radio number, the caption before the text box, the number of that box (0
    // for none) and the caption after it. Row 12 reads "xxxx /", Edit27, "/ rrrr". The radio
    // number less 10 is the pattern number used in the rest of the code, and loading and saving
    // find the box as Edit[26 + Pole_dodatku(pattern)], so the box numbers here must agree with
    // that function.
    const std::tuple<int, const char*, int, const char*> wzory[] = {
        {11, "xxxx / rrrr", 0, ""},      {12, "xxxx /", 27, "/ rrrr"},      {13, "xxxx / rrrr /", 28, ""},
        {14, "xxxx / mm / rrrr", 0, ""}, {15, "xxxx /", 29, "/ mm / rrrr"}, {16, "xxxx / mm / rrrr /", 30, ""}};
    auto* grupa_rb = new QButtonGroup(this);
    int wiersz = 0;
    for (const auto& [nr, tytul, pole, reszta] : wzory) {
        auto* rb = new QRadioButton(QLatin1String(tytul), grupa);
        rb->setObjectName(QStringLiteral("RB%1").arg(nr));
        grupa_rb->addButton(rb, nr);
        RB[nr] = rb;
        g->addWidget(rb, wiersz, 0);
        // Edit30 gets no limit at this point; the end of the constructor fits it to the DODATKI_2
        // column.
        if (pole) g->addWidget(edit(pole, pole == 30 ? 0 : 3), wiersz, 1);
        if (*reszta) g->addWidget(new QLabel(QLatin1String(reszta), grupa), wiersz, 2);
        ++wiersz;
    }
    f->addRow(grupa);

    f = zakladka(QStringLiteral("Hotel 1"));
    MaskEdit1 = godzina("MaskEdit1");
    MaskEdit2 = godzina("MaskEdit2");
    f->addRow(QStringLiteral("Początek doby hotelowej:"), MaskEdit1);
    f->addRow(QStringLiteral("Koniec doby hotelowej:"), MaskEdit2);
    f->addRow(QStringLiteral("Kod usługi hotelowej:"), edit(1, 20, true));
    f->addRow(QStringLiteral("Kod usługi dla parkingu:"), edit(4, 20, true));
    f->addRow(QStringLiteral("Kod usługi depozytu:"), edit(5, 20, true));
    f->addRow(QStringLiteral("Kod usługi łączonej:"), edit(13, 20, true));

    f = zakladka(QStringLiteral("Hotel 2"));
    f->addRow(QStringLiteral("Domyślna grupa cen dla pokoi:"), spin(3, 1, 9));
    auto* cena = new QHBoxLayout;
    cena->addWidget(kwota(14));
    cena->addWidget(new QLabel(QStringLiteral("zł"), this));
    f->addRow(QStringLiteral("Domyślna cena osobonoclegu brutto:"), cena);
    // Built by hand like the yes/no boxes, but it offers the texts of Sposoby_rozliczania. The
    // save turns the chosen text into a letter for ROZL_OSNOC.
    Wybor[10] = new QComboBox(this);
    Wybor[10]->setObjectName(QStringLiteral("Wybor10"));
    Wybor[10]->setEditable(true);
    Wybor[10]->setInsertPolicy(QComboBox::NoInsert);
    f->addRow(QStringLiteral("Domyślny sposób rozliczania pobytu:"), Wybor[10]);
    f->addRow(QStringLiteral("Pobyt ze \"starej\" rezerwacji:"), tak_nie(11));
    f->addRow(QStringLiteral("Overbooking:"), tak_nie(12));
    f->addRow(QStringLiteral("Zakończ parkowanie wraz z pobytem:"), tak_nie(13));
    f->addRow(QStringLiteral("Zakończ depozyt wraz z pobytem:"), tak_nie(14));
    f->addRow(QStringLiteral("Rozmiar kalendarza na wydruku:"), spin(5, 1, 4));
    // The box must exist even though it is hidden: ODSW is listed in Pola_tak_nie, so loading and
    // saving both go through Wybor[32] and would otherwise meet a null pointer.
    tak_nie(32)->hide();  // "Odświeżanie w sieci:": stored, never shown

    f = zakladka(QStringLiteral("Archiwizacja"));
    f->addRow(QStringLiteral("Archiwizacja przy wyjściu z programu:"), tak_nie(8));

    f = zakladka(QStringLiteral("Dane domyślne"));
    // The helper is used here only because it makes an empty editable box. Otworz fills this one
    // with the list of users, and its text is stored in UZYT.
    f->addRow(QStringLiteral("Użytkownik:"), tak_nie(5));
    auto* prowizja = new QHBoxLayout;
    prowizja->addWidget(kwota(7));
    prowizja->addWidget(new QLabel(QStringLiteral("%"), this));
    f->addRow(QStringLiteral("Prowizja banku od płatności kartą:"), prowizja);
    auto* oplata = new QGroupBox(QStringLiteral(" Opłata klimatyczna "), this);
    auto* go = new QGridLayout(oplata);
    // The radios exclude one another because they share the group box as parent, so they need no
    // button group. Tariff i has its amount in Edit 7 + i, for instance Edit9 (TK_2) for tariff 2,
    // and the number of the checked one is stored in NR_TK.
    for (int i = 1; i <= 3; ++i) {
        RB[i] = new QRadioButton(QStringLiteral("Taryfa %1:").arg(i), oplata);
        RB[i]->setObjectName(QStringLiteral("RB%1").arg(i));
        go->addWidget(RB[i], i - 1, 0);
        go->addWidget(kwota(7 + i), i - 1, 1);
    }
    f->addRow(oplata);
    f->addRow(QStringLiteral("Opłata klimatyczna przy jednej dobie:"), tak_nie(38));
    f->addRow(QStringLiteral("Doliczaj opłatę klimatyczną do dokumentów:"), tak_nie(39));
    f->addRow(QStringLiteral("Klient detaliczny przy dodawaniu firmy:"), tak_nie(20));

    f = zakladka(QStringLiteral("Gastronomia"));
    f->addRow(QStringLiteral("Program gastronomiczny:"), tak_nie(16));
    // Each rate box is paired with the edit for its service code: 17 with Edit2 (KOD_GASTRO_1), 18
    // with Edit15 (KOD_GASTRO_2) and 19 with Edit16 (KOD_GASTRO_3).
    for (const auto& [nr, kolumna] : Pola_vat) {
        auto* h = new QHBoxLayout;
        h->addWidget(tak_nie(nr));
        h->addWidget(new QLabel(QStringLiteral(":"), this));
        h->addWidget(edit(nr == 17 ? 2 : nr == 18 ? 15 : 16));
        f->addRow(QStringLiteral("Kod usł. gastr. dla stawki"), h);
    }

    f = zakladka(QStringLiteral("Telefony"));
    f->addRow(QStringLiteral("Centrala telefoniczna: "), tak_nie(15));
    f->addRow(QStringLiteral("Port centrali telefonicznej:"), spin(4, 1, 8));
    f->addRow(QStringLiteral("Kod usługi połączeń tel.:"), edit(3));

    f = zakladka(QStringLiteral("Wyżywienie"));
    f->addRow(QStringLiteral("Kalkulacja wyżywienia dla pobytu:"), tak_nie(36));

    auto* siatka = new QGridLayout;
    const QStringList naglowki = {QString(),
                                  QStringLiteral("Obow."),
                                  QStringLiteral("Dzień 1"),
                                  QStringLiteral("Dzień 2"),
                                  QStringLiteral("Cena brutto"),
                                  QString(),
                                  QStringLiteral("Plat.")};
    for (int k = 0; k < naglowki.size(); ++k) siatka->addWidget(new QLabel(naglowki[k], this), 0, k);
    // One row for each meal, with control numbers worked out from m. For m = 2 the row holds CB2
    // (OB_OB), Wybor22 and Wybor27 for the two days, the prices Edit17 and Edit22, and CB7
    // (PL_OB). Loading, saving and Zmiana_dnia rely on the same offsets.
    for (int m = 1; m <= 5; ++m) {
        siatka->addWidget(new QLabel(QString::fromUtf8(Posilki[m - 1]), this), m, 0);
        CB[m] = new QCheckBox(this);
        CB[m]->setObjectName(QStringLiteral("CB%1").arg(m));
        siatka->addWidget(CB[m], m, 1);
        siatka->addWidget(tak_nie(20 + m), m, 2);
        siatka->addWidget(tak_nie(25 + m), m, 3);
        siatka->addWidget(kwota(Ceny_pelne[m - 1]), m, 4);
        siatka->addWidget(kwota(20 + m), m, 5);
        CB[5 + m] = new QCheckBox(this);
        CB[5 + m]->setObjectName(QStringLiteral("CB%1").arg(5 + m));
        siatka->addWidget(CB[5 + m], m, 6);
        connect(Wybor[20 + m], &QComboBox::currentTextChanged, this, [this, m] { Zmiana_dnia(m, false); });
        connect(Wybor[25 + m], &QComboBox::currentTextChanged, this, [this, m] { Zmiana_dnia(m, true); });
    }
    f->addRow(siatka);
    Label57 = new QLabel(QStringLiteral("Rodzaje i ilość posiłków na dok. sprzedaży:"), this);
    Label57->setObjectName(QStringLiteral("Label57"));
    f->addRow(Label57, tak_nie(37));
    Label58 = new QLabel(QStringLiteral("Kod usługi dla wyżywienia:"), this);
    Label58->setObjectName(QStringLiteral("Label58"));
    f->addRow(Label58, edit(26, 20, true));

    Panel4 = new TPanel_zajetosci(QStringLiteral("           Trwa ustalanie overbookingu..."), this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    v->addWidget(Panel4);
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(Button1);
    h->addWidget(Button2);
    v->addLayout(h);

    // Each text box holds no more than its column; the pattern boxes keep their three letters.
    for (const auto& [nr, kolumna] : Pola_tekstu)
        Pole_kolumny(Edit[nr], Tabela_ustawien(kolumna), QLatin1String(kolumna));
    // The four boxes share the single column DODATKI_2, since only the text of the chosen pattern
    // is stored. Taking the minimum after Pole_kolumny keeps the limit of three even if the column
    // is wider: a limit of 50 becomes 3, while a limit of 2 stays 2.
    for (int nr = 27; nr <= 30; ++nr) {
        Pole_kolumny(Edit[nr], QStringLiteral("SYSTEM"), QStringLiteral("DODATKI_2"));
        if (nr < 30) Edit[nr]->setMaxLength(std::min(Edit[nr]->maxLength(), 3));
    }
    Pole_kolumny(Wybor[5], QStringLiteral("TEMP"), QStringLiteral("UZYT"));

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    // currentTextChanged is sent for text set by code as well as by the user. Loading would
    // therefore set off these rules too, which is why Otworz blocks the signals of these boxes
    // while it fills them.
    connect(Wybor[2], &QComboBox::currentTextChanged, this, [this] { Wybor2Change(); });
    connect(Wybor[36], &QComboBox::currentTextChanged, this, [this] { Zmiana_kalk_wyz(); });
    connect(Wybor[37], &QComboBox::currentTextChanged, this, [this] { Zmiana_prec_wyz(); });
    for (int nr = 11; nr <= 16; ++nr)
        connect(RB[nr], &QRadioButton::clicked, this, [this, nr] { Zmiana_wzoru(nr - 10); });
}

// Fills the same window again at each opening, so whatever was typed and cancelled before is
// replaced by the stored values. The order matters: the values come first, then the enabled states
// that depend on them, and the window is shown last.
void TUst::Otworz() {
    struct Dane {
        Ustawienia_tabel u;
        Wybory_ustawien w;
    };
    // The settings and the lists for the choice boxes are read in one action, before any control
    // is changed.
    const Dane d = Wynik_akcji([](Stanowisko& st) {
        return Dane{Wczytaj_tabele_ustawien(st), Wczytaj_wybory_ustawien(st)};
    });
    // The copy is kept for Button1Click, which uses it as the base of the save. From here on u
    // refers to the member and not to the local result.
    wczytane_ = d.u;
    const Ustawienia_tabel& u = wczytane_;
    // Lives until the end of the method. Without it, filling Wybor2 would run Wybor2Change, which
    // could move the pattern to RB14 and clear the pattern texts.
    const QSignalBlocker b2(Wybor[2]);
    // The blocker in the loop matters for the meal days. Adding entries to an empty box selects
    // the first one, "Tak"; when Wybor26 is filled, that would make Zmiana_dnia set Wybor21,
    // already loaded, to "Nie".
    for (const auto& [nr, kolumna] : Pola_tak_nie) {
        const QSignalBlocker blokada(Wybor[nr]);
        Wybor[nr]->clear();
        Wybor[nr]->addItems(Tak_i_nie);
        Wybor[nr]->setEditText(Tak_nie(u.tekst(QLatin1String(kolumna))));
    }
    for (const auto& [nr, kolumna] : Pola_tekstu) Edit[nr]->setText(u.tekst(QLatin1String(kolumna)));
    for (const auto& [nr, kolumna] : Pola_kwot) Edit[nr]->setText(Tekst_kwoty(u.kwota(QLatin1String(kolumna))));
    // The spin box forces a value into its range. A 12 for PORT is shown as 8, and a later save
    // stores 8.
    for (const Spin& s : Pola_spin) CSpinEdit[s.nr]->setValue(u.liczba(QLatin1String(s.kolumna), s.od));
    MaskEdit1->setText(u.tekst("ROZ_D"));
    MaskEdit2->setText(u.tekst("ZAK_D"));

    // Numbering: the monthly choice, its pattern and the pattern's text.
    const Wzor_numeracji w = Wzor_z_litery(u.tekst("NR_MIES"));
    Wybor[2]->clear();
    Wybor[2]->addItems(Tak_i_nie);
    Wybor[2]->setEditText(w.miesieczna ? QStringLiteral("Tak") : QStringLiteral("Nie"));
    // All four boxes are emptied first because DODATKI_2 belongs to the loaded pattern alone; a
    // text left from an earlier opening would otherwise stay beside another pattern.
    for (int nr = 27; nr <= 30; ++nr) Edit[nr]->clear();
    // Patterns 1 to 6 stand for RB11 to RB16, so pattern 2 checks RB12. A pattern without a text
    // box gives 0 from Pole_dodatku, and no box is filled.
    if (w.wzor > 0) {
        RB[10 + w.wzor]->setChecked(true);
        if (const int pole = Pole_dodatku(w.wzor)) Edit[26 + pole]->setText(u.tekst("DODATKI_2"));
    }
    // Repeats the greying of Wybor2Change, which did not run because its signal is blocked. The
    // pattern is left as it was stored.
    const bool miesieczna = w.miesieczna;
    for (int nr : {11, 12, 13}) RB[nr]->setEnabled(!miesieczna);
    szary(Edit[27], !miesieczna);
    szary(Edit[28], !miesieczna);

    const int taryfa = u.liczba("NR_TK");
    // The range check protects the map: 4 has no radio, and 11 would check one of the numbering
    // patterns.
    if (taryfa >= 1 && taryfa <= 3) RB[taryfa]->setChecked(true);
    Memo1->setPlainText(u.tekst("UWAGI_DOK"));
    Wybor[10]->clear();
    Wybor[10]->addItems(Sposoby_rozliczania());
    // When the stored letter has no text, the box keeps the first entry, which addItems has
    // selected.
    if (const QString t = Tekst_sposobu_rozliczania(u.tekst("ROZL_OSNOC")); !t.isEmpty()) Wybor[10]->setEditText(t);
    for (const auto& [nr, kolumna] : Pola_vat) {
        Wybor[nr]->clear();
        Wybor[nr]->addItems(d.w.vat);
        Wybor[nr]->setEditText(u.tekst(QLatin1String(kolumna)));
    }
    // Called by hand, because the change of Wybor36 was made with its signals blocked.
    Zmiana_kalk_wyz();
    // The stored value is the reverse of the answer shown: "T" appears as "Nie", anything else as
    // "Tak". Button1Click turns it back in the same way, so both places must change together.
    Wybor[38]->setEditText(u.tekst("ZWLOKA_TK") == QLatin1String("T") ? QStringLiteral("Nie") : QStringLiteral("Tak"));
    for (int m = 1; m <= 5; ++m) {
        CB[m]->setChecked(u.tekst(QLatin1String(Obowiazkowe[m - 1])) == QLatin1String("T"));
        CB[5 + m]->setChecked(u.liczba(QLatin1String(Platne[m - 1])) == 1);
    }
    Wybor[5]->clear();
    Wybor[5]->addItems(d.w.uzytkownicy);
    Wybor[5]->setEditText(u.tekst("UZYT"));
    CSpinEdit[2]->setValue(Rok_dokumentow);
    Panel4->hide();
    centre();
    show();
    raise();
    activateWindow();
    Button1->setFocus();
}

// Collects the whole window into a new set of settings, writes it in one action, and only then
// updates the state of the running program. On failure the window stays open with the user's
// entries.
void TUst::Button1Click() {
    // Every amount is read before anything is written: a text that is no amount stops here.
    std::map<QString, Kwota> kwoty;
    for (const auto& [nr, kolumna] : Pola_kwot) kwoty[QLatin1String(kolumna)] = Kwota_pola(Edit[nr]);

    // Works on a copy, so after a failed save wczytane_ still holds what was read and the next
    // attempt starts from the same base.
    Ustawienia_tabel u = wczytane_;
    for (const auto& [nr, kolumna] : Pola_tak_nie)
        u.ustaw_tekst(QLatin1String(kolumna), Z_tak_nie(Wybor[nr]->currentText()));
    for (const auto& [nr, kolumna] : Pola_tekstu) u.ustaw_tekst(QLatin1String(kolumna), Edit[nr]->text());
    for (const auto& [kolumna, k] : kwoty) u.ustaw_kwote(kolumna, k);
    for (const Spin& s : Pola_spin) u.ustaw_liczbe(QLatin1String(s.kolumna), CSpinEdit[s.nr]->value());
    for (const auto& [nr, kolumna] : Pola_vat) u.ustaw_tekst(QLatin1String(kolumna), Wybor[nr]->currentText());
    u.ustaw_tekst("ROZ_D", MaskEdit1->text());
    u.ustaw_tekst("ZAK_D", MaskEdit2->text());
    // RB15 gives pattern 5. With no radio checked wzor stays 0, and NR_MIES and DODATKI_2 keep the
    // values that were read.
    int wzor = 0;
    for (int nr = 11; nr <= 16; ++nr)
        if (RB[nr]->isChecked()) wzor = nr - 10;
    if (wzor > 0) {
        // One letter carries both the pattern and the monthly choice; Wzor_z_litery takes it apart
        // again when loading.
        u.ustaw_tekst("NR_MIES", Litera_wzoru(wzor, Wybor[2]->currentText() == QLatin1String("Tak")));
        if (const int pole = Pole_dodatku(wzor)) u.ustaw_tekst("DODATKI_2", Edit[26 + pole]->text());
    }
    for (int i = 1; i <= 3; ++i)
        if (RB[i]->isChecked()) u.ustaw_liczbe("NR_TK", i);
    u.ustaw_tekst("UWAGI_DOK", Memo1->toPlainText());
    u.ustaw_tekst("ROZL_OSNOC", Litera_sposobu_rozliczania(Wybor[10]->currentText()));
    u.ustaw_tekst("ZWLOKA_TK",
                  Wybor[38]->currentText() == QLatin1String("Tak") ? QStringLiteral("N") : QStringLiteral("T"));
    for (int m = 1; m <= 5; ++m) {
        u.ustaw_tekst(QLatin1String(Obowiazkowe[m - 1]),
                      CB[m]->isChecked() ? QStringLiteral("T") : QStringLiteral("N"));
        u.ustaw_liczbe(QLatin1String(Platne[m - 1]), CB[5 + m]->isChecked() ? 1 : 0);
    }
    u.ustaw_tekst("UZYT", Wybor[5]->currentText());

    // The busy panel while overbooking is worked out; hidden however the save ends.
    const bool overbooking = u.tekst("OVERBOOK") == QLatin1String("T");
    // u holds the new choice and the global Overbooking the one in force, so the panel appears
    // only when overbooking is being switched on.
    if (overbooking && Overbooking != QLatin1String("T")) {
        Panel4->show();
        // Paints at once. An ordinary update would wait for the event loop, which this handler
        // holds up while the save runs.
        repaint();
    }
    bool zapisane;
    {
        // The destructor hides the panel at the end of this inner block, also when an exception
        // passes through. zapisane is declared outside the block so that the result outlives it.
        struct Ukryj {
            QWidget* panel;
            ~Ukryj() { panel->hide(); }
        } ukryj{Panel4};
        zapisane = Wykonaj_akcje([&](Stanowisko& st) { Zapisz_tabele_ustawien(st, u); });
    }
    // Nothing outside the window has changed yet, so leaving here keeps the running program on its
    // former settings.
    if (!zapisane) return;

    // Committed: this workstation's copies, document year, menus and plan follow.
    Rok_dokumentow = CSpinEdit[2]->value();
    // The copies are renewed before the modules and the main window are updated, so that whatever
    // those steps read from them is the saved state.
    Wczytaj_ustawienia();
    Zastosuj_przelaczniki_modulow();
    if (Okno_gl) {
        Okno_gl->Oznacz_niedostepne();
        // Runs after each save with overbooking on, not only when it has just been switched on as
        // with the panel.
        if (overbooking) Okno_gl->Zmiana_daty();
    }
    close();
}

// Patterns 11 to 13 have no month in them, so they are not offered with monthly numbering, and
// neither are their text boxes Edit27 and Edit28.
void TUst::Wybor2Change() {
    const bool miesieczna = Wybor[2]->currentText() == QLatin1String("Tak");
    for (int nr : {11, 12, 13}) RB[nr]->setEnabled(!miesieczna);
    szary(Edit[27], !miesieczna);
    szary(Edit[28], !miesieczna);
    // A checked pattern that has just been disabled gives way to RB14, "xxxx / mm / rrrr".
    // Zmiana_wzoru is called here because setChecked does not emit clicked. Going back to "Nie"
    // enables the old patterns but does not restore the former choice or its text.
    if (miesieczna && (RB[11]->isChecked() || RB[12]->isChecked() || RB[13]->isChecked())) {
        RB[14]->setChecked(true);
        Zmiana_wzoru(4);
    }
}

// Keeps the text of the chosen pattern and empties the others, so that only one candidate for
// DODATKI_2 remains. For a pattern without a box of its own all four, Edit27 to Edit30, are
// emptied.
void TUst::Zmiana_wzoru(int wzor) {
    const int wlasne = Pole_dodatku(wzor);
    for (int pole = 1; pole <= 4; ++pole)
        if (pole != wlasne) Edit[26 + pole]->clear();
}

// Greys the meal prices, the service code Edit26 and the choice in Wybor37 when Wybor36 is not
// "Tak". Only the look and the enabled state change: the texts stay and are saved as they stand.
void TUst::Zmiana_kalk_wyz() {
    const bool tak = Wybor[36]->currentText() == QLatin1String("Tak");
    for (int nr : {12, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}) szary(Edit[nr], tak);
    szary(Wybor[37], tak);
    Label57->setEnabled(tak);
    Label58->setEnabled(tak);
}

// Ties the service code and its caption to the answer in Wybor37. A greyed code keeps its text and
// is still saved.
void TUst::Zmiana_prec_wyz() {
    const bool tak = Wybor[37]->currentText() == QLatin1String("Tak");
    Label58->setEnabled(tak);
    szary(Edit[26], tak);
}

// Keeps the two days of a meal from both being "Tak", though both may be "Nie". For posilek 2 with
// drugi true, a "Tak" in Wybor27 sets Wybor22 to "Nie". That change calls this method again for
// the other day, where the text is not "Tak", so it ends there.
void TUst::Zmiana_dnia(int posilek, bool drugi) {
    QComboBox* zmieniony = Wybor[(drugi ? 25 : 20) + posilek];
    QComboBox* drugi_dzien = Wybor[(drugi ? 20 : 25) + posilek];
    if (zmieniony->currentText() == QLatin1String("Tak")) drugi_dzien->setEditText(QStringLiteral("Nie"));
}
