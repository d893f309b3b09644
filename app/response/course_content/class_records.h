#pragma once

#include "response/test_series/test_question_models.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The records in which one course's content reaches the client: classes with
// their PDFs and tests, sections, topics, sub-topics, the topic outline, the
// class tabs, today's classes and the short-lived playback and PDF links.

enum class RoomStatus { live, preparing, reconnecting, processing, ended };
// Missing or null: none; any other text or kind: preparing.
std::optional<RoomStatus> roomStatusFromJson(const QJsonValue &value);
QString roomStatusName(RoomStatus status);

// "old", "new", "both"; anything else (missing, other text, other kind) is old.
TestPattern coursePatternFromJson(const QJsonValue &value);

struct ClassPdf {
    QString id;
    QString title;
    bool isDownloadable = false;
    static ClassPdf fromJson(const QJsonObject &json);
};

struct ClassTest {
    QString name;
    QString id;
    bool isSeriesAttempted = false;
    qint64 attemptedCount = 0;
    qint64 maxAttemptedLimit = 0;
    bool isSeriesPaused = false;
    TestPattern pattern = TestPattern::old;
    std::optional<qint64> totalQuestion;
    std::optional<qint64> seriesTime;
    std::optional<double> marks;
    static ClassTest fromJson(const QJsonObject &json);
};

// Equal by id alone (two sections without an id are equal).
struct Section {
    std::optional<QString> id;
    QString sectionName;
    std::optional<QString> facultyName;
    bool isBlinking = false;
    bool isSelected = false; // the chosen chip; never read
    static Section fromJson(const QJsonObject &json);
    bool operator==(const Section &other) const { return id == other.id; }
};
size_t qHash(const Section &section, size_t seed = 0);
using CourseSectionPtr = std::shared_ptr<Section>;

struct Topic {
    std::optional<QString> id;
    QString topicName;
    static Topic fromJson(const QJsonObject &json);
};

struct SubTopic {
    std::optional<QString> id;
    QString subTopicName;
    std::optional<QString> image;
    static SubTopic fromJson(const QJsonObject &json);
};

struct ClassItem {
    QString id = QStringLiteral("0");
    QString link;
    bool isFree = true;
    bool isYoutubeRedirect = false;
    QString image;
    QString title = QStringLiteral("Not found");
    QString description = QStringLiteral("Not found");
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<Section> section;
    std::optional<Topic> topic;
    std::optional<SubTopic> subTopic;
    std::optional<QString> createdAt;
    bool isChat = false;
    bool isLive = false;
    bool isBlinking = false;
    bool isNew = false;
    bool isManualCompleted = false;
    bool isCompleted = false;
    std::optional<double> duration;
    std::optional<QString> pdfUrl;
    QList<ClassPdf> classPdf;
    QList<ClassTest> classTest;
    std::optional<qint64> videoPosition;
    std::optional<RoomStatus> streamStatus;
    bool hasPlayback = false;
    std::optional<qint64> position;
    bool isRefreshing = false; // a status refresh is running; never read

    static ClassItem fromJson(const QJsonObject &json);
};
// Classes are changed in place (completion marks, refresh state) and seen so
// by every list that holds them.
using ClassItemPtr = std::shared_ptr<ClassItem>;
ClassItemPtr classItemFromJson(const QJsonObject &json);

struct PdfItem {
    QString id;
    QString title;
    QString description;
    std::optional<Section> section;
    std::optional<Topic> topic;
    qint64 priority = 0;
    bool isDownloadable = false;
    std::optional<qint64> position;
    static PdfItem fromJson(const QJsonObject &json);
};

// One sub-topic group of a topic's classes.
struct SubTopicWithClassFilter {
    std::optional<QString> id;
    QString subTopicName;
    std::optional<QString> image;
    QList<ClassItemPtr> filterClasses;
    bool isBlinking = false;
    bool expanded = false;
    static std::shared_ptr<SubTopicWithClassFilter> fromSubTopic(const SubTopic &subTopic);
};
using SubTopicGroupPtr = std::shared_ptr<SubTopicWithClassFilter>;

// One topic of the outline with the state the course view model keeps for it.
struct CourseTopicAndSection {
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    qint64 classCount = 0;
    bool isBlinking = false;
    qint64 newClassCount = 0;
    std::optional<qint64> watchedClasses;
    qint64 pdfCount = 0;
    QList<CourseSectionPtr> sections;
    // Filled by the view model.
    QList<ClassItemPtr> classes;
    QList<SubTopicGroupPtr> subTopicWithClassFilter;
    QList<PdfItem> pdfs;
    bool loading = false;
    bool hasCancelToken = true; // cleared after the first load of the topic

    static std::shared_ptr<CourseTopicAndSection> fromJson(const QJsonObject &json);
};
using TopicPtr = std::shared_ptr<CourseTopicAndSection>;

struct CourseOutlineCourse {
    bool isFolderView = false;
    static CourseOutlineCourse fromJson(const QJsonObject &json);
};

struct CourseTopicAndSectionData {
    std::optional<QString> courseId;
    std::optional<CourseOutlineCourse> course;
    std::optional<QList<TopicPtr>> topics;
    static CourseTopicAndSectionData fromJson(const QJsonObject &json);
};

struct CourseTopicAndSectionResponse {
    std::optional<qint64> state;
    std::optional<QString> msg;
    std::optional<CourseTopicAndSectionData> data;
    static CourseTopicAndSectionResponse fromJson(const QJsonObject &json);
};

struct CourseTopicAndClasses {
    std::optional<QList<ClassItemPtr>> classes;
    QList<PdfItem> pdfs;
    QList<SubTopic> subTopic;
    static CourseTopicAndClasses fromJson(const QJsonObject &json);
};

struct CourseTopicAndClassesResponse {
    std::optional<qint64> state;
    std::optional<QString> msg;
    std::optional<CourseTopicAndClasses> data;
    static CourseTopicAndClassesResponse fromJson(const QJsonObject &json);
};

struct TabCounts {
    qint64 today = 0;
    qint64 upcoming = 0;
    qint64 previous = 0;
    static TabCounts fromJson(const QJsonObject &json);
};

struct ClassTabData {
    QList<ClassItemPtr> classes;
    std::optional<QString> nextCursor; // none: the last page
    std::optional<qint64> totalCount;
    std::optional<TabCounts> tabCounts;
    static ClassTabData fromJson(const QJsonObject &json);
};

struct ClassTabResponse {
    qint64 state = 0;
    std::optional<QString> msg;
    std::optional<ClassTabData> data;
    static ClassTabResponse fromJson(const QJsonObject &json);
};

// A class-tabs answer read for its counts alone: the classes that come
// with them are left unread.
struct ClassTabCountsResponse {
    qint64 state = 0;
    std::optional<QString> msg;
    bool hasData = false;
    std::optional<TabCounts> tabCounts;
    static ClassTabCountsResponse fromJson(const QJsonObject &json);
};

struct TodayClassListData {
    std::optional<QList<ClassItemPtr>> classes;
    static TodayClassListData fromJson(const QJsonObject &json);
};

struct TodayClassListResponse {
    std::optional<TodayClassListData> data;
    qint64 state = 0;
    QString msg;
    static TodayClassListResponse fromJson(const QJsonObject &json);
};

// A signed address: its debug text never shows it.
struct PlaybackData {
    QString url;
    qint64 expiresAt = 0; // Unix seconds
    static PlaybackData fromJson(const QJsonObject &json);
    QString debugText() const;
};

struct GetPlaybackResponse {
    std::optional<PlaybackData> data;
    qint64 state = 0;
    QString msg;
    static GetPlaybackResponse fromJson(const QJsonObject &json);
};

struct PdfAccessData {
    QString url;
    qint64 expiresAt = 0;
    std::optional<QString> fileName;
    static PdfAccessData fromJson(const QJsonObject &json);
    QString debugText() const;
};

struct GetPdfAccessResponse {
    std::optional<PdfAccessData> data;
    qint64 state = 0;
    QString msg;
    static GetPdfAccessResponse fromJson(const QJsonObject &json);
};

// The up-next entry handed to the class player; built in code.
struct ClassListItem {
    QString link;
    bool isChat = false;
    QString classId;
    QString className;
    bool isLive = false;
    QString thumbnail;
};
