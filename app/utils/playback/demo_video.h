#pragma once

#include "response/course_catalogue/home_course_records.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A course's sample class as the course records describe it.
struct DemoVideoLink {
    QString id;
    QString title;
    QString url;
    bool isChat = false;
    bool isYoutubeRedirect = false;
    // From a course record's demo entry (`id`, `title`, `url`, `isChat`, `isYoutubeRedirect`).
    static DemoVideoLink fromMap(const QVariantMap &map);
    // From a course record's demo video; its missing texts read as empty.
    static DemoVideoLink fromRecord(const DemoVideo &demo);
};

// A YouTube demo marked for redirecting opens in the browser; every other
// demo plays in the class player.
bool demoOpensOutside(const DemoVideoLink &demo);
void playDemoVideo(const QString &courseId, const QString &courseName, const DemoVideoLink &demo);

// QML: `DemoVideoLauncher.play(courseId, courseName, demo)`.
class DemoVideoLauncher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    Q_INVOKABLE void play(const QString &courseId, const QString &courseName, const QVariantMap &demo);
    Q_INVOKABLE bool opensOutside(const QVariantMap &demo) const;
};
