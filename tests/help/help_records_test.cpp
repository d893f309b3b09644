// The help catalogue, the ticket records and their dates, the linkifier of
// plain answers and the screenshot size bound: pure rules, no service.
#include "core/constants/settings.h"
#include "model/help/help_topic.h"
#include "model/support/support_ticket.h"
#include "repository/support_chat_repository.h"
#include "screens/help/ticket_sheet_states.h"
#include "support/test_env.h"
#include "utils/links/text_links.h"
#include "utils/photos/app_helper.h"

#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QJsonObject parsed(const char *json) { return QJsonDocument::fromJson(json).object(); }

// Returns a pointer into the given list, so the list must stay alive and unchanged while it is
// used; callers keep it in a variable for that reason. An unknown label or an index past the end
// gives null, and of two topics with the same label the first one counts.
const HelpFAQItem *question(const QList<HelpTopic> &topics, const QString &label, int index)
{
    for (const HelpTopic &t : topics)
        if (t.label == label) return index < t.items.size() ? &t.items.at(index) : nullptr;
    return nullptr;
}

using BuiltInCatalogue = testing::Test;

} // namespace

TEST_F(BuiltInCatalogue, EightTopicsInOrderWithoutIdsAndPlainAnswers)
{
    // Empty contact values are enough here, as the labels and their order do not depend on them.
    const QList<HelpTopic> topics = HelpTopic::all({});
    QStringList labels;
    for (const HelpTopic &t : topics) {
        labels << t.label;
        // Without an id the ticket sheet has only the label to send as the topic.
        EXPECT_FALSE(t.id.has_value());
        for (const HelpFAQItem &item : t.items) EXPECT_FALSE(item.isHtml);
    }
    EXPECT_EQ(labels, QStringList({"App", "Website", "Connectivity", "Payments", "Subscription", "Account",
                                   "Feedback", "Contact"}));
    // The host is read from the settings on both sides, so the expectation holds whatever value is
    // configured.
    EXPECT_EQ(question(topics, "Connectivity", 1)->answer,
              "Phone Settings mein jayein -> Private DNS search karein -> 'Private DNS provider hostname' select karke '"
                  + Settings::dnsResolverHost() + "' enter karein aur save karein.");
}

TEST_F(BuiltInCatalogue, ContactAnswersFollowTheBrandValuesAtEachBuild)
{
    struct Case {
        QString whatsapp, phone, email, feedback, contact;
    };
    // This sentence opens the contact answer in each case; every contact value that is set adds a
    // line of its own below it.
    const QString fixed = "Customer support number is mentioned in the app home page.";
    // The lines come as Whatsapp, Phone, Email, and an empty value leaves no line. The feedback
    // answer depends on the email alone: the last row has a phone number and still says that email
    // support is not active.
    const QList<Case> cases{
        {"", "", "", "Email support is not active right now.", fixed},
        {"+91 90000 11111", "", "help@example.in", "Write to us on help@example.in",
         fixed + "\nWhatsapp: +91 90000 11111\nEmail: help@example.in"},
        {"", "+91 120 000", "", "Email support is not active right now.", fixed + "\nPhone: +91 120 000"},
    };
    for (const Case &c : cases) {
        // The catalogue is built again for each row and has to follow the values passed in, so a
        // copy kept from the first build would fail the second row.
        const QList<HelpTopic> topics = HelpTopic::all({c.whatsapp, c.phone, c.email});
        EXPECT_EQ(question(topics, "Feedback", 1)->answer, c.feedback);
        EXPECT_EQ(question(topics, "Contact", 0)->answer, c.contact);
    }
}

TEST_F(BuiltInCatalogue, SearchMatchesQuestionOrAnswerAndTagsReadAsBlanks)
{
    const QList<HelpTopic> topics = HelpTopic::all({});
    EXPECT_TRUE(question(topics, "Payments", 0)->matches("payment"));
    EXPECT_TRUE(question(topics, "Payments", 1)->matches("payment"));
    // A topic's other questions are no help: each one is matched by its own question and answer.
    EXPECT_FALSE(question(topics, "Subscription", 0)->matches("payment"));
    EXPECT_TRUE(question(topics, "Connectivity", 1)->matches("dns"));
    EXPECT_FALSE(question(topics, "Connectivity", 0)->matches("dns"));

    const HelpFAQItem html{"Refunds", "<p><b>Refund</b> policy applies</p>", true};
    // Each tag turns into one blank. The two opening tags give the two blanks in front, and the
    // closing b plus the blank already there give the two before "policy".
    EXPECT_EQ(html.answerText(), "  Refund  policy applies ");
    // Those two blanks also break the phrase, so a search with a single blank does not find it,
    // although each word is found alone.
    EXPECT_FALSE(html.matches("refund policy"));
    EXPECT_TRUE(html.matches("policy"));
    EXPECT_TRUE(html.matches("refund"));
    // The escapes of the cleaned answer are searched as the characters they stand for.
    const HelpFAQItem escaped{"Fees", "<p>Fees &amp; refunds for &lt;SSC&gt; &quot;CGL&quot;</p>", true};
    // The tags have to go before the escapes are resolved. In the other order <SSC> would look
    // like a tag and vanish from the answer.
    EXPECT_EQ(escaped.answerText(), " Fees & refunds for <SSC> \"CGL\" ");
    EXPECT_TRUE(escaped.matches("fees & refunds"));
    // Would match if the raw text with its &amp; were searched.
    EXPECT_FALSE(escaped.matches("amp"));
    // A plain answer is searched as written.
    EXPECT_TRUE((HelpFAQItem{"Q", "<b>x</b> y", false}).matches("<b>x</b>"));
}

TEST(ServerCatalogue, QuestionsGroupedSortedAndFiltered)
{
    // Questions are tied to topics by topicId. Entries that are not objects, blank labels,
    // questions without a usable answer and questions whose topic does not exist are left out one
    // by one, without spoiling the rest.
    const QList<HelpTopic> topics = HelpTopic::fromServer(parsed(R"({
        "faqs": [
            {"topicId": "t1", "question": " Second ", "answer": "b", "order": 2},
            {"topicId": "t1", "question": "Text order", "answer": "c", "order": "1"},
            {"topicId": "t1", "question": "First", "answer": "a", "order": 0.5},
            {"topicId": "t1", "question": "Blank answer", "answer": "  "},
            {"topicId": "t1", "question": "No answer"},
            {"topicId": 7, "question": "Numeric topic", "answer": "n"},
            {"topicId": "gone", "question": "Orphan", "answer": "o"},
            "not an object"
        ],
        "topics": [
            {"id": "t1", "label": " Payments "},
            {"id": "empty", "label": "Empty"},
            {"id": "blank", "label": "   "},
            {"id": 7, "label": "Seven"},
            42
        ]})"));
    // Five entries come in; the blank label and the bare 42 are dropped.
    ASSERT_EQ(topics.size(), 3);
    EXPECT_EQ(topics[0].label, "Payments");
    EXPECT_EQ(topics[0].id, "t1");
    QStringList order;
    for (const HelpFAQItem &i : topics[0].items) {
        order << i.question;
        EXPECT_TRUE(i.isHtml);
    }
    // A text `order` sorts as 0, ahead of 0.5; equal keys keep their order.
    EXPECT_EQ(order, QStringList({"Text order", "First", "Second"}));
    EXPECT_EQ(topics[1].label, "Empty");
    // A topic without questions is kept at this level because tickets may still be raised under
    // it; leaving it off the screen is up to the help centre's state.
    EXPECT_TRUE(topics[1].items.isEmpty());
    // A numeric id becomes text, and so does the topicId of its question, which is how the two 7s
    // find each other.
    EXPECT_EQ(topics[2].id, "7");
    ASSERT_EQ(topics[2].items.size(), 1);
    EXPECT_EQ(topics[2].items[0].question, "Numeric topic");

    // Null lists and missing keys both read as an empty catalogue and do not throw.
    EXPECT_TRUE(HelpTopic::fromServer(parsed(R"({"faqs": null, "topics": null})")).isEmpty());
    EXPECT_TRUE(HelpTopic::fromServer({}).isEmpty());
}

TEST(SupportTicketReading, NumbersStatusesAndAttachments)
{
    struct Case {
        const char *json;
        QString number;
        SupportTicketStatus status;
    };
    // A number made of digits gets a "#", whether it arrives as a number or as text, while "T-42"
    // is left as it is. The status is trimmed and its case ignored; "resolved" counts as closed,
    // and a missing or unknown status as open.
    const QList<Case> cases{
        {R"({"number": 42})", "#42", SupportTicketStatus::open},
        {R"({"number": "42", "status": "answered "})", "#42", SupportTicketStatus::answered},
        {R"({"number": "T-42", "status": "ANSWERED"})", "T-42", SupportTicketStatus::answered},
        {R"({"status": "resolved"})", "", SupportTicketStatus::closed},
        {R"({"status": "Closed"})", "", SupportTicketStatus::closed},
        {R"({"status": "pending"})", "", SupportTicketStatus::open},
    };
    for (const Case &c : cases) {
        const SupportTicket t = SupportTicket::fromJson(parsed(c.json));
        EXPECT_EQ(t.number, c.number) << c.json;
        EXPECT_EQ(t.status, c.status) << c.json;
    }
    // Covers the other keys a ticket may use: _id for the id, here a number that becomes text, and
    // screenshotUrl for the attachment. The topic is trimmed and gets a capital for its label.
    const SupportTicket shot = SupportTicket::fromJson(parsed(R"({"_id": 9, "screenshotUrl": " https://x/s.png ",
                                                                   "topic": " payments", "subject": "  Hi "})"));
    EXPECT_EQ(shot.id, "9");
    EXPECT_EQ(shot.attachmentUrl, "https://x/s.png");
    EXPECT_EQ(shot.topicLabel(), "Payments");
    EXPECT_EQ(shot.subject, "Hi");
    // With both keys present attachmentUrl wins.
    const SupportTicket both = SupportTicket::fromJson(parsed(R"({"attachmentUrl": "https://a", "screenshotUrl": "https://b"})"));
    EXPECT_EQ(both.attachmentUrl, "https://a");
    // A blank topic gives no label at all, not an empty one.
    EXPECT_FALSE(SupportTicket::fromJson(parsed(R"({"topic": "  "})")).topicLabel());
}

TEST(SupportTicketReading, RepliesSendersAndEmptyOnesDropped)
{
    const SupportTicket t = SupportTicket::fromJson(parsed(R"({"replies": [
        {"message": "mine", "senderType": "Student"},
        {"text": "theirs", "role": "agent"},
        {"body": "nobody named"},
        {"message": "", "text": "empty message wins", "sender": "user", "fileUrl": "https://f/0.png"},
        {"fileUrl": "https://f/1.png", "from": "USER"},
        {"message": "   "},
        "skip me",
        {"reply": "dated", "sentAt": "2025-03-05T09:37:00Z"}
    ]})"));
    // Eight entries go in. The one with neither words nor a file and the one that is not an object
    // are dropped, so the indexes below run over the remaining six.
    ASSERT_EQ(t.replies.size(), 6);
    EXPECT_FALSE(t.replies[0].fromSupport);
    EXPECT_TRUE(t.replies[1].fromSupport);
    // A reply that names no sender is taken as coming from support; just "student" and "user", in
    // any case, mark the learner's own here.
    EXPECT_TRUE(t.replies[2].fromSupport);
    // An empty text is present, so the later keys are not read.
    EXPECT_EQ(t.replies[3].text, "");
    EXPECT_FALSE(t.replies[3].fromSupport);
    // A file alone is enough to keep a reply that has no text.
    EXPECT_EQ(t.replies[4].fileUrl, "https://f/1.png");
    EXPECT_FALSE(t.replies[4].fromSupport);
    // Has to stop the test when there is no date, as the next line dereferences it.
    ASSERT_TRUE(t.replies[5].sentAt);
    EXPECT_EQ(t.replies[5].sentAt->toUTC(), QDateTime(QDate(2025, 3, 5), QTime(9, 37), Qt::UTC));
    // A date that cannot be read leaves the field empty and does not fail the whole ticket.
    EXPECT_FALSE(SupportTicket::fromJson(parsed(R"({"createdAt": "soon"})")).createdAt);
}

TEST(SupportTicketDates, DayAndTimeByYear)
{
    // Given in local time, so 15:07 prints as 3:07 pm in whatever zone the machine runs.
    const QDateTime at(QDate(2025, 3, 5), QTime(15, 7), Qt::LocalTime);
    EXPECT_EQ(supportTicketDay(at, QDateTime(QDate(2025, 11, 1), QTime(8, 0))), "5 Mar");
    EXPECT_EQ(supportTicketDate(at, QDateTime(QDate(2025, 11, 1), QTime(8, 0))), "5 Mar, 3:07 pm");
    // The year appears as soon as the calendar year differs, not after twelve months: only ten
    // months lie between March 2025 and January 2026.
    EXPECT_EQ(supportTicketDate(at, QDateTime(QDate(2026, 1, 2), QTime(8, 0))), "5 Mar 2025, 3:07 pm");
}

TEST(SupportTicketView, ReplyByLineNoReplyYetAndComposer)
{
    struct Case {
        const char *json;
        bool replyBy;
        bool noReplyYet;
        bool closed;
    };
    // The reply-by line needs a due date and an open ticket that support has not answered yet; a
    // reply from the student does not remove it. The "no reply yet" note shows for the open ticket
    // that has neither replies nor a due date.
    const QList<Case> cases{
        {R"({"status": "answered", "replyExpectedBy": "2025-03-06T10:00:00Z", "replies": [{"message": "a", "senderType": "support"}]})",
         false, false, false},
        {R"({"status": "open", "replyExpectedBy": "2025-03-06T10:00:00Z", "replies": [{"message": "a", "senderType": "student"}]})",
         true, false, false},
        {R"({"status": "open", "replyExpectedBy": "2025-03-06T10:00:00Z", "replies": [{"message": "a", "senderType": "agent"}]})",
         false, false, false},
        {R"({"status": "open"})", false, true, false},
        {R"({"status": "closed"})", false, false, true},
    };
    for (const Case &c : cases) {
        const QVariantMap view = SupportTicket::fromJson(parsed(c.json)).toView(QDateTime::currentDateTime());
        // Just the presence of the line is compared, as a date's wording varies with the moment
        // passed to toView().
        EXPECT_EQ(!view.value("replyBy").toString().isEmpty(), c.replyBy) << c.json;
        EXPECT_EQ(view.value("noReplyYet").toBool(), c.noReplyYet) << c.json;
        EXPECT_EQ(view.value("closed").toBool(), c.closed) << c.json;
    }
    const QVariantMap card = SupportTicket::fromJson(parsed(R"({"number": 7, "status": "closed",
        "createdAt": "2025-03-05T09:37:00Z", "replyExpectedBy": "2025-03-06T10:00:00Z"})"))
                                 .toView(QDateTime(QDate(2025, 6, 1), QTime(8, 0)));
    // A closed ticket promises nothing.
    EXPECT_EQ(card.value("meta").toString(), "#7 · raised " + supportTicketDay(QDateTime(QDate(2025, 3, 5), QTime(9, 37), Qt::UTC), QDateTime(QDate(2025, 6, 1), QTime(8, 0))));
}

TEST(SupportTicketBodies, KeysInOrderAndNoEmptyAttachment)
{
    // The bodies are compared as text, so the order of the keys counts. A QJsonObject would sort
    // them and put "message" before "subject".
    EXPECT_EQ(SupportChatRepository::raiseBody("t1", "Payments", "S", "M", std::nullopt),
              R"({"topicId":"t1","topic":"Payments","subject":"S","message":"M"})");
    // Quotes and line breaks must come out escaped, or the body would not be valid JSON.
    EXPECT_EQ(SupportChatRepository::raiseBody("Other", "Other", "a \"quote\"", "line\nbreak", QString("https://f")),
              R"({"topicId":"Other","topic":"Other","subject":"a \"quote\"","message":"line\nbreak","attachmentUrl":"https://f"})");
    EXPECT_EQ(SupportChatRepository::replyBody("hi", std::nullopt), R"({"message":"hi"})");
    // A reply names its file fileUrl, where a raised ticket uses attachmentUrl.
    EXPECT_EQ(SupportChatRepository::replyBody("hi", QString("https://f")), R"({"message":"hi","fileUrl":"https://f"})");
}

TEST(RaiseTicketTopics, OtherAddedOnce)
{
    auto labels = [](const QList<HelpTopic> &topics) {
        QStringList l;
        for (const HelpTopic &t : topics) l << t.label;
        return l;
    };
    EXPECT_EQ(labels(RaiseTicketSheetState::offeredTopics({{std::nullopt, "App", {}}})), QStringList({"App", "Other"}));
    // An existing "Other" is recognised despite its blanks and capitals. It keeps its spelling and
    // its place, and no second one is added.
    EXPECT_EQ(labels(RaiseTicketSheetState::offeredTopics({{std::nullopt, " OTHER ", {}}, {std::nullopt, "App", {}}})),
              QStringList({" OTHER ", "App"}));
    // Even an empty catalogue leaves one topic to raise a ticket under.
    EXPECT_EQ(labels(RaiseTicketSheetState::offeredTopics({})), QStringList({"Other"}));
}

TEST(PlainAnswerLinks, WebAndMailAddressesBecomeLinks)
{
    struct Case {
        QString plain, html;
    };
    const QString s = "color:#8A6420; font-weight:600; text-decoration:none";
    const QList<Case> cases{
        {"Write to us on help@zolvani.in.",
         "Write to us on <a href=\"mailto:help@zolvani.in\" style=\"" + s + "\">help@zolvani.in</a>."},
        {"See zolvani.com/help.", "See <a href=\"http://zolvani.com/help\" style=\"" + s + "\">http://zolvani.com/help</a>."},
        {"Open https://zolvani.com/a?b=1&c=2 now",
         "Open <a href=\"https://zolvani.com/a?b=1&amp;c=2\" style=\"" + s + "\">https://zolvani.com/a?b=1&amp;c=2</a> now"},
        {"No address here, e.g. 3.5 and <b>", "No address here, e.g. 3.5 and &lt;b&gt;"},
        {"one\ntwo", "one<br>two"},
    };
    for (const Case &c : cases) EXPECT_EQ(text_links::linkify(c.plain, "#8A6420"), c.html) << c.plain.toStdString();
}

TEST(ScreenshotPicking, ReencodedWithinTheBound)
{
    QTemporaryDir dir;
    const QString wide = dir.filePath("wide.png");
    QImage(3000, 1200, QImage::Format_RGB32).save(wide);
    const QString small = dir.filePath("small.png");
    QImage(400, 300, QImage::Format_RGB32).save(small);
    // The longer side decides and the proportions are kept: 3000 shrinks to 2000, a factor of two
    // thirds, which takes 1200 to 800.
    EXPECT_EQ(QImageReader(PhotoPicker::reencode(wide, 85, QSize(2000, 2000))).size(), QSize(2000, 800));
    // A picture already within the bound is not enlarged to fill it.
    EXPECT_EQ(QImageReader(PhotoPicker::reencode(small, 85, QSize(2000, 2000))).size(), QSize(400, 300));
    // Without a bound the picture is re-encoded at its full size.
    EXPECT_EQ(QImageReader(PhotoPicker::reencode(wide, 85)).size(), QSize(3000, 1200));
}
