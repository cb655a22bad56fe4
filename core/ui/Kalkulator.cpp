/*
 * Starts a desktop calculator as a separate process that outlives the program, and makes the
 * button that does so. Programs are tried in list order until one starts.
 */
#include "core/ui/Kalkulator.h"

#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

QStringList Kalkulatory = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};

void Uruchom_kalkulator(const QStringList& programy) {
    for (const QString& program : programy) {
        const QString sciezka = QStandardPaths::findExecutable(program);
        // A program that is found but fails to start does not end the search.
        if (!sciezka.isEmpty() && QProcess::startDetached(sciezka, {})) return;
    }
    msg::showMessage(
        QStringLiteral("Nie znaleziono kalkulatora - zainstaluj kalkulator pulpitu (np. gnome-calculator lub kcalc)."),
        msg::Kind::Information);
}

QPushButton* Przycisk_kalkulatora(QWidget* rodzic) {
    auto* b = new QPushButton(QStringLiteral("Kalk."), rodzic);
    b->setObjectName(QStringLiteral("Kalkulator"));
    b->setToolTip(QStringLiteral("Kalkulator"));
    // The default argument is evaluated at each click, so a later change to Kalkulatory also
    // reaches buttons already made.
    ui::connectGuarded(b, &QPushButton::clicked, b, [](bool) { Uruchom_kalkulator(); });
    return b;
}
