#pragma once
#include <QPoint>
#include <Qt>

class QWidget;

// A press of the button at `at` on the widget, a move by `by` with the button
// held, and the release there, as the user drags; each event goes to the
// widget and on to its parents as far as they let it.
void DragWithMouse(QWidget& target, Qt::MouseButton button, QPoint at, QPoint by);
