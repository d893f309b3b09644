#pragma once

#include "core/async/shared_request.h"
#include "model/home/home_continue_section.h"
#include "model/home/home_quick_shortcut.h"
#include "response/course_catalogue/home_course_records.h"
#include "response/home/get_faculty_list_response.h"
#include "response/home/get_home_banner_item_response.h"
#include "response/testimonials/testimonial_records.h"
#include "utils/json/ordered_json.h"
#include "utils/logout/sign_out_registry.h"
#include "view_model/course_detail_streams.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

class Clock;

namespace home_view_model {
// What a home section shows for a failed load: the failure's own words.
QString failureText(std::exception_ptr failure);
} // namespace home_view_model

// The one state object of the home tab: the streams its sections show
// (banners, top picks, the continue strip, the pinned quick shortcuts), the
// student's shortcut picks, and the one shared load of the brand settings
// for the whole program. Loads never fail to their caller: they log and
// leave the streams usable.
//
// Sign-out empties the streams and drops answers of loads started before
// it, so one student's banners or courses never reach the next.
class HomeViewModel : public QObject {
    Q_OBJECT
public:
    static constexpr int maxQuickShortcuts = 3;
    static const QString quickShortcutPicksKey;
    static const QString brandSettingsKey;

    static HomeViewModel &getInstance();

    ReplayStream<QList<BannerItem>> &homeBannersStream() { return m_homeBanners; }
    ReplayStream<QList<HomeCourseData>> &topPicksStream() { return m_topPicks; }
    // Its value is null while there is no strip to show.
    ReplayStream<HomeContinueSectionData> &continueSectionStream() { return m_continueSection; }
    ReplayStream<QList<HomeQuickShortcut>> &quickShortcutsStream() { return m_quickShortcuts; }
    ReplayStream<QList<Testimonial>> &testimonialsStream() { return m_testimonials; }

    // The kept banners first (when nothing shows yet), then the service's.
    // A failure keeps banners already shown; with nothing shown the stream
    // carries the failure.
    QCoro::Task<> getHomeBanners();
    // A failure publishes the empty list.
    QCoro::Task<> getTopPicks();
    // The analytics queue is flushed first (waited for at most 3 s), so the
    // service knows what the student just watched. Of overlapping loads the
    // last started one wins, whatever order the answers arrive in.
    QCoro::Task<> getContinueSection();
    // The first page of success stories; a failure leaves the stream as it was.
    QCoro::Task<> getTestimonials();
    // A page (from 1) of 30 stories by rank; each filter only when given,
    // the interviews-only flag only as true.
    QCoro::Task<GetTestimonialListResponse> getStoriesPage(std::optional<QString> exam, std::optional<bool> interviewsOnly,
                                                           int page, std::optional<QString> year);
    QCoro::Task<StoriesOverview> getStoriesOverview();
    // The student's own story: sent, given a photo, or an interview asked
    // for. Each gives the service's message and fails with a
    // StoryRequestException (see HomeRepository).
    QCoro::Task<QString> submitStory(OrderedJsonObject fields, std::optional<QString> photo = std::nullopt);
    QCoro::Task<QString> addStoryPhoto(QString photo);
    QCoro::Task<QString> requestInterview();
    // Fails with the service's message.
    QCoro::Task<QList<EducatorsData>> getFacultyList();
    // Loads the student's own courses in the background (once).
    void getCourseList();

    QList<HomeQuickShortcut> quickShortcuts() const;
    // Never stored: the defaults. A stored empty list stays empty; unknown
    // keys are dropped, and only unknown keys give the defaults.
    void loadQuickShortcuts();
    // False (nothing changes) when a fourth one would be pinned.
    bool toggleQuickShortcut(const HomeQuickShortcut &shortcut);
    static QList<HomeQuickShortcut> defaultQuickShortcuts();

    // Concurrent callers share one load; a call after it ended loads again.
    // The kept copy is applied at once, then the service's answer when it
    // differs from the kept one. Never fails.
    QCoro::Task<> getBrandSettings();

    // The home tab's one clock: its loads' time limits and its elements'
    // timers (the banner carousel's auto-play) run on it.
    void setClock(Clock *clock);
    Clock &clock() const { return *m_clock; }
    // Sign-out: the streams back to their first state.
    void reset();

private:
    explicit HomeViewModel(QObject *parent = nullptr);
    QCoro::Task<bool> fetchBrandSettings();
    QCoro::Task<> flushAnalyticsAtMost3s();

    ReplayStream<QList<BannerItem>> m_homeBanners;
    ReplayStream<QList<HomeCourseData>> m_topPicks;
    ReplayStream<QList<Testimonial>> m_testimonials;
    ReplayStream<HomeContinueSectionData> m_continueSection{std::nullopt};
    ReplayStream<QList<HomeQuickShortcut>> m_quickShortcuts{defaultQuickShortcuts()};
    quint64 m_continueRequestId = 0;
    quint64 m_generation = 0;
    SharedRequest<bool> m_brandSettings;
    Clock *m_clock;
    SignOutRegistry::Registration m_signOut;
};
