#include "network/api_methods.h"

#include <QUrl>

QString ApiMethods::segment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString ApiMethods::examScoreTopTen(const QString &rankPath)
{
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
