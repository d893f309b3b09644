// The PDF file store on a temporary support folder.
#include "pdf_fixture.h"

#include <QCryptographicHash>

namespace pdf_vault_test {

using pdf_fixture::readFile;
using pdf_fixture::writeFile;

// Each test points the store at a temporary support folder of its own and drives it through
// PdfVaultChannel, where test_env::wait turns a call into its result or a thrown
// PdfVaultException. The tests follow a file through the store: the areas are made, writers fill
// and seal files under numbered handles, and copies for reading or export are made from a stored
// file and removed again. The checks look at the disk as well as at the returned values.
class PdfVault : public testing::Test {
protected:
    QTemporaryDir support;
    PdfVaultRoots roots;
    void SetUp() override
    {
        // Has to come before roots(), because the areas are expected below the path given here.
        DesktopPdfStore::resetForTests(support.path());
        roots = test_env::wait(PdfVaultChannel::roots());
    }
    // Runs before `support` is destroyed, so the store is reset while the temporary folder still
    // exists.
    void TearDown() override { DesktopPdfStore::resetForTests(); }

};

TEST_F(PdfVault, MakesItsFiveAreasBelowTheSupportFolder)
{
    const QString base = support.path() + QStringLiteral("/pdf_store");
    // The braces fill PdfVaultRoots by position, so the order of its fields matters here.
    EXPECT_EQ(roots, (PdfVaultRoots{base + "/pinned", base + "/cache", base + "/view_tmp", base + "/export_tmp",
                                    base + "/legacy"}));
    for (const QString &area : {roots.pinned, roots.cache, roots.viewTmp, roots.exportTmp, roots.legacy})
        EXPECT_TRUE(QFileInfo(area).isDir()) << area.toStdString();
}

TEST_F(PdfVault, WritersResumeAppendAndSeal)
{
    const QString path = roots.cache + QStringLiteral("/a.zve.part");
    writeFile(path, QByteArray(1000, 'x'));
    // Resuming a 1000-byte file reports 1000 and keeps it, opening it without resume cuts it to 0,
    // and resuming with no file starts at 0.
    struct Case {
        bool resume;
        bool exists;
        qint64 existing;
    } cases[] = {{true, true, 1000}, {false, true, 0}, {true, false, 0}};
    for (const Case &c : cases) {
        // Sets the file up anew for each case, since the case before may have emptied it.
        if (c.exists) writeFile(path, QByteArray(1000, 'x'));
        else QFile::remove(path);
        const PdfVaultWriter writer = test_env::wait(PdfVaultChannel::writerOpen(path, c.resume));
        EXPECT_EQ(writer.existingLength, c.existing);
        // With false the abort leaves the bytes on disk, which the size check below relies on.
        test_env::wait(PdfVaultChannel::writerAbort(writer.handle, false));
        EXPECT_EQ(QFileInfo(path).size(), c.existing);
    }

    // Both writers are open at once, so their handles must differ for appends to reach the right
    // file.
    const PdfVaultWriter first = test_env::wait(PdfVaultChannel::writerOpen(roots.cache + "/b", false));
    const PdfVaultWriter second = test_env::wait(PdfVaultChannel::writerOpen(roots.cache + "/c", false));
    EXPECT_NE(first.handle, second.handle);
    test_env::wait(PdfVaultChannel::writerAppend(first.handle, "ab"));
    test_env::wait(PdfVaultChannel::writerAppend(first.handle, "c"));
    const PdfVaultWriteResult sealed = test_env::wait(PdfVaultChannel::writerFinish(first.handle));
    EXPECT_EQ(sealed.length, 3);
    // The digest covers the appended chunks in order as one stream: "ab" and then "c" give the
    // lowercase hex hash of "abc", with length 3.
    EXPECT_EQ(sealed.sha256, QString::fromLatin1(QCryptographicHash::hash("abc", QCryptographicHash::Sha256).toHex()));
    try {
        test_env::wait(PdfVaultChannel::writerAppend(first.handle, "d"));
        ADD_FAILURE() << "a finished writer took more bytes";
    } catch (const PdfVaultException &e) {
        EXPECT_EQ(e.code(), QStringLiteral("BAD_HANDLE"));
        EXPECT_EQ(e.message(), QStringLiteral("unknown writer handle"));
        EXPECT_EQ(e.text(), QStringLiteral("PdfVaultException(BAD_HANDLE: unknown writer handle)"));
    }
    test_env::wait(PdfVaultChannel::writerAbort(first.handle, true)); // not open: nothing
    // With true the abort also deletes the unfinished file.
    test_env::wait(PdfVaultChannel::writerAbort(second.handle, true));
    EXPECT_FALSE(QFileInfo::exists(roots.cache + "/c"));

    writeFile(roots.cache + "/source.pdf", "abc");
    // Importing the same three bytes must report the same length and digest as the writer did,
    // keep the source, and leave no .tmp file beside the target.
    const PdfVaultWriteResult imported =
        test_env::wait(PdfVaultChannel::encryptExisting(roots.pinned + "/t.zve", roots.cache + "/source.pdf"));
    EXPECT_EQ(imported.length, sealed.length);
    EXPECT_EQ(imported.sha256, sealed.sha256);
    EXPECT_TRUE(QFileInfo::exists(roots.cache + "/source.pdf"));
    EXPECT_FALSE(QFileInfo::exists(roots.pinned + "/t.zve.tmp"));
}

TEST_F(PdfVault, ReadingAndExportCopiesStayInTheirAreas)
{
    const QString stored = roots.pinned + QStringLiteral("/s.zve");
    writeFile(stored, "%PDF-1.4 body");
    const PdfVaultView view = test_env::wait(PdfVaultChannel::openView(stored));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/view_tmp/[0-9a-f]{32}\\.pdf$")).match(view.path).hasMatch());
    EXPECT_EQ(readFile(view.path), readFile(stored));
    // Every opening gets a new random name, so closing one view cannot remove the copy another is
    // reading.
    EXPECT_NE(test_env::wait(PdfVaultChannel::openView(stored)).path, view.path);
    try {
        test_env::wait(PdfVaultChannel::openView(roots.pinned + "/none.zve"));
        ADD_FAILURE() << "a missing file gave a reading copy";
    } catch (const PdfVaultException &e) {
        EXPECT_EQ(e.error(), PdfVaultError::ioError);
        EXPECT_EQ(e.text(), QStringLiteral("PdfVaultException(IO_ERROR: missing file)"));
    }

    // Outer spaces are trimmed, then separators, reserved characters and tabs become underscores:
    // "  a/b:c?  " gives "a/b:c?" and then "a_b_c_". A blank name falls back to "document", and
    // ".." just gains the ending.
    const std::pair<const char *, const char *> names[] = {
        {"  a/b:c?  ", "a_b_c_.pdf"}, {"   ", "document.pdf"}, {"Notes \"ch1\" <x>|*\\", "Notes _ch1_ _x____.pdf"},
        {"..", "...pdf"}, {"tab\there", "tab_here.pdf"}};
    for (const auto &[name, file] : names) {
        const QString copy = test_env::wait(PdfVaultChannel::prepareExport(QString::fromUtf8(name), stored));
        EXPECT_EQ(copy, roots.exportTmp + QLatin1Char('/') + QString::fromUtf8(file)) << name;
        EXPECT_EQ(readFile(copy), readFile(stored));
    }

    // A path handed back from outside is deleted only when it is one of the store's copies.
    const QString outside = support.path() + QStringLiteral("/precious.pdf");
    writeFile(outside, "keep me");
    test_env::wait(PdfVaultChannel::discardExport(outside));
    test_env::wait(PdfVaultChannel::closeView(outside));
    // Starts inside view_tmp, but the two steps up lead to precious.pdf in the support folder, so
    // comparing the start of the path would not be enough.
    test_env::wait(PdfVaultChannel::closeView(roots.viewTmp + QStringLiteral("/../../precious.pdf")));
    // The stored file lies inside the store, yet in the pinned area, so it is not a copy to
    // discard.
    test_env::wait(PdfVaultChannel::discardExport(stored));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(stored));
    test_env::wait(PdfVaultChannel::closeView(view.path));
    EXPECT_FALSE(QFileInfo::exists(view.path));
    // This copy was made by the blank name in the table above.
    test_env::wait(PdfVaultChannel::discardExport(roots.exportTmp + "/document.pdf"));
    EXPECT_FALSE(QFileInfo::exists(roots.exportTmp + "/document.pdf"));

    // Nested folders make the wipe prove that it removes whole trees and not just files.
    QDir(roots.viewTmp).mkpath(QStringLiteral("nested/deeper"));
    test_env::wait(PdfVaultChannel::wipeTemps());
    EXPECT_TRUE(QDir(roots.viewTmp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(QDir(roots.exportTmp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(QFileInfo::exists(stored));
}

} // namespace pdf_vault_test
