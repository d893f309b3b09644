#pragma once

#include "core/models/paged_list_model.h"
#include "model/math_workout/request/math_workout_requests.h"
#include "model/math_workout/response/math_workout_records.h"
#include "repository/math_workout_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <exception>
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

    // Topics, settings, arithmetic memory, submissions share this one.
    State state() const { return m_state; }
    // The start screen's range limits and stats.
    State rangeState() const { return m_rangeState; }
    const std::exception_ptr &lastError() const { return m_lastError; }
    const GameCategoryResponseModel &topics() const { return m_topics; }
    const std::optional<LimitsByDifficulty> &rangeLimits() const { return m_rangeLimits; }
    const std::optional<GameSettingsModel> &gameSettings() const { return m_gameSettings; }
    QString noOfQuestions() const { return m_noOfQuestions; }
    QString minRange() const { return m_minRange; }
    QString maxRange() const { return m_maxRange; }
    QString difficulty() const { return m_difficulty; }
    bool includeRange() const { return m_includeRange; }
    State questionState() const { return m_questionState; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }

    const std::optional<QuestionAnswersModel> &questionAnswers() const { return m_questionAnswers; }
    const std::optional<QuestionAnswersModel> &memoryQuestionAnswers() const { return m_memoryQuestionAnswers; }
    const std::optional<SubmitAnswerModel> &submitResult() const { return m_submitResult; }

    static constexpr int historyPageSize = MathWorkoutRepository::historyPageSize;

    // True when it ended in success. In the background it neither shows
    // loading nor, on failure, an error: it keeps the state and stays quiet.
    // An answer overtaken by a later request changes nothing and gives false.
    QCoro::Task<bool> fetchGamesTopics(bool background = false);
    QCoro::Task<> fetchGameSettings();
    QCoro::Task<> fetchPerformance();
    const std::optional<PerformanceResponseModel> &performance() const { return m_performance; }
    // Without a range it fails at once. An answer whose state is not 200 is
    // a failure with the answer's message.
    QCoro::Task<> updateSettings(QString difficulty, QString noOfQuestions, std::optional<QStringList> range);
    // The limits go to rangeLimits; rangeState stays loading for the stats
    // load that follows.
    QCoro::Task<> fetchGameDifficultyLevelWise(std::optional<QString> operation = std::nullopt);
    // The first record's defaults become the chosen values, with the level's
    // own range when the level is one of the seven.
    QCoro::Task<> fetchGameStats(QStringList operations);
    void updateDifficulty(const QString &difficulty);
    void updateMinRange(const QString &value);
    void updateMaxRange(const QString &value);
    void updateQuestionCount(const QString &value);
    // The chosen level's limits; 0 and 100000 without limits or for a level
    // outside the seven.
    qint64 currentDifficultyMinBound() const;
    qint64 currentDifficultyMaxBound() const;

    // Questions the start screen already fetched; never fails.
    void seedGameQuestions(const QuestionAnswersModel &questions);
    QCoro::Task<> fetchGameQuestion(TestRequestModel request);
    QCoro::Task<> fetchArithmeticMemoryGameQuestion(TestRequestModel request);
    // The result in submitResult on success; a failure leaves it as it was.
    QCoro::Task<> submitAnswers(TestRequestModel request, QList<SubmitAnswerRequestModel> answers);

signals:
    void changed();

private:
    // Sets _minRange and _maxRange from the limits of a known level; throws
    // without limits.
    void setRangeBasedOnDifficulty();

    MathWorkoutRepository m_repository;
    State m_state = State::idle;
    State m_rangeState = State::idle;
    std::exception_ptr m_lastError;
    GameCategoryResponseModel m_topics;
    // Topic requests asked so far: only the latest one's answer is kept.
    quint64 m_topicsAsked = 0;
    std::optional<LimitsByDifficulty> m_rangeLimits;
    std::optional<GameSettingsModel> m_gameSettings;
    std::optional<PerformanceResponseModel> m_performance;
    QString m_noOfQuestions;
    QString m_minRange;
    QString m_maxRange;
    QString m_difficulty;
    bool m_includeRange = false;
    State m_questionState = State::idle;
    std::optional<QString> m_errorMessage;
    std::optional<QuestionAnswersModel> m_questionAnswers;
    std::optional<QuestionAnswersModel> m_memoryQuestionAnswers;
    std::optional<SubmitAnswerModel> m_submitResult;
};

// A topic's results, page by page as the service numbers them; the list ends
// at a page that says there is no next one, or brings nothing.
class ResultHistoryList : public PagedListModel<SubmitAnswerModel> {
    Q_OBJECT
public:
    ResultHistoryList(QStringList operations, QObject *parent = nullptr);
    ResultHistoryList(MathWorkoutRepository repository, QStringList operations, QObject *parent);

protected:
    QCoro::Task<Page> fetchPage(int pageNumber) override;
    // Results carry no id; when and how a round went tells rounds apart, so
    // a round that moved on to the next page between two pages shows once.
    QString keyOf(const SubmitAnswerModel &row) const override;
    QVariant dataOf(const SubmitAnswerModel &, int) const override { return {}; }
    QString failureText(std::exception_ptr failure) const override;

private:
    MathWorkoutRepository m_repository;
    QStringList m_operations;
};
