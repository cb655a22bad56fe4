/*
 * Translates a list's sort value between its grid field name and its ORDER BY text, and builds the
 * room-list text. The public sort functions hold tables of pairs and hand them to przeloz, which
 * looks the value up from either side, so a second call turns the result back. The numbering mode
 * picks the pair used for the number column on the way to ORDER BY only. Lista_pokoi reads the
 * room numbers through the data module's Query1 and leaves their joining and shortening to
 * Lista_pokoi_z.
 */
#include "core/Sortowanie.h"

#include "core/Procedury.h"
#include "core/Ustawienia.h"

#include <QList>

#include <utility>
#include <vector>

namespace {

using Pary = std::vector<std::pair<QString, QString>>;

// Field name first, ORDER BY text second.
QString przeloz(const QString& w, const Pary& nr_roczne, const Pary& nr_miesieczne, const Pary& inne,
                const QString& sposob) {
    const bool roczna =
        sposob == "N" || sposob == "K" || sposob == "L" || sposob == "M" || sposob == "D" || sposob == "E";
    const bool miesieczna = sposob == "T" || sposob == "X" || sposob == "Y";
    // A mode in neither group gets an empty table, so a number field such as "CALY_NR" falls
    // through every loop and comes back unchanged. In mode "T", "CALY_NR DESC" gives
    // "L_DOKUMENTY.MIESIAC DESC,NR_DOK DESC".
    for (const auto& [pole, order] : roczna ? nr_roczne : miesieczna ? nr_miesieczne : Pary{})
        if (w == pole) return order;
    // From the ORDER BY side the number column comes back whatever the mode.
    for (const Pary* p : {&nr_roczne, &nr_miesieczne})
        for (const auto& [pole, order] : *p)
            if (w == order) return pole;
    // These pairs do not depend on the mode, so one pass serves both directions. The match is
    // exact, spaces included: "8, 9" is found, "8,9" is not.
    for (const auto& [pole, order] : inne) {
        if (w == pole) return order;
        if (w == order) return pole;
    }
    return w;
}

}  // namespace

QString Kolumna_sortowania(const QString& w, const QString& sposob) {
    static const Pary roczne = {{"CALY_NR", "NR_DOK"}, {"CALY_NR DESC", "NR_DOK DESC"}};
    static const Pary miesieczne = {{"CALY_NR", "L_DOKUMENTY.MIESIAC,NR_DOK"},
                                    {"CALY_NR DESC", "L_DOKUMENTY.MIESIAC DESC,NR_DOK DESC"}};
    static const Pary inne = {
        // Year and number, and the notes' text: columns the rows keep for the lists' indexes.
        {"CALY_NR_REZ", "S_NR_REZ"},
        {"CALY_NR_REZ DESC", "S_NR_REZ DESC"},
        {"CALY_NR_PB", "S_NR_PB"},
        {"CALY_NR_PB DESC", "S_NR_PB DESC"},
        {"UWAGI_REZ", "S_UWAGI_REZ"},
        {"UWAGI_REZ DESC", "S_UWAGI_REZ DESC"},
        {"UWAGI_PB", "S_UWAGI_PB"},
        {"UWAGI_PB DESC", "S_UWAGI_PB DESC"},
        {"DATA_TEL", "DATA_TEL,GODZ_TEL,NR_TEL"},
        {"DATA_TEL DESC", "DATA_TEL DESC,GODZ_TEL DESC,NR_TEL DESC"},
        {"NR_PARAG", "NR_PARAG,DATA_BAR,GODZ_BAR"},
        // The bar's receipt and date turned around, kept on the rows: orders that start with either
        // descending and go on ascending read along an index.
        {"NR_PARAG DESC", "S_PARAG_D,DATA_BAR,GODZ_BAR"},
        {"DATA_BAR", "DATA_BAR,GODZ_BAR,NR_PARAG"},
        {"DATA_BAR DESC", "S_DATA_D,GODZ_BAR,NR_PARAG"},
    };
    return przeloz(w, roczne, miesieczne, inne, sposob);
}

QString Kolumna_sortowania(const QString& w) { return Kolumna_sortowania(w, Sposob_numeracji); }

// The company pair is tried first. Any other value goes on to the common tables with the current
// numbering mode.
QString Kolumna_sortowania_dokumentow(const QString& w) {
    static const Pary firma = {{"NAZWA_FI_1", "S_NAZWA_FI"}, {"NAZWA_FI_1 DESC", "S_NAZWA_FI DESC"}};
    for (const auto& [pole, order] : firma) {
        if (w == pole) return order;
        if (w == order) return pole;
    }
    return Kolumna_sortowania(w);
}

QString Kolumna_sortowania_kasy(const QString& w, const QString& sposob) {
    static const Pary roczne = {{"CALY_NR_DK", "9"}, {"CALY_NR_DK DESC", "9 DESC"}};
    // Monthly numbers start again each month, so the month's column comes before the number's. "9"
    // and "3, 9" both lead back to "CALY_NR_DK".
    static const Pary miesieczne = {{"CALY_NR_DK", "3, 9"}, {"CALY_NR_DK DESC", "3 DESC, 9 DESC"}};
    static const Pary inne = {
        {"DATA", "8, 9"}, {"DATA DESC", "8 DESC, 9 DESC"}, {"NAZWA", "20"}, {"NAZWA DESC", "20 DESC"},
        {"WART", "12"},   {"WART DESC", "12 DESC"},        {"TYTUL", "15"}, {"TYTUL DESC", "15 DESC"},
        {"UWAGI", "16"},  {"UWAGI DESC", "16 DESC"},
    };
    return przeloz(w, roczne, miesieczne, inne, sposob);
}

QString Kolumna_sortowania_kasy(const QString& w) { return Kolumna_sortowania_kasy(w, Sposob_numeracji); }

QString Lista_pokoi_z(const QList<int>& pokoje) {
    QStringList wziete;
    int dlugosc = 0;  // length of the text built so far: rooms each followed by ","
    bool uciete = false;
    for (int nr : pokoje) {
        // Up to 92 characters, one more room of up to three digits and the cut mark still fit. 24
        // three-digit rooms make 96 here; a 25th is then refused, and 95 characters of text plus
        // the five of ",,..." give exactly 100.
        if (dlugosc > 92) {
            uciete = true;
            break;
        }
        wziete << QString::number(nr);
        dlugosc += int(wziete.last().size()) + 1;
    }
    // LISTA_POK holds 100 characters: with longer room numbers give up whole rooms.
    auto tekst = [&] { return wziete.join(',') + (uciete ? ",,..." : ""); };
    // With six-digit rooms 14 are taken (98); if more follow, 97 + 5 = 102 is too long, so one
    // room goes and 95 remain. Removing a room sets uciete, so the mark is counted in the next
    // test.
    while (tekst().size() > 100 && !wziete.isEmpty()) {
        wziete.removeLast();
        uciete = true;
    }
    return tekst();
}

QString Lista_pokoi(const QString& rodzaj, const QString& obszar) {
    const QString sql = rodzaj == "R" ? "select NR_POK from L_POZREZ where KOMP = :KOMP order by NR_POK"
                                      : "select NR_POK from L_POZOB where POZ = 1 and KOMP = :KOMP order by NR_POK";
    const int n = Otworz_Query1(sql, {{"KOMP", obszar}});
    QList<int> pokoje;
    for (int i = 0; i < n; ++i) pokoje << Proc->Query1.value(i, 0).toInt();
    return Lista_pokoi_z(pokoje);
}
