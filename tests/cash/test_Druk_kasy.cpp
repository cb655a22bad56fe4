/*
 * Checks the lettered fields that Naglowek_dokumentu_kasowy builds for cash vouchers (KP, KW) and
 * bank forms (BP, BW). Each test writes its rows with cash(), commits, and compares single fields
 * of the map from naglowek(). A letter has no fixed meaning across kinds: A is the document number
 * on a voucher but an account number on a bank form.
 */
#include "KasaFixture.h"

#include "cash/Druk_kasy.h"

#include <map>

namespace {

class Druk : public KasaTest {
protected:
    std::map<QString, QString> naglowek(const QString& typ, int id) {
        Stanowisko s = st();
        std::map<QString, QString> m;
        // If a letter came twice, the later text would win; reading a letter that is not there
        // gives an empty text.
        for (const auto& [k, v] : Naglowek_dokumentu_kasowego(s, typ, id)) m[k] = v;
        return m;
    }
};

TEST_F(Druk, CashVoucherOfACompanyAndOfAGuest) {
    const int kp = cash("KP", "123.4", "2024-03-10", 1, {{"ID_FI", firma}, {"ID_GO", gosc}, {"ODB", "Jan"}});
    const int kw = cash("KW", "0.05", "2024-03-11", 2, {{"ID_GO", gosc}, {"ODB", "Odbiorca"}, {"TYTUL", "Zwrot 'x'"}});
    const int pusty = cash("KP", "7", "2024-03-12", 3);
    Proc->IBTransaction1.commit();

    auto a = naglowek("KP", kp);
    EXPECT_EQ(a["A"], "KP nr  1/2024");
    EXPECT_EQ(a["B"], "2024-03-10");
    EXPECT_EQ(a["C"], "**123,40**");
    EXPECT_EQ(a["D"], "Xawery");
    EXPECT_EQ(a["E"], "Xawery");         // KP: the issuing user signs for the money
    EXPECT_EQ(a["N"], "Firma O'Brien");  // the company, whatever ID_GO holds
    EXPECT_EQ(a["O"], "30-001 Kraków, Długa 7");
    EXPECT_EQ(a["I"], " sto dwadzieścia trzy zł");
    EXPECT_EQ(a["J"], " czterdzieści gr");

    auto b = naglowek("KW", kw);
    EXPECT_EQ(b["A"], "KW nr  2/2024");
    EXPECT_EQ(b["E"], "Odbiorca");  // KW: the receiver
    EXPECT_EQ(b["N"], "Kowalski Jan");
    EXPECT_EQ(b["O"], "90-001 Łódź, Krótka 3");
    EXPECT_EQ(b["T"], "Zwrot 'x'");
    EXPECT_EQ(b["C"], "**0,05**");

    // Neither company nor guest: only the separators of the address.
    EXPECT_EQ(naglowek("KP", pusty)["O"], " ,  ");
    // A key that names no row: empty texts.
    EXPECT_EQ(naglowek("KP", 9999)["N"], "");
}

TEST_F(Druk, BankFormsOfBothDirections) {
    const int bp = cash("BP", "1234.56", "2024-03-10", 1, {{"ID_GO", gosc}, {"TYTUL", "Wpłata"}});
    const int bw = cash("BW", "10", "2024-03-11", 2, {{"ID_FI", firma}, {"TYTUL", "Przelew"}});
    Proc->IBTransaction1.commit();
    // Money comes in on BP, so the hotel from FIRMA fills N, O and A as the receiver, and the
    // guest stands in Q and R.
    auto p = naglowek("BP", bp);
    EXPECT_EQ(p["N"], "Hotel Pod Lipą");
    EXPECT_EQ(p["O"], "ul. Lipowa 1");
    EXPECT_EQ(p["A"], "99 8888 7777");
    EXPECT_EQ(p["D"], "**1234,56**");
    EXPECT_EQ(p["P"], " jeden tys. dwieście trzydzieści cztery zł  pięćdziesiąt sześć gr");
    EXPECT_EQ(p["Q"], "Kowalski Jan");
    EXPECT_EQ(p["R"], "90-001 Łódź, Krótka 3");
    EXPECT_EQ(p["S"], "Wpłata");
    EXPECT_EQ(p["T"], "2024-03-10");
    EXPECT_EQ(p["X"] + p["Y"] + p["Z"], "WXPLN");

    // BW turns the sides round: the company receives and the hotel moves to Q and R. P now holds
    // the hotel's account, where BP had the amount in words.
    auto w = naglowek("BW", bw);
    EXPECT_EQ(w["N"], "Firma O'Brien");
    EXPECT_EQ(w["O"], "30-001 Kraków, Długa 7");
    EXPECT_EQ(w["A"], "11 2222 3333");
    EXPECT_EQ(w["P"], "99 8888 7777");
    EXPECT_EQ(w["Q"], "Hotel Pod Lipą");
    EXPECT_EQ(w["R"], "ul. Lipowa 1");
    EXPECT_EQ(w["X"] + w["Y"] + w["Z"], "XPPLN");
}

}  // namespace
