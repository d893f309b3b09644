/*
 * Works out which exam entry is selected, which letter stands in for a logo, and how many columns
 * and rows the grid takes. The namespaces hold stateless functions on typed values, and
 * ZvExamPickerKit offers them to QML, turning loose keys into optionals first. The row count needs
 * a column count, so the width is settled before the rows.
 */
#include "utils/custom_widgets/zolvani/zv_exam_picker.h"
#include "utils/qml/qml_values.h"

#include <algorithm>
#include <cmath>

QVariantMap ZvExamPickerItem::toVariant() const
{
    return {{QStringLiteral("key"), key},
            {QStringLiteral("label"), label},
            {QStringLiteral("logoUrl"), logoUrl ? QVariant(*logoUrl) : QVariant()}};
}

namespace ZvExamPicker {

bool isSelected(const std::optional<QString> &entryKey, const std::optional<QString> &selectedKey)
{
    return entryKey == selectedKey;
}

QString markOf(const QString &label)
{
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("?");
    // The first character whole, also outside the basic plane.
    const QList<uint> points = trimmed.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), 1).toUpper();
}

} // namespace ZvExamPicker

namespace ZvExamGroupGrid {

int columnsFor(double width)
{
    if (!std::isfinite(width) || width < 0) width = 0;
    // Cells need one gap fewer than their number, so a gap is added before dividing: width 1060
    // gives 1072 / 212, hence 5 columns.
    if (width >= 720) return std::clamp(int(std::floor((width + gap) / 212)), 4, 8);
    return std::clamp(int(std::floor((width + gap) / 182)), 2, 4);
}

int rowsFor(int itemCount, int columns)
{
    if (itemCount <= 0 || columns <= 0) return 0;
    return (itemCount + columns - 1) / columns;
}

} // namespace ZvExamGroupGrid

bool ZvExamPickerKit::isSelected(const QVariant &entryKey, const QVariant &selectedKey) const
{
    return ZvExamPicker::isSelected(qml_values::optionalText(entryKey), qml_values::optionalText(selectedKey));
}

#include "moc_zv_exam_picker.cpp"
