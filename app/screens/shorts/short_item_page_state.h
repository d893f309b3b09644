#pragma once

#include "model/shorts/shorts_list_response.h"
#include "screens/shorts/shorts_screen_state.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ShortsPlayerInputs;

// One page of the shorts feed: which player the short gets and when, its
// like and the story bookmark (sent one at a time, sprung back when the
// service refuses), the watched mark at the first playing, its own sound,
// the share text, the jump to the story and the progress of the video while
// the page is in view.
class ShortItemPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Inputs from the feed.
    Q_PROPERTY(ShortsScreenState *feed READ feed WRITE setFeed NOTIFY feedChanged)
    Q_PROPERTY(QVariant pageKey READ pageKeyValue WRITE setPageKey NOTIFY pageKeyChanged)
    Q_PROPERTY(QVariant shortData READ shortValue WRITE setShortValue NOTIFY shortChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool loadPlayer READ loadPlayerInput WRITE setLoadPlayerInput NOTIFY loadPlayerChanged)
    Q_PROPERTY(bool keepPlayer READ keepPlayer WRITE setKeepPlayer NOTIFY keepPlayerChanged)
    // The player the page's QML made, whose state the page drives.
    Q_PROPERTY(QObject *player READ player WRITE setPlayer NOTIFY playerChanged)

    // What the page shows.
    Q_PROPERTY(QString shortId READ shortId NOTIFY shortChanged)
    Q_PROPERTY(QString title READ title NOTIFY shortChanged)
    Q_PROPERTY(QString description READ description NOTIFY shortChanged)
    Q_PROPERTY(QString teacherName READ teacherName NOTIFY shortChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY shortChanged)
    Q_PROPERTY(bool isYoutube READ isYoutube NOTIFY shortChanged)
    Q_PROPERTY(QString posterUrl READ posterUrl NOTIFY shortChanged)
    Q_PROPERTY(QString chipText READ chipText NOTIFY shortChanged)
    Q_PROPERTY(QColor chipColor READ chipColor NOTIFY shortChanged)
    Q_PROPERTY(bool hasStory READ hasStory NOTIFY shortChanged)
    Q_PROPERTY(bool playerWanted READ playerWanted NOTIFY playerWantedChanged)
    Q_PROPERTY(bool playingSeen READ playingSeen NOTIFY playingSeenChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(bool liked READ liked NOTIFY likeChanged)
    Q_PROPERTY(qint64 likeCount READ likeCount NOTIFY likeChanged)
    Q_PROPERTY(bool likeBusy READ likeBusy NOTIFY likeChanged)
    Q_PROPERTY(bool storySaved READ storySaved NOTIFY storyChanged)
    Q_PROPERTY(bool storyBusy READ storyBusy NOTIFY storyChanged)
    // [durationMs, positionMs], or null while nothing is known.
    Q_PROPERTY(QVariant progress READ progress NOTIFY progressChanged)
public:
    static constexpr int kProgressIntervalMs = 300;

    explicit ShortItemPageState(QObject *parent = nullptr);
    ~ShortItemPageState() override;

    void classBegin() override {}
    void componentComplete() override;

    ShortsScreenState *feed() const { return m_feed; }
    void setFeed(ShortsScreenState *feed);
    // The feed is going: nothing more is told to it.
    void forgetFeed() { m_feed = nullptr; }
    QVariant pageKeyValue() const { return QVariant::fromValue(m_pageKey); }
    void setPageKey(const QVariant &key);
    QVariant shortValue() const { return QVariant::fromValue(m_short); }
    void setShortValue(const QVariant &value);
    void setShort(const ShortsData &shortData);
    const ShortsData &shortData() const { return m_short; }
    bool active() const { return m_active; }
    void setActive(bool active);
    bool loadPlayerInput() const { return m_loadPlayerInput; }
    void setLoadPlayerInput(bool load);
    bool keepPlayer() const { return m_keepPlayer; }
    void setKeepPlayer(bool keep);
    QObject *player() const;
    void setPlayer(QObject *player);
    // Whether the page wants its short to play (false while it has no player).
    bool wantsPlay() const;

    QString shortId() const { return m_short.id; }
    QString title() const { return m_short.title; }
    QString description() const { return m_short.description.value_or(QString()).trimmed(); }
    QString teacherName() const { return m_short.teacherName.trimmed(); }
    QString videoUrl() const { return m_short.link.value_or(QString()); }
    bool isYoutube() const;
    QString posterUrl() const { return m_short.thumbnail.value_or(QString()); }
    QString chipText() const;
    QColor chipColor() const;
    bool hasStory() const { return m_short.caStory.has_value(); }
    bool playerWanted() const { return m_loadPlayer; }
    bool playingSeen() const { return m_playingSeen; }
    bool muted() const { return m_muted; }
    bool liked() const { return m_liked; }
    qint64 likeCount() const { return m_likeCount; }
    bool likeBusy() const { return m_likeBusy; }
    bool storySaved() const { return m_storySaved; }
    bool storyBusy() const { return m_storyBusy; }
    QVariant progress() const { return m_progress; }

    // The share text: title, " — by ", the teacher, a line break, the link.
    QString shareText() const;
    // The story's saved flag as this run chose it, else as the service said.
    static bool savedNow(const ShortsData &shortData);

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void toggleLike();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void share();
    Q_INVOKABLE void readFullStory();
    Q_INVOKABLE void toggleStorySaved();
    Q_INVOKABLE void back();
    // Told by the player: it began playing (every time) and its first start.
    Q_INVOKABLE void onVideoPlaying();
    Q_INVOKABLE void onPlaybackStarted();
    // Told by the looping player when its video failed.
    Q_INVOKABLE void onPlaybackFailed();

signals:
    void feedChanged();
    void pageKeyChanged();
    void activeChanged();
    void loadPlayerChanged();
    void keepPlayerChanged();
    void shortChanged();
    void playerChanged();
    void playerWantedChanged();
    void playingSeenChanged();
    void mutedChanged();
    void likeChanged();
    void storyChanged();
    void progressChanged();

private:
    void applyInputs();
    void becameActive();
    void startProgress();
    void pollProgress();
    void setProgress(const QVariant &progress);
    void setPlayerWanted(bool wanted);
    void attach();
    QCoro::Task<> loadLikeStatus();
    QCoro::Task<> sendLike(bool liked, qint64 oldCount);
    QCoro::Task<> sendStorySaved(bool saved);
    QCoro::Task<> markWatched();
    void settled();
    static QString userId();

    QPointer<ShortsScreenState> m_feed;
    quint64 m_pageKey = 0;
    ShortsData m_short;
    bool m_hasShort = false;
    bool m_complete = false;
    bool m_active = false;
    bool m_wasActive = false;
    bool m_loadPlayerInput = false;
    bool m_keepPlayer = false;
    bool m_loadPlayer = false;
    QPointer<ShortsPlayerInputs> m_player;
    bool m_muted = false;
    bool m_likeStatusRequested = false;
    bool m_playingSeen = false;
    bool m_liked = false;
    bool m_likeBusy = false;
    qint64 m_likeCount = 0;
    bool m_storySaved = false;
    bool m_storyBusy = false;
    // Counts the shorts this page has shown, so a late answer about the
    // previous one changes nothing.
    quint64 m_shortGeneration = 0;
    // Counts the student's like taps: a status asked for before one is older
    // than what the page shows.
    quint64 m_likeTaps = 0;
    QVariant m_progress;
    QTimer m_progressTimer;
};
