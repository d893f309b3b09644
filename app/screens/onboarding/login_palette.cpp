/*
 * Holds the two colour sets and the attached object through which QML reads the one in effect.
 * That object looks up its theme scope once, at construction, and caches the dark flag that its
 * colour getters go by.
 */
#include "screens/onboarding/login_palette.h"

#include "utils/theme/theme_scope.h"

const LoginColors &LoginColors::light()
{
    static const LoginColors colors{QColor(0xFCFAF6), QColor(0x16120B), QColor(0x6B6356), QColor(0xC9A04A),
                                    QColor(0x8E650F), QColor(0xBFC4CC), QColor(0xEDE3CF)};
    return colors;
}

const LoginColors &LoginColors::dark()
{
    static const LoginColors colors{QColor(0x0E0C08), QColor(0xF4E8CE), QColor(0xB5A98F), QColor(0xE9B648),
                                    QColor(0xEFD49D), QColor(0x5A5446), QColor(0x2E2719)};
    return colors;
}

// The attachee becomes the parent, so the attached object is destroyed along with it.
LoginPaletteAttached *LoginPalette::qmlAttachedProperties(QObject *object)
{
    return new LoginPaletteAttached(object);
}

LoginPaletteAttached::LoginPaletteAttached(QObject *attachee)
    : QObject(attachee), m_scope(ThemeScope::of(attachee))
{
    if (m_scope) connect(m_scope, &ThemeScope::resolvedChanged, this, &LoginPaletteAttached::follow);
    // Without a scope the light set applies.
    m_dark = m_scope && m_scope->dark();
}

void LoginPaletteAttached::follow()
{
    const bool dark = m_scope && m_scope->dark();
    // Signals just when the flag flips, so other theme changes don't re-evaluate the colour
    // bindings.
    if (dark == m_dark) return;
    m_dark = dark;
    emit changed();
}

QColor LoginPaletteAttached::faded(const QColor &color, double opacity) const
{
    QColor result = color;
    result.setAlphaF(float(qBound(0.0, opacity, 1.0)));
    return result;
}

#include "moc_login_palette.cpp"
