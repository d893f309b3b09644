/*
 * Gives the window a default size centred on its screen, then replaces that with the saved frame
 * if it is still usable. The frame is written back when the window is hidden and when the
 * application quits.
 */
#include "main_window.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

namespace main_window {

namespace {

// Kept apart from the preference store, which sign-out clears.
QSettings frameSettings()
{
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                         + QStringLiteral("/window.ini"),
                     QSettings::IniFormat);
}

const QString kFrameKey = QStringLiteral("MainWindow/frame");

// Any overlap is enough, even a corner. This rejects a frame saved on a monitor that is no longer
// connected, where the window would open out of sight.
bool fitsSomeScreen(const QRect &frame)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(frame)) return true;
    return false;
}

} // namespace

QSize contentSize(const std::optional<QRect> &availableGeometry)
{
    if (!availableGeometry) return {kContentWidth, kMaxContentHeight};
    // An available height of 1080 gives min(1020, 900) = 900; one of 768 gives 708.
    return {kContentWidth, std::min(availableGeometry->height() - kScreenMargin, kMaxContentHeight)};
}

void setUp(QQuickView &view)
{
    QScreen *screen = view.screen() ? view.screen() : QGuiApplication::primaryScreen();
    const std::optional<QRect> available =
        screen ? std::optional(screen->availableGeometry()) : std::nullopt;
    const QSize size = contentSize(available);
    view.resize(size);
    view.setMinimumSize(kMinimumSize);
    if (available) {
        QRect frame(QPoint(), size);
        frame.moveCenter(available->center());
        view.setPosition(frame.topLeft());
    }

    // With nothing saved this is a null rectangle, which is not valid, so the centred default
    // stays.
    const QRect remembered = frameSettings().value(kFrameKey).toRect();
    if (remembered.isValid() && fitsSomeScreen(remembered)) view.setGeometry(remembered);

    QObject::connect(&view, &QWindow::visibleChanged, &view, [&view](bool visible) {
        if (!visible) frameSettings().setValue(kFrameKey, view.geometry());
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &view, [&view] {
        frameSettings().setValue(kFrameKey, view.geometry());
    });
}

} // namespace main_window
