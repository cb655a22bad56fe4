#pragma once
// Skrytar's window: backs the database up into hotel.gbk of the backup folder.
#include "archive_tools/ui/Okno_narzedzia.h"

class TArchiw : public TOkno_narzedzia {
    Q_OBJECT
public:
    // Notes the current folder, reads wiru.ini, then arch.ini, from it.
    explicit TArchiw(QWidget* parent = nullptr);

protected:
    Wynik_runu Wykonaj() override;
};

extern TArchiw* Archiw;
