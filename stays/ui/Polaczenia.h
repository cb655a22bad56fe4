#pragma once
// Joins the stay windows to each other, to the reservation and guest windows below them, to the
// main window and its plan, to the find dialog and to the event refresh.
void Polacz_okna_pobytow();
