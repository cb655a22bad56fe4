/*
 * Prints the stay list by handing the shared list form the stays' table, titles and parts.
 */
#include "stays/Druk_pobytow.h"

report::Document Lista_pobytow_do_druku(Stanowisko& st, const Wybor_listy_rezerwacji& w) {
    return Lista_do_druku(st, w,
                          {QStringLiteral("L_POBYT"), QStringLiteral("Lista pobytów"),
                           QStringLiteral("Lista aktualnych pobytów"), Czesci_listy_pobytow()});
}
