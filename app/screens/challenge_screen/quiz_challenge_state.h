#pragma once

#include "core/router/tab_on_screen.h"
#include "response/challenge_models/challenge_paper.h"
#include "response/challenge_models/challenge_room_model.h"
#include "screens/challenge_screen/challenge_question_walk.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/provider/display_wake_lock.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Clock;
class ChallengeSounds;

// The timed quiz of a one-to-one challenge: loads the room's paper, keeps
// one answer state per question, runs one countdown on the wall clock and
// submits the answers once. "Challenge complete" shows only after the
// service said it kept them (state 200); anything else offers Retry with the
// very same body.
class QuizChallengeState : public ChallengeQuestionWalk, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant challengeRoomModel READ room WRITE setRoom NOTIFY changed)
    Q_PROPERTY(bool sfxEnabled READ sfxEnabled WRITE setInitialSfx NOTIFY changed)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QStringList sectionNames READ sectionNames NOTIFY changed)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(QString questionHtml READ questionHtml NOTIFY changed)
    Q_PROPERTY(QStringList optionHtml READ optionHtml NOTIFY changed)
    // The chosen option 0 to 3 of the question on screen; -1 for none.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(bool english READ english NOTIFY changed)
    // "Submit", "Next section" or "Save & next".
    Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)
    Q_PROPERTY(bool mainSubmits READ mainSubmits NOTIFY changed)
    // The failed submission's way out is asking whether to drop the answers.
    Q_PROPERTY(bool confirmingLeave READ confirmingLeave NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY ticked)
    Q_PROPERTY(QString timeSpoken READ timeSpoken NOTIFY ticked)
    Q_PROPERTY(bool urgent READ urgent NOTIFY ticked)
    Q_PROPERTY(double fractionLeft READ fractionLeft NOTIFY ticked)

public:
    enum class Phase { Loading, LoadFailed, Answering, Submitting, Saved, SubmitFailed };
    Q_ENUM(Phase)


    explicit QuizChallengeState(QObject *parent = nullptr);
    ~QuizChallengeState() override;

    // Tests: the clock before the start.
    void setClock(Clock *clock) { m_clock = clock; }

    QVariant room() const { return m_roomValue; }
    void setRoom(const QVariant &value);
    void setRoomModel(std::shared_ptr<const ChallengeRoomModel> room);
    bool sfxEnabled() const { return m_sfx; }
    void setInitialSfx(bool on);

    void classBegin() override {}
    void componentComplete() override;
    void onPageClosed() override;

    // Opens the quiz: loads the sounds and the paper.
    void start();
    QCoro::Task<> loadPaper();
    Q_INVOKABLE void retryLoad() { loadPaper(); }
    // The way out of a paper that cannot be played.
    Q_INVOKABLE void leave();

    Q_INVOKABLE void chooseOption(int index);
    Q_INVOKABLE void clearResponse();
    Q_INVOKABLE void toggleLanguage();
    Q_INVOKABLE void toggleSfx();
    // The leave sheet's "Submit".
    Q_INVOKABLE void finishEarly() { submitQuiz(); }
    // Submits once: every later road to the submission is ignored.
    Q_INVOKABLE void submitQuiz();
    Q_INVOKABLE void retrySubmission();
    // A save the service keeps refusing must not hold the student here: they
    // may leave without it, once they confirmed the answers will not count.
    Q_INVOKABLE void askLeaveUnsaved();
    Q_INVOKABLE void cancelLeaveUnsaved();
    Q_INVOKABLE void leaveUnsaved();
    Q_INVOKABLE void openAnalysis();
    Q_INVOKABLE void openSolutions();
    Q_INVOKABLE void backToHome();
    // Reads the countdown against the clock; submits when it has run out.
    Q_INVOKABLE void tick();
    void didChangeAppLifecycleState(AppLifecycle::State state);

    Phase phase() const { return m_phase; }
    QString loadError() const { return m_loadError; }
    QString subtitle() const;
    QStringList sectionNames() const;
    int questionCount() const { return questionsIn(m_section); }
    QString questionHtml() const;
    QStringList optionHtml() const;
    int selectedIndex() const;
    bool english() const { return m_english; }
    QString mainLabel() const;
    // The paper ends here: the main action submits.
    bool mainSubmits() const { return atPaperEnd(); }
    bool confirmingLeave() const { return m_confirmingLeave; }
    // The palette of the current section: [{number, state, current}], state
    // "attempted", "visited" or "notVisited".
    // Asked for once as the palette opens: a list property read element by
    // element in the view is read whole again at every element.
    Q_INVOKABLE QVariantList paletteCells() const;
    QString timeText() const;
    QString timeSpoken() const;
    bool urgent() const { return secondsLeft() <= 60; }
    double fractionLeft() const;

    const QList<GetTestSeriesQuestionListChallenge> &sections() const { return m_sections; }
    const QList<QList<challenge::QuestionState>> &states() const { return m_states; }
    qint64 totalSeconds() const { return m_totalSeconds; }
    // Whole seconds left, a started second counting as a whole one.
    qint64 secondsLeft() const;
    // The body of the submission, as sent (empty before the first one).
    QByteArray submittedBody() const { return m_body; }
    // The body for the answers as they stand now.
    QByteArray buildBody() const;

    // "02:05" for 125 seconds; minutes are not capped at 59.
    static QString clockText(qint64 seconds);

signals:
    void ticked();
    // The leave sheet should open (the back action while answering).
    void leaveRequested();

private:
    QDateTime now() const;
    void setPhase(Phase phase);
    void recordTimeSpent();
    int sectionCount() const override { return int(m_sections.size()); }
    int questionsIn(int section) const override;
    // Only while answering: the time of the question left is counted.
    bool canMove() const override { return m_phase == Phase::Answering; }
    void leaving() override;
    void arrived() override;
    // The last "Submit".
    void pastTheEnd() override { submitQuiz(); }
    void scheduleTick();
    void closePopupsAbove();
    QCoro::Task<> executeSubmission();
    void play(const QString &sound);

    Clock *m_clock = nullptr;
    QVariant m_roomValue;
    std::shared_ptr<const ChallengeRoomModel> m_room;
    bool m_sfx = true;
    bool m_english = true;
    Phase m_phase = Phase::Loading;
    QString m_loadError;
    QList<GetTestSeriesQuestionListChallenge> m_sections;
    QList<QList<challenge::QuestionState>> m_states;
    qint64 m_totalSeconds = 600;
    std::optional<QDateTime> m_endTime;
    // Frozen when the submission starts, so the body's time left stays.
    std::optional<qint64> m_frozenMsLeft;
    QDateTime m_questionStart;
    bool m_submitting = false;
    bool m_confirmingLeave = false;
    QByteArray m_body;
    quint64 m_tickTimer = 0;
    int m_loadGeneration = 0;
    bool m_started = false;
    DisplayWakeLock m_wakeLock;
    std::unique_ptr<ChallengeSounds> m_sounds;
};
