#include "core/ui/Pole_tekstu.h"

#include "core/Procedury.h"
#include "core/Sprawdzanie.h"

#include <QComboBox>
#include <QLineEdit>

void Pole_kolumny(QLineEdit* pole, const QString& tabela, const QString& kolumna) {
    pole->setProperty(Wlasciwosc_kolumny, tabela + u'.' + kolumna);
    // Windows are made once the database is attached; without it the engine's own check still
    // refuses a text too long.
    if (!Proc || !Proc->IBDatabase1.isAttached()) return;
    try {
        Stanowisko st = Biezace_stanowisko();
        if (const int n = Dlugosc_kolumny(st, tabela, kolumna); n > 0) pole->setMaxLength(n);
    } catch (const db::Error&) {
    }
}

void Pole_kolumny(QComboBox* pole, const QString& tabela, const QString& kolumna) {
    if (pole->lineEdit()) Pole_kolumny(pole->lineEdit(), tabela, kolumna);
}
