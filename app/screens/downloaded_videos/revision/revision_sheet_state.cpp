/*
 * Tags a download with exams so that it can be found under Revision. prepare() cleans up the
 * item's kind and title and reports through decided whether to ask; pickExams() ends the question
 * and loads the exam catalogue; toggle() changes the ticks and save() writes the tag. Opening the
 * repository and loading the catalogue are asynchronous, so their results arrive as signals. The
 * hub's repository is used when a cubit is set, else one that is opened on first need and kept.
 */
#include "screens/downloaded_videos/revision/revision_sheet_state.h"

#include "core/async/owned_task.h"
#include "screens/downloaded_videos/cubit/downloads_cubit.h"
#include "utils/download_manager/pdf_download_records.h"
#include "utils/format/formatting.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"

#include <QVariantMap>

namespace {

// Makes names comparable: " Maths " and "maths" count as equal.
QString folded(const QString &name) { return name.trimmed().toLower(); }

QList<CategoryItem> allCategories(const QList<MainCategoryItem> &mains)
{
    QList<CategoryItem> all;
    for (const MainCategoryItem &main : mains) all += main.categories;
    return all;
}

} // namespace

QList<MainCategoryItem> revisionPickableMains(const QList<MainCategoryItem> &mains)
{
    QList<MainCategoryItem> kept;
    for (const MainCategoryItem &main : mains)
        if (!main.categories.isEmpty()) kept.append(main);
    return kept;
}

QList<CategoryItem> revisionInitialSelection(const QList<MainCategoryItem> &mains, const std::optional<RevisionTag> &tag,
                                             const QList<CategoryItem> &currentExams)
{
    const QList<CategoryItem> all = allCategories(mains);
    if (tag) {
        QList<CategoryItem> fromTag;
        // Keeps the tag's own order and skips exams that have left the catalogue. If none remains,
        // the current exams below decide.
        for (const RevisionExam &exam : tag->exams) {
            const auto found = std::find_if(all.begin(), all.end(),
                                             [&](const CategoryItem &item) { return item.id == exam.categoryId; });
            if (found != all.end()) fromTag.append(*found);
        }
        if (!fromTag.isEmpty()) return fromTag;
    }
    // The student's exams are the outer loop, so their order decides, not the catalogue's. One
    // match is enough: at most one exam is ticked this way.
    for (const CategoryItem &exam : currentExams) {
        for (const CategoryItem &item : all)
            if (item.id == exam.id || folded(item.name) == folded(exam.name)) return {item};
    }
    return {};
}

QList<RevisionExam> revisionExamsFor(const QList<CategoryItem> &picked, const QList<MainCategoryItem> &mains)
{
    QList<RevisionExam> exams;
    for (const CategoryItem &item : picked) {
        // Takes the first main category that either has the id the item names or lists the item
        // among its children, so an item with an outdated parent id can still be placed.
        const auto main = std::find_if(mains.begin(), mains.end(), [&](const MainCategoryItem &candidate) {
            return candidate.id == item.mainCategoryId
                   || std::any_of(candidate.categories.begin(), candidate.categories.end(),
                                  [&](const CategoryItem &child) { return child.id == item.id; });
        });
        // Without a match the item keeps its own parent id and an empty parent name, so no pick is
        // lost and the result is as long as the input.
        const QString mainId = main != mains.end() ? main->id : item.mainCategoryId;
        const QString mainName = main != mains.end() ? main->name : QString();
        exams.append({mainId, mainName, item.id, item.name});
    }
    return exams;
}

QString revisionSaveLabel(int selected)
{
    // The count appears from two exams on: 1 gives the plain label, 3 gives "Save to Revision · 3
    // exams".
    if (selected < 2) return QStringLiteral("Save to Revision");
    return QStringLiteral("Save to Revision \u00b7 %1 exams").arg(selected);
}

RevisionSheetState::RevisionSheetState(QObject *parent) : QObject(parent) {}

RevisionSheetState::~RevisionSheetState() = default;

QString RevisionSheetState::question() const
{
    // An unrecognised kind is treated as a video, as it is in save().
    const auto kind = revisionKindByName(m_kind).value_or(RevisionKind::video);
    const QString noun = kind == RevisionKind::pdf     ? QStringLiteral("PDF")
                         : kind == RevisionKind::ebook ? QStringLiteral("ebook")
                                                       : QStringLiteral("video");
    return QStringLiteral("Tag this ") + noun
           + QStringLiteral(" with your exams and find it later in Downloads \u2192 Revision.");
}

QVariantList RevisionSheetState::groups() const
{
    QVariantList groups;
    for (const MainCategoryItem &main : m_mains) {
        QVariantList rows;
        for (const CategoryItem &item : main.categories)
            rows.append(QVariantMap{{QStringLiteral("id"), item.id}, {QStringLiteral("name"), item.name}});
        groups.append(QVariantMap{{QStringLiteral("id"), main.id},
                                  {QStringLiteral("name"), main.name},
                                  {QStringLiteral("image"), main.image.value_or(QString())},
                                  {QStringLiteral("rows"), rows}});
    }
    return groups;
}

// In the order of m_selection; toggle() uses a position in this list to remove from that one.
QStringList RevisionSheetState::selectedIds() const
{
    QStringList ids;
    for (const CategoryItem &item : m_selection) ids.append(item.id);
    return ids;
}

// The pointer is borrowed: it belongs to the cubit or to this object, and callers must not delete
// it.
QCoro::Task<DownloadsRepository *> RevisionSheetState::repository()
{
    if (m_cubit) co_return &m_cubit->repository();
    if (!m_ownRepository) {
        auto opened = co_await DownloadsRepository::open();
        // Checked again because decide() and load() can both be waiting for open(). Replacing the
        // first result would free a repository whose pointer the other has already received.
        if (!m_ownRepository) m_ownRepository = std::move(opened);
    }
    co_return m_ownRepository.get();
}

void RevisionSheetState::settleItem()
{
    // Callers hand over what they show; the tag keeps plain text, and a
    // saved PDF names its own kind by its key.
    const bool savedPdf = m_kind.isEmpty();
    // Whether the kind was empty is noted before it is filled in here, because the title fallback
    // below still depends on it.
    if (savedPdf) m_kind = PdfDownloadKey::ebookIdOf(m_key) ? QStringLiteral("ebook") : QStringLiteral("pdf");
    m_title = FormattingUtils::parseHtmlString(m_title).trimmed();
    if (m_title.isEmpty() && savedPdf) m_title = QStringLiteral("PDF");
    emit changed();
}

void RevisionSheetState::prepare()
{
    settleItem();
    auto deciding = decide();
    Q_UNUSED(deciding);
}

QCoro::Task<> RevisionSheetState::decide()
{
    const auto outcome = co_await settle(this, repository());
    // Leaves without emitting decided, as the object that would emit it no longer exists.
    if (outcome.ownerGone) co_return;
    if (outcome.failure) {
        LoggingManager::logError(QStringLiteral("Revision prompt failed"), outcome.failure);
        emit decided(false);
        co_return;
    }
    emit decided(!(*outcome.value)->tagFor(m_key).has_value());
}

void RevisionSheetState::pickExams()
{
    // Covers a sheet opened straight on the picker, without prepare(). Once loading has begun the
    // item is already settled.
    if (!m_loadStarted) settleItem();
    if (m_asking) {
        m_asking = false;
        emit changed();
    }
    if (m_loadStarted) return;
    // Set before load() suspends, so another call during the wait does not fetch the catalogue
    // twice.
    m_loadStarted = true;
    auto loading = load();
    Q_UNUSED(loading);
}

QCoro::Task<> RevisionSheetState::load()
{
    const auto repo = co_await settle(this, repository());
    if (repo.ownerGone) co_return;
    // Reached even when the repository failed, since settle() hands the failure back as a value.
    // Both are judged together below, and the repository's failure is the one logged if both went
    // wrong.
    const auto catalogue = co_await settle(this, DownloadsRepository::getExamCategories());
    if (catalogue.ownerGone) co_return;
    if (repo.failure || catalogue.failure) {
        LoggingManager::logError(QStringLiteral("Revision exams could not be loaded"),
                                 repo.failure ? repo.failure : catalogue.failure);
        m_status = QStringLiteral("failed");
        emit changed();
        co_return;
    }
    m_mains = revisionPickableMains(*catalogue.value);
    // Seeded from the filtered list just stored, so each tick has a row in the picker. Without a
    // tag or a matching current exam it stays empty, and save() does nothing until something is
    // ticked.
    m_selection = revisionInitialSelection(m_mains, (*repo.value)->tagFor(m_key), DownloadsRepository::currentExams());
    m_status = QStringLiteral("loaded");
    // Sent only after rows, ticks and status are all in place, so a binding that reads them on
    // either signal sees one consistent state.
    emit groupsChanged();
    emit changed();
}

void RevisionSheetState::toggle(const QString &categoryId)
{
    const qsizetype at = selectedIds().indexOf(categoryId);
    if (at >= 0) {
        m_selection.removeAt(at);
    } else {
        // An id that the catalogue lacks changes nothing. The inner check stops a category listed
        // under two main categories from being ticked twice.
        for (const MainCategoryItem &main : m_mains)
            for (const CategoryItem &item : main.categories)
                if (item.id == categoryId && selectedIds().indexOf(categoryId) < 0) m_selection.append(item);
    }
    emit changed();
}

void RevisionSheetState::save()
{
    // A second tap lands while the sheet slides away: one tag, one toast.
    if (m_saved || m_selection.isEmpty() || m_status != QStringLiteral("loaded")) return;
    const QList<RevisionExam> exams = revisionExamsFor(m_selection, m_mains);
    const auto kind = revisionKindByName(m_kind).value_or(RevisionKind::video);
    // Nothing is opened here: loading has already provided a repository. A cubit destroyed since
    // then leaves none, and the method returns before m_saved is set, so the save is not used up.
    DownloadsRepository *repo = m_cubit ? &m_cubit->repository() : m_ownRepository.get();
    if (!repo) return;
    // Set ahead of the deletion check, so dropped, like saved, is emitted at most once.
    m_saved = true;
    // Deleted while the sheet was open: a tag now would file nothing under
    // the exams, and a later download of the same item would come back
    // already tagged.
    if (!DownloadsRepository::holds(m_key, kind)) {
        ToastUtils::showToast(QStringLiteral("This download was deleted, so it was not saved to Revision"));
        emit dropped();
        return;
    }
    repo->tag(m_key, exams, kind, m_title);
    QStringList names;
    // The toast lists the exams in the order they were ticked, for example "Saved to Revision ·
    // Physics, Maths".
    for (const RevisionExam &exam : exams) names.append(exam.categoryName);
    const QString toast = QStringLiteral("Saved to Revision \u00b7 ") + names.join(QStringLiteral(", "));
    ToastUtils::showToast(toast);
    emit saved(toast);
}

#include "moc_revision_sheet_state.cpp"
