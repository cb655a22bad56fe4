#pragma once
// Print jobs of the fiscal print server: a receipt of a document's unprinted lines, the daily
// and the periodic fiscal report. Each job loads libTikpar.so, uses it and unloads it.
#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// One receipt line as it goes to the printer; amounts in grosze.
struct Pozycja_paragonu {
    qint64 id_pozdok = 0;
    QString nazwa;
    QString ilosc;   // quantity with decimal comma, a space and the unit
    QString vat;
    qint64 cena = 0;     // unit price after the discount
    qint64 wartosc = 0;  // quantity x unit price
};

// Unit price: (100 - discount) x gross price, rounded half up to whole grosze; line value:
// quantity x unit price rounded half up to grosze.
void Licz_pozycje(double ilosc, double wart_jb, double upust_p, qint64& cena, qint64& wartosc);
// The quantity as text with a decimal comma ("3", "1,5", "0,125"), a space and the unit.
QString Tekst_ilosci(double ilosc, const QString& jednostka);
// Amount in grosze as the printer takes it: "12,50", "-0,05".
QString Kwota_z_groszy(qint64 grosze);

class TWydruki {
public:
    using Dziennik = std::function<void(const QString&)>;

    TWydruki(db::Connection& baza, db::Transaction& transakcja, db::Query& zapytanie, const QString& biblioteka,
             int port, Dziennik dziennik);

    void Wydrukuj_paragon(int klucz);
    void Wydrukuj_raport_dobowy();
    void Wydrukuj_raport_okresowy(const QByteArray& data_od, const QByteArray& data_do, int flaga);

    void Dopisz(const QString& linia) const { dziennik_(linia); }

private:
    template <class Funkcja, class Wywolanie>
    void Raport(const char* nazwa, const QString& odmowa, Wywolanie wywolanie);
    std::vector<Pozycja_paragonu> Czytaj_pozycje(int klucz);
    bool Oznacz_wydrukowany(int klucz, const std::vector<Pozycja_paragonu>& pozycje);

    db::Connection& IBDatabase1;
    db::Transaction& IBTransaction1;
    db::Query& Query1;
    QString biblioteka_;
    int Numer_portu_com;
    Dziennik dziennik_;
};
