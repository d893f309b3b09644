#include "hls_download_task.h"

#include "hls_disk_writer.h"
#include "utils/hls/hls_playlist_text.h"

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

constexpr int kTransferTimeoutMs = 30000;
const QString kPlanFile = QStringLiteral("plan.json");
const QString kIndexFile = QStringLiteral("index.m3u8");

std::chrono::milliseconds backoff(int attempt)
{
    return std::chrono::milliseconds(250 << std::min(attempt - 1, 4));
}

} // namespace hls_download_task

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
    for (auto it = m_running.cbegin(); it != m_running.cend(); ++it) bytes += it.key()->received();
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

QCoro::Task<QByteArray> HlsDownloadTask::fetchPlaylist(QUrl url)
{
    const QPointer<HlsDownloadTask> self(this);
    hls::PlaylistFetch how;
    how.maxAttempts = kMaxAttempts;
    how.inactivityMs = hls_download_task::kTransferTimeoutMs;
    how.wanted = [self] { return self && self->m_state != State::completed && self->m_state != State::canceling; };
    how.started = [self](QNetworkReply *reply) {
        // The task's end aborts the playlist read as well.
        if (self) QObject::connect(self, &HlsDownloadTask::finished, reply, &QNetworkReply::abort);
    };
    return hls::fetchPlaylist(m_network, std::move(url), std::move(how));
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
                if (!media) throw hls::FetchFailure{why};
                playlists.append({kIndexFile, media->playlist});
                resources = media->resources;
            } else {
                const hls_playlist::Master master = hls_playlist::parseMaster(top, m_url);
                if (master.variants.isEmpty()) throw hls::FetchFailure{QStringLiteral("the playlist lists no streams")};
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
                if (!video) throw hls::FetchFailure{why};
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
                    if (!sound) throw hls::FetchFailure{why};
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
            if (!savePlan(&why)) throw hls::FetchFailure{why};
        }
    } catch (const hls::FetchFailure &failure) {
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
        const qint64 maxBytes = qint64(r[QStringLiteral("maxBytes")].toDouble());
        if (hls::addressProblem(url) || maxBytes <= 0) return false;
        resources.append({url, name, maxBytes});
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
        resources.append(QJsonObject{{QStringLiteral("name"), r.localName},
                                     {QStringLiteral("url"), r.url.toString()},
                                     {QStringLiteral("maxBytes"), double(r.maxBytes)}});
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("playlists"), playlists},
                                                       {QStringLiteral("resources"), resources}})
                                 .toJson(QJsonDocument::Compact);
    // It holds the stream's signed addresses: for this user only. Lost, it is
    // made again from the playlists.
    QString why;
    if (!hls::replaceFile(pathOf(hls_download_task::kPlanFile), bytes, false, true, &why)) {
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
    auto *transfer = new hls::FileTransfer(m_network, fetch.resource.url, pathOf(fetch.resource.localName),
                                           fetch.resource.maxBytes, hls_download_task::kTransferTimeoutMs, 0, Clock::system(), this);
    m_running.insert(transfer, std::move(fetch));
    connect(transfer, &hls::FileTransfer::finished, this, [this, transfer] { onFetchFinished(transfer); });
    transfer->start();
}

void HlsDownloadTask::onFetchFinished(hls::FileTransfer *transfer)
{
    transfer->deleteLater();
    const auto it = m_running.find(transfer);
    if (it == m_running.end()) return;
    const Fetch fetch = std::move(*it);
    m_running.erase(it);
    const hls::TransferResult &result = transfer->result();
    const QString name = fetch.resource.localName;
    if (!result.ok()) {
        if (result.kind == hls::TransferResult::Kind::writeFailed) finishWith({false, result.text});
        else if (result.worthRetrying()) retryOrFail(fetch, result.text);
        else finishWith({false, name + QStringLiteral(": ") + result.text});
        return;
    }
    ++m_done;
    m_bytesDone += result.bytes;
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
    // Taken out first: the transfers' ends are no longer this task's business.
    const QHash<hls::FileTransfer *, Fetch> running = std::exchange(m_running, {});
    QList<Fetch> again;
    for (auto it = running.begin(); it != running.end(); ++it) {
        it.key()->disconnect(this);
        it.key()->abort();
        it.key()->deleteLater();
        again.append(*it);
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

#include "moc_hls_download_task.cpp"
