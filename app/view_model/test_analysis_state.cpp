/*
 * Loads one test's analysis and publishes it as a map of ready-made values for the page. start()
 * leads through the attempt count and the test's details to the result; the rank, cohort and
 * mentor note follow, and comparison, toppers and chapters wait until the page reports them near.
 * Loaders await through settle(), return if the owner is gone, and drop replies whose generation
 * counter has moved on, since the user may have switched attempt or zone meanwhile. They then
 * write the members and call publish() with the blocks that changed.
 */
#include "view_model/test_analysis_state.h"

#include "analytics/app_events.h"
#include "core/async/awaitable_value.h"
#include "core/async/owned_task.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "repository/test_result_repository.h"
#include "utils/html/editor_html_rules.h"
#include "utils/html/html_sanitizer.h"
#include "utils/logging/logging_manager.h"
#include "view_model/attempt_pdf_view_model.h"
#include "view_model/test_analysis_figures.h"
#include "view_model/test_series_view_model.h"
#include "view_model/weak_question_html.h"
#include "utils/format/formatting.h"

#include <QGuiApplication>

#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace test_analysis_state {

const QString somethingWrong = QStringLiteral("Something went wrong try again later");
const QString noInternet = QStringLiteral("Check internet connection");
constexpr qint64 mentorRetryMs = 6000;

void logFailure(const char *loader, std::exception_ptr failure)
{
    LoggingManager::logError(QStringLiteral("TestAnalysisScreen.") + QString::fromLatin1(loader), failure);
}

// The text the error view shows for a failure.
QString loadErrorText(std::exception_ptr error)
{
    const QString text = failures::textOf(error);
    // A failure with a text of its own shows that text; an empty or bare generic one is replaced
    // by the fuller sentence.
    if (!text.isEmpty() && text != QLatin1String("Something went wrong")) return text;
    return text == noInternet ? noInternet : somethingWrong;
}

bool sameZone(const std::optional<RankingZone> &a, const std::optional<RankingZone> &b)
{
    // Two absent zones are the same choice, and one absent is a different one. Zones are matched
    // by id alone, so a changed name or cut-off does not count as a switch.
    if (!a || !b) return !a && !b;
    return a->zoneId == b->zoneId;
}

QVariant optionalNumber(const std::optional<double> &value) { return value ? QVariant(*value) : QVariant(); }

// Declared ahead because the definition further down uses a qualified name, which needs an earlier
// declaration inside the namespace.
QCoro::Task<> mentorRetryDelay();

} // namespace test_analysis_state

namespace tas = test_analysis_state;
namespace af = analysis_figures;

// Returned by reference so that a caller can put another clock in place; null means the system
// clock. The pointer is not owned here, so a clock set through it must outlive the waits started
// on it.
Clock *&TestAnalysisState::clockOverride()
{
    static Clock *clock = nullptr;
    return clock;
}

// The wait before the mentor note is asked again; runs on nothing of the
// screen, so a screen closed meanwhile is left alone.
QCoro::Task<> tas::mentorRetryDelay()
{
    Clock &clock = TestAnalysisState::clockOverride() ? *TestAnalysisState::clockOverride() : Clock::system();
    AwaitableValue<> due;
    // The callback sets its own copy of `due` while the coroutine awaits this one, which relies on
    // copies sharing one state.
    clock.callLater(tas::mentorRetryMs, nullptr, [due]() mutable { due.set(); });
    co_await due;
}

// Publishing at once puts the keys into the map before a page binds to them. There is no result
// yet, so the blocks are empty values.
TestAnalysisState::TestAnalysisState(QObject *parent) : QObject(parent), m_viewFields(this) { publish(AllBlocks); }

void TestAnalysisState::start()
{
    // Later calls do nothing. The test, package and category ids have to be in place before the
    // first call, since the loaders read them straight from the members.
    if (m_started) return;
    m_started = true;
    m_userId = MyDevice::userId().value_or(QString());
    // Without a user there is nothing to ask for, so the loading state ends here. start() will not
    // run again; reload() is the way on, as it reads the user id anew.
    if (m_userId.isEmpty()) {
        m_loading = false;
        publish(HeadOnly);
        return;
    }
    // A note for getResult(), which sends the zone request along with its own and clears the flag.
    m_zonesWanted = true;
    getAttemptCount();
}

// --- Loaders --------------------------------------------------------------------------------------

QCoro::Task<> TestAnalysisState::getAttemptCount()
{
    // The test's details need nothing of the count: they are asked for at
    // the same time, or the screen would wait for one answer after the other.
    DetailsReply details = TestResultRepository::getInstance().getUserTestDetails(m_seriesId);
    // After an await this object may be gone, so ownerGone has to be tested before a member is
    // touched. The log call may stand before that test because it is a free function and uses only
    // the outcome.
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().getTestAttemptCount(m_seriesId));
    if (outcome.failure) tas::logFailure("_getAttemptCount", outcome.failure);
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        showLoadError(outcome.failure);
        co_return;
    }
    const std::optional<GetAttemptCountResponse> &reply = *outcome.value;
    // A reply that arrived but held nothing readable ends like a failure, with the general text.
    if (!reply) {
        showLoadErrorText(tas::somethingWrong);
        co_return;
    }
    // A count beyond any real student's would only flood the attempt menu.
    m_attemptCount = int(std::clamp<qint64>(reply->attemptedCount, 0, 999));
    // Starts on the highest attempt: a count of 3 opens attempt 3. A count of 0 still gives 1,
    // because the requests need an attempt number.
    m_chosenAttempt = std::max(1, m_attemptCount);
    publish(HeadOnly);
    co_await getUserTestDetails(std::move(details));
}

// `sent` is a request already under way, handed over by getAttemptCount(). Without it, as from
// reload() or selectAttempt(), a new one is made.
QCoro::Task<> TestAnalysisState::getUserTestDetails(std::optional<DetailsReply> sent)
{
    // selectAttempt() raises the counter. If it was 0 at the request and is 1 when the reply
    // comes, the reply belongs to a choice the user has left and is dropped; the newer request
    // publishes instead.
    const int asked = m_attemptGeneration;
    m_processingMessage.reset();
    const auto outcome = co_await settle(
        this, sent ? std::move(*sent) : TestResultRepository::getInstance().getUserTestDetails(m_seriesId));
    if (outcome.failure) tas::logFailure("_getUserTestDetails", outcome.failure);
    if (outcome.ownerGone || asked != m_attemptGeneration) co_return;
    if (outcome.failure) {
        showLoadError(outcome.failure);
        co_return;
    }
    const std::optional<GetUserTestDetailsResponse> &reply = *outcome.value;
    if (!reply) {
        showLoadErrorText(tas::somethingWrong);
        co_return;
    }
    // No data is not treated as an error: loading ends and publish() supplies the empty text.
    if (!reply->data) {
        m_loading = false;
        publish(HeadOnly);
        co_return;
    }
    if (!reply->data->test_name.isEmpty()) m_testTitle = reply->data->test_name;
    // An empty or malformed date gives an invalid QDateTime, which counts as no gate at all.
    const QDateTime gate = QDateTime::fromString(reply->data->analysis_date, Qt::ISODateWithMs);
    // Before the analysis date the result is withheld. An earlier result is dropped, and raising
    // its version makes publish() rebuild the blocks as empty; the date itself goes into the empty
    // text and the subtitle.
    if (gate.isValid() && gate.toLocalTime() > QDateTime::currentDateTime()) {
        m_gateDate = gate.toLocalTime();
        m_result.reset();
        ++m_resultVersion;
        m_loading = false;
        publish(HeadOnly);
        co_return;
    }
    m_gateDate.reset();
    // From here on selectAttempt() goes straight to the result without asking for the details
    // again.
    m_gatePassed = true;
    publish(HeadOnly);
    co_await getResult();
}

QCoro::Task<> TestAnalysisState::getResult()
{
    const int asked = m_attemptGeneration;
    // The rank needs nothing of the result: it is asked for at the same time,
    // or the screen would wait for one answer after the other. It is taken
    // once the result is in, and only for the zone still chosen then.
    const int rankAsked = m_rankGeneration;
    std::optional<RankReply> rank;
    if (!m_isTestGenerator) rank = askRank();
    auto result = TestResultRepository::getInstance().getTestUserResult(m_chosenAttempt, m_seriesId, m_userId);
    // std::exchange reads and clears the flag in one step, so a later attempt switch does not ask
    // for the zones again. The request leaves before the await below and runs beside the result.
    if (std::exchange(m_zonesWanted, false)) getPackageZones();
    const auto outcome = co_await settle(this, std::move(result));
    if (outcome.failure) tas::logFailure("_getResult", outcome.failure);
    if (outcome.ownerGone || asked != m_attemptGeneration) co_return;
    if (outcome.failure) {
        m_result.reset();
        ++m_resultVersion;
        showLoadError(outcome.failure);
        co_return;
    }
    const std::optional<GetTestUserResultListResponse> &reply = *outcome.value;
    // Records that the current attempt has its answer, even an empty one. selectZone() compares
    // this with m_attemptGeneration to decide whether it may ask for a rank itself, so it must be
    // set before the early returns below.
    m_resultGeneration = asked;
    if (reply && reply->hasUserPdfResult)
        AttemptPdfViewModel::getInstance().seed(m_seriesId, reply->userPdfResult, true);
    if (!reply) {
        m_result.reset();
        ++m_resultVersion;
        showLoadErrorText(tas::somethingWrong);
        co_return;
    }
    // An answer without section rows means the result is still being worked out. The server's
    // message is shown, and retryResult() asks again.
    if (reply->data.isEmpty()) {
        m_processingMessage = reply->msg;
        m_result.reset();
        ++m_resultVersion;
        m_loading = false;
        publish(HeadOnly);
        co_return;
    }
    m_result = reply;
    // The raised version makes the next publish() rebuild the blocks whatever mask it is given,
    // which is why HeadOnly is enough at the end of this method.
    ++m_resultVersion;
    m_processingMessage.reset();
    // The predictor goes back to the student's own score, since a slider position chosen for
    // another attempt says nothing about this one.
    m_predictorScore.reset();
    trackScoreEvent();
    // The note leaves before the page takes the result in: building the
    // blocks holds the thread for a while.
    getMentorNote();
    // If the zone changed while the result was on its way, the early rank request is discarded and
    // getRankData() makes a new one for the zone chosen now.
    getRankData(rankAsked == m_rankGeneration ? std::move(rank) : std::nullopt);
    // The questions are fetched early here for the sake of a title: getQuestions() takes it from
    // the first section that names the series.
    if (m_testTitleArgument.isEmpty() && m_testTitle.isEmpty()) ensureQuestions();
    // A generated test has no rank request, so rankDataSettled(), which otherwise ends the
    // loading, is not reached.
    if (m_isTestGenerator) m_loading = false;
    publish(HeadOnly);
}

// Makes the request without awaiting it, so getResult() can hold the reply and take it up after
// the result. The zone is read at the call, which is why the caller must compare rank generations
// before using the answer.
TestAnalysisState::RankReply TestAnalysisState::askRank() const
{
    TestResultRepository &repository = TestResultRepository::getInstance();
    return m_chosenZone
        ? repository.getTestUserRankDataByZone(m_chosenAttempt, m_seriesId, m_userId, m_chosenZone->zoneId)
        : repository.getTestUserRankData(m_chosenAttempt, m_seriesId, m_userId);
}

QCoro::Task<> TestAnalysisState::getRankData(std::optional<RankReply> sent)
{
    if (m_isTestGenerator) co_return;
    const int asked = m_rankGeneration;
    const auto outcome = co_await settle(this, sent ? std::move(*sent) : askRank());
    if (outcome.failure) tas::logFailure("_getRankData", outcome.failure);
    // Raised by a zone switch as well as by an attempt switch. Returning without settling leaves
    // the loading state and the spinner to the newer request.
    if (outcome.ownerGone || asked != m_rankGeneration) co_return;
    // A missing rank must not hold the page back: the blocks are settled just as after an answer,
    // and m_rankData stays as it was.
    if (outcome.failure) {
        rankDataSettled();
        co_return;
    }
    m_rankData = *outcome.value;
    // Asked before the blocks take the rank in, for the same reason as the note.
    getCohortStats();
    rankDataSettled();
}

// The rank block has its answer (or its failure): the blocks that wait for it may start.
void TestAnalysisState::rankDataSettled()
{
    m_rankDataSettled = true;
    // For an ordinary test the page leaves its loading state here and not when the result arrives,
    // so the rank appears together with the score.
    m_loading = false;
    m_zoneSwitching = false;
    publish(KeyAnalysisBlock | OverviewBlock | CompareBlock | RanksBlock);
    // The page may have reported these blocks near before the rank was in. That report was stored,
    // so both loaders are tried again now.
    maybeLoadCompare();
    maybeLoadToppers();
}

QCoro::Task<> TestAnalysisState::getCohortStats()
{
    if (m_isTestGenerator || !m_result) co_return;
    const std::optional<RankingZone> zone = m_chosenZone;
    const int asked = m_rankGeneration;
    // Counts answers that can still change the height above the blocks loaded when near. It is
    // raised before the first suspension, so the publish in rankDataSettled() already reports
    // aboveSettled as false.
    ++m_awaitedAbove;
    const auto outcome = co_await settle(
        this, TestResultRepository::getInstance().getCohortStats(
                  m_chosenAttempt, m_seriesId, zone ? std::optional<QString>(zone->zoneId) : std::nullopt));
    if (outcome.failure) tas::logFailure("_getCohortStats", outcome.failure);
    if (outcome.ownerGone) co_return;
    // Lowered before the generation test because a stale answer must be counted off too. Otherwise
    // aboveSettled would stay false for the rest of the screen's life.
    --m_awaitedAbove;
    if (asked != m_rankGeneration) {
        // The stale figures are dropped, but if this was the last answer awaited the page still
        // has to hear that the layout has settled.
        if (m_awaitedAbove == 0) publish(HeadOnly);
        co_return;
    }
    // A failure clears the figures, and the blocks built from them then hide their cohort parts.
    m_cohort = outcome.failure ? std::nullopt : *outcome.value;
    publish(KeyAnalysisBlock | CompareBlock | CohortBlock);
}

QCoro::Task<> TestAnalysisState::getMentorNote()
{
    // Kept for the second ask, so both requests name the same attempt.
    const int attempt = m_chosenAttempt;
    const int asked = m_attemptGeneration;
    ++m_awaitedAbove;
    auto outcome = co_await settle(this, TestResultRepository::getInstance().getAttemptMentorNote(attempt, m_seriesId));
    if (outcome.failure) tas::logFailure("_getMentorNote", outcome.failure);
    if (outcome.ownerGone) co_return;
    // Only the first answer is counted. The repeat after the delay is left out, so the page does
    // not wait those seconds before treating its layout as settled.
    --m_awaitedAbove;
    if (asked != m_attemptGeneration) {
        if (m_awaitedAbove == 0) publish(HeadOnly);
        co_return;
    }
    if (outcome.succeeded()) {
        m_mentorNote = outcome.value->note;
        // A pending reply is published as well, so whatever note it carries shows during the wait.
        publish(MentorBlock);
        if (!outcome.value->pending) co_return;
        // The note is still being written: one more ask, 6 s later.
        if (!(co_await settle(this, tas::mentorRetryDelay())).succeeded() || asked != m_attemptGeneration) co_return;
        outcome = co_await settle(this, TestResultRepository::getInstance().getAttemptMentorNote(attempt, m_seriesId));
        if (outcome.failure) tas::logFailure("_getMentorNote", outcome.failure);
        if (outcome.ownerGone || asked != m_attemptGeneration) co_return;
        if (outcome.succeeded()) {
            m_mentorNote = outcome.value->note;
            publish(MentorBlock);
            co_return;
        }
    }
    // Reached when the first request failed or when the repeat did; in the second case a note
    // shown in between is taken away again.
    m_mentorNote.reset();
    publish(MentorBlock);
}

void TestAnalysisState::maybeLoadCompare()
{
    // Called when the block comes near and when the rank settles; whichever happens last starts
    // the load. m_compareStarted keeps it to one load until resetRankSections() clears it.
    if (!m_compareNear || !m_rankDataSettled || m_compareStarted || m_isTestGenerator) return;
    m_compareStarted = true;
    QString topperId;
    if (m_rankData && m_rankData->data && m_rankData->data->topperData)
        topperId = m_rankData->data->topperData->topper_id;
    // The topper's result is fetched only for somebody else. With no topper, or with the student
    // on top, the block is settled at once without a request.
    if (!topperId.isEmpty() && topperId != m_userId) {
        getTopperResult(topperId);
        return;
    }
    m_compareSettled = true;
    publish(CompareBlock);
}

// The id is a value because the coroutine outlives the caller's local string. The topper's attempt
// 1 is what the student is compared with, whichever attempt of their own is open.
QCoro::Task<> TestAnalysisState::getTopperResult(QString topperId)
{
    const int generation = m_rankGeneration;
    // A topper's result is never handed to the PDF state: that belongs to the student.
    const auto outcome =
        co_await settle(this, TestResultRepository::getInstance().getTestUserResult(1, m_seriesId, topperId));
    if (outcome.failure) tas::logFailure("_getTopperResult", outcome.failure);
    if (outcome.ownerGone || generation != m_rankGeneration) co_return;
    // A failure leaves the topper's result as it was. Marking the block settled then lets
    // compareView() give up its placeholder.
    if (!outcome.failure) m_topperResult = *outcome.value;
    m_compareSettled = true;
    publish(CompareBlock);
}

void TestAnalysisState::maybeLoadToppers()
{
    if (!m_rankersNear || !m_rankDataSettled || m_toppersStarted || m_isTestGenerator) return;
    m_toppersStarted = true;
    // With no rank data there is no list to ask for. Settling here ends the pending state in
    // ranksView().
    if (!m_rankData || !m_rankData->data) {
        m_toppersSettled = true;
        publish(RanksBlock);
        return;
    }
    getToppers(false);
}

QCoro::Task<> TestAnalysisState::getToppers(bool more)
{
    // A further page waits its turn, but a first page is asked for even during a load: it raises
    // the generation, and the older reply is then dropped.
    if (more && m_toppersLoading) co_return;
    if (!more) ++m_toppersGeneration;
    const int generation = m_toppersGeneration;
    const std::optional<RankingZone> zone = m_chosenZone;
    // m_toppersPage moves on only after a successful reply, so a failed page 3 is asked for again
    // as page 3 and no rows are skipped.
    const int page = more ? m_toppersPage + 1 : 1;
    m_toppersLoading = true;
    publish(RanksBlock);
    TestResultRepository &repository = TestResultRepository::getInstance();
    const auto outcome = co_await settle(this, zone ? repository.getTestTopperListByZone(page, m_seriesId, zone->zoneId)
                                                    : repository.getTestTopperList(page, m_seriesId));
    if (outcome.failure) tas::logFailure("_getToppers", outcome.failure);
    // The loading flag is left alone for a stale reply, since by now it belongs to the newer
    // request or was cleared by clearToppers().
    if (outcome.ownerGone || generation != m_toppersGeneration) co_return;
    if (outcome.failure) {
        // Rows already shown stay, and m_moreToppers is untouched, so a later scroll can try the
        // same page again.
        m_toppersLoading = false;
        m_toppersSettled = true;
        publish(RanksBlock);
        co_return;
    }
    const std::optional<GetTestTopperListResponse> &reply = *outcome.value;
    const QList<TopperData> rows = reply ? reply->data : QList<TopperData>();
    if (more) m_toppers += rows;
    else m_toppers = rows;
    m_toppersPage = page;
    // An empty page ends the paging even if the server still announces more. Otherwise scrolled()
    // would go on asking without the list growing.
    m_moreToppers = reply && reply->pagination && reply->pagination->hasMore && !rows.isEmpty();
    m_toppersTotal = reply && reply->pagination ? std::optional<qint64>(reply->pagination->total) : std::nullopt;
    m_toppersLoading = false;
    m_toppersSettled = true;
    publish(RanksBlock);
    // The new rows change the content's height: the screen reports the
    // scroll position again, which asks for the next page when due.
}

void TestAnalysisState::scrolled(double remaining, double viewportHeight)
{
    // Stored before the early return so that expandToppers() can use a position reported while the
    // list was still short.
    m_lastRemaining = remaining;
    m_lastViewport = viewportHeight;
    if (!m_toppersExpanded || !m_moreToppers || m_toppersLoading) return;
    // Asks for the next page when less than one screen is left: 500 remaining in a viewport of 800
    // does, 900 does not. Overscroll, a negative remainder, counts as 0.
    if (std::max(0.0, remaining) < viewportHeight) getToppers(true);
}

QCoro::Task<> TestAnalysisState::getStrengthsWeaknesses()
{
    const int asked = m_attemptGeneration;
    const auto outcome = co_await settle(
        this, TestResultRepository::getInstance().getTestUserStrengthsWeaknesses(m_chosenAttempt, m_seriesId, m_userId));
    if (outcome.failure) tas::logFailure("_getStrengthsWeaknesses", outcome.failure);
    if (outcome.ownerGone || asked != m_attemptGeneration) co_return;
    if (outcome.failure) {
        // Settled with empty lists, the block is hidden by chaptersView() rather than left as a
        // placeholder.
        m_strengthsSettled = true;
        publish(ChaptersBlock);
        co_return;
    }
    const std::optional<GetTestUserStrengthsWeaknessesResponse> &reply = *outcome.value;
    const auto byPercent = [](bool ascending) {
        return [ascending](const DataStrongWeak &a, const DataStrongWeak &b) {
            return ascending ? a.percentage < b.percentage : a.percentage > b.percentage;
        };
    };
    m_weak = reply && reply->data ? reply->data->weak : QList<DataStrongWeak>();
    m_average = reply && reply->data ? reply->data->average : QList<DataStrongWeak>();
    m_strong = reply && reply->data ? reply->data->strong : QList<DataStrongWeak>();
    // Weak and average chapters start with the lowest percentage, strong ones with the highest.
    // The stable sort keeps the server's order among equals, so the cards do not change places
    // between loads.
    std::stable_sort(m_weak.begin(), m_weak.end(), byPercent(true));
    std::stable_sort(m_average.begin(), m_average.end(), byPercent(true));
    std::stable_sort(m_strong.begin(), m_strong.end(), byPercent(false));
    m_strengthsSettled = true;
    publish(ChaptersBlock);
}

void TestAnalysisState::ensureQuestions()
{
    // The questions belong to the test and not to an attempt, so one request serves the whole
    // screen and selectAttempt() does not clear them.
    if (m_questionSections || m_questionsRequested) return;
    m_questionsRequested = true;
    getQuestions();
}

QCoro::Task<> TestAnalysisState::getQuestions()
{
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().getTestQuestionList(m_seriesId, true));
    if (outcome.failure) tas::logFailure("_getQuestions", outcome.failure);
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        // An empty list, unlike none, means the load is over. The chapters block can then leave
        // its placeholder, built from the ids in the strengths data alone, and ensureQuestions()
        // does not ask again.
        m_questionSections = QList<SectionPtr>();
        publish(ChaptersBlock | QuestionWiseBlock);
        co_return;
    }
    const std::optional<GetTestSeriesQuestionListMongoResponse> &reply = *outcome.value;
    QList<SectionPtr> sections;
    if (reply)
        for (const SectionPtr &section : reply->dataList) sections << section;
    m_questionSections = sections;
    // Fills in a title only where the details gave none. The publish below carries it to the
    // subtitle, since the head is set on each call.
    if (m_testTitle.isEmpty())
        for (const SectionPtr &section : sections)
            if (!section->seriesName.trimmed().isEmpty()) {
                m_testTitle = section->seriesName.trimmed();
                break;
            }
    publish(ChaptersBlock | QuestionWiseBlock);
}

QCoro::Task<> TestAnalysisState::getPackageZones()
{
    if (m_packageId.isEmpty() || m_isTestGenerator) co_return;
    const auto outcome = co_await settle(this, TestResultRepository::getInstance().getPackageZones(m_packageId));
    if (outcome.failure) tas::logFailure("_getPackageZones", outcome.failure);
    // Covers both a failure and an owner that is gone. The zone list stays as it was, and reload()
    // asks for it again if it is empty.
    if (!outcome.succeeded()) co_return;
    m_zones = *outcome.value;
    publish(ZonesBlock);
}

void TestAnalysisState::trackScoreEvent()
{
    const double maximum = af::maxScore(m_result ? &*m_result : nullptr);
    // Sent once per screen, for the first result with a positive maximum. The negated comparison
    // also turns away NaN, and passing it proves that m_result is set for the line below.
    if (m_scoreEventSent || !(maximum > 0)) return;
    m_scoreEventSent = true;
    AppEvents::testScore(m_seriesId, af::score(&*m_result), maximum);
}

void TestAnalysisState::showLoadError(std::exception_ptr error) { showLoadErrorText(tas::loadErrorText(error)); }

void TestAnalysisState::showLoadErrorText(const QString &text)
{
    m_loading = false;
    // The text is kept even when a result is on show, but publish() reports a load error only
    // while there is no result.
    m_loadError = text;
    publish(HeadOnly);
}

// --- Actions -----------------------------------------------------------------------------------------

void TestAnalysisState::reload()
{
    m_loadError.reset();
    m_processingMessage.reset();
    m_loading = true;
    publish(HeadOnly);
    if (m_userId.isEmpty()) m_userId = MyDevice::userId().value_or(QString());
    // A count below 1 means it never arrived or was zero, so the chain starts over from the count;
    // otherwise only the details and what follows are asked for.
    if (m_attemptCount < 1) getAttemptCount();
    else getUserTestDetails();
    // Taken up by the next getResult(), so a zone list that did not arrive gets another chance.
    if (m_zones.zones.isEmpty()) m_zonesWanted = true;
}

void TestAnalysisState::retryResult()
{
    // Asks for the result alone, without another look at the attempt count or the analysis date.
    // This suits a result that was still being processed.
    m_processingMessage.reset();
    m_loading = true;
    publish(HeadOnly);
    getResult();
}

void TestAnalysisState::clearToppers()
{
    // Orphans a page that is still on its way. Its reply will no longer clear m_toppersLoading, so
    // the flag has to be cleared here or further pages would be blocked.
    ++m_toppersGeneration;
    m_toppers.clear();
    m_toppersPage = 0;
    m_moreToppers = false;
    m_toppersTotal.reset();
    m_toppersLoading = false;
    m_toppersExpanded = false;
}

void TestAnalysisState::resetRankSections()
{
    // Makes rank, cohort and topper replies still on their way stale. The near flags fall as well,
    // so the page has to report those blocks again; the published rankGeneration and the identity
    // values tell it that they are new.
    ++m_rankGeneration;
    m_rankDataSettled = m_compareNear = m_compareStarted = m_compareSettled = false;
    m_rankersNear = m_toppersStarted = m_toppersSettled = false;
}

void TestAnalysisState::selectAttempt(int attempt)
{
    if (attempt == m_chosenAttempt || attempt < 1) return;
    m_chosenAttempt = attempt;
    // Must precede the new request, which remembers this value, and turns replies for the former
    // attempt stale. m_result is kept until the new one arrives, while everything derived from the
    // rank, cohort, note and chapters is cleared.
    ++m_attemptGeneration;
    m_loading = true;
    m_loadError.reset();
    m_rankData.reset();
    m_topperResult.reset();
    clearToppers();
    m_cohort.reset();
    m_mentorNote.reset();
    m_strong.clear();
    m_average.clear();
    m_weak.clear();
    resetRankSections();
    m_chaptersStarted = false;
    m_strengthsSettled = false;
    publish(AllBlocks);
    // Once the analysis date has been passed for one attempt, the details need not be asked for
    // again.
    if (m_gatePassed) getResult();
    else getUserTestDetails();
}

void TestAnalysisState::selectZone(const QString &zoneId)
{
    std::optional<RankingZone> choice;
    for (const RankingZone &zone : m_zones.zones)
        if (zone.zoneId == zoneId) choice = zone;
    // An empty id is the "All Zones" entry and leaves `choice` empty on purpose. An id that is not
    // in the list is ignored.
    if (!zoneId.isEmpty() && !choice) return;
    if (tas::sameZone(choice, m_chosenZone)) return;
    m_chosenZone = choice;
    // Shows the spinner in place of the rank until rankDataSettled(). The mentor note and the
    // chapters are kept, because their requests do not depend on a zone.
    m_zoneSwitching = true;
    m_rankData.reset();
    m_topperResult.reset();
    clearToppers();
    m_cohort.reset();
    resetRankSections();
    publish(AllBlocks);
    // While the chosen attempt's result is on its way, the result asks for the
    // rank of the zone chosen by then: a rank now would end the spinner over
    // the former attempt's result.
    if (m_resultGeneration == m_attemptGeneration) getRankData();
}

void TestAnalysisState::selectReservation(const QString &category)
{
    // An empty category stands for the default cut-offs. These are already in the result's rows,
    // so rebuilding the sections block is enough and nothing is requested.
    m_reservation = category.isEmpty() ? std::nullopt : std::optional<QString>(category);
    publish(SectionsBlock);
}

void TestAnalysisState::onCompareNear()
{
    m_compareNear = true;
    maybeLoadCompare();
}

void TestAnalysisState::onRankersNear()
{
    m_rankersNear = true;
    maybeLoadToppers();
    publish(RanksBlock);
}

void TestAnalysisState::onChaptersNear()
{
    // The chapter cards need both replies, the strengths and the questions. Each has its own
    // guard, because the strengths are asked for once per attempt and the questions once per
    // screen.
    ensureQuestions();
    if (m_chaptersStarted) return;
    m_chaptersStarted = true;
    getStrengthsWeaknesses();
}

void TestAnalysisState::selectTopicTab(int tab)
{
    // 0 is weak, 1 average, 2 strong. The clamp matters because chaptersView() uses the value as
    // an index into its list of empty texts.
    m_topicTab = std::clamp(tab, 0, 2);
    m_chaptersShowAll = false;
    publish(ChaptersBlock);
}

void TestAnalysisState::toggleChaptersAll()
{
    m_chaptersShowAll = !m_chaptersShowAll;
    publish(ChaptersBlock);
}

void TestAnalysisState::expandToppers()
{
    m_toppersExpanded = true;
    publish(RanksBlock);
    // Expanding may leave the end of the list already within reach, with no scroll event to
    // follow, so the last reported position is checked again.
    if (m_lastRemaining >= 0) scrolled(m_lastRemaining, m_lastViewport);
}

void TestAnalysisState::setPredictorScore(double value)
{
    // Kept in whole marks, so 57.5 becomes 58. The limits are applied in cohortView(), where the
    // scale is known.
    m_predictorScore = double(result_json::roundHalfAway(value));
    publish(CohortBlock);
}

void TestAnalysisState::openSolutions()
{
    emit solutionsRequested({{QStringLiteral("testId"), m_seriesId},
                             {QStringLiteral("packageId"), m_packageId},
                             {QStringLiteral("categoryId"), m_categoryId},
                             {QStringLiteral("isTestGenerator"), m_isTestGenerator},
                             {QStringLiteral("pattern"), m_pattern},
                             {QStringLiteral("fromAnalysis"), true}});
}

bool TestAnalysisState::isTopper() const
{
    // The empty-id test keeps a missing user id from matching a topper record whose id is missing
    // too.
    return !m_userId.isEmpty() && m_rankData && m_rankData->data && m_rankData->data->topperData &&
           m_rankData->data->topperData->topper_id == m_userId;
}

QString TestAnalysisState::subtitle() const
{
    // The title handed to the screen wins over the loaded one; with neither, the gate's date fills
    // the line.
    const QString title = !m_testTitleArgument.isEmpty() ? m_testTitleArgument : m_testTitle;
    if (!title.isEmpty()) return title;
    if (!m_gateDate) return QString();
    return QLocale(QLocale::English).toString(*m_gateDate, QStringLiteral("d MMM yyyy · h:mm AP"));
}

// --- The published view ------------------------------------------------------------------------------

QHash<QString, int> TestAnalysisState::questionNumbers() const
{
    QHash<QString, int> numbers;
    int n = 0;
    if (m_questionSections)
        for (const SectionPtr &section : *m_questionSections)
            for (const QuestionPtr &q : section->questionList) numbers.insert(q->id, ++n);
    return numbers;
}

void TestAnalysisState::publish(unsigned blocks)
{
    // The screen hears of a key only when its value changed.
    const auto set = [this](const QString &key, const QVariant &value) {
        m_view.insert(key, value);
        // The contains() test is needed besides the comparison: a missing key reads as an invalid
        // QVariant, which equals an empty block, and the key would then not be inserted at all.
        if (!m_viewFields.contains(key) || m_viewFields.value(key) != value) m_viewFields.insert(key, value);
    };
    const bool hasResult = m_result.has_value();
    // Whoever replaces or drops m_result has to raise m_resultVersion. That alone gets the blocks
    // rebuilt here, so none can go on showing the former result.
    if (m_publishedResultVersion != m_resultVersion) {
        m_publishedResultVersion = m_resultVersion;
        blocks = AllBlocks;
    }
    if (blocks & ZonesBlock) set(QStringLiteral("zones"), zonesView());
    // A block is set to nothing while there is no result: a binding to a
    // key the map does not hold yet would never hear of it.
    const auto block = [&](unsigned which, const QString &key, auto view) {
        // The view functions run only while there is a result, which is what lets them dereference
        // m_result without a check. Call them from elsewhere only under the same condition.
        if (blocks & which) set(key, hasResult ? QVariant(view()) : QVariant());
    };
    block(KeyAnalysisBlock, QStringLiteral("keyAnalysis"), [this] { return keyAnalysisView(); });
    block(OverviewBlock, QStringLiteral("overview"), [this] { return overviewView(); });
    block(TimeSpentBlock, QStringLiteral("timeSpent"), [this] { return timeSpentView(); });
    block(SectionsBlock, QStringLiteral("sections"), [this] { return sectionsView(); });
    block(CompareBlock, QStringLiteral("compare"), [this] { return compareView(); });
    block(CohortBlock, QStringLiteral("cohort"), [this] { return cohortView(); });
    block(QuestionDistributionBlock, QStringLiteral("questionDistribution"), [this] { return questionDistributionView(); });
    block(ChaptersBlock, QStringLiteral("chapters"), [this] { return chaptersView(); });
    block(QuestionWiseBlock, QStringLiteral("questionWise"), [this] { return questionWiseView(); });
    block(RanksBlock, QStringLiteral("ranks"), [this] { return ranksView(); });
    block(CommentBlock, QStringLiteral("comment"), [this] {
        // The comment's markup styles its words; a picture in it would be
        // fetched from wherever it points and drawn at whatever size it claims.
        const QString comment = m_result->data.isEmpty() ? QString() : m_result->data.first().series_comment;
        return html_sanitizer::sanitized(comment).trimmed();
    });
    block(MentorBlock, QStringLiteral("mentor"), [this] {
        QVariantMap mentor;
        mentor.insert(QStringLiteral("show"), m_mentorNote.has_value());
        if (m_mentorNote) {
            mentor.insert(QStringLiteral("name"), m_mentorNote->name);
            mentor.insert(QStringLiteral("avatarUrl"), m_mentorNote->avatarUrl.value_or(QString()));
            mentor.insert(QStringLiteral("text"), m_mentorNote->text);
        }
        return mentor;
    });
    // The head last, and `loading` last of all: the blocks are in place
    // before the page shows them.
    set(QStringLiteral("processing"), m_processingMessage.has_value());
    set(QStringLiteral("processingMessage"), m_processingMessage.value_or(QString()));
    set(QStringLiteral("hasLoadError"), m_loadError.has_value() && !hasResult);
    set(QStringLiteral("loadError"), m_loadError.value_or(QString()));
    set(QStringLiteral("hasResult"), hasResult);
    set(QStringLiteral("emptyText"),
        m_gateDate ? QStringLiteral("Analysis will be live on ") +
                         QLocale(QLocale::English).toString(*m_gateDate, QStringLiteral("d MMM yyyy, h:mm AP"))
                   : QStringLiteral("No analysis for this test yet."));
    set(QStringLiteral("subtitle"), subtitle());
    set(QStringLiteral("pdfTitle"), !m_testTitleArgument.isEmpty() ? m_testTitleArgument : m_testTitle);
    set(QStringLiteral("attemptCount"), m_attemptCount);
    set(QStringLiteral("chosenAttempt"), m_chosenAttempt);
    set(QStringLiteral("showActions"), m_attemptCount > 0 && !m_loading && !m_loadError && !m_processingMessage);
    set(QStringLiteral("isTestGenerator"), m_isTestGenerator);
    set(QStringLiteral("rankGeneration"), m_rankGeneration);
    set(QStringLiteral("zonesEnabled"), m_zones.isZoneEnabled() && !m_isTestGenerator);
    set(QStringLiteral("zoneName"), m_chosenZone ? m_chosenZone->zoneName : QStringLiteral("All Zones"));
    set(QStringLiteral("chosenZoneId"), m_chosenZone ? m_chosenZone->zoneId : QString());
    set(QStringLiteral("zoneSwitching"), m_zoneSwitching);
    // The note and the cohort's readiness row sit above the blocks made
    // when near: until their answers are in, those blocks lie higher on the
    // page than they will.
    set(QStringLiteral("aboveSettled"), m_awaitedAbove == 0);
    set(QStringLiteral("loading"), m_loading);
    // Sent on each publish, even if no value differed; the map's own notifications are the
    // selective ones.
    emit changed();
}

QVariantList TestAnalysisState::zonesView() const
{
    // The zone stored for this package only marks an entry as the student's own. It does not
    // choose it.
    const QString saved = UserDataHelper::getInstance().getPackageZone(m_packageId).value_or(QString());
    QVariantList zones;
    // The first entry's empty id is what selectZone() takes as "no zone".
    zones << QVariantMap{{QStringLiteral("zoneId"), QString()},
                         {QStringLiteral("zoneName"), QStringLiteral("All Zones")},
                         {QStringLiteral("cutoffText"), QString()},
                         {QStringLiteral("yours"), false},
                         {QStringLiteral("chosen"), !m_chosenZone.has_value()}};
    for (const RankingZone &zone : m_zones.zones)
        zones << QVariantMap{{QStringLiteral("zoneId"), zone.zoneId},
                             {QStringLiteral("zoneName"), zone.zoneName},
                             {QStringLiteral("cutoffText"), zone.cutoff ? af::zoneCutoffText(*zone.cutoff) : QString()},
                             {QStringLiteral("yours"), !saved.isEmpty() && zone.zoneId == saved},
                             {QStringLiteral("chosen"), m_chosenZone && m_chosenZone->zoneId == zone.zoneId}};
    return zones;
}

QVariantMap TestAnalysisState::keyAnalysisView() const
{
    const GetTestUserResultListResponse *r = &*m_result;
    const double score = af::score(r), maximum = af::maxScore(r);
    const std::optional<double> cutoff = af::cutoff(r, m_chosenZone);
    QVariantMap k;
    k.insert(QStringLiteral("hasCutoff"), cutoff.has_value());
    if (cutoff) {
        // A score exactly on the cut-off counts as above.
        const bool above = score >= *cutoff;
        k.insert(QStringLiteral("above"), above);
        k.insert(QStringLiteral("verdict"), (above ? QStringLiteral("Above") : QStringLiteral("Below")) +
                                                QStringLiteral(" cut-off · ") + af::scoreText(*cutoff));
        // Only the plus sign is added by hand, as scoreText() writes the minus itself: 66 against
        // 60 gives "+6 vs cut-off", 52.5 gives "−7.5 vs cut-off".
        k.insert(QStringLiteral("vsCutoff"), (above ? QStringLiteral("+") : QString()) + af::scoreText(score - *cutoff) +
                                                 QStringLiteral(" vs cut-off"));
    }
    const RankData *user = m_rankData && m_rankData->data && m_rankData->data->userData ? &*m_rankData->data->userData
                                                                                          : nullptr;
    // Both numbers must be positive, which also keeps the bounds of the clamp below in order. A
    // rank of 120 among 100 is then shown as #100.
    const bool showRank = !m_isTestGenerator && user && user->rank > 0 && user->total_user > 0;
    k.insert(QStringLiteral("showRank"), showRank);
    // The spinner stands for the rank only during a zone switch. If the answer brings no rank, the
    // row goes away instead of spinning on.
    k.insert(QStringLiteral("rankSpinner"), !m_isTestGenerator && !showRank && m_zoneSwitching);
    if (showRank) {
        const qint64 r2 = std::clamp<qint64>(user->rank, 1, user->total_user);
        k.insert(QStringLiteral("rankText"), QStringLiteral("#") + af::groupText(double(r2)));
        k.insert(QStringLiteral("rankFontSize"), user->rank >= 10000000 ? 19 : 26);
        k.insert(QStringLiteral("takersText"), QStringLiteral("of ") + af::groupText(double(user->total_user)) +
                                                   QStringLiteral(" test takers"));
        k.insert(QStringLiteral("gaugeFraction"), af::gaugeFraction(user->rank, user->total_user));
        k.insert(QStringLiteral("rankSpoken"), QStringLiteral("Rank ") + af::groupText(double(r2)) + QStringLiteral(" of ") +
                                                   af::groupText(double(user->total_user)) + QStringLiteral(" test takers"));
    }
    const double f = maximum > 0 ? score / maximum : 0;
    k.insert(QStringLiteral("scoreText"), af::scoreText(score));
    QString tail = QStringLiteral("/") + af::scoreText(maximum);
    // The share is left out while it rounds to less than 1, which covers negative scores too: 0.5
    // of 200 shows just "/200", 52.5 of 200 adds 26%.
    if (af::percent(f) >= 1)
        tail += QStringLiteral(" · %1% of total marks").arg(af::percent(std::clamp(f, 0.0, 1.0)));
    k.insert(QStringLiteral("scoreTail"), tail);
    k.insert(QStringLiteral("scoreFraction"), std::clamp(f, 0.0, 1.0));
    const bool readiness = m_cohort && m_cohort->readiness;
    k.insert(QStringLiteral("showReadiness"), readiness);
    if (readiness) {
        k.insert(QStringLiteral("readiness"), QString::number(*m_cohort->readiness));
        k.insert(QStringLiteral("readinessFraction"), std::clamp(double(*m_cohort->readiness) / 100.0, 0.0, 1.0));
    }
    return k;
}

QVariantMap TestAnalysisState::overviewView() const
{
    const GetTestUserResultListResponse *r = &*m_result;
    const qint64 tried = af::attempted(r), total = af::questionsTotal(r);
    const double acc = af::accuracy(r);
    QVariantMap o;
    // The bar is clamped because accuracy() can pass 1; with nothing attempted it is empty and the
    // text is a dash, not 0%.
    o.insert(QStringLiteral("accuracyValue"), tried == 0 ? 0.0 : std::clamp(acc, 0.0, 1.0));
    o.insert(QStringLiteral("accuracyText"), tried == 0 ? QStringLiteral("—") : QStringLiteral("%1%").arg(af::percent(acc)));
    // Bands begin at their limit: 0.7 is already 2, 0.4 is 1, and anything lower is 0.
    o.insert(QStringLiteral("accuracyBand"), acc >= 0.7 ? 2 : acc >= 0.4 ? 1 : 0);
    o.insert(QStringLiteral("accuracyKnown"), tried != 0);
    o.insert(QStringLiteral("attemptedValue"), total == 0 ? 0.0 : std::clamp(double(tried) / double(total), 0.0, 1.0));
    o.insert(QStringLiteral("attemptedText"), QString::number(tried));
    o.insert(QStringLiteral("showPercentile"), !m_isTestGenerator);
    const RankData *user = m_rankData && m_rankData->data && m_rankData->data->userData ? &*m_rankData->data->userData
                                                                                          : nullptr;
    // A percentile outside 0..100 is a damaged value, no standing to show.
    const bool percentileKnown = m_rankData && m_rankData->data && m_rankData->data->percentile >= 0
                                 && m_rankData->data->percentile <= 100;
    // A sole test taker has nobody to be compared with, so the dash is shown. The other branch may
    // read m_rankData->data freely, because percentileKnown has already proved it present.
    if ((user && user->total_user == 1) || !percentileKnown) {
        o.insert(QStringLiteral("percentileValue"), 0.0);
        o.insert(QStringLiteral("percentileText"), QStringLiteral("—"));
        o.insert(QStringLiteral("percentileUnit"), QString());
    } else {
        const double p = m_rankData->data->percentile;
        o.insert(QStringLiteral("percentileValue"), std::clamp(p / 100.0, 0.0, 1.0));
        // Rounded to one decimal: 93.46 becomes 935 tenths and shows as 93.5.
        o.insert(QStringLiteral("percentileText"), af::scoreText(double(result_json::roundHalfAway(p * 10)) / 10.0));
        o.insert(QStringLiteral("percentileUnit"), QStringLiteral("%ile"));
    }
    o.insert(QStringLiteral("correct"), af::correct(r));
    o.insert(QStringLiteral("wrong"), af::wrong(r));
    o.insert(QStringLiteral("skipped"), af::skipped(r));
    const auto split = af::marksSplit(r);
    o.insert(QStringLiteral("hasSplit"), split.has_value());
    // Without a split that adds up, the two texts are left out and hasSplit tells the page not to
    // look for them.
    if (split) {
        o.insert(QStringLiteral("gainedText"), af::marksText(split->first, QStringLiteral("+")));
        o.insert(QStringLiteral("lostText"), af::marksText(split->second, QStringLiteral("\u2212")));
    }
    return o;
}

QVariantMap TestAnalysisState::timeSpentView() const
{
    const GetTestUserResultListResponse *r = &*m_result;
    const qint64 total = r->correct_time + r->wrong_time + r->skipped_time;
    QVariantMap t;
    t.insert(QStringLiteral("show"), r->correct_time > 0 || r->wrong_time > 0 || r->skipped_time > 0);
    t.insert(QStringLiteral("totalText"), af::clock(total) + QStringLiteral(" total"));
    QVariantList rows;
    const auto row = [&](const QString &label, const QString &colour, qint64 seconds, qint64 n) {
        // Each share is rounded on its own, so three equal times read 33% each and not 100%
        // together.
        const qint64 p = total == 0 ? 0 : af::percent(double(seconds) / double(total));
        QString left = QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("Q") : QStringLiteral("Qs"));
        // The average is over the questions of that kind: 130 seconds on 4 questions is 32.5,
        // shown as 0:33. With no questions it is omitted, which also avoids dividing by zero.
        if (n > 0) left += QStringLiteral(" · avg ") + af::clock(result_json::roundHalfAway(double(seconds) / double(n)));
        rows << QVariantMap{{QStringLiteral("label"), label},
                            {QStringLiteral("color"), colour},
                            {QStringLiteral("clock"), af::clock(seconds)},
                            {QStringLiteral("fraction"), total == 0 ? 0.0 : double(seconds) / double(total)},
                            {QStringLiteral("left"), left},
                            {QStringLiteral("right"), QStringLiteral("%1% of time").arg(p)}};
    };
    row(QStringLiteral("Correct"), QStringLiteral("correct"), r->correct_time, af::correct(r));
    row(QStringLiteral("Wrong"), QStringLiteral("wrong"), r->wrong_time, af::wrong(r));
    row(QStringLiteral("Skipped"), QStringLiteral("skipped"), r->skipped_time, af::skipped(r));
    t.insert(QStringLiteral("rows"), rows);
    return t;
}

QVariantMap TestAnalysisState::sectionsView() const
{
    const GetTestUserResultListResponse *r = &*m_result;
    const QStringList offered = af::reservationCategories(r);
    QVariantMap s;
    s.insert(QStringLiteral("show"), r->data.size() >= 2);
    s.insert(QStringLiteral("hasCategories"), !offered.isEmpty());
    // A category this attempt does not offer shows as Default here, and sectionCutoff() makes the
    // same test, so the chip and the rows agree. m_reservation itself is kept and applies again if
    // another attempt offers it.
    const bool chosenOffered = m_reservation && offered.contains(*m_reservation);
    s.insert(QStringLiteral("chipText"), QStringLiteral("Cut-offs: ") +
                                             (chosenOffered ? af::reservationLabel(*m_reservation) : QStringLiteral("Default")));
    QVariantList categories;
    categories << QVariantMap{{QStringLiteral("value"), QString()},
                              {QStringLiteral("label"), QStringLiteral("Default")},
                              {QStringLiteral("chosen"), !chosenOffered}};
    for (const QString &name : offered)
        categories << QVariantMap{{QStringLiteral("value"), name},
                                  {QStringLiteral("label"), af::reservationLabel(name)},
                                  {QStringLiteral("chosen"), chosenOffered && *m_reservation == name}};
    s.insert(QStringLiteral("categories"), categories);
    // A section is marked as not counted only if some other section does count. If every one is
    // excluded, the mark would tell the student nothing.
    const bool someCounted = std::any_of(r->data.cbegin(), r->data.cend(),
                                         [](const UserDataResult &row) { return !row.exclude_from_total; });
    QVariantList rows;
    for (const UserDataResult &row : r->data) {
        const std::optional<double> c = af::sectionCutoff(row, m_reservation, offered);
        // A cut-off of zero or less is treated as none. The tick is then -1, outside the 0 to 1
        // range of a real position; a cut-off of 20 in 50 marks gives 0.4.
        const bool showCut = c && *c > 0;
        const qint64 acc = row.attempted == 0 ? 0 : af::percent(double(row.correct_answers) / double(row.attempted));
        rows << QVariantMap{
            {QStringLiteral("name"), row.section_name},
            {QStringLiteral("merged"), row.merged_sections.join(QStringLiteral(" · "))},
            {QStringLiteral("notCounted"), row.exclude_from_total && someCounted},
            {QStringLiteral("marksText"), af::scoreText(row.marks_obtained)},
            {QStringLiteral("maxText"), QStringLiteral("/") + af::scoreText(row.marks)},
            {QStringLiteral("fraction"), row.marks > 0 ? std::clamp(row.marks_obtained / row.marks, 0.0, 1.0) : 0.0},
            {QStringLiteral("tick"), showCut && row.marks > 0 ? std::clamp(*c / row.marks, 0.0, 1.0) : -1.0},
            {QStringLiteral("attemptedText"), QStringLiteral("Attempted %1/%2").arg(row.attempted).arg(row.all_questions)},
            {QStringLiteral("cutoffText"), showCut ? QStringLiteral("Cut-off ") + af::scoreText(*c) : QString()},
            {QStringLiteral("accuracyText"), QStringLiteral("Accuracy %1%").arg(acc)}};
    }
    s.insert(QStringLiteral("rows"), rows);
    return s;
}

QVariantMap TestAnalysisState::compareView() const
{
    QVariantMap c;
    c.insert(QStringLiteral("identity"), QStringLiteral("compare:%1").arg(m_rankGeneration));
    if (m_isTestGenerator) {
        c.insert(QStringLiteral("mode"), QStringLiteral("none"));
        return c;
    }
    // Tested before the topper's result, so a student on top gets this mode and not a comparison
    // with themselves.
    if (isTopper()) {
        c.insert(QStringLiteral("mode"), QStringLiteral("topper"));
        return c;
    }
    if (m_topperResult && !m_topperResult->data.isEmpty()) {
        const GetTestUserResultListResponse *r = &*m_result;
        // The bars share one scale, the maximum of the student's own result, so their lengths can
        // be compared. The fallback of 1 avoids a division by zero.
        const double scale = af::maxScore(r) > 0 ? af::maxScore(r) : 1;
        QVariantList rows;
        const auto row = [&](const QString &label, double score, std::optional<double> acc, const QString &colour) {
            QString spoken = label + QLatin1Char(' ') + af::scoreText(score);
            if (acc) spoken += QStringLiteral(", accuracy %1%").arg(result_json::roundHalfAway(*acc));
            rows << QVariantMap{{QStringLiteral("label"), label},
                                {QStringLiteral("fraction"), score / scale},
                                {QStringLiteral("scoreText"), af::scoreText(score)},
                                {QStringLiteral("accuracyText"),
                                 acc ? QStringLiteral(" · %1%").arg(result_json::roundHalfAway(*acc)) : QString()},
                                {QStringLiteral("color"), colour},
                                {QStringLiteral("spoken"), spoken}};
        };
        // The row helper expects accuracy in per cent, hence the factor of 100. An accuracy of
        // none leaves that part out of both texts.
        row(QStringLiteral("You"), af::score(r), af::accuracy(r) * 100, QString());
        // The topper's accuracy comes from the section sums: 45 correct of 60 attempted gives 75.
        // With nothing attempted it is none rather than 0%.
        qint64 topperCorrect = 0, topperTried = 0;
        for (const UserDataResult &section : m_topperResult->data) {
            topperCorrect += section.correct_answers;
            topperTried += section.attempted;
        }
        row(QStringLiteral("Topper"), m_topperResult->score(),
            topperTried == 0 ? std::nullopt : std::optional<double>(double(topperCorrect) / double(topperTried) * 100),
            QStringLiteral("topper"));
        // The average joins only if the cohort has one. getCohortStats() publishes this block
        // again, so the row can appear after the other two.
        if (m_cohort && m_cohort->averageScore)
            row(QStringLiteral("Average"), *m_cohort->averageScore, m_cohort->averageAccuracy, QStringLiteral("skipped"));
        c.insert(QStringLiteral("mode"), QStringLiteral("card"));
        c.insert(QStringLiteral("rows"), rows);
        c.insert(QStringLiteral("caption"), QStringLiteral("Score / ") + af::scoreText(af::maxScore(r)) +
                                                QStringLiteral(" · accuracy %"));
        return c;
    }
    const QString topperId = m_rankData && m_rankData->data && m_rankData->data->topperData
                                 ? m_rankData->data->topperData->topper_id
                                 : QString();
    // The placeholder is right only while a topper's result can still come: the rank is in, it
    // names a topper, and the comparison is not settled.
    if (!m_rankDataSettled || m_compareSettled || topperId.isEmpty()) {
        c.insert(QStringLiteral("mode"), QStringLiteral("none"));
        return c;
    }
    c.insert(QStringLiteral("mode"), QStringLiteral("placeholder"));
    return c;
}

QVariantMap TestAnalysisState::cohortView() const
{
    QVariantMap c;
    // A histogram or a curve needs at least two entries; with fewer, the part is hidden.
    const bool bins = m_cohort && m_cohort->distribution.size() >= 2;
    const bool curve = m_cohort && m_cohort->rankCurve.size() >= 2;
    c.insert(QStringLiteral("showDistribution"), bins);
    c.insert(QStringLiteral("showPredictor"), curve);
    if (!m_cohort) return c;
    QStringList parts;
    if (m_cohort->averageScore) parts << QStringLiteral("Avg ") + af::scoreText(*m_cohort->averageScore);
    if (m_cohort->median) parts << QStringLiteral("Median ") + af::scoreText(*m_cohort->median);
    c.insert(QStringLiteral("averages"), parts.join(QStringLiteral(" · ")));
    QVariantList binList;
    for (const CohortBin &bin : m_cohort->distribution)
        binList << QVariantMap{{QStringLiteral("from"), bin.from}, {QStringLiteral("to"), bin.to},
                               {QStringLiteral("count"), bin.count}};
    c.insert(QStringLiteral("bins"), binList);
    const double studentScore = af::score(&*m_result);
    c.insert(QStringLiteral("maxMarks"), m_cohort->maxScore > 0 ? m_cohort->maxScore : 1.0);
    c.insert(QStringLiteral("score"), studentScore);
    c.insert(QStringLiteral("histogramSpoken"),
             QStringLiteral("Number of students at each marks range; your score of ") + af::scoreText(studentScore) +
                 QStringLiteral(" is marked"));
    const double m = m_cohort->maxScore > 0 ? m_cohort->maxScore : af::maxScore(&*m_result);
    // Follows the slider if it was moved and the student's own score otherwise. The upper bound is
    // held at 0 or more, as std::clamp needs its bounds in order.
    const double s = std::clamp(m_predictorScore.value_or(studentScore), 0.0, std::max(0.0, m));
    const std::optional<qint64> rank = m_cohort->rankFor(s);
    c.insert(QStringLiteral("scaleMax"), m > 0 ? m : 1.0);
    c.insert(QStringLiteral("scaleValue"), s);
    c.insert(QStringLiteral("pill"), af::scoreText(s) + QStringLiteral(" marks ≈ rank ") +
                                         (rank ? af::groupText(double(*rank)) : QStringLiteral("—")));
    QVariantList ticks;
    // Five labels at the quarters, rounded to whole marks: a maximum of 50 gives 0, 13, 25, 38,
    // 50.
    for (int i = 0; i <= 4; ++i) ticks << af::scoreText(double(result_json::roundHalfAway(i * std::max(0.0, m) / 4.0)));
    c.insert(QStringLiteral("ticks"), ticks);
    return c;
}

QVariantMap TestAnalysisState::questionDistributionView() const
{
    QVariantMap q;
    q.insert(QStringLiteral("show"), m_result->data.size() >= 2);
    QVariantList rows;
    for (const UserDataResult &row : m_result->data) {
        // Skipped is what remains after correct and wrong, not all minus attempted: 25 questions
        // with 15 correct and 6 wrong leave 4. The limits keep inconsistent counts from giving a
        // negative or oversized part.
        const qint64 skippedCount =
            std::clamp<qint64>(row.all_questions - row.correct_answers - row.wrong_answers, 0, std::max<qint64>(0, row.all_questions));
        rows << QVariantMap{{QStringLiteral("name"), row.section_name},
                            {QStringLiteral("countText"), QStringLiteral("%1 %2").arg(row.all_questions).arg(
                                                              row.all_questions == 1 ? QStringLiteral("Q") : QStringLiteral("Qs"))},
                            {QStringLiteral("correct"), row.correct_answers},
                            {QStringLiteral("wrong"), row.wrong_answers},
                            {QStringLiteral("skipped"), skippedCount}};
    }
    q.insert(QStringLiteral("rows"), rows);
    return q;
}

QVariantMap TestAnalysisState::chaptersView() const
{
    QVariantMap c;
    c.insert(QStringLiteral("identity"), QStringLiteral("chapters:%1").arg(m_rankGeneration));
    const bool allEmpty = m_weak.isEmpty() && m_average.isEmpty() && m_strong.isEmpty();
    // With the strengths settled and empty there is nothing the questions could add, so the block
    // is hidden without waiting for them.
    if (m_strengthsSettled && allEmpty) {
        c.insert(QStringLiteral("mode"), QStringLiteral("none"));
        return c;
    }
    if (!m_strengthsSettled || !m_questionSections) {
        c.insert(QStringLiteral("mode"), QStringLiteral("placeholder"));
        return c;
    }
    c.insert(QStringLiteral("mode"), QStringLiteral("content"));
    c.insert(QStringLiteral("tab"), m_topicTab);
    const QList<DataStrongWeak> &list = m_topicTab == 0 ? m_weak : m_topicTab == 1 ? m_average : m_strong;
    static const QStringList empties = {QStringLiteral("No weak chapters in this attempt."),
                                        QStringLiteral("No average chapters in this attempt."),
                                        QStringLiteral("No strong chapters yet — keep going.")};
    c.insert(QStringLiteral("emptyText"), list.isEmpty() ? empties.at(m_topicTab) : QString());
    const QHash<QString, int> numbers = questionNumbers();
    QVariantList cards;
    const int shown = m_chaptersShowAll ? int(list.size()) : std::min<int>(5, int(list.size()));
    for (int i = 0; i < shown; ++i) {
        const DataStrongWeak &topic = list.at(i);
        const qint64 r = result_json::roundHalfAway(topic.percentage);
        QSet<QString> answered(topic.correctIds.cbegin(), topic.correctIds.cend());
        for (const QString &id : topic.incorrectIds) answered.insert(id);
        QStringList topicQuestions;
        // A chapter without an id must not be matched, as it would gather the questions that have
        // no topic id either.
        if (!topic.topic_id.isEmpty() && m_questionSections)
            for (const SectionPtr &section : *m_questionSections)
                for (const QuestionPtr &q : section->questionList)
                    if (q->topicId == topic.topic_id) topicQuestions << q->id;
        // Outcome 1 is correct, 0 wrong and -1 unanswered. The unanswered ones are the chapter's
        // questions that appear in neither id list.
        struct Entry { QString id; int outcome; };
        QList<Entry> entries;
        for (const QString &id : topic.correctIds) entries << Entry{id, 1};
        for (const QString &id : topic.incorrectIds) entries << Entry{id, 0};
        for (const QString &id : topicQuestions)
            if (!answered.contains(id)) entries << Entry{id, -1};
        // Tiles follow the paper's numbering. An id the paper does not hold gets the large default
        // and goes to the end, where the stable sort keeps the order it was listed in.
        std::stable_sort(entries.begin(), entries.end(), [&numbers](const Entry &a, const Entry &b) {
            return numbers.value(a.id, 1048576) < numbers.value(b.id, 1048576);
        });
        // A count of zero falls back to the number of correct ids.
        qint64 correctCount = topic.correct_answers < 1 ? topic.correctIds.size() : topic.correct_answers;
        // The paper's own count of the chapter's questions comes first. Without it the total is
        // worked back from the percentage, so 3 correct at 60% gives 5, and at 0% it is correct
        // plus wrong.
        qint64 total = !topicQuestions.isEmpty() ? topicQuestions.size()
                       : topic.percentage > 0 ? result_json::roundHalfAway(double(correctCount) * 100 / topic.percentage)
                                              : correctCount + topic.wrong_answers;
        QVariantList tiles;
        for (int e = 0; e < entries.size(); ++e)
            tiles << QVariantMap{{QStringLiteral("number"), numbers.value(entries.at(e).id, e + 1)},
                                 {QStringLiteral("outcome"), entries.at(e).outcome},
                                 {QStringLiteral("questionId"), entries.at(e).id}};
        cards << QVariantMap{{QStringLiteral("title"), QStringLiteral("%1. ").arg(i + 1) + af::chapterTitle(topic.topic_name)},
                             {QStringLiteral("figure"), total < 1 ? QStringLiteral("%1% correct").arg(r)
                                                                  : QStringLiteral("%1 of %2 correct").arg(correctCount).arg(total)},
                             {QStringLiteral("fraction"), std::clamp(topic.percentage / 100.0, 0.0, 1.0)},
                             {QStringLiteral("zero"), r == 0},
                             {QStringLiteral("tiles"), tiles}};
    }
    c.insert(QStringLiteral("cards"), cards);
    c.insert(QStringLiteral("link"), list.size() > 5 ? (m_chaptersShowAll ? QStringLiteral("Show fewer")
                                                                         : QStringLiteral("View all %1 chapters").arg(list.size()))
                                                     : QString());
    return c;
}

QVariantMap TestAnalysisState::questionWiseView() const
{
    QVariantMap q;
    q.insert(QStringLiteral("loaded"), m_questionSections.has_value());
    QSet<QString> correctSet, wrongSet;
    for (const UserDataResult &row : m_result->data) {
        for (const QString &id : row.correct_ids) correctSet.insert(id);
        // A partly correct answer is shown as correct; the tiles have no outcome of their own for
        // it.
        for (const QString &id : row.partial_correct_ids) correctSet.insert(id);
        for (const QString &id : row.incorrect_ids) wrongSet.insert(id);
    }
    QVariantList sections;
    if (m_questionSections) {
        int number = 0;
        for (const SectionPtr &section : *m_questionSections) {
            int c = 0, w = 0, s = 0;
            QVariantList tiles;
            for (const QuestionPtr &question : section->questionList) {
                // Correct is tested first, so an id found in both sets counts as correct. An id in
                // neither is taken as skipped.
                const int outcome = correctSet.contains(question->id) ? 1 : wrongSet.contains(question->id) ? 0 : -1;
                (outcome == 1 ? c : outcome == 0 ? w : s)++;
                tiles << QVariantMap{{QStringLiteral("number"), ++number},
                                     {QStringLiteral("outcome"), outcome},
                                     {QStringLiteral("questionId"), question->id}};
            }
            sections << QVariantMap{{QStringLiteral("name"), section->sectionName},
                                    {QStringLiteral("counts"), QStringLiteral("%1 correct · %2 wrong · %3 skipped").arg(c).arg(w).arg(s)},
                                    {QStringLiteral("tiles"), tiles}};
        }
    } else {
        // Until the questions are in, the sections are built from the result's counts, with a
        // number of blank tiles instead of records. That number is capped, so a damaged count
        // cannot make the page draw without limit.
        for (const UserDataResult &row : m_result->data) {
            const qint64 blank = std::clamp<qint64>(row.all_questions - row.attempted, 0, 1048576);
            // Blank tiles are only drawn: a count, not a record each.
            sections << QVariantMap{{QStringLiteral("name"), row.section_name},
                                    {QStringLiteral("counts"), QStringLiteral("%1 correct · %2 wrong · %3 skipped")
                                                                   .arg(row.correct_answers).arg(row.wrong_answers).arg(blank)},
                                    {QStringLiteral("tiles"), QVariantList()},
                                    {QStringLiteral("blankTiles"), int(std::clamp<qint64>(row.all_questions, 0, 2000))}};
        }
    }
    q.insert(QStringLiteral("sections"), sections);
    // True only after the load has ended, and also after a failed one, since getQuestions() then
    // stores an empty list.
    q.insert(QStringLiteral("empty"), m_questionSections && m_questionSections->isEmpty());
    return q;
}

QVariantMap TestAnalysisState::ranksView() const
{
    QVariantMap k;
    const RankData *user = m_rankData && m_rankData->data && m_rankData->data->userData ? &*m_rankData->data->userData
                                                                                          : nullptr;
    const bool hasRank = user && user->rank > 0;
    // The time between the rank's answer and the end of the first topper request. Without rank
    // data no list will be asked for, so nothing is pending.
    const bool pending = !m_toppersSettled && m_rankDataSettled && m_rankData && m_rankData->data;
    const bool zoneEmpty = m_chosenZone && m_rankData && m_rankData->data && !m_rankData->data->topperData;
    const bool show = !m_isTestGenerator && (hasRank || !m_toppers.isEmpty() || zoneEmpty || pending);
    k.insert(QStringLiteral("show"), show);
    k.insert(QStringLiteral("hasRank"), hasRank);
    const double maximum = af::maxScore(&*m_result);
    if (hasRank) {
        k.insert(QStringLiteral("myRankText"), af::groupText(double(user->rank)));
        k.insert(QStringLiteral("myScore"), af::scoreText(af::score(&*m_result)));
        k.insert(QStringLiteral("myMax"), QStringLiteral("/") + af::scoreText(maximum));
    }
    QString mode = QStringLiteral("none");
    // Rows win over the other two modes, so the list stays in place while a further page loads.
    // The zone's empty text comes before the placeholder, as a rank answer without a topper
    // already tells that no list is to be expected.
    if (!m_toppers.isEmpty()) mode = QStringLiteral("list");
    else if (zoneEmpty) mode = QStringLiteral("zoneEmpty");
    else if (pending) mode = QStringLiteral("placeholder");
    k.insert(QStringLiteral("mode"), mode);
    k.insert(QStringLiteral("identity"), QStringLiteral("rankers:%1").arg(m_rankGeneration));
    k.insert(QStringLiteral("zoneEmptyText"), QStringLiteral("No topper in ") +
                                                  (m_chosenZone ? m_chosenZone->zoneName : QString()) + QStringLiteral(" yet"));
    k.insert(QStringLiteral("placeholderHeight"),
             af::rankersPlaceholderHeight(user ? std::optional<qint64>(user->total_user) : std::nullopt));
    k.insert(QStringLiteral("totalText"), m_toppersTotal ? af::groupText(double(*m_toppersTotal)) + QStringLiteral(" ranked") : QString());
    QVariantList rows;
    // Ten rows until the list is expanded, even if the first page brought more.
    const int shown = m_toppersExpanded ? int(m_toppers.size()) : std::min<int>(10, int(m_toppers.size()));
    for (int i = 0; i < shown; ++i) {
        const TopperData &t = m_toppers.at(i);
        const QString name = t.name.trimmed().isEmpty() ? QStringLiteral("Student") : t.name.trimmed();
        // A missing or impossible rank is replaced by the row's position, so the sixth row shows
        // 6.
        rows << QVariantMap{{QStringLiteral("rank"), t.rank && *t.rank >= 1 ? *t.rank : i + 1},
                            {QStringLiteral("name"), name},
                            {QStringLiteral("picture"), t.profile_pic},
                            {QStringLiteral("me"), !m_userId.isEmpty() && t.user_id == m_userId},
                            {QStringLiteral("scoreText"), af::scoreText(t.total_obtained)},
                            {QStringLiteral("maxText"), QStringLiteral("/") + af::scoreText(t.total_marks >= 1 ? double(t.total_marks) : maximum)}};
    }
    k.insert(QStringLiteral("rows"), rows);
    // The server's total counts rankers not yet loaded, so the "View all" text can name them.
    // Without it the loaded rows are the best figure there is.
    const qint64 total = m_toppersTotal.value_or(m_toppers.size());
    k.insert(QStringLiteral("expanded"), m_toppersExpanded);
    k.insert(QStringLiteral("moreSpinner"), m_toppersExpanded && m_moreToppers);
    k.insert(QStringLiteral("viewAllText"), !m_toppersExpanded && total > 10
                                                ? QStringLiteral("View all ") + af::groupText(double(total)) + QStringLiteral(" rankers")
                                                : QString());
    return k;
}

QVariantMap TestAnalysisState::questionDetails(const QString &questionId, bool hindi, double windowWidth,
                                               double windowHeight) const
{
    if (!m_questionSections || !m_result) return {};
    QuestionPtr found;
    for (const SectionPtr &section : *m_questionSections)
        for (const QuestionPtr &q : section->questionList)
            if (!found && q->id == questionId) found = q;
    if (!found) return {};
    QString answer;
    for (const UserDataResult &row : m_result->data)
        for (const AnsData &a : row.ansData)
            if (!a.q_id.isEmpty() && a.q_id == questionId) answer = a.q_ans;
    // The question is shared through its pointer, so this write reaches others holding it,
    // although the method is const. It is set on each call, with an empty string when there is no
    // answer, so no earlier attempt's answer lingers.
    found->answeredIndex = answer;
    QVariantList options;
    // Options are numbered 1 to 5 and stored at 0 to 4, so both lists must hold five entries. A
    // blank option is skipped but the others keep their numbers, which are what the answer keys
    // are compared with.
    for (int n = 1; n <= 5; ++n) {
        const QString html = weak_question_html::optionHtml(hindi ? found->optionsHi.at(n - 1) : found->optionsEn.at(n - 1));
        if (html.isEmpty()) continue;
        options << QVariantMap{{QStringLiteral("n"), n},
                               {QStringLiteral("html"), html},
                               {QStringLiteral("right"), found->answerEn == QString::number(n)},
                               {QStringLiteral("mine"), answer == QString::number(n)},
                               {QStringLiteral("label"), weak_question_html::optionLabel(n, found->answerEn, answer)}};
    }
    const QString solution = hindi ? found->solutionHi : found->solutionEn;
    // qGuiApp is null without a GUI application; a ratio of 1 then stands in.
    const double ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // A window without a height has no aspect ratio, so 0.5 is used instead of dividing by zero.
    const QString style = FormattingUtils::getStyle(ratio, windowHeight > 0 ? windowWidth / windowHeight : 0.5);
    const QString uploads = editor_html::uploadPrefix();
    return {{QStringLiteral("isPassage"), !found->comprehensiveEn.isEmpty()},
            {QStringLiteral("passage"), weak_question_html::comprehensiveHtml(hindi ? found->comprehensiveHi : found->comprehensiveEn, uploads)},
            {QStringLiteral("question"), weak_question_html::questionHtml(hindi ? found->questionHi : found->questionEn, uploads, style)},
            {QStringLiteral("options"), options},
            {QStringLiteral("hasSolution"), weak_question_html::hasSolution(solution)},
            {QStringLiteral("solution"), weak_question_html::solutionHtml(solution, std::min(windowWidth, 720.0), uploads, style)},
            {QStringLiteral("deviceRatio"), FormattingUtils::getDeviceRatio(ratio, windowHeight > 0 ? windowWidth / windowHeight : 0.5)},
            {QStringLiteral("hasHindi"), !found->questionHi.isEmpty()}};
}

#include "moc_test_analysis_state.cpp"
