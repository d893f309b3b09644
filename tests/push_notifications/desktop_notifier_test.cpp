// The notifier against a real notification server on a bus of the test's
// own: what it asks the server to show, and how a tap comes back.
#include "analytics/app_events.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"
#include "support/held_replies.h"
#include "support/notification_server.h"
#include "support/socketio_peer.h"
#include "support/test_env.h"
#include "utils/notifications/background_push.h"
#include "utils/notifications/desktop_notifier.h"

#include <QBuffer>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace desktop_notifier_test {

using namespace notifications;
using fake_api::Reply;

// The payload that notification() gives by default. Responses are compared with this exact text,
// so it has to come back from a tap unchanged.
const QString kCoursePayload = QStringLiteral(R"({"openPage":"Course","courseId":"c-1","actions":"open"})");

// A noisy picture does not compress: its file is about as large as its pixels.
QByteArray pngBytes(int side, bool noisy = false)
{
    // RGB32 has no alpha, which leaves three bytes of colour for each pixel in the file. A noisy
    // picture of 200 x 200 so comes to about 120,000 bytes.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The fixed seed gives the same picture, and so the same file size, on each run.
    quint32 seed = 7;
    // Each pixel takes the next number of a linear congruential generator, whose unsigned product
    // simply wraps at 32 bits. A plain picture skips the loop and keeps its single colour.
    for (int y = 0; noisy && y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, seed = seed * 1664525u + 1013904223u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, as a buffer has no file name from which it could be taken.
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG that declares `side` × `side` pixels of one colour: its header is all
// a reader needs to tell the size, whatever follows.
QByteArray declaredPng(quint32 side)
{
    // The CRC that PNG asks for: bits are taken lowest first, the register starts with all ones
    // and the result is inverted.
    const auto crc32 = [](const QByteArray &data) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : data) {
            crc ^= quint8(byte);
            // 0 - (crc & 1) is either all ones or 0, so the polynomial is mixed in just when the
            // bit shifted out was 1.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // PNG stores its numbers with the highest byte first: 60000 becomes 00 00 EA 60. The length 4
    // is passed along because the array has no terminator and its first byte may already be zero.
    const auto bigEndian = [](quint32 value) {
        const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        return QByteArray(bytes, 4);
    };
    // The length counts the data alone, while the CRC covers the type and the data. A mix-up of
    // the two would make the chunk invalid.
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
    };
    // Width, height and five more bytes make the 13 bytes of the header chunk. The explicit 5 is
    // needed, as the text would otherwise end at its first zero byte.
    const QByteArray header = bigEndian(side) + bigEndian(side) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // qCompress puts four bytes of length before the zlib stream, and PNG wants the stream alone,
    // hence mid(4). The 64 bytes packed here are far fewer than the declared pixels need, so the
    // file stays tiny however large `side` is.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header)
        + chunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + chunk("IEND", {});
}

LocalNotification notification(int id, const QString &title, const QString &body = QStringLiteral("Body"))
{
    LocalNotification shown;
    shown.content.id = id;
    shown.content.title = title;
    shown.content.body = body;
    // The channel is worked out from the title alone, as no message data is passed.
    shown.channel = resolveNotificationChannel({}, title);
    shown.payload = kCoursePayload;
    return shown;
}

// Each test gets its own bus, so no server or notification of the desktop takes part. The bus is
// declared before the server and the notifier that use it, and is therefore destroyed after them.
class DesktopNotifierTest : public testing::Test {
protected:
    ManualClock clock;
    PrivateSessionBus bus;
    std::unique_ptr<SampleNotificationServer> server;
    std::unique_ptr<DesktopNotifier> notifier;
    QList<NotificationResponse> responses;

    // Brings up the server first and then a notifier that asks it for its capabilities. A test
    // without a server at the beginning calls makeNotifier() instead.
    void start(const QStringList &capabilities)
    {
        ASSERT_TRUE(bus.isRunning());
        server = std::make_unique<SampleNotificationServer>(bus, capabilities);
        ASSERT_TRUE(server->isReady());
        makeNotifier();
        ASSERT_TRUE(test_env::wait(initializeLocalNotifications(*notifier)));
        // The notifier has to hold the server's answer by now, since the body and the actions it
        // sends depend on it.
        ASSERT_EQ(notifier->capabilities(), capabilities);
    }
    void makeNotifier()
    {
        // The notifier gets a connection of its own, and each tap it accepts is added to
        // `responses`. Its timeouts run on the manual clock.
        notifier = std::make_unique<DesktopNotifier>(
            bus.connect(), [this](const NotificationResponse &response) { responses << response; }, clock);
    }
    void TearDown() override
    {
        // The notifier goes first, while the server, the clock and the list that its callback
        // writes to still exist.
        notifier.reset();
        server.reset();
    }
    // Shows it and hands back what the server was asked.
    QJsonObject shown(LocalNotification shown)
    {
        // The count is taken before the call, so the wait below is for this request and not for an
        // earlier one.
        const int before = int(server->notifies().size());
        const std::optional<uint> id = test_env::wait(notifier->show(std::move(shown)));
        EXPECT_TRUE(id.has_value());
        EXPECT_TRUE(server->waitForNotifies(before + 1));
        // After a failure an empty object is returned. Going on would read from an empty list or
        // hand back the request of an earlier notification.
        if (!id || server->notifies().size() <= before) return {};
        const QJsonObject asked = server->notifies().constLast();
        // The id returned by show() has to be the one the server gave, since taps and closings are
        // reported with that id.
        EXPECT_EQ(uint(asked.value("id").toInteger()), *id);
        return asked;
    }
    // Asking again is necessary: the notifier keeps the capabilities it learned and would go on
    // using the old ones.
    void changeCapabilities(const QStringList &capabilities)
    {
        ASSERT_TRUE(server->setCapabilities(capabilities));
        ASSERT_TRUE(test_env::wait(initializeLocalNotifications(*notifier)));
    }
    // A tap the server reports is routed in the order it was sent: once this
    // one arrived, every earlier signal was handled.
    void tapAndWait(uint id, const QString &action, int responsesAfter)
    {
        ASSERT_TRUE(server->invoke(id, action));
        // `responsesAfter` is the total since the beginning, not the number of new ones. More than
        // that also ends the wait, so tests that expect no extra response check the size
        // themselves.
        ASSERT_TRUE(waitUntil([&] { return responses.size() >= responsesAfter; }, 20000));
    }
};

TEST_F(DesktopNotifierTest, TheBodyIsEscapedOnlyForAServerThatReadsMarkup)
{
    start({});
    const QString body = QStringLiteral("Fees < 500 & marks > 90 <b>now</b>");
    // Without the body-markup capability the text goes out as it is. Escaped, the user would read
    // &lt; on the screen.
    EXPECT_EQ(shown(notification(1, "Offer", body)).value("body").toString(), body);

    changeCapabilities({QStringLiteral("body-markup")});
    const QJsonObject asked = shown(notification(2, "Offer & more", body));
    EXPECT_EQ(asked.value("body").toString(),
              QStringLiteral("Fees &lt; 500 &amp; marks &gt; 90 &lt;b&gt;now&lt;/b&gt;"));
    // The summary is plain text to every server.
    EXPECT_EQ(asked.value("summary").toString(), QStringLiteral("Offer & more"));
}

TEST_F(DesktopNotifierTest, ButtonsAndTheDefaultActionOnlyForAServerWithActions)
{
    start({QStringLiteral("actions")});
    LocalNotification withButtons = notification(1, "Batch");
    withButtons.buttons = {{"notif_action_call", "Call"}, {"notif_action_open", "View Batch"}};
    // The list is flat, with key and label in turn. The tap on the notification itself comes first
    // as "default" with an empty label, so two buttons make six entries.
    EXPECT_EQ(shown(withButtons).value("actions").toArray(),
              (QJsonArray{"default", "", "notif_action_call", "Call", "notif_action_open", "View Batch"}));
    EXPECT_EQ(shown(notification(2, "Plain")).value("actions").toArray(), (QJsonArray{"default", ""}));

    changeCapabilities({QStringLiteral("body")});
    // The same notification with its two buttons now sends an empty list, without even the default
    // entry.
    EXPECT_EQ(shown(withButtons).value("actions").toArray(), QJsonArray());
}

TEST_F(DesktopNotifierTest, HintsNameTheCategoryOfChannelMessagesAndNothingIsReplaced)
{
    start({QStringLiteral("actions"), QStringLiteral("body")});
    LocalNotification channel = notification(1, "New post");
    channel.channel = resolveNotificationChannel({{"type", "channel_message"}}, "New post");
    const QJsonObject asked = shown(channel);
    EXPECT_EQ(asked.value("hints").toObject(), (QJsonObject{{"category", "im.received"}}));
    // 0 tells the server to open a new notification rather than replace one. The fallback of -1
    // keeps a missing value from passing as 0.
    EXPECT_EQ(asked.value("replaces_id").toInt(-1), 0);
    // -1 leaves the time on screen to the server. A missing value would read as 0 and fail.
    EXPECT_EQ(asked.value("expire_timeout").toInt(), -1);
    EXPECT_EQ(asked.value("summary").toString(), QStringLiteral("New post"));
    EXPECT_FALSE(asked.value("app_name").toString().isEmpty());

    // Titles that lead to other channels send no hints at all, not even an empty category.
    for (const char *title : {"Class starting soon", "Weekly offer"})
        EXPECT_EQ(shown(notification(2, title)).value("hints").toObject(), QJsonObject()) << title;
}

TEST_F(DesktopNotifierTest, ATapIsRoutedOnceWithItsContentIdActionAndPayload)
{
    start({QStringLiteral("actions")});
    // The two differ in id, payload and buttons, so a tap matched to the wrong notification shows
    // up in the response.
    LocalNotification first = notification(11, "First");
    first.buttons = {{"notif_action_open", "View Batch"}};
    LocalNotification second = notification(22, "Second");
    second.payload = QStringLiteral(R"({"openPage":"Blog","actions":"call"})");
    second.buttons = {{"notif_action_call", "Call"}};
    const uint a = uint(shown(first).value("id").toInteger());
    const uint b = uint(shown(second).value("id").toInteger());

    ASSERT_NO_FATAL_FAILURE(tapAndWait(a, "default", 1));
    EXPECT_EQ(responses[0].id, 11);
    // A tap on the notification itself carries no action id: the server's "default" is not passed
    // on.
    EXPECT_EQ(responses[0].actionId, std::nullopt);
    EXPECT_EQ(responses[0].payload, kCoursePayload);

    // The server repeats the tap, then taps a button of the same one: it
    // was answered already. An action it never offered is no tap either.
    ASSERT_TRUE(server->invoke(a, "default"));
    ASSERT_TRUE(server->invoke(a, "notif_action_open"));
    ASSERT_TRUE(server->invoke(b, "notif_action_open"));
    ASSERT_NO_FATAL_FAILURE(tapAndWait(b, "notif_action_call", 2));
    EXPECT_EQ(responses.size(), 2);
    EXPECT_EQ(responses[1].id, 22);
    EXPECT_EQ(responses[1].actionId, std::optional<QString>("notif_action_call"));
    EXPECT_EQ(responses[1].payload, second.payload);
}

TEST_F(DesktopNotifierTest, ATapFromAnotherPeerOnTheBusIsNoTap)
{
    start({QStringLiteral("actions")});
    const uint a = uint(shown(notification(1, "First")).value("id").toInteger());
    const uint b = uint(shown(notification(2, "Second")).value("id").toInteger());
    // Path, interface and name are those of the real signal and the id is that of a shown
    // notification. Just the sender differs, so that is what the notifier has to check.
    QDBusMessage spoof = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                    QStringLiteral("org.freedesktop.Notifications"),
                                                    QStringLiteral("ActionInvoked"));
    spoof << a << QStringLiteral("default");
    QDBusConnection other = bus.connect();
    ASSERT_TRUE(other.send(spoof));
    // Once the bus answered the other peer, it has passed the spoof on; the
    // server's own tap on another one comes after it.
    other.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                              QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    // `b` is still open and its tap comes from the server. Its response proves that signals are
    // being handled, and being the only one, that the other peer's was not.
    ASSERT_NO_FATAL_FAILURE(tapAndWait(b, "default", 1));
    EXPECT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0].id, 2);
}

TEST_F(DesktopNotifierTest, AClosedNotificationIsForgotten)
{
    start({QStringLiteral("actions")});
    const uint a = uint(shown(notification(1, "First")).value("id").toInteger());
    const uint b = uint(shown(notification(2, "Second")).value("id").toInteger());
    EXPECT_TRUE(notifier->isShown(a));
    ASSERT_TRUE(server->close(a, 2));
    // The closing is a signal from the server and arrives some time after close() returned.
    ASSERT_TRUE(waitUntil([&] { return !notifier->isShown(a); }, 20000));
    EXPECT_EQ(notifier->shownCount(), 1);

    // A tap on the closed notification is sent ahead of the valid one. If `a` were still
    // remembered, its response would come first and the id below would be 1.
    ASSERT_TRUE(server->invoke(a, "default"));
    ASSERT_NO_FATAL_FAILURE(tapAndWait(b, "default", 1));
    EXPECT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0].id, 2);
}

TEST_F(DesktopNotifierTest, WhatAServerShowedIsForgottenWhenItGoes)
{
    start({QStringLiteral("actions")});
    const uint a = uint(shown(notification(1, "First")).value("id").toInteger());
    // The rest depends on the ids starting at 1, because the next server has to give out the same
    // number again.
    ASSERT_EQ(a, 1u);
    server.reset();
    // No closing signal is sent for each notification here. The server leaving the bus has to be
    // enough to clear them all.
    ASSERT_TRUE(waitUntil([&] { return notifier->shownCount() == 0; }, 20000));

    // The next server counts from 1 again; its tap on another program's
    // notification 1 is nothing of ours.
    server = std::make_unique<SampleNotificationServer>(bus, QStringList{QStringLiteral("actions")});
    ASSERT_TRUE(server->isReady());
    // Sent while the notifier remembers nothing, so there is no notification this tap could belong
    // to.
    ASSERT_TRUE(server->invoke(1, "default"));
    // The server's answer to this call comes after its tap signal on the same connection, so the
    // tap has been handled before a new notification 1 exists. In the other order it would be
    // taken for a tap on that one.
    ASSERT_TRUE(test_env::wait(initializeLocalNotifications(*notifier)));
    const uint b = uint(shown(notification(2, "Second")).value("id").toInteger());
    ASSERT_EQ(b, 1u);
    ASSERT_NO_FATAL_FAILURE(tapAndWait(b, "default", 1));
    EXPECT_EQ(responses.size(), 1);
    EXPECT_EQ(responses[0].id, 2);
}

TEST_F(DesktopNotifierTest, AServerThatTakesTheNameIsAskedWhatItCanDoBeforeItShowsAnything)
{
    const QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body-markup")};
    start(capabilities);
    server.reset();
    // What the old server could do must not be applied to the next one, so the list is emptied
    // when the name is given up.
    ASSERT_TRUE(waitUntil([&] { return notifier->capabilities().isEmpty(); }, 20000));

    // Nobody initialises the notifier again: the next notification finds
    // out what the new server does, so its markup never reads the text.
    server = std::make_unique<SampleNotificationServer>(bus, capabilities);
    ASSERT_TRUE(server->isReady());
    const QJsonObject asked = shown(notification(1, "Offer", QStringLiteral("<img src=\"http://x/t.png\"> & more")));
    // The three characters <, > and & are escaped, while the quotation marks stay as they are.
    EXPECT_EQ(asked.value("body").toString(), QStringLiteral("&lt;img src=\"http://x/t.png\"&gt; &amp; more"));
    EXPECT_EQ(asked.value("actions").toArray().first().toString(), QStringLiteral("default"));
    // The question came from show() itself, as this server was never asked by an initialisation.
    EXPECT_EQ(server->capabilityQuestions(), 1);
    EXPECT_EQ(notifier->capabilities(), capabilities);
    // Known now: the next one does not ask again.
    shown(notification(2, "Again"));
    EXPECT_EQ(server->capabilityQuestions(), 1);
}

// Adds a loopback web service from which the pictures are fetched.
class NotifierPictures : public DesktopNotifierTest {
protected:
    fake_api::FakeApiService service;
    // A full address on the loopback service; the path has to begin with a slash.
    QString address(const char *path) const { return service.baseUrl() + QLatin1String(path); }
};

TEST_F(NotifierPictures, APictureIsKeptForTheUserAloneUntilItsNotificationCloses)
{
    const QByteArray png = pngBytes(64);
    service.on("GET", "/pictures/ok.png", Reply::text(png, "image/png"));
    start({QStringLiteral("actions")});
    LocalNotification withPicture = notification(1, "Today's class");
    withPicture.content.image = address("/pictures/ok.png");
    const QJsonObject asked = shown(withPicture);
    // The server is given a file address instead of the web address, so it loads nothing from the
    // network itself.
    const QUrl picture(asked.value("hints").toObject().value("image-path").toString());
    ASSERT_TRUE(picture.isLocalFile()) << picture.toString().toStdString();
    QFile file(picture.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the bytes exactly as they were received, not a picture that was encoded
    // again.
    EXPECT_EQ(file.readAll(), png);
    // Masks the bits of group and others, which must all be off. The owner's own bits are not
    // looked at.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    ASSERT_TRUE(server->close(uint(asked.value("id").toInteger())));
    // The file goes together with its notification. This is polled because the closing reaches the
    // notifier as a signal.
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(picture.toLocalFile()); }, 20000));
}

TEST_F(NotifierPictures, APictureThatCannotBeHadLeavesTheNotificationWithoutOne)
{
    // Each answer fails at a different point: a 404, a page of HTML with status 200, a file larger
    // than the limit, and a small file that declares 60000 x 60000 pixels. The last one passes the
    // byte limit and can only be refused by its declared size.
    service.on("GET", "/pictures/missing.png", Reply::status(404));
    service.on("GET", "/pictures/page.png", Reply::text("<html>Not here</html>", "text/html"));
    service.on("GET", "/pictures/huge.png", Reply::text(pngBytes(200, true), "image/png"));
    service.on("GET", "/pictures/vast.png", Reply::text(declaredPng(60000), "image/png"));
    fake_api::HeldReplies slow;
    service.on("GET", "/pictures/slow.png", slow(Reply::text(pngBytes(8), "image/png"), Reply::text(pngBytes(8), "image/png")));
    // 16 << 10 is 16384 bytes. The noisy picture of about 120,000 is above it, while declaredPng
    // stays far below.
    test_env::ScopedSetting limit("ZOLVANI_MAX_PICTURE_BYTES", QByteArray::number(16 << 10));
    start({QStringLiteral("actions")});

    // The last two are no web addresses. The local file must not be passed on as a picture just
    // because it exists.
    const QStringList refused = {address("/pictures/missing.png"), address("/pictures/page.png"),
                                 address("/pictures/huge.png"), address("/pictures/vast.png"),
                                 QStringLiteral("file:///etc/hostname"),
                                 QStringLiteral("javascript:alert(1)")};
    int id = 1;
    for (const QString &image : refused) {
        SCOPED_TRACE(image.toStdString());
        LocalNotification withPicture = notification(id++, "Results are out");
        withPicture.content.image = image;
        // A refused picture costs the notification nothing else: it is still shown with its title,
        // and only the hint is left out.
        const QJsonObject asked = shown(withPicture);
        EXPECT_EQ(asked.value("summary").toString(), QStringLiteral("Results are out"));
        EXPECT_FALSE(asked.value("hints").toObject().contains("image-path"));
    }

    // A server that does not answer in time: shown without, once the wait is over.
    LocalNotification late = notification(id++, "Live now");
    late.content.image = address("/pictures/slow.png");
    // Kept as a task and not awaited, since it cannot finish until the clock below is moved on.
    QCoro::Task<std::optional<uint>> showing = notifier->show(late);
    // The request has to be out before the clock moves. Otherwise the time could pass before the
    // wait for the picture has begun.
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }, 20000));
    // Moves the manual clock by the whole wait, so the timeout is reached without the test really
    // waiting.
    clock.advance(DesktopNotifier::pictureWaitMs);
    EXPECT_TRUE(test_env::wait(std::move(showing)).has_value());
    ASSERT_TRUE(server->waitForNotifies(int(refused.size()) + 1));
    EXPECT_EQ(server->notifies().constLast().value("summary").toString(), QStringLiteral("Live now"));
    EXPECT_FALSE(server->notifies().constLast().value("hints").toObject().contains("image-path"));
    // Lets the held answer go after the checks, when the notification has long been shown without
    // it.
    slow.open();
}

TEST_F(DesktopNotifierTest, WithoutAServerNothingIsShownAndAServerThatComesLaterShowsTheNext)
{
    ASSERT_TRUE(bus.isRunning());
    makeNotifier();
    // Without a server the initialisation reports false rather than failing, and the notifier
    // stays usable.
    EXPECT_FALSE(test_env::wait(initializeLocalNotifications(*notifier)));
    EXPECT_TRUE(notifier->capabilities().isEmpty());
    // No id comes back, so the caller can tell that nothing was shown, and no entry is kept for
    // it.
    EXPECT_EQ(test_env::wait(notifier->show(notification(1, "Nobody sees this"))), std::nullopt);
    EXPECT_EQ(test_env::wait(notifier->show(notification(2, "Nor this"))), std::nullopt);
    EXPECT_EQ(notifier->shownCount(), 0);

    // Nothing of the missed ones is kept back: a server that comes later is
    // asked to show only what comes after it.
    server = std::make_unique<SampleNotificationServer>(bus, QStringList{QStringLiteral("actions")});
    ASSERT_TRUE(server->isReady());
    // The new server is found by show() alone, without another initialisation.
    const QJsonObject asked = shown(notification(3, "Seen now"));
    EXPECT_EQ(asked.value("summary").toString(), QStringLiteral("Seen now"));
    // A count of 1 shows that the two missed notifications were not sent along with this one.
    EXPECT_EQ(server->notifies().size(), 1);
    EXPECT_EQ(notifier->shownCount(), 1);
}

// The road of a push message received in the background.
class RecordingEvents : public AppEventsSink {
public:
    QList<std::pair<std::optional<QString>, QJsonObject>> standalone;
    void track(const AppEvent &) override {}
    QCoro::Task<> trackStandalone(std::optional<QString> notificationId, OrderedJsonObject properties) override
    {
        // The conversion to QJsonObject gives up the order of the properties, so the comparisons
        // below depend on names and values alone.
        standalone.append({std::move(notificationId), properties.toJsonObject()});
        co_return;
    }
};

class BackgroundPush : public DesktopNotifierTest {
protected:
    RecordingEvents events;
    AppEventsSink *previousSink = nullptr;
    // The sink is a global pointer, so the previous one is kept to be put back after the test.
    void SetUp() override { previousSink = AppEvents::setSink(&events); }
    void TearDown() override
    {
        // The base class goes first, so the notifier is gone before the sink changes. The sink has
        // to be restored here because `events` dies with the fixture and the global pointer would
        // be left dangling.
        DesktopNotifierTest::TearDown();
        AppEvents::setSink(previousSink);
    }
    // True when the message led to a notification. The event may be recorded even when this is
    // false.
    bool handled(PushMessage message) { return test_env::wait(handleBackgroundPush(std::move(message), *notifier)); }
};

TEST_F(BackgroundPush, ADataOnlyMessageWithActionsIsShownAndItsTapCarriesItsData)
{
    start({QStringLiteral("actions"), QStringLiteral("body-markup")});
    // The list of actions has spaces, mixed case and one unknown word. It is split at the commas,
    // trimmed and compared without case, so " Call" and " OPEN " become two buttons and "dance" is
    // dropped.
    const QVariantMap data{{"notif_title", "Batch starts"}, {"notif_body", "Algebra & more"}, {"openPage", "Course"},
                           {"courseId", "c-7"}, {"actions", " Call, OPEN ,dance"}};
    ASSERT_TRUE(handled({QStringLiteral("0:17%m1"), data, std::nullopt}));
    ASSERT_TRUE(server->waitForNotifies(1));
    ASSERT_EQ(server->notifies().size(), 1);
    const QJsonObject asked = server->notifies().constFirst();
    EXPECT_EQ(asked.value("summary").toString(), QStringLiteral("Batch starts"));
    EXPECT_EQ(asked.value("body").toString(), QStringLiteral("Algebra &amp; more"));
    EXPECT_EQ(asked.value("actions").toArray(),
              (QJsonArray{"default", "", "notif_action_call", "Call", "notif_action_open", "View Batch"}));
    // Once by start() and once for the message, although the notifier already knew the answer.
    EXPECT_EQ(server->capabilityQuestions(), 2) << "asked again for the message";

    ASSERT_EQ(events.standalone.size(), 1);
    EXPECT_EQ(events.standalone[0].first, std::optional<QString>("0:17%m1"));
    // The page to open is the only part of the data that goes into the event. Title, body, course
    // and actions stay out.
    EXPECT_EQ(events.standalone[0].second, (QJsonObject{{"openPage", "Course"}}));

    ASSERT_NO_FATAL_FAILURE(tapAndWait(uint(asked.value("id").toInteger()), "default", 1));
    // The id is computed from the message, so reading the same message again gives the same id and
    // the tap can be compared with it.
    EXPECT_EQ(responses[0].id, NotificationContent::from({QStringLiteral("0:17%m1"), data, std::nullopt})->id);
    EXPECT_EQ(responses[0].actionId, std::nullopt);
    // Compared as objects, since the order of the keys in the payload text does not matter. All of
    // the message's data is there, including the keys that were used for display.
    EXPECT_EQ(QJsonDocument::fromJson(responses[0].payload.toUtf8()).object(), QJsonObject::fromVariantMap(data));
}

TEST_F(BackgroundPush, OnlyDataOnlyMessagesThatAskForActionsAreShown)
{
    start({QStringLiteral("actions")});
    const QVariantMap actions{{"notif_title", "T"}, {"actions", "open"}};
    struct Case {
        const char *name;
        PushMessage message;
    };
    // Each message lacks one condition for being shown: it has a notification part, no actions
    // key, no action that is known, or no title. The last one would otherwise qualify, as "open"
    // is a known action.
    const std::vector<Case> cases = {
        {"a notification part", {"m1", actions, PushMessage::Notification{QStringLiteral("Shown by the system")}}},
        {"no actions key", {"m2", {{"notif_title", "T"}}, std::nullopt}},
        {"no action it knows", {"m3", {{"notif_title", "T"}, {"actions", "dance, sing"}}, std::nullopt}},
        {"no title", {"m4", {{"actions", "open"}}, std::nullopt}},
    };
    for (const Case &c : cases) EXPECT_FALSE(handled(c.message)) << c.name;
    // Recording does not depend on showing: four refused messages still make four events.
    EXPECT_EQ(events.standalone.size(), cases.size()) << "each one is recorded";
    // For a message with a notification part, the event carries the title of that part and not the
    // "T" from its data.
    EXPECT_EQ(events.standalone[0].second, (QJsonObject{{"title", "Shown by the system"}}));

    // Had any of them been sent to the server, it would come before this one.
    ASSERT_TRUE(handled({"m5", actions, std::nullopt}));
    ASSERT_TRUE(server->waitForNotifies(1));
    EXPECT_EQ(server->notifies().size(), 1);
    EXPECT_EQ(notifier->shownCount(), 1);
}

} // namespace desktop_notifier_test
