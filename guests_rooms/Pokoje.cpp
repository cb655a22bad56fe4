#include "guests_rooms/Pokoje.h"

#include "platform/messages/Odmowa.h"
#include "stock/Stawki_vat.h"

#include <algorithm>

QString Zapytanie_pokoi() {
    return QStringLiteral(
        "select L_POKOJE.*, L_STANDARD.STAND from L_POKOJE"
        " left join L_STANDARD on L_POKOJE.KOD_S = L_STANDARD.KOD_S");
}

QString Warunek_pokoi() { return QStringLiteral("L_POKOJE.NR_POK <> 0"); }

QString Filtr_pokoi(bool status, const QString& wybor_statusu, bool stan, const QString& wybor_stanu) {
    QString filtr;
    if (status)
        filtr = wybor_statusu == QStringLiteral("Wolne") ? QStringLiteral(" and (STATUS = 'W') ")
                                                         : QStringLiteral(" and (STATUS = 'Z') ");
    if (stan) {
        if (wybor_stanu == Stan_ok)
            filtr += QStringLiteral(" and (STAN_POK = 'OK') ");
        else if (wybor_stanu == Stan_awaria)
            filtr += QStringLiteral(" and (STAN_POK = 'Awaria') ");
        else if (wybor_stanu == Stan_sprzatanie)
            filtr += QStringLiteral(" and (STAN_POK = 'Sprzątanie') ");
    }
    return filtr;
}

QStringList Numery_pokoi(Stanowisko& st) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select NR_POK from L_POKOJE where NR_POK <> 0 order by NR_POK"));
    q.open();
    QStringList numery;
    for (int i = 0, n = q.fetchAll(); i < n; ++i) numery << q.value(i, 0).toString();
    return numery;
}

int Numer_nowego_pokoju(const QString& tekst) {
    if (tekst.isEmpty()) msg::odmow(QStringLiteral("Musisz podać numer pokoju !"));
    bool ok = false;
    const int nr = tekst.trimmed().toInt(&ok);
    // NR_POK is a 16-bit column.
    if (!ok || nr <= 0 || nr > 32767) msg::odmow(QStringLiteral("Taki numer pokoju nie jest dozwolony !"));
    return nr;
}

namespace {
bool jest_wiersz(Stanowisko& st, const QString& sql, const db::Params& p) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.open();
    return !q.isEmpty();
}

void sprawdz_grupe(int grupa) {
    if (grupa < 1 || grupa > 9) msg::odmow(QStringLiteral("Nieprawidłowa grupa cen !"));
}
}  // namespace

int Dodaj_pokoj(Stanowisko& st, const QString& tekst) {
    const int nr = Numer_nowego_pokoju(tekst);
    if (jest_wiersz(st, QStringLiteral("select NR_POK from L_POKOJE where NR_POK = :NR"), {{"NR", nr}}))
        msg::odmow(QStringLiteral("Jest już pokój o tym numerze !"));
    QString nr_tel = tekst.trimmed();
    if (nr_tel.size() > 5) nr_tel = QString::number(nr);
    // The percent of the default code as L_VAT holds it, so the room's prices and rate agree.
    Wykonaj(st,
            QStringLiteral("insert into L_POKOJE (NR_POK, KOD_S, MIEJSCA, LAZ, TEL, TV, NR_TEL, KOD_VAT, VAT_P, STATUS,"
                           " REZ, STAN_POK, CO_NAPRAWIC, OPIS) values (:NR, '1', 2, 1, 1, 1, :NR_TEL, 'B',"
                           " coalesce((select VAT_P from L_VAT where KOD_VAT = 'B'), 7), 'W', 'W', 'OK', '', '')"),
            {{"NR", nr}, {"NR_TEL", nr_tel}});
    return nr;
}

namespace {
Nazwa_rekordu nazwa_pokoju(int nr) { return {QStringLiteral("Pokój nr %1").arg(nr), Nazwa_rekordu::Meski}; }
}  // namespace

Dane_pokoju Wczytaj_pokoj(Stanowisko& st, int nr, int grupa_cen) {
    sprawdz_grupe(grupa_cen);
    QStringList kolumny = {"NR_POK", "KOD_S", "MIEJSCA",  "PIETRO",  "TEL",   "NR_TEL",
                           "LAZ",    "TV",    "INTERNET", "KOD_VAT", "VAT_P", "OPIS"};
    for (int g = 1; g <= 9; ++g) kolumny << QStringLiteral("CENA_N_%1").arg(g) << QStringLiteral("CENA_B_%1").arg(g);
    Odczyt_formularza odczyt;
    odczyt.Czytaj_rekord(st, QStringLiteral("P"), QStringLiteral("L_POKOJE"), QStringLiteral("NR_POK"), nr, {},
                         kolumny);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(Zapytanie_pokoi() + QStringLiteral(" where L_POKOJE.NR_POK = :NR"));
    q.bind("NR", nr);
    q.open();
    if (q.isEmpty()) msg::odmow(QStringLiteral("Nie ma pokoju o numerze %1 !").arg(nr));
    Dane_pokoju d;
    d.nr = nr;
    d.standard = q.asString("STAND");
    d.miejsca = std::clamp(int(q.asInt("MIEJSCA")), 1, 8);
    d.pietro = std::clamp(int(q.asInt("PIETRO")), 0, 15);
    d.tel = q.asInt("TEL") == 1;
    d.nr_tel = d.tel ? q.asString("NR_TEL") : QString();
    d.laz = q.asInt("LAZ") == 1;
    d.tv = q.asInt("TV") == 1;
    d.internet = q.asInt("INTERNET") == 1;
    d.opis = q.asString("OPIS");
    d.cena_n = Kwota::z_pola(q, QStringLiteral("CENA_N_%1").arg(grupa_cen));
    d.cena_b = Kwota::z_pola(q, QStringLiteral("CENA_B_%1").arg(grupa_cen));
    d.kod_vat = q.asString("KOD_VAT");
    d.vat_p = q.asDouble("VAT_P");
    d.odczyt = std::move(odczyt);
    return d;
}

QStringList Nazwy_standardow(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select STAND from L_STANDARD where KOD_S <> '*'"));
    q.open();
    QStringList nazwy;
    for (; !q.eof(); q.next()) nazwy << q.asString("STAND");
    return nazwy;
}

QString Kod_standardu(Stanowisko& st, const QString& nazwa) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 KOD_S from L_STANDARD where (STAND = :N) and (KOD_S <> '*')"));
    q.bind("N", nazwa);
    q.open();
    return q.isEmpty() ? QString() : q.asString("KOD_S");
}

void Zapisz_pokoj(Stanowisko& st, const Dane_pokoju& d, int grupa_cen) {
    if (d.tel && d.nr_tel.isEmpty()) msg::odmow(QStringLiteral("Musisz podać nr telefonu do pokoju !"));
    sprawdz_grupe(grupa_cen);
    const QString kod_s = Kod_standardu(st, d.standard);
    Stawka_vat(st, d.kod_vat);  // a code without a rate stops the save
    const QString n = QStringLiteral("CENA_N_%1").arg(grupa_cen), b = QStringLiteral("CENA_B_%1").arg(grupa_cen);
    const Nazwa_rekordu nazwa = nazwa_pokoju(d.nr);
    Chroniony_zapis(nazwa.Zmieniony(), [&] {
        if (!d.odczyt.pusty()) d.odczyt.Sprawdz_rekord(st, nazwa, QStringLiteral("P"));
        Wykonaj(
            st,
            QStringLiteral("update L_POKOJE set KOD_S = :KOD_S, MIEJSCA = :MIEJSCA, PIETRO = :PIETRO, TEL = :TEL,"
                           " NR_TEL = :NR_TEL, LAZ = :LAZ, TV = :TV, INTERNET = :INTERNET, %1 = :CENA_N, %2 = :CENA_B,"
                           " KOD_VAT = :KOD_VAT, VAT_P = (select VAT_P from L_VAT where KOD_VAT = :KOD_VAT),"
                           " OPIS = :OPIS where NR_POK = :NR")
                .arg(n, b),
            {{"KOD_S", kod_s},
             {"MIEJSCA", std::clamp(d.miejsca, 1, 8)},
             {"PIETRO", std::clamp(d.pietro, 0, 15)},
             {"TEL", d.tel ? 1 : 0},
             {"NR_TEL", d.tel ? d.nr_tel : QString()},
             {"LAZ", d.laz ? 1 : 0},
             {"TV", d.tv ? 1 : 0},
             {"INTERNET", d.internet ? 1 : 0},
             {"CENA_N", d.cena_n.parametr()},
             {"CENA_B", d.cena_b.parametr()},
             {"KOD_VAT", d.kod_vat},
             {"OPIS", d.opis},
             {"NR", d.nr}});
    });
}

void Sprawdz_usuwanie_pokoju(int wierszy_listy) {
    if (wierszy_listy < 2) msg::odmow(QStringLiteral("Nie można usunąć wszystkich pokoi !"));
}

void Usun_pokoj(Stanowisko& st, int nr) {
    const db::Params p = {{"NR", nr}};
    if (jest_wiersz(st, QStringLiteral("select first 1 1 from L_POKREZ where NR_POK = :NR"), p))
        msg::odmow(QStringLiteral("Nie można usunąć pokoju, który występuje w rezerwacjach !"));
    if (jest_wiersz(st, QStringLiteral("select first 1 1 from L_OBSADA where NR_POK = :NR"), p))
        msg::odmow(QStringLiteral("Nie można usunąć pokoju, który występuje w pobytach !"));
    if (jest_wiersz(st, QStringLiteral("select first 1 1 from L_BEZCZYN where NR_POK = :NR"), p))
        msg::odmow(QStringLiteral("Nie można usunąć pokoju, który ma okresy wyłączenia z użytku !"));
    Wykonaj(st, QStringLiteral("delete from ZN_WYBORU where NR_POK = :NR"), p);
    Wykonaj(st, QStringLiteral("delete from L_POKOJE where NR_POK = :NR"), p);
}

QString Stan_pokoju(Stanowisko& st, int nr) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select STAN_POK from L_POKOJE where NR_POK = :NR"));
    q.bind("NR", nr);
    q.open();
    return q.isEmpty() ? QString() : q.asString("STAN_POK");
}

bool Przelacz_sprzatanie(Stanowisko& st, int nr) {
    const QString stan = Stan_pokoju(st, nr);
    QString nowy;
    if (stan == Stan_ok)
        nowy = Stan_sprzatanie;
    else if (stan == Stan_sprzatanie)
        nowy = Stan_ok;
    else
        return false;
    Wykonaj(st, QStringLiteral("update L_POKOJE set STAN_POK = :NOWY where NR_POK = :NR"),
            {{"NOWY", nowy}, {"NR", nr}});
    return true;
}

QString Naglowek_awarii(int nr) { return QStringLiteral("Opis awarii w pokoju nr ") + QString::number(nr); }

void Zapisz_awarie(Stanowisko& st, int nr, const QString& opis) {
    Wykonaj(st, QStringLiteral("update L_POKOJE set STAN_POK = 'Awaria', CO_NAPRAWIC = :OPIS where NR_POK = :NR"),
            {{"OPIS", opis.left(100)}, {"NR", nr}});
}

void Usun_awarie(Stanowisko& st, int nr) {
    Wykonaj(st, QStringLiteral("update L_POKOJE set STAN_POK = 'OK', CO_NAPRAWIC = '' where NR_POK = :NR"),
            {{"NR", nr}});
}
