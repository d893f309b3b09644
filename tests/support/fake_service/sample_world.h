#pragma once

// The parts of the sample service that a folder of JSON files cannot be:
// answers that depend on time or on what the student did before.
//
//  - Class playback: GET /api/classes/<id>/playback mints a signed address
//    <base>/media/<stream>?token=<t>&expires=<e> that lives `addressLifetime`
//    seconds; the media below /bcdn_token=<t>&expires=<e>/media/ is served
//    while it lives and refused with 403 afterwards, so players renew it.
//    The streams are those scripts/make_sample_media made: a recorded class
//    with two renditions and separate audio, one encrypted with AES-128, and
//    a live stream whose playlist grows with the clock.
//  - Paused attempts: an attempt paused with POST user-test/save-pause-test
//    is what POST user-test/resume-test answers, and its test is marked
//    paused ("is_pause") in the package's list, until it is deleted with
//    POST user-test/save-pause-test-delete.
//  - Submitted attempts: after POST user-test/save, the attempt's result
//    (user-test/get-result) and its answers (user-test/user-solution-new)
//    are those of what was submitted, marked against the test's questions;
//    ranks, cut-offs and times stay the sample's.
//  - Tests of the sample series without files of their own (a later mock,
//    the sectionals, the live mock) are answered from a test that has them:
//    its questions, solutions, result and figures, or one section of them,
//    under their own name.
//  - A submitted or paused attempt shows in the package's list: attempted
//    with its score, or "is_pause" while its pause is kept.
//  - Sign-up: POST users/register answers the sample's new student under
//    the name, address, number and place the student gave.
//  - The challenge hub of a student the sample has no figures for (a new
//    one): no points yet, rather than "Not found".
//  - Challenge matches: the report of a paper (user-test/
//    prepare-leaderboard-test/<paper>) names as its first player the latest
//    student who submitted that paper on the challenge host, under the name
//    she registered with; her topic strengths and past challenges are the
//    sample student's.
//  - Speed maths rounds: POST game/<user>/submit-answers on the maths host
//    marks the answers sent (an empty one is skipped) and answers with that
//    round's figures, dated now, not the sample's.
//  - Class tabs: POST courses/<id>/class-tabs answers the served classes
//    of the asked `tab` (upcoming: those not yet begun), `watch` (not_watched,
//    partial, watched or all) and `search` (every word in the title); the
//    tab counts stay the sample's.
//  - Class notes: a note saved with POST /api/v1/room/<class>/notes is in
//    the next GET of that class's notes (with its picture or voice), until
//    DELETE /api/v1/notes/<id>.
//  - Global search: POST search answers the hits of api/search/hits.json
//    whose title or subtitle holds every word of the query (any case).
//  - Certificate previews: POST courses/<id>/certificate/preview answers
//    the sample's picture of a certificate (files/certificate-preview.png).
//  - Certificate claims: POST courses/<id>/certificate/claim issues the
//    course's sample certificate under the name sent (201); from then on the
//    course's certificate reads "issued" and certificates/mine lists it first.
//  - Streak calendar: POST streak/calendar?month=<m>&year=<y> answers the
//    asked month with its real dates: the streak's days behind today
//    (api/streak.POST.json's count of them) are "streak", today is "today",
//    every other day "upcoming".
//  - Support chat: GET support-chat/messages pages the sample conversation,
//    60 messages over the three days before today, by 50 newest first and
//    then the rest before the cursor; POST support-chat/messages answers the
//    sent text as the student's message, dated now.
//  - Account deletion: POST users/me/delete/send-otp sends a code to the
//    sample student's mobile and is refused with 400 for the second sample
//    student (sample-banner-student), who confirms by password; POST
//    users/me/delete/verify-otp takes the code 2468 and refuses any other;
//    DELETE users/me takes any password but "wrong-password".
//
//  - Learn library: GET learn-library lists the items of
//    api/learn-library/items.json that match the query (type, isFree, every
//    word of `search` in the title, any of the comma-joined `category`,
//    `subject` and `language`, the tag `filterId`), paged by `page` and
//    `limit` with counts and pagination; learn-library/<id> answers one
//    item and learn-library/<id>/access the item's sample PDF (its
//    `accessPdf`; an empty one gives an empty url).
//  - In-app notifications: GET notifications/in-app/<student> dates each
//    "sentAt" written "{{ago:<minutes>}}" that many minutes before now, and
//    leaves out or marks what the student removed, cleared or read with the
//    POSTs below that path (<id>/read, read-all, <id>, clear-all).
//  - Success stories: GET testimonials with a query pages 45 stories by
//    year, exam and hasInterview; a student's own story is taken with 201,
//    and her photo refused with 404 until she sent one (see SampleStories).
//  - Shorts: GET shorts answers api/shorts/page-first.json, or with `after`
//    page-<after>.json; GET shorts/<id> answers that short of the pages;
//    a like sent with POST shorts/<id>/like is in the next like status.
//
// Everything else is left to the served folder.

#include "support/fake_api_service.h"
#include "sample_blog.h"
#include "sample_stories.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QSet>
#include <optional>
#include <QString>

#include <functional>

namespace fake_api {

class SampleWorld {
public:
    struct Options {
        // The folder scripts/make_sample_media wrote; empty: no media.
        QString mediaFolder;
        int addressLifetimeSeconds = 120;
        // Seconds since the epoch; the system clock unless a test sets it.
        std::function<qint64()> now;
        // The live class's teacher starts this long after its playlist is
        // first asked: until then the playlist lists no segment.
        int liveOffAirSeconds = 0;
    };

    // Installs its routes on `service`, which serves the sample folder.
    SampleWorld(FakeApiService &service, Options options);

    // The stream each sample class plays (a path below the media folder).
    static QString streamOf(const QString &classId);
    // The live playlist `secondsLive` seconds after the stream began:
    // two-second segments of `segmentCount` looped, the newest few listed.
    static QByteArray livePlaylist(qint64 secondsLive, int segmentCount);

    // The test whose files answer for `testId`, and the one section it keeps
    // of them (empty: all); nullopt for a test with files of its own.
    struct Borrowed {
        QString from;
        QString section;
    };
    static std::optional<Borrowed> borrowedFor(const QString &testId);

    // The asked month of the streak calendar (a test may fail some first).
    Reply streakCalendar(const RecordedRequest &request);
    Reply supportChatPage(const RecordedRequest &request);
    Reply supportChatSend(const RecordedRequest &request);
    Reply inAppNotifications(const RecordedRequest &request) const;
    Reply changeInAppNotifications(const RecordedRequest &request);

private:
    // The folder's answer, or that of the test a sample test borrows from.
    std::optional<Reply> folderAnswer(const RecordedRequest &request) const;
    QHash<QString, QString> testNames() const;
    Reply mintAddress(const RecordedRequest &request);
    Reply serveSigned(const RecordedRequest &request);
    Reply serveMediaFile(const QString &file) const;
    Reply listNotes(const RecordedRequest &request);
    // A profile update answered with the record of the student who sent it.
    Reply updateUser(const RecordedRequest &request);
    Reply addNote(const RecordedRequest &request);
    Reply deleteNote(const RecordedRequest &request);
    Reply serveNoteMedia(const RecordedRequest &request);
    Reply pause(const RecordedRequest &request);
    Reply resume(const RecordedRequest &request);
    Reply dropPause(const RecordedRequest &request);
    Reply listDailyQuizzes(const RecordedRequest &request);
    Reply listPackageTests(const RecordedRequest &request);
    Reply certificatePreview() const;
    Reply claimCertificate(const RecordedRequest &request);
    Reply certificateState(const RecordedRequest &request) const;
    Reply myCertificates(const RecordedRequest &request) const;
    Reply submit(const RecordedRequest &request);
    Reply registerStudent(const RecordedRequest &request);
    Reply updateProfile(const RecordedRequest &request);
    Reply sendDeletionOtp(const RecordedRequest &request);
    Reply verifyDeletionOtp(const RecordedRequest &request);
    Reply deleteAccount(const RecordedRequest &request);
    Reply meaningOf(const RecordedRequest &request) const;
    Reply markClass(const RecordedRequest &request) const;
    Reply submitChallenge(const RecordedRequest &request);
    Reply challengeReport(const RecordedRequest &request) const;
    Reply challengeTopics(const RecordedRequest &request) const;
    Reply markWorkout(const RecordedRequest &request) const;
    Reply listClassTabs(const RecordedRequest &request) const;
    Reply searchHits(const RecordedRequest &request) const;
    Reply learnLibrary(const RecordedRequest &request) const;
    Reply learnLibraryItem(const RecordedRequest &request) const;
    // The attempt's result (`whole`: with the totals) or its answers.
    Reply attemptFigures(const RecordedRequest &request, bool whole);
    // The submitted attempt of a path's student and test (.../<user>/<test>/<n>), if any.
    std::optional<QJsonObject> submittedFor(const QString &path) const;
    QJsonObject questionsOf(const QString &testId) const;
    // The dictionary remembers what the student marks: a word opened moves
    // to "read" at the next load, a bookmark flips, a report is kept.
    void loadWords();
    Reply listWords(const RecordedRequest &request);
    Reply markWord(const RecordedRequest &request);
    // The shorts feed by cursor, one short, its like and its watched mark.
    QJsonArray allShorts() const;
    Reply shortsPage(const RecordedRequest &request) const;
    Reply shortAnswer(const RecordedRequest &request);

    FakeApiService &m_service;
    // The exam news and its comment threads, installed after the folder's catch-all.
    std::optional<SampleBlog> m_blog;
    std::optional<SampleNotices> m_notices;
    std::optional<SampleStories> m_stories;
    Options m_options;
    QElapsedTimer m_sinceStart;
    int m_liveSegments = 0;
    // When the live playlist was first asked; invalid before.
    QElapsedTimer m_sinceFirstLiveAsk;

    mutable QMutex m_lock;
    // Course id to the certificate a claim issued.
    QHash<QString, QJsonObject> m_claimed;
    QHash<QString, qint64> m_tokens; // token -> expiry
    int m_serial = 0;
    struct SavedNote {
        QString classId;
        QJsonObject note;
    };
    QList<SavedNote> m_notes;
    QSet<QString> m_deletedNotes; // of the folder's notes
    // By "<student>/<notification id>"; a cleared list by its student.
    QSet<QString> m_readNotifications;
    QSet<QString> m_removedNotifications;
    QSet<QString> m_clearedNotificationLists;
    QHash<QString, std::pair<QByteArray, QByteArray>> m_noteMedia; // name -> (type, bytes)
    QHash<QString, QJsonObject> m_pauses; // by student, test and package
    QHash<QString, QJsonObject> m_attempts; // the latest submitted, by student and test
    QList<QJsonObject> m_words; // in the folder's order
    QHash<QString, QString> m_challengers; // paper -> the student who last submitted it
    QHash<QString, QString> m_registeredNames; // student -> first name
    bool m_wordsLoaded = false;
    QHash<QString, bool> m_shortLikes; // short -> liked, by the sample student
};

} // namespace fake_api
