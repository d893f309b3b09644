/*
 * Plays the app's backend for tests: it registers handlers on the fake service and answers them
 * from the sample files in the service's folder, changed by what earlier requests did. Most
 * handlers ask the folder, directly or through folderAnswer(), which can lend one test's files to
 * another, then parse the JSON, merge in the state of this run and write the body back. That state
 * lives in members guarded by m_lock, so what submit(), pause() or addNote() store shows up in
 * later reads such as attemptFigures(), listPackageTests() and listNotes(). Registration order
 * matters, because the wide GET route must come before the narrower ones that override it.
 */
#include "support/fake_service/sample_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace fake_api {

namespace {

// Serves both as the duration written for each segment and as the pace at which the live playlist
// moves on, so it has to agree with the real length of the segments in the live folder.
constexpr int kLiveSegmentSeconds = 2;
// Segments a live playlist lists: a player joins a few behind the newest.
constexpr int kLiveWindow = 6;

QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Reads the real clock, not m_options.now: the times on notes and pauses do not follow a clock
// that a test supplies.
QString isoNow() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

// Names a pause by student, test and package, as in "u1|t1|p1". pause(), resume() and dropPause()
// must all build the key here to meet at the same entry.
QString pauseKey(const QJsonObject &body)
{
    // Going through a variant accepts an id sent as a number or as text, so 7 and "7" give the
    // same key. A missing field leaves its part empty.
    const auto text = [&](const char *key) { return body.value(QLatin1String(key)).toVariant().toString(); };
    return text("user_id") + QLatin1Char('|') + text("series_id") + QLatin1Char('|') + text("package_id");
}

// One question's marking: its marks, the marks it loses when wrong and its answer.
struct Marking {
    double marks = 0;
    // Kept as an amount to take away: markAttempt() adds these up and the totals subtract the sum,
    // so 0.5 here costs half a mark.
    double negative = 0;
    QString answer;
};

// The same answer however its options are ordered or spaced ("3, 1" is "1,3").
QString normalisedAnswer(const QString &answer)
{
    QStringList parts = answer.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Trimming has to come before sorting. In "1, 3" the second part is " 3", whose space would
    // sort it ahead of "1" and give "3,1" where "1,3" is expected. The sort is by text, so "10"
    // comes before "2", which does no harm as both sides of a comparison pass through here.
    for (QString &part : parts) part = part.trimmed();
    parts.sort();
    return parts.join(QLatin1Char(','));
}

// Walks a paper of any shape, through arrays and objects, and gathers the marking of each question
// by its id. Callers therefore need not know how sections are nested. If an id occurs twice, the
// one met last replaces the earlier one.
void collectMarkings(const QJsonValue &value, QHash<QString, Marking> &out)
{
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray()) collectMarkings(item, out);
        return;
    }
    if (!value.isObject()) return;
    const QJsonObject object = value.toObject();
    // An object counts as a question when it has both an id and an answer. The walk stops there,
    // so nothing nested inside a question is taken for another one.
    if (object.contains(QStringLiteral("_id")) && object.contains(QStringLiteral("answer_en"))) {
        out.insert(object.value(QStringLiteral("_id")).toString(),
                   Marking{object.value(QStringLiteral("marks")).toDouble(),
                           object.value(QStringLiteral("negative_marks")).toDouble(),
                           object.value(QStringLiteral("answer_en")).toVariant().toString()});
        return;
    }
    for (const QJsonValue &item : object) collectMarkings(item, out);
}

// The common fallback for the lookups below: a request that neither the folder nor the run's state
// can answer gets 404 as its status and in its body.
Reply notFound() { return Reply::status(404, QJsonObject{{"state", 404}, {"message", "Not found"}}); }

// The student whose result and answers the folder holds: another student's
// submitted attempt is shown on the same figures.
const QString kSampleStudent = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

// The same request for .../<student>/<test>/<n> asked as the sample student.
RecordedRequest asSampleStudent(const RecordedRequest &request)
{
    // Counts from the end of the path, so it works under any prefix: in
    // ".../get-result/u7/ssc-cgl-tier1-mock-01/1" the third part from the end, u7, is swapped for
    // the sample student. Method and query stay as they were.
    QStringList parts = request.path.split(QLatin1Char('/'));
    RecordedRequest asked = request;
    // A path too short to hold student, test and number is handed back unchanged, since the index
    // below would be negative.
    if (parts.size() < 3) return asked;
    parts[parts.size() - 3] = kSampleStudent;
    asked.path = parts.join(QLatin1Char('/'));
    return asked;
}

// An answer of sections ({"data": [{"section_id": ...}, ...]}) cut to one
// section and named after the test it answers for.
QByteArray borrowedBody(const QByteArray &body, const QString &section, const QString &testName)
{
    QJsonObject answer = QJsonDocument::fromJson(body).object();
    // A body without a list of sections is passed on byte for byte; there is nothing in it to cut
    // or rename.
    if (!answer.value(QStringLiteral("data")).isArray()) return body;
    QJsonArray kept;
    for (const QJsonValue &value : answer.value(QStringLiteral("data")).toArray()) {
        QJsonObject part = value.toObject();
        // An empty section means the whole paper is lent, so nothing is left out. The sectional
        // tests name one section, and the others are dropped here.
        if (!section.isEmpty() && part.value(QStringLiteral("section_id")).toString() != section) continue;
        if (part.contains(QStringLiteral("series_name")) && !testName.isEmpty())
            part.insert(QStringLiteral("series_name"), testName);
        kept.append(part);
    }
    // Replaces the sections alone: other keys at the top, such as totals, still carry the figures
    // of the test that lent the answer.
    answer.insert(QStringLiteral("data"), kept);
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

} // namespace

SampleWorld::SampleWorld(FakeApiService &service, Options options)
    : m_service(service), m_options(std::move(options))
{
    // The live stream's age is measured from here, so its playlist keeps moving whether or not
    // anyone has asked for it yet.
    m_sinceStart.start();
    // The handlers call now() without checking it, so it has to be set before the first route can
    // run. A clock given by the caller decides when media addresses expire and which day the
    // calendar and the support chat take for today.
    if (!m_options.now) m_options.now = [] { return QDateTime::currentSecsSinceEpoch(); };
    if (!m_options.mediaFolder.isEmpty()) {
        // The file holds the number of live segments as plain text. Text that is not a number
        // reads as 0, for which livePlaylist() gives an empty playlist.
        QFile count(m_options.mediaFolder + QStringLiteral("/live/segments"));
        if (count.open(QIODevice::ReadOnly)) m_liveSegments = count.readAll().trimmed().toInt();
    }

    // First, so that every route below wins over it: the other reads of the
    // folder, with the borrowed tests of the sample series.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/*"), [this](const RecordedRequest &request) {
        return folderAnswer(request).value_or(notFound());
    });
    m_blog.emplace(m_service);
    m_notices.emplace(m_service);
    // SampleStories registers its routes in its constructor, so it is created after the wide GET
    // route in order to win over it.
    m_stories.emplace(m_service);
    // Signed media: the signature is the first segment of the path.
    // HEAD too: a client measures a stream by the lengths of its segments.
    for (const QString method : {QStringLiteral("GET"), QStringLiteral("HEAD")})
        m_service.on(method, QStringLiteral("/bcdn_token=*"), [this](const RecordedRequest &request) { return serveSigned(request); });
    // Playback addresses are minted only when there is a media folder to play from. Without one
    // the folder's own playback answer, if it has one, is given like that of any other class
    // request.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/classes/*"), [this](const RecordedRequest &request) {
        if (request.path.endsWith(QLatin1String("/playback")) && !m_options.mediaFolder.isEmpty())
            return mintAddress(request);
        return folderAnswer(request).value_or(notFound());
    });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/v1/room/*"), [this](const RecordedRequest &request) {
        return listNotes(request);
    });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/words/*"), [this](const RecordedRequest &request) {
        return listWords(request);
    });
    // One handler serves the three marks: markWord() tells them apart by the end of the path.
    for (const char *mark : {"/api/words/seen", "/api/words/bookmark", "/api/words/report"})
        m_service.on(QStringLiteral("POST"), QString::fromLatin1(mark), [this](const RecordedRequest &request) { return markWord(request); });
    // One address for both editorial lists: the NCERT one by its type.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/editorial-journals"), [this](const RecordedRequest &request) {
        RecordedRequest asked = request;
        if (request.query.queryItemValue(QStringLiteral("type")) == QLatin1String("ncert"))
            asked.path = QStringLiteral("/api/editorial-journals/ncert-list");
        return folderAnswer(asked).value_or(notFound());
    });
    // What a channel shared: one file per kind and page, by type and cursor.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/v1/channels/*"), [this](const RecordedRequest &request) {
        RecordedRequest asked = request;
        if (request.path.endsWith(QLatin1String("/shared-content"))) {
            const QString cursor = request.query.queryItemValue(QStringLiteral("cursor"));
            // Turns the query into a file name: type "image" gives ".../shared-content/image" for
            // the first page, and with cursor "2" it gives ".../shared-content/image-2".
            asked.path += QLatin1Char('/') + request.query.queryItemValue(QStringLiteral("type"))
                          + (cursor.isEmpty() ? QString() : QLatin1Char('-') + cursor);
            asked.query.clear();
        }
        return folderAnswer(asked).value_or(notFound());
    });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/v1/room/*"), [this](const RecordedRequest &request) {
        return addNote(request);
    });
    m_service.on(QStringLiteral("DELETE"), QStringLiteral("/api/v1/notes/*"), [this](const RecordedRequest &request) {
        return deleteNote(request);
    });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/note-media/*"), [this](const RecordedRequest &request) {
        return serveNoteMedia(request);
    });
    // Shortens the registration of plain POST routes. It takes a pointer to a non-const method, so
    // the const handlers cannot go through it and are registered with their own lambdas.
    const auto post = [this](const char *path, Reply (SampleWorld::*answer)(const RecordedRequest &)) {
        m_service.on(QStringLiteral("POST"), QString::fromLatin1(path),
                     [this, answer](const RecordedRequest &request) { return (this->*answer)(request); });
    };
    post("/api/user-test/save-pause-test", &SampleWorld::pause);
    post("/api/user-test/resume-test", &SampleWorld::resume);
    post("/api/user-test/save-pause-test-delete", &SampleWorld::dropPause);
    post("/api/series/package/test-series", &SampleWorld::listPackageTests);
    post("/api/series/daily-quiz", &SampleWorld::listDailyQuizzes);
    post("/api/streak/calendar", &SampleWorld::streakCalendar);
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/courses/*"), [this](const RecordedRequest &request) {
        if (request.path.endsWith(QLatin1String("/certificate"))) return certificateState(request);
        return folderAnswer(request).value_or(notFound());
    });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/notifications/in-app/*"),
                 [this](const RecordedRequest &request) { return inAppNotifications(request); });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/notifications/in-app/*"),
                 [this](const RecordedRequest &request) { return changeInAppNotifications(request); });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/certificates/mine"),
                 [this](const RecordedRequest &request) { return myCertificates(request); });
    post("/api/support-chat/messages", &SampleWorld::supportChatSend);
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/support-chat/messages"),
                 [this](const RecordedRequest &request) { return supportChatPage(request); });
    // Acknowledges the read mark and stores nothing, so later chat pages are the same as before
    // it.
    m_service.on(QStringLiteral("PATCH"), QStringLiteral("/api/support-chat/read"),
                 [](const RecordedRequest &) { return Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}}); });
    post("/api/user-test/save", &SampleWorld::submit);
    post("/api/users/update-user", &SampleWorld::updateUser);
    post("/api/users/me/delete/send-otp", &SampleWorld::sendDeletionOtp);
    post("/api/users/me/delete/verify-otp", &SampleWorld::verifyDeletionOtp);
    m_service.on(QStringLiteral("DELETE"), QStringLiteral("/api/users/me"),
                 [this](const RecordedRequest &request) { return deleteAccount(request); });
    // Only the answers of a round are worked out here; starting a round and the other game
    // requests come from the folder as they are.
    m_service.on(QStringLiteral("POST"), QStringLiteral("/maths/api/game/*"), [this](const RecordedRequest &request) {
        if (request.path.endsWith(QLatin1String("/submit-answers"))) return markWorkout(request);
        return m_service.answerFromFolder(request).value_or(notFound());
    });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/search"),
                 [this](const RecordedRequest &request) { return searchHits(request); });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library"),
                 [this](const RecordedRequest &request) { return learnLibrary(request); });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/learn-library/*"),
                 [this](const RecordedRequest &request) { return learnLibraryItem(request); });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/shorts"),
                 [this](const RecordedRequest &request) { return shortsPage(request); });
    // Registered for any method, because shortAnswer() itself looks at the method together with
    // the action and refuses the pairs it does not know.
    m_service.on(QStringLiteral("*"), QStringLiteral("/api/shorts/*"),
                 [this](const RecordedRequest &request) { return shortAnswer(request); });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/courses/*"), [this](const RecordedRequest &request) {
        if (request.path.endsWith(QLatin1String("/class-tabs"))) return listClassTabs(request);
        if (request.path.endsWith(QLatin1String("/certificate/preview"))) return certificatePreview();
        if (request.path.endsWith(QLatin1String("/certificate/claim"))) return claimCertificate(request);
        return folderAnswer(request).value_or(notFound());
    });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/challenge/api/room-test-leaderboard/challenge-screen-home-data/*"),
                 [this](const RecordedRequest &request) {
                     // A student the folder has no file for starts with zero points here, where
                     // most other routes would answer 404.
                     return m_service.answerFromFolder(request).value_or(Reply::json(QJsonObject{
                         {"state", 200}, {"msg", "ok"}, {"data", QJsonObject{{"points", 0}, {"points_to_next_rank", 0}}}}));
                 });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/challenge/api/user-test/save"),
                 [this](const RecordedRequest &request) { return submitChallenge(request); });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/challenge/api/user-test/prepare-leaderboard-test/*"),
                 [this](const RecordedRequest &request) { return challengeReport(request); });
    // Another student's past challenges are the sample student's, played by her.
    m_service.on(QStringLiteral("POST"), QStringLiteral("/challenge/api/room-test-leaderboard/match-history"),
                 [this](const RecordedRequest &request) {
                     std::optional<Reply> folder = m_service.answerFromFolder(request);
                     if (!folder) return notFound();
                     const QString student = request.json().value(QStringLiteral("user_id")).toString();
                     // A replacement over the raw bytes, without parsing: wherever the sample
                     // student's id stands in the body, the asking student's takes its place.
                     if (!student.isEmpty()) folder->body.replace(kSampleStudent.toUtf8(), student.toUtf8());
                     return *folder;
                 });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/challenge/api/user-test/get-strengths-weaknesses/*"),
                 [this](const RecordedRequest &request) { return challengeTopics(request); });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/users/register"),
                 [this](const RecordedRequest &request) { return registerStudent(request); });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/users/update-user"),
                 [this](const RecordedRequest &request) { return updateProfile(request); });
    m_service.on(QStringLiteral("POST"), QStringLiteral("/api/v1/translate"),
                 [this](const RecordedRequest &request) { return meaningOf(request); });
    // Both marks share markClass(), which does not look at which one was asked. The difference
    // between done and not done comes from the folder's file for each path.
    for (const char *mark : {"/api/course-progress/mark-class-as-complete", "/api/course-progress/mark-class-as-uncomplete"})
        m_service.on(QStringLiteral("POST"), QString::fromLatin1(mark), [this](const RecordedRequest &request) { return markClass(request); });
    // The flag asks attemptFigures() to replace the totals of the whole attempt as well. The
    // solutions route below passes false and gets the sections' figures alone.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/user-test/get-result/*"),
                 [this](const RecordedRequest &request) { return attemptFigures(request, true); });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/user-test/user-solution-new/*"),
                 [this](const RecordedRequest &request) { return attemptFigures(request, false); });
    // .../question-stats/<test>/<section>/<question>/<user>: how others did,
    // for every question of the sample papers that has no file of its own.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/api/user-test/question-stats/*"), [this](const RecordedRequest &request) {
        if (std::optional<Reply> own = folderAnswer(request)) return *own;
        // Takes the part before the last: ".../question-stats/t1/s1/q9/u1" gives q9, so the made
        // figures carry the id of the question asked for.
        const QString question = request.path.section(QLatin1Char('/'), -2, -2);
        return Reply::json(QJsonObject{{"state", 200}, {"message", "ok"},
                                       {"data", QJsonObject{{"qid", question}, {"avg", 52.5}, {"avgTime", 1.8}, {"is_saved", false}}}});
    });
    // The sample voice note plays without a signature, as note media does.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/media/notes/*"), [this](const RecordedRequest &request) {
        // Cutting off "/media/" leaves a path below the media folder: "/media/notes/a.m4a" is read
        // from notes/a.m4a. The routes that follow do the same for their own folders.
        return serveMediaFile(request.path.mid(QStringLiteral("/media/").size()));
    });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/media/voice/*"), [this](const RecordedRequest &request) {
        return serveMediaFile(request.path.mid(QStringLiteral("/media/").size()));
    });
    m_service.on(QStringLiteral("GET"), QStringLiteral("/media/narration/*"), [this](const RecordedRequest &request) {
        return serveMediaFile(request.path.mid(QStringLiteral("/media/").size()));
    });
    // Ceremony recordings are plain links, as the service gives them.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/media/festora/*"), [this](const RecordedRequest &request) {
        return serveMediaFile(request.path.mid(QStringLiteral("/media/").size()));
    });
    // Shorts play their own unsigned addresses.
    m_service.on(QStringLiteral("GET"), QStringLiteral("/media/shorts/*"), [this](const RecordedRequest &request) {
        return serveMediaFile(request.path.mid(QStringLiteral("/media/").size()));
    });
}

// Gives the playlist of a class as a path below /media/. A class that is not listed plays the
// recorded stream, so a new sample class needs no entry unless it has to behave differently.
QString SampleWorld::streamOf(const QString &classId)
{
    static const QHash<QString, QString> streams{
        {QStringLiteral("class-div-2"), QStringLiteral("encrypted/index.m3u8")},
        {QStringLiteral("class-hcf-live"), QStringLiteral("live/index.m3u8")},
        // The railway course's free demo was never fully uploaded: it cannot play.
        {QStringLiteral("demo-rail-1"), QStringLiteral("unfinished/master.m3u8")},
    };
    return streams.value(classId, QStringLiteral("recorded/master.m3u8"));
}

// Builds a sliding window over a recording that repeats for ever. With 20 seconds live and 5
// segments, newest is 20 / 2 + 3 = 13 and first is 8, so the list runs seg003, seg004, seg000,
// seg001, seg002, seg003, with a discontinuity before number 10. At 0 seconds it holds the four
// segments 0 to 3.
QByteArray SampleWorld::livePlaylist(qint64 secondsLive, int segmentCount)
{
    // Without segments there is nothing to list, and the count is used as a divisor below.
    if (segmentCount <= 0) return {};
    // A player starting now finds a few segments already there.
    const qint64 newest = std::max<qint64>(secondsLive, 0) / kLiveSegmentSeconds + 3;
    const qint64 first = std::max<qint64>(0, newest - kLiveWindow + 1);
    // The media sequence must grow with the window, or a player cannot tell new segments from old.
    // The discontinuity sequence counts the turns that have left the list: when the window begins
    // exactly on a turn, as at 10 with 5 segments, no tag is written for it, and 10 / 5 = 2
    // already includes it.
    QByteArray out = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + QByteArray::number(kLiveSegmentSeconds)
        + "\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first)
        + "\n#EXT-X-DISCONTINUITY-SEQUENCE:" + QByteArray::number(first / segmentCount) + "\n";
    for (qint64 k = first; k <= newest; ++k) {
        // The recording loops: its timestamps start again at each turn.
        if (k > first && k % segmentCount == 0) out += "#EXT-X-DISCONTINUITY\n";
        out += "#EXTINF:" + QByteArray::number(kLiveSegmentSeconds) + ".000,\n"
            + QStringLiteral("seg%1.ts").arg(k % segmentCount, 3, 10, QLatin1Char('0')).toUtf8() + "\n";
    }
    return out;
}

// Lists the tests that have no paper of their own, with the test that lends its files and the one
// section to keep. An empty section lends the whole paper. folderAnswer() looks a request up here
// once, so a lender must have its own files and cannot itself borrow.
std::optional<SampleWorld::Borrowed> SampleWorld::borrowedFor(const QString &testId)
{
    static const QHash<QString, Borrowed> borrowed{
        {QStringLiteral("ssc-cgl-tier1-mock-03"), {QStringLiteral("ssc-cgl-tier1-mock-01"), {}}},
        {QStringLiteral("ssc-cgl-tier1-mock-09"), {QStringLiteral("ssc-cgl-tier1-mock-01"), {}}},
        {QStringLiteral("ssc-cgl-tier1-mock-02"), {QStringLiteral("ssc-cgl-tier1-mock-01"), {}}},
        {QStringLiteral("ssc-cgl-live-mock-07"), {QStringLiteral("ssc-cgl-tier1-mock-01"), {}}},
        {QStringLiteral("ssc-cgl-pyq-2024-s1"), {QStringLiteral("ssc-cgl-tier1-mock-01"), {}}},
        {QStringLiteral("ssc-cgl-pyq-2023-s2"), {QStringLiteral("ssc-cgl-tier1-mock-01"), {}}},
        {QStringLiteral("ssc-cgl-pyq-2016-s3"), {QStringLiteral("ssc-cgl-tier1-mock-01"), {}}},
        {QStringLiteral("ai-ssc-cgl-quant-01"), {QStringLiteral("ssc-cgl-tier1-mock-01"), {}}},
        {QStringLiteral("ssc-cgl-quant-sectional-01"), {QStringLiteral("ssc-cgl-tier1-mock-01"), QStringLiteral("sec-quant")}},
        {QStringLiteral("ssc-cgl-reasoning-sectional-01"),
         {QStringLiteral("ssc-cgl-tier1-mock-01"), QStringLiteral("sec-reasoning")}},
    };
    const auto found = borrowed.constFind(testId);
    if (found == borrowed.cend()) return std::nullopt;
    return *found;
}

// The folder lookup that knows about borrowed tests. A file for the exact request wins; otherwise
// the first borrowed id in the path is swapped for its lender and the answer is cut and renamed. A
// request for the questions of ssc-cgl-quant-sectional-01 is answered from ssc-cgl-tier1-mock-01,
// reduced to sec-quant.
std::optional<Reply> SampleWorld::folderAnswer(const RecordedRequest &request) const
{
    if (std::optional<Reply> own = m_service.answerFromFolder(request)) return own;
    QStringList segments = request.path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const std::optional<Borrowed> borrowed = borrowedFor(segments.at(i));
        if (!borrowed) continue;
        const QString testId = segments.at(i);
        segments[i] = borrowed->from;
        RecordedRequest from = request;
        from.path = segments.join(QLatin1Char('/'));
        std::optional<Reply> answer = m_service.answerFromFolder(from);
        // A test that the package list does not name gives an empty name here, and the lender's
        // series_name then stays in the answer.
        if (answer) answer->body = borrowedBody(answer->body, borrowed->section, testNames().value(testId));
        // The first borrowed id settles the matter: if the lender has no file either, the caller
        // gets no answer and the rest of the path is not tried.
        return answer;
    }
    return std::nullopt;
}

// The names the package's list gives its tests.
QHash<QString, QString> SampleWorld::testNames() const
{
    // Reads the package list straight from the folder. Going through listPackageTests() would come
    // back here, because that method asks folderAnswer() for the questions of its tests.
    RecordedRequest request;
    request.method = QStringLiteral("POST");
    request.path = QStringLiteral("/api/series/package/test-series");
    QHash<QString, QString> names;
    if (const std::optional<Reply> list = m_service.answerFromFolder(request)) {
        const QJsonArray series = QJsonDocument::fromJson(list->body).object().value(QStringLiteral("data")).toObject()
                                      .value(QStringLiteral("series")).toArray();
        for (const QJsonValue &test : series)
            names.insert(test.toObject().value(QStringLiteral("id")).toString(),
                         test.toObject().value(QStringLiteral("series_name")).toString());
    }
    return names;
}

// Issues a media address that works for a limited time. The token is remembered with its expiry,
// and serveSigned() later accepts just that pair.
Reply SampleWorld::mintAddress(const RecordedRequest &request)
{
    // The path begins with a slash, so part 0 is empty: in "/api/classes/class-div-2/playback"
    // part 3 is the class.
    const QString classId = request.path.section(QLatin1Char('/'), 3, 3);
    const qint64 expires = m_options.now() + m_options.addressLifetimeSeconds;
    QString token;
    {
        QMutexLocker lock(&m_lock);
        // The serial is shared with the ids of pauses, so token numbers can have gaps. Both places
        // raise it under m_lock, which keeps the numbers unique.
        token = QStringLiteral("sample%1").arg(++m_serial);
        m_tokens.insert(token, expires);
    }
    // Token and expiry go out in the query here, while serveSigned() expects them at the front of
    // the path. The client has to move them there before it plays the address.
    const QString url = m_service.baseUrl() + QStringLiteral("/media/") + streamOf(classId)
        + QStringLiteral("?token=") + token + QStringLiteral("&expires=") + QString::number(expires);
    return Reply::json(QJsonObject{{"state", 200}, {"msg", ""},
                                   {"data", QJsonObject{{"url", url}, {"expiresAt", expires}}}});
}

// Serves media whose signature is the first part of the path. Playlists name their segments
// relative to their own address, so a segment request carries the same signature without the
// playlist being rewritten. A token is not bound to one file for the same reason: playlist and
// segments share it.
Reply SampleWorld::serveSigned(const RecordedRequest &request)
{
    // /bcdn_token=<t>&expires=<e>/media/<file>
    static const QRegularExpression signedPath(QStringLiteral("^/bcdn_token=([A-Za-z0-9]+)&expires=(\\d+)/media/(.+)$"));
    const QRegularExpressionMatch match = signedPath.match(request.path);
    if (!match.hasMatch()) return Reply::text("Forbidden", "text/plain", 403);
    const qint64 expires = match.captured(2).toLongLong();
    {
        QMutexLocker lock(&m_lock);
        const auto issued = m_tokens.constFind(match.captured(1));
        // The token must have been issued here, with this same expiry, and must not be past it. An
        // address is still good in the very second it expires.
        if (issued == m_tokens.cend() || *issued != expires || expires < m_options.now())
            return Reply::text("Forbidden", "text/plain", 403);
    }
    const QString file = match.captured(3);
    if (file == QLatin1String("live/index.m3u8")) {
        bool offAir = false;
        {
            QMutexLocker lock(&m_lock);
            // The time off air runs from the first request for the live playlist, not from the
            // start of the world, so a client sees the whole wait however late it arrives.
            if (!m_sinceFirstLiveAsk.isValid()) m_sinceFirstLiveAsk.start();
            // The cast widens the product before it is compared. With 0 seconds configured the
            // comparison is false at once, and the class is live from the first request.
            offAir = m_sinceFirstLiveAsk.elapsed() < qint64(m_options.liveOffAirSeconds) * 1000;
        }
        // A playlist without segments and without an end tag tells a player that the stream is
        // open but has nothing yet, so it keeps asking.
        if (offAir)
            return Reply::text("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + QByteArray::number(kLiveSegmentSeconds)
                                   + "\n#EXT-X-MEDIA-SEQUENCE:0\n",
                               "application/vnd.apple.mpegurl");
        // The age is counted from the start of the world, so time spent off air is included and
        // the sequence numbers do not begin at 0 afterwards.
        return Reply::text(livePlaylist(m_sinceStart.elapsed() / 1000, m_liveSegments), "application/vnd.apple.mpegurl");
    }
    return serveMediaFile(file);
}

// Reads one file below the media folder whole into the reply, with a content type chosen by its
// ending. Both the signed and the plain media routes end here, so the checks on the path are made
// in this one place.
Reply SampleWorld::serveMediaFile(const QString &file) const
{
    // A path with ".." as one of its parts is refused, as it could lead out of the media folder.
    // Dots inside a name, as in "a..b.ts", are allowed.
    if (m_options.mediaFolder.isEmpty() || file.isEmpty() || file.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return notFound();
    QFile source(QDir(m_options.mediaFolder).filePath(file));
    if (!source.open(QIODevice::ReadOnly)) return notFound();
    // The type for any ending not listed below, such as that of an encryption key.
    QByteArray type = "application/octet-stream";
    if (file.endsWith(QLatin1String(".m3u8"))) type = "application/vnd.apple.mpegurl";
    else if (file.endsWith(QLatin1String(".ts"))) type = "video/mp2t";
    else if (file.endsWith(QLatin1String(".m4a"))) type = "audio/mp4";
    else if (file.endsWith(QLatin1String(".mp4"))) type = "video/mp4";
    return Reply::text(source.readAll(), type);
}

// Lists the notes of a class in two groups: those added in this run, newest first, then the
// folder's, without the ones deleted since.
Reply SampleWorld::listNotes(const RecordedRequest &request)
{
    // /api/v1/room/<class>/notes
    if (!request.path.endsWith(QLatin1String("/notes"))) return notFound();
    const QString classId = request.path.section(QLatin1Char('/'), 4, 4);
    QJsonArray notes;
    {
        // The lock ends with this block and is taken again below, so it is not held while the
        // folder is read.
        QMutexLocker lock(&m_lock);
        // Notes are appended as they arrive, so walking backwards puts the newest first.
        for (auto it = m_notes.crbegin(); it != m_notes.crend(); ++it)
            if (it->classId == classId) notes.append(it->note);
    }
    // The folder's notes of the class follow the ones saved here.
    if (std::optional<Reply> folder = m_service.answerFromFolder(request)) {
        const QJsonArray kept = QJsonDocument::fromJson(folder->body).object().value(QStringLiteral("notes")).toArray();
        QMutexLocker lock(&m_lock);
        // Deleting cannot touch the sample file, so deleteNote() records the id and the note is
        // left out here.
        for (const QJsonValue &note : kept)
            if (!m_deletedNotes.contains(note.toObject().value(QStringLiteral("id")).toString())) notes.append(note);
    }
    return Reply::json(QJsonObject{{"notes", notes}});
}

// Stores a note sent as a form, with an optional picture or recording, and answers with the note
// as listNotes() will show it. The attached bytes are kept in memory under a name that
// serveNoteMedia() finds again.
Reply SampleWorld::addNote(const RecordedRequest &request)
{
    if (!request.path.endsWith(QLatin1String("/notes"))) return notFound();
    const QString classId = request.path.section(QLatin1Char('/'), 4, 4);
    const QString content = QString::fromUtf8(request.formFields.value(QStringLiteral("content")));
    const QString id = QStringLiteral("note-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // Title, media and position start as null, so a client finds the same keys in every new note,
    // whatever was sent.
    QJsonObject note{{"userId", QString::fromUtf8(request.formFields.value(QStringLiteral("userId")))},
                     {"classId", classId},
                     {"title", QJsonValue::Null},
                     {"content", content},
                     {"createdAt", isoNow()},
                     {"updatedAt", isoNow()},
                     {"id", id},
                     {"mediaUrl", QJsonValue::Null},
                     {"mediaType", QJsonValue::Null},
                     {"positionSeconds", QJsonValue::Null}};
    bool hasPosition = false;
    // The flag tells a position of 0, which is a real place in the video, from a missing or
    // unreadable one, which must stay null.
    const int position = request.formFields.value(QStringLiteral("positionSeconds")).toInt(&hasPosition);
    if (hasPosition) note.insert(QStringLiteral("positionSeconds"), position);
    QMutexLocker lock(&m_lock);
    // A note has a single mediaUrl. If both parts are sent, both are stored, and the address in
    // the note is that of the audio, which is handled last.
    for (const QString kind : {QStringLiteral("image"), QStringLiteral("audio")}) {
        const auto part = request.formParts.constFind(kind);
        if (part == request.formParts.cend()) continue;
        const QString name = id + QLatin1Char('-') + kind;
        m_noteMedia.insert(name, {part->contentType.toUtf8(), part->body});
        note.insert(QStringLiteral("mediaUrl"), m_service.baseUrl() + QStringLiteral("/note-media/") + name);
        note.insert(QStringLiteral("mediaType"), kind);
    }
    m_notes.append(SavedNote{classId, note});
    return Reply::json(QJsonObject{{"message", "Note added"}, {"note", note}});
}

// Removes a note added in this run and also remembers the id, which is what hides a note that
// comes from the folder. An id that nobody knows is answered in the same way.
Reply SampleWorld::deleteNote(const RecordedRequest &request)
{
    const QString id = request.path.section(QLatin1Char('/'), 4, 4);
    QMutexLocker lock(&m_lock);
    m_notes.removeIf([&](const SavedNote &saved) { return saved.note.value(QStringLiteral("id")).toString() == id; });
    m_deletedNotes.insert(id);
    return Reply::json(QJsonObject{{"message", "Note deleted"}});
}

// The lock is held until the reply has been built, because the type and bytes are read through an
// iterator into the shared map.
Reply SampleWorld::serveNoteMedia(const RecordedRequest &request)
{
    QMutexLocker lock(&m_lock);
    const auto media = m_noteMedia.constFind(request.path.section(QLatin1Char('/'), 2, 2));
    if (media == m_noteMedia.cend()) return notFound();
    // A part sent without a content type is served as plain bytes.
    return Reply::text(media->second, media->first.isEmpty() ? QByteArray("application/octet-stream") : media->first);
}

// Keeps the paused test as the client sent it, with a few fields added, so that resume() can hand
// the same data back. listPackageTests() reads user_id, package_id and series_id from the same
// record to mark the test as paused.
Reply SampleWorld::pause(const RecordedRequest &request)
{
    const QJsonObject body = request.json();
    if (!body.value(QStringLiteral("test_data")).isObject())
        return Reply::json(QJsonObject{{"state", 400}, {"msg", "test_data is required"}}, 400);
    QJsonObject record = body;
    QMutexLocker lock(&m_lock);
    const QString key = pauseKey(body);
    const QString at = isoNow();
    record.insert(QStringLiteral("id"), QStringLiteral("pause-%1").arg(++m_serial));
    record.insert(QStringLiteral("status"), 1);
    // Pausing again keeps the time of the first pause and moves updatedAt alone. The old record
    // has to be read here, before the insert below replaces it; if there is none, the current time
    // is used.
    record.insert(QStringLiteral("createdAt"), m_pauses.value(key).value(QStringLiteral("createdAt")).toString(at));
    record.insert(QStringLiteral("updatedAt"), at);
    m_pauses.insert(key, record);
    return Reply::json(QJsonObject{{"state", 200}, {"msg", "Test paused"}});
}

// Looks for a pause in three places, the most particular first: this run's pauses, the folder's
// file for the test, and the folder's general answer to this address.
Reply SampleWorld::resume(const RecordedRequest &request)
{
    {
        QMutexLocker lock(&m_lock);
        const auto found = m_pauses.constFind(pauseKey(request.json()));
        if (found != m_pauses.cend()) return Reply::json(QJsonObject{{"state", 200}, {"msg", ""}, {"data", *found}});
    }
    // The pauses the sample student left before this run.
    RecordedRequest left = request;
    // The test is named in the body, while a folder file is found by its path, so the id is added
    // to the path: test t1 is looked up at ".../resume-test/t1".
    left.path += QLatin1Char('/') + request.json().value(QStringLiteral("series_id")).toVariant().toString();
    if (std::optional<Reply> kept = m_service.answerFromFolder(left)) return *kept;
    return folderAnswer(request).value_or(notFound());
}

// Forgets a pause of this run; with none under the key, nothing changes and the answer is the
// same. A pause that the folder holds is not touched, so resume() can still find that one.
Reply SampleWorld::dropPause(const RecordedRequest &request)
{
    QMutexLocker lock(&m_lock);
    m_pauses.remove(pauseKey(request.json()));
    return Reply::json(QJsonObject{{"state", 200}, {"msg", "Pause data deleted"}});
}

// Remembers the submitted attempt and then gives the folder's acknowledgement, or a plain one. The
// stored attempt is what attemptFigures(), listDailyQuizzes() and listPackageTests() work from.
Reply SampleWorld::submit(const RecordedRequest &request)
{
    const QJsonObject body = request.json();
    // The key is "student|test", and submittedFor() builds the same one from a path. The test is
    // called seriesId here, whereas the pause requests call it series_id.
    const QString key = body.value(QStringLiteral("user_id")).toString() + QLatin1Char('|')
        + body.value(QStringLiteral("seriesId")).toString();
    {
        QMutexLocker lock(&m_lock);
        // The whole body is kept, because the answers in it are marked later, when a result is
        // asked for. A second submission of the same test replaces the first.
        m_attempts.insert(key, body);
    }
    return m_service.answerFromFolder(request).value_or(Reply::json(QJsonObject{{"state", 201}, {"msg", "Test submitted"}}));
}

// Answers a registration with the folder's student, overlaid with what was sent. The user_id is
// not among the copied fields, so a registered student has the id the sample file gives.
Reply SampleWorld::registerStudent(const RecordedRequest &request)
{
    std::optional<Reply> folder = m_service.answerFromFolder(request);
    if (!folder) return notFound();
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    QJsonObject student = answer.value(QStringLiteral("data")).toObject();
    const QJsonObject given = request.json();
    for (const char *key : {"first_name", "last_name", "email", "mobile", "state_id", "city_id"}) {
        const QJsonValue value = given.value(QLatin1String(key));
        // A field that was not sent keeps the sample's value. One sent as null is not undefined,
        // so it replaces the sample's value with null.
        if (!value.isUndefined()) student.insert(QLatin1String(key), value);
    }
    answer.insert(QStringLiteral("data"), student);
    {
        QMutexLocker lock(&m_lock);
        // Remembered for challengeReport(), which puts this name on a challenge the student
        // played.
        m_registeredNames.insert(student.value(QStringLiteral("user_id")).toString(),
                                 student.value(QStringLiteral("first_name")).toString());
    }
    // Copying the folder's reply keeps everything but the body as the folder gave it.
    Reply reply = *folder;
    reply.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return reply;
}

// The profile as the student sent it, under the student's own id; the
// exams chosen keep the names the sample knows them by.
Reply SampleWorld::updateProfile(const RecordedRequest &request)
{
    std::optional<Reply> folder = m_service.answerFromFolder(request);
    if (!folder) return notFound();
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    const QJsonObject sample = answer.value(QStringLiteral("data")).toObject();
    const auto field = [&](const char *key) { return QString::fromUtf8(request.formFields.value(QLatin1String(key))); };
    // Starts from the id and the sample's profile alone, so the sample's other fields appear only
    // if the form carries them; otherwise one student's details would show up under another's id.
    QJsonObject student{{"id", field("user_id")}, {"profile", sample.value(QStringLiteral("profile"))}};
    for (const char *key : {"first_name", "last_name", "email", "language", "fatherName", "dob", "category", "gender"})
        if (request.formFields.contains(QLatin1String(key))) student.insert(QLatin1String(key), field(key));
    // Form fields arrive as text, but these ids belong in the answer as numbers. Text that is not
    // a number becomes 0.
    for (const char *key : {"state_id", "city_id"})
        if (request.formFields.contains(QLatin1String(key))) student.insert(QLatin1String(key), field(key).toLongLong());
    if (request.formFields.contains(QStringLiteral("user_zones")))
        student.insert(QStringLiteral("user_zones"),
                       QJsonDocument::fromJson(request.formFields.value(QStringLiteral("user_zones"))).object());
    // A missing, empty or unreadable number reads as 0 and is left out of the answer.
    if (const qint64 mobile = field("mobile").toLongLong(); mobile > 0) student.insert(QStringLiteral("mobile"), mobile);
    if (request.formFields.contains(QStringLiteral("category_ids"))) {
        const QJsonArray chosen = QJsonDocument::fromJson(request.formFields.value(QStringLiteral("category_ids"))).array();
        QJsonArray categories;
        // Goes through the sample's categories and not the ids sent, which keeps the sample's
        // order and full entries. Sending [5, 2, 99] returns the known entries for 2 and 5 and
        // drops an id the sample lacks. A number does not match the same digits as text.
        for (const QJsonValue &known : sample.value(QStringLiteral("categories")).toArray())
            if (chosen.contains(known.toObject().value(QStringLiteral("id")))) categories.append(known);
        student.insert(QStringLiteral("categories"), categories);
    }
    answer.insert(QStringLiteral("data"), student);
    Reply reply = *folder;
    reply.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return reply;
}

// Each word the sample holds (api/v1/translate/<word>.POST.json) with its
// own meanings; any other word has none.
Reply SampleWorld::meaningOf(const RecordedRequest &request) const
{
    // The word becomes part of a path below, so it must consist of letters alone. An empty word,
    // or one with a space, slash or digit, has no meaning here and does not reach the folder.
    static const QRegularExpression letters(QStringLiteral("^\\p{L}+$"));
    // Trimmed and in lower case, so " Honest " and "honest" find the same file.
    const QString word = request.json().value(QStringLiteral("word")).toString().trimmed().toLower();
    if (letters.match(word).hasMatch()) {
        RecordedRequest asked = request;
        asked.path = QStringLiteral("/api/v1/translate/") + word;
        if (std::optional<Reply> held = m_service.answerFromFolder(asked)) return *held;
    }
    return Reply::json(QJsonObject{{"english_meaning", QJsonValue::Null}, {"hindi_meaning", QJsonValue::Null}, {"cached", false}});
}

// A class marked done or not: the student's, course's and class's ids as sent.
Reply SampleWorld::markClass(const RecordedRequest &request) const
{
    std::optional<Reply> folder = m_service.answerFromFolder(request);
    if (!folder) return notFound();
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    const QJsonObject asked = request.json();
    // Inserting an undefined value removes the key, so an id that was not sent disappears from the
    // answer and the sample's id does not stand in for it.
    for (const char *key : {"userId", "courseId", "classId"}) data.insert(QLatin1String(key), asked.value(QLatin1String(key)));
    answer.insert(QStringLiteral("data"), data);
    Reply reply = *folder;
    reply.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return reply;
}

// Notes who played a paper, for challengeReport(), which is asked by paper and is not told the
// student. The last to submit a paper is the one remembered.
Reply SampleWorld::submitChallenge(const RecordedRequest &request)
{
    const QJsonObject body = request.json();
    const QString student = body.value(QStringLiteral("user_id")).toString();
    const QString paper = body.value(QStringLiteral("seriesId")).toString();
    if (!student.isEmpty() && !paper.isEmpty()) {
        QMutexLocker lock(&m_lock);
        m_challengers.insert(paper, student);
    }
    return m_service.answerFromFolder(request).value_or(Reply::json(QJsonObject{{"state", 201}, {"msg", "Test submitted"}}));
}

// Gives the folder's report with the student who played put in the place of its first player. The
// second player stays as the sample has it.
Reply SampleWorld::challengeReport(const RecordedRequest &request) const
{
    std::optional<Reply> folder = m_service.answerFromFolder(request);
    if (!folder) return notFound();
    const QString paper = request.path.section(QLatin1Char('/'), -1);
    QString student, name;
    {
        QMutexLocker lock(&m_lock);
        // Both lookups give empty text when nothing is known: no student means the paper was not
        // submitted in this run, and no name means she did not register in it.
        student = m_challengers.value(paper);
        name = m_registeredNames.value(student);
    }
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    QJsonObject report = answer.value(QStringLiteral("data")).toObject();
    const QString first = report.value(QStringLiteral("user_1")).toString();
    // The sample's own players keep the report as it is.
    if (student.isEmpty() || student == first || student == report.value(QStringLiteral("user_2")).toString())
        return *folder;
    QJsonObject player = report.value(QStringLiteral("user_1_data")).toObject();
    player.insert(QStringLiteral("user_id"), student);
    // Without a registered name the sample player's first name stays, under the new id.
    if (!name.isEmpty()) player.insert(QStringLiteral("first_name"), name);
    report.insert(QStringLiteral("user_1_data"), player);
    report.insert(QStringLiteral("user_1"), student);
    // Compared with the id read before user_1 was replaced: if the sample's first player had won,
    // the win passes to the student, and otherwise the winner is left alone.
    if (report.value(QStringLiteral("winner_id")).toString() == first) report.insert(QStringLiteral("winner_id"), student);
    answer.insert(QStringLiteral("data"), report);
    Reply reply = *folder;
    reply.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return reply;
}

Reply SampleWorld::challengeTopics(const RecordedRequest &request) const
{
    if (std::optional<Reply> own = m_service.answerFromFolder(request)) return *own;
    // .../get-strengths-weaknesses/<student>/<paper>/<n>: another student's are the sample student's.
    return m_service.answerFromFolder(asSampleStudent(request)).value_or(notFound());
}

// Marks a round of quick sums from the answers themselves, since the client sends the right answer
// along with the chosen one. No paper is looked up and nothing is stored.
Reply SampleWorld::markWorkout(const RecordedRequest &request) const
{
    const QJsonObject body = request.json();
    const QJsonObject round = body.value(QStringLiteral("test_request_model")).toObject();
    // .../game/<user>/submit-answers
    const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // In "/maths/api/game/u1/submit-answers" the part before the last is the user. A shorter path
    // gives an empty user.
    const QString user = parts.size() >= 2 ? parts.at(parts.size() - 2) : QString();
    // Tells text that is no number from the number 0, so that two unreadable answers are not taken
    // as equal.
    const auto number = [](const QString &text) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    };
    QJsonArray marked;
    int correct = 0, wrong = 0, skipped = 0;
    qint64 seconds = 0;
    for (const QJsonValue &value : body.value(QStringLiteral("answers")).toArray()) {
        const QJsonObject answer = value.toObject();
        const QString chosen = answer.value(QStringLiteral("selected_answer")).toVariant().toString().trimmed();
        const QString right = answer.value(QStringLiteral("correct_answer")).toVariant().toString().trimmed();
        const QJsonValue time = answer.value(QStringLiteral("time_taken"));
        const bool skip = chosen.isEmpty();
        // "7" and "7.0" are one answer.
        const std::optional<double> chosenNumber = number(chosen), rightNumber = number(right);
        // Equal text is enough, which covers answers that are not numbers. Otherwise both sides
        // must be numbers of the same value. A skipped question is not right even if its correct
        // answer is empty too.
        const bool isRight = !skip && (chosen == right || (chosenNumber && rightNumber && *chosenNumber == *rightNumber));
        (skip ? skipped : isRight ? correct : wrong) += 1;
        // The time may be sent as a number or as text; what is not a whole number adds 0 to the
        // total.
        seconds += time.toVariant().toString().toLongLong();
        marked.append(QJsonObject{{"index", int(marked.size())},
                                  {"question_id", answer.value(QStringLiteral("question_id"))},
                                  {"question_text", answer.value(QStringLiteral("question_text"))},
                                  {"options", QJsonValue::Null},
                                  {"selected_answer", chosen},
                                  {"correct_answer", right},
                                  {"is_correct", isRight},
                                  {"status", skip ? "skipped" : isRight ? "correct" : "wrong"},
                                  {"time_taken", time.isString() ? time : QJsonValue::Null},
                                  {"isSkip", skip}});
    }
    const int total = int(marked.size());
    const int attempted = correct + wrong;
    // One decimal at most, with no trailing zeros: 2 right out of 3 gives "66.7" and all right
    // gives "100". The score is over all questions and the accuracy over the attempted ones, so 6
    // right, 2 wrong and 2 skipped give "60" and "75".
    const auto figure = [](double value) { return QString::number(std::round(value * 10) / 10, 'g', 6); };
    // The service writes its figures and the round's time as text.
    return Reply::json(QJsonObject{
        {"user_id", user},
        {"difficulty", round.value(QStringLiteral("difficulty")).toVariant().toString()},
        {"no_of_questions", round.value(QStringLiteral("no_of_questions")).toVariant().toString()},
        {"total_questions", total},
        {"attempted_questions", attempted},
        {"correct_answers", correct},
        {"wrong_answers", wrong},
        {"unanswered_questions", skipped},
        {"score", figure(total > 0 ? 100.0 * correct / total : 0)},
        {"accuracy", figure(attempted > 0 ? 100.0 * correct / attempted : 0)},
        {"test_request_model", QJsonObject{{"difficulty", round.value(QStringLiteral("difficulty")).toVariant().toString()},
                                           {"no_of_questions", round.value(QStringLiteral("no_of_questions")).toVariant().toString()}}},
        {"answers", marked},
        {"submitted_at", QDateTime::fromSecsSinceEpoch(m_options.now(), Qt::UTC).toString(Qt::ISODateWithMs)},
        {"total_time_taken", QString::number(seconds)}});
}

// Applies the tab, the watch filter and the search to the folder's full list of classes.
// totalCount is then the number of classes left, not that of the whole course.
Reply SampleWorld::listClassTabs(const RecordedRequest &request) const
{
    const std::optional<Reply> served = folderAnswer(request);
    if (!served) return notFound();
    QJsonObject answer = QJsonDocument::fromJson(served->body).object();
    QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    if (data.isEmpty()) return *served;
    const QJsonObject body = request.json();
    const QString tab = body.value(QStringLiteral("tab")).toString();
    const QString watch = body.value(QStringLiteral("watch")).toString(QStringLiteral("all"));
    const QStringList words = body.value(QStringLiteral("search")).toString().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QJsonArray kept;
    for (const QJsonValue &value : data.value(QStringLiteral("classes")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString status = row.value(QStringLiteral("streamStatus")).toString();
        // Upcoming holds the classes that have not begun; the sample's other classes are today's.
        const bool begun = status == QLatin1String("live") || status == QLatin1String("ended");
        // Drops a class when tab and state disagree. On the upcoming tab a live class gives true
        // == true and is skipped; on another tab a class that has not begun gives false == false
        // and is skipped too.
        if ((tab == QLatin1String("upcoming")) == begun) continue;
        const bool completed = row.value(QStringLiteral("isCompleted")).toBool() || row.value(QStringLiteral("manualCompleted")).toBool();
        const bool started = row.value(QStringLiteral("videoPosition")).toDouble() > 0;
        // The three filters do not overlap: a class marked complete counts as watched even if a
        // position is stored, and a position on its own makes it partial. Any other value of watch
        // shows all.
        const bool shown = watch == QLatin1String("not_watched") ? !completed && !started
            : watch == QLatin1String("partial")                  ? !completed && started
            : watch == QLatin1String("watched")                  ? completed
                                                                  : true;
        if (!shown) continue;
        const QString title = row.value(QStringLiteral("title")).toString();
        // Each word must occur somewhere in the title, in any order and case. An empty search has
        // no words, which all_of takes as satisfied, so nothing is dropped.
        if (!std::all_of(words.cbegin(), words.cend(), [&](const QString &word) { return title.contains(word, Qt::CaseInsensitive); }))
            continue;
        kept.append(row);
    }
    data.insert(QStringLiteral("classes"), kept);
    data.insert(QStringLiteral("totalCount"), int(kept.size()));
    answer.insert(QStringLiteral("data"), data);
    return Reply::json(answer);
}

// Searches one sample file that holds hits of every kind. The client's POST is turned into a GET
// for that file, and the query is applied here.
Reply SampleWorld::searchHits(const RecordedRequest &request) const
{
    RecordedRequest hitsFile = request;
    hitsFile.method = QStringLiteral("GET");
    hitsFile.path = QStringLiteral("/api/search/hits");
    const std::optional<Reply> all = m_service.answerFromFolder(hitsFile);
    if (!all) return notFound();
    const QStringList words = request.json().value(QStringLiteral("query")).toString().toLower()
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QJsonObject answer = QJsonDocument::fromJson(all->body).object();
    QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    // Each key under data is a kind of hit with its own list. The lists are filtered in place, so
    // a kind without matches stays in the answer with an empty list.
    for (auto kind = data.begin(); kind != data.end(); ++kind) {
        QJsonArray kept;
        for (const QJsonValue &hit : kind.value().toArray()) {
            const QString text = (hit[QStringLiteral("title")].toString() + QLatin1Char(' ')
                                  + hit[QStringLiteral("subtitle")].toString()).toLower();
            // The words may be spread over title and subtitle, as both were joined into one text.
            // An empty query keeps all hits.
            if (std::all_of(words.cbegin(), words.cend(), [&](const QString &word) { return text.contains(word); }))
                kept.append(hit);
        }
        kind.value() = kept;
    }
    answer.insert(QStringLiteral("data"), data);
    return Reply::json(answer);
}

namespace {

// Reads the whole library, whichever library address was asked. The query is cleared because the
// filters are applied by the callers and are no part of the file's name.
QJsonArray learnLibraryItems(const FakeApiService &service, const RecordedRequest &request)
{
    RecordedRequest itemsFile = request;
    itemsFile.path = QStringLiteral("/api/learn-library/items");
    itemsFile.query = QUrlQuery();
    const std::optional<Reply> all = service.answerFromFolder(itemsFile);
    if (!all) return {};
    return QJsonDocument::fromJson(all->body).object().value(QStringLiteral("data")).toArray();
}

// The item as the service sends it, without the fields it is found by.
QJsonObject publicLibraryItem(QJsonObject item)
{
    // These fields are needed for filtering and for the access answer, so an item must be stripped
    // after it has been matched, not before.
    for (const char *own : {"categoryIds", "subjectId", "teacherId", "tagIds", "accessPdf"}) item.remove(QLatin1String(own));
    return item;
}

} // namespace

// Filters the library by whatever the query holds and returns one page of it. The filters add up,
// while several values within one filter are alternatives: subject=a,b with type=ebook gives the
// ebooks of either subject.
Reply SampleWorld::learnLibrary(const RecordedRequest &request) const
{
    // Fully decoded, so that a comma or space sent in its percent form is a real character before
    // the text is split at it.
    const auto param = [&](const char *key) { return request.query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
    const auto setOf = [&](const char *key) { return param(key).split(QLatin1Char(','), Qt::SkipEmptyParts); };
    const QString type = param("type");
    const QString isFree = param("isFree");
    const QStringList words = param("search").toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList categories = setOf("category"), subjects = setOf("subject"), teachers = setOf("teacher"),
                      languages = setOf("language");
    const QString tag = param("filterId");
    const int page = std::max(1, param("page").toInt());
    const int limit = std::clamp(param("limit").toInt(), 1, 100);
    // True when the item has at least one of the wanted values, or when nothing was asked for. A
    // single value is treated as a list of one, so fields such as teacherId and lists such as
    // categoryIds go through the same test.
    const auto anyOf = [](const QStringList &wanted, const QJsonValue &values) {
        if (wanted.isEmpty()) return true;
        const QJsonArray list = values.isArray() ? values.toArray() : QJsonArray{values};
        return std::any_of(list.begin(), list.end(), [&](const QJsonValue &v) { return wanted.contains(v.toString()); });
    };
    QJsonArray matching;
    int free = 0, paid = 0;
    for (const QJsonValue &value : learnLibraryItems(m_service, request)) {
        const QJsonObject item = value.toObject();
        // Counted before any filter is applied, so the ebook counts describe the whole library and
        // stay the same while the student narrows the list.
        if (item.value(QStringLiteral("type")).toString() == QLatin1String("ebook"))
            ++(item.value(QStringLiteral("isFree")).toBool() ? free : paid);
        if (!type.isEmpty() && item.value(QStringLiteral("type")).toString() != type) continue;
        // With the filter given, "true" asks for free items and any other text for paid ones.
        if (!isFree.isEmpty() && item.value(QStringLiteral("isFree")).toBool() != (isFree == QLatin1String("true"))) continue;
        const QString title = item.value(QStringLiteral("title")).toString().toLower();
        if (!std::all_of(words.cbegin(), words.cend(), [&](const QString &w) { return title.contains(w); })) continue;
        if (!anyOf(categories, item.value(QStringLiteral("categoryIds")))) continue;
        if (!anyOf(subjects, item.value(QStringLiteral("subjectId")))) continue;
        if (!anyOf(teachers, item.value(QStringLiteral("teacherId")))) continue;
        if (!anyOf(languages, item.value(QStringLiteral("languages")))) continue;
        if (!tag.isEmpty() && !anyOf({tag}, item.value(QStringLiteral("tagIds")))) continue;
        matching.append(publicLibraryItem(item));
    }
    const int total = int(matching.size());
    QJsonArray shown;
    // The end is the smaller of the total and the page's end: of 25 items at 10 a page, page 3
    // shows numbers 20 to 24, and page 4 is empty.
    for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i) shown.append(matching.at(i));
    return Reply::json(QJsonObject{
        {"state", 200},
        {"msg", "ok"},
        {"data", shown},
        {"counts", QJsonObject{{"freeEbook", free}, {"paidEbook", paid}, {"ebook", free + paid}, {"book", QJsonValue()}}},
        {"pagination", QJsonObject{{"page", page}, {"limit", limit}, {"total", total},
                                   {"totalPages", std::max(1, (total + limit - 1) / limit)}}},
    });
}

// Answers for one item, or with "/access" after its id for the address of its file. An unknown id
// or a longer path goes on to the folder, which may hold other files below this address.
Reply SampleWorld::learnLibraryItem(const RecordedRequest &request) const
{
    const QStringList below = request.path.mid(QStringLiteral("/api/learn-library/").size()).split(QLatin1Char('/'));
    const bool access = below.size() == 2 && below.at(1) == QLatin1String("access");
    if (below.size() == 1 || access) {
        for (const QJsonValue &value : learnLibraryItems(m_service, request)) {
            const QJsonObject item = value.toObject();
            if (item.value(QStringLiteral("_id")).toString() != below.at(0)) continue;
            if (!access) return Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", publicLibraryItem(item)}});
            const QString pdf = item.value(QStringLiteral("accessPdf")).toString();
            // An item without a file still answers 200, with an empty address and file name.
            const QString url = pdf.isEmpty() ? QString() : m_service.baseUrl() + QStringLiteral("/files/") + pdf;
            return Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"},
                                           {"data", QJsonObject{{"url", url}, {"fileName", pdf}}}});
        }
    }
    return folderAnswer(request).value_or(notFound());
}

// Finds the attempt that submit() stored, from a path that ends in student, test and attempt
// number. The number is not used: any attempt number of a test finds the last submission.
std::optional<QJsonObject> SampleWorld::submittedFor(const QString &path) const
{
    // .../<user>/<test>/<attempt>
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 3) return std::nullopt;
    QMutexLocker lock(&m_lock);
    const auto found = m_attempts.constFind(parts.at(parts.size() - 3) + QLatin1Char('|') + parts.at(parts.size() - 2));
    if (found == m_attempts.cend()) return std::nullopt;
    return *found;
}

// The paper of a test, through folderAnswer(), so a borrowed test is marked on the very questions
// its lender gives it. Without a paper the object is empty, and no markings come of it.
QJsonObject SampleWorld::questionsOf(const QString &testId) const
{
    RecordedRequest request;
    request.method = QStringLiteral("GET");
    request.path = QStringLiteral("/api/series/questionsmob/") + testId;
    const std::optional<Reply> questions = folderAnswer(request);
    return questions ? QJsonDocument::fromJson(questions->body).object() : QJsonObject();
}

namespace {

// The submitted rows of one section, marked: what the result and the
// answers of an attempt both show.
struct MarkedSection {
    // The rows are kept as submitted, ready to be put back into an answer, with the ids of right
    // and wrong ones listed beside them.
    QJsonArray answered, notAnswered, correctIds, incorrectIds;
    // Marks won and marks lost, both as sums to be read without a sign; what the section earned is
    // the first less the second.
    double positive = 0, negative = 0;
};

// Marks an attempt section by section. With 2 marks a question and 0.5 lost for a wrong one, three
// right and one wrong give 6 and 0.5, so 5.5 in all. The result, the solutions and the list of
// tests all use this method, which keeps their scores in agreement.
QHash<QString, MarkedSection> markAttempt(const QJsonObject &attempt, const QHash<QString, Marking> &markings)
{
    QHash<QString, MarkedSection> sections;
    for (const QJsonValue &value : attempt.value(QStringLiteral("allAnswerData")).toArray()) {
        const QJsonObject row = value.toObject();
        MarkedSection &section = sections[row.value(QStringLiteral("sec_id")).toString()];
        section.answered.append(row);
        const QString id = row.value(QStringLiteral("q_id")).toString();
        // A question the paper does not have gets an empty marking, so any answer to it counts as
        // wrong but costs nothing.
        const Marking marking = markings.value(id);
        if (normalisedAnswer(row.value(QStringLiteral("q_ans")).toVariant().toString())
            == normalisedAnswer(marking.answer)) {
            section.correctIds.append(id);
            section.positive += marking.marks;
        } else {
            section.incorrectIds.append(id);
            section.negative += marking.negative;
        }
    }
    // These rows are kept for display. They add neither marks nor wrong answers, but they do
    // create a section in which nothing was answered.
    for (const QJsonValue &value : attempt.value(QStringLiteral("allNotAnswerData")).toArray()) {
        const QJsonObject row = value.toObject();
        sections[row.value(QStringLiteral("sec_id")).toString()].notAnswered.append(row);
    }
    return sections;
}

// The sample's own answer with its sections' figures replaced by the
// attempt's; `whole` also replaces the totals at the top.
QJsonObject withAttempt(QJsonObject answer, const QHash<QString, MarkedSection> &marked, bool whole)
{
    QJsonArray sections = answer.value(QStringLiteral("data")).toArray();
    int correct = 0, wrong = 0, answered = 0, questions = 0;
    double positive = 0, negative = 0;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        QJsonObject section = sections.at(i).toObject();
        // A section for which nothing was submitted gets an empty mark, so the sample's own
        // figures do not linger there. Sections that the sample does not have are not added.
        const MarkedSection mark = marked.value(section.value(QStringLiteral("section_id")).toString());
        section.insert(QStringLiteral("ansData"), mark.answered);
        if (!whole) section.insert(QStringLiteral("notAnsData"), mark.notAnswered);
        section.insert(QStringLiteral("correct_ids"), mark.correctIds);
        section.insert(QStringLiteral("incorrect_ids"), mark.incorrectIds);
        section.insert(QStringLiteral("partial_correct_ids"), QJsonArray());
        section.insert(QStringLiteral("correct_answers"), int(mark.correctIds.size()));
        section.insert(QStringLiteral("wrong_answers"), int(mark.incorrectIds.size()));
        section.insert(QStringLiteral("attempted"), int(mark.answered.size()));
        section.insert(QStringLiteral("total_positive_marks"), mark.positive);
        // The two answers write the loss differently: the result has it below zero, the solutions
        // as a plain amount. marks_obtained is the same in both.
        section.insert(QStringLiteral("total_negative_marks"), whole ? -mark.negative : mark.negative);
        section.insert(QStringLiteral("marks_obtained"), mark.positive - mark.negative);
        sections.replace(i, section);
        correct += int(mark.correctIds.size());
        wrong += int(mark.incorrectIds.size());
        answered += int(mark.answered.size());
        questions += section.value(QStringLiteral("all_questions")).toInt();
        positive += mark.positive;
        negative += mark.negative;
    }
    answer.insert(QStringLiteral("data"), sections);
    if (whole) {
        answer.insert(QStringLiteral("correct"), correct);
        answer.insert(QStringLiteral("wrong"), wrong);
        // Worked out from the sample's question counts and not from the submitted rows: 25
        // questions with 18 answered leave 7. It cannot fall below 0 if more rows were sent than
        // the sample counts.
        answer.insert(QStringLiteral("skipped"), std::max(0, questions - answered));
        answer.insert(QStringLiteral("total_positive_marks"), positive);
        answer.insert(QStringLiteral("total_negative_marks"), -negative);
        answer.insert(QStringLiteral("total_obtained"), positive - negative);
    }
    return answer;
}

} // namespace

// Gives the folder's figures, recomputed when the student has submitted the test in this run.
// Without an attempt the folder's answer goes out untouched, and with an attempt but no figures to
// build on the answer is 404.
Reply SampleWorld::attemptFigures(const RecordedRequest &request, bool whole)
{
    std::optional<Reply> sample = folderAnswer(request);
    const std::optional<QJsonObject> attempt = submittedFor(request.path);
    // Tried only when an attempt exists. A student who has submitted nothing must not be shown the
    // sample student's result as her own.
    if (!sample && attempt) {
        // .../<user>/<test>/<attempt>: a student of no file of her own is
        // marked on the sample student's figures.
        sample = folderAnswer(asSampleStudent(request));
    }
    if (!sample || !attempt) return sample.value_or(notFound());
    QHash<QString, Marking> markings;
    // The markings come from the test the attempt itself names, and markAttempt() then looks each
    // answer up in them by question id.
    collectMarkings(questionsOf(attempt->value(QStringLiteral("seriesId")).toString()), markings);
    Reply reply = *sample;
    reply.body = QJsonDocument(withAttempt(QJsonDocument::fromJson(sample->body).object(),
                                           markAttempt(*attempt, markings), whole))
                     .toJson(QJsonDocument::Compact);
    return reply;
}

// The folder's quizzes, with those the student has submitted in this run set to attempted. The
// others keep the value in the file.
Reply SampleWorld::listDailyQuizzes(const RecordedRequest &request)
{
    std::optional<Reply> folder = m_service.answerFromFolder(request);
    if (!folder) return notFound();
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    QJsonArray quizzes = answer.value(QStringLiteral("data")).toArray();
    // A quiz the asking student submitted here counts as attempted.
    const QString student = request.json().value(QStringLiteral("userId")).toString();
    for (qsizetype i = 0; i < quizzes.size(); ++i) {
        QJsonObject quiz = quizzes.at(i).toObject();
        QMutexLocker lock(&m_lock);
        // Must be put together like the key in submit(): the quiz's _id is the seriesId it is
        // submitted under.
        if (m_attempts.contains(student + QLatin1Char('|') + quiz.value(QStringLiteral("_id")).toString()))
            quiz.insert(QStringLiteral("is_attempted"), 1);
        quizzes.replace(i, quiz);
    }
    answer.insert(QStringLiteral("data"), quizzes);
    return Reply::json(answer);
}

// Issues the folder's certificate under the name the student sent and keeps it by course. From
// then on certificateState() reports the course as issued, and myCertificates() lists the
// certificate.
Reply SampleWorld::claimCertificate(const RecordedRequest &request)
{
    std::optional<Reply> folder = m_service.answerFromFolder(request);
    if (!folder) return notFound();
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    QJsonObject issued = answer.value(QStringLiteral("data")).toObject();
    issued.insert(QStringLiteral("name"), request.json().value(QStringLiteral("name")));
    answer.insert(QStringLiteral("data"), issued);
    // Part 3 of "/api/courses/c1/certificate/claim" is c1. certificateState() cuts its own path in
    // the same way, so both use the same key.
    const QString course = request.path.section(QLatin1Char('/'), 3, 3);
    QMutexLocker lock(&m_lock);
    m_claimed.insert(course, issued);
    return Reply::json(answer, 201);
}

Reply SampleWorld::certificateState(const RecordedRequest &request) const
{
    const QString course = request.path.section(QLatin1Char('/'), 3, 3);
    QJsonObject issued;
    {
        QMutexLocker lock(&m_lock);
        issued = m_claimed.value(course);
    }
    // Nothing claimed in this run: the folder decides how far the course has come.
    if (issued.isEmpty()) return folderAnswer(request).value_or(notFound());
    return Reply::json(QJsonObject{{"state", 200},
                                   {"data", QJsonObject{{"state", "issued"}, {"progress", 100}, {"courseId", course},
                                                        {"code", issued.value("code")}, {"pdfUrl", issued.value("pdfUrl")}}}});
}

Reply SampleWorld::myCertificates(const RecordedRequest &request) const
{
    std::optional<Reply> folder = folderAnswer(request);
    if (!folder) return notFound();
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    QJsonArray mine = answer.value(QStringLiteral("data")).toArray();
    QMutexLocker lock(&m_lock);
    // Certificates claimed in this run go in front of the folder's own.
    for (const QJsonObject &issued : m_claimed) mine.prepend(issued);
    answer.insert(QStringLiteral("data"), mine);
    return Reply::json(answer);
}

// The folder's list for a student, with what changeInAppNotifications() recorded laid over it. The
// file itself does not change, so the removed, read and cleared marks are applied again at each
// request.
Reply SampleWorld::inAppNotifications(const RecordedRequest &request) const
{
    const QString student = request.path.section(QLatin1Char('/'), 4, 4);
    std::optional<Reply> folder = folderAnswer(request);
    // A list address has exactly four slashes, "/api/notifications/in-app/u1". Anything deeper is
    // refused, even if the folder has an answer for it.
    if (!folder || request.path.count(QLatin1Char('/')) != 4) return notFound();
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    // A sample file cannot know when a test runs, so it writes ages: "{{ago:90}}" becomes the time
    // 90 minutes before now. Any other text in sentAt is left as it is.
    static const QRegularExpression ago(QStringLiteral("^\\{\\{ago:(\\d+)\\}\\}$"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QJsonArray shown;
    QMutexLocker lock(&m_lock);
    // A cleared list stays empty for the rest of the run, whatever its single entries are marked
    // as.
    if (!m_clearedNotificationLists.contains(student)) {
        for (const QJsonValue &entry : answer.value(QStringLiteral("data")).toArray()) {
            QJsonObject notification = entry.toObject();
            // The student is part of the key, so what one student reads or removes does not change
            // another's list, even where both have a notification with the same id.
            const QString key = student + QLatin1Char('/') + notification.value(QStringLiteral("id")).toString();
            if (m_removedNotifications.contains(key)) continue;
            if (m_readNotifications.contains(key)) notification.insert(QStringLiteral("isRead"), true);
            const QRegularExpressionMatch sent = ago.match(notification.value(QStringLiteral("sentAt")).toString());
            if (sent.hasMatch())
                notification.insert(QStringLiteral("sentAt"),
                                    now.addSecs(-60 * sent.captured(1).toLongLong()).toString(Qt::ISODateWithMs));
            shown.append(notification);
        }
    }
    answer.insert(QStringLiteral("data"), shown);
    return Reply::json(answer);
}

// Handles four forms of path after the student: "n5/read" marks one as read, "read-all" marks all,
// "clear-all" empties the list, and a bare "n5" removes that one.
Reply SampleWorld::changeInAppNotifications(const RecordedRequest &request)
{
    // The first four parts of the split path are the empty one before the leading slash, api,
    // notifications and in-app, so dropping them leaves the student first.
    const QStringList parts = request.path.split(QLatin1Char('/')).mid(4);
    if (parts.size() < 2 || parts.size() > 3) return notFound();
    const QString student = parts.at(0);
    // The answer of the list: every id the student had.
    RecordedRequest list = request;
    list.method = QStringLiteral("GET");
    list.path = QStringLiteral("/api/notifications/in-app/") + student;
    list.body.clear();
    // The folder is read before m_lock is taken. If the student has no list, ids stays empty and
    // "read-all" marks nothing.
    const std::optional<Reply> folder = folderAnswer(list);
    QStringList ids;
    if (folder)
        for (const QJsonValue &entry : QJsonDocument::fromJson(folder->body).object().value(QStringLiteral("data")).toArray())
            ids.append(entry.toObject().value(QStringLiteral("id")).toString());
    QMutexLocker lock(&m_lock);
    // Holds either an action or the id of a notification, depending on the form of the path. The
    // bare id is therefore tested for last, after the fixed words.
    const QString action = parts.at(1);
    if (parts.size() == 3 && parts.at(2) == QLatin1String("read")) m_readNotifications.insert(student + QLatin1Char('/') + action);
    else if (parts.size() == 3) return notFound();
    else if (action == QLatin1String("read-all"))
        for (const QString &id : ids) m_readNotifications.insert(student + QLatin1Char('/') + id);
    else if (action == QLatin1String("clear-all")) m_clearedNotificationLists.insert(student);
    else m_removedNotifications.insert(student + QLatin1Char('/') + action);
    return Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}});
}

// The preview is one fixed picture, the same for any course and name.
Reply SampleWorld::certificatePreview() const
{
    RecordedRequest picture;
    picture.method = QStringLiteral("GET");
    picture.path = QStringLiteral("/files/certificate-preview.png");
    return m_service.answerFromFolder(picture).value_or(notFound());
}

// Builds the month asked for from the clock and the length of the streak, since a fixed file would
// soon show the wrong days.
Reply SampleWorld::streakCalendar(const RecordedRequest &request)
{
    const int month = request.query.queryItemValue(QStringLiteral("month")).toInt();
    const int year = request.query.queryItemValue(QStringLiteral("year")).toInt();
    // A missing month or year reads as 0, which makes no valid date, so it is refused here along
    // with a month such as 13.
    const QDate first(year, month, 1);
    if (!first.isValid()) return Reply::status(400, QJsonObject{{"state", 400}, {"message", "Bad month"}});
    // As many streak days as the sample's streak page counts.
    RecordedRequest page = request;
    page.path = QStringLiteral("/api/streak");
    page.query.clear();
    const std::optional<Reply> streak = m_service.answerFromFolder(page);
    // Without a streak page in the folder there are no streak days, and only today stands out.
    const qint64 streakDays = streak ? qint64(QJsonDocument::fromJson(streak->body)
                                                  .object()[QStringLiteral("data")][QStringLiteral("summary")]
                                                           [QStringLiteral("currentStreakDays")].toDouble())
                                     : 0;
    const QDate today = QDateTime::fromSecsSinceEpoch(m_options.now()).date();
    QJsonArray days;
    // Ends when the next day falls in another month, so the length of the month, leap years
    // included, is left to QDate.
    for (QDate day = first; day.month() == month; day = day.addDays(1)) {
        // Positive for days gone by. With a streak of 5 and today the 20th, the 15th to the 19th
        // are streak days. The 14th and earlier get the same status as days still to come, which
        // the legend below labels "No activity".
        const qint64 behind = day.daysTo(today);
        const QString status = behind == 0 ? QStringLiteral("today")
            : behind > 0 && behind <= streakDays ? QStringLiteral("streak")
            : QStringLiteral("upcoming");
        days.append(QJsonObject{{"day", day.day()}, {"date", day.toString(Qt::ISODate)}, {"status", status}});
    }
    const QJsonArray legend{QJsonObject{{"key", "streak"}, {"label", "Streak day"}, {"color", "orange"}},
                            QJsonObject{{"key", "today"}, {"label", "Today"}, {"color", "orange-outline"}},
                            QJsonObject{{"key", "upcoming"}, {"label", "No activity"}, {"color", "gray"}}};
    const QJsonObject calendar{{"month", QLocale(QLocale::English).monthName(month)},
                               {"year", year},
                               {"currentDate", today.toString(Qt::ISODate)},
                               {"days", days},
                               {"legend", legend}};
    const QJsonObject monthly{{"title", "Months kept intact"}, {"intactMonths", 0}, {"totalMonths", 0}, {"months", QJsonArray()}};
    return Reply::json(QJsonObject{{"state", 200}, {"msg", "Calendar fetched"},
                                   {"data", QJsonObject{{"calendar", calendar}, {"monthlyStreak", monthly}}}});
}

// Brings the folder's list of tests into line with the rest of the world: pauses and attempts of
// this run, and question counts and marks taken from the papers themselves.
Reply SampleWorld::listPackageTests(const RecordedRequest &request)
{
    std::optional<Reply> folder = m_service.answerFromFolder(request);
    if (!folder) return notFound();
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    QJsonArray series = data.value(QStringLiteral("series")).toArray();
    // The asking student's pauses in this package, and her submitted attempts.
    const QJsonObject asked = request.json();
    const QString student = asked.value(QStringLiteral("user_id")).toString();
    const QString package = asked.value(QStringLiteral("packageId")).toString();
    QSet<QString> paused;
    QHash<QString, QJsonObject> submitted; // by test
    {
        // What is needed is copied out under the lock, which ends before the loop below. That loop
        // reads a paper from the folder for each test and should not hold up other requests.
        QMutexLocker lock(&m_lock);
        for (const QJsonObject &record : std::as_const(m_pauses))
            if (record.value(QStringLiteral("user_id")).toString() == student
                && record.value(QStringLiteral("package_id")).toString() == package)
                paused.insert(record.value(QStringLiteral("series_id")).toString());
        // m_attempts holds at most one attempt for a student and test, so keying these by test
        // alone loses nothing once the student is fixed.
        for (const QJsonObject &attempt : std::as_const(m_attempts))
            if (attempt.value(QStringLiteral("user_id")).toString() == student)
                submitted.insert(attempt.value(QStringLiteral("seriesId")).toString(), attempt);
    }
    for (qsizetype i = 0; i < series.size(); ++i) {
        QJsonObject test = series.at(i).toObject();
        const QString id = test.value(QStringLiteral("id")).toString();
        // The list says "Resume" for the pauses this service keeps, no other.
        test.insert(QStringLiteral("is_pause"), paused.contains(id) ? 1 : 0);
        QHash<QString, Marking> markings;
        collectMarkings(questionsOf(id), markings);
        const auto attempt = submitted.constFind(id);
        // Without a paper there is nothing to count, and the row keeps the folder's own figures.
        if (!markings.isEmpty()) {
            // The row promises what opening the test shows: its questions,
            // what they are worth, and for the sample's own attempt the
            // score its analysis shows.
            double worth = 0;
            // A paper of 100 questions at 2 marks each is worth 200.
            for (const Marking &marking : std::as_const(markings)) worth += marking.marks;
            test.insert(QStringLiteral("totalQuestion"), int(markings.size()));
            test.insert(QStringLiteral("marks"), worth);
            if (attempt == submitted.cend() && test.value(QStringLiteral("is_attempted")).toInt() == 1) {
                RecordedRequest result;
                result.method = QStringLiteral("GET");
                result.path = QStringLiteral("/api/user-test/get-result/") + kSampleStudent + QLatin1Char('/') + id
                    + QStringLiteral("/1");
                if (const std::optional<Reply> figures = folderAnswer(result)) {
                    const QJsonValue obtained = QJsonDocument::fromJson(figures->body).object().value(QStringLiteral("total_obtained"));
                    // If the result has no total_obtained as a number, the row keeps the score of
                    // the file and is not set to 0.
                    if (obtained.isDouble()) test.insert(QStringLiteral("score"), obtained.toDouble());
                }
            }
        }
        // An attempt of this run takes the place of the folder's figures. It is marked by the same
        // method as the result, so the row and the analysis show the same score.
        if (attempt != submitted.cend()) {
            double score = 0;
            for (const MarkedSection &section : markAttempt(*attempt, markings)) score += section.positive - section.negative;
            test.insert(QStringLiteral("is_attempted"), 1);
            // Makes the count at least 1 and leaves a higher figure from the folder alone.
            test.insert(QStringLiteral("attempted_count"), std::max(1, test.value(QStringLiteral("attempted_count")).toInt()));
            test.insert(QStringLiteral("score"), score);
        }
        series.replace(i, test);
    }
    data.insert(QStringLiteral("series"), series);
    answer.insert(QStringLiteral("data"), data);
    Reply reply = *folder;
    reply.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    return reply;
}

} // namespace fake_api

namespace fake_api {

// Fills m_words once, at the first use; after that the words in memory are the truth, with their
// marks. The callers hold m_lock already, so it is not taken here.
void SampleWorld::loadWords()
{
    if (m_wordsLoaded) return;
    // Set before the file is looked for, so a missing file is not asked for again and the lists
    // simply stay empty.
    m_wordsLoaded = true;
    RecordedRequest all;
    all.method = QStringLiteral("GET");
    all.path = QStringLiteral("/api/words/unread");
    const std::optional<Reply> file = m_service.answerFromFolder(all);
    if (!file) return;
    for (const QJsonValue &word : QJsonDocument::fromJson(file->body).object().value(QStringLiteral("data")).toArray())
        m_words.append(word.toObject());
}

// Picks a list out of the one set of words by their marks, so a word that markWord() has just
// marked as seen moves from unread to read at the next request.
Reply SampleWorld::listWords(const RecordedRequest &request)
{
    // /api/words/<kind> or /api/words/<kind>/search
    const QStringList parts = request.path.mid(QStringLiteral("/api/words/").size()).split(QLatin1Char('/'));
    // value() gives empty text for a part that is not there, so a path without "/search" needs no
    // check of its own.
    const QString kind = parts.value(0);
    const bool search = parts.value(1) == QLatin1String("search");
    const QString text = request.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded).trimmed();
    QMutexLocker lock(&m_lock);
    loadWords();
    QJsonArray rows;
    for (const QJsonObject &word : std::as_const(m_words)) {
        const bool seen = word.value(QStringLiteral("isSeen")).toBool();
        const bool marked = word.value(QStringLiteral("isBookmarked")).toBool();
        // Any kind other than unread and read gives the bookmarked words.
        const bool inList = kind == QLatin1String("unread") ? !seen
            : kind == QLatin1String("read")                 ? seen
                                                            : marked;
        if (!inList) continue;
        // An empty search text is contained in every name and so returns the whole list.
        if (search && !word.value(QStringLiteral("name")).toString().contains(text, Qt::CaseInsensitive)) continue;
        rows.append(word);
    }
    QJsonObject answer{{QStringLiteral("state"), 200}, {QStringLiteral("msg"), QStringLiteral("ok")}, {QStringLiteral("data"), rows}};
    // All words go out as a single page, whatever page was asked for. A search answer has no
    // pagination at all.
    if (!search)
        answer.insert(QStringLiteral("pagination"), QJsonObject{{QStringLiteral("page"), 1}, {QStringLiteral("limit"), 20},
                                                                {QStringLiteral("total"), rows.size()}, {QStringLiteral("totalPages"), 1}});
    return Reply::json(answer);
}

// Changes one word according to the end of the path and sends it back as it now stands. The lock
// covers both the search and the change.
Reply SampleWorld::markWord(const RecordedRequest &request)
{
    const QJsonObject body = request.json();
    const QString id = body.value(QStringLiteral("wordId")).toString();
    QMutexLocker lock(&m_lock);
    loadWords();
    // A reference into m_words, not a copy: the marks set below have to be there for later
    // requests.
    for (QJsonObject &word : m_words) {
        if (word.value(QStringLiteral("id")).toString() != id) continue;
        QString msg;
        if (request.path.endsWith(QLatin1String("/seen"))) {
            word.insert(QStringLiteral("isSeen"), true);
            msg = QStringLiteral("Marked as read");
        } else if (request.path.endsWith(QLatin1String("/bookmark"))) {
            // Bookmarking turns the mark over at each call, so a repeated request undoes the
            // first. Marking as seen only ever sets it.
            const bool marked = !word.value(QStringLiteral("isBookmarked")).toBool();
            word.insert(QStringLiteral("isBookmarked"), marked);
            msg = marked ? QStringLiteral("Word bookmarked") : QStringLiteral("Bookmark removed");
        } else {
            // Reports are added to those already there, so a word can collect several.
            QJsonArray reports = word.value(QStringLiteral("reports")).toArray();
            reports.append(QJsonObject{{QStringLiteral("reason"), body.value(QStringLiteral("reason"))},
                                       {QStringLiteral("explanation"), body.value(QStringLiteral("explanation"))}});
            word.insert(QStringLiteral("reports"), reports);
            word.insert(QStringLiteral("isReported"), true);
            msg = QStringLiteral("Thanks, we will look into it");
        }
        return Reply::json(QJsonObject{{QStringLiteral("state"), 200}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), word}});
    }
    return Reply::json(QJsonObject{{QStringLiteral("state"), 404}, {QStringLiteral("msg"), QStringLiteral("No such word")}});
}

// Refuses one sample account, recognised by its header, and tells all others that the OTP was
// sent. Nothing is remembered, so verifyDeletionOtp() does not depend on this having been called
// first.
Reply SampleWorld::sendDeletionOtp(const RecordedRequest &request)
{
    if (request.header(QStringLiteral("Authorization")).trimmed() == QLatin1String("Bearer sample-banner-student"))
        return Reply::status(400, QJsonObject{{"state", 400},
                                              {"msg", "We can't send an OTP for this account. Confirm with your password."}});
    return Reply::json(QJsonObject{{"state", 200}, {"msg", "OTP sent"}, {"data", QJsonObject{{"mobile", "9876543210"}}}});
}

// A wrong OTP is reported in the state and msg of the body, which is where a client has to look
// for it.
Reply SampleWorld::verifyDeletionOtp(const RecordedRequest &request)
{
    if (request.json().value(QStringLiteral("otp")).toString() != QLatin1String("2468"))
        return Reply::json(QJsonObject{{"state", 400}, {"msg", "Incorrect OTP. Please try again."}});
    return Reply::json(QJsonObject{{"state", 200}, {"msg", "Your account has been deleted"}});
}

// One fixed password plays the wrong one, and any other, or none, succeeds. No state is changed,
// so the student's later requests are answered as before.
Reply SampleWorld::deleteAccount(const RecordedRequest &request)
{
    if (request.json().value(QStringLiteral("password")).toString() == QLatin1String("wrong-password"))
        return Reply::json(QJsonObject{{"state", 401}, {"msg", "Incorrect password"}});
    return Reply::json(QJsonObject{{"state", 200}, {"msg", "Your account has been deleted"}});
}

Reply SampleWorld::updateUser(const RecordedRequest &request)
{
    const std::optional<Reply> folder = m_service.answerFromFolder(request);
    if (!folder) return notFound();
    QJsonObject answer = QJsonDocument::fromJson(folder->body).object();
    QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    // The record is the sender's: its id, and what the form changed.
    const QString sender = QString::fromUtf8(request.formFields.value(QStringLiteral("user_id")));
    if (!sender.isEmpty() && sender != data.value(QStringLiteral("id")).toString()) {
        data.insert(QStringLiteral("id"), sender);
        for (const char *key : {"first_name", "last_name", "email"})
            if (request.formFields.contains(QLatin1String(key)))
                data.insert(QLatin1String(key), QString::fromUtf8(request.formFields.value(QLatin1String(key))));
    }
    if (request.formFields.contains(QStringLiteral("language")))
        data.insert(QStringLiteral("language"), QString::fromUtf8(request.formFields.value(QStringLiteral("language"))));
    answer.insert(QStringLiteral("data"), data);
    return Reply::json(answer, folder->statusCode);
}

} // namespace fake_api

namespace fake_api {

// Makes up the same conversation of 60 messages at each call, dated from the clock, and pages
// backwards through it. For before=sample-41 and a limit of 20, end is 40 and start is 20, so
// sample-40 down to sample-21 go out and the next cursor is sample-21.
Reply SampleWorld::supportChatPage(const RecordedRequest &request)
{
    // Twenty messages a day for the three days before today, every 20
    // minutes from 9 am, the student and the team taking turns; numbered
    // oldest first.
    static const char *const lines[] = {
        "Hi, my payment went through but the course still shows as locked.",
        "Sorry about that! Could you share the order id from your receipt?",
        "It is ZV-20931. I have the receipt as a PDF if you need it.",
        "Thanks, I can see it. I have unlocked the course for you now.",
    };
    const QDate today = QDateTime::fromSecsSinceEpoch(m_options.now()).toLocalTime().date();
    QJsonArray all;
    for (int n = 0; n < 60; ++n) {
        // n / 20 picks the day and n % 20 the place in it: n = 0 is three days ago at 9:00, n = 19
        // the same day at 15:20, and n = 59 yesterday at 15:20.
        const QDateTime at = today.addDays(n / 20 - 3).startOfDay().addSecs(9 * 3600 + (n % 20) * 20 * 60);
        // Senders alternate with n, and so do the speakers in lines. The number of lines must stay
        // even, or the text and its sender drift apart.
        all.append(QJsonObject{{"id", QStringLiteral("sample-%1").arg(n + 1, 2, 10, QLatin1Char('0'))},
                               {"senderType", n % 2 ? "admin" : "user"},
                               {"message", QString::fromUtf8(lines[n % 4])},
                               {"type", "text"},
                               {"createdAt", at.toUTC().toString(Qt::ISODate)}});
    }
    // A missing limit reads as 0 and is raised to 1. Reading 64 bits before clamping lets a number
    // too big for an int end up as 100.
    const int limit = int(std::clamp(request.query.queryItemValue(QStringLiteral("limit")).toLongLong(), 1LL, 100LL));
    // The cursor is the number of the oldest message already sent.
    const QString before = request.query.queryItemValue(QStringLiteral("before"), QUrl::FullyDecoded);
    // Message numbers start at 1 and the array at 0, so the number less one is the end, which is
    // itself not included. A cursor without a number gives 0, and so an empty last page.
    const int end = before.isEmpty() ? 60 : std::clamp(before.section(QLatin1Char('-'), -1).toInt() - 1, 0, 60);
    const int start = std::max(0, end - limit);
    QJsonArray messages;
    // Sent newest first, although the list was built oldest first.
    for (int i = end - 1; i >= start; --i) messages.append(all.at(i));
    QJsonObject data{{"messages", messages}, {"hasMore", start > 0}};
    data.insert(QStringLiteral("nextCursor"),
                start > 0 ? QJsonValue(all.at(start).toObject().value(QStringLiteral("id"))) : QJsonValue::Null);
    return Reply::json(QJsonObject{{"state", 200}, {"msg", "ok"}, {"data", data}});
}

// Echoes the message as sent, with a new id and the current time. It is not added to the
// conversation that supportChatPage() makes up.
Reply SampleWorld::supportChatSend(const RecordedRequest &request)
{
    // Static, so the numbering goes on across all worlds in the process; atomic, so two messages
    // sent at once still get different ids.
    static std::atomic<int> sent{0};
    const QDateTime now = QDateTime::fromSecsSinceEpoch(m_options.now());
    return Reply::json(QJsonObject{
        {"state", 200},
        {"msg", "ok"},
        {"data", QJsonObject{{"id", QStringLiteral("sent-%1").arg(++sent)},
                             {"senderType", "user"},
                             {"message", request.json().value(QStringLiteral("message")).toString()},
                             {"type", "text"},
                             {"createdAt", now.toUTC().toString(Qt::ISODate)}}}});
}

// The feed's pages are files by cursor: page-first.json, then
// page-<cursor>.json; "restart" starts from the first again.
Reply SampleWorld::shortsPage(const RecordedRequest &request) const
{
    RecordedRequest asked = request;
    const QString after = request.query.queryItemValue(QStringLiteral("after"));
    asked.path = QStringLiteral("/api/shorts/page-") + (after.isEmpty() ? QStringLiteral("first") : after);
    asked.query.clear();
    return m_service.answerFromFolder(asked).value_or(notFound());
}

// Follows the cursors from page to page and collects the whole feed, because a request for one
// short does not say which page it is on.
QJsonArray SampleWorld::allShorts() const
{
    QJsonArray all;
    QString cursor = QStringLiteral("first");
    // The feed can lead back to its first page, so the cursors alone might never end. The limit of
    // 20 pages stops the walk, and a short may then appear more than once in the result.
    for (int pages = 0; !cursor.isEmpty() && pages < 20; ++pages) {
        RecordedRequest page;
        page.method = QStringLiteral("GET");
        page.path = QStringLiteral("/api/shorts/page-") + cursor;
        const std::optional<Reply> served = m_service.answerFromFolder(page);
        // A page that is missing ends the walk with what has been gathered so far.
        if (!served) break;
        const QJsonObject answer = QJsonDocument::fromJson(served->body).object();
        for (const QJsonValue &item : answer.value(QStringLiteral("data")).toArray()) all.append(item);
        cursor = answer.value(QStringLiteral("hasMore")).toBool() ? answer.value(QStringLiteral("nextCursor")).toString() : QString();
    }
    return all;
}

// Answers for one short, after making sure the feed has it. The method and the action together
// choose the answer.
Reply SampleWorld::shortAnswer(const RecordedRequest &request)
{
    // "/api/shorts/s1/like" splits into s1 and like. For the short itself the action is empty.
    const QStringList parts = request.path.mid(QStringLiteral("/api/shorts/").size()).split(QLatin1Char('/'));
    const QString id = parts.value(0);
    const QString action = parts.value(1);
    QJsonObject found;
    for (const QJsonValue &item : allShorts())
        if (item.toObject().value(QStringLiteral("id")).toString() == id) found = item.toObject();
    if (found.isEmpty()) return Reply::status(404, QJsonObject{{"state", 404}, {"message", "Short not found"}});
    QMutexLocker lock(&m_lock);
    // Likes are kept by short alone, not by student, so a like set by one student is seen by all.
    const bool liked = m_shortLikes.value(id, false);
    // The file's count stays as it is, and this run's like comes on top: 42 in the file shows as
    // 43 while liked and as 42 once the like is taken back.
    const qint64 count = qint64(found.value(QStringLiteral("like_count")).toDouble()) + (liked ? 1 : 0);
    if (request.method == QLatin1String("GET") && action.isEmpty())
        return Reply::json(QJsonObject{{"state", 200}, {"message", "Short fetched"}, {"data", found}});
    if (request.method == QLatin1String("GET") && action == QLatin1String("like-status"))
        return Reply::json(QJsonObject{{"state", 200}, {"data", QJsonObject{{"count", count}, {"user_like", liked}}}});
    if (request.method == QLatin1String("POST") && action == QLatin1String("like")) {
        // Sets the like to the status sent and does not turn it over, so repeating a request
        // changes nothing. A missing status takes the like away.
        const bool like = request.json().value(QStringLiteral("status")).toBool();
        m_shortLikes.insert(id, like);
        return Reply::json(QJsonObject{{"state", 200}, {"message", like ? "Liked!" : "Removed like"}});
    }
    if (request.method == QLatin1String("POST") && action == QLatin1String("watched"))
        return Reply::json(QJsonObject{{"state", 200}, {"message", "Marked watched"}});
    return notFound();
}

} // namespace fake_api
