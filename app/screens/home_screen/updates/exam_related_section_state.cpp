/*
 * Turns the shared ExamUpdatesViewModel into chips, article rows and a phase for a QML section.
 * The articles stay in the model; this object holds only the selected key and two cached lists. A
 * user action calls the model, whose changed signal is passed on as this object's own, which marks
 * both caches stale before the view reads them again.
 */
#include "screens/home_screen/updates/exam_related_section_state.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "screens/home_screen/updates/exam_filter_meta.h"
#include "view_model/exam_updates_view_model.h"

#include <QVariantMap>

namespace exam_related_section {
ExamUpdatesViewModel &model() { return ExamUpdatesViewModel::getInstance(); }
} // namespace exam_related_section

using exam_related_section::model;

ExamRelatedSectionState::ExamRelatedSectionState(QObject *parent)
    : QObject(parent), m_selectedKey(model().selectedSlug())
{
    // First of all that hear the change, so that each reads the lists anew.
    connect(this, &ExamRelatedSectionState::changed, this, [this] { m_chipsStale = true; m_rowsStale = true; });
    // Signal to signal: a change in the model also runs the slot connected above, so the caches
    // need no separate connection to the model.
    connect(&model(), &ExamUpdatesViewModel::changed, this, &ExamRelatedSectionState::changed);
}

// The cache is filled at the first read after a change, hence the mutable members in a const
// method.
QVariantList ExamRelatedSectionState::chips() const
{
    if (m_chipsStale) {
        m_chipsMade = buildChips();
        m_chipsStale = false;
    }
    return m_chipsMade;
}

QVariantList ExamRelatedSectionState::buildChips() const
{
    QVariantList chips;
    for (const ExamFilter &filter : examFiltersFrom(model().blogTypes())) {
        // "all" is no slug of the table, so filterMetaFor() would give it a fallback pair: 97 +
        // 108 + 108 = 313, and 313 % 5 = 3 is the "cutoff" orange. Its own neutral colours are set
        // below instead.
        const bool all = filter.key == QLatin1String("all");
        const FilterMeta meta = filterMetaFor(filter.key, filter.label);
        chips << QVariantMap{{"key", filter.key},
                             {"label", filter.label},
                             {"icon", filter.icon},
                             {"selected", filter.key == m_selectedKey},
                             {"accent", all ? QColor("#151F42") : meta.accent},
                             {"tint", all ? QColor("#F4F4F2") : meta.tint}};
    }
    return chips;
}

QVariantList ExamRelatedSectionState::rows() const
{
    if (m_rowsStale) {
        m_rowsMade = buildRows();
        m_rowsStale = false;
    }
    return m_rowsMade;
}

QVariantList ExamRelatedSectionState::buildRows() const
{
    QVariantList rows;
    const QList<ExamUpdate> &updates = model().updates();
    for (qsizetype i = 0; i < updates.size(); ++i) {
        const ExamUpdate &update = updates.at(i);
        // Stays empty when no blog type has this slug; the badge then falls back to the slug
        // itself. For a slug of the fixed table the name found here has no effect.
        std::optional<QString> typeName;
        for (const BlogType &type : model().blogTypes())
            if (type.slug == update.type) typeName = type.type;
        const FilterMeta meta = filterMetaFor(update.type, typeName);
        // The index is the position in the model's list, and open() takes it back. It also makes
        // the key of an article without an id: the third one gets "#2".
        rows << QVariantMap{{"key", update.id.isEmpty() ? QStringLiteral("#%1").arg(i) : update.id},
                            {"index", int(i)},
                            {"title", update.title},
                            {"summary", update.summary},
                            {"date", update.date},
                            {"ago", update.ago()},
                            {"badge", meta.label},
                            {"accent", meta.accent},
                            {"tint", meta.tint}};
    }
    return rows;
}

// An empty list counts as "empty" only outside loading and error, so the view does not report that
// there are no articles before an answer has come.
QString ExamRelatedSectionState::phase() const
{
    switch (model().state()) {
    case ExamUpdatesState::loading: return QStringLiteral("loading");
    case ExamUpdatesState::error: return QStringLiteral("error");
    default: return model().updates().isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
    }
}

QString ExamRelatedSectionState::errorText() const
{
    return model().errorMessage().isEmpty() ? QStringLiteral("Failed to load updates.") : model().errorMessage();
}

bool ExamRelatedSectionState::loadingMore() const { return model().isLoadingMore(); }

void ExamRelatedSectionState::start() { model().fetchExamUpdates(); }

void ExamRelatedSectionState::selectChip(const QString &key)
{
    // Tapping the selected chip again does not fetch; retry() and start() do that.
    if (key == m_selectedKey) return;
    m_selectedKey = key;
    // Emitted before the fetch, so that the new chip is highlighted without waiting for the
    // service.
    emit changed();
    model().fetchExamUpdates(key);
}

void ExamRelatedSectionState::retry() { model().fetchExamUpdates(); }

void ExamRelatedSectionState::nearEnd() { model().loadMoreExamUpdates(); }

void ExamRelatedSectionState::open(int index)
{
    const QList<ExamUpdate> &updates = model().updates();
    // The index comes from a drawn row, and the model's list may have become shorter since then.
    if (index < 0 || index >= updates.size()) return;
    // The page gets its own copy of the article, so later changes to the list do not reach it.
    appRouter().push(ExamUpdateDetailsRoute({.update = std::make_shared<const ExamUpdate>(updates.at(index))}));
}

#include "moc_exam_related_section_state.cpp"
