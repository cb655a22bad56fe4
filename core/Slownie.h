#pragma once
#include <QString>

// Amount texts ("25300,15") in Polish words for printouts, with the document's
// abbreviations: " tys.", " mln", " mld", " zł", " gr". Both results begin with a blank
// and end with " zł" or " gr". A text without a comma is whole złoty. Callers pass the
// absolute value; a sign or another non-digit throws std::invalid_argument.

QString Kwota_slownie(const QString& kwota);   // " dwadzieścia pięć tys. trzysta zł"
QString Grosze_slownie(const QString& kwota);  // " piętnaście gr"
