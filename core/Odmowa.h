#pragma once
// A rule's refusal: the Polish message the window shows after the unit of work rolled back.
#include <QString>
#include <stdexcept>
enum class Rodzaj_odmowy { Zwykly, Informacja, Ostrzezenie, Blad };
struct Odmowa : std::runtime_error {
    Odmowa(const QString& t, Rodzaj_odmowy r = Rodzaj_odmowy::Zwykly)
        : std::runtime_error(t.toStdString()), tekst(t), rodzaj(r) {}
    QString tekst;
    Rodzaj_odmowy rodzaj;
};
[[noreturn]] inline void Odmow(const QString& t, Rodzaj_odmowy r = Rodzaj_odmowy::Zwykly) { throw Odmowa(t, r); }
