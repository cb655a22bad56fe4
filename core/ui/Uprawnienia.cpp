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
std::map<QString, QPointer<QObject>>& okna() {
    static std::map<QString, QPointer<QObject>> o;
    return o;
}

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

void wlacz(QObject* o, bool wlaczona) {
    if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->menuAction()->setEnabled(wlaczona);
        // Its items go with it, so none stays an enabled action under a disabled menu; an item
        // bound to a right of its own keeps what that right says.
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && !zwiazana(a->objectName())) {
                if (a->menu())
                    wlacz(a->menu(), wlaczona);
                else
                    a->setEnabled(wlaczona);
            }
    } else if (auto* akcja = qobject_cast<QAction*>(o))
        akcja->setEnabled(wlaczona);
    else if (auto* widget = qobject_cast<QWidget*>(o))
        widget->setEnabled(wlaczona);
}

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

bool Ustaw_kontrolke(const QString& okno, const QString& kontrolka, bool wlaczona) {
    QObject* o = Okno_uprawnien(okno);
    if (!o) return false;
    const QList<QObject*> lista = kontrolki(o, kontrolka);
    for (QObject* k : lista) wlacz(k, wlaczona);
    return !lista.isEmpty();
}

namespace {
std::vector<std::pair<QPointer<QObject>, std::function<void()>>>& po_uprawnieniach() {
    static std::vector<std::pair<QPointer<QObject>, std::function<void()>>> f;
    return f;
}
}  // namespace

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
    Wylacz_uprawnienia();
    return std::nullopt;
}

void Zastosuj_uprawnienia(const QSet<QString>& dane) {
    struct Potem {
        ~Potem() {
            auto& lista = po_uprawnieniach();
            std::erase_if(lista, [](const auto& p) { return p.first.isNull(); });
            for (const auto& p : std::vector(lista)) p.second();
        }
    } potem;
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
    for (const Przelacznik& p : przelaczniki) Ustaw_kontrolke(p.okno, p.kontrolka, *p.ustawienie == QLatin1String("T"));
}

QStringList Brakujace_kontrolki(const QString& okno) {
    QStringList brak;
    QObject* o = Okno_uprawnien(okno);
    for (const Prawo& p : Prawa())
        for (const Kontrolka_prawa& k : p.kontrolki)
            if (okno == QLatin1String(k.okno) && (!o || kontrolki(o, k.kontrolka).isEmpty()))
                brak << QString::fromLatin1(k.kontrolka);
    return brak;
}
