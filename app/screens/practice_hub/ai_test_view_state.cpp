/*
 * Drives a page with two tabs: one picks an exam, a test type and, where the type needs them, a
 * subject and chapters, then has a test generated and launched; the other lists earlier attempts.
 * The picks form a chain, so changing an earlier one clears the picks that depend on it. Requests
 * are coroutines awaited through settle(), and changed() tells the view to read the state again.
 * Launching a test or opening the journey marks the attempts stale, and they load again only when
 * their tab is showing.
 */
#include "screens/practice_hub/ai_test_view_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/toast/toast_utils.h"
#include "utils/widgets/my_widget.h"
#include "view_model/test_series_view_model.h"

#include <QJsonArray>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace ai_test_view {

TestSeriesViewModel &viewModel() { return TestSeriesViewModel::getInstance(); }

// Falls back to a general sentence when errorMessageFor() has no text for the failure, so an error
// state always has a value.
QString failureText(std::exception_ptr failure)
{
    return ToastUtils::errorMessageFor(failure).value_or(QStringLiteral("Something went wrong"));
}

const QString noQuestionsMessage =
    QStringLiteral("No questions could be found for this test. Try another exam or test type.");

} // namespace ai_test_view

namespace atv = ai_test_view;

// The model turns each attempt into a card through the static attemptCard(), and is a child of
// this object, so Qt deletes it along with the page.
AiTestViewState::AiTestViewState(QObject *parent)
    : QObject(parent), m_attempts(new AttemptedTestsModel(QStringLiteral("AiTestView"), &AiTestViewState::attemptCard, this))
{
    m_attempts->setKind(testType, QString());
    // A failed refresh can leave the old list on screen, so the failure is told in a snack bar.
    connect(m_attempts, &AttemptedTestsModel::refreshFailed, this,
            [this](const QString &message) { MyWidget::showErrorSnackBar(this, message); });
}

AiTestViewState::~AiTestViewState() { dispose(); }

// QML calls this once the properties set in the markup are assigned, so the tab is known before
// the attempts are considered. The two exam requests run side by side, and neither waits for the
// other.
void AiTestViewState::componentComplete()
{
    placeIn(this);
    loadCategories(false);
    loadExamLogos();
    loadAttemptsIfShown();
}

void AiTestViewState::onTabShown(bool afterPageClosed)
{
    // A test or another page opened from here closed: its attempt may be new.
    if (afterPageClosed) loadAttemptsIfShown();
}

// --- Exams -----------------------------------------------------------------------------

QCoro::Task<> AiTestViewState::loadCategories(bool refresh)
{
    // A QCoro task runs at once up to its first suspension, so the loading flag is already set
    // when the caller gets control back.
    m_categoriesLoading = true;
    m_categoriesError.reset();
    emit changed();
    const auto outcome = co_await settle(this, atv::viewModel().getAiTestCategories(m_canceler.cancelToken(), refresh));
    // After the wait the page may be destroyed, so no member may be touched before this check.
    if (outcome.ownerGone) co_return;
    m_categoriesLoading = false;
    if (!outcome.succeeded()) {
        m_categoriesError = atv::failureText(outcome.failure);
        emit changed();
        co_return;
    }
    m_categories = *outcome.value;
    // A filter on a group absent from the new list would leave the page with no exams to show, so
    // it falls back to all groups.
    if (m_groupFilter && !groupOrder().contains(*m_groupFilter)) m_groupFilter.reset();
    // m_exam is a copy, so replacing the list does not invalidate it. The pick is dropped only
    // when the new list has the exam and marks it disabled; an exam missing from the list stays
    // picked.
    if (m_exam) {
        const auto same = std::find_if(m_categories.cbegin(), m_categories.cend(),
                                       [&](const AiTestCategory &c) { return c.categoryId == m_exam->categoryId; });
        if (same != m_categories.cend() && same->isDisabled) clearExam();
    }
    emit changed();
}

QCoro::Task<> AiTestViewState::loadExamLogos()
{
    const auto outcome = co_await settle(this, atv::viewModel().getTestSeriesMainCategories(m_canceler.cancelToken()));
    if (!outcome.succeeded()) co_return; // the groups show their initials
    for (const TestSeriesMainCategory &category : *outcome.value) {
        if (!category.logo) continue;
        // Each logo is stored twice, under the category's id and under its lower-case name,
        // because logoFor() tries the id first and then the name. A category without a logo adds
        // nothing.
        m_logos.insert(category.id, *category.logo);
        m_logos.insert(category.name.toLower(), *category.logo);
    }
    emit changed();
}

// Gives each main category once, in the order its first exam appears. Exams whose groups run A, B,
// A give A, B, so the exams of one group need not be adjacent in the list.
QStringList AiTestViewState::groupOrder() const
{
    QStringList order;
    for (const AiTestCategory &c : m_categories)
        if (!order.contains(c.mainCategoryId)) order << c.mainCategoryId;
    return order;
}

QString AiTestViewState::groupName(const QString &id) const
{
    for (const AiTestCategory &c : m_categories)
        if (c.mainCategoryId == id) return c.mainCategoryName;
    return {};
}

// Without a match under the id or the name the result is an empty string.
QString AiTestViewState::logoFor(const QString &id, const QString &name) const
{
    return m_logos.value(id, m_logos.value(name.toLower()));
}

// Lists all groups whatever the filter, so that the student can switch from one group to another;
// examGroups() is where the filter applies.
QVariantList AiTestViewState::pickerItems() const
{
    QVariantList items;
    for (const QString &id : groupOrder()) {
        const QString name = groupName(id);
        items << QVariantMap{{QStringLiteral("key"), id},
                             {QStringLiteral("label"), name},
                             {QStringLiteral("logoUrl"), logoFor(id, name)}};
    }
    return items;
}

QVariantList AiTestViewState::examGroups() const
{
    QVariantList groups;
    for (const QString &id : groupOrder()) {
        if (m_groupFilter && *m_groupFilter != id) continue;
        const QString name = groupName(id);
        QVariantList exams;
        for (const AiTestCategory &c : m_categories) {
            if (c.mainCategoryId != id) continue;
            exams << QVariantMap{{QStringLiteral("id"), c.categoryId},
                                 {QStringLiteral("label"), c.categoryName},
                                 {QStringLiteral("selected"), m_exam && m_exam->categoryId == c.categoryId},
                                 {QStringLiteral("disabled"), c.isDisabled}};
        }
        // The set holds the folded groups, so a group that has never been touched is open.
        const bool open = !m_foldedGroups.contains(id);
        const bool holdsPick = m_exam && m_exam->mainCategoryId == id;
        groups << QVariantMap{
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("initial"), name.left(1).toUpper()},
            {QStringLiteral("logo"), logoFor(id, name)},
            {QStringLiteral("open"), open},
            {QStringLiteral("pickedName"), !open && holdsPick ? m_exam->categoryName : QString()},
            {QStringLiteral("countText"),
             QStringLiteral("%1 %2").arg(exams.size()).arg(exams.size() == 1 ? QStringLiteral("exam") : QStringLiteral("exams"))},
            {QStringLiteral("exams"), exams},
        };
    }
    return groups;
}

void AiTestViewState::setTab(int tab)
{
    if (tab != 0 && tab != 1) return;
    if (tab != m_tab) {
        m_tab = tab;
        emit changed();
    }
    // Runs also when the tab was already showing; the stale flag keeps a repeated call from
    // loading again.
    if (tab == 1) loadAttemptsIfShown();
}

// An empty id means no filter. An exam outside the chosen group is dropped along with its later
// picks, because its button would no longer be on the page.
void AiTestViewState::selectGroup(const QString &mainCategoryId)
{
    if (mainCategoryId.isEmpty()) m_groupFilter.reset();
    else m_groupFilter = mainCategoryId;
    if (m_groupFilter && m_exam && m_exam->mainCategoryId != *m_groupFilter) clearExam();
    emit changed();
}

void AiTestViewState::toggleGroup(const QString &mainCategoryId)
{
    // remove() returns true only when the id was in the set, so one call both tests and unfolds;
    // otherwise the group is folded.
    if (!m_foldedGroups.remove(mainCategoryId)) m_foldedGroups.insert(mainCategoryId);
    emit changed();
}

// An unknown id is ignored and a disabled exam only shows its message, leaving the current pick
// alone. Picking the current exam again does nothing, so its sections and picks survive.
void AiTestViewState::selectExam(const QString &categoryId)
{
    const auto found = std::find_if(m_categories.cbegin(), m_categories.cend(),
                                    [&](const AiTestCategory &c) { return c.categoryId == categoryId; });
    if (found == m_categories.cend()) return;
    if (found->isDisabled) {
        MyWidget::showInfoSnackBar(this, found->disabledMessage);
        return;
    }
    if (m_exam && m_exam->categoryId == categoryId) return;
    m_exam = *found;
    // Folds all groups, also those the filter hides, to make room for the next steps.
    for (const QString &id : groupOrder()) m_foldedGroups.insert(id);
    // Section and chapter ids belong to the exam before, so they go. The type stays: a student who
    // chose Chapter and then another exam continues at the subject step.
    m_section.reset();
    m_subjectFolded = false;
    m_chapters.clear();
    emit changed();
    loadSections(*found);
    emit scrollToStep(m_type == noType ? QStringLiteral("type") : m_type == full ? QStringLiteral("ready") : QStringLiteral("subject"),
                      true, 0.05);
}

// Undoes the exam and all that follows from it, and opens the groups so that another can be
// picked. It does not emit changed(); the caller does that after its own updates. Clearing the
// loading flag matters because loadSections() drops an answer that comes after the exam is gone,
// without touching the flag.
void AiTestViewState::clearExam()
{
    m_foldedGroups.clear();
    m_exam.reset();
    m_type = noType;
    m_typeFolded = false;
    m_subjectFolded = false;
    m_sections.reset();
    m_sectionsLoading = false;
    m_sectionsError.reset();
    m_section.reset();
    m_chapters.clear();
}

// The list is fetched with refresh set, so that the exam's new disabled state replaces the one
// held here.
void AiTestViewState::onExamDisabled(const QString &message)
{
    MyWidget::showInfoSnackBar(this, message);
    clearExam();
    emit changed();
    loadCategories(true);
}

// Rethrows the failure to sort it by type. True means the exam has been cleared and the student
// told, so the caller must show no second message; false leaves the failure to the caller.
bool AiTestViewState::examTurnedOff(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AiTestDisabledException &disabled) {
        onExamDisabled(disabled.message());
        return true;
    } catch (...) {
        return false;
    }
}

// --- Sections --------------------------------------------------------------------------

QCoro::Task<> AiTestViewState::loadSections(AiTestCategory exam)
{
    // The exam is passed by value because m_exam and m_categories can both change during the wait.
    // The old sections go first, so ready() stays false until the new ones are in.
    m_sections.reset();
    m_sectionsLoading = true;
    m_sectionsError.reset();
    emit changed();
    const auto outcome =
        co_await settle(this, atv::viewModel().getAiTestSections(m_canceler.cancelToken(), exam.categoryId));
    // The answer for an exam no longer picked is not this page's business.
    if (outcome.ownerGone || !m_exam || m_exam->categoryId != exam.categoryId) co_return;
    if (outcome.succeeded()) {
        m_sections = *outcome.value;
        m_sectionsLoading = false;
        emit changed();
        co_return;
    }
    // No flag needs resetting on this path: clearExam() has already done it.
    if (examTurnedOff(outcome.failure)) co_return;
    m_sectionsLoading = false;
    m_sectionsError = atv::failureText(outcome.failure);
    emit changed();
}

void AiTestViewState::retrySections()
{
    if (m_exam) loadSections(*m_exam);
}

// Leaves out sections without chapters, as they would offer nothing to pick in a chapter test.
QList<AiTestSection> AiTestViewState::chapterSections() const
{
    QList<AiTestSection> list;
    if (!m_sections) return list;
    for (const AiTestSection &s : m_sections->sections)
        if (!s.chapters.isEmpty()) list << s;
    return list;
}

std::optional<AiTestSection> AiTestViewState::sectionById(const QString &id) const
{
    if (!m_sections) return std::nullopt;
    for (const AiTestSection &s : m_sections->sections)
        if (s.sectionId == id) return s;
    return std::nullopt;
}

// The order of the checks decides what shows: loading, then an error, then an empty result, and
// last the lack of chapters, which matters for the chapter type only. An empty kind means the
// sections can be used, and generateShown() relies on that.
QVariantMap AiTestViewState::sectionsState() const
{
    const auto state = [](const QString &kind, const QString &text) {
        return QVariantMap{{QStringLiteral("kind"), kind}, {QStringLiteral("text"), text}};
    };
    if (m_sectionsLoading) return state(QStringLiteral("loading"), {});
    if (m_sectionsError) return state(QStringLiteral("error"), *m_sectionsError);
    if (!m_sections || m_sections->sections.isEmpty())
        return state(QStringLiteral("note"), QStringLiteral("No questions for this exam yet."));
    if (m_type == chapter && chapterSections().isEmpty())
        return state(QStringLiteral("note"), QStringLiteral("No chapters for this exam yet. Try a full or sectional test."));
    return state(QString(), QString());
}

QString AiTestViewState::typeLabel(int type)
{
    switch (type) {
    case full: return QStringLiteral("Full Test");
    case sectional: return QStringLiteral("Sectional");
    case chapter: return QStringLiteral("Chapter");
    }
    return {};
}

// Values outside full to chapter and the current type are ignored. The subject is cleared because
// one picked for a sectional test may have no chapters and so be missing from the chapter type's
// buttons.
void AiTestViewState::selectType(int type)
{
    if (type < full || type > chapter || type == m_type) return;
    m_type = type;
    m_typeFolded = true;
    m_section.reset();
    m_subjectFolded = false;
    m_chapters.clear();
    emit changed();
    emit scrollToStep(type == full ? QStringLiteral("ready") : QStringLiteral("subject"), true, 0.05);
}

void AiTestViewState::toggleTypeFold()
{
    m_typeFolded = !m_typeFolded;
    emit changed();
}

void AiTestViewState::toggleSubjectFold()
{
    m_subjectFolded = !m_subjectFolded;
    emit changed();
}

QString AiTestViewState::pickedSectionName() const
{
    if (!m_section) return {};
    const std::optional<AiTestSection> section = sectionById(*m_section);
    return section ? section->sectionName : QString();
}

QVariantList AiTestViewState::subjectButtons() const
{
    QVariantList buttons;
    if (!m_sections) return buttons;
    const QList<AiTestSection> shown = m_type == chapter ? chapterSections() : m_sections->sections;
    for (const AiTestSection &s : shown)
        buttons << QVariantMap{{QStringLiteral("id"), s.sectionId},
                               {QStringLiteral("label"), s.sectionName},
                               {QStringLiteral("selected"), m_section == s.sectionId}};
    return buttons;
}

// The chapters picked under other subjects are kept, so one chapter test can draw on several
// subjects. An id not among the loaded sections is ignored.
void AiTestViewState::selectSubject(const QString &sectionId)
{
    if (!sectionById(sectionId)) return;
    m_section = sectionId;
    m_subjectFolded = true;
    emit changed();
    emit scrollToStep(m_type == chapter ? QStringLiteral("chapter") : QStringLiteral("ready"), true, 0.05);
}

QVariantList AiTestViewState::chapterButtons() const
{
    QVariantList buttons;
    if (!m_section) return buttons;
    const std::optional<AiTestSection> section = sectionById(*m_section);
    if (!section) return buttons;
    const QStringList picked = m_chapters.value(*m_section);
    for (const AiTestChapter &c : section->chapters)
        buttons << QVariantMap{{QStringLiteral("id"), c.chapterId},
                               {QStringLiteral("label"), c.chapterName},
                               {QStringLiteral("selected"), picked.contains(c.chapterId)}};
    return buttons;
}

// Adds up the picks over all subjects: two in one and three in another give 5. A subject whose
// picks were all removed keeps an empty list, which adds 0.
int AiTestViewState::pickedChapterCount() const
{
    int count = 0;
    for (const QStringList &ids : m_chapters) count += int(ids.size());
    return count;
}

bool AiTestViewState::hasChapters() const { return pickedChapterCount() > 0; }

void AiTestViewState::toggleChapter(const QString &chapterId)
{
    if (!m_section) return;
    // Must be read before the toggle below. Only the pick that takes the count from 0 to 1
    // scrolls; later ones leave the student among the chapters.
    const bool first = !hasChapters();
    QStringList &picked = m_chapters[*m_section];
    if (!picked.removeOne(chapterId)) picked << chapterId;
    emit changed();
    if (first) emit scrollToStep(QStringLiteral("ready"), false, 0.6);
}

// --- Ready and generate ----------------------------------------------------------------

bool AiTestViewState::ready() const
{
    if (!m_exam || m_type == noType || !m_sections) return false;
    switch (m_type) {
    case full: return true;
    case sectional: return m_section.has_value();
    case chapter: return hasChapters();
    }
    return false;
}

// A full test shows this step as soon as the exam and type are picked, even while the sections
// load; the other types wait for ready().
bool AiTestViewState::readyShown() const { return m_exam && (m_type == full || (m_type != noType && ready())); }

// The number follows the steps before it: exam and type make this step 3 for a full test, a
// subject makes it 4, and a subject and chapters make it 5.
int AiTestViewState::readyNumber() const
{
    if (m_type == full) return 3;
    return m_type == chapter ? 5 : 4;
}

QString AiTestViewState::readyTitle() const
{
    return QStringLiteral("Ready to generate · ") + (m_exam ? m_exam->categoryName : QString());
}

bool AiTestViewState::generateShown() const
{
    // For the full type the step shows before the sections have come;
    // the button only once there is something to generate from.
    if (m_type == full) return sectionsState().value(QStringLiteral("kind")).toString().isEmpty();
    return ready();
}

QString AiTestViewState::generateLabel() const
{
    if (m_generating) return QStringLiteral("Generating your test…");
    if (m_type == noType) return {};
    // The full type's label already ends in "Test", so the word is added for the others only:
    // "Generate Full Test", but "Generate Sectional Test".
    return QStringLiteral("Generate ") + typeLabel(m_type) + (m_type == full ? QString() : QStringLiteral(" Test"));
}

// Choosing a count also sets the time to a minute a question, so 20 questions give 20 minutes and
// replace a time chosen earlier. setMinutes() can change it afterwards.
void AiTestViewState::setQuestionCount(int count)
{
    if (count != 10 && count != 20 && count != 40) return;
    m_questionCount = count;
    m_minutes = count;
    emit changed();
}

void AiTestViewState::setMinutes(int minutes)
{
    if (!minuteOptions().contains(minutes)) return;
    m_minutes = minutes;
    emit changed();
}

// A full test sends an empty list, and a sectional one its section with no chapters. A chapter
// test sends an entry per subject with picks, in the order of the loaded sections rather than of
// picking.
QJsonArray AiTestViewState::selections() const
{
    QJsonArray list;
    if (m_type == sectional && m_section)
        list.append(QJsonObject{{QStringLiteral("sectionId"), *m_section}, {QStringLiteral("chapterIds"), QJsonArray()}});
    if (m_type == chapter && m_sections)
        for (const AiTestSection &s : m_sections->sections) {
            const QStringList picked = m_chapters.value(s.sectionId);
            // Unpicking the last chapter of a subject leaves an empty list behind, which must not
            // be sent as a section without chapters.
            if (picked.isEmpty()) continue;
            list.append(QJsonObject{{QStringLiteral("sectionId"), s.sectionId},
                                    {QStringLiteral("chapterIds"), QJsonArray::fromStringList(picked)}});
        }
    return list;
}

// generateTask() sets m_generating before it first suspends, so a second press during the request
// stops here.
void AiTestViewState::generate()
{
    if (!m_exam || !ready() || m_generating) return;
    generateTask();
}

QCoro::Task<> AiTestViewState::generateTask()
{
    m_generating = true;
    emit changed();
    const bool chapterTest = m_type == chapter;
    const auto outcome = co_await settle(
        this, atv::viewModel().generateAiTest(m_canceler.cancelToken(), m_exam->categoryId,
                                              chapterTest ? std::optional<int>(m_questionCount) : std::nullopt,
                                              selections(), chapterTest ? std::optional<int>(m_minutes) : std::nullopt));
    if (outcome.ownerGone) co_return;
    m_generating = false;
    emit changed();
    if (!outcome.succeeded()) {
        if (!examTurnedOff(outcome.failure)) ToastUtils::handleErrors(outcome.failure, this);
        co_return;
    }
    const GeneratedAiTestData &test = *outcome.value;
    if (test.seriesId.isEmpty()) {
        MyWidget::showErrorSnackBar(this, QStringLiteral("Could not generate the test."));
        co_return;
    }
    // A count of 0 is refused only when the answer also says what was asked for. With 0 questions
    // of 20 requested the message below shows; with 0 questions, 0 requested and no minutes the
    // test starts, since nothing there says that questions were wanted and not found.
    if (test.totalQuestions > 0 || (test.requestedQuestions <= 0 && !test.minutes)) {
        startTest(test.packageId, test.pattern, test.seriesId, false);
        co_return;
    }
    MyWidget::showErrorSnackBar(this, atv::noQuestionsMessage);
}

void AiTestViewState::startTest(const std::optional<QString> &packageId, TestPattern pattern, const QString &seriesId,
                                bool resume)
{
    // The launch may lead to a new or changed attempt, so the list is marked before leaving;
    // onTabShown() acts on the mark when the student returns.
    m_attemptsStale = true;
    TestLaunch launch;
    launch.context = this;
    launch.pattern = pattern;
    launch.testId = seriesId;
    launch.categoryId = QString();
    launch.packageId = packageId;
    launch.isPause = resume;
    launch.testType = testType;
    launch.isTestGenerator = true;
    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
}

// --- Attempts --------------------------------------------------------------------------

void AiTestViewState::loadAttemptsIfShown()
{
    if (m_tab != 1 || !m_attemptsStale) return;
    // Cleared before the load starts, so that showing the tab again meanwhile does not start
    // another.
    m_attemptsStale = false;
    refreshAttempts();
}

// With nothing on screen to keep, an empty list is loaded from the start.
void AiTestViewState::refreshAttempts()
{
    // A shown list stays until the new one arrives.
    if (m_attempts->count() > 0) m_attempts->refresh();
    else m_attempts->reload();
}

void AiTestViewState::retryAttempts() { m_attempts->reload(); }

// Differs from reattempt() only in the last argument, which becomes the launch's isPause. A row
// without a series id has no test to open and is ignored.
void AiTestViewState::resume(int row)
{
    const AttemptedTestData *attempt = m_attempts->attemptAt(row);
    if (!attempt || !attempt->seriesId || attempt->seriesId->isEmpty()) return;
    startTest(attempt->packageId, attempt->pattern, *attempt->seriesId, true);
}

void AiTestViewState::reattempt(int row)
{
    const AttemptedTestData *attempt = m_attempts->attemptAt(row);
    if (!attempt || !attempt->seriesId || attempt->seriesId->isEmpty()) return;
    startTest(attempt->packageId, attempt->pattern, *attempt->seriesId, false);
}

void AiTestViewState::openSolution(int row)
{
    if (const AttemptedTestData *attempt = m_attempts->attemptAt(row))
        attempt_links::openSolution(this, *attempt, std::nullopt, true);
}

void AiTestViewState::openAnalysis(int row)
{
    if (const AttemptedTestData *attempt = m_attempts->attemptAt(row)) attempt_links::openAnalysis(attempt->seriesId.value_or(QString()), QVariant(), true, attempt->pattern);
}

// Two decimals are written first, so a point is always there to stop the chopping of zeros: 100
// goes "100.00", "100.", "100", and 12.5 gives "12.5". A tiny negative such as -0.001 ends as "-0"
// and is shown as "0".
QString AiTestViewState::marksLabel(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

// Without a score or a positive total there is no ratio, which also avoids dividing by zero.
// Negative marks clamp to 0: -5 of 100 gives 0, and 30 of 40 gives 0.75.
std::optional<double> AiTestViewState::scoreRatio(const AttemptedTestData &attempt)
{
    if (!attempt.score || !attempt.totalMarks || *attempt.totalMarks <= 0) return std::nullopt;
    return std::clamp(*attempt.score / *attempt.totalMarks, 0.0, 1.0);
}

QString AiTestViewState::scoreBand(double ratio)
{
    if (ratio >= 0.6) return QStringLiteral("good");
    if (ratio >= 0.4) return QStringLiteral("fair");
    return QStringLiteral("poor");
}

// Optional keys are left out when their value is missing, so the view must test for them. The card
// carries its row, the number that resume(), reattempt() and the open methods take.
QVariantMap AiTestViewState::attemptCard(const AttemptedTestData &attempt, int row)
{
    QVariantMap card{{QStringLiteral("row"), row}};
    // The C locale keeps the month names English whatever the device's language, while the time is
    // turned into local time.
    if (attempt.attemptedAt)
        card.insert(QStringLiteral("date"), QLocale::c()
                                                .toString(attempt.attemptedAt->toLocalTime(),
                                                          QStringLiteral("d MMM yyyy · h:mm AP"))
                                                .toUpper());
    const QString name = attempt.seriesName.value_or(QString());
    card.insert(QStringLiteral("title"), attempt.seriesName ? name.trimmed() : QStringLiteral("AI Test"));
    static const QStringList kinds{QStringLiteral("full"), QStringLiteral("sectional"), QStringLiteral("chapter")};
    // The order of kinds must match the values of the type enum, because the index is passed on as
    // a type. An unknown or missing kind gives -1, for which typeLabel() returns an empty text.
    card.insert(QStringLiteral("typePill"), typeLabel(int(kinds.indexOf(attempt.generationType.value_or(QString())))));
    // The scope is left out when the name already has it: "Algebra Chapter Test" with the scope
    // "Algebra" would say it twice. The comparison is case-sensitive.
    if (attempt.scope && !attempt.scope->isEmpty() && !name.contains(*attempt.scope))
        card.insert(QStringLiteral("scope"), *attempt.scope);
    const qint64 questions = attempt.questionCount.value_or(0);
    if (questions > 0)
        card.insert(QStringLiteral("questions"), QString::number(questions) + (questions == 1 ? QStringLiteral(" Q") : QStringLiteral(" Qs")));
    if (attempt.totalMarks && *attempt.totalMarks > 0)
        card.insert(QStringLiteral("marks"), marksLabel(*attempt.totalMarks) + QStringLiteral(" Marks"));
    if (attempt.seriesTime.value_or(0) > 0)
        card.insert(QStringLiteral("time"), QString::number(*attempt.seriesTime) + QStringLiteral(" Mins"));
    if (const std::optional<double> ratio = scoreRatio(attempt)) {
        card.insert(QStringLiteral("ratio"), *ratio);
        card.insert(QStringLiteral("band"), scoreBand(*ratio));
        // The text shows the score as it came, while the ratio is clamped: -5 of 100 reads "-5"
        // and "/100" with a ratio of 0.
        card.insert(QStringLiteral("score"), marksLabel(*attempt.score));
        card.insert(QStringLiteral("total"), QStringLiteral("/") + marksLabel(*attempt.totalMarks));
    }
    // Resuming needs both a paused attempt and a package id. When it is not possible,
    // analysisPrimary is true instead, so exactly one of the two is set.
    const bool canResume = attempt.isPause && attempt.packageId && !attempt.packageId->isEmpty();
    // An attempt that does not say whether it was attempted counts as attempted.
    const bool attempted = attempt.isAttempted.value_or(true);
    const QString seriesId = attempt.seriesId.value_or(QString());
    card.insert(QStringLiteral("canResume"), canResume);
    card.insert(QStringLiteral("attempted"), attempted);
    card.insert(QStringLiteral("analysisPrimary"), !canResume);
    card.insert(QStringLiteral("pdf"), attempted && !seriesId.isEmpty());
    card.insert(QStringLiteral("seriesId"), seriesId);
    card.insert(QStringLiteral("seriesName"), name);
    return card;
}

void AiTestViewState::openJourney()
{
    // The journey may lead to tests taken elsewhere; the attempts are read
    // again when the tab next shows.
    m_attemptsStale = true;
    appRouter().push(PracticeJourneyRoute({.kind = JourneyScreenKind::ai}));
}

#include "moc_ai_test_view_state.cpp"
