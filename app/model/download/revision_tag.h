#pragma once

#include <QList>
#include <QString>
#include <optional>

enum class RevisionKind { video, pdf, ebook };
QString revisionKindName(RevisionKind kind);
std::optional<RevisionKind> revisionKindByName(const QString &name);

// One exam an item is tagged for: an exam category with its main category.
struct RevisionExam {
    QString mainCategoryId;
    QString mainCategoryName;
    QString categoryId;
    QString categoryName;
    bool operator==(const RevisionExam &) const = default;
};

// A downloaded item filed for revision under one or more exams.
struct RevisionTag {
    QString downloadKey;
    RevisionKind kind = RevisionKind::video;
    QString title;
    QList<RevisionExam> exams; // at least one when stored
    qint64 taggedAtMillis = 0;

    bool isUnder(const QString &categoryId) const;
    QString examNames() const;
    bool operator==(const RevisionTag &) const = default;
};
