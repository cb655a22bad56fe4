#pragma once
// The stays archive's restore: the stay comes back to the current list with its bar and
// telephone charges, unless its rooms are now taken. One unit of work.
#include "core/Stanowisko.h"

#include <QString>

inline const QString Pytanie_wycofania_pobytu = QStringLiteral("Czy na pewno chcesz wycofać pobyt z archiwum ? ");

// Refuses when one of the stay's rooms is now held by a current stay, an active reservation or
// a closure for overlapping days.
void Sprawdz_wycofanie_pobytu(Stanowisko& st, int id_pb);
// Locks the stay's rooms, checks again, makes the stay current and brings its charges back.
void Wycofaj_pobyt_z_archiwum(Stanowisko& st, int id_pb);

// The sales document of an archived stay, as the archive's "Pokaż dokument" reads it.
enum class Dokument_pobytu { Brak, Bez_dokumentu, Koszt_firmy, Faktura, Paragon, Inny };
// ID_DOK -2: paid without a sales document; -1: the company's cost; a document that no longer
// exists counts as none.
Dokument_pobytu Rodzaj_dokumentu_pobytu(Stanowisko& st, int id_dok);

inline const QString Brak_dokumentu_pobytu = QStringLiteral("Brak dokumentu sprzedaży dla wybranego pobytu !");
inline const QString Pytanie_wiazania = QStringLiteral(
    "Brak dokumentu sprzedaży dla wybranego pobytu !\nCzy chcesz powiązać pobyt z dokumentem sprzedaży ?");
inline const QString Pobyt_bez_dokumentu = QStringLiteral("Pobyt został rozliczony bez dokumentu sprzedaży !");
inline const QString Pobyt_koszt_firmy = QStringLiteral("Pobyt został rozliczony na \"koszt firmy\" !");
