/*
 * Translates start, solution and analysis requests from list screens into what the navigation code
 * takes. Starting a test and viewing solutions fill a launch record and hand it to
 * TestLayoutLaunch, which shows a selection dialog; analysis has no such step and pushes its page
 * straight onto the router. No state is kept between calls.
 */
#include "screens/test_catalogue/zv_test_launcher.h"

#include "core/router/app_router.h"
#include "utils/navigation/test_layout_launch.h"

void ZvTestLauncher::start(QPointer<QObject> context, std::optional<ZvTestInfo> info, TestPattern pattern,
                           QString testId, QString testType, std::optional<QString> packageId,
                           std::optional<QString> categoryId, std::optional<QString> scopeId, bool isPause)
{
    TestLaunch launch;
    launch.context = context;
    launch.pattern = pattern;
    launch.testId = testId;
    launch.testType = testType;
    launch.packageId = packageId;
    launch.categoryId = categoryId;
    launch.scopeId = scopeId;
    launch.isPause = isPause;
    // Without info the field keeps its default, which is not the same as holding an empty
    // ZvTestInfo.
    if (info) launch.info = QVariant::fromValue(*info);
    // No batch, course, analysis date or return callback from here.
    TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
}

void ZvTestLauncher::startFromLink(const PageNavigation::TestStart &start)
{
    // ZvTestInfo has no fields, so only its presence tells a titled test from an untitled one.
    // Category and scope stay unset and isPause false through the default arguments.
    ZvTestLauncher::start(start.context, start.titled ? std::optional<ZvTestInfo>(ZvTestInfo{}) : std::nullopt,
                          start.pattern, start.testId, start.testType, start.packageId);
}

void ZvTestLauncher::solution(QPointer<QObject> context, TestPattern pattern, QString testId,
                              std::optional<QString> packageId, std::optional<QString> categoryId)
{
    SolutionLaunch launch;
    launch.context = context;
    launch.pattern = pattern;
    launch.testId = testId;
    launch.packageId = packageId;
    launch.categoryId = categoryId;
    TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
}

void ZvTestLauncher::analysis(QPointer<QObject> context, TestPattern pattern, QString testId,
                              std::optional<QString> packageId, std::optional<QString> categoryId,
                              std::function<void(const QVariant &)> onClosed)
{
    Q_UNUSED(context)
    const auto optionalText = [](const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); };
    // Absent ids travel as invalid QVariants, which keeps them distinct from empty strings. The
    // test id goes under the key seriesId and the pattern as a plain int, so the page must read
    // them in that form.
    appRouter().pushPlainPage(QStringLiteral("TestAnalysisScreen"),
                              {
                                  {QStringLiteral("seriesId"), testId},
                                  {QStringLiteral("packageId"), optionalText(packageId)},
                                  {QStringLiteral("categoryId"), optionalText(categoryId)},
                                  {QStringLiteral("isTestGenerator"), false},
                                  {QStringLiteral("pattern"), int(pattern)},
                                  {QStringLiteral("testTitle"), QVariant()},
                                  {QStringLiteral("initialSection"), 0},
                                  {QStringLiteral("feedbackParent"), QVariant()},
                              },
                              std::move(onClosed));
}
