/*
 * Checks the signed-in user's record, token, exam names and zones as one helper keeps them in
 * memory and on disk. Each test saves through the helper and reads back either at once or after a
 * restart, which drops the helper's instance but leaves the sandbox files in place. The saves of
 * the user and the token, and the log out, are tasks that must be waited for before their results
 * are checked. The revision counter tells when the user has changed in a way that matters, so
 * several tests follow it step by step.
 */
#include "support/coro_wait.h"
#include "persistence/preference_store.h"
#include "persistence/shared_preference_manager.h"
#include "persistence/user_data_helper.h"
#include "support/test_env.h"
#include "utils/logging/logging_manager.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Some fields are uneven on purpose: the first name has outer spaces to show trimming, and the
// first category differs from the exam type in case and by a trailing space, to show how loosely
// the two are matched.
UserDetailsData user(const QString &id = "u1")
{
    UserDetailsData u;
    u.userId = id;
    u.firstName = " Asha ";
    u.lastName = "Verma";
    u.email = "asha@example.com";
    u.mobile = 9876543210LL;
    u.profile = "https://img.example/a.png";
    u.state = "Bihar";
    u.city = "Patna";
    u.stateId = 4;
    u.cityId = 40;
    u.examType = "SSC CGL";
    u.categories = QList<CategoryItem>{{"c1", "ssc cgl ", "m", std::nullopt}, {"c2", "SSC CHSL", "m", std::nullopt}};
    u.language = "hi";
    return u;
}

class UserStore : public testing::Test {
protected:
    // Fetches the instance on every call. A reference kept across restart() would still point at
    // the instance that was dropped.
    UserDataHelper &helper() { return UserDataHelper::getInstance(); }
    void restart() { UserDataHelper::resetInstance(); }
    test_env::Sandbox sandbox;
    SharedPreferenceManager prefs;
};

TEST_F(UserStore, FirstStartWithAnEmptyStore)
{
    test_env::wait(helper().loaded());
    EXPECT_FALSE(helper().isUserLoggedIn());
    EXPECT_EQ(helper().revision(), 0);
    EXPECT_TRUE(helper().zones().isEmpty());
    // With no user the name is a single space and not an empty text, so isEmpty() does not tell
    // that nobody is signed in.
    EXPECT_EQ(helper().getUserName(), " ");
}

TEST_F(UserStore, TheSessionSurvivesARestart)
{
    test_env::wait(helper().saveUserData(user()));
    test_env::wait(helper().saveAuthToken(QString("tok-123")));
    helper().saveSelectedExamNames({"SSC CGL", "SSC CHSL"});
    UserZones zones;
    zones.at(ZoneScope::package).insert("P1", "Z1");
    helper().saveUserZones(zones);

    // From here on the values can come only from what was stored.
    restart();
    test_env::wait(helper().loaded());
    ASSERT_TRUE(helper().isUserLoggedIn());
    // A start that finds a stored user stands at 1, where the start with an empty store stands at
    // 0.
    EXPECT_EQ(helper().revision(), 1);
    const UserDetailsData &u = *helper().user();
    EXPECT_EQ(u.firstName, "Asha");
    EXPECT_EQ(u.mobile, 9876543210LL);
    EXPECT_EQ(u.profile, "https://img.example/a.png");
    EXPECT_EQ(u.language, "hi");
    ASSERT_TRUE(u.categories);
    EXPECT_EQ(u.categories->size(), 2);
    EXPECT_EQ(helper().getPackageZone("P1"), "Z1");
    EXPECT_EQ(helper().selectedExamNames(), (QStringList{"SSC CGL", "SSC CHSL"}));
    EXPECT_EQ(test_env::wait(helper().getAuthToken()), "tok-123");
}

TEST_F(UserStore, TheTokenNeverReachesThePreferenceFile)
{
    test_env::wait(helper().saveAuthToken(QString("tok-secret")));
    QFile file(PreferenceStore::instance().filePath());
    // The test saves no preference itself, so the file may not exist, and failing to open it is no
    // error.
    if (file.open(QIODevice::ReadOnly)) EXPECT_FALSE(file.readAll().contains("tok-secret"));
    EXPECT_FALSE(prefs.containsKey("authToken"));
    const QFileInfo secret(sandbox.file("secrets/authToken"));
    ASSERT_TRUE(secret.exists());
    // Masks out the read and write bits of group and others and expects none of them set. The
    // owner's bits are not looked at.
    EXPECT_EQ(secret.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(UserStore, RevisionChangesOnlyWithTheSignature)
{
    test_env::wait(helper().saveUserData(user()));
    ASSERT_EQ(helper().revision(), 1);
    test_env::wait(helper().saveUserData(user()));
    EXPECT_EQ(helper().revision(), 1);
    // Email and mobile are outside the signature, while city and gender are part of it. The
    // counter goes 1 for the first save, 1 for the same user again, 1 for a new email and mobile,
    // 2 for the new city and 3 for the gender.
    UserDetailsData emailOnly = user();
    emailOnly.email = "other@example.com";
    emailOnly.mobile = 9000000000LL;
    test_env::wait(helper().saveUserData(emailOnly));
    EXPECT_EQ(helper().revision(), 1);
    UserDetailsData moved = user();
    moved.city = "Gaya";
    test_env::wait(helper().saveUserData(moved));
    EXPECT_EQ(helper().revision(), 2);
    // Copied from the user saved last and not from user(), so the gender is the only difference
    // the helper sees.
    UserDetailsData extras = moved;
    extras.gender = "F";
    test_env::wait(helper().saveUserData(extras));
    EXPECT_EQ(helper().revision(), 3);
}

TEST_F(UserStore, PictureRules)
{
    UserDetailsData blankProfile = user();
    // A profile of spaces counts as missing, so profilePic takes its place, trimmed.
    blankProfile.profile = "   ";
    blankProfile.profilePic = " https://img.example/b.png ";
    test_env::wait(helper().saveUserData(blankProfile));
    EXPECT_EQ(helper().user()->profile, "https://img.example/b.png");
    EXPECT_EQ(prefs.getString("profilePicture"), "https://img.example/b.png");

    // Same user id with both pictures blank: the picture saved before is kept.
    UserDetailsData noPicture = user();
    noPicture.profile = " ";
    noPicture.profilePic = "";
    test_env::wait(helper().saveUserData(noPicture));
    EXPECT_EQ(helper().user()->profile, "https://img.example/b.png");
    EXPECT_EQ(prefs.getString("profilePicture"), "https://img.example/b.png");

    // Under another id the earlier picture is not carried over, and the blank profile stays as it
    // came, one space.
    test_env::wait(helper().saveUserData([&] { auto u = noPicture; u.userId = "u2"; return u; }()));
    EXPECT_EQ(helper().user()->profile, " ");
}

TEST_F(UserStore, ExamsAgreeWithTheExamType)
{
    test_env::wait(helper().saveUserData(user()));
    EXPECT_EQ(helper().currentExams().size(), 2);
    // The label uses the first category's name untrimmed: "ssc cgl " followed by " +1" gives the
    // two spaces.
    EXPECT_EQ(helper().examsLabel(), "ssc cgl  +1");

    UserDetailsData other = user();
    // "Railway" matches none of the user's categories, so the list of exams is empty and the names
    // fall back to the exam type alone.
    other.examType = "Railway";
    test_env::wait(helper().saveUserData(other));
    EXPECT_TRUE(helper().currentExams().isEmpty());
    EXPECT_EQ(helper().currentExamNames(), QStringList{"Railway"});
}

TEST_F(UserStore, SelectedNamesCountWhenTheyAgree)
{
    // An empty exam type accepts the selected names, "bank po" agrees with one of them whatever
    // its case, and "NDA" agrees with none and so stands alone.
    const struct {
        QString examType;
        QStringList expected;
    } cases[] = {{"", {"Bank PO", "SSC CGL"}}, {"bank po", {"Bank PO", "SSC CGL"}}, {"NDA", {"NDA"}}};
    for (const auto &c : cases) {
        UserDetailsData u = user();
        // Without this the user's own categories could supply the names instead of the selection.
        u.categories.reset();
        u.examType = c.examType;
        test_env::wait(helper().saveUserData(u));
        helper().saveSelectedExamNames({"Bank PO", "SSC CGL"});
        EXPECT_EQ(helper().currentExamNames(), c.expected) << c.examType.toStdString();
    }
}

TEST_F(UserStore, ExamsLabel)
{
    EXPECT_EQ(UserDataHelper::examsLabelFor({"A", "B", "C"}), "A +2");
    EXPECT_EQ(UserDataHelper::examsLabelFor({"A"}), "A");
    EXPECT_EQ(UserDataHelper::examsLabelFor({}), "");
}

TEST_F(UserStore, MergeReplacesWholeScopes)
{
    UserZones start;
    start.at(ZoneScope::package).insert("P1", "Z1");
    start.at(ZoneScope::course).insert("C1", "Z3");
    helper().saveUserZones(start);
    UserZones update;
    update.at(ZoneScope::package).insert("P2", "Z9");
    // A scope named in the update is replaced whole, so P1 goes when P2 comes. The course scope is
    // not in the update and stays.
    helper().mergeUserZones(update);
    EXPECT_EQ(*helper().zones().find(ZoneScope::package), (ZoneChoices{{"P2", "Z9"}}));
    EXPECT_EQ(*helper().zones().find(ZoneScope::course), (ZoneChoices{{"C1", "Z3"}}));
    helper().saveZone("L1", ZoneScope::liveTest, "Z2");
    restart();
    EXPECT_EQ(helper().getZone(ZoneScope::liveTest, "L1"), "Z2");
    // P1 is still gone after the restart, so the merge reached the disk too.
    EXPECT_EQ(helper().getZone(ZoneScope::package, "P1"), std::nullopt);
}

TEST_F(UserStore, LogOutKeepsDeviceKeysAndCountsOnce)
{
    prefs.setInt("glassTunedTier", 1);
    test_env::wait(helper().saveUserData(user()));
    test_env::wait(helper().saveAuthToken(QString("tok")));
    const int before = helper().revision();
    test_env::wait(helper().logOutUser());
    EXPECT_EQ(helper().revision(), before + 1);
    EXPECT_EQ(PreferenceStore::instance().keys(), QStringList{"glassTunedTier"});
    EXPECT_EQ(test_env::wait(helper().getAuthToken()), "");
    // Nobody is signed in by now, so the second log out leaves the counter alone.
    test_env::wait(helper().logOutUser());
    EXPECT_EQ(helper().revision(), before + 1);
    restart();
    EXPECT_FALSE(helper().isUserLoggedIn());
}

TEST_F(UserStore, UnreadableStoredJsonNeverStopsTheLoad)
{
    prefs.setString("selectedExams", "not json");
    prefs.setString("userZones", "{broken");
    prefs.setString("userId", "u9");
    // Valid JSON of the wrong shape, a list, beside the two texts above that do not parse.
    prefs.setString("userProfileExtras", "[1,2]");
    restart();
    test_env::wait(helper().loaded());
    EXPECT_TRUE(helper().isUserLoggedIn());
    ASSERT_TRUE(helper().user());
    EXPECT_EQ(helper().user()->userId, "u9");
    EXPECT_TRUE(helper().selectedExamNames().isEmpty());
    EXPECT_TRUE(helper().zones().isEmpty());
    // Loading reads; it writes nothing over what it could not read.
    EXPECT_EQ(prefs.getString("selectedExams"), "not json");
    EXPECT_EQ(prefs.getString("userZones"), "{broken");
}

TEST_F(UserStore, AStoreOfTheWrongKindStartsSignedOut)
{
    // Reading a number as text throws PreferenceTypeError. The load has to take that as no user
    // instead of passing it on to the caller.
    prefs.setInt("userId", 5);
    restart();
    test_env::wait(helper().loaded());
    EXPECT_FALSE(helper().isUserLoggedIn());
}

} // namespace
