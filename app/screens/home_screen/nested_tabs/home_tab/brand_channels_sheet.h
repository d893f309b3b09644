#pragma once

#include "analytics/app_event.h"
#include "response/home/brand_settings_response.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The outside platforms the brand runs public channels on, in the order
// their follow-us tiles appear.
enum class BrandChannelPlatform { youtube, telegram, instagram, whatsapp };

namespace brand_channels {

struct PlatformLook {
    QString key; // "youtube" ...
    QString label;
    QColor color;
    // Bottom left to top right; empty for a plain fill.
    QStringList gradient;
    QString audienceNoun;
    AppEventType event;
    // A Material Icons name standing for the platform's logo.
    QString glyph;
};

const PlatformLook &lookOf(BrandChannelPlatform platform);
std::optional<BrandChannelPlatform> platformOf(const QString &key);

// Active channels with a link, lowest priority first; empty until brand
// settings were applied.
QList<BrandChannel> channels(BrandChannelPlatform platform);
// The trimmed follow-us link; empty when missing, inactive or not applied.
QString followLink(BrandChannelPlatform platform);
bool isAvailable(BrandChannelPlatform platform);

// "1.5K subscribers", "1 follower"; none for no count, zero or below. A
// channel's audience keeps one decimal under 100K and two in millions,
// unlike the community label of the help section.
std::optional<QString> channelAudienceLabel(std::optional<double> count, const QString &noun);
// Whole millions and up to two decimals without trailing zeros: 1,050,000
// → "1.05", 2,500,000 → "2.5", 3,000,000 → "3". Shared by the audience and
// the community labels.
QString millionsFigure(qint64 n);
// The channel's name, else its short name.
QString displayName(const BrandChannel &channel);
// What a screen reader says for the whole row.
QString spokenLabel(BrandChannelPlatform platform, const BrandChannel &channel);

// Records the platform's click and hands the link to the home's one link
// opener.
void openChannelLink(BrandChannelPlatform platform, const QString &link);

} // namespace brand_channels

// The rows of one platform's channels sheet. A tap on a row closes the sheet
// (the view does that) and opens the channel.
class BrandChannelsSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString platform READ platform WRITE setPlatform NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString glyph READ glyph NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(QStringList gradient READ gradient NOTIFY changed)
    // [{name, audience, about, isMain, imageUrl, spoken}]
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    explicit BrandChannelsSheetState(QObject *parent = nullptr);

    QString platform() const;
    void setPlatform(const QString &key);
    QString title() const;
    QString subtitle() const;
    QString glyph() const;
    QColor color() const;
    QStringList gradient() const;
    QVariantList rows() const;

    Q_INVOKABLE void openRow(int index);

signals:
    void changed();

private:
    std::optional<BrandChannelPlatform> m_platform;
    QList<BrandChannel> m_channels;
};
