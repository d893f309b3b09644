/*
 * Decides whether a test may start by making sure a zone is known for its item. ensureZone lets
 * one check through at a time; check loads the zones behind a delayed loader, accepts an earlier
 * choice, or hands a ZoneSelectionDialogState to the listeners of ZoneGatePrompt and awaits its
 * result. The dialog sets that result once, after a successful save or a dismissal, which lets the
 * check go on. start wraps this for callers that are not coroutines.
 */
#include "screens/test_catalogue/zone/zone_gate.h"

#include "core/async/owned_task.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "utils/widgets/my_widget.h"
#include "view_model/test_series_view_model.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QTimer>
#include <QVariantMap>

namespace zone_gate_detail {
bool g_running = false;

QString failureText(std::exception_ptr error)
{
    return ToastUtils::errorMessageFor(error).value_or(QString());
}
} // namespace zone_gate_detail

// --- the dialog ---------------------------------------------------------------

ZoneSelectionDialogState::ZoneSelectionDialogState(ZoneScope scope, QString itemId, QList<PackageZone> zones,
                                                   QObject *parent)
    : QObject(parent), m_scope(scope), m_itemId(std::move(itemId)), m_zones(std::move(zones))
{
}

QVariantList ZoneSelectionDialogState::zones() const
{
    QVariantList rows;
    for (const PackageZone &zone : m_zones)
        rows << QVariantMap{{QStringLiteral("zoneId"), zone.zoneId}, {QStringLiteral("zoneName"), zone.zoneName}};
    return rows;
}

void ZoneSelectionDialogState::select(int index)
{
    if (m_saving || index < 0 || index >= m_zones.size() || index == m_selected) return;
    m_selected = index;
    emit changed();
}

void ZoneSelectionDialogState::dismiss()
{
    // Ignored during a save, whose outcome then decides how the dialog goes on; the isSet test
    // keeps a second close from answering twice.
    if (m_saving || m_result.isSet()) return;
    m_result.set(std::nullopt);
    emit finished();
}

void ZoneSelectionDialogState::continueTapped()
{
    if (!canContinue() || m_result.isSet()) return;
    // Set before save starts, so further taps, selections and dismissals are refused until the
    // service has answered.
    m_saving = true;
    emit changed();
    save(m_zones.at(m_selected));
}

QCoro::Task<> ZoneSelectionDialogState::save(PackageZone zone)
{
    const auto outcome =
        co_await settle(this, TestSeriesViewModel::getInstance().saveUserZone(m_itemId, m_scope, zone.zoneId));
    // Must come before any use of members, since the dialog may have been destroyed while the save
    // was pending.
    if (outcome.ownerGone) co_return;
    if (const std::exception_ptr error = outcome.failure) {
        LoggingManager::logError(QStringLiteral("saveUserZone ") + zone_scope::type(m_scope) + QLatin1Char(' ')
                                     + m_itemId + QLatin1Char('/') + zone.zoneId + QStringLiteral(" failed"),
                                 error);
        ToastUtils::showToast(zone_gate_detail::failureText(error));
        // No result is set on failure, so the gate keeps waiting and the user can try again or
        // dismiss.
        m_saving = false;
        emit changed();
        co_return;
    }
    m_saving = false;
    m_result.set(zone);
    emit changed();
    emit finished();
}

// --- the prompt ----------------------------------------------------------------

ZoneGatePrompt &ZoneGatePrompt::instance()
{
    static ZoneGatePrompt *prompt = new ZoneGatePrompt;
    return *prompt;
}

ZoneGatePrompt *ZoneGatePrompt::create(QQmlEngine *, QJSEngine *)
{
    ZoneGatePrompt *prompt = &instance();
    // Without this the QML engine would own the singleton and could delete it while C++ code still
    // reaches it through the static pointer.
    QJSEngine::setObjectOwnership(prompt, QJSEngine::CppOwnership);
    return prompt;
}

void ZoneGatePrompt::setLoaderShown(bool shown)
{
    if (m_loaderShown == shown) return;
    m_loaderShown = shown;
    emit loaderShownChanged();
}

bool ZoneGatePrompt::canAsk() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ZoneGatePrompt::dialogAsked));
}

// --- the gate --------------------------------------------------------------------

bool ZoneGate::isRunning() { return zone_gate_detail::g_running; }

QCoro::Task<bool> ZoneGate::ensureZone(QPointer<QObject> context, QString itemId, ZoneScope scope)
{
    if (itemId.isEmpty() || itemId == QLatin1String("0")) co_return true;
    // A double tap, or a second screen, while a check runs is turned away.
    if (zone_gate_detail::g_running) co_return false;
    // There is no co_await between the test above and this line, so no other call can slip in
    // between. The guard is created after that test because a call that is turned away must not
    // clear the flag of the running one.
    zone_gate_detail::g_running = true;
    const auto clear = qScopeGuard([] { zone_gate_detail::g_running = false; });
    co_return co_await check(context, itemId, scope);
}

void ZoneGate::start(QPointer<QObject> context, QString itemId, ZoneScope scope, std::function<void()> startAction)
{
    // Everything is passed as parameters, which are copied into the coroutine frame; captures
    // would be gone with this temporary lambda after the first suspension.
    [](QPointer<QObject> context, QString itemId, ZoneScope scope, std::function<void()> action) -> QCoro::Task<> {
        bool allowed = false;
        try {
            allowed = co_await ZoneGate::ensureZone(context, itemId, scope);
        } catch (...) {
            LoggingManager::logError(QStringLiteral("ZoneGate.start error"), std::current_exception());
        }
        // The screen can close while the zone is being saved and the answer still be true, so
        // context is tested again before the action runs.
        if (allowed && context && action) action();
    }(context, std::move(itemId), scope, std::move(startAction));
}

QCoro::Task<PackageZonesData> ZoneGate::withLoader(QPointer<QObject> context, QCoro::Task<PackageZonesData> pending)
{
    ZoneGatePrompt &prompt = ZoneGatePrompt::instance();
    // Both flags are shared because the timer lambda can outlive this coroutine. A load of 100 ms
    // sets done before the timer fires, so no overlay appears; one of 400 ms shows it from about
    // 150 ms until the load ends, whether it succeeds or throws.
    auto done = std::make_shared<bool>(false);
    auto opened = std::make_shared<bool>(false);
    QTimer::singleShot(loaderDelayMs, &prompt, [done, opened, context, &prompt] {
        if (*done || !context) return;
        *opened = true;
        prompt.setLoaderShown(true);
    });
    const auto close = qScopeGuard([done, opened, &prompt] {
        *done = true;
        if (*opened) prompt.setLoaderShown(false);
    });
    co_return co_await std::move(pending);
}

QCoro::Task<bool> ZoneGate::check(QPointer<QObject> context, QString itemId, ZoneScope scope)
{
    TestSeriesViewModel &viewModel = TestSeriesViewModel::getInstance();
    PackageZonesData data;
    try {
        data = co_await withLoader(context, viewModel.getZones(itemId, scope));
    } catch (...) {
        ToastUtils::showToast(zone_gate_detail::failureText(std::current_exception()));
        co_return false;
    }
    if (!data.isZoneEnabled()) co_return true;
    if (viewModel.resolveUserZone(itemId, scope, data)) co_return true;
    ZoneGatePrompt &prompt = ZoneGatePrompt::instance();
    // With no listener nobody could answer the dialog, and the endless wait would keep g_running
    // set and turn every later check away.
    if (!context || !prompt.canAsk()) co_return false;

    auto *dialog = new ZoneSelectionDialogState(scope, itemId, data.zones, &prompt);
    // Deletion waits for the event loop, so the dialog method that set the result can still emit
    // its signals even if this coroutine finishes first.
    const auto release = qScopeGuard([dialog] { dialog->deleteLater(); });
    AwaitableValue<std::optional<PackageZone>> answer = dialog->result();
    prompt.ask(dialog);
    const std::optional<PackageZone> picked = co_await answer;
    if (!picked) co_return false;
    if (context)
        MyWidget::showSuccessSnackBar(context, picked->zoneName + QStringLiteral(" is saved as your zone for this ")
                                                   + zone_scope::label(scope) + QLatin1Char('.'));
    co_return true;
}

#include "moc_zone_gate.cpp"
