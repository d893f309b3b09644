#pragma once

#include "response/course_content/class_records.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// The records of a course's content folders and of the in-course search.

struct CourseFolder {
    QString name;
    qint64 videos = 0;
    qint64 pdfs = 0;
    std::optional<qint64> position;
    static CourseFolder fromJson(const QJsonObject &json);
};

// One row of a folder listing: exactly one of the three is set.
struct CourseFolderEntry {
    std::optional<CourseFolder> folder;
    ClassItemPtr classItem;
    std::optional<PdfItem> pdf;
    std::optional<qint64> position() const;
};

// One folder's content.
struct CourseFolderData {
    QList<CourseFolder> folders;
    QList<ClassItemPtr> classes;
    QList<PdfItem> pdfs;
    static CourseFolderData fromJson(const QJsonObject &json);
    // Folders, classes, PDFs; those with a position first, sorted stably by it.
    QList<CourseFolderEntry> entries() const;
};

struct CourseFolderResponse {
    std::optional<qint64> state;
    std::optional<QString> msg;
    std::optional<CourseFolderData> data;
    static CourseFolderResponse fromJson(const QJsonObject &json);
};

struct CourseSearchTotalCount {
    qint64 classes = 0;
    qint64 ebooks = 0;
    qint64 tests = 0;
    // An object of counts, a bare number (the classes' count), anything else: zeros.
    static CourseSearchTotalCount fromJson(const QJsonValue &json);
};

struct CourseSearchHasMore {
    bool classes = false;
    bool ebooks = false;
    bool tests = false;
    // An object of flags, a bare flag (the classes' flag), anything else: false.
    static CourseSearchHasMore fromJson(const QJsonValue &json);
};

struct CourseSearchData {
    QList<ClassItemPtr> classes;
    QJsonArray ebooks; // entries kept as they came
    QJsonArray tests;
    std::optional<CourseSearchTotalCount> totalCount;
    std::optional<CourseSearchHasMore> hasMore;
    static CourseSearchData fromJson(const QJsonObject &json);
};

struct CourseSearchResponse {
    qint64 state = 0;
    std::optional<QString> msg;
    std::optional<CourseSearchData> data;
    static CourseSearchResponse fromJson(const QJsonObject &json);
};
