#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The sign-in seal in one opaque picture: the page colour around it, the
// soft shadow under the disc, the disc with its rim, and the logo. Drawn as
// separate translucent layers, the three stacked discs cost a blended pass
// over every pixel of the seal in each frame of the screen's moving ticker;
// as one opaque picture they cost a single plain copy.
class LoginSealPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal diameter READ diameter WRITE setDiameter NOTIFY diameterChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY lookChanged)
    Q_PROPERTY(QColor rim READ rim WRITE setRim NOTIFY lookChanged)
    Q_PROPERTY(QUrl logo READ logo WRITE setLogo NOTIFY lookChanged)
public:
    // How far the shadow falls below the disc, as a share of the diameter.
    static constexpr qreal shadowDrop = 0.04;

    explicit LoginSealPainter(QQuickItem *parent = nullptr);

    qreal diameter() const { return m_diameter; }
    void setDiameter(qreal value);
    QColor background() const { return m_background; }
    void setBackground(const QColor &value);
    QColor rim() const { return m_rim; }
    void setRim(const QColor &value);
    QUrl logo() const { return m_logo; }
    void setLogo(const QUrl &value);

    void paint(QPainter *painter) override;

signals:
    void diameterChanged();
    void lookChanged();

private:
    void resize();
    const QImage &logoImage(int side);

    qreal m_diameter = 96;
    QColor m_background = Qt::white;
    QColor m_rim = Qt::lightGray;
    QUrl m_logo;
    // The logo read once at the side it is drawn at.
    QImage m_logoImage;
};
