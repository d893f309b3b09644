#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// How a dictionary word appeared in earlier papers.
struct ExamAppearances {
    std::optional<QStringList> synonyms;
    std::optional<QStringList> antonyms;
    std::optional<QStringList> options;
    std::optional<QStringList> comprehension;

    static ExamAppearances fromJson(const QJsonObject &json);
};

struct WordReport {
    std::optional<QString> reason;
    std::optional<QString> explanation;
    std::optional<QString> reportedAt;
    std::optional<QString> markedAt;

    static WordReport fromJson(const QJsonObject &json);
};

// One word of the previous-year-paper dictionary, with the student's marks.
struct WordData {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> meaningEn;
    std::optional<QString> meaningHi;
    std::optional<QString> imageUrl;
    std::optional<QString> example;
    std::optional<QStringList> synonyms;
    std::optional<QStringList> antonyms;
    std::optional<QStringList> usage;
    std::optional<ExamAppearances> examAppearances;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<bool> isSeen;
    std::optional<QString> seenAt;
    std::optional<bool> isBookmarked;
    std::optional<QString> bookmarkedAt;
    std::optional<bool> isReported;
    std::optional<QString> lastReportedAt;
    std::optional<QList<WordReport>> reports;
    std::optional<QString> type;
    std::optional<qint64> examAppearanceCount;

    static WordData fromJson(const QJsonObject &json);
};

struct VocabPagination {
    std::optional<qint64> page;
    std::optional<qint64> limit;
    std::optional<qint64> total;
    std::optional<qint64> totalPages;

    static VocabPagination fromJson(const QJsonObject &json);
};

// One page of a word list.
struct VocabResponseModel {
    std::optional<int> state;
    std::optional<QString> msg;
    std::optional<QList<WordData>> data;
    std::optional<VocabPagination> pagination;

    static VocabResponseModel fromJson(const QJsonObject &json);
};

// The answer to a seen mark, a bookmark or a report: the word as it is now.
struct UpdateWordResponseModel {
    int state = 0;
    std::optional<QString> msg;
    WordData data;

    static UpdateWordResponseModel fromJson(const QJsonObject &json);
};

namespace vocab_json {
// A list of `WordData` objects under `key`; none when absent.
std::optional<QList<WordData>> words(const QJsonObject &json, const QString &key);
}
