#pragma once

#include <QRect>
#include <QSize>
#include <optional>

class QQuickView;

// Placement of the one main window.
namespace main_window {

inline constexpr int kContentWidth = 480;
inline constexpr int kMaxContentHeight = 900;
inline constexpr int kScreenMargin = 60;
inline constexpr QSize kMinimumSize{360, 600};

// 480 wide; the screen's available height less 60, at most 900 (900 without a
// screen). Not raised to the minimum: a low screen gets a low window.
QSize contentSize(const std::optional<QRect> &availableGeometry);

// Sizes, centres and restores the remembered frame of `view`; the frame is
// remembered again whenever the window closes.
void setUp(QQuickView &view);

} // namespace main_window
