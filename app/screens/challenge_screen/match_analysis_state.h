#pragma once

#include "core/router/tab_on_screen.h"
#include "response/challenge_models/challenge_room_model.h"
#include "response/challenge_models/match_report_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Clock;
class ChallengeSounds;

// The match report: who won by the service's word, the student's standing,
// the head-to-head rows and the topic analysis. The student is found by id
// in the report; a report in which the student is neither player says so
// instead of naming a side.
class MatchAnalysisState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant challengeRoomModel READ room WRITE setRoom NOTIFY changed)
    Q_PROPERTY(bool sfxEnabled READ sfxEnabled WRITE setSfxEnabled NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // "waiting", "result" or "message".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY changed)
    Q_PROPERTY(QString messageText READ messageText NOTIFY changed)
    // "won", "lost" or "tie".
    Q_PROPERTY(QString outcome READ outcome NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(QString yourScore READ yourScore NOTIFY changed)
    Q_PROPERTY(QString opponentScore READ opponentScore NOTIFY changed)
    Q_PROPERTY(QString opponentName READ opponentName NOTIFY changed)
    Q_PROPERTY(QString yourPicture READ yourPicture NOTIFY changed)
    Q_PROPERTY(QString opponentPicture READ opponentPicture NOTIFY changed)
    Q_PROPERTY(QString scoreSpoken READ scoreSpoken NOTIFY changed)
    // [{label, you, opponent, youBetter, opponentBetter}]
    Q_PROPERTY(QVariantList comparisonRows READ comparisonRows NOTIFY changed)
    // [{title, tone ("won", "gold", "lost"), topics: [{name, percent}]}], non-empty lists only.
    Q_PROPERTY(QVariantList topicSections READ topicSections NOTIFY changed)

public:
    explicit MatchAnalysisState(QObject *parent = nullptr);
    ~MatchAnalysisState() override;

    void setClock(Clock *clock) { m_clock = clock; }
    QVariant room() const { return m_roomValue; }
    void setRoom(const QVariant &value);
    bool sfxEnabled() const { return m_sfx; }
    void setSfxEnabled(bool on);

    void classBegin() override {}
    void componentComplete() override;
    void start();
    Q_INVOKABLE void refresh() { load(); }
    QCoro::Task<> load();

    bool loading() const { return m_loading; }
    QString view() const;
    QString messageTitle() const;
    QString messageText() const;
    QString outcome() const;
    QString headline() const;
    QString statusLine() const;
    QString yourScore() const;
    QString opponentScore() const;
    QString opponentName() const;
    QString yourPicture() const;
    QString opponentPicture() const;
    QString scoreSpoken() const;
    QVariantList comparisonRows() const;
    QVariantList topicSections() const;
    const std::optional<MatchReportModel> &report() const { return m_report; }
    // The clip played for the shown result ("victory.wav" or "lost.wav").
    QString resultClip() const;

signals:
    void changed();

private:
    // The student's and the opponent's entries; none when the report lacks
    // one or the student is neither player.
    const MatchUserData *you() const;
    const MatchUserData *opponent() const;
    bool studentFound() const;
    void scheduleResultSound();

    Clock *m_clock = nullptr;
    QVariant m_roomValue;
    std::shared_ptr<const ChallengeRoomModel> m_room;
    bool m_sfx = true;
    bool m_loading = true;
    bool m_started = false;
    QString m_currentUserId;
    std::optional<MatchReportModel> m_report;
    TopicAnalysisData m_topics;
    std::unique_ptr<ChallengeSounds> m_sounds;
};
