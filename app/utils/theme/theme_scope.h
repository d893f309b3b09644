#pragma once

#include "utils/theme/app_theme.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ThemeScope;

// QML: `AppTheme.forced: AppTheme.Dark` on an item installs the dark theme
// for that item and everything below it (the class player's side panel);
// `AppTheme.dark`, `AppTheme.data` and `AppTheme.textScale` read the theme in
// effect at the item's place.
class AppThemeQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppTheme)
    QML_UNCREATABLE("AppTheme is used through its attached properties")
    QML_ATTACHED(ThemeScope)
public:
    enum Forced { Inherit, Light, Dark };
    Q_ENUM(Forced)

    static ThemeScope *qmlAttachedProperties(QObject *object);
};

// The theme in effect at one object's place: its own forced theme, else the
// one of the nearest object above it, else the application's theme. Changes
// above flow down at once.
class ThemeScope : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int forced READ forced WRITE setForced NOTIFY forcedChanged)
    Q_PROPERTY(bool systemTextScale READ systemTextScale WRITE setSystemTextScale NOTIFY systemTextScaleChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY resolvedChanged)
    Q_PROPERTY(double textScale READ textScale NOTIFY resolvedChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY resolvedChanged)
    Q_PROPERTY(ThemeData data READ data NOTIFY resolvedChanged)
public:
    explicit ThemeScope(QObject *attachee);

    // The scope of any object (created on first use).
    static ThemeScope *of(const QObject *object);
    static bool isDarkAt(const QObject *place);

    int forced() const { return m_forced; }
    void setForced(int forced);
    // Below this object text follows the desktop's own scale, even below 1.0.
    bool systemTextScale() const { return m_systemTextScale; }
    void setSystemTextScale(bool on);

    bool dark() const { return current().dark; }
    double textScale() const { return current().textScale; }
    bool reduceMotion() const { return current().reduceMotion; }
    ThemeData data() const;

signals:
    void forcedChanged();
    void systemTextScaleChanged();
    void resolvedChanged();

private:
    struct Resolved {
        bool dark = false;
        double textScale = 1.0;
        bool reduceMotion = false;
        bool operator==(const Resolved &) const = default;
    };
    Resolved computed() const;
    Resolved current() const;
    // Out of any tree: it hears of no change, and reads the settings when asked.
    bool deaf() const;
    void reattach();
    void resolve();
    void resolveAfter(bool wasDeaf);
    QObject *nextUp() const;
    bool isWindowRoot() const;
    bool hearsSettings() const;
    void listenToSettings(bool listen);

    QObject *m_attachee;
    QPointer<ThemeScope> m_parentScope;
    QMetaObject::Connection m_parentConnection;
    QMetaObject::Connection m_settingsConnections[3];
    int m_forced = AppThemeQml::Inherit;
    bool m_systemTextScale = false;
    Resolved m_resolved;
};
