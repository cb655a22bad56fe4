// The stocktaking window: the list without its fixed row, the count bound to the row it was opened
// for, the execution's messages and the two printouts.
#include "core/Sortowanie_list.h"
#include "main/ui/Okno_glowne.h"
#include "platform/messages/Guarded.h"
#include "platform/messages/Messages.h"
#include "stock/ui/Inwentaryzacja.h"
#include "tests/stock/InwentaryzacjaFixture.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

class Okno_inwentaryzacji : public Inwentaryzacja {
protected:
    void SetUp() override {
        Inwentaryzacja::SetUp();
        Proc->IBTransaction1.commit();
        Sortowanie_inwentaryzacja = "KOD_TW";
        Inwent = new TInwent;
        Aktual_ilosc = new TAktual_ilosc;
        Inwent->Podglad = [this](const report::Document& d) { podglady.push_back(d); };
    }
    void TearDown() override {
        delete Aktual_ilosc;
        Aktual_ilosc = nullptr;
        delete Inwent;
        Inwent = nullptr;
        Inwentaryzacja::TearDown();
    }
    // The texts of the first page's detail rows, one row joined by "|".
    static QStringList wiersze(const report::Document& d) {
        std::map<double, QStringList> w;
        for (const report::Item& i : d.pages.at(0))
            if (i.kind == report::Item::Kind::Text) w[i.rect.top()] << i.text;
        QStringList out;
        for (const auto& [y, t] : w)
            if (t.value(0) == "1" || t.value(0) == "2" || t.value(0) == "3" || t.value(0) == "4") out << t.join('|');
        return out;
    }
    std::vector<report::Document> podglady;
};

TEST_F(Okno_inwentaryzacji, CountGoesToTheRowItWasOpenedForAndTheListIsBookedOnce) {
    msg::MessageRecorder boxes(msg::Answer::Yes);
    Inwent->Odswiez();
    EXPECT_TRUE(Inwent->Query1.isEmpty());  // the fixed row is never listed
    Inwent->Tworz_listeClick();
    EXPECT_EQ(boxes.lastText(), "Lista towarów została utworzona !");
    EXPECT_EQ(Inwent->Query1.fetchAll(), 3);
    Inwent->Tworz_listeClick();
    EXPECT_EQ(boxes.lastText(), "Lista już istnieje !");

    Inwent->PoczatekClick();
    Inwent->IloscClick();
    ASSERT_TRUE(Aktual_ilosc->isVisible());
    EXPECT_EQ(Aktual_ilosc->Label2->text(), "A");
    EXPECT_EQ(Aktual_ilosc->Edit1->text().toStdString(), "10");
    Inwent->KoniecClick();  // the list moves while the dialog is open
    Aktual_ilosc->Edit1->setText("7.5");
    msg::guarded([] { Aktual_ilosc->Button1Click(); });
    EXPECT_EQ(boxes.lastText(), "'7.5' nie jest poprawną wartością liczbową.");
    EXPECT_TRUE(Aktual_ilosc->isVisible());
    Aktual_ilosc->Edit1->setText("8");
    Aktual_ilosc->Button1Click();
    EXPECT_FALSE(Aktual_ilosc->isVisible());
    EXPECT_EQ(Inwent->Query1.asString("KOD_TW"), "B");  // the row after the one counted
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(column("select KOD_TW || '|' || coalesce(ROZNICA, '-') from INWENT where ID_INW <> 0 order by KOD_TW"),
              (QStringList{"A|-2.000", "B|-", "C|-"}));  // not counted: no difference yet
    Proc->IBTransaction1.commit();

    Inwent->Wydruk_pustyClick();
    Inwent->Wydruk_pelnyClick();
    ASSERT_EQ(podglady.size(), 2u);
    EXPECT_EQ(wiersze(podglady[0]).join('/').toStdString(),
              "1|A|A|szt.|10.000||/2|B|B|szt.|5.000||/3|C|C|szt.|3.000||");
    EXPECT_EQ(wiersze(podglady[1]).join('/').toStdString(),
              "1|A|A|szt.|10.000|8.000|-2.000/2|B|B|szt.|5.000|5.000|/3|C|C|szt.|3.000|3.000|");

    Inwent->WykonanieClick();
    EXPECT_EQ(boxes.lastText(), "Inwentaryzacja została wykonana !");
    Inwent->WykonanieClick();
    EXPECT_EQ(boxes.lastText(), Komunikat_juz_wykonana);
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(column("select TYP_DOK || '|' || WART_BU from L_DOKUMENTY"), QStringList{"RW|24.60"});
    EXPECT_EQ(stany().at("A"), "8.000");
    Proc->IBTransaction1.commit();

    Inwent->Usun_listeClick();
    EXPECT_EQ(boxes.lastText(), "Inwentaryzacja została usunięta !");
    EXPECT_TRUE(Inwent->Query1.isEmpty());
}

// The dialog offers the book as it is now; an offer a sale made stale is refused at "OK" and the
// dialog stays open with the book as it is then, which "OK" books as the count.
TEST_F(Okno_inwentaryzacji, AStaleOfferIsShownAgainAsTheBookIsNow) {
    msg::MessageRecorder boxes(msg::Answer::Yes);
    Inwent->Tworz_listeClick();
    auto sprzedaz = [&] {
        Proc->IBTransaction1.ensureStarted();
        sql("update L_TOWARY set STAN_TW = STAN_TW - 1 where ID_TW = :A", {{"A", a}});
        Proc->IBTransaction1.commit();
    };
    sprzedaz();
    Inwent->Odswiez();
    Inwent->PoczatekClick();
    Inwent->IloscClick();
    EXPECT_EQ(Aktual_ilosc->Edit1->text(), "9");  // not the list's 10
    sprzedaz();
    Aktual_ilosc->Button1Click();
    EXPECT_EQ(boxes.lastText(), Komunikat_stanu_zmienionego("A", "9", "8"));
    EXPECT_TRUE(Aktual_ilosc->isVisible());
    EXPECT_EQ(Aktual_ilosc->Edit1->text(), "8");
    Aktual_ilosc->Button1Click();
    EXPECT_FALSE(Aktual_ilosc->isVisible());
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(column("select STAN_TW || '|' || STAN_MAG || '|' || ROZNICA from INWENT where KOD_TW = 'A'"),
              QStringList{"8.000|8.000|0.000"});
    Proc->IBTransaction1.commit();
}

// The busy notice shows while the list is made and while it is executed, and is gone before
// every message, a refusal's too.
TEST_F(Okno_inwentaryzacji, BusyNoticeWhileTheListIsMadeAndExecuted) {
    struct Pokazy : QObject {
        QStringList teksty;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show) teksty << static_cast<TPanel_zajetosci*>(o)->text();
            return false;
        }
    } pokazy;
    Inwent->Panel2->installEventFilter(&pokazy);
    msg::MessageRecorder boxes(msg::Answer::Yes);
    std::vector<bool> ukryty;
    boxes.onMessage = [&](const msg::Message&) { ukryty.push_back(Inwent->Panel2->isHidden()); };
    Inwent->show();

    Proc->IBTransaction1.ensureStarted();
    sql("update L_TOWARY set TYP_TW = 'X' where TYP_TW = 'T'");
    Proc->IBTransaction1.commit();
    Inwent->Odswiez();
    Inwent->Tworz_listeClick();
    EXPECT_EQ(boxes.lastText(), "Brak towarów w kartotece !");
    Proc->IBTransaction1.ensureStarted();
    sql("update L_TOWARY set TYP_TW = 'T' where TYP_TW = 'X'");
    Proc->IBTransaction1.commit();
    Inwent->Tworz_listeClick();
    EXPECT_EQ(boxes.lastText(), "Lista towarów została utworzona !");
    Inwent->WykonanieClick();
    EXPECT_EQ(boxes.lastText(), "Inwentaryzacja została wykonana !");
    Inwent->WykonanieClick();
    EXPECT_EQ(boxes.lastText(), Komunikat_juz_wykonana);

    const QString tworzenie = "Trwa tworzenie listy towarów...", wykonanie = "Trwa wykonywanie inwentaryzacji...";
    EXPECT_EQ(pokazy.teksty, (QStringList{tworzenie, tworzenie, wykonanie, wykonanie}));
    EXPECT_EQ(ukryty, std::vector<bool>(boxes.messages().size(), true));
    EXPECT_TRUE(Inwent->Panel2->isHidden());
    Inwent->Panel2->removeEventFilter(&pokazy);
    Inwent->hide();
}

// By code and by name, both ways, the list shows the plain statement's rows in its order: ties,
// rows without a code or a name, the fixed row left out; a title click on the new order's last row
// keeps it current.
TEST_F(Okno_inwentaryzacji, TheListShowsThePlainOrderByCodeAndNameAndKeepsTheRowOnATitleClick) {
    Proc->IBTransaction1.ensureStarted();
    sql("execute block as declare i integer = 1; begin while (i <= 90) do begin"
        " insert into INWENT (ID_INW, ID_TW, KOD_TW, NAZWA_TW) values (mod(:i * 29, 97) + 10, :i,"
        " iif(mod(:i, 8) = 0, null, 'K' || mod(:i * 7, 15)), iif(mod(:i, 9) = 0, null, 'Towar ' || mod(:i * 5, 20)));"
        " i = i + 1; end end");
    Proc->IBTransaction1.commit();
    for (const QString sort : {"KOD_TW", "KOD_TW DESC", "NAZWA_TW", "NAZWA_TW DESC"}) {
        SCOPED_TRACE(sort.toStdString());
        const bool desc = sort.endsWith("DESC");
        const QString kolumna = QString(sort).remove(" DESC");
        std::vector<qint64> plain;
        for (const QString& k : column("select ID_INW from INWENT where ID_INW <> 0 order by " + sort + ", ID_INW" +
                                       (desc ? " desc" : "")))
            plain.push_back(k.toLongLong());
        ASSERT_EQ(plain.size(), 90u);

        Sortowanie_inwentaryzacja = sort;
        Inwent->Odswiez();
        std::vector<qint64> pokazane;
        for (Inwent->Query1.first(); !Inwent->Query1.eof(); Inwent->Query1.next())
            pokazane.push_back(Inwent->Query1.asInt("ID_INW"));
        EXPECT_EQ(pokazane, plain);

        Sortowanie_inwentaryzacja = desc ? kolumna : kolumna == "KOD_TW" ? "NAZWA_TW" : "KOD_TW";
        Inwent->Odswiez();
        ASSERT_TRUE(Inwent->Idz_do(plain.back()));
        msg::MessageRecorder rec;
        msg::guarded([&] { Inwent->RxDBGrid1TitleBtnClick(kolumna); });
        EXPECT_TRUE(rec.texts().isEmpty());
        EXPECT_EQ(Sortowanie_inwentaryzacja, sort);
        EXPECT_EQ(Inwent->Query1.asInt("ID_INW"), plain.back());
        EXPECT_EQ(Inwent->Query1.currentRow(), int(plain.size()) - 1);
    }
}

}  // namespace
