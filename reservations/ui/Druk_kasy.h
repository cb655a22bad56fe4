#pragma once
// The print dialog of a cash document booked by a reservation (KP, BP, KW, BW). The cash windows
// fill it in; until then the program keeps the default, which shows nothing.
#include <QString>

class Druk_dokumentu_kasowego {
public:
    virtual ~Druk_dokumentu_kasowego() = default;
    // Shown after the save has committed; not waited for.
    virtual void Pokaz_druk(const QString& typ, int id_kasy) {}
};

// Never null.
Druk_dokumentu_kasowego* Druk_kasy();
// nullptr brings back the default.
void Ustaw_druk_kasy(Druk_dokumentu_kasowego* druk);
