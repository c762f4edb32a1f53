#pragma once
#include <QPoint>

// Points of the client's windows at the design size (1024 x 768), in each
// window's own pixels, where the tests click as a player would.
namespace WindowPoints {
// The table window's start/continue (开始, 继续) and exit (退出) buttons.
inline constexpr QPoint kStartButton{745, 714};
inline constexpr QPoint kExitButton{885, 746};
// The OK button (确定) of the exit dialog and of the table-closed notice.
inline constexpr QPoint kExitDialogOk{92, 125};
inline constexpr QPoint kNoticeOk{111, 139};
}  // namespace WindowPoints
