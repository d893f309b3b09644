/*
 * Keeps a draft of ticked exam ids beside a flat list of rows, and turns the draft into a pick for
 * the page. Setting the page rebuilds both from the page's current scope; toggling a row then
 * changes the draft alone, and the page learns of it when apply() runs. Row states, counts and the
 * button's label are worked out from the draft and the journey's tests on reading, so changed() is
 * what makes the screen read them again.
 */
#include "screens/test_journey/journey_exam_picker.h"

#include "screens/test_journey/journey_page_state.h"

JourneyExamPickerState::JourneyExamPickerState(QObject *parent) : QObject(parent) {}

// Setting the same page again rebuilds too: there is no early return, so the draft falls back to
// the page's pick.
void JourneyExamPickerState::setPage(JourneyPageState *page)
{
    m_page = page;
    rebuild();
}

void JourneyExamPickerState::rebuild()
{
    m_rows.clear();
    m_all.clear();
    m_draft.clear();
    const JourneyScope *scope = m_page ? m_page->scope() : nullptr;
    if (scope) {
        for (const JourneyExamGroup &group : scope->examGroups())
            for (const auto &exam : group.exams) m_all << exam.first.id;
        m_rows.append({QStringLiteral("all"), QStringLiteral("All exams"), m_all, false});
        for (const JourneyExamGroup &group : scope->examGroups()) {
            m_rows.append({QStringLiteral("header"), group.name.toUpper(), {}, false});
            // A group of one exam gets no "All ..." row, and its exam is not indented under one.
            const bool several = group.exams.size() > 1;
            if (several) {
                QStringList ids;
                for (const auto &exam : group.exams) ids << exam.first.id;
                m_rows.append({QStringLiteral("group"), QStringLiteral("All ") + group.name, ids, false});
            }
            for (const auto &exam : group.exams)
                m_rows.append({QStringLiteral("exam"), exam.first.name, {exam.first.id}, several});
        }
        const std::optional<QSet<QString>> &picked = scope->view().examIds;
        if (!picked) {
            m_draft = m_all;
        } else {
            // Walking m_all instead of the set gives the draft the order of the rows and drops
            // picked ids that have no row.
            for (const QString &id : m_all)
                if (picked->contains(id)) m_draft << id;
        }
    }
    emit changed();
}

int JourneyExamPickerState::countOf(const QStringList &ids) const
{
    const JourneyScope *scope = m_page ? m_page->scope() : nullptr;
    if (!scope) return 0;
    int count = 0;
    for (const SeriesJourneyTest &test : scope->journey().tests) count += ids.contains(test.examId) ? 1 : 0;
    return count;
}

QVariantList JourneyExamPickerState::rows() const
{
    QVariantList rows;
    for (const Row &row : m_rows) {
        int ticked = 0;
        for (const QString &id : row.ids) ticked += m_draft.contains(id) ? 1 : 0;
        // With a and b in the row and just a in the draft, ticked is 1 of 2, so the state is 1,
        // mixed.
        const int state = ticked == 0 ? 0 : ticked == row.ids.size() ? 2 : 1;
        const int n = countOf(row.ids);
        rows << QVariantMap{{QStringLiteral("kind"), row.kind},
                            {QStringLiteral("label"), row.label},
                            {QStringLiteral("sub"), row.sub},
                            {QStringLiteral("state"), row.ids.isEmpty() ? 0 : state},
                            {QStringLiteral("count"), QString::number(n) + (n == 1 ? QStringLiteral(" test") : QStringLiteral(" tests"))}};
    }
    return rows;
}

QString JourneyExamPickerState::applyLabel() const
{
    if (m_draft.isEmpty()) return QStringLiteral("Select at least one exam");
    return QStringLiteral("Show journey · ") + QString::number(countOf(m_draft)) + QStringLiteral(" tests");
}

QStringList JourneyExamPickerState::idsOf(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].ids : QStringList();
}

void JourneyExamPickerState::toggle(int row)
{
    const QStringList ids = idsOf(row);
    // Header rows carry no ids and rows out of range give an empty list, so both end here.
    if (ids.isEmpty()) return;
    // A mixed row fills up first: with a ticked of a and b, one tap adds b and the next removes
    // both.
    const bool all = std::all_of(ids.begin(), ids.end(), [this](const QString &id) { return m_draft.contains(id); });
    for (const QString &id : ids) {
        if (all) m_draft.removeAll(id);
        else if (!m_draft.contains(id)) m_draft << id;
    }
    emit changed();
}

void JourneyExamPickerState::apply()
{
    if (!m_page || m_draft.isEmpty()) return;
    if (m_draft.size() == m_all.size()) m_page->setExams(std::nullopt);
    else m_page->setExams(QSet<QString>(m_draft.begin(), m_draft.end()));
}

#include "moc_journey_exam_picker.cpp"
