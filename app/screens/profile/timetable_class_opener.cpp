/*
 * Decides from a class's id, link, stream status and playback what a tap does, then does it.
 * actionFor makes the decision without side effects, and open carries it out and returns it, so a
 * caller can show dialogText when the answer is refreshDialog. resumes follows the same YouTube
 * and status rules for the button's text.
 */
#include "screens/profile/timetable_class_opener.h"

#include "core/router/app_router.gr.h"
#include "response/profile/timetable_records.h"
#include "utils/brand/brand_settings.h"
#include "utils/playback/youtube_links.h"
#include "utils/toast/toast_controller.h"

#include <QLocale>
#include <chrono>

std::optional<QDateTime> TimetableClassOpener::startOf(const TimetableData &c)
{
    const auto start = timetable_records::dateTimeOf(c.startDate);
    return start ? std::optional<QDateTime>(start->toLocalTime()) : std::nullopt;
}

// Both the flag and a recognised link are needed. A flagged class with another link falls through
// to the status rules in actionFor.
bool TimetableClassOpener::opensInYoutube(const TimetableData &c)
{
    return c.isYoutubeRedirect && AppropriateVideoPlayer::isYoutubeUrl(c.classLink.value_or(QString()));
}

// A saved position alone is not enough: a live or processing class gives false, and so does one
// that opens in YouTube.
bool TimetableClassOpener::resumes(const TimetableData &c)
{
    if (opensInYoutube(c) || !c.resumeAt()) return false;
    if (!c.streamStatus) return c.hasPlayback;
    return *c.streamStatus == RoomStatus::ended;
}

// The order matters. The id comes first because open dereferences classId for the player, and
// YouTube comes before the status, so such a class opens outside even while it is live or
// processing.
TimetableClassOpener::Action TimetableClassOpener::actionFor(const TimetableData &c)
{
    if (c.classId.value_or(QString()).isEmpty()) return Action::unavailable;
    if (opensInYoutube(c)) return Action::outside;
    if (!c.streamStatus) return c.hasPlayback ? Action::player : Action::refreshDialog;
    switch (*c.streamStatus) {
    case RoomStatus::live: return Action::livePlayer;
    case RoomStatus::ended: return Action::player;
    case RoomStatus::processing: return Action::processing;
    default: return Action::refreshDialog; // preparing, reconnecting
    }
}

// A start equal to now already reads as past. The fixed English locale gives, for 9 March 2026 at
// 17:30, "09-Mar-2026, 5:30 PM" whatever the system language.
QString TimetableClassOpener::dialogText(const TimetableData &c, const QDateTime &now)
{
    const std::optional<QDateTime> start = startOf(c);
    if (!start) return QStringLiteral("This class will be live soon");
    const QString when = QLocale(QLocale::English, QLocale::UnitedStates).toString(*start, QStringLiteral("dd-MMM-yyyy, h:mm AP"));
    return (*start > now ? QStringLiteral("This class will be live on ") : QStringLiteral("This class was supposed to be live on "))
        + when;
}

TimetableClassOpener::Action TimetableClassOpener::open(const TimetableData &c)
{
    const Action action = actionFor(c);
    switch (action) {
    case Action::unavailable: ToastController::instance().showInfo(nullptr, unavailableText); break;
    case Action::processing: ToastController::instance().showInfo(nullptr, processingText); break;
    case Action::outside: {
        // A link this desktop cannot open is not reported.
        auto opening = BrandUtils::openURL(c.classLink.value_or(QString()));
        Q_UNUSED(opening);
        break;
    }
    case Action::player:
    case Action::livePlayer: {
        const bool live = action == Action::livePlayer;
        // classId has a value here, since actionFor sends a class without one to unavailable. For
        // a recording, resumeAt is multiplied by 1000 to give milliseconds: 90 becomes a start
        // position of 90000.
        VideoPlayerRouteArgs args{.courseName = c.courseTitle.value_or(QString()),
                                  .courseId = c.courseId,
                                  .className = c.title.value_or(QString()),
                                  .classId = *c.classId,
                                  .videoUrl = c.classLink.value_or(QString()),
                                  .isChat = c.isChat.value_or(false),
                                  .isLive = live};
        // The date as the service wrote it, not turned to local time.
        args.classDate = timetable_records::dateTimeOf(c.startDate);
        // A live class always opens at the live edge.
        if (!live)
            if (const auto at = c.resumeAt()) args.initialPosition = std::chrono::milliseconds(*at * 1000);
        appRouter().push(VideoPlayerRoute(std::move(args)));
        break;
    }
    case Action::refreshDialog: break;
    }
    return action;
}
