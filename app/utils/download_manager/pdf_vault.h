#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <stdexcept>

// The PDF file store: the folder pdf_store in the application's support
// folder with five areas. It names nothing and remembers nothing about its
// files; the PDF download manager decides which file goes where.
struct PdfVaultRoots {
    QString pinned;    // kept for offline reading
    QString cache;     // not kept, view-only copies, partial files
    QString viewTmp;   // reading copies
    QString exportTmp; // copies for saving elsewhere
    QString legacy;    // carried over from an earlier layout
    bool operator==(const PdfVaultRoots &) const = default;
};

struct PdfVaultWriter {
    qint64 handle = 0;
    qint64 existingLength = 0; // bytes already there when resuming
};

struct PdfVaultWriteResult {
    qint64 length = 0;
    QString sha256; // lower-case hex
};

struct PdfVaultView {
    QString path;
};

enum class PdfVaultError { ioError, corrupt, unknown };

class PdfVaultException : public std::runtime_error {
public:
    PdfVaultException(PdfVaultError error, QString code, std::optional<QString> message = std::nullopt);
    PdfVaultError error() const { return m_error; }
    const QString &code() const { return m_code; }
    const std::optional<QString> &message() const { return m_message; }
    // "PdfVaultException(<code>[: <message>])"
    QString text() const;

private:
    PdfVaultError m_error;
    QString m_code;
    std::optional<QString> m_message;
};

// The work of the store, with the little state it keeps for the process:
// the resolved roots and the open writers.
class DesktopPdfStore {
public:
    static QCoro::Task<PdfVaultRoots> roots();
    static QCoro::Task<> wipeTemps();
    static QCoro::Task<PdfVaultWriter> writerOpen(QString path, bool resume);
    static QCoro::Task<> writerAppend(qint64 handle, QByteArray bytes);
    static QCoro::Task<PdfVaultWriteResult> writerFinish(qint64 handle);
    static QCoro::Task<> writerAbort(qint64 handle, bool deleteFile);
    static QCoro::Task<PdfVaultView> openView(QString path);
    static QCoro::Task<> closeView(QString path);
    static QCoro::Task<QString> prepareExport(QString name, QString sourcePath);
    static QCoro::Task<> discardExport(QString path);
    static QCoro::Task<PdfVaultWriteResult> encryptExisting(QString targetPath, QString sourcePath);

    // Deletes a file on a worker thread (a large one takes a while to let
    // go of); no file is no failure.
    static QCoro::Task<> deleteFile(QString path);
    // Makes the renames in `folder` durable.
    static void syncFolder(const QString &folder);

    // The name an export copy gets (without ".pdf").
    static QString sanitiseExportName(const QString &name);
    // Tests: forget the roots and close every writer; with a folder, the
    // store lives there instead of the support folder.
    static void resetForTests(std::optional<QString> supportFolder = std::nullopt);
};

// The manager's one way into the store: the same operations, results and
// failures as DesktopPdfStore.
class PdfVaultChannel {
public:
    static QCoro::Task<PdfVaultRoots> roots() { return DesktopPdfStore::roots(); }
    static QCoro::Task<> wipeTemps() { return DesktopPdfStore::wipeTemps(); }
    static QCoro::Task<PdfVaultWriter> writerOpen(QString path, bool resume)
    {
        return DesktopPdfStore::writerOpen(std::move(path), resume);
    }
    static QCoro::Task<> writerAppend(qint64 handle, QByteArray bytes)
    {
        return DesktopPdfStore::writerAppend(handle, std::move(bytes));
    }
    static QCoro::Task<PdfVaultWriteResult> writerFinish(qint64 handle) { return DesktopPdfStore::writerFinish(handle); }
    static QCoro::Task<> writerAbort(qint64 handle, bool deleteFile)
    {
        return DesktopPdfStore::writerAbort(handle, deleteFile);
    }
    static QCoro::Task<PdfVaultView> openView(QString path) { return DesktopPdfStore::openView(std::move(path)); }
    static QCoro::Task<> closeView(QString path) { return DesktopPdfStore::closeView(std::move(path)); }
    static QCoro::Task<QString> prepareExport(QString name, QString sourcePath)
    {
        return DesktopPdfStore::prepareExport(std::move(name), std::move(sourcePath));
    }
    static QCoro::Task<> discardExport(QString path) { return DesktopPdfStore::discardExport(std::move(path)); }
    static QCoro::Task<PdfVaultWriteResult> encryptExisting(QString targetPath, QString sourcePath)
    {
        return DesktopPdfStore::encryptExisting(std::move(targetPath), std::move(sourcePath));
    }
    static QCoro::Task<> deleteFile(QString path) { return DesktopPdfStore::deleteFile(std::move(path)); }
};
