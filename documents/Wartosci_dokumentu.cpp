/*
 * Checks a document's typed values one after another, passing each helper the field's Polish label
 * for its message; nothing is written here.
 */
#include "documents/Wartosci_dokumentu.h"

#include "core/Sprawdzanie.h"
#include "platform/messages/Odmowa.h"

void Sprawdz_wartosci_dokumentu(Stanowisko& st, const Wartosci_dokumentu& w) {
    const bool paragon = w.typ == QLatin1String("PA");
    Sprawdz_liczbe_dodatnia(paragon ? QStringLiteral("Nr paragonu") : QStringLiteral("Nr dokumentu"), w.nr_dok);
    Sprawdz_date(QStringLiteral("Data"), w.data);
    // The last argument lets the due date stay empty.
    Sprawdz_date(QStringLiteral("Termin płatności"), w.termin, true);
    if (w.id_fi != 0)
        Sprawdz_klucz(st, QStringLiteral("Firma"), QStringLiteral("L_FIRMY"), QStringLiteral("ID_FI"), w.id_fi);
    Sprawdz_kwote_dodatnia(QStringLiteral("Taksa klimatyczna"), w.taksa, true);
    // Other kinds, such as purchases and corrections, skip this check, so their paid amount may be
    // negative.
    if (w.typ == QLatin1String("FS") || paragon) Sprawdz_kwote_dodatnia(QStringLiteral("Zapłacono"), w.zaplacono, true);
    Sprawdz_teksty(st, QStringLiteral("L_DOKUMENTY"),
                   {{QStringLiteral("Odbiorca"), QStringLiteral("ODB"), w.odb},
                    {QStringLiteral("Uwagi"), QStringLiteral("UWAGI"), w.uwagi},
                    {QStringLiteral("Nr dok. dostawcy"), QStringLiteral("NR_ORYGIN"), w.nr_orygin}});
    // The card number is measured against its column in L_KART, not L_DOKUMENTY.
    Sprawdz_tekst(st, QStringLiteral("Nr karty"), QStringLiteral("L_KART"), QStringLiteral("NR_KARTY"), w.nr_karty);
}
