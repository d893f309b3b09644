/*
 * Chooses the page's view from the camera permission and closes the page with the first non-empty
 * code detected. `check()` and `allowCamera()` both wait for the permission service and then write
 * `m_status`; they share `m_generation`, so only the run started last may write.
 */
#include "screens/math_games_workout_ui/p_v_p_battle_screen/qr_scanner_state.h"

#include "screens/math_games_workout_ui/p_v_p_battle_screen/lobby_protocol.h"
#include "utils/provider/app_lifecycle.h"
#include "utils/toast/toast_controller.h"

#include <QPointer>

using Status = CameraPermission::Status;

QrScannerState::QrScannerState(QObject *parent) : QObject(parent) {}

QrScannerState::~QrScannerState()
{
    dispose();
}

QString QrScannerState::status() const
{
    return m_status ? CameraPermission::name(*m_status) : QString();
}

QString QrScannerState::view() const
{
    if (!m_status) return QStringLiteral("loading");
    switch (*m_status) {
    case Status::granted: return QStringLiteral("scanner");
    case Status::permanentlyDenied: return QStringLiteral("disabled");
    default: return QStringLiteral("required");
    }
}

void QrScannerState::componentComplete()
{
    placeIn(this);
    connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
        if (state == AppLifecycle::State::resumed && !m_scanned) check(true);
    });
    check(true);
}

QCoro::Task<void> QrScannerState::check(bool ask)
{
    // Opening the page starts run 1 and a quick resume starts run 2; when run 1 wakes it finds 2
    // and stops, so an old answer cannot replace a newer one. `self` is tested first, because the
    // counter goes with the object.
    const quint64 generation = ++m_generation;
    const QPointer<QrScannerState> self(this);
    Status status = co_await CameraPermission::instance().status();
    if (!self || generation != m_generation) co_return;
    if (ask && status == Status::denied) {
        status = co_await CameraPermission::instance().request();
        if (!self || generation != m_generation) co_return;
    }
    m_status = status;
    emit changed();
}

void QrScannerState::allowCamera()
{
    // The pointer is passed as a parameter because a coroutine keeps its parameters in its own
    // frame; a capture would die with this temporary lambda at the first suspension.
    [](QPointer<QrScannerState> self) -> QCoro::Task<void> {
        const quint64 generation = ++self->m_generation;
        const Status status = co_await CameraPermission::instance().request();
        if (!self || generation != self->m_generation) co_return;
        self->m_status = status;
        emit self->changed();
    }(this);
}

void QrScannerState::openSettings()
{
    if (!CameraPermission::instance().openSettings())
        ToastController::instance().showToast(QStringLiteral("Allow the camera in your system settings, then come back."));
}

void QrScannerState::codesDetected(const QStringList &codes)
{
    if (m_scanned) return;
    for (const QString &code : codes) {
        if (code.isEmpty()) continue;
        // Set before the page is closed, so frames that still arrive meanwhile cannot close it
        // again.
        m_scanned = true;
        emit changed();
        pvp_lobby::closePage(pageKey(), code);
        return;
    }
}

#include "moc_qr_scanner_state.cpp"
