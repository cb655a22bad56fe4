// Tikpar: fiscal printer driver on a serial port.
// Hosts load libTikpar.so and bind the exports below by name; every export returns 1 or 0.
// Texts are zero-terminated Windows-1250 strings that the exports may change in place.
#pragma once

#define TIKPAR_EXPORT extern "C" __attribute__((visibility("default")))

// Shows a message with its caption (both Windows-1250); must return once the user has seen it.
typedef void (*TKomunikat)(const char* caption, const char* text);

TIKPAR_EXPORT unsigned char _otwarcie_portu(int port, int rodzaj);
TIKPAR_EXPORT unsigned char _zamkniecie_portu(int rodzaj);
TIKPAR_EXPORT unsigned char _raport_dobowy(int rodzaj);
TIKPAR_EXPORT unsigned char _raport_okresowy(char* data_od, char* data_do, int pelny, int rodzaj);
TIKPAR_EXPORT unsigned char _poczatek_paragonu(int rodzaj);
TIKPAR_EXPORT unsigned char _linia_paragonu(int numer, char* nazwa, char* ilosc, char* vat, char* cena, char* wartosc,
                                            int rodzaj);
TIKPAR_EXPORT unsigned char _koniec_paragonu_std(char* suma, int rodzaj);
TIKPAR_EXPORT unsigned char _koniec_paragonu_formy_1(char* a1, char* a2, char* a3, char* a4, char* a5, int rodzaj);
TIKPAR_EXPORT unsigned char _koniec_paragonu_formy_2(int d, char* a1, char* a2, char* a3, char* a4, char* a5, char* a6,
                                                     char* n, char* z, int rodzaj);
TIKPAR_EXPORT unsigned char _plat_euro(char* e1, char* e2, int rodzaj);
// Asks the printer, after a closing, whether the receipt is closed: 1 closed, 2 not known (no
// answer, or still in the transaction after asking for about 3 s: the closing may still print).
TIKPAR_EXPORT unsigned char _potwierdzenie_paragonu(int rodzaj);
// Cancels a receipt left open (payload "0$e"): 1 the cancel frame was written, 2 no receipt was
// open (nothing sent), 0 no answer or no port.
TIKPAR_EXPORT unsigned char _anulowanie_paragonu(int rodzaj);
// Sets the message handler (nullptr: messages go to standard error).
TIKPAR_EXPORT void _ustaw_komunikaty(TKomunikat komunikat);

// Pointer types for binding the exports with dlsym.
typedef unsigned char (*T_otwarcie_portu)(int, int);
typedef unsigned char (*T_zamkniecie_portu)(int);
typedef unsigned char (*T_raport_dobowy)(int);
typedef unsigned char (*T_raport_okresowy)(char*, char*, int, int);
typedef unsigned char (*T_poczatek_paragonu)(int);
typedef unsigned char (*T_linia_paragonu)(int, char*, char*, char*, char*, char*, int);
typedef unsigned char (*T_koniec_paragonu_std)(char*, int);
typedef unsigned char (*T_koniec_paragonu_formy_1)(char*, char*, char*, char*, char*, int);
typedef unsigned char (*T_koniec_paragonu_formy_2)(int, char*, char*, char*, char*, char*, char*, char*, char*, int);
typedef unsigned char (*T_plat_euro)(char*, char*, int);
typedef unsigned char (*T_potwierdzenie_paragonu)(int);
typedef unsigned char (*T_anulowanie_paragonu)(int);
typedef void (*T_ustaw_komunikaty)(TKomunikat);
