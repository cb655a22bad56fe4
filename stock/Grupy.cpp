#include "stock/Grupy.h"

#include "platform/messages/Odmowa.h"

namespace {
void sprawdz(const QString& nazwa) {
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
    if (Wykonaj(st, QStringLiteral("update GRUPY set NAZWA_GR = :NAZWA_GR where ID_GR = :ID_GR and ID_GR <> 0"),
                {{"NAZWA_GR", nazwa}, {"ID_GR", id_gr}}) == 0)
        msg::odmow(QStringLiteral("Tej grupy już nie ma !"));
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
