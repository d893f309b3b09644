#pragma once

#include "model/home/home_continue_section.h"
#include "response/course_catalogue/home_course_records.h"
#include "response/home/brand_settings_response.h"
#include "response/home/get_faculty_list_response.h"
#include "response/home/get_home_banner_item_response.h"
#include "response/testimonials/testimonial_records.h"
#include "utils/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class Clock;

// The home tab's requests: banners (with a per-user copy in the preference
// store that the carousel shows before the service answers), brand
// settings, the continue strip, top picks and the educators. A refusal fails
// with a TextFailure carrying the service's message; an answer that does
// not read fails with json::JsonTypeError. The course catalogue's own calls
// live in CourseCatalogueRepository.
class HomeRepository {
public:
    // The banners answer kept for one user; lives 7 days.
    static const QString bannersCacheKey;
    static constexpr qint64 bannersCacheLifetimeMicros = 7LL * 24 * 3600 * 1000 * 1000;

    static HomeRepository &getInstance();

    // POST banners with the user id (GET when signed out). The answer is
    // kept for the user; the list comes back as sent, not filtered by dates.
    QCoro::Task<QList<BannerItem>> getHomeBanners();
    // The kept banners of the signed-in user (the empty id when signed
    // out), when at most 7 days old, without the ones not running now.
    // None for another user's, an older or an unreadable copy.
    std::optional<QList<BannerItem>> getCachedHomeBanners() const;

    struct BrandSettingsAnswer {
        BrandSettingsResponse model;
        // The whole answer as JSON text, to keep and to compare with the kept one.
        QString rawJson;
    };
    // Not tied to a page: every screen shows the brand's contacts.
    QCoro::Task<BrandSettingsAnswer> getBrandSettings();
    // None when the service sends no strip.
    QCoro::Task<std::optional<HomeContinueSectionData>> getContinueSection();
    QCoro::Task<QList<HomeCourseData>> getTopPicks();
    QCoro::Task<GetEducatorsResponse> getFacultyList();
    // A page of success stories; only the given parts of the query are sent
    // (none at all for the home's first page). Fails with the service's
    // message, else "Error fetching testimonials".
    struct TestimonialQuery {
        std::optional<int> page;
        std::optional<int> limit;
        std::optional<QString> year;
        std::optional<QString> exam;
        std::optional<bool> hasInterview;
        std::optional<QString> sort;
    };
    QCoro::Task<GetTestimonialListResponse> getTestimonialList(TestimonialQuery query = {});
    // The yearly selections and the filter options of the stories. Fails
    // with the service's message, else "Something went wrong".
    QCoro::Task<StoriesOverview> getStoriesOverview();

    // The student's own story requests. Each gives the service's `msg` (the
    // empty text when it sent none) for a state of 200 or 201, and fails
    // with a StoryRequestException otherwise, whatever went wrong.
    //
    // The story goes out in the order of `fields` (the service reads it in
    // order): as JSON, or with a photo as a form whose parts are the fields
    // in that order and the file under `photo`.
    QCoro::Task<QString> submitStory(OrderedJsonObject fields, std::optional<QString> photo);
    // The photo of the student's story; a 404 when there is no story yet.
    QCoro::Task<QString> addStoryPhoto(QString photo);
    // A call from the team to record an interview.
    QCoro::Task<QString> requestInterview();

    void setClock(Clock *clock);

private:
    HomeRepository();
    void saveHomeBannersCache(const QString &userId, const QJsonObject &response) const;

    Clock *m_clock;
};
