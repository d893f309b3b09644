/*
 * Drives a fake HTTP service with real network requests and checks what it answers. The first
 * tests let the service answer from the fixture folder alone. The later ones attach a SampleWorld
 * to it, which keeps what a student saves and answers from that, while other paths still come from
 * the folder. The fetch and postForm helpers wait for a reply to finish, so requests inside a test
 * run strictly one after another and later checks can rely on earlier saves. The network tests
 * declare the access manager outside an inner block and the service and world inside it, and clear
 * the connection cache as the block's last step.
 */
#include "support/test_paths.h"
#include "model/math_workout/response/math_workout_records.h"
#include "support/fake_api_service.h"
#include "support/fake_service/sample_world.h"
#include "support/coro_wait.h"
#include "zolvani_settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QCoro/QCoroNetworkReply>
#include <gtest/gtest.h>

#include <functional>

namespace {

// What is left of a reply once it has been deleted. The status stays 0 when no HTTP status came
// back, for instance after a failed connection, so such a failure shows up as 0 against the
// expected code.
struct Fetched {
    int status = 0;
    QByteArray body;
};

// Sends one request and blocks until its answer is complete. A GET goes out without the body
// argument; other methods send it, and the default is an empty JSON object, so a POST has valid
// JSON even when the test has nothing to say.
Fetched fetch(QNetworkAccessManager &network, const QString &url, const QByteArray &method = "GET",
              const QByteArray &body = "{}", const QByteArray &bearer = {})
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // Without a bearer the header is left out altogether, which is how a request with no session
    // looks to the service.
    if (!bearer.isEmpty()) request.setRawHeader("Authorization", "Bearer " + bearer);
    // The manager hands the reply over to its caller, so the pointer frees it on return, after
    // status and body have been copied out.
    std::unique_ptr<QNetworkReply> reply(
        method == "GET" ? network.get(request) : network.sendCustomRequest(request, method, body));
    // The status and the full body can be read only once the reply has finished; reading sooner
    // could give 0 and a partial body.
    test_env::wait(qCoro(reply.get()).waitForFinished());
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

// One part of a form: its disposition after "form-data; ", its bytes and type.
struct FormPart {
    // The disposition brings its own quotes, as in name="userId". An empty type sends the part
    // without a Content-Type, as for a plain text field; a file part gives one.
    QByteArray disposition, body, type = {};
};

// Posts a multipart form, as uploads are sent, and gives the answer's body.
QByteArray postForm(QNetworkAccessManager &network, const QString &url, const QList<FormPart> &parts)
{
    // Allocated on the heap because the manager reads the form while it sends and does not take
    // ownership, so the form has to live as long as the reply.
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const FormPart &given : parts) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; " + given.disposition);
        if (!given.type.isEmpty()) part.setHeader(QNetworkRequest::ContentTypeHeader, given.type);
        part.setBody(given.body);
        form->append(part);
    }
    std::unique_ptr<QNetworkReply> reply(network.post(QNetworkRequest(QUrl(url)), form));
    // Makes the reply the owner, so the form is deleted together with it. The form cannot be given
    // this parent sooner, since the reply exists only after the post.
    form->setParent(reply.get());
    test_env::wait(qCoro(reply.get()).waitForFinished());
    // The status is not passed on, so callers notice a refused form by the fields they miss in the
    // parsed answer.
    return reply->readAll();
}

TEST(FakeApiServiceTest, ServesAFixtureFolderAndNothingOutsideIt)
{
    // Declared outside the block so that it outlives the service, which is the order the cache
    // clearing at the end of the block relies on.
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        // The method takes part in finding the answer: the same path gives 200 to this POST and
        // 404 to the GET that follows.
        const Fetched refresh = fetch(network, service.apiRoot() + "users/refresh-token", "POST");
        EXPECT_EQ(refresh.status, 200);
        EXPECT_TRUE(refresh.body.contains("local-session-token"));
        EXPECT_EQ(fetch(network, service.apiRoot() + "users/refresh-token").status, 404) << "GET has no file";
        // The log is asked by path alone, without host or method, and so returns both requests.
        // They stand in the order sent, because fetch waits for one answer before the next request
        // leaves.
        const QList<fake_api::RecordedRequest> asked = service.requestsTo("/api/users/refresh-token");
        // Stops the test here if a request is missing, since the two lookups below would index
        // past the end of the list.
        ASSERT_EQ(asked.size(), 2);
        EXPECT_EQ(asked.at(0).answeredStatus, 200) << "each request keeps the status it was answered with";
        EXPECT_EQ(asked.at(1).answeredStatus, 404);
        const Fetched figure = fetch(network, service.baseUrl() + "/admin/assets/uploads/questions/triangle-count.png");
        EXPECT_EQ(figure.status, 200) << "the sample questions' figures are served";
        // These are the first four bytes of the PNG signature, so an error page or an empty file
        // sent with status 200 would not pass.
        EXPECT_TRUE(figure.body.startsWith("\x89PNG"));
        // The encoded slashes keep the client from shortening the path before it is sent. Decoded,
        // three steps up from service/api/users leave the folder, and the rest leads back to the
        // very path that answered 200 above. The 404 therefore comes from refusing the climb and
        // not from a missing file.
        EXPECT_EQ(fetch(network, service.baseUrl() + "/api/users/..%2F..%2F..%2Fservice%2Fapi%2Fusers%2Frefresh-token",
                        "POST").status,
                  404);
        // A new student signs up with any number and any address not taken.
        const auto exists = [&](const QString &path) {
            // A missing or unreadable field turns into false here, the same as a free address.
            return QJsonDocument::fromJson(fetch(network, service.apiRoot() + path).body)
                .object().value("data").toObject().value("exists").toBool();
        };
        // The status is checked first for that reason: a failed request would otherwise count as
        // an address nobody has taken.
        EXPECT_EQ(fetch(network, service.apiRoot() + "users/checkEmailExist/meera.iyer@example.com").status, 200);
        EXPECT_FALSE(exists("users/checkEmailExist/meera.iyer@example.com"));
        EXPECT_TRUE(exists("users/checkEmailExist/asha@example.com")) << "the sample student's address is taken";
        EXPECT_EQ(fetch(network, service.apiRoot() + "users/sendOtp/9123456781").status, 200);
        // Drops the connections the manager keeps alive for reuse while the service still exists,
        // so none is left pointing at a service that is destroyed at the end of the block.
        network.clearConnectionCache();
    }
}

// What the program reads on its main roads, answered by the sample with
// what each screen shows: none of them fails or retries in scripts/run.
TEST(FakeApiServiceTest, TheSampleAnswersTheReadsOfTheMainRoads)
{
    // One row for one read: the path after the API root, with its query if it has one, the field
    // to look at and the exact value wanted there. Covering another read takes only another row.
    const struct {
        const char *path;
        const char *key; // in "data"
        QJsonValue value;
    } rows[] = {
        // The shell, as it opens: no update is offered for this very version.
        {"app-version?deviceType=macOS", "version", QStringLiteral(ZOLVANI_VERSION)},
        // The course page's certificate card: not earned yet.
        {"courses/ssc-foundation-2026/certificate", "state", QStringLiteral("ineligible")},
    };
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        for (const auto &row : rows) {
            // Adds the path to the failure messages, which otherwise would not tell which row was
            // being checked.
            SCOPED_TRACE(row.path);
            const Fetched fetched = fetch(network, service.apiRoot() + row.path);
            EXPECT_EQ(fetched.status, 200);
            const QJsonObject answer = QJsonDocument::fromJson(fetched.body).object();
            // The body repeats the status in its own "state" field, as a number. A text "200"
            // would read as 0 and fail.
            EXPECT_EQ(answer.value("state").toInt(), 200);
            // Compared as JSON values, so the type counts too, and a missing key is undefined and
            // equals no string.
            EXPECT_EQ(answer.value("data").toObject().value(row.key), row.value);
        }
        network.clearConnectionCache();
    }
}

// Every topic picture the math games' answers name is served from the
// maths host, so no topic shows the fallback.
TEST(FakeApiServiceTest, TheMathTopicsPicturesAreServed)
{
    const QString root = test_paths::data("/service/maths");
    QSet<QString> pictures;
    // Captures what stands between the quotes when it begins with images/, up to the closing
    // quote. For "images/a.png" the captured name is images/a.png, to which only the host and
    // /maths/ have to be added.
    const QRegularExpression named(QStringLiteral("\"(images/[^\"]+)\""));
    QDirIterator files(root, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Searches the raw text instead of the parsed JSON, so a picture is found at whatever
        // depth and under whatever key it is named. The set keeps a picture shared by several
        // files to one request.
        for (const QRegularExpressionMatch &match : named.globalMatch(QString::fromUtf8(file.readAll())))
            pictures.insert(match.captured(1));
    }
    // With no names found, say because the folder moved, the loop below would run zero times and
    // the test would pass without checking anything.
    ASSERT_FALSE(pictures.isEmpty());
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        // The const view keeps the loop from detaching the set, which Qt's shared containers may
        // do when a non-const one is iterated.
        for (const QString &picture : std::as_const(pictures)) {
            SCOPED_TRACE(picture.toStdString());
            const Fetched fetched = fetch(network, service.baseUrl() + "/maths/" + picture);
            EXPECT_EQ(fetched.status, 200);
            EXPECT_TRUE(fetched.body.startsWith("\x89PNG"));
        }
        network.clearConnectionCache();
    }
}

// The course's topic list says what each topic holds; opening a topic must
// show as many classes, PDFs, watched and new classes as its row promised.
TEST(FakeApiServiceTest, TheSampleCoursesTopicRowsCountWhatEachTopicHolds)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        // Fetches a path and unwraps its "data" object. The check inside is an EXPECT because
        // gtest's ASSERT macros return without a value and cannot be used in a function that
        // returns one.
        const auto data = [&](const QString &path) {
            const Fetched fetched = fetch(network, service.apiRoot() + path);
            EXPECT_EQ(fetched.status, 200) << path.toStdString();
            return QJsonDocument::fromJson(fetched.body).object().value("data").toObject();
        };
        const QJsonArray topics = data("topic-and-section?courseId=ssc-foundation-2026").value("topics").toArray();
        // An empty list would leave the loop with nothing to compare and the test would still
        // pass.
        ASSERT_FALSE(topics.isEmpty());
        for (const QJsonValue &value : topics) {
            const QJsonObject row = value.toObject();
            const QString id = row.value("topicId").toString();
            SCOPED_TRACE(id.toStdString());
            const QJsonObject topic = data("topics/" + id + "/classes");
            const QJsonArray classes = topic.value("classes").toArray();
            // Both totals are counted anew from the topic's classes. A true flag adds 1, and a
            // false or missing one adds 0; a class that has both flags counts in both totals.
            int watched = 0, fresh = 0;
            for (const QJsonValue &c : classes) {
                watched += c.toObject().value("isCompleted").toBool();
                fresh += c.toObject().value("isNew").toBool();
            }
            EXPECT_EQ(row.value("classCount").toInt(), classes.size());
            // PDFs are counted from the topic's own list beside its classes, not by looking inside
            // the classes.
            EXPECT_EQ(row.value("pdfCount").toInt(), topic.value("pdfs").toArray().size());
            EXPECT_EQ(row.value("watchedClasses").toInt(), watched);
            EXPECT_EQ(row.value("newClassCount").toInt(), fresh);
        }
        network.clearConnectionCache();
    }
}

// Two choices are tested in turn: the mobile number decides which student a sign-in answers, and
// the bearer then sent decides whose data a read returns. Whatever has no answer of its own falls
// back to the first student's.
TEST(FakeApiServiceTest, ASecondSampleStudentSignsInAndSeesTheirOwnAnswers)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        const QString signIn = service.apiRoot() + "users/mobile-login";
        // The sign-in body holds the word that the reads below send as this student's bearer,
        // which ties the two halves of the test together.
        EXPECT_TRUE(fetch(network, signIn, "POST", R"({"mobile": 9000012345, "otp": "1234"})").body.contains("sample-banner-student"));
        EXPECT_TRUE(fetch(network, signIn, "POST", R"({"mobile": 9876543210, "otp": "1234"})").body.contains("local-session-token"))
            << "a number without its own file signs in the first student";
        const QString topSeries = service.apiRoot() + "zv-tests/top-series";
        // The package id tells the two answers apart: the first student's list names it and this
        // student's does not.
        EXPECT_FALSE(fetch(network, topSeries, "GET", {}, "sample-banner-student").body.contains("pkg-ssc-cgl"));
        EXPECT_TRUE(fetch(network, topSeries, "GET", {}, "local-session-token").body.contains("pkg-ssc-cgl"));
        // A bearer shaped like a relative path gets the same list as an unknown one, the first
        // student's.
        EXPECT_TRUE(fetch(network, topSeries, "GET", {}, "../x").body.contains("pkg-ssc-cgl")) << "a token is never a path";
        EXPECT_TRUE(fetch(network, topSeries).body.contains("pkg-ssc-cgl"));
        network.clearConnectionCache();
    }
}

// A media folder as scripts/make_sample_media lays it out, with stand-in files.
struct SampleMedia {
    // Removes the folder and its files when destroyed, so this object must outlive the world that
    // serves from it. The playback test declares it before the block that holds the world.
    QTemporaryDir dir;
    SampleMedia()
    {
        // Each file is filled with its own relative path, so a test can tell from the body alone
        // which file was served.
        for (const char *file : {"recorded/master.m3u8", "recorded/0/seg000.ts", "encrypted/index.m3u8",
                                 "encrypted/key.bin", "live/seg000.ts", "notes/voice-note.m4a"}) {
            const QString path = dir.filePath(QString::fromLatin1(file));
            // Opening a file for writing does not create its parent folders, so they are made
            // first.
            QDir().mkpath(QFileInfo(path).path());
            QFile out(path);
            // An EXPECT, because an ASSERT would have to return a value-less failure from a
            // constructor, which gtest does not support.
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        // Holds the number of live segments as a line of text. It is the same count of 30 that the
        // playlist test passes in directly.
        QFile count(dir.filePath(QStringLiteral("live/segments")));
        EXPECT_TRUE(count.open(QIODevice::WriteOnly));
        count.write("30\n");
    }
};

// A body that is not a JSON object gives an empty object, so its fields read as undefined, empty
// or 0. The status is ignored; tests that need it check it through fetch.
QJsonObject jsonOf(const Fetched &fetched) { return QJsonDocument::fromJson(fetched.body).object(); }

// The signed address in the path form players use.
QString pathForm(const QString &minted)
{
    const QUrl url(minted);
    const QUrlQuery query(url);
    // No slash is added before the old path because it already begins with one.
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString() + "/bcdn_token="
        + query.queryItemValue("token") + "&expires=" + query.queryItemValue("expires") + url.path();
}

TEST(SampleWorldTest, PlaybackAddressesServeTheirClassStreamUntilTheyExpire)
{
    SampleMedia media;
    // The test's clock, in seconds. The world reads it through a callback that holds a reference,
    // so changing this variable moves the world's time, and it has to outlive the world.
    qint64 now = 1'800'000'000;
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        fake_api::SampleWorld world(service, {.mediaFolder = media.dir.path(), .addressLifetimeSeconds = 60,
                                              .now = [&] { return now; }});
        // The two classes use different streams, which shows that the class id decides what is
        // signed and not just that some playlist is served.
        const struct {
            const char *classId;
            const char *file;
        } classes[] = {{"class-div-1", "recorded/master.m3u8"}, {"class-div-2", "encrypted/index.m3u8"}};
        for (const auto &c : classes) {
            const QJsonObject data = jsonOf(fetch(network, service.apiRoot() + "classes/" + c.classId + "/playback"))
                                         .value("data").toObject();
            // The signed time is the clock plus the lifetime set above: 1800000000 + 60 =
            // 1800000060.
            EXPECT_EQ(data.value("expiresAt").toInteger(), now + 60);
            const QString address = pathForm(data.value("url").toString());
            const Fetched playlist = fetch(network, address);
            EXPECT_EQ(playlist.status, 200) << address.toStdString();
            EXPECT_EQ(playlist.body, QByteArray(c.file));
        }
        const QString address = pathForm(jsonOf(fetch(network, service.apiRoot() + "classes/class-div-1/playback"))
                                             .value("data").toObject().value("url").toString());
        // Cuts off the playlist's name and adds the segment, as a player resolves a relative
        // address. The signature survives this because it is part of the path; a query would be
        // lost.
        const QString segment = address.section('/', 0, -2) + "/0/seg000.ts";
        EXPECT_EQ(fetch(network, segment).status, 200) << "a relative segment inherits the signature";
        // Puts a 9 before the digits, so 1800000060 becomes 91800000060. That lies far in the
        // future, so the refusal must come from the signature and not from the clock. The edit is
        // made on a copy, as the intact segment is needed again below.
        EXPECT_EQ(fetch(network, QString(segment).replace("&expires=", "&expires=9")).status, 403)
            << "an expiry the service did not sign";
        // The opposite case: the expiry stays as signed and only the token differs.
        EXPECT_EQ(fetch(network, QString(segment).replace("bcdn_token=sample", "bcdn_token=other")).status, 403);
        // The dots are encoded so that the client does not resolve the climb itself before
        // sending. It is enough that the answer is not 200; the kind of refusal is left open.
        EXPECT_NE(fetch(network, address.section('/', 0, -2) + "/%2E%2E/%2E%2E/notes/voice-note.m4a").status, 200)
            << "nothing outside the media folder";
        // One second past the limit: the clock is now 1800000061 and the address ran out at
        // 1800000060. The same segment answered 200 before this step, so time alone makes the
        // difference.
        now += 61;
        EXPECT_EQ(fetch(network, segment).status, 403) << "an expired address is refused, so players renew it";
        EXPECT_EQ(fetch(network, service.apiRoot() + "classes/class-hcf-live").status, 200)
            << "other class paths still answer from the folder";
        network.clearConnectionCache();
    }
}

// Calls the playlist function directly with the seconds elapsed and the number of recorded
// segments, so it needs neither a service nor a clock.
TEST(SampleWorldTest, TheLivePlaylistGrowsWithTheClockAndLoopsItsSegments)
{
    // At the very start the list cannot reach back before segment 0, so it begins there and runs
    // up to segment 3.
    const QByteArray start = fake_api::SampleWorld::livePlaylist(0, 30);
    EXPECT_TRUE(start.contains("#EXT-X-MEDIA-SEQUENCE:0\n"));
    EXPECT_TRUE(start.contains("seg003.ts\n"));
    EXPECT_FALSE(start.contains("seg004.ts"));
    // Players stop reloading a playlist once they see this tag, so with it they would never ask
    // for the newer segments.
    EXPECT_FALSE(start.contains("#EXT-X-ENDLIST")) << "a live playlist never ends";

    // Ten seconds at two seconds a segment make segment 5 the current one. The list starts two
    // before it, at 3, and reaches three past it, to 8.
    const QByteArray later = fake_api::SampleWorld::livePlaylist(10, 30);
    EXPECT_TRUE(later.contains("#EXT-X-MEDIA-SEQUENCE:3\n"));
    EXPECT_TRUE(later.contains("seg008.ts\n"));

    // Past the end of the recording it starts again, marked as a discontinuity.
    const QByteArray looped = fake_api::SampleWorld::livePlaylist(60, 30);
    // After 60 seconds all 30 segments of two seconds have gone by, so the current number is 30
    // and the list starts at 28. The sequence number keeps counting while the file names start
    // over: number 30 is seg000 again.
    EXPECT_TRUE(looped.contains("#EXT-X-MEDIA-SEQUENCE:28\n"));
    EXPECT_TRUE(looped.contains("seg029.ts\n#EXT-X-DISCONTINUITY\n#EXTINF:2.000,\nseg000.ts\n"));
    // With no segments to offer the result is empty text, not a playlist without entries.
    EXPECT_TRUE(fake_api::SampleWorld::livePlaylist(10, 0).isEmpty());
}

TEST(SampleWorldTest, APausedAttemptIsOfferedUntilItIsDeleted)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        fake_api::SampleWorld world(service, {});
        // Left without its braces so that it can be sent as it is or with the paused answers added
        // behind it.
        const QByteArray who = R"("user_id": "u-1", "series_id": "ssc-cgl-tier1-mock-01", "package_id": "ssc-cgl-pack")";
        // Asks the package's test list for the pause flag of one test. A result of -1 means that
        // the test is not in the list at all, which keeps that case apart from 0, listed but not
        // paused.
        const auto pausedInList = [&](const QByteArray &asked = R"({"user_id": "u-1", "packageId": "ssc-cgl-pack"})") {
            const QJsonArray series = jsonOf(fetch(network, service.apiRoot() + "series/package/test-series", "POST", asked))
                                          .value("data").toObject().value("series").toArray();
            for (const QJsonValue &test : series)
                if (test.toObject().value("id") == "ssc-cgl-tier1-mock-01") return test.toObject().value("is_pause").toInt();
            return -1;
        };
        // Before anything is saved, resuming must say so in its message and the list must show no
        // pause. This is the baseline for the changes below.
        EXPECT_EQ(jsonOf(fetch(network, service.apiRoot() + "user-test/resume-test", "POST", "{" + who + "}"))
                      .value("msg"), "No pause test data found");
        EXPECT_EQ(pausedInList(), 0);

        EXPECT_EQ(fetch(network, service.apiRoot() + "user-test/save-pause-test", "POST", "{" + who + "}").status, 400)
            << "a pause without its answers is refused";
        const Fetched paused = fetch(network, service.apiRoot() + "user-test/save-pause-test", "POST",
                                     "{" + who + R"(, "test_data": {"total_time": 900, "sections": []}})");
        EXPECT_EQ(paused.status, 200);
        const QJsonObject resumed = jsonOf(fetch(network, service.apiRoot() + "user-test/resume-test", "POST", "{" + who + "}"));
        EXPECT_EQ(resumed.value("state").toInt(), 200);
        // The paused state comes back as the nested object that was sent, so the 900 can be read
        // at the same place.
        EXPECT_EQ(resumed.value("data").toObject().value("test_data").toObject().value("total_time").toInt(), 900);
        EXPECT_EQ(pausedInList(), 1);
        // The expected value is 0 and not -1: the test is still listed for another package or
        // student, only without the pause.
        EXPECT_EQ(pausedInList(R"({"user_id": "u-1", "packageId": "another-pack"})"), 0) << "a pause belongs to its package";
        EXPECT_EQ(pausedInList(R"({"user_id": "u-2", "packageId": "ssc-cgl-pack"})"), 0) << "and to its student";

        // The answer itself is not looked at. The deletion is proved by the two reads that follow,
        // one from resuming and one from the list.
        fetch(network, service.apiRoot() + "user-test/save-pause-test-delete", "POST", "{" + who + "}");
        EXPECT_EQ(jsonOf(fetch(network, service.apiRoot() + "user-test/resume-test", "POST", "{" + who + "}"))
                      .value("state").toInt(), 404);
        EXPECT_EQ(pausedInList(), 0);
        network.clearConnectionCache();
    }
}

TEST(SampleWorldTest, ASavedNoteIsListedWithItsVoiceUntilDeleted)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        fake_api::SampleWorld world(service, {});
        const QString notes = service.baseUrl() + "/api/v1/room/class-div-1/notes";
        const auto listed = [&] { return jsonOf(fetch(network, notes + "?userId=u-1")).value("notes").toArray(); };
        // The fixture already has notes for this class, so later counts are compared with this
        // number instead of a fixed one.
        const qsizetype before = listed().size();

        // A note travels as a multipart form, three text fields and a voice file. Only the file
        // part names a type.
        const QByteArray answer = postForm(network, notes, {{R"(name="userId")", "u-1"},
                                                            {R"(name="content")", "HCF before LCM"},
                                                            {R"(name="positionSeconds")", "42"},
                                                            {R"(name="audio"; filename="voice.m4a")", "voice bytes", "audio/mp4"}});
        const QJsonObject saved = QJsonDocument::fromJson(answer).object().value("note").toObject();
        EXPECT_EQ(saved.value("content"), "HCF before LCM");
        // The form could carry the position only as text. It has to come back as a JSON number,
        // because toInt gives 0 for a string.
        EXPECT_EQ(saved.value("positionSeconds").toInt(), 42);
        EXPECT_EQ(saved.value("mediaType"), "audio");

        const QJsonArray after = listed();
        // Checked before the first element is read, as an empty list has none.
        ASSERT_EQ(after.size(), before + 1);
        EXPECT_EQ(after.first().toObject().value("id"), saved.value("id")) << "the newest note comes first";
        // The note gives a complete address, so it is fetched without adding a root, and it must
        // return the very bytes that were uploaded.
        EXPECT_EQ(fetch(network, saved.value("mediaUrl").toString()).body, "voice bytes");

        // Two notes are deleted, the new one and one that comes with the sample. From a count of
        // before + 1 that leaves before - 1.
        fetch(network, service.baseUrl() + "/api/v1/notes/" + saved.value("id").toString() + "?userId=u-1", "DELETE");
        fetch(network, service.baseUrl() + "/api/v1/notes/note-div-1?userId=u-1", "DELETE");
        EXPECT_EQ(listed().size(), before - 1) << "a deleted note of the sample stays deleted";
        network.clearConnectionCache();
    }
}

TEST(SampleWorldTest, AnAttemptsResultAndAnswersAreItsOwn)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        fake_api::SampleWorld world(service, {});
        // The id of the sample's own student, for whom the folder already has a result. The test
        // can therefore see that result being replaced by the attempt.
        const QString user = "64f1c2a9e3b7d81f2a6c9e01";
        const QString result = service.apiRoot() + "user-test/get-result/" + user + "/ssc-cgl-tier1-mock-01/1";
        const QString answers = service.apiRoot() + "user-test/user-solution-new/" + user + "/ssc-cgl-tier1-mock-01/1";
        EXPECT_EQ(jsonOf(fetch(network, result)).value("total_obtained").toDouble(), 5) << "the sample's until an attempt";

        // Right (option 2), right in another order ("3,1"), wrong; one left.
        const QByteArray attempt = R"({"user_id": ")" + user.toUtf8() + R"(", "seriesId": "ssc-cgl-tier1-mock-01",
            "allAnswerData": [
                {"q_id": "q-r-01", "sec_id": "sec-reasoning", "q_ans": "2", "q_time": 10},
                {"q_id": "q-r-03", "sec_id": "sec-reasoning", "q_ans": "3,1", "q_time": 20},
                {"q_id": "q-q-02", "sec_id": "sec-quant", "q_ans": "4", "q_time": 30}],
            "allNotAnswerData": [{"q_id": "q-q-01", "sec_id": "sec-quant", "q_time": 5}]})";
        // Saving marks the attempt on the service's side: the body holds answers only, and no
        // score or verdict.
        EXPECT_EQ(fetch(network, service.apiRoot() + "user-test/save", "POST", attempt).status, 200);

        const QJsonObject marked = jsonOf(fetch(network, result));
        EXPECT_EQ(marked.value("correct").toInt(), 2);
        EXPECT_EQ(marked.value("wrong").toInt(), 1);
        // Only one question was sent as unanswered, yet three are skipped. Questions the attempt
        // does not mention count too: 2 right + 1 wrong + 3 skipped cover the test's six.
        EXPECT_EQ(marked.value("skipped").toInt(), 3);
        // This fits two marks for a right answer and half a mark off for a wrong one: 2 x 2 - 0.5
        // = 3.5. The full worth of 12 agrees with six questions of two marks.
        EXPECT_EQ(marked.value("total_obtained").toDouble(), 3.5);
        EXPECT_EQ(marked.value("total_marks").toDouble(), 12) << "what the test is worth stays";
        const QJsonObject reasoning = marked.value("data").toArray().at(0).toObject();
        // Includes the question answered "3,1", so the order of several chosen options does not
        // matter. The outer brackets are needed because the macro would take the comma inside the
        // braces as a separator between its arguments.
        EXPECT_EQ(reasoning.value("correct_ids").toArray(), (QJsonArray{"q-r-01", "q-r-03"}));

        const QJsonArray sections = jsonOf(fetch(network, answers)).value("data").toArray();
        // Sections keep a fixed order, reasoning first and quant second, which these lookups by
        // position depend on.
        const QJsonObject quant = sections.at(1).toObject();
        EXPECT_EQ(quant.value("ansData").toArray().at(0).toObject().value("q_ans"), "4");
        EXPECT_EQ(quant.value("notAnsData").toArray().at(0).toObject().value("q_id"), "q-q-01");
        EXPECT_EQ(quant.value("incorrect_ids").toArray(), QJsonArray{"q-q-02"});
        EXPECT_EQ(fetch(network, service.apiRoot() + "user-test/get-result/someone-else/ssc-cgl-tier1-mock-01/1").status, 404)
            << "another student's attempt is not this one";
        network.clearConnectionCache();
    }
}

TEST(SampleWorldTest, EveryTestOfTheSampleSeriesHasItsQuestionsAndItsOwnAttempt)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        fake_api::SampleWorld world(service, {});
        // Reads the list anew at each call, so it can be compared before and after an attempt. The
        // tests are keyed by id, so two rows with the same id would merge and make the count below
        // too small.
        const auto listed = [&] {
            QHash<QString, QJsonObject> tests;
            for (const QJsonValue &test : jsonOf(fetch(network, service.apiRoot() + "series/package/test-series", "POST",
                                                       R"({"user_id": "u-new", "packageId": "pkg-ssc-cgl"})"))
                                              .value("data").toObject().value("series").toArray())
                tests.insert(test.toObject().value("id").toString(), test.toObject());
            return tests;
        };
        // Gives the section ids in the order of the answer, so comparing two such lists checks the
        // order as well. A failed answer gives an empty list.
        const auto sectionsOf = [](const QJsonObject &answer) {
            QStringList out;
            for (const QJsonValue &section : answer.value("data").toArray())
                out << section.toObject().value("section_id").toString();
            return out;
        };
        const QHash<QString, QJsonObject> tests = listed();
        ASSERT_EQ(tests.size(), 7);
        const QString sample = "64f1c2a9e3b7d81f2a6c9e01";
        // Each test of the list: its instructions, questions (each section
        // named as the list names the test) and solutions.
        for (const QString &id : tests.keys()) {
            SCOPED_TRACE(id.toStdString());
            EXPECT_EQ(fetch(network, service.apiRoot() + "instructions/series/" + id).status, 200);
            const QJsonObject questions = jsonOf(fetch(network, service.apiRoot() + "series/questionsmob/" + id));
            // Guards the comparison with the solutions below: if both requests failed, two empty
            // lists would count as equal.
            ASSERT_FALSE(sectionsOf(questions).isEmpty());
            // The name is compared only for ids where borrowedFor gives something; the other tests
            // may name their sections as their own files do.
            if (fake_api::SampleWorld::borrowedFor(id))
                EXPECT_EQ(questions.value("data").toArray().at(0).toObject().value("series_name").toString(),
                          tests.value(id).value("series_name").toString());
            EXPECT_EQ(sectionsOf(jsonOf(fetch(network, service.apiRoot() + "series/solution-questionsmob/" + id))),
                      sectionsOf(questions));
            EXPECT_EQ(tests.value(id).value("is_pause").toInt(), 0) << "no pause is kept yet";
            // The row promises what opening the test shows.
            int count = 0;
            double worth = 0;
            // Walks the whole answer and adds up its questions wherever they are nested. It is a
            // std::function because a lambda stored in an auto variable cannot call itself by
            // name.
            const std::function<void(const QJsonValue &)> tally = [&](const QJsonValue &value) {
                if (value.isArray())
                    for (const QJsonValue &item : value.toArray()) tally(item);
                if (!value.isObject()) return;
                const QJsonObject object = value.toObject();
                // An object counts as a question when it has both of these keys. Returning at once
                // keeps its inner parts from being searched and counted again. Two questions of 2
                // marks, for example, leave count at 2 and worth at 4.
                if (object.contains("_id") && object.contains("answer_en")) {
                    ++count;
                    worth += object.value("marks").toDouble();
                    return;
                }
                for (const QJsonValue &item : object) tally(item);
            };
            tally(questions);
            // The list's totals are compared with what was counted, so changing a question in the
            // fixture means changing its row in the list too.
            EXPECT_EQ(tests.value(id).value("totalQuestion").toInt(), count);
            EXPECT_EQ(tests.value(id).value("marks").toDouble(), worth);
        }
        // The sample's own attempt scores in the list what its analysis shows.
        EXPECT_EQ(tests.value("ssc-cgl-tier1-mock-03").value("score").toDouble(),
                  jsonOf(fetch(network, service.apiRoot() + "user-test/get-result/" + sample + "/ssc-cgl-tier1-mock-03/1"))
                      .value("total_obtained").toDouble());
        EXPECT_EQ(sectionsOf(jsonOf(fetch(network, service.apiRoot() + "series/questionsmob/ssc-cgl-quant-sectional-01"))),
                  QStringList{"sec-quant"}) << "a sectional has its one section";
        EXPECT_EQ(fetch(network, service.apiRoot() + "user-test/get-result/" + sample + "/ssc-cgl-tier1-mock-03/1").status, 200)
            << "an attempted test of the sample has its analysis";
        // An id that is not in the list gets 404 and not some other test's questions.
        EXPECT_EQ(fetch(network, service.apiRoot() + "series/questionsmob/no-such-test").status, 404);

        // A new student's sectional: its result is its own, and the list says so.
        const QByteArray attempt = R"({"user_id": "u-new", "seriesId": "ssc-cgl-quant-sectional-01",
            "allAnswerData": [{"q_id": "q-q-01", "sec_id": "sec-quant", "q_ans": "1", "q_time": 10}],
            "allNotAnswerData": []})";
        EXPECT_EQ(fetch(network, service.apiRoot() + "user-test/save", "POST", attempt).status, 200);
        const QJsonObject result =
            jsonOf(fetch(network, service.apiRoot() + "user-test/get-result/u-new/ssc-cgl-quant-sectional-01/1"));
        EXPECT_EQ(sectionsOf(result), QStringList{"sec-quant"});
        // One answer was sent, so exactly one question is marked. The sum leaves open whether it
        // was right, which this test does not depend on.
        EXPECT_EQ(result.value("correct").toInt() + result.value("wrong").toInt(), 1);
        const QJsonObject answers =
            jsonOf(fetch(network, service.apiRoot() + "user-test/user-solution-new/u-new/ssc-cgl-quant-sectional-01/1"));
        EXPECT_EQ(answers.value("data").toArray().at(0).toObject().value("ansData").toArray().at(0).toObject().value("q_ans"), "1");
        // The list is asked for a second time for the same student, since the rows read earlier
        // were taken before the attempt.
        const QJsonObject after = listed().value("ssc-cgl-quant-sectional-01");
        EXPECT_EQ(after.value("is_attempted").toInt(), 1);
        EXPECT_EQ(after.value("score").toDouble(), result.value("total_obtained").toDouble());
        network.clearConnectionCache();
    }
}

// A new student is answered under what she gave, not the sample's name.
// A speed maths round is marked from what was sent, and the answer is one the
// program's own reader takes.
TEST(SampleWorldTest, AWorkoutRoundIsMarkedFromItsOwnAnswers)
{
    // One answered question as the program sends it. The time is a JSON value and not a number so
    // that a round can also send null for it.
    struct Answer {
        const char *chosen;
        const char *right;
        QJsonValue time;
    };
    // The counts are numbers, but score, accuracy and seconds are text, the form in which they are
    // compared after the program's reader has taken them.
    struct Round {
        const char *name;
        QList<Answer> answers;
        int correct, wrong, skipped;
        const char *score, *accuracy, *seconds;
    };
    // In the first round "19.0" matches "19" by value, 53 is wrong and the empty one is skipped:
    // score 1 of 3 = 33.3, accuracy 1 of 2 attempted = 50, time 3 + 4 + 5 = 12. The second shows
    // that spaces around a number are ignored and a null time adds nothing: 2 + 2 + 0 + 1 = 5. The
    // last two have nothing attempted, or nothing at all, where a plain division would be by zero;
    // they give "0".
    const QList<Round> rounds{
        {"one of each", {{"19.0", "19", "3"}, {"53", "63", "4"}, {"", "63", "5"}}, 1, 1, 1, "33.3", "50", "12"},
        {"two right then skips", {{"19", "19", "2"}, {" 63 ", "63", "2"}, {"", "63", QJsonValue()}, {"", "23", "1"}}, 2, 0, 2, "50", "100", "5"},
        {"every question skipped", {{"", "19", "1"}, {"", "63", "1"}}, 0, 0, 2, "0", "0", "2"},
        {"no answers", {}, 0, 0, 0, "0", "0", "0"},
    };
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        // A clock that stands still, so the time of submission can be compared exactly.
        fake_api::SampleWorld world(service, {.now = [] { return qint64(1797580800); }});
        for (const Round &round : rounds) {
            QJsonArray sent;
            for (const Answer &answer : round.answers)
                sent.append(QJsonObject{{"question_id", QString("mq-%1").arg(sent.size() + 1)}, {"question_text", "1 + 1"},
                                        {"selected_answer", answer.chosen}, {"correct_answer", answer.right},
                                        {"time_taken", answer.time}});
            const QJsonObject body{{"test_request_model", QJsonObject{{"operation", QJsonArray{"Addition"}}, {"no_of_questions", "10"},
                                                                      {"difficulty", "Easy"}, {"include_answers", true}}},
                                   {"answers", sent}};
            // The sample's student and an unknown one must get the same marks, each under the id
            // given in the path.
            for (const QString user : {"64f1c2a9e3b7d81f2a6c9e01", "u-new"}) {
                SCOPED_TRACE(std::string(round.name) + " / " + user.toStdString());
                const Fetched fetched = fetch(network, service.baseUrl() + "/maths/api/game/" + user + "/submit-answers", "POST",
                                              QJsonDocument(body).toJson());
                ASSERT_EQ(fetched.status, 200);
                SubmitAnswerModel result;
                // The answer goes through the program's own reader, so a field of the wrong shape
                // that makes it throw fails here, before the values are compared. The result is
                // declared outside because the macro runs the assignment in a scope of its own.
                ASSERT_NO_THROW(result = SubmitAnswerModel::fromJson(QJsonDocument::fromJson(fetched.body).object()));
                EXPECT_EQ(result.userId, user);
                // The total is the number of answers sent and not the "10" that the request model
                // asks for: 3 in the first round and 0 in the last.
                EXPECT_EQ(result.totalQuestions, round.answers.size());
                EXPECT_EQ(result.correctAnswers, round.correct);
                EXPECT_EQ(result.wrongAnswers, round.wrong);
                EXPECT_EQ(result.unansweredQuestions, round.skipped);
                EXPECT_EQ(result.attemptedQuestions, round.correct + round.wrong);
                EXPECT_EQ(result.score, round.score);
                EXPECT_EQ(result.accuracy, round.accuracy);
                EXPECT_EQ(result.totalTimeTaken, QString(round.seconds));
                EXPECT_EQ(result.submittedAt, QDateTime::fromSecsSinceEpoch(1797580800, Qt::UTC));
                EXPECT_EQ(result.testRequestModel.difficulty, "Easy");
                ASSERT_EQ(result.answers.size(), round.answers.size());
                // The answers come back in the order sent, so position i on both sides is the same
                // question. The size check above keeps the index in range.
                for (qsizetype i = 0; i < result.answers.size(); ++i)
                    EXPECT_EQ(result.answers[i].isSkip, QString(round.answers[i].chosen).isEmpty()) << i;
            }
        }
        network.clearConnectionCache();
    }
}

// The class schedule's tabs, watch chips and search each narrow what the
// sample's course answers.
TEST(SampleWorldTest, ClassTabsAnswerTheAskedTabWatchAndSearch)
{
    // The request as sent and the class ids expected from it, in order.
    struct Case {
        QByteArray body;
        QStringList classes;
    };
    // Leaving out "watch" gives the same classes as "all". One class can stand under two tabs, as
    // class-div-1 does for today and previous. The search ignores case: "hcf LIVE" finds
    // class-hcf-live, while "divisibility live" finds neither class.
    const QList<Case> cases{
        {R"({"tab":"today","limit":20})", {"class-div-1", "class-hcf-live"}},
        {R"({"tab":"today","watch":"all","limit":20})", {"class-div-1", "class-hcf-live"}},
        {R"({"tab":"today","watch":"not_watched","limit":20})", {"class-hcf-live"}},
        {R"({"tab":"today","watch":"partial","limit":20})", {}},
        {R"({"tab":"previous","watch":"watched","limit":20})", {"class-div-1"}},
        {R"({"tab":"upcoming","limit":20})", {}},
        {R"({"tab":"today","watch":"all","search":"hcf LIVE","limit":20})", {"class-hcf-live"}},
        {R"({"tab":"today","watch":"all","search":"divisibility live","limit":20})", {}},
    };
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        fake_api::SampleWorld world(service, {});
        for (const Case &row : cases) {
            SCOPED_TRACE(row.body.toStdString());
            const Fetched fetched = fetch(network, service.apiRoot() + "courses/ssc-foundation-2026/class-tabs", "POST", row.body);
            ASSERT_EQ(fetched.status, 200);
            const QJsonObject data = jsonOf(fetched).value("data").toObject();
            QStringList ids;
            // An entry without an id adds an empty string, which shows up as a difference and is
            // not silently dropped.
            for (const QJsonValue &item : data.value("classes").toArray()) ids.append(item["classId"].toString());
            EXPECT_EQ(ids, row.classes);
            // The total follows the filter, 1 for today's classes not watched, while the count on
            // the tab itself stays at 2.
            EXPECT_EQ(data.value("totalCount").toInt(), row.classes.size());
            EXPECT_EQ(data.value("tabCounts").toObject().value("today").toInt(), 2) << "the counts stay the sample's";
        }
        EXPECT_EQ(fetch(network, service.apiRoot() + "courses/my-courses", "POST").status, 200) << "other course reads are served";
        network.clearConnectionCache();
    }
}

TEST(SampleWorldTest, ANewStudentIsRegisteredUnderHerOwnDetailsAndStartsWithNoChallengePoints)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        fake_api::SampleWorld world(service, {});
        const QByteArray given = R"({"first_name": "Ravi", "last_name": null, "email": "ravi.kumar@example.com",
            "mobile": "9123456780", "password": "secret123", "state_id": 5, "city_id": 21, "otp_verify": 1})";
        const Fetched fetched = fetch(network, service.apiRoot() + "users/register", "POST", given);
        ASSERT_EQ(fetched.status, 200);
        const QJsonObject student = jsonOf(fetched).value("data").toObject();
        EXPECT_EQ(student.value("first_name").toString(), "Ravi");
        // True only for a JSON null. A missing key would be undefined and fail, so the null that
        // was sent has to be kept in the answer.
        EXPECT_TRUE(student.value("last_name").isNull());
        EXPECT_EQ(student.value("email").toString(), "ravi.kumar@example.com");
        // Sent as text and answered as text, unlike the profile update, where the number comes
        // back as a JSON number.
        EXPECT_EQ(student.value("mobile").toString(), "9123456780");
        EXPECT_EQ(student.value("state_id").toInt(), 5);
        EXPECT_EQ(student.value("city_id").toInt(), 21);
        EXPECT_FALSE(student.value("token").toString().isEmpty()) << "the rest stays the sample's";
        // Her challenge hub: no points yet, where the sample student has hers.
        const QString hub = service.baseUrl() + "/challenge/api/room-test-leaderboard/challenge-screen-home-data/";
        // Uses the id that the registration handed out, so the hub has to know a student whose id
        // is not written in this test.
        const Fetched fresh = fetch(network, hub + student.value("user_id").toString() + "/781");
        // Checked before the points, because a failed answer would also read as 0.
        ASSERT_EQ(fresh.status, 200);
        EXPECT_EQ(jsonOf(fresh).value("data").toObject().value("points").toInt(), 0);
        EXPECT_EQ(jsonOf(fetch(network, hub + "64f1c2a9e3b7d81f2a6c9e01/781")).value("data").toObject().value("points").toInt(),
                  812340);
        network.clearConnectionCache();
    }
}

// A profile update answers the student who sent it, with what she sent.
TEST(SampleWorldTest, AProfileUpdateAnswersTheStudentWhoSentIt)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        fake_api::SampleWorld world(service, {});
        // Sends the fields as one form and returns the "data" of the answer. It does not see the
        // status, so a refused update appears as an empty object and fails the comparisons.
        const auto update = [&](const QList<std::pair<QByteArray, QByteArray>> &fields) {
            QList<FormPart> parts;
            for (const auto &[name, value] : fields) parts.append({"name=\"" + name + "\"", value});
            return QJsonDocument::fromJson(postForm(network, service.apiRoot() + "users/update-user", parts))
                .object().value("data").toObject();
        };
        const QJsonObject asha = update({{"user_id", "64f1c2a9e3b7d81f2a6c9e01"}, {"first_name", "Asha"},
                                         {"last_name", "Verma"}, {"mobile", "9876543210"}, {"language", "hi"}});
        EXPECT_EQ(asha.value("id").toString(), "64f1c2a9e3b7d81f2a6c9e01");
        EXPECT_EQ(asha.value("first_name").toString(), "Asha");
        EXPECT_EQ(asha.value("last_name").toString(), "Verma");
        // The form carries this as text and the answer must hold a number. It needs toInteger
        // because ten digits beginning with 9 do not fit in 32 bits.
        EXPECT_EQ(asha.value("mobile").toInteger(), 9876543210);
        EXPECT_EQ(asha.value("language").toString(), "hi");

        // Another student's id and fewer fields. The chosen exams travel as JSON text inside a
        // single form field and come back as objects, with the name looked up for the id.
        const QJsonObject learner = update({{"user_id", "64f1c2a9e3b7d81f2a6c9e02"}, {"first_name", "New"},
                                            {"category_ids", R"(["64f1c2a9e3b7d81f2a6c9a03"])"}});
        EXPECT_EQ(learner.value("id").toString(), "64f1c2a9e3b7d81f2a6c9e02");
        EXPECT_EQ(learner.value("categories").toArray(),
                  (QJsonArray{QJsonObject{{"id", "64f1c2a9e3b7d81f2a6c9a03"}, {"name", "RRB NTPC"}}}))
            << "the exams chosen, by their names";
        network.clearConnectionCache();
    }
}

// Each word the sample holds has its own meanings; every other word has none.
TEST(SampleWorldTest, EachWordIsAnsweredWithItsOwnMeaning)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        fake_api::SampleWorld world(service, {});
        // The word is sent through QJsonObject, which escapes it, so a word with quotes or slashes
        // still arrives as it is.
        const auto meaning = [&](const QString &word) {
            return jsonOf(fetch(network, service.apiRoot() + "v1/translate", "POST",
                                QJsonDocument(QJsonObject{{"word", word}}).toJson()));
        };
        EXPECT_EQ(meaning("stance").value("english_meaning").toString(), "an attitude or position taken on an issue");
        // Asked with a capital letter, so the lookup cannot depend on case.
        EXPECT_EQ(meaning("Bank").value("english_meaning").toString(), "an institution that keeps money and lends it");
        EXPECT_EQ(meaning("inflation").value("hindi_meaning").toString(), QString::fromUtf8("मुद्रास्फीति; महँगाई"));
        // Three kinds of word without a meaning: an ordinary one the sample lacks, one shaped like
        // a path to another answer, and an empty one.
        for (const QString word : {QStringLiteral("the"), QStringLiteral("../users/login"), QString()}) {
            SCOPED_TRACE(word.toStdString());
            const QJsonObject none = meaning(word);
            // Both keys must be present and null. An error body without them would be undefined
            // and fail, so having no meaning is a regular answer here.
            EXPECT_TRUE(none.value("english_meaning").isNull());
            EXPECT_TRUE(none.value("hindi_meaning").isNull());
        }
        network.clearConnectionCache();
    }
}

// The match report answers the student who played, not always the sample's.
TEST(SampleWorldTest, AChallengeReportNamesTheStudentWhoSubmittedThePaper)
{
    QNetworkAccessManager network;
    {
        fake_api::FakeApiService service;
        service.serveFolder(test_paths::data("/service"));
        fake_api::SampleWorld world(service, {});
        const QString challenge = service.baseUrl() + "/challenge/api/user-test/";
        // The path names the paper but no student. Who the report is about can therefore depend
        // only on what was submitted before.
        const auto report = [&] {
            return jsonOf(fetch(network, challenge + "prepare-leaderboard-test/cs-sample-1")).value("data").toObject();
        };
        const auto submit = [&](const QString &student) {
            const QJsonObject body{{"user_id", student}, {"seriesId", "cs-sample-1"}, {"allAnswerData", QJsonArray()},
                                   {"challenge_room_id", "room-sample-4"}};
            return fetch(network, challenge + "save", "POST", QJsonDocument(body).toJson()).status;
        };
        const QString sample = "64f1c2a9e3b7d81f2a6c9e01";
        // Before any submission the report is the sample's own, which is what the change below is
        // measured against.
        EXPECT_EQ(report().value("user_1").toString(), sample);

        const QByteArray given = R"({"first_name": "Meera", "mobile": "9123456780", "password": "secret123"})";
        // She is registered first because the report has to show her first name, and the
        // submission carries only her id.
        const QString student = jsonOf(fetch(network, service.apiRoot() + "users/register", "POST", given))
                                    .value("data").toObject().value("user_id").toString();
        ASSERT_FALSE(student.isEmpty());
        // If both ids were the same, the checks below would pass even with an unchanged report.
        ASSERT_NE(student, sample);
        EXPECT_EQ(submit(student), 200);
        const QJsonObject hers = report();
        EXPECT_EQ(hers.value("user_1").toString(), student);
        // The nested player data has to change along with the id; otherwise the report would show
        // one student's id beside another's name.
        EXPECT_EQ(hers.value("user_1_data").toObject().value("user_id").toString(), student);
        EXPECT_EQ(hers.value("user_1_data").toObject().value("first_name").toString(), "Meera");
        EXPECT_EQ(hers.value("winner_id").toString(), student) << "the sample's winner was the first player";
        EXPECT_EQ(hers.value("user_2").toString(), "64f1c2a9e3b7d81f2a6c9e77") << "the opponent stays the sample's";
        // Asked with her new id, which no fixture file could have been named after in advance.
        EXPECT_EQ(fetch(network, challenge + "get-strengths-weaknesses/" + student + "/cs-sample-1/1").status, 200);
        const QJsonObject history = jsonOf(fetch(network, service.baseUrl() + "/challenge/api/room-test-leaderboard/match-history",
                                                 "POST", QJsonDocument(QJsonObject{{"user_id", student}}).toJson()));
        EXPECT_EQ(history.value("data").toArray().at(0).toObject().value("user_1").toString(), student)
            << "her past challenges are hers";

        // A paper last submitted by one of the sample's own players keeps the sample's report.
        EXPECT_EQ(submit("64f1c2a9e3b7d81f2a6c9e77"), 200);
        // The sample's opponent submitted last, and the report returns to the sample student as
        // first player. The latest submission decides, and the new student's earlier one no longer
        // shows.
        EXPECT_EQ(report().value("user_1").toString(), sample);
        network.clearConnectionCache();
    }
}

} // namespace
