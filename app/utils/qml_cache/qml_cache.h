#pragma once

#include <QString>

// The compiled QML the engine keeps between starts.
namespace qml_cache {

// Where the engine keeps it: "qmlcache" under the program's cache folder.
QString folder();

// Removes from `folder` every kept unit that is not whole: shorter or longer
// than the size its header gives, without the header at all, or, in the
// engine's data version that this program runs, not matching the checksum
// its header carries. The engine maps a unit by the size its header gives
// and reads it without checking either, so a unit cut short or overwritten
// (a full disk, another program) crashes the start that reads it; a removed
// unit is compiled again from its source. Only units written or changed
// since the last check are read (the time of a check is kept beside the
// folder, in "qmlcache.checked"). Links and anything but files are left
// alone. Returns how many units were removed. Runs before the first engine
// exists.
int dropBroken(const QString &folder);

} // namespace qml_cache
