/*
 * Turns the lines a workstation edits in its TEMP tables into a document's VAT summary, totals and
 * payment, and guards, undoes or deletes what was saved. The VAT functions share one path: sums
 * per code from a TEMP table, the rates from L_VAT, then Licz_stawke for each rate. Functions
 * taking a Stanowisko work on the caller's connection and transaction, so the row locks taken here
 * last until that transaction ends and must be taken in the same one as the writes they guard. The
 * overloads without a Stanowisko, at the end, get one from czytaj or zapisz and call their
 * namesakes. TEMP rows belong to a workstation by KOMP.
 */
#include "core/Dokumenty.h"

#include "core/Bledy_bazy.h"
#include "core/Klasy.h"
#include "core/Numeracja.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/Zaokraglanie.h"
#include "core/Zapytania.h"
#include "platform/messages/Odmowa.h"

#include <QHash>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// The facades of the windows: this workstation; writes as one unit of work.
template <class F>
auto czytaj(F&& f) {
    // The callback given to Przez_polaczenie returns nothing, so the result leaves it through this
    // optional, which also spares the result type a default constructor. The dereference at the
    // end relies on the callback having run through once Przez_polaczenie returns.
    std::optional<decltype(f(std::declval<Stanowisko&>()))> wynik;
    Przez_polaczenie(QStringLiteral("odczyt dokumentu"), [&] {
        Stanowisko st = Biezace_stanowisko();
        wynik.emplace(f(st));
    });
    return std::move(*wynik);
}

template <class F>
void zapisz(F&& f) {
    Jednostka_pracy([&] {
        Stanowisko st = Biezace_stanowisko();
        f(st);
    });
}

// Raw sums of the lines of one VAT code; licz hands on both, and the mode decides which of them
// the calculation starts from.
struct Sumy {
    Kwota netto;
    Kwota brutto;
};

// Sums of the lines per VAT code, in one query selecting KOD, N and B; codes whose lines have
// no gross value are left out.
QHash<QString, Sumy> sumyWgKodu(Stanowisko& st, const QString& sql, const db::Params& params) {
    // Keyed by the trimmed code, because stawki trims its codes too and the two must match
    // exactly. SQL sum skips null values, so B is null, and the code left out, only when no line
    // of that code has a gross value.
    QHash<QString, Sumy> wynik;
    db::Query q(st.polaczenie, st.transakcja);
    const int n = Otworz(q, sql, params);
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        if (q.isNull("B")) continue;
        wynik.insert(q.asString("KOD").trimmed(), {Kwota::z_pola(q, "N"), Kwota::z_pola(q, "B")});
    }
    return wynik;
}

struct Vat {
    QString kod;
    double vat_p;
};

// The rates in the order "select * from L_VAT" gives them.
std::vector<Vat> stawki(Stanowisko& st) {
    // The order of this list carries through to the order in which L_PTU rows are inserted and to
    // the list Wczytaj_kody_vat_korekty returns.
    std::vector<Vat> wynik;
    db::Query q(st.polaczenie, st.transakcja);
    const int n = Otworz(q, "select * from L_VAT");
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        wynik.push_back({q.asString("KOD_VAT").trimmed(), q.asDouble("VAT_P")});
    }
    return wynik;
}

// A code without sums still gives a result, with its code and rate set and its amounts at their
// defaults. Corrections need this: a rate found on one side only can then be subtracted like any
// other.
Suma_stawki_vat licz(const Vat& v, const QHash<QString, Sumy>& sumy, int tryb) {
    const auto it = sumy.constFind(v.kod);
    if (it == sumy.constEnd()) return {v.kod, v.vat_p};
    return Licz_stawke(v.kod, v.vat_p, it->netto, it->brutto, tryb);
}

// arg replaces each %1 at once: arg(1) reads the columns ending in _1, the state before the
// correction, and arg(3) those ending in _3, the state after it. Each side groups by its own code,
// so a line whose rate was changed counts under the old code before and under the new one after.
const QString kSumyKorekty =
    "select KOD_VAT_%1 as KOD, sum(WART_NU_%1) as N, sum(WART_BU_%1) as B from TEMP_02 where KOMP = :KOMP "
    "group by KOD_VAT_%1";

// The rate goes in as a decimal with two places, not as a double. Czytaj_dokument_formularza later
// builds its row key from VAT_P * 100, so the stored rate has to be exact.
void wstawPtu(Stanowisko& st, int id_dok, const Suma_stawki_vat& s) {
    Wykonaj_z_odmowa(st,
                     "insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_B, WART_V) "
                     "values (:ID_DOK, :KOD_VAT, :VAT_P, :WART_N, :WART_B, :WART_V)",
                     {{"ID_DOK", id_dok},
                      {"KOD_VAT", s.kod},
                      {"VAT_P", QVariant::fromValue(db::Decimal::fromDouble(s.vat_p).rescaled(2))},
                      {"WART_N", s.netto.parametr()},
                      {"WART_B", s.brutto.parametr()},
                      {"WART_V", s.vat.parametr()}});
}

}  // namespace

// Uses a Pozycja as the calculator: one piece, no discount, priced at the whole sum. VAT thus
// comes from the sum of the rate and not from adding up the VAT of its lines. At 23 percent, three
// lines of 0.33 net would carry 0.08 each, 0.24 together, while their sum 0.99 gives 0.23. Mode 1
// starts from the net sum and ignores the gross one; any other mode does the reverse. The gross or
// net returned may therefore differ slightly from the sum of the lines.
Suma_stawki_vat Licz_stawke(const QString& kod, double vat_p, Kwota suma_netto, Kwota suma_brutto, int tryb) {
    Pozycja p;
    p.Ustaw_ilosc(1);
    p.Ustaw_upust_p(0);
    p.Ustaw_vat_p(vat_p);
    if (tryb == 1) {
        p.Ustaw_cene_netto(suma_netto);
        p.Licz_od_netto();
    } else {
        p.Ustaw_cene_brutto(suma_brutto);
        p.Licz_od_brutto();
    }
    return {kod, vat_p, p.Wart_netto(), p.Wart_vat(), p.Wart_brutto()};
}

// Only inserts: rows L_PTU already holds for the document stay, so saving it again needs Usun_ptu
// first. The loop runs over the rates and writes a row for those whose code occurs in TEMP_01.
void Zapisz_ptu(Stanowisko& st, int id_dok, int tryb) {
    const auto sumy =
        sumyWgKodu(st,
                   "select KOD_VAT as KOD, sum(WART_NU) as N, sum(WART_BU) as B from TEMP_01 where KOMP = :KOMP "
                   "group by KOD_VAT",
                   {{"KOMP", st.komp}});
    for (const Vat& v : stawki(st))
        if (sumy.contains(v.kod)) wstawPtu(st, id_dok, licz(v, sumy, tryb));
}

// Each side is calculated in full, rounding included, and only then subtracted, so the rows hold
// after minus before. In mode 1 a line of 100.00 net moved from one code to another gives a row of
// -100.00 net for the old code and one of +100.00 for the new.
void Zapisz_ptu_korekty(Stanowisko& st, int id_dok, int tryb) {
    const auto przed = sumyWgKodu(st, kSumyKorekty.arg(1), {{"KOMP", st.komp}});
    const auto po = sumyWgKodu(st, kSumyKorekty.arg(3), {{"KOMP", st.komp}});
    for (const Vat& v : stawki(st)) {
        const Suma_stawki_vat a = licz(v, przed, tryb);
        const Suma_stawki_vat b = licz(v, po, tryb);
        // Filled by position: net, VAT, gross, the same order Licz_stawke returns.
        const Suma_stawki_vat r{v.kod, v.vat_p, b.netto - a.netto, b.vat - a.vat, b.brutto - a.brutto};
        // All three amounts are tested, since one can stay equal while another changes. A rate the
        // correction leaves as it was gets no row.
        if (r.netto != Kwota() || r.vat != Kwota() || r.brutto != Kwota()) wstawPtu(st, id_dok, r);
    }
}

// Calculates per rate through licz just as Zapisz_ptu does, so the totals shown agree with the
// rows a save would write. Only "L" and "P" narrow the sum to one side; any other text, an empty
// one included, sums all lines of the workstation.
Sumy_zawartosci Pokaz_sumy_zawartosci(Stanowisko& st, int tryb, const QString& strona) {
    QString sql = "select KOD_VAT as KOD, sum(WART_NU) as N, sum(WART_BU) as B from TEMP_01 where KOMP = :KOMP";
    db::Params p{{"KOMP", st.komp}};
    if (strona == "L" || strona == "P") {
        sql += " and STR = :STR";
        p.push_back({"STR", strona});
    }
    // The grouping is added last because the condition on STR has to stand before it.
    const auto sumy = sumyWgKodu(st, sql + " group by KOD_VAT", p);
    Sumy_zawartosci w;
    for (const Vat& v : stawki(st)) {
        if (!sumy.contains(v.kod)) continue;
        const Suma_stawki_vat s = licz(v, sumy, tryb);
        w.netto += s.netto;
        w.brutto += s.brutto;
    }
    return w;
}

// Gives the before, after and difference columns from the same calculation as Zapisz_ptu_korekty.
// Rates absent from both sides are not skipped; they add default amounts.
Sumy_korekty Pokaz_sumy_korekty(Stanowisko& st, int tryb) {
    const auto przed = sumyWgKodu(st, kSumyKorekty.arg(1), {{"KOMP", st.komp}});
    const auto po = sumyWgKodu(st, kSumyKorekty.arg(3), {{"KOMP", st.komp}});
    Sumy_korekty w;
    for (const Vat& v : stawki(st)) {
        const Suma_stawki_vat a = licz(v, przed, tryb);
        const Suma_stawki_vat b = licz(v, po, tryb);
        w.netto[Sumy_korekty::Przed] += a.netto;
        w.vat[Sumy_korekty::Przed] += a.vat;
        w.brutto[Sumy_korekty::Przed] += a.brutto;
        w.netto[Sumy_korekty::Po] += b.netto;
        w.vat[Sumy_korekty::Po] += b.vat;
        w.brutto[Sumy_korekty::Po] += b.brutto;
    }
    // Inside the braces the three arrays decay to pointers, so t writes into w itself and not into
    // a copy. With 100.00 before and 80.00 after, the difference is -20.00.
    for (auto* t : {w.netto, w.vat, w.brutto}) t[Sumy_korekty::Korekta] = t[Sumy_korekty::Po] - t[Sumy_korekty::Przed];
    return w;
}

QString Suma_baru(Stanowisko& st) {
    return Suma_kwot(st, "select sum(WART_B) from TEMP_11 where KOMP = :KOMP", {{"KOMP", st.komp}}).tekst();
}

QString Suma_telefonow(Stanowisko& st) {
    return Suma_kwot(st, "select sum(KOSZT) from TEMP_12 where KOMP = :KOMP", {{"KOMP", st.komp}}).tekst();
}

// There is no condition on STR, so the lines of both sides go.
void Wyczysc_pozycje_obszaru(Stanowisko& st) {
    Wykonaj(st, QStringLiteral("delete from TEMP_01 where KOMP = :KOMP"), {{"KOMP", st.komp}});
}

QStringList Wczytaj_kody_vat_korekty(Stanowisko& st) {
    QStringList kody;
    for (const Vat& v : stawki(st)) kody << v.kod;
    return kody;
}

// A code that L_VAT does not hold counts as type "N".
QString Typ_vat(Stanowisko& st, const QString& kod) {
    db::Query q(st.polaczenie, st.transakcja);
    if (Otworz(q, "select TYP from L_VAT where KOD_VAT = :KOD", {{"KOD", kod}}) == 0) return "N";
    return q.asString("TYP").trimmed();
}

// ------------------------------------------------------------------ payment posting

void Zaplata_dokumentu(Stanowisko& st, const QString& kierunek, Kwota zaplacono, Kwota do_zaplaty, int id_dok,
                       const QString& rodzaj, const QString& pelny_nr, const QString& data, const QString& forma,
                       int id_fi, int id_go) {
    // Packs the loose arguments into a Platnosc_dokumentu; the call at the end has two arguments
    // and so goes to the other overload, not back here.
    Platnosc_dokumentu p;
    p.id_dok = id_dok;
    p.rodzaj = rodzaj;
    p.pelny_nr = pelny_nr;
    p.data = data;
    // Only "wpłata" gives "N". Every other direction gives "Z", and "wypłata_zwrot" is marked as a
    // refund on top of that.
    p.typ_nz = kierunek == QStringLiteral("wpłata") ? "N" : "Z";
    p.zwrot = kierunek == QStringLiteral("wypłata_zwrot");
    p.zaplacono = zaplacono;
    p.do_zaplaty = do_zaplaty;
    p.forma = forma;
    p.id_fi = id_fi;
    p.id_go = id_go;
    p.zaleglosc = false;
    Zaplata_dokumentu(st, p);
}

// The marks in column F go with the lines. When lines are deleted to be written anew, read the
// marks first with Wydrukowane_pozycje_dokumentu and put them back with Przywroc_wydrukowane.
void Usun_pozycje_dokumentu(Stanowisko& st, int id_dok) {
    Wykonaj_z_odmowa(st, "delete from L_POZDOK where ID_DOK = :ID_DOK", {{"ID_DOK", id_dok}});
}

Wydrukowane_pozycje Wydrukowane_pozycje_dokumentu(Stanowisko& st, int id_dok) {
    // The query is run directly and not through Otworz, so the transaction is started here by
    // hand.
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select NR_POZ, ID_TW, F from L_POZDOK where ID_DOK = :ID_DOK and coalesce(F, '') <> ''"));
    q.bind(QStringLiteral("ID_DOK"), id_dok);
    q.open();
    Wydrukowane_pozycje w;
    const int n = q.fetchAll();
    for (int i = 0; i < n; ++i, q.next())
        w.pozycje.push_back({int(q.asInt("NR_POZ")), int(q.asInt("ID_TW")), q.asString("F").trimmed()});
    return w;
}

void Przywroc_wydrukowane(Stanowisko& st, int id_dok, const Wydrukowane_pozycje& w) {
    for (const Wydrukowane_pozycje::Pozycja& p : w.pozycje)
        Wykonaj_z_odmowa(st,
                         "update L_POZDOK set F = :F where ID_DOK = :ID_DOK and NR_POZ = :NR_POZ and ID_TW = :ID_TW "
                         "and coalesce(F, '') = ''",
                         {{"F", p.f}, {"ID_DOK", id_dok}, {"NR_POZ", p.nr_poz}, {"ID_TW", p.id_tw}});
}

// Deletes the L_DOKUMENTY row alone; lines and VAT rows have Usun_pozycje_dokumentu and Usun_ptu.
void Usun_dokument(Stanowisko& st, int id_dok) {
    const db::Params p{{"ID_DOK", id_dok}};
    // The stays billed with it stay settled but lose their document, as the undo of a settlement
    // writes it; their advances stay theirs. The caller deletes the document's own cash rows.
    Wykonaj_z_odmowa(st, "update L_POBYT set ID_DOK = 0 where ID_DOK = :ID_DOK", p);
    // ID_PB <> 0 picks the cash rows tied to a stay. They are only detached from the document, so
    // the money stays on record.
    Wykonaj_z_odmowa(st, "update L_KASA set ID_DOK = 0 where ID_DOK = :ID_DOK and ID_PB <> 0", p);
    Wykonaj_z_odmowa(st, "delete from L_DOKUMENTY where ID_DOK = :ID_DOK", p);
}

// The longest wait for a document's row. It is read at each call, so a new value works from the
// next call on.
std::chrono::milliseconds Czekanie_na_dokument{5000};

// A normal return means the row exists, is not being printed and is locked until the transaction
// ends, so nobody can change it between this check and the save. Call it before the writes and in
// their transaction; each other outcome is a refusal in words.
void Sprawdz_zmiane_dokumentu(Stanowisko& st, int id_dok) {
    // Declared outside the lambda because the row read by the successful try is examined after the
    // retry loop.
    db::Query q(st.polaczenie, st.transakcja);
    // Held by another workstation's save or the print server: its turn first, a few seconds at most.
    const auto koniec = std::chrono::steady_clock::now() + Czekanie_na_dokument;
    bool wziety = false;
    try {
        wziety = Ponawiaj_do(
            [&] {
                Otworz(q, "select DF from L_DOKUMENTY where ID_DOK = :ID_DOK with lock", {{"ID_DOK", id_dok}});
            },
            koniec);
    } catch (const db::Error& e) {
        // A lost connection must not pass for a held row, so it is tested first. A row changed or
        // erased under the statement leaves wziety false and gets the same message as one that
        // stayed held.
        if (e.connectionLost() || !Konflikt_zapisu(e)) throw;
    }
    if (!wziety)
        throw msg::Odmowa("Dokument jest w tej chwili zmieniany na innym stanowisku. Spróbuj ponownie za chwilę.",
                          msg::Kind::Warning);
    if (q.isEmpty())
        throw msg::Odmowa(QStringLiteral("Dokument nie istnieje - został usunięty na innym stanowisku !"),
                          msg::Kind::Warning);
    // The mark stays until Rozstrzygnij_druk_fisk settles the print; until then every change is
    // refused.
    if (q.asString("DF").trimmed() == QLatin1String(Df_drukowanie))
        throw msg::Odmowa(
            "Paragon tego dokumentu jest drukowany na drukarce fiskalnej albo wynik wydruku czeka na decyzję "
            "operatora. Dokumentu nie można teraz zmieniać.",
            msg::Kind::Warning);
}

namespace {
// Names of the sets inside an Odczyt_formularza. Reading and checking find each other's rows by
// them, so both must use the same constants.
const QString kDokument = QStringLiteral("dokument");
const QString kPozycje = QStringLiteral("pozycje");
const QString kVat = QStringLiteral("vat");

// The Polish words for one document type, kept in the cases the messages need, as the forms cannot
// be derived from each other.
struct Rodzaj_dokumentu {
    const char* typ;
    const char* nazwa;       // the kind in the nominative
    const char* dopelniacz;  // and the genitive
    // Grammatical gender of nazwa, handed to Nazwa_rekordu with the name.
    Nazwa_rekordu::Rodzaj rodzaj;
};
const Rodzaj_dokumentu kRodzaje[] = {
    {"FS", "Faktura VAT sprzedaży", "faktury VAT sprzedaży", Nazwa_rekordu::Zenski},
    {"PA", "Paragon", "paragonu", Nazwa_rekordu::Meski},
    {"FZ", "Faktura VAT zakupu", "faktury VAT zakupu", Nazwa_rekordu::Zenski},
    {"KFS", "Korekta faktury VAT sprzedaży", "korekty faktury VAT sprzedaży", Nazwa_rekordu::Zenski},
    {"KFZ", "Korekta faktury VAT zakupu", "korekty faktury VAT zakupu", Nazwa_rekordu::Zenski},
};
// Null for a type the table lacks; both callers then build a name from the type itself. The
// pointer leads into the static table and is not to be freed.
const Rodzaj_dokumentu* rodzaj_dokumentu(const QString& typ) {
    for (const Rodzaj_dokumentu& r : kRodzaje)
        if (typ == QLatin1String(r.typ)) return &r;
    return nullptr;
}
// "faktury VAT sprzedaży nr 5/2024", "dokumentu PZ nr 3/2024".
QString dopelniacz_dokumentu(const QString& typ, const QString& caly_nr) {
    const Rodzaj_dokumentu* r = rodzaj_dokumentu(typ);
    return (r ? QString::fromUtf8(r->dopelniacz) : "dokumentu " + typ) + " nr " + caly_nr;
}
}  // namespace

// "FS" with "5/2024" gives "Faktura VAT sprzedaży nr 5/2024", feminine; an unlisted "PZ" gives
// "Dokument PZ nr ...", masculine like the word Dokument.
Nazwa_rekordu Nazwa_dokumentu(const QString& typ, const QString& caly_nr) {
    const Rodzaj_dokumentu* r = rodzaj_dokumentu(typ);
    return {(r ? QString::fromUtf8(r->nazwa) : "Dokument " + typ) + " nr " + caly_nr,
            r ? r->rodzaj : Nazwa_rekordu::Meski};
}

// Records what the form was filled from, so that Sprawdz_dokument_formularza can compare it before
// a save. The columns listed are the ones that count; DF of the document and F of the lines, which
// a fiscal print sets, are not among them. The key of a VAT row is made of numbers: code "A" at
// 23.00 gives 65 * 100000 + 2300 = 6502300.
void Czytaj_dokument_formularza(Stanowisko& st, Odczyt_formularza& o, int id_dok, int id_platnosci) {
    const db::Params p{{"ID_DOK", id_dok}};
    // The description joins type and number, as in "FS|5/2024"; the message functions split it at
    // the bar, so its form must not change here alone. The coalesce matters because joining with
    // null would make the whole text null.
    o.Czytaj(st, kDokument, "L_DOKUMENTY", "ID_DOK", "ID_DOK = :ID_DOK", p,
             "trim(TYP_DOK) || '|' || trim(coalesce(CALY_NR, ''))",
             {"TYP_DOK",  "ROK",      "MIESIAC", "NR_DOK",  "CALY_NR",   "ID_FI",    "ID_KOR",   "DATA_WST", "GODZ_WST",
              "DATA_SPR", "CENA_WST", "WART_NU", "WART_BU", "WART_VU",   "TAKSA_KL", "ZAP",      "DOZAP",    "NR_FO",
              "KOD_UZYT", "ODB",      "UWAGI",   "STATUS",  "NR_ORYGIN", "UPUST_P",  "UPUST_KW", "KOSZT"});
    // Lines are described as "3 (Kawa)", the text the user later reads in the list of changes. A
    // good without a name leaves the brackets empty.
    o.Czytaj(st, kPozycje, "L_POZDOK P", "P.ID_POZDOK", "P.ID_DOK = :ID_DOK", p,
             "P.NR_POZ || ' (' || coalesce((select T.NAZWA_TW from L_TOWARY T where T.ID_TW = P.ID_TW), '') || ')'",
             {"ID_DOK", "NR_POZ", "NR_POZ_KOR", "ID_TW", "ILOSC", "WART_JN", "KOD_VAT", "WART_JB", "VAT_P", "UPUST_P",
              "UPUST_KW", "WART_NU", "WART_BU", "WART_VU", "UWAGI_POZ", "KOSZT"});
    // No key of their own: one row per rate, told apart by its code and rate.
    o.Czytaj(st, kVat, "L_PTU", "ascii_val(coalesce(KOD_VAT, ' ')) * 100000 + cast(VAT_P * 100 as integer)",
             "ID_DOK = :ID_DOK", p, "KOD_VAT");
    // Zero means no payments are read, and so none are compared later.
    if (id_platnosci != 0) Czytaj_platnosci_dokumentu(st, o, id_platnosci);
}

QString Komunikat_zmiany_dokumentu(const Odczyt_formularza& o) {
    // Without a row there is neither type nor number to name, so the general conflict text is
    // used.
    if (o.Wiersze(kDokument).empty()) return Komunikat_konfliktu;
    // value() gives an empty text for a missing part, where direct indexing would go out of range.
    const QStringList d = o.Wiersze(kDokument).front().opis.split(u'|');
    return Nazwa_dokumentu(d.value(0), d.value(1)).Zmieniony();
}

// Compares the database with what the form read and turns the differences into one message. The
// sets are tried in a fixed order, document, lines, VAT, payments, and the first that differs
// decides the text.
void Sprawdz_dokument_formularza(Stanowisko& st, const Odczyt_formularza& o) {
    // A form that never read a document has nothing to compare.
    if (!o.Czytano(kDokument)) return;
    const QStringList dokument = o.Wiersze(kDokument).empty() ? QStringList{QString(), QString()}
                                                              : o.Wiersze(kDokument).front().opis.split(u'|');
    const QString typ = dokument.value(0), caly_nr = dokument.value(1);
    o.Sprawdz(
        st,
        [&](const std::vector<Roznica_odczytu>& roznice) {
            // Null when the set does not differ. The pointer leads into roznice and is good only
            // inside this callback.
            auto zbior = [&](const QString& nazwa) -> const Roznica_odczytu* {
                for (const Roznica_odczytu& r : roznice)
                    if (r.nazwa == nazwa) return &r;
                return nullptr;
            };
            if (const Roznica_odczytu* r = zbior(kDokument)) {
                const Nazwa_rekordu n = Nazwa_dokumentu(typ, caly_nr);
                // Neither changed nor new rows means the difference is a vanished row: the
                // document was deleted.
                return r->zmienione.empty() && r->nowe.empty() ? n.Usuniety() : n.Zmieniony();
            }
            if (const Roznica_odczytu* r = zbior(kPozycje)) {
                // Parts without rows are left out. The result reads like "W pozycjach faktury VAT
                // sprzedaży nr 5/2024 na innym stanowisku w międzyczasie zmieniono: 3 (Kawa);
                // usunięto: 4 (Herbata). Otwórz okno ponownie !"
                QStringList t;
                // The o inside is a local list that hides the form's reading of the same name.
                auto opisy = [](const std::vector<Wiersz_odczytany>& w) {
                    QStringList o;
                    for (const Wiersz_odczytany& x : w) o << x.opis;
                    return o.join(", ");
                };
                if (!r->zmienione.empty()) t << "zmieniono: " + opisy(r->zmienione);
                if (!r->nowe.empty()) t << "dodano: " + opisy(r->nowe);
                if (!r->zniknione.empty()) t << "usunięto: " + opisy(r->zniknione);
                return "W pozycjach " + dopelniacz_dokumentu(typ, caly_nr) + " na innym stanowisku w międzyczasie " +
                       t.join("; ") + ". Otwórz okno ponownie !";
            }
            if (zbior(kVat))
                return "Podsumowanie VAT " + dopelniacz_dokumentu(typ, caly_nr) +
                       " zostało w międzyczasie zmienione na innym stanowisku. Otwórz okno ponownie !";
            // Reached when none of the three sets above differs. If the payments yield no text
            // either, the document is reported as changed, so the message is never empty.
            const QString platnosci = Komunikat_platnosci_dokumentu(roznice);
            return platnosci.isEmpty() ? Nazwa_dokumentu(typ, caly_nr).Zmieniony() : platnosci;
        },
        Nazwa_dokumentu(typ, caly_nr).Zajety());
}

// Closes a fiscal print whose outcome was open. False means there was nothing to settle: the
// document has neither the printing mark nor a record in FISK_DRUK, and nothing is written.
// Printed sets DF to 'F' and marks the lines recorded for the print with '*'; not printed puts
// back the DF that FISK_DRUK kept, or an empty one.
bool Rozstrzygnij_druk_fisk(Stanowisko& st, int id_dok, bool wydrukowany) {
    const db::Params p{{"ID_DOK", id_dok}, {"DF", QString::fromLatin1(Df_drukowanie)}};
    if (Liczba(st,
               "select count(*) from L_DOKUMENTY D where D.ID_DOK = :ID_DOK and (D.DF = :DF or exists(select 1 "
               "from FISK_DRUK F where F.ID_DOK = D.ID_DOK))",
               p) == 0)
        return false;
    if (wydrukowany) {
        Wykonaj(st, "update L_DOKUMENTY set DF = 'F' where ID_DOK = :ID_DOK", p);
        // A mark an older program left has no record of its lines: they were its unprinted ones.
        if (Liczba(st, "select count(*) from FISK_DRUK where ID_DOK = :ID_DOK", p) == 0)
            Wykonaj(st, "update L_POZDOK set F = '*' where ID_DOK = :ID_DOK and coalesce(F, '') = ''", p);
        Wykonaj(st,
                "update L_POZDOK set F = '*' where ID_DOK = :ID_DOK and ID_POZDOK in (select ID_POZDOK from "
                "FISK_DRUK_POZ where ID_DOK = :ID_DOK)",
                p);
    } else {
        // The condition on DF means only a mark still showing printing is replaced; another value
        // is left as it is.
        Wykonaj(st,
                "update L_DOKUMENTY set DF = coalesce((select DF from FISK_DRUK where ID_DOK = :ID_DOK), '') where "
                "ID_DOK = :ID_DOK and DF = :DF",
                p);
    }
    // The records go last because the statements above still read the old DF and the printed lines
    // from them.
    Wykonaj(st, "delete from FISK_DRUK_POZ where ID_DOK = :ID_DOK", p);
    Wykonaj(st, "delete from FISK_DRUK where ID_DOK = :ID_DOK", p);
    return true;
}

void Usun_ptu(Stanowisko& st, int id_dok) {
    Wykonaj_z_odmowa(st, "delete from L_PTU where ID_DOK = :ID_DOK", {{"ID_DOK", id_dok}});
}

// A correction points to the document it corrects through ID_KOR. The count always yields one row,
// so no test for an empty result is needed.
int Jest_korekta(Stanowisko& st, int id_dok) {
    db::Query q(st.polaczenie, st.transakcja);
    Otworz(q, "select count(*) as N from L_DOKUMENTY where ID_KOR = :ID_DOK", {{"ID_DOK", id_dok}});
    return q.asInt("N") > 0 ? 1 : 0;
}

// Looks for goods of the document that stand below zero and whose stock the reversal lowered, so
// run it once the stock is changed back and while the lines still exist. znak is the direction of
// the reversal: with 5 pieces on the document, -1 gives -5 and a good at -2 is counted, while 1
// gives 5 and it is not. A null stock counts as zero.
bool Stan_ponizej_zera_po_cofnieciu(Stanowisko& st, int id_dok, int znak) {
    return Liczba(st,
                  "select count(*) from L_TOWARY W where W.TYP_TW in ('T', 'X') and coalesce(W.STAN_TW, 0) < 0"
                  " and W.ID_TW in (select ID_TW from L_POZDOK where ID_DOK = :ID)"
                  " and :ZNAK * (select sum(P.ILOSC) from L_POZDOK P where P.ID_DOK = :ID and P.ID_TW = W.ID_TW) < 0",
                  {{"ID", id_dok}, {"ZNAK", znak}}) > 0;
}

namespace {
// Quantities compared in thousandths, as the columns hold them.
long long tysieczne(double x) { return Zaokraglij_do_calkowitej(x, 3); }
}  // namespace

// Returns 1 when the stock covers every good, and also when there are no lines to check. Lines are
// summed per good first: two lines of 3 against a stock of 5 give 0, though each alone would fit.
// Only type 'T' is checked, and lines numbered 0 are passed over. It takes no locks, so for a save
// the goods should be locked earlier in the same transaction.
int Sprawdz_stany(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    const int n = Otworz(q,
                         "select T.ID_TW, sum(T.ILOSC) as ILOSC, max(W.STAN_TW) as STAN_TW "
                         "from TEMP_01 T join L_TOWARY W on W.ID_TW = T.ID_TW "
                         "where T.KOMP = :KOMP and T.NR_POZ <> 0 and W.TYP_TW = 'T' group by T.ID_TW",
                         {{"KOMP", st.komp}});
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        // As doubles, 0.1 + 0.2 exceeds 0.3 and would seem to be short; in thousandths it is 300 -
        // 300 = 0, which is enough.
        if (tysieczne(q.asDouble("STAN_TW")) - tysieczne(q.asDouble("ILOSC")) < 0) return 0;
    }
    return 1;
}

// The longest wait for all the goods of one save together, not for each piece of the list.
std::chrono::milliseconds Czekanie_na_towary{10000};

QString Komunikat_towar_zajety(const QString& nazwa) {
    return QStringLiteral("Towar \"%1\" jest w tej chwili zapisywany na innym stanowisku. Spróbuj ponownie za chwilę.")
        .arg(nazwa);
}

namespace {
// The goods locked by one statement: up to 256 keys, the list filled up with its last key to one of
// a few lengths, so that a handful of prepared statements serve every save.
const char* const Blokada_towarow = "select ID_TW from L_TOWARY where ID_TW in (%1) and TYP_TW in ('T', 'X') with lock";
constexpr int kTowary_naraz = 256;
// Gives 1, 4, 16, 64 or 256: 5 keys use the list of 16, 17 keys that of 64. n is expected to be
// from 1 to 256, the size of one piece.
int dlugosc_listy(int n) {
    int d = 1;
    while (d < n) d *= 4;
    return std::min(d, kTowary_naraz);
}
}  // namespace

// towary_sql must yield a column ID_TW, since it is wrapped as a subquery. The keys are sorted so
// that all workstations take goods in the same order. When a good stays held it throws msg::Odmowa
// naming the good; pieces locked before that remain locked until the caller's transaction ends.
void Zablokuj_towary_z(Stanowisko& st, const QString& towary_sql, const db::Params& p) {
    st.transakcja.ensureStarted();
    std::vector<qint64> towary;
    {
        db::Query q(st.polaczenie, st.transakcja);
        // The keys first, then the goods locked along their key: the goods file is never read whole.
        q.setSql(QStringLiteral("select distinct ID_TW from (%1) W order by 1").arg(towary_sql));
        q.bind(p);
        q.open();
        for (int n = q.fetchAll(), i = 0; i < n; ++i) towary.push_back(q.value(i, 0).toLongLong());
    }
    // Set once, before the loop, so a long list does not multiply the wait.
    const auto koniec = std::chrono::steady_clock::now() + Czekanie_na_towary;
    db::Query q(st.polaczenie, st.transakcja);
    // A piece of the keys at a time; while another workstation holds one of them the piece is taken
    // again (a refused statement holds none of its rows) until the wait ends.
    for (size_t od = 0; od < towary.size(); od += kTowary_naraz) {
        // ile counts the real keys, dlugosc the places in the statement. With 300 goods the first
        // piece has 256 keys and the second 44, which uses 64 places.
        const int ile = int(std::min<size_t>(kTowary_naraz, towary.size() - od));
        const int dlugosc = dlugosc_listy(ile);
        QStringList miejsca;
        db::Params klucze;
        for (int i = 0; i < dlugosc; ++i) {
            miejsca << QStringLiteral(":K%1").arg(i);
            // Places beyond the real keys repeat the last one, which changes nothing in an IN
            // list: with 5 keys, K4 to K15 all hold the fifth.
            klucze.emplace_back(QStringLiteral("K%1").arg(i), towary[od + size_t(std::min(i, ile - 1))]);
        }
        q.setSql(QString::fromLatin1(Blokada_towarow).arg(miejsca.join(u',')));
        bool wziete = false;
        try {
            wziete = Ponawiaj_do(
                [&] {
                    // Each try binds and opens afresh. Rows are locked as they are fetched, so
                    // fetchAll is what takes the whole piece.
                    q.clearBindings();
                    q.bind(klucze);
                    q.open();
                    q.fetchAll();
                },
                koniec);
        } catch (const db::Error& e) {
            // A lost connection goes to the caller as it is, because the search below would need
            // that same connection.
            if (e.connectionLost()) throw;
        }
        if (wziete) continue;
        // The good still held is named: each of the piece taken on its own, without waiting.
        db::Query j(st.polaczenie, st.transakcja);
        j.setSql(QString::fromLatin1(Blokada_towarow).arg(QStringLiteral(":K0")));
        // The first key stands in when the holder lets go during the search and every single lock
        // succeeds; the refusal then still names a good of this piece.
        qint64 zajety = towary[od];
        for (int i = 0; i < ile; ++i) {
            try {
                j.clearBindings();
                j.bind(QStringLiteral("K0"), towary[od + size_t(i)]);
                j.open();
                j.fetchAll();
            } catch (const db::Error& e) {
                if (e.connectionLost()) throw;
                zajety = towary[od + size_t(i)];
                break;
            }
        }
        // A plain select, without a lock, can read a row another transaction holds. If the row is
        // gone, the message shows its key instead of the name.
        db::Query n(st.polaczenie, st.transakcja);
        n.setSql(QStringLiteral("select NAZWA_TW from L_TOWARY where ID_TW = :ID"));
        n.bind(QStringLiteral("ID"), zajety);
        n.open();
        throw msg::Odmowa(
            Komunikat_towar_zajety(n.isEmpty() ? QString::number(zajety) : n.asString("NAZWA_TW").trimmed()),
            msg::Kind::Warning);
    }
}

// Covers the goods of the lines being saved, of the lines the document already has and of the
// given stays. The saved lines matter because a good taken off the document no longer occurs in
// the TEMP table.
void Zablokuj_towary_dokumentu(Stanowisko& st, int id_dok, bool korekta, const std::vector<int>& pobyty) {
    QString sql = korekta ? QStringLiteral("select ID_TW from TEMP_02 where KOMP = :KOMP and ID_TW is not null")
                          : QStringLiteral("select ID_TW from TEMP_01 where KOMP = :KOMP and ID_TW is not null");
    sql += QStringLiteral(" union select ID_TW from L_POZDOK where ID_DOK = :ID_DOK and ID_TW is not null");
    // Skipped for an empty list, as "in ()" is not valid SQL. The keys are written into the text
    // as plain integers, their number varying from call to call.
    if (!pobyty.empty()) {
        QStringList k;
        for (int pb : pobyty) k << QString::number(pb);
        sql += QStringLiteral(" union select ID_TW from L_POZPB where ID_PB in (%1) and ID_TW is not null")
                   .arg(k.join(u','));
    }
    Zablokuj_towary_z(st, sql, {{"KOMP", st.komp}, {"ID_DOK", id_dok}});
}

// Checks only quantities that would take goods out of stock: above zero for "SP", below zero for
// "ZAK". With "SP", 3 pieces against a stock of 2 give 2000 - 3000, so 0; with "ZAK", -3 against 5
// passes. Any other tryb checks nothing and returns 1.
int Sprawdz_stany_korekty(Stanowisko& st, const QString& tryb) {
    db::Query q(st.polaczenie, st.transakcja);
    const int n = Otworz(q,
                         "select T.ID_TW, sum(T.ILOSC_2) as ILOSC, max(W.STAN_TW) as STAN_TW "
                         "from TEMP_02 T join L_TOWARY W on W.ID_TW = T.ID_TW "
                         "where T.KOMP = :KOMP and T.NR_POZ <> 0 and W.TYP_TW = 'T' group by T.ID_TW",
                         {{"KOMP", st.komp}});
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        const long long ile = tysieczne(q.asDouble("ILOSC"));
        const bool badany = (tryb == "SP" && ile > 0) || (tryb == "ZAK" && ile < 0);
        if (badany && tysieczne(q.asDouble("STAN_TW")) - std::llabs(ile) < 0) return 0;
    }
    return 1;
}

void Oblicz_przeterminowanie(Stanowisko& st, const QString& dzis) {
    // Open receivables lose their days, overdue items get them again. Only rows whose text
    // changes are written, so workstations opening the list together do not take each other's
    // rows; a row another workstation holds is tried again for a while and otherwise keeps its
    // days until the next opening (the work is the same whoever does it).
    db::Query q(st.polaczenie, st.transakcja);
    const int n =
        Otworz(q, "select ID_NZ, DATA_ZAP, WART_ZAL, PRZETER from L_ZALEG where WART_ZAL <> 0 order by ID_NZ", {});
    struct Wiersz {
        qint64 id;
        QString przeter;
    };
    // Changes are collected first and written after the reading loop. They keep the order of
    // ID_NZ, so workstations doing the same work go through the rows alike.
    std::vector<Wiersz> zmiany;
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        const QString teraz = q.asString("PRZETER");
        // A positive amount starts with an empty text, a negative one with the text it has. The
        // days replace either if the date has passed: 12 days late gives "12", 12000 days give
        // "9999".
        QString nowe = Kwota::z_pola(q, "WART_ZAL") > Kwota() ? QString() : teraz;
        const QString data = q.asString("DATA_ZAP");
        // The dates are compared as texts, which is right only while both are written year first
        // in the same layout. An item due today is not yet overdue.
        if (data < dzis) {
            try {
                // PRZETER holds four characters.
                nowe = QString::number(std::min(Liczba_dni(data, dzis), 9999));
            } catch (const std::invalid_argument&) {
                // a malformed due date cannot be aged
            }
        }
        if (nowe != teraz) zmiany.push_back({q.asInt("ID_NZ"), nowe});
    }
    // One deadline for all rows together. The result of Ponawiaj_do is not used: a row that stays
    // held is passed over.
    const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (const Wiersz& w : zmiany)
        Ponawiaj_do(
            [&] {
                Wykonaj(st, "update L_ZALEG set PRZETER = :PRZETER where ID_NZ = :ID_NZ",
                        {{"PRZETER", w.przeter}, {"ID_NZ", w.id}});
            },
            koniec);
}

// Checks the length and the check digit only, not the birth date within the number. The first ten
// digits are multiplied by the weights and summed; the last must bring the sum up to a multiple of
// ten. For 1234567890 the sum is 217, so the eleventh digit has to be 3.
int Sprawdz_pesel(const QString& pesel) {
    if (pesel.size() != 11) return 0;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        // isDigit also accepts digits of other scripts, which lie above '9' and would give wrong
        // values in the subtraction below.
        if (!pesel[i].isDigit() || pesel[i].unicode() > '9') return 0;
        d[i] = pesel[i].unicode() - '0';
    }
    static const int wagi[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int s = 0;
    for (int i = 0; i < 10; ++i) s += wagi[i] * d[i];
    const int u = s % 10;
    // With remainder 0 the formula would give 10, which is no digit; the check digit is then 0.
    return d[10] == (u == 0 ? 0 : 10 - u) ? 1 : 0;
}

// Adds to the lines L_POZPB already holds for id_pb and leaves the TEMP_01 lines where they are.
void Zapisz_pozycje_pobytu(Stanowisko& st, const QString& strona, int id_pb) {
    // One statement: the side's lines arrive all together or not at all.
    Wykonaj_z_odmowa(st,
                     "insert into L_POZPB (ID_PB, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, "
                     "UPUST_P, UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT) "
                     "select :ID_PB, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, UPUST_P, "
                     "UPUST_KW, WART_NU, WART_BU, WART_VU, UWAGI_POZ, F, KOSZT from TEMP_01 "
                     "where KOMP = :KOMP and STR = :STR",
                     {{"ID_PB", id_pb}, {"KOMP", st.komp}, {"STR", strona}});
}

// ------------------------------------------------------------------ facades of the windows

void Zapisz_ptu(int id_dok, int tryb) {
    // The Stanowisko argument selects the overload that does the work; without it the call would
    // come back here. The other facades rely on the same rule.
    zapisz([&](Stanowisko& st) { Zapisz_ptu(st, id_dok, tryb); });
}
void Zapisz_ptu_korekty(int id_dok, int tryb) {
    zapisz([&](Stanowisko& st) { Zapisz_ptu_korekty(st, id_dok, tryb); });
}
Sumy_zawartosci Pokaz_sumy_zawartosci(int tryb, const QString& strona) {
    return czytaj([&](Stanowisko& st) { return Pokaz_sumy_zawartosci(st, tryb, strona); });
}
Sumy_korekty Pokaz_sumy_korekty(int tryb) {
    return czytaj([&](Stanowisko& st) { return Pokaz_sumy_korekty(st, tryb); });
}
QString Suma_baru() {
    return czytaj([](Stanowisko& st) { return Suma_baru(st); });
}
QString Suma_telefonow() {
    return czytaj([](Stanowisko& st) { return Suma_telefonow(st); });
}
QStringList Wczytaj_kody_vat_korekty() {
    return czytaj([](Stanowisko& st) { return Wczytaj_kody_vat_korekty(st); });
}
QString Typ_vat(const QString& kod) {
    return czytaj([&](Stanowisko& st) { return Typ_vat(st, kod); });
}
Kwota Kwota_zaplacona(int id_dok) {
    return czytaj([&](Stanowisko& st) { return Kwota_zaplacona(st, id_dok); });
}
void Zaplata_dokumentu(const QString& kierunek, Kwota zaplacono, Kwota do_zaplaty, int id_dok, const QString& rodzaj,
                       const QString& pelny_nr, const QString& data, const QString& forma, int id_fi, int id_go) {
    zapisz([&](Stanowisko& st) {
        Zaplata_dokumentu(st, kierunek, zaplacono, do_zaplaty, id_dok, rodzaj, pelny_nr, data, forma, id_fi, id_go);
    });
}
void Usun_pozycje_dokumentu(int id_dok) {
    zapisz([&](Stanowisko& st) { Usun_pozycje_dokumentu(st, id_dok); });
}
void Usun_dokument(int id_dok) {
    zapisz([&](Stanowisko& st) { Usun_dokument(st, id_dok); });
}
void Usun_ptu(int id_dok) {
    zapisz([&](Stanowisko& st) { Usun_ptu(st, id_dok); });
}
int Jest_korekta(int id_dok) {
    return czytaj([&](Stanowisko& st) { return Jest_korekta(st, id_dok); });
}
int Sprawdz_stany() {
    return czytaj([](Stanowisko& st) { return Sprawdz_stany(st); });
}
int Sprawdz_stany_korekty(const QString& tryb) {
    return czytaj([&](Stanowisko& st) { return Sprawdz_stany_korekty(st, tryb); });
}
void Oblicz_przeterminowanie() {
    // Read once before the unit of work, so all rows are aged against the same day even if
    // midnight passes meanwhile.
    const QString dzis = Data_dzis();
    zapisz([&](Stanowisko& st) { Oblicz_przeterminowanie(st, dzis); });
}
void Zapisz_pozycje_pobytu(const QString& strona, int id_pb) {
    zapisz([&](Stanowisko& st) { Zapisz_pozycje_pobytu(st, strona, id_pb); });
}
