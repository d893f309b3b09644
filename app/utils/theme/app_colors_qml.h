/*
 * Makes the C++ palette readable from QML as properties and methods attached to an item. A read
 * goes from the attached object to the matching AppColors function, with the brightness taken from
 * the theme scope that the object itself is. The theme-dependent properties notify through the
 * scope's resolvedChanged, so bindings to them are evaluated again when it is emitted. No colour
 * is stored here: values belong in AppColors, and a new role needs a function there as well as a
 * property and a getter here.
 */
#pragma once

#include "utils/theme/app_colors.h"
#include "utils/theme/theme_scope.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Declared ahead because the QML_ATTACHED line and the return type below name the class before its
// definition, which in turn needs the full ThemeScope.
class AppColorsAttached;

// QML: `AppColors.textPrimary`, `AppColors.accentTint(color)` ... read at an
// item give the colour for the theme in effect at that item.
class AppColorsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppColors)
    QML_UNCREATABLE("AppColors is used through its attached properties")
    QML_ATTACHED(AppColorsAttached)
public:
    // Called by the QML engine when an object first uses `AppColors`. The definition casts the
    // object's ThemeScope down to AppColorsAttached without a check, so it holds only while scopes
    // are created as this type. Code that creates a plain ThemeScope for an item would make the
    // cast invalid.
    static AppColorsAttached *qmlAttachedProperties(QObject *object);
};

// The colours are read from the item's theme scope itself: an item that
// reads both `AppColors` and `AppTheme` (or colours alone, which need its
// scope) carries one object, not two.
class AppColorsAttached : public ThemeScope {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor surface READ surface NOTIFY resolvedChanged)
    Q_PROPERTY(QColor containerColor READ containerColor NOTIFY resolvedChanged)
    Q_PROPERTY(QColor card READ card NOTIFY resolvedChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY resolvedChanged)
    Q_PROPERTY(QColor pageWarm READ pageWarm NOTIFY resolvedChanged)
    Q_PROPERTY(QColor sectionBand READ sectionBand NOTIFY resolvedChanged)
    Q_PROPERTY(QColor testBar READ testBar NOTIFY resolvedChanged)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY resolvedChanged)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY resolvedChanged)
    Q_PROPERTY(QColor textSecondaryStrong READ textSecondaryStrong NOTIFY resolvedChanged)
    Q_PROPERTY(QColor textTertiary READ textTertiary NOTIFY resolvedChanged)
    Q_PROPERTY(QColor borderLight READ borderLight NOTIFY resolvedChanged)
    Q_PROPERTY(QColor containerBorderColor READ containerBorderColor NOTIFY resolvedChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY resolvedChanged)
    Q_PROPERTY(QColor progressBg READ progressBg NOTIFY resolvedChanged)
    Q_PROPERTY(QColor chipBg READ chipBg NOTIFY resolvedChanged)
    Q_PROPERTY(QColor softBg READ softBg NOTIFY resolvedChanged)
    Q_PROPERTY(QColor accentBlue READ accentBlue NOTIFY resolvedChanged)
    Q_PROPERTY(QColor accentGreen READ accentGreen NOTIFY resolvedChanged)
    Q_PROPERTY(QColor accentRed READ accentRed NOTIFY resolvedChanged)
    Q_PROPERTY(QColor accentAmber READ accentAmber NOTIFY resolvedChanged)
    Q_PROPERTY(QColor accentViolet READ accentViolet NOTIFY resolvedChanged)
    Q_PROPERTY(QColor tintBlue READ tintBlue NOTIFY resolvedChanged)
    Q_PROPERTY(QColor tintGreen READ tintGreen NOTIFY resolvedChanged)
    Q_PROPERTY(QColor tintRed READ tintRed NOTIFY resolvedChanged)
    Q_PROPERTY(QColor tintAmber READ tintAmber NOTIFY resolvedChanged)
    Q_PROPERTY(QColor tintViolet READ tintViolet NOTIFY resolvedChanged)
    Q_PROPERTY(QColor chatBackground READ chatBackground NOTIFY resolvedChanged)
    Q_PROPERTY(QColor chatDoodleTint READ chatDoodleTint NOTIFY resolvedChanged)
    Q_PROPERTY(QColor chatTextPrimary READ chatTextPrimary NOTIFY resolvedChanged)
    Q_PROPERTY(QColor chatTextSecondary READ chatTextSecondary NOTIFY resolvedChanged)
    Q_PROPERTY(QColor incoming READ incoming NOTIFY resolvedChanged)
    Q_PROPERTY(QColor incomingBorder READ incomingBorder NOTIFY resolvedChanged)
    // The card shadows as a list of {color, dx, dy, blur, spread}; empty in dark mode.
    Q_PROPERTY(QVariantList shadow READ shadow NOTIFY resolvedChanged)
    Q_PROPERTY(QColor green READ green CONSTANT)
public:
    // Adds no state of its own; the tie to the item is handled by the base class.
    explicit AppColorsAttached(QObject *attachee) : ThemeScope(attachee) {}

    // The getters from here to incomingBorder() share one pattern: they build the context anew on
    // each call and cache nothing, so the answer matches the scope's brightness at that moment.
    QColor surface() const { return AppColors::surface(context()); }
    QColor containerColor() const { return AppColors::containerColor(context()); }
    QColor card() const { return AppColors::card(context()); }
    QColor backgroundColor() const { return AppColors::backgroundColor(context()); }
    QColor pageWarm() const { return AppColors::pageWarm(context()); }
    QColor sectionBand() const { return AppColors::sectionBand(context()); }
    QColor testBar() const { return AppColors::testBar(context()); }
    QColor textPrimary() const { return AppColors::textPrimary(context()); }
    QColor textSecondary() const { return AppColors::textSecondary(context()); }
    QColor textSecondaryStrong() const { return AppColors::textSecondaryStrong(context()); }
    QColor textTertiary() const { return AppColors::textTertiary(context()); }
    QColor borderLight() const { return AppColors::borderLight(context()); }
    // Alpha 0 in light mode, so an item can bind its border colour without testing the theme
    // itself.
    QColor containerBorderColor() const { return AppColors::containerBorderColor(context()); }
    QColor divider() const { return AppColors::divider(context()); }
    QColor progressBg() const { return AppColors::progressBg(context()); }
    QColor chipBg() const { return AppColors::chipBg(context()); }
    QColor softBg() const { return AppColors::softBg(context()); }
    // The accents get lighter in dark mode, whereas the tints below turn into dark fills.
    QColor accentBlue() const { return AppColors::accentBlue(context()); }
    QColor accentGreen() const { return AppColors::accentGreen(context()); }
    QColor accentRed() const { return AppColors::accentRed(context()); }
    QColor accentAmber() const { return AppColors::accentAmber(context()); }
    QColor accentViolet() const { return AppColors::accentViolet(context()); }
    QColor tintBlue() const { return AppColors::tintBlue(context()); }
    QColor tintGreen() const { return AppColors::tintGreen(context()); }
    QColor tintRed() const { return AppColors::tintRed(context()); }
    QColor tintAmber() const { return AppColors::tintAmber(context()); }
    QColor tintViolet() const { return AppColors::tintViolet(context()); }
    QColor chatBackground() const { return AppColors::chatBackground(context()); }
    QColor chatDoodleTint() const { return AppColors::chatDoodleTint(context()); }
    QColor chatTextPrimary() const { return AppColors::chatTextPrimary(context()); }
    QColor chatTextSecondary() const { return AppColors::chatTextSecondary(context()); }
    QColor incoming() const { return AppColors::incoming(context()); }
    QColor incomingBorder() const { return AppColors::incomingBorder(context()); }
    // Converts each shadow to a map, because BoxShadow is a plain struct without a meta-object and
    // QML could not read its fields. The key names are what QML code depends on.
    QVariantList shadow() const;
    // Takes no context: the swatch is the same in both modes, which is why the property is
    // CONSTANT and has no notify signal.
    QColor green() const { return AppColors::green().primary; }

    // These are methods rather than properties because they need an argument; the context is still
    // filled in from the scope.
    Q_INVOKABLE QColor chatLink(bool mine) const { return AppColors::chatLink(context(), mine); }
    Q_INVOKABLE QColor iconBg(const QColor &color) const { return AppColors::iconBg(color, context()); }
    Q_INVOKABLE QColor tagBg(const QColor &color) const { return AppColors::tagBg(color, context()); }
    Q_INVOKABLE QColor accentTint(const QColor &color) const { return AppColors::accentTint(color, context()); }
    // Meant to be paired with accentTint() of the same `color`, since the contrast is worked out
    // against that dark fill. In light mode the colour comes back unchanged.
    Q_INVOKABLE QColor accentText(const QColor &color) const { return AppColors::accentText(color, context()); }
    // Accepts 50 and the hundreds from 100 to 900. greenShade(500) equals `green`, while
    // greenShade(550) gives an invalid colour.
    Q_INVOKABLE QColor greenShade(int shade) const { return AppColors::green().shade(shade); }
    Q_INVOKABLE QColor withOpacity(const QColor &color, double opacity) const
    {
        // Does not depend on the theme. An opacity of 0.5 is stored as alpha 128, and values
        // outside 0 to 1 are clamped.
        return AppColors::withOpacity(color, opacity);
    }

private:
    // The one link between the scope and the palette: dark() comes from ThemeScope, so a theme
    // forced for the scope reaches the colours through this call.
    ThemeContext context() const { return {dark()}; }
};
