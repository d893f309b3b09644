// The program's own assembly against the sample service: the manager it
// starts after the first frame fetches a class PDF whose link the course
// repository minted, keeps it for the student, and when another student
// signs in on the same machine the owner check takes its file and row away.
#include "support/program_fixture.h"

#include "data/local/local_cache.h"
#include "persistence/shared_preference_manager.h"
#include "repository/course_repository.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/logout/logout_utils.h"
#include "utils/private_files/private_files.h"

#include "support/file_modes.h"

#include <QScopeGuard>
#include <sys/stat.h>


namespace pdf_program_test {

const QString kUserA = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

class PdfProgram : public program_fixture::ProgramTest {
protected:
    struct KeptPdf {
        QString key, readingCopy, kept;
    };
    // The class PDF whose link the course repository mints, fetched, opened
    // for reading (held open until the caller releases `key`) and kept.
    void fetchReadAndKeep(KeptPdf &pdf)
    {
        PdfDownloadManager &manager = PdfDownloadManager::instance();
        test_env::wait(manager.ready());
        const QString url = test_env::wait(CourseRepository::getInstance().getClassPdfAccessUrl(kClassId, kPdfId)).url;
        ASSERT_TRUE(url.startsWith(service.baseUrl())) << url.toStdString();
        pdf.key = test_env::wait(manager.keyFor(kPdfId, url, url));
        manager.retainOpen(pdf.key);
        const PdfOpenResult opened = test_env::wait(manager.openForViewing(
            PdfAccessSource{PdfAccessKind::classPdf, kClassId, kPdfId}, QStringLiteral("SSC Foundation 2026"), kPdfId,
            true, url, url, QStringLiteral("Divisibility notes")));
        ASSERT_TRUE(opened.ok()) << opened.failure.value_or(QString()).toStdString();
        pdf.readingCopy = *opened.file;
        ASSERT_TRUE(test_env::wait(manager.pin(pdf.key, QStringLiteral("SSC Foundation 2026"))));
        pdf.kept = manager.downloadDataStream()->value()->pinned().first().absolutePath;
        ASSERT_TRUE(QFileInfo::exists(pdf.kept));
    }
    const QString kClassId = QStringLiteral("class-div-1");
    const QString kPdfId = QStringLiteral("pdf-divisibility-notes");
};

TEST_F(PdfProgram, AKeptPdfGoesWhenAnotherStudentSignsIn)
{
    storeSession(kUserA, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    SharedPreferenceManager().setString(QStringLiteral("downloadsOwnerUserId"), kUserA);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    KeptPdf pdf;
    ASSERT_NO_FATAL_FAILURE(fetchReadAndKeep(pdf));
    PdfDownloadManager &manager = PdfDownloadManager::instance();
    QFile copy(pdf.readingCopy);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll().startsWith("%PDF-"));
    manager.releaseOpen(pdf.key);
    EXPECT_EQ(manager.downloadCount(), 1);
    const QString kept = pdf.kept;
    EXPECT_EQ(manager.accessSourceOf(pdf.key)->ownerId, kClassId);

    test_env::wait(LogoutUtils::deleteDownloadsIfUserChanged(QStringLiteral("another-student")));
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_EQ(manager.downloadCount(), 0);
    EXPECT_TRUE(manager.downloadDataStream()->value()->tiles.isEmpty());
    EXPECT_TRUE(LocalCache(ObjectBoxService::instance()).getPdfDownloadMetas().isEmpty());
    EXPECT_EQ(SharedPreferenceManager().getString(QStringLiteral("downloadsOwnerUserId")), QStringLiteral("another-student"));
}

// A whole session as the program runs it, its start included (files made
// for the user alone, what was left readable mended): signed in, the home
// page with its pictures, a class PDF fetched, read from its reading copy
// and kept. Nothing it wrote, the store and the device key included, is
// readable by another user of the computer.
TEST_F(PdfProgram, AFullRoadLeavesNothingReadableByAnotherUser)
{
    const mode_t before = ::umask(022);
    const auto restore = qScopeGuard([before] { ::umask(before); });
    private_files::restrictNewFiles();
    private_files::mendOwnFolders();
    storeSession(kUserA, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    KeptPdf pdf;
    ASSERT_NO_FATAL_FAILURE(fetchReadAndKeep(pdf));
    ASSERT_TRUE(QFileInfo::exists(pdf.readingCopy));

    QStringList roots = private_files::ownFolders();
    roots << storeRoot.path();
    QStringList open;
    for (const QString &root : std::as_const(roots)) open << file_modes::openToOthers(root);
    PdfDownloadManager::instance().releaseOpen(pdf.key);
    EXPECT_EQ(open.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace pdf_program_test
