#pragma once

#include "utils/images/cached_network_image.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace zv_banner_strip {
// The banner as the header shows it (cover fit into width × 9/16 width),
// flipped about its horizontal centre.
QImage flippedBanner(const QImage &picture, int width);
// The strip: the flipped banner with its bottom on the strip's bottom edge,
// blurred with sigma 8, then 18 faded out between 30 % and 95 % of the
// height, then 40 faded out between 10 % and 70 %.
QImage reflection(const QImage &picture, QSize strip);
} // namespace zv_banner_strip

// The blurred reflection of the banner behind the status-bar strip above a
// collapsing banner header. Drawn in software so that it looks the same on
// every scene-graph backend; the shade on top is the QML element's.
class ZvBannerReflection : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CachedNetworkImage *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)
public:
    explicit ZvBannerReflection(QQuickItem *parent = nullptr);
    CachedNetworkImage *source() const { return m_source; }
    void setSource(CachedNetworkImage *source);
    bool hasPicture() const { return !m_picture.isNull(); }
    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void pictureChanged();

private:
    void takePicture();

    QPointer<CachedNetworkImage> m_source;
    QImage m_picture;
    QImage m_rendered; // for m_renderedSize
    QSize m_renderedSize;
};
