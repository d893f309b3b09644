/*
 * Fetches journeys and the journeys' mentor note, and keeps the parsed journeys in one
 * process-wide cache. A fetch goes through get, which unwraps the reply's data object or throws,
 * then through the record's fromJson, and a journey is stored just before it is returned. The
 * static lookups read that same cache without a request, so what one repository object fetched is
 * visible through every other.
 */
#include "repository/test_journey_repository.h"

#include "network/api_manager.h"
#include "network/api_methods.h"
#include "network/failures.h"
#include "utils/json/json_reader.h"
#include "utils/logout/sign_out_registry.h"

#include <QHash>
#include <QUrl>

namespace {

const QString journeysPath = QStringLiteral("test-journeys");
const QString packageJourneyPath = QStringLiteral("practice-journey/package/");
const QString practiceJourneyPath = QStringLiteral("practice-journey");
const QString journeysNotePath = QStringLiteral("mentor-notes/journeys");

// The last results, for the process; emptied at sign-out. The generation
// moves at every sign-out, so a fetch that began for the previous student
// keeps its answer out of the next student's entries.
struct JourneyCaches {
    std::optional<TestJourneys> journeys;
    QHash<QString, SeriesJourney> byPackage;
    QHash<QString, SeriesJourney> byPractice;
    quint64 generation = 0;
    // Declared last, so the members the callback clears are already constructed when it is
    // registered.
    SignOutRegistry::Registration signOut;

    JourneyCaches()
        : signOut(SignOutRegistry::instance().addCache(QStringLiteral("test journeys"), [this] {
            journeys.reset();
            byPackage.clear();
            byPractice.clear();
            ++generation;
        }))
    {
    }
};

JourneyCaches &journeyCaches()
{
    // Allocated once and not deleted, so the this captured by the sign-out callback stays valid
    // until the process ends.
    static JourneyCaches *instance = new JourneyCaches();
    return *instance;
}

} // namespace

TestJourneyRepository::TestJourneyRepository(ApiManager &api) : m_api(api) {}

QString TestJourneyRepository::practiceKey(JourneyScreenKind kind, const std::optional<QString> &board)
{
    // The lookup and the insert both build their key here; a change to the format must stay shared
    // by both.
    return journey_kinds::screen(kind) + QLatin1Char('|') + board.value_or(QString());
}

std::optional<TestJourneys> TestJourneyRepository::lastJourneys() { return journeyCaches().journeys; }

std::optional<SeriesJourney> TestJourneyRepository::cachedJourney(const QString &packageId)
{
    const auto found = journeyCaches().byPackage.constFind(packageId);
    if (found == journeyCaches().byPackage.cend()) return std::nullopt;
    // Returns a copy, so a later insert or a sign-out cannot invalidate what the caller holds.
    return *found;
}

std::optional<SeriesJourney> TestJourneyRepository::cachedPracticeJourney(JourneyScreenKind kind,
                                                                          const std::optional<QString> &board)
{
    const auto found = journeyCaches().byPractice.constFind(practiceKey(kind, board));
    if (found == journeyCaches().byPractice.cend()) return std::nullopt;
    return *found;
}

// The path is taken by value because the coroutine's frame must own it across the suspension.
QCoro::Task<QJsonObject> TestJourneyRepository::get(QString path)
{
    const QJsonObject reply = co_await m_api.makeGetCallPreservingStatus(path);
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // An object in data wins whatever the state says; state and msg are read only when there is no
    // such object. A reply of {"state": 404, "msg": "None"} therefore throws with status 404 and
    // the text None.
    if (data.isObject()) co_return data.toObject();
    const QJsonValue state = reply.value(QStringLiteral("state"));
    std::optional<int> status;
    if (!json::isAbsent(state)) {
        status = json::exactInt32(state);
        if (!status) throw json::JsonTypeError(QStringLiteral("The journey reply's state is not an integer"));
    }
    const QJsonValue message = reply.value(QStringLiteral("msg"));
    throw ApiStatusException(status, json::isAbsent(message) ? QString() : json::textForm(message));
}

QCoro::Task<TestJourneys> TestJourneyRepository::getJourneys()
{
    // Must be read before the co_await. If it is 3 here and a sign-out makes it 4 during the
    // fetch, the caller still gets the journeys but the cache is not written.
    const quint64 generation = journeyCaches().generation;
    TestJourneys journeys = TestJourneys::fromJson(co_await get(journeysPath));
    if (journeyCaches().generation == generation) journeyCaches().journeys = journeys;
    co_return journeys;
}

QCoro::Task<SeriesJourney> TestJourneyRepository::getSeriesJourney(QString packageId)
{
    const quint64 generation = journeyCaches().generation;
    SeriesJourney journey = SeriesJourney::fromJson(co_await get(packageJourneyPath + ApiMethods::segment(packageId)));
    if (journeyCaches().generation == generation) journeyCaches().byPackage.insert(packageId, journey);
    co_return journey;
}

QCoro::Task<SeriesJourney> TestJourneyRepository::getPracticeJourney(JourneyScreenKind kind,
                                                                     std::optional<QString> board)
{
    const quint64 generation = journeyCaches().generation;
    // Percent-encoding keeps a & or = inside a value from splitting the query; its output is plain
    // ASCII, which is why fromLatin1 is enough.
    QString path = practiceJourneyPath + QStringLiteral("?screen=")
                   + QString::fromLatin1(QUrl::toPercentEncoding(journey_kinds::screen(kind)));
    if (board) path += QStringLiteral("&board=") + QString::fromLatin1(QUrl::toPercentEncoding(*board));
    SeriesJourney journey = SeriesJourney::fromJson(co_await get(path));
    if (journeyCaches().generation == generation) journeyCaches().byPractice.insert(practiceKey(kind, board), journey);
    co_return journey;
}

QCoro::Task<MentorNoteResult> TestJourneyRepository::getJourneysNote()
{
    // The note is not cached, so each call makes a request.
    co_return MentorNoteResult::fromJson(co_await get(journeysNotePath));
}
