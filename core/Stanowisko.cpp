#include "core/Stanowisko.h"

#include "core/Procedury.h"
#include "core/Ustawienia.h"

Stanowisko Biezace_stanowisko() {
    return {Proc->IBDatabase1, Proc->IBTransaction1, Kod_uzytkownika,
            Nazwa_komputera,   Sposob_numeracji,     {Taksa_1, Taksa_2, Taksa_3}};
}

int Wykonaj(Stanowisko& st, const QString& sql, const db::Params& p) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.execute();
    return int(q.rowsAffected());
}

qint64 Liczba(Stanowisko& st, const QString& sql, const db::Params& p) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.open();
    return q.isEmpty() || q.isNull(q.fieldName(0)) ? 0 : q.value(0).toLongLong();
}
