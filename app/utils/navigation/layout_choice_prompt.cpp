#include "utils/navigation/layout_choice_prompt.h"

#include "utils/logging/logging_manager.h"

#include <QJSEngine>
#include <QMetaMethod>

LayoutChoicePrompt &LayoutChoicePrompt::instance()
{
    static LayoutChoicePrompt *prompt = new LayoutChoicePrompt();
    return *prompt;
}

LayoutChoicePrompt *LayoutChoicePrompt::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QVariantMap LayoutChoicePrompt::textsOf(const InterfaceSheet &sheet)
{
    return {{QStringLiteral("title"), sheet.title},
            {QStringLiteral("subtitle"), sheet.subtitle},
            {QStringLiteral("firstTitle"), sheet.firstTitle},
            {QStringLiteral("firstSubtitle"), sheet.firstSubtitle},
            {QStringLiteral("secondTitle"), sheet.secondTitle},
            {QStringLiteral("secondSubtitle"), sheet.secondSubtitle}};
}

void LayoutChoicePrompt::ask(const InterfaceSheet &sheet, std::function<void(int)> pick)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&LayoutChoicePrompt::asked))) {
        LoggingManager::logWarning(QStringLiteral("A layout choice was asked with no screen to show it"));
        return;
    }
    const int ticket = ++m_lastTicket;
    m_pending.insert(ticket, std::move(pick));
    emit asked(textsOf(sheet), ticket);
}

void LayoutChoicePrompt::answer(int ticket, int choice)
{
    const std::function<void(int)> pick = m_pending.take(ticket);
    if (!pick || (choice != 0 && choice != 1)) return;
    pick(choice);
}
