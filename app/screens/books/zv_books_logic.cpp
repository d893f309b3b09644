/*
 * Stateless rules that turn library records and the student's filter choice into what the books
 * tab shows: labels, icons, colours, grid sizes, filter chips and sheet sections. The filters keep
 * their values as ordered lists, so chips stay in the order of choice, and toQuery turns them into
 * sets for the listing. Grid heights build on cell widths, which build on the column count, so a
 * change to one formula moves those after it.
 */
#include "screens/books/zv_books_logic.h"

#include "model/learn/library_text.h"
#include "utils/custom_widgets/zolvani/zv_leaderboard.h"

#include <algorithm>
#include <array>

// The sets drop the order of choice and duplicates: choosing A then B gives the same sets as B
// then A.
LibraryQuery BookFilters::toQuery(const QString &search) const
{
    LibraryQuery query;
    query.type = QStringLiteral("book");
    query.search = search;
    query.categories = QSet<QString>(categories.cbegin(), categories.cend());
    query.subjects = QSet<QString>(subjects.cbegin(), subjects.cend());
    query.teachers = QSet<QString>(teachers.cbegin(), teachers.cend());
    query.languages = QSet<QString>(languages.cbegin(), languages.cend());
    return query;
}

QStringList BookFilters::toggled(const QStringList &set, const QString &value)
{
    QStringList out = set;
    // removeAll returns how many it removed, so 0 means the value was not chosen yet. Toggling "a"
    // in {a, b} gives {b}; toggling it again gives {b, a}, with the value now last.
    if (!out.removeAll(value)) out.append(value);
    return out;
}

namespace zv_books {

QString bookCount(int count)
{
    const int n = std::max(0, count);
    return QString::number(n) + (n == 1 ? QStringLiteral(" book") : QStringLiteral(" books"));
}

QString paidSubtitle(const std::optional<Counts> &counts)
{
    const int paid = counts ? counts->paidEbook : 0;
    return paid >= 1 ? QString::number(paid) + QStringLiteral(" ebooks") : QString();
}

QString freeSubtitle(const std::optional<Counts> &counts)
{
    const int free = counts ? counts->freeEbook : 0;
    return free >= 1 ? QString::number(free) + QStringLiteral(" ebooks") : QStringLiteral("No cost");
}

// An entry of rank 0 at position 3 is shown as 4.
int topRank(int rank, int position) { return rank >= 1 ? rank : position + 1; }

// The cover starts 62% into the numeral, so the last 38% lies behind it: a numeral 50 wide gives
// an offset of 31.
qreal topCoverOffset(int rank) { return 0.62 * ZvRankNumeral::widthOf(rank); }

QString subjectIcon(const QString &name)
{
    // In this order: "General Science" is a science book, not general studies.
    static const std::array<std::pair<QStringList, const char *>, 8> rules{{
        {{QStringLiteral("math"), QStringLiteral("quant")}, "calculate"},
        {{QStringLiteral("reason")}, "psychology"},
        {{QStringLiteral("english"), QStringLiteral("hindi")}, "translate"},
        {{QStringLiteral("current")}, "newspaper"},
        {{QStringLiteral("science")}, "science"},
        {{QStringLiteral("computer")}, "computer"},
        {{QStringLiteral("previous"), QStringLiteral("pyq")}, "history_edu"},
        {{QStringLiteral("gk"), QStringLiteral("gs"), QStringLiteral("general")}, "public"},
    }};
    // Only the name is lowered, so the fragments above must be written in lower case. They match
    // anywhere in the name: "Mathematics" holds "math" and gets "calculate".
    const QString lower = name.toLower();
    for (const auto &[fragments, icon] : rules)
        if (std::any_of(fragments.cbegin(), fragments.cend(), [&](const QString &f) { return lower.contains(f); }))
            return QLatin1String(icon);
    return QStringLiteral("auto_stories");
}

namespace {
// In C++ the remainder keeps the sign of the position, so the size is added and the remainder
// taken again: for size 6, -1 gives -1, then 5, then 5, while 7 gives 1. The size must not be 0.
int wrapped(int position, int size) { return ((position % size) + size) % size; }
} // namespace

QColor subjectAccent(int position)
{
    // QColor ignores the alpha byte of a plain RGB number, so these colours are opaque.
    static const std::array<QColor, 6> palette{QColor(0x2E6BCB), QColor(0x7C4DDB), QColor(0x1E7A47),
                                               QColor(0xD9480F), QColor(0xC2255C), QColor(0x1B8680)};
    return palette[wrapped(position, 6)];
}

QString categoryIcon(int position)
{
    static const std::array<const char *, 3> icons{"account_balance", "train", "account_balance"};
    return QLatin1String(icons[wrapped(position, 3)]);
}

// Positions 0 and 2 share the icon name "account_balance" and differ only by this family, so icon
// and family must be asked for with the same position.
QString categoryIconFamily(int position)
{
    return wrapped(position, 3) == 2 ? QStringLiteral("Material Icons Round") : QStringLiteral("Material Icons Outlined");
}

QColor categoryAccent(int position)
{
    static const std::array<QColor, 3> palette{QColor(0x2E6BCB), QColor(0xD9480F), QColor(0x1E7A47)};
    return palette[wrapped(position, 3)];
}

int subjectsShown(int count, bool expanded) { return expanded ? count : std::min(count, subjectsCollapsed); }

bool categoriesScroll(int count) { return count > 3; }

qreal categoryCardWidth(qreal available, int count)
{
    // Also keeps the division below from meeting a count of 0.
    if (count <= 0) return 0;
    // When the row scrolls, the width no longer depends on the count: 376 available gives 120 for
    // four cards or for ten. Up to three cards share the whole width, so 300 gives two cards 150
    // each.
    return categoriesScroll(count) ? (available - 16) / 3 : available / count;
}

// The limits are exclusive: 600 still gives 3 columns and 900 still gives 4.
int columnsFor(qreal width) { return width > 900 ? 5 : width > 600 ? 4 : 3; }

qreal cellWidthFor(qreal width)
{
    const int columns = columnsFor(width);
    // Takes off 32, then 12 for each gap between columns: a width of 392 has 3 columns, so (392 -
    // 32 - 24) / 3 = 112. Below 56 the result would be negative, hence the floor of 0.
    return std::max<qreal>(0, (width - 32 - 12 * (columns - 1)) / columns);
}

// Only the first part grows with the text: scale 1 gives 85.75 and scale 2 gives 134.5.
qreal bodyHeight(qreal textScale) { return 48.75 * textScale + 37; }

// The height is 4/3 of the cell width plus the body: for a width of 392 at scale 1, about 149.33 +
// 85.75 = 235.08.
qreal cellHeightFor(qreal width, qreal textScale) { return cellWidthFor(width) * 4 / 3 + bodyHeight(textScale); }

namespace {

// An empty result means either an unknown id or a group without a name; callers use their fallback
// for both.
QString nameIn(const QList<LibraryGroup> &groups, const QString &id)
{
    for (const LibraryGroup &g : groups)
        if (g.id == id) return g.name;
    return {};
}

QString nameIn(const QList<LibraryOption> &options, const QString &id)
{
    for (const LibraryOption &o : options)
        if (o.id == id) return o.name;
    return {};
}

// Works on its own copy, so the caller's filters stay whole; the member pointer says which of the
// sets loses the value.
BookFilters without(BookFilters filters, QStringList BookFilters::*set, const QString &value)
{
    (filters.*set).removeAll(value);
    return filters;
}

} // namespace

// Each chip carries the complete filters without its own value, so removing a chip is just
// adopting its remaining filters. An id whose name cannot be found still gets a chip, so it can
// still be removed.
QList<FilterChip> activeFilterChips(const BookFilters &filters, const QList<LibraryGroup> &categories,
                                    const std::optional<LibraryFilters> &options,
                                    const QList<LibraryGroup> &subjects)
{
    QList<FilterChip> chips;
    for (const QString &id : filters.categories) {
        const QString name = nameIn(categories, id);
        chips.append({libraryLabel(name.isEmpty() ? QStringLiteral("Exam") : name),
                      without(filters, &BookFilters::categories, id)});
    }
    for (const QString &id : filters.subjects) {
        QString name = options ? nameIn(options->subjects, id) : QString();
        // Also names a subject while the filter options are absent, as when it was picked from a
        // subject tile.
        if (name.isEmpty()) name = nameIn(subjects, id);
        chips.append({libraryLabel(name.isEmpty() ? QStringLiteral("Subject") : name),
                      without(filters, &BookFilters::subjects, id)});
    }
    for (const QString &id : filters.teachers) {
        const QString name = options ? nameIn(options->teachers, id) : QString();
        chips.append({name.isEmpty() ? QStringLiteral("Teacher") : name, without(filters, &BookFilters::teachers, id)});
    }
    // A language is its own id and label, so no lookup is needed.
    for (const QString &language : filters.languages)
        chips.append({language, without(filters, &BookFilters::languages, language)});
    return chips;
}

QList<FilterSection> filterSections(const QList<LibraryGroup> &categories,
                                    const std::optional<LibraryFilters> &options)
{
    QList<FilterSection> sections;
    FilterSection exam{QStringLiteral("Exam"), QStringLiteral("categories"), {}};
    for (const LibraryGroup &g : categories) exam.options.append({g.id, libraryLabel(g.name)});
    FilterSection subject{QStringLiteral("Subject"), QStringLiteral("subjects"), {}};
    FilterSection teacher{QStringLiteral("Teacher"), QStringLiteral("teachers"), {}};
    FilterSection language{QStringLiteral("Language"), QStringLiteral("languages"), {}};
    if (options) {
        for (const LibraryOption &o : options->subjects) subject.options.append({o.id, libraryLabel(o.name)});
        for (const LibraryOption &o : options->teachers) teacher.options.append({o.id, o.name});
        for (const QString &l : options->languages) language.options.append({l, l});
        // Two languages therefore give three options, while a single one stands alone.
        if (options->languages.size() > 1) language.options.append({QStringLiteral("Bilingual"), QStringLiteral("Bilingual")});
    }
    // The loop goes over pointers because the elements of an initializer list are const, and
    // moving from those would copy. Without filter options only the exam section can appear.
    for (FilterSection *s : {&exam, &subject, &teacher, &language})
        if (!s->options.isEmpty()) sections.append(std::move(*s));
    return sections;
}

} // namespace zv_books
