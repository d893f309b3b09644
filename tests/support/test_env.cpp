/*
 * Keeps tests apart from one another and from the user's folders: a home for the process,
 * environment changes undone at scope end, a listener that catches those left behind, and a data
 * folder per test. The process-wide state sits in function-local statics, made on first use.
 * ScopedSetting and the listener follow their environment changes with Settings::reload(); a plain
 * ScopedEnv does not. isolateProcessHome() belongs before the first test, or the listener would
 * take the new HOME for a leak and put the old one back.
 */
#include "support/test_env.h"

#include "core/constants/settings.h"
#include "persistence/preference_store.h"
#include "persistence/secret_store.h"
#include "persistence/user_data_helper.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace test_env {

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    // A condition that already holds returns here without any event being processed.
    if (condition()) return true;
    const QDeadlineTimer deadline(timeoutMs);
    // Wakes the sleep below for the second look and for the deadline.
    QTimer lookAgain;
    // A timeout of 10000 gives 50 ms, one of 20 gives 20 ms, and 0 or less gives 1 ms, so a short
    // wait does not oversleep to the full look-again interval.
    lookAgain.setInterval(std::min(kLookAgainMs, std::max(1, timeoutMs)));
    lookAgain.start();
    while (true) {
        // WaitForMoreEvents blocks until something arrives and knows nothing of the deadline;
        // without the running timer a quiet thread would sleep here past it.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // processEvents() leaves DeferredDelete events queued, so they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (condition()) return true;
        // Checked after the condition, so one that came true during the last sleep still counts,
        // even if the time ran out meanwhile.
        if (deadline.hasExpired()) return false;
    }
}

namespace test_env_home {
std::unique_ptr<QTemporaryDir> &folder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace test_env_home

void isolateProcessHome()
{
    auto &dir = test_env_home::folder();
    // Later calls keep the first folder: paths already handed out stay valid.
    if (dir) return;
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zolvani-test-home-XXXXXX"));
    // Ends the process, as going on would leave the tests in the user's real home.
    if (!dir->isValid()) qFatal("The test process could not make its home folder");
    const QString home = dir->path();
    const struct {
        const char *name;
        const char *sub;
    } folders[] = {{"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"},
                   {"XDG_CACHE_HOME", "/.cache"},   {"XDG_STATE_HOME", "/.local/state"},
                   {"XDG_RUNTIME_DIR", "/runtime"}};
    qputenv("HOME", QFile::encodeName(home));
    for (const auto &folder : folders) {
        const QString path = home + QLatin1String(folder.sub);
        QDir().mkpath(path);
        qputenv(folder.name, QFile::encodeName(path));
    }
    // The runtime folder must be private to the user, as the session's is.
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString processHome()
{
    const auto &dir = test_env_home::folder();
    return dir ? dir->path() : QString();
}

ScopedEnv::ScopedEnv(const char *name, const std::optional<QByteArray> &value) : m_name(name)
{
    // Asks for presence first: a variable set to an empty value comes back empty, while one that
    // was absent is unset again.
    if (qEnvironmentVariableIsSet(name)) m_previous = qgetenv(name);
    if (value) qputenv(name, *value);
    else qunsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_previous) qputenv(m_name.constData(), *m_previous);
    else qunsetenv(m_name.constData());
}

ScopedSetting::ScopedSetting(const char *name, const std::optional<QByteArray> &value)
    : m_name(name), m_env(std::make_unique<ScopedEnv>(name, value))
{
    Settings::reload();
}

ScopedSetting::~ScopedSetting()
{
    // The variable first, then the settings read from it.
    m_env.reset();
    Settings::reload();
}

void ScopedSetting::set(const std::optional<QByteArray> &value)
{
    // Writes past m_env on purpose: m_env still holds the value from before the constructor, and
    // the destructor restores that one.
    if (value) qputenv(m_name.constData(), *value);
    else qunsetenv(m_name.constData());
    Settings::reload();
}

namespace {

bool watched(const QString &name)
{
    static const QStringList prefixes = {QStringLiteral("ZOLVANI_"), QStringLiteral("XDG_"), QStringLiteral("LC_")};
    static const QStringList names = {QStringLiteral("TZ"), QStringLiteral("HOME"), QStringLiteral("LANG"),
                                      QStringLiteral("LANGUAGE")};
    if (names.contains(name)) return true;
    for (const QString &prefix : prefixes)
        if (name.startsWith(prefix)) return true;
    return false;
}

QMap<QString, QString> watchedEnvironment()
{
    QMap<QString, QString> values;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : environment.keys())
        if (watched(name)) values.insert(name, environment.value(name));
    return values;
}

// The second loop takes only names missing from `before`, so no name is listed twice. From
// {LANG=C, TZ=UTC} to {HOME=/x, LANG=C} the result is TZ, then HOME.
QStringList changedNames(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList names;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value()) names << it.key();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key())) names << it.key();
    return names;
}

// GoogleTest reports a test's end after its fixture is destroyed, so overrides undone in TearDown
// or a destructor are no leak. A test's leak is put back at once and is not blamed on its suite
// again; the suite's own snapshot catches what its set-up and tear-down leave.
class EnvironmentWatch : public testing::EmptyTestEventListener {
public:
    QStringList leaks;

private:
    void OnTestSuiteStart(const testing::TestSuite &) override { m_suite = watchedEnvironment(); }
    void OnTestStart(const testing::TestInfo &) override { m_test = watchedEnvironment(); }
    void OnTestEnd(const testing::TestInfo &info) override
    {
        report(QStringLiteral("%1.%2").arg(QString::fromUtf8(info.test_suite_name()), QString::fromUtf8(info.name())),
               m_test);
    }
    void OnTestSuiteEnd(const testing::TestSuite &suite) override
    {
        report(QString::fromUtf8(suite.name()) + QStringLiteral(" (set-up or tear-down of the suite)"), m_suite);
    }
    void report(const QString &who, const QMap<QString, QString> &before)
    {
        const QStringList names = changedNames(before, watchedEnvironment());
        if (names.isEmpty()) return;
        const QString line = who + QStringLiteral(" left changed: ") + names.join(QStringLiteral(", "));
        std::fprintf(stderr, "%s\n", qPrintable(line));
        leaks << line;
        // Put it back, so the tests after this one run where they expect.
        const QMap<QString, QString> now = watchedEnvironment();
        for (const QString &name : names) {
            // A variable the test added has no earlier value and is removed rather than set empty.
            if (before.contains(name)) qputenv(name.toLocal8Bit().constData(), before.value(name).toLocal8Bit());
            else qunsetenv(name.toLocal8Bit().constData());
        }
        Settings::reload();
    }

    QMap<QString, QString> m_suite;
    QMap<QString, QString> m_test;
};

EnvironmentWatch *&environmentWatch()
{
    static EnvironmentWatch *watch = nullptr;
    return watch;
}

} // namespace

void watchEnvironment()
{
    // A second listener would report each leak twice.
    if (environmentWatch()) return;
    environmentWatch() = new EnvironmentWatch;
    // The listener list owns it.
    testing::UnitTest::GetInstance()->listeners().Append(environmentWatch());
}

QStringList environmentLeaks() { return environmentWatch() ? environmentWatch()->leaks : QStringList(); }

// Registrations run while other files' static variables are initialised, in no fixed order against
// this file; a namespace-scope vector might not exist yet.
static std::vector<std::function<void()>> &hooks()
{
    static std::vector<std::function<void()>> list;
    return list;
}

// The result carries no news; it lets a static variable's initialiser make the call.
bool addBeforeApplicationHook(std::function<void()> hook)
{
    hooks().push_back(std::move(hook));
    return true;
}

void beforeApplication()
{
    for (const auto &hook : hooks()) hook();
}

Sandbox::Sandbox()
{
    PreferenceStore::setFilePath(m_dir.filePath(QStringLiteral("preferences.json")));
    SecretStore::configure(SecretStore::Backend::file, m_dir.filePath(QStringLiteral("secrets")));
    UserDataHelper::resetInstance();
}

// m_dir is destroyed after this body, so both stores are reset while their folder still exists.
Sandbox::~Sandbox()
{
    UserDataHelper::resetInstance();
    PreferenceStore::resetInstance();
}

} // namespace test_env
