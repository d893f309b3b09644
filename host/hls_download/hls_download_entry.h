#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// The state of one download; its text is what the registry file, the channel
// and the log lines carry.
enum class HlsDownloadState { queued, downloading, completed, failed, paused, removing, removed };

QString hlsDownloadStateText(HlsDownloadState state);
// Exactly the seven texts, case-sensitive.
std::optional<HlsDownloadState> hlsDownloadStateFromText(const QString &text);

// One download, keyed in the registry by its content id.
struct HlsDownloadEntry {
    QString contentId;
    QString title;
    HlsDownloadState state = HlsDownloadState::queued;
    double percent = 0.0; // a fraction, 0.0 to 1.0
    qint64 bytesDownloaded = 0;
    qint64 totalBytes = 0;
    // Where the finished download lies on disk (the folder's path, UTF-8);
    // absent until the download has finished.
    std::optional<QByteArray> bookmarkData;

    // What the channel replies and events carry; never the title or the bookmark.
    QVariantMap toMap(qint64 speedBps = 0) const;

    QJsonObject toJson() const;
    // Empty, with `error` set, when a member is missing, of the wrong type or
    // not one of the state texts.
    static std::optional<HlsDownloadEntry> fromJson(const QJsonObject &object, QString *error);

    bool operator==(const HlsDownloadEntry &) const = default;
};

// The event sent when a download has been deleted.
QVariantMap hlsRemovedEventMap(const QString &contentId);
