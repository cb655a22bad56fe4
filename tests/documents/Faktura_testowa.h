/*
 * Seeds the owner's company, one buyer and one user before each test, then lets a test write an
 * invoice through static helpers for its header, lines and VAT rows. The helpers store the amounts
 * exactly as given and compute nothing, so a test can store a header, lines and VAT rows that
 * disagree and see which of them the printout shows. Everything goes through the connection and
 * transaction of Proc, which st() also hands to the readers, so they see the rows without a
 * commit. Settings must be changed after SetUp(), which resets them.
 */
#pragma once
// A sales or purchase invoice written straight into the document tables, as the invoice windows
// leave it, for the printout tests; the printout's settings copies start at 'N'.
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Ustawienia_pobytow.h"
#include "tests/support/db/TestDatabase.h"

#include <QStringList>

class Faktura_testowa : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // These settings are globals that outlive a test, so a "T" or an extra text left by one
        // test would change what the next one reads.
        Drukuj_uwagi_pozycji = Drukuj_uwagi_fa = Drukuj_uwagi_pa = Drukuj_kod_kraju = Taksa_na_dokumentach = "N";
        Tekst_dodatkowy_fa.clear();
        sql("update FIRMA set NAZWA_1 = 'Hotel Pod Lipami', NAZWA_2 = 'Sp. z o.o.', K_P = '00-950', "
            "MIASTO = 'Warszawa', ULICA = 'Długa', NR = '5', NIP = '5250001009', LINIA_1 = 'HOTEL POD LIPAMI', "
            "LINIA_2 = 'ul. Długa 5, 00-950 Warszawa', LINIA_3 = 'tel. 22 555 01 01', MIEJSCE = 'Warszawa'");
        // ID 7 is the buyer that dokument() writes into each header, and the doubled quote stores
        // O'Connor. The apostrophe is there on purpose, to pass through the readers.
        sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1, NAZWA_FI_2, K_P_FI, MIASTO_FI, ULICA_FI, NR_FI, NIP_FI) "
            "values (7, 'Biuro O''Connor', 'i Wspólnicy', '30-001', 'Kraków', 'Floriańska', '12', '6760001234')");
        // The code ABC has to match both KOD_UZYT in dokument() and the user in st(), or the full
        // name could not be found.
        sql("insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS) values ('ABC', 'Anna Kowalska', '', '')");
    }
    ~Faktura_testowa() override = default;

    static Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "ABC", "TESTKOMP", "N"}; }

    static void sql(const QString& text, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(text);
        q.bind(p);
        q.execute();
    }
    // Gives the first column of the first row as text, and a null string when the query finds no
    // row.
    static QString tekst(const QString& text, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(text);
        q.bind(p);
        q.open();
        return q.isEmpty() ? QString() : q.value(0).toString();
    }

    // The invoice's row (amounts with a point).
    static void dokument(int id, const char* typ, const char* cena_wst, const char* netto, const char* vat,
                         const char* brutto, const char* taksa = "0", const char* zap = "0", const char* dozap = "0") {
        // The id fills every %1, so document 5 also gets NR_DOK 5 and CALY_NR '5/2026'. Amounts
        // are pasted unquoted into the SQL, which is why they need a point and not a comma.
        sql(QStringLiteral(
                "insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, ID_FI, DATA_WST, DATA_SPR, CENA_WST, "
                "WART_NU, WART_VU, WART_BU, TAKSA_KL, ZAP, DOZAP, NR_FO, KOD_UZYT, ODB, UWAGI, NR_ORYGIN) values "
                "(%1, '%2', 2026, %1, '%1/2026', 7, '2026-12-15', '2026-12-14', '%3', %4, %5, %6, %7, %8, %9, 2, "
                "'ABC', 'Jan O''Connor', 'płatne przelewem', 'FV-77/12')")
                .arg(id)
                .arg(typ, cena_wst, netto, vat, brutto, taksa, zap, dozap));
        // Each document gets an open item, purchases and receipts too; its DATA_ZAP is the payment
        // term the invoice test expects.
        sql(QStringLiteral("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP) values (%1, 'N', 0, '2026-12-29')")
                .arg(id));
    }
    static void linia(int id, int nr, const char* nazwa, const char* ilosc, const char* jn, const char* jb,
                      const char* kod, const char* vat_p, const char* nu, const char* vu, const char* bu,
                      const char* upust_kw = "0", const QString& uwagi = {}) {
        sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, SWW_TW, KOD_VAT, VAT_P, UWAGI) "
            "values (:ID_TW, 'U', :KOD, :NAZWA, 'szt.', '55.10.10', :VAT, :VAT_P, :UWAGI_TW)",
            {{"ID_TW", id * 1000 + nr},
             {"KOD", QStringLiteral("T%1_%2").arg(id).arg(nr)},
             {"NAZWA", QString::fromUtf8(nazwa)},
             {"VAT", kod},
             {"VAT_P", vat_p},
             {"UWAGI_TW", QStringLiteral("z katalogu %1").arg(nr)}});
        // The discount is the last amount among the parameters but goes in before the three
        // totals, as the column list has it.
        sql(QStringLiteral("insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, "
                           "UPUST_KW, WART_NU, WART_VU, WART_BU, UWAGI_POZ) values (%1, %2, %3, %4, %5, %6, '%7', "
                           "%8, %9, %10, %11, %12, :U)")
                .arg(id)
                .arg(nr)
                .arg(id * 1000 + nr)
                .arg(ilosc, jn, jb, kod, vat_p, upust_kw, nu, vu, bu),
            {{"U", uwagi}});
    }
    static void ptu(int id, const char* kod, const char* vat_p, const char* n, const char* v, const char* b) {
        sql(QStringLiteral("insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V, WART_B) values "
                           "(%1, '%2', %3, %4, %5, %6)")
                .arg(id)
                .arg(kod, vat_p, n, v, b));
    }

    // Invoice 1: gross 100,00 and a fee of 5,00; a line at 23 % and an exempt one with a quantity
    // of three decimals and a per-unit discount.
    static void faktura_ze_stawkami() {
        // The remaining 105 is the gross 100.00 plus the fee of 5, while the header's gross leaves
        // the fee out.
        dokument(1, "FS", "N", "83.17", "16.83", "100.00", "5", "0", "105");
        linia(1, 1, "Nocleg O'Hara", "1", "73.17", "90.00", "A", "23", "73.17", "16.83", "90.00");
        // The discount is per unit: 10.00 less 1.11 is 8.89, and 1.125 of that rounds to 10.00.
        linia(1, 2, "Bilet do muzeum", "1.125", "10.00", "10.00", "Z", "0", "10.00", "0", "10.00", "1.11");
        ptu(1, "A", "23", "73.17", "16.83", "90.00");
        ptu(1, "Z", "0", "10.00", "0", "10.00");
    }
};
