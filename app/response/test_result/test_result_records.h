#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The records an attempt's analysis is read into: result, rank, toppers,
// topic strengths, test details, cohort statistics, mentor note and the
// attempt PDF job. Readers are strict about kinds (a member of the wrong
// kind fails the whole read with json::JsonTypeError) except where a member
// is documented as lenient.

// --- The attempt PDF job

enum class UserPdfStatus { queued, processing, done, failed };

// Canonical order: every list of groups is shown and sent in this order.
enum class PdfQuestionGroup { incorrect, skipped, notVisited, correct };

namespace pdf_group {
QString wireKey(PdfQuestionGroup group);
QString title(PdfQuestionGroup group);
QString description(PdfQuestionGroup group);
const QList<PdfQuestionGroup> &all();
std::optional<PdfQuestionGroup> fromJson(const QJsonValue &value);
} // namespace pdf_group

namespace pdf_status {
QString wireName(UserPdfStatus status);
std::optional<UserPdfStatus> fromJson(const QJsonValue &value);
} // namespace pdf_status

struct UserPdfResult {
    UserPdfStatus status = UserPdfStatus::queued;
    std::optional<qint64> attempt;
    QList<PdfQuestionGroup> include;
    std::optional<QString> url;
    std::optional<QString> fileName;
    std::optional<QDateTime> generatedAt; // local time
    std::optional<qint64> position;
    std::optional<qint64> estimatedSeconds;
    QString message;

    bool isPending() const { return status == UserPdfStatus::queued || status == UserPdfStatus::processing; }
    bool isReady() const { return status == UserPdfStatus::done && url.has_value(); }
    // A failed job, or a finished one without a file, must be asked for anew.
    bool needsNew() const { return !isPending() && !isReady(); }

    // None unless the value is an object with one of the four statuses.
    static std::optional<UserPdfResult> fromJson(const QJsonValue &value);
    bool operator==(const UserPdfResult &) const = default;
};

// --- The result of one attempt

struct AnsData {
    QString q_id;
    QString q_ans;
    static AnsData fromJson(const QJsonObject &json);
};

using ReservationCutoffs = QList<std::pair<QString, double>>; // lower-case name, cut-off; first-seen order

// Map of lower-cased category name to cut-off; none for a non-object or
// when no member holds a usable number.
std::optional<ReservationCutoffs> reservationCutoffsFromJson(const QJsonValue &value);
std::optional<double> reservationCutoff(const ReservationCutoffs &cutoffs, const QString &category);

struct UserDataResult {
    QString section_name;
    qint64 correct_answers = 0;
    qint64 wrong_answers = 0;
    double marks_obtained = 0;
    double marks = 0;
    QString cutt_off;
    std::optional<ReservationCutoffs> cutoffsByReservation;
    qint64 all_questions = 0;
    qint64 attempted = 0;
    double total_time = 0;
    QString series_comment;
    QString overall_cutoff;
    double total_positive_marks = 0;
    double total_negative_marks = 0;
    bool exclude_from_total = false;
    QStringList merged_sections;
    QStringList correct_ids;
    QStringList incorrect_ids;
    QStringList partial_correct_ids;
    QList<AnsData> ansData;

    static UserDataResult fromJson(const QJsonObject &json);
};

struct GetTestUserResultListResponse {
    qint64 state = 0;
    QString msg;
    qint64 correct = 0;
    qint64 wrong = 0;
    qint64 skipped = 0;
    qint64 correct_time = 0;
    qint64 wrong_time = 0;
    qint64 skipped_time = 0;
    std::optional<double> total_positive_marks;
    std::optional<double> total_negative_marks;
    std::optional<double> total_obtained;
    std::optional<double> total_marks;
    std::optional<double> overall_cutoff;
    QList<UserDataResult> data;
    std::optional<UserPdfResult> userPdfResult;
    bool hasUserPdfResult = false;

    QList<UserDataResult> countedSections() const;
    double maxScore() const;
    double score() const;

    static GetTestUserResultListResponse fromJson(const QJsonObject &json);
};
GetTestUserResultListResponse getTestUserResultListFromJson(const QJsonObject &json);

// --- Rank

struct RankData {
    qint64 rank = 0;
    QString topper_id;
    qint64 total_user = 0;
    static RankData fromJson(const QJsonObject &json);
};

struct DataRank {
    double percentile = 0;
    std::optional<RankData> topperData;
    std::optional<RankData> userData;
    static DataRank fromJson(const QJsonObject &json);
};

struct GetTestUserRankDataResponse {
    qint64 state = 0;
    std::optional<DataRank> data;
    static GetTestUserRankDataResponse fromJson(const QJsonObject &json);
};
GetTestUserRankDataResponse getTestUserRankDataFromJson(const QJsonObject &json);

// --- Toppers

struct ToppersPagination {
    qint64 total = 0;
    bool hasMore = false;
    static ToppersPagination fromJson(const QJsonObject &json);
};

struct TopperData {
    std::optional<qint64> rank;
    qint64 total_marks = 0;
    double total_obtained = 0;
    QString user_id;
    QString name;
    QString profile_pic;
    QString exam;
    static TopperData fromJson(const QJsonObject &json);
};

struct GetTestTopperListResponse {
    qint64 state = 0;
    QList<TopperData> data;
    std::optional<ToppersPagination> pagination;
    static GetTestTopperListResponse fromJson(const QJsonObject &json);
};
GetTestTopperListResponse getTestTopperListFromJson(const QJsonObject &json);

// --- Topic strengths

struct DataStrongWeak {
    QString topic_id;
    QString topic_name;
    double percentage = 0;
    QStringList correctIds;
    QStringList incorrectIds;
    qint64 correct_answers = 0;
    qint64 wrong_answers = 0;
    static DataStrongWeak fromJson(const QJsonObject &json);
};

struct DataStrengthsWeaknesses {
    QList<DataStrongWeak> strong;
    QList<DataStrongWeak> average;
    QList<DataStrongWeak> weak;
    static DataStrengthsWeaknesses fromJson(const QJsonObject &json);
};

struct GetTestUserStrengthsWeaknessesResponse {
    qint64 state = 0;
    std::optional<DataStrengthsWeaknesses> data;
    static GetTestUserStrengthsWeaknessesResponse fromJson(const QJsonObject &json);
};
GetTestUserStrengthsWeaknessesResponse getTestUserStrengthsWeaknessesFromJson(const QJsonObject &json);

// --- Test details

struct UserData {
    QString analysis_date;
    QString test_name;
    static UserData fromJson(const QJsonObject &json);
};

struct GetUserTestDetailsResponse {
    qint64 state = 0;
    std::optional<UserData> data;
    static GetUserTestDetailsResponse fromJson(const QJsonObject &json);
};
GetUserTestDetailsResponse getUserTestDetailsFromJson(const QJsonObject &json);

// --- Cohort statistics

struct CohortBin {
    double from = 0;
    double to = 0;
    qint64 count = 0;
};

struct RankCurvePoint {
    double score = 0;
    qint64 rank = 0;
};

struct CohortStats {
    double maxScore = 0;
    std::optional<qint64> readiness;
    std::optional<double> averageScore;
    std::optional<double> averageAccuracy;
    std::optional<double> median;
    QList<CohortBin> distribution;
    QList<RankCurvePoint> rankCurve;

    // Given the reply's `data` object; never fails.
    static CohortStats fromJson(const QJsonObject &json);
    // A JSON number as a real; anything else none.
    static std::optional<double> _num(const QJsonValue &value);
    // The rank a score would get, interpolated on the rank curve.
    std::optional<qint64> rankFor(double score) const;
};

// --- Mentor note

struct MentorNote {
    QString name;
    std::optional<QString> avatarUrl;
    QString text;
};

struct MentorNoteResult {
    std::optional<MentorNote> note;
    bool pending = false;
    // Given the reply's `data` object.
    static MentorNoteResult fromJson(const QJsonObject &json);
};

namespace result_json {
// Rounded to the nearest integer, halves away from zero.
qint64 roundHalfAway(double value);
// The printed form: integers as digits, reals in shortest form.
QString textForm(const QJsonValue &value);
} // namespace result_json

// --- Ranking zones of a package

// One ranking zone; two zones are the same when their ids are.
struct RankingZone {
    QString zoneId;
    QString zoneName;
    std::optional<double> cutoff;
    bool operator==(const RankingZone &other) const { return zoneId == other.zoneId; }
    static RankingZone fromJson(const QJsonObject &json);
};

struct RankingZones {
    QList<RankingZone> zones;
    std::optional<QString> userZoneId;
    bool isZoneEnabled() const { return !zones.isEmpty(); }
    // Given the reply's `data`; lenient: anything unusable reads as no zones.
    static RankingZones fromJson(const QJsonValue &data);
};
