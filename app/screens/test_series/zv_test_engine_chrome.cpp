/*
 * Collects one reason for a faulty question and sends it with the ids set through the properties.
 * send raises m_sending and starts sendReport, which lowers it on failure so that the student can
 * try again. On success reported is emitted and m_sending stays up, which keeps the controls
 * inactive while the sheet closes.
 */
#include "screens/test_series/zv_test_engine_chrome.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_series_view_model.h"

ZvReportQuestionSheetState::ZvReportQuestionSheetState(QObject *parent)
    : QObject(parent), m_selectedReason(reasons().first())
{
}

QStringList ZvReportQuestionSheetState::reasons()
{
    return {QStringLiteral("Wrong answer marked"),   QStringLiteral("Error in question text"),
            QStringLiteral("Error in options"),      QStringLiteral("Solution not clear"),
            QString::fromUtf8("Translation issue (हिंदी)"), QStringLiteral("Other")};
}

void ZvReportQuestionSheetState::selectReason(const QString &reason)
{
    // Keeps the choice among reasons(), and unchanged while a report is on its way.
    if (m_sending || reason == m_selectedReason || !reasons().contains(reason)) return;
    m_selectedReason = reason;
    emit changed();
}

void ZvReportQuestionSheetState::send(const QString &comment)
{
    if (m_sending) return;
    m_sending = true;
    emit changed();
    sendReport(comment);
}

QCoro::Task<> ZvReportQuestionSheetState::sendReport(QString comment)
{
    const QString somethingWrong = QStringLiteral("Something went wrong try again later");
    // QML's undefined arrives as an invalid variant and null as a null one; both mean no test id.
    const std::optional<QString> testId =
        m_testId.isValid() && !m_testId.isNull() ? std::optional<QString>(m_testId.toString()) : std::nullopt;
    const auto outcome = co_await settle(
        this, TestSeriesViewModel::getInstance().reportQuestion(m_questionId, m_selectedReason, comment, m_sectionId,
                                                                testId, m_topicId, m_userId));
    // The sheet was closed meanwhile.
    if (outcome.ownerGone) co_return;
    // An answer without a value, or with a state other than 200, is a failure too, though nothing
    // was thrown.
    if (!outcome.failure && outcome.value && *outcome.value && (*outcome.value)->state == 200) {
        ToastUtils::showToast(QStringLiteral("Question is reported successfully"));
        emit reported();
        co_return;
    }
    if (outcome.failure) {
        const QString text = failures::textOf(outcome.failure);
        LoggingManager::logError(QStringLiteral("ZvReportQuestionSheet._send"), outcome.failure);
        // Only the text about the connection is shown as it is; for other failures the student
        // sees the general one.
        ToastUtils::showToast(text == failures::checkInternetConnection() ? text : somethingWrong);
    } else {
        ToastUtils::showToast(somethingWrong);
    }
    m_sending = false;
    emit changed();
}

#include "moc_zv_test_engine_chrome.cpp"
