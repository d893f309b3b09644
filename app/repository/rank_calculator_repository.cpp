/*
 * Talks to the exam-score endpoints and turns their replies into rank records. Each reply passes
 * through rankDataOf, which hands on the envelope's data or throws, so the code behind it deals
 * with data alone. loadResult is the widest path: it starts several requests at once, lets the
 * optional ones fail quietly through rankOptionalPart and merges what arrived into one RankResult.
 * The helpers that build bodies are plain functions, finished before the request starts, while the
 * coroutines take their arguments by value because they go on after the caller's expression has
 * ended.
 */
#include "repository/rank_calculator_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/ordered_json.h"
#include "utils/logging/logging_manager.h"

#include <QUrl>
#include <cmath>

namespace {

// The failure text when the envelope brings no msg, and when a success state comes with data of
// the wrong shape.
const QString rankFallback = QStringLiteral("Something went wrong");

// `state` 200 and 201 are success; anything else fails with that state.
QJsonValue rankDataOf(const QJsonObject &envelope)
{
    // The state is read as a number and its fraction is cut off, so 200 and 200.7 both count as
    // 200.
    const std::optional<double> state = rank_read::toDouble(envelope.value(QStringLiteral("state")));
    const std::optional<int> code = state ? std::optional<int>(int(std::trunc(*state))) : std::nullopt;
    // An empty code equals neither number, so an envelope without a readable state also falls
    // through to the throw, and its exception then carries no status.
    if (code == 200 || code == 201) return envelope.value(QStringLiteral("data"));
    const QString message = rank_read::text(envelope.value(QStringLiteral("msg"))).value_or(rankFallback);
    throw ApiStatusException(code, message);
}

// Path and body are copies held in the coroutine's frame, so they stay valid while the request is
// suspended.
QCoro::Task<QJsonValue> rankPost(QString path, QByteArray body)
{
    const QJsonObject envelope = co_await ApiManager::getInstance().makeOrderedPostCallPreservingStatus(path, body);
    co_return rankDataOf(envelope);
}

// The body for requests about one user in one exam. A QJsonObject would sort its keys and put
// exam_id first; here the order of the insert calls is the order sent.
QByteArray rankBody(const RankSaved &saved)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("user_id"), saved.userId);
    body.insert(QStringLiteral("exam_id"), saved.examId);
    return body.toJson();
}

// The body for the statistics of a whole exam, the shift averages and the raw scores, which name
// no user.
QByteArray rankExamBody(const RankSaved &saved)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("exam_id"), saved.examId);
    return body.toJson();
}

// One request shape serves every group: the group only picks the path, and the body stays the
// same.
QCoro::Task<RankStanding> rankStandingOf(RankGroup group, RankSaved saved)
{
    const QJsonValue data = co_await rankPost(rank_group::path(group), rankBody(saved));
    // Null or a list under a success state is a failure here, not an empty standing. The exception
    // has no status because the service reported none that failed.
    if (!data.isObject()) throw ApiStatusException(std::nullopt, rankFallback);
    co_return RankStanding::fromJson(data.toObject());
}

// A part of the result that may fail: the failure is logged and the part left out.
template <class T>
QCoro::Task<std::optional<T>> rankOptionalPart(QString label, QCoro::Task<T> call)
{
    // A QCoro task starts running when it is created, so the call is already under way on entry.
    // Its exception is kept in the task and comes out at the co_await, which is why that has to
    // stand inside the try.
    try {
        co_return co_await std::move(call);
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("Rank calculator ") + label + QStringLiteral(" failed: ")
                                   + failures::textOf(std::current_exception()));
        // The caller sees only that the part is missing; the reason is in the log alone.
        co_return std::nullopt;
    }
}

QCoro::Task<QList<RankCategoryShifts>> rankShiftAverages(RankSaved saved)
{
    co_return RankCategoryShifts::listOf(
        co_await rankPost(QStringLiteral("exam-score/get-shift-wise-average-score"), rankExamBody(saved)));
}

QCoro::Task<QList<RankScoreBucket>> rankRawScores(RankSaved saved)
{
    co_return RankScoreBucket::listOf(
        co_await rankPost(QStringLiteral("exam-score/get-all-exam-category-wise-raw-score"), rankExamBody(saved)));
}

// The outcome of two linked requests. An empty normalized does not by itself mean a failure: it
// also stays empty when the exam had fewer than two shifts and nothing was asked.
struct ShiftsAndNormalized {
    std::optional<QList<RankCategoryShifts>> shifts;
    std::optional<RankStanding> normalized;
};

// The shift averages, then the normalized rank only for an exam held in two
// shifts or more. It owns both requests, so a result given up early leaves
// nothing of it dangling.
QCoro::Task<ShiftsAndNormalized> shiftsThenNormalized(RankSaved saved)
{
    ShiftsAndNormalized out;
    out.shifts = co_await rankOptionalPart(QStringLiteral("shift averages"), rankShiftAverages(saved));
    // The count needs the averages, so these two requests run one after the other. Averages that
    // failed are counted as an empty list. With a count of 1 no second request goes out; with 2 it
    // does.
    if (RankResult::shiftCountOf(out.shifts.value_or(QList<RankCategoryShifts>{})) >= 2)
        out.normalized = co_await rankOptionalPart(QStringLiteral("rank normalized"), rankStandingOf(RankGroup::normalized, saved));
    co_return out;
}

} // namespace

QCoro::Task<QList<RankExam>> RankCalculatorRepository::exams()
{
    const QJsonObject envelope = co_await ApiManager::getInstance().makeGetCallPreservingStatus(QStringLiteral("exam-score/exams"));
    co_return RankExam::listOf(rankDataOf(envelope));
}

QCoro::Task<RankExamForm> RankCalculatorRepository::examForm(RankExam exam)
{
    const QJsonObject envelope = co_await ApiManager::getInstance().makeGetCallPreservingStatus(ApiMethods::examScoreExam(exam.slug));
    const QJsonValue data = rankDataOf(envelope);
    // A form needs an object, so other data fails here; exams() has no such check and leaves the
    // data to RankExam::listOf.
    if (!data.isObject()) throw ApiStatusException(std::nullopt, rankFallback);
    co_return RankExamForm::fromJson(data.toObject());
}

// Options that were not chosen leave their key out instead of sending null. Zone is written before
// trade although the parameters come the other way round. All four options share one type, so the
// compiler does not notice swapped arguments.
QByteArray RankCalculatorRepository::evaluateBody(RankCategory category, const std::optional<RankOption> &horizontal,
                                                  const std::optional<RankOption> &language,
                                                  const std::optional<RankOption> &trade, const QString &link,
                                                  const std::optional<RankOption> &zone)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("score_url"), link);
    body.insert(QStringLiteral("category"), rank_category::id(category));
    if (horizontal) body.insert(QStringLiteral("horizontal"), horizontal->value);
    if (language) body.insert(QStringLiteral("language"), language->value);
    if (zone) body.insert(QStringLiteral("zone"), zone->value);
    if (trade) body.insert(QStringLiteral("trade"), trade->value);
    return body.toJson();
}

QCoro::Task<RankEvaluation> RankCalculatorRepository::evaluate(RankCategory category, RankExam exam,
                                                               std::optional<RankOption> horizontal,
                                                               std::optional<RankOption> language,
                                                               std::optional<RankOption> trade, QString link,
                                                               std::optional<RankOption> zone)
{
    const QJsonValue data = co_await rankPost(ApiMethods::examScoreEvaluate(exam.slug),
                                          evaluateBody(category, horizontal, language, trade, link, zone));
    // Two cases end in the same failure: data that is no object, and an object from which
    // RankEvaluation::fromJson gives no evaluation.
    const std::optional<RankEvaluation> evaluation = data.isObject() ? RankEvaluation::fromJson(data.toObject()) : std::nullopt;
    if (!evaluation) throw ApiStatusException(std::nullopt, rankFallback);
    co_return *evaluation;
}

QCoro::Task<RankResult> RankCalculatorRepository::loadResult(RankSaved saved, bool hasZone)
{
    // Started together; only the order of awaiting is fixed.
    auto exam = rankStandingOf(RankGroup::exam, saved);
    // This task holds the averages and the normalized rank together, so the second request can
    // follow the first without waiting for the awaits further down.
    auto shifts = shiftsThenNormalized(saved);
    auto shift = rankOptionalPart(QStringLiteral("rank shift"), rankStandingOf(RankGroup::shift, saved));
    auto category = rankOptionalPart(QStringLiteral("rank category"), rankStandingOf(RankGroup::category, saved));
    // The outer optional tells whether a zone request was made at all, the inner one whether it
    // succeeded. Without a zone nothing is sent and nothing is logged.
    std::optional<QCoro::Task<std::optional<RankStanding>>> zone;
    if (hasZone) zone.emplace(rankOptionalPart(QStringLiteral("rank zone"), rankStandingOf(RankGroup::zone, saved)));
    // topTen is virtual, so a subclass that overrides it also changes what is loaded here.
    auto toppers = rankOptionalPart(QStringLiteral("top ten exam"), topTen(saved, RankGroup::exam));
    auto buckets = rankOptionalPart(QStringLiteral("raw score"), rankRawScores(saved));

    RankResult result;
    result.saved = saved;
    // The one await without rankOptionalPart around its task: a failure here leaves loadResult as
    // an exception, and no partial result is returned.
    result.standings.insert(RankGroup::exam, co_await exam);
    if (std::optional<RankStanding> s = co_await shift) result.standings.insert(RankGroup::shift, *s);
    if (std::optional<RankStanding> s = co_await category) result.standings.insert(RankGroup::category, *s);
    if (zone)
        if (std::optional<RankStanding> s = co_await *zone) result.standings.insert(RankGroup::zone, *s);
    const ShiftsAndNormalized averages = co_await shifts;
    // A group gets an entry only when its standing arrived, so readers of standings must expect
    // missing keys for every group but exam.
    if (averages.normalized) result.standings.insert(RankGroup::normalized, *averages.normalized);
    // An empty list is treated like a failed request: toppers then has no entry for the exam
    // group.
    if (std::optional<QList<RankTopperRow>> rows = co_await toppers; rows && !rows->isEmpty())
        result.toppers.insert(RankGroup::exam, *rows);
    // For buckets and shifts a failure becomes an empty list, so the result does not show whether
    // the service had nothing or the request failed.
    result.buckets = (co_await buckets).value_or(QList<RankScoreBucket>{});
    result.shifts = averages.shifts.value_or(QList<RankCategoryShifts>{});
    co_return result;
}

// Uses the same group path as the standing, wrapped by examScoreTopTen, and the same body of user
// and exam.
QCoro::Task<QList<RankTopperRow>> RankCalculatorRepository::topTen(RankSaved saved, RankGroup group)
{
    co_return RankTopperRow::listOf(co_await rankPost(ApiMethods::examScoreTopTen(rank_group::path(group)), rankBody(saved)));
}

QCoro::Task<QList<RankTopperSection>> RankCalculatorRepository::topperSections(QString examId, QString topperId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("exam_id"), examId);
    body.insert(QStringLiteral("topper_id"), topperId);
    co_return RankTopperSection::listOf(co_await rankPost(QStringLiteral("exam-score/compare-with-exam-wise-topper"), body.toJson()));
}

// Builds the body from standings already loaded. The zone goes in by its label, whereas
// evaluateBody sends an option's value.
QByteArray RankCalculatorRepository::scoreCardBody(RankCategory category, const RankStanding &overall,
                                                    const RankSaved &saved, const std::optional<RankOption> &zone,
                                                    const std::optional<RankStanding> &zoneStanding)
{
    // A missing number is sent as null, so its key stays in the body: rank 5 without a total gives
    // "rank" 5 and "total_user" null.
    const auto number = [](const std::optional<qint64> &n) { return n ? QJsonValue(double(*n)) : QJsonValue(QJsonValue::Null); };
    OrderedJsonObject body;
    body.insert(QStringLiteral("user_id"), saved.userId);
    body.insert(QStringLiteral("exam_id"), saved.examId);
    body.insert(QStringLiteral("categoryLabel"), rank_category::label(category));
    if (zone) body.insert(QStringLiteral("zoneLabel"), zone->label);
    OrderedJsonObject user;
    user.insert(QStringLiteral("rank"), number(overall.rank));
    user.insert(QStringLiteral("total_user"), number(overall.totalUsers));
    OrderedJsonObject final;
    final.insert(QStringLiteral("userData"), user);
    body.insert(QStringLiteral("finalOverallResult"), final);
    // Without a zone rank both zone keys are left out, not sent as null. With a rank but no total,
    // zone_total_user is still sent, as null.
    if (zoneStanding && zoneStanding->rank) {
        body.insert(QStringLiteral("zone_rank"), number(zoneStanding->rank));
        body.insert(QStringLiteral("zone_total_user"), number(zoneStanding->totalUsers));
    }
    return body.toJson();
}

QCoro::Task<QByteArray> RankCalculatorRepository::scoreCard(RankCategory category, RankStanding overall, RankSaved saved,
                                                            std::optional<RankOption> zone,
                                                            std::optional<RankStanding> zoneStanding)
{
    const QJsonValue data = co_await rankPost(QStringLiteral("exam-score/download/score-card"),
                                          scoreCardBody(category, overall, saved, zone, zoneStanding));
    // Only an inline `data:` address: anything else is no score card.
    const QString address = data.isString() ? data.toString().trimmed() : QString();
    if (!address.startsWith(QLatin1String("data:"))) throw ApiStatusException(std::nullopt, rankFallback);
    // The first comma divides the description from the content. In
    // "data:application/pdf;base64,JVBE" it is at index 27.
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    if (comma < 0) throw ApiStatusException(std::nullopt, rankFallback);
    // Skips the five characters of "data:". With the comma at 27 this takes 22 characters,
    // "application/pdf;base64", whose ending selects the decoder below.
    const QString meta = address.mid(5, comma - 5);
    const QByteArray payload = address.mid(comma + 1).toLatin1();
    // With the abort option, fromBase64 gives an empty array on any invalid character instead of
    // skipping it, so damaged content ends in the check below and not in a broken document.
    const QByteArray bytes = meta.endsWith(QLatin1String(";base64"))
                                 ? QByteArray::fromBase64(payload, QByteArray::AbortOnBase64DecodingErrors)
                                 : QByteArray::fromPercentEncoding(payload);
    // Catches failed decoding as well as an address with nothing after its comma, such as
    // "data:,".
    if (bytes.isEmpty()) throw ApiStatusException(std::nullopt, rankFallback);
    co_return bytes;
}
