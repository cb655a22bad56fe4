#pragma once
// What the fiscal print server answers on a request's connection: one line, a code letter, a
// space, a Polish text (UTF-8) and "\n". A print request is answered whether it went into the
// queue or was refused; "s" and a document's key asks where that document's print stands, and
// the answer comes also while a job holds the server.
#include <QByteArray>
#include <QString>

#include <optional>

struct Odpowiedz_fisk {
    enum Kod : char {
        Brak = 0,           // no answer came (the client's own code)
        Przyjete = '+',     // the request waits in the queue
        Odrzucone = '-',    // refused; nothing was printed
        Drukuje = 'D',      // its receipt is printing now under the server's own mark
        Wynik_czeka = 'W',  // the server knows how the print ended; the marks wait for the database
        W_kolejce = 'K',    // waiting for its turn, or received and not yet read
        Odmowa = 'O',       // its last request was refused or its print failed: the text says why
        Zakonczony = 'Z',   // its last print ended (printed, or left for the operator): the text says how
        Nieznany = 'N',     // nothing of it is printing, waiting or known to this run of the server
        Bez_bazy = 'B',     // the server has no database now and prints nothing
    };
    Kod kod = Brak;
    QString tekst;

    // The server holds the document's print (printing it, or it knows the outcome).
    bool Drukowany() const { return kod == Drukuje || kod == Wynik_czeka; }
    // The server answered, and nothing of this document's print is its own now.
    bool Nie_swoj() const { return kod == Odmowa || kod == Zakonczony || kod == Nieznany || kod == Bez_bazy; }
};

QByteArray Tekst_odpowiedzi_fisk(const Odpowiedz_fisk& o);
// The answer in a line read from the server; nothing for an unknown code or a broken line.
std::optional<Odpowiedz_fisk> Czytaj_odpowiedz_fisk(const QByteArray& linia);

// The question about a document's print: "s" and its key in decimal digits.
QByteArray Tekst_pytania_o_stan(int klucz);
