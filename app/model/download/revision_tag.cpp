/*
 * Converts revision kinds to and from their names and answers questions about a tag's exams; a tag
 * without exams is under no category and has empty exam names.
 */
#include "model/download/revision_tag.h"

#include <QStringList>

namespace {
// Indexed by the enum's value, so the order must follow RevisionKind.
const char *const kKindNames[] = {"video", "pdf", "ebook"};
}

QString revisionKindName(RevisionKind kind) { return QString::fromLatin1(kKindNames[int(kind)]); }

std::optional<RevisionKind> revisionKindByName(const QString &name)
{
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(kKindNames[i])) return static_cast<RevisionKind>(i);
    return std::nullopt;
}

bool RevisionTag::isUnder(const QString &categoryId) const
{
    return std::any_of(exams.begin(), exams.end(), [&](const RevisionExam &e) { return e.categoryId == categoryId; });
}

QString RevisionTag::examNames() const
{
    QStringList names;
    for (const RevisionExam &e : exams) names << e.categoryName;
    return names.join(QStringLiteral(", "));
}
