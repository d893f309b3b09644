/*
 * Runs focus sessions that block the chosen apps, and keeps their history, presets and schedules.
 * refresh() reads the stored data on a first pass, asks the native side for its state and brings
 * the two into line. Starting, pausing and resuming go to the native side first and change
 * m_session, the repository and the ticker after it agrees; finish() turns the session into a
 * history record. Sign-out raises m_signOuts, and coroutines that noted the number before a wait
 * stop when it differs afterwards. The remaining time has its own signal, apart from changed().
 */
#include "view_model/focus_mode_view_model.h"

#include "core/channels/method_channel.h"
#include "utils/focus_mode/focus_mode_channel.h"
#include "utils/logging/logging_manager.h"

#include <QUuid>
#include <algorithm>

namespace {

// Text for the log. ChannelError comes first so that its code is included.
QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ChannelError &e) {
        return e.code() + QLatin1Char(' ') + e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

// Empty for anything but a ChannelError, which lets isNativeError use it as a type test.
std::optional<QString> codeOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ChannelError &e) {
        return e.code();
    } catch (...) {
        return std::nullopt;
    }
}

bool isNativeError(const std::exception_ptr &error) { return codeOf(error).has_value(); }

bool isNotImplemented(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ChannelNotImplemented &) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

FocusModeViewModel &FocusModeViewModel::getInstance()
{
    // Created on the first call and not deleted, so its destructor does not run while other
    // statics are torn down at exit.
    static FocusModeViewModel *instance = new FocusModeViewModel(FocusModeRepository::getInstance(), Clock::system());
    return *instance;
}

// Registers clearOnLogout as a sign-out step and ties m_refresh to runRefresh. Nothing is read
// here: stored sessions and presets appear with the first refresh().
FocusModeViewModel::FocusModeViewModel(FocusModeRepository &repository, Clock &clock, std::function<QString()> newId,
                                       QObject *parent)
    : QObject(parent), m_repository(&repository), m_clock(&clock), m_newId(std::move(newId)),
      m_refresh([this]() -> QCoro::Task<bool> { return runRefresh(); }),
      m_signOut(SignOutRegistry::instance().addStep(QStringLiteral("focus mode"), [this] { return clearOnLogout(); }))
{
    // A caller can supply its own ids; an empty function is replaced by random UUIDs.
    if (!m_newId) m_newId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
}

// The pending callback captures this, so it is cancelled before the object goes.
FocusModeViewModel::~FocusModeViewModel() { stopTicker(); }

const QList<FocusPermission> &FocusModeViewModel::permissions()
{
    static const QList<FocusPermission> list = {
        {QStringLiteral("usageAccess"), QStringLiteral("Usage access"),
         QStringLiteral("Lets Focus Mode see which app is open, so it can spot distracting ones.")},
        {QStringLiteral("overlay"), QStringLiteral("Display over other apps"),
         QStringLiteral("Lets Focus Mode show the block screen on top of a distracting app.")}};
    return list;
}

const QList<FocusPreset> &FocusModeViewModel::builtInPresets()
{
    static const QList<FocusPreset> list = {{QStringLiteral("quick"), QStringLiteral("Quick Focus"), 15, true},
                                            {QStringLiteral("pomodoro"), QStringLiteral("Pomodoro"), 25, true},
                                            {QStringLiteral("deep"), QStringLiteral("Deep Work"), 50, true},
                                            {QStringLiteral("marathon"), QStringLiteral("Study Marathon"), 90, true}};
    return list;
}

// Built-in presets come first, so a search by minutes finds Pomodoro before a custom preset of 25
// minutes.
QList<FocusPreset> FocusModeViewModel::presets() const { return builtInPresets() + m_customPresets; }

std::optional<FocusPreset> FocusModeViewModel::selectedPreset() const
{
    if (!m_selectedPresetId) return std::nullopt;
    for (const FocusPreset &p : presets())
        if (p.id == *m_selectedPresetId) return p;
    // A selected id whose preset no longer exists counts as no selection.
    return std::nullopt;
}

const FocusStats &FocusModeViewModel::stats() const
{
    // Worked out on first use and kept until m_stats is reset. Code that changes m_history has to
    // reset it, or the old figures stay.
    if (!m_stats) m_stats = FocusStats::from(m_history, now());
    return *m_stats;
}

QList<FocusApp> FocusModeViewModel::selectedApps() const
{
    // Follows the order of the installed list. Selected packages missing from that list are left
    // out, so this can be shorter than selectedAppCount().
    QList<FocusApp> apps;
    for (const FocusApp &app : m_installedApps)
        if (m_selected.contains(app.packageName)) apps << app;
    return apps;
}

qint64 FocusModeViewModel::selectedAppCount() const
{
    // Where apps can be listed, the packages are counted; elsewhere the system picker's summary is
    // added up: 3 apps, 1 category and 2 web domains give 6.
    return m_capabilities.canListApps ? m_selected.size() : m_summary.apps + m_summary.categories + m_summary.webDomains;
}

bool FocusModeViewModel::hasSelection() const
{
    return m_capabilities.canListApps ? !m_selected.isEmpty() : !m_summary.isEmpty();
}

QString FocusModeViewModel::selectionDescription() const
{
    if (!m_capabilities.canListApps) return m_summary.description();
    if (m_selected.isEmpty()) return QStringLiteral("No apps selected");
    return QString::number(m_selected.size()) + (m_selected.size() == 1 ? QStringLiteral(" app") : QStringLiteral(" apps"))
         + QStringLiteral(" selected");
}

bool FocusModeViewModel::allPermissionsGranted() const
{
    return std::all_of(permissions().begin(), permissions().end(),
                       [this](const FocusPermission &p) { return isPermissionGranted(p.id); });
}

void FocusModeViewModel::notify() { emit changed(); }

void FocusModeViewModel::setRemaining(qint64 seconds)
{
    // The clock has its own signal, so a tick does not make listeners of changed() update
    // everything.
    if (seconds == m_remaining) return;
    m_remaining = seconds;
    emit remainingChanged();
}

QString FocusModeViewModel::messageFor(const std::exception_ptr &error)
{
    // An error that is no ChannelError gets an empty code, matches none of the cases and ends in
    // the log with the general text. Known codes are not logged.
    const QString code = codeOf(error).value_or(QString());
    if (code == QLatin1String("PERMISSION_DENIED")) return QStringLiteral("Focus Mode needs the permissions listed above to block apps.");
    if (code == QLatin1String("CANCELLED")) return QStringLiteral("Screen Time access was not granted.");
    if (code == QLatin1String("RESTRICTED")) return QStringLiteral("Screen Time is restricted on this device, e.g. by parental controls.");
    if (code == QLatin1String("UNAVAILABLE") || code == QLatin1String("AUTH_FAILED"))
        return QStringLiteral("Screen Time access isn't available in this version of the app yet.");
    if (code == QLatin1String("UNSUPPORTED")) return QStringLiteral("This isn't supported on this device.");
    LoggingManager::logError(QStringLiteral("FocusModeViewModel: ") + describe(error));
    return QStringLiteral("Something went wrong");
}

// ---- refresh -------------------------------------------------------------------------------------

QCoro::Task<> FocusModeViewModel::refresh() { co_await m_refresh.get(); }

void FocusModeViewModel::readStored()
{
    // Read whatever the native side answers: a whole-list write later must
    // never replace stored entries that were not read.
    m_selected = m_repository->getSelectedPackages();
    // toggleApp removes one entry at a time; a package stored twice would stay selected after
    // being switched off.
    m_selected.removeDuplicates();
    m_customPresets = m_repository->getCustomPresets();
    m_history = m_repository->getHistory();
    m_schedules = m_repository->getSchedules();
    m_session = m_repository->getActiveSession();
    // Only the minutes are stored, so the preset is found again by them: 25 selects Pomodoro, 40
    // selects none unless a custom preset has it. The custom presets must be read before this.
    if (const std::optional<int> last = m_repository->getLastDurationMinutes()) {
        m_durationMinutes = *last;
        m_selectedPresetId.reset();
        for (const FocusPreset &p : presets())
            if (p.minutes == *last) {
                m_selectedPresetId = p.id;
                break;
            }
    }
    // Shows the stored session's time before the native side has answered.
    if (m_session) setRemaining(m_session->remainingSeconds(now()));
}

QCoro::Task<bool> FocusModeViewModel::runRefresh()
{
    try {
        // Later passes skip the stored data and the capabilities and keep what is in memory.
        if (!m_isLoaded) {
            // A first pass (again after a sign-out) asks the native side afresh.
            m_isSupported = true;
            readStored();
            m_capabilities = co_await FocusModeChannel::getCapabilities();
        }
        // Asked on each pass, because permissions can be changed in the system settings while the
        // app is away.
        m_permissionStatus = co_await FocusModeChannel::getPermissionStatus();
        if (!m_capabilities.canListApps) m_summary = co_await FocusModeChannel::getSelectionSummary();
        co_await importScheduledSessions();
        // Read right before reconcileSession, which compares its session id with the stored
        // session.
        m_nativeState = co_await FocusModeChannel::getNativeState();
        co_await reconcileSession();
        m_isLoaded = true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Without a native implementation the feature counts as unsupported, yet loading is over.
        // A ChannelError also ends the loading and leaves the stored data usable.
        if (isNotImplemented(error)) {
            m_isSupported = false;
            m_isLoaded = true;
        } else if (isNativeError(error)) {
            LoggingManager::logError(QStringLiteral("FocusModeViewModel.refresh failed: ") + describe(error));
            m_isLoaded = true;
        } else {
            // Other failures go to the caller without a signal. On a first pass m_isLoaded stays
            // false, so the next refresh reads everything again.
            std::rethrow_exception(error);
        }
    }
    // The figures depend on the current time as well as on the history, so they are dropped even
    // if no record was added.
    m_stats.reset();
    notify();
    co_return true;
}

QCoro::Task<> FocusModeViewModel::importScheduledSessions()
{
    if (!m_capabilities.supportsSchedules) co_return;
    const int signOuts = m_signOuts;
    const QList<QVariantMap> finished = co_await FocusModeChannel::consumeCompletedScheduledSessions();
    if (finished.isEmpty()) co_return;
    // The student signed out during the wait, so the records must not enter the next student's
    // history.
    if (signOuts != m_signOuts) co_return;
    QList<FocusSessionRecord> records;
    for (const QVariantMap &map : finished) records << FocusSessionRecord::fromNativeScheduled(map);
    m_history = m_repository->addToHistory(records);
}

QCoro::Task<> FocusModeViewModel::reconcileSession()
{
    // With no session, or a paused one, nothing may be blocked by hand; a native block still
    // running is stopped.
    if (!m_session || m_session->isPaused()) {
        if (m_nativeState.manualActive) co_await FocusModeChannel::stopSession();
        if (m_session) setRemaining(m_session->remainingSeconds(now()));
        co_return;
    }
    if (m_session->remainingSeconds(now()) == 0) {
        // The time ran out while nobody was ticking. No signal is asked for, since runRefresh
        // sends one at its end.
        co_await finish(true, false);
        co_return;
    }
    // The native side runs nothing, or another session, so this one is armed again with its
    // original end. A session of 25 minutes opened again after 10 blocks for the 15 that are left.
    if (!m_nativeState.manualActive || m_nativeState.sessionId != m_session->id) {
        try {
            co_await FocusModeChannel::startSession(m_session->id, m_selected, *m_session->endAt());
        } catch (const ChannelError &e) {
            // Only a warning: the session and its clock go on without the block.
            LoggingManager::logWarning(QStringLiteral("FocusModeViewModel: couldn't re-arm session: ") + e.code());
        }
    }
    startTicker();
}

// ---- the ticker ----------------------------------------------------------------------------------

void FocusModeViewModel::startTicker()
{
    // Cancels a pending callback first, so two chains of ticks do not run side by side.
    stopTicker();
    setRemaining(m_session ? m_session->remainingSeconds(now()) : 0);
    m_ticker = m_clock->callLater(tickMs, this, [this] {
        // The callback has fired, so its id is cleared before tick() can try to cancel it.
        m_ticker = 0;
        tick();
    });
}

void FocusModeViewModel::tick()
{
    if (!m_session || m_session->isPaused()) return stopTicker();
    // From the clock, never counted down: a late or skipped tick loses no time.
    const qint64 left = m_session->remainingSeconds(now());
    setRemaining(left);
    if (left < 1) {
        finish(true);
        return;
    }
    // One callback per tick, set again here; returning earlier ends the chain.
    m_ticker = m_clock->callLater(tickMs, this, [this] {
        m_ticker = 0;
        tick();
    });
}

void FocusModeViewModel::stopTicker()
{
    // Zero stands for no pending callback, so calling this twice does no harm.
    if (m_ticker) m_clock->cancel(m_ticker);
    m_ticker = 0;
}

// ---- sessions ------------------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> FocusModeViewModel::startSession()
{
    // The checks go from a running session to permissions to selection, and the first obstacle is
    // the one reported.
    if (m_session) co_return QStringLiteral("A focus session is already running.");
    if (!allPermissionsGranted()) co_return QStringLiteral("Grant the permissions above to start blocking apps.");
    if (!hasSelection()) co_return QStringLiteral("Choose at least one app to block.");
    const QDateTime at = now();
    ActiveFocusSession session;
    session.id = m_newId();
    const std::optional<FocusPreset> preset = selectedPreset();
    session.label = preset ? preset->name : QStringLiteral("Focus session");
    // Widened before multiplying, so the product is worked out in 64 bits; 25 minutes give 1500
    // seconds.
    session.plannedSeconds = qint64(m_durationMinutes) * 60;
    session.startedAt = at;
    session.segmentStartedAt = at;
    session.appCount = int(selectedAppCount());
    const int signOuts = m_signOuts;
    // co_await is not allowed inside a catch handler, so the error is kept here and refusalOf is
    // awaited after it.
    std::exception_ptr refused;
    try {
        // The native side goes first: if it refuses, m_session and the store were not touched and
        // nothing has to be undone.
        co_await FocusModeChannel::startSession(session.id, m_selected, at.addSecs(session.plannedSeconds));
    } catch (const ChannelError &) {
        refused = std::current_exception();
    }
    // Signed out during the wait: no session is stored and no message is shown.
    if (signOuts != m_signOuts) co_return std::nullopt;
    if (refused) co_return co_await refusalOf(refused);
    m_session = session;
    // Stored so that readStored can pick the session up after a restart; the minutes preselect the
    // next one.
    m_repository->saveActiveSession(m_session);
    m_repository->saveLastDurationMinutes(m_durationMinutes);
    startTicker();
    notify();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> FocusModeViewModel::refusalOf(std::exception_ptr error)
{
    // A blocker that lost its permissions says so: the screen shows which.
    if (codeOf(error) == QStringLiteral("PERMISSION_DENIED")) co_await refreshPermissions();
    co_return messageFor(error);
}

QCoro::Task<std::optional<QString>> FocusModeViewModel::pauseSession()
{
    if (!m_session || m_session->isPaused()) co_return std::nullopt;
    const int signOuts = m_signOuts;
    try {
        // The block is lifted before the session is marked as paused. If that fails, the session
        // runs on as before.
        co_await FocusModeChannel::stopSession();
    } catch (const ChannelError &) {
        if (signOuts != m_signOuts) co_return std::nullopt;
        co_return messageFor(std::current_exception());
    }
    // Checked again, because the session may have ended or been paused during the wait.
    if (signOuts != m_signOuts || !m_session || m_session->isPaused()) co_return std::nullopt;
    stopTicker();
    m_session = m_session->paused(now());
    setRemaining(m_session->remainingSeconds(now()));
    m_repository->saveActiveSession(m_session);
    notify();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> FocusModeViewModel::resumeSession()
{
    if (!m_session || !m_session->isPaused()) co_return std::nullopt;
    // Worked out once before the wait, so the native block and the stored session share the same
    // end.
    const ActiveFocusSession resumed = m_session->resumed(now());
    const int signOuts = m_signOuts;
    std::exception_ptr refused;
    try {
        co_await FocusModeChannel::startSession(resumed.id, m_selected, *resumed.endAt());
    } catch (const ChannelError &) {
        refused = std::current_exception();
    }
    // A session ended during the wait must not come back through the assignment below.
    if (signOuts != m_signOuts || !m_session) co_return std::nullopt;
    if (refused) co_return co_await refusalOf(refused);
    m_session = resumed;
    m_repository->saveActiveSession(m_session);
    startTicker();
    notify();
    co_return std::nullopt;
}

QCoro::Task<> FocusModeViewModel::endSession() { co_await finish(false); }

QCoro::Task<> FocusModeViewModel::finish(bool reachedEnd, bool notifyAfter)
{
    if (!m_session || m_isFinishing) co_return;
    // Both before the first wait: a tick, an end or a refresh meanwhile
    // cannot finish the same session twice.
    m_isFinishing = true;
    stopTicker();
    const int signOuts = m_signOuts;
    qint64 blocked = 0;
    try {
        // Gives the number of blocked attempts. If stopping fails, the count stays 0 and the
        // session is still ended.
        blocked = co_await FocusModeChannel::stopSession();
    } catch (...) {
        LoggingManager::logWarning(QStringLiteral("FocusModeViewModel: stopSession failed: ") + describe(std::current_exception()));
    }
    // Signed out meanwhile: the session and its record went with the student.
    if (signOuts != m_signOuts) co_return;
    try {
        const ActiveFocusSession session = *m_session;
        const QDateTime at = now();
        FocusSessionRecord record;
        record.id = session.id;
        record.label = session.label;
        record.startedAt = session.startedAt;
        record.plannedSeconds = session.plannedSeconds;
        // Capped at the planned end: a session due at 10:25 but noticed at 11:00 is recorded as
        // ended at 10:25. Without an end time the present moment counts.
        record.endedAt = session.endAt() ? std::min(at, *session.endAt()) : at;
        record.focusedSeconds = session.focusedSeconds(at);
        // A session ended by hand also counts as completed if its full time was focused.
        record.completed = reachedEnd || record.focusedSeconds >= record.plannedSeconds;
        record.blockedAttempts = blocked;
        record.source = FocusSessionSource::manual;
        // The record is kept before the running session goes: a failure
        // between the two must not lose the session's time.
        m_history = m_repository->addToHistory({record});
        m_repository->saveActiveSession(std::nullopt);
        m_session.reset();
        setRemaining(0);
        m_stats.reset();
        m_lastFinished = record;
        m_isFinishing = false;
    } catch (...) {
        // Without this, one failed write would block every later finish() until sign-out.
        // m_session is still there if adding the record failed, so ending can be tried again.
        m_isFinishing = false;
        throw;
    }
    if (notifyAfter) notify();
}

// ---- presets -------------------------------------------------------------------------------------

void FocusModeViewModel::setDuration(int minutes)
{
    m_durationMinutes = std::clamp(minutes, minMinutes, maxMinutes);
    const std::optional<FocusPreset> preset = selectedPreset();
    // A preset stays selected only while its minutes match: moving from 25 to 30 deselects
    // Pomodoro, even if another preset has 30.
    if (!preset || preset->minutes != m_durationMinutes) m_selectedPresetId.reset();
    notify();
}

void FocusModeViewModel::selectPreset(const FocusPreset &preset)
{
    m_selectedPresetId = preset.id;
    m_durationMinutes = preset.minutes;
    notify();
}

QCoro::Task<> FocusModeViewModel::addCustomPreset(QString name, int minutes)
{
    // The prefix keeps custom ids apart from built-in ones such as "quick".
    const FocusPreset preset{QStringLiteral("custom_") + m_newId(), name.trimmed(), std::clamp(minutes, minMinutes, maxMinutes),
                             false};
    QList<FocusPreset> presets = m_customPresets;
    presets.append(preset);
    m_customPresets = presets;
    m_repository->saveCustomPresets(m_customPresets);
    // Runs after the preset has joined the list, so selectedPreset() can find it when listeners
    // react to the signal.
    selectPreset(preset);
    co_return;
}

QCoro::Task<> FocusModeViewModel::deleteCustomPreset(QString id)
{
    m_customPresets.removeIf([&](const FocusPreset &p) { return p.id == id; });
    // The chosen minutes stay; only the link to the deleted preset goes.
    if (m_selectedPresetId == id) m_selectedPresetId.reset();
    m_repository->saveCustomPresets(m_customPresets);
    notify();
    co_return;
}

// ---- apps ----------------------------------------------------------------------------------------

QCoro::Task<> FocusModeViewModel::toggleApp(QString packageName)
{
    // removeOne returns false if the package was not selected, and then it is added.
    if (!m_selected.removeOne(packageName)) m_selected.append(packageName);
    // Sent before saving and syncing, so the screen follows the tap without waiting for the native
    // side.
    notify();
    co_await onSelectionChanged();
}

QCoro::Task<> FocusModeViewModel::clearSelection()
{
    m_selected.clear();
    notify();
    co_await onSelectionChanged();
}

QCoro::Task<> FocusModeViewModel::onSelectionChanged()
{
    m_repository->saveSelectedPackages(m_selected);
    // Schedules block the same selection, so the native side needs them again whenever it changes.
    co_await syncSchedules();
}

QCoro::Task<> FocusModeViewModel::loadInstalledApps(bool force)
{
    // Does nothing where apps cannot be listed, while a load runs, or when a list is there and
    // force is not set.
    if (!m_capabilities.canListApps || m_isLoadingApps || (!m_installedApps.isEmpty() && !force)) co_return;
    m_isLoadingApps = true;
    notify();
    try {
        m_installedApps = co_await FocusModeChannel::getInstalledApps();
        QSet<QString> installed;
        for (const FocusApp &app : m_installedApps) installed.insert(app.packageName);
        QStringList kept = m_selected;
        // Packages no longer installed leave the selection: 3 selected with 1 uninstalled leaves
        // 2. Entries are only taken out, so comparing sizes is enough to see a change.
        kept.removeIf([&](const QString &p) { return !installed.contains(p); });
        if (kept.size() != m_selected.size()) {
            m_selected = kept;
            co_await onSelectionChanged();
        }
    } catch (...) {
        LoggingManager::logError(QStringLiteral("FocusModeViewModel.loadInstalledApps failed: ") + describe(std::current_exception()));
    }
    // Reached after a failure too, so a failed load does not block the next one.
    m_isLoadingApps = false;
    notify();
}

QCoro::Task<std::optional<QString>> FocusModeViewModel::pickAppsWithSystemPicker()
{
    try {
        // An empty result leaves the previous summary as it is and is no error.
        if (const std::optional<FocusSelectionSummary> picked = co_await FocusModeChannel::pickApps()) {
            m_summary = *picked;
            notify();
        }
    } catch (const ChannelError &) {
        co_return messageFor(std::current_exception());
    }
    co_return std::nullopt;
}

// ---- schedules -----------------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> FocusModeViewModel::saveSchedule(FocusSchedule schedule)
{
    QList<FocusSchedule> list = m_schedules;
    // The id decides: a known one is replaced in its place, a new one goes to the end.
    const auto same = std::find_if(list.begin(), list.end(), [&](const FocusSchedule &s) { return s.id == schedule.id; });
    if (same != list.end()) *same = schedule;
    else list.append(schedule);
    m_schedules = list;
    co_return co_await persistSchedules();
}

QCoro::Task<std::optional<QString>> FocusModeViewModel::deleteSchedule(QString id)
{
    m_schedules.removeIf([&](const FocusSchedule &s) { return s.id == id; });
    co_return co_await persistSchedules();
}

QCoro::Task<std::optional<QString>> FocusModeViewModel::persistSchedules()
{
    // Shown and stored before the native side is asked. A refusal returns a message, but the
    // schedule stays in the list.
    notify();
    m_repository->saveSchedules(m_schedules);
    try {
        co_await syncSchedules();
        // Read again, since the new schedules can change what the native side is doing.
        m_nativeState = co_await FocusModeChannel::getNativeState();
    } catch (const ChannelError &) {
        co_return messageFor(std::current_exception());
    }
    notify();
    co_return std::nullopt;
}

QCoro::Task<> FocusModeViewModel::syncSchedules()
{
    if (!m_capabilities.supportsSchedules) co_return;
    QList<FocusSchedule> enabled = m_schedules;
    // Disabled schedules stay stored but are not sent. The list is sent even when empty, so
    // deleting the last schedule reaches the native side as well.
    enabled.removeIf([](const FocusSchedule &s) { return !s.enabled; });
    co_await FocusModeChannel::setSchedules(enabled, m_selected);
}

// ---- permissions, history, sign-out --------------------------------------------------------------

QCoro::Task<> FocusModeViewModel::refreshPermissions()
{
    try {
        m_permissionStatus = co_await FocusModeChannel::getPermissionStatus();
        notify();
    } catch (...) {
        // The last known status stays in place after a failure.
        LoggingManager::logDebug(QStringLiteral("FocusModeViewModel.refreshPermissions: ") + describe(std::current_exception()));
    }
}

QCoro::Task<std::optional<QString>> FocusModeViewModel::requestPermission(QString id)
{
    try {
        // True means the request went through; m_permissionStatus is not touched here but by
        // refreshPermissions() or the next refresh.
        if (co_await FocusModeChannel::requestPermission(id)) co_return std::nullopt;
    } catch (const ChannelError &) {
        co_return messageFor(std::current_exception());
    }
    co_return QStringLiteral("Couldn't open Settings. Please enable it for this app manually.");
}

QCoro::Task<> FocusModeViewModel::clearHistory()
{
    m_repository->clearHistory();
    m_history.clear();
    // The cached figures were built from the deleted records.
    m_stats.reset();
    notify();
    co_return;
}

QCoro::Task<> FocusModeViewModel::clearOnLogout()
{
    // Raised before anything else: coroutines still waiting hold the old number and drop their
    // results when they resume. The memory is cleared before the first wait below, so none of them
    // finds the old session.
    ++m_signOuts;
    stopTicker();
    m_session.reset();
    m_isFinishing = false;
    setRemaining(0);
    m_history.clear();
    m_schedules.clear();
    m_selected.clear();
    m_customPresets.clear();
    m_installedApps.clear();
    m_summary = {};
    m_stats.reset();
    // The next student never sees the last one's finished dialog.
    m_lastFinished.reset();
    // Makes the next refresh() read the store and the capabilities again.
    m_isLoaded = false;
    try {
        co_await FocusModeChannel::clearAll();
    } catch (...) {
        // Logged only, so an unreachable native side does not hold up the sign-out.
        LoggingManager::logDebug(QStringLiteral("FocusModeViewModel.clearOnLogout: ") + describe(std::current_exception()));
    }
    notify();
}

#include "moc_focus_mode_view_model.cpp"
