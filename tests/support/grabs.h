#pragma once

// Pictures of screens that tests save beside the build for a person to look
// at: build/…/grabs/<area>/<name>.png.
#include <QImage>
#include <QList>
#include <QString>

class QQuickItem;

namespace test_grabs {

// The file for a grab of `area` (a folder such as "shell" or
// "course_catalogue") called `name`, with its folder made; under
// ZV_GRABS_RENDERER=<name> the folder is <area>_<name>.
QString path(const QString &area, const QString &name);

// Saves `image` as PNG at deflate's fastest level; an opaque picture (nearly
// every window grab) as RGB without row filters, a third of the time of Qt's
// writer for a file no larger.
bool save(const QImage &image, const QString &file);
bool save(const QImage &image, const QString &area, const QString &name);

// The visible items under `root` that draw themselves into a texture only to
// be drawn again as that texture, with no effect on the way.
QList<QQuickItem *> plainLayers(QQuickItem *root);

// How many spots of two grabs of the same scene differ, a spot being four by
// four pixels: say a picture drawn through textures against one drawn
// directly. A glyph's edge a fraction of a pixel off counts for nothing; a
// part drawn squeezed, blurred or out of place counts along its whole ink.
int differingSpots(const QImage &a, const QImage &b);

} // namespace test_grabs
