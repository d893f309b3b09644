#include "view_model/test_attempt_submission.h"

#include "core/async/awaitable_value.h"
#include "core/constants/settings.h"
#include "network/failures.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/test_attempt_snapshot.h"
#include "utils/provider/test_resume_memo.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_series_view_model.h"

#include <QHash>
#include <QScopeGuard>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace attempt_submission {

const QString somethingWrong = QStringLiteral("Something went wrong try again later");
const QString submitted = QStringLiteral("Test submitted successfully");
const QString backToList = QStringLiteral("back_to_list");
constexpr qint64 kRecorded = 201;

bool filled(const std::optional<QString> &value) { return value && !value->isEmpty(); }
bool batchGiven(const std::optional<QString> &batchId) { return filled(batchId) && *batchId != QLatin1String("0"); }

void reportFailure(std::exception_ptr failure)
{
    const QString text = failures::textOf(failure);
    LoggingManager::logError(QStringLiteral("Error = ") + text, failure);
    ToastUtils::showToast(text == failures::checkInternetConnection() ? text : somethingWrong);
}

QString userId() { return MyDevice::userId().value_or(QString()); }

void keep(const QString &key, const TestAttemptSubmission::Pending &pending)
{
    OrderedJsonObject stored;
    stored.insert(QStringLiteral("attemptsBefore"), pending.attemptsBefore);
    stored.insert(QStringLiteral("attemptToken"), pending.attemptToken);
    stored.insert(QStringLiteral("body"), QString::fromUtf8(pending.body));
    if (pending.submitted) stored.insert(QStringLiteral("submitted"), true);
    if (pending.settled) stored.insert(QStringLiteral("settled"), true);
    if (!SharedPreferenceManager().setString(key, QString::fromUtf8(stored.toJson())))
        throw std::runtime_error("the finished attempt could not be kept on this device");
}

void forget(const QString &key)
{
    if (!SharedPreferenceManager().setString(key, std::nullopt))
        LoggingManager::logError(QStringLiteral("Could not forget the submitted attempt"));
}

QString memoKeyOf(const TestSubmitRequest &request, const QString &user)
{
    return TestResumeMemo::keyFor(request.batchId, request.packageId, request.scopeId, request.testId,
                                  request.testType, user);
}

std::optional<QString> pausePackageOf(const TestSubmitRequest &request)
{
    return TestSeriesViewModel::pausePackageId(request.packageId, request.scopeId, request.testType);
}

bool canPause(const TestSubmitRequest &request) { return pausePackageOf(request) || batchGiven(request.batchId); }

// The answers a body carries, in a form that ignores times and order: what
// the student would call "my answers".
QStringList answersOf(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    QStringList answers;
    for (const char *list : {"allAnswerData", "allNotAnswerData"}) {
        for (const QJsonValue &value : object.value(QLatin1String(list)).toArray()) {
            const QJsonObject row = value.toObject();
            answers << row.value(QStringLiteral("sec_id")).toString() + QLatin1Char('/')
                           + row.value(QStringLiteral("q_id")).toString() + QLatin1Char('=')
                           + row.value(QStringLiteral("q_ans")).toString() + QLatin1Char(',')
                           + row.value(QStringLiteral("question_selection")).toString();
        }
    }
    answers.sort();
    return answers;
}

void markSettled(const QString &key, const QString &attemptToken)
{
    // The fact that the attempt was recorded stays (a send of it still in a
    // dialog must know); only a later attempt replaces it.
    auto now = TestAttemptSubmission::pending(key);
    if (!now || !now->submitted || now->attemptToken != attemptToken || now->settled) return;
    now->settled = true;
    try {
        keep(key, *now);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Could not note the paused record gone"), std::current_exception());
    }
}

// The deletions of paused records on their way, by the key of their attempt;
// each with its own number, so that only it takes itself off.
struct Deletion {
    quint64 number = 0;
    AwaitableValue<> landed;
};
QHash<QString, QList<Deletion>> &deletions()
{
    static QHash<QString, QList<Deletion>> running;
    return running;
}

// Deletes the paused record of a recorded attempt; only once the service
// confirmed it may a later open resume what the service holds again. Only
// while its student is still the one signed in: a record arriving after
// another signed in on this machine leaves the deletion to her next open.
QCoro::Task<> deletePaused(TestSubmitRequest request, QString key, QString user)
{
    if (userId() != user) {
        LoggingManager::logWarning(QStringLiteral("The student changed: the paused record is deleted at her next open"));
        co_return;
    }
    if (!canPause(request)) {
        markSettled(key, request.attemptToken);
        co_return;
    }
    static quint64 numbers = 0;
    const Deletion mine{++numbers, {}};
    deletions()[key].append(mine);
    const auto landed = qScopeGuard([key, mine] {
        QList<Deletion> &running = deletions()[key];
        running.removeIf([&](const Deletion &d) { return d.number == mine.number; });
        if (running.isEmpty()) deletions().remove(key);
        AwaitableValue<> done = mine.landed;
        done.set();
    });
    try {
        const auto reply = co_await TestSeriesViewModel::getInstance().deleteTestPauseData(
            request.batchId, pausePackageOf(request), request.testId, user);
        if (reply && reply->state == 200) {
            LoggingManager::logDebug(QStringLiteral("Paused record deleted"));
            markSettled(key, request.attemptToken);
        } else {
            LoggingManager::logError(QStringLiteral("The paused record of a submitted attempt was not deleted"));
        }
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error deleting save data = ") + failures::textOf(std::current_exception()),
                                 std::current_exception());
    }
}

// What follows a recorded attempt: it is marked submitted on the device
// before anything else goes (a kill from here on never resumes it), then its
// running copy and memo go, and last its paused record on the service (its
// outcome is only logged; a failure is tried again at the next open).
QCoro::Task<> finish(TestSubmitRequest request, QString key, QString user, TestAttemptSubmission::Pending recorded,
                     bool laterChangesLost)
{
    if (recorded.submitted && recorded.settled) {
        // Recorded and its paused record long gone: nothing more to do.
        ToastUtils::showToast(laterChangesLost ? TestAttemptSubmission::earlierVersionRecorded() : submitted);
        co_return;
    }
    recorded.submitted = true;
    recorded.attemptToken = request.attemptToken;
    try {
        keep(key, recorded);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Could not mark the attempt submitted"), std::current_exception());
    }
    const QString memoKey = memoKeyOf(request, user);
    TestAttemptSnapshot::clear(memoKey);
    TestResumeMemo::clear(memoKey);
    ToastUtils::showToast(laterChangesLost ? TestAttemptSubmission::earlierVersionRecorded() : submitted);
    co_await deletePaused(std::move(request), std::move(key), std::move(user));
}

// The service's count of recorded attempts, asked up to three times. A
// network failure passes on (the service cannot be reached, so nothing is
// sent); any other failure gives none, and then nothing may be sent either:
// without a count a lost reply could never be judged.
QCoro::Task<std::optional<qint64>> attemptCount(QString testId)
{
    constexpr int kTries = 3;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        try {
            const auto reply = co_await TestSeriesViewModel::getInstance().getTestAttemptCount(testId);
            if (reply && reply->state == 200 && reply->attemptedCount >= 0) co_return reply->attemptedCount;
            LoggingManager::logWarning(QStringLiteral("No attempt count for the test ") + testId);
        } catch (const TextFailure &failure) {
            if (failure.text() == failures::checkInternetConnection()) throw;
            LoggingManager::logWarning(QStringLiteral("No attempt count for the test ") + testId,
                                       std::current_exception());
        } catch (...) {
            LoggingManager::logWarning(QStringLiteral("No attempt count for the test ") + testId,
                                       std::current_exception());
        }
    }
    co_return std::nullopt;
}

// The sends in flight, by the key their attempt is kept under; each with its
// own number, so that only it takes itself off.
struct Running {
    quint64 number = 0;
    AwaitableValue<> done;
};
QHash<QString, Running> &inFlight()
{
    static QHash<QString, Running> sends;
    return sends;
}

} // namespace attempt_submission

namespace asub = attempt_submission;

QList<OrderedJsonObject> TestAttemptSubmission::answeredRows(const GetTestSeriesQuestionListMongoResponse &model)
{
    return answer_rows::answered(model.dataList);
}

QList<OrderedJsonObject> TestAttemptSubmission::notAnsweredRows(const GetTestSeriesQuestionListMongoResponse &model)
{
    return answer_rows::unansweredForSubmission(model.dataList);
}

QList<OrderedJsonObject> TestAttemptSubmission::savedRows(const GetTestSeriesQuestionListMongoResponse &model)
{
    return answer_rows::bookmarked(model.dataList);
}

QStringList TestAttemptSubmission::sectionNames(const GetTestSeriesQuestionListMongoResponse &model)
{
    QStringList names;
    for (const SectionPtr &section : model.dataList) names << section->sectionName;
    return names;
}

int TestAttemptSubmission::answeredCount(const GetTestSeriesQuestionListMongoResponse &model)
{
    return int(answer_rows::answeredCount(model.dataList));
}

qint64 TestAttemptSubmission::seriesSeconds(const GetTestSeriesQuestionListMongoResponse &model)
{
    return model.dataList.isEmpty() ? 0 : model.dataList[0]->seriesTime * 60;
}

qint64 TestAttemptSubmission::spentSeconds(const GetTestSeriesQuestionListMongoResponse &model)
{
    qint64 spent = 0;
    for (const SectionPtr &section : model.dataList)
        for (const QuestionPtr &q : section->questionList) spent += q->questionTime;
    return spent;
}

std::optional<QString> TestAttemptSubmission::zoneIdForSubmit(const std::optional<QString> &batchId,
                                                              const std::optional<QString> &courseId,
                                                              const std::optional<QString> &packageId,
                                                              const QString &testId, const QString &testType)
{
    // The first rule that applies decides, stored choice or not.
    const UserDataHelper &user = UserDataHelper::getInstance();
    if (testType == QLatin1String("live-test")) return user.getZone(ZoneScope::liveTest, testId);
    if (asub::batchGiven(batchId)) return user.getZone(ZoneScope::studyPlan, *batchId);
    if (asub::filled(packageId)
        && (testType == QLatin1String("test-series") || testType == QLatin1String("previous-year-paper")))
        return user.getZone(ZoneScope::package, *packageId);
    if (asub::filled(courseId)) return user.getZone(ZoneScope::course, *courseId);
    return std::nullopt;
}

OrderedJsonObject TestAttemptSubmission::body(const TestSubmitRequest &request, const QString &userId)
{
    const GetTestSeriesQuestionListMongoResponse &model = request.model;
    const qint64 total = seriesSeconds(model);
    const qint64 spent = spentSeconds(model);
    const int answered = answeredCount(model);
    LoggingManager::logInfo(QStringLiteral("seriesTime ")
                            + QString::number(model.dataList.isEmpty() ? 0 : model.dataList[0]->seriesTime)
                            + QStringLiteral(" seriesTimeInSeconds ") + QString::number(total));
    LoggingManager::logDebug(QStringLiteral("getTotalQuestionAnswered count ") + QString::number(answered));

    OrderedJsonObject body;
    body.insert(QStringLiteral("customer_id"), Settings::customerIdNumber());
    body.insert(QStringLiteral("user_id"), userId);
    body.insert(QStringLiteral("seriesId"), request.testId);
    body.insert(QStringLiteral("totalQuestions"), answered);
    body.insert(QStringLiteral("totalTime"), QString::number(total - spent));
    body.insert(QStringLiteral("test_type"), request.testType);
    if (asub::batchGiven(request.batchId))
        body.insert(request.testType == QLatin1String("daily-mock") ? QStringLiteral("dailyMockId")
                                                                    : QStringLiteral("practice_batch_id"),
                    *request.batchId);
    if (asub::filled(request.courseId)) body.insert(QStringLiteral("courseId"), *request.courseId);
    if (asub::filled(request.scopeId)) {
        if (request.testType == QLatin1String("sectional-test"))
            body.insert(QStringLiteral("sectionId"), *request.scopeId);
        else if (request.testType == QLatin1String("chapter-test"))
            body.insert(QStringLiteral("chapterId"), *request.scopeId);
        else if (request.testType == QLatin1String("editorial-test"))
            body.insert(QStringLiteral("editorialId"), *request.scopeId);
    }
    if (asub::filled(request.packageId)) body.insert(QStringLiteral("packageId"), *request.packageId);
    if (const auto zone = zoneIdForSubmit(request.batchId, request.courseId, request.packageId, request.testId,
                                          request.testType))
        body.insert(QStringLiteral("zone_id"), *zone);
    body.insert(QStringLiteral("test_total_time"), total);
    body.insert(QStringLiteral("time_spent"), spent);
    body.insert(QStringLiteral("allSections"), QJsonArray::fromStringList(sectionNames(model)));
    body.insert(QStringLiteral("allAnswerData"), answeredRows(model));
    body.insert(QStringLiteral("allNotAnswerData"), notAnsweredRows(model));
    body.insert(QStringLiteral("allsaveData"), savedRows(model));
    return body;
}

QString TestAttemptSubmission::pendingKey(const TestSubmitRequest &request, const QString &userId)
{
    // Filed beside the resume memo, under the same user, test and package.
    const QString memoKey = TestResumeMemo::keyFor(request.batchId, request.packageId, request.scopeId,
                                                   request.testId, request.testType, userId);
    return pendingKeyPrefix() + memoKey.mid(memoKey.indexOf(QLatin1Char(':')) + 1);
}

QString TestAttemptSubmission::pendingKeyPrefix()
{
    return QStringLiteral("testSubmit:");
}

std::optional<TestAttemptSubmission::Pending> TestAttemptSubmission::pending(const QString &key)
{
    const QString stored = SharedPreferenceManager().getString(key);
    if (stored.isEmpty()) return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
    const QJsonValue body = document.object().value(QStringLiteral("body"));
    if (!document.isObject() || !body.isString() || body.toString().isEmpty()) {
        LoggingManager::logError(QStringLiteral("The kept attempt could not be read"));
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    return Pending{body.toString().toUtf8(), object.value(QStringLiteral("attemptsBefore")).toInteger(-1),
                   object.value(QStringLiteral("attemptToken")).toString(),
                   object.value(QStringLiteral("submitted")).toBool(false),
                   object.value(QStringLiteral("settled")).toBool(false)};
}

bool TestAttemptSubmission::hasPending(const TestSubmitRequest &request)
{
    const auto kept = pending(pendingKey(request, asub::userId()));
    return kept && !kept->submitted;
}

bool TestAttemptSubmission::isSubmitted(const TestSubmitRequest &request)
{
    const auto kept = pending(pendingKey(request, asub::userId()));
    return kept && kept->submitted && !kept->settled;
}

QCoro::Task<> TestAttemptSubmission::settleSubmitted(TestSubmitRequest request)
{
    const QString key = pendingKey(request, asub::userId());
    const auto kept = pending(key);
    if (!kept || !kept->submitted || kept->settled) co_return;
    request.attemptToken = kept->attemptToken;
    co_await asub::deletePaused(std::move(request), key, asub::userId());
}

QCoro::Task<> TestAttemptSubmission::pausedRecordDeletions(TestSubmitRequest request)
{
    const QString key = pendingKey(request, asub::userId());
    while (asub::deletions().contains(key)) {
        const AwaitableValue<> landed = asub::deletions().value(key).constFirst().landed;
        co_await landed;
    }
}

void TestAttemptSubmission::pauseSaved(const TestSubmitRequest &request)
{
    const QString key = pendingKey(request, asub::userId());
    const auto kept = pending(key);
    if (kept && kept->submitted) asub::forget(key);
}

QString TestAttemptSubmission::earlierVersionRecorded()
{
    return QStringLiteral("Your test had already been submitted: the answers you changed after that were not recorded");
}

void TestAttemptSubmission::resetForTest()
{
    const auto running = asub::inFlight().values();
    asub::inFlight().clear();
    for (asub::Running send : running) send.done.set();
    const auto deleting = asub::deletions().values();
    asub::deletions().clear();
    for (const QList<asub::Deletion> &list : deleting)
        for (asub::Deletion deletion : list) deletion.landed.set();
}

QCoro::Task<QString> TestAttemptSubmission::submit(TestSubmitRequest request)
{
    return send(std::move(request), true, false);
}

QCoro::Task<QString> TestAttemptSubmission::submitPending(TestSubmitRequest request, bool onScreen)
{
    return send(std::move(request), onScreen, true);
}

QCoro::Task<QString> TestAttemptSubmission::send(TestSubmitRequest request, bool rebuild, bool onlyKept)
{
    const QString key = pendingKey(request, asub::userId());
    // One send at a time per attempt: a second waits for the first and then
    // judges by what the first left on the device.
    while (asub::inFlight().contains(key)) {
        const AwaitableValue<> running = asub::inFlight().value(key).done;
        co_await running;
    }
    static quint64 sends = 0;
    const asub::Running mine{++sends, {}};
    asub::inFlight().insert(key, mine);
    QString result;
    try {
        result = co_await sendOnce(std::move(request), rebuild, onlyKept);
    } catch (...) {
        asub::reportFailure(std::current_exception());
    }
    if (asub::inFlight().value(key).number == mine.number) asub::inFlight().remove(key);
    AwaitableValue<> done = mine.done;
    done.set();
    co_return result;
}

QCoro::Task<QString> TestAttemptSubmission::sendOnce(TestSubmitRequest request, bool rebuild, bool onlyKept)
{
    const QString user = asub::userId();
    const QString key = pendingKey(request, user);
    TestSeriesViewModel &vm = TestSeriesViewModel::getInstance();
    std::optional<Pending> kept = pending(key);
    if (onlyKept && (!kept || kept->submitted)) co_return QString();
    const QByteArray built = rebuild ? body(request, user).toJson() : kept->body;
    const auto laterChangesLost = [&](const Pending &recorded) {
        return asub::answersOf(recorded.body) != asub::answersOf(built);
    };
    const bool sameAttempt = kept && (onlyKept || kept->attemptToken == request.attemptToken);
    if (kept && kept->submitted) {
        if (sameAttempt) {
            // Recorded already (by another button, or before a restart).
            co_await asub::finish(request, key, user, *kept, laterChangesLost(*kept));
            co_return asub::backToList;
        }
        // An earlier attempt of the same test: this one goes on its own.
        kept.reset();
    }
    // One count before anything is sent: it is also the check that the
    // service can be reached, and what a lost reply is judged against.
    const std::optional<qint64> attempts = co_await asub::attemptCount(request.testId);
    if (!attempts) throw TextFailure(asub::somethingWrong);
    if (kept) {
        // Whether an earlier send was recorded cannot be told without its count.
        if (kept->attemptsBefore < 0) throw TextFailure(asub::somethingWrong);
        if (*attempts > kept->attemptsBefore) {
            if (sameAttempt) {
                // The kept send was recorded; only its reply was lost.
                co_await asub::finish(request, key, user, *kept, laterChangesLost(*kept));
                co_return asub::backToList;
            }
            // This is a later attempt of the same test: it goes on its own.
            kept.reset();
        }
    }
    Pending now{built, kept ? kept->attemptsBefore : *attempts, sameAttempt ? kept->attemptToken : request.attemptToken};
    int answered = 0, answeredRows = 0;
    if (rebuild) {
        answered = answeredCount(request.model);
        answeredRows = int(TestAttemptSubmission::answeredRows(request.model).size());
    }
    asub::keep(key, now);
    const auto reply = co_await vm.submitTest(now.body, request.testId, request.testType, answeredRows, answered);
    if (reply && reply->state == asub::kRecorded) {
        request.attemptToken = now.attemptToken;
        co_await asub::finish(request, key, user, now, false);
        co_return asub::backToList;
    }
    ToastUtils::showToast(asub::somethingWrong);
    co_return QString();
}
