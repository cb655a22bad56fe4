#include "platform/ui/Form.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Owners.h"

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
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <map>
#include <vector>

namespace ui {

namespace {

// Until the window manager has framed a window its frame is unknown: the frame it last gave a
// window is assumed, and before any a title bar of this height.
constexpr int kTitleBar = 30;
// How often, and how many times, a window shown is looked at again until the window manager framed it.
constexpr int kFrameWait = 150;
constexpr int kFrameTries = 40;
// After it was framed a window is looked at again at these times (ms).
constexpr int kRefitAfter[] = {250, 600};

QMargins& known_frame() {
    static QMargins m(0, kTitleBar, 0, 0);
    return m;
}

// The window's frame around its client area as the window manager drew it, else as it last drew one.
QMargins frame_of(const QWidget* w) {
    const QRect client = w->geometry(), frame = w->frameGeometry();
    if (frame == client) return known_frame();
    const QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
    if (!w->isMaximized() && !w->isFullScreen()) known_frame() = m;  // those lose their borders
    return m;
}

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

// A window's typed input; a window whose typing holds no work.
constexpr char kTyped[] = "wiru_wpisano";
constexpr char kNoWork[] = "wiru_bez_pracy";
// How far a window steps aside from another at its place, and how near counts as that place.
constexpr int kStepAside = 32;

QPointer<QWidget>& main_window() {
    static QPointer<QWidget> w;
    return w;
}

std::map<const QWidget*, QPointer<QWidget>>& owners() {
    static std::map<const QWidget*, QPointer<QWidget>> o;
    return o;
}

// The program's own windows: forms, lists and dialogs, message boxes among them.
bool own_window(const QWidget* w) {
    if (!w || !w->isWindow() || qobject_cast<const QMenu*>(w)) return false;
    const Qt::WindowType t = w->windowType();
    return t == Qt::Window || t == Qt::Dialog;
}

// On X11 the window manager keeps a window above its owner only when told so by the window's
// WM_TRANSIENT_FOR, which Qt writes for dialogs alone (and deletes for any other window each time it
// maps it); a form or list gets it here, right after Qt mapped it or when its owner changes. The
// raise that follows reaches the window manager with the hint, before any later click: a window
// mapped before the hint reached it (stacked where the window manager put it) is put above its
// owner, whatever order map, hint and click arrive in.
void tell_window_manager(QWidget* w) {
#if QT_CONFIG(xcb)
    // Other platforms (offscreen among them) may answer for X11 without being on it.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QWidget* owner = ownerOf(w);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !owner || w->windowType() != Qt::Window || !w->isVisible() ||
        !w->windowHandle() || !owner->windowHandle())
        return;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t of = xcb_window_t(owner->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(w->winId()), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                        32, 1, &of);
    w->raise();
    xcb_flush(c);
#else
    Q_UNUSED(w);
#endif
}

// The window belongs to the owner from now on; the window manager learns it once the window is
// on the screen (at once when it is).
void belong(QWidget* w, QWidget* owner) {
    const auto [it, first] = owners().try_emplace(w);
    it->second = owner;
    if (first) QObject::connect(w, &QObject::destroyed, [w] { owners().erase(w); });
    if (!owner) return;
    // Qt writes the hint of a dialog from this when it maps it.
    if (!w->parentWidget() && w->windowHandle() && owner->windowHandle())
        w->windowHandle()->setTransientParent(owner->windowHandle());
}

// The window shown belongs to the window it was opened from: its parent's, else the active one
// (a box stands for its owner), else the main window; never to one that belongs to it.
void adopt(QWidget* w) {
    if (!own_window(w) || w == main_window()) return;
    QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : QApplication::activeWindow();
    for (int i = 0; owner && i < 50 && (qobject_cast<QMessageBox*>(owner) || !owner->isVisible()); ++i)
        owner = ownerOf(owner);
    if (!own_window(owner) || owner == w) owner = main_window();
    int depth = 0;
    for (QWidget* o = owner; o && depth < 50; o = ownerOf(o), ++depth)
        if (o == w) {
            owner = main_window();
            break;
        }
    if (owner == w) owner = nullptr;
    belong(w, owner);
}

// Mapped by Qt: the window manager learns whose it is, and its own windows still open, which lost
// their place above it while it was hidden, are put above it again.
void mapped(QWidget* w) {
    if (!own_window(w)) return;
    tell_window_manager(w);
    std::vector<QWidget*> own;
    for (auto& [v, o] : owners())
        if (o == w && v != w && const_cast<QWidget*>(v)->isVisible()) own.push_back(const_cast<QWidget*>(v));
    for (QWidget* v : own) tell_window_manager(v);
}

// A window closing hands the windows it owns, still open, on to its own owner.
void hand_on(QWidget* closing) {
    QWidget* next = ownerOf(closing);
    if (!next || !next->isVisible()) next = main_window();
    std::vector<QWidget*> handed;
    for (auto& [w, owner] : owners())
        if (owner == closing && w != closing && w != next && !w->parentWidget() && const_cast<QWidget*>(w)->isVisible())
            handed.push_back(const_cast<QWidget*>(w));
    for (QWidget* w : handed) {
        belong(w, next);
        tell_window_manager(w);
    }
}

void fit_framed(QWidget* w, int tries = kFrameTries);

// Back from minimised as it was before: a maximised window comes back maximised, and a window the
// window manager frames anew is kept on the screen.
void restore(QWidget* w) {
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    QTimer::singleShot(kFrameWait, w, [w] { fit_framed(w); });
}

// The windows an owner holds open.
std::vector<QWidget*> owned_visible(const QWidget* owner) {
    std::vector<QWidget*> owned;
    for (auto& [w, o] : owners())
        if (o == owner && w != owner && const_cast<QWidget*>(w)->isVisible()) owned.push_back(const_cast<QWidget*>(w));
    return owned;
}

// When an owner came back its windows are looked at again for a while: a window manager that
// reports an earlier state late (a window minimised again after it was restored) is undone, in
// whatever order its reports arrive.
constexpr int kSettleAfter[] = {300, 1000};

void settle_restored(QWidget* owner) {
    if (!owner->isVisible() || owner->isMinimized()) return;
    for (QWidget* w : owned_visible(owner))
        if (w->isMinimized()) restore(w);
}

// Windows follow their owner: minimised with it, and back above it when it is restored, whoever
// minimised or restored it (the window manager may leave that to the program).
void follow_owner(QWidget* owner, Qt::WindowStates before) {
    const bool minimised = owner->isMinimized();
    if (minimised == bool(before & Qt::WindowMinimized)) return;
    const std::vector<QWidget*> owned = owned_visible(owner);
    for (QWidget* w : owned) {
        if (minimised && !w->isMinimized())
            w->setWindowState(w->windowState() | Qt::WindowMinimized);
        else if (!minimised && w->isMinimized())
            restore(w);
    }
    if (minimised || owned.empty()) return;
    for (const int ms : kSettleAfter) QTimer::singleShot(ms, owner, [owner] { settle_restored(owner); });
    // Above the owner once the window manager has put it back.
    QTimer::singleShot(0, owner, [owned = std::vector<QPointer<QWidget>>(owned.begin(), owned.end())] {
        for (const QPointer<QWidget>& w : owned)
            if (w && w->isVisible() && !w->isMinimized()) w->raise();
    });
}

bool editable(const QObject* o) {
    if (auto* e = qobject_cast<const QLineEdit*>(o)) return !e->isReadOnly();
    if (auto* e = qobject_cast<const QAbstractSpinBox*>(o)) return !e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(o)) return !e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(o)) return !e->isReadOnly();
    if (auto* e = qobject_cast<const QComboBox*>(o)) return e->isEditable();
    return false;
}

bool changes_text(const QObject* o, const QKeyEvent* k) {
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut)) return true;
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) return true;
    if (qobject_cast<const QAbstractSpinBox*>(o) && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down ||
                                                     k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown))
        return true;
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

void note_typing(QWidget* w) {
    QWidget* window = w->window();
    if (own_window(window) && window != main_window() && !window->property(kNoWork).toBool())
        window->setProperty(kTyped, true);
}

// Another window of the program at the place where this one opens would be hidden by it: this one
// steps aside, down and right while it fits, else up and left.
void step_aside(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const auto taken = [window](const QPoint& at) {
        for (QWidget* o : QApplication::topLevelWidgets())
            if (o != window && o != main_window() && own_window(o) && o->isVisible() &&
                !qobject_cast<QMessageBox*>(o) && (o->pos() - at).manhattanLength() < kStepAside / 2)
                return true;
        return false;
    };
    const QPoint at = window->pos();
    if (!taken(at)) return;
    const QSize whole = window->frameGeometry().size();
    for (int i = 1; i < 12; ++i)
        for (const int sign : {1, -1}) {
            const QPoint to = at + sign * i * QPoint(kStepAside, kStepAside);
            if (!area.contains(QRect(to, whole)) && !(sign < 0 && area.contains(to))) continue;
            if (taken(to)) continue;
            window->move(to);
            return;
        }
}

// Until the window manager framed a window its frame was a guess; framed, a window whose frame
// leaves the screen is fitted again by the frame it really has. A busy window manager may take its
// time: the window is looked at again until it is framed.
void fit_framed(QWidget* w, int tries) {
    if (!w->isVisible() || w->isMinimized() || w->isMaximized() || w->isFullScreen()) return;
    if (w->frameGeometry() == w->geometry()) {
        // Without a window manager nothing frames it.
        if (tries > 0 && QGuiApplication::platformName() == QLatin1String("xcb"))
            QTimer::singleShot(kFrameWait, w, [w, tries] { fit_framed(w, tries - 1); });
        return;
    }
    frame_of(w);  // the frame the next window is guessed to get
    const QScreen* screen = w->screen();
    if (screen && !screen->availableGeometry().contains(w->frameGeometry())) fitOnScreen(w, false);
    // A busy window manager may report the frame and place the window in separate steps, the fit
    // above answered too: looked at again a while after, once.
    if (tries > 0)
        for (const int ms : kRefitAfter) QTimer::singleShot(ms, w, [w] { fit_framed(w, 0); });
}

// A window with a list opens wide enough for the list's columns; fitOnScreen then keeps it within
// the screen.
void widen_for_columns(QWidget* window) {
    const QList<DataGrid*> grids = window->findChildren<DataGrid*>();
    if (grids.isEmpty() || window->isMaximized() || window->isFullScreen()) return;
    if (window->layout()) window->layout()->activate();
    int more = 0;
    for (const DataGrid* g : grids)
        if (g->isVisibleTo(window) && g->window() == window && g->width() > 0)
            more = std::max(more, g->wholeWidth() - g->width());
    if (more <= 0) return;
    const int width = std::min(window->width() + more, window->maximumWidth());
    if (width > window->width()) window->resize(width, window->height());
}

class WindowHabits : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isWindow() || e->spontaneous()) return false;
            auto* d = qobject_cast<QDialog*>(o);
            if (d && !qobject_cast<QMessageBox*>(d)) prepareWindow(d, false);
            if (own_window(w)) w->setProperty(kTyped, false);
            adopt(w);
            if (own_window(w) && w != main_window() && !qobject_cast<QMessageBox*>(w))
                QTimer::singleShot(kFrameWait, w, [w] { fit_framed(w); });
        } else if (e->type() == QEvent::ShowToParent) {
            // Sent once Qt has mapped the window.
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isWindow()) mapped(w);
        } else if (e->type() == QEvent::WindowStateChange) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && own_window(w)) follow_owner(w, static_cast<QWindowStateChangeEvent*>(e)->oldState());
        } else if (e->type() == QEvent::Hide) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isWindow() && !e->spontaneous() && own_window(w)) hand_on(w);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto* b = qobject_cast<QAbstractButton*>(o);
            if (b && b->isCheckable() && b->isEnabled()) note_typing(b);
        } else if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (editable(o) && changes_text(o, k)) note_typing(static_cast<QWidget*>(o));
            // Tab and Shift+Tab go in reading order, also out of date fields and grids, which
            // would otherwise walk their own parts.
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
    widen_for_columns(window);
    // A small dialog is widened so that its title is not cut short.
    const int title = titleWidth(window);
    if (window->width() < title && window->maximumWidth() >= title) window->resize(title, window->height());
    fitOnScreen(window, firstShow);
    step_aside(window);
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
    const QMargins m = frame_of(window);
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

void setMainWindow(QWidget* window) { main_window() = window; }

QWidget* mainWindow() { return main_window(); }

QWidget* ownerOf(const QWidget* window) {
    const auto it = owners().find(window);
    return it == owners().end() ? nullptr : it->second.data();
}

void bringForward(QWidget* window) {
    if (!window) return;
    QWidget* w = window->window();
    std::vector<QWidget*> chain;
    for (QWidget* o = ownerOf(w); o && chain.size() < 50; o = ownerOf(o)) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->isMinimized()) restore(*it);
    if (w->isMinimized())
        restore(w);
    else if (!w->isVisible())
        return;
    w->raise();
    w->activateWindow();
    // The box that follows belongs to it, whenever the window manager passes the focus on.
    QApplication::setActiveWindow(w);
}

void refuseNaming(const QWidget* window, const msg::Odmowa& refusal) {
    bringForward(const_cast<QWidget*>(window));
    throw refusal;
}

bool hasTypedInput(const QWidget* window) { return window && window->property(kTyped).toBool(); }

void setHoldsNoWork(QWidget* window) { window->setProperty(kNoWork, true); }

}  // namespace ui
