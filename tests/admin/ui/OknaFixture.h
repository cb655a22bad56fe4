#pragma once
// The administration windows on a fresh database, with the main window they switch, and the
// helpers of the engine tests.
#include "admin/ui/Poczta.h"
#include "admin/ui/Polaczenia.h"
#include "admin/ui/Uprawnienia_uz.h"
#include "admin/ui/Ustawienia.h"
#include "admin/ui/Uzytkownicy.h"
#include "admin/ui/Wlasciciel.h"
#include "core/Ustawienia.h"
#include "main/ui/Okno_glowne.h"
#include "platform/messages/Guarded.h"
#include "tests/admin/AdminFixture.h"

class OknaTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        Okno_gl = new TOkno_gl;
        Ust = new TUst;
        Uzytkownicy = new TUzytkownicy;
        Dodawanie_uz = new TDodawanie_uz;
        Edytowanie_uz = new TEdytowanie_uz;
        Usuwanie_uz = new TUsuwanie_uz(false);
        Arch_uz = new TUsuwanie_uz(true);
        Upr_uz = new TUpr_uz;
        Wlasciciel = new TWlasciciel;
        Pocz = new TPocz;
        Info_poczta = new TInfo_poczta;
        Polacz_okna_administracji();
        Rok_dokumentow = 2024;
    }
    void TearDown() override {
        for (QWidget* w : std::initializer_list<QWidget*>{Info_poczta, Pocz, Wlasciciel, Upr_uz, Arch_uz, Usuwanie_uz,
                                                          Edytowanie_uz, Dodawanie_uz, Uzytkownicy, Ust, Okno_gl})
            delete w;
        Info_poczta = nullptr;
        Pocz = nullptr;
        Wlasciciel = nullptr;
        Upr_uz = nullptr;
        Arch_uz = Usuwanie_uz = nullptr;
        Edytowanie_uz = nullptr;
        Dodawanie_uz = nullptr;
        Uzytkownicy = nullptr;
        Ust = nullptr;
        Okno_gl = nullptr;
        Wyczysc_ustawienia();
        AdminTest::TearDown();
    }
    // A handler as a click runs it; the messages it showed are in `rec`.
    void klik(const std::function<void()>& f) {
        rec.clear();
        msg::guarded(f);
    }
};
