#pragma once

#include "core/router/route_arg_types.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// Everything a test launch is given. `context` is the screen that starts the
// launch; when it is gone by the time the resume memo arrives, nothing opens.
struct TestLaunch {
    QPointer<QObject> context;
    TestPattern pattern = TestPattern::both;
    QString testId;
    std::optional<QDateTime> analysisDate;
    std::optional<QString> batchId;
    std::optional<QString> categoryId;
    std::optional<QString> courseId;
    QVariant info;  // passed on by the test launcher, not read here
    bool isPause = false;
    bool isTestGenerator = false;
    std::function<void()> onReturn;
    std::optional<QString> packageId;
    std::optional<QString> scopeId;
    QString testType;
};

struct SolutionLaunch {
    QPointer<QObject> context;
    TestPattern pattern = TestPattern::both;
    QString testId;
    std::optional<QString> categoryId;
    bool fromAnalysis = false;
    bool isTestGenerator = false;
    std::optional<QString> packageId;
};

// The texts of a layout choice sheet. Its first option always leads to the
// exam-screen layout, the second to the classic one.
struct InterfaceSheet {
    QString title;
    QString subtitle;
    QString firstTitle;
    QString firstSubtitle;
    QString secondTitle;
    QString secondSubtitle;
};

// The one entry into the test screens and the solution screens: resolves the
// layout, asks when the test allows both, and opens the right screen as a
// plain page. The screens receive their arguments as properties:
//   test screens   language, testId, batchId, scopeId, courseId, analysisDate, categoryId,
//                  packageId, testType, isTestGenerator, pattern, testInstruction, isResume
//   instructions   analysisDate, batchId, categoryId, courseId, testId, isTestGenerator,
//                  onReturn, packageId, scopeId, testType
//   solutions      testId, packageId, categoryId, isTestGenerator, pattern, fromAnalysis
class TestLayoutLaunch {
public:
    static void showTestInterfaceSelectionDialog(const TestLaunch &launch);
    static void showSolutionInterfaceSelectionDialog(const SolutionLaunch &launch);

    static InterfaceSheet testSheet();
    static InterfaceSheet solutionSheet();

    // What the launch needs of subsystems that arrive later.
    struct Hooks {
        // Shows the choice sheet; `pick` gets 0 or 1 after the sheet closed,
        // and is never called when the sheet is dismissed.
        std::function<void(const InterfaceSheet &sheet, std::function<void(int)> pick)> showSheet;
        // The layout remembered for a paused attempt under a memo key.
        std::function<QCoro::Task<std::optional<TestPattern>>(QString key)> readResumeMemo;
        // The test-started analytics event.
        std::function<void(const QString &testId, const QString &testType, const std::optional<QString> &courseId)>
            testStarted;
    };
    static Hooks &hooks();

    // The memo key of a paused attempt (TestResumeMemo::keyFor).
    static QString resumeKey(const std::optional<QString> &batchId, const std::optional<QString> &packageId,
                             const std::optional<QString> &scopeId, const QString &testId,
                             const QString &testType, const QString &userId);

private:
    static QCoro::Task<> resumeOrAsk(TestLaunch launch);
};
