/*
 * Presents the shared NoticesViewModel as rows for a QML notice board and handles likes and
 * shares. The model owns the notices; this object keeps changed copies by id in m_local and lays
 * them over the model's list when rows are built. The ids in m_liking and m_sharing mark work in
 * progress, both to show it and to refuse a second start. A change in the model or here ends in
 * the changed signal, which makes the cached rows stale.
 */
#include "screens/home_screen/updates/notice_board_state.h"

#include "core/async/owned_task.h"
#include "persistence/user_data_helper.h"
#include "utils/app_info/app_facts.h"
#include "utils/assets/asset_utils.h"
#include "utils/share/share_utils.h"
#include "utils/toast/toast_utils.h"
#include "view_model/notices_view_model.h"

#include <QColor>
#include <QVariantMap>

namespace notice_board {

NoticesViewModel &model() { return NoticesViewModel::getInstance(); }

// Tag chips take these in turn by position.
const std::pair<const char *, const char *> kTagColours[] = {
    {"#0066EB", "#E6F0FF"}, {"#16A34A", "#E6F7EC"}, {"#7C3AED", "#F1ECFF"}, {"#EA9100", "#FFF4E0"}};

} // namespace notice_board

NoticeBoardState::NoticeBoardState(QObject *parent) : QObject(parent)
{
    // First of all that hear the change, so that each reads the new rows.
    connect(this, &NoticeBoardState::changed, this, [this] { m_rowsStale = true; });
    connect(&notice_board::model(), &NoticesViewModel::changed, this, [this] {
        // A new list brings the service's own like states.
        if (notice_board::model().state() == NoticesState::loading) m_local.clear();
        // Comes after the clearing, so that rows built in answer no longer contain the old local
        // copies.
        emit changed();
    });
}

QString NoticeBoardState::phase() const
{
    switch (notice_board::model().state()) {
    case NoticesState::loading: return QStringLiteral("loading");
    case NoticesState::error: return QStringLiteral("error");
    default: return notice_board::model().notices().isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
    }
}

QString NoticeBoardState::errorText() const
{
    const QString text = notice_board::model().errorMessage();
    return text.isEmpty() ? QStringLiteral("Failed to load notices.") : text;
}

// The local copy wins over the model's notice, and with no copy under this id the notice itself
// comes back.
Notice NoticeBoardState::shown(const Notice &notice) const { return m_local.value(notice.id, notice); }

// The pointer leads into the model's list and may dangle once that list is replaced, so it must
// not be kept across a co_await.
const Notice *NoticeBoardState::find(const QString &id) const
{
    for (const Notice &notice : notice_board::model().notices())
        if (notice.id == id) return &notice;
    return nullptr;
}

QVariantList NoticeBoardState::rows() const
{
    if (m_rowsStale) {
        m_rows = buildRows();
        m_rowsStale = false;
    }
    return m_rows;
}

// Each notice goes through shown() first, so a like toggled here appears without a new fetch.
// Missing optional fields become empty strings, and a notice without an id gets its position as
// key, "#0" for the first.
QVariantList NoticeBoardState::buildRows() const
{
    QVariantList rows;
    const QList<Notice> &notices = notice_board::model().notices();
    for (qsizetype i = 0; i < notices.size(); ++i) {
        const Notice n = shown(notices.at(i));
        QVariantList tags;
        for (qsizetype t = 0; t < n.tags.size(); ++t) {
            // The colours start over after four tags: the fifth has t = 4, and 4 % 4 = 0 gives the
            // first pair again.
            const auto &[fg, bg] = notice_board::kTagColours[t % 4];
            tags << QVariantMap{{"text", n.tags.at(t)}, {"fg", QColor(fg)}, {"bg", QColor(bg)}};
        }
        rows << QVariantMap{{"key", n.id.isEmpty() ? QStringLiteral("#%1").arg(i) : n.id},
                            {"id", n.id},
                            {"author", n.author.isEmpty() ? QStringLiteral("Admin") : n.author},
                            {"role", n.role},
                            {"createdAt", n.createdAt},
                            {"pinned", n.pinned},
                            {"tags", tags},
                            {"title", n.title},
                            {"body", n.body.value_or(QString())},
                            {"image", n.image.value_or(QString())},
                            {"avatar", n.avatar.value_or(QString())},
                            {"initial", n.author.isEmpty() ? QStringLiteral("A") : n.author.left(1).toUpper()},
                            {"isPoll", n.isPoll()},
                            {"likes", QString::number(n.likes)},
                            {"liked", n.hasLiked},
                            {"liking", m_liking.contains(n.id)},
                            {"sharing", m_sharing.contains(n.id)}};
    }
    return rows;
}

void NoticeBoardState::start()
{
    const std::optional<QString> user = MyDevice::userId();
    // Without a user id the notices are still fetched, with an empty string in its place.
    notice_board::model().fetchNotices(user.value_or(QString()));
}

void NoticeBoardState::like(const QString &noticeId)
{
    const Notice *notice = find(noticeId);
    // A second tap while the request runs would toggle the like back, so it is ignored until the
    // answer has come.
    if (!notice || m_liking.contains(noticeId)) return;
    m_liking.insert(noticeId);
    emit changed();
    [](NoticeBoardState *self, QString id) -> QCoro::Task<> {
        const auto outcome = co_await settle(self, notice_board::model().repository().toggleNoticeLike(id));
        if (outcome.ownerGone) co_return;
        // Looked up again, because the list may have changed during the wait. If the notice is
        // gone, the answer has nothing to update.
        const Notice *notice = self->find(id);
        // The heart changes only when the service says it did.
        if (!outcome.failure && outcome.value->success && notice) {
            // Starts from the shown copy, so that toggles add up: 4 likes with a delta of 1 give
            // 5, and a later delta of -1 leads from 5 back to 4.
            const Notice now = self->shown(*notice);
            self->m_local.insert(id, now.copyWith(outcome.value->likedByMe, now.likes + outcome.value->likesDelta));
        }
        // Also done after a failure; otherwise the notice would stay marked as busy and refuse
        // further likes.
        self->m_liking.remove(id);
        emit self->changed();
    }(this, noticeId);
}

// Empty for an empty address, so callers can append the result without a check.
QString NoticeBoardState::_appLink(const QString &storeUrl)
{
    return storeUrl.isEmpty() ? QString() : QStringLiteral("\n\nDownload the app:\n") + storeUrl;
}

void NoticeBoardState::share(const QString &noticeId)
{
    const Notice *found = find(noticeId);
    if (!found || m_sharing.contains(noticeId)) return;
    m_sharing.insert(noticeId);
    emit changed();
    // The notice is passed by value: the coroutine goes on after the model's list may have
    // changed, and the found pointer would not last that long.
    [](NoticeBoardState *self, Notice notice) -> QCoro::Task<> {
        // Kept apart: the notice itself is moved into the share below.
        const QString id = notice.id;
        // The whole share is one inner task, so that settle() gives a single outcome for its steps
        // and one toast covers a failure.
        const auto outcome = co_await settle(self, [](Notice notice) -> QCoro::Task<> {
            QString store;
            // The store address is an extra. If it cannot be had, the notice is shared without the
            // download lines instead of failing.
            try {
                store = co_await AppFactsUtils::getAppUrl();
            } catch (...) {
                store.clear();
            }
            const QString link = _appLink(store);
            ShareSheet &sheet = ShareSheet::instance();
            // Polls are shared as text even when they have an image, so this check comes before
            // the image.
            if (notice.isPoll()) {
                sheet.share(notice_text::pollShareText(notice) + link, notice.title, notice.title);
                co_return;
            }
            if (notice.image) {
                const std::optional<QString> file =
                    co_await AssetUtils::getImageFromCache(*notice.image, notice_text::extensionFromUrl(*notice.image));
                // When no image file could be had, control falls through to the plain text share
                // below.
                if (file) {
                    sheet.shareImage(notice.title + link, *file, notice.title);
                    co_return;
                }
            }
            sheet.share(notice_text::textShareText(notice) + link, notice.title, notice.title);
        }(std::move(notice)));
        if (outcome.ownerGone) co_return;
        if (outcome.failure) ToastUtils::showToast(QStringLiteral("Unable to share right now."));
        // Runs after success and failure, so that the notice can be shared again.
        self->m_sharing.remove(id);
        emit self->changed();
    }(this, *found);
}

#include "moc_notice_board_state.cpp"
