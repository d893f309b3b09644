/*
 * Decides which of two layouts a test or its solutions open in, then pushes the matching screen. A
 * fixed pattern goes straight to go or pushSolution. With the pattern both, a fresh test and a
 * solution ask through the showSheet hook, while a paused test first looks up the layout
 * remembered for it and asks only if there is none. In every path the boolean examScreen selects
 * the new-pattern screen, and choice 0 of a sheet means the same.
 */
#include "utils/navigation/test_layout_launch.h"

#include "utils/provider/test_resume_memo.h"

#include "core/router/app_router.h"
#include "core/router/route_args.h"
#include "persistence/user_data_helper.h"
#include "utils/logging/logging_manager.h"

namespace {

// An absent id becomes an invalid variant, so the screen can tell it from an empty text.
QVariant optional(const std::optional<QString> &value) { return value ? QVariant(*value) : QVariant(); }

// Used only on the resume path of go, which is why isResume is fixed to true here.
QVariantMap testScreenProperties(const TestLaunch &launch)
{
    return {
        {QStringLiteral("language"), QStringLiteral("English")},
        {QStringLiteral("testId"), launch.testId},
        {QStringLiteral("batchId"), optional(launch.batchId)},
        {QStringLiteral("scopeId"), optional(launch.scopeId)},
        {QStringLiteral("courseId"), optional(launch.courseId)},
        {QStringLiteral("analysisDate"), launch.analysisDate ? QVariant(*launch.analysisDate) : QVariant()},
        {QStringLiteral("categoryId"), optional(launch.categoryId)},
        {QStringLiteral("packageId"), optional(launch.packageId)},
        {QStringLiteral("testType"), launch.testType},
        {QStringLiteral("isTestGenerator"), launch.isTestGenerator},
        {QStringLiteral("pattern"), int(launch.pattern)},
        {QStringLiteral("testInstruction"), QVariant()},
        {QStringLiteral("isResume"), true},
    };
}

QVariantMap instructionsProperties(const TestLaunch &launch)
{
    // Copied out so that the callback below keeps only this function alive and does not refer to
    // launch, which may be gone when the screen closes.
    const std::function<void()> onReturn = launch.onReturn;
    return {
        {QStringLiteral("analysisDate"), launch.analysisDate ? QVariant(*launch.analysisDate) : QVariant()},
        {QStringLiteral("batchId"), optional(launch.batchId)},
        {QStringLiteral("categoryId"), optional(launch.categoryId)},
        {QStringLiteral("courseId"), optional(launch.courseId)},
        {QStringLiteral("testId"), launch.testId},
        {QStringLiteral("isTestGenerator"), launch.isTestGenerator},
        {QStringLiteral("onReturn"), QVariant::fromValue(RouteCallback<QVariant>([onReturn](QVariant) {
             if (onReturn) onReturn();
         }))},
        {QStringLiteral("packageId"), optional(launch.packageId)},
        {QStringLiteral("scopeId"), optional(launch.scopeId)},
        {QStringLiteral("testType"), launch.testType},
    };
}

// Opens one layout: the test screen when resuming, else its instructions.
void go(const TestLaunch &launch, bool examScreen)
{
    AppRouter &router = appRouter();
    const std::function<void()> onReturn = launch.onReturn;
    // A paused test skips the instructions. The testStarted hook therefore fires here only for a
    // resume, before the screen is pushed.
    if (launch.isPause) {
        if (TestLayoutLaunch::hooks().testStarted)
            TestLayoutLaunch::hooks().testStarted(launch.testId, launch.testType, launch.courseId);
        router.pushPlainPage(examScreen ? QStringLiteral("NewTestRankingStartTestScreen")
                                        : QStringLiteral("StartTestScreenTestRanking"),
                             testScreenProperties(launch), [onReturn](const QVariant &) {
                                 if (onReturn) onReturn();
                             });
        return;
    }
    if (!examScreen) LoggingManager::logDebug(QStringLiteral("packageId ") + launch.packageId.value_or(QString()));
    // The instructions replace themselves with the test screen giving true,
    // and tell onReturn themselves when that screen closes.
    router.pushPlainPage(examScreen ? QStringLiteral("NewGeneralInstructionsScreen")
                                    : QStringLiteral("GeneralInstructionsScreen"),
                         instructionsProperties(launch), [onReturn](const QVariant &result) {
                             // Keeps onReturn from running twice. Going back from the instructions
                             // gives no true, so it runs here; a result of true means the test
                             // screen took over, and the callback in instructionsProperties
                             // reports the return later.
                             if (onReturn && !(result.typeId() == QMetaType::Bool && result.toBool())) onReturn();
                         });
}

void chooseInterface(const TestLaunch &launch)
{
    const auto &show = TestLayoutLaunch::hooks().showSheet;
    if (!show) {
        LoggingManager::logError(QStringLiteral("TestLayoutLaunch has no sheet to ask for the layout"));
        return;
    }
    // launch is captured by value because the answer may come long after this call has ended. If
    // the sheet is dismissed, the callback does not run and nothing opens.
    show(TestLayoutLaunch::testSheet(), [launch](int choice) { go(launch, choice == 0); });
}

void pushSolution(const SolutionLaunch &launch, bool examScreen)
{
    appRouter().pushPlainPage(examScreen ? QStringLiteral("NewTestSolutionScreen") : QStringLiteral("TestSolutionScreen"),
                              {
                                  {QStringLiteral("testId"), launch.testId},
                                  {QStringLiteral("packageId"), optional(launch.packageId)},
                                  {QStringLiteral("categoryId"), optional(launch.categoryId)},
                                  {QStringLiteral("isTestGenerator"), launch.isTestGenerator},
                                  {QStringLiteral("pattern"), int(launch.pattern)},
                                  {QStringLiteral("fromAnalysis"), launch.fromAnalysis},
                              });
}

} // namespace

TestLayoutLaunch::Hooks &TestLayoutLaunch::hooks()
{
    static Hooks hooks;
    return hooks;
}

InterfaceSheet TestLayoutLaunch::testSheet()
{
    // The order carries meaning: the first option is answered as 0, which the callers map to the
    // new pattern. Swapping the texts here without changing that test would open the wrong layout.
    return {QStringLiteral("Choose test interface"), QStringLiteral("Pick the exam screen you want to practise on."),
            QStringLiteral("New pattern (Eduquity)"), QStringLiteral("Laid out like the SSC exam screen used today"),
            QStringLiteral("Old pattern (TCS)"),
            QStringLiteral("The classic TCS layout, question palette on the right")};
}

InterfaceSheet TestLayoutLaunch::solutionSheet()
{
    return {QStringLiteral("Choose solution view"), QStringLiteral("Pick how the solutions are laid out."),
            QStringLiteral("New pattern (Eduquity)"), QStringLiteral("The same screen as the new-pattern test"),
            QStringLiteral("Old pattern (TCS)"), QStringLiteral("The same screen as the old-pattern test")};
}

QString TestLayoutLaunch::resumeKey(const std::optional<QString> &batchId, const std::optional<QString> &packageId,
                                    const std::optional<QString> &scopeId, const QString &testId,
                                    const QString &testType, const QString &userId)
{
    // The one key rule of the memo, so the launcher reads what the screens wrote.
    return TestResumeMemo::keyFor(batchId, packageId, scopeId, testId, testType, userId);
}

void TestLayoutLaunch::showTestInterfaceSelectionDialog(const TestLaunch &launch)
{
    switch (launch.pattern) {
    case TestPattern::old:
        return go(launch, false);
    case TestPattern::newPattern:
        return go(launch, true);
    case TestPattern::both:
        // Only a paused test has an earlier layout to return to, so a fresh one always asks.
        if (!launch.isPause) return chooseInterface(launch);
        resumeOrAsk(launch);
        return;
    }
}

// launch is taken by value since the coroutine can suspend, and a reference to the caller's object
// could dangle by the time it resumes.
QCoro::Task<> TestLayoutLaunch::resumeOrAsk(TestLaunch launch)
{
    const QString userId = MyDevice::userId().value_or(QString());
    const QString key = resumeKey(launch.batchId, launch.packageId, launch.scopeId, launch.testId, launch.testType, userId);
    std::optional<TestPattern> remembered;
    if (hooks().readResumeMemo) remembered = co_await hooks().readResumeMemo(key);
    // The context may have been destroyed during the wait for the memo; then neither a screen nor
    // a sheet is opened.
    if (!launch.context) co_return;
    // No hook, no entry or a remembered value of both leads to the question.
    if (remembered == TestPattern::newPattern) go(launch, true);
    else if (remembered == TestPattern::old) go(launch, false);
    else chooseInterface(launch);
}

// Solutions have no memo lookup, so the pattern both asks each time.
void TestLayoutLaunch::showSolutionInterfaceSelectionDialog(const SolutionLaunch &launch)
{
    switch (launch.pattern) {
    case TestPattern::both: {
        const auto &show = hooks().showSheet;
        if (!show) {
            LoggingManager::logError(QStringLiteral("TestLayoutLaunch has no sheet to ask for the layout"));
            return;
        }
        show(solutionSheet(), [launch](int choice) { pushSolution(launch, choice == 0); });
        return;
    }
    case TestPattern::newPattern:
        return pushSolution(launch, true);
    case TestPattern::old:
        return pushSolution(launch, false);
    }
}
