#include "core/Numeracja.h"
#include "core/Bledy_bazy.h"
#include "core/Obszar_pracy.h"

#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/messages/Odmowa.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace numeracja {

namespace {

const QStringList& typyDokumentow() {
    static const QStringList t = {"FS", "PA", "FZ", "KFS", "KFZ", "PZ", "WZ", "PW", "RW"};
    return t;
}
const QStringList& typyKasy() {
    static const QStringList t = {"KP", "KW", "BP", "BW"};
    return t;
}

// What differs between L_DOKUMENTY and L_KASA.
struct Tabela {
    const char* nazwa;
    const char* typ;
    const char* numer;
    const char* data;
    const char* klucz;
};
const Tabela kDokumenty{"L_DOKUMENTY", "TYP_DOK", "NR_DOK", "DATA_SPR", "ID_DOK"};
const Tabela kKasa{"L_KASA", "TYP_DK", "NR_DK", "DATA", "ID_KASA"};

bool konflikt(const db::Error& e) {
    // also the same new row inserted at once by two workstations
    return e.lockConflict() || e.gdscode() == 335544665 || e.gdscode() == 335544349;
}

struct Okres {
    int rok = 0;
    int miesiac = 0;
};

Okres okres(const QString& data) {
    bool ok1 = false, ok2 = false;
    Okres o{data.left(4).toInt(&ok1), data.mid(5, 2).toInt(&ok2)};
    if (!ok1 || !ok2) throw std::invalid_argument(("Nieprawidłowa data: " + data).toStdString());
    return o;
}

// " and ROK = :ROK [and MIESIAC = :MIESIAC]" with its values.
QString warunekOkresu(const Stanowisko& st, const Tabela& t, const Okres& o, db::Params& p) {
    QString w = QString(" and %1.ROK = :ROK").arg(t.nazwa);
    p.push_back({"ROK", o.rok});
    if (Miesieczna(st.sposob_numeracji)) {
        w += QString(" and %1.MIESIAC = :MIESIAC").arg(t.nazwa);
        p.push_back({"MIESIAC", o.miesiac});
    }
    return w;
}

// The column of LOCK for a type; only names of the fixed list ever reach the statement.
QString kolumnaLock(const QString& typ) {
    if (!Kolumna_lock(typ)) throw std::invalid_argument(("Nieznany rodzaj numeru: " + typ).toStdString());
    return typ;
}

// A process of this computer that has ended.
bool proces_zakonczony(qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

void zablokuj(Stanowisko& st, const QString& typ, int numer);

// The attachments of a database that lived when the monitoring tables were last read. Reading
// them makes the server gather every attachment's state, waiting for busy ones (some 25 ms with
// eight workstations), so a process reads them again only when a hold names an attachment newer
// than the last reading, when an attachment has ended since (GEN_KONIEC_POLACZEN, counted on
// every disconnect), or when the reading is older than kZyweWazne (a client that died may end
// on the server without a disconnect). An attachment number is never given twice, so one missing
// from a reading has ended. An ending attachment counts itself (its disconnect trigger) before
// the server drops it from the monitoring tables, so for a while after a new end is seen a
// reading is trusted only briefly: a killed program's hold is free within a moment, not
// kZyweWazne later.
constexpr auto kZyweWazne = std::chrono::seconds(20);
constexpr auto kPoKoncu = std::chrono::seconds(3);
constexpr auto kZyweKrotko = std::chrono::milliseconds(200);
struct Zywe {
    QHash<qint64, qint64> pid;  // attachment -> server process
    qint64 najwyzsze = 0;
    qint64 zakonczone = -1;  // GEN_KONIEC_POLACZEN when the holds before the reading were read
    std::chrono::steady_clock::time_point kiedy;
    std::chrono::steady_clock::time_point koniec;  // when `zakonczone` was first seen
};

Zywe zywe_polaczenia(Stanowisko& st, db::Query& holds, int n) {
    static std::mutex blokada;
    static QHash<QString, Zywe> odczyty;  // per database
    const QString baza = st.polaczenie.params().database;
    const auto teraz = std::chrono::steady_clock::now();
    {
        std::lock_guard<std::mutex> g(blokada);
        const auto o = odczyty.constFind(baza);
        bool aktualny = false;
        const auto waznosc = o != odczyty.constEnd() && o->kiedy - o->koniec < kPoKoncu
                                 ? std::chrono::steady_clock::duration(kZyweKrotko)
                                 : std::chrono::steady_clock::duration(kZyweWazne);
        if (o != odczyty.constEnd() && n > 0 && teraz - o->kiedy < waznosc) {
            holds.seek(0);
            aktualny = holds.asInt("K") == o->zakonczone;
        }
        for (int i = 0; i < n && aktualny; ++i) {
            holds.seek(i);
            aktualny = holds.asInt("WLASNE") == 1 || holds.asInt("P") <= o->najwyzsze;
        }
        if (aktualny) return *o;
        bool inne = false;
        for (int i = 0; i < n && !inne; ++i) inne = holds.value(i, 2).toInt() == 0;
        if (!inne) return {};
    }
    // From a transaction of its own, as the monitoring tables show a transaction the attachments
    // of its start.
    Zywe z;
    z.kiedy = teraz;
    holds.seek(0);
    z.zakonczone = holds.asInt("K");
    db::Transaction t(st.polaczenie);
    t.start();
    db::Query m(st.polaczenie, t);
    m.setSql("select MON$ATTACHMENT_ID as ID, MON$SERVER_PID as PID from MON$ATTACHMENTS");
    m.open();
    for (int k = m.fetchAll(), i = 0; i < k; ++i) {
        m.seek(i);
        z.pid.insert(m.asInt("ID"), m.asInt("PID"));
        z.najwyzsze = std::max(z.najwyzsze, qint64(m.asInt("ID")));
    }
    m.close();
    t.commit();
    std::lock_guard<std::mutex> g(blokada);
    const auto o = odczyty.constFind(baza);
    // The first reading sees no new end: it is not short-lived.
    z.koniec = o == odczyty.constEnd() ? teraz - kPoKoncu : o->zakonczone == z.zakonczone ? o->koniec : teraz;
    odczyty.insert(baza, z);
    return z;
}

QSet<int> zablokowane(Stanowisko& st, const QString& typ, bool tylko_inne) {
    const QString kol = kolumnaLock(typ);
    db::Query q(st.polaczenie, st.transakcja);
    // A hold counts while the attachment that wrote it lives; a killed program's holds are free.
    // A server ends the attachments of clients that die; the embedded engines of the programs
    // on this computer keep a killed program's attachment listed, so its process is asked too.
    QString sql =
        QString(
            "select L.%1 as N, L.POLACZENIE as P, iif(L.POLACZENIE is null or L.POLACZENIE = "
            "current_connection, 1, 0) as WLASNE, gen_id(GEN_KONIEC_POLACZEN, 0) as K from LOCK L where L.%1 > 0")
            .arg(kol);
    // The login's own row counts as another's when another attachment (a second program of this
    // computer) wrote it: that attachment may save the number without the type's numbering.
    if (tylko_inne)
        sql +=
            " and not (L.KOD_UZYT = :KOD_UZYT and L.KOMP = :KOMP and (L.POLACZENIE is null or L.POLACZENIE = "
            "current_connection))";
    q.setSql(sql);
    if (tylko_inne) q.bind({{"KOD_UZYT", st.kod_uzytkownika}, {"KOMP", Stanowisko_obszaru(st.komp)}});
    q.open();
    const int n = q.fetchAll();
    const Zywe zywe = zywe_polaczenia(st, q, n);
    const bool lokalna = !db::isRemote(st.polaczenie.params().database);
    QSet<int> wynik;
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        if (q.asInt("WLASNE") != 1) {
            const auto z = zywe.pid.constFind(q.asInt("P"));
            if (z == zywe.pid.constEnd()) continue;
            if (lokalna && proces_zakonczony(z.value())) continue;
        }
        wynik.insert(int(q.asInt("N")));
    }
    return wynik;
}

int nastepny(Stanowisko& st, const Tabela& t, const QString& typ, const QString& dzis) {
    Zajmij_numeracje(st, typ);
    // The holds are read before the rows: a save that takes its held number over commits its row
    // and the end of its hold at once, so one of the two reads sees the number taken.
    QSet<int> zajete = zablokowane(st, typ, false);
    const Okres o = okres(dzis);
    db::Params p{{"TYP", typ}};
    const QString okresSql = warunekOkresu(st, t, o, p);

    // Only documents dated otherwise than today raise the starting point.
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QString("select max(%1) as N from %2 where %3 = :TYP%4 and (%5 is null or %5 <> :DZIS)")
                 .arg(t.numer, t.nazwa, t.typ, okresSql, t.data));
    db::Params p3 = p;
    p3.push_back({"DZIS", dzis});
    q.bind(p3);
    q.open();
    int n = q.isNull("N") ? 1 : int(q.asInt("N")) + 1;

    // Every number of the period from there on, whatever its date, and every held number.
    q.setSql(QString("select %1 as N from %2 where %3 = :TYP%4 and %1 >= :OD").arg(t.numer, t.nazwa, t.typ, okresSql));
    db::Params p4 = p;
    p4.push_back({"OD", n});
    q.bind(p4);
    q.open();
    for (int k = q.fetchAll(), i = 0; i < k; ++i) zajete.insert(q.value(i, 0).toInt());
    while (zajete.contains(n)) ++n;
    return n;
}

// Whether `numer` may be given to the row `id` (0 for a new one): no other saved row of the
// period has it and, unless the row already has it, no other login holds it.
// At saving (przejmij) a number this attachment holds is taken over instead of the numbering.
QString sprawdz(Stanowisko& st, const Tabela& t, const QString& typ, const QString& data, int numer, int id,
                bool przejmij) {
    const Okres o = okres(data);
    const bool trzymany = przejmij && Przejmij_trzymany(st, typ, numer);
    // Holds before rows, as in nastepny.
    bool trzymany_gdzie_indziej = false;
    if (!trzymany) {
        Zajmij_numeracje(st, typ);
        trzymany_gdzie_indziej = zablokowane(st, typ, true).contains(numer);
    }
    db::Params p{{"TYP", typ}, {"NR", numer}};
    const QString okresSql = warunekOkresu(st, t, o, p);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QString("select %1 as ID from %2 where %3 = :TYP%4 and %5 = :NR")
                 .arg(t.klucz, t.nazwa, t.typ, okresSql, t.numer));
    q.bind(p);
    q.open();
    bool wlasny = false;
    for (int k = q.fetchAll(), i = 0; i < k; ++i) {
        if (id != 0 && q.value(i, 0).toInt() == id) {
            wlasny = true;
        } else {
            if (trzymany) zablokuj(st, typ, numer);  // the refused save's window keeps it
            return Komunikat_istnieje(typ);
        }
    }
    if (!wlasny && trzymany_gdzie_indziej)
        return "Dokument " + typ + " o takim numerze jest wystawiany na innym stanowisku !!!";
    return "GOOD";
}

QString sprawdzWpisany(Stanowisko& st, const Tabela& t, const QString& typ, const QString& data, const QString& numer,
                       const QString& tryb, int id) {
    bool ok = false;
    const int n = numer.trimmed().toInt(&ok);
    if (!ok || n < 1) return "Numer dokumentu musi być dodatnią liczbą całkowitą !";
    const QString wynik = sprawdz(st, t, typ, data, n, tryb == "AD" ? 0 : id, false);
    if (wynik == "GOOD") Zablokuj_numer(st, typ, n);
    return wynik;
}

// The next reservation or stay number of the year: above the highest, past the held ones (gaps
// below the highest are never refilled).
int nastepny_rez_pb(Stanowisko& st, bool rez, int rok, const QSet<int>& trzymane) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(rez ? "select max(NR_REZ) as N from L_REZERWA where ROK = :ROK"
                 : "select max(NR_PB) as N from L_POBYT where ROK = :ROK");
    q.bind("ROK", rok);
    q.open();
    int n = q.isNull("N") ? 1 : int(q.asInt("N")) + 1;
    while (trzymane.contains(n)) ++n;
    return n;
}

// The numbers this process's attachments hold for their saves (Trzymaj_nr_kasy_do_zapisu), by
// connection and type: the login's hold is such a number, not an open window's, only while it is
// the one noted here. Every other hold the connection sets clears the note.
std::mutex straz_notatek;
QHash<QPair<const db::Connection*, QString>, int> notatki;

int notatka(Stanowisko& st, const QString& typ) {
    std::lock_guard<std::mutex> l(straz_notatek);
    return notatki.value({&st.polaczenie, typ});
}

void notuj(Stanowisko& st, const QString& typ, int numer) {
    std::lock_guard<std::mutex> l(straz_notatek);
    if (numer == 0)
        notatki.remove({&st.polaczenie, typ});
    else
        notatki.insert({&st.polaczenie, typ}, numer);
}

void zablokuj(Stanowisko& st, const QString& typ, int numer) {
    const QString kol = kolumnaLock(typ);
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QString("update LOCK set %1 = :N where KOD_UZYT = :KOD_UZYT and KOMP = :KOMP").arg(kol));
    const db::Params p{{"N", numer}, {"KOD_UZYT", st.kod_uzytkownika}, {"KOMP", Stanowisko_obszaru(st.komp)}};
    q.bind(p);
    q.execute();
    if (q.rowsAffected() == 0 && numer != 0) {
        // The login's row was deleted from elsewhere: without it the hold would protect nothing.
        q.setSql(QString("insert into LOCK (KOD_UZYT, KOMP, %1) values (:KOD_UZYT, :KOMP, :N)").arg(kol));
        q.bind(p);
        q.execute();
    }
}

}  // namespace

bool Typ_dokumentu(const QString& typ) { return typyDokumentow().contains(typ); }
bool Typ_kasy(const QString& typ) { return typyKasy().contains(typ); }
bool Kolumna_lock(const QString& typ) { return Typ_dokumentu(typ) || Typ_kasy(typ) || typ == "REZ" || typ == "PB"; }
bool Miesieczna(const QString& sposob) { return sposob == "T" || sposob == "X" || sposob == "Y"; }

QString Komunikat_istnieje(const QString& typ) { return "Dokument " + typ + " o takim numerze już istnieje !!!"; }

QString Pelny_numer(Stanowisko& st, const QString& numer, const QString& data) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select DODATKI_2 from SYSTEM");
    q.open();
    const QString dodatek = q.eof() ? QString() : q.asString("DODATKI_2").trimmed();
    return Pelny_numer(st.sposob_numeracji, numer, data, dodatek);
}

void Zajmij_numeracje(Stanowisko& st, const QString& typ) {
    st.transakcja.ensureStarted();
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (int proba = 0;; ++proba) {
        try {
            db::Query q(st.polaczenie, st.transakcja);
            q.setSql("update or insert into NUMERACJA (TYP) values (:TYP) matching (TYP)");
            q.bind("TYP", typ);
            q.execute();
            return;
        } catch (const db::Error& e) {
            // A lost connection or a server shut down is reported as such, not as a busy numbering.
            if (!konflikt(e)) throw;
            if (std::chrono::steady_clock::now() > koniec)
                throw db::Error(
                    "Numeracja dokumentów " + typ + " jest zajęta przez inne stanowisko. Spróbuj ponownie za chwilę.",
                    e.sqlcode(), e.gdscode());
            Przerwa_przed_ponowieniem(proba);
        }
    }
}

int Nastepny_nr_dokumentu(Stanowisko& st, const QString& typ, const QString& dzis) {
    if (!Typ_dokumentu(typ)) throw std::invalid_argument(("Nieznany rodzaj dokumentu: " + typ).toStdString());
    return nastepny(st, kDokumenty, typ, dzis);
}

int Nastepny_nr_kasy(Stanowisko& st, const QString& typ, const QString& dzis) {
    if (!Typ_kasy(typ)) throw std::invalid_argument(("Nieznany rodzaj dokumentu kasowego: " + typ).toStdString());
    return nastepny(st, kKasa, typ, dzis);
}

int Nastepny_nr_rez_pb(Stanowisko& st, const QString& rodzaj, const QString& dzis) {
    const bool rez = rodzaj == "REZ";
    if (!rez && rodzaj != "PB") throw std::invalid_argument(("Nieznany rodzaj numeru: " + rodzaj).toStdString());
    Zajmij_numeracje(st, rodzaj);
    // Holds before rows, as in nastepny.
    return nastepny_rez_pb(st, rez, okres(dzis).rok, zablokowane(st, rodzaj, false));
}

int Numer_rez_pb_do_zapisu(Stanowisko& st, const QString& rodzaj, int trzymany, int rok_trzymanego,
                           const QString& dzis) {
    const bool rez = rodzaj == "REZ";
    if (!rez && rodzaj != "PB") throw std::invalid_argument(("Nieznany rodzaj numeru: " + rodzaj).toStdString());
    const int rok = okres(dzis).rok;
    const bool ten_rok = rok_trzymanego == rok && trzymany > 0;
    const auto zapisany = [&] {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(rez ? "select first 1 ID_REZ from L_REZERWA where ROK = :ROK and NR_REZ = :NR"
                     : "select first 1 ID_PB from L_POBYT where ROK = :ROK and NR_PB = :NR");
        q.bind({{"ROK", rok}, {"NR", trzymany}});
        q.open();
        return !q.isEmpty();
    };
    if (ten_rok && Przejmij_trzymany(st, rodzaj, trzymany) && !zapisany()) return trzymany;
    Zajmij_numeracje(st, rodzaj);
    // Holds before rows, as in nastepny. A number another attachment holds now (another program
    // of this login among them) is left to it, and so is the number drawn instead.
    const QSet<int> inne = zablokowane(st, rodzaj, true);
    if (ten_rok && !inne.contains(trzymany) && !zapisany()) return trzymany;
    Zablokuj_numer(st, rodzaj, 0);
    return nastepny_rez_pb(st, rez, rok, inne);
}

int Nastepny_nr_depozytu(Stanowisko& st) {
    Zajmij_numeracje(st, "DEP");
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select max(NR_DEP) as N from L_DEPOZYT");
    q.open();
    return q.isNull("N") ? 1 : int(q.asInt("N")) + 1;
}

bool Przejmij_trzymany(Stanowisko& st, const QString& typ, int numer) {
    if (numer <= 0) return false;
    const QString kol = kolumnaLock(typ);
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QString("update LOCK set %1 = 0 where KOD_UZYT = :KOD_UZYT and KOMP = :KOMP and %1 = :N and "
                     "POLACZENIE = current_connection")
                 .arg(kol));
    q.bind({{"N", numer}, {"KOD_UZYT", st.kod_uzytkownika}, {"KOMP", Stanowisko_obszaru(st.komp)}});
    try {
        q.execute();
    } catch (const db::Error& e) {
        // Another attachment of this login is changing the row: the numbering decides.
        if (!konflikt(e)) throw;
        return false;
    }
    return q.rowsAffected() == 1;
}

void Zablokuj_numer(Stanowisko& st, const QString& typ, int numer) {
    notuj(st, typ, 0);
    zablokuj(st, typ, numer);
}

int Trzymaj_nr_kasy_do_zapisu(Stanowisko& st, const QString& typ, const QString& dzien) {
    if (!Typ_kasy(typ)) throw std::invalid_argument(("Nieznany rodzaj dokumentu kasowego: " + typ).toStdString());
    const QString kol = kolumnaLock(typ);
    db::Transaction t(st.polaczenie);
    t.start();
    Stanowisko krotka{st.polaczenie, t, st.kod_uzytkownika, st.komp, st.sposob_numeracji};
    try {
        db::Query q(st.polaczenie, t);
        q.setSql(QString("select %1 as N, iif(POLACZENIE = current_connection, 1, 0) as W from LOCK where KOD_UZYT = "
                         ":KOD_UZYT and KOMP = :KOMP")
                     .arg(kol));
        q.bind({{"KOD_UZYT", st.kod_uzytkownika}, {"KOMP", Stanowisko_obszaru(st.komp)}});
        q.open();
        const int trzymany = q.isEmpty() ? 0 : int(q.asInt("N"));
        const bool wlasny = !q.isEmpty() && q.asInt("W") == 1;
        q.close();
        if (trzymany != 0 && !(wlasny && trzymany == notatka(st, typ))) return 0;
        // The refused save's number is let go first, so the draw gives it again while it is free.
        if (trzymany != 0) zablokuj(krotka, typ, 0);
        const int n = nastepny(krotka, kKasa, typ, dzien);
        zablokuj(krotka, typ, n);
        t.commit();
        notuj(st, typ, n);
        return n;
    } catch (const db::Error& e) {
        // The login's row written by the caller's own unit or by another program of the login.
        if (!konflikt(e)) throw;
        return 0;
    }
}

int Przydziel_nr_dokumentu(Stanowisko& st, const QString& typ, const QString& dzis) {
    const int n = Nastepny_nr_dokumentu(st, typ, dzis);
    Zablokuj_numer(st, typ, n);
    return n;
}

int Przydziel_nr_kasy(Stanowisko& st, const QString& typ, const QString& dzis) {
    const int n = Nastepny_nr_kasy(st, typ, dzis);
    Zablokuj_numer(st, typ, n);
    return n;
}

int Przydziel_nr_rez_pb(Stanowisko& st, const QString& rodzaj, const QString& dzis) {
    const int n = Nastepny_nr_rez_pb(st, rodzaj, dzis);
    Zablokuj_numer(st, rodzaj, n);
    return n;
}

QString Sprawdz_nr_dokumentu(Stanowisko& st, const QString& typ, const QString& data, const QString& numer,
                             const QString& tryb, int id) {
    if (!Typ_dokumentu(typ)) throw std::invalid_argument(("Nieznany rodzaj dokumentu: " + typ).toStdString());
    return sprawdzWpisany(st, kDokumenty, typ, data, numer, tryb, id);
}

QString Sprawdz_nr_kasy(Stanowisko& st, const QString& typ, const QString& data, const QString& numer,
                        const QString& tryb, int id) {
    if (!Typ_kasy(typ)) throw std::invalid_argument(("Nieznany rodzaj dokumentu kasowego: " + typ).toStdString());
    return sprawdzWpisany(st, kKasa, typ, data, numer, tryb, id);
}

QString Potwierdz_nr_dokumentu(Stanowisko& st, const QString& typ, const QString& data, int numer, int id) {
    if (!Typ_dokumentu(typ)) throw std::invalid_argument(("Nieznany rodzaj dokumentu: " + typ).toStdString());
    return sprawdz(st, kDokumenty, typ, data, numer, id, true);
}

QString Potwierdz_nr_kasy(Stanowisko& st, const QString& typ, const QString& data, int numer, int id) {
    if (!Typ_kasy(typ)) throw std::invalid_argument(("Nieznany rodzaj dokumentu kasowego: " + typ).toStdString());
    return sprawdz(st, kKasa, typ, data, numer, id, true);
}

QString Pelny_numer(const QString& sposob, const QString& numer, const QString& data, const QString& dodatek) {
    const QString d = Data_z_pola(data);
    const QString rr = d.left(4);
    const QString mm = d.mid(5, 2);
    const QString n = numer;
    if (sposob == "N") return n + "/" + rr;
    if (sposob == "K") return n + "/" + dodatek + "/" + rr;
    if (sposob == "L") return n + "/" + rr + "/" + dodatek;
    if (sposob == "M" || sposob == "T") return n + "/" + mm + "/" + rr;
    if (sposob == "D" || sposob == "X") return n + "/" + dodatek + "/" + mm + "/" + rr;
    if (sposob == "E" || sposob == "Y") return n + "/" + mm + "/" + rr + "/" + dodatek;
    return {};
}

}  // namespace numeracja

// ------------------------------------------------------------------ the running program

namespace {

// Runs one numbering step in the data module's unit of work; failures end the handler.
template <class F>
auto wykonaj(F&& f) {
    using Wynik = decltype(f(std::declval<Stanowisko&>()));
    std::optional<Wynik> wynik;
    Jednostka_pracy([&] {
        try {
            Stanowisko st = Biezace_stanowisko();
            wynik = f(st);
        } catch (const db::Error& e) {
            if (e.connectionLost()) throw;  // the unit of work attaches again and says so
            throw msg::Odmowa(e.message());
        } catch (const std::invalid_argument& e) {
            throw msg::Odmowa(QString::fromStdString(e.what()));
        }
    });
    return *wynik;
}

int kluczWstawionego(const QString& tabela, const QString& klucz) {
    db::Query& q = Proc->Query4;
    static const QRegularExpression insert(R"(^\s*insert\s+into\s+(\w+)\b)", QRegularExpression::CaseInsensitiveOption);
    const auto m = insert.match(q.sql());
    if (!m.hasMatch() || m.captured(1).compare(tabela, Qt::CaseInsensitive) != 0 || q.fieldIndex(klucz) < 0 ||
        q.currentRow() < 0) {
        throw msg::Odmowa("Nie można odczytać klucza nowego wiersza tabeli " + tabela + " !");
    }
    return int(q.asInt(klucz));
}

}  // namespace

int Nastepny_nr_dokumentu(const QString& typ) {
    return wykonaj([&](auto& st) { return numeracja::Nastepny_nr_dokumentu(st, typ, Data_dzis()); });
}
int Nastepny_nr_kasy(const QString& typ) {
    return wykonaj([&](auto& st) { return numeracja::Nastepny_nr_kasy(st, typ, Data_dzis()); });
}
int Nastepny_nr_kasy_na_dzien(const QString& typ, const QString& data) {
    return wykonaj([&](auto& st) { return numeracja::Nastepny_nr_kasy(st, typ, Data_z_pola(data)); });
}
int Nastepny_nr_rez_pb(const QString& rodzaj) {
    return wykonaj([&](auto& st) { return numeracja::Nastepny_nr_rez_pb(st, rodzaj, Data_dzis()); });
}
int Nastepny_nr_depozytu() {
    return wykonaj([&](auto& st) { return numeracja::Nastepny_nr_depozytu(st); });
}
void Zablokuj_numer(const QString& typ, int numer) {
    wykonaj([&](auto& st) {
        numeracja::Zablokuj_numer(st, typ, numer);
        return 0;
    });
}
int Przydziel_nr_dokumentu(const QString& typ) {
    return wykonaj([&](auto& st) { return numeracja::Przydziel_nr_dokumentu(st, typ, Data_dzis()); });
}
int Przydziel_nr_kasy(const QString& typ) {
    return wykonaj([&](auto& st) { return numeracja::Przydziel_nr_kasy(st, typ, Data_dzis()); });
}
int Przydziel_nr_rez_pb(const QString& rodzaj) {
    return wykonaj([&](auto& st) { return numeracja::Przydziel_nr_rez_pb(st, rodzaj, Data_dzis()); });
}
QString Sprawdz_nr_dokumentu(const QString& typ, const QString& data, const QString& numer, const QString& tryb,
                             int id) {
    return wykonaj([&](auto& st) { return numeracja::Sprawdz_nr_dokumentu(st, typ, data, numer, tryb, id); });
}
QString Sprawdz_nr_kasy(const QString& typ, const QString& data, const QString& numer, const QString& tryb, int id) {
    return wykonaj([&](auto& st) { return numeracja::Sprawdz_nr_kasy(st, typ, data, numer, tryb, id); });
}
void Potwierdz_nr_dokumentu(const QString& typ, const QString& data, int numer, int id) {
    const QString wynik =
        wykonaj([&](auto& st) { return numeracja::Potwierdz_nr_dokumentu(st, typ, data, numer, id); });
    if (wynik != "GOOD") throw msg::Odmowa(wynik);
}
void Potwierdz_nr_kasy(const QString& typ, const QString& data, int numer, int id) {
    const QString wynik = wykonaj([&](auto& st) { return numeracja::Potwierdz_nr_kasy(st, typ, data, numer, id); });
    if (wynik != "GOOD") throw msg::Odmowa(wynik);
}

QString Pelny_numer(const QString& numer, const QString& data) {
    // The suffix is read at every call: a change saved elsewhere counts at once.
    const QString dodatek = wykonaj([&](auto& st) {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql("select DODATKI_2 from SYSTEM");
        q.open();
        return q.eof() ? QString() : q.asString("DODATKI_2").trimmed();
    });
    return numeracja::Pelny_numer(Sposob_numeracji, numer, data, dodatek);
}

int Max_id_depozytu() { return kluczWstawionego("L_DEPOZYT", "ID_DEP"); }
int Max_id_dokumentu() { return kluczWstawionego("L_DOKUMENTY", "ID_DOK"); }
int Max_id_firmy() { return kluczWstawionego("L_FIRMY", "ID_FI"); }
int Max_id_goscia() { return kluczWstawionego("L_GOSCIE", "ID_GO"); }
int Max_id_kasy() { return kluczWstawionego("L_KASA", "ID_KASA"); }
int Max_id_pobytu() { return kluczWstawionego("L_POBYT", "ID_PB"); }
int Max_id_rezerwacji() { return kluczWstawionego("L_REZERWA", "ID_REZ"); }
int Max_id_towaru() { return kluczWstawionego("L_TOWARY", "ID_TW"); }
