#include "support/ffmpeg_run.h"

#include <QProcess>

namespace test_ffmpeg {

void make(const QString &folder, const QStringList &arguments)
{
    // A bound on a run that must end: ffmpeg takes a second or two, some
    // more on a loaded machine.
    constexpr int kBoundMs = 120000;
    QProcess ffmpeg;
    ffmpeg.setWorkingDirectory(folder);
    // ffmpeg reads its standard input for keys; it has nothing to read here.
    ffmpeg.setStandardInputFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-nostdin")} + arguments);
    QString what;
    if (!ffmpeg.waitForStarted(kBoundMs)) {
        what = QStringLiteral("could not start (%1)").arg(ffmpeg.errorString());
    } else if (!ffmpeg.waitForFinished(kBoundMs)) {
        what = QStringLiteral("did not finish within %1 s (%2), so it was killed").arg(kBoundMs / 1000).arg(ffmpeg.errorString());
        ffmpeg.kill();
        ffmpeg.waitForFinished(kBoundMs);
    } else if (ffmpeg.exitStatus() == QProcess::CrashExit) {
        what = QStringLiteral("was ended by signal %1 (it crashed or was killed)").arg(ffmpeg.exitCode());
    } else if (ffmpeg.exitCode() != 0) {
        what = QStringLiteral("exited with code %1").arg(ffmpeg.exitCode());
    } else {
        return;
    }
    qFatal("ffmpeg in %s %s; it wrote: \"%s\"", qPrintable(folder), qPrintable(what),
           (ffmpeg.readAllStandardOutput() + ffmpeg.readAllStandardError()).trimmed().constData());
}

} // namespace test_ffmpeg
