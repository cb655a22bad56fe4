// Bad values typed into the saves of a guest, a company, a reservation, a stay, a deposit and a
// parking entry: each is refused before anything is written, with a Polish message naming the
// field, on the embedded engine and through a server.
#include "core/Kasa_zaliczek.h"
#include "core/Procedury.h"
#include "guests_rooms/Firmy.h"
#include "guests_rooms/Goscie.h"
#include "platform/messages/Odmowa.h"
#include "reservations/Formularz_rezerwacji.h"
#include "services/Depozyt.h"
#include "services/Parking.h"
#include "stays/Nowy_pobyt.h"
#include "tests/support/db/TestDatabase.h"

#include <QFile>

#include <functional>

namespace {

// Runs one statement in the transaction shared through Proc, starting it if needed. It never
// commits, so the caller decides whether the change lasts.
void sql(const QString& s, const db::Params& p = {}) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(s);
    q.bind(p);
    q.execute();
}

// First column of the first row as a number. Both no row and a null give -1, so max() over an
// empty table is -1 while count(*) there is 0.
qint64 number(const QString& s, const db::Params& p = {}) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(s);
    q.bind(p);
    q.open();
    return q.isEmpty() || q.isNull(q.fieldName(0)) ? -1 : q.value(0).toLongLong();
}

// Rows of every table a save of these writes.
QStringList written() {
    // Row counts as text, one entry for each table. Two snapshots differ when a save adds or
    // removes a row; a change inside an existing row would not show.
    QStringList s;
    for (const char* t : {"L_GOSCIE", "L_FIRMY", "L_REZERWA", "L_POKREZ", "L_POBYT", "L_OBSADA", "L_KASA", "L_WYZYW",
                          "L_DEPOZYT", "L_PARKING"})
        s << QString("%1 %2").arg(t).arg(number(QString("select count(*) from ") + t));
    return s;
}

// Names the save that a case runs; the switch in przypadki turns it into the call.
enum class Zapis { Gosc, Firma, Rezerwacja, Pobyt, Depozyt, Parking };

// Input for all six saves at once. A case spoils one value and runs one save, so the other members
// are simply not read.
struct Dane {
    Dane_goscia gosc;
    Dane_firmy firma;
    Dane_rezerwacji rezerwacja;
    // Room 101 is free in the planted data; the existing stay occupies 102.
    QList<int> pokoje{101};
    Dane_nowego_pobytu pobyt;
    uslugi::Nowy_depozyt depozyt;
    uslugi::Nowy_parking parking;
};

// End of the message for a bad date, put after the field's name. It covers text that is no date
// (abc), a day that does not exist (2031-02-30) and years outside 1901 to 2099, such as 1899 and
// 2101.
const QString kData = "musi zawierać istniejącą datę (RRRR-MM-DD) z lat 1901–2099 !";
// End of the message for control characters. What is refused depends on the field: a tab in a
// guest's city is, while line breaks and a tab in a reservation's remarks are saved.
const QString kSterujace = "zawiera znaki sterujące, których nie można zapisać !";

struct Przypadek {
    const char* nazwa;
    Zapis zapis;
    // Applied to data that is otherwise valid, so a refusal can only come from this one change.
    std::function<void(Dane&)> zmiana;
    QString odmowa;  // empty: the save goes through
};

// Joined from pieces because a plain literal handed to QString would end at the NUL and lose the
// rest.
const QString kNul = QString("Ala") + QChar(0) + "ma";

// Each kind of save begins with an untouched case. It shows that the base data is accepted,
// without which the refusals after it would prove nothing. Too long texts are one character over
// the limit, such as 41 for a name of 40, so a limit off by one is noticed.
const Przypadek kPrzypadki[] = {
    {"guest as it is", Zapis::Gosc, [](Dane&) {}, ""},
    {"guest name too long", Zapis::Gosc, [](Dane& d) { d.gosc.nazwa = QString(41, 'N'); },
     "Pole „Nazwisko i imię” może mieć najwyżej 40 znaków !"},
    {"guest remarks with NUL", Zapis::Gosc, [](Dane& d) { d.gosc.uwagi = kNul; }, "Pole „Uwagi” " + kSterujace},
    {"guest city with a tab", Zapis::Gosc, [](Dane& d) { d.gosc.miasto = "Kra\tków"; }, "Pole „Miasto” " + kSterujace},
    {"guest born in 1899", Zapis::Gosc, [](Dane& d) { d.gosc.data_ur = "1899-12-31"; }, "Pole „Data urodz.” " + kData},
    {"guest born 2031-02-30", Zapis::Gosc, [](Dane& d) { d.gosc.data_ur = "2031-02-30"; },
     "Pole „Data urodz.” " + kData},
    {"guest of no country", Zapis::Gosc, [](Dane& d) { d.gosc.id_kr = 999999; },
     "Pole „Kraj” wskazuje pozycję 999999, której nie ma w bazie !"},
    {"company as it is", Zapis::Firma, [](Dane&) {}, ""},
    {"company name too long", Zapis::Firma, [](Dane& d) { d.firma.nazwa_1 = QString(81, 'F'); },
     "Pole „Nazwa firmy” może mieć najwyżej 80 znaków !"},
    {"company NIP with a control character", Zapis::Firma,
     [](Dane& d) {
         // Split in two because a hex escape takes every hex digit that follows: written in one
         // piece, 456 would become part of the character's code.
         d.firma.nip =
             "123\x01"
             "456";
     },
     "Pole „NIP” " + kSterujace},
    {"company bank too long", Zapis::Firma, [](Dane& d) { d.firma.bank = QString(51, 'B'); },
     "Pole „Bank” może mieć najwyżej 50 znaków !"},
    {"reservation as it is", Zapis::Rezerwacja, [](Dane&) {}, ""},
    {"reservation with negative adults", Zapis::Rezerwacja, [](Dane& d) { d.rezerwacja.dorosli = -1; },
     "Pole „Il.doros.” musi być liczbą od 0 do 32767 !"},
    {"reservation with more children than the column holds", Zapis::Rezerwacja,
     [](Dane& d) { d.rezerwacja.dzieci = 40000; }, "Pole „Il.dzieci” musi być liczbą od 0 do 32767 !"},
    {"reservation from 1899", Zapis::Rezerwacja, [](Dane& d) { d.rezerwacja.przyjazd = "1899-12-30"; },
     "Pole „Od” " + kData},
    {"reservation until 2101", Zapis::Rezerwacja, [](Dane& d) { d.rezerwacja.wyjazd = "2101-01-01"; },
     "Pole „Do” " + kData},
    {"reservation until 2031-02-30", Zapis::Rezerwacja, [](Dane& d) { d.rezerwacja.wyjazd = "2031-02-30"; },
     "Pole „Do” " + kData},
    {"reservation until abc", Zapis::Rezerwacja, [](Dane& d) { d.rezerwacja.wyjazd = "abc"; }, "Pole „Do” " + kData},
    {"reservation of no guest", Zapis::Rezerwacja, [](Dane& d) { d.rezerwacja.id_go = 999999; },
     "Pole „Gość” wskazuje pozycję 999999, której nie ma w bazie !"},
    {"reservation of no room", Zapis::Rezerwacja, [](Dane& d) { d.pokoje = {9999}; },
     "Pole „Pokój” wskazuje pozycję 9999, której nie ma w bazie !"},
    {"reservation remarks with NUL", Zapis::Rezerwacja, [](Dane& d) { d.rezerwacja.uwagi = kNul; },
     "Pole „Uwagi” " + kSterujace},
    {"reservation remarks over lines", Zapis::Rezerwacja, [](Dane& d) { d.rezerwacja.uwagi = "a\r\nb\tc"; }, ""},
    {"stay as it is", Zapis::Pobyt, [](Dane&) {}, ""},
    {"stay with negative adults", Zapis::Pobyt, [](Dane& d) { d.pobyt.dorosli = -3; },
     "Pole „Il.doros.” musi być liczbą od 0 do 32767 !"},
    {"stay until abc", Zapis::Pobyt, [](Dane& d) { d.pobyt.wyjazd = "abc"; }, "Pole „Do” " + kData},
    {"stay from 2031-02-30", Zapis::Pobyt, [](Dane& d) { d.pobyt.przyjazd = "2031-02-30"; }, "Pole „Od” " + kData},
    {"stay of no renter", Zapis::Pobyt, [](Dane& d) { d.pobyt.id_go = 999999; },
     "Pole „Wynajmujący” wskazuje pozycję 999999, której nie ma w bazie !"},
    {"stay of no room", Zapis::Pobyt, [](Dane& d) { d.pokoje = {9999}; },
     "Pole „Pokój” wskazuje pozycję 9999, której nie ma w bazie !"},
    {"stay remarks with NUL", Zapis::Pobyt, [](Dane& d) { d.pobyt.uwagi = kNul; }, "Pole „Uwagi” " + kSterujace},
    {"deposit as it is", Zapis::Depozyt, [](Dane&) {}, ""},
    {"deposit text too long", Zapis::Depozyt, [](Dane& d) { d.depozyt.opis = QString(251, 'd'); },
     "Pole „Opis” może mieć najwyżej 250 znaków !"},
    {"deposit text with NUL", Zapis::Depozyt, [](Dane& d) { d.depozyt.opis = kNul; }, "Pole „Opis” " + kSterujace},
    {"deposit until 2031-02-30", Zapis::Depozyt, [](Dane& d) { d.depozyt.data_zak = "2031-02-30"; },
     "Pole „Do” " + kData},
    {"parking as it is", Zapis::Parking, [](Dane&) {}, ""},
    {"parking plate too long", Zapis::Parking, [](Dane& d) { d.parking.nr_rej = QString(251, 'W'); },
     "Pole „Nr rej.” może mieć najwyżej 250 znaków !"},
    {"parking plate with an escape", Zapis::Parking,
     [](Dane& d) {
         // Split for the same reason: the digits 123 would otherwise be read into the escape.
         d.parking.nr_rej =
             "KR\x1b"
             "123";
     },
     "Pole „Nr rej.” " + kSterujace},
    {"parking from 1899", Zapis::Parking, [](Dane& d) { d.parking.data_roz = "1899-01-01"; }, "Pole „Od” " + kData},
};

// Runs the whole table against one database. It sets the global Proc, which the helpers above
// need, plants the shared rows once and gives each case its own transaction that is rolled back,
// so the cases do not depend on their order. The word in gdzie only tells the two runs apart in
// failure messages.
void przypadki(const char* gdzie, const db::ConnectParams& params) {
    Proc = new TProc;
    Proc->Polacz(params);
    // The work rows written below carry this name in KOMP, and st gets the same one, so that a
    // save finds the rooms as chosen by its own workstation.
    Nazwa_komputera = "TESTKOMP";
    Stanowisko st{Proc->IBDatabase1, Proc->IBTransaction1, "ADM", Nazwa_komputera, "N"};
    // Two rooms of two places: 102 goes to the planted stay, which the deposit and parking cases
    // need, and 101 stays free for the new bookings.
    for (int nr : {101, 102}) sql("insert into L_POKOJE (NR_POK, MIEJSCA, CENA_B_3) values (:N, 2, 100)", {{"N", nr}});
    sql("insert into L_GOSCIE (NAZWA_GO) values ('Kowalski Jan')");
    // Nobody else writes to this copy, so the highest key is that of the row just inserted.
    const int gosc = int(number("select max(ID_GO) from L_GOSCIE"));
    sql("insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, ARCH, ID_GO) values ('2024-03-01', '14:00', '2024-03-20',"
        " 'N', :G)",
        {{"G", gosc}});
    const int id_pb = int(number("select max(ID_PB) from L_POBYT"));
    sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO) values (:PB, 102, 1, :G)", {{"PB", id_pb}, {"G", gosc}});
    const int id_ob = int(number("select max(ID_OB) from L_OBSADA"));
    // Without this commit the rollback after the first case would also remove the rooms, the guest
    // and the stay.
    Proc->IBTransaction1.commit();

    for (const Przypadek& c : kPrzypadki) {
        // Built anew each time, so a value spoiled by one case is gone in the next.
        Dane d;
        d.gosc.nazwa = "Nowak Anna", d.gosc.data_ur = "1980-05-05";
        d.firma.kod = "NOWAK", d.firma.nazwa_1 = "Nowak sp. z o.o.", d.firma.kod_pocztowy = "00-950";
        d.firma.miasto = "Warszawa", d.firma.ulica = "Długa", d.firma.nip = "123-456-78-90";
        Dane_rezerwacji& r = d.rezerwacja;
        // The new bookings lie in May and June, clear of the planted stay in March, so no good
        // case can fail over a taken room.
        r.przyjazd = "2024-05-10", r.wyjazd = "2024-05-12", r.id_go = gosc, r.nazwa_go = "Kowalski Jan";
        r.forma = Forma_gotowka, r.metoda = "brak", r.dorosli = 2;
        Dane_nowego_pobytu& p = d.pobyt;
        p.przyjazd = "2024-06-10", p.wyjazd = "2024-06-12", p.id_go = gosc, p.nazwa_go = "Kowalski Jan";
        p.forma = Forma_gotowka, p.metoda = "brak", p.dorosli = 1;
        // The deposit and the parking entry point at the planted bed in 102 and keep to the dates
        // of its stay.
        d.depozyt = {102, id_ob, "Zegarek", false, "2024-03-01", "2024-03-20"};
        d.parking.nr_pok = 102, d.parking.id_ob = id_ob, d.parking.nr_rej = "KR 12345", d.parking.stanowisko = 5;
        d.parking.data_roz = "2024-03-01", d.parking.data_zak = "2024-03-20";
        // Must come after the defaults, which would otherwise overwrite the bad value.
        c.zmiana(d);

        // The previous case ended with a rollback, so there may be no open transaction here.
        Proc->IBTransaction1.ensureStarted();
        sql("delete from L_POZREZ");
        sql("delete from L_POZOB");
        // Reads d.pokoje after the change, so the cases with room 9999 put that missing room among
        // the chosen ones and the save has to notice it.
        for (int nr : d.pokoje) {
            sql("insert into L_POZREZ (NR_POK, KOMP) values (:P, :K)", {{"P", nr}, {"K", Nazwa_komputera}});
            // The guest gets the first bed; the second is left with guest 0.
            for (int poz = 1; poz <= 2; ++poz)
                sql("insert into L_POZOB (NR_POK, POZ, KOMP, ID_GO, KWOTA_TK) values (:P, :Z, :K, :G, 0)",
                    {{"P", nr}, {"Z", poz}, {"K", Nazwa_komputera}, {"G", poz == 1 ? gosc : 0}});
        }
        // Taken after the work rows are in place and right before the save, so that any difference
        // later is the save's own doing.
        const QStringList przed = written();
        QString odmowa;
        try {
            switch (c.zapis) {
            case Zapis::Gosc: Dodaj_goscia(st, d.gosc); break;
            case Zapis::Firma: Dodaj_firme(st, d.firma); break;
            case Zapis::Rezerwacja: {
                Warunki_zapisu w;
                // A fixed day and hour keep the outcome independent of the clock. The reservation
                // is made before its arrival date, the stay on its arrival date.
                w.dzis = "2024-05-01", w.czas = "12:00";
                Zapisz_rezerwacje(st, d.rezerwacja, false, w);
                break;
            }
            case Zapis::Pobyt: {
                Warunki_pobytu w;
                w.dzis = "2024-06-10", w.czas = "14:00";
                Zapisz_nowy_pobyt(st, d.pobyt, false, w);
                break;
            }
            case Zapis::Depozyt: uslugi::Zapisz_depozyt(st, d.depozyt); break;
            case Zapis::Parking: uslugi::Zapisz_parking(st, d.parking); break;
            }
        } catch (const msg::Odmowa& o) {
            odmowa = o.tekst();
        } catch (const db::Error& e) {
            // The prefix matches no expected text, so a bad value that only the database stops
            // still fails its case: the save itself has to refuse it.
            odmowa = "database: " + e.message();
        }
        // An accepted save leaves the text empty, which is what the good cases expect.
        EXPECT_EQ(odmowa, c.odmowa) << gdzie << ": " << c.nazwa;
        if (c.odmowa.isEmpty()) {
            // No refusal is not enough for a good case: the row counts must have changed too.
            EXPECT_NE(written(), przed) << gdzie << ": " << c.nazwa;
        } else {
            EXPECT_EQ(written(), przed) << gdzie << ": " << c.nazwa;
        }
        // Takes back both the work rows and whatever a good case saved.
        Proc->IBTransaction1.rollback();
    }
    delete Proc;
    // Cleared because the second run makes its own Proc on another database.
    Proc = nullptr;
}

TEST(Sprawdzanie, BadValuesAreRefusedByNameBeforeAnyWrite) {
    const QString plik = testdb::freshCopy();
    przypadki("embedded", testdb::localParams(plik));
    // Only after przypadki has returned, when Proc and its use of the file are gone.
    QFile::remove(plik);
    // Leaves the test here, after the embedded run is complete, so without a server that half has
    // still been checked.
    if (!testdb::server().available) GTEST_SKIP() << "no Firebird server on 127.0.0.1";
    przypadki("server", testdb::serverParams(testdb::freshServerCopy()));
}

}  // namespace
