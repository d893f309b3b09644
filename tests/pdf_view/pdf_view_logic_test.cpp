// The reader's own rules: the name of a copy saved to the device, the rating
// target, the e-book keys, when the app bar hides while scrolling, the
// margins behind it and the fit after the window turned.
#include "screens/pdf_view_screen/pdf_open_session.h"
#include "screens/pdf_view_screen/pdf_view_logic.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace pdf_view;

// Feeds fixed values to the reader's free functions and compares what comes back, with no viewer
// or server behind them. The longer rule sets are tables whose `what` text is printed when a row
// fails. An empty optional is the usual answer for "nothing to do" or "no such thing", so it is
// tested as carefully as the real results. The scroll run is the piece that keeps state between
// calls: its caller feeds it each position and resets it after acting on an answer.
TEST(PdfExportName, FollowsTitleOrAddress)
{
    struct Case {
        const char *what;
        QString title;
        std::optional<QString> address;
        QString expected;
    };
    // The title wins whenever it has text, as the second row shows with both given; the address is
    // the fallback and "document" the last resort. From the address the query goes first, then the
    // suffix in either case: "Notes-1.PDF?sig=abc&exp=1" gives "Notes-1". Unsafe characters are
    // replaced one for one, so the nine in the third row become nine underscores.
    const std::vector<Case> cases{
        {"a plain title", "Algebra notes", std::nullopt, "Algebra notes"},
        {"the title is trimmed", "  Algebra  ", "https://x.test/a.pdf", "Algebra"},
        {"unsafe characters", "a/b\\c:d*e?f\"g<h>i|j", std::nullopt, "a_b_c_d_e_f_g_h_i_j"},
        {"the address's last part without .PDF", "", "https://cdn.test/files/Notes-1.PDF?sig=abc&exp=1", "Notes-1"},
        {"a trailing slash", "", "https://cdn.test/files/Week-2.pdf/", "Week-2"},
        {"an address that does not parse", "", "not a url/Lesson 3.pdf?x=1", "Lesson 3"},
        {"nothing at all", "", std::nullopt, "document"},
        {"an address without a path", "", "https://cdn.test", "document"},
        {"only unsafe characters are kept as _", "???", std::nullopt, "___"},
        {"a long title is cut to 80", QString(100, QLatin1Char('x')), std::nullopt, QString(80, QLatin1Char('x'))},
    };
    for (const Case &c : cases) EXPECT_EQ(exportFileName(c.title, c.address), c.expected) << c.what;
}

TEST(PdfEbookKeys, PrefixAndBookIds)
{
    EXPECT_EQ(ebookDownloadKey(), "id:ebook-");
    EXPECT_EQ(ebookIdOf("id:ebook-42"), QString("42"));
    // The prefix with nothing behind it is no id at all, rather than an empty one that would count
    // as a book.
    EXPECT_EQ(ebookIdOf("id:ebook-"), std::nullopt);
    EXPECT_EQ(ebookIdOf("id:pdf-42"), std::nullopt);
    // The same rule for a bare pdf id, which has no "id:" in front.
    EXPECT_EQ(ebookIdOfPdfId(QString("ebook-7")), QString("7"));
    EXPECT_EQ(ebookIdOfPdfId(QString("ebook-")), std::nullopt);
    EXPECT_EQ(ebookIdOfPdfId(QString("pdf-7")), std::nullopt);
    EXPECT_EQ(ebookIdOfPdfId(std::nullopt), std::nullopt);
}

TEST(PdfStableId, PdfIdThenBatchPdfId)
{
    EXPECT_EQ(stablePdfId(QString("p1"), QString("b1")), QString("p1"));
    // An empty id counts as missing, so the second one is taken; with both missing the result is
    // no value, not an empty string.
    EXPECT_EQ(stablePdfId(QString(""), QString("b1")), QString("b1"));
    EXPECT_EQ(stablePdfId(std::nullopt, QString("")), std::nullopt);
}

TEST(PdfRatingTarget, ByBookIdThenAccessSource)
{
    const PdfAccessSource course{PdfAccessKind::coursePdf, "course-1", "pdf-9"};
    const PdfAccessSource batch{PdfAccessKind::batchPdf, "batch-2", "pdf-8"};
    const PdfAccessSource classPdf{PdfAccessKind::classPdf, "class-3", "pdf-7"};
    struct Case {
        const char *what;
        std::optional<QString> pdfId;
        std::optional<QString> savedKey;
        std::optional<PdfAccessSource> source;
        std::optional<FeedbackTarget> expected;
    };
    // The e-book test comes before the source: the first row passes a course source too, yet the
    // target is book "5" without a parent. The batch row gives no pdf id, so "pdf-8" is taken from
    // the source.
    const std::vector<Case> cases{
        {"an e-book by its pdf id", QString("ebook-5"), std::nullopt, course, FeedbackTarget{"5", FeedbackKind::ebook, {}}},
        {"an e-book by its saved key", std::nullopt, QString("id:ebook-6"), std::nullopt,
         FeedbackTarget{"6", FeedbackKind::ebook, {}}},
        {"a course PDF", QString("pdf-9"), std::nullopt, course,
         FeedbackTarget{"pdf-9", FeedbackKind::pdf, FeedbackParent{FeedbackKind::course, "course-1"}}},
        {"a batch PDF", std::nullopt, std::nullopt, batch,
         FeedbackTarget{"pdf-8", FeedbackKind::pdf, FeedbackParent{FeedbackKind::practiceBatch, "batch-2"}}},
        {"a class PDF is not rated", QString("pdf-7"), std::nullopt, classPdf, std::nullopt},
        {"no source, no target", QString("pdf-7"), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(feedbackTarget(c.pdfId, c.savedKey, c.source), c.expected) << c.what;
}

TEST(PdfAppBarScroll, RunsOfOneDirection)
{
    // Each step: the offset, the zoom, and what the bar should do
    // (none: leave it). A step that asks for a change ends a run.
    struct Step {
        qreal offset;
        qreal zoom;
        std::optional<bool> expected;
    };
    struct Case {
        const char *what;
        std::vector<Step> steps;
    };
    // Offsets add up while the direction holds. In the first row 100 to 120 makes 20, not yet
    // enough, and 130 makes 30, which hides the bar. In the zoom row the jump to 140 would also
    // have made 40, but the new scale drops the run, and the 10 down and 10 up after it stay too
    // small.
    const std::vector<Case> cases{
        {"down 20 then 10 hides; up 30 shows again",
         {{100, 1, {}}, {120, 1, {}}, {130, 1, false}, {100, 1, true}}},
        {"down 20 and up 10 changes nothing", {{100, 1, {}}, {120, 1, {}}, {110, 1, {}}}},
        {"a zoom change resets the run without a change",
         {{100, 1, {}}, {120, 1, {}}, {140, 1.5, {}}, {150, 1.5, {}}, {140, 1.5, {}}}},
        {"the top always shows", {{100, 1, {}}, {110, 1, {}}, {0, 1, true}, {-20, 1, true}}},
        {"no movement changes nothing", {{50, 1, {}}, {50, 1, {}}, {50, 1, {}}}},
        {"a small step back restarts the run", {{100, 1, {}}, {110, 1, {}}, {105, 1, {}}, {125, 1, {}}, {135, 1, false}}},
    };
    for (const Case &c : cases) {
        AppBarScrollRun run;
        int index = 0;
        for (const Step &step : c.steps) {
            const std::optional<bool> wanted = run.onMoved(step.offset, step.zoom);
            EXPECT_EQ(wanted, step.expected) << c.what << ", step " << index;
            // The screen changes the bar, which starts a new run.
            if (wanted) run.reset();
            ++index;
        }
    }
}

// A reset clears the sum but keeps the last offset, 130 here. The next call at 100 can therefore
// count a full -30 and show the bar; with the offset forgotten it would be a mere starting point.
TEST(PdfAppBarScroll, UpRunRestartsAtTheDelta)
{
    AppBarScrollRun run;
    run.onMoved(100, 1);
    run.onMoved(130, 1); // hides
    run.reset();
    EXPECT_EQ(run.onMoved(100, 1), std::optional<bool>(true));
    EXPECT_EQ(run.run(), -30);
}

TEST(PdfMarginsBehindBar, InDocumentUnits)
{
    // Pixels are divided by the zoom, so a zero or infinite zoom has no usable margin.
    EXPECT_EQ(marginsBehindBar(0, 56, 0, {}).has_value(), false);
    EXPECT_EQ(marginsBehindBar(std::numeric_limits<qreal>::infinity(), 56, 0, {}).has_value(), false);
    // At zoom 2 the 56 pixel bar covers 56 / 2 = 28 units, and the 10 pixels below make 5.
    const auto first = marginsBehindBar(2, 56, 10, {});
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->top, 28);
    EXPECT_DOUBLE_EQ(first->bottom, 5);
    // Within half a unit: nothing to do.
    EXPECT_FALSE(marginsBehindBar(2, 56, 10, {28.3, 4.8}));
    // At zoom 1 the same pixels need 56 and 10 units, far from the 28 and 5 already set.
    EXPECT_TRUE(marginsBehindBar(1, 56, 10, {28, 5}));
}

TEST(PdfFitAfterRotation, TurnsAndTarget)
{
    // Orientation is compared, not size: with no other size there is no turn, and neither is there
    // between two landscape sizes.
    EXPECT_FALSE(turned(QSizeF(800, 600), std::nullopt));
    EXPECT_FALSE(turned(QSizeF(800, 600), QSizeF(1000, 700)));
    EXPECT_TRUE(turned(QSizeF(600, 800), QSizeF(800, 600)));
    EXPECT_TRUE(turned(QSizeF(800, 600), QSizeF(600, 800)));
    // Square counts as portrait.
    EXPECT_TRUE(turned(QSizeF(600, 600), QSizeF(601, 600)));

    // 400 pixels down at zoom 2 is document line 200; the new view is 600
    // high and a page fills it at 1.5: the middle of the view is 200 lower.
    const auto target = fitWidthTarget(400, 2, 600, 611, 1.5);
    ASSERT_TRUE(target);
    // The target is the horizontal middle, 611 / 2.
    EXPECT_DOUBLE_EQ(target->x, 305.5);
    EXPECT_DOUBLE_EQ(target->y, 400);
    EXPECT_DOUBLE_EQ(target->zoom, 1.5);
    // The fit zoom is a divisor in the vertical target, so zero yields none.
    EXPECT_FALSE(fitWidthTarget(400, 2, 600, 611, 0));
}

TEST(PdfAccessSourceArgument, ByReferenceOrEncoded)
{
    const PdfAccessSource course{PdfAccessKind::coursePdf, "course-1", "pdf-9"};
    EXPECT_EQ(PdfOpenSession::accessSourceFrom(QVariant::fromValue(std::make_shared<const PdfAccessSource>(course))), course);
    // The variant itself is not empty here, so the pointer inside needs its own null check.
    EXPECT_EQ(PdfOpenSession::accessSourceFrom(QVariant::fromValue(std::shared_ptr<const PdfAccessSource>())), std::nullopt);
    // Encoding and reading back must agree on all three fields, since the result is compared by
    // value.
    EXPECT_EQ(PdfOpenSession::accessSourceFrom(QVariant(course.encoded())), course);
    EXPECT_EQ(PdfOpenSession::accessSourceFrom(QVariant(QStringLiteral("nonsense"))), std::nullopt);
    EXPECT_EQ(PdfOpenSession::accessSourceFrom(QVariant()), std::nullopt);
}
