#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// The records of the current-affairs endpoints. Each reader takes the `data`
// object (or a row of it) and applies one reading rule per key; a key outside
// its rule fails the record with json::JsonTypeError, which only drops the
// row when the record is a row of a list.

// Today's calendar date in India (UTC+5:30), whatever the machine's zone.
QDate caToday(const QDateTime &nowUtc = QDateTime::currentDateTimeUtc());
// yyyy-mm-dd of the date's own calendar fields, zero-padded.
QString caDateParam(QDate date);
// yyyy-mm.
QString caMonthParam(QDate date);

struct CaExam {
    QString id;
    QString name;
    std::optional<QString> logo;
    static CaExam fromJson(const QJsonObject &o);
    bool operator==(const CaExam &) const = default;
};

struct CaAudio {
    QString url;
    std::optional<qint64> durationSec;
    static CaAudio fromJson(const QJsonObject &o);
    // Only an object whose "url" is non-blank text makes a clip.
    static std::optional<CaAudio> orNull(const QJsonValue &value);
    bool operator==(const CaAudio &) const = default;
};

struct CaVideo {
    QString url;
    // The class the video is kept as: the class player plays, tracks and
    // marks it by these.
    std::optional<QString> classId;
    std::optional<QString> courseId;
    std::optional<QString> thumbnailUrl;
    std::optional<qint64> durationSec;
    qint64 views = 0;
    std::optional<QString> teacherName;
    static CaVideo fromJson(const QJsonObject &o);
    CaVideo withViews(qint64 count) const;
    bool operator==(const CaVideo &) const = default;
};

struct CaPdf {
    QString id;
    QString url;
    qint64 pages = 0;
    QStringList languages;
    static CaPdf fromJson(const QJsonObject &o);
    bool operator==(const CaPdf &) const = default;
};

struct CaQuizResult {
    qint64 score = 0;
    qint64 total = 0;
    static CaQuizResult fromJson(const QJsonObject &o);
    bool operator==(const CaQuizResult &) const = default;
};

struct CaQuiz {
    QString seriesId;
    qint64 questionCount = 0;
    bool isAttempted = false;
    std::optional<CaQuizResult> result;
    static CaQuiz fromJson(const QJsonObject &o);
    bool operator==(const CaQuiz &) const = default;
};

struct CaStory {
    QString id;
    QString category;
    std::optional<QString> imageUrl;
    std::optional<QString> imageCredit;
    std::optional<QString> titleEn, titleHi;
    std::optional<QString> summaryEn, summaryHi;
    std::optional<QString> bodyEn, bodyHi;
    std::optional<QString> factEn, factHi;
    std::optional<CaAudio> audio;
    std::optional<CaAudio> audioHi;
    QList<CaExam> exams;
    bool saved = false;

    static CaStory fromJson(const QJsonObject &o);
    // The story's title, summary, body or fact in the reading language,
    // falling back to the other language.
    static std::optional<QString> pick(const std::optional<QString> &en, const std::optional<QString> &hi, bool hindi);
    QString title(bool hindi) const { return pick(titleEn, titleHi, hindi).value_or(QString()); }
    QString summary(bool hindi) const { return pick(summaryEn, summaryHi, hindi).value_or(QString()); }
    std::optional<QString> body(bool hindi) const { return pick(bodyEn, bodyHi, hindi); }
    std::optional<QString> fact(bool hindi) const { return pick(factEn, factHi, hindi); }
    bool operator==(const CaStory &) const = default;
};

struct CaDay {
    QDate date;
    std::optional<CaVideo> video;
    QList<CaPdf> pdfs;
    std::optional<CaAudio> audio;
    std::optional<CaAudio> audioHi;
    std::optional<CaQuiz> quiz;
    QList<CaStory> stories;

    static CaDay fromJson(const QJsonObject &o);
    // The first PDF in that language, else the first PDF.
    std::optional<CaPdf> pdfFor(bool hindi) const;
    // Every language of the day's PDFs, in order of first appearance.
    QStringList pdfLanguages() const;
    CaDay withStories(QList<CaStory> list) const;
    CaDay withVideo(CaVideo v) const;
    bool operator==(const CaDay &) const = default;
};

struct CaTopicCount {
    QString category;
    qint64 count = 0;
    bool operator==(const CaTopicCount &) const = default;
};

struct CaLibrary {
    qint64 videoCount = 0;
    qint64 quizCount = 0;
    std::optional<QDate> latestMonth;
    bool monthlyIsNew = false;
    qint64 bookmarkCount = 0;
    qint64 topicYear = 0;
    qint64 topicTotal = 0;
    QList<CaTopicCount> topics;

    // `deviceYear` stands for the year of the machine's clock.
    static CaLibrary fromJson(const QJsonObject &o, int deviceYear = QDate::currentDate().year());
    CaLibrary withBookmarkCount(qint64 count) const;
    bool operator==(const CaLibrary &) const = default;
};

struct CaBookmark {
    QDate date;
    CaStory story;
    static CaBookmark fromJson(const QJsonObject &o);
    bool operator==(const CaBookmark &) const = default;
};

struct CaCurrentWeek {
    qint64 week = 0;
    QDate from, to;
    qint64 daysSoFar = 0;
    static CaCurrentWeek fromJson(const QJsonObject &o);
    bool operator==(const CaCurrentWeek &) const = default;
};

enum class CaPackKind { weekly, monthly, compilation };
QString caPackKindName(CaPackKind kind);

struct CaPack {
    std::optional<qint64> week;
    std::optional<QDate> month;
    QDate from, to;
    CaPdf pdf;
    std::optional<QString> coverUrl;
    std::optional<qint64> mcqCount;
    bool isNew = false;
    static CaPack fromJson(const QJsonObject &o);
    int monthCount() const;
    bool operator==(const CaPack &) const = default;
};

struct CaQuizStats {
    qint64 count = 0;
    qint64 attempted = 0;
    std::optional<qint64> averagePct;
    std::optional<qint64> questionsPerQuiz;
    static CaQuizStats fromJson(const QJsonObject &o);
    qint64 left() const;
    bool operator==(const CaQuizStats &) const = default;
};

struct CaQuizRow {
    QDate date;
    CaQuiz quiz;
    static CaQuizRow fromJson(const QJsonObject &o);
    bool operator==(const CaQuizRow &) const = default;
};

struct CaVideoRow {
    QDate date;
    CaVideo video;
    std::optional<CaPdf> pdf;
    std::optional<CaQuiz> quiz;
    static CaVideoRow fromJson(const QJsonObject &o);
    bool operator==(const CaVideoRow &) const = default;
};

struct CaArchiveDay {
    QDate date;
    static CaArchiveDay fromJson(const QJsonObject &o);
    bool operator==(const CaArchiveDay &) const = default;
};

enum class CaDayStatus { loading, ready, notFound, error };

// One page of a paged list. `meta` is what the caller read beside the page
// (the running week of the packs, the statistics of the quizzes).
template <typename T>
struct CaPage {
    QList<T> items;
    qint64 total = 0;
    qint64 page = 1;
    bool hasMore = false;
    QVariant meta;
};

namespace ca_read {
// The rows of a list key: objects read one by one, a row that fails is skipped.
template <typename T>
QList<T> rows(const QJsonObject &o, const QString &key, const std::function<T(const QJsonObject &)> &read);
// The reading rules that the page reader shares with the records.
qint64 integer(const QJsonObject &o, const QString &key);
std::optional<qint64> optInteger(const QJsonObject &o, const QString &key);
bool flag(const QJsonObject &o, const QString &key);
QJsonValue listValue(const QJsonObject &o, const QString &key);
bool readRow(const QJsonValue &value, const std::function<void(const QJsonObject &)> &read);
} // namespace ca_read

template <typename T>
QList<T> ca_read::rows(const QJsonObject &o, const QString &key, const std::function<T(const QJsonObject &)> &read)
{
    QList<T> out;
    const QJsonValue list = listValue(o, key);
    if (!list.isArray()) return out;
    for (const QJsonValue &element : list.toArray())
        readRow(element, [&](const QJsonObject &row) { out.append(read(row)); });
    return out;
}

template <typename T>
CaPage<T> caPageFromJson(const QJsonObject &o, const std::function<T(const QJsonObject &)> &read, QVariant meta = {})
{
    CaPage<T> page;
    page.items = ca_read::rows<T>(o, QStringLiteral("items"), read);
    page.total = ca_read::integer(o, QStringLiteral("total"));
    page.page = ca_read::optInteger(o, QStringLiteral("page")).value_or(1);
    page.hasMore = ca_read::flag(o, QStringLiteral("hasMore"));
    page.meta = std::move(meta);
    return page;
}

Q_DECLARE_METATYPE(CaCurrentWeek)
Q_DECLARE_METATYPE(CaQuizStats)
Q_DECLARE_METATYPE(CaBookmark)
Q_DECLARE_METATYPE(CaQuizRow)
Q_DECLARE_METATYPE(CaVideoRow)
Q_DECLARE_METATYPE(CaPack)
