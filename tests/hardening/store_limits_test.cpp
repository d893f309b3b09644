// Numbers out of range in JSON, and the preference store's file handling:
// leftovers of a killed write, unique move-aside names, a move-aside that
// fails.
#include "model/channel/chat_models.h"
#include "persistence/preference_store.h"
#include "response/base/get_my_basic_response.h"
#include "response/onboarding/account_responses.h"
#include "support/test_env.h"
#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

namespace store_limits_test {

// A literal that fails to parse gives an empty object, so a typo in the JSON shows up as a missing
// key and not as a parse error.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(json).object(); }

TEST(JsonIntegers, OutOfRangeNumbersFailAsATypeError)
{
    // Each reader of an integer, with numbers a 64-bit integer cannot hold.
    const std::vector<std::function<void(const QJsonObject &)>> readers = {
        [](const QJsonObject &o) { json::optInt(o, QStringLiteral("n")); },
        [](const QJsonObject &o) { json::integer(o, QStringLiteral("n")); },
        [](const QJsonObject &o) { json::optWholeInt(o, QStringLiteral("n")); },
    };
    // The signed 64-bit range ends near 9.223e18, so 9.3e18 lies just past it, and 1e19 would fit
    // only an unsigned integer.
    for (const char *number : {"1e300", "-1e300", "9.3e18", "-9.3e18", "1e19"}) {
        // The number is spliced in as text so that it passes through the JSON parser, as it would
        // in a service's answer.
        const QJsonObject o = object(QStringLiteral("{\"n\":%1}").arg(QLatin1String(number)).toUtf8());
        // Without this check a value that was dropped or read as text could also throw, and the
        // type error below would prove nothing about the range.
        ASSERT_TRUE(o.value(QStringLiteral("n")).isDouble()) << number;
        for (const auto &read : readers) EXPECT_THROW(read(o), json::JsonTypeError) << number;
    }
    EXPECT_THROW(Reaction::fromJson(object(R"({"emoji":"x","count":1e300})")), json::JsonTypeError);
    EXPECT_THROW(GetMyBasicResponse::fromJson(object(R"({"state":1e300})")), json::JsonTypeError);

    // The edges that do fit still read.
    EXPECT_EQ(json::optInt(object(R"({"n":9007199254740992})"), QStringLiteral("n")), 9007199254740992ll);
    EXPECT_EQ(json::optInt(object(R"({"n":-9.2e18})"), QStringLiteral("n")), qint64(-9.2e18));
    // The fraction is cut off, not rounded: 12.9 reads as 12.
    EXPECT_EQ(json::optInt(object(R"({"n":12.9})"), QStringLiteral("n")), 12);
    // 2^63 is exact as a double but one more than the largest qint64. That largest value itself
    // rounds up to 2^63 as a double, so a plain "not greater than max" comparison would let this
    // one through. The lower edge, -2^63, is exactly the minimum and must be accepted.
    EXPECT_FALSE(json::truncatedInteger(9223372036854775808.0).has_value());
    EXPECT_EQ(json::truncatedInteger(-9223372036854775808.0), std::numeric_limits<qint64>::min());
}

class PreferenceFilesTest : public testing::Test {
protected:
    // Runs before m_dir is removed, so no store bound to this folder is carried into the next
    // test.
    void TearDown() override { PreferenceStore::resetInstance(); }
    QString path() const { return m_dir.filePath(QStringLiteral("preferences.json")); }
    QStringList filesLike(const QString &pattern) const
    {
        return QDir(m_dir.path()).entryList({pattern}, QDir::Files | QDir::Hidden);
    }
    // ASSERT_TRUE needs a function returning void, and its failure leaves only this helper, not
    // the test that called it.
    static void writeFile(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    test_env::Sandbox sandbox;
    QTemporaryDir m_dir;
};

TEST_F(PreferenceFilesTest, TheTemporaryFileOfAKilledWriteIsCleanedAtTheNextStart)
{
    writeFile(path(), R"({"userId":{"type":"string","value":"u1"}})");
    writeFile(path() + QStringLiteral(".aB3dE9"), R"({"userId":{"type":"str)"); // cut off mid-write
    // Shares the prefix of the leftover above, so a cleanup that went by the prefix alone would
    // delete it too.
    writeFile(m_dir.filePath(QStringLiteral("preferences.json.notes")), "kept: not a temporary name");
    PreferenceStore::setFilePath(path());
    EXPECT_EQ(PreferenceStore::instance().value(QStringLiteral("userId")).toString(), QStringLiteral("u1"));
    EXPECT_EQ(filesLike(QStringLiteral("preferences.json.*")), QStringList{QStringLiteral("preferences.json.notes")});
    EXPECT_TRUE(PreferenceStore::instance().set(QStringLiteral("k"), 1));
    // A completed write leaves no temporary file of its own behind either.
    EXPECT_EQ(filesLike(QStringLiteral("preferences.json.*")), QStringList{QStringLiteral("preferences.json.notes")});
}

TEST_F(PreferenceFilesTest, CorruptFilesAreMovedAsideUnderNamesThatNeverCollide)
{
    // Three corrupt files in a row, within the same millisecond or not.
    for (int i = 0; i < 3; ++i) {
        // The digit makes each file's bytes different, so a moved file that replaced an earlier
        // one would be missed in the set below.
        writeFile(path(), "{ corrupt " + QByteArray::number(i));
        // Setting the same path again has to make the next instance() read the file afresh;
        // otherwise just the first corrupt file would be moved.
        PreferenceStore::setFilePath(path());
        EXPECT_TRUE(PreferenceStore::instance().keys().isEmpty());
    }
    const QStringList aside = filesLike(QStringLiteral("preferences.json.corrupt-*"));
    ASSERT_EQ(aside.size(), 3) << aside.join(' ').toStdString();
    QSet<QByteArray> contents;
    for (const QString &name : aside) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        contents.insert(f.readAll());
    }
    EXPECT_EQ(contents, (QSet<QByteArray>{"{ corrupt 0", "{ corrupt 1", "{ corrupt 2"}));
}

TEST_F(PreferenceFilesTest, AFailedMoveAsideRefusesTheWriteAndTheFileIsNeverOverwritten)
{
    writeFile(path(), "{ corrupt and precious");
    // An immutable folder: nothing in it can be renamed or created, even by root.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_dir.path()}) != 0)
        GTEST_SKIP() << "chattr is not available here";
    // The store first meets the corrupt file with the folder already locked, so its attempt to
    // move the file must fail.
    PreferenceStore::setFilePath(path());
    const bool written = PreferenceStore::instance().set(QStringLiteral("k"), QStringLiteral("v"));
    // The lock is lifted before anything is checked, because QTemporaryDir could not delete an
    // immutable folder.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_dir.path()});

    EXPECT_FALSE(written);
    EXPECT_TRUE(filesLike(QStringLiteral("preferences.json.corrupt-*")).isEmpty());
    // Even once the folder is writable again, this run never writes over it.
    EXPECT_FALSE(PreferenceStore::instance().set(QStringLiteral("k"), QStringLiteral("w")));
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{ corrupt and precious"));
}

} // namespace store_limits_test
