#pragma once

#include "core/router/tab_on_screen.h"
#include "response/challenge_models/challenge_paper.h"
#include "response/challenge_models/challenge_room_model.h"
#include "response/challenge_models/match_report_models.h"
#include "screens/challenge_screen/challenge_question_walk.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class ChallengeSounds;

// The solutions of a match: each question of the paper with the right
// option, the student's and the opponent's picks and times, and the
// explanation. The student is found by id among the room's players; a
// student who is neither gets an error, never the second player's answers.
class MatchSolutionState : public ChallengeQuestionWalk, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant challengeRoomModel READ room WRITE setRoom NOTIFY changed)
    Q_PROPERTY(bool sfxEnabled READ sfxEnabled WRITE setInitialSfx NOTIFY changed)
    Q_PROPERTY(QVariant questionList READ paperValue WRITE setPaper NOTIFY changed)
    // "loading", "empty", "error" or "browse".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QStringList sectionNames READ sectionNames NOTIFY changed)
    Q_PROPERTY(bool english READ english NOTIFY changed)
    Q_PROPERTY(QString questionHtml READ questionHtml NOTIFY changed)
    // [{letter, html, state, badges: [{label, tone, icon}]}]
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(QString solutionHtml READ solutionHtml NOTIFY changed)
    Q_PROPERTY(QString yourTime READ yourTime NOTIFY changed)
    Q_PROPERTY(QString opponentTime READ opponentTime NOTIFY changed)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY changed)
    Q_PROPERTY(bool finishes READ finishes NOTIFY changed)

public:
    struct QuestionEntry {
        AllQuestionChallenge question;
        int correctIndex = -1; // -1: no option is right
        std::optional<int> userIndex;
        std::optional<int> opponentIndex;
        std::optional<qint64> userTime;
        std::optional<qint64> opponentTime;
    };
    struct SectionEntry {
        QString sectionName;
        QList<QuestionEntry> questions;
    };

    explicit MatchSolutionState(QObject *parent = nullptr);
    ~MatchSolutionState() override;

    QVariant room() const { return m_roomValue; }
    void setRoom(const QVariant &value);
    bool sfxEnabled() const { return m_sfx; }
    void setInitialSfx(bool on);
    QVariant paperValue() const { return m_paperValue; }
    void setPaper(const QVariant &value);

    void classBegin() override {}
    void componentComplete() override;
    void start();
    QCoro::Task<> load();

    // An option position from a report's answer: 1 to 4 as a plain integer
    // gives 0 to 3; "0", empty, or anything else is no answer.
    static std::optional<int> optionIndexOf(const QString &answer);
    // The right option of an answer key, -1 when the key names none.
    static int correctIndexOf(const QString &key);
    // "01:15" for 75 seconds; "—" for none.
    static QString formatTime(std::optional<qint64> seconds);

    Q_INVOKABLE void toggleLanguage();
    Q_INVOKABLE void toggleSfx();
    Q_INVOKABLE void finish();
    Q_INVOKABLE void retry() { load(); }

    QString view() const;
    QString errorText() const { return m_error; }
    QString subtitle() const;
    QStringList sectionNames() const;
    bool english() const { return m_english; }
    QString questionHtml() const;
    QVariantList options() const;
    QString solutionHtml() const;
    QString yourTime() const;
    QString opponentTime() const;
    QString nextLabel() const;
    // The last question: "Finish review" closes the page.
    bool finishes() const { return atPaperEnd(); }
    // [{number, tone ("correct", "opponent", "wrong", "none"), current}]
    // Asked for once as the palette opens: a list property read element by
    // element in the view is read whole again at every element.
    Q_INVOKABLE QVariantList paletteCells() const;
    const QList<SectionEntry> &data() const { return m_data; }

private:
    const QuestionEntry *current() const;
    int sectionCount() const override { return int(m_data.size()); }
    int questionsIn(int section) const override;
    void leaving() override;
    void pastTheEnd() override { finish(); }

    QVariant m_roomValue;
    std::shared_ptr<const ChallengeRoomModel> m_room;
    QVariant m_paperValue;
    ChallengePaperPtr m_paper;
    bool m_sfx = true;
    bool m_english = true;
    bool m_loading = true;
    bool m_started = false;
    QString m_error;
    QList<SectionEntry> m_data;
    std::unique_ptr<ChallengeSounds> m_sounds;
};
