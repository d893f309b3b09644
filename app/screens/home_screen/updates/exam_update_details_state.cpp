/*
 * Shows one article, first as the list passed it and then as loaded by its slug. Setting the
 * argument fills the shown copy, signals and calls load(), which replaces that copy on success.
 * The getters read the shown copy, while requests use the given one. Links from the body are
 * resolved to a URL before they go to the launcher.
 */
#include "screens/home_screen/updates/exam_update_details_state.h"

#include "core/async/owned_task.h"
#include "screens/home_screen/updates/exam_filter_meta.h"
#include "utils/links/link_launcher.h"
#include "utils/toast/toast_utils.h"
#include "view_model/exam_updates_view_model.h"

#include <QRegularExpression>

void ExamUpdateDetailsState::setUpdateArgument(const QVariant &update)
{
    m_argument = update;
    if (const auto given = update.value<std::shared_ptr<const ExamUpdate>>()) m_given = *given;
    // Set before the signals, so that a view reading in answer to them gets the new article and
    // not the one before.
    m_shown = m_given;
    emit updateChanged();
    emit changed();
    load();
}

// No label is passed, so a type outside the table shows its slug: "exam-tips" becomes "EXAM TIPS".
QString ExamUpdateDetailsState::badge() const { return filterMetaFor(m_shown.type).label; }
QColor ExamUpdateDetailsState::accent() const { return filterMetaFor(m_shown.type).accent; }
QColor ExamUpdateDetailsState::tint() const { return filterMetaFor(m_shown.type).tint; }

void ExamUpdateDetailsState::load()
{
    if (m_given.slugEn.isEmpty()) {
        // Nothing to load it by: the list's copy is the article.
        m_phase = QStringLiteral("success");
        emit changed();
        return;
    }
    m_phase = QStringLiteral("loading");
    emit changed();
    const int load = ++m_loads;
    [](ExamUpdateDetailsState *self, int load) -> QCoro::Task<> {
        const auto outcome = co_await settle(
            self, ExamUpdatesViewModel::getInstance().getUpdateDetails(self->m_given.slugEn, self->m_given.type));
        if (outcome.ownerGone || load != self->m_loads) co_return;
        if (outcome.failure) {
            // m_shown is not touched, so the list's copy can still be read beside the error.
            self->m_phase = QStringLiteral("error");
        } else {
            self->m_shown = *outcome.value;
            self->m_phase = QStringLiteral("success");
        }
        emit self->changed();
    }(this, load);
}

// Returns nothing for blank text or for text that strict parsing rejects. An address with a scheme
// is returned as it is, whatever the scheme.
std::optional<QUrl> ExamUpdateDetailsState::_resolveLink(const QString &link)
{
    QString text = link.trimmed();
    if (text.isEmpty()) return std::nullopt;
    if (text.contains(QLatin1String("chrome-extension://"))) {
        // A web address wrapped by a browser extension's viewer: keep the address.
        static const QRegularExpression web(QStringLiteral("https?://"));
        // The last match wins, since the wrapped address stands at the end. With no match last
        // stays -1, and at 0 there is nothing in front to cut, so the text is kept in both cases.
        qsizetype last = -1;
        for (auto it = web.globalMatch(text); it.hasNext();) last = it.next().capturedStart();
        if (last > 0) text = text.mid(last);
    }
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    if (!url.scheme().isEmpty()) return url;
    const QUrl web(QStringLiteral("https://") + text, QUrl::StrictMode);
    return web.isValid() ? std::optional<QUrl>(web) : std::nullopt;
}

bool ExamUpdateDetailsState::openLink(const QString &link)
{
    if (const std::optional<QUrl> url = _resolveLink(link)) {
        // Only web, mail and telephone addresses reach the desktop.
        LinkLauncher &launcher = LinkLauncher::instance();
        // The second form is tried only when the first one fails; the toast appears after both
        // have failed.
        if (launcher.launch(*url, true) || launcher.launch(*url, false)) return true;
    }
    ToastUtils::showToast(QStringLiteral("Could not open this link."));
    return false;
}

#include "moc_exam_update_details_state.cpp"
