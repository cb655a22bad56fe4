#include "guests_rooms/Kraje.h"

#include "core/Filtr_listy.h"
#include "platform/messages/Odmowa.h"

namespace {
void sprawdz_nazwe(const QString& nazwa) {
    if (nazwa.isEmpty()) msg::odmow(QStringLiteral("Musisz podać nazwę kraju !"));
}
}  // namespace

QString Zapytanie_kraje(const QString& filtr, const QString& porzadek) {
    return "select * from L_KRAJE" + Gdzie_listy("ID_KR <> '0'", filtr) +
           (porzadek.isEmpty() ? QStringLiteral(" order by L_KRAJE.NAZWA_KR") : porzadek);
}

int Dodaj_kraj(Stanowisko& st, const QString& nazwa) {
    sprawdz_nazwe(nazwa);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("insert into L_KRAJE (NAZWA_KR) values (:NAZWA) returning ID_KR");
    q.bind({{"NAZWA", nazwa}});
    q.execute();
    return int(q.asInt("ID_KR"));
}

void Popraw_kraj(Stanowisko& st, int id_kr, const QString& nazwa) {
    sprawdz_nazwe(nazwa);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("update L_KRAJE set NAZWA_KR = :NAZWA where ID_KR = :ID");
    q.bind({{"NAZWA", nazwa}, {"ID", id_kr}});
    q.execute();
}

Odczyt_formularza Odczyt_kraju(Stanowisko& st, int id_kr) {
    Odczyt_formularza o;
    if (o.Czytaj_rekord(st, QStringLiteral("rekord"), QStringLiteral("L_KRAJE"), QStringLiteral("ID_KR"), id_kr,
                        QStringLiteral("NAZWA_KR"))
            .empty())
        msg::odmow(QStringLiteral("Tego kraju już nie ma !"));
    return o;
}

void Popraw_kraj(Stanowisko& st, int id_kr, const QString& nazwa, const Odczyt_formularza& odczyt) {
    const std::vector<Wiersz_odczytany>& w = odczyt.Wiersze(QStringLiteral("rekord"));
    const Nazwa_rekordu n{QStringLiteral("Kraj ") + (w.empty() ? nazwa : w.front().opis.trimmed()),
                          Nazwa_rekordu::Meski};
    Chroniony_zapis(n.Zmieniony(), [&] {
        odczyt.Sprawdz_rekord(st, n, QStringLiteral("rekord"));
        Popraw_kraj(st, id_kr, nazwa);
    });
}

void Sprawdz_usuwanie_kraju(Stanowisko& st, int id_kr) {
    if (id_kr == Kraj_macierzysty) msg::odmow(QStringLiteral("Nie można usunąć kraju macierzystego !"));
    // Companies carry no country; persons do.
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select first 1 ID_GO from L_GOSCIE where ID_KR = :ID");
    q.bind({{"ID", id_kr}});
    q.open();
    if (!q.isEmpty()) msg::odmow(QStringLiteral("Nie można usunąć kraju, który jest podany w danych osób !"));
}

void Usun_kraj(Stanowisko& st, int id_kr) {
    Sprawdz_usuwanie_kraju(st, id_kr);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("delete from L_KRAJE where ID_KR = :ID");
    q.bind({{"ID", id_kr}});
    q.execute();
}
