/*
 * Builds main API paths and query strings by joining fixed text around percent-encoded ids, with
 * no leading slash.
 */
#include "network/api_methods.h"

#include <QUrl>
#include <QUrlQuery>

QString ApiMethods::segment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString ApiMethods::examScoreTopTen(const QString &rankPath)
{
    // The path goes in verbatim, so it must already be encoded and carry no query:
    // "exam-score/get-exam-wise-rank" becomes "exam-score/get-exam-wise-rank-top-ten", which the
    // POST read table also matches.
    return rankPath + QStringLiteral("-top-ten");
}

QString ApiMethods::examScoreExam(const QString &examId)
{
    return QStringLiteral("exam-score/exams/") + segment(examId);
}

QString ApiMethods::examScoreEvaluate(const QString &examId)
{
    return examScoreExam(examId) + QStringLiteral("/evaluate");
}

QString ApiMethods::festoraPhotos(const QString &eventId)
{
    return QStringLiteral("festora/") + segment(eventId) + QStringLiteral("/photos");
}

QString ApiMethods::festoraRsvp(const QString &eventId)
{
    return QStringLiteral("festora/") + segment(eventId) + QStringLiteral("/rsvp");
}

QString ApiMethods::orderedQuery(const QList<std::pair<QString, QString>> &items)
{
    if (items.isEmpty()) return QString();
    // Given encoded, each text is encoded exactly once: QUrlQuery alone would
    // send "+" as it is (read as a space) and take "%41" for an encoding.
    const auto encoded = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    QUrlQuery query;
    for (const auto &[key, value] : items) query.addQueryItem(encoded(key), encoded(value));
    // The item ("q", "a+b") gives "?q=a%2Bb"; an "&" or "=" inside a text becomes %26 or %3D and
    // cannot split an item.
    return QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}
