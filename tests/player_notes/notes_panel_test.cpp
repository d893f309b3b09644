// The class notes panel's state against the loopback notes service: loading
// into the player's holder, rebuilt panels, deleting, and the add-note
// upload with a board snap of the real playing class video.
#include "player_notes/notes_fixture.h"
#include "screens/video_player/notes/class_notes_holder.h"
#include "screens/video_player/notes/notes_panel_state.h"
#include "support/held_replies.h"
#include "utils/logout/sign_out_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace notes_panel_test {

// Drives the notes panel's state against canned server replies and checks the recorded requests,
// the toasts and the files left on disk. panel() builds a panel on the test's one holder; it loads
// from the server when that holder has no notes for its class, and otherwise shows what is held.
// Saves and deletes end in the holder, which is how a second or rebuilt panel sees them. Replies
// must be registered before the panel is built, because completing it starts the load.
class NotesPanelTest : public notes_fixture::NotesTest {
protected:
    // Panels get just its address. As a fixture member it outlives them, since they are locals of
    // the test bodies.
    ClassNotesHolder holder;

    // All properties are set before componentComplete(), which starts the load with them. Without
    // a player the panel has no position to attach and no frame to snap.
    std::unique_ptr<NotesPanelState> panel(const QString &classId = QStringLiteral("c1"), QObject *player = nullptr)
    {
        auto state = std::make_unique<NotesPanelState>();
        state->setProperty("classId", classId);
        state->setProperty("userId", QStringLiteral("u-1"));
        state->setProperty("notesHolder", QVariant::fromValue(&holder));
        state->setProperty("playerKey", QVariant::fromValue(player));
        state->componentComplete();
        return state;
    }
    // The order of the ids is the order in the panel, so the first one given is what
    // notesView().first() returns.
    void serveNotes(const QStringList &ids, const QString &classId = QStringLiteral("c1"))
    {
        QJsonArray notes;
        for (const QString &id : ids) notes.append(notes_fixture::noteJson(id));
        service.on("GET", notesPath(classId), fake_api::Reply::json(QJsonObject{{"notes", notes}}));
    }
    // True means that loading ended, not that it worked: a failed load also gets here, so the
    // tests check the count or the holder as well.
    static bool loaded(NotesPanelState &state)
    {
        return QTest::qWaitFor([&] { return !state.loading(); }, 10000);
    }
    // The file is closed when `file` goes out of scope, so the bytes are on disk by the time the
    // caller gets the path.
    QString fileWith(const QString &name, const QByteArray &bytes)
    {
        const QString path = sandbox.file(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // The answer is the same note "n-new" whatever was sent, so what the panel sent has to be read
    // from the recorded request. Adds share their path with the load, and requestsTo(notesPath())
    // returns both kinds.
    void answerAdds(std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        service.on("POST", notesPath(),
                   fake_api::Reply::json(QJsonObject{{"message", "Note added"}, {"note", notes_fixture::noteJson("n-new", {{"positionSeconds", 3}})}})
                       .after(delay));
    }
};

} // namespace notes_panel_test

using notes_panel_test::NotesPanelTest;

TEST_F(NotesPanelTest, LoadsOnceIntoTheHolderAndARebuiltPanelTakesTheHeldNotes)
{
    serveNotes({"n-1", "n-2"});
    auto first = panel();
    ASSERT_TRUE(loaded(*first));
    EXPECT_EQ(first->count(), 2);
    const QList<fake_api::RecordedRequest> loads = service.requestsTo(notesPath());
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads.first().query.queryItemValue("userId"), QStringLiteral("u-1"));
    ASSERT_TRUE(holder.notesFor("c1"));
    EXPECT_EQ(holder.notesFor("c1").get(), first->shownNotes().get()) << "the panel shows the very list the holder keeps";

    // The first panel goes before the second is built, so the holder is the one place the notes
    // can come from.
    first.reset();
    auto second = panel();
    // Checked without a wait: held notes are there as soon as the panel is complete.
    EXPECT_FALSE(second->loading());
    EXPECT_EQ(second->count(), 2);
    EXPECT_EQ(second->notesView().first().toMap().value("id"), QStringLiteral("n-1"));
    EXPECT_EQ(service.requestsTo(notesPath()).size(), 1) << "held notes are not loaded again";

    // Another class is not the held one.
    serveNotes({"x-1"}, "c2");
    auto other = panel("c2");
    ASSERT_TRUE(loaded(*other));
    EXPECT_EQ(other->count(), 1);
}

TEST_F(NotesPanelTest, ThePortraitAndSidePanelsOfOnePageShowOneList)
{
    serveNotes({"n-1", "n-2", "n-3"});
    answerAdds();
    // Both layouts' panels are built when the page opens.
    auto portrait = panel();
    // Built before anything has waited for the first panel's load, so this panel must join that
    // load instead of sending its own.
    auto side = panel();
    ASSERT_TRUE(loaded(*portrait));
    ASSERT_TRUE(loaded(*side));
    EXPECT_EQ(service.requestsTo(notesPath()).size(), 1) << "one load for the page";
    EXPECT_EQ(side->count(), 3);

    // A delete started in one is under way in the other: no second request.
    service.on("DELETE", "/api/v1/notes/n-1",
               fake_api::Reply::json(QJsonObject{{"success", true}}).after(std::chrono::milliseconds(300)));
    // The reply takes 300 ms, which keeps the delete under way while the other panel is checked
    // and asked to delete the same note.
    portrait->deleteNote("n-1");
    // The note stays in the list, marked, until the server has answered.
    EXPECT_TRUE(side->notesView().first().toMap().value("deleting").toBool());
    side->deleteNote("n-1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return side->count() == 2; }, 20000));
    EXPECT_EQ(portrait->count(), 2);
    EXPECT_EQ(service.requestsTo("/api/v1/notes/n-1").size(), 1);

    // A note saved in one shows in both.
    side->setDraftText("from the side");
    ASSERT_TRUE(test_env::wait(side->saveNoteAsync()));
    // Two notes were left after the delete, and the saved one makes three. It goes to the front
    // under the id the server gave it.
    EXPECT_EQ(portrait->count(), 3);
    EXPECT_EQ(portrait->notesView().first().toMap().value("id"), QStringLiteral("n-new"));
}

TEST_F(NotesPanelTest, AFailedOrUnreadableLoadShowsNoNotesAndTheNextPanelAsksAgain)
{
    // One note without an id makes the whole list unreadable: the valid note beside it in the
    // reply is not shown either.
    QJsonObject noId = notes_fixture::noteJson("bad");
    noId.remove("id");
    const QList<std::pair<const char *, fake_api::Reply>> answers{
        {"server error", fake_api::Reply::status(500, QJsonObject{{"message", "down"}})},
        {"malformed", fake_api::Reply::malformedJson()},
        {"unreadable note", fake_api::Reply::json(QJsonObject{{"notes", QJsonArray{notes_fixture::noteJson("ok"), noId}}})},
        {"dropped", fake_api::Reply::closeConnection()},
    };
    for (const auto &[name, reply] : answers) {
        // Each answer starts with no recorded requests, so the counts below belong to this round.
        service.clearRecords();
        service.on("GET", notesPath(), reply);
        auto state = panel();
        ASSERT_TRUE(loaded(*state)) << name;
        EXPECT_EQ(state->count(), 0) << name;
        EXPECT_FALSE(holder.notesFor("c1")) << name;
        state.reset();
        // Counted after the first panel is gone, so a higher number later can come from the second
        // panel alone. A failure must leave the holder without an entry; an empty list kept there
        // would pass for loaded notes and stop the retry.
        const qsizetype asked = service.requestsTo(notesPath()).size();
        auto again = panel();
        ASSERT_TRUE(loaded(*again)) << name;
        EXPECT_GT(service.requestsTo(notesPath()).size(), asked) << name;
    }
    // Failed loads are silent; none of the four answers raises a toast.
    EXPECT_TRUE(shownToasts.isEmpty()) << shownToasts.join(", ").toStdString();
}

TEST_F(NotesPanelTest, ABoardSnapNoteIsUploadedFieldByFieldAtThePositionTheSheetOpenedAt)
{
    // The media server's routes first: the notes routes are more specific.
    startPlayer(2.0);
    serveNotes({"n-1"});
    answerAdds();
    // Paused so that the position stands still between opening the sheet and sending the note.
    player->pause();
    auto state = panel("c1", player.get());
    ASSERT_TRUE(loaded(*state));

    state->openAddNoteSheet();
    // Taken in whole seconds when the sheet opens. startPlayer(2.0) waited until the video was
    // past 2 seconds, so at least 2 is expected.
    const int position = state->sheetPositionSeconds();
    ASSERT_GE(position, 2);
    test_env::wait(state->snapTheBoardAsync());
    const QString snap = state->boardSnapPath();
    ASSERT_FALSE(snap.isEmpty()) << shownToasts.join(", ").toStdString();
    EXPECT_TRUE(QFileInfo(snap).fileName().startsWith("screenshot_"));
    EXPECT_TRUE(snap.endsWith(".jpg"));
    EXPECT_EQ(QFileInfo(snap).dir().dirName(), QStringLiteral("screenshots"));
    QFile snapFile(snap);
    ASSERT_TRUE(snapFile.open(QIODevice::ReadOnly));
    // Read now because a successful save deletes the file, and the uploaded bytes are compared
    // with these further down.
    const QByteArray jpeg = snapFile.readAll();
    snapFile.close();
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    EXPECT_EQ(state->attachmentTitle(), QStringLiteral("Board snap"));

    state->setDraftText("  Ratio trick: a/b = c/d  ");
    EXPECT_TRUE(test_env::wait(state->saveNoteAsync()));

    const QList<fake_api::RecordedRequest> posts = service.requestsTo(notesPath());
    // The load's GET was recorded under the same path, so the upload has to be picked out by its
    // method.
    const auto post = std::find_if(posts.begin(), posts.end(), [](const auto &r) { return r.method == "POST"; });
    ASSERT_NE(post, posts.end());
    EXPECT_TRUE(post->header("content-type").startsWith("multipart/form-data"));
    const auto parts = notes_fixture::partsOf(*post);
    // The whole set of names is compared, so a part too many fails as well as a missing one.
    EXPECT_EQ(QSet<QString>(parts.keyBegin(), parts.keyEnd()),
              (QSet<QString>{"userId", "content", "positionSeconds", "image"}));
    EXPECT_EQ(parts["userId"].body, "u-1");
    // A plain field carries no file name; that is what sets it apart from the image part.
    EXPECT_TRUE(parts["userId"].fileName.isEmpty());
    // The two spaces at either end of the draft are trimmed before sending.
    EXPECT_EQ(parts["content"].body, "Ratio trick: a/b = c/d");
    EXPECT_EQ(parts["positionSeconds"].body, QByteArray::number(position));
    EXPECT_EQ(parts["image"].fileName, QFileInfo(snap).fileName());
    EXPECT_EQ(parts["image"].contentType, "image/jpeg");
    EXPECT_EQ(parts["image"].body, jpeg);

    // Saved: at the top, the draft cleared, the uploaded snap gone.
    EXPECT_TRUE(toastShown("Note saved"));
    EXPECT_EQ(state->notesView().first().toMap().value("id"), QStringLiteral("n-new"));
    EXPECT_EQ(state->count(), 2);
    EXPECT_TRUE(state->draftText().isEmpty());
    EXPECT_TRUE(state->boardSnapPath().isEmpty());
    EXPECT_FALSE(QFile::exists(snap));
    EXPECT_FALSE(state->saving());

    // The note's time stamp takes the video there.
    state->seekTo(7);
    // Half a second of slack allows for a seek that lands slightly before 7.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->controller()->position() >= 6.5; }, 20000));
}

TEST_F(NotesPanelTest, TheUploadCarriesWhatTheDraftHolds)
{
    serveNotes({});
    answerAdds();
    // The bytes are no picture, so the image/heic expected below can come from the file's name
    // alone, with its suffix in capitals.
    const QString heic = fileWith("IMG_0042.HEIC", "not really a picture");
    const QString voice = fileWith("my_audio_1.m4a", "voice bytes");

    // No player: no position row and no positionSeconds.
    auto state = panel();
    ASSERT_TRUE(loaded(*state));
    state->openAddNoteSheet();
    // -1 stands for no position, because 0 is a real one: the very start of the video.
    EXPECT_EQ(state->sheetPositionSeconds(), -1);
    // A file URL is accepted here and a plain path further down; photoPath() gives the local path.
    state->setPhoto(QUrl::fromLocalFile(heic).toString());
    EXPECT_EQ(state->photoPath(), heic);
    EXPECT_TRUE(test_env::wait(state->saveNoteAsync()));
    // The load and the uploads share one path, so the newest request is the one just sent.
    auto parts = notes_fixture::partsOf(service.requestsTo(notesPath()).last());
    // The three parts are userId, content and image.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_FALSE(parts.contains("positionSeconds"));
    EXPECT_EQ(parts["content"].body, "") << "a picture alone sends empty content";
    EXPECT_EQ(parts["image"].fileName, "IMG_0042.HEIC");
    EXPECT_EQ(parts["image"].contentType, "image/heic");
    EXPECT_TRUE(QFile::exists(heic)) << "a picked photo is the student's own file";

    // A recording replaces the photo; it is sent as audio/mp4.
    state->setPhoto(heic);
    // No class video was paused for this recording, hence false; the test that pauses one passes
    // true.
    state->recordingFinished(voice, false);
    EXPECT_TRUE(state->photoPath().isEmpty());
    EXPECT_EQ(state->attachmentTitle(), QStringLiteral("Voice note"));
    EXPECT_FALSE(state->canSnapBoard());
    state->setDraftText("listen");
    EXPECT_TRUE(test_env::wait(state->saveNoteAsync()));
    parts = notes_fixture::partsOf(service.requestsTo(notesPath()).last());
    // Again three parts, with audio in the place of image: a note carries one attachment at a
    // time.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_FALSE(parts.contains("image"));
    EXPECT_EQ(parts["audio"].fileName, "my_audio_1.m4a");
    EXPECT_EQ(parts["audio"].contentType, "audio/mp4");
    EXPECT_EQ(parts["audio"].body, "voice bytes");
    EXPECT_FALSE(QFile::exists(voice)) << "an uploaded recording is not kept";
}

TEST_F(NotesPanelTest, ThePositionSwitchOffSendsNoPositionAndZeroIsSentAsZero)
{
    startPlayer(0.2);
    serveNotes({});
    answerAdds();
    player->pause();
    auto state = panel("c1", player.get());
    ASSERT_TRUE(loaded(*state));

    player->seekTo(0);
    // The seek takes effect later, so the test waits for second 0 before the sheet takes its
    // position.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->currentPositionSeconds() == 0; }, 20000));
    state->openAddNoteSheet();
    ASSERT_EQ(state->sheetPositionSeconds(), 0);
    state->setDraftText("at the start");
    EXPECT_TRUE(test_env::wait(state->saveNoteAsync()));
    auto parts = notes_fixture::partsOf(service.requestsTo(notesPath()).last());
    // userId, content and positionSeconds. Zero has to be told apart from "no position", or a note
    // at the very start would lose its time.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts["positionSeconds"].body, "0");

    state->openAddNoteSheet();
    // Switched off after the sheet is open; what is left to send is userId and content, two parts.
    state->setAttachPosition(false);
    state->setDraftText("no time");
    EXPECT_TRUE(test_env::wait(state->saveNoteAsync()));
    parts = notes_fixture::partsOf(service.requestsTo(notesPath()).last());
    ASSERT_EQ(parts.size(), 2);
    EXPECT_FALSE(parts.contains("positionSeconds"));
    EXPECT_TRUE(state->attachPosition()) << "the next note attaches its position again";

    // A live class offers no position. The page hands the panel the
    // element's state, whose live flag the element binds.
    player->setProperty("isLive", true);
    // The live flag is set before this panel is built on the same player, which still has a
    // position of its own; the flag alone takes it away.
    auto live = panel("c1", player.get());
    live->openAddNoteSheet();
    EXPECT_EQ(live->sheetPositionSeconds(), -1);
    live->setDraftText("said live");
    EXPECT_TRUE(test_env::wait(live->saveNoteAsync()));
    parts = notes_fixture::partsOf(service.requestsTo(notesPath()).last());
    EXPECT_FALSE(parts.contains("positionSeconds"));
}

TEST_F(NotesPanelTest, ABlankNoteIsNotSentAndAFailedSaveKeepsTheDraft)
{
    serveNotes({});
    auto state = panel();
    ASSERT_TRUE(loaded(*state));
    // Spaces and a line break trim to nothing, and no attachment stands in for the text, so the
    // save stops before any request.
    state->setDraftText("   \n ");
    EXPECT_FALSE(test_env::wait(state->saveNoteAsync()));
    EXPECT_TRUE(toastShown("Write something first"));
    EXPECT_EQ(service.requestsTo(notesPath()).size(), 1) << "only the load";

    // The last reply is a success by its status but carries no note. There is nothing to put in
    // the list, so it is treated as a failed save. A dropped connection has its own text, which
    // points to the network.
    const QList<std::pair<fake_api::Reply, const char *>> failures{
        {fake_api::Reply::status(500, QJsonObject{{"message", "down"}}), "Couldn't save the note. Try again."},
        {fake_api::Reply::closeConnection(), "Couldn't save the note. Check internet connection"},
        {fake_api::Reply::json(QJsonObject{{"message", "ok"}}), "Couldn't save the note. Try again."},
    };
    for (const auto &[reply, toast] : failures) {
        service.on("POST", notesPath(), reply);
        state->setDraftText("keep me");
        EXPECT_FALSE(test_env::wait(state->saveNoteAsync())) << toast;
        EXPECT_TRUE(toastShown(QString::fromUtf8(toast))) << toast;
        // The sheet stands over the toasts: it says so itself.
        EXPECT_EQ(state->saveError(), QString::fromUtf8(toast));
        // The draft has to survive each failure so that the student can try again, and nothing may
        // be listed that the server did not confirm.
        EXPECT_EQ(state->draftText(), QStringLiteral("keep me"));
        EXPECT_FALSE(state->saving());
        EXPECT_EQ(state->count(), 0);
    }
}

TEST_F(NotesPanelTest, TappingDeleteTwiceSendsOneRequest)
{
    serveNotes({"n-1", "n-2", "n-3"});
    auto state = panel();
    ASSERT_TRUE(loaded(*state));
    service.on("DELETE", "/api/v1/notes/n-1", fake_api::Reply::json(QJsonObject{{"success", true}, {"message", "gone"}}).after(std::chrono::milliseconds(300)));
    state->deleteNote("n-1");
    // Sent while the first delete still waits for its reply; the mark on the note is what the next
    // line checks.
    state->deleteNote("n-1");
    EXPECT_TRUE(state->notesView().first().toMap().value("deleting").toBool());
    ASSERT_TRUE(toastShown("Note deleted"));
    const auto deletes = service.requestsTo("/api/v1/notes/n-1");
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes.first().method, "DELETE");
    // The user is named in the query, and the body stays empty although a JSON content type is
    // sent.
    EXPECT_EQ(deletes.first().query.queryItemValue("userId"), QStringLiteral("u-1"));
    EXPECT_EQ(deletes.first().header("content-type"), QStringLiteral("application/json"));
    EXPECT_TRUE(deletes.first().body.isEmpty());
    EXPECT_EQ(state->count(), 2);

    // Refusals keep the note and say why.
    const QList<std::pair<fake_api::Reply, const char *>> refusals{
        {fake_api::Reply::json(QJsonObject{{"success", false}, {"message", "Not your note"}}), "Couldn't delete the note. Not your note"},
        {fake_api::Reply::json(QJsonObject{{"success", false}}), "Couldn't delete the note. Try again."},
    };
    for (const auto &[reply, toast] : refusals) {
        service.on("DELETE", "/api/v1/notes/n-2", reply);
        state->deleteNote("n-2");
        EXPECT_TRUE(toastShown(QString::fromUtf8(toast))) << toast;
        EXPECT_EQ(state->count(), 2);
        // The mark must be taken off after a refusal. The second round deletes the same n-2 again,
        // and a note still marked would send no request.
        EXPECT_FALSE(state->notesView().first().toMap().value("deleting").toBool());
    }
}

TEST_F(NotesPanelTest, ANoteSavedAfterThePanelWasRebuiltReachesItsHolder)
{
    serveNotes({"n-1", "n-2"});
    // The upload is answered only once the panel was rebuilt, however slow
    // the machine.
    fake_api::HeldReplies upload;
    const fake_api::Reply added =
        fake_api::Reply::json(QJsonObject{{"message", "Note added"}, {"note", notes_fixture::noteJson("n-new", {{"positionSeconds", 3}})}});
    service.on("POST", notesPath(), upload(added, added));
    const QString voice = fileWith("my_audio_2.m4a", "voice");
    auto first = panel();
    ASSERT_TRUE(loaded(*first));
    first->recordingFinished(voice, false);
    first->setDraftText("said in class");
    // Started without waiting for its result, because the panel is to be dropped halfway.
    first->saveNote();
    // Waits until the server has the upload, so that dropping the panel meets a request that is
    // really under way.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto requests = service.requestsTo(notesPath());
        return std::any_of(requests.begin(), requests.end(), [](const auto &r) { return r.method == "POST"; });
    }, 20000));
    EXPECT_TRUE(first->saving());
    // The layout switches while the upload runs.
    first.reset();
    EXPECT_TRUE(QFile::exists(voice)) << "the upload still needs the file";
    auto second = panel();
    // Still the two held notes: the upload has not been answered yet.
    EXPECT_EQ(second->count(), 2);
    upload.open();
    // The saved note reaches a panel that did not send it, by way of the holder they share: 2 + 1
    // = 3.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->count() == 3; }, 20000));
    EXPECT_EQ(second->notesView().first().toMap().value("id"), QStringLiteral("n-new"));
    EXPECT_TRUE(toastShown("Note saved"));
    // Waited for separately, as the file may go a moment after the note appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(voice); }, 20000)) << "the finished upload deletes the voice file";
    EXPECT_EQ(service.requestsTo(notesPath()).size(), 2) << "one load, one upload";

    // A delete that ends after its panel is gone leaves the held notes too.
    service.on("DELETE", "/api/v1/notes/n-1", fake_api::Reply::json(QJsonObject{{"success", true}}).after(std::chrono::milliseconds(300)));
    second->deleteNote("n-1");
    second.reset();
    // Built while the delete is still running; the note leaves the holder when the reply comes, 3
    // - 1 = 2.
    auto third = panel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return third->count() == 2; }, 20000));
}

TEST_F(NotesPanelTest, AttachmentsReplaceEachOtherAndADiscardedSnapIsDeleted)
{
    startPlayer(0.5);
    serveNotes({});
    auto state = panel("c1", player.get());
    ASSERT_TRUE(loaded(*state));
    test_env::wait(state->snapTheBoardAsync());
    // The path is copied because the next snap changes boardSnapPath(), and the old file has to be
    // looked up afterwards.
    const QString firstSnap = state->boardSnapPath();
    ASSERT_TRUE(QFile::exists(firstSnap));
    // Another snap replaces the first, whose file goes.
    test_env::wait(state->snapTheBoardAsync());
    EXPECT_NE(state->boardSnapPath(), firstSnap);
    EXPECT_FALSE(QFile::exists(firstSnap));
    const QString snap = state->boardSnapPath();
    state->setPhoto(fileWith("p.png", "png"));
    EXPECT_FALSE(QFile::exists(snap)) << "a photo discards the board snap";
    EXPECT_EQ(state->attachmentTitle(), QStringLiteral("Photo"));
    state->removeAttachment();
    EXPECT_TRUE(state->attachmentTitle().isEmpty());

    // Closing the panel discards an unsaved snap.
    test_env::wait(state->snapTheBoardAsync());
    // Also copied first, since the panel that knows the path is destroyed before the file is
    // checked.
    const QString unsaved = state->boardSnapPath();
    ASSERT_TRUE(QFile::exists(unsaved));
    // An unsaved snap belongs to the panel and goes with it, unlike a file whose upload is still
    // running.
    state.reset();
    EXPECT_FALSE(QFile::exists(unsaved));

    // No frame to take: a toast, nothing attached.
    auto noPlayer = panel();
    test_env::wait(noPlayer->snapTheBoardAsync());
    EXPECT_TRUE(toastShown("Couldn't snap the board"));
    EXPECT_TRUE(noPlayer->boardSnapPath().isEmpty());
    // The busy flag must be cleared on failure too, not just after a snap was taken.
    EXPECT_FALSE(noPlayer->snapping());
}

TEST_F(NotesPanelTest, TheClassVideoPausesForARecordingAndGoesOnOnlyWhenNothingWasRecorded)
{
    startPlayer(0.5);
    serveNotes({});
    auto state = panel("c1", player.get());
    ASSERT_TRUE(loaded(*state));

    // True says that a playing video was paused. recordingFinished() is then given true as its
    // second argument.
    ASSERT_TRUE(state->pauseVideoForRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->isPlaying(); }, 20000));
    // An empty path means that nothing was recorded, which together with true lets the video go
    // on.
    state->recordingFinished(QString(), true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->isPlaying(); }, 20000)) << "closed without a recording: the class goes on";

    ASSERT_TRUE(state->pauseVideoForRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->isPlaying(); }, 20000));
    // With a path the recording becomes the attachment, and the video stays paused in spite of the
    // true.
    state->recordingFinished(fileWith("my_audio_9.m4a", "voice"), true);
    EXPECT_EQ(state->attachmentTitle(), QStringLiteral("Voice note"));
    // False because there is nothing playing to pause.
    EXPECT_FALSE(state->pauseVideoForRecording()) << "after a saved recording the class stays paused";
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(NotesPanelTest, SignOutEmptiesTheHeldNotes)
{
    serveNotes({"n-1"});
    auto state = panel();
    ASSERT_TRUE(loaded(*state));
    ASSERT_TRUE(holder.notesFor("c1"));
    bool cleared = false;
    for (const SignOutRegistry::Named &cache : SignOutRegistry::instance().caches())
        if (cache.name == QLatin1String("class notes")) {
            // Just this one cache is cleared, found by its name, so the effect on the holder
            // cannot come from another entry.
            cache.clear();
            cleared = true;
        }
    ASSERT_TRUE(cleared) << "the notes client registers its clearing";
    // The panel is still alive here: clearing empties the holder even while a panel shows its
    // notes.
    EXPECT_FALSE(holder.notesFor("c1"));
    EXPECT_EQ(holder.count(), 0);
}

TEST_F(NotesPanelTest, ALoadOrSaveAnsweredAfterSignOutLeavesNothingInTheHolder)
{
    const auto signOut = [] {
        for (const SignOutRegistry::Named &cache : SignOutRegistry::instance().caches())
            if (cache.name == QLatin1String("class notes")) cache.clear();
    };
    // Two rounds with the slow reply in different places. For "load" the GET takes 400 ms; for
    // "save" the GET is immediate and the POST takes 400 ms, so in each round the sign-out falls
    // between request and answer.
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "save" : "load");
        // Held notes would spare the next panel its load, so each round starts from an empty
        // holder.
        holder.clear();
        service.on("GET", notesPath(), fake_api::Reply::json(QJsonObject{{"notes", QJsonArray{notes_fixture::noteJson("n-1")}}})
                                           .after(std::chrono::milliseconds(saving ? 0 : 400)));
        answerAdds(std::chrono::milliseconds(400));
        auto state = panel();
        if (saving) {
            ASSERT_TRUE(loaded(*state));
            state->setDraftText("the first student's note");
            state->saveNote();
            // Signing out has to wait until the save is under way, or there would be no late
            // answer to test.
            ASSERT_TRUE(QTest::qWaitFor([&] { return state->saving(); }, 20000));
            signOut();
            // The save must come to its end before the holder is checked; its answer arrives after
            // the clearing and may not bring the notes back.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !state->saving(); }, 20000));
        } else {
            ASSERT_TRUE(state->loading());
            signOut();
        }
        // This wait is meant to run out. Its 1000 ms are longer than the 400 ms reply, so a late
        // answer has time to arrive and would be noticed if it filled the holder.
        EXPECT_FALSE(QTest::qWaitFor([&] { return bool(holder.notesFor("c1")); }, 1000));
        EXPECT_FALSE(holder.notesFor("c1"));
        EXPECT_EQ(holder.count(), 0);
    }
}
