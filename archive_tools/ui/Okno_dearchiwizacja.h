#pragma once
// Odskrytar's window: restores the database from hotel.gbk of the backup folder.
#include "archive_tools/ui/Okno_narzedzia.h"

class TDearchiw : public TOkno_narzedzia {
    Q_OBJECT
public:
    // Reads arch.ini, then wiru.ini, from the current folder.
    explicit TDearchiw(QWidget* parent = nullptr);

protected:
    Wynik_runu Wykonaj() override;
};

extern TDearchiw* Dearchiw;
