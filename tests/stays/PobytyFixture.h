/*
 * Builds stays with plain SQL instead of the application's saving code, so that a test starts from
 * known rows. A test fills a Pb, hands it to stay(), may add payments with cash(), and calls
 * commit() before another connection has to see the rows. The event listener works apart from
 * this, on a connection made from the database path, and its waits run the Qt event loop so that
 * signals can be delivered.
 */
#pragma once
// A fresh database with helpers that insert stays with their occupancy, lines and cash rows.
#include "platform/db/Events.h"
#include "tests/reservations/RezerwacjeFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// The "POBYT" events of a test database, heard on a connection of its own: registered once made.
class Zdarzenia_pobytow {
public:
    explicit Zdarzenia_pobytow(const QString& path) : listener_(testdb::localParams(path), {"POBYT"}) {
        QObject::connect(&listener_, &db::EventListener::eventPosted, [this](const QString& e, int) { heard_ << e; });
        listener_.start();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ~Zdarzenia_pobytow() { listener_.stop(); }
    void clear() { heard_.clear(); }
    // True once an event is heard, waiting up to 10 s.
    bool czekaj() {
        // Events heard earlier stay in the list, so the wait ends at once if one came before the
        // call. Call clear() first to wait for a new one.
        QElapsedTimer t;
        t.start();
        while (!heard_.contains("POBYT") && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return heard_.contains("POBYT");
    }

private:
    db::EventListener listener_;
    QStringList heard_;
};

class PobytyTest : public RezerwacjeTest {
protected:
    struct Pb {
        int nr = 1, rok = 2004;
        QString od = "2004-05-10", do_ = "2004-05-12";
        int id_go = 0;
        QList<int> pokoje;  // one occupancy row per bed of each room (rooms must exist)
        QString rozlicz = "N", arch = "N";
        QString rozl = "B";
        QString cena_osnoc = "0", cena = "0", przewid = "0", zal = "0";
        int gr_cen = 1, ilosc = 1, ilosc_d = 0;
        int id_dok = 0;
        QString uwagi;
    };
    int stay(const Pb& p) {
        QStringList lista;
        for (int r : p.pokoje) lista << QString::number(r);
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        // The four amounts are spliced into the text as they stand, so they must be SQL numbers
        // with a dot, such as 12.5; the other values are bound.
        q.setSql(
            "insert into L_POBYT (DATA_ROZ, GODZ_ROZ, DATA_ZAK, ID_GO, ZAL, PRZEWID, ARCH, LISTA_POK, GR_CEN, ROZLICZ,"
            " NR_PB, CALY_NR_PB, ROK, ILOSC, CENA_OSNOC, ROZL_OSNOC, ILOSC_D, CENA, ID_DOK, KOD_UZYT, UWAGI_PB)"
            " values (:OD, '12:00', :DO, :GO, " +
            p.zal + ", " + p.przewid + ", :ARCH, :LISTA, :GR, :ROZ, :NR, :CALY, :ROK, :IL, " + p.cena_osnoc +
            ", :METODA, :ILD, " + p.cena + ", :DOK, 'ADM', :UW) returning ID_PB");
        q.bind({{"OD", p.od},
                {"DO", p.do_},
                {"GO", p.id_go},
                {"ARCH", p.arch},
                {"LISTA", lista.join(",")},
                {"GR", p.gr_cen},
                {"ROZ", p.rozlicz},
                {"NR", p.nr},
                {"CALY", QString("%1/%2").arg(p.nr).arg(p.rok)},
                {"ROK", p.rok},
                {"IL", p.ilosc},
                {"METODA", p.rozl},
                {"ILD", p.ilosc_d},
                {"DOK", p.id_dok}});
        q.bindBlob("UW", p.uwagi);
        q.execute();
        const int id = int(q.asInt("ID_PB"));
        for (int r : p.pokoje) {
            // A room with no bed count still gets one row. With 2 beds the loop writes POZ 1 for
            // the booker and POZ 2 with ID_GO 0.
            const qint64 miejsca =
                std::max<qint64>(number("select MIEJSCA from L_POKOJE where NR_POK = :N", {{"N", r}}), 1);
            for (int poz = 1; poz <= miejsca; ++poz)
                sql("insert into L_OBSADA (ID_PB, NR_POK, POZ, ID_GO, KWOTA_TK) values (:PB, :N, :P, :GO, 0)",
                    {{"PB", id}, {"N", r}, {"P", poz}, {"GO", poz == 1 ? p.id_go : 0}});
        }
        return id;
    }
    // The amount is spliced into the SQL, so it needs a dot too.
    void cash(int id_pb, const QString& typ, const QString& wart) {
        sql("insert into L_KASA (ID_PB, TYP_DK, DATA, WART) values (:PB, :T, '2004-05-10', " + wart + ")",
            {{"PB", id_pb}, {"T", typ}});
    }
    // Retaining keeps the transaction open, so later helpers go on in it.
    void commit() { Proc->IBTransaction1.commitRetaining(); }
};
