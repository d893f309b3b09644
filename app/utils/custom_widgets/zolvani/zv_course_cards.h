#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The banner address of a course, remembered when a course card is built so
// that the course page can show the banner before its data arrives.
namespace CourseBannerHint {
// Stored only when both texts are non-empty; never fails.
void remember(const QString &courseId, const QString &bannerUrl);
std::optional<QString> bannerFor(const QString &courseId);
// The map is per process; tests start from an empty one.
void clearForTest();
} // namespace CourseBannerHint

// One tag of the course grid card.
struct ZvCourseTag {
    enum class Kind { free, live, combo, vod, fresh };
    Kind kind;
    QString text;
    bool operator==(const ZvCourseTag &) const = default;
};
// Exactly one first tag (free, else live, else combo, else the recorded
// tag), then "NEW" when the course is new.
QList<ZvCourseTag> zvCourseGridTags(bool isFree, bool isLive, bool isCombo, bool isOld, bool isNew);

struct ZvCourseGridAction {
    QString label;
    bool brand = false; // brand yellow for a course that is neither owned nor free
    bool operator==(const ZvCourseGridAction &) const = default;
};
ZvCourseGridAction zvCourseGridAction(bool owned, bool needsEnroll, bool isFree);
// The one-column list drops the state slot of a free course the student
// does not have.
bool zvCourseGridCompact(bool fitTitle, bool isFree, bool owned);
constexpr int zvCourseGridBodyHeight = 14 + 24 + 8 + 42 + 8 + 28 + 12 + 46 + 14;

struct ZvCourseValidity {
    QString text;
    bool alert = false;
    bool operator==(const ZvCourseValidity &) const = default;
};
// Nothing when the course has no validity to show. The day count is the
// service's as received.
std::optional<ZvCourseValidity> zvCourseValidity(bool isExpired, bool isLifetime, std::optional<qint64> daysLeft);

struct ZvCourseProgress {
    int percent = 0; // clamped to 0..100
    bool complete = false;
    QString text;      // "Completed" or "<p>%"
    QString mainLabel; // "Revise", "Start now" or "Resume"
    bool playIcon = false;
    bool operator==(const ZvCourseProgress &) const = default;
};
ZvCourseProgress zvCourseProgress(qint64 percentage);

// "Certificate", "Get certificate" or "" (no certificate button).
QString zvCertificateLabel(bool hasCertificate, bool canClaimCertificate);

struct ZvCourseOption {
    QString value; // "feedback" or "share"
    QString icon;
    QString title;
    QString subtitle;
    bool operator==(const ZvCourseOption &) const = default;
};
// The options menu of an enrolled course, in menu order.
QList<ZvCourseOption> zvCourseOptions(bool isExpired, std::optional<int> myRating);

// "1 Batch", "<n> Batches".
QString zvFolderCountText(qint64 count);
// The folder's name, else its title, else "".
QString zvFolderDisplayName(const QString &name, const std::optional<QString> &title);

// The course cards' decisions, for QML. Inputs come as the records' own
// values; absent numbers are undefined or null.
class ZvCourseCardsKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int gridBodyHeight READ gridBodyHeight CONSTANT)
public:
    using QObject::QObject;
    int gridBodyHeight() const { return zvCourseGridBodyHeight; }

    // [{kind, text}] with kind "free", "live", "combo", "vod" or "new".
    Q_INVOKABLE QVariantList gridTags(bool isFree, bool isLive, bool isCombo, bool isOld, bool isNew) const;
    // {label, brand}
    Q_INVOKABLE QVariantMap gridAction(bool owned, bool needsEnroll, bool isFree) const;
    Q_INVOKABLE bool gridCompact(bool fitTitle, bool isFree, bool owned) const
    {
        return zvCourseGridCompact(fitTitle, isFree, owned);
    }
    // {text, alert}, or an empty map for no validity element.
    Q_INVOKABLE QVariantMap validity(bool isExpired, bool isLifetime, const QVariant &daysLeft) const;
    // {percent, fraction, complete, text, mainLabel, playIcon}
    Q_INVOKABLE QVariantMap progress(const QVariant &percentage) const;
    Q_INVOKABLE QString certificateLabel(bool hasCertificate, bool canClaimCertificate) const
    {
        return zvCertificateLabel(hasCertificate, canClaimCertificate);
    }
    // [{value, icon, title, subtitle}] for the options menu.
    Q_INVOKABLE QVariantList options(bool isExpired, const QVariant &myRating) const;
    Q_INVOKABLE QString folderCountText(const QVariant &count) const;
    // The record's displayName when it has one, else worked out from its
    // name and title.
    Q_INVOKABLE QString folderName(const QVariant &folder) const;
    Q_INVOKABLE bool isBlank(const QVariant &text) const;
    Q_INVOKABLE void rememberBanner(const QVariant &courseId, const QVariant &bannerUrl) const;
};
