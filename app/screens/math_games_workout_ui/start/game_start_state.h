#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <exception>

#include <QCoro/QCoroTask>

#include "screens/math_games_workout_ui/start/workout_setup.h"

class MathWorkoutViewModel;
struct TestRequestModel;

// The set-up of one topic's round: the level's limits and the student's
// stats load into the page's own view model, which then holds the chosen
// count, range and level; the timer and the start of the round live here.
// The range fields show the view model's values as typed, unchecked, until
// a field is left or Start is pressed: then the pair is brought inside the
// level's bounds.
class GameStartState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString displayTitle READ displayTitle NOTIFY titleChanged)
    Q_PROPERTY(QString glyph READ glyph NOTIFY titleChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY titleChanged)
    Q_PROPERTY(bool canTime READ canTime NOTIFY titleChanged)
    Q_PROPERTY(bool showQuestions READ canTime NOTIFY titleChanged)
    // "loading", "error", "empty", "form".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool includeRange READ includeRange NOTIFY changed)
    Q_PROPERTY(QString fromText READ fromText NOTIFY changed)
    Q_PROPERTY(QString toText READ toText NOTIFY changed)
    Q_PROPERTY(bool fromMinusEnabled READ fromMinusEnabled NOTIFY changed)
    Q_PROPERTY(bool fromPlusEnabled READ fromPlusEnabled NOTIFY changed)
    Q_PROPERTY(bool toMinusEnabled READ toMinusEnabled NOTIFY changed)
    Q_PROPERTY(bool toPlusEnabled READ toPlusEnabled NOTIFY changed)
    Q_PROPERTY(QString questionCount READ questionCount NOTIFY changed)
    // The slider's position: the count held within its 5..50 when the
    // service's count lies outside or is not a number.
    Q_PROPERTY(int sliderValue READ sliderValue NOTIFY changed)
    Q_PROPERTY(bool timed READ timed NOTIFY changed)
    Q_PROPERTY(QString minutesText READ minutesText NOTIFY changed)
    Q_PROPERTY(QString difficulty READ difficulty NOTIFY changed)
    Q_PROPERTY(QStringList levels READ levels CONSTANT)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)

public:
    static constexpr int sliderMin = 5;
    static constexpr int sliderMax = 50;
    static constexpr int sliderStep = 5;

    explicit GameStartState(QObject *parent = nullptr);
    ~GameStartState() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString displayTitle() const;
    QString glyph() const;
    QString icon() const;
    bool canTime() const;
    QString phase() const;
    QString errorText() const;
    QString summary() const;
    bool includeRange() const;
    QString fromText() const;
    QString toText() const;
    bool fromMinusEnabled() const { return steppers().fromMinus; }
    bool fromPlusEnabled() const { return steppers().fromPlus; }
    bool toMinusEnabled() const { return steppers().toMinus; }
    bool toPlusEnabled() const { return steppers().toPlus; }
    QString questionCount() const;
    int sliderValue() const;
    bool timed() const { return m_timed; }
    QString minutesText() const;
    QString difficulty() const;
    QStringList levels() const;
    bool starting() const { return m_starting; }
    MathWorkoutViewModel *viewModel() const { return m_viewModel; }
    // The request Start sends with the values as they stand.
    TestRequestModel request() const;

    void classBegin() override {}
    void componentComplete() override;

    // The limits, then the stats; also the error view's Try again.
    Q_INVOKABLE void load();
    Q_INVOKABLE void setFromText(const QString &text);
    Q_INVOKABLE void setToText(const QString &text);
    // One step of a stepper button (+1 or -1), when that button can act.
    Q_INVOKABLE void stepFrom(int delta);
    Q_INVOKABLE void stepTo(int delta);
    // A range field was left.
    Q_INVOKABLE void clampRange();
    Q_INVOKABLE void setQuestionCount(int count);
    Q_INVOKABLE void setTimed(bool timed);
    // An edit of the minutes field: from then on the suggestion no longer
    // replaces what the student typed.
    Q_INVOKABLE void editMinutes(const QString &text);
    Q_INVOKABLE void chooseDifficulty(const QString &level);
    Q_INVOKABLE void start();
    // The page is on top again (back from a round): Start can open another.
    Q_INVOKABLE void pageShown();
    Q_INVOKABLE void openHistory();

signals:
    void titleChanged();
    void changed();

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runStart();
    std::optional<int> timeLimit() const;
    workout_setup::StepperActions steppers() const;

    QString m_title;
    QPointer<MathWorkoutViewModel> m_viewModel;
    bool m_timed = false;
    bool m_minutesTouched = false;
    QString m_minutes;
    bool m_starting = false;
    // Counts round starts; leaving for another page moves it on, so a start
    // still loading knows it was abandoned.
    int m_startAttempt = 0;
    // A round was opened over the page and the page has not been shown since:
    // an Enter still held while the round slides in opens no second one.
    bool m_roundOpened = false;
    bool m_completed = false;
    std::exception_ptr m_limitsFailure;
};
