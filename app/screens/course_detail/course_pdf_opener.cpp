/*
 * Turns a request for a PDF into a pushed viewer route. open raises the busy flag and awaits
 * mintForViewer, which runs the caller's mint function, asks whether the result is still wanted,
 * and then either shows a toast or hands back an admitted address. The busy flag is the only
 * state; the other steps are static, so they can be used without an opener.
 */
#include "screens/course_detail/course_pdf_opener.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "utils/format/formatting.h"
#include "utils/links/web_address.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_controller.h"
#include "utils/toast/toast_utils.h"
#include "view_model/course_detail_view_model.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QUrl>

QString CoursePdfOpener::courseLabel()
{
    const CourseDetailViewModel &viewModel = CourseDetailViewModel::getInstance();
    const std::optional<HomeCourseData> course = viewModel.openCourse();
    // An empty loaded title counts as missing. Markup is stripped after the choice, so both
    // sources come out as plain text.
    const QString title = course && !course->title.isEmpty() ? course->title : viewModel.courseListItem().courseName;
    return FormattingUtils::parseHtmlString(title).trimmed();
}

// The pointer must hold an exception, since rethrowing a null one is undefined; mintForViewer
// checks that first.
QString CoursePdfOpener::failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ApiStatusException &e) {
        return e.message();
    } catch (...) {
        return failures::somethingWentWrong();
    }
}

PdfViewRoute CoursePdfOpener::viewerRoute(const QString &url, const QString &title, bool allowDownload,
                                          const std::optional<PdfAccessSource> &source,
                                          const std::optional<QString> &courseLabel,
                                          const std::optional<QDateTime> &uploadedAt)
{
    PdfViewRouteArgs args{.pdfUrl = url};
    args.title = title;
    args.allowDownload = allowDownload;
    if (source) args.accessSource = std::make_shared<const PdfAccessSource>(*source);
    // Only a missing label falls back to the open course; an empty one that was passed in is kept.
    // The parameter hides the function of the same name, hence the class prefix.
    args.courseLabel = courseLabel ? *courseLabel : CoursePdfOpener::courseLabel();
    args.uploadedAt = uploadedAt;
    return PdfViewRoute(std::move(args));
}

bool CoursePdfOpener::isWebAddress(const QString &address)
{
    return web_address::isWebAddress(QUrl(address, QUrl::StrictMode));
}

bool CoursePdfOpener::isMounted(const QObject *context)
{
    if (!ToastController::isMounted(context)) return false;
    // A closed sheet stays in the window, hidden.
    if (auto *item = qobject_cast<const QQuickItem *>(context)) return item->isVisible();
    return true;
}

void CoursePdfOpener::setBusy(bool busy)
{
    if (m_busy == busy) return;
    m_busy = busy;
    emit busyChanged();
}

bool CoursePdfOpener::admitToViewer(const QString &address, const char *what)
{
    if (isWebAddress(address)) return true;
    // Only the description is logged, so the address itself stays out of the log.
    LoggingManager::logWarning(QStringLiteral("%1 is not a web address; not opened").arg(QLatin1String(what)));
    ToastUtils::showToast(QStringLiteral("PDF is not available right now"));
    return false;
}

QCoro::Task<std::optional<QString>> CoursePdfOpener::mintForViewer(Mint mint, std::function<bool()> stillWanted)
{
    std::optional<PdfAccessData> access;
    std::exception_ptr failure;
    try {
        // mint is a by-value parameter and so lives in this coroutine's frame; captures of a
        // coroutine lambda inside it stay alive during the wait.
        auto minting = mint();
        access = co_await minting;
    } catch (...) {
        failure = std::current_exception();
    }
    // Asked before the failure is looked at, so that a page that has gone gets no toast either.
    if (!stillWanted()) co_return std::nullopt;
    if (failure) {
        ToastUtils::showToast(failureText(failure));
        co_return std::nullopt;
    }
    if (!admitToViewer(access->url, "A minted PDF address")) co_return std::nullopt;
    const QString url = access->url;
    co_return url;
}

QCoro::Task<> CoursePdfOpener::open(QPointer<QObject> context, Mint mint, Request request)
{
    if (m_busy || !mint) co_return;
    // The opener may be destroyed during the wait, so what runs afterwards reaches it through this
    // pointer.
    const QPointer<CoursePdfOpener> self(this);
    setBusy(true);
    // Covers every way out, including an exception. After stillWanted has cleared the flag, this
    // second call changes nothing and emits nothing.
    const auto closeDialog = qScopeGuard([self] {
        if (self) self->setBusy(false);
    });
    const std::function<bool()> stillWanted = [self, context] {
        // The spinner goes before anything is shown.
        if (self) self->setBusy(false);
        return isMounted(context);
    };
    auto minting = mintForViewer(std::move(mint), stillWanted);
    const std::optional<QString> url = co_await minting;
    if (!url) co_return;
    // viewerRoute is static and the request lives in the frame, so nothing here touches the
    // opener.
    appRouter().push(viewerRoute(*url, request.title, request.allowDownload, request.source, request.courseLabel,
                                 request.uploadedAt));
}

#include "moc_course_pdf_opener.cpp"
