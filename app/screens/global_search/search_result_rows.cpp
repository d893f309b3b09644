/*
 * Turns search hits into maps for the view to draw, and keeps a copy of the hit beside each card's
 * map. show() groups the hits by kind, takes each section's label and colours from the view model,
 * and has cardView() build the cards, which for tests goes through SearchTestCard. data() then
 * hands out the maps, while hitAt() leads from a row number back to its hit. highlightRuns() works
 * apart from the model and shares no state with it.
 */
#include "screens/global_search/search_result_rows.h"

#include "utils/json/json_reader.h"
#include "utils/logging/logging_manager.h"

namespace {

QString typeColor(SearchType type)
{
    // There is no default case, so a compiler that checks enum switches can report a kind added
    // later. SearchType::all falls out to the grey below.
    switch (type) {
    case SearchType::courses: return QStringLiteral("#0E7A38");
    case SearchType::classes: return QStringLiteral("#6D28D9");
    case SearchType::tests: return QStringLiteral("#0B1538");
    case SearchType::book: return QStringLiteral("#111113");
    case SearchType::ebook: return QStringLiteral("#A8120E");
    case SearchType::all: break;
    }
    return QStringLiteral("#999999");
}

QString typeName(SearchType type)
{
    switch (type) {
    case SearchType::courses: return QStringLiteral("courses");
    case SearchType::tests: return QStringLiteral("tests");
    case SearchType::classes: return QStringLiteral("classes");
    case SearchType::book: return QStringLiteral("book");
    case SearchType::ebook: return QStringLiteral("ebook");
    case SearchType::all: break;
    }
    return QStringLiteral("all");
}

// Counts as integers or decimals, cut to whole numbers; a negative one or
// another kind is absent, so no card shows "-5 Q" or loses its start button
// to a limit below zero.
std::optional<qint64> wholeOf(const QJsonObject &meta, std::initializer_list<QString> keys)
{
    const QJsonValue value = json::firstPresent(meta, keys);
    // The kind is tested after the key is chosen, so a string under that key gives nothing; the
    // remaining keys are not searched for a number.
    if (!value.isDouble()) return std::nullopt;
    const std::optional<qint64> whole = json::truncatedInteger(value.toDouble());
    if (whole && *whole < 0) return std::nullopt;
    return whole;
}

// A test returns early with its size line and action and has no tag or course entries, so a reader
// must look at "kind" before the rest. An absent subtitle becomes an empty string, and hasSubtitle
// keeps the two apart.
QVariantMap cardView(const SearchResultItem &hit, int position)
{
    const QJsonObject meta = hit.metaOrEmpty();
    QVariantMap view{{QStringLiteral("id"), hit.id},
                     {QStringLiteral("typeValue"), searchTypeApiValue(hit.type)},
                     {QStringLiteral("typeColor"), typeColor(hit.type)},
                     {QStringLiteral("title"), hit.title},
                     {QStringLiteral("subtitle"), hit.subtitle.value_or(QString())},
                     {QStringLiteral("hasSubtitle"), hit.subtitle.has_value()},
                     {QStringLiteral("imageUrl"), hit.imageUrl.value_or(QString())},
                     {QStringLiteral("position"), position}};
    if (hit.type == SearchType::tests) {
        const SearchTestCard card = SearchTestCard::of(hit);
        view.insert(QStringLiteral("kind"), QStringLiteral("test"));
        // Pads to at least two characters: 7 becomes " 7", 12 stays as it is and 100 is not cut.
        view.insert(QStringLiteral("positionText"), QString::number(position).rightJustified(2, QLatin1Char(' ')));
        view.insert(QStringLiteral("sizeLine"), card.sizeLine());
        view.insert(QStringLiteral("actionLabel"), card.actionLabel());
        view.insert(QStringLiteral("attempted"), card.attempted);
        view.insert(QStringLiteral("actionInRow"), card.actionInRow());
        return view;
    }
    view.insert(QStringLiteral("kind"), QStringLiteral("card"));
    const QJsonValue tag = meta.value(QStringLiteral("tag"));
    view.insert(QStringLiteral("tag"), tag.isString() ? tag.toString().toUpper() : QString());
    QString courseName;
    QString more;
    if (hit.type == SearchType::classes) {
        const std::optional<QJsonObject> primary = hit.primaryClassCourse();
        courseName = primary ? primary->value(QStringLiteral("title")).toString().trimmed() : QString();
        const qsizetype courses = hit.classCourses().size();
        // The extra count needs a name to follow. Three courses with a titled primary one give "+2
        // more"; a blank title gives nothing.
        if (!courseName.isEmpty() && courses > 1)
            more = QLatin1Char('+') + QString::number(courses - 1) + QStringLiteral(" more");
    }
    view.insert(QStringLiteral("courseName"), courseName);
    view.insert(QStringLiteral("moreCourses"), more);
    return view;
}

} // namespace

std::optional<HighlightRuns> highlightRuns(const QString &text, const QString &query)
{
    if (query.isEmpty()) return std::nullopt;
    // Compared letter by letter: a lowered copy can be longer than the text
    // ("İ" lowers to two letters), which would shift the mark.
    const qsizetype at = text.indexOf(query, 0, Qt::CaseInsensitive);
    if (at < 0) return std::nullopt;
    // The runs are cut from the original text, so its capitals survive: "phys" in "Modern Physics"
    // gives "Modern ", "Phys" and "ics".
    return HighlightRuns{text.left(at), text.mid(at, query.size()), text.mid(at + query.size())};
}

SearchTestCard SearchTestCard::of(const SearchResultItem &hit)
{
    const QJsonObject meta = hit.metaOrEmpty();
    SearchTestCard card;
    card.minutes = wholeOf(meta, {QStringLiteral("durationMinutes"), QStringLiteral("seriesTime")}).value_or(0);
    card.questions = wholeOf(meta, {QStringLiteral("totalQuestions"), QStringLiteral("totalQuestion")}).value_or(0);
    // Marks stay absent instead of becoming 0, so that sizeLine() can leave them out.
    card.marks = wholeOf(meta, {QStringLiteral("marks")});
    card.attempts = wholeOf(meta, {QStringLiteral("attemptedCount")}).value_or(0);
    card.allowed = wholeOf(meta, {QStringLiteral("maxAttemptLimit"), QStringLiteral("maxAttemptedLimit")}).value_or(100);
    card.paused = wholeOf(meta, {QStringLiteral("isPause")}) == 1;
    const QJsonValue attempted = meta.value(QStringLiteral("isAttempted"));
    // A positive count is enough; failing that, the flag may be a JSON true or a positive number.
    // A count of 0 with isAttempted 1 still means attempted.
    card.attempted = card.attempts > 0 || attempted == QJsonValue(true) || (attempted.isDouble() && attempted.toDouble() > 0);
    return card;
}

QString SearchTestCard::actionLabel() const
{
    // Asked first, so a test both paused and attempted reads "Resume".
    if (paused) return QStringLiteral("Resume");
    return attempted ? QStringLiteral("Re-attempt") : QStringLiteral("Start now");
}

QString SearchTestCard::sizeLine() const
{
    QString line = QString::number(questions) + QStringLiteral(" Q · ");
    if (marks) line += QString::number(*marks) + QStringLiteral(" marks · ");
    return line + QString::number(minutes) + QStringLiteral(" min");
}

void SearchResultRows::show(const QList<SearchResultItem> &hits, const QString &query, const GlobalSearchViewModel &viewModel)
{
    // The query belongs to the key although no row holds it, because the marks drawn in the cards
    // depend on it. Order counts too: the same hits in another order rebuild the list.
    QJsonArray key{query};
    for (const SearchFacet &facet : viewModel.facets()) key.append(facet.toString());
    for (const SearchResultItem &hit : hits) key.append(hit.toJson());
    if (key == m_shownKey && !m_rows.isEmpty()) return;
    m_shownKey = key;
    QList<SearchType> kinds;
    for (const SearchResultItem &hit : hits)
        if (!kinds.contains(hit.type)) kinds.append(hit.type);
    // Hits of the kinds test, course, test give six rows: the count, the tests header, tests 1 and
    // 2, the courses header and course 1. The count and header rows carry no hit.
    QList<Row> rows;
    rows.append({{{QStringLiteral("kind"), QStringLiteral("count")},
                  {QStringLiteral("text"), QString::number(hits.size()) + QStringLiteral(" results")}},
                 std::nullopt});
    static const SearchFacet others{QStringLiteral("default"), QStringLiteral("Others"), QColor(0x999999), QColor(0xCCCCCC)};
    for (SearchType kind : kinds) {
        // These pointers lead into hits, which stays unchanged during the call. The rows take
        // copies, so none of them depends on the caller's list afterwards.
        QList<const SearchResultItem *> ofKind;
        for (const SearchResultItem &hit : hits)
            if (hit.type == kind) ofKind.append(&hit);
        const SearchFacet facet = viewModel.facetForType(kind).value_or(others);
        LoggingManager::logDebug(QStringLiteral("Rendering section for ") + typeName(kind) + QStringLiteral(" with ")
                                 + QString::number(ofKind.size()) + QStringLiteral(" items"));
        rows.append({{{QStringLiteral("kind"), QStringLiteral("section")},
                      {QStringLiteral("label"), facet.label.toUpper()},
                      {QStringLiteral("lightColor"), facet.lightColor},
                      {QStringLiteral("darkColor"), facet.darkColor},
                      {QStringLiteral("count"), int(ofKind.size())}},
                     std::nullopt});
        int position = 0;
        for (const SearchResultItem *hit : ofKind) rows.append({cardView(*hit, ++position), *hit});
    }
    // Compared before the move takes the new rows away. The signal waits until the reset has
    // ended, so a handler that reads count gets the new size.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges) emit countChanged();
}

// Null for a row out of range and for count and header rows. The pointer leads into m_rows and
// ends with the next rebuild in show(), so copy the hit to keep it longer.
const SearchResultItem *SearchResultRows::hitAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).hit) return nullptr;
    return &*m_rows.at(row).hit;
}

QVariant SearchResultRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const QVariantMap &view = m_rows.at(index.row()).view;
    if (role == KindRole) return view.value(QStringLiteral("kind"));
    if (role == RowRole) return view;
    return {};
}

QHash<int, QByteArray> SearchResultRows::roleNames() const { return {{KindRole, "kind"}, {RowRole, "row"}}; }

#include "moc_search_result_rows.cpp"
