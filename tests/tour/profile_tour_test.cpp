// The tour's profile tab: the appearance turned dark from its sheet, the
// content language turned to Hindi, and the terms behind the menu.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, TheProfileAppearanceLanguageAndTerms)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(tapUntilShown(QStringLiteral("profile"), named("barEntry6"), named("profileAppearance")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("appearance"), named("profileAppearance"), named("themeMode_dark")));
    ASSERT_TRUE(tapUntil(QStringLiteral("dark"), lettered("Dark"), [&] { return !shows(named("themeMode_dark")); }));
    ASSERT_TRUE(waitFor(QStringLiteral("dark-tile"), [&] { return shows(lettered("Dark")); }));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("language-row"), QPointF(240, 400), named("profileLanguage")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("language"), named("profileLanguage"), named("languageRow1")));
    ASSERT_TRUE(tapUntil(QStringLiteral("hindi"), named("languageRow1"),
                         [&] { return requestsTo("POST", "/api/users/update-user") > 0 && shows(lettered("Language changed to Hindi")); }));
    ASSERT_TRUE(backToShell(QStringLiteral("language-left")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("terms-row"), QPointF(240, 400), named("profileTerms")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("terms"), named("profileTerms"), lettered("Last updated: January 1, 2025")));
}

} // namespace tour_test
