#include "support/test_paths.h"
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace start_libraries_test {

// The libraries a file names as needed, read from its dynamic section.
QStringList neededBy(const QString &file)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), file});
    if (!readelf.waitForFinished(30000) || readelf.exitCode() != 0) return {QStringLiteral("<readelf failed>")};
    QStringList needed;
    static const QRegularExpression entry(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
    for (auto it = entry.globalMatch(QString::fromUtf8(readelf.readAllStandardOutput())); it.hasNext();)
        needed << it.next().captured(1);
    return needed;
}

} // namespace start_libraries_test

// The web engine, libmpv and FFmpeg are opened on first use: neither the
// program nor its library may name them, or the dynamic loader maps and
// relocates them before the first frame.
TEST(StartLibraries, WebEnginePlayerAndEncodersAreNotLinked)
{
    for (const char *file : {"/bin/zolvani", "/app/libApp.so"}) {
        const QStringList needed = start_libraries_test::neededBy(test_paths::binary("") + QLatin1String(file));
        ASSERT_FALSE(needed.isEmpty()) << file;
        ASSERT_FALSE(needed.contains(QStringLiteral("<readelf failed>"))) << file;
        for (const QString &library : needed) {
            EXPECT_FALSE(library.startsWith(QLatin1String("libmpv"))) << file << " needs " << qPrintable(library);
            EXPECT_FALSE(library.startsWith(QLatin1String("libQt6WebEngine"))) << file << " needs " << qPrintable(library);
            EXPECT_FALSE(library.startsWith(QLatin1String("libQt6WebChannel"))) << file << " needs " << qPrintable(library);
            for (const char *ffmpeg : {"libavdevice", "libavformat", "libavcodec", "libswresample", "libavutil"})
                EXPECT_FALSE(library.startsWith(QLatin1String(ffmpeg))) << file << " needs " << qPrintable(library);
        }
    }
}
