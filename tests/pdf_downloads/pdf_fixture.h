#pragma once

// A PDF download manager over a temporary store folder and object store,
// with the loopback service serving PDFs that the tests make.
#include "core/objectbox/objectbox_service.h"
#include "data/local/local_cache.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"
#include "utils/download_manager/pdf_download_manager.h"
#include "utils/download_manager/pdf_download_manager_p.h"
#include "utils/download_manager/pdf_vault.h"
#include "utils/logging/logging_manager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pdf_fixture {

// A real PDF of `pages` pages, each with a line of text.
inline QByteArray makePdf(int pages = 1, const QString &text = QStringLiteral("Zolvani notes"))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(text);
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0) writer.newPage();
            painter.drawText(200, 200, text + QStringLiteral(" ") + QString::number(page + 1));
        }
    }
    return bytes;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class PdfTest : public testing::Test {
protected:
    test_env::Sandbox sandbox;
    QTemporaryDir root;
    fake_api::FakeApiService service;

    void SetUp() override
    {
        PdfDownloadManager::resetInstance();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(root.filePath(QStringLiteral("objectbox")));
        DesktopPdfStore::resetForTests(supportFolder());
        PdfDownloadManager::setFoldersOverride(folders());
    }

    void TearDown() override
    {
        PdfDownloadManager::resetInstance();
        PdfDownloadManager::setFoldersOverride(std::nullopt);
        DesktopPdfStore::resetForTests();
        ObjectBoxService::resetInstance();
        ObjectBoxService::setDirectoryOverride(std::nullopt);
    }

    QString supportFolder() const { return root.filePath(QStringLiteral("support")); }
    PdfDownloadFolders folders() const
    {
        return {root.filePath(QStringLiteral("documents")), root.filePath(QStringLiteral("cache")), supportFolder()};
    }
    QString storeArea(const QString &area) const { return supportFolder() + QStringLiteral("/pdf_store/") + area; }

    PdfDownloadManager &manager()
    {
        PdfDownloadManager &m = PdfDownloadManager::instance();
        test_env::wait(m.ready());
        return m;
    }

    // The program ends and starts again: a new manager over the same folders and rows.
    PdfDownloadManager &restart()
    {
        PdfDownloadManager::resetInstance();
        DesktopPdfStore::resetForTests(supportFolder());
        return manager();
    }

    QList<PdfDownloadMetaEntity> rows() const
    {
        return LocalCache(ObjectBoxService::instance()).getPdfDownloadMetas();
    }

    // Rows written as an earlier run would have left them.
    void storeRows(const QList<PdfDownloadMetaEntity> &entities)
    {
        test_env::wait(ObjectBoxService::init());
        LocalCache cache(ObjectBoxService::instance());
        for (const PdfDownloadMetaEntity &row : entities) cache.putPdfDownloadMeta(row);
    }

    // A row as a run that ended during a transfer left it.
    static PdfDownloadMetaEntity unfinishedRow(const QString &key, const QString &status, qint64 sizeBytes,
                                               const QString &validator)
    {
        PdfDownloadMetaEntity row;
        row.downloadKey = key;
        row.status = status;
        row.sizeBytes = sizeBytes;
        row.storageFormat = 1;
        if (!validator.isEmpty()) row.resumeValidator = validator;
        return row;
    }

    // The next start finds these rows and no others.
    void replaceRows(const QList<PdfDownloadMetaEntity> &entities)
    {
        PdfDownloadManager::resetInstance();
        test_env::wait(ObjectBoxService::init());
        LocalCache(ObjectBoxService::instance()).clearPdfDownloadMetas();
        storeRows(entities);
    }

    QString link(const QString &path) const { return service.baseUrl() + path; }

    // Serves `bytes` at `path` with an ETag, answering "bytes=N-" ranges
    // with 206 when the If-Range matches.
    void servePdf(const QString &path, const QByteArray &bytes, const QByteArray &etag = "\"v1\"")
    {
        service.on(QStringLiteral("GET"), path, [bytes, etag](const fake_api::RecordedRequest &request) {
            const QString range = request.header(QStringLiteral("range"));
            const QString ifRange = request.header(QStringLiteral("if-range"));
            if (range.startsWith(QLatin1String("bytes=")) && (ifRange.isEmpty() || ifRange == etag)) {
                // The loopback server cuts the range and writes content-range itself.
                return fake_api::Reply::text(bytes, "application/pdf", 206).withHeader("etag", etag);
            }
            return fake_api::Reply::text(bytes, "application/pdf").withHeader("etag", etag);
        });
    }

    std::optional<PdfDownloadTileData> tileOf(const QString &key) const
    {
        const auto &data = PdfDownloadManager::instance().downloadDataStream()->value();
        if (!data) return std::nullopt;
        for (const PdfDownloadTileData &tile : data->tiles)
            if (tile.key == key) return tile;
        return std::nullopt;
    }

    // Opens a PDF with saving allowed, as the reader does.
    PdfOpenResult open(const QString &pdfId, const QString &url, bool allowSaving = true)
    {
        PdfDownloadManager &m = manager();
        const QString key = test_env::wait(m.keyFor(pdfId, url, url));
        m.retainOpen(key);
        return test_env::wait(m.openForViewing(std::nullopt, QStringLiteral("SSC CGL Batch"), pdfId, allowSaving, url,
                                               url, QStringLiteral("Notes")));
    }

    // A PDF opened with saving allowed and kept for offline reading; its key.
    QString keepPdf(const QString &pdfId, const QString &course = QStringLiteral("SSC Foundation 2026"))
    {
        servePdf("/files/" + pdfId + ".pdf", makePdf(2));
        const PdfOpenResult opened = open(pdfId, link("/files/" + pdfId + ".pdf"));
        EXPECT_TRUE(opened.ok());
        EXPECT_TRUE(test_env::wait(manager().pin(opened.key, course)));
        return opened.key;
    }
};

} // namespace pdf_fixture
