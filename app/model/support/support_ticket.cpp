#include "model/support/support_ticket.h"

#include "utils/json/json_reader.h"

#include <QJsonArray>
#include <QLocale>

namespace {

std::optional<QString> trimmed(const QJsonValue &value) { return json::lenientText(value); }

std::optional<QDateTime> dateOf(const QJsonValue &value)
{
    const QString text = json::isAbsent(value) ? QString() : json::textForm(value).trimmed();
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid()) return std::nullopt;
    return parsed.toLocalTime();
}

// The first key whose value is there and not null, an empty text included.
std::optional<QString> firstTrimmed(const QJsonObject &o, std::initializer_list<QString> keys)
{
    return trimmed(json::firstPresent(o, keys));
}

} // namespace

QString SupportTicketStatuses::label(SupportTicketStatus status)
{
    switch (status) {
    case SupportTicketStatus::answered: return QStringLiteral("Answered");
    case SupportTicketStatus::closed: return QStringLiteral("Closed");
    case SupportTicketStatus::open: break;
    }
    return QStringLiteral("Open");
}

SupportTicketStatus SupportTicketStatuses::parse(const QJsonValue &value)
{
    const QString word = json::isAbsent(value) ? QString() : json::textForm(value).trimmed().toLower();
    if (word == QLatin1String("answered")) return SupportTicketStatus::answered;
    if (word == QLatin1String("closed") || word == QLatin1String("resolved")) return SupportTicketStatus::closed;
    return SupportTicketStatus::open;
}

SupportTicketReply SupportTicketReply::fromJson(const QJsonObject &json)
{
    SupportTicketReply reply;
    reply.text = firstTrimmed(json, {QStringLiteral("message"), QStringLiteral("text"), QStringLiteral("body"),
                                     QStringLiteral("reply")})
                     .value_or(QString());
    reply.sentAt = dateOf(json::firstPresent(json, {QStringLiteral("createdAt"), QStringLiteral("sentAt")}));
    reply.fileUrl = trimmed(json.value(QStringLiteral("fileUrl")));
    const QString sender = firstTrimmed(json, {QStringLiteral("senderType"), QStringLiteral("sender"),
                                               QStringLiteral("from"), QStringLiteral("role")})
                               .value_or(QString())
                               .toLower();
    reply.fromSupport = sender != QLatin1String("user") && sender != QLatin1String("student");
    return reply;
}

SupportTicket SupportTicket::fromJson(const QJsonObject &json)
{
    SupportTicket ticket;
    const QJsonValue id = json::firstPresent(json, {QStringLiteral("id"), QStringLiteral("_id")});
    ticket.id = json::isAbsent(id) ? QString() : json::textForm(id);
    if (const std::optional<QString> number = trimmed(json.value(QStringLiteral("number")))) {
        bool whole = false;
        number->toLongLong(&whole);
        ticket.number = whole ? QStringLiteral("#") + *number : *number;
    }
    ticket.topic = trimmed(json.value(QStringLiteral("topic")));
    ticket.subject = trimmed(json.value(QStringLiteral("subject"))).value_or(QString());
    ticket.status = SupportTicketStatuses::parse(json.value(QStringLiteral("status")));
    ticket.createdAt = dateOf(json.value(QStringLiteral("createdAt")));
    ticket.replyExpectedBy = dateOf(json.value(QStringLiteral("replyExpectedBy")));
    ticket.message = trimmed(json.value(QStringLiteral("message")));
    ticket.attachmentUrl = trimmed(json.value(QStringLiteral("attachmentUrl")));
    if (!ticket.attachmentUrl) ticket.attachmentUrl = trimmed(json.value(QStringLiteral("screenshotUrl")));
    for (const QJsonValue &entry : json.value(QStringLiteral("replies")).toArray()) {
        if (!entry.isObject()) continue;
        const SupportTicketReply reply = SupportTicketReply::fromJson(entry.toObject());
        if (reply.text.isEmpty() && !reply.fileUrl) continue;
        ticket.replies.append(reply);
    }
    return ticket;
}

std::optional<QString> SupportTicket::topicLabel() const
{
    if (!topic) return std::nullopt;
    const QString t = topic->trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t.left(1).toUpper() + t.mid(1);
}

bool SupportTicket::awaitsReply() const
{
    return status == SupportTicketStatus::open && replyExpectedBy
           && (replies.isEmpty() || !replies.constLast().fromSupport);
}

QString supportTicketDay(const QDateTime &at, const QDateTime &now)
{
    const QDateTime local = at.toLocalTime();
    const QLocale english(QLocale::English);
    return english.toString(local.date(), local.date().year() == now.toLocalTime().date().year()
                                              ? QStringLiteral("d MMM")
                                              : QStringLiteral("d MMM yyyy"));
}

QString supportTicketDate(const QDateTime &at, const QDateTime &now)
{
    const QLocale english(QLocale::English);
    return supportTicketDay(at, now) + QStringLiteral(", ")
           + english.toString(at.toLocalTime().time(), QStringLiteral("h:mm ap"));
}

QVariantMap SupportTicket::toView(const QDateTime &now) const
{
    QStringList subtitle;
    if (!number.isEmpty()) subtitle.append(number);
    if (const auto label = topicLabel()) subtitle.append(*label);
    QStringList meta;
    if (!number.isEmpty()) meta.append(number);
    if (createdAt) meta.append(QStringLiteral("raised ") + supportTicketDay(*createdAt, now));
    if (status == SupportTicketStatus::open && replyExpectedBy)
        meta.append(QStringLiteral("reply expected by ") + supportTicketDay(*replyExpectedBy, now));
    QVariantList replyViews;
    for (qsizetype i = 0; i < replies.size(); ++i) {
        const SupportTicketReply &reply = replies.at(i);
        QString header = reply.fromSupport ? QStringLiteral("Zolvani support") : QStringLiteral("You");
        if (reply.sentAt) header += QStringLiteral(" · ") + supportTicketDate(*reply.sentAt, now);
        replyViews.append(QVariantMap{{QStringLiteral("key"), QString::number(i)},
                                      {QStringLiteral("text"), reply.text},
                                      {QStringLiteral("header"), header},
                                      {QStringLiteral("fileUrl"), reply.fileUrl.value_or(QString())},
                                      {QStringLiteral("fromSupport"), reply.fromSupport}});
    }
    const bool closed = status == SupportTicketStatus::closed;
    return {{QStringLiteral("id"), id},
            {QStringLiteral("number"), number},
            {QStringLiteral("subject"), subject},
            {QStringLiteral("status"), static_cast<int>(status)},
            {QStringLiteral("statusLabel"), SupportTicketStatuses::label(status)},
            {QStringLiteral("subtitle"), subtitle.join(QStringLiteral(" · "))},
            {QStringLiteral("raised"), createdAt ? QStringLiteral("Raised ") + supportTicketDate(*createdAt, now) : QString()},
            {QStringLiteral("replyBy"), awaitsReply() ? QStringLiteral("We’ll reply by ") + supportTicketDate(*replyExpectedBy, now)
                                                      : QString()},
            {QStringLiteral("meta"), meta.join(QStringLiteral(" · "))},
            {QStringLiteral("message"), message.value_or(QString())},
            {QStringLiteral("attachmentUrl"), attachmentUrl.value_or(QString())},
            {QStringLiteral("closed"), closed},
            {QStringLiteral("replies"), replyViews},
            {QStringLiteral("noReplyYet"), replies.isEmpty() && !closed}};
}
