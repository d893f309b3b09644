#pragma once

#include "model/math_workout/request/math_workout_requests.h"
#include "model/math_workout/response/math_workout_records.h"
#include "repository/math_workout_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

// The state of one math screen: each screen makes its own and drops it with
// itself; a load that ends after that changes the fields and tells nobody.
// Loads never fail outward: a failure ends in the error state with its text
// in errorMessage, and the previous result stays.
class MathWorkoutViewModel : public QObject {
    Q_OBJECT
public:
    enum class MathWorkoutViewState { idle, loading, success, error };
    Q_ENUM(MathWorkoutViewState)
    using State = MathWorkoutViewState;

    explicit MathWorkoutViewModel(QObject *parent = nullptr);
    MathWorkoutViewModel(MathWorkoutRepository repository, QObject *parent);

    // "MathWorkoutViewState.loading" and so on.
    static QString stateName(State state);

    // Settings, arithmetic memory and submissions share this one.
    State state() const { return m_state; }
    State questionState() const { return m_questionState; }
    State historyState() const { return m_historyState; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }

    const std::optional<QuestionAnswersModel> &questionAnswers() const { return m_questionAnswers; }
    const std::optional<QuestionAnswersModel> &memoryQuestionAnswers() const { return m_memoryQuestionAnswers; }
    const std::optional<SubmitAnswerModel> &submitResult() const { return m_submitResult; }

    const QList<SubmitAnswerModel> &resultHistory() const { return m_resultHistory; }
    int historyPage() const { return m_historyPage; }
    bool hasMoreHistory() const { return m_hasMoreHistory; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    static constexpr int historyPageSize = MathWorkoutRepository::historyPageSize;

    // Questions the start screen already fetched; never fails.
    void seedGameQuestions(const QuestionAnswersModel &questions);
    QCoro::Task<> fetchGameQuestion(TestRequestModel request);
    QCoro::Task<> fetchArithmeticMemoryGameQuestion(TestRequestModel request);
    // The result in submitResult on success; a failure leaves it as it was.
    QCoro::Task<> submitAnswers(TestRequestModel request, QList<SubmitAnswerRequestModel> answers);
    // The first page (or, with isLoadMore, the next) of a topic's results.
    // Does nothing while a further page loads or when no page is left.
    QCoro::Task<> fetchResultHistory(QStringList operations, bool isLoadMore = false);

signals:
    void changed();

private:
    MathWorkoutRepository m_repository;
    State m_state = State::idle;
    State m_questionState = State::idle;
    State m_historyState = State::idle;
    std::optional<QString> m_errorMessage;
    std::optional<QuestionAnswersModel> m_questionAnswers;
    std::optional<QuestionAnswersModel> m_memoryQuestionAnswers;
    std::optional<SubmitAnswerModel> m_submitResult;
    QList<SubmitAnswerModel> m_resultHistory;
    int m_historyPage = 1;
    bool m_hasMoreHistory = true;
    bool m_isLoadingMore = false;
};
