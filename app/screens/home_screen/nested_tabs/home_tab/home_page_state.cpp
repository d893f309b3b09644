#include "screens/home_screen/nested_tabs/home_tab/home_page_state.h"

#include "analytics/app_events.h"
#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "utils/custom_widgets/zolvani/zv_course_cards.h"
#include "utils/logging/logging_manager.h"
#include "view_model/home_view_model.h"

#include <algorithm>

HomePageState::HomePageState(QObject *parent)
    : QObject(parent)
    , m_carousel(new HomeBannerCarouselState(this))
    , m_topPicksLoad(new HomeSectionLoad([] { return HomeViewModel::getInstance().getTopPicks(); }, this))
    , m_educatorsLoad(new HomeSectionLoad([this] { return loadEducators(); }, this))
{
}

HomePageState::~HomePageState()
{
    HomeViewModel &vm = HomeViewModel::getInstance();
    if (m_bannerListener >= 0) vm.homeBannersStream().cancel(m_bannerListener);
    if (m_topPicksListener >= 0) vm.topPicksStream().cancel(m_topPicksListener);
}

void HomePageState::start()
{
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
        emit topPicksChanged();
    });
    auto banners = vm.getHomeBanners();
    Q_UNUSED(banners);
    vm.getCourseList();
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
    for (const EducatorsData &educator : m_educators) out.append(educator.toVariant());
    return out;
}

QCoro::Task<> HomePageState::loadEducators()
{
    // Never fails: the lazy section then shows the (possibly empty) strip.
    const auto outcome = co_await settle(this, HomeViewModel::getInstance().getFacultyList());
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("getEducatorsDataList error"), outcome.failure);
        co_return;
    }
    if (outcome.value && !outcome.value->isEmpty()) {
        m_educators.append(*outcome.value);
        emit educatorsChanged();
    }
}

double HomePageState::scrolledTo(int key, double contentY, double viewportHeight, double contentHeight)
{
    const double end = std::max(0.0, contentHeight - viewportHeight);
    const double page = std::max(40.0, viewportHeight - 40);
    double to = contentY;
    switch (key) {
    case Qt::Key_Down: to += 60; break;
    case Qt::Key_Up: to -= 60; break;
    case Qt::Key_PageDown: case Qt::Key_Space: to += page; break;
    case Qt::Key_PageUp: to -= page; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = end; break;
    default: return contentY;
    }
    return std::clamp(to, 0.0, end);
}

void HomePageState::openTopPick(int index)
{
    if (index < 0 || index >= m_topPickCourses.size()) return;
    const HomeCourseData &course = m_topPickCourses.at(index);
    CourseBannerHint::remember(course.id, course.banner.value_or(QString()));
    AppEvents::courseClick(course.id, QStringLiteral("HomeStudentsChoice"));
    appRouter().push(NewBatchDetailsRoute({.courseId = course.id, .courseName = course.title, .initialTabIndex = 0}));
}
