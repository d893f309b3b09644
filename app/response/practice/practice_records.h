#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <exception>
#include <optional>

// The practice records the test-series operations build, as far as those
// operations read them; each keeps the service's map for the screens that
// show more of it.

// An exam category of AI tests.
struct AiTestCategory {
    QString categoryId;
    QString categoryName;
    QString mainCategoryId;
    QString mainCategoryName;
    bool isDisabled = false;
    QString disabledMessage;
    QJsonObject json;

    static AiTestCategory fromJson(const QJsonObject &json);
    AiTestCategory withMainCategory(const QString &id, const QString &name) const;
};

// The sections of an AI test for one category.
struct AiTestSectionsResponse {
    QJsonObject data;
    static AiTestSectionsResponse fromJson(const QJsonObject &data) { return {data}; }
};

// The handle of a generated test.
struct GeneratedAiTestData {
    QString seriesId;
    std::optional<qint64> totalQuestions;
    std::optional<qint64> requestedQuestions;
    std::optional<qint64> toppedUpQuestions;
    std::optional<qint64> minutes;
    QString pattern;
    QString packageId;
    QJsonObject json;

    static GeneratedAiTestData fromJson(const QJsonObject &data);
};

// AI tests are switched off for the exam; the message says so.
class AiTestDisabledException : public std::exception {
public:
    explicit AiTestDisabledException(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// One attempted test of the user.
struct AttemptedTestData {
    QJsonObject json;
};

// The live tests: live now, upcoming and attempted.
struct LiveTestListData {
    QList<QJsonObject> live;
    QList<QJsonObject> upcoming;
    QList<QJsonObject> attempted;
    static LiveTestListData fromJson(const QJsonObject &data);
};

// One daily quiz of a day.
struct QuizSeriesData {
    QJsonObject json;
    qint64 isAttempted = 0; // 1 for a quiz the user has attempted
    static QuizSeriesData fromJson(const QJsonObject &json);
};
