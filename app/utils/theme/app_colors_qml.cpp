#include "utils/theme/app_colors_qml.h"

#include "utils/theme/theme_scope.h"

AppColorsAttached *AppColorsQml::qmlAttachedProperties(QObject *object)
{
    return new AppColorsAttached(object);
}

AppColorsAttached::AppColorsAttached(QObject *attachee)
    : QObject(attachee), m_scope(ThemeScope::of(attachee))
{
    if (m_scope) connect(m_scope, &ThemeScope::resolvedChanged, this, &AppColorsAttached::changed);
}

bool AppColorsAttached::dark() const { return context().dark; }

ThemeContext AppColorsAttached::context() const { return {m_scope ? m_scope->dark() : false}; }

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
