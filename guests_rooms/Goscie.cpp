#include "guests_rooms/Goscie.h"

#include "core/Procedury.h"
#include "core/Zaokraglanie.h"
#include "platform/db/Database.h"
#include "platform/messages/Odmowa.h"

bool Oplata_taryfy(const Stanowisko& st, int nr_tk, double& oplata) {
    if (nr_tk < 1 || nr_tk > 3) return false;
    oplata = st.taksy[nr_tk - 1];
    return true;
}

int Obsadz_miejsce(Stanowisko& st, int pokoj, int slot, const Wybrany_gosc& gosc) {
    db::Query q(st.polaczenie, st.transakcja);
    const db::Params miejsce = {{"POK", pokoj}, {"POZ", slot}, {"KOMP", st.komp}};
    const auto wykonaj = [&](const QString& sql, const db::Params& p) {
        try {
            q.setSql(sql);
            q.bind(p);
            q.execute();
        } catch (const db::Error&) {
            throw msg::Odmowa(sql);  // the failed statement, as the data module reports it
        }
    };
    q.setSql("select ID_GO from L_POZOB where ((NR_POK = :POK) and (POZ = :POZ) and (KOMP = :KOMP))");
    q.bind(miejsce);
    q.open();
    const int poprzedni = q.eof() ? 0 : int(q.asInt("ID_GO"));
    wykonaj("update L_GOSCIE set F = 'W', KOMP = '' where ID_GO = :ID", {{"ID", poprzedni}});
    double oplata = 0;
    db::Params p = miejsce;
    p.emplace_back("ID", gosc.id_go);
    if (Oplata_taryfy(st, gosc.nr_tk, oplata)) {
        p.emplace_back("KWOTA", Zaokraglij(oplata));
        wykonaj("update L_POZOB set ID_GO = :ID, KWOTA_TK = :KWOTA"
                " where ((NR_POK = :POK) and (POZ = :POZ) and (KOMP = :KOMP))", p);
    } else {
        wykonaj("update L_POZOB set ID_GO = :ID where ((NR_POK = :POK) and (POZ = :POZ) and (KOMP = :KOMP))", p);
    }
    q.setSql("select count(*) as ILE from L_POZOB where ((ID_GO <> 0) and (KOMP = :KOMP))");
    q.bind({{"KOMP", st.komp}});
    q.open();
    const int zajete = q.eof() ? 0 : int(q.asInt("ILE"));
    // A group member stays on offer for further slots.
    wykonaj("update L_GOSCIE set F = 'Z', KOMP = :KOMP"
            " where ((ID_GO = :ID) and ((CZ_LIST = '') or (CZ_LIST = 'T')))",
            {{"ID", gosc.id_go}, {"KOMP", st.komp}});
    return zajete;
}

bool Oplata_taryfy(int nr_tk, double& oplata) { return Oplata_taryfy(Biezace_stanowisko(), nr_tk, oplata); }

int Obsadz_miejsce(int pokoj, int slot, const Wybrany_gosc& gosc) {
    int zajete = 0;
    Jednostka_pracy([&] {
        Stanowisko st = Biezace_stanowisko();
        zajete = Obsadz_miejsce(st, pokoj, slot, gosc);
    });
    return zajete;
}
