/*
 * Translates the cubit's state into texts, indexes and row maps for the view, and passes the
 * view's actions back after checking their indexes. Most getters compute from the current state on
 * each call, so the changed signal, forwarded from the cubit, is enough to refresh them. The page
 * keeps little of its own: the chosen tab, the comparison with a topper, and the path of a score
 * card waiting to be saved. Tabs go through offeredTabs and shownTab, so labels, tiles and topper
 * rows agree on what is selected. Comparison and score card are coroutines that report through
 * their own signals.
 */
#include "screens/rank_calculator/rank_calculator_page.h"

#include "core/async/owned_task.h"
#include "core/constants/settings.h"
#include "utils/format/formatting.h"
#include "utils/private_files/private_files.h"
#include "utils/share/share_utils.h"
#include "utils/toast/toast_utils.h"

#include <QClipboard>
#include <algorithm>
#include <cmath>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QStringList labelsOf(const QList<RankOption> &options)
{
    QStringList labels;
    for (const RankOption &option : options) labels.append(option.label);
    return labels;
}

// Gives -1 both when nothing is chosen and when the choice is not in the list.
int indexOf(const QList<RankOption> &options, const std::optional<RankOption> &chosen)
{
    return chosen ? int(options.indexOf(*chosen)) : -1;
}

// The service may repeat a name, a range or an id: every row keeps its
// place, so each key also holds the row's position.
QString rowKey(qsizetype position, const QString &id) { return QString::number(position) + QLatin1Char('|') + id; }

// Two decimals with the trailing zeros cut: 12.50 becomes "12.5" and 100.00 becomes "100". The
// zeros of 100 survive because the pattern must reach the end of the text and the decimals are
// still there when it is applied.
QString marksText(double marks) { return QString::number(marks, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }

} // namespace

// The cubit begins loading exams in its own constructor, before this connection exists, so that
// first state change is not forwarded. Getters read the state directly and see it anyway.
RankCalculatorPage::RankCalculatorPage(QObject *parent)
    : QObject(parent), m_cubit(std::make_unique<RankCalculatorCubit>(std::make_shared<RankCalculatorRepository>()))
{
    connect(m_cubit.get(), &RankCalculatorCubit::stateChanged, this, &RankCalculatorPage::changed);
}

// Closing first keeps late answers from publishing into a page that is being torn down.
RankCalculatorPage::~RankCalculatorPage() { m_cubit->close(); }

void RankCalculatorPage::start() { m_cubit->loadExams(); }
void RankCalculatorPage::retryExams() { m_cubit->loadExams(); }

// The row comes from the view and may no longer fit the list, so an index out of range is ignored.
void RankCalculatorPage::openExam(int row)
{
    if (row >= 0 && row < state().exams.size()) m_cubit->openExam(state().exams.at(row));
}

void RankCalculatorPage::setUrl(const QString &url) { m_cubit->setUrl(url); }

void RankCalculatorPage::paste()
{
    // Without a running QGuiApplication there is no clipboard to ask; the empty text then ends in
    // the "Nothing to paste" toast.
    const QClipboard *clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    paste(clipboard ? clipboard->text() : QString());
}

// Takes the text as an argument, so it works without a system clipboard. A blank text leaves the
// link already entered untouched.
void RankCalculatorPage::paste(const QString &clipboard)
{
    if (m_cubit->isClosed()) return;
    const QString link = clipboard.trimmed();
    if (link.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Nothing to paste. Copy your link first."));
        return;
    }
    m_cubit->setUrl(link);
}

// Categories come from a fixed list and need no form, unlike the four choices below.
void RankCalculatorPage::chooseCategory(int index)
{
    const QList<RankCategory> &all = rank_category::all();
    if (index >= 0 && index < all.size()) m_cubit->setCategory(all.at(index));
}

// The index is checked against the form present now, which may be gone or replaced by that of
// another exam since the list was drawn. The language, zone and trade choices follow the same
// rule.
void RankCalculatorPage::chooseHorizontal(int index)
{
    if (state().form && index >= 0 && index < state().form->horizontalList.size())
        m_cubit->setHorizontal(state().form->horizontalList.at(index));
}

void RankCalculatorPage::chooseLanguage(int index)
{
    if (state().form && index >= 0 && index < state().form->languageList.size())
        m_cubit->setLanguage(state().form->languageList.at(index));
}

void RankCalculatorPage::chooseZone(int index)
{
    if (state().form && index >= 0 && index < state().form->zonesList.size())
        m_cubit->setZone(state().form->zonesList.at(index));
}

void RankCalculatorPage::chooseTrade(int index)
{
    if (state().form && index >= 0 && index < state().form->tradesList.size())
        m_cubit->setTrade(state().form->tradesList.at(index));
}

// Limited to a failed form, so a tap during loading or after success sends nothing.
void RankCalculatorPage::retryForm()
{
    if (state().exam && state().formStatus == RankCallStatus::failed) m_cubit->setExam(*state().exam);
}

void RankCalculatorPage::calculate() { m_cubit->calculate(); }
// The tab is reset before the cubit steps back, because afterwards the step is no longer result
// and the test would not hold. False is passed on when there is no earlier step.
bool RankCalculatorPage::back()
{
    // Leaving the result forgets its tab.
    if (state().step == RankStep::result) m_tab = Tab::overall;
    return m_cubit->back();
}

QString RankCalculatorPage::statusName(RankCallStatus status)
{
    switch (status) {
    case RankCallStatus::idle: return QStringLiteral("idle");
    case RankCallStatus::loading: return QStringLiteral("loading");
    case RankCallStatus::done: return QStringLiteral("done");
    case RankCallStatus::failed: return QStringLiteral("failed");
    }
    return {};
}

// The cubit's result step appears under two names: "calculating" until resultStatus is done, then
// "result". A score that has already arrived does not end the calculating view.
QString RankCalculatorPage::step() const
{
    switch (state().step) {
    case RankStep::exams: return QStringLiteral("exams");
    case RankStep::form: return QStringLiteral("form");
    case RankStep::result: return state().resultStatus == RankCallStatus::done ? QStringLiteral("result") : QStringLiteral("calculating");
    }
    return {};
}

QString RankCalculatorPage::subtitle() const
{
    const RankCalculatorState &s = state();
    switch (s.step) {
    case RankStep::exams: return QStringLiteral("Step 1 of 3 · Choose your exam");
    case RankStep::form: return s.exam ? s.exam->title : QString();
    case RankStep::result:
        // Checked before the name is used, since resultExamName is filled after the first of the
        // two requests while the ranks are still on their way.
        if (s.resultStatus != RankCallStatus::done) return QStringLiteral("Step 3 of 3 · Calculating");
        return s.resultExamName.value_or(QStringLiteral("Your result"));
    }
    return {};
}

QVariantList RankCalculatorPage::exams() const
{
    QVariantList rows;
    for (const RankExam &exam : state().exams)
        rows.append(QVariantMap{{"key", exam.slug}, {"title", exam.title}, {"logo", exam.logo.value_or(QString())}});
    return rows;
}

QString RankCalculatorPage::detailsError() const { return state().detailsError; }

QStringList RankCalculatorPage::categories() const
{
    QStringList labels;
    for (RankCategory category : rank_category::all()) labels.append(rank_category::label(category));
    return labels;
}

// -1 stands for no choice, as in the other index getters.
int RankCalculatorPage::categoryIndex() const
{
    return state().category ? int(rank_category::all().indexOf(*state().category)) : -1;
}

QStringList RankCalculatorPage::horizontalOptions() const
{
    return state().form ? labelsOf(state().form->horizontalList) : QStringList();
}

int RankCalculatorPage::horizontalIndex() const
{
    return state().form ? indexOf(state().form->horizontalList, state().horizontal) : -1;
}

// An example for the student to compare with. The host is read from the settings, the same source
// linkProblem checks against.
QString RankCalculatorPage::sampleLink() const
{
    return QStringLiteral("https://") + Settings::responseSheetHost().trimmed()
           + QStringLiteral("/per/g27/pub/…/touchstone/AssessmentQPHTMLMode1/…/….html");
}

QStringList RankCalculatorPage::languageOptions() const
{
    return state().form ? labelsOf(state().form->languageList) : QStringList();
}

int RankCalculatorPage::languageIndex() const
{
    return state().form ? indexOf(state().form->languageList, state().language) : -1;
}

QStringList RankCalculatorPage::zoneOptions() const
{
    return state().form ? labelsOf(state().form->zonesList) : QStringList();
}

int RankCalculatorPage::zoneIndex() const { return state().form ? indexOf(state().form->zonesList, state().zone) : -1; }

QStringList RankCalculatorPage::tradeOptions() const
{
    return state().form ? labelsOf(state().form->tradesList) : QStringList();
}

int RankCalculatorPage::tradeIndex() const { return state().form ? indexOf(state().form->tradesList, state().trade) : -1; }

QVariantList RankCalculatorPage::candidateRows() const
{
    QVariantList rows;
    // Leaves out details that are missing or empty, so the card shows no label without a value.
    const auto add = [&](const QString &label, const std::optional<QString> &value) {
        if (value && !value->isEmpty()) rows.append(QVariantMap{{"key", label}, {"label", label}, {"value", *value}});
    };
    const RankCalculatorState &s = state();
    if (s.candidate) {
        add(QStringLiteral("Name"), s.candidate->name);
        add(QStringLiteral("Roll no"), s.candidate->rollNo);
        add(QStringLiteral("Exam date"), s.candidate->date);
        add(QStringLiteral("Exam time"), s.candidate->time());
        add(QStringLiteral("Venue"), s.candidate->venue);
    }
    // The exam name reported with the result wins over the title of the chosen exam, which fills
    // in until then.
    add(QStringLiteral("Exam"), s.resultExamName ? s.resultExamName : s.exam ? std::optional(s.exam->title) : std::nullopt);
    return rows;
}

// Reads for example "123.5 / 200", and is empty while there is no score.
QString RankCalculatorPage::scoreText() const
{
    if (!state().score) return {};
    return marksText(state().score->totalMarks) + QStringLiteral(" / ") + marksText(state().score->secTotalMarks);
}

// Without a rank there is no text at all; without a total the rank stands alone.
QString RankCalculatorPage::rankText() const
{
    if (!state().result) return {};
    const RankStanding overall = state().result->overall();
    if (!overall.rank) return {};
    QString text = FormattingUtils::groupIndian(*overall.rank);
    if (overall.totalUsers) text += QStringLiteral(" / ") + FormattingUtils::groupIndian(*overall.totalUsers);
    return text;
}

QVariantList RankCalculatorPage::sections() const
{
    QVariantList rows;
    if (!state().score) return rows;
    for (const RankSectionScore &s : state().score->sections)
        rows.append(QVariantMap{
            {"key", rowKey(rows.size(), s.sectionName)},
            {"name", s.sectionName},
            {"counts", QStringLiteral("%1 correct · %2 wrong · %3 skipped").arg(s.right).arg(s.wrong).arg(s.nonAttempted)},
            {"marks", marksText(s.marks)},
            {"fill", s.secTotalMarks > 0 ? std::clamp(s.marks / s.secTotalMarks, 0.0, 1.0) : -1.0}});
    return rows;
}

QString RankCalculatorPage::markingNoteOf(const QList<RankSectionScore> &sections)
{
    std::optional<double> perQuestion;
    std::optional<double> penalty;
    for (const RankSectionScore &s : sections) {
        const qint64 questions = s.right + s.wrong + s.nonAttempted;
        // A section without questions says nothing about the marking, and skipping it avoids a
        // division by zero. The test on wrong answers below does the same for the penalty.
        if (questions > 0) {
            const double value = rank_read::roundTo2(s.secTotalMarks / double(questions));
            if (perQuestion && *perQuestion != value) return {};
            perQuestion = value;
        }
        if (s.wrong > 0) {
            const double value = rank_read::roundTo2(s.negativeMarks / double(s.wrong));
            if (penalty && *penalty != value) return {};
            penalty = value;
        }
    }
    if (!perQuestion) return {};
    QString note = QStringLiteral("+") + marksText(*perQuestion) + QStringLiteral(" correct");
    // The tolerance is needed because a third arrives as a rounded decimal: 0.33 differs from 1/3
    // by about 0.003 and is shown as ⅓, while 0.25 is about 0.08 away and is printed as a number.
    if (penalty)
        note += QStringLiteral(" · −") + (std::abs(*penalty - 1.0 / 3.0) <= 0.01 ? QStringLiteral("⅓") : marksText(*penalty))
                + QStringLiteral(" wrong");
    return note;
}

QString RankCalculatorPage::markingNote() const { return state().score ? markingNoteOf(state().score->sections) : QString(); }

// The sentence about rank is added once a finished result is there, the one about normalization
// when that result covers more than one shift.
QString RankCalculatorPage::footnote() const
{
    QString text = QStringLiteral("Score is based on the answer key on your response sheet and the exam's marking.");
    if (state().resultStatus != RankCallStatus::done || !state().result) return text;
    text += QStringLiteral(" Rank is from students who used this calculator, so it may change as more students check.");
    if (state().result->shiftCount() > 1)
        text += QStringLiteral(" Normalized marks use the SSC / RRB formula across the shifts checked so far.");
    return text;
}

QVariantList RankCalculatorPage::toppers() const
{
    QVariantList rows;
    if (!state().result) return rows;
    const QString me = state().result->saved.userId;
    // The shift averages tab has no group of its own, so it shows the top ten of the whole exam.
    const RankGroup group = groupOf(shownTab()).value_or(RankGroup::exam);
    for (const RankTopperRow &t : state().result->toppers.value(group)) {
        const bool you = t.topperId == me;
        rows.append(QVariantMap{{"key", rowKey(rows.size(), t.topperId)},
                                {"rank", FormattingUtils::groupIndian(t.rank)},
                                {"name", you ? t.name + QStringLiteral(" (you)") : t.name},
                                {"marks", t.totalMarks ? marksText(*t.totalMarks) : QString()},
                                {"you", you}});
    }
    return rows;
}

// The row refers to the list toppers() shows, so the group must be worked out here in the same
// way. The student's own row is refused, as there is nobody to compare with.
void RankCalculatorPage::compareWithTopper(int row)
{
    if (!state().result) return;
    const RankGroup group = groupOf(shownTab()).value_or(RankGroup::exam);
    const QList<RankTopperRow> rows = state().result->toppers.value(group);
    if (row < 0 || row >= rows.size() || rows.at(row).topperId == state().result->saved.userId) return;
    const RankTopperRow &topper = rows.at(row);
    // Put in place before the signals go out, so the sheet opens on the new name in its loading
    // state instead of the previous comparison.
    m_comparison = {{"title", QStringLiteral("You vs ") + topper.name},
                    {"subtitle", topper.totalMarks ? QStringLiteral("Topper scored ") + marksText(*topper.totalMarks) : QString()},
                    {"status", QStringLiteral("loading")},
                    {"rows", QVariantList()}};
    emit comparisonChanged();
    emit compareRequested();
    // The raised round makes answers to earlier comparisons stale.
    loadComparison(topper.topperId, ++m_comparisonRound);
}

// Opening a second topper while the first is loading leaves two waits running; the one whose round
// is no longer current ends without touching the comparison. An empty list of sections or a score
// that is gone counts as failed, just like a failed request.
QCoro::Task<> RankCalculatorPage::loadComparison(QString topperId, int round)
{
    const auto loaded = co_await settle(this, m_cubit->topperSections(topperId));
    if (loaded.ownerGone || round != m_comparisonRound) co_return;
    const bool usable = loaded.succeeded() && !loaded.value->isEmpty() && state().score;
    m_comparison.insert(QStringLiteral("status"), usable ? QStringLiteral("done") : QStringLiteral("failed"));
    if (usable) m_comparison.insert(QStringLiteral("rows"), comparisonRows(*state().score, *loaded.value));
    emit comparisonChanged();
}

// The rows follow the student's sections. Expects at least one topper section, which
// loadComparison has checked; with none, the total would come out as 0.
QVariantList RankCalculatorPage::comparisonRows(const RankScore &score, const QList<RankTopperSection> &topper)
{
    // Names are matched without regard to case or spacing, so "General  Awareness" finds "general
    // awareness".
    const auto key = [](const QString &name) { return name.simplified().toLower(); };
    const QString none = QStringLiteral("—");
    QVariantList rows;
    for (const RankSectionScore &mine : score.sections) {
        const auto match = std::find_if(topper.cbegin(), topper.cend(),
                                        [&](const RankTopperSection &t) { return key(t.sectionName) == key(mine.sectionName); });
        rows.append(QVariantMap{{"key", mine.sectionName},
                                {"section", mine.sectionName},
                                {"you", marksText(mine.marks)},
                                {"topper", match != topper.cend() && match->marks ? marksText(*match->marks) : none},
                                {"total", false}});
    }
    // The topper's total covers all of the topper's sections, including those without a
    // counterpart above. If one has no marks the total becomes a dash: 40 plus an unknown value is
    // not shown as 40.
    double sum = 0;
    bool whole = true;
    for (const RankTopperSection &t : topper) {
        if (!t.marks) whole = false;
        else sum += *t.marks;
    }
    rows.append(QVariantMap{{"key", QStringLiteral("Total")},
                            {"section", QStringLiteral("Total")},
                            {"you", marksText(score.totalMarks)},
                            {"topper", whole ? marksText(sum) : none},
                            {"total", true}});
    return rows;
}

// A score is the minimum for sharing. The exam name and the rank are added where known, so the
// text also works before the ranks have arrived.
QString RankCalculatorPage::shareText() const
{
    const RankCalculatorState &s = state();
    if (!s.score) return {};
    QString text = QStringLiteral("I scored ") + marksText(s.score->totalMarks) + QLatin1Char('/') + marksText(s.score->secTotalMarks);
    const QString exam = s.resultExamName.value_or(s.exam ? s.exam->title : QString());
    if (!exam.isEmpty()) text += QStringLiteral(" in ") + exam;
    text += QStringLiteral(" on the Zolvani Rank Calculator.");
    if (s.result)
        if (const std::optional<qint64> rank = s.result->overall().rank)
            text += QStringLiteral(" My rank among students who checked is #") + FormattingUtils::groupIndian(*rank) + QLatin1Char('.');
    return text;
}

void RankCalculatorPage::share()
{
    const QString text = shareText();
    if (text.isEmpty()) return;
    ShareSheet::instance().share(text, QStringLiteral("My rank"), QStringLiteral("Share result"));
}

QCoro::Task<> RankCalculatorPage::makeScoreCard()
{
    // The check on a card already being made matters for the message: the cubit answers a second
    // call with no path, which would show the failure toast below while the first download is
    // still going well.
    if (!state().score || makingScoreCard()) co_return;
    const auto made = co_await settle(this, m_cubit->downloadScoreCard());
    if (made.ownerGone || m_cubit->isClosed()) co_return;
    // There are two levels here: the wait itself may fail, or it may succeed with an empty path,
    // which is how the cubit reports a card it could not make.
    if (made.failure || !*made.value) {
        ToastUtils::showToast(QStringLiteral("We couldn't make your score card. Please try again."));
        co_return;
    }
    // Remembered until the student has picked a place; saveScoreCard takes it from there.
    m_scoreCard = **made.value;
    QUrl suggested = saveFolder();
    suggested.setPath(suggested.path() + QStringLiteral("/Zolvani score card.pdf"));
    emit saveRequested(suggested);
}

// Second half of saving, called with the picked place. The path is taken out of m_scoreCard before
// anything else, so a cancelled choice also uses it up and the card has to be made again.
void RankCalculatorPage::saveScoreCard(const QUrl &place)
{
    const std::optional<QString> made = std::exchange(m_scoreCard, std::nullopt);
    if (!made || place.isEmpty()) return;
    // A place that is not a local file is handed on as its full URL text.
    const QString target = place.isLocalFile() ? place.toLocalFile() : place.toString();
    ToastUtils::showToast(private_files::writeCopy(*made, target) ? QStringLiteral("File saved ") + target
                                                                   : QStringLiteral("File not saved"));
}

QUrl RankCalculatorPage::saveFolder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

// Ties a tab to the group whose standing and top ten it shows. The shift averages tab has none;
// callers either fall back to the exam group or show nothing.
std::optional<RankGroup> RankCalculatorPage::groupOf(Tab tab)
{
    switch (tab) {
    case Tab::overall: return RankGroup::exam;
    case Tab::shift: return RankGroup::shift;
    case Tab::category: return RankGroup::category;
    case Tab::zone: return RankGroup::zone;
    case Tab::normalized: return RankGroup::normalized;
    case Tab::shiftAverages: return std::nullopt;
    }
    return std::nullopt;
}

// The order of this list defines the tab indexes used by chooseTab, tabs and tabIndex. With
// standings for shift and normalized over three shifts it is overall, shift, normalized, so index
// 2 means normalized.
QList<RankCalculatorPage::Tab> RankCalculatorPage::offeredTabs() const
{
    if (!state().result) return {};
    const RankResult &r = *state().result;
    QList<Tab> out{Tab::overall};
    // These three tabs have a group, so groupOf can be dereferenced without a check; adding
    // shiftAverages here would break that.
    for (const Tab tab : {Tab::shift, Tab::category, Tab::zone})
        if (r.standings.contains(*groupOf(tab))) out.append(tab);
    // Normalized marks compare shifts with one another, so a standing alone is not enough and at
    // least two shifts are required.
    if (r.shiftCount() >= 2 && r.standings.contains(RankGroup::normalized)) out.append(Tab::normalized);
    if (std::any_of(r.shifts.cbegin(), r.shifts.cend(), [](const RankCategoryShifts &c) { return !c.shifts.isEmpty(); }))
        out.append(Tab::shiftAverages);
    return out;
}

// m_tab can name a tab that the present result does not offer. The fallback happens on reading and
// leaves m_tab unchanged.
RankCalculatorPage::Tab RankCalculatorPage::shownTab() const
{
    return offeredTabs().contains(m_tab) ? m_tab : Tab::overall;
}

void RankCalculatorPage::chooseTab(int index)
{
    const QList<Tab> offered = offeredTabs();
    if (index < 0 || index >= offered.size()) return;
    m_tab = offered.at(index);
    // The tab is not part of the cubit's state, so the page has to signal this change itself. The
    // top ten is asked for afterwards and shows up through a later state change if it was not
    // there yet.
    emit changed();
    m_cubit->loadToppers(groupOf(m_tab).value_or(RankGroup::exam));
}

// One label per offered tab, in the same order. The category and zone tabs carry the student's own
// choice as their label, with a general word when there is none.
QStringList RankCalculatorPage::tabs() const
{
    QStringList labels;
    for (const Tab tab : offeredTabs()) {
        switch (tab) {
        case Tab::overall: labels.append(QStringLiteral("Overall")); break;
        case Tab::shift: labels.append(QStringLiteral("Shift")); break;
        case Tab::category:
            labels.append(state().category ? rank_category::label(*state().category) : QStringLiteral("Category"));
            break;
        case Tab::zone: labels.append(state().hasZone() ? state().zone->label : QStringLiteral("Zone")); break;
        case Tab::normalized: labels.append(QStringLiteral("Normalized")); break;
        case Tab::shiftAverages: labels.append(QStringLiteral("Shift-wise average")); break;
        }
    }
    return labels;
}

// Counts within the offered tabs; -1 while there is no result.
int RankCalculatorPage::tabIndex() const { return int(offeredTabs().indexOf(shownTab())); }

// A tile appears only if its value is known, so the number of tiles varies by tab. The shift
// averages tab has no group and returns none.
QVariantList RankCalculatorPage::tiles() const
{
    QVariantList out;
    const RankCalculatorState &s = state();
    const Tab tab = shownTab();
    const std::optional<RankGroup> group = groupOf(tab);
    if (!s.result || !group || !s.score) return out;
    const RankStanding standing = s.result->standings.value(*group);
    const auto tile = [&](const QString &label, const QString &value) { out.append(QVariantMap{{"label", label}, {"value", value}}); };
    if (standing.rank) {
        QString value = FormattingUtils::groupIndian(*standing.rank);
        if (standing.totalUsers) value += QStringLiteral(" / ") + FormattingUtils::groupIndian(*standing.totalUsers);
        tile(QStringLiteral("Rank"), value);
    }
    // With 40 right, 20 wrong and 40 skipped the tile reads "60 / 100".
    const qint64 attempted = s.score->right + s.score->wrong;
    if (attempted + s.score->nonAttempted > 0)
        tile(QStringLiteral("Attempted"), QStringLiteral("%1 / %2").arg(attempted).arg(attempted + s.score->nonAttempted));
    // The total is left off when it is zero, so no "12 / 0" appears.
    const auto outOf = [&](double marks) {
        return marksText(marks) + (s.score->secTotalMarks > 0 ? QStringLiteral(" / ") + marksText(s.score->secTotalMarks) : QString());
    };
    if (tab == Tab::normalized) {
        // The normalized tab takes its marks from the standing, as the raw total in the score has
        // not been adjusted between shifts.
        if (standing.score) tile(QStringLiteral("Normalized score"), outOf(*standing.score));
    } else if (!s.score->sections.isEmpty()) {
        tile(QStringLiteral("Score"), outOf(s.score->totalMarks));
    }
    if (standing.percentile) tile(QStringLiteral("Percentile"), marksText(*standing.percentile));
    // Multiplying by 10000 before rounding keeps two decimals of the percentage: 40 right of 60
    // attempted gives 6667 and then 66.67. The condition also prevents a division by zero.
    if (attempted > 0) tile(QStringLiteral("Accuracy"), marksText(std::round(s.score->right * 10000.0 / attempted) / 100.0));
    if (standing.averageScore) tile(QStringLiteral("Avg score"), marksText(*standing.averageScore));
    return out;
}

QVariantList RankCalculatorPage::shiftRows() const
{
    QVariantList out;
    const RankCalculatorState &s = state();
    if (!s.result || shownTab() != Tab::shiftAverages) return out;
    // The student's category, else the first one with shifts.
    const RankCategoryShifts *shown = nullptr;
    // The first category with shifts is taken provisionally and replaced when the student's own
    // turns up. Later categories do not displace it, because they neither match nor find the
    // pointer empty.
    for (const RankCategoryShifts &c : s.result->shifts)
        if (!c.shifts.isEmpty() && (!shown || (s.category && c.category == *s.category))) shown = &c;
    if (!shown) return out;
    for (const RankShift &shift : shown->shifts) {
        // The student's shift is recognised by its id; without a saved id no row is marked.
        const bool mine = s.result->saved.examDetailId && shift.shiftId == *s.result->saved.examDetailId;
        QStringList title, line;
        if (shift.shiftDate) title.append(*shift.shiftDate);
        if (mine) title.append(QStringLiteral("your shift"));
        if (shift.shiftName) line.append(*shift.shiftName);
        // The unit is singular for exactly one student.
        if (shift.totalUsers)
            line.append(FormattingUtils::groupIndian(*shift.totalUsers)
                        + (*shift.totalUsers == 1 ? QStringLiteral(" student") : QStringLiteral(" students")));
        out.append(QVariantMap{{"key", rowKey(out.size(), shift.shiftId)},
                               {"title", title.join(QStringLiteral(" · "))},
                               {"line", line.join(QStringLiteral(" · "))},
                               {"average", shift.averageScore ? marksText(*shift.averageScore) : QString()},
                               {"mine", mine}});
    }
    return out;
}

// Names the group whose top ten is listed. With a single tab there is nothing to tell apart, so it
// stays empty; on the shift averages tab it says "Overall" because toppers() shows the exam group
// there.
QString RankCalculatorPage::toppersTrailing() const
{
    const QList<Tab> offered = offeredTabs();
    if (offered.size() < 2) return {};
    if (shownTab() == Tab::shiftAverages) return QStringLiteral("Overall");
    return tabs().value(int(offered.indexOf(shownTab())));
}

QVariantList RankCalculatorPage::rawRows() const
{
    QVariantList out;
    const RankCalculatorState &s = state();
    if (!s.result) return out;
    // -1 is a filler for a missing score; the row test below asks for the score itself, so it
    // marks nothing.
    const double score = s.score ? s.score->totalMarks : -1;
    for (const RankScoreBucket &b : s.result->buckets) {
        // A bucket spans ten marks with the upper end excluded: 47.5 falls in the one starting at
        // 40, and 50 in the one starting at 50.
        const bool mine = s.score && b.lower <= score && score < b.lower + 10;
        QStringList counts;
        // Counts are read by position in the fixed category list, so the columns line up with the
        // labels from categories().
        for (int i = 0; i < rank_category::all().size(); ++i) counts.append(FormattingUtils::groupIndian(b.counts.value(i)));
        out.append(QVariantMap{{"key", rowKey(out.size(), b.range)},
                               {"range", mine ? b.range + QStringLiteral(" · you") : b.range},
                               {"total", FormattingUtils::groupIndian(b.total)},
                               {"counts", counts},
                               {"mine", mine}});
    }
    return out;
}

#include "moc_rank_calculator_page.cpp"
