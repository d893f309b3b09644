#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Playback times as every player surface writes them: "m:ss" (0:59, 10:05),
// and "h:mm:ss" from an hour on (1:02:05). Below zero reads as 0:00.
class PlaybackTime : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString format(qint64 seconds);
    Q_INVOKABLE static QString formatMs(qint64 ms) { return format(ms / 1000); }
};
