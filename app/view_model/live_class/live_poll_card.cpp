/*
 * Runs the countdown and vote state of a poll card on top of a poll held by ChatProvider. Changing
 * the poll id, start time or clock goes through restart(), which derives the end time and hands
 * over to tick(), and tick() re-arms itself every second until the end. The poll is looked up by
 * id on each use and not kept, so the readers cope with a poll that is not there. Vote, ended flag
 * and time left are cached in members, and the changed signal tells QML to read everything again.
 */
#include "view_model/live_class/live_poll_card.h"

#include "core/router/app_router.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"
#include "view_model/live_class/chat_provider.h"

#include <algorithm>
#include <cmath>

LivePollCard::LivePollCard(QObject *parent) : QObject(parent)
{
    // A vote can also reach the store without vote() having run on this card. It is adopted only
    // while none is held, so a store update cannot replace the choice made here.
    connect(&ChatProvider::getInstance(), &ChatProvider::changed, this, [this] {
        if (!m_hasVoted && myVoteIndex() >= 0) {
            m_myVote = myVoteIndex();
            m_hasVoted = true;
        }
        emit changed();
    });
}

LivePollCard::~LivePollCard()
{
    // A pending tick is cancelled through m_clock, so a clock given to setClock() has to outlive
    // the ticks it still holds.
    if (m_ticker) m_clock->cancel(m_ticker);
}

void LivePollCard::setClock(Clock *clock)
{
    // The timer id belongs to the clock that issued it, so it must be cancelled before m_clock is
    // replaced. Null selects the system clock.
    if (m_ticker) m_clock->cancel(m_ticker);
    m_ticker = 0;
    m_clock = clock ? clock : &Clock::system();
    restart();
}

void LivePollCard::setPollId(const QString &id)
{
    if (id == m_pollId) return;
    m_pollId = id;
    restart();
    emit pollChanged();
}

void LivePollCard::setStart(qint64 start)
{
    if (start == m_start) return;
    m_start = start;
    restart();
    emit pollChanged();
}

void LivePollCard::setRoomId(const QString &id)
{
    // No restart here: the room is used only when a vote is sent and does not affect the
    // countdown.
    if (id == m_roomId) return;
    m_roomId = id;
    emit pollChanged();
}

// Recomputes everything from the current id and start, so the setters may run in either order. An
// id set while the start is still 0 gives an end shortly after the 1970 epoch, and the card reads
// as ended until the start arrives.
void LivePollCard::restart()
{
    if (m_ticker) m_clock->cancel(m_ticker);
    m_ticker = 0;
    const PollRef poll = ChatProvider::getInstance().findPoll(m_pollId);
    const qint64 duration = poll ? poll->duration : 0;
    m_end = QDateTime::fromMSecsSinceEpoch(m_start, Qt::UTC).addSecs(duration);
    m_myVote = myVoteIndex();
    m_hasVoted = m_myVote >= 0;
    m_ended = false;
    m_fraction = 0;
    m_secondsLeft = 0;
    if (m_end > m_clock->now()) tick();
    else m_ended = true;
    emit changed();
}

void LivePollCard::tick()
{
    // The timer that led here has fired, so its id is dropped first; otherwise a finished poll
    // would keep a stale id to cancel.
    m_ticker = 0;
    const PollRef poll = ChatProvider::getInstance().findPoll(m_pollId);
    // Whole seconds, cut towards zero: 59400 ms left shows 59, and 900 ms left gives 0, which
    // already ends the poll.
    const qint64 d = m_clock->now().msecsTo(m_end) / 1000;
    m_secondsLeft = int(std::max<qint64>(d, 0));
    const qint64 duration = poll ? poll->duration : 0;
    // With 45 of 60 seconds left this is 0.75. The check avoids dividing by zero, and the clamp
    // holds the value at 1 when the start still lies ahead.
    m_fraction = duration >= 1 ? std::clamp(double(m_secondsLeft) / double(duration), 0.0, 1.0) : 0.0;
    if (d <= 0) {
        m_ended = true;
        // The store's vote wins at the end, but if it has none the local choice stays marked.
        if (const int mine = myVoteIndex(); mine >= 0) m_myVote = mine;
    } else {
        // The emit sits in the callback because restart() calls tick() directly and emits once by
        // itself.
        m_ticker = m_clock->callLater(1000, this, [this] {
            tick();
            emit changed();
        });
    }
}

// 59 gives "59s remaining", 60 gives "1:00 remaining" and 125 gives "2:05 remaining". Minutes do
// not roll over into hours.
QString LivePollCard::formatTimeLeft(int s)
{
    if (s < 60) return QString::number(s) + QStringLiteral("s remaining");
    return QStringLiteral("%1:%2 remaining").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString LivePollCard::timeText() const
{
    return m_ended ? QStringLiteral("Poll ended") : formatTimeLeft(m_secondsLeft);
}

QString LivePollCard::question() const
{
    const PollRef poll = ChatProvider::getInstance().findPoll(m_pollId);
    return poll ? poll->question : QString();
}

// Returns the option's position, not its id. The result is -1 without a user id, poll or vote, and
// also when the voted option is not among the poll's options.
int LivePollCard::myVoteIndex() const
{
    const QString me = MyDevice::userId().value_or(QString());
    const PollRef poll = ChatProvider::getInstance().findPoll(m_pollId);
    if (me.isEmpty() || !poll) return -1;
    const auto vote = std::find_if(poll->votes.cbegin(), poll->votes.cend(), [&](const UserVotes &v) { return v.userId == me; });
    if (vote == poll->votes.cend()) return -1;
    for (int i = 0; i < poll->options.size(); ++i)
        if (poll->options.at(i).id == vote->optionId) return i;
    return -1;
}

double LivePollCard::votePercentage(int index) const
{
    const PollRef poll = ChatProvider::getInstance().findPoll(m_pollId);
    if (!poll || poll->votes.isEmpty() || index < 0 || index >= poll->options.size()) return 0;
    const QString id = poll->options.at(index).id;
    const auto count = std::count_if(poll->votes.cbegin(), poll->votes.cend(), [&](const UserVotes &v) { return v.optionId == id; });
    return std::clamp(double(count) / double(poll->votes.size()), 0.0, 1.0);
}

// A correct option is green whether chosen or not, and other unchosen ones are grey. A chosen
// option that is not correct turns red only if the poll marks some option correct; in a poll
// without a right answer it gets the neutral dark colour.
QString LivePollCard::resultColor(int index) const
{
    const PollRef poll = ChatProvider::getInstance().findPoll(m_pollId);
    if (!poll) return QStringLiteral("#9E9E9E");
    if (poll->options.at(index).isCorrect) return QStringLiteral("#33A852");
    if (index != m_myVote) return QStringLiteral("#9E9E9E");
    const bool anyCorrect = std::any_of(poll->options.cbegin(), poll->options.cend(), [](const LivePollOption &o) { return o.isCorrect; });
    return anyCorrect ? QStringLiteral("#FF0032") : QStringLiteral("#151F42");
}

QVariantList LivePollCard::options() const
{
    QVariantList out;
    const PollRef poll = ChatProvider::getInstance().findPoll(m_pollId);
    if (!poll) return out;
    for (int i = 0; i < poll->options.size(); ++i) {
        // The share is taken over votes cast: 3 of 8 votes give 0.375, shown as "38%". Options are
        // rounded separately, so three equal shares show 33% each and add up to 99%.
        const double share = votePercentage(i);
        out.append(QVariantMap{{QStringLiteral("text"), poll->options.at(i).option},
                               {QStringLiteral("share"), share},
                               {QStringLiteral("percentText"), QString::number(std::lround(share * 100)) + QLatin1Char('%')},
                               {QStringLiteral("resultColor"), resultColor(i)},
                               {QStringLiteral("isMine"), i == m_myVote}});
    }
    return out;
}

QVariantList LivePollCard::leaderboard() const
{
    QVariantList out;
    const PollRef poll = ChatProvider::getInstance().findPoll(m_pollId);
    if (!poll) return out;
    // The stable sort keeps votes with equal timestamps in the order the store had them.
    std::stable_sort(poll->votes.begin(), poll->votes.end(), [](const UserVotes &a, const UserVotes &b) { return a.timestamp < b.timestamp; });
    const QString me = MyDevice::userId().value_or(QString());
    for (const UserVotes &v : poll->votes)
        out.append(QVariantMap{{QStringLiteral("userName"), v.userName},
                               {QStringLiteral("time"), QString::number(double(v.timestamp - m_start) / 1000.0, 'f', 2) + QStringLiteral(" s")},
                               {QStringLiteral("isMine"), !me.isEmpty() && v.userId == me}});
    return out;
}

void LivePollCard::openLeaderboard()
{
    if (MyDevice::userId().value_or(QString()).isEmpty())
        LoggingManager::logFatal(QStringLiteral("LivePollCard: leaderboard without a signed-in user"));
    appRouter().pushPlainPage(QStringLiteral("ChatPollLeaderboardWidget"), {{QStringLiteral("votes"), leaderboard()}});
}

bool LivePollCard::vote(int index)
{
    const PollRef poll = ChatProvider::getInstance().findPoll(m_pollId);
    // One vote per poll and only before the end. The index is checked here because the option is
    // read from the list right after.
    if (m_hasVoted || m_ended || !poll || index < 0 || index >= poll->options.size()) return false;
    // Counted as voted only once the vote left: a vote that never reached
    // the room can be given again.
    if (!ChatProvider::getInstance().submitPollAnswer(poll->options.at(index).id, m_pollId, m_roomId)) return false;
    m_myVote = index;
    m_hasVoted = true;
    emit changed();
    return true;
}

#include "moc_live_poll_card.cpp"
