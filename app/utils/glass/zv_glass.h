#pragma once

#include "liquid_glass_quality.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The app's glass look: the frost blend for the theme's brightness; a lifted
// dark surface (pills) gets a bluish tint that stands off the dark page.
// No frost given means the stored one.
LiquidGlassSettings zvGlassSettings(bool dark, std::optional<qreal> frost = std::nullopt,
                                    bool lifted = false);

// The quality the app pins every glass surface to: minimal, opaque over the
// page colour of the theme in effect, whatever was stored or measured.
LiquidGlassQuality glassHostQuality(const QColor &pageColor);

// The overscroll glow belongs to glass that reads its backdrop on Android;
// everywhere else, and under the app's solid quality, the default indicator.
bool glassScrollUsesGlow(bool androidPlatform, const LiquidGlassQuality &quality);

class ZvGlass : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ZvGlass(QObject *parent = nullptr);

    // Pass GlassPreferences.frost so that the binding follows the stored amount.
    Q_INVOKABLE LiquidGlassSettings settings(bool dark, qreal frost, bool lifted) const;
    Q_INVOKABLE LiquidGlassQuality hostQuality(const QColor &pageColor) const;
};
