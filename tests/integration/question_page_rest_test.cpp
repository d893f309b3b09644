// The whole program with a test opened by its link, as the at-rest benchmark
// opens it: while the student reads, the question page draws one frame for
// each second of its clock, and its question stays as it was drawn, with only
// its inked pixels put on screen.
#include "core/router/pending_links.h"
#include "support/program_fixture.h"
#include "utils/html/html_text_block.h"
#include "utils/provider/test_stopwatch.h"
#include "view_model/test_ranking_screen_state.h"

#include <QScopeGuard>

namespace question_page_rest_test {

class QuestionPageAtRest : public program_fixture::ProgramTest {};

} // namespace question_page_rest_test

using question_page_rest_test::QuestionPageAtRest;

TEST_F(QuestionPageAtRest, EachSecondOfTheClockDrawsOneFrameAndLeavesTheQuestionAsDrawn)
{
    // The test's clock moves only when told.
    ManualStopwatch *stopwatch = nullptr;
    StartTestScreenTestRankingState::sources() = {[&stopwatch] {
        auto made = std::make_unique<ManualStopwatch>();
        stopwatch = made.get();
        return std::unique_ptr<TestStopwatch>(std::move(made));
    }, nullptr};
    const auto restore = qScopeGuard([] { StartTestScreenTestRankingState::sources() = {}; });

    storeSession(QStringLiteral("u-1"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_TRUE(PendingLinks::instance().offer(
        service.baseUrl() + QStringLiteral("/start-test-ranking-old/ssc-cgl-tier1-mock-01?packageId=ssc-cgl-pack")));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(arrive(QStringLiteral("StartTestScreenTestRanking"))) << appRouter().currentRouteName().toStdString();
    QQuickItem *screen = currentPage();
    StartTestScreenTestRankingState *test = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        test = screen->findChild<StartTestScreenTestRankingState *>(QStringLiteral("testState"));
        return test && !test->isLoading();
    }));
    ASSERT_TRUE(test->isQuestionAvailable());
    ASSERT_NE(stopwatch, nullptr);
    // Everything the page makes after its first frame is made: the pages
    // beside this one and the palette with the dialogs.
    ASSERT_TRUE(waitUntil([&] {
        return screen->property("pagesNear").toBool() && screen->property("popups").value<QObject *>() != nullptr;
    }));
    QQuickItem *seconds = find(QStringLiteral("clockField2"), screen);
    QQuickItem *question = find(QStringLiteral("questionView"), find(QStringLiteral("questionPage0"), screen));
    ASSERT_NE(seconds, nullptr);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(nextFrame());

    const QList<HtmlTextBlock *> blocks = question->findChildren<HtmlTextBlock *>();
    ASSERT_FALSE(blocks.isEmpty());
    // Only the pixels with ink are put on screen, with one clear pixel
    // round them: the clear room round a cell's word or a short line would
    // be blended again on every frame.
    QList<QList<QRectF>> drawn;
    qreal paintArea = 0, inkArea = 0;
    for (HtmlTextBlock *block : blocks) {
        SCOPED_TRACE(block->plainText().toStdString());
        drawn << block->inkedRects();
        const qreal scale = block->paintedScale();
        const QImage image = block->renderToImage(scale);
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
        if (ink.isEmpty()) {
            EXPECT_TRUE(block->inkedRects().isEmpty());
            continue;
        }
        ink = ink.adjusted(-1, -1, 1, 1) & image.rect();
        ASSERT_EQ(block->inkedRects().size(), 1);
        const QRectF expected(ink.left() / scale, ink.top() / scale - block->paintOverflow(), ink.width() / scale,
                              ink.height() / scale);
        const QRectF &rect = block->inkedRects().front();
        EXPECT_NEAR(rect.left(), expected.left(), 0.01);
        EXPECT_NEAR(rect.top(), expected.top(), 0.01);
        EXPECT_NEAR(rect.width(), expected.width(), 0.01);
        EXPECT_NEAR(rect.height(), expected.height(), 0.01);
        paintArea += image.width() * image.height() / (scale * scale);
        inkArea += rect.width() * rect.height();
    }
    EXPECT_GT(inkArea, 0) << "the question is drawn";
    // The sample question is a line and a table of short words.
    EXPECT_LT(inkArea, paintArea / 2);

    int frames = 0;
    const auto counter = QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] { ++frames; });
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(counter); });
    constexpr int ticks = 5;
    for (int i = 1; i <= ticks; ++i) {
        SCOPED_TRACE(i);
        const QString before = seconds->property("text").toString();
        stopwatch->advanceMs(1000);
        test->tick();
        ASSERT_NE(seconds->property("text").toString(), before) << "the clock shows the second";
        ASSERT_TRUE(waitUntil([&] { return frames >= i; })) << "the second is drawn";
    }
    // One frame a second; at most one more, in flight when the count began.
    EXPECT_LE(frames, ticks + 1);
    for (qsizetype i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(blocks.at(i)->inkedRects(), drawn.at(i)) << "the question changed on a tick";
}
