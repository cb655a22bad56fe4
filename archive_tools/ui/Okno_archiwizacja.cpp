/*
 * Fills the shared window with the backup's settings and hands them to Archiwizuj, whose progress
 * lines come back through Pokaz_postep while the run lasts.
 */
#include "archive_tools/ui/Okno_archiwizacja.h"

#include "core/Wiru_ini.h"

#include <QDir>
#include <QLabel>

TArchiw* Archiw = nullptr;

TArchiw::TArchiw(QWidget* parent)
    : TOkno_narzedzia(QStringLiteral("Archiwizacja danych programu Wiru"), QStringLiteral(" Folder docelowy "),
                      parent) {
    // Set first, since both readers take it.
    Dane.Folder_programu = QDir::currentPath();
    Dane.Nazwa_bazy = Czytaj_wiru_ini(Dane.Folder_programu);
    Dane.Folder_archiwum = Czytaj_arch_ini(Dane.Folder_programu);
    Label4->setText(Dane.Folder_archiwum);
}

Wynik_runu TArchiw::Wykonaj() {
    return Archiwizuj(Dane, [this](const QString& l) { Pokaz_postep(l); });
}
