/*
 * Turns a fiscal server's answer into its one-line wire form and back, and writes the question
 * about a document's print.
 */
#include "core/Odpowiedz_fisk.h"

QByteArray Tekst_odpowiedzi_fisk(const Odpowiedz_fisk& o) {
    QByteArray tekst = o.tekst.toUtf8();
    // A line break inside the text would end the answer early, so each becomes a space.
    tekst.replace('\n', ' ');
    tekst.replace('\r', ' ');
    return QByteArray(1, char(o.kod)) + ' ' + tekst + '\n';
}

std::optional<Odpowiedz_fisk> Czytaj_odpowiedz_fisk(const QByteArray& linia) {
    QByteArray l = linia;
    if (l.endsWith('\n')) l.chop(1);
    // A lone code letter passes, with an empty text.
    if (l.isEmpty() || (l.size() > 1 && l[1] != ' ')) return std::nullopt;
    Odpowiedz_fisk o;
    switch (l[0]) {
    case Odpowiedz_fisk::Przyjete:
    case Odpowiedz_fisk::Odrzucone:
    case Odpowiedz_fisk::Drukuje:
    case Odpowiedz_fisk::Wynik_czeka:
    case Odpowiedz_fisk::W_kolejce:
    case Odpowiedz_fisk::Odmowa:
    case Odpowiedz_fisk::Zakonczony:
    case Odpowiedz_fisk::Nieznany:
    case Odpowiedz_fisk::Bez_bazy: o.kod = Odpowiedz_fisk::Kod(l[0]); break;
    default: return std::nullopt;
    }
    o.tekst = QString::fromUtf8(l.mid(2));
    return o;
}

QByteArray Tekst_pytania_o_stan(int klucz) { return "s" + QByteArray::number(klucz); }
