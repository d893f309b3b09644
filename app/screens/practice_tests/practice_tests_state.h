#pragma once

#include "core/router/route_arg_types.h"
#include "model/test_series/zv_tests_mode_value.h"
#include "response/zv_tests/practice_tests_models.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

enum class PracticeTestsStatus { initial, loading, ready, error };

// A package of the sectional lists: the tests of one test series.
struct SectionalPackage {
    QString id;
    QString label;
    int testCount = 0;
    bool operator==(const SectionalPackage &) const = default;
};

struct SectionWithCount {
    SectionalSection section;
    int count = 0;
};

// A test as the chapter list shows it, with the chapter it is listed under.
struct VisibleChapterTest {
    Chapter chapter;
    ChapterTest test;
};

// What the practice tests screen shows, replaced whole on every change. The
// getters derive the lists from the selections on every read.
struct PracticeTestsState {
    PracticeTestsStatus status = PracticeTestsStatus::initial;
    QString errorMessage;
    std::optional<QString> boardId;
    std::optional<ChapterTestsPage> chapters;
    std::optional<SectionalTestsPage> sectionals;
    QString query;
    std::optional<QList<ChapterTest>> searchResults;
    QString searchQuery;
    bool searching = false;
    QString searchError;
    std::optional<QString> subjectId;
    std::optional<QString> chapterId;
    QSet<QString> openChapters;
    std::optional<QString> sectionId;
    std::optional<QString> packageId;
    std::optional<QString> switchingBoardId;
    QSet<QString> testsLoading;
    QSet<QString> testsFailed;
    QString testsErrorMessage;
    std::optional<ZvTestsMode::Value> mode;
    bool askMode = false;

    std::optional<TestBoard> selectedSubject() const;
    QList<Chapter> subjectChapters() const;
    // Chapters in display order: by subject as first met, then by the number
    // that opens the name ("12. Algebra"), then by name.
    static QList<Chapter> numbered(const QList<Chapter> &chapters);
    QList<Chapter> tagChapters() const;
    std::optional<QString> searchBoardId() const;
    bool searchPending() const;
    QList<VisibleChapterTest> visibleTests() const;

    QList<SectionalPackage> sectionalPackages() const;
    std::optional<QString> selectedPackageId() const;
    QList<SectionWithCount> packageSections() const;
    std::optional<SectionalSection> selectedSection() const;
    QList<SectionalTest> visibleSectionalTests() const;
};

// The sum of the chapters' test counts.
qint64 practiceTestsOf(const QList<Chapter> &chapters);
