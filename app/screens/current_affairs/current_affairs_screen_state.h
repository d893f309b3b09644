#pragma once

#include "core/router/tab_on_screen.h"
#include "utils/time/clock.h"
#include "view_model/app_language.h"
#include "view_model/current_affairs_cubit.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class Clock;

// One page turn of the wheel per half second, however many notches a
// gesture sends.
class CaWheelGate {
public:
    bool pass(const QDateTime &now);

private:
    std::optional<QDateTime> m_lastTurn;
};

// The current-affairs reader: a vertical pager whose page 0 is the overview
// of the day (or the library) and whose page k is the k-th visible story.
// Every rule of paging, unlocking and prompting is decided here; the screen
// animates what it is told (`turnTo`) and reports where the pager settled.
class CurrentAffairsScreenState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString initialDate MEMBER m_initialDate)
    Q_PROPERTY(QString initialStoryId MEMBER m_initialStoryId)
    Q_PROPERTY(QString dayStatus READ dayStatus NOTIFY changed)
    // The coach tip after the first choice of language stands over the screen.
    Q_PROPERTY(bool languageTipShown READ languageTipShown NOTIFY changed)
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(int storyCount READ storyCount NOTIFY changed)
    Q_PROPERTY(bool onStoryPage READ onStoryPage NOTIFY changed)
    Q_PROPERTY(QString position READ position NOTIFY changed)
    Q_PROPERTY(QVariantMap currentStory READ currentStory NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(bool hindi READ hindi NOTIFY changed)
    Q_PROPERTY(bool filtered READ filtered NOTIFY changed)
    Q_PROPERTY(QString filterTooltip READ filterTooltip NOTIFY changed)
    Q_PROPERTY(bool showLibrary READ showLibrary NOTIFY changed)
    Q_PROPERTY(bool showQuizPrompt READ showQuizPrompt NOTIFY changed)
    Q_PROPERTY(QString segmentTitle READ segmentTitle NOTIFY changed)
    Q_PROPERTY(QString segmentSubtitle READ segmentSubtitle NOTIFY changed)
    Q_PROPERTY(QVariantMap dayContent READ dayContent NOTIFY changed)
    Q_PROPERTY(QString dayMessage READ dayMessage NOTIFY changed)
    Q_PROPERTY(QString dayButton READ dayButton NOTIFY changed)
    Q_PROPERTY(QString noStoriesLine READ noStoriesLine NOTIFY changed)
    Q_PROPERTY(QVariantMap library READ library NOTIFY changed)
    Q_PROPERTY(bool quizAttempted READ quizAttempted NOTIFY changed)
    Q_PROPERTY(bool hasQuiz READ hasQuiz NOTIFY changed)
    Q_PROPERTY(QString previousTooltip READ previousTooltip NOTIFY changed)
    // The story whose listen button shows "Stop listening", or "".
    Q_PROPERTY(QString listeningStoryId READ listeningStoryId NOTIFY changed)
    Q_PROPERTY(QVariantList activeFilters READ activeFilters NOTIFY changed)

public:
    explicit CurrentAffairsScreenState(QObject *parent = nullptr);
    ~CurrentAffairsScreenState() override;

    void classBegin() override {}
    void componentComplete() override;
    void onPageClosed() override;

    QString dayStatus() const;
    int page() const { return m_page; }
    int storyCount() const { return int(visibleStories().size()); }
    bool onStoryPage() const { return m_page >= 1 && m_page <= storyCount(); }
    QString position() const;
    // Every visible story; a screen reads them one at a time (storyAt), so a
    // day of a thousand stories costs what the pages shown cost.
    QVariantList stories() const;
    // The visible story at `index` (from 0), or nothing.
    Q_INVOKABLE QVariantMap storyAt(int index) const;
    QVariantMap currentStory() const;
    QString language() const { return m_language; }
    bool hindi() const { return m_language == QLatin1String("Hindi"); }
    bool filtered() const { return m_examId.has_value() || !m_categories.isEmpty(); }
    QString filterTooltip() const;
    bool showLibrary() const { return m_showLibrary; }
    bool showQuizPrompt() const { return m_showQuizPrompt; }
    QString segmentTitle() const;
    QString segmentSubtitle() const;
    QVariantMap dayContent() const;
    QString dayMessage() const;
    QString dayButton() const;
    QString noStoriesLine() const;
    QVariantMap library() const;
    bool quizAttempted() const;
    bool hasQuiz() const;
    QString previousTooltip() const;
    QString listeningStoryId() const;
    // The player's ids of the day's clips and of a story's clip.
    static QString dayAudioId(const CaDay &day, bool hindiClip);
    static QString storyAudioId(const CaStory &story) { return QStringLiteral("ca-audio-story-") + story.id; }

    // "1st", "22nd", "13th".
    static QString ordinalDay(int day);
    // 65 gives "1:05", 3600 gives "1:00:00".
    static QString duration(qint64 seconds);
    // 1500 gives "1.5k", 2500000 gives "2.5M".
    static QString compact(qint64 count);
    // The reading languages of a PDF as the screen names them.
    static QString languagesLabel(const QStringList &values);

    // The pager came to rest on page `index`.
    Q_INVOKABLE void settled(int index);
    Q_INVOKABLE void goToPage(int index);
    Q_INVOKABLE void nextByKey();
    Q_INVOKABLE void previousByKey();
    // A wheel signal the page's text did not take.
    Q_INVOKABLE void wheel(int page, qreal deltaY);
    // A drag on a story page's text begins; where its text stood then.
    Q_INVOKABLE void storyDragStarted(bool atTop, bool atBottom);
    // That drag pulls past the end (positive) or the top (negative).
    Q_INVOKABLE void storyOverscroll(int page, qreal overscroll);
    Q_INVOKABLE void overviewDragStarted(bool atEnd);
    Q_INVOKABLE void overviewOverscroll(qreal overscroll);
    // The last story's text was read to its end, or pulled past it.
    Q_INVOKABLE void lastStoryEnded();
    Q_INVOKABLE void back();
    Q_INVOKABLE void close();
    // Escape closes what is in front: the coach tip, else the screen.
    Q_INVOKABLE void escape();
    Q_INVOKABLE void dismissLanguageTip();
    // A link tapped in a story's text.
    Q_INVOKABLE void openLink(const QString &href);
    bool languageTipShown() const { return m_languageTipShown; }

    Q_INVOKABLE void tapDaySegment();
    Q_INVOKABLE void tapLibrarySegment();
    Q_INVOKABLE void tapDayButton();
    Q_INVOKABLE void playDayVideo();
    Q_INVOKABLE void openDayPdf();
    Q_INVOKABLE void toggleDayAudio();
    // Reads the story aloud, or plays its clip; again: stops.
    Q_INVOKABLE void listen(int page);
    Q_INVOKABLE void openDayQuiz();
    Q_INVOKABLE void openQuizFromPrompt();
    Q_INVOKABLE void closeQuizPrompt();
    Q_INVOKABLE void promptQuiz();
    Q_INVOKABLE void toggleSaved(int page);
    Q_INVOKABLE void shareStory(int page);
    Q_INVOKABLE void switchLanguage();
    // "English" or "Hindi": shown at once, stored 700 ms after the last switch.
    Q_INVOKABLE void setLanguage(const QString &value);
    // The language sheet's answer on a first visit ("" when it was closed without one).
    Q_INVOKABLE void chooseLanguage(const QString &value);
    // Time of the deferred language store.
    void setClock(Clock *clock) { m_clock = clock ? clock : &Clock::system(); }
    Q_INVOKABLE void clearFilters();
    // The date picker's answer: a day ("yyyy-mm-dd"), or "" for the latest.
    Q_INVOKABLE void pickDate(const QString &date);

    CurrentAffairsCubit *cubit() const { return m_cubit.get(); }
    void setExam(const std::optional<QString> &examId);
    std::optional<QString> examId() const { return m_examId; }
    QSet<QString> categories() const { return m_categories; }
    // A story that names no exams suits every exam.
    static bool storyForExam(const CaStory &story, const std::optional<QString> &examId);
    // [{label, topic, color}] of the chosen exam ("" topic) and topics.
    QVariantList activeFilters() const;
    Q_INVOKABLE void removeFilter(const QString &topic);
    void setCategories(const QSet<QString> &categories);
    bool quizLocked(QDate date, const CaQuiz &quiz) const;
    // What the day view and the list sheets open. `afterQuiz` runs when a
    // quiz page (not a review) closed.
    void openQuiz(const CaQuiz &quiz, QDate date, bool review, std::function<void()> afterQuiz = {});
    void playVideo(const CaVideo &video, QDate date);
    void openPdf(const CaPdf &pdf, const QString &title, std::optional<QDate> unlockDate);
    // A bookmarked story: its day, opened on its page.
    void openStory(QDate date, const QString &storyId);
    // The share text of a story in the reading language.
    QString shareText(const CaStory &story) const;

signals:
    void changed();
    // Nothing tells the reading language yet: ask with the language sheet.
    void askLanguage();
    // The day segment was tapped while the day shows.
    void openDatePicker();
    // Point at the filter button, where the language changes later.
    void showLanguageTip();
    // Move the pager, animated or at once.
    void turnTo(int page, bool animated);

private:
    const QList<CaStory> &visibleStories() const;
    QVariantMap storyMap(const CaStory &story) const;
    QDate shownDay() const;
    void onState(const CurrentAffairsState &previous);
    void onDayChanged();
    QCoro::Task<> refreshAfterQuiz(QDate date);
    QCoro::Task<> saveStory(CaStory story);
    void setPage(int page);
    QCoro::Task<> loadLanguage();
    QCoro::Task<> storeLanguage(QString value, bool closing);
    void applyLanguage(const QString &value);
    void play(const QString &id, const QString &url);
    void stopStoryAudio();
    void pauseDayAudio();
    void stopDayAudioFor(bool hindi);
    QCoro::Task<> readAloud(CaStory story, bool hindi);
    // The day's clip in the reading language, else the other one; whether it is the Hindi one.
    std::optional<std::pair<CaAudio, bool>> dayAudio(bool hindi) const;
    // A story's summary or body as the content renderer takes it, made once.
    QString richHtml(const QString &text) const;

    std::unique_ptr<CurrentAffairsCubit> m_cubit;
    // Every page of the pager reads `stories` again on each change of the
    // screen: the HTML of the day's stories is parsed once, not each time.
    mutable QHash<QString, QString> m_richHtml;
    QString m_initialDate;
    QString m_initialStoryId;
    QString m_language = QStringLiteral("English");
    bool m_showLibrary = false;
    bool m_languageTipShown = false;
    QSet<QString> m_categories;
    std::optional<QString> m_examId;
    int m_page = 0;
    std::optional<QString> m_pendingStoryId;
    QSet<QString> m_readStories;
    std::optional<QDate> m_promptedDay;
    bool m_showQuizPrompt = false;
    CaWheelGate m_wheel;
    bool m_dragStartedAtTop = false;
    bool m_dragStartedAtBottom = false;
    bool m_dragTurned = false;
    std::optional<qreal> m_overviewPull;
    bool m_started = false;
    SharedPreferenceManager m_prefs;
    std::optional<AppLanguage> m_savedLanguage;
    Clock *m_clock = &Clock::system();
    std::optional<Clock::TimerId> m_languageSave;
    // The visible stories, and what they were filtered from.
    struct VisibleFrom {
        QList<CaStory> stories;
        QSet<QString> categories;
        std::optional<QString> examId;
    };
    mutable QList<CaStory> m_visible;
    mutable std::optional<VisibleFrom> m_visibleOf;
};
