#include "core/ui/Odswiezanie.h"

#include "core/Procedury.h"
#include "core/ui/Lista.h"
#include "platform/messages/Guarded.h"

#include <algorithm>

TOdswiezanie* Odswiezanie = nullptr;

namespace {
// The order in which the bound windows are refreshed; windows not named here come after them.
const QStringList& kolejnosc() {
    static const QStringList okna = {"TRezerwa",    "TRezerwa_ar", "TPobyt", "TPobyt_ar", "TFaktury", "TParagony",
                                     "TFaktury_za", "TPZ",         "TWZ",    "TPW",       "TRW",      "TKor_fs",
                                     "TKor_fz",     "TKp",         "TKw",    "TBp",       "TBw",      "TDepozyt",
                                     "TParking",    "TBudz",       "TBar",   "TTel"};
    return okna;
}

int pozycja(const Powiazanie_listy& w) {
    const int i = kolejnosc().indexOf(w.nazwa);
    return i < 0 ? int(kolejnosc().size()) : i;
}
}  // namespace

TOdswiezanie::TOdswiezanie(TProc* proc, QObject* parent) : QObject(parent), proc_(proc) {
    connect(proc_, &TProc::Zdarzenie, this, [this](const QString& zdarzenie, qint64 odebrane) {
        msg::guarded([&] { IBEvents1EventAlert(zdarzenie, odebrane); });
    });
    connect(&proc_->Timer1, &QTimer::timeout, this, [this] { msg::guarded([&] { Timer1Timer(); }); });
}

TOdswiezanie::~TOdswiezanie() {
    if (Odswiezanie == this) Odswiezanie = nullptr;
}

void TOdswiezanie::Dodaj(const Powiazanie_listy& wiersz) {
    const int p = pozycja(wiersz);
    auto at = std::find_if(tabela_.begin(), tabela_.end(), [p](const Powiazanie_listy& w) { return pozycja(w) > p; });
    tabela_.insert(at, wiersz);
}

void TOdswiezanie::Usun(const TLista* okno) {
    std::erase_if(tabela_, [okno](const Powiazanie_listy& w) { return w.okno && w.okno() == okno; });
}

void TOdswiezanie::IBEvents1EventAlert(const QString& zdarzenie, qint64 odebrane) {
    // A closure changed elsewhere is drawn as a bar too, not only in the hint.
    if ((zdarzenie == "POBYT" || zdarzenie == "REZERWA" || zdarzenie == "BEZCZYN") && Plan_widoczny &&
        Plan_widoczny()) {
        // A running timer keeps its interval: one redraw per burst.
        if (!proc_->Timer1.isActive()) proc_->Timer1.start();
    }
    for (const Powiazanie_listy& w : tabela_) {
        if (w.zdarzenie != zdarzenie) continue;
        TLista* okno = w.okno ? w.okno() : nullptr;
        if (!okno || !okno->isVisible()) continue;
        // Read again after the event came (this workstation's own save refreshes its list): the
        // read already saw the commit that posted it.
        if (odebrane > 0 && okno->Query1.openedAt() > odebrane) continue;
        // One list that fails to refresh must not keep the others stale.
        msg::guarded([&] {
            qint64 klucz = 0;
            bool mamy = false;
            if (!okno->Query1.isEmpty() && okno->Query1.currentRow() >= 0) {
                klucz = okno->Query1.asInt(w.klucz);
                mamy = true;
            }
            if (w.odswiez)
                w.odswiez();
            else
                okno->Odswiez();
            if (!mamy || !okno->Query1.locate(w.klucz, klucz)) okno->Query1.first();
        });
    }
}

void TOdswiezanie::Timer1Timer() {
    proc_->Timer1.stop();
    if (Przerysuj_plan) Przerysuj_plan();
    emit Zmiana_planu();
}
