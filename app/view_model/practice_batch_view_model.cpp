/*
 * Loads the study plans and the daily test series into two list states that share one open card.
 * Both loaders take the same path: note the generation, await the repository, leave quietly if a
 * clear came in between, then pass the outcome to settleList or failList and emit that list's
 * signal. settleList works out the open card again from the list that has just arrived, while
 * toggleExpansion records the student's own choice for later loads to follow.
 */
#include "view_model/practice_batch_view_model.h"

#include "core/models/paged_list_model.h"
#include "network/failures.h"
#include "persistence/user_data_helper.h"
#include "repository/practice_batch_repository.h"
#include "utils/logging/logging_manager.h"

PracticeBatchViewModel &PracticeBatchViewModel::getInstance()
{
    // Created on first use and not deleted, so the sign-out callback, which captures this pointer,
    // keeps a valid object until the process ends.
    static PracticeBatchViewModel *instance = new PracticeBatchViewModel();
    return *instance;
}

PracticeBatchViewModel::PracticeBatchViewModel()
{
    m_signOut = SignOutRegistry::instance().addCache(QStringLiteral("study plans"), [this] { clear(); });
}

void PracticeBatchViewModel::clear()
{
    ++m_generation;
    m_plans = {};
    m_dailyMocks = {};
    m_chosen.reset();
    m_openId.clear();
    emit plansChanged();
    emit dailyMocksChanged();
    emit expansionChanged();
}

// Rethrowing is how the type behind an exception_ptr is found out. A TextFailure with an empty
// text marks the closed page; other exceptions count as real failures. The pointer must not be
// null, since rethrowing a null one is undefined.
bool PracticeBatchViewModel::isPageLeft(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        return text.text().isEmpty();
    } catch (...) {
        return false;
    }
}

void PracticeBatchViewModel::settleList(ListState &list, QList<PracticeBatchListItem> items)
{
    list.items.clear();
    for (PracticeBatchListItem &item : items) list.items << std::make_shared<const PracticeBatchListItem>(std::move(item));
    // An empty answer counts as loaded too, so a later failed reload keeps the empty list instead
    // of showing an error text.
    list.loaded = true;
    list.errorText.clear();
    openAfterLoad(list);
}

void PracticeBatchViewModel::failList(ListState &list, std::exception_ptr failure, const char *what)
{
    LoggingManager::logError(QStringLiteral("Could not load the %1").arg(QLatin1String(what)), failure);
    // A list on screen stays as it was.
    if (list.loaded) return;
    list.errorText = PagedListModelBase::describeFailure(failure);
}

// With no choice made, a load of A and B opens A. After the student chose B, a reload with B keeps
// it open, and one without B opens nothing; the choice itself stays, so B opens again when a later
// load brings it back.
void PracticeBatchViewModel::openAfterLoad(const ListState &list)
{
    const QString before = m_openId;
    if (!m_chosen) {
        m_openId = list.items.isEmpty() ? QString() : list.items.first()->practiceBatchId;
    } else {
        m_openId.clear();
        for (const ItemPtr &item : list.items)
            if (item->practiceBatchId == *m_chosen) m_openId = *m_chosen;
    }
    if (m_openId != before) emit expansionChanged();
}

QCoro::Task<> PracticeBatchViewModel::getPracticeBatchList(std::optional<CancelToken> token)
{
    const QString userId = MyDevice::userId().value_or(QString());
    const quint64 generation = m_generation;
    std::optional<QList<PracticeBatchListItem>> items;
    std::exception_ptr failure;
    try {
        auto loading = PracticeBatchRepository::getInstance().getPracticeBatchList(planLimit, userId, token);
        items = co_await loading;
    } catch (...) {
        // The failure is carried out of the handler so that the generation check below covers
        // failures as well as answers.
        failure = std::current_exception();
    }
    // This comes before failList: a load overtaken by a clear must not log or set an error text on
    // the emptied state.
    if (generation != m_generation) co_return;
    if (failure) {
        if (isPageLeft(failure)) co_return;
        failList(m_plans, failure, "study plans");
    } else {
        settleList(m_plans, std::move(*items));
    }
    emit plansChanged();
}

QCoro::Task<> PracticeBatchViewModel::getDailyMockList(std::optional<CancelToken> token)
{
    const QString userId = MyDevice::userId().value_or(QString());
    const quint64 generation = m_generation;
    std::optional<QList<PracticeBatchListItem>> items;
    std::exception_ptr failure;
    try {
        auto loading = PracticeBatchRepository::getInstance().getDailyMockList(userId, token);
        items = co_await loading;
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != m_generation) co_return;
    if (failure) {
        if (isPageLeft(failure)) co_return;
        failList(m_dailyMocks, failure, "daily tests");
    } else {
        settleList(m_dailyMocks, std::move(*items));
    }
    emit dailyMocksChanged();
}

void PracticeBatchViewModel::toggleExpansion(const QString &practiceBatchId)
{
    // The card the load opened by itself closes like one the student opened.
    if (m_openId == practiceBatchId || m_chosen == practiceBatchId) {
        // Dropping the choice as well means the next load to settle opens its first card again.
        m_chosen.reset();
        m_openId.clear();
    } else {
        m_chosen = practiceBatchId;
        m_openId = practiceBatchId;
    }
    emit expansionChanged();
}

#include "moc_practice_batch_view_model.cpp"
