#include "screens/ebooks/library_actions.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "utils/toast/toast_utils.h"
#include "view_model/books_view_model.h"

#include <QScopeGuard>
#include <QSet>

namespace library_actions {

QString ebookPdfId(const QString &ebookId) { return QStringLiteral("ebook-") + ebookId; }

QCoro::Task<> openLibraryItem(QPointer<QObject> context, LibraryItem item)
{
    if (item.printed()) co_return;
    co_await readEbook(context, std::move(item));
}

QCoro::Task<> readEbook(QPointer<QObject> context, LibraryItem item)
{
    // A second tap on "Read" while the first is still being let in opens no
    // second reader and asks (and marks the study) once.
    static QSet<QString> opening;
    if (opening.contains(item.id)) co_return;
    opening.insert(item.id);
    const auto done = qScopeGuard([id = item.id] { opening.remove(id); });
    // A context that is gone already (a banner's carousel) stands for the app.
    QObject *owner = context ? context.data() : &BooksViewModel::getInstance();
    const auto access = co_await settle(owner, BooksViewModel::getInstance().getEbookAccess(item.id));
    if (access.ownerGone) co_return;
    if (access.failure) {
        QString text;
        try {
            std::rethrow_exception(access.failure);
        } catch (const ApiStatusException &status) {
            text = status.pageLeft() ? QString() : status.message();
        } catch (...) {
            text = ToastUtils::errorMessageFor(access.failure).value_or(QString());
        }
        if (!text.trimmed().isEmpty()) ToastUtils::showToast(text);
        co_return;
    }
    const std::optional<LibraryAccess> &granted = *access.value;
    if (!granted || granted->url.isEmpty()) {
        ToastUtils::showToast(QStringLiteral("This ebook isn't available right now"));
        co_return;
    }
    appRouter().push(PdfViewRoute({
        .pdfUrl = granted->url,
        .title = item.title,
        .pdfId = ebookPdfId(item.id),
        .allowOfflineDownload = item.isDownloadable,
    }));
}

} // namespace library_actions
