/*
 * Stores secrets in one of two backends, chosen when the singleton is built, behind one in-memory
 * cache. Each public call consults or updates m_cache and then branches to the file or the keyring
 * variant. The file variants finish without waiting, while the keyring variants start a QtKeychain
 * job and suspend until it finishes. A read tells three outcomes apart: a value, a known absence,
 * and a failure that is thrown.
 */
#include "persistence/secret_store.h"

#include "utils/logging/logging_manager.h"

#include "core/async/next_signal.h"
#include <QCoro/QCoroTimer>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Zolvani");
// A keyring that is being unlocked or a slow bus often answers a moment later.
constexpr int kKeyringReadTries = 3;
// Multiplied by the attempt number: 250 ms after the first failure, 500 ms after the second, and
// none after the third, which throws.
constexpr std::chrono::milliseconds kKeyringRetryDelay{250};

std::unique_ptr<SecretStore> &secretStoreSlot()
{
    static std::unique_ptr<SecretStore> store;
    return store;
}

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/secrets");
}

} // namespace

SecretStore &SecretStore::instance()
{
    if (!secretStoreSlot()) secretStoreSlot().reset(new SecretStore(detectBackend(), defaultFolder()));
    return *secretStoreSlot();
}

// A suspended read, write or remove still uses the old object, so none may be in progress when it
// is replaced.
void SecretStore::configure(Backend backend, const QString &fileFolder)
{
    secretStoreSlot().reset(new SecretStore(backend, fileFolder));
}

SecretStore::SecretStore(Backend backend, QString folder)
    : m_backend(backend), m_folder(std::move(folder))
{
}

SecretStore::Backend SecretStore::detectBackend()
{
    // Compared exactly; any other text falls through to detection.
    const QByteArray forced = qgetenv("ZOLVANI_SECRET_BACKEND");
    if (forced == "file") return Backend::file;
    if (forced == "keyring") return Backend::keyring;
    // Asking the keyring when no Secret Service runs would wait for D-Bus
    // time-outs; ask the bus first whether anyone serves secrets.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface()) {
        // Tells whether the service has an owner on the bus right now. One that is installed but
        // not running counts as absent, and the file backend is used.
        const auto registered = bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
        if (registered.isValid() && registered.value()) return Backend::keyring;
    }
    return Backend::file;
}

// The cache holds optionals, so a secret known to be absent is answered without asking again. The
// key is taken by reference and used after the wait, so the caller must keep it alive until the
// task ends.
QCoro::Task<std::optional<QString>> SecretStore::read(const QString &key)
{
    if (auto it = m_cache.constFind(key); it != m_cache.constEnd()) co_return *it;
    std::optional<QString> value;
    if (m_backend == Backend::keyring) value = co_await readKeyring(key);
    else value = readFile(key);
    m_cache.insert(key, value);
    co_return value;
}

QCoro::Task<bool> SecretStore::write(const QString &key, const QString &value)
{
    // Cached before it is stored: if storing fails, the call answers false but this process goes
    // on reading the new value.
    m_cache.insert(key, value);
    if (m_backend == Backend::file) co_return writeFile(key, value);
    co_return co_await writeKeyring(key, value);
}

QCoro::Task<bool> SecretStore::remove(const QString &key)
{
    // An empty optional rather than an erased entry, so that later reads answer "absent" at once,
    // without going back to the backend.
    m_cache.insert(key, std::nullopt);
    if (m_backend == Backend::file) co_return removeFile(key);
    co_return co_await removeKeyring(key);
}

// The key serves as the file name, so it must be usable as one. Only a missing file means that
// there is no secret; a file that exists but will not open throws.
std::optional<QString> SecretStore::readFile(const QString &key) const
{
    QFile file(m_folder + QLatin1Char('/') + key);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        LoggingManager::logError(LogArea::persistence, QStringLiteral("SecretStore cannot read a secret file"));
        throw SecretReadFailure("the secret file cannot be read");
    }
    return QString::fromUtf8(file.readAll());
}

bool SecretStore::writeFile(const QString &key, const QString &value) const
{
    QDir dir(m_folder);
    // mkpath on "." creates the folder itself together with missing parents.
    if (!dir.exists() && !dir.mkpath(QStringLiteral("."))) return false;
    // Repeated on each write, so a folder that already existed is narrowed too. The execute bit is
    // what lets the owner enter it.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                        | QFileDevice::ExeOwner);
    QSaveFile file(m_folder + QLatin1Char('/') + key);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = value.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        LoggingManager::logError(LogArea::persistence, QStringLiteral("SecretStore cannot write a secret file"));
        return false;
    }
    return true;
}

bool SecretStore::removeFile(const QString &key) const
{
    QFile file(m_folder + QLatin1Char('/') + key);
    return !file.exists() || file.remove();
}

QCoro::Task<std::optional<QString>> SecretStore::readKeyring(const QString &key)
{
    for (int attempt = 1;; ++attempt) {
        // A job runs once, so each try needs a new one. It deletes itself after finishing; its
        // error and text are therefore read right after the wait, before control can return to the
        // event loop.
        auto *job = new QKeychain::ReadPasswordJob(kService);
        job->setAutoDelete(true);
        job->setKey(key);
        job->start();
        co_await nextSignal(job, &QKeychain::Job::finished);
        // A missing entry is an answer, not a failure, so it is not retried.
        if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
        if (job->error() == QKeychain::NoError) co_return job->textData();
        LoggingManager::logWarning(LogArea::persistence, QStringLiteral("SecretStore keyring read failed (try %1/%2): ")
                                       .arg(attempt)
                                       .arg(kKeyringReadTries)
                                   + job->errorString());
        if (attempt >= kKeyringReadTries) throw SecretReadFailure("the keyring did not answer");
        QTimer pause;
        pause.setSingleShot(true);
        pause.start(kKeyringRetryDelay * attempt);
        co_await pause;
    }
}

// Tries once, unlike the read; a failure is logged and returned as false.
QCoro::Task<bool> SecretStore::writeKeyring(const QString &key, const QString &value)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    job->start();
    co_await nextSignal(job, &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError) {
        LoggingManager::logError(LogArea::persistence, QStringLiteral("SecretStore keyring write failed: ") + job->errorString());
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> SecretStore::removeKeyring(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(kService);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    co_await nextSignal(job, &QKeychain::Job::finished);
    // An entry that was not there counts as removed, as in removeFile.
    co_return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}
