/*
 * Derives the lists of the practice tests screen from the loaded pages and the stored selections,
 * changing neither. For chapters, the subject picks its chapters, a chosen chapter narrows them,
 * and visibleTests lists their tests or arranges the search results by them. For sectionals, the
 * package is settled first, then the sections that hold it, then one section, whose tests are
 * filtered by package and query. A stored chapter, package or section id without a match falls
 * back to a wider or first choice, while an unmatched subject id gives an empty chapter list.
 */
#include "screens/practice_tests/practice_tests_state.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

qint64 practiceTestsOf(const QList<Chapter> &chapters)
{
    qint64 sum = 0;
    for (const Chapter &chapter : chapters) sum += chapter.testCount();
    return sum;
}

std::optional<TestBoard> PracticeTestsState::selectedSubject() const
{
    if (!chapters || !subjectId) return std::nullopt;
    for (const TestBoard &subject : chapters->subjects)
        if (subject.id == *subjectId) return subject;
    return std::nullopt;
}

QList<Chapter> PracticeTestsState::numbered(const QList<Chapter> &chapters)
{
    // Takes one to three leading digits followed by a dot or closing bracket: "12. Algebra" gives
    // 12 and "7) Sets" gives 7, while "3D shapes" and "2024. Review" count as unnumbered. The
    // limit of three digits also keeps toInt within range.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d{1,3})\\s*[.)]"));
    struct Keyed {
        int subjectRank;
        std::optional<int> number;
        QString lowerName;
        int position;
        // Points into the list passed in, which stays unchanged until the chapters are copied out
        // below.
        const Chapter *chapter;
    };
    QHash<QString, int> subjectRank;
    QList<Keyed> keyed;
    for (int i = 0; i < chapters.size(); ++i) {
        const Chapter &c = chapters[i];
        // The rank is the number of subjects met so far, so subject ids X, Y, X get the ranks 0,
        // 1, 0.
        if (!subjectRank.contains(c.subjectId)) subjectRank.insert(c.subjectId, int(subjectRank.size()));
        const QRegularExpressionMatch match = leadingNumber.match(c.name);
        keyed << Keyed{subjectRank.value(c.subjectId),
                       match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt, c.name.toLower(), i,
                       &c};
    }
    // Within a subject, numbered chapters come first and compare as numbers: "10. A", "Intro", "2.
    // B" becomes "2. B", "10. A", "Intro". The sort must be stable because two unnumbered chapters
    // compare as equal and rely on it to keep their order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.subjectRank != b.subjectRank) return a.subjectRank < b.subjectRank;
        if (a.number.has_value() != b.number.has_value()) return a.number.has_value();
        if (!a.number) return false; // both without a number keep their order
        if (*a.number != *b.number) return *a.number < *b.number;
        return a.lowerName < b.lowerName;
    });
    QList<Chapter> out;
    for (const Keyed &k : keyed) out << *k.chapter;
    return out;
}

QList<Chapter> PracticeTestsState::subjectChapters() const
{
    // A selected subject implies that both chapters and subjectId are set, which the dereferences
    // below depend on.
    if (!selectedSubject()) return {};
    QList<Chapter> ofSubject;
    for (const Chapter &c : chapters->chapters)
        if (c.subjectId == *subjectId) ofSubject << c;
    return numbered(ofSubject);
}

QList<Chapter> PracticeTestsState::tagChapters() const
{
    const QList<Chapter> all = subjectChapters();
    // A chapter id that the subject does not have is ignored, and all its chapters are returned.
    if (chapterId)
        for (const Chapter &c : all)
            if (c.id == *chapterId) return {c};
    return all;
}

std::optional<QString> PracticeTestsState::searchBoardId() const
{
    // The first chapter in display order that names a board decides; the state's own board is used
    // only when none does.
    for (const Chapter &c : subjectChapters())
        if (c.boardId) return c.boardId;
    return boardId;
}

bool PracticeTestsState::searchPending() const
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) return false;
    if (searching) return true;
    // Covers text typed but not yet searched: with searchQuery "alg", the query "alge" is pending,
    // while " alg " is not, as only the trimmed text counts.
    return searchQuery != trimmed;
}

QList<VisibleChapterTest> PracticeTestsState::visibleTests() const
{
    const QList<Chapter> listed = tagChapters();
    QList<VisibleChapterTest> out;
    if (query.trimmed().isEmpty()) {
        for (const Chapter &c : listed)
            for (const ChapterTest &t : c.tests) out << VisibleChapterTest{c, t};
        return out;
    }
    struct Placed {
        int position;
        VisibleChapterTest pair;
    };
    QList<Placed> placed;
    const std::optional<QString> board = searchBoardId();
    for (const ChapterTest &t : searchResults.value_or(QList<ChapterTest>())) {
        // Starts one past the last listed chapter, so a result whose chapter is not listed sorts
        // to the end: with three chapters listed, matches get 0 to 2 and the rest get 3.
        int position = int(listed.size());
        std::optional<Chapter> chapter;
        for (int i = 0; i < listed.size(); ++i)
            if (t.chapterId && listed[i].id == *t.chapterId) {
                position = i;
                chapter = listed[i];
                break;
            }
        if (!chapter) {
            // A stand-alone chapter built from what the test itself carries, so that the result
            // still has a chapter to be shown under.
            Chapter unlisted;
            unlisted.id = t.chapterId.value_or(QString());
            unlisted.name = t.chapterName;
            unlisted.subjectId = subjectId.value_or(QString());
            unlisted.testsLoaded = true;
            unlisted.boardId = board;
            chapter = unlisted;
        }
        placed << Placed{position, {*chapter, t}};
    }
    // Groups by chapter position, then by level; equal levels keep the order of the search
    // results. Unlisted results share one position, so they are ordered by level across their
    // chapters.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        if (a.position != b.position) return a.position < b.position;
        return a.pair.test.level < b.pair.test.level;
    });
    for (const Placed &p : placed) out << p.pair;
    return out;
}

QList<SectionalPackage> PracticeTestsState::sectionalPackages() const
{
    QList<SectionalPackage> out;
    if (!sectionals) return out;
    for (const SectionalSection &section : sectionals->sections)
        for (const SectionalTest &test : section.tests) {
            // Packages are merged across sections in the order first met: tests of A, B, A give A
            // with 2 and B with 1. The label comes from the first test of each.
            auto it = std::find_if(out.begin(), out.end(), [&](const SectionalPackage &p) { return p.id == test.categoryId; });
            if (it != out.end()) {
                ++it->testCount;
                continue;
            }
            QString label = test.categoryName;
            // An empty category id is still a package of its own, labelled as other tests; a
            // category with an id but no name gets the general label.
            if (label.isEmpty()) label = test.categoryId.isEmpty() ? QStringLiteral("Other tests") : QStringLiteral("Exam");
            out << SectionalPackage{test.categoryId, label, 1};
        }
    return out;
}

std::optional<QString> PracticeTestsState::selectedPackageId() const
{
    const QList<SectionalPackage> packages = sectionalPackages();
    // Since a package id may itself be empty, having no package is told by nullopt and not by an
    // empty string.
    if (packages.isEmpty()) return std::nullopt;
    if (packageId)
        for (const SectionalPackage &p : packages)
            if (p.id == *packageId) return p.id;
    return packages.first().id;
}

QList<SectionWithCount> PracticeTestsState::packageSections() const
{
    QList<SectionWithCount> out;
    const std::optional<QString> package = selectedPackageId();
    if (!package || !sectionals) return out;
    for (const SectionalSection &section : sectionals->sections) {
        const int count = int(std::count_if(section.tests.begin(), section.tests.end(),
                                            [&](const SectionalTest &t) { return t.categoryId == *package; }));
        // Sections without a test of the package are left out, and the count covers that package's
        // tests alone.
        if (count > 0) out << SectionWithCount{section, count};
    }
    return out;
}

std::optional<SectionalSection> PracticeTestsState::selectedSection() const
{
    const QList<SectionWithCount> withPackage = packageSections();
    // The selected package comes from an existing test, so this list is empty only when no section
    // has tests. The steps after this block therefore serve pages that are not loaded or hold no
    // tests.
    if (!withPackage.isEmpty()) {
        if (sectionId)
            for (const SectionWithCount &s : withPackage)
                if (s.section.id == *sectionId) return s.section;
        return withPackage.first().section;
    }
    if (!sectionals) return std::nullopt;
    if (sectionId)
        if (const SectionalSection *s = sectionals->section(*sectionId)) return *s;
    if (!sectionals->sections.isEmpty()) return sectionals->sections.first();
    return std::nullopt;
}

QList<SectionalTest> PracticeTestsState::visibleSectionalTests() const
{
    QList<SectionalTest> out;
    const std::optional<SectionalSection> section = selectedSection();
    const std::optional<QString> package = selectedPackageId();
    if (!section || !package) return out;
    // Title search ignores case and outer spaces: " Mock " finds "Full mock 3". An empty needle
    // lets every test of the package through.
    const QString needle = query.trimmed().toLower();
    for (const SectionalTest &t : section->tests) {
        if (t.categoryId != *package) continue;
        if (!needle.isEmpty() && !t.row.title.toLower().contains(needle)) continue;
        out << t;
    }
    return out;
}
