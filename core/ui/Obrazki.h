#pragma once
// The picture store: the toolbar glyphs the list windows copy into their buttons, the mail
// button's envelopes and the clock that busy panels show, each drawn once.
#include <QIcon>
#include <QStringList>
#include <QWidget>

class TObrazki : public QWidget {
    Q_OBJECT
public:
    explicit TObrazki(QWidget* parent = nullptr);  // never shown
    ~TObrazki() override;

    // The picture of that name (a toolbar glyph, "Poczta_zielona", "Poczta_czerwona"); a null icon
    // for an unknown name.
    static QIcon Obrazek(const QString& nazwa);
    // The names of the toolbar glyphs.
    static const QStringList& Nazwy_przyciskow();
    // The animated clock, 47 x 47; it runs while shown.
    static QWidget* Zegar(QWidget* parent);
};

extern TObrazki* Obrazki;
