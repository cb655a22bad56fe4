// Guarded connections: a handler runs while its window lives, never while the window is being
// destroyed and a child still signals (the focus leaving a line edit as ~QWidget hides it).
#include "platform/ui/Guarded.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

int wywolania = 0;
QString ostatni;

class Okno : public QWidget {
public:
    Okno() {
        pole = new QLineEdit(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(pole);
        ui::connectGuarded(pole, &QLineEdit::editingFinished, this, [this] {
            ++wywolania;
            ostatni = pole->text();
        });
    }
    QLineEdit* pole;
};

void wpisz(QLineEdit* pole, Qt::Key key, const QString& znak) {
    QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier, znak);
    QApplication::sendEvent(pole, &k);
}

TEST(Guarded, AHandlerRunsWhileItsWindowLivesAndNotWhileItIsDestroyed) {
    wywolania = 0;
    auto* okno = new Okno;
    int sygnaly = 0;
    QObject::connect(okno->pole, &QLineEdit::editingFinished, okno->pole, [&] { ++sygnaly; });
    okno->show();
    okno->activateWindow();
    okno->pole->setFocus();
    QApplication::processEvents();
    wpisz(okno->pole, Qt::Key_1, "1");
    wpisz(okno->pole, Qt::Key_Return, "\r");
    EXPECT_EQ(wywolania, 1);
    EXPECT_EQ(ostatni, "1");
    // Typed again, the field keeps the focus into the destructor, where the focus leaving it
    // signals once more: the window is gone by then and its handler is not called.
    wpisz(okno->pole, Qt::Key_2, "2");
    delete okno;
    EXPECT_EQ(sygnaly, 2);
    EXPECT_EQ(wywolania, 1);
}

}  // namespace
