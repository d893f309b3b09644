#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One exam of the picker: the key reported on selection, the label shown.
struct ZvExamPickerItem {
    QString key;
    QString label;
    std::optional<QString> logoUrl;
    bool operator==(const ZvExamPickerItem &) const = default;
    QVariantMap toVariant() const;
};

namespace ZvExamPicker {
// An entry is selected when its key is the selected one; the "All" entry
// (no key) when nothing is selected.
bool isSelected(const std::optional<QString> &entryKey, const std::optional<QString> &selectedKey);
// The emblem's fallback: the trimmed label's first character in capitals, or "?".
QString markOf(const QString &label);
} // namespace ZvExamPicker

namespace ZvExamGroupGrid {
inline constexpr double gap = 12;
// Columns from the width the grid gets: 200 px cells on wide windows (4 to 8),
// 170 px below 720 (2 to 4), each with a 12 px gap.
int columnsFor(double width);
int rowsFor(int itemCount, int columns);
} // namespace ZvExamGroupGrid

class ZvExamPickerKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // Keys are text, or null/undefined for "All" and for no selection.
    Q_INVOKABLE bool isSelected(const QVariant &entryKey, const QVariant &selectedKey) const;
    Q_INVOKABLE QString markOf(const QString &label) const { return ZvExamPicker::markOf(label); }
    Q_INVOKABLE int gridColumns(double width) const { return ZvExamGroupGrid::columnsFor(width); }
    Q_INVOKABLE int gridRows(int itemCount, int columns) const { return ZvExamGroupGrid::rowsFor(itemCount, columns); }
};
