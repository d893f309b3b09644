#include "utils/download_manager/pdf_download_manager.h"

#include <QStandardPaths>

PdfDownloadDataStream::PdfDownloadDataStream(QObject *parent) : QObject(parent) {}

QMetaObject::Connection PdfDownloadDataStream::listen(QObject *context, Listener listener)
{
    if (m_value) listener(*m_value);
    return connect(this, &PdfDownloadDataStream::changed, context, [this, listener] {
        if (m_value) listener(*m_value);
    });
}

void PdfDownloadDataStream::add(PdfDownloadAndStorageData data)
{
    m_value = std::move(data);
    emit changed();
}

PdfDownloadFolders PdfDownloadFolders::standard()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return {data, QStandardPaths::writableLocation(QStandardPaths::CacheLocation), data};
}

namespace {
std::unique_ptr<PdfDownloadManager> &slot()
{
    static std::unique_ptr<PdfDownloadManager> manager;
    return manager;
}
std::optional<PdfDownloadFolders> &foldersOverride()
{
    static std::optional<PdfDownloadFolders> folders;
    return folders;
}
const QString kUnavailable = QStringLiteral("Saved PDFs aren't available on this device");
} // namespace

struct PdfDownloadManager::State {
    PdfDownloadFolders folders;
};

PdfDownloadManager &PdfDownloadManager::instance()
{
    if (!slot()) slot().reset(new PdfDownloadManager(foldersOverride().value_or(PdfDownloadFolders::standard())));
    return *slot();
}

void PdfDownloadManager::resetInstance() { slot().reset(); }
void PdfDownloadManager::setFoldersOverride(std::optional<PdfDownloadFolders> folders) { foldersOverride() = std::move(folders); }
bool PdfDownloadManager::isLegacyKey(const QString &key) { return key.startsWith(QLatin1String("legacy:")); }

PdfDownloadManager::PdfDownloadManager(PdfDownloadFolders folders, QObject *parent)
    : QObject(parent), d(std::make_shared<State>()), m_stream(new PdfDownloadDataStream(this))
{
    d->folders = std::move(folders);
    m_stream->add({});
}

PdfDownloadManager::~PdfDownloadManager() = default;

QCoro::Task<> PdfDownloadManager::ready() { co_return; }
FileDownloadProgressValue *PdfDownloadManager::progressFor(const QString &key)
{
    auto *value = findChild<FileDownloadProgressValue *>(key, Qt::FindDirectChildrenOnly);
    if (!value) {
        value = new FileDownloadProgressValue(this);
        value->setObjectName(key);
    }
    return value;
}
int PdfDownloadManager::downloadCount() const { return 0; }
bool PdfDownloadManager::hasAnyDownload() const { return false; }
std::optional<PdfAccessSource> PdfDownloadManager::accessSourceOf(const QString &) const { return std::nullopt; }
QCoro::Task<bool> PdfDownloadManager::pin(QString, QString, std::optional<QDateTime>) { co_return false; }
QCoro::Task<> PdfDownloadManager::unpin(QString) { co_return; }
QCoro::Task<> PdfDownloadManager::deleteDownload(QString) { co_return; }
QCoro::Task<> PdfDownloadManager::deleteDownloads(QStringList) { co_return; }
QCoro::Task<> PdfDownloadManager::deleteAllDownloads() { co_return; }
QCoro::Task<bool> PdfDownloadManager::retryDownload(QString, QString) { co_return false; }
QCoro::Task<> PdfDownloadManager::failDownload(QString, QString) { co_return; }
void PdfDownloadManager::cancelDownload(const QString &) {}
QCoro::Task<std::optional<PdfDownloadTileData>> PdfDownloadManager::find(QString, QString, QString) { co_return std::nullopt; }
QCoro::Task<QString> PdfDownloadManager::keyFor(QString pdfId, QString sourceUrl, QString resolvedUrl)
{
    co_return PdfDownloadKey::of(pdfId, sourceUrl, resolvedUrl);
}
QCoro::Task<PdfOpenResult> PdfDownloadManager::openForViewing(std::optional<PdfAccessSource>, QString, std::optional<QString> pdfId,
                                                              bool, QString sourceUrl, std::optional<QString> resolvedUrl, QString)
{
    co_return PdfOpenResult::failed(PdfDownloadKey::of(pdfId, sourceUrl, resolvedUrl), kUnavailable);
}
QCoro::Task<PdfOpenResult> PdfDownloadManager::openSaved(QString key) { co_return PdfOpenResult::failed(key, kUnavailable); }
int PdfDownloadManager::retainOpen(const QString &) { return 1; }
void PdfDownloadManager::releaseOpen(const QString &) {}
QCoro::Task<std::optional<QString>> PdfDownloadManager::prepareExport(QString, QString) { co_return std::nullopt; }
QCoro::Task<> PdfDownloadManager::discardExport(QString) { co_return; }
