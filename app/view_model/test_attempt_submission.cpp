#include "view_model/test_attempt_submission.h"

#include "core/constants/settings.h"
#include "network/failures.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/test_resume_memo.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_series_view_model.h"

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
    if (!SharedPreferenceManager().setString(key, QString::fromUtf8(stored.toJson())))
        throw std::runtime_error("the finished attempt could not be kept on this device");
}

void forget(const QString &key)
{
    if (!SharedPreferenceManager().setString(key, std::nullopt))
        LoggingManager::logError(QStringLiteral("Could not forget the submitted attempt"));
}

// What goes once the service holds the attempt: the kept body, the paused
// record (not waited for; its outcome is only logged) and the resume memo.
QCoro::Task<> finish(TestSubmitRequest request, QString key)
{
    forget(key);
    const QString user = userId();
    TestResumeMemo::clear(TestResumeMemo::keyFor(request.batchId, request.packageId, request.scopeId,
                                                 request.testId, request.testType, user));
    ToastUtils::showToast(submitted);
    const std::optional<QString> pausePackage =
        TestSeriesViewModel::pausePackageId(request.packageId, request.scopeId, request.testType);
    if (!pausePackage && !batchGiven(request.batchId)) co_return;
    try {
        const auto reply = co_await TestSeriesViewModel::getInstance().deleteTestPauseData(
            request.batchId, pausePackage, request.testId, user);
        if (reply && reply->state == 200) LoggingManager::logDebug(QStringLiteral("Paused record deleted"));
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Error deleting save data = ") + failures::textOf(std::current_exception()),
                                 std::current_exception());
    }
}

// The service's count of recorded attempts. A network failure passes on (the
// service cannot be reached, so nothing is sent); any other failure gives
// none: the count only guards a resend, it must not block a first send.
QCoro::Task<std::optional<qint64>> attemptCount(QString testId)
{
    try {
        const auto reply = co_await TestSeriesViewModel::getInstance().getTestAttemptCount(testId);
        if (reply) co_return reply->attemptedCount;
        LoggingManager::logWarning(QStringLiteral("No attempt count for the test ") + testId);
    } catch (const TextFailure &failure) {
        if (failure.text() == failures::checkInternetConnection()) throw;
        LoggingManager::logWarning(QStringLiteral("No attempt count for the test ") + testId,
                                   std::current_exception());
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("No attempt count for the test ") + testId,
                                   std::current_exception());
    }
    co_return std::nullopt;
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
    return Pending{body.toString().toUtf8(), document.object().value(QStringLiteral("attemptsBefore")).toInteger(-1),
                   document.object().value(QStringLiteral("attemptToken")).toString()};
}

bool TestAttemptSubmission::hasPending(const TestSubmitRequest &request)
{
    return pending(pendingKey(request, asub::userId())).has_value();
}

QCoro::Task<QString> TestAttemptSubmission::submit(TestSubmitRequest request)
{
    return send(std::move(request), true);
}

QCoro::Task<QString> TestAttemptSubmission::submitPending(TestSubmitRequest request)
{
    return send(std::move(request), false);
}

QCoro::Task<QString> TestAttemptSubmission::send(TestSubmitRequest request, bool rebuild)
{
    const QString user = asub::userId();
    const QString key = pendingKey(request, user);
    TestSeriesViewModel &vm = TestSeriesViewModel::getInstance();
    try {
        std::optional<Pending> kept = pending(key);
        if (!kept && !rebuild) co_return QString();
        const QByteArray built = rebuild ? body(request, user).toJson() : QByteArray();
        // One count before anything is sent: it is also the check that the
        // service can be reached, and what a lost reply is judged against.
        const std::optional<qint64> attempts = co_await asub::attemptCount(request.testId);
        if (kept && kept->attemptsBefore >= 0) {
            // Whether the kept send was recorded cannot be told: keep it for later.
            if (!attempts) throw TextFailure(asub::somethingWrong);
            if (*attempts > kept->attemptsBefore) {
                // The kept send was recorded; only its reply was lost.
                if (!rebuild || kept->attemptToken == request.attemptToken) {
                    co_await asub::finish(request, key);
                    co_return asub::backToList;
                }
                // This is a later attempt of the same test: it goes on its own.
                kept.reset();
            }
        }
        Pending now{rebuild ? built : kept->body, kept ? kept->attemptsBefore : attempts.value_or(-1),
                    rebuild ? request.attemptToken : kept->attemptToken};
        int answered = 0, answeredRows = 0;
        if (rebuild) {
            answered = answeredCount(request.model);
            answeredRows = int(TestAttemptSubmission::answeredRows(request.model).size());
        }
        asub::keep(key, now);
        const auto reply = co_await vm.submitTest(now.body, request.testId, request.testType, answeredRows, answered);
        if (reply && reply->state == asub::kRecorded) {
            co_await asub::finish(request, key);
            co_return asub::backToList;
        }
        ToastUtils::showToast(asub::somethingWrong);
    } catch (...) {
        asub::reportFailure(std::current_exception());
    }
    co_return QString();
}
