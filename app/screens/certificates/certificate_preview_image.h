#pragma once

#include <QByteArray>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The preview the service rendered, drawn from its bytes to cover the item
// (cropped, centred). Decoded once per new picture.
class CertificatePreviewImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray bytes READ bytes WRITE setBytes NOTIFY bytesChanged)
    Q_PROPERTY(bool decoded READ decoded NOTIFY bytesChanged)

public:
    explicit CertificatePreviewImage(QQuickItem *parent = nullptr) : QQuickPaintedItem(parent) {}

    QByteArray bytes() const { return m_bytes; }
    void setBytes(const QByteArray &bytes);
    bool decoded() const { return !m_image.isNull(); }
    void paint(QPainter *painter) override;

signals:
    void bytesChanged();

private:
    QByteArray m_bytes;
    QImage m_image;
};
