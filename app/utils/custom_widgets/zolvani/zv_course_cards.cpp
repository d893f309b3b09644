/*
 * Decides the texts, flags and menu entries of course and folder cards. QML calls
 * ZvCourseCardsKit, which reads loosely typed record values through wholeNumber and textOf, passes
 * them to the free functions, and packs the results into maps and lists. Those functions depend
 * only on their arguments. The one shared state is the process-wide table of banner addresses,
 * written by rememberBanner and read through CourseBannerHint::bannerFor.
 */
#include "utils/custom_widgets/zolvani/zv_course_cards.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Created on first use, and returned by reference so that all the hint functions work on the same
// table.
QHash<QString, QString> &bannerHints()
{
    static QHash<QString, QString> hints;
    return hints;
}

// A whole number from a record value: absent for undefined, null, text or
// anything else that is not a finite number; fractions are truncated.
std::optional<qint64> wholeNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        if (!std::isfinite(v)) return std::nullopt;
        // Clamped before the cast, because converting a double outside the qint64 range is
        // undefined.
        return qint64(std::trunc(std::clamp(v, -9.0e18, 9.0e18)));
    }
    default:
        return std::nullopt;
    }
}

QString textOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return {};
    return value.toString();
}

} // namespace

namespace CourseBannerHint {

// A later address for the same course replaces the earlier one, while an empty one leaves it in
// place.
void remember(const QString &courseId, const QString &bannerUrl)
{
    if (courseId.isEmpty() || bannerUrl.isEmpty()) return;
    bannerHints().insert(courseId, bannerUrl);
}

// Returns a copy, so the result stays valid when the table changes later.
std::optional<QString> bannerFor(const QString &courseId)
{
    const auto it = bannerHints().constFind(courseId);
    if (it == bannerHints().constEnd()) return std::nullopt;
    return *it;
}

void clearForTest() { bannerHints().clear(); }

} // namespace CourseBannerHint

QList<ZvCourseTag> zvCourseGridTags(bool isFree, bool isLive, bool isCombo, bool isOld, bool isNew)
{
    using K = ZvCourseTag::Kind;
    QList<ZvCourseTag> tags;
    // The first match hides the later ones: a free live course shows only "FREE". Live and combo
    // share one tag, and isOld matters only when none of the three applies.
    if (isFree)
        tags.append({K::free, QStringLiteral("FREE")});
    else if (isLive)
        tags.append({K::live, isCombo ? QStringLiteral("LIVE \u00B7 COMBO") : QStringLiteral("LIVE")});
    else if (isCombo)
        tags.append({K::combo, QStringLiteral("COMBO")});
    else
        tags.append({K::vod, isOld ? QStringLiteral("OLD BATCH \u00B7 VOD") : QStringLiteral("VOD")});
    if (isNew) tags.append({K::fresh, QStringLiteral("NEW")});
    return tags;
}

// An owned course is "Open" whatever the other flags say. For one not owned, enrolment is tested
// before free, so a free course that needs enrolling reads "Enroll free".
ZvCourseGridAction zvCourseGridAction(bool owned, bool needsEnroll, bool isFree)
{
    QString label = QStringLiteral("Open");
    if (!owned) {
        if (needsEnroll) label = QStringLiteral("Enroll free");
        else if (isFree) label = QStringLiteral("Start free");
    }
    // A course that is neither owned nor free gets the brand look; with needsEnroll false its
    // label is still "Open".
    return {label, !owned && !isFree};
}

bool zvCourseGridCompact(bool fitTitle, bool isFree, bool owned) { return fitTitle && isFree && !owned; }

std::optional<ZvCourseValidity> zvCourseValidity(bool isExpired, bool isLifetime, std::optional<qint64> daysLeft)
{
    // Expiry is tested first, so it overrides both the lifetime flag and any day count.
    if (isExpired) return ZvCourseValidity{QStringLiteral("Expired"), true};
    if (isLifetime) return ZvCourseValidity{QStringLiteral("Lifetime"), false};
    // Counts above 3650 read as lifetime: 3651 gives "Lifetime", while 3650 still gives "3650 days
    // left".
    if (daysLeft && *daysLeft > 3650) return ZvCourseValidity{QStringLiteral("Lifetime"), false};
    if (!daysLeft) return std::nullopt;
    const qint64 n = *daysLeft;
    if (n >= 1) {
        const QString text = n == 1 ? QStringLiteral("1 day left") : QStringLiteral("%1 days left").arg(n);
        // The alert starts at 30 days: 31 is calm, 30 is not.
        return ZvCourseValidity{text, n <= 30};
    }
    // Reached for zero and for negative counts when the course is not marked expired.
    return ZvCourseValidity{QStringLiteral("Ends today"), true};
}

ZvCourseProgress zvCourseProgress(qint64 percentage)
{
    ZvCourseProgress p;
    // Clamped while still 64 bits wide, so that a huge value becomes 100 instead of wrapping when
    // narrowed to int. The label then follows the clamped value: -5 reads "Start now", 1 to 99
    // "Resume" and 150 "Revise".
    p.percent = int(std::clamp<qint64>(percentage, 0, 100));
    p.complete = p.percent >= 100;
    p.text = p.complete ? QStringLiteral("Completed") : QStringLiteral("%1%").arg(p.percent);
    if (p.complete) p.mainLabel = QStringLiteral("Revise");
    else if (p.percent == 0) p.mainLabel = QStringLiteral("Start now");
    else p.mainLabel = QStringLiteral("Resume");
    p.playIcon = !p.complete;
    return p;
}

QString zvCertificateLabel(bool hasCertificate, bool canClaimCertificate)
{
    // An issued certificate takes precedence over a claimable one.
    if (hasCertificate) return QStringLiteral("Certificate");
    if (canClaimCertificate) return QStringLiteral("Get certificate");
    return {};
}

QList<ZvCourseOption> zvCourseOptions(bool isExpired, std::optional<int> myRating)
{
    QList<ZvCourseOption> options;
    // Feedback is left out only for an expired course without a rating; one already rated keeps
    // the entry, with the rating in its subtitle. Sharing is offered in every case.
    if (!isExpired || myRating) {
        const QString subtitle = myRating ? QStringLiteral("Your rating: %1 of 5").arg(*myRating)
                                          : QStringLiteral("Rate this course and tell the teacher");
        options.append({QStringLiteral("feedback"), QStringLiteral("rate_review"), QStringLiteral("Give feedback"), subtitle});
    }
    options.append({QStringLiteral("share"), QStringLiteral("share"), QStringLiteral("Share course"),
                    QStringLiteral("WhatsApp, Telegram or copy link")});
    return options;
}

QString zvFolderCountText(qint64 count)
{
    // Only exactly 1 is singular, so an empty folder reads "0 Batches".
    return count == 1 ? QStringLiteral("1 Batch") : QStringLiteral("%1 Batches").arg(count);
}

QString zvFolderDisplayName(const QString &name, const std::optional<QString> &title)
{
    if (!name.isEmpty()) return name;
    return title.value_or(QString());
}

QVariantList ZvCourseCardsKit::gridTags(bool isFree, bool isLive, bool isCombo, bool isOld, bool isNew) const
{
    QVariantList out;
    for (const ZvCourseTag &tag : zvCourseGridTags(isFree, isLive, isCombo, isOld, isNew)) {
        // Indexed by the enum's value, so the order must match ZvCourseTag::Kind, and a new kind
        // needs a name here too. The kind fresh goes to QML as "new".
        static const char *const kinds[] = {"free", "live", "combo", "vod", "new"};
        out.append(QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kinds[int(tag.kind)])},
                               {QStringLiteral("text"), tag.text}});
    }
    return out;
}

QVariantMap ZvCourseCardsKit::gridAction(bool owned, bool needsEnroll, bool isFree) const
{
    const ZvCourseGridAction a = zvCourseGridAction(owned, needsEnroll, isFree);
    return {{QStringLiteral("label"), a.label}, {QStringLiteral("brand"), a.brand}};
}

QVariantMap ZvCourseCardsKit::validity(bool isExpired, bool isLifetime, const QVariant &daysLeft) const
{
    // A day count that is not a number becomes absent; without the expired or lifetime flag that
    // yields the empty map.
    const auto v = zvCourseValidity(isExpired, isLifetime, wholeNumber(daysLeft));
    if (!v) return {};
    return {{QStringLiteral("text"), v->text}, {QStringLiteral("alert"), v->alert}};
}

QVariantMap ZvCourseCardsKit::progress(const QVariant &percentage) const
{
    // Missing or non-numeric progress counts as 0 and so reads "Start now".
    const ZvCourseProgress p = zvCourseProgress(wholeNumber(percentage).value_or(0));
    return {{QStringLiteral("percent"), p.percent},
            {QStringLiteral("fraction"), p.percent / 100.0},
            {QStringLiteral("complete"), p.complete},
            {QStringLiteral("text"), p.text},
            {QStringLiteral("mainLabel"), p.mainLabel},
            {QStringLiteral("playIcon"), p.playIcon}};
}

QVariantList ZvCourseCardsKit::options(bool isExpired, const QVariant &myRating) const
{
    const std::optional<qint64> rating = wholeNumber(myRating);
    QVariantList out;
    // An unreadable rating stays absent instead of becoming 0, which would be shown as "Your
    // rating: 0 of 5".
    for (const ZvCourseOption &o : zvCourseOptions(isExpired, rating ? std::optional<int>(int(*rating)) : std::nullopt))
        out.append(QVariantMap{{QStringLiteral("value"), o.value},
                               {QStringLiteral("icon"), o.icon},
                               {QStringLiteral("title"), o.title},
                               {QStringLiteral("subtitle"), o.subtitle}});
    return out;
}

QString ZvCourseCardsKit::folderCountText(const QVariant &count) const
{
    return zvFolderCountText(wholeNumber(count).value_or(0));
}

// Undefined, null and whitespace-only values all count as blank.
bool ZvCourseCardsKit::isBlank(const QVariant &text) const { return textOf(text).trimmed().isEmpty(); }

void ZvCourseCardsKit::rememberBanner(const QVariant &courseId, const QVariant &bannerUrl) const
{
    // An undefined or null argument becomes an empty text, which remember ignores.
    CourseBannerHint::remember(textOf(courseId), textOf(bannerUrl));
}

QString ZvCourseCardsKit::folderName(const QVariant &folder) const
{
    const QVariantMap map = folder.toMap();
    // The key's presence decides, not its content: a displayName that is null or empty gives an
    // empty name, without falling back to name or title.
    if (map.contains(QStringLiteral("displayName"))) return textOf(map.value(QStringLiteral("displayName")));
    const QVariant title = map.value(QStringLiteral("title"));
    return zvFolderDisplayName(textOf(map.value(QStringLiteral("name"))),
                               title.isValid() && !title.isNull() ? std::optional<QString>(title.toString()) : std::nullopt);
}

#include "moc_zv_course_cards.cpp"
