#pragma once
// The refusal of a rule: the Polish message, its caption and the kind of box. A rule throws it
// instead of showing a box, so the unit of work rolls back before anybody sees the message.
#include "platform/messages/Messages.h"

#include <QString>

#include <stdexcept>

namespace msg {

class Odmowa : public std::runtime_error {
public:
    // An empty caption stands for the program's caption.
    explicit Odmowa(const QString& tekst, Kind rodzaj = Kind::Plain, const QString& tytul = {});

    const QString& tekst() const { return tekst_; }
    const QString& tytul() const { return tytul_; }
    Kind rodzaj() const { return rodzaj_; }

    // Shows the message as a box of its kind.
    void pokaz() const;

private:
    QString tekst_;
    QString tytul_;
    Kind rodzaj_;
};

// throw Odmowa(tekst, rodzaj).
[[noreturn]] void odmow(const QString& tekst, Kind rodzaj = Kind::Plain);

}  // namespace msg
