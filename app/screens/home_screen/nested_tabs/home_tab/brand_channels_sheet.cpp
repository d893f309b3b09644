/*
 * Describes the brand's channel platforms and backs the sheet that lists the channels of one of
 * them. The namespace functions combine a fixed table of looks with the lists and links held in
 * BrandUtils, and format names and audience figures. The sheet state takes a platform key, copies
 * that platform's channels once, and derives its texts, colours and rows from the copy and the
 * table. A tap comes back as a row index and leaves through openChannelLink(), which records the
 * click before opening the link.
 */
#include "screens/home_screen/nested_tabs/home_tab/brand_channels_sheet.h"

#include "analytics/app_events.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_actions.h"
#include "utils/brand/brand_settings.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace brand_channels {

// The table is indexed by the enum's numeric value, so its entries must stay in the order of
// BrandChannelPlatform, and a new platform needs an entry at the matching position. The table is
// built on the first call and lives until the program ends, so the returned reference stays valid.
const PlatformLook &lookOf(BrandChannelPlatform platform)
{
    static const PlatformLook looks[] = {
        {QStringLiteral("youtube"), QStringLiteral("YouTube"), QColor(0xFF0000), {}, QStringLiteral("subscriber"),
         AppEventType::followYoutubeClick, QStringLiteral("smart_display")},
        {QStringLiteral("telegram"), QStringLiteral("Telegram"), QColor(0x229ED9), {}, QStringLiteral("subscriber"),
         AppEventType::followTelegramClick, QStringLiteral("send")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram"), QColor(0xD62976),
         {QStringLiteral("#FEDA75"), QStringLiteral("#FA7E1E"), QStringLiteral("#D62976"), QStringLiteral("#962FBF")},
         QStringLiteral("follower"), AppEventType::followInstagramClick, QStringLiteral("photo_camera")},
        {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp"), QColor(0x25D366), {}, QStringLiteral("follower"),
         AppEventType::followWhatsappClick, QStringLiteral("chat")},
    };
    return looks[int(platform)];
}

// The match is exact and case-sensitive. An unknown or empty key gives no value, which the sheet
// treats as having no platform.
std::optional<BrandChannelPlatform> platformOf(const QString &key)
{
    for (const BrandChannelPlatform p : {BrandChannelPlatform::youtube, BrandChannelPlatform::telegram,
                                         BrandChannelPlatform::instagram, BrandChannelPlatform::whatsapp})
        if (lookOf(p).key == key) return p;
    return std::nullopt;
}

QList<BrandChannel> channels(BrandChannelPlatform platform)
{
    switch (platform) {
    case BrandChannelPlatform::youtube: return BrandUtils::youtubeChannels;
    case BrandChannelPlatform::telegram: return BrandUtils::telegramChannels;
    case BrandChannelPlatform::instagram: return BrandUtils::instagramChannels;
    case BrandChannelPlatform::whatsapp: return BrandUtils::whatsappChannels;
    }
    // Reached only for a value outside the enum. As the switch has no default, compilers that
    // check enum switches can warn when a platform is added without a case.
    return {};
}

QString followLink(BrandChannelPlatform platform)
{
    switch (platform) {
    case BrandChannelPlatform::youtube: return BrandUtils::followYoutube.trimmed();
    case BrandChannelPlatform::telegram: return BrandUtils::followTelegram.trimmed();
    case BrandChannelPlatform::instagram: return BrandUtils::followInstagram.trimmed();
    case BrandChannelPlatform::whatsapp: return BrandUtils::followWhatsapp.trimmed();
    }
    return {};
}

// Either source is enough: a platform with just a follow link counts, and so does one with just
// channels.
bool isAvailable(BrandChannelPlatform platform) { return !channels(platform).isEmpty() || !followLink(platform).isEmpty(); }

QString millionsFigure(qint64 n)
{
    // The remainder is cut to hundredths of a million, 0 to 99, and padded to two digits. For
    // 2,030,000 that is 3, padded to "03", giving "2.03"; without the padding it would read "2.3".
    // Digits beyond that are dropped, not rounded, so 1,999,999 gives "1.99". For whole millions
    // both zeros go and no point is written.
    QString decimals = QStringLiteral("%1").arg((n % 1000000) / 10000, 2, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    return QString::number(n / 1000000) + (decimals.isEmpty() ? QString() : QStringLiteral(".") + decimals);
}

std::optional<QString> channelAudienceLabel(std::optional<double> count, const QString &noun)
{
    // Infinite and NaN counts must be turned away before the cast below, since converting them to
    // an integer is undefined.
    if (!count || !std::isfinite(*count) || *count <= 0) return std::nullopt;
    // A count past what 64 bits hold would wrap to a negative figure; no
    // channel has that audience, so it is read at the bound.
    const qint64 n = qint64(std::min(std::floor(*count), 9.0e18));
    QString figure;
    // Each tier cuts off digits instead of rounding, so a figure never reaches the next tier
    // early: 99,999 gives "99.9K" and 999,999 gives "999K", not "1000K".
    if (n < 1000) {
        figure = QString::number(n);
    } else if (n < 100000) {
        // The tenth of a thousand is shown only when it is not zero: 1,999 gives "1.9K", while
        // 2,050 gives "2K".
        const qint64 hundreds = (n % 1000) / 100;
        figure = QString::number(n / 1000) + (hundreds ? QStringLiteral(".") + QString::number(hundreds) : QString())
            + QStringLiteral("K");
    } else if (n < 1000000) {
        figure = QString::number(n / 1000) + QStringLiteral("K");
    } else {
        figure = millionsFigure(n) + QStringLiteral("M");
    }
    // The plural depends on the count itself, not on the shortened figure, so 1,000 gives "1K
    // subscribers".
    return figure + QLatin1Char(' ') + noun + (n == 1 ? QString() : QStringLiteral("s"));
}

QString displayName(const BrandChannel &channel)
{
    const QString name = channel.name.trimmed();
    return name.isEmpty() ? channel.shortName.trimmed() : name;
}

QString spokenLabel(BrandChannelPlatform platform, const BrandChannel &channel)
{
    const PlatformLook &look = lookOf(platform);
    // Parts that do not apply are left out, so no empty pause is spoken for them. A full label
    // reads "Physics, main channel, 1.5K subscribers, opens YouTube".
    QStringList parts{displayName(channel)};
    if (channel.isMain) parts << QStringLiteral("main channel");
    if (const auto audience = channelAudienceLabel(channel.audience, look.audienceNoun)) parts << *audience;
    parts << QStringLiteral("opens ") + look.label;
    return parts.join(QStringLiteral(", "));
}

void openChannelLink(BrandChannelPlatform platform, const QString &link)
{
    AppEvents::contactClick(lookOf(platform).event);
    banner_actions::openExternalUrl(link);
}

} // namespace brand_channels

BrandChannelsSheetState::BrandChannelsSheetState(QObject *parent) : QObject(parent) {}

// Reads back the key from the table, so after an unknown key was set this is empty and not the
// text that was passed in.
QString BrandChannelsSheetState::platform() const
{
    return m_platform ? brand_channels::lookOf(*m_platform).key : QString();
}

void BrandChannelsSheetState::setPlatform(const QString &key)
{
    const std::optional<BrandChannelPlatform> platform = brand_channels::platformOf(key);
    // Setting the same platform again keeps the copied channels and sends no signal. To load them
    // anew, another key, or an unknown one that clears the platform, has to come in between.
    if (platform == m_platform) return;
    m_platform = platform;
    // The rows are the channels at the moment the sheet opened; a tap opens
    // the row the student saw.
    m_channels = platform ? brand_channels::channels(*platform) : QList<BrandChannel>();
    // This one signal covers all the sheet's properties, so it is sent after both the platform and
    // its channels are in place.
    emit changed();
}

QString BrandChannelsSheetState::title() const
{
    return m_platform ? brand_channels::lookOf(*m_platform).label + QStringLiteral(" channels") : QString();
}

QString BrandChannelsSheetState::subtitle() const
{
    return m_platform ? QStringLiteral("Pick a channel to open it on ") + brand_channels::lookOf(*m_platform).label
                      : QString();
}

QString BrandChannelsSheetState::glyph() const { return m_platform ? brand_channels::lookOf(*m_platform).glyph : QString(); }

// Without a platform this is an invalid QColor, not black chosen on purpose.
QColor BrandChannelsSheetState::color() const
{
    return m_platform ? brand_channels::lookOf(*m_platform).color : QColor();
}

QStringList BrandChannelsSheetState::gradient() const
{
    return m_platform ? brand_channels::lookOf(*m_platform).gradient : QStringList();
}

// Each read builds the list anew from the copied channels. No channel is skipped, so a row's
// position equals its index in m_channels, and openRow() depends on that. A filter or sort added
// here would make taps open the wrong channel.
QVariantList BrandChannelsSheetState::rows() const
{
    QVariantList out;
    if (!m_platform) return out;
    const QString noun = brand_channels::lookOf(*m_platform).audienceNoun;
    for (const BrandChannel &channel : m_channels) {
        out.append(QVariantMap{
            {QStringLiteral("name"), brand_channels::displayName(channel)},
            {QStringLiteral("audience"), brand_channels::channelAudienceLabel(channel.audience, noun).value_or(QString())},
            {QStringLiteral("about"), channel.about.value_or(QString()).trimmed()},
            {QStringLiteral("isMain"), channel.isMain},
            {QStringLiteral("imageUrl"), channel.imageUrl.trimmed()},
            {QStringLiteral("spoken"), brand_channels::spokenLabel(*m_platform, channel)},
        });
    }
    return out;
}

void BrandChannelsSheetState::openRow(int index)
{
    // The index comes from the view, so it is checked against the copied list before at(), which
    // requires a valid position. A call without a platform or with a bad index does nothing and
    // records no click.
    if (!m_platform || index < 0 || index >= m_channels.size()) return;
    brand_channels::openChannelLink(*m_platform, m_channels.at(index).link);
}

#include "moc_brand_channels_sheet.cpp"
