/*
 * Places the boards' controls on a fixed-size frameless tool window and paints the window's
 * background picture. Each Add method parents a new control to the window and places it at the
 * given geometry; all of them except the close area make the control keep its own presses.
 * DragFrom undoes that for a control that should act as a handle. A press reaches drag_ only when
 * the window is draggable, but moves and releases always go to it.
 */
#include "results/BoardWindow.h"
#include "results/BoardLines.h"
#include "table/pictures/SideWindowPictures.h"
#include "table/ClosingStrip.h"
#include "table/SideWindows.h"
#include <QMouseEvent>
#include <QPainter>

namespace {
// A press on a control is the control's own and does not reach the window
// below it: only the surface, and the controls named as handles, drag.
void KeepPresses(QWidget& control) { control.setAttribute(Qt::WA_NoMousePropagation); }
}  // namespace

BoardWindow::BoardWindow(const QString& caption, QSize size, std::function<QImage()> drawBackground,
                         const QColor& labelColor, bool draggable)
    : drawBackground_(std::move(drawBackground)), labelColor_(labelColor), draggable_(draggable) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(size);
}

QLabel* BoardWindow::AddLabel(const QRect& geometry, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setGeometry(geometry);
    SetForeColor(*label, labelColor_);
    KeepPresses(*label);
    return label;
}

QListWidget* BoardWindow::AddList(const QRect& geometry) {
    auto* list = new QListWidget(this);
    list->setGeometry(geometry);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LayOutBoardLines(*list);
    KeepPresses(*list);
    return list;
}

QLabel* BoardWindow::AddImage(const QRect& geometry) {
    auto* image = new QLabel(this);
    image->setGeometry(geometry);
    image->setScaledContents(true);
    KeepPresses(*image);
    return image;
}

QLabel* BoardWindow::AddCloseArea(const QRect& geometry, int kind) {
    auto* area = new ClosingStrip(this);
    area->setGeometry(geometry);
    // The close picture is drawn at the area's own size, so it fills the area without scaling.
    area->setPixmap(QPixmap::fromImage(DrawCloseArea(kind, geometry.size())));
    area->setCursor(Qt::PointingHandCursor);
    return area;
}

// Clearing the attribute lets a press that the control does not take pass on to the window's
// mousePressEvent.
void BoardWindow::DragFrom(QWidget& control) { control.setAttribute(Qt::WA_NoMousePropagation, false); }

void BoardWindow::paintEvent(QPaintEvent*) {
    // The picture is made on the first paint and kept afterwards. If the function returns a null
    // image, it is called again on the next paint.
    if (background_.isNull()) background_ = drawBackground_();
    QPainter painter(this);
    painter.drawImage(0, 0, background_);
}

void BoardWindow::mousePressEvent(QMouseEvent* event) {
    if (draggable_) drag_.Press(*this, *event);
}

void BoardWindow::mouseMoveEvent(QMouseEvent* event) { drag_.Move(*this, *event); }

void BoardWindow::mouseReleaseEvent(QMouseEvent* event) { drag_.Release(*event); }
