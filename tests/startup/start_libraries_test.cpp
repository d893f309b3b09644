#include "support/fake_api_service.h"
#include "support/stored_student.h"
#include "support/test_paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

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

// The dynamic symbols of a file: those it defines, or those it leaves undefined.
QStringList dynamicSymbols(const QString &file, bool defined)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--format=posix"),
                                    defined ? QStringLiteral("--defined-only") : QStringLiteral("--undefined-only"), file});
    if (!nm.waitForFinished(60000) || nm.exitCode() != 0) return {QStringLiteral("<nm failed>")};
    QStringList symbols;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
        const QByteArray name = line.split(' ').value(0).split('@').value(0);
        if (!name.isEmpty()) symbols << QString::fromLatin1(name);
    }
    return symbols;
}

const char *const kModules[] = {"/app/libZolvaniWebTex.so", "/app/libZolvaniVoiceEncoder.so"};

// The program's environment for a run that reports its first frame and
// quits, in a fresh home of its own (`home`).
QProcessEnvironment firstFrameRun(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"HOME", "XDG_RUNTIME_DIR"}) env.insert(QLatin1String(folder), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("ZOLVANI_SECRET_BACKEND"), QStringLiteral("file"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZOLVANI_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    // A student's start keeps its compiled QML in its own cache folder.
    env.remove(QStringLiteral("QML_DISK_CACHE_PATH"));
    return env;
}

// The same for a run that quits once the splash has handed over to a page.
QProcessEnvironment afterSplashRun(const QString &home)
{
    QProcessEnvironment env = firstFrameRun(home);
    env.remove(QStringLiteral("ZOLVANI_EXIT_AFTER_FIRST_FRAME"));
    env.insert(QStringLiteral("ZOLVANI_EXIT_AFTER_SPLASH"), QStringLiteral("1"));
    return env;
}

// The page the splash handed over to in a run of `env`; empty when the
// program did not quit by itself, normally, after reporting one.
QString routeAfterSplash(const QProcessEnvironment &env)
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(test_paths::binary("/bin/zolvani"), {});
    if (!program.waitForStarted(10000) || !program.waitForFinished(90000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) return {};
    static const QRegularExpression route(QStringLiteral("after-splash route=(\\S+)"));
    return route.match(QString::fromUtf8(program.readAllStandardOutput())).captured(1);
}

// The inode of each of `units` in `cache` (0 for one that is gone): a unit
// written again is a new file.
QList<ino_t> inodesOf(const QDir &cache, const QStringList &units)
{
    QList<ino_t> found;
    for (const QString &unit : units) {
        struct stat info {};
        found << (::stat(QFile::encodeName(cache.filePath(unit)).constData(), &info) == 0 ? info.st_ino : 0);
    }
    return found;
}

// What the program wrote to either channel before and after its first-frame
// report, in one run in a fresh home with `variable` set to `value` (a
// trace of its own); empty when it did not report one.
struct FirstFrameOutput {
    QString before, after;
};

std::optional<FirstFrameOutput> traceToFirstFrame(const char *variable, const QString &value)
{
    QTemporaryDir home;
    if (!home.isValid()) return std::nullopt;
    QProcessEnvironment env = firstFrameRun(home.path());
    env.insert(QLatin1String(variable), value);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(test_paths::binary("/bin/zolvani"), {});
    if (!program.waitForStarted(10000)) return std::nullopt;
    if (!program.waitForFinished(90000)) {
        program.kill();
        program.waitForFinished();
        return std::nullopt;
    }
    const QString output = QString::fromUtf8(program.readAll());
    const qsizetype frame = output.indexOf(QLatin1String("first-frame"));
    if (frame < 0) return std::nullopt;
    return FirstFrameOutput{output.left(frame), output.mid(frame)};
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

// The program carries the library's code: loading libApp.so would cost a
// symbol lookup for each of its relocations before the first frame. A module
// that named the library would bring a second copy of it (its own singletons
// and type registrations) into the program when opened.
TEST(StartLibraries, NeitherTheProgramNorItsModulesNameTheLibrary)
{
    QStringList files = {QStringLiteral("/bin/zolvani")};
    for (const char *module : start_libraries_test::kModules) files << QLatin1String(module);
    for (const QString &file : std::as_const(files)) {
        const QStringList needed = start_libraries_test::neededBy(test_paths::binary("") + file);
        ASSERT_FALSE(needed.isEmpty()) << qPrintable(file);
        ASSERT_FALSE(needed.contains(QStringLiteral("<readelf failed>"))) << qPrintable(file);
        EXPECT_FALSE(needed.contains(QStringLiteral("libApp.so"))) << qPrintable(file) << " needs libApp.so";
    }
}

// What a module uses of the library is found in the program when it is opened
// there, as in libApp.so when a test program opens it: the program exports
// each such symbol, and little else.
TEST(StartLibraries, TheProgramExportsWhatItsModulesUseOfTheLibrary)
{
    using namespace start_libraries_test;
    const QStringList library = dynamicSymbols(test_paths::binary("/app/libApp.so"), true);
    const QStringList program = dynamicSymbols(test_paths::binary("/bin/zolvani"), true);
    ASSERT_FALSE(library.contains(QStringLiteral("<nm failed>")));
    ASSERT_FALSE(program.contains(QStringLiteral("<nm failed>")));
    const QSet<QString> exported(program.cbegin(), program.cend());
    const QSet<QString> ofLibrary(library.cbegin(), library.cend());
    int used = 0;
    for (const char *module : kModules) {
        const QStringList undefined = dynamicSymbols(test_paths::binary("") + QLatin1String(module), false);
        ASSERT_FALSE(undefined.contains(QStringLiteral("<nm failed>"))) << module;
        for (const QString &symbol : undefined) {
            if (!ofLibrary.contains(symbol)) continue;
            ++used;
            EXPECT_TRUE(exported.contains(symbol)) << module << " uses " << qPrintable(symbol)
                                                   << ", which the program does not export";
        }
    }
    EXPECT_GT(used, 0) << "the web TeX module uses the library's engine class";
    // Besides those, only what the shared libraries it links refer back to
    // (template code compiled into both) is exported.
    EXPECT_LT(program.size(), library.size() / 10) << "the program exports the library's code";
}

// Each module, put into the program as it starts with every symbol bound at
// once, finds what it uses of the library there; the program then starts as
// usual. Modules are opened from the folder of the code that opens them, so
// each also lies beside the program.
TEST(StartLibraries, EachModuleLinksAgainstTheProgram)
{
    for (const char *module : start_libraries_test::kModules) {
        const QString name = QFileInfo(QLatin1String(module)).fileName();
        EXPECT_TRUE(QFileInfo::exists(test_paths::binary("/bin/") + name)) << qPrintable(name) << " is not beside the program";

        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = start_libraries_test::firstFrameRun(home.path());
        env.insert(QStringLiteral("LD_PRELOAD"), test_paths::binary("") + QLatin1String(module));
        env.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(test_paths::binary("/bin/zolvani"), {});
        ASSERT_TRUE(program.waitForStarted(10000)) << qPrintable(program.errorString());
        const bool quit = program.waitForFinished(90000);
        if (!quit) program.kill();
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(quit) << module;
        EXPECT_FALSE(errors.contains(QLatin1String("undefined symbol"))) << module << ": " << qPrintable(errors);
        EXPECT_TRUE(program.readAllStandardOutput().contains("first-frame")) << module << ": " << qPrintable(errors);
    }
}

// The first frame is the black alone: the page stack's templates, and the
// controls, layouts and shapes the later pages and the root's sheets import,
// are loaded after it, so the dynamic loader maps none of them before the
// frame is reported.
TEST(StartLibraries, ControlModulesLoadAfterTheFirstFrame)
{
    // The loader names each object as it maps it, on the same channel as the
    // first-frame report, in order.
    const auto output = start_libraries_test::traceToFirstFrame("LD_DEBUG", QStringLiteral("files"));
    ASSERT_TRUE(output) << "the program did not report its first frame";
    const QString &beforeFrame = output->before;
    // The loader's own lines name the objects it opens.
    ASSERT_TRUE(beforeFrame.contains(QLatin1String("libQt6Quick.so"))) << "no loader lines were seen";
    for (const char *late : {"libQt6QuickTemplates2.so", "qtquicktemplates2plugin", "libQt6QuickControls2.so", "libQt6QuickControls2Impl.so", "libQt6QuickLayouts.so",
                             "libQt6QuickShapes.so", "qtquickcontrols2basicstyleplugin", "qtquickcontrols2fusionstyleplugin"})
        EXPECT_FALSE(beforeFrame.contains(QLatin1String(late))) << late << " is loaded before the first frame";
}

// The first frame is the black alone and waits for no font; the bundled
// fonts are registered as soon as it is up, before the splash letters with
// them.
TEST(StartLibraries, TheBundledFacesAreRegisteredOnceTheFirstFrameIsUp)
{
    // The font database names each face it adds.
    const auto output =
        start_libraries_test::traceToFirstFrame("QT_LOGGING_RULES", QStringLiteral("qt.text.font.db.debug=true"));
    ASSERT_TRUE(output) << "the program did not report its first frame";
    // Each face is added under its family and under a family of its own
    // weight ("Poppins Medium"): the bare families are enough.
    static const QRegularExpression added(
        QStringLiteral("Adding font: familyName \"([^\"]+)\" stylename \"[^\"]*\" weight (\\d+)"));
    const QStringList bundled{QStringLiteral("Poppins"), QStringLiteral("Mukta"), QStringLiteral("Anton"),
                              QStringLiteral("Material Icons"), QStringLiteral("Material Icons Round"),
                              QStringLiteral("Material Icons Outlined")};
    auto facesIn = [&](const QString &text) {
        QStringList faces;
        for (auto it = added.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            if (bundled.contains(match.captured(1))) faces << match.captured(1) + QLatin1Char(' ') + match.captured(2);
        }
        // The regular faces are named twice.
        faces.removeDuplicates();
        faces.sort();
        return faces;
    };
    EXPECT_EQ(facesIn(output->before), QStringList()) << "a face is registered before the first frame";
    const QStringList later = facesIn(output->after);
    // Poppins regular (the splash's plain text), medium (the company line),
    // semi-bold and bold (titles, the seal's lettering); Mukta for Devanagari;
    // and the faces of the later pages.
    for (const char *face : {"Mukta 400", "Poppins 400", "Poppins 500", "Poppins 600", "Poppins 700",
                             "Anton 400", "Material Icons 400", "Material Icons Round 400",
                             "Material Icons Outlined 400", "Poppins 300", "Poppins 800", "Poppins 900",
                             "Mukta 300", "Mukta 700", "Mukta 800"})
        EXPECT_TRUE(later.contains(QLatin1String(face))) << face << " is not registered after the first frame";
    EXPECT_EQ(later.size(), 20) << later.join(QStringLiteral(", ")).toStdString();
}

// The QML the first frame is made of, and what the root loads while the
// splash plays, come with the program compiled: a first start in a fresh
// home compiles none of it, so it keeps no compiled unit by its first frame.
TEST(QmlDiskCache, AFreshStartCompilesNothingForItsFirstFrame)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess program;
    program.setProcessEnvironment(start_libraries_test::firstFrameRun(home.path()));
    program.start(test_paths::binary("/bin/zolvani"), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(90000));
    ASSERT_TRUE(program.readAllStandardOutput().contains("first-frame"));
    const QDir cache(home.filePath(QStringLiteral("cache/Zolvani/Zolvani/qmlcache")));
    EXPECT_EQ(cache.entryList({QStringLiteral("*.qmlc"), QStringLiteral("*.jsc")}, QDir::Files).join(u' ').toStdString(), "")
        << "the first frame compiled QML that the program could carry compiled (app/CMakeLists.txt)";
}

// The compiled QML the engine keeps between starts (the screens after the
// splash) can be cut short or overwritten (a full disk, another program):
// the next start still reaches the sign-in screen, compiling again what is
// not whole.
TEST(QmlDiskCache, AStartAfterItsUnitsWereDamagedStillShowsItsFirstFrame)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QProcessEnvironment env = start_libraries_test::afterSplashRun(home.path());
    const auto start = [&env] { return start_libraries_test::routeAfterSplash(env) == QLatin1String("PhoneNumberRoute"); };
    ASSERT_TRUE(start()) << "the first start did not reach the sign-in screen";
    const QDir cache(home.filePath(QStringLiteral("cache/Zolvani/Zolvani/qmlcache")));
    const QStringList units = cache.entryList({QStringLiteral("*.qmlc")}, QDir::Files);
    ASSERT_FALSE(units.isEmpty()) << "the first start kept no compiled QML";
    QHash<QString, QByteArray> whole;
    for (const QString &unit : units) {
        QFile file(cache.filePath(unit));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        whole.insert(unit, file.readAll());
    }
    // Whole units are kept as they are: a start that dropped them would
    // compile everything again each time.
    const QList<ino_t> kept = start_libraries_test::inodesOf(cache, units);
    ASSERT_TRUE(start()) << "the second start did not reach the sign-in screen";
    EXPECT_EQ(start_libraries_test::inodesOf(cache, units), kept) << "a whole unit was written again";
    const struct {
        const char *name;
        QByteArray (*damage)(const QByteArray &);
    } cases[] = {
        {"cut to half", [](const QByteArray &unit) { return unit.left(unit.size() / 2); }},
        {"cut after its header", [](const QByteArray &unit) { return unit.left(96); }},
        {"cut by one byte", [](const QByteArray &unit) { return unit.chopped(1); }},
        {"emptied", [](const QByteArray &) { return QByteArray(); }},
        {"zeroed", [](const QByteArray &unit) { return QByteArray(unit.size(), '\0'); }},
        {"overwritten after its header",
         [](const QByteArray &unit) { return unit.left(112) + QByteArray(unit.size() - 112, '\xff'); }},
    };
    for (const auto &damaged : cases) {
        SCOPED_TRACE(damaged.name);
        for (auto unit = whole.cbegin(); unit != whole.cend(); ++unit) {
            QFile file(cache.filePath(unit.key()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const QByteArray bytes = damaged.damage(unit.value());
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        EXPECT_TRUE(start()) << "no sign-in screen after the kept QML was " << damaged.name;
    }
    // The last start compiled the sign-in screen again and kept it whole.
    for (const QString &unit : units) {
        QFile file(cache.filePath(unit));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(unit) << " was not compiled again";
        EXPECT_EQ(file.readAll(), whole.value(unit)) << qPrintable(unit);
    }
}

// A returning student's start to the home: the units the engine kept at the
// first start are taken whole at the next, none compiled again (a screen part
// the engine cannot keep comes compiled with the library).
TEST(QmlDiskCache, AReturningStartToTheHomeCompilesNothingAgain)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    fake_api::FakeApiService service;
    service.serveFolder(test_paths::source("/tests/data/service"));
    // A student who signed in before, as the sign-in stores them.
    stored_student::store(home.filePath(QStringLiteral("data/Zolvani/Zolvani")), QStringLiteral("returning-student"),
                          QStringLiteral("Asha"), QStringLiteral("returning-token"));
    QProcessEnvironment env = start_libraries_test::afterSplashRun(home.path());
    env.insert(QStringLiteral("ZOLVANI_API_HOST_URL"), service.baseUrl());
    ASSERT_EQ(start_libraries_test::routeAfterSplash(env).toStdString(), "MainRouteNew")
        << "the first start did not reach the shell";
    const QDir cache(home.filePath(QStringLiteral("cache/Zolvani/Zolvani/qmlcache")));
    const QStringList units = cache.entryList({QStringLiteral("*.qmlc")}, QDir::Files);
    ASSERT_FALSE(units.isEmpty()) << "the first start kept no compiled QML";
    const QList<ino_t> kept = start_libraries_test::inodesOf(cache, units);
    ASSERT_EQ(start_libraries_test::routeAfterSplash(env).toStdString(), "MainRouteNew")
        << "the second start did not reach the shell";
    const QList<ino_t> after = start_libraries_test::inodesOf(cache, units);
    QStringList written;
    for (qsizetype i = 0; i < units.size(); ++i)
        if (after.at(i) != kept.at(i)) written << units.at(i);
    EXPECT_EQ(written.join(u' ').toStdString(), "") << "units compiled again at the second start, of " << units.size();
}
