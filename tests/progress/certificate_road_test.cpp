// The student's certificates in the whole program against the sample
// service: the list by its path, a certificate's viewer opened and its PDF
// shown, and back, by keyboard; a certificate shared through the share
// dialog from its course page, its text copied and its picture saved; a picture
// gone before its row is taken, a sign-out with the save dialog up, and the
// rows kept in view under a long heading and large text. Grabs at 400 and
// 1300 px, light and dark, go under build/…/grabs/progress.
#include "core/router/app_router.gr.h"
#include "screens/certificates/certificate_claim_cubit.h"
#include "screens/certificates/certificate_pages.h"
#include "progress/progress_road.h"
#include "support/file_modes.h"
#include "support/https_peer.h"
#include "utils/logout/logout_utils.h"
#include "utils/share/share_dialog.h"
#include "utils/share/share_image.h"
#include "utils/toast/toast_controller.h"
#include "support/markup_probe.h"
#include "support/test_paths.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QTemporaryDir>

namespace certificate_road_test {

// Drives the running program with key presses and checks both what its pages show and what the
// service was asked. The tests share one path: canned replies are registered first, the signed-in
// program is started, and openMine lands on the list and hands over its cubit, through which rows
// are opened. The share tests also set up a local https peer that serves a picture drawn in the
// test, then follow that picture through the share dialog to the clipboard or a file. The
// clipboard, toasts, theme settings and share folder belong to the whole process, so tests clear,
// compare or restore them around their own steps.
class CertificateRoad : public progress_road::ProgressRoad {
protected:
    // My certificates opened by its path, once it shows `count` of them.
    MyCertificatesCubit *openMine(int count)
    {
        // A null result stands for failure here, because the fatal gtest macros cannot be used in
        // a function that returns a value. Callers assert on the pointer instead.
        if (!appRouter().navigateByPath(QStringLiteral("/my-certificates")) || !arrive(QStringLiteral("MyCertificatesRoute"))) return nullptr;
        auto *cubit = currentPage()->findChild<MyCertificatesCubit *>(QStringLiteral("myCertificatesCubit"));
        // Both conditions are needed: a list that is ready with another number of rows keeps the
        // wait going until it gives up, and the caller then gets null.
        if (!cubit || !waitUntil([&] { return cubit->status() == MyCertificatesCubit::Status::ready && cubit->count() == count; }))
            return nullptr;
        // The cubit was found beneath the list page, so the pointer is good only as long as that
        // page lives. The share test relies on this when it opens a second row after coming back
        // from the viewer.
        return cubit;
    }
};

} // namespace certificate_road_test

using namespace certificate_road_test;

TEST_F(CertificateRoad, TheListOpensAViewerAndItsPdfByKeyboard)
{
    // A fatal failure inside a helper only leaves the helper. This wrapper ends the test too, so
    // nothing below runs against a program that did not start.
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    MyCertificatesCubit *cubit = openMine(2);
    ASSERT_TRUE(cubit);
    ASSERT_TRUE(find(QStringLiteral("myCertificateRow_1")));
    grabThemes(QStringLiteral("progress"), QStringLiteral("certificates"), {400, 1300});

    QQuickItem *list = find(QStringLiteral("myCertificatesList"));
    // Rows are named from zero, so with two certificates myCertificateRow_0 is the first and
    // myCertificateRow_1 the last.
    ASSERT_TRUE(tabTo(list, QStringLiteral("myCertificateRow_0")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("CertificateViewRoute")));
    ASSERT_TRUE(find(QStringLiteral("certificateName")));
    EXPECT_EQ(find(QStringLiteral("certificateCode"))->property("text").toString(), "Certificate No. ZV-2026-0412");
    grabThemes(QStringLiteral("progress"), QStringLiteral("certificate"), {400, 1300});

    ASSERT_TRUE(tabTo(currentPage(), QStringLiteral("certificateViewPdf")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("PdfViewRoute")));
    // The arguments are read from the top of the route stack while the PDF page is still on it;
    // the maybePop below takes that page away.
    const auto *args = appRouter().stack().last()->record.argsAs<PdfViewRouteArgs>();
    ASSERT_TRUE(args);
    EXPECT_EQ(args->title, QString("Certificate ZV-2026-0412"));
    EXPECT_TRUE(args->allowDownload);
    EXPECT_FALSE(args->allowOfflineDownload);
    // Only the end of the address is compared, which leaves the host and port of the service open.
    EXPECT_TRUE(QString(*args->pdfUrl).endsWith("/files/number-system-sheet.pdf"));

    // The two steps back go different ways on purpose of coverage: the PDF page is left through
    // the router, the viewer by its Escape key.
    ASSERT_TRUE(appRouter().maybePop());
    ASSERT_TRUE(arrive(QStringLiteral("CertificateViewRoute")));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("MyCertificatesRoute")));
}

TEST_F(CertificateRoad, AClaimUnderATypedNameOpensTheViewerInPlaceOfTheClaim)
{
    // The stored name matters here: "Asha" is what the claim page is expected to suggest further
    // down.
    storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    const QString previews = QStringLiteral("/api/courses/cgl-recorded-maths/certificate/preview");
    ASSERT_TRUE(appRouter().push(CertificateClaimRoute({.courseId = QStringLiteral("cgl-recorded-maths"),
                                                        .courseTitle = QStringLiteral("CGL Maths Recorded")})));
    ASSERT_TRUE(arrive(QStringLiteral("CertificateClaimRoute")));
    auto *cubit = currentPage()->findChild<CertificateClaimCubit *>(QStringLiteral("certificateClaimCubit"));
    ASSERT_TRUE(cubit);
    // The suggested name fills the field and is previewed at once.
    QQuickItem *field = find(QStringLiteral("certificateClaimName"));
    ASSERT_TRUE(field);
    // The three conditions belong together: the name alone could be there before the picture, and
    // bytes alone could be there while another load is still running.
    ASSERT_TRUE(waitUntil([&] { return field->property("text").toString() == "Asha" && cubit->previewBytes() && !cubit->previewLoading(); }));
    EXPECT_EQ(service.requestsTo(previews).size(), 1);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("certificateClaimPreviewImage")); })) << "the sample's picture decodes";

    // Typed by keyboard: one more preview once typing stops.
    ASSERT_TRUE(tabTo(currentPage(), QStringLiteral("certificateClaimName")));
    // End puts the cursor behind the suggested name, so typing " Rao" gives "Asha Rao" wherever
    // the cursor stood when the field took the focus.
    QTest::keyClick(view.get(), Qt::Key_End);
    test_env::typeText(view.get(), QStringLiteral(" Rao"));
    // The cubit's name follows the typing at once, with no wait; only the preview request is held
    // back.
    EXPECT_EQ(cubit->name(), "Asha Rao");
    // " Rao" is four key presses. One request for each would bring the total to five, while a
    // single one after the pause brings it to two, and the next check wants that second one to
    // carry the whole name.
    ASSERT_TRUE(waitUntil([&] { return service.requestsTo(previews).size() == 2 && !cubit->previewLoading(); }, 20000));
    EXPECT_EQ(service.requestsTo(previews).last().json().value("name"), "Asha Rao");
    grabThemes(QStringLiteral("progress"), QStringLiteral("claim"), {400, 1300});

    ASSERT_TRUE(tabTo(currentPage(), QStringLiteral("certificateClaimButton")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("CertificateViewRoute")));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/courses/cgl-recorded-maths/certificate/claim")).last().json().value("name"), "Asha Rao");
    EXPECT_EQ(find(QStringLiteral("certificateCode"))->property("text").toString(), "Certificate No. ZV-2026-0512");
    // Going back from the viewer lands on the main page, not on the claim form, which shows that
    // the viewer took the form's place on the stack.
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("MainRouteNew")));

    // Claimed: the course's certificate reads issued, and the list has it first.
    ASSERT_TRUE(appRouter().navigateByPath(QStringLiteral("/my-certificates")));
    ASSERT_TRUE(arrive(QStringLiteral("MyCertificatesRoute")));
    auto *mine = currentPage()->findChild<MyCertificatesCubit *>(QStringLiteral("myCertificatesCubit"));
    ASSERT_TRUE(mine);
    // Three is the sample list's two certificates plus the one just claimed, so the list must have
    // been fetched after the claim.
    ASSERT_TRUE(waitUntil([&] { return mine->status() == MyCertificatesCubit::Status::ready && mine->count() == 3; }));
    EXPECT_EQ(mine->certificates().first().code, "ZV-2026-0512");
    EXPECT_EQ(mine->certificates().first().name, QString("Asha Rao"));
}

TEST_F(CertificateRoad, TheServiceTextsShowAsWritten)
{
    const QString title = QStringLiteral("<u>Algebra</u><br><img src=\"x.png\">");
    const QString name = QStringLiteral("<b>Asha</b><br>Rao");
    const QString code = QStringLiteral("<i>ZV-1</i>");
    // The canned reply has to be in place before the list is opened, since that is when the
    // certificates are asked for. Each text field the pages show carries tags, so one rendered as
    // rich text would lose them.
    service.on("GET", "/api/certificates/mine",
               fake_api::Reply::json(QJsonObject{
                   {"state", 200},
                   {"data", QJsonArray{QJsonObject{{"code", code}, {"name", name}, {"courseTitle", title},
                                                   {"completionDate", "<b>soon</b>"}, {"pdfUrl", "https://x.invalid/c.pdf"}}}}}));
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    MyCertificatesCubit *cubit = openMine(1);
    ASSERT_TRUE(cubit);
    ASSERT_TRUE(find(QStringLiteral("myCertificateRow_0")));
    const QStringList written{title, name, code, QStringLiteral("<b>soon</b>")};
    // The texts found to be rendered as markup are joined into one string, so a failure prints the
    // offenders and an empty string means there were none.
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString(), "");
    cubit->open(0);
    ASSERT_TRUE(arrive(QStringLiteral("CertificateViewRoute")));
    ASSERT_TRUE(find(QStringLiteral("certificateName")));
    // The viewer has its own text items, so the same texts are checked again there.
    EXPECT_EQ(test_env::shownAsMarkup(view->contentItem(), written).join(" | ").toStdString(), "");
}

TEST_F(CertificateRoad, ShareSendsAnHttpsPictureWithTheTextAndAnHttpOneNot)
{
    test_env::HttpsPeer peer;
    ASSERT_TRUE(peer.start());
    // Declared after the peer, so it is destroyed first, while the peer it was built from still
    // exists.
    const test_env::TrustedPeer trust(peer);
    QImage drawn(64, 45, QImage::Format_RGB32);
    drawn.fill(Qt::darkGreen);
    // The buffer writes straight into the peer's own bytes, so saving the drawing sets what the
    // peer serves. Opening a QBuffer for writing does not truncate it, hence the clear; it comes
    // before open because the array must not be changed behind an open buffer.
    QBuffer png(&peer.picture);
    peer.picture.clear();
    ASSERT_TRUE(png.open(QIODevice::WriteOnly) && drawn.save(&png, "PNG"));
    const auto issued = [](const QString &code, const QString &image) {
        return QJsonObject{{"code", code}, {"name", "Asha Rao"}, {"courseTitle", "Algebra"}, {"completionDate", "2025-03-01"},
                           {"imageUrl", image}, {"pdfUrl", "https://x.invalid/" + code + ".pdf"}};
    };
    // Both certificates point at the same picture on the same peer and differ in the scheme, so a
    // missing picture row for the second comes down to http.
    service.on("GET", "/api/certificates/mine",
               fake_api::Reply::json(QJsonObject{
                   {"state", 200},
                   {"data", QJsonArray{issued("ZV-1", peer.url("/cert.png")), issued("ZV-2", peer.url("/cert.png").replace("https:", "http:"))}}}));
    // The share folder is the process's: pictures other tests shared stay in it.
    const QDir kept(share_image::folder());
    const QStringList before = kept.entryList(QDir::Files);
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    MyCertificatesCubit *cubit = openMine(2);
    ASSERT_TRUE(cubit);
    QClipboard *clipboard = QGuiApplication::clipboard();

    // Shared by keyboard: the dialog comes up with its rows, and one is taken.
    const auto shareByKeyboard = [&](int row, const QString &key, bool &offersPicture) -> bool {
        // An empty clipboard at the start keeps the waits further down from passing on what an
        // earlier share left there.
        clipboard->clear();
        cubit->open(row);
        if (!arrive(QStringLiteral("CertificateViewRoute")) || !tabTo(currentPage(), QStringLiteral("certificateShare"))) return false;
        // The page's state is fetched before the dialog opens, because its sharing flag is what
        // tells later that the share has ended.
        auto *state = currentPage()->findChild<CertificateViewState *>(QStringLiteral("certificateViewState"));
        if (!state) return false;
        QTest::keyClick(view.get(), Qt::Key_Return);
        if (!find(QStringLiteral("shareRow_copyText"), view->contentItem(), 30000)) return false;
        // This looks once without waiting. The text row is already up by then, so a picture row
        // that is absent now is taken as not offered.
        offersPicture = test_env::findVisibleItem(view->contentItem(), QStringLiteral("shareRow_copyImage")) != nullptr;
        // Choosing a row does not end the share at once; the flag has to drop before the caller
        // presses Escape or shares again.
        return chooseShareRow(key) && waitUntil([&] { return !state->sharing(); });
    };

    bool offersPicture = false;
    ASSERT_TRUE(shareByKeyboard(0, QStringLiteral("copyImage"), offersPicture));
    EXPECT_TRUE(offersPicture) << "the https picture goes with the text";
    ASSERT_TRUE(waitUntil([&] { return clipboard->mimeData() && clipboard->mimeData()->hasImage(); }));
    // Sizes are compared rather than pixels or bytes: the clipboard holds a decoded image, and 64
    // by 45 is enough to recognise the drawing.
    EXPECT_EQ(qvariant_cast<QImage>(clipboard->mimeData()->imageData()).size(), drawn.size());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(arrive(QStringLiteral("MyCertificatesRoute")));

    ASSERT_TRUE(shareByKeyboard(1, QStringLiteral("copyText"), offersPicture));
    EXPECT_FALSE(offersPicture) << "an http picture is never fetched";
    auto *state = currentPage()->findChild<CertificateViewState *>(QStringLiteral("certificateViewState"));
    ASSERT_TRUE(state);
    ASSERT_TRUE(waitUntil([&] { return clipboard->text() == state->shareText(); }));
    EXPECT_FALSE(clipboard->mimeData()->hasImage());
    // The viewer itself shows the picture too; only the shared one is kept.
    QStringList added = kept.entryList(QDir::Files);
    for (const QString &name : before) added.removeAll(name);
    // What is left after taking out the earlier names is this test's own. The first certificate
    // added its picture and the second had none to add, which makes one file.
    EXPECT_EQ(added.size(), 1) << added.join(u' ').toStdString();
    // Comparing with an empty list makes a failure name the paths that other users could open.
    EXPECT_EQ(file_modes::openToOthers(kept.path()), QStringList());
}

TEST_F(CertificateRoad, FromTheCoursePageTheShareDialogCopiesTheTextAndSavesThePictureByKeyboard)
{
    test_env::HttpsPeer peer;
    ASSERT_TRUE(peer.start());
    const test_env::TrustedPeer trust(peer);
    QImage drawn(64, 45, QImage::Format_RGB32);
    drawn.fill(Qt::darkBlue);
    QBuffer png(&peer.picture);
    peer.picture.clear();
    ASSERT_TRUE(png.open(QIODevice::WriteOnly) && drawn.save(&png, "PNG"));

    // The sample course with its certificate issued, the picture on https.
    const QJsonObject certificate{{"state", "issued"}, {"courseId", "cgl-recorded-maths"}, {"code", "ZV-2026-0777"},
                                  {"imageUrl", peer.url("/cert.png")}, {"pdfUrl", "https://x.invalid/ZV-2026-0777.pdf"}};
    QFile sample(test_paths::data("/service/api/courses/by-id-2/cgl-recorded-maths.POST.json"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QJsonObject course = QJsonDocument::fromJson(sample.readAll()).object();
    // toObject gives a copy, so the changed data has to be inserted back into the course or the
    // reply would go out without the certificate.
    QJsonObject data = course.value("data").toObject();
    data.insert("certificate", certificate);
    course.insert("data", data);
    service.on("POST", "/api/courses/by-id-2/cgl-recorded-maths", fake_api::Reply::json(course));
    service.on("GET", "/api/courses/cgl-recorded-maths/certificate",
               fake_api::Reply::json(QJsonObject{{"state", 200}, {"data", certificate}}));

    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_TRUE(appRouter().push(NewBatchDetailsRoute({.courseId = QStringLiteral("cgl-recorded-maths"),
                                                       .courseName = QStringLiteral("CGL Maths Recorded")})));
    ASSERT_TRUE(arrive(QStringLiteral("NewBatchDetailsRoute")));
    ASSERT_TRUE(find(QStringLiteral("certificateButton"), nullptr, 20000));
    // Tabs through the window until the named item has the focus. The check comes before the key
    // press, so an item that already has it is not tabbed past, and the limit of 80 rounds ends
    // the search when the name is not reached.
    const auto tabToNamed = [&](const QString &name) {
        for (int i = 0; i < 80; ++i) {
            const QQuickItem *focused = view->activeFocusItem();
            if (focused && focused->objectName() == name) return true;
            QTest::keyClick(view.get(), Qt::Key_Tab);
        }
        return false;
    };
    ASSERT_TRUE(tabToNamed(QStringLiteral("certificateButton")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(arrive(QStringLiteral("CertificateViewRoute")));
    auto *state = currentPage()->findChild<CertificateViewState *>(QStringLiteral("certificateViewState"));
    ASSERT_TRUE(state);

    // Copy text.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    ASSERT_TRUE(tabToNamed(QStringLiteral("certificateShare")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(find(QStringLiteral("shareRow_saveImage"), view->contentItem(), 30000)) << "the picture's rows";
    grabThemes(QStringLiteral("progress"), QStringLiteral("share_dialog"), {400, 1300});
    ASSERT_TRUE(chooseShareRow(QStringLiteral("copyText")));
    EXPECT_EQ(clipboard->text(), "I completed CGL Maths Recorded on Zolvani. See my certificate: https://x.invalid/ZV-2026-0777.pdf");
    // The next share starts from the same button, so this one has to be over first.
    ASSERT_TRUE(waitUntil([&] { return !state->sharing(); }));

    // Save image…: the keys are back on Share, the save dialog proposes a
    // name, and the picture lands where it was told to.
    const QQuickItem *focused = view->activeFocusItem();
    // The Return below goes to whatever has the focus, so a focus left elsewhere would fail later
    // with a less telling message.
    ASSERT_TRUE(focused && focused->objectName() == "certificateShare")
        << (focused ? focused->objectName().toStdString() : "no item");
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(chooseShareRow(QStringLiteral("saveImage")));
    QObject *saveDialog = nullptr;
    // The lookup is repeated in each round of the wait, since the dialog may not exist at first,
    // or may exist and not yet be visible.
    ASSERT_TRUE(waitUntil([&] {
        saveDialog = view->rootObject()->findChild<QObject *>(QStringLiteral("shareSaveDialog"));
        return saveDialog && saveDialog->property("visible").toBool();
    }));
    EXPECT_TRUE(saveDialog->property("selectedFile").toUrl().toLocalFile().endsWith("/Certificate ZV-2026-0777.png"))
        << saveDialog->property("selectedFile").toUrl().toString().toStdString();
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    const QString target = chosen.filePath(QStringLiteral("my certificate.png"));
    // The student picks the place (Qt's own file dialog is not driven here).
    ShareDialog::instance().saveTo(saveDialog->property("ticket").toInt(), QUrl::fromLocalFile(target));
    // The file is already written at this point; rejecting only closes the dialog and must not
    // undo the save or replace its toast.
    QMetaObject::invokeMethod(saveDialog, "reject");
    ASSERT_TRUE(waitUntil([&] { return !saveDialog->property("visible").toBool(); }));
    // value(0) yields a default entry when there are no toasts, so a missing message fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(ToastController::instance().entries().value(0).message, "Image saved");
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The bytes must match exactly, which a picture decoded and encoded anew need not do.
    EXPECT_EQ(saved.readAll(), peer.picture);
}

TEST_F(CertificateRoad, APictureGoneBeforeItsRowIsToldAndASignOutVoidsTheSave)
{
    test_env::HttpsPeer peer;
    ASSERT_TRUE(peer.start());
    const test_env::TrustedPeer trust(peer);
    QImage drawn(64, 45, QImage::Format_RGB32);
    drawn.fill(Qt::darkRed);
    QBuffer png(&peer.picture);
    peer.picture.clear();
    ASSERT_TRUE(png.open(QIODevice::WriteOnly) && drawn.save(&png, "PNG"));
    service.on("GET", "/api/certificates/mine",
               fake_api::Reply::json(QJsonObject{
                   {"state", 200},
                   {"data", QJsonArray{QJsonObject{{"code", "ZV-9"}, {"name", "Asha Rao"}, {"courseTitle", "Algebra"},
                                                   {"completionDate", "2025-03-01"}, {"imageUrl", peer.url("/cert.png")},
                                                   {"pdfUrl", "https://x.invalid/ZV-9.pdf"}}}}}));
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    MyCertificatesCubit *cubit = openMine(1);
    ASSERT_TRUE(cubit);
    cubit->open(0);
    ASSERT_TRUE(arrive(QStringLiteral("CertificateViewRoute")));
    ASSERT_TRUE(tabTo(currentPage(), QStringLiteral("certificateShare")));
    ToastController &toasts = ToastController::instance();
    const auto toldOf = [&](const QString &text) {
        return waitUntil([&] {
            for (const auto &entry : toasts.entries())
                if (entry.message == text) return true;
            return false;
        });
    };
    // A dialog that was not made yet counts as not shown, so this can be asked at any point.
    const auto saveDialogShown = [&] {
        QObject *dialog = view->rootObject()->findChild<QObject *>(QStringLiteral("shareSaveDialog"));
        return dialog && dialog->property("visible").toBool();
    };

    // The picture's rows are up when its file goes (a cleared cache).
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const QString &row : {QStringLiteral("copyImage"), QStringLiteral("saveImage"), QStringLiteral("openImage")}) {
        // A known text is put on the clipboard so that a failed copy can be seen to leave it
        // alone.
        clipboard->setText(QStringLiteral("kept"));
        // The toasts of the round before are dropped, so a message found below belongs to this
        // row.
        toasts.reset();
        QTest::keyClick(view.get(), Qt::Key_Return);
        // The order counts: the rows must be up before the file is removed. Removed earlier, the
        // picture would simply be fetched for the new dialog.
        ASSERT_TRUE(find(QStringLiteral("shareRow_") + row, view->contentItem(), 30000)) << row.toStdString();
        QDir kept(share_image::folder());
        // This empties the whole share folder, pictures of other tests included, so no test may
        // count on finding its files there later.
        for (const QString &file : kept.entryList(QDir::Files)) ASSERT_TRUE(kept.remove(file));
        ASSERT_TRUE(chooseShareRow(row));
        const QString told = row == "copyImage"   ? QStringLiteral("Image not copied")
                             : row == "saveImage" ? QStringLiteral("Image not saved")
                                                  : QStringLiteral("Image not opened");
        EXPECT_TRUE(toldOf(told)) << row.toStdString();
        EXPECT_EQ(clipboard->text(), "kept");
        // Asked only after the toast has appeared, when the choice has been dealt with; asked
        // straight after the key press it could pass too early.
        EXPECT_FALSE(saveDialogShown()) << "no place is asked for a picture that is not there";
        // The next round opens the dialog with Return again, so the focus has to be back on the
        // share button first.
        ASSERT_TRUE(waitUntil([&] {
            const QQuickItem *focused = view->activeFocusItem();
            return focused && focused->objectName() == "certificateShare";
        }));
    }

    // The save dialog is up when the student signs out: it goes, and its
    // answer saves nothing of theirs.
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(chooseShareRow(QStringLiteral("saveImage")));
    ASSERT_TRUE(waitUntil(saveDialogShown));
    // The ticket is noted while the dialog is still up, because signing out takes the dialog down
    // and the late answer below needs the number.
    const int ticket = view->rootObject()->findChild<QObject *>(QStringLiteral("shareSaveDialog"))->property("ticket").toInt();
    test_env::wait(LogoutUtils::logoutUser());
    ASSERT_TRUE(waitForRoute(QStringLiteral("PhoneNumberRoute")));
    EXPECT_TRUE(waitUntil([&] { return !saveDialogShown(); }));
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    const QString target = chosen.filePath(QStringLiteral("certificate.png"));
    // This plays a file choice that arrives after the sign-out. The ticket was valid when the
    // dialog opened, and it is the sign-out that must make it worthless, so no file may appear at
    // the target.
    ShareDialog::instance().saveTo(ticket, QUrl::fromLocalFile(target));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(ShareDialog::instance().openCount(), 0);
}

TEST_F(CertificateRoad, EveryShareRowIsInViewAsTheKeysReachItUnderALongHeadingAndLargeText)
{
    const double scale = ThemeSettings::instance().deviceTextScale();
    const bool motionWas = ThemeSettings::instance().reduceMotion();
    ThemeSettings::instance().setReduceMotion(true);
    // The theme settings outlive the test. The guard puts them back on each way out, including the
    // early return of a failed ASSERT, so later tests do not run with large text.
    const auto restore = qScopeGuard([scale, motionWas] {
        ThemeSettings::instance().setDeviceTextScale(scale);
        ThemeSettings::instance().setReduceMotion(motionWas);
    });
    // The heading combines tags, sixty numbered pieces from 0 to 59 and right-to-left words among
    // left-to-right ones, which makes it far longer than one line at a width of 400.
    QString code = QStringLiteral("ZV-<b>7</b>");
    for (int i = 0; i < 60; ++i) code += QStringLiteral(" شهادة-%1 ✓").arg(i);
    // No picture address is given, so the dialog has no picture rows, and one press of Down leads
    // from copyText to email.
    service.on("GET", "/api/certificates/mine",
               fake_api::Reply::json(QJsonObject{
                   {"state", 200},
                   {"data", QJsonArray{QJsonObject{{"code", code}, {"name", "Asha Rao"}, {"courseTitle", "Algebra"},
                                                   {"completionDate", "2025-03-01"}, {"pdfUrl", "https://x.invalid/c.pdf"}}}}}));
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    view->resize(400, 640);
    ThemeSettings::instance().setDeviceTextScale(2.5);
    MyCertificatesCubit *cubit = openMine(1);
    ASSERT_TRUE(cubit);
    cubit->open(0);
    ASSERT_TRUE(arrive(QStringLiteral("CertificateViewRoute")));
    ASSERT_TRUE(tabTo(currentPage(), QStringLiteral("certificateShare")));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(find(QStringLiteral("shareRow_email"), view->contentItem(), 30000));
    QQuickItem *title = find(QStringLiteral("zvSheetTitle"), view->contentItem());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), "Certificate " + code) << "the heading is the service's text as written";
    grabThemes(QStringLiteral("progress"), QStringLiteral("share_dialog_long_heading"));

    // Down to the last row and Up to the first, in a tall window and in one
    // too short for the sheet: each row the keys land on is wholly inside
    // what the sheet shows.
    const auto inView = [&](const QString &key) {
        return waitUntil([&] {
            const QQuickItem *focused = view->activeFocusItem();
            if (!focused || focused->objectName() != "shareRow_" + key) return false;
            QQuickItem *frame = test_env::findVisibleItem(view->contentItem(), QStringLiteral("zvSheetFrame"));
            if (!frame) return false;
            const QRectF shown = focused->mapRectToItem(frame, QRectF(0, 0, focused->width(), focused->height()));
            return shown.top() >= -0.5 && shown.bottom() <= frame->height() + 0.5;
        });
    };
    // Each round begins and ends on copyText: Down goes to email and Up returns, so the shorter
    // window starts from the same row. The dialog stays open across the resize, which tests that
    // the focused row is brought back into view without a key press.
    for (const int height : {640, 260}) {
        view->resize(400, height);
        EXPECT_TRUE(inView(QStringLiteral("copyText"))) << height;
        QTest::keyClick(view.get(), Qt::Key_Down);
        EXPECT_TRUE(inView(QStringLiteral("email"))) << height;
        QTest::keyClick(view.get(), Qt::Key_Up);
    }
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !test_env::findVisibleItem(view->contentItem(), QStringLiteral("shareDialog")); }));
}
