#pragma once

#include "response/course_catalogue/home_course_records.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The answers of the catalogue requests: filtered course lists with their
// folders and groups, one catalogue folder, the faculty catalogue.

struct CataloguePagination {
    qint64 totalCourses = 0, currentPage = 0, totalPages = 0, limit = 0;
    static CataloguePagination fromJson(const QJsonObject &json);
};

struct CatalogueCategory {
    QString id;
    QString name;
    std::optional<QString> image;
    qint64 coursesCount = 0;
    static CatalogueCategory fromJson(const QJsonObject &json);
    QVariantMap toVariant() const;
};

struct CatalogueGroup {
    QString id;
    QString name;
    std::optional<QString> image;
    qint64 coursesCount = 0;
    QList<CatalogueCategory> categories;
    static CatalogueGroup fromJson(const QJsonObject &json);
    QVariantMap toVariant() const;
};

// A course inside a catalogue folder.
struct CatalogueFolderCourse {
    QString id;
    QString title;
    std::optional<QString> banner;
    bool isLive = false;
    bool isFree = false;
    QString freeAccess = QStringLiteral("open");
    bool isEnrolled = false;
    bool isPaid = false;
    static CatalogueFolderCourse fromJson(const QJsonObject &json);
    bool needsEnroll() const;
    QVariantMap toVariant() const;
};

// A folder of whole catalogue courses (not the folders inside one course).
struct CatalogueFolderData {
    QString id;
    QString name;
    std::optional<QString> title;
    std::optional<QString> thumbnail;
    qint64 coursesCount = 0;
    std::optional<QList<CatalogueFolderCourse>> courses;
    static CatalogueFolderData fromJson(const QJsonObject &json);
    QString displayName() const;
    QVariantMap toVariant() const;
};

struct FilteredCourseDataWrapper {
    std::optional<QList<HomeCourseData>> courses;
    std::optional<QList<CatalogueFolderData>> courseFolders;
    std::optional<CataloguePagination> pagination;
    std::optional<QList<CatalogueGroup>> groups;
    static FilteredCourseDataWrapper fromJson(const QJsonObject &json);
};

struct FilteredCourseListResponse {
    qint64 state = 0;
    QString message;
    FilteredCourseDataWrapper data;
    static FilteredCourseListResponse fromJson(const QJsonObject &json);
};

struct CourseFolderDetailResponse {
    qint64 state = 0;
    std::optional<QString> message;
    std::optional<CatalogueFolderData> data;
    static CourseFolderDetailResponse fromJson(const QJsonObject &json);
};

// The answer of the home tab's top picks. Its paging block is checked (an
// object whose figures are numbers) but not kept.
struct CourseSearchPagination {
    static CourseSearchPagination fromJson(const QJsonObject &json);
};

struct CourseSearchListData {
    std::optional<QList<HomeCourseData>> courses;
    static CourseSearchListData fromJson(const QJsonObject &json);
};

struct CourseSearchListResponse {
    qint64 state = 0;
    QString msg;
    std::optional<CourseSearchListData> data;
    static CourseSearchListResponse fromJson(const QJsonObject &json);
};

struct TeacherMainCategory {
    QString name;
    std::optional<QString> image;
    static TeacherMainCategory fromJson(const QJsonObject &json);
};

struct CatalogueTeacher {
    QString id;
    QString name;
    std::optional<QString> imageUrl;
    std::optional<QString> designation;
    std::optional<QString> subject;
    std::optional<double> rating;
    std::optional<qint64> reviewCount;
    qint64 coursesCount = 0;
    QList<TeacherMainCategory> mainCategories;
    static CatalogueTeacher fromJson(const QJsonObject &json);
    QVariantMap toVariant() const;
};

struct TeacherSubject {
    QString name;
    qint64 count = 0;
    static TeacherSubject fromJson(const QJsonObject &json);
};

struct FacultyCatalogueData {
    QList<CatalogueTeacher> teachers;
    QList<TeacherSubject> subjects;
    static FacultyCatalogueData fromJson(const QJsonObject &json);
};

struct FacultyCatalogueResponse {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<FacultyCatalogueData> data;
    static FacultyCatalogueResponse fromJson(const QJsonObject &json);
};

// The display rules of a teacher row.
namespace teacher_display {
// 999 as is; 1540 -> "1.5k", 99999 -> "100k", 1234567 -> "1235k".
QString compactCount(qint64 count);
// "(1 review)", "(2.5k reviews)"; "No ratings yet" without a rating; empty
// with a rating but no count.
QString reviewLine(std::optional<double> rating, std::optional<qint64> reviewCount);
// The trimmed text when it holds a letter or digit, else none.
std::optional<QString> experienceLine(const std::optional<QString> &experience);
// The rating with one decimal ("4.0", "3.7"); empty without a rating.
QString ratingText(std::optional<double> rating);
// The five stars of a rating: "full", "half" or "outline" each; "faded"
// throughout without a rating.
QStringList stars(std::optional<double> rating);
// A description is shown unless it is blank or only repeats the subject.
bool showsDescription(const QString &description, const std::optional<QString> &subject);
// The spoken label of the student's own rating button.
QString rateButtonLabel(std::optional<int> rating, const QString &comment);
} // namespace teacher_display

// One item of the student's own courses.
struct MyCoursesListItem {
    std::optional<QList<HomeCourseData>> liveCourses;
    std::optional<QList<HomeCourseData>> recordedCourses;
    QList<HomeCourseData> freeCourses;
    static MyCoursesListItem fromJson(const QJsonObject &json);
};

struct MyCoursesListResponse {
    std::optional<qint64> state;
    std::optional<QList<MyCoursesListItem>> data;
    std::optional<QString> message;
    static MyCoursesListResponse fromJson(const QJsonObject &json);
};
