#pragma once

#include "model/math_workout/request/math_workout_requests.h"
#include "model/math_workout/response/math_workout_records.h"
#include "utils/time/clock.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "view_model/math_workout_view_model.h"

// One speed-maths round: the questions one at a time, the game clock (a
// count-down over the whole round when it is timed, a silent clock per
// question otherwise), the tallies, the automatic Next 300 ms after a correct
// answer, one answer row per question, and the submission.
//
// A submission is only a success once the service answered with the result:
// then the page becomes the result page. A refused or failed one shows its
// failure and keeps every row, so Retry sends the same round again.
class GameScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant request READ requestValue WRITE setRequest NOTIFY requestChanged)
    Q_PROPERTY(QVariant questions READ questionsValue WRITE setQuestions NOTIFY requestChanged)
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
    Q_PROPERTY(bool timed READ timed NOTIFY requestChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY tick)
    Q_PROPERTY(QString timeText READ timeText NOTIFY tick)
    Q_PROPERTY(bool warning READ warning NOTIFY tick)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(QString questionText READ questionText NOTIFY changed)
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(int correctCount READ correctCount NOTIFY changed)
    Q_PROPERTY(int wrongCount READ wrongCount NOTIFY changed)
    Q_PROPERTY(bool advancing READ advancing NOTIFY changed)

public:
    static constexpr qint64 advanceDelayMs = 300;
    static constexpr int warningSeconds = 60;

    explicit GameScreenState(QObject *parent = nullptr);
    ~GameScreenState() override;

    // The clock of every later round (tests move it by hand); the system's
    // when given none.
    static void setClock(Clock *clock);

    void setRequest(const QVariant &request);
    void setQuestions(const QVariant &questions);
    QVariant requestValue() const { return QVariant::fromValue(m_request); }
    QVariant questionsValue() const;
    const TestRequestModel &request() const { return m_request; }
    const QList<SubmitAnswerRequestModel> &answerRows() const { return m_rows; }
    MathWorkoutViewModel *viewModel() const { return m_viewModel; }

    QString title() const;
    bool timed() const { return m_limit.has_value(); }
    // "loading", "error", "playing", "submitting", "submitFailed".
    QString phase() const;
    QString errorText() const;
    int remainingSeconds() const;
    QString timeText() const;
    bool warning() const { return timed() && remainingSeconds() <= warningSeconds; }
    int currentIndex() const { return m_index; }
    int questionCount() const;
    QString questionText() const;
    QStringList options() const;
    QString answer() const { return m_answer; }
    int correctCount() const { return m_correct; }
    int wrongCount() const { return m_wrong; }
    bool advancing() const { return m_advancing; }

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void onNumberTap(const QString &key);
    Q_INVOKABLE void onOptionSelected(const QString &text);
    // The AnswerInputState::LastInput of the last input.
    Q_INVOKABLE void onDelete(int lastInputType);
    Q_INVOKABLE void onSkipOrNext(bool isSkip);
    // Sends the kept rows again after a failed submission.
    Q_INVOKABLE void retrySubmit();
    // Asks for the questions again after a failed load.
    Q_INVOKABLE void retryLoad();

signals:
    void requestChanged();
    void changed();
    void tick();

private:
    const QuestionInfoModel *current() const;
    void start();
    void startTimer();
    void cancelTimer();
    void scheduleTick();
    void onTick();
    void advanceIfCorrect();
    void onTimeUp();
    void submitAnswers();
    QCoro::Task<> runSubmission();
    qint64 questionSeconds() const;

    TestRequestModel m_request;
    QuestionAnswersModel m_handed;
    bool m_started = false;
    QPointer<MathWorkoutViewModel> m_viewModel;
    Clock *m_clock;
    int m_index = 0;
    QString m_answer;
    qint64 m_elapsed = 0;
    qint64 m_questionStart = 0;
    std::optional<qint64> m_limit;
    std::optional<Clock::TimerId> m_timer;
    std::optional<Clock::TimerId> m_advanceTimer;
    int m_correct = 0;
    int m_wrong = 0;
    bool m_submitting = false;
    bool m_submitFailed = false;
    bool m_advancing = false;
    QList<SubmitAnswerRequestModel> m_rows;
};
