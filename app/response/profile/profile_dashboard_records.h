/*
 * Declares plain value types nested like the JSON they are read from, each with its own static
 * fromJson. Equality goes field by field through the nesting, so two dashboards are equal only if
 * their pages and points agree in order too.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The profile's dashboard: the activity measures over a period of months
// and the counts of the question wallet.
struct ProfileActivityPage {
    QString key;
    QString title;
    qint64 value = 0;
    // No value means that no total was sent, which is not the same as 0.
    std::optional<qint64> total;
    QList<qint64> series;

    static ProfileActivityPage fromJson(const QJsonObject &json);
    bool operator==(const ProfileActivityPage &) const = default;
};

struct ProfileActivity {
    QString from; // "yyyy-MM"
    QString to;
    QList<ProfileActivityPage> pages;

    static ProfileActivity fromJson(const QJsonObject &json);
    bool operator==(const ProfileActivity &) const = default;
};

struct ProfileWallet {
    qint64 savedQuestions = 0;
    qint64 reportedQuestions = 0;

    static ProfileWallet fromJson(const QJsonObject &json);
    bool operator==(const ProfileWallet &) const = default;
};

struct ProfileDashboard {
    // Each part can be missing without the other.
    std::optional<ProfileActivity> activity;
    std::optional<ProfileWallet> wallet;

    static ProfileDashboard fromJson(const QJsonObject &json);
    bool operator==(const ProfileDashboard &) const = default;
};
