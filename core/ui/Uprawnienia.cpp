#include "core/ui/Uprawnienia.h"
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <map>
#include "core/Akcja.h"
#include "core/Ustawienia.h"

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

void wlacz(QObject* o, bool wlaczona) {
    if (auto* menu = qobject_cast<QMenu*>(o))
        menu->menuAction()->setEnabled(wlaczona);
    else if (auto* akcja = qobject_cast<QAction*>(o))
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

void Zastosuj_uprawnienia(const QString& kod_uzytkownika) {
    struct Potem {
        ~Potem() {
            auto& lista = po_uprawnieniach();
            std::erase_if(lista, [](const auto& p) { return p.first.isNull(); });
            for (const auto& p : std::vector(lista)) p.second();
        }
    } potem;
    const QSet<QString> dane = Wynik_akcji([&](Stanowisko& st) { return Prawa_uzytkownika(st, kod_uzytkownika); });
    for (const Prawo& p : Prawa())
        for (const Kontrolka_prawa& k : p.kontrolki)
            Ustaw_kontrolke(k.okno, k.kontrolka, dane.contains(QLatin1String(p.kolumna)));
}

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
