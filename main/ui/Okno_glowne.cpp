/*
 * Builds the main window and runs the user's session in it. The constructor makes the menus, the
 * button bar, the login panel, the plan area and the status bar, and leaves everything in the
 * logged-out state. Start then connects to the database and fills in the user names, Button1Click
 * logs a user in and enables what the rights allow, and Zmianauytkownika1Click goes back to the
 * login panel. Menu items and buttons are tied to their work by object name through Podlacz, and
 * Oznacz_niedostepne disables the ones with nothing behind them. Closing goes through closeEvent
 * or Zakoncz_bez_pytania, which both end in zakoncz.
 */
#include "main/ui/Okno_glowne.h"

#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Trojki.h"
#include "core/Ustawienia.h"
#include "core/ui/Obrazki.h"
#include "core/ui/Uprawnienia.h"
#include "main/Logowanie.h"
#include "main/ui/O_programie.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/os/Programs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/Owners.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

TOkno_gl* Okno_gl = nullptr;

namespace {
// A menu entry: name and caption; "-" is a separator; entries with children are submenus.
struct Pozycja_menu {
    // The name becomes the object name of the action and is read as Latin-1, so it has to stay
    // plain ASCII. The caption is read as UTF-8 and may hold Polish letters.
    const char* nazwa;
    const char* tytul;
    std::vector<Pozycja_menu> podmenu = {};
};

// The names in this tree are keys: Podlacz, Element_menu and Menu_glowne look the items up by
// them. Changing a caption is harmless, but a changed name has to be changed at those places too.
// The tree is built once, at the first call.
const std::vector<Pozycja_menu>& drzewo_menu() {
    static const std::vector<Pozycja_menu> menu = {
        {"Menu1",
         "Men&u",
         {{"Zmianauytkownika1", "&Zmiana użytkownika"},
          {"-", ""},
          {"Drukuj1", "&Drukuj"},
          {"-", ""},
          {"Zamknij1", "Za&mknij"}}},
        {"Recepcja1",
         "&Recepcja",
         {{"Firmy1", "&Firmy"},
          {"Gocie1", "Dane p&ersonalne"},
          {"-", ""},
          {"Rezerwacja1", "&Rezerwacje"},
          {"Meldowanie1", "&Pobyty"},
          {"-", ""},
          {"Pokoje1", "P&okoje"},
          {"Wydrukksikimeldunkowej1", "Książka &meldunkowa"},
          {"-", ""},
          {"BarRestauracja1", "Bar / Re&stauracja"},
          {"Rozmowytelefoniczne1", "Ro&zmowy telefoniczne"},
          {"-", ""},
          {"Depozyty1", "&Depozyty"},
          {"Parking1", "P&arking"},
          {"Budzenia1", "&Budzenia"},
          {"Po1", "Po&czta"}}},
        {"Sprzeda1",
         "&Sprzedaż / Zakup",
         {{"FakturyVAT1", "Faktury VAT - &sprzedaż"},
          {"Paragony1", "&Paragony"},
          {"-", ""},
          {"FakturyVATzakupu1", "Faktury VAT - &zakup"},
          {"-", ""},
          {"KorektyfakturVATsprzeday1", "&Korekty faktur VAT sprzedaży"},
          {"Ko1", "Kor&ekty faktur VAT zakupu"},
          {"-", ""},
          {"Towary1", "&Towary"},
          {"Usugi1", "&Usługi"},
          {"Grupy1", "&Grupy"},
          {"-", ""},
          {"Drukarkafiskalna1",
           "&Drukarka fiskalna",
           {{"Raportdobowy1", "Raport &dobowy"}, {"Raportokresowy1", "Raport &okresowy"}}}}},
        {"Magazyn1",
         "&Magazyn",
         {{"Przyjciezewntrzne1", "&Przyjęcie zewnętrzne"},
          {"Wydaniezewntrzne1", "&Wydanie zewnętrzne"},
          {"-", ""},
          {"Przychdwewntrzny1", "Pr&zychód wewnętrzny"},
          {"Rozchdwewntrzny1", "&Rozchód wewnętrzny"},
          {"-", ""},
          {"Inwentaryzacja1", "I&nwentaryzacja"}}},
        {"Kasa1",
         "&Kasa / Bank",
         {{"Nalenoci1", "&Należności"},
          {"Nalenocizkartpat1", "Należnoś&ci z kart"},
          {"-", ""},
          {"Zobowizania1", "&Zobowiązania"},
          {"-", ""},
          {"Kasaprzyjmie1", "&Kasa przyjmie"},
          {"Kasawyda1", "Ka&sa wyda"},
          {"-", ""},
          {"Bankprzyjmie1", "&Bank przyjmie"},
          {"Bankwyda1", "Bank &wyda"},
          {"-", ""},
          {"Stankasyikonta1", "&Raport z kasy i konta"},
          {"Raportwgpracownikw1", "Rap&ort wg pracowników"}}},
        {"Szef1",
         "S&zef",
         {{"Archiwum1",
           "&Archiwum",
           {{"Rezerwacje1", "&Rezerwacje"},
            {"Pobyty1", "&Pobyty"},
            {"Parkowanie1", "P&arking"},
            {"Depozyty2", "&Depozyty"}}},
          {"Bezczynnoobiektu1", "&Bezczynność obiektu"},
          {"SprawozdanieKT1dlaGUS1", "&Sprawozdanie KT-1 dla GUS-u"},
          {"Statystykaoboeniaobiektu1", "Statystyka &obłożenia obiektu"},
          {"Wykresobrotwobiektu1", "&Zestawienie obrotów"},
          {"Raportwyywienia1", "&Raport wyżywienia"},
          {"Raportopatyklimatycznej1", "Raport opłaty kli&matycznej"},
          {"RejestrVAT1", "Rejestr &VAT"},
          {"Sprzedazakupwgasortymentu1", "Sprz&edaż / zakup wg asortymentu"}}},
        {"Konfiguracja1",
         "&Administrator",
         {{"Ustawieniasystemowe1", "Usta&wienia"},
          {"StawkiVAT1", "&Stawki VAT"},
          {"Waciciel1", "Wł&aściciel"},
          {"Uytkownicy1", "&Użytkownicy", {{"Tabela1", "&Tabela"}, {"Uprawnienia1", "&Uprawnienia"}}},
          {"S1", "Sta&ndardy  pokoi"},
          {"DanedlaGUSu1", "Dane dla &GUS-u"},
          {"-", ""},
          {"Kontrolastanwmagazynowych1", "&Kontrola stanów magazynowych"},
          {"Archiwizacja1", "A&rchiwizacja"}}},
    };
    return menu;
}

// Calls itself for each entry with children, so the menu may nest to any depth. The name "-" is
// tested first, which is why separators need no caption.
void dodaj_pozycje(QMenu* menu, const std::vector<Pozycja_menu>& pozycje, QObject* wlasciciel) {
    for (const Pozycja_menu& p : pozycje) {
        if (QLatin1String(p.nazwa) == QLatin1String("-")) {
            menu->addSeparator();
        } else if (!p.podmenu.empty()) {
            QMenu* pod = menu->addMenu(QString::fromUtf8(p.tytul));
            pod->setObjectName(QString::fromLatin1(p.nazwa));
            pod->setToolTipsVisible(true);
            // A submenu's name goes on its action as well as on the menu, because Element_menu
            // searches actions only. Without it the submenu could not be found by name.
            pod->menuAction()->setObjectName(QString::fromLatin1(p.nazwa));
            dodaj_pozycje(pod, p.podmenu, wlasciciel);
        } else {
            QAction* a = menu->addAction(QString::fromUtf8(p.tytul));
            a->setObjectName(QString::fromLatin1(p.nazwa));
        }
    }
}

// Draws the button picture instead of loading one: a 36 pixel square with a 7 pixel margin on each
// side fills the 50 pixel image, with the letter centred in it.
QIcon ikona_przycisku(const QString& litera, const QColor& kolor) {
    QPixmap obraz(50, 50);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kolor);
    p.drawRoundedRect(7, 7, 36, 36, 6, 6);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(QRect(7, 7, 36, 36), Qt::AlignCenter, litera);
    return QIcon(obraz);
}

// The open windows, other than the main one, something was typed into and not yet saved or cancelled.
QList<QWidget*> okna_z_praca(const QWidget* glowne) {
    QList<QWidget*> okna;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != glowne && w->isVisible() && ui::hasTypedInput(w)) okna << w;
    return okna;
}

// Refuses, naming them, while such windows are open ("zanim ..." ends the message).
void sprawdz_niezapisane(const QWidget* glowne, const QString& zanim) {
    // The window list is worked out afresh at each call, and with no such window the function
    // simply returns, which tells the caller to go on.
    const QList<QWidget*> okna = okna_z_praca(glowne);
    if (okna.isEmpty()) return;
    QStringList tytuly;
    for (const QWidget* w : okna) tytuly << QStringLiteral("„%1”").arg(w->windowTitle());
    // One window gives "W oknie „A” są wpisane dane...", two give "W oknach „A”, „B” są wpisane
    // dane...".
    const QString gdzie = okna.size() == 1 ? QStringLiteral("W oknie %1 są wpisane dane, które nie zostały zapisane.")
                                           : QStringLiteral("W oknach %1 są wpisane dane, które nie zostały zapisane.");
    // The two halves are filled in separately and then joined, so a percent sign with a digit in a
    // window's title cannot be taken for the place of the second text.
    ui::refuseNaming(okna.first(), msg::Odmowa(gdzie.arg(tytuly.join(QStringLiteral(", "))) +
                                                   QStringLiteral("\nZapisz je albo anuluj, zanim %1.").arg(zanim),
                                               msg::Kind::Warning));
}

}  // namespace

TOkno_gl::TOkno_gl(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TOkno_gl"));
    setWindowTitle(QStringLiteral("Wiru"));
    resize(1024, 720);
    ui::setMainWindow(this);

    // The plan, the login panel and the two busy panels share cell 0, 0 of one grid. They lie on
    // top of each other, the panels centred over the plan, and showing or hiding them is all that
    // switches between them.
    obszar_ = new QWidget(this);
    auto* siatka = new QGridLayout(obszar_);
    siatka->setContentsMargins(0, 0, 0, 0);
    auto* plan = new QWidget(obszar_);
    obszar_planu_ = new QVBoxLayout(plan);
    obszar_planu_->setContentsMargins(0, 0, 0, 0);
    siatka->addWidget(plan, 0, 0);

    Panel1 = new QFrame(obszar_);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    Panel1->setFixedSize(320, 130);
    auto* logowanie = new QGridLayout(Panel1);
    Label1 = new QLabel(QStringLiteral("Użytkownik:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Hasło:"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Wybor1 = new QComboBox(Panel1);
    Wybor1->setObjectName(QStringLiteral("Wybor1"));
    Wybor1->setEditable(true);
    // A name typed by hand is used for the login but is not added to the list.
    Wybor1->setInsertPolicy(QComboBox::NoInsert);
    MaskEdit1 = new QLineEdit(Panel1);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setEchoMode(QLineEdit::Password);
    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    logowanie->addWidget(Label1, 0, 0);
    logowanie->addWidget(Wybor1, 0, 1, 1, 2);
    logowanie->addWidget(Label2, 1, 0);
    logowanie->addWidget(MaskEdit1, 1, 1, 1, 2);
    logowanie->addWidget(Button1, 2, 1);
    logowanie->addWidget(Button2, 2, 2);
    setTabOrder(Wybor1, MaskEdit1);
    setTabOrder(MaskEdit1, Button1);
    setTabOrder(Button1, Button2);
    siatka->addWidget(Panel1, 0, 0, Qt::AlignCenter);

    // Both busy panels hide themselves in their constructor; they appear only while the slow step
    // they announce is running.
    Panel2 = new TPanel_zajetosci(QStringLiteral("           Trwa kontrola stanów magazynowych..."), obszar_);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    siatka->addWidget(Panel2, 0, 0, Qt::AlignCenter);
    Panel4 = new TPanel_zajetosci(QStringLiteral("           Trwa ustalanie overbookingu..."), obszar_);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    siatka->addWidget(Panel4, 0, 0, Qt::AlignCenter);

    auto* srodek = new QWidget(this);
    auto* uklad = new QHBoxLayout(srodek);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(obszar_, 1);
    setCentralWidget(srodek);

    buduj_menu();
    buduj_przyciski();
    // The bar made by buduj_przyciski is fetched by its object name, so that call has to come
    // before this line. Adding it after obszar_ puts it on the right edge.
    uklad->addWidget(findChild<QWidget*>(QStringLiteral("Pasek_przyciskow")));

    Pasek_panel0 = new QLabel(this);
    Pasek_panel0->setObjectName(QStringLiteral("Pasek_panel0"));
    Pasek_panel0->setAlignment(Qt::AlignCenter);
    Pasek_panel0->setFixedWidth(400);
    Pasek_panel1 = new QLabel(this);
    Pasek_panel1->setObjectName(QStringLiteral("Pasek_panel1"));
    Pasek_panel1->setAlignment(Qt::AlignCenter);
    statusBar()->setObjectName(QStringLiteral("Pasek1"));
    statusBar()->addWidget(Pasek_panel0);
    statusBar()->addWidget(Pasek_panel1, 1);
    statusBar()->setSizeGripEnabled(false);

    // The minute timer is only set up here; the first login starts it. The wake-up timer below
    // runs from the start, so calls are checked also while nobody is logged in.
    Timer1.setInterval(60000);
    // An exception must not leave a slot, so each timer's work runs guarded. If the clock step
    // throws, the second step waits for the next minute.
    connect(&Timer1, &QTimer::timeout, this, [this] {
        msg::guarded([this] {
            Tyk();
            Uzupelnij_trojki_zalegle();
        });
    });
    Timer4.setInterval(30000);
    connect(&Timer4, &QTimer::timeout, this, [this] { msg::guarded([this] { Budzenie(); }); });
    Timer4.start();
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Zamknij1Click(); });
    // The default button answers Enter in dialogs, not in a main window, so Enter in the password
    // box is connected to the login explicitly.
    ui::connectGuarded(MaskEdit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    // The name typed or picked, the password comes next.
    connect(Wybor1->lineEdit(), &QLineEdit::returnPressed, MaskEdit1, [this] { MaskEdit1->setFocus(); });
    // This signal comes from a choice made by the user. Filling the list from code does not emit
    // it, so the focus is not moved then.
    connect(Wybor1, &QComboBox::activated, MaskEdit1, [this] { MaskEdit1->setFocus(); });
    Podlacz(QStringLiteral("Zmianauytkownika1"), [this] { Zmianauytkownika1Click(); });
    Podlacz(QStringLiteral("Zamknij1"), [this] { Zamknij1Click(); });
    // The check is run when availability is asked for, not now, so the about box may be created
    // after this window.
    Podlacz(
        QStringLiteral("Oprogramie1"), [this] { Oprogramie1Click(); }, [] { return O_progr != nullptr; });
    Podlacz(QStringLiteral("Kontrolastanwmagazynowych1"), [this] { Kontrolastanwmagazynowych1Click(); });
    Podlacz(QStringLiteral("Archiwizacja1"), [this] { Archiwizacja1Click(); });

    // Zmiana_wsp is tested each time the program becomes active, so it may be set or cleared at
    // any moment after construction.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState stan) {
        if (stan == Qt::ApplicationActive && Zmiana_wsp) msg::guarded(Zmiana_wsp);
    });

    // This needs the menus, the buttons and Pasek_panel0 to exist, so it stands at the end. The
    // window is registered for rights after that, with its items already built and named.
    wyloguj_kontrolki();
    Zarejestruj_okno_uprawnien(this);
}

TOkno_gl::~TOkno_gl() {
    // Unregistering here keeps the rights code from holding a pointer to a destroyed window.
    Wyrejestruj_okno_uprawnien(this);
    if (Okno_gl == this) Okno_gl = nullptr;
}

// The names of the top-level entries that login enables and logout disables. The order here has no
// effect on the order on the screen, which follows drzewo_menu.
const QStringList& TOkno_gl::Menu_glowne() {
    static const QStringList nazwy = {"Menu1",     "Sprzeda1", "Magazyn1",      "Kasa1",
                                      "Recepcja1", "Szef1",    "Konfiguracja1", "Oprogramie1"};
    return nazwy;
}

void TOkno_gl::buduj_menu() {
    QMenuBar* pasek = menuBar();
    pasek->setObjectName(QStringLiteral("MainMenu1"));
    for (const Pozycja_menu& p : drzewo_menu()) {
        QMenu* menu = pasek->addMenu(QString::fromUtf8(p.tytul));
        menu->setObjectName(QString::fromLatin1(p.nazwa));
        menu->setToolTipsVisible(true);  // a disabled item tells why
        menu->menuAction()->setObjectName(QString::fromLatin1(p.nazwa));
        dodaj_pozycje(menu, p.podmenu, this);
    }
    // This entry sits directly on the bar and opens no menu, so it is added apart from the tree.
    // Menu_glowne names it all the same, so it is disabled and enabled along with the menus.
    QAction* o_programie = pasek->addAction(QStringLiteral("&O programie"));
    o_programie->setObjectName(QStringLiteral("Oprogramie1"));
    o_programie->setParent(this);
}

void TOkno_gl::buduj_przyciski() {
    auto* pasek = new QFrame(this);
    pasek->setObjectName(QStringLiteral("Pasek_przyciskow"));
    pasek->setFixedWidth(72);
    auto* uklad = new QVBoxLayout(pasek);
    uklad->setContentsMargins(1, 1, 1, 1);
    uklad->setSpacing(2);
    QFont maly = pasek->font();
    // A font set in pixels reports a point size of -1, and then the pixel size is reduced instead.
    // A 9 point font becomes 7.5 points.
    if (maly.pointSizeF() > 0)
        maly.setPointSizeF(maly.pointSizeF() - 1.5);
    else
        maly.setPixelSize(maly.pixelSize() - 2);
    auto przycisk = [&](const char* nazwa, const QString& tytul, const QIcon& ikona) {
        auto* b = new QToolButton(pasek);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(tytul);
        b->setIcon(ikona);
        b->setIconSize(QSize(50, 50));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFixedSize(69, 73);
        b->setFont(maly);
        uklad->addWidget(b);
        return b;
    };
    Nowa_fakt = przycisk("Nowa_fakt", QStringLiteral("Faktura"), ikona_przycisku("F", QColor(40, 110, 180)));
    Nowy_parag = przycisk("Nowy_parag", QStringLiteral("Paragon"), ikona_przycisku("P", QColor(40, 140, 90)));
    Nowa_rez = przycisk("Nowa_rez", QStringLiteral("Rezerwacja"), ikona_przycisku("R", QColor(190, 120, 30)));
    Nowy_pobyt = przycisk("Nowy_pobyt", QStringLiteral("Pobyt"), ikona_przycisku("M", QColor(160, 50, 50)));
    Poczta = przycisk("Poczta", QStringLiteral("Poczta"), TObrazki::Obrazek(QStringLiteral("Poczta_zielona")));
    // An icon cannot be asked which picture it shows, so the picture's name is kept beside it as a
    // property; ustaw_poczte keeps the two in step.
    Poczta->setProperty("obrazek", QStringLiteral("Poczta_zielona"));
    uklad->addStretch(1);
}

QAction* TOkno_gl::Element_menu(const QString& nazwa) const {
    // The search covers all levels below the window, so it finds entries of the bar, submenus and
    // single items alike. The result is null when no action has the name.
    for (QAction* a : findChildren<QAction*>(nazwa))
        if (a->objectName() == nazwa) return a;
    return nullptr;
}

// Ties a function to the menu action of that name or, if there is none, to the tool button. The
// result is false when neither exists, and nothing is recorded then. Calling it twice for one name
// adds a second connection, so both functions run on a click.
bool TOkno_gl::Podlacz(const QString& nazwa, std::function<void()> akcja, std::function<bool()> dostepna) {
    if (QAction* a = Element_menu(nazwa)) {
        ui::connectGuarded(a, &QAction::triggered, this, [akcja](bool) { akcja(); });
    } else if (auto* b = findChild<QToolButton*>(nazwa)) {
        ui::connectGuarded(b, &QToolButton::clicked, this, [akcja](bool) { akcja(); });
    } else {
        return false;
    }
    // Access by index creates the entry even when no check was given, and its presence alone marks
    // the item as connected.
    auto& sprawdz = podlaczone_[nazwa];
    // With check A stored, a later call with check B leaves A in place, while a later call without
    // a check clears it, and the item then counts as available.
    if (!sprawdz || !dostepna) sprawdz = std::move(dostepna);
    return true;
}

void TOkno_gl::Oznacz_niedostepne() {
    // With this switch off, items without a function stay as the rights left them.
    if (!Wylaczaj_niepodlaczone) return;
    auto oznacz = [this](QObject* o, const QString& nazwa) {
        const auto it = podlaczone_.find(nazwa);
        // An item is available if it was connected and its check is absent or returns true.
        // "Oprogramie1" is connected, yet counts as unavailable while O_progr is null.
        const bool jest = it != podlaczone_.end() && (!it->second || it->second());
        auto* a = qobject_cast<QAction*>(o);
        auto* w = qobject_cast<QWidget*>(o);
        // An available item is not enabled here, because the user's rights may have disabled it.
        // Its tooltip is cleared only if it is the text set by this method, so one set elsewhere
        // survives.
        if (jest) {
            if (a && a->toolTip() == Tekst_niedostepne) a->setToolTip({});
            if (w && w->toolTip() == Tekst_niedostepne) w->setToolTip({});
            return;
        }
        if (a) {
            a->setEnabled(false);
            a->setToolTip(Tekst_niedostepne);
            a->setStatusTip(Tekst_niedostepne);
        }
        if (w) {
            w->setEnabled(false);
            w->setToolTip(Tekst_niedostepne);
        }
    };
    // Every item of the menu bar, its menus and the plan's popup that runs something.
    QList<QAction*> pozycje = menuBar()->actions();
    for (QMenu* m : findChildren<QMenu*>()) pozycje += m->actions();
    // Separators, submenu entries and unnamed actions are passed over, since they run nothing that
    // could have been connected by name.
    for (QAction* a : pozycje)
        if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty()) oznacz(a, a->objectName());
    for (QToolButton* b : {Nowa_fakt, Nowy_parag, Nowa_rez, Nowy_pobyt, Poczta}) oznacz(b, b->objectName());
}

void TOkno_gl::ustaw_poczte(bool nowa) {
    const QString obrazek = nowa ? QStringLiteral("Poczta_czerwona") : QStringLiteral("Poczta_zielona");
    Poczta->setIcon(TObrazki::Obrazek(obrazek));
    Poczta->setProperty("obrazek", obrazek);
}

// Brings the window to the logged-out state; the constructor and the change of user both use it.
// It leaves the login panel alone, which the caller shows.
void TOkno_gl::wyloguj_kontrolki() {
    if (plan_) plan_->hide();
    Pasek_panel0->clear();
    for (const QString& nazwa : Menu_glowne())
        if (QAction* a = Element_menu(nazwa)) a->setEnabled(false);
    for (QToolButton* b : {Nowa_fakt, Nowy_parag, Nowa_rez, Nowy_pobyt, Poczta}) b->setEnabled(false);
    if (Ukryj_podpowiedz) Ukryj_podpowiedz();
}

void TOkno_gl::Ustaw_plan(QWidget* plan) {
    // Setting the same plan again changes nothing. A null plan empties the area, and the old one
    // is taken out of the layout without being deleted.
    if (plan_ == plan) return;
    if (plan_) obszar_planu_->removeWidget(plan_);
    plan_ = plan;
    if (!plan_) return;
    obszar_planu_->addWidget(plan_);
    // A plan handed over before login stays hidden until Button1Click shows it.
    plan_->setVisible(zalogowany_);
}

void TOkno_gl::Zmiana_daty() {
    if (Rysuj_plan) Rysuj_plan();
}

bool TOkno_gl::Start(const QString& folder) {
    // Without a connection nothing else is tried, and the caller learns of it from the result.
    if (!Polacz_z_baza(folder)) return false;
    return Start_po_polaczeniu();
}

bool TOkno_gl::Start_po_polaczeniu(const QString& komputer) {
    Stan_startu stan;
    // The leading :: picks the free function; without it the name would mean this method. The
    // window's fields are touched only after it has succeeded.
    if (!::Start_po_polaczeniu(stan, komputer)) return false;
    Pasek_panel1->setText(Tekst_zegara(stan.data, stan.czas));
    Wybor1->clear();
    Wybor1->addItems(stan.uzytkownicy);
    // Adding items to an empty combo box selects the first one and writes it into the edit field,
    // so the proposed name has to be set afterwards.
    Wybor1->setEditText(stan.uzytkownik_proponowany);
    MaskEdit1->clear();
    // With a name proposed the password comes next, as after a change of user: a password typed
    // at once is masked, never written into the name box for all to read. Without one the name
    // comes first.
    Wybor1->lineEdit()->selectAll();
    if (stan.uzytkownik_proponowany.trimmed().isEmpty())
        Wybor1->setFocus();
    else
        MaskEdit1->setFocus();
    return true;
}

void TOkno_gl::Tyk() { Pasek_panel1->setText(Tekst_zegara(Data_dzis(), Czas_teraz())); }

void TOkno_gl::Uzupelnij_trojki_zalegle() {
    // Runs only with a user logged in and the database attached. The writer is given the
    // connection's parameters, not the connection itself.
    if (zalogowany_ && Proc && Proc->IBDatabase1.isAttached()) pisarz_trojek_.Tura(Proc->IBDatabase1.params());
}

void TOkno_gl::Budzenie() {
    // Off while the prompts wait, so they never pile up; on again however the check ends.
    Timer4.stop();
    // The destructor restarts the timer on each way out of the method: the early return below, the
    // normal end and an exception.
    struct Wznow {
        QTimer& timer;
        ~Wznow() { timer.start(); }
    } wznow{Timer4};
    if (!Nalezne_pobudki) return;
    // Zegar, when set, replaces the system clock. Date and time come from one reading, so they
    // cannot fall on two sides of midnight.
    const QDateTime teraz = Zegar ? Zegar() : QDateTime::currentDateTime();
    const QList<Pobudka> pobudki = Nalezne_pobudki(Data_tekst(teraz.date()), Godzina_tekst(teraz.time()));
    for (const Pobudka& p : pobudki) {
        // Answering no leaves the call unmarked, and the loop goes on to the next one.
        if (!msg::askYesNoModeless(p.tytul, p.tekst) || !Wykonana_pobudka) continue;
        // A failed update is shown; the call stays pending and the next one is still offered.
        msg::guarded([&] { Wykonana_pobudka(p.id); });
    }
}

void TOkno_gl::Button1Click() {
    // Whole or not at all: the rights are read and the login recorded before anything is enabled;
    // a failure there keeps the previous user's values and leaves everything disabled.
    struct Cofnij {
        // The copies are taken when cofnij is created, so it has to stand before
        // Sprawdz_uzytkownika, after which the global values may belong to the new user.
        QString u = Uzytkownik, k = Kod_uzytkownika, s = Status_uzytkownika;
        bool gotowe = false;
        ~Cofnij() {
            // Until gotowe is set, each return and each exception below puts the old values back.
            if (gotowe) return;
            Uzytkownik = u, Kod_uzytkownika = k, Status_uzytkownika = s;
        }
    } cofnij;
    const Wynik_logowania wynik = Sprawdz_uzytkownika(Wybor1->currentText(), MaskEdit1->text());
    // A wrong password clears the password box and returns the focus there, keeping the name. The
    // other failures leave both boxes as they are.
    if (wynik == Wynik_logowania::Zle_haslo) {
        MaskEdit1->clear();
        MaskEdit1->setFocus();
    }
    if (wynik != Wynik_logowania::Zalogowany) return;

    const std::optional<QSet<QString>> prawa = Czytaj_uprawnienia(Kod_uzytkownika);
    // An empty optional means the rights could not be read, which is not the same as a user with
    // an empty set of rights. The login stops here.
    if (!prawa) return;
    Zapisz_logowanie();
    // Set only after the login has been recorded. From here on a later failure no longer takes the
    // login back.
    cofnij.gotowe = true;
    zalogowany_ = true;
    Pasek_panel0->setText(QStringLiteral("Użytkownik:  ") + Uzytkownik);
    MaskEdit1->clear();
    Panel1->hide();
    // After a change of user the timer is still running, and a new start would put off its next
    // tick.
    if (!Timer1.isActive()) Timer1.start();
    // All top-level entries are enabled first, and the module switches and the rights are applied
    // after that. In the reverse order this loop would undo whatever those had disabled among
    // them.
    for (const QString& nazwa : Menu_glowne())
        if (QAction* a = Element_menu(nazwa)) a->setEnabled(true);
    Tyk();
    Zastosuj_przelaczniki_modulow();
    Zastosuj_uprawnienia(*prawa);

    ustaw_poczte(Odbierz_poczte());
    Poczta->setEnabled(true);
    // Comes after the steps that enable items, so that one with no function behind it ends up
    // disabled whatever the rights say. This also covers Poczta, enabled just above.
    Oznacz_niedostepne();

    // The plan is prepared with zalogowany_ already true, so one handed to Ustaw_plan here is made
    // visible at once.
    if (Przygotuj_plan) Przygotuj_plan();
    if (Overbooking == QLatin1String("T")) {
        Panel4->show();
        Panel4->raise();
        // The calculation below keeps the event loop from running, so the panel is painted at
        // once; a scheduled update would come too late.
        repaint();
        // The panel is hidden by a destructor, so it disappears also when the calculation throws.
        struct Ukryj {
            QWidget* panel;
            ~Ukryj() { panel->hide(); }
        } ukryj{Panel4};
        Ustal_overbooking();
    }
    if (plan_) plan_->show();
    Zmiana_daty();
    Ostrzez_o_zaleglosciach();
}

void TOkno_gl::Zmianauytkownika1Click() {
    // Typed work is never dropped: the windows holding it are saved or cancelled first.
    sprawdz_niezapisane(this, QStringLiteral("zmienisz użytkownika"));
    // Cleared before the windows are closed, so the minute timer's writer does no work from here
    // on and a plan set in the meantime stays hidden.
    zalogowany_ = false;
    Zamknij_okna();  // nothing stays usable with nobody logged in
    wyloguj_kontrolki();
    Wylacz_uprawnienia();  // nothing of this user's rights waits for the next one
    Usun_logowanie();
    Wybor1->clear();
    // The names are read again, so users added or removed since the start are taken into account.
    Wybor1->addItems(Lista_uzytkownikow());
    Wybor1->setEditText(Proponowany_uzytkownik());
    MaskEdit1->clear();
    Panel1->show();
    MaskEdit1->setFocus();
    // Done last, after the user names have been read for the login panel.
    Zakoncz_transakcje();
}

// Goes through closeEvent, so the menu item, the login panel's cancel button and the window frame
// all lead to the same questions.
void TOkno_gl::Zamknij1Click() { close(); }

void TOkno_gl::Oprogramie1Click() {
    if (!O_progr) return;
    O_progr->setWindowTitle(QStringLiteral("Wiru"));
    O_progr->show();
    O_progr->raise();
}

void TOkno_gl::Kontrolastanwmagazynowych1Click() {
    {
        // The inner block ends before the message below, so the panel is hidden by then and does
        // not stay on the screen while the message waits. If the procedure throws, the panel is
        // hidden too and the message is not shown.
        Panel2->show();
        Panel2->raise();
        repaint();
        struct Ukryj {
            QWidget* panel;
            ~Ukryj() { panel->hide(); }
        } ukryj{Panel2};
        Wykonaj_procedure(QStringLiteral("KONTROLA_STANOW"));
    }
    msg::showMessage(QStringLiteral("Stany magazynowe zostały sprawdzone !"));
}

// A raised strip with a clock picture and a red text, shown over the plan while a slow step runs.
// It starts hidden, and whoever shows it has to hide it again.
TPanel_zajetosci::TPanel_zajetosci(const QString& tytul, QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setMinimumSize(420, 60);
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(8, 6, 8, 6);
    zegar_ = TObrazki::Zegar(this);
    tytul_ = new QLabel(tytul, this);
    tytul_->setStyleSheet(QStringLiteral("color: red; font-size: 16px;"));
    uklad->addWidget(zegar_);
    uklad->addWidget(tytul_, 1);
    hide();
}

QString TPanel_zajetosci::text() const { return tytul_->text(); }
void TPanel_zajetosci::setText(const QString& tytul) { tytul_->setText(tytul); }

void TOkno_gl::closeEvent(QCloseEvent* event) {
    // Once closing is confirmed, a further close event asks nothing and goes straight on to the
    // end.
    if (!zamykanie_potwierdzone_) {
        // Typed work is dealt with before the question: the user is told which windows hold it and
        // the program stays open, without being asked whether to close.
        if (!okna_z_praca(this).isEmpty()) {
            // The refusal is handled inside the guarded call, so the lines after it still run and
            // the event is ignored in any case.
            msg::guarded([this] { sprawdz_niezapisane(this, QStringLiteral("zamkniesz program")); });
            event->ignore();
            return;
        }
        if (!msg::askYesNo(QStringLiteral("Wiru"), QStringLiteral("Czy na pewno chcesz zamknąć program ?"))) {
            event->ignore();
            return;
        }
        zamykanie_potwierdzone_ = true;
    }
    event->accept();
    zakoncz();
}

void TOkno_gl::Zamknij_okna() {
    // The windows are collected first and closed in a second pass, because closing one may destroy
    // or hide others. A QPointer turns null when its window is destroyed, and visibility is tested
    // again before each close.
    QList<QPointer<QWidget>> okna;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !qobject_cast<QMenu*>(w)) okna << w;
    // Each window's own close steps run (a held number is given back, work rows freed).
    for (const QPointer<QWidget>& w : okna)
        if (w && w->isVisible()) w->close();
}

void TOkno_gl::zakoncz() {
    // Both ways of closing end here, and a second call does nothing, so the login is not removed
    // twice and the backup program is not started twice.
    if (zakonczony_) return;
    zakonczony_ = true;
    // The other windows close before Zamkniecie, so their own closing steps run while the user's
    // login record is still there.
    Zamknij_okna();
    // A failure in the last steps is caught by the guarded call, so the window is still hidden and
    // the program can end.
    msg::guarded([this] { Zamkniecie(); });
    hide();
    // Every event loop ends, also that of a box still waiting; nothing may keep the program alive.
    if (Okno_gl == this) QCoreApplication::exit(0);
}

namespace {
const QString Skrytar = QStringLiteral("Skrytar");

// The result tells whether the program was started; on failure the user has already seen the
// warning, so callers need not report it again.
bool uruchom_skrytar() {
    if (Uruchom_program(Skrytar, {})) return true;
    msg::showMessage(QStringLiteral("Nie mogę uruchomić programu Skrytar !!!"), msg::Kind::Warning);
    return false;
}
}  // namespace

void TOkno_gl::Archiwizacja1Click() { uruchom_skrytar(); }

void TOkno_gl::Zamkniecie() {
    // The login record is removed only with the database attached and a user code present. Closing
    // from the login panel before anybody has logged in therefore skips it.
    if (Proc && Proc->IBDatabase1.isAttached() && !Kod_uzytkownika.isEmpty()) Usun_logowanie();
    // At closing the backup tool starts only where it is installed; one that is there and fails is reported.
    if (Archiwizacja_przy_wyjsciu == QLatin1String("T") && !os::findSuiteProgram(Skrytar).isEmpty()) uruchom_skrytar();
}

void TOkno_gl::Zakoncz_bez_pytania() {
    // Setting the flag first makes a close event that arrives during the shutdown skip its
    // questions. This way of ending checks for no typed work and asks nothing.
    zamykanie_potwierdzone_ = true;
    zakoncz();
}

void TOkno_gl::Na_wierzch() {
    // Raising a minimised window does not restore it, so that is done first.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}
