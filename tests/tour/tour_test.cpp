// A tour of the real zolvani program: started as a student starts it (in a
// home of its own, root included, with the web engine's sandbox as the
// program sets it), against the sample service and its live rooms, and
// walked through its window with the keyboard and the mouse (xdotool) under
// Xvfb. What a step taps is found where the window shows it, as the test
// build's program reports it (host/tour_probe.h), by object name or text,
// never by fixed coordinates. Each step waits for what shows that it arrived
// (what the window shows, the requests the screen makes, the room's reports,
// the picture changing) and saves a grab in grabs/tour/.
#include "support/fake_api_service.h"
#include "support/fake_service/sample_world.h"
#include "support/grabs.h"
#include "support/test_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace tour_test {

class Tour : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        service.serveFolder(test_paths::source("/tests/data/service"));
        startRooms();
        ASSERT_FALSE(roomsAddress.isEmpty()) << "the live rooms did not start: "
                                              << rooms.readAllStandardError().toStdString();
    }

    void TearDown() override
    {
        for (QProcess *process : {&program, &rooms}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(5000)) process->kill();
            process->waitForFinished(2000);
        }
        if (HasFailure()) {
            std::fprintf(stderr, "--- the program's output ---\n%s\n", programOutput.constData());
            std::fprintf(stderr, "--- requests ---\n");
            for (const fake_api::RecordedRequest &r : service.requests())
                std::fprintf(stderr, "%s %s\n", qPrintable(r.method), qPrintable(r.path));
        }
    }

    void startRooms()
    {
        rooms.setProcessChannelMode(QProcess::SeparateChannels);
        rooms.start(QStringLiteral("/usr/bin/python3"),
                    {test_paths::source("/tests/support/sample_live_room.py"), QStringLiteral("--renew-every"),
                     QStringLiteral("20")});
        if (!rooms.waitForStarted(10000)) return;
        QElapsedTimer waited;
        waited.start();
        while (!rooms.canReadLine() && waited.elapsed() < 30000) rooms.waitForReadyRead(500);
        roomsAddress = QString::fromUtf8(rooms.readLine()).trimmed();
        QObject::connect(&rooms, &QProcess::readyReadStandardOutput, &rooms, [this] {
            while (rooms.canReadLine()) roomReports.append(QJsonDocument::fromJson(rooms.readLine()).object());
        });
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const auto folder = [this](const char *name) {
            const QString path = home.filePath(QString::fromUtf8(name));
            QDir().mkpath(path);
            return path;
        };
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder(".local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder(".config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), folder(".cache"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), folder(".local/state"));
        const QString runtime = folder("run");
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("ZOLVANI_API_HOST_URL"), service.baseUrl());
        env.insert(QStringLiteral("ZOLVANI_CLASS_NOTES_URL"), service.baseUrl());
        env.insert(QStringLiteral("ZOLVANI_GEOCODER_URL"), service.baseUrl() + QStringLiteral("/geo"));
        env.insert(QStringLiteral("ZOLVANI_LIVE_CLASS_SOCKET_URL"), roomsAddress);
        env.insert(QStringLiteral("ZOLVANI_SECRET_BACKEND"), QStringLiteral("file"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZOLVANI_TOUR_PROBE"), home.filePath(QStringLiteral("probe.json")));
        // The program decides the web engine's sandbox itself, as it does
        // for a student: the test runner's own setting is not passed on.
        env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
        return env;
    }

    void startProgram()
    {
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&program, &QProcess::readyRead, &program, [this] { programOutput += program.readAll(); });
        program.start(test_paths::binary("/" ZV_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    }

    // Waits, with the event loop running, until `arrived` holds; a step
    // that does not arrive in time fails the tour and says which it was.
    bool waitFor(const QString &step, const std::function<bool()> &arrived, int timeoutMs = 30000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!arrived()) {
            if (program.state() == QProcess::NotRunning) {
                ADD_FAILURE() << "the program ended during \"" << step.toStdString() << "\"";
                return false;
            }
            if (waited.elapsed() > timeoutMs) {
                ADD_FAILURE() << "\"" << step.toStdString() << "\" did not arrive in " << timeoutMs << " ms";
                grab(QStringLiteral("failed-") + step);
                return false;
            }
            QTest::qWait(50);
        }
        return true;
    }

    int mediaSegmentsServed() const
    {
        int n = 0;
        for (const fake_api::RecordedRequest &r : service.requests())
            if (r.path.startsWith(QLatin1String("/bcdn_token=")) && r.path.endsWith(QLatin1String(".ts"))
                && r.answeredStatus == 200)
                ++n;
        return n;
    }

    // Reports of the live rooms of one type ("join", "message", "renewal").
    int roomReportsOf(const QString &type) const
    {
        int n = 0;
        for (const QJsonObject &report : roomReports)
            if (report.value(QStringLiteral("type")).toString() == type) ++n;
        return n;
    }

    // Requests the service answered with success: a sample file or route
    // gone missing does not count as the step arriving.
    int requestsTo(const QString &method, const QString &pathStart) const
    {
        int n = 0;
        for (const fake_api::RecordedRequest &r : service.requests())
            if (r.method == method && r.path.startsWith(pathStart) && r.answeredStatus >= 200 && r.answeredStatus < 400)
                ++n;
        return n;
    }

    // A step is numbered in the order walked, so the grabs read as the tour.
    QImage grab(const QString &step)
    {
        const QImage picture = screenPicture();
        test_grabs::save(picture, QStringLiteral("tour"),
                         QStringLiteral("%1-%2").arg(++grabs, 2, 10, QLatin1Char('0')).arg(step));
        return picture;
    }

    static QImage screenPicture()
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->grabWindow(0).toImage() : QImage();
    }

    // What the window shows, as the test build's program reports it
    // (host/tour_probe.h): its named or lettered items, topmost last.
    struct Shown {
        QString name, text;
        QRectF area;
        bool focused = false;
    };
    QList<Shown> shown()
    {
        const QString file = home.filePath(QStringLiteral("probe.json"));
        QFile::remove(file);
        QFile ask(file + QStringLiteral(".ask"));
        if (!ask.open(QIODevice::WriteOnly)) return {};
        ask.close();
        QElapsedTimer waited;
        waited.start();
        while (QFile::exists(ask.fileName()) && waited.elapsed() < 10000) QTest::qWait(20);
        QFile answer(file);
        if (!answer.open(QIODevice::ReadOnly)) return {};
        QList<Shown> out;
        for (const QJsonValue &value : QJsonDocument::fromJson(answer.readAll()).object().value("items").toArray()) {
            const QJsonObject item = value.toObject();
            out.append({item.value("name").toString(), item.value("text").toString(),
                        QRectF(item.value("x").toDouble(), item.value("y").toDouble(), item.value("w").toDouble(),
                               item.value("h").toDouble()),
                        item.value("focus").toBool()});
        }
        return out;
    }

    // What a step looks for: an item by its object name (one of several),
    // or by the text it shows.
    struct Target {
        QStringList names; // any of them
        QString text;
        bool matches(const Shown &item) const
        {
            if (!names.isEmpty() && !names.contains(item.name)) return false;
            return text.isEmpty() || item.text == text;
        }
    };
    static Target named(const char *name) { return {{QString::fromUtf8(name)}, {}}; }
    static Target lettered(const char *text) { return {{}, QString::fromUtf8(text)}; }

    // The topmost item the target names, where the window shows it.
    std::optional<QRectF> whereIs(const Target &target)
    {
        const QList<Shown> items = shown();
        for (auto it = items.crbegin(); it != items.crend(); ++it)
            if (target.matches(*it)) return it->area;
        return std::nullopt;
    }
    bool shows(const Target &target) { return whereIs(target).has_value(); }
    // The topmost item the target names inside what `within` names.
    std::optional<QRectF> whereIs(const Target &target, const Target &within)
    {
        const QList<Shown> items = shown();
        for (auto it = items.crbegin(); it != items.crend(); ++it) {
            if (!target.matches(*it)) continue;
            for (const Shown &outer : items)
                if (within.matches(outer) && outer.area.contains(it->area.center())) return it->area;
        }
        return std::nullopt;
    }

    // xdotool, aimed at the program's window.
    bool xdotool(QStringList arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        const bool finished = tool.waitForFinished(10000);
        if (!finished || tool.exitCode() != 0) {
            ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString() << ": "
                          << tool.readAllStandardError().toStdString();
            return false;
        }
        return true;
    }

    QString window()
    {
        if (!windowId.isEmpty()) return windowId;
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Zolvani$")});
        tool.waitForFinished(10000);
        // The program's main window, not the helper windows of the same name.
        for (const QString &id : QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            if (windowGeometry(id).width() > 100) return windowId = id;
        return {};
    }

    static QRect windowGeometry(const QString &id)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        tool.waitForFinished(10000);
        QHash<QString, int> values;
        for (const QString &line : QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            values.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
        return {values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT")};
    }

    // Without a window manager the window takes the keyboard only when told.
    bool focusWindow() { return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window()}); }
    bool type(const QString &text)
    {
        return focusWindow()
            && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
    }
    bool key(const QString &keys)
    {
        return focusWindow() && xdotool(QStringList{QStringLiteral("key")} + keys.split(QLatin1Char(' ')));
    }
    // A tap at a point of the window (in its own coordinates).
    bool tap(QPointF at)
    {
        return focusWindow()
            && xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window(),
                        QString::number(qRound(at.x())), QString::number(qRound(at.y())), QStringLiteral("click"),
                        QStringLiteral("1")});
    }
    // Turns the mouse wheel over a point of the window: down (positive) or up.
    bool scroll(QPointF at, int clicks)
    {
        if (!focusWindow()
            || !xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window(),
                         QString::number(qRound(at.x())), QString::number(qRound(at.y()))}))
            return false;
        for (int i = 0; i < std::abs(clicks); ++i)
            if (!xdotool({QStringLiteral("click"), clicks > 0 ? QStringLiteral("5") : QStringLiteral("4")})) return false;
        return true;
    }

    bool pictureMoves(const QRectF &area, int ms);

    // The sample test, by a link handed to a second start of the program.
    bool openTestByLink()
    {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(test_paths::binary("/" ZV_PROGRAM),
                     {QStringLiteral("http://127.0.0.1/start-test-ranking-old/ssc-cgl-tier1-mock-01?packageId=pkg-ssc-cgl")});
        const bool handedOver = second.waitForFinished(30000) && second.exitCode() == 0;
        EXPECT_TRUE(handedOver) << "a second start hands its link over and ends";
        return handedOver;
    }

    // A screen may take a moment after it shows before it takes input (its
    // entrance, the data it loads): an action is repeated until its step
    // arrives. `act` must be safe to repeat; it answers whether it acted
    // (false: what it acts on is not shown yet, asked again shortly).
    enum class Act { done, notYet, failed };
    bool actUntil(const QString &step, const std::function<Act()> &act, const std::function<bool()> &arrived,
                  int timeoutMs = 60000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            if (program.state() == QProcess::NotRunning) {
                ADD_FAILURE() << "the program ended during \"" << step.toStdString() << "\"";
                return false;
            }
            const Act acted = act();
            if (acted == Act::failed) return false;
            QElapsedTimer attempt;
            attempt.start();
            while (attempt.elapsed() < (acted == Act::done ? 5000 : 0)) {
                if (arrived()) break;
                QTest::qWait(100);
            }
            if (arrived()) {
                QTest::qWait(1000); // the new page's first frames, for the grab
                grab(step);
                return true;
            }
            if (acted == Act::notYet) QTest::qWait(250);
        }
        ADD_FAILURE() << "\"" << step.toStdString() << "\" did not arrive in " << timeoutMs << " ms";
        grab(QStringLiteral("failed-") + step);
        dumpShown();
        return false;
    }
    bool actUntil(const QString &step, const std::function<bool()> &act, const std::function<bool()> &arrived)
    {
        return actUntil(step, [&] { return act() ? Act::done : Act::failed; }, arrived);
    }
    // Taps the target wherever the window shows it, until the step arrives.
    bool tapUntil(const QString &step, const Target &target, const std::function<bool()> &arrived)
    {
        return actUntil(step, [&] {
            const std::optional<QRectF> at = whereIs(target);
            if (!at) return Act::notYet;
            return tap(at->center()) ? Act::done : Act::failed;
        }, arrived);
    }
    // Taps the target until `next` shows.
    bool tapUntilShown(const QString &step, const Target &target, const Target &next)
    {
        return tapUntil(step, target, [&] { return shows(next); });
    }
    // Scrolls the wheel over `over` until the target shows.
    bool scrollUntilShown(const QString &step, QPointF over, const Target &target)
    {
        return actUntil(step, [&] {
            if (shows(target)) return Act::done;
            return scroll(over, 3) ? Act::notYet : Act::failed;
        }, [&] { return shows(target); });
    }
    // Back through every page and sheet on the way to the shell, by the
    // topmost back button or, where a sheet has none, Escape.
    bool backToShell(const QString &step)
    {
        const auto atShell = [&] { return shows(named("mainScreenNew")) && shows(named("barEntry6")); };
        return actUntil(
            step,
            [&] {
                if (atShell()) return Act::notYet;
                const QList<Shown> items = shown();
                for (auto it = items.crbegin(); it != items.crend(); ++it)
                    if (it->name.endsWith(QLatin1String("Back")) || it->name.endsWith(QLatin1String("BackButton"))
                        || it->name == QLatin1String("backButton"))
                        return tap(it->area.center()) ? Act::done : Act::failed;
                return key(QStringLiteral("Escape")) ? Act::done : Act::failed;
            },
            atShell);
    }
    void dumpShown()
    {
        std::fprintf(stderr, "--- what the window showed ---\n");
        for (const Shown &item : shown())
            std::fprintf(stderr, "%s \"%s\" %.0f,%.0f %.0fx%.0f%s\n", qPrintable(item.name),
                         qPrintable(item.text.left(60)), item.area.x(), item.area.y(), item.area.width(),
                         item.area.height(), item.focused ? " focused" : "");
    }
    QPoint windowOrigin() { return windowGeometry(window()).topLeft(); }

    QTemporaryDir home;
    fake_api::FakeApiService service;
    fake_api::SampleWorld world{service, {.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA),
                                          .addressLifetimeSeconds = 30}};
    QProcess rooms;
    QString roomsAddress;
    QList<QJsonObject> roomReports;
    QProcess program;
    QByteArray programOutput;
    QString windowId;
    int grabs = 0;
};

// Whether the picture inside `area` (window coordinates) changes within `ms`.
bool Tour::pictureMoves(const QRectF &area, int ms)
{
    const QRect onScreen = area.toAlignedRect().translated(windowOrigin());
    const QImage before = screenPicture().copy(onScreen);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QTest::qWait(250);
        if (screenPicture().copy(onScreen) != before) return true;
    }
    return false;
}

TEST_F(Tour, TheMainRoadsOfTheProgram)
{
    QFileInfo(test_grabs::path(QStringLiteral("tour"), QStringLiteral("x"))).dir().removeRecursively();
    startProgram();
    // The splash hands over to the phone-number screen.
    ASSERT_TRUE(waitFor(QStringLiteral("phone-number"),
                        [&] { return !window().isEmpty() && shows(named("entry_input_field")); }, 60000));
    grab(QStringLiteral("phone-number"));

    // Sign in: the number (typed again over itself until it is taken), then the code.
    ASSERT_TRUE(actUntil(
        QStringLiteral("otp"),
        [&] {
            const std::optional<QRectF> field = whereIs(named("entry_input_field"));
            if (!field) return Act::notYet;
            return tap(field->center()) && key(QStringLiteral("ctrl+a")) && type(QStringLiteral("9876543210"))
                    && key(QStringLiteral("Return"))
                ? Act::done
                : Act::failed;
        },
        [&] { return requestsTo("GET", "/api/users/sendOtp/9876543210") > 0; }));
    ASSERT_TRUE(actUntil(
        QStringLiteral("shell"),
        [&] { return key(QStringLiteral("BackSpace BackSpace BackSpace BackSpace")) && type(QStringLiteral("1234")); },
        [&] { return requestsTo("POST", "/api/users/mobile-login") > 0 && shows(lettered("ZV Tests")); }));

    // The shell's tabs.
    ASSERT_TRUE(tapUntil(QStringLiteral("tests-tab"), lettered("ZV Tests"),
                         [&] { return requestsTo("GET", "/api/zv-tests/top-series") > 0; }));
    // The courses tab opens on the student's own courses.
    ASSERT_TRUE(tapUntil(QStringLiteral("courses-tab"), named("barEntry2"), [&] {
        return requestsTo("POST", "/api/courses/my-courses") > 0 && shows(lettered("My courses"));
    }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("my-courses"), lettered("My courses"), lettered("SSC Foundation 2026")));

    // A course page.
    ASSERT_TRUE(tapUntil(QStringLiteral("course"), lettered("SSC Foundation 2026"), [&] {
        return requestsTo("POST", "/api/courses/ssc-foundation-2026/class-tabs") > 0
            && shows(lettered("Continue Learning"));
    }));

    // A recorded class plays from its signed address; leaving it, its watch
    // report arrives.
    ASSERT_TRUE(tapUntil(QStringLiteral("class"), lettered("Resume"), [&] { return mediaSegmentsServed() > 3; }));
    const auto playerPicture = [&] { return whereIs(named("classVideoPlayer")).value_or(QRectF()); };
    ASSERT_TRUE(waitFor(QStringLiteral("playing"), [&] { return pictureMoves(playerPicture(), 2000); }));
    grab(QStringLiteral("playing"));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("leave-class"), named("playerBackButton"), lettered("Leave")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("course-again"), lettered("Leave"), lettered("Continue Learning")));
    ASSERT_TRUE(waitFor(QStringLiteral("watch-report"), [&] { return requestsTo("POST", "/api/class-progress") > 0; }));

    // The course's content, a topic, and in it the live class: its stream
    // plays (the picture moves), and a chat message goes to the room and an
    // answer of another participant comes back.
    const QPointF middle(240, 500);
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("content"), middle, named("topicRow_topic-number-system")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("topic"), named("topicRow_topic-number-system"), lettered("HCF and LCM")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("subtopic"), lettered("HCF and LCM"),
                              lettered("HCF and LCM, live doubt session")));
    ASSERT_TRUE(tapUntil(QStringLiteral("live-class"), lettered("HCF and LCM, live doubt session"), [&] {
        return requestsTo("GET", "/api/classes/class-hcf-live/realtime-token") > 0
            && roomReportsOf(QStringLiteral("join")) > 0 && shows(named("chatField"));
    }));
    ASSERT_TRUE(waitFor(QStringLiteral("live-stream"), [&] { return pictureMoves(playerPicture(), 2000); }));
    grab(QStringLiteral("live-stream"));
    ASSERT_TRUE(actUntil(
        QStringLiteral("chat-sent"),
        [&] {
            const std::optional<QRectF> field = whereIs(named("chatField"));
            if (!field) return Act::notYet;
            return tap(field->center()) && key(QStringLiteral("ctrl+a"))
                    && type(QStringLiteral("Is the HCF always smaller?")) && key(QStringLiteral("Return"))
                ? Act::done
                : Act::failed;
        },
        [&] { return roomReportsOf(QStringLiteral("message")) >= 1; }));
    // The room's answer, from another participant, is shown.
    const auto answerShown = [&] {
        for (const Shown &item : shown())
            for (const char *answer : {"Good question!", "Same doubt here", "Noted. The sheet"})
                if (item.text.startsWith(QLatin1String(answer))) return true;
        return false;
    };
    ASSERT_TRUE(waitFor(QStringLiteral("chat-answered"), [&] {
        return shows(lettered("Is the HCF always smaller?")) && answerShown();
    }));
    grab(QStringLiteral("chat-answered"));
    // Its signed address lives thirty seconds here: the player renews it
    // before it ends, and the picture keeps moving on the new one.
    ASSERT_TRUE(waitFor(QStringLiteral("renewed"),
                        [&] { return requestsTo("GET", "/api/classes/class-hcf-live/playback") >= 2; }, 60000));
    ASSERT_TRUE(waitFor(QStringLiteral("renewed-stream"), [&] { return pictureMoves(playerPicture(), 2000); }));
    grab(QStringLiteral("renewed"));

    // A PDF of a class opens.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("leave-live-class"), named("playerBackButton"), lettered("Leave")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("topic-again"), lettered("Leave"), named("classesSheetBack")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("topics"), named("classesSheetBack"), lettered("Divisibility")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("divisibility"), lettered("Divisibility"), named("classPdfChip")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("class-pdfs"), named("classPdfChip"),
                              named("classPdfView_pdf-divisibility-notes")));
    ASSERT_TRUE(tapUntil(QStringLiteral("pdf"), named("classPdfView_pdf-divisibility-notes"), [&] {
        return requestsTo("GET", "/files/pdf-divisibility-notes.pdf") > 0 && shows(lettered("Divisibility rules (notes)"));
    }));

    // A test, opened by a link handed to a second start of the program:
    // answered and paused, resumed from its package's list, its figure
    // shown, submitted, then its analysis and solutions.
    ASSERT_TRUE(openTestByLink());
    ASSERT_TRUE(waitFor(QStringLiteral("test"), [&] {
        return requestsTo("GET", "/api/series/questionsmob/ssc-cgl-tier1-mock-01") > 0 && shows(named("saveNextButton"));
    }));
    grab(QStringLiteral("test"));
    // The second option, 14.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("answered"), named("optionTile2"), lettered("radio_button_checked")));
    // Paused: the service keeps the attempt.
    ASSERT_TRUE(tapUntilShown(QStringLiteral("pause"), named("pauseButton"), lettered("Pause test?")));
    ASSERT_TRUE(tapUntil(QStringLiteral("paused"), lettered("Yes"),
                         [&] { return requestsTo("POST", "/api/user-test/save-pause-test") > 0; }));
    // The package's list offers the paused test as "Resume".
    ASSERT_TRUE(backToShell(QStringLiteral("shell-again")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("tests-again"), lettered("ZV Tests"), named("topSeriesOpen")));
    const Target resume{{QStringLiteral("testRowStart")}, QStringLiteral("Resume")};
    ASSERT_TRUE(actUntil(
        QStringLiteral("package"),
        [&] {
            const std::optional<QRectF> open = whereIs(named("topSeriesOpen"), named("topSeriesCard0"));
            if (!open) return Act::notYet;
            return tap(open->center()) ? Act::done : Act::failed;
        },
        [&] { return shows(lettered("SSC CGL 2026 Complete Mock Series")) && shows(resume); }));
    const int resumeAsked = requestsTo("POST", "/api/user-test/resume-test");
    // The package asks for the student's zone first: the first is chosen.
    ASSERT_TRUE(actUntil(QStringLiteral("resumed"), [&] {
        std::optional<QRectF> at = whereIs(named("zoneContinue"));
        if (at && !whereIs(lettered("radio_button_checked"), named("zoneRow0"))) at = whereIs(named("zoneRow0"));
        if (!at) at = whereIs(resume);
        if (!at) return Act::notYet;
        return tap(at->center()) ? Act::done : Act::failed;
    }, [&] {
        // Where it was: its answer chosen.
        return requestsTo("POST", "/api/user-test/resume-test") > resumeAsked && shows(named("saveNextButton"))
            && shows(lettered("radio_button_checked"));
    }));
    ASSERT_TRUE(tapUntil(QStringLiteral("figure"), named("saveNextButton"), [&] {
        return requestsTo("GET", "/admin/assets/uploads/questions/triangle-count.png") > 0;
    }));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("palette"), named("paletteButton"), named("submitTestButton")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("summary"), named("submitTestButton"), lettered("Test summary")));
    ASSERT_TRUE(tapUntil(QStringLiteral("analysis"), lettered("Submit"), [&] {
        return requestsTo("POST", "/api/user-test/save") > 0 && requestsTo("GET", "/api/user-test/get-result/") > 0
            && shows(lettered("Test analysis"));
    }));
    // The attempt's own score: the one answer, right, is worth 2 (the
    // sample's own result says 5).
    ASSERT_TRUE(waitFor(QStringLiteral("own-score"), [&] { return shows(Target{{QStringLiteral("scoreText")}, QStringLiteral("2")}); }));
    ASSERT_TRUE(tapUntil(QStringLiteral("solutions"), lettered("Solutions"), [&] {
        return requestsTo("GET", "/api/series/solution-questionsmob/ssc-cgl-tier1-mock-01") > 0;
    }));

    // Sign-out, from the profile tab: asked, confirmed, and the phone-number
    // screen again.
    ASSERT_TRUE(backToShell(QStringLiteral("home-again")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("profile"), named("barEntry6"), named("profileLogoutButton")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("log-out-asked"), named("profileLogoutButton"), named("zvConfirmPrimary")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("signed-out"), named("zvConfirmPrimary"), named("entry_input_field")));
}

} // namespace tour_test
