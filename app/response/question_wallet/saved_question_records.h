#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// One saved or reported question of the student's wallet. Question, passage,
// option and solution texts are HTML fragments for the question renderer.
// Values come only from the service's replies; the client never sends them back.
struct SavedQuestionInfo {
    QString qid;
    QString comprehensiveEn;
    QString comprehensiveHi;
    QString questionEn;
    QString questionHi;
    QString optionEn[5];
    QString optionHi[5];
    QString answerEn;
    QString solutionEn;
    QString solutionHi;
    QString comment;
    QString reason;
    qint64 resolved = 0;
    QString reply;
    QString secId;
    QString topicId;
    std::optional<QString> subject;
    std::optional<QString> sourceTitle;
    std::optional<QString> seriesId;
    std::optional<QDateTime> savedAt;
    std::optional<QDateTime> reportedAt;
    std::optional<QString> status;

    // An open report is one still under review; without a status the old
    // "resolved" flag decides.
    // The right option's number (1 to 5) as answerEn writes it, spaces and
    // leading zeros allowed; 0 when it names none.
    int answerNumber() const
    {
        bool ok = false;
        const int n = answerEn.trimmed().toInt(&ok);
        return ok && n >= 1 && n <= 5 ? n : 0;
    }
    bool isResolved() const { return status ? *status != QLatin1String("review") : resolved == 1; }

    // A value of the wrong kind fails the whole record (json::JsonTypeError).
    // The section arguments are given by the section-wise list only.
    static SavedQuestionInfo fromJson(const QJsonObject &json, const std::optional<QString> &sectionId = {},
                                      const std::optional<QString> &sectionName = {});
};

// The saved list, which the service groups by section; read into one list in
// reply order.
struct GetUserSavedQuestionsListResponse {
    int state = 0;
    QList<SavedQuestionInfo> questions;
    static GetUserSavedQuestionsListResponse fromJson(const QJsonObject &json);
};

struct ReportedQuestionsResponse {
    int state = 0;
    QList<SavedQuestionInfo> data;
    static ReportedQuestionsResponse fromJson(const QJsonObject &json);
};
