#pragma once

#include <QCoro/QCoroTask>
#include <QString>

enum class ShareStatus { success, dismissed, unavailable };

// Where a shared text goes: the program's share dialog (the desktop has no
// share sheet), "unavailable" when no window is there to show it.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual ShareStatus share(const QString &text, const QString &subject, const QString &title) = 0;
    // A picture file with its text (the title is also the e-mail's subject);
    // a sheet without pictures shares the text.
    virtual ShareStatus shareImage(const QString &text, const QString &imagePath, const QString &title)
    {
        Q_UNUSED(imagePath);
        return share(text, title, title);
    }

    static ShareSheet &instance();
    // Null restores the dialog. Returns the previous one.
    static ShareSheet *setInstance(ShareSheet *sheet);
};

// The share dialog (utils/share/share_dialog.h) with the picture's rows
// when there is a picture.
class DialogShareSheet : public ShareSheet {
public:
    ShareStatus share(const QString &text, const QString &subject, const QString &title) override;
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
