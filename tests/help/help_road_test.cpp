// The help centre in the whole program against the sample service: from the
// home tab's need-help link, an answer found by search and opened by
// keyboard, a ticket raised with a screenshot the test draws, answered from
// its sheet by keyboard, and the list read again after the reply.
#include "core/router/app_router.gr.h"
#include "support/program_fixture.h"
#include "support/recording_launcher.h"
#include "support/rich_text_keys.h"
#include "support/search_clear.h"
#include "utils/images/network_image_loader.h"
#include "utils/photos/app_helper.h"
#include "view_model/course_list_view_model.h"
#include "view_model/home_view_model.h"
#include "utils/toast/toast_controller.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlIncubationController>
#include <QScopeGuard>
#include <QPainter>
#include <QTemporaryDir>

namespace help_road_test {

// The desktop's file dialog cannot be driven here: the picker hands over
// the picture the test drew.
class DrawnPicker : public PhotoPicker {
public:
    QString path;
    QCoro::Task<std::optional<QString>> pickImage(bool, int quality, QSize maxSize) override
    {
        co_return reencode(path, quality, maxSize);
    }
};

class HelpRoad : public program_fixture::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A toast of an earlier case would still be on its way out, and the
        // home would start from the last case's data.
        ToastController::instance().reset();
        HomeViewModel::getInstance().reset();
        CourseListViewModel::getInstance().reset();
        QImage shot(2400, 1200, QImage::Format_RGB32);
        shot.fill(QColor("#F4F3F0"));
        QPainter(&shot).fillRect(200, 200, 900, 300, QColor("#1E7A47"));
        picker.path = folder.filePath("bank-message.png");
        shot.save(picker.path);
        previous = PhotoPicker::setInstance(&picker);
    }
    void TearDown() override
    {
        PhotoPicker::setInstance(previous);
        ProgramTest::TearDown();
        ToastController::instance().reset();
        HomeViewModel::getInstance().reset();
        CourseListViewModel::getInstance().reset();
    }
    // The service's help has one question more, of the refunds topic, with
    // `answer`; the program starts signed in, opens help and the question by
    // keyboard. Returns the question's row, or null when it was not reached.
    QQuickItem *openExtraQuestion(int order, const QString &question, const QString &answer)
    {
        QJsonObject help = QJsonDocument::fromJson(fake_api::FakeApiService::fixture(QStringLiteral("service/api/support/help.json")))
                               .object();
        QJsonObject data = help.value(QStringLiteral("data")).toObject();
        QJsonArray faqs = data.value(QStringLiteral("faqs")).toArray();
        faqs.append(QJsonObject{{QStringLiteral("topicId"), QStringLiteral("tp-refund")},
                                {QStringLiteral("order"), order},
                                {QStringLiteral("question"), question},
                                {QStringLiteral("answer"), answer}});
        data.insert(QStringLiteral("faqs"), faqs);
        help.insert(QStringLiteral("data"), data);
        service.on(QStringLiteral("GET"), QStringLiteral("/api/support/help"), fake_api::Reply::json(help));
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        startProgram();
        if (::testing::Test::HasFatalFailure() || !waitForRoute(QStringLiteral("MainRouteNew"))) return nullptr;
        if (!appRouter().push(HelpRoute()) || !arrive(QStringLiteral("HelpRoute"))) return nullptr;
        QQuickItem *row = scrollTo(QStringLiteral("helpList"), QStringLiteral("helpQuestion_Refunds|") + question);
        if (!row) return nullptr;
        row->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(view.get(), Qt::Key_Return);
        return row;
    }
    // Scrolls `list` (a Flickable) until the visible item `name` stands in
    // the middle of the window, clear of the shell's bars.
    QQuickItem *scrollTo(const QString &listName, const QString &name)
    {
        QQuickItem *list = find(listName);
        if (!list) return nullptr;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            QQuickItem *found = find(name, nullptr, 0);
            const test_env::ScrollBounds bounds = test_env::scrollBounds(list);
            const qreal at = list->property("contentY").toReal();
            if (found) {
                const QRectF r = found->mapRectToScene(QRectF(0, 0, found->width(), found->height()));
                if (r.top() >= 80 && r.bottom() <= view->height() - 160) return found;
                const qreal wanted = std::clamp<qreal>(at + r.center().y() - view->height() / 2, bounds.top, bounds.end);
                // At an end of the list (its footer) a row stands as near the
                // middle as it gets.
                if (qFuzzyCompare(1 + wanted, 1 + at) && list->mapRectToScene(QRectF(0, 0, list->width(), list->height())).contains(r))
                    return found;
                test_env::scrollContentTo(list, wanted);
            } else {
                // On down the list, and from its top again once at its end:
                // the answer that brings the row may come after the first pass.
                test_env::scrollContentTo(list, at >= bounds.end ? bounds.top : at + 300);
            }
            // The list makes the rows of a new place in steps, each after a
            // frame: a look before they are made, and a move on that cancels
            // them, would pass the row by on a slow machine. So frames are
            // asked for until they are made.
            QQmlIncubationController *incubation = view->engine()->incubationController();
            const bool made = waitUntil([&] {
                if (!incubation || incubation->incubatingObjectCount() == 0) return true;
                view->update();
                return false;
            });
            if (!made || !nextFrame()) return nullptr;
        }
        return nullptr;
    }

    // Sheets stand above the page, in the window's overlay.
    QQuickItem *inSheet(const QString &name) const { return find(name, view->contentItem(), 0); }
    int calls(const QString &method, const QString &path) const
    {
        int count = 0;
        for (const auto &r : service.requestsTo(path))
            if (r.method == method) ++count;
        return count;
    }

    QTemporaryDir folder;
    DrawnPicker picker;
    PhotoPicker *previous = nullptr;
};

} // namespace help_road_test

using namespace help_road_test;

TEST_F(HelpRoad, FromHomeToAnAnswerARaisedTicketAndItsReply)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    QQuickItem *link = scrollTo(QStringLiteral("homeScroll"), QStringLiteral("helpCentreLink"));
    ASSERT_NE(link, nullptr);
    // By keyboard: the link takes Enter.
    link->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("HelpRoute")));
    // Both loads landed: the tickets and the service's topics.
    ASSERT_TRUE(find(QStringLiteral("helpTicket_tk-1042"), nullptr, 20000));
    ASSERT_TRUE(find(QStringLiteral("helpChip_Refunds"), nullptr, 20000));
    ASSERT_TRUE(atRest());
    // Once what the arrival set moving has ended, the page draws nothing.
    EXPECT_TRUE(waitUntil([&] { return framesAtRest() == 0; }, 20000));
    grabThemes(QStringLiteral("help"), QStringLiteral("road_centre"), {400, 1300});

    // Search, then open the answer by keyboard.
    QQuickItem *field = find(QStringLiteral("helpSearchField"));
    ASSERT_NE(field, nullptr);
    type(field, QStringLiteral("refund"));
    QQuickItem *refund = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        refund = find(QStringLiteral("helpQuestion_Refunds|Can I get a refund?"), nullptr, 0);
        return refund && !find(QStringLiteral("helpQuestion_Payments|Which payment methods work?"), nullptr, 0);
    }));
    refund->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { QQuickItem *a = find(QStringLiteral("helpAnswer"), nullptr, 0); return a && a->height() > 10; }));
    grabThemes(QStringLiteral("help"), QStringLiteral("road_answer"), {400, 1300});
    ASSERT_TRUE(click(find(QStringLiteral("helpSearchClear"))));

    // Raise a ticket with the drawn screenshot: it is listed first.
    QQuickItem *raise = scrollTo(QStringLiteral("helpList"), QStringLiteral("helpRaiseTicket"));
    ASSERT_NE(raise, nullptr);
    ASSERT_TRUE(tapUntil(raise, [&] { return inSheet(QStringLiteral("raiseChip_Payments")) != nullptr; }));
    ASSERT_TRUE(click(inSheet(QStringLiteral("raiseChip_Payments"))));
    type(inSheet(QStringLiteral("raiseSubject")), QStringLiteral("My new question"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    for (const QChar c : QStringLiteral("Raised from the help centre.")) QTest::keyClick(view.get(), c.toLatin1());
    ASSERT_TRUE(click(inSheet(QStringLiteral("ticketAddScreenshot"))));
    ASSERT_TRUE(waitUntil([&] { return inSheet(QStringLiteral("ticketScreenshotName")) != nullptr; }, 20000));
    grabThemes(QStringLiteral("help"), QStringLiteral("road_raise"), {400, 1300});
    ASSERT_TRUE(click(inSheet(QStringLiteral("raiseTicketButton"))));
    ASSERT_TRUE(waitUntil([&] { return calls("POST", "/api/support/tickets") == 1; }, 20000));
    EXPECT_EQ(requestsHolding("/api/support/tickets", "\"attachmentUrl\":\"https://zolvani.com/files/uploads/screenshot.jpg\""), 1);
    // The uploaded picture fits within 2000 px.
    const QByteArray uploaded = service.requestsTo("/api/support-chat/uploads").last().formParts.value("file").body;
    EXPECT_EQ(QImage::fromData(uploaded).size(), QSize(2000, 1000));
    QQuickItem *raised = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (raised = find(QStringLiteral("helpTicket_tk-1050"), nullptr, 0)) != nullptr; }, 20000));
    QQuickItem *older = find(QStringLiteral("helpTicket_tk-1042"), nullptr, 0);
    if (older) EXPECT_LT(raised->mapToScene(QPointF()).y(), older->mapToScene(QPointF()).y());

    // Its sheet: a reply by keyboard, then the list is read again.
    raised = scrollTo(QStringLiteral("helpList"), QStringLiteral("helpTicket_tk-1050"));
    ASSERT_NE(raised, nullptr);
    ASSERT_TRUE(tapUntil(raised, [&] { return inSheet(QStringLiteral("ticketComposer")) != nullptr; }));
    QQuickItem *reply = inSheet(QStringLiteral("ticketReplyField"));
    ASSERT_NE(reply, nullptr);
    type(reply, QStringLiteral("Adding the bank message."));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QQuickItem *send = inSheet(QStringLiteral("ticketSendReply"));
    ASSERT_TRUE(waitUntil([&] { return send->hasActiveFocus(); }));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo("/api/support/tickets/tk-1050/replies").size() == 1
                                       && inSheet(QStringLiteral("ticketNoReply")) == nullptr; }, 20000));
    grabThemes(QStringLiteral("help"), QStringLiteral("road_replied"), {400, 1300});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // A reply went: the list is read again.
    ASSERT_TRUE(waitUntil([&] { return calls("GET", "/api/support/tickets") == 2; }, 20000));
    EXPECT_EQ(appRouter().currentRouteName(), "HelpRoute");
}

// The help centre's search clears by its button, by keyboard or pointer,
// and every topic's questions are listed again.
TEST_F(HelpRoad, TheSearchClearsByItsButton)
{
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    ASSERT_TRUE(appRouter().push(HelpRoute()));
    ASSERT_TRUE(arrive(QStringLiteral("HelpRoute")));
    ASSERT_TRUE(find(QStringLiteral("helpChip_Refunds"), nullptr, 20000));
    view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const auto everyQuestion = [&] {
        return find(QStringLiteral("helpQuestion_Payments|Which payment methods work?"), nullptr, 0) != nullptr;
    };
    ASSERT_TRUE(waitUntil(everyQuestion));
    support::walkSearchClear(view.get(), find(QStringLiteral("helpSearchField")), QStringLiteral("helpSearchClear"), currentPage(),
                             everyQuestion);
}

// A help answer from the service whose markup points a picture at another
// host is shown as its words, and that host hears nothing: the picture never
// reaches the rich text that would fetch it.
TEST_F(HelpRoad, AnAnswerWithARemotePictureShowsItsTextAndFetchesNothing)
{
    fake_api::FakeApiService tracker;
    ASSERT_TRUE(tracker.isListening());
    tracker.on(QStringLiteral("GET"), QStringLiteral("/*"),
               fake_api::Reply::text(fake_api::FakeApiService::fixture(QStringLiteral("service/maths/images/cubes.png")), "image/png"));
    const QString answerHtml =
         QStringLiteral("<p onclick=\"x()\">Refunds reach your bank in <b>5 days</b>.<img src=\"%1/pixel.png\" width=\"4000\" "
                        "height=\"4000\"><script>document.title='x'</script></p>")
             .arg(tracker.baseUrl());
    QQuickItem *question = openExtraQuestion(2, QStringLiteral("Is my refund on its way?"), answerHtml);
    ASSERT_NE(question, nullptr);
    QQuickItem *answer = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        answer = find(QStringLiteral("helpAnswer"), nullptr, 0);
        return answer && answer->height() > 10;
    }));
    const QString shown = answer->property("html").toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Refunds reach your bank in <b>5 days</b>."))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("<img"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("script"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("onclick"))) << shown.toStdString();
    // The answer is laid out at its words' size, not the picture's.
    EXPECT_LT(answer->height(), 400);

    // A picture asked of the same host after the answer was laid out goes
    // through the loader the answer's pictures use: once it has arrived,
    // anything the answer had asked for would have been sent before it.
    QObject context;
    bool arrived = false;
    NetworkImageLoader::htmlImages().fetch(QUrl(tracker.baseUrl() + QStringLiteral("/sentinel.png")), &context, {},
                                           [&](const QByteArray &bytes, const QString &) { arrived = !bytes.isEmpty(); });
    ASSERT_TRUE(waitUntil([&] { return arrived; }, 20000));
    QStringList asked;
    for (const fake_api::RecordedRequest &r : tracker.requests()) asked.append(r.path);
    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "/sentinel.png");
}

// An answer's links are stops of the keyboard after its question: Tab walks
// them in order, each ringed where it is drawn, Shift+Tab walks them back,
// and Enter opens one through the program's launcher. Links to a script or
// a file are words only.
TEST_F(HelpRoad, AnAnswersLinksAreReachedAndOpenedByKeyboard)
{
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    const auto restore = qScopeGuard([previous] { LinkLauncher::setInstance(previous); });
    const QString answerHtml =
         QStringLiteral("<p>Read <a href=\"https://zolvani.com/refunds\">the refund rules</a>, <a href=\"javascript:alert(1)\">run "
                        "this</a>, <a href=\"file:///etc/passwd\">open this</a>, or <a href=\"mailto:support@zolvani.com\">write to "
                        "us</a>.</p>");
    QQuickItem *question = openExtraQuestion(3, QStringLiteral("Where do I ask about a refund?"), answerHtml);
    ASSERT_NE(question, nullptr);
    QQuickItem *answer = nullptr;
    const QStringList addresses{"https://zolvani.com/refunds", "mailto:support@zolvani.com"};
    ASSERT_TRUE(waitUntil([&] {
        answer = find(QStringLiteral("helpAnswer"), question->parentItem(), 0);
        return answer && rich_text_keys::addressesOf(answer) == addresses;
    }));

    ASSERT_TRUE(rich_text_keys::tabTo(view.get(), answer, false, 1)) << "the answer's links follow its question";
    ASSERT_NO_FATAL_FAILURE(rich_text_keys::walkLinks(view.get(), answer, addresses));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return launcher.launched.size() == 1; }));
    EXPECT_EQ(launcher.launched.first(), addresses.first());
    for (const QString &asked : launcher.asked + launcher.launched)
        EXPECT_FALSE(asked.startsWith("javascript") || asked.startsWith("file")) << asked.toStdString();
}
