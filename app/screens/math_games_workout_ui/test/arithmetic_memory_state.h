#pragma once

#include "model/math_workout/request/math_workout_requests.h"
#include "utils/time/clock.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "view_model/math_workout_view_model.h"

// The arithmetic-memory game: one chain shown a step at a time for three
// seconds each, then the final total asked for, judged here and submitted as
// a one-row round. The verdict is the student's own; "Answer Submitted" waits
// for the service, and a failed submission keeps the row for Retry.
class ArithmeticMemoryState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant request READ requestValue WRITE setRequest NOTIFY changed)
    // "loading", "error", "empty" (a set without a question), "steps",
    // "answer", "submitting", "failed", "done".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QStringList steps READ steps NOTIFY changed)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY changed)
    Q_PROPERTY(QString stepLabel READ stepLabel NOTIFY changed)
    Q_PROPERTY(QString answer READ answer NOTIFY changed)
    Q_PROPERTY(QStringList options READ options NOTIFY changed)
    Q_PROPERTY(QString result READ result NOTIFY changed)
    Q_PROPERTY(QString correctAnswer READ correctAnswer NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)

public:
    static constexpr qint64 stepMs = 3000;

    explicit ArithmeticMemoryState(QObject *parent = nullptr);
    ~ArithmeticMemoryState() override;
    static void setClock(Clock *clock);

    // "12 + 5 - 3 + 8" gives 12, +5, -3, +8: each operator joined to the
    // number after it. The chain is never worked out here.
    static QStringList parseArithmeticSteps(const QString &questionText);

    QVariant requestValue() const { return QVariant::fromValue(m_request); }
    void setRequest(const QVariant &request);
    QString phase() const;
    QString errorText() const;
    QStringList steps() const { return m_steps; }
    int stepIndex() const { return m_stepIndex; }
    QString stepLabel() const;
    QString answer() const { return m_answer; }
    QStringList options() const;
    QString result() const { return m_result; }
    QString correctAnswer() const { return m_correctAnswer; }
    bool finished() const { return m_finished; }
    MathWorkoutViewModel *viewModel() const { return m_viewModel; }

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void onNumberTap(const QString &key);
    Q_INVOKABLE void onOptionSelected(const QString &text);
    Q_INVOKABLE void onDelete(int lastInputType);
    Q_INVOKABLE void checkAnswer(bool isSkip);
    Q_INVOKABLE void retrySubmit();
    // Asks for the chain again after a failed load.
    Q_INVOKABLE void retryLoad();
    // A new game with the same request in place of this page.
    Q_INVOKABLE void playMore();

signals:
    void changed();

private:
    void beginStepsIfReady();
    void startStep();
    void nextStep();
    QCoro::Task<> submit();

    TestRequestModel m_request;
    bool m_started = false;
    QPointer<MathWorkoutViewModel> m_viewModel;
    Clock *m_clock;
    std::optional<Clock::TimerId> m_stepTimer;
    QStringList m_steps;
    int m_stepIndex = 0;
    bool m_answerShown = false;
    QString m_answer;
    bool m_finished = false;
    bool m_submitting = false;
    bool m_submitFailed = false;
    bool m_submitted = false;
    QString m_result;
    QString m_correctAnswer;
    QList<SubmitAnswerRequestModel> m_rows;
};
