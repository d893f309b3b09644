#pragma once

#include "response/question_wallet/saved_question_records.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The student's saved and reported questions, fetched afresh on every call:
// the wallet keeps no copy of its own. None when the service answered with an
// empty object; request and reading failures are thrown.
namespace question_wallet_repository {

QCoro::Task<std::optional<GetUserSavedQuestionsListResponse>> savedQuestions(QString userId);
QCoro::Task<std::optional<ReportedQuestionsResponse>> reportedQuestions(QString userId);

} // namespace question_wallet_repository
