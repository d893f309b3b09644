// The entry rules of the phone-number screen and the texts the sign-in
// steps build from the entered account.
#include "screens/onboarding/sign_in_rules.h"

#include <gtest/gtest.h>

using namespace sign_in_rules;

namespace {

// Checks the sign-in rules as plain function calls, without a service, a clock or a screen. One
// parameterised test runs over a table of entries and compares the detected kind, the validity and
// the normalised digits. Two further tests cover the SignInRules calls, which tidy whitespace
// first, and the number and countdown texts.
struct EntryCase {
    const char *text;
    EntryType type;
    // Independent of the kind: 5876543210 is detected as a phone number and is still invalid.
    bool valid;
    const char *digits; // what the check is made with; "" for none
};

class EntryRules : public testing::TestWithParam<EntryCase> {};

} // namespace

TEST_P(EntryRules, KindValidityAndDigits)
{
    const EntryCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(detectEntryType(text), c.type);
    EXPECT_EQ(isValidEntry(text), c.valid);
    // Only phone rows have digits to compare. A number that normalisedMobile() refuses yields no
    // value, which is compared as an empty text.
    if (c.type == EntryType::phone)
        EXPECT_EQ(normalisedMobile(text).value_or(QString()), QString::fromLatin1(c.digits));
}

// A prefix helps only if ten digits starting with 6 to 9 remain. 09876543210 loses its 0 and
// passes, while 0123456789 would be left with nine digits and fails.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryRules,
    testing::Values(
        EntryCase{"", EntryType::none, false, ""},
        EntryCase{"9876543210", EntryType::phone, true, "9876543210"},
        EntryCase{"6000000000", EntryType::phone, true, "6000000000"},
        EntryCase{"7123456789", EntryType::phone, true, "7123456789"},
        EntryCase{"8123456789", EntryType::phone, true, "8123456789"},
        // Prefixes: +91, 91 and 0 are dropped before the ten digits.
        EntryCase{"+919876543210", EntryType::phone, true, "9876543210"},
        EntryCase{"919876543210", EntryType::phone, true, "9876543210"},
        EntryCase{"09876543210", EntryType::phone, true, "9876543210"},
        // Ten digits must start with 6 to 9.
        EntryCase{"5876543210", EntryType::phone, false, ""},
        EntryCase{"+915876543210", EntryType::phone, false, ""},
        EntryCase{"0123456789", EntryType::phone, false, ""},
        // Too short, too long, a prefix the rule does not know.
        EntryCase{"987654321", EntryType::phone, false, ""},
        EntryCase{"98765432101", EntryType::phone, false, ""},
        EntryCase{"+929876543210", EntryType::phone, false, ""},
        EntryCase{"++919876543210", EntryType::email, false, ""},
        // Hyphens or brackets make the text an e-mail address, and an invalid one.
        EntryCase{"98765-43210", EntryType::email, false, ""},
        EntryCase{"(987)6543210", EntryType::email, false, ""},
        EntryCase{"asha@example.com", EntryType::email, true, ""},
        EntryCase{"Asha.Verma+exam@Example.CO.IN", EntryType::email, true, ""},
        EntryCase{"asha@example", EntryType::email, false, ""},
        EntryCase{"asha@example.c", EntryType::email, false, ""},
        EntryCase{"@example.com", EntryType::email, false, ""},
        EntryCase{"asha", EntryType::email, false, ""}));

TEST(EntryRulesQml, TrimsAndDropsWhitespace)
{
    // Blanks inside the text go as well as those around it, so a number pasted in groups becomes
    // ten plain digits.
    EXPECT_EQ(SignInRules::withoutWhitespace(QStringLiteral(" 98765 43210\t\n")), QStringLiteral("9876543210"));
    EXPECT_EQ(SignInRules::entryType(QStringLiteral("  9876543210 ")), SignInRules::Phone);
    // Blanks alone count as no entry, not as an invalid e-mail address.
    EXPECT_EQ(SignInRules::entryType(QStringLiteral("   ")), SignInRules::None);
    EXPECT_TRUE(SignInRules::isValidEntry(QStringLiteral(" asha@example.com ")));
}

TEST(SignInTexts, MobileGroupingAndCountdown)
{
    // Only the ten-digit number is split five and five and given +91. The eight-digit text and -1
    // come back unchanged from both functions.
    const struct {
        const char *digits, *grouped, *international;
    } mobiles[] = {
        {"9876543210", "98765 43210", "+91 98765 43210"},
        {"98765432", "98765432", "98765432"},
        {"-1", "-1", "-1"},
    };
    for (const auto &m : mobiles) {
        EXPECT_EQ(groupedMobile(QString::fromLatin1(m.digits)), QString::fromLatin1(m.grouped));
        EXPECT_EQ(internationalMobile(QString::fromLatin1(m.digits)), QString::fromLatin1(m.international));
    }

    // Minutes and seconds take two digits each: 125 is 2 * 60 + 5, so 02:05. Negative values are
    // held at 00:00.
    const struct {
        int seconds;
        const char *text;
    } counts[] = {{60, "01:00"}, {59, "00:59"}, {30, "00:30"}, {5, "00:05"}, {0, "00:00"}, {-3, "00:00"}, {125, "02:05"}};
    // The seconds are added to the failure message to show which row broke.
    for (const auto &c : counts) EXPECT_EQ(countdownText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}
