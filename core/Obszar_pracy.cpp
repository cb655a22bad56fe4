/*
 * Hands out work-area keys, deletes or unmarks the rows filed under them, and closes dependent
 * windows before an area goes. Obszar_okna::Wez frees the old key and draws a new one; Zwolnij
 * first runs the callbacks in the process-wide list, then clears the database. The free functions
 * work in the caller's Stanowisko, while Obszar_okna starts an action of its own for each step.
 */
#include "core/Obszar_pracy.h"

#include "core/Akcja.h"
#include "core/Procedury.h"

#include <QPointer>

#include <utility>
#include <vector>

const QStringList& Tabele_robocze() {
    static const QStringList t{"TEMP_01",  "TEMP_02", "TEMP_07",   "TEMP_08",   "TEMP_09", "TEMP_11", "TEMP_12",
                               "L_POZREZ", "L_POZOB", "ZN_OKRESU", "ZN_WYBORU", "RUCH",    "KT"};
    return t;
}

QString Nowy_obszar(Stanowisko& st) {
    const qint64 n = Liczba(st, QStringLiteral("select gen_id(GEN_OBSZAR, 1) from RDB$DATABASE"));
    // The number is cut from komp first, so a call made inside area "REC1.41" gives "REC1.42" and
    // not "REC1.41.42".
    return Stanowisko_obszaru(st.komp) + u'.' + QString::number(n);
}

QString Stanowisko_obszaru(const QString& obszar) { return obszar.section(u'.', 0, 0); }

namespace {
// Rows of the areas the condition (binding :K, and :P where it has one) selects.
void zwolnij(Stanowisko& st, const QString& warunek, const db::Params& p) {
    for (const QString& t : Tabele_robocze()) Wykonaj(st, "delete from " + t + " where " + warunek, p);
    Wykonaj(st, "update L_GOSCIE set F = 'W', KOMP = '' where " + warunek, p);
    for (const char* t : {"L_REZERWA", "L_POBYT"})
        Wykonaj(st, "update " + QLatin1String(t) + " set ZNAK = '', KOMP = '' where " + warunek, p);
}
}  // namespace

void Zwolnij_obszar(Stanowisko& st, const QString& obszar) {
    // An empty key would match the rows whose KOMP was blanked on release and reset their marks.
    if (obszar.isEmpty()) return;
    zwolnij(st, QStringLiteral("KOMP = :K"), {{QStringLiteral("K"), obszar}});
}

void Zwolnij_obszary_stanowiska(Stanowisko& st, const QString& stanowisko) {
    if (stanowisko.isEmpty()) return;
    // The dot in :P keeps "REC1" from also matching "REC10.7".
    zwolnij(st, QStringLiteral("(KOMP = :K or KOMP starting with :P)"),
            {{QStringLiteral("K"), stanowisko}, {QStringLiteral("P"), stanowisko + u'.'}});
}

namespace {
struct Zamykajacy {
    QPointer<QObject> okno;
    std::function<void(const QString&)> zamknij;
};
std::vector<Zamykajacy>& zamykajacy() {
    static std::vector<Zamykajacy> z;
    return z;
}
}  // namespace

void Przy_zwalnianiu_obszaru(QObject* okno, std::function<void(const QString& obszar)> zamknij) {
    zamykajacy().push_back({okno, std::move(zamknij)});
}

void Zamknij_okna_obszaru(const QString& obszar) {
    if (obszar.isEmpty()) return;
    auto& z = zamykajacy();
    std::erase_if(z, [](const Zamykajacy& x) { return x.okno.isNull(); });
    // A window closed here may free an area of its own and so register or close others.
    const std::vector<Zamykajacy> teraz = z;
    // The pointer is tested again because an earlier callback may have destroyed a later window.
    for (const Zamykajacy& x : teraz)
        if (x.okno) x.zamknij(obszar);
}

const QString& Obszar_okna::Wez() {
    Zwolnij();
    klucz_ = Wynik_akcji([](Stanowisko& st) { return Nowy_obszar(st); });
    return klucz_;
}

void Obszar_okna::Zwolnij() {
    if (klucz_.isEmpty()) return;
    // Emptied before any callback runs, so a nested Zwolnij on this object returns at once.
    const QString obszar = std::exchange(klucz_, QString());
    Zamknij_okna_obszaru(obszar);
    if (!Proc || !Proc->IBDatabase1.isAttached()) return;
    Wykonaj_akcje([&](Stanowisko& st) { Zwolnij_obszar(st, obszar); });
}
