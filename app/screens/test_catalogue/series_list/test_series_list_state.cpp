/*
 * Drives a paged list of tests with its sections, types, tags, filter, search and progress
 * figures. A choice updates members, emits changed() and resets the list through
 * fetchSeriesList(), after which the rows model calls back into fetchPage() for each page. Tabs
 * and type summaries load beside the list and can themselves move the selection and reset it.
 * Because requests overlap, answers are checked after the wait against generation counters, the
 * section or the row count before they are used. m_shownKey records what the list last settled on,
 * so searches can skip needless requests and failures can tell a reload from a new list.
 */
#include "screens/test_catalogue/series_list/test_series_list_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "screens/test_catalogue/zone/zone_gate.h"
#include "screens/test_catalogue/zv_test_launcher.h"
#include "utils/custom_widgets/zolvani/zv_rows.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/test_series_view_model.h"

#include <QLocale>
#include <memory>
#include <vector>

namespace test_series_list_detail {

// Returns a reference to one shared function so that setClockForTest() can replace it. While it is
// empty, now() uses the system time.
std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> value;
    return value;
}

QString dayMonth(const QDateTime &when)
{
    return QLocale(QLocale::English).toString(when.toLocalTime(), QStringLiteral("d MMM"));
}

QString stageLabel(const QString &stage)
{
    if (stage == QLatin1String("mains")) return QStringLiteral("Mains");
    if (stage == QLatin1String("prelims")) return QStringLiteral("Prelims");
    // A stage without a label of its own is shown as received.
    return stage;
}

QString kindLabel(const QString &kind)
{
    if (kind == QLatin1String("mocks")) return QStringLiteral("Mocks");
    if (kind == QLatin1String("previous")) return QStringLiteral("Previous Year");
    return kind;
}

bool sameSection(const std::optional<PackageSection> &a, const std::optional<PackageSection> &b)
{
    // Two absent sections count as the same; one absent and one present do not.
    if (!a || !b) return !a && !b;
    return a->isSame(b);
}

} // namespace test_series_list_detail

namespace tsld = test_series_list_detail;

TestSeriesRowsModel::TestSeriesRowsModel(TestSeriesListState *state) : PagedListModel(state), m_state(state) {}

QVariant TestSeriesRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != RowRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_state->rowViewAt(index.row());
}

// Just the first page is told apart here. Later pages take their offset from the model's
// nextStart() in the state's fetchPage(), not from the page number.
QCoro::Task<TestSeriesRowsModel::Page> TestSeriesRowsModel::fetchPage(int pageNumber)
{
    auto fetching = m_state->fetchPage(pageNumber == 1);
    co_return co_await fetching;
}

QString TestSeriesRowsModel::keyOf(const MongoSeriesModel &test) const
{
    // A test without an id is told apart by what it shows.
    if (!test.testId().isEmpty()) return test.testId();
    // The separator keeps neighbouring fields from running together. Without it "Mock 1" with 20
    // questions and "Mock 12" with 0 would both begin "Mock 120".
    const QChar apart(0x1);
    return apart + test.seriesName.value_or(QString()) + apart + QString::number(test.questions()) + apart
           + QString::number(test.minutes());
}

// A row's view holds its position, so the rows are read through data().
QVariant TestSeriesRowsModel::dataOf(const MongoSeriesModel &, int) const { return {}; }

// Answers from a flag that fetchPage() sets just before it rethrows, so the exception itself
// needn't be examined here.
bool TestSeriesRowsModel::keepRowsAfterFailedRefresh(std::exception_ptr) { return m_state->m_keepRowsOnFailure; }

QString TestSeriesRowsModel::failureText(std::exception_ptr) const { return m_state->m_error.value_or(QString()); }

TestSeriesListState::TestSeriesListState(QObject *parent) : QObject(parent), m_model(new TestSeriesRowsModel(this))
{
    // First of all that hear the change, so that each reads the new chips.
    connect(this, &TestSeriesListState::changed, this, [this] { m_chipLists = {}; });
    // These model signals all end in changed(), so one signal serves the whole state, and each
    // also empties the cached chip lists through the connection above.
    for (auto signal : {&PagedListModelBase::loadingChanged, &PagedListModelBase::loadingMoreChanged,
                        &PagedListModelBase::loadMoreFailedChanged, &PagedListModelBase::hasMoreChanged,
                        &PagedListModelBase::errorTextChanged, &PagedListModelBase::countChanged})
        connect(m_model, signal, this, &TestSeriesListState::changed);
    // The view settling at the end after a failed page (its footer changing
    // height) is no new approach: asking again there would ask without end.
    connect(m_model, &PagedListModelBase::loadMoreFailedChanged, this, [this] {
        if (m_model->loadMoreFailed()) m_leftEndSinceFailure = false;
    });
    // The suggested test may be the first free one loaded.
    connect(m_model, &PagedListModelBase::countChanged, this, &TestSeriesListState::rowsChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TestSeriesListState::rowsChanged);
}

void TestSeriesListState::stopSearchTimer()
{
    // A handle of 0 means that no search is waiting. The timer has to be cancelled on the same
    // clock that onSearch() started it with.
    if (m_searchTimer) (m_clock ? *m_clock : Clock::system()).cancel(m_searchTimer);
    m_searchTimer = 0;
}

void TestSeriesListState::setClockForTest(std::function<QDateTime()> clock) { tsld::clock() = std::move(clock); }

QDateTime TestSeriesListState::now() { return tsld::clock() ? tsld::clock()() : QDateTime::currentDateTime(); }

void TestSeriesListState::componentComplete()
{
    placeIn(this);
    // Here the list can be asked for at once, because fetchTabs() leaves the sections alone in
    // this mode. If the tabs then select a type, syncType() resets the list.
    if (m_isPyq) {
        fetchSeriesList(true);
        fetchTabs();
    } else {
        // The list waits for the tabs, which choose what it asks for.
        [](TestSeriesListState *state) -> QCoro::Task<> {
            // The state is a parameter, which the coroutine frame keeps; a capture would go with
            // the temporary lambda at the end of the statement. fetchTabs() logs its request
            // errors and returns normally, so the list is still loaded when the tabs fail.
            if ((co_await settle(state, state->fetchTabs())).succeeded()) state->fetchSeriesList(true);
        }(this);
    }
    fetchUserPackageAnalytics();
    prefetchPackageZones();
}

void TestSeriesListState::reloadAfterPageClosed()
{
    // The silent refresh replaces rows in place instead of resetting the list, so no loading state
    // or error view comes between.
    refreshSilently();
    refreshPackageCounts();
    fetchUserPackageAnalytics();
}

// --- derived values ------------------------------------------------------------

QString TestSeriesListState::title() const
{
    const QString name = m_packageName.isNull() ? QString() : m_packageName.toString().trimmed();
    // The fallback is for a missing name only: a name made of blanks is trimmed and returned
    // empty.
    return m_packageName.isValid() && !m_packageName.isNull() ? name : QStringLiteral("Test series");
}

// Identifies what the list asks for, to be compared with m_shownKey. A null character joins the
// parts, so an empty part still holds its place. The search is trimmed, so typing a trailing space
// doesn't count as a new list.
QString TestSeriesListState::listKey() const
{
    // Indexed by m_filter, so the order must match the filter values; setFilter() keeps the index
    // within all to attempted.
    static const char *filterNames[] = {"all", "notAttempted", "attempted"};
    return QStringList{m_section ? m_section->stage : QString(),
                       m_section ? m_section->kind : QString(),
                       m_selectedType.value_or(QString()),
                       m_selectedTag,
                       QString::fromLatin1(filterNames[m_filter]),
                       m_search.trimmed()}
        .join(QChar(0));
}

bool TestSeriesListState::listsWholePackage() const
{
    // Decides whether the attempt counts that come with a page may be taken as those of the
    // package. The attempted filter isn't considered.
    return !m_section && !m_selectedType && m_selectedTag == QLatin1String("All") && m_search.trimmed().isEmpty();
}

std::optional<bool> TestSeriesListState::attemptedFilter() const
{
    // Three answers: false, true, or none for no restriction.
    if (m_filter == notAttempted) return false;
    if (m_filter == attempted) return true;
    return std::nullopt;
}

std::optional<QString> TestSeriesListState::tagForRequest() const
{
    if (m_selectedTag == QLatin1String("All")) return std::nullopt;
    return m_selectedTag;
}

QList<PackageTestType> TestSeriesListState::shownTypes() const
{
    QList<PackageTestType> shown;
    for (const PackageTestType &type : m_types) {
        const auto info = m_typeInfo.constFind(type.value);
        // A type whose summary hasn't arrived is shown for now; one known to hold no tests is
        // hidden.
        if (info == m_typeInfo.constEnd() || info->total > 0) shown << type;
    }
    return shown;
}

QVariantList TestSeriesListState::typeTabs() const
{
    // Built on the first read and kept until changed() clears it, so code that alters types or
    // selection must emit changed() or the old tabs stay.
    if (!m_chipLists.types) m_chipLists.types = buildTypeTabs();
    return *m_chipLists.types;
}

QVariantList TestSeriesListState::buildTypeTabs() const
{
    QVariantList tabs;
    if (!showTypeTabs()) return tabs;
    for (const PackageTestType &type : shownTypes()) {
        const auto info = m_typeInfo.constFind(type.value);
        tabs << QVariantMap{{QStringLiteral("value"), type.value},
                            {QStringLiteral("label"), type.label},
                            {QStringLiteral("total"), info == m_typeInfo.constEnd() ? QString()
                                                                                     : QString::number(info->total)},
                            {QStringLiteral("selected"), m_selectedType == type.value}};
    }
    return tabs;
}

QVariantList TestSeriesListState::chipTags() const
{
    if (!m_chipLists.tags) m_chipLists.tags = buildChipTags();
    return *m_chipLists.tags;
}

QVariantList TestSeriesListState::buildChipTags() const
{
    // With no type selected this looks up the empty key, under which fetchTypeInfo() stores the
    // summary that covers all types.
    const auto info = m_typeInfo.constFind(m_selectedType.value_or(QString()));
    QStringList tags;
    if (info == m_typeInfo.constEnd()) {
        tags = m_tagList;
    } else {
        // Keeps the order of m_tagList and drops tags the selected type lacks: from All, A, B and
        // a summary listing just B, the chips are All and B.
        tags << QStringLiteral("All");
        for (const QString &tag : m_tagList)
            if (tag != QLatin1String("All") && info->tags.contains(tag)) tags << tag;
    }
    QVariantList chips;
    for (const QString &tag : std::as_const(tags)) chips << tag;
    return chips;
}

bool TestSeriesListState::showTagChips() const
{
    // A chosen tag keeps the row of chips visible, whatever the counts, so that the choice can be
    // undone.
    if (m_selectedTag != QLatin1String("All")) return true;
    // More than two means "All" and at least two real tags; with a single tag there is nothing to
    // choose between.
    return chipTags().size() > 2 && (m_model->count() > 0 || narrowed());
}

QVariantList TestSeriesListState::stageChips() const
{
    if (!m_chipLists.stages) m_chipLists.stages = buildStageChips();
    return *m_chipLists.stages;
}

QVariantList TestSeriesListState::buildStageChips() const
{
    QVariantList chips;
    if (!m_section) return chips;
    QStringList stages;
    // Stages appear in the order in which the sections first name them, each once.
    for (const PackageSection &section : m_sections)
        if (!stages.contains(section.stage)) stages << section.stage;
    if (stages.size() < 2) return chips;
    for (const QString &stage : std::as_const(stages))
        chips << QVariantMap{{QStringLiteral("stage"), stage},
                             {QStringLiteral("label"), tsld::stageLabel(stage)},
                             {QStringLiteral("selected"), m_section->stage == stage}};
    return chips;
}

QVariantList TestSeriesListState::kindChips() const
{
    if (!m_chipLists.kinds) m_chipLists.kinds = buildKindChips();
    return *m_chipLists.kinds;
}

QVariantList TestSeriesListState::buildKindChips() const
{
    QVariantList chips;
    if (!m_section) return chips;
    for (int i = 0; i < m_sections.size(); ++i) {
        const PackageSection &section = m_sections.at(i);
        if (section.stage != m_section->stage) continue;
        // The index is the place in m_sections, not among the chips, because selectSectionAt()
        // expects it. If sections 0 and 1 belong to one stage and 2 and 3 to another, the second
        // stage's chips carry 2 and 3.
        chips << QVariantMap{{QStringLiteral("index"), i},
                             {QStringLiteral("label"), tsld::kindLabel(section.kind)},
                             {QStringLiteral("selected"), section.isSame(m_section)}};
    }
    if (chips.size() < 2) chips.clear();
    return chips;
}

QString TestSeriesListState::emptyText() const
{
    const QString search = m_search.trimmed();
    // A search takes precedence over the filter in the message.
    if (!search.isEmpty()) return QStringLiteral("No tests match \u201C") + search + QStringLiteral("\u201D.");
    switch (m_filter) {
    case attempted: return QStringLiteral("You haven't attempted a test here yet.");
    case notAttempted: return QStringLiteral("You've attempted every test here.");
    default: return QStringLiteral("No tests here yet.");
    }
}

QVariantMap TestSeriesListState::progress() const
{
    // Each figure takes the best source at hand. Attempts come from the package counts, then the
    // analytics, then the attempted rows loaded so far, which can fall short while pages remain.
    qint64 attemptedCount = 0;
    if (m_packageCounts) attemptedCount = m_packageCounts->attempted;
    else if (m_analytics) attemptedCount = m_analytics->totalAttempted;
    else
        attemptedCount = std::count_if(m_model->rows().cbegin(), m_model->rows().cend(),
                                       [](const MongoSeriesModel &t) { return t.isAttempted.value_or(0) > 0; });
    qint64 total = 0;
    if (m_packageCounts) total = m_packageCounts->all;
    else if (!m_sections.isEmpty())
        for (const PackageSection &section : m_sections) total += section.count;
    else if (m_analytics) total = m_analytics->totalTests;
    else total = m_model->count();
    const QString dash = QStringLiteral("\u2013");
    // The fraction is 0 for an empty package, which avoids dividing by zero. Best score and
    // accuracy show a dash until the analytics arrive.
    return {{QStringLiteral("attempted"), attemptedCount},
            {QStringLiteral("total"), total},
            {QStringLiteral("fraction"), total < 1 ? 0.0 : double(attemptedCount) / double(total)},
            {QStringLiteral("best"), m_analytics ? zvScore(double(m_analytics->best)) : dash},
            {QStringLiteral("accuracy"), m_analytics ? QString::number(m_analytics->accuracy) + QLatin1Char('%') : dash}};
}

std::optional<MongoSeriesModel> TestSeriesListState::suggestedTest() const
{
    // The analytics' next test goes first; otherwise it is the first loaded test marked free. An
    // unset isFree doesn't count as free.
    if (m_analyticsNext) return m_analyticsNext;
    for (const MongoSeriesModel &test : m_model->rows())
        if (test.isFree == true) return test;
    return std::nullopt;
}

QVariant TestSeriesListState::suggested() const
{
    // No suggestion while the list is narrowed. Position 0 marks a view that isn't a row of the
    // list.
    if (narrowed()) return {};
    const std::optional<MongoSeriesModel> test = suggestedTest();
    if (!test) return {};
    return rowView(*test, 0, now());
}

std::optional<MongoSeriesModel> TestSeriesListState::testAt(int index) const
{
    // -1 stands for the suggested test, so the row actions serve it as well. Other indexes outside
    // the rows give none, and the actions then do nothing.
    if (index == -1) return suggestedTest();
    if (index < 0 || index >= m_model->count()) return std::nullopt;
    return m_model->rows().at(index);
}

QString TestSeriesListState::positionText(int position)
{
    // Pads to two characters so that short numbers line up: 7 becomes " 7", 12 stays "12".
    return QString::number(position).rightJustified(2, QLatin1Char(' '));
}

// Builds the map from the test and the given time alone, without reading the state, so rows and
// the suggestion share it.
QVariantMap TestSeriesListState::rowView(const MongoSeriesModel &test, int position, const QDateTime &now)
{
    QVariantMap row;
    row.insert(QStringLiteral("position"), positionText(position));
    row.insert(QStringLiteral("id"), test.testId());
    row.insert(QStringLiteral("name"), test.seriesName.value_or(QString()).trimmed());
    row.insert(QStringLiteral("isFree"), test.isFree == true);
    row.insert(QStringLiteral("details"), QString::number(test.questions()) + QStringLiteral(" Q \u00B7 ")
                                              + zvScore(test.marks) + QStringLiteral(" marks \u00B7 ")
                                              + QString::number(test.minutes()) + QStringLiteral(" min"));
    const bool isAttempted = test.attempted();
    row.insert(QStringLiteral("scored"), isAttempted && test.score ? QStringLiteral(" \u00B7 Scored ") + zvScore(*test.score)
                                                                         + QLatin1Char('/') + zvScore(test.marks)
                                                                   : QString());
    row.insert(QStringLiteral("attempted"), isAttempted);
    QString trailing = QStringLiteral("start");
    QString caption;
    QString status;
    // The order of these cases matters. An attempted test has no trailing part even if its date
    // lies ahead; a future date comes before the lack of questions. With no questions, a past date
    // reads "Was due" and no date reads "Coming soon"; what is left keeps "start".
    if (isAttempted) {
        trailing = QString();
    } else if (test.liveFromDate && *test.liveFromDate > now) {
        trailing = QStringLiteral("status");
        caption = QStringLiteral("Live on");
        status = tsld::dayMonth(*test.liveFromDate);
    } else if (test.questions() == 0) {
        trailing = QStringLiteral("status");
        if (test.liveFromDate) {
            caption = QStringLiteral("Was due");
            status = tsld::dayMonth(*test.liveFromDate);
        } else {
            status = QStringLiteral("Coming soon");
        }
    }
    row.insert(QStringLiteral("trailing"), trailing);
    row.insert(QStringLiteral("caption"), caption);
    row.insert(QStringLiteral("status"), status);
    row.insert(QStringLiteral("startLabel"), test.paused() ? QStringLiteral("Resume") : QStringLiteral("Start now"));
    row.insert(QStringLiteral("againLabel"), !test.mayAttemptAgain() ? QString()
                                             : test.paused()          ? QStringLiteral("Resume")
                                                                      : QStringLiteral("Reattempt"));
    row.insert(QStringLiteral("showPdf"), !test.testId().isEmpty());
    row.insert(QStringLiteral("attemptedCount"), test.attemptedCount.value_or(0));
    return row;
}

QVariantMap TestSeriesListState::rowViewAt(int index) const
{
    // Indexes the rows unchecked, so callers must pass a valid row; data() and rows() do. The
    // shown position counts from 1.
    QVariantMap row = rowView(m_model->rows().at(index), index + 1, now());
    row.insert(QStringLiteral("index"), index);
    return row;
}

QVariantList TestSeriesListState::rows() const
{
    QVariantList views;
    for (int i = 0; i < m_model->count(); ++i) views << rowViewAt(i);
    return views;
}

// --- loading ---------------------------------------------------------------------

void TestSeriesListState::fetchSeriesList(bool reset)
{
    // Without a reset this asks for the next page, and a page that failed goes through the model's
    // retry instead of a plain fetch.
    if (!reset) {
        if (m_model->loadMoreFailed()) m_model->retryLoadMore();
        else m_model->fetchMore(QModelIndex());
        return;
    }
    // Must rise before refresh(), since fetchPage() copies it to recognise its own list. Pages
    // still under way for the old list then count as outdated.
    ++m_listGeneration;
    m_awaitingFirstFetch = false;
    m_error.reset();
    m_model->refresh();
    emit changed();
}

QCoro::Task<TestSeriesRowsModel::Page> TestSeriesListState::fetchPage(bool first)
{
    // Generation and key are copied before the wait; by the time the answer comes, the selection
    // may be a different one.
    const int generation = m_listGeneration;
    const QString key = listKey();
    auto outcome = co_await settle(
        this, TestSeriesViewModel::getInstance().getSeriesList(
                  attemptedFilter(), m_canceler.cancelToken(), first, tagForRequest().value_or(QString()), m_isPyq,
                  pageSize, first ? 0 : m_model->nextStart(), m_packageId, m_search, m_section,
                  m_selectedType.value_or(QString())));
    // A page has to be returned or an exception thrown, and with the owner gone no member may be
    // read, so an empty failure ends the coroutine.
    if (outcome.ownerGone) throw TextFailure(QString());
    const bool current = generation == m_listGeneration;
    if (!outcome.succeeded()) {
        LoggingManager::logError(QStringLiteral("_fetchSeriesList error"), outcome.failure);
        // An outdated failure, or one of a later page, leaves the error and the shown key alone.
        // It is still rethrown below for the model to handle.
        if (current && first) {
            // A reset of the list already shown keeps it and says why; any
            // other shows the error view.
            m_keepRowsOnFailure = m_model->count() > 0 && m_shownKey == key;
            if (m_keepRowsOnFailure) {
                if (const auto message = ToastUtils::errorMessageFor(outcome.failure)) emit errorSnack(*message);
                ToastUtils::handleErrors(outcome.failure, this);
            } else {
                // The key is recorded for a failed list too, so that a later silent failure of the
                // same empty list isn't taken for a new one, and fetchTabs() knows a list was
                // already tried.
                m_shownKey = key;
                m_error = ToastUtils::errorMessageFor(outcome.failure).value_or(QString());
            }
        }
        // The model learns of the failure through this exception, then reads m_keepRowsOnFailure
        // and m_error, which therefore have to be set before it.
        std::rethrow_exception(outcome.failure);
    }
    const SeriesListPage &answer = *outcome.value;
    if (current) {
        if (first) m_shownKey = key;
        if (listsWholePackage() && answer.attemptCounts) m_packageCounts = answer.attemptCounts;
        noteTags(answer.series);
    }
    // When the answer doesn't say whether more follows, a full page is taken to mean yes. A last
    // page that happens to be full then costs one more request.
    co_return TestSeriesRowsModel::Page{answer.series, answer.hasMore.value_or(answer.series.size() >= pageSize)};
}

// Collects tags the tabs may not have listed; they are added at the end, trimmed and without
// repeats. No changed() follows here, so the cached tag chips are dropped by hand.
void TestSeriesListState::noteTags(const QList<MongoSeriesModel> &page)
{
    for (const MongoSeriesModel &test : page) {
        const QString tag = test.customTag.trimmed();
        if (!tag.isEmpty() && !m_tagList.contains(tag)) m_tagList << tag;
    }
    m_chipLists.tags.reset();
}

void TestSeriesListState::nearEnd()
{
    // Called on nearing the end of the list, perhaps repeatedly. It asks for nothing while a load
    // runs, when no page is left, or after a failure until the view has moved away from the end.
    if (loading() || loadingMore() || !hasMore() || (loadMoreFailed() && !m_leftEndSinceFailure)) return;
    fetchSeriesList(false);
}

void TestSeriesListState::retryMore()
{
    if (loadMoreFailed()) fetchSeriesList(false);
}

void TestSeriesListState::retry() { fetchSeriesList(true); }

QCoro::Task<> TestSeriesListState::fetchTabs()
{
    // A newer call makes this one obsolete: the answer is dropped below when the counter has moved
    // on.
    const int generation = ++m_tabsGeneration;
    const std::optional<PackageSection> asked = m_section;
    auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().getPackageTabs(m_canceler.cancelToken(),
                                                                                           m_packageId, asked));
    if (outcome.ownerGone || generation != m_tabsGeneration) co_return;
    if (!outcome.succeeded()) {
        LoggingManager::logError(QStringLiteral("_fetchTabs error"), outcome.failure);
        co_return;
    }
    PackageTabs tabs = *outcome.value;
    if (!m_isPyq) {
        // A single section offers no choice, so fewer than two are treated as none.
        const QList<PackageSection> sections = tabs.sections.size() >= 2 ? tabs.sections : QList<PackageSection>();
        std::optional<PackageSection> chosen;
        for (const PackageSection &section : sections)
            if (section.isSame(asked)) {
                chosen = section;
                break;
            }
        // The section asked for is kept if the answer still has it; otherwise the first one is
        // chosen.
        if (!chosen && !sections.isEmpty()) chosen = sections.first();
        // True when a section appears where none was, gives way to another, or disappears. In each
        // case the earlier picks belong to a list that no longer applies.
        const bool sectionChanged = (!asked && chosen) || (asked && !asked->isSame(chosen));
        m_sections = sections;
        m_section = chosen;
        if (sectionChanged) resetSectionPicks();
        emit changed();
        if (sectionChanged) {
            // During the first load nothing is shown and no error is set, so this is skipped and
            // componentComplete() makes the request once the tabs are done.
            if (!m_shownKey.isEmpty() || m_error) fetchSeriesList(true);
            const int again = ++m_tabsGeneration;
            // The first answer was for the section asked about, so types and tags have to be
            // fetched again for the one chosen. This wait takes a new generation, since a
            // selection made meanwhile must win.
            outcome = co_await settle(this, TestSeriesViewModel::getInstance().getPackageTabs(
                                                m_canceler.cancelToken(), m_packageId, chosen));
            if (outcome.ownerGone || again != m_tabsGeneration) co_return;
            if (!outcome.succeeded()) {
                LoggingManager::logError(QStringLiteral("_fetchTabs error"), outcome.failure);
                co_return;
            }
            tabs = *outcome.value;
        }
    }
    if (!tabs.tags.isEmpty()) {
        // Tags from the tabs come first, then those already gathered from the rows. With All, X
        // known and Y answered, the result is All, Y, X. An answer without tags leaves the list as
        // it was.
        QStringList merged{QStringLiteral("All")};
        for (const QString &tag : std::as_const(tabs.tags))
            if (tag != QLatin1String("All") && !merged.contains(tag)) merged << tag;
        for (const QString &tag : std::as_const(m_tagList))
            if (tag != QLatin1String("All") && !tabs.tags.contains(tag) && !merged.contains(tag)) merged << tag;
        m_tagList = merged;
    }
    m_types = tabs.types;
    // Summaries of types that are no longer offered would still steer the tag chips.
    if (m_types.size() < 2) m_typeInfo.clear();
    emit changed();
    // The new type may reset the list, except during the first load, where the caller fetches it
    // after this coroutine ends.
    syncType(m_isPyq || !m_shownKey.isEmpty() || m_error.has_value());
    if (m_types.size() >= 2) fetchTypeInfo(m_types);
}

void TestSeriesListState::syncType(bool fetch)
{
    // With fewer than two types to show no type is selected, which matches the absence of a
    // choice.
    const QList<PackageTestType> candidates = shownTypes().size() >= 2 ? shownTypes() : QList<PackageTestType>();
    std::optional<QString> target;
    if (!candidates.isEmpty()) {
        // Keeps the student's type while it is still offered, else takes the first. If A is
        // selected and its summary then reports 0 tests, leaving B and C, the selection moves to
        // B.
        const bool kept = m_selectedType && std::any_of(candidates.cbegin(), candidates.cend(),
                                                        [this](const PackageTestType &t) { return t.value == *m_selectedType; });
        target = kept ? m_selectedType : candidates.first().value;
    }
    // Stopping here when nothing changed spares a reload and keeps the chosen tag.
    if (target == m_selectedType) return;
    m_selectedType = target;
    m_selectedTag = QStringLiteral("All");
    emit changed();
    if (fetch) fetchSeriesList(true);
}

void TestSeriesListState::selectType(const QString &value)
{
    if (m_selectedType == value) return;
    m_selectedType = value;
    m_selectedTag = QStringLiteral("All");
    emit changed();
    fetchSeriesList(true);
}

QCoro::Task<> TestSeriesListState::fetchTypeInfo(QList<PackageTestType> types)
{
    const std::optional<PackageSection> section = m_section;
    // The leading nullopt asks for the summary across all types, kept under the empty key that
    // notePackageCounts() reads.
    QList<std::optional<QString>> keys{std::nullopt};
    for (const PackageTestType &type : types) keys << type.value;
    TestSeriesViewModel &viewModel = TestSeriesViewModel::getInstance();
    // Every summary is asked for at once; they are awaited in turn.
    std::vector<QCoro::Task<Settled<PackageTypeInfo>>> pending;
    for (const std::optional<QString> &key : keys)
        pending.push_back(settle(this, viewModel.getPackageTypeInfo(m_canceler.cancelToken(), m_isPyq, m_packageId,
                                                                 section, key.value_or(QString()))));
    QHash<QString, PackageTypeInfo> obtained;
    bool gone = false;
    for (size_t i = 0; i < pending.size(); ++i) {
        const Settled<PackageTypeInfo> outcome = co_await std::move(pending[i]);
        if (outcome.ownerGone) gone = true;
        // Once the owner is gone the remaining tasks are still awaited, but their results are
        // passed over and no member is touched.
        if (gone) continue;
        if (outcome.failure) {
            LoggingManager::logError(QStringLiteral("_fetchTypeInfo(") + keys.at(qsizetype(i)).value_or(QStringLiteral("null"))
                                         + QStringLiteral(") error"),
                                     outcome.failure);
            // One failed summary doesn't discard the others; its type simply stays without a
            // total.
            continue;
        }
        obtained.insert(keys.at(qsizetype(i)).value_or(QString()), *outcome.value);
    }
    // Summaries for a section that has since been left must not be merged into those of the new
    // one.
    if (gone || !tsld::sameSection(section, m_section)) co_return;
    for (auto it = obtained.cbegin(); it != obtained.cend(); ++it) m_typeInfo.insert(it.key(), it.value());
    notePackageCounts();
    emit changed();
    // The totals may have hidden the selected type, so the selection is checked again, this time
    // with a reload if it moves.
    syncType(true);
}

void TestSeriesListState::notePackageCounts()
{
    // With a section selected, the summary covers that section alone and can't stand for the
    // package.
    if (m_section) return;
    const auto whole = m_typeInfo.constFind(QString());
    if (whole != m_typeInfo.constEnd() && whole->attemptCounts) m_packageCounts = whole->attemptCounts;
}

void TestSeriesListState::selectStage(const QString &stage)
{
    // Switching stage keeps the kind where the new stage has it and otherwise takes the stage's
    // first section. From mains mocks, choosing prelims gives prelims mocks even if another
    // prelims kind is listed earlier.
    std::optional<PackageSection> pick;
    for (const PackageSection &section : std::as_const(m_sections)) {
        if (section.stage != stage) continue;
        if (!pick) pick = section;
        if (m_section && section.kind == m_section->kind) {
            pick = section;
            break;
        }
    }
    if (pick) selectSection(*pick);
}

void TestSeriesListState::selectSectionAt(int index)
{
    if (index >= 0 && index < m_sections.size()) selectSection(m_sections.at(index));
}

void TestSeriesListState::selectSection(const PackageSection &section)
{
    // Tapping the current section does nothing, so it doesn't wipe the picks or reload.
    if (section.isSame(m_section)) return;
    m_section = section;
    // The picks are cleared before the requests, because fetchPage() reads type, tag, filter and
    // search when it starts. fetchTabs() likewise copies the new section.
    resetSectionPicks();
    emit changed();
    fetchTabs();
    fetchSeriesList(true);
}

// Emits nothing itself. Callers emit changed() afterwards, which also drops the cached chips. A
// pending search is cancelled along with its text.
void TestSeriesListState::resetSectionPicks()
{
    m_selectedType.reset();
    m_selectedTag = QStringLiteral("All");
    m_filter = all;
    m_search.clear();
    stopSearchTimer();
    m_types.clear();
    m_typeInfo.clear();
    m_tagList = QStringList{QStringLiteral("All")};
}

void TestSeriesListState::selectTag(const QString &tag)
{
    if (tag == m_selectedTag) return;
    m_selectedTag = tag;
    emit changed();
    fetchSeriesList(true);
}

void TestSeriesListState::onSearch(const QString &text)
{
    // The text is stored at once so the field and the key follow the typing, while the request
    // waits until typing pauses for searchDelayMs. Each keystroke replaces the timer.
    m_search = text;
    stopSearchTimer();
    emit changed();
    if (!text.trimmed().isEmpty()) {
        m_searchTimer = (m_clock ? *m_clock : Clock::system()).callLater(searchDelayMs, this, [this] {
            m_searchTimer = 0;
            // Compared when the timer fires: going from "abc" to "abcd" and back within the delay
            // leaves the key unchanged and asks for nothing.
            if (listKey() != m_shownKey) fetchSeriesList(true);
        });
        return;
    }
    // Clearing the field takes effect without the delay.
    if (listKey() != m_shownKey) fetchSeriesList(true);
}

void TestSeriesListState::setFilter(int filter)
{
    // The value may come as a plain int, so it is held to the range that listKey() indexes by.
    if (filter < all || filter > attempted || filter == m_filter) return;
    m_filter = filter;
    emit changed();
    fetchSeriesList(true);
}

QCoro::Task<> TestSeriesListState::fetchUserPackageAnalytics()
{
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().getUserPackageAnalytics(
                                                   m_canceler.cancelToken(), m_packageId));
    if (outcome.ownerGone) co_return;
    if (!outcome.succeeded()) {
        LoggingManager::logError(QStringLiteral("_fetchUserPackageAnalytics error"), outcome.failure);
        co_return;
    }
    m_analytics = *outcome.value;
    // Cleared first so that a suggestion from earlier analytics can't outlive them. If the new one
    // can't be parsed, the figures are still used and suggestedTest() falls back to the first free
    // row.
    m_analyticsNext.reset();
    if (m_analytics && m_analytics->nextSeries) {
        try {
            m_analyticsNext = MongoSeriesModel::fromJson(*m_analytics->nextSeries);
        } catch (...) {
            LoggingManager::logError(QStringLiteral("_fetchUserPackageAnalytics error"), std::current_exception());
        }
    }
    emit changed();
    // The suggested test may have changed although no row did.
    emit rowsChanged();
}

QCoro::Task<> TestSeriesListState::prefetchPackageZones()
{
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().getZones(
                                                   m_packageId, ZoneScope::package, true, m_canceler.cancelToken()));
    // The answer isn't used here, and a failure is merely logged, without a message to the
    // student.
    if (outcome.failure) LoggingManager::logError(QStringLiteral("_prefetchPackageZones error"), outcome.failure);
}

// Reloads the rows on screen in chunks, gathers them aside and swaps them in together. A failure
// on the way leaves the list untouched and is only logged.
QCoro::Task<> TestSeriesListState::refreshSilently()
{
    if (loading() || loadingMore()) co_return;
    const int generation = m_listGeneration;
    const qsizetype shown = m_model->count();
    // At least one page is asked for, so a short or empty list can grow.
    const qsizetype target = std::max<qsizetype>(shown, pageSize);
    QList<MongoSeriesModel> gathered;
    std::optional<SeriesAttemptCounts> counts;
    std::optional<bool> lastHasMore;
    bool first = true;
    while (gathered.size() < target) {
        // The last chunk is cut to what is missing: if refreshChunk were 50 and 70 rows were
        // shown, the requests would be for 50 and then 20.
        const int ask = int(std::min<qsizetype>(target - gathered.size(), refreshChunk));
        const auto outcome = co_await settle(
            this, TestSeriesViewModel::getInstance().getSeriesList(
                      attemptedFilter(), m_canceler.cancelToken(), first, tagForRequest().value_or(QString()), m_isPyq,
                      ask, int(gathered.size()), m_packageId, m_search, m_section, m_selectedType.value_or(QString())));
        if (outcome.ownerGone) co_return;
        if (!outcome.succeeded()) {
            LoggingManager::logError(QStringLiteral("_refreshSilently error"), outcome.failure);
            co_return;
        }
        first = false;
        gathered.append(outcome.value->series);
        if (!counts && outcome.value->attemptCounts) counts = outcome.value->attemptCounts;
        lastHasMore = outcome.value->hasMore;
        // A short answer means the list has ended. It also stops the loop when an answer is empty,
        // which would otherwise repeat without end.
        if (outcome.value->series.size() < ask) break;
    }
    // A page arrived or is on its way meanwhile: the gathered rows end
    // before it and would take it away from the student reading it.
    if (generation != m_listGeneration || m_model->count() != shown || loadingMore()) co_return;
    if (listsWholePackage() && counts) m_packageCounts = counts;
    m_model->replaceRows(gathered, lastHasMore.value_or(gathered.size() >= target));
    emit changed();
}

QCoro::Task<> TestSeriesListState::refreshPackageCounts()
{
    // Needed when a type is selected, for then the list's own counts don't describe the package
    // and refreshSilently() doesn't store them.
    if (m_section || !m_selectedType) co_return;
    const auto outcome = co_await settle(this, TestSeriesViewModel::getInstance().getPackageTypeInfo(
                                                   m_canceler.cancelToken(), m_isPyq, m_packageId));
    if (outcome.ownerGone) co_return;
    if (!outcome.succeeded()) {
        LoggingManager::logError(QStringLiteral("_refreshPackageCounts error"), outcome.failure);
        co_return;
    }
    // A section may have been chosen during the wait, and the summary under the empty key would
    // then be that of the wrong scope.
    if (m_section) co_return;
    m_typeInfo.insert(QString(), *outcome.value);
    notePackageCounts();
    emit changed();
}

void TestSeriesListState::pullToRefresh()
{
    fetchTabs();
    fetchSeriesList(true);
    // The analytics follow the list's first page, as pulling asks for both.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(m_model, &PagedListModelBase::pageSettled, this, [this, once](int page) {
        if (page != 1) return;
        disconnect(*once);
        fetchUserPackageAnalytics();
    });
}

// --- row actions -------------------------------------------------------------------

void TestSeriesListState::startTest(int index)
{
    if (const std::optional<MongoSeriesModel> test = testAt(index)) startTestTask(*test);
}

// Takes the test by value, since the row it came from may be replaced while the zone check is
// awaited.
QCoro::Task<> TestSeriesListState::startTestTask(MongoSeriesModel test)
{
    const auto outcome = co_await settle(this, ZoneGate::ensureZone(this, m_packageId, ZoneScope::package));
    if (outcome.ownerGone) co_return;
    if (outcome.failure) LoggingManager::logError(QStringLiteral("_startTest error"), outcome.failure);
    // Stops on a failed check as well as on a plain false; the launcher runs just when the check
    // answers true.
    if (!outcome.succeeded() || !*outcome.value) co_return;
    ZvTestLauncher::start(this, ZvTestInfo{}, test.pattern, test.testId(), m_testType, m_packageId, test.categoryId(),
                          std::nullopt, test.paused());
}

void TestSeriesListState::openAnalysis(int index)
{
    // The test is looked up at the moment of the tap, so an index that no longer exists is
    // ignored.
    if (const std::optional<MongoSeriesModel> test = testAt(index))
        ZvTestLauncher::analysis(this, test->pattern, test->testId(), m_packageId, test->categoryId());
}

void TestSeriesListState::openSolution(int index)
{
    if (const std::optional<MongoSeriesModel> test = testAt(index))
        ZvTestLauncher::solution(this, test->pattern, test->testId(), m_packageId, test->categoryId());
}

void TestSeriesListState::openJourney()
{
    if (!journeyAvailable()) return;
    appRouter().pushNamed(QStringLiteral("TestJourneyRoute"),
                          {{QStringLiteral("packageId"), m_packageId},
                           {QStringLiteral("packageName"), title()},
                           {QStringLiteral("openedFromPackage"), true}});
}

#include "moc_test_series_list_state.cpp"
