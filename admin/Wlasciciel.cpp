/*
 * Reads and writes the single FIRMA row through one column list, which supplies the names for the
 * change check, the keys of the returned map and the assignments of the update. A window loads
 * with Wczytaj_wlasciciela, keeps the odczyt it filled, and hands the same object to
 * Zapisz_wlasciciela, which checks it before writing.
 */
#include "admin/Wlasciciel.h"

#include <QStringList>

const std::vector<Pole_wlasciciela>& Pola_wlasciciela() {
    static const std::vector<Pole_wlasciciela> p = {
        {"NAZWA_1", 80},  {"NAZWA_2", 80},  {"K_P", 6},       {"MIASTO", 40},   {"ULICA", 40},
        {"NR", 10},       {"NIP", 13},      {"REGON", 9},     {"LINIA_1", 100}, {"LINIA_2", 100},
        {"LINIA_3", 100}, {"LINIA_4", 100}, {"LINIA_5", 100}, {"LINIA_6", 100}, {"LINIA_7", 100},
        {"KONTO", 50},    {"BANK", 50},     {"TEL_1", 20},    {"FAX", 20},      {"MIEJSCE", 40},
    };
    return p;
}

QMap<QString, QString> Wczytaj_wlasciciela(Stanowisko& st, Odczyt_formularza* odczyt) {
    QMap<QString, QString> d;
    st.transakcja.ensureStarted();
    // The check data is taken before the values: a save slipping in between must not be recorded
    // as already seen while the window shows older text.
    if (odczyt) {
        QStringList kolumny;
        for (const Pole_wlasciciela& p : Pola_wlasciciela()) kolumny << QLatin1String(p.kolumna);
        odczyt->Wyczysc();
        odczyt->Czytaj(st, QStringLiteral("rekord"), QStringLiteral("FIRMA"), QStringLiteral("1"),
                       QStringLiteral("1 = 1"), {}, {}, kolumny);
    }
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select * from FIRMA"));
    q.open();
    for (const Pole_wlasciciela& p : Pola_wlasciciela())
        d[QLatin1String(p.kolumna)] = q.isEmpty() ? QString() : q.asString(QLatin1String(p.kolumna));
    return d;
}

void Zapisz_wlasciciela(Stanowisko& st, const QMap<QString, QString>& dane, const Odczyt_formularza* odczyt) {
    st.transakcja.ensureStarted();
    const QString zmienione =
        QStringLiteral("Dane właściciela zostały w międzyczasie zmienione na innym stanowisku. Otwórz okno ponownie !");
    if (odczyt)
        odczyt->Sprawdz(
            st, [&](const std::vector<Roznica_odczytu>&) { return zmienione; },
            QStringLiteral("Dane właściciela są właśnie zapisywane na innym stanowisku. Spróbuj ponownie za chwilę."));
    QStringList pola;
    db::Params p;
    // Each column becomes an assignment with a parameter of the same name, so MIASTO gives "MIASTO
    // = :MIASTO". A key absent from `dane` yields an empty string and would overwrite the stored
    // text, so callers must pass the whole map.
    for (const Pole_wlasciciela& k : Pola_wlasciciela()) {
        const QString nazwa = QLatin1String(k.kolumna);
        pola << nazwa + QStringLiteral(" = :") + nazwa;
        p.push_back({nazwa, dane.value(nazwa)});
    }
    Chroniony_zapis(zmienione,
                    [&] { Wykonaj(st, QStringLiteral("update FIRMA set ") + pola.join(QStringLiteral(", ")), p); });
}
