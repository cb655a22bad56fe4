/*
 * Two modeless dialogs that turn ticked criteria into a Warunek_listy, store it in a list's filter
 * and have the list refreshed. TFiltr serves twelve kinds of document: FiltrujClick puts the code
 * of the list into Label4, and Button1Click reads it back to find the filter to set, so the dialog
 * has to be opened through FiltrujClick. TFiltrowanie_pb_ar serves the archived stays alone and
 * needs no code. In both, an event filter ticks a criterion's check box as soon as its field is
 * clicked, so that a filled field is not left out by oversight.
 */
#include "main/ui/Filtrowanie.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/Teksty.h"
#include "core/ui/Lista.h"
#include "core/ui/Pole_kwoty.h"
#include "platform/messages/Messages.h"
#include "platform/text/Cp1250.h"
#include "platform/ui/Guarded.h"

TFiltrowanie_pb_ar* Filtrowanie_pb_ar = nullptr;

TFiltr* Filtr = nullptr;

TFiltr::TFiltr(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Filtr");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);

    Label1 = new QLabel("Filtruj wg:", this);
    CB1 = new QCheckBox("Data wystaw. od", this);
    Datownik1 = new QDateEdit(QDate::currentDate(), this);
    Datownik2 = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat("yyyy-MM-dd");
        d->setCalendarPopup(true);
    }
    CB2 = new QCheckBox("Wartość od", this);
    Edit1 = new QLineEdit("0,00", this);
    Edit3 = new QLineEdit("0,00", this);
    CB3 = new QCheckBox("Dowolnie:", this);
    Edit2 = new QLineEdit(this);
    Button1 = new QPushButton("&OK", this);
    Button1->setDefault(true);
    Button2 = new QPushButton("&Anuluj", this);
    // Never shown: the label serves as storage for the code of the list being filtered. Its text
    // is empty until FiltrujClick sets it.
    Label4 = new QLabel(this);
    Label4->setVisible(false);

    auto* siatka = new QGridLayout;
    siatka->addWidget(CB1, 0, 0);
    siatka->addWidget(Datownik1, 0, 1);
    siatka->addWidget(new QLabel("do", this), 0, 2);
    siatka->addWidget(Datownik2, 0, 3);
    siatka->addWidget(CB2, 1, 0);
    siatka->addWidget(Edit1, 1, 1);
    siatka->addWidget(new QLabel("do", this), 1, 2);
    siatka->addWidget(Edit3, 1, 3);
    siatka->addWidget(CB3, 2, 0);
    siatka->addWidget(Edit2, 2, 1, 1, 3);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(Label1);
    uklad->addLayout(siatka);
    uklad->addLayout(przyciski);

    // The inner parts of a compound field, such as the line edit inside a date box, receive the
    // mouse press themselves. The filter is therefore installed on the children as well as on the
    // field.
    for (QWidget* w : std::initializer_list<QWidget*>{Datownik1, Datownik2, Edit1, Edit3, Edit2}) {
        w->installEventFilter(this);
        for (QWidget* dziecko : w->findChildren<QWidget*>()) dziecko->installEventFilter(this);
    }
    // Both amount boxes are tidied when editing ends, that is on Enter or when the focus leaves,
    // and not at each keystroke.
    ui::connectGuarded(Edit1, &QLineEdit::editingFinished, this, [this] { Zmiana_kw_1(); });
    ui::connectGuarded(Edit3, &QLineEdit::editingFinished, this, [this] { Zmiana_kw_2(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

bool TFiltr::eventFilter(QObject* obj, QEvent* event) {
    // Only a mouse press ticks a criterion; reaching a field with the Tab key leaves its check box
    // as it was.
    if (event->type() == QEvent::MouseButtonPress) {
        // The watched object may be the field or one of its inner widgets, so both cases count as
        // a click on the field.
        auto dotyczy = [obj](QWidget* w) { return obj == w || w->isAncestorOf(qobject_cast<QWidget*>(obj)); };
        if (dotyczy(Datownik1) || dotyczy(Datownik2))
            Zmiana1();
        else if (dotyczy(Edit1) || dotyczy(Edit3))
            Zmiana2();
        else if (dotyczy(Edit2))
            Zmiana3();
    }
    // The press is passed on after the box is ticked, so the field still gets its click and places
    // the cursor or opens the calendar.
    return QDialog::eventFilter(obj, event);
}

void TFiltr::FiltrujClick(const QString& kod) {
    static const std::map<QString, QString> tytuly = {{"FS", "Filtrowanie faktur sprzedaży"},
                                                      {"FZ", "Filtrowanie faktur zakupu"},
                                                      {"KFS", "Filtrowanie korekt faktur sprzedaży"},
                                                      {"KFZ", "Filtrowanie korekt faktur zakupu"},
                                                      {"PZ", "Filtrowanie dokumentów PZ"},
                                                      {"WZ", "Filtrowanie dokumentów WZ"},
                                                      {"PW", "Filtrowanie dokumentów PW"},
                                                      {"RW", "Filtrowanie dokumentów RW"},
                                                      {"KP", "Filtrowanie dokumentów KP"},
                                                      {"KW", "Filtrowanie dokumentów KW"},
                                                      {"BP", "Filtrowanie dokumentów BP"},
                                                      {"BW", "Filtrowanie dokumentów BW"}};
    auto it = tytuly.find(kod);
    // An unknown code changes nothing: the dialog keeps its earlier code and caption and is not
    // brought up.
    if (it == tytuly.end()) return;
    // From here on OK applies to this list. The check boxes and fields are not reset, so criteria
    // entered for one list are still there when the dialog is opened for another.
    Label4->setText(kod);
    setWindowTitle(it->second);
    Button1->setFocus();
    show();
    raise();
    activateWindow();
}

Ustawienia_filtra TFiltr::Ustawienia() const {
    Ustawienia_filtra u;
    // The flags say which criteria count; the values are copied even when their box is not ticked.
    // Amounts travel as typed text, so turning them into numbers is left to Zbuduj_filtr.
    u.data = CB1->isChecked();
    u.od_daty = Data_z_pola(Datownik1->date());
    u.do_daty = Data_z_pola(Datownik2->date());
    u.kwota = CB2->isChecked();
    u.kwota_od = Edit1->text();
    u.kwota_do = Edit3->text();
    u.tekst = CB3->isChecked();
    u.szukany = Edit2->text();
    return u;
}

void TFiltr::Button1Click() {
    const QString kod = Label4->text();
    Filtr_listy* cel = Filtr_dla(kod);
    // With no filter for the code there is nothing to set, and the dialog stays open.
    if (!cel) return;
    Warunek_listy nowy;
    // Input that cannot be used comes back as invalid_argument, whose text is shown to the user.
    // The return skips everything below, so the list keeps its previous filter and the dialog
    // stays open for correction.
    try {
        nowy = Zbuduj_filtr(kod, Ustawienia());
    } catch (const std::invalid_argument& e) {
        msg::showMessage(QString::fromStdString(e.what()), msg::Kind::Error);
        return;
    }
    // The condition is stored before any refresh, so that a reload reading the filter finds the
    // new one.
    cel->ustaw(nowy);
    // A list window that registered no refresh of its own is found by its filter.
    if (!Odswiez_po_filtrze(kod))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* lista = qobject_cast<TLista*>(w); lista && lista->Opis().filtr == cel) lista->Odswiez();
    close();
}

void TFiltr::Button2Click() { close(); }
// The three Zmiana methods only tick. Taking a criterion out again is up to the user, who clears
// its box.
void TFiltr::Zmiana1() { CB1->setChecked(true); }
void TFiltr::Zmiana2() { CB2->setChecked(true); }
void TFiltr::Zmiana3() { CB3->setChecked(true); }
void TFiltr::Zmiana_kw_1() { Popraw_pole_kwoty(Edit1); }
void TFiltr::Zmiana_kw_2() { Popraw_pole_kwoty(Edit3); }

// ---- TFiltrowanie_pb_ar ----

TFiltrowanie_pb_ar::TFiltrowanie_pb_ar(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Filtrowanie bazy pobytów archiwalnych");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);

    CB1 = new QCheckBox("Pobyty", this);
    Wybor1 = new QComboBox(this);
    // The box is editable, so the text passed on by Button1Click may be something other than the
    // two entries offered.
    Wybor1->setEditable(true);
    Wybor1->addItems({"Rozliczone", "Nierozliczone"});
    Wybor1->setCurrentText("Rozliczone");
    CB3 = new QCheckBox("Dowolnie:", this);
    Edit2 = new QLineEdit(this);
    Button1 = new QPushButton("&OK", this);
    Button1->setDefault(true);
    Button2 = new QPushButton("&Anuluj", this);

    auto* siatka = new QGridLayout;
    siatka->addWidget(CB1, 0, 0);
    siatka->addWidget(Wybor1, 0, 1);
    siatka->addWidget(CB3, 1, 0);
    siatka->addWidget(Edit2, 1, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel("Filtruj wg:", this));
    uklad->addLayout(siatka);
    uklad->addLayout(przyciski);

    // Being editable, the combo box has a line edit inside that takes the clicks, so the children
    // are watched too.
    for (QWidget* w : std::initializer_list<QWidget*>{Wybor1, Edit2}) {
        w->installEventFilter(this);
        for (QWidget* dziecko : w->findChildren<QWidget*>()) dziecko->installEventFilter(this);
    }
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

bool TFiltrowanie_pb_ar::eventFilter(QObject* obj, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto dotyczy = [obj](QWidget* w) { return obj == w || w->isAncestorOf(qobject_cast<QWidget*>(obj)); };
        if (dotyczy(Wybor1))
            Zmiana1();
        else if (dotyczy(Edit2))
            Zmiana3();
    }
    return QDialog::eventFilter(obj, event);
}

void TFiltrowanie_pb_ar::FiltrujClick() {
    Button1->setFocus();
    show();
    raise();
    activateWindow();
}

void TFiltrowanie_pb_ar::Button1Click() {
    // The combo's text is passed on whether or not its box is ticked; the flag beside it decides.
    // If building the condition throws, neither ustaw nor close is reached, so the old filter
    // remains and the dialog stays open.
    const Warunek_listy f =
        Zbuduj_filtr_pobyt_ar(CB1->isChecked(), Wybor1->currentText(), CB3->isChecked(), Edit2->text());
    Filtr_pobyt_ar.ustaw(f);
    close();
    // This list is refreshed through the refresh registered under the fixed code PBAR, after the
    // dialog has closed.
    Odswiez_po_filtrze("PBAR");
}

void TFiltrowanie_pb_ar::Button2Click() { close(); }
void TFiltrowanie_pb_ar::Zmiana1() { CB1->setChecked(true); }
void TFiltrowanie_pb_ar::Zmiana3() { CB3->setChecked(true); }
