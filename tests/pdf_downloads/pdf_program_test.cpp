// The program's own assembly: the manager it starts after the first frame
// keeps a PDF for a student, and when another student signs in on the same
// machine the owner check takes the PDF's file and row away.
#include "support/program_fixture.h"

#include "data/local/local_cache.h"
#include "persistence/shared_preference_manager.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/logout/logout_utils.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace pdf_program_test {

const QString kUserA = QStringLiteral("64f1c2a9e3b7d81f2a6c9e01");

QByteArray onePagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Reasoning notes"));
    painter.end();
    return bytes;
}

class PdfProgram : public program_fixture::ProgramTest {};

TEST_F(PdfProgram, AKeptPdfGoesWhenAnotherStudentSignsIn)
{
    storeSession(kUserA, QStringLiteral("Asha"), QStringLiteral("local-session-token"));
    SharedPreferenceManager().setString(QStringLiteral("downloadsOwnerUserId"), kUserA);
    const QByteArray pdf = onePagePdf();
    service.on(QStringLiteral("GET"), QStringLiteral("/files/reasoning.pdf"), fake_api::Reply::text(pdf, "application/pdf"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));

    PdfDownloadManager &manager = PdfDownloadManager::instance();
    test_env::wait(manager.ready());
    const QString url = service.baseUrl() + QStringLiteral("/files/reasoning.pdf");
    const QString key = test_env::wait(manager.keyFor(QStringLiteral("r-1"), url, url));
    manager.retainOpen(key);
    const PdfOpenResult opened = test_env::wait(manager.openForViewing(
        PdfAccessSource{PdfAccessKind::classPdf, QStringLiteral("class-9"), QStringLiteral("r-1")},
        QStringLiteral("Reasoning Batch"), QStringLiteral("r-1"), true, url, url, QStringLiteral("Reasoning")));
    ASSERT_TRUE(opened.ok()) << opened.failure.value_or(QString()).toStdString();
    ASSERT_TRUE(test_env::wait(manager.pin(key, QStringLiteral("Reasoning Batch"))));
    manager.releaseOpen(key);
    EXPECT_EQ(manager.downloadCount(), 1);
    const QString kept = manager.downloadDataStream()->value()->pinned().first().absolutePath;
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(manager.accessSourceOf(key)->ownerId, QStringLiteral("class-9"));

    test_env::wait(LogoutUtils::deleteDownloadsIfUserChanged(QStringLiteral("another-student")));
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_EQ(manager.downloadCount(), 0);
    EXPECT_TRUE(manager.downloadDataStream()->value()->tiles.isEmpty());
    EXPECT_TRUE(LocalCache(ObjectBoxService::instance()).getPdfDownloadMetas().isEmpty());
    EXPECT_EQ(SharedPreferenceManager().getString(QStringLiteral("downloadsOwnerUserId")), QStringLiteral("another-student"));
}

} // namespace pdf_program_test
