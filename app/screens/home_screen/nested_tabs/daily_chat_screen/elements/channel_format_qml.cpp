/*
 * Adapts the channel's formatting and layout helpers to calls QML can make, turning plain values
 * and variant maps into the helpers' types and back. Apart from file sizes it keeps no state. A
 * size may be unknown when first asked for, so the lookup starts a probe, and a later probe result
 * bumps a revision counter that tells the views to ask again.
 */
#include "screens/home_screen/nested_tabs/daily_chat_screen/elements/channel_format_qml.h"

#include "core/download/file_size_probe.h"
#include "model/channel/message_format.h"
#include "screens/home_screen/nested_tabs/daily_chat_screen/chat_list_layout.h"
#include "utils/format/playback_time.h"

ChannelFormatQml::ChannelFormatQml(QObject *parent) : QObject(parent)
{
    // The signal's arguments are ignored, so one finished probe refreshes the size lines of all
    // files. QML does not track what an invokable reads, so a binding on fileSizePrefix must also
    // read sizesRevision to run again.
    connect(&FileSizeProbe::instance(), &FileSizeProbe::probed, this, [this] {
        ++m_sizesRevision;
        emit sizesChanged();
    });
}

QString ChannelFormatQml::fileSizePrefix(const QString &address)
{
    // A known label is answered straight away; otherwise the probe is started and this call
    // returns an empty prefix.
    if (const auto label = FileSizeProbe::instance().knownSizeLabel(address)) return *label + QStringLiteral(" - ");
    FileSizeProbe::instance().metadataFor(address);
    return {};
}

bool ChannelFormatQml::shouldCelebrate(const QString &emoji, const QVariantList &reactions) const
{
    QList<Reaction> list;
    for (const QVariant &value : reactions) {
        // A key absent from the map converts to an empty string, 0 or false, so an incomplete
        // reaction is still passed on.
        const QVariantMap r = value.toMap();
        list.append({r.value("emoji").toString(), r.value("count").toLongLong(), r.value("isMe").toBool()});
    }
    return ReactionCelebration::shouldCelebrate(emoji, list);
}

QString ChannelFormatQml::pinnedBarTitle(int count, int index) const { return message_format::pinnedBarTitle(count, index); }

QString ChannelFormatQml::pinnedSheetHeader(int count) const { return message_format::pinnedSheetHeader(count); }

QVariantMap ChannelFormatQml::pinIndicator(int count, int index) const
{
    const auto strip = message_format::PinIndicator::of(count, index);
    return {{"segmented", strip.segmented}, {"segmentHeight", strip.segmentHeight},
            {"thumbHeight", strip.thumbHeight}, {"thumbTop", strip.thumbTop}};
}

QString ChannelFormatQml::playbackTime(qint64 ms) const { return PlaybackTime::formatMs(ms); }

double ChannelFormatQml::menuPreviewTop(double pressedTop, double pressedHeight, double windowHeight, double safeTop,
                                        double safeBottom, bool ownMessage) const
{
    return ContextMenuPlacement::previewTop(pressedTop, pressedHeight, windowHeight, safeTop, safeBottom, ownMessage);
}

QStringList ChannelFormatQml::quickReactions() const
{
    return {QStringLiteral("😂"), QStringLiteral("❤️"), QStringLiteral("👍"), QStringLiteral("👎"),
            QStringLiteral("🔥"), QStringLiteral("🥰"), QStringLiteral("👏")};
}

#include "moc_channel_format_qml.cpp"
