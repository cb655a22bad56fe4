#pragma once
// Joins the cash and bank windows to the main window, the filter and find dialogs and the cash
// print interface of reservations and stays.
void Polacz_okna_kasy();
