/*
 * Runs the windows for correcting invoices: two lists, a dialog used to add, edit or view, a
 * contents window, a line dialog and a copies window. The correction in hand sits in database work
 * rows under the key of the dialog's work area, and the contents window and line dialog are given
 * that key to reach the same rows. A new one goes from Przygotuj to the invoice list, back through
 * Wybrana_faktura, which fills the rows, then to the contents, whose closing hands the totals
 * back, and to the save. A line being typed has to be saved or cancelled before totals are taken.
 */
#include "corrections/ui/Korekty.h"

#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "core/Sesja.h"
#include "core/Sortowanie.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Ustawienia_pobytow.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Drukowanie.h"
#include "core/ui/Kalkulator.h"
#include "core/ui/Pole_kwoty.h"
#include "core/ui/Pole_tekstu.h"
#include "core/ui/Usuwanie.h"
#include "documents/Faktury.h"
#include "documents/Paragony.h"
#include "documents/ui/Druk_faktura.h"
#include "documents/ui/Faktury.h"
#include "documents/ui/Faktury_zakupu.h"
#include "main/ui/Filtrowanie.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Polaczenia.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Preview.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Owners.h"
#include "stock/Stawki_vat.h"
#include "stock/ui/Okno_vat.h"
#include "stock/ui/Ruch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

// The correction last opened, saved, printed or previewed, kept apart for sales and purchase so
// that work on one kind does not move the other's choice.
int Wybrana_korekta_fs = 0, Wybrana_korekta_fz = 0;
// These pointers start null and the code tests them before use, so a window that was not created
// makes its buttons do nothing instead of crashing.
TKor_fs* Kor_fs = nullptr;
TKor_fz* Kor_fz = nullptr;
TZawart_kor* Zawart_kor = nullptr;
TKorekta* Korekta = nullptr;
TFormularz_kor *Dodawanie_kfs = nullptr, *Edytowanie_kfs = nullptr, *Informowanie_kfs = nullptr;
TFormularz_kor *Dodawanie_kfz = nullptr, *Edytowanie_kfz = nullptr, *Informowanie_kfz = nullptr;
TDruk_fa_kor* Druk_fa_kor = nullptr;

void Odswiez_korekty_fs() {
    if (Kor_fs) Kor_fs->Odswiez();
}
void Odswiez_korekty_fz() {
    if (Kor_fz) Kor_fz->Odswiez();
}
// Opens the correction in the view window; the goods movement window is given this as its opener
// for KFS. Without the view window the call does nothing.
void Info_korekta_fs(int id_dok) {
    if (Informowanie_kfs) Informowanie_kfs->Pokaz_informacje(id_dok);
}
void Info_korekta_fz(int id_dok) {
    if (Informowanie_kfz) Informowanie_kfz->Pokaz_informacje(id_dok);
}

namespace {

// Just "KFZ" counts as a purchase; any other kind takes the sales branch everywhere below.
bool zakup(const QString& typ) { return typ == Typ_kfz; }

// Left joins keep a correction that has no payment form, open item or card row. The test Z_DOK =
// 'T' has to stay in the join condition: moved to a where clause it would drop the corrections
// without a card. A joined table with two matches for one document would show that document twice.
const QString Lista_kor_z = QStringLiteral(
    "select L_DOKUMENTY.*, L_FIRMY.NAZWA_FI_1, L_FIRMY.NAZWA_FI_2, L_FIRMY.K_P_FI, L_FIRMY.MIASTO_FI,"
    " L_FIRMY.ULICA_FI, L_FIRMY.NR_FI, L_FIRMY.NIP_FI, L_FIRMY.DETAL, L_FIRMY.TEL_FI, L_FIRMY.FAX_FI,"
    " UZYTKOWNICY.NAME, L_ZALEG.WART_ZAL, L_ZALEG.DATA_ZAP, FORMY.NAZWA_FO, L_KART.NR_KARTY, L_KART.ODB_K"
    " from L_DOKUMENTY left join L_FIRMY on L_FIRMY.ID_FI = L_DOKUMENTY.ID_FI"
    " left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = L_DOKUMENTY.KOD_UZYT"
    " left join FORMY on FORMY.NR_FO = L_DOKUMENTY.NR_FO"
    " left join L_ZALEG on L_ZALEG.ID_DOK = L_DOKUMENTY.ID_DOK"
    " left join L_KART on L_KART.ID_DOK = L_DOKUMENTY.ID_DOK and L_KART.Z_DOK = 'T'");
// The same rows without the joins that only add shown columns: a list with no filter counts,
// re-sorts and finds its row through it.
const QString Lista_kor_lekka_z = QStringLiteral("select L_DOKUMENTY.* from L_DOKUMENTY");

// The dialogs are separate windows per kind and mode. The result can be null and the callers test
// it.
TFormularz_kor* dodawanie(const QString& typ) { return zakup(typ) ? Dodawanie_kfz : Dodawanie_kfs; }
TFormularz_kor* edytowanie(const QString& typ) { return zakup(typ) ? Edytowanie_kfz : Edytowanie_kfs; }
TFormularz_kor* informowanie(const QString& typ) { return zakup(typ) ? Informowanie_kfz : Informowanie_kfs; }

// Describes both lists to TLista; the kind changes the titles, class name, sorting, filter,
// condition and codes. The handlers are members of TKor_fs for purchases too, which works because
// TKor_fz derives from it.
Opis_listy opis_kor(const QString& typ) {
    using L = TKor_fs;
    const bool z = zakup(typ);
    Opis_listy o;
    o.tytul = z ? QStringLiteral("Korekty faktur VAT zakupu") : QStringLiteral("Korekty faktur VAT sprzedaży");
    o.klasa = z ? "TKor_fz" : "TKor_fs";
    o.klucz = "ID_DOK";
    o.sortowanie = z ? &Sortowanie_korekty_fz : &Sortowanie_korekty_fs;
    o.filtr = z ? &Filtr_korekty_fz : &Filtr_korekty_fs;
    o.rozmiar = {800, 400};
    o.tlumacz_sortowanie = [](const QString& s) { return Kolumna_sortowania_dokumentow(s); };
    o.kolumny_szukania = Kolumny_szukania_dokumentow;
    o.kolumna_szukania = "S_SZUKAJ";
    o.kolumna_szukania_pelna = true;  // a purchase correction's find, which also searches NR_ORYGIN, reads the columns
    o.trojki_szukania = Trojki_szukania_dokumentow;
    o.data_szukania = Data_szukania_dokumentow;
    o.najwczesniejsza_data = Najwczesniejsza_data_dokumentow;
    o.duze_litery_szukania = Duze_litery_szukania_dokumentow;
    // A find by text also has to reach documents through their firm, whose name is not a column of
    // L_DOKUMENTY. The query and its values come back together and must be passed on as a pair.
    o.wlasciciele_szukania = [](const QString& tekst) {
        auto [sql, wartosci] = Dokumenty_firm_z_tekstem(tekst);
        return data::DataSet::SearchOwners{sql, wartosci};
    };
    o.select_z = Lista_kor_z;
    o.lekki_z = Lista_kor_lekka_z;
    // The kind is fixed for the window's life and is written into the text; the year is a
    // parameter that Odswiez supplies, so a change of Rok_dokumentow shows after the next Odswiez.
    // The column names carry their table because the full select joins several.
    o.warunek = "L_DOKUMENTY.TYP_DOK = '" + typ + "' and L_DOKUMENTY.ROK = :ROK";
    const auto kwota = Qt::AlignRight | Qt::AlignVCenter;
    o.kolumny = {
        {"CALY_NR", QStringLiteral("Nr korekty"), 90},
        {"DATA_WST", QStringLiteral("Data wystaw."), 75},
        {"NAZWA_FI_1", QStringLiteral("Nazwa firmy"), 200},
        {"WART_NU", QStringLiteral("Wart.netto"), 75, kwota},
        {"WART_BU", QStringLiteral("Wart.brutto"), 75, kwota},
        {"UWAGI", QStringLiteral("Uwagi"), 200},
        {"ODB", QStringLiteral("Odebrał"), 120},
    };
    o.przyciski = {
        {"Dodawaj", z ? QStringLiteral("Nowa korekta f-ry zakupu") : QStringLiteral("Nowa korekta f-ry sprzedaży"),
         &L::DodawajClick},
        {"Edytuj", QStringLiteral("Edytuj"), &L::EdytujClick},
        {"Usuwaj", QStringLiteral("Usuń"), &L::UsuwajClick},
        {"Informuj", QStringLiteral("Pokaż dokument"), &L::InformujClick},
        {"Platnosci", QStringLiteral("Historia płatności dokumentu"), &L::PlatnosciClick},
        {"Szukaj", QStringLiteral("Znajdź"), &L::SzukajClick},
        {"Szukaj2", QStringLiteral("Znajdź następny"), &L::Szukaj2Click},
        {"Filtruj", QStringLiteral("Filtruj"), &L::FiltrujClick},
        {"Drukuj", QStringLiteral("Drukuj"), &L::DrukujClick},
        {"Podgladaj", QStringLiteral("Podgląd wydruku"), &L::PodgladajClick},
    };
    o.menu = {
        {QStringLiteral("&Menu"),
         {{QStringLiteral("&Drukuj"), &L::DrukujClick},
          {QStringLiteral("&Podgląd wydruku"), &L::PodgladajClick},
          Pozycja_menu::Separator(),
          {QStringLiteral("&Zamknij"), &L::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Informacja"), &L::InformujClick},
             {QStringLiteral("&Nowa korekta"), &L::DodawajClick, "Nowygo1", Qt::Key_Insert},
             {QStringLiteral("&Edytuj"), &L::EdytujClick, "Popraw1"},
             {QStringLiteral("&Usuń"), &L::UsuwajClick, "Usu1", Qt::Key_Delete},
             {QStringLiteral("&Historia płatności dok."), &L::PlatnosciClick},
             Pozycja_menu::Znajdz(),
             Pozycja_menu::Znajdz_nastepna(),
             Pozycja_menu::Separator(),
             Pozycja_menu::Nawigacja(),
         }},
        {QStringLiteral("&Filtrowanie"), {}, &L::FiltrujClick},
    };
    o.wybor = &L::InformujClick;
    o.prawa = true;
    o.kod_usuwania = typ;
    o.kod_szukania = typ;
    o.zdarzenie = "DOKUMENTY";
    return o;
}

QLabel* kwota(QWidget* rodzic) {
    auto* l = new QLabel(QStringLiteral("0,00"), rodzic);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(80);
    return l;
}

// The three-by-three table of totals: before, change (in red), after.
QGroupBox* tabela_sum(QWidget* rodzic, QLabel* suma[3][3]) {
    auto* g = new QGroupBox(QStringLiteral(" Wartość faktury "), rodzic);
    auto* s = new QGridLayout(g);
    const QString kolumny[] = {QStringLiteral("Netto"), QStringLiteral("Vat"), QStringLiteral("Brutto")};
    const QString wiersze[] = {QStringLiteral("Przed korektą:"), QStringLiteral("Korekta:"),
                               QStringLiteral("Po korekcie:")};
    for (int c = 0; c < 3; ++c) s->addWidget(new QLabel(kolumny[c], g), 0, c + 1, Qt::AlignRight);
    // Fills the caller's array as suma[row][column]: rows before, change, after; columns net, VAT,
    // gross. The labels are children of the group box, so the array just points at them and must
    // not delete them.
    for (int r = 0; r < 3; ++r) {
        s->addWidget(new QLabel(wiersze[r], g), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            suma[r][c] = kwota(g);
            if (r == 1) suma[r][c]->setStyleSheet(QStringLiteral("color: red"));
            s->addWidget(suma[r][c], r + 1, c + 1);
        }
    }
    return g;
}

// Row r of the labels takes element r of each array, so the order of Przed, Korekta and Po in
// Sumy_korekty has to match the rows laid out in tabela_sum.
void pokaz_sumy(QLabel* suma[3][3], const Sumy_korekty& s) {
    for (int r = 0; r < 3; ++r) {
        suma[r][0]->setText(Tekst_kwoty(s.netto[r]));
        suma[r][1]->setText(Tekst_kwoty(s.vat[r]));
        suma[r][2]->setText(Tekst_kwoty(s.brutto[r]));
    }
}

QDateEdit* pole_daty(QWidget* rodzic) {
    auto* d = new QDateEdit(rodzic);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}
// The same ISO form that data_z reads, so a date goes from field to record and back unchanged.
QString tekst_daty(const QDateEdit* d) { return d->date().toString(QStringLiteral("yyyy-MM-dd")); }
// An unreadable text gives an invalid QDate, which QDateEdit::setDate ignores: the field then
// keeps the day it had.
QDate data_z(const QString& t) { return QDate::fromString(t, Qt::ISODate); }

QString tekst_liczby(double v) { return QString::number(v, 'g', 12).replace(u'.', u','); }

}  // namespace

// ================================================================== lists

TKor_fs::TKor_fs(const QString& typ, QWidget* parent) : TLista(opis_kor(typ), parent), typ_(typ) {}

// Opens the list for the current year. With no filter set the row count comes from the ready
// counter of this kind and year; under a filter that number would be too high, so the list is left
// to count for itself.
void TKor_fs::Odswiez() {
    Otworz(Lista_kor_z, Opis().warunek, {{"ROK", Rok_dokumentow}}, Lista_kor_lekka_z);
    if (!Filtr() || Filtr()->pusty())
        Query1.setCount(Licznik_listy_dokumentow(typ_.toLatin1().constData(), Rok_dokumentow));
}

// The dialog does not appear yet: Przygotuj goes to the invoice list first, and the dialog shows
// once an invoice is chosen.
void TKor_fs::DodawajClick() {
    if (TFormularz_kor* f = dodawanie(typ_)) f->Przygotuj();
}

void TKor_fs::EdytujClick() {
    TFormularz_kor* f = edytowanie(typ_);
    if (Query1.isEmpty() || !f) return;
    f->Pokaz_edycje(int(Query1.asInt("ID_DOK")));
}

// Deleting is left to the common delete window, which is told the kind as well as the document.
void TKor_fs::UsuwajClick() {
    if (Query1.isEmpty() || !Usuw) return;
    Usuw->Pokaz(typ_, int(Query1.asInt("ID_DOK")));
}

void TKor_fs::InformujClick() {
    TFormularz_kor* f = informowanie(typ_);
    if (Query1.isEmpty() || !f) return;
    f->Pokaz_informacje(int(Query1.asInt("ID_DOK")));
}

// The payments are read in a finished action before the history window gets them, so that window
// works on a ready result and needs no connection to this list's row.
void TKor_fs::PlatnosciClick() {
    if (Query1.isEmpty() || !Hist_pl) return;
    const int id = int(Query1.asInt("ID_DOK"));
    Hist_pl->Pokaz(Wynik_akcji([&](Stanowisko& st) { return Platnosci_dokumentu(st, id); }));
}

void TKor_fs::FiltrujClick() {
    // The scope operator picks the global filter window; inside the class the plain name means the
    // list's own Filtr(), used in Odswiez.
    if (::Filtr) ::Filtr->FiltrujClick(typ_);
}

void TKor_fs::DrukujClick() {
    if (Query1.isEmpty() || !Druk_fa_kor) return;
    const int id = int(Query1.asInt("ID_DOK"));
    (zakup(typ_) ? Wybrana_korekta_fz : Wybrana_korekta_fs) = id;
    Druk_fa_kor->Pokaz(id);
}

// Skips the copies window and goes straight to the preview, which is built with one copy.
void TKor_fs::PodgladajClick() {
    if (Query1.isEmpty() || !Druk_fa_kor) return;
    const int id = int(Query1.asInt("ID_DOK"));
    (zakup(typ_) ? Wybrana_korekta_fz : Wybrana_korekta_fs) = id;
    Druk_fa_kor->Podglad_korekty(id);
}

// ================================================================== contents window

TZawart_kor::TZawart_kor(QWidget* parent) : ui::Form(parent) {
    setObjectName("TZawart_kor");
    setWindowTitle(QStringLiteral("Zawartość faktury korygującej"));
    // The grid shows each line before the correction and its change. The line after it is not
    // here: just the totals table below has an "after" row.
    DBGrid1 = new QTableWidget(0, 9, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Nazwa tow./usł."),
                                        QStringLiteral("J.m."), QStringLiteral("Netto"), QStringLiteral("Vat"),
                                        QStringLiteral("Wartość"), QStringLiteral("Netto"), QStringLiteral("Vat"),
                                        QStringLiteral("Brutto")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    // The numbers take what they need; the name takes the rest.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Captions over the repeated Netto and Vat headings: the first stands for columns 3 to 5, the
    // second for 6 to 8. The stretch factors 3, 2, 2 place them roughly, since the real column
    // widths follow the contents.
    auto* naglowki = new QHBoxLayout;
    naglowki->addStretch(3);
    naglowki->addWidget(new QLabel(QStringLiteral("Przed korektą"), this), 2, Qt::AlignCenter);
    naglowki->addWidget(new QLabel(QStringLiteral("Korekta"), this), 2, Qt::AlignCenter);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    auto* dol = new QHBoxLayout;
    dol->addWidget(tabela_sum(this, Suma));
    dol->addStretch();
    dol->addWidget(Button1, 0, Qt::AlignBottom);
    auto* l = new QVBoxLayout(this);
    l->addLayout(naglowki);
    l->addWidget(DBGrid1);
    l->addLayout(dol);
    resize(940, 420);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { close(); });
    ui::connectGuarded(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Koryguj(); });
}

// Points the one contents window at a correction's work rows. odbiorca gets the totals when the
// window closes; opening again for the same area replaces it. The refusal comes before any field
// is set, because the fields still describe the correction the open window serves.
void TZawart_kor::Otworz(int tag, const QString& tytul, const QString& obszar, int sposob,
                         std::function<void(const Sumy_korekty&)> odbiorca) {
    // Open for another correction's lines: that use keeps it.
    if (isVisible() && obszar_ != obszar)
        ui::refuseNaming(this, msg::Odmowa(Tekst_zawartosci_zajetej(windowTitle()), msg::Kind::Warning));
    Tag = tag;
    setWindowTitle(tytul);
    obszar_ = obszar;
    // A price basis other than 1 or 2 is read as net.
    sposob_ = (sposob == 1 || sposob == 2) ? sposob : 1;
    odbiorca_ = std::move(odbiorca);
    // Reads through obszar_ and sposob_, so it has to follow their assignment.
    Odswiez_zawartosc_kor();
    show();
    raise();
}

// Reloads lines and totals from the work rows. Both are read in one action, so the totals shown
// belong to the lines shown; the totals kept here are the ones closeEvent hands back.
void TZawart_kor::Odswiez_zawartosc_kor() {
    const int sposob = sposob_;
    std::tie(linie_, sumy_) = Wynik_akcji(
        obszar_, [&](Stanowisko& st) { return std::make_pair(Linie_obszaru(st), Pokaz_sumy_korekty(st, sposob)); });
    // Table row r stands for linie_[r]; Koryguj relies on this, so the grid must not be sorted or
    // filtered on its own. A lower row count also removes the surplus rows of the previous load.
    DBGrid1->setRowCount(int(linie_.size()));
    for (int r = 0; r < int(linie_.size()); ++r) {
        const Linia_korekty& l = linie_[size_t(r)];
        const QStringList pola = {QString::number(l.nr_poz),
                                  l.nazwa,
                                  l.jednostka,
                                  Tekst_kwoty(l.netto[0]),
                                  Tekst_kwoty(l.vat[0]),
                                  Tekst_kwoty(l.brutto[0]),
                                  Tekst_kwoty(l.netto[1]),
                                  Tekst_kwoty(l.vat[1]),
                                  Tekst_kwoty(l.brutto[1])};
        for (int c = 0; c < pola.size(); ++c) {
            auto* it = new QTableWidgetItem(pola[c]);
            if (c >= 3) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns the item and deletes the one it replaces, so repeated reloads do not
            // leak.
            DBGrid1->setItem(r, c, it);
        }
    }
    pokaz_sumy(Suma, sumy_);
}

// Opens the line dialog on the current row. Tags 3 and 6 mark a correction that is merely viewed,
// so a double click does nothing there. With no current row Qt gives -1, which the range test
// catches.
void TZawart_kor::Koryguj() {
    if (Tag == 3 || Tag == 6 || !Korekta) return;
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= int(linie_.size())) return;
    Korekta->Pokaz(linie_[size_t(r)], sposob_, obszar_);
}

void TZawart_kor::closeEvent(QCloseEvent* e) {
    // The totals handed back would miss a line still typed in the line dialog.
    if (Korekta && Korekta->Niezapisana()) {
        // Ignoring the event keeps the window open, so the totals are not handed over. The message
        // is raised inside msg::guarded because this is a Qt event handler, through which no
        // exception may pass.
        e->ignore();
        msg::guarded([] { Korekta->Sprawdz_wolny(QStringLiteral("zamkniesz zawartość korekty")); });
        return;
    }
    // With nothing left to save, the line dialog is closed along with the lines it was opened
    // from.
    if (Korekta) Korekta->close();
    if (Tag != 3 && Tag != 6 && odbiorca_) {
        // The receiver is moved out and cleared before the call, so one opening hands its totals
        // over once. This matters because Qt sends a close event to a hidden window too, and the
        // correction dialog closes this window again when it closes itself.
        auto odbiorca = std::move(odbiorca_);
        odbiorca_ = {};
        odbiorca(sumy_);
    }
    ui::Form::closeEvent(e);
}

// ================================================================== line dialog

TKorekta::TKorekta(QWidget* parent) : ui::Form(parent) {
    setObjectName("TKorekta");
    setWindowTitle(QStringLiteral("Korekta pozycji dokumentu"));
    Label1 = new QLabel(this);
    QFont gruba = Label1->font();
    gruba.setBold(true);
    Label1->setFont(gruba);
    auto* s = new QGridLayout;
    Cena = new QLabel(QStringLiteral("Cena netto"), this);
    const QStringList tytuly = {QStringLiteral("Ilość"), QStringLiteral("J.m."),  QString(),
                                QStringLiteral("VAT"),   QStringLiteral("Upust"), QStringLiteral("Wartość")};
    // The price heading is kept in a member because Pokaz_pozycje switches it between net and
    // gross.
    for (int c = 0; c < 6; ++c) s->addWidget(c == 2 ? Cena : new QLabel(tytuly[c], this), 0, c + 1);
    s->addWidget(new QLabel(QStringLiteral("Przed korektą"), this), 1, 0);
    s->addWidget(new QLabel(QStringLiteral("Korekta"), this), 2, 0);
    s->addWidget(new QLabel(QStringLiteral("Po korekcie"), this), 3, 0);
    for (int c = 0; c < 6; ++c) {
        Przed[c] = new QLabel(this);
        s->addWidget(Przed[c], 1, c + 1);
    }
    // In the change row just the quantity can be typed; the change of price and of value are
    // computed and shown as labels. The row after the correction takes quantity, price, VAT code
    // and discount.
    Edit1 = new QLineEdit(this);
    Label17 = new QLabel(this);
    Label18 = new QLabel(this);
    s->addWidget(Edit1, 2, 1);
    s->addWidget(Label17, 2, 3);
    s->addWidget(Label18, 2, 6);
    Edit2 = new QLineEdit(this);
    Label19 = new QLabel(this);
    Edit3 = new QLineEdit(this);
    Wybor1 = new QComboBox(this);
    // Has to come before the signals are connected: a combo box that is not editable has no
    // lineEdit().
    Wybor1->setEditable(true);
    Edit4 = new QLineEdit(this);
    Label20 = new QLabel(this);
    s->addWidget(Edit2, 3, 1);
    s->addWidget(Label19, 3, 2);
    s->addWidget(Edit3, 3, 3);
    s->addWidget(Wybor1, 3, 4);
    s->addWidget(Edit4, 3, 5);
    s->addWidget(Label20, 3, 6);
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto* p = new QHBoxLayout;
    p->addStretch();
    p->addWidget(Button1);
    p->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addLayout(s);
    l->addLayout(p);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Wybor1);
    setTabOrder(Wybor1, Edit4);
    setTabOrder(Edit4, Button1);
    setTabOrder(Button1, Button2);
    ui::connectGuarded(Edit1, &QLineEdit::editingFinished, this, [this] { Zmiana_ilosc_2(); });
    ui::connectGuarded(Edit2, &QLineEdit::editingFinished, this, [this] { Zmiana_ilosc_3(); });
    ui::connectGuarded(Edit3, &QLineEdit::editingFinished, this, [this] { Zmiana_wart_j_3(); });
    ui::connectGuarded(Wybor1->lineEdit(), &QLineEdit::editingFinished, this, [this] { Zmiana_kod_vat_3(); });
    ui::connectGuarded(Edit4, &QLineEdit::editingFinished, this, [this] { Zmiana_upust_p_3(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

QString Tekst_pozycji_w_toku(const Linia_korekty& l, const QString& zanim) {
    return QStringLiteral(
               "Korekta pozycji nr %1%2 nie została jeszcze zapisana ani anulowana.\nZapisz ją albo anuluj, zanim "
               "%3.")
        .arg(QString::number(l.nr_poz), l.nazwa.isEmpty() ? QString() : " (" + l.nazwa + ")", zanim);
}

namespace {
// Compares the columns after the correction alone: those before are not edited, and the changes
// follow from the two. Exact comparison of doubles is right here, as an untouched value is a plain
// copy of the one loaded.
bool ten_sam_stan_po(const Linia_korekty& a, const Linia_korekty& b) {
    return a.ilosc[2] == b.ilosc[2] && a.cena_netto[2] == b.cena_netto[2] && a.cena_brutto[2] == b.cena_brutto[2] &&
           a.kod_vat[2] == b.kod_vat[2] && a.vat_p[2] == b.vat_p[2] && a.upust_p[2] == b.upust_p[2] &&
           a.upust_kw[2] == b.upust_kw[2] && a.netto[2] == b.netto[2] && a.brutto[2] == b.brutto[2] &&
           a.vat[2] == b.vat[2];
}
}  // namespace

// The order of the fields is shared with pokazane_ and with both arrays in przyjmij_pola; a new
// field has to be added at the same place in each.
QStringList TKorekta::teksty() const {
    return {Edit1->text(), Edit2->text(), Edit3->text(), Wybor1->currentText(), Edit4->text()};
}

// Two tests are needed. Differing texts catch a value typed into a field not yet left; a differing
// line catches one already accepted, after which fields and pokazane_ agree again. A value typed
// and then put back counts as no change, and a hidden dialog holds nothing unsaved.
bool TKorekta::Niezapisana() const {
    return isVisible() && (teksty() != pokazane_ || !ten_sam_stan_po(Korygowana_pozycja.l, wczytana_));
}

// The guard to call before anything that would lose the line or take totals without it. zanim
// names that step and goes into the message.
void TKorekta::Sprawdz_wolny(const QString& zanim) const {
    if (!Niezapisana()) return;
    ui::refuseNaming(this, msg::Odmowa(Tekst_pozycji_w_toku(Korygowana_pozycja.l, zanim), msg::Kind::Warning));
}

// Asking again for the line already open just brings the dialog forward, keeping what was typed.
// Another line is refused while this one is unsaved, and this is checked before any field is
// overwritten.
void TKorekta::Pokaz(const Linia_korekty& l, int sposob, const QString& obszar) {
    if (isVisible() && obszar == obszar_ && l.id_pozdok == Korygowana_pozycja.l.id_pozdok) {
        ui::bringForward(this);
        return;
    }
    Sprawdz_wolny(QStringLiteral("wybierzesz inną pozycję"));
    obszar_ = obszar;
    // The dialog edits its own copy; the work row changes when Button1Click saves it, so
    // cancelling needs no undoing. wczytana_ keeps the starting state for Niezapisana.
    Korygowana_pozycja = {l, sposob};
    wczytana_ = l;
    const auto [kody, stawki] = Wynik_akcji(
        obszar_, [](Stanowisko& st) { return std::make_pair(Wczytaj_kody_vat_korekty(st), Teksty_stawek_vat(st)); });
    stawki_ = stawki;
    Wypelnij_kody_vat(Wybor1, kody, stawki_, {});
    Pokaz_pozycje();
    show();
    raise();
    Edit1->setFocus();
}

// Redraws the whole line from Korygowana_pozycja, so text typed in another field and not yet
// accepted is overwritten. przyjmij_pola has to allow for that.
void TKorekta::Pokaz_pozycje() {
    const Pozycja_korekty& p = Korygowana_pozycja;
    const Linia_korekty& l = p.l;
    Label1->setText(l.nazwa);
    Cena->setText(p.sposob == 1 ? QStringLiteral("Cena netto") : QStringLiteral("Cena brutto"));
    Przed[0]->setText(tekst_liczby(l.ilosc[0]));
    Przed[1]->setText(l.jednostka);
    Przed[2]->setText(Tekst_kwoty(p.Cena(0)));
    Przed[3]->setText(Tekst_kodu_vat(stawki_, l.kod_vat[0]));
    Przed[4]->setText(tekst_liczby(l.upust_p[0]));
    Przed[5]->setText(Tekst_kwoty(l.brutto[0]));
    Edit1->setText(tekst_liczby(l.ilosc[1]));
    Label17->setText(Tekst_kwoty(p.Cena(1)));
    Label18->setText(Tekst_kwoty(l.brutto[1]));
    Edit2->setText(tekst_liczby(l.ilosc[2]));
    Label19->setText(l.jednostka);
    Edit3->setText(Tekst_kwoty(p.Cena(2)));
    {
        // Keeps the combo box from signalling a text change for a value set by the code.
        const QSignalBlocker cisza(Wybor1);
        Wybor1->setEditText(Tekst_kodu_vat(stawki_, l.kod_vat[2]));
    }
    Edit4->setText(tekst_liczby(l.upust_p[2]));
    Label20->setText(Tekst_kwoty(l.brutto[2]));
    // Taken from the fields after they are filled, so later comparisons are between texts
    // formatted in the same way. It has to stay the last step.
    pokazane_ = teksty();
}

// The change was typed and the quantity after follows: with 5 before and -2 typed, 3 remains. The
// redraw shows both fields in agreement.
void TKorekta::Zmiana_ilosc_2() {
    Korygowana_pozycja.Zmiana_ilosci_2(Liczba_pola(Edit1, 3));
    Pokaz_pozycje();
}

// The opposite direction: with 5 before and 3 typed after, the change becomes -2.
void TKorekta::Zmiana_ilosc_3() {
    Korygowana_pozycja.Zmiana_ilosci_3(Liczba_pola(Edit2, 3));
    Pokaz_pozycje();
}

void TKorekta::Zmiana_wart_j_3() {
    // The raw text is passed on, not a number, because the rule for cutting decimals and refusing
    // a text that is no amount belongs to Pozycja_korekty.
    Korygowana_pozycja.Zmiana_ceny_3(Edit3->text());
    Pokaz_pozycje();
}

void TKorekta::Zmiana_kod_vat_3() {
    const QString kod = Kod_vat_pola(Wybor1);
    // Leaving the field unchanged ends here, without a database action.
    if (kod == Korygowana_pozycja.l.kod_vat[2]) return;
    // The code is checked against the database. The second function runs on a refusal and redraws
    // the line, so the field goes back to the code that still holds and does not keep the wrong
    // one.
    Wynik_akcji(
        obszar_, [&](Stanowisko& st) { Korygowana_pozycja.Zmiana_kodu_vat_3(st, kod); },
        [this](const msg::Odmowa&) { Pokaz_pozycje(); });
    Pokaz_pozycje();
}

void TKorekta::Zmiana_upust_p_3() {
    Korygowana_pozycja.Zmiana_upustu_3(Liczba_pola(Edit4, 2));
    Pokaz_pozycje();
}

// Accepts the fields that still differ from what was last shown. Both lists are copied first,
// since each handler redraws the line and renews pokazane_. The order settles conflicts: with 5
// before, "-1" typed as the change and "3" as the quantity after, the first step gives 4, then the
// typed 3 is put back and wins, making the change -2.
void TKorekta::przyjmij_pola() {
    const QStringList wpisane = teksty(), pokazane = pokazane_;
    const std::function<void()> zmiany[] = {[this] { Zmiana_ilosc_2(); }, [this] { Zmiana_ilosc_3(); },
                                            [this] { Zmiana_wart_j_3(); }, [this] { Zmiana_kod_vat_3(); },
                                            [this] { Zmiana_upust_p_3(); }};
    QLineEdit* pola[] = {Edit1, Edit2, Edit3, Wybor1->lineEdit(), Edit4};
    for (int i = 0; i < 5; ++i) {
        if (wpisane[i] == pokazane[i]) continue;
        // A field filled again by the one before: what was typed into it.
        pola[i]->setText(wpisane[i]);
        zmiany[i]();
    }
}

void TKorekta::Button1Click() {
    // What is still in the fields counts, as on leaving them.
    przyjmij_pola();
    // Copied after the fields are accepted, so the row written is exactly the line then held.
    const Linia_korekty l = Korygowana_pozycja.l;
    Wynik_akcji(obszar_, [&](Stanowisko& st) { Zapisz_pozycje_korekty(st, l); });
    close();
    // The contents are reloaded after the save so that their grid and totals include this line; a
    // contents window showing another correction is left alone.
    if (Zawart_kor && Zawart_kor->Obszar() == obszar_) Zawart_kor->Odswiez_zawartosc_kor();
    if (Po_zapisie) Po_zapisie();
}

// ================================================================== the correction dialogs

TFormularz_kor::TFormularz_kor(const QString& typ, Tryb tryb, QWidget* parent)
    : TFormularz_dokumentu(parent), typ_(typ), tryb_(tryb) {
    const bool z = zakup(typ);
    // Names and titles are indexed by the mode's number, so the order of Tryb must stay add, edit,
    // information.
    const char* nazwy[2][3] = {{"TDodawanie_kfs", "TEdytowanie_kfs", "TInformowanie_kfs"},
                               {"TDodawanie_kfz", "TEdytowanie_kfz", "TInformowanie_kfz"}};
    setObjectName(nazwy[z ? 1 : 0][tryb]);
    const QString rodzaj = z ? QStringLiteral("zakupu") : QStringLiteral("sprzedaży");
    const QString tytuly[] = {"Nowa korekta faktury VAT " + rodzaj, "Poprawianie korekty faktury VAT " + rodzaj,
                              "Informacja o korekcie faktury VAT " + rodzaj};
    setWindowTitle(tytuly[tryb]);

    Edit8 = new QLineEdit(this);
    QFont duza = Edit8->font();
    duza.setBold(true);
    duza.setPointSize(duza.pointSize() + 3);
    Edit8->setFont(duza);
    Datownik1 = pole_daty(this);
    Label24 = new QLabel(this);
    Label26 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    // The purchase correction is paid by no card; its row holds the supplier's number instead.
    Zbuduj_platnosc({.formy = Formy_platnosci_korekty(typ), .karta = z ? QString() : QStringLiteral("Nr karty:")});
    // The payment widgets belong to the common block of TFormularz_dokumentu; these members are
    // second names for them, not further widgets.
    Datownik2 = platnosc_bl_.termin;
    Wybor1 = platnosc_bl_.forma;
    Label12 = platnosc_bl_.podpis;
    Label12->setText(Etykieta_do_zaplaty);
    Label20 = platnosc_bl_.do_zaplaty;
    Edit6 = platnosc_bl_.zaplacono;
    Label21 = platnosc_bl_.pozostaje;
    // Edit9 has two meanings: for a purchase it is a field of its own with the supplier's number,
    // for a sale it is the card number of the payment block. Code that reads, fills or clears it
    // has to ask which kind the dialog serves.
    if (z) {
        Label4 = new QLabel(QStringLiteral("Nr kor. dost.:"), this);
        Edit9 = new QLineEdit(this);
        Pole_kolumny(Edit9, QStringLiteral("L_DOKUMENTY"), QStringLiteral("NR_ORYGIN"));
    } else {
        Label4 = platnosc_bl_.karta_podpis;
        Edit9 = platnosc_bl_.karta;
    }
    Wybor2 = new QComboBox(this);
    Wybor2->setEditable(true);
    Pole_kolumny(Wybor2, QStringLiteral("L_DOKUMENTY"), QStringLiteral("ODB"));
    Edit7 = new QLineEdit(this);
    Pole_kolumny(Edit7, QStringLiteral("L_DOKUMENTY"), QStringLiteral("UWAGI"));
    Button4 = new QPushButton(QStringLiteral("Korekta"), this);
    Button1 = new QPushButton(tryb == Informacja ? QStringLiteral("&OK") : QStringLiteral("&Zapisz"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setVisible(tryb != Informacja);
    // The information view gets no calculator, which is why the button row tests the pointer.
    if (tryb != Informacja) Kalkulator = Przycisk_kalkulatora(this);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel("Korekta f-ry VAT " + rodzaj + " nr", this), 0, 0);
    g->addWidget(Edit8, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("z dnia"), this), 0, 2);
    g->addWidget(Datownik1, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("do f-ry nr"), this), 1, 0);
    g->addWidget(Label24, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("z dnia"), this), 1, 2);
    g->addWidget(Label26, 1, 3);
    auto* firma = new QGroupBox(z ? QStringLiteral(" Dostawca ") : QStringLiteral(" Odbiorca "), this);
    (new QVBoxLayout(firma))->addWidget(Edit1);
    QGroupBox* termin = Ramka_terminu();
    QGroupBox* platnosc = Ramka_platnosci();
    auto* reszta = new QGridLayout;
    // For a sale Label4 and Edit9 are already part of the payment block; adding them here as well
    // would take them out of it.
    if (z) {
        reszta->addWidget(Label4, 0, 0);
        reszta->addWidget(Edit9, 0, 1);
    }
    reszta->addWidget(new QLabel(z ? QStringLiteral("Wystawił:") : QStringLiteral("Odbiera:"), this), 1, 0);
    reszta->addWidget(Wybor2, 1, 1);
    reszta->addWidget(new QLabel(QStringLiteral("Uwagi:"), this), 2, 0);
    reszta->addWidget(Edit7, 2, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button4);
    if (Kalkulator) przyciski->addWidget(Kalkulator);
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(firma);
    l->addWidget(termin);
    auto* srodek = new QHBoxLayout;
    srodek->addWidget(tabela_sum(this, Suma));
    srodek->addWidget(platnosc);
    l->addLayout(srodek);
    l->addLayout(reszta);
    l->addLayout(przyciski);

    // Button4 stays enabled, so the lines can still be opened from the information view.
    if (tryb == Informacja) {
        for (QLineEdit* e : {Edit8, Edit6, Edit9, Edit7}) e->setReadOnly(true);
        for (QWidget* w : std::initializer_list<QWidget*>{Datownik1, Datownik2, Wybor1, Wybor2}) w->setEnabled(false);
    }
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this](bool) { Button4Click(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
    // The view has no change handlers, so filling its fields does not recompute the stored
    // payment. In the other modes currentTextChanged also fires when the code changes the combo
    // box, hence the signal blockers wherever it is filled.
    if (tryb != Informacja) {
        ui::connectGuarded(Wybor1, &QComboBox::currentTextChanged, this, [this](const QString&) { Zmiana_ft(); });
        ui::connectGuarded(Edit6, &QLineEdit::editingFinished, this, [this] { Zmiana(); });
        ui::connectGuarded(Edit8, &QLineEdit::editingFinished, this, [this] { Zmiana_nr(); });
    }
}

// Gives 1, 2, 3 for adding, editing and viewing a sales correction and 4, 5, 6 for a purchase one.
// The contents window treats 3 and 6 as read-only, so the numbers here and there have to change
// together.
int TFormularz_kor::Tag_zawartosci() const { return (zakup(typ_) ? 4 : 1) + int(tryb_); }

// The scope operator is needed: the plain name would find this method again.
void TFormularz_kor::pokaz_sumy() { ::pokaz_sumy(Suma, sumy_); }

// Shows the amounts Platnosc_korekty derives. With a change of -20,00 and 5,00 still open on the
// invoice, 5,00 is set off and the label reads "Do zwrotu:" with 15,00; once 15,00 is entered as
// paid, 0,00 remains.
void TFormularz_kor::pokaz_platnosc() {
    Label12->setText(platnosc_.etykieta());
    Pokaz_platnosc(platnosc_.do_zaplaty(), platnosc_.zaplacono, platnosc_.pozostaje());
    if (!zakup(typ_)) {
        Pola_karty(platnosc_.forma == Forma_karta_dok);
        // Comes after Pola_karty, so the field stays disabled in the view even for a payment by
        // card.
        if (tryb_ == Informacja) Edit9->setEnabled(false);
    }
}

QString TFormularz_kor::Numer_dokumentu() const { return Edit8->text(); }

// Gets an empty correction ready: checks that the dialog is free, takes a work area, holds a
// number and clears the fields. It ends by opening the invoice list and does not show the dialog
// itself.
void TFormularz_kor::Przygotuj() {
    Sprawdz_wolny();
    Otwieranie_okna otwarcie(obszar_);
    const int nr =
        Wynik_akcji(obszar_.Klucz(), [&](Stanowisko& st) { return Przygotuj_nowa_korekte(st, typ_, Data_dzis()); });
    Edit8->setText(QString::number(nr));
    Datownik1->setDate(QDate::currentDate());
    Datownik2->setDate(QDate::currentDate());
    sumy_ = {};
    platnosc_ = {};
    platnosc_.forma = Forma_gotowka_dok;
    Edit7->clear();
    Edit9->clear();
    // clear() also empties the typed text, so the last person entered is carried over by hand as
    // the proposal for the next correction.
    const QString odb = Wybor2->currentText();
    Wybor2->clear();
    Wybor2->setEditText(odb);
    {
        // Without the blocker, refilling the list would run Zmiana_ft on a half-prepared form.
        const QSignalBlocker cisza(Wybor1);
        Wybor1->clear();
        Wybor1->addItems(Formy_platnosci_korekty(typ_));
        Wybor1->setCurrentIndex(0);
    }
    // Zero means no invoice chosen yet; Button1Click does nothing while it stands.
    id_faktury_ = id_dok_ = 0;
    pokaz_sumy();
    pokaz_platnosc();
    otwarcie.Otwarte();
    // Left to the end, because the list calls back into Wybrana_faktura, which builds on the area
    // and the payment prepared above.
    if (Pokaz_faktury) Pokaz_faktury();
}

// The invoice list's answer: fills the work rows and shows the dialog. The invoice is read and its
// lines copied in one action, so the totals and the rows describe the same state. Correction id 0
// means that every correction so far counts as "before".
void TFormularz_kor::Wybrana_faktura(int id_faktury) {
    const Faktura_korygowana f = Wynik_akcji(obszar_.Klucz(), [&](Stanowisko& st) {
        const Faktura_korygowana f = Czytaj_fakture_korygowana(st, id_faktury, typ_);
        Wczytaj_korekte(st, id_faktury, 0);
        return f;
    });
    id_faktury_ = id_faktury;
    Wybrana_firma = f.id_fi;
    sposob_ = f.sposob;
    Label24->setText(f.caly_nr);
    Label26->setText(f.data_wst);
    Edit1->setText(f.nazwa_fi);
    // The invoice's payment form is proposed; a refund is first set off against what it has open.
    platnosc_.otwarte_faktury = f.otwarte;
    // A form that corrections of this kind do not offer is passed over, leaving the cash set by
    // Przygotuj. The blocker stops Zmiana_ft from recomputing the payment.
    if (Formy_platnosci_korekty(typ_).contains(f.forma)) {
        platnosc_.forma = f.forma;
        const QSignalBlocker cisza(Wybor1);
        Wybor1->setCurrentText(f.forma);
    }
    // Nothing is corrected yet, so the rows before and after are both the invoice's totals and the
    // change stays zero: an invoice of 123,00 gross shows 123,00, 0,00 and 123,00.
    sumy_ = {};
    for (int r : {Sumy_korekty::Przed, Sumy_korekty::Po}) {
        sumy_.netto[r] = f.netto;
        sumy_.vat[r] = f.vat;
        sumy_.brutto[r] = f.brutto;
    }
    pokaz_sumy();
    show();
    raise();
    Button4->setFocus();
}

// Loads a stored correction for editing or viewing. An edit first makes sure the dialog is free,
// while a view has nothing to lose and may be replaced at once. Header, work rows and totals are
// read in one action so that they agree.
void TFormularz_kor::Pokaz_edycje(int id_dok) {
    if (tryb_ != Informacja) Sprawdz_wolny();
    Otwieranie_okna otwarcie(obszar_);
    Dane_korekty d;
    std::tie(d, sumy_) = Wynik_akcji(obszar_.Klucz(), [&](Stanowisko& st) {
        // What the edit is saved against, before the values it shows.
        odczyt_.Wyczysc();
        if (tryb_ != Informacja) Czytaj_dokument_formularza(st, odczyt_, id_dok);
        Dane_korekty d = Czytaj_korekte(st, id_dok);
        // Passing the correction's own id leaves it out of "before" and puts its stored changes
        // into "after", so the edit starts from what was saved.
        Wczytaj_korekte(st, d.faktura.id_dok, id_dok);
        return std::make_pair(d, Pokaz_sumy_korekty(st, d.sposob));
    });
    (zakup(typ_) ? Wybrana_korekta_fz : Wybrana_korekta_fs) = id_dok;
    id_dok_ = id_dok;
    id_faktury_ = d.faktura.id_dok;
    Wybrana_firma = d.faktura.id_fi;
    sposob_ = d.sposob;
    // An edit shows the bare number, because dane() reads the field as an integer; the view can
    // show the full one, as it is not saved.
    Edit8->setText(QString::number(d.nr_dok));
    if (tryb_ == Informacja) Edit8->setText(d.caly_nr);
    Datownik1->setDate(data_z(d.data_spr));
    Label24->setText(zakup(typ_) ? d.faktura.caly_nr : d.faktura.caly_nr);
    Label26->setText(d.faktura.data_wst);
    Edit1->setText(d.faktura.nazwa_fi);
    Edit7->setText(d.uwagi);
    Wybor2->clear();
    Wybor2->setEditText(d.odb);
    Edit9->setText(zakup(typ_) ? d.nr_orygin : d.nr_karty);
    {
        // The stored form is set silently; otherwise Zmiana_ft would run, count the payment anew
        // and clear the card number filled in just above.
        const QSignalBlocker cisza(Wybor1);
        Wybor1->clear();
        Wybor1->addItems(Formy_platnosci_korekty(typ_));
        Wybor1->setCurrentText(d.forma);
    }
    Datownik2->setDate(data_z(d.termin));
    platnosc_ = Platnosc_edycji(d);
    // The information view shows what was stored; the edit what is still open.
    if (tryb_ == Informacja) platnosc_.zaplacono = d.zaplacono_zapisane;
    pokaz_sumy();
    pokaz_platnosc();
    // Has to follow pokaz_platnosc, which writes a computed remainder into the same label; the
    // view shows the stored one.
    if (tryb_ == Informacja) Label21->setText(Tekst_kwoty(d.pozostaje_zapisane));
    otwarcie.Otwarte();
    show();
    raise();
    (tryb_ == Informacja ? Button1 : Button4)->setFocus();
}

// Loads in the same way as an edit; what makes the window read-only is the mode given to its
// constructor, not this call.
void TFormularz_kor::Pokaz_informacje(int id_dok) { Pokaz_edycje(id_dok); }

// Hands the contents window the area key, the price basis and a function through which the totals
// return to this dialog when it closes.
void TFormularz_kor::Button4Click() {
    if (!Zawart_kor) return;
    const QString nr = Edit8->text();
    const QString tytul = (zakup(typ_) ? QStringLiteral("Zawartość korekty faktury VAT zakupu nr ")
                                       : QStringLiteral("Zawartość korekty faktury VAT sprzedaży nr ")) +
                          nr;
    Zawart_kor->Otworz(Tag_zawartosci(), tytul, obszar_.Klucz(), sposob_,
                       [this](const Sumy_korekty& s) { Zamknieta_zawartosc(s); });
}

// Takes the totals from the closed contents window and works out the payment again. The form is
// read from the combo box first, because the rules for a new and for an edited correction both
// depend on it.
void TFormularz_kor::Zamknieta_zawartosc(const Sumy_korekty& s) {
    sumy_ = s;
    const Kwota g = s.brutto[Sumy_korekty::Korekta];
    platnosc_.forma = Wybor1->currentText();
    if (tryb_ == Nowa) {
        platnosc_ = Po_zawartosci_nowej(platnosc_, g, tekst_daty(Datownik1), Data_dzis());
    } else {
        platnosc_ = Po_zawartosci_edycji(platnosc_, g, tekst_daty(Datownik1));
        // An edit may change the form and the date, so both are written back. The blocker matters:
        // Zmiana_ft would replace the payment just computed.
        const QSignalBlocker cisza(Wybor1);
        Wybor1->setCurrentText(platnosc_.forma);
        // With no date in the result the field keeps its own.
        Datownik2->setDate(data_z(platnosc_.termin.isEmpty() ? tekst_daty(Datownik2) : platnosc_.termin));
    }
    // A card number is dropped once the payment is not by card. For a purchase the same field
    // holds the supplier's number and is kept.
    if (platnosc_.forma != Forma_karta_dok) Edit9->setText(zakup(typ_) ? Edit9->text() : QString());
    pokaz_sumy();
    pokaz_platnosc();
}

// A new form sets the amount paid afresh. On a sales correction the card number is cleared too, so
// a number entered earlier does not go with the new form.
void TFormularz_kor::Zmiana_ft() {
    platnosc_ = Zmiana_formy_korekty(platnosc_, Wybor1->currentText());
    if (!zakup(typ_)) Edit9->clear();
    pokaz_platnosc();
}

// The text goes through the payment rules and is redrawn, so the field shows the amount accepted,
// which may be lower than the one typed.
void TFormularz_kor::Zmiana() {
    platnosc_ = Zmiana_zaplaty_korekty(platnosc_, Edit6->text());
    pokaz_platnosc();
}

// A new correction has no document yet and passes 0; an edit passes its own id to the check.
void TFormularz_kor::Zmiana_nr() { Sprawdz_numer(typ_, tekst_daty(Datownik1), Edit8, tryb_ == Nowa ? 0 : id_dok_); }

// Collects the form for the save. The amount paid comes from platnosc_, not from the field, so
// Zmiana has to run before this. A number that is no integer becomes 0, which Button1Click turns
// away.
Korekta_do_zapisu TFormularz_kor::dane() const {
    Korekta_do_zapisu k;
    k.typ = typ_;
    k.id_faktury = id_faktury_;
    k.nr_dok = Edit8->text().trimmed().toInt();
    k.data = tekst_daty(Datownik1);
    k.dzis = Data_dzis();
    k.godz = Czas_teraz();
    k.forma = Wybor1->currentText();
    k.zaplacono = platnosc_.zaplacono;
    k.termin = tekst_daty(Datownik2);
    if (zakup(typ_))
        k.nr_orygin = Edit9->text().trimmed();
    else
        k.nr_karty = Edit9->text().trimmed();
    k.odb = Wybor2->currentText().trimmed();
    k.uwagi = Edit7->text().trimmed();
    k.odczyt = odczyt_;
    // The open amount the shown set-off was computed from; the save compares it with the invoice's
    // present one and can refuse if it has moved.
    k.otwarte_faktury = platnosc_.otwarte_faktury;
    return k;
}

// Saves in a fixed order: finish the line and contents windows, accept the typed payment, check
// the number, collect the values, store, then close and offer the printout. Each step uses what
// the one before it settled.
void TFormularz_kor::Button1Click() {
    if (tryb_ == Informacja) {
        close();
        return;
    }
    if (id_faktury_ == 0) return;
    // The totals come from the lines: a line typed in the line dialog is saved or cancelled first,
    // an open contents window hands its own back.
    if (Korekta && Korekta->Obszar() == obszar_.Klucz()) Korekta->Sprawdz_wolny(QStringLiteral("zapiszesz korektę"));
    // close() runs closeEvent at once, so the totals and payment are already renewed when the next
    // line executes.
    if (Zawart_kor && Zawart_kor->isVisible() && Zawart_kor->Obszar() == obszar_.Klucz()) Zawart_kor->close();
    // Takes an amount still being typed. It follows the contents window because the limit on what
    // can be paid comes from the final totals.
    Zmiana();
    if (Edit8->text().trimmed().toInt() <= 0) {
        msg::showMessage(QStringLiteral("Numer dokumentu musi być dodatnią liczbą całkowitą !"));
        return;
    }
    const Korekta_do_zapisu k = dane();
    // The two settings have opposite defaults: anything but "N" allows negative stock, while card
    // details are required just for "T".
    const Warunki_korekty w{Ujemne_stany != QLatin1String("N"), Dane_karty_wymagane == QLatin1String("T")};
    const int id = id_dok_;
    const Wynik_korekty r = Wynik_akcji(obszar_.Klucz(), [&](Stanowisko& st) {
        return tryb_ == Nowa ? Zapisz_korekte(st, k, w) : Popraw_korekte(st, id, k, w);
    });
    (zakup(typ_) ? Wybrana_korekta_fz : Wybrana_korekta_fs) = r.id_dok;
    // Follows the save, because closing gives up the work area whose rows the save reads.
    close();
    // A new correction is not in the list yet, so the list is reloaded and moved to it. An edit
    // leaves the list alone and brings no message.
    if (tryb_ == Nowa) {
        if (TKor_fs* lista = zakup(typ_) ? static_cast<TKor_fs*>(Kor_fz) : Kor_fs) {
            lista->Odswiez();
            lista->Idz_do(r.id_dok);
        }
        if (!r.komunikat.isEmpty()) msg::showMessage(r.komunikat);
    }
    // Offers the printout with one copy for a purchase and two for a sale.
    if (Druk_fa_kor) Druk_fa_kor->Pokaz(r.id_dok, zakup(typ_) ? 1 : 2);
}

// Runs for saving, cancelling and the window's own close button alike, so everything the dialog
// holds is given up here. The tests read the area's key, which is why Zwolnij comes after them.
void TFormularz_kor::closeEvent(QCloseEvent* e) {
    // Closing the correction abandons its line dialog too; another correction's stays.
    if (Korekta && Korekta->Obszar() == obszar_.Klucz()) Korekta->close();
    // With no area held there is no contents window of this dialog to close; without the second
    // test two empty keys would match. If the window was still open, it hands its totals back now,
    // while the dialog still exists.
    if (Zawart_kor && Zawart_kor->Obszar() == obszar_.Klucz() && !obszar_.Klucz().isEmpty()) Zawart_kor->close();
    if (tryb_ != Informacja && !obszar_.Klucz().isEmpty())
        Wykonaj_akcje([&](Stanowisko& st) { numeracja::Zablokuj_numer(st, typ_, 0); });
    obszar_.Zwolnij();
    ui::Form::closeEvent(e);
}

// ================================================================== printout

TDruk_fa_kor::TDruk_fa_kor(QWidget* parent) : ui::Form(parent) {
    setObjectName("TDruk_fa_kor");
    setWindowTitle(QStringLiteral("Drukowanie korekty faktury VAT"));
    Uloz_okno_egzemplarzy(this, Label1, CSpinEdit1, Button1, Button2);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    // The preview is a replaceable function; this is the default, which opens the preview window.
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
}

// A copy count of zero or less keeps the number already in the field. The document's id waits in
// Tag until Button1Click.
void TDruk_fa_kor::Pokaz(int id_dok, int egzemplarze) {
    Tag = id_dok;
    if (egzemplarze > 0) CSpinEdit1->setValue(egzemplarze);
    show();
    raise();
    Button1->setFocus();
}

// Goes through the same path as printing, without showing the copies window: Tryb_wydruku tells
// Button1Click to preview this once.
void TDruk_fa_kor::Podglad_korekty(int id_dok) {
    Tag = id_dok;
    Tryb_wydruku = 1;
    Button1Click();
}

void TDruk_fa_kor::Button1Click() {
    const bool podglad = Tryb_wydruku == 1;
    // Reset right after reading, so that if anything below fails, the next press prints and does
    // not preview again.
    Tryb_wydruku = 0;
    const int id = Tag;
    const Korekta_do_druku k = Wynik_akcji([&](Stanowisko& st) { return Czytaj_korekte_do_druku(st, id); });
    const QString logo = Logo_faktury(Logo);
    // The number of copies counts for printing alone; a preview is laid out once whatever the
    // field says.
    report::Document d = Uloz_wydruk([&] { return Korekta_do_wydruku(k, podglad ? 1 : CSpinEdit1->value(), logo); });
    d.fileName = Plik_korekty(k, Data_dzis());
    if (podglad) {
        if (Podglad) Podglad(d);
        return;
    }
    // Just printing closes the window; a preview has returned before this point.
    close();
    // When Drukarka is set it takes the finished document in place of the ordinary printing.
    if (Drukarka) {
        Drukarka(d);
        return;
    }
    Drukuj_dokument(d, d.fileName, Katalog_pdf);
}

// ================================================================== joining

void Polacz_okna_korekt() {
    // Joins both halves of choosing an invoice: the dialog opens the list, and the list returns
    // the chosen id to the dialog. A pair with a missing window is skipped and not tried again, so
    // the windows have to exist before this runs.
    if (Dodawanie_kfs && Faktury) {
        Dodawanie_kfs->Pokaz_faktury = [] {
            Odswiez_faktury();
            Faktury->Tag = 1;
            Pokaz_okno(Faktury);
            Faktury->KoniecClick();
        };
        Faktury->Wybrana_do_korekty = [](int id) { Dodawanie_kfs->Wybrana_faktura(id); };
    }
    // The same pairing for purchases, tested apart so that either kind works without the other.
    if (Dodawanie_kfz && Faktury_za) {
        Dodawanie_kfz->Pokaz_faktury = [] {
            Odswiez_faktury_zakupu();
            Faktury_za->Tag = 1;
            Pokaz_okno(Faktury_za);
            Faktury_za->KoniecClick();
        };
        Faktury_za->Wybrana_do_korekty = [](int id) { Dodawanie_kfz->Wybrana_faktura(id); };
    }
    // The goods movement window opens the corrections it lists.
    if (Ruch) {
        if (Informowanie_kfs) Ruch->Otwieracze[Typ_kfs] = [](int id) { Info_korekta_fs(id); };
        if (Informowanie_kfz) Ruch->Otwieracze[Typ_kfz] = [](int id) { Info_korekta_fz(id); };
    }
    // Just the menu links need the main window, so they come last and the joins above hold without
    // it.
    if (!Okno_gl) return;
    const auto podlacz = [](const QString& pozycja, TKor_fs* lista) {
        if (!lista) return;
        // The list is reloaded each time the menu item is used, before it is shown, so it opens
        // with the current year's data. The pointer is captured by value because the parameter is
        // gone when the item is clicked.
        Okno_gl->Podlacz(pozycja, [lista] {
            lista->Odswiez();
            Pokaz_okno(lista);
            lista->KoniecClick();
        });
    };
    podlacz(QStringLiteral("KorektyfakturVATsprzeday1"), Kor_fs);
    podlacz(QStringLiteral("Ko1"), Kor_fz);
}
