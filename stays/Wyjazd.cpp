/*
 * Ends a stay: Zakoncz_pobyt checks the stay and the date, writes the departure and archive mark,
 * then closes what depends on the stay as the flags in Dane_wyjazdu ask. Dates are "yyyy-MM-dd"
 * strings, so comparing them as text puts them in calendar order.
 */
#include "stays/Wyjazd.h"

#include "platform/messages/Odmowa.h"
#include "stays/Nowy_pobyt.h"
#include "stays/Pobyty.h"

// The earlier of the two days: declared the 20th with today the 18th gives the 18th, declared the
// 15th gives the 15th.
QString Proponowana_data_wyjazdu(const QString& data_zak, const QString& dzis) {
    return data_zak > dzis ? dzis : data_zak;
}

QString Godzina_wyjazdu(const Dane_wyjazdu& d) { return d.data == d.dzis ? d.teraz : d.koniec_doby; }

void Sprawdz_wyjazd(Stanowisko& st, int id_pb, const QString& data) {
    const Dane_pobytu p = Czytaj_pobyt(st, id_pb);
    if (p.rozlicz == "N") msg::odmow(Pobyt_nierozliczony);
    if (data < p.data_roz) msg::odmow(Zla_data_wyjazdu);
}

void Zakoncz_pobyt(Stanowisko& st, int id_pb, const Dane_wyjazdu& d) {
    // Checked again because the stay may have changed since the window first asked.
    Sprawdz_wyjazd(st, id_pb, d.data);
    const db::Params id = {{QStringLiteral("ID"), id_pb}};
    Wykonaj(st, QStringLiteral("update L_POBYT set DATA_ZAK = :D, GODZ_ZAK = :G, ARCH = 'T' where ID_PB = :ID"),
            {{QStringLiteral("D"), d.data}, {QStringLiteral("G"), Godzina_wyjazdu(d)}, {QStringLiteral("ID"), id_pb}});
    // Who returned a deposit earlier stays recorded.
    if (d.zwrot_depozytow)
        Wykonaj(st,
                QStringLiteral("update L_DEPOZYT set ZWROT = 'T', WYDAL = :U where ID_PB = :ID and ZWROT is "
                               "distinct from 'T'"),
                {{QStringLiteral("U"), st.kod_uzytkownika}, {QStringLiteral("ID"), id_pb}});
    if (d.koniec_parkingu) Wykonaj(st, QStringLiteral("update L_PARKING set STATUS = 'Z' where ID_PB = :ID"), id);
    Procedura(st, QStringLiteral("BAR_BAZA_ARCH"), id_pb);
    Procedura(st, QStringLiteral("TEL_BAZA_ARCH"), id_pb);
    if (d.sprzatanie)
        Wykonaj(st,
                QStringLiteral("update L_POKOJE set STAN_POK = :S where NR_POK in (select NR_POK from L_OBSADA "
                               "where ID_PB = :ID)"),
                {{QStringLiteral("S"), QStringLiteral("Sprzątanie")}, {QStringLiteral("ID"), id_pb}});
    // Left to the end, so that the room states are worked out with the stay already archived.
    Aktualizuj_stan_pokoi(st, Pokoje_pobytu(st, id_pb));
}
