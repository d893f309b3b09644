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

#include <QDirIterator>
#include <sys/stat.h>


namespace pdf_program_test {

const QString kUserA = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

class PdfProgram : public program_fixture::ProgramTest {};

TEST_F(PdfProgram, AKeptPdfGoesWhenAnotherStudentSignsIn)
{
    storeSession(kUserA, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    SharedPreferenceManager().setString(QStringLiteral("downloadsOwnerUserId"), kUserA);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    PdfDownloadManager &manager = PdfDownloadManager::instance();
    test_env::wait(manager.ready());
    const QString classId = QStringLiteral("class-div-1");
    const QString pdfId = QStringLiteral("pdf-divisibility-notes");
    const QString url = test_env::wait(CourseRepository::getInstance().getClassPdfAccessUrl(classId, pdfId)).url;
    ASSERT_TRUE(url.startsWith(service.baseUrl())) << url.toStdString();
    const QString key = test_env::wait(manager.keyFor(pdfId, url, url));
    manager.retainOpen(key);
    const PdfOpenResult opened = test_env::wait(manager.openForViewing(
        PdfAccessSource{PdfAccessKind::classPdf, classId, pdfId}, QStringLiteral("SSC Foundation 2026"), pdfId, true,
        url, url, QStringLiteral("Divisibility notes")));
    ASSERT_TRUE(opened.ok()) << opened.failure.value_or(QString()).toStdString();
    QFile copy(*opened.file);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll().startsWith("%PDF-"));
    ASSERT_TRUE(test_env::wait(manager.pin(key, QStringLiteral("SSC Foundation 2026"))));
    manager.releaseOpen(key);
    EXPECT_EQ(manager.downloadCount(), 1);
    const QString kept = manager.downloadDataStream()->value()->pinned().first().absolutePath;
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(manager.accessSourceOf(key)->ownerId, classId);

    test_env::wait(LogoutUtils::deleteDownloadsIfUserChanged(QStringLiteral("another-student")));
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_EQ(manager.downloadCount(), 0);
    EXPECT_TRUE(manager.downloadDataStream()->value()->tiles.isEmpty());
    EXPECT_TRUE(LocalCache(ObjectBoxService::instance()).getPdfDownloadMetas().isEmpty());
    EXPECT_EQ(SharedPreferenceManager().getString(QStringLiteral("downloadsOwnerUserId")), QStringLiteral("another-student"));
}

// Every entry under `root` that another user of the computer could read,
// enter or change, as "path mode"; links are not followed.
QStringList openToOthers(const QString &root)
{
    QStringList found;
    const auto check = [&](const QString &path) {
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISLNK(info.st_mode) && (info.st_mode & 077))
            found << QStringLiteral("%1 %2").arg(path).arg(info.st_mode & 07777, 0, 8);
    };
    check(root);
    for (QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        check(it.next());
    return found;
}

// A whole session as the program runs it, its start included (files made
// for the user alone, what was left readable mended): signed in, the home
// page with its pictures, a class PDF fetched, read from its reading copy
// and kept. Nothing it wrote, the store and the device key included, is
// readable by another user of the computer.
TEST_F(PdfProgram, AFullRoadLeavesNothingReadableByAnotherUser)
{
    const mode_t before = ::umask(022);
    private_files::restrictNewFiles();
    private_files::mendOwnFolders();
    storeSession(kUserA, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    PdfDownloadManager &manager = PdfDownloadManager::instance();
    test_env::wait(manager.ready());
    const QString classId = QStringLiteral("class-div-1");
    const QString pdfId = QStringLiteral("pdf-divisibility-notes");
    const QString url = test_env::wait(CourseRepository::getInstance().getClassPdfAccessUrl(classId, pdfId)).url;
    const QString key = test_env::wait(manager.keyFor(pdfId, url, url));
    manager.retainOpen(key);
    const PdfOpenResult opened = test_env::wait(manager.openForViewing(
        PdfAccessSource{PdfAccessKind::classPdf, classId, pdfId}, QStringLiteral("SSC Foundation 2026"), pdfId, true,
        url, url, QStringLiteral("Divisibility notes")));
    ASSERT_TRUE(opened.ok()) << opened.failure.value_or(QString()).toStdString();
    ASSERT_TRUE(test_env::wait(manager.pin(key, QStringLiteral("SSC Foundation 2026"))));
    const QString kept = manager.downloadDataStream()->value()->pinned().first().absolutePath;
    ASSERT_TRUE(QFileInfo::exists(kept));
    ASSERT_TRUE(QFileInfo::exists(*opened.file));

    QStringList roots = private_files::ownFolders();
    roots << storeRoot.path();
    QStringList open;
    for (const QString &root : std::as_const(roots)) open << openToOthers(root);
    manager.releaseOpen(key);
    ::umask(before);
    EXPECT_EQ(open.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace pdf_program_test
