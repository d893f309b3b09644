/*
 * Holds the home page's section order and the data of the sections that the page itself feeds.
 * start() subscribes to the banner and top pick streams and requests the banners, while top picks,
 * educators and stories wait in load objects that lazy sections run when they come near. Top picks
 * answer through their stream, whereas educators are awaited here and stored directly. Cards are
 * handed to QML as maps, and a tap comes back as an index into the list those maps were built
 * from. The remaining functions are pure rules for skeletons, names, colours and keyboard
 * scrolling.
 */
#include "screens/home_screen/nested_tabs/home_tab/home_page_state.h"

#include "analytics/app_events.h"
#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "screens/home_screen/nested_tabs/home_tab/home_students_who_made_it.h"
#include "utils/custom_widgets/zolvani/zv_course_cards.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/logging/logging_manager.h"
#include "view_model/home_view_model.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

// The carousel and the three load objects are children of this object and are deleted with it, so
// the educators loader can capture `this`.
HomePageState::HomePageState(QObject *parent)
    : QObject(parent)
    , m_carousel(new HomeBannerCarouselState(this))
    , m_topPicksLoad(new HomeSectionLoad([] { return HomeViewModel::getInstance().getTopPicks(); }, this))
    , m_educatorsLoad(new HomeSectionLoad([this] { return loadEducators(); }, this))
    , m_storiesLoad(new HomeSectionLoad([] { return HomeViewModel::getInstance().getTestimonials(); }, this))
{
}

const QList<HomeSectionSlot> &HomePageState::sectionOrder()
{
    // Built once and shared by reference. An entry is either a gap with a height or a section with
    // a file, and the position in the list is the position on the page.
    static const QList<HomeSectionSlot> order{
        {.name = QStringLiteral("gap"), .gap = 12},
        {.name = QStringLiteral("banners"), .file = QStringLiteral("HomeBannerSlot.qml"), .takesPage = true},
        {.name = QStringLiteral("gap"), .gap = 14},
        {.name = QStringLiteral("quickTiles"), .file = QStringLiteral("HomeQuickTiles.qml")},
        {.name = QStringLiteral("continue"), .file = QStringLiteral("HomeContinueSection.qml")},
        {.name = QStringLiteral("gap"), .gap = 14},
        {.name = QStringLiteral("studentsChoice"), .file = QStringLiteral("StudentsChoiceSection.qml"),
         .skeleton = QStringLiteral("StudentsChoiceSkeleton.qml"), .takesPage = true},
        {.name = QStringLiteral("gap"), .gap = 16},
        {.name = QStringLiteral("freeForYou"), .file = QStringLiteral("FreeForYouBand.qml")},
        {.name = QStringLiteral("educators"), .file = QStringLiteral("HomeOurEducators.qml"),
         .skeleton = QStringLiteral("HomeOurEducatorsSkeleton.qml"), .takesPage = true},
        // Lazy by itself.
        {.name = QStringLiteral("watchHistory"), .file = QStringLiteral("HomeWatchHistory.qml")},
        {.name = QStringLiteral("studentsWhoMadeIt"), .file = QStringLiteral("StudentsWhoMadeItSection.qml"),
         .skeleton = QStringLiteral("StudentsWhoMadeItSkeleton.qml")},
        {.name = QStringLiteral("gap"), .gap = 24},
        // In its own on-screen ticker mode.
        {.name = QStringLiteral("needHelp"), .file = QStringLiteral("NeedHelpSection.qml")},
    };
    return order;
}

QVariantList HomePageState::sections()
{
    QVariantList out;
    for (const HomeSectionSlot &slot : sectionOrder())
        out.append(QVariantMap{{QStringLiteral("name"), slot.name},
                               {QStringLiteral("gap"), slot.gap},
                               {QStringLiteral("file"), slot.file},
                               {QStringLiteral("skeleton"), slot.skeleton},
                               {QStringLiteral("takesPage"), slot.takesPage}});
    return out;
}

HomeSectionLoad *HomePageState::loadFor(const QString &name) const
{
    // These names must match the entries of sectionOrder() that have a skeleton. For any other
    // name the result is null.
    if (name == QLatin1String("studentsChoice")) return m_topPicksLoad;
    if (name == QLatin1String("educators")) return m_educatorsLoad;
    if (name == QLatin1String("studentsWhoMadeIt")) return m_storiesLoad;
    return nullptr;
}

HomePageState::~HomePageState()
{
    HomeViewModel &vm = HomeViewModel::getInstance();
    // The ids are tested because a page destroyed before start() has no listeners to cancel.
    if (m_bannerListener >= 0) vm.homeBannersStream().cancel(m_bannerListener);
    if (m_topPicksListener >= 0) vm.topPicksStream().cancel(m_topPicksListener);
}

void HomePageState::start()
{
    // A second call would add a second pair of listeners and lose the ids of the first, which
    // could then not be cancelled.
    if (m_started) return;
    m_started = true;
    HomeViewModel &vm = HomeViewModel::getInstance();
    m_bannerListener = vm.homeBannersStream().listen([this](const auto &event) {
        if (event.value && !event.value->isEmpty()) {
            m_carousel->setBanners(*event.value);
            setBannerSlot(QStringLiteral("carousel"));
        } else if (event.isError() || event.value) {
            setBannerSlot(QStringLiteral("none"));
        }
    });
    m_topPicksListener = vm.topPicksStream().listen([this](const auto &event) {
        // The section shows the first three, ranked 1 to 3.
        m_topPickCourses = event.value.value_or(QList<HomeCourseData>()).mid(0, 3);
        QVariantList picks;
        for (const HomeCourseData &course : m_topPickCourses) {
            const QString banner = course.banner.value_or(QString()).trimmed();
            picks.append(QVariantMap{{QStringLiteral("id"), course.id},
                                     {QStringLiteral("title"), course.title},
                                     {QStringLiteral("picture"), banner.isEmpty() ? course.bannerSquare.value_or(QString()).trimmed() : banner}});
        }
        m_topPicks = picks;
        m_topPicksError = event.error.value_or(QString());
        emit topPicksChanged();
    });
    // Requested only after both listeners are in place, so an event sent at once is not missed.
    auto banners = vm.getHomeBanners();
    Q_UNUSED(banners);
    vm.getCourseList();
}

void HomePageState::retryTopPicks()
{
    // The answer comes through the listener set up in start(), just as for the lazy load.
    auto pending = HomeViewModel::getInstance().getTopPicks();
    Q_UNUSED(pending);
}

void HomePageState::setBannerSlot(const QString &slot)
{
    if (m_bannerSlot == slot) return;
    m_bannerSlot = slot;
    emit bannerSlotChanged();
}

QVariantList HomePageState::educators() const
{
    QVariantList out;
    for (qsizetype i = 0; i < m_educatorCards.size(); ++i) {
        const EducatorsData &educator = m_educatorCards.at(i);
        const QString name = educator.name.value_or(QString()).trimmed();
        const QString subject = home_sections::educatorSubjectLine(educator);
        out.append(QVariantMap{
            {QStringLiteral("name"), name},
            {QStringLiteral("twoLineName"), home_sections::twoLineName(name)},
            {QStringLiteral("subject"), subject},
            {QStringLiteral("photo"), educator.imageUrl.value_or(QString()).trimmed()},
            {QStringLiteral("initials"), zvInitials(name)},
            {QStringLiteral("badgeColor"), home_sections::educatorBadgeColor(int(i))},
            {QStringLiteral("label"), subject.isEmpty() ? name : name + QStringLiteral(", ") + subject},
        });
    }
    return out;
}

void HomePageState::openEducator(int index)
{
    if (index < 0 || index >= m_educatorCards.size()) return;
    // The route gets its own copy of the record, so a later load that refills the cards does not
    // disturb an open page.
    appRouter().push(EducatorProfileRoute({.educator = std::make_shared<const EducatorsData>(m_educatorCards.at(index))}));
}

void HomePageState::openTeachers()
{
    appRouter().push(StandaloneCourseRoute({.initialIndex = 8}, {TeacherCoursesRoute()}));
}

namespace home_sections {

int skeletonCardCount(double width, double leftInset, double rightInset, double cardWidth, double gap)
{
    // Guards the division below against a step of zero.
    if (cardWidth + gap <= 0) return 0;
    // With width 360, insets of 16 on each side, cards of 130 and a gap of 12, 328 / 142 is 2.3,
    // rounded up to 3, plus one extra: 4 cards. With no room left the result is 1.
    return int(std::ceil(std::max(0.0, width - leftInset - rightInset) / (cardWidth + gap))) + 1;
}

QString twoLineName(const QString &name)
{
    const qsizetype space = name.indexOf(QRegularExpression(QStringLiteral("\\s")));
    if (space < 0) return name;
    // "First Middle Last" becomes "First" above "Middle Last": only the first space breaks the
    // line, and trimming drops further spaces after it. The name should arrive trimmed, or a
    // leading space would make the first line empty.
    return name.left(space) + QLatin1Char('\n') + name.mid(space + 1).trimmed();
}

QString educatorSubjectLine(const EducatorsData &educator)
{
    // An empty subject is a subject: the designation stands in only for a missing one.
    if (educator.subject) return educator.subject->trimmed();
    return educator.designation.value_or(QString()).trimmed();
}

QString educatorBadgeColor(int position)
{
    static const QStringList palette{QStringLiteral("#8E650F"), QStringLiteral("#1E7A47"), QStringLiteral("#2E6BCB"),
                                     QStringLiteral("#C2552A"), QStringLiteral("#7A3FD8"), QStringLiteral("#C2185B"),
                                     QStringLiteral("#1B8680"), QStringLiteral("#5B4636")};
    // In C++ the remainder of a negative number is negative, hence the added size and second
    // remainder. With 8 colours, 9 gives index 1 and -1 gives index 7.
    return palette.at(((position % palette.size()) + palette.size()) % palette.size());
}

} // namespace home_sections

QVariantMap HomeSkeletonRules::storiesSkeleton(double width)
{
    const MadeItStageGeometry &g = MadeItStageGeometry::of(width);
    // As tall as a card with its rank label above it.
    const double cardHeight = g.rankTop + g.stageHeight - 16;
    QVariantList boxes;
    // The middle box comes last, so a view that paints them in order draws it over its neighbours.
    for (const int slot : {-1, 1, 0}) {
        const int d = std::abs(slot);
        const double w = g.cardWidth * g.scales[d];
        const double h = cardHeight * g.scales[d];
        // The last term recentres a box after it shrinks. With, say, width 360, card 200, offset
        // 100 and scale 0.8, slot 1 starts at 80 + 100 + 20 = 200 and is 160 wide, so its centre
        // is 280, exactly 100 right of the middle.
        const double x = (width - g.cardWidth) / 2 + slot * g.offsets[d] + (1 - g.scales[d]) * g.cardWidth / 2;
        // The y value puts the bottom edge of each box at stageHeight - 16 whatever its scale, so
        // smaller boxes start lower.
        boxes.append(QVariantMap{{QStringLiteral("x"), x}, {QStringLiteral("y"), g.stageHeight - 16 - h},
                                 {QStringLiteral("width"), w}, {QStringLiteral("height"), h}});
    }
    return {{QStringLiteral("stageHeight"), g.stageHeight}, {QStringLiteral("boxes"), boxes}};
}

QCoro::Task<> HomePageState::loadEducators()
{
    // Never fails to the lazy section: it shows the strip, nothing for an
    // empty answer, or the failure with "Try again".
    const auto outcome = co_await settle(this, HomeViewModel::getInstance().getFacultyList());
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("getEducatorsDataList error"), outcome.failure);
        // A failure that only means the page was left is logged but gives the view no error text.
        if (failures::isPageLeft(outcome.failure)) co_return;
        m_educatorsError = home_view_model::failureText(outcome.failure);
        emit educatorsChanged();
        co_return;
    }
    // An empty answer changes nothing and sends no signal, so cards from an earlier load would
    // stay.
    if (outcome.value && !outcome.value->isEmpty()) {
        m_educators = *outcome.value;
        m_educatorCards.clear();
        // Educators with a blank name get no card. Filtering here, not in educators(), keeps the
        // indexes of the view and of openEducator() the same.
        for (const EducatorsData &educator : m_educators)
            if (!educator.name.value_or(QString()).trimmed().isEmpty()) m_educatorCards.append(educator);
        emit educatorsChanged();
    }
}

void HomePageState::retryEducators()
{
    // Only a failed load is tried again, once at a time.
    if (m_educatorsError.isEmpty()) return;
    // Clearing the text before the load is also the lock: a second tap finds it empty and returns
    // until the load has failed again.
    m_educatorsError.clear();
    emit educatorsChanged();
    auto pending = loadEducators();
    Q_UNUSED(pending);
}

double HomePageState::scrolledTo(int key, double contentY, double viewportHeight, double contentHeight)
{
    // Never below 0, even when the content is shorter than the view, which the clamp at the end
    // needs for its bounds to be in order.
    const double end = std::max(0.0, contentHeight - viewportHeight);
    // A page step keeps 40 of the old view in sight: 760 for a view of 800. The lower bound keeps
    // a very small view moving forward.
    const double page = std::max(40.0, viewportHeight - 40);
    double to = contentY;
    switch (key) {
    case Qt::Key_Down: to += 60; break;
    case Qt::Key_Up: to -= 60; break;
    case Qt::Key_PageDown: case Qt::Key_Space: to += page; break;
    case Qt::Key_PageUp: to -= page; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = end; break;
    // Other keys return the position unchanged, without clamping, so they cannot cause a jump.
    default: return contentY;
    }
    // With an end of 2000, Down from 1970 asks for 2030 and stops at 2000.
    return std::clamp(to, 0.0, end);
}

void HomePageState::openTopPick(int index)
{
    if (index < 0 || index >= m_topPickCourses.size()) return;
    const HomeCourseData &course = m_topPickCourses.at(index);
    // Stored before the push, so the hint is already there when the course page is opened.
    CourseBannerHint::remember(course.id, course.banner.value_or(QString()));
    AppEvents::courseClick(course.id, QStringLiteral("HomeStudentsChoice"));
    appRouter().push(NewBatchDetailsRoute({.courseId = course.id, .courseName = course.title, .initialTabIndex = 0}));
}

#include "moc_home_page_state.cpp"
