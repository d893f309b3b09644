/*
 * Turns a realtime token into a ticket and keeps the chat send policy that grows out of it.
 * RealtimeTicket::parse decodes the token's middle segment and hands its chat object to
 * TicketChat::fromJson; ChatPolicy::resetToTicket then copies that result as its starting state.
 * After that, moderation updates and refusals change the policy, and a new reset discards both.
 * Reading is lenient throughout: malformed input yields defaults or an empty object instead of an
 * exception.
 */
#include "model/live_class/realtime_ticket.h"

#include "utils/json/json_reader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>

namespace realtime_ticket {

// Keeps the first occurrence and the order, so a list of a, b, a gives a, b. Anything but an array
// gives an empty list.
QStringList uniqueTexts(const QJsonValue &list)
{
    QStringList out;
    if (!list.isArray()) return out;
    for (const QJsonValue &v : list.toArray()) {
        const QString text = json::textForm(v);
        if (!out.contains(text)) out.append(text);
    }
    return out;
}

} // namespace realtime_ticket

TicketChat TicketChat::fromJson(const std::optional<QJsonObject> &json)
{
    TicketChat chat;
    if (!json) return chat;
    const QJsonValue canSend = json->value(QStringLiteral("canSend"));
    // Only an explicit false forbids sending; a missing key or a value of another kind leaves it
    // allowed. Moderation updates use the opposite default.
    chat.canSend = !(canSend.isBool() && !canSend.toBool());
    chat.reasons = realtime_ticket::uniqueTexts(json->value(QStringLiteral("reasons")));
    const QJsonValue v = json->value(QStringLiteral("v"));
    chat.version = v.isDouble() ? json::truncatedInteger(v.toDouble()).value_or(0) : 0;
    return chat;
}

QString TicketChat::toString() const
{
    return QStringLiteral("TicketChat{canSend: %1, reasons: [%2], version: %3}")
        .arg(canSend ? QStringLiteral("true") : QStringLiteral("false"), reasons.join(QStringLiteral(", ")))
        .arg(version);
}

QJsonObject RealtimeTicket::decodePayload(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    // The payload is the second dot-separated part, so a text without a dot has none.
    if (parts.size() < 2) return {};
    QByteArray segment = parts.at(1).toLatin1();
    // The segment uses the URL alphabet without padding. It is mapped to the standard alphabet and
    // filled up to a multiple of four: 10 characters get two '='.
    segment.replace('-', '+').replace('_', '/');
    while (segment.size() % 4 != 0) segment.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(segment, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The declared QString type matters: the decoder returns a lazy object that is converted only
    // here, so hasError() below has nothing to report until this line has run.
    const QString text = utf8(*decoded);
    if (utf8.hasError()) return {};
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return {};
    return doc.object();
}

// Never fails: an undecodable token gives an empty payload, hence a ticket with the token itself,
// empty ids, the role viewer and the default chat section.
RealtimeTicket RealtimeTicket::parse(const QString &token)
{
    const QJsonObject payload = decodePayload(token);
    RealtimeTicket t;
    t.token = token;
    const auto textOf = [&](const char *key, const QString &fallback) {
        const QJsonValue v = payload.value(QLatin1String(key));
        return json::isAbsent(v) ? fallback : json::textForm(v);
    };
    t.userId = textOf("userId", {});
    t.classId = textOf("classId", {});
    t.name = textOf("name", {});
    t.role = textOf("role", QStringLiteral("viewer"));
    const QJsonValue chat = payload.value(QStringLiteral("chat"));
    t.chat = TicketChat::fromJson(chat.isObject() ? std::optional(chat.toObject()) : std::nullopt);
    const QJsonValue exp = payload.value(QStringLiteral("exp"));
    // The upper bound of 2^40 seconds keeps the product with 1000 near 1.1e15, well within qint64.
    // A larger or non-numeric exp leaves expiresAt empty.
    if (exp.isDouble())
        if (const auto seconds = json::truncatedInteger(exp.toDouble()); seconds && *seconds < (Q_INT64_C(1) << 40))
            t.expiresAt = QDateTime::fromMSecsSinceEpoch(*seconds * 1000).toLocalTime();
    return t;
}

QString RealtimeTicket::toString() const
{
    return QStringLiteral("RealtimeTicket{userId: %1, classId: %2, role: %3, expiresAt: %4}")
        .arg(userId, classId, role,
             expiresAt ? expiresAt->toString(Qt::ISODateWithMs) : QStringLiteral("null"));
}

// The version is taken over too, even when lower than the one reached before, so updates are
// compared with the new ticket from here on.
void ChatPolicy::resetToTicket(const TicketChat &chat)
{
    m_canSend = chat.canSend;
    m_reasons = chat.reasons;
    m_version = chat.version;
    m_denied = false;
    m_deniedReasons.clear();
}

bool ChatPolicy::applyModerationUpdate(const QJsonObject &update)
{
    const QJsonValue v = update.value(QStringLiteral("version"));
    // An update without a usable version counts as -1 and so loses against any version from 0 up.
    const qint64 newVersion = v.isDouble() ? json::truncatedInteger(v.toDouble()).value_or(-1) : -1;
    // Checked before anything is written, so a stale or repeated update leaves the policy
    // untouched: at version 3, another 3 is dropped and 4 is taken.
    if (m_version >= newVersion) return false;
    m_version = newVersion;
    const QJsonValue canSend = update.value(QStringLiteral("canSend"));
    // Sending needs an explicit true here. Even then a latched refusal stays, because m_denied is
    // not touched.
    m_canSend = canSend.isBool() && canSend.toBool();
    m_reasons = realtime_ticket::uniqueTexts(update.value(QStringLiteral("reasons")));
    return true;
}

// Returns true only for the first refusal since the reset; later ones are ignored together with
// their reasons.
bool ChatPolicy::latchDenied(const QStringList &reasons)
{
    if (m_denied) return false;
    m_denied = true;
    m_deniedReasons = reasons;
    return true;
}

// Policy reasons come first, then refusal reasons not already listed: a, b with b, c gives a, b,
// c.
QStringList ChatPolicy::reasons() const
{
    if (!m_denied) return m_reasons;
    QStringList all = m_reasons;
    for (const QString &r : m_deniedReasons)
        if (!all.contains(r)) all.append(r);
    return all;
}

QString ChatPolicy::toString() const
{
    return QStringLiteral("ChatPolicy{canSend: %1, reasons: [%2], version: %3, denied: %4}")
        .arg(allowsSending() ? QStringLiteral("true") : QStringLiteral("false"), reasons().join(QStringLiteral(", ")))
        .arg(m_version)
        .arg(m_denied ? QStringLiteral("true") : QStringLiteral("false"));
}
