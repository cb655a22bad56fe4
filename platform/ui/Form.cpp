#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>

namespace ui {

namespace {

// Until the window manager has framed a window its frame is unknown: a title bar of this height
// is assumed above it.
constexpr int kTitleBar = 30;
// What a title bar holds beside the title: the icon, three buttons and their margins.
constexpr int kTitleDecoration = 120;

// A control Tab stops at as a whole; its inner parts are its own business.
bool whole_control(const QWidget* w) {
    if (qobject_cast<const QScrollArea*>(w)) return false;
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

bool tab_stop(const QWidget* w) {
    if (!(w->focusPolicy() & Qt::TabFocus)) return false;
    // A container that hands its focus to an inner control is reached through that control.
    return !w->focusProxy() || whole_control(w);
}

// Siblings in reading order: rows from the top (a widget whose middle lies within the first
// widget's height joins its row), each row from the left.
QList<QWidget*> reading_order(QList<QWidget*> widgets) {
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const QWidget* a, const QWidget* b) { return a->geometry().top() < b->geometry().top(); });
    QList<QWidget*> out;
    for (qsizetype i = 0; i < widgets.size();) {
        const QRect first = widgets[i]->geometry();
        qsizetype j = i + 1;
        while (j < widgets.size() && widgets[j]->geometry().center().y() <= first.bottom()) ++j;
        QList<QWidget*> row = widgets.mid(i, j - i);
        std::stable_sort(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) {
            const QRect ra = a->geometry(), rb = b->geometry();
            return ra.left() != rb.left() ? ra.left() < rb.left() : ra.top() < rb.top();
        });
        out += row;
        i = j;
    }
    return out;
}

void collect_stops(QWidget* parent, QList<QWidget*>& stops) {
    QList<QWidget*> children;
    for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow()) children << c;
    for (QWidget* c : reading_order(children)) {
        if (tab_stop(c)) stops << c;
        if (!whole_control(c)) collect_stops(c, stops);
    }
}

QPushButton* default_button(QWidget* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == window && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
}

// The stops of a window Tab goes through now: shown and enabled, in reading order.
QList<QWidget*> open_stops(QWidget* window) {
    QList<QWidget*> all, open;
    collect_stops(window, all);
    for (QWidget* w : all)
        if (w->isVisible() && w->isEnabled()) open << w;
    return open;
}

bool habits_apply(const QWidget* window) {
    return qobject_cast<const Form*>(window) ||
           (qobject_cast<const QDialog*>(window) && !qobject_cast<const QMessageBox*>(window));
}

class WindowHabits : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            auto* d = qobject_cast<QDialog*>(o);
            if (d && d->isWindow() && !qobject_cast<QMessageBox*>(d)) prepareWindow(d, false);
        } else if (e->type() == QEvent::KeyPress) {
            // Tab and Shift+Tab go in reading order, also out of date fields and grids, which
            // would otherwise walk their own parts.
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) return false;
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !habits_apply(w->window())) return false;
            const bool forward = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
            return moveFocus(w, forward);
        }
        return false;
    }
};

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

void Form::centre() {
    // Shown before, the window opens again where it was: moving a hidden window by its frame,
    // which the window manager drops on hiding, would creep it down by its title bar each time.
    if (shownBefore_) return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect r = frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
}

void Form::closeEvent(QCloseEvent* event) {
    hide();
    event->ignore();
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto* b = qobject_cast<QPushButton*>(focusWidget());
        if (!b || !b->isVisible() || !b->isEnabled()) b = default_button(this);
        if (b) {
            b->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        prepareWindow(this, !shownBefore_);
        shownBefore_ = true;
    }
    QWidget::showEvent(event);
}

void prepareWindow(QWidget* window, bool firstShow) {
    for (QPlainTextEdit* t : window->findChildren<QPlainTextEdit*>()) t->setTabChangesFocus(true);
    for (QTextEdit* t : window->findChildren<QTextEdit*>()) t->setTabChangesFocus(true);
    // A small dialog is widened so that its title is not cut short.
    const int title = titleWidth(window);
    if (window->width() < title && window->maximumWidth() >= title) window->resize(title, window->height());
    fitOnScreen(window, firstShow);
}

bool moveFocus(QWidget* from, bool forward) {
    const QList<QWidget*> stops = open_stops(from->window());
    if (stops.isEmpty()) return false;
    qsizetype at = -1;
    for (qsizetype i = 0; i < stops.size() && at < 0; ++i)
        if (stops[i] == from || stops[i]->isAncestorOf(from)) at = i;
    const qsizetype n = stops.size();
    const qsizetype next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    stops[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

int titleWidth(const QWidget* window) {
    if (window->windowTitle().isEmpty()) return 0;
    QFont font = QApplication::font();
    font.setBold(true);  // title bars mostly write in bold
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kTitleDecoration;
}

void fitOnScreen(QWidget* window, bool centre) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect client = window->geometry();
    const QRect frame = window->frameGeometry();
    QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
               frame.bottom() - client.bottom());
    if (frame == client) m = QMargins(0, kTitleBar, 0, 0);
    const QSize most(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
    if (window->layout() && window->layout()->totalMinimumSize().height() > most.height()) {
        // Too tall even at its least: lists and notes give up height down to two lines of text.
        for (QAbstractScrollArea* a : window->findChildren<QAbstractScrollArea*>())
            if (a->minimumHeight() == 0 && !qobject_cast<QScrollArea*>(a)) {
                a->setMinimumHeight(2 * a->fontMetrics().lineSpacing() + 2 * a->frameWidth() + 4);
                // The containers learn of it from posted events: now, before the window is sized.
                for (QWidget* p = a->parentWidget(); p && p != window; p = p->parentWidget()) p->updateGeometry();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window->layout()->invalidate();
        window->layout()->activate();
    }
    if (client.width() > most.width() || client.height() > most.height()) {
        window->resize(std::min(client.width(), most.width()), std::min(client.height(), most.height()));
        client = window->geometry();
    }
    const QSize whole(client.width() + m.left() + m.right(), client.height() + m.top() + m.bottom());
    QPoint at = window->pos();
    if (centre) at = area.center() - QPoint(whole.width() / 2, whole.height() / 2);
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - whole.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - whole.height())));
    if (at != window->pos()) window->move(at);
}

void installWindowHabits(QApplication& app) { app.installEventFilter(new WindowHabits(&app)); }

}  // namespace ui
