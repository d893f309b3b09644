#pragma once

#include "core/router/route_arg_types.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The records of chapter and sectional practice tests. They are read
// leniently: a value of the wrong kind takes the field's default and a list
// element that is not an object is skipped, so an odd answer never fails a
// list the student is looking at.

enum class TestRowStatus { fresh, resume, done };

// The key of a sectional page that stands for every board at once.
inline const QString kAllBoardsKey = QStringLiteral("__all_boards");

namespace practice_json {
// A number rounded to the nearest integer (halves away from zero), or a text
// holding a whole number.
std::optional<qint64> roundedInt(const QJsonValue &value);
// A number, or a text holding one.
std::optional<double> number(const QJsonValue &value);
// The elements of a list that are objects.
QList<QJsonObject> objects(const QJsonValue &value);
// The text form of a value; none when missing or null.
std::optional<QString> text(const QJsonValue &value);
} // namespace practice_json

// What every practice test shows, chapter or sectional.
struct PracticeTestRow {
    QString id;
    QString title;
    qint64 questions = 0;
    double marks = 0;
    qint64 minutes = 0;
    double negativeMarks = 0;
    TestRowStatus status = TestRowStatus::fresh;
    std::optional<qint64> answered;
    std::optional<double> score;
    std::optional<double> bestScore;
    qint64 attemptCount = 0;
    TestPattern pattern = TestPattern::both;

    static PracticeTestRow fromJson(const QJsonObject &json);
    bool operator==(const PracticeTestRow &) const = default;
};

struct ChapterTest {
    PracticeTestRow row;
    qint64 level = 1;
    QString levelName;
    std::optional<QString> chapterId;
    QString chapterName;

    static ChapterTest fromJson(const QJsonObject &json);
    bool operator==(const ChapterTest &) const = default;
};

// An exam board, and also a subject of the chapter lists.
struct TestBoard {
    QString id;
    QString name;
    std::optional<QString> logo;

    static TestBoard fromJson(const QJsonObject &json);
    // "SSC Exams" gives "SSC"; a name that would be left empty stays whole.
    QString shortName() const;
    bool operator==(const TestBoard &) const = default;
};

struct Chapter {
    QString id;
    QString name;
    QString subjectId;
    QList<ChapterTest> tests;
    bool testsLoaded = false;
    qint64 listedTestCount = 0;
    qint64 doneCount = 0;
    std::optional<double> bestScore;
    std::optional<double> bestMarks;
    // The board whose page listed it, once pages of several boards are merged.
    std::optional<QString> boardId;

    static Chapter fromJson(const QJsonObject &json);
    qint64 testCount() const { return testsLoaded ? tests.size() : listedTestCount; }
    bool hasResume() const;
    Chapter withTests(QList<ChapterTest> tests) const;
    bool operator==(const Chapter &) const = default;
};

struct ChapterTestsPage {
    QList<TestBoard> boards;
    std::optional<QString> mainCategoryId;
    std::optional<qint64> chaptersDone;
    std::optional<qint64> chaptersTotal;
    std::optional<qint64> testsTaken;
    std::optional<qint64> accuracyPct;
    QList<TestBoard> subjects;
    QList<Chapter> chapters;
    std::optional<QString> resumeChapterId;

    static ChapterTestsPage fromJson(const QJsonObject &json);
    ChapterTestsPage withChapter(const Chapter &chapter) const;
    const Chapter *chapter(const QString &id) const;
    // One page out of the pages of several boards, the student's default board first.
    static ChapterTestsPage merged(const QList<ChapterTestsPage> &pages);
    bool operator==(const ChapterTestsPage &) const = default;
};

struct SectionalTest {
    PracticeTestRow row;
    qint64 number = 0;
    std::optional<qint64> rank;
    // The package (test series) the test belongs to.
    QString categoryId;
    QString categoryName;

    static SectionalTest fromJson(const QJsonObject &json);
    bool operator==(const SectionalTest &) const = default;
};

struct SectionalSection {
    QString id;
    QString name;
    qint64 questions = 0;
    qint64 minutes = 0;
    qint64 testCount = 0;
    qint64 doneCount = 0;
    QList<SectionalTest> tests;
    bool testsLoaded = false;

    static SectionalSection fromJson(const QJsonObject &json);
    SectionalSection withTests(QList<SectionalTest> tests, bool sorted = false) const;
    bool operator==(const SectionalSection &) const = default;
};

struct SectionalTestsPage {
    QList<TestBoard> boards;
    std::optional<QString> mainCategoryId;
    std::optional<qint64> testsTaken;
    std::optional<double> bestScore;
    std::optional<double> bestMarks;
    std::optional<qint64> lastRank;
    qint64 totalTests = 0;
    QList<SectionalSection> sections;
    // Of the view of all boards: the boards each section's tests come from.
    QHash<QString, QStringList> sectionBoards;

    static SectionalTestsPage fromJson(const QJsonObject &json);
    SectionalTestsPage withSection(const SectionalSection &section) const;
    SectionalTestsPage asAllBoards() const;
    const SectionalSection *section(const QString &id) const;
    static SectionalTestsPage merged(const QList<SectionalTestsPage> &pages);
    bool operator==(const SectionalTestsPage &) const = default;
};

// One page of a paged test list.
template <class T>
struct PracticeTestsPage {
    QList<T> items;
    bool hasMore = false;

    static PracticeTestsPage fromJson(const QJsonObject &json, const std::function<T(const QJsonObject &)> &read)
    {
        PracticeTestsPage page;
        for (const QJsonObject &item : practice_json::objects(json.value(QStringLiteral("tests"))))
            page.items << read(item);
        // Only the JSON true: a text "true" is not a promise of more.
        page.hasMore = json.value(QStringLiteral("hasMore")).isBool() && json.value(QStringLiteral("hasMore")).toBool();
        return page;
    }
};
