/*
 * Carries a refusal as an exception whose what() is the text in UTF-8; an empty caption is filled
 * in only when the box is shown.
 */
#include "platform/messages/Odmowa.h"

namespace msg {

Odmowa::Odmowa(const QString& tekst, Kind rodzaj, const QString& tytul)
    : std::runtime_error(tekst.toStdString()), tekst_(tekst), tytul_(tytul), rodzaj_(rodzaj) {}

void Odmowa::pokaz() const { showMessage(tytul_.isEmpty() ? applicationCaption() : tytul_, tekst_, rodzaj_); }

void odmow(const QString& tekst, Kind rodzaj) { throw Odmowa(tekst, rodzaj); }

}  // namespace msg
