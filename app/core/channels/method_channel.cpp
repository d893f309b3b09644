/*
 * Calls are routed by channel name to the handler registered for it, and events go through one
 * long-lived object per stream name. A handler must be set before a call reaches its channel, or
 * the awaiting caller gets ChannelNotImplemented.
 */
#include "core/channels/method_channel.h"

#include <memory>

MethodChannels &MethodChannels::instance()
{
    static MethodChannels channels;
    return channels;
}

void MethodChannels::setHandler(const QString &channel, Handler handler)
{
    m_handlers.insert(channel, std::move(handler));
}

void MethodChannels::removeHandler(const QString &channel) { m_handlers.remove(channel); }

QCoro::Task<QVariant> MethodChannels::invoke(const QString &channel, const QString &method,
                                             const QVariant &arguments)
{
    const auto it = m_handlers.constFind(channel);
    if (it == m_handlers.constEnd()) throw ChannelNotImplemented(channel + QLatin1Char('.') + method);
    // Copy: the handler may replace itself while the call is running.
    const Handler handler = *it;
    // The local copy lives in this coroutine's frame, so it outlasts the handler's own suspension.
    co_return co_await handler(method, arguments);
}

EventChannel &EventChannel::named(const QString &name)
{
    static QHash<QString, EventChannel *> channels;
    auto it = channels.find(name);
    // Held by pointer and never deleted, so a returned reference stays valid when the hash grows.
    if (it == channels.end()) it = channels.insert(name, new EventChannel(name));
    return **it;
}

void EventChannel::listen(QObject *context, std::function<void(const QVariant &)> sink)
{
    if (m_listener) QObject::disconnect(m_listener);
    m_listener = connect(this, &EventChannel::event_, context, std::move(sink));
    if (m_streamHandler.onListen) m_streamHandler.onListen();
}

void EventChannel::cancel()
{
    // Taken before the connection is cleared, so a repeated cancel() does not call onCancel twice.
    const bool wasListening = bool(m_listener);
    if (m_listener) QObject::disconnect(m_listener);
    m_listener = {};
    if (wasListening && m_streamHandler.onCancel) m_streamHandler.onCancel();
}

#include "moc_method_channel.cpp"
