#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The brand-settings records as the home tab reads them from the service
// (GET "brand-settings"); the design foundation applies them (BrandSettings).
// The readers are strict: a value of the wrong kind, a settings entry
// without a text `title` or a follow-us category without a text `imageUrl`
// fails the whole answer (json::JsonTypeError), so half-read settings are
// never applied.

// One contact or follow-us entry.
struct BrandItem {
    QString value;
    bool isActive = false;

    static BrandItem fromJson(const QJsonObject &json);
};

struct BrandContactUs {
    std::optional<BrandItem> phoneNumber;
    std::optional<BrandItem> whatsappNumber;
    std::optional<BrandItem> email;

    static BrandContactUs fromJson(const QJsonObject &json);
};

struct BrandFollowUsCategory {
    std::optional<BrandItem> whatsapp;
    std::optional<BrandItem> facebook;
    std::optional<BrandItem> twitter;
    std::optional<BrandItem> telegram;
    std::optional<BrandItem> instagram;
    std::optional<BrandItem> youtube;

    static BrandFollowUsCategory fromJson(const QJsonObject &json);
};

struct BrandFollowUs {
    std::optional<BrandFollowUsCategory> brand;
    std::optional<qint64> communityCount;

    static BrandFollowUs fromJson(const QJsonObject &json);
};

// One opening window of support: day 1 = Monday ... 7 = Sunday, HH:MM texts.
struct BrandSupportDay {
    qint64 day = 0;
    QString open;
    QString close;

    static BrandSupportDay fromJson(const QJsonObject &json);
};

// When support next opens: `daysAhead` days after the asked moment's day in
// India (0 = that day), at `open` (HH:MM), on `weekday` (1 = Monday).
struct BrandSupportOpening {
    int daysAhead = 0;
    QString open;
    int weekday = 0;

    bool operator==(const BrandSupportOpening &) const = default;
};

struct BrandSupport {
    std::optional<QString> helpLabel;
    std::optional<QString> hoursLabel;
    std::optional<QString> chatLabel;
    std::optional<QString> replyTimeLabel;
    std::optional<QString> reportReplyLabel;
    QList<BrandSupportDay> schedule;
    QStringList closedDates;

    // Changes whenever any field changes; only for comparison.
    QString signature() const;

    // Support keeps India Standard Time whatever the machine's zone. Opening
    // windows compare as HH:MM texts, so the service must send them with
    // leading zeros.
    bool isOnlineAt(const QDateTime &moment) const;
    // Looks at the moment's day and the seven after it; none when support
    // does not open in that time.
    std::optional<BrandSupportOpening> nextOpeningAfter(const QDateTime &moment) const;

    static BrandSupport fromJson(const QJsonObject &json);
};

struct BrandGrievanceOfficer {
    QString name;
    std::optional<QString> designation;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> address;

    QString signature() const;
    static BrandGrievanceOfficer fromJson(const QJsonObject &json);
};

// One public channel of the brand on a platform.
struct BrandChannel {
    QString link;
    QString name;
    QString shortName;
    QString imageUrl;
    std::optional<QString> about;
    std::optional<double> audience;
    double priority = 0;
    bool isMain = false;
    bool isActive = true;

    QString signature() const;
    static BrandChannel fromJson(const QJsonObject &json);
};

struct BrandSettingsData {
    std::optional<BrandContactUs> contactUs;
    std::optional<BrandFollowUs> followUs;
    std::optional<BrandSupport> support;
    std::optional<BrandGrievanceOfficer> grievanceOfficer;
    QList<BrandChannel> youtubeChannels;
    QList<BrandChannel> telegramChannels;
    QList<BrandChannel> instagramChannels;
    QList<BrandChannel> whatsappChannels;

    static BrandSettingsData fromJson(const QJsonObject &json);
};

// The envelope of GET "brand-settings"; only the first entry of `data` is used.
struct BrandSettingsResponse {
    qint64 state = 0;
    QString msg;
    std::optional<QList<BrandSettingsData>> data;

    static BrandSettingsResponse fromJson(const QJsonObject &json);
};
