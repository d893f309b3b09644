/*
 * Sorts a doubt group link by its host, decides whether it may be opened, and builds the row that
 * shows it. kindOf only picks the look of the row, while openable alone decides what open may pass
 * to the launcher. The two are independent, so a link shown as plain can still open if it is a web
 * address. Nothing is kept between calls.
 */
#include "screens/course_detail/course_group_link.h"

#include "utils/links/link_launcher.h"

namespace course_group_link {

namespace {
// Hosts are lowercased before they are compared with these, so a new entry must be in lower case.
const QString telegramShortHost = QStringLiteral("t.me");
const QString telegramLongHost = QStringLiteral("telegram.me");
const QString whatsappGroupHost = QStringLiteral("chat.whatsapp.com");
const QString whatsappShortHost = QStringLiteral("wa.me");
} // namespace

Kind kindOf(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) return Kind::plain;
    const QString host = url.host().toLower();
    // A link written without a scheme parses as a bare path with no host, so it counts as plain.
    if (host.isEmpty()) return Kind::plain;
    // The added dot admits subdomains but not a longer name that merely ends in the same letters.
    if (host == telegramShortHost || host == telegramLongHost || host.endsWith(QLatin1Char('.') + telegramShortHost))
        return Kind::telegram;
    if (host == whatsappGroupHost || host == whatsappShortHost) return Kind::whatsapp;
    return Kind::plain;
}

QUrl openable(const QString &link)
{
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty()) return {};
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // Text before an @ is user info, not the host, though it can read like one, so such
        // addresses are refused.
        if (url.host().isEmpty() || !url.userInfo().isEmpty()) return {};
        return url;
    }
    // A messenger's own scheme (tg:, whatsapp:) is not handed to the desktop:
    // its groups have web addresses.
    return {};
}

bool open(const QString &link)
{
    const QUrl url = openable(link);
    if (!url.isValid()) return false;
    return LinkLauncher::instance().launch(url, true);
}

QVariantMap row(const DoubtGroup &group, bool dark)
{
    const Kind kind = kindOf(group.link);
    // A plain link leaves kindName and colour empty, and the texts below then leave the messenger
    // out: "Tap to join" instead of "Telegram · Tap to join".
    QString kindName;
    QString colour;
    QString glyph = QStringLiteral("groups");
    if (kind == Kind::telegram) {
        kindName = QStringLiteral("Telegram");
        colour = QStringLiteral("#229ED9");
        glyph = QStringLiteral("send");
    } else if (kind == Kind::whatsapp) {
        kindName = QStringLiteral("WhatsApp");
        colour = QStringLiteral("#25D366");
        glyph = QStringLiteral("chat");
    }
    QVariantMap map;
    map.insert(QStringLiteral("name"), group.name);
    map.insert(QStringLiteral("link"), group.link);
    map.insert(QStringLiteral("kind"), kindName);
    map.insert(QStringLiteral("colour"), colour); // empty: the page's own ink
    map.insert(QStringLiteral("glyph"), glyph);
    map.insert(QStringLiteral("tint"), dark ? 0.18 : 0.12);
    map.insert(QStringLiteral("subtitle"),
               kindName.isEmpty() ? QStringLiteral("Tap to join") : kindName + QStringLiteral(" \u00b7 Tap to join"));
    map.insert(QStringLiteral("accessibleName"),
               QStringLiteral("Join ") + group.name + (kindName.isEmpty() ? QString() : QStringLiteral(" on ") + kindName));
    return map;
}

} // namespace course_group_link
