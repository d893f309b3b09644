// The course page's state holder against the loopback service and the
// sample course: the order of its loads, the tab set as the view model
// reports content and tests, the folder tree with a folder that vanished, the
// page that gets its course and folder back after another course page took
// the shared view model, and the road from a class row into the player with
// the class that follows.
#include "support/test_paths.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "core/router/screen_registry.h"
#include "response/certificate/certificate_records.h"
#include "network/network_fixture.h"
#include "response/course_content/course_details_records.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "support/coro_wait.h"
#include "view_model/course_detail_view_model.h"

#include <QCoro/QCoroTimer>
#include <QJsonDocument>
#include <QTest>
#include <functional>

namespace course_page_state_test {

using Reply = fake_api::Reply;
// The files served from tests/data/service describe this course, so tests that use other ids have
// to register their own answers.
const QString sampleCourse = QStringLiteral("ssc-foundation-2026");

// The condition is taken by value because a coroutine keeps its by-value parameters in its frame,
// while a reference to a temporary lambda would dangle after the first suspension. What the lambda
// captures by reference must outlive the wait, which holds as the tests block in test_env::wait().
// The short sleep hands control back to the event loop, so replies can be handled between two
// checks.
QCoro::Task<> until(std::function<bool()> condition)
{
    while (!condition()) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// Text that is not valid JSON gives an empty object and no error, so a typo in a test's literal
// shows up as missing fields.
QJsonObject parse(const QByteArray &text) { return QJsonDocument::fromJson(text).object(); }

// The smallest record the tests open a course with. It has no certificate, no teachers and no
// timetable; tests that need a certificate insert it. The title is built from the id, "Course
// course-a" for "course-a", which tells two courses apart.
QJsonObject courseRecord(const QString &id, bool folderView)
{
    return QJsonObject{{"id", id}, {"title", "Course " + id}, {"isFolderView", folderView}};
}

// Runs page state holders without any window. A test registers the answers that differ from the
// sample files, opens a page, and waits with until() for what the page publishes. The pages share
// the process-wide router and CourseDetailViewModel, so both are reset around each test, and tests
// that open a course several times in a loop also clear the view model between rounds.
class CoursePageStateTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        // The sample files are the base; a test's own service.on() or onSequence() then answers
        // for the paths it names.
        service.serveFolder(test_paths::source("/tests/data/service"));
        ScreenRegistry::instance().registerRecordedScreens();
        // The router may still hold routes of an earlier test, so it is emptied before it is
        // started.
        appRouter().resetForTest();
        ASSERT_TRUE(appRouter().start());
        CourseDetailViewModel::getInstance().clearCourseDetails();
    }
    void TearDown() override
    {
        // The pages go before the view model is cleared, because a live page reacts to that
        // clearing, as the test with two courses shows.
        pages.clear();
        appRouter().resetForTest();
        CourseDetailViewModel::getInstance().clearCourseDetails();
        NetworkTest::TearDown();
    }
    // Id, name and tab are set before start(), which begins the loading. The fixture owns the page
    // and hands out a plain pointer, valid until the page leaves the vector. Opening a second page
    // may reallocate the vector, but that moves the owning pointers and not the pages. An empty
    // variant means that no tab was asked for.
    NewBatchDetailsPageState *open(const QString &courseId, QVariant initialTab = {})
    {
        auto page = std::make_unique<NewBatchDetailsPageState>();
        page->setCourseId(courseId);
        page->setCourseName(QStringLiteral("Sample"));
        page->setInitialTabIndex(initialTab);
        page->start();
        pages.push_back(std::move(page));
        return pages.back().get();
    }
    static QStringList labels(const NewBatchDetailsPageState &page)
    {
        QStringList out;
        for (const QVariant &tab : page.tabs()) out.append(tab.toMap().value("label").toString());
        return out;
    }
    static QString currentLabel(const NewBatchDetailsPageState &page)
    {
        // value() gives an empty string for an index out of range, so a bad selection fails the
        // comparison with a readable message instead of ending the program.
        return labels(page).value(page.currentIndex());
    }
    // Answers the course record and the outline per course id, so two
    // courses can be open one over the other.
    void serveCourses(QHash<QString, bool> folderView)
    {
        // The handlers are called long after this method has returned, so each keeps its own copy
        // of the map. An id the map does not hold counts as a course without folders.
        service.on("POST", "/api/courses/by-id-2", [folderView](const fake_api::RecordedRequest &request) {
            const QString id = request.json().value("id").toString();
            return Reply::json(QJsonObject{{"state", 200}, {"data", courseRecord(id, folderView.value(id))}});
        });
        service.on("GET", "/api/topic-and-section", [folderView](const fake_api::RecordedRequest &request) {
            // The outline names its course in the query, while the course record is asked for in
            // the body. The one topic carries the course's id, "t-course-b" for "course-b".
            const QString id = request.query.queryItemValue("courseId");
            QJsonObject topic{{"topicId", "t-" + id}, {"topicName", "Topic of " + id}, {"classCount", 1}};
            return Reply::json(QJsonObject{
                {"state", 200},
                {"data", QJsonObject{{"courseId", id},
                                     {"course", QJsonObject{{"isFolderView", folderView.value(id)}}},
                                     {"topics", QJsonArray{topic}}}}});
        });
    }
    // Held in the order of opening, so back() is the page on top and pop_back() closes it.
    std::vector<std::unique_ptr<NewBatchDetailsPageState>> pages;
};

TEST_F(CoursePageStateTest, LoadsTheCourseThenItsOutlineAndTodaysClasses)
{
    NewBatchDetailsPageState *page = open(sampleCourse);
    // These checks run before the event loop has had a turn, so no reply has been handled yet:
    // they show the tabs and the selection a page starts with.
    EXPECT_EQ(labels(*page), (QStringList{"Overview", "Content"}));
    EXPECT_EQ(currentLabel(*page), "Content") << "a page opened without a tab starts on Content";
    EXPECT_FALSE(page->loaded());
    test_env::wait(until([&] { return page->loaded() && page->contentStatus() == "ready" && !page->suggestedClass().isEmpty(); }));

    // The list is copied, so requests that arrive later do not change it during the loop.
    const auto requests = service.requests();
    QStringList order;
    for (const auto &request : requests)
        if (request.path == "/api/courses/by-id-2" || request.path == "/api/topic-and-section"
            || request.path.endsWith("/todays-classes"))
            order.append(request.path.section('/', -1));
    ASSERT_GE(order.size(), 3);
    // Only the first place is fixed. The outline and today's classes may follow in either order,
    // and a test that pinned them would fail at random.
    EXPECT_EQ(order.first(), "by-id-2") << "the outline waits for the course record";
    // The body is compared as text, so an extra field fails here as well. QJsonObject writes its
    // keys sorted, which puts "id" before "userId".
    EXPECT_EQ(service.requestsTo("/api/courses/by-id-2").first().body, R"({"id":"ssc-foundation-2026","userId":"u-1"})");

    const QVariantMap course = page->course();
    EXPECT_EQ(course.value("title").toString(), "SSC Foundation 2026");
    EXPECT_EQ(course.value("teacher").toString(), "Anita Rao");
    EXPECT_EQ(course.value("moreTeachers").toString(), "+2");
    EXPECT_TRUE(course.value("hasTimeTable").toBool());
    EXPECT_TRUE(course.value("hasIntro").toBool());
    EXPECT_TRUE(course.value("enrolled").toBool());
    // The test list has a request of its own, which can end after the outline. Its tab is
    // therefore waited for and not expected at once.
    test_env::wait(until([&] { return labels(*page).contains("Tests"); }));
    EXPECT_EQ(labels(*page), (QStringList{"Overview", "Content", "Tests", "Groups"})); // the sample course has three groups
    // Two tabs were added to the bar, and the selection has stayed where it was.
    EXPECT_EQ(currentLabel(*page), "Content");
    EXPECT_EQ(page->suggestedClass().value("heading").toString(), "Continue Learning");
    // The text compared with is the one shown until the counts are known; any other text means
    // that they have arrived.
    test_env::wait(until([&] { return page->scheduleSubtitle() != "Upcoming · Live · Previous"; }));
    EXPECT_EQ(page->scheduleSubtitle(), "1 upcoming · 2 today");
    EXPECT_EQ(service.requestsTo("/api/courses/ssc-foundation-2026/class-tabs").first().body, R"({"tab":"today","limit":1})");

    const QVariantList topics = page->topics();
    ASSERT_FALSE(topics.isEmpty());
    // Each part of the line has its own number and its own singular or plural, as "4 classes" and
    // "1 PDF" show.
    EXPECT_EQ(topics.first().toMap().value("meta").toString(), "4 classes · 1 PDF · 1 watched");
    EXPECT_EQ(topics.first().toMap().value("newText").toString(), "1 new");
}

TEST_F(CoursePageStateTest, ProgressIsTruncatedAndClampedToAWholePercent)
{
    // 99.6 shows as 99, since rounding up would claim a finished course. 150 and -3 are brought
    // back to the ends of the range, and 40 passes unchanged.
    const struct {
        QJsonValue sent;
        int shown;
    } cases[] = {{99.6, 99}, {150, 100}, {-3, 0}, {40, 40}};
    for (const auto &row : cases) {
        service.on("POST", "/api/course-progress",
                   Reply::json(QJsonObject{{"state", 200},
                                           {"data", QJsonObject{{"watchTime", 10}, {"progressPercentage", row.sent}, {"completed", 2},
                                                                {"total", 5}, {"batch_rank", 3}, {"level", "Beginner"}}}}));
        NewBatchDetailsPageState *page = open(sampleCourse);
        const auto &stream = CourseDetailViewModel::getInstance().courseBatchData;
        // An error ends the wait too. A record that fails to parse is then reported with its text
        // by the next line, and does not sit out the time limit.
        test_env::wait(until([&] { return stream.latest() && (stream.latest()->value || stream.latest()->isError()); }));
        ASSERT_FALSE(stream.latest()->isError()) << stream.latest()->error->toStdString();
        EXPECT_EQ(page->progress().value("percent").toInt(), row.shown) << row.sent.toDouble();
        // The count comes from "completed" and "total" and not from the percentage, so it stays
        // the same in all four rows.
        EXPECT_EQ(page->progress().value("count").toString(), "2 / 5 classes");
        pages.clear();
        // Without this, the stream could still hold the last row's value, and the next wait would
        // end before the new answer.
        CourseDetailViewModel::getInstance().clearCourseDetails();
    }
}

TEST_F(CoursePageStateTest, AVanishedTabMovesTheSelectionByIdAndTestsAreSelectedWhenAskedFor)
{
    const QByteArray tests = fake_api::FakeApiService::fixture("service/api/courses/ssc-foundation-2026/tests.json");
    // The first answer brings the sample tests and the second an empty list, so the Tests tab
    // appears and then goes away.
    service.onSequence("GET", "/api/courses/ssc-foundation-2026/tests",
                       {Reply::json(parse(tests)),
                        Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"topics", QJsonArray()}}}})});
    // The 3 asks for Tests by a fixed number, not by its place in the bar: with all four tabs
    // shown, Tests stands at index 2 and Groups at index 3. The wish is kept until the tab exists.
    NewBatchDetailsPageState *page = open(sampleCourse, 3);
    EXPECT_EQ(currentLabel(*page), "Content") << "Tests is not there before the view model reports tests";
    test_env::wait(until([&] { return currentLabel(*page) == "Tests"; }));

    // Fetches the test list a second time and takes the empty answer. Awaiting it still leaves the
    // tabs to be checked through until(), as the page follows the view model's streams.
    test_env::wait(CourseDetailViewModel::getInstance().getAndMergeExerciseList());
    test_env::wait(until([&] { return !labels(*page).contains("Tests"); }));
    EXPECT_EQ(currentLabel(*page), "Content");

    // Without content the selection falls back to Overview.
    CourseDetailViewModel::getInstance().hasContentStream.add(false);
    EXPECT_EQ(labels(*page).first(), "Overview");
    EXPECT_FALSE(labels(*page).contains("Content"));
    EXPECT_EQ(currentLabel(*page), "Overview");
}

// A screen reads the tab when it binds, before the page starts, and follows
// the change signal: the tab asked for reaches it even when the course's tabs
// stay the ones it started with.
TEST_F(CoursePageStateTest, TheTabAskedForReachesWhatTheScreenBoundBeforeTheStart)
{
    // The three cases are Overview, Content and no tab at all; the last is an invalid variant and
    // is expected to act like Content.
    for (const QVariant &asked : {QVariant(0), QVariant(1), QVariant()}) {
        SCOPED_TRACE(asked.toString().toStdString());
        CourseDetailViewModel::getInstance().clearCourseDetails();
        // open() cannot be used here, because it starts the page before anything could be bound to
        // it.
        auto page = std::make_unique<NewBatchDetailsPageState>();
        page->setCourseId(sampleCourse);
        page->setInitialTabIndex(asked);
        // Plays the part of a QML binding: the value is read once and after that changes only when
        // the signal arrives. A page that switched its tab without emitting would leave this copy
        // behind.
        int bound = page->currentTabId();
        QObject::connect(page.get(), &NewBatchDetailsPageState::tabsChanged, page.get(),
                         [&bound, state = page.get()] { bound = state->currentTabId(); });
        page->start();
        // An invalid variant does not equal QVariant(0), so the case without a tab takes the
        // second branch.
        const int expected = asked == QVariant(0) ? NewBatchDetailsPageState::overviewTab : NewBatchDetailsPageState::contentTab;
        EXPECT_EQ(page->currentTabId(), expected);
        // Checked straight after start(), and again once the course has loaded, since both moments
        // can change the tabs.
        EXPECT_EQ(bound, page->currentTabId());
        test_env::wait(until([&] { return page->loaded(); }));
        EXPECT_EQ(bound, page->currentTabId());
        pages.push_back(std::move(page));
    }
}

TEST_F(CoursePageStateTest, AFolderThatVanishedOffersTheWayBackToAllFolders)
{
    serveCourses({{"folder-course", true}});
    service.on("GET", "/api/courses/folder-course/folder", [](const fake_api::RecordedRequest &request) {
        // The top level is asked for without a path, so it keeps working while any folder below it
        // answers 404.
        if (request.query.hasQueryItem("path"))
            return Reply::status(404, QJsonObject{{"msg", "Folder not found"}});
        const QJsonArray folders{QJsonObject{{"name", "Algebra"}, {"videos", 2}},
                                 QJsonObject{{"name", "Old"}, {"videos", 1}, {"pdfs", 1}}};
        return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"folders", folders}}}});
    });
    NewBatchDetailsPageState *page = open("folder-course");
    test_env::wait(until([&] { return page->folder().value("status") == "ready"; }));
    EXPECT_TRUE(page->folderView());
    const QVariantList rows = page->folder().value("rows").toList();
    ASSERT_EQ(rows.size(), 2);
    // The service counts "videos", and the row calls them classes. A count of one takes the
    // singular in both parts.
    EXPECT_EQ(rows.at(1).toMap().value("meta").toString(), "1 class · 1 PDF");

    page->enterFolder("Algebra");
    // "gone" is a status of its own, apart from a plain failure, because a retry of the same path
    // could not help.
    test_env::wait(until([&] { return page->folder().value("status") == "gone"; }));
    EXPECT_EQ(page->folder().value("backName").toString(), "Algebra");
    EXPECT_EQ(page->sheetKind(), "") << "a failed fetch goes down so the level shows its failure";

    // From a vanished folder the reload does not repeat the failed path but goes to the top level,
    // as the empty path below confirms.
    page->reloadContent();
    test_env::wait(until([&] { return page->folder().value("status") == "ready"; }));
    EXPECT_TRUE(page->folder().value("path").toStringList().isEmpty());
}

TEST_F(CoursePageStateTest, APageGetsItsCourseAndFolderBackAfterAnotherPageTookTheViewModel)
{
    serveCourses({{"course-a", true}, {"course-b", false}});
    service.on("GET", "/api/courses/course-a/folder", [](const fake_api::RecordedRequest &request) {
        const bool inside = request.query.hasQueryItem("path");
        // Unit 1 holds a folder next to its class. This makes it a level of the list, with a path
        // to come back to; the folders without subfolders in the sheet test open a sheet instead.
        QJsonObject data = inside ? QJsonObject{{"classes", QJsonArray{QJsonObject{{"classId", "a-1"}, {"title", "Inside"}}}},
                                                {"folders", QJsonArray{QJsonObject{{"name", "Deeper"}}}}}
                                  : QJsonObject{{"folders", QJsonArray{QJsonObject{{"name", "Unit 1"}, {"videos", 1}},
                                                                       QJsonObject{{"name", "Unit 2"}}}}};
        return Reply::json(QJsonObject{{"state", 200}, {"data", data}});
    });
    auto &vm = CourseDetailViewModel::getInstance();
    NewBatchDetailsPageState *first = open("course-a");
    test_env::wait(until([&] { return first->folder().value("status") == "ready"; }));
    first->enterFolder("Unit 1");
    // Both parts are needed, because the status was already "ready" for the top level before the
    // folder was entered.
    test_env::wait(until([&] { return vm.folderPath() == QStringList{"Unit 1"} && first->folder().value("status") == "ready"; }));

    // The covered call comes before the second page opens, in the order in which the first page
    // would lose the shared view model.
    first->onCovered();
    NewBatchDetailsPageState *second = open("course-b");
    test_env::wait(until([&] { return second->loaded() && second->contentStatus() == "ready"; }));
    EXPECT_NE(first->course().value("title").toString(), "Course course-b")
        << "a record of another course never lands on this page";
    EXPECT_FALSE(first->loaded()) << "the other page cleared the shared view model";
    // Destroys the second page, so its pointer must not be used after this. The view model is left
    // with course-b, which is what the first page has to cope with.
    pages.pop_back();

    // Forgets the requests made so far, so the count below covers the return alone.
    service.clearRecords();
    // The page notices that the view model holds another course, loads its own again and then
    // walks back to its folder. Each of the three conditions in the wait covers one of these
    // steps.
    first->onUncovered();
    test_env::wait(until([&] { return first->loaded() && vm.folderPath() == QStringList{"Unit 1"}
                                      && first->folder().value("status") == "ready"; }));
    // One request: the return loads the course record once, although the folder is restored after
    // it.
    EXPECT_EQ(service.requestsTo("/api/courses/by-id-2").size(), 1);
    EXPECT_EQ(vm.courseListItem().courseId, "course-a");
    EXPECT_EQ(first->folder().value("backName").toString(), "Unit 1");
}

TEST_F(CoursePageStateTest, AClassOpensThePlayerWithTheNextAndOpenNextPlaysIt)
{
    NewBatchDetailsPageState *page = open(sampleCourse);
    test_env::wait(until([&] { return page->contentStatus() == "ready"; }));
    page->openTopic("topic-number-system");
    test_env::wait(until([&] { return page->sheetStatus() == "ready"; }));
    // The topic's classes sit behind their sub-topic rows.
    page->openSubTopic("sub-divisibility");
    const QVariantList rows = page->sheetRows();
    QStringList ids;
    // The sheet may mix kinds of rows, so only class rows are gathered.
    for (const QVariant &row : rows)
        if (row.toMap().value("kind") == "class") ids.append(row.toMap().value("id").toString());
    // With fewer than two classes there could be no class that follows, and the rest of the test
    // would have nothing to open.
    ASSERT_GE(ids.size(), 2);

    // The first playable class of the topic and the one after it.
    QString firstId;
    for (const QString &id : ids) {
        const ClassItemPtr item = page->findClass(id);
        // A class counts as playable here with a recording or with a stream status. The one chosen
        // must also have a successor, which is asserted below.
        if (item && (item->hasPlayback || item->streamStatus)) {
            firstId = id;
            break;
        }
    }
    ASSERT_FALSE(firstId.isEmpty());
    const ClassItemPtr first = page->findClass(firstId);
    const ClassItemPtr next = CourseDetailViewModel::getInstance().nextClassAfter(*first);
    ASSERT_TRUE(next);

    // The task runs up to the open player and then stays suspended until the player's route is
    // popped. It is kept in a variable and not awaited yet, since waiting here would block the
    // test before it could pop anything.
    auto chain = page->handleWatchClass(first);
    test_env::wait(until([] { return appRouter().currentRouteName() == "VideoPlayerRoute"; }));
    const auto *args = appRouter().top()->record.argsAs<VideoPlayerRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(*args->classId, firstId);
    EXPECT_EQ(args->courseId, std::optional<QString>(sampleCourse));
    ASSERT_EQ(args->nextClassList.size(), 1);
    EXPECT_EQ(args->nextClassList.first()->classId, next->id);
    // Calling an empty std::function would throw, so the callback is asserted first.
    ASSERT_TRUE(args->onMarkAsCompleteChanged);
    // Calls back as the player would. The flag shows up on the object found through the page, so
    // the two hold the same class and not copies.
    args->onMarkAsCompleteChanged(true);
    EXPECT_TRUE(first->isManualCompleted) << "the row shares the class the player marked";

    // The result given to pop() is what steers the suspended task: "openNext" makes it open the
    // following class, while a pop without a result ends it.
    appRouter().pop(QStringLiteral("openNext"));
    // Both players have the same route name, so the class id is what tells the second from the
    // first. The route on top is checked for null, as the switch passes through a pop.
    test_env::wait(until([&] {
        const auto *top = appRouter().top();
        const auto *nextArgs = top ? top->record.argsAs<VideoPlayerRouteArgs>() : nullptr;
        return nextArgs && *nextArgs->classId == next->id;
    }));
    appRouter().pop();
    // Awaiting the task proves that the chain ends after the plain pop and does not open a third
    // player. A task can be moved but not copied, hence std::move.
    test_env::wait(std::move(chain));
    EXPECT_NE(appRouter().currentRouteName(), "VideoPlayerRoute");
}

TEST_F(CoursePageStateTest, AClassThatCannotPlayYetExplainsWhy)
{
    NewBatchDetailsPageState *page = open(sampleCourse);
    QStringList dialogs;
    QStringList toasts;
    // Both signals are recorded by their second argument, the text. Collecting them in lists also
    // shows a message that came twice or came unasked.
    QObject::connect(page, &NewBatchDetailsPageState::refreshDialogRequested, page,
                     [&](const QString &, const QString &text) { dialogs.append(text); });
    QObject::connect(page, &NewBatchDetailsPageState::toast, page, [&](const QString &, const QString &text) { toasts.append(text); });
    const QString routeBefore = appRouter().currentRouteName();

    // Builds a class from the two values the decision depends on. The id is the same throughout,
    // as none of these classes is looked up.
    auto make = [](std::optional<RoomStatus> status, bool playback) {
        auto item = std::make_shared<ClassItem>();
        item->id = QStringLiteral("c-x");
        item->streamStatus = status;
        item->hasPlayback = playback;
        return item;
    };
    // A recording is present in this case and the next, yet the status decides: processing gives a
    // toast, preparing gives the dialog. The third case has neither a status nor a recording and
    // gets the same dialog.
    test_env::wait(page->handleWatchClass(make(RoomStatus::processing, true)));
    EXPECT_EQ(toasts, QStringList{"Stream is processing check back later for recordings"});
    test_env::wait(page->handleWatchClass(make(RoomStatus::preparing, true)));
    test_env::wait(page->handleWatchClass(make(std::nullopt, false)));
    EXPECT_EQ(dialogs, (QStringList{"This class will be live soon", "This class will be live soon"}));
    // This class has ended and has a recording, so its refreshing flag is what is left to hold it
    // back from opening the player.
    auto refreshing = make(RoomStatus::ended, true);
    refreshing->isRefreshing = true;
    test_env::wait(page->handleWatchClass(refreshing));
    EXPECT_EQ(appRouter().currentRouteName(), routeBefore) << "none of these opens the player";

    // The current time is passed in, so the text is compared against one fixed moment: one day
    // ahead reads as a promise, one day back as a missed date. Only the beginning is checked,
    // because the rest holds the date.
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_TRUE(NewBatchDetailsPageState::dialogText(now.addDays(1), now).startsWith("This class will be live on "));
    EXPECT_TRUE(NewBatchDetailsPageState::dialogText(now.addDays(-1), now).startsWith("This class was supposed to be live on "));
}

TEST_F(CoursePageStateTest, WatchProgressOfAClass)
{
    // 30 of 120 gives 25%, and 500 of 120 stops at 100%. A missing position counts as zero, but a
    // missing or zero duration gives no text at all, as there is nothing to divide by.
    const struct {
        std::optional<double> duration;
        std::optional<qint64> position;
        QString text;
    } cases[] = {{std::nullopt, 30, ""}, {0, 30, ""}, {120, 30, "25%"}, {120, 500, "100%"}, {120, std::nullopt, "0%"}};
    for (const auto &row : cases) {
        ClassItem item;
        item.duration = row.duration;
        item.videoPosition = row.position;
        EXPECT_EQ(NewBatchDetailsPageState::classRow(item).value("progressText").toString(), row.text);
    }
    ClassItem watched;
    // The smallest position above zero turns "Watch" into "Resume". No duration is needed for
    // that.
    watched.videoPosition = 1;
    EXPECT_EQ(NewBatchDetailsPageState::classRow(watched).value("watchLabel").toString(), "Resume");
    watched.videoPosition = 0;
    EXPECT_EQ(NewBatchDetailsPageState::classRow(watched).value("watchLabel").toString(), "Watch");
    // The duration is in seconds, and 59 of them do not make a whole minute.
    watched.duration = 59;
    EXPECT_EQ(NewBatchDetailsPageState::classRow(watched).value("meta").toString(), "") << "under a minute shows no minutes";
}

TEST_F(CoursePageStateTest, CourseRecordPartsAreReadStrictly)
{
    // Missing parts are allowed where the record can do without them, but a part that is present
    // must have the right shape. An FAQ entry with just a question fails, as do a string in place
    // of the intro video, a total sent as "2" and a state sent as text. An answer with state 404
    // and no data parses, since the service uses it to report an error.
    const struct {
        const char *json;
        bool fails;
    } cases[] = {
        {R"({"state":200,"data":{"id":"c","title":"T","introVideo":{"id":"i","url":"u"},"timeTable":[{"topic":"A"}]}})", false},
        {R"({"state":200,"data":{"id":"c","title":"T","faq":[{"question":"Q"}]}})", true},
        {R"({"state":200,"data":{"id":"c","introVideo":"x"}})", true},
        {R"({"state":200,"data":{"id":"c","progressStats":{"watchTime":{"completed":1,"total":"2","unit":"h","icon":"i","color":"#fff"}}}})", true},
        {R"({"state":200,"data":{"id":"c","title":"T","courseHighlights":[{"title":"A","content":"B","icon":"i","color":"#123456"}]}})", false},
        {R"({"state":"200"})", true},
        {R"({"state":404,"msg":"gone"})", false},
    };
    for (const auto &row : cases) {
        // The flag is compared with the table after the catch, so both directions are covered: an
        // exception where none is due, and none where one is due.
        bool failed = false;
        try {
            CourseDetailsResponse::fromJson(parse(row.json));
        } catch (const std::exception &) {
            failed = true;
        }
        EXPECT_EQ(failed, row.fails) << row.json;
    }
    // The first row is parsed again for its values. Its timetable entry has no time, which reads
    // as an empty string and not as a failure.
    const auto ok = CourseDetailsResponse::fromJson(parse(cases[0].json));
    ASSERT_TRUE(ok.data);
    EXPECT_EQ(ok.data->timeTableArray.first().time, "");
    EXPECT_EQ(ok.data->introVideo->url, std::optional<QString>("u"));
    ProgressItem item;
    item.color = QStringLiteral("#16A34A");
    // The service sends colours as text, and the feature made from the item holds a QColor.
    EXPECT_EQ(ProgressFeature::fromJson(item).color, QColor("#16A34A"));
}

// --- The certificate card, the topic sheet, the class tests sheet, the
// banner button tones, the busy mark and the folder rows.

TEST_F(CoursePageStateTest, TheCertificateDecidesTheStickyCardItsFigureAndItsHint)
{
    // A card is shown for an eligible certificate and for an issued one with a usable PDF address;
    // a blank address counts as none. The percentage is the certificate's own progress if it has
    // one, cut and limited like the course's: 99.6 gives 99 and 150 gives 100. Without it the 40
    // of the progress record stands.
    const struct {
        const char *certificate; // JSON, or "" for none
        bool card;
        bool shownOnOverview;
        int percent; // the course-progress record says 40
        const char *hint;
    } cases[] = {
        {"", false, false, 40, ""},
        {R"({"state": "ineligible", "reason": "incomplete"})", false, false, 40, "Reach 100% to unlock your certificate"},
        {R"({"state": "ineligible", "reason": "claims_closed", "progress": 99.6})", false, false, 99,
         "Your certificate will be ready to claim soon."},
        {R"({"state": "eligible", "progress": 150})", true, true, 100, ""},
        {R"({"state": "issued", "pdfUrl": "https://cdn.example.invalid/c.pdf"})", true, true, 40, ""},
        {R"({"state": "issued", "pdfUrl": " "})", false, false, 40, ""},
    };
    for (const auto &row : cases) {
        QJsonObject record = courseRecord(sampleCourse, false);
        // An empty string in the table means that the record gets no certificate key at all, which
        // is different from an empty certificate.
        if (*row.certificate) record.insert("certificate", parse(row.certificate));
        service.on("POST", "/api/courses/by-id-2", Reply::json(QJsonObject{{"state", 200}, {"data", record}}));
        service.on("POST", "/api/course-progress",
                   Reply::json(QJsonObject{{"state", 200},
                                           {"data", QJsonObject{{"watchTime", 10}, {"progressPercentage", 40}, {"completed", 2},
                                                                {"total", 5}, {"batch_rank", 3}, {"level", "Beginner"}}}}));
        // Tab 0 is asked for because Overview is where the certificate decides about the sticky
        // card. On Content the card shows in all rows of the table.
        NewBatchDetailsPageState *page = open(sampleCourse, 0);
        const auto &stream = CourseDetailViewModel::getInstance().courseBatchData;
        // The percentage draws on two answers, the course record and the progress record, so both
        // must be in before it is read.
        test_env::wait(until([&] { return page->loaded() && stream.latest() && (stream.latest()->value || stream.latest()->isError()); }));
        ASSERT_FALSE(stream.latest()->isError()) << stream.latest()->error->toStdString();
        EXPECT_EQ(page->certificateCard().value("shown").toBool(), row.card) << row.certificate;
        EXPECT_EQ(currentLabel(*page), "Overview");
        EXPECT_EQ(page->stickyShown(), row.shownOnOverview) << row.certificate;
        EXPECT_EQ(page->progress().value("percent").toInt(), row.percent) << row.certificate;
        EXPECT_EQ(page->progress().value("hint").toString(), QString::fromUtf8(row.hint)) << row.certificate;
        // Selecting a tab by id takes effect at once, so the check needs no wait.
        page->selectTabId(NewBatchDetailsPageState::contentTab);
        EXPECT_TRUE(page->stickyShown()) << "the progress card shows on Content";
        pages.clear();
        CourseDetailViewModel::getInstance().clearCourseDetails();
    }
}

TEST_F(CoursePageStateTest, AClaimableCertificateOpensTheClaimAndTheCardIsRefreshedOnReturn)
{
    QJsonObject record = courseRecord(sampleCourse, false);
    record.insert("certificate", QJsonObject{{"state", "eligible"}});
    service.on("POST", "/api/courses/by-id-2", Reply::json(QJsonObject{{"state", 200}, {"data", record}}));
    const QString certificatePath = "/api/courses/" + sampleCourse + "/certificate";
    // The first refresh finds the certificate issued, with blanks around its address, and the
    // second one fails.
    service.onSequence("GET", certificatePath,
                       {Reply::json(QJsonObject{{"state", 200},
                                                {"data", QJsonObject{{"state", "issued"}, {"code", "ZV-7"},
                                                                     {"pdfUrl", " https://cdn.example.invalid/c.pdf "}}}}),
                        Reply::json(QJsonObject{{"state", 500}, {"msg", "down"}})});
    NewBatchDetailsPageState *page = open(sampleCourse);
    test_env::wait(until([&] { return page->loaded(); }));
    EXPECT_FALSE(page->certificateCard().value("issued").toBool());

    // The certificate screens come with their own subsystem: the card names
    // the route it opens.
    std::optional<PageRouteInfo> route = page->certificateRoute();
    ASSERT_TRUE(route);
    EXPECT_EQ(route->routeName(), "CertificateClaimRoute");
    const auto *claim = route->argsAs<CertificateClaimRouteArgs>();
    ASSERT_TRUE(claim);
    EXPECT_EQ(*claim->courseId, sampleCourse);
    EXPECT_EQ(*claim->courseTitle, "Course " + sampleCourse);

    // Coming back to the page is what sets off the refresh, because the claim may have changed the
    // certificate in the meantime.
    page->onUncovered();
    test_env::wait(until([&] { return page->certificateCard().value("issued").toBool(); }));
    // The old value described the claim, so it is asked for again: the same card now leads to the
    // view of the certificate.
    route = page->certificateRoute();
    ASSERT_TRUE(route);
    EXPECT_EQ(route->routeName(), "CertificateViewRoute");
    const auto *view = route->argsAs<CertificateViewRouteArgs>();
    ASSERT_TRUE(view);
    // The blanks sent around the address are gone by the time it reaches the route.
    EXPECT_EQ((*view->certificate)->pdfUrl, "https://cdn.example.invalid/c.pdf");
    EXPECT_EQ((*view->certificate)->code, "ZV-7");

    // A refresh that fails keeps the card it had.
    page->onUncovered();
    // A recorded request does not mean a handled answer. One more refresh is therefore awaited to
    // its end before the card is read.
    test_env::wait(until([&] { return service.requestsTo(certificatePath).size() == 2; }));
    test_env::wait(page->refreshCertificate());
    EXPECT_TRUE(page->certificateCard().value("issued").toBool());
}

TEST_F(CoursePageStateTest, ACourseWithoutACertificateAsksForNone)
{
    service.on("POST", "/api/courses/by-id-2", Reply::json(QJsonObject{{"state", 200}, {"data", courseRecord(sampleCourse, false)}}));
    NewBatchDetailsPageState *page = open(sampleCourse);
    test_env::wait(until([&] { return page->loaded(); }));
    // Awaiting the refresh makes the empty list below meaningful: the call has ended, so a request
    // it made would have been recorded.
    test_env::wait(page->refreshCertificate());
    EXPECT_TRUE(service.requestsTo("/api/courses/" + sampleCourse + "/certificate").isEmpty());
}

TEST_F(CoursePageStateTest, TheTopicSheetGroupsSubTopicsSearchesAndSwitchesToPdfs)
{
    NewBatchDetailsPageState *page = open(sampleCourse);
    test_env::wait(until([&] { return page->contentStatus() == "ready"; }));
    page->openTopic("topic-number-system");
    test_env::wait(until([&] { return page->sheetStatus() == "ready"; }));
    // Turns each row into one short text, "kind:id", with "@name" added if the row carries its
    // sub-topic's name. Sub-topic rows have no "id" and are named by their "subTopicKey". One
    // comparison of lists then covers order, kind and number of rows.
    auto keys = [&] {
        QStringList out;
        for (const QVariant &row : page->sheetRows()) {
            const QVariantMap map = row.toMap();
            out.append(map.value("kind").toString() + ":" + map.value("id", map.value("subTopicKey")).toString()
                       + (map.contains("subTopicName") ? "@" + map.value("subTopicName").toString() : QString()));
        }
        return out;
    };
    // Without a query the topic shows just its sub-topics, and the classes behind them stay
    // hidden.
    EXPECT_EQ(keys(), (QStringList{"subTopic:sub-divisibility", "subTopic:sub-hcf"}));
    // No new classes in the row: nothing before its meta, so no dot leads it.
    EXPECT_EQ(page->sheetRows().first().toMap().value("meta").toString(), "2 classes · 1 watched");
    EXPECT_EQ(page->sheetTitle(), "Number System");
    // The outline says 3; the sheet lists 4, as its Classes chip says.
    EXPECT_EQ(page->sheetSubtitle(), "4 classes · 1 PDF");
    // The Classes and PDFs tabs are offered because the topic has both. The counts are those of
    // the whole topic, whatever rows are listed.
    EXPECT_TRUE(page->sheetHasBothTabs());
    EXPECT_EQ(page->sheetClassCount(), 4);
    EXPECT_EQ(page->sheetPdfCount(), 1);

    // Blanks at the ends and letter case do not matter, and the words may stand in any order with
    // any space between them. "part   divisibility" finds the titles like "Divisibility rules,
    // part 1" but not the sub-topic, whose name lacks "part". Classes found by a search carry
    // their sub-topic's name, as they are listed outside it. The empty text quotes the query
    // without its blanks.
    const struct {
        const char *query;
        QStringList rows;
        const char *empty;
    } searches[] = {
        {"  DIVISIBILITY ", {"subTopic:sub-divisibility", "class:class-div-1@Divisibility", "class:class-div-2@Divisibility"}, ""},
        {"part   divisibility", {"class:class-div-1@Divisibility", "class:class-div-2@Divisibility"}, ""},
        {" zzz ", {}, "No subtopics or classes match \"zzz\""},
    };
    for (const auto &row : searches) {
        page->setSheetQuery(QString::fromUtf8(row.query));
        EXPECT_EQ(keys(), row.rows) << row.query;
        if (*row.empty) EXPECT_EQ(page->sheetEmptyText(), QString::fromUtf8(row.empty));
    }

    // A sub-topic opens as a page of its own; its query starts empty and the
    // topic page's comes back with it.
    page->setSheetQuery("divisibility");
    page->openSubTopic("sub-divisibility");
    EXPECT_TRUE(page->sheetBackShown());
    EXPECT_EQ(page->sheetQuery(), "");
    EXPECT_EQ(page->sheetTitle(), "Divisibility");
    EXPECT_EQ(page->sheetSubtitle(), "Number System · 2 classes");
    // The sub-topic page lists classes alone, so it has no tabs, and its rows need no sub-topic
    // name.
    EXPECT_FALSE(page->sheetHasBothTabs());
    EXPECT_EQ(keys(), (QStringList{"class:class-div-1", "class:class-div-2"}));
    page->setSheetQuery("zzz");
    EXPECT_EQ(page->sheetEmptyText(), "No classes match \"zzz\"");
    page->closeSubTopic();
    EXPECT_FALSE(page->sheetBackShown());
    EXPECT_EQ(page->sheetQuery(), "divisibility");
    EXPECT_EQ(page->sheetTitle(), "Number System");

    // The restored query has to be cleared first, or it would also filter the PDFs.
    page->setSheetQuery("");
    page->pickPdfs(true);
    EXPECT_TRUE(page->sheetShowsPdfs());
    EXPECT_EQ(keys(), (QStringList{"pdf:pdf-number-system-sheet"}));
    page->setSheetQuery("x");
    EXPECT_EQ(page->sheetEmptyText(), "No PDFs match \"x\"");
    // Closing the sheet also puts it back on classes, so the next topic does not open on PDFs.
    page->closeSheet();
    EXPECT_FALSE(page->sheetShowsPdfs());
}

TEST_F(CoursePageStateTest, AFolderSheetPutsItsPdfsOnATabAndAPdfOnlyFolderOpensOnThem)
{
    serveCourses({{"folder-course", true}});
    // One handler serves three levels by the path in the query: none for the top, "Mixed" for
    // classes with PDFs, and anything else, here "Notes", for a PDF alone.
    service.on("GET", "/api/courses/folder-course/folder", [](const fake_api::RecordedRequest &request) {
        const QString path = request.query.queryItemValue("path");
        QJsonObject data;
        if (path.isEmpty())
            data = QJsonObject{{"folders", QJsonArray{QJsonObject{{"name", "Mixed"}}, QJsonObject{{"name", "Notes"}}}}};
        else if (path.contains("Mixed"))
            data = QJsonObject{{"classes", QJsonArray{QJsonObject{{"classId", "m-1"}, {"title", "Ratio basics"}},
                                                      QJsonObject{{"classId", "m-2"}, {"title", "Ratio drills"}},
                                                      QJsonObject{{"classId", "m-3"}, {"title", "Mixtures"}}}},
                               {"pdfs", QJsonArray{QJsonObject{{"id", "p-1"}, {"title", "Ratio sheet"}},
                                                   QJsonObject{{"id", "p-2"}, {"title", "Mixture sheet"}}}}};
        else
            data = QJsonObject{{"pdfs", QJsonArray{QJsonObject{{"id", "p-9"}, {"title", "Formula book"}}}}};
        return Reply::json(QJsonObject{{"state", 200}, {"data", data}});
    });
    NewBatchDetailsPageState *page = open("folder-course");
    test_env::wait(until([&] { return page->folder().value("status") == "ready"; }));
    // The offset of 40 would be saved if the list moved a level down. Mixed has no folders inside,
    // so a sheet opens over the list and nothing is saved.
    page->enterFolder("Mixed", 40);
    test_env::wait(until([&] { return page->sheetKind() == "folder" && page->sheetStatus() == "ready"; }));
    EXPECT_EQ(page->savedOffsetCount(), 0) << "a folder of classes opens the sheet, the list stays";
    EXPECT_EQ(page->sheetSubtitle(), "3 classes · 2 PDFs");
    EXPECT_TRUE(page->sheetHasBothTabs());
    EXPECT_FALSE(page->sheetShowsPdfs()) << "classes first";
    EXPECT_EQ(page->sheetRows().size(), 3);
    // Matches "Ratio basics" and "Ratio drills" but not "Mixtures".
    page->setSheetQuery("ratio");
    EXPECT_EQ(page->sheetRows().size(), 2);
    // The query stays when the tab changes: "ratio" now filters the two PDFs and leaves "Ratio
    // sheet".
    page->pickPdfs(true);
    ASSERT_EQ(page->sheetRows().size(), 1);
    EXPECT_EQ(page->sheetRows().first().toMap().value("key").toString(), "pdf:p-1");
    page->setSheetQuery("nothing");
    EXPECT_EQ(page->sheetEmptyText(), "No PDFs match \"nothing\"");
    page->closeSheet();

    // Notes opens on its PDFs without pickPdfs() being called, and it has no tabs, since there are
    // no classes to switch to.
    page->enterFolder("Notes", 0);
    test_env::wait(until([&] { return page->sheetKind() == "folder" && page->sheetStatus() == "ready"; }));
    EXPECT_FALSE(page->sheetHasBothTabs());
    EXPECT_TRUE(page->sheetShowsPdfs()) << "a folder of PDFs only lists them";
    EXPECT_EQ(page->sheetSubtitle(), "1 PDF");
    page->closeSheet();
}

TEST_F(CoursePageStateTest, AFolderRowFetchesOneAtATimeAndLevelsKeepTheirScrollOffsets)
{
    serveCourses({{"folder-course", true}});
    // Every level holds a folder, so each step goes down the list and none of them opens a sheet.
    // A path that contains "Deeper" is the second level, any other path the first.
    service.on("GET", "/api/courses/folder-course/folder", [](const fake_api::RecordedRequest &request) {
        const QString path = request.query.queryItemValue("path");
        QJsonObject data;
        if (path.isEmpty())
            data = QJsonObject{{"folders", QJsonArray{QJsonObject{{"name", "Unit 1"}}, QJsonObject{{"name", "Unit 2"}}}}};
        else if (!path.contains("Deeper"))
            data = QJsonObject{{"folders", QJsonArray{QJsonObject{{"name", "Deeper"}}}}};
        else
            data = QJsonObject{{"folders", QJsonArray{QJsonObject{{"name", "Deepest"}}}}};
        return Reply::json(QJsonObject{{"state", 200}, {"data", data}});
    });
    auto &vm = CourseDetailViewModel::getInstance();
    NewBatchDetailsPageState *page = open("folder-course");
    test_env::wait(until([&] { return page->folder().value("status") == "ready"; }));
    int entered = 0;
    // Counts the moves down the list, which is what shows that the second tap was dropped and not
    // just overtaken.
    QObject::connect(page, &NewBatchDetailsPageState::folderEntered, page, [&] { ++entered; });

    // The folder is marked as pending at once, before any answer. That mark is what makes the page
    // ignore the tap on Unit 2.
    page->enterFolder("Unit 1", 120);
    EXPECT_EQ(page->pendingFolder(), "Unit 1");
    page->enterFolder("Unit 2", 300);
    test_env::wait(until([&] { return vm.folderPath() == QStringList{"Unit 1"} && page->pendingFolder().isEmpty(); }));
    EXPECT_EQ(entered, 1) << "the second tap came while the first folder was fetched";
    test_env::wait(until([&] { return page->folder().value("status") == "ready"; }));
    // Two levels down there are two offsets, 120 for the top level and 60 for Unit 1.
    page->enterFolder("Deeper", 60);
    test_env::wait(until([&] { return vm.folderPath() == QStringList({"Unit 1", "Deeper"}); }));
    EXPECT_EQ(page->savedOffsetCount(), 2);

    // Leaving gives back the offset of the level returned to, last in and first out: 60 for Unit 1
    // and then 120 for the top. The path follows later, so it is waited for before the next step
    // up.
    EXPECT_EQ(page->leaveFolder(), 60);
    test_env::wait(until([&] { return vm.folderPath() == QStringList{"Unit 1"}; }));
    EXPECT_EQ(page->leaveFolder(), 120);
    test_env::wait(until([&] { return vm.folderPath().isEmpty(); }));
    // At the top there is no level to return to. The -1 tells this apart from 0, which is a valid
    // offset.
    EXPECT_EQ(page->leaveFolder(), -1) << "nothing above the top";
    EXPECT_EQ(page->savedOffsetCount(), 0);
}

TEST_F(CoursePageStateTest, AClassTestRowSaysWhatItHoldsAndWhatIsLeftToDo)
{
    auto test = [](const char *json) { return ClassTest::fromJson(parse(json)); };
    // The facts leave out what is missing or zero, so a series_time of 0 gives no minutes, and one
    // question or one mark takes the singular. For the button, the attempts come first: with 2 of
    // 2 used there is no label, even for a paused test. With attempts left, paused means "Resume"
    // and beats "Re-Attempt".
    const struct {
        const char *json;
        const char *facts;
        const char *startLabel;
    } cases[] = {
        {R"({"name": "Quiz", "id": "t", "totalQuestion": 1, "series_time": 0, "marks": 2.5})", "1 question · 2.5 marks", "Start Test"},
        {R"({"name": "Quiz", "id": "t", "totalQuestion": 20, "series_time": 20, "marks": 1})", "20 questions · 20 min · 1 mark", "Start Test"},
        {R"({"name": "Quiz", "id": "t"})", "", "Start Test"},
        {R"({"name": "Quiz", "id": "t", "isSeriesPaused": true})", "", "Resume"},
        {R"({"name": "Quiz", "id": "t", "isSeriesAttempted": true, "attemptedCount": 1, "maxAttemptedLimit": 2})", "", "Re-Attempt"},
        {R"({"name": "Quiz", "id": "t", "isSeriesAttempted": true, "attemptedCount": 1, "maxAttemptedLimit": 2, "isSeriesPaused": true})", "", "Resume"},
        {R"({"name": "Quiz", "id": "t", "isSeriesAttempted": true, "attemptedCount": 2, "maxAttemptedLimit": 2, "isSeriesPaused": true})", "", ""},
    };
    for (const auto &row : cases) {
        // The row is made by a static function from the test alone, so no page has to be open.
        const QVariantMap map = NewBatchDetailsPageState::classTestRow(test(row.json));
        EXPECT_EQ(map.value("facts").toString(), QString::fromUtf8(row.facts)) << row.json;
        EXPECT_EQ(map.value("startLabel").toString(), QString::fromUtf8(row.startLabel)) << row.json;
    }
}

TEST_F(CoursePageStateTest, TheClassTestsSheetListsAClassesTestsAndOpensTheAnalysisForTheCourse)
{
    NewBatchDetailsPageState *page = open(sampleCourse);
    test_env::wait(until([&] { return page->loaded() && page->contentStatus() == "ready"; }));
    // The topic is opened first, so that its classes are loaded by the time openClassTests() looks
    // them up by id.
    page->openTopic("topic-number-system");
    test_env::wait(until([&] { return page->sheetStatus() == "ready"; }));
    page->openClassTests("class-div-2", true);
    EXPECT_FALSE(page->classTests().value("open").toBool()) << "a class without tests has no sheet";
    page->openClassTests("class-div-1", true);
    // A snapshot taken while the sheet is open. The check after the analysis has opened reads
    // classTests() anew, because this copy would still say "open".
    const QVariantMap sheet = page->classTests();
    EXPECT_TRUE(sheet.value("open").toBool());
    EXPECT_EQ(sheet.value("title").toString(), "Divisibility rules, part 1");
    const QVariantList rows = sheet.value("rows").toList();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().toMap().value("facts").toString(), "20 questions · 20 min · 40 marks");

    page->openClassTestAnalysis("series-div-01");
    EXPECT_FALSE(page->classTests().value("open").toBool()) << "the sheet closes first";
    ASSERT_EQ(appRouter().currentRouteName(), "TestAnalysisScreen");
    // The id is read from the properties the screen was built with, so it is known to have reached
    // the screen and not just the call.
    EXPECT_EQ(appRouter().top()->built.properties.value("seriesId").toString(), "series-div-01");
    appRouter().pop();
}

TEST_F(CoursePageStateTest, TheButtonsOverTheBannerTurnDarkOverABrightPicture)
{
    // Paints the picture column by column, as the buttons sit at its left and right, so only the
    // horizontal position matters here.
    auto picture = [](int width, int height, std::function<QColor(int)> columnColour) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) image.setPixelColor(x, y, columnColour(x));
        return image;
    };
    // The first byte is the alpha: 0xDD is 221 of 255, a black that lets a little of the picture
    // through. fromRgba() keeps it, while a QColor made straight from the number would drop it.
    const QColor dark = QColor::fromRgba(0xDD000000);
    const QColor white = Qt::white;
    // All pictures are fitted to 400 by 225. The 640 by 360 one has the same proportions and loses
    // nothing. The 1000 by 200 one is scaled by 1.125 to a width of 1125, which cuts about 322 of
    // its own columns at each side, so its 300 bright ones are out of sight. The greys 128 and 100
    // stand on either side of the threshold.
    const struct {
        const char *name;
        QImage image;
        QColor back;
        QColor share;
    } cases[] = {
        {"bright under back, dark under share", picture(640, 360, [](int x) { return x < 320 ? QColor(Qt::white) : QColor(Qt::black); }), dark, white},
        {"grey above the threshold", picture(64, 36, [](int) { return QColor(128, 128, 128); }), dark, dark},
        {"grey below the threshold", picture(64, 36, [](int) { return QColor(100, 100, 100); }), white, white},
        // A wide picture is cropped at both sides: its bright left edge is not
        // under the back button.
        {"cover crop", picture(1000, 200, [](int x) { return x < 300 ? QColor(Qt::white) : QColor(Qt::black); }), white, white},
    };
    for (const auto &row : cases) {
        const auto tones = NewBatchDetailsPageState::buttonTones(row.image, QSizeF(400, 225), 10, 8);
        ASSERT_TRUE(tones) << row.name;
        EXPECT_EQ(tones->back, row.back) << row.name;
        EXPECT_EQ(tones->share, row.share) << row.name;
    }
    // Without a picture, or with a banner of no width, nothing can be measured. The result is
    // empty, and the caller is left to choose the colours.
    EXPECT_FALSE(NewBatchDetailsPageState::buttonTones(QImage(), QSizeF(400, 225), 10, 8));
    EXPECT_FALSE(NewBatchDetailsPageState::buttonTones(picture(8, 8, [](int) { return QColor(Qt::white); }), QSizeF(0, 225), 10, 8));
}

TEST_F(CoursePageStateTest, MarkingAClassBlocksTheNextChangeUntilTheServiceAnswered)
{
    const QJsonObject marked{{"message", "ok"},
                             {"data", QJsonObject{{"manualCompleted", true}, {"userId", "u-1"}, {"classId", "class-div-2"},
                                                  {"courseId", sampleCourse}, {"userStartTime", "2026-12-16T10:00:00Z"},
                                                  {"userEndTime", "2026-12-16T11:00:00Z"}, {"duration", 3600}}}};
    // The first change is accepted and the second refused by the state in its body. One test can
    // then follow the flags through both.
    service.onSequence("POST", "/api/course-progress/mark-class-as-complete",
                       {Reply::json(marked), Reply::json(QJsonObject{{"state", 500}, {"msg", "down"}})});
    NewBatchDetailsPageState *page = open(sampleCourse);
    QStringList toasts;
    QObject::connect(page, &NewBatchDetailsPageState::toast, page, [&](const QString &, const QString &text) { toasts.append(text); });
    test_env::wait(until([&] { return page->contentStatus() == "ready"; }));
    page->openTopic("topic-number-system");
    test_env::wait(until([&] { return page->sheetStatus() == "ready"; }));
    const ClassItemPtr item = page->findClass("class-div-2");
    ASSERT_TRUE(item);
    // The class has to start unmarked, or the first toggle would take the mark off and show other
    // texts.
    ASSERT_FALSE(item->isManualCompleted);

    // The busy text and the class id are set before the call returns, so both can be checked
    // without a wait. They also block the second toggle, which would otherwise undo the first.
    page->toggleComplete("class-div-2");
    EXPECT_EQ(page->busyText(), "Marking as complete...");
    EXPECT_EQ(page->busyClassId(), "class-div-2");
    page->toggleComplete("class-div-2");
    test_env::wait(until([&] { return page->busyText().isEmpty(); }));
    EXPECT_EQ(service.requestsTo("/api/course-progress/mark-class-as-complete").size(), 1);
    EXPECT_TRUE(item->isManualCompleted);
    EXPECT_EQ(toasts, QStringList{"Successfully marked as Complete"});

    // The flags are put back by hand so that the next toggle is again a request to mark the class,
    // and not to unmark it.
    item->isManualCompleted = false;
    item->isCompleted = false;
    page->toggleComplete("class-div-2");
    test_env::wait(until([&] { return page->busyText().isEmpty(); }));
    EXPECT_FALSE(item->isManualCompleted) << "a refused change keeps the flags";
    // The last toast is looked at, because the list still holds the one from the first change.
    EXPECT_EQ(toasts.last(), "Couldn't update class. Please try again.");
}


} // namespace course_page_state_test

namespace course_page_state_test {

// The Overview's teacher card reads what a catalogue teacher row reads.
TEST(CourseTeacherCard, CarriesTheCataloguesRatingReviewsAndExamCategories)
{
    // The two sources differ on purpose: the names are not the same and the picture exists in the
    // course's entry alone. The merged card therefore shows which side each value came from.
    const QVariantMap faculty{{"id", "t-1"}, {"name", "From the course"}, {"imageUrl", "course.png"}};
    CatalogueTeacher record;
    record.id = "t-1";
    record.name = "Anita Rao";
    record.rating = 4.5;
    record.reviewCount = 120;
    record.mainCategories = {TeacherMainCategory{.name = "SSC", .image = QString("ssc.png")}};
    const QVariantMap card = NewBatchDetailsPageState::mergedTeacher(faculty, record);
    // The expected values come from the same conversion a catalogue row uses, so the card and the
    // row cannot drift apart in how they word a rating or a review count.
    const QVariantMap row = record.toVariant();
    for (const char *key : {"ratingText", "stars", "reviewLine", "reviewCount", "mainCategories"})
        EXPECT_EQ(card.value(key), row.value(key)) << key;
    EXPECT_EQ(card.value("name").toString(), "Anita Rao");
    // The catalogue's values win where it has them, as the name shows, and the course's own entry
    // fills what it lacks.
    EXPECT_EQ(card.value("imageUrl").toString(), "course.png") << "the catalogue has no picture";

    // Without the catalogue's record: the course's own entry, unrated.
    const QVariantMap bare = NewBatchDetailsPageState::mergedTeacher(faculty, std::nullopt);
    EXPECT_EQ(bare.value("id").toString(), "t-1");
    EXPECT_EQ(bare.value("name").toString(), "From the course");
    // The unrated card is compared with an empty catalogue teacher, so the wording for "no
    // reviews" is set in one place.
    EXPECT_EQ(bare.value("reviewLine"), CatalogueTeacher{}.toVariant().value("reviewLine"));
    EXPECT_TRUE(bare.value("mainCategories").toList().isEmpty());
}

} // namespace course_page_state_test
