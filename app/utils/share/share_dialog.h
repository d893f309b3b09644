#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QJSEngine;
class QQmlEngine;

// What a student shares: the text, and a picture file beside it when there
// is one.
struct ShareContent {
    QString text;
    QString subject;   // the e-mail's subject; empty for none
    QString title;     // the dialog's heading; empty for "Share"
    QString imagePath; // a local picture file; empty for none
};

enum class ShareAction { copyText, copyImage, saveImage, openImage, email };

namespace share_dialog {

// The dialog's rows, in order: the picture's rows only when the picture is
// there to read.
QList<ShareAction> actionsFor(const ShareContent &content);
QString keyOf(ShareAction action);
std::optional<ShareAction> actionOf(const QString &key);
QString labelOf(ShareAction action);

// A mail to be written with `text` as its body (and the subject, when there
// is one). Line breaks go as CR LF; everything but unreserved characters is
// percent-encoded, so "&", "#" and "=" stay part of the text.
QUrl mailtoUrl(const QString &text, const QString &subject);

// The longest mail address, encoded, that desktop mail programs are handed
// whole (some stop at about 2 KB, and the desktop's opener fails outright on
// one of a few hundred KB).
inline constexpr qsizetype mailtoLimit = 2000;

// The mail for `text`: whole when it fits in mailtoLimit, else the start of
// the text (whole characters, ended by "…"), with `cut` set. A subject that
// would take more than half the address is cut the same way.
struct Mail {
    QUrl url;
    bool cut = false;
};
Mail mailFor(const QString &text, const QString &subject);

// The picture copied to `target`, whole or not at all: a failure leaves
// whatever was at `target` as it was, and the picture where it is.
bool saveImage(const QString &imagePath, const QString &target);

// The name the save dialog proposes: the heading (without what a file name
// cannot hold) and the picture's own suffix.
QString suggestedFileName(const ShareContent &content);

} // namespace share_dialog

// The one share dialog. The desktop has no share sheet, so the program
// offers its own: Copy text, Copy image, Save image…, Open image (in the
// desktop's viewer) and E-mail. Asked from anywhere; the application root
// shows it and hands back the row chosen.
class ShareDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ShareDialog &instance();
    static ShareDialog *create(QQmlEngine *, QJSEngine *);

    // Shows the dialog for `content`; false when no window can show it.
    bool open(ShareContent content);

    // [{key, label, glyph}] of an open dialog.
    Q_INVOKABLE QVariantList rows(int ticket) const;
    Q_INVOKABLE QString title(int ticket) const;
    // The row chosen; the empty key when the dialog closed without one.
    Q_INVOKABLE void choose(int ticket, const QString &key);
    // Where the student chose to save the picture; empty when cancelled.
    Q_INVOKABLE void saveTo(int ticket, const QUrl &place);

    // Dialogs asked for and not yet answered.
    int openCount() const { return int(m_open.size()); }

    // Drops every dialog and save not yet answered: what the student who
    // signed out shared is not left for the next one to take.
    void forgetAll();

signals:
    void asked(int ticket);
    // The dialogs not yet answered are void (sign-out): the root closes
    // what it still shows of them.
    void forgotten();
    // The save dialog, opened in `folder` with `suggested` (the folder and
    // a name) proposed.
    void savePlaceRequested(int ticket, const QUrl &folder, const QUrl &suggested);

private:
    ShareDialog() = default;
    void run(ShareAction action, int ticket, const ShareContent &content);

    // The rows are those offered when the dialog opened: a picture gone
    // since then is told when its row is taken, not left to do nothing.
    struct Asked {
        ShareContent content;
        QList<ShareAction> rows;
    };
    QHash<int, Asked> m_open;
    QHash<int, ShareContent> m_saving;
    int m_lastTicket = 0;
};
