/*
 * Holds the state behind a two-page instructions screen and hands over to the test screen. start()
 * begins two independent coroutines, one for the instruction record and one for the app's name,
 * and each writes its result into members and emits changed(). The getters derive their text from
 * those members on each read, so a setter needs no more than to store a value and emit. The
 * declaration must be ticked before validation() reports the start and replaces this page, passing
 * on the screen arguments and the chosen test language. The arguments have to be set before
 * start(), because load() reads the test id at once.
 */
#include "screens/test_catalogue/instructions/general_instructions_state.h"

#include "core/async/owned_task.h"
#include "core/router/app_router.h"
#include "core/router/route_args.h"
#include "repository/test_series_repository.h"
#include "utils/app_info/app_facts.h"
#include "utils/logging/logging_manager.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/toast/toast_utils.h"

GeneralInstructionsState::GeneralInstructionsState(QObject *parent) : QObject(parent) {}

void GeneralInstructionsState::start()
{
    // Neither call is awaited, so the name and the record may arrive in either order. The loading
    // flag is true from construction, which is why it isn't set here as it is in retry().
    load();
    loadAppName();
}

QCoro::Task<> GeneralInstructionsState::loadAppName()
{
    const auto outcome = co_await settle(this, AppFactsUtils::getAppName());
    // A failed name lookup shows no error: m_appName stays unset and declarationText() goes on
    // returning an empty string.
    if (outcome.ownerGone || !outcome.succeeded()) co_return;
    m_appName = *outcome.value;
    emit changed();
}

QCoro::Task<> GeneralInstructionsState::load()
{
    const auto outcome = co_await settle(
        this, TestSeriesRepository::getInstance().getGeneralInstructions(m_testId, m_canceler.cancelToken()));
    // Must come before any member is touched, because the object may have been destroyed during
    // the wait.
    if (outcome.ownerGone) co_return;
    m_loading = false;
    if (outcome.failure) {
        m_error = ToastUtils::errorMessageFor(outcome.failure).value_or(QString());
        // failed() needs just a set error, even an empty one, so without this fallback the failure
        // could show with no words.
        if (m_error->isEmpty()) m_error = QStringLiteral("Something went wrong try again later");
        LoggingManager::logError(QStringLiteral("_getGeneralInstructions error"), outcome.failure);
    } else if (!outcome.value->data) {
        // An answer that arrives without data counts as a failure too: m_record stays unset and
        // failed() turns true.
        m_error = QStringLiteral("Something went wrong try again later");
    } else {
        m_record = outcome.value->data;
        m_error.reset();
    }
    emit changed();
}

void GeneralInstructionsState::retry()
{
    // The flag and the error change before the signal, so listeners read failed() as false while
    // the new request runs.
    m_loading = true;
    m_error.reset();
    emit changed();
    load();
}

void GeneralInstructionsState::next()
{
    if (m_page == 1) return;
    m_page = 1;
    emit changed();
}

bool GeneralInstructionsState::back()
{
    // True tells the caller to leave the screen; the general page has nothing before it.
    if (m_page == 0) return true;
    m_page = 0;
    emit changed();
    return false;
}

void GeneralInstructionsState::setInstructionLanguage(const QString &language)
{
    // The exam-screen layout shows its instructions in English only.
    if (m_examScreen || !languages().contains(language) || language == m_instructionLanguage) return;
    m_instructionLanguage = language;
    emit changed();
}

void GeneralInstructionsState::setTestLanguage(const QString &language)
{
    if (!languages().contains(language) || language == m_testLanguage) return;
    m_testLanguage = language;
    emit changed();
}

void GeneralInstructionsState::toggleAccepted()
{
    // Ticking also hides the declaration error, since showDeclarationError() requires the box to
    // be unticked. Unticking after a refused start brings it back, as m_startAttempted isn't
    // cleared.
    m_accepted = !m_accepted;
    emit changed();
}

QString GeneralInstructionsState::englishDeclaration(const QString &appName)
{
    return QStringLiteral("I have read all the instructions carefully and have understood them. I agree not to cheat "
                          "or use unfair means in this examination. I understand that using unfair means of any sort "
                          "for my own or someone else\u2019s advantage will lead to my immediate disqualification. The "
                          "decision of ")
           + appName + QStringLiteral(" will be final in these matters and cannot be appealed.");
}

QString GeneralInstructionsState::hindiDeclaration(const QString &appName)
{
    return QStringLiteral("मैंने सभी निर्देशों को ध्यान से पढ़ा है और उन्हें समझा है। मैं इस परीक्षा में अनुचित साधनों को "
                          "धोखा देने या उपयोग नहीं करने के लिए सहमत हूं। मैं समझता हूं कि अपने या किसी और के लाभ के लिए "
                          "किसी भी प्रकार के अनुचित साधनों का उपयोग करने से मेरी तत्काल अयोग्यता हो जाएगी। ")
           + appName + QStringLiteral(" का निर्णय इन मामलों में अंतिम होगा और अपील नहीं की जा सकती।");
}

QString GeneralInstructionsState::declarationText() const
{
    // Until the app's name is known the row shows no text.
    if (!m_appName) return {};
    // The text follows the instruction language, not the test language. Whatever isn't "English"
    // gets Hindi, which suffices because the setter admits just the entries of languages().
    return m_instructionLanguage == QLatin1String("English") ? englishDeclaration(*m_appName)
                                                             : hindiDeclaration(*m_appName);
}

QString GeneralInstructionsState::cleanTestInstruction(const QString &html)
{
    QString text = html;
    return text.remove(QStringLiteral("style=\"width:0px"));
}

QString GeneralInstructionsState::generalHtml() const
{
    if (!m_record) return {};
    // The exam-screen layout has fields of its own in the record, so the language isn't consulted.
    // A field the record lacks gives an empty string.
    if (m_examScreen) return m_record->newGeneralInstructionEnglish.value_or(QString());
    return (m_instructionLanguage == QLatin1String("English") ? m_record->generalInstructionEnglish
                                                              : m_record->generalInstructionHindi)
        .value_or(QString());
}

QString GeneralInstructionsState::specificHtml() const
{
    if (!m_record) return {};
    if (m_examScreen) return cleanTestInstruction(m_record->newTestInstructionEnglish.value_or(QString()));
    return cleanTestInstruction((m_instructionLanguage == QLatin1String("English") ? m_record->testInstructionEnglish
                                                                                   : m_record->testInstructionHindi)
                                    .value_or(QString()));
}

QString GeneralInstructionsState::testScreenName() const
{
    return m_examScreen ? QStringLiteral("NewTestRankingStartTestScreen") : QStringLiteral("StartTestScreenTestRanking");
}

QVariantMap GeneralInstructionsState::testScreenProperties() const
{
    // The type of this value depends on the layout: the cleaned HTML string for the exam screen,
    // the whole record as a map for the classic one. Without a record the classic layout passes an
    // invalid QVariant.
    QVariant instruction;
    if (m_examScreen) instruction = specificHtml();
    else if (m_record) instruction = m_record->toVariantMap();
    return {
        {QStringLiteral("language"), m_testLanguage},
        {QStringLiteral("testId"), m_testId},
        {QStringLiteral("batchId"), m_batchId},
        {QStringLiteral("scopeId"), m_scopeId},
        {QStringLiteral("courseId"), m_courseId},
        {QStringLiteral("testInstruction"), instruction},
        {QStringLiteral("analysisDate"), m_analysisDate},
        {QStringLiteral("categoryId"), m_categoryId},
        {QStringLiteral("packageId"), m_packageId},
        {QStringLiteral("testType"), m_testType},
        {QStringLiteral("isTestGenerator"), m_isTestGenerator},
        {QStringLiteral("pattern"), int(m_examScreen ? TestPattern::newPattern : TestPattern::old)},
        {QStringLiteral("isResume"), false},
    };
}

bool GeneralInstructionsState::validation()
{
    // A refused start is remembered, which makes showDeclarationError() true until the box is
    // ticked. Nothing is reported or opened in this case.
    if (!m_accepted) {
        m_startAttempted = true;
        emit changed();
        return false;
    }
    // The hook is a std::function that may be empty, hence the test before the call below.
    const auto &started = TestLayoutLaunch::hooks().testStarted;
    // A course id that is unset or null becomes nullopt, so the hook can tell a missing course
    // from an empty string.
    const std::optional<QString> courseId =
        m_courseId.isValid() && !m_courseId.isNull() ? std::optional<QString>(m_courseId.toString()) : std::nullopt;
    if (started) started(m_testId, m_testType, courseId);
    // The instructions page completes with true; its opener runs onReturn
    // when the test screen that takes its place closes.
    const auto onReturn = m_onReturn.value<RouteCallback<QVariant>>();
    // The closure captures the callback by value and not this object, since the page that owns the
    // state is being replaced. The closing value of the test screen is ignored and an empty
    // QVariant passed on.
    appRouter().replacePlainPage(testScreenName(), testScreenProperties(), true, [onReturn](const QVariant &) {
        if (onReturn) onReturn(QVariant());
    });
    return true;
}

#include "moc_general_instructions_state.cpp"
