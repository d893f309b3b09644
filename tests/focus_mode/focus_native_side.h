#pragma once

#include "core/async/awaitable_value.h"
#include "core/channels/method_channel.h"
#include "utils/focus_mode/focus_mode_channel.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <functional>
#include <optional>

namespace focus_test {

// A scripted native blocker on "focus_mode": each method answers its reply
// (absent when none is scripted), fails with its error, or waits for a gate
// the test opens. Every call is recorded with its arguments.
class NativeSide {
public:
    struct Call {
        QString method;
        QVariant arguments;
    };
    NativeSide()
    {
        MethodChannels::instance().setHandler(FocusModeChannel::channelName,
                                              [this](const QString &method, const QVariant &arguments) {
                                                  return answer(method, arguments);
                                              });
    }
    ~NativeSide() { MethodChannels::instance().removeHandler(FocusModeChannel::channelName); }

    void reply(const QString &method, QVariant value) { m_replies[method] = std::move(value); }
    void fail(const QString &method, const QString &code) { m_errors[method] = code; }
    void succeed(const QString &method) { m_errors.remove(method); }
    // The next call of `method` waits until the gate is opened.
    AwaitableValue<> gate(const QString &method)
    {
        AwaitableValue<> g;
        m_gates[method] = g;
        return g;
    }
    QList<Call> callsOf(const QString &method) const
    {
        QList<Call> out;
        for (const Call &c : calls)
            if (c.method == method) out << c;
        return out;
    }
    // A blocker that can do everything and has every permission.
    void everything()
    {
        reply("getCapabilities", QVariantMap{{"canListApps", true}, {"supportsSchedules", true}, {"supportsBlockAttempts", true}});
        reply("getPermissionStatus", QVariantMap{{"usageAccess", true}, {"overlay", true}});
    }

    QList<Call> calls;

private:
    QCoro::Task<QVariant> answer(QString method, QVariant arguments)
    {
        calls.append({method, arguments});
        if (const auto gate = m_gates.take(method); gate.has_value()) co_await *gate;
        if (m_errors.contains(method)) throw ChannelError(m_errors.value(method), QStringLiteral("scripted refusal"));
        co_return m_replies.value(method);
    }

    QHash<QString, QVariant> m_replies;
    QHash<QString, QString> m_errors;
    QHash<QString, std::optional<AwaitableValue<>>> m_gates;
};

} // namespace focus_test
