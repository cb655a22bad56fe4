/*
 * Reads and maintains the VAT rates in L_VAT: lists of codes, display texts, the default for a new
 * article, and adding, editing and deleting a rate. Dialog fields arrive as texts in
 * Dane_stawki_vat and pass the checks before a row is written; a failed check ends the operation
 * with a message through msg::odmow. A rate's type is a word in the dialog and one letter in the
 * table, and a pair of functions converts between them. An edit from a dialog first takes a
 * reading of the row, which the save later compares with the table.
 */
#include "stock/Stawki_vat.h"

#include "core/Kwota.h"
#include "core/Liczba_wpisana.h"
#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"
#include "stock/Kalkulacja_cen.h"

QString Zapytanie_stawek_vat() { return QStringLiteral("select * from L_VAT where KOD_VAT <> '0' order by KOD_VAT"); }

// Gives the codes as stored, untrimmed and in no set order, and does not start the transaction
// itself; Kody_stawek_vat does all three.
QStringList Wczytaj_stawki_vat(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select KOD_VAT from L_VAT"));
    q.open();
    QStringList kody;
    for (; !q.eof(); q.next()) kody << q.asString("KOD_VAT");
    return kody;
}

QStringList Kody_stawek_vat(Stanowisko& st) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select KOD_VAT from L_VAT order by KOD_VAT"));
    q.open();
    QStringList kody;
    for (; !q.eof(); q.next()) kody << q.asString("KOD_VAT").trimmed();
    return kody;
}

// An unknown code is refused rather than read as 0, since 0 is also a possible rate and would pass
// unnoticed into the prices.
double Stawka_vat(Stanowisko& st, const QString& kod) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select VAT_P from L_VAT where KOD_VAT = :KOD"));
    q.bind("KOD", kod);
    q.open();
    if (q.isEmpty()) msg::odmow(QStringLiteral("Nie ma stawki VAT o kodzie \"%1\" !").arg(kod));
    return q.asDouble("VAT_P");
}

std::map<QString, QString> Teksty_stawek_vat(Stanowisko& st) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select KOD_VAT, VAT_P, TYP from L_VAT"));
    q.open();
    std::map<QString, QString> teksty;
    for (; !q.eof(); q.next()) {
        const QString kod = q.asString("KOD_VAT").trimmed();
        const QString typ = q.asString("TYP").trimmed();
        // For types Z and X the text replaces the percent, whatever VAT_P holds: a code G of type
        // Z shows as "zw. (G)".
        const QString stawka = typ == QLatin1String("Z")   ? QStringLiteral("zw.")
                               : typ == QLatin1String("X") ? QStringLiteral("ex")
                                                           : Kwota::z_pola(q, "VAT_P").tekst();
        teksty[kod] = QStringLiteral("%1 (%2)").arg(stawka, kod);
    }
    return teksty;
}

// Code A is preferred, and without it the first code in order, so B is taken from B and C. When
// the table has no code but '0', the answer is A with rate 0, though no such row exists.
Domyslna_stawka_vat Stawka_nowego_artykulu(Stanowisko& st) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select KOD_VAT, VAT_P from L_VAT where KOD_VAT <> '0'"
                       " order by case when KOD_VAT = 'A' then 0 else 1 end, KOD_VAT"));
    q.open();
    if (q.isEmpty()) return {QStringLiteral("A"), 0};
    return {q.asString("KOD_VAT").trimmed(), q.asDouble("VAT_P")};
}

// Tekst_typu_stawki_vat takes these words by index, so their order is fixed.
const QStringList& Typy_stawek_vat() {
    static const QStringList typy = {QStringLiteral("normalna"), QStringLiteral("zwolniona"),
                                     QStringLiteral("eksportowa")};
    return typy;
}

// Any other text gives N, an empty one included, so an empty type has to be refused before this is
// called, as Sprawdz_stawke_vat does.
QString Typ_stawki_vat(const QString& tekst) {
    if (tekst == QStringLiteral("zwolniona")) return QStringLiteral("Z");
    if (tekst == QStringLiteral("eksportowa")) return QStringLiteral("X");
    return QStringLiteral("N");
}

// An unknown letter gives an empty text instead of a default, and Sprawdz_stawke_vat then refuses
// the save until a type is chosen.
QString Tekst_typu_stawki_vat(const QString& typ) {
    if (typ == QStringLiteral("N")) return Typy_stawek_vat()[0];
    if (typ == QStringLiteral("Z")) return Typy_stawek_vat()[1];
    if (typ == QStringLiteral("X")) return Typy_stawek_vat()[2];
    return {};
}

namespace {
// Accepts capitals only, which is why Dodaj_stawke_vat raises the code to upper case before the
// checks.
bool kod_normalny(const QString& kod) {
    return kod.size() == 1 && kod[0] >= QLatin1Char('A') && kod[0] <= QLatin1Char('F');
}

// Only whether the text can be read matters here, so the number is dropped; the catch replaces the
// general refusal with one that names the VAT rate.
void sprawdz_procent(const QString& procent) {
    try {
        Liczba_z_pola(procent);
    } catch (const msg::Odmowa&) {
        msg::odmow(QStringLiteral("Wartość stawki VAT musi być liczbą !"));
    }
}
}  // namespace

// Stops at the first failed check, so their order decides which message the user sees. The length
// of the code is checked for a new rate only, because an edit cannot change the code. The percent
// is only checked for being filled in; sprawdz_procent tests the number afterwards.
void Sprawdz_stawke_vat(const Dane_stawki_vat& d, bool nowa) {
    if (nowa && d.kod.size() != 1) msg::odmow(QStringLiteral("Musisz podać jednoliterowy kod stawki VAT !"));
    if (d.procent.isEmpty()) msg::odmow(QStringLiteral("Musisz podać procentową wartość stawki VAT !"));
    if (d.typ.isEmpty()) msg::odmow(QStringLiteral("Musisz wybrać typ stawki VAT !"));
    if (d.opis.isEmpty()) msg::odmow(QStringLiteral("Musisz podać opis stawki VAT !"));
    if (d.opis.size() > Dlugosc_opisu_vat)
        msg::odmow(QStringLiteral("Opis stawki VAT może mieć najwyżej %1 znaków !").arg(Dlugosc_opisu_vat));
    // This check and the next tie the codes and types both ways: "normalna" with code G is refused
    // here, and "zwolniona" with code B below.
    if (d.typ == QStringLiteral("normalna") && !kod_normalny(d.kod))
        msg::odmow(QStringLiteral("Dla typu normalnego są zarezerwowane kody od A do F !"));
    if (kod_normalny(d.kod) && (d.typ == QStringLiteral("zwolniona") || d.typ == QStringLiteral("eksportowa")))
        msg::odmow(QStringLiteral("Kody stawek VAT od A do F są zarezerwowane dla typu normalnego !"));
}

// The code is raised to upper case first, so "b" is checked, compared with existing codes and
// saved as "B". The saved form is returned, since it may differ from what was typed.
QString Dodaj_stawke_vat(Stanowisko& st, Dane_stawki_vat d) {
    d.kod = d.kod.toUpper();
    Sprawdz_stawke_vat(d, true);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select count(*) as ILE from L_VAT where KOD_VAT = :KOD"));
    q.bind("KOD", d.kod);
    q.open();
    // Asked before the insert so that a repeated code gets its own message.
    if (q.asInt("ILE") > 0) msg::odmow(QStringLiteral("Istnieje już stawka o takim kodzie !"));
    sprawdz_procent(d.procent);
    q.setSql(QStringLiteral("insert into L_VAT (KOD_VAT, VAT_P, OPIS, TYP) values (:KOD, :VAT_P, :OPIS, :TYP)"));
    q.bind({{"KOD", d.kod},
            {"VAT_P", QVariant::fromValue(Liczba_wpisana(d.procent, 2))},
            {"OPIS", d.opis},
            {"TYP", Typ_stawki_vat(d.typ)}});
    q.execute();
    return d.kod;
}

// The code comes from kod and not from the dialog, so the A to F rules are checked against the row
// being rewritten. The row is not compared with an earlier reading here; the overload that takes
// odczyt does that before calling this one.
void Popraw_stawke_vat(Stanowisko& st, const QString& kod, Dane_stawki_vat d) {
    d.kod = kod;
    Sprawdz_stawke_vat(d, false);
    sprawdz_procent(d.procent);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("update L_VAT set VAT_P = :VAT_P, OPIS = :OPIS, TYP = :TYP where KOD_VAT = :KOD"));
    q.bind({{"KOD", kod},
            {"VAT_P", QVariant::fromValue(Liczba_wpisana(d.procent, 2))},
            {"OPIS", d.opis},
            {"TYP", Typ_stawki_vat(d.typ)}});
    q.execute();
}

Odczyt_formularza Odczyt_stawki_vat(Stanowisko& st, const QString& kod) {
    Odczyt_formularza o;
    // The reading is kept under the name "rekord", and the save must ask for it by the same name.
    if (o.Czytaj_rekord(st, QStringLiteral("rekord"), QStringLiteral("L_VAT"), QStringLiteral("KOD_VAT"), kod).empty())
        msg::odmow(QStringLiteral("Tej stawki VAT już nie ma !"));
    return o;
}

Dane_stawki_vat Czytaj_stawke_vat(Stanowisko& st, const QString& kod) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select KOD_VAT, VAT_P, OPIS, TYP from L_VAT where KOD_VAT = :KOD"));
    q.bind("KOD", kod);
    q.open();
    if (q.isEmpty()) msg::odmow(QStringLiteral("Tej stawki VAT już nie ma !"));
    // The decimal comma and the type's word put the row in the form that Popraw_stawke_vat takes
    // back from the dialog.
    return {q.asString("KOD_VAT"), q.asString("VAT_P").replace(u'.', u','), q.asString("OPIS"),
            Tekst_typu_stawki_vat(q.asString("TYP"))};
}

void Popraw_stawke_vat(Stanowisko& st, const QString& kod, const Dane_stawki_vat& d, const Odczyt_formularza& odczyt) {
    const Nazwa_rekordu n{QStringLiteral("Stawka VAT ") + kod.trimmed(), Nazwa_rekordu::Zenski};
    // The comparison comes before the write inside one guarded step, so a row changed since it was
    // read is refused before anything is overwritten.
    Chroniony_zapis(n.Zmieniony(), [&] {
        odczyt.Sprawdz_rekord(st, n, QStringLiteral("rekord"));
        Popraw_stawke_vat(st, kod, d);
    });
}

// Each group of tables that may use the code is asked in turn, so the message can say what still
// uses it; the delete runs only when none does.
void Usun_stawke_vat(Stanowisko& st, const QString& kod) {
    db::Query q(st.polaczenie, st.transakcja);
    // The table's name is put into the text because SQL cannot bind it as a parameter. One row is
    // enough for the answer, so the select stops at the first.
    const auto uzywana = [&](const QString& tabela) {
        q.setSql(QStringLiteral("select first 1 1 as JEST from %1 where KOD_VAT = :KOD").arg(tabela));
        q.bind("KOD", kod);
        q.open();
        return !q.isEmpty();
    };
    if (uzywana(QStringLiteral("L_TOWARY")))
        msg::odmow(QStringLiteral("Tej stawki VAT używają towary lub usługi - nie można jej usunąć !"));
    if (uzywana(QStringLiteral("L_POKOJE")))
        msg::odmow(QStringLiteral("Tej stawki VAT używają pokoje - nie można jej usunąć !"));
    if (uzywana(QStringLiteral("L_POZDOK")) || uzywana(QStringLiteral("L_PTU")))
        msg::odmow(QStringLiteral("Tej stawki VAT używają dokumenty - nie można jej usunąć !"));
    if (uzywana(QStringLiteral("L_POZPB")))
        msg::odmow(QStringLiteral("Tej stawki VAT używają pobyty - nie można jej usunąć !"));
    if (uzywana(QStringLiteral("BAR")) || uzywana(QStringLiteral("BAR_ARCH")))
        msg::odmow(QStringLiteral("Tej stawki VAT używają rachunki z baru - nie można jej usunąć !"));
    q.setSql(QStringLiteral("delete from L_VAT where KOD_VAT = :KOD"));
    q.bind("KOD", kod);
    q.execute();
}
