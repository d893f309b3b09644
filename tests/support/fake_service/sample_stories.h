#pragma once

#include "support/fake_api_service.h"

#include <QJsonArray>
#include <atomic>

namespace fake_api {

// The sample world's success stories: GET testimonials with a page, limit,
// year, exam or hasInterview answers from 45 stories (those of
// api/testimonials.json first, then made ones with interviews, ceremony
// moments, rank labels and stories without a photo), filtered and paged,
// with the filtered total in `pagination`. Without a query (the home's
// first page) the folder's own answer stays.
//
// A student's own story: POST testimonials/submit takes it (201); until
// then POST testimonials/mine/photo is refused with 404 (no story to put
// the photo on), and afterwards takes the photo. POST
// testimonials/interview-requests takes a call request with no message of
// its own.
class SampleStories {
public:
    static constexpr int storyCount = 45;
    explicit SampleStories(FakeApiService &service);

    // All 45, in rank order, with the service's address in their links.
    QJsonArray stories() const;

private:
    Reply page(const RecordedRequest &request) const;

    FakeApiService &m_service;
    std::atomic<bool> m_storySubmitted = false;
};

} // namespace fake_api
