#include "utils/download_manager/desktop_hls_downloader.h"

#include "core/channels/method_channel.h"
#include "utils/download_manager/desktop_hls_plan.h"
#include "utils/download_manager/hls_rendition_size.h"
#include "utils/hls/hls_file_transfer.h"
#include "utils/hls/hls_playlist_fetch.h"
#include "utils/hls/hls_playlist_text.h"
#include "utils/logging/logging_manager.h"

#include "core/async/awaitable_value.h"
#include "core/async/next_signal.h"
#include "network/cancel_token.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <functional>
#include <cmath>
#include <utility>

using desktop_hls::Plan;
using desktop_hls::Resource;

namespace {

const QString kRegistry = QStringLiteral("registry.json");
const QString kMaster = QStringLiteral("master.m3u8");
const QString kIndex = QStringLiteral("index.m3u8");
// What the files of the folder were planned from (Plan::fingerprint) and the
// quality asked, which a registry rebuilt from the folders takes back.
const QString kPlanRecord = QStringLiteral("plan.json");

QJsonObject readPlanRecord(const QString &folder)
{
    QFile file(folder + QLatin1Char('/') + kPlanRecord);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
constexpr int kAttempts = 3;
constexpr int kWorkers = 2;
constexpr int kTransferTimeoutMs = 60000;
constexpr qint64 kMaxSpeed = qint64(1) << 40;
constexpr qint64 kMaxEstimate = qint64(1) << 50;

const QString kQueued = QStringLiteral("queued");
const QString kDownloading = QStringLiteral("downloading");
const QString kPaused = QStringLiteral("paused");
const QString kCompleted = QStringLiteral("completed");
const QString kFailed = QStringLiteral("failed");

// A file that did not arrive; the text names no address.
class TransferFailure : public std::runtime_error {
public:
    TransferFailure(const QString &text, bool cancelled)
        : std::runtime_error(text.toStdString()), m_cancelled(cancelled)
    {
    }
    bool cancelled() const { return m_cancelled; }

private:
    bool m_cancelled;
};

[[noreturn]] void throwCancelled() { throw TransferFailure(QStringLiteral("cancelled"), true); }

QString describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const hls::FetchFailure &failure) {
        return failure.text;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

QString safeName(const QString &contentId)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    QString name = contentId;
    return name.replace(unsafe, QStringLiteral("_"));
}

QString join(const QString &a, const QString &b) { return a + QLatin1Char('/') + b; }

bool setUserOnly(const QString &file) { return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }

qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) bytes += it.nextFileInfo().size();
    return bytes;
}

// A wait that a cancelled token ends at once.
QCoro::Task<> waitOrCancel(std::chrono::milliseconds wait, CancelToken token)
{
    AwaitableValue<void> woken;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [woken]() mutable { woken.set(); });
    timer.start(wait);
    const CancelToken::ListenerId listener = token.onCancel([woken](const CancelReason &) mutable { woken.set(); });
    co_await woken;
    token.removeListener(listener);
    if (token.isCancelled()) throwCancelled();
}

// The playlists come over one connection while the others that the
// segments need are opened, rather than one after the other once the
// playlists are in. Only a connection is opened: nothing is sent.
void openConnectionsTo(QNetworkAccessManager &network, const QUrl &url)
{
    if (hls::addressProblem(url)) return;
    const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    for (int i = 0; i < kWorkers; ++i) {
        if (secure) network.connectToHostEncrypted(url.host(), quint16(url.port(443)));
        else network.connectToHost(url.host(), quint16(url.port(80)));
    }
}

} // namespace

// What runs the downloads: the registry, the plans, the files and their
// progress, all on the one thread it lives on. The downloader posts the
// commands to it and hears its events back on its own thread.
class DesktopHlsDownloader::Core : public QObject {
public:
    using Tell = std::function<void(const QVariantMap &)>;
    Core(Options options, Tell tell);
    // Stops what runs; files and the registry stay for the next start.
    ~Core() override;

    QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap arguments);
    QCoro::Task<std::optional<QString>> localPlaylistPath(QString contentId);
    // Stops what runs and lets go of the connections, whose own thread would
    // otherwise go on while the process ends. Nothing starts after it.
    void close();
    // The same stop at the end of the program, on this thread's own event
    // loop rather than from inside one of its events: what the stopped runs
    // and a delete or pause tapped just before still have to do is then
    // delivered in order. `closed` comes once the connections are gone.
    void closeThen(std::function<void()> closed);

private:
    struct Entry {
        QString contentId;
        QString state = QStringLiteral("queued");
        QString url;
        QString qualityLabel = QStringLiteral("480p");
        double percent = 0.0;
        qint64 bytesDownloaded = 0;
        qint64 totalBytes = 0;
        QVariantMap toEvent(qint64 speedBps = 0) const;
    };
    struct Job;
    struct Lane;

    QCoro::Task<> ensureLoaded();
    void load();
    void rebuildFromFolders();
    // Replaced whole through a temporary file, so a crash leaves the old or
    // the new one. It does not wait for the disk: that would wait for every
    // segment just written, and a registry lost with the power only takes a
    // download back to a state from which a resume finds its files again.
    void saveRegistry();
    Entry *entryFor(const QString &contentId);
    QString dirFor(const QString &contentId) const;
    void emitEntry(const Entry &entry, qint64 speedBps = 0);

    QCoro::Task<QByteArray> getText(QUrl url, std::optional<CancelToken> token);
    QCoro::Task<desktop_hls::Plan> plan(QString url, QString qualityLabel, CancelToken token);
    QCoro::Task<QVariantList> getQualities(QString url);

    QCoro::Task<> start(QString contentId, QString qualityLabel, QString url);
    QCoro::Task<> pause(QString contentId);
    QCoro::Task<> resume(QString contentId, QString url);
    QCoro::Task<> remove(QString contentId);
    void launch(const QString &contentId);
    QCoro::Task<> run(QString contentId, std::shared_ptr<Job> previous, quint64 launch);
    QCoro::Task<> transfers(std::shared_ptr<Job> job);
    QCoro::Task<> worker(std::shared_ptr<Job> job);
    QCoro::Task<> fetch(std::shared_ptr<Job> job, desktop_hls::Resource resource, QString target,
                        std::unique_ptr<hls::FileTransfer> started, Lane &lane);
    std::unique_ptr<hls::FileTransfer> transferFor(const desktop_hls::Resource &resource, const QString &target);
    QCoro::Task<> stopJob(const QString &contentId);
    void stopAll();
    // Ends a close asked by closeThen once nothing runs any more.
    void closeIfIdle();
    void finishClose();

    Options m_options;
    Tell m_tell;
    QNetworkAccessManager *m_network; // a child: it moves with this object; null once closed
    QList<Entry> m_entries;
    QHash<QString, std::shared_ptr<Job>> m_jobs;
    // Counts the launches and stops of each download; a run goes ahead only
    // while it is the latest.
    QHash<QString, quint64> m_launches;
    bool m_loaded = false;
    bool m_closing = false;
    int m_runs = 0; // runs under way, waiting or transferring
    // Commands under way that change what is kept (a delete waiting for its
    // run to stop): the end of the program waits for them as for the runs.
    int m_changes = 0;
    QString m_loadFailure;
    std::function<void()> m_closed; // set while a closeThen waits
};

struct DesktopHlsDownloader::Core::Job {
    CancelToken token;
    AwaitableValue<void> done;
    bool stopped = false;
    // Counted by the transfers, read by the progress ticks.
    qint64 bytes = 0;
    double secondsDone = 0.0;
    // Set before the transfers start; read-only while they run.
    QList<std::pair<Resource, QString>> pending;
    // The transfers' own.
    int next = 0;
    std::exception_ptr failure;
};

QVariantMap DesktopHlsDownloader::Core::Entry::toEvent(qint64 speedBps) const
{
    return {{QStringLiteral("contentId"), contentId},         {QStringLiteral("state"), state},
            {QStringLiteral("percentDownloaded"), percent},   {QStringLiteral("bytesDownloaded"), bytesDownloaded},
            {QStringLiteral("totalBytes"), totalBytes},       {QStringLiteral("speedBps"), speedBps}};
}

// ---- the downloader: commands out, events and answers back ----

namespace {

// Awaits `working` where it runs and sets its outcome into `answer` on the
// thread of `back`, where the caller awaits it.
template <class T>
QCoro::Task<> answerOn(QObject *back, QCoro::Task<T> working, AwaitableValue<T> answer)
{
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        value.emplace(co_await std::move(working));
    } catch (...) {
        failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        back,
        [answer, value = std::move(value), failure]() mutable {
            if (failure) answer.fail(failure);
            else answer.set(std::move(*value));
        },
        Qt::QueuedConnection);
}

} // namespace

DesktopHlsDownloader &DesktopHlsDownloader::instance()
{
    // Never destroyed: downloads run until the process ends. They run on a
    // thread of their own, so that a class playing meanwhile, whose frames
    // keep the window's thread busy, holds up neither their files nor their
    // plans and records.
    static auto *downloader = [] {
        auto *thread = new QThread();
        thread->setObjectName(QStringLiteral("class downloads"));
        thread->start();
        Options options{defaultRoot()};
        options.transferThread = thread;
        auto *made = new DesktopHlsDownloader(options);
        // The downloads end with the event loop, and their thread with them:
        // nothing they run may go on while the process takes its globals
        // down. Files on their way stay parts, which the next start's resume
        // fetches again; the registry is replaced whole or not at all.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, thread, [thread, core = made->m_core] {
            QMetaObject::invokeMethod(
                core, [core, thread] { core->closeThen([thread] { thread->quit(); }); }, Qt::QueuedConnection);
            thread->wait();
        }, Qt::DirectConnection);
        return made;
    }();
    return *downloader;
}

QString DesktopHlsDownloader::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/hls_downloads");
}

DesktopHlsDownloader::DesktopHlsDownloader(Options options, QObject *parent) : QObject(parent), m_root(options.root)
{
    QThread *thread = options.transferThread;
    if (!thread || thread == QThread::currentThread()) {
        m_core = new Core(std::move(options), [this](const QVariantMap &event) { emit events(event); });
        return;
    }
    // Told in the order they happened, each before the answer of the command
    // that caused it. This object outlives the core: its destructor waits.
    m_core = new Core(std::move(options), [this](const QVariantMap &event) {
        QMetaObject::invokeMethod(this, [this, event] { emit events(event); }, Qt::QueuedConnection);
    });
    m_core->moveToThread(thread);
}

DesktopHlsDownloader::~DesktopHlsDownloader()
{
    Core *core = std::exchange(m_core, nullptr);
    // A thread already stopped runs nothing: nothing of the core is in use then.
    if (core->thread() == QThread::currentThread() || !core->thread()->isRunning()) delete core;
    else QMetaObject::invokeMethod(core, [core] { delete core; }, Qt::BlockingQueuedConnection);
}

template <class T>
QCoro::Task<T> DesktopHlsDownloader::onCore(std::function<QCoro::Task<T>(Core &)> work)
{
    Core *core = m_core;
    if (core->thread() == QThread::currentThread()) co_return co_await work(*core);
    AwaitableValue<T> answer;
    QMetaObject::invokeMethod(
        core, [core, work = std::move(work), answer, back = this] { answerOn(back, work(*core), answer); },
        Qt::QueuedConnection);
    co_return co_await answer;
}

QCoro::Task<QVariant> DesktopHlsDownloader::invokeMethod(QString method, QVariantMap arguments)
{
    return onCore<QVariant>([method = std::move(method), arguments = std::move(arguments)](Core &core) {
        return core.invokeMethod(method, arguments);
    });
}

QCoro::Task<std::optional<QString>> DesktopHlsDownloader::localPlaylistPath(QString contentId)
{
    return onCore<std::optional<QString>>(
        [contentId = std::move(contentId)](Core &core) { return core.localPlaylistPath(contentId); });
}

// ---- the core ----

DesktopHlsDownloader::Core::Core(Options options, Tell tell)
    : m_options(std::move(options)), m_tell(std::move(tell)), m_network(new QNetworkAccessManager(this))
{
    m_network->setAutoDeleteReplies(false);
}

DesktopHlsDownloader::Core::~Core() { close(); }

void DesktopHlsDownloader::Core::stopAll()
{
    m_closing = true;
    for (const std::shared_ptr<Job> &job : std::as_const(m_jobs)) {
        job->stopped = true;
        job->token.cancel(QStringLiteral("stopped"));
    }
}

void DesktopHlsDownloader::Core::closeThen(std::function<void()> closed)
{
    m_closed = std::move(closed);
    stopAll();
    // A run that does not end in time does not hold the end of the program.
    QTimer::singleShot(30000, this, [this] { finishClose(); });
    closeIfIdle();
}

void DesktopHlsDownloader::Core::closeIfIdle()
{
    if (m_closed && m_runs == 0 && m_changes == 0) finishClose();
}

void DesktopHlsDownloader::Core::finishClose()
{
    if (!m_closed) return;
    if (m_network) {
        m_network->clearConnectionCache();
        delete std::exchange(m_network, nullptr);
    }
    std::exchange(m_closed, {})();
}

void DesktopHlsDownloader::Core::close()
{
    if (!m_network) return;
    stopAll();
    // The runs end from the event loop; they touch this object until then.
    // On a thread that has stopped nothing runs on: nothing waits for them.
    if (thread() == QThread::currentThread()) {
        QElapsedTimer clock;
        clock.start();
        while ((m_runs > 0 || m_changes > 0) && clock.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_network->clearConnectionCache();
    delete std::exchange(m_network, nullptr);
}

// ---- the registry ----

QCoro::Task<> DesktopHlsDownloader::Core::ensureLoaded()
{
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    if (!m_loadFailure.isEmpty()) throw std::runtime_error(m_loadFailure.toStdString());
    co_return;
}

void DesktopHlsDownloader::Core::load()
{
    if (!hls::makePrivateFolder(m_options.root)) {
        m_loadFailure = QStringLiteral("DesktopHls could not create the download folder");
        LoggingManager::logError(m_loadFailure);
        return;
    }
    const QString path = join(m_options.root, kRegistry);
    QFile file(path);
    if (!file.exists()) {
        rebuildFromFolders();
        return;
    }
    QJsonParseError parseError{};
    QByteArray raw;
    if (file.open(QIODevice::ReadOnly)) raw = file.readAll();
    const QJsonDocument document = QJsonDocument::fromJson(raw, &parseError);
    if (!file.isOpen() || parseError.error != QJsonParseError::NoError || !document.isObject()) {
        file.close();
        LoggingManager::logError(QStringLiteral("DesktopHls could not read the registry"));
        // Set aside, never overwritten: what it knew may still be recovered by hand.
        const QString aside = path + QStringLiteral(".unreadable-")
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
        if (!QFile::rename(path, aside)) {
            m_loadFailure = QStringLiteral("DesktopHls could not set the unreadable registry aside");
            LoggingManager::logError(m_loadFailure);
            return;
        }
        rebuildFromFolders();
        return;
    }
    const QJsonObject top = document.object();
    // The file lists the entries in their order; the JSON object forgets it.
    QList<std::pair<qsizetype, QString>> order;
    for (auto it = top.constBegin(); it != top.constEnd(); ++it) {
        const QByteArray quoted = QJsonDocument(QJsonArray{it.key()}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        order.append({raw.indexOf(quoted + ':'), it.key()});
    }
    std::sort(order.begin(), order.end());
    for (const auto &[position, key] : order) {
        const QJsonObject value = top.value(key).toObject();
        if (!value.value(QStringLiteral("contentId")).isString()) {
            LoggingManager::logError(QStringLiteral("DesktopHls could not read the registry"));
            continue;
        }
        Entry entry;
        entry.contentId = value.value(QStringLiteral("contentId")).toString();
        entry.state = value.value(QStringLiteral("state")).toString(kFailed);
        entry.url = value.value(QStringLiteral("url")).toString();
        entry.qualityLabel = value.value(QStringLiteral("qualityLabel")).toString(QStringLiteral("480p"));
        entry.percent = value.value(QStringLiteral("percent")).toDouble(0.0);
        entry.bytesDownloaded = qint64(value.value(QStringLiteral("bytesDownloaded")).toDouble(0.0));
        entry.totalBytes = qint64(value.value(QStringLiteral("totalBytes")).toDouble(0.0));
        // Nothing runs after a restart until a start or resume.
        if (entry.state == kQueued || entry.state == kDownloading) entry.state = kPaused;
        // A delete cut off by the end of the process takes the master first:
        // what is left is resumed or deleted, never played as whole.
        if (entry.state == kCompleted && !QFileInfo(join(dirFor(entry.contentId), kMaster)).isFile()) {
            entry.state = kPaused;
            entry.percent = 0.0;
        }
        if (Entry *known = entryFor(entry.contentId)) *known = entry;
        else m_entries.append(entry);
    }
    LoggingManager::logDebug(QStringLiteral("DesktopHls loaded %1 download(s) from %2").arg(m_entries.size()).arg(m_options.root));
}

// Without a readable registry the folders tell what they hold: a folder with
// its master is a finished download, any other one a paused download whose
// address and quality come with the next start or resume.
void DesktopHlsDownloader::Core::rebuildFromFolders()
{
    const QFileInfoList folders = QDir(m_options.root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &folder : folders) {
        if (folder.isSymLink()) continue;
        Entry entry;
        entry.contentId = folder.fileName();
        entry.qualityLabel = readPlanRecord(folder.filePath()).value(QStringLiteral("qualityLabel")).toString(entry.qualityLabel);
        const bool whole = QFileInfo(join(folder.filePath(), kMaster)).isFile();
        entry.state = whole ? kCompleted : kPaused;
        entry.bytesDownloaded = folderBytes(folder.filePath());
        entry.totalBytes = whole ? entry.bytesDownloaded : 0;
        entry.percent = whole ? 1.0 : 0.0;
        m_entries.append(entry);
    }
    if (!m_entries.isEmpty()) {
        LoggingManager::logWarning(QStringLiteral("DesktopHls rebuilt %1 download(s) from their folders").arg(m_entries.size()));
        saveRegistry();
    }
}

void DesktopHlsDownloader::Core::saveRegistry()
{
    if (m_options.root.isEmpty() || !m_loadFailure.isEmpty()) return;
    // Written by hand: a JSON object of Qt's would sort the entries by id.
    QByteArray text = "{";
    for (const Entry &entry : std::as_const(m_entries)) {
        if (text.size() > 1) text += ',';
        const QJsonObject value{{QStringLiteral("contentId"), entry.contentId},
                                {QStringLiteral("state"), entry.state},
                                {QStringLiteral("url"), entry.url},
                                {QStringLiteral("qualityLabel"), entry.qualityLabel},
                                {QStringLiteral("percent"), entry.percent},
                                {QStringLiteral("bytesDownloaded"), double(entry.bytesDownloaded)},
                                {QStringLiteral("totalBytes"), double(entry.totalBytes)}};
        text += QJsonDocument(QJsonArray{entry.contentId}).toJson(QJsonDocument::Compact).mid(1).chopped(1) + ':'
            + QJsonDocument(value).toJson(QJsonDocument::Compact);
    }
    text += '}';
    QString error;
    // It holds the signed stream addresses: for this user only.
    if (!hls::replaceFile(join(m_options.root, kRegistry), text, false, true, &error))
        LoggingManager::logError(QStringLiteral("DesktopHls could not save the registry: ") + error);
}

DesktopHlsDownloader::Core::Entry *DesktopHlsDownloader::Core::entryFor(const QString &contentId)
{
    for (Entry &entry : m_entries)
        if (entry.contentId == contentId) return &entry;
    return nullptr;
}

QString DesktopHlsDownloader::Core::dirFor(const QString &contentId) const { return join(m_options.root, safeName(contentId)); }

void DesktopHlsDownloader::Core::emitEntry(const Entry &entry, qint64 speedBps) { m_tell(entry.toEvent(speedBps)); }

// ---- commands ----

QCoro::Task<QVariant> DesktopHlsDownloader::Core::invokeMethod(QString method, QVariantMap arguments)
{
    co_await ensureLoaded();
    const auto text = [&arguments](const char *key) { return arguments.value(QString::fromLatin1(key)).toString(); };
    if (method == QLatin1String("getQualities")) co_return co_await getQualities(text("url"));
    // A delete or pause tapped just before the quit still ends: its run stops
    // at once, and the folder and the registry then say what the student asked.
    ++m_changes;
    const auto counted = qScopeGuard([this] {
        --m_changes;
        closeIfIdle();
    });
    // An empty id would name the download folder itself.
    static const QStringList kNeedAnId = {QStringLiteral("startDownload"), QStringLiteral("pauseDownload"),
                                          QStringLiteral("resumeDownload"), QStringLiteral("cancelDownload"),
                                          QStringLiteral("deleteDownload")};
    if (kNeedAnId.contains(method) && text("contentId").isEmpty())
        throw std::invalid_argument(("DesktopHlsDownloader " + method + " needs a contentId").toStdString());
    if (method == QLatin1String("startDownload")) {
        // Ids that differ only in characters the folder name replaces would
        // share one folder, and deleting one would take the other's files.
        for (const Entry &other : std::as_const(m_entries))
            if (other.contentId != text("contentId") && safeName(other.contentId) == safeName(text("contentId")))
                throw std::invalid_argument(("DesktopHlsDownloader contentId=" + text("contentId")
                                             + " would share the folder of contentId=" + other.contentId)
                                                .toStdString());
        const QString quality = arguments.contains(QStringLiteral("qualityLabel")) ? text("qualityLabel") : QStringLiteral("480p");
        co_await start(text("contentId"), quality, text("url"));
        co_return QVariant();
    }
    if (method == QLatin1String("pauseDownload")) {
        co_await pause(text("contentId"));
        co_return QVariant();
    }
    if (method == QLatin1String("resumeDownload")) {
        co_await resume(text("contentId"), text("url"));
        co_return QVariant();
    }
    if (method == QLatin1String("cancelDownload") || method == QLatin1String("deleteDownload")) {
        co_await remove(text("contentId"));
        co_return QVariant();
    }
    if (method == QLatin1String("getDownloads")) {
        QVariantList list;
        for (const Entry &entry : std::as_const(m_entries)) list.append(entry.toEvent());
        co_return list;
    }
    throw ChannelNotImplemented(QStringLiteral("DesktopHlsDownloader does not implement '") + method + QLatin1Char('\''));
}

QCoro::Task<std::optional<QString>> DesktopHlsDownloader::Core::localPlaylistPath(QString contentId)
{
    co_await ensureLoaded();
    const Entry *entry = entryFor(contentId);
    if (!entry || entry->state != kCompleted) co_return std::nullopt;
    const QString master = join(dirFor(contentId), kMaster);
    if (!QFileInfo(master).isFile()) co_return std::nullopt;
    co_return QFileInfo(master).absoluteFilePath();
}

QCoro::Task<> DesktopHlsDownloader::Core::start(QString contentId, QString qualityLabel, QString url)
{
    Entry *entry = entryFor(contentId);
    if (!entry) {
        m_entries.append(Entry{contentId});
        entry = &m_entries.last();
    }
    entry->url = url;
    entry->qualityLabel = qualityLabel;
    launch(contentId);
    co_return;
}

void DesktopHlsDownloader::Core::launch(const QString &contentId)
{
    const std::shared_ptr<Job> previous = m_jobs.value(contentId);
    if (previous) {
        previous->stopped = true;
        previous->token.cancel(QStringLiteral("restarted"));
    }
    Entry *entry = entryFor(contentId);
    entry->state = kQueued;
    saveRegistry();
    emitEntry(*entry);
    run(contentId, previous, ++m_launches[contentId]);
}

QCoro::Task<> DesktopHlsDownloader::Core::stopJob(const QString &contentId)
{
    // A run still waiting for the previous one to end must not start after this.
    ++m_launches[contentId];
    const std::shared_ptr<Job> job = m_jobs.value(contentId);
    if (!job) co_return;
    job->stopped = true;
    job->token.cancel(QStringLiteral("stopped"));
    co_await job->done;
}

QCoro::Task<> DesktopHlsDownloader::Core::pause(QString contentId)
{
    const Entry *entry = entryFor(contentId);
    if (!entry || entry->state == kCompleted) co_return;
    QCoro::Task<> stopping = stopJob(contentId);
    const quint64 stop = m_launches.value(contentId);
    co_await std::move(stopping);
    // A start or resume that came while the run wound down owns the state now.
    if (m_launches.value(contentId) != stop) co_return;
    Entry *stopped = entryFor(contentId);
    if (!stopped) co_return;
    stopped->state = kPaused;
    saveRegistry();
    emitEntry(*stopped);
}

QCoro::Task<> DesktopHlsDownloader::Core::resume(QString contentId, QString url)
{
    Entry *entry = entryFor(contentId);
    if (!entry) throw std::runtime_error(("No download for contentId=" + contentId).toStdString());
    // A run that is being stopped (a pause on its way) does not count: the
    // student's last tap was this resume.
    const std::shared_ptr<Job> running = m_jobs.value(contentId);
    if (entry->state == kCompleted || (running && !running->stopped)) co_return;
    if (!url.isEmpty()) entry->url = url;
    launch(contentId);
}

QCoro::Task<> DesktopHlsDownloader::Core::remove(QString contentId)
{
    co_await stopJob(contentId);
    const qsizetype index = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                         [&contentId](const Entry &e) { return e.contentId == contentId; })
        - m_entries.cbegin();
    if (index < m_entries.size()) {
        const QString folder = dirFor(contentId);
        // The master first: a folder whose removal is cut off midway is then
        // no longer taken for a whole download.
        QFile::remove(join(folder, kMaster));
        if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively()) {
            LoggingManager::logError(QStringLiteral("DesktopHls could not delete files for contentId=") + contentId);
            // Kept: an entry gone while its files stay would hide them from
            // the student and from every later clean-up.
            Entry &kept = m_entries[index];
            // Whole only while its master stays; without it a resume brings
            // back what went.
            if (kept.state != kCompleted) kept.state = kFailed;
            else if (!QFileInfo(join(folder, kMaster)).isFile()) kept.state = kPaused;
            saveRegistry();
            emitEntry(kept);
            throw std::runtime_error(("Could not delete the files of contentId=" + contentId).toStdString());
        }
        m_entries.removeAt(index);
        saveRegistry();
    }
    m_tell({{QStringLiteral("contentId"), contentId}, {QStringLiteral("state"), QStringLiteral("removed")},
                 {QStringLiteral("percentDownloaded"), 0.0}, {QStringLiteral("bytesDownloaded"), qint64(0)},
                 {QStringLiteral("totalBytes"), qint64(0)}, {QStringLiteral("speedBps"), qint64(0)}});
}

// ---- planning ----

QCoro::Task<QByteArray> DesktopHlsDownloader::Core::getText(QUrl url, std::optional<CancelToken> token)
{
    hls::PlaylistFetch how;
    how.maxAttempts = 1; // playlists are never retried
    how.inactivityMs = kTransferTimeoutMs;
    how.cancel = std::move(token);
    if (!m_network) throwCancelled();
    co_return co_await hls::fetchPlaylist(*m_network, std::move(url), std::move(how));
}

QCoro::Task<Plan> DesktopHlsDownloader::Core::plan(QString urlText, QString qualityLabel, CancelToken token)
{
    using namespace desktop_hls;
    const QUrl url(urlText);
    const QByteArray top = co_await getText(url, token);
    const std::optional<MasterPlaylist> master = MasterPlaylist::parse(top, url);
    Plan plan;
    if (!master) {
        MediaPlaylist media = MediaPlaylist::parse(top, url);
        if (!media.ended) throw UnsupportedStream(QStringLiteral("the stream is still live (no #EXT-X-ENDLIST)"));
        plan.variant = Variant{url, {}};
        plan.tracks.append({QStringLiteral("video"), std::move(media)});
    } else {
        const std::optional<Variant> variant = master->pick(qualityLabel);
        if (!variant) throw UnsupportedStream(QStringLiteral("the master playlist lists no renditions"));
        plan.variant = *variant;
        plan.audio = master->audioFor(*variant);
        // The sound's playlist is asked for together with the picture's,
        // rather than a round trip later. Both are awaited whatever happens,
        // so neither request outlives the plan; the picture's failure is the
        // one told, and stops the other.
        CancelToken audioToken = token.derived();
        std::optional<QCoro::Task<QByteArray>> audioText;
        if (plan.audio) audioText.emplace(getText(*plan.audio->uri, audioToken));
        QByteArray videoText, audioBytes;
        std::exception_ptr failure;
        try {
            videoText = co_await getText(variant->uri, token);
        } catch (...) {
            failure = std::current_exception();
            audioToken.cancel(QStringLiteral("the video playlist failed"));
        }
        if (audioText) {
            try {
                audioBytes = co_await std::move(*audioText);
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) std::rethrow_exception(failure);
        MediaPlaylist video = MediaPlaylist::parse(videoText, variant->uri, variant->bandwidth());
        if (!video.ended) throw UnsupportedStream(QStringLiteral("the stream is still live (no #EXT-X-ENDLIST)"));
        plan.tracks.append({QStringLiteral("video"), std::move(video)});
        if (plan.audio)
            plan.tracks.append({QStringLiteral("audio"), MediaPlaylist::parse(audioBytes, *plan.audio->uri, variant->bandwidth())});
    }
    // A track without a media file would leave a download that plays nothing.
    for (const Track &track : std::as_const(plan.tracks))
        if (track.playlist.segments == 0)
            throw UnsupportedStream(QStringLiteral("the %1 playlist holds no segments").arg(track.name));
    LoggingManager::logDebug(QStringLiteral("DesktopHls plan quality=%1 → %2p, %3 file(s), separateAudio=%4")
                                 .arg(qualityLabel)
                                 .arg(plan.variant.height())
                                 .arg(plan.tracks.first().playlist.resources.size())
                                 .arg(plan.audio ? QStringLiteral("true") : QStringLiteral("false")));
    co_return plan;
}

QCoro::Task<QVariantList> DesktopHlsDownloader::Core::getQualities(QString urlText)
{
    using namespace desktop_hls;
    const QUrl url(urlText);
    const QByteArray top = co_await getText(url, std::nullopt);
    const std::optional<MasterPlaylist> master = MasterPlaylist::parse(top, url);
    if (!master) {
        if (!MediaPlaylist::parse(top, url).ended) co_return QVariantList();
        co_return QVariantList{QVariantMap{{QStringLiteral("quality"), HlsRenditionSize::singleQuality()}, {QStringLiteral("sizeMb"), 0.0}}};
    }
    const QList<Variant> distinct = master->distinctVariants();
    if (distinct.isEmpty()) co_return QVariantList();
    const MediaPlaylist first = MediaPlaylist::parse(co_await getText(distinct.first().uri, std::nullopt), distinct.first().uri);
    if (!first.ended) {
        LoggingManager::logWarning(QStringLiteral("DesktopHls getQualities: the stream is still live"));
        co_return QVariantList();
    }
    co_return qualitiesOf(*master, first.totalDuration);
}

// ---- running ----

QCoro::Task<> DesktopHlsDownloader::Core::run(QString contentId, std::shared_ptr<Job> previous, quint64 launch)
{
    ++m_runs;
    if (previous) co_await previous->done;
    // Started again, paused or deleted while it waited: a later call decides.
    if (m_closing || m_launches.value(contentId) != launch) {
        --m_runs;
        closeIfIdle();
        co_return;
    }
    const auto job = std::make_shared<Job>();
    m_jobs.insert(contentId, job);
    QTimer *timer = nullptr;
    // Brings the entry to what has arrived; set once the plan is known.
    std::function<void()> updateProgress;
    try {
        const Entry *entry = entryFor(contentId);
        if (!entry) {
            // Deleted while this run waited for the previous one to end.
            job->stopped = true;
            throwCancelled();
        }
        if (!m_network) throwCancelled();
        openConnectionsTo(*m_network, QUrl(entry->url));
        const Plan plan = co_await this->plan(entry->url, entry->qualityLabel, job->token);
        if (job->token.isCancelled()) throwCancelled();

        const QString folder = dirFor(contentId);
        if (!hls::makePrivateFolder(folder)) throw std::runtime_error("cannot create the download folder");
        // Files of another plan (another variant chosen since) must not be
        // taken for this one's: their names are only positions.
        const QString fingerprint = QString::fromLatin1(plan.fingerprint());
        // A record that is missing or unreadable (torn by a crash) vouches for
        // nothing: the files it would have named are fetched again.
        const QJsonObject stored = readPlanRecord(folder);
        if (stored.value(QStringLiteral("fingerprint")).toString() != fingerprint) {
            if (QFileInfo::exists(join(folder, kPlanRecord)))
                LoggingManager::logInfo(QStringLiteral("DesktopHls the plan of contentId=%1 changed; its files are fetched again").arg(contentId));
            for (const QString &track : {QStringLiteral("video"), QStringLiteral("audio")}) QDir(join(folder, track)).removeRecursively();
            QFile::remove(join(folder, kMaster));
        }
        double totalSeconds = 0.0;
        for (const auto &track : plan.tracks) {
            if (!hls::makePrivateFolder(join(folder, track.name))) throw std::runtime_error("cannot create a track folder");
            // One listing of what the folder holds rather than a look at each
            // of the stream's files, most of which are not there yet.
            QHash<QString, qint64> present;
            for (const QFileInfo &file : QDir(join(folder, track.name)).entryInfoList(QDir::Files)) {
                // A transfer cut off by the end of the process left its part behind.
                if (file.fileName().endsWith(QLatin1String(".part"))) QFile::remove(file.filePath());
                else present.insert(file.fileName(), file.size());
            }
            for (const Resource &resource : track.playlist.resources) {
                totalSeconds += resource.duration;
                const QString target = join(join(folder, track.name), resource.localName);
                const qint64 size = present.value(resource.localName, 0);
                // An empty file is what a rename outlived by its data (a power
                // loss) leaves: no resource of a stream is empty.
                if (size > 0) {
                    job->bytes += size;
                    job->secondsDone += resource.duration;
                } else {
                    job->pending.append({resource, target});
                }
            }
        }
        // From the stated bandwidth, which may be anything up to the top of qint64.
        const double guess = double(plan.variant.bandwidth()) / 8.0 * plan.tracks.first().playlist.totalDuration;
        const qint64 estimate = guess > 0 ? qint64(std::min(guess, double(kMaxEstimate))) : 0;
        updateProgress = [this, contentId, job, totalSeconds, estimate] {
            Entry *e = entryFor(contentId);
            if (!e) return;
            e->bytesDownloaded = job->bytes;
            const double fraction = totalSeconds > 0 ? std::clamp(job->secondsDone / totalSeconds, 0.0, 1.0) : 0.0;
            e->percent = fraction;
            e->totalBytes = fraction > 0.02 ? qRound64(double(job->bytes) / fraction) : estimate;
        };

        Entry *running = entryFor(contentId);
        running->state = kDownloading;
        updateProgress();

        qint64 lastBytes = job->bytes;
        int ticks = 0;
        QElapsedTimer stopwatch;
        stopwatch.start();
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [&, updateProgress] {
            const double elapsed = double(stopwatch.restart()) / 1000.0;
            const qint64 speed = elapsed > 0 ? std::clamp<qint64>(qRound64(double(job->bytes - lastBytes) / elapsed), 0, kMaxSpeed) : 0;
            lastBytes = job->bytes;
            updateProgress();
            if (const Entry *e = entryFor(contentId)) emitEntry(*e, speed);
            if (++ticks % 5 == 0) saveRegistry();
        });
        timer->start(m_options.tick);

        // The first files are asked for before anything is written: the
        // connections are busy while this thread writes the plan's record,
        // the tracks' playlists and the registry, and the listeners hear of
        // the new state. No file is put in place before this thread goes back
        // to its events, so none lies in the folder before the record that
        // vouches for it.
        QCoro::Task<> transferring = transfers(job);
        QString error;
        const QJsonObject record{{QStringLiteral("fingerprint"), fingerprint},
                                 {QStringLiteral("qualityLabel"), entryFor(contentId)->qualityLabel}};
        if (!hls::replaceFile(join(folder, kPlanRecord), QJsonDocument(record).toJson(QJsonDocument::Compact), false, true, &error))
            error = QStringLiteral("cannot write the plan: ") + error;
        else
            // They name files still to come: only the master, written last,
            // makes the folder a whole download.
            for (const auto &track : plan.tracks)
                if (!hls::replaceFile(join(join(folder, track.name), kIndex), track.playlist.rewritten, false, false, &error)) {
                    error = QStringLiteral("cannot write a playlist: ") + error;
                    break;
                }
        if (!error.isEmpty()) {
            // The files asked for go with their parts before the run fails.
            job->token.cancel(QStringLiteral("failed"));
            co_await std::move(transferring);
            throw std::runtime_error(error.toStdString());
        }
        saveRegistry();
        if (const Entry *e = entryFor(contentId)) emitEntry(*e);
        co_await std::move(transferring);
        if (job->failure) std::rethrow_exception(job->failure);
        if (job->stopped) throwCancelled();

        if (!hls::replaceFile(join(folder, kMaster), plan.localMaster(), false, false, &error))
            throw std::runtime_error(("cannot write the master playlist: " + error).toStdString());
        timer->stop();
        Entry *done = entryFor(contentId);
        done->state = kCompleted;
        done->percent = 1.0;
        done->bytesDownloaded = job->bytes;
        done->totalBytes = job->bytes;
        // Told before the registry is written: the listeners read the event,
        // not the file, and a registry lost between the two only takes the
        // download back to paused, whose resume finds every file in place.
        emitEntry(*done);
        saveRegistry();
        LoggingManager::logInfo(QStringLiteral("DesktopHls completed contentId=%1 bytes=%2").arg(contentId).arg(job->bytes));
    } catch (...) {
        // Stopped or failed between two ticks: the entry (and the pause or
        // failure saved with it) tells what the folder holds.
        if (updateProgress) updateProgress();
        if (!job->stopped) {
            LoggingManager::logError(QStringLiteral("DesktopHls download failed contentId=") + contentId + QStringLiteral(": ")
                                     + describe(std::current_exception()));
            if (Entry *failed = entryFor(contentId)) {
                failed->state = kFailed;
                saveRegistry();
                emitEntry(*failed);
            }
        }
    }
    delete timer;
    if (m_jobs.value(contentId) == job) m_jobs.remove(contentId);
    job->done.set();
    --m_runs;
    closeIfIdle();
}

// One of the job's connections. The next file's request is sent the moment
// the last one's body has come, from inside its end: waiting for the coroutine to
// resume first would leave the connection idle for a turn of the event loop,
// and far longer while a class plays on the same thread.
struct DesktopHlsDownloader::Core::Lane {
    int next = -1; // the index in `pending` this lane took for its next file
    std::unique_ptr<hls::FileTransfer> started; // that file's transfer, when sent already
};

std::unique_ptr<hls::FileTransfer> DesktopHlsDownloader::Core::transferFor(const Resource &resource, const QString &target)
{
    return std::make_unique<hls::FileTransfer>(*m_network, resource.uri, target, resource.maxBytes, kTransferTimeoutMs,
                                                resource.expectedBytes, *m_options.clock);
}

QCoro::Task<> DesktopHlsDownloader::Core::transfers(std::shared_ptr<Job> job)
{
    std::vector<QCoro::Task<>> workers;
    for (int i = 0; i < kWorkers; ++i) workers.push_back(worker(job));
    for (QCoro::Task<> &w : workers) co_await std::move(w);
}

QCoro::Task<> DesktopHlsDownloader::Core::worker(std::shared_ptr<Job> job)
{
    Lane lane;
    while (!job->token.isCancelled()) {
        const int index = lane.next >= 0 ? std::exchange(lane.next, -1) : job->next++;
        if (index >= job->pending.size()) break;
        const auto &[resource, target] = job->pending[index];
        try {
            co_await fetch(job, resource, target, std::move(lane.started), lane);
        } catch (...) {
            if (!job->failure) job->failure = std::current_exception();
            if (!job->token.isCancelled()) job->token.cancel(QStringLiteral("failed"));
            break;
        }
        job->secondsDone += resource.duration;
    }
    // A file sent for but never taken up (the job stopped meanwhile) is
    // abandoned here, with its part, before the run can end.
    lane.started.reset();
}

QCoro::Task<> DesktopHlsDownloader::Core::fetch(std::shared_ptr<Job> job, Resource resource, QString target,
                                          std::unique_ptr<hls::FileTransfer> started, Lane &lane)
{
    for (int attempt = 1;; ++attempt) {
        if (job->token.isCancelled()) throwCancelled();
        const bool sent = started != nullptr;
        const std::unique_ptr<hls::FileTransfer> transfer = sent ? std::move(started) : transferFor(resource, target);
        // What a transfer sent ahead received before it was taken up.
        qint64 reported = transfer->received();
        job->bytes += reported;
        connect(transfer.get(), &hls::FileTransfer::progress, transfer.get(), [&reported, job](qint64 received) {
            job->bytes += received - reported;
            reported = received;
        });
        // Sent before this file is put in place: the connection is free already.
        connect(transfer.get(), &hls::FileTransfer::bodyArrived, transfer.get(), [this, job, &lane] {
            if (job->token.isCancelled() || lane.next >= 0) return;
            if (job->next >= job->pending.size()) return;
            lane.next = job->next++;
            const auto &[nextResource, nextTarget] = job->pending[lane.next];
            lane.started = transferFor(nextResource, nextTarget);
            lane.started->start();
        });
        const CancelToken::ListenerId listener =
            job->token.onCancel([&transfer](const CancelReason &) { transfer->abort(); });
        if (!sent) transfer->start();
        if (!transfer->isFinished()) co_await nextSignal(transfer.get(), &hls::FileTransfer::finished);
        job->token.removeListener(listener);
        const hls::TransferResult result = transfer->result();
        if (result.ok()) {
            if (target.endsWith(QLatin1String(".key"))) setUserOnly(target);
            co_return;
        }
        job->bytes -= reported;
        // The file sent for behind this one would be a third transfer while
        // this one is tried again; it is sent again when its turn comes.
        lane.started.reset();
        using Kind = hls::TransferResult::Kind;
        if (result.kind == Kind::cancelled || job->token.isCancelled()) throwCancelled();
        const bool refused = result.kind == Kind::refused || result.kind == Kind::tooLarge
            || (result.kind == Kind::httpStatus && result.status >= 400 && result.status <= 499);
        if (refused || attempt >= kAttempts)
            throw TransferFailure(resource.localName + QStringLiteral(": ") + result.text, false);
        co_await waitOrCancel(m_options.retryWait * attempt, job->token);
    }
}

#include "moc_desktop_hls_downloader.cpp"
