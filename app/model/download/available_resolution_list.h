#pragma once

#include <QString>

// One row of the class download's quality picker: the quality, the playback
// address its size was read from, that size and whether it is picked.
struct AvailableResolutionList {
    QString label;
    QString url;
    double sizeMb = 0;
    bool selected = false;
    bool operator==(const AvailableResolutionList &) const = default;
};
