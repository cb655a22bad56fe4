/*
 * Turns filter settings into SQL conditions with bound values, for the document lists, the cash
 * lists and the stays archive. Typed amounts pass through grosze as integer hundredths and come
 * out of liczba as decimal text; a searched text becomes one LIKE pattern tested against several
 * columns. The list code chooses the table and columns, and each condition is added together with
 * its values so that the placeholders and the bound names match. Apart from that, one shared map
 * keeps a refresh function for each code, registered by the windows and run on request.
 */
#include "main/Filtrowanie.h"

#include "core/Liczba_wpisana.h"
#include "core/Teksty.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/text/Cp1250.h"

#include <QEvent>
#include <QRegularExpression>

#include <stdexcept>

namespace {
// The map is created on first use, so a registration made during static initialisation also finds
// it ready.
std::map<QString, std::function<void()>>& odswiezanie() {
    static std::map<QString, std::function<void()>> m;
    return m;
}

// These codes filter on L_KASA; the other known ones filter on L_DOKUMENTY.
bool kasa(const QString& kod) { return kod == "KP" || kod == "KW" || kod == "BP" || kod == "BW"; }
bool korekta(const QString& kod) { return kod == "KFS" || kod == "KFZ"; }

// Hundredths of an amount typed (Kwota_wpisana); an empty box is no amount here.
qint64 grosze(const QString& tekst) {
    const auto zla = [&] {
        return std::invalid_argument(("\"" + tekst + "\" nie jest prawidłową kwotą !").toStdString());
    };
    if (tekst.trimmed().isEmpty()) throw zla();
    try {
        return Kwota_wpisana(tekst).grosze();
    } catch (const msg::Odmowa&) {
        // The parser's refusal is turned into the same exception as an empty box, so callers
        // handle one type.
        throw zla();
    }
}

// The sign is written apart because integer division loses it for small amounts: -50 / 100 is 0,
// yet the result must be "-0.50". The remainder is padded to two digits, so 5 gives "0.05" and
// 20050 gives "200.50".
QString liczba(qint64 g) {
    const qint64 a = g < 0 ? -g : g;
    return QString("%1%2.%3").arg(g < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QChar('0'));
}

// One LIKE test per column, joined by " or ", inside " and (...)"; the pattern is bound once.
QString testy_tekstu(const QStringList& kolumny, const QString& wzor) {
    QStringList testy;
    for (const QString& k : kolumny) testy << "(" + k + " like " + wzor + ")";
    return " and (" + testy.join(" or ") + ")";
}

// The pattern parameter is cast to its own length: a parameter of LIKE otherwise takes the
// column's length and a longer typed text would fail.
QString wzor_tekstu(const QString& t, db::Params& wartosci) {
    const QString wzor = "%" + t + "%";
    // The value is added here, so call this once for a filter; the returned expression may be
    // repeated in the SQL as often as needed. An empty search gives "%%", which matches any value
    // that is not null.
    wartosci.emplace_back("F_TEKST", wzor);
    return QString("cast(:F_TEKST as varchar(%1))").arg(std::max<qsizetype>(text::toCp1250(wzor).size(), 1));
}

QStringList kolumny_tekstu(const QString& kod) {
    const QStringList firma = {"L_FIRMY.NAZWA_FI_1", "L_FIRMY.NAZWA_FI_2", "L_FIRMY.MIASTO_FI"};
    const QStringList dok = {"L_DOKUMENTY.DATA_WST", "L_DOKUMENTY.DATA_SPR", "L_DOKUMENTY.UWAGI",
                             "L_DOKUMENTY.NR_ORYGIN", "L_DOKUMENTY.CALY_NR"};
    if (kod == "FS" || kod == "FZ" || korekta(kod))
        return firma + QStringList{"UZYTKOWNICY.NAME", "FORMY.NAZWA_FO"} + dok;
    if (kod == "PZ" || kod == "WZ") return firma + QStringList{"UZYTKOWNICY.NAME"} + dok;
    if (kod == "PW" || kod == "RW") return QStringList{"UZYTKOWNICY.NAME"} + dok;
    // Zbuduj_filtr does not get here: it refuses unknown codes and handles the cash codes
    // separately. An empty list would make testy_tekstu produce " and ()", which is not valid SQL.
    return {};
}
}  // namespace

Filtr_listy* Filtr_dla(const QString& kod) {
    static const std::map<QString, Filtr_listy*> m = {
        {"FS", &Filtr_faktury}, {"FZ", &Filtr_faktury_za}, {"KFS", &Filtr_korekty_fs}, {"KFZ", &Filtr_korekty_fz},
        {"PZ", &Filtr_pz},      {"WZ", &Filtr_wz},         {"PW", &Filtr_pw},          {"RW", &Filtr_rw},
        {"KP", &Filtr_kp},      {"KW", &Filtr_kw},         {"BP", &Filtr_bp},          {"BW", &Filtr_bw}};
    auto it = m.find(kod);
    // The pointer leads to a global filter, so the caller does not own it.
    return it == m.end() ? nullptr : it->second;
}

QString Kwota_filtra(const QString& tekst) { return liczba(grosze(tekst)); }

Warunek_listy Zbuduj_filtr(const QString& kod, const Ustawienia_filtra& u) {
    if (!Filtr_dla(kod)) throw std::invalid_argument(("Nieznana lista " + kod).toStdString());
    // Both amounts are read first, ticked or not.
    const qint64 a = grosze(u.kwota_od);
    const qint64 b = grosze(u.kwota_do);
    Warunek_listy f;
    if (u.data) {
        const QString k = kasa(kod) ? "L_KASA.DATA" : "L_DOKUMENTY.DATA_WST";
        // Both end days are included.
        f.sql += " and (" + k + " >= :F_OD_DATY) and (" + k + " <= :F_DO_DATY) ";
        f.wartosci.emplace_back("F_OD_DATY", u.od_daty);
        f.wartosci.emplace_back("F_DO_DATY", u.do_daty);
    }
    if (u.kwota) {
        const QString k = kasa(kod) ? "L_KASA.WART" : "L_DOKUMENTY.WART_BU";
        // Corrections match by size whatever the sign. For 100 to 200 the second half asks for
        // values <= -100.00 and >= -200.00, so a correction of -150 is found too.
        if (korekta(kod)) {
            f.sql += " and (((" + k + " >= :F_KW_OD) and (" + k + " <= :F_KW_DO)) or ((" + k + " <= :F_KW_OD_U) and (" +
                     k + " >= :F_KW_DO_U))) ";
            // Bound only in this branch, because only its SQL has these two placeholders.
            f.wartosci.emplace_back("F_KW_OD_U", liczba(-a));
            f.wartosci.emplace_back("F_KW_DO_U", liczba(-b));
        } else {
            f.sql += " and (" + k + " >= :F_KW_OD) and (" + k + " <= :F_KW_DO) ";
        }
        f.wartosci.emplace_back("F_KW_OD", liczba(a));
        f.wartosci.emplace_back("F_KW_DO", liczba(b));
    }
    if (u.tekst) {
        // All the tests below share this expression, and with it the single F_TEKST value.
        const QString wzor = wzor_tekstu(u.szukany, f.wartosci);
        if (kasa(kod)) {
            // The counterparty is the company when ID_FI is set, else the guest of ID_GO: each half
            // of the register tests its own name and city, looked up by key.
            const QString firma =
                "exists (select 1 from L_FIRMY F_FI where L_KASA.ID_FI <> 0 and F_FI.ID_FI = "
                "L_KASA.ID_FI and ((F_FI.NAZWA_FI_1 like " +
                wzor + ") or (F_FI.NAZWA_FI_2 like " + wzor + ") or (F_FI.MIASTO_FI like " + wzor + ")))";
            const QString gosc =
                "exists (select 1 from L_GOSCIE F_GO where L_KASA.ID_FI = 0 and F_GO.ID_GO = L_KASA.ID_GO and "
                "((F_GO.NAZWA_GO like " +
                wzor + ") or (F_GO.MIASTO_GO like " + wzor + ")))";
            QStringList testy = {"(" + firma + ")", "(" + gosc + ")"};
            for (const char* k :
                 {"UZYTKOWNICY.NAME", "L_KASA.DATA", "L_KASA.UWAGI", "L_KASA.TYTUL", "L_KASA.CALY_NR_DK"})
                testy << "(" + QString(k) + " like " + wzor + ")";
            f.sql += " and (" + testy.join(" or ") + ")";
        } else {
            f.sql += testy_tekstu(kolumny_tekstu(kod), wzor);
        }
    }
    return f;
}

Warunek_listy Zbuduj_filtr_pobyt_ar(bool stan, const QString& rozliczone, bool tekst, const QString& szukany) {
    Warunek_listy f;
    // Any text other than exactly "Rozliczone" selects the unsettled stays.
    if (stan) f.sql = rozliczone == "Rozliczone" ? " and (L_POBYT.ROZLICZ = 'T') " : " and (L_POBYT.ROZLICZ = 'N') ";
    if (tekst) {
        const QString wzor = wzor_tekstu(szukany, f.wartosci);
        f.sql += testy_tekstu({"L_POBYT.DATA_ROZ", "L_POBYT.DATA_ZAK", "L_GOSCIE.NAZWA_GO", "L_POBYT.UWAGI_PB",
                               "L_POBYT.LISTA_POK", "L_POBYT.CALY_NR_PB"},
                              wzor);
    }
    return f;
}

void Zarejestruj_odswiezanie_filtru(const QString& kod, std::function<void()> odswiez) {
    // Registering a code again replaces its former function.
    odswiezanie()[kod] = std::move(odswiez);
}

bool Odswiez_po_filtrze(const QString& kod) {
    // Looked up with find, since operator[] would add an empty entry for an unknown code. An empty
    // function counts as not registered.
    auto it = odswiezanie().find(kod);
    if (it == odswiezanie().end() || !it->second) return false;
    it->second();
    return true;
}

// ---- TFiltr ----
