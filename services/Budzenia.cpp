/*
 * Books wake-up calls as one row per day, finds those that are due, turns their done mark and
 * words the prompt shown for them. A booking is first checked in memory, then its occupant is read
 * again through Gosc_do_zapisu, and only after that are rows written. The database work runs in
 * st.transakcja and nothing here commits it, so the caller decides when it becomes final. Hours
 * are kept as zero-padded "HH:MM" and days as "yyyy-MM-dd", so comparing them as texts follows the
 * order of time.
 */
#include "services/Budzenia.h"

#include "core/Bledy_bazy.h"
#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"
#include "services/Gosc_uslugi.h"

namespace uslugi {

namespace {

// One or two digits; -1 for anything else.
int liczba(const QString& tekst) {
    if (tekst.isEmpty() || tekst.size() > 2) return -1;
    // A sign or a blank fails here too, so "-5" gives -1 instead of a negative number, and two
    // digits can never overflow toInt.
    for (QChar c : tekst)
        if (c < u'0' || c > u'9') return -1;
    return tekst.toInt();
}

}  // namespace

QString Godzina_budzenia(const QString& tekst) {
    const qsizetype dwukropek = tekst.indexOf(':');
    // The hour's first digit may be left blank; the minutes take both digits.
    const int godz = dwukropek < 0 ? -1 : liczba(tekst.left(dwukropek).trimmed());
    const QString minuty = dwukropek < 0 ? QString() : tekst.mid(dwukropek + 1);
    // The minutes are neither trimmed nor padded: "7:5" has one character and "7:30:00" leaves
    // "30:00" with five, so both end at -1 and are refused below.
    const int min = minuty.size() == 2 ? liczba(minuty) : -1;
    if (godz < 0 || godz > 23 || min < 0 || min > 59) msg::odmow("Musisz podać poprawnie godzinę !!!");
    return QStringLiteral("%1:%2").arg(godz, 2, 10, QChar('0')).arg(min, 2, 10, QChar('0'));
}

int Zapisz_budzenia(Stanowisko& st, const Nowe_budzenie& b) {
    if (b.nr_pok <= 0) msg::odmow("Musisz wybrać pokój !!!");
    if (b.id_ob <= 0) msg::odmow("Musisz wybrać gościa !!!");
    // Normalized once, before the loop, because the due query compares GODZ_BU as text: an
    // unpadded "7:00" would count as later than "10:00".
    const QString godz = Godzina_budzenia(b.godz);
    if (b.od > b.do_) msg::odmow("Data „Od:” nie może być późniejsza niż „do” !!!");
    const Gosc_pokoju gosc = Gosc_do_zapisu(st, b.nr_pok, b.id_ob);

    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("insert into L_BUDZENIA (ID_OB, DATA_BU, GODZ_BU, WYK) values (:ID_OB, :DATA_BU, :GODZ_BU, 'N')");
    int n = 0;
    // Both ends are included: equal days write one row and return 1, a last day two days after the
    // first returns 3.
    for (QString dzien = b.od; dzien <= b.do_; dzien = Nastepny_dzien(dzien), ++n) {
        q.bind({{"ID_OB", gosc.id_ob}, {"DATA_BU", dzien}, {"GODZ_BU", godz}});
        q.execute();
    }
    return n;
}

void Przelacz_wykonanie(Stanowisko& st, qint64 id_bu, const QString& bylo) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // With no known mark the row is turned from whatever it holds now; a null WYK does not match
    // 'N' and so becomes 'N'.
    if (bylo.isEmpty()) {
        q.setSql("update L_BUDZENIA set WYK = case when WYK = 'N' then 'T' else 'N' end where ID_BU = :ID");
        q.bind("ID", id_bu);
        q.execute();
        return;
    }
    // The mark the operator saw, turned: never a turn of a mark another workstation set meanwhile.
    q.setSql("update L_BUDZENIA set WYK = :NOWE where ID_BU = :ID and ID_BU <> 0 and coalesce(WYK, 'N') = :BYLO");
    // For "T" this writes 'N' and expects 'T'; other non-empty texts are taken as "N". The
    // coalesce in the statement lets a null mark count as pending.
    q.bind({{"NOWE", bylo == QLatin1String("T") ? QStringLiteral("N") : QStringLiteral("T")},
            {"ID", id_bu},
            {"BYLO", bylo == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("N")}});
    // A call another workstation's save holds is waited for: changed by it, it is refused below.
    if (!Ponawiaj_do([&] { q.execute(); }, std::chrono::steady_clock::now() + std::chrono::seconds(5)))
        msg::odmow(Budzenie_zmienione);
    // No row matches when the mark differs from bylo, the call was deleted or the key is 0; all
    // three get the same refusal.
    if (q.rowsAffected() == 0) msg::odmow(Budzenie_zmienione);
}

// Sets the mark outright instead of turning it, so a repeated call leaves the row done.
void Wykonaj_budzenie(Stanowisko& st, qint64 id_bu) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("update L_BUDZENIA set WYK = 'T' where ID_BU = :ID");
    q.bind("ID", id_bu);
    q.execute();
}

QList<Budzenie_nalezne> Nalezne_budzenia(Stanowisko& st, const QString& data, const QString& czas) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // At "07:00" this returns a call for "07:00" and also one for "06:45" still pending, so a call
    // keeps coming back that day until its mark changes.
    q.setSql(
        "select B.ID_BU, B.GODZ_BU, P.NR_POK, P.NR_TEL, G.NAZWA_GO from L_BUDZENIA B"
        " join L_OBSADA O on O.ID_OB = B.ID_OB join L_POKOJE P on P.NR_POK = O.NR_POK"
        " join L_GOSCIE G on G.ID_GO = O.ID_GO"
        " where B.ID_BU <> 0 and B.WYK = 'N' and B.DATA_BU = :D and B.GODZ_BU <= :C"
        " order by B.GODZ_BU, B.ID_BU");
    q.bind({{"D", data}, {"C", czas}});
    QList<Budzenie_nalezne> wynik;
    for (q.open(); !q.eof(); q.next())
        wynik << Budzenie_nalezne{q.asInt("ID_BU"), q.asString("GODZ_BU"), int(q.asInt("NR_POK")), q.asString("NR_TEL"),
                                  q.asString("NAZWA_GO")};
    return wynik;
}

QString Tytul_budzenia(const Budzenie_nalezne& b) { return QStringLiteral("Budzenie - godz.") + b.godz; }

QString Tekst_budzenia(const Budzenie_nalezne& b) {
    const QString pokoj = QString::number(b.nr_pok) + QStringLiteral(", p.") + b.nazwa_go;
    if (b.nr_tel.trimmed().isEmpty()) return QStringLiteral("Pokój ") + pokoj;
    return QStringLiteral("Nr tel. ") + b.nr_tel + QStringLiteral(", pokój ") + pokoj;
}

QString Sql_budzenia() {
    return "select L_BUDZENIA.*, L_OBSADA.NR_POK, L_POKOJE.NR_TEL, L_GOSCIE.NAZWA_GO from L_BUDZENIA"
           " left join L_OBSADA on L_BUDZENIA.ID_OB = L_OBSADA.ID_OB"
           " left join L_POKOJE on L_OBSADA.NR_POK = L_POKOJE.NR_POK"
           " left join L_GOSCIE on L_OBSADA.ID_GO = L_GOSCIE.ID_GO";
}

}  // namespace uslugi
