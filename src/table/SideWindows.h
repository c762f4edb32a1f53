#pragma once
class Client;
class QColor;
class QWidget;

// Every side window is opaque: they let the table show through only on one
// old desktop system, and this is not it.

// Places a side window over the middle of the table window.
void CenterOnMainForm(Client& c, QWidget& window);
// A side window stays in front of the table window: the window manager keeps
// it there (a click on the table does not bury it behind) and minimises it
// with the table.
void KeepAboveTable(Client& c, QWidget& window);
// Brings the table window to the front with the focus. The boards that
// stand for it come along in front of it, as a window manager keeps them;
// without one a board left open would be buried behind the table, and the
// score button would put away a board nobody sees.
void BringTableToFront(Client& c);
// Shows a side window above every other window, at (left, top) on the screen.
void ShowTopmost(QWidget& window, int left, int top);
// Runs a side window's button procedure once the click's event is over, as
// the procedure may destroy the window; when the window is gone by then, or
// another stands in its place, the click is dropped.
void RunAfterClick(Client& c, QWidget* window, QWidget* (*current)(Client&), void (*procedure)(Client&));
// The text colour of a side window's label or list box.
void SetForeColor(QWidget& control, const QColor& color);
