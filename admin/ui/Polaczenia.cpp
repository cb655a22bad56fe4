/*
 * Gives the main window's menu items and mail button their actions, and lets document remarks
 * reach the settings window's memo. It has to run after the windows are created: without Ust the
 * memo is not joined, and without Okno_gl nothing else is.
 */
#include "admin/ui/Polaczenia.h"

#include "admin/ui/Poczta.h"
#include "admin/ui/Uprawnienia_uz.h"
#include "admin/ui/Ustawienia.h"
#include "admin/ui/Uzytkownicy.h"
#include "admin/ui/Wlasciciel.h"
#include "core/Sesja.h"
#include "core/Wartosci_okien.h"
#include "core/ui/Obrazki.h"
#include "main/ui/Okno_glowne.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

void Polacz_okna_administracji() {
    if (Ust) {
        // The stored function may outlive the window; QPointer turns null when the memo is
        // destroyed, and the call then does nothing.
        const QPointer<QPlainTextEdit> memo = Ust->Memo1;
        Memo_uwag_dokumentow = [memo](const QString& uwagi) {
            if (memo) memo->setPlainText(uwagi);
        };
    }
    if (!Okno_gl) return;
    // The second function tests the very pointer the first one dereferences, both at call time.
    Okno_gl->Podlacz(
        QStringLiteral("Ustawieniasystemowe1"), [] { Ust->Otworz(); }, [] { return Ust != nullptr; });
    Okno_gl->Podlacz(
        QStringLiteral("Waciciel1"), [] { Wlasciciel->Otworz(); }, [] { return Wlasciciel != nullptr; });
    Okno_gl->Podlacz(
        QStringLiteral("Tabela1"),
        [] {
            Odswiez_uzytkownicy();
            Przyciski_uzytkownicy();
            Uzytkownicy->show();
            Uzytkownicy->raise();
        },
        [] { return Uzytkownicy != nullptr; });
    Okno_gl->Podlacz(
        QStringLiteral("Uprawnienia1"), [] { Upr_uz->Otworz(); }, [] { return Upr_uz != nullptr; });
    // The mail: the inbox when the login found new mail, and the button green again.
    const auto poczta = [] {
        // Read before it is cleared, so the inbox opens once per notice and the next press gives
        // the send tab.
        const bool nowa = Nowa_poczta == 1;
        Nowa_poczta = 0;
        if (nowa) {
            Okno_gl->Poczta->setIcon(TObrazki::Obrazek(QStringLiteral("Poczta_zielona")));
            Okno_gl->Poczta->setProperty("obrazek", QStringLiteral("Poczta_zielona"));
        }
        Pocz->Otworz(nowa);
    };
    Okno_gl->Podlacz(QStringLiteral("Po1"), poczta, [] { return Pocz != nullptr; });
    Okno_gl->Podlacz(QStringLiteral("Poczta"), poczta, [] { return Pocz != nullptr; });
}
