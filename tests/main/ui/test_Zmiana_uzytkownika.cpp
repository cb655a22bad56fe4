// A list stays usable when its cursor is closed under it: the change of user commits the
// transaction the lists read through, and scrolling afterwards reads further rows.
#include "core/Haslo.h"
#include "core/Procedury.h"
#include "guests_rooms/ui/Goscie.h"
#include "main/ui/Okno_glowne.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "tests/support/db/TestDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include <exception>

namespace {

class Zmiana_uzytkownika : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Wykonaj_sql("insert into UZYTKOWNICY (KOD_UZYT, NAME, STATUS, PASS) values ('JAN', 'Jan', 'KIEROWNIK', :P)",
                    {{"P", Hasz_hasla("tajne1")}});
        for (int i = 0; i < kGoscie; ++i)
            Wykonaj_sql("insert into L_GOSCIE (NAZWA_GO, ID_FI) values (:N, 0)",
                        {{"N", QString("Gość %1").arg(i, 3, 10, QChar('0'))}});
        okno = std::make_unique<TOkno_gl>();
        ASSERT_TRUE(okno->Start_po_polaczeniu("TESTKOMP"));
        okno->Wybor1->setEditText("Jan");
        okno->MaskEdit1->setText("tajne1");
        msg::guarded([this] { okno->Button1Click(); });
        ASSERT_TRUE(okno->Zalogowany());

        Sortowanie_goscie = "NAZWA_GO";
        Filtr_goscie.czysc();
        Goscie = new TGoscie;
        Goscie->resize(600, 325);
        Goscie->show();
        Odswiez_goscie();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        delete Goscie;
        Goscie = nullptr;
        okno.reset();
        Kod_uzytkownika.clear();
        DbTest::TearDown();
    }

    // Drags the grid's scroll bar to its end, as often as the list grows; the error of a read
    // that escaped is returned (Qt would abort on it).
    QString przewin_do_konca() {
        for (int i = 0; i < 10; ++i) {
            QScrollBar* pasek = Goscie->RxDBGrid1->verticalScrollBar();
            try {
                pasek->setValue(pasek->maximum());
            } catch (const std::exception& e) {
                return QString::fromUtf8(e.what());
            }
            QCoreApplication::processEvents();
            if (Goscie->RxDBGrid1->model()->rowCount() == kGoscie) break;
        }
        return {};
    }

    static constexpr int kGoscie = 70;  // more than the first screen the list reads
    msg::MessageRecorder boxes;
    std::unique_ptr<TOkno_gl> okno;
};

TEST_F(Zmiana_uzytkownika, ScrollingTheGuestListAfterItReadsOnToTheEnd) {
    ASSERT_LT(Goscie->Query1.fetchedRows(), kGoscie);
    Goscie->NaprzodClick();
    Goscie->NaprzodClick();
    const qint64 trzeci = Goscie->Query1.asInt("ID_GO");

    msg::guarded([this] { okno->Zmianauytkownika1Click(); });
    ASSERT_FALSE(Proc->IBTransaction1.isActive());
    // The change of user closed the list; the next user opens it again.
    EXPECT_FALSE(Goscie->isVisible());
    Goscie->show();
    QCoreApplication::processEvents();

    EXPECT_EQ(przewin_do_konca(), QString());
    EXPECT_EQ(Goscie->RxDBGrid1->model()->rowCount(), kGoscie);
    EXPECT_EQ(Goscie->Query1.fetchedRows(), kGoscie);
    EXPECT_FALSE(Goscie->Query1.cursorLost());
    // The reopened list stands on the guest it stood on.
    EXPECT_EQ(Goscie->Query1.asInt("ID_GO"), trzeci);
    const int nazwa = Goscie->Query1.fieldIndex("NAZWA_GO");
    EXPECT_EQ(Goscie->Query1.value(kGoscie - 1, nazwa).toString(),
              QString("Gość %1").arg(kGoscie - 1, 3, 10, QChar(u'0')));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();

    // The navigation buttons read on as well.
    Goscie->KoniecClick();
    EXPECT_EQ(Goscie->Query1.recNo(), kGoscie);
}

TEST_F(Zmiana_uzytkownika, TheEndButtonAfterItReachesTheLastGuest) {
    msg::guarded([this] { okno->Zmianauytkownika1Click(); });
    Goscie->show();
    EXPECT_NO_THROW(Goscie->KoniecClick());
    QCoreApplication::processEvents();
    Goscie->KoniecClick();
    EXPECT_EQ(Goscie->Query1.recNo(), kGoscie);
    EXPECT_FALSE(Goscie->Koniec->isEnabled());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
}

}  // namespace
