// How fast the program's screens open and whether a long session stays lean,
// measured in the program's own assembly (composition root, root screen,
// router, real screens; offscreen, software scene graph) against the loopback
// sample service, with what the screens show grown at run time: a 100- and a
// 200-question paper (and the analysis and solutions of the 200-question
// one), a course of 500 classes, a PDF of 50 pages, and a long use's 5,000
// downloads (2,000 class videos, 2,000 PDFs, 1,000 e-books, all filed for
// revision) in the downloads hub.
//
//   screen_open_bench [--rounds N] [--long [N]] [--large] [--trim] [--only <name>] [--trace]
//
// (--long, not --session: the application object takes -session itself.)
//
// --trace prints, for the last warm open of each screen (with --large, of
// each list's large size and then its small one), where its time went:
// the tap, each request to the service leaving and its answer read, and each
// frame's synchronising, drawing and showing, in ms from the tap.
//
// First, the frames the window draws in two seconds with the shell at rest
// (none is right: nothing a student sees moves).
//
// Opening: each screen is opened `rounds` times (7 unless told); a figure is
// the time from the tap (the call the screen's button makes) to the first
// frame the window drew with the screen's content in it. The first open is
// cold; "warm" is the median of the others. Each is set beside its bare
// measure: a page of as many plain rows, opened through the same router in
// turn with the screen (one open of each, round after round), and
// for the PDF page, pdftoppm drawing the same page at the same size. Beside
// them, of the warm opens: what the tap held the window's thread for and how
// many frames were drawn until the content showed.
//
// Large answers (--large): eight lists a service fills, each opened at a
// small and a large size in turn in the same run: the home with 30 and
// 3,000 continue courses, a current-affairs day with 12 and 1,200 stories,
// the practice history with 50 and 5,000 attempts, a journey of 10 and
// 1,000 tests, the success stories with 30 and 3,000 in one answer, the past ceremonies
// with 5 and 500, the exam-wise test-series packages with 5 and 500, an
// editorial of the sample's body and of it a hundred times over. For each, the warm open (tap to the first frame with the
// list's first row) and the resident set with the list open, and what it
// grew by over the shell's; the large one should open within 2× the small
// one and stay within 1.5× its resident set (exit 1 otherwise).
//
// Session (--long N, 50 by default when given without a number): every
// screen opened and closed once per round, N rounds; after each round the
// resident set (and what malloc holds in use), the live QObjects (all, Qt
// Quick items, objects the QML engine made) and the object store's live
// watches. It fails (exit 1) when the counts do not return to their level or
// the resident set keeps growing, and names the classes whose objects grew.
// With --trim the allocator gives back its free pages before each figure: a
// resident set that then stays level grew by pooled free memory, not by what
// the program holds.
#include "core/objectbox/objectbox_service.h"
#include "core/objectbox/store_core.h"
#include "core/router/app_router.h"
#include "core/router/app_router.gr.h"
#include "core/router/screen_registry.h"
#include "data/local/local_cache.h"
#include "downloads_hub/bulk_downloads.h"
#include "core/constants/settings.h"
#include "main/app_entry.h"
#include "main/session_token_source.h"
#include "network/api_manager.h"
#include "model/user/user_models.h"
#include "persistence/user_data_helper.h"
#include "screens/test_analysis/test_analysis_navigation.h"
#include "support/fake_api_service.h"
#include "support/fake_service/sample_world.h"
#include "support/quick_input.h"
#include "support/test_env.h"
#include "support/web_engine_setup.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"
#include "utils/video/desktop_video_controller.h"
#include "pdf_view/pdf_maker.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <utility>
#include <malloc.h>
#include <unistd.h>
#include <vector>

// Qt's own hook table (what object-inspecting tools use): a function called
// as each QObject is made and as it goes. Set only in this benchmark.
QT_BEGIN_NAMESPACE
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

namespace screen_open_bench {

// ---------------------------------------------------------------- counting

struct LiveObjects {
    std::mutex lock;
    std::unordered_set<QObject *> objects;

    static LiveObjects &instance()
    {
        static LiveObjects *live = new LiveObjects; // outlives every QObject
        return *live;
    }
    static void added(QObject *object)
    {
        LiveObjects &live = instance();
        std::lock_guard guard(live.lock);
        live.objects.insert(object);
    }
    static void removed(QObject *object)
    {
        LiveObjects &live = instance();
        std::lock_guard guard(live.lock);
        live.objects.erase(object);
    }
    static void install()
    {
        qtHookData[3] = reinterpret_cast<quintptr>(&added);   // QHooks::AddQObject
        qtHookData[4] = reinterpret_cast<quintptr>(&removed); // QHooks::RemoveQObject
    }

    struct Tally {
        qsizetype all = 0, items = 0, qml = 0;
        std::map<QByteArray, qsizetype> byClass;
    };
    Tally tally()
    {
        Tally t;
        std::lock_guard guard(lock);
        for (QObject *object : objects) {
            ++t.all;
            // Objects of other threads are counted, not looked into.
            if (object->thread() != QThread::currentThread()) {
                ++t.byClass["(other thread)"];
                continue;
            }
            ++t.byClass[object->metaObject()->className()];
            if (qobject_cast<QQuickItem *>(object)) ++t.items;
            // Not contextForObject: it makes a context (a QObject) on demand.
            if (qmlEngine(object)) ++t.qml;
        }
        return t;
    }
};

long long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// One "Rss…" line of /proc/self/status, in MiB: anonymous memory (the heaps)
// apart from mapped files (libraries, the store's database, fonts).
double statusMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// What malloc holds in use, in MiB (every thread's heap and the blocks it
// mapped apart): a resident set that grows while this stays level grew by
// free memory the allocator keeps, not by what the program holds.
double mallocInUseMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// ------------------------------------------------------------- tracing

struct Trace {
    bool on = false;
    QElapsedTimer clock;
    std::vector<std::pair<double, QString>> events, bareEvents;

    static Trace &instance()
    {
        static Trace trace;
        return trace;
    }
    void mark(const QString &what)
    {
        if (on && clock.isValid()) events.push_back({double(clock.nsecsElapsed()) / 1e6, what});
    }
    void restart()
    {
        events.clear();
        clock.start();
    }
    void print(const QString &screen) const
    {
        std::printf("  trace of %s:\n", qPrintable(screen));
        for (const auto &[ms, what] : events) std::printf("  %8.2f  %s\n", ms, qPrintable(what));
        if (bareEvents.empty()) return;
        std::printf("  and of its bare page:\n");
        for (const auto &[ms, what] : bareEvents) std::printf("  %8.2f  %s\n", ms, qPrintable(what));
    }
};

// The program's requests as the trace sees them: leaving after the other
// hooks, answered (the body read) before them.
class TraceInterceptor : public Interceptor {
public:
    QCoro::Task<> onRequest(HttpRequest &request) override
    {
        Trace::instance().mark(QStringLiteral("-> ") + QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
        co_return;
    }
    void onResponse(HttpRequest &request, HttpResponse &) override
    {
        Trace::instance().mark(QStringLiteral("<- ") + request.path);
    }
};

// ------------------------------------------------------- the grown sample

const QString kSampleTest = QStringLiteral("ssc-cgl-tier1-mock-01");
const QString kSampleUser = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");
const QString kSampleCourse = QStringLiteral("ssc-foundation-2026");
const QString kSamplePackage = QStringLiteral("ssc-cgl-pack");
const bulk_downloads::Counts kBulkDownloads{.videos = 2000, .videoCourses = 4, .pdfs = 2000, .ebooks = 1000};
const QRegularExpression kCopySuffix(QStringLiteral("-x[0-9]+"));
// The sample test grown to a number of questions: "<sample id>-n200".
const QRegularExpression kSizedTest(QStringLiteral("ssc-cgl-tier1-mock-01-n([0-9]+)"));

QString sizedTest(int questions) { return kSampleTest + QStringLiteral("-n") + QString::number(questions); }

// The sample test's questions, copied until each section has its share of
// `count`; every answer, result and solution that names a question is
// copied with it, so the paper, its analysis and its solutions agree.
class GrownTest {
public:
    explicit GrownTest(const QJsonObject &questions, int count)
    {
        const QJsonArray sections = questions.value(QStringLiteral("data")).toArray();
        for (const QJsonValue &section : sections)
            for (const QJsonValue &question : section.toObject().value(QStringLiteral("all_questions")).toArray())
                m_originals.insert(question.toObject().value(QStringLiteral("_id")).toString());
        // Shared among the sections that hold questions (a descriptive one holds none).
        int filled = 0;
        for (const QJsonValue &section : sections)
            if (!section.toObject().value(QStringLiteral("all_questions")).toArray().isEmpty()) ++filled;
        const int per = filled > 0 ? count / filled : 0;
        int seen = 0;
        for (qsizetype s = 0; s < sections.size(); ++s) {
            const QJsonArray own = sections[s].toObject().value(QStringLiteral("all_questions")).toArray();
            if (own.isEmpty()) continue;
            const int share = per + (seen++ < count % filled ? 1 : 0);
            for (int i = 0; i < share && !own.isEmpty(); ++i)
                m_kept.insert(copyId(own[i % own.size()].toObject().value(QStringLiteral("_id")).toString(),
                                     int(i / own.size())));
            m_rounds = std::max(m_rounds, own.isEmpty() ? 0 : int((share + own.size() - 1) / own.size()));
        }
    }

    QJsonValue grow(const QJsonValue &value) const
    {
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) it.value() = grow(it.value());
            return object;
        }
        if (!value.isArray()) return value;
        const QJsonArray array = value.toArray();
        QJsonArray grown;
        for (int round = 0; round < m_rounds; ++round)
            for (const QJsonValue &element : array) {
                const QString id = idOf(element);
                if (!m_originals.contains(id)) {
                    if (round == 0) grown.append(grow(element));
                    continue;
                }
                if (!m_kept.contains(copyId(id, round))) continue;
                grown.append(grow(withId(element, copyId(id, round))));
            }
        return grown;
    }

private:
    static QString copyId(const QString &id, int round)
    {
        return round == 0 ? id : id + QStringLiteral("-x") + QString::number(round);
    }
    static QString idOf(const QJsonValue &element)
    {
        if (element.isString()) return element.toString();
        const QJsonObject object = element.toObject();
        return object.contains(QStringLiteral("q_id")) ? object.value(QStringLiteral("q_id")).toString()
                                                       : object.value(QStringLiteral("_id")).toString();
    }
    static QJsonValue withId(const QJsonValue &element, const QString &id)
    {
        if (element.isString()) return id;
        QJsonObject object = element.toObject();
        object[object.contains(QStringLiteral("q_id")) ? QStringLiteral("q_id") : QStringLiteral("_id")] = id;
        return object;
    }

    QSet<QString> m_originals, m_kept;
    int m_rounds = 1;
};

// The sample service, with the sample test answering at the size the
// benchmark asks for and the sample course holding 500 classes.
class GrownService {
public:
    explicit GrownService(const QString &mediaFolder)
    {
        service.serveFolder(QStringLiteral(ZV_SOURCE_DIR "/tests/data/service"));
        world.emplace(service, fake_api::SampleWorld::Options{.mediaFolder = mediaFolder});
        for (const char *path : {"/api/series/*", "/api/user-test/*", "/api/mentor-notes/*", "/api/instructions/*"})
            service.on(QStringLiteral("GET"), QString::fromLatin1(path),
                       [this](const fake_api::RecordedRequest &request) { return testAnswer(request); });
        service.on(QStringLiteral("POST"), QStringLiteral("/api/courses/") + kSampleCourse + QStringLiteral("/class-tabs"),
                   [this](const fake_api::RecordedRequest &request) { return courseAnswer(request); });
        pdfFolder.setAutoRemove(true);
        pdfPath = pdfFolder.filePath(QStringLiteral("fifty-pages.pdf"));
        pdf_maker::write(pdfPath, 50, QStringLiteral("Reasoning, fifty pages"));
        QFile file(pdfPath);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        service.on(QStringLiteral("GET"), QStringLiteral("/files/fifty-pages.pdf"),
                   fake_api::Reply::text(bytes, "application/pdf"));
    }

    QString pdfUrl() const { return service.baseUrl() + QStringLiteral("/files/fifty-pages.pdf"); }

    fake_api::FakeApiService service;
    std::optional<fake_api::SampleWorld> world;
    QTemporaryDir pdfFolder;
    QString pdfPath;

private:
    // The sample's answer to the same path with the copies' suffixes taken
    // off, grown to the current size.
    fake_api::Reply testAnswer(const fake_api::RecordedRequest &request)
    {
        const QRegularExpressionMatch sized = kSizedTest.match(request.path);
        if (!sized.hasMatch()) return service.answerFromFolder(request).value_or(fake_api::Reply::status(404));
        fake_api::RecordedRequest original = request;
        original.path.remove(kCopySuffix);
        original.path.replace(sized.captured(0), kSampleTest);
        const int count = sized.captured(1).toInt();
        const QString key = original.path + QLatin1Char('#') + QString::number(count);
        {
            QMutexLocker locker(&m_lock);
            if (const auto cached = m_cache.constFind(key); cached != m_cache.cend()) return *cached;
        }
        std::optional<fake_api::Reply> reply = service.answerFromFolder(original);
        if (!reply) return fake_api::Reply::status(404);
        if (reply->contentType.contains("json")) {
            fake_api::RecordedRequest paper;
            paper.method = QStringLiteral("GET");
            paper.path = QStringLiteral("/api/series/questionsmob/") + kSampleTest;
            const GrownTest grown(QJsonDocument::fromJson(service.answerFromFolder(paper)->body).object(), count);
            const QByteArray sample = QJsonDocument(grown.grow(QJsonDocument::fromJson(reply->body).object()).toObject())
                                          .toJson(QJsonDocument::Compact);
            // The answer names the test by the id it was asked for.
            reply->body = QByteArray(sample).replace(kSampleTest.toUtf8(), sized.captured(0).toUtf8());
        }
        QMutexLocker locker(&m_lock);
        m_cache.insert(key, *reply);
        return *reply;
    }

    fake_api::Reply courseAnswer(const fake_api::RecordedRequest &request)
    {
        QMutexLocker locker(&m_lock);
        if (!m_course) {
            std::optional<fake_api::Reply> reply = service.answerFromFolder(request);
            if (!reply) return fake_api::Reply::status(404);
            QJsonObject answer = QJsonDocument::fromJson(reply->body).object();
            QJsonObject data = answer.value(QStringLiteral("data")).toObject();
            const QJsonArray sample = data.value(QStringLiteral("classes")).toArray();
            QJsonArray classes;
            for (int i = 0; i < 500 && !sample.isEmpty(); ++i) {
                QJsonObject one = sample[i % sample.size()].toObject();
                if (i >= sample.size()) {
                    one[QStringLiteral("classId")] = one.value(QStringLiteral("classId")).toString()
                                                     + QStringLiteral("-x") + QString::number(i / sample.size());
                    one[QStringLiteral("title")] = one.value(QStringLiteral("title")).toString()
                                                   + QStringLiteral(" (%1)").arg(i + 1);
                }
                classes.append(one);
            }
            data[QStringLiteral("classes")] = classes;
            answer[QStringLiteral("data")] = data;
            reply->body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
            m_course = *reply;
        }
        return *m_course;
    }

    QMutex m_lock;
    QHash<QString, fake_api::Reply> m_cache;
    std::optional<fake_api::Reply> m_course;
};

// ---------------------------------------------------------- the program

class Program {
public:
    explicit Program(GrownService &grown) : m_grown(grown)
    {
        // As scripts/run points the program at the sample service.
        qputenv("ZOLVANI_API_HOST_URL", grown.service.baseUrl().toUtf8());
        qputenv("ZOLVANI_CLASS_NOTES_URL", grown.service.baseUrl().toUtf8());
        Settings::reload();
        ObjectBoxService::setDirectoryOverride(m_store.filePath(QStringLiteral("objectbox")));
        UserDetailsData user;
        user.userId = kSampleUser;
        user.firstName = QStringLiteral("Rohan");
        QCoro::waitFor(UserDataHelper::getInstance().saveUserData(user));
        QCoro::waitFor(UserDataHelper::getInstance().saveAuthToken(QStringLiteral("sample-token")));
        // Read by the download managers when the program starts.
        QCoro::waitFor(ObjectBoxService::init());
        LocalCache downloads(ObjectBoxService::instance());
        bulk_downloads::store(downloads, kBulkDownloads);
        ScreenRegistry::instance().registerScreen(
            QStringLiteral("BareRowsPage"), QUrl::fromLocalFile(QStringLiteral(ZV_SOURCE_DIR "/bench/bare_window/BareRowsPage.qml")));
        ScreenRegistry::instance().registerScreen(
            QStringLiteral("BenchHomePage"), QUrl::fromLocalFile(QStringLiteral(ZV_SOURCE_DIR "/bench/bare_window/BenchHomePage.qml")));
        view.resize(480, 820);
        QObject::connect(&view, &QQuickWindow::beforeSynchronizing, &view,
                         [] { Trace::instance().mark(QStringLiteral("  sync begins")); }, Qt::DirectConnection);
        QObject::connect(&view, &QQuickWindow::afterSynchronizing, &view,
                         [] { Trace::instance().mark(QStringLiteral("  sync ends")); }, Qt::DirectConnection);
        QObject::connect(&view, &QQuickWindow::afterRendering, &view,
                         [] { Trace::instance().mark(QStringLiteral("  drawn")); }, Qt::DirectConnection);
        app_entry::run(view);
        ApiManager::getInstance().client()->addInterceptor(std::make_shared<TraceInterceptor>());
        view.show();
        waitUntil([] { return appRouter().currentRouteName() == QLatin1String("MainRouteNew"); }, 30000);
        settle();
    }
    ~Program()
    {
        ApiManager::getInstance().networkAccessManager().clearConnectionCache();
    }

    bool inShell() const { return appRouter().currentRouteName() == QLatin1String("MainRouteNew"); }

    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 20000)
    {
        // Woken by the next event, as the program's own loop is: a poll
        // that slept between looks would add its sleep to every answer,
        // timer and frame an open waits on. The tick only wakes the loop to
        // look at the clock when nothing else comes.
        QElapsedTimer waited;
        waited.start();
        QTimer tick;
        tick.start(10);
        while (!condition()) {
            if (waited.elapsed() > timeoutMs) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    QQuickItem *currentPage() const
    {
        auto *host = view.rootObject() ? view.rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost")) : nullptr;
        return host ? host->property("currentPage").value<QQuickItem *>() : nullptr;
    }
    QQuickItem *shown(const QString &name) const { return test_env::findVisibleItem(currentPage(), name); }

    // The page stack idle (no page sliding) and the window drawn twice.
    void settle()
    {
        QQuickItem *host = view.rootObject() ? view.rootObject()->findChild<QQuickItem *>(QStringLiteral("navigationHost")) : nullptr;
        waitUntil([&] { return !host || !host->property("busy").toBool(); }, 10000);
        test_env::awaitFrames(2);
    }

    // What the tap itself held the window's thread for (the page built, the
    // work done at once) and the frames drawn until the content showed: an
    // open that waits on the service draws frames meanwhile, one that builds
    // too much holds the first frame back.
    double lastTapMs = 0;
    int lastFrames = 0;

    // The milliseconds from `tap` to the end of the first frame drawn with
    // `content` true; -1 when it did not come within 30 s.
    double timeToContent(const std::function<void()> &tap, const std::function<bool()> &content)
    {
        double at = -1;
        int frames = 0;
        QElapsedTimer clock;
        const auto watch = QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
            if (at >= 0) return;
            ++frames;
            if (content()) at = double(clock.nsecsElapsed()) / 1e6;
            Trace::instance().mark(at >= 0 ? QStringLiteral("frame shown, with content") : QStringLiteral("frame shown"));
        });
        clock.start();
        Trace::instance().restart();
        tap();
        lastTapMs = double(clock.nsecsElapsed()) / 1e6;
        Trace::instance().mark(QStringLiteral("tap returned"));
        // Each frame is looked at as it is shown. Between frames the page is
        // looked at only now and then, in case its content came without a
        // frame: a look after every event would walk the page's items on
        // the window's thread each time a reply, a timer or a post arrives,
        // and charge a busy screen for the measuring itself.
        bool lookNow = false;
        QTimer nudge;
        QObject::connect(&nudge, &QTimer::timeout, &view, [&] { lookNow = true; });
        nudge.start(10);
        waitUntil([&] {
            if (at < 0 && std::exchange(lookNow, false) && content()) view.update(); // a frame that shows it is due
            return at >= 0;
        }, 30000);
        QObject::disconnect(watch);
        Trace::instance().clock.invalidate();
        lastFrames = frames;
        return at;
    }

    // Back to the shell, with what the closed pages left deleted.
    void backToShell()
    {
        settle();
        while (appRouter().depth() > 1 && !inShell()) appRouter().pop();
        settle();
        flush();
    }

    void flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        view.engine()->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    GrownService &m_grown;
    QTemporaryDir m_store;
    QQuickView view;
};

// ---------------------------------------------------------- the screens

struct Screen {
    QString name;
    int bareRows = 0; // 0: no bare page of rows
    // Before the tap, not timed; false when the screen cannot be reached.
    std::function<bool(Program &)> prepare = [](Program &) { return true; };
    std::function<void(Program &)> tap;
    std::function<bool(Program &)> content;
};

QObject *instructionsState(Program &program)
{
    QQuickItem *page = program.currentPage();
    return page ? page->findChild<QObject *>(QStringLiteral("instructionsState")) : nullptr;
}

Screen paper(int questions, bool exam)
{
    Screen screen;
    screen.name = QStringLiteral("paper %1 %2").arg(questions).arg(exam ? QStringLiteral("exam") : QStringLiteral("classic"));
    screen.bareRows = questions;
    screen.prepare = [questions, exam](Program &program) {
        TestLaunch launch;
        launch.context = &program.view;
        launch.pattern = exam ? TestPattern::newPattern : TestPattern::old;
        launch.testId = sizedTest(questions);
        launch.packageId = kSamplePackage;
        TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
        QObject *state = nullptr;
        if (!Program::waitUntil([&] {
                state = instructionsState(program);
                return state && state->property("hasRecord").toBool();
            }))
            return false;
        if (!state->property("accepted").toBool()) QMetaObject::invokeMethod(state, "toggleAccepted");
        program.settle();
        return true;
    };
    // The instructions' start button.
    screen.tap = [](Program &program) {
        bool started = false;
        QMetaObject::invokeMethod(instructionsState(program), "validation", Q_RETURN_ARG(bool, started));
    };
    screen.content = [exam](Program &program) {
        return program.shown(QStringLiteral("questionView"))
            && program.shown(exam ? QStringLiteral("optionRow1") : QStringLiteral("optionTile1"));
    };
    return screen;
}

Screen analysis()
{
    Screen screen;
    screen.name = QStringLiteral("analysis 200");
    screen.bareRows = 200;
    screen.tap = [](Program &) {
        TestAnalysisNavigation::open(sizedTest(200), kSamplePackage, std::nullopt, false, TestPattern::old);
    };
    // Its first screenful, the key card and the overview under it; the
    // blocks below the fold come in the frames after it.
    screen.content = [](Program &program) {
        return program.shown(QStringLiteral("analysisScroll")) && program.shown(QStringLiteral("overviewCard"));
    };
    return screen;
}

Screen solutions(bool exam)
{
    Screen screen;
    screen.name = QStringLiteral("solutions 200 %1").arg(exam ? QStringLiteral("exam") : QStringLiteral("classic"));
    screen.bareRows = 200;
    screen.tap = [exam](Program &program) {
        SolutionLaunch launch;
        launch.context = &program.view;
        launch.pattern = exam ? TestPattern::newPattern : TestPattern::old;
        launch.testId = sizedTest(200);
        launch.packageId = kSamplePackage;
        TestLayoutLaunch::showSolutionInterfaceSelectionDialog(launch);
    };
    screen.content = [](Program &program) {
        return program.shown(QStringLiteral("solutionPage0")) && program.shown(QStringLiteral("optionRow1"));
    };
    return screen;
}

Screen course()
{
    Screen screen;
    screen.name = QStringLiteral("course 500 classes");
    screen.bareRows = 500;
    screen.tap = [](Program &) { appRouter().push(NewBatchDetailsRoute({.courseId = kSampleCourse})); };
    screen.content = [](Program &program) {
        QQuickItem *page = program.shown(QStringLiteral("newBatchDetailsPage"));
        QObject *state = page ? page->property("state_").value<QObject *>() : nullptr;
        return state && state->property("loaded").toBool()
            && (program.shown(QStringLiteral("contentTabBody")) || program.shown(QStringLiteral("overviewTabBody")));
    };
    return screen;
}

QQuickItem *shownPageImage(Program &program)
{
    QQuickItem *image = program.shown(QStringLiteral("pdfPageImage"));
    return image && image->property("status").toInt() == 1 /* Image.Ready */ ? image : nullptr;
}

Screen pdf()
{
    Screen screen;
    screen.name = QStringLiteral("pdf 50 pages");
    screen.tap = [](Program &program) {
        PdfViewRouteArgs args{.pdfUrl = program.m_grown.pdfUrl()};
        args.title = QStringLiteral("Reasoning, fifty pages");
        appRouter().push(PdfViewRoute(std::move(args)));
    };
    screen.content = [](Program &program) { return shownPageImage(program) != nullptr; };
    return screen;
}

Screen player()
{
    Screen screen;
    screen.name = QStringLiteral("player");
    auto framed = std::make_shared<bool>(false);
    auto watched = std::make_shared<QPointer<DesktopVideoController>>();
    screen.prepare = [framed](Program &) {
        *framed = false;
        return true;
    };
    screen.tap = [](Program &) {
        appRouter().push(VideoPlayerRoute({.courseName = QStringLiteral("SSC Foundation 2026"),
                                           .courseId = kSampleCourse,
                                           .className = QStringLiteral("Divisibility rules, part 1"),
                                           .classId = QStringLiteral("class-div-1"),
                                           .videoUrl = QString(),
                                           .isLive = false}));
    };
    screen.content = [framed, watched](Program &program) {
        QQuickItem *page = program.currentPage();
        if (!page) return false;
        if (auto *controller = page->findChild<DesktopVideoController *>(); controller && *watched != controller) {
            *watched = controller;
            QObject::connect(controller, &DesktopVideoController::frameReady, controller, [framed] { *framed = true; });
        }
        return *framed;
    };
    return screen;
}

// The downloads hub pushed on its Videos tab (four course groups) or on its
// E-books tab (a thousand rows), to the first frame with its first line.
Screen downloads(bool ebooks)
{
    Screen screen;
    screen.name = ebooks ? QStringLiteral("downloads 5000 ebooks") : QStringLiteral("downloads 5000");
    screen.bareRows = ebooks ? kBulkDownloads.ebooks : 0;
    screen.tap = [ebooks](Program &) {
        appRouter().push(ebooks ? DownloadsRoute({DownloadedEbooksRoute()}) : DownloadsRoute());
    };
    screen.content = [ebooks](Program &program) {
        // Newest first: the last one written.
        const QString first = ebooks ? QStringLiteral("downloadRow_id:ebook-bulk-%1").arg(kBulkDownloads.ebooks - 1)
                                     : QStringLiteral("courseGroup_") + bulk_downloads::videoCourse(0, kBulkDownloads);
        return program.shown(first) != nullptr;
    };
    return screen;
}

Screen bareRows(int rows)
{
    Screen screen;
    screen.name = QStringLiteral("bare %1 rows").arg(rows);
    screen.tap = [rows](Program &) {
        appRouter().pushPlainPage(QStringLiteral("BareRowsPage"), {{QStringLiteral("rows"), rows}});
    };
    screen.content = [](Program &program) { return program.shown(QStringLiteral("bareRow0")) != nullptr; };
    return screen;
}

// One open: the figure in ms (-1: no content in time), then back to the shell.
double openOnce(Program &program, const Screen &screen)
{
    if (!screen.prepare(program)) {
        program.backToShell();
        return -1;
    }
    const double ms = program.timeToContent([&] { screen.tap(program); }, [&] { return screen.content(program); });
    program.backToShell();
    return ms;
}

struct Figures {
    double cold = -1;
    std::vector<double> warm, warmTap, warmFrames;
};

// Adds one open's figure; false once an open brought no content.
bool addOpen(Figures &f, const Program &program, int round, double ms)
{
    if (round == 0) {
        f.cold = ms;
    } else {
        f.warm.push_back(ms);
        f.warmTap.push_back(program.lastTapMs);
        f.warmFrames.push_back(program.lastFrames);
    }
    return ms >= 0;
}

// The screen's opens, each followed by one of its bare page when it has
// one: the two then meet the same load of the machine, and their ratio
// stays fair on a machine doing other work.
std::pair<Figures, Figures> openRounds(Program &program, const Screen &screen, int rounds)
{
    Figures f, bare;
    const std::optional<Screen> barePage =
        screen.bareRows > 0 ? std::optional<Screen>(bareRows(screen.bareRows)) : std::nullopt;
    for (int round = 0; round < rounds; ++round) {
        Trace::instance().events.clear();
        if (!addOpen(f, program, round, openOnce(program, screen))) break;
        const auto traced = Trace::instance().events;
        if (barePage && !addOpen(bare, program, round, openOnce(program, *barePage))) break;
        Trace::instance().bareEvents = barePage ? Trace::instance().events : decltype(traced)();
        Trace::instance().events = traced;
    }
    return {f, bare};
}

// The page's own rendering of the PDF's first page (the image reader the
// viewer's page images use) beside pdftoppm drawing the same page at the
// same size, alternated, the medians in ms.
std::pair<double, double> pdfPageAgainstPdftoppm(const QString &path, QSize size, int rounds)
{
    std::vector<double> ours, theirs;
    QTemporaryDir out;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        QImageReader reader(path, "pdf");
        reader.setScaledSize(size);
        const QImage page = reader.read();
        ours.push_back(page.isNull() ? -1 : double(clock.nsecsElapsed()) / 1e6);

        clock.restart();
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                        QStringLiteral("-scale-to-x"), QString::number(size.width()), QStringLiteral("-scale-to-y"),
                        QString::number(size.height()), QStringLiteral("-png"), path, out.filePath(QStringLiteral("page"))});
        const bool done = pdftoppm.waitForFinished(30000) && pdftoppm.exitCode() == 0;
        theirs.push_back(done ? double(clock.nsecsElapsed()) / 1e6 : -1);
    }
    return {median(ours), median(theirs)};
}

std::vector<Screen> allScreens()
{
    return {paper(100, false), paper(100, true), paper(200, false), paper(200, true), analysis(),
            solutions(false), solutions(true), course(), pdf(), player(), downloads(false), downloads(true)};
}

// The frames the window draws in two seconds with the shell at rest: a
// window nobody touches should draw none (an animation out of sight, or on
// a covered page, draws for nothing).
int framesAtRest(Program &program)
{
    program.settle();
    int frames = 0;
    const auto count = QObject::connect(&program.view, &QQuickWindow::frameSwapped, &program.view, [&] { ++frames; });
    Program::waitUntil([] { return false; }, 2000);
    QObject::disconnect(count);
    return frames;
}

int runOpening(Program &program, int rounds, const QString &only)
{
    std::printf("shell at rest: %d frames in 2 s\n", framesAtRest(program));
    std::printf("%-24s %10s %10s %10s %8s %8s %7s\n", "screen", "cold ms", "warm ms", "bare ms", "ratio", "tap ms",
                "frames");
    int failures = 0;
    for (const Screen &screen : allScreens()) {
        if (!only.isEmpty() && !screen.name.contains(only)) continue;
        const auto [f, b] = openRounds(program, screen, rounds);
        const double warm = median(f.warm);
        if (f.cold < 0 || std::any_of(f.warm.begin(), f.warm.end(), [](double ms) { return ms < 0; })) {
            std::printf("%-24s   no content within 30 s\n", qPrintable(screen.name));
            ++failures;
            continue;
        }
        const double bare = screen.bareRows > 0 && !b.warm.empty() ? median(b.warm) : 0;
        const double tap = median(f.warmTap), frames = median(f.warmFrames);
        if (Trace::instance().on) Trace::instance().print(screen.name);
        if (bare > 0)
            std::printf("%-24s %10.1f %10.1f %10.1f %8.2f %8.1f %7.1f\n", qPrintable(screen.name), f.cold, warm, bare,
                        warm / bare, tap, frames);
        else
            std::printf("%-24s %10.1f %10.1f %10s %8s %8.1f %7.1f\n", qPrintable(screen.name), f.cold, warm, "-", "-",
                        tap, frames);
        std::fflush(stdout);
        if (screen.name.startsWith(QLatin1String("pdf"))) {
            // The page as the viewer drew it: open it once more and read its size.
            QSize size(480, 679);
            screen.prepare(program);
            program.timeToContent([&] { screen.tap(program); }, [&] {
                if (QQuickItem *image = shownPageImage(program)) {
                    size = image->property("sourceSize").toSize();
                    return true;
                }
                return false;
            });
            program.backToShell();
            const auto [ours, theirs] = pdfPageAgainstPdftoppm(program.m_grown.pdfPath, size, rounds);
            std::printf("%-24s %10s %10.1f %10.1f %8.2f   (page 1 at %dx%d; bare: pdftoppm)\n", "pdf page render", "",
                        ours, theirs, theirs > 0 ? ours / theirs : 0, size.width(), size.height());
            std::fflush(stdout);
        }
    }
    return failures ? 1 : 0;
}

// ------------------------------------------------------- large answers

// The sample's rows of `list`, copied until there are `count`: each copy
// with ids of its own (`idKeys` get "-x<n>"), so no list takes two for one.
QJsonArray grownRows(const QJsonArray &list, int count, const QStringList &idKeys)
{
    QJsonArray rows;
    for (int i = 0; i < count && !list.isEmpty(); ++i) {
        QJsonObject row = list[i % list.size()].toObject();
        if (i >= list.size())
            for (const QString &key : idKeys)
                if (row.contains(key)) row[key] = row.value(key).toString() + QStringLiteral("-x") + QString::number(i);
        rows.append(row);
    }
    return rows;
}

// Serves GET `path` as the sample answers it, its `data.<list>` grown to
// the count given.
std::function<void(Program &, int)> servesGrown(fake_api::FakeApiService &service, const QString &path, const QString &list,
                                                const QStringList &idKeys)
{
    return [&service, path, list, idKeys](Program &, int count) {
        fake_api::RecordedRequest request;
        request.method = QStringLiteral("GET");
        request.path = path;
        const std::optional<fake_api::Reply> sample = service.answerFromFolder(request);
        QJsonObject answer = sample ? QJsonDocument::fromJson(sample->body).object() : QJsonObject();
        QJsonObject data = answer.value(QStringLiteral("data")).toObject();
        data[list] = grownRows(data.value(list).toArray(), count, idKeys);
        answer[QStringLiteral("data")] = data;
        service.on(QStringLiteral("GET"), path, fake_api::Reply::json(answer));
    };
}

// One list a service fills, opened at a size the service answers it with.
struct LargeList {
    QString name;
    int small = 0, large = 0;
    // Serves the list at the size given; called before each open.
    std::function<void(Program &, int)> serve;
    Screen screen;
};

std::vector<LargeList> largeLists(Program &program)
{
    fake_api::FakeApiService &service = program.m_grown.service;
    const QString practicePath = QStringLiteral("/api/user-test/my-practice");
    const QString journeyPath = QStringLiteral("/api/practice-journey/package/pkg-ssc-cgl");
    std::vector<LargeList> lists;
    {
        LargeList home{QStringLiteral("home continue"), 30, 3000};
        home.serve = servesGrown(service, QStringLiteral("/api/home/continue"), QStringLiteral("courses"), {QStringLiteral("id")});
        home.screen.tap = [](Program &) { appRouter().pushPlainPage(QStringLiteral("BenchHomePage"), {}); };
        home.screen.content = [](Program &program) { return program.shown(QStringLiteral("homeContinueCard0")) != nullptr; };
        lists.push_back(std::move(home));
    }
    {
        LargeList day{QStringLiteral("current-affairs day"), 12, 1200};
        day.serve = servesGrown(service, QStringLiteral("/api/current-affairs/days/latest"), QStringLiteral("stories"),
                                {QStringLiteral("id")});
        day.screen.tap = [](Program &) { appRouter().push(CurrentAffairsRoute()); };
        day.screen.content = [](Program &program) { return program.shown(QStringLiteral("caStoryCard1")) != nullptr; };
        lists.push_back(std::move(day));
    }
    {
        LargeList practice{QStringLiteral("practice history"), 50, 5000};
        practice.serve = [&service, practicePath](Program &, int count) {
            QJsonArray tests;
            for (int i = 0; i < count; ++i)
                tests.append(QJsonObject{{"seriesId", QStringLiteral("s-%1").arg(i)}, {"name", QStringLiteral("Mock %1").arg(i + 1)},
                                         {"filter", "series"}, {"attemptedAt", QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC)
                                                                                   .addSecs(-3600 * i).toString(Qt::ISODate)},
                                         {"score", 10 + i % 90}, {"marks", 100}, {"correct", 10}, {"incorrect", 5}, {"skipped", 5}});
            service.on(QStringLiteral("GET"), practicePath,
                       fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"tests", tests}, {"hasMore", false}}}}));
        };
        practice.screen.tap = [](Program &) { appRouter().push(MyPracticeScreenRoute({.filter = MyPracticeFilter::all})); };
        practice.screen.content = [](Program &program) { return program.shown(QStringLiteral("historyCard0")) != nullptr; };
        lists.push_back(std::move(practice));
    }
    {
        LargeList journey{QStringLiteral("journey"), 10, 1000};
        journey.serve = servesGrown(service, journeyPath, QStringLiteral("attempts"), {QStringLiteral("id"), QStringLiteral("testId")});
        journey.screen.tap = [](Program &) {
            appRouter().push(TestJourneyRoute({.packageId = QStringLiteral("pkg-ssc-cgl"), .packageName = QStringLiteral("SSC CGL")}));
        };
        journey.screen.content = [](Program &program) { return program.shown(QStringLiteral("journeySectionCard")) != nullptr; };
        lists.push_back(std::move(journey));
    }
    {
        // A service that ignores the page size: the whole list in one answer.
        LargeList stories{QStringLiteral("success stories"), 30, 3000};
        stories.serve = [&service](Program &, int count) {
            QJsonArray list;
            for (int i = 0; i < count; ++i)
                list.append(QJsonObject{{"id", QStringLiteral("story-%1").arg(i)}, {"name", QStringLiteral("Student %1").arg(i)},
                                        {"exam", "SSC CGL"}, {"year", "2024"}, {"rankNumber", i + 1}, {"post", "Inspector"}});
            service.on(QStringLiteral("GET"), QStringLiteral("/api/testimonials"),
                       fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", list},
                                                         {"pagination", QJsonObject{{"total", count}}}}));
        };
        stories.screen.tap = [](Program &) { appRouter().push(TestimonialsRoute()); };
        stories.screen.content = [](Program &program) { return program.shown(QStringLiteral("topperTile1")) != nullptr; };
        lists.push_back(std::move(stories));
    }
    {
        // The student's test-series packages, as the exam-wise list shows them.
        LargeList packages{QStringLiteral("test-series packages"), 5, 500};
        packages.serve = [&service](Program &, int count) {
            const QString path = QStringLiteral("/api/packages/user/test-series");
            fake_api::RecordedRequest request;
            request.method = QStringLiteral("GET");
            request.path = path;
            const std::optional<fake_api::Reply> sample = service.answerFromFolder(request);
            QJsonObject answer = sample ? QJsonDocument::fromJson(sample->body).object() : QJsonObject();
            answer[QStringLiteral("data")] = grownRows(answer.value(QStringLiteral("data")).toArray(), count, {QStringLiteral("_id")});
            service.on(QStringLiteral("GET"), path, fake_api::Reply::json(answer));
        };
        packages.screen.tap = [](Program &) { appRouter().pushPlainPage(QStringLiteral("ExamWiseTestsScreen"), {}); };
        packages.screen.content = [](Program &program) { return program.shown(QStringLiteral("examPackage_pkg-ssc-cgl")) != nullptr; };
        lists.push_back(std::move(packages));
    }
    {
        LargeList ceremonies{QStringLiteral("festora ceremonies"), 5, 500};
        ceremonies.serve = [&service](Program &, int count) {
            QJsonArray past;
            for (int i = 0; i < count; ++i)
                past.append(QJsonObject{{"id", QStringLiteral("festora-%1").arg(i)}, {"year", 2025 - i % 30},
                                        {"city", QStringLiteral("City %1").arg(i)}, {"venue", "Hall"},
                                        {"date", "2025-03-15T11:30:00Z"}, {"felicitatedCount", 100 + i}});
            service.on(QStringLiteral("GET"), QStringLiteral("/api/festora"),
                       fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"past", past}}}}));
        };
        ceremonies.screen.tap = [](Program &) { appRouter().push(FestoraHubRoute()); };
        ceremonies.screen.content = [](Program &program) { return program.shown(QStringLiteral("festoraCeremony1")) != nullptr; };
        lists.push_back(std::move(ceremonies));
    }
    {
        // One editorial, its body the sample's written out again and again.
        LargeList editorial{QStringLiteral("editorial body"), 1, 100};
        editorial.serve = [&service](Program &, int count) {
            const QString path = QStringLiteral("/api/editorial-journals/ed-rbi-stance");
            fake_api::RecordedRequest request;
            request.method = QStringLiteral("GET");
            request.path = path;
            const std::optional<fake_api::Reply> sample = service.answerFromFolder(request);
            QJsonObject answer = sample ? QJsonDocument::fromJson(sample->body).object() : QJsonObject();
            QJsonObject data = answer.value(QStringLiteral("data")).toObject();
            data[QStringLiteral("journal")] = data.value(QStringLiteral("journal")).toString().repeated(count);
            answer[QStringLiteral("data")] = data;
            service.on(QStringLiteral("GET"), path, fake_api::Reply::json(answer));
        };
        editorial.screen.tap = [](Program &) {
            appRouter().pushPlainPage(QStringLiteral("EditorialScreen"), {{QStringLiteral("editorialId"), QStringLiteral("ed-rbi-stance")}});
        };
        editorial.screen.content = [](Program &program) { return program.shown(QStringLiteral("editorialWord_The")) != nullptr; };
        lists.push_back(std::move(editorial));
    }
    return lists;
}

struct LargeOpen {
    double ms = -1;
    double rssMiB = 0, grewMiB = 0;
};

LargeOpen openLarge(Program &program, LargeList &list, int count)
{
    list.serve(program, count);
    program.flush();
    LargeOpen open;
    const double before = double(residentKiB()) / 1024;
    open.ms = program.timeToContent([&] { list.screen.tap(program); }, [&] { return list.screen.content(program); });
    open.rssMiB = double(residentKiB()) / 1024;
    open.grewMiB = open.rssMiB - before;
    program.backToShell();
    return open;
}

int runLarge(Program &program, int rounds, const QString &only)
{
    std::printf("%-20s %7s %10s %10s %7s %10s %10s %7s %9s %9s\n", "list", "rows", "warm ms", "cold ms", "ratio",
                "rss MiB", "grew MiB", "ratio", "goal ms", "goal rss");
    int failures = 0;
    for (LargeList &list : largeLists(program)) {
        if (!only.isEmpty() && !list.name.contains(only)) continue;
        std::vector<double> smallMs, largeMs, smallRss, largeRss, smallGrew, largeGrew;
        double smallCold = -1, largeCold = -1;
        for (int round = 0; round < rounds; ++round) {
            const LargeOpen s = openLarge(program, list, list.small);
            const auto smallTrace = Trace::instance().events;
            const LargeOpen l = openLarge(program, list, list.large);
            if (Trace::instance().on && round == rounds - 1) {
                // The last round's opens, the small one as the bare page.
                Trace::instance().bareEvents = smallTrace;
                Trace::instance().print(list.name + QStringLiteral(" (large; then the small one)"));
            }
            if (s.ms < 0 || l.ms < 0) {
                std::printf("%-20s   no content within 30 s (%s)\n", qPrintable(list.name), s.ms < 0 ? "small" : "large");
                ++failures;
                break;
            }
            if (round == 0) {
                smallCold = s.ms;
                largeCold = l.ms;
                continue;
            }
            smallMs.push_back(s.ms);
            largeMs.push_back(l.ms);
            smallRss.push_back(s.rssMiB);
            largeRss.push_back(l.rssMiB);
            smallGrew.push_back(s.grewMiB);
            largeGrew.push_back(l.grewMiB);
        }
        if (largeMs.empty()) continue;
        const double ms = median(largeMs) / std::max(0.1, median(smallMs));
        const double rss = median(largeRss) / std::max(1.0, median(smallRss));
        const bool fast = ms <= 2.0, lean = rss <= 1.5;
        std::printf("%-20s %7d %10.1f %10.1f %7s %10.1f %10.1f %7s\n", qPrintable(list.name), list.small,
                    median(smallMs), smallCold, "", median(smallRss), median(smallGrew), "");
        std::printf("%-20s %7d %10.1f %10.1f %7.2f %10.1f %10.1f %7.2f %9s %9s\n", "", list.large, median(largeMs),
                    largeCold, ms, median(largeRss), median(largeGrew), rss, fast ? "met" : "MISSED", lean ? "met" : "MISSED");
        std::fflush(stdout);
        if (!fast || !lean) ++failures;
    }
    return failures ? 1 : 0;
}

qsizetype storeWatches()
{
    if (!ObjectBoxService::isOpen()) return 0;
    const auto &core = ObjectBoxService::instance().store().core();
    return core ? core->observerCount() : 0;
}

int runSession(Program &program, int rounds, const QString &only, bool trim)
{
    std::vector<Screen> screens;
    for (Screen &screen : allScreens())
        if (only.isEmpty() || screen.name.contains(only)) screens.push_back(std::move(screen));
    std::printf("%6s %10s %10s %10s %10s %10s %10s %10s %8s\n", "round", "rss MiB", "anon MiB", "file MiB",
                "malloc MiB", "objects", "items", "qml objs", "watches");
    std::vector<double> rss;
    std::vector<LiveObjects::Tally> tallies;
    std::vector<qsizetype> watches;
    for (int round = 1; round <= rounds; ++round) {
        for (const Screen &screen : screens)
            if (openOnce(program, screen) < 0)
                std::printf("       %s: no content within 30 s\n", qPrintable(screen.name));
        // The sample service keeps every request it answered; that record
        // is the bench's, not the program's memory.
        program.m_grown.service.clearRecords();
        program.flush();
        // What the allocator kept free is handed back first, so the figure
        // is the memory in use: growth that remains is held, not pooled.
        if (trim) malloc_trim(0);
        rss.push_back(double(residentKiB()) / 1024);
        tallies.push_back(LiveObjects::instance().tally());
        watches.push_back(storeWatches());
        const LiveObjects::Tally &t = tallies.back();
        std::printf("%6d %10.1f %10.1f %10.1f %10.1f %10lld %10lld %10lld %8lld\n", round, rss.back(),
                    statusMiB("RssAnon:"), statusMiB("RssFile:"), mallocInUseMiB(), (long long)t.all,
                    (long long)t.items, (long long)t.qml, (long long)watches.back());
        std::fflush(stdout);
    }
    if (rounds < 4) return 0;
    // Level: over the second half. The first rounds fill caches and the
    // allocator's pools, which is no growth a long session keeps.
    const int from = rounds / 2;
    const LiveObjects::Tally &early = tallies[from - 1], &late = tallies.back();
    const qsizetype objectGrowth = late.all - early.all;
    const qsizetype watchGrowth = watches.back() - watches[from - 1];
    // The resident set's growth per round over the second half, by
    // least squares, so that one noisy round does not decide.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const int n = rounds - from;
    for (int i = from; i < rounds; ++i) {
        sx += i;
        sy += rss[i];
        sxx += double(i) * i;
        sxy += i * rss[i];
    }
    const double slope = (n * sxy - sx * sy) / std::max(1.0, n * sxx - sx * sx);
    std::printf("after round %d: objects %+lld, items %+lld, qml objects %+lld, store watches %+lld; "
                "resident set %+.2f MiB per round (%.1f -> %.1f MiB)\n",
                from, (long long)objectGrowth, (long long)(late.items - early.items), (long long)(late.qml - early.qml),
                (long long)watchGrowth, slope, rss[from - 1], rss.back());
    std::vector<std::pair<qsizetype, QByteArray>> grown;
    for (const auto &[name, count] : late.byClass) {
        const auto before = early.byClass.find(name);
        const qsizetype delta = count - (before == early.byClass.end() ? 0 : before->second);
        if (delta > 0) grown.push_back({delta, name});
    }
    std::sort(grown.rbegin(), grown.rend());
    for (std::size_t i = 0; i < grown.size() && i < 15; ++i)
        std::printf("  grew: %+6lld %s\n", (long long)grown[i].first, grown[i].second.constData());
    // Objects per round that stay, or a resident set that keeps climbing
    // by more than a quarter MiB a round, is growth.
    const bool levels = objectGrowth <= (rounds - from) / 2 && watchGrowth <= 0 && slope < 0.25;
    std::printf("session %s\n", levels ? "levels off" : "GROWS");
    return levels ? 0 : 1;
}

} // namespace screen_open_bench

int main(int argc, char **argv)
{
    using namespace screen_open_bench;
    // Only the session counts live objects: the hook takes a lock and a
    // table entry for every object made and freed, which would charge a
    // screen's opening for the bench's own bookkeeping, the more the more
    // objects it makes.
    if (std::any_of(argv + 1, argv + argc, [](const char *arg) { return std::strcmp(arg, "--long") == 0; }))
        LiveObjects::install();
    test_env::isolateProcessHome();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    qputenv("ZOLVANI_SECRET_BACKEND", "file");
    // The figures, not the program's chatter.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "zolvani*.debug=false;zolvani*.info=false");
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Zolvani"));
    QCoreApplication::setApplicationName(QStringLiteral("Zolvani"));
    test_env::beforeApplication();
    QGuiApplication app(argc, argv);
    int rounds = 7, sessionRounds = 0;
    bool trim = false, large = false;
    QString only;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"));
        if (args[i] == QLatin1String("--rounds") && hasValue) rounds = std::max(2, args[++i].toInt());
        else if (args[i] == QLatin1String("--long")) sessionRounds = hasValue ? args[++i].toInt() : 50;
        else if (args[i] == QLatin1String("--only") && hasValue) only = args[++i];
        else if (args[i] == QLatin1String("--trim")) trim = true;
        else if (args[i] == QLatin1String("--large")) large = true;
        else if (args[i] == QLatin1String("--trace")) Trace::instance().on = true;
        else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--long [N]] [--large] [--trim] [--only <screen name part>] [--trace]\n", argv[0]);
            return 2;
        }
    }
    AppFonts::load();
    composition_root::installTokenSource();
    // The sample service's media: the player's class plays from them.
    GrownService grown(QStringLiteral(ZV_BINARY_DIR "/sample-media"));
    test_env::Sandbox sandbox;
    int result = 0;
    {
        Program program(grown);
        if (!program.inShell()) {
            std::fprintf(stderr, "the program did not reach its shell (at %s)\n", qPrintable(appRouter().currentRouteName()));
            return 1;
        }
        result = large               ? runLarge(program, rounds, only)
                 : sessionRounds > 0 ? runSession(program, sessionRounds, only, trim)
                                     : runOpening(program, rounds, only);
        app_entry::shutDown();
    }
    return result;
}
