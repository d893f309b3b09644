/*
 * Turns loosely typed catalogue values into the texts, lists and row layouts that the screens
 * draw. Values that may be missing arrive as QVariant and pass first through optionalText or
 * optionalInt, so that a missing value stays apart from an empty text or a zero. The teacher texts
 * are then decided by teacher_display, while stars, counts, columns and rows are worked out here.
 * The class keeps no state, and preloadBanners works through the shared image loader.
 */
#include "screens/course_catalogue/catalogue_display_kit.h"

#include "response/course_catalogue/catalogue_records.h"
#include "screens/course_catalogue/course_catalogue_tab_state.h"
#include "utils/images/network_image_loader.h"

#include <QUrl>
#include <algorithm>

namespace catalogue_display_kit {

std::optional<QString> optionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString();
}

std::optional<int> optionalInt(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    const int n = value.toInt(&ok);
    // A text that is no number counts as absent, not as 0: "abc" gives nothing, "4" gives 4.
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace catalogue_display_kit

namespace tdk = catalogue_display_kit;

QString CatalogueDisplayKit::experienceLine(const QVariant &experience)
{
    return teacher_display::experienceLine(tdk::optionalText(experience)).value_or(QString());
}

bool CatalogueDisplayKit::showsDescription(const QString &description, const QVariant &subject)
{
    return teacher_display::showsDescription(description, tdk::optionalText(subject));
}

QStringList CatalogueDisplayKit::ownStars(const QVariant &rating)
{
    // No rating reads as 0 and gives five outlines; 3 gives three full stars, then two outlines.
    const int stars = tdk::optionalInt(rating).value_or(0);
    QStringList out;
    for (int k = 1; k <= 5; ++k) out << (k <= stars ? QStringLiteral("full") : QStringLiteral("outline"));
    return out;
}

QString CatalogueDisplayKit::rateButtonLabel(const QVariant &rating, const QString &comment)
{
    return teacher_display::rateButtonLabel(tdk::optionalInt(rating), comment);
}

QVariantList CatalogueDisplayKit::statistics(const QVariant &classes, const QVariant &studyMaterial, const QVariant &tests)
{
    QVariantList out;
    const auto add = [&out](const QVariant &count, const char *label) {
        // A count of 0 is kept; a missing or unreadable one leaves no entry.
        if (const auto n = tdk::optionalInt(count))
            out.append(QVariantMap{{QStringLiteral("count"), *n}, {QStringLiteral("label"), QString::fromLatin1(label)}});
    };
    add(classes, "Classes");
    add(studyMaterial, "Study material");
    add(tests, "Tests");
    return out;
}

int CatalogueDisplayKit::columnsFor(qreal windowWidth)
{
    if (windowWidth <= 600) return 1;
    if (windowWidth <= 1000) return 2;
    return 3;
}

QString CatalogueDisplayKit::countLine(int count, const QString &noun)
{
    QString shown = noun;
    if (count == 1 && shown.endsWith(QLatin1Char('s'))) shown.chop(1);
    return QString::number(count) + QLatin1Char(' ') + shown;
}

QStringList CatalogueDisplayKit::bannersAhead(const QVariantList &courses, int index)
{
    QStringList out;
    // Index 3 looks at 4 and 5; near the end the list's size cuts the range short.
    for (int i = index + 1; i <= index + 2 && i < courses.size(); ++i) {
        if (i < 0) continue;
        const QString banner = courses.at(i).toMap().value(QStringLiteral("banner")).toString();
        if (!banner.isEmpty()) out.append(banner);
    }
    return out;
}

void CatalogueDisplayKit::preloadBanners(const QVariantList &courses, int index)
{
    for (const QString &banner : bannersAhead(courses, index))
        NetworkImageLoader::general().fetch(QUrl(banner), nullptr, {}, {});
}

QVariantList CatalogueDisplayKit::rowsOf(const QVariantList &courses, int columns, bool expands)
{
    // With 0 columns the size test below would not match and the cards would pile up in one row.
    const int perRow = std::max(1, columns);
    QVariantList rows;
    QVariantList cells;
    const auto flush = [&](bool expanded) {
        if (cells.isEmpty()) return;
        rows.append(QVariantMap{{QStringLiteral("cells"), cells}, {QStringLiteral("expanded"), expanded}});
        cells.clear();
    };
    for (int i = 0; i < courses.size(); ++i) {
        if (expands && courses.at(i).toMap().value(QStringLiteral("isExpanded")).toBool()) {
            // Closes the row being filled, even a short one, to keep the order: in two columns
            // with course 1 expanded, courses 0 to 3 give [0], [1], [2, 3].
            flush(false);
            cells.append(i);
            flush(true);
            continue;
        }
        cells.append(i);
        if (cells.size() == perRow) flush(false);
    }
    // The last row may be short; flush adds nothing when no cells are left.
    flush(false);
    return rows;
}

#include "moc_catalogue_display_kit.cpp"
