#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The brand-settings records as the home tab reads them from the service
// (GET "brand-settings"). Plain data: the JSON readers belong with the home
// repository; the design foundation applies the records (BrandSettings).

// One contact or follow-us entry.
struct BrandItem {
    QString value;
    bool isActive = false;
};

struct BrandContactUs {
    std::optional<BrandItem> phoneNumber;
    std::optional<BrandItem> whatsappNumber;
    std::optional<BrandItem> email;
};

struct BrandFollowUsCategory {
    std::optional<BrandItem> whatsapp;
    std::optional<BrandItem> facebook;
    std::optional<BrandItem> twitter;
    std::optional<BrandItem> telegram;
    std::optional<BrandItem> instagram;
    std::optional<BrandItem> youtube;
};

struct BrandFollowUs {
    std::optional<BrandFollowUsCategory> brand;
    std::optional<qint64> communityCount;
};

// One opening window of support: day 1 = Monday ... 7 = Sunday, HH:MM texts.
struct BrandSupportDay {
    qint64 day = 0;
    QString open;
    QString close;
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
};

struct BrandGrievanceOfficer {
    QString name;
    std::optional<QString> designation;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> address;

    QString signature() const;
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
};
