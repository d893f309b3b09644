#pragma once

#include <QString>
#include <QStringList>

namespace test_ffmpeg {

// Runs ffmpeg with `arguments` in `folder` for the media a test serves.
// Anything short of a clean exit stops the test program and says what
// happened: a start that failed, a run that did not end within its bound
// (then it is killed), an end by a signal, or an exit code; with what ffmpeg
// wrote. Call it from the test's own thread.
void make(const QString &folder, const QStringList &arguments);

} // namespace test_ffmpeg
