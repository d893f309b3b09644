/*
 * Checks the wire text of a Socket.IO client and the waits between its reconnection attempts,
 * without a network or a clock. Packet frames run through one table that decodes each text and
 * encodes it back, and a list of broken frames must be refused with a reason. The engine layer,
 * which puts one more type digit in front of a packet, has its own test. The backoff tests pass in
 * a constant random source, so each delay can be worked out by hand.
 */
#include "core/socket/reconnection_backoff.h"
#include "core/socket/socket_event.h"
#include "core/socket/socketio_protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Parses any JSON value, a bare string included: the brackets make the text an array, which
// QJsonDocument takes as a whole document, and the value is its first element. Text that doesn't
// parse gives an undefined value.
QJsonValue jsonOf(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

struct DecodeCase {
    const char *frame;
    sio::PacketType type;
    // "/" when the frame names no namespace; a named one ends with a comma in the frame, which
    // isn't part of the value.
    const char *nsp;
    // The digits between the type (and namespace) and the payload: "212[" is type 2 with id 12. An
    // id of 0, as in "30[", is not the same as no id.
    std::optional<qint64> id;
    const char *data; // JSON text, or nullptr for no payload
};

class DecodePacket : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodePacket, ReadsTypeNamespaceIdAndPayload)
{
    const DecodeCase &c = GetParam();
    QString reason;
    const auto packet = sio::decodePacket(QString::fromUtf8(c.frame), &reason);
    ASSERT_TRUE(packet) << c.frame << ": " << reason.toStdString();
    EXPECT_EQ(packet->type, c.type);
    EXPECT_EQ(packet->nsp, QString::fromUtf8(c.nsp));
    EXPECT_EQ(packet->id, c.id);
    if (c.data) EXPECT_EQ(packet->data, jsonOf(c.data));
    else EXPECT_TRUE(packet->data.isUndefined());
    // What was read writes back to the same text.
    EXPECT_EQ(sio::encodePacket(*packet), QString::fromUtf8(c.frame));
}

// Each frame must be compact JSON with its object keys in alphabetical order, because QJsonObject
// keeps keys sorted and the test compares the encoded text exactly.
INSTANTIATE_TEST_SUITE_P(
    Valid, DecodePacket,
    testing::Values(DecodeCase{"0", sio::PacketType::connect, "/", std::nullopt, nullptr},
                    DecodeCase{"0{\"sid\":\"abc\"}", sio::PacketType::connect, "/", std::nullopt, "{\"sid\":\"abc\"}"},
                    DecodeCase{"0/support,{\"token\":\"t\"}", sio::PacketType::connect, "/support", std::nullopt,
                               "{\"token\":\"t\"}"},
                    DecodeCase{"1", sio::PacketType::disconnect, "/", std::nullopt, nullptr},
                    DecodeCase{"1/support,", sio::PacketType::disconnect, "/support", std::nullopt, nullptr},
                    DecodeCase{"2[\"message\",{\"a\":1},2]", sio::PacketType::event, "/", std::nullopt,
                               "[\"message\",{\"a\":1},2]"},
                    DecodeCase{"212[\"ask\"]", sio::PacketType::event, "/", 12, "[\"ask\"]"},
                    DecodeCase{"2/support,7[\"x\",null]", sio::PacketType::event, "/support", 7, "[\"x\",null]"},
                    DecodeCase{"30[\"ok\"]", sio::PacketType::ack, "/", 0, "[\"ok\"]"},
                    DecodeCase{"4{\"data\":{\"code\":\"AUTH_INVALID\"},\"message\":\"unauthorized\"}",
                               sio::PacketType::connectError, "/", std::nullopt,
                               "{\"data\":{\"code\":\"AUTH_INVALID\"},\"message\":\"unauthorized\"}"},
                    DecodeCase{"4\"Unable to connect\"", sio::PacketType::connectError, "/", std::nullopt,
                               "\"Unable to connect\""}));

TEST(DecodePacket, RefusesMalformedPackets)
{
    // The id in the last frame has 16 digits and would still fit a qint64, so an overflow check
    // alone would not refuse it.
    const char *frames[] = {
        "",                         // nothing
        "9",                        // unknown type
        "x[]",                      // not a type at all
        "2",                        // event without payload
        "2{}",                      // event payload not a list
        "2[]",                      // event without a name
        "2[1]",                     // event name not a text
        "2[\"connect\"]",          // a name the client raises itself
        "2[\"a\"",                  // broken JSON
        "2[\"a\"],[1]",             // two values
        "1{}",                      // disconnect with a payload
        "0[]",                      // connect answer not an object
        "3[\"a\"]x",                // trailing garbage
        "3\"a\"",                   // ack payload not a list
        "51[\"bin\"]",              // attachment count without dash
        "21234567890123456[\"a\"]", // id longer than any this client hands out
    };
    for (const char *frame : frames) {
        QString reason;
        EXPECT_FALSE(sio::decodePacket(QString::fromUtf8(frame), &reason)) << frame;
        // The empty frame must be refused too, but need not give a reason.
        if (*frame) EXPECT_FALSE(reason.isEmpty()) << frame;
    }
}

TEST(EnginePacket, DecodesTypeAndData)
{
    const auto open = sio::decodeEnginePacket(QStringLiteral("0{\"sid\":\"s\"}"));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->type, sio::EnginePacketType::open);
    EXPECT_EQ(open->data, QStringLiteral("{\"sid\":\"s\"}"));
    const auto ping = sio::decodeEnginePacket(QStringLiteral("2"));
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->type, sio::EnginePacketType::ping);
    EXPECT_FALSE(sio::decodeEnginePacket(QString()));
    EXPECT_FALSE(sio::decodeEnginePacket(QStringLiteral("7x")));
    EXPECT_FALSE(sio::decodeEnginePacket(QStringLiteral("garbage")));
    // The engine's 4 goes before the packet's own 2, hence "42".
    EXPECT_EQ(sio::encodeEnginePacket(sio::EnginePacketType::message, QStringLiteral("2[\"a\"]")),
              QStringLiteral("42[\"a\"]"));
}

TEST(ReconnectionBackoff, DoublesUpToTheCeilingWithoutJitter)
{
    // A random value of 0 gives a jitter of 0, leaving the plain doubling: 1000, 2000, 4000, then
    // 8000 cut to 5000.
    ReconnectionBackoff backoff(1000, 5000, 0.5, [] { return 0.0; });
    EXPECT_EQ(backoff.nextDelayMs(), 1000);
    EXPECT_EQ(backoff.nextDelayMs(), 2000);
    EXPECT_EQ(backoff.nextDelayMs(), 4000);
    EXPECT_EQ(backoff.nextDelayMs(), 5000);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(backoff.nextDelayMs(), 5000); // no overflow on long outages
    backoff.reset();
    EXPECT_EQ(backoff.nextDelayMs(), 1000);
}

TEST(ReconnectionBackoff, JitterMovesTheDelayUpOrDown)
{
    // floor(rand * 10) odd moves up, even moves down, by floor(rand * factor * delay).
    ReconnectionBackoff up(1000, 5000, 0.5, [] { return 0.99; });
    // floor(9.9) is 9, odd, so the delay goes up by floor(0.99 * 0.5 * 1000) = 495.
    EXPECT_EQ(up.nextDelayMs(), 1495);
    EXPECT_EQ(up.nextDelayMs(), 2990);
    // The ceiling applies after the jitter: 5980 is cut to 5000.
    EXPECT_EQ(up.nextDelayMs(), 5000); // 4000 + 1980 stays under the ceiling
    ReconnectionBackoff down(1000, 5000, 0.5, [] { return 0.25; });
    // floor(2.5) is 2, even, so the delay goes down by floor(0.25 * 0.5 * 1000) = 125.
    EXPECT_EQ(down.nextDelayMs(), 875);
}

} // namespace
