/*
 * Acts on one test of the search sheet, named by its id. Each entry point looks the id up in the
 * sheet, so an id the sheet does not know ends quietly. Both ways of starting meet in startTest(),
 * which checks the opening time and leaves the launch itself to a continuation given to ZoneGate.
 */
#include "screens/course_detail/search_classes_bottom_sheet.h"

#include "response/feedback/feedback_records.h"
#include "screens/test_analysis/test_analysis_navigation.h"
#include "screens/test_catalogue/zone/zone_gate.h"
#include "utils/navigation/test_layout_launch.h"

void CourseSearchTestActions::setSheet(CourseSearchSheet *sheet)
{
    if (m_sheet == sheet) return;
    m_sheet = sheet;
    emit sheetChanged();
}

void CourseSearchTestActions::tapRow(const QString &testId)
{
    if (!m_sheet) return;
    const std::optional<CourseSearchTest> test = m_sheet->testOf(testId);
    if (test && test->rowStartsAt(QDateTime::currentDateTimeUtc())) startTest(*test);
}

void CourseSearchTestActions::run(const QString &action, const QString &testId)
{
    if (!m_sheet) return;
    const std::optional<CourseSearchTest> test = m_sheet->testOf(testId);
    if (!test) return;
    if (action == QLatin1String("start")) {
        startTest(*test);
    } else if (action == QLatin1String("solution")) {
        SolutionLaunch launch;
        launch.context = m_sheet.data();
        launch.pattern = test->pattern;
        launch.testId = test->testId;
        launch.categoryId = test->categoryId;
        // The package is the fixed "0" here, while startTest() sends the course id.
        launch.packageId = QStringLiteral("0");
        TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
    } else if (action == QLatin1String("analysis")) {
        TestAnalysisNavigation::open(test->testId, std::nullopt, std::nullopt, false, test->pattern, QString(),
                                     FeedbackParent{FeedbackKind::course, m_sheet->courseId()});
    }
}

void CourseSearchTestActions::startTest(const CourseSearchTest &test)
{
    // A test that is not open yet has no way in, whatever asked.
    if (!test.isOpenAt(QDateTime::currentDateTimeUtc())) return;
    // Both callers have checked m_sheet, so it is not null here. The continuation captures this
    // local pointer, the course id and a copy of the test instead of `this`, so it can still run
    // when this object and the caller's test are gone.
    const QPointer<CourseSearchSheet> sheet = m_sheet;
    const QString courseId = sheet->courseId();
    ZoneGate::start(sheet.data(), courseId, ZoneScope::course, [sheet, courseId, test] {
        // The sheet may be destroyed before the gate lets the start through, and the launch needs
        // it as its context.
        if (!sheet) return;
        TestLaunch launch;
        launch.context = sheet.data();
        launch.pattern = test.pattern;
        launch.testId = test.testId;
        launch.categoryId = test.categoryId;
        launch.courseId = courseId;
        launch.packageId = courseId;
        launch.isPause = test.paused;
        launch.testType = QStringLiteral("course-test");
        launch.onReturn = [sheet] {
            if (sheet) sheet->searchAgain();
        };
        TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
    });
}

#include "moc_search_classes_bottom_sheet.cpp"
