// The program's files are the user's alone: what it creates, from the first
// start on, and what an earlier version left readable, mended at start
// without following a link out of the program's folders.
#include "support/file_modes.h"
#include "support/test_paths.h"
#include "utils/private_files/private_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace private_files_test {

mode_t modeOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return mode_t(-1);
    return info.st_mode & 07777;
}

bool write(const QString &path, mode_t mode)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1) return false;
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QString openToOthers(const QString &root) { return file_modes::openToOthers(root).join(QLatin1Char('\n')); }

// A program started for the student (a browser, a mail program) keeps the
// mask it is started with for its whole session: it gets the student's own,
// and the program's files stay restricted before and after.
TEST(PrivateFiles, ProgramsStartedForTheStudentGetTheStudentsMask)
{
    const mode_t before = ::umask(022);
    const auto maskOfAStartedProgram = [] {
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("umask")});
        shell.waitForFinished(-1);
        return QString::fromLatin1(shell.readAllStandardOutput()).trimmed();
    };
    private_files::restrictNewFiles();
    EXPECT_EQ(maskOfAStartedProgram(), QStringLiteral("0077"));
    {
        const private_files::UserMaskForStartedPrograms userMask;
        EXPECT_EQ(maskOfAStartedProgram(), QStringLiteral("0022"));
    }
    EXPECT_EQ(::umask(before), mode_t(077));
}

TEST(PrivateFiles, TheMendTakesOthersRightsAndNeverFollowsALink)
{
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    const QString root = place.filePath(QStringLiteral("own"));
    const QString outside = place.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/pdf_store/pinned")));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(write(root + QStringLiteral("/analytics.sqlite"), 0644));
    ASSERT_TRUE(write(root + QStringLiteral("/pdf_store/pinned/a.pdf"), 0664));
    ASSERT_TRUE(write(root + QStringLiteral("/run.sh"), 0755));
    ASSERT_TRUE(write(outside + QStringLiteral("/theirs.txt"), 0644));
    for (const char *folder : {"/pdf_store", "/pdf_store/pinned"})
        ASSERT_EQ(::chmod(QFile::encodeName(root + QLatin1String(folder)).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(outside).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/folder-link")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/theirs.txt"), root + QStringLiteral("/file-link")));

    EXPECT_EQ(private_files::mendTree(root), 6) << "the folder itself, two inside, three files";
    EXPECT_EQ(openToOthers(root).toStdString(), "");
    EXPECT_EQ(modeOf(root + QStringLiteral("/analytics.sqlite")), 0600u);
    EXPECT_EQ(modeOf(root + QStringLiteral("/pdf_store/pinned/a.pdf")), 0600u);
    EXPECT_EQ(modeOf(root + QStringLiteral("/run.sh")), 0700u);
    EXPECT_EQ(modeOf(root + QStringLiteral("/pdf_store")), 0700u);
    // What the links point at is not the program's.
    EXPECT_EQ(modeOf(outside), 0755u);
    EXPECT_EQ(modeOf(outside + QStringLiteral("/theirs.txt")), 0644u);
    EXPECT_EQ(private_files::mendTree(root), 0) << "nothing left to mend";

    // A program folder that is itself a link is not walked.
    const QString linkedRoot = place.filePath(QStringLiteral("linked-root"));
    ASSERT_TRUE(QFile::link(outside, linkedRoot));
    EXPECT_EQ(private_files::mendTree(linkedRoot), 0);
    EXPECT_EQ(modeOf(outside + QStringLiteral("/theirs.txt")), 0644u);
}

// A file that also has a name outside the program's folders is another
// place's too: the mend leaves it, and mends the rest.
TEST(PrivateFiles, TheMendLeavesAFileThatAlsoLivesOutside)
{
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    const QString root = place.filePath(QStringLiteral("own"));
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(write(place.filePath(QStringLiteral("theirs.txt")), 0644));
    ASSERT_TRUE(write(root + QStringLiteral("/store.sqlite"), 0644));
    ASSERT_EQ(::link(QFile::encodeName(place.filePath(QStringLiteral("theirs.txt"))).constData(),
                     QFile::encodeName(root + QStringLiteral("/hard-link.txt")).constData()),
              0);

    private_files::mendTree(root);
    EXPECT_EQ(modeOf(place.filePath(QStringLiteral("theirs.txt"))), 0644u);
    EXPECT_EQ(modeOf(root + QStringLiteral("/store.sqlite")), 0600u);
}

// Folders and files their owner shut for themself but left open to others
// (0355, 0044) are mended too, and so is what lies in such a folder. The walk
// runs as an ordinary user, who owns the tree: the superuser reads any folder.
TEST(PrivateFiles, TheMendReachesWhatItsOwnerCannotRead)
{
    constexpr uid_t nobody = 65534;
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    const QString root = place.filePath(QStringLiteral("own"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/shut")));
    ASSERT_TRUE(write(root + QStringLiteral("/shut/store.sqlite"), 0644));
    ASSERT_TRUE(write(root + QStringLiteral("/unreadable.pdf"), 0044));
    ASSERT_EQ(::chmod(QFile::encodeName(root + QStringLiteral("/shut")).constData(), 0355), 0);
    for (const QString &path : {place.path(), root, root + QStringLiteral("/shut"), root + QStringLiteral("/shut/store.sqlite"),
                                root + QStringLiteral("/unreadable.pdf")})
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0) << qPrintable(path);

    const QByteArray rootName = QFile::encodeName(root);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
        ::_exit(private_files::mendTree(QFile::decodeName(rootName)) > 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the walk could not run as another user";
    EXPECT_EQ(openToOthers(root).toStdString(), "");
}

// The program itself, in a fresh home that an earlier version left
// readable: started up to its sign-in screen, everything under its folders is
// the user's alone, the QML engine's disk cache it wrote included, and a
// link out of its folders is left as it was.
TEST(PrivateFiles, TheProgramWritesAndLeavesEverythingTheUsersAlone)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString data = home.filePath(QStringLiteral("data/Zolvani/Zolvani"));
    const QString cache = home.filePath(QStringLiteral("cache/Zolvani/Zolvani"));
    const QString config = home.filePath(QStringLiteral("config/Zolvani"));
    const QString outside = home.filePath(QStringLiteral("outside"));
    for (const QString &folder : {data + QStringLiteral("/pdf_store/pinned"), cache, outside})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(write(data + QStringLiteral("/pdf_store/pinned/kept.pdf"), 0644));
    ASSERT_TRUE(write(cache + QStringLiteral("/old.png"), 0644));
    ASSERT_TRUE(write(outside + QStringLiteral("/theirs.txt"), 0644));
    for (const QString &folder : {data, data + QStringLiteral("/pdf_store"), data + QStringLiteral("/pdf_store/pinned"), cache})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/theirs.txt"), data + QStringLiteral("/theirs-link")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"HOME", "XDG_RUNTIME_DIR"}) env.insert(QLatin1String(folder), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("ZOLVANI_SECRET_BACKEND"), QStringLiteral("file"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // To the sign-in screen, whose QML the engine compiles and keeps.
    env.insert(QStringLiteral("ZOLVANI_EXIT_AFTER_SPLASH"), QStringLiteral("1"));
    env.remove(QStringLiteral("QML_DISABLE_DISK_CACHE"));
    env.remove(QStringLiteral("QML_DISK_CACHE_PATH"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(test_paths::binary("/bin/zolvani"), {});
    ASSERT_TRUE(program.waitForStarted(30000));
    ASSERT_TRUE(program.waitForFinished(180000));
    ASSERT_EQ(program.exitCode(), 0);

    QStringList qmlCache;
    for (QDirIterator it(cache, {QStringLiteral("*.qmlc"), QStringLiteral("*.jsc")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        qmlCache << it.next();
    EXPECT_FALSE(qmlCache.isEmpty()) << "the QML engine's disk cache was written";
    for (const QString &root : {data, cache, config}) EXPECT_EQ(openToOthers(root).toStdString(), "") << qPrintable(root);
    EXPECT_EQ(modeOf(data + QStringLiteral("/pdf_store/pinned/kept.pdf")), 0600u);
    EXPECT_EQ(modeOf(outside + QStringLiteral("/theirs.txt")), 0644u);
}

} // namespace private_files_test
