/*
 * Groups the student's test packages of one tests mode into exam cards and opens a card's
 * packages. Packages and exams load separately, each under its own request number, and every
 * reader works from the same three things: the mode, the packages and the exams. status, cards and
 * openCard all go through examCards, so what is shown and what a tap opens come from the same
 * grouping. Nothing shows until setResolvedMode has given the first mode; later changes also
 * arrive through the repository's signal.
 */
#include "screens/practice_hub/test_series_view_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "network/failures.h"
#include "repository/zv_tests_mode_repository.h"
#include "screens/test_catalogue/hub/test_series_packages_state.h"
#include "utils/logging/logging_manager.h"
#include "view_model/test_series_view_model.h"

#include <algorithm>

namespace {
const QString couldNotLoad = QStringLiteral("We couldn't load the test series. Please try again.");

// Rethrows the stored exception to learn its type, so the pointer must not be null. The text of a
// TextFailure is passed on untrimmed unless it is blank; anything else gets the general message.
QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TextFailure &text) {
        return text.text().trimmed().isEmpty() ? couldNotLoad : text.text();
    } catch (...) {
        return couldNotLoad;
    }
}
} // namespace

TestSeriesViewState::TestSeriesViewState(QObject *parent) : QObject(parent)
{
    connect(&ZvTestsModeRepository::getInstance(), &ZvTestsModeRepository::modesChanged, this,
            &TestSeriesViewState::followRepository);
}

TestSeriesViewState::~TestSeriesViewState() { dispose(); }

void TestSeriesViewState::componentComplete()
{
    placeIn(this);
    loadPackages();
    loadExams(false);
}

void TestSeriesViewState::reloadAfterPageClosed()
{
    // A test finished or a package bought meanwhile shows; a failure here
    // leaves the cards as they are.
    loadPackages();
    loadExams(true);
}

QCoro::Task<> TestSeriesViewState::loadPackages()
{
    // The number is taken before the wait and compared after it. If the first load holds 1 and a
    // reload raises the counter to 2, the answer to 1 finds 2 and is dropped, whichever comes
    // first.
    const int request = ++m_packagesRequest;
    const auto outcome =
        co_await settle(this, TestSeriesViewModel::getInstance().getTestPackages(m_canceler.cancelToken()));
    // A load asked for on return may answer before the first one: the
    // older list must not replace the newer.
    if (outcome.ownerGone || request != m_packagesRequest) co_return;
    if (outcome.succeeded()) {
        m_packagesLoading = false;
        m_failure.reset();
        m_packages = *outcome.value;
        emit changed();
        co_return;
    }
    LoggingManager::logError(QStringLiteral("TestSeriesView packages error"), outcome.failure);
    // Packages already shown stay: only a first load shows its failure.
    if (!m_packages.isEmpty()) co_return;
    // Reached only with no packages in hand. An earlier answer that was an empty list counts as
    // that too, so a failed reload after it also shows the failure.
    m_packagesLoading = false;
    m_failure = failureText(outcome.failure);
    emit changed();
}

QCoro::Task<> TestSeriesViewState::loadExams(bool refresh)
{
    const int request = ++m_examsRequest;
    const auto outcome = co_await settle(
        this, TestSeriesViewModel::getInstance().getTestSeriesMainCategories(m_canceler.cancelToken(), refresh));
    if (outcome.ownerGone || request != m_examsRequest) co_return;
    if (!outcome.succeeded()) {
        // Exams are never a failure of their own: the grid stops waiting.
        if (m_examsLoaded) co_return;
        m_examsLoaded = true;
        emit changed();
        co_return;
    }
    // Exams without packages are left out here, so a package that still names such an exam ends up
    // in the card of the remaining series.
    m_exams.clear();
    for (const TestSeriesMainCategory &exam : *outcome.value)
        if (exam.packageCount > 0) m_exams << exam;
    m_examsLoaded = true;
    emit changed();
}

void TestSeriesViewState::retry()
{
    m_packagesLoading = true;
    m_failure.reset();
    // Exams already in hand are kept. Only an empty list is waited for and asked for again, this
    // time with refresh set.
    if (m_exams.isEmpty()) m_examsLoaded = false;
    emit changed();
    loadPackages();
    if (!m_examsLoaded) loadExams(true);
}

void TestSeriesViewState::setResolvedMode(const QVariant &modeKey)
{
    const std::optional<ZvTestsMode::Value> mode = ZvTestsMode::fromKey(QJsonValue(modeKey.toString()));
    if (!mode || mode == m_mode) return;
    m_mode = mode;
    emit changed();
}

void TestSeriesViewState::followRepository()
{
    // The first mode comes only from the page's own resolution.
    if (!m_mode) return;
    // The repository signals a change without saying whose it is, so the mode of the series screen
    // is read and compared before anything is redrawn.
    const std::optional<ZvTestsMode::Value> mode =
        ZvTestsModeRepository::getInstance().modeOf(tests_mode::ZvTestsScreen::series).mode;
    if (!mode || *mode == *m_mode) return;
    m_mode = mode;
    emit changed();
}

QString TestSeriesViewState::modeKey() const { return m_mode ? ZvTestsMode::keyOf(*m_mode) : QString(); }

QString TestSeriesViewState::status() const
{
    if (!m_mode) return QStringLiteral("blank");
    // A packages failure shows without waiting for the exams, while a packages success waits for
    // them. Otherwise the series would first appear in one ungrouped card and then jump into exam
    // cards.
    if (m_packagesLoading || (!m_failure && !m_examsLoaded)) return QStringLiteral("loading");
    if (m_failure) return QStringLiteral("failed");
    return examCards(m_mode, m_packages, m_exams).isEmpty() ? QStringLiteral("empty") : QStringLiteral("cards");
}

// Keeps the exams' order and drops exams with no series in this mode. With exams A and B, one
// package of A and one without an exam, the result is card A followed by "Other exams"; B gets no
// card. With no exams at all, both packages go into a single "All test series" card.
QList<TestSeriesExamCard> TestSeriesViewState::examCards(std::optional<ZvTestsMode::Value> mode,
                                                         const QList<TestSeriesModel> &packages,
                                                         const QList<TestSeriesMainCategory> &exams)
{
    QList<TestSeriesExamCard> cards;
    if (!mode) return cards;
    QList<TestSeriesModel> series;
    // isTempPkg marks the packages of the old mode: the old mode takes those that have it set, the
    // other mode the rest.
    for (const TestSeriesModel &package : packages)
        if (package.isTempPkg == (*mode == ZvTestsMode::old)) series << package;
    if (series.isEmpty()) return cards;

    // Gives the end iterator both for a package without an exam and for one whose exam is not in
    // the list.
    const auto examOf = [&](const TestSeriesModel &package) {
        return std::find_if(exams.cbegin(), exams.cend(), [&](const TestSeriesMainCategory &exam) {
            return package.mainCategoryId && exam.id == *package.mainCategoryId;
        });
    };
    for (const TestSeriesMainCategory &exam : exams) {
        TestSeriesExamCard card{exam.id, exam.name, exam.logo, {}};
        for (const TestSeriesModel &package : series)
            if (package.mainCategoryId && *package.mainCategoryId == exam.id) card.series << package;
        if (!card.series.isEmpty()) cards << card;
    }
    // The name depends on whether an exam card exists, so it must be chosen before this card
    // itself is added.
    TestSeriesExamCard rest{otherExamsId, cards.isEmpty() ? QStringLiteral("All test series") : QStringLiteral("Other exams"),
                            std::nullopt, {}};
    for (const TestSeriesModel &package : series)
        if (cards.isEmpty() || examOf(package) == exams.cend()) rest.series << package;
    if (!rest.series.isEmpty()) cards << rest;
    return cards;
}

QVariantList TestSeriesViewState::cards() const
{
    QVariantList list;
    for (const TestSeriesExamCard &card : examCards(m_mode, m_packages, m_exams))
        list << QVariantMap{{QStringLiteral("id"), card.id},
                            {QStringLiteral("name"), card.name},
                            {QStringLiteral("logo"), card.logo ? QVariant(*card.logo) : QVariant()},
                            {QStringLiteral("countText"), QString::number(card.series.size()) + QStringLiteral(" test series")}};
    return list;
}

void TestSeriesViewState::openCard(int index)
{
    // Grouped again from the current state, so the index fits as long as the view shows the latest
    // cards. Without a mode the list is empty and the range check returns, which is why m_mode can
    // be dereferenced below.
    const QList<TestSeriesExamCard> shown = examCards(m_mode, m_packages, m_exams);
    if (index < 0 || index >= shown.size()) return;
    const TestSeriesExamCard &card = shown.at(index);
    TestSeriesPackageFilter filter;
    filter.oldMode = *m_mode == ZvTestsMode::old;
    filter.groupKey = card.id;
    for (const TestSeriesMainCategory &exam : m_exams) filter.categoryIds << exam.id;
    QVariantMap arguments = TestSeriesPackagesState::screenArguments(card.name, card.series, filter);
    // The exam's journey goes only with the new tests of a listed exam.
    if (*m_mode == ZvTestsMode::fresh && card.id != otherExamsId)
        arguments.insert(QStringLiteral("journeyBoard"), card.id);
    appRouter().pushPlainPage(QStringLiteral("TestSeriesPackagesScreen"), arguments);
}

#include "moc_test_series_view_state.cpp"
