// The notification centre's state against the loopback service: what it
// shows for each answer, the one load in flight, the changes shown at once
// and sent after, and what the opener hears about unread notifications.
#include "../network/network_fixture.h"

#include "core/router/route_args.h"
#include "screens/notifications/app_notification_list_state.h"
#include "support/held_replies.h"
#include "utils/toast/toast_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using fake_api::Reply;

namespace {

// The load asks for this path, and the changes go below it: "/<id>/read" and "/<id>" for one row,
// "/read-all" and "/clear-all" for the whole list.
const QString kList = QStringLiteral("/api/notifications/in-app/u-1");

// Puts a list into the service's envelope. Text that is not a JSON array becomes an empty array
// here without an error, so a slip in a literal shows up as an empty list. The state argument is a
// field of the body and does not set the HTTP status.
QJsonObject answer(const char *notifications, int state = 200)
{
    return {{"state", state}, {"msg", "ok"}, {"data", QJsonDocument::fromJson(notifications).array()}};
}

// One unread row and one read row. The counts and reports below rest on this: "1 unread", a first
// report of true, and n1 alone under the unread filter.
const char *kTwo = R"([{"id":"n1","title":"Class at 6","isRead":false,"openPage":"Course","redirectCourseId":"c1"},
                       {"id":"n2","title":"Results out","isRead":true}])";

// Adds a toast host and a record of the opener's reports to the loopback service. A test first
// says how the list is answered, then calls open(), because the load starts there.
class NotificationCentreTest : public network_test::NetworkTest {
protected:
    // The toast controller is one instance for the whole process, so entries from an earlier test
    // are dropped before this one's host is attached.
    void SetUp() override
    {
        NetworkTest::SetUp();
        ToastController::instance().reset();
        ToastController::instance().attachHost(&toastHost);
        // A default answer for the changes. A test that wants one of them to fail names that path
        // itself, as AFailedChangeStaysShownAndLeavesTheOpenerUnsure does for "/n1/read".
        service.on(QStringLiteral("POST"), kList + QStringLiteral("/*"), Reply::json(ok()));
    }
    void TearDown() override
    {
        // The centre goes first, while the toast host, the service and the list its callback
        // writes to are all still there.
        centre.reset();
        ToastController::instance().detachHost(&toastHost);
        NetworkTest::TearDown();
    }
    // The centre as its screen makes it, once its first load has ended.
    void open()
    {
        // Assigning drops any centre from an earlier call, so a test may call open() in a loop and
        // get a fresh first load each time.
        centre = std::make_unique<AppNotificationListState>();
        // Set before the load begins; otherwise the report that the first answer brings would not
        // reach `heard`.
        centre->setUnreadCallback(QVariant::fromValue(RouteCallback<QVariant>([this](QVariant unread) { heard << unread; })));
        // No QML engine creates the object here, so the call that ends its construction is made by
        // hand. It is also what starts the first load.
        centre->componentComplete();
        // A fatal assertion leaves only this function, not the test that called it. Callers
        // therefore wrap open() in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitUntil([&] { return !centre->loading() && !centre->refreshing(); }));
    }
    // Runs the event loop while it waits, which lets replies and queued work through, and gives
    // false if the condition still fails after 10 seconds.
    static bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }
    int requestsTo(const QString &path) const { return service.requestsTo(path).size(); }
    // Reads the keys through the model's rows, so the result follows the filter and the order on
    // show, not the whole list held by the centre. The cast is unchecked: rows() has to be this
    // model.
    QStringList shownKeys() const
    {
        QStringList keys;
        auto *rows = static_cast<AppNotificationListModel *>(centre->rows());
        for (int i = 0; i < rows->rowCount(); ++i) keys << rows->data(rows->index(i), AppNotificationListModel::KeyRole).toString();
        return keys;
    }
    static QStringList toasts()
    {
        QStringList out;
        for (const ToastController::Entry &entry : ToastController::instance().entries()) out << entry.message;
        return out;
    }

    // Declared before `heard`, so by member order alone it would outlive the list its callback
    // appends to. The reset in TearDown ends it earlier.
    std::unique_ptr<AppNotificationListState> centre;
    // Reports in the order they came: true for something unread, false for nothing unread, and a
    // null QVariant when the centre cannot be sure.
    QVariantList heard;
    QObject toastHost;
};

} // namespace

TEST_F(NotificationCentreTest, ShowsTheListAndTellsTheOpenerWhatIsUnread)
{
    service.on(QStringLiteral("GET"), kList, Reply::json(answer(kTwo)));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(centre->phase(), QStringLiteral("list"));
    EXPECT_EQ(shownKeys(), (QStringList{"n1", "n2"}));
    EXPECT_EQ(centre->subtitle(), QStringLiteral("1 unread"));
    // The whole list is compared, so a second report from the same load would fail here.
    EXPECT_EQ(heard, QVariantList{true});

    // A row opened: read at once, then sent; the opener hears nothing is unread.
    const QVariantMap details = centre->openRow(QStringLiteral("n1"));
    // The row's page is "Course" and it carries the course id c1. That gives both this action and
    // the BATCH category; without the id there would be no action.
    EXPECT_EQ(details.value(QStringLiteral("action")), QStringLiteral("View Batch"));
    EXPECT_EQ(details.value(QStringLiteral("category")).toMap().value(QStringLiteral("label")), QStringLiteral("BATCH"));
    // Checked with no wait in between: the count and the report change inside openRow(), before
    // the service has answered.
    EXPECT_EQ(centre->subtitle(), QStringLiteral("All read"));
    EXPECT_EQ(heard.last(), QVariant(false));
    // The request itself leaves later, through the event loop, so it has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kList + QStringLiteral("/n1/read")) == 1; }));
    EXPECT_EQ(service.requestsTo(kList + QStringLiteral("/n1/read")).first().json(), QJsonObject());
    // Opening a read row again sends nothing.
    centre->openRow(QStringLiteral("n1"));
    centre->openRow(QStringLiteral("n2"));
    EXPECT_EQ(requestsTo(kList + QStringLiteral("/n1/read")), 1);
    EXPECT_EQ(requestsTo(kList + QStringLiteral("/n2/read")), 0);
    // A key that no row has gives an empty map.
    EXPECT_TRUE(centre->openRow(QStringLiteral("gone")).isEmpty());
}

TEST_F(NotificationCentreTest, AnswersThatAreNotAList)
{
    // Each case pairs an answer with the view it leads to. The first one arrives as a good HTTP
    // reply with two rows, but the 401 in its body makes the centre show "empty" with no error
    // text. The last has a number as id, which the strict reader rejects, so it ends in the
    // general message.
    struct Case {
        const char *name;
        Reply reply;
        QString phase;
        QString errorText;
    } cases[] = {
        {"a state other than 200", Reply::json(answer(kTwo, 401)), "empty", ""},
        {"a failure with the service's message", Reply::status(500, QJsonObject{{"message", "Service is resting"}}), "error",
         "Service is resting"},
        {"no connection", Reply::closeConnection(), "error", "Check internet connection"},
        {"an unreadable list", Reply::json(answer(R"([{"id":1}])")), "error", "Something went wrong try again later"},
    };
    for (Case &c : cases) {
        // The new answer takes the place of the previous case's for the same path.
        service.on(QStringLiteral("GET"), kList, c.reply);
        // The fixture's record outlives a case, so it is emptied before the next centre loads.
        heard.clear();
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(centre->phase(), c.phase) << c.name;
        EXPECT_EQ(centre->errorText(), c.errorText) << c.name;
        EXPECT_TRUE(heard.isEmpty()) << c.name << ": the opener is not told";
        EXPECT_TRUE(toasts().isEmpty()) << c.name << ": the error view says it";
    }
    // Try again, and the list comes.
    service.on(QStringLiteral("GET"), kList, Reply::json(answer(kTwo)));
    // The centre is still the one from the last case, in its error view. A good answer must both
    // bring the list and empty the error text.
    centre->refresh();
    ASSERT_TRUE(waitUntil([&] { return centre->phase() == QStringLiteral("list"); }));
    EXPECT_EQ(centre->errorText(), QString());
    // Over a list that stays, the service's message is a toast; a blank one is not.
    for (const char *message : {"Service is resting", "  "}) {
        ToastController::instance().reset();
        service.on(QStringLiteral("GET"), kList, Reply::status(500, QJsonObject{{"message", message}}));
        centre->refresh();
        ASSERT_TRUE(waitUntil([&] { return !centre->refreshing(); }));
        EXPECT_EQ(centre->phase(), QStringLiteral("list")) << message;
        // The expected toasts follow from the message: "Service is resting" gives one, while two
        // spaces trim to nothing and give none.
        EXPECT_EQ(toasts(), QString::fromUtf8(message).trimmed().isEmpty() ? QStringList() : QStringList{message}) << message;
    }
}

TEST_F(NotificationCentreTest, OneUnreadableNotificationKeepsThePreviousList)
{
    // The answers are used up in this order: the first by open(), the other three by one refresh
    // each. The last is an object without a state, which keeps the list as well.
    service.onSequence(QStringLiteral("GET"), kList,
                       {Reply::json(answer(kTwo)), Reply::json(answer(R"([{"id":"n1"},{"id":7}])")),
                        Reply::json(answer(R"([{"id":"n3","sentAt":"last Tuesday"}])")), Reply::json(QJsonObject())});
    ASSERT_NO_FATAL_FAILURE(open());
    for (const char *step : {"a numeric id", "an unreadable sentAt", "an empty answer"}) {
        // Counting from here ties the wait below to this step's own request and not to an earlier
        // one.
        const int before = requestsTo(kList);
        centre->refresh();
        // The flag must be up as soon as refresh() returns. If it rose later, waiting for it to
        // fall could succeed before anything was asked.
        ASSERT_TRUE(centre->refreshing());
        ASSERT_TRUE(waitUntil([&] { return requestsTo(kList) == before + 1 && !centre->refreshing(); })) << step;
        // A refresh over a shown list uses its own flag; the first-load flag stays down.
        EXPECT_FALSE(centre->loading()) << step;
        EXPECT_EQ(shownKeys(), (QStringList{"n1", "n2"})) << step;
        EXPECT_TRUE(toasts().isEmpty()) << step;
    }
}

TEST_F(NotificationCentreTest, TwoQuickRefreshesMakeOneRequest)
{
    // These replies are held back until slow.open(), which keeps the first load in flight while
    // the refreshes are made. A second reply is ready so that a wrongly sent request would be
    // answered and counted.
    fake_api::HeldReplies slow(2);
    service.on(QStringLiteral("GET"), kList, slow(Reply::json(answer(kTwo)), Reply::json(answer(kTwo))));
    centre = std::make_unique<AppNotificationListState>();
    // open() cannot be used here: it waits for the load to end, and this one is held.
    centre->componentComplete();
    // Once the service has the request, the load is surely under way.
    ASSERT_TRUE(waitUntil([&] { return slow.calls() == 1; }));
    centre->refresh();
    centre->refresh();
    slow.open();
    ASSERT_TRUE(waitUntil([&] { return !centre->refreshing(); }));
    EXPECT_EQ(requestsTo(kList), 1);
    // Once it has ended, a pull asks again.
    centre->refresh();
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kList) == 2; }));
}

TEST_F(NotificationCentreTest, AFailedChangeStaysShownAndLeavesTheOpenerUnsure)
{
    service.on(QStringLiteral("GET"), kList, Reply::json(answer(kTwo)));
    // Only this write fails; the load and the other changes keep their good answers.
    service.on(QStringLiteral("POST"), kList + QStringLiteral("/n1/read"), Reply::status(500));
    ASSERT_NO_FATAL_FAILURE(open());
    centre->openRow(QStringLiteral("n1"));
    // Three reports are due: true from the load, false when the row is opened, and a null one when
    // the write comes back as a failure.
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (QVariantList{true, false, QVariant()}));
    EXPECT_EQ(centre->unreadCount(), 0) << "not rolled back";
    // From then on every report is unsure.
    centre->removeNotification(QStringLiteral("n2"));
    EXPECT_EQ(heard.last(), QVariant());
}

TEST_F(NotificationCentreTest, FiltersAndTheLastDelete)
{
    service.on(QStringLiteral("GET"), kList, Reply::json(answer(kTwo)));
    ASSERT_NO_FATAL_FAILURE(open());
    // Filter 1 shows unread rows only, and 0 shows them all.
    centre->setFilter(1);
    EXPECT_EQ(shownKeys(), QStringList{"n1"});
    centre->markAllAsRead();
    // The list still holds two rows, only none that pass the filter. That is "caughtUp"; "empty"
    // is kept for a list without rows.
    EXPECT_EQ(centre->phase(), QStringLiteral("caughtUp")) << "nothing unread under the unread filter";
    EXPECT_TRUE(shownKeys().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kList + QStringLiteral("/read-all")) == 1; }));
    centre->setFilter(0);
    EXPECT_EQ(centre->phase(), QStringLiteral("list"));
    EXPECT_EQ(shownKeys(), (QStringList{"n1", "n2"}));

    centre->removeNotification(QStringLiteral("n1"));
    centre->removeNotification(QStringLiteral("n2"));
    EXPECT_EQ(centre->phase(), QStringLiteral("empty"));
    // With no rows left the subtitle is blank, not "All read".
    EXPECT_EQ(centre->subtitle(), QString());
    // The two deletes are separate requests and may arrive in either order, so the wait asks for
    // both.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kList + QStringLiteral("/n2")) == 1 && requestsTo(kList + QStringLiteral("/n1")) == 1; }));
    EXPECT_EQ(heard.last(), QVariant(false));
    centre->clearAllNotifications();
    EXPECT_EQ(requestsTo(kList + QStringLiteral("/clear-all")), 0) << "nothing to clear";
}

TEST_F(NotificationCentreTest, ClearAllAndIdsInPaths)
{
    // The first id holds a slash and a question mark, which would split the path or start a query
    // if they were sent as they are.
    service.on(QStringLiteral("GET"), kList,
               Reply::json(answer(R"([{"id":"a/b?c","isRead":false},{"title":"no id","isRead":false,"sentAt":"2024-01-05T18:45:00Z"}])")));
    ASSERT_NO_FATAL_FAILURE(open());
    const QStringList keys = shownKeys();
    ASSERT_EQ(keys.size(), 2);
    // The key is the time in UTC with milliseconds, then an underscore and the row's index:
    // 18:45:00Z at index 1 ends in "18:45:00.000Z_1".
    EXPECT_EQ(keys.at(1), QStringLiteral("2024-01-05T18:45:00.000Z_1")) << "a row without an id is known by its time and place";
    centre->openRow(QStringLiteral("a/b?c"));
    // The service is searched by the decoded path; the raw one below shows what was really sent.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kList + QStringLiteral("/a/b?c/read")) == 1; }));
    EXPECT_EQ(service.requestsTo(kList + QStringLiteral("/a/b?c/read")).first().rawPath,
              kList + QStringLiteral("/a%2Fb%3Fc/read")) << "the id is one encoded path segment";
    // Without an id the row is read here only: no request names the list itself.
    centre->openRow(keys.at(1));
    EXPECT_EQ(centre->unreadCount(), 0);
    centre->clearAllNotifications();
    EXPECT_EQ(centre->phase(), QStringLiteral("empty"));
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kList + QStringLiteral("/clear-all")) == 1; }));
    int writes = 0;
    for (const auto &request : service.requests()) writes += request.method == QLatin1String("POST");
    // One read for the first row and one clear-all. A write for the row without an id would make
    // it three.
    EXPECT_EQ(writes, 2);
}

TEST_F(NotificationCentreTest, ALiveClassWithoutACourseOffersItsDetails)
{
    // The first row names the course page but no course, and its live flag decides the label.
    // Neither row has a read flag, so both count as unread.
    service.on(QStringLiteral("GET"), kList,
               Reply::json(answer(R"([{"id":"l1","isLiveClass":true,"openPage":"Course","className":"HCF live"},
                                      {"id":"c1","openPage":"courses"}])")));
    ASSERT_NO_FATAL_FAILURE(open());
    auto *rows = static_cast<AppNotificationListModel *>(centre->rows());
    EXPECT_EQ(rows->data(rows->index(0), AppNotificationListModel::CategoryLabelRole), QStringLiteral("LIVE CLASS"));
    EXPECT_EQ(rows->data(rows->index(0), AppNotificationListModel::ActionRole), QStringLiteral("Join Live Class"));
    // False means that nothing was opened.
    EXPECT_FALSE(centre->openAction(QStringLiteral("l1"))) << "the details dialog shows instead";
    EXPECT_EQ(centre->unreadCount(), 2) << "and the row is marked read only when the dialog opens";
    const QVariantMap details = centre->openRow(QStringLiteral("l1"));
    EXPECT_EQ(details.value(QStringLiteral("contextTitle")), QStringLiteral("HCF live"));
    EXPECT_EQ(details.value(QStringLiteral("contextIcon")), QStringLiteral("sensors"));
    EXPECT_EQ(details.value(QStringLiteral("stamp")), QString()) << "no time, no stamp";
    // A lower-case page is no page.
    EXPECT_EQ(rows->data(rows->index(1), AppNotificationListModel::CategoryLabelRole), QStringLiteral("NOTICE"));
    EXPECT_EQ(rows->data(rows->index(1), AppNotificationListModel::ActionRole), QString());
}

TEST_F(NotificationCentreTest, AHundredTimesTheSampleLoads)
{
    QJsonArray many;
    // Rows 0, 3, 6 and so on up to 798 are read, which is 267 of the 800 and leaves 533 unread.
    // Each is sent a minute before the one above it.
    for (int i = 0; i < 800; ++i)
        many.append(QJsonObject{{"id", QStringLiteral("n%1").arg(i)},
                                {"title", QStringLiteral("Notification %1").arg(i)},
                                {"isRead", i % 3 == 0},
                                {"sentAt", QDateTime::currentDateTimeUtc().addSecs(-60 * i).toString(Qt::ISODate)}});
    service.on(QStringLiteral("GET"), kList, Reply::json(QJsonObject{{"state", 200}, {"data", many}}));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(centre->totalCount(), 800);
    EXPECT_EQ(centre->unreadCount(), 533);
    centre->setFilter(1);
    EXPECT_EQ(static_cast<AppNotificationListModel *>(centre->rows())->rowCount(), 533);
}

TEST_F(NotificationCentreTest, DotIdsNeverReachAnotherEndpoint)
{
    // "." and ".." as ids would resolve to the list's own endpoints
    // ("<user>/read", "in-app/read") once the address is sent.
    service.on(QStringLiteral("GET"), kList,
               Reply::json(answer(R"([{"id":"..","isRead":false},{"id":".","isRead":false},{"id":"n1","isRead":false}])")));
    ASSERT_NO_FATAL_FAILURE(open());
    centre->openRow(QStringLiteral(".."));
    centre->openRow(QStringLiteral("."));
    centre->removeNotification(QStringLiteral(".."));
    // An ordinary id among the refused ones: its request shows that writes still go out after
    // them.
    centre->openRow(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kList + QStringLiteral("/n1/read")) == 1; }));
    // The refused writes leave the opener unsure, as any failed write does.
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty() && heard.last().isNull(); }));
    QStringList posted;
    // Raw paths are compared, so a dot segment is seen as it was sent, before anything resolves
    // it.
    for (const auto &request : service.requests())
        if (request.method == QLatin1String("POST")) posted << request.rawPath;
    EXPECT_EQ(posted, QStringList{kList + QStringLiteral("/n1/read")});
    EXPECT_EQ(centre->unreadCount(), 0) << "read here all the same";
}

TEST_F(NotificationCentreTest, AnIdListedTwiceStillGivesEachRowItsOwn)
{
    // The second "d" stands at index 1. Adding the index would turn its key into "d_1", which is
    // the third row's own id, so a simple suffix is not enough to tell the three apart.
    service.on(QStringLiteral("GET"), kList,
               Reply::json(answer(R"([{"id":"d","isRead":false,"title":"First"},{"id":"d","isRead":false,"title":"Second"},
                                      {"id":"d_1","isRead":false,"title":"Third"}])")));
    ASSERT_NO_FATAL_FAILURE(open());
    const QStringList keys = shownKeys();
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()).size(), 3) << keys.join(' ').toStdString();
    EXPECT_EQ(centre->openRow(keys.at(1)).value(QStringLiteral("title")), QStringLiteral("Second"));
    EXPECT_EQ(centre->openRow(keys.at(2)).value(QStringLiteral("title")), QStringLiteral("Third"));
    EXPECT_EQ(centre->unreadCount(), 1) << "the second row was read, not the first again";
    EXPECT_EQ(centre->openRow(keys.at(0)).value(QStringLiteral("title")), QStringLiteral("First"));
    EXPECT_EQ(centre->unreadCount(), 0);
    // The keys differ, but both rows have the id "d" at the service, so each of them writes to the
    // same path.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kList + QStringLiteral("/d/read")) == 2; }));
}
