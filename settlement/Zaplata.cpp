/*
 * Prepares and saves the payment of a settlement that ends without a sales document, and binds an
 * existing document to a settled stay. Przygotuj_zaplate turns the bill and the advance into the
 * window's two amounts. Zapisz_zaplate takes them back with the fee the user may have changed,
 * applies the settlement's kept writes, marks the stays and then writes one card row or one cash
 * document. The code after each check relies on msg::odmow not returning.
 */
#include "settlement/Zaplata.h"

#include "core/Kasa_zaliczek.h"
#include "documents/Faktury.h"
#include "documents/Paragony.h"
#include "platform/messages/Odmowa.h"

Przygotowana_zaplata Przygotuj_zaplate(Stanowisko& st, const Wynik_rozliczenia_pobytow& w,
                                       const Ustawienia_rachunku& u) {
    // The total read with the settlement's writes on trial, or from the stays as they are.
    const Suma_rachunku s = w.suma ? *w.suma : Suma_bez_dokumentu(st, w.pobyty, w.dni_depozytow, w.dni_parkingu, u);
    Przygotowana_zaplata p;
    p.komunikaty = s.komunikaty;
    p.do_pobrania = s.brutto - w.zaliczka;
    p.z.taksa = s.taksa;
    // The fee is split off so that razem + taksa gives do_pobrania again. A bill of 300,00 with a
    // fee of 20,00 and an advance of 100,00 gives do_pobrania 200,00 and razem 180,00; an advance
    // of 350,00 gives -50,00 and -70,00, which is a refund.
    p.z.razem = p.do_pobrania - s.taksa;
    return p;
}

Wynik_zaplaty Zapisz_zaplate(Stanowisko& st, const Wynik_rozliczenia_pobytow& w, const Zaplata_rozliczenia& z,
                             const Platnosc_rozliczenia& p) {
    // The three checks come before the first write, so a refusal here leaves the transaction as it
    // was.
    if (z.taksa < Kwota()) msg::odmow(Komunikat_ujemna_taksa);
    // The card counts only when there is something to collect; a refund is paid out by a KW even
    // with the box ticked.
    const bool karta = p.karta && !z.zwrot();
    if (karta && p.nr_karty.trimmed().isEmpty()) msg::odmow(Brak_nr_karty);
    if (karta && p.wlasciciel.trimmed().isEmpty()) msg::odmow(Brak_wlasciciela_karty);
    st.transakcja.ensureStarted();
    // The trial run was rolled back, so its writes are applied here. This must come before the
    // update below, which accepts only stays with ROZLICZ = 'T'.
    if (!w.zapis.pusty()) {
        // Without a document the bill carries every bar and telephone charge of the period.
        Zapis_rozliczenia z = w.zapis;
        z.caly_bar = true;
        z.telefon = z.centrala;
        Zastosuj_rozliczenie(st, z);
    }
    QStringList numery;
    for (int pb : w.pobyty) {
        int n = 0;
        try {
            // The condition makes the update a claim on the stay: one row is changed only if it is
            // settled and has no document, with null and 0 treated alike. A stay already taken
            // changes no row and is refused, as is any database error.
            n = Wykonaj(st,
                        QStringLiteral("update L_POBYT set ID_DOK = -2 where ID_PB = :ID and ROZLICZ = 'T'"
                                       " and coalesce(ID_DOK, 0) = 0"),
                        {{QStringLiteral("ID"), pb}});
        } catch (const db::Error&) {
            msg::odmow(Pobyt_juz_rozliczony);
        }
        if (n != 1) msg::odmow(Pobyt_juz_rozliczony);
    }
    Wynik_zaplaty wynik;
    if (karta) {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(
            QStringLiteral("insert into L_KART (ID_DOK, WART, NR_KARTY, DATA, KOD_UZYT, ODB_K, ARCH)"
                           " values (0, :WART, :NR, :DATA, :KOD, :ODB, 'N') returning ID_PL"));
        q.bind({{QStringLiteral("WART"), z.kwota().parametr()},
                {QStringLiteral("NR"), p.nr_karty.trimmed().left(20)},
                {QStringLiteral("DATA"), p.dzis},
                {QStringLiteral("KOD"), st.kod_uzytkownika},
                {QStringLiteral("ODB"), p.wlasciciel.trimmed().left(40)}});
        q.execute();
        wynik.id_pl = int(q.asInt("ID_PL"));
        return wynik;
    }
    // With exactly 0,00 left the stays remain marked as settled, but no cash document is written
    // and typ stays empty.
    if (!z.zwrot() && z.kwota() == Kwota()) return wynik;
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select CALY_NR_PB from L_POBYT where ID_PB = :ID"));
        for (int pb : w.pobyty) {
            q.bind(QStringLiteral("ID"), pb);
            q.open();
            // A stay whose row is not found is left out of the title.
            if (!q.isEmpty()) numery << q.asString("CALY_NR_PB");
            q.close();
        }
    }
    const bool jeden = w.tryb == 1;
    wynik.typ = z.zwrot() ? QStringLiteral("KW") : QStringLiteral("KP");
    Zaliczka_kasy k;
    k.typ = wynik.typ;
    k.wart = z.kwota();
    k.tytul = (z.zwrot() ? (jeden ? QStringLiteral("Zwrot nadpłaty za pobyt nr ")
                                  : QStringLiteral("Zwrot nadpłaty za pobyty nr "))
                         : (jeden ? QStringLiteral("Zapłata za pobyt nr ") : QStringLiteral("Zapłata za pobyty nr "))) +
              numery.join(u',');
    // One cash row can carry one stay's key, so for several stays it is 0 and only the title names
    // them.
    k.id_pb = jeden && !w.pobyty.empty() ? w.pobyty.front() : 0;
    k.id_go = w.platnik;
    wynik.id_kasa = Ksieguj_zaliczke(st, k, p.dzis, p.godz);
    return wynik;
}

int Powiaz_dokument(Stanowisko& st, int id_pb, const QString& rodzaj, const QString& nr) {
    if (rodzaj.isEmpty()) msg::odmow(Brak_rodzaju_dokumentu);
    if (nr.isEmpty()) msg::odmow(Brak_nr_dokumentu);
    const QString typ = rodzaj == QLatin1String("Paragon") ? QStringLiteral("PA") : QStringLiteral("FS");
    const int id_dok =
        int(Liczba(st,
                   QStringLiteral("select first 1 ID_DOK from L_DOKUMENTY where TYP_DOK = :T and CALY_NR = ") +
                       Parametr_tekstu(QStringLiteral(":NR"), nr) + QStringLiteral(" order by ID_DOK"),
                   {{QStringLiteral("T"), typ}, {QStringLiteral("NR"), nr}}));
    if (id_dok == 0) msg::odmow(Brak_wybranego_dokumentu);
    // Only a stay settled without any document yet (or with one that is gone) is bound.
    int n = 0;
    try {
        // An ID_DOK of -2, as set by Zapisz_zaplate, meets neither branch, so a stay paid without
        // a document is refused. With an ID_DOK of 57 the stay passes only when L_DOKUMENTY has no
        // row 57.
        n = Wykonaj(st,
                    QStringLiteral("update L_POBYT P set P.ID_DOK = :DOK where P.ID_PB = :ID and P.ROZLICZ = 'T' and"
                                   " (coalesce(P.ID_DOK, 0) = 0 or (P.ID_DOK > 0 and not exists (select 1 from"
                                   " L_DOKUMENTY D where D.ID_DOK = P.ID_DOK)))"),
                    {{QStringLiteral("DOK"), id_dok}, {QStringLiteral("ID"), id_pb}});
    } catch (const db::Error&) {
        msg::odmow(Pobyt_juz_rozliczony);
    }
    if (n != 1) msg::odmow(Pobyt_juz_rozliczony);
    return id_dok;
}
