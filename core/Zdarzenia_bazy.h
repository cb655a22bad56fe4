#pragma once
// Switching off the "POBYT" and "REZERWA" events of this connection only.
//
// A window that merges, splits or settles several stays or reservations sets the suppression
// while it works and clears it when it closes. The triggers read it from the connection's session
// context, so other workstations keep their events and a crash leaves nothing switched off.

void Wstrzymaj_zdarzenia_pobytow(bool wstrzymaj);
void Wstrzymaj_zdarzenia_rezerwacji(bool wstrzymaj);
