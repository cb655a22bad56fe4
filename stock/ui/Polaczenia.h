#pragma once
// Joins the stock windows to the main window.
void Polacz_okna_magazynu();
