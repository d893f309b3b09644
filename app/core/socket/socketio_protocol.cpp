/*
 * Turns text frames into Engine.IO packets and their message payloads into Socket.IO packets, and
 * back again. A received frame goes through decodeEnginePacket first; the data of a message packet
 * then goes to decodePacket, which reads the fields from left to right and lets payloadFits judge
 * the JSON last. The encoders write the same fields in the same order, without that check. The
 * functions keep no state between calls.
 */
#include "core/socket/socketio_protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sio {

namespace {

// Callers may leave the reason pointer out, so a null one is skipped here rather than tested at
// each failure.
void setReason(QString *reason, const QString &text)
{
    if (reason) *reason = text;
}

// QJsonDocument holds only objects and arrays; wrapping the text in an array
// reads any JSON value, and exactly one element must come back.
std::optional<QJsonValue> parseJsonValue(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArrayLiteral("[") + text.toUtf8() + QByteArrayLiteral("]"), &error);
    // Text such as 1,2 parses without error as [1,2], so the parse check alone does not catch it;
    // the size check below does, and it also turns down blank text, which becomes [].
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return std::nullopt;
    const QJsonArray wrapped = doc.array();
    if (wrapped.size() != 1) return std::nullopt;
    return wrapped.at(0);
}

QString compactJson(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // A scalar cannot be a document by itself, so it is written as a one-element array and the
    // brackets are cut off: "hi" becomes ["hi"] and then "hi" with its quotes and escapes kept.
    QString wrapped = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return wrapped.mid(1, wrapped.size() - 2);
}

// An undefined value means the packet had no payload text, which is not the same as a JSON null: a
// connect packet with null is refused, one with nothing is accepted.
bool payloadFits(PacketType type, const QJsonValue &data)
{
    switch (type) {
    case PacketType::connect: return data.isUndefined() || data.isObject();
    case PacketType::disconnect: return data.isUndefined();
    case PacketType::connectError: return data.isObject() || data.isString();
    case PacketType::event:
    case PacketType::binaryEvent: {
        if (!data.isArray()) return false;
        const QJsonArray args = data.toArray();
        // The emptiness test must come first, since the name is read from element 0. ["news",1]
        // passes, while [], [1] and ["connect"] fail.
        return !args.isEmpty() && args.at(0).isString() && !isReservedEventName(args.at(0).toString());
    }
    case PacketType::ack:
    case PacketType::binaryAck: return data.isArray();
    }
    return false;
}

} // namespace

bool isReservedEventName(const QString &name)
{
    static const QStringList reserved = {
        QStringLiteral("connect"),       QStringLiteral("connect_error"),
        QStringLiteral("disconnect"),    QStringLiteral("disconnecting"),
        QStringLiteral("newListener"),   QStringLiteral("removeListener"),
    };
    return reserved.contains(name);
}

std::optional<EnginePacket> decodeEnginePacket(const QString &frame, QString *reason)
{
    if (frame.isEmpty()) {
        setReason(reason, QStringLiteral("empty frame"));
        return std::nullopt;
    }
    const QChar head = frame.at(0);
    if (head < QLatin1Char('0') || head > QLatin1Char('6')) {
        setReason(reason, QStringLiteral("unknown Engine.IO packet type"));
        return std::nullopt;
    }
    // The range check above makes the cast land on a named enum value. For 42["a"] the type is
    // message and the data is 2["a"], ready for decodePacket.
    return EnginePacket{static_cast<EnginePacketType>(head.unicode() - '0'), frame.mid(1)};
}

QString encodeEnginePacket(EnginePacketType type, const QString &data)
{
    return QString::number(static_cast<int>(type)) + data;
}

std::optional<Packet> decodePacket(const QString &text, QString *reason)
{
    if (text.isEmpty()) {
        setReason(reason, QStringLiteral("empty packet"));
        return std::nullopt;
    }
    const QChar head = text.at(0);
    if (head < QLatin1Char('0') || head > QLatin1Char('6')) {
        setReason(reason, QStringLiteral("unknown packet type"));
        return std::nullopt;
    }
    Packet packet;
    packet.type = static_cast<PacketType>(head.unicode() - '0');
    // From here i marks the first character not yet read, and each optional part moves it on. In
    // 51-/chat,12["a"] the parts are type 5, one attachment, namespace /chat, id 12 and the array.
    qsizetype i = 1;

    if (packet.type == PacketType::binaryEvent || packet.type == PacketType::binaryAck) {
        const qsizetype dash = text.indexOf(QLatin1Char('-'), i);
        bool ok = false;
        // Without a dash the count is -1 and ok stays false; with no digits before the dash toInt
        // clears ok. Both end in the same refusal.
        const int count = dash < 0 ? -1 : text.mid(i, dash - i).toInt(&ok);
        if (!ok || count < 0) {
            setReason(reason, QStringLiteral("bad attachment count"));
            return std::nullopt;
        }
        packet.attachments = count;
        i = dash + 1;
    }

    if (i < text.size() && text.at(i) == QLatin1Char('/')) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), i);
        // A namespace with no comma runs to the end of the text, so 1/chat is a disconnect for
        // /chat with no id or payload.
        const qsizetype end = comma < 0 ? text.size() : comma;
        packet.nsp = text.mid(i, end - i);
        i = comma < 0 ? text.size() : comma + 1;
    }

    // At most 15 digits: larger ids are not ones this client handed out.
    const qsizetype idStart = i;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) ++i;
    if (i > idStart) {
        if (i - idStart > 15) {
            setReason(reason, QStringLiteral("acknowledgement id too long"));
            return std::nullopt;
        }
        // Fifteen digits fit well inside 64 bits, so this conversion cannot overflow.
        packet.id = text.mid(idStart, i - idStart).toLongLong();
    }

    if (i < text.size()) {
        const auto value = parseJsonValue(text.mid(i));
        if (!value) {
            setReason(reason, QStringLiteral("payload is not JSON"));
            return std::nullopt;
        }
        packet.data = *value;
    }

    if (!payloadFits(packet.type, packet.data)) {
        setReason(reason, QStringLiteral("payload does not fit the packet type"));
        return std::nullopt;
    }
    return packet;
}

QString encodePacket(const Packet &packet)
{
    QString out = QString::number(static_cast<int>(packet.type));
    if (packet.type == PacketType::binaryEvent || packet.type == PacketType::binaryAck)
        out += QString::number(packet.attachments) + QLatin1Char('-');
    // The root namespace is left out, and decodePacket fills it in again from the default in
    // Packet.
    if (!packet.nsp.isEmpty() && packet.nsp != QLatin1String("/")) out += packet.nsp + QLatin1Char(',');
    if (packet.id) out += QString::number(*packet.id);
    if (!packet.data.isUndefined()) out += compactJson(packet.data);
    return out;
}

} // namespace sio
