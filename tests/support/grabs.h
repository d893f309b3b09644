#pragma once

// Pictures of screens that tests save beside the build for a person to look
// at: build/…/grabs/<area>/<name>.png.
#include <QImage>
#include <QString>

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

} // namespace test_grabs
