// The question view with the real TeX engine (MathJax in a view-less web
// page): a fixture set rendered offscreen to PNG for review, the engine's
// SVG through QtSvg, and recovery when the engine's page is killed while it
// renders. One engine serves the whole executable.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "support/web_engine_setup.h"
#include "utils/theme/app_fonts.h"
#include "html_test_support.h"
#include "picture_fixtures.h"
#include "picture_server.h"
#include "support/test_env.h"
#include "utils/html/html_inline_objects.h"
#include "utils/images/decoded_image_cache.h"
#include "utils/images/network_image_loader.h"
#include "utils/math/math_formula_text.h"
#include "utils/math/tex_rendering_service.h"
#include "web_tex/web_tex_engine.h"
#include "view_harness.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <csignal>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty string, not a failure here. The caller asserts that
// the text is not empty, so a missing fixture stops its test instead of rendering a blank page.
QString fixture(const QString &name)
{
    QFile file(test_paths::data("/html/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Every formula and picture of a flow, tables' cells included.
void collect(HtmlFlow *flow, QList<HtmlMathObject *> &math, QList<HtmlImageObject *> &images)
{
    // A null flow adds nothing, so the recursion below can pass on what cell(r, c) returns without
    // checking it first. The lists are only appended to, so a caller that wants one flow's objects
    // starts with empty ones.
    if (!flow) return;
    for (const HtmlFlow::Child &child : flow->children()) {
        if (auto *text = qobject_cast<HtmlTextBlock *>(child.box)) {
            for (const auto &object : text->objects()) {
                if (auto *m = qobject_cast<HtmlMathObject *>(object.get())) math << m;
                if (auto *i = qobject_cast<HtmlImageObject *>(object.get())) images << i;
            }
        } else if (auto *table = qobject_cast<HtmlTableBlock *>(child.box)) {
            // Each cell is a flow of its own, so the same function walks it, and a table inside a
            // cell is reached by the next level of the recursion.
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c) collect(table->cell(r, c), math, images);
        }
    }
}

// The engine and the picture cache directory are set up once for the suite, because starting the
// web engine is slow. The picture server is an ordinary member, and gtest builds a new fixture
// object for each test, so one test's pictures are not served to the next.
class HtmlRenderTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AppFonts::load();
        s_cache = new QTemporaryDir;
        NetworkImageLoader::resetForTesting(s_cache->path());
        TexRenderingService::instance().resetForTesting({}); // the web engine, real timings
        QFuture<void> started = TexRenderingService::instance().ensureStarted();
        // A finished future says only that the start has ended, so readiness is asserted
        // separately.
        ASSERT_TRUE(QTest::qWaitFor([&] { return started.isFinished(); }, 60000));
        ASSERT_TRUE(TexRenderingService::instance().isReady());
    }
    static void TearDownTestSuite()
    {
        // The order matters: connections are dropped and the loader is reset away from the
        // directory before the delete, since QTemporaryDir removes its directory from disk when
        // destroyed.
        NetworkImageLoader::htmlImages().network().clearConnectionCache();
        NetworkImageLoader::resetForTesting({});
        delete s_cache;
    }

    // Tells whether nothing in the view is still waiting. A failed formula or picture counts as
    // settled too, so a wait on this ends soon after a failure and the caller's own state checks
    // then name the culprit. The objects are collected again on each call, so no pointer is held
    // from one poll to the next while the view may be laid out anew.
    static bool settled(HtmlQuestionContentView *view)
    {
        QList<HtmlMathObject *> math;
        QList<HtmlImageObject *> images;
        collect(view->contentFlow(), math, images);
        for (HtmlMathObject *m : math)
            if (m->state() == HtmlMathObject::State::hidden || m->state() == HtmlMathObject::State::pending) return false;
        for (HtmlImageObject *i : images)
            if (i->state() == HtmlImageObject::State::loading) return false;
        return true;
    }

    static QTemporaryDir *s_cache;
    PictureServer m_server;
};
QTemporaryDir *HtmlRenderTest::s_cache = nullptr;

TEST_F(HtmlRenderTest, MathJaxSvgIsSizedFromExAndDrawnByQtSvg)
{
    QString svg;
    // The error string is also the "answered" flag: empty means no answer yet, and the callback
    // turns an empty error into "-". Success and failure therefore both end the wait below, and
    // only "-" means success.
    QString error;
    QObject context;
    TexRenderingService::instance().requestSvg(QStringLiteral("\\frac{1}{2}+\\cancel{x}"), &context,
                                               [&](const QString &s, const QString &e) {
                                                   svg = s;
                                                   error = e.isEmpty() ? QStringLiteral("-") : e;
                                               });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error.isEmpty(); }, 20000));
    ASSERT_EQ(error, QStringLiteral("-")); // \cancel comes from the bundled extensions
    const math_formula::SvgExtent extent = math_formula::svgExtent(svg, 16);
    // Width and height may each be absent, so both are checked before they are dereferenced below.
    // The height limit of 20 is above the size of 16 passed in: the fraction stacks two rows, so
    // it has to come out taller than that.
    ASSERT_TRUE(extent.width && extent.height);
    EXPECT_GT(*extent.height, 20);
    // QtSvg is given the SVG after the view's own flattening step, so this checks the two
    // together.
    QSvgRenderer renderer(HtmlQuestionContentView::flattenNestedSvg(svg).toUtf8());
    ASSERT_TRUE(renderer.isValid());
    // The casts cut the fraction off, so a width of 41.7 gives 41 pixels. Nothing is clipped,
    // because the renderer scales the drawing to the rectangle of the whole image.
    QImage image(QSize(int(*extent.width), int(*extent.height)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the count below would take them for ink.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    painter.end();
    int inked = 0;
    // Ink is judged by alpha, not colour, since the background is transparent. Faint antialiased
    // edges, at 128 or less, do not count.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 128;
    EXPECT_GT(inked, 30); // something was drawn

    // The same flag as above with the opposite expectation: an unclosed fraction must bring back a
    // real error, and "-" would mean that it was accepted.
    QString bad;
    TexRenderingService::instance().requestSvg(QStringLiteral("\\frac{1}{"), &context,
                                               [&](const QString &, const QString &e) { bad = e.isEmpty() ? QStringLiteral("-") : e; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bad.isEmpty(); }, 20000));
    EXPECT_NE(bad, QStringLiteral("-")); // a TeX error is a failure: the text is shown instead
}

struct Fixture {
    // The two flags are passed to each view of the fixture: inlineImages lays pictures out as in
    // an option, and hindi selects the Mukta family.
    const char *file;
    bool inlineImages;
    bool hindi;
};

TEST_F(HtmlRenderTest, FixtureSetRendersAtBothZoomsInBothThemes)
{
    m_server.put("/option.png", pngBytes(300, 200, QColor(230, 120, 30)));
    const QString outDir = test_paths::binary("/tests/html/screenshots");
    QDir().mkpath(outDir);
    const QList<Fixture> fixtures = {{"formulas.html", false, false},     {"tables.html", false, false},
                                     {"wide_table.html", false, false},   {"option_image.html", true, false},
                                     {"hindi.html", false, true},         {"nested_tables.html", false, false}};
    for (const Fixture &f : fixtures) {
        const QString html = fixture(QString::fromLatin1(f.file)).replace(QStringLiteral("{{server}}"), m_server.url(""));
        ASSERT_FALSE(html.isEmpty()) << f.file;
        // Filled with zoom as the outer loop and theme as the inner one, so the order is light
        // 1.0, dark 1.0, light 1.5, dark 1.5. The sheet below relies on it: row 1 takes shots 2
        // and 3.
        QList<QImage> shots;
        for (qreal zoom : {1.0, 1.5}) {
            for (bool light : {true, false}) {
                // A new window and view for each combination, so no setting or laid-out block
                // carries over from the one before.
                ViewHarness harness(400, 700);
                // The window shows behind the view in the grab, so its colour has to follow the
                // theme along with the text colour.
                harness.window().setColor(light ? QColor(Qt::white) : QColor(0x12, 0x12, 0x12));
                harness.view->setIsLight(light);
                harness.view->setTextColor(light ? QColor(0x1A, 0x1A, 0x1A) : QColor(0xEE, 0xEE, 0xEE));
                harness.view->setFontSize(16);
                harness.view->setMargin(8);
                harness.view->setInlineImages(f.inlineImages);
                harness.view->setContentScale(zoom);
                if (f.hindi) harness.view->setFontFamily(QStringLiteral("Mukta"));
                harness.show(html);
                ASSERT_TRUE(QTest::qWaitFor([&] { return settled(harness.view); }, 20000)) << f.file;
                harness.view->rebuildNow(); // the relayout queued by the last formula or picture

                QList<HtmlMathObject *> math;
                QList<HtmlImageObject *> images;
                collect(harness.view->contentFlow(), math, images);
                // Stricter than settled(): a formula that fell back to its text ended the wait,
                // but fails here with its TeX source in the message.
                for (HtmlMathObject *m : math)
                    EXPECT_EQ(m->state(), HtmlMathObject::State::formula) << f.file << " " << m->texSource().toStdString();
                for (HtmlImageObject *i : images) EXPECT_EQ(i->state(), HtmlImageObject::State::ready) << f.file;
                EXPECT_GT(harness.view->implicitHeight(), 20) << f.file;
                // The window is 700 high and a grab holds no more than the window, so taller
                // content would be missing from the sheet.
                EXPECT_LT(harness.view->implicitHeight(), 700) << f.file;

                // Rounding up keeps a partly covered last row: a height of 312.4 gives 313. The
                // crop takes one unit of the view as one pixel of the grab.
                QImage shot = harness.grab().copy(0, 0, 400, int(std::ceil(harness.view->implicitHeight())));
                shots << shot;
            }
        }
        // One sheet per fixture: light and dark side by side, zoom 1.0 above 1.5.
        int height = 0;
        // Each row needs its taller shot plus a 24-pixel caption. Heights of 310 and 312, then 450
        // and 455, give 336 + 479 = 815. The drawing loop must advance y by the same amounts, or
        // the last row runs off the sheet.
        for (int row = 0; row < 2; ++row)
            height += std::max(shots[row * 2].height(), shots[row * 2 + 1].height()) + 24;
        // Two shots of 400 with a gap of 12, which is why the dark one is drawn at x = 412.
        QImage sheet(2 * 400 + 12, height, QImage::Format_RGB32);
        sheet.fill(QColor(0x80, 0x80, 0x80));
        QPainter painter(&sheet);
        int y = 0;
        for (int row = 0; row < 2; ++row) {
            painter.setPen(Qt::white);
            painter.drawText(4, y + 16, QStringLiteral("%1 at zoom %2 (light, dark)").arg(QLatin1String(f.file)).arg(row == 0 ? "1.0" : "1.5"));
            y += 24;
            painter.drawImage(0, y, shots[row * 2]);
            painter.drawImage(412, y, shots[row * 2 + 1]);
            y += std::max(shots[row * 2].height(), shots[row * 2 + 1].height());
        }
        painter.end();
        const QString path = outDir + QLatin1Char('/') + QString::fromLatin1(f.file).replace(QStringLiteral(".html"), QStringLiteral(".png"));
        EXPECT_TRUE(test_grabs::save(sheet, path)) << path.toStdString();
    }
}

// The parent of `pid` as /proc tells it, or 0.
pid_t parentOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // The process may have ended already, and then its entry is gone. 0 also ends the walk in
    // isOurDescendant.
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // "pid (comm) state ppid ...": the name may hold spaces and brackets.
    const qsizetype close = line.lastIndexOf(')');
    // Skips the bracket and the space after it. From "1234 (a b) S 77 1234" this leaves "S 77
    // 1234", so field 0 is the state and field 1 the parent, 77.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? pid_t(fields.at(1).toLongLong()) : 0;
}

// True when `pid` is a live descendant of this test process: a pid the
// engine reported may already belong to another program by now, and a kill
// sent there would end some other test running beside this one.
bool isOurDescendant(pid_t pid)
{
    // Only ancestors are compared, so the test's own pid gives false and could not be killed by
    // mistake. The walk ends at pid 1, at the 0 of a failed lookup, or after 16 steps.
    for (int depth = 0; pid > 1 && depth < 16; ++depth) {
        pid = parentOf(pid);
        if (pid == ::getpid()) return true;
    }
    return false;
}

// Runs last in this executable: it reloads the shared page.
TEST_F(HtmlRenderTest, ZKillingThePageMidRenderShowsTextThenFormulasAgain)
{
    ViewHarness harness(400, 900);
    QString html = QStringLiteral("<p>Questions still show while the engine reloads.</p>");
    // Every marker in the string takes the same number, from 100 to 139, so all 40 formulas differ
    // and none can be answered by another one's result.
    for (int i = 0; i < 40; ++i) html += QStringLiteral("<p>Item %1: <span class=\"math-tex\">\\(\\sqrt{%1}+\\frac{%1}{7}\\)</span></p>").arg(i + 100);
    harness.show(html);
    auto *engine = qobject_cast<WebTexEngine *>(TexRenderingService::instance().engine());
    ASSERT_NE(engine, nullptr);
    // Kept for the end of the test, where a different pid shows that a new process took over.
    // Nothing waits for the formulas between show() and the kill, so they are still being worked
    // on when the page dies.
    const qint64 pid = engine->renderProcessPid();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(isOurDescendant(pid_t(pid))) << "the engine's page process is not ours to kill";
    ::kill(pid_t(pid), SIGKILL);

    QList<HtmlMathObject *> math;
    QList<HtmlImageObject *> images;
    collect(harness.view->contentFlow(), math, images);
    ASSERT_EQ(math.size(), 40);
    // While the page is down the formulas show their text, and the text around them stays.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // One formula in fallback is enough, since the formulas need not all be in that state at
        // the same moment.
        return std::any_of(math.cbegin(), math.cend(), [](HtmlMathObject *m) { return m->state() == HtmlMathObject::State::fallback; });
    }, 20000));
    EXPECT_GT(harness.view->implicitHeight(), 100);
    EXPECT_TRUE(harness.firstText()->plainText().startsWith(QStringLiteral("Questions still show")));

    // These are the objects collected before the reload, so the wait relies on the view keeping
    // them and updating their state in place.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(math.cbegin(), math.cend(), [](HtmlMathObject *m) { return m->state() == HtmlMathObject::State::formula; });
    }, 40000));
    EXPECT_NE(engine->renderProcessPid(), pid);
    // The generation has to be even and at least 2 once the formulas are back: 2 or 4 passes,
    // while 0 or 3 fails.
    EXPECT_EQ(TexRenderingService::instance().generation() % 2, 0);
    EXPECT_GE(TexRenderingService::instance().generation(), 2);
}

} // namespace
