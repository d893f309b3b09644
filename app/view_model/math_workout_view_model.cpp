#include "view_model/math_workout_view_model.h"

#include "core/async/owned_task.h"
#include "network/failures.h"

#include <QMetaEnum>

MathWorkoutViewModel::MathWorkoutViewModel(QObject *parent) : MathWorkoutViewModel(MathWorkoutRepository(), parent) {}

MathWorkoutViewModel::MathWorkoutViewModel(MathWorkoutRepository repository, QObject *parent)
    : QObject(parent), m_repository(std::move(repository))
{
}

QString MathWorkoutViewModel::stateName(State state)
{
    return QStringLiteral("MathWorkoutViewState.")
        + QString::fromLatin1(QMetaEnum::fromType<State>().valueToKey(int(state)));
}

void MathWorkoutViewModel::seedGameQuestions(const QuestionAnswersModel &questions)
{
    m_questionAnswers = questions;
    m_questionState = State::success;
    emit changed();
}

QCoro::Task<> MathWorkoutViewModel::fetchGameQuestion(TestRequestModel request)
{
    m_questionState = State::loading;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.fetchGameQuestions(std::move(request)));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_questionState = State::error;
    } else {
        m_questionAnswers = *outcome.value;
        m_questionState = State::success;
    }
    emit changed();
}

QCoro::Task<> MathWorkoutViewModel::fetchArithmeticMemoryGameQuestion(TestRequestModel request)
{
    m_state = State::loading;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.fetchArithmeticMemoryGameQuestions(std::move(request)));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_state = State::error;
    } else {
        m_memoryQuestionAnswers = *outcome.value;
        m_state = State::success;
    }
    emit changed();
}

QCoro::Task<> MathWorkoutViewModel::submitAnswers(TestRequestModel request, QList<SubmitAnswerRequestModel> answers)
{
    m_state = State::loading;
    emit changed();
    const auto outcome = co_await settle(this, m_repository.submitGameAnswers(std::move(request), std::move(answers)));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_state = State::error;
    } else {
        m_submitResult = *outcome.value;
        m_state = State::success;
    }
    emit changed();
}

QCoro::Task<> MathWorkoutViewModel::fetchResultHistory(QStringList operations, bool isLoadMore)
{
    if (m_isLoadingMore || !m_hasMoreHistory) co_return;
    if (isLoadMore) {
        m_isLoadingMore = true;
    } else {
        m_historyState = State::loading;
        m_historyPage = 1;
        m_hasMoreHistory = true;
        m_resultHistory.clear();
    }
    emit changed();
    const auto outcome = co_await settle(this, m_repository.fetchResultHistory(std::move(operations), m_historyPage));
    if (outcome.ownerGone) co_return;
    if (outcome.succeeded()) {
        const SubmitAnswerResponseModel &page = *outcome.value;
        m_resultHistory.append(page.data);
        m_hasMoreHistory = page.pagination.hasNext && !page.data.isEmpty();
        ++m_historyPage;
        if (!isLoadMore) m_historyState = State::success;
    } else if (!isLoadMore) {
        m_errorMessage = failures::textOf(outcome.failure);
        m_historyState = State::error;
    }
    m_isLoadingMore = false;
    emit changed();
}
