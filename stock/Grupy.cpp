/*
 * Adds, renames and looks up rows of GRUPY through the connection and transaction of the
 * Stanowisko passed in. Both writes refuse a blank name before any SQL runs. The rename that takes
 * an Odczyt_formularza first checks the row against that earlier reading, then hands over to the
 * plain rename.
 */
#include "stock/Grupy.h"

#include "platform/messages/Odmowa.h"

namespace {
void sprawdz(const QString& nazwa) {
    // Trimming serves the test only: the name is bound as typed, outer spaces included.
    if (nazwa.trimmed().isEmpty()) msg::odmow(QStringLiteral("Musisz podać nazwę grupy !"));
}
}  // namespace

int Dodaj_grupe(Stanowisko& st, const QString& nazwa) {
    sprawdz(nazwa);
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("insert into GRUPY (NAZWA_GR) values (:NAZWA_GR) returning ID_GR"));
    q.bind("NAZWA_GR", nazwa);
    q.execute();
    return int(q.asInt("ID_GR"));
}

void Popraw_grupe(Stanowisko& st, int id_gr, const QString& nazwa) {
    sprawdz(nazwa);
    // Zero rows updated means the group is gone or the key is 0; both get the same refusal.
    if (Wykonaj(st, QStringLiteral("update GRUPY set NAZWA_GR = :NAZWA_GR where ID_GR = :ID_GR and ID_GR <> 0"),
                {{"NAZWA_GR", nazwa}, {"ID_GR", id_gr}}) == 0)
        msg::odmow(QStringLiteral("Tej grupy już nie ma !"));
}

Odczyt_formularza Odczyt_grupy(Stanowisko& st, int id_gr) {
    Odczyt_formularza o;
    if (id_gr == 0 || o.Czytaj_rekord(st, QStringLiteral("rekord"), QStringLiteral("GRUPY"), QStringLiteral("ID_GR"),
                                      id_gr, QStringLiteral("NAZWA_GR"))
                          .empty())
        msg::odmow(QStringLiteral("Tej grupy już nie ma !"));
    return o;
}

void Popraw_grupe(Stanowisko& st, int id_gr, const QString& nazwa, const Odczyt_formularza& odczyt) {
    const std::vector<Wiersz_odczytany>& w = odczyt.Wiersze(QStringLiteral("rekord"));
    // Messages use the name as it was read, so the user recognises the group; the new name stands
    // in when no row was read.
    const Nazwa_rekordu n{QStringLiteral("Grupa ") + (w.empty() ? nazwa : w.front().opis.trimmed()),
                          Nazwa_rekordu::Zenski};
    Chroniony_zapis(n.Zmieniony(), [&] {
        // The check has to come before the update, which would itself alter the row being
        // compared.
        odczyt.Sprawdz_rekord(st, n, QStringLiteral("rekord"));
        Popraw_grupe(st, id_gr, nazwa);
    });
}

QString Nazwa_grupy(Stanowisko& st, int id_gr) {
    if (id_gr == 0) return {};
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select NAZWA_GR from GRUPY where ID_GR = :ID_GR"));
    q.bind("ID_GR", id_gr);
    q.open();
    return q.isEmpty() ? QString() : q.asString("NAZWA_GR");
}
