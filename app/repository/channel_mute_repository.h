#pragma once

#include "model/channel/chat_models.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>

class Clock;

// Muting a channel's notifications for a while or without end, and turning
// them back on. Nothing is written to the store: the cached channel takes
// the service's mute state at the next channel sync.
class ChannelMuteRepository {
public:
    static ChannelMuteRepository &getInstance();
    // Requests go through the HTTP client of the moment (ApiManager::getInstance).
    explicit ChannelMuteRepository(Clock &clock);

    // None when signed out (nothing is asked) or when the request failed.
    QCoro::Task<std::optional<ChannelMuteState>> mute(QString chatId, ChannelMuteDuration duration);
    // False when signed out (nothing is asked) or when the request failed.
    QCoro::Task<bool> unmute(QString chatId);

    // The toast after a mute: "Muted until 5:30 PM" the same day, "Muted
    // until Tue, 9:00 AM" within the week, "Muted until 3 Mar, 9:00 AM" from
    // seven whole days on, "Muted until you turn it back on" without end.
    static QString mutedToast(const ChannelMuteState &state, const QDateTime &now);

private:
    Clock *m_clock;
};
