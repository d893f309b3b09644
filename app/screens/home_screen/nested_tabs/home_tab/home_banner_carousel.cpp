/*
 * Runs the banner cover flow in a loop with its view: a tap, step, drag end or auto-play tick asks
 * for a move through a signal, the view writes the position back, and stageMoved() tells what
 * changed with it. The position counts pages without wrapping, and bannerAtPage() turns a page
 * into a banner index. Auto-play is one pending timer on the home's clock, where an id of 0 means
 * stopped; whatever changes its conditions must call refreshAutoPlay() afterwards. The front
 * card's course feeds the action bar and the quick preview, which loads the full course record in
 * a coroutine. The placeholder layout at the end uses the same geometry code.
 */
#include "screens/home_screen/nested_tabs/home_tab/home_banner_carousel.h"

#include "analytics/app_events.h"
#include "core/async/owned_task.h"
#include "persistence/user_data_helper.h"
#include "repository/course_repository.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_actions.h"
#include "utils/playback/demo_video.h"
#include "utils/theme/theme_settings.h"
#include "utils/utils.h"
#include "view_model/course_list_view_model.h"
#include "view_model/home_view_model.h"

#include <QTransform>
#include <QVariantMap>
#include <cmath>

namespace {

// The first demo video wins; the intro video is used only when the demo list is missing or empty.
std::optional<DemoVideoLink> demoOf(const HomeCourseData &course)
{
    std::optional<DemoVideo> demo;
    if (course.demoVideos && !course.demoVideos->isEmpty()) demo = course.demoVideos->first();
    else demo = course.introVideo;
    if (!demo) return std::nullopt;
    return DemoVideoLink::fromRecord(*demo);
}

// A course the student owns offers no free demo.
std::optional<DemoVideoLink> freeDemoOf(const HomeCourseData &course)
{
    if (bannerPurchased(course)) return std::nullopt;
    return demoOf(course);
}

} // namespace

HomeBannerCarouselState::HomeBannerCarouselState(QObject *parent) : QObject(parent)
{
    CourseListViewModel &courses = CourseListViewModel::getInstance();
    // Whether a course is the student's own decides the bar's buttons.
    connect(&courses, &CourseListViewModel::listsChanged, this, &HomeBannerCarouselState::refreshViews);
    // Both signals may come for one change; refreshViews() compares the cards first, so the second
    // costs no redraw.
    connect(&courses, &CourseListViewModel::hasPurchasedCourseChanged, this, &HomeBannerCarouselState::refreshViews);
    connect(&ThemeSettings::instance(), &ThemeSettings::reduceMotionChanged, this,
            &HomeBannerCarouselState::refreshAutoPlay);
}

HomeBannerCarouselState::~HomeBannerCarouselState()
{
    // The pending callback uses this object, and the clock belongs to the home view model, so the
    // timer is cancelled here.
    if (m_timer) HomeViewModel::getInstance().clock().cancel(m_timer);
}

void HomeBannerCarouselState::setBanners(const QList<BannerItem> &banners)
{
    // Stored before the comparison below: banners with equal cards can still differ in other
    // fields, and open() must use the new ones.
    m_banners = banners;
    QVariantList views = cardViews();
    // The same cards again (a fresh answer equal to the one kept, or the
    // screen's data told again): the stage stays where the student has it,
    // mid-turn or on a later page.
    if (views == m_views) return;
    m_views = std::move(views);
    // Reset before refreshGeometry(), whose stageMoved() then tells the index and bar of the new
    // first banner, not of the old page.
    m_position = 0;
    refreshGeometry();
    emit bannersChanged();
    refreshAutoPlay();
}

void HomeBannerCarouselState::refreshViews()
{
    // Unlike setBanners(), this keeps the position: the banners are the same and only what their
    // cards say about ownership or the demo can differ.
    QVariantList views = cardViews();
    if (views == m_views) return;
    m_views = std::move(views);
    emit bannersChanged();
}

// The result is what the view draws and also what setBanners() and refreshViews() compare.
// Anything new that a card shows must be added here, or a change in it goes unnoticed.
QVariantList HomeBannerCarouselState::cardViews() const
{
    QVariantList views;
    for (const BannerItem &banner : m_banners) {
        QVariantMap view{{QStringLiteral("title"), banner.title},
                         {QStringLiteral("image"), banner.mobileBannerImage.value_or(QString()).trimmed()},
                         {QStringLiteral("hasCourse"), banner.courseId.has_value()},
                         {QStringLiteral("freeDemo"), false},
                         {QStringLiteral("ctaLabel"), QString()}};
        if (banner.courseId) {
            view[QStringLiteral("freeDemo")] = freeDemoOf(*banner.courseId).has_value();
            if (bannerPurchased(*banner.courseId)) view[QStringLiteral("ctaLabel")] = QStringLiteral("Resume");
        }
        views.append(view);
    }
    return views;
}

void HomeBannerCarouselState::setWidth(double width)
{
    // qFuzzyCompare() is relative and doesn't work against 0, which is the starting width, so both
    // sides are shifted by 1.
    if (qFuzzyCompare(width + 1, m_width + 1)) return;
    m_width = width;
    refreshGeometry();
}

void HomeBannerCarouselState::refreshGeometry()
{
    // One banner with a course is enough to lay out every card with room for the bar, so all cards
    // share one size.
    bool anyBar = false;
    for (const BannerItem &banner : m_banners) anyBar = anyBar || banner.courseId.has_value();
    m_geometry = BannerGeometry::compute(count(), anyBar, m_width);
    emit geometryChanged();
    // The stage's transforms depend on spacing and card width, and its property notifies through
    // positionChanged, so that signal is needed even though the position stayed.
    stageMoved();
}

void HomeBannerCarouselState::setPosition(double position)
{
    if (m_position == position) return;
    m_position = position;
    stageMoved();
}

void HomeBannerCarouselState::stageMoved()
{
    emit positionChanged();
    // Compares with the last value told, not with the previous position, so a change caused by new
    // banners or a new geometry is told as well.
    if (const int index = currentIndex(); index != m_toldIndex) {
        m_toldIndex = index;
        emit currentIndexChanged();
    }
    if (turning() != m_toldTurning) {
        m_toldTurning = turning();
        emit turningChanged();
    }
    if (actionBarShown() != m_toldBarShown) {
        m_toldBarShown = actionBarShown();
        emit actionBarShownChanged();
    }
}

QVariantList HomeBannerCarouselState::stage() const
{
    // One entry per card place (bannerPlaceOf); a place whose card has faded
    // out is marked hidden but keeps the banner of its page, the one the
    // next turn brings in at that end, so that card comes in with its
    // picture decoded and the view keeps its cards while the stage turns.
    const int side = m_geometry.sideCount;
    if (!count()) return {};
    // Covers the pages from floor(position) - side to floor(position) + side + 1. With side 2 at
    // position 3.4 that is 6 places, for pages 1 to 6. The first loop writes hidden entries, and
    // the second replaces those whose card is on the stage.
    QVariantList out(2 * side + 2);
    const int first = int(std::floor(m_position)) - side;
    for (int slot = first; slot < first + out.size(); ++slot)
        out[bannerPlaceOf(slot, side)] = QVariantMap{{QStringLiteral("shown"), false},
                                                     {QStringLiteral("bannerIndex"), bannerAtPage(slot, count())}};
    for (const BannerSlot &slot : bannerStage(m_position, count(), side))
        out[bannerPlaceOf(slot.slot, side)] = QVariantMap{
            {QStringLiteral("shown"), true},
            {QStringLiteral("slot"), slot.slot},
            {QStringLiteral("bannerIndex"), slot.bannerIndex},
            {QStringLiteral("offset"), slot.offset},
            {QStringLiteral("depth"), slot.depth},
            {QStringLiteral("opacity"), slot.opacity},
            {QStringLiteral("transform"), bannerCardTransform(slot.offset, m_geometry.spacing, m_geometry.cardWidth)}};
    return out;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Stepping back from page 0 gives -1.
int HomeBannerCarouselState::nearestPage() const { return int(std::lround(m_position)); }

// The pointer leads into m_banners and holds only until the next setBanners(); code that suspends
// must copy the course first.
const HomeCourseData *HomeBannerCarouselState::currentCourse() const
{
    if (m_banners.isEmpty()) return nullptr;
    const BannerItem &banner = m_banners.at(currentIndex());
    return banner.courseId ? &*banner.courseId : nullptr;
}

// At position 2.04 the bar shows, at 2.06 it doesn't. A front banner without a course has no bar
// at all.
bool HomeBannerCarouselState::actionBarShown() const
{
    // While the cards move the bar's buttons must not be hit.
    return currentCourse() && std::abs(m_position - nearestPage()) <= restingTolerance;
}

void HomeBannerCarouselState::setTickersEnabled(bool enabled)
{
    if (m_tickersEnabled == enabled) return;
    m_tickersEnabled = enabled;
    refreshAutoPlay();
    // refreshAutoPlay() signals only when the timer starts or stops; this one also covers the
    // changed property itself.
    emit autoPlayChanged();
}

void HomeBannerCarouselState::setHeld(bool held)
{
    if (m_held == held) return;
    m_held = held;
    // Let go, the student gets the full interval again, as after a drag.
    refreshAutoPlay();
    emit autoPlayChanged();
}

void HomeBannerCarouselState::setTapSource(const QString &source)
{
    if (m_tapSource == source) return;
    m_tapSource = source;
    emit tapSourceChanged();
}

bool HomeBannerCarouselState::autoPlayAllowed() const
{
    // m_preview is a QPointer, so a preview destroyed in some other way reads as null and no
    // longer holds auto-play back.
    return count() > 1 && m_tickersEnabled && !m_dragging && !m_held && !m_preview
        && !ThemeSettings::instance().reduceMotion();
}

void HomeBannerCarouselState::refreshAutoPlay()
{
    const bool allowed = autoPlayAllowed();
    // Compares what is wanted with what runs. Calling this again while nothing changed leaves the
    // pending timer alone, so the interval isn't stretched.
    if (allowed == (m_timer != 0)) return;
    if (allowed) restartAutoPlay();
    else {
        HomeViewModel::getInstance().clock().cancel(m_timer);
        m_timer = 0;
    }
    emit autoPlayChanged();
}

// Drops the pending timer and begins a full interval, or stays stopped when auto-play isn't
// allowed. It emits nothing itself; refreshAutoPlay() does that.
void HomeBannerCarouselState::restartAutoPlay()
{
    Clock &clock = HomeViewModel::getInstance().clock();
    if (m_timer) clock.cancel(m_timer);
    m_timer = 0;
    if (!autoPlayAllowed()) return;
    m_timer = clock.callLater(autoPlayIntervalMs, this, [this] {
        // The timer has fired and its id is spent; cleared first, so that restartAutoPlay()
        // doesn't cancel it.
        m_timer = 0;
        autoPlayTick();
    });
}

void HomeBannerCarouselState::autoPlayTick()
{
    moveTo(nearestPage() + 1, autoPlayStepMs);
    // The next interval starts together with the turn, so a card rests for about 4500 - 800 = 3700
    // ms.
    restartAutoPlay();
}

void HomeBannerCarouselState::moveTo(double to, int durationMs)
{
    // The position doesn't change here; it follows when the view writes it back during its tween.
    emit moveRequested(to, durationMs);
}

void HomeBannerCarouselState::step(int direction)
{
    if (count() < 2 || direction == 0) return;
    moveTo(nearestPage() + (direction > 0 ? 1 : -1), tapStepMs);
    // A manual step gives the student the full interval again.
    if (m_timer) restartAutoPlay();
}

void HomeBannerCarouselState::tapAt(double x, double y)
{
    if (m_banners.isEmpty()) return;
    // The topmost card under the point: the stage is painted farthest first.
    const QList<BannerSlot> cards = bannerStage(m_position, count(), m_geometry.sideCount);
    // Moves the point into the coordinates of an untransformed, centred card. With width 400 and
    // card width 300, x = 200 becomes 150, the card's middle.
    const QPointF onCard(x - (m_width - m_geometry.cardWidth) / 2, y);
    for (auto card = cards.crbegin(); card != cards.crend(); ++card) {
        // The transform is flat in z: its 2D projective part is the whole
        // of it, and that part can be inverted.
        bool invertible = false;
        const QTransform toCard =
            bannerCardTransform(card->offset, m_geometry.spacing, m_geometry.cardWidth).toTransform().inverted(&invertible);
        // A card whose transform can't be inverted has no area to hit, so the search goes on to
        // the one behind it.
        if (!invertible) continue;
        const QPointF p = toCard.map(onCard);
        if (p.x() < 0 || p.y() < 0 || p.x() > m_geometry.cardWidth || p.y() > m_geometry.cardHeight()) continue;
        if (std::abs(card->offset) < 1) open(card->bannerIndex);
        else moveTo(card->slot, tapStepMs);
        return;
    }
    // Between the cards: beside the front card's place the stage steps that
    // way, within it the card in front opens.
    const double dx = x - m_width / 2;
    // With a card width of 300, a tap 160 right of the centre steps forward, and one 100 right of
    // it opens the front banner.
    if (std::abs(dx) > m_geometry.cardWidth / 2) step(dx >= 0 ? 1 : -1);
    else openCurrent();
}

void HomeBannerCarouselState::openCurrent()
{
    if (m_banners.isEmpty()) return;
    open(currentIndex());
}

void HomeBannerCarouselState::open(int index)
{
    // A copy, so the banner stays valid even if the list is replaced while its handler runs. The
    // index must be in range, so callers first make sure there are banners.
    const BannerItem banner = m_banners.at(index);
    // The same banner does the same wherever it shows (the tests tab's too).
    openBanner(this, banner, m_tapSource.isEmpty() ? QStringLiteral("HomeBanner") : m_tapSource);
    emit bannerOpened(index);
}

void HomeBannerCarouselState::beginDrag()
{
    if (m_dragging) return;
    m_dragging = true;
    // dragBy() works from this start with the total distance, so repeated calls don't add up
    // rounding errors.
    m_dragStart = m_position;
    refreshAutoPlay();
    emit autoPlayChanged();
}

void HomeBannerCarouselState::dragBy(double dx)
{
    if (!m_dragging || m_geometry.spacing <= 0 || count() < 2) return;
    // Dragging right goes to earlier pages: from page 3 with spacing 200, dx = 50 gives 2.75.
    setPosition(m_dragStart - dx / m_geometry.spacing);
}

void HomeBannerCarouselState::endDrag()
{
    if (!m_dragging) return;
    m_dragging = false;
    // A drag of a fifth of a page turns the page; a shorter one snaps back.
    const double moved = m_position - m_dragStart;
    double target = std::lround(m_position);
    // From page 3, a release at 3.3 rounds to 3 but moved 0.3, so the target becomes 4; at 3.1 it
    // goes back to 3. A release at 3.6 already rounds to 4 and gets no extra page.
    if (target == std::lround(m_dragStart) && std::abs(moved) >= 0.2) target += moved > 0 ? 1 : -1;
    if (target != m_position) moveTo(target, tapStepMs);
    // beginDrag() stopped the timer, so if auto-play is allowed again it starts with a full
    // interval.
    refreshAutoPlay();
    emit autoPlayChanged();
}

void HomeBannerCarouselState::share()
{
    const HomeCourseData *course = currentCourse();
    if (!course) return;
    auto sharing = Utils::shareCourse(course->id, course->title);
    Q_UNUSED(sharing);
}

void HomeBannerCarouselState::playFreeDemo()
{
    const HomeCourseData *course = currentCourse();
    if (!course) return;
    // Ownership is checked again at the tap, so a course bought in the meantime plays nothing.
    if (const std::optional<DemoVideoLink> demo = freeDemoOf(*course)) playDemoVideo(course->id, course->title, *demo);
}

void HomeBannerCarouselState::resume()
{
    const HomeCourseData *course = currentCourse();
    // Matches cardViews(), which gives the Resume label to owned courses only.
    if (!course || !bannerPurchased(*course)) return;
    AppEvents::courseClick(course->id, QStringLiteral("HomeBanner"));
    appRouter().push(NewBatchDetailsRoute({.courseId = course->id, .courseName = course->title, .initialTabIndex = 1}));
}

void HomeBannerSkeletonLayout::setWidth(double width)
{
    if (m_width == width) return;
    m_width = width;
    m_geometry = BannerGeometry::compute(ghostBanners, true, width);
    emit changed();
}

QVariantList HomeBannerSkeletonLayout::cards() const
{
    QVariantList out;
    const auto card = [&](int k) {
        // Depth stops at 2, so a card three places out is drawn with the same depth as one two
        // places out.
        out.append(QVariantMap{{QStringLiteral("offset"), k},
                               {QStringLiteral("depth"), std::min(std::abs(k), 2)},
                               {QStringLiteral("transform"), bannerCardTransform(k, m_geometry.spacing, m_geometry.cardWidth)}});
    };
    // With two cards a side the order is -2, 2, -1, 1, 0, so nearer cards are painted over farther
    // ones.
    for (int k = m_geometry.sideCount; k >= 1; --k) {
        card(-k);
        card(k);
    }
    card(0);
    return out;
}

void HomeBannerCarouselState::quickPreview()
{
    // Dropping a QCoro task doesn't stop its coroutine: the load goes on after this returns.
    auto opening = openPreview();
    Q_UNUSED(opening);
}

QCoro::Task<> HomeBannerCarouselState::openPreview()
{
    const HomeCourseData *front = currentCourse();
    if (m_previewLoading || m_preview || !front) co_return;
    // Course and image are copied before the wait: meanwhile the banners can be replaced or the
    // stage can turn, and the preview must stay with the course that was tapped.
    const HomeCourseData course = *front;
    const QString image = m_views.value(currentIndex()).toMap().value(QStringLiteral("image")).toString();
    // Only a successful answer is kept, so after a failure the next tap fetches again.
    if (!m_courseDetails.contains(course.id)) {
        m_previewLoading = true;
        emit previewChanged();
        const auto outcome = co_await settle(
            this, CourseRepository::getInstance().getCourseDetails(course.id, MyDevice::userId().value_or(QString())));
        // Once the owner is gone, members must not be touched, not even to clear the loading flag.
        if (outcome.ownerGone) co_return;
        m_previewLoading = false;
        emit previewChanged();
        // Without the full record the banner's own course still previews.
        if (outcome.failure)
            LoggingManager::logError(QStringLiteral("banner quick preview getCourseDetails error"), outcome.failure);
        else if (outcome.value && outcome.value->data)
            m_courseDetails.insert(course.id, *outcome.value->data);
    }
    const HomeCourseData detail = m_courseDetails.value(course.id, course);
    // The program's content language is English; a course without an
    // English description shows its own.
    const bool english = bannerHasEnglish(detail);
    // The slides are built here just to learn whether there are any, before a preview object
    // exists.
    if (buildBannerPreviewSlides(detail, english, HomeViewModel::getInstance().clock().now()).isEmpty()) {
        ToastUtils::showToast(QStringLiteral("Preview isn't available for this course"));
        co_return;
    }
    std::optional<DemoVideoLink> demo = freeDemoOf(detail);
    // The full record's demo comes first, then the one from the banner's own course; with neither,
    // play stays empty.
    if (!demo) demo = freeDemoOf(course);
    std::function<void()> play;
    // Captures copies, since the callback outlives this coroutine's locals.
    if (demo) play = [id = detail.id, title = detail.title, link = *demo] { playDemoVideo(id, title, link); };
    m_preview = new BannerQuickPreviewState(detail, image, english, play, this);
    // The signal comes from the preview itself, so it is removed with deleteLater() rather than
    // deleted in the middle of its own emission. m_preview is cleared before refreshAutoPlay(),
    // which would otherwise still see an open preview and keep auto-play stopped.
    connect(m_preview, &BannerQuickPreviewState::closed, this, [this, preview = m_preview] {
        if (preview) preview->deleteLater();
        m_preview = nullptr;
        emit previewChanged();
        refreshAutoPlay();
    });
    emit previewChanged();
    // With m_preview set auto-play is no longer allowed, so this stops the timer while the preview
    // is open.
    refreshAutoPlay();
}

#include "moc_home_banner_carousel.cpp"
