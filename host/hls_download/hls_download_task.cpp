#include "hls_download_task.h"

#include "hls_disk_writer.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <chrono>
#include <cstdio>

namespace hls_download_task {

constexpr qint64 kPlaylistLimit = 8 * 1024 * 1024;
constexpr int kTransferTimeoutMs = 30000;
const QString kPlanFile = QStringLiteral("plan.json");
const QString kIndexFile = QStringLiteral("index.m3u8");

QNetworkRequest requestFor(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

int httpStatus(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool succeeded(QNetworkReply *reply)
{
    const int status = httpStatus(reply);
    return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

// Server trouble and lost connections pass; a refusal (403, 404, ...) does not.
bool worthRetrying(QNetworkReply *reply)
{
    const int status = httpStatus(reply);
    if (status >= 500 || status == 408 || status == 429) return true;
    if (status != 0) return false;
    return reply->error() != QNetworkReply::OperationCanceledError;
}

// The failure without the address: Qt's own error texts quote the signed URL.
QString describe(QNetworkReply *reply)
{
    const int status = httpStatus(reply);
    if (status != 0 && (status < 200 || status >= 300)) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QStringLiteral("HTTP %1%2").arg(status).arg(reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
    }
    const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
    return QStringLiteral("network error %1").arg(key ? QString::fromLatin1(key) : QString::number(reply->error()));
}

std::chrono::milliseconds backoff(int attempt)
{
    return std::chrono::milliseconds(250 << std::min(attempt - 1, 4));
}

} // namespace hls_download_task

bool hlsReplaceFile(const QString &path, const QByteArray &bytes, bool durable, bool privateFile, QString *error)
{
    if (durable) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            *error = file.errorString();
            return false;
        }
        if (privateFile) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }
    QFile file(path + QStringLiteral(".new"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file.errorString();
        return false;
    }
    if (privateFile) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = written ? QStringLiteral("cannot replace the file") : file.errorString();
        file.remove();
        return false;
    }
    return true;
}

HlsDownloadTask::HlsDownloadTask(QNetworkAccessManager &network, HlsDiskWriter &diskWriter, QString contentId,
                                 QUrl url, QString qualityLabel, QString folder, QObject *parent)
    : QObject(parent), m_network(network), m_diskWriter(diskWriter), m_contentId(std::move(contentId)), m_url(std::move(url)),
      m_qualityLabel(std::move(qualityLabel)), m_folder(std::move(folder))
{
    qRegisterMetaType<HlsDownloadTask::Outcome>();
}

HlsDownloadTask::~HlsDownloadTask()
{
    abortAll(false);
    m_planned.set();
}

QString HlsDownloadTask::pathOf(const QString &name) const { return m_folder + QLatin1Char('/') + name; }

void HlsDownloadTask::resume()
{
    if (m_state != State::suspended) return;
    m_state = State::running;
    if (!m_hasPlan) {
        if (!m_preparing) prepare();
        return;
    }
    startPending();
    completeIfDone();
}

void HlsDownloadTask::suspend()
{
    if (m_state != State::running) return;
    m_state = State::suspended;
    abortAll(true);
}

void HlsDownloadTask::cancel()
{
    if (m_state == State::completed) return;
    m_state = State::canceling;
    finishWith({true, {}});
}

qint64 HlsDownloadTask::countOfBytesReceived() const
{
    qint64 bytes = m_bytesDone;
    for (const Running &running : m_running) bytes += running.bytes;
    return bytes;
}

qint64 HlsDownloadTask::countOfBytesExpectedToReceive() const
{
    const qsizetype total = m_resources.size();
    if (!m_hasPlan || total == 0) return -1;
    if (m_done == total) return m_bytesDone;
    if (m_done == 0) return -1;
    return std::max(countOfBytesReceived(), qint64(double(m_bytesDone) / m_done * double(total)));
}

double HlsDownloadTask::fractionCompleted() const
{
    if (!m_hasPlan || m_resources.isEmpty()) return 0.0;
    return double(m_done) / double(m_resources.size());
}

QCoro::Task<QByteArray> hlsFetchPlaylist(QNetworkAccessManager &network, QUrl url, std::function<bool()> wanted,
                                         std::function<void(QNetworkReply *)> started)
{
    using namespace hls_download_task;
    for (int attempt = 1;; ++attempt) {
        QNetworkReply *reply = network.get(requestFor(url));
        auto tooLarge = std::make_shared<bool>(false);
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64) {
            if (received > kPlaylistLimit) {
                *tooLarge = true;
                reply->abort();
            }
        });
        if (started) started(reply);
        co_await qCoro(reply, &QNetworkReply::finished);
        reply->deleteLater();
        if (!wanted()) throw HlsFetchFailure{QStringLiteral("cancelled")};
        if (*tooLarge) throw HlsFetchFailure{QStringLiteral("the playlist is larger than allowed")};
        if (succeeded(reply)) co_return reply->readAll();
        if (!worthRetrying(reply) || attempt >= HlsDownloadTask::kMaxAttempts)
            throw HlsFetchFailure{QStringLiteral("playlist: ") + describe(reply)};
        co_await QCoro::sleepFor(backoff(attempt));
        if (!wanted()) throw HlsFetchFailure{QStringLiteral("cancelled")};
    }
}

QCoro::Task<QByteArray> HlsDownloadTask::fetchPlaylist(QUrl url)
{
    const QPointer<HlsDownloadTask> self(this);
    return hlsFetchPlaylist(
        m_network, std::move(url),
        [self] { return self && self->m_state != State::completed && self->m_state != State::canceling; },
        [self](QNetworkReply *reply) {
            // The task's end aborts the playlist read as well.
            if (self) QObject::connect(self, &HlsDownloadTask::finished, reply, &QNetworkReply::abort);
        });
}

QCoro::Task<> HlsDownloadTask::prepare()
{
    using namespace hls_download_task;
    const QPointer<HlsDownloadTask> self(this);
    m_preparing = true;
    QString error;
    try {
        if (!loadPlan()) {
            const QByteArray top = co_await fetchPlaylist(m_url);
            QList<Playlist> playlists;
            QList<hls_playlist::Resource> resources;
            QString why;
            if (hls_playlist::isMediaPlaylist(top)) {
                const auto media = hls_playlist::localMedia(top, m_url, QString(), &why);
                if (!media) throw HlsFetchFailure{why};
                playlists.append({kIndexFile, media->playlist});
                resources = media->resources;
            } else {
                const hls_playlist::Master master = hls_playlist::parseMaster(top, m_url);
                if (master.variants.isEmpty()) throw HlsFetchFailure{QStringLiteral("the playlist lists no streams")};
                int index = hls_playlist::resolveVariant(master.variants, m_qualityLabel);
                if (index >= 0) {
                    m_chosen = master.variants[index];
                } else {
                    // No variant at or below the asked height: take the best one offered.
                    index = 0;
                    for (int i = 1; i < master.variants.size(); ++i)
                        if (master.variants[i].peakBitRate.value_or(0) > master.variants[index].peakBitRate.value_or(0))
                            index = i;
                }
                const hls_playlist::Variant variant = master.variants[index];
                const QByteArray body = co_await fetchPlaylist(variant.uri);
                const auto video = hls_playlist::localMedia(body, variant.uri, QStringLiteral("v_"), &why);
                if (!video) throw HlsFetchFailure{why};
                resources = video->resources;
                const hls_playlist::AudioRendition *audio = nullptr;
                for (const hls_playlist::AudioRendition &a : master.audio)
                    if (!variant.audioGroup.isEmpty() && a.groupId == variant.audioGroup && (!audio || a.isDefault))
                        if (!audio || !audio->isDefault) audio = &a;
                if (!audio) {
                    playlists.append({kIndexFile, video->playlist});
                } else {
                    const hls_playlist::AudioRendition rendition = *audio;
                    const QByteArray audioBody = co_await fetchPlaylist(rendition.uri);
                    const auto sound = hls_playlist::localMedia(audioBody, rendition.uri, QStringLiteral("a_"), &why);
                    if (!sound) throw HlsFetchFailure{why};
                    resources += sound->resources;
                    QByteArray tag = rendition.tagLine;
                    const qsizetype at = tag.indexOf("URI=\"");
                    const qsizetype end = at < 0 ? -1 : tag.indexOf('"', at + 5);
                    if (end > at) tag.replace(at + 5, end - at - 5, "audio.m3u8");
                    playlists.append({QStringLiteral("video.m3u8"), video->playlist});
                    playlists.append({QStringLiteral("audio.m3u8"), sound->playlist});
                    playlists.append({kIndexFile, "#EXTM3U\n" + tag + '\n' + variant.tagLine + "\nvideo.m3u8\n"});
                }
            }
            m_playlists = playlists;
            m_resources = resources;
            if (!savePlan(&why)) throw HlsFetchFailure{why};
        }
    } catch (const HlsFetchFailure &failure) {
        error = failure.text;
    }
    if (!self) co_return;
    m_preparing = false;
    if (m_state == State::completed || m_state == State::canceling) co_return;
    if (!error.isEmpty()) {
        finishWith({false, error});
        co_return;
    }
    m_hasPlan = true;
    m_done = 0;
    m_bytesDone = 0;
    m_pending.clear();
    for (const hls_playlist::Resource &resource : std::as_const(m_resources)) {
        const QFileInfo present(pathOf(resource.localName));
        if (present.isFile()) {
            ++m_done;
            m_bytesDone += present.size();
        } else {
            m_pending.append({resource, 0});
        }
    }
    m_planned.set();
    if (m_state == State::running) startPending();
    writePlaylists();
    completeIfDone();
}

void HlsDownloadTask::writePlaylists()
{
    m_playlistWrites = int(m_playlists.size());
    for (const Playlist &playlist : std::as_const(m_playlists)) {
        const QString name = playlist.name;
        m_diskWriter.replace(pathOf(name), playlist.body, false, this, [this, name](const QString &error) {
            --m_playlistWrites;
            // No use fetching the rest of a download that could never be played.
            if (!error.isEmpty()) finishWith({false, QStringLiteral("cannot write %1: %2").arg(name, error)});
            else completeIfDone();
        });
    }
}

bool HlsDownloadTask::loadPlan()
{
    QFile file(pathOf(hls_download_task::kPlanFile));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QJsonObject plan = QJsonDocument::fromJson(file.readAll()).object();
    QList<Playlist> playlists;
    QList<hls_playlist::Resource> resources;
    for (const QJsonValue &p : plan.value(QStringLiteral("playlists")).toArray()) {
        const QString name = p[QStringLiteral("name")].toString();
        if (name.isEmpty() || name.contains(QLatin1Char('/'))) return false;
        playlists.append({name, p[QStringLiteral("body")].toString().toUtf8()});
    }
    for (const QJsonValue &r : plan.value(QStringLiteral("resources")).toArray()) {
        const QString name = r[QStringLiteral("name")].toString();
        const QUrl url(r[QStringLiteral("url")].toString());
        // The plan names files of this folder only.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.'))) return false;
        if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return false;
        resources.append({url, name});
    }
    if (playlists.isEmpty() || resources.isEmpty()) return false;
    m_playlists = playlists;
    m_resources = resources;
    return true;
}

bool HlsDownloadTask::savePlan(QString *error)
{
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot create the download folder");
        return false;
    }
    QJsonArray playlists, resources;
    for (const Playlist &p : std::as_const(m_playlists))
        playlists.append(QJsonObject{{QStringLiteral("name"), p.name}, {QStringLiteral("body"), QString::fromUtf8(p.body)}});
    for (const hls_playlist::Resource &r : std::as_const(m_resources))
        resources.append(QJsonObject{{QStringLiteral("name"), r.localName}, {QStringLiteral("url"), r.url.toString()}});
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("playlists"), playlists},
                                                       {QStringLiteral("resources"), resources}})
                                 .toJson(QJsonDocument::Compact);
    // It holds the stream's signed addresses: for this user only. Lost, it is
    // made again from the playlists.
    QString why;
    if (!hlsReplaceFile(pathOf(hls_download_task::kPlanFile), bytes, false, true, &why)) {
        *error = QStringLiteral("cannot write the download plan: ") + why;
        return false;
    }
    return true;
}

void HlsDownloadTask::startPending()
{
    while (m_state == State::running && m_running.size() + m_retryTimers < kParallelFetches && !m_pending.isEmpty())
        startFetch(m_pending.takeFirst());
}

void HlsDownloadTask::startFetch(Fetch fetch)
{
    auto file = std::make_shared<QFile>(pathOf(fetch.resource.localName + QStringLiteral(".part")));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        finishWith({false, QStringLiteral("cannot write %1: %2").arg(fetch.resource.localName, file->errorString())});
        return;
    }
    QNetworkReply *reply = m_network.get(hls_download_task::requestFor(fetch.resource.url));
    m_running.insert(reply, Running{std::move(fetch), std::move(file), 0});
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        const auto it = m_running.find(reply);
        if (it == m_running.end() || !hls_download_task::succeeded(reply)) return;
        const QByteArray data = reply->readAll();
        if (it->file->write(data) != data.size()) {
            const QString why = QStringLiteral("cannot write %1: %2").arg(it->fetch.resource.localName, it->file->errorString());
            finishWith({false, why});
            return;
        }
        it->bytes += data.size();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFetchFinished(reply); });
}

void HlsDownloadTask::onFetchFinished(QNetworkReply *reply)
{
    const auto it = m_running.find(reply);
    if (it == m_running.end()) return;
    Running running = std::move(*it);
    m_running.erase(it);
    reply->deleteLater();
    const QString name = running.fetch.resource.localName;
    if (!hls_download_task::succeeded(reply)) {
        running.file->remove();
        if (hls_download_task::worthRetrying(reply)) retryOrFail(running.fetch, hls_download_task::describe(reply));
        else finishWith({false, name + QStringLiteral(": ") + hls_download_task::describe(reply)});
        return;
    }
    const QByteArray rest = reply->readAll();
    if (running.file->write(rest) != rest.size() || !running.file->flush()) {
        const QString why = QStringLiteral("cannot write %1: %2").arg(name, running.file->errorString());
        running.file->remove();
        finishWith({false, why});
        return;
    }
    running.bytes += rest.size();
    running.file->close();
    const QString target = pathOf(name);
    QFile::remove(target);
    if (!running.file->rename(target)) {
        const QString why = QStringLiteral("cannot write %1: %2").arg(name, running.file->errorString());
        running.file->remove();
        finishWith({false, why});
        return;
    }
    ++m_done;
    m_bytesDone += running.bytes;
    startPending();
    completeIfDone();
}

void HlsDownloadTask::retryOrFail(Fetch fetch, const QString &why)
{
    if (++fetch.attempt >= kMaxAttempts) {
        finishWith({false, fetch.resource.localName + QStringLiteral(": ") + why});
        return;
    }
    ++m_retryTimers;
    QTimer::singleShot(hls_download_task::backoff(fetch.attempt), this, [this, fetch] {
        --m_retryTimers;
        if (m_state == State::completed || m_state == State::canceling) return;
        m_pending.prepend(fetch);
        startPending();
    });
}

void HlsDownloadTask::abortAll(bool requeue)
{
    // Taken out first: abort() reports the end of the reply at once.
    const QHash<QNetworkReply *, Running> running = std::exchange(m_running, {});
    QList<Fetch> again;
    for (auto it = running.begin(); it != running.end(); ++it) {
        QNetworkReply *reply = it.key();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        it->file->close();
        it->file->remove();
        again.append(it->fetch);
    }
    if (requeue) m_pending = again + m_pending;
}

void HlsDownloadTask::finishWith(const Outcome &outcome)
{
    if (m_state == State::completed) return;
    m_state = State::completed;
    abortAll(false);
    m_pending.clear();
    m_planned.set();
    emit finished(outcome);
}

void HlsDownloadTask::completeIfDone()
{
    if (m_state != State::running || !m_hasPlan || m_done < m_resources.size() || !m_running.isEmpty()
        || m_playlistWrites > 0)
        return;
    // The plan is the only place that holds the signed addresses; done with it.
    QFile::remove(pathOf(hls_download_task::kPlanFile));
    finishWith({});
}
