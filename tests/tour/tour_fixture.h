#pragma once

// The fixture of the tour of the real zolvani program: started as a student
// starts it (in a home of its own, root included, with the web engine's
// sandbox as the program sets it), against the sample service and the live
// rooms and peers a part needs, and walked through its window with the
// keyboard and the mouse (xdotool) under Xvfb. What a step taps is found
// where the window shows it, as the test build's program reports it
// (host/tour_probe.h), by object name or text, never by fixed coordinates.
// Each step waits for what shows that it arrived (what the window shows, the
// requests the screen makes, the peers' reports, the picture changing) and
// saves a grab in grabs/tour/<part>/. Each part is its own ctest entry: its
// own program, home, display and service, so the parts run side by side.
#include "support/fake_api_service.h"
#include "support/fake_service/sample_world.h"
#include "support/grabs.h"
#include "support/test_env.h"
#include "support/test_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace tour_test {

class Tour : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        service.serveFolder(test_paths::source("/tests/data/service"));
        // Each part keeps its own grabs, numbered in the order walked.
        const testing::TestInfo *part = testing::UnitTest::GetInstance()->current_test_info();
        grabArea = QStringLiteral("tour/") + QString::fromUtf8(part->name());
        QFileInfo(test_grabs::path(grabArea, QStringLiteral("x"))).dir().removeRecursively();
    }

    void TearDown() override
    {
        for (QProcess *process : {&program, &rooms.process, &challenges.process, &battles.process, &channels.process}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(5000)) process->kill();
            process->waitForFinished(2000);
        }
        if (HasFailure()) {
            std::fprintf(stderr, "--- the program's output ---\n%s\n", programOutput.constData());
            std::fprintf(stderr, "--- requests ---\n");
            for (const fake_api::RecordedRequest &r : service.requests())
                std::fprintf(stderr, "%s %s %d\n", qPrintable(r.method), qPrintable(r.path), r.answeredStatus);
        }
    }

    // A sample peer of the service (a Socket.IO server under
    // tests/support): its first line is its address, then one JSON report
    // a line of what it saw.
    struct Peer {
        QProcess process;
        QString address;
        QList<QJsonObject> reports;
        // Reports of one type ("join", "message", "event" …).
        int reportsOf(const QString &type) const
        {
            int n = 0;
            for (const QJsonObject &report : reports)
                if (report.value(QStringLiteral("type")).toString() == type) ++n;
            return n;
        }
    };
    // Started before the program, whose environment names its address.
    bool startPeer(Peer &peer, const char *script, const QStringList &arguments = {})
    {
        peer.process.setProcessChannelMode(QProcess::SeparateChannels);
        peer.process.start(QStringLiteral("/usr/bin/python3"),
                           QStringList{test_paths::source("/tests/support/") + QString::fromUtf8(script)} + arguments);
        if (!peer.process.waitForStarted(10000)) return false;
        QElapsedTimer waited;
        waited.start();
        while (!peer.process.canReadLine() && peer.process.state() == QProcess::Running && waited.elapsed() < 30000)
            peer.process.waitForReadyRead(500);
        peer.address = QString::fromUtf8(peer.process.readLine()).trimmed();
        QObject::connect(&peer.process, &QProcess::readyReadStandardOutput, &peer.process, [&peer] {
            while (peer.process.canReadLine())
                peer.reports.append(QJsonDocument::fromJson(peer.process.readLine()).object());
        });
        EXPECT_FALSE(peer.address.isEmpty())
            << script << " did not start: " << peer.process.readAllStandardError().toStdString();
        return !peer.address.isEmpty();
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
        env.insert(QStringLiteral("ZOLVANI_TRANSLATE_SERVICE_URL"), service.baseUrl());
        env.insert(QStringLiteral("ZOLVANI_CHALLENGE_HOST_URL"), service.baseUrl() + QStringLiteral("/challenge"));
        env.insert(QStringLiteral("ZOLVANI_MATH_WORKOUT_HOST_URL"), service.baseUrl() + QStringLiteral("/maths"));
        // The live rooms a part has started; without them, an address that
        // answers nothing rather than a real one.
        const QString nowhere = QStringLiteral("http://127.0.0.1:9");
        env.insert(QStringLiteral("ZOLVANI_LIVE_CLASS_SOCKET_URL"), rooms.address.isEmpty() ? nowhere : rooms.address);
        env.insert(QStringLiteral("ZOLVANI_CHALLENGE_SOCKET_URL"),
                   challenges.address.isEmpty() ? nowhere : challenges.address);
        env.insert(QStringLiteral("ZOLVANI_MATH_WORKOUT_SOCKET_URL"), battles.address.isEmpty() ? nowhere : battles.address);
        env.insert(QStringLiteral("ZOLVANI_CHAT_WEBSOCKET_URL"), channels.address.isEmpty() ? nowhere : channels.address);
        env.insert(QStringLiteral("ZOLVANI_SUPPORT_SOCKET_URL"), support.address.isEmpty() ? nowhere : support.address);
        env.insert(QStringLiteral("ZOLVANI_SECRET_BACKEND"), QStringLiteral("file"));
        // A student's own choice of less motion, as the road tests run: the
        // window then draws only what changes, and a part costs less than
        // half the processor time (the animations are drawn by the software
        // OpenGL of Xvfb). The parts that walk with every animation on say so.
        if (withMotion) env.remove(QStringLiteral("ZOLVANI_REDUCE_MOTION"));
        else env.insert(QStringLiteral("ZOLVANI_REDUCE_MOTION"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZOLVANI_TOUR_PROBE"), home.filePath(QStringLiteral("probe.json")));
        // The program decides the web engine's sandbox itself, as it does
        // for a student: the test runner's own setting is not passed on.
        env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        for (const char *chooser : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND", "QSG_RENDER_LOOP"})
            env.remove(QString::fromLatin1(chooser));
        // Most parts let the program choose its scene graph as it does for
        // a student: on Xvfb's software OpenGL it draws in software. The parts
        // whose drawing depends on the renderer (classes, shorts, the cover
        // flow) also walk the OpenGL renderer of a student with a GPU, unless
        // ZV_TOUR_OWN_SCENE_GRAPH=1 lets the program choose there too; one
        // walks a machine with no OpenGL at all.
        if (sceneGraph == SceneGraph::software) env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        else if (sceneGraph == SceneGraph::openGl && !qEnvironmentVariableIsSet("ZV_TOUR_OWN_SCENE_GRAPH"))
            env.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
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
        test_grabs::save(picture, grabArea,
                         QStringLiteral("%1-%2").arg(++grabs, 2, 10, QLatin1Char('0')).arg(step));
        return picture;
    }

    static QImage screenPicture()
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->grabWindow(0).toImage() : QImage();
    }

    // Waits until the program has taken the ask (it removes the file once
    // its answer is written): the folder's change wakes the wait.
    bool answered(const QString &ask)
    {
        if (!askWatch) askWatch.emplace(QStringList{home.path()});
        return test_env::waitFor([&] { return !QFile::exists(ask); }, 10000);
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
        answered(ask.fileName());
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
        QString namePrefix; // or a name that starts so
        bool matches(const Shown &item) const
        {
            if (!names.isEmpty() && !names.contains(item.name)) return false;
            if (!namePrefix.isEmpty() && !item.name.startsWith(namePrefix)) return false;
            return text.isEmpty() || item.text == text;
        }
    };
    static Target named(const char *name) { return {{QString::fromUtf8(name)}, {}}; }
    static Target namedFrom(const char *prefix) { return {{}, {}, QString::fromUtf8(prefix)}; }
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
    // A tap at a point of the window (in its own coordinates), on the pixel
    // that holds it: a half-pixel rounded up is the next item's.
    bool tap(QPointF at)
    {
        return focusWindow()
            && xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window(),
                        QString::number(qFloor(at.x())), QString::number(qFloor(at.y())), QStringLiteral("click"),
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

    // Whether the picture inside `area` (window coordinates) changes within `ms`.
    bool pictureMoves(const QRectF &area, int ms)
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

    // The frames the window has drawn so far, as the program counts them
    // (host/tour_probe.h); nothing when it does not answer.
    std::optional<quint64> framesDrawn()
    {
        const QString file = home.filePath(QStringLiteral("probe.json.frames"));
        QFile::remove(file);
        QFile ask(file + QStringLiteral(".ask"));
        if (!ask.open(QIODevice::WriteOnly)) return std::nullopt;
        ask.close();
        answered(ask.fileName());
        QFile answer(file);
        if (!answer.open(QIODevice::ReadOnly)) return std::nullopt;
        bool ok = false;
        const quint64 frames = answer.readAll().toULongLong(&ok);
        return ok ? std::optional(frames) : std::nullopt;
    }

    // The new page's entrance drawn, for the grab: the window at rest (no
    // new frame on three looks in a row), or as it is after a second where
    // something keeps moving (a playing class, a countdown, a page's
    // entrance with motion on).
    void waitForStillPicture()
    {
        QElapsedTimer waited;
        waited.start();
        std::optional<quint64> last = framesDrawn();
        for (int still = 0; still < 2 && waited.elapsed() < 1000;) {
            // The looks a few frames apart: answered at once, three looks in
            // a row could all fall between two frames of a moving page.
            QTest::qWait(50);
            const std::optional<quint64> now = framesDrawn();
            still = now && now == last ? still + 1 : 0;
            last = now;
        }
    }

    // A link handed to a second start of the program, which hands it over
    // to the first and ends.
    bool openByLink(const QString &link)
    {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(test_paths::binary("/" ZV_PROGRAM), {link});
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
                waitForStillPicture();
                grab(step);
                return true;
            }
            // What the last act set moving (a page's scroll) comes to rest
            // before the next: a wheel turned again while the page still
            // glides adds to its speed and carries it past what it looks for.
            if (acted == Act::notYet) {
                QTest::qWait(250);
                waitForStillPicture();
            }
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
    // What the floating bar covers is scrolled out from under it first.
    bool tapUntil(const QString &step, const Target &target, const std::function<bool()> &arrived)
    {
        return actUntil(step, [&] {
            const QList<Shown> items = shown();
            qsizetype found = -1;
            for (qsizetype i = items.size() - 1; i >= 0 && found < 0; --i)
                if (target.matches(items.at(i))) found = i;
            if (found < 0) return Act::notYet;
            const QRectF at = items.at(found).area;
            // A target that only peeks out of its page's edge (a pixel of a
            // button scrolled not quite far enough) is brought further in:
            // a tap there lands on what borders the page.
            if (at.height() < 8)
                return scroll(QPointF(240, 360), at.center().y() > 360 ? 1 : -1) ? Act::notYet : Act::failed;
            // Only what the bar is drawn over (a sheet or dialog is drawn
            // over the bar), not the bar's own entries.
            const bool ofTheBar = std::any_of(target.names.cbegin(), target.names.cend(),
                                              [](const QString &name) { return name.startsWith(QLatin1String("bar")); });
            for (qsizetype i = found + 1; i < items.size() && !ofTheBar; ++i) {
                const Shown &item = items.at(i);
                if ((item.name == QLatin1String("floatingBottomNavBar") || item.name == QLatin1String("barRaisedBox"))
                    && item.area.intersects(at))
                    return scroll(QPointF(240, 360), 1) ? Act::notYet : Act::failed;
            }
            return tap(at.center()) ? Act::done : Act::failed;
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
        // A sheet over a page leaves the page's back button shown but not
        // taking taps: every other try is Escape.
        int tries = 0;
        return actUntil(
            step,
            [&] {
                if (atShell()) return Act::notYet;
                // A choice asked on a first visit (the current affairs'
                // language) takes no Escape: it is answered.
                if (const std::optional<QRectF> choice = whereIs(named("caLanguageContinue")))
                    return tap(choice->center()) ? Act::done : Act::failed;
                if (++tries % 2 == 0) return key(QStringLiteral("Escape")) ? Act::done : Act::failed;
                const QList<Shown> items = shown();
                // A page's back button sits in its header (a player's
                // "seek back" further down is no way out).
                for (auto it = items.crbegin(); it != items.crend(); ++it)
                    if ((it->name.endsWith(QLatin1String("Back")) || it->name.endsWith(QLatin1String("BackButton"))
                         || it->name == QLatin1String("backButton"))
                        && it->area.top() < 80)
                        return tap(it->area.center()) ? Act::done : Act::failed;
                return key(QStringLiteral("Escape")) ? Act::done : Act::failed;
            },
            // Still the shell once the window has come to rest: a page that
            // is still sliding in leaves the shell's tiles in sight.
            [&] { return atShell() && (waitForStillPicture(), atShell()); });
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

    // Types `text` over what the named field holds, then Return.
    Act typeInto(const char *field, const QString &text)
    {
        const std::optional<QRectF> at = whereIs(named(field));
        if (!at) return Act::notYet;
        return tap(at->center()) && key(QStringLiteral("ctrl+a")) && type(text) && key(QStringLiteral("Return"))
            ? Act::done
            : Act::failed;
    }

    // Starts the program and signs the sample student in through its
    // screens: the number (typed again over itself until it is taken), then
    // the code, until the shell shows.
    bool signIn()
    {
        startProgram();
        if (program.state() == QProcess::NotRunning) return false;
        // The splash hands over to the phone-number screen.
        if (!waitFor(QStringLiteral("phone-number"),
                     [&] { return !window().isEmpty() && shows(named("entry_input_field")); }, 60000))
            return false;
        grab(QStringLiteral("phone-number"));
        return actUntil(
                   QStringLiteral("otp"),
                   [&] { return typeInto("entry_input_field", QStringLiteral("9876543210")); },
                   [&] { return requestsTo("GET", "/api/users/sendOtp/9876543210") > 0; })
            && actUntil(
                   QStringLiteral("shell"),
                   [&] {
                       return key(QStringLiteral("BackSpace BackSpace BackSpace BackSpace"))
                           && type(QStringLiteral("1234"));
                   },
                   [&] { return requestsTo("POST", "/api/users/mobile-login") > 0 && shows(lettered("ZV Tests")); });
    }

    // The screen the window shows: the first page-sized named item above the
    // navigation host, leaving out the window's own overlay layers.
    static QString screenOf(const QList<Shown> &items)
    {
        bool above = false;
        for (const Shown &item : items) {
            if (item.name == QLatin1String("navigationHost")) {
                above = true;
                continue;
            }
            if (!above || item.name.isEmpty() || item.name == QLatin1String("rootLateLayers")
                || item.name == QLatin1String("toastOverlay"))
                continue;
            if (item.area.width() >= 400 && item.area.height() >= 600) return item.name;
        }
        return {};
    }
    // What says a screen failed: a load error or its message (a picture's
    // stand-in for an image that did not load, "error", is no failure).
    static QStringList errorsOf(const QList<Shown> &items)
    {
        QStringList out;
        for (const Shown &item : items)
            if (item.name.contains(QLatin1String("Error")) || item.text.startsWith(QLatin1String("Something went wrong"))
                || item.text.startsWith(QLatin1String("Couldn't load")))
                out.append(item.name + QLatin1Char(' ') + item.text.left(60));
        return out;
    }
    static int lettersOf(const QList<Shown> &items)
    {
        int n = 0;
        for (const Shown &item : items)
            if (!item.text.isEmpty()) ++n;
        return n;
    }
    // Whether something is drawn in `area` (window coordinates): most of
    // its pixels differ from the page behind it, read at the window's left
    // edge on the same row.
    bool drawnIn(const QRectF &area)
    {
        const QPoint origin = windowOrigin();
        const QImage picture = screenPicture();
        const QRect inside = area.toAlignedRect().translated(origin) & picture.rect();
        if (inside.isEmpty()) return false;
        qint64 differing = 0, all = 0;
        for (int y = inside.top(); y <= inside.bottom(); y += 2) {
            const QColor behind = picture.pixelColor(origin.x() + 1, y);
            for (int x = inside.left(); x <= inside.right(); x += 2, ++all) {
                const QColor at = picture.pixelColor(x, y);
                if (std::abs(at.red() - behind.red()) + std::abs(at.green() - behind.green())
                        + std::abs(at.blue() - behind.blue())
                    > 60)
                    ++differing;
            }
        }
        return differing * 4 > all;
    }
    bool atShell() { return shows(named("mainScreenNew")) && shows(named("barEntry6")); }

    // Taps a tile or entry of the shell and checks that it leads to a screen
    // of its own (`expected`, when named) or a sheet, that shows something
    // and no error, then goes back to the shell.
    bool opensAScreen(const QString &step, const Target &target, const QString &expected = {})
    {
        QString reached;
        QStringList errors;
        const bool arrived = tapUntil(step, target, [&] {
            const QList<Shown> items = shown();
            reached = screenOf(items);
            errors = errorsOf(items);
            const bool sheet = std::any_of(items.cbegin(), items.cend(),
                                           [](const Shown &item) { return item.name == QLatin1String("zvSheetFrame"); });
            if (sheet) reached = QStringLiteral("zvSheetFrame");
            return sheet
                || (!reached.isEmpty() && reached != QLatin1String("mainScreenNew")
                    && (!errors.isEmpty() || lettersOf(items) >= 3));
        });
        EXPECT_TRUE(errors.isEmpty()) << step.toStdString() << " leads to an error: " << errors.join(", ").toStdString();
        if (!errors.isEmpty()) dumpShown();
        if (!expected.isEmpty()) EXPECT_EQ(reached, expected) << step.toStdString();
        return arrived && errors.isEmpty() && backToShell(step + QStringLiteral("-back"));
    }

    // Taps an entry that changes what a screen shows in place (a tab, a
    // section) and checks that `content` shows, with no error.
    bool showsInPlace(const QString &step, const Target &target, const char *content)
    {
        QStringList errors;
        const bool arrived = tapUntil(step, target, [&] {
            const QList<Shown> items = shown();
            errors = errorsOf(items);
            for (const Shown &item : items)
                if (item.name == QLatin1String(content)) return true;
            return false;
        });
        EXPECT_TRUE(errors.isEmpty()) << step.toStdString() << " shows an error: " << errors.join(", ").toStdString();
        return arrived && errors.isEmpty();
    }

    // The home's pinned shortcuts traded for others in its picker: those of
    // `unpin` let go, those of `pin` pinned, the picker closed again.
    bool pinHomeShortcuts(const QStringList &unpin, const QStringList &pin)
    {
        const QPointF middle(240, 400);
        // The picker's toggle and chips, where the floating bar leaves them to taps.
        const auto toggle = [&](bool open) {
            // Not in sight: below the fold at first, above it once the
            // page has been scrolled past it.
            int misses = 0;
            return actUntil(open ? QStringLiteral("picker-open") : QStringLiteral("picker-closed"), [&] {
                const std::optional<QRectF> at = whereIs(named("homePersonalizeToggle"));
                if (!at) return scroll(middle, ++misses <= 12 ? 1 : -1) ? Act::notYet : Act::failed;
                if (at->bottom() > 640) return scroll(middle, 1) ? Act::notYet : Act::failed;
                return tap(at->center()) ? Act::done : Act::failed;
            }, [&] { return shows(named("homeShortcutPicker")) == open; });
        };
        // A chip taken is counted by the picker ("2/3"): each tap waits
        // for the count to change.
        const auto counted = [&] {
            for (const Shown &item : shown())
                if (item.name == QLatin1String("zvShortcutCounter")) return item.text;
            return QString();
        };
        const auto chip = [&](const QString &title) {
            const QByteArray text = title.toUtf8();
            QString before;
            return actUntil(QStringLiteral("pick-") + title, [&] {
                if (!before.isEmpty()) return Act::notYet;
                const std::optional<QRectF> at = whereIs(lettered(text.constData()), named("homeShortcutPicker"));
                const std::optional<QRectF> counter = whereIs(named("zvShortcutCounter"));
                if (!at || !counter || at->bottom() > 640 || counter->top() < 70)
                    return scroll(middle, !at || at->bottom() > 640 ? 1 : -1) ? Act::notYet : Act::failed;
                before = counted();
                return tap(at->center()) ? Act::done : Act::failed;
            }, [&] { return !before.isEmpty() && counted() != before; });
        };
        const auto pinned = [&](const QString &title) {
            return whereIs(lettered(title.toUtf8().constData()),
                           Target{{QStringLiteral("homeQuickTile0"), QStringLiteral("homeQuickTile1"),
                                   QStringLiteral("homeQuickTile2")},
                                  {}})
                .has_value();
        };
        if (!toggle(true)) return false;
        for (const QString &title : unpin + pin)
            if (!chip(title)) return false;
        return toggle(false) && waitFor(QStringLiteral("pinned"), [&] { return std::all_of(pin.cbegin(), pin.cend(), pinned); });
    }

    // A test's two pages of instructions: the general ones, then its own
    // with the declaration ticked, until the test shows.
    bool startFromInstructions()
    {
        bool declared = false;
        return tapUntilShown(QStringLiteral("instructions"), named("instructionsNext"), named("startTestButton"))
            && actUntil(QStringLiteral("test-started"), [&] {
                   const std::optional<QRectF> declaration = whereIs(named("declarationRow"));
                   const std::optional<QRectF> start = whereIs(named("startTestButton"));
                   if (!start) return Act::notYet;
                   const QRectF at = declaration && !declared ? *declaration : *start;
                   declared = true;
                   return tap(at.center()) ? Act::done : Act::failed;
               }, [&] { return shows(named("saveNextButton")); });
    }

    void walkHomeShortcuts(qsizetype first, qsizetype last);

    // The home's tests section, from the shell.
    // The tests tab at its top: it keeps its place from the last visit.
    bool openTheTestsTab()
    {
        return tapUntil(QStringLiteral("tests-tab"), named("sectionTile2"),
                        [&] { return shows(named("zvTestsScreen")) && !shows(named("homeBanners")); })
            && actUntil(QStringLiteral("tests-tab-top"),
                        [&] { return scroll(QPointF(240, 400), -5) ? Act::notYet : Act::failed; },
                        [&] { return shows(named("tileDayWise")); });
    }

    // The courses tab, the student's own courses, and the sample course.
    bool openTheSampleCourse()
    {
        return tapUntil(QStringLiteral("courses-tab"), named("barEntry2"),
                        [&] {
                            return requestsTo("POST", "/api/courses/my-courses") > 0 && shows(lettered("My courses"));
                        })
            && tapUntilShown(QStringLiteral("my-courses"), lettered("My courses"), lettered("SSC Foundation 2026"))
            && tapUntil(QStringLiteral("course"), lettered("SSC Foundation 2026"), [&] {
                   return requestsTo("POST", "/api/courses/ssc-foundation-2026/class-tabs") > 0
                       && shows(lettered("Continue Learning"));
               });
    }
    QRectF playerPicture() { return whereIs(named("classVideoPlayer")).value_or(QRectF()); }

    // Set before signIn(): the program starts with its animations on.
    bool withMotion = false;
    // Set before signIn(): which scene graph the program draws with (its
    // own choice, OpenGL as on a GPU, or software as without OpenGL).
    enum class SceneGraph { own, openGl, software };
    SceneGraph sceneGraph = SceneGraph::own;
    QTemporaryDir home;
    std::optional<QFileSystemWatcher> askWatch;
    fake_api::FakeApiService service;
    // The live class is opened a little before its teacher starts: its
    // first ask finds it off the air, the next one (a poll later) on it.
    fake_api::SampleWorld world{service, {.mediaFolder = test_paths::binary("/" ZV_SAMPLE_MEDIA),
                                          .addressLifetimeSeconds = 30, .liveOffAirSeconds = 1}};
    Peer rooms, challenges, battles, channels, support;
    QProcess program;
    QByteArray programOutput;
    QString windowId;
    QString grabArea;
    int grabs = 0;
};

} // namespace tour_test
