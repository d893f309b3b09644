#pragma once

#include "core/constants/settings.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Where the streaming site's embedded player comes from: its player script
// and its thumbnail address, the same for the class player and the shorts.
class SitePlayerSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl playerScript READ playerScript CONSTANT)
public:
    using QObject::QObject;

    static QUrl playerScript() { return QUrl(Settings::sitePlayerScriptUrl()); }
    // The video's still picture (JPEG) shown before the player plays.
    Q_INVOKABLE static QUrl thumbnail(const QString &videoId)
    {
        QString address = Settings::sitePlayerThumbnailUrl();
        return QUrl(address.replace(QLatin1String("%1"), QString::fromLatin1(QUrl::toPercentEncoding(videoId))));
    }
};
