/*
 * Shows a data::DataSet as a read-only table without keeping a copy of its rows. DataSetModel
 * reads the values from the data set on request and tells the view about rows as they are fetched;
 * a reopened data set resets it. DataGrid keeps its current row and that of the data set in step
 * in both directions, and the flag following_ stops a move from echoing back. Columns are widened
 * to the texts measured so far. Drawing and measuring both meet the same texts again and again, so
 * each keeps its results by font and text.
 */
#include "platform/ui/DataGrid.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStaticText>
#include <QStyle>
#include <QStyledItemDelegate>

#include <map>

namespace ui {

// ---------------------------------------------------------------- model

DataSetModel::DataSetModel(data::DataSet& data, QObject* parent) : QAbstractTableModel(parent), data_(data) {
    // The data set is held by reference and must outlive the model. Reopening may change fields
    // and rows alike, so it resets everything, while fetched rows are added at the end.
    connect(&data_, &data::DataSet::reopened, this, &DataSetModel::reset);
    connect(&data_, &data::DataSet::rowsFetched, this, &DataSetModel::appended);
}

void DataSetModel::setColumns(const std::vector<GridColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    // Runs parallel to columns_: the position in the data set of the field each column shows. A
    // negative one leaves the column's cells empty, as while the data set is closed.
    index_.assign(columns_.size(), -1);
    if (data_.isOpen())
        for (size_t i = 0; i < columns_.size(); ++i) index_[i] = data_.fieldIndex(columns_[i].shown());
    // The number of rows the views have been told of; rowCount() answers with it, and it changes
    // only between a begin and an end call, as Qt's models require.
    shown_ = data_.isOpen() ? data_.fetchedRows() : 0;
    endResetModel();
}

void DataSetModel::reset() {
    beginResetModel();
    // Positions are looked up again, since a reopened data set may hold its fields in another
    // order.
    for (size_t i = 0; i < columns_.size(); ++i)
        index_[i] = data_.isOpen() ? data_.fieldIndex(columns_[i].shown()) : -1;
    shown_ = data_.isOpen() ? data_.fetchedRows() : 0;
    endResetModel();
}

void DataSetModel::appended(int first, int last) {
    // A reset may already have counted these rows. With 50 shown, a report of rows 0 to 49 is
    // dropped, and one of 0 to 79 inserts 50 to 79.
    if (last < shown_) return;
    first = std::max(first, shown_);
    beginInsertRows({}, first, last);
    shown_ = last + 1;
    endInsertRows();
}

// 1234.5 becomes "1234,50", with no separator for thousands; a null becomes an empty text, and a
// time loses its seconds.
QString DataSetModel::displayText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    // Amounts with the decimal comma, as every field of the program shows them.
    case QMetaType::Double: return QString::number(value.toDouble(), 'f', 2).replace(u'.', u',');
    case QMetaType::QDate: return value.toDate().toString("yyyy-MM-dd");
    case QMetaType::QDateTime: return value.toDateTime().toString("yyyy-MM-dd HH:mm");
    default: return value.toString();
    }
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_ || index.column() >= int(columns_.size())) return {};
    switch (role) {
    case Qt::DisplayRole: {
        // From the column of the view to the field of the data set; the two orders are
        // independent.
        const int column = index_[size_t(index.column())];
        if (column < 0) return {};
        const QVariant value = data_.value(index.row(), column);
        const GridWords& words = columns_[size_t(index.column())].words;
        if (!words.empty() && !value.isNull()) {
            // Trimmed, so that a padded "T " still finds the word for "T". A code without a word
            // is shown as it is.
            const QString code = value.toString().trimmed();
            for (const auto& [c, word] : words)
                if (c == code) return word;
        }
        return displayText(value);
    }
    case Qt::BackgroundRole:
        // Record numbers start at 1: the first row is odd.
        return (index.row() % 2 == 0) ? kOddRowColour : kEvenRowColour;
    case Qt::TextAlignmentRole: return QVariant::fromValue(columns_[size_t(index.column())].alignment);
    default: return {};
    }
}

// The mark in the row header is worked out from the data set's current row on request. The model
// does not signal a change of it, so the grid repaints that header itself.
QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < int(columns_.size())) {
        if (role == Qt::DisplayRole) return columns_[size_t(section)].title;
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
    }
    // The narrow row header is the grid's indicator: a mark at the current row, no numbers.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section == data_.currentRow() ? QStringLiteral("▸") : QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && data_.isOpen() && !data_.allFetched();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
    // No insertion is announced here: the rows reach the views through appended(), when the data
    // set reports them.
    if (!parent.isValid()) data_.fetchMore(data::DataSet::kFirstScreen);
}

// ---------------------------------------------------------------- grid

namespace {
// The row indicator: a fixed size, so that nothing measures the texts of the rows' headers.
class Indicator : public QHeaderView {
public:
    explicit Indicator(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        // QTableView sets these two on its own row header; one made by hand needs them so that a
        // click on it selects the row.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    // The width is the one fixed in the grid's constructor.
    QSize sizeHint() const override { return {width(), defaultSectionSize()}; }

protected:
    QSize sectionSizeFromContents(int) const override { return {width(), defaultSectionSize()}; }
};

// Cells draw their text laid out once per text and font; a text that does not fit its cell, and
// the current cell with its focus frame, are drawn the style's own way.
class Cells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        // Brings the text, font, alignment and background of the cell from the model into the
        // option.
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        const QStyle* style = widget->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect rect = opt.rect.adjusted(margin, 0, -margin, 0);
        const QStaticText text = laidOut(opt.text, opt.font, widget);
        // Despite the name, these are the features that a plain cell lacks; any one of them sends
        // the cell to the style.
        const auto plain = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                           QStyleOptionViewItem::WrapText;
        if ((opt.state & QStyle::State_HasFocus) || (opt.features & plain) || text.size().width() > rect.width()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Draws the background and the selection, so it has to come before the text.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        if (opt.text.isEmpty()) return;
        // Picks the colours as for any item: disabled, or in a window that is not active, or
        // normal.
        QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->setPen(opt.palette.color(
            group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(opt.font);
        const QSizeF size = text.size();
        const Qt::Alignment align = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        // Starts at the left edge. The text is known to fit here, so neither shift can be
        // negative.
        qreal x = rect.left();
        if (align & Qt::AlignRight)
            x += rect.width() - size.width();
        else if (align & Qt::AlignHCenter)
            x += (rect.width() - size.width()) / 2;
        // Vertically in whole pixels, as the style places a line.
        const int y = QStyle::alignedRect(opt.direction, align & Qt::AlignVertical_Mask,
                                          QSize(rect.width(), int(size.height())), rect)
                          .top();
        painter->drawStaticText(QPointF(x, y), text);
    }

private:
    // Kept by the grid, so that no laid-out text outlives the application's fonts.
    QStaticText laidOut(const QString& text, const QFont& font, const QWidget* widget) const {
        // The resolution is part of the key because the same font measures differently on a screen
        // with another dpi.
        auto& texts = byFont_[font.key() + "/" + QString::number(widget->logicalDpiY())];
        if (const auto it = texts.constFind(text); it != texts.constEnd()) return *it;
        // Bounds the memory: at 4096 texts the table of this font is emptied and fills again with
        // what is drawn next.
        if (texts.size() >= 4096) texts.clear();
        QStaticText laid(text);
        // Without this a value such as "<b>" could be taken for markup instead of being drawn as
        // written.
        laid.setTextFormat(Qt::PlainText);
        // Lays the text out in this font now, as paint() compares its size with the cell before
        // drawing.
        laid.prepare(QTransform(), font);
        texts.insert(text, laid);
        return laid;
    }
    mutable std::map<QString, QHash<QString, QStaticText>> byFont_;
};
}  // namespace

DataGrid::DataGrid(data::DataSet& data, QWidget* parent) : QTableView(parent), data_(data), model_(data) {
    // Comes before the connections below: the selection model they use is created here, and
    // setting another model would replace it.
    setModel(&model_);
    setVerticalHeader(new Indicator(this));
    setItemDelegate(new Cells(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, kOddRowColour);
    // The same colours with and without focus, so the selected row stands out while another window
    // is active.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, kSelectedRowColour);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    p.setColor(QPalette::Button, kFixedColour);
    setPalette(p);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const QString field = columnField(section);
        // A column without a field ignores clicks on its title.
        if (!field.isEmpty()) emit titleClicked(field);
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit activated();
    });
    connect(&data_, &data::DataSet::currentChanged, this, &DataGrid::followDataSet);
    connect(&data_, &data::DataSet::currentChanged, this, [this] { verticalHeader()->viewport()->update(); });
    // The model connected to this signal earlier, in its own constructor, so it has already reset
    // when the marker is worked out.
    connect(&data_, &data::DataSet::reopened, this, [this] { showSortText(sortText_); });
    // Columns widen to what they show: the title with its sort marker and the rows read so far.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { fitColumns(0); });
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) { fitColumns(first); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // A move made by the user in the grid moves the data set.
                if (following_ || !current.isValid() || current.row() == data_.currentRow()) return;
                // While the flag is set, followDataSet() returns at once, so a currentChanged
                // raised by this move does not act on the grid again.
                following_ = true;
                data_.moveTo(current.row());
                following_ = false;
            });
}

void DataGrid::setColumns(const std::vector<GridColumn>& columns) {
    model_.setColumns(columns);
    // The given widths serve as minimums, because fitColumns() only widens. The marker and the
    // current row follow last, as resetting the model has cleared the view's current row.
    for (size_t i = 0; i < columns.size(); ++i) setColumnWidth(int(i), columns[i].width);
    fitColumns(0);
    showSortText(sortText_);
    followDataSet(data_.currentRow());
}

int DataGrid::titleWidth(int column) const {
    const auto& cols = model_.columns();
    if (column < 0 || column >= int(cols.size())) return 0;
    QFont bold = horizontalHeader()->font();
    // Measured in bold because headerData() gives titles a bold font. Room for the sort mark is
    // kept in every column, so a title still fits once it is marked: a margin of 4 and a mark of
    // 16 add 3 * 4 + 16 + 6 = 34.
    bold.setBold(true);
    const QStyle* s = horizontalHeader()->style();
    const int margin = s->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    const int mark = s->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, horizontalHeader());
    return QFontMetrics(bold).horizontalAdvance(cols[size_t(column)].title) + 3 * margin + mark + 6;
}

namespace {
// Text widths by font: a cell text is measured once, however often and in whichever grid it is shown.
class Widths {
public:
    explicit Widths(const QWidget* grid) : metrics_(grid->fontMetrics()) {
        // Shared by all grids. The pointer taken below stays valid when other fonts are added, as
        // a std::map does not move its elements.
        static std::map<QString, QHash<QString, int>> byFont;
        widths_ = &byFont[grid->font().key() + "/" + QString::number(grid->logicalDpiY())];
    }
    int operator()(const QString& text) const {
        if (const auto it = widths_->constFind(text); it != widths_->constEnd()) return *it;
        if (widths_->size() >= kKept) widths_->clear();
        const int width = metrics_.horizontalAdvance(text);
        widths_->insert(text, width);
        return width;
    }

private:
    static constexpr int kKept = 4096;
    QFontMetrics metrics_;
    QHash<QString, int>* widths_;
};

int cellMargin(const QWidget* grid) {
    // Twice the margin that Cells::paint() takes off, and 3 to spare. With a frame margin of 2, a
    // text of 50 needs 50 + 6 + 3 = 59, which leaves it 53 less the grid line, so it passes the
    // width check there.
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 3;
}
}  // namespace

int DataGrid::cellWidth(const QString& text) const { return Widths(this)(text) + cellMargin(this); }

int DataGrid::wholeWidth() const {
    // The scroll bar's room is counted whether or not it is showing, so its appearance does not
    // cover a column.
    int width = 2 * frameWidth() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width()) +
                verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < model_.columnCount(); ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    return width;
}

void DataGrid::fitColumns(int fromRow) {
    // Rows beyond the first kRowsMeasured do not count; when a batch starts past them, the loop
    // below measures nothing and the widths stay.
    const int rows = std::min(model_.rowCount(), kRowsMeasured);
    const Widths widths(this);
    const int margin = cellMargin(this);
    for (int c = 0; c < model_.columnCount(); ++c) {
        // The title counts only when starting from the first row; for appended rows it has been
        // measured before.
        int need = fromRow == 0 ? titleWidth(c) : 0;
        for (int r = fromRow; r < rows; ++r)
            if (data_.holds(r))
                need = std::max(need, widths(model_.data(model_.index(r, c), Qt::DisplayRole).toString()) + margin);
        if (columnWidth(c) < need) setColumnWidth(c, need);
    }
}

QString DataGrid::columnField(int column) const {
    const auto& cols = model_.columns();
    // The field used for sorting, which may differ from the one displayed: cells go by shown().
    return (column >= 0 && column < int(cols.size())) ? cols[size_t(column)].field : QString();
}

void DataGrid::showSortText(const QString& sortText) {
    sortText_ = sortText;
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < int(model_.columns().size()); ++c) {
        const int marker = sortMarker(c);
        if (marker >= 0) {
            header->setSortIndicatorShown(true);
            // This draws the arrow and nothing more, since the view's own sorting is switched off.
            // The first matching column gets it.
            header->setSortIndicator(c, marker == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
            return;
        }
    }
    header->setSortIndicatorShown(false);
    header->setSortIndicator(-1, Qt::AscendingOrder);
}

int DataGrid::sortMarker(int column) const {
    const QString field = columnField(column);
    if (field.isEmpty()) return -1;
    // The whole text must match: for the field "NAZWA", "NAZWA" gives 0 (ascending), "NAZWA DESC"
    // gives 1 (descending), and "NAZWA, ID" gives -1.
    if (field == sortText_) return 0;
    if (field + " DESC" == sortText_) return 1;
    return -1;
}

void DataGrid::followDataSet(int row) {
    // The move came from the grid itself, or is still being carried out.
    if (following_) return;
    following_ = true;
    // A negative row means that no row is current, so the grid lets go of its own. A row the model
    // has not announced yet matches neither branch and changes nothing.
    if (row < 0) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    } else if (row < model_.rowCount()) {
        // Keeps the column the user is in; with no current cell its column is -1, which becomes 0.
        const QModelIndex index = model_.index(row, std::max(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    following_ = false;
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    // Enter on a current row does the same as a double click and goes no further; with no current
    // row the table handles the key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit activated();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace ui
