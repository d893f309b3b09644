#include "screens/practice_batch/practice_batch_detail_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/course_detail/course_pdf_opener.h"
#include "screens/practice_batch/practice_batch_rules.h"
#include "utils/html/editor_html_rules.h"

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

QString PracticeBatchDetailState::overviewHtml() const
{
    return m_item ? practice_batch_rules::overviewHtml(m_item->practiceBatchDescription, editor_html::uploadPrefix()) : QString();
}

QStringList PracticeBatchDetailState::tabNames() const
{
    return {QStringLiteral("Overview"), QStringLiteral("Schedule"), QStringLiteral("Leaderboard")};
}

QVariantList PracticeBatchDetailState::visited() const
{
    QVariantList out;
    for (int index : m_visited) out << index;
    return out;
}

void PracticeBatchDetailState::selectTab(int index)
{
    if (index < 0 || index > 2 || index == m_tab) return;
    m_tab = index;
    if (!m_visited.contains(index)) m_visited << index;
    emit tabChanged();
}
