/*
 * Declares the value records that make up one course, from categories and teachers to videos,
 * progress and certificate. HomeCourseData holds the others by value, singly in an optional or
 * many in a list, so a copied course stands on its own. A static fromJson builds each record, and
 * the const methods of the course then combine its fields.
 */
#pragma once

#include "response/certificate/certificate_records.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The course as every catalogue answer carries it. Read by the shared course
// reading rules: a missing key or null takes the default, a value of another
// kind fails the whole record.

struct CategoryData {
    std::optional<QString> categoryName;
    std::optional<QString> id;
    static CategoryData fromJson(const QJsonObject &json);
};

// Unlike CategoryData, both members are plain texts, so this record has no way of its own to mark
// a missing name or id.
struct MainCategoryData {
    QString mainCategoryName;
    QString id;
    static MainCategoryData fromJson(const QJsonObject &json);
    QVariantMap toVariant() const;
};

struct FacultyDetails {
    // Each of these may be none on its own, so test before reading; HomeCourseData::toVariant
    // leaves out a teacher without a name.
    std::optional<QString> name, experience, reach, description, id, videoUrl, imageUrl;
    static FacultyDetails fromJson(const QJsonObject &json);
    // "7" gives "7 yrs teaching", "7 Years" gives "7 Years teaching"; none
    // without a digit.
    std::optional<QString> experienceLabel() const;
};

struct DoubtGroup {
    QString name;
    QString link;
    static DoubtGroup fromJson(const QJsonObject &json);
};

struct SubCourse {
    // Compared with the id of the owning course in otherSubCourses, which also drops an entry
    // whose id is empty.
    QString id;
    QString title;
    std::optional<QString> banner;
    std::optional<QString> validity;
    bool isFree = false;
    static SubCourse fromJson(const QJsonObject &json);
};

// A sample or introduction video of a course.
struct DemoVideo {
    std::optional<QString> title, url, id, image;
    bool isChat = false;
    // With a YouTube url, the video opens outside the app.
    bool isYoutubeRedirect = false;
    static DemoVideo fromJson(const QJsonObject &json);
};

struct TimeTableArray {
    QString topic;
    QString time;
    static TimeTableArray fromJson(const QJsonObject &json);
};

struct FAQ {
    QString question;
    QString answer;
    static FAQ fromJson(const QJsonObject &json);
};

struct CourseHighlights {
    QString title;
    QString content;
    static CourseHighlights fromJson(const QJsonObject &json);
};

struct ProgressItem {
    double completed = 0;
    // Starts at 0, so code that divides completed by total has to test for 0 first.
    double total = 0;
    QString unit;
    QString icon;
    QString color;
    static ProgressItem fromJson(const QJsonObject &json);
};

struct ProgressStats {
    std::optional<ProgressItem> classesCompleted, watchTime, testsAttempted, studyMaterialRead;
    static ProgressStats fromJson(const QJsonObject &json);
};

struct HomeCourseData {
    QString id;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    QString title;
    std::optional<QStringList> description;
    std::optional<CategoryData> category;
    std::optional<MainCategoryData> mainCategory;
    std::optional<QString> headerName;
    std::optional<QString> assignHeader;
    std::optional<QString> banner;
    std::optional<QString> bannerSquare;
    bool isPaid = false;
    bool isExpired = false;
    // None and 0 are different answers: toVariant passes on an invalid QVariant for none and the
    // number 0 for zero.
    std::optional<qint64> daysLeft;
    bool isLifetime = false;
    bool isFolderView = false;
    QString shortDescription;
    QString fullDescription;
    QString fullDescriptionEn;
    bool isLive = false;
    std::optional<QString> image2;
    std::optional<qint64> isImportant;
    std::optional<QStringList> allBanners;
    std::optional<qint64> likes;
    std::optional<qint64> comments;
    std::optional<qint64> isLiked;
    std::optional<QString> sessionCount;
    bool isFree = false;
    // needsEnroll looks only for the exact text "enroll"; any other value means that joining is
    // not asked for.
    QString freeAccess = QStringLiteral("open");
    bool isEnrolled = false;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> batchInfoPdfUrl;
    // Used by allFaculties only when the faculties list is empty.
    std::optional<FacultyDetails> facultyDetails;
    QList<FacultyDetails> faculties;
    std::optional<qint64> priority;
    std::optional<QString> validity;
    std::optional<qint64> studentCount;
    std::optional<QStringList> courseInfo;
    std::optional<qint64> liveClassesCount;
    std::optional<qint64> recordedClassesCount;
    std::optional<QString> completionPercentage;
    bool isTimeTable = true;
    std::optional<QString> timeTableText;
    qint64 progressPercentage = 0;
    bool isLiveClassBlinking = false;
    bool isYoutubeRedirect = true;
    QStringList tags;
    QString pillTag = QStringLiteral("Foundation Batch");
    bool isRecorded = false;
    // Reaches the card under the key isNew.
    bool showInBatchFilter = false;
    bool isOld = false;
    bool isCombo = false;
    // A single link from which doubtGroupList makes one group, used only when doubtGroups is none.
    std::optional<QString> doubtGroupLink;
    std::optional<QList<DoubtGroup>> doubtGroups;
    QList<SubCourse> subCourses;
    std::optional<qint64> myRating;
    std::optional<QList<DemoVideo>> demoVideos;
    std::optional<DemoVideo> introVideo;
    QList<TimeTableArray> timeTableArray;
    std::optional<QList<FAQ>> faq;
    std::optional<QList<CourseHighlights>> courseHighlights;
    std::optional<ProgressStats> progressStats;
    // When this is none, toVariant gives false for both hasCertificate and canClaimCertificate.
    std::optional<CourseCertificate> certificate;
    // Screen state: the card is shown expanded.
    bool isExpanded = false;

    // Builds a fresh record, so screen state such as isExpanded has to be carried over by the
    // caller when a course is read again.
    static HomeCourseData fromJson(const QJsonObject &json);
    // Any value's trimmed text form; none when that is empty.
    static std::optional<QString> stringOrNull(const QJsonValue &value);

    bool needsEnroll() const;
    bool hasFreeAccess() const;
    // Returns a new list, so changes made to it do not reach the course.
    QList<FacultyDetails> allFaculties() const;
    // Each group returned has a link that is not empty.
    QList<DoubtGroup> doubtGroupList() const;
    QList<SubCourse> otherSubCourses() const;

    // What a course card shows.
    QVariantMap toVariant() const;
};
