// The program's own window rules, with no window manager: whose a window is when its owner goes,
// windows minimised and restored with their owner by the program's own call, a window brought
// forward with its minimised owners, and typed work that only deletes text.
#include "platform/ui/Form.h"
#include "platform/ui/Owners.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class Wlasciciele : public ::testing::Test {
protected:
    void SetUp() override {
        glowne_ = std::make_unique<ui::Form>();
        glowne_->setWindowTitle(QStringLiteral("główne"));
        ui::setMainWindow(glowne_.get());
        glowne_->show();
        QApplication::setActiveWindow(glowne_.get());
    }
    void TearDown() override {
        okna_.clear();
        ui::setMainWindow(nullptr);
        glowne_.reset();
    }
    // A form opened from the window `z` (active when it opens), shown and active.
    ui::Form* otworz(QWidget* z) {
        QApplication::setActiveWindow(z);
        okna_.push_back(std::make_unique<ui::Form>());
        ui::Form* f = okna_.back().get();
        f->setWindowTitle(QStringLiteral("okno %1").arg(okna_.size()));
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    QWidget* glowne() const { return glowne_.get(); }

private:
    std::unique_ptr<ui::Form> glowne_;
    std::vector<std::unique_ptr<ui::Form>> okna_;
};

// A window whose owner hid or closed belongs to that owner's owner (the main window when that one
// is gone too); the windows of its own stay its own.
TEST_F(Wlasciciele, AWindowWhoseOwnerHidOrClosedBelongsToThatOwnersOwner) {
    const std::pair<const char*, std::function<void(QWidget*)>> sposoby[] = {
        {"hidden", [](QWidget* w) { w->hide(); }},
        {"closed", [](QWidget* w) { w->close(); }},
    };
    for (const auto& [jak, zamknij] : sposoby) {
        SCOPED_TRACE(jak);
        QWidget* lista = otworz(glowne());
        QWidget* formularz = otworz(lista);
        QWidget* z_formularza = otworz(formularz);
        ASSERT_EQ(ui::ownerOf(lista), glowne());
        ASSERT_EQ(ui::ownerOf(formularz), lista);
        zamknij(lista);
        EXPECT_FALSE(lista->isVisible());
        EXPECT_EQ(ui::ownerOf(formularz), glowne());
        EXPECT_EQ(ui::ownerOf(z_formularza), formularz);
        zamknij(formularz);
        EXPECT_EQ(ui::ownerOf(z_formularza), glowne());
        // The last of the chain goes too: what it opened is the main window's.
        QWidget* nowy = otworz(z_formularza);
        zamknij(z_formularza);
        EXPECT_EQ(ui::ownerOf(nowy), glowne());
        zamknij(nowy);
    }
}

// Minimised and restored by the program (no window manager does it here), a window takes the
// windows it owns with it, and theirs; the others stay as they are. For a while after it came back
// they stay back, whatever late report minimises one of them.
TEST_F(Wlasciciele, OwnedWindowsAreMinimisedAndRestoredWithTheirOwnerByTheProgram) {
    QWidget* lista = otworz(glowne());
    QWidget* formularz = otworz(lista);
    QWidget* inny = otworz(glowne());
    const auto zminimalizowane = [&] {
        std::vector<bool> w;
        for (const QWidget* o : {glowne(), lista, formularz, inny}) w.push_back(o->isMinimized());
        return w;
    };
    glowne()->setWindowState(glowne()->windowState() | Qt::WindowMinimized);
    EXPECT_EQ(zminimalizowane(), std::vector<bool>({true, true, true, true}));
    glowne()->setWindowState(glowne()->windowState() & ~Qt::WindowMinimized);
    EXPECT_EQ(zminimalizowane(), std::vector<bool>({false, false, false, false}));
    for (const QWidget* o : {lista, formularz, inny}) EXPECT_TRUE(o->isVisible());
    // A report of the earlier state arriving late minimises the list again: it comes back with its
    // form once the window manager has had its say.
    QApplication::processEvents();  // the platform's own reports of the restore
    lista->setWindowState(lista->windowState() | Qt::WindowMinimized);
    EXPECT_EQ(zminimalizowane(), std::vector<bool>({false, true, true, false}));
    QElapsedTimer czas;
    czas.start();
    while (czas.elapsed() < 1300) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(zminimalizowane(), std::vector<bool>({false, false, false, false}));
    // The list alone: its form goes with it, the main window and the other form stay.
    lista->showMinimized();
    EXPECT_EQ(zminimalizowane(), std::vector<bool>({false, true, true, false}));
    lista->showNormal();
    EXPECT_EQ(zminimalizowane(), std::vector<bool>({false, false, false, false}));
}

// A window brought forward (a refusal naming it) comes back with every owner above which it
// stands, restored, and takes the focus.
TEST_F(Wlasciciele, AWindowBroughtForwardRestoresItsMinimisedOwners) {
    QWidget* lista = otworz(glowne());
    QWidget* formularz = otworz(lista);
    const std::pair<const char*, std::vector<QWidget*>> przypadki[] = {
        {"the main window minimised", {glowne()}},
        {"the list minimised", {lista}},
        {"each of them minimised by itself", {glowne(), lista, formularz}},
    };
    for (const auto& [jak, minimalizowane] : przypadki) {
        SCOPED_TRACE(jak);
        for (QWidget* o : minimalizowane) o->setWindowState(o->windowState() | Qt::WindowMinimized);
        ASSERT_TRUE(formularz->isMinimized());
        ui::bringForward(formularz);
        for (const QWidget* o : {glowne(), lista, formularz})
            EXPECT_FALSE(o->isMinimized()) << o->windowTitle().toStdString();
        EXPECT_EQ(QApplication::activeWindow(), formularz);
    }
}

// Typed work is whatever changes a field's text, a key that only deletes among it; moving in a
// field is none. A window whose typing holds no work never has any.
TEST_F(Wlasciciele, TypedWorkIsEveryKeyThatChangesTextDeletingOnesToo) {
    ui::Form* formularz = otworz(glowne());
    auto* linia = new QLineEdit(QStringLiteral("Kowalski"), formularz);
    auto* notatka = new QPlainTextEdit(QStringLiteral("uwagi"), formularz);
    auto* liczba = new QSpinBox(formularz);
    liczba->setValue(5);
    linia->setCursorPosition(4);
    const struct {
        const char* opis;
        QWidget* pole;
        int klawisz;
        QString tekst;
        bool praca;
    } przypadki[] = {
        {"Backspace in a line", linia, Qt::Key_Backspace, {}, true},
        {"Delete in a line", linia, Qt::Key_Delete, {}, true},
        {"Backspace in a note", notatka, Qt::Key_Backspace, {}, true},
        {"Delete in a note", notatka, Qt::Key_Delete, {}, true},
        {"Backspace in a number", liczba, Qt::Key_Backspace, {}, true},
        {"a letter in a line", linia, Qt::Key_A, QStringLiteral("a"), true},
        {"Left in a line", linia, Qt::Key_Left, {}, false},
        {"End in a note", notatka, Qt::Key_End, {}, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        formularz->hide();
        formularz->show();  // shown again: nothing typed yet
        ASSERT_FALSE(ui::hasTypedInput(formularz));
        p.pole->setFocus();
        QKeyEvent k(QEvent::KeyPress, p.klawisz, Qt::NoModifier, p.tekst);
        QApplication::sendEvent(p.pole, &k);
        EXPECT_EQ(ui::hasTypedInput(formularz), p.praca);
    }
    ui::Form* lista = otworz(glowne());
    ui::setHoldsNoWork(lista);
    auto* szukaj = new QLineEdit(QStringLiteral("abc"), lista);
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(szukaj, &k);
    EXPECT_FALSE(ui::hasTypedInput(lista));
}

}  // namespace
