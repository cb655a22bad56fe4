#include "core/Dokumenty.h"

#include "core/Klasy.h"
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/Zaokraglanie.h"
#include "platform/messages/Odmowa.h"

#include <QHash>

#include <cstdlib>

namespace {

// An amount as a decimal text for a numeric column, so no binary rounding reaches the database.
QString kwotaSql(long long grosze) {
    const long long a = std::llabs(grosze);
    return QString("%1%2.%3").arg(grosze < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QChar('0'));
}

struct Sumy {
    bool sa = false;  // some line has a gross value
    double netto = 0;
    double brutto = 0;
};

// Sums of the lines per VAT code, in one query.
QHash<QString, Sumy> sumyWgKodu(const QString& sql, const db::Params& params) {
    QHash<QString, Sumy> wynik;
    const int n = Otworz_Query7(sql, params);
    for (int i = 0; i < n; ++i) {
        const QVariant b = Proc->Query7.value(i, 2);
        if (b.isNull()) continue;
        wynik.insert(Proc->Query7.value(i, 0).toString().trimmed(),
                     {true, Proc->Query7.value(i, 1).toDouble(), b.toDouble()});
    }
    return wynik;
}

struct Vat {
    QString kod;
    double vat_p;
};

// The rates in the order "select * from L_VAT" gives them.
std::vector<Vat> stawki() {
    std::vector<Vat> wynik;
    const int n = Otworz_Query8("select * from L_VAT");
    for (int i = 0; i < n; ++i) {
        Proc->Query8.seek(i);
        wynik.push_back({Proc->Query8.asString("KOD_VAT").trimmed(), Proc->Query8.asDouble("VAT_P")});
    }
    return wynik;
}

Stawka_vat licz(const Vat& v, const QHash<QString, Sumy>& sumy, int tryb) {
    const auto it = sumy.constFind(v.kod);
    if (it == sumy.constEnd()) return {v.kod, v.vat_p};
    return Licz_stawke(v.kod, v.vat_p, it->netto, it->brutto, tryb);
}

const QString kSumyKorekty =
    "select KOD_VAT_%1, sum(WART_NU_%1), sum(WART_BU_%1) from TEMP_02 where KOMP = :KOMP group by KOD_VAT_%1";

void wstawPtu(int id_dok, const Stawka_vat& s) {
    Wykonaj_sql("insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_B, WART_V) "
                "values (:ID_DOK, :KOD_VAT, :VAT_P, :WART_N, :WART_B, :WART_V)",
                {{"ID_DOK", id_dok},
                 {"KOD_VAT", s.kod},
                 {"VAT_P", kwotaSql(Grosze(s.vat_p))},
                 {"WART_N", kwotaSql(s.netto)},
                 {"WART_B", kwotaSql(s.brutto)},
                 {"WART_V", kwotaSql(s.vat)}});
}

}  // namespace

Stawka_vat Licz_stawke(const QString& kod, double vat_p, double suma_netto, double suma_brutto, int tryb) {
    Pozycja p;
    p.Ustaw_ilosc(1);
    p.Ustaw_upust_p(0);
    p.Ustaw_vat_p(vat_p);
    if (tryb == 1) {
        p.Ustaw_cene_netto(suma_netto);
        p.Licz_od_netto();
    } else {
        p.Ustaw_cene_brutto(suma_brutto);
        p.Licz_od_brutto();
    }
    return {kod, vat_p, Grosze(p.Wart_netto()), Grosze(p.Wart_vat()), Grosze(p.Wart_brutto())};
}

QString Kwota_tekst(long long grosze) { return kwotaSql(grosze).replace('.', ','); }

void Zapisz_ptu(int id_dok, int tryb) {
    Jednostka_pracy([&] {
        const auto sumy = sumyWgKodu(
            "select KOD_VAT, sum(WART_NU), sum(WART_BU) from TEMP_01 where KOMP = :KOMP group by KOD_VAT",
            {{"KOMP", Nazwa_komputera}});
        for (const Vat& v : stawki())
            if (sumy.contains(v.kod)) wstawPtu(id_dok, licz(v, sumy, tryb));
    });
}

void Zapisz_ptu_korekty(int id_dok, int tryb) {
    Jednostka_pracy([&] {
        const auto przed = sumyWgKodu(kSumyKorekty.arg(1), {{"KOMP", Nazwa_komputera}});
        const auto po = sumyWgKodu(kSumyKorekty.arg(3), {{"KOMP", Nazwa_komputera}});
        for (const Vat& v : stawki()) {
            const Stawka_vat a = licz(v, przed, tryb);
            const Stawka_vat b = licz(v, po, tryb);
            const Stawka_vat r{v.kod, v.vat_p, b.netto - a.netto, b.vat - a.vat, b.brutto - a.brutto};
            if (r.netto != 0 || r.vat != 0 || r.brutto != 0) wstawPtu(id_dok, r);
        }
    });
}

Sumy_zawartosci Pokaz_sumy_zawartosci(int tryb, const QString& strona) {
    QString sql = "select KOD_VAT, sum(WART_NU), sum(WART_BU) from TEMP_01 where KOMP = :KOMP";
    db::Params p{{"KOMP", Nazwa_komputera}};
    if (strona == "L" || strona == "P") {
        sql += " and STR = :STR";
        p.push_back({"STR", strona});
    }
    const auto sumy = sumyWgKodu(sql + " group by KOD_VAT", p);
    Sumy_zawartosci w;
    for (const Vat& v : stawki()) {
        if (!sumy.contains(v.kod)) continue;
        const Stawka_vat s = licz(v, sumy, tryb);
        w.netto += s.netto;
        w.brutto += s.brutto;
    }
    return w;
}

Sumy_korekty Pokaz_sumy_korekty(int tryb) {
    const auto przed = sumyWgKodu(kSumyKorekty.arg(1), {{"KOMP", Nazwa_komputera}});
    const auto po = sumyWgKodu(kSumyKorekty.arg(3), {{"KOMP", Nazwa_komputera}});
    Sumy_korekty w;
    for (const Vat& v : stawki()) {
        const Stawka_vat a = licz(v, przed, tryb);
        const Stawka_vat b = licz(v, po, tryb);
        w.netto[Sumy_korekty::Przed] += a.netto;
        w.vat[Sumy_korekty::Przed] += a.vat;
        w.brutto[Sumy_korekty::Przed] += a.brutto;
        w.netto[Sumy_korekty::Po] += b.netto;
        w.vat[Sumy_korekty::Po] += b.vat;
        w.brutto[Sumy_korekty::Po] += b.brutto;
    }
    for (auto* t : {w.netto, w.vat, w.brutto}) t[Sumy_korekty::Korekta] = t[Sumy_korekty::Po] - t[Sumy_korekty::Przed];
    return w;
}

QString Suma_baru() {
    Otworz_Query7("select sum(WART_B) as S from TEMP_11 where KOMP = :KOMP", {{"KOMP", Nazwa_komputera}});
    return Formatuj_kwote(Kwota_z_liczby(Proc->Query7.isNull("S") ? 0.0 : Proc->Query7.asDouble("S")));
}

QString Suma_telefonow() {
    Otworz_Query7("select sum(KOSZT) as S from TEMP_12 where KOMP = :KOMP", {{"KOMP", Nazwa_komputera}});
    return Formatuj_kwote(Kwota_z_liczby(Proc->Query7.isNull("S") ? 0.0 : Proc->Query7.asDouble("S")));
}

QStringList Wczytaj_kody_vat_korekty() {
    QStringList kody;
    for (const Vat& v : stawki()) kody << v.kod;
    return kody;
}

QString Typ_vat(const QString& kod) {
    if (Otworz_Query7("select TYP from L_VAT where KOD_VAT = :KOD", {{"KOD", kod}}) == 0) return "N";
    return Proc->Query7.asString("TYP").trimmed();
}

// ------------------------------------------------------------------ payment posting

double Kwota_zaplacona(int id_dok) {
    Otworz_Query7("select "
                  "coalesce(sum(case when TYP_DK in ('KP', 'BP') then WART else 0 end), 0) - "
                  "coalesce(sum(case when TYP_DK in ('KW', 'BW') and coalesce(P, '') = '' then WART else 0 end), 0) "
                  "as S from L_KASA where ID_DOK = :ID_DOK",
                  {{"ID_DOK", id_dok}});
    return Proc->Query7.asDouble("S");
}

void Zaplata_dokumentu(const QString& kierunek, double zaplacono, double do_zaplaty, int id_dok,
                       const QString& rodzaj, const QString& pelny_nr, const QString& data, const QString& forma,
                       int id_fi, int id_go) {
    const long long p = Grosze(zaplacono);
    const long long t = Grosze(do_zaplaty);
    if (p < 0) throw msg::Odmowa("Kwota zapłaty nie może być ujemna !");
    const db::Params dok{{"ID_DOK", id_dok}};
    Jednostka_pracy([&] {
        if (forma == "karta" || p == 0) {
            Wykonaj_sql("delete from L_KASA where ID_DOK = :ID_DOK", dok);
            return;
        }
        const bool wplata = kierunek == "wpłata";
        const QString kasowy = wplata ? "KP" : "KW";
        const QString bankowy = wplata ? "BP" : "BW";
        const QString typ = (p < t || forma == "gotówka") ? kasowy : bankowy;
        const db::Params dokTyp{{"ID_DOK", id_dok}, {"TYP", typ}};

        Wykonaj_sql("delete from L_KASA where ID_DOK = :ID_DOK and TYP_DK <> :TYP", dokTyp);
        int n = Otworz_Query7("select ID_KASA from L_KASA where ID_DOK = :ID_DOK and TYP_DK = :TYP "
                              "order by DATA, ID_KASA",
                              dokTyp);
        if (n > 1)
            Wykonaj_sql("delete from L_KASA where ID_DOK = :ID_DOK and TYP_DK = :TYP and ID_KASA <> :ID_KASA",
                        {{"ID_DOK", id_dok}, {"TYP", typ}, {"ID_KASA", Proc->Query7.asInt("ID_KASA")}});
        const long long c = p - std::llabs(Grosze(Kwota_zaplacona(id_dok)));

        n = Otworz_Query7("select ID_KASA from L_KASA where ID_DOK = :ID_DOK and TYP_DK = :TYP", dokTyp);
        if (n == 1) {
            if (c != 0)
                Wykonaj_sql("update L_KASA set WART = WART + :C where ID_KASA = :ID_KASA",
                            {{"C", kwotaSql(c)}, {"ID_KASA", Proc->Query7.asInt("ID_KASA")}});
            return;
        }
        // A new row: its number is drawn in this unit, so nobody else can take it before it is saved.
        const QString dzien = Data_z_pola(data);
        const int nr = Nastepny_nr_kasy_na_dzien(typ, dzien);
        const QString tytul = (kierunek == "wypłata_zwrot" ? "Zwrot nadpłaty do dokumentu " : "Zapłata do dokumentu ") +
                              rodzaj + " nr " + pelny_nr;
        Wykonaj_sql("insert into L_KASA (ROK, MIESIAC, ID_DOK, TYP_DK, DATA, GODZ, NR_DK, CALY_NR_DK, ID_FI, WART, "
                    "KOD_UZYT, TYTUL, P, ODB, UWAGI, ID_GO) values (:ROK, :MIESIAC, :ID_DOK, :TYP_DK, :DATA, :GODZ, "
                    ":NR_DK, :CALY_NR_DK, :ID_FI, :WART, :KOD_UZYT, :TYTUL, '', '', '', :ID_GO)",
                    {{"ROK", dzien.left(4).toInt()},
                     {"MIESIAC", dzien.mid(5, 2).toInt()},
                     {"ID_DOK", id_dok},
                     {"TYP_DK", typ},
                     {"DATA", dzien},
                     {"GODZ", Czas_teraz()},
                     {"NR_DK", nr},
                     {"CALY_NR_DK", Pelny_numer(QString::number(nr), dzien)},
                     {"ID_FI", id_fi},
                     {"WART", kwotaSql(std::llabs(c))},
                     {"KOD_UZYT", Kod_uzytkownika},
                     {"TYTUL", tytul.left(50)},  // the column's width
                     {"ID_GO", id_go}});
    });
}

void Usun_pozycje_dokumentu(int id_dok) {
    Wykonaj_sql("delete from L_POZDOK where ID_DOK = :ID_DOK", {{"ID_DOK", id_dok}});
}

void Usun_dokument(int id_dok) {
    Wykonaj_sql("delete from L_DOKUMENTY where ID_DOK = :ID_DOK", {{"ID_DOK", id_dok}});
}

void Usun_ptu(int id_dok) { Wykonaj_sql("delete from L_PTU where ID_DOK = :ID_DOK", {{"ID_DOK", id_dok}}); }

int Jest_korekta(int id_dok) {
    Otworz_Query7("select count(*) as N from L_DOKUMENTY where ID_KOR = :ID_DOK", {{"ID_DOK", id_dok}});
    return Proc->Query7.asInt("N") > 0 ? 1 : 0;
}

namespace {
// Quantities compared in thousandths, as the columns hold them.
long long tysieczne(double x) { return Zaokraglij_do_calkowitej(x, 3); }
}  // namespace

int Sprawdz_stany() {
    const int n = Otworz_Query7("select T.ID_TW, sum(T.ILOSC) as ILOSC, max(W.STAN_TW) as STAN_TW "
                                "from TEMP_01 T join L_TOWARY W on W.ID_TW = T.ID_TW "
                                "where T.KOMP = :KOMP and T.NR_POZ <> 0 and W.TYP_TW = 'T' group by T.ID_TW",
                                {{"KOMP", Nazwa_komputera}});
    for (int i = 0; i < n; ++i) {
        Proc->Query7.seek(i);
        if (tysieczne(Proc->Query7.asDouble("STAN_TW")) - tysieczne(Proc->Query7.asDouble("ILOSC")) < 0) return 0;
    }
    return 1;
}

int Sprawdz_stany_korekty(const QString& tryb) {
    const int n = Otworz_Query7("select T.ID_TW, sum(T.ILOSC_2) as ILOSC, max(W.STAN_TW) as STAN_TW "
                                "from TEMP_02 T join L_TOWARY W on W.ID_TW = T.ID_TW "
                                "where T.KOMP = :KOMP and T.NR_POZ <> 0 and W.TYP_TW = 'T' group by T.ID_TW",
                                {{"KOMP", Nazwa_komputera}});
    for (int i = 0; i < n; ++i) {
        Proc->Query7.seek(i);
        const long long q = tysieczne(Proc->Query7.asDouble("ILOSC"));
        const bool badany = (tryb == "SP" && q > 0) || (tryb == "ZAK" && q < 0);
        if (badany && tysieczne(Proc->Query7.asDouble("STAN_TW")) - std::llabs(q) < 0) return 0;
    }
    return 1;
}

void Oblicz_przeterminowanie() {
    const QString dzis = Data_dzis();
    Jednostka_pracy([&] {
        Wykonaj_sql("update L_ZALEG set PRZETER = '' where WART_ZAL > 0");
        const int n = Otworz_Query7("select ID_NZ, DATA_ZAP from L_ZALEG where WART_ZAL <> 0 and DATA_ZAP < :DZIS",
                                    {{"DZIS", dzis}});
        std::vector<std::pair<qint64, QString>> wiersze;
        for (int i = 0; i < n; ++i) {
            Proc->Query7.seek(i);
            wiersze.emplace_back(Proc->Query7.asInt("ID_NZ"), Proc->Query7.asString("DATA_ZAP"));
        }
        for (const auto& [id, data] : wiersze) {
            int dni = 0;
            try {
                dni = Liczba_dni(data, dzis);
            } catch (const std::invalid_argument&) {
                continue;  // a malformed due date cannot be aged
            }
            Wykonaj_sql("update L_ZALEG set PRZETER = :PRZETER where ID_NZ = :ID_NZ",
                        {{"PRZETER", QString::number(dni)}, {"ID_NZ", id}});
        }
    });
}

int Sprawdz_pesel(const QString& pesel) {
    if (pesel.size() != 11) return 0;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        if (!pesel[i].isDigit() || pesel[i].unicode() > '9') return 0;
        d[i] = pesel[i].unicode() - '0';
    }
    static const int wagi[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int s = 0;
    for (int i = 0; i < 10; ++i) s += wagi[i] * d[i];
    const int u = s % 10;
    return d[10] == (u == 0 ? 0 : 10 - u) ? 1 : 0;
}

void Zapisz_pozycje_pobytu(const QString& strona, int id_pb) {
    // One statement: the side's lines arrive all together or not at all.
    Wykonaj_sql("insert into L_POZPB (ID_PB, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, "
                "UPUST_P, UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT) "
                "select :ID_PB, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, "
                "UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT from TEMP_01 "
                "where KOMP = :KOMP and STR = :STR",
                {{"ID_PB", id_pb}, {"KOMP", Nazwa_komputera}, {"STR", strona}});
}
