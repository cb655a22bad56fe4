#include "main/ui/Polaczenia.h"

#include "main/ui/Okno_glowne.h"

void Polacz_okna_glownego() {
    // From the first login on, what has no window in this program stays disabled and says so.
    Okno_gl->Wylaczaj_niepodlaczone = true;
}
