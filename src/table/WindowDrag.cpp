/*
 * Moves a window with the mouse: Press records the grip offset, Move keeps it under the cursor,
 * and Release ends it.
 */
#include "table/WindowDrag.h"
#include <QMouseEvent>
#include <QWidget>

void WindowDrag::Press(const QWidget& window, const QMouseEvent& event) {
    // A second press during a drag is ignored.
    if (grip_ || !(event.button() & dragButtons_)) return;
    button_ = event.button();
    grip_ = event.globalPosition().toPoint() - window.pos();
}

void WindowDrag::Move(QWidget& window, const QMouseEvent& event) {
    if (grip_ && (event.buttons() & button_)) window.move(event.globalPosition().toPoint() - *grip_);
}

void WindowDrag::Release(const QMouseEvent& event) {
    if (event.button() == button_) grip_.reset();
}
