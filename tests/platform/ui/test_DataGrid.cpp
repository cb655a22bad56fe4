#include "core/Procedury.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "tests/support/db/TestDatabase.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

using GridPainting = testdb::DbTest;

// The grid's cells look exactly as the style draws them: aligned left, centred and right, the
// alternating rows, the current row, and a text cut to fit a narrow column.
TEST_F(GridPainting, CellsLookAsTheStyleDrawsThem) {
    data::DataSet rows(Proc->IBDatabase1, Proc->IBTransaction1);
    rows.setSql(
        "with recursive N as (select 1 as I from RDB$DATABASE union all select I + 1 from N where I < 40)"
        " select I, 'Kod ' || I as KOD, 'Nazwa bardzo długa do przycięcia ' || I as NAZWA, I * 1.5 as KWOTA,"
        " iif(mod(I, 5) = 0, null, 'ąęł') as UWAGI from N");
    Proc->IBTransaction1.ensureStarted();
    rows.open();
    ui::DataGrid grid(rows);
    grid.setColumns({{"KOD", "Kod", 60, Qt::AlignCenter},
                     {"NAZWA", "Nazwa", 90},
                     {"KWOTA", "Kwota", 70, Qt::AlignRight | Qt::AlignVCenter},
                     {"UWAGI", "Uwagi", 50}});
    grid.setColumnWidth(1, 90);  // narrower than its texts
    grid.resize(400, 300);
    grid.show();
    rows.moveTo(3);
    QApplication::processEvents();
    const QImage own = grid.viewport()->grab().toImage();
    grid.setItemDelegate(new QStyledItemDelegate(&grid));
    QApplication::processEvents();
    const QImage style = grid.viewport()->grab().toImage();
    ASSERT_EQ(own.size(), style.size());
    EXPECT_TRUE(own == style);
}

// A coded column shows the words of its codes: a flag's 'T' and 'N', a state's letters; a code
// without a word and null as they are.
TEST_F(GridPainting, CodedColumnsShowTheirWords) {
    data::DataSet rows(Proc->IBDatabase1, Proc->IBTransaction1);
    rows.setSql(
        "select 'T' as F, 'W' as S from RDB$DATABASE union all select 'N ', 'Z' from RDB$DATABASE"
        " union all select null, 'X' from RDB$DATABASE union all select 'x', null from RDB$DATABASE");
    Proc->IBTransaction1.ensureStarted();
    rows.open();
    ui::DataGrid grid(rows);
    grid.setColumns({{"F", "Flaga", 30, Qt::AlignCenter, ui::kYesNo},
                     {"S", "Stan", 30, Qt::AlignCenter, {{"W", "wolny"}, {"Z", "zajęty"}}}});
    QStringList shown;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) shown << grid.model()->index(r, c).data().toString();
    EXPECT_EQ(shown.join('|').toStdString(), "Tak|wolny|Nie|zajęty||X|x|");
    // The column widens to its words.
    EXPECT_GE(grid.columnWidth(1), grid.cellWidth("zajęty"));
}

// A window with a list opens wide enough for the list's columns, at most as wide as the screen, and
// keeps a width the list does not need.
TEST_F(GridPainting, WindowOpensWideEnoughForItsColumns) {
    data::DataSet rows(Proc->IBDatabase1, Proc->IBTransaction1);
    rows.setSql("select 'Kowalski Jan' as A, 'Uwagi' as B from RDB$DATABASE");
    Proc->IBTransaction1.ensureStarted();
    rows.open();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    struct Case {
        int columns;  // the second column's width
        int window;
    };
    for (const Case& c : std::vector<Case>{{700, 400}, {400, 900}, {3000, 500}}) {
        SCOPED_TRACE(c.columns);
        ui::Form w;
        auto* layout = new QVBoxLayout(&w);
        auto* grid = new ui::DataGrid(rows, &w);
        layout->addWidget(grid);
        grid->setColumns({{"A", "Nazwisko", 150}, {"B", "Uwagi", c.columns}});
        w.resize(c.window, 300);
        w.show();
        QApplication::processEvents();
        const int last = grid->columnViewportPosition(1) + grid->columnWidth(1);
        if (grid->wholeWidth() <= screen.width()) {
            EXPECT_LE(last, grid->viewport()->width());
            EXPECT_GE(w.width(), c.window);
        } else {
            EXPECT_GE(w.frameGeometry().width(), screen.width() - 40);
            EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.frameGeometry().width();
        }
        w.hide();
    }
}

}  // namespace
