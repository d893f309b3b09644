#pragma once

#include "model/learn/library_records.h"
#include "screens/books/book_filters.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The books tab's rules, apart from any screen.
namespace zv_books {

inline constexpr int searchDebounceMs = 350;
inline constexpr int countDebounceMs = 300;
inline constexpr int subjectsCollapsed = 6;
inline constexpr qreal nearEndPixels = 300;

// "1 book", "0 books", "12 books"; a negative count reads as 0.
QString bookCount(int count);
// The shortcut tiles' subtitles; a missing or non-positive count has none
// ("Paid Ebooks") or "No cost" ("Free Books").
QString paidSubtitle(const std::optional<Counts> &counts);
QString freeSubtitle(const std::optional<Counts> &counts);

// A top entry's rank: its own when at least 1, else its place + 1.
int topRank(int rank, int position);
// How far the cover of a top card stands right of the card's start: it
// covers the right part of the rank numeral.
qreal topCoverOffset(int rank);

// A subject tile's Material icon by the first fragment its lower-case name
// holds, and its accent by position.
QString subjectIcon(const QString &name);
QColor subjectAccent(int position);
// A category card without a logo: icon and accent by position.
QString categoryIcon(int position);
QString categoryIconFamily(int position);
QColor categoryAccent(int position);
// How many subjects show, and in how many rows of two.
int subjectsShown(int count, bool expanded);
inline int subjectRows(int shown) { return (shown + 1) / 2; }
// With more than three categories the row scrolls, three at a time.
bool categoriesScroll(int count);
qreal categoryCardWidth(qreal available, int count);

// The listing's grid for a window width and text scale.
int columnsFor(qreal width);
qreal cellWidthFor(qreal width);
qreal bodyHeight(qreal textScale);
qreal cellHeightFor(qreal width, qreal textScale);

// One removable chip: its label and the filters left when it goes.
struct FilterChip {
    QString label;
    BookFilters remaining;
};
// Categories (named from the hub's categories, else "Exam"), subjects
// (from the filter options, then the hub's subjects, else "Subject"),
// teachers (from the filter options, else "Teacher"), languages.
QList<FilterChip> activeFilterChips(const BookFilters &filters, const QList<LibraryGroup> &categories,
                                    const std::optional<LibraryFilters> &options,
                                    const QList<LibraryGroup> &subjects);

// One section of the filter sheet: its title, the set it edits and its
// (id, label) options in order.
struct FilterSection {
    QString title;
    QString set;  // "categories", "subjects", "teachers" or "languages"
    QList<std::pair<QString, QString>> options;
};
// Exam, Subject, Teacher, Language ("Bilingual" after the languages when
// more than one is offered), each only with an option.
QList<FilterSection> filterSections(const QList<LibraryGroup> &categories,
                                    const std::optional<LibraryFilters> &options);

} // namespace zv_books
