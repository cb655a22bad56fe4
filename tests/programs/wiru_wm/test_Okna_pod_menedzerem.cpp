// The program on a desktop with a window manager (openbox on a 1366x768 X server): every window the
// main window's menus and quick buttons open stays above the maximised main window when the main
// window is clicked, and a refusal that names an open window brings that window forward.
// With WIRU_ZRZUTY naming a folder, the screen is saved there at each step.
#include "programs/wiru/Okna_programu.h"

#include "core/Haslo.h"
#include "core/Nowa_baza.h"
#include "core/Procedury.h"
#include "core/Uprawnienia.h"
#include "core/Ustawienia.h"
#include "core/ui/Odswiezanie.h"
#include "guests_rooms/ui/Goscie.h"
#include "main/Okna.h"
#include "main/Start.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Okno_glowne_plan.h"
#include "platform/db/Script.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/report/ui/Preview.h"
#include "platform/text/Cp1250.h"
#include "platform/ui/Form.h"
#include "platform/ui/Owners.h"
#include "reports/ui/Raport_kt1.h"
#include "reports/ui/Rejestr_vat.h"
#include "reservations/ui/Formularz_rezerwacji.h"
#include "reservations/ui/Rezerwacje.h"
#include "services/ui/Bar_tel.h"
#include "tests/support/db/TestDatabase.h"

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <sys/types.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace {

xcb_connection_t* X() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t korzen() { return xcb_setup_roots_iterator(xcb_get_setup(X())).data->root; }

xcb_atom_t atom(const char* nazwa) {
    const auto c = xcb_intern_atom(X(), 0, uint16_t(strlen(nazwa)), nazwa);
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(X(), c, nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

std::vector<xcb_window_t> okna_korzenia(const char* wlasnosc) {
    const auto c = xcb_get_property(X(), 0, korzen(), atom(wlasnosc), XCB_ATOM_WINDOW, 0, 4096);
    xcb_get_property_reply_t* r = xcb_get_property_reply(X(), c, nullptr);
    std::vector<xcb_window_t> v;
    if (r) {
        const auto* d = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        v.assign(d, d + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return v;
}

// The managed windows from the bottom up, as the window manager stacks them.
std::vector<xcb_window_t> stos() { return okna_korzenia("_NET_CLIENT_LIST_STACKING"); }

// The window the X server sends the keys to.
xcb_window_t fokus() {
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(X(), xcb_get_input_focus(X()), nullptr);
    const xcb_window_t w = r ? r->focus : xcb_window_t(XCB_WINDOW_NONE);
    free(r);
    return w;
}

// The window as the window manager keeps it: minimised (WM_STATE iconic) or not, and shown on the
// screen (mapped, its frame too).
bool zminimalizowane(const QWidget* w) {
    const xcb_atom_t stan = atom("WM_STATE");
    const auto c = xcb_get_property(X(), 0, xcb_window_t(w->winId()), stan, stan, 0, 2);
    xcb_get_property_reply_t* r = xcb_get_property_reply(X(), c, nullptr);
    const bool ikona = r && xcb_get_property_value_length(r) >= 4 &&
                       *static_cast<const uint32_t*>(xcb_get_property_value(r)) == 3;  // IconicState
    free(r);
    return ikona;
}

bool na_ekranie(const QWidget* w) {
    const auto c = xcb_get_window_attributes(X(), xcb_window_t(w->winId()));
    xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(X(), c, nullptr);
    const bool widoczne = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    free(r);
    return widoczne;
}

int miejsce(const QWidget* w) {
    const std::vector<xcb_window_t> s = stos();
    const auto it = std::find(s.begin(), s.end(), xcb_window_t(w->winId()));
    return it == s.end() ? -1 : int(it - s.begin());
}

bool czekaj(const std::function<bool()>& warunek, int ms = 4000) {
    QElapsedTimer t;
    t.start();
    while (!warunek()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

void odczekaj(int ms) {
    czekaj([] { return false; }, ms);
}

bool wlasne(const QWidget* w) {
    return w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
           !qobject_cast<const QMenu*>(w);
}

std::string nazwa(const QWidget* w) {
    return (QString::fromLatin1(w->metaObject()->className()) + " \"" + w->windowTitle() + "\"").toStdString();
}

// The window a window's WM_TRANSIENT_FOR names, as the X server holds it now.
xcb_window_t wlasciciel_x(const QWidget* w) {
    const auto c = xcb_get_property(X(), 0, xcb_window_t(w->winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* r = xcb_get_property_reply(X(), c, nullptr);
    const xcb_window_t o = r && xcb_get_property_value_length(r) >= 4
                               ? *static_cast<const xcb_window_t*>(xcb_get_property_value(r))
                               : xcb_window_t(XCB_WINDOW_NONE);
    free(r);
    return o;
}

// The owner hint is on the X server when show() returns, before the program handles any event:
// the window manager has it with the map, before any click that follows. A window handed on to
// another owner (its own closed) has the new hint at once, and one shown again gets it again.
TEST(Wskazowka_wlasciciela, IsOnTheServerWhenShowReturnsAndWhenTheOwnerChanges) {
    if (!X()) GTEST_SKIP() << "no X server";
    ui::Form glowne, lista, formularz;
    for (auto [okno, tytul] :
         {std::pair<ui::Form*, const char*>{&glowne, "główne"}, {&lista, "lista"}, {&formularz, "formularz"}})
        okno->setWindowTitle(QString::fromUtf8(tytul)), okno->resize(300, 200);
    ui::setMainWindow(&glowne);
    struct Bez_glownego {
        ~Bez_glownego() { ui::setMainWindow(nullptr); }
    } bez_glownego;
    glowne.show();
    QApplication::setActiveWindow(&glowne);
    lista.show();
    EXPECT_EQ(wlasciciel_x(&lista), xcb_window_t(glowne.winId()));
    QApplication::setActiveWindow(&lista);
    formularz.show();
    EXPECT_EQ(wlasciciel_x(&formularz), xcb_window_t(lista.winId()));
    lista.hide();
    EXPECT_EQ(wlasciciel_x(&formularz), xcb_window_t(glowne.winId()));
    formularz.hide();
    QApplication::setActiveWindow(&glowne);
    lista.show();
    QApplication::setActiveWindow(&lista);
    formularz.show();
    EXPECT_EQ(wlasciciel_x(&formularz), xcb_window_t(lista.winId()));
    formularz.hide();
    lista.hide();
    glowne.hide();
}

class Pod_menedzerem : public testdb::DbTest {
protected:
    void SetUp() override {
        if (!X()) GTEST_SKIP() << "no X server";
        ASSERT_TRUE(czekaj([] { return !okna_korzenia("_NET_SUPPORTING_WM_CHECK").empty(); }, 10000))
            << "no window manager";
        testdb::DbTest::SetUp();
        uruchom_program_ = Uruchom_program;
        Uruchom_program = [](const QString&, const QStringList&) { return true; };  // no tool really starts
        Okna_programu().clear();
        Rejestruj_okna_programu();
        for (Okno_programu& o : Okna_programu()) {
            if (o.klasa == QLatin1String("TProc")) {
                o.utworz = [] { Odswiezanie = new TOdswiezanie(Proc); };
            } else if (o.klasa == QLatin1String("TOkno_gl")) {
                o.utworz = [] {
                    Okno_gl = new TOkno_gl;
                    Wstaw_plan(Okno_gl);
                    if (!Okno_gl->Start_po_polaczeniu(QStringLiteral("TESTKOMP"))) throw Przerwanie_startu{1};
                };
            }
        }
        for (const Okno_programu& o : Okna_programu()) {
            const QWidgetList przed = QApplication::topLevelWidgets();
            o.utworz();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!przed.contains(w) && !w->parentWidget()) utworzone.emplace_back(w);
        }
        Dane_pokazowe();
    }
    void TearDown() override {
        for (auto it = utworzone.rbegin(); it != utworzone.rend(); ++it) delete it->data();
        delete Odswiezanie;
        Odswiezanie = nullptr;
        Okna_programu().clear();
        if (uruchom_program_) Uruchom_program = uruchom_program_;
        if (X()) testdb::DbTest::TearDown();
    }

    // The demo property, its modules on, and Jan with every right logged in.
    void Dane_pokazowe() {
        QFile f(qEnvironmentVariable("WIRU_SOURCE_DIR") + "/sql/demo/010_demo.sql");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        db::runScript(Proc->IBDatabase1, Proc->IBTransaction1,
                      Wypelnij_daty_demo(text::fromCp1250(f.readAll()), QDate::currentDate()), "???");
        Proc->IBTransaction1.commitRetaining();
        Wykonaj_sql("insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS) values ('JAN', 'Jan', 'SZEF', :P)",
                    {{"P", Hasz_hasla("tajne1")}});
        for (const char* t : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"})
            Wykonaj_sql(QStringLiteral("insert into %1 (KOD_UZYT) values ('JAN')").arg(t));
        for (const Prawo& p : Prawa()) {
            const QString kolumna = QString::fromLatin1(p.kolumna);
            Wykonaj_sql(
                QStringLiteral("update BLOKADA_%1 set %2 = '1' where KOD_UZYT = 'JAN'").arg(kolumna.left(1), kolumna));
        }
        Drukarka_fiskalna = Centrala_telefoniczna = Program_gastronomiczny = "T";
        Okno_gl->Wybor1->setEditText("Jan");
        Okno_gl->MaskEdit1->setText("tajne1");
        msg::guarded([] { Okno_gl->Button1Click(); });
        ASSERT_TRUE(Okno_gl->Zalogowany());
    }

    static QWidgetList Widoczne() {
        QWidgetList w;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t != Okno_gl && wlasne(t)) w << t;
        return w;
    }

    // The screen as the receptionist sees it, when asked for.
    void Zrzut(const QString& co) {
        const QString folder = qEnvironmentVariable("WIRU_ZRZUTY");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        odczekaj(150);
        const QPixmap ekran = QGuiApplication::primaryScreen()->grabWindow(0);
        ekran.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(++zrzuty_, 3, 10, QChar(u'0')).arg(co)));
    }

    // A press of the mouse's left button on the main window where no other window covers it, as the
    // receptionist clicks the plan's frame, the status bar or the quick buttons' column.
    void Kliknij_okno_glowne() {
        QList<QPoint> miejsca;
        const QStatusBar* pasek = Okno_gl->statusBar();
        for (int x = pasek->width() - 20; x > 0; x -= 60) miejsca << pasek->mapToGlobal(QPoint(x, pasek->height() / 2));
        const QWidget* przyciski = Okno_gl->findChild<QWidget*>(QStringLiteral("Pasek_przyciskow"));
        for (int y = przyciski->height() - 10; y > 0; y -= 40)
            miejsca << przyciski->mapToGlobal(QPoint(przyciski->width() / 2, y));
        const QMenuBar* menu = Okno_gl->menuBar();
        miejsca << menu->mapToGlobal(QPoint(menu->width() - 10, menu->height() / 2));
        const QWidgetList inne = Widoczne();
        for (const QPoint& p : miejsca) {
            const bool zakryte = std::any_of(inne.begin(), inne.end(), [&](const QWidget* w) {
                return w->frameGeometry().adjusted(-2, -2, 2, 2).contains(p);
            });
            if (zakryte) continue;
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                               QStringLiteral("click"), QStringLiteral("1")});
            klikniete_ = true;
            czekaj([] { return QApplication::activeWindow() == Okno_gl; }, 1500);
            odczekaj(100);
            return;
        }
        // The windows cover it all: the window manager activates it, as Alt+Tab would.
        klikniete_ = false;
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowactivate"), QString::number(Okno_gl->winId())});
        czekaj([] { return QApplication::activeWindow() == Okno_gl; }, 1500);
        odczekaj(100);
    }

    // The window is shown, managed, whole on the screen with its frame and above the main window.
    static void Nad_oknem_glownym(const QWidget* w) {
        EXPECT_TRUE(w->isVisible() && !w->isMinimized())
            << nazwa(w) << (zminimalizowane(w) ? ", iconic" : ", not iconic")
            << (na_ekranie(w) ? ", on the screen" : ", off the screen") << "; main window "
            << (Okno_gl->isMinimized() ? "minimised" : "not minimised");
        const QRect r = w->frameGeometry();
        EXPECT_TRUE(w->screen()->availableGeometry().contains(r))
            << nazwa(w) << ": " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        const int on = miejsce(w), glowne = miejsce(Okno_gl);
        EXPECT_GE(glowne, 0);
        EXPECT_GT(on, glowne) << nazwa(w) << " lies under the main window";
    }

    std::vector<QPointer<QWidget>> utworzone;
    bool klikniete_ = false;
    int zrzuty_ = 0;

private:
    std::function<bool(const QString&, const QStringList&)> uruchom_program_;
};

TEST_F(Pod_menedzerem, EveryWindowOfTheMenusAndQuickButtonsStaysAboveTheClickedMainWindow) {
    Okno_gl->showMaximized();
    ASSERT_TRUE(czekaj([] { return miejsce(Okno_gl) >= 0 && Okno_gl->isMaximized(); }));
    odczekaj(300);
    EXPECT_GE(Okno_gl->width(), 1300);
    Zrzut("okno-glowne");

    // Every item of the menus and every quick button, but those that end the work.
    std::vector<std::pair<QString, std::function<void()>>> polecenia;
    std::function<void(QMenu*)> zbierz = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu()) {
                zbierz(a->menu());
            } else if (a->isEnabled()) {
                polecenia.emplace_back(a->objectName(), [a] { a->trigger(); });
            }
        }
    };
    for (QAction* a : Okno_gl->menuBar()->actions()) {
        if (a->menu())
            zbierz(a->menu());
        else if (a->isEnabled())
            polecenia.emplace_back(a->objectName(), [a] { a->trigger(); });
    }
    for (QToolButton* b :
         {Okno_gl->Nowa_fakt, Okno_gl->Nowy_parag, Okno_gl->Nowa_rez, Okno_gl->Nowy_pobyt, Okno_gl->Poczta})
        if (b->isEnabled()) polecenia.emplace_back(b->objectName(), [b] { b->click(); });
    std::erase_if(polecenia, [](const auto& p) {
        return p.first == QLatin1String("Zmianauytkownika1") || p.first == QLatin1String("Zamknij1");
    });
    ASSERT_GE(polecenia.size(), 50u);

    msg::MessageRecorder rec(msg::Answer::No);
    QStringList z_oknem, odmowy;
    const QRegularExpression nazwane(QStringLiteral("^Okno „([^”]+)”"));
    for (const auto& [nazwa_polecenia, wybierz] : polecenia) {
        SCOPED_TRACE(nazwa_polecenia.toStdString());
        const QWidgetList przed = Widoczne();
        rec.clear();
        wybierz();
        QWidgetList nowe;
        for (QWidget* w : Widoczne())
            if (!przed.contains(w) && !qobject_cast<QMessageBox*>(w)) nowe << w;
        if (nowe.isEmpty()) continue;
        z_oknem << nazwa_polecenia;
        for (QWidget* w : nowe) ASSERT_TRUE(czekaj([w] { return miejsce(w) >= 0; })) << nazwa(w) << " never managed";
        odczekaj(350);  // framed, and fitted by its frame

        Kliknij_okno_glowne();
        for (QWidget* w : nowe) Nad_oknem_glownym(w);
        Zrzut(nazwa_polecenia + (klikniete_ ? QStringLiteral("-po-kliknieciu") : QStringLiteral("-po-alt-tab")));

        // Chosen again with the main window active: a refusal that names an open window brings it forward.
        rec.clear();
        wybierz();
        for (const QString& t : rec.texts()) {
            const QRegularExpressionMatch m = nazwane.match(t);
            if (!m.hasMatch()) continue;
            odmowy << nazwa_polecenia;
            QWidget* okno = nullptr;
            for (QWidget* w : Widoczne())
                if (w->windowTitle() == m.captured(1)) okno = w;
            ASSERT_TRUE(okno) << "no open window \"" << m.captured(1).toStdString() << "\"";
            EXPECT_TRUE(czekaj([okno] {
                return QApplication::activeWindow() == okno && fokus() == xcb_window_t(okno->winId());
            })) << nazwa(okno)
                << " did not get the focus";
            odczekaj(100);
            int najwyzej = -1;
            for (QWidget* w : Widoczne()) najwyzej = std::max(najwyzej, miejsce(w));
            EXPECT_EQ(miejsce(okno), najwyzej) << nazwa(okno) << " is not in front";
            Zrzut(nazwa_polecenia + QStringLiteral("-odmowa"));
        }

        for (QWidget* w : Widoczne())
            if (!przed.contains(w)) w->close();
        for (QWidget* w : Widoczne())
            if (!przed.contains(w)) w->hide();
        czekaj([&] { return Widoczne().size() <= przed.size(); }, 1000);
    }
    // The forms that open from the quick buttons and refuse a second one while open.
    for (const char* n : {"Nowa_fakt", "Nowy_parag"}) EXPECT_TRUE(odmowy.contains(n)) << n;
    EXPECT_GE(z_oknem.size(), 40) << z_oknem.join(u' ').toStdString();
}

// A form opened from another form belongs to it: kept above it, and the main window's click
// leaves both above the main window.
TEST_F(Pod_menedzerem, FormOpenedFromAListStaysAboveTheListAndBoth) {
    Okno_gl->showMaximized();
    ASSERT_TRUE(czekaj([] { return miejsce(Okno_gl) >= 0 && Okno_gl->isMaximized(); }));
    msg::MessageRecorder rec(msg::Answer::No);
    Okno_gl->Element_menu(QStringLiteral("Rezerwacja1"))->trigger();
    QWidget* lista = nullptr;
    for (QWidget* w : Widoczne()) lista = w;
    ASSERT_TRUE(lista);
    ASSERT_TRUE(czekaj([lista] { return miejsce(lista) >= 0; }));
    QApplication::setActiveWindow(lista);
    Okno_gl->Nowa_rez->click();
    QWidget* formularz = nullptr;
    for (QWidget* w : Widoczne())
        if (w != lista) formularz = w;
    ASSERT_TRUE(formularz);
    ASSERT_TRUE(czekaj([formularz] { return miejsce(formularz) >= 0; }));
    Kliknij_okno_glowne();
    Nad_oknem_glownym(lista);
    Nad_oknem_glownym(formularz);
    // The list clicked: the form it opened stays above it.
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(lista->winId())});
    czekaj([lista] { return QApplication::activeWindow() == lista; }, 1500);
    odczekaj(200);
    EXPECT_EQ(ui::ownerOf(formularz), lista);
    EXPECT_GT(miejsce(formularz), miejsce(lista));
    Zrzut(QStringLiteral("formularz-nad-lista"));
    formularz->close();
    lista->close();
}

// The windows follow their owner: minimised with the main window, and back on the screen above it
// when it is restored, by the window manager (as Alt+Tab or a task bar does) or by the program (a
// refusal naming one of them): a form opened from the main window, a list and a form opened from
// that list.
TEST_F(Pod_menedzerem, FormsAreMinimisedAndRestoredWithTheMainWindow) {
    Okno_gl->showMaximized();
    ASSERT_TRUE(czekaj([] { return miejsce(Okno_gl) >= 0 && Okno_gl->isMaximized(); }));
    odczekaj(300);
    msg::MessageRecorder rec(msg::Answer::No);
    Okno_gl->Element_menu(QStringLiteral("Rezerwacja1"))->trigger();
    QWidget* lista = nullptr;
    for (QWidget* w : Widoczne()) lista = w;
    ASSERT_TRUE(lista);
    ASSERT_TRUE(czekaj([lista] { return miejsce(lista) >= 0; }));
    QApplication::setActiveWindow(lista);
    Okno_gl->Nowa_rez->click();
    QWidget* z_listy = nullptr;
    for (QWidget* w : Widoczne())
        if (w != lista) z_listy = w;
    ASSERT_TRUE(z_listy);
    ASSERT_TRUE(czekaj([z_listy] { return miejsce(z_listy) >= 0; }));
    QApplication::setActiveWindow(Okno_gl);
    Okno_gl->Nowy_pobyt->click();
    QWidget* z_glownego = nullptr;
    for (QWidget* w : Widoczne())
        if (w != lista && w != z_listy) z_glownego = w;
    ASSERT_TRUE(z_glownego);
    ASSERT_TRUE(czekaj([z_glownego] { return miejsce(z_glownego) >= 0; }));
    odczekaj(350);
    ASSERT_EQ(ui::ownerOf(lista), Okno_gl);
    ASSERT_EQ(ui::ownerOf(z_listy), lista);
    ASSERT_EQ(ui::ownerOf(z_glownego), Okno_gl);
    const std::vector<QWidget*> okna{lista, z_listy, z_glownego};

    const std::pair<const char*, std::function<void()>> przywrocenia[] = {
        {"by the window manager",
         [] {
             QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("windowactivate"), QString::number(Okno_gl->winId())});
         }},
        {"by the program", [z_listy] { ui::bringForward(z_listy); }},
    };
    for (const auto& [jak, przywroc] : przywrocenia) {
        SCOPED_TRACE(jak);
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowminimize"), QString::number(Okno_gl->winId())});
        ASSERT_TRUE(czekaj([] { return zminimalizowane(Okno_gl) && Okno_gl->isMinimized(); }));
        for (QWidget* w : okna)
            EXPECT_TRUE(czekaj([w] { return zminimalizowane(w) && !na_ekranie(w) && w->isMinimized(); }, 2000))
                << nazwa(w) << " stays on the screen";
        Zrzut(QStringLiteral("zminimalizowane"));

        przywroc();
        ASSERT_TRUE(czekaj([] { return !zminimalizowane(Okno_gl) && na_ekranie(Okno_gl); }));
        for (QWidget* w : okna)
            EXPECT_TRUE(czekaj([w] { return !zminimalizowane(w) && na_ekranie(w) && !w->isMinimized(); }, 2000))
                << nazwa(w) << " stays minimised";
        odczekaj(700);  // the window manager's last word on the main window's size
        EXPECT_TRUE(Okno_gl->isMaximized() && Okno_gl->width() >= 1300) << "the main window is maximised no more";
        for (QWidget* w : okna) Nad_oknem_glownym(w);
        EXPECT_GT(miejsce(z_listy), miejsce(lista));
        Zrzut(QStringLiteral("przywrocone"));
    }
    for (QWidget* w : okna) w->close();
}

// What the staff met, seen on the screen: the VAT register's preview shows its landscape sheet
// whole in its width at the preview's first zoom; the bar charge dialog offers VAT rates as the
// lists show them; the guest picker of a reservation offers "Wybierz"; the KT-1 window keeps its
// size after a preview.
TEST_F(Pod_menedzerem, PreviewDialogsAndPickerAsTheStaffMeetThem) {
    Okno_gl->showMaximized();
    ASSERT_TRUE(czekaj([] { return miejsce(Okno_gl) >= 0 && Okno_gl->isMaximized(); }));
    odczekaj(300);
    msg::MessageRecorder rec(msg::Answer::No);
    // A preview is modal: it is looked at from within its own loop once the window manager framed
    // it, then closed. Looked for every 100 ms: the work before it may run events itself.
    const auto w_podgladzie = [this](const QString& zrzut, const std::function<void(report::PreviewWindow*)>& sprawdz) {
        auto* szukanie = new QTimer;
        auto* czas = new QElapsedTimer;
        czas->start();
        szukanie->setInterval(100);
        QObject::connect(szukanie, &QTimer::timeout, [this, szukanie, czas, zrzut, sprawdz] {
            auto* p = qobject_cast<report::PreviewWindow*>(QApplication::activeModalWidget());
            const bool gotowy = p && miejsce(p) >= 0 && p->frameGeometry() != p->geometry();
            if (!gotowy && czas->elapsed() < 20000) return;
            szukanie->stop();
            szukanie->deleteLater();
            delete czas;
            if (!p) {
                ADD_FAILURE() << "no preview";
                return;
            }
            odczekaj(400);
            sprawdz(p);
            Zrzut(zrzut);
            p->accept();
        });
        szukanie->start();
    };

    // The VAT register of the demo's sales over the last two months, invoices and receipts.
    Okno_gl->Element_menu(QStringLiteral("RejestrVAT1"))->trigger();
    ASSERT_TRUE(Rejestr && Rejestr->isVisible());
    Rejestr->Datownik1->setDate(QDate::currentDate().addDays(-60));
    Rejestr->CB2->setChecked(true);
    w_podgladzie(QStringLiteral("rejestr-vat-podglad"), [](report::PreviewWindow* p) {
        auto* widok = p->findChild<QScrollArea*>();
        ASSERT_TRUE(widok);
        EXPECT_EQ(p->document().page.orientation, report::Orientation::Landscape);
        EXPECT_EQ(widok->horizontalScrollBar()->maximum(), 0) << "the sheet is cut on the right";
        EXPECT_TRUE(p->screen()->availableGeometry().contains(p->frameGeometry()));
    });
    Rejestr->Button2->click();
    Rejestr->close();

    // The bar charge dialog, its VAT list open.
    Okno_gl->Element_menu(QStringLiteral("BarRestauracja1"))->trigger();
    ASSERT_TRUE(Bar && Bar->isVisible());
    Bar->DodawajClick();
    ASSERT_TRUE(Dodawanie_ba && Dodawanie_ba->isVisible());
    ASSERT_TRUE(czekaj([] { return miejsce(Dodawanie_ba) >= 0; }));
    QStringList stawki;
    for (int i = 0; i < Dodawanie_ba->Wybor2->count(); ++i) stawki << Dodawanie_ba->Wybor2->itemText(i);
    EXPECT_TRUE(stawki.contains(QStringLiteral("23,00 (A)"))) << stawki.join(u' ').toStdString();
    Dodawanie_ba->Wybor2->showPopup();
    odczekaj(300);
    Zrzut(QStringLiteral("bar-dialog-stawki-vat"));
    Dodawanie_ba->Wybor2->hidePopup();
    Dodawanie_ba->close();
    Bar->close();

    // The guest picker of a reservation being edited, and of a new one.
    Okno_gl->Element_menu(QStringLiteral("Rezerwacja1"))->trigger();
    ASSERT_TRUE(Rezerwa && Rezerwa->isVisible());
    Rezerwa->PoczatekClick();
    Rezerwa->EdytujClick();
    ASSERT_TRUE(Edytowanie_re && Edytowanie_re->isVisible());
    const QString gosc = Edytowanie_re->Edit2->text();
    Edytowanie_re->Button2Click();
    ASSERT_TRUE(Goscie->isVisible());
    ASSERT_TRUE(czekaj([] { return miejsce(Goscie) >= 0; }));
    odczekaj(400);  // framed, and fitted by its frame
    EXPECT_EQ(Goscie->Query1.asString(QStringLiteral("NAZWA_GO")), gosc);
    EXPECT_TRUE(Goscie->Wybierz && Goscie->Wybierz->isVisible());
    Nad_oknem_glownym(Goscie);
    EXPECT_GT(miejsce(Goscie), miejsce(Edytowanie_re));
    Zrzut(QStringLiteral("wybor-goscia-z-edycji-rezerwacji"));
    Goscie->close();
    Edytowanie_re->close();
    Rezerwa->DodawajClick();
    ASSERT_TRUE(Dodawanie_re && Dodawanie_re->isVisible());
    Dodawanie_re->Button2Click();
    ASSERT_TRUE(czekaj([] { return Goscie->isVisible() && miejsce(Goscie) >= 0; }));
    EXPECT_TRUE(Goscie->Wybierz->isVisible());
    odczekaj(300);
    Zrzut(QStringLiteral("wybor-goscia-nowa-rezerwacja"));
    Goscie->close();
    Dodawanie_re->close();
    Rezerwa->close();

    // KT-1: the same size before and after a preview.
    Okno_gl->Element_menu(QStringLiteral("SprawozdanieKT1dlaGUS1"))->trigger();
    ASSERT_TRUE(Kt1 && Kt1->isVisible());
    ASSERT_TRUE(czekaj([] { return miejsce(Kt1) >= 0; }));
    odczekaj(300);
    const QSize przed = Kt1->size();
    Zrzut(QStringLiteral("kt1-przed-podgladem"));
    w_podgladzie(QStringLiteral("kt1-podglad"), [](report::PreviewWindow*) {});
    Kt1->Button2->click();
    odczekaj(500);
    EXPECT_EQ(Kt1->size(), przed);
    Zrzut(QStringLiteral("kt1-po-podgladzie"));
    Kt1->close();
}

// A busy window manager frames a window late, after the program has fitted it by a guessed frame:
// the list, wider than the screen by its columns, still ends whole on the screen with its frame,
// at its first showing and when it is opened again.
TEST_F(Pod_menedzerem, AWindowFramedLateEndsWholeOnTheScreen) {
    const pid_t wm = pid_t(qEnvironmentVariableIntValue("WIRU_OPENBOX_PID"));
    if (wm <= 0) GTEST_SKIP() << "the window manager's process is not known";
    struct Wstrzymany {
        pid_t pid;
        ~Wstrzymany() { ::kill(pid, SIGCONT); }
    };
    Okno_gl->showMaximized();
    ASSERT_TRUE(czekaj([] { return miejsce(Okno_gl) >= 0 && Okno_gl->isMaximized(); }));
    odczekaj(300);
    msg::MessageRecorder rec(msg::Answer::No);
    for (const char* kiedy : {"first shown", "shown again"}) {
        SCOPED_TRACE(kiedy);
        QWidget* lista = nullptr;
        {
            const Wstrzymany wstrzymany{wm};
            ASSERT_EQ(::kill(wm, SIGSTOP), 0);
            Okno_gl->Element_menu(QStringLiteral("Rezerwacja1"))->trigger();
            for (QWidget* w : Widoczne()) lista = w;
            ASSERT_TRUE(lista);
            odczekaj(900);
        }
        ASSERT_TRUE(czekaj([lista] { return miejsce(lista) >= 0 && lista->frameGeometry() != lista->geometry(); }));
        odczekaj(1000);
        EXPECT_GE(lista->frameGeometry().width(), 1300) << "the list is not wider than the screen by its columns";
        Nad_oknem_glownym(lista);
        Zrzut(QStringLiteral("oprawione-pozno"));
        lista->close();
        ASSERT_TRUE(czekaj([lista] { return !na_ekranie(lista); }));
    }
}

}  // namespace
