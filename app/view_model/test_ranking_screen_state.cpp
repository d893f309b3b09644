#include "view_model/test_ranking_screen_state.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "network/route_request_scope.h"
#include "persistence/user_data_helper.h"
#include "utils/html/test_language.h"
#include "utils/logging/logging_manager.h"
#include "utils/provider/test_resume_memo.h"
#include "utils/provider/system_sleep.h"
#include "utils/provider/test_attempt_snapshot.h"
#include "utils/provider/timer_provider.h"
#include "utils/toast/toast_utils.h"
#include "view_model/content_language.h"
#include "view_model/test_question_html.h"
#include "view_model/test_series_view_model.h"
#include "view_model/test_attempt_submission.h"
#include "view_model/test_submission.h"
#include "core/router/app_router.h"

#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace test_ranking_state {

const QString somethingWrong = QStringLiteral("Something went wrong try again later");
const QString noInternet = QStringLiteral("Check internet connection");
constexpr int kResumeStepMs = 500;
constexpr int kResumePagerMs = 50;

QVariant optionalValue(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }

std::optional<QString> optionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString();
}

std::optional<int> wholeSeconds(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

const QString invalidTime = QStringLiteral("This test cannot be taken: its time is not set correctly");
const QString keptCopyDamaged =
    QStringLiteral("Part of the attempt kept on this device could not be read: check your last answers");
// A clock of more than a day is not a test's; it would also overflow the count of seconds.
constexpr qint64 kMaxClockMinutes = 24 * 60;

// Why the clocks of a test cannot run, or none: every clock that would start
// (the test's single clock, or each section's own) needs a time above zero
// and within a day, or the test would end unanswered at once or never.
std::optional<QString> invalidClock(const GetTestSeriesQuestionListMongoResponse &model)
{
    for (int s = 0; s < model.dataList.size(); ++s) {
        const GetTestSeriesSectionListMongo &section = *model.dataList.at(s);
        if (s > 0 && section.skippable) continue;
        const qint64 minutes = section.skippable ? section.seriesTime : section.sectionTime;
        if (minutes <= 0 || minutes > kMaxClockMinutes)
            return QStringLiteral("The test's clock of section %1 has %2 minutes").arg(s).arg(minutes);
    }
    return std::nullopt;
}

// The seconds an attempt has run, summed over its questions: within one
// attempt the later state always has at least as many.
qint64 spentSeconds(const TestPauseResume &record)
{
    qint64 spent = 0;
    for (const AnswerData &row : record.allAnswerData) spent += std::max<qint64>(row.qTime, 0);
    for (const AnswerData &row : record.allNotAnswerData) spent += std::max<qint64>(row.qTime, 0);
    return spent;
}

QString stateLabel(QuestionState state)
{
    switch (state) {
    case QuestionState::markedAndAnswered: return QStringLiteral("Marked & Answered");
    case QuestionState::answered: return QStringLiteral("Answered");
    case QuestionState::marked: return QStringLiteral("Marked");
    case QuestionState::visited: return QStringLiteral("Not Answered");
    case QuestionState::notVisited: return QStringLiteral("Not Visited");
    }
    return {};
}

QString stateIcon(QuestionState state)
{
    switch (state) {
    case QuestionState::markedAndAnswered: return QStringLiteral("ic_marked_answered.png");
    case QuestionState::answered: return QStringLiteral("ic_answered.png");
    case QuestionState::marked: return QStringLiteral("ic_marked.png");
    case QuestionState::visited: return QStringLiteral("ic_not_answered.png");
    case QuestionState::notVisited: return QStringLiteral("ic_not_visited.png");
    }
    return {};
}

// Logs a request that failed and gives the toast that tells the student.
QString failureToast(std::exception_ptr failure)
{
    const QString text = failures::textOf(failure);
    LoggingManager::logError(QStringLiteral("Error = ") + text, failure);
    return text == noInternet ? noInternet : somethingWrong;
}

} // namespace test_ranking_state

namespace trs = test_ranking_state;

StartTestScreenTestRankingState::Sources &StartTestScreenTestRankingState::sources()
{
    static Sources sources;
    return sources;
}

StartTestScreenTestRankingState::StartTestScreenTestRankingState(QObject *parent) : QObject(parent)
{
    m_stopwatch = sources().stopwatch ? sources().stopwatch() : TestStopwatch::system();
    m_clock = sources().clock ? sources().clock : &Clock::system();
    // Woken at each whole second the stopwatch will have measured, not
    // polled: a test at rest costs one wake a second. Precise, so that it
    // does not wake a little before the second and again just after it.
    m_tickTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_tickTimer, &QTimer::timeout, this, &StartTestScreenTestRankingState::tick);
}

StartTestScreenTestRankingState::~StartTestScreenTestRankingState()
{
    m_closed = true;
    m_tickTimer.stop();
    m_stopwatch->stop();
    if (m_started) TimerProvider::instance().timerClear();
    m_htmlCache.clear();
    m_wakeLock.release();
}

// --- arguments ------------------------------------------------------------------------

QVariant StartTestScreenTestRankingState::batchIdValue() const { return trs::optionalValue(m_batchId); }
void StartTestScreenTestRankingState::setBatchIdValue(const QVariant &v) { m_batchId = trs::optionalText(v); emit argumentsChanged(); }
QVariant StartTestScreenTestRankingState::scopeIdValue() const { return trs::optionalValue(m_scopeId); }
void StartTestScreenTestRankingState::setScopeIdValue(const QVariant &v) { m_scopeId = trs::optionalText(v); emit argumentsChanged(); }
QVariant StartTestScreenTestRankingState::courseIdValue() const { return trs::optionalValue(m_courseId); }
void StartTestScreenTestRankingState::setCourseIdValue(const QVariant &v) { m_courseId = trs::optionalText(v); emit argumentsChanged(); }
QVariant StartTestScreenTestRankingState::categoryIdValue() const { return trs::optionalValue(m_categoryId); }
void StartTestScreenTestRankingState::setCategoryIdValue(const QVariant &v) { m_categoryId = trs::optionalText(v); emit argumentsChanged(); }
QVariant StartTestScreenTestRankingState::packageIdValue() const { return trs::optionalValue(m_packageId); }
void StartTestScreenTestRankingState::setPackageIdValue(const QVariant &v) { m_packageId = trs::optionalText(v); emit argumentsChanged(); }
QVariant StartTestScreenTestRankingState::analysisDateValue() const
{
    return m_analysisDate ? QVariant(*m_analysisDate) : QVariant();
}
void StartTestScreenTestRankingState::setAnalysisDateValue(const QVariant &v)
{
    m_analysisDate = v.isValid() && !v.isNull() ? std::optional<QDateTime>(v.toDateTime()) : std::nullopt;
    emit argumentsChanged();
}
void StartTestScreenTestRankingState::setPatternValue(int v)
{
    m_pattern = v == int(TestPattern::newPattern) ? TestPattern::newPattern
                : v == int(TestPattern::both)     ? TestPattern::both
                                                  : TestPattern::old;
    emit argumentsChanged();
}

std::optional<QString> StartTestScreenTestRankingState::pausePackage() const
{
    return TestSeriesViewModel::pausePackageId(m_packageId, m_scopeId, m_testType);
}

bool StartTestScreenTestRankingState::canPause() const
{
    if (pausePackage()) return true;
    return m_batchId && !m_batchId->isEmpty() && *m_batchId != QLatin1String("0");
}

QString StartTestScreenTestRankingState::resumeMemoKey() const
{
    return TestResumeMemo::keyFor(m_batchId, m_packageId, m_scopeId, m_testId, m_testType, m_userId);
}

// --- derived values ---------------------------------------------------------------------

SectionPtr StartTestScreenTestRankingState::currentSection() const
{
    if (!m_model || m_sectionIndex < 0 || m_sectionIndex >= m_model->dataList.size()) return nullptr;
    return m_model->dataList.at(m_sectionIndex);
}

AllQuestionMongo *StartTestScreenTestRankingState::question(int questionIndex) const
{
    const SectionPtr section = currentSection();
    if (!section || questionIndex < 0 || questionIndex >= section->questionList.size()) return nullptr;
    return section->questionList.at(questionIndex).get();
}

bool StartTestScreenTestRankingState::isQuestionAvailable() const
{
    const SectionPtr section = currentSection();
    return section && !section->questionList.isEmpty();
}

int StartTestScreenTestRankingState::questionCount() const
{
    const SectionPtr section = currentSection();
    return section ? int(section->questionList.size()) : 0;
}

bool StartTestScreenTestRankingState::isSkip() const
{
    const SectionPtr section = currentSection();
    return section && section->skippable;
}

bool StartTestScreenTestRankingState::isSubmitSection() const
{
    return m_model && !isSkip() && m_sectionIndex != int(m_sectionList.size()) - 1;
}

int StartTestScreenTestRankingState::sectionNumericCount() const
{
    if (m_sectionIndex < 0 || m_sectionIndex >= m_sectionList.size()) return 0;
    return int(m_sectionList.at(m_sectionIndex).questionCount);
}

void StartTestScreenTestRankingState::syncProviderCoreState()
{
    m_provider.syncCoreState(m_isLoading, m_isPause, m_questionIndex, m_sectionIndex,
                             m_selectedLanguage.isEmpty() ? std::nullopt : std::optional<QString>(m_selectedLanguage));
}

void StartTestScreenTestRankingState::notifyAll()
{
    emit changed();
    m_provider.notifyListeners();
}

// --- start and load -------------------------------------------------------------------------

void StartTestScreenTestRankingState::start()
{
    if (m_started) return;
    m_started = true;
    m_wakeLock.acquire(QStringLiteral("A test is running"));
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this,
            &StartTestScreenTestRankingState::didChangeAppLifecycleState);
    connect(&SystemSleep::instance(), &SystemSleep::sleepChanged, this, &StartTestScreenTestRankingState::onSystemSleep);
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    m_userId = user ? user->userId : QString();
    m_userName = user ? user->firstName : QString();
    if (m_userName.isEmpty()) m_userName = QStringLiteral("Guest");
    m_userPicture = user ? (user->profilePic.isEmpty() ? user->profile : user->profilePic) : QString();
    initLanguageList();
    m_selectedLanguage = m_language == QLatin1String("English") ? QStringLiteral("EN") : QStringLiteral("HI");
    m_provider.setSelectedLanguage(m_selectedLanguage, false);
    syncProviderCoreState();
    // Every change of an answer or of the position is kept on the device at
    // once: a kill right after a tap must not lose it, and a keep costs only
    // what changed.
    connect(&m_provider, &TestRankingProvider::changed, this, &StartTestScreenTestRankingState::keepAttempt);
    getQuestionList();
}

void StartTestScreenTestRankingState::reload()
{
    if (!m_started) return start();
    getQuestionList();
}

QCoro::Task<> StartTestScreenTestRankingState::getQuestionList()
{
    const int generation = ++m_loadGeneration;
    m_isLoading = true;
    m_errorMessage.reset();
    m_provider.setLoading(true, false);
    syncProviderCoreState();
    emit changed();
    // The saved record of a test that can pause is asked for beside the
    // paper, not after it: the student waits for one answer, not two in turn.
    // Its token is the page's own (leaving the page cancels it, silently);
    // a record the load no longer waits for (the paper failed or was
    // refused) is cancelled on the way out rather than left holding one of
    // the client's few places until the service answers.
    std::optional<CancelToken> recordToken;
    std::optional<QCoro::Task<std::optional<ResumeData>>> pauseRecord;
    if (canPause()) {
        recordToken = RouteRequestScope::instance().attach();
        if (!recordToken) recordToken.emplace();
        pauseRecord.emplace(TestSeriesViewModel::getInstance().getTestPauseData(m_batchId, pausePackage(), m_testId,
                                                                                m_userId, recordToken));
    }
    const auto dropRecord = qScopeGuard([recordToken]() mutable {
        if (!recordToken) return;
        recordToken->cancel(QStringLiteral("The test's load no longer waits for its saved record"));
        RouteRequestScope::instance().detach(*recordToken);
    });
    try {
        auto loaded = co_await settle(this, TestSeriesViewModel::getInstance().getTestQuestionList(m_testId));
        if (loaded.ownerGone) co_return;
        if (loaded.failure) std::rethrow_exception(loaded.failure);
        if (m_closed || generation != m_loadGeneration) co_return;
        std::optional<GetTestSeriesQuestionListMongoResponse> &result = *loaded.value;
        if (!result) {
            m_isLoading = false;
            m_errorMessage = trs::somethingWrong;
            m_provider.setLoading(false);
            emit changed();
            co_return;
        }
        m_model = std::move(*result);
        // A new load is a new attempt on screen: its first keep is whole.
        m_keeper.forget();
        m_sectionIndex = 0;
        m_questionIndex = 0;
        m_htmlCache.clear();
        // Whatever questions came with a refusal are not a test to take, nor
        // are questions whose clock cannot run.
        std::optional<QString> refused;
        if (m_model->state != 200) refused = trs::somethingWrong;
        else if (const std::optional<QString> invalid = trs::invalidClock(*m_model)) {
            LoggingManager::logError(*invalid);
            refused = trs::invalidTime;
        }
        if (refused) {
            m_model.reset();
            m_sectionList.clear();
            m_isLoading = false;
            m_errorMessage = refused;
            m_provider.setLoading(false);
            emit changed();
            co_return;
        }
        const bool usable = !m_model->dataList.isEmpty();
        if (usable) {
            const SectionPtr section = currentSection();
            m_totalTime = clockSecondsFor(*section);
            if (Question *first = question(0)) first->isVisited = true;
            section->isAttempted = true;
            makeSectionList();
            QList<SectionLanguageTexts> texts;
            for (const SectionPtr &s : m_model->dataList) {
                SectionLanguageTexts entry;
                entry.isBiLangual = s->isBiLangual;
                for (const QuestionPtr &q : s->questionList)
                    entry.questions.append({q->questionEn, q->questionHi, q->comprehensiveEn, q->comprehensiveHi,
                                            q->optionsEn[0], q->optionsHi[0]});
                texts.append(entry);
            }
            m_hasHindi = testOffersHindi(texts);
            if (!m_hasHindi && m_selectedLanguage != QLatin1String("EN")) {
                m_selectedLanguage = QStringLiteral("EN");
                m_provider.setSelectedLanguage(m_selectedLanguage, false);
            }
            const TestSubmitRequest identity = submitRequest(false);
            const auto finished = TestAttemptSubmission::pending(TestAttemptSubmission::pendingKey(identity, m_userId));
            // The service recorded this test's last attempt and its paused
            // record may outlive it: that record must never be resumed (and
            // sent) again; its deletion is asked for once more.
            const bool recordedPauseMayStay = TestAttemptSubmission::isSubmitted(identity);
            std::optional<TestPauseResume> record;
            bool keptHere = false;
            m_resumedAttempt = false;
            m_attemptToken = QUuid::createUuid().toString(QUuid::WithoutBraces);
            if (recordedPauseMayStay) {
                TestAttemptSubmission::settleSubmitted(identity);
            } else if (pauseRecord) {
                // A record that could not be read is not "no record": a fresh
                // attempt would soon be paused over the saved one.
                const auto resumed = co_await settle(this, getResumeData(std::move(*pauseRecord)));
                if (resumed.ownerGone) co_return;
                if (resumed.failure) std::rethrow_exception(resumed.failure);
                if (m_closed || generation != m_loadGeneration) co_return;
                record = *resumed.value;
                // A finished attempt kept from an earlier run and resumed from
                // the service keeps its identity: a later submission of it is
                // judged as the same attempt, never a new one.
                if (record && finished && !finished->submitted) m_attemptToken = finished->attemptToken;
            }
            // An attempt that ran on this device after the service last saw it
            // (the program was killed or lost power) is the latest one, unless
            // the service holds a later state of it (time only grows within an
            // attempt), or it is the copy of an attempt already recorded.
            std::optional<TestResumeMemo> keptMemo;
            if (std::optional<TestAttemptSnapshot::Kept> copy = TestAttemptSnapshot::readKept(resumeMemoKey())) {
                const QString copyToken = copy->attemptToken;
                if (finished && finished->submitted && copyToken == finished->attemptToken) {
                    TestAttemptSnapshot::clear(resumeMemoKey());
                } else if (!record || trs::spentSeconds(copy->record) >= trs::spentSeconds(*record)) {
                    record = std::move(copy->record);
                    keptMemo = copy->memo;
                    keptHere = true;
                    if (!copyToken.isEmpty()) m_attemptToken = copyToken;
                    else if (finished && !finished->submitted) m_attemptToken = finished->attemptToken;
                    if (!copy->damage.isEmpty()) ToastUtils::showToast(trs::keptCopyDamaged);
                }
            }
            std::optional<TestResumeMemo> memo;
            // A copy kept by earlier versions has its position in the memo
            // beside it; the journal carries its own.
            if (record)
                memo = TestResumeMemo::matching(keptMemo ? keptMemo : TestResumeMemo::read(resumeMemoKey()),
                                                record->totalTime);
            else TestResumeMemo::clear(resumeMemoKey());
            if (!record) {
                startTimer();
            } else {
                if (m_openedToResume || keptHere) applyResumeLanguage(memo ? memo->language : std::nullopt);
                resumeExistingTestAttempt(*record, memo && memo->sectionId ? memo : std::nullopt);
                m_resumedAttempt = true;
            }
        }
        m_isLoading = false;
        m_provider.setLoading(false, false);
        m_hasPendingSubmission = TestAttemptSubmission::hasPending(submitRequest(false));
        calculateAnsweredType();
        syncProviderCoreState();
        {
            // The attempt just loaded is already held where it came from (the
            // service's record, the device's copy) or holds nothing yet, so
            // its first whole keep waits for the clock's first tick, after
            // the frame that shows it; a change the student makes before
            // then keeps it at once.
            const QScopedValueRollback holdKeep(m_holdKeep, true);
            notifyAll();
        }
        m_firstKeepDue = true;
        emit clockChanged();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        LoggingManager::logError(QStringLiteral("Error = ") + failures::textOf(failure), failure);
        if (m_closed || generation != m_loadGeneration) co_return;
        m_isLoading = false;
        // Nothing half-loaded stays answerable behind the error.
        m_model.reset();
        m_sectionList.clear();
        m_tickTimer.stop();
        const QString text = failures::textOf(failure);
        m_errorMessage = text.isEmpty() ? trs::somethingWrong : text;
        m_provider.setLoading(false);
        emit changed();
    }
}

void StartTestScreenTestRankingState::initLanguageList()
{
    m_languageList = {QStringLiteral("EN"), QStringLiteral("HI")};
}

// The classic clock starts one second short of the section's minutes.
int StartTestScreenTestRankingState::clockSecondsFor(const GetTestSeriesSectionListMongo &section) const
{
    return int((section.skippable ? section.seriesTime : section.sectionTime) * 60 - 1);
}

QString StartTestScreenTestRankingState::languageMode() const
{
    return isEnglish() ? QStringLiteral("EN") : QStringLiteral("HI");
}

QString StartTestScreenTestRankingState::pickText(const QString &english, const QString &hindi) const
{
    return isEnglish() ? english : hindi;
}

void StartTestScreenTestRankingState::makeSectionList()
{
    m_sectionList.clear();
    for (const SectionPtr &section : m_model->dataList) m_sectionList.append(SectionData::fromSection(*section));
    if (m_sectionIndex >= 0 && m_sectionIndex < m_sectionList.size()) m_sectionList[m_sectionIndex].isSelected = true;
}

// --- content ------------------------------------------------------------------------------------

QString StartTestScreenTestRankingState::cachedHtml(const QString &key, const std::function<QString()> &build)
{
    return m_htmlCache.cached(key, build);
}

QString StartTestScreenTestRankingState::langKey(int questionIndex) const
{
    return QString::number(m_sectionIndex) + QLatin1Char(':') + QString::number(questionIndex) + QLatin1Char(':')
           + languageMode();
}

QString StartTestScreenTestRankingState::questionHtml(int questionIndex)
{
    const Question *q = question(questionIndex);
    if (!q) return {};
    return cachedHtml(QStringLiteral("q:") + langKey(questionIndex), [this, q] {
        return test_question_html::questionHtml(pickText(q->questionEn, q->questionHi));
    });
}

QString StartTestScreenTestRankingState::comprehensiveHtml(int questionIndex)
{
    const Question *q = question(questionIndex);
    if (!q) return {};
    return cachedHtml(QStringLiteral("c:") + langKey(questionIndex), [this, q] {
        return test_question_html::comprehensiveHtml(pickText(q->comprehensiveEn, q->comprehensiveHi));
    });
}

QString StartTestScreenTestRankingState::optionHtml(int option, int questionIndex)
{
    const Question *q = question(questionIndex);
    // Options 6 to 9 are never shown in this layout.
    if (!q || option < 1 || option > 5) return {};
    return cachedHtml(QStringLiteral("o") + QString::number(option) + QLatin1Char(':') + langKey(questionIndex),
                      [this, q, option] {
                          const QString html = test_question_html::optionHtml(
                              pickText(q->optionsEn[option - 1], q->optionsHi[option - 1]));
                          // Both languages empty in a joined mode leave only the line break.
                          return html == QLatin1String("\n") ? QString() : html;
                      });
}

bool StartTestScreenTestRankingState::hasPassage(int questionIndex) const
{
    // The English passage decides in both languages.
    const Question *q = question(questionIndex);
    return q && !q->comprehensiveEn.isEmpty();
}

int StartTestScreenTestRankingState::answerKind(int questionIndex) const
{
    const Question *q = question(questionIndex);
    return q ? isAnswerOptional(*q) : 0;
}

int StartTestScreenTestRankingState::optionCount(int questionIndex)
{
    if (answerKind(questionIndex) == 2 || answerKind(questionIndex) == 0) return 0;
    return optionHtml(5, questionIndex).isEmpty() ? 4 : 5;
}

bool StartTestScreenTestRankingState::isAnsweredForOptional(int option, int questionIndex) const
{
    const Question *q = question(questionIndex);
    return q && q->isAnswered && q->answeredIndex == QString::number(option);
}

bool StartTestScreenTestRankingState::isSaved(int questionIndex) const
{
    const Question *q = question(questionIndex);
    return q && q->isSaved;
}

QString StartTestScreenTestRankingState::keyboardText(int questionIndex) const
{
    const Question *q = question(questionIndex);
    return q ? q->keyboardText : QString();
}

QString StartTestScreenTestRankingState::questionStateLabel(int questionIndex) const
{
    const Question *q = question(questionIndex);
    return q ? trs::stateLabel(q->state()) : QString();
}

QString StartTestScreenTestRankingState::questionIcon(int questionIndex) const
{
    const Question *q = question(questionIndex);
    return q ? QStringLiteral("qrc:/assets/icons/") + trs::stateIcon(q->state()) : QString();
}

QString StartTestScreenTestRankingState::sectionName(int sectionIndex) const
{
    if (sectionIndex < 0 || sectionIndex >= m_sectionList.size()) return {};
    const QString name = m_sectionList.at(sectionIndex).sectionName.trimmed();
    if (!name.isEmpty()) return name;
    if (sectionIndex < 26) return QStringLiteral("Part ") + QChar(QLatin1Char('A').unicode() + sectionIndex);
    return QStringLiteral("Part ") + QString::number(sectionIndex + 1);
}

QString StartTestScreenTestRankingState::keyboardBgColor(const QString &label) const
{
    if (label.isEmpty()) return QStringLiteral("transparent");
    if (sectionNumericCount() < 5 || label == QLatin1String("CE") || label == QLatin1String("DEL"))
        return QStringLiteral("#151F42");
    return QStringLiteral("#33151F42");
}

QString StartTestScreenTestRankingState::instructionsHtml() const
{
    const QString fallback = QStringLiteral("This is a Mock Test.");
    const QVariantMap record = m_instructions.toMap();
    if (record.isEmpty()) return fallback;
    const auto firstNonBlank = [](const QString &a, const QString &b) {
        if (hasTestText(a)) return a;
        if (hasTestText(b)) return b;
        return QString();
    };
    const auto text = [&](const char *key) { return record.value(QString::fromLatin1(key)).toString(); };
    const bool english = m_selectedLanguage == QLatin1String("EN");
    const QString general = english ? firstNonBlank(text("generalInstructionEnglish"), text("generalInstructionHindi"))
                                    : firstNonBlank(text("generalInstructionHindi"), text("generalInstructionEnglish"));
    const QString test = english ? firstNonBlank(text("testInstructionEnglish"), text("testInstructionHindi"))
                                 : firstNonBlank(text("testInstructionHindi"), text("testInstructionEnglish"));
    QStringList parts;
    if (!general.isEmpty()) parts << general;
    if (!test.isEmpty()) parts << test;
    const QString joined = parts.join(QStringLiteral("<br/>"));
    return joined.isEmpty() ? fallback : joined;
}

QStringList StartTestScreenTestRankingState::clockFields(int seconds)
{
    const int day = ((seconds % 86400) + 86400) % 86400;
    const auto two = [](int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return {two(day / 3600), two(day % 3600 / 60), two(day % 60)};
}

QStringList StartTestScreenTestRankingState::questionPaper()
{
    QStringList paper;
    for (int i = 0; i < questionCount(); ++i) paper << questionHtml(i);
    return paper;
}

// --- counting and bookkeeping -----------------------------------------------------------------------

void StartTestScreenTestRankingState::calculateAnsweredType()
{
    int answered = 0, marked = 0, notVisited = 0, markedAnswered = 0, notAnswered = 0;
    if (!isQuestionAvailable()) return;
    // Every question counts once, so the legend adds up to the section's
    // questions.
    for (const QuestionPtr &q : currentSection()->questionList) {
        if (q->isAnswered && q->isMarked) {
            ++markedAnswered;
        } else if (q->isAnswered) {
            ++answered;
        } else if (q->isMarked) {
            ++marked;
        } else if (q->isVisited) {
            ++notAnswered;
        } else {
            ++notVisited;
        }
    }
    m_provider.setDrawerSummary(answered, markedAnswered, marked, notAnswered, notVisited, false);
}

void StartTestScreenTestRankingState::setQuestionVisited(int questionIndex)
{
    Question *q = question(questionIndex);
    if (q && !q->isAnswered && !q->isMarked) q->isVisited = true;
}

void StartTestScreenTestRankingState::setQuestionTimeInList(int questionIndex)
{
    if (m_secondsOnQuestion == 0) return;
    Question *q = question(questionIndex);
    if (!q) return;
    LoggingManager::logDebug(QStringLiteral("setQuestionTimeInList: section=%1, question=%2, timeToAdd=%3, currentTotal=%4")
                                 .arg(m_sectionIndex)
                                 .arg(questionIndex)
                                 .arg(m_secondsOnQuestion)
                                 .arg(q->questionTime));
    q->questionTime += m_secondsOnQuestion;
    m_secondsOnQuestion = 0;
}

void StartTestScreenTestRankingState::changeQuestionCount(bool increase)
{
    if (m_sectionIndex < 0 || m_sectionIndex >= m_sectionList.size()) return;
    SectionData &entry = m_sectionList[m_sectionIndex];
    if (!entry.isTenQuestion) return;
    if (increase && entry.questionCount < 5) ++entry.questionCount;
    if (!increase && entry.questionCount > 0) --entry.questionCount;
}

void StartTestScreenTestRankingState::bumpCurrentQuestionUi(std::optional<int> questionIndex)
{
    m_provider.bumpQuestionUiVersion(questionIndex.value_or(m_questionIndex), m_sectionIndex);
}

void StartTestScreenTestRankingState::clearAnswer(Question &q)
{
    clearResponse(q);
    q.keyboardText = m_keypadEntry;
}

void StartTestScreenTestRankingState::markAnswered(const AnswerData &row, const QString &status, Question &q)
{
    if (status == QLatin1String("is_answered")) {
        q.isVisited = true;
        q.isAnswered = true;
        q.answeredIndex = row.qAns;
    } else if (status == QLatin1String("is_marked")) {
        q.isMarked = true;
    } else if (status == QLatin1String("is_marked_and_answered")) {
        q.isMarked = true;
        q.isAnswered = true;
        q.answeredIndex = row.qAns;
    } else if (status == QLatin1String("is_visited")) {
        q.isVisited = true;
    } else if (status == QLatin1String("is_not_answered")) {
        if (row.qTime > 0) q.isAnswered = false;
    } else {
        LoggingManager::logDebug(QStringLiteral("_markAnswered unknown status ") + status);
    }
    if (q.isAnswered && isAnswerOptional(q) == 2) {
        q.keyboardText = row.qAns;
        q.answeredIndex = QStringLiteral("0");
    }
    // A negative time from a record is none, never sent on.
    q.questionTime = std::max<qint64>(row.qTime, 0);
}

// --- answering -------------------------------------------------------------------------------------------

void StartTestScreenTestRankingState::onTapOption(int option, int questionIndex)
{
    LoggingManager::logDebug(QStringLiteral("onTapOption which %1 _sectionIndex %2 questionIndex %3")
                                 .arg(option)
                                 .arg(m_sectionIndex)
                                 .arg(questionIndex));
    Question *q = question(questionIndex);
    // Kind 3 is answered like kind 1, by one option; only a numeric
    // question has no options.
    if (m_isPause || !q || option < 1 || option > 5 || isAnswerOptional(*q) == 2) return;
    if (actionRules().retapClearsAnswer && q->isAnswered && q->answeredIndex == QString::number(option)) {
        clearResponse(*q);
    } else {
        q->isAnswered = true;
        q->answeredIndex = QString::number(option);
    }
    calculateAnsweredType();
    syncProviderCoreState();
    bumpCurrentQuestionUi(questionIndex);
    notifyAll();
}

void StartTestScreenTestRankingState::clearResponse(Question &q)
{
    q.isAnswered = false;
    q.answeredIndex = QStringLiteral("0");
    q.isMarked = false;
    q.isVisited = true;
}

void StartTestScreenTestRankingState::onTapClearResponse()
{
    Question *q = currentQuestion();
    if (m_isPause || !q) return;
    clearResponse(*q);
    calculateAnsweredType();
    syncProviderCoreState();
    bumpCurrentQuestionUi();
    notifyAll();
}

namespace {

// What the keypad holds as an answer: nothing until a digit is typed (a
// lone "." or "-" is no number).
QString keypadAnswer(const QString &entry)
{
    return std::any_of(entry.cbegin(), entry.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })
               ? entry
               : QString();
}

} // namespace

// Saving a numeric question takes what the keypad holds; an empty keypad
// leaves the question unanswered but keeps its last saved text.
void StartTestScreenTestRankingState::commitKeypadEntry(Question &q)
{
    const QString entry = keypadAnswer(m_keypadEntry);
    if (q.keyboardText.isEmpty() && !entry.isEmpty()) changeQuestionCount(true);
    if (!entry.isEmpty()) {
        q.isAnswered = true;
        q.keyboardText = entry;
        q.answeredIndex = QStringLiteral("0");
    } else {
        q.isAnswered = false;
    }
}

void StartTestScreenTestRankingState::markKeypadEntry(Question &q)
{
    const QString entry = keypadAnswer(m_keypadEntry);
    if (!entry.isEmpty()) {
        if (q.keyboardText.isEmpty()) changeQuestionCount(true);
        q.isAnswered = true;
    } else {
        if (!q.keyboardText.isEmpty()) changeQuestionCount(false);
        q.isAnswered = false;
    }
    q.keyboardText = entry;
}

void StartTestScreenTestRankingState::onTapSaveNext()
{
    Question *q = currentQuestion();
    if (m_isPause || !q) return;
    q->isVisited = true;
    if (actionRules().saveNextClearsMark) q->isMarked = false;
    if (isAnswerOptional(*q) == 2) commitKeypadEntry(*q);
    bumpCurrentQuestionUi();
    nextQuestion();
}

void StartTestScreenTestRankingState::onTapMarked()
{
    Question *q = currentQuestion();
    if (m_isPause || !q) return;
    // A numeric question is always marked: the keypad's entry is what is
    // being kept for review.
    if (isAnswerOptional(*q) == 2) {
        markKeypadEntry(*q);
        q->isMarked = true;
    } else {
        q->isMarked = actionRules().markToggles ? !q->isMarked : true;
    }
    bumpCurrentQuestionUi();
    nextQuestion();
}

void StartTestScreenTestRankingState::onTapSavePrevious()
{
    Question *q = currentQuestion();
    if (m_isPause || !q) return;
    q->isVisited = true;
    if (actionRules().previousClearsMark) q->isMarked = false;
    if (isAnswerOptional(*q) == 2) commitKeypadEntry(*q);
    bumpCurrentQuestionUi();
    previousQuestion();
}

void StartTestScreenTestRankingState::nextQuestion()
{
    m_pagerTarget.reset();
    m_keypadEntry.clear();
    setQuestionTimeInList(m_questionIndex);
    setQuestionVisited(m_questionIndex);
    const bool lastQuestion = m_questionIndex >= questionCount() - 1;
    const bool lastSection = m_sectionIndex >= int(m_sectionList.size()) - 1;
    if (!lastQuestion) {
        ++m_questionIndex;
        // The question on screen has been seen.
        setQuestionVisited(m_questionIndex);
        emit pagerMoveRequested(m_questionIndex, 250);
    } else if (!lastSection) {
        if (isSkip()) {
            goToSection(m_sectionIndex + 1, false);
            return;
        }
        emit submitSectionDialogRequested(false);
    } else {
        openSubmitDialog(false);
    }
    if (const Question *q = currentQuestion()) m_keypadEntry = q->keyboardText;
    syncProviderCoreState();
    calculateAnsweredType();
    notifyAll();
}

void StartTestScreenTestRankingState::previousQuestion()
{
    m_pagerTarget.reset();
    m_keypadEntry.clear();
    if (m_questionIndex > 0) {
        setQuestionTimeInList(m_questionIndex);
        setQuestionVisited(m_questionIndex);
        --m_questionIndex;
        setQuestionVisited(m_questionIndex);
    }
    emit pagerMoveRequested(m_questionIndex, 250);
    if (const Question *q = currentQuestion()) m_keypadEntry = q->keyboardText;
    calculateAnsweredType();
    syncProviderCoreState();
    notifyAll();
}

void StartTestScreenTestRankingState::onKeypadKey(const QString &label, int questionIndex)
{
    Question *q = question(questionIndex);
    if (m_isPause || !q || isAnswerOptional(*q) != 2) return;
    const bool eraser = label == QLatin1String("CE") || label == QLatin1String("DEL");
    if (sectionNumericCount() > 4 && !eraser) return;
    if (label.isEmpty()) return;
    if (label == QLatin1String("+/-")) {
        if (!m_keypadEntry.isEmpty()) {
            if (m_keypadEntry.startsWith(QLatin1Char('-'))) m_keypadEntry.remove(QLatin1Char('-'));
            else m_keypadEntry.prepend(QLatin1Char('-'));
        }
    } else if (label == QLatin1String("CE")) {
        m_keypadEntry.clear();
        if (!q->keyboardText.isEmpty()) changeQuestionCount(false);
        clearAnswer(*q);
    } else if (label == QLatin1String("DEL")) {
        if (!m_keypadEntry.isEmpty()) m_keypadEntry.chop(1);
        if (!q->keyboardText.isEmpty() && m_keypadEntry.isEmpty()) changeQuestionCount(false);
        if (m_keypadEntry.isEmpty()) clearAnswer(*q);
    } else if (label == QLatin1String(".")) {
        if (!m_keypadEntry.contains(QLatin1Char('.'))) m_keypadEntry.append(label);
    } else if (label.size() == 1 && label.at(0) >= QLatin1Char('0') && label.at(0) <= QLatin1Char('9')) {
        m_keypadEntry.append(label);
    } else {
        return;
    }
    calculateAnsweredType();
    bumpCurrentQuestionUi(questionIndex);
    notifyAll();
}

void StartTestScreenTestRankingState::jumpToQuestion(int questionIndex)
{
    Question *target = question(questionIndex);
    if (!target) return;
    m_pagerTarget.reset();
    setQuestionTimeInList(m_questionIndex);
    LoggingManager::logDebug(QStringLiteral("gridView questionIndex ") + QString::number(m_questionIndex));
    emit pagerMoveRequested(questionIndex, 600);
    if (!target->isAnswered && !target->isMarked) {
        target->isVisited = true;
        bumpCurrentQuestionUi(questionIndex);
    }
    // An unsaved entry of the question left is dropped.
    m_keypadEntry = target->keyboardText;
    calculateAnsweredType();
    notifyAll();
    emit drawerCloseRequested();
}

void StartTestScreenTestRankingState::onPageShown(int pageIndex)
{
    if (m_pagerTarget) {
        // The resume put the state on a page the pager has not reached yet;
        // what it reports before (a new section's page count resets it to the
        // first page) is not the student's choice: it is sent on instead.
        if (pageIndex != *m_pagerTarget) {
            emit pagerMoveRequested(*m_pagerTarget, 0);
            return;
        }
        m_pagerTarget.reset();
    }
    if (pageIndex == m_questionIndex || !question(pageIndex)) return;
    setQuestionTimeInList(m_questionIndex);
    m_questionIndex = pageIndex;
    setQuestionVisited(pageIndex);
    calculateAnsweredType();
    m_keypadEntry = currentQuestion()->keyboardText;
    syncProviderCoreState();
    bumpCurrentQuestionUi();
    notifyAll();
}

void StartTestScreenTestRankingState::onTapSection(int sectionIndex)
{
    if (sectionIndex < 0 || sectionIndex >= m_sectionList.size()) return;
    if (!m_isPause && sectionIndex != m_sectionIndex && isSkip()) {
        m_keypadEntry.clear();
        goToSection(sectionIndex, false);
        return;
    }
    if (m_isPause || sectionIndex == m_sectionIndex) return;
    ToastUtils::showToast(sectionIndex > m_sectionIndex
                              ? QStringLiteral("You can\u2019t switch to the next tab without submitting this section")
                              : QStringLiteral("You can\u2019t switch to the previous tab since you\u2019ve already submitted that section"));
}

bool StartTestScreenTestRankingState::onKeyPressed(int key, int modifiers, const QString &text, bool autoRepeat)
{
    const auto mods = Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        backPressed();
        return true;
    }
    if (m_isLoading || !isQuestionAvailable() || m_closed) return false;
    const bool ctrl = mods == Qt::ControlModifier;
    if ((ctrl && key == Qt::Key_P) || (mods == Qt::NoModifier && key == Qt::Key_F2)) {
        if (!m_isPause) emit paletteRequested();
        return true;
    }
    if (onLayoutKey(key, mods)) return true;
    const int kind = answerKind(m_questionIndex);
    if (ctrl && key == Qt::Key_M) {
        onTapMarked();
        return true;
    }
    if (ctrl && key == Qt::Key_Backspace) {
        if (kind == 2) return false;
        onTapClearResponse();
        return true;
    }
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onTapSaveNext();
        return true;
    case Qt::Key_Left:
        if (m_questionIndex > 0) onTapSavePrevious();
        return true;
    default:
        break;
    }
    if (kind == 2) {
        if (key == Qt::Key_Backspace) onKeypadKey(QStringLiteral("DEL"), m_questionIndex);
        else if (key == Qt::Key_Delete) onKeypadKey(QStringLiteral("CE"), m_questionIndex);
        else if (key == Qt::Key_Minus) onKeypadKey(QStringLiteral("+/-"), m_questionIndex);
        else if (text == QLatin1String(".")) onKeypadKey(text, m_questionIndex);
        // Any script's digit is typed as its value: the service compares
        // ASCII digits.
        else if (text.size() == 1 && text.at(0).digitValue() >= 0)
            onKeypadKey(QString::number(text.at(0).digitValue()), m_questionIndex);
        else return false;
        return true;
    }
    int option = 0;
    if (key >= Qt::Key_1 && key <= Qt::Key_5) option = key - Qt::Key_0;
    else if (key >= Qt::Key_A && key <= Qt::Key_E) option = key - Qt::Key_A + 1;
    if (option == 0 || option > optionCount(m_questionIndex)) return false;
    // Pressed again, the chosen option is taken back in the exam layout.
    if (!autoRepeat) onTapOption(option, m_questionIndex);
    return true;
}

void StartTestScreenTestRankingState::changeLanguage(const QString &language)
{
    if (m_isPause || (language != QLatin1String("EN") && language != QLatin1String("HI"))) return;
    if (language == m_selectedLanguage) return;
    m_selectedLanguage = language;
    content_language::rememberQuestionLanguage(language);
    syncProviderCoreState();
    m_provider.setSelectedLanguage(language);
    emit changed();
}

void StartTestScreenTestRankingState::goToSection(int index, bool animate)
{
    if (!m_model || index < 0 || index >= m_sectionList.size() || index >= m_model->dataList.size()) return;
    setQuestionTimeInList(m_questionIndex);
    m_pagerTarget.reset();
    if (m_sectionIndex >= 0 && m_sectionIndex < m_sectionList.size()) m_sectionList[m_sectionIndex].isSelected = false;
    m_sectionIndex = index;
    m_sectionList[index].isSelected = true;
    m_questionIndex = 0;
    m_model->dataList.at(index)->isAttempted = true;
    setQuestionVisited(0);
    onSectionEntered();
    const Question *first = question(0);
    m_keypadEntry = first ? first->keyboardText : QString();
    syncProviderCoreState();
    emit pagerMoveRequested(0, animate ? 600 : 0);
    calculateAnsweredType();
    notifyAll();
}

// --- clock ------------------------------------------------------------------------------------------------------

void StartTestScreenTestRankingState::startTimer()
{
    m_tickTimer.stop();
    m_lastWholeSecond = 0;
    m_stopwatch->reset();
    m_stopwatch->start();
    m_tickTimer.start(untilNextSecondMs());
    // The header shows the starting time at once, not after the first second.
    TimerProvider::instance().timerTick(m_totalTime);
}

void StartTestScreenTestRankingState::stopClock()
{
    m_tickTimer.stop();
    m_stopwatch->stop();
}

int StartTestScreenTestRankingState::untilNextSecondMs() const
{
    const qint64 intoSecondUs = m_stopwatch->elapsedMicroseconds() % 1'000'000;
    // A millisecond past the second, so that it has been measured.
    return int(std::clamp<qint64>((1'000'000 - intoSecondUs) / 1000 + 1, 1, 1001));
}

void StartTestScreenTestRankingState::tick()
{
    if (!m_tickTimer.isActive()) return;
    // The next wake, at the next whole second, whatever this one does; not
    // when this one stopped the clock.
    const auto rearm = qScopeGuard([self = QPointer(this)] {
        if (self && !self->m_closed && self->m_tickTimer.isActive()) self->m_tickTimer.start(self->untilNextSecondMs());
    });
    if (std::exchange(m_firstKeepDue, false)) keepAttempt();
    const qint64 whole = m_stopwatch->elapsedMicroseconds() / 1'000'000;
    const qint64 due = whole - m_lastWholeSecond;
    if (due <= 0) return;
    m_lastWholeSecond = whole;
    QPointer<StartTestScreenTestRankingState> self(this);
    for (qint64 i = 0; i < due; ++i) {
        if (!self || m_closed || !m_tickTimer.isActive()) return;
        onTimerSecond();
    }
}

void StartTestScreenTestRankingState::onTimerSecond()
{
    if (m_isPause) return;
    if (m_totalTime > 0) {
        --m_totalTime;
        TimerProvider::instance().timerTick(m_totalTime);
        ++m_secondsOnQuestion;
        emit clockChanged();
        // The clock and the time on the question are kept every few seconds.
        if (m_totalTime % 5 == 0) keepAttempt();
        return;
    }
    if (m_isSubmitDialogOpen) return;
    onTimeUp();
}

void StartTestScreenTestRankingState::onTimeUp()
{
    // A section with its own clock that is not the last hands over to the
    // next one; only the end of the last (or of a single clock) ends the test.
    if (!isSkip()) {
        if (m_sectionIndex < int(m_sectionList.size()) - 1) {
            goToSection(m_sectionIndex + 1, true);
            m_totalTime = int(m_sectionList.at(m_sectionIndex).sectionTime * 60);
            TimerProvider::instance().timerTick(m_totalTime);
            emit clockChanged();
            return;
        }
        setQuestionTimeInList(m_questionIndex);
        if (m_sectionIndex >= 0 && m_sectionIndex < m_sectionList.size()) m_sectionList[m_sectionIndex].isSelected = false;
    }
    m_tickTimer.stop();
    openSubmitDialog(true);
}

// --- dialogs ----------------------------------------------------------------------------------------------------

void StartTestScreenTestRankingState::changeSection(bool fromSideBar)
{
    emit submitSectionDialogRequested(fromSideBar);
}

void StartTestScreenTestRankingState::submitSectionConfirmed(bool fromSideBar)
{
    if (m_sectionIndex < int(m_sectionList.size()) - 1) {
        const int left = m_sectionIndex;
        goToSection(m_sectionIndex + 1, false);
        if (m_model && left < m_model->dataList.size()) m_model->dataList.at(left)->isAttempted = true;
        const SectionPtr section = currentSection();
        if (section) m_totalTime = clockSecondsFor(*section);
        TimerProvider::instance().timerTick(m_totalTime);
        emit clockChanged();
        if (fromSideBar) emit drawerCloseRequested();
    }
    emit submitSectionDialogCloseRequested();
}

void StartTestScreenTestRankingState::openSubmitDialog(bool timeUp)
{
    if (m_isSubmitDialogOpen) return;
    setQuestionTimeInList(m_questionIndex);
    // What the dialog submits is kept first: a kill during the submission
    // still finds the attempt.
    keepAttempt();
    m_isSubmitDialogOpen = true;
    m_submitDialogTimeUp = timeUp;
    emit changed();
    emit submitDialogRequested(timeUp);
}

void StartTestScreenTestRankingState::submitDialogClosed(const QString &result)
{
    if (result == QLatin1String("back_to_list")) return close();
    if (result == QLatin1String("on_tap_analysis")) return close(QStringLiteral("on_tap_analysis"));
    m_submitStarted = false;
    if (!result.isEmpty() && !trs::wholeSeconds(result)) return;
    // Closed without a decision: the guard must not stay set, or the end of
    // the time could never submit.
    m_isSubmitDialogOpen = false;
    const bool wasTimeUp = m_submitDialogTimeUp;
    m_submitDialogTimeUp = false;
    emit changed();
    // The time ran out while the dialog was open (that second did nothing):
    // what the end of the time means is still owed, a section's end included.
    if (m_totalTime <= 0 && !wasTimeUp && !m_isPause && m_model) onTimeUp();
}

TestSubmitRequest StartTestScreenTestRankingState::submitRequest(bool timeUp) const
{
    return TestSubmitRequest{timeUp,          m_model ? *m_model : GetTestSeriesQuestionListMongoResponse{},
                             m_testId,        m_batchId,
                             m_courseId,      m_categoryId,
                             m_packageId,     m_totalTime,
                             m_analysisDate,  m_testType,
                             m_isTestGenerator, m_pattern,
                             m_scopeId,       m_attemptToken};
}

void StartTestScreenTestRankingState::submitPending()
{
    if (m_submitStarted || !m_hasPendingSubmission) return;
    m_submitStarted = true;
    emit changed();
    runSubmitPending();
}

void StartTestScreenTestRankingState::dismissPendingSubmission()
{
    m_hasPendingSubmission = false;
    emit changed();
}

QCoro::Task<> StartTestScreenTestRankingState::runSubmitPending()
{
    const auto outcome =
        co_await settle(this, TestAttemptSubmission::submitPending(submitRequest(false), m_resumedAttempt));
    if (outcome.ownerGone || m_closed) co_return;
    m_submitStarted = false;
    if (outcome.failure) LoggingManager::logError(QStringLiteral("Error = ") + failures::textOf(outcome.failure), outcome.failure);
    if (outcome.succeeded() && *outcome.value == QLatin1String("back_to_list")) {
        close();
        co_return;
    }
    m_hasPendingSubmission = TestAttemptSubmission::hasPending(submitRequest(false));
    emit changed();
}

// --- pause, resume and leaving ---------------------------------------------------------------------------------

QCoro::Task<std::optional<TestPauseResume>>
StartTestScreenTestRankingState::getResumeData(QCoro::Task<std::optional<ResumeData>> pending)
{
    try {
        const std::optional<ResumeData> reply = co_await std::move(pending);
        LoggingManager::logDebug(QStringLiteral("_getResumeData response ") + (reply ? reply->toString() : QStringLiteral("null")));
        if (reply && reply->testData) co_return reply->testData;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        LoggingManager::logError(QStringLiteral("No pause data found"), failure);
        if (failures::textOf(failure) == trs::noInternet) ToastUtils::showToast(trs::noInternet);
        // Passed on: the load shows it with "Try again" rather than starting
        // an attempt that would replace the saved one.
        throw;
    }
    co_return std::nullopt;
}

void StartTestScreenTestRankingState::applyResumeLanguage(const std::optional<QString> &language)
{
    if (!language) return;
    m_selectedLanguage = *language == QLatin1String("HI") && m_hasHindi ? QStringLiteral("HI") : QStringLiteral("EN");
    m_provider.setSelectedLanguage(m_selectedLanguage, false);
}

void StartTestScreenTestRankingState::resumeExistingTestAttempt(const TestPauseResume &record,
                                                                const std::optional<TestResumeMemo> &memo)
{
    // A time of 0 or less is none a paused attempt can hold (one whose time
    // ran out is handed in, not paused): it would hand the attempt in the
    // moment it opens. The answers come back and the clock keeps the paper's
    // full time, as for a time that is not a number.
    const std::optional<int> seconds = trs::wholeSeconds(record.totalTime);
    if (seconds && *seconds > 0) {
        // A record (the service's, or a copy read from the disk) never gives
        // more time than the longest clock the test starts.
        qint64 longest = 0;
        for (int s = 0; s < m_model->dataList.size(); ++s) {
            const GetTestSeriesSectionListMongo &section = *m_model->dataList.at(s);
            if (s == 0 || !section.skippable)
                longest = std::max<qint64>(longest, (section.skippable ? section.seriesTime : section.sectionTime) * 60);
        }
        m_totalTime = int(std::min<qint64>(*seconds, longest));
    }
    m_lastSectionIndex = 0;
    m_lastQuestionIndex = 0;
    // Each row answers one question: a question id the test repeats takes
    // the next row of that id, never a copy of its twin's answer. The rows
    // are filed by section and question once, so a paper of thousands of
    // questions is matched in one pass rather than one search per question.
    using RowKey = std::pair<QString, QString>;
    const auto fileRows = [](const QList<AnswerData> &rows) {
        QHash<RowKey, QList<const AnswerData *>> filed;
        filed.reserve(rows.size());
        for (const AnswerData &row : rows) filed[{row.secId, row.qId}].append(&row);
        return filed;
    };
    QHash<RowKey, QList<const AnswerData *>> answered = fileRows(record.allAnswerData);
    QHash<RowKey, QList<const AnswerData *>> notAnswered = fileRows(record.allNotAnswerData);
    const auto takeRow = [](QHash<RowKey, QList<const AnswerData *>> &filed, const RowKey &key) {
        const auto found = filed.find(key);
        if (found == filed.end() || found->isEmpty()) return static_cast<const AnswerData *>(nullptr);
        return found->takeFirst();
    };
    for (int s = 0; s < m_model->dataList.size(); ++s) {
        const SectionPtr &section = m_model->dataList.at(s);
        for (int q = 0; q < section->questionList.size(); ++q) {
            Question &item = *section->questionList.at(q);
            const RowKey key{section->sectionId, item.id};
            const AnswerData *row = takeRow(answered, key);
            if (!row) row = takeRow(notAnswered, key);
            if (!row) {
                const QString text = QStringLiteral("resumeExistingTestAttempt: no saved row for question ") + item.id;
                LoggingManager::logError(text);
                CrashReporter::recordError(std::make_exception_ptr(std::runtime_error(text.toStdString())), {},
                                           QStringLiteral("resumeExistingTestAttempt error"));
                continue;
            }
            markAnswered(*row, row->questionSelection, item);
            // Rows are written for entered sections only: a section with one
            // was entered, wherever the student stood at the pause, and its
            // answers go with the attempt.
            section->isAttempted = true;
            if (row->qTime > 0) {
                m_lastSectionIndex = s;
                m_lastQuestionIndex = q;
            }
        }
    }
    bool memoFound = false;
    if (memo && memo->sectionId && memo->questionId) {
        for (int s = 0; s < m_model->dataList.size() && !memoFound; ++s) {
            const SectionPtr &section = m_model->dataList.at(s);
            if (section->sectionId != *memo->sectionId) continue;
            for (int q = 0; q < section->questionList.size(); ++q) {
                if (section->questionList.at(q)->id != *memo->questionId) continue;
                m_lastSectionIndex = s;
                m_lastQuestionIndex = q;
                memoFound = true;
                break;
            }
            break;
        }
    }
    if (!memoFound) m_lastQuestionIndex = resumeQuestionWithoutMemo(m_lastSectionIndex, m_lastQuestionIndex);
    LoggingManager::logDebug(QStringLiteral("_resumeExistingTestAttempt lastSectionIndex ") + QString::number(m_lastSectionIndex));
    LoggingManager::logDebug(QStringLiteral("_resumeExistingTestAttempt lastQuestionIndex ") + QString::number(m_lastQuestionIndex));
    // The load publishes the resumed attempt once, with everything else it
    // read; publishing here too would lay the screen out twice.
    startTimer();
    QPointer<StartTestScreenTestRankingState> self(this);
    m_clock->callLater(trs::kResumeStepMs, this, [self] {
        if (!self || self->m_closed || !self->m_model) return;
        StartTestScreenTestRankingState &st = *self;
        for (int s = 0; s <= st.m_lastSectionIndex && s < st.m_model->dataList.size(); ++s)
            st.m_model->dataList.at(s)->isAttempted = true;
        st.setQuestionTimeInList(st.m_questionIndex);
        if (st.m_sectionIndex >= 0 && st.m_sectionIndex < st.m_sectionList.size())
            st.m_sectionList[st.m_sectionIndex].isSelected = false;
        if (st.m_lastSectionIndex < st.m_sectionList.size()) st.m_sectionList[st.m_lastSectionIndex].isSelected = true;
        st.m_sectionIndex = st.m_lastSectionIndex;
        st.m_questionIndex = st.m_lastQuestionIndex;
        st.m_pagerTarget = st.m_questionIndex;
        st.setQuestionVisited(st.m_questionIndex);
        const Question *q = st.currentQuestion();
        st.m_keypadEntry = q ? q->keyboardText : QString();
        st.calculateAnsweredType();
        st.syncProviderCoreState();
        st.notifyAll();
        st.m_clock->callLater(trs::kResumePagerMs, &st, [self] {
            if (!self || self->m_closed || !self->m_pagerTarget) return;
            emit self->pagerMoveRequested(*self->m_pagerTarget, 0);
        });
    });
}

QCoro::Task<bool> StartTestScreenTestRankingState::setPauseData()
{
    if (!isQuestionAvailable() || m_pauseSaving) co_return false;
    m_pauseSaving = true;
    // The attempt stands still while the service takes it (going to the
    // background saves one that was running): a change made now would not be
    // in the record sent, and a saved pause clears the device's copy.
    const bool wasPaused = m_isPause;
    m_isPause = true;
    m_provider.setPause(true);
    syncProviderCoreState();
    emit changed();
    // A deletion of this test's paused record still on its way (of an
    // attempt recorded earlier) would delete the pause saved before it lands.
    if ((co_await settle(this, TestAttemptSubmission::pausedRecordDeletions(submitRequest(false)))).ownerGone)
        co_return false;
    setQuestionTimeInList(m_questionIndex);
    TestResumeMemo::write(resumeMemoKey(), positionMemo());
    QStringList names;
    for (const SectionData &entry : m_sectionList) names << entry.sectionName;
    const OrderedJsonObject testData = pauseTestData(m_model->dataList, m_totalTime, names);
    bool saved = false;
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().saveTestPauseData(
                                                   m_batchId, pausePackage(), testData, m_testId, m_userId));
    if (outcome.failure) {
        ToastUtils::showToast(trs::failureToast(outcome.failure));
    } else {
        const std::optional<GetMyBasicResponse> &reply = *outcome.value;
        LoggingManager::logDebug(QStringLiteral("_setPauseData response ")
                                 + (reply ? QStringLiteral("state %1 %2").arg(reply->state).arg(reply->msg)
                                          : QStringLiteral("null")));
        if (reply && reply->state == 200) saved = true;
        else ToastUtils::showToast(trs::somethingWrong);
    }
    if (outcome.ownerGone) co_return saved;
    m_pauseSaving = false;
    if (!saved) {
        m_isPause = wasPaused;
        m_provider.setPause(wasPaused);
        syncProviderCoreState();
    }
    emit changed();
    if (saved) {
        // The service holds the attempt now.
        TestAttemptSnapshot::clear(resumeMemoKey());
        TestAttemptSubmission::pauseSaved(submitRequest(false));
        close();
    }
    co_return saved;
}

void StartTestScreenTestRankingState::togglePause()
{
    // While a pause is on its way the attempt stays as it was sent: a change
    // now would be dropped when the saved pause closes the screen.
    if (!canPause() || m_isLoading || m_pauseSaving) return;
    m_isPause = !m_isPause;
    m_provider.setPause(m_isPause);
    syncProviderCoreState();
    emit changed();
    if (m_isPause) backPressed();
}

void StartTestScreenTestRankingState::backPressed()
{
    if (m_pauseSaving) return;
    if (m_isLoading || !isQuestionAvailable()) return close();
    if (!canPause()) return openSubmitDialog(false);
    emit pauseDialogRequested();
}

void StartTestScreenTestRankingState::pauseDialogNo()
{
    if (m_pauseSaving) return;
    m_isPause = false;
    m_provider.setPause(false);
    syncProviderCoreState();
    emit changed();
}

void StartTestScreenTestRankingState::pauseDialogYes() { setPauseData(); }

void StartTestScreenTestRankingState::didChangeAppLifecycleState(AppLifecycle::State state)
{
    LoggingManager::logDebug(QStringLiteral("didChangeAppLifecycleState state ") + AppLifecycle::name(state));
    if (state != AppLifecycle::State::paused) return;
    // Never behind the back of a submission: its dialog owns the attempt then.
    if (!canPause() || m_isLoading || m_isSubmitDialogOpen || m_submitStarted || m_closed) return;
    setPauseData();
}

void StartTestScreenTestRankingState::onSystemSleep(bool goingToSleep)
{
    if (m_closed) return;
    if (goingToSleep) {
        // The machine may never wake (a flat battery): the attempt is on the
        // disk before it sleeps, and the clock stands still until it wakes.
        keepAttempt();
        m_stopwatch->stop();
        return;
    }
    if (m_tickTimer.isActive()) m_stopwatch->start();
}

void StartTestScreenTestRankingState::close(const QString &belowResult)
{
    if (m_closed) return;
    m_closed = true;
    m_tickTimer.stop();
    m_stopwatch->stop();
    m_wakeLock.release();
    emit closeRequested(belowResult);
}

// --- bookmarks and reports -------------------------------------------------------------------------------------

void StartTestScreenTestRankingState::onTapBookmark(int questionIndex)
{
    const Question *q = question(questionIndex);
    if (m_isPause || !q) return;
    if (q->isSaved) unSaveQuestion(questionIndex);
    else saveQuestion(questionIndex);
}

QCoro::Task<> StartTestScreenTestRankingState::saveQuestion(int questionIndex)
{
    const int section = m_sectionIndex;
    const QuestionPtr target = currentSection()->questionList.at(questionIndex);
    ++m_bookmarkBusy;
    emit changed();
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().saveTestQuestion(
                                                   target->id, m_sectionList.value(section).sectionId, m_testId,
                                                   target->topicId, m_userId));
    const QString failed = outcome.failure ? trs::failureToast(outcome.failure) : QString();
    if (outcome.ownerGone || m_closed) co_return;
    if (outcome.failure) ToastUtils::showToast(failed);
    else if (const std::optional<SavedQuestionResponse> &reply = *outcome.value; reply && reply->state == 200) {
        ToastUtils::showToast(QStringLiteral("Question is saved successfully"));
        target->isSaved = true;
        m_provider.bumpQuestionUiVersion(questionIndex, section);
        m_provider.notifyListeners();
    } else {
        ToastUtils::showToast(trs::somethingWrong);
    }
    --m_bookmarkBusy;
    emit changed();
}

QCoro::Task<> StartTestScreenTestRankingState::unSaveQuestion(int questionIndex)
{
    const int section = m_sectionIndex;
    const QuestionPtr target = currentSection()->questionList.at(questionIndex);
    ++m_bookmarkBusy;
    emit changed();
    const auto outcome =
        co_await settle(this, TestSeriesViewModel::getInstance().unSaveTestQuestion(target->id, m_userId));
    const QString failed = outcome.failure ? trs::failureToast(outcome.failure) : QString();
    if (outcome.ownerGone || m_closed) co_return;
    if (outcome.failure) ToastUtils::showToast(failed);
    else if (const std::optional<GetMyBasicResponse> &reply = *outcome.value; !reply) {
        ToastUtils::showToast(trs::somethingWrong);
    } else if (reply->state == 200) {
        target->isSaved = false;
        m_provider.bumpQuestionUiVersion(questionIndex, section);
        m_provider.notifyListeners();
    }
    --m_bookmarkBusy;
    emit changed();
}

void StartTestScreenTestRankingState::onTapReport(int questionIndex)
{
    const Question *q = question(questionIndex);
    if (m_isPause || !q) return;
    emit reportSheetRequested({{QStringLiteral("questionNumber"), questionIndex + 1},
                               {QStringLiteral("questionId"), q->id},
                               {QStringLiteral("sectionId"), m_sectionList.value(m_sectionIndex).sectionId},
                               {QStringLiteral("testId"), m_testId},
                               {QStringLiteral("topicId"), q->topicId},
                               {QStringLiteral("userId"), m_userId}});
}

void StartTestScreenTestRankingState::openResult(const QString &kind)
{
    const bool analysis = kind == QLatin1String("analysis");
    const QVariant packageId = m_packageId ? QVariant(*m_packageId) : QVariant(QString());
    const QVariant categoryId = m_categoryId ? QVariant(*m_categoryId) : QVariant(QString());
    QVariantMap arguments{{QStringLiteral("packageId"), packageId},
                          {QStringLiteral("categoryId"), categoryId},
                          {QStringLiteral("isTestGenerator"), m_isTestGenerator},
                          {QStringLiteral("pattern"), int(m_pattern)}};
    if (analysis) {
        arguments.insert(QStringLiteral("seriesId"), m_testId);
        arguments.insert(QStringLiteral("initialSection"), 0);
    } else {
        arguments.insert(QStringLiteral("testId"), m_testId);
        arguments.insert(QStringLiteral("fromAnalysis"), false);
    }
    const QString screen = analysis ? QStringLiteral("TestAnalysisScreen") : solutionScreen();
    // The result takes the test screen's place.
    close();
    if (!appRouter().pushPlainPage(screen, arguments))
        LoggingManager::logError(QStringLiteral("The test screen could not open ") + screen);
}

void StartTestScreenTestRankingState::leaveScreen(const QString &belowResult)
{
    AppRouter &router = appRouter();
    if (!router.pop()) {
        if (!router.replaceNamed(QStringLiteral("MainRouteNew")))
            LoggingManager::logError(QStringLiteral("The test screen could not give way to the shell"));
        return;
    }
    if (!belowResult.isEmpty()) router.pop(belowResult);
}

// --- the attempt kept on the device ------------------------------------------------------------------------

TestResumeMemo StartTestScreenTestRankingState::positionMemo() const
{
    TestResumeMemo memo;
    memo.totalTime = QString::number(m_totalTime);
    memo.sectionId = m_sectionList.value(m_sectionIndex).sectionId;
    if (const Question *q = currentQuestion()) memo.questionId = q->id;
    memo.language = m_selectedLanguage;
    memo.pattern = memoPattern();
    return memo;
}

void StartTestScreenTestRankingState::keepAttempt()
{
    // Nothing is running before the clock starts, and once the review dialog
    // is open it owns the attempt (what it submits was kept on opening).
    if (!m_model || m_isLoading || m_closed || m_holdKeep || m_isSubmitDialogOpen || !m_tickTimer.isActive()
        || !isQuestionAvailable())
        return;
    Question *q = currentQuestion();
    // The seconds on the current question count, without booking them.
    if (q) q->questionTime += m_secondsOnQuestion;
    TestAttemptKeeper::Attempt attempt{resumeMemoKey(), m_attemptToken, m_totalTime, {}, m_sectionIndex, positionMemo()};
    for (const SectionData &entry : m_sectionList) attempt.sectionNames << entry.sectionName;
    m_keeper.keep(m_model->dataList, attempt);
    if (q) q->questionTime -= m_secondsOnQuestion;
}

#include "moc_test_ranking_screen_state.cpp"
