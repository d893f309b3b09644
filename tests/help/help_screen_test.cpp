// The help centre opened offscreen on the sample world: answers by search,
// topic and keyboard, a ticket raised through its sheet, a ticket's sheet
// read and answered, the sheets' edge cases. Grabs at 400 and 1300 px in
// light and dark go under build/…/grabs/help.
#include "../design/qml_support.h"
#include "core/router/app_router.h"
#include "network/network_fixture.h"
#include "support/grabs.h"
#include "support/held_replies.h"
#include "support/quick_input.h"
#include "support/test_paths.h"
#include "utils/photos/app_helper.h"
#include "utils/theme/theme_settings.h"
#include "utils/toast/toast_controller.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

namespace help_screen_test {

using Reply = fake_api::Reply;

// The page under test fills the window. ToastOverlay is declared after it, so toasts are drawn
// above the page.
const char *const host = R"(
import QtQuick
import Zolvani

Rectangle {
    color: AppColors.backgroundColor
    HelpScreen { anchors.fill: parent }
    ToastOverlay { }
}
)";

// Answers a pick at once with the path in `answer`. The flag, quality and size limit are ignored,
// so the file goes on exactly as drawn and keeps its own name, which the upload check in the raise
// case relies on.
class GivenPicker : public PhotoPicker {
public:
    QString answer;
    QCoro::Task<std::optional<QString>> pickImage(bool, int, QSize) override
    {
        // The optional holds a value whatever `answer` is, even an empty string. This picker
        // therefore cannot play a pick the user cancelled; that would need std::nullopt.
        std::optional<QString> given = answer;
        co_return given;
    }
};

// Each case gets a fresh service and page, but the router, theme, toasts and photo picker are
// shared by the whole process. They are put back both before and after a case, so one that stops
// halfway leaves nothing behind for the next.
class HelpScreenTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        appRouter().resetForTest();
        ThemeSettings::instance().reset();
        ToastController::instance().reset();
        // The sample answers are in place before a case begins. A case that wants another reply
        // sets it with service.on() before the request goes out, which for the lists the page
        // loads means before its window is built.
        service.serveFolder(test_paths::source("/tests/data/service"));
        QImage shot(640, 400, QImage::Format_RGB32);
        shot.fill(QColor("#3A6EA5"));
        shot.save(dir.filePath("payment.png"));
        picker.answer = dir.filePath("payment.png");
        // The picker is a member of the fixture and dies with it, so the one it displaces is kept
        // for TearDown to put back.
        previousPicker = PhotoPicker::setInstance(&picker);
    }
    void TearDown() override
    {
        // The page goes first: its bindings and pending work must not see the picker, toasts,
        // theme and router change beneath them.
        window.reset();
        PhotoPicker::setInstance(previousPicker);
        ToastController::instance().reset();
        ThemeSettings::instance().reset();
        appRouter().resetForTest();
        NetworkTest::TearDown();
    }
    // Returns once a ticket of the sample list is on the page, so the tickets have loaded by then.
    // A case that serves other tickets cannot wait for this one and builds its window itself.
    void open(QSize size = QSize(400, 800))
    {
        window = std::make_unique<QmlWindow>(host, size);
        ASSERT_TRUE(window->root);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item("helpTicket_tk-1042") != nullptr; }, 20000));
    }
    // Several objects can share a name, so the first visible one is taken. Null means that none is
    // built or that all are hidden. Visible does not mean on screen: a row scrolled past the
    // window's edge still counts, which is why reach() exists.
    QQuickItem *item(const QString &name) const
    {
        for (QQuickItem *found : window->items(name))
            if (found->isVisible()) return found;
        return nullptr;
    }
    // Clicks the middle of the item through the window, so whatever lies on top there gets the
    // click. The item has to be inside the window already; a null target fails the case and clicks
    // nothing.
    void tap(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        const QPointF c = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window->window.get(), Qt::LeftButton, {}, c.toPoint());
    }
    // Scrolls the page's list until `name` stands wholly inside the window.
    QQuickItem *reach(const QString &name)
    {
        auto *list = qobject_cast<QQuickItem *>(window->find<QObject>("helpList"));
        if (!list) return nullptr;
        // Looks the item up afresh each time, since the list may drop and rebuild rows while it
        // scrolls and a kept pointer could go stale.
        auto inside = [&] {
            QQuickItem *found = item(name);
            if (!found) return false;
            const QRectF r = found->mapRectToScene(QRectF(0, 0, found->width(), found->height()));
            return r.top() >= 0 && r.bottom() <= window->window->height();
        };
        // A list view's content need not begin at 0: its origin moves as rows are built and their
        // sizes become known. The top is therefore read from originY.
        list->setProperty("contentY", list->property("originY"));
        // Steps are kept shorter than the window so that a row is not jumped over, and events run
        // after each one so the list can build what came into view. With the list at the top of an
        // 800 px window and its origin at 0, a row at 900 to 980 ends at 860 after one step and at
        // 740 after two, where the loop stops.
        while (!inside() && !list->property("atYEnd").toBool()) {
            list->setProperty("contentY", list->property("contentY").toReal() + 120);
            QCoreApplication::processEvents();
        }
        // The loop also ends at the bottom of the list, where the row may or may not be in view,
        // so it is checked once more. Null means it was never wholly inside.
        return inside() ? item(name) : nullptr;
    }
    bool sheetOpen() const
    {
        const auto frames = window->window->findChildren<QObject *>("zvSheet");
        // A sheet's object can exist while it is closed, so its `opened` property decides, not its
        // presence.
        for (QObject *f : frames)
            if (f->property("opened").toBool()) return true;
        return false;
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &entry : ToastController::instance().entries()) texts << entry.message;
        return texts;
    }
    // Saves the window in light, then dark: "centre_400" gives centre_400_light and
    // centre_400_dark. A grab can come back null while the window has nothing to show yet, so it
    // is repeated until it holds a picture.
    void grabBoth(const QString &name)
    {
        for (const bool dark : {false, true}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            const QString file = test_grabs::path(QStringLiteral("help"), name + (dark ? "_dark" : "_light"));
            QImage shot;
            ASSERT_TRUE(QTest::qWaitFor([&] { shot = window->window->grabWindow(); return !shot.isNull(); }, 20000));
            EXPECT_TRUE(test_grabs::save(shot, file)) << file.toStdString();
        }
        // The loop ends in dark; the rest of the case goes on in light.
        ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
    }

    QTemporaryDir dir;
    GivenPicker picker;
    PhotoPicker *previousPicker = nullptr;
    std::unique_ptr<QmlWindow> window;
};

} // namespace help_screen_test

using namespace help_screen_test;

TEST_F(HelpScreenTest, ServerAnswersBySearchTopicAndKeyboard)
{
    ThemeSettings::instance().setReduceMotion(true);
    open();
    // The service's topics with questions; the empty one shows no chip.
    EXPECT_NE(item("helpChip_Payments"), nullptr);
    EXPECT_EQ(item("helpChip_Exam forms"), nullptr);
    // This header tells which list is shown: "Questions" for all, the topic's label once a chip is
    // picked, "Results" during a search.
    EXPECT_EQ(item("helpQuestionsHeader")->property("title").toString(), "Questions");
    grabBoth("centre_400");

    tap(item("helpChip_Refunds"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("helpQuestionsHeader")->property("title").toString() == "Refunds"; }, 20000));
    // A question's row is named by its topic's label, a bar and the question's text, so the same
    // question under two topics would still have two names.
    QQuickItem *refund = item("helpQuestion_Refunds|Can I get a refund?");
    ASSERT_NE(refund, nullptr);
    // By keyboard: focus on the row, Enter opens it.
    refund->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window->window.get(), Qt::Key_Return);
    // The box can be there before it has its full height, so the height is waited for as well. On
    // closing, either a missing box or one of height 0 will do.
    ASSERT_TRUE(QTest::qWaitFor([&] { QQuickItem *a = item("helpAnswerBox"); return a && a->height() > 20; }, 20000));
    grabBoth("answer_open_400");
    QTest::keyClick(window->window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { QQuickItem *a = item("helpAnswerBox"); return !a || a->height() == 0; }, 20000));

    tap(item("helpChip_All"));
    QQuickItem *field = item("helpSearchField");
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    // The leading spaces and the capital are deliberate: the message below must show the words
    // trimmed but in the case they were typed.
    test_env::typeText(window->window.get(), "  Zebra");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem *none = item("helpNoAnswers");
        return none && none->property("text").toString() == "No answers match “Zebra”. Chat with us below.";
    }, 20000));
    EXPECT_EQ(item("helpQuestionsHeader")->property("title").toString(), "Results");
    tap(item("helpSearchClear"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("helpNoAnswers") == nullptr; }, 20000));
}

TEST_F(HelpScreenTest, RaiseWithAScreenshotPutsTheTicketFirst)
{
    open(QSize(1300, 800));
    grabBoth("centre_1300");
    tap(reach("helpRaiseTicket"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheetOpen() && item("raiseChip_Payments"); }, 20000));
    // No topic is chosen beforehand, and the button stays at half opacity until the form is filled
    // in. It is checked again at full opacity further down.
    EXPECT_EQ(item("raiseChip_Other")->property("selected").toBool(), false);
    EXPECT_DOUBLE_EQ(item("raiseTicketButton")->opacity(), 0.5);
    tap(item("raiseChip_Payments"));
    item("raiseSubject")->forceActiveFocus();
    test_env::typeText(window->window.get(), "Paid but still locked");
    // Enter moves on to the description.
    QTest::keyClick(window->window.get(), Qt::Key_Return);
    test_env::typeText(window->window.get(), "UPI payment at 2:30 pm.");
    // "UPI payment at 2:30 pm." is 23 characters. The count also shows that Enter moved the focus:
    // had it stayed in the subject, the description would still be empty.
    EXPECT_EQ(item("raiseCounter")->property("text").toString(), "23/1000");
    tap(item("ticketAddScreenshot"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("ticketScreenshotName") != nullptr; }, 20000));
    EXPECT_EQ(item("ticketScreenshotName")->property("text").toString(), "payment.png");
    EXPECT_DOUBLE_EQ(item("raiseTicketButton")->opacity(), 1.0);
    grabBoth("raise_sheet_1300");
    tap(item("raiseTicketButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheetOpen() && toasts().contains("Ticket #1050 raised"); }, 20000));
    // The list is read from this same path, so last() is the raise only as long as raising a
    // ticket does not read the list again.
    const QJsonObject body = service.requestsTo("/api/support/tickets").last().json();
    // The chip shows the label "Payments", but the service is sent the topic's id.
    EXPECT_EQ(body.value("topicId").toString(), "tp-pay");
    EXPECT_EQ(body.value("attachmentUrl").toString(), "https://zolvani.com/files/uploads/screenshot.jpg");
    EXPECT_EQ(service.requestsTo("/api/support-chat/uploads").last().formParts.value("file").fileName, "payment.png");
    ASSERT_NE(reach("helpTicket_tk-1050"), nullptr);
}

TEST_F(HelpScreenTest, TicketSheetsReadReplyAndClosedOnes)
{
    open();
    // A closed ticket: no composer, no "No reply yet.".
    tap(reach("helpTicket_tk-998"));
    // The sheet opens before its ticket has been read, so the checks for missing parts wait until
    // loading is over; earlier they would pass for the wrong reason.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheetOpen() && item("ticketReplies") && !item("ticketLoading"); }, 20000));
    EXPECT_EQ(item("ticketComposer"), nullptr);
    EXPECT_EQ(item("ticketNoReply"), nullptr);
    EXPECT_EQ(item("supportTicketStatus") != nullptr, true);
    grabBoth("closed_ticket_400");
    QTest::keyClick(window->window.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheetOpen(); }, 20000));
    // Only read: the list is not loaded again.
    EXPECT_EQ(service.requestsTo("/api/support/tickets").size(), 1);

    tap(reach("helpTicket_tk-1042"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheetOpen() && item("ticketNoReply") && item("ticketComposer"); }, 20000));
    EXPECT_NE(item("ticketReplyBy"), nullptr);
    QQuickItem *send = item("ticketSendReply");
    tap(item("ticketReplyScreenshot"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("ticketScreenshotName") != nullptr; }, 20000));
    // A screenshot alone cannot be sent.
    tap(send);
    EXPECT_TRUE(service.requestsTo("/api/support/tickets/tk-1042/replies").isEmpty());
    item("ticketReplyField")->forceActiveFocus();
    test_env::typeText(window->window.get(), "Here is the bank message.");
    grabBoth("reply_composer_400");
    tap(send);
    // Once the reply is taken, the "no reply" line gives way to it and the composer lets go of its
    // screenshot, so the next reply does not carry it again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("ticketNoReply") == nullptr && item("ticketScreenshotName") == nullptr; }, 20000));
    EXPECT_EQ(service.requestsTo("/api/support/tickets/tk-1042/replies").last().json().value("fileUrl").toString(),
              "https://zolvani.com/files/uploads/screenshot.jpg");
    tap(item("zvSheetClose"));
    // A reply went: the whole list is read again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheetOpen() && service.requestsTo("/api/support/tickets").size() == 2; }, 20000));
}

TEST_F(HelpScreenTest, FailedUploadAttachesNothingAndSaysWhy)
{
    // The connection drops without any HTTP answer, so the page sees a network failure and not an
    // error sent by the service.
    service.on("POST", "/api/support-chat/uploads", Reply::closeConnection());
    open();
    tap(reach("helpRaiseTicket"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheetOpen() && item("ticketAddScreenshot"); }, 20000));
    tap(item("ticketAddScreenshot"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts().contains("Check internet connection"); }, 20000));
    EXPECT_EQ(item("ticketScreenshotName"), nullptr);
    // The button is back at its first wording, ready for another try.
    EXPECT_EQ(item("ticketAddScreenshotText")->property("text").toString(), "Add a screenshot (optional)");
}

TEST_F(HelpScreenTest, AHundredTimesTheTicketsBuildOnlyTheCardsInView)
{
    QJsonArray tickets;
    for (int i = 0; i < 300; ++i)
        tickets.append(QJsonObject{{"id", QString("tk-%1").arg(i)}, {"number", i}, {"subject", QString("Ticket %1").arg(i)},
                                   {"status", "open"}, {"createdAt", "2026-12-20T10:00:00Z"}});
    service.on("GET", "/api/support/tickets", Reply::json(QJsonObject{{"state", 200}, {"data", tickets}}));
    window = std::make_unique<QmlWindow>(host, QSize(400, 800));
    ASSERT_TRUE(window->root);
    // The tickets may not have arrived at the first look, so the whole search is repeated until
    // the first card is found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reach("helpTicket_tk-0") != nullptr; }, 20000));
    // window->items() also finds hidden cards, so this counts what was built, not what is seen. It
    // has to come before the scroll to the last ticket, which builds more.
    int built = 0;
    for (int i = 0; i < 300; ++i)
        if (!window->items(QString("helpTicket_tk-%1").arg(i)).isEmpty()) ++built;
    EXPECT_LT(built, 30);
    ASSERT_NE(reach("helpTicket_tk-299"), nullptr);
}

TEST_F(HelpScreenTest, TabKeepsEachFocusedLineInSight)
{
    // A short window: the questions, the tickets and the two buttons run past its bottom.
    open(QSize(400, 460));
    auto *list = qobject_cast<QQuickItem *>(window->find<QObject>("helpList"));
    ASSERT_NE(list, nullptr);
    // The item that holds the list's rows and moves as it scrolls. Focus that lands outside it is
    // passed over below, as scrolling cannot bring it into sight.
    QQuickItem *content = list->property("contentItem").value<QQuickItem *>();
    QQuickItem *field = item("helpSearchField");
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus(Qt::TabFocusReason);
    const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    QStringList reached;
    // The limit of 60 ends the walk if the focus goes round without ever reaching the chat button;
    // the checks after the loop then fail with the names it did reach.
    for (int step = 0; step < 60 && !reached.contains("helpChatWithUs"); ++step) {
        QTest::keyClick(window->window.get(), Qt::Key_Tab);
        QQuickItem *focused = window->window->activeFocusItem();
        if (!focused || !content->isAncestorOf(focused)) continue;
        // The focus may sit on an unnamed part inside a row, so the nearest named parent is noted
        // instead.
        for (QQuickItem *up = focused; up && up != content; up = up->parentItem())
            if (!up->objectName().isEmpty()) {
                reached << up->objectName();
                break;
            }
        // Half a pixel is allowed for rounding: with the view ending at 460, a row ending at 460.4
        // passes and one at 461 does not.
        const QRectF r = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
        EXPECT_TRUE(r.top() >= view.top() - 0.5 && r.bottom() <= view.bottom() + 0.5)
            << reached.value(reached.size() - 1).toStdString() << " at " << r.top() << ".." << r.bottom()
            << " outside " << view.top() << ".." << view.bottom();
    }
    EXPECT_TRUE(reached.contains("helpTicket_tk-1042")) << reached.join(", ").toStdString();
    EXPECT_TRUE(reached.contains("helpChatWithUs")) << reached.join(", ").toStdString();
    // Back up with Shift+Tab to the search field: the header comes back into sight.
    for (int step = 0; step < 60 && !field->hasActiveFocus(); ++step)
        QTest::keyClick(window->window.get(), Qt::Key_Backtab);
    ASSERT_TRUE(field->hasActiveFocus());
    const QRectF r = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
    EXPECT_TRUE(r.top() >= view.top() - 0.5 && r.bottom() <= view.bottom() + 0.5) << r.top() << ".." << r.bottom();
}

TEST_F(HelpScreenTest, TabAlongManyTopicsKeepsTheFocusedChipInSight)
{
    QJsonArray topics, faqs;
    for (int i = 0; i < 12; ++i) {
        topics.append(QJsonObject{{"id", QString("t%1").arg(i)}, {"label", QString("Topic number %1").arg(i)}});
        // Each topic needs a question of its own, as a topic without one shows no chip.
        faqs.append(QJsonObject{{"topicId", QString("t%1").arg(i)}, {"question", QString("Question %1").arg(i)},
                                {"answer", "<p>An answer.</p>"}});
    }
    service.on("GET", "/api/support/help",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"topics", topics}, {"faqs", faqs}}}}));
    window = std::make_unique<QmlWindow>(host, QSize(400, 800));
    ASSERT_TRUE(window->root);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->items("helpChip_Topic number 0").isEmpty(); }, 20000));
    auto *chips = qobject_cast<QQuickItem *>(window->find<QObject>("helpTopicChips"));
    ASSERT_NE(chips, nullptr);
    const QRectF view = chips->mapRectToScene(QRectF(0, 0, chips->width(), chips->height()));
    QQuickItem *all = item("helpChip_All");
    ASSERT_NE(all, nullptr);
    // Starting from "All", the first Tab must land on topic 0 and each further one on the next, so
    // the loop's index names the chip expected.
    all->forceActiveFocus(Qt::TabFocusReason);
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(window->window.get(), Qt::Key_Tab);
        const QString name = QString("helpChip_Topic number %1").arg(i);
        QQuickItem *focused = window->window->activeFocusItem();
        // The focus may be on the chip itself or on a part inside it.
        ASSERT_TRUE(focused && (focused->objectName() == name || !window->items(name).isEmpty()
                                && window->items(name).first()->isAncestorOf(focused)))
            << name.toStdString();
        const QRectF r = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
        EXPECT_TRUE(r.left() >= view.left() - 0.5 && r.right() <= view.right() + 0.5)
            << name.toStdString() << " at " << r.left() << ".." << r.right();
    }
}

TEST_F(HelpScreenTest, ATicketRaisedWhileItsSheetWasClosedStillJoinsTheList)
{
    fake_api::HeldReplies slow;
    const Reply raised = Reply::json(QJsonObject{
        {"state", 200}, {"data", QJsonObject{{"id", "tk-late"}, {"number", 77}, {"subject", "Paid late"}, {"status", "open"}}}});
    // The answer is held back until slow.open(), which leaves time to close the sheet while the
    // request is on its way. Both replies are the same, so it makes no difference which is given.
    service.on("POST", "/api/support/tickets", slow(raised, raised));
    open(QSize(1300, 800));
    tap(reach("helpRaiseTicket"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheetOpen() && item("raiseChip_Payments"); }, 20000));
    tap(item("raiseChip_Payments"));
    item("raiseSubject")->forceActiveFocus();
    test_env::typeText(window->window.get(), "Paid late");
    QTest::keyClick(window->window.get(), Qt::Key_Return);
    test_env::typeText(window->window.get(), "Still locked.");
    tap(item("raiseTicketButton"));
    // The sheet may be closed only after the service has the request; closed sooner, the case
    // might not cover a ticket already sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    // The student gives up waiting and closes the sheet; the service then takes the ticket.
    QTest::keyClick(window->window.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheetOpen(); }, 20000));
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts().contains("Ticket #77 raised"); }, 20000));
    ASSERT_NE(reach("helpTicket_tk-late"), nullptr);
}

TEST_F(HelpScreenTest, AReplyTakenAfterItsSheetWasClosedStillRefreshesTheList)
{
    fake_api::HeldReplies slow;
    const Reply replied = Reply::json(QJsonObject{
        {"state", 200}, {"data", QJsonObject{{"id", "tk-1042"}, {"subject", "Paid"}, {"status", "answered"}}}});
    service.on("POST", "/api/support/tickets/tk-1042/replies", slow(replied, replied));
    open();
    tap(reach("helpTicket_tk-1042"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheetOpen() && item("ticketComposer") && item("ticketReplyField"); }, 20000));
    item("ticketReplyField")->forceActiveFocus();
    test_env::typeText(window->window.get(), "Any news?");
    tap(item("ticketSendReply"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    QTest::keyClick(window->window.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheetOpen(); }, 20000));
    // Counted while the reply is still held, so the one further read waited for below can only
    // come from the reply being taken.
    const qsizetype listed = service.requestsTo("/api/support/tickets").size();
    slow.open();
    // The reply went after all: the list is read again, as after a reply in an open sheet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/support/tickets").size() == listed + 1; }, 20000));
}
