// What the program hands to the desktop's link handler: web, mail and phone
// links only, a mail link without the parts that would attach a file or
// write to someone else, and a refused link logged without its query.
#include "support/recording_launcher.h"
#include "utils/links/link_launcher.h"
#include "utils/logging/logging_manager.h"

#include <gtest/gtest.h>

namespace desktop_links_test {

// Puts a RecordingLauncher behind the LinkLauncher singleton, so that what would reach the desktop
// ends up in a list the tests can compare. Both tests swap the recorder in with setInstance and
// put the previous launcher back before they end, because the recorder is a local object while the
// singleton outlives it. The second test swaps the log sink in the same way and inspects the
// single line a refusal writes.
TEST(DesktopLinks, HandsOnlyWebMailAndPhoneLinksInTheirSafeForm)
{
    const struct {
        const char *link;
        const char *handed; // null: refused
    } cases[] = {
        {"https://zolvani.com/offer?utm=1#top", "https://zolvani.com/offer?utm=1#top"},
        {"http://example.org/a", "http://example.org/a"},
        {"mailto:help@zolvani.com?subject=Refund&body=Hello%20team&attach=/home/u/.ssh/id_rsa",
         "mailto:help@zolvani.com?subject=Refund&body=Hello%20team"},
        {"mailto:help@zolvani.com?cc=other@example.org&bcc=x@example.org&Subject=Hi", "mailto:help@zolvani.com?subject=Hi"},
        {"mailto:help@zolvani.com?attachment=file:///etc/passwd", "mailto:help@zolvani.com"},
        {"mailto:help@zolvani.com", "mailto:help@zolvani.com"},
        {"tel:+919876543210", "tel:+919876543210"},
        {"tel:+91 120 456 7890?x=1", "tel:+91 120 456 7890"},
        {"tel:;phone-context=evil", nullptr},
        {"tel:+91 98765 43210%0A", nullptr}, // a line break after the number
        {"TEL:+919876543210", "tel:+919876543210"},
        {"MAILTO:help@zolvani.com?ATTACH=/etc/passwd&Subject=Hi", "mailto:help@zolvani.com?subject=Hi"},
        {"mailto:help@zolvani.com?subject=Hi&%61ttach=/etc/passwd", "mailto:help@zolvani.com?subject=Hi"},
        {"whatsapp://send?phone=+919876543210&text=hello", nullptr},
        {"tg://resolve?domain=zolvani", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"smb://server/share", nullptr},
        {"https:///nohost", nullptr},
        {"", nullptr},
    };
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    for (const auto &c : cases) {
        // The recorder is shared by the rows, so links handed over by an earlier row have to go
        // first.
        launcher.launched.clear();
        const QUrl url(QString::fromUtf8(c.link));
        const bool opened = LinkLauncher::instance().launch(url, true);
        EXPECT_EQ(opened, c.handed != nullptr) << c.link;
        EXPECT_EQ(LinkLauncher::instance().canLaunch(url), c.handed != nullptr) << c.link;
        // Compared after canLaunch has run too: if that question launched the link itself, the
        // join would hold it twice. The expected text goes through QUrl so that both sides are
        // normalised alike, and a refused row expects an empty list.
        EXPECT_EQ(launcher.launched.join(QLatin1Char(' ')), c.handed ? QUrl(QString::fromUtf8(c.handed)).toString() : QString())
            << c.link;
    }
    LinkLauncher::setInstance(previous);
}

TEST(DesktopLinks, ARefusedLinkIsLoggedWithoutItsQuery)
{
    // Declared before the sink, which captures it by reference.
    QStringList lines;
    const LoggingManager::Sink sink = LoggingManager::setSink([&](LogLevel, const QString &line) { lines << line; });
    RecordingLauncher launcher;
    LinkLauncher *previous = LinkLauncher::setInstance(&launcher);
    EXPECT_FALSE(LinkLauncher::instance().launch(QUrl(QStringLiteral("whatsapp://send?phone=+919876543210&text=hello#x"))));
    // Both globals are restored before the checks, since a failing ASSERT_EQ returns at once and
    // would leave them pointing at dead locals.
    LinkLauncher::setInstance(previous);
    LoggingManager::setSink(sink);
    EXPECT_TRUE(launcher.launched.isEmpty());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("whatsapp://send"))) << lines.first().toStdString();
    for (const char *part : {"phone", "hello", "#x"})
        EXPECT_FALSE(lines.first().contains(QString::fromUtf8(part))) << lines.first().toStdString();
}

} // namespace desktop_links_test
