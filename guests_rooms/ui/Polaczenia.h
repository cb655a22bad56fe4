#pragma once
// Joins the guest, company and room windows to each other, to the main window and to the event
// refresh.
void Polacz_okna_gosci_i_pokoi();
