// A tour of the real zolvani program: started as a student starts it (in a
// home of its own, root included, with the web engine's sandbox as the
// program sets it), against the sample service and its live rooms, and
// walked through its window with the keyboard and the mouse (xdotool) under
// Xvfb. Each step waits for what shows that it arrived (the requests the
// screen makes, the room's reports, the picture changing) and saves a grab
// in grabs/tour/.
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
    bool tap(int x, int y)
    {
        return focusWindow()
            && xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window(), QString::number(x),
                        QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
    }

    bool pictureMoves(const QRect &area, int ms);

    // The sample test, by a link handed to a second start of the program.
    bool openTestByLink()
    {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(test_paths::binary("/" ZV_PROGRAM),
                     {QStringLiteral("http://127.0.0.1/start-test-ranking-old/ssc-cgl-tier1-mock-01?packageId=ssc-cgl-pack")});
        const bool handedOver = second.waitForFinished(30000) && second.exitCode() == 0;
        EXPECT_TRUE(handedOver) << "a second start hands its link over and ends";
        return handedOver;
    }

    // A screen may take a moment after it shows before it takes input (its
    // entrance, the data it loads): an action is repeated until its step
    // arrives. `act` must be safe to repeat.
    bool actUntil(const QString &step, const std::function<bool()> &act, const std::function<bool()> &arrived,
                  int timeoutMs = 45000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            if (!act()) return false;
            QElapsedTimer attempt;
            attempt.start();
            while (attempt.elapsed() < 4000) {
                if (arrived()) {
                    QTest::qWait(1500); // the new page's first frames, for the grab
                    grab(step);
                    return true;
                }
                if (program.state() == QProcess::NotRunning) {
                    ADD_FAILURE() << "the program ended during \"" << step.toStdString() << "\"";
                    return false;
                }
                QTest::qWait(50);
            }
        }
        ADD_FAILURE() << "\"" << step.toStdString() << "\" did not arrive in " << timeoutMs << " ms";
        grab(QStringLiteral("failed-") + step);
        return false;
    }
    // A step that asks nothing of the service arrives when the window's
    // picture in `area` changes.
    bool tapAndSee(const QString &step, int x, int y, const QRect &area)
    {
        const QRect onScreen = area.translated(windowOrigin());
        // What is still moving there (a scroll, a sheet sliding) is not the tap's doing.
        QImage before = screenPicture().copy(onScreen);
        QElapsedTimer settling;
        settling.start();
        for (int still = 0; still < 3 && settling.elapsed() < 3000;) {
            QTest::qWait(100);
            const QImage now = screenPicture().copy(onScreen);
            still = now == before ? still + 1 : 0;
            before = now;
        }
        return tapUntil(step, x, y, [&] { return screenPicture().copy(onScreen) != before; });
    }
    bool tapUntil(const QString &step, int x, int y, const std::function<bool()> &arrived)
    {
        return actUntil(step, [=, this] { return tap(x, y); }, arrived);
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
bool Tour::pictureMoves(const QRect &area, int ms)
{
    const QRect onScreen = area.translated(windowOrigin());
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
    // The splash reports its screen view as it hands over.
    ASSERT_TRUE(waitFor(QStringLiteral("phone-number"),
                        [&] { return !window().isEmpty() && requestsTo("POST", "/api/app-events/bulk") > 0; }));

    // Sign in: the number (typed again over itself until it is taken), then the code.
    ASSERT_TRUE(actUntil(
        QStringLiteral("otp"),
        [&] {
            return tap(250, 285) && key(QStringLiteral("ctrl+a")) && type(QStringLiteral("9876543210"))
                && key(QStringLiteral("Return"));
        },
        [&] { return requestsTo("GET", "/api/users/sendOtp/9876543210") > 0; }));
    ASSERT_TRUE(actUntil(
        QStringLiteral("shell"),
        [&] { return key(QStringLiteral("BackSpace BackSpace BackSpace BackSpace")) && type(QStringLiteral("1234")); },
        [&] { return requestsTo("POST", "/api/users/mobile-login") > 0; }));

    // The shell's tabs.
    ASSERT_TRUE(tapUntil(QStringLiteral("tests-tab"), 297, 29, [&] { return requestsTo("GET", "/api/zv-tests/top-series") > 0; }));
    ASSERT_TRUE(tapUntil(QStringLiteral("courses-tab"), 240, 700,
                         [&] { return requestsTo("GET", "/api/courses/suggested") > 0; }));
    ASSERT_TRUE(tapUntil(QStringLiteral("my-courses"), 59, 83,
                         [&] { return requestsTo("POST", "/api/courses/my-courses") > 0; }));

    // A course page, and in it a live class: the stream plays, and a chat
    // message goes to the room and an answer comes back.
    ASSERT_TRUE(tapUntil(QStringLiteral("course"), 240, 400,
                         [&] { return requestsTo("POST", "/api/courses/ssc-foundation-2026/class-tabs") > 0; }));

    // A recorded class plays from its signed address; leaving it, its watch
    // report arrives.
    ASSERT_TRUE(tapUntil(QStringLiteral("class"), 188, 517, [&] { return mediaSegmentsServed() > 3; }));
    ASSERT_TRUE(waitFor(QStringLiteral("playing"), [&] { return pictureMoves(QRect(0, 0, 480, 260), 2000); }));
    QTest::qWait(3000);
    const QRect belowVideo(0, 560, 480, 180);
    ASSERT_TRUE(tapAndSee(QStringLiteral("leave-class"), 25, 27, belowVideo));
    ASSERT_TRUE(tapAndSee(QStringLiteral("course-again"), 127, 694, belowVideo));
    ASSERT_TRUE(waitFor(QStringLiteral("watch-report"), [&] { return requestsTo("POST", "/api/class-progress") > 0; },
                        30000));

    // The course's content, a topic, and in it the live class: its stream
    // plays (the picture moves), and a chat message goes to the room and an
    // answer of another participant comes back.
    ASSERT_TRUE(focusWindow() && xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window(),
                                          QStringLiteral("240"), QStringLiteral("500")}));
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("5")}));
    QTest::qWait(1500);
    ASSERT_TRUE(tapAndSee(QStringLiteral("topic"), 100, 263, QRect(0, 150, 480, 200)));
    // The classes sheet opens at 0.8 of the page's 740 pixels: its rows start 148 down.
    ASSERT_TRUE(tapAndSee(QStringLiteral("subtopic"), 100, 430, QRect(0, 120, 480, 100)));
    ASSERT_TRUE(tapUntil(QStringLiteral("live-class"), 163, 347, [&] {
        return requestsTo("GET", "/api/classes/class-hcf-live/realtime-token") > 0
            && roomReportsOf(QStringLiteral("join")) > 0;
    }));
    ASSERT_TRUE(waitFor(QStringLiteral("live-stream"), [&] { return pictureMoves(QRect(0, 0, 480, 260), 2000); }));
    grab(QStringLiteral("live-stream"));
    const QRect chat(0, 480, 480, 220);
    const QImage chatBefore = screenPicture().copy(chat.translated(windowOrigin()));
    ASSERT_TRUE(actUntil(
        QStringLiteral("chat-sent"),
        [&] {
            return tap(220, 704) && key(QStringLiteral("ctrl+a")) && type(QStringLiteral("Is the HCF always smaller?"))
                && key(QStringLiteral("Return"));
        },
        [&] { return roomReportsOf(QStringLiteral("message")) >= 2; }));
    ASSERT_TRUE(waitFor(QStringLiteral("chat-answered"), [&] {
        return screenPicture().copy(chat.translated(windowOrigin())) != chatBefore;
    }));
    QTest::qWait(1000);
    grab(QStringLiteral("chat-answered"));
    // Its signed address lives thirty seconds here: the player renews it
    // before it ends, and the picture keeps moving on the new one.
    ASSERT_TRUE(waitFor(QStringLiteral("renewed"),
                        [&] { return requestsTo("GET", "/api/classes/class-hcf-live/playback") >= 2; }, 60000));
    ASSERT_TRUE(waitFor(QStringLiteral("renewed-stream"), [&] { return pictureMoves(QRect(0, 0, 480, 260), 2000); }));
    grab(QStringLiteral("renewed"));

    // A PDF of a class opens.
    ASSERT_TRUE(tapAndSee(QStringLiteral("leave-live-class"), 25, 27, belowVideo));
    ASSERT_TRUE(tapAndSee(QStringLiteral("topic-again"), 127, 694, belowVideo));
    ASSERT_TRUE(tapAndSee(QStringLiteral("topics"), 25, 188, QRect(0, 120, 480, 100)));
    ASSERT_TRUE(tapAndSee(QStringLiteral("divisibility"), 100, 370, QRect(0, 120, 480, 100)));
    ASSERT_TRUE(tapAndSee(QStringLiteral("class-pdfs"), 252, 385, QRect(0, 500, 480, 240)));
    ASSERT_TRUE(tapUntil(QStringLiteral("pdf"), 415, 609,
                         [&] { return requestsTo("GET", "/files/pdf-divisibility-notes.pdf") > 0; }));

    // A test, opened by a link handed to a second start of the program:
    // answered, paused and resumed, its figure shown, submitted, then its
    // analysis and solutions.
    ASSERT_TRUE(openTestByLink());
    ASSERT_TRUE(waitFor(QStringLiteral("test"),
                        [&] { return requestsTo("GET", "/api/series/questionsmob/ssc-cgl-tier1-mock-01") > 0; }));
    QTest::qWait(3000);
    grab(QStringLiteral("test"));
    ASSERT_TRUE(tapAndSee(QStringLiteral("answered"), 60, 540, QRect(0, 440, 480, 260)));
    // Paused, and opened again: the attempt goes on where it was.
    ASSERT_TRUE(tapAndSee(QStringLiteral("pause"), 279, 27, QRect(40, 280, 400, 240)));
    ASSERT_TRUE(tapUntil(QStringLiteral("paused"), 384, 422,
                         [&] { return requestsTo("POST", "/api/user-test/save-pause-test") > 0; }));
    const int resumeAsked = requestsTo("POST", "/api/user-test/resume-test");
    ASSERT_TRUE(openTestByLink());
    ASSERT_TRUE(waitFor(QStringLiteral("resumed"),
                        [&] { return requestsTo("POST", "/api/user-test/resume-test") > resumeAsked; }));
    QTest::qWait(3000);
    grab(QStringLiteral("resumed"));
    ASSERT_TRUE(tapUntil(QStringLiteral("figure"), 416, 709, [&] {
        return requestsTo("GET", "/admin/assets/uploads/questions/triangle-count.png") > 0;
    }));
    ASSERT_TRUE(tapAndSee(QStringLiteral("palette"), 440, 640, QRect(200, 0, 280, 200)));
    ASSERT_TRUE(tapAndSee(QStringLiteral("summary"), 302, 707, QRect(40, 160, 400, 400)));
    ASSERT_TRUE(tapUntil(QStringLiteral("analysis"), 240, 535, [&] {
        return requestsTo("POST", "/api/user-test/save") > 0 && requestsTo("GET", "/api/user-test/get-result/") > 0;
    }));
    ASSERT_TRUE(tapUntil(QStringLiteral("solutions"), 343, 27, [&] {
        return requestsTo("GET", "/api/series/solution-questionsmob/ssc-cgl-tier1-mock-01") > 0;
    }));
}

} // namespace tour_test
