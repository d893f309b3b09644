/*
 * Runs a Python battle server as a child process and talks to it in lines over its standard
 * streams. The first line it prints is its address; later lines are JSON reports, which
 * readReports() collects in m_reports and the lookups filter. Commands go the other way, one JSON
 * object a line, and block until the report that acknowledges them is in. pairPrivately() works on
 * the client side instead, taking two socket services through making and joining a room.
 */
#include "support/math_battle_peer.h"

#include "support/socketio_peer.h"
#include "support/test_paths.h"

#include <QJsonDocument>

MathBattlePeer::MathBattlePeer(const QStringList &arguments)
{
    // Only standard output carries the protocol. The script's errors go straight to the test's own
    // error output, so they can't be mistaken for reports.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readReports(); });
    // The machine's `python3` is another interpreter; python3-socketio belongs to Debian's.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{test_paths::source("/tests/support/sample_math_battle.py")} + arguments);
    if (!m_process.waitForStarted(5000)) return;
    // A script that exits early ends the wait at once instead of using up the 20 s. Either way
    // m_url stays invalid, which is how a failed start shows.
    waitUntil([this] { return m_url.isValid() || m_process.state() == QProcess::NotRunning; }, 20000);
}

MathBattlePeer::~MathBattlePeer()
{
    // m_buffer and m_reports are destroyed before m_process, whose output handler writes to them,
    // so the process is ended while they still exist.
    m_process.kill();
    m_process.waitForFinished(5000);
}

void MathBattlePeer::readReports()
{
    m_buffer += m_process.readAllStandardOutput();
    qsizetype newline;
    // Output comes in arbitrary pieces: half a line stays in m_buffer until its newline arrives,
    // and one read may hold several lines.
    while ((newline = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(newline).trimmed();
        m_buffer.remove(0, newline + 1);
        if (!m_url.isValid()) {
            // The first line is the address.
            m_url = QUrl(QString::fromUtf8(line));
            continue;
        }
        const QJsonObject report = QJsonDocument::fromJson(line).object();
        if (report.value(QStringLiteral("type")) == QLatin1String("error"))
            qWarning("sample_math_battle: %s", qPrintable(report.value(QStringLiteral("message")).toString()));
        if (!report.isEmpty()) m_reports.append(report);
    }
}

bool MathBattlePeer::command(QJsonObject command)
{
    if (!isRunning()) return false;
    // The number ties an answer to its command: command 3 waits for a "done" with ref 3, so the
    // "done" of command 2, still in m_reports, can't satisfy it.
    const int ref = m_nextRef++;
    command.insert(QStringLiteral("ref"), ref);
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    return waitUntil([&] {
        for (const QJsonObject &report : std::as_const(m_reports))
            if (report.value(QStringLiteral("type")) == QLatin1String("done")
                && report.value(QStringLiteral("ref")).toInt() == ref)
                return true;
        return false;
    });
}

bool MathBattlePeer::emitToAll(const QString &event, const QJsonArray &args)
{
    return command({{QStringLiteral("cmd"), QStringLiteral("emit")},
                    {QStringLiteral("event"), event},
                    {QStringLiteral("args"), args}});
}

bool MathBattlePeer::dropAll() { return command({{QStringLiteral("cmd"), QStringLiteral("drop")}}); }
bool MathBattlePeer::stopListening() { return command({{QStringLiteral("cmd"), QStringLiteral("close")}}); }
bool MathBattlePeer::listenAgain() { return command({{QStringLiteral("cmd"), QStringLiteral("listen")}}); }

QList<QJsonObject> MathBattlePeer::reportsOf(const QString &type) const
{
    QList<QJsonObject> result;
    for (const QJsonObject &report : m_reports)
        if (report.value(QStringLiteral("type")) == type) result.append(report);
    return result;
}

QList<QJsonObject> MathBattlePeer::events(const QString &eventName) const
{
    QList<QJsonObject> result;
    for (const QJsonObject &report : m_reports)
        if (report.value(QStringLiteral("type")) == QLatin1String("event")
            && report.value(QStringLiteral("event")) == eventName)
            result.append(report);
    return result;
}

PairedRoom pairPrivately(mathgame::SocketService &creator, const mathgame::Player &creatorPlayer,
                         mathgame::SocketService &joiner, const mathgame::Player &joinerPlayer)
{
    using mathbattle::WorkoutChallengeRoomData;
    using mathgame::SocketService;
    PairedRoom paired;
    auto keep = [](std::shared_ptr<const WorkoutChallengeRoomData> &into) {
        return [&into](const QJsonValue &v) {
            into = std::make_shared<const WorkoutChallengeRoomData>(WorkoutChallengeRoomData::fromJson(v.toObject()));
        };
    };
    // The listeners are in place before the first request goes out, so no answer can come too
    // early. They write into `paired` by reference.
    const auto created = creator.onRoomCreated.hold(
        [&](const QJsonValue &v) { paired.code = v.toObject().value(QStringLiteral("roomId")).toString(); });
    const auto creatorJoined = creator.onRoomJoined.hold(keep(paired.creatorRoom));
    const auto joinerJoined = joiner.onRoomJoined.hold(keep(paired.joinerRoom));
    creator.socket()->emitEvent(SocketService::createPrivateRoom, {creatorPlayer.payload()});
    // The joiner needs the code to ask for the room; without one the result goes back with an
    // empty code.
    if (!waitUntil([&] { return !paired.code.isEmpty(); })) return paired;
    QJsonObject join = joinerPlayer.payload();
    join.insert(QStringLiteral("roomId"), paired.code);
    joiner.socket()->emitEvent(SocketService::joinPrivateRoom, {join});
    waitUntil([&] { return paired.creatorRoom && paired.joinerRoom; });
    return paired;
}
