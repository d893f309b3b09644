#pragma once

#include "model/shorts/shorts_list_response.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace shorts_overlay {

// 999, 1K, 1.5K, 12K, 999K, 2.4M. A negative count (a service fault) shows 0.
QString formatLikeCount(qint64 n);
// v = n / unit; one decimal below 10 when not whole, else the whole part.
QString formatCompactCount(qint64 n, qint64 unit, const QString &suffix);
// Whole minutes, ":", two-digit seconds; no hour part (75:05).
QString formatTime(qint64 ms);
// The chip over a short's texts: its topic on the topic's colour, else its
// category's trimmed name on the palette's default brown; empty shows none.
struct Chip {
    QString text;
    QColor color;
};
Chip chipOf(const ShortsData &shortData);

} // namespace shorts_overlay

// The overlay's formatting, for its QML.
class ShortsOverlayLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString likeCount(double n);
    // "0:07 / 1:15" parts: position and duration in milliseconds.
    Q_INVOKABLE static QString time(double ms);
    // The progress line's fill, 0 to 1; negative when no line shows.
    Q_INVOKABLE static double fraction(const QVariant &progress);
};
