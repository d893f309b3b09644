#pragma once

#include "model/learn/library_query.h"

#include <QString>
#include <QStringList>

// What the student narrowed the "All books" listing to. The sets keep the
// order the values were chosen in, which is the order of their chips.
struct BookFilters {
    QStringList categories;
    QStringList subjects;
    QStringList teachers;
    QStringList languages;

    int activeCount() const
    {
        return int(categories.size() + subjects.size() + teachers.size() + languages.size());
    }
    // The listing of printed books for these filters and that search text.
    LibraryQuery toQuery(const QString &search) const;
    bool operator==(const BookFilters &) const = default;

    // The set without the value when it holds it, else with it at the end.
    static QStringList toggled(const QStringList &set, const QString &value);
};
