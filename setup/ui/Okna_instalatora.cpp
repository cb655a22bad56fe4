/*
 * Runs the installer as a chain of fixed-size windows, of which one is hidden as the next is
 * shown, so that they look like one window changing its page. Each forward button first prepares
 * the page it leads to and then switches, while the answers stay in the pages until the shortcut
 * page collects them into one Instalacja object. From then on a timer on that page drives the
 * installation step by step, with the progress and finish pages only displaying its state. The
 * pages reach each other through global pointers, so they must all be created before the first one
 * is shown.
 */
#include "setup/ui/Okna_instalatora.h"

#include "core/ui/Okno_nr_4.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

// Made by Utworz_okna_instalatora and deleted by Usun_okna_instalatora; null outside that span.
// The folder choice, Okno_4, has its pointer declared with its own window but is made and deleted
// together with these.
TOkno_1* Okno_1 = nullptr;
TOkno_2* Okno_2 = nullptr;
TOkno_3* Okno_3 = nullptr;
TOkno_5* Okno_5 = nullptr;
TOkno_6* Okno_6 = nullptr;
TOkno_7* Okno_7 = nullptr;
// Null until the install button is pressed. That it exists is the sign that the installation has
// begun: TOkno_5 tests it before building another and before running a step.
std::unique_ptr<Instalacja> Instal;
// Set once by Zakoncz. Afterwards a close request asks nothing and TOkno_5::Tyk does not restart
// its clock.
bool Instalator_zakonczony = false;

namespace {
const QString kTytul = QStringLiteral("Instalator programu Wiru");

// The single way out, for cancelling as well as for finishing. The flag is set before the windows
// are hidden, so code still running further up the stack can see that the installer has ended. The
// pages are hidden, not deleted, because the call usually comes from a button of one of them.
void Zakoncz() {
    Instalator_zakonczony = true;
    for (QWidget* w : {static_cast<QWidget*>(Okno_1), static_cast<QWidget*>(Okno_2), static_cast<QWidget*>(Okno_3),
                       static_cast<QWidget*>(Okno_5), static_cast<QWidget*>(Okno_6), static_cast<QWidget*>(Okno_7),
                       static_cast<QWidget*>(Okno_4)})
        if (w) w->hide();
    // This only asks the event loop to return, so the caller still runs to its end. The exit code
    // is 0 also after a cancelled installation or one with failures.
    QCoreApplication::exit(0);
}

// The underscore in do_ is needed because "do" is a keyword.
void Przejdz(QWidget* z, QWidget* do_) {
    z->hide();
    do_->show();
}

QLabel* Obrazek(QWidget* rodzic, int w, int h) {
    auto* l = new QLabel(rodzic);
    l->setFixedSize(w, h);
    l->setAutoFillBackground(true);
    l->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1d3b72, stop:1 #6f93c9);"));
    return l;
}

// Kept as UTF-8 bytes, so it has to pass through QString::fromUtf8 for the Polish letters to
// survive.
const char* const kUmowa =
    "UMOWA LICENCYJNA PROGRAMU WIRU\n\n"
    "1. Licencjodawca udziela Licencjobiorcy niewyłącznej licencji na używanie programu Wiru na "
    "komputerach jednego obiektu hotelowego.\n\n"
    "2. Licencjobiorca nie może odsprzedawać, wynajmować ani udostępniać programu osobom trzecim.\n\n"
    "3. Program dostarczany jest w stanie, w jakim się znajduje. Licencjodawca nie odpowiada za szkody "
    "wynikłe z używania programu, w tym za utratę danych; Licencjobiorca powinien regularnie wykonywać "
    "archiwizację danych.\n\n"
    "4. Instalując program, Licencjobiorca akceptuje warunki niniejszej umowy.";
}  // namespace

// The frame shared by the pages: Tresc takes the spare height, with a line and the button row
// below it. Tresc gets no layout here, since each page sets its own on it. The stretch is put into
// the row first and so pushes the buttons added later to the right edge.
TStrona::TStrona(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(kTytul);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(481, 396);
    Tresc = new QWidget(this);
    auto* linia = new QFrame(this);
    linia->setFrameShape(QFrame::HLine);
    linia->setFrameShadow(QFrame::Sunken);
    przyciski_ = new QHBoxLayout;
    przyciski_->addStretch();
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(Tresc, 1);
    uklad->addWidget(linia);
    uklad->addLayout(przyciski_);
}

// Buttons stand from left to right in the order of the calls, so a page asks for them as back,
// forward, cancel.
QPushButton* TStrona::Przycisk(const QString& tekst) {
    auto* b = new QPushButton(tekst, this);
    przyciski_->addWidget(b);
    return b;
}

// Gives true when the installer has been ended, false when the operator chose to go on.
bool TStrona::Czy_zakonczyc() {
    if (!msg::askYesNo(kTytul, QStringLiteral("Czy chcesz przerwać instalację programu ?"), msg::Kind::Warning))
        return false;
    Zakoncz();
    return true;
}

void TStrona::closeEvent(QCloseEvent* e) {
    // The event is refused whatever the answer: a No must leave the page open, and after a Yes
    // Zakoncz has already hidden it.
    e->ignore();
    if (Instalator_zakonczony) return;
    msg::guarded([this] { Czy_zakonczyc(); });
}

TOkno_1::TOkno_1(int tryb) : Tryb_instalacji(tryb) {
    // Taken once, while the pages are being made; a later change of the working folder does not
    // move the source of the files.
    Folder_zrodlowy = QDir::currentPath();
    auto* obraz = Obrazek(Tresc, 173, 288);
    Label1 = new QLabel(QStringLiteral("Witaj w instalatorze programu Wiru"), Tresc);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    Label1->setFont(f);
    Label1->setWordWrap(true);
    const bool nowa = tryb == kTryb_nowa;
    Label2 = new QLabel(nowa ? QStringLiteral("Instalator zainstaluje program Wiru na tym komputerze.")
                             : QStringLiteral("Instalator zainstaluje uaktualnienie programu Wiru"),
                        Tresc);
    // The + binds before the ?:, so a fresh installation gets an empty label, while an update
    // reads "do wersji 2.03".
    Label4 = new QLabel(nowa ? QString() : QStringLiteral("do wersji ") + Wersja_uaktualnienia, Tresc);
    Label3 = new QLabel(QStringLiteral("Aby kontynuować, naciśnij przycisk Dalej."), Tresc);
    for (QLabel* l : {Label2, Label4, Label3}) l->setWordWrap(true);
    auto* teksty = new QVBoxLayout;
    teksty->addWidget(Label1);
    teksty->addSpacing(16);
    teksty->addWidget(Label2);
    teksty->addWidget(Label4);
    teksty->addStretch();
    teksty->addWidget(Label3);
    auto* uklad = new QHBoxLayout(Tresc);
    uklad->addWidget(obraz);
    uklad->addLayout(teksty, 1);
    Button1 = Przycisk(QStringLiteral("Dalej >"));
    Button1->setDefault(true);
    Button2 = Przycisk(QStringLiteral("&Anuluj"));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Czy_zakonczyc(); });
}

void TOkno_1::Button1Click() {
    // Acceptance is cleared every time the welcome page is left forwards.
    Okno_2->Umowa->setPlainText(QString::fromUtf8(kUmowa));
    // setChecked does not emit clicked, the signal that Zmiana is connected to, so the button has
    // to be disabled here explicitly.
    Okno_2->Button1->setEnabled(false);
    // The two radio buttons share a parent and exclude each other, so this also clears RB1.
    Okno_2->RB2->setChecked(true);
    Przejdz(this, Okno_2);
}

TOkno_2::TOkno_2() {
    auto* baner = Obrazek(Tresc, 457, 78);
    Label1 = new QLabel(QStringLiteral("Proszę uważnie przeczytać niniejszą umowę licencyjną"), Tresc);
    Umowa = new QTextEdit(Tresc);
    Umowa->setReadOnly(true);
    Umowa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RB1 = new QRadioButton(QStringLiteral("&Akceptuję warunki i postanowienia Umowy Licencyjnej."), Tresc);
    RB2 = new QRadioButton(QStringLiteral("&Nie akceptuję warunków i postanowień Umowy Licencyjnej."), Tresc);
    RB2->setChecked(true);
    auto* uklad = new QVBoxLayout(Tresc);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(baner);
    uklad->addWidget(Label1);
    uklad->addWidget(Umowa, 1);
    uklad->addWidget(RB1);
    uklad->addWidget(RB2);
    Button3 = Przycisk(QStringLiteral("< &Wstecz"));
    Button1 = Przycisk(QStringLiteral("&Dalej >"));
    Button1->setDefault(true);
    Button1->setEnabled(false);
    Button2 = Przycisk(QStringLiteral("&Anuluj"));
    ui::connectGuarded(RB1, &QRadioButton::clicked, this, [this] { Zmiana(); });
    ui::connectGuarded(RB2, &QRadioButton::clicked, this, [this] { Zmiana(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Czy_zakonczyc(); });
}

// The way forward is open only while the acceptance is the checked answer.
void TOkno_2::Zmiana() { Button1->setEnabled(RB1->isChecked()); }

void TOkno_2::Button1Click() {
    // A folder chosen earlier is replaced by the default every time this page is left forwards.
    Okno_3->Label1->setText(Okno_1->Tryb_instalacji == kTryb_nowa
                                ? QStringLiteral("Instalator zapisze pliki programu w wybranym folderze.")
                                : QStringLiteral("Instalator uaktualni pliki programu w wybranym folderze."));
    // The choice between one user and everyone survives going back, and the default is taken for
    // whichever is checked now.
    Okno_3->Label4->setText(Domyslny_folder_programu(Okno_3->RB_wszyscy->isChecked()));
    Przejdz(this, Okno_3);
}

void TOkno_2::Button3Click() { Przejdz(this, Okno_1); }

TOkno_3::TOkno_3() {
    auto* baner = Obrazek(Tresc, 457, 78);
    Label1 = new QLabel(Tresc);
    Label2 = new QLabel(QStringLiteral("Naciśnij przycisk Przeglądaj, aby wybrać inny folder."), Tresc);
    Label3 = new QLabel(QStringLiteral("Naciśnij przycisk Dalej, aby kontynuować."), Tresc);
    GroupBox1 = new QGroupBox(QStringLiteral(" Folder docelowy "), Tresc);
    Label4 = new QLabel(GroupBox1);
    // The label is also the store of the chosen path, which Button1Click reads back, so its text
    // must not be taken for markup.
    Label4->setTextFormat(Qt::PlainText);
    Button4 = new QPushButton(QStringLiteral("Przeglądaj"), GroupBox1);
    auto* wiersz = new QHBoxLayout(GroupBox1);
    wiersz->addWidget(Label4, 1);
    wiersz->addWidget(Button4);
    GroupBox2 = new QGroupBox(QStringLiteral(" Zainstaluj program "), Tresc);
    RB_uzytkownik = new QRadioButton(QStringLiteral("&tylko dla mnie"), GroupBox2);
    RB_wszyscy = new QRadioButton(QStringLiteral("dla wszystkich &użytkowników tego komputera"), GroupBox2);
    RB_uzytkownik->setChecked(true);
    auto* kto = new QVBoxLayout(GroupBox2);
    kto->addWidget(RB_uzytkownik);
    kto->addWidget(RB_wszyscy);
    auto* uklad = new QVBoxLayout(Tresc);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(baner);
    uklad->addWidget(Label1);
    uklad->addWidget(Label2);
    uklad->addWidget(Label3);
    uklad->addStretch();
    uklad->addWidget(GroupBox1);
    uklad->addWidget(GroupBox2);
    uklad->addStretch();
    Button3 = Przycisk(QStringLiteral("< &Wstecz"));
    Button1 = Przycisk(QStringLiteral("&Dalej >"));
    Button1->setDefault(true);
    Button2 = Przycisk(QStringLiteral("&Anuluj"));
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::connectGuarded(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Czy_zakonczyc(); });
    ui::connectGuarded(RB_uzytkownik, &QRadioButton::clicked, this, [this] { Zmiana_zakresu(); });
    ui::connectGuarded(RB_wszyscy, &QRadioButton::clicked, this, [this] { Zmiana_zakresu(); });
}

// The proposed folder follows the choice; a folder chosen by the operator stays.
void TOkno_3::Zmiana_zakresu() {
    // The label is compared with the proposal for the opposite choice, the one valid before the
    // click. Switching to everyone, "Wiru" in the home folder becomes /opt/Wiru, while a chosen
    // /srv/hotel matches neither proposal and stays. Clicking the button already checked changes
    // nothing, as the label then holds the current proposal or a chosen folder. Only the text
    // counts: a folder picked by hand that equals the old proposal is replaced too.
    const bool wszyscy = RB_wszyscy->isChecked();
    if (Label4->text() == Domyslny_folder_programu(!wszyscy)) Label4->setText(Domyslny_folder_programu(wszyscy));
}

// Fixes the folder and the scope in the fields that TOkno_5 reads when it starts the installation.
// Both shortcuts are ticked again on each pass, so a tick removed earlier is lost after going back
// and forward.
void TOkno_3::Button1Click() {
    Folder_docelowy = Label4->text();
    Dla_wszystkich = RB_wszyscy->isChecked();
    Okno_5->CB1->setChecked(true);
    Okno_5->CB2->setChecked(true);
    Przejdz(this, Okno_5);
}

void TOkno_3::Button3Click() { Przejdz(this, Okno_2); }

void TOkno_3::Button4Click() {
    if (!Okno_4) Okno_4 = new TOkno_4;
    // The chosen folder comes back through the callback into Label4 and takes effect when this
    // page is left forwards.
    Okno_4->Otworz(Label4->text(), QDir::homePath(), [this](const QString& folder) { Label4->setText(folder); });
}

TOkno_5::TOkno_5() {
    auto* baner = Obrazek(Tresc, 457, 78);
    Label1 = new QLabel(QStringLiteral("Instalotor utworzy wybrane skróty do programu."), Tresc);
    CB1 = new QCheckBox(QStringLiteral("Skrót do programu na Pulpicie"), Tresc);
    CB2 = new QCheckBox(QStringLiteral("Skrót do programu w Menu Start"), Tresc);
    CB1->setChecked(true);
    CB2->setChecked(true);
    auto* uklad = new QVBoxLayout(Tresc);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(baner);
    uklad->addWidget(Label1);
    uklad->addWidget(CB1);
    uklad->addWidget(CB2);
    uklad->addStretch();
    Button3 = Przycisk(QStringLiteral("< &Wstecz"));
    Button1 = Przycisk(QStringLiteral("&Instaluj"));
    Button1->setDefault(true);
    Button2 = Przycisk(QStringLiteral("&Anuluj"));
    // The clock is stopped during a step and started after it, so the 50 ms are a pause between
    // steps in which the event loop can paint the progress and take a click on cancel. The 37
    // ticks of a full run add about 1.85 s to the work itself.
    Timer1.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, [this] { msg::guarded([this] { Tyk(); }); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Czy_zakonczyc(); });
}

namespace {
// Only Grupa, Uzytkownicy and Wszyscy_uzytkownicy are read from it; the other settings come from
// the pages.
Ustawienia_instalacji Grupa_instalacji;  // the group's answers from the command line
}  // namespace

void TOkno_5::Button1Click() {
    // With an installation already begun, the press merely starts the clock again, so the steps
    // never restart from 0.
    if (!Instal) {
        Ustawienia_instalacji u;
        u.Tryb_instalacji = Okno_1->Tryb_instalacji;
        u.Folder_zrodlowy = Okno_1->Folder_zrodlowy;
        u.Folder_docelowy = Okno_3->Folder_docelowy;
        u.Skrot_na_pulpicie = CB1->isChecked();
        u.Skrot_w_menu = CB2->isChecked();
        u.Dla_wszystkich = Okno_3->Dla_wszystkich;
        u.Grupa = Grupa_instalacji.Grupa;
        u.Uzytkownicy = Grupa_instalacji.Uzytkownicy;
        u.Wszyscy_uzytkownicy = Grupa_instalacji.Wszyscy_uzytkownicy;
        // Instalacja keeps its own copy of the settings, so what the pages hold no longer matters
        // from here on.
        Instal = std::make_unique<Instalacja>(u);
        Okno_6->GroupBox1->setTitle(u.Tryb_instalacji == kTryb_nowa
                                        ? QStringLiteral(" Trwa instalacja programu ")
                                        : QStringLiteral(" Trwa instalacja uaktualnienia "));
        Okno_6->Postep->setValue(0);
        Przejdz(this, Okno_6);
        // Paints the progress page at once, without waiting for the event loop.
        Okno_6->repaint();
    }
    Timer1.start();
}

void TOkno_5::Button3Click() { Przejdz(this, Okno_3); }

// Runs one step per tick in the window's own thread, so the pages do not respond until the step
// returns.
void TOkno_5::Tyk() {
    if (!Instal) return;
    // A step that shows a message holds the clock, so no step starts while another is open.
    Timer1.stop();
    Instal->Tyk();
    Okno_6->Postep->setValue(Instal->Licznik_postepu);
    // The clock stays stopped from here on. The finish page is reached after failures too, since
    // the steps collect them and Tekst_zakonczenia lists them.
    if (Instal->Krok_instalacji == Instalacja::kKoniec) {
        Okno_7->Label1->setText(Instal->Tekst_zakonczenia());
        Przejdz(Okno_6, Okno_7);
        return;
    }
    // If the installer was ended while the step was still running, no further step may begin.
    if (!Instalator_zakonczony) Timer1.start();
}

TOkno_6::TOkno_6() {
    auto* baner = Obrazek(Tresc, 457, 78);
    GroupBox1 = new QGroupBox(Tresc);
    Postep = new QProgressBar(GroupBox1);
    // The range must equal the number of counted steps: 0 to 28 make 29 and 191 to 197 make 7,
    // together 36. Step 198 only marks the end and is not counted, so the bar is full one tick
    // before the finish page appears.
    Postep->setRange(0, Instalacja::kLiczba_krokow);
    Postep->setValue(0);
    Postep->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: navy; }"));
    Postep->setAlignment(Qt::AlignCenter);
    auto* w = new QVBoxLayout(GroupBox1);
    w->addWidget(Postep);
    auto* uklad = new QVBoxLayout(Tresc);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(baner);
    uklad->addStretch();
    uklad->addWidget(GroupBox1);
    uklad->addStretch();
    Button2 = Przycisk(QStringLiteral("&Anuluj"));
    Button2->setDefault(true);
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Czy_zakonczyc(); });
}

bool TOkno_6::Czy_zakonczyc() {
    // The clock waits while the question is open; No goes on with the next step.
    const bool szedl = Okno_5->Timer1.isActive();
    Okno_5->Timer1.stop();
    // After a Yes the clock stays stopped. Nothing is undone: what the finished steps have written
    // remains on the disk.
    if (TStrona::Czy_zakonczyc()) return true;
    if (szedl || Instal) Okno_5->Timer1.start();
    return false;
}

TOkno_7::TOkno_7() {
    auto* baner = Obrazek(Tresc, 457, 78);
    Label1 = new QLabel(Tresc);
    Label1->setWordWrap(true);
    // The text may hold file paths and has one failure per line; as plain text the paths are shown
    // literally and the line breaks are kept.
    Label1->setTextFormat(Qt::PlainText);
    auto* uklad = new QVBoxLayout(Tresc);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(baner);
    uklad->addWidget(Label1);
    uklad->addStretch();
    Button2 = Przycisk(QStringLiteral("&Zakończ"));
    Button2->setDefault(true);
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [] { Zakoncz(); });
}

// Ends without the question, because no step is left to interrupt.
bool TOkno_7::Czy_zakonczyc() {
    Zakoncz();
    return true;
}

// Puts the shared state back to its start and makes the pages, so it can serve a second run,
// provided Usun_okna_instalatora came before it; otherwise the pointers to the old pages would be
// overwritten. The page constructors here do not use one another, and the first page is shown
// last, when each page it can lead to exists.
void Utworz_okna_instalatora(int tryb, bool dla_wszystkich, const Ustawienia_instalacji& grupa) {
    Grupa_instalacji = grupa;
    Instalator_zakonczony = false;
    Instal.reset();
    Okno_1 = new TOkno_1(tryb);
    // Its folder label is still empty after this, since checking a radio button from code does not
    // call Zmiana_zakresu; TOkno_2::Button1Click fills it in.
    Okno_3 = new TOkno_3;
    (dla_wszystkich ? Okno_3->RB_wszyscy : Okno_3->RB_uzytkownik)->setChecked(true);
    Okno_4 = new TOkno_4;
    Okno_2 = new TOkno_2;
    Okno_5 = new TOkno_5;
    Okno_6 = new TOkno_6;
    Okno_7 = new TOkno_7;
    Okno_1->show();
}

// Needs the pages to exist, as Okno_5 is used without a test. The clock is stopped first so that
// no tick arrives during the deletion. It must not be called from a handler of one of these pages,
// which would delete the object whose code is still running.
void Usun_okna_instalatora() {
    Okno_5->Timer1.stop();
    for (QWidget* w : {static_cast<QWidget*>(Okno_1), static_cast<QWidget*>(Okno_2), static_cast<QWidget*>(Okno_3),
                       static_cast<QWidget*>(Okno_4), static_cast<QWidget*>(Okno_5), static_cast<QWidget*>(Okno_6),
                       static_cast<QWidget*>(Okno_7)})
        delete w;
    Okno_1 = nullptr;
    Okno_2 = nullptr;
    Okno_3 = nullptr;
    Okno_4 = nullptr;
    Okno_5 = nullptr;
    Okno_6 = nullptr;
    Okno_7 = nullptr;
    Instal.reset();
}
