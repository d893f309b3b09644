#pragma once

#include "utils/qr/qr_code.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A QR code drawn into a square item: dark modules on the item's light
// colour, centred in the smaller side. An empty text draws nothing.
class QrCodeView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor darkColor READ darkColor WRITE setDarkColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor lightColor READ lightColor WRITE setLightColor NOTIFY colorsChanged)
    // Light modules around the code; scanners want some.
    Q_PROPERTY(int quietModules READ quietModules WRITE setQuietModules NOTIFY colorsChanged)
    // Modules per side, 0 when nothing is drawn.
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)

public:
    explicit QrCodeView(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor darkColor() const { return m_dark; }
    void setDarkColor(const QColor &color);
    QColor lightColor() const { return m_light; }
    void setLightColor(const QColor &color);
    int quietModules() const { return m_quiet; }
    void setQuietModules(int modules);
    int modules() const { return m_code.size(); }

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void colorsChanged();

private:
    QString m_text;
    QrCode m_code;
    QColor m_dark = QColor(0x16, 0x14, 0x0F);
    QColor m_light = Qt::white;
    int m_quiet = 1;
};
