#include "core/Filtr_listy.h"

QString Filtr_listy::wartosc(const QVariant& value) {
    const QString name = QString("F%1").arg(wartosci_.size() + 1);
    wartosci_.emplace_back(name, value);
    return ":" + name;
}

void Filtr_listy::dodaj(const QString& warunek) { tekst_ += " and " + warunek; }

void Filtr_listy::ustaw(const QString& tekst, const db::Params& wartosci) {
    tekst_ = tekst;
    wartosci_ = wartosci;
}

void Filtr_listy::czysc() {
    tekst_.clear();
    wartosci_.clear();
}
