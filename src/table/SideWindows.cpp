/*
 * Places, stacks and shows the side windows relative to the table window, and defers a side
 * window's button procedure until its click has been handled. KeepAboveTable makes the
 * transient-parent link that BringTableToFront later follows to raise the boards along with the
 * table.
 */
#include "table/SideWindows.h"
#include "shared/Client.h"
#include "table/MainForm.h"
#include <QPalette>
#include <QPointer>
#include <QGuiApplication>
#include <QWindow>

void CenterOnMainForm(Client& c, QWidget& window) {
    const QRect table = c.mainForm->frameGeometry();
    const QSize size = window.frameGeometry().size();
    window.move(table.left() + (table.width() - size.width()) / 2, table.top() + (table.height() - size.height()) / 2);
}

void KeepAboveTable(Client& c, QWidget& window) {
    // winId makes both widgets native windows, so that windowHandle returns a window for the
    // transient parent link.
    c.mainForm->winId();
    window.winId();
    window.windowHandle()->setTransientParent(c.mainForm->windowHandle());
}

void BringTableToFront(Client& c) {
    MainForm& f = *c.mainForm;
    f.raise();
    f.activateWindow();
    const QWindow* table = f.windowHandle();
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->transientParent() == table) window->raise();
}

void ShowTopmost(QWidget& window, int left, int top) {
    // Setting a window flag makes Qt hide the widget, so show comes after it; the check leaves an
    // already topmost window alone.
    if (!(window.windowFlags() & Qt::WindowStaysOnTopHint)) window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.show();
    window.move(left, top);
}

void RunAfterClick(Client& c, QWidget* window, QWidget* (*current)(Client&), void (*procedure)(Client&)) {
    // Queued on the table window, the call runs from the event loop after the click's event has
    // returned, so c must outlive it.
    QMetaObject::invokeMethod(
        c.mainForm.get(),
        [&c, clicked = QPointer<QWidget>(window), current, procedure] {
            if (clicked && current(c) == clicked) procedure(c);
        },
        Qt::QueuedConnection);
}

void SetForeColor(QWidget& control, const QColor& color) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    control.setPalette(palette);
}
