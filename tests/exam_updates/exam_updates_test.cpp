// The exam news: how articles, types and comments are read, the category
// look-up, the link forms an article may hold, the view model's first and
// next pages (an overtaken load, the guards, a page the service repeats) and
// the comment thread's posts and likes, against the loopback service.
#include "network/network_fixture.h"
#include "screens/home_screen/updates/blog_comments_state.h"
#include "screens/home_screen/updates/exam_filter_meta.h"
#include "screens/home_screen/updates/exam_related_section_state.h"
#include "screens/home_screen/updates/exam_update_details_state.h"
#include "support/held_replies.h"
#include "utils/json/json_reader.h"
#include "view_model/exam_updates_view_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace exam_updates_test {

using Reply = fake_api::Reply;

// Builds one article as the service sends it. The id doubles as the slug and ends the title, so a
// test can recognise an article by its id alone. The default type bt-1 is one that kTypes knows,
// as "notification".
QJsonObject blog(const QString &id, const QString &type = "bt-1")
{
    return QJsonObject{{"_id", id}, {"slug_en", id}, {"blog_type", type}, {"title", "Title " + id}};
}

// Wraps articles in the paged form of the answer. Passing nullopt for current leaves the
// currentPage key out altogether, which is how a test plays a service that doesn't say which page
// it sent. The total is sent either way.
QJsonObject page(QJsonArray blogs, std::optional<int> current, int total)
{
    QJsonObject data{{"blogs", blogs}, {"totalPages", total}};
    if (current) data.insert("currentPage", *current);
    return QJsonObject{{"state", 200}, {"data", data}};
}

// The order here is deliberate: bt-2 with priority 2 stands before bt-1, which has no priority. A
// model that kept the service's order would start with "result"; one that sorts with a missing
// priority as 0 starts with "notification".
const QJsonObject kTypes{{"state", 200},
                         {"data", QJsonArray{QJsonObject{{"_id", "bt-2"}, {"type", "Results"}, {"slug", "result"}, {"priority", 2}},
                                             QJsonObject{{"_id", "bt-1"}, {"type", "Notices"}, {"slug", "notification"}}}}};

// Gives each test a fresh view model over its own repository, with the article types already
// served. Tests register their own /api/blogs answer before fetching.
class ExamUpdatesTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The repository has to exist before the next line, which hands its raw pointer to the
        // view model.
        repository = std::make_unique<ExamUpdatesRepository>(ApiManager::getInstance());
        ExamUpdatesViewModel::resetInstance(repository.get());
        service.on("GET", "/api/blog-types/all", Reply::json(kTypes));
    }
    void TearDown() override
    {
        // Drops the view model that was given this fixture's repository while that repository is
        // still alive: the member is destroyed only after TearDown has returned.
        ExamUpdatesViewModel::resetInstance();
        NetworkTest::TearDown();
    }
    ExamUpdatesViewModel &model() { return ExamUpdatesViewModel::getInstance(); }
    // The page numbers asked for so far, in the order of the requests. It shows both a repeated
    // request and a missing one, which the article list alone would not. A request without a page
    // would count as 0.
    QList<int> askedPages() const
    {
        QList<int> pages;
        for (const auto &request : service.requestsTo("/api/blogs")) pages << request.query.queryItemValue("page").toInt();
        return pages;
    }
    // Owned here; the view model receives only the pointer, so this must outlive its use there.
    std::unique_ptr<ExamUpdatesRepository> repository;
};

} // namespace exam_updates_test

using namespace exam_updates_test;

TEST(ExamUpdateRecords, ArticlesAreReadStrictly)
{
    // The two dates lie six years apart, so a reader that took createdAt would be caught. The
    // summary holds nested tags and a trailing space, and there is no slug, which must read as an
    // empty string rather than fail.
    const QJsonObject json = QJsonDocument::fromJson(R"({"id": "b1", "title": "T", "short_description": "<p>Apply <b>now</b></p> ",
        "added_date": "2026-03-05T10:00:00Z", "createdAt": "2020-01-01T00:00:00Z", "status": 1})").object();
    const ExamUpdate update = ExamUpdate::fromBlog(json, "result");
    EXPECT_EQ(update.summary, "Apply now");
    EXPECT_EQ(update.createdAt, "2026-03-05T10:00:00Z") << "the added date comes first";
    // 10:00 UTC falls on 5 March in every zone from UTC-10 to UTC+13, so the expected day holds on
    // machines set to different zones.
    EXPECT_EQ(update.date, "05 Mar 2026");
    // The wording depends on today's date, so only its presence is checked.
    EXPECT_FALSE(update.ago().isEmpty());
    EXPECT_EQ(update.slugEn, "");
    EXPECT_EQ(update.type, "result");

    // A string that is no date is tolerated: both texts come out empty and nothing is thrown. Only
    // a value of the wrong JSON type is an error, as the next checks show.
    const ExamUpdate unreadable = ExamUpdate::fromBlog(QJsonObject{{"added_date", "soon"}}, "");
    EXPECT_EQ(unreadable.date, "");
    EXPECT_EQ(unreadable.ago(), "");

    EXPECT_THROW(ExamUpdate::fromBlog(QJsonObject{{"title", 5}}, ""), json::JsonTypeError);
    EXPECT_THROW(BlogComment::fromJson(QJsonObject{{"comment", QJsonArray{}}}), json::JsonTypeError);

    // Here data is the array itself instead of an object with blogs and totalPages, so the page
    // numbers must come from defaults.
    const BlogsResponse bare = BlogsResponse::fromJson(QJsonObject{{"state", 200}, {"data", QJsonArray{blog("a")}}});
    EXPECT_EQ(bare.blogs.size(), 1);
    EXPECT_EQ(bare.currentPage, 1);
    EXPECT_EQ(bare.totalPages, 1) << "a bare list is page 1 of 1";

    // Likes are held within 0 and maxLikes at both ends: 9e18 is cut down to the maximum when
    // read, and a copy made with -1 likes gets 0.
    const BlogComment big = BlogComment::fromJson(QJsonObject{{"likes", 9e18}});
    EXPECT_EQ(big.likes, BlogComment::maxLikes);
    EXPECT_EQ(big.copyWith({}, -1).likes, 0);
}

TEST(ExamUpdateRecords, CategoriesLookTheirPart)
{
    // The text comes from the label in capitals when there is one, otherwise from the key with its
    // hyphen as a space, and "UPDATE" when both are missing. Colours and icon follow the key: the
    // two mock-test rows differ in label but not in looks.
    const struct {
        const char *key;
        std::optional<QString> label;
        const char *text, *accent, *tint, *icon;
    } cases[] = {
        {"result", QString("Results"), "RESULT", "#16a34a", "#e6f7ec", "emoji_events"},
        {"mock-test", std::nullopt, "MOCK TEST", "#eb231e", "#ffe9e8", "article"},
        {"mock-test", QString("Mock Tests"), "MOCK TESTS", "#eb231e", "#ffe9e8", "article"},
        {"", std::nullopt, "UPDATE", "#0066eb", "#e6f0ff", "article"},
    };
    for (const auto &c : cases) {
        const FilterMeta meta = filterMetaFor(QString::fromLatin1(c.key), c.label);
        EXPECT_EQ(meta.label, c.text) << c.key;
        // QColor::name() writes lower-case #rrggbb, so the table's colours must be written that
        // way too.
        EXPECT_EQ(meta.accent.name(), c.accent) << c.key;
        EXPECT_EQ(meta.tint.name(), c.tint) << c.key;
        EXPECT_EQ(meta.icon, c.icon) << c.key;
    }
    // One type gives two filters, because "all" is put in front of the loaded types. The type's
    // own filter takes its icon from the same look-up by slug.
    const QList<ExamFilter> filters = examFiltersFrom({BlogType{.id = "x", .type = "Results", .slug = "result"}});
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters.first().key, "all");
    EXPECT_EQ(filters.last().icon, "emoji_events");
}

TEST(ExamUpdateRecords, LinksOfAnArticle)
{
    // Outer spaces are cut, and a link without a scheme gets https. An extension's prefix is
    // removed only at the start of the link: the fourth row has the same words further in and must
    // come back untouched. A mailto link keeps its scheme.
    const struct {
        const char *link;
        const char *resolved;
    } cases[] = {
        {"  https://ssc.gov.in/a  ", "https://ssc.gov.in/a"},
        {"ssc.gov.in/apply", "https://ssc.gov.in/apply"},
        {"chrome-extension://abc/https://ssc.gov.in/f.pdf", "https://ssc.gov.in/f.pdf"},
        {"https://x.in/chrome-extension://abc", "https://x.in/chrome-extension://abc"},
        {"mailto:help@zolvani.in", "mailto:help@zolvani.in"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const std::optional<QUrl> url = ExamUpdateDetailsState::_resolveLink(QString::fromLatin1(c.link));
        // No URL is compared as an empty string, which is what the last row expects for an empty
        // link.
        EXPECT_EQ(url ? url->toString() : QString(), c.resolved) << c.link;
    }
}

TEST_F(ExamUpdatesTest, AChosenTypeFiltersAndNamesEveryArticle)
{
    // The same two articles answer both fetches below, so any difference in their types comes from
    // the model and not from the service. bt-9 is absent from kTypes.
    service.on("GET", "/api/blogs", Reply::json(page({blog("a", "bt-2"), blog("b", "bt-9")}, 1, 1)));
    test_env::wait(model().fetchExamUpdates());
    EXPECT_EQ(model().blogTypes().first().slug, "notification") << "ascending by priority, none as 0";
    ASSERT_EQ(model().updates().size(), 2);
    EXPECT_EQ(model().updates().at(0).type, "result");
    EXPECT_EQ(model().updates().at(1).type, "") << "a type outside the loaded ones";
    // Without a chosen type the parameter is left out, not sent empty.
    EXPECT_FALSE(service.requestsTo("/api/blogs").last().query.hasQueryItem("blog_type"));

    // The caller passes a slug but the service is asked by id: "result" is looked up in the loaded
    // types and goes out as bt-2.
    test_env::wait(model().fetchExamUpdates(QStringLiteral("result")));
    const auto asked = service.requestsTo("/api/blogs").last().query;
    EXPECT_EQ(asked.queryItemValue("blog_type"), "bt-2");
    EXPECT_EQ(asked.queryItemValue("limit"), "6");
    EXPECT_EQ(asked.queryItemValue("status"), "1");
    // The chosen slug names every article, even the bt-9 one that had an empty type a moment ago.
    for (const ExamUpdate &update : model().updates()) EXPECT_EQ(update.type, "result");
}

TEST_F(ExamUpdatesTest, AnOvertakenFirstLoadNotifiesNobody)
{
    // The first request gets "old" and is held until open(); the second gets "new" straight away.
    // The later load therefore finishes first.
    fake_api::HeldReplies slow;
    service.on("GET", "/api/blogs", slow(Reply::json(page({blog("old")}, 1, 1)), Reply::json(page({blog("new")}, 1, 1))));
    auto first = model().fetchExamUpdates();
    // The first request must have reached the service before the second load starts, or the two
    // answers could be swapped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
    test_env::wait(model().fetchExamUpdates());
    int notified = 0;
    // Connected only after the second load is done, so the counter sees nothing but what the late
    // answer causes.
    QObject::connect(&model(), &ExamUpdatesViewModel::changed, [&] { ++notified; });
    slow.open();
    test_env::wait(std::move(first));
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(model().updates().first().id, "new");
}

TEST_F(ExamUpdatesTest, NextPagesComeOneAtATimeAndNeverPastTheEnd)
{
    // Echoes the page asked for, with one article named after it, out of three pages.
    service.on("GET", "/api/blogs", [](const fake_api::RecordedRequest &request) {
        const int n = request.query.queryItemValue("page").toInt();
        return Reply::json(page({blog(QString("p%1").arg(n))}, n, 3));
    });
    test_env::wait(model().fetchExamUpdates());
    // Left running on purpose: the next call arrives while page 2 is under way and must end
    // without a request of its own.
    auto next = model().loadMoreExamUpdates();
    test_env::wait(model().loadMoreExamUpdates()) ;
    test_env::wait(std::move(next));
    EXPECT_EQ(askedPages(), (QList<int>{1, 2})) << "one next page at a time";
    // This one brings page 3, the last; the call after it must send nothing.
    test_env::wait(model().loadMoreExamUpdates());
    test_env::wait(model().loadMoreExamUpdates());
    EXPECT_EQ(askedPages(), (QList<int>{1, 2, 3})) << "none after the last";
    EXPECT_FALSE(model().hasMore());

    service.on("GET", "/api/blogs", Reply::json(QJsonObject{{"state", 500}, {"msg", "down"}}));
    test_env::wait(model().fetchExamUpdates());
    EXPECT_EQ(model().errorMessage(), "down");
    // Counted after the failed first page, so the comparison shows whether the next call sent
    // anything at all.
    const qsizetype sent = service.requestsTo("/api/blogs").size();
    test_env::wait(model().loadMoreExamUpdates());
    EXPECT_EQ(service.requestsTo("/api/blogs").size(), sent) << "none after a failed first page";
}

// An answer without its page number, that says there are more pages, must not
// bring its own page back again and again.
TEST_F(ExamUpdatesTest, APageWithoutItsNumberIsNotAskedForForever)
{
    // Page 1 gives p1, page 2 gives p2 and page 3 gives p2 again, while the total claims 5 and no
    // answer carries its number. The model must count pages itself and stop once a page adds
    // nothing new.
    service.on("GET", "/api/blogs", [](const fake_api::RecordedRequest &request) {
        const int n = request.query.queryItemValue("page").toInt();
        // The service repeats its last page for any later one.
        return Reply::json(page({blog(QString("p%1").arg(std::min(n, 2)))}, std::nullopt, 5));
    });
    test_env::wait(model().fetchExamUpdates());
    // The limit of six rounds makes a model that never stops fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 6 && model().hasMore(); ++i) test_env::wait(model().loadMoreExamUpdates());
    EXPECT_EQ(askedPages(), (QList<int>{1, 2, 3})) << "page 2 after page 1, then page 3 added nothing";
    // p2 was received twice but is listed once: articles already held are not added again.
    QStringList ids;
    for (const ExamUpdate &update : model().updates()) ids << update.id;
    EXPECT_EQ(ids, (QStringList{"p1", "p2"}));
    EXPECT_FALSE(model().hasMore());
}

TEST_F(ExamUpdatesTest, TheThreadPostsRepliesAndLikes)
{
    // One comment with two replies. The header counts replies as well, so 1 + 2 gives "3
    // Comments".
    service.on("GET", "/api/blog-comments/blog/*", Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"parent_comments", QJsonArray{
        QJsonObject{{"_id", "c1"}, {"user_name", "Rohan"}, {"likes", 0}, {"child_comments", QJsonArray{
            QJsonObject{{"_id", "r1"}, {"user_name", "Sana"}, {"likes", 3}}, QJsonObject{{"_id", "r2"}, {"likes", 1}}}}}}}}}}));
    BlogCommentsState thread;
    // Setting the id is enough to start the load; there is no separate call.
    thread.setBlogId("blog 1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.phase() == "success"; }, 20000));
    EXPECT_EQ(thread.header(), "3 Comments");
    // The space in the id must be percent-encoded on the wire, while requests are looked up here
    // by the decoded path.
    EXPECT_EQ(service.requestsTo("/api/blog-comments/blog/blog 1").first().rawPath, "/api/blog-comments/blog/blog%201");

    // Two taps on a reply's heart: one request, and only that reply changes.
    fake_api::HeldReplies slow;
    // The first like is held, so the second tap falls while it is pending. A second request would
    // get the other answer and raise calls() to 2.
    service.on("POST", "/api/blog-comments/*", slow(Reply::json(QJsonObject{{"state", 200}, {"likes", 9}}), Reply::json(QJsonObject{{"state", 200}})));
    thread.like("r1");
    thread.like("r1");
    EXPECT_TRUE(thread.comments().first().replies.at(0).isLiked) << "at once";
    // 3 + 1 is shown before the service answers; the service's own count, 9, then replaces it.
    EXPECT_EQ(thread.comments().first().replies.at(0).likes, 4);
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.comments().first().replies.at(0).likes == 9; }, 20000));
    EXPECT_EQ(slow.calls(), 1);
    EXPECT_EQ(thread.comments().first().replies.at(1).likes, 1);

    // A refused like goes back; unliking 0 likes stays at 0.
    service.on("POST", "/api/blog-comments/*", Reply::json(QJsonObject{{"state", 500}}));
    thread.like("c1");
    // Read before the event loop runs again, so this is the count shown ahead of the refusal: 0
    // becomes 1, then returns to 0.
    EXPECT_EQ(thread.comments().first().likes, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !thread.comments().first().isLiked; }, 20000));
    EXPECT_EQ(thread.comments().first().likes, 0);

    // A reply goes last under its parent; a post that fails keeps its target.
    service.on("POST", "/api/blog-comments", Reply::json(QJsonObject{{"state", 201}}));
    thread.startReply("c1");
    // Created before submit so that the signal can't be missed. It is kept for the failed post
    // further down, where its count must not grow.
    QSignalSpy posted(&thread, &BlogCommentsState::posted);
    thread.submit("  Thanks  ");
    ASSERT_TRUE(posted.wait(10000));
    EXPECT_EQ(thread.comments().first().replies.size(), 3);
    EXPECT_EQ(thread.comments().first().replies.last().comment, "Thanks");
    EXPECT_EQ(thread.comments().first().replies.last().id, "") << "not echoed: kept as sent";
    // Compared as raw text, so key order and compact form count too. The comment has lost its
    // outer spaces, and parent_id comes from startReply.
    EXPECT_EQ(service.requestsTo("/api/blog-comments").last().body,
              R"({"userId":"u-1","blog_id":"blog 1","user_name":"Asha ","comment":"Thanks","parent_id":"c1"})");

    service.on("POST", "/api/blog-comments", Reply::json(QJsonObject{{"state", 400}}));
    thread.startReply("c1");
    thread.submit("Again");
    // A refused post emits no posted signal, so the end of the attempt is seen by posting()
    // falling back to false.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !thread.posting(); }, 20000));
    EXPECT_EQ(thread.replyingTo(), "Rohan") << "the target stays for another try";
    EXPECT_EQ(posted.size(), 1);
}

TEST_F(ExamUpdatesTest, ACommentPostedWhileTheThreadLoadsStaysInIt)
{
    fake_api::HeldReplies slow;
    const Reply list = Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"parent_comments", QJsonArray{
        QJsonObject{{"_id", "c1"}, {"user_name", "Rohan"}, {"likes", 0}}}}}}});
    service.on("GET", "/api/blog-comments/blog/*", slow(list, list));
    service.on("POST", "/api/blog-comments", Reply::json(QJsonObject{{"state", 201}}));
    BlogCommentsState thread;
    thread.setBlogId("blog 1");
    // Makes sure the list was asked for before the post, so its answer can't contain the new
    // comment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));

    QSignalSpy posted(&thread, &BlogCommentsState::posted);
    thread.submit("First!");
    // The post completes while the list is still held, so the comment is in the thread before any
    // list has arrived.
    ASSERT_TRUE(posted.wait(10000));
    slow.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.phase() == "success"; }, 20000));
    ASSERT_EQ(thread.comments().size(), 2) << "the list asked for before the post does not drop it";
    // The posted comment stands before the loaded one. Replacing the thread with the answer would
    // leave only c1.
    EXPECT_EQ(thread.comments().first().comment, "First!");
    EXPECT_EQ(thread.comments().last().id, "c1");
    EXPECT_EQ(thread.header(), "2 Comments");
}

// A hundred times the sample's articles and comments: the section's chips
// and rows and the thread's rows are made once per change, each read
// handing the same list, and made again when the articles or comments move.
TEST_F(ExamUpdatesTest, TheArticlesAndTheThreadAreMadeOncePerChange)
{
    const int count = 300;
    QJsonArray blogs, comments;
    for (int i = 0; i < count; ++i) {
        blogs.append(blog(QStringLiteral("b%1").arg(i), i % 2 ? "bt-1" : "bt-2"));
        comments.append(QJsonObject{{"_id", QStringLiteral("c%1").arg(i)}, {"user_name", "Rohan"}, {"likes", 0}});
    }
    // All 300 articles come as page 1 of 1, so no further page is needed to reach the count.
    service.on("GET", "/api/blogs", Reply::json(page(blogs, 1, 1)));
    service.on("GET", "/api/blog-comments/blog/*",
               Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"parent_comments", comments}}}}));
    ExamRelatedSectionState section;
    section.start();
    BlogCommentsState thread;
    thread.setBlogId("blog 1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return section.rows().size() == count && thread.rows().size() == count; }, 20000));
    const struct {
        const char *name;
        std::function<QVariantList()> read;
    } lists[] = {
        {"the section's rows", [&] { return section.rows(); }},
        {"the section's chips", [&] { return section.chips(); }},
        {"the thread's rows", [&] { return thread.rows(); }},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.name);
        // Held through the second read on purpose: while this copy lives its buffer can't be freed
        // and reused, so equal addresses do mean the same list. QVariantList copies share their
        // data until one is changed.
        const QVariantList once = list.read();
        EXPECT_FALSE(once.isEmpty());
        EXPECT_EQ(list.read().constData(), once.constData()) << "made again at each read";
    }

    service.on("POST", "/api/blog-comments/*", Reply::json(QJsonObject{{"state", 200}, {"likes", 1}}));
    // The rows are read straight after the like, without waiting for the answer, so they must be
    // remade by the immediate change from 0 to 1.
    thread.like("c7");
    EXPECT_EQ(thread.rows().at(7).toMap().value("likes").toString(), "1") << "the thread's rows follow the like";
    EXPECT_TRUE(thread.rows().at(7).toMap().value("liked").toBool());
    // One article replaces the 300. The fetch goes through the shared view model, not the section,
    // which must notice the change by itself.
    service.on("GET", "/api/blogs", Reply::json(page({blog("only")}, 1, 1)));
    test_env::wait(model().fetchExamUpdates());
    ASSERT_EQ(section.rows().size(), 1) << "the section's rows follow the articles";
    EXPECT_EQ(section.rows().first().toMap().value("key").toString(), "only");
}
