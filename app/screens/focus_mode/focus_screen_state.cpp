/*
 * Stands between the focus mode view model and QML: it passes the model's change signals on, turns
 * its data into rows, tiles and texts, and starts its operations. User actions that may answer
 * with a message go through run(), which lets one operation at a time through, holds m_busy
 * meanwhile and shows the message as a toast. Refreshes, preset edits and app ticks go through
 * quietly(), which only logs a failure. The texts and rows are computed from the model on each
 * read, so QML has to read them again after changed().
 */
#include "screens/focus_mode/focus_screen_state.h"
#include "core/async/owned_task.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QUuid>
#include <cmath>
#include <numeric>

namespace {

// A fixed locale keeps day names and AM/PM in English, like the texts around them, whatever the
// system language is.
QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

// Adds a plain "s" for any count but 1: "0 days", "1 day", "2 days". Nouns with another plural do
// not fit here.
QString plural(qint64 n, const QString &noun) { return QString::number(n) + QLatin1Char(' ') + noun + (n == 1 ? QString() : QStringLiteral("s")); }

QVariantMap tile(const char *label, const QString &value, const char *icon, const char *color)
{
    return {{QStringLiteral("label"), QString::fromUtf8(label)}, {QStringLiteral("value"), value},
            {QStringLiteral("icon"), QString::fromLatin1(icon)}, {QStringLiteral("color"), QString::fromLatin1(color)}};
}

} // namespace

// The signals are connected before the first refresh(), so that no change it causes goes unheard.
FocusScreenState::FocusScreenState(QObject *parent) : QObject(parent), m_vm(&FocusModeViewModel::getInstance())
{
    connect(m_vm, &FocusModeViewModel::changed, this, &FocusScreenState::onViewModelChanged);
    connect(m_vm, &FocusModeViewModel::remainingChanged, this, &FocusScreenState::remainingChanged);
    // Back from the system settings after "Grant": the permissions are read again.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // This runs each time the application becomes active, not just after a grant, so
        // permissions changed elsewhere are noticed too.
        if (state == Qt::ApplicationActive) refresh();
    });
    refresh();
}

void FocusScreenState::setListsApps(bool on)
{
    if (on == m_listsApps) return;
    m_listsApps = on;
    emit changed();
    askForApps();
}

// Called both when the list is switched on and on each model change, so whichever of the two
// conditions comes true last starts the load. m_appsAsked keeps the later model changes, including
// those the load itself may cause, from starting it again.
void FocusScreenState::askForApps()
{
    if (!m_listsApps || m_appsAsked || !loaded()) return;
    m_appsAsked = true;
    // Not inside the notification that told of the first refresh.
    QMetaObject::invokeMethod(this, [this] { loadApps(false); }, Qt::QueuedConnection);
}

void FocusScreenState::onViewModelChanged()
{
    askForApps();
    emit changed();
    // The remaining time is announced as well, because a session that starts, pauses or ends
    // changes it without waiting for a tick.
    emit remainingChanged();
    // Checked before the record is consumed, so an instance that does not show the result leaves
    // it for one that does.
    if (!m_showsFinished) return;
    if (const std::optional<FocusSessionRecord> record = m_vm->consumeLastFinished())
        emit finished({{QStringLiteral("completed"), record->completed},
                       {QStringLiteral("title"), record->completed ? QStringLiteral("Session complete!") : QStringLiteral("Session ended")},
                       {QStringLiteral("body"), finishedBody(*record)}});
}

// One sentence per line. The line on distractions appears from 1 blocked attempt up, and the
// streak line only for a completed session.
QString FocusScreenState::finishedBody(const FocusSessionRecord &record)
{
    QStringList lines{QStringLiteral("You focused for ") + formatFocusDuration(record.focusedSeconds) + QLatin1Char('.')};
    if (record.blockedAttempts >= 1)
        lines << QStringLiteral("Focus Mode blocked ") + plural(record.blockedAttempts, QStringLiteral("distraction")) + QLatin1Char('.');
    if (record.completed) lines << QStringLiteral("Keep the streak going!");
    return lines.join(QLatin1Char('\n'));
}

// Callers drop the returned task, so a failure has to end here; nobody else would see it. The task
// is taken by value to live in this coroutine's frame, and the body uses no member after the wait.
QCoro::Task<> FocusScreenState::quietly(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        LoggingManager::logDebug(QStringLiteral("FocusScreenState: ") + LoggingManager::describe(std::current_exception()));
    }
}

void FocusScreenState::refresh() { quietly(m_vm->refresh()); }

// Calls made while another operation runs are dropped, not queued. The operation is held by value
// in the coroutine frame, because a lambda that is itself a coroutine, as in end(), keeps its
// captures in the lambda object and needs it alive while it runs.
QCoro::Task<> FocusScreenState::run(std::function<QCoro::Task<std::optional<QString>>()> operation)
{
    if (m_busy) co_return;
    m_busy = true;
    emit changed();
    const auto outcome = co_await settle(this, operation());
    if (outcome.failure) LoggingManager::logError(QStringLiteral("FocusScreenState: an operation failed"), outcome.failure);
    // From here on members are used, so a screen that has closed stops now. The failure above is
    // logged either way.
    if (outcome.ownerGone) co_return;
    // Lowered before the signal, so QML reads the idle state when it reacts.
    m_busy = false;
    emit changed();
    // Two levels: the outer value is missing after a failure, the inner one when the operation has
    // nothing to say. Neither case shows a toast.
    if (outcome.value && *outcome.value) ToastUtils::showToast(**outcome.value);
}

void FocusScreenState::start()
{
    run([this] { return m_vm->startSession(); });
}

void FocusScreenState::pauseOrResume()
{
    if (paused()) run([this] { return m_vm->resumeSession(); });
    else run([this] { return m_vm->pauseSession(); });
}

void FocusScreenState::end()
{
    // endSession() yields no message, so this wrapper supplies the empty one that run() expects.
    run([this]() -> QCoro::Task<std::optional<QString>> {
        co_await m_vm->endSession();
        co_return std::nullopt;
    });
}

void FocusScreenState::grant(const QString &permissionId)
{
    run([this, permissionId] { return m_vm->requestPermission(permissionId); });
}

void FocusScreenState::chooseApps()
{
    // run() has its own check, but the route to the app picker does not pass through it.
    if (m_busy) return;
    if (m_vm->capabilities().canListApps) appRouter().push(FocusAppPickerRoute());
    else run([this] { return m_vm->pickAppsWithSystemPicker(); });
}

void FocusScreenState::selectPreset(const QString &id)
{
    // The id is looked up among the current presets; one that is no longer there changes nothing.
    for (const FocusPreset &p : m_vm->presets())
        if (p.id == id) return m_vm->selectPreset(p);
}

void FocusScreenState::setDuration(int minutes) { m_vm->setDuration(minutes); }

bool FocusScreenState::addPreset(const QString &name, const QString &minutesText)
{
    // Read wide: a number past int's range is still a long preset, clamped
    // by the view model, never an error or a wrapped small number.
    bool ok = false;
    // "3000000000" does not fit an int but parses here, and is cut to maxMinutes before the cast
    // below. Text that is no number, or is too big even for 64 bits, clears ok and gets the toast.
    const qlonglong minutes = minutesText.trimmed().toLongLong(&ok);
    if (name.trimmed().isEmpty() || !ok || minutes <= 0) {
        ToastUtils::showToast(QStringLiteral("Enter a name and a duration"));
        return false;
    }
    // The save is only started here: true means the input was accepted, and a later failure
    // reaches the log alone.
    quietly(m_vm->addCustomPreset(name.trimmed(), int(std::min<qlonglong>(minutes, FocusModeViewModel::maxMinutes))));
    return true;
}

void FocusScreenState::deletePreset(const QString &id) { quietly(m_vm->deleteCustomPreset(id)); }

QString FocusScreenState::deleteTitle(const QString &presetId) const
{
    // Only custom presets are searched, so a built-in or unknown id gives an empty title.
    for (const FocusPreset &p : m_vm->customPresets())
        if (p.id == presetId) return QStringLiteral("Delete \"%1\"?").arg(p.name);
    return {};
}

void FocusScreenState::clearHistory() { quietly(m_vm->clearHistory()); }

void FocusScreenState::loadApps(bool force) { quietly(m_vm->loadInstalledApps(force)); }

void FocusScreenState::toggleApp(const QString &packageName)
{
    // Not sent through run(), whose busy check would drop the second of two quick ticks.
    if (loaded()) quietly(m_vm->toggleApp(packageName));
}

void FocusScreenState::clearSelection()
{
    if (loaded()) quietly(m_vm->clearSelection());
}

QVariantList FocusScreenState::missingPermissions() const
{
    QVariantList rows;
    if (m_vm->allPermissionsGranted()) return rows;
    for (const FocusPermission &p : FocusModeViewModel::permissions())
        if (!m_vm->isPermissionGranted(p.id))
            rows << QVariantMap{{QStringLiteral("id"), p.id}, {QStringLiteral("title"), p.title}, {QStringLiteral("description"), p.description}};
    return rows;
}

QString FocusScreenState::statusLine() const
{
    // Comes first because the last line dereferences activeSession(), which needs a session.
    if (!hasSession()) return {};
    if (paused()) return QStringLiteral("Paused \u2014 apps are unblocked");
    return QStringLiteral("Blocking ") + plural(m_vm->activeSession()->appCount, QStringLiteral("distracting app"));
}

double FocusScreenState::ringFraction() const
{
    // The ring fills as time passes: 1500 planned seconds with 1200 remaining give 1 - 0.8 = 0.2.
    // No session or a plan of 0 gives 0 and avoids the division, and the clamp holds the ring if
    // the remaining time exceeds the plan.
    const qint64 planned = hasSession() ? m_vm->activeSession()->plannedSeconds : 0;
    if (planned <= 0) return 0;
    return std::clamp(1.0 - double(m_vm->remainingSeconds()) / double(planned), 0.0, 1.0);
}

QVariantList FocusScreenState::presetRows() const
{
    QVariantList rows;
    // Nothing may be selected, so each row tests the optional before it compares ids.
    const std::optional<FocusPreset> selected = m_vm->selectedPreset();
    for (const FocusPreset &p : m_vm->presets())
        rows << QVariantMap{{QStringLiteral("key"), p.id},
                            {QStringLiteral("label"), QStringLiteral("%1 \u00B7 %2m").arg(p.name).arg(p.minutes)},
                            {QStringLiteral("selected"), selected && selected->id == p.id},
                            {QStringLiteral("builtIn"), p.builtIn}};
    return rows;
}

int FocusScreenState::appIconCount() const
{
    // The 6 here and in moreApps() must stay equal: with 9 apps selected, 6 icons are drawn and
    // the rest reads "+3". Without an app list both come out empty.
    return m_vm->capabilities().canListApps ? int(std::min<qsizetype>(6, m_vm->selectedApps().size())) : 0;
}

QString FocusScreenState::moreApps() const
{
    const qsizetype n = m_vm->capabilities().canListApps ? m_vm->selectedApps().size() : 0;
    return n > 6 ? QStringLiteral("+%1").arg(n - 6) : QString();
}

QString FocusScreenState::runningSchedule() const
{
    const FocusNativeState &s = m_vm->nativeState();
    // Both the name and the end are optional, and the sentence needs the two of them.
    if (!s.scheduledName || !s.scheduledEndAt) return {};
    return *s.scheduledName + QStringLiteral(" is running until ")
         + english().toString(s.scheduledEndAt->toLocalTime().time(), QStringLiteral("h:mm AP")) + QLatin1Char('.');
}

QString FocusScreenState::streakText() const { return plural(m_vm->stats().streakDays, QStringLiteral("day")); }

QString FocusScreenState::schedulesSubtitle() const
{
    const qsizetype n = std::count_if(m_vm->schedules().begin(), m_vm->schedules().end(), [](const FocusSchedule &s) { return s.enabled; });
    return n == 0 ? QStringLiteral("Block apps automatically at set times") : plural(n, QStringLiteral("active schedule"));
}

QVariantList FocusScreenState::statTiles() const
{
    const FocusStats &s = m_vm->stats();
    // Halves away from zero: 1 of 8 is 13%.
    const qint64 rate = s.totalSessions == 0 ? 0 : std::lround(100.0 * s.completedSessions / s.totalSessions);
    QVariantList tiles{tile("Total focus time", formatFocusDuration(s.totalFocusedSeconds), "timer", "#16A34A"),
                       tile("Sessions completed", QString::number(s.completedSessions), "check_circle", "#16A34A"),
                       tile("Current streak", plural(s.streakDays, QStringLiteral("day")), "local_fire_department", "#EA9100"),
                       tile("Completion rate", QString::number(rate) + QLatin1Char('%'), "percent", "#7C3AED")};
    if (m_vm->capabilities().supportsBlockAttempts)
        tiles << tile("Distractions blocked", QString::number(s.totalBlockedAttempts), "block", "#EB231E");
    return tiles;
}

int FocusScreenState::weekTop() const
{
    const auto &m = m_vm->stats().last7DaysMinutes;
    const qint64 most = *std::max_element(m.begin(), m.end());
    // Rounds the busiest day up to a multiple of 30 for the top of the chart: 60 stays 60, 61
    // becomes 90. An empty week gets 60, so the scale never has zero height.
    return most == 0 ? 60 : int((most + 29) / 30 * 30);
}

QVariantList FocusScreenState::weekBars() const
{
    QVariantList bars;
    const QDate today = QDateTime::currentDateTime().date();
    const auto &m = m_vm->stats().last7DaysMinutes;
    // Entry 6 is today and entry 0 is six days ago: on a Wednesday the first bar is labelled
    // "Thu". Minutes are multiplied by 60 because formatFocusDuration() takes seconds.
    for (int i = 0; i < 7; ++i)
        bars << QVariantMap{{QStringLiteral("minutes"), m[i]},
                            {QStringLiteral("label"), i == 6 ? QStringLiteral("Today") : english().toString(today.addDays(i - 6), QStringLiteral("ddd"))},
                            {QStringLiteral("today"), i == 6},
                            {QStringLiteral("tip"), formatFocusDuration(m[i] * 60)}};
    return bars;
}

QString FocusScreenState::weekTotal() const
{
    const auto &m = m_vm->stats().last7DaysMinutes;
    // The qint64 seed makes the sum run in 64 bits.
    return formatFocusDuration(std::accumulate(m.begin(), m.end(), qint64(0)) * 60) + QStringLiteral(" focused this week");
}

QVariantList FocusScreenState::sessionRows() const
{
    QVariantList rows;
    for (const FocusSessionRecord &r : m_vm->history()) {
        // Date and time are both taken from the local start, so a session just after midnight
        // shows the user's own day. A session ended early shows focused time against planned time,
        // a completed one just the focused time.
        const QDateTime start = r.startedAt.toLocalTime();
        QStringList parts{english().toString(start.date(), QStringLiteral("ddd, d MMM")),
                          english().toString(start.time(), QStringLiteral("h:mm AP"))};
        if (r.source == FocusSessionSource::scheduled) parts << QStringLiteral("Scheduled");
        if (r.blockedAttempts > 0) parts << QString::number(r.blockedAttempts) + QStringLiteral(" blocked");
        rows << QVariantMap{{QStringLiteral("key"), r.id},
                            {QStringLiteral("label"), r.label},
                            {QStringLiteral("subtitle"), parts.join(QStringLiteral(" \u00B7 "))},
                            {QStringLiteral("trailing"), r.completed ? formatFocusDuration(r.focusedSeconds)
                                                                     : formatFocusDuration(r.focusedSeconds) + QStringLiteral(" / ")
                                                                           + formatFocusDuration(r.plannedSeconds)},
                            {QStringLiteral("completed"), r.completed}};
    }
    return rows;
}

QString FocusScreenState::daysText(const QSet<int> &days)
{
    if (days.size() == 7) return QStringLiteral("Every day");
    static const char *const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // A QSet has no order, so the days are sorted first: {5, 1, 3} reads "Mon, Wed, Fri". Days
    // count from 1 for Monday, and the range check below keeps the array index in bounds.
    QList<int> sorted(days.begin(), days.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList out;
    for (int d : sorted)
        if (d >= 1 && d <= 7) out << QString::fromLatin1(names[d - 1]);
    return out.join(QStringLiteral(", "));
}

QVariantList FocusScreenState::scheduleRows() const
{
    QVariantList rows;
    // The end is start plus duration and can pass 1440, the minutes in a day: 1380 + 120 hands
    // 1500 to timeOfDay().
    for (const FocusSchedule &s : m_vm->schedules())
        rows << QVariantMap{{QStringLiteral("key"), s.id},
                            {QStringLiteral("name"), s.name},
                            {QStringLiteral("range"), timeOfDay(s.startMinute) + QStringLiteral(" \u2013 ") + timeOfDay(s.startMinute + s.durationMinutes)},
                            {QStringLiteral("days"), daysText(s.days)},
                            {QStringLiteral("enabled"), s.enabled}};
    return rows;
}

QString FocusScreenState::scheduleWarning() const
{
    // One warning at a time, with the missing app selection ahead of the missing permissions.
    if (!m_vm->hasSelection()) return QStringLiteral("Choose apps to block on the Focus Mode screen \u2014 schedules block that same list.");
    if (!m_vm->allPermissionsGranted())
        return QStringLiteral("Grant the permissions on the Focus Mode screen, or schedules won't be able to block apps.");
    return {};
}

void FocusScreenState::toggleSchedule(const QString &id, bool on)
{
    if (!loaded()) return;
    // The changed schedule is copied into the lambda, since the loop's reference points into the
    // model's list and may not last until the save is done.
    for (const FocusSchedule &s : m_vm->schedules())
        if (s.id == id) run([this, next = s.copyWith(on)] { return m_vm->saveSchedule(next); });
}

void FocusScreenState::deleteSchedule(const QString &id)
{
    if (loaded()) run([this, id] { return m_vm->deleteSchedule(id); });
}

QVariantMap FocusScreenState::scheduleDraft(const QString &id) const
{
    // Defaults for a new schedule: Monday to Friday at minute 1080, which is 18:00, for 60
    // minutes. They stay when the id matches nothing, and the empty id then tells submitSchedule()
    // to make one.
    FocusSchedule s{QString(), QStringLiteral("Study time"), {1, 2, 3, 4, 5}, 1080, 60, true};
    for (const FocusSchedule &existing : m_vm->schedules())
        if (existing.id == id) s = existing;
    QVariantList days;
    // Counting from 1 to 7 gives the days in week order, which the set does not.
    for (int d = 1; d <= 7; ++d)
        if (s.days.contains(d)) days << d;
    return {{QStringLiteral("id"), s.id}, {QStringLiteral("name"), s.name}, {QStringLiteral("days"), days},
            {QStringLiteral("startMinute"), s.startMinute}, {QStringLiteral("durationMinutes"), s.durationMinutes},
            {QStringLiteral("enabled"), s.enabled}};
}

bool FocusScreenState::submitSchedule(const QVariantMap &draft)
{
    const QString name = draft.value(QStringLiteral("name")).toString().trimmed();
    QSet<int> days;
    // Going through a set drops duplicate days.
    for (const QVariant &d : draft.value(QStringLiteral("days")).toList()) days.insert(d.toInt());
    if (name.isEmpty() || days.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Add a name and at least one day"));
        return false;
    }
    if (!loaded()) return false;
    QString id = draft.value(QStringLiteral("id")).toString();
    // Only a new schedule gets a fresh id; an edited one keeps its own, which ties the save to the
    // existing entry.
    if (id.isEmpty()) id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const FocusSchedule schedule{id, name, days, draft.value(QStringLiteral("startMinute")).toInt(),
                                 draft.value(QStringLiteral("durationMinutes")).toInt(),
                                 draft.value(QStringLiteral("enabled"), true).toBool()};
    run([this, schedule] { return m_vm->saveSchedule(schedule); });
    return true;
}

void FocusScreenState::setQuery(const QString &text)
{
    // Stored trimmed and in lower case, so " Maps " becomes "maps" and appRows() can compare it
    // directly. Text that differs only in case or outer spaces sends no signal.
    const QString q = text.trimmed().toLower();
    if (q == m_query) return;
    m_query = q;
    emit changed();
}

QVariantList FocusScreenState::appRows() const
{
    QVariantList rows;
    // No rows are offered before loading is done, matching toggleApp(), which ignores ticks until
    // then.
    if (!loaded()) return rows;
    for (const FocusApp &app : m_vm->installedApps()) {
        if (!m_query.isEmpty() && !app.label.toLower().contains(m_query) && !app.packageName.contains(m_query)) continue;
        rows << QVariantMap{{QStringLiteral("key"), app.packageName},
                            {QStringLiteral("label"), app.label},
                            {QStringLiteral("selected"), m_vm->selectedPackages().contains(app.packageName)}};
    }
    return rows;
}

QString FocusScreenState::appsEmptyText() const
{
    // Tells an empty app list from a search without a match; only the second repeats the query, in
    // its lower-case form.
    return m_vm->installedApps().isEmpty() ? QStringLiteral("No apps found") : QStringLiteral("No apps match \"%1\"").arg(m_query);
}

QString FocusScreenState::doneLabel() const
{
    const qsizetype n = m_vm->selectedPackages().size();
    return n == 0 ? QStringLiteral("Done") : QStringLiteral("Done \u00B7 %1 selected").arg(n);
}

#include "moc_focus_screen_state.cpp"
