#pragma once
// A fresh database with the data module on it, a few users, and the helpers of the administration
// tests: a rule run as the windows run it (one unit of work, its message recorded) and a second
// workstation on its own connection.
#include "core/Akcja.h"
#include "core/Haslo.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "tests/support/db/TestDatabase.h"

#include <functional>
#include <memory>

class AdminTest : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "JAN";
        Uzytkownik = "Jan";
    }
    void TearDown() override {
        if (druga_) {
            tr_.reset();
            druga_->detach();
            druga_.reset();
        }
        Kod_uzytkownika.clear();
        Uzytkownik.clear();
        DbTest::TearDown();
    }

    // A user with his three rights rows, as DODAWANIE_UZYT makes them.
    static void uzytkownik(const QString& kod, const QString& nazwa, const QString& funkcja = "KIEROWNIK") {
        Wykonaj_sql("insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS) values (:K, :N, :F, :P)",
                    {{"K", kod}, {"N", nazwa}, {"F", funkcja}, {"P", Hasz_hasla("x")}});
        Wykonaj_procedure("DODAWANIE_UZYT", 0, 0, 0, funkcja, kod);
    }

    static qint64 policz(const QString& sql, const db::Params& p = {}) {
        Otworz_Query3(sql, p);
        const qint64 n = Proc->Query3.asInt(Proc->Query3.fieldName(0));
        Zamknij_Query3();
        return n;
    }
    static QString tekst(const QString& sql, const db::Params& p = {}) {
        Otworz_Query3(sql, p);
        const QString t = Proc->Query3.isEmpty() ? QString() : Proc->Query3.asString(Proc->Query3.fieldName(0));
        Zamknij_Query3();
        return t;
    }
    // Every column of every row of a table as text (null marked), to compare whole tables.
    static QStringList wiersze(const QString& tabela) {
        QStringList w;
        const int n = Otworz_Query3("select * from " + tabela);
        for (int i = 0; i < n; ++i) {
            Proc->Query3.seek(i);
            QStringList kolumny;
            for (int k = 0; k < Proc->Query3.fieldCount(); ++k) {
                const QString nazwa = Proc->Query3.fieldName(k);
                kolumny << nazwa + "=" + (Proc->Query3.isNull(nazwa) ? "<null>" : Proc->Query3.asString(nazwa));
            }
            w << kolumny.join("|");
        }
        Zamknij_Query3();
        return w;
    }

    // The rule as a window runs it; true when it committed. The message it showed is in `rec`;
    // a silent refusal shows none.
    bool akcja(const std::function<void(Stanowisko&)>& f) {
        rec.clear();
        try {
            return Wykonaj_akcje(f);
        } catch (const msg::SilentAbort&) {
            return false;
        }
    }

    // A second workstation: its own connection and transaction, logged in as `kod`.
    Stanowisko druga(const QString& kod) {
        if (!druga_) {
            druga_ = std::make_unique<db::Connection>();
            druga_->attach(testdb::localParams(path));
            tr_ = std::make_unique<db::Transaction>(*druga_);
        }
        return Stanowisko{*druga_, *tr_, kod, "STAN2", "N"};
    }
    db::Transaction& tr_drugiej() { return *tr_; }

    msg::MessageRecorder rec;

private:
    std::unique_ptr<db::Connection> druga_;
    std::unique_ptr<db::Transaction> tr_;
};
