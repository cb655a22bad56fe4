/*
 * Hangs handlers on a price field through an event filter that is the field's child and is
 * destroyed with it; focus events still go on to the field.
 */
#include "stock/ui/Pola_cen.h"

#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

Pole_ceny::Pole_ceny(QLineEdit* pole, std::function<void()> wyjscie, std::function<void()> enter,
                     std::function<void()> wejscie)
    : QObject(pole), wyjscie_(std::move(wyjscie)), enter_(std::move(enter)), wejscie_(std::move(wejscie)) {
    pole->installEventFilter(this);
}

bool Pole_ceny::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::FocusOut) msg::guarded(wyjscie_);
    if (e->type() == QEvent::FocusIn && wejscie_) msg::guarded(wejscie_);
    if (e->type() == QEvent::KeyPress && enter_) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            msg::guarded(enter_);
            // Swallows the key, so Enter does not also trigger the dialog's default button.
            return true;
        }
    }
    return false;
}
