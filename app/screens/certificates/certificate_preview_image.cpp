/*
 * Decodes preview bytes when they change and paints the picture over the whole item; bytes that
 * don't decode leave a null image, and nothing is drawn.
 */
#include "screens/certificates/certificate_preview_image.h"

#include <QPainter>

void CertificatePreviewImage::setBytes(const QByteArray &bytes)
{
    if (bytes == m_bytes) return;
    m_bytes = bytes;
    m_image = QImage::fromData(bytes);
    emit bytesChanged();
    update();
}

void CertificatePreviewImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0) return;
    const QSizeF box(width(), height());
    const QSizeF covered = QSizeF(m_image.size()).scaled(box, Qt::KeepAspectRatioByExpanding);
    // A 1200x800 picture in a 300x300 item scales to 450x300 and starts at x = -75.
    const QRectF target(QPointF((box.width() - covered.width()) / 2, (box.height() - covered.height()) / 2), covered);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}

#include "moc_certificate_preview_image.cpp"
