// The tour's account deletion: from the profile's "Delete my account",
// Continue sends the code to the sample number, the code taken deletes the
// account and the phone-number screen shows.
#include "tour/tour_fixture.h"

namespace tour_test {

TEST_F(Tour, DeletingTheAccountByOtp)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(tapUntilShown(QStringLiteral("profile"), named("barEntry6"), named("profileAppearance")));
    ASSERT_TRUE(scrollUntilShown(QStringLiteral("delete-row"), QPointF(240, 400), named("profileDeleteAccount")));
    ASSERT_TRUE(tapUntilShown(QStringLiteral("delete-page"), named("profileDeleteAccount"), named("deleteContinue")));
    ASSERT_TRUE(tapUntil(QStringLiteral("otp-sent"), named("deleteContinue"),
                         [&] { return requestsTo("POST", "/api/users/me/delete/send-otp") > 0 && shows(lettered("9876543210")); }));
    ASSERT_TRUE(waitFor(QStringLiteral("otp-boxes"), [&] { return shows(named("deleteOtpField")); }));
    ASSERT_TRUE(type(QStringLiteral("2468")));
    ASSERT_TRUE(tapUntil(QStringLiteral("deleted"), named("deleteConfirm"),
                         [&] { return requestsTo("POST", "/api/users/me/delete/verify-otp") > 0 && shows(named("entry_input_field")); }));
}

} // namespace tour_test
