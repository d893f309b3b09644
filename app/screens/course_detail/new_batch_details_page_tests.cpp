// The course page's Tests tab: the course's test series by topic, narrowed
// by section, started through the zone check and the layout choice.
#include "screens/course_detail/new_batch_details_page_state.h"
#include "screens/test_analysis/test_analysis_navigation.h"
#include "screens/test_catalogue/zone/zone_gate.h"
#include "utils/format/date_time_extensions.h"
#include "utils/format/formatting.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/custom_widgets/zolvani/zv_rows.h"

#include <QPointer>

namespace course_page_tests_detail {

// The limit arrives as text. One that is not a whole number counts as 0, which leaves no attempts:
// with 2 attempts made, "3" gives true, while "" gives false.
bool attemptsLeft(const SeriesItem &series)
{
    bool ok = false;
    const qint64 limit = series.maxAttemptedLimit.trimmed().toLongLong(&ok);
    return series.attemptedCount < (ok ? limit : 0);
}

} // namespace course_page_tests_detail

// Each call adds two listeners and the two closures that cancel them. The listeners capture this,
// so the closures in m_cancels have to run before the page goes away.
void NewBatchDetailsPageState::listenTests()
{
    auto &vm = m_viewModel;
    const int topics = vm.testList.listen([this](const auto &) { emit testsChanged(); });
    // vm refers to m_viewModel itself, so capturing it by reference stays valid after this method
    // returns, for as long as the view model lives.
    m_cancels.append([&vm, topics] { vm.testList.cancel(topics); });
    const int sections = vm.testHeaderList.listen([this](const auto &) { emit testsChanged(); });
    m_cancels.append([&vm, sections] { vm.testHeaderList.cancel(sections); });
}

QVariantList NewBatchDetailsPageState::testSections() const
{
    QVariantList list;
    const auto chips = m_viewModel.testHeaderList.value();
    // The check for an empty list also protects the call to first() below.
    if (!chips || chips->isEmpty()) return list;
    // More than two names, or a narrowed choice, are worth a row.
    if (chips->size() <= 2 && chips->first()->isSelected) return list;
    for (const CourseSectionPtr &chip : *chips)
        list.append(QVariantMap{{QStringLiteral("label"), chip->sectionName}, {QStringLiteral("selected"), chip->isSelected}});
    return list;
}

// Reduces the latest list result to one of four words. The order of the checks matters: an error
// is reported even if a value is present, and the last line may read the value because the first
// check has ruled out its absence.
QString NewBatchDetailsPageState::testStatus() const
{
    const auto &latest = m_viewModel.testList.latest();
    if (!latest || (!latest->value && !latest->isError())) return QStringLiteral("loading");
    if (latest->isError()) return QStringLiteral("error");
    return latest->value->isEmpty() ? QStringLiteral("empty") : QStringLiteral("ready");
}

QString NewBatchDetailsPageState::testError() const
{
    const auto &latest = m_viewModel.testList.latest();
    return latest && latest->error ? *latest->error : QString();
}

// Builds one row from the series and the given moment. The title is turned from HTML into plain
// text, and an empty startLabel means that there is no start action to offer.
QVariantMap NewBatchDetailsPageState::testRow(const SeriesItem &series, const QDateTime &now)
{
    QVariantMap row;
    row.insert(QStringLiteral("id"), series.seriesId);
    row.insert(QStringLiteral("title"), FormattingUtils::parseHtmlString(series.seriesName).trimmed());
    // A series that does not say counts as attempted.
    const bool attempted = series.isAttempted.value_or(1) != 0;
    // A series without a start date counts as started. The date is therefore dereferenced below
    // only when it exists.
    const bool started = !series.startDate || *series.startDate <= now;
    row.insert(QStringLiteral("attempted"), attempted);
    row.insert(QStringLiteral("started"), started);
    row.insert(QStringLiteral("liveOn"), started ? QString()
                                                 : QStringLiteral("Live on ")
                                                       + DateTimeExtensions::formatInLocal(*series.startDate, QStringLiteral("dd-MMM-yyyy hh:mm a")));
    QString startLabel;
    // A series not yet attempted gets a label only once it has started. An attempted one needs
    // attempts left or a pause: 1 attempt of "2" gives "Re-Attempt", 2 of "2" gives nothing, and 2
    // of "2" while paused gives "Resume".
    if (!attempted) startLabel = started ? (series.isPause ? QStringLiteral("Resume") : QStringLiteral("Start")) : QString();
    else if (course_page_tests_detail::attemptsLeft(series) || series.isPause)
        startLabel = series.isPause ? QStringLiteral("Resume") : QStringLiteral("Re-Attempt");
    row.insert(QStringLiteral("startLabel"), startLabel);
    return row;
}

// Returns the stored topics and rebuilds them only when m_testTopicsStale is set. What depends on
// the clock, such as the "Live on" text, is settled at the time of the build.
QVariantList NewBatchDetailsPageState::testTopics() const
{
    if (m_testTopicsStale) {
        m_testTopics = buildTestTopics();
        m_testTopicsStale = false;
    }
    return m_testTopics;
}

QVariantList NewBatchDetailsPageState::buildTestTopics() const
{
    QVariantList list;
    const auto topics = m_viewModel.testList.value();
    if (!topics) return list;
    // Taken once, so that all series in one build are compared with the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    for (const TopicWiseSeriesList &topic : *topics) {
        QVariantList rows;
        int attempted = 0;
        for (const SeriesItem &series : topic.series) {
            const QVariantMap row = testRow(series, now);
            // Counts from the finished row, so a series with no attempt information is included
            // here just as it is in the row.
            if (row.value(QStringLiteral("attempted")).toBool()) ++attempted;
            rows.append(row);
        }
        const qsizetype count = topic.series.size();
        // One series gives "1 test". Twelve with three attempted give "12 tests · 3 attempted";
        // the second part is left out when the count is zero.
        QString subtitle = QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("test") : QStringLiteral("tests"));
        if (attempted > 0) subtitle += QStringLiteral(" \u00b7 %1 attempted").arg(attempted);
        list.append(QVariantMap{{QStringLiteral("name"), topic.name}, {QStringLiteral("subtitle"), subtitle}, {QStringLiteral("rows"), rows}});
    }
    return list;
}

void NewBatchDetailsPageState::selectTestSection(int index) { m_viewModel.updateExerciseListSelection(index); }

// Searches the current list topic by topic and returns a copy of the first match, so an id that
// appears under two topics resolves to the earlier one. Without a loaded list the result is
// nullopt.
std::optional<SeriesItem> NewBatchDetailsPageState::findSeries(const QString &seriesId) const
{
    const auto topics = m_viewModel.testList.value();
    if (!topics) return std::nullopt;
    for (const TopicWiseSeriesList &topic : *topics)
        for (const SeriesItem &series : topic.series)
            if (series.seriesId == seriesId) return series;
    return std::nullopt;
}

// Does nothing if the series is no longer in the list or the course has no id. Otherwise the
// launch is prepared inside the callback, so the layout dialog appears only once ZoneGate has let
// the start go on.
void NewBatchDetailsPageState::startTest(const QString &seriesId)
{
    const std::optional<SeriesItem> series = findSeries(seriesId);
    if (!series || !m_course || m_course->id.isEmpty()) return;
    const QString courseId = m_course->id;
    // A QPointer turns null when the page is destroyed, so the callback does not carry a dangling
    // pointer if it runs later.
    QPointer<QObject> context(this);
    // The course id and the series are captured by value, so a list that reloads in the meantime
    // does not change which test is started.
    ZoneGate::start(context, courseId, ZoneScope::course, [context, courseId, item = *series] {
        TestLaunch launch;
        launch.context = context;
        launch.pattern = item.pattern;
        launch.testId = item.seriesId;
        launch.categoryId = item.categoryId;
        launch.courseId = courseId;
        launch.packageId = courseId;
        launch.isPause = item.isPause;
        launch.testType = QStringLiteral("course-test");
        TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    });
}

// Goes straight to the layout dialog, without the zone check that starting a test passes through,
// and needs no loaded course.
void NewBatchDetailsPageState::openTestSolution(const QString &seriesId)
{
    const std::optional<SeriesItem> series = findSeries(seriesId);
    if (!series) return;
    SolutionLaunch launch;
    launch.context = this;
    launch.pattern = series->pattern;
    launch.testId = series->seriesId;
    launch.categoryId = series->categoryId;
    launch.packageId = QStringLiteral("0");
    TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
}

void NewBatchDetailsPageState::openTestAnalysis(const QString &seriesId)
{
    const std::optional<SeriesItem> series = findSeries(seriesId);
    if (!series) return;
    // The parent ties the analysis to the course. Without a course id it stays empty and the
    // analysis is opened all the same.
    std::optional<FeedbackParent> parent;
    if (m_course && !m_course->id.isEmpty()) parent = FeedbackParent{FeedbackKind::course, m_course->id};
    TestAnalysisNavigation::open(series->seriesId, std::nullopt, std::nullopt, false, series->pattern, QString(), parent);
}

// --- The class tests sheet: the tests attached to one class.

QVariantMap NewBatchDetailsPageState::classTestRow(const ClassTest &test)
{
    QStringList facts;
    if (test.totalQuestion && *test.totalQuestion > 0)
        facts.append(QString::number(*test.totalQuestion) + (*test.totalQuestion == 1 ? QStringLiteral(" question") : QStringLiteral(" questions")));
    if (test.seriesTime && *test.seriesTime > 0) facts.append(QString::number(*test.seriesTime) + QStringLiteral(" min"));
    if (test.marks && *test.marks > 0)
        facts.append(zvScore(*test.marks) + (*test.marks == 1 ? QStringLiteral(" mark") : QStringLiteral(" marks")));
    QString startLabel;
    // Once attempted, a class test needs attempts left for any label. Unlike in testRow, a pause
    // alone is not enough: 2 attempts of 2 give an empty label even when paused.
    if (!test.isSeriesAttempted) startLabel = test.isSeriesPaused ? QStringLiteral("Resume") : QStringLiteral("Start Test");
    else if (test.attemptedCount < test.maxAttemptedLimit)
        startLabel = test.isSeriesPaused ? QStringLiteral("Resume") : QStringLiteral("Re-Attempt");
    return {{QStringLiteral("id"), test.id},
            {QStringLiteral("name"), test.name},
            {QStringLiteral("facts"), facts.join(QStringLiteral(" · "))},
            {QStringLiteral("attempted"), test.isSeriesAttempted},
            {QStringLiteral("startLabel"), startLabel}};
}

// The title and rows stay filled after the sheet is closed, so "open" is the key that tells
// whether it is showing.
QVariantMap NewBatchDetailsPageState::classTests() const
{
    QVariantList rows;
    for (const ClassTest &test : m_classTestList) rows.append(classTestRow(test));
    return {{QStringLiteral("open"), m_classTestsOpen}, {QStringLiteral("title"), m_classTestsTitle}, {QStringLiteral("rows"), rows}};
}

// Fills the sheet from one class. An unknown class, or one without tests, leaves the current state
// as it is and emits nothing. fromSheet is remembered because startClassTest later uses it to
// decide on a refresh.
void NewBatchDetailsPageState::openClassTests(const QString &classId, bool fromSheet)
{
    const ClassItemPtr item = findClass(classId);
    if (!item || item->classTest.isEmpty()) return;
    m_classTestsOpen = true;
    m_classTestsFromSheet = fromSheet;
    m_classTestsTitle = FormattingUtils::parseHtmlString(item->title).trimmed();
    m_classTestList = item->classTest;
    // Emitted last, so that listeners read the flag, title and list of the same class.
    emit classTestsChanged();
}

// Drops only the open flag and keeps the list and title. The early return keeps a repeated close
// from emitting again.
void NewBatchDetailsPageState::closeClassTests()
{
    if (!m_classTestsOpen) return;
    m_classTestsOpen = false;
    emit classTestsChanged();
}

std::optional<ClassTest> NewBatchDetailsPageState::findClassTest(const QString &testId) const
{
    for (const ClassTest &test : m_classTestList)
        if (test.id == testId) return test;
    return std::nullopt;
}

// The test is copied out before the sheet closes, so nothing that reacts to the close can affect
// it. The sheet closes even when the start cannot go on for lack of a test or a course id.
void NewBatchDetailsPageState::startClassTest(const QString &testId)
{
    const std::optional<ClassTest> test = findClassTest(testId);
    closeClassTests();
    if (!test || !m_course || m_course->id.isEmpty()) return;
    const QString courseId = m_course->id;
    QPointer<QObject> context(this);
    // A typed pointer is kept beside the plain QObject one, because the return handler calls a
    // method of this class.
    QPointer<NewBatchDetailsPageState> self(this);
    // A test opened from a topic or folder sheet refreshes its lists after.
    const bool refresh = m_classTestsFromSheet;
    ZoneGate::start(context, courseId, ZoneScope::course, [context, self, courseId, item = *test, refresh] {
        TestLaunch launch;
        launch.context = context;
        launch.pattern = item.pattern;
        launch.testId = item.id;
        launch.categoryId = QStringLiteral("0");
        launch.isPause = item.isSeriesPaused;
        launch.courseId = courseId;
        launch.packageId = courseId;
        launch.testType = QStringLiteral("course-test");
        // The handler is set only for tests opened from a sheet; for the others onReturn keeps its
        // default.
        if (refresh)
            launch.onReturn = [self] {
                // The page may have been closed while the test was running, so the pointer is
                // checked again at the moment of return.
                if (self) self->refreshOnReturn();
            };
        TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    });
}

// Closes the sheet first, whether or not the test was found. Only the category is fixed here;
// packageId is not set and keeps the default of SolutionLaunch.
void NewBatchDetailsPageState::openClassTestSolution(const QString &testId)
{
    const std::optional<ClassTest> test = findClassTest(testId);
    closeClassTests();
    if (!test) return;
    SolutionLaunch launch;
    launch.context = this;
    launch.pattern = test->pattern;
    launch.testId = test->id;
    launch.categoryId = QStringLiteral("6");
    TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
}

// Works like openTestAnalysis, but looks the id up in the sheet's list and closes the sheet before
// the analysis opens.
void NewBatchDetailsPageState::openClassTestAnalysis(const QString &testId)
{
    const std::optional<ClassTest> test = findClassTest(testId);
    closeClassTests();
    if (!test) return;
    std::optional<FeedbackParent> parent;
    if (m_course && !m_course->id.isEmpty()) parent = FeedbackParent{FeedbackKind::course, m_course->id};
    TestAnalysisNavigation::open(test->id, std::nullopt, std::nullopt, false, test->pattern, QString(), parent);
}
