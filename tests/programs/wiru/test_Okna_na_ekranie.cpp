// Every window of the program as a receptionist meets it on a 1366x768 screen: it fits and opens
// where it is seen whole, no title or text is cut, lists print dates and amounts as the forms do,
// Enter presses the default button, Esc closes, Tab goes in reading order.
#include "programs/wiru/Okna_programu.h"

#include "admin/ui/Ustawienia.h"
#include "core/Haslo.h"
#include "core/Nowa_baza.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Uprawnienia.h"
#include "core/ui/Lista.h"
#include "core/ui/Odswiezanie.h"
#include "documents/ui/Faktury.h"
#include "guests_rooms/ui/Wolne_pokoje.h"
#include "main/Okna.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Okno_glowne_plan.h"
#include "platform/db/Script.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "platform/text/Cp1250.h"
#include "platform/ui/DataGrid.h"
#include "reservations/ui/Formularz_rezerwacji.h"
#include "reservations/ui/Rezerwacje.h"
#include "stays/ui/Formularz_pobytu.h"
#include "stays/ui/Pobyty.h"
#include "tests/support/db/TestDatabase.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

#include <vector>

namespace {

constexpr int kTitleBar = 30;           // what a window manager adds above a window, at least
constexpr int kRama = 40;               // a window manager's whole frame, title bar included
constexpr int kPanel = 30;              // a desktop's panel
constexpr int kPrzyciski_tytulu = 100;  // a title bar's icon and buttons

class Ekran : public testdb::DbTest {
protected:
    void SetUp() override {
        testdb::DbTest::SetUp();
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
        const QWidgetList przed = QApplication::topLevelWidgets();
        for (const Okno_programu& o : Okna_programu()) o.utworz();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!przed.contains(w)) wszystkie.emplace_back(w);
    }
    void TearDown() override {
        for (auto& w : wszystkie)
            if (w && w->isVisible()) w->hide();
        for (auto it = wszystkie.rbegin(); it != wszystkie.rend(); ++it)
            if (*it && !(*it)->parentWidget()) delete it->data();
        delete Odswiezanie;
        Okna_programu().clear();
        testdb::DbTest::TearDown();
    }

    // The program's own windows: forms, lists and dialogs (not menus, popups or message boxes).
    std::vector<QWidget*> Okna() const {
        std::vector<QWidget*> okna;
        for (const auto& w : wszystkie) {
            // The picture store is a holder of glyphs, never shown.
            if (!w || qobject_cast<QMenu*>(w.data()) || qobject_cast<QMessageBox*>(w.data()) || w->inherits("TObrazki"))
                continue;
            const Qt::WindowType typ = w->windowType();
            if (typ == Qt::Window || typ == Qt::Dialog) okna.push_back(w.data());
        }
        return okna;
    }

    // The demo property (the same rows a new demo database gets), and Jan with every right logged in.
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
        Okno_gl->Wybor1->setEditText("Jan");
        Okno_gl->MaskEdit1->setText("tajne1");
        msg::guarded([] { Okno_gl->Button1Click(); });
        ASSERT_TRUE(Okno_gl->Zalogowany());
    }

    static std::string nazwa(const QWidget* w) {
        return (QString::fromLatin1(w->metaObject()->className()) + " \"" + w->windowTitle() + "\"").toStdString();
    }

    // Shows a window as the program does and makes it the active one.
    static void Pokaz(QWidget* w) {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }

    // The whole window with a title bar over it lies on the screen.
    static void Widoczne_w_calosci(const QWidget* w) {
        const QRect ekran = w->screen()->availableGeometry();
        ASSERT_EQ(ekran.size(), QSize(1366, 768));
        QRect r = w->frameGeometry();
        if (r == w->geometry()) r.setHeight(r.height() + kTitleBar);
        EXPECT_TRUE(ekran.contains(r)) << nazwa(w) << ": " << r.x() << "," << r.y() << " " << r.width() << "x"
                                       << r.height();
    }

    std::vector<QPointer<QWidget>> wszystkie;
};

// ---------------------------------------------------------------- place and size

TEST_F(Ekran, EveryWindowFitsTheScreenAndOpensWhereItIsSeenWhole) {
    msg::MessageRecorder pola_puste(msg::Answer::No);  // forms shown unfilled may say so
    for (QWidget* w : Okna()) {
        SCOPED_TRACE(nazwa(w));
        if (w == Okno_gl) continue;
        // At its least it fits under a real title bar and above a panel, lists and notes whole.
        if (w->layout()) {
            const QSize najmniej = w->layout()->totalMinimumSize();
            EXPECT_LE(najmniej.height(), 768 - kRama - kPanel) << nazwa(w);
            EXPECT_LE(najmniej.width(), 1366) << nazwa(w);
            // So it does with its busy panels shown, as while it checks or computes.
            QList<QLabel*> panele;
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->isHidden() && l->frameShape() == QFrame::Panel) panele << l;
            for (QLabel* l : panele) l->show();
            w->layout()->invalidate();
            const QSize z_panelami = w->layout()->totalMinimumSize();
            EXPECT_LE(z_panelami.height(), 768 - kRama - kPanel) << nazwa(w) << " with its busy panels";
            EXPECT_LE(z_panelami.height(), najmniej.height()) << nazwa(w) << " grows with its busy panels";
            for (QLabel* l : panele) l->hide();
            w->layout()->invalidate();
        }
        Pokaz(w);
        Widoczne_w_calosci(w);
        // Left by the user half off the screen, it comes back whole when shown again.
        w->hide();
        w->move(1200, 700);
        Pokaz(w);
        Widoczne_w_calosci(w);
        w->hide();
    }
}

// A form opened where another of the program stands steps aside instead of hiding it, and is
// still seen whole; each further one steps on.
TEST_F(Ekran, AFormOpenedOverAnotherStepsAside) {
    msg::MessageRecorder pola_puste(msg::Answer::No);
    const std::vector<std::vector<QWidget*>> grupy = {
        {Edytowanie_pb, Dodawanie_pb}, {Edytowanie_re, Dodawanie_re, Informowanie_re}, {Dodawanie_fa, Edytowanie_fa}};
    for (const std::vector<QWidget*>& grupa : grupy) {
        std::vector<QPoint> miejsca;
        for (QWidget* w : grupa) {
            SCOPED_TRACE(nazwa(w));
            Pokaz(w);
            Widoczne_w_calosci(w);
            for (const QPoint& p : miejsca) EXPECT_GE((w->pos() - p).manhattanLength(), 16) << nazwa(w);
            miejsca.push_back(w->pos());
        }
        for (QWidget* w : grupa) w->hide();
    }
}

// A room with a long description, chosen and shown again and again: the room selection keeps
// its width.
TEST_F(Ekran, RoomSelectionKeepsItsWidthWhateverItShows) {
    Dane_pokazowe();
    Wykonaj_sql(QStringLiteral("update L_POKOJE set OPIS = '%1'").arg(QString(50, u'W')));
    Rezerwa->DodawajClick();
    ASSERT_TRUE(Dodawanie_re->isVisible());
    Dodawanie_re->Datownik1->setDate(QDate::currentDate().addDays(40));
    Dodawanie_re->Datownik2->setDate(QDate::currentDate().addDays(42));
    std::vector<int> szerokosci;
    for (int i = 0; i < 3; ++i) {
        msg::guarded([] { Dodawanie_re->Button1Click(); });
        ASSERT_TRUE(Wyb_pok->isVisible());
        QApplication::processEvents();
        Wyb_pok->Ustaw_wolny(i);
        msg::guarded([] { Wyb_pok->DodajClick(); });
        QApplication::processEvents();
        szerokosci.push_back(Wyb_pok->frameGeometry().width());
        Widoczne_w_calosci(Wyb_pok);
        Wyb_pok->hide();
    }
    EXPECT_EQ(szerokosci[1], szerokosci[0]);
    EXPECT_EQ(szerokosci[2], szerokosci[0]);
    Dodawanie_re->close();
}

// ---------------------------------------------------------------- texts

namespace {
QString bez_skrotu(QString t) { return t.remove(QRegularExpression("&(?!&)")); }

// The text of a control that is cut, or nothing.
QString uciety_tekst(QWidget* c) {
    if (auto* l = qobject_cast<QLabel*>(c)) {
        if (l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text()) ||
            l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            return {};
        const int potrzeba = l->fontMetrics().horizontalAdvance(bez_skrotu(l->text())) + 2 * l->margin();
        return l->contentsRect().width() < potrzeba ? l->text() : QString();
    }
    if (auto* t = qobject_cast<QToolButton*>(c)) {
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull()) return {};
        return t->width() < t->fontMetrics().horizontalAdvance(bez_skrotu(t->text())) + 4 ? t->text() : QString();
    }
    if (auto* b = qobject_cast<QPushButton*>(c))
        return b->width() < b->fontMetrics().horizontalAdvance(bez_skrotu(b->text())) + 6 ? b->text() : QString();
    if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)) {
        auto* b = static_cast<QAbstractButton*>(c);
        return b->width() < b->minimumSizeHint().width() ? b->text() : QString();
    }
    return {};
}

// Titles of a grid cut in their columns, a sort marker counted in where titles sort.
QStringList uciete_tytuly(QTableView* g) {
    QStringList uciete;
    QHeaderView* h = g->horizontalHeader();
    const bool sortowana = qobject_cast<ui::DataGrid*>(g) != nullptr;
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c)) continue;
        const QString tytul = g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (tytul.isEmpty()) continue;
        const QVariant f = g->model()->headerData(c, Qt::Horizontal, Qt::FontRole);
        const QFont font = f.isValid() ? f.value<QFont>() : h->font();
        QStyleOptionHeader o;
        o.initFrom(h);
        o.rect = QRect(0, 0, h->sectionSize(c), h->height());
        o.orientation = Qt::Horizontal;
        o.text = tytul;
        o.sortIndicator = sortowana ? QStyleOptionHeader::SortDown : QStyleOptionHeader::None;
        const QRect etykieta = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h);
        if (etykieta.width() < QFontMetrics(font).horizontalAdvance(tytul)) uciete << tytul;
    }
    return uciete;
}

QStringList uciete_w_oknie(QWidget* w) {
    QStringList uciete;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->window() != w || !c->isVisible()) continue;
        const QString t = uciety_tekst(c);
        if (!t.isEmpty()) uciete << t;
        if (auto* g = qobject_cast<QTableView*>(c)) uciete += uciete_tytuly(g);
    }
    return uciete;
}
}  // namespace

TEST_F(Ekran, NoWindowCutsATitleOrAText) {
    msg::MessageRecorder pola_puste(msg::Answer::No);  // forms shown unfilled may say so
    QFont pogrubiona = QApplication::font();
    pogrubiona.setBold(true);
    for (QWidget* w : Okna()) {
        SCOPED_TRACE(nazwa(w));
        Pokaz(w);
        EXPECT_EQ(uciete_w_oknie(w).join(" | ").toStdString(), "") << nazwa(w);
        // A title bar leaves its title the width less its icon and three buttons.
        EXPECT_GE(w->width() - kPrzyciski_tytulu, QFontMetrics(pogrubiona).horizontalAdvance(w->windowTitle()))
            << nazwa(w) << " cuts its title";
        if (w != Okno_gl) w->hide();
    }
}

// Every button of a list's toolbar shows a picture, not its hint as a text.
TEST_F(Ekran, EveryListButtonShowsAPicture) {
    QStringList bez_obrazka;
    for (QWidget* w : Okna()) {
        auto* lista = qobject_cast<TLista*>(w);
        if (!lista) continue;
        for (QToolButton* b : lista->Panel1->findChildren<QToolButton*>())
            if (!b->objectName().isEmpty() && b->icon().isNull())
                bez_obrazka << QString::fromStdString(nazwa(w)) + "." + b->objectName();
    }
    EXPECT_EQ(bez_obrazka.join(" | ").toStdString(), "");
}

// The settings window shows every tab without scrolling its tab bar, and opens where it opened
// before, however often it is opened.
TEST_F(Ekran, SettingsShowEveryTabAndOpenInOnePlace) {
    QPoint pierwszy;
    for (int i = 0; i < 3; ++i) {
        msg::guarded([] { Ust->Otworz(); });
        ASSERT_TRUE(Ust->isVisible());
        QApplication::processEvents();
        Widoczne_w_calosci(Ust);
        if (i == 0) pierwszy = Ust->pos();
        EXPECT_EQ(Ust->pos(), pierwszy);
        QTabBar* b = Ust->Zakladki->tabBar();
        QStringList ukryte;
        for (int t = 0; t < b->count(); ++t)
            if (!b->rect().contains(b->tabRect(t))) ukryte << b->tabText(t);
        EXPECT_EQ(ukryte.join(" | ").toStdString(), "");
        Ust->close();
    }
}

// Every list on the demo property: dates as yyyy-MM-dd, amounts with the decimal comma as the
// forms show them, each text whole in its column.
TEST_F(Ekran, ListsPrintDatesAndAmountsAsFormsDoAndWhole) {
    msg::MessageRecorder pola_puste(msg::Answer::No);  // forms shown unfilled may say so
    Dane_pokazowe();
    int list_z_wierszami = 0;
    for (QWidget* w : Okna()) {
        auto* lista = qobject_cast<TLista*>(w);
        if (!lista) continue;
        SCOPED_TRACE(nazwa(w));
        msg::guarded([lista] { lista->Odswiez(); });
        if (!lista->Query1.isOpen()) continue;
        Pokaz(lista);
        ui::DataGrid* g = lista->RxDBGrid1;
        const auto& kolumny = g->columns();
        const int wiersze = std::min(g->model()->rowCount(), 50);
        if (wiersze > 0) ++list_z_wierszami;
        const int margines = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        for (int r = 0; r < wiersze; ++r)
            for (int c = 0; c < int(kolumny.size()); ++c) {
                const QString t = g->model()->data(g->model()->index(r, c), Qt::DisplayRole).toString();
                const QVariant v = lista->Query1.value(r, lista->Query1.fieldIndex(kolumny[size_t(c)].field));
                if (v.typeId() == QMetaType::Double) {
                    EXPECT_TRUE(QRegularExpression("^-?\\d+,\\d\\d$").match(t).hasMatch()) << t.toStdString();
                }
                if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d( \\d\\d:\\d\\d)?$").match(t).hasMatch())
                        << t.toStdString();
                }
                EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(t) + 2 * margines)
                    << kolumny[size_t(c)].field.toStdString() << ": " << t.toStdString();
            }
        EXPECT_EQ(uciete_tytuly(g).join(" | ").toStdString(), "");
        // The bar and telephone lists show every column without scrolling.
        if (w->objectName() == "TBar" || w->objectName() == "TTel") {
            const int ostatnia = g->model()->columnCount() - 1;
            EXPECT_LE(g->columnViewportPosition(ostatnia) + g->columnWidth(ostatnia), g->viewport()->width());
        }
        lista->hide();
    }
    EXPECT_GE(list_z_wierszami, 4);
}

// Every list opens wide enough to show its columns without scrolling sideways (as wide as the
// screen at most), and its flag and state columns show words, never the letters kept for them.
TEST_F(Ekran, ListsOpenAsWideAsTheirColumnsAndShowNoRawFlag) {
    msg::MessageRecorder pola_puste(msg::Answer::No);
    Dane_pokazowe();
    // A car and a deposit of the demo's guest in room 102, the one paid, the other not.
    Wykonaj_sql(
        "insert into L_PARKING (ID_PB, ID_OB, PARKING, PARK_PL, GARAZ, STANOW, DATA_ROZ, DATA_ZAK, STATUS)"
        " select ID_PB, ID_OB, 'WA 12345', 'T', 'N', 3, '2026-01-01', '2026-01-05', 'N' from L_OBSADA"
        " where NR_POK = 102 and POZ = 1");
    Wykonaj_sql(
        "insert into L_DEPOZYT (ID_PB, ID_OB, DEPOZYT, DEP_PL, NR_DEP, ZWROT, PRZYJAL, DATA_ROZ, DATA_ZAK, STATUS)"
        " select ID_PB, ID_OB, 'Laptop', 'N', 1, 'N', 'JAN', '2026-01-01', '2026-01-05', 'D' from L_OBSADA"
        " where NR_POK = 102 and POZ = 1");
    Wykonaj_sql("update L_BUDZENIA set WYK = 'T' where ID_BU <> 0");
    // The columns whose field holds a flag or a state's letter, and the lists that must show rows.
    const QStringList flagi = {"POTWIERDZ", "STATUS", "WYK", "ROZLICZ", "PARK_PL", "GARAZ", "DEP_PL", "DF"};
    QStringList z_flagami;
    const QRect ekran = QApplication::primaryScreen()->availableGeometry();
    for (QWidget* w : Okna()) {
        auto* lista = qobject_cast<TLista*>(w);
        if (!lista) continue;
        SCOPED_TRACE(nazwa(w));
        msg::guarded([lista] { lista->Odswiez(); });
        if (!lista->Query1.isOpen()) continue;
        Pokaz(lista);
        ui::DataGrid* g = lista->RxDBGrid1;
        const int ostatnia = g->model()->columnCount() - 1;
        if (lista->frameGeometry().width() < ekran.width()) {
            EXPECT_LE(g->columnViewportPosition(ostatnia) + g->columnWidth(ostatnia), g->viewport()->width())
                << lista->width() << " wide, the columns " << g->wholeWidth();
        }
        const int wiersze = std::min(g->model()->rowCount(), 50);
        for (int c = 0; c <= ostatnia; ++c) {
            if (!flagi.contains(g->columns()[size_t(c)].field)) continue;
            if (wiersze > 0) z_flagami << w->objectName() + "." + g->columns()[size_t(c)].field;
            for (int r = 0; r < wiersze; ++r) {
                const QString t = g->model()->index(r, c).data().toString();
                EXPECT_FALSE(QRegularExpression("^[A-Z]$").match(t).hasMatch())
                    << g->columns()[size_t(c)].field.toStdString() << ": " << t.toStdString();
            }
        }
        lista->hide();
    }
    for (const char* k : {"TRezerwa.POTWIERDZ", "TPokoje.STATUS", "TBudz.WYK", "TPobyt.ROZLICZ", "TParking.PARK_PL",
                          "TParking.GARAZ", "TDepozyt.DEP_PL"})
        EXPECT_TRUE(z_flagami.contains(k)) << k << " shown with no rows: " << z_flagami.join(' ').toStdString();
}

// ---------------------------------------------------------------- keys

namespace {
void klawisz(QWidget* cel, int key) {
    const QString tekst = key == Qt::Key_Tab      ? "\t"
                          : key == Qt::Key_Escape ? "\x1b"
                          : key == Qt::Key_Return ? "\r"
                                                  : "";
    QKeyEvent nacisk(QEvent::KeyPress, key, Qt::NoModifier, tekst);
    QApplication::sendEvent(cel, &nacisk);
    QKeyEvent puszczenie(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(cel, &puszczenie);
}

QWidget* skupiony(QWidget* w) { return QApplication::focusWidget() ? QApplication::focusWidget() : w; }

QPushButton* domyslny(QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->window() == w && b->isDefault() && b->isVisible()) return b;
    return nullptr;
}

// Fields a receptionist types into: Tab must stop at each.
bool pole(QWidget* c) {
    if (auto* e = qobject_cast<QLineEdit*>(c))
        return !e->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(c->parentWidget()) &&
               !qobject_cast<QComboBox*>(c->parentWidget());
    return qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
           qobject_cast<QTextEdit*>(c) || qobject_cast<QCheckBox*>(c) || qobject_cast<QPushButton*>(c);
}

// The control a focused inner part belongs to.
QWidget* kontrolka(QWidget* f) {
    for (QWidget* p = f->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)) return p;
    return f;
}
}  // namespace

TEST_F(Ekran, EscClosesEveryWindow) {
    msg::MessageRecorder pola_puste(msg::Answer::No);  // forms shown unfilled may say so
    for (QWidget* w : Okna()) {
        if (w == Okno_gl) continue;
        SCOPED_TRACE(nazwa(w));
        Pokaz(w);
        klawisz(skupiony(w), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << nazwa(w);
        w->hide();
    }
}

// Every window that saves or confirms draws that button as its default (the company add dialog
// has none: Enter saves in its edit twin only). Enter in a field presses the default button; on a
// focused button it presses that one.
TEST_F(Ekran, EnterPressesTheDefaultButtonOfEveryWindow) {
    msg::MessageRecorder pola_puste(msg::Answer::No);  // forms shown unfilled may say so
    int z_domyslnym = 0;
    for (QWidget* w : Okna()) {
        if (w == Okno_gl) continue;
        SCOPED_TRACE(nazwa(w));
        Pokaz(w);
        QList<QPushButton*> przyciski;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->window() == w && b->isVisible()) przyciski << b;
        QPushButton* zapisz = nullptr;
        for (QPushButton* b : przyciski)
            if (QStringList({"Zapisz", "OK", "Zamelduj"}).contains(bez_skrotu(b->text()).trimmed())) zapisz = b;
        QPushButton* b = domyslny(w);
        if (zapisz && !w->inherits("TDodawanie_fi")) {
            EXPECT_EQ(b, zapisz) << nazwa(w) << ": " << zapisz->text().toStdString();
        }
        // Only the presses are counted here: what the buttons do has tests of their own.
        std::map<QPushButton*, int> klikniecia;
        for (QPushButton* p : przyciski) {
            QObject::disconnect(p, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(p, &QAbstractButton::clicked, [&klikniecia, p] { ++klikniecia[p]; });
        }
        QWidget* pole_tekstu = nullptr;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->window() == w && c->isVisible() && c->isEnabled() &&
                ((qobject_cast<QLineEdit*>(c) && !static_cast<QLineEdit*>(c)->isReadOnly() &&
                  !qobject_cast<QComboBox*>(c->parentWidget())) ||
                 qobject_cast<QAbstractSpinBox*>(c))) {
                pole_tekstu = c;
                break;
            }
        if (pole_tekstu) pole_tekstu->setFocus();
        // Enter in the notes starts a new line; the price calculator's fields run "&OK" themselves.
        const bool w_notatkach = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()) ||
                                 qobject_cast<QTextEdit*>(QApplication::focusWidget());
        if ((!pole_tekstu && w_notatkach) || w->inherits("TKalk_cen")) {
            w->hide();
            continue;
        }
        auto* na_przycisku = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QPushButton* oczekiwany = na_przycisku ? na_przycisku : (b && b->isEnabled() ? b : nullptr);
        if (!oczekiwany) {
            w->hide();
            continue;
        }
        ++z_domyslnym;
        klawisz(skupiony(w), Qt::Key_Return);
        QStringList wcisniete;
        for (const auto& [p, n] : klikniecia)
            for (int i = 0; i < n; ++i) wcisniete << p->text();
        EXPECT_EQ(wcisniete, QStringList({oczekiwany->text()}))
            << nazwa(w) << ": " << wcisniete.join(", ").toStdString();
        w->hide();
    }
    EXPECT_GE(z_domyslnym, 10);
}

// Tab from the first stop reaches every field, never types into notes, and never goes back up
// and left within a group before it has come round.
TEST_F(Ekran, TabGoesThroughEveryWindowInReadingOrder) {
    msg::MessageRecorder pola_puste(msg::Answer::No);  // forms shown unfilled may say so
    for (QWidget* w : Okna()) {
        if (w == Okno_gl) continue;
        SCOPED_TRACE(nazwa(w));
        Pokaz(w);
        QList<QWidget*> pola;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->window() == w && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && pole(c))
                pola << c;
        if (pola.size() < 2) {
            w->hide();
            continue;
        }
        std::map<QWidget*, QString> teksty;
        for (QWidget* c : pola)
            if (auto* t = qobject_cast<QPlainTextEdit*>(c)) teksty[c] = t->toPlainText();
        for (QWidget* c = w->nextInFocusChain(); c != w; c = c->nextInFocusChain())
            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
                c->setFocus(Qt::TabFocusReason);
                break;
            }
        QList<QWidget*> droga;
        QWidget* pierwszy = kontrolka(QApplication::focusWidget() ? QApplication::focusWidget() : w);
        droga << pierwszy;
        for (int i = 0; i < 200; ++i) {
            klawisz(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            if (!f) break;
            f = kontrolka(f);
            if (f == pierwszy || droga.contains(f)) break;
            droga << f;
        }
        for (QWidget* c : pola)
            EXPECT_TRUE(droga.contains(c))
                << nazwa(w) << ": Tab skips " << c->metaObject()->className() << " " << c->objectName().toStdString();
        for (const auto& [c, t] : teksty)
            EXPECT_EQ(static_cast<QPlainTextEdit*>(c)->toPlainText(), t) << "Tab typed into the notes";
        // Within one container the next stop is above and to the left of the last one only where
        // Tab comes round from the end to the beginning: once.
        QStringList wstecz;
        for (qsizetype i = 1; i < droga.size(); ++i) {
            if (droga[i]->parentWidget() != droga[i - 1]->parentWidget()) continue;
            const QRect a(droga[i - 1]->mapTo(w, QPoint()), droga[i - 1]->size());
            const QRect b(droga[i]->mapTo(w, QPoint()), droga[i]->size());
            if (b.center().y() < a.top() && b.center().x() < a.left())
                wstecz << QString::fromLatin1(droga[i - 1]->metaObject()->className()) + " " +
                              droga[i - 1]->objectName() + " > " + droga[i]->metaObject()->className() + " " +
                              droga[i]->objectName();
        }
        EXPECT_LE(wstecz.size(), 1) << nazwa(w) << ": " << wstecz.join(", ").toStdString();
        w->hide();
    }
}

// ---------------------------------------------------------------- rooms after a refused date

// A date the form refuses, then the dates as they were: the rooms button shows the room
// selection again (it used to recompute silently and show nothing).
TEST_F(Ekran, RoomsButtonShowsTheSelectionAfterARefusedDate) {
    Dane_pokazowe();
    struct Forma {
        const char* nazwa;
        std::function<void()> otworz;
        std::function<TFormularz_re*()> rezerwacja;
        int przesuniecie;  // days from today of a refused arrival
    };
    // The reservation form refuses an arrival in the past, the stay form one in the future.
    Pobyt->Nowy_pobyt_formularz = [](const Nowy_pobyt& n) { Dodawanie_pb->Otworz(n); };
    const std::vector<Forma> formy = {
        {"nowa rezerwacja", [] { Rezerwa->DodawajClick(); }, [] { return static_cast<TFormularz_re*>(Dodawanie_re); },
         -3},
        {"nowy pobyt", [] { Pobyt->DodawajClick(); }, [] { return nullptr; }, 3},
    };
    for (const Forma& f : formy) {
        SCOPED_TRACE(f.nazwa);
        msg::guarded(f.otworz);
        QWidget* okno = f.rezerwacja() ? static_cast<QWidget*>(f.rezerwacja()) : Dodawanie_pb;
        ASSERT_TRUE(okno->isVisible());
        QDateEdit* od = f.rezerwacja() ? f.rezerwacja()->Datownik1 : Dodawanie_pb->Datownik1;
        QPushButton* pokoje = f.rezerwacja() ? f.rezerwacja()->Button1 : Dodawanie_pb->Button11;
        const QDate bylo = od->date();
        {
            msg::MessageRecorder rec;
            od->setDate(bylo.addDays(f.przesuniecie));
            emit od->editingFinished();
            EXPECT_EQ(rec.texts(), QStringList({QStringLiteral("Złe ustawienie daty !!!")}));
            od->setDate(bylo);
            emit od->editingFinished();
        }
        EXPECT_FALSE(Wyb_pok->isVisible());
        pokoje->click();
        EXPECT_TRUE(Wyb_pok->isVisible());
        Wyb_pok->hide();
        okno->hide();
    }
}

}  // namespace
