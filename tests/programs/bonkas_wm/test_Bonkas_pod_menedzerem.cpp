// Bonkas started beside the login panel on a desktop with a window manager (openbox on a virtual X
// server): its window and its notice open without taking the keyboard from the panel, so what the
// operator types goes on into the password box.
#include "core/Procedury.h"
#include "tests/support/db/TestDatabase.h"

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_connection_t* X() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char* nazwa) {
    const auto c = xcb_intern_atom(X(), 0, uint16_t(std::strlen(nazwa)), nazwa);
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(X(), c, nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// The windows the window manager manages, with the process that made each.
std::vector<std::pair<xcb_window_t, quint32>> zarzadzane() {
    const xcb_window_t korzen = xcb_setup_roots_iterator(xcb_get_setup(X())).data->root;
    const auto c = xcb_get_property(X(), 0, korzen, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 4096);
    xcb_get_property_reply_t* r = xcb_get_property_reply(X(), c, nullptr);
    std::vector<std::pair<xcb_window_t, quint32>> wynik;
    if (!r) return wynik;
    const auto* d = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) {
        const auto p = xcb_get_property(X(), 0, d[i], atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1);
        xcb_get_property_reply_t* pr = xcb_get_property_reply(X(), p, nullptr);
        const quint32 pid =
            pr && xcb_get_property_value_length(pr) >= 4 ? *static_cast<const quint32*>(xcb_get_property_value(pr)) : 0;
        free(pr);
        wynik.emplace_back(d[i], pid);
    }
    free(r);
    return wynik;
}

// The window the X server sends the keys to.
xcb_window_t fokus() {
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(X(), xcb_get_input_focus(X()), nullptr);
    const xcb_window_t w = r ? r->focus : xcb_window_t(XCB_WINDOW_NONE);
    free(r);
    return w;
}

bool czekaj(const std::function<bool()>& warunek, int ms) {
    QElapsedTimer t;
    t.start();
    while (!warunek()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

class Bonkas_pod_menedzerem : public testdb::DbTest {
protected:
    void SetUp() override {
        if (!X()) GTEST_SKIP() << "no X server";
        ASSERT_TRUE(czekaj([] { return fokus() != XCB_WINDOW_NONE; }, 10000)) << "no window manager";
        testdb::DbTest::SetUp();
    }
    void TearDown() override {
        if (X()) testdb::DbTest::TearDown();
    }
};

// The workstation shows its login panel with the keyboard in the password box; Bonkas starts (with
// a print the last run left, so that its notice opens too): its windows come up, and the keys
// still go to the panel.
TEST_F(Bonkas_pod_menedzerem, ItsWindowAndNoticeNeverTakeTheKeyboardFromTheLoginPanel) {
    Wykonaj_sql("update SYSTEM set PORT = 3");
    Wykonaj_sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR, DF) values (5, 'PA', 'PA/5/2024', 'D')");
    Wykonaj_sql("insert into FISK_DRUK (ID_DOK, STAN, DF) values (5, 'D', '')");
    Proc->IBTransaction1.commit();
    QWidget panel;
    panel.setWindowTitle("Logowanie");
    auto* haslo = new QLineEdit(&panel);
    auto* uklad = new QVBoxLayout(&panel);
    uklad->addWidget(haslo);
    panel.show();
    panel.activateWindow();
    haslo->setFocus();
    const xcb_window_t okno_panelu = xcb_window_t(panel.winId());
    ASSERT_TRUE(czekaj([&] { return fokus() == okno_panelu && QApplication::focusWidget() == haslo; }, 10000));

    QTemporaryDir folder;
    QFile ini(folder.filePath("wiru.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(path.toUtf8());
    ini.close();
    QProcess bonkas;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", folder.path());
    env.insert("WIRU_NO_BOXES", "1");
    bonkas.setProcessEnvironment(env);
    bonkas.setWorkingDirectory(folder.path());
    QTcpServer wolny;  // a port free now, for Bonkas's requests
    ASSERT_TRUE(wolny.listen(QHostAddress::LocalHost));
    const quint16 port = wolny.serverPort();
    wolny.close();
    bonkas.start(BONKAS_EXE, {"--port", QString::number(port)});
    ASSERT_TRUE(bonkas.waitForStarted(10000));
    // Its window and its notice, managed by the window manager.
    const auto okna_bonkasa = [&] {
        int n = 0;
        for (const auto& [okno, pid] : zarzadzane()) n += pid == quint32(bonkas.processId());
        return n;
    };
    ASSERT_TRUE(czekaj([&] { return okna_bonkasa() >= 2; }, 20000))
        << QString::fromUtf8(bonkas.readAllStandardError()).toStdString();
    czekaj([] { return false; }, 1000);  // a window manager that gives the focus late gives it by now
    EXPECT_EQ(fokus(), okno_panelu) << "Bonkas took the keyboard";
    EXPECT_EQ(QApplication::focusWidget(), haslo);
    bonkas.terminate();
    bonkas.waitForFinished(15000);
}

}  // namespace
