#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>

// What a student can rate. The order is the order in which the topic lists
// of the service are read.
enum class FeedbackKind { course, practiceBatch, classItem, pdf, test, ebook, teacher };

namespace FeedbackKinds {
inline constexpr std::array<FeedbackKind, 7> all{FeedbackKind::course, FeedbackKind::practiceBatch,
                                                 FeedbackKind::classItem, FeedbackKind::pdf,
                                                 FeedbackKind::test, FeedbackKind::ebook,
                                                 FeedbackKind::teacher};

// The value sent to the service as `kind`.
QString apiName(FeedbackKind kind);
// The kind of an `apiName`; none for any other text.
std::optional<FeedbackKind> fromApiName(const QString &name);
// Used inside sentences ("practice batch").
QString noun(FeedbackKind kind);
QString sheetTitle(FeedbackKind kind);
QString question(FeedbackKind kind);
QString noteHint(FeedbackKind kind);
QString pickStarHint(FeedbackKind kind);
// The sentence shown when the service says the item may not be rated.
QString refusalFor(FeedbackKind kind, const std::optional<QString> &reason);
} // namespace FeedbackKinds

// The course or practice batch within which a class, PDF or test is rated.
struct FeedbackParent {
    FeedbackKind kind = FeedbackKind::course;
    QString id;

    QJsonObject toJson() const;
    bool operator==(const FeedbackParent &) const = default;
};

// One improvement topic: `code` goes back to the service, `label` is shown.
struct FeedbackTag {
    QString code;
    QString label;

    static FeedbackTag fromJson(const QJsonObject &json);
    QVariantMap toVariant() const;
    bool operator==(const FeedbackTag &) const = default;
};

// The student's stored feedback on one item. The service also sends
// `attempt`, which nothing here needs.
struct MyFeedback {
    int rating = 0;
    QStringList tags;
    QString note;

    static MyFeedback fromJson(const QJsonObject &json);
    QVariantMap toVariant() const;
    bool operator==(const MyFeedback &) const = default;
};

// The service's answer about the student's own feedback on one item.
struct MineFeedback {
    std::optional<MyFeedback> mine;
    bool canGiveFeedback = true;
    std::optional<QString> reason;

    // Read from the whole reply: `mine` from `data`, the rest beside `state`.
    static MineFeedback fromReply(const QJsonObject &reply, const std::optional<QJsonObject> &data);
};
