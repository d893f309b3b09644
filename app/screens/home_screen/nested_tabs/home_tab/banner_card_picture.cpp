#include "banner_card_picture.h"

#include <QPainter>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <algorithm>
#include <cmath>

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
    m_capturedKey.clear();
    setReady(false);
    emit sourceChanged();
    captureIfDue();
}

void BannerCardPicture::setSilhouette(QQuickItem *silhouette)
{
    if (m_silhouette == silhouette) return;
    m_silhouette = silhouette;
    m_capturedKey.clear();
    setReady(false);
    emit silhouetteChanged();
    captureIfDue();
}

void BannerCardPicture::setContentKey(const QString &key)
{
    if (m_key == key) return;
    m_key = key;
    setReady(!m_picture.isNull() && m_capturedKey == m_key);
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
    m_textureDirty = true;
    emit shadeChanged();
    if (isVisible()) update();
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
    }
    if (change == ItemVisibleHasChanged && value.boolValue && m_textureDirty) update();
    QQuickItem::itemChange(change, value);
}

void BannerCardPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size()) return;
    // A picture of another size would be drawn stretched.
    m_capturedKey.clear();
    setReady(false);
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
    if (!m_wanted || !m_still || m_grabsDue > 0 || !m_source || !m_silhouette || !m_source->isVisible()
        || !window() || !window()->isVisible() || m_key.isEmpty() || m_capturedKey == m_key || width() < 1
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
    if (key != m_key || !m_still || card.isNull() || card.size() != silhouette.size()) {
        captureIfDue();
        return;
    }
    m_picture = composed(card, silhouette);
    m_capturedKey = key;
    m_textureDirty = true;
    setReady(true);
    update();
}

QImage BannerCardPicture::composed(const QImage &ontoBlack, const QImage &silhouette)
{
    // Where the capture kept its coverage, it is the picture already.
    if (ontoBlack.hasAlphaChannel()) return ontoBlack.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out = ontoBlack.convertToFormat(QImage::Format_RGB32);
    const bool coverageKept = silhouette.hasAlphaChannel();
    const QImage cover = silhouette.convertToFormat(coverageKept ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const auto *coverLine = reinterpret_cast<const QRgb *>(cover.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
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
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (shade <= 0) return out;
    // Black over the card, kept within the card's own coverage: what a black
    // card-shaped shade of that opacity drawn over it shows.
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(out.rect(), QColor(0, 0, 0, std::clamp(int(std::lround(shade * 255)), 0, 255)));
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
        node->setTexture(window()->createTextureFromImage(shaded(m_picture, m_shade)));
        m_textureDirty = false;
    }
    node->setRect(boundingRect());
    return node;
}

#include "moc_banner_card_picture.cpp"
