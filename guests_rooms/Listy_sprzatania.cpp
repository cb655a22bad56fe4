#include "guests_rooms/Listy_sprzatania.h"

#include "platform/db/Database.h"

namespace {

const report::Font kNaglowek{QStringLiteral("Times New Roman CE"), 14, true};
const report::Font kLinia{QStringLiteral("Arial CE"), 12};
constexpr double kWiersz = 25.4 / 3;  // line pitch of the room lines
constexpr int kPokoiWLinii = 10;
constexpr int kLinii = 5;

QString naglowek(const QString& czesc, const QString& dzis) {
    return czesc == QLatin1String("1") ? QStringLiteral("Lista pokoi do posprzątania")
                                       : QStringLiteral("Lista pokoi, w których pobyt kończy się w dniu ") + dzis;
}

QList<int> numery(db::Query& q) {
    QList<int> n;
    for (q.open(); !q.eof(); q.next()) n.append(int(q.asInt(QStringLiteral("NR_POK"))));
    q.close();
    return n;
}

}  // namespace

Lista_sprzatania Czytaj_liste_sprzatania(db::Connection& polaczenie, db::Transaction& transakcja, const QString& dzis) {
    Lista_sprzatania l;
    l.dzis = dzis;
    transakcja.ensureStarted();
    db::Query q(polaczenie, transakcja);
    q.setSql(QStringLiteral("select NR_POK from L_POKOJE where STAN_POK = :S and NR_POK <> 0 order by NR_POK"));
    q.bind(QStringLiteral("S"), QStringLiteral("Sprzątanie"));
    l.do_sprzatania = numery(q);
    // Every stay counts, whatever its state.
    q.setSql(
        QStringLiteral("select distinct O.NR_POK from L_OBSADA O join L_POBYT P on P.ID_PB = O.ID_PB"
                       " where P.DATA_ZAK = :D and O.NR_POK <> 0 order by O.NR_POK"));
    q.bind(QStringLiteral("D"), dzis);
    l.konczace_pobyt = numery(q);
    return l;
}

QStringList Linie_pokoi(const QList<int>& pokoje) {
    QStringList linie(std::max<qsizetype>(kLinii, (pokoje.size() + kPokoiWLinii - 1) / kPokoiWLinii));
    // Numbers parted by commas, none after the last of a line.
    for (qsizetype i = 0; i < pokoje.size(); ++i) {
        QString& linia = linie[i / kPokoiWLinii];
        if (!linia.isEmpty()) linia += QStringLiteral(", ");
        linia += QString::number(pokoje[i]);
    }
    return linie;
}

report::Report Uklad_listy_sprzatania(const Lista_sprzatania& lista) {
    using namespace report;
    Report r;
    r.name = QStringLiteral("Lista sprzątania pokoi");
    r.page.left = r.page.top = r.page.right = r.page.bottom = 10;
    const QString dzis = lista.dzis;
    // Each part: its heading, at least five lines of rooms, and the gap before the next part.
    Group czesc;
    czesc.field = QStringLiteral("CZESC");
    czesc.header.height = 40.2;
    czesc.header.elements = {computed(
                                 61.4, 23.3,
                                 [](const Context& c) {
                                     return c.value(QStringLiteral("CZESC")) == QLatin1String("1")
                                                ? naglowek(QStringLiteral("1"), {})
                                                : QString();
                                 },
                                 kNaglowek),
                             computed(
                                 23.3, 23.3,
                                 [dzis](const Context& c) {
                                     return c.value(QStringLiteral("CZESC")) == QLatin1String("2")
                                                ? naglowek(QStringLiteral("2"), dzis)
                                                : QString();
                                 },
                                 kNaglowek)};
    czesc.footer.height = 110.1 - 23.3 - 40.2 - kLinii * kWiersz;
    r.groups.push_back(czesc);
    r.detail.height = kWiersz;
    r.detail.elements = {field(12.7, 0, QStringLiteral("POKOJE"), kLinia)};
    // A part that runs onto another page says so there.
    r.continuedHeader.height = 14;
    r.continuedHeader.elements = {computed(
        12.7, 2,
        [dzis](const Context& c) {
            return naglowek(c.value(QStringLiteral("CZESC")), dzis) + QStringLiteral(" (ciąg dalszy)");
        },
        kNaglowek, Align::Left, r.page.bodyWidth() - 12.7)};
    return r;
}

report::Document Lista_sprzatania_do_druku(const Lista_sprzatania& lista) {
    if (lista.Pusta()) return {};
    std::vector<QStringList> wiersze;
    for (const QString& l : Linie_pokoi(lista.do_sprzatania)) wiersze.push_back({QStringLiteral("1"), l});
    for (const QString& l : Linie_pokoi(lista.konczace_pobyt)) wiersze.push_back({QStringLiteral("2"), l});
    report::TableRows rows({QStringLiteral("CZESC"), QStringLiteral("POKOJE")}, std::move(wiersze));
    return report::layout(Uklad_listy_sprzatania(lista), &rows);
}

report::Report Uklad_listy_awarii() {
    using namespace report;
    Report r;
    r.name = QStringLiteral("Lista awarii w pokojach");
    r.page.left = r.page.top = r.page.right = r.page.bottom = 10;
    const Font kolumna{QStringLiteral("Arial CE"), 12, true};
    const Font wiersz{QStringLiteral("Arial CE"), 10};
    r.title.height = 25.4;
    r.title.elements = {label(69.8, 10.6, QStringLiteral("Lista pokoi z awariami"), kNaglowek)};
    // The column headings and the thick line under them repeat on every page.
    const double szer_nr = textWidth(QStringLiteral("Nr pok."), kolumna);  // numbers centred under it
    r.columnHeader.height = 32.5 - 25.4;
    r.columnHeader.elements = {label(4.2, 0, QStringLiteral("Nr pok."), kolumna, Align::Left),
                               label(27.5, 0, QStringLiteral("Co naprawić"), kolumna),
                               line(0, 32.5 - 25.4 - 0.25, r.page.bodyWidth(), 32.5 - 25.4 - 0.25, 0.5)};
    r.detail.height = 8.5;
    r.detail.elements = {field(4.2, 2.1, QStringLiteral("NR_POK"), wiersz, Align::Center, szer_nr),
                         memoField(27.5, 2.1, r.page.bodyWidth() - 27.5, 0, QStringLiteral("CO_NAPRAWIC"), wiersz)};
    return r;
}

report::Document Lista_awarii_do_druku(db::Connection& polaczenie, db::Transaction& transakcja) {
    transakcja.ensureStarted();
    db::Query q(polaczenie, transakcja);
    q.setSql(
        QStringLiteral("select NR_POK, CO_NAPRAWIC from L_POKOJE where STAN_POK = :S and NR_POK <> 0"
                       " order by NR_POK"));
    q.bind(QStringLiteral("S"), QStringLiteral("Awaria"));
    q.open();
    if (q.eof()) return {};
    report::QueryRows rows(q);
    return report::layout(Uklad_listy_awarii(), &rows);
}
