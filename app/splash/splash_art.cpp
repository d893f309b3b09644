#include "splash/splash_art.h"

#include <QCoreApplication>
#include <QFont>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPromise>
#include <QRadialGradient>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtMath>
#include <algorithm>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace splash_art {

QStringList sealImages() { return {kSealBase, kSealSun, kSealText, kBirdPages, kShineMask}; }
QStringList introImages() { return sealImages() << kFounderAvatar; }

namespace {
QColor c(quint32 argb) { return QColor::fromRgba(argb); }
const QPointF kCentre(430, 430);

void drawBase(QPainter &p)
{
    // A round seal: a gold rim, a deep night-blue field and a ring of small
    // stars inside the rim.
    QRadialGradient rim(kCentre, 410);
    rim.setColorAt(0.9, c(0xFFF7E2A6));
    rim.setColorAt(0.96, c(0xFFE9B648));
    rim.setColorAt(1.0, c(0xFFA67C1A));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(kCentre, 410, 410);
    QRadialGradient field(QPointF(430, 330), 420);
    field.setColorAt(0, c(0xFF1E3A66));
    field.setColorAt(1, c(0xFF0B1730));
    p.setBrush(field);
    p.drawEllipse(kCentre, 372, 372);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c(0xCCE9B648), 5));
    p.drawEllipse(kCentre, 338, 338);
    p.setPen(Qt::NoPen);
    p.setBrush(c(0xFFE9B648));
    for (int i = 0; i < 36; ++i) {
        const double a = qDegreesToRadians(i * 10.0);
        p.drawEllipse(kCentre + QPointF(std::cos(a), std::sin(a)) * 355, 5.5, 5.5);
    }
}

void drawSun(QPainter &p)
{
    // A half sun on the horizon line with alternating long and short rays.
    const QPointF centre(430.5, 440);
    p.setPen(Qt::NoPen);
    for (int i = 0; i <= 12; ++i) {
        const double a = qDegreesToRadians(180.0 + i * 15.0);
        const double len = i % 2 ? 215 : 280;
        const double half = qDegreesToRadians(i % 2 ? 3.2 : 4.2);
        QPainterPath ray;
        ray.moveTo(centre + QPointF(std::cos(a - half), std::sin(a - half)) * 150);
        ray.lineTo(centre + QPointF(std::cos(a), std::sin(a)) * len);
        ray.lineTo(centre + QPointF(std::cos(a + half), std::sin(a + half)) * 150);
        ray.closeSubpath();
        p.setBrush(c(i % 2 ? 0xFFF0C15A : 0xFFFFD770));
        p.drawPath(ray.intersected([] {
            QPainterPath clip;
            clip.addRect(kSunRect);
            return clip;
        }()));
    }
    QRadialGradient disc(centre + QPointF(0, -40), 170);
    disc.setColorAt(0, c(0xFFFFF3C6));
    disc.setColorAt(0.6, c(0xFFFFD24A));
    disc.setColorAt(1, c(0xFFE59A1C));
    p.setBrush(disc);
    QPainterPath half;
    half.moveTo(centre + QPointF(-140, 0));
    half.arcTo(QRectF(centre.x() - 140, centre.y() - 140, 280, 280), 180, -180);
    half.closeSubpath();
    p.drawPath(half);
    p.setBrush(c(0xFFE9B648));
    p.drawRoundedRect(QRectF(200, 444, 461, 12), 6, 6);
}

void drawText(QPainter &p)
{
    QFont font(QStringLiteral("Poppins"));
    font.setWeight(QFont::Bold);
    font.setPixelSize(96);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(font);
    QLinearGradient gold(0, 450, 0, 545);
    gold.setColorAt(0, c(0xFFFFF3C6));
    gold.setColorAt(0.55, c(0xFFF7E2A6));
    gold.setColorAt(1, c(0xFFE9B648));
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("Zolvani"));
    const QRectF box = path.boundingRect();
    const QRectF room = kTextRect.adjusted(8, 10, -8, -8);
    const double k = std::min(room.width() / box.width(), room.height() / box.height());
    QTransform fit;
    fit.translate(room.center().x(), room.center().y());
    fit.scale(k, k);
    fit.translate(-box.center().x(), -box.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(fit.map(path));
}

void drawBird(QPainter &p)
{
    // An open book whose two pages are the wings of a bird; the spine is the
    // body, the head rises above it. Split at x = 0.498 × 860 ≈ 428.
    const double spine = kPivotX * kGrid;
    const double pivotY = kPivotY * kGrid;
    for (int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(spine, pivotY - 38);
        page.cubicTo(spine + side * 60, pivotY - 80, spine + side * 140, pivotY - 96, spine + side * 186, pivotY - 70);
        page.lineTo(spine + side * 176, pivotY + 34);
        page.cubicTo(spine + side * 130, pivotY + 16, spine + side * 60, pivotY + 20, spine, pivotY + 52);
        page.closeSubpath();
        QLinearGradient paper(spine, 0, spine + side * 186, 0);
        paper.setColorAt(0, c(0xFFE9DDBF));
        paper.setColorAt(1, c(0xFFFFFCF4));
        p.setPen(QPen(c(0xFFA67C1A), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(paper);
        p.drawPath(page);
        p.setPen(QPen(c(0x99A67C1A), 4, Qt::SolidLine, Qt::RoundCap));
        for (int line = 0; line < 3; ++line) {
            const double y = pivotY - 30 + line * 24;
            p.drawLine(QPointF(spine + side * 34, y - 6 + line * 2), QPointF(spine + side * 150, y - 24 + line * 6));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c(0xFFE9B648));
    p.drawEllipse(QPointF(spine, pivotY - 62), 20, 20);
    QPainterPath beak;
    beak.moveTo(spine - 8, pivotY - 78);
    beak.lineTo(spine, pivotY - 104);
    beak.lineTo(spine + 8, pivotY - 78);
    beak.closeSubpath();
    p.setBrush(c(0xFFA67C1A));
    p.drawPath(beak);
    p.setBrush(c(0xFFA67C1A));
    p.drawRoundedRect(QRectF(spine - 7, pivotY - 44, 14, 100), 7, 7);
}

void drawShineMask(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(kCentre, 410, 410);
}

void drawAvatar(QPainter &p)
{
    // A plain portrait: a head and shoulders on a soft field.
    p.setPen(Qt::NoPen);
    QRadialGradient field(QPointF(430, 300), 600);
    field.setColorAt(0, c(0xFF3A5A8C));
    field.setColorAt(1, c(0xFF1E3A66));
    p.setBrush(field);
    p.drawRect(QRectF(0, 0, kGrid, kGrid));
    p.setBrush(c(0xFFF4E8CE));
    p.drawEllipse(QPointF(430, 340), 150, 165);
    QPainterPath shoulders;
    shoulders.moveTo(110, 860);
    shoulders.cubicTo(130, 600, 300, 540, 430, 540);
    shoulders.cubicTo(560, 540, 730, 600, 750, 860);
    shoulders.closeSubpath();
    p.setBrush(c(0xFFE9B648));
    p.drawPath(shoulders);
}
} // namespace

QImage render(const QString &name, int px)
{
    using Draw = void (*)(QPainter &);
    static const QHash<QString, Draw> drawings{{kSealBase, drawBase},   {kSealSun, drawSun},
                                               {kSealText, drawText},   {kBirdPages, drawBird},
                                               {kShineMask, drawShineMask}, {kFounderAvatar, drawAvatar}};
    const Draw draw = drawings.value(name);
    if (!draw || px <= 0) return {};
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(px) / kGrid, double(px) / kGrid);
    draw(p);
    p.end();
    return image;
}

namespace {
using Key = QPair<QString, int>;
// Images drawn or being drawn, by (name, px): a finished future holds its image.
QMutex g_rendersMutex;
QHash<Key, QFuture<QImage>> &renders()
{
    static QHash<Key, QFuture<QImage>> futures;
    return futures;
}

// The seal is drawn while the program starts, on threads of their own that
// yield to the threads it starts with: on two cores the drawings took a
// third of the processor from the loading of the first screen, which then
// came later, though the splash's first frames are black and need none.
// Owned by the application. A drawing still running when the application
// ends letters the seal, so the end waits for it while the application's
// fonts are still there: first thing in its end, not when it deletes its
// children, by which time the platform has gone and a drawing's first
// letter would abort the process. Call with the lock held.
QThreadPool &drawingPool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        pool->setExpiryTimeout(2000);
        qAddPostRoutine([] {
            if (pool) pool->waitForDone();
        });
    }
    return *pool;
}

void yieldToOtherThreads()
{
#ifdef Q_OS_LINUX
    // Linux keeps a nice value per thread: only this drawing thread yields.
    static thread_local bool lowered = false;
    if (!lowered) setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
    lowered = true;
#endif
}

// Drawings asked for while drawings are held, each with the promise its
// kept future belongs to.
struct Held {
    Key key;
    std::shared_ptr<QPromise<QImage>> promise;
};
bool g_holding = false;
QList<Held> &heldDrawings()
{
    static QList<Held> held;
    return held;
}

void startLocked(const Held &held)
{
    drawingPool().start([name = held.key.first, px = held.key.second, promise = held.promise] {
        yieldToOtherThreads();
        promise->addResult(render(name, px));
        promise->finish();
    });
}

// Starts the held drawing of `key` now, if one waits. Call with the lock held.
void startHeldLocked(const Key &key)
{
    QList<Held> &held = heldDrawings();
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (held[i].key != key) continue;
        startLocked(held[i]);
        held.removeAt(i);
        return;
    }
}

// The drawing of (name, px), started on the drawing threads unless one is
// kept, or kept waiting while drawings are held. Call with the lock held.
QFuture<QImage> drawingLocked(const QString &name, int px)
{
    const Key key(name, px);
    auto it = renders().constFind(key);
    if (it == renders().constEnd()) {
        Held drawing{key, std::make_shared<QPromise<QImage>>()};
        drawing.promise->start();
        it = renders().insert(key, drawing.promise->future());
        if (g_holding) heldDrawings().append(std::move(drawing));
        else startLocked(drawing);
    }
    return *it;
}
} // namespace

void holdDrawings()
{
    const QMutexLocker lock(&g_rendersMutex);
    g_holding = true;
}

void startHeldDrawings()
{
    const QMutexLocker lock(&g_rendersMutex);
    g_holding = false;
    for (const Held &held : std::as_const(heldDrawings())) startLocked(held);
    heldDrawings().clear();
}

void dropHeldDrawings()
{
    const QMutexLocker lock(&g_rendersMutex);
    g_holding = false;
    // Their promises end cancelled with them; a later ask draws them again.
    for (const Held &held : std::as_const(heldDrawings())) renders().remove(held.key);
    heldDrawings().clear();
}

void prefetch(const QStringList &names, int px)
{
    const QMutexLocker lock(&g_rendersMutex);
    for (const QString &name : names) drawingLocked(name, px);
}

void whenDrawn(const QString &name, int px, QObject *context, std::function<void(const QImage &)> deliver)
{
    QFuture<QImage> drawing;
    {
        const QMutexLocker lock(&g_rendersMutex);
        drawing = drawingLocked(name, px);
        // Waited for here: a held drawing would never come.
        if (!context) startHeldLocked(Key(name, px));
    }
    if (drawing.isFinished() || !context) {
        deliver(drawing.result());
        return;
    }
    // A watcher each: a future runs only the last continuation attached to it,
    // and the clock and the painters may wait on one drawing together.
    auto *watcher = new QFutureWatcher<QImage>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, deliver = std::move(deliver)] {
        watcher->deleteLater();
        // A held drawing let go ends without an image: there is none to hand.
        if (watcher->isCanceled() || watcher->future().resultCount() == 0) return;
        deliver(watcher->result());
    });
    watcher->setFuture(drawing);
}

void release(const QStringList &names, int px)
{
    const QMutexLocker lock(&g_rendersMutex);
    for (const QString &name : names) renders().remove(Key(name, px));
    heldDrawings().removeIf([&](const Held &held) { return held.key.second == px && names.contains(held.key.first); });
}

bool kept(const QString &name, int px)
{
    const QMutexLocker lock(&g_rendersMutex);
    return renders().contains(Key(name, px));
}

QImage cached(const QString &name, int px)
{
    const Key key(name, px);
    QFuture<QImage> future;
    {
        const QMutexLocker lock(&g_rendersMutex);
        future = renders().value(key);
        // Asked for now: a held drawing would never come.
        startHeldLocked(key);
    }
    if (future.isValid()) return future.result();
    // Drawn here, outside the lock; a drawing that another caller finished
    // first is the one kept, so every caller sees the same image.
    const QImage image = render(name, px);
    const QMutexLocker lock(&g_rendersMutex);
    auto it = renders().constFind(key);
    if (it == renders().constEnd()) it = renders().insert(key, QtFuture::makeReadyFuture(image));
    return it->result();
}

} // namespace splash_art
