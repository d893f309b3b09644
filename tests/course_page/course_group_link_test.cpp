// Doubt group links come from the service: which messenger they belong to,
// and that only web and messenger addresses ever reach the desktop.
#include "screens/course_detail/course_group_link.h"
#include "support/recording_launcher.h"
#include "utils/links/link_launcher.h"

#include <gtest/gtest.h>

namespace course_group_link_test {

class GroupLinks : public ::testing::Test {
protected:
    void SetUp() override { previous = LinkLauncher::setInstance(&launcher); }
    void TearDown() override { LinkLauncher::setInstance(previous); }
    RecordingLauncher launcher;
    LinkLauncher *previous = nullptr;
};

TEST_F(GroupLinks, KnowsTheMessengerOfALink)
{
    using course_group_link::Kind;
    const struct {
        const char *link;
        Kind kind;
    } cases[] = {
        {"https://t.me/ssc_doubts", Kind::telegram},
        {"https://T.ME/ssc_doubts", Kind::telegram},
        {"https://telegram.me/joinchat/abc", Kind::telegram},
        {"https://ssc.t.me/", Kind::telegram},
        {"https://ssc.telegram.me/", Kind::plain}, // only the short host's subdomains
        {"https://chat.whatsapp.com/Invite123", Kind::whatsapp},
        {"https://WA.me/919800000000", Kind::whatsapp},
        {"https://whatsapp.com/", Kind::plain},
        {"https://t.me.example.com/", Kind::plain},
        {"https://evilt.me/", Kind::plain},
        {"t.me/ssc_doubts", Kind::plain},
        {"", Kind::plain},
        {"https://forum.example.org/x", Kind::plain},
    };
    for (const auto &c : cases) EXPECT_EQ(course_group_link::kindOf(QString::fromUtf8(c.link)), c.kind) << c.link;
}

TEST_F(GroupLinks, OpensOnlyWebAddresses)
{
    const struct {
        const char *link;
        bool opens;
    } cases[] = {
        {"https://t.me/ssc_doubts", true},
        {"http://forum.example.org/group", true},
        {"tg://join?invite=abc", false},
        {"whatsapp://chat?code=abc", false},
        {"HTTPS://chat.whatsapp.com/Invite", true},
        {"t.me/ssc_doubts", false},                  // no scheme
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"smb://server/share", false},
        {"data:text/html,<script>x</script>", false},
        {"mailto:team@example.org", false},
        {"tel:+919800000000", false},
        {"ftp://example.org/x", false},
        {"https:///nohost", false},
        {"https://user:pass@t.me/x", false},
        {"", false},
        {"   ", false},
        {"http://exa mple.org/", false},
    };
    for (const auto &c : cases) {
        launcher.launched.clear();
        EXPECT_EQ(course_group_link::open(QString::fromUtf8(c.link)), c.opens) << c.link;
        EXPECT_EQ(launcher.launched.size(), c.opens ? 1 : 0) << c.link;
    }
    // The desktop declining is a failure too.
    launcher.openAll = false;
    launcher.opens = false;
    EXPECT_FALSE(course_group_link::open(QStringLiteral("https://t.me/ssc_doubts")));
}

TEST_F(GroupLinks, RowsNameTheirMessenger)
{
    const QVariantMap telegram = course_group_link::row({QStringLiteral("SSC Doubts"), QStringLiteral("https://t.me/x")}, false);
    EXPECT_EQ(telegram.value("subtitle").toString(), QStringLiteral("Telegram \u00b7 Tap to join"));
    EXPECT_EQ(telegram.value("accessibleName").toString(), QStringLiteral("Join SSC Doubts on Telegram"));
    EXPECT_DOUBLE_EQ(telegram.value("tint").toDouble(), 0.12);
    const QVariantMap plain = course_group_link::row({QStringLiteral("Circle"), QStringLiteral("https://example.org")}, true);
    EXPECT_EQ(plain.value("subtitle").toString(), QStringLiteral("Tap to join"));
    EXPECT_EQ(plain.value("accessibleName").toString(), QStringLiteral("Join Circle"));
    EXPECT_DOUBLE_EQ(plain.value("tint").toDouble(), 0.18);
}

} // namespace course_group_link_test
