/*
 * Joins the room plan to the main window and turns its popup clicks into commands. Wstaw_plan
 * builds the grid, legend and hint panel, hands the window its redraw hooks and registers the
 * popup items by name. A right click first has the grid work out what lies at that point, which
 * fills the shared variables for date, room, reservation and stay; the chosen item then reaches
 * Akcja_popup, which reads those variables and calls the matching hook of Akcje_z_planu.
 */
#include "main/ui/Okno_glowne_plan.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/ui/Odswiezanie.h"
#include "main/Plan_akcje.h"
#include "main/ui/Okno_glowne.h"
#include "main/ui/Plan_widok.h"
#include "main/ui/Plan_wydruk.h"

#include <QAction>
#include <QMenu>

// Starts with every hook empty, so dostepna refuses all items until the program fills it; it is
// read at each call, so hooks may be set after Wstaw_plan.
Akcje_planu Akcje_z_planu;

const std::vector<Pozycja_popup>& Pozycje_popup_planu() {
    static const std::vector<Pozycja_popup> pozycje = {
        {"Nowarezerwacja1", "Nowa rezerwacja"},
        {"Edycjarezerwacji1", "Edycja rezerwacji"},
        {"Informacjaorezerwacji1", "Informacja o rezerwacji"},
        {"Podzielrezerwacj1", "Podziel rezerwację"},
        {"Poczrezerwacj1", "Połącz rezerwację"},
        {"Potwierdzenierezerwacji1", "Drukuj potwierdzenie rezerwacji"},
        {"Usuniecierezerwcji1", "Usunięcie rezerwacji"},
        {"MenuItem1", "-"},
        {"Nowypobyt1", "Nowy pobyt"},
        {"Edycjapobytu1", "Edycja pobytu"},
        {"Informacjaopobycie1", "Informacja o pobycie"},
        {"Rozliczeniepobytu1", "Rozliczenie pobytu"},
        {"Rozliczwiele1", "Rozlicz wiele pobytów"},
        {"Zakoczeniepobytu1", "Zakończenie pobytu"},
        {"Podzielpobyt1", "Podziel pobyt"},
        {"Poczpobyt1", "Połącz pobyt"},
        {"Usuniciepobytu1", "Usunięcie pobytu"},
    };
    return pozycje;
}

namespace {
// Items 2-7 act on the reservation under the mouse, 10-17 on the stay.
bool rezerwacyjna(const QString& pozycja) {
    const auto& p = Pozycje_popup_planu();
    // Indexes count from 0: 1 is "Edycjarezerwacji1" and 6 "Usuniecierezerwcji1". An item inserted
    // before or among them shifts the range, and its neighbour would go to the stay hook.
    for (size_t i = 1; i <= 6; ++i)
        if (pozycja == QLatin1String(p[i].nazwa)) return true;
    return false;
}

bool dostepna(const QString& pozycja) {
    const Akcje_planu& a = Akcje_z_planu;
    const bool hak = pozycja == QLatin1String("Nowarezerwacja1") ? bool(a.Nowa_rezerwacja)
                     : pozycja == QLatin1String("Nowypobyt1")    ? bool(a.Nowy_pobyt)
                     : rezerwacyjna(pozycja)                     ? bool(a.Rezerwacja)
                                                                 : bool(a.Pobyt);
    return hak && (!a.Dostepna || a.Dostepna(pozycja));
}
}  // namespace

void Akcja_popup(const QString& pozycja) {
    // Checked here as well as in the menu, since a direct call may name an item whose hook is
    // empty, and calling an empty std::function throws.
    if (!dostepna(pozycja)) return;
    const Akcje_planu& a = Akcje_z_planu;
    if (pozycja == QLatin1String("Nowarezerwacja1")) {
        const Dni_z_planu d = Dni_nowej_rezerwacji(Data_na_planie, Data_dzis());
        a.Nowa_rezerwacja({d.od, d.do_, Pokoj_na_planie, 0});
    } else if (pozycja == QLatin1String("Nowypobyt1")) {
        const Dni_z_planu d = Dni_nowego_pobytu(Data_na_planie, Data_dzis());
        const int przyjazdy = Wynik_akcji([&](Stanowisko& st) { return Przyjazdy_dnia(st, d.od); });
        // Takes Rezerwacja_pod_mysza, which falls back to 0 off a reservation;
        // Rezerwacja_na_planie keeps the last one met and could check in the wrong booking.
        a.Nowy_pobyt({d.od, d.do_, Pokoj_na_planie, przyjazdy, Rezerwacja_pod_mysza});
    } else if (rezerwacyjna(pozycja)) {
        a.Rezerwacja(pozycja, Rezerwacja_na_planie);
    } else {
        a.Pobyt(pozycja, Pobyt_na_planie);
    }
}

TPlan* Wstaw_plan(TOkno_gl* okno) {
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
    okno->Podlacz(QStringLiteral("Drukuj1"), [plan] {
        // The model is read when the command runs, so the printout has the month shown at that
        // moment.
        const auto& model = plan->SG1->Model();
        Drukuj_plan_miesiaca(model.Rok(), model.Miesiac());
    });

    // The popup: which items show follows the mouse; enabling follows the rights.
    auto* menu = new QMenu(plan->SG1);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->setToolTipsVisible(true);
    for (const Pozycja_popup& p : Pozycje_popup_planu()) {
        if (QLatin1String(p.tytul) == QLatin1String("-")) {
            menu->addSeparator()->setObjectName(QString::fromLatin1(p.nazwa));
            continue;
        }
        const QString nazwa = QString::fromLatin1(p.nazwa);
        // The action must carry its name before Podlacz, which is given nothing but that name to
        // find it by.
        menu->addAction(QString::fromUtf8(p.tytul))->setObjectName(nazwa);
        okno->Podlacz(
            nazwa, [nazwa] { Akcja_popup(nazwa); }, [nazwa] { return dostepna(nazwa); });
    }
    // An empty list hides the plan's items until the mouse has first been over the grid.
    TPlan_widok::Ustaw_pozycje_menu(menu, {});
    QObject::connect(plan->SG1, &TPlan_widok::Pozycje_menu, menu,
                     [menu](const QStringList& widoczne) { TPlan_widok::Ustaw_pozycje_menu(menu, widoczne); });
    // The grid's scroll area takes its viewport's context menu event: the point is in viewport
    // coordinates, like the mouse tracking's.
    plan->SG1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The popup's items tell what lies under the mouse: the hint goes while it is open, and the
    // messages its commands show never stand over a hint left behind.
    QObject::connect(plan->SG1, &QWidget::customContextMenuRequested, menu, [plan, menu, panel](const QPoint& pozycja) {
        // Evaluates the clicked point itself, as the grid may have scrolled since the last move.
        // The visible items are set before the menu opens, and the hint this call may show is
        // hidden again.
        plan->SG1->Zm_pol_myszy(pozycja);
        panel->hide();
        menu->popup(plan->SG1->viewport()->mapToGlobal(pozycja));
    });
    return plan;
}
