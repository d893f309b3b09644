#include "utils/download_manager/desktop_disk_space.h"

#include "utils/logging/logging_manager.h"

#include <QCoro/QCoroProcess>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

std::optional<DiskSpace> DesktopDiskSpace::parseDfOutput(const QString &output)
{
    const QStringList lines = output.trimmed().split(QLatin1Char('\n'));
    if (lines.size() < 2) return std::nullopt;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = lines.last().trimmed().split(blanks);
    if (fields.size() < 4) return std::nullopt;
    bool totalOk = false, freeOk = false;
    const qint64 total = fields.at(1).toLongLong(&totalOk);
    const qint64 available = fields.at(3).toLongLong(&freeOk);
    if (!totalOk || !freeOk) return std::nullopt;
    return DiskSpace{double(available) / 1024.0, double(total) / 1024.0};
}

QCoro::Task<std::optional<DiskSpace>> DesktopDiskSpace::of(QString path)
{
    QProcess df;
    auto process = qCoro(df);
    const QString program = QStringLiteral("/bin/df");
    const QStringList arguments{QStringLiteral("-k"), QStringLiteral("-P"), path};
    auto starting = process.start(program, arguments);
    const bool started = co_await starting;
    if (!started) {
        LoggingManager::logError(QStringLiteral("DesktopDiskSpace could not read space for ") + path);
        co_return std::nullopt;
    }
    auto finishing = process.waitForFinished();
    co_await finishing;
    if (df.exitStatus() != QProcess::NormalExit || df.exitCode() != 0) co_return std::nullopt;
    co_return parseDfOutput(QString::fromLocal8Bit(df.readAllStandardOutput()));
}
