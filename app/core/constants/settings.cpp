/*
 * Each named setting is a lookup that prefers the environment to the compiled-in text and keeps
 * the answer in one cache behind a mutex. The typed getters parse those texts on every call and
 * fall back to a fixed number when the text does not fit.
 */
#include "core/constants/settings.h"

#include <QHash>
#include <QMutex>
#include <QUrl>

namespace {

// Read from every thread: the class downloads fetch their files on one of
// their own and read the request deadline there.
struct SettingsCache {
    QMutex lock;
    QHash<QString, QString> values;
    bool loaded = false;
};

SettingsCache &cache()
{
    static SettingsCache c;
    return c;
}

// The lock is held from the check of the flag to the insert, so threads asking together cannot see
// a half-cleared cache.
QString lookup(const char *env, const char *compiled)
{
    SettingsCache &c = cache();
    const QMutexLocker locked(&c.lock);
    if (!c.loaded) {
        c.values.clear();
        c.loaded = true;
    }
    const QString key = QString::fromLatin1(env);
    auto it = c.values.constFind(key);
    if (it != c.values.constEnd()) return *it;
    // A variable that is set but empty still wins over the compiled-in value.
    QString value = qEnvironmentVariableIsSet(env) ? qEnvironmentVariable(env)
                                                   : QString::fromUtf8(compiled);
    c.values.insert(key, value);
    return value;
}

} // namespace

#define ZV_SETTING_DEFINE(name, env, value) \
    QString Settings::name() { return lookup(env, value); }
ZOLVANI_SETTINGS(ZV_SETTING_DEFINE)
#undef ZV_SETTING_DEFINE

QString Settings::apiRoot()
{
    // All trailing slashes go first, so a host ending in two of them still gets exactly one before
    // "api".
    QString host = apiHostUrl();
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host + QStringLiteral("/api/");
}

QString Settings::challengeSocketBase()
{
    const QString own = challengeSocketUrl().trimmed();
    if (!own.isEmpty()) return own;
    const QUrl host(challengeHostUrl());
    return host.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

int Settings::customerIdNumber()
{
    bool ok = false;
    const int id = customerId().toInt(&ok);
    return ok ? id : 781;
}

namespace {

// With a fallback of 128, " 42 " gives 42, while "0", "-5" and "12kb" give 128.
qint64 positiveOr(const QString &text, qint64 fallback)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

qint64 Settings::apiAnswerLimitBytes() { return positiveOr(maxApiAnswerBytes(), 32ll << 20); }
qint64 Settings::pictureLimitBytes() { return positiveOr(maxPictureBytes(), 25ll << 20); }
qint64 Settings::socketMessageLimitBytes() { return positiveOr(maxSocketMessageBytes(), 4ll << 20); }
int Settings::socketReconnectionAttempts()
{
    bool ok = false;
    const int value = socketReconnectAttempts().trimmed().toInt(&ok);
    // Zero is a valid answer here, which is why positiveOr is not used.
    return ok && value >= 0 ? value : 10;
}
qint64 Settings::requestDeadlineMs() { return positiveOr(requestDeadline(), 120000); }
// The cap is applied in 64 bits before narrowing to int: "5000" gives 4096.
int Settings::htmlDepthLimit() { return int(qMin<qint64>(positiveOr(htmlMaxDepth(), 128), 4096)); }

QString Settings::appVersion() { return QStringLiteral(ZOLVANI_VERSION); }

// Only lowers the flag; the next lookup clears the old values under the same lock.
void Settings::reload()
{
    const QMutexLocker locked(&cache().lock);
    cache().loaded = false;
}
