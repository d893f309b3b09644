#pragma once

#include "response/test_catalogue/catalogue_records.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// One test-series package as the user's package list delivers it.
struct TestSeriesModel {
    QString id;
    QString packageName;
    QString packageImage;
    std::optional<qint64> isBuy;
    std::optional<QString> mainCategoryId;
    qint64 testCount = 0;
    qint64 freeCount = 0;
    QStringList languages;
    bool isTempPkg = false;
    std::optional<QString> customTag;

    // Throws json::JsonTypeError for a value of the wrong kind.
    static TestSeriesModel fromJson(const QJsonObject &json);
    bool bought() const { return isBuy.value_or(0) == 1; }
    // The user's own packages first, each group in the given order.
    static QList<TestSeriesModel> boughtFirst(const QList<TestSeriesModel> &packages);
};

// "English + हिंदी"; none for no codes.
std::optional<QString> testSeriesLanguagesLabel(const QStringList &codes);

struct GetTestSeriesListResponse {
    qint64 state = 0;
    QString msg;
    QList<TestSeriesModel> dataList;

    // Throws json::JsonTypeError when an element is not an object or a field
    // has the wrong kind: the whole list is unreadable then.
    static GetTestSeriesListResponse fromJson(const QJsonObject &json);
};

// An exam main category of the user's packages.
struct TestSeriesMainCategory {
    QString id;
    QString name;
    qint64 packageCount = 0;
    std::optional<QString> logo;

    // None when the id or the name is empty.
    static std::optional<TestSeriesMainCategory> fromJson(const QJsonObject &json);
};

// A featured series of the tests hub's carousel.
struct ZvTopSeries {
    QString id;
    QString packageName;
    std::optional<QString> packageImage;
    std::optional<QString> color;
    QStringList features;
    std::optional<QString> teacherPhoto;
    bool isFree = false;
    std::optional<QString> bannerTag;
    bool forYourExam = false;

    // None without an id or a name.
    static std::optional<ZvTopSeries> fromJson(const QJsonObject &json);
    // `data`, or its `items` when it is an object; records without id or
    // name skipped; anything else gives nothing.
    static QList<ZvTopSeries> listFromReply(const QJsonObject &reply);
};

struct ZvTestsLeaderboardRow {
    qint64 rank = 0;
    QString name;
    std::optional<QString> avatarUrl;
    double score = 0;
    QString scoreUnit;
    std::optional<qint64> testsTaken;
    std::optional<qint64> accuracyPct;

    static ZvTestsLeaderboardRow fromJson(const QJsonObject &json);
};

struct ZvTestsLeaderboard {
    QList<ZvTestsLeaderboardRow> entries;
    std::optional<ZvTestsLeaderboardRow> me;

    static ZvTestsLeaderboard fromJson(const QJsonObject &json);
    bool hasContent() const { return !entries.isEmpty() || me.has_value(); }
};

// The test a student paused last, as the practice summary names it.
struct LastPausedTest {
    QString seriesId;
    QString seriesName;
    QString testType;
    TestPattern pattern = TestPattern::both;
    std::optional<QString> packageId;
    std::optional<QString> packageName;
    qint64 answered = 0;
    qint64 totalQuestions = 0;
    std::optional<qint64> timeLeftSeconds;

    // None for anything but an object with a series id and a test type.
    static std::optional<LastPausedTest> fromJson(const QJsonValue &json);
};

struct PracticeSummaryData {
    std::optional<double> overallPercentile;
    std::optional<QString> userPerformance;
    std::optional<qint64> totalUserCount;
    std::optional<qint64> userRankBasedOnPercentile;
    std::optional<qint64> attempts;
    std::optional<qint64> totalTest;
    std::optional<qint64> questionSolved;
    std::optional<qint64> totalQuestions;
    std::optional<qint64> timeSpent;
    std::optional<qint64> totalTime;
    std::optional<double> averageAccuracy;
    std::optional<LastPausedTest> lastPaused;

    // Strict for the numbers: a number sent as text throws json::JsonTypeError.
    static PracticeSummaryData fromJson(const QJsonObject &json);
    // The summary of a reply: none for an empty reply, a state other than
    // 200 or no data. Throws for an unreadable reply.
    static std::optional<PracticeSummaryData> fromReply(const QJsonObject &reply);
};
