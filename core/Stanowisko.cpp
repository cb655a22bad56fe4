#include "core/Stanowisko.h"

#include "core/Procedury.h"
#include "core/Ustawienia.h"

Stanowisko Biezace_stanowisko() {
    return {Proc->IBDatabase1, Proc->IBTransaction1, Kod_uzytkownika,
            Nazwa_komputera,   Sposob_numeracji,     {Taksa_1, Taksa_2, Taksa_3}};
}
