#include "stays/Koszt_pobytu.h"

#include "core/Teksty.h"
#include "core/Ustawienia.h"

#include <algorithm>

Kwota Oplata_klimatyczna(Stanowisko& st, const QString& od, const QString& do_, const QString& zwloka) {
    const int noce = Liczba_dni(od, do_);
    if (noce < 1 || (noce == 1 && zwloka != "N")) return {};
    const Kwota s = Suma_kwot(st, QStringLiteral("select sum(KWOTA_TK) SUMA from L_POZOB where KOMP = :KOMP"),
                         {{QStringLiteral("KOMP"), st.komp}});
    return Kwota::z_groszy(s.grosze() * noce);
}

Kwota Oplata_klimatyczna(Stanowisko& st, const QString& od, const QString& do_) {
    return Oplata_klimatyczna(st, od, do_, Zwloka_taksy);
}

Kwota Koszt_wg_cen_pokoi(Stanowisko& st, const QString& od, const QString& do_, int grupa, const QString& rodzaj) {
    const int noce = Liczba_dni(od, do_);
    const QString kolumna = QStringLiteral("P.CENA_B_%1").arg(std::clamp(grupa, 1, 9));
    const QString sql = rodzaj == "L" ? QStringLiteral(
                                            "select sum(%1) SUMA from L_POKOJE P join L_POZOB W on W.NR_POK = P.NR_POK"
                                            " where W.POZ = 1 and W.KOMP = :KOMP")
                                      : QStringLiteral(
                                            "select sum(%1) SUMA from L_POKOJE P join L_POZREZ W on W.NR_POK = P.NR_POK"
                                            " where W.KOMP = :KOMP");
    const Kwota s = Suma_kwot(st, sql.arg(kolumna), {{QStringLiteral("KOMP"), st.komp}});
    return Kwota::z_groszy(s.grosze() * noce);
}

Kwota Koszt_osobonoclegow(const QString& od, const QString& do_, int osoby, Kwota cena) {
    return Kwota::z_groszy(qint64(Liczba_dni(od, do_)) * osoby * cena.grosze());
}

Kwota Koszt_zakwaterowania(Stanowisko& st, const Rozliczenie_pobytu& p) {
    if (p.rozl_osnoc == "T") return Koszt_osobonoclegow(p.data_roz, p.data_zak, p.ilosc + p.ilosc_d, p.cena_osnoc);
    if (p.rozl_osnoc == "C") return p.cena;
    if (p.rozl_osnoc != "N") return {};
    const Kwota s = Suma_kwot(st,
                         QStringLiteral("select sum(P.CENA_B_%1) SUMA from L_POKOJE P join L_OBSADA O on O.NR_POK = "
                                        "P.NR_POK where O.ID_PB = :ID and O.POZ = 1")
                             .arg(std::clamp(p.gr_cen, 1, 9)),
                         {{QStringLiteral("ID"), p.id_pb}});
    return Kwota::z_groszy(s.grosze() * Liczba_dni(p.data_roz, p.data_zak));
}
