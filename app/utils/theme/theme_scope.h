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

    bool dark() const { return m_dark; }
    double textScale() const { return m_textScale; }
    bool reduceMotion() const;
    ThemeData data() const;

signals:
    void forcedChanged();
    void systemTextScaleChanged();
    void resolvedChanged();

private:
    void reattach();
    void resolve();
    QObject *nextUp() const;

    QObject *m_attachee;
    QPointer<ThemeScope> m_parentScope;
    QMetaObject::Connection m_parentConnection;
    int m_forced = AppThemeQml::Inherit;
    bool m_systemTextScale = false;
    bool m_dark = false;
    double m_textScale = 1.0;
};
