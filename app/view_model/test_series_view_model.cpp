/*
 * Passes test-taking, package and attempt requests to the repository and keeps in memory what the
 * hubs show. Plain requests hand back the repository's own task, so its failures reach the caller
 * unchanged; those that must act on the outcome await it here. Shortcut picks go from the
 * preferences through m_shortcutPicks to the published list, and a package list goes from loading
 * to loaded or failed, with a signal at each change. Signing out runs clearUserState, which
 * empties this state and raises m_packageGeneration, so an answer still on its way cannot bring
 * back the former user's packages.
 */
#include "view_model/test_series_view_model.h"

#include "core/constants/settings.h"
#include "network/api_manager.h"
#include "network/failures.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "utils/json/json_reader.h"
#include "utils/provider/test_resume_memo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace test_series_vm {

const QString picksKey = QStringLiteral("zvTestsShortcutPicks");
const QString olderPicksKey = QStringLiteral("zvTestsShortcuts");
const QString myTestsAddedKey = QStringLiteral("zvTestsMyTestsAdded");
// The service's answer when no paused attempt is on file.
const QString noPauseData = QStringLiteral("No pause test data found");
constexpr int kShortcutLimit = 3;

// Throws both for broken JSON and for valid JSON that is not an array. Empty text counts as broken
// too, so the caller checks for it first and treats it as "nothing stored".
QJsonArray decodeArray(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw std::runtime_error("the stored shortcut picks are not a JSON array");
    return document.array();
}

QString keysText(const QList<ZvTestsShortcut> &picks)
{
    // No picks at all give the text "[]", which is not empty. A later load can thus tell a student
    // who removed every shortcut from one who never stored any.
    QJsonArray keys;
    for (const ZvTestsShortcut pick : picks) keys.append(zv_tests_shortcut::keyOf(pick));
    return QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact));
}

void writePicks(const QList<ZvTestsShortcut> &picks)
{
    // A refused write becomes an exception, so a caller has to catch it; both callers here log it
    // and keep the picks in memory.
    if (!SharedPreferenceManager().setString(picksKey, keysText(picks)))
        throw std::runtime_error("the shortcut picks were not stored");
}

// The package id of the pause requests: the batch id when given, else the pause package.
QJsonValue pausePackageValue(const std::optional<QString> &batchId, const std::optional<QString> &pausePackageId)
{
    // Presence decides, not content: a batch id that is present but empty still wins over the
    // pause package. With neither given the value is JSON null. Saving, reading and deleting a
    // pause all use this function, so they must be given the same ids to reach the same record.
    if (batchId) return *batchId;
    return pausePackageId ? QJsonValue(*pausePackageId) : QJsonValue();
}

} // namespace test_series_vm

namespace tsvm = test_series_vm;

TestSeriesViewModel &TestSeriesViewModel::getInstance()
{
    // The instance is created on first use and never deleted, so the `this` held by the sign-out
    // callback and by running loads stays valid until the process ends.
    static TestSeriesViewModel *instance = new TestSeriesViewModel();
    return *instance;
}

TestSeriesViewModel::TestSeriesViewModel()
    : m_repository(TestSeriesRepository::getInstance()), m_shortcutPicks(defaultShortcutPicks())
{
    // Fills the published list from the defaults at once, so zvTestsShortcuts() has something to
    // return before loadZvTestsShortcuts has run.
    publishZvTestsShortcuts();
    // The picks and the package lists belong to the signed-in student.
    m_signOut = SignOutRegistry::instance().addCache(QStringLiteral("test series view model"),
                                                     [this] { clearUserState(); });
}

QList<ZvTestsShortcut> TestSeriesViewModel::defaultShortcutPicks()
{
    return {ZvTestsShortcut::myTests, ZvTestsShortcut::myPractice, ZvTestsShortcut::liveTest};
}

void TestSeriesViewModel::clearUserState()
{
    // Raised before any signal goes out: a package load that started under the old number finds
    // the mismatch when its answer comes and publishes nothing.
    ++m_packageGeneration;
    m_shortcutPicks = defaultShortcutPicks();
    publishZvTestsShortcuts();
    m_freePackages = {};
    m_enrolledPackages = {};
    m_loadedSeries.clear();
    m_zoneCache.clear();
    m_aiCategories.clear();
    m_aiSections.reset();
    m_todayQuizzes.clear();
    m_mainCategories.reset();
    m_mainCategoriesUser.clear();
    m_practiceSummary.reset();
    m_liveTests.reset();
    // Only the shortcuts and the two package lists have signals. The other values cleared above
    // change silently, and a reader sees that when it next asks for them.
    emit freePackagesChanged();
    emit enrolledPackagesChanged();
}

void TestSeriesViewModel::resetForTest()
{
    // This also raises the package generation, so a load left running by one test cannot publish
    // its list into the next.
    clearUserState();
    submitCount = 0;
    // The registry may have been emptied by the test before.
    m_signOut = SignOutRegistry::instance().addCache(QStringLiteral("test series view model"),
                                                     [this] { clearUserState(); });
}

QString TestSeriesViewModel::userIdFor(const QString &operation)
{
    const QString userId = MyDevice::userId().value_or(QString());
    // A missing id is logged but not turned into an exception here; the empty string is what the
    // caller gets.
    if (userId.isEmpty()) LoggingManager::logFatal(operation + QStringLiteral(": no signed-in user id"));
    return userId;
}

// --- Taking a test ------------------------------------------------------------------

QCoro::Task<std::optional<GetTestSeriesQuestionListMongoResponse>>
TestSeriesViewModel::getTestQuestionList(QString testId, bool isSolution)
{
    return m_repository.getTestQuestionList(isSolution, testId);
}

QCoro::Task<std::optional<ResumeData>> TestSeriesViewModel::getTestPauseData(std::optional<QString> batchId,
                                                                             std::optional<QString> pausePackageId,
                                                                             QString testId, QString userId,
                                                                             std::optional<CancelToken> cancelToken)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("user_id"), userId);
    body.insert(QStringLiteral("series_id"), testId);
    body.insert(QStringLiteral("package_id"), tsvm::pausePackageValue(batchId, pausePackageId));
    try {
        auto pending = m_repository.getTestPauseData(body, std::move(cancelToken));
        // The await has to stay inside the try block. Handing the repository's task straight back,
        // as the other pause calls do, would let the failure pass this handler and reach the
        // caller.
        co_return co_await pending;
    } catch (const TextFailure &failure) {
        // The whole text must match exactly. That one answer becomes "no value", while any other
        // text is thrown on as a real failure; exceptions of other types never enter this handler.
        if (failure.text() == tsvm::noPauseData) co_return std::nullopt;
        throw;
    }
}

QCoro::Task<std::optional<GetMyBasicResponse>> TestSeriesViewModel::saveTestPauseData(
    std::optional<QString> batchId, std::optional<QString> pausePackageId, OrderedJsonObject testData, QString testId,
    QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("user_id"), userId);
    body.insert(QStringLiteral("series_id"), testId);
    body.insert(QStringLiteral("package_id"), tsvm::pausePackageValue(batchId, pausePackageId));
    body.insert(QStringLiteral("test_data"), testData);
    return m_repository.saveTestPauseData(body);
}

QCoro::Task<std::optional<GetMyBasicResponse>> TestSeriesViewModel::submitTest(QByteArray body, QString testId,
                                                                               QString testType, int answeredRows,
                                                                               int answeredCount)
{
    // Written before the request, so the trail shows an attempt even when no reply follows. With
    // test 42, type mock, 3 rows and a count of 5 it reads "submit started test=42 type=mock
    // answered=3/5".
    CrashReporter::breadcrumb(QStringLiteral("test"),
                               QStringLiteral("submit started test=") + testId + QStringLiteral(" type=") + testType
                                   + QStringLiteral(" answered=") + QString::number(answeredRows) + QLatin1Char('/')
                                   + QString::number(answeredCount));
    LoggingManager::logDebug(QString::fromUtf8(body));
    std::optional<GetMyBasicResponse> reply;
    try {
        reply = co_await m_repository.submitTest(body);
    } catch (...) {
        // The count goes up on this path and on the normal one below, in both cases before the
        // caller resumes, so code that compares it afterwards already sees the new number. This is
        // why the reply is awaited here and not simply passed on.
        ++submitCount;
        throw;
    }
    ++submitCount;
    co_return reply;
}

QCoro::Task<std::optional<GetMyBasicResponse>> TestSeriesViewModel::deleteTestPauseData(
    std::optional<QString> batchId, std::optional<QString> pausePackageId, QString testId, QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("user_id"), userId);
    body.insert(QStringLiteral("series_id"), testId);
    body.insert(QStringLiteral("package_id"), tsvm::pausePackageValue(batchId, pausePackageId));
    return m_repository.deleteTestPauseData(body);
}

QCoro::Task<std::optional<SavedQuestionResponse>> TestSeriesViewModel::saveTestQuestion(QString questionId,
                                                                                        QString sectionId,
                                                                                        QString testId,
                                                                                        QString topicId,
                                                                                        QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("qid"), questionId);
    body.insert(QStringLiteral("sectionId"), sectionId);
    body.insert(QStringLiteral("topicId"), topicId);
    body.insert(QStringLiteral("userId"), userId);
    // The test id travels as "seriesId" here and in reports, but as "series_id" in the pause
    // bodies; the spellings are not interchangeable.
    body.insert(QStringLiteral("seriesId"), testId);
    body.insert(QStringLiteral("customer_id"), Settings::customerIdNumber());
    return m_repository.saveTestQuestion(body);
}

QCoro::Task<std::optional<GetMyBasicResponse>> TestSeriesViewModel::unSaveTestQuestion(QString questionId,
                                                                                       QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("qid"), questionId);
    return m_repository.unSaveTestQuestion(body);
}

std::optional<QString> TestSeriesViewModel::pausePackageId(const std::optional<QString> &packageId,
                                                           const std::optional<QString> &scopeId,
                                                           const QString &testType)
{
    return TestResumeMemo::pausePackageId(packageId, scopeId, testType);
}

// --- Packages ---------------------------------------------------------------------------

QCoro::Task<PackageTypeInfo> TestSeriesViewModel::getPackageTypeInfo(std::optional<CancelToken> cancelToken,
                                                                     bool isPreviousYearPaper, QString packageId,
                                                                     std::optional<PackageSection> section,
                                                                     QString type)
{
    // A missing user id goes out as an empty string without the fatal log entry that userIdFor
    // would write.
    return m_repository.getPackageTypeInfo(cancelToken, isPreviousYearPaper,
                                           MyDevice::userId().value_or(QString()), packageId, section, type);
}

QCoro::Task<PackageTabs> TestSeriesViewModel::getPackageTabs(std::optional<CancelToken> cancelToken,
                                                             QString packageId, std::optional<PackageSection> section)
{
    return m_repository.getPackageTabs(cancelToken, packageId, section);
}

QCoro::Task<std::optional<PackageAnalyticsData>>
TestSeriesViewModel::getUserPackageAnalytics(std::optional<CancelToken> cancelToken, QString packageId)
{
    return m_repository.getUserPackageAnalytics(cancelToken, userIdFor(QStringLiteral("getUserPackageAnalytics")),
                                                packageId);
}

// Picks that are not offered now are left out of the published list but stay in m_shortcutPicks,
// so publishing again can show them once they are offered. The signal is sent even when the list
// comes out the same.
void TestSeriesViewModel::publishZvTestsShortcuts()
{
    QList<ZvTestsShortcut> offered;
    for (const ZvTestsShortcut pick : m_shortcutPicks)
        if (zv_tests_shortcut::isOffered(pick)) offered << pick;
    m_publishedShortcuts = offered;
    emit zvTestsShortcutsChanged();
}

// Nothing is awaited in here, so the work is done in one go. Every failure ends in the catch
// block, and whatever `picks` holds by then is published: the defaults when the stored text cannot
// be read, the chosen picks when only a write failed.
QCoro::Task<> TestSeriesViewModel::loadZvTestsShortcuts()
{
    // What is settled so far stays when a later step fails.
    QList<ZvTestsShortcut> picks = defaultShortcutPicks();
    try {
        SharedPreferenceManager preferences;
        QString text = preferences.getString(tsvm::picksKey);
        // The older key is read only when the newer one holds nothing. Its items are placed behind
        // two fixed ones, so older picks A and B give my_practice, live_test, A, B, and the limit
        // further down cuts the last. The merged text is not written back at this point; the newer
        // key is filled when My Tests is added or a shortcut is toggled.
        if (text.isEmpty()) {
            const QString older = preferences.getString(tsvm::olderPicksKey);
            if (!older.isEmpty()) {
                const QJsonArray olderItems = tsvm::decodeArray(older);
                if (!olderItems.isEmpty()) {
                    QJsonArray migrated{QStringLiteral("my_practice"), QStringLiteral("live_test")};
                    for (const QJsonValue &item : olderItems) migrated.append(item);
                    text = QString::fromUtf8(QJsonDocument(migrated).toJson(QJsonDocument::Compact));
                }
            }
        }
        if (!text.isEmpty()) {
            QList<ZvTestsShortcut> mapped;
            for (const QJsonValue &item : tsvm::decodeArray(text)) {
                // Arrays, objects and nulls are skipped, as are unknown keys and repeats below, so
                // one odd entry does not cost the student the other picks.
                if (!item.isString() && !item.isDouble() && !item.isBool()) continue;
                const std::optional<ZvTestsShortcut> kind = zv_tests_shortcut::fromKey(json::textForm(item));
                if (kind && !mapped.contains(*kind)) mapped << *kind;
            }
            // Cut only after unknown keys and repeats are gone, so they take up no place: A, A,
            // unknown, B, C, D gives A, B, C.
            mapped = mapped.mid(0, tsvm::kShortcutLimit);
            picks = mapped;
            if (!mapped.contains(ZvTestsShortcut::myTests) && !preferences.getBool(tsvm::myTestsAddedKey)) {
                // My Tests arrived after students had picked; it is offered to each once.
                QList<ZvTestsShortcut> withMyTests{ZvTestsShortcut::myTests};
                withMyTests += mapped;
                // My Tests goes first and the last pick gives way when all places are taken: A, B,
                // C becomes My Tests, A, B, while a single A becomes My Tests, A.
                picks = withMyTests.mid(0, tsvm::kShortcutLimit);
                tsvm::writePicks(picks);
            }
        }
        // Set after the picks are written, so a failed write leaves the flag unset and the offer
        // is made again at the next load. It is also set when nothing was stored: the defaults
        // already hold My Tests, and a student who then removes it does not get it back.
        if (!preferences.setBool(tsvm::myTestsAddedKey, true))
            throw std::runtime_error("the shortcut flag was not stored");
    } catch (...) {
        LoggingManager::logError(QStringLiteral("loadZvTestsShortcuts error"), std::current_exception());
    }
    m_shortcutPicks = picks;
    publishZvTestsShortcuts();
    co_return;
}

bool TestSeriesViewModel::toggleZvTestsShortcut(ZvTestsShortcut shortcut)
{
    // Starts from what the student sees, not from m_shortcutPicks. A pick that is not offered
    // therefore takes no place against the limit, and it drops out of the stored picks with this
    // change.
    QList<ZvTestsShortcut> picks = m_publishedShortcuts;
    if (picks.contains(shortcut)) {
        picks.removeAll(shortcut);
    } else {
        // With three shown, a fourth is refused before anything is changed, published or written.
        // Removing one is possible at any count, down to none.
        if (picks.size() >= tsvm::kShortcutLimit) return false;
        picks << shortcut;
    }
    // Memory and screen change before the write. If the write fails, the result is still true and
    // the choice holds for this run, but the next load reads the older stored picks.
    m_shortcutPicks = picks;
    publishZvTestsShortcuts();
    try {
        tsvm::writePicks(picks);
    } catch (...) {
        LoggingManager::logError(QStringLiteral("toggleZvTestsShortcut save error"), std::current_exception());
    }
    return true;
}

QCoro::Task<> TestSeriesViewModel::getFreePackages() { return loadPackageList(false); }

QCoro::Task<> TestSeriesViewModel::getEnrolledPackages() { return loadPackageList(true); }

QCoro::Task<> TestSeriesViewModel::loadPackageList(bool enrolled)
{
    const QString name = enrolled ? QStringLiteral("getEnrolledPackages") : QStringLiteral("getFreePackages");
    const QString userId = userIdFor(name);
    const int generation = m_packageGeneration;
    // Each list has its own counter, so reloading one does not discard a running load of the
    // other.
    int &latest = enrolled ? m_enrolledPackagesRequest : m_freePackagesRequest;
    const int request = ++latest;
    // A slow answer of an earlier load (the list was asked for again
    // meanwhile) must not replace what the later one showed.
    const auto superseded = [this, generation, &latest, request] {
        // `latest` is held by reference and `request` by value, so the check compares this load's
        // number with the newest one. If loads 1 and 2 are both out, the counter stands at 2 and
        // the answer to 1 is dropped, whichever arrives first.
        return generation != m_packageGeneration || request != latest;
    };
    const auto publish = [this, enrolled](PackageListValue value) {
        (enrolled ? m_enrolledPackages : m_freePackages) = std::move(value);
        if (enrolled) emit enrolledPackagesChanged();
        else emit freePackagesChanged();
    };
    // Replaces the former rows with an empty loading value before the request is made, so
    // listeners do not keep showing old rows as current.
    publish(PackageListValue{PackageListValue::Kind::loading, {}, nullptr});
    try {
        auto pending = enrolled ? m_repository.getEnrolledPackages(userId) : m_repository.getFreePackages(userId);
        QList<FreePackageData> packages = co_await pending;
        // A list asked for before a sign-out belongs to the user who left.
        if (superseded()) co_return;
        publish(PackageListValue{PackageListValue::Kind::loaded, std::move(packages), nullptr});
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        LoggingManager::logError(QStringLiteral("Error in ") + name, error);
        // The failure is logged in any case, but published only if this load is still the newest
        // and the page was not left. It is never thrown on: callers learn of it from the list
        // value, which carries the exception.
        if (superseded() || failures::isPageLeft(error)) co_return;
        publish(PackageListValue{PackageListValue::Kind::failed, {}, error});
    }
}

// --- Attempt data -------------------------------------------------------------------------

QCoro::Task<std::optional<GetQuestionAverageTimeResponse>>
TestSeriesViewModel::getQuestionAverageTime(QString questionId, QString sectionId, QString testId, QString userId)
{
    return m_repository.getQuestionAverageTime(questionId, sectionId, testId, userId);
}

QCoro::Task<std::optional<GetTestUserSolutionListResponse>>
TestSeriesViewModel::getTestUserSolutionListForMobile(int attempt, QString testId, QString userId)
{
    return m_repository.getTestUserSolutionListForMobile(attempt, testId, userId);
}

QCoro::Task<std::optional<GetAttemptCountResponse>> TestSeriesViewModel::getTestAttemptCount(QString testId)
{
    return m_repository.getTestAttemptCount(testId, userIdFor(QStringLiteral("getTestAttemptCount")));
}

QCoro::Task<> TestSeriesViewModel::saveUserZone(QString itemId, ZoneScope scope, QString zoneId)
{
    if (scope == ZoneScope::liveTest) {
        // Live-test zones are the device's own choice; the service is not told.
        UserDataHelper::getInstance().saveZone(itemId, scope, zoneId);
        co_return;
    }
    auto saving = m_repository.saveUserZone(itemId, scope, zoneId);
    const QString stored = co_await saving;
    // What goes to the device is the zone id the service answered with, not the one asked for, so
    // the two sides agree if they differ. When the await throws, this line is not reached and the
    // device keeps its earlier choice.
    UserDataHelper::getInstance().saveZone(itemId, scope, stored);
}

QCoro::Task<std::optional<ReportQuestionResponse>> TestSeriesViewModel::reportQuestion(
    QString questionId, QString reason, QString comment, QString sectionId, std::optional<QString> testId,
    QString topicId, QString userId)
{
    OrderedJsonObject body;
    body.insert(QStringLiteral("qid"), questionId);
    body.insert(QStringLiteral("reason"), reason);
    // Outer blanks are removed, so "  wrong key " is sent as "wrong key"; a comment of blanks
    // alone is still sent, as an empty string.
    body.insert(QStringLiteral("comment"), comment.trimmed());
    body.insert(QStringLiteral("sectionId"), sectionId);
    body.insert(QStringLiteral("topicId"), topicId);
    body.insert(QStringLiteral("userId"), userId);
    if (testId && !testId->isEmpty()) body.insert(QStringLiteral("seriesId"), *testId);
    body.insert(QStringLiteral("customer_id"), Settings::customerIdNumber());
    return m_repository.reportQuestion(body);
}

#include "moc_test_series_view_model.cpp"
