#include "banner_card_picture.h"

#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <algorithm>
#include <cmath>

void BannerCardPictures::insert(const QString &key, const QImage &picture)
{
    // Each banner, theme and picture state once: a stage of a few banners
    // keeps a few, and a stage whose banners changed starts again.
    constexpr qsizetype kMost = 24;
    if (m_pictures.size() >= kMost && !m_pictures.contains(key)) m_pictures.clear();
    m_pictures.insert(key, picture);
    emit inserted(key);
}

int BannerCardPicture::shadeLevel(double shade)
{
    return std::clamp(int(std::lround(shade * 255)), 0, 255);
}

BannerCardPicture::BannerCardPicture(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void BannerCardPicture::setSource(QQuickItem *source)
{
    if (m_source == source) return;
    if (m_source) disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    // The card is hidden while this stands in for it, and is captured
    // once it is drawn again.
    if (m_source) connect(m_source, &QQuickItem::visibleChanged, this, &BannerCardPicture::captureIfDue);
    emit sourceChanged();
    captureIfDue();
}

void BannerCardPicture::setSilhouette(QQuickItem *silhouette)
{
    if (m_silhouette == silhouette) return;
    m_silhouette = silhouette;
    emit silhouetteChanged();
    captureIfDue();
}

void BannerCardPicture::setPictures(BannerCardPictures *pictures)
{
    if (m_pictures == pictures) return;
    if (m_pictures) disconnect(m_pictures, nullptr, this, nullptr);
    m_pictures = pictures;
    if (m_pictures)
        connect(m_pictures, &BannerCardPictures::inserted, this, [this](const QString &key) {
            if (key == m_key) takePicture();
        });
    emit picturesChanged();
    takePicture();
    captureIfDue();
}

void BannerCardPicture::takePicture()
{
    const QImage picture = m_pictures && !m_key.isEmpty() ? m_pictures->find(m_key) : QImage();
    // Another size would be drawn stretched.
    const bool fits = !picture.isNull() && window()
                      && picture.size() == QSize(qCeil(width()), qCeil(height())) * window()->effectiveDevicePixelRatio();
    if (!fits) {
        setReady(false);
        return;
    }
    if (picture.cacheKey() != m_picture.cacheKey()) {
        m_picture = picture;
        m_textureDirty = true;
        update();
    }
    setReady(true);
}

void BannerCardPicture::setContentKey(const QString &key)
{
    if (m_key == key) return;
    m_key = key;
    takePicture();
    emit contentKeyChanged();
    captureIfDue();
}

void BannerCardPicture::setStill(bool still)
{
    if (m_still == still) return;
    m_still = still;
    emit stillChanged();
    captureIfDue();
}

void BannerCardPicture::setShade(double shade)
{
    shade = std::clamp(std::isfinite(shade) ? shade : 0.0, 0.0, 1.0);
    if (m_shade == shade) return;
    m_shade = shade;
    // The picture is blended again only when its darkening moved by a few
    // of its 255 levels: each blend is a new picture of the card, and on a
    // moving card a step of about one percent does not show.
    const int level = shadeLevel(shade);
    if (std::abs(level - m_drawnShadeLevel) >= kShadeLevelStep || (level == 0) != (m_drawnShadeLevel == 0)) {
        m_textureDirty = true;
        if (isVisible()) update();
    }
    emit shadeChanged();
}

void BannerCardPicture::setReady(bool ready)
{
    if (m_ready == ready) return;
    m_ready = ready;
    emit readyChanged();
}

void BannerCardPicture::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        if (value.window) {
            connect(value.window, &QQuickWindow::sceneGraphInitialized, this, &BannerCardPicture::updateWanted,
                    Qt::UniqueConnection);
            // A window not shown draws nothing to capture.
            connect(value.window, &QWindow::visibleChanged, this, &BannerCardPicture::captureIfDue,
                    Qt::UniqueConnection);
        }
        updateWanted();
        takePicture();
    }
    if (change == ItemVisibleHasChanged && value.boolValue && m_textureDirty) update();
    QQuickItem::itemChange(change, value);
}

void BannerCardPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size()) return;
    takePicture();
    captureIfDue();
}

void BannerCardPicture::updateWanted()
{
    const QSGRendererInterface *renderer = window() ? window()->rendererInterface() : nullptr;
    const bool wanted = renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
    if (wanted == m_wanted) return;
    m_wanted = wanted;
    emit wantedChanged();
    captureIfDue();
}

void BannerCardPicture::captureIfDue()
{
    if (!m_wanted || !m_still || m_ready || m_grabsDue > 0 || !m_pictures || !m_source || !m_silhouette
        || !m_source->isVisible() || !window() || !window()->isVisible() || m_key.isEmpty() || width() < 1
        || height() < 1)
        return;
    const QString key = m_key;
    const QSize size = QSize(qCeil(width()), qCeil(height())) * window()->effectiveDevicePixelRatio();
    m_grab = m_source->grabToImage(size);
    m_silhouetteGrab = m_silhouette->grabToImage(size);
    if (!m_grab || !m_silhouetteGrab) {
        m_grab.reset();
        m_silhouetteGrab.reset();
        return;
    }
    m_grabsDue = 2;
    for (const auto &grab : {m_grab, m_silhouetteGrab})
        connect(grab.data(), &QQuickItemGrabResult::ready, this, [this, key] {
            if (--m_grabsDue == 0) captured(key);
        });
}

void BannerCardPicture::captured(const QString &key)
{
    const QImage card = m_grab->image();
    const QImage silhouette = m_silhouetteGrab->image();
    m_grab.reset();
    m_silhouetteGrab.reset();
    // The card changed or the stage moved while it was captured: the
    // picture may show neither; the next rest captures it again.
    if (key != m_key || !m_still || card.isNull() || card.size() != silhouette.size() || !m_pictures) {
        captureIfDue();
        return;
    }
    m_pictures->insert(key, composed(card, silhouette));
}

QImage BannerCardPicture::composed(const QImage &ontoBlack, const QImage &silhouette)
{
    // Where the capture kept its coverage, it is the picture already.
    if (ontoBlack.hasAlphaChannel()) return ontoBlack.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out = ontoBlack.convertToFormat(QImage::Format_RGB32);
    const bool coverageKept = silhouette.hasAlphaChannel();
    const QImage cover = silhouette.convertToFormat(coverageKept ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // The sizes are read once: QImage's are calls the loop would make per pixel.
    const int width = out.width(), height = out.height();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const auto *coverLine = reinterpret_cast<const QRgb *>(cover.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = coverageKept ? qAlpha(coverLine[x]) : qRed(coverLine[x]);
            // A colour onto black is at most its coverage; rounding in the
            // two captures may put it a level above.
            const QRgb c = line[x];
            line[x] = qRgba(std::min(qRed(c), a), std::min(qGreen(c), a), std::min(qBlue(c), a), a);
        }
    }
    out.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return out;
}

QImage BannerCardPicture::shaded(const QImage &picture, double shade)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int level = shade <= 0 ? 0 : shadeLevel(shade);
    if (level == 0) return source;
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(source.devicePixelRatio());
    // Black over the card, kept within the card's own coverage (what a black
    // card-shaped shade of that opacity drawn over it shows): each colour
    // keeps (255 - level) / 255 of itself, the coverage stays.
    const uint keep = 255 - uint(level);
    const int width = source.width(), height = source.height();
    for (int y = 0; y < height; ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = from[x];
            // Red and blue at once, then green, each rounded as a division by 255.
            uint rb = (c & 0x00ff00ffu) * keep;
            rb = ((rb + ((rb >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
            uint g = ((c >> 8) & 0xffu) * keep;
            g = ((g + (g >> 8) + 0x80u) >> 8) & 0xffu;
            to[x] = (c & 0xff000000u) | rb | (g << 8);
        }
    }
    return out;
}

QSGNode *BannerCardPicture::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_picture.isNull() || !m_wanted || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_textureDirty = true;
    }
    // Only while it is shown: a hidden picture follows the shade for nothing.
    if (m_textureDirty) {
        m_drawnShadeLevel = shadeLevel(m_shade);
        node->setTexture(window()->createTextureFromImage(shaded(m_picture, m_drawnShadeLevel / 255.0)));
        m_textureDirty = false;
    }
    node->setRect(boundingRect());
    return node;
}

#include "moc_banner_card_picture.cpp"
