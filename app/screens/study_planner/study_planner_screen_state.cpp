/*
 * Turns the planner's shared state into display texts and row maps for the page, and passes the
 * page's actions on to the cubit. Reading goes one way: a property getter looks at state() and
 * builds its strings or rows afresh on every call. Actions go the other way: a slot checks that a
 * cubit is present, calls it, and leaves the resulting state to come back through the getters. The
 * days stepper is the part with state of its own: a press arms a timer on the repository's clock,
 * each firing steps and re-arms, and release and click finish the gesture in that order.
 */
#include "screens/study_planner/study_planner_screen_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/study_planner/planner_look.h"
#include "utils/toast/toast_utils.h"

#include <QLocale>
#include <QPointer>

namespace {

// Indexed by the integer value of PlannerTaskType, as is the looks table in taskRow, so both
// tables must follow the order of that enum. Adding or moving a type means changing both.
const char *const kKindNames[] = {"video", "pdf", "test", "revision"};

QVariantMap iconOf(const QString &icon, bool outlined)
{
    return {{QStringLiteral("icon"), icon}, {QStringLiteral("outlined"), outlined}};
}

QVariantMap statRow(const QString &key, const QString &label, const QString &value, const QString &icon, bool outlined,
                    const QString &family)
{
    QVariantMap row = iconOf(icon, outlined);
    row.insert({{QStringLiteral("key"), key}, {QStringLiteral("label"), label}, {QStringLiteral("value"), value},
                {QStringLiteral("family"), family}});
    return row;
}

} // namespace

// Cancels a repeat that is still waiting on the clock, in case the page closes while a stepper
// button is held.
StudyPlannerScreenState::~StudyPlannerScreenState() { releaseDays(); }

QString StudyPlannerScreenState::mainsSubtitle() const
{
    return examHasMains() ? QStringLiteral("Tier 2 syllabus & difficulty") : QStringLiteral("This exam has a single stage");
}

QStringList StudyPlannerScreenState::includedKinds() const
{
    QStringList kinds;
    for (PlannerTaskType type : state().include) kinds << plannerTaskTypeName(type);
    return kinds;
}

QString StudyPlannerScreenState::selectAllLabel() const
{
    return state().allSelected() ? QStringLiteral("Clear all") : QStringLiteral("Select all");
}

// Flattens the subject cards into one list: a header per subject, then, for an expanded one, its
// visible chapters or a placeholder, and perhaps a link row. The key prefixes keep rows apart that
// are built from the same id, such as a subject's header and its link.
QVariantList StudyPlannerScreenState::chapterRows() const
{
    const StudyPlannerState &s = state();
    QVariantList rows;
    for (qsizetype i = 0; i < s.syllabus.size(); ++i) {
        const PlannerSubject &subject = s.syllabus[i];
        const bool expanded = s.isExpanded(subject);
        const int picked = s.selectedIn(subject);
        const QString all = PlannerLook::countText(subject.chapters.size(), QStringLiteral("chapter"));
        const PlannerLook::SubjectLook look = PlannerLook::subjectLook(subject.name, int(i));
        QVariantMap head = iconOf(look.icon, look.outlined);
        // A collapsed card consists of this row alone, so it is both first and last. With an
        // expanded card the closing mark moves to a later row.
        head.insert({{QStringLiteral("key"), QStringLiteral("s:") + subject.id},
                     {QStringLiteral("kind"), QStringLiteral("subject")},
                     {QStringLiteral("subjectId"), subject.id},
                     {QStringLiteral("name"), subject.name},
                     {QStringLiteral("caption"), picked > 0 ? QStringLiteral("%1 of %2 selected").arg(picked).arg(all)
                                                            : all + QStringLiteral(" available")},
                     {QStringLiteral("expanded"), expanded},
                     {QStringLiteral("family"), look.family},
                     {QStringLiteral("first"), true},
                     {QStringLiteral("last"), !expanded}});
        rows.append(head);
        if (!expanded) continue;
        const QList<PlannerChapter> visible = s.visibleChaptersOf(subject);
        for (const PlannerChapter &c : visible) {
            // Kinds with a count of zero are left out, so a chapter with 3 videos and 1 test gets
            // two parts, and one with no material gets an empty string.
            QStringList counts;
            if (c.videos > 0) counts << PlannerLook::countText(c.videos, QStringLiteral("video"));
            if (c.pdfs > 0) counts << PlannerLook::countText(c.pdfs, QStringLiteral("PDF"));
            if (c.tests > 0) counts << PlannerLook::countText(c.tests, QStringLiteral("test"));
            rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("c:") + c.id},
                                    {QStringLiteral("kind"), QStringLiteral("chapter")},
                                    {QStringLiteral("chapterId"), c.id},
                                    {QStringLiteral("name"), c.name},
                                    {QStringLiteral("counts"), counts.join(QStringLiteral(" \u00B7 "))},
                                    {QStringLiteral("selected"), s.isSelected(c)},
                                    {QStringLiteral("mains"), c.mainsOnly},
                                    {QStringLiteral("first"), false},
                                    {QStringLiteral("last"), false}});
        }
        if (subject.chapters.isEmpty())
            rows.append(QVariantMap{{QStringLiteral("key"), QStringLiteral("e:") + subject.id},
                                    {QStringLiteral("kind"), QStringLiteral("empty")},
                                    {QStringLiteral("name"), QStringLiteral("No chapters listed yet.")},
                                    {QStringLiteral("first"), false},
                                    {QStringLiteral("last"), false}});
        // The link is also kept once everything is revealed, as it is then the way to fold the
        // list again. Otherwise it counts what is hidden: 12 chapters with 5 visible gives 7.
        const bool revealed = s.isRevealed(subject);
        if (revealed || visible.size() < subject.chapters.size())
            rows.append(QVariantMap{
                {QStringLiteral("key"), QStringLiteral("l:") + subject.id},
                {QStringLiteral("kind"), QStringLiteral("link")},
                {QStringLiteral("subjectId"), subject.id},
                {QStringLiteral("name"),
                 revealed ? QStringLiteral("Show fewer chapters")
                          : QStringLiteral("View ")
                                + PlannerLook::countText(subject.chapters.size() - visible.size(), QStringLiteral("more chapter"))},
                {QStringLiteral("first"), false},
                {QStringLiteral("last"), false}});
        // Which row closes the card is known only now, since the link row is optional. The list
        // holds the maps as QVariants, so the map is taken out, changed and stored back. The
        // header has been appended by this point, so last() always has a row to return.
        QVariantMap end = rows.last().toMap();
        end.insert(QStringLiteral("last"), true);
        rows.last() = end;
    }
    return rows;
}

// While no exam is chosen, every row has selected set to false.
QVariantList StudyPlannerScreenState::examRows() const
{
    QVariantList rows;
    for (const PlannerExam &exam : state().exams)
        rows.append(QVariantMap{{QStringLiteral("id"), exam.id},
                                {QStringLiteral("name"), exam.name},
                                {QStringLiteral("initials"), PlannerLook::initials(exam.name)},
                                {QStringLiteral("stage"), exam.hasMains ? QStringLiteral("Tier 1 and Tier 2") : QStringLiteral("Single stage")},
                                {QStringLiteral("selected"), state().exam && state().exam->id == exam.id}});
    return rows;
}

QString StudyPlannerScreenState::footerTitle() const
{
    return PlannerLook::countText(state().selectedCount(), QStringLiteral("chapter")) + QStringLiteral(" selected");
}

QString StudyPlannerScreenState::readySummary() const
{
    if (!state().createdPlan) return {};
    const StudyPlan &plan = *state().createdPlan;
    QStringList parts{plan.examName, QStringLiteral("Custom plan"), QString::number(plan.days) + QStringLiteral(" days")};
    if (plan.mains) parts << QStringLiteral("MAINS");
    return parts.join(QStringLiteral(" \u00B7 "));
}

// For example, 5 January 2026 gives "Starts Mon, 5 Jan, 2026".
QString StudyPlannerScreenState::startsText(const QDateTime &start)
{
    // English names whatever the desktop's language.
    return QStringLiteral("Starts ")
         + QLocale(QLocale::English, QLocale::UnitedStates).toString(start.date(), QStringLiteral("ddd, d MMM, yyyy"));
}

// Zero minutes shows a dash instead of a figure; 45 gives "~45 min / day".
QString StudyPlannerScreenState::effortText(qint64 minutesPerDay)
{
    return minutesPerDay == 0 ? QStringLiteral("\u2014") : QStringLiteral("~%1 min / day").arg(minutesPerDay);
}

QString StudyPlannerScreenState::readyStarts() const
{
    return state().createdPlan ? startsText(state().createdPlan->startDate) : QString();
}

// Chapters and daily effort are shown for every created plan, even at zero. Videos, PDFs and tests
// appear only when the plan has some, so the number of rows varies from two to five.
QVariantList StudyPlannerScreenState::readyStats() const
{
    if (!state().createdPlan) return {};
    const StudyPlan &plan = *state().createdPlan;
    QVariantList rows{statRow(QStringLiteral("chapters"), QStringLiteral("Chapters"), QString::number(plan.chapters),
                              QStringLiteral("chat_bubble_outline"), false, QStringLiteral("neutral"))};
    if (plan.videos > 0)
        rows << statRow(QStringLiteral("videos"), QStringLiteral("Videos"), QString::number(plan.videos),
                        QStringLiteral("play_arrow"), false, QStringLiteral("amber"));
    if (plan.pdfs > 0)
        rows << statRow(QStringLiteral("pdfs"), QStringLiteral("PDFs"), QString::number(plan.pdfs),
                        QStringLiteral("insert_drive_file"), true, QStringLiteral("red"));
    if (plan.tests > 0)
        rows << statRow(QStringLiteral("tests"), QStringLiteral("Tests"), QString::number(plan.tests),
                        QStringLiteral("article"), true, QStringLiteral("blue"));
    rows << statRow(QStringLiteral("effort"), QStringLiteral("Daily effort"), effortText(plan.minutesPerDay),
                    QStringLiteral("schedule"), false, QStringLiteral("neutral"));
    return rows;
}

QVariantMap StudyPlannerScreenState::taskRow(const PlannerTask &task)
{
    struct Look {
        const char *word, *icon;
        bool outlined;
        const char *family;
    };
    static const Look looks[] = {{"VIDEO", "play_arrow", false, "amber"},
                                 {"PDF", "description", true, "red"},
                                 {"TEST", "article", true, "blue"},
                                 {"REVISION", "replay", false, "orange"}};
    // The type is used as an index without a range check, so each PlannerTaskType value needs an
    // entry here and in kKindNames.
    const Look &look = looks[int(task.type)];
    QVariantMap row = iconOf(QString::fromLatin1(look.icon), look.outlined);
    row.insert({{QStringLiteral("key"), task.id},
                {QStringLiteral("kind"), QString::fromLatin1(kKindNames[int(task.type)])},
                {QStringLiteral("word"), QString::fromLatin1(look.word)},
                {QStringLiteral("family"), QString::fromLatin1(look.family)},
                {QStringLiteral("title"), task.title},
                {QStringLiteral("meta"), task.meta()},
                {QStringLiteral("done"), task.done}});
    return row;
}

QVariantList StudyPlannerScreenState::readyTasks() const
{
    QVariantList rows;
    if (state().createdPlan)
        for (const PlannerTask &task : state().createdPlan->firstDayTasks) rows << taskRow(task);
    return rows;
}

// The page knows only the id, while the cubit wants the whole exam, so the id is looked up in the
// loaded list. An id that isn't in the list changes nothing.
void StudyPlannerScreenState::selectExam(const QString &examId)
{
    if (!cubit()) return;
    for (const PlannerExam &exam : state().exams)
        if (exam.id == examId) cubit()->selectExam(exam);
}

void StudyPlannerScreenState::setMains(bool on)
{
    if (cubit()) cubit()->setMains(on);
}

// The target is clamped before it is compared, so a step past either limit lands on the current
// value and the cubit isn't called.
void StudyPlannerScreenState::stepDays(int delta)
{
    if (!cubit()) return;
    const int next = std::clamp(days() + delta, StudyPlannerCubit::minDays, StudyPlannerCubit::maxDays);
    if (next != days()) cubit()->setDays(next);
}

// Any earlier repeat is stopped first, so two timers never run for one stepper. m_repeated is
// cleared before the early return as well: a hold that ended without a click leaves it set, and
// the next tap would otherwise be swallowed.
void StudyPlannerScreenState::pressDays(int delta)
{
    releaseDays();
    m_repeated = false;
    if (!cubit() || (delta < 0 && !canFewer()) || (delta > 0 && !canMore())) return;
    m_holdDelta = delta;
    repeatStep(holdMs);
}

// Each firing steps and then arms the next one, so the chain runs until releaseDays cancels it.
// Holding for one second steps at 500 ms, 570 ms and so on up to 990 ms, 8 steps in all. At a
// limit the timer goes on, but stepDays no longer changes anything.
void StudyPlannerScreenState::repeatStep(qint64 afterMs)
{
    m_repeatTimer = cubit()->repository().clock().callLater(afterMs, this, [this] {
        m_repeated = true;
        stepDays(m_holdDelta);
        repeatStep(repeatMs);
    });
}

// Zero means that no timer is armed, so calling this twice, or without a press, does no harm.
// m_repeated is left as it is, because the click that follows the release still has to read it.
void StudyPlannerScreenState::releaseDays()
{
    if (m_repeatTimer && cubit()) cubit()->repository().clock().cancel(m_repeatTimer);
    m_repeatTimer = 0;
}

// Reads and clears the flag in one go: the click that ends a long hold is dropped, and the one
// after it counts again.
void StudyPlannerScreenState::clickDays(int delta)
{
    if (!std::exchange(m_repeated, false)) stepDays(delta);
}

// A name that matches no task type is ignored.
void StudyPlannerScreenState::toggleInclude(const QString &kind)
{
    if (const auto type = plannerTaskTypeByName(kind); type && cubit()) cubit()->toggleInclude(*type);
}

void StudyPlannerScreenState::toggleChapter(const QString &id)
{
    if (cubit()) cubit()->toggleChapter(id);
}

void StudyPlannerScreenState::toggleExpanded(const QString &id)
{
    if (cubit()) cubit()->toggleExpanded(id);
}

void StudyPlannerScreenState::toggleRevealed(const QString &id)
{
    if (cubit()) cubit()->toggleRevealed(id);
}

// Acts on the same allSelected() that selectAllLabel reads, so the button does what its label
// says. A partial selection counts as not all selected, and is therefore completed first.
void StudyPlannerScreenState::toggleSelectAll()
{
    if (cubit() && hasChapters()) cubit()->selectAll(!state().allSelected());
}

void StudyPlannerScreenState::createPlan()
{
    if (cubit() && canCreate()) runCreate();
}

// The page may be destroyed while the cubit is still working, so the guard is tested after the
// await and no member is touched from there on. Success needs no step here, as the ready view
// follows from createdPlan in the state.
QCoro::Task<> StudyPlannerScreenState::runCreate()
{
    const QPointer<StudyPlannerScreenState> guard(this);
    const bool created = co_await cubit()->createPlan();
    if (guard && !created) ToastUtils::showToast(QStringLiteral("Couldn't create your plan. Try again."));
}

void StudyPlannerScreenState::backToBuild()
{
    if (cubit()) cubit()->backToBuild();
}

// Does nothing unless a created plan is held and its first day has tasks, so the detail page isn't
// opened on an empty day.
void StudyPlannerScreenState::startDay1()
{
    if (!state().createdPlan || state().createdPlan->firstDayTasks.isEmpty()) return;
    appRouter().push(StudyPlanDetailRoute({.planId = state().createdPlan->id, .day = 1}));
}

#include "moc_study_planner_screen_state.cpp"
