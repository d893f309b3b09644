/*
 * Keeps PDF files in five folders under one base folder and does the file work on them: writing in
 * pieces, reading copies, export copies and replacement. The process shares one VaultState with
 * the resolved folders and the open writers. A writer goes from writerOpen through writerAppend
 * calls to writerFinish or writerAbort, both of which take its handle out of the table. Slow
 * copying, hashing and syncing run through offThread, whose work gets its paths or file by capture
 * and leaves VaultState alone, as that state has no lock.
 */
#include "utils/download_manager/pdf_vault.h"

#include <QCoro/QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

// The base class is built before the members, so code and message are still whole when the text is
// put together and are moved only afterwards. IO_ERROR with the message "disk full" reads
// "PdfVaultException(IO_ERROR: disk full)"; without a message the colon goes too.
PdfVaultException::PdfVaultException(PdfVaultError error, QString code, std::optional<QString> message)
    : std::runtime_error(QStringLiteral("PdfVaultException(%1%2)")
                             .arg(code, message ? QStringLiteral(": ") + *message : QString())
                             .toStdString()),
      m_error(error), m_code(std::move(code)), m_message(std::move(message))
{
}

QString PdfVaultException::text() const { return QString::fromStdString(what()); }

namespace {

struct VaultState {
    std::optional<PdfVaultRoots> roots;
    std::optional<QString> supportOverride;
    // The table owns the open files. They sit behind pointers because a QFile can be neither
    // copied nor moved.
    std::map<qint64, std::unique_ptr<QFile>> writers;
    // Only ever counts up, even across resetForTests, so a spent handle cannot come to mean a
    // newer writer.
    qint64 nextHandle = 1;
};

VaultState &vault()
{
    static VaultState state;
    return state;
}

[[noreturn]] void ioFailure(const QString &message)
{
    throw PdfVaultException(PdfVaultError::ioError, QStringLiteral("IO_ERROR"), message);
}

void makeFolder(const QString &path)
{
    if (!QDir().mkpath(path)) ioFailure(QStringLiteral("Could not create the folder ") + path);
}

// The first successful call creates the folders and fixes the paths for the process; later calls
// return the remembered value without looking at the disk.
PdfVaultRoots resolveRoots()
{
    VaultState &state = vault();
    if (state.roots) return *state.roots;
    const QString support = state.supportOverride.value_or(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (support.isEmpty()) ioFailure(QStringLiteral("No application support folder"));
    const QString base = support + QStringLiteral("/pdf_store");
    const PdfVaultRoots roots{base + QStringLiteral("/pinned"), base + QStringLiteral("/cache"),
                              base + QStringLiteral("/view_tmp"), base + QStringLiteral("/export_tmp"),
                              base + QStringLiteral("/legacy")};
    for (const QString &folder : {roots.pinned, roots.cache, roots.viewTmp, roots.exportTmp, roots.legacy})
        makeFolder(folder);
    // Remembered only once all five exist, so a failure is tried again.
    state.roots = roots;
    return roots;
}

// The reference holds only until the handle leaves the table through writerFinish, writerAbort or
// resetForTests.
QFile &openWriter(qint64 handle)
{
    auto found = vault().writers.find(handle);
    if (found == vault().writers.end())
        throw PdfVaultException(PdfVaultError::unknown, QStringLiteral("BAD_HANDLE"),
                                QStringLiteral("unknown writer handle"));
    return *found->second;
}

// Reads the whole file back from its path, so after a resumed download the hash also covers the
// bytes written before the resume. An empty file gives length 0 and the hash of no input.
PdfVaultWriteResult digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) ioFailure(file.errorString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) ioFailure(file.errorString());
    return {file.size(), QString::fromLatin1(hash.result().toHex())};
}

// Hashing and copying a large file takes a second or more: it runs on a
// worker thread so the window keeps drawing. Failures come back to the caller
// as they were thrown.
template <typename T, typename Work>
QCoro::Task<T> offThread(Work work)
{
    // Either value or error is set, never both. T cannot be void because of the optional, which is
    // why work without a result returns a bool.
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    QFuture<std::shared_ptr<Outcome>> running = QtConcurrent::run([work = std::move(work)]() {
        auto outcome = std::make_shared<Outcome>();
        // Caught here by hand because QtConcurrent would hand on an exception that is not a
        // QException as a QUnhandledException, and the caller would lose the PdfVaultException
        // with its code.
        try {
            outcome->value = work();
        } catch (...) {
            outcome->error = std::current_exception();
        }
        return outcome;
    });
    const std::shared_ptr<Outcome> outcome = co_await running;
    if (outcome->error) std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}

// A file that is renamed into place must already be on the disk, and so must
// the rename: otherwise a power cut can leave a complete-looking name over
// missing bytes.
void syncFile(QFile &file)
{
    if (::fsync(file.handle()) != 0) ioFailure(QStringLiteral("Could not write ") + file.fileName() + QStringLiteral(" to the disk"));
}

// QFile::copy refuses a target that exists, so the old one has to go first.
void copyReplacing(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target) && !QFile::remove(target))
        ioFailure(QStringLiteral("Could not replace ") + target);
    QFile from(source);
    if (!from.copy(target)) ioFailure(from.errorString());
}

// Only what lies directly in `folder` is the store's to delete: a path handed
// back by a reader must not reach anything else.
bool liesDirectlyIn(const QString &path, const QString &folder)
{
    // Compares paths as text after cleaning. With the folder /s/view_tmp, /s/view_tmp/a.pdf
    // passes, while /s/view_tmp/sub/a.pdf and /s/view_tmp/../cache/a.pdf have another parent and
    // fail. The names . and .. are refused separately, since they stand for a folder and not for
    // an entry in it.
    const QFileInfo info(path);
    return !path.isEmpty() && QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(folder)
        && info.fileName() != QLatin1String("..") && info.fileName() != QLatin1String(".");
}

void deleteCopyIn(const QString &path, const QString &folder)
{
    // A path outside the area is no copy of the store: there is nothing to do.
    if (!liesDirectlyIn(path, folder) || !QFileInfo::exists(path)) return;
    if (!QFile::remove(path)) ioFailure(QStringLiteral("Could not delete ") + path);
}

} // namespace

QCoro::Task<PdfVaultRoots> DesktopPdfStore::roots() { co_return resolveRoots(); }

// Empties the reading and export areas and leaves the other three alone. Copies handed out by
// openView or prepareExport go as well, so their paths must no longer be needed. A link to a
// folder is removed as a link, without following it into the contents.
QCoro::Task<> DesktopPdfStore::wipeTemps()
{
    const PdfVaultRoots roots = resolveRoots();
    for (const QString &folder : {roots.viewTmp, roots.exportTmp}) {
        QDir dir(folder);
        if (!dir.exists()) continue;
        const QFileInfoList entries =
            dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            // One entry that will not go does not keep the others.
            if (entry.isDir() && !entry.isSymLink()) QDir(entry.filePath()).removeRecursively();
            else QFile::remove(entry.filePath());
        }
    }
    co_return;
}

QCoro::Task<PdfVaultWriter> DesktopPdfStore::writerOpen(QString path, bool resume)
{
    makeFolder(QFileInfo(path).absolutePath());
    // Resuming a file that is not there is a fresh start: it is created empty and existingLength
    // is 0.
    const bool append = resume && QFileInfo::exists(path);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
        ioFailure(file->errorString());
    VaultState &state = vault();
    const qint64 handle = state.nextHandle++;
    const qint64 existing = append ? file->size() : 0;
    state.writers.emplace(handle, std::move(file));
    co_return PdfVaultWriter{handle, existing};
}

// Writes on the calling thread. After a failed write the handle stays in the table, so the caller
// still has to abort it to close the file.
QCoro::Task<> DesktopPdfStore::writerAppend(qint64 handle, QByteArray bytes)
{
    QFile &file = openWriter(handle);
    if (file.write(bytes) != bytes.size()) ioFailure(file.errorString());
    co_return;
}

QCoro::Task<PdfVaultWriteResult> DesktopPdfStore::writerFinish(qint64 handle)
{
    // Called only for its exception: extract would give an empty node for an unknown handle, and
    // that node has no mapped value to move from.
    openWriter(handle);
    // Out of the table before anything can fail: the handle is spent either way.
    auto node = vault().writers.extract(handle);
    std::shared_ptr<QFile> file = std::move(node.mapped());
    co_return co_await offThread<PdfVaultWriteResult>([file] {
        // The order matters: flush hands Qt's own buffer to the system, and only then can fsync
        // bring those bytes to the disk. The digest is read after closing.
        if (!file->flush()) ioFailure(file->errorString());
        syncFile(*file);
        const QString path = file->fileName();
        file->close();
        return digestOf(path);
    });
}

QCoro::Task<> DesktopPdfStore::writerAbort(qint64 handle, bool deleteFile)
{
    // An unknown or already finished handle is no error here, so clean-up code may abort without
    // checking first.
    auto node = vault().writers.extract(handle);
    if (node.empty()) co_return;
    std::unique_ptr<QFile> file = std::move(node.mapped());
    const QString path = file->fileName();
    file->close();
    if (deleteFile && QFileInfo::exists(path)) QFile::remove(path);
}

// Gives the reader a copy of its own in the view area, to be handed back to closeView. The
// original can then be replaced or deleted while the copy is being read.
QCoro::Task<PdfVaultView> DesktopPdfStore::openView(QString path)
{
    if (!QFileInfo(path).isFile()) ioFailure(QStringLiteral("missing file"));
    const PdfVaultRoots roots = resolveRoots();
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    // Four 32-bit words are 16 bytes, so 32 hex digits. Two views of one document therefore get
    // separate copies.
    const QByteArray name = QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
    const QString copy = roots.viewTmp + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".pdf");
    co_return co_await offThread<PdfVaultView>([path, copy] {
        QFile source(path);
        if (!source.copy(copy)) ioFailure(source.errorString());
        // Opened once to find out now, and not in the reader, that the copy can be read.
        QFile check(copy);
        if (!check.open(QIODevice::ReadOnly)) ioFailure(check.errorString());
        return PdfVaultView{copy};
    });
}

QCoro::Task<> DesktopPdfStore::closeView(QString path)
{
    // Done at once: a reader that let go of its copy finds it gone.
    const PdfVaultRoots roots = resolveRoots();
    deleteCopyIn(path, roots.viewTmp);
    co_return;
}

// Bad characters are replaced before trimming, so a leading tab stays as an underscore while
// leading spaces vanish. "a/b:c " becomes "a_b_c", and a name of spaces alone becomes "document".
QString DesktopPdfStore::sanitiseExportName(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        const bool bad = c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c);
        clean.append(bad ? QLatin1Char('_') : c);
    }
    clean = clean.trimmed();
    return clean.isEmpty() ? QStringLiteral("document") : clean;
}

// Names that come out the same after cleaning share one target, so a later export replaces the
// earlier copy.
QCoro::Task<QString> DesktopPdfStore::prepareExport(QString name, QString sourcePath)
{
    const PdfVaultRoots roots = resolveRoots();
    const QString target = roots.exportTmp + QLatin1Char('/') + sanitiseExportName(name) + QStringLiteral(".pdf");
    co_return co_await offThread<QString>([sourcePath, target] {
        copyReplacing(sourcePath, target);
        return target;
    });
}

QCoro::Task<> DesktopPdfStore::discardExport(QString path)
{
    const PdfVaultRoots roots = resolveRoots();
    co_await offThread<bool>([path, folder = roots.exportTmp] {
        deleteCopyIn(path, folder);
        return true;
    });
}

QCoro::Task<PdfVaultWriteResult> DesktopPdfStore::encryptExisting(QString targetPath, QString sourcePath)
{
    co_return co_await offThread<PdfVaultWriteResult>([targetPath, sourcePath] {
        const QString temporary = targetPath + QStringLiteral(".tmp");
        copyReplacing(sourcePath, temporary);
        {
            QFile copied(temporary);
            // ReadWrite leaves the content as it is, whereas WriteOnly alone would truncate the
            // copy.
            if (!copied.open(QIODevice::ReadWrite)) ioFailure(copied.errorString());
            syncFile(copied);
        }
        // QFile::rename does not overwrite, so the old target must be gone before the rename.
        if (QFileInfo::exists(targetPath) && !QFile::remove(targetPath))
            ioFailure(QStringLiteral("Could not replace ") + targetPath);
        if (!QFile::rename(temporary, targetPath)) {
            QFile::remove(temporary);
            ioFailure(QStringLiteral("Could not rename ") + temporary);
        }
        DesktopPdfStore::syncFolder(QFileInfo(targetPath).absolutePath());
        return digestOf(targetPath);
    });
}

void DesktopPdfStore::syncFolder(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: a folder that cannot be opened or synced raises nothing, as the file itself is
    // already in place.
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

QCoro::Task<> DesktopPdfStore::deleteFile(QString path)
{
    co_await offThread<bool>([path] {
        const QFileInfo info(path);
        // exists() follows links and is false for a link whose target is gone; isSymLink() lets
        // such a link be deleted too.
        if ((info.exists() || info.isSymLink()) && !QFile::remove(path)) ioFailure(QStringLiteral("Could not delete ") + path);
        return true;
    });
}

void DesktopPdfStore::resetForTests(std::optional<QString> supportFolder)
{
    VaultState &state = vault();
    // Dropping the entries destroys the QFile objects, which closes them; the files stay on the
    // disk.
    state.writers.clear();
    state.roots.reset();
    state.supportOverride = std::move(supportFolder);
}
