// The help centre's and the ticket sheets' state holders on the loopback
// service: the displayed catalogue against the ticket topics, the topic
// choice when the service's catalogue lands, raised and viewed tickets,
// the screenshot upload and the failures, which keep what was typed.
#include "network/network_fixture.h"
#include "screens/help/help_screen_state.h"
#include "screens/help/ticket_sheet_states.h"
#include "support/held_replies.h"
#include "support/recording_launcher.h"
#include "utils/photos/app_helper.h"
#include "utils/toast/toast_controller.h"

#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace help_centre_state_test {

using Reply = fake_api::Reply;

// Answers the picker with a file the test made.
class GivenPicker : public PhotoPicker {
public:
    std::optional<QString> answer;
    // Stays -1 until pickImage() runs, so a test can tell a pick that never happened from one with
    // a real quality.
    int quality = -1;
    QSize bound;
    // Records what the caller asked for and returns the path untouched. It neither scales nor
    // re-encodes, so a test can check the requested quality and bound but not their effect on the
    // picture.
    QCoro::Task<std::optional<QString>> pickImage(bool, int q, QSize maxSize) override
    {
        quality = q;
        bound = maxSize;
        // A copy: the same answer serves every pick.
        std::optional<QString> given = answer;
        co_return given;
    }
};

// The number may be empty, which stands for a ticket that has not been numbered; the screen then
// words its confirmation without one.
QJsonObject ticketJson(const QString &id, const QString &number, const QString &subject)
{
    return {{"id", id}, {"number", number}, {"subject", subject}, {"status", "open"}};
}

// The state inside the body is separate from the HTTP status: a reply that arrives normally can
// still carry a failure, as the state 400 in the raise failure test does.
QJsonObject envelope(const QJsonValue &data) { return {{"state", 200}, {"data", data}}; }

class HelpCentreStateTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the service is there for as long as the
        // toasts and the picker are in use.
        NetworkTest::SetUp();
        // The controller is shared by the process. Toasts left by an earlier test would otherwise
        // be counted by toasts().
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        // setInstance() hands back the picker it replaces. TearDown must put it back, because this
        // one is a member and dies with the fixture.
        previousPicker = PhotoPicker::setInstance(&picker);
        // A real image on disk, so the upload has a file to read; its name is expected again as
        // the screenshot's file name.
        QImage(64, 48, QImage::Format_RGB32).save(dir.filePath("shot.png"));
        picker.answer = dir.filePath("shot.png");
    }
    void TearDown() override
    {
        PhotoPicker::setInstance(previousPicker);
        ToastController::instance().reset();
        NetworkTest::TearDown();
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &entry : ToastController::instance().entries()) texts << entry.message;
        return texts;
    }
    // Picks one field from the rows of one kind, in display order. A row without that field adds
    // an empty string and is not skipped, so the size of the result is the number of such rows
    // whichever field is named.
    static QStringList kinds(const HelpScreenState &s, const QString &kind, const QString &field)
    {
        QStringList out;
        for (const QVariant &r : s.rows())
            if (r.toMap().value("kind") == kind) out << r.toMap().value(field).toString();
        return out;
    }
    // Starts the load and runs the event loop until both requests are over. A ticket list that
    // failed may never become known, so its error row counts as finished too; without that, the
    // test with the 500 reply would wait the full 20 seconds and fail.
    void loaded(HelpScreenState &centre)
    {
        centre.load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return centre.topicsSettled() && (centre.ticketsKnown() || centre.rows().size() > 0 && kinds(centre, "ticketsError", "error").size() > 0); }, 20000));
    }

    QObject toastHost;
    QTemporaryDir dir;
    GivenPicker picker;
    PhotoPicker *previousPicker = nullptr;
};

} // namespace help_centre_state_test

using namespace help_centre_state_test;

TEST_F(HelpCentreStateTest, BuiltInTopicsChoiceAndSearch)
{
    // An empty list in place of a catalogue object leaves the built-in topics on display.
    service.on("GET", "/api/support/help", Reply::json(envelope(QJsonArray{})));
    service.on("GET", "/api/support/tickets", Reply::json(envelope(QJsonArray{})));
    HelpScreenState centre;
    loaded(centre);
    EXPECT_EQ(centre.questionsHeader(), "Questions");
    // With no topic chosen the questions are grouped, one caption for each of the eight built-in
    // topics.
    EXPECT_EQ(kinds(centre, "caption", "text").size(), 8);
    // No tickets: no tickets header either.
    EXPECT_TRUE(kinds(centre, "ticketsHeader", "key").isEmpty());

    centre.chooseTopic("Payments");
    EXPECT_EQ(centre.questionsHeader(), "Payments");
    // A single chosen topic needs no captions, as its label is already the header.
    EXPECT_TRUE(kinds(centre, "caption", "text").isEmpty());
    EXPECT_EQ(kinds(centre, "question", "question"),
              QStringList({"How do I purchase a batch", "What payment methods are available"}));
    // The blanks around the text are dropped and its case is kept for the message, which quotes
    // “Refund”.
    centre.setSearchText("  Refund ");
    EXPECT_EQ(centre.questionsHeader(), "Results");
    EXPECT_EQ(kinds(centre, "none", "text"), QStringList({"No answers match “Refund”. Chat with us below."}));

    // An empty label takes the choice back.
    centre.chooseTopic("");
    centre.setSearchText("  PAYMENT");
    // The case of the search does not matter. The first question does not contain "payment"
    // itself, so it is found through its answer. The keys join topic and question with a bar.
    EXPECT_EQ(kinds(centre, "question", "key"),
              QStringList({"Payments|How do I purchase a batch", "Payments|What payment methods are available"}));
}

TEST_F(HelpCentreStateTest, OneQuestionOpenKeyedByTopicAndClosedByEdits)
{
    // Null data has to settle the topics just as an empty list does, or loaded() would never
    // return successfully.
    service.on("GET", "/api/support/help", Reply::json(envelope(QJsonValue::Null)));
    service.on("GET", "/api/support/tickets", Reply::json(envelope(QJsonArray{})));
    HelpScreenState centre;
    loaded(centre);
    centre.toggleQuestion("App|Buffering issue");
    EXPECT_EQ(centre.openKey(), "App|Buffering issue");
    // The same question under another topic is another row.
    centre.toggleQuestion("Website|Buffering issue");
    // There is room for one open key, so opening this question has closed the one under App.
    EXPECT_EQ(centre.openKey(), "Website|Buffering issue");
    // Toggling the key that is already open closes it and leaves the empty key.
    centre.toggleQuestion("Website|Buffering issue");
    EXPECT_EQ(centre.openKey(), "");
    centre.toggleQuestion("App|Buffering issue");
    centre.setSearchText("b");
    EXPECT_EQ(centre.openKey(), "");
    centre.toggleQuestion("App|Buffering issue");
    // The question belongs to the very topic chosen here and is closed all the same.
    centre.chooseTopic("App");
    EXPECT_EQ(centre.openKey(), "");
}

TEST_F(HelpCentreStateTest, ServerCatalogueReplacesBuiltInAndDropsAChoiceItLacks)
{
    // Holds the catalogue back until open(), which leaves time to choose a topic while the
    // built-in ones are still shown.
    fake_api::HeldReplies slow;
    // The topic "e" has no question pointing at it, so it separates what is displayed from what is
    // offered for tickets.
    const QJsonObject data{{"topics", QJsonArray{QJsonObject{{"id", "p"}, {"label", "Payments"}},
                                                 QJsonObject{{"id", "e"}, {"label", "Empty"}}}},
                           {"faqs", QJsonArray{QJsonObject{{"topicId", "p"}, {"question", "Refund?"},
                                                           {"answer", "<b>Refund</b> policy"}}}}};
    service.on("GET", "/api/support/help", slow(Reply::json(envelope(data)), Reply::json(envelope(data))));
    service.on("GET", "/api/support/tickets", Reply::json(envelope(QJsonArray{})));
    HelpScreenState centre;
    centre.load();
    // Account exists in the built-in catalogue but not in the one about to land, so the choice
    // cannot survive.
    centre.chooseTopic("Account");
    // Opening is delayed until the request has reached the service, so the answer lands after the
    // choice was made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return centre.topicsSettled(); }, 20000));
    EXPECT_EQ(centre.chosenLabel(), "");
    // A topic without questions would open on nothing, so the screen leaves it out.
    EXPECT_EQ(centre.topicLabels(), QStringList({"Payments"}));
    EXPECT_EQ(kinds(centre, "question", "key"), QStringList({"Payments|Refund?"}));
    // The ticket sheet still offers the topic without questions.
    QStringList offered;
    for (const HelpTopic &t : centre.ticketTopics().value<QList<HelpTopic>>()) offered << t.label;
    EXPECT_EQ(offered, QStringList({"Payments", "Empty"}));
}

TEST_F(HelpCentreStateTest, ServerTopicsAllEmptyKeepBuiltInButAreOfferedForTickets)
{
    // Topics but no questions at all: showing this catalogue would leave the screen empty, so the
    // built-in one stays. Tickets still need the service's own topics and get them.
    const QJsonObject data{{"topics", QJsonArray{QJsonObject{{"id", "x"}, {"label", "Billing"}}}}};
    service.on("GET", "/api/support/help", Reply::json(envelope(data)));
    service.on("GET", "/api/support/tickets", Reply::json(envelope(QJsonArray{})));
    HelpScreenState centre;
    loaded(centre);
    EXPECT_EQ(centre.topicLabels().size(), 8);
    RaiseTicketSheetState sheet;
    // App can be picked on the screen, where the built-in topics are shown, yet it is unknown to
    // the service's list that the sheet offers.
    sheet.setup(centre.ticketTopics(), "App");
    EXPECT_EQ(sheet.topicLabels(), QStringList({"Billing", "Other"}));
    // "App" is not offered: nothing chosen, nothing can be sent.
    EXPECT_EQ(sheet.chosenIndex(), -1);
    // With both texts filled in, the missing topic is the one thing that can hold canSend() back.
    sheet.setSubject("S");
    sheet.setDescription("D");
    EXPECT_FALSE(sheet.canSend());
    sheet.choose(0);
    EXPECT_TRUE(sheet.canSend());
}

TEST_F(HelpCentreStateTest, RaisedTicketGoesFirstEvenOverAFailedList)
{
    service.on("GET", "/api/support/help", Reply::json(envelope(QJsonArray{})));
    // The text under msg is what the error row shows, even though the HTTP status is a failure.
    service.on("GET", "/api/support/tickets", Reply::status(500, QJsonObject{{"msg", "Tickets are resting"}}));
    // The new ticket comes back without a number, for the confirmation wording checked below.
    service.on("POST", "/api/support/tickets", Reply::json(envelope(ticketJson("n1", "", "New one"))));
    HelpScreenState centre;
    loaded(centre);
    EXPECT_EQ(kinds(centre, "ticketsError", "error"), QStringList({"Tickets are resting"}));

    RaiseTicketSheetState sheet;
    sheet.setup(centre.ticketTopics(), "Payments");
    // Blanks alone do not count as a subject.
    sheet.setSubject("   ");
    sheet.setDescription("It failed");
    EXPECT_FALSE(sheet.canSend());
    // Text that is too long is cut when it is set: 150 characters become 100 here, and 1200 become
    // 1000 in the description.
    sheet.setSubject(QString(150, 'x'));
    EXPECT_EQ(sheet.subject().size(), 100);
    sheet.setDescription(QString(1200, 'y'));
    EXPECT_EQ(sheet.description().size(), 1000);
    QSignalSpy raised(&sheet, &RaiseTicketSheetState::raised);
    sheet.raise();
    ASSERT_TRUE(raised.wait(20000));
    // The centre takes the ticket out of the signal, adds it to its list and returns the
    // confirmation. No number gives "Ticket raised", while number 2 further down gives "Ticket #2
    // raised".
    EXPECT_EQ(centre.ticketRaised(raised.first().first()), "Ticket raised");
    // The built-in topics have no id, so the label is sent in its place. Reads and raises share
    // this path, and the last request is the raise.
    EXPECT_EQ(service.requestsTo("/api/support/tickets").last().json().value("topicId"), "Payments");
    // The failure is not cleared: it still stands in for the list.
    EXPECT_EQ(kinds(centre, "ticketsError", "error").size(), 1);
    EXPECT_TRUE(kinds(centre, "ticket", "id").isEmpty());

    // The new ticket is listed second here, so the raise that follows has something to move to the
    // front.
    service.on("GET", "/api/support/tickets",
               Reply::json(envelope(QJsonArray{ticketJson("o1", "1", "Old"), ticketJson("n1", "2", "New one")})));
    // A reload that succeeds replaces the error row with the tickets.
    centre.loadTickets();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kinds(centre, "ticket", "id").size() == 2; }, 20000));
    sheet.setup(centre.ticketTopics(), "App");
    sheet.setSubject("Again");
    sheet.setDescription("Again");
    // The answer repeats the id n1 with another subject, which tells a replaced entry from an
    // added one.
    service.on("POST", "/api/support/tickets", Reply::json(envelope(ticketJson("n1", "2", "New one, again"))));
    sheet.raise();
    ASSERT_TRUE(raised.wait(20000));
    // The spy still holds the first raise, so the second is taken from its end.
    EXPECT_EQ(centre.ticketRaised(raised.last().first()), "Ticket #2 raised");
    // Old, New one turns into New one again, Old: the ticket with the same id is taken out before
    // the fresh one goes first, and the list stays at two.
    EXPECT_EQ(kinds(centre, "ticket", "subject"), QStringList({"New one, again", "Old"}));
}

TEST_F(HelpCentreStateTest, RaiseFailureKeepsTheInputAndToasts)
{
    // The reply itself arrives normally and the failure is in its body, so the state has to be
    // read and not just the HTTP status.
    service.on("POST", "/api/support/tickets", Reply::json(QJsonObject{{"state", 400}, {"msg", "Subject too short"}}));
    RaiseTicketSheetState sheet;
    // The topics travel in a QVariant, the same form in which ticketTopics() hands them over.
    sheet.setup(QVariant::fromValue(HelpTopic::all({})), "Payments");
    sheet.setSubject("S");
    sheet.setDescription("D");
    sheet.raise();
    // The flag is set inside raise(), before the event loop runs again. That is what lets the
    // second call see it and do nothing.
    EXPECT_TRUE(sheet.sending());
    // A second tap while sending does nothing.
    sheet.raise();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.sending(); }, 20000));
    // One request in all, so the second tap was dropped and not queued for later.
    EXPECT_EQ(service.requestsTo("/api/support/tickets").size(), 1);
    EXPECT_EQ(toasts(), QStringList({"Subject too short"}));
    EXPECT_EQ(sheet.subject(), "S");
    EXPECT_EQ(sheet.description(), "D");
    // Nothing typed was lost and sending is over, so the same ticket can be raised again at once.
    EXPECT_TRUE(sheet.canSend());
}

TEST_F(HelpCentreStateTest, ScreenshotUploadsOnceAndAFailureAttachesNothing)
{
    fake_api::HeldReplies slow;
    // The first upload succeeds but is held until open(), so the uploading state can be observed;
    // the second one fails.
    service.on("POST", "/api/support-chat/uploads",
               slow(Reply::json(envelope(QJsonObject{{"fileUrl", "https://files/shot.jpg"}})), Reply::status(500)));
    service.on("POST", "/api/support/tickets", Reply::json(envelope(ticketJson("t", "3", "S"))));
    RaiseTicketSheetState sheet;
    sheet.setup(QVariant::fromValue(HelpTopic::all({})), "App");
    sheet.setSubject("S");
    sheet.setDescription("D");
    sheet.pickScreenshot();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.screenshot()->uploading(); }, 20000));
    // These are the values the sheet asked the picker for.
    EXPECT_EQ(picker.quality, 85);
    EXPECT_EQ(picker.bound, QSize(2000, 2000));
    // Subject, description and topic are all there, so it is the running upload that blocks
    // sending. A ticket sent now would go without its screenshot.
    EXPECT_FALSE(sheet.canSend());
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.screenshot()->attached(); }, 20000));
    // The name comes from the picked file and not from the uploaded address, which ends in
    // shot.jpg.
    EXPECT_EQ(sheet.screenshot()->fileName(), "shot.png");
    QSignalSpy raised(&sheet, &RaiseTicketSheetState::raised);
    sheet.raise();
    ASSERT_TRUE(raised.wait(20000));
    // The raise carries the address the upload returned, not the local path.
    EXPECT_EQ(service.requestsTo("/api/support/tickets").last().json().value("attachmentUrl"), "https://files/shot.jpg");

    sheet.removeScreenshot();
    sheet.pickScreenshot();
    // Waits for the toast because uploading() and attached() are both false before the upload
    // begins as well, and could not show that it has failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts().size() == 1; }, 20000));
    EXPECT_FALSE(sheet.screenshot()->uploading());
    // One request for each pick, so the failed upload is not tried again by itself.
    EXPECT_EQ(service.requestsTo("/api/support-chat/uploads").size(), 2);
    EXPECT_FALSE(sheet.screenshot()->attached());
    EXPECT_EQ(toasts().size(), 1);
}

TEST_F(HelpCentreStateTest, ViewedTicketReplacedInPlaceRepliedOneReloads)
{
    service.on("GET", "/api/support/help", Reply::json(envelope(QJsonArray{})));
    service.on("GET", "/api/support/tickets",
               Reply::json(envelope(QJsonArray{ticketJson("a", "1", "Listed A"), ticketJson("b", "2", "Listed B")})));
    // The pattern answers for single tickets, while the plain path above keeps serving the list.
    service.on("GET", "/api/support/tickets/*", Reply::json(envelope(ticketJson("a", "1", "Fresh A"))));
    HelpScreenState centre;
    loaded(centre);

    // Opening and closing bracket the sheet's life. In between the centre gathers from the signals
    // whether the ticket loaded or was replied to, and on closing it decides whether the list has
    // to be fetched again.
    centre.ticketSheetOpened();
    {
        SupportTicketSheetState sheet;
        QObject::connect(&sheet, &SupportTicketSheetState::ticketLoaded, &centre, &HelpScreenState::ticketSheetLoaded);
        sheet.setup(centre.ticketAt(0));
        // The listed ticket is shown at once; the fresh one replaces it when its own request
        // returns.
        EXPECT_EQ(sheet.ticket().value("subject"), "Listed A");
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.loaded(); }, 20000));
        EXPECT_EQ(sheet.ticket().value("subject"), "Fresh A");
        // A screenshot alone cannot be sent.
        EXPECT_FALSE(sheet.canReply());
    }
    centre.ticketSheetClosed();
    // The loaded ticket takes the place of the listed one with the same id, so the order does not
    // change.
    EXPECT_EQ(kinds(centre, "ticket", "subject"), QStringList({"Fresh A", "Listed B"}));
    // Still the single request of the first load. The sheet's read went to the path of its ticket
    // and is not counted here.
    EXPECT_EQ(service.requestsTo("/api/support/tickets").size(), 1);

    // A reply is answered with the whole ticket, its replies included, so the sheet can show the
    // new state without another read.
    QJsonObject answered = ticketJson("a", "1", "Fresh A");
    answered.insert("replies", QJsonArray{QJsonObject{{"message", "Thanks"}, {"senderType", "student"}}});
    service.on("POST", "/api/support/tickets/*", Reply::json(envelope(answered)));
    centre.ticketSheetOpened();
    {
        SupportTicketSheetState sheet;
        QObject::connect(&sheet, &SupportTicketSheetState::ticketLoaded, &centre, &HelpScreenState::ticketSheetLoaded);
        // This second connection is what makes closing different: after a reply the list is
        // fetched again, where a mere view updates the one row.
        QObject::connect(&sheet, &SupportTicketSheetState::ticketReplied, &centre, &HelpScreenState::ticketSheetReplied);
        sheet.setup(centre.ticketAt(0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.loaded(); }, 20000));
        sheet.setReplyText("  Thanks  ");
        sheet.send();
        // The emptied text marks success, since a failed reply keeps it. The sending flag alone
        // would not tell the two apart.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.sending() && sheet.replyText().isEmpty(); }, 20000));
        EXPECT_EQ(sheet.ticket().value("replies").toList().size(), 1);
    }
    // The blanks typed around the reply are gone, and no key is sent for a file that was never
    // attached.
    EXPECT_EQ(service.requestsTo("/api/support/tickets/a/replies").last().body, R"({"message":"Thanks"})");
    centre.ticketSheetClosed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/support/tickets").size() == 2; }, 20000));
}

TEST_F(HelpCentreStateTest, TicketThatNeverLoadedReloadsTheListAndAFailedReplyKeepsTheText)
{
    service.on("GET", "/api/support/help", Reply::json(envelope(QJsonArray{})));
    service.on("GET", "/api/support/tickets", Reply::json(envelope(QJsonArray{ticketJson("a", "1", "A")})));
    service.on("GET", "/api/support/tickets/*", Reply::status(500));
    // The connection drops without any HTTP answer, so the failure brings no message from the
    // service.
    service.on("POST", "/api/support/tickets/*", Reply::closeConnection());
    HelpScreenState centre;
    loaded(centre);
    centre.ticketSheetOpened();
    {
        SupportTicketSheetState sheet;
        // No signal is connected here. To the centre that looks the same as a sheet whose ticket
        // never loaded, and so it reloads the list on closing.
        sheet.setup(centre.ticketAt(0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.failed(); }, 20000));
        EXPECT_FALSE(sheet.error().isEmpty());
        // A reply can be written and sent even though the ticket itself could not be read.
        sheet.setReplyText("Still waiting");
        sheet.send();
        // The toast is awaited too, so the text is checked after the failure has been reported.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.sending() && !toasts().isEmpty(); }, 20000));
        EXPECT_EQ(sheet.replyText(), "Still waiting");
    }
    centre.ticketSheetClosed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo("/api/support/tickets").size() == 2; }, 20000));
}

TEST_F(HelpCentreStateTest, AnswerAndAttachmentLinksOpenOnlyInTheirSafeFormsAndTellWhatOpensNothing)
{
    RecordingLauncher launcher;
    // Addresses are recorded and no application is started on the machine. The launcher is a local
    // object, so the previous one has to be back in place before the function ends.
    LinkLauncher *before = LinkLauncher::setInstance(&launcher);
    HelpScreenState centre;
    SupportTicketSheetState sheet;
    // One row is an address, how the desktop would react to it, and whether it should reach the
    // launcher at all.
    struct Case {
        bool fromSheet;
        QString address;
        bool handled; // the desktop has an application for it
        bool opens;   // and that application starts
        bool launched;
    };
    // The javascript and file rows are refused for their scheme, although the desktop would accept
    // both. The second mailto row is refused because no application handles it, and the last row
    // is launched but its application fails to start.
    const QList<Case> cases{
        {false, "https://zolvani.com/payments", true, true, true},
        {false, "mailto:support@zolvani.com", true, true, true},
        {false, "javascript:alert(1)", true, true, false},
        {true, "file:///etc/passwd", true, true, false},
        {true, "https://zolvani.com/files/notes/algebra-12.pdf", true, true, true},
        {false, "mailto:support@zolvani.com", false, true, false},
        {true, "https://zolvani.com/files/notes/missing.pdf", true, false, true},
    };
    for (const Case &c : cases) {
        // Toasts and launches are cleared each time, so a row cannot pass on what an earlier one
        // left behind.
        ToastController::instance().reset();
        launcher.launched.clear();
        launcher.openAll = c.handled;
        launcher.opens = c.opens;
        if (c.fromSheet) sheet.openLink(c.address);
        else centre.openLink(c.address);
        EXPECT_EQ(launcher.launched, c.launched ? QStringList{c.address} : QStringList()) << c.address.toStdString();
        // The user is told whenever nothing opened, whether the address was held back or its
        // application did not start. In the last row launched is true and opens is false, so a
        // toast is due.
        const bool told = !c.launched || !c.opens;
        EXPECT_EQ(toasts(), told ? QStringList{"Couldn't open link"} : QStringList()) << c.address.toStdString();
    }
    LinkLauncher::setInstance(before);
}
