#pragma once
// Small helpers the guest-service windows share.
#include "platform/ui/Guarded.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <QToolButton>

namespace uslugi_ui {

// A menu item running a handler of the window through the guarded connect.
template <class W, class B>
QAction* pozycja(QMenu* menu, W* okno, const QString& tekst, void (B::*handler)(), const QString& nazwa = {},
                 QKeySequence klawisz = {}) {
    QAction* a = menu->addAction(tekst);
    if (!nazwa.isEmpty()) a->setObjectName(nazwa);
    if (!klawisz.isEmpty()) a->setShortcut(klawisz);
    ui::connectGuarded(a, &QAction::triggered, okno, [okno, handler](bool) { (okno->*handler)(); });
    return a;
}

template <class W, class B>
void przycisk(QToolButton* b, W* okno, void (B::*handler)()) {
    ui::connectGuarded(b, &QToolButton::clicked, okno, [okno, handler](bool) { (okno->*handler)(); });
}

}  // namespace uslugi_ui
