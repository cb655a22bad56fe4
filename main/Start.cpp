/*
 * Takes the program from launch to the login box in two calls. Polacz_z_baza must succeed first,
 * because Start_po_polaczeniu works on the connected Proc. The second call names the workstation,
 * upgrades the schema, loads settings, clears leftovers and fills Stan_startu for the login.
 * Problems are shown where they occur, and the caller gets just true or false.
 */
#include "main/Start.h"

#include "core/Bledy_bazy.h"
#include "core/Komputer.h"
#include "core/Obszar_pracy.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Update.h"
#include "core/Ustawienia.h"
#include "core/Wiru_ini.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"
#include "platform/os/Programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace {
bool domyslna_aktualizacja() { return Aktualizuj_baze(); }

// Runs a step; a database error is shown, a silent abort (already reported) ends it quietly.
bool krok(const std::function<void()>& praca) {
    // The handler for std::exception stands last, so it gets only what the specific ones above it
    // don't take. Every handler falls through to the false at the end.
    try {
        praca();
        return true;
    } catch (const msg::SilentAbort&) {
    } catch (const msg::Odmowa& o) {
        o.pokaz();
    } catch (const db::Error& e) {
        msg::showMessage(Komunikat_bledu_bazy(e), msg::Kind::Error);
    } catch (const std::exception& e) {
        msg::showMessage(QString::fromUtf8(e.what()), msg::Kind::Error);
    }
    return false;
}
}  // namespace

std::function<bool()> Aktualizacja_schematu = domyslna_aktualizacja;
// Bonkas ends with the program that started it, installed or not: it watches this process.
std::function<bool()> Uruchom_bonkas = [] {
    return os::startSuiteProgram(
        QStringLiteral("Bonkas"), {},
        {{QStringLiteral("WIRU_BONKAS_RODZIC"), QString::number(QCoreApplication::applicationPid())}});
};
std::function<bool(const QString&, const QStringList&)> Uruchom_program =
    [](const QString& program, const QStringList& argumenty) { return os::startSuiteProgram(program, argumenty); };

void Ustaw_formaty() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

bool Polacz_z_baza(const QString& folder) {
    Ustaw_formaty();
    Ustaw_sortowanie_poczatkowe();
    const QString baza = Czytaj_wiru_ini(folder);
    bool polaczono = false;
    QString powod;  // why not, in the user's words
    // The ending is compared with letter case. Any other name, including an empty one, is not
    // tried and leads to the message without a reason.
    if (baza.endsWith(QLatin1String(".fdb"))) {
        try {
            db::useSuiteConfig();
            Proc->Polacz(db::connectParams(baza, QDir(folder).filePath(QStringLiteral("wiru-konto.ini"))));
            polaczono = true;
        } catch (const db::Error& e) {
            powod = Przyczyna_braku_polaczenia(baza, e);
        } catch (const std::exception&) {
        }
    }
    // Missing database events cause a warning but don't fail the connection: the result is still
    // true.
    if (!polaczono)
        msg::showMessage(QStringLiteral("Nie mogę połączyć się z bazą danych !!!") +
                         (powod.isEmpty() ? QString() : QStringLiteral("\n") + powod));
    else if (!Proc->Zdarzenia_dzialaja())
        msg::showMessage(Komunikat_bez_zdarzen, msg::Kind::Warning);
    return polaczono;
}

QString Tekst_zegara(const QString& data, const QString& czas) {
    return QStringLiteral("Data:  ") + data + QStringLiteral("       Czas:  ") + czas;
}

// Reads global settings, so it gives a useful answer only after Start_po_polaczeniu has set the
// computer name and loaded the settings.
bool Czy_uruchomic_bonkas() {
    return Drukarka_fiskalna == QLatin1String("T") && Komputer_drukarki_fisk.toUpper() == Nazwa_komputera.toUpper();
}

// "is distinct from" also keeps users whose ARCH is null, whom a plain <> would drop. The shared
// Query1 is closed before returning so that the next user of it finds it free.
QStringList Lista_uzytkownikow() {
    QStringList nazwy;
    const int n = Otworz_Query1(QStringLiteral("select NAME from UZYTKOWNICY where ARCH is distinct from 'T'"));
    for (int i = 0; i < n; ++i) {
        Proc->Query1.seek(i);
        const QString nazwa = Proc->Query1.asString("NAME");
        if (!nazwa.isEmpty()) nazwy << nazwa;
    }
    Zamknij_Query1();
    return nazwy;
}

// Without a row in TEMP the result is an empty text.
QString Proponowany_uzytkownik() {
    QString nazwa;
    if (Otworz_Query1(QStringLiteral("select UZYT from TEMP")) > 0) nazwa = Proc->Query1.asString("UZYT");
    Zamknij_Query1();
    return nazwa;
}

// The schema upgrade is a step of its own, because the second step already works on the upgraded
// tables. An upgrade returning false becomes a silent abort, so krok adds no message. If the
// second step fails midway, stan stays partly filled.
bool Start_po_polaczeniu(Stan_startu& stan, const QString& komputer) {
    Nazwa_komputera = komputer.isEmpty() ? Pobierz_nazwe_komputera() : komputer;
    if (!krok([] {
            if (!Aktualizacja_schematu()) msg::abortSilently();
        }))
        return false;
    return krok([&] {
        Wczytaj_ustawienia();
        stan.data = Data_dzis();
        stan.czas = Czas_teraz();
        // Dates start with the four-digit year, so the first four characters give the year as a
        // number.
        Rok_dokumentow = stan.data.left(4).toInt();
        Wykonaj_sql(QStringLiteral("delete from LOGIN where KOMP = :KOMP"), {{"KOMP", Nazwa_komputera}});
        // Work a program of this workstation left when it ended without closing its windows.
        Jednostka_pracy([] {
            Stanowisko st = Biezace_stanowisko();
            Zwolnij_obszary_stanowiska(st, Nazwa_komputera);
        });
        // Key 0 is the placeholder row the wake-up list needs; it has no date.
        Wykonaj_sql(QStringLiteral("delete from L_BUDZENIA where DATA_BU < :DZIS and ID_BU <> 0"),
                    {{"DZIS", stan.data}});
        stan.uzytkownik_proponowany = Proponowany_uzytkownik();
        // A print server that doesn't start is a warning, and the start-up goes on to the user
        // list.
        if (Czy_uruchomic_bonkas()) {
            stan.bonkas_uruchomiony = Uruchom_bonkas();
            if (!stan.bonkas_uruchomiony)
                msg::showMessage(QStringLiteral("Nie mogę uruchomić programu Bonkas !!!"), msg::Kind::Warning);
        }
        stan.uzytkownicy = Lista_uzytkownikow();
    });
}
