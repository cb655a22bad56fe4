#pragma once
// A grid over a DataSet: columns by field name, alternating row colours, title buttons that
// report the clicked field, sort markers, and the grid's current row kept with the data set's.
#include "platform/data/DataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

#include <utility>
#include <vector>

namespace ui {

// Words a column shows for the codes its field holds (a flag's "T" as "Tak"); a code without a
// word, and null, shown as they are.
using GridWords = std::vector<std::pair<QString, QString>>;
// A yes/no flag ('T', 'N').
inline const GridWords kYesNo{{QStringLiteral("T"), QStringLiteral("Tak")},
                              {QStringLiteral("N"), QStringLiteral("Nie")}};

struct GridColumn {
    QString field;  // field name of the query's result
    QString title;
    int width = 64;  // pixels
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    GridWords words = {};
    // The field whose value the column shows when not the one it sorts by (field); empty: field.
    QString shownField = {};
    const QString& shown() const { return shownField.isEmpty() ? field : shownField; }
};

// Row colours of the list windows: odd record numbers light grey, even ones white, the
// selected row navy.
inline const QColor kOddRowColour{241, 241, 241};
inline const QColor kEvenRowColour{255, 255, 255};
inline const QColor kSelectedRowColour{0, 0, 128};
inline const QColor kFixedColour{163, 163, 163};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(data::DataSet& data, QObject* parent = nullptr);

    void setColumns(const std::vector<GridColumn>& columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    // Text shown for a cell: numbers with two decimals and the decimal comma, dates as yyyy-MM-dd,
    // dates with a time as yyyy-MM-dd HH:mm, null as empty.
    static QString displayText(const QVariant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void reset();
    void appended(int first, int last);

    data::DataSet& data_;
    std::vector<GridColumn> columns_;
    std::vector<int> index_;  // query column of each grid column, -1 when missing
    int shown_ = 0;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(data::DataSet& data, QWidget* parent = nullptr);

    data::DataSet& dataSet() { return data_; }
    DataSetModel& dataModel() { return model_; }
    void setColumns(const std::vector<GridColumn>& columns);
    const std::vector<GridColumn>& columns() const { return model_.columns(); }
    // Field of a grid column, empty when out of range.
    QString columnField(int column) const;

    // The sort marker: ascending on the column whose field equals the sort text, descending on
    // the one whose field followed by " DESC" equals it, none elsewhere.
    void showSortText(const QString& sortText);
    // -1 none, 0 ascending, 1 descending, for a grid column.
    int sortMarker(int column) const;

    // Widths a column needs to show its title with a sort marker, and a cell text, whole.
    int titleWidth(int column) const;
    int cellWidth(const QString& text) const;
    // The width the grid needs to show every column without scrolling sideways.
    int wholeWidth() const;
    // The rows a column is measured on: those of the first screens that the data set holds (a
    // list that learns its row count reads no page for this).
    static constexpr int kRowsMeasured = 200;

signals:
    // A click on a column title.
    void titleClicked(const QString& field);
    // A double click on a row, or Enter.
    void activated();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followDataSet(int row);
    // Widens the columns that cut their title or a text of the rows from fromRow on.
    void fitColumns(int fromRow);

    data::DataSet& data_;
    DataSetModel model_;
    QString sortText_;
    bool following_ = false;
};

}  // namespace ui
