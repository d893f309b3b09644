// The sign-up form's rules, place-name matching and the map's geometry.
#include "screens/onboarding/india_map_geometry.h"
#include "screens/onboarding/sign_up_rules.h"

#include "support/test_paths.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace sign_up_rules_test {

// One row of the rule table: `field` picks the rule function, `input` is the typed text and
// `error` the exact message. A null `error` means the input is accepted, because QString treats
// null and empty as equal when comparing.
struct FieldCase {
    const char *field;
    QString input;
    QString error;
};

// Runs the rule that belongs to the row's field name. The email rule also gets an address that
// counts as already registered, so its duplicate check can be reached without a service.
QString errorOf(const FieldCase &c)
{
    const QString field = QString::fromLatin1(c.field);
    if (field == QLatin1String("name")) return sign_up_rules::nameError(c.input);
    if (field == QLatin1String("mobile")) return sign_up_rules::mobileError(c.input);
    if (field == QLatin1String("email")) return sign_up_rules::emailError(c.input, QStringLiteral("taken@example.com"));
    if (field == QLatin1String("password")) return sign_up_rules::passwordError(c.input);
    // Any name not matched above ends here, so a misspelt field name in a row is checked as a
    // referral code.
    return sign_up_rules::referralError(c.input);
}

// Builds a state with numbered districts for the matching tests. District ids start at id * 100 +
// 1: state 4 with "Pune Rural" and "Pune" gets 401 and 402, so a district's id can't be mistaken
// for its position in the list.
StateCityData state(qint64 id, const QString &name, QStringList cities = {})
{
    StateCityData s;
    s.id = id;
    s.name = name;
    qint64 next = id * 100;
    for (const QString &city : cities) {
        CityData c;
        c.id = ++next;
        c.name = city;
        s.cityList << c;
    }
    return s;
}

} // namespace sign_up_rules_test

TEST(SignUpRules, EachInputGivesTheFirstBrokenRule)
{
    using sign_up_rules_test::FieldCase;
    const FieldCase cases[] = {
        {"name", QStringLiteral("   "), QStringLiteral("Enter your full name")},
        {"name", QStringLiteral("A."), QStringLiteral("Enter at least 2 letters")},
        {"name", QStringLiteral("Mary-Ann O'Neil"), QString()},
        {"name", QStringLiteral("R2 D2"), QStringLiteral("Use letters, spaces and . ' - only")},
        {"name", QStringLiteral("Ästrid"), QStringLiteral("Use letters, spaces and . ' - only")},
        {"mobile", QString(), QStringLiteral("Enter your mobile number")},
        {"mobile", QStringLiteral("5123456789"), QStringLiteral("Enter a 10-digit number starting with 6–9")},
        {"mobile", QStringLiteral("9123456780"), QString()},
        {"email", QStringLiteral(" "), QStringLiteral("Enter your email address")},
        {"email", QStringLiteral("asha@"), QStringLiteral("Enter a valid email address")},
        {"email", QStringLiteral(" Taken@Example.com "), QStringLiteral("This email is already registered. Use another email")},
        {"email", QStringLiteral("new@example.com"), QString()},
        {"password", QString(), QStringLiteral("Create a password")},
        {"password", QStringLiteral("abc defg"), QStringLiteral("Password can't contain spaces")},
        {"password", QStringLiteral("abcde"), QStringLiteral("Use at least 6 characters")},
        {"password", QStringLiteral("abcdef"), QString()},
        {"password", QString(64, QLatin1Char('x')), QString()},
        {"password", QString(65, QLatin1Char('x')), QStringLiteral("Use 64 characters or fewer")},
        {"referral", QString(), QString()},
        {"referral", QStringLiteral(" ab "), QStringLiteral("Referral codes have at least 4 characters")},
        {"referral", QStringLiteral("ABCD"), QString()},
    };
    // EXPECT keeps the loop going after a mismatch, so one run reports all the rows that differ,
    // with their field and input.
    for (const FieldCase &c : cases)
        EXPECT_EQ(sign_up_rules_test::errorOf(c), c.error) << c.field << " '" << c.input.toStdString() << "'";
}

TEST(SignUpRules, MobileInputKeepsTenDigitsOfAPastedNumber)
{
    // The digits are 919123456780, twelve of them, and the last ten are kept. The leading 0 in the
    // next check goes the same way.
    EXPECT_EQ(sign_up_rules::filteredMobileInput(QStringLiteral("+91 91234 56780")), QStringLiteral("9123456780"));
    EXPECT_EQ(sign_up_rules::filteredMobileInput(QStringLiteral("09123456780")), QStringLiteral("9123456780"));
    // Letters are dropped, but the leading 91 stays: with ten digits or fewer it may be the start
    // of the number itself and not a country code.
    EXPECT_EQ(sign_up_rules::filteredMobileInput(QStringLiteral("91a2b")), QStringLiteral("912"));
    EXPECT_EQ(sign_up_rules::formattedMobile(9123456780), QStringLiteral("+91 91234 56780"));
    // A value that is not a ten-digit number comes back as plain digits, without the prefix or
    // grouping.
    EXPECT_EQ(sign_up_rules::formattedMobile(-1), QStringLiteral("-1"));
}

TEST(SignUpRules, EmailChipsFollowTheTypedLocalPart)
{
    // The order of the four addresses is part of the check. Once an @ is typed, or while nothing
    // is typed, there is nothing to suggest.
    EXPECT_EQ(sign_up_rules::emailSuggestions(QStringLiteral("ash")),
              (QStringList{"ash@gmail.com", "ash@yahoo.com", "ash@outlook.com", "ash@hotmail.com"}));
    EXPECT_TRUE(sign_up_rules::emailSuggestions(QStringLiteral("ash@")).isEmpty());
    EXPECT_TRUE(sign_up_rules::emailSuggestions(QString()).isEmpty());
}

TEST(SignUpRules, PlaceNamesMatchExactlyThenByTableThenByPrefix)
{
    using sign_up_rules_test::state;
    // Case, spaces, digits and the word "District" all go, so different spellings of a place
    // reduce to one key. In the next check "&" becomes "and" for the same reason.
    EXPECT_EQ(sign_up_rules::normalizePlace(QStringLiteral("North 24 Parganas District")), QStringLiteral("northparganas"));
    EXPECT_EQ(sign_up_rules::normalizePlace(QStringLiteral("Jammu & Kashmir")), QStringLiteral("jammuandkashmir"));

    // The empty entry at the front stands where the list's placeholder does. It also makes the
    // position of each named state equal to its id, so the numbers expected below can be read off
    // this list.
    QList<StateCityData> states{StateCityData{}, state(1, "Jammu and Kashmir"), state(2, "Odisha"),
                                state(3, "Karnataka", {"Bengaluru Urban", "Pune Rural"}), state(4, "Maharashtra", {"Pune Rural", "Pune"}),
                                state(5, "Delhi")};
    // "Orissa" and "Odisha" share no useful prefix, so this match has to come from the table of
    // other names.
    EXPECT_EQ(sign_up_rules::matchState(states, QStringLiteral("Orissa")), 2);
    EXPECT_EQ(sign_up_rules::matchState(states, QStringLiteral("Jammu & Kashmir")), 1);
    EXPECT_EQ(sign_up_rules::matchState(states, QStringLiteral("NCT of Delhi")), 5);
    EXPECT_EQ(sign_up_rules::matchState(states, QStringLiteral("Atlantis")), -1);
    EXPECT_EQ(sign_up_rules::matchState(states, std::nullopt), -1);
    EXPECT_EQ(sign_up_rules::matchState(states, QStringLiteral("Select State")), -1) << "the placeholder never matches";

    // matchCity answers with a position in cityList, not an id: "Bengaluru" is a prefix of
    // "Bengaluru Urban", the entry at 0, whose id is 301.
    EXPECT_EQ(sign_up_rules::matchCity(states[3], {QStringLiteral("Bengaluru")}), 0);
    // The exact pass over every candidate comes before any prefix.
    EXPECT_EQ(sign_up_rules::matchCity(states[4], {QStringLiteral("Pune"), QStringLiteral("Haveli")}), 1);
    // The first candidate equals no district, but the second equals "Pune" at position 1, so a
    // failed first candidate must not end the search.
    EXPECT_EQ(sign_up_rules::matchCity(states[4], {QStringLiteral("Punekar"), QStringLiteral("Pune")}), 1);
    // Fewer than four letters only match exactly.
    EXPECT_EQ(sign_up_rules::matchCity(state(6, "X", {"Goalpara"}), {QStringLiteral("Goa")}), -1);
    EXPECT_EQ(sign_up_rules::matchCity(states[3], {}), -1);
}

TEST(SignUpRules, PeersLineNamesTwoAndCountsTheRest)
{
    // Builds a reply with `names` peers, the first called P and the others Q, and a separate
    // total. The two differ on purpose, since a reply can count more peers than it names.
    auto line = [](int names, qint64 count) {
        LocalPeersResponse peers;
        peers.count = count;
        for (int i = 0; i < names; ++i) peers.peers << LocalPeer{i == 0 ? QStringLiteral("P") : QStringLiteral("Q"), std::nullopt};
        return sign_up_rules::peersLine(peers, QStringLiteral("Bihar"));
    };
    EXPECT_EQ(line(1, 1), QStringLiteral("<b>P</b> from Bihar is preparing too"));
    EXPECT_EQ(line(2, 2), QStringLiteral("<b>P</b> and <b>Q</b> from Bihar are preparing too"));
    // The total includes the named peers: 14 less the 2 named leaves 12 others. In the next check
    // 2 less 1 leaves 1, which takes the singular "other" but still the verb "are".
    EXPECT_EQ(line(2, 14), QStringLiteral("<b>P</b>, <b>Q</b> and 12 others from Bihar are preparing too"));
    EXPECT_EQ(line(1, 2), QStringLiteral("<b>P</b> and 1 other from Bihar are preparing too"));
    // Without a name there is no line at all, even though the total is 5.
    EXPECT_EQ(line(0, 5), QString());
    // The line carries its own bold markup, so a peer's name has to be escaped before it is put
    // in; otherwise the name's text would be read as a tag.
    LocalPeersResponse hostile;
    hostile.count = 1;
    hostile.peers << LocalPeer{QStringLiteral("<img src=x>"), std::nullopt};
    EXPECT_FALSE(sign_up_rules::peersLine(hostile, QStringLiteral("Bihar")).contains(QStringLiteral("<img")));
}

TEST(IndiaMapGeometry, StateTableCameraAndSpokes)
{
    EXPECT_EQ(india_map::stateNames().size(), 36);
    // An old state name finds the same point as the current one. An unknown name, as in the last
    // of these checks, gives an empty optional and not a default point.
    EXPECT_EQ(india_map::coordinatesOfState(QStringLiteral("Orissa")), (LatLng{20.5, 84.8}));
    EXPECT_EQ(india_map::coordinatesOfState(QStringLiteral("Odisha")), (LatLng{20.5, 84.8}));
    EXPECT_EQ(india_map::coordinatesOfState(QStringLiteral("Jammu Kashmir")), india_map::coordinatesOfState(QStringLiteral("Jammu & Kashmir")));
    EXPECT_FALSE(india_map::coordinatesOfState(QStringLiteral("Atlantis")));

    const india_map::Camera whole = india_map::cameraFor(std::nullopt, false);
    EXPECT_EQ(whole, (india_map::Camera{22.5, 82.5, 1}));
    // The test point lies 10 degrees north and east of the whole-country centre. The state camera
    // goes 7 of the 10 (22.5 to 29.5) and the district camera 8.5 (82.5 to 91.0), so the camera
    // leans towards the place without centring on it, and more so for a district.
    const india_map::Camera state = india_map::cameraFor(LatLng{32.5, 92.5}, false);
    EXPECT_DOUBLE_EQ(state.latitude, 29.5);
    EXPECT_DOUBLE_EQ(state.zoom, 1.35);
    const india_map::Camera district = india_map::cameraFor(LatLng{32.5, 92.5}, true);
    EXPECT_DOUBLE_EQ(district.longitude, 91.0);
    EXPECT_DOUBLE_EQ(district.zoom, 1.7);

    // At zoom 1 the country's span fills 96 % of the smaller side.
    const india_map::Projection p(QSizeF(400, 400), whole);
    // The camera's own point lands in the middle of the view. Going 30.7 degrees north moves it up
    // by 0.96 * 400 = 384 pixels, to y = -184: screen y falls as latitude grows, and points
    // outside the view are not clamped.
    EXPECT_NEAR(p.toScreen(22.5, 82.5).x(), 200, 1e-9);
    EXPECT_NEAR(p.toScreen(22.5 + 30.7, 82.5).y(), 200 - 384, 1e-9);

    // Dots start 8 along the line, follow every 5 and stop before the last 16. A line of 16 leaves
    // no room for one; a line of 40 has its limit at 24.
    EXPECT_TRUE(india_map::dottedLine({0, 0}, {16, 0}).isEmpty());
    const QList<QPointF> dots = india_map::dottedLine({0, 0}, {40, 0});
    ASSERT_EQ(dots.size(), 4); // 8, 13, 18, 23 (< 24)
    EXPECT_DOUBLE_EQ(dots.first().x(), 8);
    EXPECT_DOUBLE_EQ(dots.last().x(), 23);

    const india_map::Outline &outline = india_map::outline();
    EXPECT_EQ(outline.border.size(), 428);
    EXPECT_FALSE(outline.islands.isEmpty());
    // In the outline x is the longitude and y the latitude. The bounds are a loose box around the
    // country, so swapped coordinates or a stray point would fall outside it.
    for (const QPointF &p : outline.border) {
        EXPECT_GT(p.x(), 67);
        EXPECT_LT(p.x(), 98);
        EXPECT_GT(p.y(), 6);
        EXPECT_LT(p.y(), 37);
    }
}

namespace sign_up_rules_test {

// QML compiled ahead of time (the program's own build) reads a method that
// returns a list of numbers (QList<int>) as one number: the state picker
// showed no rows at all. Methods offered to QML return such lists as
// variant lists; the type description the build writes says which do not.
TEST(QmlFacingMethods, ReturnListsOfNumbersAsVariantLists)
{
    // This reads a file the build writes, so the program has to be built before the test can run.
    // ASSERT stops here when it can't be opened, because the checks below need its text.
    QFile types(test_paths::binary("/qml/Zolvani/App.qmltypes"));
    ASSERT_TRUE(types.open(QIODevice::ReadOnly | QIODevice::Text)) << types.fileName().toStdString();
    const QString text = QString::fromUtf8(types.readAll());
    // Matches a whole Method block, allowing one level of braces inside it. Without that the match
    // would fail at the first nested Parameter block, and methods with parameters would go
    // unchecked.
    static const QRegularExpression method(QStringLiteral("Method \\{([^{}]*(?:\\{[^{}]*\\}[^{}]*)*)\\}"));
    static const QRegularExpression name(QStringLiteral("name: \"([^\"]+)\""));
    // The type has to start a line of its own. That passes over a parameter's type, which stands
    // inside the braces on the parameter's line, and finds the method's return type.
    static const QRegularExpression type(QStringLiteral("\\n\\s*type: \"([^\"]+)\""));
    static const QStringList numbers{"int", "uint", "double", "float", "qreal", "bool", "qlonglong", "qulonglong", "short"};
    QStringList offending;
    int methods = 0;
    for (auto it = method.globalMatch(text); it.hasNext();) {
        const QString body = it.next().captured(1);
        ++methods;
        // The method's own lines; a parameter stands on one line of its own.
        static const QRegularExpression returnsList(QStringLiteral("\\n\\s*isList: true"));
        if (!returnsList.match(body).hasMatch()) continue;
        // A method without a type line captures an empty string, which is not in the list. The
        // name captured is the first in the body, which is the method's own.
        if (numbers.contains(type.match(body).captured(1))) offending << name.match(body).captured(1);
    }
    // If the pattern stopped matching the file's layout, nothing would be collected and the check
    // below would pass without having looked at anything. The count rules that out.
    EXPECT_GT(methods, 100) << "the type description was read";
    EXPECT_TRUE(offending.isEmpty()) << offending.join(", ").toStdString();
}

} // namespace sign_up_rules_test
