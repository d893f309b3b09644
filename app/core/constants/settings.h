#pragma once

#include <QString>

// Deployment values: compiled in, each overridable at run time by the
// environment variable of the same name (ZOLVANI_API_HOST_URL for apiHostUrl).
// Values are read once and kept; tests that change the environment call reload().
class Settings {
public:
#define ZV_SETTING_GETTER(name, env, value) static QString name();
#include "zolvani_settings.h"
    ZOLVANI_SETTINGS(ZV_SETTING_GETTER)
#undef ZV_SETTING_GETTER

    // The API root: apiHostUrl followed by "/api/".
    static QString apiRoot();
    // Where the challenge socket connects: its own setting when given, else
    // the origin (scheme, host and port, no path) of the challenge host.
    static QString challengeSocketBase();
    // The tenant number as the integer the service expects in JSON bodies.
    static int customerIdNumber();
    static QString appVersion();

    // The limits on what arrives from outside, read from their settings; a
    // value that is not a positive integer falls back to the compiled-in one.
    static qint64 apiAnswerLimitBytes();
    static qint64 pictureLimitBytes();
    static qint64 socketMessageLimitBytes();
    // Zero gives a connection up at its first failure; not a whole number: 10.
    static int socketReconnectionAttempts();
    static qint64 requestDeadlineMs();
    static int htmlDepthLimit();

    static void reload();
};
