#pragma once

#include "core/async/awaitable_value.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <optional>

// What a HEAD request told of a file: its size in bytes, when it said one.
struct FileMetadata {
    std::optional<qint64> sizeBytes;
    // "2 KB", "1.5 MB"…; none unless the size is known and above 0.
    std::optional<QString> sizeLabel() const;
    bool operator==(const FileMetadata &) const = default;
};

// The sizes of files the channel shows, asked once per address for the life
// of the process and shared by every caller (a failed probe is remembered
// too, so a dead address is not asked again). A plain HEAD request with its
// own client: the address is the service's file host, never the API, so no
// token goes with it. Only web addresses are asked.
class FileSizeProbe : public QObject {
    Q_OBJECT
public:
    static FileSizeProbe &instance();
    // Tests: a probe of their own.
    explicit FileSizeProbe(QObject *parent = nullptr);

    AwaitableValue<FileMetadata> metadataFor(const QString &address);
    // The label once the probe of the address has answered; none before.
    std::optional<QString> knownSizeLabel(const QString &address) const;

signals:
    void probed(const QString &address);

private:
    QNetworkAccessManager m_network;
    QHash<QString, AwaitableValue<FileMetadata>> m_probes;
    QHash<QString, FileMetadata> m_known;
};
