#include "stock/Inwentaryzacja.h"

#include "core/Dokumenty.h"
#include "core/Klasy.h"
#include "core/Numeracja.h"
#include "core/Teksty.h"
#include "core/Ustawienia_dokumentow.h"
#include "platform/messages/Odmowa.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace {

// The list's fixed row held to the end of the unit of work: a second creation or execution waits
// for none and is refused.
void zajmij_liste(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    try {
        q.setSql(QStringLiteral("select ID_INW from INWENT where ID_INW = 0 with lock"));
        q.open();
        q.fetchAll();
    } catch (const db::Error&) {
        throw msg::Odmowa(
            QStringLiteral(
                "Inwentaryzacja jest w tej chwili zmieniana na innym stanowisku. Spróbuj ponownie za chwilę."),
            msg::Kind::Warning);
    }
}

// A statement over the whole list (making it, deleting it) writes the change of the list's count as
// one row of LISTY_ILE (sign times the rows it touched) while INWENT_LICZ stands aside: a row per
// article, summed up later, would leave as many deleted versions, read by every count while an
// older snapshot lives.
int cala_lista(Stanowisko& st, const QString& sql, int znak) {
    Ustawienie_transakcji cala(st, "WIRU_INWENT_CALA");
    const int n = Wykonaj(st, sql);
    cala.zdejmij();
    if (n > 0)
        Wykonaj(st, QStringLiteral("insert into LISTY_ILE (TABELA, ARCH, ILE) values ('INWENT', 'N', :N)"),
                {{"N", znak * n}});
    return n;
}

bool wykonana(Stanowisko& st) {
    return Liczba(st, QStringLiteral("select count(*) from INWENT where ID_INW <> 0 and WYK = 'T'")) > 0;
}

struct Roznica {
    int id_tw = 0;
    db::Decimal ilosc;  // the absolute difference
    Kwota cena_n, cena_b;
    QString kod_vat;
    double vat_p = 0;
};

// The differences of one sign whose article is still in the goods file. The codes of the rows
// whose article is gone go to `usuniete`; an article without a purchase price is valued at zero
// and its code goes to `bez_ceny`.
std::vector<Roznica> roznice(Stanowisko& st, bool braki, QStringList& usuniete, QStringList& bez_ceny) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select I.ID_TW, I.KOD_TW, abs(I.ROZNICA) as ILOSC, T.ID_TW as JEST, T.CENA_ZAK_N,"
                            " T.CENA_ZAK_B, T.KOD_VAT, T.VAT_P from INWENT I left join L_TOWARY T on T.ID_TW = I.ID_TW"
                            " where I.ID_INW <> 0 and I.ROZNICA %1 0 order by I.KOD_TW, I.ID_INW")
                 .arg(braki ? QLatin1String("<") : QLatin1String(">")));
    q.open();
    std::vector<Roznica> w;
    const int n = q.fetchAll();
    w.reserve(n);
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        const QString kod = q.asString("KOD_TW").trimmed();
        if (q.isNull("JEST")) {
            usuniete << kod;
            continue;
        }
        Roznica r;
        r.id_tw = int(q.asInt("ID_TW"));
        r.ilosc = q.asDecimal("ILOSC");
        if (q.isNull("CENA_ZAK_N")) {
            bez_ceny << kod;
        } else {
            r.cena_n = Kwota::z_pola(q, "CENA_ZAK_N");
            r.cena_b = Kwota::z_pola(q, "CENA_ZAK_B");
        }
        r.kod_vat = q.asString("KOD_VAT");
        r.vat_p = q.asDouble("VAT_P");
        w.push_back(r);
    }
    return w;
}

// One document of the differences of one sign, its lines and its stock; its key and full number.
std::pair<int, QString> zapisz_dokument(Stanowisko& st, const QString& typ, const std::vector<Roznica>& linie,
                                        const QString& dzis, const QString& czas) {
    const int nr = numeracja::Nastepny_nr_dokumentu(st, typ, dzis);
    const QString caly_nr = numeracja::Pelny_numer(st, QString::number(nr), dzis);
    int id = 0;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral(
            "insert into L_DOKUMENTY (ROK, MIESIAC, TYP_DOK, DATA_WST, GODZ_WST, DATA_SPR, NR_DOK, CALY_NR, CENA_WST,"
            " KOD_UZYT, UWAGI, NR_FO, STATUS, DF, NR_ORYGIN, ZN) values (:ROK, :MIESIAC, :TYP, :DATA, :GODZ, :DATA,"
            " :NR, :CALY_NR, 'N', :KOD_UZYT, 'INWENTARYZACJA', 1, 'N', '', '', '') returning ID_DOK"));
        q.bind({{"ROK", dzis.left(4).toInt()},
                {"MIESIAC", dzis.mid(5, 2).toInt()},
                {"TYP", typ},
                {"DATA", dzis},
                {"GODZ", czas},
                {"NR", nr},
                {"CALY_NR", caly_nr},
                {"KOD_UZYT", st.kod_uzytkownika}});
        q.execute();
        id = int(q.asInt("ID_DOK"));
    }
    Kwota netto, brutto, vat;
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral(
        "insert into L_POZDOK (ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, KOD_VAT, WART_JB, VAT_P, WART_NU,"
        " WART_BU, WART_VU) values (:ID, :NR, 0, :TW, :IL, :JN, :KOD_VAT, :JB, :VAT_P, :NU, :BU, :VU)"));
    int nr_poz = 0;
    for (const Roznica& r : linie) {
        Pozycja p;
        p.Ustaw_cene_netto(r.cena_n);
        p.Ustaw_vat_p(r.vat_p);
        p.Ustaw_upust_p(0);
        p.Ustaw_ilosc(r.ilosc.toDouble());
        p.Licz_od_netto();
        q.bind({{"ID", id},
                {"NR", ++nr_poz},
                {"TW", r.id_tw},
                {"IL", QVariant::fromValue(r.ilosc)},
                {"JN", r.cena_n.parametr()},
                {"KOD_VAT", r.kod_vat},
                {"JB", r.cena_b.parametr()},
                {"VAT_P", QVariant::fromValue(db::Decimal::fromDouble(r.vat_p).rescaled(2))},
                {"NU", p.Wart_netto().parametr()},
                {"BU", p.Wart_brutto().parametr()},
                {"VU", p.Wart_vat().parametr()}});
        q.execute();
        netto += p.Wart_netto();
        brutto += p.Wart_brutto();
        vat += p.Wart_vat();
    }
    Wykonaj(st, QStringLiteral("update L_DOKUMENTY set WART_NU = :NU, WART_BU = :BU, WART_VU = :VU where ID_DOK = :ID"),
            {{"NU", netto.parametr()}, {"BU", brutto.parametr()}, {"VU", vat.parametr()}, {"ID", id}});
    Procedura(st, QStringLiteral("AKT_STANOW"), id, typ == QLatin1String("RW") ? -1 : 1, 1);
    return {id, caly_nr};
}

// The goods of the counted rows held to the end of the unit of work, as every save holds the goods
// it moves: one under way is waited for a moment, so the documents' stock update meets no other write.
void zajmij_towary(Stanowisko& st) {
    Zablokuj_towary_z(st,
                      QStringLiteral("select ID_TW from INWENT where ID_INW <> 0 and ROZNICA is not null and"
                                     " ROZNICA <> 0"),
                      {});
}

}  // namespace

int Tworz_liste_inwentaryzacji(Stanowisko& st) {
    zajmij_liste(st);
    if (Liczba(st, QStringLiteral("select count(*) from INWENT where ID_INW <> 0")) > 0)
        throw msg::Odmowa(Komunikat_lista_istnieje);
    const int n =
        // No difference until a count is typed: a row never counted takes part in no document.
        cala_lista(st,
                   QStringLiteral("insert into INWENT (ID_TW, KOD_TW, NAZWA_TW, JED_TW, STAN_TW, STAN_MAG, ROZNICA,"
                                  " WYK) select ID_TW, KOD_TW, NAZWA_TW, JED_TW, coalesce(STAN_TW, 0),"
                                  " coalesce(STAN_TW, 0), null, 'N' from L_TOWARY where TYP_TW = 'T'"),
                   1);
    if (n == 0) throw msg::Odmowa(Komunikat_brak_towarow);
    return n;
}

db::Decimal Ilosc_inwentaryzacji(const QString& tekst) {
    static const QRegularExpression wzor(QStringLiteral("^\\d{1,15}(,\\d{1,3})?$"));
    const QString t = tekst.trimmed();
    if (!wzor.match(t).hasMatch())
        throw msg::Odmowa(QStringLiteral("'%1' nie jest poprawną wartością liczbową.").arg(tekst), msg::Kind::Error);
    return db::Decimal::parse(QString(t).replace(u',', u'.'))->rescaled(3);
}

namespace {
// "10", "7,5", "0,125": the quantity as a count is typed.
QString tekst_ilosci(const db::Decimal& d) {
    QString t = d.toString();
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t.replace(u'.', u',');
}
db::Decimal ilosc(const db::Decimal& d) { return d.rescaled(3); }

// The article's book stock as it is now; the list's for an article gone from the file.
const QString kStan_teraz = QStringLiteral(
    "coalesce((select coalesce(T.STAN_TW, 0) from L_TOWARY T where T.ID_TW = INWENT.ID_TW), INWENT.STAN_TW)");
}  // namespace

QString Liczenie_inwentaryzacji::Tekst() const { return tekst_ilosci(ilosc); }

QString Komunikat_pozycji_zmienionej(const QString& nazwa) {
    return QStringLiteral("Ilość towaru %1 wpisano w międzyczasie na innym stanowisku. Otwórz okno ponownie !")
        .arg(nazwa);
}

QString Komunikat_stanu_zmienionego(const QString& nazwa, const QString& bylo, const QString& jest) {
    return QStringLiteral(
               "Stan towaru %1 zmienił się w międzyczasie z %2 na %3. Sprawdź ilość i zatwierdź ją "
               "ponownie !")
        .arg(nazwa, bylo, jest);
}

Liczenie_inwentaryzacji Do_liczenia_inwentaryzacji(Stanowisko& st, int id_inw) {
    Liczenie_inwentaryzacji l;
    l.id_inw = id_inw;
    // The row's version before its values: a count typed in between makes the save refuse.
    if (id_inw == 0 || l.odczyt
                           .Czytaj(st, QStringLiteral("pozycja"), QStringLiteral("INWENT"), QStringLiteral("ID_INW"),
                                   QStringLiteral("ID_INW = :ID"), {{"ID", id_inw}}, QStringLiteral("NAZWA_TW"))
                           .empty())
        msg::odmow(Komunikat_pozycji_brak);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select NAZWA_TW, ROZNICA, STAN_MAG, %1 as STAN from INWENT where ID_INW = :ID")
                 .arg(kStan_teraz));
    q.bind("ID", id_inw);
    q.open();
    if (q.isEmpty()) msg::odmow(Komunikat_pozycji_brak);
    l.nazwa = q.asString("NAZWA_TW");
    l.policzona = !q.isNull("ROZNICA");
    l.ilosc = ilosc(q.asDecimal(l.policzona ? "STAN_MAG" : "STAN"));
    return l;
}

void Zapisz_ilosc_inwentaryzacji(Stanowisko& st, int id_inw, const QString& tekst,
                                 const Liczenie_inwentaryzacji* oferta) {
    const db::Decimal liczone = Ilosc_inwentaryzacji(tekst);
    if (wykonana(st)) throw msg::Odmowa(Komunikat_juz_wykonana);
    if (id_inw == 0) msg::odmow(Komunikat_pozycji_brak);
    // The count is compared with the book stock as it is now: moves booked before it are in the shelf
    // and the book alike, moves after it stay booked.
    const db::Params p{{"IL", QVariant::fromValue(liczone)}, {"ID", id_inw}};
    if (oferta) {
        oferta->odczyt.Sprawdz(st, [&](const std::vector<Roznica_odczytu>& r) {
            return r.front().zniknione.empty() ? Komunikat_pozycji_zmienionej(oferta->nazwa) : Komunikat_pozycji_brak;
        });
        if (liczone == oferta->ilosc) {
            // The offer confirmed: a count typed before stands as it was booked.
            if (oferta->policzona) return;
            // The book offered is the count; a move since then made the offer stale.
            db::Query q(st.polaczenie, st.transakcja);
            q.setSql(QStringLiteral("select %1 as STAN from INWENT where ID_INW = :ID").arg(kStan_teraz));
            q.bind("ID", id_inw);
            q.open();
            if (q.isEmpty()) msg::odmow(Komunikat_pozycji_brak);
            const db::Decimal teraz = ilosc(q.asDecimal("STAN"));
            if (!(teraz == oferta->ilosc))
                msg::odmow(Komunikat_stanu_zmienionego(oferta->nazwa, oferta->Tekst(), tekst_ilosci(teraz)));
            Wykonaj(st,
                    QStringLiteral("update INWENT set STAN_MAG = :IL, STAN_TW = :IL, ROZNICA = 0 where ID_INW = :ID"),
                    p);
            return;
        }
    }
    if (Wykonaj(st,
                QStringLiteral("update INWENT set STAN_MAG = :IL, STAN_TW = %1, ROZNICA = :IL - %1 where ID_INW = :ID")
                    .arg(kStan_teraz),
                p) == 0)
        msg::odmow(Komunikat_pozycji_brak);
}

void Usun_inwentaryzacje(Stanowisko& st) {
    zajmij_liste(st);
    cala_lista(st, QStringLiteral("delete from INWENT where ID_INW <> 0"), -1);
}

Wykonana_inwentaryzacja Wykonaj_inwentaryzacje(Stanowisko& st, const QString& dzis, const QString& czas) {
    zajmij_liste(st);
    if (wykonana(st)) throw msg::Odmowa(Komunikat_juz_wykonana);
    zajmij_towary(st);
    Wykonana_inwentaryzacja w;
    const std::vector<Roznica> braki = roznice(st, true, w.usuniete, w.bez_ceny);
    const std::vector<Roznica> nadwyzki = roznice(st, false, w.usuniete, w.bez_ceny);
    if (!braki.empty()) {
        std::tie(w.id_rw, w.nr_rw) = zapisz_dokument(st, QStringLiteral("RW"), braki, dzis, czas);
        if (Ujemne_stany == QLatin1String("N")) {
            db::Query q(st.polaczenie, st.transakcja);
            q.setSql(
                QStringLiteral("select W.KOD_TW from L_TOWARY W where W.TYP_TW in ('T', 'X') and"
                               " coalesce(W.STAN_TW, 0) < 0 and W.ID_TW in (select ID_TW from L_POZDOK where"
                               " ID_DOK = :ID) order by W.KOD_TW"));
            q.bind("ID", w.id_rw);
            q.open();
            QStringList kody;
            for (; !q.eof(); q.next()) kody << q.asString("KOD_TW").trimmed();
            if (!kody.isEmpty()) throw msg::Odmowa(Komunikat_inwentaryzacja_ponizej_zera.arg(kody.join(", ")));
        }
    }
    if (!nadwyzki.empty()) std::tie(w.id_pw, w.nr_pw) = zapisz_dokument(st, QStringLiteral("PW"), nadwyzki, dzis, czas);
    Wykonaj(st, QStringLiteral("update INWENT set WYK = 'T' where ID_INW <> 0"));
    return w;
}

QString Uwagi_do_wykonania(const Wykonana_inwentaryzacja& w) {
    QStringList t;
    if (!w.usuniete.isEmpty())
        t << QStringLiteral("Różnic towarów usuniętych z kartoteki nie zaksięgowano: %1.").arg(w.usuniete.join(", "));
    if (!w.bez_ceny.isEmpty())
        t << QStringLiteral("Towary bez ceny zakupu wyceniono na 0,00 zł: %1.").arg(w.bez_ceny.join(", "));
    return t.join('\n');
}

report::Document Przygotuj_wydruk_inwentaryzacji(Stanowisko& st, bool roznice, const QString& data_wydruku) {
    using namespace report;
    QStringList linie;
    {
        db::Query f(st.polaczenie, st.transakcja);
        f.setSql(QStringLiteral("select * from FIRMA"));
        f.open();
        if (!f.isEmpty())
            for (int i = 1; i <= 3; ++i) linie << f.asString(QStringLiteral("LINIA_%1").arg(i));
    }
    std::vector<QStringList> wiersze;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(
            QStringLiteral("select KOD_TW, NAZWA_TW, JED_TW, STAN_TW, STAN_MAG, ROZNICA from INWENT"
                           " where ID_INW <> 0 order by KOD_TW, ID_INW"));
        q.open();
        const int n = q.fetchAll();
        wiersze.reserve(n);
        for (int i = 0; i < n; ++i) {
            q.seek(i);
            // The sheet leaves the counted quantity and the difference to the counter's hand.
            wiersze.push_back({QString::number(i + 1), q.asString("KOD_TW"), q.asString("NAZWA_TW"),
                               q.asString("JED_TW"), q.asString("STAN_TW"),
                               roznice ? q.asString("STAN_MAG") : QString(),
                               roznice ? q.asString("ROZNICA") : QString()});
        }
    }
    Report r;
    r.name = QStringLiteral("Inwentaryzacja");
    const Font zwykly{QStringLiteral("Arial"), 10};
    const Font maly{QStringLiteral("Arial"), 9};
    const Font gruby{QStringLiteral("Arial"), 9, true};
    r.title.height = 30;
    for (int i = 0; i < linie.size(); ++i)
        r.title.elements.push_back(label(0, 2 + i * 5, linie[i], zwykly, Align::Left, 118));
    r.title.elements.push_back(label(120, 2, data_wydruku, zwykly, Align::Right, 70));
    r.title.elements.push_back(
        label(0, 20, roznice ? QStringLiteral("Różnice inwentaryzacyjne") : QStringLiteral("Arkusz inwentaryzacyjny"),
              Font{QStringLiteral("Arial"), 16, true}, Align::Center, 190));
    struct Kolumna {
        double x, w;
        const char* tytul;
        const char* pole;
        Align align;
    };
    const Kolumna k[] = {
        {0, 10, "L.p.", "LP", Align::Right},         {10, 30, "Kod towaru", "AA", Align::Left},
        {40, 70, "Nazwa towaru", "BB", Align::Left}, {110, 12, "J.m.", "CC", Align::Center},
        {122, 22, "Stan pop.", "DD", Align::Right},  {144, 24, "Stan aktual.", "EE", Align::Right},
        {168, 22, "Różnica", "FF", Align::Right},
    };
    r.columnHeader.height = 7;
    r.columnHeader.elements.push_back(line(0, 0, 190, 0, 0.5));
    r.columnHeader.elements.push_back(line(0, 7, 190, 7, 0.5));
    r.detail.height = 5;
    for (const Kolumna& c : k) {
        r.columnHeader.elements.push_back(
            label(c.x + 0.5, 2, QString::fromUtf8(c.tytul), gruby, Align::Center, c.w - 1));
        r.detail.elements.push_back(field(c.x + 0.5, 0.5, QString::fromLatin1(c.pole), maly, c.align, c.w - 1));
    }
    r.detail.elements.push_back(line(0, r.detail.height, 190, r.detail.height, 0.1));
    TableRows dane({"LP", "AA", "BB", "CC", "DD", "EE", "FF"}, std::move(wiersze));
    return layout(r, &dane);
}
