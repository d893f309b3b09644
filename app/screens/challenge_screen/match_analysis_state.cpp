/*
 * Fetches the report of a match and its topic analysis, then derives the page's texts from them on
 * demand. start runs once and calls load, which refresh repeats; load fills m_report and m_topics
 * and emits changed, the one signal behind the properties. The getters for either player go
 * through you and opponent, which give null unless studentFound holds, so they fall back to empty
 * values. view picks what the page shows, and only its "result" schedules a sound.
 */
#include "screens/challenge_screen/match_analysis_state.h"

#include "core/async/owned_task.h"
#include "network/api_manager.h"
#include "network/api_methods.h"
#include "persistence/user_data_helper.h"
#include "screens/challenge_screen/challenge_sounds.h"
#include "utils/format/formatting.h"
#include "utils/time/clock.h"
#include "utils/widgets/my_widget.h"

namespace {

const QString kVictory = QStringLiteral("victory.wav");
const QString kLost = QStringLiteral("lost.wav");

// Fixed notation with two places, so 12.5 reads "12.50".
QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

// Equal values mark both sides as better, so neither looks beaten. With lowerIsBetter, times of 90
// and 120 set only youBetter; 90 and 90 set both flags.
QVariantMap row(const QString &label, const QString &you, const QString &opponent, double yours, double theirs,
                bool lowerIsBetter)
{
    const bool equal = yours == theirs;
    const bool youBetter = equal || (lowerIsBetter ? yours < theirs : yours > theirs);
    const bool opponentBetter = equal || !youBetter;
    return QVariantMap{{"label", label}, {"you", you}, {"opponent", opponent}, {"youBetter", youBetter},
                       {"opponentBetter", opponentBetter},
                       {"spoken", label + QStringLiteral(": you ") + you + QStringLiteral(", opponent ") + opponent}};
}

QVariantMap topicSection(const QString &title, const QString &tone, const QList<TopicAnalysisItem> &items)
{
    QVariantList topics;
    for (const TopicAnalysisItem &item : items)
        topics << QVariantMap{{"name", item.topicName},
                              {"percent", DoubleFormatting::toStringWithoutTrailingZeros(item.percentage) + QLatin1Char('%')}};
    return QVariantMap{{"title", title}, {"tone", tone}, {"topics", topics}};
}

} // namespace

MatchAnalysisState::MatchAnalysisState(QObject *parent)
    : QObject(parent), m_sounds(std::make_unique<ChallengeSounds>(QStringList{kVictory, kLost}))
{
}

// Defined here, where ChallengeSounds is a complete type, because the unique_ptr member has to
// delete it.
MatchAnalysisState::~MatchAnalysisState()
{
    if (m_sfx) m_sounds->close();
}

void MatchAnalysisState::setRoom(const QVariant &value)
{
    m_roomValue = value;
    // A variant holding some other type gives a null pointer, and load then uses an empty series
    // id.
    m_room = value.value<std::shared_ptr<const ChallengeRoomModel>>();
    emit changed();
}

void MatchAnalysisState::setSfxEnabled(bool on)
{
    // The choice is fixed once start has run: start opens the player by this flag and the
    // destructor closes it by the same one.
    if (m_started || m_sfx == on) return;
    m_sfx = on;
    emit changed();
}

// QML calls this after the initial property values are set, so the room and the sound choice are
// in place before the first load.
void MatchAnalysisState::componentComplete()
{
    placeIn(this);
    start();
}

void MatchAnalysisState::start()
{
    if (m_started) return;
    m_started = true;
    if (m_sfx) m_sounds->open();
    const auto &user = UserDataHelper::getInstance().user();
    // Without a user the id stays empty, and studentFound then refuses every report.
    m_currentUserId = user ? user->userId : QString();
    load();
}

QCoro::Task<> MatchAnalysisState::load()
{
    m_loading = true;
    emit changed();
    // The room comes from the other side of the socket: its ids are path
    // segments, never path.
    const QString seriesId = ApiMethods::segment(m_room ? m_room->seriesId : QString());
    // Both requests are created before the first co_await, so asking for the topics does not have
    // to wait for the report's answer.
    auto reportTask = ApiManager::getInstance().hostGet(ApiHost::challenge, QStringLiteral("user-test/prepare-leaderboard-test/") + seriesId);
    auto topicTask = ApiManager::getInstance().hostGet(
        ApiHost::challenge, QStringLiteral("user-test/get-strengths-weaknesses/%1/%2/1").arg(ApiMethods::segment(m_currentUserId), seriesId));
    const auto reportReply = co_await settle(this, std::move(reportTask));
    // The owner may be gone after each wait, so this is checked before any member is touched
    // again.
    if (reportReply.ownerGone) co_return;
    const auto topicReply = co_await settle(this, std::move(topicTask));
    if (topicReply.ownerGone) co_return;
    bool failed = !reportReply.succeeded();
    if (!failed) {
        try {
            m_report = MatchReportResponse::fromJson(reportReply.value->toObject()).data;
            // Tested only after the report is stored, so a failed topic request still leaves a
            // report to show. The throw merely leads to the same snack bar as a parsing error.
            if (!topicReply.succeeded()) throw std::runtime_error("topics");
            const TopicAnalysisResponse topics = TopicAnalysisResponse::fromJson(topicReply.value->toObject());
            if (topics.data) m_topics = *topics.data;
        } catch (...) {
            // Each member is assigned only after its answer was parsed, so a refresh that fails
            // here keeps the earlier value of whatever it could not replace.
            failed = true;
        }
    }
    m_loading = false;
    emit changed();
    if (failed) MyWidget::showErrorSnackBar(this, QStringLiteral("Failed to load match report."));
    // Asked after the new report is in place. A refresh that ends in the result view schedules the
    // clip again.
    if (view() == QLatin1String("result")) scheduleResultSound();
}

void MatchAnalysisState::scheduleResultSound()
{
    if (!m_sfx) return;
    // Picked now and captured, so a report arriving within the 500 ms does not change the clip.
    const QString clip = resultClip();
    (m_clock ? *m_clock : Clock::system()).callLater(500, this, [this, clip] {
        if (m_sfx) m_sounds->play(clip);
    });
}

// The != between the two comparisons works as an exclusive or. For student 7, seats 7 and 9 give
// true != false, which is found; seats 7 and 7 give true != true, which is not. An empty own id is
// refused first, as it could match a seat without an id.
bool MatchAnalysisState::studentFound() const
{
    // Exactly one seat is the student's: a report naming the student in both
    // has no opponent, one naming neither is another pairing's.
    return m_report && m_report->user1Data && m_report->user2Data && !m_currentUserId.isEmpty()
           && ((m_report->user1Data->userId == m_currentUserId) != (m_report->user2Data->userId == m_currentUserId));
}

// The pointer leads into m_report, so it must not be kept across a load that stores a new report.
// studentFound has already made sure that both entries exist.
const MatchUserData *MatchAnalysisState::you() const
{
    if (!studentFound()) return nullptr;
    return m_report->user1Data->userId == m_currentUserId ? &*m_report->user1Data : &*m_report->user2Data;
}

const MatchUserData *MatchAnalysisState::opponent() const
{
    if (!studentFound()) return nullptr;
    return m_report->user1Data->userId == m_currentUserId ? &*m_report->user2Data : &*m_report->user1Data;
}

QString MatchAnalysisState::view() const
{
    // "waiting" also covers having no report at all, as after a failed first load, not just a
    // match that has not ended.
    if (!m_report || !m_report->ended()) return QStringLiteral("waiting");
    return studentFound() ? QStringLiteral("result") : QStringLiteral("message");
}

QString MatchAnalysisState::messageTitle() const
{
    // With both entries present, the message view can only come from the ids; otherwise an entry
    // is missing. messageText splits the cases by the same test.
    if (m_report && m_report->user1Data && m_report->user2Data) return QStringLiteral("This match isn't yours");
    return QStringLiteral("Couldn't load this match");
}

QString MatchAnalysisState::messageText() const
{
    if (m_report && m_report->user1Data && m_report->user2Data)
        return QStringLiteral("Neither player of this report is the signed-in student.");
    return QStringLiteral("Pull back and open the report again.");
}

QString MatchAnalysisState::outcome() const
{
    if (!m_report) return {};
    // Decided by the winner's id alone, never by comparing scores. An id that is neither empty,
    // "tie" nor the student's counts as lost, so the answer has meaning only where the student is
    // one of the players.
    if (m_report->winnerId.isEmpty() || m_report->winnerId == QLatin1String("tie")) return QStringLiteral("tie");
    return m_report->winnerId == m_currentUserId ? QStringLiteral("won") : QStringLiteral("lost");
}

QString MatchAnalysisState::headline() const
{
    const QString o = outcome();
    if (o == QLatin1String("tie")) return QStringLiteral("Challenge tied");
    return o == QLatin1String("won") ? QStringLiteral("You won") : QStringLiteral("You lost");
}

// Only a loss selects the other clip, so a tie plays the victory one.
QString MatchAnalysisState::resultClip() const { return outcome() == QLatin1String("lost") ? kLost : kVictory; }

QString MatchAnalysisState::statusLine() const
{
    const MatchUserData *me = you();
    if (!me) return {};
    switch (me->challengeStatus) {
    case ChallengeStatus::disqualify: return QStringLiteral("Disqualified: Scored less than 8 marks");
    case ChallengeStatus::did_not_finish: return QStringLiteral("Disqualified: You left the match");
    case ChallengeStatus::qualify: break;
    }
    return {};
}

QString MatchAnalysisState::yourScore() const { return you() ? twoDecimals(you()->totalObtained) : QString(); }
QString MatchAnalysisState::opponentScore() const { return opponent() ? twoDecimals(opponent()->totalObtained) : QString(); }
QString MatchAnalysisState::opponentName() const { return opponent() ? opponent()->firstName : QString(); }
QString MatchAnalysisState::yourPicture() const { return you() ? you()->profilePic : QString(); }
QString MatchAnalysisState::opponentPicture() const { return opponent() ? opponent()->profilePic : QString(); }

QString MatchAnalysisState::scoreSpoken() const
{
    // you and opponent are either both set or both null, so one test covers the two.
    if (!you()) return {};
    return QStringLiteral("You %1, %2 %3").arg(yourScore(), opponentName(), opponentScore());
}

QVariantList MatchAnalysisState::comparisonRows() const
{
    const MatchUserData *me = you();
    const MatchUserData *them = opponent();
    if (!me || !them) return {};
    using DoubleFormatting::toStringWithoutTrailingZeros;
    // The flags come from the raw numbers, not from the texts. Attempted compares the attempted
    // counts and ignores the totals printed after the slash; time is the one row where the lower
    // value wins.
    return {row(QStringLiteral("Score"), toStringWithoutTrailingZeros(me->totalObtained),
                toStringWithoutTrailingZeros(them->totalObtained), me->totalObtained, them->totalObtained, false),
            row(QStringLiteral("Accuracy"), toStringWithoutTrailingZeros(me->accuracy) + QLatin1Char('%'),
                toStringWithoutTrailingZeros(them->accuracy) + QLatin1Char('%'), me->accuracy, them->accuracy, false),
            row(QStringLiteral("Attempted"), QStringLiteral("%1/%2").arg(me->totalAttempted).arg(me->totalQuestions),
                QStringLiteral("%1/%2").arg(them->totalAttempted).arg(them->totalQuestions), double(me->totalAttempted),
                double(them->totalAttempted), false),
            row(QStringLiteral("Time taken"), me->timeSpentStr, them->timeSpentStr, me->totalTime, them->totalTime, true)};
}

QVariantList MatchAnalysisState::topicSections() const
{
    QVariantList sections;
    if (!m_topics.strong.isEmpty()) sections << topicSection(QStringLiteral("Strong topics"), QStringLiteral("won"), m_topics.strong);
    if (!m_topics.average.isEmpty()) sections << topicSection(QStringLiteral("Average topics"), QStringLiteral("gold"), m_topics.average);
    if (!m_topics.weak.isEmpty()) sections << topicSection(QStringLiteral("Weak topics"), QStringLiteral("lost"), m_topics.weak);
    return sections;
}

#include "moc_match_analysis_state.cpp"
