#pragma once

// How the whole-program benchmarks start the program: a fresh home folder
// for each run, and a signed-in user stored there as a sign-in would.
#include "support/stored_student.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace program_launch {

inline QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "zolvani_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // The program's own names, so a session stored here is the program's.
    QCoreApplication::setOrganizationName(QStringLiteral("Zolvani"));
    QCoreApplication::setApplicationName(QStringLiteral("Zolvani"));
    return app;
}

inline QProcessEnvironment freshHome(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    // No keyring in a fresh home: the token goes to the private file. No bus
    // at all rather than an unset address, which on a display autolaunches
    // one (tests/support/test_main.cpp says what that costs).
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    return env;
}

inline double field(const QString &line, const char *name)
{
    const QRegularExpression re(QStringLiteral("%1=([0-9.]+)").arg(QLatin1String(name)));
    return re.match(line).captured(1).toDouble();
}

// Stores a signed-in user in the data folders of `env`, as a sign-in would.
inline void storeSession(const QProcessEnvironment &env)
{
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, env.value(QString::fromLatin1(name)).toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // The stores keep their folders once opened; point them at this home.
    stored_student::store(env.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/Zolvani/Zolvani"),
                          QStringLiteral("bench-user"), QStringLiteral("Asha"), QStringLiteral("bench-token"));
}

// The loopback sample service, running for as long as the object lives.
class SampleService {
public:
    SampleService()
    {
        m_process.start(QStringLiteral(ZV_BINARY_DIR "/bin/zolvani_fake_service"),
                        {QStringLiteral("--root"), QStringLiteral(ZV_SOURCE_DIR "/tests/data/service")});
        if (m_process.waitForReadyRead(10000)) m_url = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~SampleService()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Empty when the service did not start.
    const QString &url() const { return m_url; }

private:
    QProcess m_process;
    QString m_url;
};

} // namespace program_launch
