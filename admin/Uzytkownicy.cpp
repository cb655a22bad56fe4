/*
 * Adds, edits, deletes and archives rows of UZYTKOWNICY, with the checks that keep codes and names
 * distinct. Editing takes two calls: the first records the row's state and returns its fields, the
 * second compares that state before updating. A user is deleted only while no document table
 * carries his code; archiving keeps the row and just marks it. The administrator's row has its own
 * rules in editing, deleting and archiving.
 */
#include "admin/Uzytkownicy.h"

#include "core/Haslo.h"
#include "core/Uprawnienia.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"

namespace {
const QString Kod_zajety = QStringLiteral("Jest już użytkownik o takim kodzie !");
const QString Nazwa_zajeta = QStringLiteral("Jest już użytkownik o takiej nazwie !");
const QString Ma_dokumenty_tekst =
    QStringLiteral("Ten użytkownik wystawiał już dokumenty. Zostanie on przeniesiony do archiwum !");

// The tables whose rows carry the code of the user who recorded them.
const char* const Tabele_dokumentow[] = {"L_DOKUMENTY", "L_KART", "L_KASA", "L_POBYT", "L_REZERWA", "L_ZALEG"};

QString warunek_dokumentow() {
    QString w;
    for (const char* t : Tabele_dokumentow)
        w += QStringLiteral(" or exists(select 1 from %1 where KOD_UZYT = :KOD)").arg(QLatin1String(t));
    // Each piece starts with " or ", so cutting four characters leaves a condition that begins
    // with exists. The pieces are joined by or, so a caller that negates the condition must put it
    // in brackets.
    return w.mid(4);
}

void sprawdz_nazwe(Stanowisko& st, const QString& kod, const QString& nazwa) {
    if (nazwa.trimmed().isEmpty()) msg::odmow(QStringLiteral("Musisz podać nazwisko i imię użytkownika !"));
    // The administrator's name is reserved in whatever case it is typed. The database test below
    // leaves out the user's own row, so saving an unchanged name passes.
    if (kod != Kod_administratora && nazwa.trimmed().compare(Nazwa_administratora, Qt::CaseInsensitive) == 0)
        msg::odmow(Nazwa_zajeta);
    if (Liczba(st,
               QStringLiteral("select count(*) from UZYTKOWNICY where NAME = %1 and KOD_UZYT <> :KOD")
                   .arg(Parametr_tekstu(":NAZWA", nazwa)),
               {{"NAZWA", nazwa}, {"KOD", kod}}) > 0)
        msg::odmow(Nazwa_zajeta);
}

bool kod_istnieje(Stanowisko& st, const QString& kod) {
    return Liczba(
               st,
               QStringLiteral("select count(*) from UZYTKOWNICY where KOD_UZYT = %1").arg(Parametr_tekstu(":KOD", kod)),
               {{"KOD", kod}}) > 0;
}
}  // namespace

const QStringList& Funkcje_uzytkownikow() {
    static const QStringList f = {QStringLiteral("RECEPCJONISTA"), QStringLiteral("KIEROWNIK"), QStringLiteral("SZEF")};
    return f;
}

QString Zapytanie_uzytkownikow(const QString& sortowanie) {
    QString kolumna = sortowanie;
    const bool malejaco = kolumna.endsWith(QLatin1String(" DESC"));
    if (malejaco) kolumna.chop(5);
    // The column goes into the SQL as text, so only these three names are let through. "STATUS
    // DESC" gives "order by STATUS DESC, KOD_UZYT"; an unknown name with DESC becomes NAME DESC.
    // The final KOD_UZYT fixes the order of equal values.
    if (kolumna != QLatin1String("KOD_UZYT") && kolumna != QLatin1String("NAME") && kolumna != QLatin1String("STATUS"))
        kolumna = QStringLiteral("NAME");
    return QStringLiteral("select * from UZYTKOWNICY where KOD_UZYT <> ' ' order by ") + kolumna +
           (malejaco ? QStringLiteral(" DESC") : QString()) + QStringLiteral(", KOD_UZYT");
}

QString Dodaj_uzytkownika(Stanowisko& st, const Dane_uzytkownika& d) {
    // " ab " becomes "AB"; the checks, the insert and the returned code all use this form, so
    // callers should go on with the result and not with d.kod.
    const QString kod = d.kod.trimmed().toUpper();
    if (kod.isEmpty()) msg::odmow(QStringLiteral("Musisz wpisać kod użytkownika !"));
    if (kod_istnieje(st, kod)) msg::odmow(Kod_zajety);
    sprawdz_nazwe(st, kod, d.nazwa);
    try {
        Wykonaj(st,
                QStringLiteral(
                    "insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS) values (:KOD, :NAZWA, :FUNKCJA, :PASS)"),
                {{"KOD", kod}, {"NAZWA", d.nazwa}, {"FUNKCJA", d.funkcja}, {"PASS", Hasz_hasla(d.haslo)}});
    } catch (const db::Error& e) {
        // Another workstation added the code between the check and the insert.
        if (e.gdscode() == 335544665 || e.gdscode() == 335544349 || e.lockConflict()) msg::odmow(Kod_zajety);
        throw;
    }
    Procedura_z_odmowa(st, QStringLiteral("DODAWANIE_UZYT"), 0, 0, 0, d.funkcja, kod);
    return kod;
}

bool Moze_edytowac(const QString& kod, const QString& kod_zalogowanego) {
    return kod != Kod_administratora || kod_zalogowanego == Kod_administratora;
}

Dane_uzytkownika Przygotuj_edycje_uzytkownika(Stanowisko& st, const QString& kod) {
    st.transakcja.ensureStarted();
    Dane_uzytkownika d;
    // PASS and ARCH are recorded although the fields returned below leave them out, so a password
    // change or an archiving done elsewhere also counts as a difference at saving.
    d.odczyt.Czytaj(st, QStringLiteral("rekord"), QStringLiteral("UZYTKOWNICY"), QStringLiteral("hash(KOD_UZYT)"),
                    QStringLiteral("KOD_UZYT = :KOD"), {{QStringLiteral("KOD"), kod}},
                    QStringLiteral("'Użytkownik ' || trim(coalesce(NAME, KOD_UZYT))"),
                    {"NAME", "STATUS", "PASS", "ARCH"});
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select KOD_UZYT, NAME, STATUS from UZYTKOWNICY where KOD_UZYT = :KOD"));
    q.bind(QStringLiteral("KOD"), kod);
    q.open();
    if (q.isEmpty()) msg::odmow(QStringLiteral("Tego użytkownika już nie ma !"));
    d.kod = q.asString(QStringLiteral("KOD_UZYT"));
    d.nazwa = q.asString(QStringLiteral("NAME"));
    d.funkcja = q.asString(QStringLiteral("STATUS"));
    return d;
}

void Popraw_uzytkownika(Stanowisko& st, const Dane_uzytkownika& d, const QString& kod_zalogowanego) {
    if (!Moze_edytowac(d.kod, kod_zalogowanego)) msg::abortSilently();
    // The description recorded at reading names the user in the refusals; without a recorded row
    // the general word is used.
    const auto& w = d.odczyt.Wiersze(QStringLiteral("rekord"));
    const Nazwa_rekordu n{w.empty() ? QStringLiteral("Użytkownik") : w.front().opis, Nazwa_rekordu::Meski};
    d.odczyt.Sprawdz_rekord(st, n, QStringLiteral("rekord"));
    const bool admin = d.kod == Kod_administratora;
    if (!admin) sprawdz_nazwe(st, d.kod, d.nazwa);
    db::Params p = {{"KOD", d.kod}};
    QStringList pola;
    // For the administrator only the password can change; another name or function in d is ignored
    // without a refusal.
    if (!admin) {
        pola << QStringLiteral("NAME = :NAZWA") << QStringLiteral("STATUS = :FUNKCJA");
        p.push_back({"NAZWA", d.nazwa});
        p.push_back({"FUNKCJA", d.funkcja});
    }
    if (!d.haslo.isEmpty()) {
        pola << QStringLiteral("PASS = :PASS");
        p.push_back({"PASS", Hasz_hasla(d.haslo)});
    }
    // Happens only for the administrator without a new password; an update with nothing to set
    // would be invalid SQL.
    if (pola.isEmpty()) return;
    if (Chroniony_zapis(n.Zmieniony(), [&] {
            return Wykonaj(st,
                           QStringLiteral("update UZYTKOWNICY set ") + pola.join(QStringLiteral(", ")) +
                               QStringLiteral(" where KOD_UZYT = :KOD"),
                           p);
        }) == 0)
        msg::odmow(QStringLiteral("Tego użytkownika już nie ma !"));
}

bool Ma_dokumenty(Stanowisko& st, const QString& kod) {
    // RDB$DATABASE is Firebird's one-row system table, so the count is 1 or 0.
    return Liczba(st, QStringLiteral("select count(*) from RDB$DATABASE where ") + warunek_dokumentow(),
                  {{"KOD", kod}}) > 0;
}

void Usun_uzytkownika(Stanowisko& st, const QString& kod) {
    if (kod == Kod_administratora) msg::abortSilently();
    // The document test is part of the delete itself, so it does not depend on an earlier answer
    // from Ma_dokumenty. No row deleted has two possible causes, and the code is looked up again
    // to choose the message. The first message speaks of the archive, but nothing here sets ARCH:
    // that takes a call of Archiwizuj_uzytkownika.
    if (Wykonaj(st,
                QStringLiteral("delete from UZYTKOWNICY where KOD_UZYT = :KOD and not (") + warunek_dokumentow() +
                    QStringLiteral(")"),
                {{"KOD", kod}}) == 0) {
        if (kod_istnieje(st, kod)) msg::odmow(Ma_dokumenty_tekst);
        msg::odmow(QStringLiteral("Tego użytkownika już nie ma !"));
    }
    // Reached only once the user's row is deleted, so a refused deletion leaves his rights in
    // place.
    for (const char* t : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"})
        Wykonaj(st, QStringLiteral("delete from %1 where KOD_UZYT = :KOD").arg(QLatin1String(t)), {{"KOD", kod}});
}

void Archiwizuj_uzytkownika(Stanowisko& st, const QString& kod) {
    if (kod == Kod_administratora) msg::abortSilently();
    // The row and its code stay, so documents can still be matched to the name. A code without a
    // row changes nothing and is not refused here.
    Wykonaj(st, QStringLiteral("update UZYTKOWNICY set ARCH = 'T' where KOD_UZYT = :KOD"), {{"KOD", kod}});
}
