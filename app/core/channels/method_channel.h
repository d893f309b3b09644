#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

// A failure reply of a named channel: a code and a message, no details.
class ChannelError : public std::runtime_error {
public:
    ChannelError(QString code, QString message)
        : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
          m_code(std::move(code)), m_message(std::move(message))
    {
    }
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

// The reply of a channel nobody registered, or of a method it does not know.
class ChannelNotImplemented : public std::runtime_error {
public:
    explicit ChannelNotImplemented(const QString &what)
        : std::runtime_error((QStringLiteral("not implemented: ") + what).toStdString())
    {
    }
};

// Named method channels between the application and the native services the
// host registers. Payloads are plain values (maps, lists, texts, numbers);
// every call gets exactly one reply: a value, a ChannelError or
// ChannelNotImplemented.
class MethodChannels {
public:
    using Handler = std::function<QCoro::Task<QVariant>(const QString &method, const QVariant &arguments)>;

    static MethodChannels &instance();

    void setHandler(const QString &channel, Handler handler);
    void removeHandler(const QString &channel);
    bool hasHandler(const QString &channel) const { return m_handlers.contains(channel); }

    QCoro::Task<QVariant> invoke(const QString &channel, const QString &method,
                                 const QVariant &arguments = {});

private:
    QHash<QString, Handler> m_handlers;
};

// A named stream of events from a native service to the application.
class EventChannel : public QObject {
    Q_OBJECT
public:
    static EventChannel &named(const QString &name);
    const QString &name() const { return m_name; }

    void send(const QVariant &event) { emit event_(event); }

    // The native side's answer to a listener arriving or leaving.
    struct StreamHandler {
        std::function<void()> onListen;
        std::function<void()> onCancel;
    };
    void setStreamHandler(StreamHandler handler) { m_streamHandler = std::move(handler); }
    void clearStreamHandler() { m_streamHandler = {}; }

    // Subscribes the one listener of this stream (an earlier one is dropped),
    // then tells the native side, so that what it sends on listening reaches
    // the new listener. The subscription ends with cancel() or with `context`.
    void listen(QObject *context, std::function<void(const QVariant &)> sink);
    void cancel();
    bool hasListener() const { return bool(m_listener); }

signals:
    // Named with a trailing underscore: `event` is QObject's own virtual.
    void event_(const QVariant &event);

private:
    explicit EventChannel(QString name) : m_name(std::move(name)) {}
    QString m_name;
    StreamHandler m_streamHandler;
    QMetaObject::Connection m_listener;
};
