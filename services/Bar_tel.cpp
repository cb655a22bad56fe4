/*
 * Reads, checks and stores bar charges and phone calls, and supplies the select texts for their
 * lists. An edit starts with a Czytaj function, which keeps the record as read in odczyt; the
 * matching Zapisz function checks that reading first, then the fields, and writes last. Id 0
 * inserts a row, another id updates it. A broken rule ends the save through msg::odmow, so each
 * step can rely on the checks before it. The work runs in the caller's transaction, which is
 * started when needed but not committed here.
 */
#include "services/Bar_tel.h"

#include "core/Klasy.h"
#include "core/Teksty.h"
#include "core/Zaokraglanie.h"
#include "platform/messages/Odmowa.h"

#include <QRegularExpression>

#include <stdexcept>

namespace uslugi {

namespace {

struct Doba {
    QString poczatek, koniec;
};

Doba czytaj_dobe(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select first 1 ROZ_D, ZAK_D from SYSTEM");
    q.open();
    // With no SYSTEM row both hours are empty. In W_okresie_pobytu the arrival day then passes at
    // any hour, while the departure day of a longer stay never does.
    if (q.eof()) return {};
    return {q.asString("ROZ_D").trimmed(), q.asString("ZAK_D").trimmed()};
}

int pokoj(const QString& tekst) {
    bool ok = false;
    // The whole text must be a number: "12a" and an empty text are refused, and so are 0 and
    // negative numbers.
    const int n = tekst.trimmed().toInt(&ok);
    if (!ok || n <= 0) msg::odmow("Nieprawidłowy numer pokoju !");
    return n;
}

// In stay mode the room must be one of the stay's rooms.
void pokoj_pobytu(Stanowisko& st, const Pobyt_oplat& p, int nr_pok) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select count(*) as N from L_OBSADA where ID_PB = :PB and NR_POK = :POK and POZ = 1");
    q.bind({{"PB", p.id_pb}, {"POK", nr_pok}});
    q.open();
    if (q.asInt("N") == 0) msg::odmow(QString("Pokój nr %1 nie należy do pobytu !").arg(nr_pok));
}

const QString kRekord = QStringLiteral("rekord");

// The charge as its dialog read it and the refusals name it ("Pozycja baru z dnia …").
Nazwa_rekordu nazwa_oplaty(const Odczyt_formularza& o) {
    const auto& w = o.Wiersze(kRekord);
    // A reading without rows, as for a charge not yet stored, gets the general name.
    return {w.empty() ? QStringLiteral("Pozycja") : w.front().opis, Nazwa_rekordu::Zenski};
}

// The charge as its dialog read it, held to the end of the save.
void sprawdz_oplate(Stanowisko& st, const Odczyt_formularza& o) { o.Sprawdz_rekord(st, nazwa_oplaty(o), kRekord); }

}  // namespace

Oplata_bar Czytaj_bar_do_edycji(Stanowisko& st, int id) {
    st.transakcja.ensureStarted();
    Oplata_bar o;
    // Joining text with a null gives null in SQL, so each column is wrapped in coalesce; otherwise
    // one empty column would wipe out the whole description used in refusals.
    o.odczyt.Czytaj_rekord(st, kRekord, "BAR", "ID_BAR", id,
                           "'Pozycja baru z dnia ' || coalesce(DATA_BAR, '') || ' ' || coalesce(GODZ_BAR, '') || "
                           "' (paragon nr ' || coalesce(NR_PARAG, 0) || ')'",
                           {"DATA_BAR", "GODZ_BAR", "TOWAR", "NR_POK", "WART_N", "WART_B", "ILOSC", "VAT_P", "KOD_VAT",
                            "NR_PARAG", "ROZLICZ"});
    db::Query q(st.polaczenie, st.transakcja);
    // Id 0 is excluded here as in the list, so asking for it ends in the same refusal as a deleted
    // row.
    q.setSql("select * from BAR where ID_BAR = :ID and ID_BAR <> 0");
    q.bind("ID", id);
    q.open();
    if (q.eof()) msg::odmow("Tej pozycji już nie ma !");
    o.data = q.asString("DATA_BAR").trimmed();
    o.godz = q.asString("GODZ_BAR").trimmed();
    o.nr_parag = q.asString("NR_PARAG");
    o.nr_pok = q.asString("NR_POK");
    o.grupa = q.asString("TOWAR");
    o.brutto = Kwota::z_pola(q, "WART_B");
    o.kod_vat = q.asString("KOD_VAT").trimmed();
    return o;
}

Rozmowa Czytaj_rozmowe_do_edycji(Stanowisko& st, int id) {
    st.transakcja.ensureStarted();
    Rozmowa r;
    r.odczyt.Czytaj_rekord(st, kRekord, "TELE", "ID_TELE", id,
                           "'Rozmowa z dnia ' || coalesce(DATA_TEL, '') || ' ' || coalesce(GODZ_TEL, '') || "
                           "' (nr ' || coalesce(trim(NR_WYB), '') || ')'",
                           {"DATA_TEL", "GODZ_TEL", "CZAS", "NR_TEL", "NR_WYB", "KOSZT", "IMPULSY", "ROZLICZ"});
    db::Query q(st.polaczenie, st.transakcja);
    // The condition can be appended with "and" because Sql_tel() ends in a where clause.
    q.setSql(Sql_tel() + " and T.ID_TELE = :ID");
    q.bind("ID", id);
    q.open();
    if (q.eof()) msg::odmow("Tej pozycji już nie ma !");
    r.data = q.asString("DATA_TEL").trimmed();
    r.godz = q.asString("GODZ_TEL").trimmed();
    r.czas = q.asString("CZAS").trimmed();
    // NR_POK is null when no room has the call's line. The empty text then makes Zapisz_rozmowe
    // demand a room before the call can be saved.
    r.nr_pok = q.isNull("NR_POK") ? QString() : q.asString("NR_POK");
    r.koszt = Kwota::z_pola(q, "KOSZT");
    r.nr_wyb = q.asString("NR_WYB").trimmed();
    return r;
}

bool W_okresie_pobytu(const QString& f, const QString& l, const QString& d, const QString& h,
                      const QString& poczatek_doby, const QString& koniec_doby) {
    // Dates and hours are compared as text, so they must be of fixed width with the largest unit
    // first: "9:05" would sort after "14:00". With a day starting at 14:00 and ending at 12:00,
    // the first day takes 14:00 but not 13:59, the last takes 11:59 but not 12:00, and the days
    // between count whole.
    return (d == f && poczatek_doby <= h) || (f < d && d < l) || (d == l && h < koniec_doby);
}

QString Godzina_z_maski(const QString& tekst) {
    QString t = tekst;
    // A mask with nothing filled in holds only blanks and the colon. It returns an empty text
    // instead of a refusal, leaving the caller to decide whether the hour is required.
    if (QString(t).remove(u':').trimmed().isEmpty()) return {};
    static const QRegularExpression wzor("^\\s*(\\d{1,2}):(\\d{2})$");
    const auto m = wzor.match(t);
    if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
        msg::odmow("Nieprawidłowa godzina !");
    // The hour is padded to two digits: " 9:05" becomes "09:05", which the text comparison in
    // W_okresie_pobytu needs. "9:5" and "24:00" have been refused above.
    return QString("%1:%2").arg(m.captured(1).toInt(), 2, 10, QChar(u'0')).arg(m.captured(2));
}

QString Czas_z_maski(const QString& tekst) {
    if (QString(tekst).remove(u':').trimmed().isEmpty()) return {};
    static const QRegularExpression wzor("^\\s*(\\d{1,2}):(\\d{2}):(\\d{2})$");
    const auto m = wzor.match(tekst);
    // This is a duration, so the hours have no limit beyond their two digits: "99:59:59" passes,
    // while "00:60:00" is refused.
    if (!m.hasMatch() || m.captured(2).toInt() > 59 || m.captured(3).toInt() > 59)
        msg::odmow("Nieprawidłowy czas rozmowy !");
    return QString("%1:%2:%3").arg(m.captured(1).toInt(), 2, 10, QChar(u'0')).arg(m.captured(2), m.captured(3));
}

int Zapisz_bar(Stanowisko& st, const Oplata_bar& o, int id, const Pobyt_oplat* pobyt) {
    st.transakcja.ensureStarted();
    // The charge as its dialog read it, held to the end of the save.
    if (id != 0) sprawdz_oplate(st, o.odczyt);
    const QString godz = Godzina_z_maski(o.godz);
    if (godz.isEmpty()) msg::odmow("Musisz podać godzinę !");
    if (o.nr_parag.trimmed().isEmpty()) msg::odmow("Musisz podać nr paragonu !");
    if (o.nr_pok.trimmed().isEmpty()) msg::odmow("Musisz wybrać pokój !");
    if (o.grupa.trimmed().isEmpty()) msg::odmow("Musisz podać grupę !");
    const Kwota brutto = o.brutto;
    if (brutto == Kwota()) msg::odmow("Musisz podać cenę !");
    const QString kod = o.kod_vat.trimmed().toUpper();
    if (kod.isEmpty()) msg::odmow("Musisz wybrać stawkę VAT !");
    // Without a stay the charge is not tied to a period, and the room only has to be a positive
    // number.
    if (pobyt) {
        const Doba doba = czytaj_dobe(st);
        // Takes the padded godz, not the typed o.godz, because the hours are compared as text.
        if (!W_okresie_pobytu(pobyt->data_roz, pobyt->data_zak, o.data, godz, doba.poczatek, doba.koniec))
            msg::odmow("Data i godzina wystawienia paragonu musi zawierać się w okresie pobytu !");
    }
    bool ok = false;
    const int nr_parag = o.nr_parag.trimmed().toInt(&ok);
    if (!ok) msg::odmow("Nr paragonu musi być liczbą całkowitą !");
    const int nr_pok = pokoj(o.nr_pok);
    if (pobyt) pokoj_pobytu(st, *pobyt, nr_pok);

    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select VAT_P from L_VAT where KOD_VAT = :KOD");
    q.bind("KOD", kod);
    q.open();
    if (q.eof()) msg::odmow("Nie ma stawki VAT o kodzie " + kod + " !");
    const double stawka = q.asDouble("VAT_P");
    q.close();
    // The gross amount is what the user gives; the net is derived from it with the rate just read,
    // so both stored amounts follow from the same rate.
    const Kwota netto = Netto_z_brutto(brutto, stawka);

    // The rate is stored in the charge beside its code, so the row keeps the rate it was saved
    // with when L_VAT changes.
    const db::Params p{{"DATA_BAR", o.data},
                       {"GODZ_BAR", godz},
                       {"TOWAR", o.grupa.trimmed().toUpper()},
                       {"NR_POK", nr_pok},
                       {"WART_N", netto.parametr()},
                       {"WART_B", brutto.parametr()},
                       {"VAT_P", QVariant::fromValue(db::Decimal{Zaokraglij_do_calkowitej(stawka, 2), 2})},
                       {"KOD_VAT", kod},
                       {"NR_PARAG", nr_parag}};
    if (id == 0) {
        q.setSql(
            "insert into BAR (DATA_BAR, GODZ_BAR, TOWAR, NR_POK, WART_N, WART_B, ILOSC, VAT_P, KOD_VAT,"
            " NR_PARAG, ROZLICZ) values (:DATA_BAR, :GODZ_BAR, :TOWAR, :NR_POK, :WART_N, :WART_B, 1,"
            " :VAT_P, :KOD_VAT, :NR_PARAG, 'N') returning ID_BAR");
        q.bind(p);
        q.execute();
        return int(q.asInt("ID_BAR"));
    }
    // ILOSC and ROZLICZ are not in the list: an edit leaves them as stored, while a new row starts
    // with 1 and 'N'.
    q.setSql(
        "update BAR set DATA_BAR = :DATA_BAR, GODZ_BAR = :GODZ_BAR, TOWAR = :TOWAR, NR_POK = :NR_POK,"
        " WART_N = :WART_N, WART_B = :WART_B, VAT_P = :VAT_P, KOD_VAT = :KOD_VAT, NR_PARAG = :NR_PARAG"
        " where ID_BAR = :ID");
    q.bind(p);
    q.bind("ID", id);
    Chroniony_zapis(nazwa_oplaty(o.odczyt).Zmieniony(), [&] { q.execute(); });
    return id;
}

int Zapisz_rozmowe(Stanowisko& st, const Rozmowa& r, int id, const Pobyt_oplat* pobyt) {
    st.transakcja.ensureStarted();
    // The record is checked before the fields, so a call changed elsewhere is reported before any
    // mistake in the input. A new call has no earlier reading to check.
    if (id != 0) sprawdz_oplate(st, r.odczyt);
    const QString godz = Godzina_z_maski(r.godz);
    if (godz.isEmpty()) msg::odmow("Musisz podać godzinę !");
    const QString czas = Czas_z_maski(r.czas);
    if (czas.isEmpty()) msg::odmow("Musisz podać czas rozmowy !");
    if (r.nr_wyb.trimmed().isEmpty()) msg::odmow("Musisz podać wybierany numer !");
    if (r.nr_pok.trimmed().isEmpty()) msg::odmow("Musisz wybrać pokój !");
    const Kwota koszt = r.koszt;
    if (koszt == Kwota()) msg::odmow("Musisz podać koszt połączenia !");
    if (pobyt) {
        const Doba doba = czytaj_dobe(st);
        if (!W_okresie_pobytu(pobyt->data_roz, pobyt->data_zak, r.data, godz, doba.poczatek, doba.koniec))
            msg::odmow("Data i godzina rozpoczęcia połączenia musi zawierać się w okresie pobytu !");
    }
    const int nr_pok = pokoj(r.nr_pok);
    if (pobyt) pokoj_pobytu(st, *pobyt, nr_pok);

    db::Query q(st.polaczenie, st.transakcja);
    // TELE keeps the telephone line, not the room, so the chosen room is translated here. When
    // rooms 10 and 12 share a line, a call saved for 12 is read back by Sql_tel as room 10.
    q.setSql("select NR_TEL from L_POKOJE where NR_POK = :POK");
    q.bind("POK", nr_pok);
    q.open();
    if (q.eof()) msg::odmow(QString("Nie ma pokoju nr %1 !").arg(nr_pok));
    const QString nr_tel = q.asString("NR_TEL").trimmed();
    q.close();
    // Without a line the call could not be traced back to its room, so the save stops here.
    if (nr_tel.isEmpty()) msg::odmow(QString("Pokój nr %1 nie ma numeru telefonu !").arg(nr_pok));

    const db::Params p{{"DATA_TEL", r.data},           {"GODZ_TEL", godz},         {"CZAS", czas}, {"NR_TEL", nr_tel},
                       {"NR_WYB", r.nr_wyb.trimmed()}, {"KOSZT", koszt.parametr()}};
    if (id == 0) {
        q.setSql(
            "insert into TELE (DATA_TEL, GODZ_TEL, CZAS, NR_TEL, NR_WYB, KOSZT, ROZLICZ)"
            " values (:DATA_TEL, :GODZ_TEL, :CZAS, :NR_TEL, :NR_WYB, :KOSZT, 'N') returning ID_TELE");
        q.bind(p);
        q.execute();
        return int(q.asInt("ID_TELE"));
    }
    // An edit also sets IMPULSY to 0, whatever was counted before, and leaves ROZLICZ as it is.
    q.setSql(
        "update TELE set DATA_TEL = :DATA_TEL, GODZ_TEL = :GODZ_TEL, CZAS = :CZAS, NR_TEL = :NR_TEL,"
        " NR_WYB = :NR_WYB, KOSZT = :KOSZT, IMPULSY = 0 where ID_TELE = :ID");
    q.bind(p);
    q.bind("ID", id);
    Chroniony_zapis(nazwa_oplaty(r.odczyt).Zmieniony(), [&] { q.execute(); });
    return id;
}

QString Sql_bar() { return "select * from BAR where ID_BAR <> 0"; }

// Has no join, so its rows carry no NR_POK. The alias T is the same as in Sql_tel(), so a
// condition on the call's own columns fits either text.
QString Sql_tel_lekki() { return "select T.* from TELE T where T.ID_TELE <> 0"; }

// The inner condition drops a room when a lower one has the same line: of rooms 10 and 12 only 10
// is joined, and the call gives one row instead of two. The room conditions stand in the join, not
// in the where clause, which keeps calls whose line belongs to no room.
QString Sql_tel() {
    // The lowest room of the line joined rather than asked for in the select list: the list then
    // reads the calls along an index of its order instead of sorting them all.
    return "select T.*, P.NR_POK from TELE T left join L_POKOJE P on P.NR_TEL = T.NR_TEL and P.NR_POK <> 0"
           " and not exists(select 1 from L_POKOJE Q where Q.NR_TEL = P.NR_TEL and Q.NR_POK <> 0"
           " and Q.NR_POK < P.NR_POK) where T.ID_TELE <> 0";
}

}  // namespace uslugi
