#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The interview video of a success story.
struct TestimonialInterview {
    QString videoUrl;
    qint64 durationSeconds = 0;
    std::optional<QString> thumbnailUrl;

    static TestimonialInterview fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// Where the student is seen in a recorded ceremony video.
struct TestimonialFestoraLink {
    QString eventId;
    qint64 year = 0;
    std::optional<qint64> timestampSeconds;
    std::optional<QString> fullUrl;

    static TestimonialFestoraLink fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool hasMoment() const { return timestampSeconds && !fullUrl.value_or(QString()).isEmpty(); }
};

// One success story. Every field may be missing; a value of the wrong kind
// fails the whole page it came in.
struct Testimonial {
    std::optional<QString> name;
    std::optional<QString> exam;
    std::optional<QString> rank;
    std::optional<qint64> rankNumber;
    std::optional<QString> resultLabel;
    std::optional<QString> year;
    std::optional<QString> reviewText;
    std::optional<QString> imageUrl;
    std::optional<QString> post;
    std::optional<QString> state;
    std::optional<QString> city;
    std::optional<TestimonialInterview> interview;
    std::optional<TestimonialFestoraLink> festora;
    std::optional<bool> isActive;
    std::optional<qint64> priority;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> id;

    static Testimonial fromJson(const QJsonObject &json);
    // Every key present, null for an empty value; the post always under "post".
    QJsonObject toJson() const;

    // The all-India rank: a positive rank number, or, without one, the rank
    // text when it is a positive whole number.
    std::optional<qint64> airRank() const;
    // A result in words, only for a story without an all-India rank.
    std::optional<QString> resultText() const;
};

// The texts every story surface shows, so a story reads the same everywhere.
namespace story_format {
QString displayName(const Testimonial &story);
// The name up to its first run of white space.
QString firstName(const Testimonial &story);
QString postText(const Testimonial &story);
QString yearText(const Testimonial &story);
QString examText(const Testimonial &story);
// The exam and its year on one line, without repeating a year the exam
// text already ends with.
QString examLine(const Testimonial &story);
// "AIR 7", or none without an all-India rank.
std::optional<QString> airTag(const Testimonial &story);
// The rank tag, else the result in words, else "Selected".
QString resultShort(const Testimonial &story);
// The rank with at least two digits ("07", "123").
QString paddedRank(qint64 rank);
// The large tag of generated interview art: "AIR-07", else the result in
// words upper-cased, else "SELECTED".
QString thumbResult(const Testimonial &story);
// The student's own words as plain text.
QString quote(const Testimonial &story);
// Any interview shorter than a minute reads as 1 min.
QString formatInterviewLength(qint64 seconds);
// The video page's title and subtitle of a story's interview.
QString interviewTitle(const Testimonial &story);
QString interviewSubtitle(const Testimonial &story);
} // namespace story_format

struct TestimonialPagination {
    std::optional<qint64> page;
    std::optional<qint64> limit;
    std::optional<qint64> total;
    std::optional<qint64> totalPages;

    static TestimonialPagination fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// One page of success stories (GET "testimonials").
struct GetTestimonialListResponse {
    std::optional<qint64> state;
    std::optional<QString> msg;
    std::optional<QList<Testimonial>> data;
    std::optional<TestimonialPagination> pagination;

    static GetTestimonialListResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// That year's selections by recruiting board. Counts below 0 or beyond
// what an int holds fail the reading.
struct SelectionsByBoard {
    qint64 ssc = 0;
    qint64 railways = 0;
    qint64 state = 0;

    static SelectionsByBoard fromJson(const QJsonObject &json);
};

struct SelectionsOfYear {
    qint64 year = 0;
    qint64 total = 0;
    std::optional<SelectionsByBoard> byBoard;

    static SelectionsOfYear fromJson(const QJsonObject &json);
};

// The values the filter controls offer.
struct StoriesFilterOptions {
    QStringList years;
    QStringList exams;

    static StoriesFilterOptions fromJson(const QJsonObject &json);
    bool isEmpty() const { return years.isEmpty() && exams.isEmpty(); }
};

struct StoriesOverview {
    QList<SelectionsOfYear> selectionsByYear;
    std::optional<StoriesFilterOptions> filters;

    static StoriesOverview fromJson(const QJsonObject &json);
};

// The body of GET "testimonials/overview".
struct StoriesOverviewResponse {
    std::optional<qint64> state;
    std::optional<QString> msg;
    std::optional<StoriesOverview> data;

    static StoriesOverviewResponse fromJson(const QJsonObject &json);
};
