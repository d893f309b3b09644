#pragma once

#include "response/exams/exam_update_records.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The look of one category of exam news: its badge and icon colours, its
// upper-case label and its icon (a Material Icons name).
struct FilterMeta {
    QColor accent;
    QColor tint;
    QString label;
    QString icon;
};

// One chip of the category row: "all" and then one per blog type.
struct ExamFilter {
    QString key;
    QString label;
    QString icon;
};

// A slug of the fixed table gives its row, whatever the label; any other key
// one of five fallback colour pairs (its UTF-16 code units summed, mod 5) and
// the label upper-cased, else the key with spaces for hyphens, else "UPDATE".
FilterMeta filterMetaFor(const QString &key, const std::optional<QString> &label = std::nullopt);
QString iconForFilter(const QString &key);
QList<ExamFilter> examFiltersFrom(const QList<BlogType> &types);
