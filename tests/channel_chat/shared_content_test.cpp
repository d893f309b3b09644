// What a channel shared, against the loopback service: the address and its
// query, the envelope's answers, the strict types, the getters of an item,
// and the tab's paging by cursor with its failures.
#include "network/network_fixture.h"
#include "repository/shared_content_repository.h"
#include "support/answers_taken.h"
#include "support/held_replies.h"
#include "support/paged_list_waits.h"
#include "screens/shared_content/shared_content_screen_state.h"
#include "view_model/shared_content_view_model.h"

#include <QJsonArray>

namespace shared_content_test {

using fake_api::Reply;

// An empty id leaves the key out altogether, which is how the tests make an item without an id.
QJsonObject item(const QString &id)
{
    QJsonObject o{{"text", "item " + id}, {"timestamp", "2025-03-04T10:00:00.000Z"}};
    if (!id.isEmpty()) o.insert("id", id);
    return o;
}

// An undefined next omits nextCursor, whereas QJsonValue() is JSON null and is sent as such. The
// count is independent of the ids, as the server's total covers more than one page.
QJsonObject page(const QStringList &ids, const QJsonValue &next, bool hasMore, int count = 45)
{
    QJsonArray messages;
    for (const QString &id : ids) messages.append(item(id));
    QJsonObject data{{"messages", messages}, {"count", count}, {"hasMore", hasMore}};
    if (!next.isUndefined()) data.insert("nextCursor", next);
    return QJsonObject{{"state", 200}, {"data", data}};
}

// Each test gets a fresh view model already set to channel vd and the Files tab, but nothing is
// loaded until the test asks for it. The loopback service is inherited from the base fixture.
class SharedContentTest : public network_test::NetworkTest {
protected:
    SharedContentViewModel files;
    static constexpr const char *path = "/api/v1/channels/vd/shared-content";

    void SetUp() override
    {
        NetworkTest::SetUp();
        files.setChannelId("vd");
        files.setTab(1);
    }
    QStringList ids() const { return files.rowsOf(&SharedMessage::id); }
    // The pages the service was asked for, by cursor ("" for none).
    QStringList cursorsAsked() const
    {
        // A missing cursor and an empty one both read as "" here, so tests that must tell them
        // apart compare the whole encoded query instead.
        QStringList out;
        for (const auto &r : service.requestsTo(path)) out << r.query.queryItemValue("cursor");
        return out;
    }
};

TEST_F(SharedContentTest, PagesByCursorWithoutRepeats)
{
    // Two items without an id count as one id: the second is a repeat.
    service.onSequence("GET", path, {Reply::json(page({"a", "b", "", ""}, "c 2", true)),
                                     Reply::json(page({"b", "c", ""}, "", true, 46))});
    // A fatal failure inside the helper would only leave the helper; the macro makes it end the
    // test too, before the checks below run on a list that never settled.
    ASSERT_NO_FATAL_FAILURE(test_env::reloadSettled(files));
    EXPECT_EQ(ids(), (QStringList{"a", "b", ""}));
    EXPECT_TRUE(files.hasMore());
    EXPECT_EQ(files.state(), "success");
    // The label shows the total the server reported, 45, not the three rows held.
    EXPECT_EQ(files.label(), "Files (45)");
    EXPECT_EQ(service.requestsTo(path).at(0).query.query(QUrl::FullyEncoded), "type=files&limit=20");

    // The distance is what remains to the end of the list, and loading starts below the threshold.
    // One step to either side of it pins that border.
    files.nearEnd(SharedContentViewModel::nearEndDistance + 1);
    EXPECT_FALSE(files.loadingMore()) << "farther than 400 px from the end asks nothing";
    files.nearEnd(SharedContentViewModel::nearEndDistance - 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files.loadingMore(); }, 20000));
    // The second page brings b, c and an item without an id. Repeats are judged against the rows
    // already held, not just within a page, so c alone is added.
    EXPECT_EQ(ids(), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(service.requestsTo(path).at(1).query.query(QUrl::FullyEncoded), "type=files&limit=20&cursor=c%202");
    EXPECT_FALSE(files.hasMore()) << "an empty next cursor ends the list whatever hasMore says";
    // The total follows the latest page, here from 45 to 46.
    EXPECT_EQ(files.totalCount(), 46);

    // hasMore without any cursor ends it too.
    service.on("GET", path, Reply::json(page({"x"}, QJsonValue(), true)));
    ASSERT_NO_FATAL_FAILURE(test_env::reloadSettled(files));
    EXPECT_FALSE(files.hasMore());
}

TEST_F(SharedContentTest, AFailedNextPageKeepsTheRowsAndAsksTheSameCursorAgain)
{
    // The failure arrives inside the envelope, as state 503 with a message, and that message is
    // what the view model passes on. The third reply serves the retry.
    service.onSequence("GET", path, {Reply::json(page({"a", "b"}, "p2", true)),
                                     Reply::json(QJsonObject{{"state", 503}, {"message", "Busy"}}),
                                     Reply::json(page({"c"}, QJsonValue(), false))});
    ASSERT_NO_FATAL_FAILURE(test_env::reloadSettled(files));
    ASSERT_NO_FATAL_FAILURE(test_env::fetchMoreSettled(files));
    // A failed page changes the state but not the rows, so the user keeps what was already loaded.
    EXPECT_EQ(ids(), (QStringList{"a", "b"}));
    EXPECT_EQ(files.state(), "error");
    EXPECT_EQ(files.errorMessage(), "Busy");
    files.retryLoadMore();
    // The row count is part of the condition because loadingMore alone is also false before a
    // retry has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files.loadingMore() && files.count() == 3; }, 20000));
    // The cursor moves on only with a page that succeeded: p2 is asked twice, and the first page
    // is not fetched again.
    EXPECT_EQ(cursorsAsked(), (QStringList{"", "p2", "p2"}));
    EXPECT_EQ(files.state(), "success");
}

TEST_F(SharedContentTest, AFailedRefreshKeepsTheOldRowsAndPagesNoFurther)
{
    // The first page leaves the cursor p2 behind. The refresh that fails must drop it, or the next
    // scroll would append an old page to the list.
    service.onSequence("GET", path, {Reply::json(page({"a", "b"}, "p2", true)), Reply::status(500)});
    ASSERT_NO_FATAL_FAILURE(test_env::reloadSettled(files));
    files.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files.loading(); }, 20000));
    EXPECT_EQ(ids(), (QStringList{"a", "b"}));
    EXPECT_EQ(files.state(), "error");
    // The number of requests is taken before scrolling. The wait below ends at once when no load
    // starts, so comparing this number is what shows that nothing was sent.
    const auto asked = service.requestsTo(path).size();
    files.nearEnd(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files.loadingMore(); }, 20000));
    EXPECT_EQ(service.requestsTo(path).size(), asked) << "no cursor is left to ask with";
    EXPECT_EQ(ids(), (QStringList{"a", "b"}));
}

// The screen closes while its first page is on its way: the page, or its
// failure, arrives to nobody and touches nothing of the list that is gone.
TEST_F(SharedContentTest, AListClosedWhileItsPageLoadsIsLeftAlone)
{
    const struct {
        const char *what;
        Reply answer;
    } cases[] = {{"a page", Reply::json(page({"a"}, "p2", true))},
                 {"a failure", Reply::json(QJsonObject{{"state", 503}, {"message", "Busy"}})}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The records of the previous case would otherwise still be there when this one looks at
        // its requests.
        service.clearRecords();
        fake_api::HeldReplies slow;
        service.on("GET", path, slow(c.answer, c.answer));
        // It is set up before the request goes out, so that the answer cannot pass unseen.
        test_env::AnswersTaken taken;
        auto closing = std::make_unique<SharedContentViewModel>();
        closing->setChannelId("vd");
        closing->setTab(1);
        closing->reload();
        // The model may be destroyed only once its request has reached the service; earlier, there
        // might be no answer under way to test with.
        ASSERT_TRUE(QTest::qWaitFor([&] { return slow.calls() == 1; }, 20000));
        // The model dies while its answer is held back, and only then is the answer let go.
        closing.reset();
        slow.open();
        // Without this wait the test could end before the answer arrived, and would pass without
        // having tried anything.
        ASSERT_TRUE(taken.waitFor(path, 1)) << "the answer reached the program";
    }
}

TEST_F(SharedContentTest, TheEnvelopesAnswersAndTypeErrors)
{
    // An empty message means the call must succeed, and "*" accepts any message that is not empty.
    // The state is the one the exception carries, unset when the failure lies in the shape of the
    // answer and not in a state the server reported.
    struct Case { const char *name; QJsonObject answer; QString message; std::optional<int> state; };
    // A missing state passes if data is an object, but 200 does not excuse missing data. For a
    // refused call message goes before msg, then a fixed text. Values of the wrong type fail the
    // whole call: "200" as text is not taken for the number.
    const Case cases[] = {
        {"no state, data", QJsonObject{{"data", QJsonObject{}}}, "", std::nullopt},
        {"200 without data", QJsonObject{{"state", 200}}, "Unexpected response from server", std::nullopt},
        {"200, data a list", QJsonObject{{"state", 200}, {"data", QJsonArray{}}}, "Unexpected response from server", std::nullopt},
        {"message first", QJsonObject{{"state", 403}, {"message", "No access"}, {"msg", "other"}}, "No access", 403},
        {"msg alone", QJsonObject{{"state", 404}, {"msg", "Gone"}}, "Gone", 404},
        {"neither", QJsonObject{{"state", 500}}, "Something went wrong", 500},
        {"state a text", QJsonObject{{"state", "200"}, {"data", QJsonObject{}}}, "*", std::nullopt},
        {"text a number", QJsonObject{{"data", QJsonObject{{"messages", QJsonArray{QJsonObject{{"text", 5}}}}}}}, "*", std::nullopt},
        {"item not an object", QJsonObject{{"data", QJsonObject{{"messages", QJsonArray{1}}}}}, "*", std::nullopt},
        {"isPinned a text", QJsonObject{{"data", QJsonObject{{"messages", QJsonArray{QJsonObject{{"isPinned", "yes"}}}}}}}, "*", std::nullopt},
    };
    for (const Case &c : cases) {
        service.on("GET", "/api/v1/channels/c1/shared-content", Reply::json(c.answer));
        try {
            test_env::wait(SharedContentRepository::getInstance().getSharedContent("c1", std::nullopt, SharedContentType::media));
            // Reached when nothing was thrown, so a case that expects a failure is caught here.
            EXPECT_TRUE(c.message.isEmpty()) << c.name;
        } catch (const SharedContentException &failure) {
            if (c.message == "*") EXPECT_FALSE(failure.message().isEmpty()) << c.name;
            else EXPECT_EQ(failure.message(), c.message) << c.name;
            EXPECT_EQ(failure.state(), c.state) << c.name;
        }
    }
    // An id is one segment of the address, whatever it holds.
    service.on("GET", "/api/v1/channels/a/b?c/shared-content", Reply::json(QJsonObject{{"data", QJsonObject{}}}));
    // The slash and question mark of the id must arrive as %2F and %3F; left bare, they would
    // split the path or begin the query. The raw path is compared because a decoded one would hide
    // the difference.
    test_env::wait(SharedContentRepository::getInstance().getSharedContent("a/b?c", QString(), SharedContentType::polls));
    EXPECT_EQ(service.requests().last().rawPath, "/api/v1/channels/a%2Fb%3Fc/shared-content");
    EXPECT_EQ(service.requests().last().query.query(QUrl::FullyEncoded), "type=polls&limit=20") << "an empty cursor is not sent";
}

TEST(SharedMessage, GettersOfAnItem)
{
    struct Case { QJsonObject json; QString name; QString extension; bool pdf; std::optional<QString> link; };
    // The name is the last path segment, decoded and without its query, so Week%201 reads "Week
    // 1". The extension follows the last dot; with no dot, or nothing after it, it is "FILE". A
    // link comes from the preview if its url is not empty, else from the text, where it runs up to
    // the next space and so keeps the comma. The search in the text is case-sensitive.
    const Case cases[] = {
        {{{"filePath", "https://cdn.example/notes/Week%201%20notes.pdf?sig=1"}}, "Week 1 notes.pdf", "PDF", true, std::nullopt},
        {{{"filePath", "https://cdn.example/archive.tar.gz"}}, "archive.tar.gz", "GZ", false, std::nullopt},
        {{{"filePath", "https://cdn.example/README"}}, "README", "FILE", false, std::nullopt},
        {{{"filePath", "https://cdn.example/name."}}, "name.", "FILE", false, std::nullopt},
        {{{"filePath", "https://cdn.example/dir/?x=1"}}, "https://cdn.example/dir/", "EXAMPLE/DIR/", false, std::nullopt},
        {{{"filePath", ""}}, "Untitled", "FILE", false, std::nullopt},
        {{{"text", "Read https://a.example/x, then"}}, "Untitled", "FILE", false, QString("https://a.example/x,")},
        {{{"text", "see HTTPS://A.EXAMPLE"}}, "Untitled", "FILE", false, std::nullopt},
        {{{"text", "t https://a.example"}, {"preview", QJsonObject{{"url", "https://b.example"}}}}, "Untitled", "FILE", false, QString("https://b.example")},
        {{{"text", "t https://a.example"}, {"linkPreview", QJsonObject{{"url", ""}}}}, "Untitled", "FILE", false, QString("https://a.example")},
    };
    for (const Case &c : cases) {
        const SharedMessage m = SharedMessage::fromJson(c.json);
        EXPECT_EQ(m.fileName(), c.name);
        EXPECT_EQ(m.fileExtension(), c.extension) << c.name.toStdString();
        EXPECT_EQ(m.isPdf(), c.pdf);
        EXPECT_EQ(m.linkUrl(), c.link) << c.name.toStdString();
    }
    // A missing or unreadable timestamp gives the epoch rather than an error.
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    EXPECT_EQ(SharedMessage::fromJson({}).timestamp, epoch);
    EXPECT_EQ(SharedMessage::fromJson({{"timestamp", "soon"}}).timestamp, epoch);
    // createdAt, _id and pollData are accepted as other keys for timestamp, id and poll.
    EXPECT_EQ(SharedMessage::fromJson({{"createdAt", "2025-03-04T10:00:00Z"}}).timestamp,
              QDateTime(QDate(2025, 3, 4), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(SharedMessage::fromJson({{"_id", "x"}}).id, "x");
    // The right answer counts only as a number: the text "2" leaves the index unset, while the
    // number 2 sets it.
    EXPECT_FALSE(SharedMessage::fromJson({{"poll", QJsonObject{{"correctAnswer", "2"}}}}).poll->correctOptionIndex);
    EXPECT_EQ(SharedMessage::fromJson({{"pollData", QJsonObject{{"correctAnswer", 2}}}}).poll->correctOptionIndex, 2);
    // A poll that is not an object is dropped and a bad pinnedAt tolerated, unlike isPinned as
    // text, which fails the call in the envelope test.
    EXPECT_FALSE(SharedMessage::fromJson({{"poll", "no"}}).poll);
    EXPECT_NO_THROW(SharedMessage::fromJson({{"pinnedAt", "not a date"}}));
}

TEST(SharedContentHeader, TitleLetterSubscribersAndTabLabels)
{
    struct Case { QString name; qint64 subscribers; QString title; QString letter; QString line; };
    // The name is trimmed, and a blank one gives the fixed title, from which the letter is then
    // taken. Zero subscribers print nothing, and one takes the singular. Digits are grouped the
    // Indian way: the last three, then pairs, so 123456 is 1,23,456.
    const Case cases[] = {
        {"", 0, "Shared content", "S", ""},
        {"  vantro ", 1, "vantro", "V", "1 subscriber"},
        {"Vantro", 123456, "Vantro", "V", "1,23,456 subscribers"},
    };
    for (const Case &c : cases) {
        SharedContentScreenState state;
        state.setChannelName(c.name);
        state.setSubscriberCount(c.subscribers);
        EXPECT_EQ(state.title(), c.title);
        EXPECT_EQ(state.avatarLetter(), c.letter);
        EXPECT_EQ(state.subscriberLabel(), c.line);
    }
    SharedContentScreenState state;
    // Asserted, not merely expected, because the loop below uses the indexes 0 to 4.
    ASSERT_EQ(state.tabs().size(), 5);
    QStringList labels;
    for (int i = 0; i < 5; ++i) labels << state.tab(i)->label();
    EXPECT_EQ(labels, (QStringList{"Media", "Files", "Links", "Voice", "Polls"})) << "no count before a page";
    EXPECT_EQ(state.muteChoices().size(), 6);
}

TEST(SharedContentTiles, LinkTitlesHostsLettersAndPollShares)
{
    struct Case { QJsonObject json; QString title; QString host; QString letter; };
    const Case cases[] = {
        {{{"text", " Notice https://www.ssc.gov.in/a "}}, "Notice https://www.ssc.gov.in/a", "www.ssc.gov.in", "S"},
        {{{"text", "https://www.x"}, {"linkPreview", QJsonObject{{"url", "https://www./"}, {"title", "  "}}}}, "https://www.x", "www.", "#"},
        {{{"linkPreview", QJsonObject{{"url", "https://news.example/p"}, {"title", " News "}}}}, "News", "news.example", "N"},
        {{{"id", "x"}}, "Link", "", "#"},
    };
    for (const Case &c : cases) {
        const QVariantMap tile = SharedContentViewModel::toVariant(SharedMessage::fromJson(c.json));
        EXPECT_EQ(tile.value("linkTitle").toString(), c.title);
        EXPECT_EQ(tile.value("linkHost").toString(), c.host) << c.title.toStdString();
        EXPECT_EQ(tile.value("linkLetter").toString(), c.letter) << c.title.toStdString();
    }
    // No total is sent, so the 8 votes are the sum of the options. Each share is rounded by
    // itself: 12.5 becomes 13 and 87.5 becomes 88, which makes 101 together.
    const QJsonObject poll{{"poll", QJsonObject{{"isAnonymous", false}, {"options", QJsonArray{QJsonObject{{"votes", 1}}, QJsonObject{{"votes", 7}}}}}}};
    const QVariantMap tile = SharedContentViewModel::toVariant(SharedMessage::fromJson(poll));
    const QVariantList options = tile.value("poll").toMap().value("options").toList();
    EXPECT_EQ(options.at(0).toMap().value("percent").toLongLong(), 13) << "1 of 8 votes";
    EXPECT_EQ(options.at(1).toMap().value("percent").toLongLong(), 88);
    EXPECT_EQ(tile.value("poll").toMap().value("kind").toString(), "Poll · Public");
    EXPECT_EQ(tile.value("poll").toMap().value("votesLabel").toString(), "8 votes");
}

} // namespace shared_content_test
