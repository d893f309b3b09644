// What a push message shows when the program shows it itself: its content,
// its body and its channel.
#include "utils/notifications/notification_content.h"

#include <gtest/gtest.h>

namespace notification_content_test {

using notifications::NotificationChannel;
using notifications::NotificationContent;
using notifications::PushMessage;

// The arguments are filled in by position: title, body, Android picture, Apple picture. Those left
// out stay nullopt, so part("T") is a notification part with a title and nothing else, which
// differs from a message without a part (std::nullopt in the cases below).
PushMessage::Notification part(std::optional<QString> title, std::optional<QString> body = {},
                               std::optional<QString> android = {}, std::optional<QString> apple = {})
{
    return {std::move(title), std::move(body), std::move(android), std::move(apple)};
}

TEST(NotificationContentFrom, TakesThePartFirstThenTheData)
{
    // Each value here differs from those used in the parts, so the expected text alone shows which
    // source it was taken from.
    const QVariantMap data{{"notif_title", "Data title"}, {"notif_body", "Data body"}, {"notif_image", "https://p/d.png"}};
    struct Case {
        const char *name;
        PushMessage message;
        // Also states whether there is content at all: nullopt means that from() must return
        // nothing, and the body and image of that row are then not looked at.
        std::optional<QString> title;
        QString body;
        std::optional<QString> image;
    };
    // Each field falls back on its own. With part("T") the title comes from the part, while body
    // and picture come from the data. The picture is looked up as Android, then Apple, then
    // notif_image, and an empty string counts as missing at each step. A missing or empty title
    // gives no content even when a body is there.
    const std::vector<Case> cases = {
        {"the notification part wins", {"m1", data, part("Part title", "Part body", "https://p/a.png", "https://p/i.png")},
         "Part title", "Part body", "https://p/a.png"},
        {"the Apple picture when there is no Android one", {"m1", data, part("T", "B", std::nullopt, "https://p/i.png")},
         "T", "B", "https://p/i.png"},
        {"an empty Android picture hides nothing", {"m1", {}, part("T", "B", "", "https://p/i.png")}, "T", "B",
         "https://p/i.png"},
        {"data-only", {"m1", data, std::nullopt}, "Data title", "Data body", "https://p/d.png"},
        {"a part without body takes the data's", {"m1", data, part("T")}, "T", "Data body", "https://p/d.png"},
        {"no body at all is empty", {"m1", {{"notif_title", "T"}}, std::nullopt}, "T", "", std::nullopt},
        {"an empty notif_image is no picture", {"m1", {{"notif_title", "T"}, {"notif_image", ""}}, std::nullopt}, "T", "",
         std::nullopt},
        {"no title", {"m1", {{"notif_body", "B"}}, std::nullopt}, std::nullopt, "", std::nullopt},
        {"an empty title", {"m1", {{"notif_title", ""}, {"notif_body", "B"}}, std::nullopt}, std::nullopt, "", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<NotificationContent> content = NotificationContent::from(c.message);
        // Past this check both optionals are set or neither is, so the skip below also protects
        // *c.title. A mismatch ends the whole test, since ASSERT returns from it.
        ASSERT_EQ(content.has_value(), c.title.has_value());
        if (!content) continue;
        EXPECT_EQ(content->title, *c.title);
        EXPECT_EQ(content->body, c.body);
        EXPECT_EQ(content->image, c.image);
    }
}

TEST(NotificationContentFrom, TheIdIsStableNonNegativeAndFallsBackToTheTitle)
{
    // The result is dereferenced without a check, so the title must not be empty: from() gives
    // nullopt for an empty one.
    const auto idOf = [](std::optional<QString> messageId, const QString &title) {
        return NotificationContent::from({std::move(messageId), {{"notif_title", title}}, std::nullopt})->id;
    };
    // With a message id the title has no say, so the same id under two titles gives one number,
    // while one changed digit in the id gives another.
    EXPECT_EQ(idOf("0:1700000000%abc", "One"), idOf("0:1700000000%abc", "Another title"));
    EXPECT_NE(idOf("0:1700000000%abc", "One"), idOf("0:1700000001%abc", "One"));
    // Without a message id the title takes its place: equal titles share a number and different
    // ones do not.
    EXPECT_EQ(idOf(std::nullopt, "Class starting soon"), idOf(std::nullopt, "Class starting soon"));
    EXPECT_NE(idOf(std::nullopt, "Class starting soon"), idOf(std::nullopt, "Class starts now"));
    // The inputs vary in length and include a character outside the basic plane, which takes two
    // UTF-16 units in a QString. None of them may turn the number negative.
    for (const char *id : {"a", "zz", "0:1%x", "\xF0\x9F\x8E\xA4", "a very long message id indeed, longer than most"})
        EXPECT_GE(idOf(QString::fromUtf8(id), "T"), 0) << id;
}

TEST(NotificationDisplayBody, AVoiceMessageReadsAsOne)
{
    const QString voice = QStringLiteral("🎤 Voice message");
    struct Case {
        QString body;
        QVariantMap data;
        QString shown;
    };
    // A body reads as a voice message when, once trimmed, all of it is one http or https link
    // whose path ends in an audio extension, in either case; a query or fragment may follow. A
    // further word, another scheme or a last extension of .html leaves the text as it was. A
    // messageType of voice or audio, in any case, replaces the body whatever it says, even an
    // empty one.
    const std::vector<Case> cases = {
        {"https://cdn.example.com/notes/clip.MP3", {}, voice},
        {"  http://cdn.example.com/a/b.opus  ", {}, voice},
        {"https://cdn.example.com/a.m4a?sig=1", {}, voice},
        {"https://cdn.example.com/a.flac#t=3", {}, voice},
        {"https://cdn.example.com/notes/clip.mp3 listen", {}, "https://cdn.example.com/notes/clip.mp3 listen"},
        {"ftp://cdn.example.com/clip.mp3", {}, "ftp://cdn.example.com/clip.mp3"},
        {"https://cdn.example.com/clip.mp3.html", {}, "https://cdn.example.com/clip.mp3.html"},
        {"clip.mp3", {}, "clip.mp3"},
        {"Listen to today's class", {{"messageType", "Voice"}}, voice},
        {"", {{"messageType", "AUDIO"}}, voice},
        {"A photo", {{"messageType", "image"}}, "A photo"},
        {"", {}, ""},
        {"Plain text", {}, "Plain text"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NotificationContent::displayBody(c.body, c.data), c.shown) << c.body.toStdString();
}

TEST(NotificationChannels, ChosenByTypeThenByTitle)
{
    struct Case {
        QVariantMap data;
        QString title;
        QString channel;
    };
    // The type is tried first and must match exactly: channel_message wins over a class title, but
    // Channel_Message does not count and the title decides. The title needs only to contain the
    // phrase, in any case. An unknown type such as timer does not stop the title from being read,
    // and whatever is left goes to promotions.
    const std::vector<Case> cases = {
        {{{"type", "channel_message"}}, "Class Starting Soon", "channelMessages"},
        {{{"type", "channel_message"}}, "Weekly offer", "channelMessages"},
        {{}, "Your CLASS STARTING SOON: Algebra", "classNotifications"},
        {{{"type", "timer"}}, "class starting soon", "classNotifications"},
        {{{"type", "Channel_Message"}}, "Weekly offer", "promotionalNotifications"},
        {{}, "Class starting tomorrow", "promotionalNotifications"},
        {{}, "", "promotionalNotifications"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(notifications::resolveNotificationChannel(c.data, c.title).id, c.channel) << c.title.toStdString();

    // The title "x" holds no class phrase, so the type alone picks this channel.
    const NotificationChannel channel = notifications::resolveNotificationChannel({{"type", "channel_message"}}, "x");
    EXPECT_EQ(channel.name, QStringLiteral("Channel Messages"));
    EXPECT_EQ(channel.description, QStringLiteral("New message notifications from channels you follow"));
    EXPECT_EQ(channel.importance, NotificationChannel::Importance::max);
    const NotificationChannel classes = notifications::resolveNotificationChannel({}, "class starting soon");
    EXPECT_EQ(classes.name, QStringLiteral("Class Notifications"));
    EXPECT_EQ(classes.description, QStringLiteral("This is used for class notifications"));
    EXPECT_EQ(classes.importance, NotificationChannel::Importance::normal);
    const NotificationChannel promotions = notifications::resolveNotificationChannel({}, "Sale");
    EXPECT_EQ(promotions.name, QStringLiteral("Promotional Notifications"));
    EXPECT_EQ(promotions.description, QStringLiteral("This is used for promotional notifications"));
}

} // namespace notification_content_test
