/*
 * Loads the packages and the exam categories separately and derives everything the screen shows
 * from them on demand. Mode and selected group act as filters over the loaded packages: the mode
 * is applied first, then the group, then the order that puts bought packages first. Group counts
 * are computed on each read, while the finished rows are cached until the changed signal clears
 * them. So code that alters the packages, categories, mode or selection has to emit changed, or
 * the screen keeps the old rows. The page must also supply a mode, since without one no package is
 * listed.
 */
#include "screens/test_catalogue/hub/exam_wise_tests_state.h"
#include "screens/test_catalogue/hub/test_series_packages_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "repository/zv_tests_mode_repository.h"
#include "screens/test_catalogue/hub/zv_tests_hub_state.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QPointer>
#include <algorithm>
#include "view_model/test_series_view_model.h"

ExamWiseTestsState::ExamWiseTestsState(QObject *parent) : QObject(parent)
{
    // Connected first, so it runs before any screen reads the rows again.
    connect(this, &ExamWiseTestsState::changed, this, [this] { m_rows.reset(); });
    connect(&ZvTestsModeRepository::getInstance(), &ZvTestsModeRepository::modesChanged, this,
            &ExamWiseTestsState::followRepository);
}

void ExamWiseTestsState::start()
{
    // Neither load waits for the other. Until the categories arrive there are no groups and the
    // packages of the mode are shown unsplit; whichever load finishes later emits changed and the
    // groups are worked out again.
    loadPackages();
    loadCategories();
}

void ExamWiseTestsState::retry()
{
    m_loading = true;
    m_error = nullptr;
    emit changed();
    start();
}

QCoro::Task<> ExamWiseTestsState::loadPackages()
{
    const auto outcome =
        co_await settle(this, TestSeriesViewModel::getInstance().getTestPackages(m_canceler.cancelToken()));
    // Must come before the branches below: both the success and the failure path touch members,
    // which no longer exist once the owner is destroyed.
    if (outcome.ownerGone) co_return;
    if (outcome.succeeded()) {
        m_loading = false;
        m_error = nullptr;
        m_packages = *outcome.value;
    } else {
        LoggingManager::logError(QStringLiteral("ExamWiseTestsScreen packages error"), outcome.failure);
        // A failed reload leaves the packages that are shown.
        if (!m_packages.isEmpty()) co_return;
        m_loading = false;
        m_error = outcome.failure;
    }
    emit changed();
}

QCoro::Task<> ExamWiseTestsState::loadCategories()
{
    const auto outcome = co_await settle(
        this, TestSeriesViewModel::getInstance().getTestSeriesMainCategories(m_canceler.cancelToken()));
    // A failure here is silent: the earlier categories and the selection stay, and the packages
    // can still be shown without groups.
    if (!outcome.succeeded()) co_return;
    m_categories.clear();
    for (const TestSeriesMainCategory &category : *outcome.value)
        if (category.packageCount > 0) m_categories << category;
    // A selected exam that is gone from the new list would match no category, so the selection
    // falls back to all. The "Other exams" key is never a category id and is left out of this
    // check.
    if (m_selectedGroup && *m_selectedGroup != otherExamsKey) {
        const bool present = std::any_of(m_categories.cbegin(), m_categories.cend(),
                                         [&](const TestSeriesMainCategory &c) { return c.id == *m_selectedGroup; });
        if (!present) m_selectedGroup.reset();
    }
    emit changed();
}

void ExamWiseTestsState::setResolvedMode(const QVariant &modeKey)
{
    const QString key = modeKey.toString();
    if (key == QLatin1String("old")) m_mode = ZvTestsMode::old;
    else if (key == QLatin1String("new")) m_mode = ZvTestsMode::fresh;
    else return;
    emit changed();
}

void ExamWiseTestsState::followRepository()
{
    // Before the page has its own mode, notifications are not its business.
    if (!m_mode) return;
    const std::optional<ZvTestsMode::Value> mode =
        ZvTestsModeRepository::getInstance().modeOf(tests_mode::ZvTestsScreen::series).mode;
    // Without a real change of mode the selection is kept. When the mode does change it is
    // dropped, because groups are counted within one mode and the chosen exam may have no packages
    // in the other.
    if (!mode || *mode == *m_mode) return;
    m_mode = mode;
    m_selectedGroup.reset();
    emit changed();
}

QString ExamWiseTestsState::error() const
{
    if (!m_error) return {};
    return ToastUtils::errorMessageFor(m_error).value_or(QStringLiteral("Something went wrong"));
}

QString ExamWiseTestsState::modeKey() const
{
    if (!m_mode) return {};
    return *m_mode == ZvTestsMode::old ? QStringLiteral("old") : QStringLiteral("new");
}

QList<TestSeriesModel> ExamWiseTestsState::modePackages() const
{
    QList<TestSeriesModel> list;
    if (!m_mode) return list;
    // The old mode keeps the packages with isTempPkg set, the new mode those without it, so each
    // package belongs to exactly one mode.
    for (const TestSeriesModel &package : m_packages)
        if (package.isTempPkg == (*m_mode == ZvTestsMode::old)) list << package;
    return list;
}

QList<ExamWiseTestsState::Group> ExamWiseTestsState::groupList() const
{
    const QList<TestSeriesModel> packages = modePackages();
    QList<Group> groups;
    for (const TestSeriesMainCategory &category : m_categories) {
        const int count = int(std::count_if(packages.cbegin(), packages.cend(), [&](const TestSeriesModel &p) {
            return p.mainCategoryId == category.id;
        }));
        if (count > 0) groups << Group{category.id, category.name, count};
    }
    // "Other exams" only appears beside a real exam group. With 3 packages of one exam and 2 that
    // match no category the result is two groups, 3 and 2; with all 5 unmatched it is empty, not a
    // single group of 5.
    if (groups.isEmpty()) return groups;
    const int others = int(std::count_if(packages.cbegin(), packages.cend(), [&](const TestSeriesModel &p) {
        return std::none_of(m_categories.cbegin(), m_categories.cend(),
                            [&](const TestSeriesMainCategory &c) { return p.mainCategoryId == c.id; });
    }));
    if (others > 0) groups << Group{otherExamsKey, QStringLiteral("Other exams"), others};
    return groups;
}

QVariantList ExamWiseTestsState::groups() const
{
    QVariantList list;
    for (const Group &group : groupList())
        list << QVariantMap{{QStringLiteral("key"), group.key},
                            {QStringLiteral("name"), group.name},
                            {QStringLiteral("count"), group.count},
                            {QStringLiteral("selected"), m_selectedGroup == group.key}};
    return list;
}

// A single group gives nothing to choose between, so chips need two. An active selection keeps
// them shown even when fewer groups remain, so that it can still be seen and cleared.
bool ExamWiseTestsState::groupChipsShown() const { return groupList().size() >= 2 || m_selectedGroup.has_value(); }

QList<TestSeriesModel> ExamWiseTestsState::visiblePackages() const
{
    QList<TestSeriesModel> list;
    for (const TestSeriesModel &package : modePackages()) {
        if (!m_selectedGroup) list << package;
        else if (*m_selectedGroup == otherExamsKey) {
            if (std::none_of(m_categories.cbegin(), m_categories.cend(),
                             [&](const TestSeriesMainCategory &c) { return package.mainCategoryId == c.id; }))
                list << package;
        } else if (package.mainCategoryId == *m_selectedGroup) {
            list << package;
        }
    }
    // packages() builds its rows from this order and openPackage() indexes into it, so both have
    // to go through this method for a tapped row to open the right package.
    return TestSeriesModel::boughtFirst(list);
}

QVariantList ExamWiseTestsState::packages() const
{
    // Read by several bindings of the screen for each change: made once.
    if (!m_rows) m_rows = test_series_package_row::rowsData(visiblePackages());
    return *m_rows;
}

void ExamWiseTestsState::selectGroup(const QString &key)
{
    if (key.isEmpty()) m_selectedGroup.reset();
    else m_selectedGroup = key;
    emit changed();
}

void ExamWiseTestsState::openPackage(int index)
{
    const QList<TestSeriesModel> shown = visiblePackages();
    if (index < 0 || index >= shown.size()) return;
    // The callback runs when the user comes back, by which time this object may have been
    // destroyed; the guarded pointer turns null then and the reload is skipped.
    QPointer<ExamWiseTestsState> self(this);
    // Coming back reloads the packages quietly: the list stays until they arrive.
    test_series_package_row::open(shown.at(index), [self] {
        if (self) self->loadPackages();
    });
}

QString ExamWiseTestsState::selectedGroupName() const
{
    if (!m_selectedGroup) return QString();
    for (const Group &group : groupList())
        if (group.key == *m_selectedGroup) return group.name;
    return QString();
}

void ExamWiseTestsState::openSelectedGroup()
{
    if (!m_selectedGroup || !m_mode) return;
    TestSeriesPackageFilter filter;
    filter.oldMode = *m_mode == ZvTestsMode::Value::old;
    filter.groupKey = *m_selectedGroup;
    for (const TestSeriesMainCategory &category : m_categories) filter.categoryIds << category.id;
    // Chosen with the filter itself instead of visiblePackages(), so the list handed over follows
    // the same rule the packages page applies to its own reloads.
    QList<TestSeriesModel> packages;
    for (const TestSeriesModel &package : m_packages)
        if (filter.keeps(package)) packages << package;
    QPointer<ExamWiseTestsState> self(this);
    appRouter().pushPlainPage(QStringLiteral("TestSeriesPackagesScreen"),
                              TestSeriesPackagesState::screenArguments(selectedGroupName(), packages, filter),
                              [self](const QVariant &) {
                                  if (self) self->loadPackages();
                              });
}

void ExamWiseTestsState::openJourney() const
{
    // Only a real exam id is passed on. No selection, an empty key and "Other exams" all become
    // nullopt, since none of them names one exam.
    const bool oneExam = m_selectedGroup && !m_selectedGroup->isEmpty() && *m_selectedGroup != otherExamsKey;
    openTestSeriesJourney(oneExam ? m_selectedGroup : std::nullopt);
}

#include "moc_exam_wise_tests_state.cpp"
