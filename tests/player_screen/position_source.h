#pragma once

#include <QObject>

namespace player_screen_support {

// Stands in for the playback element's position where no video plays: the
// watch tracker asks it once a second, as it asks the real element.
class PositionSource : public QObject {
    Q_OBJECT
public:
    int position = -1;
    Q_INVOKABLE int currentPositionSeconds() const { return position; }
};

} // namespace player_screen_support
