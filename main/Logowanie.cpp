/*
 * Carries out the steps of a login and of a change of user: the password check, the LOGIN and LOCK
 * rows, waiting mail, the overbooking rebuild and the warning of overdue payments. A successful
 * Sprawdz_uzytkownika sets the user globals that the later steps read, so it has to come first.
 * Usun_logowanie deletes by the current Kod_uzytkownika, so at a change of user it must run before
 * the new user is checked.
 */
#include "main/Logowanie.h"

#include "core/Haslo.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/db/Error.h"
#include "platform/messages/Messages.h"

#include <QThread>

Wynik_logowania Sprawdz_uzytkownika(const QString& nazwa, const QString& haslo) {
    if (nazwa.isEmpty()) {
        msg::showMessage(QStringLiteral("Musisz podać prawidłową nazwę uzytkownika i hasło !!!"));
        return Wynik_logowania::Pusta_nazwa;
    }
    // Closes Query1 on every way out from here on, including exceptions; the fields are read
    // before that happens.
    struct Zamknij {
        ~Zamknij() { Zamknij_Query1(); }
    } zamknij;
    // "is distinct from" also accepts a null ARCH, which a plain <> 'T' would drop.
    if (Otworz_Query1(QStringLiteral("select KOD_UZYT, STATUS, PASS from UZYTKOWNICY where NAME = :NAME "
                                     "and ARCH is distinct from 'T'"),
                      {{"NAME", nazwa}}) == 0) {
        msg::showMessage(QStringLiteral("Poproś administratora o nadanie uprawnień do korzystania z programu !!!"));
        return Wynik_logowania::Nieznany_uzytkownik;
    }
    Proc->Query1.first();
    if (!Sprawdz_haslo(haslo, Proc->Query1.asString("PASS"))) {
        msg::showMessage(QStringLiteral("Podaj poprawne hasło !!!"));
        return Wynik_logowania::Zle_haslo;
    }
    // The globals change only after both checks, so a refused attempt leaves the former user's
    // values in place.
    Uzytkownik = nazwa;
    Kod_uzytkownika = Proc->Query1.asString("KOD_UZYT");
    Status_uzytkownika = Proc->Query1.asString("STATUS");
    return Wynik_logowania::Zalogowany;
}

namespace {
constexpr int kProby_poczty = 3;
constexpr unsigned long kPrzerwa_poczty_ms = 300;

// Built at each call, because the user code changes with the login.
db::Params para() { return {{"KOD", Kod_uzytkownika}, {"KOMP", Nazwa_komputera}}; }

// Opens no unit of work itself; both callers run it inside Jednostka_pracy, so the two deletes
// stand or fall together.
void usun_wiersze() {
    Wykonaj_sql(QStringLiteral("delete from LOGIN where KOD_UZYT = :KOD and KOMP = :KOMP"), para());
    Wykonaj_sql(QStringLiteral("delete from LOCK where KOD_UZYT = :KOD and KOMP = :KOMP"), para());
}
}  // namespace

void Zapisz_logowanie() {
    Jednostka_pracy([] {
        // Rows left by a session that never removed them go first, so the inserts do not double
        // them.
        usun_wiersze();
        Wykonaj_sql(QStringLiteral("insert into LOGIN (KOD_UZYT, KOMP) values (:KOD, :KOMP)"), para());
        Wykonaj_sql(QStringLiteral("insert into LOCK (KOD_UZYT, KOMP) values (:KOD, :KOMP)"), para());
    });
}

void Usun_logowanie() { Jednostka_pracy(usun_wiersze); }

bool Odbierz_poczte() {
    const db::Params kod = {{"KOD", Kod_uzytkownika}};
    static const QString nieodebrane = QStringLiteral(" where ODB = :KOD and (DATA_ODB is null or DATA_ODB = '')");
    QString uwaga = QStringLiteral("Nie można teraz odebrać poczty. Wiadomości czekają do następnego logowania.");
    for (int proba = 0; proba < kProby_poczty; ++proba) {
        // Pauses only between tries: three tries wait 600 ms at most in these pauses.
        if (proba > 0) QThread::msleep(kPrzerwa_poczty_ms);
        int n = 0;
        try {
            // Hand-over and stamp in one unit: a message for the next user goes to exactly one
            // login, and the box is shown only after the commit.
            Jednostka_pracy([&] {
                Stanowisko st = Biezace_stanowisko();
                // Runs before the count so that messages just taken over are counted as well. A
                // message without a sender is taken too, which NAD <> :KOD alone would miss.
                Wykonaj(st,
                        QStringLiteral("update L_POCZTA set ODB = :KOD where (ODB is null or ODB = '') "
                                       "and (NAD is null or NAD <> :KOD)"),
                        kod);
                n = int(Liczba(st, QStringLiteral("select count(*) from L_POCZTA") + nieodebrane, kod));
                // The stamp follows the count because a stamped row no longer meets the condition
                // in nieodebrane.
                if (n > 0)
                    Wykonaj(st, QStringLiteral("update L_POCZTA set DATA_ODB = :DATA, GODZ_ODB = :GODZ") + nieodebrane,
                            {{"KOD", Kod_uzytkownika}, {"DATA", Data_dzis()}, {"GODZ", Czas_teraz()}});
            });
        } catch (const db::Error& e) {
            // Another workstation holds a message row for a moment: try again, then go on without mail.
            if (e.lockConflict()) {
                uwaga = QStringLiteral(
                    "Nie można teraz odebrać poczty: inne stanowisko zmienia te same wiadomości. "
                    "Wiadomości czekają do następnego logowania.");
                continue;
            }
            // An error other than a lock conflict is not retried.
            break;
        }
        Nowa_poczta = n > 0 ? 1 : 0;
        if (n == 0) return false;
        msg::showMessage(QStringLiteral("Odbierz nowe wiadomości !"));
        return true;
    }
    // Reached when the tries have run out or another database error ended the loop.
    Nowa_poczta = 0;
    msg::showMessage(uwaga);
    return false;
}

bool Ustal_overbooking() {
    if (Overbooking != QLatin1String("T")) return false;
    Wykonaj_procedure(QStringLiteral("OVERBOOKING"));
    return true;
}

bool Ostrzez_o_zaleglosciach() {
    if (Info_o_platnosciach != QLatin1String("T") || Status_uzytkownika == QLatin1String("RECEPCJONISTA")) return false;
    const int n = Otworz_Query2(QStringLiteral("select first 1 ID_NZ from L_ZALEG where DATA_ZAP < :DZIS "
                                               "and WART_ZAL > 0"),
                                {{"DZIS", Data_dzis()}});
    // One row is enough to know the answer, so the query is closed before the message waits for
    // the user.
    Zamknij_Query2();
    if (n == 0) return false;
    msg::showMessage(QStringLiteral("Sprawdź zaległe płatności !"));
    return true;
}

bool Zakoncz_transakcje() {
    for (db::Transaction* t : {&Proc->IBTransaction1, &Proc->IBTransaction2}) {
        if (!t->isActive()) continue;
        try {
            t->commit();
        } catch (const db::Error&) {
            try {
                t->rollback();
            } catch (const db::Error&) {
            }
            // After a failed commit the loop ends, so a failure in the first transaction leaves
            // the second as it was. A failing rollback does not change the result.
            return false;
        }
    }
    return true;
}
