// The feedback sheet opened for real offscreen through its QML opener, on
// the loopback service: what it preselects, the road from a star to the
// saved result, refusals, failures and the rate entry. Grabs in light and
// dark go under build/…/grabs/feedback.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "../design/qml_support.h"
#include "core/router/app_router.h"
#include "network/network_fixture.h"
#include "repository/feedback_repository.h"
#include "support/quick_input.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"

#include <QDir>
#include <atomic>
#include <memory>
#include <QJsonArray>

namespace feedback_sheet_test {

using Reply = fake_api::Reply;

// The page stands in for a real screen. Its done callback turns an undefined result into "closed"
// and counts its calls, so a test can wait for results to reach 1 and then read result. It returns
// early when root is already gone, as a callback can come while the window is torn down. The 2
// passed to showTest is the attempt that later appears in the saved body. The rate entry sits on
// the same page and makes its own read of kind pdf, so the service sees reads from both the entry
// and a sheet.
const char *const host = R"(
import QtQuick
import Zolvani

Rectangle {
    id: root
    color: AppColors.backgroundColor
    property var result: "none"
    property int results: 0
    function openTest(initialRating, withParent) {
        FeedbackSheets.showTest(root, 2, initialRating, withParent ? {kind: "course", id: "c-1"} : null,
                                "t-1", "SSC CGL Tier 1 Mock 01 with a long name that needs two lines to show", done)
    }
    function openClass() { FeedbackSheets.showClass(root, "cl-1", "Algebra basics", "c-9", done) }
    function done(saved) { if (!root) return; root.result = saved === undefined ? "closed" : saved; root.results++ }
    FeedbackRateEntry {
        objectName: "rateEntry"
        y: 600
        kind: "pdf"; itemId: "pdf-1"; title: "Notes"
        parentKind: "course"; parentId: "c-1"
        builder: Component {
            Text {
                objectName: "rateEntryFace"
                property var entry
                text: entry ? (entry.rating > 0 ? entry.rating + " stars" : "Rate") : ""
            }
        }
    }
    ToastOverlay { }
}
)";

// Tests and classes get the same three topics; no other kind has a list here.
QJsonObject tagsReply()
{
    const QJsonArray tags{QJsonObject{{"code", "hard"}, {"label", "Too hard"}},
                          QJsonObject{{"code", "typos"}, {"label", "Typos in questions"}},
                          QJsonObject{{"code", "time"}, {"label", "Not enough time"}}};
    return QJsonObject{{"state", 200}, {"data", QJsonObject{{"test", tags}, {"class", tags}}}};
}

class FeedbackSheetTest : public network_test::NetworkTest {
protected:
    // The replies have to be registered before the window is built, because the rate entry on the
    // page reads its rating by itself. The singletons are reset first so that the page starts from
    // the default theme, no toasts and an empty topic cache.
    void SetUp() override
    {
        NetworkTest::SetUp();
        appRouter().resetForTest();
        ThemeSettings::instance().reset();
        ToastController::instance().reset();
        FeedbackRepository::dropTagCache();
        service.on("GET", "/api/feedback/tags", Reply::json(tagsReply()));
        service.on("GET", "/api/feedback/mine", Reply::json(QJsonObject{{"state", 200}}));
        window = std::make_unique<QmlWindow>(host, QSize(420, 760));
        // A page that fails to load leaves no root. A fatal failure in SetUp skips the test body,
        // but TearDown still runs.
        ASSERT_TRUE(window->root);
    }
    void TearDown() override
    {
        // The window goes first, so no QML item is left to react while the singletons under it are
        // reset.
        window.reset();
        ToastController::instance().reset();
        ThemeSettings::instance().reset();
        appRouter().resetForTest();
        FeedbackRepository::dropTagCache();
        NetworkTest::TearDown();
    }

    // Gives the first visible item of that name, or null. Hidden items don't count, so a null
    // result is how the tests show that something is not on screen. Where a property is read
    // straight from the result, the item has to be visible already, hence the waits before those
    // lines.
    QQuickItem *item(const QString &name) const
    {
        for (QQuickItem *found : window->items(name))
            if (found->isVisible()) return found;
        return nullptr;
    }
    QObject *sheet() const
    {
        // Looks through the window's child objects at every depth. It gives null when no sheet
        // object is left, which tests wait for after closing one.
        const auto found = window->window->findChildren<QObject *>("feedbackSheet");
        return found.isEmpty() ? nullptr : found.first();
    }
    // Ready means two things: the sheet's state holder has finished loading, and the sheet is
    // fully open, so that a tap lands where the item will stay. The sheet is looked up again on
    // every poll because it may not exist at first. After five seconds this returns false, which
    // the callers assert on.
    bool waitReady()
    {
        return QTest::qWaitFor([&] {
            QObject *s = sheet();
            QObject *c = s ? s->property("cubit").value<QObject *>() : nullptr;
            return c && c->property("status").toString() == "ready" && s->property("opened").toBool();
        }, 5000);
    }
    void tap(QQuickItem *target)
    {
        // A fatal assertion only leaves this helper, and it needs the void return type; the
        // calling test goes on with its next line.
        ASSERT_NE(target, nullptr);
        // Clicks the middle of the item in window coordinates: an unscaled item of 40 by 40 at
        // (100, 200) is clicked at (120, 220).
        const QPointF c = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window->window.get(), Qt::LeftButton, {}, c.toPoint());
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &entry : ToastController::instance().entries()) texts << entry.message;
        return texts;
    }
    // Saves one picture per theme, with _light or _dark added to the name, and leaves the theme
    // light for the steps that follow. If a wait fails the helper returns early, and TearDown
    // resets the theme.
    void grabBoth(const QString &name)
    {
        for (const bool dark : {false, true}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark
                                                        : ThemeSettings::ThemeMode::Light);
            QObject *s = sheet();
            // Without a sheet there is nothing to wait for; with one, the picture is taken only
            // once it is fully open.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !s || s->property("opened").toBool(); }, 20000));
            const QString file = test_grabs::path(QStringLiteral("feedback"), name + (dark ? "_dark" : "_light"));
            QImage shot;
            // The grab can come back empty, so it is repeated until there is an image.
            ASSERT_TRUE(QTest::qWaitFor([&] { shot = window->window->grabWindow(); return !shot.isNull(); }, 20000));
            // Not fatal, so a light picture that can't be saved doesn't cost the dark one.
            EXPECT_TRUE(test_grabs::save(shot, file)) << file.toStdString();
        }
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
    }

    // Held by pointer so that TearDown can end it at a chosen moment and a test can build a second
    // one after changing the replies.
    std::unique_ptr<QmlWindow> window;
};

} // namespace feedback_sheet_test

using feedback_sheet_test::FeedbackSheetTest;
using feedback_sheet_test::Reply;

TEST_F(FeedbackSheetTest, AStarToTheSavedResult)
{
    service.on("PUT", "/api/feedback",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"rating", 2}, {"tags", QJsonArray{"typos"}},
                                                            {"note", "Question 4"}}}}));
    // The functions of the page are called by name, and their untyped parameters take QVariant
    // values. This call preselects four stars and passes the course as parent.
    QMetaObject::invokeMethod(window->root, "openTest", Q_ARG(QVariant, 4), Q_ARG(QVariant, true));
    ASSERT_TRUE(waitReady());
    const QUrlQuery mine = service.requestsTo("/api/feedback/mine").last().query;
    EXPECT_EQ(mine.queryItemValue("parentKind"), "course");
    EXPECT_EQ(mine.queryItemValue("parentId"), "c-1");

    // Four stars preselected, no topics for a good rating.
    EXPECT_EQ(item("feedbackHeading")->property("text").toString(), "Test feedback");
    EXPECT_EQ(item("feedbackQuestion")->property("text").toString(), "How was this test?");
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(item(QString("feedbackStar%1").arg(n))->property("filled").toBool(), n <= 4) << n;
    EXPECT_EQ(item("feedbackStar1")->property("label").toString(), "1 star");
    EXPECT_EQ(item("feedbackStar3")->property("label").toString(), "3 stars");
    // The topics depend on the rating: none at four stars, while the two-star step below and the
    // stored three stars in the editing test both show them.
    EXPECT_EQ(item("feedbackTopics"), nullptr);
    grabBoth("test_four_stars");

    tap(item("feedbackStar2"));
    // The topics appear only after the star is handled, and the next tap needs its target to
    // exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("feedbackTopic_typos") != nullptr; }, 20000));
    // The item name ends in the topic's code, not its label.
    tap(item("feedbackTopic_typos"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("feedbackTopic_typos")->property("selected").toBool(); }, 20000));
    QQuickItem *note = item("feedbackNote");
    // Key events go to the item with active focus, so the note needs it before any typing.
    note->forceActiveFocus();
    test_env::typeText(window->window.get(), "Question 4");
    grabBoth("test_two_stars_topic");

    tap(item("feedbackSend"));
    // One result means that done has run; until then result still holds "none".
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->root->property("results").toInt() == 1; }, 20000));
    const QVariantMap saved = window->root->property("result").toMap();
    EXPECT_EQ(saved.value("rating").toInt(), 2);
    EXPECT_EQ(saved.value("note").toString(), "Question 4");
    const QJsonObject body = service.requestsTo("/api/feedback").last().json();
    EXPECT_EQ(body.value("rating").toInt(), 2);
    // The body carries the code "typos", though the student sees the label "Typos in questions".
    EXPECT_EQ(body.value("tags").toArray(), QJsonArray{"typos"});
    EXPECT_EQ(body.value("note").toString(), "Question 4");
    EXPECT_EQ(body.value("attempt").toInt(), 2);
    EXPECT_TRUE(toasts().contains("Thanks for your feedback"));
    // The callback can come before the sheet object is gone, so its end is waited for separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet() == nullptr; }, 20000));
}

TEST_F(FeedbackSheetTest, SendingWithoutAStarOnlyHints)
{
    // openClass passes no rating, so the sheet opens without a star.
    QMetaObject::invokeMethod(window->root, "openClass");
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(item("feedbackHeading")->property("text").toString(), "Class feedback");
    tap(item("feedbackSend"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts().contains("Tap a star to rate the class"); }, 20000));
    // The sheet has already asked for the rating and the topics by now, but those have longer
    // paths; only a save goes to this one.
    EXPECT_TRUE(service.requestsTo("/api/feedback").isEmpty());
    EXPECT_NE(sheet(), nullptr);

    // Closing gives no result.
    tap(item("feedbackClose"));
    // A count of exactly 1 also shows that the hint before it reported no result to the page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->root->property("results").toInt() == 1; }, 20000));
    EXPECT_EQ(window->root->property("result").toString(), "closed");
}

TEST_F(FeedbackSheetTest, AStoredRatingOpensForEditing)
{
    // The stored tag "old" is not among the topics on offer; the sheet still has to become ready
    // with it.
    service.on("GET", "/api/feedback/mine",
               Reply::json(QJsonObject{{"state", 200},
                                       {"data", QJsonObject{{"rating", 3}, {"tags", QJsonArray{"time", "old"}},
                                                            {"note", "Too few minutes"}}}}));
    // The opener passes 0 stars, so the three filled ones can only come from the stored rating.
    QMetaObject::invokeMethod(window->root, "openTest", Q_ARG(QVariant, 0), Q_ARG(QVariant, false));
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(item("feedbackHeading")->property("text").toString(), "Edit your rating");
    EXPECT_TRUE(item("feedbackStar3")->property("filled").toBool());
    EXPECT_FALSE(item("feedbackStar4")->property("filled").toBool());
    EXPECT_TRUE(item("feedbackTopic_time")->property("selected").toBool());
    EXPECT_FALSE(item("feedbackTopic_hard")->property("selected").toBool());
    EXPECT_EQ(item("feedbackNote")->property("text").toString(), "Too few minutes");
    grabBoth("test_edit");
}

TEST_F(FeedbackSheetTest, ARefusalShowsItsReasonAndWhatWasGivenReadOnly)
{
    service.on("GET", "/api/feedback/mine",
               Reply::json(QJsonObject{{"state", 200}, {"canGiveFeedback", false}, {"reason", "no_attempt"},
                                       {"data", QJsonObject{{"rating", 2}, {"tags", QJsonArray{"hard"}},
                                                            {"note", "Hard"}}}}));
    QMetaObject::invokeMethod(window->root, "openTest", Q_ARG(QVariant, 5), Q_ARG(QVariant, true));
    ASSERT_TRUE(waitReady());
    // A rating is stored, yet the heading doesn't offer to edit it, because the student may not
    // change it.
    EXPECT_EQ(item("feedbackHeading")->property("text").toString(), "Test feedback");
    EXPECT_EQ(item("feedbackRefusal")->property("text").toString(),
              "You can rate this test once you have submitted it.");
    EXPECT_TRUE(item("feedbackStar2")->property("filled").toBool());
    EXPECT_FALSE(item("feedbackStar4")->isEnabled());
    EXPECT_TRUE(item("feedbackNote")->property("readOnly").toBool());
    // With nothing to change there is no send button, and no counter under the read-only note.
    EXPECT_EQ(item("feedbackSend"), nullptr);
    EXPECT_EQ(item("feedbackNoteCounter"), nullptr);
    grabBoth("test_refused_rated");

    // Without a stored rating the sentence stands alone.
    tap(item("feedbackClose"));
    // The first sheet must be gone before the second opens: sheet() takes the first one it finds,
    // and waitReady() could otherwise be satisfied by the closing one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet() == nullptr; }, 20000));
    service.on("GET", "/api/feedback/mine",
               Reply::json(QJsonObject{{"state", 200}, {"canGiveFeedback", false}, {"reason", "no_access"}}));
    QMetaObject::invokeMethod(window->root, "openTest", Q_ARG(QVariant, 5), Q_ARG(QVariant, true));
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(item("feedbackRefusal")->property("text").toString(), "You need access to this test to rate it.");
    // Five stars were passed to the opener, but with nothing stored a refusal shows neither stars
    // nor a question.
    EXPECT_EQ(item("feedbackStar1"), nullptr);
    EXPECT_EQ(item("feedbackQuestion"), nullptr);
}

TEST_F(FeedbackSheetTest, AFailedLoadOffersTryAgain)
{
    // The sheet's first read is refused, the next one answers; the rate
    // entry of the page (kind pdf) reads on its own.
    auto testReads = std::make_shared<std::atomic<int>>(0);
    // The handler holds the counter by shared pointer, because it stays registered with the
    // service after the test body has ended.
    service.on("GET", "/api/feedback/mine", [testReads](const fake_api::RecordedRequest &request) {
        // The kind is tested first, so reads by the rate entry don't move the counter. The first
        // test read sees 0 and is refused; the retry sees 1 and gets the success.
        if (request.query.queryItemValue("kind") == "test" && (*testReads)++ == 0)
            return Reply::json(QJsonObject{{"state", 403}, {"msg", "Buy this series to rate it"}});
        return Reply::json(QJsonObject{{"state", 200}});
    });
    QMetaObject::invokeMethod(window->root, "openTest", Q_ARG(QVariant, 0), Q_ARG(QVariant, false));
    // waitReady() can't serve here, since it needs the status "ready" that a failed load doesn't
    // reach.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("feedbackError") != nullptr; }, 20000));
    // The sheet shows the message of the service itself.
    EXPECT_EQ(item("feedbackError")->property("text").toString(), "Buy this series to rate it");
    grabBoth("test_load_failed");
    tap(item("feedbackRetry"));
    ASSERT_TRUE(waitReady());
    EXPECT_NE(item("feedbackStar1"), nullptr);
}

TEST_F(FeedbackSheetTest, TheRateEntryShowsTheStoredRatingAndTakesANewOne)
{
    // The entry's own read (kind pdf) answers with a rating of 4.
    service.on("GET", "/api/feedback/mine", [](const fake_api::RecordedRequest &request) {
        if (request.query.queryItemValue("kind") == "pdf")
            return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"rating", 4}}}});
        return Reply::json(QJsonObject{{"state", 200}});
    });
    // The window from SetUp was built while the plain reply was registered. A new one is needed
    // for the entry to read under the new handler.
    window = std::make_unique<QmlWindow>(feedback_sheet_test::host, QSize(420, 760));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("rateEntryFace") != nullptr; }, 20000));
    // The text is read as soon as the face is visible, so the entry must not appear before its
    // stored rating is in.
    EXPECT_EQ(item("rateEntryFace")->property("text").toString(), "4 stars");
    const QUrlQuery query = service.requestsTo("/api/feedback/mine").last().query;
    EXPECT_EQ(query.queryItemValue("id"), "pdf-1");
    EXPECT_EQ(query.queryItemValue("parentId"), "c-1");

    QObject *entry = window->find("rateEntry");
    ASSERT_NE(entry, nullptr);
    service.on("PUT", "/api/feedback",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"rating", 5}}}}));
    // The entry opens the sheet with its own kind, item and parent; the stored 4 makes it an edit.
    QMetaObject::invokeMethod(entry, "open");
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(item("feedbackHeading")->property("text").toString(), "Edit your rating");
    tap(item("feedbackStar5"));
    tap(item("feedbackSend"));
    // The GET handler still answers 4, so the 5 can only come from the saved result. The face is
    // looked up on each poll and may be null in between.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("rateEntryFace") &&
                                             item("rateEntryFace")->property("text").toString() == "5 stars"; },
                                5000));

    // Re-targeted: the old answer is dropped at once; an item the student
    // may not rate keeps the entry hidden.
    service.on("GET", "/api/feedback/mine",
               Reply::json(QJsonObject{{"state", 200}, {"canGiveFeedback", false}}));
    // Changing the id alone starts a new read, so the reply for it is registered first.
    entry->setProperty("itemId", "pdf-2");
    // Checked in the same turn, before an answer could arrive: the 5 stars of the earlier item
    // must not stay visible under the new id.
    EXPECT_FALSE(entry->property("shown").toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/feedback/mine").last().query.queryItemValue("id") == "pdf-2"; }, 20000));
    EXPECT_FALSE(entry->property("shown").toBool());
}
