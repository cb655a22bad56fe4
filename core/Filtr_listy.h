#pragma once
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

// Extra WHERE conditions of a list, each beginning with " and ", with the values their
// placeholders stand for. Typed text never enters the SQL text: a filter dialog adds its
// conditions with placeholders from wartosc() and the refresh binds the values.
class Filtr_listy {
public:
    // Keeps a value and returns a fresh placeholder for it (":F1", ":F2", ...).
    QString wartosc(const QVariant& value);
    // Appends " and " followed by the condition.
    void dodaj(const QString& warunek);
    // The fragment and its values at once (the fragment begins with " and ").
    void ustaw(const QString& tekst, const db::Params& wartosci);
    void czysc();

    const QString& tekst() const { return tekst_; }
    const db::Params& wartosci() const { return wartosci_; }
    bool pusty() const { return tekst_.isEmpty(); }

private:
    QString tekst_;
    db::Params wartosci_;
};
