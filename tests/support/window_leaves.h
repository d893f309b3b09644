#pragma once

#include <QWindow>

// The ways a window stops being seen while the program runs on, and how a
// test brings it back: `showNormal()` after either.
namespace test_env {

struct WindowLeave {
    const char *how;
    void (QWindow::*leave)();
};

inline constexpr WindowLeave windowLeaves[] = {{"minimised", &QWindow::showMinimized}, {"hidden", &QWindow::hide}};

} // namespace test_env
