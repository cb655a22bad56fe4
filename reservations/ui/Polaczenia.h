#pragma once
// Joins the reservation windows to each other, to the main window and its plan, to the find dialog
// and to the event refresh.
void Polacz_okna_rezerwacji();
