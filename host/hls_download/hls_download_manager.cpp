/*
 * Downloads HLS streams into local folders, steered by calls on a method channel and reporting
 * through an event channel. Two maps carry the state: m_registry holds what is known of each
 * download and is kept in registry.json, while m_activeTasks holds the tasks still running or
 * paused and is mirrored in session.json. A call enters through handle, acts on a task, then
 * changes the registry, which is saved in the background and sent out as an event. While tasks
 * exist, a timer copies their progress into the registry, and onTaskFinished records how each one
 * ended. At start the registry is loaded first, and the tasks of the session are then matched to
 * its entries.
 */
#include "hls_download_manager.h"

#include "core/channels/method_channel.h"
#include "hls_download_log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QStandardPaths>

namespace hls_download_manager {

const QString kRegistryFile = QStringLiteral("registry.json");
const QString kSessionFile = QStringLiteral("session.json");

// This is wall-clock time, so the difference of two readings can be zero or even negative after a
// clock change; pollProgress bounds its divisor for that reason.
double nowSeconds() { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Validity alone is not enough: "https:/index.m3u8" is valid to QUrl but names no host to ask.
// QUrl lowers the case of the scheme, so "HTTPS" passes as well.
bool isWebUrl(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// No map, a missing key and a value of another type all give nullopt, with no conversion: a number
// under "contentId" counts as missing. An empty string counts as given.
std::optional<QString> stringArg(const QVariant &arguments, const QString &key)
{
    if (arguments.typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariant value = arguments.toMap().value(key);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

// The call's arguments for a debug line: addresses without their signature.
QString describeArguments(const QVariant &arguments)
{
    if (arguments.typeId() != QMetaType::QVariantMap) return arguments.isValid() ? arguments.typeName() : QStringLiteral("nil");
    QStringList parts;
    const QVariantMap map = arguments.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString value = it.key() == QLatin1String("url") ? hls_log::address(it.value().toString())
                                                                 : it.value().toString();
        parts.append(it.key() + QStringLiteral(": ") + value);
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace hls_download_manager

// The first call does the work of the constructor: it reads the registry and resumes the tasks of
// the last run before it returns.
HlsDownloadManager &HlsDownloadManager::shared()
{
    // Never destroyed: downloads run until the process ends.
    static HlsDownloadManager *manager = new HlsDownloadManager(defaultDownloadsDirectory());
    return *manager;
}

// Qt builds this path from the application's name, so that name must be set before the first call
// of shared(), which fixes the folder for the rest of the run.
QString HlsDownloadManager::defaultDownloadsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/downloads");
}

HlsDownloadManager::HlsDownloadManager(QString downloadsDirectory, QObject *parent)
    : QObject(parent), m_downloadsDirectory(QDir::cleanPath(std::move(downloadsDirectory))),
      m_network(std::make_unique<QNetworkAccessManager>()), m_registryWriter(std::make_unique<HlsDiskWriter>()),
      m_fileWriter(std::make_unique<HlsDiskWriter>())
{
    // Must come before reconnectExistingTasks, which looks up the entry of each saved task. With
    // an empty registry it would make new entries and lose the titles.
    loadRegistry();
    hls_log::line(QStringLiteral("init (native) downloadsDirectory=") + this->downloadsDirectory()
                  + QStringLiteral(" loadedEntries=") + QString::number(m_registry.size()));
    reconnectExistingTasks();
}

// The order matters. The tasks were built on m_network and m_fileWriter, and ~QObject would delete
// them as children only after those members are gone, so they are deleted here while both still
// exist. The writers are waited for last, when no task is left to hand them anything.
HlsDownloadManager::~HlsDownloadManager()
{
    detach();
    // Without this, a task that reports its end while being torn down would reach onTaskFinished,
    // which would take it out of the session and so keep the next run from going on with it.
    for (const QPointer<HlsDownloadTask> &task : std::as_const(m_activeTasks))
        if (task) task->disconnect(this);
    // Tasks are children: they go with the manager; the session keeps them for the next run.
    qDeleteAll(findChildren<HlsDownloadTask *>(Qt::FindDirectChildrenOnly));
    // Finished replies wait for their deferred deletion; the network manager
    // must not be the one to delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_network->clearConnectionCache();
    // What the last changes left unwritten reaches the disk before the end.
    m_fileWriter->waitForDone();
    m_registryWriter->waitForDone();
    // The flag is cleared when a background write takes its copy of the registry, so if it is set
    // here, something changed after that copy. Example: a first change starts a write, a second
    // arrives during it, and this save carries the second.
    if (m_registryDirty) saveRegistry();
}

// The folder is made and limited to its owner on the first use; after that the flag spares the
// disk access. The other paths are built through this method, so the folder has been prepared
// before they are used.
QString HlsDownloadManager::downloadsDirectory()
{
    if (!m_directoryReady) {
        QDir().mkpath(m_downloadsDirectory);
        QFile::setPermissions(m_downloadsDirectory,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_directoryReady = true;
    }
    return m_downloadsDirectory;
}

QString HlsDownloadManager::registryPath()
{
    return downloadsDirectory() + QLatin1Char('/') + hls_download_manager::kRegistryFile;
}

QString HlsDownloadManager::sessionPath()
{
    return downloadsDirectory() + QLatin1Char('/') + hls_download_manager::kSessionFile;
}

// A content id is outside input: the folder is named by its digest, never by the id.
QString HlsDownloadManager::folderFor(const QString &contentId)
{
    // The digest has 64 hex digits, of which 40 are used, so the name is 42 characters long with
    // "c_" and holds no separator or dot whatever the id contains. The same id gives the same
    // name, which lets a reattached task or a deletion find the folder without the registry.
    const QByteArray digest = QCryptographicHash::hash(contentId.toUtf8(), QCryptographicHash::Sha256).toHex();
    return downloadsDirectory() + QStringLiteral("/c_") + QString::fromLatin1(digest.left(40));
}

// bookmarkData holds the path of the folder as UTF-8, as onTaskFinished stores it. The result is
// empty unless the download is completed and its index.m3u8 is still on disk, so a folder removed
// from outside is not reported as playable.
QString HlsDownloadManager::localPlaylist(const QString &contentId)
{
    const auto it = m_registry.constFind(contentId);
    if (it == m_registry.constEnd() || it->state != HlsDownloadState::completed || !it->bookmarkData) return {};
    const QString path = QString::fromUtf8(*it->bookmarkData) + QStringLiteral("/index.m3u8");
    return QFileInfo(path).isFile() ? path : QString();
}

// ---- the channels ----

void HlsDownloadManager::attach(bool isDebug)
{
    m_isDebug = isDebug;
    hls_log::line(QStringLiteral("attach isDebug=") + hls_download_manager::boolText(isDebug)
                  + QStringLiteral(" — hls_download channels registered"));
    // The handlers stay with the channels and may be called after the manager is gone. The guarded
    // pointer then reads as null, so a method call ends as not implemented and a listener change
    // does nothing.
    const QPointer<HlsDownloadManager> self(this);
    MethodChannels::instance().setHandler(
        QString::fromLatin1(kMethodChannel), [self](const QString &method, const QVariant &arguments) -> QCoro::Task<QVariant> {
            if (!self) throw ChannelNotImplemented(QString::fromLatin1(kMethodChannel) + QLatin1Char('.') + method);
            return self->handle(method, arguments);
        });
    EventChannel::named(QString::fromLatin1(kEventChannel))
        .setStreamHandler({[self] { if (self) self->onListen(); }, [self] { if (self) self->onCancel(); }});
    m_attached = true;
}

void HlsDownloadManager::detach()
{
    // A manager that never attached leaves the channels alone, so destroying it cannot remove
    // handlers that another one registered. It also makes a second call do nothing.
    if (!m_attached) return;
    m_attached = false;
    MethodChannels::instance().removeHandler(QString::fromLatin1(kMethodChannel));
    EventChannel::named(QString::fromLatin1(kEventChannel)).clearStreamHandler();
}

// The parameters are taken by value because this is a coroutine: its frame keeps the copies across
// a co_await, when the caller's own objects may be gone. Errors are thrown as ChannelError, and a
// method without an answer returns an empty QVariant.
QCoro::Task<QVariant> HlsDownloadManager::handle(QString method, QVariant arguments)
{
    using hls_download_manager::stringArg;
    if (m_isDebug)
        hls_log::line(QStringLiteral("handle method=") + method + QStringLiteral(" args=")
                      + hls_download_manager::describeArguments(arguments));
    const QString invalid = QStringLiteral("INVALID_ARG");
    if (method == QLatin1String("startDownload")) {
        const auto url = stringArg(arguments, QStringLiteral("url"));
        const auto contentId = stringArg(arguments, QStringLiteral("contentId"));
        if (!url || !contentId) throw ChannelError(invalid, QStringLiteral("url and contentId are required"));
        const QString title = stringArg(arguments, QStringLiteral("title")).value_or(QString());
        // A missing label, or one that is not a string, means "480p".
        const QString quality = stringArg(arguments, QStringLiteral("qualityLabel")).value_or(QStringLiteral("480p"));
        // startDownload waits for the task's plan, not for its end. The caller gets its answer
        // early, and the outcome arrives later as an event from onTaskFinished.
        co_await startDownload(*url, *contentId, title, quality);
        co_return QVariant();
    }
    if (method == QLatin1String("pauseDownload") || method == QLatin1String("resumeDownload")) {
        const bool pause = method == QLatin1String("pauseDownload");
        const auto contentId = stringArg(arguments, QStringLiteral("contentId"));
        if (!contentId) throw ChannelError(invalid, QStringLiteral("contentId is required"));
        HlsDownloadTask *task = m_activeTasks.value(*contentId);
        if (!task) {
            // Without a task nothing would move: saying "downloading" or
            // "paused" would be a state that never changes.
            hls_log::error(method + QStringLiteral(" contentId=") + *contentId
                           + QStringLiteral(" has no active task (finished, failed or never started)"));
            throw ChannelError(QStringLiteral("NO_ACTIVE_TASK"), QStringLiteral("contentId has no running download"));
        }
        // The task changes first because saveSession records its state. Saved the other way round,
        // the file would still call a paused task running, and the next run would start it again.
        if (pause) task->suspend();
        else task->resume();
        saveSession();
        updateState(*contentId, pause ? HlsDownloadState::paused : HlsDownloadState::downloading);
        // Pausing does not stop the timer, which runs as long as any task exists, so this matters
        // only when none is running.
        if (!pause) startPollingIfNeeded();
        co_return QVariant();
    }
    // Both names do the same: the task, the files and the registry entry all go. Nothing of a
    // cancelled download is kept to be resumed.
    if (method == QLatin1String("cancelDownload") || method == QLatin1String("deleteDownload")) {
        const auto contentId = stringArg(arguments, QStringLiteral("contentId"));
        if (!contentId) throw ChannelError(invalid, QStringLiteral("contentId is required"));
        if (m_isDebug) hls_log::line(method + QStringLiteral(" contentId=") + *contentId);
        deleteDownload(*contentId);
        co_return QVariant();
    }
    if (method == QLatin1String("getDownloads")) {
        QVariantList list;
        for (const HlsDownloadEntry &entry : std::as_const(m_registry)) list.append(entry.toMap(0));
        co_return list;
    }
    if (method == QLatin1String("getDownloadProgress")) {
        const auto contentId = stringArg(arguments, QStringLiteral("contentId"));
        // An unknown or missing id is answered with an empty value, not an error, so a caller may
        // ask about a download that has just been deleted.
        if (!contentId || !m_registry.contains(*contentId)) co_return QVariant();
        co_return m_registry.value(*contentId).toMap(0);
    }
    if (method == QLatin1String("getQualities")) {
        const auto url = stringArg(arguments, QStringLiteral("url"));
        if (!url) throw ChannelError(invalid, QStringLiteral("url is required"));
        co_return co_await fetchQualities(*url);
    }
    throw ChannelNotImplemented(QString::fromLatin1(kMethodChannel) + QLatin1Char('.') + method);
}

void HlsDownloadManager::onListen()
{
    if (m_isDebug)
        hls_log::line(QStringLiteral("onListen hls_download_progress subscribed, syncing %1 entries, %2 active task(s)")
                          .arg(m_registry.size())
                          .arg(m_activeTasks.size()));
    // Events sent before anyone listened were dropped, so a new listener first gets the present
    // state of each entry. The ids are copied because a listener may change the registry in
    // between; emitProgress looks each one up again and skips those that are gone.
    const QStringList ids = m_registry.keys();
    for (const QString &id : ids) emitProgress(id, 0);
    if (!m_activeTasks.isEmpty()) startPollingIfNeeded();
}

// Only the listener is gone. Tasks and polling go on and keep the registry current, while
// emitProgress drops the events until someone subscribes again.
void HlsDownloadManager::onCancel()
{
    if (m_isDebug) hls_log::line(QStringLiteral("onCancel hls_download_progress unsubscribed"));
}

// Sends the entry as it stands in the registry, so a caller has to change the entry first. A
// dropped event is not queued; onListen makes up for it.
void HlsDownloadManager::emitProgress(const QString &contentId, qint64 speedBps)
{
    const auto it = m_registry.constFind(contentId);
    if (it == m_registry.constEnd()) return;
    EventChannel &channel = EventChannel::named(QString::fromLatin1(kEventChannel));
    if (!m_attached || !channel.hasListener()) {
        if (m_isDebug)
            hls_log::line(QStringLiteral("emitProgress contentId=") + contentId + QStringLiteral(" state=")
                          + hlsDownloadStateText(it->state)
                          + QStringLiteral(" — nothing listens to hls_download_progress yet, event dropped"));
        return;
    }
    channel.send(it->toMap(speedBps));
}

// This does not go through emitProgress, which sends nothing without an entry, and by now the
// entry of a deleted download is gone.
void HlsDownloadManager::emitRemoved(const QString &contentId)
{
    EventChannel &channel = EventChannel::named(QString::fromLatin1(kEventChannel));
    if (m_attached && channel.hasListener()) channel.send(hlsRemovedEventMap(contentId));
}

// ---- the registry ----

void HlsDownloadManager::loadRegistry()
{
    m_registry.clear();
    const QString path = registryPath();
    QFile file(path);
    if (!file.exists()) {
        hls_log::line(QStringLiteral("loadRegistry no existing registry file at ") + path);
        return;
    }
    // An open error, a parse error and a wrong top level all end up in this one text and share the
    // handling below. A file holding "[]", for example, parses well but is not an object.
    QString failure;
    QJsonObject top;
    if (!file.open(QIODevice::ReadOnly)) {
        failure = file.errorString();
    } else {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
        file.close();
        if (parseError.error != QJsonParseError::NoError) failure = parseError.errorString();
        else if (!document.isObject()) failure = QStringLiteral("the top level is not an object");
        else top = document.object();
    }
    if (!failure.isEmpty()) {
        hls_log::error(QStringLiteral("loadRegistry failed to decode ") + path + QStringLiteral(": ") + failure);
        // Set aside, so that the first save does not overwrite what may still
        // be recovered (and the downloads it points to).
        const QString aside = path + QStringLiteral(".unreadable-")
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
        // QFile::rename does not overwrite an existing file, and the milliseconds in the name keep
        // copies set aside at different times apart.
        if (!QFile::rename(path, aside))
            hls_log::error(QStringLiteral("loadRegistry could not set aside ") + path);
        // The registry stays empty here, yet unfinished downloads are not all lost:
        // reconnectExistingTasks makes new entries for the tasks it finds in the session.
        return;
    }
    // Each entry is judged alone, so one that cannot be read costs only itself and not the whole
    // registry.
    for (auto it = top.constBegin(); it != top.constEnd(); ++it) {
        QString why;
        std::optional<HlsDownloadEntry> entry =
            it.value().isObject() ? HlsDownloadEntry::fromJson(it.value().toObject(), &why) : std::nullopt;
        // fromJson is not called for a value that is no object, so the reason has to be set here.
        if (!it.value().isObject()) why = QStringLiteral("not an object");
        if (!entry) {
            // The key comes from the file and may have any length; 80 characters are enough to
            // recognise it in a log line.
            hls_log::error(QStringLiteral("loadRegistry skipped entry ") + it.key().left(80) + QStringLiteral(" of ")
                           + path + QStringLiteral(": ") + why);
            continue;
        }
        m_registry.insert(it.key(), *entry);
    }
}

// Turns the whole registry into bytes on the calling thread. A background write works on this
// copy, so m_registry can change freely while it runs.
QByteArray HlsDownloadManager::encodeRegistry() const
{
    QJsonObject top;
    for (auto it = m_registry.cbegin(); it != m_registry.cend(); ++it) top.insert(it.key(), it->toJson());
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

// Writes before it returns, for the places where a state must be on disk before anything else
// happens. Ordinary changes go through scheduleRegistrySave instead.
void HlsDownloadManager::saveRegistry()
{
    // A write still under way must not land after this one.
    m_registryWriter->waitForDone();
    // This write carries the changes made so far. If the callback of an earlier background write
    // runs after this, it finds the flag clear and starts no further write.
    m_registryDirty = false;
    const QString path = registryPath();
    QString error;
    if (!hls::replaceFile(path, encodeRegistry(), true, false, &error))
        hls_log::error(QStringLiteral("saveRegistry failed to write ") + path + QStringLiteral(": ") + error);
}

// Keeps to one background write at a time and merges the changes that arrive during it. Five calls
// while a write is under way only set the flag five times and lead to one more write, which holds
// all five changes.
void HlsDownloadManager::scheduleRegistrySave()
{
    m_registryDirty = true;
    if (!m_registryWriting) writeRegistryInBackground();
}

void HlsDownloadManager::writeRegistryInBackground()
{
    // Cleared before the copy is taken, not when the write ends. A change made during the write
    // sets it again, and the callback sees that; cleared in the callback, such a change would go
    // unnoticed.
    m_registryDirty = false;
    m_registryWriting = true;
    const QString path = registryPath();
    m_registryWriter->replace(path, encodeRegistry(), false, this, [this, path](const QString &error) {
        m_registryWriting = false;
        if (!error.isEmpty())
            hls_log::error(QStringLiteral("saveRegistry failed to write ") + path + QStringLiteral(": ") + error);
        // A failed write is logged but not repeated by itself. The next change writes the whole
        // registry again, which includes what failed to land.
        if (m_registryDirty) writeRegistryInBackground();
    });
}

// The tasks that outlive a run: what a background session would hold.
void HlsDownloadManager::saveSession()
{
    // The list is built anew from m_activeTasks each time, so this must be called after a task is
    // added, dropped, paused or resumed. The full address is stored because the next run needs it
    // to go on with the download.
    QJsonArray tasks;
    for (auto it = m_activeTasks.cbegin(); it != m_activeTasks.cend(); ++it) {
        if (!*it) continue;
        tasks.append(QJsonObject{{QStringLiteral("contentId"), it.key()},
                                 {QStringLiteral("url"), (*it)->url().toString()},
                                 {QStringLiteral("qualityLabel"), (*it)->qualityLabel()},
                                 {QStringLiteral("suspended"), (*it)->state() == HlsDownloadTask::State::suspended}});
    }
    const QString path = sessionPath();
    QString error;
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("tasks"), tasks}}).toJson(QJsonDocument::Compact);
    // Signed addresses: for this user only. Lost, the registry still lists the
    // downloads, which then count as failed.
    if (!hls::replaceFile(path, bytes, false, true, &error))
        hls_log::error(QStringLiteral("saveSession failed to write ") + path + QStringLiteral(": ") + error);
}

// ---- starting ----

HlsDownloadTask *HlsDownloadManager::makeTask(const QString &contentId, const QUrl &url, const QString &qualityLabel)
{
    // The task is made but not started, so that the caller can leave a paused one at rest. The
    // folder follows from the id, which brings a reattached task back to the files it already has.
    auto *task = new HlsDownloadTask(*m_network, *m_fileWriter, contentId, url, qualityLabel, folderFor(contentId), this);
    connect(task, &HlsDownloadTask::finished, this,
            [this, task](const HlsDownloadTask::Outcome &outcome) { onTaskFinished(task, outcome); });
    // Inserting replaces an earlier task of the same id without ending it. Callers therefore drop
    // the old task first or check that there is none.
    m_activeTasks.insert(contentId, task);
    return task;
}

// Ends a task without any report. It leaves the map and is disconnected before cancel(), so its
// end cannot reach onTaskFinished and be taken for that of a successor. An id without a task is
// fine.
void HlsDownloadManager::dropTask(const QString &contentId)
{
    const QPointer<HlsDownloadTask> task = m_activeTasks.take(contentId);
    m_lastPollBytes.remove(contentId);
    m_lastPollTimestamp.remove(contentId);
    if (!task) return;
    task->disconnect(this);
    task->cancel();
    // Deletion waits for the event loop, so code of the task that is still on the call stack finds
    // its object alive.
    task->deleteLater();
}

QCoro::Task<> HlsDownloadManager::startDownload(QString urlString, QString contentId, QString title,
                                                QString qualityLabel)
{
    if (m_isDebug)
        hls_log::line(QStringLiteral("startDownload START contentId=") + contentId + QStringLiteral(" quality=")
                      + qualityLabel + QStringLiteral(" title=") + title + QStringLiteral(" url=")
                      + hls_log::address(urlString));
    // Strict parsing refuses a malformed address, such as one with a stray percent sign, where the
    // tolerant mode would quietly rewrite it.
    const QUrl url(urlString, QUrl::StrictMode);
    // Checked before anything is removed, so a call with a bad address leaves an earlier download
    // of the same id untouched.
    if (!hls_download_manager::isWebUrl(url)) {
        hls_log::error(QStringLiteral("startDownload invalid url: ") + hls_log::address(url));
        throw ChannelError(QStringLiteral("INVALID_ARG"), QStringLiteral("Invalid url"));
    }
    // A download started again replaces the earlier one: its task and files go first.
    const bool hadTask = m_activeTasks.contains(contentId);
    dropTask(contentId);
    // The stored path need not equal folderFor(contentId), so both are removed. When they are the
    // same, the second call finds nothing and does no harm.
    if (const auto old = m_registry.constFind(contentId); old != m_registry.constEnd() && old->bookmarkData)
        removeInsideRoot(contentId, QString::fromUtf8(*old->bookmarkData));
    removeInsideRoot(contentId, folderFor(contentId));
    // Written before the new task exists, so that a program end from here on does not bring the
    // old address back.
    if (hadTask) saveSession();

    HlsDownloadEntry entry;
    entry.contentId = contentId;
    entry.title = title;
    // The entry has to exist before the task starts, because updateState and onTaskFinished record
    // nothing for an id without one.
    m_registry.insert(contentId, entry);
    scheduleRegistrySave();
    emitProgress(contentId, 0);

    const QPointer<HlsDownloadTask> task = makeTask(contentId, url, qualityLabel);
    task->resume();
    // Saved before the wait below, so that a program end during planning still leaves a task for
    // the next run to take up.
    saveSession();
    const QPointer<HlsDownloadManager> self(this);
    co_await task->planned();
    // self is tested first because m_activeTasks belongs to the manager. If a second start for the
    // same id came in during the wait, the map holds the other task and this call ends without
    // touching its state.
    if (!self || !task || m_activeTasks.value(contentId) != task) co_return; // ended or replaced meanwhile
    if (m_isDebug) {
        if (const auto variant = task->chosenVariant(); variant && variant->height)
            hls_log::line(QStringLiteral("willDownloadVariants contentId=%1 heights=[%2]").arg(contentId).arg(*variant->height));
        if (const auto variant = task->chosenVariant())
            hls_log::line(QStringLiteral("startDownload contentId=%1 constraining to variant height=%2p peakBitRate=%3")
                              .arg(contentId)
                              .arg(variant->height.value_or(0))
                              .arg(variant->peakBitRate.value_or(-1)));
        else
            hls_log::line(QStringLiteral("startDownload contentId=") + contentId
                          + QStringLiteral(" no variant resolved — falling back to automatic/highest-quality selection"));
        hls_log::line(QStringLiteral("startDownload contentId=%1 task created state=%2")
                          .arg(contentId)
                          .arg(int(task->state())));
    }
    // The task may have been paused during the wait. The registry then already says paused, and
    // writing "downloading" over it would be wrong.
    if (task->state() == HlsDownloadTask::State::running) updateState(contentId, HlsDownloadState::downloading);
    startPollingIfNeeded();
}

// Only reads the playlist: no entry, task or file is made. A failed fetch becomes a ChannelError,
// logged only if the manager still exists.
QCoro::Task<QStringList> HlsDownloadManager::fetchQualities(QString urlString)
{
    const QUrl url(urlString, QUrl::StrictMode);
    if (!hls_download_manager::isWebUrl(url)) throw ChannelError(QStringLiteral("INVALID_ARG"), QStringLiteral("Invalid url"));
    if (m_isDebug) hls_log::line(QStringLiteral("getQualities START url=") + hls_log::address(url));
    const QPointer<HlsDownloadManager> self(this);
    QByteArray body;
    std::optional<QString> failure;
    try {
        // Built before the await: a lambda made inside the awaited
        // expression is destroyed twice by this compiler.
        hls::PlaylistFetch how;
        how.maxAttempts = HlsDownloadTask::kMaxAttempts;
        // Asked after the manager is gone, this answers false through the guarded pointer instead
        // of reading a dead object.
        how.wanted = [self] { return bool(self); };
        body = co_await hls::fetchPlaylist(*m_network, url, std::move(how));
    } catch (const hls::FetchFailure &fetchFailure) {
        failure = fetchFailure.text;
    }
    if (failure) {
        if (self)
            hls_log::error(QStringLiteral("getQualities failed url=") + hls_log::address(url) + QStringLiteral(": ")
                           + *failure);
        throw ChannelError(QStringLiteral("QUALITIES_ERROR"), *failure);
    }
    // A media playlist lists segments and has no variants to choose from, so the result is an
    // empty list and not an error.
    const QStringList labels = hls_playlist::isMediaPlaylist(body)
        ? QStringList()
        : hls_playlist::qualityLabels(hls_playlist::parseMaster(body, url).variants);
    if (m_isDebug) {
        QStringList quoted;
        for (const QString &label : labels) quoted.append(QLatin1Char('"') + label + QLatin1Char('"'));
        hls_log::line(QStringLiteral("getQualities DONE url=") + hls_log::address(url) + QStringLiteral(" qualities=[")
                      + quoted.join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    co_return labels;
}

// ---- progress, completion and reattach ----

void HlsDownloadManager::updateState(const QString &contentId, HlsDownloadState state)
{
    const auto it = m_registry.find(contentId);
    if (it == m_registry.end()) {
        hls_log::error(QStringLiteral("updateState contentId=") + contentId
                       + QStringLiteral(" has no registry entry, ignoring state=") + hlsDownloadStateText(state));
        return;
    }
    if (m_isDebug)
        hls_log::line(QStringLiteral("updateState contentId=") + contentId + QLatin1Char(' ')
                      + hlsDownloadStateText(it->state) + QStringLiteral(" -> ") + hlsDownloadStateText(state));
    it->state = state;
    scheduleRegistrySave();
    // The speed is not measured here and goes out as 0; the next poll sends a real one.
    emitProgress(contentId, 0);
}

void HlsDownloadManager::startPollingIfNeeded()
{
    // One timer serves all tasks, and a set pointer means that it runs. pollProgress empties the
    // pointer when it stops.
    if (m_progressPollTimer) return;
    m_progressPollTimer = std::make_unique<QTimer>();
    m_progressPollTimer->setInterval(1000);
    connect(m_progressPollTimer.get(), &QTimer::timeout, this, &HlsDownloadManager::pollProgress);
    m_progressPollTimer->start();
}

void HlsDownloadManager::pollProgress()
{
    // The timer stops itself at the first tick without tasks, not at the moment the last one ends.
    // release() also empties the pointer, so the next download can start a new timer at once.
    if (m_activeTasks.isEmpty()) {
        if (m_isDebug) hls_log::line(QStringLiteral("pollProgress no active tasks, stopping poll timer"));
        // Deleted later: this runs inside the timer's own signal.
        m_progressPollTimer.release()->deleteLater();
        return;
    }
    const double now = hls_download_manager::nowSeconds();
    // A copy: a listener may start or delete a download from inside an event.
    const QHash<QString, QPointer<HlsDownloadTask>> tasks = m_activeTasks;
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
        const QString &contentId = it.key();
        HlsDownloadTask *task = *it;
        // Looked up anew in each round, since a listener called in an earlier round may have
        // changed the registry. For the same reason the iterator is not used after emitProgress.
        const auto entry = m_registry.find(contentId);
        if (!task || entry == m_registry.end()) continue;
        const qint64 received = task->countOfBytesReceived();
        const qint64 expected = task->countOfBytesExpectedToReceive();
        // On the first poll of a task the defaults are the present values, so the speed is 0 and
        // the bytes already there do not count as a burst. With 5,000,000 bytes first and
        // 7,000,000 two seconds later, the speeds are 0 and then 1,000,000 B/s.
        const qint64 previousBytes = m_lastPollBytes.value(contentId, received);
        const double previousTime = m_lastPollTimestamp.value(contentId, now);
        // The lower bound of a millisecond prevents a division by zero when two readings are
        // equal. A count that went back, say from 3000 to 1000 bytes, would give a negative speed
        // and is reported as 0.
        const qint64 speed = std::max<qint64>(0, qint64(double(received - previousBytes) / std::max(0.001, now - previousTime)));
        m_lastPollBytes.insert(contentId, received);
        m_lastPollTimestamp.insert(contentId, now);
        entry->bytesDownloaded = received;
        // While the task has no expected size, the last known total stays instead of being
        // replaced by 0.
        if (expected >= 1) entry->totalBytes = expected;
        // Despite its name this is a fraction from the task, with 1.0 for a finished download; the
        // log line below multiplies it by 100.
        entry->percent = task->fractionCompleted();
        if (m_isDebug)
            hls_log::line(QStringLiteral("pollProgress contentId=%1 state=%2 percent=%3% bytes=%4/%5 speed=%6B/s")
                              .arg(contentId)
                              .arg(int(task->state()))
                              .arg(entry->percent * 100, 0, 'f', 1)
                              .arg(received)
                              .arg(expected)
                              .arg(speed));
        emitProgress(contentId, speed);
    }
    // One save covers the whole round, however many tasks were polled.
    scheduleRegistrySave();
}

// Takes up the tasks of the last run and brings the registry in line with them. The constructor
// calls it once, after loadRegistry.
void HlsDownloadManager::reconnectExistingTasks()
{
    QFile file(sessionPath());
    QJsonArray tasks;
    // A missing or unreadable session gives an empty list, since each step of this chain turns a
    // failure into an empty value. The unfinished entries are then marked failed further down.
    if (file.open(QIODevice::ReadOnly))
        tasks = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("tasks")).toArray();
    hls_log::line(QStringLiteral("reconnectExistingTasks found %1 task(s) in the background session").arg(tasks.size()));
    for (const QJsonValue &value : std::as_const(tasks)) {
        const QString contentId = value[QStringLiteral("contentId")].toString();
        const QUrl url(value[QStringLiteral("url")].toString(), QUrl::StrictMode);
        if (contentId.isEmpty() || !hls_download_manager::isWebUrl(url)) {
            hls_log::line(QStringLiteral("reconnectExistingTasks a task has no contentId or address — cannot reattach"));
            continue;
        }
        // The first of two tasks with one id wins. A second would take its place in the map while
        // both worked in the same folder.
        if (m_activeTasks.contains(contentId)) continue;
        const bool suspended = value[QStringLiteral("suspended")].toBool();
        HlsDownloadTask *task = makeTask(contentId, url, value[QStringLiteral("qualityLabel")].toString());
        hls_log::line(QStringLiteral("reconnectExistingTasks reattaching contentId=%1 state=%2")
                          .arg(contentId)
                          .arg(suspended ? int(HlsDownloadTask::State::suspended) : int(HlsDownloadTask::State::running)));
        auto entry = m_registry.find(contentId);
        if (entry == m_registry.end()) {
            // The program ended after the task was saved but before the
            // entry's write landed: the download goes on under an entry made
            // again (its title, never shown, is what is lost).
            HlsDownloadEntry made;
            made.contentId = contentId;
            entry = m_registry.insert(contentId, made);
        }
        // A completed entry keeps its state even if the session still lists a task for it.
        if (entry->state != HlsDownloadState::completed)
            entry->state = suspended ? HlsDownloadState::paused : HlsDownloadState::downloading;
        // A paused task stays in m_activeTasks without being started, where a later resumeDownload
        // finds it.
        if (!suspended) task->resume();
    }
    // An unfinished entry that no task carries on would never move again (the
    // program ended between saving the entry and saving its task): it failed.
    bool orphaned = false;
    // Runs only after the loop above, when m_activeTasks holds each task that could be taken up.
    // Earlier, entries whose task was still to come would be marked failed.
    for (auto it = m_registry.begin(); it != m_registry.end(); ++it) {
        const HlsDownloadState state = it->state;
        if (m_activeTasks.contains(it.key()) || state == HlsDownloadState::completed || state == HlsDownloadState::failed
            || state == HlsDownloadState::removed)
            continue;
        hls_log::error(QStringLiteral("reconnectExistingTasks contentId=") + it.key() + QStringLiteral(" was ")
                       + hlsDownloadStateText(state) + QStringLiteral(" but has no task to go on with; marked failed"));
        it->state = HlsDownloadState::failed;
        orphaned = true;
    }
    // Once at start, and before anything new happens: written at once.
    if (!m_activeTasks.isEmpty() || orphaned) saveRegistry();
    if (!m_activeTasks.isEmpty()) startPollingIfNeeded();
}

void HlsDownloadManager::onTaskFinished(HlsDownloadTask *task, const HlsDownloadTask::Outcome &outcome)
{
    const QString contentId = task->taskDescription();
    // The task is still sending its signal, so it may only be deleted later. Its byte count and
    // folder can therefore still be read below.
    task->deleteLater();
    // A task that is no longer the one in the map has been replaced or dropped, and its end must
    // not remove its successor.
    if (m_activeTasks.value(contentId) != task) return;
    m_activeTasks.remove(contentId);
    m_lastPollBytes.remove(contentId);
    m_lastPollTimestamp.remove(contentId);
    saveSession();
    const auto entry = m_registry.find(contentId);
    if (entry == m_registry.end()) {
        if (m_isDebug)
            hls_log::line(QStringLiteral("didCompleteWithError contentId=") + contentId
                          + QStringLiteral(" has no registry entry (likely already deleted)"));
        return;
    }
    // A cancelled task changes neither the entry nor its saved state, and no event is sent.
    if (outcome.cancelled) {
        if (m_isDebug) hls_log::line(QStringLiteral("didCompleteWithError contentId=") + contentId + QStringLiteral(" cancelled"));
        return;
    }
    if (!outcome.error.isEmpty()) {
        hls_log::error(QStringLiteral("Download failed for contentId=") + contentId + QStringLiteral(": ") + outcome.error);
        // Only the state changes: the byte counts and the fraction keep their last values, and the
        // files stay until the download is deleted or started again.
        entry->state = HlsDownloadState::failed;
    } else {
        const qint64 received = task->countOfBytesReceived();
        if (m_isDebug)
            hls_log::line(QStringLiteral("didCompleteWithError contentId=%1 completed successfully, bytes=%2")
                              .arg(contentId)
                              .arg(received));
        // The folder is recorded together with the completed state, because localPlaylist needs
        // both before it gives a path.
        entry->bookmarkData = task->folder().toUtf8();
        entry->state = HlsDownloadState::completed;
        entry->percent = 1.0;
        entry->bytesDownloaded = received;
        // The expected size may have been off, so the total is set to what really arrived. With
        // 10,400 bytes expected and 10,000 received, both counts end at 10,000, which agrees with
        // the fraction of 1.0.
        entry->totalBytes = received;
    }
    // An end is on disk before App hears of it: a finished download must
    // never come back from a crash as an unfinished one.
    saveRegistry();
    emitProgress(contentId, 0);
}

// ---- deletion ----

bool HlsDownloadManager::removeInsideRoot(const QString &contentId, const QString &path)
{
    const QFileInfo target(path);
    // Nothing there counts as removed, so callers can pass the same folder twice or one that was
    // never made.
    if (!target.exists()) return true;
    // No write of the download's may land in the folder while it goes.
    m_fileWriter->waitForDone();
    const QString root = QFileInfo(downloadsDirectory()).canonicalFilePath();
    // Canonical paths have links and ".." resolved, so the comparison sees where the path really
    // leads. With the root "/data/downloads", the path "/data/downloads/../other" becomes
    // "/data/other" and is refused. The slash added to the root keeps a neighbour such as
    // "/data/downloads-old" from passing as a match.
    const QString canonical = target.canonicalFilePath();
    // Only what lies below the download folder, never the folder itself or
    // anything a link inside it points to.
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) || target.isSymLink()) {
        hls_log::error(QStringLiteral("deleteDownload contentId=") + contentId + QStringLiteral(" refused to remove ")
                       + path + QStringLiteral(": outside the download folder"));
        return false;
    }
    // Removes the canonical path, the one that was checked. A folder that could only be emptied in
    // part counts as not removed.
    const bool removed = target.isDir() ? QDir(canonical).removeRecursively() : QFile::remove(canonical);
    if (!removed)
        hls_log::error(QStringLiteral("deleteDownload contentId=") + contentId
                       + QStringLiteral(" failed to remove local file at ") + path + QStringLiteral(": not removed"));
    return removed;
}

// The task goes first, so that it writes nothing more, and the entry goes after the files, because
// it holds the path to them. The entry is removed even if some files could not be, and an unknown
// id passes through without an error.
void HlsDownloadManager::deleteDownload(const QString &contentId)
{
    const bool hadTask = m_activeTasks.contains(contentId);
    if (m_isDebug)
        hls_log::line(QStringLiteral("deleteDownload contentId=") + contentId + QStringLiteral(" hadActiveTask=")
                      + hls_download_manager::boolText(hadTask));
    dropTask(contentId);
    if (hadTask) saveSession();
    if (const auto it = m_registry.constFind(contentId); it != m_registry.constEnd() && it->bookmarkData)
        removeInsideRoot(contentId, QString::fromUtf8(*it->bookmarkData));
    // Also the files of a download that never finished.
    removeInsideRoot(contentId, folderFor(contentId));
    m_registry.remove(contentId);
    m_lastPollBytes.remove(contentId);
    m_lastPollTimestamp.remove(contentId);
    scheduleRegistrySave();
    // Sent last, so a listener that asks for the downloads in response no longer finds this one.
    emitRemoved(contentId);
}

#include "moc_hls_download_manager.cpp"
