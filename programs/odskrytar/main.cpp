// Odskrytar: restores the database from hotel.gbk of the backup folder.
#include "archive_tools/ui/Okno_dearchiwizacja.h"
#include "archive_tools/ui/Start_narzedzia.h"

int main(int argc, char** argv) {
    return Uruchom_narzedzie(argc, argv, QStringLiteral("Odskrytar"), [] { return Dearchiw = new TDearchiw; });
}
