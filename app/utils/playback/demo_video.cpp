/*
 * Decides how a course's sample class is shown and starts it. Both launcher calls from QML turn
 * their map into a DemoVideoLink and then use the same free functions, so opensOutside() gives the
 * choice that play() will act on. playDemoVideo records the view first, then either opens the
 * address in the browser or pushes the player route.
 */
#include "utils/playback/demo_video.h"

#include "analytics/app_events.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "utils/brand/brand_settings.h"
#include "utils/playback/youtube_links.h"

namespace demo_video_impl {

// The address is taken by value because the caller drops the task and returns while the coroutine
// may still wait in openURL.
QCoro::Task<> openOutside(QString address)
{
    try {
        co_await BrandUtils::openURL(address);
    } catch (...) {
        // A browser that does not open is not reported to the student.
    }
}

} // namespace demo_video_impl

DemoVideoLink DemoVideoLink::fromMap(const QVariantMap &map)
{
    // A key missing from the map reads as an empty string or false.
    DemoVideoLink demo;
    demo.id = map.value(QStringLiteral("id")).toString();
    demo.title = map.value(QStringLiteral("title")).toString();
    demo.url = map.value(QStringLiteral("url")).toString();
    demo.isChat = map.value(QStringLiteral("isChat")).toBool();
    demo.isYoutubeRedirect = map.value(QStringLiteral("isYoutubeRedirect")).toBool();
    return demo;
}

DemoVideoLink DemoVideoLink::fromRecord(const DemoVideo &demo)
{
    return DemoVideoLink{.id = demo.id.value_or(QString()), .title = demo.title.value_or(QString()),
                         .url = demo.url.value_or(QString()), .isChat = demo.isChat,
                         .isYoutubeRedirect = demo.isYoutubeRedirect};
}

bool demoOpensOutside(const DemoVideoLink &demo)
{
    return AppropriateVideoPlayer::isYoutubeUrl(demo.url) && demo.isYoutubeRedirect;
}

void playDemoVideo(const QString &courseId, const QString &courseName, const DemoVideoLink &demo)
{
    // Recorded before the choice, so a demo that opens in the browser is counted too.
    AppEvents::watchDemo(demo.id, courseId);
    if (demoOpensOutside(demo)) {
        demo_video_impl::openOutside(demo.url);
        return;
    }
    AppRouter::instance().push(VideoPlayerRoute({
        .courseName = courseName,
        .courseId = courseId,
        .className = demo.title.isEmpty() ? courseName : demo.title,
        .classId = demo.id,
        .videoUrl = demo.url,
        // A demo belongs to no class room: it has no class chat to join.
        .isChat = false,
        .isDemo = true,
        .isLive = false,
    }));
}

void DemoVideoLauncher::play(const QString &courseId, const QString &courseName, const QVariantMap &demo)
{
    playDemoVideo(courseId, courseName, DemoVideoLink::fromMap(demo));
}

bool DemoVideoLauncher::opensOutside(const QVariantMap &demo) const
{
    return demoOpensOutside(DemoVideoLink::fromMap(demo));
}

#include "moc_demo_video.cpp"
