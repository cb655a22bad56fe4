/*
 * Searches fetched lists for a text in chosen columns, ignoring letter case. The caller turns the
 * typed text into upper-case Windows-1250 bytes with Duze_litery, looks up the search code and
 * runs its scanner, which builds the same kind of bytes for each row and looks for the text
 * inside. Both sides must pass through the same conversion, or equal texts would not match.
 */
#include "main/Wyszukiwanie.h"

#include "platform/messages/Messages.h"
#include "platform/text/Cp1250.h"

namespace {

const QStringList kKasa = {"NAZWA", "MIASTO", "ULICA", "NIP", "CALY_NR_DK", "DATA", "TYTUL", "UWAGI", "ODB"};
const QStringList kFirmaDok = {"NAZWA_FI_1", "NAZWA_FI_2", "MIASTO_FI", "ULICA_FI", "TEL_FI", "NIP_FI", "FAX_FI"};
// Built from kFirmaDok, as kKorFz is from kWz. Constants of one source file are initialised from
// top to bottom, so the lists used here must stay above.
const QStringList kWz = kFirmaDok + QStringList{"CALY_NR", "DATA_SPR", "UWAGI"};
const QStringList kPz = kFirmaDok + QStringList{"CALY_NR", "DATA_SPR", "NR_ORYGIN", "UWAGI"};
const QStringList kKorFz = kWz + QStringList{"NR_ORYGIN"};
const QStringList kMagWew = {"CALY_NR", "DATA_SPR", "UWAGI"};
const QStringList kDepozyt = {"DEPOZYT", "NAZWA_GO"};
const QStringList kParking = {"PARKING", "NAZWA_GO"};
const QStringList kFirmy = {"NAZWA_FI_1", "NAZWA_FI_2", "KOD_FI", "MIASTO_FI", "ULICA_FI",
                            "TEL_FI",     "NIP_FI",     "FAX_FI", "UWAGI_FI"};
const QStringList kGoscie = {"NAZWA_GO", "MIASTO_GO", "ULICA_GO", "TEL_GO", "UWAGI"};
const QStringList kRezerwa = {"NAZWA_GO", "TEL_GO", "DATA_ROZ", "DATA_ZAK", "CALY_NR_REZ", "UWAGI_REZ"};
const QStringList kPobyt = {"NAZWA_GO", "DATA_ROZ", "DATA_ZAK", "CALY_NR_PB", "UWAGI_PB"};
const QStringList kTowary = {"KOD_TW", "NAZWA_TW", "SWW_TW", "UWAGI"};
}  // namespace

// Converting to Windows-1250 and back reveals characters the code page lacks. Such a text gives an
// empty result with poza set to true, while an empty input gives an empty result with poza false.
// The poza pointer may be null.
QByteArray Duze_litery(const QString& tekst, bool* poza) {
    QByteArray bajty = text::toCp1250(tekst);
    const bool obce = text::fromCp1250(bajty) != tekst;
    if (poza) *poza = obce;
    if (obce) return {};
    // Polish letters lie above 127 and would be negative in a signed char, hence the cast before
    // the conversion.
    for (char& c : bajty) c = char(text::upperCp1250(static_cast<unsigned char>(c)));
    return bajty;
}

// Nulls are skipped and the values are joined without a separator, so the order of columns
// matters: "NOWAK" followed by "OPOLE" is also found by "AKOP".
QByteArray Tekst_wartosci(const std::vector<QVariant>& wartosci) {
    QByteArray wynik;
    for (const QVariant& v : wartosci)
        if (!v.isNull()) wynik += text::toCp1250(v.toString());
    for (char& c : wynik) c = char(text::upperCp1250(static_cast<unsigned char>(c)));
    return wynik;
}

// Reads the row by its number and leaves the list's own position alone. A column that the list
// doesn't have throws db::Error, so a wrong column list shows up at once instead of quietly
// finding nothing.
QByteArray Tekst_wiersza(const db::Query& lista, int wiersz, const QStringList& kolumny) {
    std::vector<QVariant> wartosci;
    for (const QString& kolumna : kolumny) {
        const int i = lista.fieldIndex(kolumna);
        if (i < 0) throw db::Error("Lista nie ma kolumny " + kolumna);
        wartosci.push_back(lista.value(wiersz, i));
    }
    return Tekst_wartosci(wartosci);
}

int Skanuj(const db::Query& lista, const QStringList& kolumny, const QByteArray& szukany, int od) {
    // An empty array is contained in every other, so without this test the first row checked would
    // always match. This also makes a text refused by Duze_litery find nothing.
    if (szukany.isEmpty()) return -1;
    const int n = lista.rowCount();
    // Scanning starts at od itself, with negative values taken as 0, and doesn't wrap around. With
    // 5 rows and od 3, rows 3 and 4 are tested; to find the next match, pass the last hit plus
    // one.
    for (int w = std::max(od, 0); w < n; ++w)
        if (Tekst_wiersza(lista, w, kolumny).contains(szukany)) return w;
    return -1;
}

// Produces functions of one signature with the columns fixed, so that the table below can store
// them as plain pointers.
#define WIRU_SKANER(nazwa, kolumny) \
    int nazwa(const db::Query& lista, const QByteArray& szukany, int od) { return Skanuj(lista, kolumny, szukany, od); }
WIRU_SKANER(Szukaj_bp, kKasa)
WIRU_SKANER(Szukaj_bw, kKasa)
WIRU_SKANER(Szukaj_kp, kKasa)
WIRU_SKANER(Szukaj_kw, kKasa)
WIRU_SKANER(Szukaj_depozyt, kDepozyt)
WIRU_SKANER(Szukaj_depozyt_ar, kDepozyt)
WIRU_SKANER(Szukaj_pw, kMagWew)
WIRU_SKANER(Szukaj_rw, kMagWew)
WIRU_SKANER(Szukaj_pz, kPz)
WIRU_SKANER(Szukaj_wz, kWz)
WIRU_SKANER(Szukaj_faktury, kWz)
WIRU_SKANER(Szukaj_faktury_za, kPz)
WIRU_SKANER(Szukaj_firmy, kFirmy)
WIRU_SKANER(Szukaj_goscie, kGoscie)
WIRU_SKANER(Szukaj_kor_fs, kWz)
WIRU_SKANER(Szukaj_kor_fz, kKorFz)
WIRU_SKANER(Szukaj_paragony, kMagWew)
WIRU_SKANER(Szukaj_parking, kParking)
WIRU_SKANER(Szukaj_parking_ar, kParking)
WIRU_SKANER(Szukaj_rezerwa, kRezerwa)
WIRU_SKANER(Szukaj_rezerwa_ar, kRezerwa)
WIRU_SKANER(Szukaj_pobyt, kPobyt)
WIRU_SKANER(Szukaj_pobyt_ar, kPobyt)
WIRU_SKANER(Szukaj_towary, kTowary)
WIRU_SKANER(Szukaj_uslugi, kTowary)
#undef WIRU_SKANER

const std::vector<Kod_szukania>& Kody_szukania() {
    // Each entry repeats the column list its scanner was generated with; change both together. The
    // table is built on the first call and never altered, so pointers to its entries stay valid.
    static const std::vector<Kod_szukania> kody = {
        {"BP", "Wyszukiwanie dokumentów BP", kKasa, Szukaj_bp, true},
        {"BW", "Wyszukiwanie dokumentów BW", kKasa, Szukaj_bw, true},
        {"DEP", "Wyszukiwanie depozytu", kDepozyt, Szukaj_depozyt, false},
        {"PW", "Wyszukiwanie dokumentów PW", kMagWew, Szukaj_pw, true},
        {"RW", "Wyszukiwanie dokumentów RW", kMagWew, Szukaj_rw, true},
        {"PZ", "Wyszukiwanie dokumentów PZ", kPz, Szukaj_pz, true},
        {"WZ", "Wyszukiwanie dokumentów WZ", kWz, Szukaj_wz, true},
        {"FS", "Wyszukiwanie faktur sprzedaży", kWz, Szukaj_faktury, true},
        {"FZ", "Wyszukiwanie faktur zakupu", kPz, Szukaj_faktury_za, true},
        {"FI", "Wyszukiwanie firmy", kFirmy, Szukaj_firmy, true},
        {"GO", "Wyszukiwanie gościa", kGoscie, Szukaj_goscie, true},
        {"KP", "Wyszukiwanie dokumentów KP", kKasa, Szukaj_kp, true},
        {"KW", "Wyszukiwanie dokumentów KW", kKasa, Szukaj_kw, true},
        {"KFS", "Wyszukiwanie korekt faktur sprzedaży", kWz, Szukaj_kor_fs, true},
        {"KFZ", "Wyszukiwanie korekt faktur zakupu", kKorFz, Szukaj_kor_fz, true},
        {"PA", "Wyszukiwanie paragonu", kMagWew, Szukaj_paragony, false},
        {"PARK", "Wyszukiwanie", kParking, Szukaj_parking, false},
        {"REZ", "Wyszukiwanie rezerwacji", kRezerwa, Szukaj_rezerwa, true},
        {"REAR", "Wyszukiwanie rezerwacji", kRezerwa, Szukaj_rezerwa_ar, true},
        {"PB", "Wyszukiwanie pobytu", kPobyt, Szukaj_pobyt, true},
        {"PBAR", "Wyszukiwanie pobytu", kPobyt, Szukaj_pobyt_ar, true},
        {"TW", "Wyszukiwanie towaru", kTowary, Szukaj_towary, true},
        {"US", "Wyszukiwanie usługi", kTowary, Szukaj_uslugi, true},
        {"PARKAR", "Wyszukiwanie", kParking, Szukaj_parking_ar, false},
        {"DEPAR", "Wyszukiwanie depozytu", kDepozyt, Szukaj_depozyt_ar, false},
    };
    return kody;
}

const Kod_szukania* Znajdz_kod_szukania(const QString& kod) {
    // Codes are compared exactly, including letter case. The pointer belongs to the static table
    // and must not be deleted; an unknown code gives null, which the caller has to check.
    for (const Kod_szukania& k : Kody_szukania())
        if (k.kod == kod) return &k;
    return nullptr;
}
