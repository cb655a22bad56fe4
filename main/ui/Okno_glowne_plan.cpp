#include "main/ui/Okno_glowne_plan.h"

#include "core/ui/Odswiezanie.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Plan_widok.h"
#include "main/ui/Plan_wydruk.h"
#include "platform/ui/Guarded.h"

#include <QAction>

void Wstaw_plan(TOkno_gl* okno) {
    auto* plan = new TPlan(okno);
    auto* panel = new TPanel_podpowiedzi(okno->centralWidget());
    panel->move(328, 4);
    panel->hide();
    Polacz_plan(plan->SG1, panel, plan->Legenda);
    okno->Ustaw_plan(plan);
    okno->Rysuj_plan = [plan] { plan->SG1->Zmiana_daty(); };
    okno->Przygotuj_plan = [plan] { plan->Przygotuj(); };
    okno->Ukryj_podpowiedz = [panel] { panel->hide(); };
    okno->Zmiana_wsp = [plan] { plan->SG1->Zmiana_wsp(); };
    if (Odswiezanie) {
        Odswiezanie->Przerysuj_plan = [okno] { okno->Zmiana_daty(); };
        Odswiezanie->Plan_widoczny = [okno] { return okno->Zalogowany(); };
    }
    if (QAction* drukuj = okno->Pozycja(QStringLiteral("Drukuj1"))) {
        ui::connectGuarded(drukuj, &QAction::triggered, okno, [plan] {
            const auto& model = plan->SG1->Model();
            Drukuj_plan_miesiaca(model.Rok(), model.Miesiac());
        });
    }
}
