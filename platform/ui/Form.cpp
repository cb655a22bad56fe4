#include "platform/ui/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace ui {

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

void Form::centre() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect r = frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
}

void Form::closeEvent(QCloseEvent* event) {
    hide();
    event->ignore();
}

}  // namespace ui
