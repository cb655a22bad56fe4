#pragma once
// Fills the list of the program's windows (main/Okna.h) in the fixed creation order.
void Rejestruj_okna_programu();
