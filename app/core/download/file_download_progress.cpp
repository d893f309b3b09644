/*
 * Turns byte counts into a fraction and a label, and announces a progress value to its listeners
 * only when it really changed.
 */
#include "core/download/file_download_progress.h"

#include <algorithm>
#include <cmath>

std::optional<double> FileDownloadProgress::fraction() const
{
    if (!total || *total <= 0) return std::nullopt;
    // More bytes than announced still gives 1.0: 120 of 100 is clamped.
    return std::clamp(double(received) / double(*total), 0.0, 1.0);
}

QString FileDownloadProgress::formatBytes(qint64 bytes)
{
    constexpr qint64 kib = 1024;
    constexpr qint64 mib = kib * 1024;
    constexpr qint64 gib = mib * 1024;
    if (bytes <= 0) return QStringLiteral("0 KB");
    // Rounded to the nearest whole number: 1536 bytes are 1.5 KiB and read "2 KB".
    if (bytes < mib) return QString::number(qint64(std::round(double(bytes) / kib))) + QStringLiteral(" KB");
    if (bytes < gib) return QString::number(double(bytes) / mib, 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / gib, 'f', 2) + QStringLiteral(" GB");
}

FileDownloadProgressValue::FileDownloadProgressValue(QObject *parent) : QObject(parent) {}

void FileDownloadProgressValue::setValue(const FileDownloadProgress &value)
{
    if (m_value == value) return;
    m_value = value;
    emit changed();
}

#include "moc_file_download_progress.cpp"
