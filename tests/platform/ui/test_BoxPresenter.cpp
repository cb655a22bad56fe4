// The real box presenter: a modeless question leaves the other windows usable while it waits.
#include "platform/ui/BoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QMessageBox* otwarte_pytanie() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

TEST(BoxPresenter, ModelessQuestionHasNoIconNoOwnerAndBlocksNoWindow) {
    QWidget okno;
    okno.show();
    okno.activateWindow();
    struct Stan {
        bool znaleziona = false;
        bool modalne = true;
        bool ikona = true;
        bool wlasciciel = true;
    } s;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = otwarte_pytanie();
        if (!box) return;
        s.znaleziona = true;
        s.modalne = QApplication::activeModalWidget() != nullptr || box->isModal();
        s.ikona = box->icon() != QMessageBox::NoIcon;
        s.wlasciciel = box->parentWidget() != nullptr;
        box->button(QMessageBox::Yes)->click();
    });
    QTimer::singleShot(5000, [] {  // the box never showed: end the wait
        if (QMessageBox* box = otwarte_pytanie()) box->button(QMessageBox::No)->click();
    });
    // What askYesNoModeless hands the presenter (the test main records every box otherwise).
    msg::Message m{"Budzenie - godz.07:00", "Pokój 102, p.Ewa Lis", msg::Kind::Plain, true, msg::Buttons::YesNo, true};
    EXPECT_EQ(ui::presentBox(m), msg::Answer::Yes);
    EXPECT_TRUE(s.znaleziona);
    EXPECT_FALSE(s.modalne);
    EXPECT_FALSE(s.ikona);
    EXPECT_FALSE(s.wlasciciel);
}

}  // namespace
