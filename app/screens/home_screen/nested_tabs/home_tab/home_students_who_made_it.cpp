/*
 * Runs a circular carousel of student stories: which story is in front, where its neighbours
 * stand, and when it moves on by itself. Stories arrive through the home view model's stream and
 * are turned into display maps once. A change of the front index emits placementsChanged, which
 * makes the stage model adjust its small window of rows and refresh their places. Taps, flings and
 * the timer all move that one index, and restartTimer() alone decides whether the timer runs.
 */
#include "screens/home_screen/nested_tabs/home_tab/home_students_who_made_it.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "utils/theme/theme_settings.h"
#include "view_model/home_view_model.h"

#include <QSet>
#include <QVariantMap>
#include <algorithm>
#include <cstdlib>

const MadeItStageGeometry &MadeItStageGeometry::of(double width)
{
    // The three offsets and scales are indexed by distance from the front: 0, 1 and 2.
    static const MadeItStageGeometry wide{470, 250, 200, 240, {0, 245, 440}, {1.0, 0.78, 0.6}, 170, -118};
    static const MadeItStageGeometry narrow{390, 220, 170, 205, {0, 165, 290}, {1.0, 0.72, 0.56}, 96, -62};
    return width >= wideFrom ? wide : narrow;
}

int madeItOffset(int index, int current, int count)
{
    // Guards the remainder below against division by zero.
    if (count <= 0) return 0;
    // The second remainder lifts a negative result into 0 to count - 1. With 10 stories and story
    // 0 in front, story 9 first gets 9, which is over half the circle, and so becomes -1, directly
    // left of the front.
    int offset = ((index - current) % count + count) % count;
    // Compared with the exact half: of 4 stories the one opposite keeps +2, while of 5 stories an
    // offset of 3 becomes -2.
    if (offset > count / 2.0) offset -= count;
    return offset;
}

MadeItPlacement madeItPlacement(int offset, const MadeItStageGeometry &geometry)
{
    MadeItPlacement placement;
    placement.offset = offset;
    const int distance = std::abs(offset);
    const int sign = offset > 0 ? 1 : offset < 0 ? -1 : 0;
    // A card at distance 3 is built but fully transparent, so it already exists when the next step
    // brings it into view. This limit matches the window of three on each side in sync().
    placement.built = distance <= 3;
    placement.far = distance > 2;
    if (placement.far) {
        // Parks the card beyond the last visible place, at 572 in the wide layout (440 * 1.3) and
        // 377 in the narrow one.
        placement.shift = sign * geometry.offsets[2] * 1.3;
        placement.scale = 0.5;
        placement.opacity = 0;
    } else {
        static constexpr double opacities[3] = {1.0, 0.95, 0.75};
        placement.shift = sign * geometry.offsets[distance];
        placement.scale = geometry.scales[distance];
        placement.opacity = opacities[distance];
    }
    return placement;
}

namespace {

QVariantMap storyView(const Testimonial &story)
{
    namespace f = story_format;
    const std::optional<qint64> rank = story.airRank();
    // A rank wins over the free result text, which is used only when there is no rank.
    const QString rankPart = rank ? QStringLiteral("AIR ") + f::paddedRank(*rank) : story.resultText().value_or(QString());
    QStringList info;
    // Empty parts are dropped first, so the separator never stands at an end or alone.
    for (const QString &part : {f::examLine(story), rankPart})
        if (!part.isEmpty()) info.append(part);
    QStringList spoken{f::displayName(story), f::resultShort(story), f::examLine(story)};
    if (!f::postText(story).isEmpty()) spoken.append(f::postText(story));
    return {{QStringLiteral("name"), f::displayName(story)},
            {QStringLiteral("infoLine"), info.join(QStringLiteral(" · "))},
            {QStringLiteral("rankLabel"), rank ? QStringLiteral("AIR-") + f::paddedRank(*rank) : QString()},
            {QStringLiteral("post"), f::postText(story)},
            {QStringLiteral("photo"), story.imageUrl.value_or(QString()).trimmed()},
            {QStringLiteral("hasInterview"), story.interview.has_value()},
            {QStringLiteral("frontLabel"), spoken.join(QStringLiteral(", "))},
            {QStringLiteral("sideLabel"), QStringLiteral("Show ") + f::displayName(story)}};
}

} // namespace

MadeItStageModel::MadeItStageModel(MadeItCarouselState *carousel) : QAbstractListModel(carousel), m_carousel(carousel) {}

int MadeItStageModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant MadeItStageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    // A row holds a story's index, not its position on the stage; the story and its place are
    // looked up in the carousel on each read.
    const int story = m_rows.at(index.row());
    switch (role) {
    case storyIndexRole: return story;
    case storyRole: return m_carousel->stories().value(story);
    case placeRole: return m_carousel->placementOf(story);
    default: return {};
    }
}

QHash<int, QByteArray> MadeItStageModel::roleNames() const
{
    return {{storyIndexRole, "storyIndex"}, {storyRole, "story"}, {placeRole, "place"}};
}

// Brings the rows in line with the stories around the front. After new stories the model is reset,
// since equal indexes may now mean other stories; after a move only the rows that leave or enter
// change, so the other cards keep their delegates.
void MadeItStageModel::sync(bool rebuilt)
{
    const int count = m_carousel->count();
    const int current = m_carousel->currentIndex();
    QList<int> wanted;
    if (count > 0) {
        // Walk only the window around the front, not every story.
        QSet<int> seen;
        for (int offset = -3; offset <= 3; ++offset) {
            const int story = ((current + offset) % count + count) % count;
            // With fewer than seven stories the window wraps onto itself, and each story may have
            // only one row.
            if (!seen.contains(story)) {
                seen.insert(story);
                wanted.append(story);
            }
        }
        // Sorted by story index, so a move does not reorder the rows that stay; the binary search
        // below needs this order too.
        std::sort(wanted.begin(), wanted.end());
    }
    if (rebuilt) {
        beginResetModel();
        m_rows = wanted;
        endResetModel();
        return;
    }
    // Goes from the end so that a removal does not shift the rows still to be checked.
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        if (std::binary_search(wanted.begin(), wanted.end(), m_rows.at(row))) continue;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
    // What is left is a sorted part of the wanted list, so a mismatch means the wanted story is
    // missing at this row. With 10 stories, moving from 0 to 1 turns 0 1 2 3 7 8 9 into 0 1 2 3 4
    // 8 9: story 7 goes and story 4 comes in at row 4.
    for (int row = 0; row < wanted.size(); ++row) {
        if (row < m_rows.size() && m_rows.at(row) == wanted.at(row)) continue;
        beginInsertRows({}, row, row);
        m_rows.insert(row, wanted.at(row));
        endInsertRows();
    }
    // Every place shifts with the front, even in rows that stayed.
    if (!m_rows.isEmpty()) emit dataChanged(index(0), index(int(m_rows.size()) - 1), {placeRole});
}

MadeItCarouselState::MadeItCarouselState(QObject *parent) : QObject(parent), m_stage(new MadeItStageModel(this))
{
    connect(this, &MadeItCarouselState::placementsChanged, m_stage, [this] { m_stage->sync(false); });
    connect(&ThemeSettings::instance(), &ThemeSettings::reduceMotionChanged, this, &MadeItCarouselState::restartTimer);
    m_listener = HomeViewModel::getInstance().testimonialsStream().listen([this](const auto &event) {
        if (event.value) {
            setStories(*event.value);
        } else if (event.error) {
            // The stories already shown are kept; only the next delivered list clears the error
            // text.
            m_error = *event.error;
            emit storiesChanged();
        }
    });
}

MadeItCarouselState::~MadeItCarouselState()
{
    HomeViewModel::getInstance().testimonialsStream().cancel(m_listener);
    if (m_timer) HomeViewModel::getInstance().clock().cancel(m_timer);
}

void MadeItCarouselState::retry()
{
    auto pending = HomeViewModel::getInstance().getTestimonials();
    Q_UNUSED(pending);
}

void MadeItCarouselState::setStories(const QList<Testimonial> &stories)
{
    const bool countChanged = stories.size() != m_stories.size();
    m_error.clear();
    m_stories = stories;
    m_views.clear();
    for (const Testimonial &story : m_stories) m_views.append(storyView(story));
    // Must come before the stage is synced, which builds its window around this index.
    if (m_current >= count()) m_current = 0;
    m_stage->sync(true);
    emit storiesChanged();
    emit placementsChanged();
    // A refresh with the same number of stories leaves a running countdown alone.
    if (countChanged) restartTimer();
}

QVariantList MadeItCarouselState::placements() const
{
    QVariantList out;
    for (int i = 0; i < count(); ++i) out.append(placementOf(i));
    return out;
}

QVariantMap MadeItCarouselState::placementOf(int index) const
{
    const MadeItPlacement p = madeItPlacement(madeItOffset(index, m_current, count()), geometry());
    return {{QStringLiteral("offset"), p.offset}, {QStringLiteral("built"), p.built},
            {QStringLiteral("far"), p.far},       {QStringLiteral("shift"), p.shift},
            {QStringLiteral("scale"), p.scale},   {QStringLiteral("opacity"), p.opacity},
            {QStringLiteral("front"), p.offset == 0},
            // The front card is painted last, on top.
            {QStringLiteral("z"), 3 - std::abs(p.offset)}};
}

void MadeItCarouselState::setWidth(double width)
{
    if (m_width == width) return;
    const bool wasWide = wide();
    m_width = width;
    // Placements depend on the layout chosen, not on the exact width, so with stories loaded they
    // are announced only when the layout switches.
    if (wasWide != wide() || m_views.isEmpty()) emit placementsChanged();
    emit geometryChanged();
}

void MadeItCarouselState::setTickersEnabled(bool enabled)
{
    if (m_tickersEnabled == enabled) return;
    m_tickersEnabled = enabled;
    restartTimer();
    emit rotationChanged();
}

bool MadeItCarouselState::motionAllowed() const
{
    return m_tickersEnabled && !ThemeSettings::instance().reduceMotion();
}

// The single place that arms or stops the rotation; call it after changing anything the condition
// reads. A pending timer is cancelled first, so a manual move gets a full interval before the next
// step.
void MadeItCarouselState::restartTimer()
{
    Clock &clock = HomeViewModel::getInstance().clock();
    const bool was = m_timer != 0;
    if (m_timer) clock.cancel(m_timer);
    m_timer = 0;
    if (motionAllowed() && !m_dragging && count() >= 2) {
        m_timer = clock.callLater(rotationMs, this, [this] {
            // The timer has fired, so its id is dropped before restartTimer() could cancel it. The
            // re-arming then counts as a change, and rotationChanged is emitted after each
            // automatic step.
            m_timer = 0;
            m_current = (m_current + 1) % std::max(1, count());
            emit placementsChanged();
            restartTimer();
        });
    }
    if (was != (m_timer != 0)) emit rotationChanged();
}

void MadeItCarouselState::go(int index)
{
    if (count() == 0) return;
    // Accepts one step past either end: with 5 stories, -1 becomes 4 and 5 becomes 0.
    m_current = ((index % count()) + count()) % count();
    emit placementsChanged();
    restartTimer();
}

void MadeItCarouselState::tapCard(int index)
{
    if (index < 0 || index >= count()) return;
    const int offset = madeItOffset(index, m_current, count());
    // Cards further out are fully transparent and do not react.
    if (std::abs(offset) > 2) return;
    // A side card is first brought to the front; only a tap on the front card opens its story.
    if (offset != 0) {
        go(index);
        return;
    }
    appRouter().push(TestimonialsRoute({.initialId = m_stories.at(index).id}));
}

void MadeItCarouselState::beginDrag()
{
    m_dragging = true;
    // With the drag flag set this only cancels, so the carousel stands still under the finger.
    restartTimer();
}

void MadeItCarouselState::cancelDrag()
{
    m_dragging = false;
    restartTimer();
}

void MadeItCarouselState::endDrag(double velocity)
{
    m_dragging = false;
    // A fling to the right brings the previous story and one to the left the next; a slower
    // release keeps the front card and starts a fresh countdown.
    if (std::abs(velocity) > flingSpeed) go(velocity >= 0 ? m_current - 1 : m_current + 1);
    else restartTimer();
}

void MadeItCarouselState::playInterview(int index)
{
    // Only the front card plays its interview.
    if (index < 0 || index >= count() || index != m_current) return;
    const Testimonial &story = m_stories.at(index);
    if (!story.interview) return;
    appRouter().push(FestoraVideoRoute({.videoUrl = story.interview->videoUrl,
                                        .title = story_format::interviewTitle(story),
                                        .subtitle = story_format::interviewSubtitle(story)}));
}

void MadeItCarouselState::openAll() { appRouter().push(TestimonialsRoute()); }

void MadeItCarouselState::openFestora() { appRouter().push(FestoraHubRoute()); }

void MadeItCarouselState::shareFinished(bool submitted)
{
    // A new story can only have come from a submitted form, so closing it otherwise loads nothing.
    if (!submitted) return;
    auto pending = HomeViewModel::getInstance().getTestimonials();
    Q_UNUSED(pending);
}

#include "moc_home_students_who_made_it.cpp"
