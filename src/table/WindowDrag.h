#pragma once
#include <QPoint>
#include <Qt>
#include <optional>

class QMouseEvent;
class QWidget;

// A side window that follows the mouse from a press of one of its drag
// buttons on its background until that button is let go.
class WindowDrag {
public:
    explicit WindowDrag(Qt::MouseButtons dragButtons) : dragButtons_(dragButtons) {}
    void Press(const QWidget& window, const QMouseEvent& event);
    void Move(QWidget& window, const QMouseEvent& event);
    void Release(const QMouseEvent& event);

private:
    Qt::MouseButtons dragButtons_;
    // The button that drags and where it went down, from the window's
    // corner, while dragging.
    Qt::MouseButton button_ = Qt::NoButton;
    std::optional<QPoint> grip_;
};
