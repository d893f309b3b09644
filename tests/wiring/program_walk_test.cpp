// The real program walked through its main screens the way a student goes:
// every tab of the shell, every section of home, the course page, the tests
// hub, a PDF, the watch history and the free content. The program's QML says
// no warning on the way: each would be a binding loop, a missing type, a
// script error or a failed load the student may see.
#include "support/answers_taken.h"
#include "support/program_fixture.h"

#include "core/router/app_router.gr.h"

namespace program_walk_test {

class ProgramWalk : public program_fixture::ProgramTest {
protected:
    QObject *shellState() const
    {
        QQuickItem *page = currentPage();
        if (!page) return nullptr;
        for (QObject *child : page->findChildren<QObject *>())
            if (QLatin1String(child->metaObject()->className()) == QLatin1String("MainShellState")) return child;
        return nullptr;
    }

    // The QML warnings so far (the fixture's collector).
    QStringList warnings() const { return qmlWarnings.lines(); }

    // Lets the page load and settle: its requests answered, its first frames drawn.
    void settle()
    {
        test_env::awaitFrames(2);
        EXPECT_TRUE(test_env::networkAtRest()) << "an answer never came";
        test_env::awaitFrames(2);
    }

    void openPage(const PageRouteInfo &route, const QString &name)
    {
        ASSERT_TRUE(appRouter().push(route)) << name.toStdString();
        ASSERT_TRUE(waitForRoute(name)) << appRouter().currentRouteName().toStdString();
        settle();
        EXPECT_TRUE(warnings().isEmpty()) << name.toStdString() << ":\n" << qPrintable(warnings().join('\n'));
        appRouter().pop();
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
};

TEST_F(ProgramWalk, TheMainScreensSayNoWarning)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    settle();
    EXPECT_TRUE(warnings().isEmpty()) << "the start:\n" << qPrintable(warnings().join('\n'));

    // The sections of home (the courses tile opens the shell's courses tab),
    // then each tab of the shell.
    for (const int section : {0, 2, 3}) {
        ASSERT_NO_FATAL_FAILURE(openSection(section));
        settle();
        EXPECT_TRUE(warnings().isEmpty()) << "home section " << section << ":\n" << qPrintable(warnings().join('\n'));
    }
    ASSERT_NO_FATAL_FAILURE(openSection(0));
    tapSettled(find(QStringLiteral("sectionTile1")));
    ASSERT_NE(find(QStringLiteral("courseCard_ssc-foundation-2026"), nullptr, 8000), nullptr);
    settle();
    EXPECT_TRUE(warnings().isEmpty()) << "the courses:\n" << qPrintable(warnings().join('\n'));
    QObject *shell = shellState();
    ASSERT_NE(shell, nullptr);
    for (int tab = 1; tab < 6; ++tab) {
        QMetaObject::invokeMethod(shell, "showTab", Q_ARG(int, tab));
        ASSERT_TRUE(waitUntil([&] { return shell->property("currentTab").toInt() == tab; })) << tab;
        settle();
        EXPECT_TRUE(warnings().isEmpty()) << "shell tab " << tab << ":\n" << qPrintable(warnings().join('\n'));
    }
    QMetaObject::invokeMethod(shell, "showTab", Q_ARG(int, 0));

    // The pages the shell and home open.
    ASSERT_NO_FATAL_FAILURE(openPage(NewBatchDetailsRoute({.courseId = QStringLiteral("ssc-foundation-2026")}),
                                     QStringLiteral("NewBatchDetailsRoute")));
    ASSERT_NO_FATAL_FAILURE(openPage(WatchHistoryRoute(), QStringLiteral("WatchHistoryRoute")));
    ASSERT_NO_FATAL_FAILURE(openPage(FreeContentRoute(), QStringLiteral("FreeContentRoute")));
    ASSERT_NO_FATAL_FAILURE(openPage(
        PdfViewRoute({.pdfUrl = service.baseUrl() + QStringLiteral("/files/number-system-sheet.pdf"),
                      .title = QStringLiteral("Number system")}),
        QStringLiteral("PdfViewRoute")));
}

} // namespace program_walk_test
