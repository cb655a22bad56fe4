/*
 * Enables and disables the controls of registered windows by the user's rights and by the module
 * settings. Windows register under a class name; applying a set of rights walks the table from
 * Prawa(), finds each window and its controls by name, and switches them together with their
 * hints. Afterwards the callbacks given to Po_uprawnieniach run, so a window can correct the
 * result. The window registry and the callback list are shared by the whole program and hold
 * guarded pointers, so a destroyed window reads as null.
 */
#include "core/ui/Uprawnienia.h"
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <map>
#include "core/Akcja.h"
#include "core/Ustawienia.h"
#include "platform/db/Error.h"

namespace {
// One window per class: a later registration under the same class replaces the earlier one.
std::map<QString, QPointer<QObject>>& okna() {
    static std::map<QString, QPointer<QObject>> o;
    return o;
}

// findChildren searches all levels below the window but leaves out the window itself, which is
// therefore added when its own name matches.
QList<QObject*> kontrolki(QObject* okno, const QString& nazwa) {
    QList<QObject*> wynik = okno->findChildren<QObject*>(nazwa);
    if (okno->objectName() == nazwa) wynik.prepend(okno);
    return wynik;
}

bool zwiazana(const QString& nazwa) {
    for (const Prawo& p : Prawa())
        for (const Kontrolka_prawa& k : p.kontrolki)
            if (nazwa == QLatin1String(k.kontrolka)) return true;
    return false;
}

// The hint a control had before a right or a setting disabled it.
constexpr char kWlasna_podpowiedz[] = "wiru_podpowiedz";

bool powod_wylaczenia(const QString& podpowiedz) {
    return podpowiedz == Tekst_bez_uprawnien || podpowiedz == Tekst_wylaczone_w_ustawieniach;
}

// A control disabled says why where the mouse rests on it; enabled, it has its own hint back. A
// hint set for another reason (Tekst_niedostepne) is left to whoever set it.
template <class K>
void podpowiedz(K* k, bool wlaczona, const QString& powod) {
    // The hint now shown tells which state the control is in, so a reason other than the two in
    // powod_wylaczenia would later be taken for the control's own hint.
    const QString teraz = k->toolTip();
    if (teraz == Tekst_niedostepne) return;
    if (!wlaczona) {
        // The own hint is saved only on the first disabling. If a right and then a setting disable
        // the control, the second call finds a reason here and must not save it over the real
        // hint.
        if (!powod_wylaczenia(teraz)) k->setProperty(kWlasna_podpowiedz, teraz);
        k->setToolTip(powod);
        k->setStatusTip(powod);
    } else if (powod_wylaczenia(teraz)) {
        k->setToolTip(k->property(kWlasna_podpowiedz).toString());
        k->setStatusTip({});
    }
}

void wlacz_akcje(QAction* a, bool wlaczona, const QString& powod) {
    a->setEnabled(wlaczona);
    podpowiedz(a, wlaczona, powod);
    // A menu shows its items' hints, the reason of a grey one among them.
    for (QObject* w : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(w)) m->setToolTipsVisible(true);
}

void wlacz(QObject* o, bool wlaczona, const QString& powod) {
    // QMenu is a QWidget too, so it has to be tested before the widget branch; a menu is switched
    // through its menuAction.
    if (auto* menu = qobject_cast<QMenu*>(o)) {
        wlacz_akcje(menu->menuAction(), wlaczona, powod);
        // Its items go with it, so none stays an enabled action under a disabled menu; an item
        // bound to a right of its own keeps what that right says.
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && !zwiazana(a->objectName())) {
                // A submenu goes through wlacz again, so its own items follow as well.
                if (a->menu())
                    wlacz(a->menu(), wlaczona, powod);
                else
                    wlacz_akcje(a, wlaczona, powod);
            }
    } else if (auto* akcja = qobject_cast<QAction*>(o)) {
        wlacz_akcje(akcja, wlaczona, powod);
    } else if (auto* widget = qobject_cast<QWidget*>(o)) {
        widget->setEnabled(wlaczona);
        podpowiedz(widget, wlaczona, powod);
    }
}

// One row of the module table: a control and the setting that governs it. The setting is held by
// address, so each use sees its current value.
struct Przelacznik {
    const char* okno;
    const char* kontrolka;
    const QString* ustawienie;
};
}  // namespace

void Zarejestruj_okno_uprawnien(QObject* okno) {
    if (okno) Zarejestruj_okno_uprawnien(okno, okno->objectName());
}

void Zarejestruj_okno_uprawnien(QObject* okno, const QString& klasa) {
    if (okno) okna()[klasa] = okno;
}

// Searches by pointer, not by class, so a window whose class was since taken over by another
// leaves that newer entry alone. Erasing invalidates the iterator, hence the immediate return.
void Wyrejestruj_okno_uprawnien(QObject* okno) {
    for (auto it = okna().begin(); it != okna().end(); ++it)
        if (it->second == okno) {
            okna().erase(it);
            return;
        }
}

QObject* Okno_uprawnien(const QString& klasa) {
    const auto it = okna().find(klasa);
    return it == okna().end() ? nullptr : it->second.data();
}

// The result tells only whether some control was found, not whether its state changed.
bool Ustaw_kontrolke(const QString& okno, const QString& kontrolka, bool wlaczona, const QString& powod) {
    QObject* o = Okno_uprawnien(okno);
    if (!o) return false;
    const QList<QObject*> lista = kontrolki(o, kontrolka);
    for (QObject* k : lista) wlacz(k, wlaczona, powod);
    return !lista.isEmpty();
}

namespace {
std::vector<std::pair<QPointer<QObject>, std::function<void()>>>& po_uprawnieniach() {
    static std::vector<std::pair<QPointer<QObject>, std::function<void()>>> f;
    return f;
}
}  // namespace

// Only stores f; it first runs at the next application of rights. With a null okno it never runs,
// since the entry is dropped as if its window were gone.
void Po_uprawnieniach(QObject* okno, std::function<void()> f) { po_uprawnieniach().emplace_back(okno, std::move(f)); }

std::optional<QSet<QString>> Czytaj_uprawnienia(const QString& kod_uzytkownika) {
    QSet<QString> dane;
    const bool ok = Wykonaj_akcje([&](Stanowisko& st) {
        try {
            dane = Prawa_uzytkownika(st, kod_uzytkownika);
        } catch (const db::Error&) {
            throw msg::Odmowa(QStringLiteral("Nie można odczytać uprawnień użytkownika. Spróbuj zalogować się "
                                             "ponownie !"),
                              msg::Kind::Error);
        }
    });
    if (ok) return dane;
    // Takes away what an earlier user's rights had enabled before the failure is reported as
    // nullopt.
    Wylacz_uprawnienia();
    return std::nullopt;
}

void Zastosuj_uprawnienia(const QSet<QString>& dane) {
    // The destructor runs the callbacks once the loop below is over. An exception leaving a
    // callback would end the program, because destructors are noexcept by default.
    struct Potem {
        ~Potem() {
            auto& lista = po_uprawnieniach();
            std::erase_if(lista, [](const auto& p) { return p.first.isNull(); });
            // Runs over a copy, as a callback may call Po_uprawnieniach and so reallocate the
            // list; one added that way waits for the next application.
            for (const auto& p : std::vector(lista)) p.second();
        }
    } potem;
    // Where two rights bind the same control, the later one in the table decides.
    for (const Prawo& p : Prawa())
        for (const Kontrolka_prawa& k : p.kontrolki)
            Ustaw_kontrolke(k.okno, k.kontrolka, dane.contains(QLatin1String(p.kolumna)));
}

bool Zastosuj_uprawnienia(const QString& kod_uzytkownika) {
    const std::optional<QSet<QString>> dane = Czytaj_uprawnienia(kod_uzytkownika);
    if (dane) Zastosuj_uprawnienia(*dane);
    return dane.has_value();
}

void Wylacz_uprawnienia() { Zastosuj_uprawnienia(QSet<QString>()); }

// Sets the state outright without looking at the rights, so for a control that both this and
// Zastosuj_uprawnienia reach, the later call wins.
void Zastosuj_przelaczniki_modulow() {
    static const Przelacznik przelaczniki[] = {
        {"TOkno_gl", "Drukarkafiskalna1", &Drukarka_fiskalna},
        {"TOkno_gl", "Rozmowytelefoniczne1", &Centrala_telefoniczna},
        {"TEdytowanie_pb", "Button15", &Centrala_telefoniczna},
        {"TInformowanie_pb", "Button15", &Centrala_telefoniczna},
        {"TRozliczanie", "Button15", &Centrala_telefoniczna},
        {"TOkno_gl", "BarRestauracja1", &Program_gastronomiczny},
        {"TEdytowanie_pb", "Button16", &Program_gastronomiczny},
        {"TInformowanie_pb", "Button16", &Program_gastronomiczny},
        {"TRozliczanie", "Button16", &Program_gastronomiczny},
    };
    for (const Przelacznik& p : przelaczniki)
        Ustaw_kontrolke(p.okno, p.kontrolka, *p.ustawienie == QLatin1String("T"), Tekst_wylaczone_w_ustawieniach);
}

// With no window registered under the class, all its bound controls count as missing. A control
// bound by several rights is listed once for each.
QStringList Brakujace_kontrolki(const QString& okno) {
    QStringList brak;
    QObject* o = Okno_uprawnien(okno);
    for (const Prawo& p : Prawa())
        for (const Kontrolka_prawa& k : p.kontrolki)
            if (okno == QLatin1String(k.okno) && (!o || kontrolki(o, k.kontrolka).isEmpty()))
                brak << QString::fromLatin1(k.kontrolka);
    return brak;
}
