#include "utils/effects/pill_toggle_style.h"

#include "utils/theme/app_colors.h"

int PillToggleStyle::thumbIndex(const QVariantList &items, const QString &selected)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].toMap().value(QStringLiteral("value")).toString() == selected) return i;
    return -1;
}

double PillToggleStyle::thumbAlignment(int index, int count)
{
    if (count <= 1) return 0;
    return 2.0 * index / (count - 1) - 1;
}

QColor PillToggleStyle::trackFill(bool dark, bool bright)
{
    if (dark) return QColor::fromRgba(0x17FFFFFF);
    return QColor::fromRgba(bright ? 0x99FFFFFF : 0x0D000000);
}

QColor PillToggleStyle::trackBorder(bool dark, bool bright)
{
    if (dark) return QColor::fromRgba(0x22FFFFFF);
    return QColor::fromRgba(bright ? 0xFFFFFFFF : 0x10000000);
}

QColor PillToggleStyle::thumbFill(bool dark) { return QColor::fromRgba(dark ? 0x2EFFFFFF : 0xFFFFFFFF); }

QColor PillToggleStyle::labelColor(bool dark, bool bright, bool selected)
{
    if (dark) return QColor::fromRgba(selected ? 0xFFFFFFFF : 0x99FFFFFF);
    if (selected) return AppColors::textPrimary(ThemeContext::light());
    return bright ? AppColors::textSecondaryStrong(ThemeContext::light()) : AppColors::textSecondary(ThemeContext::light());
}

#include "moc_pill_toggle_style.cpp"
