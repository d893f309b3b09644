#pragma once

#include "utils/location/device_location_helper.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

// The geometry of the map of India on the sign-up location step: the state
// centres, the camera, the projection and the dotted spokes.
namespace india_map {

struct Camera {
    double latitude = 22.5;
    double longitude = 82.5;
    double zoom = 1;
    bool operator==(const Camera &) const = default;
};

// Lower case, "&" as "and", then only the letters a to z.
QString normalize(const QString &name);
// The centre of the state (or of one of its other names), or none.
std::optional<LatLng> coordinatesOfState(const QString &name);
// Every name of the table, first names first (for tests and the picker).
QStringList stateNames();

// The whole country without a focus; 70 % of the way to a state at zoom
// 1.35; 85 % of the way to a district at zoom 1.7.
Camera cameraFor(const std::optional<LatLng> &focus, bool districtMode);
Camera lerp(const Camera &from, const Camera &to, double t);

class Projection {
public:
    Projection(QSizeF size, Camera camera);
    double scale() const { return m_scale; }
    QPointF toScreen(double latitude, double longitude) const;

private:
    QSizeF m_size;
    Camera m_camera;
    double m_scale;
};

// Where peer i is drawn around the focus.
QPointF peerOffset(int index);
// The dots of a dotted line from the hub to an avatar: every 5 px from 8 px
// out, stopping 16 px before the avatar.
QList<QPointF> dottedLine(QPointF from, QPointF to);

// The outline of the country and its island dots, (longitude, latitude).
struct Outline {
    QList<QPointF> border;
    QList<QPointF> islands;
};
const Outline &outline();

} // namespace india_map
