/*
 * Converts the memo of a paused attempt to and from JSON and loads it from the preference store.
 * read() fetches the text, parses it and hands the object to fromJson(). toJson() writes the same
 * five keys that fromJson() looks up, so a key or layout name changed in one must change in the
 * other.
 */
#include "data/local/test_resume_memo.h"

#include "persistence/shared_preference_manager.h"
#include "utils/logging/logging_manager.h"

#include <QJsonDocument>
#include <stdexcept>

namespace test_resume_memo {

std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    // A missing key yields an undefined value, so it ends as none just like null or a number; an
    // empty string still counts as present.
    const QJsonValue value = json.value(key);
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

QJsonValue textOrNull(const std::optional<QString> &text) { return text ? QJsonValue(*text) : QJsonValue(); }

} // namespace test_resume_memo

TestResumeMemo TestResumeMemo::fromJson(const QJsonObject &json)
{
    using test_resume_memo::optionalText;
    TestResumeMemo memo;
    // A non-string gives empty text here: a stored number 90 does not become "90".
    memo.totalTime = json.value(QStringLiteral("totalTime")).toString();
    memo.sectionId = optionalText(json, QStringLiteral("sectionId"));
    memo.questionId = optionalText(json, QStringLiteral("questionId"));
    memo.language = optionalText(json, QStringLiteral("language"));
    const QString pattern = json.value(QStringLiteral("pattern")).toString();
    if (pattern == QLatin1String("old")) memo.pattern = TestPattern::old;
    else if (pattern == QLatin1String("newPattern")) memo.pattern = TestPattern::newPattern;
    return memo;
}

QJsonObject TestResumeMemo::toJson() const
{
    using test_resume_memo::textOrNull;
    // Stays null when no layout is set, which fromJson() reads back as none.
    QJsonValue patternValue;
    if (pattern == TestPattern::old) patternValue = QStringLiteral("old");
    else if (pattern == TestPattern::newPattern) patternValue = QStringLiteral("newPattern");
    return {{QStringLiteral("totalTime"), totalTime},
            {QStringLiteral("sectionId"), textOrNull(sectionId)},
            {QStringLiteral("questionId"), textOrNull(questionId)},
            {QStringLiteral("language"), textOrNull(language)},
            {QStringLiteral("pattern"), patternValue}};
}

QCoro::Task<std::optional<TestResumeMemo>> TestResumeMemo::read(QString key)
{
    try {
        const QString stored = SharedPreferenceManager().getString(key);
        // Nothing stored is an ordinary case, so it returns without a warning.
        if (stored.isEmpty()) co_return std::nullopt;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8(), &error);
        // Valid JSON such as [] parses without error, hence the second test; the throw lands in
        // the handler below.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            throw std::runtime_error("the stored memo is not a JSON object");
        // Missing fields do not fail: {} gives a memo with empty time and no other values.
        co_return fromJson(document.object());
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("Could not read the resume memo"), std::current_exception());
    }
    co_return std::nullopt;
}
