/*
 * Drives a stocktaking from its list: making the list of goods, entering counts, printing the
 * sheets, executing or deleting it. Changes to the data run as actions, and the list is refreshed
 * after they succeed; making and executing also show a busy notice through pod_panelem. For a
 * count, the list reads an offer for its current row and passes it to the dialog, which books the
 * typed quantity and moves the list on. The two windows reach each other through the globals
 * Inwent and Aktual_ilosc, which are null until set and are checked before use.
 */
#include "stock/ui/Inwentaryzacja.h"

#include "core/Akcja.h"
#include "core/Sortowanie_list.h"
#include "core/Teksty.h"
#include "core/ui/Obrazki.h"
#include "main/ui/Okno_glowne.h"  // TPanel_zajetosci
#include "platform/messages/Messages.h"
#include "platform/report/ui/Preview.h"
#include "platform/ui/Guarded.h"
#include "stock/Inwentaryzacja.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TInwent* Inwent = nullptr;
TAktual_ilosc* Aktual_ilosc = nullptr;

void Odswiez_inwentaryzacje() {
    // Callers may ask for a refresh before the window exists; then nothing happens.
    if (Inwent) Inwent->Odswiez();
}

namespace {

Opis_listy opis_inwentaryzacji() {
    using L = TInwent;
    Opis_listy o;
    o.tytul = QStringLiteral("Inwentaryzacja");
    o.klasa = "TInwent";
    o.nazwa = "Inwent";
    o.klucz = "ID_INW";
    o.sortowanie = &Sortowanie_inwentaryzacja;
    o.rozmiar = {700, 450};
    o.select_z = Lista_inwentaryzacji_z;
    o.warunek = Warunek_inwentaryzacji;
    // Counted without reading every row: a title click that ends near the end.
    o.lekki_z = Lista_inwentaryzacji_z;
    o.licznik = Licznik_inwentaryzacji;
    const auto liczba = Qt::AlignRight | Qt::AlignVCenter;
    o.kolumny = {
        {"KOD_TW", QStringLiteral("Kod towaru"), 110},
        {"NAZWA_TW", QStringLiteral("Nazwa towaru"), 240},
        {"JED_TW", QStringLiteral("Jedn."), 50},
        {"STAN_TW", QStringLiteral("Stan pop."), 80, liczba},
        {"STAN_MAG", QStringLiteral("Stan akt."), 80, liczba},
        {"ROZNICA", QStringLiteral("Różnica"), 80, liczba},
    };
    // These names tie the buttons to the Przycisk lookups in the header, and the constructor
    // relies on the same members when it sets the pictures.
    o.przyciski = {
        {"Tworz_liste", QStringLiteral("Twórz listę towarów"), &L::Tworz_listeClick},
        {"Usun_liste", QStringLiteral("Usuń inwentaryzację"), &L::Usun_listeClick},
        {"Ilosc", QStringLiteral("Wprowadź nową ilość"), &L::IloscClick},
        {"Wykonanie", QStringLiteral("Wykonaj inwentaryzację"), &L::WykonanieClick},
        {"Wydruk_pusty", QStringLiteral("Drukuj arkusz inwentaryzacyjny"), &L::Wydruk_pustyClick},
        {"Wydruk_pelny", QStringLiteral("Drukuj różnice inwentaryzacyjne"), &L::Wydruk_pelnyClick},
    };
    o.menu = {
        {QStringLiteral("&Plik"),
         {{QStringLiteral("&Drukuj arkusz inwentaryzacyjny"), &L::Wydruk_pustyClick},
          {QStringLiteral("Drukuj &różnice inwentaryzacyjne"), &L::Wydruk_pelnyClick},
          {QStringLiteral("&Zamknij"), &L::Zamknij}}},
        {QStringLiteral("&Edycja"),
         {
             {QStringLiteral("&Twórz listę towarów"), &L::Tworz_listeClick},
             {QStringLiteral("&Usuń inwentaryzację"), &L::Usun_listeClick},
             {QStringLiteral("&Wykonaj inwentaryzację"), &L::WykonanieClick},
             Pozycja_menu::Nawigacja(),
         }},
    };
    // Choosing a row opens the count dialog, the same as the Ilosc button.
    o.wybor = &L::IloscClick;
    return o;
}

}  // namespace

TInwent::TInwent(QWidget* parent) : TLista(opis_inwentaryzacji(), parent) {
    // The buttons' pictures go by other names than the buttons.
    const std::pair<QToolButton*, const char*> obrazki[] = {
        {Tworz_liste, "Inwent"},       {Usun_liste, "Inwent_usun"},     {Ilosc, "Edytuj"},
        {Wykonanie, "Inwent_wykonaj"}, {Wydruk_pusty, "Inwent_drukuj"}, {Wydruk_pelny, "Drukuj"},
    };
    for (const auto& [b, obrazek] : obrazki) {
        const QIcon ikona = TObrazki::Obrazek(QString::fromLatin1(obrazek));
        // Without a picture the button keeps its caption; going on would leave a blank 35 by 35
        // square.
        if (!b || ikona.isNull()) continue;
        b->setIcon(ikona);
        b->setFixedSize(35, 35);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
    // The panel belongs to no layout: pod_panelem sizes and places it anew for each notice.
    Panel2 = new TPanel_zajetosci(QString(), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
}

bool TInwent::pod_panelem(const QString& tekst, const std::function<void(Stanowisko&)>& praca) {
    return Wykonaj_akcje([&](Stanowisko& st) {
        // Inside the unit of work: a refusal's message comes after the rollback, the notice gone.
        Panel2->setText(tekst);
        // The size has to follow the new text before the centring below uses it. In a list 700 by
        // 450, a notice of 300 by 50 lands at x = (700 - 300) / 2 = 200 and y = (450 - 50) / 2 =
        // 200.
        Panel2->adjustSize();
        Panel2->move((width() - Panel2->width()) / 2, (height() - Panel2->height()) / 2);
        Panel2->show();
        Panel2->raise();
        // Draws at once. The work below holds up the event loop, so a queued paint would come
        // after it had ended.
        repaint();
        // The destructor runs on a normal return and on an exception alike, so the notice goes
        // before Wykonaj_akcje gets control back.
        struct Ukryj {
            QWidget* panel;
            ~Ukryj() { panel->hide(); }
        } ukryj{Panel2};
        praca(st);
    });
}

void TInwent::Tworz_listeClick() {
    // A stocktaking already in the list has to be executed or deleted before a new one is made.
    if (!Query1.isEmpty()) {
        msg::showMessage(Komunikat_lista_istnieje);
        return;
    }
    if (!pod_panelem(QStringLiteral("Trwa tworzenie listy towarów..."),
                     [](Stanowisko& st) { Tworz_liste_inwentaryzacji(st); }))
        return;
    Odswiez();
    msg::showMessage(QStringLiteral("Lista towarów została utworzona !"));
}

void TInwent::Usun_listeClick() {
    if (Query1.isEmpty()) return;
    // Asked before the action starts, so no unit of work stays open while the user makes up their
    // mind.
    if (!msg::askYesNo(QStringLiteral("Ostrzeżenie"),
                       QStringLiteral("Uwaga ! Czy na pewno chcesz usunąć inwentaryzację ?")))
        return;
    if (!Wykonaj_akcje([](Stanowisko& st) { Usun_inwentaryzacje(st); })) return;
    Odswiez();
    msg::showMessage(QStringLiteral("Inwentaryzacja została usunięta !"));
}

void TInwent::IloscClick() {
    if (Query1.isEmpty() || !Aktual_ilosc) return;
    // The id is taken from the row, but the offer itself is read afresh, since the save is later
    // checked against that read and not against what the list displays.
    const int id = int(Query1.asInt("ID_INW"));
    Aktual_ilosc->Pokaz(Wynik_akcji([&](Stanowisko& st) { return Do_liczenia_inwentaryzacji(st, id); }));
}

void TInwent::WykonanieClick() {
    if (Query1.isEmpty()) return;
    if (!msg::askYesNo(QStringLiteral("Ostrzeżenie"),
                       QStringLiteral("Uwaga ! Czy na pewno chcesz wykonać inwentaryzację ?")))
        return;
    // Date and time are taken once, ahead of the work, so the whole execution carries the same
    // moment.
    const QString dzis = Data_dzis(), czas = Czas_teraz();
    Wykonana_inwentaryzacja w;
    if (!pod_panelem(QStringLiteral("Trwa wykonywanie inwentaryzacji..."),
                     [&](Stanowisko& st) { w = Wykonaj_inwentaryzacje(st, dzis, czas); }))
        return;
    // Refreshed before the messages, so the list behind them already shows the outcome.
    Odswiez();
    msg::showMessage(Komunikat_inwentaryzacja_wykonana);
    // w was filled inside the action and is used here after its success; an empty text means there
    // is nothing to warn about.
    const QString uwagi = Uwagi_do_wykonania(w);
    if (!uwagi.isEmpty()) msg::showMessage(uwagi, msg::Kind::Warning);
}

void TInwent::Wydruk_pustyClick() { wydruk(false); }
void TInwent::Wydruk_pelnyClick() { wydruk(true); }

// Prepares the document inside an action and opens the preview after it, so the unit of work is
// over while the user reads. The flag picks the printout: false for the counting sheet, true for
// the differences.
void TInwent::wydruk(bool roznice) {
    if (Query1.isEmpty()) return;
    const QString data = Data_dzis();
    const report::Document d =
        Wynik_akcji([&](Stanowisko& st) { return Przygotuj_wydruk_inwentaryzacji(st, roznice, data); });
    if (Podglad) Podglad(d);
}

// ---------------------------------------------------------------- count dialog

TAktual_ilosc::TAktual_ilosc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Aktual_ilosc"));
    setWindowTitle(QStringLiteral("Wprowadź aktualną ilość "));
    // The list stays usable behind the dialog, so its current row can change before OK; that is
    // why the dialog keeps its own Id_inw.
    setModal(false);
    auto* s = new QGridLayout(this);
    Label2 = new QLabel(this);
    Label2->setStyleSheet(QStringLiteral("color: blue"));
    Edit1 = new QLineEdit(this);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    // Enter in the quantity field then confirms the count.
    Button1->setDefault(true);
    s->addWidget(Label2, 0, 0, 1, 2);
    s->addWidget(new QLabel(QStringLiteral("Ilość aktualna:"), this), 1, 0);
    s->addWidget(Edit1, 1, 1);
    s->addWidget(Button1, 2, 1, Qt::AlignRight);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    resize(320, 110);
}

void TAktual_ilosc::Pokaz(const Liczenie_inwentaryzacji& oferta) {
    // Kept as a copy because the save needs it long after the caller's object may be gone.
    oferta_ = oferta;
    Id_inw = oferta.id_inw;
    Label2->setText(oferta.nazwa);
    Edit1->setText(oferta.Tekst());
    // With the offer selected, typing replaces it, while OK straight away accepts it.
    Edit1->selectAll();
    show();
    raise();
    Edit1->setFocus();
}

// Books the typed text for the remembered row. The locals hold the state at the moment of the
// click, since the retry below replaces oferta_. That retry is for a row not yet counted whose
// offered quantity was left unchanged; a quantity the user typed stays in the field after a
// failure.
void TAktual_ilosc::Button1Click() {
    const int id = Id_inw;
    const QString tekst = Edit1->text();
    const Liczenie_inwentaryzacji oferta = oferta_;
    // The count goes to the row the dialog was opened for, whatever row the list shows now.
    if (!Wykonaj_akcje([&](Stanowisko& st) { Zapisz_ilosc_inwentaryzacji(st, id, tekst, &oferta); })) {
        // The book offered moved meanwhile: the offer as it is now, for the counter to confirm.
        if (!oferta.policzona && tekst.trimmed() == oferta.Tekst())
            Wykonaj_akcje([&](Stanowisko& st) {
                // Say 12 was offered and confirmed but the save was refused, and the book now says
                // 10: the field changes to 10, selected, and a second OK confirms that.
                Liczenie_inwentaryzacji nowa = Do_liczenia_inwentaryzacji(st, id);
                // Someone has counted the row in the meantime, so the old offer and the field stay
                // as they are.
                if (nowa.policzona) return;
                // The next OK is checked against this newer read. The text below comes from
                // oferta_ because nowa has been moved from.
                oferta_ = std::move(nowa);
                Edit1->setText(oferta_.Tekst());
                Edit1->selectAll();
            });
        // The dialog stays open after a failure, whether or not the offer was renewed.
        return;
    }
    close();
    if (!Inwent) return;
    Inwent->Odswiez();
    // The refresh may have changed the position, so the counted row is found by id first; if it is
    // gone, the list does not step forward.
    if (Inwent->Idz_do(id)) Inwent->NaprzodClick();
}
