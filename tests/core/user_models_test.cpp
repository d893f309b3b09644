/*
 * Checks how user, category and zone records are read from JSON: which missing keys get defaults,
 * which wrong kinds throw and which are passed over. The two user records are read side by side
 * because they differ in key names and in defaults. Categories appear on their own, inside a user
 * and under a main category, and a list item of the wrong kind is treated differently in the last
 * two.
 */
#include "model/user/user_models.h"
#include "utils/json/json_reader.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that does not parse becomes an empty object without any error, so a typing mistake in a
// test's JSON acts like {}.
QJsonObject obj(const char *json) { return QJsonDocument::fromJson(json).object(); }

// For a missing number the details record gives -1 and the login record 0, so code handling both
// cannot use one value for "not given". Missing zones differ too: no value in the first, an empty
// set in the second.
TEST(UserRecords, MissingNumbersDifferBetweenTheTwoRecords)
{
    const UserDetailsData details = UserDetailsData::fromJson(obj(R"({"id":"u1"})"));
    EXPECT_EQ(details.mobile, -1);
    EXPECT_EQ(details.stateId, -1);
    EXPECT_EQ(details.cityId, -1);
    EXPECT_EQ(details.otpVerify, QJsonValue(""));
    EXPECT_FALSE(details.userZones);

    const UserDetailModel login = UserDetailModel::fromJson(obj(R"({"user_id":"u1"})"));
    EXPECT_EQ(login.mobile, 0);
    EXPECT_EQ(login.stateId, 0);
    EXPECT_EQ(login.cityId, 0);
    EXPECT_TRUE(login.userZones.isEmpty());
}

TEST(UserRecords, NumbersAndTextsAreStrict)
{
    // A number written with a fraction of zero is still a whole number, but the same digits in
    // quotes are refused.
    EXPECT_EQ(UserDetailsData::fromJson(obj(R"({"mobile":9876543210.0})")).mobile, 9876543210LL);
    EXPECT_THROW(UserDetailsData::fromJson(obj(R"({"mobile":"9876543210"})")), json::JsonTypeError);
    EXPECT_THROW(UserDetailsData::fromJson(obj(R"({"first_name":5})")), json::JsonTypeError);
    EXPECT_THROW(UserDetailsData::fromJson(obj(R"({"email_verified":"yes"})")), json::JsonTypeError);
    EXPECT_THROW(GetUserDetailsResponse::fromJson(obj(R"({"state":200,"data":[1]})")), json::JsonTypeError);
}

TEST(UserRecords, LoginModelReadsAliases)
{
    const UserDetailModel m =
        UserDetailModel::fromJson(obj(R"({"user_id":"u","token_id":"t2","profile_pic":"p.png"})"));
    EXPECT_EQ(m.token, "t2");
    EXPECT_EQ(m.profile, "p.png");
    const UserDetailModel n = UserDetailModel::fromJson(obj(R"({"token":"t1","token_id":"t2"})"));
    EXPECT_EQ(n.token, "t1");
    // A fallback of the wrong kind beside a good first key is never read.
    const UserDetailModel o = UserDetailModel::fromJson(
        obj(R"({"token":"t1","token_id":7,"profile":"a.png","profile_pic":{"x":1}})"));
    EXPECT_EQ(o.token, "t1");
    EXPECT_EQ(o.profile, "a.png");
    // With no token beside it the fallback is read, and then its kind matters.
    EXPECT_THROW(UserDetailModel::fromJson(obj(R"({"token_id":7})")), json::JsonTypeError);
}

TEST(UserRecords, CategoriesSkipNonObjectsAndNeedAList)
{
    // The 5 is skipped and the two objects remain. An object in place of the list gives no
    // categories at all, without throwing.
    const auto d = UserDetailsData::fromJson(obj(R"({"categories":[{"cat_id":"a"},5,{"cat_id":"b"}]})"));
    ASSERT_TRUE(d.categories);
    EXPECT_EQ(d.categories->size(), 2);
    EXPECT_FALSE(UserDetailsData::fromJson(obj(R"({"categories":{"cat_id":"a"}})")).categories);
}

TEST(CategoryItem, ReadsAliasesAndTextForms)
{
    // A numeric id is turned into text, and cat_name and logo are read as the name and the image.
    const CategoryItem c = CategoryItem::fromJson(obj(R"({"cat_id":12,"cat_name":"SSC CGL","logo":"l.png"})"));
    EXPECT_EQ(c.id, "12");
    EXPECT_EQ(c.name, "SSC CGL");
    EXPECT_EQ(c.image, "l.png");
    EXPECT_FALSE(c.hasServerId());
    EXPECT_EQ(CategoryItem::fromJson(obj(R"({"id":"x"})")).image, std::nullopt);
}

TEST(CategoryItem, ServerIdIsExactly24HexDigits)
{
    // Both letter cases count. The three refused ids are one digit short, one digit long, and of
    // the right length but ending in "g".
    const struct {
        const char *id;
        bool server;
    } cases[] = {{"65a1b2c3d4e5f60718293a4b", true}, {"65A1B2C3D4E5F60718293A4B", true},
                 {"65a1b2c3d4e5f60718293a4", false}, {"65a1b2c3d4e5f60718293a4bc", false},
                 {"65a1b2c3d4e5f60718293a4g", false}};
    for (const auto &c : cases) {
        CategoryItem item;
        item.id = c.id;
        EXPECT_EQ(item.hasServerId(), c.server) << c.id;
    }
}

TEST(CategoryItem, EqualityByIdAndJsonKeys)
{
    CategoryItem a{"1", "A", "m", std::nullopt}, b{"1", "B", "n", QString("x")};
    EXPECT_EQ(a, b);
    // Equal items must hash alike, or a QSet or QHash would keep both. Only the id may therefore
    // feed the hash, since the other fields differ here.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(a.toJson().keys(), (QStringList{"cat_id", "category_name", "image", "main_cat_id"}));
    // A missing image is written as null and its key is kept.
    EXPECT_TRUE(a.toJson().value("image").isNull());
}

TEST(MainCategoryItem, ChildrenKeepTheirOwnMainIdOrTakeTheParents)
{
    const MainCategoryItem m = MainCategoryItem::fromJson(
        obj(R"({"main_cat_id":"M","main_category":"SSC","categories":[{"cat_id":"a"},{"cat_id":"b","main_cat_id":"X"}]})"));
    EXPECT_EQ(m.name, "SSC");
    ASSERT_EQ(m.categories.size(), 2);
    EXPECT_EQ(m.categories[0].mainCategoryId, "M");
    EXPECT_EQ(m.categories[1].mainCategoryId, "X");
    // Stricter than the user's own categories, which skip an item that is not an object.
    EXPECT_THROW(MainCategoryItem::fromJson(obj(R"({"categories":[1]})")), json::JsonTypeError);
}

TEST(UserZones, ShapesAreForgiving)
{
    EXPECT_TRUE(userZonesFromJson(QJsonDocument::fromJson("[1]").array()).isEmpty());
    // P2 and P3 are dropped as empty and null, while the 0 of P4 becomes "0". The courses list and
    // the unknown scope are left out, but the empty live_tests object is kept, which makes two
    // scopes.
    const UserZones z = userZonesFromJson(obj(
        R"({"packages":{"P1":"Z1","P2":"","P3":null,"P4":0},"courses":[1],"unknown":{"a":"b"},"live_tests":{}})"));
    ASSERT_EQ(z.scopes.size(), 2);
    EXPECT_EQ(z.scopes[0].first, ZoneScope::package);
    EXPECT_EQ(*z.find(ZoneScope::package), (ZoneChoices{{"P1", "Z1"}, {"P4", "0"}}));
    EXPECT_TRUE(z.find(ZoneScope::liveTest)->isEmpty());
    // A scope that was not read gives a null pointer, unlike one that was read empty, so test the
    // result before using it.
    EXPECT_EQ(z.find(ZoneScope::course), nullptr);
}

TEST(ZoneScope, FixedTexts)
{
    // The same scope is spelled differently for each use: plural with an underscore as a key, with
    // a hyphen as a type, with a space as a label. The texts cannot stand in for one another.
    EXPECT_EQ(zone_scope::userZonesKey(ZoneScope::studyPlan), "study_plans");
    EXPECT_EQ(zone_scope::type(ZoneScope::liveTest), "live-test");
    EXPECT_EQ(zone_scope::label(ZoneScope::studyPlan), "study plan");
    EXPECT_EQ(zone_scope::toString(ZoneScope::course), "ZoneScope.course");
}

} // namespace
