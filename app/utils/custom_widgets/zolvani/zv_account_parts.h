#pragma once

#include "core/download/file_download_progress.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct ZvDangerButtonState {
    bool enabled = false; // reacts to taps
    double opacity = 1.0;
    bool spinner = false;
    bool operator==(const ZvDangerButtonState &) const = default;
};
ZvDangerButtonState zvDangerButtonState(bool hasTap, bool busy);

// The section title's link shows only with both a caption and an action.
bool zvSectionLinkShown(const QString &actionLabel, bool hasAction);

struct ZvDownloadProgress {
    bool known = false; // a total of at least one byte
    double fraction = 0; // 0..1, when known
    int percent = 0;     // when known
    QString centreText;  // "<percent>%" when known, else empty (the download symbol)
    QString bytesText;   // "<received> of <total>" or "<received> downloaded"
    bool operator==(const ZvDownloadProgress &) const = default;
};
ZvDownloadProgress zvDownloadProgress(qint64 received, std::optional<qint64> total);

// The account parts' and download view's decisions, for QML.
class ZvAccountKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // {enabled, opacity, spinner}
    Q_INVOKABLE QVariantMap dangerButton(bool hasTap, bool busy) const;
    Q_INVOKABLE bool sectionLinkShown(const QString &actionLabel, bool hasAction) const
    {
        return zvSectionLinkShown(actionLabel, hasAction);
    }
    // {known, fraction, percent, centreText, bytesText}; `total` may be
    // undefined or null.
    Q_INVOKABLE QVariantMap downloadProgress(const QVariant &received, const QVariant &total) const;
    Q_INVOKABLE QString formatBytes(double bytes) const;
};
