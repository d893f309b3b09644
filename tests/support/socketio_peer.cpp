/*
 * Runs Socket.IO test servers inside one shared Python process and lets a test steer and observe
 * them. Each SocketIoPeer asks that process to serve, keeps the server number and port it gets
 * back, and puts the number on its later commands. Commands go out as JSON lines on stdin, reports
 * come back as JSON lines on stdout and gather in one list, which the query methods filter by
 * server number.
 */
#include "support/test_paths.h"
#include "support/socketio_peer.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return test_env::waitFor(condition, timeoutMs);
}

// The one peer process of a test run. It ends when its input closes, which
// happens at the latest when the test executable exits.
class SocketIoPeerProcess {
public:
    static SocketIoPeerProcess &shared()
    {
        // Never deleted, so no QProcess destructor runs while statics are torn down; the pipe to
        // the child closes when the test executable ends.
        static auto *process = new SocketIoPeerProcess;
        return *process;
    }

    bool isReady() const { return m_ready; }

    // Sends a command and waits until it was carried out; its "done" report, or none.
    std::optional<QJsonObject> command(QJsonObject command, int timeoutMs = 5000)
    {
        // With no ready process the call returns at once instead of using up its timeout.
        if (!m_ready) return std::nullopt;
        const int ref = m_nextRef++;
        command.insert(QStringLiteral("ref"), ref);
        // Compact JSON holds no line breaks, so the added newline is the only one and marks the
        // end of the command.
        m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        std::optional<QJsonObject> done;
        waitUntil(
            [&] {
                // The ref singles out this command's answer among all the reports kept so far. The
                // const view keeps the loop from detaching the list.
                for (const QJsonObject &report : std::as_const(m_reports))
                    if (report.value(QStringLiteral("type")) == QLatin1String("done")
                        && report.value(QStringLiteral("ref")).toInt() == ref) {
                        done = report;
                        return true;
                    }
                return false;
            },
            timeoutMs);
        return done;
    }

    // A report without a "server" number reads as 0, so asking for 0 also returns those that
    // belong to no server.
    QList<QJsonObject> reportsOf(int server) const
    {
        QList<QJsonObject> result;
        for (const QJsonObject &report : m_reports)
            if (report.value(QStringLiteral("server")).toInt() == server) result.append(report);
        return result;
    }

    std::optional<QJsonObject> reportWithRef(const QString &type, int ref) const
    {
        for (const QJsonObject &report : m_reports)
            if (report.value(QStringLiteral("type")) == type && report.value(QStringLiteral("ref")).toInt() == ref)
                return report;
        return std::nullopt;
    }

    // The ref of the newest command, or 0 before the first: after one command m_nextRef is 2 and
    // this gives 1. Read it before another command goes out, from any peer, since they all share
    // the counter.
    int lastRef() const { return m_nextRef - 1; }

private:
    SocketIoPeerProcess()
    {
        // Reports come on stdout; its own log lines go to the test's output.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readReports(); });
        // The machine's `python3` is another interpreter; python3-socketio belongs to Debian's.
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {test_paths::source("/tests/support/socketio_peer.py")});
        if (!m_process.waitForStarted(5000)) return;
        // Also stops when the process has ended, so a script that fails at its start does not cost
        // the full 20 seconds. m_ready then stays false.
        waitUntil([this] { return m_ready || m_process.state() == QProcess::NotRunning; }, 20000);
    }

    void readReports()
    {
        m_buffer += m_process.readAllStandardOutput();
        qsizetype newline;
        // A read may end in the middle of a line. From one whole report, a newline and half of the
        // next, the loop takes the first and leaves the half in m_buffer, where the next read
        // completes it.
        while ((newline = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray line = m_buffer.left(newline);
            m_buffer.remove(0, newline + 1);
            const QJsonObject report = QJsonDocument::fromJson(line).object();
            // A line that is not a JSON object parses to an empty one and is dropped here.
            if (report.isEmpty()) continue;
            if (report.value(QStringLiteral("type")) == QLatin1String("ready")) m_ready = true;
            if (report.value(QStringLiteral("type")) == QLatin1String("error"))
                qWarning("socketio_peer: %s", qPrintable(report.value(QStringLiteral("message")).toString()));
            // Nothing is ever removed, so the reports of a stopped server stay in the list; the
            // server number keeps them apart from those of later ones.
            m_reports.append(report);
        }
    }

    QProcess m_process;
    QByteArray m_buffer;
    QList<QJsonObject> m_reports;
    bool m_ready = false;
    int m_nextRef = 1;
};

SocketIoPeer::SocketIoPeer() : SocketIoPeer(Options{}) {}

SocketIoPeer::SocketIoPeer(Options options) : m_process(SocketIoPeerProcess::shared())
{
    QJsonArray namespaces;
    for (const QString &nsp : options.namespaces) namespaces.append(nsp);
    QJsonObject serverOptions{{QStringLiteral("path"), options.path},
                              {QStringLiteral("pingInterval"), options.pingIntervalSeconds},
                              {QStringLiteral("pingTimeout"), options.pingTimeoutSeconds},
                              {QStringLiteral("namespaces"), namespaces}};
    // Token, port and onConnect are sent only when set; otherwise their keys are absent from the
    // command.
    if (!options.token.isEmpty()) serverOptions.insert(QStringLiteral("token"), options.token);
    if (options.port > 0) serverOptions.insert(QStringLiteral("port"), options.port);
    if (!options.onConnect.isEmpty()) serverOptions.insert(QStringLiteral("onConnect"), options.onConnect);
    if (!m_process.command({{QStringLiteral("cmd"), QStringLiteral("serve")}, {QStringLiteral("options"), serverOptions}}))
        return;
    // This looks only at reports already read and does not wait, so it relies on "listening"
    // arriving no later than the "done" that ended the command above.
    const auto listening = m_process.reportWithRef(QStringLiteral("listening"), m_process.lastRef());
    if (!listening) return;
    m_server = listening->value(QStringLiteral("server")).toInt();
    m_port = listening->value(QStringLiteral("port")).toInt();
}

SocketIoPeer::~SocketIoPeer()
{
    // Without a server number there is nothing to stop: serving failed in the constructor. The
    // process itself runs on for the other peers.
    if (m_server) command({{QStringLiteral("cmd"), QStringLiteral("stop")}});
}

QUrl SocketIoPeer::url(const QString &nsp) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    // A namespace such as "/chat" becomes the path, while an empty one and "/" leave the path
    // empty. It needs its leading slash, because a URL with a host and a relative path is invalid.
    if (!nsp.isEmpty() && nsp != QLatin1String("/")) url.setPath(nsp);
    return url;
}

// Adds this peer's server number and waits for the answer. True means that the "done" report came
// in time; false covers a server that is not running as well as a timeout.
bool SocketIoPeer::command(QJsonObject command, int timeoutMs)
{
    if (!isRunning()) return false;
    command.insert(QStringLiteral("server"), m_server);
    const auto done = m_process.command(command, timeoutMs);
    return done.has_value();
}

bool SocketIoPeer::emitToAll(const QString &event, const QJsonArray &args, const QString &nsp)
{
    return command({{QStringLiteral("cmd"), QStringLiteral("emit")},
                    {QStringLiteral("event"), event},
                    {QStringLiteral("args"), args},
                    {QStringLiteral("namespace"), nsp}});
}

bool SocketIoPeer::kickAll(const QString &nsp)
{
    return command({{QStringLiteral("cmd"), QStringLiteral("kick")}, {QStringLiteral("namespace"), nsp}});
}

bool SocketIoPeer::dropAll(const QString &nsp)
{
    return command({{QStringLiteral("cmd"), QStringLiteral("drop")}, {QStringLiteral("namespace"), nsp}});
}

QList<QJsonObject> SocketIoPeer::reports() const { return m_process.reportsOf(m_server); }

// Covers everything since this server started, oldest first. Reading does not use reports up, so a
// second call returns the same ones and any that came since.
QList<QJsonObject> SocketIoPeer::reportsOf(const QString &type) const
{
    QList<QJsonObject> result;
    for (const QJsonObject &report : m_process.reportsOf(m_server))
        if (report.value(QStringLiteral("type")) == type) result.append(report);
    return result;
}

QList<QJsonObject> SocketIoPeer::events(const QString &eventName) const
{
    QList<QJsonObject> result;
    for (const QJsonObject &report : m_process.reportsOf(m_server))
        if (report.value(QStringLiteral("type")) == QLatin1String("event")
            && report.value(QStringLiteral("event")) == eventName)
            result.append(report);
    return result;
}

// One name for each event received, in order of arrival and with repeats kept: "a", "b", "a" gives
// three entries.
QStringList SocketIoPeer::eventNames() const
{
    QStringList names;
    for (const QJsonObject &report : m_process.reportsOf(m_server))
        if (report.value(QStringLiteral("type")) == QLatin1String("event"))
            names.append(report.value(QStringLiteral("event")).toString());
    return names;
}
