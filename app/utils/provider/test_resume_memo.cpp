/*
 * Stores, reads and clears the small JSON memo that tells where an attempt is to be resumed.
 * keyFor() builds the preference key that write(), read() and clear() take, and
 * TestAttemptSnapshot derives its own storage from the same key. Store and parse failures are
 * logged here, so callers see a missing memo and not an exception from them.
 */
#include "utils/provider/test_resume_memo.h"
#include "utils/provider/test_attempt_snapshot.h"

#include "utils/json/ordered_json.h"
#include "persistence/shared_preference_manager.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace resume_memo_detail {

QJsonValue textOrNull(const std::optional<QString> &value) { return value ? QJsonValue(*value) : QJsonValue(); }

std::optional<QString> presentText(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (json::isAbsent(v)) return std::nullopt;
    return json::textForm(v);
}

// A missing or unknown name gives no pattern, so a memo with an unfamiliar layout is still read
// with its other members.
std::optional<TestPattern> patternNamed(const std::optional<QString> &name)
{
    // `both` is never remembered: a memo names the layout that wrote it.
    if (name == QLatin1String("old")) return TestPattern::old;
    if (name == QLatin1String("newPattern")) return TestPattern::newPattern;
    return std::nullopt;
}

} // namespace resume_memo_detail

// A package id wins whenever it is set, even if empty. The scope id stands in just for the two
// test types named below, and only when it has text.
std::optional<QString> TestResumeMemo::pausePackageId(const std::optional<QString> &packageId,
                                                      const std::optional<QString> &scopeId, const QString &testType)
{
    if (packageId) return packageId;
    if ((testType == QLatin1String("sectional-test") || testType == QLatin1String("chapter-test")) && scopeId
        && !scopeId->isEmpty())
        return scopeId;
    return std::nullopt;
}

QString TestResumeMemo::keyFor(const std::optional<QString> &batchId, const std::optional<QString> &packageId,
                               const std::optional<QString> &scopeId, const QString &testId,
                               const QString &testType, const QString &userId)
{
    // A batch id takes precedence over package and scope. User "7", test "42", no batch or
    // package, type "sectional-test" and scope "9" give "testResume:7:42:9"; without any of the
    // three the key ends in the colon.
    const QString package = batchId ? *batchId : pausePackageId(packageId, scopeId, testType).value_or(QString());
    return QStringLiteral("testResume:") + userId + QLatin1Char(':') + testId + QLatin1Char(':') + package;
}

OrderedJsonObject TestResumeMemo::toOrderedJson() const
{
    using resume_memo_detail::textOrNull;
    OrderedJsonObject json;
    json.insert(QStringLiteral("totalTime"), totalTime);
    json.insert(QStringLiteral("sectionId"), textOrNull(sectionId));
    json.insert(QStringLiteral("questionId"), textOrNull(questionId));
    json.insert(QStringLiteral("language"), textOrNull(language));
    // Both an unset pattern and `both` are written as null, so `both` does not survive a round
    // trip. The two names must match those in patternNamed().
    json.insert(QStringLiteral("pattern"), pattern && *pattern != TestPattern::both
                                               ? QJsonValue(*pattern == TestPattern::old ? QStringLiteral("old")
                                                                                         : QStringLiteral("newPattern"))
                                               : QJsonValue());
    return json;
}

QByteArray TestResumeMemo::toJson() const { return toOrderedJson().toJson(); }

TestResumeMemo TestResumeMemo::fromJson(const QJsonObject &json)
{
    using namespace resume_memo_detail;
    TestResumeMemo memo;
    // The one member that is not optional: a missing time becomes empty text.
    memo.totalTime = presentText(json, QStringLiteral("totalTime")).value_or(QString());
    memo.sectionId = presentText(json, QStringLiteral("sectionId"));
    memo.questionId = presentText(json, QStringLiteral("questionId"));
    memo.language = presentText(json, QStringLiteral("language"));
    memo.pattern = patternNamed(presentText(json, QStringLiteral("pattern")));
    return memo;
}

void TestResumeMemo::write(const QString &key, const TestResumeMemo &memo)
{
    try {
        // A false answer is turned into an exception so that it shares the logging below with
        // whatever the calls throw. The caller is not told of a failure.
        if (!SharedPreferenceManager().setString(key, QString::fromUtf8(memo.toJson())))
            throw std::runtime_error("the preference store was not written");
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Could not store the resume memo"), std::current_exception());
    }
}

std::optional<TestResumeMemo> TestResumeMemo::read(const QString &key)
{
    try {
        const QString stored = SharedPreferenceManager().getString(key);
        if (stored.isEmpty()) return std::nullopt;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            throw std::runtime_error(error.errorString().toStdString());
        // Valid JSON that is not an object counts as no memo and is not logged, unlike text that
        // fails to parse.
        if (!document.isObject()) return std::nullopt;
        return fromJson(document.object());
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Could not read the resume memo"), std::current_exception());
        return std::nullopt;
    }
}

// Takes the memo's own key, from which the snapshot derives its journal and preference key. The
// two removals are separate steps, so a failure to clear the memo does not bring the attempt back.
void TestResumeMemo::clear(const QString &key)
{
    // The attempt kept on the device goes with its memo.
    TestAttemptSnapshot::clear(key);
    try {
        if (!SharedPreferenceManager().setString(key, std::nullopt))
            throw std::runtime_error("the preference store was not written");
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Could not clear the resume memo"), std::current_exception());
    }
}

// Passes the memo on only if it was written at the same remaining time. The times are compared as
// text, so "90" and "090" do not match.
std::optional<TestResumeMemo> TestResumeMemo::matching(const std::optional<TestResumeMemo> &memo,
                                                       const QString &totalTime)
{
    if (memo && memo->totalTime == totalTime) return memo;
    return std::nullopt;
}
