#include "screens/practice_batch/practice_batch_detail_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/course_detail/course_pdf_opener.h"

void PracticeBatchDetailState::setItem(const QVariant &value)
{
    m_value = value;
    m_item = value.value<std::shared_ptr<const PracticeBatchListItem>>();
    emit itemChanged();
}

void PracticeBatchDetailState::openPdf()
{
    if (!hasPdf() || !CoursePdfOpener::admitToViewer(*m_item->pdfUrl, "A study plan's schedule PDF")) return;
    PdfViewRouteArgs args{.pdfUrl = *m_item->pdfUrl};
    args.title = m_item->practiceBatchName + QStringLiteral(" Schedule");
    appRouter().push(PdfViewRoute(std::move(args)));
}
