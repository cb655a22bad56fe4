#include "guests_rooms/ui/Listy_sprzatania.h"

#include "guests_rooms/Listy_sprzatania.h"
#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"
#include "platform/report/ui/Print.h"

QString Komunikat_wydruku_pdf(const QString& plik) {
    return QStringLiteral("Nie ustawiono drukarki. Wydruk zapisano w pliku:\n") + plik;
}

void Drukuj_dokument(const report::Document& d, const QString& plik, const QString& katalog) {
    QString komunikat;
    try {
        const QString pdf = report::printOnDefault(d, plik, katalog);
        if (!pdf.isEmpty()) komunikat = Komunikat_wydruku_pdf(pdf);
    } catch (const report::Error& e) {
        msg::showMessage(e.message());
        msg::abortSilently();
    }
    if (!komunikat.isEmpty()) msg::showMessage(komunikat);
}

namespace {
QString drukuj(const report::Document& d, const QString& plik, const QString& katalog_pdf) {
    const QString pdf = report::printOnDefault(d, plik, katalog_pdf);
    return pdf.isEmpty() ? QString() : Komunikat_wydruku_pdf(pdf);
}
}  // namespace

QString Drukuj_do_sprzatania(db::Connection& polaczenie, db::Transaction& transakcja, const QString& dzis,
                             const QString& katalog_pdf) {
    const Lista_sprzatania lista = Czytaj_liste_sprzatania(polaczenie, transakcja, dzis);
    if (lista.Pusta()) return Brak_do_sprzatania;
    return drukuj(Lista_sprzatania_do_druku(lista), QStringLiteral("Lista_sprzatania_%1.pdf").arg(dzis), katalog_pdf);
}

QString Drukuj_awarie(db::Connection& polaczenie, db::Transaction& transakcja, const QString& dzis,
                      const QString& katalog_pdf) {
    const report::Document d = Lista_awarii_do_druku(polaczenie, transakcja);
    if (d.pageCount() == 0) return Brak_do_naprawy;
    return drukuj(d, QStringLiteral("Lista_awarii_%1.pdf").arg(dzis), katalog_pdf);
}
