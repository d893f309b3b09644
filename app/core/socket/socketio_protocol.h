#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// Wire forms of Engine.IO 4 (one packet per WebSocket text frame) and of the
// Socket.IO 5 packets it carries. Decoders never throw: a frame that does not
// parse gives no packet and a short reason, so a peer's bad frame costs one
// dropped frame and never the connection.
namespace sio {

enum class EnginePacketType { open = 0, close = 1, ping = 2, pong = 3, message = 4, upgrade = 5, noop = 6 };

struct EnginePacket {
    EnginePacketType type = EnginePacketType::noop;
    QString data;
};

std::optional<EnginePacket> decodeEnginePacket(const QString &frame, QString *reason = nullptr);
QString encodeEnginePacket(EnginePacketType type, const QString &data = {});

enum class PacketType {
    connect = 0,
    disconnect = 1,
    event = 2,
    ack = 3,
    connectError = 4,
    binaryEvent = 5,
    binaryAck = 6,
};

struct Packet {
    PacketType type = PacketType::event;
    QString nsp = QStringLiteral("/");
    std::optional<qint64> id;
    // Undefined when the packet carries no payload.
    QJsonValue data = QJsonValue(QJsonValue::Undefined);
    int attachments = 0;
};

// Decodes the payload of an Engine.IO message packet and checks that the
// payload has the shape its packet type requires (an event is a non-empty
// array led by a name that is not one of the client's own reserved events).
std::optional<Packet> decodePacket(const QString &text, QString *reason = nullptr);
QString encodePacket(const Packet &packet);

// Names the client raises itself; a peer may not send them as events.
bool isReservedEventName(const QString &name);

} // namespace sio
