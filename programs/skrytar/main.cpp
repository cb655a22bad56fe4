// Skrytar: backs the database up into hotel.gbk of the backup folder.
#include "archive_tools/ui/Okno_archiwizacja.h"
#include "archive_tools/ui/Start_narzedzia.h"

int main(int argc, char** argv) {
    return Uruchom_narzedzie(argc, argv, QStringLiteral("Skrytar"), [] { return Archiw = new TArchiw; });
}
