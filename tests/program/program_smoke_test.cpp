// Starts the real zolvani program in a home of its own and asks it (through
// its benchmark switch) which page the splash hands over to: the
// phone-number screen without a session, the shell with a stored one.
#include "support/test_paths.h"
#include "support/fake_api_service.h"
#include "support/stored_student.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace program_smoke_test {

class Program : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        service.serveFolder(test_paths::source("/tests/data/service"));
    }

    // Where the program keeps its data under this home (organisation and
    // application are both "Zolvani").
    QString dataFolder() const { return home.filePath(QStringLiteral(".local/share/Zolvani/Zolvani")); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral(".local/state")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        env.insert(QStringLiteral("ZOLVANI_API_HOST_URL"), service.baseUrl());
        env.insert(QStringLiteral("ZOLVANI_SECRET_BACKEND"), QStringLiteral("file"));
        env.insert(QStringLiteral("ZOLVANI_EXIT_AFTER_SPLASH"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        return env;
    }

    QString runtimeFolder() const
    {
        const QString path = home.filePath(QStringLiteral("run"));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    // The program's output once it has quit by itself.
    QString runProgram()
    {
        QProcess program;
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(test_paths::binary("/" ZV_PROGRAM), {});
        EXPECT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
        const bool quit = program.waitForFinished(90000);
        if (!quit) program.kill();
        EXPECT_TRUE(quit) << "the program did not quit after the splash";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
        return QString::fromUtf8(program.readAllStandardOutput());
    }

    test_env::Sandbox sandbox;
    QTemporaryDir home;
    fake_api::FakeApiService service;
};

TEST_F(Program, WithoutASessionItOpensThePhoneNumberScreen)
{
    const QString output = runProgram();
    EXPECT_TRUE(output.contains(QStringLiteral("after-splash route=PhoneNumberRoute"))) << output.toStdString();
}

TEST_F(Program, WithAStoredSessionItOpensTheShell)
{
    // The session as the program stores it, written where the program looks.
    stored_student::store(dataFolder(), QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"),
                          QStringLiteral("local-session-token"));

    const QString output = runProgram();
    EXPECT_TRUE(output.contains(QStringLiteral("after-splash route=MainRouteNew"))) << output.toStdString();
}

} // namespace program_smoke_test
