#pragma once
#include <Qt>

// Mouse buttons as the event procedures number them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

// A mouse button as the event procedures number it; 0 for any other button.
int ButtonNumber(Qt::MouseButton button);
