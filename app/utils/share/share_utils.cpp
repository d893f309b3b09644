/*
 * Builds course and study plan links, wraps them in the text to share and hands that to the sheet
 * in force: the one given to setInstance(), else a built-in sheet that opens ShareDialog. The
 * built-in sheet reports success as soon as the dialog is open, before any row is chosen. Only an
 * unavailable sheet leads to a message for the user.
 */
#include "utils/share/share_utils.h"

#include "core/constants/settings.h"
#include "utils/share/share_dialog.h"
#include "utils/toast/toast_controller.h"

#include <QRegularExpression>

namespace {

// Returns a reference, so setInstance() writes the same pointer that instance() reads. The sheet
// is not owned: whoever sets one must keep it alive until it is replaced.
ShareSheet *&current()
{
    static ShareSheet *sheet = nullptr;
    return sheet;
}

QString webBase()
{
    // The link builders append their path directly, so the base has to end in a slash.
    QString base = Settings::productWebUrl();
    if (!base.endsWith(QLatin1Char('/'))) base.append(QLatin1Char('/'));
    return base;
}

} // namespace

ShareSheet &ShareSheet::instance()
{
    static DialogShareSheet dialog;
    return current() ? *current() : dialog;
}

ShareSheet *ShareSheet::setInstance(ShareSheet *sheet)
{
    ShareSheet *previous = current();
    current() = sheet;
    return previous;
}

ShareStatus DialogShareSheet::share(const QString &text, const QString &subject, const QString &title)
{
    return ShareDialog::instance().open({.text = text, .subject = subject, .title = title}) ? ShareStatus::success
                                                                                             : ShareStatus::unavailable;
}

ShareStatus DialogShareSheet::shareImage(const QString &text, const QString &imagePath, const QString &title)
{
    return ShareDialog::instance().open({.text = text, .subject = title, .title = title, .imagePath = imagePath})
               ? ShareStatus::success
               : ShareStatus::unavailable;
}

// The order matters: lowercasing comes first because only a-z is kept, and hyphens are merged last
// because the earlier steps leave runs of them. "Maths & Science - II" becomes "maths  science -
// ii", then "maths-science---ii", then "maths-science-ii". Letters outside a-z are dropped.
QString ShareUtils::titleToUrlSlug(const QString &title)
{
    static const QRegularExpression disallowed(QStringLiteral(R"([^a-z0-9_\s-])"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    static const QRegularExpression hyphens(QStringLiteral("-+"));
    QString slug = title.toLower();
    slug.remove(disallowed);
    slug.replace(blanks, QStringLiteral("-"));
    slug.replace(hyphens, QStringLiteral("-"));
    return slug;
}

// Id "42" with the title "Algebra Basics" gives "courses/algebra-basics/42" after the base.
QString ShareUtils::courseLink(const QString &courseId, const QString &courseTitle)
{
    return webBase() + QStringLiteral("courses/") + titleToUrlSlug(courseTitle) + QLatin1Char('/') + courseId;
}

QString ShareUtils::practiceBatchLink(const QString &studyPlanId, const QString &name)
{
    return webBase() + QStringLiteral("practice-batch/") + titleToUrlSlug(name) + QLatin1Char('/') + studyPlanId;
}

// A blank title becomes "Study Plan", so the invitation, the subject, the heading and the slug
// ("study-plan") all have a name to show.
static QString studyPlanName(const QString &title)
{
    const QString name = title.trimmed();
    return name.isEmpty() ? QStringLiteral("Study Plan") : name;
}

QString ShareUtils::practiceBatchInvitation(const QString &studyPlanId, const QString &studyPlanTitle)
{
    const QString name = studyPlanName(studyPlanTitle);
    return QStringLiteral("🎯 Check out this study plan: ") + name + QStringLiteral("!\n\n")
        + QStringLiteral("Boost your preparation and stay on track with structured daily practice.\n\n")
        + QStringLiteral("👉 Join here: ") + practiceBatchLink(studyPlanId, name);
}

// Success and dismissed stay silent.
void ShareUtils::afterShare(ShareStatus status)
{
    if (status == ShareStatus::unavailable)
        ToastController::instance().showToast(QStringLiteral("No app found to share"));
}

// Nothing is awaited, so the sheet has already been asked when the call returns; the same holds
// for sharePracticeBatch().
QCoro::Task<void> ShareUtils::shareCourse(QString courseId, QString courseTitle)
{
    afterShare(ShareSheet::instance().share(courseLink(courseId, courseTitle), {}, {}));
    co_return;
}

QCoro::Task<void> ShareUtils::sharePracticeBatch(QString studyPlanId, QString studyPlanTitle)
{
    const QString name = studyPlanName(studyPlanTitle);
    // The invitation takes the raw title and derives the same name itself.
    afterShare(ShareSheet::instance().share(practiceBatchInvitation(studyPlanId, studyPlanTitle),
                                            QStringLiteral("Check out this study plan: ") + name, name));
    co_return;
}
