#include "utils/theme/theme_settings.h"

#include "persistence/shared_preference_manager.h"
#include "utils/logging/logging_manager.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>
#include <functional>
#include <cmath>

namespace {

bool paletteLooksDark()
{
    if (!qGuiApp) return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

double seededTextScale()
{
    bool ok = false;
    const double v = qEnvironmentVariable("ZOLVANI_TEXT_SCALE").toDouble(&ok);
    return ok && std::isfinite(v) && v > 0 ? v : 1.0;
}

bool seededReduceMotion()
{
    const QString v = qEnvironmentVariable("ZOLVANI_REDUCE_MOTION").trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("true");
}

} // namespace

namespace theme_settings_palette {
// The desktop's palette changes reach the application object as an event.
class Watcher : public QObject {
public:
    Watcher(std::function<void()> changed, QObject *parent) : QObject(parent), m_changed(std::move(changed)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) m_changed();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};
} // namespace theme_settings_palette

ThemeSettings::ThemeSettings()
{
    reset();
    if (qGuiApp) {
        auto *watcher = new theme_settings_palette::Watcher([this] { followDesktopPalette(); }, this);
        qGuiApp->installEventFilter(watcher);
    }
}

ThemeSettings &ThemeSettings::instance()
{
    static ThemeSettings *settings = new ThemeSettings();
    return *settings;
}

ThemeSettings *ThemeSettings::create(QQmlEngine *, QJSEngine *)
{
    ThemeSettings *settings = &instance();
    QJSEngine::setObjectOwnership(settings, QJSEngine::CppOwnership);
    return settings;
}

std::optional<ThemeSettings::ThemeMode> ThemeSettings::parseThemeMode(const QString &stored)
{
    if (stored.isEmpty()) return ThemeMode::System;
    for (ThemeMode mode : {ThemeMode::System, ThemeMode::Light, ThemeMode::Dark})
        if (stored == themeModeName(mode)) return mode;
    return std::nullopt;
}

QString ThemeSettings::themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::System: return QStringLiteral("system");
    case ThemeMode::Light: return QStringLiteral("light");
    case ThemeMode::Dark: return QStringLiteral("dark");
    }
    return QStringLiteral("system");
}

bool ThemeSettings::reloadStoredMode()
{
    const QString stored = SharedPreferenceManager().getString(QStringLiteral("themeMode"));
    const std::optional<ThemeMode> mode = parseThemeMode(stored);
    if (!mode) {
        LoggingManager::logWarning(QStringLiteral("Unknown theme mode ") + stored);
        return false;
    }
    setThemeMode(*mode);
    return true;
}

void ThemeSettings::setThemeMode(ThemeMode mode)
{
    if (mode == m_mode) return;
    const bool wasDark = dark();
    m_mode = mode;
    emit themeModeChanged();
    if (dark() != wasDark) emit darkChanged();
}

void ThemeSettings::setPlatformDark(bool isDark)
{
    m_platformDarkPinned = true;
    if (isDark == m_platformDark) return;
    const bool wasDark = dark();
    m_platformDark = isDark;
    emit platformDarkChanged();
    if (dark() != wasDark) emit darkChanged();
}

void ThemeSettings::followDesktopPalette()
{
    if (m_platformDarkPinned) return;
    const bool isDark = paletteLooksDark();
    if (isDark == m_platformDark) return;
    const bool wasDark = dark();
    m_platformDark = isDark;
    emit platformDarkChanged();
    if (dark() != wasDark) emit darkChanged();
}

bool ThemeSettings::dark() const
{
    switch (m_mode) {
    case ThemeMode::Light: return false;
    case ThemeMode::Dark: return true;
    case ThemeMode::System: return m_platformDark;
    }
    return false;
}

void ThemeSettings::setDeviceTextScale(double scale)
{
    if (!std::isfinite(scale) || scale <= 0 || scale == m_deviceTextScale) return;
    m_deviceTextScale = scale;
    emit textScaleChanged();
}

double ThemeSettings::textScale() const { return std::max(1.0, m_deviceTextScale); }

void ThemeSettings::setReduceMotion(bool on)
{
    if (on == m_reduceMotion) return;
    m_reduceMotion = on;
    emit reduceMotionChanged();
}

void ThemeSettings::reset()
{
    const bool wasDark = dark();
    m_mode = ThemeMode::System;
    m_platformDarkPinned = false;
    m_platformDark = paletteLooksDark();
    m_deviceTextScale = seededTextScale();
    m_reduceMotion = seededReduceMotion();
    emit themeModeChanged();
    emit platformDarkChanged();
    emit textScaleChanged();
    emit reduceMotionChanged();
    if (dark() != wasDark) emit darkChanged();
}

#include "moc_theme_settings.cpp"
