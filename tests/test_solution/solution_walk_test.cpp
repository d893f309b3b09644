// The real program against the loopback service's sample data: a signed-in
// student opens the solutions of the sample test in each layout (as the test
// list and the analysis open them), reads a question, steps on, opens the
// palette, filters, re-attempts, bookmarks and switches the language.
// Both layouts are grabbed light and dark under build/…/grabs/test_solution.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "support/web_engine_setup.h"
#include "support/program_fixture.h"

#include "utils/logout/logout_utils.h"
#include "utils/navigation/test_layout_launch.h"
#include "support/asked_so_far.h"
#include "support/coro_wait.h"
#include "support/quick_input.h"
#include "support/held_replies.h"
#include "utils/theme/theme_settings.h"
#include "view_model/test_solution_screen_state.h"

#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QJsonArray>
#include <QJsonDocument>


namespace solution_walk_test {

const QString sampleTest = QStringLiteral("ssc-cgl-tier1-mock-01");

class SolutionWalk : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Rohan"), QStringLiteral("sample-token"));
        startProgram();
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew"))) << appRouter().currentRouteName().toStdString();
    }
    void TearDown() override
    {
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        ProgramTest::TearDown();
    }

    // The screen asked for as the test list asks for it; it comes in later.
    void launch(TestPattern pattern)
    {
        SolutionLaunch launch;
        launch.context = view.get();
        launch.pattern = pattern;
        launch.testId = sampleTest;
        launch.packageId = QStringLiteral("pkg-ssc");
        TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
    }

    TestSolutionScreenState *open(TestPattern pattern, const QString &route)
    {
        launch(pattern);
        EXPECT_TRUE(waitForRoute(route)) << appRouter().currentRouteName().toStdString();
        // The page comes in once its first answers are there.
        TestSolutionScreenState *state = nullptr;
        waitUntil([&] {
            return (state = currentPage() ? currentPage()->findChild<TestSolutionScreenState *>(QStringLiteral("solutionState"))
                                          : nullptr);
        });
        EXPECT_NE(state, nullptr);
        if (!state) return nullptr;
        EXPECT_TRUE(waitUntil([&] { return !state->isLoading() && state->isLoaded(); }, 15000));
        return state;
    }

    static QString routeOf(bool exam) { return exam ? QStringLiteral("NewTestSolutionScreen") : QStringLiteral("TestSolutionScreen"); }
    // The screen in that layout, come in and holding the keys.
    TestSolutionScreenState *openWithKeys(bool exam)
    {
        TestSolutionScreenState *state = open(exam ? TestPattern::newPattern : TestPattern::old, routeOf(exam));
        QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        const bool atRest = state && waitUntil([&] { return !host->property("busy").toBool() && currentPage()->hasActiveFocus(); });
        EXPECT_TRUE(atRest) << "the screen did not come in with the keys";
        return atRest ? state : nullptr;
    }
    // The item with the keys shows it: its own ring, or one of its children is.
    static bool showsFocus(QQuickItem *item)
    {
        if (!item) return false;
        bool ring = item->property("visualFocus").toBool();
        for (QQuickItem *child : item->childItems())
            ring = ring || (QByteArray(child->metaObject()->className()).startsWith("ZvFocusRing") && child->isVisible());
        return ring;
    }
    std::string focusName() const
    {
        return view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : std::string("nothing");
    }

    // The question card on display.
    QQuickItem *page(TestSolutionScreenState *state) const
    {
        return find(QStringLiteral("solutionPage") + QString::number(state->questionIndex()));
    }
    QQuickItem *onPage(TestSolutionScreenState *state, const QString &name) const
    {
        QQuickItem *card = page(state);
        return card ? find(name, card) : nullptr;
    }
    void clickNamed(const QString &name, QQuickItem *root = nullptr)
    {
        QQuickItem *item = find(name, root);
        ASSERT_NE(item, nullptr) << name.toStdString();
        click(item);
    }
    // The overlay holds the drawer and the dialogs.
    QQuickItem *inWindow(const QString &name) const { return find(name, view->contentItem()); }
    // The entry at `index` of the menu open over the page, once it is there.
    QQuickItem *menuEntry(int index) const
    {
        QQuickItem *entry = nullptr;
        waitUntil([&] {
            QQuickItem *first = test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvOptionsMenuItem"));
            QQuickItem *column = first ? first->parentItem() : nullptr;
            if (!column) return false;
            QList<QQuickItem *> entries;
            for (QQuickItem *child : column->childItems())
                if (child->objectName() == QLatin1String("zvOptionsMenuItem") && child->isVisible()) entries << child;
            entry = index < entries.size() ? entries.at(index) : nullptr;
            return entry != nullptr;
        }, 5000);
        return entry;
    }
    bool menuOpen() const { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvOptionsMenuItem")) != nullptr; }

    // A desktop window: the same column, wider.
    void grabWide(const QString &name)
    {
        const QSize before = view->size();
        view->resize(1280, 800);
        grab(name);
        view->resize(before);
        repaint();
    }
    void grab(const QString &name)
    {
        for (const bool dark : {false, true}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            repaint();
            const QString file = test_grabs::path(QStringLiteral("test_solution"), name + (dark ? "_dark" : "_light"));
            EXPECT_TRUE(test_grabs::save(view->grabWindow(), file)) << file.toStdString();
        }
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
        repaint();
    }
    // The pager has ended its move onto question `index` of the section.
    bool pagerAt(int index)
    {
        QQuickItem *pager = find(QStringLiteral("solutionPager"), view->contentItem());
        return pager && waitUntil([&] {
            const qreal x = pager->property("contentX").toReal() - pager->property("originX").toReal();
            return !pager->property("moving").toBool() && pager->property("currentIndex").toInt() == index
                   && qAbs(x - index * pager->width()) < 0.5;
        });
    }
    // The palette drawer has slid all the way in.
    bool paletteIn()
    {
        QObject *drawer = currentPage()->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
        return drawer && waitUntil([&] { return drawer->property("position").toReal() == 1.0; });
    }
};

TEST_F(SolutionWalk, ClassicLayout)
{
    TestSolutionScreenState *state = open(TestPattern::old, QStringLiteral("TestSolutionScreen"));
    ASSERT_NE(state, nullptr);
    // First question: right, with the class's figures once they arrive.
    QQuickItem *tag = onPage(state, QStringLiteral("verdictTag"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->property("text").toString(), "Correct");
    QQuickItem *percent = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (percent = onPage(state, QStringLiteral("percentTagClassic"))); }));
    EXPECT_EQ(percent->property("text").toString(), "72% answered correctly");
    EXPECT_EQ(onPage(state, QStringLiteral("statisticsLine"))->property("text").toString(), "Time 00:48 · Avg. time 01:05");
    EXPECT_EQ(onPage(state, QStringLiteral("solutionTitle"))->property("text").toString(), "Explanation");
    EXPECT_EQ(onPage(state, QStringLiteral("optionRow2"))->property("state").toInt(), 1);
    EXPECT_NE(inWindow(QStringLiteral("appBarLanguageChoice")), nullptr);
    grab(QStringLiteral("classic_01_question"));
    grabWide(QStringLiteral("classic_01_question_wide"));

    // "Next": the wrong answer in red beside the key.
    clickNamed(QStringLiteral("nextButton"));
    ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return onPage(state, QStringLiteral("optionRow3")) != nullptr; }));
    EXPECT_EQ(onPage(state, QStringLiteral("optionRow3"))->property("state").toInt(), 2);
    EXPECT_EQ(onPage(state, QStringLiteral("optionRow4"))->property("state").toInt(), 1);
    // The service says this one is bookmarked already: a press removes it.
    ASSERT_TRUE(waitUntil([&] { return state->isSaved(1); }));
    clickNamed(QStringLiteral("bookmarkButton"), page(state));
    ASSERT_TRUE(waitUntil([&] { return !state->isSaved(1) && !state->isSavingQuestion(); }));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/saved-questions/unsave")).size(), 1);

    // The palette: counts of the section, the legend, one cell per question.
    clickNamed(QStringLiteral("paletteButton"));
    ASSERT_NE(inWindow(QStringLiteral("paletteGrid")), nullptr);
    EXPECT_EQ(state->correctCount(), 1);
    EXPECT_EQ(state->incorrectCount(), 1);
    EXPECT_EQ(state->partialCount(), 1);
    EXPECT_NE(inWindow(QStringLiteral("palettePartial")), nullptr); // the test has a several-answer question
    EXPECT_NE(inWindow(QStringLiteral("paletteCell2")), nullptr);
    ASSERT_TRUE(paletteIn());
    grab(QStringLiteral("classic_02_palette"));

    // Filter "Incorrect": the section shows only its wrong answer.
    clickNamed(QStringLiteral("paletteFilterButton"), view->contentItem());
    ASSERT_NE(inWindow(QStringLiteral("filterRow2")), nullptr);
    // By keyboard: Escape leaves the dialog as "Cancel" does.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("filterRow2")); }));
    EXPECT_FALSE(state->filterOn());
    clickNamed(QStringLiteral("paletteFilterButton"), view->contentItem());
    ASSERT_NE(inWindow(QStringLiteral("filterRow2")), nullptr);
    // Tab walks the rows and buttons, each showing that it has the focus;
    // Space ticks a row.
    QStringList reached;
    for (int step = 0; step < 6; ++step) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QQuickItem *focused = view->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        reached << focused->objectName();
        bool ring = false;
        for (QQuickItem *child : focused->childItems())
            ring = ring || (QByteArray(child->metaObject()->className()).startsWith("ZvFocusRing") && child->isVisible());
        EXPECT_TRUE(ring) << "no visible focus on " << focused->objectName().toStdString();
    }
    for (const char *name : {"filterRow0", "filterRow1", "filterRow2", "filterCancel", "filterApply"})
        EXPECT_TRUE(reached.contains(QLatin1String(name))) << name << " not reached: " << reached.join(", ").toStdString();
    while (view->activeFocusItem() && view->activeFocusItem()->objectName() != QLatin1String("filterRow0")
           && reached.size() < 12) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        reached << QString();
    }
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return state->filterFlag(0); }));
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !state->filterFlag(0); }));
    clickNamed(QStringLiteral("filterRow2"), view->contentItem());
    grab(QStringLiteral("classic_03_filter"));
    // Enter applies the ticks as "Filter" does.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return state->questionCount() == 1; }));
    EXPECT_EQ(state->cellNumber(0), 2);
    EXPECT_EQ(inWindow(QStringLiteral("paletteFilterLabel"))->property("text").toString(), "Filter Off");
    clickNamed(QStringLiteral("paletteCloseButton"), view->contentItem());
    QObject *drawer = currentPage()->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !drawer->property("visible").toBool(); }));

    // Re-attempt: the answer hides; a tap on the key says so.
    clickNamed(QStringLiteral("reAttemptSwitch"));
    ASSERT_TRUE(waitUntil([&] { return state->isReAttempt(); }));
    ASSERT_NE(onPage(state, QStringLiteral("viewSolutionButton")), nullptr);
    grab(QStringLiteral("classic_04_reattempt"));
    // The question's figure puts its last option below the fold.
    test_env::scrollIntoView(onPage(state, QStringLiteral("optionRow4")));
    clickNamed(QStringLiteral("optionRow4"), page(state));
    ASSERT_TRUE(waitUntil([&] { return onPage(state, QStringLiteral("solutionView")) != nullptr; }));
    EXPECT_EQ(onPage(state, QStringLiteral("optionRow4"))->property("state").toInt(), 1);

    // Choosing the attempt again reloads it: filters off, re-attempt kept,
    // every question unanswered again.
    clickNamed(QStringLiteral("attemptPicker"), view->contentItem());
    ASSERT_NE(menuEntry(0), nullptr);
    click(menuEntry(0));
    ASSERT_TRUE(waitUntil([&] { return !state->isLoading() && state->isLoaded(); }));
    EXPECT_FALSE(state->filterOn());
    EXPECT_TRUE(state->isReAttempt());
    EXPECT_EQ(state->questionCount(), 3);
    ASSERT_TRUE(waitUntil([&] { return onPage(state, QStringLiteral("viewSolutionButton")) != nullptr; }));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/series/solution-questionsmob/") + sampleTest).size(), 1);

    EXPECT_NE(inWindow(QStringLiteral("analysisButton")), nullptr);

    // A numerical question in re-attempt mode: a field to type the value;
    // Enter checks it and shows the key.
    state->onTapSection(1);
    ASSERT_TRUE(waitUntil([&] { return state->sectionIndex() == 1 && state->questionIndex() == 0; }));
    ASSERT_EQ(state->answerType(0), 2);
    QQuickItem *input = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (input = onPage(state, QStringLiteral("valueInput"))) != nullptr; }));
    click(input);
    for (const char c : QByteArray("1.375")) QTest::keyClick(view.get(), c);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return onPage(state, QStringLiteral("correctValue")) != nullptr; }));
    EXPECT_EQ(state->studentValue(0), "1.375");
    grab(QStringLiteral("classic_05_numeric_reattempt"));
    // Out of re-attempt: the student's value and the key's.
    clickNamed(QStringLiteral("reAttemptSwitch"));
    ASSERT_TRUE(waitUntil([&] { return !state->isReAttempt(); }));
    ASSERT_TRUE(waitUntil([&] { return onPage(state, QStringLiteral("studentValue")) != nullptr; }));
    EXPECT_EQ(state->studentValue(0), "1.375");
    EXPECT_EQ(state->correctValue(0), "1.375");
    grab(QStringLiteral("classic_06_numeric"));

    // A kind-3 question shows its options: the key's two and the student's one.
    state->onTapSection(0);
    ASSERT_TRUE(waitUntil([&] { return state->sectionIndex() == 0; }));
    state->jumpToQuestion(2);
    ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return onPage(state, QStringLiteral("optionRow3")) != nullptr; }));
    EXPECT_EQ(onPage(state, QStringLiteral("optionRow1"))->property("state").toInt(), 1);
    EXPECT_EQ(onPage(state, QStringLiteral("optionRow3"))->property("state").toInt(), 1);
    ASSERT_TRUE(pagerAt(2));
    grab(QStringLiteral("classic_07_kind3"));
}

TEST_F(SolutionWalk, ExamScreenLayout)
{
    TestSolutionScreenState *state = open(TestPattern::newPattern, QStringLiteral("NewTestSolutionScreen"));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(waitUntil([&] { return onPage(state, QStringLiteral("percentTag")) != nullptr; }));
    EXPECT_EQ(onPage(state, QStringLiteral("questionNumber"))->property("text").toString(), "Question 1");
    EXPECT_EQ(onPage(state, QStringLiteral("solutionTitle"))->property("text").toString(), "Solution");
    EXPECT_EQ(inWindow(QStringLiteral("totalAnswered"))->property("text").toString(), "Total answered: 5");
    EXPECT_EQ(inWindow(QStringLiteral("appBarLanguageChoice")), nullptr);
    ASSERT_NE(onPage(state, QStringLiteral("cardLanguageChoice")), nullptr);
    grab(QStringLiteral("exam_01_question"));
    grabWide(QStringLiteral("exam_01_question_wide"));

    // The joined language and a larger text.
    clickNamed(QStringLiteral("cardLanguageChoice"), page(state));
    ASSERT_NE(menuEntry(2), nullptr);
    grab(QStringLiteral("exam_02a_language_menu"));
    click(menuEntry(2));
    ASSERT_TRUE(waitUntil([&] { return state->selectedLanguage() == "EN & HI"; }));

    // The question report sheet, over the page in the page's theme.
    clickNamed(QStringLiteral("reportButton"), page(state));
    ASSERT_NE(inWindow(QStringLiteral("reportQuestionSheet")), nullptr);
    QObject *reportSheet = inWindow(QStringLiteral("reportQuestionSheet"))->property("sheet").value<QObject *>();
    ASSERT_NE(reportSheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return reportSheet->property("opened").toBool(); })) << "the sheet never ended its slide";
    grab(QStringLiteral("exam_02b_report_sheet"));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return test_env::findVisibleItem(view->contentItem(), QStringLiteral("reportQuestionSheet")) == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return state->selectedLanguage() == "EN & HI"; }));
    for (int i = 0; i < 4; ++i) clickNamed(QStringLiteral("zoomIn"), view->contentItem());
    EXPECT_NEAR(state->zoomScale(), 1.2, 1e-9);
    grab(QStringLiteral("exam_02_both_languages"));

    // The second section by its tab (scrolled into view first): statistics
    // of its first question.
    QObject *tabs = find(QStringLiteral("sectionTabList"));
    ASSERT_NE(tabs, nullptr);
    QMetaObject::invokeMethod(tabs, "positionViewAtEnd");
    ASSERT_TRUE(nextFrame()); // the tabs laid out at their end
    clickNamed(QStringLiteral("sectionTab1"), view->contentItem());
    ASSERT_TRUE(waitUntil([&] { return state->sectionIndex() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return state->averagePercentage(0) == "45"; }));
    EXPECT_EQ(onPage(state, QStringLiteral("verdictTag"))->property("text").toString(), "Correct");

    // The palette from the left, verdict cells and the section's analysis.
    clickNamed(QStringLiteral("paletteButton"));
    ASSERT_NE(inWindow(QStringLiteral("paletteCaption")), nullptr);
    EXPECT_EQ(inWindow(QStringLiteral("paletteCaption"))->property("text").toString(), "Part B analysis");
    ASSERT_TRUE(paletteIn());
    grab(QStringLiteral("exam_03_palette"));
    clickNamed(QStringLiteral("paletteCell2"), view->contentItem());
    ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 2; }));
    QObject *drawer = currentPage()->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !drawer->property("visible").toBool(); }));

    // Only the question with a passage shows one, above the question.
    EXPECT_EQ(test_env::findVisibleItem(page(state), QStringLiteral("passageView")), nullptr);
    state->jumpToQuestion(1);
    QQuickItem *passage = nullptr;
    ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 1 && (passage = onPage(state, QStringLiteral("passageView"))) != nullptr; }));
    EXPECT_TRUE(passage->property("html").toString().contains(QStringLiteral("A circle is drawn")));
    QQuickItem *question = onPage(state, QStringLiteral("questionView"));
    ASSERT_NE(question, nullptr);
    EXPECT_LT(passage->mapToScene({0, 0}).y() + passage->height(), question->mapToScene({0, 0}).y() + 1);

    // The numerical question of the section: the student's value and the key's.
    state->jumpToQuestion(0);
    ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 0 && onPage(state, QStringLiteral("correctValue")) != nullptr; }));
    EXPECT_EQ(state->studentValue(0), "1.375");
    ASSERT_TRUE(pagerAt(0));
    grab(QStringLiteral("exam_04_numeric"));
    // The kind-3 question of the first section shows its options.
    state->onTapSection(0);
    ASSERT_TRUE(waitUntil([&] { return state->sectionIndex() == 0; }));
    state->jumpToQuestion(2);
    ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 2 && onPage(state, QStringLiteral("optionRow3")) != nullptr; }));
    EXPECT_EQ(onPage(state, QStringLiteral("optionRow3"))->property("state").toInt(), 1);
    ASSERT_TRUE(pagerAt(2));
    grab(QStringLiteral("exam_05_kind3"));

    // Back closes the screen.
    clickNamed(QStringLiteral("solutionBack"), view->contentItem());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
}

// A section name is the service's text, not markup: a "<" does not cut it
// and a tag in it is shown as written.
TEST_F(SolutionWalk, TheSectionNameIsShownAsTheServiceWroteIt)
{
    const QString path = QStringLiteral("/api/series/solution-questionsmob/") + sampleTest;
    QJsonObject sample = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service") + path + ".json")).object();
    QJsonArray sections = sample.value("data").toArray();
    ASSERT_FALSE(sections.isEmpty());
    const QString name = QStringLiteral("Reasoning <b>&amp;</b> Logic < 2");
    QJsonObject first = sections.at(0).toObject();
    first.insert("section_name", name);
    sections.replace(0, first);
    // The second section's name is 10,000 characters long.
    ASSERT_GE(sections.size(), 2);
    QJsonObject second = sections.at(1).toObject();
    second.insert("section_name", QString(10000, QLatin1Char('W')));
    sections.replace(1, second);
    sample.insert("data", sections);
    service.on("GET", path, fake_api::Reply::json(sample));

    TestSolutionScreenState *state = open(TestPattern::old, QStringLiteral("TestSolutionScreen"));
    ASSERT_NE(state, nullptr);
    ASSERT_NE(onPage(state, QStringLiteral("verdictTag")), nullptr);
    EXPECT_EQ(state->currentSectionName(), name);
    // Its tab stays narrower than the window: the other tabs stay in reach.
    QQuickItem *longTab = inWindow(QStringLiteral("sectionTab1"));
    ASSERT_NE(longTab, nullptr);
    EXPECT_LT(longTab->width(), view->width()) << longTab->width();
    // The page slides in: a tap before it settles is lost.
    tapSettled(find(QStringLiteral("paletteButton")));
    ASSERT_NE(inWindow(QStringLiteral("paletteGrid")), nullptr);
    QQuickItem *shown = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (shown = inWindow(QStringLiteral("paletteSectionName"))); }));
    EXPECT_EQ(shown->property("text").toString(), name);
    EXPECT_EQ(shown->property("textFormat").toInt(), int(Qt::PlainText));
    grab(QStringLiteral("classic_05_palette_section_name"));
}

TEST_F(SolutionWalk, AValueTooLongForItsLineWrapsInsideTheCard)
{
    TestSolutionScreenState *state = open(TestPattern::old, QStringLiteral("TestSolutionScreen"));
    ASSERT_NE(state, nullptr);
    state->onTapSection(1);
    ASSERT_TRUE(waitUntil([&] { return state->sectionIndex() == 1 && state->questionIndex() == 0; }));
    ASSERT_EQ(state->answerType(0), 2);
    // The field takes any number of digits.
    state->setReAttempt(true);
    const QString huge = QString(QStringLiteral("1234567890")).repeated(8);
    state->checkValue(0, huge);
    QQuickItem *line = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (line = onPage(state, QStringLiteral("studentValue"))) != nullptr; }));
    EXPECT_EQ(state->studentValue(0), huge);
    ASSERT_TRUE(nextFrame()); // the wrapped lines laid out
    QQuickItem *card = page(state);
    ASSERT_NE(card, nullptr);
    const QRectF cardBox = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    for (QQuickItem *part : line->childItems()) {
        const QRectF box = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
        EXPECT_LE(box.right(), cardBox.right() + 0.5) << part->property("text").toString().toStdString();
    }
    grab(QStringLiteral("classic_08_numeric_long_value"));
}

// A student without a mouse: the palette opens by its key, closes by
// Escape or by its key again, and the screen then takes the arrows again.
TEST_F(SolutionWalk, ThePaletteOpenedByKeyClosesByKeyInBothLayouts)
{
    for (const bool exam : {false, true}) {
        TestSolutionScreenState *state = open(exam ? TestPattern::newPattern : TestPattern::old,
                                              exam ? QStringLiteral("NewTestSolutionScreen") : QStringLiteral("TestSolutionScreen"));
        ASSERT_NE(state, nullptr);
        QQuickItem *screen = currentPage();
        QObject *drawer = screen->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
        ASSERT_NE(drawer, nullptr);
        QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        ASSERT_TRUE(waitUntil([&] { return !host->property("busy").toBool() && screen->hasActiveFocus(); }));
        for (const Qt::Key closer : {Qt::Key_Escape, Qt::Key_F2}) {
            QTest::keyClick(view.get(), Qt::Key_F2);
            ASSERT_TRUE(waitUntil([&] { return drawer->property("opened").toBool(); })) << exam;
            ASSERT_NE(inWindow(QStringLiteral("paletteGrid")), nullptr);
            QTest::keyClick(view.get(), closer);
            EXPECT_TRUE(waitUntil([&] { return !drawer->property("visible").toBool(); }, 3000))
                << "the palette stays open after " << QTest::toString(QKeySequence(closer)) << (exam ? " (exam)" : " (classic)");
            ASSERT_FALSE(drawer->property("visible").toBool());
            EXPECT_EQ(appRouter().currentRouteName(), exam ? "NewTestSolutionScreen" : "TestSolutionScreen");
            EXPECT_TRUE(waitUntil([&] { return screen->hasActiveFocus(); }));
        }
        // The arrows move again.
        QTest::keyClick(view.get(), Qt::Key_Right);
        EXPECT_TRUE(waitUntil([&] { return state->questionIndex() == 1; }));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
}

// A numerical question re-attempted by keyboard alone: Tab reaches the
// field of the question on show, a value typed is checked by Enter in the
// field or by the Check button; the field and the button then go, and the
// keys go back to the screen, not to a control no one can see: Enter
// then steps on by one question and a letter picks an option there.
TEST_F(SolutionWalk, ANumericalValueCheckedByKeyboardGivesTheKeysBackToTheScreen)
{
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "Check button" : "Enter in the field");
        TestSolutionScreenState *state = open(TestPattern::old, QStringLiteral("TestSolutionScreen"));
        ASSERT_NE(state, nullptr);
        QQuickItem *screen = currentPage();
        QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        ASSERT_TRUE(waitUntil([&] { return !host->property("busy").toBool() && screen->hasActiveFocus(); }));
        QTest::keyClick(view.get(), Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(waitUntil([&] { return state->isReAttempt(); }));
        // The second section's first question is the numerical one.
        for (int step = 1; step <= 3; ++step) {
            QTest::keyClick(view.get(), Qt::Key_Right);
            ASSERT_TRUE(waitUntil([&] { return state->sectionIndex() * 3 + state->questionIndex() == step; }));
        }
        ASSERT_EQ(state->answerType(0), 2);
        QQuickItem *input = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (input = onPage(state, QStringLiteral("valueInput"))) != nullptr; }));
        ASSERT_TRUE(waitUntil([&] { return view->activeFocusItem() == screen; }));
        // Tab reaches the field (the pages beside the one on show, once
        // built, still have stops of their own in the chain).
        for (int tabs = 0; tabs < 16 && view->activeFocusItem() != input; ++tabs) QTest::keyClick(view.get(), Qt::Key_Tab);
        ASSERT_EQ(view->activeFocusItem(), input);
        for (const char c : QByteArray("1.375")) QTest::keyClick(view.get(), c);
        if (byButton) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            ASSERT_EQ(view->activeFocusItem(), onPage(state, QStringLiteral("checkValueButton")));
            QTest::keyClick(view.get(), Qt::Key_Space);
        } else {
            QTest::keyClick(view.get(), Qt::Key_Return);
        }
        ASSERT_TRUE(waitUntil([&] { return onPage(state, QStringLiteral("correctValue")) != nullptr; }));
        EXPECT_EQ(state->studentValue(0), "1.375");
        EXPECT_TRUE(waitUntil([&] { return view->activeFocusItem() == screen; }, 3000))
            << "the keys stay with " << (view->activeFocusItem() ? view->activeFocusItem()->objectName().toStdString() : "nothing");
        // Enter steps on by one; a letter picks an option there.
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 1; }, 3000));
        ASSERT_TRUE(pagerAt(1)) << "the pager did not come to rest on the second question";
        EXPECT_EQ(state->questionIndex(), 1);
        QTest::keyClick(view.get(), Qt::Key_B);
        EXPECT_TRUE(waitUntil([&] { return state->showsSolution(1); }, 3000));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
}

// A menu of the app bar or of the card, opened by mouse, has the keyboard
// while it is open: Escape closes it and leaves the student on the screen,
// whose keys work again; Down and Enter choose an entry; after a choice it
// opens again.
TEST_F(SolutionWalk, TheAttemptAndLanguageMenusHaveTheKeyboardWhileOpen)
{
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam" : "classic");
        const QString route = exam ? QStringLiteral("NewTestSolutionScreen") : QStringLiteral("TestSolutionScreen");
        TestSolutionScreenState *state = open(exam ? TestPattern::newPattern : TestPattern::old, route);
        ASSERT_NE(state, nullptr);
        QQuickItem *screen = currentPage();
        QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        ASSERT_TRUE(waitUntil([&] { return !host->property("busy").toBool() && screen->hasActiveFocus(); }));
        const QString language = exam ? QStringLiteral("cardLanguageChoice") : QStringLiteral("appBarLanguageChoice");
        for (const QString &name : {QStringLiteral("attemptPicker"), language}) {
            SCOPED_TRACE(name.toStdString());
            QQuickItem *button = find(name, view->contentItem());
            ASSERT_NE(button, nullptr);
            click(button);
            ASSERT_NE(menuEntry(0), nullptr);
            QTest::keyClick(view.get(), Qt::Key_Escape);
            EXPECT_TRUE(waitUntil([&] { return !menuOpen(); }, 3000)) << "Escape leaves the menu open";
            ASSERT_TRUE(nextFrame());
            EXPECT_EQ(appRouter().currentRouteName(), route);
            EXPECT_TRUE(waitUntil([&] { return view->activeFocusItem() == screen; }, 3000));
            if (menuOpen()) return;
        }
        // Down and Enter choose the second language.
        click(find(language, view->contentItem()));
        ASSERT_NE(menuEntry(1), nullptr);
        QTest::keyClick(view.get(), Qt::Key_Down);
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return state->selectedLanguage() == "HI"; })) << state->selectedLanguage().toStdString();
        EXPECT_TRUE(waitUntil([&] { return !menuOpen() && screen->hasActiveFocus(); }));
        // The attempt chosen by mouse; the picker opens again after it.
        click(find(QStringLiteral("attemptPicker"), view->contentItem()));
        ASSERT_NE(menuEntry(0), nullptr);
        click(menuEntry(0));
        ASSERT_TRUE(waitUntil([&] { return !menuOpen() && !state->isLoading() && state->isLoaded(); }));
        ASSERT_TRUE(waitUntil([&] { return !host->property("busy").toBool() && screen->hasActiveFocus(); }));
        click(find(QStringLiteral("attemptPicker"), view->contentItem()));
        EXPECT_NE(menuEntry(0), nullptr);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !menuOpen(); }, 3000));
        // The arrows move again; Escape leaves.
        ASSERT_TRUE(waitUntil([&] { return screen->hasActiveFocus(); }, 3000));
        QTest::keyClick(view.get(), Qt::Key_Right);
        EXPECT_TRUE(waitUntil([&] { return state->questionIndex() == 1; }));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
}

// Slow answers: the screen comes in with its spinner, and the question on
// show is built once the answers are in, with the questions beside it; a
// reload of the attempt on the third question shows the third question's
// page, not an empty one, and each question's figures are asked once.
TEST_F(SolutionWalk, AfterSlowAnswersThePageOnShowAndItsNeighboursAreThere)
{
    const QString answers = QStringLiteral("/api/user-test/user-solution-new/64f1c2a9e3b7d81f2a6c9e01/") + sampleTest + "/1";
    const QByteArray body = fake_api::FakeApiService::fixture(QStringLiteral("service") + answers + ".json");
    ASSERT_FALSE(body.isEmpty());
    service.on("GET", answers, fake_api::Reply::json(QJsonDocument::fromJson(body).object()).after(std::chrono::milliseconds(700)));
    TestSolutionScreenState *state = open(TestPattern::old, QStringLiteral("TestSolutionScreen"));
    ASSERT_NE(state, nullptr);
    QQuickItem *shown = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (shown = onPage(state, QStringLiteral("questionNumberClassic"))); }));
    EXPECT_EQ(shown->property("text").toString(), "Q. 1");
    QQuickItem *pager = find(QStringLiteral("solutionPager"));
    ASSERT_NE(pager, nullptr);
    // The next page is made before a swipe brings it in.
    EXPECT_TRUE(waitUntil([&] { return test_env::findVisibleItem(pager, QStringLiteral("solutionPage1")) != nullptr; }));
    const auto statsOf = [&](const QString &id) {
        int n = 0;
        for (const auto &r : service.requests())
            if (r.path.contains(QStringLiteral("/question-stats/")) && r.path.contains(QLatin1Char('/') + id + QLatin1Char('/'))) ++n;
        return n;
    };
    const QString firstId = state->question(0)->id;
    ASSERT_TRUE(waitUntil([&] { return !state->averagePercentage(0).isEmpty(); }));
    EXPECT_EQ(statsOf(firstId), 1);

    tapSettled(find(QStringLiteral("paletteButton")));
    ASSERT_NE(inWindow(QStringLiteral("paletteCell2")), nullptr);
    clickNamed(QStringLiteral("paletteCell2"), view->contentItem());
    ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 2; }));
    const QString thirdId = state->question(2)->id;
    ASSERT_TRUE(waitUntil([&] { return !state->averagePercentage(2).isEmpty(); }));
    // The palette slides out first: its shade takes the taps until then.
    QObject *drawer = currentPage()->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !drawer->property("visible").toBool(); }));
    ASSERT_TRUE(tapUntil(find(QStringLiteral("attemptPicker"), view->contentItem()), [&] {
        return menuOpen();
    }));
    click(menuEntry(0));
    ASSERT_TRUE(waitUntil([&] { return state->isLoading(); }));
    ASSERT_TRUE(waitUntil([&] { return !state->isLoading() && state->isLoaded(); }));
    EXPECT_EQ(state->questionIndex(), 2);
    ASSERT_TRUE(waitUntil([&] { return (shown = onPage(state, QStringLiteral("questionNumberClassic"))); }));
    EXPECT_EQ(shown->property("text").toString(), "Q. 3");
    EXPECT_TRUE(waitUntil([&] { return pager->property("currentIndex").toInt() == 2; }));
    // The page the pager shows is the one made for the third question.
    ASSERT_TRUE(pagerAt(2));
    QQuickItem *card = page(state);
    ASSERT_NE(card, nullptr);
    const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    const QRectF seen = pager->mapRectToScene(QRectF(0, 0, pager->width(), pager->height()));
    EXPECT_NEAR(box.left(), seen.left(), 1.0);
    // The reloaded list asks again for the figures of the question on show only.
    EXPECT_TRUE(waitUntil([&] { return !state->averagePercentage(2).isEmpty(); }));
    EXPECT_EQ(statsOf(thirdId), 2);
    EXPECT_EQ(statsOf(firstId), 1);
}

// The classic palette, made when it first opens, comes with its counts, its
// cells and its filter; Escape in the filter hands back to the palette.
// (Opened by its button: a drag from the window's edge synthesised here
// opens the drawer only in a process where no other mouse input came first.)
TEST_F(SolutionWalk, ThePaletteFirstOpenedComesWhole)
{
    TestSolutionScreenState *state = open(TestPattern::old, QStringLiteral("TestSolutionScreen"));
    ASSERT_NE(state, nullptr);
    QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
    ASSERT_TRUE(waitUntil([&] { return !host->property("busy").toBool(); }));
    QObject *drawer = currentPage()->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(test_env::findVisibleItem(view->contentItem(), QStringLiteral("paletteGrid")), nullptr);
    tapSettled(find(QStringLiteral("paletteButton")));
    ASSERT_TRUE(waitUntil([&] { return drawer->property("opened").toBool(); }));
    ASSERT_NE(inWindow(QStringLiteral("paletteCell2")), nullptr);
    EXPECT_EQ(state->correctCount(), 1);
    EXPECT_EQ(state->incorrectCount(), 1);
    EXPECT_EQ(inWindow(QStringLiteral("paletteCorrect"))->property("text").toString(), "Correct(1)");
    clickNamed(QStringLiteral("paletteFilterButton"), view->contentItem());
    ASSERT_NE(inWindow(QStringLiteral("filterRow1")), nullptr);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("filterRow1")); }));
    EXPECT_TRUE(drawer->property("opened").toBool());
    clickNamed(QStringLiteral("paletteCell1"), view->contentItem());
    ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 1 && !drawer->property("visible").toBool(); }));
    QQuickItem *number = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (number = onPage(state, QStringLiteral("questionNumberClassic"))); }));
    EXPECT_EQ(number->property("text").toString(), "Q. 2");
}

// A filter that leaves the section on show without a question: the pager is
// empty; the arrow key then brings the next section's first question, made
// and on show, and its figures are asked for; the filter's way back shows
// the first section's pages again.
TEST_F(SolutionWalk, FromASectionAFilterEmptiedTheArrowBringsTheNextSectionsPage)
{
    for (const bool exam : {false, true}) {
        TestSolutionScreenState *state = open(exam ? TestPattern::newPattern : TestPattern::old,
                                              exam ? QStringLiteral("NewTestSolutionScreen") : QStringLiteral("TestSolutionScreen"));
        ASSERT_NE(state, nullptr);
        QQuickItem *screen = currentPage();
        QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
        ASSERT_TRUE(waitUntil([&] { return !host->property("busy").toBool() && screen->hasActiveFocus(); }));
        QQuickItem *pager = find(QStringLiteral("solutionPager"));
        ASSERT_NE(pager, nullptr);
        // "Not Answered": the sample's first section has none.
        state->toggleFilterFlag(0);
        state->applyFilter();
        ASSERT_TRUE(waitUntil([&] { return pager->property("count").toInt() == 0; })) << exam;
        ASSERT_TRUE(state->canNext());
        QTest::keyClick(view.get(), Qt::Key_Right);
        ASSERT_TRUE(waitUntil([&] { return state->sectionIndex() == 1; }));
        ASSERT_GT(state->questionCount(), 0);
        const QString number = exam ? QStringLiteral("questionNumber") : QStringLiteral("questionNumberClassic");
        const auto shownNumber = [&] {
            QQuickItem *label = onPage(state, number);
            return label ? label->property("text").toString() : QString();
        };
        const QString want = (exam ? QStringLiteral("Question ") : QStringLiteral("Q. ")) + QString::number(state->questionNumber(0));
        EXPECT_TRUE(waitUntil([&] { return shownNumber() == want; })) << shownNumber().toStdString() << " " << exam;
        EXPECT_TRUE(waitUntil([&] { return pager->property("currentIndex").toInt() == 0; }));
        EXPECT_TRUE(waitUntil([&] { return !state->averagePercentage(0).isEmpty(); }));
        // Every question again, and back to the first section by its tab.
        state->toggleFilterFlag(0);
        state->applyFilter();
        ASSERT_TRUE(waitUntil([&] { return !state->filterOn(); }));
        state->onTapSection(0);
        ASSERT_TRUE(waitUntil([&] { return state->sectionIndex() == 0 && pager->property("count").toInt() == 3; }));
        EXPECT_TRUE(waitUntil([&] { return shownNumber() == (exam ? "Question 1" : "Q. 1"); })) << shownNumber().toStdString();
        EXPECT_TRUE(waitUntil([&] { return test_env::findVisibleItem(pager, QStringLiteral("solutionPage1")) != nullptr; }));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
}

// Sign-out while the answers of the attempt are on their way: the phone-number
// screen stays, and the late answers and figures build nothing.
TEST_F(SolutionWalk, SignOutWhileTheAnswersComeLeavesThePhoneNumberScreen)
{
    const QString answers = QStringLiteral("/api/user-test/user-solution-new/64f1c2a9e3b7d81f2a6c9e01/") + sampleTest + "/1";
    const QByteArray body = fake_api::FakeApiService::fixture(QStringLiteral("service") + answers + ".json");
    ASSERT_FALSE(body.isEmpty());
    fake_api::HeldReplies slowAnswers;
    const fake_api::Reply answersReply = fake_api::Reply::json(QJsonDocument::fromJson(body).object());
    service.on("GET", answers, slowAnswers(answersReply, answersReply));
    SolutionLaunch launch;
    launch.context = view.get();
    launch.pattern = TestPattern::old;
    launch.testId = sampleTest;
    launch.packageId = QStringLiteral("pkg-ssc");
    TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
    ASSERT_TRUE(waitForRoute(QStringLiteral("TestSolutionScreen")));
    QPointer<QQuickItem> screen;
    ASSERT_TRUE(waitUntil([&] { return (screen = find(QStringLiteral("solutionSpinner"), view->contentItem(), 100)) != nullptr; }));
    const auto figures = [&] {
        int n = 0;
        for (const auto &r : service.requests()) n += r.path.contains(QStringLiteral("/question-stats/")) ? 1 : 0;
        return n;
    };
    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    // The answers come once the sign-out is over; after it, nothing is
    // asked for.
    const int asked = figures();
    slowAnswers.open();
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(appRouter().currentRouteName(), "PhoneNumberRoute");
    EXPECT_EQ(test_env::findVisibleItem(view->contentItem(), QStringLiteral("solutionPage0")), nullptr);
    EXPECT_EQ(figures(), asked);
}


const QString answersPath = QStringLiteral("/api/user-test/user-solution-new/64f1c2a9e3b7d81f2a6c9e01/") + sampleTest + "/1";
const QString paperPath = QStringLiteral("/api/series/solution-questionsmob/") + sampleTest;

QJsonObject sampleReply(const QString &path)
{
    return QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service") + path + ".json")).object();
}

// The first section of a sample reply with `count` more entries under `key`,
// each made from the first one with an id of its own.
QJsonObject lengthened(const QString &path, const QString &key, const QString &idKey, int count)
{
    QJsonObject reply = sampleReply(path);
    QJsonArray sections = reply.value("data").toArray();
    QJsonObject section = sections.at(0).toObject();
    QJsonArray entries = section.value(key).toArray();
    const QJsonObject model = entries.at(0).toObject();
    for (int n = 0; n < count; ++n) {
        QJsonObject entry = model;
        entry.insert(idKey, QStringLiteral("extra-%1").arg(n));
        entries.append(entry);
    }
    section.insert(key, entries);
    sections.replace(0, section);
    reply.insert("data", sections);
    return reply;
}

int figuresAsked(const fake_api::FakeApiService &service, int from = 0)
{
    int n = 0;
    const QList<fake_api::RecordedRequest> all = service.requests();
    for (int i = from; i < all.size(); ++i) n += all.at(i).path.contains(QStringLiteral("/question-stats/")) ? 1 : 0;
    return n;
}

// Both layouts left before their screen is made (in the turn they were
// pushed, on the next one) or once shown while the answers are still on
// their way: the student is back where they were, the late answers build
// and ask for nothing, and the screen opens whole again afterwards.
TEST_F(SolutionWalk, LeftBeforeItIsMadeOrLoadedTheScreenLeavesNothingBehind)
{
    enum Leave { inThePushesTurn, onTheNextTurn, byEscapeWhileTheAnswersCome };
    for (const bool exam : {false, true})
        for (const Leave leave : {inThePushesTurn, onTheNextTurn, byEscapeWhileTheAnswersCome}) {
            SCOPED_TRACE(testing::Message() << (exam ? "exam" : "classic") << ", way " << int(leave));
            fake_api::HeldReplies held;
            const fake_api::Reply answers = fake_api::Reply::json(sampleReply(answersPath));
            service.on("GET", answersPath, held(answers, answers));
            launch(exam ? TestPattern::newPattern : TestPattern::old);
            if (leave == onTheNextTurn) QCoreApplication::processEvents();
            if (leave == byEscapeWhileTheAnswersCome) {
                const QString route = exam ? QStringLiteral("NewTestSolutionScreen") : QStringLiteral("TestSolutionScreen");
                ASSERT_TRUE(waitUntil([&] { return held.calls() == 1 && find(QStringLiteral("solutionSpinner"), view->contentItem(), 100); }));
                ASSERT_EQ(appRouter().currentRouteName(), route);
                QTest::keyClick(view.get(), Qt::Key_Escape);
            } else {
                appRouter().pop();
            }
            ASSERT_TRUE(waitUntil([&] { return appRouter().currentRouteName() == "MainRouteNew"; }, 3000))
                << appRouter().currentRouteName().toStdString();
            const int asked = service.requests().size();
            held.open();
            ASSERT_TRUE(fake_api::askedSoFar(service));
            EXPECT_EQ(appRouter().currentRouteName(), "MainRouteNew");
            EXPECT_EQ(figuresAsked(service, asked), 0);
            EXPECT_EQ(test_env::findVisibleItem(view->contentItem(), QStringLiteral("solutionPage0")), nullptr);
        }
    service.on("GET", answersPath, fake_api::Reply::json(sampleReply(answersPath)));
    TestSolutionScreenState *state = open(TestPattern::old, QStringLiteral("TestSolutionScreen"));
    ASSERT_NE(state, nullptr);
    EXPECT_NE(find(QStringLiteral("paletteButton")), nullptr);
}

// The keys of both layouts before the answers are in: nothing moves, opens
// or switches; once the answers are in, F2 opens the palette, Escape closes
// it, the keys are the screen's again and Escape leaves.
TEST_F(SolutionWalk, TheKeysPressedBeforeTheAnswersDoNothingAndWorkOnceTheyCome)
{
    const QList<QKeySequence> keys{QKeySequence(Qt::Key_F2), QKeySequence(QStringLiteral("Ctrl+P")),
                                   QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_Left),
                                   QKeySequence(QStringLiteral("Ctrl+B")), QKeySequence(QStringLiteral("Ctrl+R")),
                                   QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_A)};
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam" : "classic");
        const QString route = exam ? QStringLiteral("NewTestSolutionScreen") : QStringLiteral("TestSolutionScreen");
        fake_api::HeldReplies held;
        const fake_api::Reply answers = fake_api::Reply::json(sampleReply(answersPath));
        service.on("GET", answersPath, held(answers, answers));
        launch(exam ? TestPattern::newPattern : TestPattern::old);
        // At once, and again once the screen is in with its spinner.
        for (const QKeySequence &key : keys) QTest::keySequence(view.get(), key);
        TestSolutionScreenState *state = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem *page = appRouter().currentRouteName() == route ? currentPage() : nullptr;
            state = page ? page->findChild<TestSolutionScreenState *>(QStringLiteral("solutionState")) : nullptr;
            return state && held.calls() == 1;
        }));
        QQuickItem *screen = currentPage();
        ASSERT_TRUE(waitUntil([&] { return screen->hasActiveFocus(); }));
        for (const QKeySequence &key : keys) {
            QTest::keySequence(view.get(), key);
            QCoreApplication::processEvents();
        }
        QObject *drawer = screen->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
        ASSERT_NE(drawer, nullptr);
        EXPECT_FALSE(drawer->property("visible").toBool());
        EXPECT_FALSE(state->isReAttempt());
        held.open();
        ASSERT_TRUE(waitUntil([&] { return !state->isLoading() && state->isLoaded(); }));
        EXPECT_EQ(state->questionIndex(), 0);
        EXPECT_FALSE(state->isReAttempt());
        EXPECT_FALSE(drawer->property("visible").toBool()) << "a key pressed while loading opened the palette";
        QTest::keyClick(view.get(), Qt::Key_F2);
        ASSERT_TRUE(waitUntil([&] { return drawer->property("opened").toBool(); }));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !drawer->property("visible").toBool(); }));
        EXPECT_EQ(appRouter().currentRouteName(), route);
        EXPECT_TRUE(waitUntil([&] { return screen->hasActiveFocus(); }));
        QTest::keyClick(view.get(), Qt::Key_Right);
        EXPECT_TRUE(waitUntil([&] { return state->questionIndex() == 1; }));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
}

// The palette opened by its key as the screen comes in, while the page
// still slides in: the palette keeps the keys when the page has arrived
// (it is modal, the screen's own keys are blocked under it), so Escape
// closes it and the keys are the screen's again.
TEST_F(SolutionWalk, ThePaletteOpenedAsTheScreenComesInKeepsTheKeys)
{
    QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam" : "classic");
        const QString route = exam ? QStringLiteral("NewTestSolutionScreen") : QStringLiteral("TestSolutionScreen");
        launch(exam ? TestPattern::newPattern : TestPattern::old);
        QQuickItem *screen = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            screen = appRouter().currentRouteName() == route ? currentPage() : nullptr;
            auto *state = screen ? screen->findChild<TestSolutionScreenState *>(QStringLiteral("solutionState")) : nullptr;
            return state && !state->isLoading() && screen->hasActiveFocus();
        }));
        // Late in the page's slide, so that it ends while the palette slides
        // in. (On a machine stalled past the slide the page has come in
        // already; what follows must hold then too.)
        ASSERT_TRUE(nextFrame());
        QTest::keyClick(view.get(), Qt::Key_F2);
        QObject *drawer = screen->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
        ASSERT_NE(drawer, nullptr);
        ASSERT_TRUE(waitUntil([&] { return drawer->property("opened").toBool() && !host->property("busy").toBool(); }));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !drawer->property("visible").toBool(); }, 3000)) << "Escape left the palette open";
        EXPECT_EQ(appRouter().currentRouteName(), route);
        EXPECT_TRUE(waitUntil([&] { return screen->hasActiveFocus(); }));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
}

// A solutions screen left by Escape and another opened at once, while the
// first still slides out: the keys are the new screen's, the palette opens
// by F2 and closes by Escape, and the arrows move its questions.
TEST_F(SolutionWalk, TheKeysOfAScreenOpenedWhileTheLastOneSlidesOutAreItsOwn)
{
    QQuickItem *host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost"));
    ASSERT_NE(open(TestPattern::old, QStringLiteral("TestSolutionScreen")), nullptr);
    ASSERT_TRUE(waitUntil([&] { return !host->property("busy").toBool() && currentPage()->hasActiveFocus(); }));
    QQuickItem *leaving = currentPage();
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    launch(TestPattern::old);
    QQuickItem *screen = nullptr;
    TestSolutionScreenState *state = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        screen = appRouter().currentRouteName() == "TestSolutionScreen" ? currentPage() : nullptr;
        state = screen && screen != leaving ? screen->findChild<TestSolutionScreenState *>(QStringLiteral("solutionState")) : nullptr;
        return state && !state->isLoading() && screen->hasActiveFocus();
    }));
    QTest::keyClick(view.get(), Qt::Key_F2);
    QObject *drawer = screen->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(waitUntil([&] { return drawer->property("opened").toBool(); }, 3000)) << "F2 did not open the palette";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !drawer->property("visible").toBool(); }, 3000));
    EXPECT_EQ(appRouter().currentRouteName(), "TestSolutionScreen");
    ASSERT_TRUE(waitUntil([&] { return !host->property("busy").toBool() && screen->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_TRUE(waitUntil([&] { return state->questionIndex() == 1; }));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
}

// The paper and the answers are read into their records on a worker, a hop
// after they came. A screen closed during that read takes nothing in: no
// page is built and no question's figures are asked for on its behalf.
// Closed a frame later each time, from the paper's arrival until the
// screen is loaded, so that one close falls within the read.
TEST_F(SolutionWalk, AScreenClosedWhileItsPaperOrAnswersAreReadAsksForNothingMore)
{
    const struct {
        const char *name;
        QString path;
        QJsonObject reply;
    } cases[] = {
        {"a long paper", paperPath, lengthened(paperPath, "all_questions", "_id", 4000)},
        {"long answers", answersPath, lengthened(answersPath, "ansData", "q_id", 30000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service.on("GET", paperPath, fake_api::Reply::json(sampleReply(paperPath)));
        service.on("GET", answersPath, fake_api::Reply::json(sampleReply(answersPath)));
        service.on("GET", c.path, fake_api::Reply::json(c.reply));
        bool loadedFirst = false;
        for (int frames = 0; !loadedFirst && frames < 180; ++frames) {
            service.clearRecords();
            launch(TestPattern::old);
            ASSERT_TRUE(waitUntil([&] { return !service.requestsTo(c.path).isEmpty(); }));
            test_env::awaitFrames(frames); // the spinner turns: a frame a step
            QQuickItem *page = appRouter().currentRouteName() == "TestSolutionScreen" ? currentPage() : nullptr;
            auto *state = page ? page->findChild<TestSolutionScreenState *>(QStringLiteral("solutionState")) : nullptr;
            loadedFirst = state && !state->isLoading();
            appRouter().pop();
            ASSERT_TRUE(waitUntil([&] { return appRouter().currentRouteName() == "MainRouteNew"; }));
            const int asked = service.requests().size();
            ASSERT_TRUE(fake_api::askedSoFar(service));
            if (!loadedFirst) EXPECT_EQ(figuresAsked(service, asked), 0) << "closed " << frames << " frames after the answer";
        }
        EXPECT_TRUE(loadedFirst);
    }
}


// The palette by keys alone, in both layouts: it opens on the question on
// show, Tab walks its cells with a ring on the one that has the keys, Enter
// jumps; the filter is reached by Shift+Tab and answers Escape, after which
// the keys are the palette's again; Escape closes the palette and the
// screen's arrows work.
TEST_F(SolutionWalk, ThePaletteWorksByKeysAlone)
{
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam" : "classic");
        TestSolutionScreenState *state = openWithKeys(exam);
        ASSERT_NE(state, nullptr);
        QQuickItem *screen = currentPage();
        QObject *drawer = screen->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
        ASSERT_NE(drawer, nullptr);
        const auto keysOn = [&](const char *name) {
            QQuickItem *focused = view->activeFocusItem();
            return focused && focused->objectName() == QLatin1String(name) && focused->property("visualFocus").toBool();
        };

        QTest::keyClick(view.get(), Qt::Key_F2);
        ASSERT_TRUE(waitUntil([&] { return drawer->property("opened").toBool(); }));
        EXPECT_TRUE(waitUntil([&] { return keysOn("paletteCell0"); }, 3000)) << focusName();
        QTest::keyClick(view.get(), Qt::Key_Tab);
        EXPECT_TRUE(keysOn("paletteCell1")) << focusName();
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 1 && !drawer->property("visible").toBool(); }));
        ASSERT_TRUE(waitUntil([&] { return screen->hasActiveFocus(); }));

        QTest::keyClick(view.get(), Qt::Key_F2);
        ASSERT_TRUE(waitUntil([&] { return drawer->property("opened").toBool(); }));
        EXPECT_TRUE(waitUntil([&] { return keysOn("paletteCell1"); }, 3000)) << "opened on another cell: " << focusName();
        for (int step = 0; step < 8 && !keysOn("paletteFilterButton"); ++step) QTest::keyClick(view.get(), Qt::Key_Backtab);
        ASSERT_TRUE(keysOn("paletteFilterButton")) << focusName();
        QTest::keyClick(view.get(), Qt::Key_Space);
        ASSERT_NE(inWindow(QStringLiteral("filterRow0")), nullptr);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("filterRow0")); }));
        EXPECT_TRUE(drawer->property("opened").toBool()) << "Escape in the filter closed the palette too";
        EXPECT_TRUE(waitUntil([&] { return keysOn("paletteFilterButton"); }, 3000)) << "the keys after the filter: " << focusName();

        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !drawer->property("visible").toBool(); }));
        ASSERT_TRUE(waitUntil([&] { return screen->hasActiveFocus(); }));
        QTest::keyClick(view.get(), Qt::Key_Right);
        EXPECT_TRUE(waitUntil([&] { return state->questionIndex() == 2; }));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
}

// Tab from the screen reaches the app bar's choices and the page on show,
// never a page beside it, each with its ring; the language menu opens by
// Enter and, left by Escape, gives the keys back to its button.
TEST_F(SolutionWalk, TabWalksWhatIsOnShowOnly)
{
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "exam" : "classic");
        const QString route = routeOf(exam);
        TestSolutionScreenState *state = openWithKeys(exam);
        ASSERT_NE(state, nullptr);
        QQuickItem *screen = currentPage();
        // The pages beside this one are made once it has been drawn.
        ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("solutionPage1"), screen, 100) != nullptr || state->questionCount() < 2; }));
        const QString onShow = QStringLiteral("solutionPage") + QString::number(state->questionIndex());
        const auto pageOf = [](QQuickItem *item) {
            for (; item; item = item->parentItem())
                if (item->objectName().startsWith(QLatin1String("solutionPage"))) return item->objectName();
            return QString();
        };
        const QString language = exam ? QStringLiteral("cardLanguageChoice") : QStringLiteral("appBarLanguageChoice");
        QStringList reached;
        for (int step = 0; step < 14; ++step) {
            QTest::keyClick(view.get(), Qt::Key_Tab);
            QQuickItem *focused = view->activeFocusItem();
            ASSERT_NE(focused, nullptr);
            reached << focused->objectName();
            if (focused == screen) continue;
            const QString page = pageOf(focused);
            EXPECT_TRUE(page.isEmpty() || page == onShow) << focused->objectName().toStdString() << " on " << page.toStdString();
            EXPECT_TRUE(showsFocus(focused)) << "no visible focus on " << focused->objectName().toStdString();
        }
        EXPECT_TRUE(reached.contains(language)) << reached.join(", ").toStdString();
        EXPECT_TRUE(reached.contains(QStringLiteral("attemptPicker"))) << reached.join(", ").toStdString();

        for (int step = 0; step < 14 && view->activeFocusItem()->objectName() != language; ++step)
            QTest::keyClick(view.get(), Qt::Key_Tab);
        ASSERT_EQ(view->activeFocusItem()->objectName().toStdString(), language.toStdString());
        QTest::keyClick(view.get(), Qt::Key_Return);
        ASSERT_NE(menuEntry(0), nullptr);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !menuOpen(); }));
        EXPECT_EQ(appRouter().currentRouteName(), route) << "Escape in the menu left the screen";
        EXPECT_TRUE(waitUntil([&] {
            QQuickItem *focused = view->activeFocusItem();
            return focused && focused->objectName() == language && focused->property("visualFocus").toBool();
        }, 3000)) << focusName();
        // The screen's keys still work from there.
        QTest::keyClick(view.get(), Qt::Key_Right);
        EXPECT_TRUE(waitUntil([&] { return state->questionIndex() == 1; }));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
}

// A load that failed, or answers still being prepared, retried by keyboard
// alone in both layouts: Tab reaches the view's button and shows it, Space
// or Enter asks again, and once the answers are in the keys are the
// screen's, not left with the view that went: Enter steps on, the arrows
// move, F2 opens the palette and Escape closes it and leaves.
TEST_F(SolutionWalk, AFailedLoadRetriedByKeyboardGivesTheKeysBackToTheScreen)
{
    const fake_api::Reply preparing = fake_api::Reply::json(QJsonObject{{"state", 200}, {"message", "Result is being prepared"}});
    const struct {
        const char *name;
        bool exam;
        QString path;
        fake_api::Reply first;
        const char *button;
        Qt::Key key;
    } cases[] = {
        {"the paper fails", false, paperPath, fake_api::Reply::status(500), "zvLoadErrorRetry", Qt::Key_Space},
        {"malformed answers", true, answersPath, fake_api::Reply::malformedJson(), "zvLoadErrorRetry", Qt::Key_Return},
        {"answers being prepared", false, answersPath, preparing, "resultProcessingRetry", Qt::Key_Return},
        {"answers being prepared", true, answersPath, preparing, "resultProcessingRetry", Qt::Key_Space},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.exam ? " (exam)" : " (classic)"));
        const QString route = routeOf(c.exam);
        service.onSequence("GET", c.path, {c.first, fake_api::Reply::json(sampleReply(c.path))});
        launch(c.exam ? TestPattern::newPattern : TestPattern::old);
        ASSERT_TRUE(arrive(route));
        QQuickItem *screen = currentPage();
        auto *state = screen->findChild<TestSolutionScreenState *>(QStringLiteral("solutionState"));
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !state->isLoading() && (!state->isLoaded() || state->hasSolutionMessage()); }));
        ASSERT_NE(find(QString::fromLatin1(c.button), screen), nullptr);
        ASSERT_TRUE(waitUntil([&] { return screen->hasActiveFocus(); }));
        for (int tabs = 0; tabs < 8 && view->activeFocusItem()->objectName() != QLatin1String(c.button); ++tabs)
            QTest::keyClick(view.get(), Qt::Key_Tab);
        QQuickItem *button = view->activeFocusItem();
        ASSERT_EQ(button->objectName(), QLatin1String(c.button));
        EXPECT_TRUE(showsFocus(button)) << "no visible focus on " << c.button;
        QTest::keyClick(view.get(), c.key);
        ASSERT_TRUE(waitUntil([&] { return !state->isLoading() && state->isLoaded() && !state->hasSolutionMessage(); }));
        EXPECT_TRUE(waitUntil([&] { return view->activeFocusItem() == screen; }, 3000))
            << "the keys stay with " << (view->activeFocusItem() ? view->activeFocusItem()->metaObject()->className() : "nothing");
        QTest::keyClick(view.get(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return state->questionIndex() == 1; }, 3000)) << "Enter does not step on";
        QTest::keyClick(view.get(), Qt::Key_Right);
        EXPECT_TRUE(waitUntil([&] { return state->questionIndex() == 2; }, 3000));
        QTest::keyClick(view.get(), Qt::Key_Left);
        EXPECT_TRUE(waitUntil([&] { return state->questionIndex() == 1; }, 3000));
        QObject *drawer = screen->findChild<QObject *>(QStringLiteral("solutionPaletteDrawer"));
        ASSERT_NE(drawer, nullptr);
        QTest::keyClick(view.get(), Qt::Key_F2);
        EXPECT_TRUE(waitUntil([&] { return drawer->property("opened").toBool(); }, 3000));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !drawer->property("visible").toBool(); }, 3000));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
        service.on("GET", c.path, fake_api::Reply::json(sampleReply(c.path)));
    }
}

// A control of the page on show has the keys when that page goes out of
// sight: by Right, or by a "Next" tapped. The keys do not stay behind on the
// page beside, where nothing answers them: the screen takes them, so Enter
// steps on by one question from there.
TEST_F(SolutionWalk, KeysOnAPageThatGoesOutOfSightAreTheScreens)
{
    enum Move { byRight, byNextButton, byFirstSectionTab };
    const struct {
        const char *name;
        bool exam;
        bool reAttempt;
        Move move;
    } cases[] = {
        {"the card's language choice, Right", true, false, byRight},
        {"the card's language choice, Next tapped", true, false, byNextButton},
        {"a re-attempt's value field, Right", false, true, byRight},
        {"a re-attempt's value field, Next tapped", false, true, byNextButton},
        // The page on show stays and is made again for a question without
        // the field: the keys must not stay in the field's empty place.
        {"a re-attempt's value field, the first section's tab tapped", false, true, byFirstSectionTab},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestSolutionScreenState *state = openWithKeys(c.exam);
        ASSERT_NE(state, nullptr);
        QQuickItem *screen = currentPage();
        QString control = QStringLiteral("cardLanguageChoice");
        if (c.reAttempt) {
            // The second section's first question is the numerical one.
            QTest::keyClick(view.get(), Qt::Key_R, Qt::ControlModifier);
            ASSERT_TRUE(waitUntil([&] { return state->isReAttempt(); }));
            QTest::keyClick(view.get(), Qt::Key_Right);
            ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == 1; }));
            state->onTapSection(1);
            ASSERT_TRUE(waitUntil([&] { return state->sectionIndex() == 1 && state->questionIndex() == 0; }));
            ASSERT_TRUE(waitUntil([&] { return onPage(state, QStringLiteral("valueInput")) != nullptr; }));
            control = QStringLiteral("valueInput");
        }
        QQuickItem *onShow = onPage(state, control);
        ASSERT_NE(onShow, nullptr);
        for (int step = 0; step < 16 && view->activeFocusItem() != onShow; ++step) QTest::keyClick(view.get(), Qt::Key_Tab);
        ASSERT_EQ(view->activeFocusItem(), onShow) << focusName();
        const int movedTo = c.move == byFirstSectionTab ? 0 : 1;
        if (c.move == byNextButton) clickNamed(QStringLiteral("nextButton"));
        else if (c.move == byFirstSectionTab) clickNamed(QStringLiteral("sectionTab0"), view->contentItem());
        else QTest::keyClick(view.get(), Qt::Key_Right);
        ASSERT_TRUE(waitUntil([&] { return state->questionIndex() == movedTo && (c.move != byFirstSectionTab || state->sectionIndex() == 0); }));
        EXPECT_TRUE(waitUntil([&] { return view->activeFocusItem() == screen; }, 3000)) << "the keys stay with " << focusName();
        QTest::keyClick(view.get(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return state->questionIndex() == movedTo + 1; }, 3000)) << "Enter did not step on";
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));
    }
}

// Sign-out while the attempt menu, opened by Enter, is open: the menu goes
// with the screen. It does not stay over the phone-number screen holding
// the keys, where Enter would choose an attempt of a screen that is gone.
TEST_F(SolutionWalk, SignOutWithAMenuOpenTakesTheMenuAway)
{
    ASSERT_NE(openWithKeys(false), nullptr);
    for (int step = 0; step < 14 && view->activeFocusItem()->objectName() != QLatin1String("attemptPicker"); ++step)
        QTest::keyClick(view.get(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), "attemptPicker");
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_NE(menuEntry(0), nullptr);
    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(arrive(QStringLiteral("PhoneNumberRoute")));
    EXPECT_TRUE(waitUntil([&] { return !menuOpen(); }, 3000)) << "the menu stays over the phone-number screen";
    EXPECT_NE(focusName(), "zvOptionsMenuItem");
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(nextFrame());
    ASSERT_TRUE(fake_api::askedSoFar(service));
    EXPECT_EQ(appRouter().currentRouteName(), "PhoneNumberRoute");
}

} // namespace solution_walk_test
