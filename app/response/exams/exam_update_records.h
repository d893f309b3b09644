#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The exam news the service publishes as blog articles, their categories and
// their comment threads. Every text member is text or null: another JSON
// kind fails the whole read (json::JsonTypeError) and with it the call.

struct ExamUpdate {
    QString id;
    QString slugEn;
    // The slug of the article's blog type; empty when none is known.
    QString type;
    QString exam;
    QString title;
    QString summary;
    std::optional<QString> description;
    QString date;
    std::optional<qint64> status;
    std::optional<qint64> customerId;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static ExamUpdate fromBlog(const QJsonObject &blog, const QString &typeSlug);
    QJsonObject toJson() const;
    // "3 days ago"; empty without a readable stamp.
    QString ago() const;
    // "05 Mar 2026" in local time; empty for a missing or unreadable stamp.
    static QString _formatBlogDate(const std::optional<QString> &stamp);
    bool operator==(const ExamUpdate &) const = default;
};

struct BlogType {
    QString id;
    QString type;
    QString slug;
    std::optional<QString> image;
    qint64 priority = 0;
    std::optional<qint64> status;

    static BlogType fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const BlogType &) const = default;
};

struct BlogComment {
    // Counts are held within 0 … 2^31.
    static constexpr qint64 maxLikes = 2147483648LL;

    QString id;
    QString blogId;
    std::optional<QString> parentId;
    QString userName;
    QString comment;
    qint64 likes = 0;
    bool isLiked = false;
    std::optional<QString> createdAt;
    QList<BlogComment> replies;

    static BlogComment fromJson(const QJsonObject &json);
    BlogComment copyWith(std::optional<bool> isLiked = {}, std::optional<qint64> likes = {},
                         std::optional<QList<BlogComment>> replies = {}) const;
    QString ago() const;
    bool operator==(const BlogComment &) const = default;
};

struct ExamUpdatesPage {
    QList<ExamUpdate> items;
    // None when the answer did not say which page it was.
    std::optional<qint64> currentPage;
    qint64 totalPages = 1;
};

struct BlogLike {
    std::optional<bool> isLiked;
    std::optional<qint64> likes;
};

// The article list's envelope: `data.blogs` with its paging, or a bare list.
struct BlogsResponse {
    std::optional<qint64> state;
    QString message;
    QList<QJsonObject> blogs;
    std::optional<qint64> currentPage;
    qint64 totalPages = 1;
    qint64 totalResults = 0;

    static BlogsResponse fromJson(const QJsonObject &json);
};

namespace exam_update_text {
// The relative time of an ISO stamp; empty when absent or unreadable.
QString agoOf(const std::optional<QString> &stamp);
std::optional<QDateTime> parseStamp(const std::optional<QString> &stamp);
} // namespace exam_update_text
