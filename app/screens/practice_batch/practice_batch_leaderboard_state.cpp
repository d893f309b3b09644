/*
 * Presents a paged leaderboard view model to QML as ready-made rows, a line for the user's own
 * standing, a subtitle and a footer state. setItem() builds the model, and componentComplete() or
 * a later submission loads it. The connected model signals all lead to rowsChanged(), which drops
 * the cached rows and emits one changed signal for every text to be read again. Before an item is
 * set there is no model, and each method copes with that.
 */
#include "screens/practice_batch/practice_batch_leaderboard_state.h"

#include "persistence/user_data_helper.h"
#include "response/practice/practice_batch_records.h"
#include "screens/practice_batch/practice_batch_rules.h"
#include "utils/custom_widgets/zolvani/zv_leaderboard.h"
#include "utils/format/formatting.h"
#include "view_model/test_series_view_model.h"

namespace {

using practice_batch_rules::leaderboardNumber;

// Only a count of exactly 1 takes the singular, so zero reads "0 tests".
QString testsText(qint64 count) { return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("test") : QStringLiteral("tests")); }

} // namespace

PracticeBatchLeaderboardState::PracticeBatchLeaderboardState(QObject *parent) : QObject(parent) {}

PracticeBatchLeaderboardState::~PracticeBatchLeaderboardState() { dispose(); }

void PracticeBatchLeaderboardState::setItem(const QVariant &value)
{
    m_itemValue = value;
    const auto item = value.value<std::shared_ptr<const PracticeBatchListItem>>();
    if (!item) return;
    // Assigning the new model destroys the previous one, and its signal connections go with it. No
    // page is requested here; that is left to load().
    m_vm = std::make_unique<ProductLeaderboardViewModel>(item->practiceBatchId, item->type == QLatin1String("daily-mock"));
    for (auto signal : {&PagedListModelBase::loadingChanged, &PagedListModelBase::loadingMoreChanged,
                        &PagedListModelBase::loadMoreFailedChanged, &PagedListModelBase::hasMoreChanged,
                        &PagedListModelBase::errorTextChanged, &PagedListModelBase::countChanged})
        connect(m_vm.get(), signal, this, &PracticeBatchLeaderboardState::rowsChanged);
    // The own row and the total come with a page, not with a row change.
    connect(m_vm.get(), &PagedListModelBase::pageSettled, this, &PracticeBatchLeaderboardState::rowsChanged);
    // Clears rows cached from the previous model and makes bindings read the new one.
    rowsChanged();
}

void PracticeBatchLeaderboardState::componentComplete()
{
    placeIn(this);
    // QML assigns the initial properties before this call, so an item given in the declaration
    // already has its model by now.
    load();
}

void PracticeBatchLeaderboardState::load()
{
    if (!m_vm) return;
    // Noted before the reload starts, so a test submitted while the page is loading still differs
    // from this count and causes another reload later.
    m_seenSubmits = TestSeriesViewModel::getInstance().submitCount;
    m_vm->reload();
}

void PracticeBatchLeaderboardState::reloadAfterSubmission()
{
    // Reloads only if the tab is selected, is on screen and has not loaded since the last
    // submission. A submission made while it is hidden is picked up when setSelected() or
    // onTabShown() next gets here.
    if (m_selected && tabOnScreen() && m_seenSubmits != TestSeriesViewModel::getInstance().submitCount) load();
}

void PracticeBatchLeaderboardState::setSelected(bool selected)
{
    if (m_selected == selected) return;
    m_selected = selected;
    emit changed();
    reloadAfterSubmission();
}

void PracticeBatchLeaderboardState::onTabShown(bool afterPageClosed)
{
    Q_UNUSED(afterPageClosed)
    reloadAfterSubmission();
}

void PracticeBatchLeaderboardState::loadMore()
{
    if (!m_vm) return;
    // After a failed page the same request serves as a retry; otherwise it asks for the next page.
    // The invalid index stands for the root of the list.
    if (m_vm->loadMoreFailed()) m_vm->retryLoadMore();
    else m_vm->fetchMore(QModelIndex());
}

void PracticeBatchLeaderboardState::pageScrolled(double offset, double maxOffset)
{
    // The first argument is the distance left to the end: at offset 900 of 1000 it is 100.
    // Scrolling while another tab is selected is ignored, so it does not page this list.
    if (m_selected && m_vm) m_vm->viewEndAt(maxOffset - offset, offset);
}

// No model counts as loading, so the page shows as busy rather than empty until an item arrives.
bool PracticeBatchLeaderboardState::loading() const { return !m_vm || m_vm->loading(); }

QString PracticeBatchLeaderboardState::errorText() const { return m_vm ? m_vm->errorText() : QString(); }

void PracticeBatchLeaderboardState::rowsChanged()
{
    // The cache must go before the signal, because bindings may call entries() again while changed
    // is being emitted.
    m_entries.reset();
    emit changed();
}

QVariantList PracticeBatchLeaderboardState::entries() const
{
    if (m_entries) return *m_entries;
    // The list is built inside the cache and reused by later reads until rowsChanged() clears it.
    // Without a model, the empty list is cached too.
    QVariantList &out = m_entries.emplace();
    if (!m_vm) return out;
    for (const ProductLeaderboardEntry &e : m_vm->entries()) {
        ZvLeaderboardEntry row;
        row.rank = int(e.rank);
        // A name made only of spaces counts as missing and is shown as "Student".
        row.name = e.name.trimmed().isEmpty() ? QStringLiteral("Student") : e.name.trimmed();
        row.subtitle = e.testsTaken ? testsText(*e.testsTaken) : QString();
        if (!e.profilePic.isEmpty()) row.avatarUrl = e.profilePic;
        // Marks are preferred but need both the obtained and the total value. If either is
        // missing, the percentage is used, and a dash stands in when that is absent as well.
        if (e.obtained && e.totalMarks) {
            row.score = leaderboardNumber(*e.obtained);
            row.scoreSuffix = QStringLiteral("/") + leaderboardNumber(*e.totalMarks);
        } else if (e.scorePct) {
            row.score = leaderboardNumber(*e.scorePct);
            row.scoreSuffix = QStringLiteral("%");
        } else {
            row.score = QStringLiteral("–");
        }
        row.isMe = m_vm->isMe(e);
        out << row.toVariant();
    }
    return out;
}

QVariant PracticeBatchLeaderboardState::me() const
{
    // Without a user id there is no own line at all, which differs from a known user who has no
    // rank yet and gets dashes with a hint.
    if (!m_vm || !MyDevice::userId()) return {};
    ZvLeaderboardMe line;
    const std::optional<ProductLeaderboardEntry> &own = m_vm->me();
    if (!own) {
        line.rank = QStringLiteral("–");
        line.score = QStringLiteral("–");
        line.hint = QStringLiteral("Attempt a test to get ranked");
        return line.toVariant();
    }
    line.rank = QStringLiteral("#") + FormattingUtils::groupIndian(own->rank);
    // Unlike the rows in entries(), this line has no percentage fallback: incomplete marks show as
    // a dash.
    line.score = own->obtained && own->totalMarks
                     ? leaderboardNumber(*own->obtained) + QStringLiteral("/") + leaderboardNumber(*own->totalMarks)
                     : QStringLiteral("–");
    QStringList hint;
    if (own->testsTaken) hint << testsText(*own->testsTaken) + QStringLiteral(" taken");
    if (m_vm->total() > 0) hint << practice_batch_rules::studentsText(m_vm->total()) + QStringLiteral(" ranked");
    // Joining only the parts that exist avoids a stray separator: with 3 tests taken and no total,
    // the hint is just "3 tests taken".
    line.hint = hint.join(QStringLiteral(" · "));
    if (!own->profilePic.isEmpty()) line.avatarUrl = own->profilePic;
    return line.toVariant();
}

QString PracticeBatchLeaderboardState::subtitle() const
{
    // A total below 1 leaves the student count out, so the text never claims that nobody is
    // ranked.
    if (!m_vm || m_vm->total() < 1) return QStringLiteral("Ranked by first-attempt marks");
    return practice_batch_rules::studentsText(m_vm->total()) + QStringLiteral(" ranked by first-attempt marks");
}

QString PracticeBatchLeaderboardState::footer() const
{
    if (!m_vm) return {};
    // The order sets the priority: a page being fetched hides an earlier failure, and both come
    // before the end mark. The returned words are states for the view, and an empty string means
    // no footer.
    if (m_vm->loadingMore()) return QStringLiteral("loading");
    if (m_vm->loadMoreFailed()) return QStringLiteral("retry");
    // "That's everyone" only under a list long enough to have paged.
    if (m_vm->loading() || m_vm->hasMore() || m_vm->count() < 20) return {};
    return QStringLiteral("end");
}

#include "moc_practice_batch_leaderboard_state.cpp"
