/*
 * Loads the exam groups, tracks which exams are picked, and builds the view's lists from both
 * whenever they are read. A setter or toggle changes the state and emits changed(), which is the
 * view's cue to read again. Until the first successful load m_groups is unset, and the list
 * builders return empty results. Finishing takes one of two ways: while editing, the picked exams
 * go back to the opener; otherwise they are saved and the app moves on as a new account. The
 * preselection is read when a load finishes, so it must be set before then.
 */
#include "screens/onboarding/exam_picker_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "persistence/user_data_helper.h"
#include "screens/onboarding/sign_in_navigation.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/onboarding_view_model.h"

namespace exam_picker_detail {

QVariantMap glyphOf(const MainCategoryItem &group)
{
    const ZvGlyph glyph = zvMainCategoryGlyph(group.id, group.name);
    return {{QStringLiteral("glyph"), glyph.icon}, {QStringLiteral("glyphColor"), glyph.color}};
}

void enterAsNewAccount()
{
    sign_in_navigation::replaceAllWith(QStringLiteral("LoginSuccessRoute"), {{QStringLiteral("newAccount"), true}});
}

} // namespace exam_picker_detail

ExamPickerState::ExamPickerState(QObject *parent) : QObject(parent) {}

void ExamPickerState::setEditing(bool editing)
{
    if (editing == m_editing) return;
    m_editing = editing;
    emit changed();
}

void ExamPickerState::setPreselected(const QStringList &texts)
{
    if (texts == m_preselected) return;
    m_preselected = texts;
    emit changed();
}

void ExamPickerState::setQuery(const QString &query)
{
    if (query == m_query) return;
    m_query = query;
    emit changed();
}

void ExamPickerState::load()
{
    if (m_loading) return;
    loadNow();
}

QCoro::Task<> ExamPickerState::loadNow()
{
    m_loading = true;
    // A retry takes the failure off the screen at once instead of waiting for the new answer.
    if (m_loadFailed) {
        m_loadFailed = false;
        emit changed();
    }
    const auto loaded = co_await settle(this, OnboardingViewModel::getInstance().getExamMainCategories());
    if (loaded.ownerGone) co_return;
    m_loading = false;
    if (loaded.failure) {
        LoggingManager::logError(QStringLiteral("Loading exam categories failed"), loaded.failure);
        m_loadFailed = true;
        emit changed();
        ToastUtils::showToast(QStringLiteral("Couldn't load the exam list"));
        co_return;
    }
    QList<MainCategoryItem> kept;
    // A group without exams offers nothing to pick, so it is dropped before anything else counts
    // or shows it.
    for (const MainCategoryItem &group : *loaded.value)
        if (!group.categories.isEmpty()) kept << group;
    m_groups = kept;
    if (!kept.isEmpty()) m_openGroups.insert(kept.first().id);

    // The first source with an entry wins: the preselected texts, then the user's current exams,
    // then the single exam type on the user record, which may be empty.
    QStringList texts = m_preselected;
    if (texts.isEmpty()) {
        const UserDataHelper &user = UserDataHelper::getInstance();
        for (const CategoryItem &exam : user.currentExams()) texts << exam.id;
        if (texts.isEmpty()) texts << (user.user() ? user.user()->examType : QString());
    }
    // The texts may be ids or names, so both are compared, without regard to case: " Bank PO "
    // becomes "bank po" and matches an exam named "Bank PO". Blank texts are left out so that they
    // cannot match an exam with an empty name.
    QSet<QString> wanted;
    for (const QString &text : texts)
        if (const QString key = text.trimmed().toLower(); !key.isEmpty()) wanted.insert(key);
    // Only exams in the loaded groups can be picked; a text that matches none is dropped silently.
    // Matches are added to m_picked, so picks made earlier stay.
    for (const MainCategoryItem &group : kept)
        for (const CategoryItem &exam : group.categories)
            if (wanted.contains(exam.id.toLower()) || wanted.contains(exam.name.toLower())) m_picked.insert(exam.id);
    emit changed();
}

QList<CategoryItem> ExamPickerState::matching(const MainCategoryItem &group) const
{
    const QString q = trimmedQuery();
    if (q.isEmpty()) return group.categories;
    QList<CategoryItem> found;
    for (const CategoryItem &exam : group.categories)
        if (exam.name.toLower().contains(q)) found << exam;
    return found;
}

QVariantList ExamPickerState::groups() const
{
    QVariantList shown;
    if (!m_groups) return shown;
    const bool searching = !trimmedQuery().isEmpty();
    for (const MainCategoryItem &group : *m_groups) {
        const QList<CategoryItem> exams = matching(group);
        if (exams.isEmpty()) continue;
        int picked = 0;
        // Counts over the whole group, as `total` does, not only over the exams that match the
        // search. With 5 exams, 2 of them picked and 1 matching, the row says 2 of 5 and shows one
        // chip.
        for (const CategoryItem &exam : group.categories) picked += m_picked.contains(exam.id);
        QVariantList chips;
        for (const CategoryItem &exam : exams)
            chips << QVariantMap{{QStringLiteral("id"), exam.id},
                                 {QStringLiteral("name"), exam.name},
                                 {QStringLiteral("logo"), exam.image.value_or(group.image.value_or(QString()))},
                                 {QStringLiteral("picked"), m_picked.contains(exam.id)}};
        QVariantMap row = exam_picker_detail::glyphOf(group);
        row.insert(QStringLiteral("id"), group.id);
        row.insert(QStringLiteral("name"), group.name);
        row.insert(QStringLiteral("image"), group.image.value_or(QString()));
        row.insert(QStringLiteral("total"), int(group.categories.size()));
        row.insert(QStringLiteral("pickedCount"), picked);
        // A search opens every group that has a match, whatever m_openGroups holds, and makes the
        // headers untappable. m_openGroups is left alone, so the earlier state returns when the
        // query is cleared.
        row.insert(QStringLiteral("open"), searching || m_openGroups.contains(group.id));
        row.insert(QStringLiteral("tappable"), !searching);
        row.insert(QStringLiteral("exams"), chips);
        shown << row;
    }
    return shown;
}

QString ExamPickerState::noMatchText() const
{
    // Keeps the letter case as typed, because this text is quoted back in the message.
    const QString q = m_query.trimmed();
    if (q.isEmpty() || !m_groups) return {};
    for (const MainCategoryItem &group : *m_groups)
        if (!matching(group).isEmpty()) return {};
    return QStringLiteral("No exam matches \"") + q + QLatin1Char('"');
}

// Fills at most four corners in a fixed order of kinds. Groups of one kind share a corner, and a
// kind with no group takes the next ungrouped one. With A and B of kind ssc and X and Y ungrouped,
// the result is {A, B}, {X}, {Y}: the fourth corner has nothing left and is omitted.
QList<QList<MainCategoryItem>> ExamPickerState::cornerSlots(const QList<MainCategoryItem> &groups)
{
    QMap<int, QList<MainCategoryItem>> buckets;
    QList<MainCategoryItem> ungrouped;
    for (const MainCategoryItem &group : groups) {
        if (const std::optional<ZvExamGroup> kind = zvExamGroupOf(group.id, group.name)) buckets[int(*kind)] << group;
        else ungrouped << group;
    }
    QList<QList<MainCategoryItem>> corners;
    for (ZvExamGroup kind : {ZvExamGroup::ssc, ZvExamGroup::railway, ZvExamGroup::state, ZvExamGroup::skills}) {
        if (buckets.contains(int(kind))) corners << buckets.value(int(kind));
        else if (!ungrouped.isEmpty()) corners << QList<MainCategoryItem>{ungrouped.takeFirst()};
    }
    return corners;
}

QVariantList ExamPickerState::cornerBadges() const
{
    QVariantList shown;
    if (!m_groups) return shown;
    for (const QList<MainCategoryItem> &slot : cornerSlots(*m_groups)) {
        int picked = 0;
        for (const MainCategoryItem &group : slot)
            for (const CategoryItem &exam : group.categories) picked += m_picked.contains(exam.id);
        // first() is valid because cornerSlots() never returns an empty slot. The first group
        // gives the glyph for all groups sharing the corner.
        QVariantMap badge = exam_picker_detail::glyphOf(slot.first());
        badge.insert(QStringLiteral("pickedCount"), picked);
        shown << badge;
    }
    return shown;
}

void ExamPickerState::toggleExam(const QString &categoryId)
{
    if (m_picked.contains(categoryId)) m_picked.remove(categoryId);
    else m_picked.insert(categoryId);
    emit changed();
}

void ExamPickerState::toggleGroup(const QString &groupId)
{
    // While a search holds the groups open, a toggle would have no visible effect until the query
    // is cleared, so it is ignored.
    if (!trimmedQuery().isEmpty()) return;
    if (m_openGroups.contains(groupId)) {
        m_openGroups.remove(groupId);
    } else {
        // Opening one group closes the others.
        m_openGroups.clear();
        m_openGroups.insert(groupId);
    }
    emit changed();
}

// The result follows the order of the loaded groups, not the order of tapping.
QList<CategoryItem> ExamPickerState::pickedInOrder() const
{
    QList<CategoryItem> picked;
    if (!m_groups) return picked;
    for (const MainCategoryItem &group : *m_groups)
        for (const CategoryItem &exam : group.categories)
            if (m_picked.contains(exam.id)) picked << exam;
    return picked;
}

void ExamPickerState::continueTapped()
{
    if (!canContinue()) return;
    const QList<CategoryItem> exams = pickedInOrder();
    if (m_editing) {
        // Sent as plain maps with fixed names that the opener has to read back; nothing is saved
        // on this path.
        QVariantList result;
        for (const CategoryItem &exam : exams)
            result << QVariantMap{{QStringLiteral("id"), exam.id},
                                  {QStringLiteral("name"), exam.name},
                                  {QStringLiteral("mainCategoryId"), exam.mainCategoryId},
                                  {QStringLiteral("image"), exam.image.value_or(QString())}};
        AppRouter::instance().pop(result);
        return;
    }
    save(exams);
}

// The list is taken by value so that the coroutine has its own copy, independent of the caller's
// local one.
QCoro::Task<> ExamPickerState::save(QList<CategoryItem> exams)
{
    m_saving = true;
    emit changed();
    const auto saved = co_await settle(this, OnboardingViewModel::getInstance().saveExamsPreparingFor(exams));
    if (saved.failure) {
        LoggingManager::logError(QStringLiteral("Saving sign-up exams failed"), saved.failure);
        ToastUtils::showToast(QStringLiteral("Couldn't save your exams. You can set them from Edit profile"));
    }
    // Runs after a failed save too, so an error here does not hold up the sign-up; the toast has
    // named the other place to set the exams. If the page is already gone, the navigation is left
    // out.
    if (!saved.ownerGone) exam_picker_detail::enterAsNewAccount();
}

void ExamPickerState::skip()
{
    // skip() works only during sign-up and close() only while editing, so each does nothing in the
    // other mode.
    if (!m_editing) exam_picker_detail::enterAsNewAccount();
}

void ExamPickerState::close()
{
    if (m_editing) sign_in_navigation::pop();
}

#include "moc_exam_picker_state.cpp"
