/*
 * Checks typed values, removal, clearing and what reaches the JSON file on disk, working through
 * the manager and on the store directly. The store is one instance for the whole process, so a
 * write through one manager is seen by the next. Setting the file path, even to the same path,
 * stands for a restart: the reads after it come from the file. The later tests put a second
 * writer, an unparsable file and an unwritable path under that same store.
 */
#include "persistence/preference_store.h"
#include "persistence/shared_preference_manager.h"
#include "support/test_env.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The sandbox is declared before the manager, so it is built first and destroyed last, and the
// manager lives wholly inside it.
class Preferences : public testing::Test {
protected:
    test_env::Sandbox sandbox;
    SharedPreferenceManager prefs;
};

TEST_F(Preferences, MissingKeysReadAsDefaults)
{
    EXPECT_EQ(prefs.getString("nothing"), "");
    EXPECT_EQ(prefs.getInt("nothing"), 0);
    EXPECT_FALSE(prefs.getBool("nothing"));
    EXPECT_FALSE(prefs.containsKey("nothing"));
}

TEST_F(Preferences, KindsRoundTripAndSurviveARestart)
{
    EXPECT_TRUE(prefs.setString("name", "Asha"));
    // This is 2^53 + 1, which a double cannot hold: going through one would give back
    // 9007199254740992. The check after the reload therefore fails if the file keeps the number as
    // a plain double.
    EXPECT_TRUE(prefs.setInt("big", 9007199254740993LL));
    EXPECT_TRUE(prefs.setBool("flag", true));
    PreferenceStore::setFilePath(sandbox.file("preferences.json")); // a fresh load from disk
    EXPECT_EQ(prefs.getString("name"), "Asha");
    EXPECT_EQ(prefs.getInt("big"), 9007199254740993LL);
    EXPECT_TRUE(prefs.getBool("flag"));
}

TEST_F(Preferences, ReadingAnotherKindFails)
{
    prefs.setInt("n", 5);
    // A key of another kind throws instead of being converted, so 5 is read neither as "5" nor as
    // true. Only a missing key gives the default.
    EXPECT_THROW(prefs.getString("n"), PreferenceTypeError);
    EXPECT_THROW(prefs.getBool("n"), PreferenceTypeError);
}

TEST_F(Preferences, SettingNoTextRemovesTheKey)
{
    prefs.setString("k", "v");
    EXPECT_TRUE(prefs.setString("k", std::nullopt));
    EXPECT_FALSE(prefs.containsKey("k"));
    EXPECT_EQ(prefs.getString("k"), "");
}

TEST_F(Preferences, ClearKeepsOnlyTheDeviceKeysWithTheirKinds)
{
    prefs.setInt("glassTunedTier", 2);
    prefs.setBool("glassFrost", true);
    // Stored as a double through the store itself, so that the type check at the end shows whether
    // clearing keeps the kind as well as the number.
    PreferenceStore::instance().set("glassBenchmark", 41.5);
    PreferenceStore::instance().set("glassEffects", QStringList{"a"}); // a kind clear does not restore
    prefs.setString("userId", "u1");
    EXPECT_TRUE(prefs.clear());
    QStringList keys = PreferenceStore::instance().keys();
    // Sorted so that the comparison does not depend on the order in which the store lists its
    // keys.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"glassBenchmark", "glassFrost", "glassTunedTier"}));
    EXPECT_EQ(prefs.getInt("glassTunedTier"), 2);
    EXPECT_TRUE(prefs.getBool("glassFrost"));
    EXPECT_EQ(PreferenceStore::instance().value("glassBenchmark").typeId(), QMetaType::Double);
}

TEST_F(Preferences, ClearWithoutDeviceKeysLeavesAnEmptyStore)
{
    prefs.setString("userId", "u1");
    prefs.clear();
    EXPECT_TRUE(PreferenceStore::instance().keys().isEmpty());
}

// Another instance of the program writing the same file in its own way: read
// it whole, change it, put it back atomically.
void writeAsAnotherInstance(const QString &path, const std::function<void(QJsonObject &)> &change)
{
    // The file must already exist, so a test sets at least one key before calling this. A failed
    // ASSERT here ends only this helper; the calling test goes on.
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
    in.close();
    change(root);
    QSaveFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(out.commit());
}

TEST_F(Preferences, TwoInstancesWritingOneFileKeepEachOthersKeys)
{
    const QString path = PreferenceStore::instance().filePath();
    // Three keys for three fates: one the other writer leaves alone, one it removes and one it
    // changes.
    prefs.setString("ours", "1");
    prefs.setString("removedThere", "x");
    prefs.setString("changedThere", "old");
    writeAsAnotherInstance(path, [](QJsonObject &root) {
        root.insert("theirs", QJsonObject{{"type", "string"}, {"value", "2"}});
        root.insert("changedThere", QJsonObject{{"type", "string"}, {"value", "new"}});
        root.remove("removedThere");
    });
    // This instance writes again: what the other wrote stays.
    prefs.setString("oursLater", "3");
    PreferenceStore::setFilePath(path);
    EXPECT_EQ(prefs.getString("ours"), "1");
    EXPECT_EQ(prefs.getString("oursLater"), "3");
    EXPECT_EQ(prefs.getString("theirs"), "2");
    EXPECT_EQ(prefs.getString("changedThere"), "new");
    EXPECT_FALSE(prefs.containsKey("removedThere"));
    // A key changed in both: the later write wins.
    writeAsAnotherInstance(path, [](QJsonObject &root) {
        root.insert("ours", QJsonObject{{"type", "string"}, {"value", "theirs"}});
    });
    prefs.setString("ours", "mine");
    PreferenceStore::setFilePath(path);
    EXPECT_EQ(prefs.getString("ours"), "mine");
    EXPECT_EQ(prefs.getString("theirs"), "2");
}

TEST_F(Preferences, TwoManagersShareOneStore)
{
    SharedPreferenceManager().setString("k", "v");
    EXPECT_EQ(SharedPreferenceManager().getString("k"), "v");
}

TEST_F(Preferences, ACorruptFileIsMovedAsideNotLost)
{
    const QString path = sandbox.file("broken.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    // Closed before the store is pointed at the path, so that the text is on disk when it is read.
    f.close();
    PreferenceStore::setFilePath(path);
    EXPECT_TRUE(PreferenceStore::instance().keys().isEmpty());
    const QStringList aside = QDir(sandbox.path()).entryList({"broken.json.corrupt-*"});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(sandbox.file(aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{not json");
    EXPECT_TRUE(prefs.setString("k", "v")); // the store keeps working
}

TEST_F(Preferences, AFailedWriteIsReported)
{
    // /proc lets no program create directories, not even root, so the write fails whichever user
    // runs the test.
    const QString unwritable = "/proc/zolvani-no-such-dir/prefs.json";
    PreferenceStore::setFilePath(unwritable);
    EXPECT_FALSE(prefs.setString("k", "v"));
    EXPECT_FALSE(prefs.clear());
}

} // namespace
