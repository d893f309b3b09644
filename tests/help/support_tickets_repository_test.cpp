// The help catalogue and ticket calls against the loopback service: paths
// (ids as one segment), bodies, the lenient answers and the failures.
#include "network/failures.h"
#include "network/network_fixture.h"
#include "repository/support_chat_repository.h"

#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

namespace support_tickets_repository_test {

using Reply = fake_api::Reply;
using network_test::failureOf;

class SupportTicketsRepositoryTest : public network_test::NetworkTest {
protected:
    SupportChatRepository &repo = SupportChatRepository::getInstance();
};

QString whatOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        return "text:" + text.text();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace support_tickets_repository_test

using namespace support_tickets_repository_test;

TEST_F(SupportTicketsRepositoryTest, HelpTopicsOnlyFromAnObject)
{
    service.on("GET", "/api/support/help", Reply::json(QJsonObject{{"state", 500}, {"data", QJsonArray{1}}}));
    EXPECT_TRUE(test_env::wait(repo.getHelpTopics()).isEmpty());
    service.on("GET", "/api/support/help",
               Reply::json(QJsonObject{{"data", QJsonObject{{"topics", QJsonArray{QJsonObject{{"id", "a"}, {"label", "A"}}}}}}}));
    const QList<HelpTopic> topics = test_env::wait(repo.getHelpTopics());
    ASSERT_EQ(topics.size(), 1);
    EXPECT_EQ(topics[0].label, "A");
}

TEST_F(SupportTicketsRepositoryTest, TicketListAsObjectOrListAndNullIsEmpty)
{
    const QJsonArray list{QJsonObject{{"id", "1"}, {"subject", "One"}}, 5, QJsonObject{{"id", "2"}}};
    service.on("GET", "/api/support/tickets", Reply::json(QJsonObject{{"data", QJsonObject{{"tickets", list}}}}));
    const QList<SupportTicket> fromObject = test_env::wait(repo.getTickets());
    service.on("GET", "/api/support/tickets", Reply::json(QJsonObject{{"data", list}}));
    const QList<SupportTicket> fromList = test_env::wait(repo.getTickets());
    ASSERT_EQ(fromObject.size(), 2);
    ASSERT_EQ(fromList.size(), 2);
    EXPECT_EQ(fromObject[0].subject, "One");
    EXPECT_EQ(fromList[1].id, "2");
    service.on("GET", "/api/support/tickets", Reply::json(QJsonObject{{"data", QJsonValue::Null}}));
    EXPECT_TRUE(test_env::wait(repo.getTickets()).isEmpty());
}

TEST_F(SupportTicketsRepositoryTest, TicketIdIsOnePathSegment)
{
    service.on("*", "/api/support/tickets/*", Reply::json(QJsonObject{{"data", QJsonObject{{"id", "a/b?c"}}}}));
    EXPECT_EQ(test_env::wait(repo.getTicket("a/b?c")).id, "a/b?c");
    test_env::wait(repo.replyToTicket("a/b?c", "thanks", std::nullopt));
    const QList<fake_api::RecordedRequest> read = service.requestsTo("/api/support/tickets/a/b?c");
    const QList<fake_api::RecordedRequest> replied = service.requestsTo("/api/support/tickets/a/b?c/replies");
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(replied.size(), 1);
    EXPECT_EQ(read[0].rawPath, "/api/support/tickets/a%2Fb%3Fc");
    EXPECT_EQ(replied[0].rawPath, "/api/support/tickets/a%2Fb%3Fc/replies");
    EXPECT_EQ(replied[0].body, R"({"message":"thanks"})");
    // A ticket named by dots alone, or by nothing, is not addressed: the request
    // would reach the list or the folder above.
    service.on("*", "/api/support/*", Reply::json(QJsonObject{{"data", QJsonObject{{"id", "wrong"}}}}));
    const qsizetype before = service.requests().size();
    for (const QString id : {"", ".", ".."}) {
        EXPECT_ANY_THROW(test_env::wait(repo.getTicket(id))) << id.toStdString();
        EXPECT_ANY_THROW(test_env::wait(repo.replyToTicket(id, "thanks", std::nullopt))) << id.toStdString();
    }
    EXPECT_EQ(service.requests().size(), before);
}

TEST_F(SupportTicketsRepositoryTest, AnswersWithoutATicketFail)
{
    service.on("GET", "/api/support/tickets/*", Reply::json(QJsonObject{{"data", QJsonArray{}}}));
    EXPECT_EQ(whatOf(failureOf(repo.getTicket("7"))), "support/tickets/7 sent no ticket");
    service.on("POST", "/api/support/tickets", Reply::json(QJsonObject{{"msg", "Too many tickets"}}));
    EXPECT_EQ(whatOf(failureOf(repo.raiseTicket("Other", "Other", "s", "m", std::nullopt))), "text:Too many tickets");
    service.on("POST", "/api/support/tickets", Reply::json(QJsonObject{{"data", "x"}}));
    EXPECT_EQ(whatOf(failureOf(repo.raiseTicket("Other", "Other", "s", "m", std::nullopt))),
              "support/tickets sent no ticket");
    service.on("POST", "/api/support/tickets/7/replies", Reply::json(QJsonObject{}));
    EXPECT_EQ(whatOf(failureOf(repo.replyToTicket("7", "m", std::nullopt))), "support/tickets/7/replies sent no ticket");
}

TEST_F(SupportTicketsRepositoryTest, RaiseSendsTheFormInOrder)
{
    service.on("POST", "/api/support/tickets", Reply::json(QJsonObject{{"data", QJsonObject{{"id", "9"}, {"number", 9}}}}));
    const SupportTicket raised = test_env::wait(repo.raiseTicket("t1", "Payments", "S", "M", std::nullopt));
    EXPECT_EQ(raised.number, "#9");
    EXPECT_EQ(service.requestsTo("/api/support/tickets").last().body,
              R"({"topicId":"t1","topic":"Payments","subject":"S","message":"M"})");
}

TEST_F(SupportTicketsRepositoryTest, UploadSendsTheFileAndNeedsAnAddress)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shot.jpg");
    QImage(20, 10, QImage::Format_RGB32).save(path);
    service.on("POST", "/api/support-chat/uploads",
               Reply::json(QJsonObject{{"data", QJsonObject{{"fileUrl", " https://files/shot.jpg "}}}}));
    EXPECT_EQ(test_env::wait(repo.uploadAttachment(path)), "https://files/shot.jpg");
    const auto part = service.requestsTo("/api/support-chat/uploads").last().formParts.value("file");
    EXPECT_EQ(part.fileName, "shot.jpg");
    EXPECT_FALSE(part.body.isEmpty());

    service.on("POST", "/api/support-chat/uploads", Reply::json(QJsonObject{{"data", QJsonObject{{"fileUrl", "   "}}}}));
    EXPECT_EQ(whatOf(failureOf(repo.uploadAttachment(path))), "support-chat/uploads sent no fileUrl");
    service.on("POST", "/api/support-chat/uploads", Reply::json(QJsonObject{{"data", QJsonArray{}}}));
    EXPECT_EQ(whatOf(failureOf(repo.uploadAttachment(path))), "support-chat/uploads sent no fileUrl");
}
