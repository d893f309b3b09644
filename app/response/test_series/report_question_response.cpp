/*
 * Reads the reply to a question report, checking the kinds of state and message before it fills
 * the record, so a malformed reply throws json::JsonTypeError instead of giving a default state.
 */
#include "response/test_series/report_question_response.h"

#include "utils/json/json_reader.h"

ReportQuestionResponse ReportQuestionResponse::fromJson(const QJsonObject &json)
{
    const QJsonValue state = json.value(QStringLiteral("state"));
    if (!state.isDouble()) throw json::JsonTypeError(QStringLiteral("'state' should be a number"));
    const QJsonValue message = json.value(QStringLiteral("message"));
    // A null message is neither undefined nor a string, so it throws too.
    if (!message.isUndefined() && !message.isString())
        throw json::JsonTypeError(QStringLiteral("'message' should be text"));
    ReportQuestionResponse response;
    response.state = json::integer(json, QStringLiteral("state"));
    return response;
}
