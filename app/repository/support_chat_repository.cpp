#include "repository/support_chat_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace {

const QString ticketsPath = QStringLiteral("support/tickets");

QString ticketPath(const QString &ticketId) { return ticketsPath + QLatin1Char('/') + ApiMethods::segment(ticketId); }

// A reply that should have carried something and did not: shown as the
// generic failure text, logged with what was missing.
[[noreturn]] void missing(const QString &what) { throw std::runtime_error(what.toStdString()); }

// The envelope's message when it has one, else `what` went missing.
[[noreturn]] void refused(const QJsonObject &reply, const QString &what)
{
    const QJsonValue msg = reply.value(QStringLiteral("msg"));
    if (!json::isAbsent(msg)) throw TextFailure(json::textForm(msg));
    missing(what);
}

// JSON text with the members in the given order (QJsonObject sorts them).
QByteArray orderedObject(const QList<std::pair<QString, QString>> &members)
{
    QByteArray text("{");
    for (const auto &[key, value] : members) {
        if (text.size() > 1) text.append(',');
        // A one-element array writes the value escaped; its brackets go.
        const QByteArray quotedKey = QJsonDocument(QJsonArray{key}).toJson(QJsonDocument::Compact);
        const QByteArray quotedValue = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        text.append(quotedKey.mid(1, quotedKey.size() - 2)).append(':').append(quotedValue.mid(1, quotedValue.size() - 2));
    }
    return text.append('}');
}

ReadOptions unscoped()
{
    ReadOptions options;
    options.scope = ApiReadScope::unscoped;
    // A ticket or reply is never sent twice by the network layer.
    options.noResend = true;
    return options;
}

} // namespace

SupportChatRepository &SupportChatRepository::getInstance()
{
    static SupportChatRepository instance;
    return instance;
}

QCoro::Task<QList<HelpTopic>> SupportChatRepository::getHelpTopics()
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(QStringLiteral("support/help"));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    co_return data.isObject() ? HelpTopic::fromServer(data.toObject()) : QList<HelpTopic>();
}

QCoro::Task<QList<SupportTicket>> SupportChatRepository::getTickets()
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(ticketsPath);
    QJsonValue data = reply.value(QStringLiteral("data"));
    if (data.isObject()) data = data.toObject().value(QStringLiteral("tickets"));
    QList<SupportTicket> tickets;
    for (const QJsonValue &entry : data.toArray())
        if (entry.isObject()) tickets.append(SupportTicket::fromJson(entry.toObject()));
    co_return tickets;
}

QCoro::Task<SupportTicket> SupportChatRepository::getTicket(QString ticketId)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeGetCall(ticketPath(ticketId));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject()) missing(QStringLiteral("support/tickets/") + ticketId + QStringLiteral(" sent no ticket"));
    co_return SupportTicket::fromJson(data.toObject());
}

QByteArray SupportChatRepository::raiseBody(const QString &topicId, const QString &topic, const QString &subject,
                                            const QString &message, const std::optional<QString> &attachmentUrl)
{
    QList<std::pair<QString, QString>> members{{QStringLiteral("topicId"), topicId},
                                               {QStringLiteral("topic"), topic},
                                               {QStringLiteral("subject"), subject},
                                               {QStringLiteral("message"), message}};
    if (attachmentUrl) members.append({QStringLiteral("attachmentUrl"), *attachmentUrl});
    return orderedObject(members);
}

QByteArray SupportChatRepository::replyBody(const QString &message, const std::optional<QString> &fileUrl)
{
    QList<std::pair<QString, QString>> members{{QStringLiteral("message"), message}};
    if (fileUrl) members.append({QStringLiteral("fileUrl"), *fileUrl});
    return orderedObject(members);
}

QCoro::Task<SupportTicket> SupportChatRepository::raiseTicket(QString topicId, QString topic, QString subject,
                                                              QString message, std::optional<QString> attachmentUrl)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeOrderedPostCall(
        ticketsPath, raiseBody(topicId, topic, subject, message, attachmentUrl), unscoped());
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject()) refused(reply, QStringLiteral("support/tickets sent no ticket"));
    co_return SupportTicket::fromJson(data.toObject());
}

QCoro::Task<SupportTicket> SupportChatRepository::replyToTicket(QString ticketId, QString message,
                                                                std::optional<QString> fileUrl)
{
    const QJsonObject reply = co_await ApiManager::getInstance().makeOrderedPostCall(
        ticketPath(ticketId) + QStringLiteral("/replies"), replyBody(message, fileUrl), unscoped());
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject())
        refused(reply, QStringLiteral("support/tickets/") + ticketId + QStringLiteral("/replies sent no ticket"));
    co_return SupportTicket::fromJson(data.toObject());
}

QCoro::Task<QString> SupportChatRepository::uploadAttachment(QString filePath)
{
    MultipartForm form;
    form.fields.append({QStringLiteral("file"), MultipartFile{filePath, QFileInfo(filePath).fileName(), "image/jpeg"}});
    const QJsonObject reply =
        co_await ApiManager::getInstance().uploadFile(QStringLiteral("support-chat/uploads"), std::move(form));
    const QJsonValue data = reply.value(QStringLiteral("data"));
    const QJsonValue fileUrl = data.toObject().value(QStringLiteral("fileUrl"));
    const QString address = json::isAbsent(fileUrl) ? QString() : json::textForm(fileUrl).trimmed();
    if (!data.isObject() || address.isEmpty()) missing(QStringLiteral("support-chat/uploads sent no fileUrl"));
    co_return address;
}
