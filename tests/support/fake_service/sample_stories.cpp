/*
 * Registers the testimonial routes on the fake service and builds the list of stories they answer
 * from. A GET goes to page(), which passes on the folder's own reply when the request has no query
 * and otherwise filters and cuts the list that stories() builds anew at each call. The submit
 * route sets m_storySubmitted and the photo route reads it, so the two are tied by order. The
 * handlers capture this object, so it must stay where it is for as long as the service can call
 * them.
 */
#include "sample_stories.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace fake_api {

namespace {

// stories() picks from these tables with their lengths written out as divisors: 20 first names, 11
// last names, 6 exams, 8 posts and 5 photos. Change a table and its divisor together, or entries
// are left out or read past the end.
const char *const kFirst[] = {"Aditi", "Rahul", "Meera", "Karan", "Pooja", "Vivek", "Neha", "Suresh", "Ishita", "Manoj",
                              "Ritu", "Aman", "Tanvi", "Harsh", "Divya", "Nikhil", "Shreya", "Gaurav", "Ananya", "Deepak"};
const char *const kLast[] = {"Verma", "Singh", "Iyer", "Gupta", "Patel", "Das", "Joshi", "Kumar", "Bose", "Yadav", "Rao"};
const char *const kExams[] = {"SSC CGL", "SSC CHSL", "RRB NTPC", "SSC GD", "RRB Group D", "UP Police"};
const char *const kPosts[] = {"Tax Assistant", "Postal Assistant", "Goods Guard", "Constable", "Track Maintainer",
                              "Sub Inspector", "Auditor", "Junior Engineer"};
const char *const kPhotos[] = {"priya", "rohan", "sana", "anita", "vikram"};

} // namespace

SampleStories::SampleStories(FakeApiService &service) : m_service(service)
{
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/testimonials"),
                 [this](const RecordedRequest &request) { return page(request); });
    // The request itself is ignored, so one submission by anybody opens the photo route for
    // everybody, and no route here sets the flag back.
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/testimonials/submit"), [this](const RecordedRequest &) {
        m_storySubmitted = true;
        return Reply::json(QJsonObject{{"state", 201}, {"msg", "Thanks! Your story is with our team for a quick check."}}, 201);
    });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/testimonials/mine/photo"), [this](const RecordedRequest &) {
        if (!m_storySubmitted)
            return Reply::json(QJsonObject{{"state", 404}, {"msg", "Share your selection first, then add your photo."}}, 404);
        return Reply::json(QJsonObject{{"state", 200}, {"msg", "Photo added to your story"}});
    });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/testimonials/interview-requests"),
                 [](const RecordedRequest &) { return Reply::json(QJsonObject{{"state", 200}, {"msg", ""}}); });
}

QJsonArray SampleStories::stories() const
{
    // A request made by hand, without a query, so the base list is the same whatever filters the
    // caller was asked for.
    RecordedRequest first;
    first.method = QStringLiteral("GET");
    first.path = QStringLiteral("/api/testimonials");
    const std::optional<Reply> folder = m_service.answerFromFolder(first);
    QJsonArray all = folder ? QJsonDocument::fromJson(folder->body).object().value(QStringLiteral("data")).toArray() : QJsonArray();
    const QString base = m_service.baseUrl();
    // Counting starts after the folder's stories, so they keep the first places. With 45 or more
    // in the folder the loop adds nothing and the list is not cut.
    for (int n = int(all.size()); n < storyCount; ++n) {
        // Everything in a made story follows from n, so it stays the same between requests. For n
        // = 10 this gives story-11, Ritu Rao, RRB Group D, 2023 and Goods Guard, and below it a
        // result in words and a photo, but no interview.
        QJsonObject story{{"id", QStringLiteral("story-%1").arg(n + 1)},
                          {"name", QStringLiteral("%1 %2").arg(QLatin1String(kFirst[n % 20]), QLatin1String(kLast[n % 11]))},
                          {"exam", QLatin1String(kExams[n % 6])},
                          {"year", QString::number(2022 + n % 3)},
                          {"post", QLatin1String(kPosts[n % 8])}};
        // Every seventh story has a result in words instead of a rank.
        if (n % 7 == 3) story.insert("resultLabel", "Final merit list");
        else story.insert("rankNumber", 100 + n * 9);
        if (n % 4 != 1) story.insert("imageUrl", base + QStringLiteral("/files/people/%1.png").arg(QLatin1String(kPhotos[n % 5])));
        // Every third made story has an interview and every sixth a thumbnail too: n = 9 lasts 405
        // seconds without one, n = 12 lasts 525 seconds with one.
        if (n % 3 == 0) {
            QJsonObject interview{{"videoUrl", base + "/media/festora/highlights.mp4"}, {"durationSeconds", 45 + n * 40}};
            if (n % 6 == 0) interview.insert("thumbnailUrl", base + "/files/people/priya.png");
            story.insert("interview", interview);
        }
        if (n % 5 == 2)
            story.insert("festora", QJsonObject{{"eventId", "festora-2025-jaipur"}, {"year", 2025},
                                                {"timestampSeconds", 60 + n}, {"fullUrl", base + "/media/festora/highlights.mp4"}});
        story.insert("reviewText", QStringLiteral("<p>The daily tests kept me <b>honest</b>. Story %1.</p>").arg(n + 1));
        all.append(story);
    }
    return all;
}

Reply SampleStories::page(const RecordedRequest &request) const
{
    if (request.query.isEmpty()) {
        if (std::optional<Reply> folder = m_service.answerFromFolder(request)) return *folder;
    }
    const QString year = request.query.queryItemValue(QStringLiteral("year"));
    const QString exam = request.query.queryItemValue(QStringLiteral("exam"));
    const bool interviews = request.query.queryItemValue(QStringLiteral("hasInterview")) == QLatin1String("true");
    // A missing or unreadable number reads as 0, so the page falls back to 1, and the limit below
    // to 1 as well.
    const int page = std::max(1, request.query.queryItemValue(QStringLiteral("page")).toInt());
    const int limit = std::clamp(request.query.queryItemValue(QStringLiteral("limit")).toInt(), 1, 100);
    QJsonArray chosen;
    for (const QJsonValue &value : stories()) {
        const QJsonObject story = value.toObject();
        if (!year.isEmpty() && story.value("year").toString() != year) continue;
        // The exam matches by its beginning: "SSC" finds SSC CGL, SSC CHSL and SSC GD.
        if (!exam.isEmpty() && !story.value("exam").toString().startsWith(exam)) continue;
        if (interviews && !story.contains("interview")) continue;
        chosen.append(story);
    }
    QJsonArray shown;
    // The widening to qsizetype comes before the multiplication, so a very large page number gives
    // an empty page and not an int overflow.
    for (qsizetype i = qsizetype(page - 1) * limit; i < chosen.size() && i < qsizetype(page) * limit; ++i)
        shown.append(chosen.at(i));
    // Rounds up: 45 stories at 20 a page make (45 + 19) / 20 = 3 pages. An empty result still
    // reports one page.
    const qsizetype pages = std::max<qsizetype>(1, (chosen.size() + limit - 1) / limit);
    return Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", shown},
                                   {"pagination", QJsonObject{{"page", page}, {"limit", limit}, {"total", chosen.size()},
                                                              {"totalPages", pages}}}});
}

} // namespace fake_api
