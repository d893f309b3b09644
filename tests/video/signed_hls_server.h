#pragma once

#include "support/fake_api_service.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <atomic>
#include <functional>

namespace signed_hls {

// A short stream made by ffmpeg once per program: three video renditions
// (320x240, 240x180, 160x120) of ten seconds in one-second segments, below
// master.m3u8.
const QString &streamFolder();
// Two minutes of one rendition (160x120) in one-second segments, below
// live/, for a live stream published a segment a second.
const QString &liveFolder();

// The media server of signed playback addresses on the loopback service:
// GET /api/classes/<id>/playback mints an address
// <base>/media/master.m3u8?token=<t>&expires=<e> (the client plays it in
// path form), and the media below /bcdn_token=<t>&expires=<e>/media/ is
// served while its token is valid. Tokens can be revoked (an expired
// address), one file can be refused with 403 a number of times, and every
// token can be refused at once (a persistent refusal).
class SignedHlsServer {
public:
    // `nowSeconds` stamps the minted addresses' expiry (now + lifetime).
    SignedHlsServer(fake_api::FakeApiService &service, std::function<qint64()> nowSeconds, int lifetimeSeconds = 20);

    // Every address issued before the last one stops working (it expired).
    void expireAllButLast();
    // A fresh signed address in the path form the client plays.
    QString issueAddress();
    void refuseAll(bool refuse) { m_refuseAll = refuse; }
    // The next `times` requests for a file whose path ends in `suffix` get 403.
    void refuse(const QString &suffix, int times);
    // The next `times` requests for a file whose path ends in `suffix` get 500.
    void fail(const QString &suffix, int times);
    // Every media file is answered this much later (a slow media server).
    void setMediaDelay(int ms) { m_mediaDelayMs = ms; }
    int mintCount(const QString &classId) const;
    int mediaRequests() const { return m_mediaRequests; }
    int refusals() const { return m_refusals; }
    QString lastIssuedToken() const;
    // A fresh signed address of the live stream. The live stream goes on the
    // air when the server is made and publishes a segment a second; its
    // playlist keeps the last five and never ends.
    QString issueLiveAddress();
    // The live playlist answers with no segment until the class goes on the
    // air (the teacher has not started); it airs from then on.
    void holdOffTheAir(bool off);
    int livePlaylistRequests() const { return m_livePlaylistRequests; }
    // The plain address of the stream without any signature.
    QString plainUrl() const { return m_service.baseUrl() + QStringLiteral("/plain/master.m3u8"); }

private:
    fake_api::Reply serveMedia(const QString &file);
    fake_api::Reply serveLive(const QString &file);
    QString issueToken();

    fake_api::FakeApiService &m_service;
    std::function<qint64()> m_now;
    int m_lifetime;
    mutable QMutex m_lock;
    QSet<QString> m_valid;
    QString m_lastToken;
    int m_serial = 0;
    QHash<QString, int> m_refuse;
    QHash<QString, int> m_fail;
    std::atomic<bool> m_refuseAll{false};
    std::atomic<bool> m_offTheAir{false};
    std::atomic<int> m_livePlaylistRequests{0};
    std::atomic<int> m_mediaRequests{0};
    std::atomic<int> m_refusals{0};
    std::atomic<int> m_mediaDelayMs{0};
    std::atomic<qint64> m_liveSince;
};

} // namespace signed_hls
