/*
 * Reads the replies about a finished test into records: section results, PDF state, ranks,
 * toppers, strengths, cohort figures, mentor note and zones. The helpers in result_reader set two
 * levels of strictness: most throw JsonTypeError when a member is of the wrong kind, which ends
 * the whole read, while the optional ones give none. The section, rank, topper and strength
 * replies build on the strict helpers; the PDF, cohort, mentor and zone records do not throw from
 * them. Each fromJson reads its own members and hands nested objects to other records. Scores and
 * ranks are worked out later, from the stored fields, by const methods.
 */
#include "response/test_result/test_result_records.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QLocale>
#include <cmath>
#include <limits>

namespace result_json {

// 2.5 gives 3 and -2.5 gives -3. NaN and the infinities give 0, so callers that must tell them
// from a real 0 have to filter them first, as optionalReal does.
qint64 roundHalfAway(double value)
{
    if (!std::isfinite(value)) return 0;
    const double r = std::round(value); // std::round rounds halves away from zero
    // Converting a double outside the qint64 range is undefined in C++. The largest qint64 is
    // about 9.22e18, so the bound sits a little below it, and values between the two also go to
    // the limit.
    if (r >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (r <= -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

// Differs from json::textForm for numbers only, where it keeps whole numbers held as integers
// apart from doubles; other kinds are passed on.
QString textForm(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        // A number held as an integer is printed from its 64-bit value, so a long id keeps all its
        // digits, which a double would lose past 2^53.
        if (value.toVariant().metaType().id() == QMetaType::LongLong) return QString::number(value.toInteger());
        // A whole value held as a double keeps one decimal, so 12 becomes "12.0". From 1e15
        // upwards the form below is used instead.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(d, 'f', 1);
        // The shortest text that reads back as the same double, so 0.1 stays "0.1" without
        // trailing digits.
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return json::textForm(value);
}

} // namespace result_json

namespace result_reader {

using json::JsonTypeError;

// The noreturn mark lets the readers below go straight on after a failed check, as the code behind
// it is then never reached.
[[noreturn]] void fail(const QString &key, const char *expected)
{
    throw JsonTypeError(QStringLiteral("'%1' should be %2").arg(key, QString::fromLatin1(expected)));
}

// Where optWholeInt gives no value the result is 0, so a missing count cannot be told from a real
// zero. It does no rounding of its own; wholeNumber does that for times.
qint64 integer(const QJsonObject &o, const QString &key)
{
    return json::optWholeInt(o, key).value_or(0);
}

// Takes a fraction and rounds it, so 12.6 is read as 13. Text or another kind throws, and so does
// a number that does not fit 64 bits; only absence gives 0.
qint64 wholeNumber(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return 0;
    if (!v.isDouble()) fail(key, "a number");
    const std::optional<qint64> rounded = json::roundedInteger(v);
    if (!rounded) fail(key, "a number of at most 64 bits");
    return *rounded;
}

// A number held in a text is refused here, not converted.
double real(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return 0;
    if (!v.isDouble()) fail(key, "a number");
    return v.toDouble();
}

// Never throws: text, null, lists and numbers that are not finite all give none. This is what lets
// score() and maxScore() fall back to the section rows.
std::optional<double> optionalReal(const QJsonValue &v)
{
    if (v.isDouble() && std::isfinite(v.toDouble())) return v.toDouble();
    return std::nullopt;
}

// An absent member gives the empty text, but a number throws; use textForm below for members that
// may come as either.
QString text(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return QString();
    if (!v.isString()) fail(key, "text");
    return v.toString();
}

// Takes a value of any kind in its text form, so an id sent as a number or as text does not fail
// the read.
QString textForm(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    return json::isAbsent(v) ? QString() : result_json::textForm(v);
}

// An absent item becomes an empty text rather than being left out, so the list keeps its length
// and positions. A member that is present but not a list throws.
QStringList idList(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return {};
    if (!v.isArray()) fail(key, "a list");
    QStringList ids;
    for (const QJsonValue &item : v.toArray()) ids << (json::isAbsent(item) ? QString() : result_json::textForm(item));
    return ids;
}

// Anything but the JSON value true is false, including 1 and "true", and nothing throws.
bool flag(const QJsonObject &o, const QString &key) { return o.value(key).isBool() && o.value(key).toBool(); }

// T needs a static fromJson taking an object. One bad element fails the whole list, and so does an
// error thrown inside T::fromJson, so a list is never returned with some records missing.
template<typename T>
QList<T> recordList(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return {};
    if (!v.isArray()) fail(key, "a list");
    QList<T> records;
    for (const QJsonValue &item : v.toArray()) {
        if (!item.isObject()) fail(key, "a list of objects");
        records << T::fromJson(item.toObject());
    }
    return records;
}

// None stands for an absent member only; a present value of another kind throws, so a caller that
// gets none knows the reply left it out.
template<typename T>
std::optional<T> optRecord(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return std::nullopt;
    if (!v.isObject()) fail(key, "an object");
    return T::fromJson(v.toObject());
}

// A text of blanks counts as no value, so a result that is present is never empty.
std::optional<QString> trimmedOrNone(const QJsonValue &v)
{
    if (json::isAbsent(v)) return std::nullopt;
    const QString t = result_json::textForm(v).trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

} // namespace result_reader

namespace rr = result_reader;

// --- PDF groups and statuses -----------------------------------------------------

namespace pdf_group {

// fromJson lowers its input before comparing it with these keys, so they must be all lower case;
// "notVisited" here would never match.
QString wireKey(PdfQuestionGroup group)
{
    switch (group) {
    case PdfQuestionGroup::incorrect: return QStringLiteral("incorrect");
    case PdfQuestionGroup::skipped: return QStringLiteral("skipped");
    case PdfQuestionGroup::notVisited: return QStringLiteral("notvisited");
    case PdfQuestionGroup::correct: return QStringLiteral("correct");
    }
    return {};
}

QString title(PdfQuestionGroup group)
{
    switch (group) {
    case PdfQuestionGroup::incorrect: return QStringLiteral("Incorrect");
    case PdfQuestionGroup::skipped: return QStringLiteral("Skipped");
    case PdfQuestionGroup::notVisited: return QStringLiteral("Not visited");
    case PdfQuestionGroup::correct: return QStringLiteral("Correct");
    }
    return {};
}

QString description(PdfQuestionGroup group)
{
    switch (group) {
    case PdfQuestionGroup::incorrect: return QStringLiteral("Questions you got wrong");
    case PdfQuestionGroup::skipped: return QStringLiteral("Opened but not answered");
    case PdfQuestionGroup::notVisited: return QStringLiteral("Never opened");
    case PdfQuestionGroup::correct: return QStringLiteral("Questions you got right");
    }
    return {};
}

// Built once, on the first call, and kept until the program ends, so the reference stays valid.
// fromJson searches this list, so a group missing from it is never recognised.
const QList<PdfQuestionGroup> &all()
{
    static const QList<PdfQuestionGroup> groups = {PdfQuestionGroup::incorrect, PdfQuestionGroup::skipped,
                                                   PdfQuestionGroup::notVisited, PdfQuestionGroup::correct};
    return groups;
}

// Blanks and case are ignored: " NotVisited " becomes "notvisited" and matches. An unknown key
// gives none and does not throw.
std::optional<PdfQuestionGroup> fromJson(const QJsonValue &value)
{
    if (json::isAbsent(value)) return std::nullopt;
    const QString key = result_json::textForm(value).trimmed().toLower();
    for (PdfQuestionGroup g : all())
        if (wireKey(g) == key) return g;
    return std::nullopt;
}

} // namespace pdf_group

namespace pdf_status {

// As with the group keys, these must stay lower case, because fromJson compares them with lowered
// input.
QString wireName(UserPdfStatus status)
{
    switch (status) {
    case UserPdfStatus::queued: return QStringLiteral("queued");
    case UserPdfStatus::processing: return QStringLiteral("processing");
    case UserPdfStatus::done: return QStringLiteral("done");
    case UserPdfStatus::failed: return QStringLiteral("failed");
    }
    return {};
}

std::optional<UserPdfStatus> fromJson(const QJsonValue &value)
{
    if (json::isAbsent(value)) return std::nullopt;
    const QString key = result_json::textForm(value).trimmed().toLower();
    // This list stands apart from the switch above; a new status has to be added to both, or
    // replies that carry it are read as having none.
    for (UserPdfStatus s : {UserPdfStatus::queued, UserPdfStatus::processing, UserPdfStatus::done, UserPdfStatus::failed})
        if (wireName(s) == key) return s;
    return std::nullopt;
}

} // namespace pdf_status

// The status is the one member that must be readable: without it there is no PDF record at all,
// whatever else was sent. Other odd members only leave their own field unset, empty or shorter.
std::optional<UserPdfResult> UserPdfResult::fromJson(const QJsonValue &value)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const std::optional<UserPdfStatus> status = pdf_status::fromJson(o.value(QStringLiteral("status")));
    if (!status) return std::nullopt;
    UserPdfResult pdf;
    pdf.status = *status;
    pdf.attempt = json::lenientInt(o.value(QStringLiteral("attempt")));
    pdf.position = json::lenientInt(o.value(QStringLiteral("position")));
    pdf.estimatedSeconds = json::lenientInt(o.value(QStringLiteral("estimatedSeconds")));
    const QJsonValue include = o.value(QStringLiteral("include"));
    // Unknown groups are skipped, and the rest keep the order sent. Repeated groups are not
    // merged.
    if (include.isArray())
        for (const QJsonValue &entry : include.toArray())
            if (const auto group = pdf_group::fromJson(entry)) pdf.include << *group;
    pdf.url = rr::trimmedOrNone(o.value(QStringLiteral("url")));
    pdf.fileName = rr::trimmedOrNone(o.value(QStringLiteral("fileName")));
    const QJsonValue generated = o.value(QStringLiteral("generatedAt"));
    if (generated.isString()) {
        // The format with milliseconds is tried first, then the plain ISO one. If neither fits,
        // generatedAt stays unset and the rest of the record is still returned.
        QDateTime at = QDateTime::fromString(generated.toString().trimmed(), Qt::ISODateWithMs);
        if (!at.isValid()) at = QDateTime::fromString(generated.toString().trimmed(), Qt::ISODate);
        if (at.isValid()) pdf.generatedAt = at.toLocalTime();
    }
    const QJsonValue message = o.value(QStringLiteral("message"));
    pdf.message = json::isAbsent(message) ? QString() : result_json::textForm(message).trimmed();
    return pdf;
}

// --- Result -------------------------------------------------------------------------

AnsData AnsData::fromJson(const QJsonObject &json)
{
    AnsData a;
    a.q_id = rr::textForm(json, QStringLiteral("q_id"));
    a.q_ans = rr::textForm(json, QStringLiteral("q_ans"));
    // Read for their kinds only.
    rr::integer(json, QStringLiteral("q_time"));
    // The returned text is dropped, but the call still has an effect: a number here throws and
    // fails the whole reply.
    rr::text(json, QStringLiteral("answer_type"));
    rr::text(json, QStringLiteral("question_selection"));
    return a;
}

// Collects pairs of a lowered category name and its cutoff. Cutoffs may be numbers or texts
// holding one, and a bad entry costs only itself, so this never throws.
std::optional<ReservationCutoffs> reservationCutoffsFromJson(const QJsonValue &value)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    ReservationCutoffs cutoffs;
    // QJsonObject keeps members sorted by name, not in the order sent; the
    // order of first appearance is therefore the sorted order here.
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        std::optional<double> cutoff;
        if (it.value().isDouble()) {
            cutoff = it.value().toDouble();
        } else {
            const QString t = json::isAbsent(it.value()) ? QString() : result_json::textForm(it.value()).trimmed();
            bool ok = false;
            const double parsed = t.toDouble(&ok);
            if (ok && std::isfinite(parsed)) cutoff = parsed;
        }
        if (!cutoff) continue;
        // Names that differ only in case share one entry, and the later value wins while the place
        // stays. "OBC" 40 sorts before "obc" 42, so the result is one "obc" entry with 42.
        const QString key = it.key().toLower();
        bool replaced = false;
        for (auto &entry : cutoffs)
            if (entry.first == key) {
                entry.second = *cutoff;
                replaced = true;
            }
        if (!replaced) cutoffs.append({key, *cutoff});
    }
    // With no usable entry the answer is none, so a present list always has at least one pair.
    if (cutoffs.isEmpty()) return std::nullopt;
    return cutoffs;
}

// The comparison is exact and the stored names are lower case, so `category` must be passed in
// lower case too; "OBC" would find nothing.
std::optional<double> reservationCutoff(const ReservationCutoffs &cutoffs, const QString &category)
{
    for (const auto &entry : cutoffs)
        if (entry.first == category) return entry.second;
    return std::nullopt;
}

// Most members go through the strict readers, so one wrong kind throws and loses the whole reply.
// The reservation cutoffs, the exclude flag and the merged sections are read leniently and cannot
// cause that.
UserDataResult UserDataResult::fromJson(const QJsonObject &json)
{
    UserDataResult r;
    r.section_name = rr::text(json, QStringLiteral("section_name"));
    r.correct_answers = rr::integer(json, QStringLiteral("correct_answers"));
    r.wrong_answers = rr::integer(json, QStringLiteral("wrong_answers"));
    r.marks_obtained = rr::real(json, QStringLiteral("marks_obtained"));
    r.marks = rr::real(json, QStringLiteral("marks"));
    // Read in text form because it may be a number or a text; nothing here turns it into a number.
    r.cutt_off = rr::textForm(json, QStringLiteral("cutt_off"));
    r.cutoffsByReservation = reservationCutoffsFromJson(json.value(QStringLiteral("cutoffsByReservation")));
    r.all_questions = rr::integer(json, QStringLiteral("all_questions"));
    r.attempted = rr::integer(json, QStringLiteral("attempted"));
    r.total_time = rr::real(json, QStringLiteral("total_time"));
    r.series_comment = rr::text(json, QStringLiteral("series_comment"));
    r.overall_cutoff = rr::textForm(json, QStringLiteral("overall_cutoff"));
    r.total_positive_marks = rr::real(json, QStringLiteral("total_positive_marks"));
    r.total_negative_marks = rr::real(json, QStringLiteral("total_negative_marks"));
    r.exclude_from_total = rr::flag(json, QStringLiteral("exclude_from_total"));
    const QJsonValue merged = json.value(QStringLiteral("merged_sections"));
    // Not a case for recordList, which would throw: items that are not objects, or whose name is
    // absent or blank, are passed over, and only the trimmed names are kept.
    if (merged.isArray()) {
        for (const QJsonValue &item : merged.toArray()) {
            if (!item.isObject()) continue;
            const QJsonValue name = item.toObject().value(QStringLiteral("section_name"));
            if (json::isAbsent(name)) continue;
            const QString trimmed = result_json::textForm(name).trimmed();
            if (!trimmed.isEmpty()) r.merged_sections << trimmed;
        }
    }
    r.correct_ids = rr::idList(json, QStringLiteral("correct_ids"));
    r.incorrect_ids = rr::idList(json, QStringLiteral("incorrect_ids"));
    r.partial_correct_ids = rr::idList(json, QStringLiteral("partial_correct_ids"));
    r.ansData = rr::recordList<AnsData>(json, QStringLiteral("ansData"));
    // Members the analysis does not use, read for their kinds.
    rr::integer(json, QStringLiteral("not_visited"));
    rr::integer(json, QStringLiteral("partial_correct"));
    const QJsonValue seriesTime = json.value(QStringLiteral("series_time"));
    // Checks the kind without keeping the value: absent passes, a number passes, anything else
    // throws.
    if (!json::isAbsent(seriesTime) && !seriesTime.isDouble()) rr::fail(QStringLiteral("series_time"), "a number");
    // The records are parsed and dropped, so a faulty entry in this unused list still fails the
    // read.
    rr::recordList<AnsData>(json, QStringLiteral("notAnsData"));
    return r;
}

GetTestUserResultListResponse GetTestUserResultListResponse::fromJson(const QJsonObject &json)
{
    GetTestUserResultListResponse r;
    r.state = rr::integer(json, QStringLiteral("state"));
    // "msg" comes first and "message" is the second choice. The error below names "msg" whichever
    // of the two held the wrong value.
    const QJsonValue msg = json::firstPresent(json, {QStringLiteral("msg"), QStringLiteral("message")});
    if (!json::isAbsent(msg)) {
        if (!msg.isString()) rr::fail(QStringLiteral("msg"), "text");
        r.msg = msg.toString();
    }
    r.correct = rr::integer(json, QStringLiteral("correct"));
    r.wrong = rr::integer(json, QStringLiteral("wrong"));
    r.skipped = rr::integer(json, QStringLiteral("skipped"));
    // The times may carry fractions and are rounded to whole units, unlike the three counts above.
    r.correct_time = rr::wholeNumber(json, QStringLiteral("correct_time"));
    r.wrong_time = rr::wholeNumber(json, QStringLiteral("wrong_time"));
    r.skipped_time = rr::wholeNumber(json, QStringLiteral("skipped_time"));
    // These stay none when absent or not a number, which score() and maxScore() rely on: reading
    // them as 0 would hide the sums over the sections.
    r.total_positive_marks = rr::optionalReal(json.value(QStringLiteral("total_positive_marks")));
    r.total_negative_marks = rr::optionalReal(json.value(QStringLiteral("total_negative_marks")));
    r.total_obtained = rr::optionalReal(json.value(QStringLiteral("total_obtained")));
    r.total_marks = rr::optionalReal(json.value(QStringLiteral("total_marks")));
    r.overall_cutoff = rr::optionalReal(json.value(QStringLiteral("overall_cutoff")));
    r.data = rr::recordList<UserDataResult>(json, QStringLiteral("data"));
    // Kept apart from the record because contains() is true even for null or an unreadable value.
    // Callers can so tell a reply without the member from one whose PDF could not be read.
    r.hasUserPdfResult = json.contains(QStringLiteral("userPdfResult"));
    r.userPdfResult = UserPdfResult::fromJson(json.value(QStringLiteral("userPdfResult")));
    return r;
}

// A free function over the static reader; it adds nothing and lets a JsonTypeError pass through to
// the caller. The other readers of this form below work the same way.
GetTestUserResultListResponse getTestUserResultListFromJson(const QJsonObject &json)
{
    return GetTestUserResultListResponse::fromJson(json);
}

// Copies the rows in their order, using the same test as the sums in maxScore() and score(), so
// the three agree on which sections count.
QList<UserDataResult> GetTestUserResultListResponse::countedSections() const
{
    QList<UserDataResult> counted;
    for (const UserDataResult &row : data)
        if (!row.exclude_from_total) counted << row;
    return counted;
}

// A total in the reply wins, even when it is 0. Otherwise the rows are summed: 50 and 50 with an
// excluded row of 25 give 100.
double GetTestUserResultListResponse::maxScore() const
{
    if (total_marks) return *total_marks;
    double sum = 0;
    for (const UserDataResult &row : data)
        if (!row.exclude_from_total) sum += row.marks;
    return sum;
}

// Decided separately from maxScore(), so one can come from the reply and the other from the rows
// if only one total was sent. The sum can be negative when the rows are.
double GetTestUserResultListResponse::score() const
{
    if (total_obtained) return *total_obtained;
    double sum = 0;
    for (const UserDataResult &row : data)
        if (!row.exclude_from_total) sum += row.marks_obtained;
    return sum;
}

// --- Rank and toppers -------------------------------------------------------------------

RankData RankData::fromJson(const QJsonObject &json)
{
    RankData r;
    r.rank = rr::integer(json, QStringLiteral("rank"));
    r.topper_id = rr::text(json, QStringLiteral("topper_id"));
    r.total_user = rr::integer(json, QStringLiteral("total_user"));
    return r;
}

DataRank DataRank::fromJson(const QJsonObject &json)
{
    DataRank d;
    // Strict, so a percentile sent as text throws; an absent one reads as 0 and cannot be told
    // from a real 0.
    d.percentile = rr::real(json, QStringLiteral("percentile"));
    d.topperData = rr::optRecord<RankData>(json, QStringLiteral("topperData"));
    d.userData = rr::optRecord<RankData>(json, QStringLiteral("userData"));
    return d;
}

GetTestUserRankDataResponse GetTestUserRankDataResponse::fromJson(const QJsonObject &json)
{
    GetTestUserRankDataResponse r;
    r.state = rr::integer(json, QStringLiteral("state"));
    // Called only for the check: the message is not stored, but one that is not text fails the
    // reply.
    rr::text(json, QStringLiteral("msg"));
    r.data = rr::optRecord<DataRank>(json, QStringLiteral("data"));
    return r;
}

GetTestUserRankDataResponse getTestUserRankDataFromJson(const QJsonObject &json)
{
    return GetTestUserRankDataResponse::fromJson(json);
}

ToppersPagination ToppersPagination::fromJson(const QJsonObject &json)
{
    // Cuts toward zero, so 2.9 gives 2. Text, absence and numbers that cannot be cut give 0 and do
    // not throw.
    const auto cut = [&json](const char *key) -> qint64 {
        const QJsonValue v = json.value(QLatin1String(key));
        return v.isDouble() ? json::truncatedInteger(v.toDouble()).value_or(0) : 0;
    };
    ToppersPagination p;
    p.total = cut("total");
    const QJsonValue hasMore = json.value(QStringLiteral("hasMore"));
    // A bool in the reply decides; without one the page numbers do. Page 2 of 5 has more, page 5
    // of 5 has not, and with both missing 0 < 0 ends the paging.
    p.hasMore = hasMore.isBool() ? hasMore.toBool() : cut("page") < cut("totalPages");
    return p;
}

TopperData TopperData::fromJson(const QJsonObject &json)
{
    TopperData t;
    const QJsonValue rank = json.value(QStringLiteral("rank"));
    // A rank must still be at least 1 after cutting: 3.7 gives 3, while 0.5 passes the first
    // check, becomes 0 and leaves the rank unset.
    if (rank.isDouble() && rank.toDouble() > 0) {
        const auto cut = json::truncatedInteger(rank.toDouble());
        if (cut && *cut >= 1) t.rank = cut;
    }
    t.total_marks = rr::integer(json, QStringLiteral("total_marks"));
    t.total_obtained = rr::real(json, QStringLiteral("total_obtained"));
    // Either spelling is taken, "user_id" first. The error names that one even when the other held
    // the wrong value.
    const QJsonValue userId = json::firstPresent(json, {QStringLiteral("user_id"), QStringLiteral("userId")});
    if (!json::isAbsent(userId)) {
        if (!userId.isString()) rr::fail(QStringLiteral("user_id"), "text");
        t.user_id = userId.toString();
    }
    t.name = rr::text(json, QStringLiteral("name"));
    t.profile_pic = rr::text(json, QStringLiteral("profile_pic"));
    const QJsonValue exam = json.value(QStringLiteral("exam"));
    // The exam may come as an object with a name or as a plain text; both end up as trimmed text.
    // Other kinds leave the field at its default and do not throw.
    if (exam.isObject()) {
        const QJsonValue name = exam.toObject().value(QStringLiteral("name"));
        if (!json::isAbsent(name)) t.exam = result_json::textForm(name).trimmed();
    } else if (exam.isString()) {
        t.exam = exam.toString().trimmed();
    }
    return t;
}

GetTestTopperListResponse GetTestTopperListResponse::fromJson(const QJsonObject &json)
{
    GetTestTopperListResponse r;
    r.state = rr::integer(json, QStringLiteral("state"));
    rr::text(json, QStringLiteral("msg"));
    r.data = rr::recordList<TopperData>(json, QStringLiteral("data"));
    const QJsonValue pagination = json.value(QStringLiteral("pagination"));
    // A pagination value that is not an object is ignored, though a wrong kind in "data" above
    // fails the reply.
    if (pagination.isObject()) r.pagination = ToppersPagination::fromJson(pagination.toObject());
    return r;
}

GetTestTopperListResponse getTestTopperListFromJson(const QJsonObject &json)
{
    return GetTestTopperListResponse::fromJson(json);
}

// --- Strengths ----------------------------------------------------------------------------

DataStrongWeak DataStrongWeak::fromJson(const QJsonObject &json)
{
    DataStrongWeak d;
    // The topic id may be a number or a text, while the name must be text. The two id lists below
    // keep an empty text for an absent item.
    d.topic_id = rr::textForm(json, QStringLiteral("topic_id"));
    d.topic_name = rr::text(json, QStringLiteral("topic_name"));
    d.percentage = rr::real(json, QStringLiteral("percentage"));
    d.correctIds = rr::idList(json, QStringLiteral("correctIds"));
    d.incorrectIds = rr::idList(json, QStringLiteral("incorrectIds"));
    d.correct_answers = rr::integer(json, QStringLiteral("correct_answers"));
    d.wrong_answers = rr::integer(json, QStringLiteral("wrong_answers"));
    return d;
}

// The three lists are read alike: an absent one is empty, and a bad topic in one of them fails
// them all.
DataStrengthsWeaknesses DataStrengthsWeaknesses::fromJson(const QJsonObject &json)
{
    DataStrengthsWeaknesses d;
    d.strong = rr::recordList<DataStrongWeak>(json, QStringLiteral("strong"));
    d.average = rr::recordList<DataStrongWeak>(json, QStringLiteral("average"));
    d.weak = rr::recordList<DataStrongWeak>(json, QStringLiteral("weak"));
    return d;
}

GetTestUserStrengthsWeaknessesResponse GetTestUserStrengthsWeaknessesResponse::fromJson(const QJsonObject &json)
{
    GetTestUserStrengthsWeaknessesResponse r;
    r.state = rr::integer(json, QStringLiteral("state"));
    rr::text(json, QStringLiteral("msg"));
    // None means the reply had no data, which differs from data present with three empty lists.
    r.data = rr::optRecord<DataStrengthsWeaknesses>(json, QStringLiteral("data"));
    return r;
}

GetTestUserStrengthsWeaknessesResponse getTestUserStrengthsWeaknessesFromJson(const QJsonObject &json)
{
    return GetTestUserStrengthsWeaknessesResponse::fromJson(json);
}

// --- Details --------------------------------------------------------------------------------

UserData UserData::fromJson(const QJsonObject &json)
{
    UserData d;
    d.analysis_date = rr::text(json, QStringLiteral("analysis_date"));
    // A test name sent as a number is accepted as text, unlike the date above, which throws unless
    // it is text.
    d.test_name = rr::textForm(json, QStringLiteral("test_name")).trimmed();
    return d;
}

GetUserTestDetailsResponse GetUserTestDetailsResponse::fromJson(const QJsonObject &json)
{
    GetUserTestDetailsResponse r;
    r.state = rr::integer(json, QStringLiteral("state"));
    rr::text(json, QStringLiteral("msg"));
    r.data = rr::optRecord<UserData>(json, QStringLiteral("data"));
    return r;
}

GetUserTestDetailsResponse getUserTestDetailsFromJson(const QJsonObject &json)
{
    return GetUserTestDetailsResponse::fromJson(json);
}

// --- Cohort -----------------------------------------------------------------------------------

std::optional<double> CohortStats::_num(const QJsonValue &value) { return rr::optionalReal(value); }

// Lenient throughout: every number goes through _num, so a wrong kind gives none or 0 and never
// throws.
CohortStats CohortStats::fromJson(const QJsonObject &json)
{
    CohortStats c;
    c.maxScore = _num(json.value(QStringLiteral("maxScore"))).value_or(0);
    // The check comes before the rounding, so a missing readiness stays unset instead of becoming
    // 0.
    if (const auto readiness = _num(json.value(QStringLiteral("readiness"))))
        c.readiness = result_json::roundHalfAway(*readiness);
    const QJsonValue average = json.value(QStringLiteral("average"));
    if (average.isObject()) {
        c.averageScore = _num(average.toObject().value(QStringLiteral("score")));
        c.averageAccuracy = _num(average.toObject().value(QStringLiteral("accuracy")));
    }
    c.median = _num(json.value(QStringLiteral("median")));
    for (const QJsonValue &item : json.value(QStringLiteral("distribution")).toArray()) {
        if (!item.isObject()) continue;
        const QJsonObject bin = item.toObject();
        // A bin with an unreadable member is kept with 0 in its place, so the number of bins
        // matches the objects sent. The count is rounded to a whole number.
        c.distribution << CohortBin{_num(bin.value(QStringLiteral("from"))).value_or(0),
                                    _num(bin.value(QStringLiteral("to"))).value_or(0),
                                    result_json::roundHalfAway(_num(bin.value(QStringLiteral("count"))).value_or(0))};
    }
    for (const QJsonValue &item : json.value(QStringLiteral("rankCurve")).toArray()) {
        if (!item.isObject()) continue;
        const auto score = _num(item.toObject().value(QStringLiteral("score")));
        const auto rank = _num(item.toObject().value(QStringLiteral("rank")));
        // A curve point needs both values, since a 0 in place of either would bend the curve;
        // incomplete points are dropped. The order sent is kept, and rankFor needs it to rise by
        // score.
        if (score && rank) c.rankCurve << RankCurvePoint{*score, result_json::roundHalfAway(*rank)};
    }
    return c;
}

// Estimates a rank by drawing a straight line between the two curve points around the score. Needs
// the points in rising order of score. With 40 at rank 900 and 60 at rank 300, a score of 50 gives
// 900 - 600 * 0.5 = 600.
std::optional<qint64> CohortStats::rankFor(double score) const
{
    if (rankCurve.isEmpty()) return std::nullopt;
    // Scores at or beyond either end take the rank of that end; the line is never extended past
    // the curve.
    if (score <= rankCurve.first().score) return rankCurve.first().rank;
    if (score >= rankCurve.last().score) return rankCurve.last().rank;
    for (int i = 1; i < rankCurve.size(); ++i) {
        const RankCurvePoint &upper = rankCurve.at(i);
        // Stops at the first point not below the score. The points before it are below, so the
        // score lies between lower and upper and the fraction runs from 0 to 1.
        if (upper.score < score) continue;
        const RankCurvePoint &lower = rankCurve.at(i - 1);
        const double fraction = upper.score == lower.score ? 0 : (score - lower.score) / (upper.score - lower.score);
        // The difference of ranks is usually negative, as a higher score has a smaller rank
        // number; the formula works for either sign.
        return result_json::roundHalfAway(double(lower.rank) + double(upper.rank - lower.rank) * fraction);
    }
    return rankCurve.last().rank;
}

// --- Mentor note ----------------------------------------------------------------------------------

MentorNoteResult MentorNoteResult::fromJson(const QJsonObject &json)
{
    MentorNoteResult r;
    // Set before the note is looked at, so each early return below still reports it.
    r.pending = json.value(QStringLiteral("pending")).isBool() && json.value(QStringLiteral("pending")).toBool();
    const QJsonValue noteValue = json.value(QStringLiteral("note"));
    if (!noteValue.isObject()) return r;
    const QJsonObject note = noteValue.toObject();
    const QJsonValue textValue = note.value(QStringLiteral("text"));
    const QString text = json::isAbsent(textValue) ? QString() : result_json::textForm(textValue);
    QString name;
    std::optional<QString> avatar;
    const QJsonValue mentor = note.value(QStringLiteral("mentor"));
    if (mentor.isObject()) {
        const QJsonValue nameValue = mentor.toObject().value(QStringLiteral("name"));
        if (!json::isAbsent(nameValue)) name = result_json::textForm(nameValue);
        const QJsonValue avatarValue = mentor.toObject().value(QStringLiteral("avatarUrl"));
        if (!json::isAbsent(avatarValue)) avatar = result_json::textForm(avatarValue);
    }
    // A note needs a text and a mentor's name, neither of them blank; otherwise the result has no
    // note. The avatar may be missing.
    if (text.trimmed().isEmpty() || name.trimmed().isEmpty()) return r;
    // The text is stored trimmed, but the name is stored as sent, since trimming it above served
    // only the check.
    r.note = MentorNote{name, avatar, text.trimmed()};
    return r;
}

// --- Zones -------------------------------------------------------------------------------------------

RankingZone RankingZone::fromJson(const QJsonObject &json)
{
    RankingZone z;
    // The first of the three names present gives the id, and it may be a number, which is stored
    // as text. With none of them the id is empty, and RankingZones then drops the zone.
    const QJsonValue id = json::firstPresent(json, {QStringLiteral("zoneId"), QStringLiteral("_id"), QStringLiteral("id")});
    z.zoneId = json::isAbsent(id) ? QString() : result_json::textForm(id);
    const QJsonValue name = json::firstPresent(json, {QStringLiteral("zoneName"), QStringLiteral("name")});
    z.zoneName = json::isAbsent(name) ? QString() : result_json::textForm(name);
    const QJsonValue cutoff = json.value(QStringLiteral("cutoff"));
    if (!json::isAbsent(cutoff)) {
        bool ok = false;
        // Going through the text form lets a number and a text holding one take the same path. An
        // unreadable or infinite cutoff stays unset, and the zone is still kept.
        const double parsed = result_json::textForm(cutoff).trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed)) z.cutoff = parsed;
    }
    return z;
}

// Data that is not an object gives an empty result, and a missing zone list gives no zones;
// neither throws.
RankingZones RankingZones::fromJson(const QJsonValue &data)
{
    RankingZones result;
    if (!data.isObject()) return result;
    const QJsonObject o = data.toObject();
    for (const QJsonValue &item : o.value(QStringLiteral("zones")).toArray())
        if (item.isObject()) {
            RankingZone zone = RankingZone::fromJson(item.toObject());
            // A zone without an id could not be matched with userZoneId, so it is left out; the
            // others keep the order sent.
            if (!zone.zoneId.isEmpty()) result.zones << zone;
        }
    const QJsonValue user = o.value(QStringLiteral("userZoneId"));
    // Only a text is taken here, although zone ids above may be numbers. It is not checked against
    // the list, so it can name a zone that is not there.
    if (user.isString() && !user.toString().isEmpty()) result.userZoneId = user.toString();
    return result;
}
