/*
 * Holds what the study plan page shows: the plan's texts, the chosen tab, the state of its
 * collapsing header and the tones of the buttons over the banner. The view reports window width,
 * scrolling and the drawn banner, and the handlers emit layoutChanged only when a stored value
 * differs. Opening the schedule PDF pushes the viewer route with arguments taken from the current
 * item.
 */
#include "screens/practice_batch/practice_batch_detail_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/course_detail/course_pdf_opener.h"
#include "screens/practice_batch/practice_batch_rules.h"
#include "utils/html/editor_html_rules.h"
#include "utils/share/share_utils.h"

#include <QImage>

void PracticeBatchDetailState::setItem(const QVariant &value)
{
    m_value = value;
    // A variant holding any other type yields a null pointer, which empties the name, image and
    // overview and makes hasPdf() false.
    m_item = value.value<std::shared_ptr<const PracticeBatchListItem>>();
    // Parsed once per plan, not on every read of the binding.
    m_overviewHtml = m_item ? practice_batch_rules::overviewHtml(m_item->practiceBatchDescription, editor_html::uploadPrefix())
                            : QString();
    emit itemChanged();
}

void PracticeBatchDetailState::openPdf()
{
    // hasPdf() must come first, since it proves that both m_item and its pdfUrl can be
    // dereferenced.
    if (!hasPdf() || !CoursePdfOpener::admitToViewer(*m_item->pdfUrl, "A study plan's schedule PDF")) return;
    PdfViewRouteArgs args{.pdfUrl = *m_item->pdfUrl};
    args.title = m_item->practiceBatchName + QStringLiteral(" Schedule");
    appRouter().push(PdfViewRoute(std::move(args)));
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
    // The valid range 0 to 2 matches the three entries of tabNames(), so a new tab needs both
    // changed.
    if (index < 0 || index > 2 || index == m_tab) return;
    m_tab = index;
    // Kept in order of first visit: the list starts as [1], and selecting tab 0 makes it [1, 0].
    if (!m_visited.contains(index)) m_visited << index;
    emit tabChanged();
}

double PracticeBatchDetailState::leftPaneWidth() const { return practice_batch_rules::leftPaneWidth(m_windowWidth); }

void PracticeBatchDetailState::setWindowWidth(double width)
{
    if (m_windowWidth == width) return;
    // twoPane() is computed from m_windowWidth, so the old answer has to be taken before the width
    // is replaced.
    const bool wasTwoPane = twoPane();
    m_windowWidth = width;
    // The scroll flags belong to the one-pane header.
    if (twoPane() && !wasTwoPane) {
        m_collapsed = false;
        m_titleShown = false;
    }
    emit layoutChanged();
}

void PracticeBatchDetailState::scrolled(double offset, double bannerHeight)
{
    if (twoPane()) return;
    // With a banner 200 high, the bar collapses past 144 and the title appears past 240, so at 200
    // the bar is collapsed without its title.
    const bool collapsed = offset > bannerHeight - 56;
    const bool titleShown = offset > bannerHeight + 40;
    if (collapsed == m_collapsed && titleShown == m_titleShown) return;
    m_collapsed = collapsed;
    m_titleShown = titleShown;
    emit layoutChanged();
}

void PracticeBatchDetailState::sampleBanner(const QVariant &value, double bannerWidth, double top, double side)
{
    const QImage image = value.value<QImage>();
    // A banner that could not be drawn keeps the tones it has.
    if (image.isNull() || bannerWidth <= 0) return;
    // Image pixels per page pixel. An image 800 wide shown at 400 gives 2, so with side 12 the
    // back button's square starts at 24 and the action button's at (400 - 12 - 36) * 2 = 704, both
    // 72 wide.
    const double scale = image.width() / bannerWidth;
    const auto area = [&](double x) {
        return QRect(int(std::floor(x * scale)), int(std::floor(top * scale)), int(std::ceil(36 * scale)), int(std::ceil(36 * scale)));
    };
    const QColor back = practice_batch_rules::toneOver(image, area(side));
    const QColor action = practice_batch_rules::toneOver(image, area(bannerWidth - side - 36));
    if (back == m_backTone && action == m_actionTone) return;
    m_backTone = back;
    m_actionTone = action;
    emit layoutChanged();
}

void PracticeBatchDetailState::share()
{
    if (m_item) ShareUtils::sharePracticeBatch(m_item->practiceBatchId, m_item->practiceBatchName);
}

#include "moc_practice_batch_detail_state.cpp"
