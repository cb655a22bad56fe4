/*
 * Lists, adds, edits and deletes room standards in L_STANDARD. Adding and editing both pass
 * through one check, which refuses bad input and returns the upper-case code that is then stored.
 * An edit dialog first takes a reading of the row and hands it back on saving, so that the save
 * can compare the row before updating it. Nothing here commits.
 */
#include "guests_rooms/Standardy.h"

#include "platform/messages/Odmowa.h"

QString Zapytanie_standardow() { return QStringLiteral("select * from L_STANDARD where KOD_S <> '*' order by STAND"); }

namespace {
// The checks of both dialogs, in their order; `edytowany` is empty for a new standard.
QString sprawdz(Stanowisko& st, const QString& edytowany, const QString& kod_wpisany, const QString& nazwa) {
    const QString kod = kod_wpisany.toUpper();
    if (kod.isEmpty()) msg::odmow(QStringLiteral("Musisz podać kod standardu !"));
    if (nazwa.isEmpty()) msg::odmow(QStringLiteral("Musisz podać nazwę standardu !"));
    if (kod == QStringLiteral("*") || kod.size() != 1) msg::odmow(QStringLiteral("Nieprawidłowy kod standardu !"));
    db::Query q(st.polaczenie, st.transakcja);
    // Leaving out the edited standard's own code lets a rename keep it: editing "A" and typing "a"
    // passes, while typing a "B" that another row holds is refused.
    q.setSql(QStringLiteral("select KOD_S from L_STANDARD where (KOD_S = :KOD) and (KOD_S <> :STARY)"));
    q.bind({{"KOD", kod}, {"STARY", edytowany}});
    q.open();
    if (!q.isEmpty()) msg::odmow(QStringLiteral("Nieprawidłowy kod standardu !"));
    return kod;
}
}  // namespace

QString Dodaj_standard(Stanowisko& st, const QString& kod_wpisany, const QString& nazwa) {
    const QString kod = sprawdz(st, QString(), kod_wpisany, nazwa);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("insert into L_STANDARD (KOD_S, STAND) values (:KOD, :STAND)"));
    q.bind({{"KOD", kod}, {"STAND", nazwa}});
    q.execute();
    return kod;
}

QString Popraw_standard(Stanowisko& st, const QString& edytowany, const QString& kod_wpisany, const QString& nazwa) {
    const QString kod = sprawdz(st, edytowany, kod_wpisany, nazwa);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("update L_STANDARD set KOD_S = :KOD, STAND = :STAND where KOD_S = :STARY"));
    q.bind({{"KOD", kod}, {"STAND", nazwa}, {"STARY", edytowany}});
    q.execute();
    return kod;
}

Odczyt_formularza Odczyt_standardu(Stanowisko& st, const QString& kod) {
    Odczyt_formularza o;
    // The label "rekord" ties this reading to the comparison made on saving, so both places must
    // use the same one.
    if (o.Czytaj_rekord(st, QStringLiteral("rekord"), QStringLiteral("L_STANDARD"), QStringLiteral("KOD_S"), kod,
                        QStringLiteral("STAND"))
            .empty())
        msg::odmow(QStringLiteral("Tego standardu już nie ma !"));
    return o;
}

QString Popraw_standard(Stanowisko& st, const QString& edytowany, const QString& kod, const QString& nazwa,
                        const Odczyt_formularza& odczyt) {
    const Nazwa_rekordu n{QStringLiteral("Standard ") + edytowany.trimmed(), Nazwa_rekordu::Meski};
    return Chroniony_zapis(n.Zmieniony(), [&] {
        // Must come before the update, which may change KOD_S, the key the row was read by.
        odczyt.Sprawdz_rekord(st, n, QStringLiteral("rekord"));
        return Popraw_standard(st, edytowany, kod, nazwa);
    });
}

void Usun_standard(Stanowisko& st, const QString& kod) {
    db::Query q(st.polaczenie, st.transakcja);
    // Rooms still holding this code stay in the free-room lists, which left join L_STANDARD, but
    // without a standard's name.
    q.setSql(QStringLiteral("delete from L_STANDARD where KOD_S = :KOD"));
    q.bind("KOD", kod);
    q.execute();
}
