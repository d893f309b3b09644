/*
 * Reads the replies about exam ranks: exams and their entry forms, a candidate's evaluated score,
 * the standing, toppers, shifts and score distribution. The rank_read functions turn loose JSON
 * values into optionals, giving none for what is unreadable or out of range, and the records build
 * on them. A record that lacks a key it cannot do without is none itself, and the list readers
 * skip it; other gaps stay none or get a default. No reader here throws on a value of the wrong
 * kind. The category and group tables tie enum values to the ids, names and paths used with the
 * service.
 */
#include "response/rank/rank_records.h"

#include <QJsonArray>
#include <QLocale>
#include <QSet>
#include <cmath>

namespace rank_read {

// Takes text, numbers and booleans, so an id may come as 5 or "5" and reads the same. Arrays and
// objects give none.
std::optional<QString> text(const QJsonValue &value)
{
    QString out;
    if (value.isNull() || value.isUndefined()) return std::nullopt;
    if (value.isString()) out = value.toString();
    else if (value.isDouble()) out = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    else if (value.isBool()) out = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    else return std::nullopt;
    // Trimmed before the test for empty, so a text of spaces only counts as absent.
    out = out.trimmed();
    if (out.isEmpty()) return std::nullopt;
    return out;
}

// Takes a number or a text that holds one: " 12.5 " gives 12.5. A boolean gives none, not 0 or 1.
std::optional<double> toDouble(const QJsonValue &value)
{
    if (value.isDouble()) return value.toDouble();
    if (!value.isString()) return std::nullopt;
    bool ok = false;
    const double parsed = value.toString().trimmed().toDouble(&ok);
    // The parse also accepts "inf" and "nan", which would upset later sums and comparisons.
    if (!ok || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}

// Rounds instead of cutting: "2.5" gives 3 and -2.5 gives -3. toRank and toCount check their
// ranges on the rounded number.
std::optional<qint64> toInt(const QJsonValue &value)
{
    const std::optional<double> d = toDouble(value);
    // Beyond this a double no longer converts to a whole number safely.
    if (!d || std::abs(*d) > 1e15) return std::nullopt;
    return qint64(std::round(*d));  // std::round takes halves away from zero
}

namespace {
// No exam has more candidates than this; a larger figure is a fault.
constexpr qint64 kMostStudents = 1'000'000'000;
// The upper limit in toMarks; a larger figure gives none and is not cut down to it.
constexpr double kMostMarks = 1'000'000;
} // namespace

std::optional<qint64> toRank(const QJsonValue &value)
{
    const std::optional<qint64> n = toInt(value);
    return n && *n >= 1 && *n <= kMostStudents ? n : std::nullopt;
}

// Unlike toRank this accepts 0, since a count of nothing is a real answer.
std::optional<qint64> toCount(const QJsonValue &value)
{
    const std::optional<qint64> n = toInt(value);
    return n && *n >= 0 && *n <= kMostStudents ? n : std::nullopt;
}

std::optional<double> toMarks(const QJsonValue &value)
{
    const std::optional<double> d = toDouble(value);
    return d && *d >= 0 && *d <= kMostMarks ? d : std::nullopt;
}

// An empty object still counts as present.
std::optional<QJsonObject> toMap(const QJsonValue &value)
{
    if (!value.isObject()) return std::nullopt;
    return value.toObject();
}

// A value that is not an array reads as an empty one, and elements that are not objects are
// skipped, so the result can be shorter than the array sent.
QList<QJsonObject> toMaps(const QJsonValue &value)
{
    QList<QJsonObject> out;
    for (const QJsonValue &element : value.toArray())
        if (element.isObject()) out.append(element.toObject());
    return out;
}

// Clears the noise of adding doubles: 0.1 + 0.2 is slightly above 0.3, and comes back as 0.3.
double roundTo2(double value) { return std::round(value * 100) / 100; }

} // namespace rank_read

namespace rr = rank_read;

namespace {

// The first key that is present and not null, else the second.
QJsonValue eitherOf(const QJsonObject &json, const char *first, const char *second)
{
    // Only a missing or null first key gives way. A 0 there is an answer and hides the second key.
    const QJsonValue value = json.value(QLatin1String(first));
    return value.isNull() || value.isUndefined() ? json.value(QLatin1String(second)) : value;
}

QJsonObject objectOf(const QJsonObject &json, const char *key)
{
    // Falls back to an empty object, so look-ups in a missing block simply find nothing and
    // callers need no test.
    return rr::toMap(json.value(QLatin1String(key))).value_or(QJsonObject());
}

} // namespace

namespace rank_category {

// RankScoreBucket::counts is filled in this order, so a count is matched to its category by its
// position here.
const QList<RankCategory> &all()
{
    static const QList<RankCategory> values = {RankCategory::ur, RankCategory::obc, RankCategory::ews, RankCategory::sc,
                                               RankCategory::st};
    return values;
}

// The id is the enum value plus one, so the category with value 0 has the id "1". Reordering the
// enum would change the ids, as well as the labels picked by position below.
QString id(RankCategory category) { return QString::number(int(category) + 1); }

QString label(RankCategory category)
{
    static const QStringList labels = {QStringLiteral("UR"), QStringLiteral("OBC"), QStringLiteral("EWS"),
                                       QStringLiteral("SC"), QStringLiteral("ST")};
    return labels.at(int(category));
}

// This form is also the key under which a score bucket carries the category's count, such as
// "obc".
QString name(RankCategory category) { return label(category).toLower(); }

// Compares in text form, so 2 and "2" both give the category whose enum value is 1. "02" matches
// none.
std::optional<RankCategory> fromId(const QJsonValue &value)
{
    const std::optional<QString> given = rr::text(value);
    for (RankCategory category : all())
        if (given == id(category)) return category;
    return std::nullopt;
}

} // namespace rank_category

namespace rank_group {

// Names and paths are both picked by the enum's value. A new group needs an entry at the same
// place in each list, as at() must not be given an index past the end.
QString name(RankGroup group)
{
    static const QStringList names = {QStringLiteral("exam"), QStringLiteral("shift"), QStringLiteral("category"),
                                      QStringLiteral("zone"), QStringLiteral("normalized")};
    return names.at(int(group));
}

// Written out in full because the names do not fit one pattern: shift gives
// "get-exam-shift-wise-rank", but normalized gives "get-exam-wise-normalized-rank".
QString path(RankGroup group)
{
    static const QStringList paths = {QStringLiteral("exam-score/get-exam-wise-rank"),
                                      QStringLiteral("exam-score/get-exam-shift-wise-rank"),
                                      QStringLiteral("exam-score/get-exam-category-wise-rank"),
                                      QStringLiteral("exam-score/get-exam-zone-wise-rank"),
                                      QStringLiteral("exam-score/get-exam-wise-normalized-rank")};
    return paths.at(int(group));
}

} // namespace rank_group

std::optional<RankExam> RankExam::fromJson(const QJsonObject &json)
{
    const std::optional<QString> title = rr::text(json.value(QStringLiteral("title")));
    const std::optional<QString> slug = rr::text(json.value(QStringLiteral("slug")));
    // Title and slug are required; a missing or refused logo does not cost the exam its place.
    if (!title || !slug) return std::nullopt;
    RankExam exam{*title, *slug, rr::text(json.value(QStringLiteral("logo")))};
    // Only a web address is shown as a picture.
    if (exam.logo && !exam.logo->startsWith(QLatin1String("https://")) && !exam.logo->startsWith(QLatin1String("http://")))
        exam.logo.reset();
    return exam;
}

// Keeps the order sent and leaves out the exams that fromJson refuses.
QList<RankExam> RankExam::listOf(const QJsonValue &data)
{
    QList<RankExam> out;
    for (const QJsonObject &json : rr::toMaps(data))
        if (std::optional<RankExam> exam = fromJson(json)) out.append(*exam);
    return out;
}

std::optional<RankOption> RankOption::fromJson(const QJsonObject &json)
{
    const std::optional<QString> value = rr::text(json.value(QStringLiteral("value")));
    const std::optional<QString> label = rr::text(json.value(QStringLiteral("label")));
    // An option needs both the value and the label.
    if (!value || !label) return std::nullopt;
    return RankOption{*value, *label};
}

QList<RankOption> RankOption::listOf(const QJsonValue &list)
{
    QList<RankOption> out;
    for (const QJsonObject &json : rr::toMaps(list))
        if (std::optional<RankOption> option = fromJson(json)) out.append(*option);
    return out;
}

RankExamForm RankExamForm::fromJson(const QJsonObject &exam)
{
    const QJsonObject fields = objectOf(exam, "fields");
    const QJsonObject dropdowns = objectOf(exam, "dropdowns");
    // A list is asked unless its flag is false.
    const auto listOf = [&](const char *flag, const char *key) {
        // Only a real false switches the list off. A missing flag, null, 0 or the text "false"
        // leaves it on.
        const QJsonValue on = fields.value(QLatin1String(flag));
        if (on.isBool() && !on.toBool()) return QList<RankOption>{};
        return RankOption::listOf(dropdowns.value(QLatin1String(key)));
    };
    // The lists go in by position. An empty one means either that its flag is false or that no
    // usable option was sent.
    return {listOf("horizontal", "horizontalList"), listOf("language", "languageList"), listOf("zone", "zonesList"),
            listOf("trade", "tradesList")};
}

// Gives the first option that reports isNone, or none when the list has no such option.
std::optional<RankOption> RankExamForm::noneOf(const QList<RankOption> &list)
{
    for (const RankOption &option : list)
        if (option.isNone()) return option;
    return std::nullopt;
}

std::optional<RankSaved> RankSaved::fromJson(const QJsonObject &json)
{
    const std::optional<QString> userId = rr::text(json.value(QStringLiteral("user_id")));
    const std::optional<QString> examId = rr::text(json.value(QStringLiteral("exam_id")));
    // Both ids are required, and RankEvaluation fails as a whole without them; the detail id and
    // the exam name may be missing.
    if (!userId || !examId) return std::nullopt;
    return RankSaved{*userId, *examId, rr::text(json.value(QStringLiteral("exam_detail_id"))),
                     rr::text(json.value(QStringLiteral("exam_name")))};
}

// "09:00" and "10:30" give "09:00 - 10:30", and a start alone gives "09:00". An end without a
// start gives none.
std::optional<QString> RankCandidate::time() const
{
    if (!startTime) return std::nullopt;
    return endTime ? *startTime + QStringLiteral(" - ") + *endTime : *startTime;
}

// Never fails: an empty object gives a candidate with all members unset. The order of the keys
// must match the order of the members.
RankCandidate RankCandidate::fromJson(const QJsonObject &json)
{
    const auto t = [&](const char *key) { return rr::text(json.value(QLatin1String(key))); };
    return {t("roll_no"), t("candidate_name"), t("date"), t("start_time"), t("end_time"), t("venue_name")};
}

std::optional<RankSectionScore> RankSectionScore::fromJson(const QJsonObject &json)
{
    const std::optional<QString> name = rr::text(json.value(QStringLiteral("section_name")));
    const QJsonValue summary = json.value(QStringLiteral("is_summary"));
    // A summary row repeats what the other rows hold, so RankScore would count it twice in its
    // sums. Only a real true marks one.
    if (!name || (summary.isBool() && summary.toBool())) return std::nullopt;
    RankSectionScore s;
    s.sectionName = *name;
    // Counts of questions: one below zero or beyond any paper is a fault, and counts as none.
    s.right = rr::toCount(eitherOf(json, "right", "right_ques")).value_or(0);
    s.wrong = rr::toCount(eitherOf(json, "wrong", "wrong_ques")).value_or(0);
    s.nonAttempted = rr::toCount(json.value(QStringLiteral("non_attempted"))).value_or(0);
    // Stored as a magnitude; +0 for a negative zero too.
    s.negativeMarks = std::abs(rr::toDouble(json.value(QStringLiteral("negative_marks"))).value_or(0)) + 0.0;
    // Needed only for the fallback on the next line.
    const double positive = rr::toDouble(json.value(QStringLiteral("positive_marks"))).value_or(0);
    // Marks that were sent win. Otherwise they are worked out: 42.5 positive and 3.25 negative
    // give 39.25. As the negative marks are a magnitude by now, -3.25 in the reply gives the same.
    // The result may be below zero.
    s.marks = rr::toDouble(json.value(QStringLiteral("marks"))).value_or(rr::roundTo2(positive - s.negativeMarks));
    s.secTotalMarks = rr::toDouble(json.value(QStringLiteral("sec_total_marks"))).value_or(0);
    return s;
}

// Prefers the service's overall figures and fills each missing one, by itself, from the sum over
// the sections.
RankScore RankScore::fromJson(const QJsonValue &sections, const QJsonObject &overall)
{
    RankScore score;
    double marks = 0, total = 0;
    qint64 right = 0, wrong = 0, left = 0;
    for (const QJsonObject &json : rr::toMaps(sections)) {
        const std::optional<RankSectionScore> s = RankSectionScore::fromJson(json);
        // Skipped sections, such as summary rows, take no part in the sums.
        if (!s) continue;
        score.sections.append(*s);
        marks += s->marks;
        total += s->secTotalMarks;
        right += s->right;
        wrong += s->wrong;
        left += s->nonAttempted;
    }
    // Sections of 39.25 and 20.5 give 59.75 when no overall total is sent; an overall total of 60
    // is kept although it differs.
    score.totalMarks = rr::toDouble(overall.value(QStringLiteral("total_marks"))).value_or(rr::roundTo2(marks));
    score.secTotalMarks = rr::toDouble(overall.value(QStringLiteral("sec_total_marks"))).value_or(rr::roundTo2(total));
    // An overall count that toCount refuses, such as -1, is replaced by the sum just like a
    // missing one.
    score.right = rr::toCount(overall.value(QStringLiteral("right"))).value_or(right);
    score.wrong = rr::toCount(overall.value(QStringLiteral("wrong"))).value_or(wrong);
    score.nonAttempted = rr::toCount(overall.value(QStringLiteral("non_attempted"))).value_or(left);
    score.compMarks = rr::toDouble(overall.value(QStringLiteral("comp_marks")));
    // A zero here means there is no such figure. An unset value does not equal 0.0, so the
    // comparison needs no test before it.
    if (score.compMarks == 0.0) score.compMarks.reset();
    return score;
}

std::optional<RankEvaluation> RankEvaluation::fromJson(const QJsonObject &data)
{
    const std::optional<RankSaved> saved = RankSaved::fromJson(data);
    // Only the saved ids are required. Without sections, overall figures or a candidate the
    // evaluation still comes back, with those parts empty or zero.
    if (!saved) return std::nullopt;
    return RankEvaluation{*saved, RankScore::fromJson(data.value(QStringLiteral("sections")), objectOf(data, "overall")),
                          RankCandidate::fromJson(objectOf(data, "candidate"))};
}

RankStanding RankStanding::fromJson(const QJsonObject &data)
{
    const QJsonObject user = objectOf(data, "userData");
    RankStanding s;
    s.rank = rr::toRank(user.value(QStringLiteral("rank")));
    // Read as a rank and not as a count, so a total of 0 is unknown and lets the outer total_user
    // step in.
    s.totalUsers = rr::toRank(user.value(QStringLiteral("total_user")));
    if (!s.totalUsers) s.totalUsers = rr::toRank(data.value(QStringLiteral("total_user")));
    s.score = rr::toMarks(user.value(QStringLiteral("score")));
    s.rawScore = rr::toMarks(user.value(QStringLiteral("raw_score")));
    // toMarks already refuses a negative percentile; the second test refuses one above 100, which
    // stays unset instead of being cut to 100.
    if (const std::optional<double> percentile = rr::toMarks(data.value(QStringLiteral("percentile")));
        percentile && *percentile <= 100)
        s.percentile = percentile;
    s.averageScore = rr::toMarks(data.value(QStringLiteral("average_score")));
    // The topper's id decides whether there is a topper at all, but only the name is kept, and
    // that may be none.
    if (const std::optional<QJsonObject> topper = rr::toMap(data.value(QStringLiteral("topperData")));
        topper && rr::text(topper->value(QStringLiteral("topper_id"))))
        s.topper = RankTopper{rr::text(topper->value(QStringLiteral("candidate_name")))};
    return s;
}

QList<RankTopperRow> RankTopperRow::listOf(const QJsonValue &data)
{
    QList<RankTopperRow> out;
    for (const QJsonObject &json : rr::toMaps(data)) {
        const std::optional<QString> id = rr::text(json.value(QStringLiteral("topper_id")));
        const std::optional<qint64> rank = rr::toRank(json.value(QStringLiteral("rank")));
        // A row needs an id and a rank of at least 1. Missing marks or picture stay none, and a
        // row without a name is listed as "Student".
        if (!id || !rank) continue;
        out.append({*id, *rank, rr::text(eitherOf(json, "name", "candidate_name")).value_or(QStringLiteral("Student")),
                    rr::toMarks(json.value(QStringLiteral("total_marks"))),
                    rr::text(json.value(QStringLiteral("profile_pic")))});
    }
    return out;
}

// Drops no object: a section without a name keeps its place with an empty one, and its marks may
// be below zero.
QList<RankTopperSection> RankTopperSection::listOf(const QJsonValue &data)
{
    QList<RankTopperSection> out;
    for (const QJsonObject &json : rr::toMaps(data))
        out.append({rr::text(json.value(QStringLiteral("section_name"))).value_or(QString()),
                    rr::toDouble(json.value(QStringLiteral("marks")))});
    return out;
}

QList<RankCategoryShifts> RankCategoryShifts::listOf(const QJsonValue &data)
{
    QList<RankCategoryShifts> out;
    for (const QJsonObject &json : rr::toMaps(data)) {
        const std::optional<RankCategory> category = rank_category::fromId(json.value(QStringLiteral("cat_id")));
        // An unknown category drops the entry with all its shifts, while a known one is kept even
        // when none of its shifts can be read.
        if (!category) continue;
        RankCategoryShifts entry{*category, {}};
        for (const QJsonObject &shift : rr::toMaps(json.value(QStringLiteral("shiftData")))) {
            const std::optional<QString> id = rr::text(shift.value(QStringLiteral("shift_id")));
            // shiftCountOf tells shifts apart by this id, so a shift without one is left out.
            if (!id) continue;
            entry.shifts.append({*id, rr::text(shift.value(QStringLiteral("shift_date"))),
                                 rr::text(shift.value(QStringLiteral("shift_name"))),
                                 rr::toMarks(shift.value(QStringLiteral("average_score"))),
                                 rr::toCount(shift.value(QStringLiteral("total_user")))});
        }
        out.append(entry);
    }
    return out;
}

QList<RankScoreBucket> RankScoreBucket::listOf(const QJsonValue &data)
{
    QList<RankScoreBucket> out;
    for (const QJsonObject &json : rr::toMaps(data)) {
        const std::optional<double> lower = rr::toDouble(json.value(QStringLiteral("lower")));
        // The lower bound is the one value a bucket cannot do without.
        if (!lower) continue;
        RankScoreBucket bucket;
        bucket.lower = *lower;
        // Used only for the fallback label, which takes a bucket to be 10 marks wide: a lower
        // bound of 39.6 gives "40-50", while bucket.lower stays 39.6.
        const qint64 from = qint64(std::round(*lower));
        bucket.range = rr::text(json.value(QStringLiteral("marks_range")))
                           .value_or(QStringLiteral("%1-%2").arg(from).arg(from + 10));
        bucket.total = rr::toCount(json.value(QStringLiteral("total"))).value_or(0);
        // Adds one count for each category, 0 when missing, so the positions always line up with
        // rank_category::all().
        for (RankCategory category : rank_category::all())
            bucket.counts.append(rr::toCount(json.value(rank_category::name(category))).value_or(0));
        out.append(bucket);
    }
    return out;
}

// The same shift is listed under several categories, so ids are collected in a set: shifts 1 and 2
// under UR and 2 and 3 under OBC count as three.
int RankResult::shiftCountOf(const QList<RankCategoryShifts> &shifts)
{
    QSet<QString> ids;
    for (const RankCategoryShifts &category : shifts)
        for (const RankShift &shift : category.shifts) ids.insert(shift.shiftId);
    return int(ids.size());
}

// Changes a copy and leaves the result it is called on as it was; callers must use the returned
// value.
RankResult RankResult::withToppers(RankGroup group, const QList<RankTopperRow> &rows) const
{
    RankResult copy = *this;
    copy.toppers.insert(group, rows);
    return copy;
}
