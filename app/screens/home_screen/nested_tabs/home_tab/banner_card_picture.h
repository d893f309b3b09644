#pragma once

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QSharedPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItemGrabResult;

// The cards' pictures of one cover flow, by what each shows: the stage hands
// its places other banners as it turns, and a place given a banner another
// place captured draws that picture at once.
class BannerCardPictures : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    QImage find(const QString &key) const { return m_pictures.value(key); }
    void insert(const QString &key, const QImage &picture);
    qsizetype count() const { return m_pictures.size(); }

signals:
    void inserted(const QString &key);

private:
    QHash<QString, QImage> m_pictures;
};

// A banner card drawn as one picture while it turns, on the software scene
// graph. There a perspective-turned card drawn as its tree (frame, clipped
// rounded picture, bar, shade) costs a painter path per part for every
// pixel of every frame; one picture costs one transformed blit. The card is
// captured flat while the stage rests, and the stage's darkening is blended
// into the captured pixels in place of a shade drawn over it, so each step
// of a turn draws each card's pixels once. Elsewhere the card's own layer
// does this on the GPU and the picture is not wanted.
//
// The software scene graph may capture an item onto black, without its
// coverage:
// the card's translucent frame and its rounded corners would lose the page
// behind them. So a silhouette of the card is captured with it (white, as
// opaque as each part of the card, never shown): its brightness is the
// card's coverage, and the card onto black is the card's colour already
// multiplied by that coverage.
class BannerCardPicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The card to capture, drawn at this item's size.
    Q_PROPERTY(QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged)
    // The card's coverage drawn in white on nothing, shaped and smoothed as
    // the card is; it may be fully transparent (opacity 0).
    Q_PROPERTY(QQuickItem *silhouette READ silhouette WRITE setSilhouette NOTIFY silhouetteChanged)
    // Where the pictures of the stage's cards are kept.
    Q_PROPERTY(BannerCardPictures *pictures READ pictures WRITE setPictures NOTIFY picturesChanged)
    // Names what the card shows (its banner, picture, colours, size): a new
    // value makes the captured picture stale until the next capture.
    Q_PROPERTY(QString contentKey READ contentKey WRITE setContentKey NOTIFY contentKeyChanged)
    // The stage is at rest: the card is drawn as it is and may be captured.
    Q_PROPERTY(bool still READ still WRITE setStill NOTIFY stillChanged)
    // The darkening of a farther card, 0 (none) to 1 (black).
    Q_PROPERTY(double shade READ shade WRITE setShade NOTIFY shadeChanged)
    // The window draws with the software scene graph.
    Q_PROPERTY(bool wanted READ wanted NOTIFY wantedChanged)
    // A picture of the card as it now is has been captured.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit BannerCardPicture(QQuickItem *parent = nullptr);

    QQuickItem *source() const { return m_source; }
    void setSource(QQuickItem *source);
    QQuickItem *silhouette() const { return m_silhouette; }
    void setSilhouette(QQuickItem *silhouette);
    BannerCardPictures *pictures() const { return m_pictures; }
    void setPictures(BannerCardPictures *pictures);
    QString contentKey() const { return m_key; }
    void setContentKey(const QString &key);
    bool still() const { return m_still; }
    void setStill(bool still);
    double shade() const { return m_shade; }
    void setShade(double shade);
    bool wanted() const { return m_wanted; }
    bool ready() const { return m_ready; }

    // The captured picture with `shade` blended in: the card's colours
    // darkened towards black where the card is, its transparent corners kept.
    // In one pass over the picture: a step of a turn that darkens a card
    // again costs one new picture, not a copy painted over.
    static QImage shaded(const QImage &picture, double shade);
    // The darkening in 255 levels, and how far it moves before the picture
    // is blended again.
    static int shadeLevel(double shade);
    static constexpr int kShadeLevelStep = 3;
    // The card from its capture onto black and its silhouette's: the
    // colours with the silhouette's brightness as their coverage.
    static QImage composed(const QImage &ontoBlack, const QImage &silhouette);

signals:
    void sourceChanged();
    void silhouetteChanged();
    void picturesChanged();
    void contentKeyChanged();
    void stillChanged();
    void shadeChanged();
    void wantedChanged();
    void readyChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updateWanted();
    void captureIfDue();
    void setReady(bool ready);
    void takePicture();
    void captured(const QString &key);

    QPointer<QQuickItem> m_source;
    QPointer<QQuickItem> m_silhouette;
    QPointer<BannerCardPictures> m_pictures;
    QString m_key;
    bool m_still = true;
    double m_shade = 0;
    int m_drawnShadeLevel = 0;
    bool m_wanted = false;
    bool m_ready = false;
    QImage m_picture;
    bool m_textureDirty = false;
    QSharedPointer<QQuickItemGrabResult> m_grab;
    QSharedPointer<QQuickItemGrabResult> m_silhouetteGrab;
    int m_grabsDue = 0;
};
