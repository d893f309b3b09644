#pragma once

#include "utils/images/network_images.h"

#include <QImage>
#include <QQuickItem>
#include <cmath>
#include <limits>

// A network picture decoded at the size it is drawn at, through the
// resized copies on disk and the shared in-memory cache. Loading, failure
// and the finished picture are reported through `status` and `progress`.
class CachedNetworkImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    // The box the picture is meant for (logical pixels); not given: the
    // item's own size once it has one.
    Q_PROPERTY(qreal boxWidth READ boxWidth WRITE setBoxWidth NOTIFY sourceParametersChanged)
    Q_PROPERTY(qreal boxHeight READ boxHeight WRITE setBoxHeight NOTIFY sourceParametersChanged)
    Q_PROPERTY(qreal decodeWidth READ decodeWidth WRITE setDecodeWidth NOTIFY sourceParametersChanged)
    Q_PROPERTY(qreal decodeHeight READ decodeHeight WRITE setDecodeHeight NOTIFY sourceParametersChanged)
    Q_PROPERTY(bool fullSize READ fullSize WRITE setFullSize NOTIFY sourceParametersChanged)
    Q_PROPERTY(Fit fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(QSize pictureSize READ pictureSize NOTIFY statusChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY statusChanged)

public:
    // Where a mode means what one of Image's fill modes means it has that
    // mode's value, so a screen may pass either (Image.PreserveAspectCrop is
    // Cover); the others take values Image does not use. Image's tiling
    // modes have no meaning here and draw as Cover.
    enum class Fit { Fill = 0, Contain = 1, Cover = 2, None = 6, FitWidth = 7, FitHeight = 8, ScaleDown = 9 };
    Q_ENUM(Fit)
    enum class Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit CachedNetworkImage(QQuickItem *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    qreal boxWidth() const { return m_boxWidth; }
    void setBoxWidth(qreal value);
    qreal boxHeight() const { return m_boxHeight; }
    void setBoxHeight(qreal value);
    qreal decodeWidth() const { return m_decodeWidth; }
    void setDecodeWidth(qreal value);
    qreal decodeHeight() const { return m_decodeHeight; }
    void setDecodeHeight(qreal value);
    bool fullSize() const { return m_fullSize; }
    void setFullSize(bool value);
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    network_images::BoxFit boxFit() const;
    Status status() const { return m_status; }
    qreal progress() const { return m_progress; }
    QString progressText() const { return m_progressText; }
    QSize pictureSize() const { return m_image.size(); }
    QString errorString() const { return m_error; }
    QImage image() const { return m_image; }

signals:
    void urlChanged();
    void sourceParametersChanged();
    void fitChanged();
    void statusChanged();
    void progressChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void scheduleLoad();
    void load();
    void setStatus(Status status, const QString &error = {});
    double devicePixelRatio() const;

    QString m_url;
    qreal m_boxWidth = std::numeric_limits<qreal>::quiet_NaN();
    qreal m_boxHeight = std::numeric_limits<qreal>::quiet_NaN();
    qreal m_decodeWidth = std::numeric_limits<qreal>::quiet_NaN();
    qreal m_decodeHeight = std::numeric_limits<qreal>::quiet_NaN();
    bool m_fullSize = false;
    Fit m_fit = Fit::Cover;
    Status m_status = Status::Null;
    qreal m_progress = 0;
    QString m_progressText;
    QString m_error;
    QImage m_image;
    bool m_imageChanged = false;
    bool m_loadScheduled = false;
    QObject *m_request = nullptr; // destroyed to cancel the running load
    QString m_loadedKey;
};
