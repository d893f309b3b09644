// The TeX service's start, recovery, reload throttling, generations and
// formula requests, against a scripted engine page and a test clock.
#include "scripted_tex_engine.h"
#include "html_test_support.h"
#include "utils/math/tex_rendering_service.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the process-wide TeX service against a scripted engine, so each test decides what the page
// answers. SetUp hands the service a factory, a clock and short timeouts; the factory records the
// engine it makes in m_engine. A test sets flags on that engine, calls the service, then spins the
// event loop, because the engine queues its answers instead of giving them inside the call.
// Counters on the engine show what the service asked for. Time between reloads is moved by hand
// through m_now, while the timeouts elapse in real time.
class TexServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        TexServiceTiming timing;
        timing.reloadTimeoutMs = 200;
        timing.pingTimeoutMs = 200;
        timing.formulaTimeoutMs = 200;
        timing.frameWaitMs = 10;
        // Both lambdas capture the fixture. The factory runs when the service first needs an
        // engine, so m_engine stays null until then; the service owns the engine and the fixture
        // keeps a plain pointer.
        service().resetForTesting(
            [this] {
                auto engine = std::make_unique<ScriptedTexEngine>();
                m_engine = engine.get();
                return engine;
            },
            [this] { return m_now; }, timing);
    }
    void TearDown() override
    {
        // The singleton outlives the fixture, so the factory that captures this fixture is
        // replaced before the fixture is destroyed.
        service().resetForTesting({});
    }

    static TexRenderingService &service() { return TexRenderingService::instance(); }
    void startEngine()
    {
        QFuture<void> started = service().ensureStarted();
        ASSERT_TRUE(QTest::qWaitFor([&] { return started.isFinished(); }, 20000));
        ASSERT_TRUE(service().isReady());
    }
    // Returns at once if no recovery is running, so it relies on recover() raising the flag before
    // it returns. A dead page costs at most about 200 ms of ping and 200 ms of reload, well inside
    // the 2000 ms limit.
    bool waitForRecoveryToEnd()
    {
        return QTest::qWaitFor([] { return !service().isRecovering(); }, 2000);
    }

    ScriptedTexEngine *m_engine = nullptr;
    // Milliseconds; stands still unless a test adds to it.
    qint64 m_now = 1'000'000;
};

TEST_F(TexServiceTest, OneStartIsSharedByEveryCaller)
{
    QSignalSpy ready(&service(), &TexRenderingService::readyChanged);
    QFuture<void> first = service().ensureStarted();
    QFuture<void> second = service().ensureStarted();
    service().prewarm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isFinished() && second.isFinished(); }, 20000));
    EXPECT_EQ(m_engine->starts, 1);
    EXPECT_TRUE(service().isReady());
    EXPECT_EQ(ready.count(), 1);
}

TEST_F(TexServiceTest, AFailedStartFailsItsCallersAndIsTriedAgainByTheNextCaller)
{
    service().prewarm(); // creates the engine
    // Set after prewarm() yet still in time: the engine's queued lambda reads startError when the
    // event loop delivers it, not when start() is called.
    m_engine->startError = QStringLiteral("no page");
    // A caller meanwhile shares the prewarm's start, and its failure.
    QFuture<void> shared = service().ensureStarted();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shared.isFinished(); }, 20000));
    // waitForFinished() rethrows the exception stored in the future, which is how a caller learns
    // of the failure.
    EXPECT_ANY_THROW(shared.waitForFinished());
    EXPECT_EQ(m_engine->starts, 1);
    EXPECT_FALSE(service().isReady());

    m_engine->startError.clear();
    QFuture<void> again = service().ensureStarted();
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.isFinished(); }, 20000));
    // A count of 2 also shows that the same engine was started again; a new one would have counted
    // 1.
    EXPECT_EQ(m_engine->starts, 2);
    EXPECT_TRUE(service().isReady());
}

TEST_F(TexServiceTest, RecoverDoesNothingBeforeTheFirstStart)
{
    service().recover();
    EXPECT_FALSE(service().isRecovering());
    EXPECT_EQ(m_engine, nullptr); // not even created
}

TEST_F(TexServiceTest, TenRecoversInARowPingOnce)
{
    startEngine();
    // The event loop does not turn inside this loop, so the first ping is still unanswered when
    // the other nine calls arrive.
    for (int i = 0; i < 10; ++i) service().recover();
    ASSERT_TRUE(waitForRecoveryToEnd());
    EXPECT_EQ(m_engine->pings, 1);
    EXPECT_EQ(m_engine->loads, 0); // alive: no reload
}

TEST_F(TexServiceTest, ReloadsAreThrottledToOneEveryTwentySeconds)
{
    startEngine();
    m_engine->alive = false;
    // The ping is answered with a failure, but load() never emits pageFinished, so the reload ends
    // by its timeout.
    m_engine->reloadFinishes = false; // the page stays dead
    service().recover();
    ASSERT_TRUE(waitForRecoveryToEnd());
    EXPECT_EQ(m_engine->loads, 1);

    // The clock goes from 1,000,000 to 1,005,000: the page is pinged again, but the reload is held
    // back.
    m_now += 5000;
    service().recover();
    ASSERT_TRUE(waitForRecoveryToEnd());
    EXPECT_EQ(m_engine->pings, 2);
    EXPECT_EQ(m_engine->loads, 1); // within 20 s of the last attempt

    m_now += 20000; // 25 s after the first reload
    service().recover();
    ASSERT_TRUE(waitForRecoveryToEnd());
    EXPECT_EQ(m_engine->loads, 2);
}

TEST_F(TexServiceTest, AReloadThatNeverFinishesFailsAndKeepsTheGeneration)
{
    startEngine();
    m_engine->alive = false;
    m_engine->reloadFinishes = false;
    QSignalSpy finished(&service(), &TexRenderingService::reloadFinished);
    service().recover();
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_EQ(service().generation(), 0);
}

TEST_F(TexServiceTest, ASuccessfulReloadGoesOddForAFrameThenEven)
{
    startEngine();
    m_engine->alive = false;
    QList<int> seen;
    QObject listener;
    // The value is read during the signal, since the odd generation has already passed by the time
    // the wait below returns.
    QObject::connect(&service(), &TexRenderingService::generationChanged, &listener,
                     [&] { seen << service().generation(); });
    QSignalSpy finished(&service(), &TexRenderingService::reloadFinished);
    service().recover();
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(seen, QList<int>({1, 2}));
    EXPECT_FALSE(service().isRecovering());
}

TEST_F(TexServiceTest, FormulasAreAskedOnceAndKeptPerText)
{
    startEngine();
    QObject context;
    QStringList answers;
    auto collect = [&](const QString &svg, const QString &error) { answers << (error.isEmpty() ? svg : error); };
    service().requestSvg(QStringLiteral("x^2"), &context, collect);
    // Sent before the event loop turns, so the first request is still unanswered: both callbacks
    // run, but the engine sees one request.
    service().requestSvg(QStringLiteral("x^2"), &context, collect); // joins the first
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 20000));
    EXPECT_EQ(m_engine->requested, QStringList({QStringLiteral("x^2")}));
    EXPECT_EQ(service().cachedSvg(QStringLiteral("x^2")), ScriptedTexEngine::svgFor(QStringLiteral("x^2")));
}

TEST_F(TexServiceTest, ADisposedElementCancelsItsRequest)
{
    startEngine();
    bool called = false;
    {
        // The context dies at the end of this block, before the event loop can deliver the answer;
        // `called` lives outside it so a late callback could still be seen.
        QObject context;
        service().requestSvg(QStringLiteral("y"), &context, [&](const QString &, const QString &) { called = true; });
    }
    // The engine answers in turn: once a later formula is back, the first
    // one's answer, if it was going to come, has come.
    QObject later;
    bool laterAnswered = false;
    service().requestSvg(QStringLiteral("z"), &later, [&](const QString &, const QString &) { laterAnswered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return laterAnswered; }, 20000));
    EXPECT_FALSE(called);
}

TEST_F(TexServiceTest, AFormulaThatIsNeverAnsweredTimesOut)
{
    startEngine();
    // The engine records the request and stays silent, so the error can come only from the 200 ms
    // formula timeout.
    m_engine->answerFormulas = false;
    QString error;
    QObject context;
    service().requestSvg(QStringLiteral("z"), &context, [&](const QString &, const QString &e) { error = e; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error.isEmpty(); }, 20000));
    // A timeout leaves nothing in the cache for that text.
    EXPECT_FALSE(service().cachedSvg(QStringLiteral("z")));
}

TEST_F(TexServiceTest, ALostPageFailsTheRequestsInFlight)
{
    startEngine();
    m_engine->answerFormulas = false;
    QString error;
    QObject context;
    service().requestSvg(QStringLiteral("w"), &context, [&](const QString &, const QString &e) { error = e; });
    // pageLost is emitted inside kill(), and the error is checked without turning the event loop,
    // so the request must fail during this call and not by its timeout.
    m_engine->kill();
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(TexServiceTest, TheReadyGateOpensOnceTheEngineHasStarted)
{
    TexReadyGate gate;
    QSignalSpy changed(&gate, &TexReadyGate::readyChanged);
    // Called by hand because no QML engine builds this gate. Nothing else here asks for a start,
    // so the gate itself must set it off; the answer is queued, hence not ready on the next line.
    gate.componentComplete();
    EXPECT_FALSE(gate.isReady());
    ASSERT_TRUE(changed.wait(2000));
    EXPECT_TRUE(gate.isReady());

    TexReadyGate later; // made after the start: ready at once
    later.componentComplete();
    EXPECT_TRUE(later.isReady());
}

} // namespace

namespace {

TEST_F(TexServiceTest, TexReadyShowsItsPlaceholderUntilTheEngineHasStarted)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Zolvani\nTexReady {\n"
                      " placeholder: Component { Item { objectName: 'placeholder' } }\n"
                      " builder: Component { Item { objectName: 'formula' } } }",
                      QUrl(QStringLiteral("qrc:/tests/TexReady.qml")));
    // The caller owns the created object; declared after the QML engine, it is destroyed before
    // it.
    std::unique_ptr<QObject> gate(component.create());
    ASSERT_TRUE(gate) << component.errorString().toStdString();
    // Checked before the event loop turns, while the start cannot have been answered yet.
    EXPECT_NE(gate->findChild<QObject *>(QStringLiteral("placeholder")), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->findChild<QObject *>(QStringLiteral("formula")) != nullptr; }, 20000));
    EXPECT_EQ(m_engine->starts, 1);
}

} // namespace
