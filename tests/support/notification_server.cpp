/*
 * Gives a test a D-Bus session bus of its own and a Python notification server on it, each a child
 * process. The bus comes first: its daemon prints the address, which the server's process receives
 * through its environment. The server then reports in JSON lines that readReports() gathers in
 * m_reports, and a report of type "ready" opens the way for commands. Each command carries a
 * number and waits for the "done" report with the same number.
 */
#include "support/notification_server.h"

#include "support/socketio_peer.h"
#include "support/test_paths.h"

#include <QDBusConnection>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <atomic>

namespace {

// An upper bound for starts, commands and awaited notifications, not a delay: each wait ends as
// soon as its condition holds.
constexpr int kStartMs = 20000;

// With unix:dir= the daemon picks an unused socket name inside `folder`, so buses running side by
// side don't collide.
QString busConfiguration(const QString &folder)
{
    // Session semantics, no service folders (nothing is started on demand,
    // so a missing server stays missing), and anyone may own any name.
    return QStringLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:dir=%1</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n")
        .arg(folder);
}

} // namespace

PrivateSessionBus::PrivateSessionBus()
{
    // Each step that fails returns early and leaves m_address unset.
    if (!m_folder.isValid()) return;
    const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(busConfiguration(m_folder.path()).toUtf8());
    file.close();
    // As root it says, for every bus, that it may not raise its file limit.
    m_daemon.setStandardErrorFile(QProcess::nullDevice());
    // The socket's name is known only once the daemon listens, so it has to print its address.
    // --nofork keeps it the direct child, the process that the destructor ends.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(kStartMs)) return;
    QByteArray printed;
    waitUntil(
        [&] {
            // The address may arrive in pieces, so they are joined until a newline completes it. A
            // daemon that exits first ends the wait early.
            printed += m_daemon.readAllStandardOutput();
            return printed.contains('\n') || m_daemon.state() == QProcess::NotRunning;
        },
        kStartMs);
    m_address = QString::fromUtf8(printed.left(printed.indexOf('\n'))).trimmed();
}

PrivateSessionBus::~PrivateSessionBus()
{
    // Qt keeps named connections in a table for the whole process, where they would outlast this
    // object; they are closed while the daemon still runs.
    for (const QString &name : std::as_const(m_connections)) QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        // Asks first and kills only after 5 s; the second wait lets a killed daemon be reaped and
        // returns at once if it has already gone.
        if (!m_daemon.waitForFinished(5000)) m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

QDBusConnection PrivateSessionBus::connect()
{
    // Shared by all buses, since Qt's connection names are too: connecting under a name in use
    // would return the existing connection, perhaps to another bus. The first call gives
    // "zv-test-bus-1", the next "zv-test-bus-2", whichever object makes it.
    static std::atomic<int> next{1};
    const QString name = QStringLiteral("zv-test-bus-%1").arg(next++);
    m_connections << name;
    return QDBusConnection::connectToBus(m_address, name);
}

SampleNotificationServer::SampleNotificationServer(const PrivateSessionBus &bus, const QStringList &capabilities)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Has to be set before the start, as a process gets its environment then. The rest of the
    // test's environment is passed on unchanged.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readReports(); });
    // The machine's `python3` is another interpreter; python3-dbus belongs to Debian's.
    m_process.start(QStringLiteral("/usr/bin/python3"), {test_paths::source("/tests/support/sample_notification_server.py"),
                                                         capabilities.join(QLatin1Char(','))});
    if (!m_process.waitForStarted(kStartMs)) return;
    // Returning only after "ready" lets a test send notifications straight after construction.
    waitUntil([this] { return m_ready || m_process.state() == QProcess::NotRunning; }, kStartMs);
}

SampleNotificationServer::~SampleNotificationServer()
{
    if (m_process.state() == QProcess::NotRunning) return;
    // It ends when its input closes.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) m_process.kill();
    m_process.waitForFinished(5000);
}

bool SampleNotificationServer::waitForNotifies(int count)
{
    // At least `count`, so notifications that arrive together and overshoot it still pass.
    return waitUntil([&] { return notifies().size() >= count; }, kStartMs);
}

bool SampleNotificationServer::invoke(uint id, const QString &action)
{
    // Ids are unsigned 32-bit numbers; qint64 holds them all, where an int would turn 4294967295
    // into -1.
    return command({{QStringLiteral("cmd"), QStringLiteral("invoke")}, {QStringLiteral("id"), qint64(id)},
                    {QStringLiteral("action"), action}});
}

bool SampleNotificationServer::close(uint id, uint reason)
{
    return command({{QStringLiteral("cmd"), QStringLiteral("close")}, {QStringLiteral("id"), qint64(id)},
                    {QStringLiteral("reason"), qint64(reason)}});
}

bool SampleNotificationServer::setCapabilities(const QStringList &capabilities)
{
    return command({{QStringLiteral("cmd"), QStringLiteral("capabilities")},
                    {QStringLiteral("value"), QJsonArray::fromStringList(capabilities)}});
}

QList<QJsonObject> SampleNotificationServer::reportsOf(const QString &type) const
{
    QList<QJsonObject> found;
    for (const QJsonObject &report : m_reports)
        if (report.value(QStringLiteral("type")).toString() == type) found << report;
    return found;
}

bool SampleNotificationServer::command(QJsonObject command)
{
    if (!m_ready) return false;
    const int ref = m_nextRef++;
    command.insert(QStringLiteral("ref"), ref);
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    // Lines are read in order, so once this succeeds, whatever the server reported before its
    // "done" is in m_reports too.
    return waitUntil(
        [&] {
            for (const QJsonObject &report : std::as_const(m_reports))
                if (report.value(QStringLiteral("type")) == QLatin1String("done")
                    && report.value(QStringLiteral("ref")).toInt() == ref)
                    return true;
            return false;
        },
        kStartMs);
}

void SampleNotificationServer::readReports()
{
    m_buffer += m_process.readAllStandardOutput();
    qsizetype newline;
    while ((newline = m_buffer.indexOf('\n')) >= 0) {
        const QJsonObject report = QJsonDocument::fromJson(m_buffer.left(newline)).object();
        m_buffer.remove(0, newline + 1);
        // A line that isn't a JSON object parses to an empty one and is dropped.
        if (report.isEmpty()) continue;
        if (report.value(QStringLiteral("type")) == QLatin1String("ready")) m_ready = true;
        m_reports << report;
    }
}
