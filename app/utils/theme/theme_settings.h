#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

// The application-wide display settings below every forced theme: the chosen
// theme mode and the desktop's brightness (which decide the root theme), the
// desktop's text scale (the root never shows text smaller than 1.0) and the
// reduce-motion setting.
//
// The desktop does not report a text scale or reduce-motion to Qt 6.4; they
// are seeded from ZOLVANI_TEXT_SCALE and ZOLVANI_REDUCE_MOTION and can be set
// by the program.
class ThemeSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged)
    Q_PROPERTY(bool platformDark READ platformDark WRITE setPlatformDark NOTIFY platformDarkChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(double deviceTextScale READ deviceTextScale WRITE setDeviceTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
public:
    enum class ThemeMode { System, Light, Dark };
    Q_ENUM(ThemeMode)

    static ThemeSettings &instance();
    static ThemeSettings *create(QQmlEngine *, QJSEngine *);

    // The stored preference text "system", "light" or "dark" (exactly); the
    // empty text is system; any other text names no mode.
    static std::optional<ThemeMode> parseThemeMode(const QString &stored);
    static QString themeModeName(ThemeMode mode);
    // Applies the stored preference "themeMode"; false (and the mode in
    // force kept) when it names no mode.
    bool reloadStoredMode();

    ThemeMode themeMode() const { return m_mode; }
    void setThemeMode(ThemeMode mode);
    bool platformDark() const { return m_platformDark; }
    void setPlatformDark(bool dark);
    bool dark() const;

    double deviceTextScale() const { return m_deviceTextScale; }
    void setDeviceTextScale(double scale);
    // Never below 1.0, no upper limit.
    double textScale() const;

    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);

    // Back to the start-up state (tests).
    void reset();

signals:
    void themeModeChanged();
    void platformDarkChanged();
    void darkChanged();
    void textScaleChanged();
    void reduceMotionChanged();

private:
    ThemeSettings();
    void followDesktopPalette();

    ThemeMode m_mode = ThemeMode::System;
    bool m_platformDark = false;
    bool m_platformDarkPinned = false;
    double m_deviceTextScale = 1.0;
    bool m_reduceMotion = false;
};
