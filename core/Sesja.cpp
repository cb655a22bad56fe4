/*
 * Holds the login state, empty or zero until set elsewhere.
 */
#include "core/Sesja.h"

int Rok_dokumentow = 0;
QString Uzytkownik, Kod_uzytkownika, Status_uzytkownika;
int Nowa_poczta = 0;
