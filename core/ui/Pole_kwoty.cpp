#include "core/ui/Pole_kwoty.h"

#include "platform/messages/Messages.h"
#include "platform/messages/SilentAbort.h"

#include <QLineEdit>

#include <stdexcept>

Kwota Kwota_pola(const QString& tekst) {
    QString s = tekst.trimmed();
    if (s.isEmpty()) return {};
    s.replace(u'.', u',');
    const qsizetype p = s.indexOf(u',');
    if (p >= 0 && s.size() - p - 1 > 2) s.truncate(p + 3);
    try {
        return Kwota::z_tekstu(s);
    } catch (const std::exception&) {
        msg::showMessage(QStringLiteral("'%1' nie jest poprawną wartością liczbową.").arg(tekst), msg::Kind::Error);
        msg::abortSilently();
    }
}

Kwota Kwota_pola(const QLineEdit* pole) { return Kwota_pola(pole->text()); }

QString Tekst_kwoty(Kwota kwota) { return kwota.tekst(); }

Kwota Popraw_pole_kwoty(QLineEdit* pole) {
    const Kwota k = Kwota_pola(pole->text());
    pole->setText(Tekst_kwoty(k));
    return k;
}
