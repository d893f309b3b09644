#pragma once

#include <QJsonObject>
#include <QtGlobal>

// The reply to a question report.
struct ReportQuestionResponse {
    qint64 state = 0;

    // `state` must be a number (cut toward zero); `message` text or absent.
    static ReportQuestionResponse fromJson(const QJsonObject &json);
};
