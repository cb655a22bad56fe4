#include "core/Procedury.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/db/TestDatabase.h"

#include <QApplication>
#include <QImage>
#include <QStyledItemDelegate>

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

}  // namespace
