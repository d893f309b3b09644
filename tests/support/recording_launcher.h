#pragma once

// The desktop's applications cannot run in a test: a link launcher that
// records what reached the desktop's side (after the launcher's own checks)
// and answers as the test says.
#include "utils/links/link_launcher.h"

#include <QSet>
#include <QStringList>
#include <QUrl>

class RecordingLauncher : public LinkLauncher {
public:
    // canLaunch says yes to every address while `openAll` is set, else only
    // to the schemes in `openable`.
    bool openAll = true;
    QSet<QString> openable;
    // What launching answers, and launching outside the program.
    bool opens = true;
    bool externalOpens = true;
    QStringList asked, launched;

protected:
    bool hasHandler(const QUrl &url) override
    {
        asked << url.toString();
        return openAll || openable.contains(url.scheme());
    }
    bool open(const QUrl &url, bool external) override
    {
        launched << url.toString();
        return opens && (!external || externalOpens);
    }
};
