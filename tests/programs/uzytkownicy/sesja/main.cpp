// One user's session with the suite, run by the test under that user's account in the program
// folder (the current folder):
//   wiru_test_sesja wiru PASSWORD ROOM FROM TO   Wiru's own start-up and windows; logs "Admin" in at
//                                                the login panel, then saves a reservation of the
//                                                room and a receipt as their forms' saves do
//   wiru_test_sesja skrytar                      Skrytar's window, "&Wykonaj"
//   wiru_test_sesja odskrytar                    Odskrytar's window, "&Wykonaj" answered Yes
//   wiru_test_sesja licz                         the reservations arriving in 2090 and the numbers
//                                                of the receipts of the database of wiru.ini
// Prints what it did ("ZALOGOWANO", "REZERWACJA 3/2090", "PARAGON 7", every message shown) and
// ends with 0 when all of it went through.
#include "archive_tools/ui/Okno_archiwizacja.h"
#include "archive_tools/ui/Okno_dearchiwizacja.h"
#include "core/Akcja.h"
#include "core/Numeracja.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia_pobytow.h"
#include "core/Wiru_ini.h"
#include "core/ui/Okno_nr_4.h"
#include "core/ui/Uprawnienia.h"
#include "documents/Paragony.h"
#include "main/Okna.h"
#include "main/Start.h"
#include "main/ui/Okno_glowne.h"
#include "platform/db/Database.h"
#include "platform/db/Setup.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "programs/wiru/Okna_programu.h"
#include "reservations/Formularz_rezerwacji.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <cstdio>

namespace {

void Wypisz(const QString& t) {
    std::printf("%s\n", t.toUtf8().constData());
    std::fflush(stdout);
}

int Wiru(const QStringList& a) {
    if (a.size() != 4) return 2;
    // Nothing else is started from here: the print server and the tools have tests of their own.
    Uruchom_bonkas = [] { return true; };
    Uruchom_program = [](const QString&, const QStringList&) { return true; };
    Rejestruj_okna_programu();
    bool utworzone = false;
    msg::guarded([&] {
        try {
            Utworz_okna();
            Wylacz_uprawnienia();
            utworzone = true;
        } catch (const Przerwanie_startu&) {
        }
    });
    if (!utworzone) return 1;
    Wypisz(QStringLiteral("PANEL LOGOWANIA"));
    Okno_gl->Wybor1->setEditText(QStringLiteral("Admin"));
    Okno_gl->MaskEdit1->setText(a[0]);
    msg::guarded([] { Okno_gl->Button1Click(); });
    if (!Okno_gl->Zalogowany()) return 1;
    Wypisz(QStringLiteral("ZALOGOWANO"));

    const QString dzis = Data_dzis();
    Wynik_zapisu rezerwacja;
    const bool zapisana = Wykonaj_akcje([&](Stanowisko& st) {
        const Nowa_rezerwacja n = Otworz_nowa_rezerwacje(st, dzis);
        Wykonaj(st, QStringLiteral("insert into L_POZREZ (NR_POK, KOMP) values (:P, :K)"),
                {{"P", a[1].toInt()}, {"K", st.komp}});
        Dane_rezerwacji d;
        d.nr_rez = n.nr_rez;
        d.rok = n.rok;
        d.przyjazd = a[2];
        d.wyjazd = a[3];
        d.id_go = int(Liczba(st, QStringLiteral("select min(ID_GO) from L_GOSCIE where ID_GO > 0")));
        d.nazwa_go = QStringLiteral("Gość sesji");
        d.forma = Forma_gotowka;
        d.metoda = QStringLiteral("brak");
        d.dorosli = 1;
        Warunki_zapisu w;
        w.overbooking = Overbooking;
        w.dzis = dzis;
        w.czas = Czas_teraz();
        rezerwacja = Zapisz_rezerwacje(st, d, false, w);
    });
    if (!zapisana || rezerwacja.id_rez == 0) return 1;
    Wypisz(QStringLiteral("REZERWACJA ") + rezerwacja.caly_nr);

    // A receipt of one service, as the receipt form saves it: its line in the work area, the
    // number held, then the save.
    int numer = 0;
    Kwota netto, brutto;
    if (!Wykonaj_akcje([&](Stanowisko& st) {
            Wykonaj(st, QStringLiteral("delete from TEMP_01 where KOMP = :K"), {{"K", st.komp}});
            Wykonaj(
                st,
                QStringLiteral(
                    "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, KOD_VAT, VAT_P, WART_JN, WART_JB, WART_NU, "
                    "WART_BU, WART_VU) select first 1 :K, 1, ID_TW, 1, KOD_VAT, VAT_P, CENA_SP_N, CENA_SP_B, "
                    "CENA_SP_N, CENA_SP_B, CENA_SP_B - CENA_SP_N from L_TOWARY where TYP_TW = 'U' and CENA_SP_B > 0 "
                    "order by ID_TW"),
                {{"K", st.komp}});
            netto = Suma_kwot(st, QStringLiteral("select WART_NU from TEMP_01 where KOMP = :K"), {{"K", st.komp}});
            brutto = Suma_kwot(st, QStringLiteral("select WART_BU from TEMP_01 where KOMP = :K"), {{"K", st.komp}});
            numer = numeracja::Przydziel_nr_dokumentu(st, QStringLiteral("PA"), dzis);
        }))
        return 1;
    Zapisany_paragon paragon;
    if (!Wykonaj_akcje([&](Stanowisko& st) {
            Naglowek_paragonu n;
            n.nr = QString::number(numer);
            n.data_spr = dzis;
            n.termin = dzis;
            n.netto = netto;
            n.brutto = brutto;
            n.forma = Forma_gotowka;
            paragon = Zapisz_nowy_paragon(st, n, {}, dzis);
        }) ||
        paragon.id_dok == 0)
        return 1;
    Wypisz(QStringLiteral("PARAGON ") + paragon.caly_nr);
    return 0;
}

int Licz() {
    db::Connection c;
    c.attach(db::connectParams(Czytaj_wiru_ini(), QStringLiteral("wiru-konto.ini")));
    db::Transaction t(c);
    db::Query q(c, t);
    q.setSql(QStringLiteral("select count(*) as N from L_REZERWA where DATA_ROZ starting with '2090-'"));
    q.open();
    q.fetchAll();
    const int rezerwacje = q.asInt(QStringLiteral("N"));
    q.setSql(QStringLiteral("select CALY_NR from L_DOKUMENTY where TYP_DOK = 'PA' order by ID_DOK"));
    q.open();
    QStringList paragony;
    for (int n = q.fetchAll(), i = 0; i < n; ++i, q.next()) paragony << q.asString(QStringLiteral("CALY_NR")).trimmed();
    t.commit();
    c.detach();
    Wypisz(QStringLiteral("REZERWACJE %1 PARAGONY %2").arg(rezerwacje).arg(paragony.join(QLatin1Char(' '))));
    return 0;
}

// The tool's window as its program makes it, and its "&Wykonaj".
int Narzedzie(TOkno_narzedzia* okno, const QString& udane, const msg::MessageRecorder& komunikaty) {
    Okno_4 = new TOkno_4;
    okno->Button1Click();
    const bool dobrze = komunikaty.texts().contains(udane);
    delete Okno_4;
    delete okno;
    return dobrze ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.isEmpty()) return 2;
    msg::MessageRecorder komunikaty(msg::Answer::Yes);
    komunikaty.onMessage = [](const msg::Message& m) { Wypisz(QStringLiteral("KOMUNIKAT ") + m.text); };
    int wynik = 2;
    if (a[0] == QLatin1String("wiru")) {
        QApplication::setApplicationName(QStringLiteral("Wiru"));
        msg::setApplicationCaption(QStringLiteral("Wiru"));
        wynik = Wiru(a.mid(1));
    } else if (a[0] == QLatin1String("licz")) {
        db::useSuiteConfig();
        try {
            wynik = Licz();
        } catch (const db::Error& e) {
            Wypisz(e.message());
            wynik = 1;
        }
    } else if (a[0] == QLatin1String("skrytar")) {
        db::useSuiteConfig();
        wynik = Narzedzie(Archiw = new TArchiw, QStringLiteral("Archiwizacja została wykonana !"), komunikaty);
    } else if (a[0] == QLatin1String("odskrytar")) {
        db::useSuiteConfig();
        wynik = Narzedzie(Dearchiw = new TDearchiw, QStringLiteral("Dearchiwizacja została wykonana !"), komunikaty);
    }
    return wynik;
}
