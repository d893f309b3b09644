// The channel records the store persists: reading the service's JSON and the
// derived values.
#include "model/channel/chat_models.h"
#include "model/planner/planner_records.h"
#include "utils/download_manager/pdf_download_status.h"
#include "utils/json/json_reader.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// QJsonDocument::fromJson gives a null document for malformed text, and object() then returns an
// empty object, so a typo in a literal reads like {} instead of raising an error.
QJsonObject obj(const char *text) { return QJsonDocument::fromJson(text).object(); }
} // namespace

TEST(ChatModels, MessageReadsAliasesAndDefaults)
{
    // Several keys here are alternative spellings: _id fills id, channelId fills chatId, pollData
    // fills poll, preview fills linkPreview, and the type "voice" maps to audio.
    const Message m = Message::fromJson(obj(R"({"_id":"m1","channelId":"c1","type":"voice","isEdited":"true",
        "pinnedAt":1714557600,"pollData":{"options":[{"text":"a"}],"correctAnswer":2},
        "preview":{"image":"https://i"},"reactions":[{"emoji":"x","count":2}]})"));
    EXPECT_EQ(m.id, "m1");
    EXPECT_EQ(m.chatId, "c1");
    EXPECT_EQ(m.type, MessageType::audio);
    EXPECT_EQ(m.status, MessageStatus::sent);
    // The input holds the string "true", not a JSON boolean, and it reads as false without failing
    // the record.
    EXPECT_FALSE(m.isEdited);
    EXPECT_EQ(m.pinnedAt, "1714557600");
    EXPECT_TRUE(m.poll->isAnonymous);
    EXPECT_EQ(m.poll->correctOptionIndex, 2);
    EXPECT_EQ(m.linkPreview->imageUrl, "https://i");
    EXPECT_EQ(m.linkPreview->url, "");
    EXPECT_EQ(m.reactions, (QList<Reaction>{{"x", 2, false}}));
    // Writing uses the enum's own name, so a message read as "voice" goes out as "audio".
    EXPECT_EQ(m.toJson().value("type").toString(), "audio");
}

TEST(ChatModels, MessageTypesAndStatusesFallBack)
{
    const struct {
        const char *json;
        MessageType type;
        MessageStatus status;
    } cases[] = {
        {R"({"type":"system","status":"read"})", MessageType::service, MessageStatus::read},
        {R"({"type":"sticker","status":"lost"})", MessageType::text, MessageStatus::sent},
        {R"({})", MessageType::text, MessageStatus::sent},
    };
    for (const auto &c : cases) {
        const Message m = Message::fromJson(obj(c.json));
        EXPECT_EQ(m.type, c.type) << c.json;
        EXPECT_EQ(m.status, c.status) << c.json;
    }
}

TEST(ChatModels, BadValuesFailTheRecord)
{
    // A present value of the wrong type throws, and so does a reaction without its count, although
    // an entirely empty message is accepted with defaults.
    for (const char *json : {R"({"timestamp":"yesterday"})", R"({"text":5})", R"({"reactions":[{"emoji":"x"}]})",
                             R"({"poll":"yes"})"})
        EXPECT_THROW(Message::fromJson(obj(json)), json::JsonTypeError) << json;
    // A correct answer given as a string is the lenient case: the poll is still built, but its
    // index stays unset.
    EXPECT_EQ(Message::fromJson(obj(R"({"correctAnswer":"2","poll":{"correctAnswer":"2"}})")).poll->correctOptionIndex,
              std::nullopt);
}

TEST(ChatModels, PollVotesAndShares)
{
    PollData p;
    p.options = {{"a", 1, false}, {"b", 3, false}};
    // The share is the option's votes over the sum of all options: 1 / (1 + 3) = 0.25.
    EXPECT_DOUBLE_EQ(p.percentageForOption(0), 0.25);
    const PollData voted = p.withVote(1);
    EXPECT_EQ(voted.options[1], (PollOption{"b", 4, true}));
    // Once an option is marked as voted, a further vote changes nothing, even for another option.
    EXPECT_EQ(voted.withVote(0), voted);
    PollData empty;
    empty.options = {{"a", 0, false}};
    // With no votes the total is zero, so the share must be 0 and not the NaN of 0 / 0.
    EXPECT_DOUBLE_EQ(empty.percentageForOption(0), 0);
}

TEST(ChatModels, ServiceNoticesAndAvatars)
{
    EXPECT_FALSE(ServiceEvent::tryParse(QJsonValue("text")).has_value());
    // A name of only spaces counts as missing, and without a name no notice is composed.
    EXPECT_EQ((ServiceEvent{ServiceAction::pinned, QString("  "), {}, {}}).composeText(), std::nullopt);
    EXPECT_EQ((ServiceEvent{ServiceAction::pinned, QString(" Ana "), {}, QString("")}).composeText(), "Ana pinned a message");
    EXPECT_EQ((ServiceEvent{ServiceAction::pinned, QString("Ana"), {}, QString(" Hi ")}).composeText(), "Ana pinned \"Hi\"");
    // Only the pinned notice quotes the message text; unpinning ignores it.
    EXPECT_EQ((ServiceEvent{ServiceAction::unpinned, QString("Ana"), {}, QString("Hi")}).composeText(), "Ana unpinned a message");
    User u;
    u.name = "Maths Daily";
    u.imageUrl = "";
    // An empty imageUrl counts as absent, so the avatar is generated from the name, with its space
    // percent-encoded.
    EXPECT_TRUE(u.avatarUrl().endsWith("?name=Maths%20Daily&background=random&color=fff&size=256"));
    u.rawAvatarUrl = "https://a";
    EXPECT_EQ(u.avatarUrl(), "https://a");
}

TEST(DownloadAndPlannerRecords, NamesAndEncodedForms)
{
    EXPECT_EQ(pdfDownloadStatusFromName("paused"), PdfDownloadStatus::paused);
    EXPECT_EQ(pdfDownloadStatusFromName("odd"), PdfDownloadStatus::failed);
    EXPECT_EQ((PdfAccessSource{PdfAccessKind::coursePdf, "c1", "p1"}).encoded(), "coursePdf:c1:p1");
    EXPECT_EQ(PdfAccessSource::decode("classPdf:o:p"), (PdfAccessSource{PdfAccessKind::classPdf, "o", "p"}));
    // In order: empty owner part, unknown kind, too few parts, too many parts.
    for (const char *bad : {"classPdf::p", "nope:o:p", "classPdf:o", "classPdf:o:p:q"})
        EXPECT_FALSE(PdfAccessSource::decode(bad).has_value()) << bad;
    PlannerTask t;
    t.minutes = 20;
    t.pages = 24;
    t.subject = "Quantitative Aptitude";
    EXPECT_EQ(t.meta(), QString::fromUtf8("20 min · 24 pages · Quantitative Aptitude"));
}
