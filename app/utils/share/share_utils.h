#pragma once

#include <QCoro/QCoroTask>
#include <QString>

enum class ShareStatus { success, dismissed, unavailable };

// Where a shared text goes. The desktop has no share sheet: the text is put
// on the clipboard and a toast says so; "unavailable" when there is no
// clipboard to put it on.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual ShareStatus share(const QString &text, const QString &subject, const QString &title) = 0;
    // A picture file with its text; a sheet without pictures shares the text.
    virtual ShareStatus shareImage(const QString &text, const QString &imagePath, const QString &title)
    {
        Q_UNUSED(imagePath);
        return share(text, title, title);
    }

    static ShareSheet &instance();
    // Null restores the clipboard sheet. Returns the previous one.
    static ShareSheet *setInstance(ShareSheet *sheet);
};

class ClipboardShareSheet : public ShareSheet {
public:
    ShareStatus share(const QString &text, const QString &subject, const QString &title) override;
    // The text and the picture both on the clipboard: a paste takes either.
    ShareStatus shareImage(const QString &text, const QString &imagePath, const QString &title) override;
};

// The texts a user shares. Part of Utils.
class ShareUtils {
public:
    // "SSC CGL 2024: Tier-1 (Maths)" gives "ssc-cgl-2024-tier-1-maths".
    static QString titleToUrlSlug(const QString &title);
    static QString courseLink(const QString &courseId, const QString &courseTitle);
    static QString practiceBatchLink(const QString &studyPlanId, const QString &name);
    static QString practiceBatchInvitation(const QString &studyPlanId, const QString &studyPlanTitle);

    static QCoro::Task<void> shareCourse(QString courseId, QString courseTitle);
    static QCoro::Task<void> sharePracticeBatch(QString studyPlanId, QString studyPlanTitle);

private:
    static void afterShare(ShareStatus status);
};
