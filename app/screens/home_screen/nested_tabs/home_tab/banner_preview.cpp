/*
 * Turns a course record into what the quick preview shows: a list of slides and a list of tags.
 * The slide builder works in a fixed order, about, then faculty, then dates, and leaves out a
 * slide that has nothing to say, so the result may be empty. Each slide keeps missing texts as
 * empty optionals until toVariant() flattens it into a map. Nothing is stored between calls, and
 * the current time is passed in by the caller.
 */
#include "screens/home_screen/nested_tabs/home_tab/banner_preview.h"

#include <QLocale>
#include <QSet>
#include <QVariantList>

namespace {

// Both date formats fix the locale to English, so month names do not follow the device language,
// as in "5 Mar 2025" here and "5 Mar" below.
QString longDate(const QDate &d) { return QLocale(QLocale::English).toString(d, QStringLiteral("d MMM yyyy")); }
QString shortDate(const QDate &d) { return QLocale(QLocale::English).toString(d, QStringLiteral("d MMM")); }

// Splits on all three line-end styles and drops blank lines, so "A\r\n\r\n B " gives "A" and "B".
// An empty text gives an empty list.
QStringList descriptionLines(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) lines << trimmed;
    }
    return lines;
}

} // namespace

// Missing optionals become empty strings here, so a reader of the map cannot tell a missing text
// from an empty one.
QVariantMap BannerPreviewSlide::toVariant() const
{
    QVariantList statRows;
    for (const auto &[label, value] : stats)
        statRows.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
    QVariantList people;
    for (const FacultyDetails &f : faculties) {
        // One row has room for a single line, so just the first line of the description is taken.
        // It is used when experienceLabel() returns no value.
        const QString description = f.description.value_or(QString()).split(QLatin1Char('\n')).value(0).trimmed();
        people.append(QVariantMap{{QStringLiteral("name"), f.name.value_or(QString()).trimmed()},
                                  {QStringLiteral("imageUrl"), f.imageUrl.value_or(QString())},
                                  {QStringLiteral("line"), f.experienceLabel().value_or(description)}});
    }
    return {{QStringLiteral("icon"), icon},
            {QStringLiteral("title"), title},
            {QStringLiteral("headline"), headline.value_or(QString())},
            {QStringLiteral("value"), value.value_or(QString())},
            {QStringLiteral("body"), body.value_or(QString())},
            {QStringLiteral("bodyMaxLines"), bodyMaxLines},
            {QStringLiteral("photoUrl"), photoUrl.value_or(QString())},
            {QStringLiteral("personName"), personName.value_or(QString())},
            {QStringLiteral("stats"), statRows},
            {QStringLiteral("people"), people}};
}

bool bannerHasEnglish(const HomeCourseData &course) { return !course.fullDescriptionEn.trimmed().isEmpty(); }

QList<BannerPreviewSlide> buildBannerPreviewSlides(const HomeCourseData &course, bool english, const QDateTime &now)
{
    QList<BannerPreviewSlide> slides;
    // A request for English falls back to the default description when the course has no English
    // one, so the slide does not lose its text.
    const bool en = english && bannerHasEnglish(course);
    QStringList lines = descriptionLines(en ? course.fullDescriptionEn : course.fullDescription);
    // The short description is the headline outside English. Otherwise the first description line
    // is moved out of the list, so the body does not repeat it: "A\nB" gives headline "A" and body
    // "B".
    std::optional<QString> headline;
    if (!en && !course.shortDescription.trimmed().isEmpty()) headline = course.shortDescription.trimmed();
    else if (!lines.isEmpty()) headline = lines.takeFirst();

    // A count above zero also proves that the optional holds a value, which the dereference needs.
    // Missing and zero counts give no row.
    QList<QPair<QString, QString>> stats;
    if (course.liveClassesCount.value_or(0) > 0)
        stats.append({QStringLiteral("Live classes"), QString::number(*course.liveClassesCount)});
    if (course.recordedClassesCount.value_or(0) > 0)
        stats.append({QStringLiteral("Recorded classes"), QString::number(*course.recordedClassesCount)});
    // No headline means there were no description lines either, so the slide appears when there is
    // some text or at least one count.
    if (headline || !stats.isEmpty()) {
        BannerPreviewSlide about{.icon = QStringLiteral("menu_book"), .title = QStringLiteral("About the course")};
        about.headline = headline;
        if (!lines.isEmpty()) about.body = lines.join(QLatin1Char('\n'));
        about.stats = stats;
        about.bodyMaxLines = 10;
        slides.append(about);
    }

    // Removes repeated faculty members while keeping the first of each and their order. The id
    // decides when there is one, else the lowercased name. The "id:" and "name:" prefixes keep an
    // id from matching a name of the same spelling. A person listed once with an id and once
    // without stays twice.
    QList<FacultyDetails> kept;
    QSet<QString> keys;
    for (const FacultyDetails &f : course.allFaculties()) {
        const QString name = f.name.value_or(QString()).trimmed();
        if (name.isEmpty()) continue;
        const QString id = f.id.value_or(QString()).trimmed();
        const QString key = id.isEmpty() ? QStringLiteral("name:") + name.toLower() : QStringLiteral("id:") + id;
        if (keys.contains(key)) continue;
        keys.insert(key);
        kept.append(f);
    }
    // A single person gets the photo, name and joined texts directly on the slide, while several
    // become rows under a title with their number, such as "Faculty · 3".
    if (kept.size() == 1) {
        const FacultyDetails &f = kept.first();
        QStringList parts;
        const QString description = f.description.value_or(QString()).trimmed();
        if (!description.isEmpty()) parts << description;
        if (const auto label = f.experienceLabel(); label && !label->isEmpty()) parts << *label;
        BannerPreviewSlide faculty{.icon = QStringLiteral("person"), .title = QStringLiteral("Faculty")};
        if (!parts.isEmpty()) faculty.body = parts.join(QStringLiteral(" · "));
        faculty.photoUrl = f.imageUrl;
        faculty.personName = f.name.value_or(QString()).trimmed();
        slides.append(faculty);
    } else if (kept.size() > 1) {
        BannerPreviewSlide faculty{.icon = QStringLiteral("groups"),
                                   .title = QStringLiteral("Faculty · ") + QString::number(kept.size())};
        faculty.faculties = kept;
        slides.append(faculty);
    }

    // Dates are converted to local time first, because the calendar day taken from them below
    // depends on the time zone.
    const std::optional<QDateTime> start = course.startDate ? std::optional(course.startDate->toLocalTime()) : std::nullopt;
    const std::optional<QDateTime> end = course.endDate ? std::optional(course.endDate->toLocalTime()) : std::nullopt;
    const QString validity = course.validity.value_or(QString()).trimmed();
    // An end date alone does not make a slide; it is added as a row when a start date or a
    // validity exists.
    if (start || !validity.isEmpty()) {
        const QDateTime localNow = now.toLocalTime();
        // Compares calendar days, not moments: a batch starting at 18:00 already counts as today
        // at 09:00.
        const bool today = start && start->date() == localNow.date();
        BannerPreviewSlide dates{.icon = QStringLiteral("calendar_month")};
        dates.title = !start ? QStringLiteral("Validity")
            : validity.isEmpty() ? QStringLiteral("Start date") : QStringLiteral("Start date & validity");
        dates.value = !start ? validity : today ? QStringLiteral("Today") : shortDate(start->date());
        // The today test must come before the comparison with the current time, or a batch that
        // began this morning would read "Batch started". With a start on 3 May at 10:00, 2 May
        // gives "Batch start", 3 May "Batch starts today" and 4 May "Batch started".
        dates.body = !start ? QStringLiteral("Access from the day you join")
            : today ? QStringLiteral("Batch starts today")
            : *start <= localNow ? QStringLiteral("Batch started") : QStringLiteral("Batch start");
        // Without a start date the validity is already the slide's main value, so it becomes a row
        // only beside a start date.
        if (start && !validity.isEmpty()) dates.stats.append({QStringLiteral("Validity"), validity});
        if (end) dates.stats.append({QStringLiteral("Ends"), longDate(end->date())});
        slides.append(dates);
    }
    return slides;
}

QStringList bannerPreviewTags(const HomeCourseData &course)
{
    // A missing category adds an empty string, which the loop below drops. The order here is the
    // order of the result.
    QStringList candidates{course.isLive ? QStringLiteral("LIVE") : QStringLiteral("Recorded"),
                           course.mainCategory ? course.mainCategory->mainCategoryName : QString(),
                           course.category ? course.category->categoryName.value_or(QString()) : QString()};
    candidates << course.tags;
    QStringList tags;
    QSet<QString> seen;
    for (const QString &candidate : candidates) {
        const QString tag = candidate.trimmed();
        // The first spelling wins: "JEE" followed by "jee " leaves "JEE".
        if (tag.isEmpty() || seen.contains(tag.toLower())) continue;
        seen.insert(tag.toLower());
        tags << tag;
    }
    return tags;
}
