#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ThemeScope;

// The colours of the sign-in screens, one light and one dark set. Both are
// constants; which one applies follows the theme in effect where it is read.
struct LoginColors {
    QColor background;
    QColor ink;
    QColor mutedInk;
    QColor accent;
    QColor deepAccent;
    QColor line;
    QColor wordmark;

    static const LoginColors &light();
    static const LoginColors &dark();
    static const LoginColors &forDark(bool dark) { return dark ? LoginColors::dark() : light(); }
};

// The success colour of the code field and badge lies outside the palette.
inline constexpr QRgb loginSuccessRgb = 0x1E7A47;

class LoginPaletteAttached;

// QML: `LoginPalette.ink` on any item gives the role's colour for the theme
// at that item's place, and changes with it.
class LoginPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("LoginPalette is used through its attached properties")
    QML_ATTACHED(LoginPaletteAttached)
public:
    static LoginPaletteAttached *qmlAttachedProperties(QObject *object);
};

class LoginPaletteAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink NOTIFY changed)
    Q_PROPERTY(QColor mutedInk READ mutedInk NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor deepAccent READ deepAccent NOTIFY changed)
    Q_PROPERTY(QColor line READ line NOTIFY changed)
    Q_PROPERTY(QColor wordmark READ wordmark NOTIFY changed)
    Q_PROPERTY(QColor success READ success CONSTANT)
public:
    explicit LoginPaletteAttached(QObject *attachee);

    bool dark() const { return m_dark; }
    QColor background() const { return colors().background; }
    QColor ink() const { return colors().ink; }
    QColor mutedInk() const { return colors().mutedInk; }
    QColor accent() const { return colors().accent; }
    QColor deepAccent() const { return colors().deepAccent; }
    QColor line() const { return colors().line; }
    QColor wordmark() const { return colors().wordmark; }
    QColor success() const { return QColor::fromRgb(loginSuccessRgb); }

    // A role with its alpha replaced, as the kit uses its colours faded.
    Q_INVOKABLE QColor faded(const QColor &color, double opacity) const;

signals:
    void changed();

private:
    const LoginColors &colors() const { return LoginColors::forDark(m_dark); }
    void follow();

    QPointer<ThemeScope> m_scope;
    bool m_dark = false;
};
