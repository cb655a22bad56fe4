#pragma once
// Joins the service windows to each other, to the stay forms below them, to the main window, to
// the find dialog and to the event refresh.
void Polacz_okna_uslug();
