/*
 * Finds state centres by name, derives the camera for a focus and projects degrees to pixels. A
 * lookup runs both the table's names and the asked name through normalize(), so spelling variants
 * meet on the same key. The state table, its hash and the outline are function statics, built on
 * first use and shared from then on. The canvas feeds the result of cameraFor() through lerp()
 * into a Projection, whose scale and centre place everything it draws on the map.
 */
#include "screens/onboarding/india_map_geometry.h"

#include "utils/logging/logging_manager.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace india_map {

namespace {

// The first name is the one stateNames() lists, the rest are aliases for the lookup. A row needs
// at least one name, since first() is called on it.
struct StateRow {
    QStringList names;
    double latitude;
    double longitude;
};

const QList<StateRow> &stateRows()
{
    static const QList<StateRow> rows = {
        {{"Andaman and Nicobar Islands", "Andaman and Nicobar"}, 11.7, 92.7},
        {{"Andhra Pradesh"}, 15.9, 79.7},
        {{"Arunachal Pradesh"}, 28.2, 94.7},
        {{"Assam"}, 26.2, 92.9},
        {{"Bihar"}, 25.9, 85.3},
        {{"Chandigarh"}, 30.73, 76.78},
        {{"Chhattisgarh", "Chattisgarh"}, 21.3, 81.9},
        {{"Dadra and Nagar Haveli and Daman and Diu", "Dadra and Nagar Haveli", "Daman and Diu"}, 20.4, 73.0},
        {{"Delhi", "NCT of Delhi", "New Delhi", "National Capital Territory of Delhi"}, 28.7, 77.1},
        {{"Goa"}, 15.3, 74.1},
        {{"Gujarat"}, 22.7, 71.6},
        {{"Haryana"}, 29.1, 76.1},
        {{"Himachal Pradesh"}, 31.9, 77.2},
        {{"Jammu and Kashmir", "Jammu Kashmir"}, 33.7, 75.0},
        {{"Jharkhand"}, 23.6, 85.3},
        {{"Karnataka"}, 15.3, 75.7},
        {{"Kerala"}, 10.4, 76.3},
        {{"Ladakh"}, 34.2, 77.6},
        {{"Lakshadweep"}, 10.6, 72.6},
        {{"Madhya Pradesh"}, 23.5, 78.6},
        {{"Maharashtra"}, 19.7, 75.7},
        {{"Manipur"}, 24.7, 93.9},
        {{"Meghalaya"}, 25.5, 91.4},
        {{"Mizoram"}, 23.2, 92.9},
        {{"Nagaland"}, 26.1, 94.6},
        {{"Odisha", "Orissa"}, 20.5, 84.8},
        {{"Puducherry", "Pondicherry"}, 11.9, 79.8},
        {{"Punjab"}, 31.1, 75.3},
        {{"Rajasthan"}, 26.6, 73.8},
        {{"Sikkim"}, 27.5, 88.5},
        {{"Tamil Nadu"}, 11.1, 78.6},
        {{"Telangana"}, 18.1, 79.0},
        {{"Tripura"}, 23.9, 91.7},
        {{"Uttar Pradesh"}, 26.8, 80.9},
        {{"Uttarakhand", "Uttaranchal"}, 30.1, 79.0},
        {{"West Bengal"}, 23.0, 87.9},
    };
    return rows;
}

// Aliases of a row map to the same point. insert() overwrites, so two rows must not hold names
// that normalize alike, or the later row wins.
const QHash<QString, LatLng> &stateCoordinates()
{
    static const QHash<QString, LatLng> table = [] {
        QHash<QString, LatLng> built;
        for (const StateRow &row : stateRows())
            for (const QString &name : row.names) built.insert(normalize(name), {row.latitude, row.longitude});
        return built;
    }();
    return table;
}

// cos 22°: longitudes are shortened as at the country's middle latitude.
const double lngScale = std::cos(22.0 * M_PI / 180.0);

QList<QPointF> pointsOf(const QJsonArray &array)
{
    QList<QPointF> points;
    for (const QJsonValue &value : array) {
        const QJsonArray pair = value.toArray();
        // Entries that aren't a pair are skipped, so a bad point leaves a gap in the list instead
        // of a point at 0, 0.
        if (pair.size() == 2) points << QPointF(pair.at(0).toDouble(), pair.at(1).toDouble());
    }
    return points;
}

} // namespace

QString normalize(const QString &name)
{
    QString text = name.toLower();
    // Must come before the filter, which would drop the "&". "Jammu & Kashmir" thus becomes
    // "jammuandkashmir", the same key as "Jammu and Kashmir". A name without Latin letters becomes
    // empty and matches no row.
    text.replace(QLatin1Char('&'), QStringLiteral("and"));
    QString letters;
    for (const QChar c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) letters += c;
    return letters;
}

std::optional<LatLng> coordinatesOfState(const QString &name)
{
    const auto found = stateCoordinates().constFind(normalize(name));
    if (found == stateCoordinates().constEnd()) return std::nullopt;
    return *found;
}

// One name per row in table order; aliases such as "Orissa" can be looked up but aren't listed.
QStringList stateNames()
{
    QStringList names;
    for (const StateRow &row : stateRows()) names << row.names.first();
    return names;
}

Camera cameraFor(const std::optional<LatLng> &focus, bool districtMode)
{
    // The defaults of Camera are the view of the whole country, and also the point the shift below
    // starts from.
    const Camera home;
    if (!focus) return home;
    const double t = districtMode ? 0.85 : 0.70;
    // For Kerala (10.4, 76.3) as a state: 22.5 - 12.1 * 0.7 = 14.03 and 82.5 - 6.2 * 0.7 = 78.16.
    // The camera stops short of the focus, which therefore stands off centre.
    return Camera{home.latitude + (focus->first - home.latitude) * t, home.longitude + (focus->second - home.longitude) * t,
                  districtMode ? 1.7 : 1.35};
}

Camera lerp(const Camera &from, const Camera &to, double t)
{
    return Camera{from.latitude + (to.latitude - from.latitude) * t, from.longitude + (to.longitude - from.longitude) * t,
                  from.zoom + (to.zoom - from.zoom) * t};
}

Projection::Projection(QSizeF size, Camera camera)
    : m_size(size), m_camera(camera),
      m_scale(std::min(size.width() / (lngScale * 29.5), size.height() / 30.7) * 0.96 * camera.zoom)
{
}

// The camera's point lands in the middle of the item. Screen y grows downwards, so latitude is
// subtracted: at scale 9.6, a place 10 degrees north lies 96 px above the middle, one 10 degrees
// east about 89 px to the right.
QPointF Projection::toScreen(double latitude, double longitude) const
{
    return {m_size.width() / 2 + (longitude - m_camera.longitude) * lngScale * m_scale,
            m_size.height() / 2 - (latitude - m_camera.latitude) * m_scale};
}

// Offsets are in pixels and don't grow with the zoom. An index outside 0 to 2 takes the nearest
// entry.
QPointF peerOffset(int index)
{
    static const QPointF offsets[] = {{-54, 10}, {48, -22}, {40, 46}};
    return offsets[std::clamp(index, 0, 2)];
}

QList<QPointF> dottedLine(QPointF from, QPointF to)
{
    QList<QPointF> dots;
    const QPointF delta = to - from;
    const double length = std::hypot(delta.x(), delta.y());
    if (length <= 16) return dots;
    // Peer 1 at (48, -22) is 52.8 px away, so dots fall at 8, 13, 18, 23, 28 and 33, below the
    // limit of 36.8. A line needs more than 24 px to get its first dot.
    for (double at = 8; at < length - 16; at += 5) dots << from + delta * (at / length);
    return dots;
}

// Read once, on the first call. If the file can't be opened, the error is logged once and the
// outline stays empty for the rest of the run; the canvas then skips the country and the islands.
const Outline &outline()
{
    static const Outline loaded = [] {
        Outline data;
        QFile file(QStringLiteral(":/assets/map/india_outline.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            LoggingManager::logError(QStringLiteral("The map outline is missing"));
            return data;
        }
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        data.border = pointsOf(json.value(QStringLiteral("outline")).toArray());
        data.islands = pointsOf(json.value(QStringLiteral("islands")).toArray());
        return data;
    }();
    return loaded;
}

} // namespace india_map
