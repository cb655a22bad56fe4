/*
 * Prints the cleaning list and the list of faults from data read in the caller's transaction. With
 * nothing to list, each function returns a fixed message instead of printing; otherwise it returns
 * the result of Drukuj_lub_pdf, with the day in the file name.
 */
#include "guests_rooms/ui/Listy_sprzatania.h"

#include "core/ui/Drukowanie.h"
#include "guests_rooms/Listy_sprzatania.h"
#include "platform/report/Report.h"

QString Drukuj_do_sprzatania(db::Connection& polaczenie, db::Transaction& transakcja, const QString& dzis,
                             const QString& katalog_pdf) {
    const Lista_sprzatania lista = Czytaj_liste_sprzatania(polaczenie, transakcja, dzis);
    if (lista.Pusta()) return Brak_do_sprzatania;
    return Drukuj_lub_pdf(Lista_sprzatania_do_druku(lista), QStringLiteral("Lista_sprzatania_%1.pdf").arg(dzis),
                          katalog_pdf);
}

QString Drukuj_awarie(db::Connection& polaczenie, db::Transaction& transakcja, const QString& dzis,
                      const QString& katalog_pdf) {
    const report::Document d = Lista_awarii_do_druku(polaczenie, transakcja);
    // The document is built first, and having no pages means there is nothing to repair.
    if (d.pageCount() == 0) return Brak_do_naprawy;
    return Drukuj_lub_pdf(d, QStringLiteral("Lista_awarii_%1.pdf").arg(dzis), katalog_pdf);
}
