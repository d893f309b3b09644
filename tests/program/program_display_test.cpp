// Starts the real zolvani program on the X display of the test (Xvfb, whose
// OpenGL is Mesa's software rasteriser) and reads which scene graph it drew
// its first frame with: software when nothing in its environment chooses,
// OpenGL when the environment asks for it.
#include "support/test_paths.h"
#include "graphics_backend.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace program_display_test {

QProcessEnvironment environment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *chooser : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND", "QSG_RENDER_LOOP"})
        env.remove(QString::fromLatin1(chooser));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral(".local/state")));
    const QString runtime = home.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Nothing answers: the first frame is the splash's, before any request.
    env.insert(QStringLiteral("ZOLVANI_API_HOST_URL"), QStringLiteral("http://127.0.0.1:9"));
    env.insert(QStringLiteral("ZOLVANI_SECRET_BACKEND"), QStringLiteral("file"));
    env.insert(QStringLiteral("ZOLVANI_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

TEST(ProgramOnTheDisplay, ChoosesItsSceneGraphByTheOpenGlBelowIt)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs under xvfb-run";
    const struct {
        const char *variable, *value; // added to the environment; none when empty
        const char *choice, *reason, *drawn;
    } cases[] = {
        {"", "", "software", "software-rasteriser", "software"},
        {"QSG_RHI_BACKEND", "opengl", "qt-default", "environment", "opengl"},
        {"QT_QUICK_BACKEND", "software", "qt-default", "environment", "software"},
        // No OpenGL on the display at all: drawn in software, not ended at
        // the first window.
        {"QT_XCB_GL_INTEGRATION", "none", "software", "no-opengl", "software"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = environment(home);
        if (*c.variable) env.insert(QString::fromLatin1(c.variable), QString::fromLatin1(c.value));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(test_paths::binary("/" ZV_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
        const bool quit = program.waitForFinished(90000);
        if (!quit) program.kill();
        ASSERT_TRUE(quit) << "the program did not quit after its first frame";
        const QString output = QString::fromUtf8(program.readAllStandardOutput());

        const QRegularExpressionMatch graphics =
            QRegularExpression(QStringLiteral("^graphics choice=(\\S+) reason=(\\S+) probe_us=(-?\\d+) renderer=\"([^\"]*)\"$"),
                               QRegularExpression::MultilineOption)
                .match(output);
        ASSERT_TRUE(graphics.hasMatch()) << output.toStdString();
        EXPECT_EQ(graphics.captured(1), QLatin1String(c.choice));
        EXPECT_EQ(graphics.captured(2), QLatin1String(c.reason));
        if (graphics.captured(2) == QLatin1String("environment")) {
            // The user's choice is taken as it is: nothing was asked of OpenGL.
            EXPECT_EQ(graphics.captured(3), QLatin1String("-1"));
        } else if (graphics.captured(2) == QLatin1String("no-opengl")) {
            EXPECT_GE(graphics.captured(3).toLongLong(), 0);
            EXPECT_EQ(graphics.captured(4), QString());
        } else {
            EXPECT_TRUE(graphics_backend::isSoftwareRasteriser({graphics.captured(4), {}}))
                << graphics.captured(4).toStdString();
        }
        EXPECT_TRUE(output.contains(QStringLiteral(" drawn=%1\n").arg(QLatin1String(c.drawn)))) << output.toStdString();
    }
}

} // namespace program_display_test
