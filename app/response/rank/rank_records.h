#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The answers of the exam-score endpoints, read leniently: numbers come as
// numbers or as text, empty texts count as absent, and an entry that lacks
// its key fields is dropped instead of failing the answer.
namespace rank_read {
std::optional<QString> text(const QJsonValue &value);
std::optional<double> toDouble(const QJsonValue &value);
// Rounded to the nearest whole number, halves away from zero.
std::optional<qint64> toInt(const QJsonValue &value);
// A rank (from 1) or a count of students (from 0) within a believable
// bound; anything else is treated as not given rather than shown.
std::optional<qint64> toRank(const QJsonValue &value);
std::optional<qint64> toCount(const QJsonValue &value);
// Marks, a percentile or an average: not negative and within a bound.
std::optional<double> toMarks(const QJsonValue &value);
std::optional<QJsonObject> toMap(const QJsonValue &value);
QList<QJsonObject> toMaps(const QJsonValue &value);
double roundTo2(double value);
} // namespace rank_read

// The candidate's reservation category; its id is what the service gets.
enum class RankCategory { ur, obc, ews, sc, st };
namespace rank_category {
const QList<RankCategory> &all();
QString id(RankCategory category);
QString label(RankCategory category);
// The key of its count in a raw-score band ("ur" …).
QString name(RankCategory category);
std::optional<RankCategory> fromId(const QJsonValue &value);
} // namespace rank_category

enum class RankGroup { exam, shift, category, zone, normalized };
namespace rank_group {
QString name(RankGroup group);
QString path(RankGroup group);
} // namespace rank_group

struct RankExam {
    QString title;
    QString slug;
    std::optional<QString> logo;
    bool operator==(const RankExam &other) const { return slug == other.slug; }
    static std::optional<RankExam> fromJson(const QJsonObject &json);
    static QList<RankExam> listOf(const QJsonValue &data);
};
inline size_t qHash(const RankExam &exam, size_t seed = 0) { return qHash(exam.slug, seed); }

struct RankOption {
    QString value;
    QString label;
    bool operator==(const RankOption &other) const { return value == other.value; }
    bool isNone() const { return label.toLower() == QLatin1String("none"); }
    static std::optional<RankOption> fromJson(const QJsonObject &json);
    static QList<RankOption> listOf(const QJsonValue &list);
};

struct RankExamForm {
    QList<RankOption> horizontalList;
    QList<RankOption> languageList;
    QList<RankOption> zonesList;
    QList<RankOption> tradesList;
    bool operator==(const RankExamForm &) const = default;
    static RankExamForm fromJson(const QJsonObject &exam);
    static std::optional<RankOption> noneOf(const QList<RankOption> &list);
};

struct RankSaved {
    QString userId;
    QString examId;
    std::optional<QString> examDetailId;
    std::optional<QString> examName;
    bool operator==(const RankSaved &) const = default;
    static std::optional<RankSaved> fromJson(const QJsonObject &json);
};

struct RankCandidate {
    std::optional<QString> rollNo, name, date, startTime, endTime, venue;
    bool operator==(const RankCandidate &) const = default;
    std::optional<QString> time() const;
    static RankCandidate fromJson(const QJsonObject &json);
};

struct RankSectionScore {
    QString sectionName;
    qint64 right = 0;
    qint64 wrong = 0;
    qint64 nonAttempted = 0;
    double negativeMarks = 0;
    double marks = 0;
    double secTotalMarks = 0;
    bool operator==(const RankSectionScore &) const = default;
    static std::optional<RankSectionScore> fromJson(const QJsonObject &json);
};

struct RankScore {
    QList<RankSectionScore> sections;
    double totalMarks = 0;
    double secTotalMarks = 0;
    qint64 right = 0;
    qint64 wrong = 0;
    qint64 nonAttempted = 0;
    std::optional<double> compMarks;
    bool operator==(const RankScore &) const = default;
    static RankScore fromJson(const QJsonValue &sections, const QJsonObject &overall);
};

struct RankEvaluation {
    RankSaved saved;
    RankScore score;
    RankCandidate candidate;
    static std::optional<RankEvaluation> fromJson(const QJsonObject &data);
};

struct RankTopper {
    std::optional<QString> name;
    bool operator==(const RankTopper &) const = default;
};

struct RankStanding {
    std::optional<qint64> rank;
    std::optional<qint64> totalUsers;
    std::optional<double> score;
    std::optional<double> rawScore;
    std::optional<double> percentile;
    std::optional<double> averageScore;
    std::optional<RankTopper> topper;
    bool operator==(const RankStanding &) const = default;
    static RankStanding fromJson(const QJsonObject &data);
};

struct RankTopperRow {
    QString topperId;
    qint64 rank = 0;
    QString name;
    std::optional<double> totalMarks;
    std::optional<QString> profilePic;
    bool operator==(const RankTopperRow &) const = default;
    static QList<RankTopperRow> listOf(const QJsonValue &data);
};

struct RankTopperSection {
    QString sectionName;
    std::optional<double> marks;
    static QList<RankTopperSection> listOf(const QJsonValue &data);
};

struct RankShift {
    QString shiftId;
    std::optional<QString> shiftDate, shiftName;
    std::optional<double> averageScore;
    std::optional<qint64> totalUsers;
    bool operator==(const RankShift &) const = default;
};

struct RankCategoryShifts {
    RankCategory category = RankCategory::ur;
    QList<RankShift> shifts;
    bool operator==(const RankCategoryShifts &) const = default;
    static QList<RankCategoryShifts> listOf(const QJsonValue &data);
};

struct RankScoreBucket {
    double lower = 0;
    QString range;
    qint64 total = 0;
    QList<qint64> counts;  // by RankCategory, in its order
    bool operator==(const RankScoreBucket &) const = default;
    static QList<RankScoreBucket> listOf(const QJsonValue &data);
};

struct RankResult {
    RankSaved saved;
    QMap<RankGroup, RankStanding> standings;
    QMap<RankGroup, QList<RankTopperRow>> toppers;
    QList<RankScoreBucket> buckets;
    QList<RankCategoryShifts> shifts;
    bool operator==(const RankResult &) const = default;

    RankStanding overall() const { return standings.value(RankGroup::exam); }
    static int shiftCountOf(const QList<RankCategoryShifts> &shifts);
    int shiftCount() const { return shiftCountOf(shifts); }
    RankResult withToppers(RankGroup group, const QList<RankTopperRow> &rows) const;
};
