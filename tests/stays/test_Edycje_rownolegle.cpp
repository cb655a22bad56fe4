// Every edit form of bookings and of the card index against what another workstation does between
// the form's opening and its save: the save either refuses in Polish, writing nothing and leaving
// the other's work whole, or (nothing done, rows only held) stores what the form says. The other
// workstation works on a connection of its own, and for reservations and stays also in a process of
// its own (this program started again); every case runs on the embedded engine and through the
// private server.
#include "core/Odczyt_formularza.h"
#include "core/Teksty.h"
#include "guests_rooms/Firmy.h"
#include "guests_rooms/Goscie.h"
#include "guests_rooms/Pokoje.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"
#include "reservations/Laczenie_rezerwacji.h"
#include "reservations/Podzial_rezerwacji.h"
#include "reservations/Usuwanie_rezerwacji.h"
#include "stays/Formularz_pobytu.h"
#include "stays/Laczenie_pobytow.h"
#include "stays/Nowy_pobyt.h"
#include "stays/Podzial_pobytu.h"
#include "stays/Usuwanie_pobytu.h"
#include "tests/support/db/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <thread>

namespace {

const QString kDzis = QStringLiteral("2004-05-10");
const QString kOd = QStringLiteral("2004-05-10"), kDo = QStringLiteral("2004-05-12");

// The rows every case starts from.
struct Klucze {
    int r1 = 0, r2 = 0, r3 = 0;  // reservations: 101 102 / 103 / 107, all of kOd..kDo
    int s1 = 0, s2 = 0, s3 = 0;  // stays: 104 105 / 106 / 108, all of kOd..kDo
    int gosc = 0, gosc2 = 0;     // the bookers and renters; another person
    int gosc3 = 0;               // a person nothing refers to
    int firma = 0;               // a company nothing refers to
    // The order of the ten numbers is the format: z_tekstu() reads them back by position, so a new
    // key has to be added at the same place in both. The text travels to the second process in an
    // environment variable.
    QString tekst() const {
        return QStringList{QString::number(r1),    QString::number(r2),   QString::number(r3),   QString::number(s1),
                           QString::number(s2),    QString::number(s3),   QString::number(gosc), QString::number(gosc2),
                           QString::number(gosc3), QString::number(firma)}
            .join(u',');
    }
    // Reads the text of tekst(). Keys missing at the end stay 0, extra ones are ignored, and a
    // part that is not a number becomes 0.
    static Klucze z_tekstu(const QString& t) {
        const QStringList l = t.split(u',');
        Klucze k;
        int* pola[] = {&k.r1, &k.r2, &k.r3, &k.s1, &k.s2, &k.s3, &k.gosc, &k.gosc2, &k.gosc3, &k.firma};
        for (int i = 0; i < 10 && i < l.size(); ++i) *pola[i] = l[i].toInt();
        return k;
    }
};
constexpr int kPokoj_formularza = 109;  // a room nothing refers to

// One workstation: its connection, its transaction, its work area.
struct Stanowisko_testu {
    // The work area is made only after the connection is attached, which is why it sits in an
    // optional.
    Stanowisko_testu(const db::ConnectParams& p, const QString& komp, const QString& kod) {
        c.attach(p);
        st.emplace(Stanowisko{c, t, kod, komp, QStringLiteral("N")});
    }
    // The connection is declared before the transaction because the transaction is built on it; on
    // destruction the order is reversed and the transaction goes first.
    db::Connection c;
    db::Transaction t{c};
    std::optional<Stanowisko> st;

    // Starts a transaction if none is open and leaves it open, so the caller decides when to
    // commit.
    void sql(const QString& s, const db::Params& p = {}) {
        t.ensureStarted();
        Wykonaj(*st, s, p);
    }
    qint64 liczba(const QString& s, const db::Params& p = {}) {
        t.ensureStarted();
        return Liczba(*st, s, p);
    }
    // A unit of work: committed, or rolled back with the refusal's text returned.
    QString jednostka(const std::function<void(Stanowisko&)>& praca) {
        // An empty result means the work was committed. A refusal gives its own text, while a
        // database error gets the prefix "BŁĄD: ", by which a case tells a raw engine error from a
        // refusal meant for the user. Both are rolled back, so the next unit starts in a new
        // transaction.
        t.ensureStarted();
        try {
            praca(*st);
            t.commit();
            return {};
        } catch (const msg::Odmowa& o) {
            t.rollback();
            return o.tekst();
        } catch (const db::Error& e) {
            t.rollback();
            return QStringLiteral("BŁĄD: ") + e.message();
        }
    }
};

Warunki_zapisu warunki_rezerwacji() {
    // The date and the hour are fixed, so a save gives the same rows on whatever day the tests
    // run.
    Warunki_zapisu w;
    w.dzis = kDzis;
    w.czas = QStringLiteral("12:00");
    return w;
}
Warunki_pobytu warunki_pobytu() {
    Warunki_pobytu w;
    w.dzis = kDzis;
    w.czas = QStringLiteral("12:00");
    return w;
}

// Fills an empty database and returns the keys of what it made. Rooms 101 to 108 are shared out
// among three reservations and three stays; 109 belongs to the room form and 110 stays free as the
// target of a changed room row.
Klucze przygotuj(Stanowisko_testu& s) {
    Klucze k;
    for (int nr : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110})
        s.sql(
            QStringLiteral("insert into L_POKOJE (NR_POK, MIEJSCA, CENA_B_1, TEL, KOD_VAT) values (%1, 2, 100, 0, 'B')")
                .arg(nr));
    // The insert returns the new ID_GO, which liczba() reads like the result of a query.
    auto gosc = [&](const QString& n) {
        return int(s.liczba(QStringLiteral("insert into L_GOSCIE (NAZWA_GO, MIASTO_GO) values (:N, 'Kraków')"
                                           " returning ID_GO"),
                            {{QStringLiteral("N"), n}}));
    };
    k.gosc = gosc(QStringLiteral("Kowalski Jan"));
    k.gosc2 = gosc(QStringLiteral("Nowak Anna"));
    k.gosc3 = gosc(QStringLiteral("Wiśniewski Piotr"));
    k.firma = int(
        s.liczba(QStringLiteral("insert into L_FIRMY (NAZWA_FI_1, KOD_FI, NIP_FI, K_P_FI, MIASTO_FI, ULICA_FI, ARCH)"
                                " values ('Żuraw sp. z o.o.', 'ZURAW', '123-456-32-18', '30-001', 'Kraków',"
                                " 'Długa', 'N')"
                                " returning ID_FI")));
    // Makes a reservation with one L_POKREZ row per room. Its header names the guest k.gosc, so
    // that guest must be inserted first.
    auto rezerwacja = [&](int nr, const QList<int>& pokoje) {
        const int id = int(s.liczba(
            QStringLiteral("insert into L_REZERWA (DATA_ROZ, DATA_ZAK, ID_GO, DATA_REZ, ZAL, NR_FO, PRZEWID, ARCH,"
                           " LISTA_POK, POTWIERDZ, GR_CEN, NR_REZ, CALY_NR_REZ, ROK, ILOSC, ILOSC_D, ROZL_OSNOC,"
                           " KOD_UZYT, UWAGI_REZ) values (:OD, :DO, :GO, '2004-01-02', 0, 1, 0, 'N', '', 'Tak', 1,"
                           " :NR, :CALY, 2004, 2, 0, 'B', 'ADM', 'uwagi') returning ID_REZ"),
            {{QStringLiteral("OD"), kOd},
             {QStringLiteral("DO"), kDo},
             {QStringLiteral("GO"), k.gosc},
             {QStringLiteral("NR"), nr},
             {QStringLiteral("CALY"), QStringLiteral("%1/2004").arg(nr)}}));
        for (int p : pokoje)
            s.sql(QStringLiteral("insert into L_POKREZ (ID_REZ, NR_POK) values (:R, :P)"),
                  {{QStringLiteral("R"), id}, {QStringLiteral("P"), p}});
        // One meal row for each date from arrival to departure, the day of departure included: 10,
        // 11 and 12 May. ID_PB is 0 because the rows belong to a reservation.
        for (const QString& d : {kOd, QStringLiteral("2004-05-11"), kDo})
            s.sql(QStringLiteral("insert into L_WYZYW (ID_PB, MENU, ID_REZ, DATA, MENU_1) values (0, 'R', :R, :D, 2)"),
                  {{QStringLiteral("R"), id}, {QStringLiteral("D"), d}});
        return id;
    };
    k.r1 = rezerwacja(1, {101, 102});
    k.r2 = rezerwacja(2, {103});
    k.r3 = rezerwacja(3, {107});
    // Makes a stay with the child rows that its forms read: occupancy, one charge line and meals.
    // The first stay, with rooms 104 and 105, gets 2 x 2 = 4 occupancy rows.
    auto pobyt = [&](int nr, const QList<int>& pokoje) {
        const int id = int(s.liczba(
            QStringLiteral("insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, ID_GO, ZAL, PRZEWID, ARCH, LISTA_POK,"
                           " GR_CEN, ROZLICZ, NR_PB, CALY_NR_PB, ROK, ILOSC, ILOSC_D, ROZL_OSNOC, KOD_UZYT, UWAGI_PB)"
                           " values (:OD, '12:00', :DO, :GO, 0, 0, 'N', '', 1, 'N', :NR, :CALY, 2004, 2, 0, 'B',"
                           " 'ADM', 'uwagi') returning ID_PB"),
            {{QStringLiteral("OD"), kOd},
             {QStringLiteral("DO"), kDo},
             {QStringLiteral("GO"), k.gosc},
             {QStringLiteral("NR"), nr},
             {QStringLiteral("CALY"), QStringLiteral("%1/2004").arg(nr)}}));
        // The renter takes the first bed of each room; the second has ID_GO 0, which leaves a
        // place for the guest change made by dzialaj().
        for (int p : pokoje)
            for (int poz : {1, 2})
                s.sql(QStringLiteral("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (:PB, :P, :Z, :GO)"),
                      {{QStringLiteral("PB"), id},
                       {QStringLiteral("P"), p},
                       {QStringLiteral("Z"), poz},
                       {QStringLiteral("GO"), poz == 1 ? k.gosc : 0}});
        s.sql(QStringLiteral("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, WART_JB, KOD_VAT)"
                             " values (:PB, 1, 0, 1, 10, 'A')"),
              {{QStringLiteral("PB"), id}});
        for (const QString& d : {kOd, QStringLiteral("2004-05-11"), kDo})
            s.sql(QStringLiteral("insert into L_WYZYW (ID_PB, MENU, ID_REZ, DATA, MENU_1) values (:PB, 'P', 0, :D, 2)"),
                  {{QStringLiteral("PB"), id}, {QStringLiteral("D"), d}});
        return id;
    };
    k.s1 = pobyt(1, {104, 105});
    k.s2 = pobyt(2, {106});
    k.s3 = pobyt(3, {108});
    // Without this commit the other connection and the second process would not see the rows.
    s.t.commit();
    return k;
}

// What the other workstation does to the record the form edits.
enum class Akcja { Nic, Trzymanie, Edycja, Usuniecie, Archiwum, Dolaczenie, Podzial, Wiersz, Gosc, Stan };
const char* nazwa(Akcja a) {
    static const char* n[] = {"nic",        "trzymanie", "edycja",         "usunięcie",     "archiwum",
                              "dołączenie", "podział",   "zmiana wiersza", "zmiana gościa", "stan pokoju"};
    return n[int(a)];
}
// The record kinds the forms edit.
enum class Rekord { Rezerwacja, Pobyt, Gosc, Firma, Pokoj };

// Holds the record's rows without changing them (the rows a save of another workstation takes).
void trzymaj(Rekord r, Stanowisko& st, const Klucze& k) {
    // Setting a column to itself alters no value but still takes the row for the transaction. The
    // hold lasts until the caller commits, so this function must not end the transaction itself.
    switch (r) {
    case Rekord::Rezerwacja:
        Zablokuj_pokoje(st, {101, 102});
        Wykonaj(st, QStringLiteral("update L_REZERWA set ARCH = ARCH where ID_REZ = :R"),
                {{QStringLiteral("R"), k.r1}});
        Wykonaj(st, QStringLiteral("update L_POKREZ set NR_POK = NR_POK where ID_REZ = :R"),
                {{QStringLiteral("R"), k.r1}});
        break;
    case Rekord::Pobyt:
        Zablokuj_pokoje(st, {104, 105});
        // The stay's header, occupancy and charge lines are all taken, so a save meets the hold
        // whichever of these it writes first.
        Wykonaj(st, QStringLiteral("update L_POBYT set ZNAK = ZNAK where ID_PB = :P"), {{QStringLiteral("P"), k.s1}});
        Wykonaj(st, QStringLiteral("update L_OBSADA set ID_GO = ID_GO where ID_PB = :P"),
                {{QStringLiteral("P"), k.s1}});
        Wykonaj(st, QStringLiteral("update L_POZPB set ILOSC = ILOSC where ID_PB = :P"), {{QStringLiteral("P"), k.s1}});
        break;
    case Rekord::Gosc:
        Wykonaj(st, QStringLiteral("update L_GOSCIE set NAZWA_GO = NAZWA_GO where ID_GO = :G"),
                {{QStringLiteral("G"), k.gosc3}});
        break;
    case Rekord::Firma:
        Wykonaj(st, QStringLiteral("update L_FIRMY set ARCH = ARCH where ID_FI = :F"),
                {{QStringLiteral("F"), k.firma}});
        break;
    case Rekord::Pokoj: Zablokuj_pokoje(st, {kPokoj_formularza}); break;
    }
}

// The other workstation's action, whole, in its unit of work.
void dzialaj(Rekord r, Akcja a, Stanowisko& st, const Klucze& k) {
    // Runs in the transaction of the caller, which commits it. Most actions go through the same
    // routines as the forms; an action that a record kind does not handle does nothing, so the
    // list in Formularz must name only those handled here.
    const Funkcje_pobytu f;
    switch (r) {
    case Rekord::Rezerwacja:
        switch (a) {
        case Akcja::Edycja: {
            Edycja_rezerwacji e = Otworz_edycje_rezerwacji(st, k.r1, QStringLiteral("N"), kDzis, false);
            // The other workstation writes "ich" and this one "nasze" or "nasz", so a stored text
            // shows whose save it came from.
            e.d.uwagi = QStringLiteral("ich");
            Zapisz_rezerwacje(st, e.d, false, warunki_rezerwacji());
            return;
        }
        case Akcja::Usuniecie: Usun_rezerwacje(st, k.r1, QStringLiteral("N")); return;
        case Akcja::Archiwum: Archiwizuj_rezerwacje(st, k.r1); return;
        case Akcja::Dolaczenie: {
            Laczenie_rezerwacji l;
            l.Otworz(st, k.r1);
            // Joins the third reservation, whereas this workstation's form joins the second. The
            // two joins therefore meet only in the first reservation, and a refusal has to come
            // from the change to that one.
            l.Dodaj(st, k.r3);
            l.Polacz(st, false);
            return;
        }
        case Akcja::Podzial: {
            Podzial_rezerwacji p;
            p.Otworz(st, k.r1, kDzis);
            // Room 102 is split off and 101 stays, the same division that this workstation's split
            // form prepares.
            p.Przenies(102);
            p.Podziel(st, false, false, kDzis);
            return;
        }
        case Akcja::Wiersz:
            // Changes a room row alone and leaves the reservation's header untouched. A save that
            // compared only the header would miss it.
            Wykonaj(st, QStringLiteral("update L_POKREZ set NR_POK = 110 where ID_REZ = :R and NR_POK = 102"),
                    {{QStringLiteral("R"), k.r1}});
            return;
        case Akcja::Gosc:
            // Here it is the other way round: the header gets another guest and the room rows stay
            // as they were.
            Wykonaj(st, QStringLiteral("update L_REZERWA set ID_GO = :G where ID_REZ = :R"),
                    {{QStringLiteral("G"), k.gosc2}, {QStringLiteral("R"), k.r1}});
            return;
        default: return;
        }
    case Rekord::Pobyt:
        switch (a) {
        case Akcja::Edycja: {
            // The loaded stay is turned into form data, one field is changed and everything is
            // saved, the same steps as in this workstation's edit form.
            const Edycja_pobytu e = Wczytaj_pobyt_do_edycji(st, k.s1, f);
            Dane_nowego_pobytu d = Dane_edycji(e);
            d.uwagi = QStringLiteral("ich");
            Zapisz_edycje_pobytu(st, k.s1, d, false, warunki_pobytu(), QStringLiteral("T"));
            return;
        }
        case Akcja::Usuniecie: Usun_pobyt(st, k.s1); return;
        case Akcja::Archiwum: Archiwizuj_pobyt(st, k.s1); return;
        case Akcja::Dolaczenie: {
            Laczenie_pobytow l;
            l.Otworz(st, k.s1, f);
            // As with the reservations, the third stay is joined here and the second one by this
            // workstation's form.
            l.Dodaj(st, k.s3);
            l.Polacz(st, QStringLiteral("ich"));
            return;
        }
        case Akcja::Podzial: {
            Podzial_pobytu p;
            p.Otworz(st, k.s1, kDzis, f);
            p.Przenies_pokoj(st, 105, Podzial_pobytu::Obecny);
            p.Podziel(st, false, kDzis);
            return;
        }
        case Akcja::Wiersz:
            // Raises the quantity of the stay's single charge line from 1 to 3 without touching
            // the L_POBYT row.
            Wykonaj(st, QStringLiteral("update L_POZPB set ILOSC = 3 where ID_PB = :P"), {{QStringLiteral("P"), k.s1}});
            return;
        case Akcja::Gosc:
            // Puts the second person into the bed that przygotuj() left at 0, so only one
            // occupancy row differs from what the form has read.
            Wykonaj(st, QStringLiteral("update L_OBSADA set ID_GO = :G where ID_PB = :P and NR_POK = 104 and POZ = 2"),
                    {{QStringLiteral("G"), k.gosc2}, {QStringLiteral("P"), k.s1}});
            return;
        default: return;
        }
    case Rekord::Gosc:
        if (a == Akcja::Edycja) {
            // The reading taken at opening goes to the save next to the edited data; the data
            // alone holds the new text, not what was there before.
            const Odczyt_formularza o = Odczyt_goscia(st, k.gosc3);
            Dane_goscia g = Czytaj_goscia(st, k.gosc3);
            g.uwagi = QStringLiteral("ich");
            Popraw_goscia(st, k.gosc3, g, o);
        } else if (a == Akcja::Usuniecie) {
            Usun_goscia(st, k.gosc3);
        }
        return;
    case Rekord::Firma:
        if (a == Akcja::Edycja) {
            const Odczyt_formularza o = Odczyt_firmy(st, k.firma);
            Dane_firmy d = Czytaj_firme(st, k.firma);
            d.www = QStringLiteral("ich");
            Popraw_firme(st, k.firma, d, o);
        } else if (a == Akcja::Usuniecie) {
            Usun_firme(st, k.firma);
        } else if (a == Akcja::Archiwum) {
            Archiwizuj_firme(st, k.firma);
        }
        return;
    case Rekord::Pokoj:
        if (a == Akcja::Edycja) {
            // A room's save gets only the loaded structure, with no separate reading beside it.
            Dane_pokoju d = Wczytaj_pokoj(st, kPokoj_formularza, 1);
            d.opis = QStringLiteral("ich");
            Zapisz_pokoj(st, d, 1);
        } else if (a == Akcja::Usuniecie) {
            Usun_pokoj(st, kPokoj_formularza);
        } else if (a == Akcja::Stan) {
            // Changes the room's state and none of the fields the room form is tested on, so the
            // form's save is still expected to succeed afterwards.
            Przelacz_sprzatanie(st, kPokoj_formularza);
        }
        return;
    }
}

// One edit form of this workstation: opened (read), then saved; what a stored save leaves.
struct Formularz {
    const char* nazwa;
    Rekord rekord;
    std::vector<Akcja> akcje;  // what the other workstation can do to its record
    // Opening and saving run in separate units of work, so the returned function must own all it
    // needs: it may capture copies or a shared pointer, but no reference to a local variable.
    std::function<std::function<void(Stanowisko&)>(Stanowisko&, const Klucze&)> otworz;  // returns the save
    std::function<void(Stanowisko_testu&, const Klucze&)> sprawdz_zapis;
};

// Reads the first column of each row as text. It starts a transaction when none is open and does
// not end it.
QStringList kolumna(Stanowisko_testu& s, const QString& sql, const db::Params& p = {}) {
    s.t.ensureStarted();
    db::Query q(s.c, s.t);
    q.setSql(sql);
    q.bind(p);
    q.open();
    QStringList w;
    for (; !q.eof(); q.next()) w << q.value(0).toString();
    return w;
}

// The actions on a reservation or a stay. Stan is absent because it is an action on rooms only.
const std::vector<Akcja> kRezerwacje = {Akcja::Nic,       Akcja::Trzymanie, Akcja::Edycja,
                                        Akcja::Usuniecie, Akcja::Archiwum,  Akcja::Dolaczenie,
                                        Akcja::Podzial,   Akcja::Wiersz,    Akcja::Gosc};
// Copied from the list above, which must therefore stay defined before it in this file.
const std::vector<Akcja> kPobyty = kRezerwacje;

// The table of forms. A case refers to its form by position, and nazwa_przypadku() names it by the
// same position, so an entry added, removed or moved here needs the same change in its list formy.
const std::vector<Formularz>& formularze() {
    static const std::vector<Formularz> f = {
        {"edycja rezerwacji", Rekord::Rezerwacja, kRezerwacje,
         [](Stanowisko& st, const Klucze& k) -> std::function<void(Stanowisko&)> {
             Edycja_rezerwacji e = Otworz_edycje_rezerwacji(st, k.r1, QStringLiteral("N"), kDzis, false);
             e.d.uwagi = QStringLiteral("nasze");
             // The form's data is copied into the function as it stood at opening. It is not read
             // again before the save, so it is out of date once the other workstation has acted.
             return [d = e.d](Stanowisko& s) { Zapisz_rezerwacje(s, d, false, warunki_rezerwacji()); };
         },
         [](Stanowisko_testu& s, const Klucze& k) {
             EXPECT_EQ(kolumna(s, "select UWAGI_REZ from L_REZERWA where ID_REZ = :R", {{"R", k.r1}}),
                       QStringList{"nasze"});
             // The edit changed only the note, so both rooms must still be there after the save.
             EXPECT_EQ(kolumna(s, "select NR_POK from L_POKREZ where ID_REZ = :R order by 1", {{"R", k.r1}}),
                       (QStringList{"101", "102"}));
         }},
        {"podział rezerwacji", Rekord::Rezerwacja, kRezerwacje,
         [](Stanowisko& st, const Klucze& k) -> std::function<void(Stanowisko&)> {
             // The object keeps its state from opening to saving. It is shared because
             // std::function has to be copyable and each copy must reach the same prepared split.
             auto p = std::make_shared<Podzial_rezerwacji>();
             p->Otworz(st, k.r1, kDzis);
             p->Przenies(102);
             return [p](Stanowisko& s) { p->Podziel(s, false, false, kDzis); };
         },
         [](Stanowisko_testu& s, const Klucze& k) {
             EXPECT_EQ(kolumna(s, "select NR_POK from L_POKREZ where ID_REZ = :R", {{"R", k.r1}}), QStringList{"101"});
             // The key of the split-off reservation is not known beforehand. The third reservation
             // was the last one inserted, so a greater ID_REZ can only be the new one.
             EXPECT_EQ(kolumna(s,
                               "select K.NR_POK from L_POKREZ K join L_REZERWA R on R.ID_REZ = K.ID_REZ"
                               " where R.ID_REZ > :R3",
                               {{"R3", k.r3}}),
                       QStringList{"102"});
         }},
        {"łączenie rezerwacji", Rekord::Rezerwacja, kRezerwacje,
         [](Stanowisko& st, const Klucze& k) -> std::function<void(Stanowisko&)> {
             auto l = std::make_shared<Laczenie_rezerwacji>();
             l->Otworz(st, k.r1);
             l->Dodaj(st, k.r2);
             return [l](Stanowisko& s) { l->Polacz(s, false); };
         },
         [](Stanowisko_testu& s, const Klucze& k) {
             // Rooms 101 and 102 are joined by 103 from the second reservation, whose own row must
             // disappear.
             EXPECT_EQ(kolumna(s, "select NR_POK from L_POKREZ where ID_REZ = :R order by 1", {{"R", k.r1}}),
                       (QStringList{"101", "102", "103"}));
             EXPECT_EQ(s.liczba("select count(*) from L_REZERWA where ID_REZ = :R", {{"R", k.r2}}), 0);
         }},
        {"zameldowanie z rezerwacji", Rekord::Rezerwacja, kRezerwacje,
         [](Stanowisko& st, const Klucze& k) -> std::function<void(Stanowisko&)> {
             const Przyjecie_rezerwacji p = Przyjmij_rezerwacje(st, k.r1, QStringLiteral("N"), kDzis);
             Dane_nowego_pobytu d;
             // Number 50 keeps clear of the stays 1 to 3 that przygotuj() has made for the same
             // year.
             d.nr_pb = 50, d.rok = 2004, d.id_rez = k.r1;
             d.przyjazd = p.data_roz, d.wyjazd = p.data_zak;
             d.id_go = p.id_go, d.nazwa_go = p.nazwa_go;
             d.forma = Forma_gotowka;
             d.metoda = p.metoda;
             d.dorosli = p.ilosc;
             // The reading made when the reservation was accepted goes along with the new stay, so
             // that the save has the reservation's earlier state to compare with.
             d.odczyt = p.odczyt;
             return [d](Stanowisko& s) { Zapisz_nowy_pobyt(s, d, false, warunki_pobytu()); };
         },
         [](Stanowisko_testu& s, const Klucze& k) {
             // The reservation must be archived and point to the new stay, through which the
             // occupancy is found. POZ = 1 gives each room once, whatever its number of beds.
             EXPECT_EQ(kolumna(s,
                               "select O.NR_POK from L_OBSADA O join L_REZERWA R on R.ID_PB = O.ID_PB"
                               " where R.ID_REZ = :R and R.ARCH = 'T' and O.POZ = 1 order by 1",
                               {{"R", k.r1}}),
                       (QStringList{"101", "102"}));
         }},
        {"edycja pobytu", Rekord::Pobyt, kPobyty,
         [](Stanowisko& st, const Klucze& k) -> std::function<void(Stanowisko&)> {
             Dane_nowego_pobytu d = Dane_edycji(Wczytaj_pobyt_do_edycji(st, k.s1, Funkcje_pobytu()));
             d.uwagi = QStringLiteral("nasze");
             const int id = k.s1;
             // The id is copied to a local variable first, so the function does not depend on the
             // keys it was opened with.
             return [d, id](Stanowisko& s) {
                 Zapisz_edycje_pobytu(s, id, d, false, warunki_pobytu(), QStringLiteral("T"));
             };
         },
         [](Stanowisko_testu& s, const Klucze& k) {
             EXPECT_EQ(kolumna(s, "select UWAGI_PB from L_POBYT where ID_PB = :P", {{"P", k.s1}}),
                       QStringList{"nasze"});
             // The save must give back all four beds, the empty ones included: 104/1 and 105/1
             // with the renter, 104/2 and 105/2 with 0.
             EXPECT_EQ(
                 kolumna(s, "select NR_POK || '/' || POZ || '/' || ID_GO from L_OBSADA where ID_PB = :P order by 1",
                         {{"P", k.s1}}),
                 (QStringList{QString("104/1/%1").arg(k.gosc), "104/2/0", QString("105/1/%1").arg(k.gosc), "105/2/0"}));
             // A save that added the charge line again without removing the old one would leave 2
             // here.
             EXPECT_EQ(s.liczba("select count(*) from L_POZPB where ID_PB = :P", {{"P", k.s1}}), 1);
         }},
        {"podział pobytu", Rekord::Pobyt, kPobyty,
         [](Stanowisko& st, const Klucze& k) -> std::function<void(Stanowisko&)> {
             auto p = std::make_shared<Podzial_pobytu>();
             p->Otworz(st, k.s1, kDzis, Funkcje_pobytu());
             // Room 105 is moved during opening, so only the split itself is left for the save.
             p->Przenies_pokoj(st, 105, Podzial_pobytu::Obecny);
             return [p](Stanowisko& s) { p->Podziel(s, false, kDzis); };
         },
         [](Stanowisko_testu& s, const Klucze& k) {
             EXPECT_EQ(kolumna(s, "select distinct NR_POK from L_OBSADA where ID_PB = :P", {{"P", k.s1}}),
                       QStringList{"104"});
             // The new stay is again recognised by a key greater than the last one prepared. Each
             // room has two occupancy rows, hence the distinct.
             EXPECT_EQ(kolumna(s, "select distinct NR_POK from L_OBSADA where ID_PB > :P", {{"P", k.s3}}),
                       QStringList{"105"});
         }},
        {"łączenie pobytów", Rekord::Pobyt, kPobyty,
         [](Stanowisko& st, const Klucze& k) -> std::function<void(Stanowisko&)> {
             auto l = std::make_shared<Laczenie_pobytow>();
             l->Otworz(st, k.s1, Funkcje_pobytu());
             l->Dodaj(st, k.s2);
             return [l](Stanowisko& s) { l->Polacz(s, QStringLiteral("nasze")); };
         },
         [](Stanowisko_testu& s, const Klucze& k) {
             // The first stay takes over room 106, and the second stay's row must be gone.
             EXPECT_EQ(kolumna(s, "select distinct NR_POK from L_OBSADA where ID_PB = :P order by 1", {{"P", k.s1}}),
                       (QStringList{"104", "105", "106"}));
             EXPECT_EQ(s.liczba("select count(*) from L_POBYT where ID_PB = :P", {{"P", k.s2}}), 0);
         }},
        {"edycja gościa",
         Rekord::Gosc,
         {Akcja::Nic, Akcja::Trzymanie, Akcja::Edycja, Akcja::Usuniecie},
         [](Stanowisko& st, const Klucze& k) -> std::function<void(Stanowisko&)> {
             // The reading and the data are taken in the same unit of work and travel together to
             // the save.
             const Odczyt_formularza o = Odczyt_goscia(st, k.gosc3);
             Dane_goscia g = Czytaj_goscia(st, k.gosc3);
             g.uwagi = QStringLiteral("nasze");
             const int id = k.gosc3;
             return [o, g, id](Stanowisko& s) { Popraw_goscia(s, id, g, o); };
         },
         [](Stanowisko_testu& s, const Klucze& k) {
             EXPECT_EQ(kolumna(s, "select UWAGI from L_GOSCIE where ID_GO = :G", {{"G", k.gosc3}}),
                       QStringList{"nasze"});
         }},
        {"edycja firmy",
         Rekord::Firma,
         {Akcja::Nic, Akcja::Trzymanie, Akcja::Edycja, Akcja::Usuniecie, Akcja::Archiwum},
         [](Stanowisko& st, const Klucze& k) -> std::function<void(Stanowisko&)> {
             // Works like the guest form, but a company can also be archived by the other
             // workstation, which must lead to a refusal as well.
             const Odczyt_formularza o = Odczyt_firmy(st, k.firma);
             Dane_firmy d = Czytaj_firme(st, k.firma);
             d.www = QStringLiteral("nasze");
             const int id = k.firma;
             return [o, d, id](Stanowisko& s) { Popraw_firme(s, id, d, o); };
         },
         [](Stanowisko_testu& s, const Klucze& k) {
             EXPECT_EQ(kolumna(s, "select WWW from L_FIRMY where ID_FI = :F", {{"F", k.firma}}), QStringList{"nasze"});
         }},
        {"edycja pokoju",
         Rekord::Pokoj,
         {Akcja::Nic, Akcja::Trzymanie, Akcja::Stan, Akcja::Edycja, Akcja::Usuniecie},
         [](Stanowisko& st, const Klucze&) -> std::function<void(Stanowisko&)> {
             // The loaded structure, with only the description changed, is all that the save
             // receives.
             Dane_pokoju d = Wczytaj_pokoj(st, kPokoj_formularza, 1);
             d.opis = QStringLiteral("nasz");
             return [d](Stanowisko& s) { Zapisz_pokoj(s, d, 1); };
         },
         [](Stanowisko_testu& s, const Klucze&) {
             // The number in the query is that of kPokoj_formularza, so the two have to change
             // together.
             EXPECT_EQ(kolumna(s, "select OPIS from L_POKOJE where NR_POK = 109"), QStringList{"nasz"});
         }},
    };
    return f;
}

// Tells which actions must let the save through: none at all, a mere hold of the rows, and a
// change of a room's cleaning state. After any other action the save must be refused.
bool zapisuje(Akcja a) { return a == Akcja::Nic || a == Akcja::Trzymanie || a == Akcja::Stan; }

// Every business row of the database, as text: what a refused save must leave as it found it.
QString zrzut(Stanowisko_testu& s) {
    // Two dumps are equal only if the same rows hold the same values in each listed table. A table
    // that a save begins to write has to be added to this list, or a stray write there would go
    // unnoticed.
    QStringList w;
    for (const char* t : {"L_REZERWA", "L_POKREZ", "L_WYZYW", "L_POBYT", "L_OBSADA", "L_POZPB", "L_KASA", "L_GOSCIE",
                          "L_FIRMY", "L_POKOJE", "L_DEPOZYT", "L_PARKING"}) {
        s.t.ensureStarted();
        db::Query q(s.c, s.t);
        // A table name cannot be a bound parameter, so it is put into the text; it comes from the
        // fixed list above.
        q.setSql(QStringLiteral("select * from %1").arg(QLatin1String(t)));
        q.open();
        QStringList wiersze;
        for (; !q.eof(); q.next()) {
            QStringList p;
            for (int i = 0; i < q.fieldCount(); ++i) p << q.value(i).toString();
            wiersze << p.join(u'|');
        }
        // The query has no order of its own, so the rows are sorted to keep a different reading
        // order from looking like a change.
        wiersze.sort();
        w << QLatin1String(t) + u'\n' + wiersze.join(u'\n');
    }
    // Ends the reading, so that the save which follows starts in a transaction of its own.
    s.t.commit();
    return w.join(u'\n');
}

// How the other workstation works.
enum class Tryb { Polaczenie, Proces };

// The other workstation in a process of its own: this program started again on the case.
class Drugi_proces {
public:
    // Passes the case through environment variables. The record kind and the action go as the
    // numbers of their enums, which agree on both sides because the child is the same program.
    Drugi_proces(const QString& baza, bool serwer, Rekord r, Akcja a, const Klucze& k) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("WIRU_DRUGI_BAZA", baza);
        env.insert("WIRU_DRUGI_SERWER", serwer ? "1" : "0");
        env.insert("WIRU_DRUGI_REKORD", QString::number(int(r)));
        env.insert("WIRU_DRUGI_AKCJA", QString::number(int(a)));
        env.insert("WIRU_DRUGI_KLUCZE", k.tekst());
        p_.setProcessEnvironment(env);
        // Error output is merged into the one stream, so that a failed wait can show all that the
        // child wrote.
        p_.setProcessChannelMode(QProcess::MergedChannels);
        // The filter makes the child run only the test that plays the other workstation, not the
        // table of cases again.
        p_.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=DrugieStanowisko.Program", "--gtest_brief=1"});
    }
    // Waits for the line the child writes when it holds its rows or has done its work.
    bool czekaj_na(const QByteArray& znak) {
        while (!wyjscie_.contains(znak) && p_.waitForReadyRead(30000)) wyjscie_ += p_.readAll();
        // The wait also ends when the child exits or writes nothing for 30 s; the limit applies to
        // each wait for output, not to the whole.
        return wyjscie_.contains(znak);
    }
    bool koniec() {
        // The exit code alone is not enough: a skipped test also ends with 0. The mark GOTOWE
        // shows that the action was really carried out. The output is kept from czekaj_na(), so a
        // mark read there still counts.
        const bool ok = p_.waitForFinished(60000);
        wyjscie_ += p_.readAll();
        return ok && p_.exitCode() == 0 && wyjscie_.contains("GOTOWE");
    }
    QByteArray wyjscie() const { return wyjscie_; }

private:
    QProcess p_;
    QByteArray wyjscie_;
};

// How long the rows stay held after the hold is announced. It has to be long enough for the save
// to begin meanwhile; the thread and the second process both use it.
constexpr int kTrzymanie_ms = 400;

struct Przypadek {
    // Position in the table returned by formularze().
    size_t formularz;
    Akcja akcja;
};

class EdycjeRownolegle : public testdb::DbTest, public ::testing::WithParamInterface<Przypadek> {
protected:
    // One case on one database: the form opened, the other's action, the save.
    void przypadek(const QString& baza, const db::ConnectParams& p, bool serwer, Tryb tryb) {
        const Formularz& f = formularze()[GetParam().formularz];
        const Akcja a = GetParam().akcja;
        // Two connections with different workstation names and user codes, so the program sees two
        // separate users.
        Stanowisko_testu nasz(p, QStringLiteral("NASZ.1"), QStringLiteral("ADM"));
        Stanowisko_testu inny(p, QStringLiteral("INNY.1"), QStringLiteral("INN"));
        const Klucze k = przygotuj(nasz);

        std::function<void(Stanowisko&)> zapis;
        // The form is opened in a unit that is committed before the other workstation acts.
        // Nothing is held between opening and saving, just as when a user sits at an open form.
        ASSERT_EQ(nasz.jednostka([&](Stanowisko& st) { zapis = f.otworz(st, k); }).toStdString(), "");

        // The other workstation's action (a hold stays on while this save runs).
        std::unique_ptr<Drugi_proces> proces;
        std::thread trzymajacy;
        // Tells the main thread that the rows are taken. It is set on an error too, as the wait
        // below would otherwise never end.
        std::atomic<bool> trzyma{false};
        std::string blad_trzymania;
        if (tryb == Tryb::Proces) {
            proces = std::make_unique<Drugi_proces>(baza, serwer, f.rekord, a, k);
            // With a hold, the case goes on as soon as the rows are taken, so that the save runs
            // against them. Any other action must be finished and committed first.
            ASSERT_TRUE(proces->czekaj_na(a == Akcja::Trzymanie ? "TRZYMA" : "GOTOWE")) << proces->wyjscie().data();
        } else if (a == Akcja::Trzymanie) {
            // The hold needs a thread of its own because this one runs the save at the same time.
            trzymajacy = std::thread([&] {
                try {
                    inny.t.ensureStarted();
                    trzymaj(f.rekord, *inny.st, k);
                    trzyma = true;
                    QThread::msleep(kTrzymanie_ms);
                    inny.t.commit();
                } catch (const std::exception& e) {
                    // The text is written before the flag is set and checked only after the join,
                    // so it needs no lock.
                    blad_trzymania = e.what();
                    trzyma = true;
                }
            });
            while (!trzyma) QThread::msleep(1);
        } else if (a != Akcja::Nic) {
            // The other's action must itself succeed, or the case would prove nothing about the
            // save.
            ASSERT_EQ(inny.jednostka([&](Stanowisko& st) { dzialaj(f.rekord, a, st, k); }).toStdString(), "");
        }

        // Taken after the other's action, so it includes that work. During a hold the save is
        // expected to store, and the dump would not be used.
        const QString przed = a == Akcja::Trzymanie ? QString() : zrzut(nasz);
        const QString odmowa = nasz.jednostka(zapis);
        // Must come before the assertions below: they leave the function on failure, and
        // destroying a thread that was not joined ends the program.
        if (trzymajacy.joinable()) trzymajacy.join();
        ASSERT_EQ(blad_trzymania, "");
        if (proces) ASSERT_TRUE(proces->koniec()) << proces->wyjscie().data();

        if (zapisuje(a)) {
            EXPECT_EQ(odmowa.toStdString(), "");
            f.sprawdz_zapis(nasz, k);
        } else {
            EXPECT_FALSE(odmowa.isEmpty()) << "no refusal";
            // A raw database error would also stop the save, but it does not count as a refusal.
            EXPECT_FALSE(odmowa.contains(QStringLiteral("kod błędu")) || odmowa.startsWith(QStringLiteral("BŁĄD")))
                << odmowa.toStdString();
            // The refusal must give the right reason, a change made in the meantime, and not some
            // other rule that happened to stop the save.
            EXPECT_TRUE(odmowa.contains(QStringLiteral("w międzyczasie"))) << odmowa.toStdString();
            // Equality proves two things at once: the refused save wrote nothing, and the other's
            // work is whole. The dumps are compared inside EXPECT_TRUE so that a failure does not
            // print both databases.
            EXPECT_TRUE(zrzut(nasz) == przed) << "the refused save wrote";
        }
        // Puts the refusal's text into the test report, where the wording can be read case by
        // case.
        RecordProperty("odmowa", odmowa.toStdString());
    }
};

TEST_P(EdycjeRownolegle, SaveRefusesOrStores) {
    const Formularz& f = formularze()[GetParam().formularz];
    // Only reservations and stays are also tried with a second process. For the action Nic that
    // run is left out, since the child would have nothing to do.
    const bool procesy = f.rekord == Rekord::Rezerwacja || f.rekord == Rekord::Pobyt;
    for (const Tryb tryb : {Tryb::Polaczenie, Tryb::Proces}) {
        if (tryb == Tryb::Proces && (!procesy || GetParam().akcja == Akcja::Nic)) continue;
        {
            SCOPED_TRACE(tryb == Tryb::Proces ? "wbudowany silnik, drugi proces" : "wbudowany silnik");
            // Each run gets its own copy because a case changes the data. Both connections are
            // closed when przypadek() returns, before the file is removed, and a failed assertion
            // inside it does not skip the removal.
            const QString sciezka = testdb::freshCopy();
            przypadek(sciezka, testdb::localParams(sciezka), false, tryb);
            QFile::remove(sciezka);
        }
        // Without an available server only the runs on the embedded engine take place, and the
        // test does not fail for that.
        if (testdb::server().available) {
            SCOPED_TRACE(tryb == Tryb::Proces ? "serwer, drugi proces" : "serwer");
            const QString baza = testdb::freshServerCopy();
            przypadek(baza, testdb::serverParams(baza), true, tryb);
        }
    }
}

// Pairs each form with the actions listed for it. Four reservation forms and three stay forms with
// 9 actions each give 63, and the guest, the company and the room add 4, 5 and 5, so there are 77
// cases.
std::vector<Przypadek> przypadki() {
    std::vector<Przypadek> w;
    for (size_t i = 0; i < formularze().size(); ++i)
        for (Akcja a : formularze()[i].akcje) w.push_back({i, a});
    return w;
}

// Builds the case's name from two lists read by position: formy follows the order of formularze(),
// akcje that of the enum Akcja. Form 5 with Wiersz becomes PodzialPobytu_Wiersz. The names are
// written without Polish letters or spaces because the test framework accepts only plain letters,
// digits and underscores, and they must not repeat.
std::string nazwa_przypadku(const ::testing::TestParamInfo<Przypadek>& i) {
    static const char* formy[] = {"EdycjaRezerwacji", "PodzialRezerwacji", "LaczenieRezerwacji", "Zameldowanie",
                                  "EdycjaPobytu",     "PodzialPobytu",     "LaczeniePobytow",    "EdycjaGoscia",
                                  "EdycjaFirmy",      "EdycjaPokoju"};
    static const char* akcje[] = {"Nic",        "Trzymanie", "Edycja", "Usuniecie", "Archiwum",
                                  "Dolaczenie", "Podzial",   "Wiersz", "Gosc",      "Stan"};
    return std::string(formy[i.param.formularz]) + "_" + akcje[int(i.param.akcja)];
}

INSTANTIATE_TEST_SUITE_P(Tabela, EdycjeRownolegle, ::testing::ValuesIn(przypadki()), nazwa_przypadku);

// The other workstation when this program is started again by a case: its action on the case's
// database, or its rows held for a moment.
TEST(DrugieStanowisko, Program) {
    // The variable is set only by Drugi_proces. In an ordinary run of all tests it is missing and
    // the test is skipped.
    const QString baza = qEnvironmentVariable("WIRU_DRUGI_BAZA");
    if (baza.isEmpty()) GTEST_SKIP() << "started by the cases of the table";
    const bool serwer = qEnvironmentVariable("WIRU_DRUGI_SERWER") == "1";
    // The numbers are turned back into enum values without a check, relying on the parent being
    // the same program.
    const Rekord r = Rekord(qEnvironmentVariableIntValue("WIRU_DRUGI_REKORD"));
    const Akcja a = Akcja(qEnvironmentVariableIntValue("WIRU_DRUGI_AKCJA"));
    const Klucze k = Klucze::z_tekstu(qEnvironmentVariable("WIRU_DRUGI_KLUCZE"));
    Stanowisko_testu inny(serwer ? testdb::serverParams(baza) : testdb::localParams(baza), QStringLiteral("INNY.2"),
                          QStringLiteral("INN"));
    if (a == Akcja::Trzymanie) {
        inny.t.ensureStarted();
        trzymaj(r, *inny.st, k);
        // The parent starts its save on reading this line, so it may be written only once the rows
        // are taken. Output to a pipe is buffered, and without the flush the parent would get it
        // too late.
        std::printf("TRZYMA\n");
        std::fflush(stdout);
        QThread::msleep(kTrzymanie_ms);
        inny.t.commit();
    } else {
        const QString odmowa = inny.jednostka([&](Stanowisko& st) { dzialaj(r, a, st, k); });
        // If the action fails, the test ends here and GOTOWE is never written, so the parent's
        // case fails as well.
        ASSERT_EQ(odmowa.toStdString(), "");
    }
    // Written after the commit in both branches, so the parent can rely on the work being visible
    // to its own connection.
    std::printf("GOTOWE\n");
    std::fflush(stdout);
}

}  // namespace
