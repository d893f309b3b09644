#include "utils/provider/test_attempt_snapshot.h"

#include "persistence/shared_preference_manager.h"
#include "utils/logging/logging_manager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

QString TestAttemptSnapshot::keyFor(const QString &memoKey)
{
    const QString memoPrefix = QStringLiteral("testResume:");
    const QString rest = memoKey.startsWith(memoPrefix) ? memoKey.mid(memoPrefix.size()) : memoKey;
    return keyPrefix() + rest;
}

QString TestAttemptSnapshot::keyPrefix()
{
    return QStringLiteral("testAttempt:");
}

void TestAttemptSnapshot::write(const QString &memoKey, const OrderedJsonObject &testData, const QString &attemptToken)
{
    try {
        OrderedJsonObject kept = testData;
        if (!attemptToken.isEmpty()) kept.insert(QStringLiteral("attemptToken"), attemptToken);
        if (!SharedPreferenceManager().setString(keyFor(memoKey), QString::fromUtf8(kept.toJson())))
            throw std::runtime_error("the preference store was not written");
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Could not keep the running attempt"), std::current_exception());
    }
}

std::optional<TestPauseResume> TestAttemptSnapshot::read(const QString &memoKey)
{
    try {
        const QString stored = SharedPreferenceManager().getString(keyFor(memoKey));
        if (stored.isEmpty()) return std::nullopt;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError) throw std::runtime_error(error.errorString().toStdString());
        if (!document.isObject()) throw std::runtime_error("the kept attempt is not an object");
        return TestPauseResume::fromJson(document.object());
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Could not read the kept attempt"), std::current_exception());
        return std::nullopt;
    }
}

QString TestAttemptSnapshot::attemptToken(const QString &memoKey)
{
    const QString stored = SharedPreferenceManager().getString(keyFor(memoKey));
    return QJsonDocument::fromJson(stored.toUtf8()).object().value(QStringLiteral("attemptToken")).toString();
}

void TestAttemptSnapshot::clear(const QString &memoKey)
{
    try {
        if (!SharedPreferenceManager().setString(keyFor(memoKey), std::nullopt))
            throw std::runtime_error("the preference store was not written");
    } catch (...) {
        LoggingManager::logError(QStringLiteral("Could not clear the kept attempt"), std::current_exception());
    }
}
