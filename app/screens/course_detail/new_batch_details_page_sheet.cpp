// The topic and folder sheets of the course page: a topic's classes behind
// their sub-topic rows (a sub-topic opens as a second page), the PDFs on a
// tab of their own when there are classes too, and the search over both.
#include "screens/course_detail/new_batch_details_page_helpers.h"
#include "network/failure_text.h"
#include "screens/course_detail/new_batch_details_page_state.h"
#include "utils/format/formatting.h"

namespace course_page_sheet {

// Holds the state of the page's one sheet and derives all it shows from that state. m_sheetKind is
// "topic", "folder" or empty and decides which of the other fields count; openTopic and
// openFolderSheet reset them, emit sheetChanged and then ask the view model for the content. The
// readers keep no copy of the content: they look the topic or folder up in the view model on each
// call, so a reloaded list shows at the next read. A sub-topic is remembered by its key, its id or
// else its name, and is searched for again in the current topic.
QString subTopicKey(const SubTopicWithClassFilter &group) { return group.id.value_or(group.subTopicName); }

QString sheetCounts(qint64 classes, qint64 pdfs)
{
    QStringList parts;
    // The class count is left out only when there are PDFs to name instead: 0 and 0 give "0
    // classes", 0 and 3 give "3 PDFs", 2 and 1 give "2 classes · 1 PDF".
    if (classes > 0 || pdfs == 0) parts.append(new_batch_page::countText(classes, QStringLiteral("class"), QStringLiteral("classes")));
    if (pdfs > 0) parts.append(new_batch_page::countText(pdfs, QStringLiteral("PDF"), QStringLiteral("PDFs")));
    return parts.join(QStringLiteral(" · "));
}

QVariantMap pdfRow(const PdfItem &pdf)
{
    // The "pdf:" prefix keeps this key apart from a sub-topic's "sub:" key even if the two ids are
    // equal.
    return {{QStringLiteral("kind"), QStringLiteral("pdf")},
            {QStringLiteral("key"), QStringLiteral("pdf:") + pdf.id},
            {QStringLiteral("id"), pdf.id},
            {QStringLiteral("title"), pdf.title}};
}

QVariantMap subTopicRow(const SubTopicWithClassFilter &group)
{
    const qint64 count = group.filterClasses.size();
    qint64 fresh = 0;
    qint64 watched = 0;
    for (const ClassItemPtr &item : group.filterClasses) {
        if (item->isNew) ++fresh;
        if (course_class_rows::isCompleted(*item)) ++watched;
    }
    // The dot parts the meta from the new-count text before it; without one
    // the meta starts the row's right side on its own.
    QString meta = (fresh > 0 ? QStringLiteral("· ") : QString())
                   + new_batch_page::countText(count, QStringLiteral("class"), QStringLiteral("classes"));
    // Five classes with two new and three watched give "· 5 classes · 3 watched" beside "2 new";
    // with none new the leading dot is gone. An empty group stops at "0 classes".
    if (count >= 1) meta += QStringLiteral(" · ") + QString::number(watched) + QStringLiteral(" watched");
    return {{QStringLiteral("kind"), QStringLiteral("subTopic")},
            {QStringLiteral("key"), QStringLiteral("sub:") + subTopicKey(group)},
            {QStringLiteral("subTopicKey"), subTopicKey(group)},
            {QStringLiteral("title"), group.subTopicName},
            {QStringLiteral("image"), group.image.value_or(QString())},
            {QStringLiteral("blinking"), group.isBlinking || fresh > 0},
            {QStringLiteral("newText"), fresh > 0 ? QString::number(fresh) + QStringLiteral(" new") : QString()},
            {QStringLiteral("meta"), meta}};
}

bool pathsEqual(const QStringList &a, const QStringList &b) { return a == b; }

} // namespace course_page_sheet

namespace cps = course_page_sheet;
namespace nbp = new_batch_page;

void NewBatchDetailsPageState::openTopic(const QString &topicId)
{
    // m_sheetFolderPath is left as it was, since it is read only while the kind is "folder".
    m_sheetKind = QStringLiteral("topic");
    m_sheetTopicId = topicId;
    m_sheetQuery.clear();
    m_savedSheetQuery.clear();
    m_sheetSubTopic.clear();
    m_sheetPdfs = false;
    // The name is remembered so that sheetTitle still has one if the topic later drops out of the
    // list.
    m_sheetTitle.clear();
    for (const TopicPtr &topic : m_viewModel.topicList())
        if (topic->topicId == topicId) m_sheetTitle = topic->topicName.value_or(QString());
    emit sheetChanged();
    m_viewModel.getTopicAndClassesList(true, topicId);
}

void NewBatchDetailsPageState::retryTopic()
{
    // A retry only asks the view model again; the query, the open sub-topic and the chosen tab
    // stay. With no sheet open it does nothing.
    if (m_sheetKind == QLatin1String("topic")) m_viewModel.getTopicAndClassesList(true, m_sheetTopicId, true);
    else if (m_sheetKind == QLatin1String("folder")) m_viewModel.refreshSheetFolder();
}

void NewBatchDetailsPageState::openFolderSheet(const QString &name)
{
    m_sheetKind = QStringLiteral("folder");
    // The path is that of the page's level plus the name: at ["A"], opening "B" gives ["A", "B"].
    // sheetFolder later matches the view model's sheet state against it.
    m_sheetFolderPath = m_viewModel.folderPath();
    m_sheetFolderPath.append(name);
    m_sheetTitle = name;
    m_sheetQuery.clear();
    m_savedSheetQuery.clear();
    m_sheetSubTopic.clear();
    m_sheetPdfs = false;
    emit sheetChanged();
    m_viewModel.showFolderSheet(m_sheetFolderPath);
}

void NewBatchDetailsPageState::closeSheet()
{
    // This has to come before the kind is cleared, as the kind tells whether there is a folder
    // sheet to close in the view model.
    if (m_sheetKind == QLatin1String("folder")) m_viewModel.closeFolderSheet(m_sheetFolderPath);
    m_sheetKind.clear();
    m_sheetQuery.clear();
    m_savedSheetQuery.clear();
    m_sheetSubTopic.clear();
    m_sheetPdfs = false;
    emit sheetChanged();
}

void NewBatchDetailsPageState::setSheetQuery(const QString &query)
{
    if (m_sheetQuery == query) return;
    m_sheetQuery = query;
    emit sheetChanged();
}

void NewBatchDetailsPageState::openSubTopic(const QString &key)
{
    // Only a topic has sub-topics, and an empty key cannot name one because an empty
    // m_sheetSubTopic means that none is open.
    if (m_sheetKind != QLatin1String("topic") || key.isEmpty()) return;
    // The sub-topic page starts with an empty search; the topic's own query is put aside here and
    // comes back in closeSubTopic.
    m_savedSheetQuery = m_sheetQuery;
    m_sheetQuery.clear();
    m_sheetSubTopic = key;
    emit sheetChanged();
}

void NewBatchDetailsPageState::closeSubTopic()
{
    // Without this check a call with no sub-topic open would replace the current query with the
    // empty saved one.
    if (m_sheetSubTopic.isEmpty()) return;
    m_sheetQuery = m_savedSheetQuery;
    m_savedSheetQuery.clear();
    m_sheetSubTopic.clear();
    emit sheetChanged();
}

void NewBatchDetailsPageState::pickPdfs(bool pdfs)
{
    if (m_sheetPdfs == pdfs) return;
    // This records a wish only: sheetShowsPdfs heeds it when the sheet has both classes and PDFs.
    m_sheetPdfs = pdfs;
    emit sheetChanged();
}

TopicPtr NewBatchDetailsPageState::sheetTopic() const
{
    // Null stands for a folder sheet, a closed sheet and a topic that has left the list, so
    // callers must check before use.
    if (m_sheetKind != QLatin1String("topic")) return nullptr;
    for (const TopicPtr &topic : m_viewModel.topicList())
        if (topic->topicId == m_sheetTopicId) return topic;
    return nullptr;
}

SubTopicGroupPtr NewBatchDetailsPageState::sheetSubTopicGroup(const TopicPtr &topic) const
{
    // Null here means the topic's first page. It is also the answer when no group has the
    // remembered key any more, and the sheet then falls back to the topic's title and rows.
    if (!topic || m_sheetSubTopic.isEmpty()) return nullptr;
    for (const SubTopicGroupPtr &group : topic->subTopicWithClassFilter)
        if (group && cps::subTopicKey(*group) == m_sheetSubTopic) return group;
    return nullptr;
}

namespace course_page_sheet {

// The sheet's folder: the view model's sheet state while it is for this
// path, else the cached copy of the path (without an error).
struct SheetFolder {
    std::optional<CourseFolderData> data;
    std::exception_ptr error;
};

SheetFolder sheetFolder(const CourseDetailViewModel &vm, const QStringList &path)
{
    const std::optional<CourseFolderState> state = vm.sheetFolderState.value();
    if (state && pathsEqual(state->path, path)) return {state->data, state->error};
    // With neither a matching state nor a kept copy both members are empty, which sheetStatus
    // reads as loading.
    return {vm.keptFolder(path), nullptr};
}

} // namespace course_page_sheet

QList<ClassItemPtr> NewBatchDetailsPageState::sheetClasses() const
{
    // This is the topic's full list even while a sub-topic page is open; sheetRows does the
    // narrowing to the group.
    if (const TopicPtr topic = sheetTopic()) return topic->classes;
    if (m_sheetKind == QLatin1String("folder")) {
        const cps::SheetFolder folder = cps::sheetFolder(m_viewModel, m_sheetFolderPath);
        if (folder.data) return folder.data->classes;
    }
    return {};
}

QList<PdfItem> NewBatchDetailsPageState::sheetPdfs() const
{
    if (const TopicPtr topic = sheetTopic()) return topic->pdfs;
    if (m_sheetKind == QLatin1String("folder")) {
        const cps::SheetFolder folder = cps::sheetFolder(m_viewModel, m_sheetFolderPath);
        if (folder.data) return folder.data->pdfs;
    }
    return {};
}

int NewBatchDetailsPageState::sheetClassCount() const { return int(sheetClasses().size()); }

int NewBatchDetailsPageState::sheetPdfCount() const { return int(sheetPdfs().size()); }

bool NewBatchDetailsPageState::sheetHasBothTabs() const
{
    // The tabs belong to the first page of a sheet, as a sub-topic's page lists classes alone.
    if (!m_sheetSubTopic.isEmpty()) return false;
    return sheetClassCount() > 0 && sheetPdfCount() > 0;
}

bool NewBatchDetailsPageState::sheetShowsPdfs() const
{
    if (m_sheetKind.isEmpty() || !m_sheetSubTopic.isEmpty()) return false;
    // The content decides before the chosen tab does: 5 classes and no PDFs show classes even if
    // PDFs was picked, no classes and 4 PDFs show PDFs without a pick, and only with both does
    // m_sheetPdfs count.
    if (sheetPdfCount() == 0) return false;
    if (sheetClassCount() == 0) return true;
    return m_sheetPdfs;
}

bool NewBatchDetailsPageState::sheetRefreshing() const { return m_viewModel.refreshingClassStatuses.value().value_or(false); }

QString NewBatchDetailsPageState::sheetTitle() const
{
    const TopicPtr topic = sheetTopic();
    // The sub-topic's name comes first, then the topic's current name; the title saved at opening
    // serves folders and topics that are gone.
    if (const SubTopicGroupPtr group = sheetSubTopicGroup(topic)) return group->subTopicName;
    if (topic) return topic->topicName.value_or(QString());
    return m_sheetTitle;
}

QString NewBatchDetailsPageState::sheetStatus() const
{
    if (m_sheetKind == QLatin1String("topic")) {
        // The topics share one stream, so its error is shown even when the topic itself is still
        // in the list.
        const auto &latest = m_viewModel.paidClassesList.latest();
        if (latest && latest->isError()) return QStringLiteral("error");
        const TopicPtr topic = sheetTopic();
        // A topic that left the list shows the empty message.
        if (!topic) return QStringLiteral("ready");
        if (topic->loading) return QStringLiteral("loading");
        // Not loaded yet: the load was started when the sheet opened.
        if (topic->classes.isEmpty() && topic->pdfs.isEmpty() && topic->hasCancelToken) return QStringLiteral("loading");
        return QStringLiteral("ready");
    }
    if (m_sheetKind == QLatin1String("folder")) {
        const cps::SheetFolder folder = cps::sheetFolder(m_viewModel, m_sheetFolderPath);
        // Data wins over an error, so a folder that has something to show stays on screen after a
        // failed reload.
        if (folder.data) return QStringLiteral("ready");
        return folder.error ? QStringLiteral("error") : QStringLiteral("loading");
    }
    return {};
}

QString NewBatchDetailsPageState::sheetSubtitle() const
{
    if (m_sheetKind == QLatin1String("topic")) {
        const TopicPtr topic = sheetTopic();
        if (!topic) return {};
        // On a sub-topic page the title names the sub-topic, so the topic's name moves here, as in
        // "Algebra · 4 classes".
        if (const SubTopicGroupPtr group = sheetSubTopicGroup(topic))
            return topic->topicName.value_or(QString()) + QStringLiteral(" · ")
                   + nbp::countText(group->filterClasses.size(), QStringLiteral("class"), QStringLiteral("classes"));
        // Once the topic's classes are here the header counts what the sheet
        // lists, as its Classes chip does; the outline's count stands in before.
        const qint64 classes = sheetStatus() == QLatin1String("ready") ? sheetClassCount() : topic->classCount;
        // PDFs are counted from the topic's list in every state, so they are not named until they
        // are in it.
        return cps::sheetCounts(classes, topic->pdfs.size());
    }
    if (m_sheetKind == QLatin1String("folder")) {
        const cps::SheetFolder folder = cps::sheetFolder(m_viewModel, m_sheetFolderPath);
        return folder.data ? cps::sheetCounts(folder.data->classes.size(), folder.data->pdfs.size()) : QString();
    }
    return {};
}

QString NewBatchDetailsPageState::sheetError() const
{
    // A folder's failure is an exception to be put into words, while the topic stream already
    // carries its error as text.
    if (m_sheetKind == QLatin1String("folder")) {
        const cps::SheetFolder folder = cps::sheetFolder(m_viewModel, m_sheetFolderPath);
        return folder.error ? failures::shownText(folder.error) : QString();
    }
    const auto &latest = m_viewModel.paidClassesList.latest();
    return latest && latest->isError() ? *latest->error : QString();
}

QVariantList NewBatchDetailsPageState::sheetRows() const
{
    QVariantList rows;
    // The course banner stands in for classes that have no image of their own.
    const QString banner = m_course ? m_course->bannerSquare.value_or(QString()) : QString();
    // A query of spaces alone counts as none, so the full list is shown.
    const QString query = m_sheetQuery.trimmed();
    auto matches = [&query](const QString &title) { return query.isEmpty() || nbp::matchesAllTerms(title, query); };
    if (sheetShowsPdfs()) {
        for (const PdfItem &pdf : sheetPdfs())
            if (matches(pdf.title)) rows.append(cps::pdfRow(pdf));
        return rows;
    }
    const TopicPtr topic = sheetTopic();
    // Without a topic this is a folder sheet, or a topic that left the list; for the latter
    // sheetClasses() is empty and so are the rows.
    if (!topic) {
        for (const ClassItemPtr &item : sheetClasses())
            if (matches(item->title)) rows.append(classRow(*item, banner));
        return rows;
    }
    // A query typed on a sub-topic page searches that group alone.
    if (const SubTopicGroupPtr group = sheetSubTopicGroup(topic)) {
        for (const ClassItemPtr &item : group->filterClasses)
            if (matches(item->title)) rows.append(classRow(*item, banner));
        return rows;
    }
    if (!query.isEmpty()) {
        // Matching sub-topics first, then every matching class with the name
        // of its sub-topic above its title.
        for (const SubTopicGroupPtr &group : topic->subTopicWithClassFilter)
            if (group && matches(group->subTopicName)) rows.append(cps::subTopicRow(*group));
        for (const ClassItemPtr &item : topic->classes) {
            if (!matches(item->title)) continue;
            QVariantMap row = classRow(*item, banner);
            if (item->subTopic && !item->subTopic->subTopicName.isEmpty())
                row.insert(QStringLiteral("subTopicName"), item->subTopic->subTopicName);
            rows.append(row);
        }
        return rows;
    }
    // Loose classes come first. Those with a sub-topic are left out here, because they sit behind
    // their group's row.
    for (const ClassItemPtr &item : topic->classes)
        if (!item->subTopic) rows.append(classRow(*item, banner));
    for (const SubTopicGroupPtr &group : topic->subTopicWithClassFilter)
        if (group) rows.append(cps::subTopicRow(*group));
    return rows;
}

QString NewBatchDetailsPageState::sheetEmptyText() const
{
    const QString query = m_sheetQuery.trimmed();
    if (query.isEmpty()) return QStringLiteral("Content will be uploaded soon");
    QString lead;
    // The lead names what the search covered, in the same order of choice as sheetRows: the PDFs,
    // then the classes of a folder or sub-topic, then a topic's sub-topics and classes.
    if (sheetShowsPdfs()) lead = QStringLiteral("No PDFs match ");
    else if (m_sheetKind == QLatin1String("folder") || !m_sheetSubTopic.isEmpty()) lead = QStringLiteral("No classes match ");
    else lead = QStringLiteral("No subtopics or classes match ");
    return lead + QLatin1Char('"') + query + QLatin1Char('"');
}
