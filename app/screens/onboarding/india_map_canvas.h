/*
 * Declares a QML item with a one-way flow: inputs set a target, the camera moves towards it, and
 * the outputs report where things are now. The outputs are computed when read, from the current
 * camera and size, and share the cameraMoved signal, so bindings on them follow the tween. Focus
 * and mode act through a deferred retarget(), while the spoke count and the colours just cause a
 * repaint.
 */
#pragma once

#include "screens/onboarding/india_map_geometry.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

// The painted part of the map of India: the outline, the islands, the glow
// at the focus and, for a district, the hub with its spokes. The camera
// eases to each new focus over 650 ms; the label and the avatars are laid
// over it in QML at focusX/focusY.
class IndiaMapCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasFocus READ hasFocus WRITE setHasFocus NOTIFY inputsChanged)
    Q_PROPERTY(double focusLatitude READ focusLatitude WRITE setFocusLatitude NOTIFY inputsChanged)
    Q_PROPERTY(double focusLongitude READ focusLongitude WRITE setFocusLongitude NOTIFY inputsChanged)
    Q_PROPERTY(bool districtMode READ districtMode WRITE setDistrictMode NOTIFY inputsChanged)
    Q_PROPERTY(int spokeCount READ spokeCount WRITE setSpokeCount NOTIFY inputsChanged)
    Q_PROPERTY(QColor accent MEMBER m_accent NOTIFY coloursChanged)
    Q_PROPERTY(QColor background MEMBER m_background NOTIFY coloursChanged)
    Q_PROPERTY(double focusX READ focusX NOTIFY cameraMoved)
    Q_PROPERTY(double focusY READ focusY NOTIFY cameraMoved)
    Q_PROPERTY(double zoom READ zoom NOTIFY cameraMoved)
    Q_PROPERTY(bool animating READ animating NOTIFY cameraMoved)
public:
    static constexpr int cameraMs = 650;
    explicit IndiaMapCanvas(QQuickItem *parent = nullptr);

    bool hasFocus() const { return m_hasFocus; }
    void setHasFocus(bool value);
    double focusLatitude() const { return m_latitude; }
    void setFocusLatitude(double value);
    double focusLongitude() const { return m_longitude; }
    void setFocusLongitude(double value);
    bool districtMode() const { return m_districtMode; }
    void setDistrictMode(bool value);
    int spokeCount() const { return m_spokes; }
    void setSpokeCount(int value);

    // In item coordinates. Computed from the stored latitude and longitude even while hasFocus is
    // false, so check hasFocus before placing anything there.
    double focusX() const;
    double focusY() const;
    double zoom() const { return m_camera.zoom; }
    bool animating() const { return m_animation.state() == QAbstractAnimation::Running; }

    void paint(QPainter *painter) override;

signals:
    void inputsChanged();
    // Emitted by the property system when accent or background is written, as they are MEMBER
    // properties without setters; the constructor connects it to update().
    void coloursChanged();
    void cameraMoved();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;

private:
    void retarget();
    india_map::Projection projection() const;

    bool m_hasFocus = false;
    double m_latitude = 0;
    double m_longitude = 0;
    bool m_districtMode = false;
    int m_spokes = 0;
    QColor m_accent = QColor(0xC8, 0x8A, 0x12);
    QColor m_background = Qt::white;

    // The camera being shown; paint() and the outputs read this one, not the target.
    india_map::Camera m_camera;
    // Start and end of the current tween. Both must be set before the animation starts, because
    // its handler interpolates between them.
    india_map::Camera m_from;
    india_map::Camera m_target;
    // False until the first retarget(), which jumps to its camera instead of easing.
    bool m_shown = false;
    // True from the first changed input until the queued retarget() runs; further changes in
    // between queue nothing more.
    bool m_retargetQueued = false;
    QVariantAnimation m_animation;
};
