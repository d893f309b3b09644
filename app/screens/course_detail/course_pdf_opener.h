#pragma once

#include "response/course_content/class_records.h"
#include "utils/download_manager/pdf_download_status.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <optional>

class PdfViewRoute;

// Opens a PDF of the course page in the PDF viewer: its short-lived address
// is minted while a spinner that nothing can dismiss blocks the page, then
// the viewer route is pushed, or the failure is shown as a toast. One opener
// serves the page and every sheet over it, so only one address is minted at
// a time.
class CoursePdfOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The course page owns its opener")
    // The spinner dialog shows while this is true.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    using Mint = std::function<QCoro::Task<PdfAccessData>()>;

    struct Request {
        bool allowDownload = false;
        PdfAccessSource source;
        QString title;
        // None: the open course's label.
        std::optional<QString> courseLabel;
        std::optional<QDateTime> uploadedAt;
    };

    using QObject::QObject;

    bool busy() const { return m_busy; }

    // Completes once the viewer was pushed or the failure shown; it does not
    // wait for the viewer to close. Nothing is pushed or shown when
    // `context` (the page or sheet that asked) has gone meanwhile. Ignored
    // while another opening runs.
    QCoro::Task<> open(QPointer<QObject> context, Mint mint, Request request);

    // The name of the open course that the viewer shows with a PDF: the
    // loaded course's title, else the name the course page was opened with,
    // as plain text without surrounding blanks.
    static QString courseLabel();
    // The toast of a failed mint: the status failure's own message (which
    // may be blank: no toast), anything else "Something went wrong".
    static QString failureText(std::exception_ptr failure);
    // The viewer for a minted or given address; `courseLabel` none means the
    // open course's label.
    static PdfViewRoute viewerRoute(const QString &url, const QString &title, bool allowDownload,
                                    const std::optional<PdfAccessSource> &source,
                                    const std::optional<QString> &courseLabel,
                                    const std::optional<QDateTime> &uploadedAt);
    // Only the service's web addresses reach the viewer: a local file or
    // another scheme from an answer is never opened.
    static bool isWebAddress(const QString &address);
    // isWebAddress, and when it is not, the log line naming `what` and the
    // student's "PDF is not available right now".
    static bool admitToViewer(const QString &address, const char *what);
    // Mints an address for a viewer. A failure, or an address that is not
    // admitted, is told to the student and gives none; when `stillWanted`
    // says no after the wait, nothing is shown and none is given.
    static QCoro::Task<std::optional<QString>> mintForViewer(Mint mint, std::function<bool()> stillWanted);
    // A page or sheet is still there for the student: it exists, lies in a
    // window and is shown.
    static bool isMounted(const QObject *context);

signals:
    void busyChanged();

private:
    void setBusy(bool busy);

    bool m_busy = false;
};
