/*
 * Mirrors one stream of the shared home view model into fields a QML view can read. The
 * constructor subscribes before anything is asked for, and start-up, retry and a closed page all
 * go through the same request, whose returned task is dropped because the answer arrives as a
 * stream event. Each event replaces title, cards and error together and then signals once. Card
 * indexes refer to the list of the latest event, so each method taking one checks its range first.
 */
#include "screens/home_screen/nested_tabs/home_tab/home_continue_strip.h"

#include "analytics/app_events.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "utils/playback/demo_video.h"
#include "view_model/home_view_model.h"

#include <QVariantMap>
#include <algorithm>

HomeContinueSectionState::HomeContinueSectionState(QObject *parent) : QObject(parent)
{
    m_listener = HomeViewModel::getInstance().continueSectionStream().listen([this](const auto &event) {
        // An event without a value empties the strip: the old title and cards do not stay beside
        // an error.
        m_title = event.value ? event.value->title : std::nullopt;
        m_items = event.value ? event.value->items : QList<HomeContinueItem>();
        m_error = event.error.value_or(QString());
        emit changed();
    });
}

HomeContinueSectionState::~HomeContinueSectionState()
{
    // The stream belongs to the shared view model and the listener captures `this`, so it has to
    // be cancelled before the fields it writes are destroyed.
    HomeViewModel::getInstance().continueSectionStream().cancel(m_listener);
    dispose();
}

void HomeContinueSectionState::componentComplete()
{
    placeIn(this);
    load();
}

void HomeContinueSectionState::reloadAfterPageClosed() { load(); }

void HomeContinueSectionState::retry() { load(); }

void HomeContinueSectionState::load()
{
    // Never throws: a failure reaches the stream as its error.
    auto pending = HomeViewModel::getInstance().getContinueSection();
    Q_UNUSED(pending);
}

QString HomeContinueSectionState::title() const
{
    // A missing title and one made only of spaces both end in the default text.
    const QString title = m_title.value_or(QString()).trimmed();
    return title.isEmpty() ? QStringLiteral("Continue where you left") : title;
}

// Clamping happens in 64 bits, before the narrowing to int: -5 gives 0, 250 gives 100, and a huge
// value cannot wrap round.
int HomeContinueSectionState::clampedProgress(qint64 percent) { return int(std::clamp<qint64>(percent, 0, 100)); }

QVariantMap HomeContinueSectionState::itemAt(int index) const
{
    if (index < 0 || index >= m_items.size()) return {};
    const HomeContinueItem &item = m_items.at(index);
    // The square banner stands in when the wide one is missing or blank; with neither, the picture
    // is an empty string.
    const QString banner = item.course.banner.value_or(QString()).trimmed();
    const bool resume = item.action == HomeContinueAction::resume;
    return QVariantMap{
        {QStringLiteral("id"), item.course.id},
        {QStringLiteral("title"), item.course.title},
        {QStringLiteral("picture"), banner.isEmpty() ? item.course.bannerSquare.value_or(QString()).trimmed() : banner},
        {QStringLiteral("action"), resume ? QStringLiteral("resume") : QStringLiteral("watchDemo")},
        {QStringLiteral("pill"), resume ? QStringLiteral("Resume") : QStringLiteral("Watch demo")},
        {QStringLiteral("progress"), clampedProgress(item.course.progressPercentage)},
    };
}

void HomeContinueSectionState::openCourse(int index)
{
    if (index < 0 || index >= m_items.size()) return;
    const HomeContinueItem &item = m_items.at(index);
    AppEvents::courseClick(item.course.id, QStringLiteral("HomeContinue"), index);
    const int tab = item.action == HomeContinueAction::resume ? 1 : 0;
    appRouter().push(NewBatchDetailsRoute({.courseId = item.course.id, .courseName = item.course.title, .initialTabIndex = tab}));
}

void HomeContinueSectionState::runAction(int index)
{
    if (index < 0 || index >= m_items.size()) return;
    const HomeContinueItem &item = m_items.at(index);
    if (item.action == HomeContinueAction::resume) {
        openCourse(index);
        return;
    }
    if (const std::optional<DemoVideo> demo = item.demo())
        playDemoVideo(item.course.id, item.course.title, DemoVideoLink::fromRecord(*demo));
}

#include "moc_home_continue_strip.cpp"
