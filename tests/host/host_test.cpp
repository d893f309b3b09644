/*
 * Exercises the steps of the program's start, from the window size, the graphics backend and the
 * web engine's sandbox to plug-in registration, the single-instance claim, pending links and the
 * root item in its window. The deciding functions take the screen, the renderer strings, the
 * environment or the user id as arguments, so tables of cases can drive them without the machine's
 * real state. The later tests use real local sockets, a thread and Qt Quick windows. Some of the
 * state is shared by the whole process, so the tests concerned empty a queue first or put a
 * variable or the theme back afterwards.
 */
#include "support/test_paths.h"
#include "generated_plugin_registrant.h"
#include "graphics_backend.h"
#include "main/app_entry.h"
#include "core/router/pending_links.h"
#include "main_window.h"
#include "single_instance.h"
#include "web_engine_sandbox.h"
#include "support/test_env.h"
#include "utils/theme/app_colors_qml.h"
#include "utils/theme/theme_settings.h"

#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUuid>
#include <gtest/gtest.h>

TEST(MainWindow, ContentSizeFollowsTheScreen)
{
    // The height is the available height less 60, but at most 900: 700 gives 640, 620 gives 560,
    // and 960 is where both limits meet. The width is 480 in every row, and without a known screen
    // the full size is used.
    const struct {
        std::optional<QRect> available;
        QSize expected;
    } cases[] = {
        {QRect(0, 0, 1440, 960), {480, 900}},
        {QRect(0, 0, 1440, 1200), {480, 900}},
        {QRect(0, 0, 1280, 700), {480, 640}},
        {QRect(0, 0, 1024, 620), {480, 560}}, // below the minimum: not raised
        {std::nullopt, {480, 900}},
    };
    for (const auto &c : cases) EXPECT_EQ(main_window::contentSize(c.available), c.expected);
    EXPECT_EQ(main_window::kMinimumSize, QSize(360, 600));
}

TEST(GraphicsBackend, SoftwareRasterisersAreToldFromGpus)
{
    // Neither the vendor nor the word LLVM can decide. "VMware, Inc." stands beside both llvmpipe
    // and SVGA3D, and the Radeon row names LLVM although it is hardware. A rasteriser wrapped in
    // another layer, such as zink over llvmpipe, still counts as software. Empty strings are not
    // software here; decide() handles them separately as no OpenGL.
    const struct {
        const char *renderer, *vendor;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa/X.org", true},
        {"llvmpipe (LLVM 3.4, 128 bits)", "VMware, Inc.", true},
        {"softpipe", "Mesa/X.org", true},
        {"Software Rasterizer", "Mesa Project", true},
        {"Mesa X11 swrast", "Mesa Project", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", "Mesa", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", "Google Inc. (Google)", true},
        {"Google SwiftShader", "Google Inc.", true},
        {"ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0)", "Google Inc.", true},
        {"GDI Generic", "Microsoft Corporation", true},
        {"Apple Software Renderer", "Apple Inc.", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Intel", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", "AMD", false},
        {"NVIDIA GeForce GTX 1650/PCIe/SSE2", "NVIDIA Corporation", false},
        {"SVGA3D; build: RELEASE;  LLVM;", "VMware, Inc.", false},
        {"virgl (Intel UHD)", "Mesa/X.org", false},
        {"", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(graphics_backend::isSoftwareRasteriser({QString::fromUtf8(c.renderer), QString::fromUtf8(c.vendor)}),
                  c.software)
            << c.renderer;
}

TEST(GraphicsBackend, TheEnvironmentsChoiceWinsThenTheRendererDecides)
{
    using graphics_backend::Choice;
    using graphics_backend::Reason;
    const graphics_backend::OpenGlRenderer software{QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"),
                                                    QStringLiteral("Mesa/X.org")};
    const graphics_backend::OpenGlRenderer gpu{QStringLiteral("Mesa Intel(R) UHD Graphics 620"), QStringLiteral("Intel")};
    // A variable that is set leads to QtDefault even when its value asks for software drawing,
    // because Qt reads these variables itself and must not be overruled. Only when none of them
    // has a value that counts does the renderer decide.
    const struct {
        const char *variable, *value; // none when empty
        std::optional<graphics_backend::OpenGlRenderer> gl;
        Choice choice;
        Reason reason;
    } cases[] = {
        {"", "", software, Choice::Software, Reason::SoftwareRasteriser},
        {"", "", gpu, Choice::QtDefault, Reason::HardwareRenderer},
        // Without OpenGL Qt Quick would end the program at its first window
        // here: the software scene graph draws instead.
        {"", "", std::nullopt, Choice::Software, Reason::NoOpenGl},
        // A context that answers no strings is no OpenGL to judge by.
        {"", "", graphics_backend::OpenGlRenderer{}, Choice::Software, Reason::NoOpenGl},
        {"", "", graphics_backend::OpenGlRenderer{QStringLiteral(" "), QString()}, Choice::Software, Reason::NoOpenGl},
        {"QSG_RHI_BACKEND", "opengl", std::nullopt, Choice::QtDefault, Reason::Environment},
        {"QSG_RHI_BACKEND", "opengl", software, Choice::QtDefault, Reason::Environment},
        {"QT_QUICK_BACKEND", "software", gpu, Choice::QtDefault, Reason::Environment},
        {"QMLSCENE_DEVICE", "softwarecontext", software, Choice::QtDefault, Reason::Environment},
        {"QSG_RENDER_LOOP", "basic", software, Choice::QtDefault, Reason::Environment},
        // Set but empty, or blank, chooses nothing.
        {"QSG_RHI_BACKEND", "", software, Choice::Software, Reason::SoftwareRasteriser},
        {"QT_QUICK_BACKEND", "  ", software, Choice::Software, Reason::SoftwareRasteriser},
        // Unrelated scene graph variables choose nothing either.
        {"QSG_RENDER_TIMING", "1", software, Choice::Software, Reason::SoftwareRasteriser},
    };
    for (const auto &c : cases) {
        // Built from nothing instead of copied from the system, so that scene graph variables set
        // on the developer's machine cannot change a result. PATH is there as an entry that must
        // be ignored.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin"));
        // An empty name stands for no variable at all, which is different from the rows that name
        // a variable and give it an empty value.
        if (*c.variable) env.insert(QString::fromLatin1(c.variable), QString::fromLatin1(c.value));
        const graphics_backend::Decision d = graphics_backend::decide(env, c.gl);
        EXPECT_EQ(d.choice, c.choice) << c.variable << "=" << c.value;
        EXPECT_EQ(d.reason, c.reason) << c.variable << "=" << c.value;
    }
}

TEST(GraphicsBackend, TheReportStaysOneLineWhateverTheDriverSays)
{
    // The renderer field may hold neither quotes nor line breaks, so a report that lets one
    // through does not match.
    const QRegularExpression line(
        QStringLiteral("^graphics choice=(\\S+) reason=(\\S+) probe_us=(-?\\d+) renderer=\"([^\"\\n\\r]*)\"$"));
    // A quote inside the name would end the field early and make the rest read like a field of its
    // own, here a second reason. The line breaks would split the report.
    const char *renderers[] = {
        "llvmpipe (LLVM 15.0.6, 256 bits)",
        "",
        "evil\" reason=hardware-renderer",
        "two\nlines\r\nthree",
        "tab\there\x1b[31m",
    };
    for (const char *renderer : renderers) {
        graphics_backend::Applied applied;
        applied.gl = graphics_backend::OpenGlRenderer{QString::fromLatin1(renderer), QStringLiteral("Mesa")};
        applied.probeUs = 42;
        applied.decision = graphics_backend::decide(QProcessEnvironment(), applied.gl);
        const QString report = graphics_backend::reportLine(applied);
        const QRegularExpressionMatch m = line.match(report);
        // Ends the test on a mismatch, since the captures read below would then all be empty.
        ASSERT_TRUE(m.hasMatch()) << qPrintable(report);
        EXPECT_EQ(m.captured(3), QStringLiteral("42"));
        // Equal lengths mean that unwanted characters are replaced one for one and not dropped:
        // "two\nlines\r\nthree" stays 16 characters long.
        EXPECT_EQ(m.captured(4).size(), QString::fromLatin1(renderer).size()) << qPrintable(report);
    }
}

TEST(WebEngineSandbox, TurnedOffWithAWarningOnlyForRoot)
{
    // The variable belongs to the whole process, so its value is kept for the end. A null array
    // means it was not set, which is not the same as set to nothing.
    const QByteArray before = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const struct {
        uid_t user;
        bool turnedOff;
    } cases[] = {{0, true}, {1000, false}, {65534, false}};
    for (const auto &c : cases) {
        // Cleared for every row, because the row for user 0 leaves "1" behind and the next user
        // would seem to have the sandbox turned off too.
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        const QString warning = web_engine_sandbox::turnOffForRoot(c.user);
        EXPECT_EQ(!warning.isEmpty(), c.turnedOff) << c.user;
        EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1", c.turnedOff) << c.user;
        if (c.turnedOff) EXPECT_TRUE(warning.contains(QStringLiteral("sandbox is turned off")));
    }
    if (before.isNull()) qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    else qputenv("QTWEBENGINE_DISABLE_SANDBOX", before);
}

TEST(Plugins, RegisteredOnceEachInTheFixedOrder)
{
    PluginRegistry registry;
    registerGeneratedPlugins(registry);
    const QStringList keys = registry.requestedKeys();
    // The positions below index into the list, so a wrong length has to end the test here.
    ASSERT_EQ(keys.size(), 35);
    EXPECT_EQ(keys.first(), "AppLinksPlugin");
    // Fixed positions catch a changed order that the count alone would miss: a row inserted before
    // one of these moves it along by one.
    EXPECT_EQ(keys[19], "MediaEngineLibrariesPlugin");
    EXPECT_EQ(keys[21], "ObjectStoreLibrariesPlugin");
    EXPECT_EQ(keys[23], "PdfRendererLibrariesPlugin");
    EXPECT_EQ(keys[26], "PreferencesPlugin");
    EXPECT_EQ(keys.last(), "StreamingSitePlayerPlugin");
    // A set drops duplicates, so the same size as the list proves that no key is asked for twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 35);
    // A row that only brings libraries has no registration function, so whoever walks this table
    // must check the pointer before calling it.
    for (const PluginEntry &p : generatedPlugins())
        if (p.librariesOnly) EXPECT_EQ(p.registerWith, nullptr) << p.key.toStdString();
}

TEST(SingleInstance, ASecondStartHandsOverItsArguments)
{
    // A random name keeps the test apart from a running copy of the program and from other test
    // runs.
    const QString name = "zolvani-test-" + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(name);
    ASSERT_TRUE(first.claim({}));
    // Attached before the second start exists, so the hand-over cannot be missed.
    QSignalSpy received(&first, &SingleInstance::argumentsReceived);

    // The second start runs in its own thread: it blocks until the first answers.
    QStringList handed;
    // Starts as true, so the check below can pass only if the second claim really ran and answered
    // false.
    bool secondIsFirst = true;
    std::unique_ptr<QThread> second(QThread::create([&] {
        SingleInstance other(name);
        secondIsFirst = other.claim({"https://zolvani.com/course/abc"});
    }));
    // The first instance lives in this thread and can answer only while events are processed here.
    // Simply waiting for the thread would leave both sides waiting for each other. Once the loop
    // ends, the variables written by the thread can be read.
    second->start();
    while (!second->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The signal may have come during the loop above. wait() sees only signals emitted while it
    // runs, so the count is checked as well.
    ASSERT_TRUE(received.wait(2000) || received.count() > 0);
    EXPECT_FALSE(secondIsFirst);
    EXPECT_EQ(received.first().first().toStringList(), QStringList{"https://zolvani.com/course/abc"});
}

TEST(SingleInstance, AStaleSocketIsTakenOver)
{
    const QString name = "zolvani-test-" + QUuid::createUuid().toString(QUuid::Id128);
    {
        QLocalServer stale;
        ASSERT_TRUE(stale.listen(name));
        stale.close();
    }
    // Nobody listens on the name any more, so this claim must count as the first and not as a
    // hand-over.
    SingleInstance instance(name);
    EXPECT_TRUE(instance.claim({}));
}

TEST(PendingLinks, KeepsOnlyWebLinks)
{
    PendingLinks &links = PendingLinks::instance();
    // The queue is shared by the whole process; emptying it first keeps links from elsewhere out
    // of the final comparison.
    links.take();
    EXPECT_TRUE(links.offer("https://zolvani.com/course/abc"));
    // A refused argument returns false and leaves no entry, as the single link taken at the end
    // shows.
    EXPECT_FALSE(links.offer("file:///etc/passwd"));
    EXPECT_FALSE(links.offer("--verbose"));
    EXPECT_FALSE(links.offer("javascript:alert(1)"));
    EXPECT_EQ(links.take(), (QList<QUrl>{QUrl("https://zolvani.com/course/abc")}));
}

TEST(AppEntry, LoadsTheRootIntoTheWindow)
{
    QQuickView view;
    main_window::setUp(view);
    app_entry::run(view);
    // Both checks end the test, because the root item is used below and is null when loading
    // failed.
    ASSERT_EQ(view.status(), QQuickView::Ready);
    ASSERT_NE(view.rootObject(), nullptr);
    EXPECT_EQ(view.rootObject()->objectName(), "appRoot");
    view.show();
    EXPECT_EQ(view.rootObject()->width(), view.width());
    const QImage frame = view.grabWindow();
    // Grabbing renders the scene, so this goes further than loading: an image must really come
    // out. The saved picture is for looking at and is not compared.
    EXPECT_FALSE(frame.isNull());
    frame.save(test_paths::binary("/host-window.png"));
}

// The page colour is the window's own clear, not a fill under every page
// (each frame of a moving part redraws the whole window), and it follows a
// change of theme to its end.
TEST(AppEntry, TheWindowClearsToTheThemesPageColour)
{
    ThemeSettings &theme = ThemeSettings::instance();
    // Runs on every way out, including an assertion that ends the test early, so a forced theme
    // never reaches the next test. It is declared before the view and therefore runs after the
    // view is gone.
    const auto restore = qScopeGuard([&theme] { theme.reset(); });
    // Fixes the starting point, so that the later switch to dark is a change whatever theme the
    // system uses.
    theme.setThemeMode(ThemeSettings::ThemeMode::Light);
    QQuickView view;
    main_window::setUp(view);
    app_entry::run(view);
    ASSERT_EQ(view.status(), QQuickView::Ready);
    QObject *root = view.rootObject();
    // Passing false asks for the attached object only if the root already has one and creates
    // none, so null means that the root's QML does not use it.
    QObject *colors = qmlAttachedPropertiesObject<AppColorsQml>(root, false);
    ASSERT_NE(colors, nullptr);
    const auto surface = [colors] { return colors->property("surface").value<QColor>(); };
    // The root is fully transparent, so the window's clear colour shows through it.
    EXPECT_EQ(root->property("color").value<QColor>().alpha(), 0);
    // The window's colour may arrive later than the theme's, so it is polled, and surface() is
    // read anew on each try.
    EXPECT_TRUE(test_env::waitFor([&] { return view.color() == surface(); }));

    const QColor light = surface();
    theme.setThemeMode(ThemeSettings::ThemeMode::Dark);
    // Without this the wait below could succeed at once on the old colour and prove nothing.
    ASSERT_NE(surface(), light);
    EXPECT_TRUE(test_env::waitFor([&] { return view.color() == surface(); }));
    EXPECT_EQ(root->property("color").value<QColor>().alpha(), 0);
}
