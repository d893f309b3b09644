// The question renderer's speed: laying out a 100-question paper's question
// bodies (formulas included, the TeX engine warm), and the conversion time
// of one formula: on a warm engine, from the per-formula cache, and cold
// (a fresh engine page up to its first formula).
#include "utils/html/html_flow.h"
#include "utils/html/html_question_content_view.h"
#include "utils/math/tex_rendering_service.h"
#include "utils/theme/app_fonts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// Polls the condition while turning the event loop in slices of up to 5 ms, because the answers
// waited for here arrive through that loop. The condition is tested first, so one that already
// holds returns true at once. After 60 seconds by default it gives up and returns false.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The body of question i of a paper: text, two or three formulas, and on
// every fourth question a table.
QString questionBody(int i)
{
    // For i = 0 this gives Q1 with x + 1/x = 2, exponent 2, 120 km and 2 hours. The %3 marker
    // stands twice, and one arg() call fills both. The moduli make formulas recur: over 100
    // questions the first takes 9 values and the second 4.
    QString html = QStringLiteral(
        "<p>Q%1. If <span class=\"math-tex\">\\(x + \\frac{1}{x} = %2\\)</span>, then what is the value of "
        "<span class=\"math-tex\">\\(x^{%3} + \\frac{1}{x^{%3}}\\)</span>? The train covers <b>%4 km</b> in "
        "<i>%5 hours</i>; find its speed in m/s.</p>")
                       .arg(i + 1).arg(i % 9 + 2).arg(i % 4 + 2).arg(120 + i).arg(i % 5 + 2);
    // Runs for i = 0, 3, ... 99, so 34 bodies carry a centred formula, each with its own numbers:
    // i = 3 gives the root of 6^2 + 7^2.
    if (i % 3 == 0) html += QStringLiteral("<p style=\"text-align:center\"><span class=\"math-tex\">$$\\sqrt{%1^2 + %2^2}$$</span></p>").arg(i + 3).arg(i + 4);
    // The second data row has two cells under three headings, so the table layout also meets a
    // short row.
    if (i % 4 == 0)
        html += QStringLiteral("<table><tr><th>Year</th><th>Sales</th><th>Profit</th></tr>"
                               "<tr><td>2021</td><td>%1</td><td>%2%</td></tr><tr><td>2022</td><td>%3</td></tr></table>")
                    .arg(300 + i).arg(i % 20).arg(410 + i);
    return html;
}

QStringList paperTexts()
{
    QStringList texts;
    for (int i = 0; i < 100; ++i) texts << questionBody(i);
    return texts;
}

// Renders every formula of the paper once, so the layout runs on a warm
// engine with the formulas at hand.
void warmFormulas(const QStringList &bodies)
{
    // The lazy group ends at the nearest closing tag. A greedy one would run from the first
    // formula of a paragraph to the end of its last one.
    static const QRegularExpression span(QStringLiteral("<span class=\"math-tex\">(.*?)</span>"));
    QObject context;
    int pending = 0;
    for (const QString &body : bodies) {
        auto it = span.globalMatch(body);
        while (it.hasNext()) {
            QString tex = it.next().captured(1).trimmed();
            // Two characters go from each end, so the 11 characters of \(a^2+b^2\) become the 7 of
            // a^2+b^2. The bare text is what the cache is asked for, so a lookup elsewhere must
            // leave the delimiters out too.
            if (tex.startsWith(QLatin1String("\\("))) tex = tex.mid(2, tex.size() - 4);
            else if (tex.startsWith(QLatin1String("$$"))) tex = tex.mid(2, tex.size() - 4);
            tex = tex.trimmed();
            if (TexRenderingService::instance().cachedSvg(tex)) continue;
            // Counted before the request goes out, so the count stays right even if the callback
            // runs at once. A formula that recurs before its first answer is requested and counted
            // again.
            ++pending;
            TexRenderingService::instance().requestSvg(tex, &context, [&](const QString &, const QString &) { --pending; });
        }
    }
    waitFor([&] { return pending == 0; });
}

bool startEngine()
{
    QFuture<void> started = TexRenderingService::instance().ensureStarted();
    // A finished future only says that the start attempt is over; isReady() tells whether the
    // engine can be used.
    return waitFor([&] { return started.isFinished(); }) && TexRenderingService::instance().isReady();
}

void BM_LayoutPaperOf100Questions(benchmark::State &state)
{
    if (!startEngine()) {
        state.SkipWithError("the TeX engine did not start");
        return;
    }
    const QStringList bodies = paperTexts();
    warmFormulas(bodies);
    QQuickView window;
    window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    window.resize(400, 800);
    QQmlComponent component(window.engine());
    component.setData("import QtQuick\nimport Zolvani\nHtmlQuestionContentView { width: 400 }", QUrl());
    // The registered argument: 0 measures creation and layout with the window never shown, 1 adds
    // drawing it.
    const bool paint = state.range(0) != 0;
    if (paint) window.show();
    for (auto _ : state) {
        // Owns this round's views. It is destroyed at the end of the loop body, after the time has
        // been set, so tearing down 100 views is not measured.
        std::vector<std::unique_ptr<QObject>> views;
        QElapsedTimer timer;
        timer.start();
        qreal total = 0;
        for (const QString &body : bodies) {
            // Creation is split in two so that parent and HTML are in place before
            // completeCreate() finishes the component.
            auto *view = qobject_cast<HtmlQuestionContentView *>(component.beginCreate(window.engine()->rootContext()));
            // This sets the visual parent only; ownership goes to the list of views below.
            view->setParentItem(window.contentItem());
            view->setHtml(body);
            component.completeCreate();
            // Reading the height takes the result of each layout, and the sum is kept from being
            // optimised away.
            total += view->implicitHeight();
            views.emplace_back(view);
        }
        if (paint) window.grabWindow();
        benchmark::DoNotOptimize(total);
        // Manual time is given in seconds, hence the division of nanoseconds by 1e9.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_LayoutPaperOf100Questions)->Arg(0)->Arg(1)->ArgNames({"paint"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FormulaWarmEngine(benchmark::State &state)
{
    if (!startEngine()) {
        state.SkipWithError("the TeX engine did not start");
        return;
    }
    // Static, so the number goes on rising if the function is run again. Each round then asks for
    // a formula not used before, starting with 1001, and the cache cannot answer it.
    static int serial = 0;
    QObject context;
    for (auto _ : state) {
        const QString tex = QStringLiteral("\\frac{%1}{x^{2}+%1} + \\sqrt{%1}").arg(++serial + 1000);
        bool done = false;
        QElapsedTimer timer;
        timer.start();
        TexRenderingService::instance().requestSvg(tex, &context, [&](const QString &, const QString &) { done = true; });
        waitFor([&] { return done; });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_FormulaWarmEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_FormulaFromCache(benchmark::State &state)
{
    if (!startEngine()) {
        state.SkipWithError("the TeX engine did not start");
        return;
    }
    // Puts the formula into the cache before the loop, which then looks it up by its text without
    // delimiters.
    warmFormulas({QStringLiteral("<span class=\"math-tex\">\\(a^2+b^2\\)</span>")});
    for (auto _ : state) benchmark::DoNotOptimize(TexRenderingService::instance().cachedSvg(QStringLiteral("a^2+b^2")));
}
BENCHMARK(BM_FormulaFromCache);

void BM_FormulaColdEngine(benchmark::State &state)
{
    QObject context;
    for (auto _ : state) {
        // Done before the clock starts, so the figure covers the engine's start and first formula
        // but not the reset.
        TexRenderingService::instance().resetForTesting({}); // a fresh engine page
        QElapsedTimer timer;
        timer.start();
        if (!startEngine()) {
            state.SkipWithError("the TeX engine did not start");
            return;
        }
        bool done = false;
        TexRenderingService::instance().requestSvg(QStringLiteral("\\frac{1}{2}"), &context,
                                                   [&](const QString &, const QString &) { done = true; });
        waitFor([&] { return done; });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_FormulaColdEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The environment and the attribute come before the web engine and the application are
    // initialised, since they are read at that point. The flags keep Chromium from slowing down a
    // page that is not on screen.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-background-timer-throttling --disable-renderer-backgrounding");
    // Only a default: a platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Qt requires this call before the application object is created.
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    // The questions letter with the bundled fonts, as in the program.
    AppFonts::load();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
