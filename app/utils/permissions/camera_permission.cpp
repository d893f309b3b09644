/*
 * Tells whether a camera can be used by opening the default one for a moment and remembering the
 * outcome. CameraPermission asks its Access for a camera and a trial opening; the default Access
 * runs a QCamera and lets OpenAttempt turn its signals into one answer. status() leaves the
 * hardware alone until request() has been called, since m_tried is set there. A success is kept in
 * m_opened until setAccess() replaces the Access.
 */
#include "utils/permissions/camera_permission.h"

#include "utils/permissions/system_settings.h"

#include <QCamera>
#include "core/async/next_signal.h"
#include <QMediaDevices>
#include <QMetaEnum>
#include <QTimer>

namespace {

// Signals of one attempt to open a camera, joined into one outcome.
class OpenAttempt : public QObject {
    Q_OBJECT
public:
    explicit OpenAttempt(QCamera *camera)
    {
        connect(camera, &QCamera::activeChanged, this, [this](bool active) { if (active) finish(true); });
        connect(camera, &QCamera::errorOccurred, this, [this](QCamera::Error error) {
            if (error != QCamera::NoError) finish(false);
        });
        // A driver that neither opens nor fails would leave the page on its
        // loader for ever.
        QTimer::singleShot(5000, this, [this] { finish(false); });
    }
    bool done() const { return m_done; }
    bool opened() const { return m_opened; }

signals:
    void finished();

private:
    void finish(bool opened)
    {
        // The first outcome stands: the timeout after an opening, or a second error, changes
        // nothing and emits nothing.
        if (m_done) return;
        m_done = true;
        m_opened = opened;
        emit finished();
    }
    bool m_done = false;
    bool m_opened = false;
};

class MultimediaAccess : public CameraPermission::Access {
public:
    bool hasCamera() override { return !QMediaDevices::videoInputs().isEmpty(); }

    QCoro::Task<bool> tryOpen() override
    {
        QCamera camera(QMediaDevices::defaultVideoInput());
        OpenAttempt attempt(&camera);
        camera.start();
        // start() may have reported already; waiting then for a signal that has passed would not
        // end, so done() is asked first.
        if (!attempt.done()) co_await nextSignal(&attempt, &OpenAttempt::finished);
        camera.stop();
        co_return attempt.opened();
    }

    bool openSystemSettings() override { return system_settings::open(system_settings::Page::privacy); }
};

} // namespace

CameraPermission &CameraPermission::instance()
{
    static CameraPermission permission;
    return permission;
}

CameraPermission::CameraPermission(std::unique_ptr<Access> access, QObject *parent)
    : QObject(parent), m_access(access ? std::move(access) : std::make_unique<MultimediaAccess>())
{
}

CameraPermission::~CameraPermission() = default;

void CameraPermission::setAccess(std::unique_ptr<Access> access)
{
    // A null access brings back Qt Multimedia. Both flags are cleared because they speak of the
    // access that was replaced.
    m_access = access ? std::move(access) : std::make_unique<MultimediaAccess>();
    m_tried = false;
    m_opened = false;
}

QCoro::Task<CameraPermission::Status> CameraPermission::status()
{
    if (!m_access->hasCamera()) co_return Status::restricted;
    // No camera is opened before the first request(), so a fresh start with a camera reads as
    // denied.
    if (!m_tried) co_return Status::denied;
    // An opened camera is not tried again: the scanner itself may hold it.
    if (m_opened) co_return Status::granted;
    m_opened = co_await m_access->tryOpen();
    co_return m_opened ? Status::granted : Status::permanentlyDenied;
}

QCoro::Task<CameraPermission::Status> CameraPermission::request()
{
    if (!m_access->hasCamera()) co_return Status::restricted;
    m_tried = true;
    if (m_opened) co_return Status::granted;
    m_opened = co_await m_access->tryOpen();
    co_return m_opened ? Status::granted : Status::permanentlyDenied;
}

bool CameraPermission::openSettings()
{
    return m_access->openSystemSettings();
}

QString CameraPermission::name(Status status)
{
    // The key is the enumerator's own spelling, such as permanentlyDenied; a value outside the
    // enum gives an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<Status>().valueToKey(int(status)));
}

#include "camera_permission.moc"

#include "moc_camera_permission.cpp"
