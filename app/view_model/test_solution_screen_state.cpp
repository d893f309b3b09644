/*
 * Drives a solution screen from loading an attempt to paging, filtering, re-attempting and
 * bookmarking its questions. A load runs from the attempt count to the questions and the attempt's
 * answers, merges the answers into the question records and then asks for the shown question's
 * statistics. The displayed and the complete list share those records, so writes through one are
 * seen in the other. Each load takes a new generation number, and answers that carry an older one
 * are dropped. Changes reach the view through rebuild.
 */
#include "view_model/test_solution_screen_state.h"
#include "core/async/owned_task.h"

#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "utils/format/formatting.h"
#include "utils/html/editor_html_rules.h"
#include "utils/html/test_language.h"
#include "utils/images/my_images.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_series_view_model.h"
#include "view_model/content_language.h"
#include "view_model/test_solution_html.h"

#include <QRegularExpression>
#include <QTimer>

namespace test_solution_state {
const QString en = QStringLiteral("EN");
const QString hi = QStringLiteral("HI");
const QString enHi = QStringLiteral("EN & HI");
const QString somethingWrong = QStringLiteral("Something went wrong try again later");
// Compared with the text of a failure to recognise a missing connection, so it must stay equal to
// the text failures::textOf gives for it. Otherwise the student would get the general message.
const QString noInternet = QStringLiteral("Check internet connection");

void logFailure(const QString &what, std::exception_ptr failure)
{
    LoggingManager::logError(what + failures::textOf(failure), failure);
}

// Logs a request that failed and gives the toast that tells the student.
QString failureToast(std::exception_ptr failure)
{
    logFailure(QStringLiteral("Error = "), failure);
    return failures::textOf(failure) == noInternet ? noInternet : somethingWrong;
}

// An answer the load no longer wants: its screen gone, a newer load begun,
// or its page closed (the pages, drawn until it has left, would build a
// question and ask for its figures on behalf of the page the student is
// back on).
template <class Outcome>
bool loadEnded(const Outcome &outcome, int asked, int current)
{
    return outcome.ownerGone || asked != current || failures::isPageLeft(outcome.failure);
}

} // namespace test_solution_state

namespace tss = test_solution_state;
namespace review = test_solution_review;

TestSolutionScreenState::TestSolutionScreenState(QObject *parent) : QObject(parent)
{
    // A change the provider announces refreshes the screen by itself. Methods that pass false for
    // its notify argument have to call rebuild on their own.
    connect(&m_provider, &TestSolutionProvider::changed, this, &TestSolutionScreenState::rebuild);
}

TestSolutionScreenState::~TestSolutionScreenState()
{
    // Late answers find the generation moved on and the guard gone.
    ++m_loadGeneration;
    m_htmlCache.clear();
}

void TestSolutionScreenState::rebuild()
{
    // Raised before the signal, so whoever handles the signal already reads the new revision.
    ++m_revision;
    emit changed();
}

// --- reading ---------------------------------------------------------------------------------

bool TestSolutionScreenState::isLoaded() const
{
    // The section list is part of the test because getQuestionList empties it first: during a
    // reload the screen counts as not loaded although the old models are still held.
    return m_model && !m_model->dataList.isEmpty() && m_solutionModel && !m_solutionModel->dataList.isEmpty()
        && !m_sectionList.isEmpty();
}

QStringList TestSolutionScreenState::attemptLabels() const
{
    QStringList labels;
    for (const SolutionAttempt &a : m_attemptList) labels << a.msg;
    return labels;
}

int TestSolutionScreenState::selectedAttemptIndex() const
{
    if (!m_selectedAttempt) return -1;
    // The attempts are matched by their number, not by address or position, since the list is
    // filled anew on each attempt count.
    for (int i = 0; i < m_attemptList.size(); ++i)
        if (m_attemptList.at(i).state == m_selectedAttempt->state) return i;
    return -1;
}

int TestSolutionScreenState::sectionQuestionCount(int sectionIndex) const
{
    if (!m_model || sectionIndex < 0 || sectionIndex >= m_model->dataList.size()) return 0;
    return int(m_model->dataList.at(sectionIndex)->questionList.size());
}

int TestSolutionScreenState::questionCount() const
{
    return sectionQuestionCount(m_currentSectionIndex);
}

QuestionPtr TestSolutionScreenState::questionPtr(int index) const
{
    // Gives an empty pointer for a bad section or page, for example after a filter has shortened
    // the list. Callers test for it instead of checking ranges themselves.
    if (!m_model || m_currentSectionIndex < 0 || m_currentSectionIndex >= m_model->dataList.size()) return {};
    const QList<QuestionPtr> &list = m_model->dataList.at(m_currentSectionIndex)->questionList;
    if (index < 0 || index >= list.size()) return {};
    return list.at(index);
}

AllQuestionMongo *TestSolutionScreenState::question(int index) const
{
    // The raw pointer is borrowed from the list and suits immediate use. Code that waits for a
    // request takes the QuestionPtr, which keeps the record alive when the lists are replaced.
    return questionPtr(index).get();
}

QString TestSolutionScreenState::currentSectionName() const
{
    if (m_currentSectionIndex < 0 || m_currentSectionIndex >= m_sectionList.size()) return {};
    return m_sectionList.at(m_currentSectionIndex).sectionName;
}

QString TestSolutionScreenState::sectionRowName() const
{
    // The answers can have fewer sections than the paper, hence the range test; an empty name
    // there falls back to the paper's own.
    if (m_solutionModel && m_currentSectionIndex >= 0 && m_currentSectionIndex < m_solutionModel->dataList.size()) {
        const QString name = m_solutionModel->dataList.at(m_currentSectionIndex).sectionName;
        if (!name.isEmpty()) return name;
    }
    return currentSectionName();
}

QString TestSolutionScreenState::paletteCaption() const
{
    if (m_sectionList.isEmpty()) return QStringLiteral("Analysis");
    return QStringLiteral("Part ") + review::partLetter(m_currentSectionIndex) + QStringLiteral(" analysis");
}

bool TestSolutionScreenState::canPrevious() const
{
    return questionCount() > 0 && m_currentQuestionIndex != 0;
}

bool TestSolutionScreenState::canNext() const
{
    const int sections = m_model ? int(m_model->dataList.size()) : 0;
    // True when a later section or a later question exists, so it turns false on the last question
    // of the last section.
    return m_currentSectionIndex < sections - 1 || m_currentQuestionIndex < questionCount() - 1;
}

// --- start and load --------------------------------------------------------------------------

void TestSolutionScreenState::start()
{
    // A second call would send the requests again and reset the chosen language.
    if (m_started) return;
    m_started = true;
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    m_userId = user ? user->userId : QString();
    m_userName = user ? user->firstName : QString();
    if (m_userName.isEmpty()) m_userName = QStringLiteral("Guest");
    if (!m_examLayout) m_userProfilePic = user ? user->profilePic : QString();
    m_languageList = {tss::en, tss::hi};
    if (m_examLayout) m_languageList << tss::enHi;
    m_provider.setSelectedLanguage(tss::en, false);
    m_provider.setLoading(true, false);
    // The questions need nothing of the attempt count: they are asked for at
    // the same time, or the screen would wait for one answer after the other.
    if (!m_cached) m_questionsOnTheWay = TestSeriesViewModel::getInstance().getTestQuestionList(m_testId, true);
    // The early question request stays in its member until getQuestionList takes it. If the
    // attempt count fails, the retry can still use it.
    getAttemptCount(++m_loadGeneration);
}

void TestSolutionScreenState::setLoadingState(bool value, bool notify)
{
    m_provider.setLoading(value, notify);
    // With notify the provider's signal leads to rebuild; without it the refresh has to come from
    // here.
    if (!notify) rebuild();
}

QCoro::Task<> TestSolutionScreenState::getAttemptCount(int generation)
{
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().getTestAttemptCount(m_testId));
    // Logged before the check below, so the failure of a load that has ended still leaves a trace.
    if (outcome.failure) tss::logFailure(QStringLiteral("Error = "), outcome.failure);
    if (tss::loadEnded(outcome, generation, m_loadGeneration)) co_return;
    if (outcome.failure) {
        showLoadFailure(outcome.failure);
        co_return;
    }
    const std::optional<GetAttemptCountResponse> &reply = *outcome.value;
    if (!reply || reply->state != 200) {
        // A reply that came but was refused leaves its message as the error; with no reply at all
        // the error stays an invalid value.
        m_loadError = reply ? QVariant(reply->message) : QVariant();
        setLoadingState(false);
        co_return;
    }
    m_attemptList.clear();
    // A count of 3 gives "Attempt 1" to "Attempt 3". The cap bounds the list whatever number the
    // service sends, and a count of zero or less leaves it empty.
    for (qint64 n = 1; n <= std::min<qint64>(reply->attemptedCount, 1000); ++n)
        m_attemptList.append({int(n), QStringLiteral("Attempt ") + QString::number(n)});
    // The latest attempt is shown first. Without attempts nothing is selected, and the requests
    // below ask for attempt 1.
    if (!m_attemptList.isEmpty()) m_selectedAttempt = m_attemptList.last();
    getQuestionList();
}

QCoro::Task<> TestSolutionScreenState::getQuestionList()
{
    // From here on, answers of any earlier load fail the generation test and are dropped.
    const int generation = ++m_loadGeneration;
    m_provider.setLoading(true, false);
    m_sectionList.clear();
    m_solutionMessage.reset();
    rebuild();
    std::optional<GetTestSeriesQuestionListMongoResponse> list;
    std::optional<SolutionsReply> answers;
    if (!m_cached) {
        // The attempt's answers need nothing of the questions: they are asked
        // for while the questions come, not after them.
        answers = TestSeriesViewModel::getInstance().getTestUserSolutionListForMobile(
            m_selectedAttempt ? m_selectedAttempt->state : 1, m_testId, m_userId);
        // Taken out of the member so that the early request is awaited once; a later load without
        // a cached list finds it empty and sends its own.
        std::optional<QCoro::Task<std::optional<GetTestSeriesQuestionListMongoResponse>>> sent =
            std::exchange(m_questionsOnTheWay, std::nullopt);
        const auto outcome = co_await settle(
            this, sent ? std::move(*sent) : TestSeriesViewModel::getInstance().getTestQuestionList(m_testId, true));
        if (outcome.failure) tss::logFailure(QStringLiteral("Error = "), outcome.failure);
        if (tss::loadEnded(outcome, generation, m_loadGeneration)) co_return;
        if (outcome.failure) {
            showLoadFailure(outcome.failure);
            co_return;
        }
        list = *outcome.value;
    } else {
        // Works on a copy, so the answers merged below never reach the cached list and the next
        // attempt starts from unmarked questions.
        list = m_cached->clone();
    }
    // The cache keys name the question and the language but not the load, so texts built from the
    // replaced records have to go.
    m_htmlCache.clear();
    // Values typed in a re-attempt belong to the records replaced here, as
    // the options chosen do: another attempt starts without them.
    m_reAttemptValues.clear();
    m_model = std::move(list);
    m_loadError.clear();
    if (m_model && m_model->state == 200 && !m_model->dataList.isEmpty()) {
        // Cloned before the answers arrive: this is the list later attempts start from, and after
        // merge it would carry this attempt's verdicts.
        if (!m_cached) m_cached = m_model->clone();
        // The complete list holds the displayed list's own question records,
        // so the answers merged into them and what the student does before a
        // first filter (statistics, bookmarks, re-attempt answers) are still
        // there after it.
        m_full = m_model->sharingQuestions();
        applyTestLanguages();
        // The sections must be listed before the answers are handled, since the statistics request
        // that follows the merge takes its section id from this list.
        makeSectionList();
        getSolutionListForMobile(generation, std::move(answers));
    } else {
        setLoadingState(false);
    }
}

void TestSolutionScreenState::applyTestLanguages()
{
    QList<SectionLanguageTexts> texts;
    if (m_model) {
        for (const SectionPtr &s : m_model->dataList) {
            SectionLanguageTexts entry;
            entry.isBiLangual = s->isBiLangual;
            // Of the options, the first of each language stands for the rest in the check for
            // Hindi.
            for (const QuestionPtr &q : s->questionList)
                entry.questions.append({q->questionEn, q->questionHi, q->comprehensiveEn, q->comprehensiveHi,
                                        q->optionsEn[0], q->optionsHi[0]});
            texts.append(entry);
        }
    }
    const bool offers = testOffersHindi(texts);
    if (m_examLayout) m_offersHindi = offers;
    if (offers) {
        if (!m_languageList.contains(tss::hi)) m_languageList << tss::hi;
        if (m_examLayout && !m_languageList.contains(tss::enHi)) m_languageList << tss::enHi;
    } else {
        m_languageList.removeAll(tss::hi);
        m_languageList.removeAll(tss::enHi);
        // The language chosen so far has just left the list, so the selection moves to English.
        // This stays silent because the load that called it refreshes the screen later.
        if (m_provider.selectedLanguage() != tss::en) m_provider.setSelectedLanguage(tss::en, false);
    }
}

void TestSolutionScreenState::makeSectionList()
{
    m_sectionList.clear();
    if (!m_model) return;
    for (const SectionPtr &s : m_model->dataList) {
        SectionData entry;
        entry.sectionId = s->sectionId;
        entry.sectionName = s->sectionName;
        entry.sectionTime = s->sectionTime;
        m_sectionList.append(entry);
    }
    // Another attempt keeps the section the student was in; the first is taken when the new list
    // is too short for it.
    if (m_currentSectionIndex >= m_sectionList.size()) m_currentSectionIndex = 0;
    if (!m_sectionList.isEmpty()) m_sectionList[m_currentSectionIndex].isSelected = true;
}

QCoro::Task<> TestSolutionScreenState::getSolutionListForMobile(int generation, std::optional<SolutionsReply> sent)
{
    m_solutionMessage.reset();
    const int attempt = m_selectedAttempt ? m_selectedAttempt->state : 1;
    // Uses the request sent alongside the questions, if there is one. retrySolutionList passes
    // none and so causes a fresh one.
    auto outcome = co_await settle(
        this, sent ? std::move(*sent)
                   : TestSeriesViewModel::getInstance().getTestUserSolutionListForMobile(attempt, m_testId, m_userId));
    if (outcome.failure) tss::logFailure(QStringLiteral("Error loading solution: "), outcome.failure);
    // The answers of an attempt that is no longer the chosen one (or of a
    // list that was replaced meanwhile) are dropped.
    if (tss::loadEnded(outcome, generation, m_loadGeneration)) co_return;
    if (outcome.failure) {
        // The old answers are dropped, so isLoaded turns false and no times of another attempt are
        // shown beside the new questions.
        m_solutionModel.reset();
        showLoadFailure(outcome.failure);
        co_return;
    }
    m_solutionModel = std::move(*outcome.value);
    if (m_examLayout) m_totalAnswered = review::totalAnswered(m_solutionModel ? &*m_solutionModel : nullptr);
    if (m_solutionModel && m_solutionModel->state == 200 && !m_solutionModel->dataList.isEmpty()) {
        // Merged before loading ends, so the first drawing after it already has icons and
        // verdicts. The statistics come last because averagePercentageFor reads the correct flag
        // the merge sets.
        merge();
        setLoadingState(false);
        getAverageTimeFromApi(m_currentQuestionIndex);
    } else {
        // Reached with 200 when the reply has no sections: its message is kept. For other replies
        // the message stays unset.
        if (m_solutionModel && m_solutionModel->state == 200) m_solutionMessage = m_solutionModel->message;
        setLoadingState(false);
    }
}

void TestSolutionScreenState::showLoadFailure(std::exception_ptr failure)
{
    m_loadError = failures::textOf(failure);
    setLoadingState(false);
}

void TestSolutionScreenState::merge()
{
    if (!m_model || !m_solutionModel) return;
    const review::MergeResult result = review::mergeAnswers(m_model->dataList, *m_solutionModel, layout());
    // Once set, this stays set for later attempts; the exam layout never sets it.
    if (!m_examLayout && result.hasMultiSelect) m_hasMultiSelect = true;
}

void TestSolutionScreenState::retryLoad()
{
    m_loadError.clear();
    m_provider.setLoading(true, false);
    rebuild();
    // With the attempts known, the chosen one is loaded again; otherwise the load starts over from
    // the attempt count, which leads to the questions itself.
    if (!m_attemptList.isEmpty()) getQuestionList();
    else getAttemptCount(++m_loadGeneration);
}

void TestSolutionScreenState::retrySolutionList()
{
    m_solutionMessage.reset();
    m_provider.setLoading(true, false);
    rebuild();
    // Asks again for the answers alone and keeps the question list. The raised generation makes an
    // earlier answer still under way be dropped.
    getSolutionListForMobile(++m_loadGeneration);
}

void TestSolutionScreenState::selectAttempt(int index)
{
    if (index < 0 || index >= m_attemptList.size()) return;
    // Read before the flags are cleared, or the toast would never appear.
    const bool hadFilter = filterOn();
    m_filterFlags = {false, false, false};
    if (hadFilter) ToastUtils::showToast(QStringLiteral("Filters cleared"));
    // The counts belong to the attempt being left, and calculateAnsweredType would keep them as
    // long as they are not zero.
    clearPalletList();
    m_selectedAttempt = m_attemptList.at(index);
    rebuild();
    setLoadingState(true);
    getQuestionList();
}

// --- statistics ------------------------------------------------------------------------------

void TestSolutionScreenState::getAverageTimeFromApi(int index)
{
    const QuestionPtr q = questionPtr(index);
    // An empty percentage means not yet asked. averagePercentageFor never returns an empty text,
    // "-" at the least, so a question with a reply is not asked about again.
    if (!q || !q->averagePercentage.isEmpty() || m_isTestGenerator) return;
    getSolutionAverageTime(q, m_currentSectionIndex);
}

QCoro::Task<> TestSolutionScreenState::getSolutionAverageTime(QuestionPtr target, int sectionIndex)
{
    // One request per question at a time, in both layouts: a page passed
    // twice quickly would otherwise ask twice.
    if (target->isAverageTimeLoading || !target->averagePercentage.isEmpty()) co_return;
    target->isAverageTimeLoading = true;
    const QString sectionId = m_sectionList.value(sectionIndex).sectionId;
    // Read before the wait: a failure is reported by the layout's rule even
    // when the screen was closed meanwhile.
    const bool examLayout = m_examLayout;
    const auto outcome = co_await settle(
        this, TestSeriesViewModel::getInstance().getQuestionAverageTime(target->id, sectionId, m_testId, m_userId));
    // Cleared ahead of every return below; left set, it would block any further request for this
    // question.
    target->isAverageTimeLoading = false;
    const QString failureText = outcome.failure ? failures::textOf(outcome.failure) : QString();
    if (outcome.failure) {
        if (examLayout) {
            LoggingManager::logError(QStringLiteral("Error getSolutionAverageTime() = ") + failureText, outcome.failure);
        } else {
            LoggingManager::logDebug(QStringLiteral("Error getSolutionAverageTime() = ") + failureText);
            CrashReporter::recordUnexpected(outcome.failure, QString(),
                                            QStringLiteral("test_solution_screen.getSolutionAverageTime"));
        }
    }
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        // Just the classic layout tells the student, and just about a missing connection; other
        // failures end in the log.
        if (!examLayout && failureText == tss::noInternet) ToastUtils::showToast(tss::noInternet);
        rebuild();
        co_return;
    }
    // Written into the question that was asked about, wherever a filter
    // or a step has moved it since.
    const std::optional<GetQuestionAverageTimeResponse> &reply = *outcome.value;
    if (reply && reply->state == 200 && reply->data) {
        // The same reply carries the bookmark state, so it is taken over even when the percentage
        // is already there.
        target->isSaved = reply->data->isSaved;
        if (target->averagePercentage.isEmpty()) {
            target->averagePercentage = review::averagePercentageFor(reply->data->avg, *target);
            target->averageTime = review::avgTimeLabel(reply->data->avgTime);
        }
    }
    rebuild();
}

void TestSolutionScreenState::calculateAnsweredType()
{
    // Counts are made while they are all zero and then kept until clearPalletList. They come from
    // the complete list, so a filter does not change them.
    if (m_full && m_currentSectionIndex >= 0 && m_currentSectionIndex < m_full->dataList.size() && m_counts.isZero())
        m_counts = review::paletteCounts(*m_full->dataList.at(m_currentSectionIndex));
    rebuild();
}

void TestSolutionScreenState::clearPalletList()
{
    m_counts = {};
}

// --- one page --------------------------------------------------------------------------------

int TestSolutionScreenState::questionNumber(int index) const
{
    const AllQuestionMongo *q = question(index);
    if (!q) return index + 1;
    // A number below 1 means the merge has not numbered the question yet, so the page position
    // stands in: index 4 shows 5.
    return q->questionIndex < 1 ? index + 1 : int(q->questionIndex);
}

QString TestSolutionScreenState::solutionType(int index) const
{
    const AllQuestionMongo *q = question(index);
    return q ? review::solutionType(*q) : QString();
}

QString TestSolutionScreenState::solutionTypeColor(int index) const
{
    const AllQuestionMongo *q = question(index);
    return q ? review::solutionTypeColor(*q) : QStringLiteral("#607D8B");
}

QString TestSolutionScreenState::averagePercentage(int index) const
{
    const AllQuestionMongo *q = question(index);
    // The "-" that marks a question without a figure becomes an empty text here, the same as one
    // not yet asked about.
    if (!q || m_isTestGenerator || q->averagePercentage.isEmpty() || q->averagePercentage == QLatin1String("-"))
        return {};
    return q->averagePercentage;
}

QString TestSolutionScreenState::statisticsLine(int index) const
{
    const AllQuestionMongo *q = question(index);
    if (!q) return {};
    const QString mine = review::userTime(m_solutionModel ? &*m_solutionModel : nullptr, m_currentSectionIndex, *q);
    QString line = QStringLiteral("Time ") + mine;
    if (!m_isTestGenerator && q->averageTime) {
        // An absent average leaves the whole part out, while one that is present but empty shows
        // as dashes.
        const QString avg = q->averageTime->isEmpty() ? QStringLiteral("--:--") : *q->averageTime;
        line += QStringLiteral(" · Avg. time ") + avg;
    }
    return line;
}

bool TestSolutionScreenState::isSaved(int index) const
{
    const AllQuestionMongo *q = question(index);
    return q && q->isSaved;
}

int TestSolutionScreenState::answerType(int index) const
{
    const AllQuestionMongo *q = question(index);
    return q ? review::answerType(*q) : 1;
}

bool TestSolutionScreenState::hasPassage(int index) const
{
    const AllQuestionMongo *q = question(index);
    return q && review::questionType(*q) == 1;
}

int TestSolutionScreenState::optionCount(int index)
{
    // The fifth option decides alone, in the chosen language: if its prepared text is empty the
    // question has four, whatever the other texts hold.
    return optionHtml(5, index).isEmpty() ? 4 : 5;
}

int TestSolutionScreenState::optionState(int option, int index) const
{
    const AllQuestionMongo *q = question(index);
    if (!q) return 0;
    // During a re-attempt the key stays hidden until the student has answered or asked for the
    // solution.
    const bool hidden = m_isReAttempt && !q->reAttemptAnsweredIndex;
    // A kind-3 key or answer may name several options ("1,3").
    if (!hidden && review::optionNumbers(q->answerEn).contains(option)) return 1;
    // Gives 1 for the key, 2 for a choice that is not the key and 0 otherwise. With key "2" and
    // answer "3", option 2 is 1 and option 3 is 2. A stored re-attempt value of 0 matches no
    // option.
    const QList<int> user = m_isReAttempt ? (q->reAttemptAnsweredIndex ? QList<int>{int(*q->reAttemptAnsweredIndex)} : QList<int>{})
                                          : review::optionNumbers(q->answeredIndex);
    return user.contains(option) ? 2 : 0;
}

QString TestSolutionScreenState::studentValue(int index) const
{
    const AllQuestionMongo *q = question(index);
    if (!q) return {};
    // Gives what was typed in this re-attempt, or an empty text before that; the answer of the
    // recorded attempt stays out of sight.
    if (m_isReAttempt) return m_reAttemptValues.value(q->id);
    // Only an answer the service marked holds a value; a skipped one may
    // carry a placeholder.
    if (!q->isCorrect && !q->isInCorrect && !q->isPartialCorrect) return {};
    return review::answerText(q->keyboardText);
}

QString TestSolutionScreenState::correctValue(int index) const
{
    const AllQuestionMongo *q = question(index);
    // Tied to showsSolution so that a re-attempt does not give the key away. valueState relies on
    // the empty text to report no verdict yet.
    if (!q || !showsSolution(index)) return {};
    return review::answerText(q->answerEn);
}

bool TestSolutionScreenState::showsSolution(int index) const
{
    const AllQuestionMongo *q = question(index);
    // The presence of a value counts, not its size: 0 is stored for a typed value or a viewed
    // solution and shows the solution too.
    return !m_isReAttempt || (q && q->reAttemptAnsweredIndex);
}

QString TestSolutionScreenState::pick(const QString &english, const QString &hindi) const
{
    return test_solution_html::pickLanguage(english, hindi, m_provider.selectedLanguageText(), m_examLayout);
}

QString TestSolutionScreenState::styleBlock() const
{
    return FormattingUtils::getStyle(m_devicePixelRatio, m_aspectRatio);
}

QString TestSolutionScreenState::htmlKey(const QString &prefix, int index) const
{
    const AllQuestionMongo *q = question(index);
    // The language is part of the key, so a change of language finds or builds other entries and
    // the cache need not be cleared.
    return prefix + QLatin1Char(':') + (q ? q->id : QString()) + QLatin1Char(':') + m_provider.selectedLanguageText();
}

QString TestSolutionScreenState::questionHtml(int index)
{
    const QuestionPtr q = questionPtr(index);
    if (!q) return {};
    // The lambda holds its own QuestionPtr and leaves it to the cache whether the text has to be
    // built.
    return m_htmlCache.cached(htmlKey(QStringLiteral("q"), index), [&] {
        return test_solution_html::buildQuestion(pick(q->questionEn, q->questionHi), editor_html::uploadPrefix(),
                                                 styleBlock());
    });
}

QString TestSolutionScreenState::comprehensiveHtml(int index)
{
    const QuestionPtr q = questionPtr(index);
    if (!q) return {};
    return m_htmlCache.cached(htmlKey(QStringLiteral("c"), index), [&] {
        return test_solution_html::buildComprehensive(pick(q->comprehensiveEn, q->comprehensiveHi),
                                                      editor_html::uploadPrefix());
    });
}

QString TestSolutionScreenState::optionHtml(int option, int index)
{
    const QuestionPtr q = questionPtr(index);
    if (!q || option < 1 || option > 5) return {};
    // The option number goes into the prefix, "o3" for the third, or the five options of a
    // question would share one entry.
    return m_htmlCache.cached(htmlKey(QStringLiteral("o") + QString::number(option), index), [&] {
        return test_solution_html::buildOption(pick(q->optionsEn[option - 1], q->optionsHi[option - 1]), m_examLayout);
    });
}

QString TestSolutionScreenState::solutionHtml(int index)
{
    const QuestionPtr q = questionPtr(index);
    if (!q) return {};
    return m_htmlCache.cached(htmlKey(QStringLiteral("s"), index), [&] {
        return test_solution_html::buildSolution(pick(q->solutionEn, q->solutionHi), editor_html::uploadPrefix(),
                                                 styleBlock());
    });
}

// --- palette ---------------------------------------------------------------------------------

QString TestSolutionScreenState::sectionLabel(int sectionIndex) const
{
    if (sectionIndex < 0 || sectionIndex >= m_sectionList.size()) return {};
    return review::sectionLabel(m_sectionList.at(sectionIndex).sectionName, sectionIndex);
}

int TestSolutionScreenState::cellNumber(int index) const
{
    const AllQuestionMongo *q = question(index);
    // Gives 0 for a missing question, where questionNumber falls back to the page position.
    return q ? int(q->questionIndex) : 0;
}

QString TestSolutionScreenState::cellIcon(int index) const
{
    const AllQuestionMongo *q = question(index);
    return q ? q->questionIcon.value_or(QString()) : QString();
}

int TestSolutionScreenState::cellVerdict(int index) const
{
    const AllQuestionMongo *q = question(index);
    if (!q) return 0;
    // Tests the flags in the order of solutionType, so a cell and its page agree on a question
    // with several flags.
    if (q->isCorrect) return 1;
    if (q->isInCorrect) return 2;
    if (q->isPartialCorrect) return 3;
    return 0;
}

bool TestSolutionScreenState::cellNumberWhite(int index) const
{
    const AllQuestionMongo *q = question(index);
    if (!q) return false;
    const QString icon = q->questionIcon.value_or(QString());
    const bool onColour = icon == QLatin1String(MyImages::iconAnswered) || icon == QLatin1String(MyImages::iconNotAnswered)
        || icon == QLatin1String(MyImages::iconMarkedAnswered) || icon == QLatin1String(MyImages::iconMarked);
    // A partial question is excluded even though mergeAnswers may have given it the answered icon.
    return onColour && !q->isPartialCorrect;
}

void TestSolutionScreenState::openPalette()
{
    // The two layouts differ in order: the exam layout has its counts ready when the drawer is
    // asked to open, the classic one asks first and fills them in afterwards.
    if (m_examLayout) {
        calculateAnsweredType();
        emit drawerOpenRequested();
    } else {
        emit drawerOpenRequested();
        calculateAnsweredType();
    }
}

void TestSolutionScreenState::jumpToQuestion(int index)
{
    // The move waits for the event loop, so the drawer is asked to close first. Passing this as
    // the context drops the timer's call if the screen is destroyed in the meantime.
    QTimer::singleShot(10, this, [this, index] { emit pagerMoveRequested(index, 600); });
    emit drawerCloseRequested();
}

// --- filters ---------------------------------------------------------------------------------

bool TestSolutionScreenState::filterFlag(int flag) const
{
    return flag >= 0 && flag < 3 && m_filterFlags[std::size_t(flag)];
}

void TestSolutionScreenState::toggleFilterFlag(int flag)
{
    if (flag < 0 || flag > 2) return;
    // Changes the flag alone; the displayed lists follow when applyFilter runs.
    m_filterFlags[std::size_t(flag)] = !m_filterFlags[std::size_t(flag)];
    rebuild();
}

void TestSolutionScreenState::applyFilter()
{
    if (!m_model || !m_full) return;
    std::optional<QString> remembered;
    // The question is remembered by id because its position changes with the filter.
    if (const AllQuestionMongo *shown = question(m_currentQuestionIndex)) remembered = shown->id;
    // Filters from the complete list each time, so a second filter does not narrow the result of
    // the first and clearing the flags brings back every question.
    for (qsizetype s = 0; s < m_model->dataList.size() && s < m_full->dataList.size(); ++s)
        m_model->dataList.at(s)->questionList = review::filtered(m_full->dataList.at(s)->questionList, m_filterFlags);
    if (remembered) {
        // Stays 0 when the filter hides the remembered question. One that moved from position 4 to
        // position 1 gives 1, and the student stays on it.
        int target = 0;
        const QList<QuestionPtr> now = m_currentSectionIndex < m_model->dataList.size()
            ? m_model->dataList.at(m_currentSectionIndex)->questionList
            : QList<QuestionPtr>();
        for (int i = 0; i < now.size(); ++i) {
            if (now.at(i)->id == *remembered) {
                target = i;
                break;
            }
        }
        emit pagerMoveRequested(target, 250);
        m_currentQuestionIndex = target;
        // Set along with the current index so that the pager's report of this page is taken as
        // known; the statistics are therefore asked for at the end of this method.
        m_lastObservedIndex = target;
        m_provider.setCurrentQuestion(target, m_currentSectionIndex);
    }
    rebuild();
    getAverageTimeFromApi(m_currentQuestionIndex);
}

// --- navigation ------------------------------------------------------------------------------

void TestSolutionScreenState::onPageShown(int index)
{
    // A repeated report of the same page ends here, as does the report after a move whose target
    // was already noted as observed.
    if (index < 0 || index == m_lastObservedIndex) return;
    m_lastObservedIndex = index;
    // The pager's first report after a load names the page already on
    // show: published again, every binding of the screen would run once
    // more for nothing on the way to the first frame.
    if (index == m_currentQuestionIndex && m_provider.currentQuestionIndex() == index
        && m_provider.currentSectionIndex() == m_currentSectionIndex) {
        getAverageTimeFromApi(index);
        return;
    }
    m_currentQuestionIndex = index;
    m_provider.setCurrentQuestion(index, m_currentSectionIndex);
    rebuild();
    getAverageTimeFromApi(index);
}

void TestSolutionScreenState::selectSection(int index)
{
    // Both indexes are checked separately: the old one may lie outside a list that was replaced,
    // and the new one comes from the caller.
    if (m_currentSectionIndex >= 0 && m_currentSectionIndex < m_sectionList.size())
        m_sectionList[m_currentSectionIndex].isSelected = false;
    if (index >= 0 && index < m_sectionList.size()) m_sectionList[index].isSelected = true;
    m_currentSectionIndex = index;
    // The palette counts are those of the section being left and are made again when the palette
    // opens.
    clearPalletList();
    // The pages of the new section start at the first; the pager then
    // reports only a move away from it.
    m_currentQuestionIndex = 0;
    m_lastObservedIndex = 0;
}

void TestSolutionScreenState::onTapSection(int index)
{
    // A tap on the open section is ignored, so it does not send the student back to its first
    // question.
    if (index == m_currentSectionIndex || index < 0 || index >= m_sectionList.size()) return;
    selectSection(index);
    emit pagerMoveRequested(0, 600);
    // The new index is passed after selectSection has reset the question index, so the provider
    // and the screen name the same page.
    m_provider.setCurrentQuestion(0, index);
    if (m_examLayout) controlLanguageListForSection();
    rebuild();
    // Page 0 already counts as observed, so onPageShown would return early and never ask for its
    // statistics.
    getAverageTimeFromApi(0);
}

void TestSolutionScreenState::onTapPreviousNext(int direction)
{
    // The current question is read when the timer fires, not at the tap. Direction 1 goes back and
    // any other value goes forward.
    QTimer::singleShot(10, this, [this, direction] {
        if (direction == 1) previousQuestion(m_currentQuestionIndex);
        else nextQuestion(m_currentQuestionIndex);
    });
}

void TestSolutionScreenState::nextQuestion(int q)
{
    int target = 0;
    if (q < questionCount() - 1) {
        target = q + 1;
    } else if (m_currentSectionIndex < m_sectionList.size() - 1) {
        selectSection(m_currentSectionIndex + 1);
        // selectSection has run by now, so the first page asked for is that of the new section.
        emit pagerMoveRequested(0, 250);
        if (m_examLayout) controlLanguageListForSection();
        m_provider.setCurrentQuestion(0, m_currentSectionIndex);
        rebuild();
        // The first page of the new section is not reported as a move.
        getAverageTimeFromApi(0);
        return;
    } else {
        return; // the last question of the last section: "Next" is off
    }
    // The current index is not changed here. onPageShown does that, and asks for the statistics,
    // once the pager reports the page.
    emit pagerMoveRequested(target, 250);
    rebuild();
}

void TestSolutionScreenState::previousQuestion(int q)
{
    int target = q;
    if (q >= 1) {
        target = q - 1;
    } else if (m_currentSectionIndex > 0) {
        selectSection(m_currentSectionIndex - 1);
        // Counted after selectSection, so this is the last page of the earlier section: 20
        // questions give 19, and an empty section gives 0 instead of -1.
        target = std::max(0, questionCount() - 1);
        emit pagerMoveRequested(target, 250);
        m_provider.setCurrentQuestion(m_currentQuestionIndex, m_currentSectionIndex);
        rebuild();
        // selectSection noted page 0 as observed. A target above 0 is reported by the pager and
        // handled there, but 0 would not be, so its statistics are asked for here.
        if (target == 0) getAverageTimeFromApi(0);
        return;
    }
    // On the first question of the first section the target is still q, so the pager is asked for
    // the page it already shows.
    emit pagerMoveRequested(target, 250);
    rebuild();
}

void TestSolutionScreenState::zoomIn()
{
    if (m_zoomScale < 2.5) {
        m_zoomScale += 0.05;
        rebuild();
    }
}

void TestSolutionScreenState::zoomOut()
{
    if (m_zoomScale > 1.0) {
        // The floor makes the last step end exactly at 1.0: from 1.03 the plain difference would
        // be 0.98.
        m_zoomScale = std::max(1.0, m_zoomScale - 0.05);
        rebuild();
    }
}

void TestSolutionScreenState::analysis()
{
    // Opened from the analysis, the screen closes to go back to it instead of asking for a second
    // one.
    if (m_fromAnalysis) {
        emit closeRequested();
        return;
    }
    emit analysisRequested({{QStringLiteral("seriesId"), m_testId},
                            {QStringLiteral("packageId"), m_packageId},
                            {QStringLiteral("categoryId"), m_categoryId},
                            {QStringLiteral("isTestGenerator"), m_isTestGenerator},
                            {QStringLiteral("pattern"), m_pattern},
                            {QStringLiteral("initialSection"), 0}});
}

void TestSolutionScreenState::reportQuestion()
{
    const AllQuestionMongo *q = question(m_currentQuestionIndex);
    if (!q) return;
    emit reportSheetRequested({{QStringLiteral("questionNumber"), questionNumber(m_currentQuestionIndex)},
                               {QStringLiteral("questionId"), q->id},
                               {QStringLiteral("sectionId"), m_sectionList.value(m_currentSectionIndex).sectionId},
                               {QStringLiteral("testId"), m_testId},
                               {QStringLiteral("topicId"), q->topicId},
                               {QStringLiteral("userId"), m_userId}});
}

// --- re-attempt ------------------------------------------------------------------------------

void TestSolutionScreenState::setReAttempt(bool on)
{
    // The whole section starts over, the questions a filter hides too: the
    // complete list holds the same records.
    const auto &all = m_full ? m_full : m_model;
    // Old tries are cleared on switching on, in the open section alone. Switching off clears
    // nothing, so the values stay in the records until the next start.
    if (on && all && m_currentSectionIndex < all->dataList.size())
        for (const QuestionPtr &q : all->dataList.at(m_currentSectionIndex)->questionList) {
            q->reAttemptAnsweredIndex.reset();
            m_reAttemptValues.remove(q->id);
        }
    m_isReAttempt = on;
    rebuild();
}

void TestSolutionScreenState::onTapOption(int option, int index)
{
    LoggingManager::logDebug(QStringLiteral("onTapOption which %1 questionIndex %2").arg(option).arg(index));
    const AllQuestionMongo *current = question(m_currentQuestionIndex);
    // Kind 3 is re-attempted like kind 1, by one option.
    if (!m_isReAttempt || !current || review::answerType(*current) == 2) return;
    AllQuestionMongo *q = question(index);
    // The first choice is final: once a value is stored, later taps are ignored until the
    // re-attempt is started again or the records are replaced.
    if (!q || q->reAttemptAnsweredIndex || option < 1 || option > 5) return;
    q->reAttemptAnsweredIndex = option;
    // The key has to name exactly this one option: key "2" gives a list holding 2 and matches a
    // tap on option 2.
    ToastUtils::showToast(review::optionNumbers(q->answerEn) == QList<int>{option}
                              ? QStringLiteral("You got it right")
                              : QStringLiteral("Not quite. See the solution below."));
    rebuild();
}

int TestSolutionScreenState::valueState(int index) const
{
    const QString mine = studentValue(index), key = correctValue(index);
    // No verdict while either text is empty, which during a re-attempt lasts until the value is
    // checked; then 1 means equal and 2 different.
    if (mine.isEmpty() || key.isEmpty()) return 0;
    return review::sameValue(mine, key) ? 1 : 2;
}

void TestSolutionScreenState::checkValue(int index, const QString &value)
{
    AllQuestionMongo *q = question(index);
    // Accepts numerical questions in a re-attempt, and one value for each.
    if (!m_isReAttempt || !q || review::answerType(*q) != 2 || q->reAttemptAnsweredIndex) return;
    const QString typed = value.trimmed();
    // A sign or a point alone is no value: the one try is kept for one.
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    if (!typed.contains(digit)) {
        ToastUtils::showToast(QStringLiteral("Type your answer first"));
        return;
    }
    // Kept by question id, so the value is found again after a filter or a page change. Starting
    // the re-attempt over or loading another list removes it.
    m_reAttemptValues.insert(q->id, typed);
    // The value is in: the key and the solution show.
    q->reAttemptAnsweredIndex = 0;
    ToastUtils::showToast(review::sameValue(typed, q->answerEn) ? QStringLiteral("You got it right")
                                                                : QStringLiteral("Not quite. See the solution below."));
    rebuild();
}

void TestSolutionScreenState::viewSolution(int index)
{
    AllQuestionMongo *q = question(index);
    // After an answer or an earlier view there is nothing to reveal, and the student's choice must
    // not be overwritten by the key.
    if (!q || q->reAttemptAnsweredIndex) return;
    bool whole = false;
    // A key of " 2 " is read as 2; "1,3" or "1.5" is no whole number and stores 0.
    const int key = q->answerEn.trimmed().toInt(&whole);
    // A key that is no single option (a numerical value, several options)
    // marks no option; the solution is shown all the same.
    q->reAttemptAnsweredIndex = whole ? key : 0;
    rebuild();
}

// --- bookmarks and language ------------------------------------------------------------------

void TestSolutionScreenState::onTapBookmark()
{
    const QuestionPtr q = currentQuestionPtr();
    // The pointer is held for the whole request, so the answer is written to the question that was
    // tapped even if the student has moved on.
    if (!q || isLoading()) return;
    if (q->isSaved) unSaveQuestion(q);
    else saveQuestion(q, m_sectionList.value(m_currentSectionIndex).sectionId);
}

QCoro::Task<> TestSolutionScreenState::saveQuestion(QuestionPtr target, QString sectionId)
{
    // A counter and not a flag, so that two requests running at once are not taken for finished
    // when the first returns.
    ++m_savingRequests;
    rebuild();
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().saveTestQuestion(
                                                   target->id, sectionId, m_testId, target->topicId, m_userId));
    // Shown before the check below, so the student learns of the failure even after leaving the
    // screen.
    if (outcome.failure) ToastUtils::showToast(tss::failureToast(outcome.failure));
    if (outcome.ownerGone) co_return;
    if (!outcome.failure) {
        const std::optional<SavedQuestionResponse> &reply = *outcome.value;
        if (reply && reply->state == 200) {
            ToastUtils::showToast(QStringLiteral("Question is saved successfully"));
            // The mark is set after the service has confirmed it, so a refused request leaves the
            // bookmark as it was.
            target->isSaved = true;
        } else {
            ToastUtils::showToast(tss::somethingWrong);
        }
    }
    // Reached on success and on failure alike, so each request that raised the counter lowers it
    // again while the screen exists.
    --m_savingRequests;
    rebuild();
}

QCoro::Task<> TestSolutionScreenState::unSaveQuestion(QuestionPtr target)
{
    ++m_savingRequests;
    // Shows the raised counter at once; the bookmark itself does not change until the reply
    // arrives.
    rebuild();
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().unSaveTestQuestion(target->id, m_userId));
    if (outcome.failure) ToastUtils::showToast(tss::failureToast(outcome.failure));
    if (outcome.ownerGone) co_return;
    if (!outcome.failure) {
        const std::optional<GetMyBasicResponse> &reply = *outcome.value;
        if (!reply) ToastUtils::showToast(tss::somethingWrong);
        else if (reply->state == 200) target->isSaved = false;
    }
    --m_savingRequests;
    rebuild();
}

void TestSolutionScreenState::changeLanguage(const QString &language)
{
    if (language.isEmpty()) return;
    content_language::rememberQuestionLanguage(language);
    // The notification leads to rebuild, and the texts are then fetched under keys with the new
    // language. The choice was remembered before that.
    m_provider.setSelectedLanguage(language);
}

void TestSolutionScreenState::controlLanguageListForSection()
{
    // This is set by applyTestLanguages in the exam layout; for a test without Hindi the list
    // holds nothing to adjust.
    if (!m_offersHindi) return;
    // The section id is read from the answers, so without them, or with fewer sections there, no
    // section matches.
    const bool matches = m_solutionModel && m_currentSectionIndex >= 0
        && m_currentSectionIndex < m_solutionModel->dataList.size()
        && m_solutionModel->dataList.at(m_currentSectionIndex).sectionId == QLatin1String("2");
    if (matches) {
        m_provider.setSelectedLanguage(m_provider.selectedLanguage() == tss::enHi ? tss::en : tss::hi);
        m_languageList.removeAll(tss::enHi);
    } else if (!m_languageList.contains(tss::enHi)) {
        // Puts the joined form back after a section that took it away; the test above keeps it
        // from being listed twice.
        m_languageList << tss::enHi;
    }
}

#include "moc_test_solution_screen_state.cpp"
