/*
 * Prints a month of the room plan on landscape pages: a grid of rooms against days, with coloured
 * bars for reservations, stays and rooms out of use. The plan is first read whole into a
 * Wydruk_planu, and drawing then works from that record alone. One routine draws a given page onto
 * any painter; another opens a printer or a PDF file for each page and calls it. The month's entry
 * point chains reading and output, then reports the files when PDFs were written.
 */
#include "main/ui/Plan_wydruk.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "main/ui/Plan_widok.h"
#include "platform/messages/Messages.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>

namespace {

// Indexed directly by weekday number, 1 for Monday to 7 for Sunday; the empty entry 0 only fills
// the unused place.
const char* const kDni[] = {"", "Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"};

QColor kolor_wydruku(int rodzaj) {
    switch (rodzaj) {
    case Wydr_rez_niepotwierdzona: return QColor(255, 255, 0);
    case Wydr_rez_potwierdzona: return QColor(0, 128, 0);
    case Wydr_pobyt_aktualny: return QColor(255, 0, 0);
    case Wydr_pobyt_zakonczony: return plan_kolory::Jasny_3d;
    default: return QColor(0, 0, 0);
    }
}

// Takes y as the top of the text, while drawText expects the baseline, hence the added ascent.
void napis(QPainter& p, int x, int y, const QString& s) { p.drawText(x, y + p.fontMetrics().ascent(), s); }

}  // namespace

// Runs the overload that takes a Stanowisko inside Wynik_akcji, which supplies it and hands back
// the result.
Wydruk_planu Czytaj_wydruk_planu(int rok, int miesiac, int skala) {
    return Wynik_akcji([&](Stanowisko& st) { return Czytaj_wydruk_planu(st, rok, miesiac, skala); });
}

// Pages count from 0, and a page past the last room draws nothing. All coordinates are multiples
// of the scale k, which is at least 1. At k = 1 the day columns start at x = 300 and are 95 wide,
// and the room rows start at y = 300 and are 80 high, so a 31-day month ends at x = 3245.
void Rysuj_strone_planu(QPainter& p, const Wydruk_planu& w, int strona) {
    const int k = std::max(1, w.skala);
    const int D = Dni_miesiaca(w.miesiac, w.rok);
    const size_t od = size_t(strona) * Wydruk_planu::Pokoi_na_stronie;
    const size_t do_ = std::min(w.pokoje.size(), od + Wydruk_planu::Pokoi_na_stronie);
    if (od >= do_) return;
    const int R = int(do_ - od);
    const QString pierwszy = Dzien_wydruku(w.rok, w.miesiac, 1);
    // Day 31 is used for shorter months too, as an upper bound for the text comparison in pasek.
    const QString ostatni = Dzien_wydruku(w.rok, w.miesiac, 31);
    const int prawa = 300 * k + 95 * k * D;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setBrush(Qt::white);
    p.setPen(Qt::black);
    napis(p, 300 * k, 80 * k, w.Tytul());
    f.setBold(false);
    p.setFont(f);
    napis(p, 2800 * k, 80 * k, w.dzis + QStringLiteral("  ") + w.teraz);

    // Rectangles as the printer canvas draws them: right and bottom edges excluded.
    p.drawRect(QRect(100 * k, 200 * k, prawa - 100 * k - 1, 100 * k + 80 * k * R - 1));
    p.drawLine(100 * k, 300 * k, prawa, 300 * k);
    for (int r = 0; r < R; ++r) {
        p.drawLine(100 * k, 300 * k + 80 * k * r, prawa, 300 * k + 80 * k * r);
        napis(p, 180 * k, 320 * k + 80 * k * r, QString::number(w.pokoje[od + size_t(r)].nr_pok));
    }
    // Weekday of day 1, stepped along with the columns; 7 wraps to 1 so that it stays a valid
    // index into kDni.
    int dt = Okres_planu::Dla(w.rok, w.miesiac).Dzien_tyg_miesiaca;
    for (int d = 0; d < D; ++d) {
        const int x = 300 * k + 95 * k * d;
        p.drawLine(x, 200 * k, x, 300 * k + 80 * k * R);
        napis(p, 300 * k + k * (95 * d + 25), 205 * k,
              d + 1 < 10 ? QStringLiteral(" %1").arg(d + 1) : QString::number(d + 1));
        napis(p, 300 * k + k * (95 * d + 25), 255 * k, QString::fromUtf8(kDni[dt]));
        dt = dt == 7 ? 1 : dt + 1;
    }

    const int nr_od = w.pokoje[od].nr_pok;
    const int nr_do = w.pokoje[do_ - 1].nr_pok;
    auto wiersz = [&](int nr) -> int {
        for (int r = 0; r < R; ++r)
            if (w.pokoje[od + size_t(r)].nr_pok == nr) return r;
        return -1;  // a number between the page's rooms that is no room of the page: not drawn
    };
    // A bar starts 35 before the right edge of its arrival column and ends 55 before that of its
    // departure column. At k = 1 a stay from the 5th to the 8th runs from 740 to 1005, and a
    // departure on the 5th ends at 720, leaving a gap of 20 before a new arrival. Dates outside
    // the month clip to the grid's edges; a bar without positive width is skipped.
    auto pasek = [&](int r, const Rekord_planu& s) {
        const int x1 = s.data_roz < pierwszy ? 300 * k : 300 * k + 95 * k * s.data_roz.mid(8, 2).toInt() - 35 * k;
        const int x2 = s.data_zak > ostatni ? prawa : 300 * k + 95 * k * s.data_zak.mid(8, 2).toInt() - 55 * k;
        if (x2 > x1) p.drawRect(QRect(x1, 320 * k + 80 * k * r, x2 - x1 - 1, 40 * k - 1));
    };
    // Kinds are painted in index order, so a later kind covers an earlier one where bars overlap.
    for (int rodzaj = 0; rodzaj < Liczba_rodzajow_wydruku; ++rodzaj) {
        p.setPen(kolor_wydruku(rodzaj));
        p.setBrush(kolor_wydruku(rodzaj));
        for (const Rekord_planu& s : w.rekordy[rodzaj]) {
            // Room number 0 here means the whole property, so the bar goes across every room of
            // the page.
            if (rodzaj == Wydr_obiekt_nieczynny && s.nr_pok == 0) {
                for (int r = 0; r < R; ++r) pasek(r, s);
                continue;
            }
            // Relies on the page's rooms being in ascending order of number, since the first and
            // last serve as the range.
            if (s.nr_pok < nr_od || s.nr_pok > nr_do) continue;
            const int r = wiersz(s.nr_pok);
            if (r >= 0) pasek(r, s);
        }
    }
    p.restore();
}

// Returns the paths of the PDF files, or an empty list when the pages went to a printer. PDF is
// chosen when a directory is given or no default printer exists. A failure throws, though earlier
// pages may already be out.
QStringList Drukuj_plan(const Wydruk_planu& w, const QString& katalog_pdf) {
    QStringList pliki;
    const bool do_pdf = !katalog_pdf.isEmpty() || QPrinterInfo::defaultPrinter().isNull();
    QString katalog = katalog_pdf;
    if (do_pdf && katalog.isEmpty()) {
        katalog = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (katalog.isEmpty()) katalog = QDir::homePath();
        QDir().mkpath(katalog);
    }
    for (int strona = 0; strona < w.Strony(); ++strona) {
        // A new printer for each page makes each page its own print job or file.
        QPrinter printer(QPrinter::HighResolution);
        if (do_pdf) {
            const QString plik = QDir(katalog).filePath(QStringLiteral("Plan_pokoi_%1_%2_%3.pdf")
                                                            .arg(w.rok)
                                                            .arg(w.miesiac, 2, 10, QLatin1Char('0'))
                                                            .arg(strona + 1));
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(plik);
            printer.setResolution(300);
            printer.setPageSize(QPageSize(QPageSize::A4));
            pliki.append(plik);
        }
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(QStringLiteral("Plan pokoi ") + w.Tytul());
        QPainter p;
        if (!p.begin(&printer))
            throw std::runtime_error(QStringLiteral("Nie można rozpocząć wydruku planu.").toStdString());
        Rysuj_strone_planu(p, w, strona);
        if (!p.end()) throw std::runtime_error(QStringLiteral("Wydruk planu nie powiódł się.").toStdString());
    }
    return pliki;
}

void Drukuj_plan_miesiaca(int rok, int miesiac) {
    const Wydruk_planu w = Czytaj_wydruk_planu(rok, miesiac, Rozmiar_kalendarza);
    const QStringList pliki = Drukuj_plan(w);
    if (!pliki.isEmpty())
        msg::showMessage(QStringLiteral("Nie ustawiono drukarki. Plan zapisano w plikach:\n") + pliki.join(u'\n'));
}
