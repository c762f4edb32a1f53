/*
 * Maps Qt's mouse buttons onto the event procedures' numbering, any other button to 0.
 */
#include "table/MouseButtons.h"

int ButtonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
    }
}
