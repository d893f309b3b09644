// The notes service's records, the position and elapsed-time texts, the
// media types of pictures and the actions a class test offers.
#include "repository/notes_repository.h"
#include "response/notes_records.h"
#include "screens/video_player/notes/class_tests_panel_state.h"
#include "screens/video_player/notes/notes_panel_state.h"
#include "screens/video_player/notes/voice_note_dialog_state.h"
#include "core/constants/settings.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"
#include "utils/json/json_reader.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace notes_records_test {

// A complete record whose values differ in form: the user id is a number, the position has a
// fraction, and one date has milliseconds while the other has none. The tests below take a fresh
// copy and spoil one key at a time, so a throw can be put down to that key.
QJsonObject note(const QString &id)
{
    return QJsonObject{{"userId", 42}, {"classId", "c-1"}, {"createdAt", "2026-03-01T10:05:00.000Z"},
                       {"updatedAt", "2026-03-01T10:05:00Z"}, {"id", id}, {"content", "Ratio trick"},
                       {"positionSeconds", 605.9}};
}

} // namespace notes_records_test

TEST(NoteRecords, ReadTheServiceFormsStrictly)
{
    using notes_records_test::note;
    // The number 42 is read as the text "42", and 605.9 seconds is cut to 605, where rounding
    // would give 606.
    const NoteData read = NoteData::fromJson(note("n-1"));
    EXPECT_EQ(read.userId, QStringLiteral("42"));
    EXPECT_EQ(read.positionSeconds, 605);
    EXPECT_EQ(read.content, QStringLiteral("Ratio trick"));
    EXPECT_FALSE(read.mediaUrl.has_value());
    EXPECT_EQ(read.createdAt.toUTC(), QDateTime(QDate(2026, 3, 1), QTime(10, 5), Qt::UTC));

    // Every required key, missing or of another kind, spoils the record.
    for (const char *key : {"classId", "createdAt", "updatedAt", "id"}) {
        // A new copy for each key, so the keys removed or overwritten in earlier rounds are back
        // in place.
        QJsonObject missing = note("n-1");
        missing.remove(key);
        EXPECT_THROW(NoteData::fromJson(missing), json::JsonTypeError) << key;
        QJsonObject wrongKind = note("n-1");
        // All four keys hold text in the good record, so the number 12 is of the wrong kind for
        // each.
        wrongKind.insert(key, 12);
        EXPECT_THROW(NoteData::fromJson(wrongKind), json::JsonTypeError) << key;
    }
    QJsonObject badDate = note("n-1");
    // The kind is right here but the text is no date, which must throw as well instead of giving
    // an invalid date.
    badDate.insert("createdAt", "yesterday");
    EXPECT_THROW(NoteData::fromJson(badDate), json::JsonTypeError);
    QJsonObject badPosition = note("n-1");
    // Text is refused even when it reads as a number: the leniency shown for userId does not
    // extend to the position.
    badPosition.insert("positionSeconds", "12");
    EXPECT_THROW(NoteData::fromJson(badPosition), json::JsonTypeError);

    // A list that is left out and one that is null both mean no notes. A value of another kind, as
    // in the last check on lists, throws.
    EXPECT_TRUE(NoteListResponse::fromJson(QJsonObject{}).notes.isEmpty());
    EXPECT_TRUE(NoteListResponse::fromJson(QJsonObject{{"notes", QJsonValue()}}).notes.isEmpty());
    EXPECT_EQ(NoteListResponse::fromJson(QJsonObject{{"notes", QJsonArray{note("a"), note("b")}}}).notes.size(), 2);
    // One unreadable note spoils the whole answer.
    QJsonObject broken = note("b");
    broken.remove("id");
    EXPECT_THROW(NoteListResponse::fromJson(QJsonObject{{"notes", QJsonArray{note("a"), broken}}}), json::JsonTypeError);
    EXPECT_THROW(NoteListResponse::fromJson(QJsonObject{{"notes", "none"}}), json::JsonTypeError);

    EXPECT_EQ(NoteResponse::fromJson(QJsonObject{{"message", "ok"}, {"note", note("n-2")}}).note.id, QStringLiteral("n-2"));
    // The message and the note are both required, so each is left out once.
    EXPECT_THROW(NoteResponse::fromJson(QJsonObject{{"note", note("n-2")}}), json::JsonTypeError);
    EXPECT_THROW(NoteResponse::fromJson(QJsonObject{{"message", "ok"}}), json::JsonTypeError);
}

TEST(NoteTexts, PositionsElapsedTimesAndMediaTypes)
{
    // The pairs sit at the edges of the units. 3599 is the last value without an hour. 3725 is
    // 3600 + 2 * 60 + 5, so it gives "1:02:05": minutes gain a leading zero only once an hour
    // stands before them.
    const QList<std::pair<int, const char *>> positions{
        {0, "0:00"}, {59, "0:59"}, {605, "10:05"}, {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {36000, "10:00:00"}};
    for (const auto &[seconds, text] : positions)
        EXPECT_EQ(NotesPanelState::formatNotePosition(seconds), QString::fromLatin1(text)) << seconds;

    // This form has no hours: 6000 seconds are 100 minutes and stay "100:00". Minutes are padded
    // to two digits, unlike in a note's position.
    const QList<std::pair<int, const char *>> elapsed{{0, "00:00"}, {65, "01:05"}, {6000, "100:00"}};
    for (const auto &[seconds, text] : elapsed)
        EXPECT_EQ(VoiceNoteDialogState::formatElapsed(seconds), QString::fromLatin1(text)) << seconds;

    // The type comes from the last suffix of the file name, whatever its case. A dot in a folder
    // name does not count, and "a.png.bmp" goes by its "bmp". A missing or unlisted suffix falls
    // back to JPEG.
    const QList<std::pair<const char *, const char *>> types{
        {"/p/IMG_1.HEIC", "image/heic"}, {"/p/a.jpeg", "image/jpeg"}, {"/p/noextension", "image/jpeg"},
        {"/p/a.PNG", "image/png"},       {"/p/a.gif", "image/gif"},   {"/p/a.webp", "image/webp"},
        {"/p.png/photo", "image/jpeg"},  {"/p/a.png.bmp", "image/jpeg"}};
    for (const auto &[path, type] : types)
        EXPECT_EQ(NotesRepository::imageMediaType(QString::fromLatin1(path)), QByteArray(type)) << path;
}

TEST(NoteAddresses, EachIdIsOneSegmentAndTheUserIdOneQueryValue)
{
    // The host ends in a slash, and the expected addresses have a single one there. The settings
    // are reloaded after the variable is set, since the addresses are built from them.
    test_env::ScopedEnv host("ZOLVANI_CLASS_NOTES_URL", QByteArray("https://notes.example/"));
    Settings::reload();
    // Unescaped, the slash would add a path segment, the question mark would start the query
    // early, and the ampersand would split the user id into two parameters.
    EXPECT_EQ(NotesRepository::loadAddress("c/1?x", "u&1"),
              QStringLiteral("https://notes.example/api/v1/room/c%2F1%3Fx/notes?userId=u%261"));
    EXPECT_EQ(NotesRepository::addAddress("c 1"), QStringLiteral("https://notes.example/api/v1/room/c%201/notes"));
    // With its slash escaped, "../n" stays one segment and cannot lead to another path.
    EXPECT_EQ(NotesRepository::deleteAddress("../n", "u=1"),
              QStringLiteral("https://notes.example/api/v1/notes/..%2Fn?userId=u%3D1"));
}

TEST(ClassTestChips, FollowTheAttemptState)
{
    using A = ClassTestsPanelState::Action;
    // One row of the table: a test's state and the actions expected for it. The lists are compared
    // as a whole, so the order of the actions counts too.
    struct Case {
        bool attempted, paused;
        qint64 count, limit;
        QList<A> actions;
    };
    // Being attempted is decided first, and paused matters only without it. An attempted test
    // gains a re-attempt while count < limit: 1 < 3 does, 2 < 2 and 0 < 0 do not. The first row
    // shows that a limit of 0 does not stop a first start.
    const QList<Case> cases{
        {false, false, 0, 0, {A::start}},
        {false, true, 0, 3, {A::resume}},
        {true, true, 0, 0, {A::solution, A::analysis}},  // paused but attempted: no Resume
        {true, false, 2, 2, {A::solution, A::analysis}}, // no attempts left
        {true, false, 1, 3, {A::reAttempt, A::solution, A::analysis}},
    };
    for (const Case &c : cases) {
        ClassTest test;
        test.isSeriesAttempted = c.attempted;
        test.isSeriesPaused = c.paused;
        test.attemptedCount = c.count;
        test.maxAttemptedLimit = c.limit;
        EXPECT_EQ(ClassTestsPanelState::actionsFor(test), c.actions) << c.attempted << c.paused << c.count << c.limit;
    }
    EXPECT_EQ(ClassTestsPanelState::labelOf(A::start), QStringLiteral("Start Test"));
    EXPECT_EQ(ClassTestsPanelState::labelOf(A::reAttempt), QStringLiteral("Re-Attempt"));

    // The panel reads the class's test records as the service sends them;
    // the counts default to 0 when left out.
    ClassTestsPanelState panel;
    // The second map has a name but no id and gives no row, so one row is left. The first is
    // attempted with both counts at 0, and as 0 < 0 fails it offers only the solution and the
    // analysis.
    panel.setTestsFromMaps({QVariantMap{{"name", "Ratios quiz"}, {"id", "t-1"}, {"isSeriesAttempted", true}},
                            QVariantMap{{"name", "Nameless"}}});
    ASSERT_EQ(panel.rows().size(), 1);
    const QVariantList chips = panel.rows().first().toMap().value("chips").toList();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips.at(0).toMap().value("label"), QStringLiteral("Solution"));
    EXPECT_EQ(chips.at(1).toMap().value("color"), QStringLiteral("#F44336"));
}

TEST(NoteRecords, TheSampleServiceNotesRead)
{
    // Reading throws on one bad note, so this also checks that each note in the sample file has
    // the required keys.
    const QJsonObject list = QJsonDocument::fromJson(
        fake_api::FakeApiService::fixture(QStringLiteral("service/api/v1/room/class-div-1/notes.json"))).object();
    const NoteListResponse notes = NoteListResponse::fromJson(list);
    // An assertion that stops the test, because the next line reads the third note.
    ASSERT_EQ(notes.notes.size(), 3);
    EXPECT_EQ(notes.notes.at(2).mediaType, QStringLiteral("audio")) << "the sample has a voice note";
    const QJsonObject added = QJsonDocument::fromJson(
        fake_api::FakeApiService::fixture(QStringLiteral("service/api/v1/room/class-div-1/notes.POST.json"))).object();
    EXPECT_EQ(NoteResponse::fromJson(added).note.id, QStringLiteral("note-div-3"));
}

TEST(NotePhotos, APickedPhotoIsKeptWithinNineteenTwentyPixels)
{
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("picked_large.jpg"));
    // Only the size matters here, so the pixels are never filled in.
    QImage(4000, 1000, QImage::Format_RGB32).save(large, "JPG");
    const QString limited = NotesPanelState::limitPhotoSize(large);
    EXPECT_NE(limited, large);
    // The longer side goes from 4000 to 1920, a factor of 0.48, which takes 1000 to 480 and keeps
    // the proportions.
    EXPECT_EQ(QImageReader(limited).size(), QSize(1920, 480));
    // The shrunken picture replaces the picked one, whose file is deleted, so a caller must go on
    // with the returned path.
    EXPECT_FALSE(QFile::exists(large));

    // 800 by 600 is already within the limit, so the same path comes back.
    const QString small = dir.filePath(QStringLiteral("picked_small.png"));
    QImage(800, 600, QImage::Format_RGB32).save(small, "PNG");
    EXPECT_EQ(NotesPanelState::limitPhotoSize(small), small);
}
