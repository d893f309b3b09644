/*
 * Turns the shared view model's study plans or daily mocks into card maps for QML. load() asks the
 * view model for the list that m_dailyTests picks; the result arrives as a view model signal,
 * which the constructor passes on as changed. That signal marks the cached cards stale, and the
 * next cards() call builds them again. The id of the open card lives in the view model, so
 * toggle() changes nothing here directly.
 */
#include "screens/practice_batch/practice_batch_list_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/practice_batch/practice_batch_rules.h"
#include "view_model/practice_batch_view_model.h"

namespace {

PracticeBatchViewModel &viewModel() { return PracticeBatchViewModel::getInstance(); }

} // namespace

PracticeBatchListState::PracticeBatchListState(QObject *parent) : QObject(parent)
{
    // First of all that hear the change, so that each reads the lists anew.
    connect(this, &PracticeBatchListState::changed, this, [this] { m_cardsStale = true; });
    PracticeBatchViewModel &vm = viewModel();
    // The view model is shared, so its signals also fire for the list that is not shown. Only the
    // shown list's signal passes on, or the cards would be built again for nothing.
    connect(&vm, &PracticeBatchViewModel::plansChanged, this, [this] {
        if (!m_dailyTests) emit changed();
    });
    connect(&vm, &PracticeBatchViewModel::dailyMocksChanged, this, [this] {
        if (m_dailyTests) emit changed();
    });
    // One open id serves both lists, so this signal passes on whichever list is shown.
    connect(&vm, &PracticeBatchViewModel::expansionChanged, this, &PracticeBatchListState::changed);
}

PracticeBatchListState::~PracticeBatchListState() { dispose(); }

// Makes QML read the other list at once, with whatever the view model holds of it; the request
// itself is left to load().
void PracticeBatchListState::setDailyTests(bool daily)
{
    if (m_dailyTests == daily) return;
    m_dailyTests = daily;
    emit changed();
}

// QML calls this after the initial property values are set, so load() already sees the right
// dailyTests.
void PracticeBatchListState::componentComplete()
{
    placeIn(this);
    load();
}

void PracticeBatchListState::load()
{
    if (m_dailyTests) viewModel().getDailyMockList(m_canceler.cancelToken());
    else viewModel().getPracticeBatchList(m_canceler.cancelToken());
}

QString PracticeBatchListState::title() const
{
    return m_dailyTests ? QStringLiteral("Daily Test") : QStringLiteral("Study Plan");
}

static const PracticeBatchViewModel::ListState &listOf(bool daily)
{
    return daily ? viewModel().dailyMocks() : viewModel().plans();
}

QVariantList PracticeBatchListState::cards() const
{
    if (m_cardsStale) {
        m_cardsMade = buildCards();
        m_cardsStale = false;
    }
    return m_cardsMade;
}

QVariantList PracticeBatchListState::buildCards() const
{
    QVariantList out;
    const QString open = viewModel().openId();
    for (const PracticeBatchViewModel::ItemPtr &item : listOf(m_dailyTests).items) {
        QStringList tags;
        for (const PracticeBatchTag &tag : item->practiceBatchTags) tags << tag.text;
        // Tags go out twice: whole, and cut to what a card shows. Dates become local before the
        // day is taken, so an end at 20:00 UTC on 4 April reads 5 April at UTC+5:30. The C locale
        // keeps the month names English on any device.
        out << QVariantMap{
            {QStringLiteral("id"), item->practiceBatchId},
            {QStringLiteral("name"), item->practiceBatchName},
            {QStringLiteral("image"), item->image},
            {QStringLiteral("shortDescription"), item->practiceBatchShortDescription},
            {QStringLiteral("tags"), tags},
            {QStringLiteral("chips"), practice_batch_rules::shownTags(tags)},
            {QStringLiteral("dates"), QLocale::c().toString(item->startDate.toLocalTime().date(), QStringLiteral("d MMM yyyy"))
                                          + QStringLiteral(" – ")
                                          + QLocale::c().toString(item->endDate.toLocalTime().date(), QStringLiteral("d MMM yyyy"))},
            {QStringLiteral("open"), item->practiceBatchId == open},
        };
    }
    return out;
}

bool PracticeBatchListState::loaded() const { return listOf(m_dailyTests).loaded; }

QString PracticeBatchListState::errorText() const { return listOf(m_dailyTests).errorText; }

QString PracticeBatchListState::emptyText() const
{
    return m_dailyTests ? QStringLiteral("Daily tests will be added soon") : QStringLiteral("Study Plan will be added soon");
}

// Gives -1 also when the open card belongs to the other list, since its id is not among these
// items.
int PracticeBatchListState::openIndex() const
{
    const auto &items = listOf(m_dailyTests).items;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i)->practiceBatchId == viewModel().openId()) return i;
    return -1;
}

void PracticeBatchListState::toggle(const QString &practiceBatchId) { viewModel().toggleExpansion(practiceBatchId); }

// Searches only the shown list, so an id that a reload has removed opens nothing.
void PracticeBatchListState::openDetails(const QString &practiceBatchId)
{
    for (const PracticeBatchViewModel::ItemPtr &item : listOf(m_dailyTests).items)
        if (item->practiceBatchId == practiceBatchId) {
            appRouter().push(PracticeBatchDetailRoute({.practiceBatchItem = item}));
            return;
        }
}

bool PracticeBatchListState::dailyCardWide(double cardWidth) const { return practice_batch_rules::dailyCardWide(cardWidth); }

int PracticeBatchListState::columns(double windowWidth, double availableWidth) const
{
    return practice_batch_rules::planColumns(windowWidth, availableWidth);
}

#include "moc_practice_batch_list_state.cpp"
