#pragma once

#include "network/cancel_token.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

// The byte size of each quality of an HLS stream, measured by sampling the
// sizes of its segments (HEAD requests) and extrapolating over its duration.
// Better than the declared bit rate, which is a peak.
class HlsRenditionSize {
public:
    using Sizes = QMap<QString, double>; // "720p" -> mebibytes with one decimal

    // The label of the one quality of a stream addressed by its media playlist.
    static QString singleQuality() { return QStringLiteral("Default"); }

    // Fills `sizes` entry by entry as renditions are measured; the caller
    // reads it whenever it stops waiting and then cancels `token`, which
    // ends what is still asked. Only https addresses (and loopback http) are
    // measured. Fails only when the master playlist cannot be fetched.
    static QCoro::Task<> measure(QString url, std::shared_ptr<Sizes> sizes, CancelToken token);

    // The estimate for one media playlist: the exact sum of its byte ranges,
    // or the sampled rate (plus 1.5 standard errors) over its duration,
    // capped by the declared bandwidth. None when it cannot be told.
    static std::optional<qint64> estimate(const QList<std::pair<double, std::optional<qint64>>> &samples,
                                          double totalSeconds, qint64 bandwidth);
    // The positions of at most 16 samples spread evenly over `count` segments.
    static QList<int> sampleEvenly(int count);
};

// The duration of a stream in milliseconds, from its (first variant's)
// media playlist; 0 when the playlists do not tell.
class HlsPlaylistDuration {
public:
    static QCoro::Task<qint64> read(QString url);
    static qint64 mediaDurationMs(const QByteArray &text);
    static std::optional<QString> firstVariant(const QByteArray &text);
};
