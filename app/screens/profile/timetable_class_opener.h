#pragma once

#include "response/profile/timetable_records.h"

#include <QDateTime>
#include <QString>
#include <optional>

// What tapping a class of the timetable does: the class player (live at the
// live edge, or a recording where it was left), its streaming-site page
// outside the program, a dialog for a class that has not started, or a notice.
class TimetableClassOpener {
public:
    enum class Action { unavailable, outside, player, livePlayer, refreshDialog, processing };

    static std::optional<QDateTime> startOf(const TimetableData &c);
    static bool opensInYoutube(const TimetableData &c);
    // The button reads "Resume": a saved position of a recording played here.
    static bool resumes(const TimetableData &c);
    static Action actionFor(const TimetableData &c);
    // The refresh dialog's text at `now`.
    static QString dialogText(const TimetableData &c, const QDateTime &now);

    // Does what the class asks for and says what it was; the refresh dialog
    // is left to the caller, which shows it and reloads on "Refresh".
    static Action open(const TimetableData &c);

    static inline const QString unavailableText = QStringLiteral("This class isn't available right now");
    static inline const QString processingText = QStringLiteral("Stream is processing check back later for recordings");
};
