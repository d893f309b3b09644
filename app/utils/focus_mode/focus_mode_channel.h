#pragma once

#include "model/focus_mode/focus_records.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

// The app's side of the "focus_mode" method channel to a native app
// blocker. Each call fails with ChannelError (the blocker's code and
// message), with ChannelNotImplemented when nothing answers on the channel
// (this desktop host registers nothing), or with json::JsonTypeError when a
// reply has the wrong shape.
class FocusModeChannel {
public:
    static inline const QString channelName = QStringLiteral("focus_mode");

    static QCoro::Task<FocusCapabilities> getCapabilities();
    static QCoro::Task<QHash<QString, bool>> getPermissionStatus();
    static QCoro::Task<bool> requestPermission(QString id);
    static QCoro::Task<FocusSelectionSummary> getSelectionSummary();
    // None when the learner cancelled the picker.
    static QCoro::Task<std::optional<FocusSelectionSummary>> pickApps();
    static QCoro::Task<QList<FocusApp>> getInstalledApps();
    static QCoro::Task<> startSession(QString sessionId, QStringList packages, QDateTime endAt);
    // The blocked attempts of the session stopped.
    static QCoro::Task<qint64> stopSession();
    static QCoro::Task<FocusNativeState> getNativeState();
    static QCoro::Task<QList<QVariantMap>> consumeCompletedScheduledSessions();
    static QCoro::Task<> setSchedules(QList<FocusSchedule> schedules, QStringList packages);
    static QCoro::Task<> clearAll();
};
