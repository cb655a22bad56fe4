#include "archive_tools/ui/Okno_dearchiwizacja.h"

#include "core/Wiru_ini.h"

#include <QDir>
#include <QLabel>

TDearchiw* Dearchiw = nullptr;

TDearchiw::TDearchiw(QWidget* parent)
    : TOkno_narzedzia(QStringLiteral("Dearchiwizacja danych programu Wiru"), QStringLiteral(" Folder archiwum "),
                      parent) {
    // The account file is read from the folder current at start, as in the backup tool.
    Dane.Folder_programu = QDir::currentPath();
    Dane.Folder_archiwum = Czytaj_arch_ini(Dane.Folder_programu);
    Label4->setText(Dane.Folder_archiwum);
    Dane.Nazwa_bazy = Czytaj_wiru_ini(Dane.Folder_programu);
}

Wynik_runu TDearchiw::Wykonaj() {
    return Dearchiwizuj(Dane, [this](const QString& l) { Pokaz_postep(l); });
}
