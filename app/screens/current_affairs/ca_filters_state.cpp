/*
 * Keeps a draft of the screen's exam and topic filters and counts the stories it would leave.
 * setScreen() gathers the day's stories, the student's exams and the filters in force and hands
 * them to setup(). From then on chooseExam() and toggleTopic() change only the draft, and each
 * emits changed() so that the lists, counts and button label are computed again from the stored
 * stories. The draft reaches the screen in apply().
 */
#include "screens/current_affairs/ca_filters_state.h"

#include "persistence/user_data_helper.h"
#include "screens/current_affairs/ca_layout.h"
#include "screens/current_affairs/ca_topics.h"
#include "utils/custom_widgets/zolvani/zv_kit.h"

const QStringList &CaFiltersState::topicNames()
{
    // topics() compares these names with a story's category letter for letter, so a name spelled
    // differently from the stories counts 0.
    static const QStringList names = {QStringLiteral("Polity"),        QStringLiteral("Economy"), QStringLiteral("Science"),
                                      QStringLiteral("Sports"),        QStringLiteral("Awards"),  QStringLiteral("Defence"),
                                      QStringLiteral("International"), QStringLiteral("Appointments"),
                                      QStringLiteral("Health"),        QStringLiteral("Environment"), QStringLiteral("History")};
    return names;
}

void CaFiltersState::setScreen(CurrentAffairsScreenState *screen)
{
    if (screen == m_screen) return;
    m_screen = screen;
    if (!screen) return;
    QList<CaExam> exams;
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    if (user && user->categories)
        for (const CategoryItem &c : *user->categories) exams.append({c.id, c.name, c.image});
    const auto &day = screen->cubit()->state().day;
    // A chosen exam that is no longer the student's is dropped first.
    std::optional<QString> examId = screen->examId();
    if (examId && std::none_of(exams.cbegin(), exams.cend(), [&](const CaExam &e) { return e.id == *examId; })) {
        // The screen itself is changed here, before any apply(), and the local copy is cleared so
        // that the sheet opens on "All".
        screen->setExam(std::nullopt);
        examId.reset();
    }
    // Without a loaded day the sheet opens with no stories, so every count is 0.
    setup(day ? day->stories : QList<CaStory>(), exams, examId, screen->categories());
}

void CaFiltersState::setup(const QList<CaStory> &stories, const QList<CaExam> &studentExams, std::optional<QString> examId,
                           QSet<QString> topics)
{
    m_stories = stories;
    m_exams = studentExams;
    // Has to come before the move below, which may leave examId without its text. exams() keeps
    // offering this exam even when it has no stories.
    m_openedWith = examId;
    m_examId = std::move(examId);
    m_topics = std::move(topics);
    emit changed();
}

int CaFiltersState::examCount(const std::optional<QString> &id) const
{
    int n = 0;
    for (const CaStory &s : m_stories)
        if (CurrentAffairsScreenState::storyForExam(s, id)) ++n;
    return n;
}

QList<CaStory> CaFiltersState::examStories() const
{
    QList<CaStory> out;
    for (const CaStory &s : m_stories)
        if (CurrentAffairsScreenState::storyForExam(s, m_examId)) out.append(s);
    return out;
}

QVariantList CaFiltersState::exams() const
{
    // The empty id stands for no exam, and chooseExam() reads it back that way. Exam counts take
    // no notice of the chosen topics.
    QVariantList out{QVariantMap{{QStringLiteral("id"), QString()},
                                 {QStringLiteral("name"), QStringLiteral("All")},
                                 {QStringLiteral("count"), examCount(std::nullopt)},
                                 {QStringLiteral("selected"), !m_examId.has_value()}}};
    const std::optional<UserDetailsData> &user = UserDataHelper::getInstance().user();
    for (const CaExam &e : m_exams) {
        const int count = examCount(e.id);
        // An exam without stories is left out, unless the sheet opened with it: otherwise the
        // student could not see the filter in force.
        if (count < 1 && m_openedWith != e.id) continue;
        std::optional<QString> mainCategory;
        if (user && user->categories)
            for (const CategoryItem &c : *user->categories)
                if (c.id == e.id && !c.mainCategoryId.isEmpty()) mainCategory = c.mainCategoryId;
        out.append(QVariantMap{{QStringLiteral("id"), e.id},
                               {QStringLiteral("name"), e.name},
                               {QStringLiteral("count"), count},
                               {QStringLiteral("selected"), m_examId == e.id},
                               {QStringLiteral("image"), e.logo.value_or(QString()).trimmed()},
                               {QStringLiteral("initials"), caExamInitials(e.name)},
                               {QStringLiteral("color"), zvMainCategoryGlyph(mainCategory, std::nullopt).color}});
    }
    // Only "All exams": no exam is offered, so the section is not shown.
    return out.size() > 1 ? out : QVariantList();
}

QVariantList CaFiltersState::topics() const
{
    // The counts follow the chosen exam but not the chosen topics, so each shows what that topic
    // alone would give.
    const QList<CaStory> stories = examStories();
    QVariantList out{QVariantMap{{QStringLiteral("name"), QString()},
                                 {QStringLiteral("label"), QStringLiteral("All")},
                                 {QStringLiteral("count"), int(stories.size())},
                                 {QStringLiteral("selected"), m_topics.isEmpty()},
                                 {QStringLiteral("enabled"), true},
                                 {QStringLiteral("color"), QColor()}}};
    for (const QString &topic : topicNames()) {
        const int count = int(std::count_if(stories.cbegin(), stories.cend(), [&](const CaStory &s) { return s.category == topic; }));
        const bool selected = m_topics.contains(topic);
        // A chosen topic stays enabled at a count of 0, so that it can still be switched off.
        out.append(QVariantMap{{QStringLiteral("name"), topic},
                               {QStringLiteral("label"), topic},
                               {QStringLiteral("count"), count},
                               {QStringLiteral("selected"), selected},
                               {QStringLiteral("enabled"), selected || count > 0},
                               {QStringLiteral("color"), caTopicColor(topic)}});
    }
    return out;
}

int CaFiltersState::matchCount() const
{
    const QList<CaStory> stories = examStories();
    if (m_topics.isEmpty()) return int(stories.size());
    // Topics widen the choice: with 4 Polity and 2 Sports stories, choosing both gives 6.
    return int(std::count_if(stories.cbegin(), stories.cend(), [&](const CaStory &s) { return m_topics.contains(s.category); }));
}

QString CaFiltersState::applyLabel() const
{
    const int n = matchCount();
    if (n == 0) return QStringLiteral("No stories match");
    return QStringLiteral("Show %1 %2").arg(n).arg(n == 1 ? QStringLiteral("story") : QStringLiteral("stories"));
}

void CaFiltersState::chooseExam(const QString &id)
{
    // The topics stay chosen when the exam changes, so matchCount() can fall to 0 here.
    m_examId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    emit changed();
}

void CaFiltersState::toggleTopic(const QString &name)
{
    // The empty name is the "All" entry. For the others remove() tells whether the name was
    // chosen; if it was not, it is inserted.
    if (name.isEmpty()) m_topics.clear();
    else if (!m_topics.remove(name)) m_topics.insert(name);
    emit changed();
}

void CaFiltersState::apply()
{
    // With no match the screen keeps the filters it has.
    if (!m_screen || matchCount() == 0) return;
    m_screen->setExam(m_examId);
    m_screen->setCategories(m_topics);
}

#include "moc_ca_filters_state.cpp"
