/*
 * Builds the service's JSON replies for the journey tests and gives each test empty caches.
 * Attempts go into journeyData() and cards into journeysData(), and envelope() wraps the result as
 * a successful reply. The test class adds a repository on the loopback service. The registry of
 * caches is shared by the whole process, so they are cleared both after the base class sets up and
 * before it takes the network down.
 */
#pragma once

#include "network/network_fixture.h"
#include "support/held_replies.h"
#include "repository/test_journey_repository.h"
#include "utils/logout/sign_out_registry.h"

#include <QJsonArray>
#include <QJsonObject>

namespace journey_test {

using Reply = fake_api::Reply;

inline QJsonObject envelope(const QJsonObject &data) { return {{"state", 200}, {"msg", "ok"}, {"data", data}}; }

inline QJsonObject attempt(const QString &id, const QString &takenAt, double score = 50, QJsonObject extra = {})
{
    QJsonObject json{{"id", id}, {"testId", id}, {"name", "Test " + id}, {"type", "mock"}, {"examId", "cgl"},
                     {"score", score}, {"max", 100}, {"correct", 20}, {"wrong", 5}};
    // An empty date leaves the key out altogether, which makes an undated attempt rather than one
    // with an empty date.
    if (!takenAt.isEmpty()) json.insert("takenAt", takenAt);
    // Extra keys go in last, so they replace a default of the same name as well as add new ones.
    for (auto it = extra.begin(); it != extra.end(); ++it) json.insert(it.key(), it.value());
    return json;
}

inline QJsonObject journeyData(const QJsonArray &attempts, const QString &name = "SSC CGL Pack")
{
    return {{"package", QJsonObject{{"name", name}, {"exam", "SSC CGL"}, {"totals", QJsonObject{{"mocks", 10}}}}},
            {"attempts", attempts}};
}

inline QJsonObject journeysData(const QJsonArray &cards)
{
    return {{"summary", QJsonObject{{"packages", cards.size()}}}, {"packages", cards}};
}

inline QJsonObject card(const QString &packageId, const QString &boardId = {}, const QString &boardName = {})
{
    QJsonObject package{{"id", packageId}, {"name", "Pack " + packageId}};
    // Without a board id there is no board object at all, even if a name was given.
    if (!boardId.isEmpty()) package.insert("board", QJsonObject{{"id", boardId}, {"name", boardName}});
    return {{"package", package}, {"testsDone", 1}, {"testsTotal", 10}};
}

// The loopback service with the journey caches emptied the way sign-out
// empties them, so no test sees another's entries.
class JourneyTest : public network_test::NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        signOut();
    }
    void TearDown() override
    {
        signOut();
        NetworkTest::TearDown();
    }
    // Every clearing sign-out runs.
    static void signOut()
    {
        for (const SignOutRegistry::Named &cache : SignOutRegistry::instance().caches()) cache.clear();
    }
    TestJourneyRepository repository() { return TestJourneyRepository(api()); }
};

} // namespace journey_test
