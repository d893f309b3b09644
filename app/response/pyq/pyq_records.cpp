/*
 * Reads the catalogue of previous-year papers from the top down: a board reads its exams, an exam
 * its tabs, and a tab its tags. Each level drops the entries below it that it cannot use and keeps
 * the rest, so one poor entry does not cost the whole catalogue. Below the parsers are small
 * helpers that derive year ranges, totals, short names and the board family from the records.
 */
#include "response/pyq/pyq_records.h"

#include "response/zv_tests/practice_tests_models.h"
#include "utils/json/json_reader.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using practice_json::objects;
using practice_json::roundedInt;

// A missing or unreadable text gives the empty text, so callers test isEmpty instead of an
// optional.
QString trimmedText(const QJsonObject &json, const char *key)
{
    return practice_json::text(json.value(QLatin1String(key))).value_or(QString()).trimmed();
}

std::optional<QString> logoOf(const QJsonObject &json)
{
    const QString logo = trimmedText(json, "logo");
    return logo.isEmpty() ? std::nullopt : std::optional<QString>(logo);
}

} // namespace

PyqTag PyqTag::fromJson(const QJsonObject &json)
{
    return {trimmedText(json, "tag"), roundedInt(json.value(QStringLiteral("count"))).value_or(0)};
}

// Ignores case and outer spaces, so " Chapter " gives chapter. Any other text, and any value that
// is not text, counts as full.
PyqType PyqTab::typeOf(const QJsonValue &value)
{
    const QString key = value.isString() ? value.toString().trimmed().toLower() : QString();
    if (key == QLatin1String("sectional")) return PyqType::sectional;
    if (key == QLatin1String("chapter")) return PyqType::chapter;
    return PyqType::full;
}

PyqTab PyqTab::fromJson(const QJsonObject &json)
{
    PyqTab tab;
    tab.type = typeOf(json.value(QStringLiteral("type")));
    tab.count = roundedInt(json.value(QStringLiteral("count"))).value_or(0);
    for (const QJsonObject &item : objects(json.value(QStringLiteral("tags")))) {
        const PyqTag tag = PyqTag::fromJson(item);
        // Blank tags are merged into one number: a blank tag with 3 papers and "2023" with 5 give
        // untaggedCount 3 and one tag. The tab's own count stays as sent.
        if (tag.tag.isEmpty()) tab.untaggedCount += tag.count;
        else tab.tags << tag;
    }
    return tab;
}

PyqPackage PyqPackage::fromJson(const QJsonObject &json)
{
    PyqPackage p;
    p.id = practice_json::text(json.value(QStringLiteral("id"))).value_or(QString());
    p.name = trimmedText(json, "name");
    p.logo = logoOf(json);
    // These four stay optional, so an unknown figure is not taken for 0; yearRange relies on that.
    p.paperCount = roundedInt(json.value(QStringLiteral("paperCount")));
    p.attemptedCount = roundedInt(json.value(QStringLiteral("attemptedCount")));
    p.firstYear = roundedInt(json.value(QStringLiteral("firstYear")));
    p.lastYear = roundedInt(json.value(QStringLiteral("lastYear")));
    const QJsonValue languages = json.value(QStringLiteral("languages"));
    if (languages.isArray())
        for (const QJsonValue &language : languages.toArray())
            if (const auto code = json::lenientText(language)) p.languages << *code;
    for (const QJsonObject &item : objects(json.value(QStringLiteral("tabs")))) {
        const PyqTab tab = PyqTab::fromJson(item);
        // A tab whose count is missing was read as 0 and is dropped as well, whatever its tags
        // hold.
        if (tab.count > 0) p.tabs << tab;
    }
    return p;
}

std::optional<QString> PyqPackage::yearRange() const
{
    if (!firstYear || !lastYear) return std::nullopt;
    // Puts swapped years in order: first 2024 and last 2016 still give 2016–2024.
    const auto [from, to] = std::minmax(*firstYear, *lastYear);
    if (from == to) return QString::number(from);
    return QString::number(from) + QChar(0x2013) + QString::number(to);
}

PyqMainCategory PyqMainCategory::fromJson(const QJsonObject &json)
{
    PyqMainCategory board;
    board.id = practice_json::text(json.value(QStringLiteral("id"))).value_or(QString());
    board.name = trimmedText(json, "name");
    board.logo = logoOf(json);
    for (const QJsonObject &item : objects(json.value(QStringLiteral("exams")))) {
        PyqPackage exam = PyqPackage::fromJson(item);
        // An exam without an id is dropped, but one without tabs stays. The board itself is
        // returned even when it has no id or no exams.
        if (!exam.id.isEmpty()) board.exams << std::move(exam);
    }
    return board;
}

qint64 PyqMainCategory::paperCount() const
{
    qint64 total = 0;
    // An exam with an unknown count adds nothing, so the total can be lower than the real one.
    for (const PyqPackage &exam : exams) total += exam.paperCount.value_or(0);
    return total;
}

// Goes through a temporary TestBoard so that both kinds of board are shortened by one rule.
QString PyqMainCategory::shortName() const { return TestBoard{id, name, std::nullopt}.shortName(); }

std::optional<PyqBoardKind> pyqBoardKindOf(const QString &examName)
{
    // The short names need word boundaries so that they do not match inside longer words;
    // "railway" and "ntpc" match anywhere, as in "railways". The patterns are lower case, hence
    // toLower below.
    static const QRegularExpression railways(QStringLiteral("railway|\\brrb\\b|\\brrc\\b|ntpc|\\brpf\\b"));
    static const QRegularExpression ssc(QStringLiteral("\\bssc\\b"));
    const QString padded = QLatin1Char(' ') + examName.toLower() + QLatin1Char(' ');
    // Tested before SSC, so a name that holds both, such as "SSC and Railway", gives railways.
    if (railways.match(padded).hasMatch()) return PyqBoardKind::railways;
    if (ssc.match(padded).hasMatch()) return PyqBoardKind::ssc;
    return std::nullopt;
}
