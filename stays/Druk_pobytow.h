#pragma once
// The stay list printout, on the list form it shares with the reservation list.
#include "core/Stanowisko.h"
#include "reservations/Druk_rezerwacji.h"

// This workstation's TEMP_07 row and the list laid out (current stays,
// or every stay arriving in the period, checked out or not).
report::Document Lista_pobytow_do_druku(Stanowisko& st, const Wybor_listy_rezerwacji& w);
