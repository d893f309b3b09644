#include "utils/theme/app_colors_qml.h"

// Every scope is made as colours (see AppThemeQml), so the one an item
// already has serves both.
AppColorsAttached *AppColorsQml::qmlAttachedProperties(QObject *object)
{
    return static_cast<AppColorsAttached *>(ThemeScope::of(object));
}

QVariantList AppColorsAttached::shadow() const
{
    QVariantList list;
    for (const BoxShadow &s : AppColors::shadow(context())) {
        list.append(QVariantMap{{QStringLiteral("color"), s.color},
                                {QStringLiteral("dx"), s.offset.x()},
                                {QStringLiteral("dy"), s.offset.y()},
                                {QStringLiteral("blur"), s.blurRadius},
                                {QStringLiteral("spread"), s.spreadRadius}});
    }
    return list;
}

#include "moc_app_colors_qml.cpp"
