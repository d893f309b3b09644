/*
 * Declares the state that focus screens read through const getters and change through coroutine
 * actions, with signals that tell them when to read again. The clock and the id maker come in
 * through the constructor, so time and new ids depend on what the caller passes. Private steps
 * split the work into reading stored values, importing scheduled sessions, reconciling the running
 * one and finishing it. An action can suspend while others run, so state read before an await may
 * have changed after it.
 */
#pragma once

#include "core/async/shared_request.h"
#include "repository/focus_mode_repository.h"
#include "utils/focus_mode/focus_stats.h"
#include "utils/logout/sign_out_registry.h"
#include "utils/time/clock.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// Holds only a key and its wording; whether the permission is granted is kept apart, in the view
// model's status map.
struct FocusPermission {
    QString id;
    QString title;
    QString description;
};

// The one state holder of every focus screen: the running session and its
// countdown, presets, the apps to block, schedules, permissions and the
// history. Stored state goes through FocusModeRepository, native actions
// through FocusModeChannel; where nothing answers the channel (this
// desktop), the first refresh marks focus mode unsupported.
class FocusModeViewModel : public QObject {
    Q_OBJECT
public:
    // The constructor is public too, so a separate instance can be built with its own repository
    // and clock.
    static FocusModeViewModel &getInstance();
    // `newId` makes the version-4 UUIDs of sessions and presets.
    FocusModeViewModel(FocusModeRepository &repository, Clock &clock, std::function<QString()> newId = {},
                       QObject *parent = nullptr);
    ~FocusModeViewModel() override;

    // Limits are in minutes while the countdown is in seconds: 180 minutes are 180 * 60 = 10800
    // seconds.
    static constexpr int minMinutes = 5;
    static constexpr int maxMinutes = 180;
    static constexpr qint64 tickMs = 1000;
    static const QList<FocusPermission> &permissions();
    static const QList<FocusPreset> &builtInPresets();

    bool isLoaded() const { return m_isLoaded; }
    bool isSupported() const { return m_isSupported; }
    // Getters that return a reference expose the member itself, so copy the value before
    // suspending or calling something that changes it.
    const FocusCapabilities &capabilities() const { return m_capabilities; }
    const QHash<QString, bool> &permissionStatus() const { return m_permissionStatus; }
    const QList<FocusApp> &installedApps() const { return m_installedApps; }
    bool isLoadingApps() const { return m_isLoadingApps; }
    const QStringList &selectedPackages() const { return m_selected; }
    const FocusSelectionSummary &selectionSummary() const { return m_summary; }
    const QList<FocusPreset> &customPresets() const { return m_customPresets; }
    int durationMinutes() const { return m_durationMinutes; }
    const std::optional<QString> &selectedPresetId() const { return m_selectedPresetId; }
    const std::optional<ActiveFocusSession> &activeSession() const { return m_session; }
    // Timer id 0 stands for no running timer, which is also the initial value of m_ticker.
    bool isTicking() const { return m_ticker != 0; }
    qint64 remainingSeconds() const { return m_remaining; }
    const std::optional<FocusSessionRecord> &lastFinished() const { return m_lastFinished; }
    const QList<FocusSessionRecord> &history() const { return m_history; }
    const QList<FocusSchedule> &schedules() const { return m_schedules; }
    const FocusNativeState &nativeState() const { return m_nativeState; }

    QList<FocusPreset> presets() const;
    std::optional<FocusPreset> selectedPreset() const;
    const FocusStats &stats() const;
    QList<FocusApp> selectedApps() const;
    qint64 selectedAppCount() const;
    bool hasSelection() const;
    QString selectionDescription() const;
    // An id without an entry counts as not granted, so each permission reads false until a status
    // has been stored for it.
    bool isPermissionGranted(const QString &id) const { return m_permissionStatus.value(id, false); }
    bool allPermissionsGranted() const;

    QCoro::Task<> refresh();
    void setDuration(int minutes);
    void selectPreset(const FocusPreset &preset);
    // Strings are taken by value because the copy lives in the coroutine frame; a reference to a
    // caller's temporary could dangle after the first suspension.
    QCoro::Task<> addCustomPreset(QString name, int minutes);
    QCoro::Task<> deleteCustomPreset(QString id);
    // None on success, else the text to show.
    QCoro::Task<std::optional<QString>> startSession();
    QCoro::Task<std::optional<QString>> pauseSession();
    QCoro::Task<std::optional<QString>> resumeSession();
    QCoro::Task<> endSession();
    // Hands the record over once: it is moved out and nullopt left behind, so a second call gives
    // nothing until another session is stored. No signal is emitted.
    std::optional<FocusSessionRecord> consumeLastFinished() { return std::exchange(m_lastFinished, std::nullopt); }
    QCoro::Task<> toggleApp(QString packageName);
    QCoro::Task<> clearSelection();
    QCoro::Task<> loadInstalledApps(bool force = false);
    QCoro::Task<std::optional<QString>> pickAppsWithSystemPicker();
    QCoro::Task<std::optional<QString>> saveSchedule(FocusSchedule schedule);
    QCoro::Task<std::optional<QString>> deleteSchedule(QString id);
    QCoro::Task<> refreshPermissions();
    QCoro::Task<std::optional<QString>> requestPermission(QString id);
    QCoro::Task<> clearHistory();
    QCoro::Task<> clearOnLogout();

    // The text shown for a native failure.
    static QString messageFor(const std::exception_ptr &error);

signals:
    void changed();
    // Carries no value; a listener reads remainingSeconds() itself.
    void remainingChanged();

private:
    QCoro::Task<bool> runRefresh();
    void readStored();
    // Takes a stored exception because co_await is not allowed inside a catch handler: a caller
    // can keep std::current_exception() there and await this after the handler ends.
    QCoro::Task<std::optional<QString>> refusalOf(std::exception_ptr error);
    QCoro::Task<> importScheduledSessions();
    QCoro::Task<> reconcileSession();
    // Inside the body the parameter `notify` hides the method of that name, which then has to be
    // called as this->notify().
    QCoro::Task<> finish(bool reachedEnd, bool notify = true);
    QCoro::Task<> onSelectionChanged();
    QCoro::Task<std::optional<QString>> persistSchedules();
    QCoro::Task<> syncSchedules();
    void startTicker();
    void stopTicker();
    void tick();
    void setRemaining(qint64 seconds);
    void notify();
    // Local time, so hours and dates follow the device's zone and can jump when daylight saving
    // changes.
    QDateTime now() const { return m_clock->now().toLocalTime(); }

    // The repository and the clock are plain pointers, so both must outlive this object.
    FocusModeRepository *m_repository;
    Clock *m_clock;
    std::function<QString()> m_newId;
    bool m_isLoaded = false;
    bool m_isSupported = true;
    FocusCapabilities m_capabilities;
    QHash<QString, bool> m_permissionStatus;
    QList<FocusApp> m_installedApps;
    bool m_isLoadingApps = false;
    QStringList m_selected; // a set kept in the order of choosing
    FocusSelectionSummary m_summary;
    QList<FocusPreset> m_customPresets;
    int m_durationMinutes = 25;
    std::optional<QString> m_selectedPresetId = QStringLiteral("pomodoro");
    std::optional<ActiveFocusSession> m_session;
    Clock::TimerId m_ticker = 0;
    bool m_isFinishing = false;
    // Counts sign-outs: an answer awaited across one belongs to the student
    // who left and must change nothing.
    int m_signOuts = 0;
    qint64 m_remaining = 0;
    std::optional<FocusSessionRecord> m_lastFinished;
    QList<FocusSessionRecord> m_history;
    // Mutable so that the const stats() can fill it. It is stored apart from m_history, so a kept
    // value does not follow a change of the history by itself.
    mutable std::optional<FocusStats> m_stats;
    QList<FocusSchedule> m_schedules;
    FocusNativeState m_nativeState;
    SharedRequest<bool> m_refresh;
    // Declared last and therefore destroyed first, while the members above still exist.
    SignOutRegistry::Registration m_signOut;
};
