// The list windows of the hotel ten times larger (bench/hotel/Wielki_hotel.h) that the other list
// benchmarks leave out: companies (10,000), the sales invoices, receipts and invoice corrections of
// 2004 (about 300,000, 90,000 and 45,000 of its 1,000,000 documents), the bar charges (300,000),
// the calls (100,000), the stocktaking list (50,000 articles), the KW, BP and BW cash registers of
// 2004 (about 110,000 each of the 1,000,000 cash rows; bench_kasa has the KP) and the goods
// (50,000) by gross price (bench_towary has them by name). For each: the refresh, a title
// click that ends on the current row as the last of the new order (the invoices also by company
// name, which the server sorts), and find-next from the first
// row to the one row that matches, the last of the list (lists with a find-next). The bar also
// refreshed in its orders of several columns other than the start one. The goods also in each
// order of a column besides code and name (Towary_*): refreshed in it, a click on its title
// turning it descending with the current row last, and find-next in it. (Every article of the
// large hotel has the same prices, VAT, stock, code number, notes and group: those orders run
// on ties, that is by key.) The services list (9 rows among the 50,000 articles) refreshed and
// clicked to its name order. Each BM_X has a
// BM_X_bare beside it: the bare client reading the same first screen of the same order, what no
// list can beat. BM_Szukaj_tekstu finds common texts (and one day's date) in the invoice and
// correction lists from the first row, beside the bare client's one statement of the next hit in
// the list's order (a date's among the documents of its days, by the date's index);
// BM_Szukaj_tekstu_dalej finds the next hit from the one reached.
// BM_Zapis_faktury times an invoice's save with the documents' search pieces kept
// and without, and counts its commit's page writes, beside its twin that replays it bare; BM_Zapis_towaru an article's
// edit and a stock change with the goods list's order indexes and without. Runs only with WIRU_BENCH_WIELKI=1
// (scripts/bench --wielki), through the server that WIRU_BENCH_SERVER names when set.
#include <benchmark/benchmark.h>

#include "bench/Lista.h"
#include "bench/Odtworzenie.h"
#include "bench/Slady.h"
#include "bench/hotel/Wielki_hotel.h"
#include "cash/ui/Kasa.h"
#include "core/Procedury.h"
#include "core/Sesja.h"
#include "core/Sortowanie_list.h"
#include "core/Ustawienia.h"
#include "corrections/ui/Korekty.h"
#include "documents/Faktury.h"
#include "documents/ui/Faktury.h"
#include "documents/ui/Paragony.h"
#include "guests_rooms/ui/Firmy.h"
#include "main/ui/Wyszukiwanie.h"
#include "platform/db/Setup.h"
#include "platform/messages/Messages.h"
#include "services/ui/Bar_tel.h"
#include "stock/Towary.h"
#include "stock/ui/Inwentaryzacja.h"
#include "stock/ui/Okno_towary.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// One list as the benchmarks drive it: its window, the table and column a find-next's match is
// written to (none: the list has no find-next), the title clicked (none: a refresh alone), the kind
// its statement binds (the cash registers' documents, the goods' articles) and the order refreshed
// (none: the start order).
struct Lista {
    const char* nazwa;
    TLista* (*okno)();
    QString tabela, uwagi, tytul, typ = {}, sortowanie = {};
};

TBar* g_bar = nullptr;
TBar* g_tel = nullptr;

const std::vector<Lista>& listy() {
    static const std::vector<Lista> l = {
        {"Firmy", []() -> TLista* { return Firmy; }, "L_FIRMY", "UWAGI_FI", "NAZWA_FI_1"},
        {"Faktury", []() -> TLista* { return Faktury; }, "L_DOKUMENTY", "UWAGI", "DATA_WST"},
        {"Faktury_firma", []() -> TLista* { return Faktury; }, "", "", "NAZWA_FI_1"},
        {"Paragony", []() -> TLista* { return Paragony; }, "", "", "DATA_WST"},
        {"Korekty", []() -> TLista* { return Kor_fs; }, "L_DOKUMENTY", "UWAGI", "DATA_WST"},
        {"Bar", []() -> TLista* { return g_bar; }, "", "", "NR_POK"},
        {"Bar_paragony_malejaco", []() -> TLista* { return g_bar; }, "", "", "", "", "NR_PARAG DESC"},
        {"Bar_daty", []() -> TLista* { return g_bar; }, "", "", "", "", "DATA_BAR"},
        {"Bar_daty_malejaco", []() -> TLista* { return g_bar; }, "", "", "", "", "DATA_BAR DESC"},
        {"Rozmowy", []() -> TLista* { return g_tel; }, "", "", "NR_TEL"},
        {"Inwentaryzacja", []() -> TLista* { return Inwent; }, "", "", "NAZWA_TW"},
        {"Kasa_KW", []() -> TLista* { return Kw; }, "L_KASA", "UWAGI", "NAZWA", "KW"},
        {"Kasa_BP", []() -> TLista* { return Bp; }, "L_KASA", "UWAGI", "DATA", "BP"},
        {"Kasa_BW", []() -> TLista* { return Bw; }, "L_KASA", "UWAGI", "WART", "BW"},
        {"Towary", []() -> TLista* { return Towary; }, "", "", "CENA_SP_B", "T"},
        {"Towary_cena_n", []() -> TLista* { return Towary; }, "L_TOWARY", "UWAGI", "CENA_SP_N", "T", "CENA_SP_N"},
        {"Towary_cena_b", []() -> TLista* { return Towary; }, "L_TOWARY", "UWAGI", "CENA_SP_B", "T", "CENA_SP_B"},
        {"Towary_vat", []() -> TLista* { return Towary; }, "L_TOWARY", "UWAGI", "VAT_P", "T", "VAT_P"},
        {"Towary_stan", []() -> TLista* { return Towary; }, "L_TOWARY", "UWAGI", "STAN_TW", "T", "STAN_TW"},
        {"Towary_sww", []() -> TLista* { return Towary; }, "L_TOWARY", "UWAGI", "SWW_TW", "T", "SWW_TW"},
        {"Towary_uwagi", []() -> TLista* { return Towary; }, "L_TOWARY", "UWAGI", "UWAGI", "T", "UWAGI"},
        {"Uslugi", []() -> TLista* { return Uslugi; }, "", "", "NAZWA_TW", "U"},
        {"Towary_grupa", []() -> TLista* { return Towary; }, "L_TOWARY", "UWAGI", "NAZWA_GR", "T", "NAZWA_GR"},
    };
    return l;
}

bool g_otwarte = false;

void koniec() {
    if (!g_otwarte) return;
    delete Wyszuk, delete Firmy, delete Faktury, delete Paragony, delete Kor_fs, delete g_bar, delete g_tel,
        delete Inwent, delete Kw, delete Bp, delete Bw, delete Towary, delete Uslugi;
    Wyszuk = nullptr, Firmy = nullptr, Faktury = nullptr, Paragony = nullptr, Kor_fs = nullptr, g_bar = nullptr,
    g_tel = nullptr, Inwent = nullptr, Kw = nullptr, Bp = nullptr, Bw = nullptr, Towary = nullptr, Uslugi = nullptr;
    wielki_hotel::Odlacz_proc();
    g_otwarte = false;
}

void przygotuj() {
    if (g_otwarte) return;
    wielki_hotel::Podlacz_proc();
    Nazwa_komputera = "BENCH";
    Rok_dokumentow = 2004;
    Sposob_numeracji = "N";  // yearly numbering: a document list in number order reads by NR_DOK
    Ustaw_sortowanie_poczatkowe();
    Firmy = new TFirmy;
    Faktury = new TFaktury;
    Paragony = new TParagony;
    Kor_fs = new TKor_fs;
    g_bar = new TBar(false);
    g_tel = new TBar(true);
    Inwent = new TInwent;
    Kw = new TKw;
    Bp = new TBp;
    Bw = new TBw;
    Towary = new TTowary;
    Uslugi = new TUslugi;
    Wyszuk = new TWyszuk;
    for (const Lista& l : listy()) {
        l.okno()->Odswiez();
        l.okno()->show();
    }
    QApplication::processEvents();
    g_otwarte = true;
}

const Lista& lista(benchmark::State& state) { return listy()[size_t(state.range(0))]; }

// The order turned around.
QString odwrotna(const QString& sortowanie) {
    return sortowanie.endsWith(" DESC") ? sortowanie.chopped(5) : sortowanie + " DESC";
}

QString poczatkowe(const Lista& l) {
    if (!l.sortowanie.isEmpty()) return l.sortowanie;
    QString s = *l.okno()->Sortowanie();
    Ustaw_sortowanie_poczatkowe();
    std::swap(s, *l.okno()->Sortowanie());
    return s;
}

// The values the list binds besides its description's (the document lists' year, the cash
// registers' and the goods' kind).
db::Params wartosci(const Lista& l, const QString& sql) {
    db::Params p;
    if (sql.contains(":ROK")) p.push_back({"ROK", Rok_dokumentow});
    if (sql.contains(":TYP_DK")) p.push_back({"TYP_DK", l.typ});
    if (sql.contains(":TYP_TW")) p.push_back({"TYP_TW", l.typ});
    return p;
}

// The list's statement in this order, as the window reads its first rows: a list read in pages
// from its statement as a derived table, another plainly.
QString zapytanie(const Lista& l, const QString& sortowanie) {
    TLista* okno = l.okno();
    const QString bylo = *okno->Sortowanie();
    *okno->Sortowanie() = sortowanie;
    okno->Odswiez();
    QString sql = okno->Query1.sql();
    if (okno->Query1.isList()) {
        const qsizetype at = sql.lastIndexOf(" order by ");
        QStringList kolejnosc = sql.mid(at + 10).split(", ");
        for (QString& k : kolejnosc) k.prepend("WIRU_T.");
        sql = "select * from (" + sql.left(at) + ") WIRU_T order by " + kolejnosc.join(", ");
    }
    *okno->Sortowanie() = bylo;
    okno->Odswiez();
    return sql;
}

qint64 klucz(const Lista& l, const QString& sql) {
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    q.setSql("select first 1 " + l.okno()->Klucz_pola() + " from (" + sql + ")");
    q.bind(wartosci(l, sql));
    q.open();
    return q.value(0).toLongLong();
}

// The bare client: the same statement, its first screen read.
void bare(benchmark::State& state, const QString& sortowanie) {
    przygotuj();
    const Lista& l = lista(state);
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    const QString sql = zapytanie(l, sortowanie);
    q.setSql(sql + " rows 64");
    q.bind(wartosci(l, sql));
    for (auto _ : state) {
        q.open();
        q.fetchAll();
    }
}

// The refresh in the start order, ready to show its first screen.
void BM_Odswiez(benchmark::State& state) {
    przygotuj();
    const Lista& l = lista(state);
    TLista* okno = l.okno();
    const QString p = poczatkowe(l);
    for (auto _ : state) {
        *okno->Sortowanie() = p;
        okno->Odswiez();
        QApplication::processEvents();
    }
    state.counters["wiersze"] = okno->Query1.fetchAll();
}
void BM_Odswiez_bare(benchmark::State& state) {
    przygotuj();
    bare(state, poczatkowe(lista(state)));
}

// The order a click on the list's title column makes: the column, or the column descending when
// the list is sorted by it.
QString po_kliknieciu(const Lista& l) { return poczatkowe(l) == l.tytul ? l.tytul + " DESC" : l.tytul; }

// A click on the list's title column: the server's re-sort and the way back to the current row,
// which is the last of the new order.
void BM_Sortowanie_tytulem(benchmark::State& state) {
    przygotuj();
    const Lista& l = lista(state);
    TLista* okno = l.okno();
    const QString p = poczatkowe(l);
    const qint64 k = klucz(l, zapytanie(l, odwrotna(po_kliknieciu(l))));
    state.SetLabel(po_kliknieciu(l).toStdString());
    for (auto _ : state) {
        state.PauseTiming();
        *okno->Sortowanie() = p;
        okno->Odswiez();
        okno->Idz_do(k);
        state.ResumeTiming();
        okno->RxDBGrid1TitleBtnClick(l.tytul);
        QApplication::processEvents();
        if (okno->Query1.asInt(okno->Klucz_pola()) != k) state.SkipWithError("lost the current row");
    }
    *okno->Sortowanie() = p;
    okno->Odswiez();
    okno->Idz_do(k);
    slady([&] { okno->RxDBGrid1TitleBtnClick(l.tytul); });
    *okno->Sortowanie() = p;
}
void BM_Sortowanie_tytulem_bare(benchmark::State& state) {
    przygotuj();
    state.SetLabel(po_kliknieciu(lista(state)).toStdString());
    bare(state, po_kliknieciu(lista(state)));
}

// Find next from the first row to the one row that matches, the last of the list.
void BM_Szukaj_dalej(benchmark::State& state) {
    przygotuj();
    const Lista& l = lista(state);
    TLista* okno = l.okno();
    const QString p = poczatkowe(l);
    const QString kod = okno->Opis().kod_szukania;
    const qint64 k = klucz(l, zapytanie(l, odwrotna(p)));
    // The row's own text comes back after the run: the next list of the same table ends on it too.
    const QString gdzie = QString(" from %1 where %2 = :K").arg(l.tabela, okno->Klucz_pola());
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql("select " + l.uwagi + gdzie);
    q.bind("K", k);
    q.open();
    const QVariant bylo = q.value(0);
    q.close();
    Wykonaj_sql(QString("update %1 set %2 = 'Szukany Ktoś' where %3 = :K").arg(l.tabela, l.uwagi, okno->Klucz_pola()),
                {{"K", k}});
    Proc->IBTransaction1.commitRetaining();
    Wyszuk->Label4->setText(kod);
    Wyszuk->Edit1->setText(QStringLiteral("szukany kt"));
    msg::MessageRecorder boxy;
    for (auto _ : state) {
        state.PauseTiming();
        *okno->Sortowanie() = p;
        okno->Odswiez();
        state.ResumeTiming();
        Wyszuk->Szukaj2Click(kod);
        QApplication::processEvents();
        if (okno->Query1.asInt(okno->Klucz_pola()) != k) state.SkipWithError("did not reach the last row");
    }
    *okno->Sortowanie() = p;
    okno->Odswiez();
    slady([&] { Wyszuk->Szukaj2Click(kod); });
    if (!boxy.texts().isEmpty()) state.SkipWithError("a message was shown");
    Wykonaj_sql(QString("update %1 set %2 = :W where %3 = :K").arg(l.tabela, l.uwagi, okno->Klucz_pola()),
                {{"W", bylo}, {"K", k}});
    Proc->IBTransaction1.commitRetaining();
}
void BM_Szukaj_dalej_bare(benchmark::State& state) {
    przygotuj();
    bare(state, poczatkowe(lista(state)));
}

// Texts found from the first row on in the invoice and correction lists: very common ones whose
// next hit is near (every company's name starts with "Firma", every document's notes with
// "Dokument", a single letter), a date piece common in the year whose hits are all at the end (the
// last month), and one day's date, whose hits lie in the middle.
const QString kTeksty[] = {QStringLiteral("Firma"), QStringLiteral("Dokument"), QStringLiteral("a"),
                           QStringLiteral("2004-12"), QStringLiteral("2004-06-15")};

// The bare client's condition on the sale date for a date's text (a month or a day), which the
// date's index serves; none for other texts.
QString dni(const QString& tekst, db::Params& w) {
    const QDate od = QDate::fromString(tekst.size() == 7 ? tekst + "-01" : tekst, "yyyy-MM-dd");
    if (!od.isValid()) return {};
    w.push_back({"WIRU_DA", od});
    w.push_back({"WIRU_DB", tekst.size() == 7 ? od.addMonths(1).addDays(-1) : od});
    return QStringLiteral(" and WIRU_T.DATA_SPR between :WIRU_DA and :WIRU_DB");
}

// Find-next of such a text from the first row: the row reached is the counter "wiersz".
void BM_Szukaj_tekstu(benchmark::State& state) {
    przygotuj();
    const Lista& l = lista(state);
    TLista* okno = l.okno();
    const QString p = poczatkowe(l);
    const QString kod = okno->Opis().kod_szukania;
    const QString tekst = kTeksty[state.range(1)];
    state.SetLabel(tekst.toStdString());
    Wyszuk->Label4->setText(kod);
    Wyszuk->Edit1->setText(tekst);
    msg::MessageRecorder boxy;
    int wiersz = -1;
    for (auto _ : state) {
        state.PauseTiming();
        *okno->Sortowanie() = p;
        okno->Odswiez();
        state.ResumeTiming();
        Wyszuk->Szukaj2Click(kod);
        QApplication::processEvents();
        wiersz = okno->Query1.currentRow();
    }
    state.counters["wiersz"] = wiersz;
    *okno->Sortowanie() = p;
    okno->Odswiez();
    slady([&] { Wyszuk->Szukaj2Click(kod); });
    if (!boxy.texts().isEmpty()) state.SkipWithError("a message was shown");
}
// The bare client: one statement of the next row after the first whose kept search text holds the
// text, in the list's order (a date's text among the rows of its days).
void BM_Szukaj_tekstu_bare(benchmark::State& state) {
    przygotuj();
    const Lista& l = lista(state);
    const QString sql = zapytanie(l, poczatkowe(l));
    const qint64 k = klucz(l, sql);
    const qsizetype at = sql.lastIndexOf(" order by ");
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    db::Params w = wartosci(l, sql);
    q.setSql("select first 1 WIRU_T.ID_DOK from " + sql.left(at).mid(QStringLiteral("select * from ").size()) +
             " where WIRU_T.S_SZUKAJ containing :WIRU_TXT and WIRU_T.ID_DOK <> :WIRU_K" +
             dni(kTeksty[state.range(1)], w) + sql.mid(at));
    w.push_back({"WIRU_TXT", kTeksty[state.range(1)]});
    w.push_back({"WIRU_K", k});
    q.bind(w);
    state.SetLabel(kTeksty[state.range(1)].toStdString());
    for (auto _ : state) {
        q.open();
        q.fetchAll();
    }
}

// Find-next of such a text once more from the hit a first find reached (untimed): the next hit,
// a row or more further on; the row reached is the counter "wiersz".
void BM_Szukaj_tekstu_dalej(benchmark::State& state) {
    przygotuj();
    const Lista& l = lista(state);
    TLista* okno = l.okno();
    const QString p = poczatkowe(l);
    const QString kod = okno->Opis().kod_szukania;
    const QString tekst = kTeksty[state.range(1)];
    state.SetLabel(tekst.toStdString());
    Wyszuk->Label4->setText(kod);
    Wyszuk->Edit1->setText(tekst);
    msg::MessageRecorder boxy;
    int wiersz = -1;
    for (auto _ : state) {
        state.PauseTiming();
        *okno->Sortowanie() = p;
        okno->Odswiez();
        Wyszuk->Szukaj2Click(kod);
        QApplication::processEvents();
        state.ResumeTiming();
        Wyszuk->Szukaj2Click(kod);
        QApplication::processEvents();
        wiersz = okno->Query1.currentRow();
    }
    state.counters["wiersz"] = wiersz;
    *okno->Sortowanie() = p;
    okno->Odswiez();
    Wyszuk->Szukaj2Click(kod);
    slady([&] { Wyszuk->Szukaj2Click(kod); });
    if (!boxy.texts().isEmpty()) state.SkipWithError("a message was shown");
}
// The bare client: one statement of the next row after the first hit whose kept search text holds
// the text, in the list's order (its first column and the key).
void BM_Szukaj_tekstu_dalej_bare(benchmark::State& state) {
    przygotuj();
    const Lista& l = lista(state);
    const QString sql = zapytanie(l, poczatkowe(l));
    const qsizetype at = sql.lastIndexOf(" order by ");
    const QString od = sql.left(at).mid(QStringLiteral("select * from ").size());
    const QString kolumna = sql.mid(at + 10).split(", ").front();
    db::Params w = wartosci(l, sql);
    w.push_back({"WIRU_TXT", kTeksty[state.range(1)]});
    Proc->IBTransaction1.ensureStarted();
    // The first hit after the first row, as the first find reaches it.
    db::Query h(Proc->IBDatabase1, Proc->IBTransaction1);
    const QString daty = dni(kTeksty[state.range(1)], w);
    h.setSql("select first 1 " + kolumna + " as V, WIRU_T.ID_DOK from " + od +
             " where WIRU_T.S_SZUKAJ containing :WIRU_TXT and WIRU_T.ID_DOK <> :WIRU_K" + daty + sql.mid(at));
    db::Params pierwszy = w;
    pierwszy.push_back({"WIRU_K", klucz(l, sql)});
    h.bind(pierwszy);
    h.open();
    const QVariant v = h.value(0), k = h.value(1);
    h.close();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql("select first 1 WIRU_T.ID_DOK from " + od + " where WIRU_T.S_SZUKAJ containing :WIRU_TXT and " + kolumna +
             " >= :WIRU_V and (" + kolumna + " > :WIRU_V or WIRU_T.ID_DOK > :WIRU_K)" + daty + sql.mid(at));
    w.push_back({"WIRU_V", v});
    w.push_back({"WIRU_K", k});
    q.bind(w);
    state.SetLabel(kTeksty[state.range(1)].toStdString());
    for (auto _ : state) {
        q.open();
        q.fetchAll();
    }
}

// The pages this attachment has written so far: a commit writes every page it changed.
qint64 zapisane_strony() {
    db::Transaction t(Proc->IBDatabase1);
    t.start();
    db::Query q(Proc->IBDatabase1, t);
    q.setSql(
        "select I.MON$PAGE_WRITES as W from MON$ATTACHMENTS A join MON$IO_STATS I on I.MON$STAT_ID = A.MON$STAT_ID"
        " where A.MON$ATTACHMENT_ID = current_connection");
    q.open();
    const qint64 n = q.asInt("W");
    q.close();
    t.commit();
    return n;
}

// One new invoice (a line, paid in cash) saved by the engine and committed, with the pieces of the
// documents' texts kept (Arg 1) or their trigger switched off, as before they were kept (Arg 0):
// the save and its commit timed, the pages the commit wrote counted. The invoices are today's, out
// of the year the lists show; they stay. BM_Zapis_faktury_bare: each run's save recorded in a unit
// of work that is rolled back, then every statement of it played back bare and committed
// (bench/Odtworzenie.h).
void zapis_faktury(benchmark::State& state, bool bare) {
    przygotuj();
    const bool trojki = state.range(0) != 0;
    auto wyzwalacz = [](bool aktywny) {
        Proc->IBTransaction1.ensureStarted();
        Wykonaj_sql(QString("alter trigger L_DOKUMENTY_TROJKI %1").arg(aktywny ? "active" : "inactive"));
        Proc->IBTransaction1.commit();
    };
    wyzwalacz(trojki);
    Stanowisko st{Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "BENCH", "N"};
    const QString dzis = QDate::currentDate().toString("yyyy-MM-dd");
    Proc->IBTransaction1.ensureStarted();
    Wykonaj_sql("update or insert into LOCK (KOD_UZYT, KOMP) values ('ADM', 'BENCH') matching (KOD_UZYT, KOMP)");
    Proc->IBTransaction1.commit();
    Warunki_faktury w;
    w.ujemne_stany = true;  // the article's stock may go below zero
    Odtworzenie odtworzenie(Proc->IBDatabase1);
    qint64 strony = 0, zapisy = 0;
    int n = 0, bledy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Nowa_faktura f;
        Proc->IBTransaction1.ensureStarted();
        f.nr_dok = Przygotuj_nowa_fakture(st, dzis);
        Wykonaj_sql(
            "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_BU,"
            " WART_VU) values ('BENCH', 1, 100001, 1, 10, 12.3, 'A', 23, 10, 12.3, 2.3)");
        Proc->IBTransaction1.commit();
        f.data = f.dzis = f.termin = dzis;
        f.godz = "10:15";
        f.id_fi = 1 + (n++ * 37) % 10000;
        f.sposob = 1;
        f.forma = Forma_gotowka_dok;
        f.zaplacono = Kwota::z_tekstu("12,30");
        f.odb = "Jan Nowak";
        f.uwagi = QString("Zapis %1").arg(n);
        if (bare) odtworzenie.Nagraj([&] { Zapisz_fakture(st, f, w); });
        const qint64 s0 = zapisane_strony();
        state.ResumeTiming();
        if (bare) {
            bledy += odtworzenie.Odtworz();
        } else {
            Proc->IBTransaction1.ensureStarted();
            Zapisz_fakture(st, f, w);
            Proc->IBTransaction1.commit();
        }
        state.PauseTiming();
        strony += zapisane_strony() - s0;
        ++zapisy;
        state.ResumeTiming();
    }
    state.counters["strony"] = double(strony) / double(std::max<qint64>(zapisy, 1));
    if (bare) state.counters["bledy"] = bledy;
    wyzwalacz(true);
}
void BM_Zapis_faktury(benchmark::State& state) { zapis_faktury(state, false); }
void BM_Zapis_faktury_bare(benchmark::State& state) { zapis_faktury(state, true); }

// The indexes and trigger the goods list's orders by prices, VAT, stock, code number, notes and
// group added to the articles (the code and name orders had theirs before).
const char* const kIndeksy_towarow[] = {"CENA_N", "CENA_B", "VAT", "STAN", "SWW", "UWAGI", "GRUPA"};

void indeksy_towarow(bool aktywne) {
    Proc->IBTransaction1.ensureStarted();
    for (const char* i : kIndeksy_towarow)
        for (const char* d : {"", "_D"})
            Wykonaj_sql(QString("alter index IX_L_TOWARY_T_%1%2 %3").arg(i, d, aktywne ? "active" : "inactive"));
    Wykonaj_sql(QString("alter trigger L_TOWARY_GRUPA %1").arg(aktywne ? "active" : "inactive"));
    Proc->IBTransaction1.commit();
}

// One article saved and committed with the list's orders kept (Arg 1) or their indexes and the
// group name's trigger switched off, as before they were kept (Arg 0): the dialog's edit (its
// sale prices changed) when Arg 2 is 0, a stock change as a sale's line makes when it is 1.
void BM_Zapis_towaru(benchmark::State& state) {
    przygotuj();
    const bool kept = state.range(0) != 0;
    const bool stan = state.range(1) != 0;
    if (!kept) indeksy_towarow(false);
    Stanowisko st{Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "BENCH", "N"};
    const int id = 100002;
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql("select * from L_TOWARY where ID_TW = :ID");
    q.bind("ID", id);
    q.open();
    Dane_artykulu d;
    d.kod = q.asString("KOD_TW");
    d.nazwa = q.asString("NAZWA_TW");
    d.sww = q.asString("SWW_TW");
    d.jednostka = q.asString("JED_TW");
    d.uwagi = q.asString("UWAGI");
    d.zak_n = Kwota::z_pola(q, "CENA_ZAK_N");
    d.zak_b = Kwota::z_pola(q, "CENA_ZAK_B");
    const Kwota sp_n = Kwota::z_pola(q, "CENA_SP_N");
    const Kwota sp_b = Kwota::z_pola(q, "CENA_SP_B");
    d.kod_vat = q.asString("KOD_VAT");
    d.vat_p = q.asDouble("VAT_P");
    d.id_gr = int(q.asInt("ID_GR"));
    q.close();
    Proc->IBTransaction1.commit();
    int n = 0;
    for (auto _ : state) {
        Proc->IBTransaction1.ensureStarted();
        if (stan) {
            Wykonaj_sql("update L_TOWARY set STAN_TW = STAN_TW + :B where ID_TW = :ID",
                        {{"B", n % 2 ? -1 : 1}, {"ID", id}});
        } else {
            d.sp_n = n % 2 ? sp_n : Kwota::z_tekstu("99,99");
            d.sp_b = n % 2 ? sp_b : Kwota::z_tekstu("122,99");
            Popraw_artykul(st, Rodzaj_artykulu::Towar, id, d);
        }
        Proc->IBTransaction1.commit();
        ++n;
    }
    // Back as it was: an even number of saves.
    if (n % 2) {
        Proc->IBTransaction1.ensureStarted();
        if (stan) {
            Wykonaj_sql("update L_TOWARY set STAN_TW = STAN_TW - 1 where ID_TW = :ID", {{"ID", id}});
        } else {
            d.sp_n = sp_n;
            d.sp_b = sp_b;
            Popraw_artykul(st, Rodzaj_artykulu::Towar, id, d);
        }
        Proc->IBTransaction1.commit();
    }
    if (!kept) indeksy_towarow(true);
}

void rejestruj() {
    for (const int trojki : {1, 0})
        for (const auto& [nazwa, f] :
             {std::pair<const char*, void (*)(benchmark::State&)>{"BM_Zapis_faktury", BM_Zapis_faktury},
              std::pair<const char*, void (*)(benchmark::State&)>{"BM_Zapis_faktury_bare", BM_Zapis_faktury_bare}})
            benchmark::RegisterBenchmark(nazwa, f)
                ->Arg(trojki)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
    for (const int stan : {0, 1})
        for (const int kept : {1, 0})
            benchmark::RegisterBenchmark("BM_Zapis_towaru", BM_Zapis_towaru)
                ->Args({kept, stan})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(20)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
    for (size_t i = 0; i < listy().size(); ++i) {
        const Lista& l = listy()[i];
        // A title click's setup, untimed, walks a list read plainly (bar, calls) to its row: a few
        // clicks a run, or a fast click costs minutes of setup.
        auto dodaj = [&](const std::string& co, void (*f)(benchmark::State&)) {
            auto* b = benchmark::RegisterBenchmark((co + "/" + l.nazwa).c_str(), f)
                          ->Arg(int64_t(i))
                          ->Unit(benchmark::kMillisecond)
                          ->Repetitions(5)
                          ->ReportAggregatesOnly(true);
            if (co == "BM_Sortowanie_tytulem") b->Iterations(4);
        };
        // The invoices by company name: sorted by the server, slow; fewer runs.
        if (l.tabela.isEmpty() && l.tytul == "NAZWA_FI_1") {
            using Bench = void (*)(benchmark::State&);
            const std::pair<const char*, Bench> kroki[] = {{"BM_Sortowanie_tytulem", BM_Sortowanie_tytulem},
                                                           {"BM_Sortowanie_tytulem_bare", BM_Sortowanie_tytulem_bare}};
            for (const auto& [co, f] : kroki)
                benchmark::RegisterBenchmark((std::string(co) + "/" + l.nazwa).c_str(), f)
                    ->Arg(int64_t(i))
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->Repetitions(3)
                    ->ReportAggregatesOnly(true);
            continue;
        }
        dodaj("BM_Odswiez", BM_Odswiez);
        dodaj("BM_Odswiez_bare", BM_Odswiez_bare);
        if (l.tytul.isEmpty()) continue;
        dodaj("BM_Sortowanie_tytulem", BM_Sortowanie_tytulem);
        dodaj("BM_Sortowanie_tytulem_bare", BM_Sortowanie_tytulem_bare);
        if (!l.uwagi.isEmpty()) {
            dodaj("BM_Szukaj_dalej", BM_Szukaj_dalej);
            dodaj("BM_Szukaj_dalej_bare", BM_Szukaj_dalej_bare);
        }
        // The document lists: common texts too.
        if (l.tabela == "L_DOKUMENTY")
            for (int t = 0; t < int(std::size(kTeksty)); ++t)
                for (const auto& [co, f] :
                     {std::pair<const char*, void (*)(benchmark::State&)>{"BM_Szukaj_tekstu", BM_Szukaj_tekstu},
                      std::pair<const char*, void (*)(benchmark::State&)>{"BM_Szukaj_tekstu_bare",
                                                                          BM_Szukaj_tekstu_bare},
                      std::pair<const char*, void (*)(benchmark::State&)>{"BM_Szukaj_tekstu_dalej",
                                                                          BM_Szukaj_tekstu_dalej},
                      std::pair<const char*, void (*)(benchmark::State&)>{"BM_Szukaj_tekstu_dalej_bare",
                                                                          BM_Szukaj_tekstu_dalej_bare}}) {
                    auto* b = benchmark::RegisterBenchmark((std::string(co) + "/" + l.nazwa).c_str(), f)
                                  ->Args({int64_t(i), t})
                                  ->Unit(benchmark::kMillisecond)
                                  ->Repetitions(5)
                                  ->ReportAggregatesOnly(true);
                    // Each timed find-next comes after an untimed first find: one per repetition.
                    if (f == BM_Szukaj_tekstu_dalej) b->Iterations(1);
                }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    db::useSuiteConfig();
    const bool lista = Tylko_lista(argc, argv);
    rejestruj();
    benchmark::Initialize(&argc, argv);
    if (lista || wielki_hotel::Wlaczony()) benchmark::RunSpecifiedBenchmarks();
    koniec();
    return 0;
}
