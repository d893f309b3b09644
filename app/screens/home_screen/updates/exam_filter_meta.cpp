/*
 * Gives categories of exam news their colours, label and icon from a fixed table, with a computed
 * look for keys outside it. The lookup by slug serves both the badge look and the icon, and the
 * chip list takes its icons from the same place.
 */
#include "screens/home_screen/updates/exam_filter_meta.h"

#include <array>

namespace exam_filter_table {

struct Row {
    const char *slug;
    const char *accent;
    const char *tint;
    const char *label;
    const char *icon;
};

// The order matters: the first five rows also lend their colours to unknown keys, so moving them
// changes how those look.
constexpr std::array<Row, 9> kTable{{
    {"notification", "#0066EB", "#E6F0FF", "NOTIFICATION", "notifications_active"},
    {"admit-card", "#7C3AED", "#F1ECFF", "ADMIT CARD", "badge"},
    {"result", "#16A34A", "#E6F7EC", "RESULT", "emoji_events"},
    {"cutoff", "#EA9100", "#FFF4E0", "CUTOFF", "bar_chart"},
    {"answer-key", "#EB231E", "#FFE9E8", "ANSWER KEY", "fact_check"},
    {"syllabus", "#0E7490", "#E0F5F9", "SYLLABUS", "menu_book"},
    {"exam-date", "#DB2777", "#FDE9F3", "EXAM DATE", "event"},
    {"exam-pattern", "#4F46E5", "#EBEAFF", "EXAM PATTERN", "dashboard_customize"},
    {"vacancy", "#0891B2", "#E1F4FA", "VACANCY", "work_outline"},
}};

// Exact, case-sensitive match; null for an unknown key. The row belongs to the constant table, so
// the pointer stays valid.
const Row *rowOf(const QString &key)
{
    for (const Row &row : kTable)
        if (key == QLatin1String(row.slug)) return &row;
    return nullptr;
}

} // namespace exam_filter_table

using exam_filter_table::rowOf;
using exam_filter_table::Row;
using exam_filter_table::kTable;

QString iconForFilter(const QString &key)
{
    const Row *row = rowOf(key);
    return row ? QString::fromLatin1(row->icon) : QStringLiteral("article");
}

FilterMeta filterMetaFor(const QString &key, const std::optional<QString> &label)
{
    if (const Row *row = rowOf(key))
        return {QColor(row->accent), QColor(row->tint), QString::fromLatin1(row->label), QString::fromLatin1(row->icon)};
    // The same key gets the same colours at each call. For "faq" the units are 102 + 97 + 113 =
    // 312, and 312 % 5 = 2 picks the colours of the "result" row; without a label the text is
    // "FAQ".
    int sum = 0;
    for (const QChar unit : key) sum += unit.unicode();
    const Row &fallback = kTable.at(sum % 5);
    QString text;
    if (label && !label->isEmpty()) text = label->toUpper();
    else if (!key.isEmpty()) text = QString(key).replace(QLatin1Char('-'), QLatin1Char(' ')).toUpper();
    else text = QStringLiteral("UPDATE");
    return {QColor(fallback.accent), QColor(fallback.tint), text, iconForFilter(key)};
}

// The "all" chip comes first even when there are no types. Labels keep the case they came in,
// unlike the upper-case badge labels.
QList<ExamFilter> examFiltersFrom(const QList<BlogType> &types)
{
    QList<ExamFilter> filters{{QStringLiteral("all"), QStringLiteral("All"), QStringLiteral("grid_view")}};
    for (const BlogType &type : types) filters << ExamFilter{type.slug, type.type, iconForFilter(type.slug)};
    return filters;
}
