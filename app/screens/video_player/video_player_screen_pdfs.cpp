/*
 * Decides how the class's PDFs are listed and opened. PDFs of the course get a freshly fetched
 * address from the repository before they are shown, while files from the room are opened by the
 * address in their message, once it is admitted. Both ways end in the panel beside the video or in
 * a pushed reader page. The panel needs portrait, so opening it may turn the page, and a flag
 * remembers to turn it back on closing.
 */
#include "screens/video_player/video_player_screen_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "repository/course_repository.h"
#include "screens/course_detail/course_pdf_opener.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/live_class/chat_provider.h"

#include <QPointer>

// The class's PDFs: those the course attached and the files the teacher
// shared in the room, opened beside the video or in the full-screen reader.

namespace {

bool isAudio(const MediaSocketMessageData &item) { return item.type == ChatSocketMessageType::audio; }

// Positions of shared files count in this filtered list, not in the room's media list. The rows
// and openSharedPdf() must use the same filter, or a tap would open another file.
QList<MediaSocketMessageData> sharedFiles(const QList<MediaSocketMessageData> &media)
{
    QList<MediaSocketMessageData> files;
    for (const auto &item : media)
        if (!isAudio(item)) files.append(item);
    return files;
}

// Takes a position from zero and shows it from one: position 1 of 3 with the prefix "Class PDF "
// gives "Class PDF 2 of 3". A single item has no number.
QString positionText(const QString &single, const QString &prefix, qsizetype position, qsizetype count)
{
    if (count == 1) return single;
    return prefix + QString::number(position + 1) + QStringLiteral(" of ") + QString::number(count);
}

} // namespace

// Opens directly only when there is exactly one thing to open. Voice messages count as media here,
// so one class PDF together with one voice message still leads to the list, as does having nothing
// at all.
VideoPlayerScreenState::ClassPdfAction VideoPlayerScreenState::classPdfAction(const QList<ClassPdf> &pdfs,
                                                                              const QList<MediaSocketMessageData> &media)
{
    if (pdfs.size() == 1 && media.isEmpty()) return ClassPdfAction::openClassPdf;
    if (pdfs.isEmpty() && media.size() == 1 && !isAudio(media.first())) return ClassPdfAction::openSharedFile;
    return ClassPdfAction::openList;
}

QVariantList VideoPlayerScreenState::pdfRowsFor(const QList<ClassPdf> &pdfs, const QList<MediaSocketMessageData> &media)
{
    QVariantList rows;
    // The index restarts at zero for each kind; openPdfRow() needs the kind and the index together
    // to find the item again.
    for (qsizetype i = 0; i < pdfs.size(); ++i)
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("class")},
                                {QStringLiteral("index"), int(i)},
                                {QStringLiteral("title"), pdfs[i].title},
                                {QStringLiteral("subtitle"), positionText(QStringLiteral("Class PDF"), QStringLiteral("Class PDF "),
                                                                          i, pdfs.size())}});
    const QList<MediaSocketMessageData> files = sharedFiles(media);
    for (qsizetype i = 0; i < files.size(); ++i)
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("shared")},
                                {QStringLiteral("index"), int(i)},
                                {QStringLiteral("title"), files[i].fileName},
                                {QStringLiteral("subtitle"),
                                 positionText(QStringLiteral("Shared in class"), QStringLiteral("Shared in class · "), i,
                                              files.size())}});
    return rows;
}

QVariantMap VideoPlayerScreenState::pdfSplit(double width, double height)
{
    // Wide needs both conditions: 1000 by 600 gives the player 500, while 800 by 900 is taller
    // than wide and leaves it the full 800.
    const bool wide = width >= 720 && width >= height;
    return {{QStringLiteral("wide"), wide}, {QStringLiteral("playerWidth"), wide ? width / 2 : width}};
}

QString VideoPlayerScreenState::courseLabelFor(const QString &courseName)
{
    return FormattingUtils::parseHtmlString(courseName).trimmed();
}

QVariant VideoPlayerScreenState::classPdfsValue() const
{
    QList<std::shared_ptr<const ClassPdf>> list;
    // Each entry is a copy, so a list handed out earlier stays as it was when m_classPdfs is
    // replaced.
    for (const ClassPdf &pdf : m_classPdfs) list.append(std::make_shared<const ClassPdf>(pdf));
    return QVariant::fromValue(list);
}

void VideoPlayerScreenState::setClassPdfs(const QVariant &list)
{
    QList<ClassPdf> pdfs;
    // Null entries are dropped, so later code can rely on every entry being a real PDF.
    for (const auto &pdf : list.value<QList<std::shared_ptr<const ClassPdf>>>())
        if (pdf) pdfs.append(*pdf);
    setClassPdfList(std::move(pdfs));
}

void VideoPlayerScreenState::setClassPdfList(QList<ClassPdf> pdfs)
{
    m_classPdfs = std::move(pdfs);
    emit pdfsChanged();
    // The side panel's tabs depend on whether there are PDFs, so the layout has to be read again
    // too.
    emit layoutChanged();
}

QList<MediaSocketMessageData> VideoPlayerScreenState::mediaList() const
{
    return m_chat ? m_chat->mediaMessageList() : QList<MediaSocketMessageData>();
}

// Voice messages count here as well, because the media list is not filtered.
bool VideoPlayerScreenState::hasClassPdfs() const { return !m_classPdfs.isEmpty() || !mediaList().isEmpty(); }

QVariantList VideoPlayerScreenState::pdfRows() const { return pdfRowsFor(m_classPdfs, mediaList()); }

QStringList VideoPlayerScreenState::sharedAudio() const
{
    QStringList urls;
    for (const auto &item : mediaList())
        if (isAudio(item)) urls.append(item.message);
    return urls;
}

QVariantMap VideoPlayerScreenState::pdfPanel() const
{
    if (!m_pdfPanel) return {};
    return {{QStringLiteral("url"), m_pdfPanel->url},
            {QStringLiteral("title"), m_pdfPanel->title},
            {QStringLiteral("pdfId"), m_pdfPanel->pdfId},
            {QStringLiteral("isDownloadable"), m_pdfPanel->isDownloadable}};
}

// Returns true when the caller has to show the list, and false when the single item was already
// handed on for opening.
bool VideoPlayerScreenState::onClassPdfTapped()
{
    const QList<MediaSocketMessageData> media = mediaList();
    switch (classPdfAction(m_classPdfs, media)) {
    case ClassPdfAction::openClassPdf: openClassPdf(0); return false;
    case ClassPdfAction::openSharedFile: openSharedPdf(0); return false;
    case ClassPdfAction::openList: return true;
    }
    return true;
}

void VideoPlayerScreenState::openPdfRow(int row)
{
    const QVariantList rows = pdfRows();
    // The rows are built anew for this call, so the row is checked against the present lists and
    // not against those on screen.
    if (row < 0 || row >= rows.size()) return;
    const QVariantMap entry = rows[row].toMap();
    const int index = entry.value(QStringLiteral("index")).toInt();
    if (entry.value(QStringLiteral("kind")) == QLatin1String("class")) openClassPdf(index);
    else openSharedPdf(index);
}

void VideoPlayerScreenState::setPdfMinting(bool minting)
{
    if (m_pdfMinting == minting) return;
    m_pdfMinting = minting;
    emit pdfMintingChanged();
}

void VideoPlayerScreenState::openClassPdf(int index, bool fullScreen)
{
    // Only one address is fetched at a time: further taps are ignored while m_pdfMinting is set.
    if (index < 0 || index >= m_classPdfs.size() || m_classId.isEmpty() || m_pdfMinting) return;
    mintClassPdf(m_classPdfs[index], fullScreen);
}

// The PDF is taken by value because the coroutine outlives the call, and m_classPdfs may be
// replaced while it waits.
QCoro::Task<> VideoPlayerScreenState::mintClassPdf(ClassPdf pdf, bool fullScreen)
{
    // The page can be destroyed during the wait. After it, members may be touched only once this
    // pointer has been checked.
    const QPointer<VideoPlayerScreenState> self(this);
    setPdfMinting(true);
    // Copies for the fetch, so that it does not reach through the page.
    const QString classId = m_classId;
    const QString pdfId = pdf.id;
    const CoursePdfOpener::Mint mint = [classId, pdfId] {
        return CourseRepository::getInstance().getClassPdfAccessUrl(classId, pdfId);
    };
    // The page closed meanwhile: nothing is left to show it on.
    const std::function<bool()> stillWanted = [self] {
        // This check also clears the busy flag; the coroutine itself does not clear it anywhere
        // else.
        if (self) self->setPdfMinting(false);
        return !self.isNull();
    };
    auto minting = CoursePdfOpener::mintForViewer(mint, stillWanted);
    const std::optional<QString> url = co_await minting;
    // Without an address nothing is opened.
    if (!self || !url) co_return;
    if (fullScreen) pushPdfViewer(*url, pdf.title, pdf.isDownloadable, pdf.id, pdf);
    else showPdfPanel(pdf.isDownloadable, pdf.id, *url, pdf.title, pdf);
}

void VideoPlayerScreenState::openSharedPdf(int sharedIndex)
{
    const QList<MediaSocketMessageData> files = sharedFiles(mediaList());
    if (sharedIndex < 0 || sharedIndex >= files.size()) return;
    const MediaSocketMessageData &file = files[sharedIndex];
    // The address comes from the room: a local file or another scheme is never opened.
    if (!CoursePdfOpener::admitToViewer(file.message, "A shared class file")) return;
    // No class PDF is passed on, so going full screen later reuses this address instead of
    // fetching a new one.
    showPdfPanel(file.isDownloadable, file.id, file.message, file.fileName, std::nullopt);
}

void VideoPlayerScreenState::showPdfPanel(bool isDownloadable, const QString &pdfId, const QString &url,
                                          const QString &title, std::optional<ClassPdf> mintedFrom)
{
    // The turn to portrait comes before the panel is set. If a second PDF is opened while the
    // panel shows, the page is already in portrait and the flag keeps its value, so closing still
    // returns to landscape.
    if (!m_isPortrait) {
        applyPlayerMode(true);
        m_restoreLandscapeAfterPdf = true;
    }
    m_pdfPanel = PdfPanel{.url = url, .title = title, .pdfId = pdfId, .isDownloadable = isDownloadable,
                          .classPdf = std::move(mintedFrom)};
    emit pdfPanelChanged();
    // The portrait panel shows "Notes & more" again once the PDF closes.
    setShowChat(false);
}

void VideoPlayerScreenState::closePdfPanel()
{
    // The flag is taken and cleared even when no panel is open, so it cannot affect a later PDF.
    const bool restoreLandscape = std::exchange(m_restoreLandscapeAfterPdf, false);
    if (!m_pdfPanel) return;
    // The panel goes before the page turns: applyPlayerMode(false) would otherwise find it open
    // and announce its closing a second time.
    m_pdfPanel.reset();
    emit pdfPanelChanged();
    if (restoreLandscape) applyPlayerMode(false);
}

void VideoPlayerScreenState::openPdfPanelFullScreen()
{
    if (!m_pdfPanel) return;
    // A copy, since closePdfPanel() empties the original.
    const PdfPanel panel = *m_pdfPanel;
    closePdfPanel();
    if (panel.classPdf) {
        // The PDF is looked up again by id because the class list may have changed since the panel
        // opened. If found, and no other fetch is running, it gets a new address; otherwise the
        // panel's address is used below.
        const auto found = std::find_if(m_classPdfs.cbegin(), m_classPdfs.cend(),
                                         [&](const ClassPdf &pdf) { return pdf.id == panel.classPdf->id; });
        if (found != m_classPdfs.cend() && !m_pdfMinting) {
            mintClassPdf(*found, true);
            return;
        }
    }
    pushPdfViewer(panel.url, panel.title, panel.isDownloadable, panel.pdfId, std::nullopt);
}

void VideoPlayerScreenState::pushPdfViewer(const QString &url, const QString &title, bool allowDownload,
                                           const QString &pdfId, std::optional<ClassPdf> mintedFrom)
{
    PdfViewRouteArgs args{.pdfUrl = url};
    args.title = title;
    args.allowDownload = allowDownload;
    if (!pdfId.isEmpty()) args.pdfId = pdfId;
    // The access source names the class and the PDF. It is set only for an address just fetched
    // for a class PDF; shared files and reused addresses go without it.
    if (mintedFrom)
        args.accessSource = std::make_shared<const PdfAccessSource>(
            PdfAccessSource{.kind = PdfAccessKind::classPdf, .ownerId = m_classId, .pdfId = mintedFrom->id});
    args.courseLabel = courseLabel();
    if (m_classDate.isValid()) args.uploadedAt = m_classDate;
    appRouter().push(PdfViewRoute(std::move(args)));
}
