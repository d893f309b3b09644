/*
 * Turns property changes into at most one queued load, and the loaded picture into a scene graph
 * image node. A load works out the size choice and its cache key, takes the picture from the
 * shared memory cache if it is there, and otherwise fetches and decodes it under a fresh request
 * object. Deleting that object cancels the load before it. Results are kept in m_image with
 * m_imageChanged set, and updatePaintNode uploads the texture on the next frame. Changes of fit or
 * of a shown picture's size only repaint.
 */
#include "utils/images/cached_network_image.h"

#include "utils/images/continue_on.h"
#include "utils/images/decoded_image_cache.h"
#include "utils/images/network_image_loader.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// NaN is how a property says "not set", so it becomes nullopt here, while a value such as 0 is
// passed on as given.
std::optional<double> given(qreal value)
{
    if (std::isnan(value)) return std::nullopt;
    return value;
}

} // namespace

CachedNetworkImage::CachedNetworkImage(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode and nothing is drawn.
    setFlag(ItemHasContents, true);
}

void CachedNetworkImage::setUrl(const QString &url)
{
    if (m_url == url) return;
    m_url = url;
    emit urlChanged();
    scheduleLoad();
}

// NaN never equals itself, so the second test is what stops setting an unset value to NaN again
// from emitting a change and queueing a load.
#define ZV_SETTER(name, member)                                                                                     \
    void CachedNetworkImage::name(qreal value)                                                                      \
    {                                                                                                               \
        if (member == value || (std::isnan(member) && std::isnan(value))) return;                                  \
        member = value;                                                                                             \
        emit sourceParametersChanged();                                                                             \
        scheduleLoad();                                                                                             \
    }
ZV_SETTER(setBoxWidth, m_boxWidth)
ZV_SETTER(setBoxHeight, m_boxHeight)
ZV_SETTER(setDecodeWidth, m_decodeWidth)
ZV_SETTER(setDecodeHeight, m_decodeHeight)
#undef ZV_SETTER

void CachedNetworkImage::setFullSize(bool value)
{
    if (m_fullSize == value) return;
    m_fullSize = value;
    emit sourceParametersChanged();
    scheduleLoad();
}

network_images::BoxFit CachedNetworkImage::boxFit() const
{
    using network_images::BoxFit;
    switch (m_fit) {
    case Fit::Fill: return BoxFit::fill;
    case Fit::Contain: return BoxFit::contain;
    case Fit::Cover: return BoxFit::cover;
    case Fit::None: return BoxFit::none;
    case Fit::FitWidth: return BoxFit::fitWidth;
    case Fit::FitHeight: return BoxFit::fitHeight;
    case Fit::ScaleDown: return BoxFit::scaleDown;
    }
    // Reached when the property holds a number with no enumerator, such as 3 from Image.Tile.
    return BoxFit::cover;
}

void CachedNetworkImage::setFit(Fit fit)
{
    if (m_fit == fit) return;
    m_fit = fit;
    emit fitChanged();
    // The fit is not part of the cache key and is applied while painting, so a repaint is enough.
    update();
}

void CachedNetworkImage::componentComplete()
{
    // The base call must come first: it makes isComponentComplete() true, and scheduleLoad does
    // nothing before that.
    QQuickItem::componentComplete();
    scheduleLoad();
}

void CachedNetworkImage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The box decides the budget only while nothing is shown yet: a resize
    // of a shown picture does not decode it again.
    if (m_status == Status::Null && newGeometry.size() != oldGeometry.size()) scheduleLoad();
    update();
}

void CachedNetworkImage::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // The pixel ratio and window width are known only inside a window, so the choice is made again
    // on entering one; load returns early if the key comes out the same.
    if (change == ItemSceneChange && value.window) scheduleLoad();
}

double CachedNetworkImage::devicePixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

// Collects changes made in one go: setting url, boxWidth and boxHeight in the same handler queues
// a single load that sees all three values. Changes before the component is complete are left to
// componentComplete.
void CachedNetworkImage::scheduleLoad()
{
    if (!isComponentComplete() || m_loadScheduled) return;
    m_loadScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before load runs, so that a change made by a handler of its signals can queue
        // another load.
        m_loadScheduled = false;
        load();
    }, Qt::QueuedConnection);
}

void CachedNetworkImage::setStatus(Status status, const QString &error)
{
    // The error text is compared too, so a second failure with a different message is still
    // announced.
    if (m_status == status && m_error == error) return;
    m_status = status;
    m_error = error;
    emit statusChanged();
}

void CachedNetworkImage::load()
{
    const QString url = m_url.trimmed();
    if (url.isEmpty()) {
        // The running request goes first, so that its late result cannot bring back a picture
        // after the address was emptied.
        delete m_request;
        m_request = nullptr;
        m_image = {};
        m_imageChanged = true;
        m_loadedKey.clear();
        setStatus(Status::Error, QStringLiteral("no picture address"));
        update();
        return;
    }
    const double dpr = devicePixelRatio();
    // An explicit box wins, then the item's own size if it is positive, otherwise no box: with
    // boxWidth unset and width 0 the result is nullopt.
    const std::optional<double> boxW = given(m_boxWidth) ? given(m_boxWidth) : (width() > 0 ? std::optional<double>(width()) : std::nullopt);
    const std::optional<double> boxH = given(m_boxHeight) ? given(m_boxHeight) : (height() > 0 ? std::optional<double>(height()) : std::nullopt);
    std::optional<double> windowWidth;
    // The box stays in logical pixels but this is in device pixels: a window 1200 wide at a ratio
    // of 1.5 gives 1800.
    if (window() && window()->width() > 0) windowWidth = window()->width() * dpr;
    const network_images::ImageChoice choice = network_images::extendedImageProvider(
        url, boxW, boxH, given(m_decodeWidth), given(m_decodeHeight), m_fullSize, dpr, windowWidth);
    // The prefix keeps a full-size decode apart from sized decodes of the same address in the
    // shared cache.
    const QString key = choice.fullSize ? QStringLiteral("full:") + url : choice.sized.memoryKey();
    // Error is not listed, so a load after a failure tries again even with an unchanged key.
    if (key == m_loadedKey && (m_status == Status::Ready || m_status == Status::Loading)) return;

    delete m_request;
    m_request = new QObject(this);
    m_loadedKey = key;
    m_progress = 0;
    m_progressText.clear();
    emit progressChanged();

    const QImage cached = DecodedImageCache::instance().find(key);
    if (!cached.isNull()) {
        m_image = cached;
        m_imageChanged = true;
        setStatus(Status::Ready);
        update();
        return;
    }
    setStatus(Status::Loading);

    // The callbacks run later and may outlive the item; the QPointer turns null when it is
    // destroyed.
    QPointer<CachedNetworkImage> self(this);
    auto progress = [self](qint64 received, qint64 total) {
        if (!self) return;
        self->m_progress = network_images::progressFraction(received, total);
        self->m_progressText = network_images::progressLabel(received, total);
        emit self->progressChanged();
    };
    // The key is captured by value, so the picture is cached under the key it was requested with.
    auto finished = [self, key](const QImage &image, const QString &error) {
        if (!self) return;
        if (image.isNull()) {
            self->setStatus(Status::Error, error);
            return;
        }
        DecodedImageCache::instance().insert(key, image);
        self->m_image = image;
        self->m_imageChanged = true;
        self->setStatus(Status::Ready);
        self->update();
    };
    if (!choice.fullSize) {
        choice.sized.load(m_request, progress,
                          [finished](const image_decoding::DecodedPicture &picture, const QString &error) {
                              finished(picture.image, error);
                          });
        return;
    }
    // The same request object guards both the download and the decode, so it is captured by the
    // callback instead of being read from m_request later.
    QObject *request = m_request;
    NetworkImageLoader::general().fetch(QUrl(url), request, progress,
                                        [request, finished, url](const QByteArray &bytes, const QString &error) {
        if (bytes.isEmpty()) {
            finished({}, error);
            return;
        }
        // Decoding runs on a pool thread to keep the UI responsive. continueOn brings the image
        // back to the UI thread and drops it if the request was deleted meanwhile.
        continueOn(QtConcurrent::run([bytes] { return image_decoding::decode(bytes).image; }), request,
                   [finished, url](const QImage &image) {
                       finished(image, image.isNull() ? NetworkImageLoader::failureMessage(QUrl(url)) : QString());
                   });
    });
}

// Runs on the render thread while the UI thread is blocked, which is why it may read and write the
// item's members without a lock.
QSGNode *CachedNetworkImage::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node frees its texture when it is given another one or is deleted.
        node->setOwnsTexture(true);
        // A new node has no texture yet, so one must be uploaded even if the picture is the same
        // as before, for example after the item's width was 0 for a while.
        m_imageChanged = true;
    }
    if (m_imageChanged) {
        node->setTexture(window()->createTextureFromImage(m_image));
        m_imageChanged = false;
    }
    node->setFiltering(QSGTexture::Linear);
    node->setMipmapFiltering(QSGTexture::None);
    const network_images::FittedRects rects = network_images::applyBoxFit(
        boxFit(), QSizeF(m_image.size()), size());
    node->setSourceRect(rects.source);
    node->setRect(rects.target);
    return node;
}

#include "moc_cached_network_image.cpp"
