#pragma once
// Joins the report windows to the main menu.
void Polacz_okna_raportow();
