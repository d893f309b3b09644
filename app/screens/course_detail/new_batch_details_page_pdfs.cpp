// The PDFs of the course page: the class PDFs sheet and the opening of class,
// course and search PDFs through the page's one opener.
#include "screens/course_detail/new_batch_details_page_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "repository/course_repository.h"
#include "utils/format/formatting.h"
#include "view_model/course_search_sheet.h"

#include <QJsonObject>
#include <algorithm>

// Resolves PDF ids and search rows from the page to records and opens them in the viewer. The
// class PDFs sheet works from a copy held in m_classPdfs: showClassPdfs fills it, classPdfs()
// publishes it and openClassPdf looks ids up in it. PDFs opened by id go to m_pdfOpener with a
// mint callback that asks the repository for an access URL, while entries that carry their own web
// address are pushed straight to the viewer route.
QVariantMap NewBatchDetailsPageState::classPdfs() const
{
    QVariantList rows;
    for (const ClassPdf &pdf : m_classPdfs.pdfs)
        rows.append(QVariantMap{{QStringLiteral("id"), pdf.id}, {QStringLiteral("title"), pdf.title}});
    return {{QStringLiteral("open"), m_classPdfs.open},
            {QStringLiteral("title"), m_classPdfs.title},
            {QStringLiteral("rows"), rows}};
}

void NewBatchDetailsPageState::showClassPdfs(const ClassItem &item, const std::optional<QString> &courseLabel)
{
    // The whole struct is replaced, so nothing of the class shown before, such as its course
    // label, survives into the new sheet.
    m_classPdfs = ClassPdfsSheet{.open = true,
                                 .classId = item.id,
                                 .title = FormattingUtils::parseHtmlString(item.title).trimmed(),
                                 .pdfs = item.classPdf,
                                 .date = item.startDate,
                                 .courseLabel = courseLabel};
    emit classPdfsChanged();
}

void NewBatchDetailsPageState::openClassPdfs(const QString &classId)
{
    const ClassItemPtr item = findClass(classId);
    // An unknown class and one with no PDFs both end here without a signal, so this path does not
    // open an empty sheet.
    if (!item || item->classPdf.isEmpty()) return;
    showClassPdfs(*item, std::nullopt);
}

void NewBatchDetailsPageState::openSheetClassPdfs(QObject *sheet, const QString &classId)
{
    const ClassItemPtr item = findSheetClass(sheet, classId);
    if (!item) return;
    if (!item->classPdf.isEmpty()) {
        showClassPdfs(*item, std::nullopt);
        return;
    }
    // A class without a PDF list may still carry one address of its own; anything that is not a
    // web address is dropped silently.
    const QString url = item->pdfUrl.value_or(QString());
    if (!CoursePdfOpener::isWebAddress(url)) return;
    // The false is the download flag, the place where openSearchPdf passes pdf.downloadable.
    appRouter().push(CoursePdfOpener::viewerRoute(url, item->title, false, std::nullopt, std::nullopt, item->startDate));
}

void NewBatchDetailsPageState::closeClassPdfs()
{
    if (!m_classPdfs.open) return;
    // Only the flag falls. The title and rows stay in m_classPdfs, so classPdfs() still returns
    // them with open set to false.
    m_classPdfs.open = false;
    emit classPdfsChanged();
}

void NewBatchDetailsPageState::openClassPdf(QObject *sheet, const QString &pdfId)
{
    // Closing leaves the old list in place, so the flag has to be checked before an id is looked
    // up in it.
    if (!m_classPdfs.open) return;
    const auto found = std::find_if(m_classPdfs.pdfs.cbegin(), m_classPdfs.pdfs.cend(),
                                    [&](const ClassPdf &pdf) { return pdf.id == pdfId; });
    if (found == m_classPdfs.pdfs.cend()) return;
    const QString classId = m_classPdfs.classId;
    const QString id = found->id;
    // The callback owns copies of both ids. It must not hold `found`, which points into a list
    // that the next showClassPdfs replaces.
    CoursePdfOpener::Mint mint = [classId, id] { return CourseRepository::getInstance().getClassPdfAccessUrl(classId, id); };
    m_pdfOpener.open(sheet, std::move(mint),
                     {.allowDownload = found->isDownloadable,
                      .source = PdfAccessSource{PdfAccessKind::classPdf, classId, id},
                      .title = found->title,
                      .courseLabel = m_classPdfs.courseLabel,
                      .uploadedAt = m_classPdfs.date});
}

std::optional<PdfItem> NewBatchDetailsPageState::findCoursePdf(const QString &pdfId) const
{
    // The open sheet is searched first, then the folder level on the page, then the topics; the
    // first match wins and is returned as a copy.
    for (const PdfItem &pdf : sheetPdfs())
        if (pdf.id == pdfId) return pdf;
    const std::optional<CourseFolderState> state = m_viewModel.folderState.value();
    if (state && state->data)
        for (const PdfItem &pdf : state->data->pdfs)
            if (pdf.id == pdfId) return pdf;
    for (const TopicPtr &topic : m_viewModel.topicList())
        for (const PdfItem &pdf : topic->pdfs)
            if (pdf.id == pdfId) return pdf;
    return std::nullopt;
}

void NewBatchDetailsPageState::openCoursePdf(QObject *context, const QString &pdfId)
{
    const std::optional<PdfItem> pdf = findCoursePdf(pdfId);
    if (!pdf || pdf->id.isEmpty()) return;
    const QString courseId = m_courseId;
    const QString id = pdf->id;
    CoursePdfOpener::Mint mint = [courseId, id] { return CourseRepository::getInstance().getCoursePdfAccessUrl(courseId, id); };
    m_pdfOpener.open(context, std::move(mint),
                     {.allowDownload = pdf->isDownloadable,
                      .source = PdfAccessSource{PdfAccessKind::coursePdf, courseId, id},
                      .title = pdf->title});
}

NewBatchDetailsPageState::SearchPdf NewBatchDetailsPageState::searchPdf(const QJsonValue &entry)
{
    const QJsonObject map = entry.toObject();
    // The alias is read only when the key is missing or null. An empty string under "id" is kept
    // and does not fall through to "_id".
    const auto first = [&map](const char *key, const char *alias) {
        const QJsonValue value = map.value(QLatin1String(key));
        return value.isUndefined() || value.isNull() ? map.value(QLatin1String(alias)) : value;
    };
    const auto text = [](const QJsonValue &value) {
        if (value.isString()) return value.toString();
        // Seventeen digits keep a numeric id whole: 1234567 stays "1234567", where the default six
        // would give "1.23457e+06".
        if (value.isDouble()) return QString::number(value.toDouble(), 'g', 17);
        return QString();
    };
    SearchPdf pdf;
    pdf.id = text(first("id", "_id"));
    pdf.title = text(first("title", "name"));
    // One spelling set to true is enough. toBool() gives false for a missing or non-boolean value,
    // so the string "true" does not count.
    pdf.downloadable = map.value(QLatin1String("isDownloadable")).toBool() || map.value(QLatin1String("is_downloadable")).toBool();
    pdf.directUrl = text(first("pdfUrl", "url"));
    return pdf;
}

void NewBatchDetailsPageState::openSearchPdf(QObject *sheet, int row)
{
    auto *search = qobject_cast<CourseSearchSheet *>(sheet);
    if (!search) return;
    const QList<CourseSearchRow> &rows = search->model(CourseSearchResultsModel::ebooks)->rows();
    // The row number comes from outside, and at() needs an index inside the list.
    if (row < 0 || row >= rows.size()) return;
    const SearchPdf pdf = searchPdf(rows.at(row).entry);
    // A direct address wins over the id, so no access URL is minted for such an entry.
    if (CoursePdfOpener::isWebAddress(pdf.directUrl)) {
        appRouter().push(CoursePdfOpener::viewerRoute(pdf.directUrl, pdf.title, pdf.downloadable, std::nullopt,
                                                      std::nullopt, std::nullopt));
        return;
    }
    if (pdf.id.isEmpty()) return;
    // The course is the one that was searched, taken from the sheet and not from m_courseId.
    const QString courseId = search->courseId();
    const QString id = pdf.id;
    CoursePdfOpener::Mint mint = [courseId, id] { return CourseRepository::getInstance().getCoursePdfAccessUrl(courseId, id); };
    m_pdfOpener.open(sheet, std::move(mint),
                     {.allowDownload = pdf.downloadable,
                      .source = PdfAccessSource{PdfAccessKind::coursePdf, courseId, id},
                      .title = pdf.title});
}
