/*
 * Keeps the filter's SQL text and the values its placeholders name in one object, so replacing or
 * clearing the filter changes both together.
 */
#include "core/Filtr_listy.h"

QString Filtr_listy::wartosc(const QVariant& value) {
    const QString name = QString("F%1").arg(warunek_.wartosci.size() + 1);
    warunek_.wartosci.emplace_back(name, value);
    return ":" + name;
}

void Filtr_listy::dodaj(const QString& warunek) { warunek_.sql += " and " + warunek; }

void Filtr_listy::ustaw(const Warunek_listy& warunek) { warunek_ = warunek; }

void Filtr_listy::czysc() { warunek_ = {}; }

QString Gdzie_listy(const QString& warunek, const QString& filtr) {
    // The brackets keep an "or" in the list's own condition from slipping past the filter's "and"
    // parts.
    return QStringLiteral(" where (") + warunek + QStringLiteral(")") + filtr;
}
