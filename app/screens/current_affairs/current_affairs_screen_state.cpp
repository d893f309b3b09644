/*
 * Drives the current-affairs screen: it turns the state of m_cubit into maps and strings for the
 * view, and taps, drags and wheel turns into page turns, audio, routes and saves. Cubit changes
 * arrive in onState, which resets the page and topics when the day moves and then emits changed. A
 * turn to a story goes through the view: turnTo is emitted, and m_page follows when settled is
 * called. Page 0 is the overview and page n shows the visible story at index n - 1. The player and
 * the story reader are shared with the rest of the program, so clips are told apart by the prefix
 * of their ids.
 */
#include "screens/current_affairs/current_affairs_screen_state.h"

#include "utils/links/link_launcher.h"

#include "analytics/app_events.h"
#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/route_arg_types.h"
#include "core/router/screen_registry.h"
#include "network/api_manager.h"
#include "persistence/user_data_helper.h"
#include "repository/current_affairs_text.h"
#include "screens/current_affairs/ca_lists.h"
#include "screens/current_affairs/ca_story_reader.h"
#include "screens/current_affairs/ca_topics.h"
#include "utils/sound/chat_audio_player.h"
#include "utils/share/share_utils.h"
#include "utils/toast/toast_utils.h"

#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace {


// An absent text becomes an invalid QVariant, which QML sees as undefined, so it stays distinct
// from an empty text.
QVariant optionalText(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }

} // namespace

// Lets a turn through when at least 500 ms have passed since the last one let through. A refused
// turn does not restart the wait, so a long spin still moves on: of events at 0, 300 and 600 ms
// the first and the third pass.
bool CaWheelGate::pass(const QDateTime &now)
{
    if (m_lastTurn && m_lastTurn->msecsTo(now) < 500) return false;
    m_lastTurn = now;
    return true;
}

CurrentAffairsScreenState::CurrentAffairsScreenState(QObject *parent)
    : QObject(parent), m_cubit(std::make_unique<CurrentAffairsCubit>(SharedPreferenceManager(), ApiManager::getInstance()))
{
    connect(m_cubit.get(), &CurrentAffairsCubit::stateChanged, this, &CurrentAffairsScreenState::onState);
    // What dayContent and listeningStoryId return depends on the player and the reader as well as
    // on the cubit, so their signals are passed on as changed; otherwise the play marks would go
    // stale.
    connect(&CaStoryReader::instance(), &CaStoryReader::speakingIdChanged, this, &CurrentAffairsScreenState::changed);
    connect(&ChatAudioPlayer::instance(), &ChatAudioPlayer::currentIdChanged, this, &CurrentAffairsScreenState::changed);
    connect(&ChatAudioPlayer::instance(), &ChatAudioPlayer::playerStateChanged, this, &CurrentAffairsScreenState::changed);
    // A clip the player took but could not play says so as a refused one does.
    connect(&ChatAudioPlayer::instance(), &ChatAudioPlayer::failed, this, [](const QString &id) {
        // Clips with other ids belong to other users of the shared player and are not reported
        // here.
        if (id.startsWith(QLatin1String("ca-audio-"))) ToastUtils::showToast(QStringLiteral("Couldn't play the audio. Check your connection."));
    });
}

CurrentAffairsScreenState::~CurrentAffairsScreenState()
{
    dispose();
    // Does nothing when the page was closed before, since the cubit is closed by then; otherwise
    // the audio and a waiting language save are dealt with here.
    onPageClosed();
}

// QML calls this once the properties are set, so the initial story and date can be read here but
// not in the constructor. m_started keeps a second call from loading again.
void CurrentAffairsScreenState::componentComplete()
{
    placeIn(this);
    if (m_started) return;
    m_started = true;
    // The coroutine runs at once up to its first wait, so a stored language is in place before the
    // day is asked for.
    loadLanguage();
    // Set before the cubit starts, because onDayChanged picks the id up when the day arrives.
    if (!m_initialStoryId.isEmpty()) m_pendingStoryId = m_initialStoryId;
    std::optional<QDate> date;
    if (!m_initialDate.trimmed().isEmpty()) {
        const QString raw = m_initialDate.trimmed();
        QDate parsed = QDate::fromString(raw, Qt::ISODate);
        if (!parsed.isValid()) parsed = QDateTime::fromString(raw, Qt::ISODate).date();
        // An unreadable date leaves date empty, and the cubit then starts as if none had been
        // given.
        if (parsed.isValid()) date = parsed;
    }
    m_cubit->start(date);
}

// Ends what the screen has running. The cubit is closed last, and its closed state is also the
// mark that makes a second call return at once.
void CurrentAffairsScreenState::onPageClosed()
{
    if (m_cubit->isClosed()) return;
    ChatAudioPlayer &player = ChatAudioPlayer::instance();
    if (player.currentIdText().startsWith(QLatin1String("ca-audio-"))) player.stop();
    CaStoryReader::instance().stop();
    // A language choice still waiting out its 700 ms is stored now; cancelling the timer alone
    // would lose it. The true passed here makes a failure be logged only, with no toast and no
    // switch back.
    if (m_languageSave) {
        m_clock->cancel(*m_languageSave);
        m_languageSave.reset();
        storeLanguage(m_language, true);
    }
    m_cubit->close();
}

QString CurrentAffairsScreenState::dayStatus() const
{
    switch (m_cubit->state().dayStatus) {
    case CaDayStatus::loading: return QStringLiteral("loading");
    case CaDayStatus::ready: return QStringLiteral("ready");
    case CaDayStatus::notFound: return QStringLiteral("notFound");
    case CaDayStatus::error: return QStringLiteral("error");
    }
    return {};
}

// The reference is to m_visible, which is refilled by the next call that finds other stories or
// filters. Callers that run other code while using the list, such as listen, take a copy.
const QList<CaStory> &CurrentAffairsScreenState::visibleStories() const
{
    // Every binding of the reader asks for these, many per change: filtered
    // again only when the day's stories or the filters are another.
    const auto &day = m_cubit->state().day;
    const QList<CaStory> none;
    const QList<CaStory> &all = day ? day->stories : none;
    // The list filtered is held, so its storage cannot be another's at the
    // same address; a change to the day's stories gives them new storage.
    if (m_visibleOf && m_visibleOf->stories.constData() == all.constData() && m_visibleOf->stories.size() == all.size()
        && m_visibleOf->categories == m_categories && m_visibleOf->examId == m_examId)
        return m_visible;
    m_visible.clear();
    for (const CaStory &s : all) {
        // An empty set of topics admits each story; otherwise the story's topic must be in the
        // set. The exam filter is applied on top, so a story has to pass both.
        if (!m_categories.isEmpty() && !m_categories.contains(s.category)) continue;
        if (storyForExam(s, m_examId)) m_visible.append(s);
    }
    m_visibleOf = VisibleFrom{all, m_categories, m_examId};
    return m_visible;
}

// A story that names no exam passes whichever exam is chosen.
bool CurrentAffairsScreenState::storyForExam(const CaStory &story, const std::optional<QString> &examId)
{
    if (!examId || story.exams.isEmpty()) return true;
    return std::any_of(story.exams.cbegin(), story.exams.cend(), [&](const CaExam &e) { return e.id == *examId; });
}

// One entry per filter that is on. The exam's entry has an empty topic, which removeFilter reads
// as the exam. Topics come from a QSet, so their order is not fixed.
QVariantList CurrentAffairsScreenState::activeFilters() const
{
    QVariantList out;
    if (m_examId) {
        // Stays "Exam" when the user is not loaded or has no category with this id, so the filter
        // can still be seen and removed.
        QString name = QStringLiteral("Exam");
        const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
        if (user && user->categories)
            for (const CategoryItem &c : *user->categories)
                if (c.id == *m_examId) {
                    name = c.name;
                    break;
                }
        out.append(QVariantMap{{QStringLiteral("label"), name}, {QStringLiteral("topic"), QString()}});
    }
    for (const QString &topic : m_categories)
        out.append(QVariantMap{{QStringLiteral("label"), topic}, {QStringLiteral("topic"), topic},
                               {QStringLiteral("color"), caTopicColor(topic)}});
    return out;
}

void CurrentAffairsScreenState::removeFilter(const QString &topic)
{
    if (topic.isEmpty()) {
        setExam(std::nullopt);
        return;
    }
    // A copy is changed, not m_categories: setCategories compares the two and would take an edit
    // in place for no change, leaving the page and the view as they were.
    QSet<QString> rest = m_categories;
    rest.remove(topic);
    setCategories(rest);
}

// Falls back from the loaded day to the requested one and then to today, so the headings have a
// date also while a day loads or after it failed.
QDate CurrentAffairsScreenState::shownDay() const
{
    const CurrentAffairsState &s = m_cubit->state();
    if (s.day) return s.day->date;
    if (s.requestedDate) return *s.requestedDate;
    return caToday();
}

QString CurrentAffairsScreenState::position() const
{
    if (!onStoryPage()) return {};
    return QStringLiteral("%1 / %2").arg(m_page).arg(storyCount());
}

// Gives the view one story in the language shown. Title and fact become plain text, summary and
// body HTML. The date fields come from shownDay and are the same for each story of the day.
QVariantMap CurrentAffairsScreenState::storyMap(const CaStory &s) const
{
    const bool hi = hindi();
    const QDate day = shownDay();
    QVariantList exams;
    for (const CaExam &e : s.exams)
        exams.append(QVariantMap{{QStringLiteral("id"), e.id}, {QStringLiteral("name"), e.name},
                                 {QStringLiteral("logo"), optionalText(e.logo)}});
    const std::optional<QString> body = s.body(hi);
    const std::optional<QString> fact = s.fact(hi);
    return QVariantMap{
        {QStringLiteral("id"), s.id},
        {QStringLiteral("category"), s.category},
        {QStringLiteral("imageUrl"), optionalText(s.imageUrl)},
        {QStringLiteral("imageCredit"), optionalText(s.imageCredit)},
        {QStringLiteral("title"), caPlainText(s.title(hi))},
        {QStringLiteral("summary"), richHtml(s.summary(hi))},
        {QStringLiteral("body"), body ? QVariant(richHtml(*body)) : QVariant()},
        {QStringLiteral("fact"), fact ? QVariant(caPlainText(*fact)) : QVariant()},
        {QStringLiteral("saved"), s.saved},
        {QStringLiteral("exams"), exams},
        {QStringLiteral("dayOfMonth"), day.day()},
        {QStringLiteral("month"), caEnglishDate(day, QStringLiteral("MMM")).toUpper()},
        {QStringLiteral("year"), day.year()},
    };
}

QVariantList CurrentAffairsScreenState::stories() const
{
    QVariantList out;
    for (const CaStory &s : visibleStories()) out.append(storyMap(s));
    return out;
}

// An index outside the filtered list, say one kept from before a filter shortened it, gives an
// empty map.
QVariantMap CurrentAffairsScreenState::storyAt(int index) const
{
    const QList<CaStory> &list = visibleStories();
    if (index < 0 || index >= list.size()) return {};
    return storyMap(list.at(index));
}

QString CurrentAffairsScreenState::richHtml(const QString &text) const
{
    // The key is the source text itself, so a language switch or an edited story finds its own
    // entry and needs no invalidation. The result is returned by value, so clearing the cache does
    // not touch what callers hold.
    if (const auto found = m_richHtml.constFind(text); found != m_richHtml.cend()) return *found;
    // A few days' stories in both languages; older days go all at once.
    if (m_richHtml.size() >= 256) m_richHtml.clear();
    return *m_richHtml.insert(text, caRichHtml(text));
}

QVariantMap CurrentAffairsScreenState::currentStory() const
{
    if (!onStoryPage()) return {};
    return storyAt(m_page - 1);
}

QString CurrentAffairsScreenState::filterTooltip() const
{
    return filtered() ? QStringLiteral("Language and filters, filters on") : QStringLiteral("Language and filters");
}

// Today and Yesterday win even when the day was asked for by date. For older days, "Archive" means
// a requested date and "Latest" what came without one.
QString CurrentAffairsScreenState::segmentTitle() const
{
    const QDate date = shownDay();
    const QDate today = caToday();
    if (date == today) return QStringLiteral("Today");
    if (date == today.addDays(-1)) return QStringLiteral("Yesterday");
    return m_cubit->state().requestedDate ? QStringLiteral("Archive") : QStringLiteral("Latest");
}

QString CurrentAffairsScreenState::segmentSubtitle() const { return caEnglishDate(shownDay(), QStringLiteral("ddd, d MMM")); }

bool CurrentAffairsScreenState::quizLocked(QDate date, const CaQuiz &quiz) const
{
    return !m_cubit->state().isQuizUnlocked(date, quiz.isAttempted, caToday());
}

// Describes the day's video, PDF, audio and quiz for the overview. It is empty until the day is
// ready, and a part the day lacks leaves its key out, so a missing key means no card. The
// "actions" figure counts PDF, audio and quiz, not the video.
QVariantMap CurrentAffairsScreenState::dayContent() const
{
    const CurrentAffairsState &s = m_cubit->state();
    if (s.dayStatus != CaDayStatus::ready || !s.day) return {};
    const CaDay &d = *s.day;
    const bool hi = hindi();
    const bool today = d.date == caToday();
    const QString dayLabel = QStringLiteral("Current Affairs · ") + caEnglishDate(d.date, QStringLiteral("d MMM yyyy"));
    QVariantMap out{{QStringLiteral("dayLabel"), dayLabel}, {QStringLiteral("isToday"), today}};
    // A video without an address has nothing to play: no card.
    if (d.video && !d.video->url.trimmed().isEmpty()) {
        // Zero views or an unknown length gives an empty text, not a "0".
        out.insert(QStringLiteral("video"),
                   QVariantMap{{QStringLiteral("thumbnailUrl"), optionalText(d.video->thumbnailUrl)},
                               {QStringLiteral("views"), d.video->views > 0 ? compact(d.video->views) : QString()},
                               {QStringLiteral("duration"),
                                d.video->durationSec ? duration(*d.video->durationSec) : QString()}});
        // For 5 March 2025 this reads "5th March 2025 | Daily Current Affairs".
        out.insert(QStringLiteral("wideTitle"), ordinalDay(d.date.day()) + QLatin1Char(' ')
                                                    + caEnglishDate(d.date, QStringLiteral("MMMM yyyy"))
                                                    + QStringLiteral(" | Daily Current Affairs"));
    }
    int actions = 0;
    if (const auto pdf = d.pdfFor(hi)) {
        QStringList parts{QStringLiteral("Daily PDF")};
        // A page count of zero is left out of the label.
        if (pdf->pages > 0) parts.append(QString::number(pdf->pages) + (pdf->pages == 1 ? QStringLiteral(" page") : QStringLiteral(" pages")));
        const QString languages = languagesLabel(d.pdfLanguages());
        if (!languages.isEmpty()) parts.append(languages);
        out.insert(QStringLiteral("pdf"), QVariantMap{{QStringLiteral("label"), parts.join(QStringLiteral(", "))}});
        ++actions;
    }
    if (const auto clip = dayAudio(hi)) {
        const ChatAudioPlayer &player = ChatAudioPlayer::instance();
        // The id is built from the language of the clip, not the one shown, so a clip in the other
        // language is still recognised as the one playing.
        const bool playing = player.isCurrent(dayAudioId(d, clip->second)) && player.playing();
        QStringList parts{playing ? QStringLiteral("Pause the daily audio") : QStringLiteral("Play the daily audio")};
        // Minutes are rounded up: 60 s gives 119 / 60 = 1 min, and 61 s gives 120 / 60 = 2 min.
        if (clip->first.durationSec) parts.append(QString::number((*clip->first.durationSec + 59) / 60) + QStringLiteral(" min"));
        // The language is named only when the clip is not in the one shown, as when Hindi is
        // chosen and the day has an English clip alone.
        if (clip->second != hi) parts.append(clip->second ? QStringLiteral("Hindi") : QStringLiteral("English"));
        out.insert(QStringLiteral("audio"), QVariantMap{{QStringLiteral("label"), parts.join(QStringLiteral(", "))},
                                                        {QStringLiteral("playing"), playing}});
        ++actions;
    }
    if (d.quiz) {
        const CaQuiz &q = *d.quiz;
        const bool locked = quizLocked(d.date, q);
        QString label;
        if (locked) label = QStringLiteral("Daily quiz, unlocks after the video, audio, PDF or all stories");
        else if (q.result) label = QStringLiteral("Daily quiz, scored %1 of %2").arg(q.result->score).arg(q.result->total);
        else if (q.isAttempted) label = QStringLiteral("Daily quiz, attempted");
        else label = QStringLiteral("Daily quiz, %1 questions").arg(q.questionCount);
        const QString title = q.result ? QStringLiteral("Quiz %1/%2").arg(q.result->score).arg(q.result->total)
                                       : QStringLiteral("Daily quiz");
        out.insert(QStringLiteral("quiz"), QVariantMap{{QStringLiteral("label"), label},
                                                       {QStringLiteral("title"), title},
                                                       {QStringLiteral("locked"), locked},
                                                       {QStringLiteral("attempted"), q.isAttempted}});
        ++actions;
    }
    // Stored also when it is 0, so the view can read it without a test for its presence.
    out.insert(QStringLiteral("actions"), actions);
    if (d.video) out.insert(QStringLiteral("heading"), today ? QStringLiteral("Today's video") : QStringLiteral("Video"));
    else if (actions > 0)
        out.insert(QStringLiteral("heading"), today ? QStringLiteral("Today's content") : QStringLiteral("Content"));
    return out;
}

QString CurrentAffairsScreenState::dayMessage() const
{
    const CurrentAffairsState &s = m_cubit->state();
    if (s.dayStatus == CaDayStatus::notFound)
        return s.requestedDate ? QStringLiteral("No current affairs for ") + caEnglishDate(*s.requestedDate, QStringLiteral("d MMM yyyy"))
                               : QStringLiteral("No current affairs yet.");
    if (s.dayStatus == CaDayStatus::error) return QStringLiteral("Couldn't load current affairs.");
    return {};
}

// Must keep in step with tapDayButton, which acts on the same status: notFound opens the library,
// error loads the day again.
QString CurrentAffairsScreenState::dayButton() const
{
    switch (m_cubit->state().dayStatus) {
    case CaDayStatus::notFound: return QStringLiteral("Open Library");
    case CaDayStatus::error: return QStringLiteral("Retry");
    default: return {};
    }
}

// Speaks only for a day that is ready and shows no story. With a topic and an exam both chosen,
// the topic is the one named.
QString CurrentAffairsScreenState::noStoriesLine() const
{
    if (m_cubit->state().dayStatus != CaDayStatus::ready || storyCount() > 0) return {};
    if (!m_categories.isEmpty()) return QStringLiteral("No stories in this topic");
    return m_examId ? QStringLiteral("No stories for this exam") : QStringLiteral("No stories on this day");
}

// An empty map means the state holds no library figures yet, which differs from figures that are
// zero.
QVariantMap CurrentAffairsScreenState::library() const
{
    const auto &l = m_cubit->state().library;
    if (!l) return {};
    return {{QStringLiteral("videoCount"), l->videoCount},
            {QStringLiteral("quizCount"), l->quizCount},
            {QStringLiteral("bookmarkCount"), l->bookmarkCount}};
}

bool CurrentAffairsScreenState::hasQuiz() const
{
    const auto &d = m_cubit->state().day;
    return d && d->quiz;
}

bool CurrentAffairsScreenState::quizAttempted() const
{
    const auto &d = m_cubit->state().day;
    return d && d->quiz && d->quiz->isAttempted;
}

// Page 1 is the first story, so the page before it is the overview.
QString CurrentAffairsScreenState::previousTooltip() const
{
    return m_page == 1 ? QStringLiteral("Back to the overview") : QStringLiteral("Previous story");
}

// Numbers ending in 11, 12 and 13 take "th" whatever their last digit; the rest go by that digit.
// So 12 gives "12th", while 22 gives "22nd".
QString CurrentAffairsScreenState::ordinalDay(int day)
{
    const int lastTwo = day % 100;
    QString ending = QStringLiteral("th");
    if (lastTwo < 11 || lastTwo > 13) {
        switch (day % 10) {
        case 1: ending = QStringLiteral("st"); break;
        case 2: ending = QStringLiteral("nd"); break;
        case 3: ending = QStringLiteral("rd"); break;
        default: break;
        }
    }
    return QString::number(day) + ending;
}

// m holds all the minutes, hours included, hence the remainder when it is printed. For 3725 s, h
// is 1, m is 62 and s is 5, which gives "1:02:05"; 65 s gives "1:05", with no hour.
QString CurrentAffairsScreenState::duration(qint64 seconds)
{
    const qint64 h = seconds / 3600, m = seconds / 60, s = seconds % 60;
    if (h < 1) return QStringLiteral("%1:%2").arg(m % 60).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3").arg(h).arg(m % 60, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

// One decimal is kept below ten thousand and for millions: 950 stays "950", 1234 gives "1.2k",
// 12345 gives "12k" and 1500000 gives "1.5M".
QString CurrentAffairsScreenState::compact(qint64 count)
{
    if (count < 1000) return QString::number(count);
    if (count >= 1000000) return QString::number(double(count) / 1e6, 'f', 1) + QLatin1Char('M');
    return QString::number(double(count) / 1e3, 'f', count < 10000 ? 1 : 0) + QLatin1Char('k');
}

// The order is fixed, English first, whatever the order of the input. Other languages are left
// out, and with neither of the two the label is empty.
QString CurrentAffairsScreenState::languagesLabel(const QStringList &values)
{
    QStringList out;
    if (values.contains(QStringLiteral("English"))) out.append(QStringLiteral("English"));
    if (values.contains(QStringLiteral("Hindi"))) out.append(QStringLiteral("हिंदी"));
    return out.join(QStringLiteral(" + "));
}

// Three steps count as a move of the day: becoming ready, one ready day replacing another of a
// different date, and a load that ends without a day. A refresh that stays ready on the same date
// is none of these, so the page, the filters and the read stories survive it.
void CurrentAffairsScreenState::onState(const CurrentAffairsState &previous)
{
    const CurrentAffairsState &next = m_cubit->state();
    const bool dayMoved =
        (next.dayStatus == CaDayStatus::ready && previous.dayStatus != CaDayStatus::ready)
        || (next.dayStatus == CaDayStatus::ready && previous.dayStatus == CaDayStatus::ready && previous.day && next.day
            && previous.day->date != next.day->date)
        || (previous.dayStatus == CaDayStatus::loading
            && (next.dayStatus == CaDayStatus::notFound || next.dayStatus == CaDayStatus::error));
    // Comes before changed, so that the bindings it wakes read the page and filters already reset.
    if (dayMoved) onDayChanged();
    emit changed();
}

// Starts the screen afresh for the day now in the state, and opens the story that was waiting for
// it, if there is one.
void CurrentAffairsScreenState::onDayChanged()
{
    const CurrentAffairsState &s = m_cubit->state();
    if (s.dayStatus != CaDayStatus::ready) {
        if (m_pendingStoryId) ToastUtils::showToast(QStringLiteral("Couldn't open that story."));
        // Dropped with the failed load, or the story would open on some later day that has nothing
        // to do with it.
        m_pendingStoryId.reset();
        return;
    }
    // Taken and cleared in one step, so the next change of day does not look for the same story
    // again.
    const std::optional<QString> pending = std::exchange(m_pendingStoryId, std::nullopt);
    m_readStories.clear();
    m_categories.clear();
    // The exam filter otherwise outlives a change of day, unlike the topics. It is dropped here
    // because it could hide the story, and because the index found below is a page number less one
    // only in the unfiltered list.
    if (pending) m_examId.reset();
    m_page = 0;
    emit turnTo(0, false);
    if (!pending) return;
    int index = -1;
    for (int i = 0; i < s.day->stories.size(); ++i)
        if (s.day->stories[i].id == *pending) index = i;
    if (index < 0) {
        ToastUtils::showToast(QStringLiteral("Story not found. Showing the day instead."));
        return;
    }
    // After the pages of the new day exist.
    QTimer::singleShot(0, this, [this, index] { emit turnTo(index + 1, true); });
}

// Sets the page without emitting anything; the callers emit changed. The quiz prompt belongs to
// the last story, so any other page closes it.
void CurrentAffairsScreenState::setPage(int page)
{
    m_page = page;
    if (page != storyCount()) m_showQuizPrompt = false;
}

// Called when the view has come to rest on a page. This is where a turn takes effect: audio is
// stopped or paused, the story counts as read, and the quiz may unlock.
void CurrentAffairsScreenState::settled(int index)
{
    const int n = storyCount();
    // The clamp keeps an index that lies past the last story, or below 0, from reaching the list
    // access further down.
    setPage(std::clamp(index, 0, n));
    CaStoryReader::instance().stop();
    stopStoryAudio();
    // The day's clip plays on over the overview. On a story page it is paused, not stopped like a
    // story's clip, so its place is kept.
    if (m_page > 0) pauseDayAudio();
    const CurrentAffairsState &s = m_cubit->state();
    if (s.day && m_page >= 1 && m_page <= n) {
        m_readStories.insert(visibleStories().at(m_page - 1).id);
        bool all = true;
        // Goes through the whole day, not the filtered list: if a filter shows 3 of 10 stories,
        // reading those 3 unlocks nothing. The ids read are kept when the filters change, so the
        // rest can be read under another filter.
        for (const CaStory &story : s.day->stories)
            if (!m_readStories.contains(story.id)) all = false;
        if (all) m_cubit->unlockQuiz(s.day->date);
    }
    emit changed();
}

// Only asks the view to turn; m_page stays as it is until settled. The upper bound is included
// because the overview takes page 0: five stories make pages 0 to 5.
void CurrentAffairsScreenState::goToPage(int index)
{
    if (index < 0 || index > storyCount()) return;
    emit turnTo(index, true);
}

// On the last story the key offers the quiz instead of a turn. On the overview of a day without
// stories both tests fail and nothing happens.
void CurrentAffairsScreenState::nextByKey()
{
    if (m_page < storyCount()) goToPage(m_page + 1);
    else if (m_page > 0) promptQuiz();
}

void CurrentAffairsScreenState::previousByKey()
{
    if (m_page > 0) goToPage(m_page - 1);
}

// A positive deltaY goes forward from page, a negative one back. count includes the overview, so a
// target equal to count lies past the last story: with 5 stories count is 6, and a forward turn on
// page 5 offers the quiz.
void CurrentAffairsScreenState::wheel(int page, qreal deltaY)
{
    const int count = storyCount() + 1;
    // While the library is shown, a forward turn on page 0 must not leave it for the first story.
    const bool turnsDown = page > 0 || !m_showLibrary;
    int target = page;
    if (deltaY > 0 && turnsDown) target = page + 1;
    else if (deltaY < 0) target = page - 1;
    if (target == count && page > 0) {
        promptQuiz();
        return;
    }
    if (target == page || target < 0 || target >= count) return;
    // The gate is asked last, so a turn that leads nowhere does not use up the half second.
    if (m_wheel.pass(QDateTime::currentDateTimeUtc())) goToPage(target);
}

// Notes at which edge the story stood when the drag began. storyOverscroll needs this to tell a
// pull past the edge from a scroll that only reaches the edge on its way.
void CurrentAffairsScreenState::storyDragStarted(bool atTop, bool atBottom)
{
    m_dragStartedAtTop = atTop;
    m_dragStartedAtBottom = atBottom;
    m_dragTurned = false;
}

void CurrentAffairsScreenState::storyOverscroll(int page, qreal overscroll)
{
    // Overscroll is reported many times in one drag; after the first turn the rest of that drag is
    // ignored, or one pull would run through several pages.
    if (m_dragTurned) return;
    const int count = storyCount() + 1;
    int target = -1;
    // The last story has no page after it, so a pull there turns nothing here; the quiz is offered
    // through lastStoryEnded. Going back from page 0 gives -1, which is dropped below.
    if (overscroll > 0 && m_dragStartedAtBottom && page < count - 1) target = page + 1;
    else if (overscroll < 0 && m_dragStartedAtTop) target = page - 1;
    if (target < 0) return;
    m_dragTurned = true;
    goToPage(target);
}

void CurrentAffairsScreenState::overviewDragStarted(bool atEnd)
{
    if (storyCount() == 0 || m_page != 0) return;
    // A value of 0 starts a pull that counts. No value marks a drag that began above the end of
    // the overview, and overviewOverscroll ignores it to its end.
    m_overviewPull = atEnd ? std::optional<qreal>(0) : std::nullopt;
}

void CurrentAffairsScreenState::overviewOverscroll(qreal overscroll)
{
    if (storyCount() == 0 || m_page != 0 || !m_overviewPull) return;
    *m_overviewPull += overscroll;
    // The reports add up: three of 20 give 20, 40 and 60, and the third turns the page. The pull
    // is reset before the turn, so what is left of the drag cannot turn again.
    if (*m_overviewPull >= 48) {
        m_overviewPull.reset();
        goToPage(1);
    }
}

void CurrentAffairsScreenState::lastStoryEnded()
{
    // The first test matters on a day without stories, where page 0 equals the count of 0 and the
    // overview would pass for a last story.
    if (storyCount() > 0 && m_page == storyCount()) promptQuiz();
}

void CurrentAffairsScreenState::back()
{
    if (m_page > 0) goToPage(0);
    else close();
}

void CurrentAffairsScreenState::close() { appRouter().maybePop(); }

void CurrentAffairsScreenState::openLink(const QString &href)
{
    // The launcher hands only web, mail and phone links to the desktop.
    LinkLauncher::instance().launch(QUrl(href.trimmed()), true);
}

// Unlike back, this leaves the screen from a story page too, without a stop at the overview. An
// open language tip takes the key first.
void CurrentAffairsScreenState::escape()
{
    if (m_languageTipShown) dismissLanguageTip();
    else close();
}

void CurrentAffairsScreenState::dismissLanguageTip()
{
    if (!m_languageTipShown) return;
    m_languageTipShown = false;
    emit changed();
}

// The segment has two uses: with the day in view it opens the date picker, with the library in
// view it only returns to the day.
void CurrentAffairsScreenState::tapDaySegment()
{
    if (!m_showLibrary) {
        emit openDatePicker();
        return;
    }
    m_showLibrary = false;
    emit changed();
}

void CurrentAffairsScreenState::pickDate(const QString &date)
{
    // A story still waiting for an earlier load must not be looked for in the day now picked.
    m_pendingStoryId.reset();
    m_showLibrary = false;
    emit changed();
    const QDate picked = QDate::fromString(date, Qt::ISODate);
    const CurrentAffairsState &s = m_cubit->state();
    // A past day already shown stays as it is.
    if (picked.isValid() && s.dayStatus == CaDayStatus::ready && s.day && s.day->date < caToday() && s.day->date == picked)
        return;
    // Text that is no ISO date asks for a day without naming one. Today is loaded again even when
    // it is already shown, since the test above keeps only past days.
    m_cubit->loadDay(picked.isValid() ? std::optional<QDate>(picked) : std::nullopt);
}

void CurrentAffairsScreenState::tapLibrarySegment()
{
    // The library is asked for when the segment is entered, not on further taps while it is shown.
    if (!m_showLibrary) {
        m_cubit->loadLibrary();
        m_showLibrary = true;
    }
    emit changed();
}

void CurrentAffairsScreenState::tapDayButton()
{
    switch (m_cubit->state().dayStatus) {
    case CaDayStatus::notFound:
        m_cubit->loadLibrary();
        m_showLibrary = true;
        emit changed();
        break;
    case CaDayStatus::error: m_cubit->retryDay(); break;
    default: break;
    }
}

void CurrentAffairsScreenState::playDayVideo()
{
    const auto &d = m_cubit->state().day;
    if (!d || !d->video) return;
    playVideo(*d->video, d->date);
}

// Shows a story of a given day. The topics need no reset here: onDayChanged clears them in both
// branches, directly or once the loaded day arrives.
void CurrentAffairsScreenState::openStory(QDate date, const QString &storyId)
{
    m_showLibrary = false;
    // Must be set before the day is loaded or onDayChanged runs, because that method turns the id
    // into a page.
    m_pendingStoryId = storyId;
    setExam(std::nullopt);
    const auto &d = m_cubit->state().day;
    if (d && d->date == date && m_cubit->state().dayStatus == CaDayStatus::ready) {
        // The day is already shown: open the story at once.
        onDayChanged();
    } else {
        m_cubit->loadDay(date);
    }
    emit changed();
}

void CurrentAffairsScreenState::openPdf(const CaPdf &pdf, const QString &title, std::optional<QDate> unlockDate)
{
    // With a date, opening the PDF counts towards that day's quiz; without one nothing is
    // unlocked.
    if (unlockDate) m_cubit->unlockQuiz(*unlockDate);
    appRouter().push(PdfViewRoute({.pdfUrl = pdf.url,
                                   .title = title,
                                   .allowDownload = true,
                                   .pdfId = pdf.id.isEmpty() ? std::nullopt : std::optional<QString>(pdf.id)}));
}

void CurrentAffairsScreenState::playVideo(const CaVideo &video, QDate date)
{
    const QString classId = video.classId.value_or(QString()).trimmed();
    if (video.url.trimmed().isEmpty() || classId.isEmpty()) {
        // A list row may still name a day whose video is not ready yet.
        ToastUtils::showToast(QStringLiteral("Video is not available right now"));
        return;
    }
    // Only reached when there is an address and a class id, so a tap on a video that cannot play
    // neither unlocks the quiz nor counts as a view.
    m_cubit->unlockQuiz(date);
    m_cubit->countVideoView(date);
    // The day's video is a class of its own: the class player mints its
    // address, tracks its watching and marks it done by the class's ids.
    const QString title = QStringLiteral("Current Affairs · ") + caEnglishDate(date, QStringLiteral("d MMM yyyy"));
    appRouter().push(VideoPlayerRoute({.courseName = video.teacherName,
                                       .courseId = video.courseId,
                                       .className = title,
                                       .classId = classId,
                                       .videoUrl = video.url.trimmed(),
                                       .isChat = false,
                                       .isLive = false}));
}

void CurrentAffairsScreenState::openDayPdf()
{
    const auto &d = m_cubit->state().day;
    if (!d) return;
    // The PDF for the language shown is looked up anew at the tap, since the language may have
    // changed since the card was built.
    const std::optional<CaPdf> pdf = d->pdfFor(hindi());
    if (!pdf) return;
    openPdf(*pdf, QStringLiteral("Current Affairs ") + caEnglishDate(d->date, QStringLiteral("d MMM yyyy")), d->date);
}

// Picks the day's clip in the wanted language, else the other one. The bool is the language of the
// clip returned, true for Hindi, not the wish: with hi true and only an English clip the result is
// that clip and false.
std::optional<std::pair<CaAudio, bool>> CurrentAffairsScreenState::dayAudio(bool hi) const
{
    const auto &d = m_cubit->state().day;
    if (!d) return std::nullopt;
    const std::optional<CaAudio> &first = hi ? d->audioHi : d->audio;
    const std::optional<CaAudio> &second = hi ? d->audio : d->audioHi;
    if (first) return std::pair{*first, hi};
    if (second) return std::pair{*second, !hi};
    return std::nullopt;
}

// The two clips of a day differ only in the "-hi" at the end, so switching between them is a
// change of the current id for the player.
QString CurrentAffairsScreenState::dayAudioId(const CaDay &day, bool hindiClip)
{
    return QStringLiteral("ca-audio-") + caDateParam(day.date) + (hindiClip ? QStringLiteral("-hi") : QString());
}

void CurrentAffairsScreenState::play(const QString &id, const QString &url)
{
    // This covers a clip refused at once; one that is accepted and fails later is reported through
    // the failed signal connected in the constructor, with the same toast.
    if (!ChatAudioPlayer::instance().toggle(id, url)) {
        LoggingManager::logWarning(QStringLiteral("current affairs audio %1 failed: the clip could not be played").arg(id));
        ToastUtils::showToast(QStringLiteral("Couldn't play the audio. Check your connection."));
    }
}

void CurrentAffairsScreenState::stopStoryAudio()
{
    ChatAudioPlayer &player = ChatAudioPlayer::instance();
    if (player.currentIdText().startsWith(QLatin1String("ca-audio-story-"))) player.stop();
}

// Story ids begin with the day's prefix as well, so a day clip is one that has the short prefix
// but not the longer one. Testing the short one alone would pause stories too.
void CurrentAffairsScreenState::pauseDayAudio()
{
    ChatAudioPlayer &player = ChatAudioPlayer::instance();
    const QString id = player.currentIdText();
    if (id.startsWith(QLatin1String("ca-audio-")) && !id.startsWith(QLatin1String("ca-audio-story-"))) player.pause();
}

// Called with the language about to be shown. It stops the day's clip only when that language
// would pick the other one: a day with an English clip alone gives it for both languages, so it
// plays on through the switch.
void CurrentAffairsScreenState::stopDayAudioFor(bool hi)
{
    const auto &d = m_cubit->state().day;
    const auto clip = dayAudio(hi);
    if (!d || !clip) return;
    ChatAudioPlayer &player = ChatAudioPlayer::instance();
    const QString current = player.currentIdText();
    if ((current == dayAudioId(*d, false) || current == dayAudioId(*d, true)) && current != dayAudioId(*d, clip->second))
        player.stop();
}

void CurrentAffairsScreenState::toggleDayAudio()
{
    const auto &d = m_cubit->state().day;
    const auto clip = dayAudio(hindi());
    if (!d || !clip) return;
    m_cubit->unlockQuiz(d->date);
    // Stopped before the clip starts, so that the voice and the clip do not sound over each other.
    CaStoryReader::instance().stop();
    play(dayAudioId(*d, clip->second), clip->first.url);
}

// Starts or ends listening to the story on a page: its recorded clip when there is one in the
// language shown, else the speech engine. On each path the other source is stopped before sound
// starts.
void CurrentAffairsScreenState::listen(int page)
{
    // The list and the story are copies, because stopping the reader or the player emits signals,
    // and code run by them may refill m_visible.
    const QList<CaStory> list = visibleStories();
    if (page < 1 || page > list.size()) return;
    const CaStory story = list.at(page - 1);
    const bool hi = hindi();
    // There is no fallback to the other language here, unlike dayAudio: without a clip in this one
    // the story is read out instead.
    const std::optional<CaAudio> clip = hi ? story.audioHi : story.audio;
    CaStoryReader &reader = CaStoryReader::instance();
    ChatAudioPlayer &player = ChatAudioPlayer::instance();
    if (!clip) {
        // The reader is on this very story, so the tap means stop; for another story speak ends
        // the old reading by itself.
        if (reader.speakingId() == story.id) {
            reader.stop();
            return;
        }
        if (player.currentIdText().startsWith(QLatin1String("ca-audio-"))) player.stop();
        readAloud(story, hi);
        return;
    }
    reader.stop();
    const QString id = storyAudioId(story);
    // A second tap cancels a clip that is still loading.
    if (player.isCurrent(id)
        && (player.processingState() == ChatAudioPlayer::Processing::idle
            || player.processingState() == ChatAudioPlayer::Processing::loading)) {
        player.stop();
        return;
    }
    play(id, clip->url);
}

// The story is taken by value because the coroutine goes on after listen has returned and its
// local story is gone. After the wait no member of the screen is used, so a reading may end after
// the screen.
QCoro::Task<> CurrentAffairsScreenState::readAloud(CaStory story, bool hi)
{
    switch (co_await CaStoryReader::instance().speak(hi, story.id, caSpoken(story, hi))) {
    case CaReadAloud::read: break;
    case CaReadAloud::noVoice:
        ToastUtils::showToast(QStringLiteral("No ") + (hi ? QStringLiteral("Hindi") : QStringLiteral("English"))
                              + QStringLiteral(" voice on this computer. Add one in its system voice settings"));
        break;
    case CaReadAloud::noSoundOutput:
        ToastUtils::showToast(QStringLiteral("No sound output on this computer. Connect speakers or headphones to listen"));
        break;
    }
}

// Mirrors the choice made in listen: a story with a clip is judged by the player, one without by
// the reader. The result is empty when neither is at work on a visible story.
QString CurrentAffairsScreenState::listeningStoryId() const
{
    const bool hi = hindi();
    const std::optional<QString> speaking = CaStoryReader::instance().speakingId();
    const ChatAudioPlayer &player = ChatAudioPlayer::instance();
    for (const CaStory &story : visibleStories()) {
        const bool hasClip = hi ? story.audioHi.has_value() : story.audio.has_value();
        if (!hasClip && speaking == story.id) return story.id;
        // A clip that is still idle or loading counts as well, so the story is marked from the
        // first tap, and listen treats a second tap in that time as a cancel. A paused clip is not
        // marked.
        if (hasClip && player.isCurrent(storyAudioId(story))
            && (player.playing() || player.processingState() == ChatAudioPlayer::Processing::idle
                || player.processingState() == ChatAudioPlayer::Processing::loading))
            return story.id;
    }
    return {};
}

void CurrentAffairsScreenState::openDayQuiz()
{
    const auto &d = m_cubit->state().day;
    if (!d || !d->quiz) return;
    // An attempted quiz opens its analysis, another one the test itself.
    openQuiz(*d->quiz, d->date, d->quiz->isAttempted);
}

void CurrentAffairsScreenState::openQuizFromPrompt()
{
    m_showQuizPrompt = false;
    emit changed();
    const auto &d = m_cubit->state().day;
    if (!d || !d->quiz) return;
    // Passes false for review because promptQuiz does not offer a quiz that was attempted;
    // openQuiz still checks the lock.
    openQuiz(*d->quiz, shownDay(), false);
}

void CurrentAffairsScreenState::closeQuizPrompt()
{
    m_showQuizPrompt = false;
    emit changed();
}

// Opens either the analysis of a quiz (review) or the test. Only the test leads to a refresh and
// to afterQuiz when its page closes, since looking at an analysis changes nothing.
void CurrentAffairsScreenState::openQuiz(const CaQuiz &quiz, QDate date, bool review, std::function<void()> afterQuiz)
{
    // A review skips the lock: it shows a quiz already taken.
    if (!review && quizLocked(date, quiz)) {
        ToastUtils::showToast(QStringLiteral("Unlocks after today's video, audio, PDF or all stories"));
        return;
    }
    // The page's callback can run after this screen is gone; it holds this guarded pointer, not a
    // bare this.
    const QPointer<CurrentAffairsScreenState> self(this);
    if (review) {
        appRouter().pushPlainPage(QStringLiteral("TestAnalysisScreen"),
                                  {{QStringLiteral("seriesId"), quiz.seriesId},
                                   {QStringLiteral("packageId"), QVariant()},
                                   {QStringLiteral("categoryId"), QVariant()},
                                   {QStringLiteral("isTestGenerator"), false},
                                   {QStringLiteral("pattern"), int(TestPattern::old)},
                                   {QStringLiteral("testTitle"), QVariant()},
                                   {QStringLiteral("initialSection"), int(AnalysisSection::overview)},
                                   {QStringLiteral("feedbackParent"), QVariant()}});
        return;
    }
    // Reported after the lock check and past the review branch, so refused taps and reviews do not
    // count as started tests.
    AppEvents::testStarted(quiz.seriesId, QStringLiteral("daily-quiz"));
    appRouter().pushPlainPage(QStringLiteral("StartTestScreenTestRanking"),
                              {{QStringLiteral("language"), QStringLiteral("English")},
                               {QStringLiteral("testId"), quiz.seriesId},
                               {QStringLiteral("batchId"), QVariant()},
                               {QStringLiteral("scopeId"), QVariant()},
                               {QStringLiteral("courseId"), QVariant()},
                               {QStringLiteral("analysisDate"), QVariant()},
                               {QStringLiteral("categoryId"), QStringLiteral("0")},
                               {QStringLiteral("packageId"), QVariant()},
                               {QStringLiteral("testType"), QStringLiteral("daily-quiz")},
                               {QStringLiteral("isTestGenerator"), false},
                               {QStringLiteral("pattern"), int(TestPattern::old)},
                               {QStringLiteral("testInstruction"), QVariant()},
                               {QStringLiteral("isResume"), false}},
                              [self, date, afterQuiz](const QVariant &) {
                                  if (!self) return;
                                  // Started, not waited for: afterQuiz runs while the new data may
                                  // still be on its way.
                                  self->refreshAfterQuiz(date);
                                  if (afterQuiz) afterQuiz();
                              });
}

// Brings the quiz's result into what is shown: the day first, then the library's figures.
QCoro::Task<> CurrentAffairsScreenState::refreshAfterQuiz(QDate date)
{
    // A quiz opened for another date leaves the shown day as it is, so no reload is needed.
    if (m_cubit->state().day && m_cubit->state().day->date == date) {
        // The screen may be destroyed during the wait; leaving here keeps the next line from
        // reading m_cubit through a dead object.
        if ((co_await settle(this, m_cubit->refreshDay())).ownerGone) co_return;
    }
    // Asked for again only when the figures were loaded before; otherwise they are loaded when the
    // library is opened.
    if (m_cubit->state().library) co_await m_cubit->loadLibrary(true);
}

// Offers the quiz when the stories are through, if there is one that is neither attempted nor
// locked.
void CurrentAffairsScreenState::promptQuiz()
{
    const auto &d = m_cubit->state().day;
    if (!d || !d->quiz || d->quiz->isAttempted) return;
    if (quizLocked(d->date, *d->quiz)) return;
    if (m_promptedDay && *m_promptedDay == d->date) return;
    // Noted only when the prompt really opens, so a quiz that was still locked can be offered on a
    // later try. After that the same day does not prompt again, however often its end is reached.
    m_promptedDay = d->date;
    m_showQuizPrompt = true;
    emit changed();
}

void CurrentAffairsScreenState::toggleSaved(int page)
{
    const QList<CaStory> list = visibleStories();
    if (page < 1 || page > list.size()) return;
    saveStory(list.at(page - 1));
}

// The story is a copy, since the list it came from may change while the server is asked.
QCoro::Task<> CurrentAffairsScreenState::saveStory(CaStory story)
{
    std::optional<QCoro::Task<bool>> change = m_cubit->toggleBookmark(story);
    // Without a task there is nothing to wait for, and no toast appears.
    if (!change) co_return;
    // The toast goes through the application's messenger, also after the
    // screen closed.
    try {
        // The awaited value is the new state, not success: false means the bookmark was removed. A
        // failure arrives as an exception.
        const bool saved = co_await std::move(*change);
        ToastUtils::showToast(saved ? QStringLiteral("Saved to bookmarks") : QStringLiteral("Removed from bookmarks"));
    } catch (...) {
        ToastUtils::showToast(QStringLiteral("Couldn't update bookmark."));
    }
}

QString CurrentAffairsScreenState::shareText(const CaStory &story) const
{
    // Title, summary and closing line all follow the language shown.
    const bool hi = hindi();
    QString base = Settings::productWebUrl();
    // The setting may come with or without the slash; the shared address ends in exactly the one
    // it has or the one added here.
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return story.title(hi) + QStringLiteral("\n\n") + caPlainText(story.summary(hi)) + QStringLiteral("\n\n")
           + (hi ? QStringLiteral("Zolvani ऐप पर रोज़ के करेंट अफेयर्स पढ़ें:") : QStringLiteral("Read daily current affairs on the Zolvani app:"))
           + QLatin1Char('\n') + base;
}

void CurrentAffairsScreenState::shareStory(int page)
{
    const QList<CaStory> list = visibleStories();
    if (page < 1 || page > list.size()) return;
    const ShareStatus status = ShareSheet::instance().share(shareText(list.at(page - 1)), QString(), QString());
    // The dialog says what it did; only a share with nowhere to go is told here.
    if (status == ShareStatus::unavailable) ToastUtils::showToast(QStringLiteral("No app found to share"));
}

void CurrentAffairsScreenState::switchLanguage()
{
    setLanguage(hindi() ? QStringLiteral("English") : QStringLiteral("Hindi"));
}

// Changes the language on the screen without storing it. storeLanguage uses this to go back after
// a failed save, where setLanguage would start another save.
void CurrentAffairsScreenState::applyLanguage(const QString &value)
{
    CaStoryReader::instance().stop();
    stopStoryAudio();
    // A story's speech or clip belongs to the old language and is stopped above, while the day's
    // clip goes on if the new language would pick the same one.
    stopDayAudioFor(value == QLatin1String("Hindi"));
    m_language = value;
    emit changed();
}

// Shows the new language at once and stores it 700 ms later. Switching to Hindi and back to
// English within that time makes one save, of English.
void CurrentAffairsScreenState::setLanguage(const QString &value)
{
    applyLanguage(value);
    if (m_languageSave) m_clock->cancel(*m_languageSave);
    // Quick switches store only the last one.
    m_languageSave = m_clock->callLater(700, this, [this, value] {
        // Cleared as soon as the timer fires, or onPageClosed would take the choice for one still
        // waiting and store it a second time.
        m_languageSave.reset();
        storeLanguage(value, false);
    });
}

void CurrentAffairsScreenState::chooseLanguage(const QString &value)
{
    // An empty value keeps the present language but still sends it to be stored, so leaving the
    // choice open counts as choosing what is shown.
    setLanguage(value.isEmpty() ? m_language : value);
    m_languageTipShown = true;
    emit changed();
    emit showLanguageTip();
}

// Takes up the language stored on this device, or has the student asked for one when there is
// none.
QCoro::Task<> CurrentAffairsScreenState::loadLanguage()
{
    const std::optional<AppLanguage> language = app_language::current(m_prefs);
    if (!language) {
        // Emitted from the event loop, not from within componentComplete, so the view has finished
        // being set up when the question comes.
        QTimer::singleShot(0, this, [this] { emit askLanguage(); });
        co_return;
    }
    m_language = app_language::caValue(*language);
    emit changed();
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    // A profile that already holds a language the app knows is left alone; only an empty or
    // unknown one gets the device's choice.
    if (user && app_language::fromCode(user->language)) {
        m_savedLanguage = language;
        co_return;
    }
    // The choice made on this device goes up to the profile.
    const auto outcome = co_await settle(this, app_language::save(*language, m_prefs));
    if (outcome.failure) LoggingManager::logError(QStringLiteral("current affairs language move-up failed"), outcome.failure);
    else if (!outcome.ownerGone) m_savedLanguage = language;
}

// Saves the choice and, while the screen is open, turns the display back when that fails. closing
// tells that the page is on its way out.
QCoro::Task<> CurrentAffairsScreenState::storeLanguage(QString value, bool closing)
{
    // A value that names no known language is stored as English.
    const AppLanguage language = app_language::fromCaValue(value).value_or(AppLanguage::english);
    const std::optional<AppLanguage> known = m_savedLanguage;
    // Copied into the coroutine because the stored language is read after the wait, when the
    // screen and its m_prefs may be gone.
    const SharedPreferenceManager prefs = m_prefs;
    // The save may outlive the screen (it runs on close): what was saved
    // last is read from the screen while it is there.
    const QPointer<CurrentAffairsScreenState> screen(this);
    const auto outcome = co_await settle(this, app_language::save(language, prefs, [screen, known, language] {
                                             return (screen ? screen->m_savedLanguage : known) == language;
                                         }));
    if (!outcome.failure) {
        // Members may be written only while the owner lives; the save itself has succeeded either
        // way.
        if (!outcome.ownerGone) m_savedLanguage = language;
        co_return;
    }
    // On the way out there is no display to turn back, so the failure goes to the log alone.
    if (closing) {
        LoggingManager::logError(QStringLiteral("current affairs saveLanguage on close failed"), outcome.failure);
        co_return;
    }
    LoggingManager::logError(QStringLiteral("current affairs saveLanguage failed"), outcome.failure);
    // Back to what is stored, unless the student switched again meanwhile.
    const std::optional<AppLanguage> stored = app_language::current(prefs);
    // ownerGone has to be tested first, since the other two tests read members. A language that
    // differs from value means a newer choice was made, which has a save of its own and must not
    // be undone.
    if (outcome.ownerGone || m_cubit->isClosed() || m_language != value) co_return;
    applyLanguage(app_language::caValue(stored.value_or(AppLanguage::english)));
    ToastUtils::showToast(QStringLiteral("Couldn't change the language. Check your connection."));
}

// Changes the exam filter and returns to the overview. Pages count the filtered list, so under
// another filter the same page number could name a different story.
void CurrentAffairsScreenState::setExam(const std::optional<QString> &examId)
{
    // An unchanged filter returns early, so the student is not thrown back to the overview for
    // nothing.
    if (examId == m_examId) return;
    m_examId = examId;
    setPage(0);
    // Emitted before turnTo, so the view has taken in the new list of pages when it is told to
    // turn.
    emit changed();
    emit turnTo(0, false);
}

// Keeps the same order as setExam: filter, page, changed, turnTo. The comparison is between sets,
// so the order in which topics were chosen plays no part.
void CurrentAffairsScreenState::setCategories(const QSet<QString> &categories)
{
    if (categories == m_categories) return;
    m_categories = categories;
    setPage(0);
    emit changed();
    emit turnTo(0, false);
}

// Each setter emits for itself, and only if its filter was on; with both on, the view is told to
// turn to the overview twice.
void CurrentAffairsScreenState::clearFilters()
{
    setExam(std::nullopt);
    setCategories({});
}

#include "moc_current_affairs_screen_state.cpp"
