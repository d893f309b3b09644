#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// How far a file transfer has come: bytes received and, once the server said
// it, the bytes expected. Immutable.
struct FileDownloadProgress {
    qint64 received = 0;
    std::optional<qint64> total;

    // Received over total, clamped to 0..1; none while the total is unknown or 0.
    std::optional<double> fraction() const;
    // The one formatter of byte sizes: "0 KB", whole KB below 1 MiB, MB with
    // one decimal below 1 GiB, GB with two decimals above.
    static QString formatBytes(qint64 bytes);

    bool operator==(const FileDownloadProgress &) const = default;
};

// A FileDownloadProgress that tells its listeners when it changes: what a
// progress view follows while a PDF downloads.
class FileDownloadProgressValue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed out by the download managers")
    Q_PROPERTY(qint64 received READ received NOTIFY changed)
    // 0 while the total is unknown.
    Q_PROPERTY(qint64 total READ total NOTIFY changed)
    Q_PROPERTY(bool hasFraction READ hasFraction NOTIFY changed)
    // 0 while there is no fraction.
    Q_PROPERTY(double fraction READ fractionOrZero NOTIFY changed)
    Q_PROPERTY(QString receivedLabel READ receivedLabel NOTIFY changed)
public:
    explicit FileDownloadProgressValue(QObject *parent = nullptr);

    const FileDownloadProgress &value() const { return m_value; }
    void setValue(const FileDownloadProgress &value);

    qint64 received() const { return m_value.received; }
    qint64 total() const { return m_value.total.value_or(0); }
    bool hasFraction() const { return m_value.fraction().has_value(); }
    double fractionOrZero() const { return m_value.fraction().value_or(0.0); }
    QString receivedLabel() const { return FileDownloadProgress::formatBytes(m_value.received); }

signals:
    void changed();

private:
    FileDownloadProgress m_value;
};
