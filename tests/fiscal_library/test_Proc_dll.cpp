/*
 * Drives the fiscal library's exported functions against a simulated printer and checks what a
 * call returns, which bytes reach the printer and which messages come back. The fixture gives each
 * test a temporary device directory, a simulator answering as COM1 and a freshly loaded library. A
 * command normally sends the status request ENQ, reads the status byte and only then sends its
 * frame, so the expected traffic is ENQ followed by a frame for each command. Texts are passed in
 * writable buffers because the library may convert them in place, and several tests check them
 * again after the call.
 */
#include "tests/fiscal_library/TikparLib.h"
#include "tests/support/printer_sim/PrinterSim.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <sys/mman.h>

#include <cstring>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using printer_sim::PrinterSim;

namespace {

const std::string ENQ = "\x05";
const std::string CR = "\r";

// Messages in Windows-1250, as the library hands them over.
const std::string bladCaption =
    "B\xB3\xB9"
    "d";
const std::string brakPortu = "Port nie zosta\xB3 otwarty do transmisji.";
const std::string jestTransakcja = "Drukarka jest w trybie transakcji !";
const std::string nieJestTransakcja = "Drukarka nie jest w trybie transakcji !";

// The message handler is a plain function pointer and cannot capture the fixture, so it records
// into this variable shared by the whole program; SetUp empties it for each test.
std::vector<std::pair<std::string, std::string>> komunikaty;
void zapamietaj(const char* caption, const char* text) { komunikaty.emplace_back(caption, text); }

// Wraps a payload as ESC P, payload, two check characters, ESC \, which is 6 bytes more than the
// payload. Passing the check characters by hand pins them as literals, while the one-argument form
// takes them from the simulator's own calculation.
std::string ramka(const std::string& dane, const std::string& kontrola) {
    return "\x1B"
           "P" +
           dane + kontrola + "\x1B\\";
}
std::string ramka(const std::string& dane) { return ramka(dane, PrinterSim::check_value(dane)); }

class FiscalLibrary : public ::testing::Test {
protected:
    // The directory, the simulator's device and TIKPAR_DEV_DIR are in place before the library is
    // loaded, so it cannot look at the machine's real ports. mkdtemp writes the final name over
    // the X letters in szablon, hence the writable buffer.
    void SetUp() override {
        std::string szablon = (std::filesystem::temp_directory_path() / "tikpar-XXXXXX").string();
        ASSERT_NE(mkdtemp(szablon.data()), nullptr);
        dir = szablon;
        ASSERT_TRUE(sim.start(dir, 1));
        setenv("TIKPAR_DEV_DIR", dir.c_str(), 1);
        lib = std::make_unique<TikparLib>(TIKPAR_SO);
        lib->ustaw_komunikaty(&zapamietaj);
        komunikaty.clear();
    }
    // The library goes first because its destructor closes the port, which needs the simulator
    // still running; the directory goes last because the device names live in it.
    void TearDown() override {
        lib.reset();
        sim.stop();
        std::filesystem::remove_all(dir);
    }
    // A failed ASSERT here leaves only this helper, and the test body carries on with the port
    // closed.
    void otworz() { ASSERT_EQ(lib->otwarcie_portu(1, 1), 1); }
    // What reached the printer, once the given number of frames has arrived.
    std::string przyszlo(size_t ramek) {
        // The short pause after the expected frames lets surplus bytes arrive too, so a command
        // that sends too much fails the comparison.
        EXPECT_TRUE(sim.wait_for_frames(ramek, 2s));
        std::this_thread::sleep_for(20ms);
        return sim.received();
    }

    std::string dir;
    PrinterSim sim;
    std::unique_ptr<TikparLib> lib;
};

TEST_F(FiscalLibrary, WrongKindIsRefusedBeforeAnyByteAndChangesNothing) {
    otworz();
    // The amounts use a decimal comma on purpose: a refused call that had already converted its
    // texts would leave 1.00 in a, which the check further down would catch.
    std::string a = "1,00", b = "2,00", c = "3,00", d = "4,00", e = "5,00", f = "6,00", n = "N", z = "7,00";
    std::string data = "2024-03-01";
    const std::vector<std::pair<const char*, std::function<int(int)>>> polecenia = {
        {"raport_dobowy", [&](int k) { return lib->raport_dobowy(k); }},
        {"raport_okresowy", [&](int k) { return lib->raport_okresowy(data.data(), data.data(), 0, k); }},
        {"poczatek_paragonu", [&](int k) { return lib->poczatek_paragonu(k); }},
        {"linia_paragonu",
         [&](int k) { return lib->linia_paragonu(1, a.data(), b.data(), n.data(), c.data(), d.data(), k); }},
        {"koniec_paragonu_std", [&](int k) { return lib->koniec_paragonu_std(a.data(), k); }},
        {"koniec_paragonu_formy_1",
         [&](int k) { return lib->koniec_paragonu_formy_1(a.data(), b.data(), c.data(), d.data(), e.data(), k); }},
        {"koniec_paragonu_formy_2",
         [&](int k) {
             return lib->koniec_paragonu_formy_2(1, a.data(), b.data(), c.data(), d.data(), e.data(), f.data(),
                                                 n.data(), z.data(), k);
         }},
        {"plat_euro", [&](int k) { return lib->plat_euro(a.data(), b.data(), k); }},
    };
    for (const auto& [nazwa, polecenie] : polecenia) {
        // Kinds 0, 3 and -1 are refused by each command in the table. Two of the commands accept
        // only kind 1, so for them 2 is a wrong kind as well.
        std::vector<int> zle = {0, 3, -1};
        if (std::string(nazwa) == "koniec_paragonu_formy_2" || std::string(nazwa) == "plat_euro") zle.push_back(2);
        for (int k : zle) EXPECT_EQ(polecenie(k), 0) << nazwa << " kind " << k;
    }
    EXPECT_EQ(lib->otwarcie_portu(5, 0), 0);
    EXPECT_EQ(lib->zamkniecie_portu(3), 0);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(sim.received(), "");
    EXPECT_TRUE(komunikaty.empty());
    EXPECT_EQ(a, "1,00");

    // The port is still the one opened above.
    sim.set_in_transaction(true);
    // The very text the refused calls left alone is now accepted, and it reaches the printer with
    // a dot as 1.00, sent twice in the closing payload.
    EXPECT_EQ(lib->koniec_paragonu_std(a.data(), 1), 1);
    EXPECT_EQ(przyszlo(1), ENQ + ramka("1;0$e00A\r1.00/1.00/"));
}

// After a closing the printer is asked whether the receipt is closed: closed, still open, or no
// answer at all (the library cannot tell).
// After a closing only a closed transaction confirms; a printer still in the transaction is asked
// again for about 3 s (it may be printing the closing), then the outcome is not known.
TEST_F(FiscalLibrary, ClosingConfirmationAsksThePrinter) {
    struct Przypadek {
        const char* opis;
        bool cichy;
        bool otwarty;
        int zamyka_po_ms;  // the printer leaves the transaction after this time (0: never)
        unsigned char wynik;
        int zapytania;  // status requests, at least
    };
    // Result 1 means the closing is confirmed and 2 means it is not known. Fifteen requests over
    // about 3 s put them roughly 200 ms apart, so a printer that closes after 700 ms has been
    // asked at least three times before the answer changes.
    const Przypadek przypadki[] = {
        {"closed", false, false, 0, 1, 1},
        {"closes while asked", false, true, 700, 1, 3},
        {"still open", false, true, 0, 2, 15},
        {"no answer", true, false, 0, 2, 15},
    };
    otworz();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        sim.clear();
        sim.set_muted(p.cichy);
        sim.set_in_transaction(p.otwarty);
        std::thread zamknij;
        if (p.zamyka_po_ms > 0)
            zamknij = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(p.zamyka_po_ms));
                sim.set_in_transaction(false);
            });
        EXPECT_EQ(lib->potwierdzenie_paragonu(1), p.wynik);
        // Joined before the next case starts, or its late set_in_transaction(false) could alter
        // that case's state; destroying a thread still joinable would also end the program. The
        // other cases start no thread, hence the check.
        if (zamknij.joinable()) zamknij.join();
        EXPECT_GE(sim.status_requests(), p.zapytania);
        // The count is exact only where timing does not decide it: one request when the first
        // answer settles it, 15 when none does. The 700 ms case has a lower bound only.
        if (p.zapytania == 1 || p.zapytania == 15) EXPECT_EQ(sim.status_requests(), p.zapytania);
        EXPECT_TRUE(sim.frames().empty());
    }
    sim.set_muted(false);
    sim.set_in_transaction(false);
    // Here a wrong kind gives 2, not the 0 that the sending commands return: a caller must read 2
    // as not confirmed, whatever the cause.
    EXPECT_EQ(lib->potwierdzenie_paragonu(3), 2);  // wrong kind
    EXPECT_EQ(lib->zamkniecie_portu(1), 1);
    EXPECT_EQ(lib->potwierdzenie_paragonu(1), 2);  // no port
}

TEST_F(FiscalLibrary, CancellingAReceiptLeftOpen) {
    otworz();
    // The three results are 1 for a receipt cancelled, 2 for none open and 0 for not known or a
    // wrong kind. The status request alone is enough to find that nothing is open, so only ENQ
    // goes out.
    EXPECT_EQ(lib->anulowanie_paragonu(1), 2);  // none open: nothing sent
    EXPECT_EQ(sim.received(), ENQ);
    sim.clear();
    sim.set_in_transaction(true);
    EXPECT_EQ(lib->anulowanie_paragonu(1), 1);
    EXPECT_EQ(przyszlo(1), ENQ + ramka("0$e"));
    EXPECT_FALSE(sim.in_transaction());
    EXPECT_EQ(sim.cancellations(), 1);
    sim.clear();
    sim.set_in_transaction(true);
    sim.set_muted(true);
    EXPECT_EQ(lib->anulowanie_paragonu(1), 0);  // no answer: not known
    EXPECT_TRUE(sim.frames().empty());
    EXPECT_EQ(lib->anulowanie_paragonu(5), 0);
    EXPECT_TRUE(komunikaty.empty());
}

// A printer in error (status bit 3) takes nothing more: the command gives its message and 0.
TEST_F(FiscalLibrary, PrinterInErrorRefusesTheNextCommand) {
    otworz();
    ASSERT_EQ(lib->poczatek_paragonu(1), 1);
    sim.set_error(true);
    char nazwa[] = "Kawa", ilosc[] = "1", vat[] = "A", cena[] = "5,00", wartosc[] = "5,00";
    EXPECT_EQ(lib->linia_paragonu(1, nazwa, ilosc, vat, cena, wartosc, 1), 0);
    ASSERT_EQ(komunikaty.size(), 1u);
    // The literal is split because a hex escape takes in every hex digit that follows: written
    // together, \xB3 and the letter a would be read as one longer number.
    EXPECT_EQ(komunikaty[0].second,
              "Drukarka zg\xB3"
              "asza b\xB3\xB9"
              "d !");
    // The one frame is the receipt's opening, accepted before the error was set; the refused line
    // added none.
    EXPECT_EQ(sim.frames().size(), 1u);
}

TEST_F(FiscalLibrary, NeverOpenedPortGivesItsMessageAndSendsNothing) {
    // Closing a port that was never opened reports success but does not count as having closed
    // one: the commands below still give the message, whereas after a real closing they return 0
    // silently.
    EXPECT_EQ(lib->zamkniecie_portu(1), 1);  // changes nothing: still no port
    std::string a = "1,00", n = "A";
    EXPECT_EQ(lib->raport_dobowy(1), 0);
    EXPECT_EQ(lib->poczatek_paragonu(2), 0);
    EXPECT_EQ(lib->linia_paragonu(1, a.data(), a.data(), n.data(), a.data(), a.data(), 1), 0);
    EXPECT_EQ(lib->plat_euro(a.data(), a.data(), 1), 0);
    ASSERT_EQ(komunikaty.size(), 4u);
    for (const auto& [caption, text] : komunikaty) {
        EXPECT_EQ(caption, bladCaption);
        EXPECT_EQ(text, brakPortu);
    }
    EXPECT_EQ(a, "1,00");

    // With no handler the message goes to standard error, in UTF-8.
    lib->ustaw_komunikaty(nullptr);
    ::testing::internal::CaptureStderr();
    // The handler gets Windows-1250 bytes, but this fallback writes caption, colon, text and a
    // newline converted to UTF-8, so the expected text is written with plain Polish letters.
    EXPECT_EQ(lib->koniec_paragonu_std(a.data(), 1), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Błąd: Port nie został otwarty do transmisji.\n");
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(sim.received(), "");
}

TEST_F(FiscalLibrary, PortNameTakesTheFirstDigit) {
    EXPECT_EQ(lib->otwarcie_portu(3, 1), 0);  // no COM3 yet
    std::filesystem::create_symlink(sim.device_path(), dir + "/COM3");
    EXPECT_EQ(lib->otwarcie_portu(3, 2), 1);
    // Only the first character of the number written out is used, so 12 leads to COM1, as 19 does
    // below, and -5 leads to a name ending in a minus sign.
    EXPECT_EQ(lib->otwarcie_portu(12, 1), 1);  // COM1
    EXPECT_EQ(lib->otwarcie_portu(1, 1), 1);   // opening again releases the port held so far
    EXPECT_EQ(lib->otwarcie_portu(0, 1), 0);   // COM0
    EXPECT_EQ(lib->otwarcie_portu(-5, 1), 0);  // COM-
    std::filesystem::remove(dir + "/COM1");
    // With the COM1 name removed, 19 has nothing to open, which confirms that it does not look for
    // a COM19 or COM9.
    EXPECT_EQ(lib->otwarcie_portu(19, 1), 0);
    EXPECT_TRUE(komunikaty.empty());
}

TEST_F(FiscalLibrary, PortHeldByAnotherOpenerCannotBeOpened) {
    // The terminal's exclusive mark, which root passes by: set while the port is held, gone when
    // it is closed, or every later open but root's is refused while the terminal lives on.
    const auto wylaczny = [&] {
        // O_NOCTTY keeps the device from becoming the test's controlling terminal and O_NONBLOCK
        // keeps the open from waiting for a line signal.
        const int fd = ::open((dir + "/COM1").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) return errno == EBUSY;  // refused by the mark itself
        int excl = -1;
        // An open that succeeds proves nothing for root, so the mark itself is read from the
        // terminal; TIOCGEXCL gives a non-zero value while it is set.
        EXPECT_EQ(::ioctl(fd, TIOCGEXCL, &excl), 0);
        ::close(fd);
        return excl != 0;
    };
    otworz();
    EXPECT_TRUE(wylaczny());
    // A second loaded copy has its own port state, so it behaves like another program competing
    // for COM1. The port then passes back and forth, each holder closing before the other opens.
    TikparLib drugi(TIKPAR_SO);
    EXPECT_EQ(drugi.otwarcie_portu(1, 1), 0);
    EXPECT_EQ(lib->zamkniecie_portu(1), 1);
    EXPECT_FALSE(wylaczny());
    EXPECT_EQ(drugi.otwarcie_portu(1, 1), 1);
    EXPECT_EQ(drugi.zamkniecie_portu(1), 1);
    EXPECT_EQ(lib->otwarcie_portu(1, 1), 1);
}

TEST_F(FiscalLibrary, FailedOrClosedPortWaitsAndGivesZeroWithoutMessage) {
    // A failed opening is a different state from a port never opened: a command now returns 0
    // without a message, after a wait of at least 100 ms. A port opened and then closed is silent
    // in the same way.
    EXPECT_EQ(lib->otwarcie_portu(7, 1), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lib->raport_dobowy(1), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);

    otworz();
    EXPECT_EQ(lib->zamkniecie_portu(2), 1);
    EXPECT_EQ(lib->raport_dobowy(1), 0);
    EXPECT_TRUE(komunikaty.empty());
    EXPECT_EQ(sim.received(), "");
}

TEST_F(FiscalLibrary, ReportFrames) {
    otworz();
    EXPECT_EQ(lib->raport_dobowy(1), 1);
    EXPECT_EQ(lib->raport_dobowy(2), 1);
    // The whole frame is spelled out, check characters included, so it does not depend on the
    // simulator's calculation. Payload #r carries AE, which is the XOR of its bytes started from
    // FF: FF with 23 gives DC, and DC with 72 gives AE.
    const std::string dobowy = "\x1B\x50\x23\x72\x41\x45\x1B\x5C";
    EXPECT_EQ(przyszlo(2), ENQ + dobowy + ENQ + dobowy);

    sim.clear();
    std::string od = "2024-03-01", do_ = "2024-03-31";
    // Each date is sent as two-digit year, month and day, so 2024-03-01 becomes 24;03;01. The
    // number after the dates is reduced to a flag: 0 stays 0 and 7 is sent as 1.
    EXPECT_EQ(lib->raport_okresowy(od.data(), do_.data(), 0, 1), 1);
    EXPECT_EQ(lib->raport_okresowy(od.data(), do_.data(), 7, 2), 1);
    EXPECT_EQ(przyszlo(2), ENQ + ramka("24;03;01;24;03;31;0#o", "80") + ENQ + ramka("24;03;01;24;03;31;1#o"));
    EXPECT_EQ(od, "2024-03-01");

    sim.clear();
    std::string krotka = "24-3-1";
    // A date of only 6 characters is refused with a message before the status request, so not even
    // ENQ goes out.
    EXPECT_EQ(lib->raport_okresowy(krotka.data(), do_.data(), 0, 1), 0);
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].first, bladCaption);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(sim.received(), "");
    EXPECT_TRUE(komunikaty.size() == 1 && sim.frames().empty());
}

// A whole receipt against the simulator, which follows the receipt state; also its time.
TEST_F(FiscalLibrary, ThreeLineReceipt) {
    otworz();
    std::string nazwa1 = "Kawa", ilosc1 = "2 szt", vat1 = "A", cena1 = "5,00", wartosc1 = "10,00";
    // Ż u r e k , space ł ó d ź
    std::string nazwa2 =
                    "\xAFurek, \xB3\xF3"
                    "d\x9F",
                ilosc2 = "1,5 kg", vat2 = "A1", cena2 = "3,20", wartosc2 = "4,80";
    // All Polish letters in Windows-1250, then a byte already in Mazovia (0x86) that is not a Windows-1250 letter.
    std::string nazwa3 = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\x86";
    // The expected bytes stand in the same order as nazwa3: B9 becomes 86, E6 becomes 8D and so
    // on. The last byte, already 86, must pass through unchanged.
    std::string mazovia3 = "\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1\x86";
    // The total is sent as the caller gives it: the three lines come to 17,50, yet the closing
    // carries 12.50. The empty VAT text tests a line without a rate letter.
    std::string ilosc3 = "1", vat3 = "", cena3 = "2,70", wartosc3 = "2,70", suma = "12,50";

    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lib->poczatek_paragonu(1), 1);
    EXPECT_TRUE(sim.in_transaction());
    EXPECT_EQ(lib->linia_paragonu(1, nazwa1.data(), ilosc1.data(), vat1.data(), cena1.data(), wartosc1.data(), 1), 1);
    EXPECT_EQ(lib->linia_paragonu(12, nazwa2.data(), ilosc2.data(), vat2.data(), cena2.data(), wartosc2.data(), 2), 1);
    EXPECT_EQ(lib->linia_paragonu(3, nazwa3.data(), ilosc3.data(), vat3.data(), cena3.data(), wartosc3.data(), 1), 1);
    EXPECT_EQ(lib->koniec_paragonu_std(suma.data(), 1), 1);
    double sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "[ receipt  ] three-line receipt took " << sekundy << " s\n";
    RecordProperty("three_line_receipt_seconds", std::to_string(sekundy));
    // Five commands make up this receipt, and together they must take at least 3.9 s; changing the
    // library's waits can break this bound.
    EXPECT_GE(sekundy, 3.9);

    const std::string linia1 = "1$lKawa\r2 szt\rA/5.00/10.00/";
    ASSERT_EQ(linia1.size(), 27u);
    const std::string linia2 =
        "12$l\xA1urek, \x92\xA2"
        "d\xA6\r1.5 kg\rA/3.20/4.80/";
    // Without a rate letter a zero byte stands in its place. It is added as a one-character string
    // because a zero inside a literal would end the text there.
    const std::string linia3 = "3$l" + mazovia3 + "\r1\r" + std::string(1, '\0') + "/2.70/2.70/";
    EXPECT_EQ(przyszlo(5), ENQ + ramka("0$h") + ENQ + ramka(linia1) + ENQ + ramka(linia2) + ENQ + ramka(linia3) + ENQ +
                               ramka("1;0$e00A\r12.50/12.50/", "C8"));
    for (const auto& f : sim.frames()) EXPECT_TRUE(f.check_ok) << PrinterSim::hex(f.bytes);
    EXPECT_EQ(sim.frames()[0].bytes, "\x1B\x50\x30\x24\x68\x38\x33\x1B\x5C");
    EXPECT_EQ(sim.frames()[1].bytes.size(), 33u);
    EXPECT_FALSE(sim.in_transaction());
    EXPECT_TRUE(komunikaty.empty());

    // The caller's texts are converted in place.
    EXPECT_EQ(nazwa2,
              "\xA1urek, \x92\xA2"
              "d\xA6");
    EXPECT_EQ(nazwa3, mazovia3);
    EXPECT_EQ(ilosc2, "1.5 kg");
    EXPECT_EQ(cena2, "3.20");
    EXPECT_EQ(wartosc1, "10.00");
    EXPECT_EQ(suma, "12.50");
    // Only the first letter of the VAT text goes into the frame, as A in linia2, and the caller's
    // A1 is left as it was.
    EXPECT_EQ(vat2, "A1");
}

// A printer that takes 2.5 s a line answers the status request only when the line is out: every
// line and the closing are still taken, each after its line.
TEST_F(FiscalLibrary, SlowLinesAreWaitedFor) {
    otworz();
    sim.set_line_time(std::chrono::milliseconds(2500));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lib->poczatek_paragonu(1), 1);
    for (int i = 1; i <= 3; ++i) {
        // The texts are built anew for each line because the previous call has already turned
        // their commas into dots.
        std::string nazwa = "Kawa", ilosc = "1 szt", vat = "A", cena = "5,00", wartosc = "5,00";
        EXPECT_EQ(lib->linia_paragonu(i, nazwa.data(), ilosc.data(), vat.data(), cena.data(), wartosc.data(), 1), 1)
            << i;
    }
    std::string suma = "15,00";
    EXPECT_EQ(lib->koniec_paragonu_std(suma.data(), 1), 1);
    const double sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "[ receipt  ] three slow lines took " << sekundy << " s\n";
    // Three lines at 2.5 s each give the 7.5 s: the closing cannot be accepted before the last
    // line is out.
    EXPECT_GE(sekundy, 7.5);
    EXPECT_TRUE(sim.wait_for_frames(5, std::chrono::milliseconds(2000)));
    EXPECT_EQ(sim.frames().size(), 5u);
    EXPECT_EQ(sim.closings(), 1);
    EXPECT_TRUE(komunikaty.empty());
}

// One closing to try: how to send it, the payload expected without frame and check characters, and
// what the caller's texts must look like afterwards.
struct Zamkniecie {
    const char* nazwa;
    std::function<int(TikparLib&)> wyslij;
    std::string dane;
    std::function<void()> sprawdz_teksty;
};

TEST_F(FiscalLibrary, ClosingPaymentFormAndEuroPayloads) {
    otworz();
    std::string f1[5] = {"0,50", "12,50", "", "0", "3,5"};
    std::string puste[5] = {"", "", "", "", ""};
    std::string d1[6] = {"10.00", "", "", "", "", ""}, n1 = "AB", z1 = "10.00";
    std::string d2[6] = {"10.00", "", "", "", "5.00", ""}, n2 = "AB", z2 = "10.00";
    std::string d3[6] = {"", "0", "0,00", "0.009", "-5", ""}, n3 = "XYZ", z3 = "";
    // In d3 the second to fifth amounts are empty, zero, below one grosz or negative, and each
    // counts as absent. In d4 the third amount, 0,50, is absent as well while 1,00 counts as
    // present, so its place is skipped and the later ones move up.
    std::string d4[6] = {"0,00", "1,00", "0,50", "3,00", "4,00", "5,00"}, n4 = "NN", z4 = "15,00";
    std::string e1 = "4,0000", e2 = "25,00", suma = "0,00";
    // The arrays and texts are captured by reference because the call converts them in place and
    // the checks read them afterwards; the number d is copied, as it is gone once this helper
    // returns.
    auto formy_2 = [](int d, std::string(&a)[6], std::string& n, std::string& z) {
        return [d, &a, &n, &z](TikparLib& l) {
            return l.koniec_paragonu_formy_2(d, a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(),
                                             a[5].data(), n.data(), z.data(), 1);
        };
    };
    // Nine carriage returns in a row are nine empty text fields, which the formy_1 payload carries
    // in both cases here.
    const std::string cr9(9, '\r');
    const std::vector<Zamkniecie> przypadki = {
        {"formy_1, A1 0,50 absent but copied",
         [&](TikparLib& l) {
             return l.koniec_paragonu_formy_1(f1[0].data(), f1[1].data(), f1[2].data(), f1[3].data(), f1[4].data(), 2);
         },
         "0;0;1;0;0;1;0;0;0;0;0$x00A" + cr9 + "3.5/0/0.50/12.50//0/0/0/0/",
         [&] {
             EXPECT_EQ(f1[0], "0.50");
             EXPECT_EQ(f1[4], "3.5");
         }},
        {"formy_1, all empty",
         [&](TikparLib& l) {
             return l.koniec_paragonu_formy_1(puste[0].data(), puste[1].data(), puste[2].data(), puste[3].data(),
                                              puste[4].data(), 1);
         },
         "0;0;1;0;0;0;0;0;0;0;0$x00A" + cr9 + "/0/////0/0/0/", [] {}},
        {"formy_2, only A1", formy_2(2, d1, n1, z1), "0;0;1;0;0;0;0;0;2;0;1;$y\r\r0\r10.00/10.00/0/10.00/0/", [] {}},
        {"formy_2, A5 with N", formy_2(2, d2, n2, z2),
         "0;0;1;0;0;0;0;0;2;0;1;4;$y\r\r0\rAB\r10.00/10.00/0/10.00/5.00/0/", [] {}},
        {"formy_2, nothing present, N ignored", formy_2(0, d3, n3, z3), "0;0;1;0;0;0;0;0;0;0;0;$y\r\r0\r//0//0/",
         [] {}},
        {"formy_2, A3 absent among present ones", formy_2(9, d4, n4, z4),
         "0;0;1;0;0;0;0;0;9;0;0;1;1;4;1;$y\r\r0\r\r\rNN\r\r15.00/15.00/0/0.00/1.00/3.00/4.00/5.00/0/",
         [&] {
             // The first amount is an exception: 0,00 sets its flag to 0 but is still converted
             // and sent, whereas an absent later amount is dropped from the frame altogether.
             EXPECT_EQ(d4[0], "0.00");
             EXPECT_EQ(d4[1], "1.00");
             EXPECT_EQ(d4[2], "0,50");  // absent: neither sent nor converted
             EXPECT_EQ(z4, "15.00");
         }},
        {"plat_euro", [&](TikparLib& l) { return l.plat_euro(e1.data(), e2.data(), 1); },
         "99;$z4.0000\r25.00\r25.00\r0\r0\r",
         [&] {
             EXPECT_EQ(e1, "4.0000");
             EXPECT_EQ(e2, "25.00");
         }},
        {"std, total 0,00", [&](TikparLib& l) { return l.koniec_paragonu_std(suma.data(), 1); }, "1;0$e00A\r0.00/0.00/",
         [] {}},
    };
    ASSERT_EQ(std::string("0;0;1;0;0;0;0;0;0;0;0$x00A" + cr9 + "/0/////0/0/0/").size(), 48u);
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        sim.clear();
        // A closing ends the simulator's transaction, so each case has to open one again before it
        // sends.
        sim.set_in_transaction(true);
        EXPECT_EQ(p.wyslij(*lib), 1);
        EXPECT_EQ(przyszlo(1), ENQ + ramka(p.dane));
        p.sprawdz_teksty();
    }
    EXPECT_FALSE(sim.in_transaction());
    EXPECT_TRUE(komunikaty.empty());
}

TEST_F(FiscalLibrary, WrongTransactionStateGivesItsMessageAndSendsNothingMore) {
    otworz();
    std::string nazwa = "\xAF", ilosc = "2,5", vat = "A", cena = "1,00", suma = "1,00";
    struct Przypadek {
        unsigned char status;
        std::function<int()> wyslij;
        std::string komunikat;
    };
    // The statuses differ in several bits, but only the one worth 2 decides: 62 and E2 have it and
    // mean a receipt is open, 60 and F5 do not. None has bit 3 set, which would bring the printer
    // error message instead.
    const std::vector<Przypadek> przypadki = {
        {0x62, [&] { return lib->poczatek_paragonu(1); }, jestTransakcja},
        {0xE2, [&] { return lib->raport_dobowy(1); }, jestTransakcja},
        {0x60,
         [&] { return lib->linia_paragonu(1, nazwa.data(), ilosc.data(), vat.data(), cena.data(), cena.data(), 1); },
         nieJestTransakcja},
        {0x60, [&] { return lib->koniec_paragonu_std(suma.data(), 1); }, nieJestTransakcja},
        {0xF5, [&] { return lib->plat_euro(suma.data(), suma.data(), 1); }, nieJestTransakcja},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(static_cast<int>(p.status));
        sim.clear();
        komunikaty.clear();
        sim.set_forced_status(p.status);
        EXPECT_EQ(p.wyslij(), 0);
        ASSERT_EQ(komunikaty.size(), 1u);
        EXPECT_EQ(komunikaty[0].first, "Wiru");
        EXPECT_EQ(komunikaty[0].second, p.komunikat);
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(sim.received(), ENQ);
    }
    // The state is checked before the texts are converted, so a refused command leaves the letter
    // and the commas as they were and can be repeated with the same texts.
    EXPECT_EQ(nazwa, "\xAF");
    EXPECT_EQ(ilosc, "2,5");
    EXPECT_EQ(suma, "1,00");
}

TEST_F(FiscalLibrary, MutedPrinterGivesZeroWithoutMessage) {
    otworz();
    sim.set_muted(true);
    EXPECT_EQ(lib->poczatek_paragonu(1), 0);
    std::this_thread::sleep_for(20ms);
    // Silence is not taken for readiness: after the unanswered ENQ the opening frame is held back.
    EXPECT_EQ(sim.received(), ENQ);
    EXPECT_TRUE(komunikaty.empty());
}

// Bytes waiting from before (a late answer to a killed process, noise) are dropped before the status
// request: only the answer to it decides.
TEST_F(FiscalLibrary, StaleInputIsDroppedBeforeTheStatusRequest) {
    otworz();
    sim.send_raw("\x62");  // left over: "a receipt open"
    // The pause lets the stray byte reach the library's input before the command runs; arriving
    // later, it would be taken for the answer itself. Read as the status, 62 would have refused
    // this opening.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(lib->poczatek_paragonu(1), 1);
    EXPECT_EQ(przyszlo(1), ENQ + ramka("0$h", "83"));
    EXPECT_TRUE(komunikaty.empty());

    sim.clear();
    sim.send_raw("\x60\x60");  // left over: "no receipt open", while one is
    std::this_thread::sleep_for(20ms);
    char suma[] = "5,00";
    EXPECT_EQ(lib->koniec_paragonu_std(suma, 1), 1);
    EXPECT_TRUE(komunikaty.empty());
}

TEST_F(FiscalLibrary, FrameOfThreeHundredBytesIsSentAndALongerOneIsRefused) {
    otworz();
    sim.set_forced_status(0x62);
    // With a one-character number, quantity, rate, price and value, the payload is 12 bytes longer
    // than the name: 282 gives 294, and the 6 frame bytes make exactly 300. One more letter gives
    // 301.
    std::string nazwa(282, 'x'), jeden = "1", vat = "A";
    EXPECT_EQ(lib->linia_paragonu(1, nazwa.data(), jeden.data(), vat.data(), jeden.data(), jeden.data(), 1), 1);
    EXPECT_TRUE(sim.wait_for_frames(1, 2s));
    ASSERT_EQ(sim.frames().size(), 1u);
    EXPECT_EQ(sim.frames()[0].bytes.size(), 300u);
    EXPECT_TRUE(sim.frames()[0].check_ok);

    sim.clear();
    std::string dluga(283, 'x'), ilosc = "1,5";
    EXPECT_EQ(lib->linia_paragonu(1, dluga.data(), ilosc.data(), vat.data(), jeden.data(), jeden.data(), 1), 0);
    ASSERT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(komunikaty[0].first, bladCaption);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(sim.received(), "");
    // The length is checked before the status request and before conversion is written back, so
    // the comma survives the refusal.
    EXPECT_EQ(ilosc, "1,5");
}

}  // namespace

namespace {

// Texts on a page the process may read but not write: a write back would crash.
class TylkoDoOdczytu {
public:
    // The page is filled while still writable, each text with its closing zero, and only then made
    // read-only. The texts and their zeros must fit together in the 4096 bytes, as nothing here
    // checks it.
    explicit TylkoDoOdczytu(const std::vector<std::string>& teksty) {
        strona_ = mmap(nullptr, rozmiar_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        char* p = static_cast<char*>(strona_);
        for (const std::string& t : teksty) {
            std::memcpy(p, t.c_str(), t.size() + 1);
            wskazniki_.push_back(p);
            p += t.size() + 1;
        }
        mprotect(strona_, rozmiar_, PROT_READ);
    }
    ~TylkoDoOdczytu() { munmap(strona_, rozmiar_); }
    char* operator[](size_t i) const { return wskazniki_[i]; }

private:
    static constexpr size_t rozmiar_ = 4096;
    void* strona_ = nullptr;
    std::vector<char*> wskazniki_;
};

// Texts that need no conversion are only read, so a caller may pass constants.
TEST_F(FiscalLibrary, TextsThatNeedNoConversionAreOnlyRead) {
    otworz();
    // The forced status reports an open receipt throughout, so the closings and the line can
    // follow one another in an order that a real receipt would not allow.
    sim.set_forced_status(0x62);
    // These texts already use dots and plain letters, so there is nothing to convert. A library
    // that wrote back even identical bytes would end the test program with a memory fault.
    const TylkoDoOdczytu t({"12.50", "Kawa", "2 szt", "A", "5.00", "10.00", "4.0000"});
    EXPECT_EQ(lib->koniec_paragonu_std(t[0], 1), 1);
    EXPECT_EQ(lib->linia_paragonu(1, t[1], t[2], t[3], t[4], t[5], 1), 1);
    EXPECT_EQ(lib->plat_euro(t[6], t[0], 1), 1);
    EXPECT_EQ(lib->koniec_paragonu_formy_1(t[0], t[4], t[5], t[0], t[4], 1), 1);
    EXPECT_TRUE(sim.wait_for_frames(4, 2s));
    EXPECT_EQ(sim.frames()[0].payload, "1;0$e00A\r12.50/12.50/");
    EXPECT_EQ(sim.frames()[1].payload, "1$lKawa\r2 szt\rA/5.00/10.00/");
    EXPECT_TRUE(komunikaty.empty());
}

}  // namespace
