/*
 * Fakes a drag by sending a press, a move and a release to the widget, one after another, each
 * handled before the next is sent.
 */
#include "support/MouseDrag.h"
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

void DragWithMouse(QWidget& target, Qt::MouseButton button, QPoint at, QPoint by) {
    // The global point is mapped once and then shifted by `by`, so it keeps in step with the local
    // positions of the move and the release.
    const QPointF global = target.mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button, {});
    QApplication::sendEvent(&target, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(at + by), global + QPointF(by), Qt::NoButton, button, {});
    QApplication::sendEvent(&target, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at + by), global + QPointF(by), button, Qt::NoButton, {});
    QApplication::sendEvent(&target, &release);
}
