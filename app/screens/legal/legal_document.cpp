/*
 * Turns a document into the nested maps and lists that QML draws, pushes it as a page, and answers
 * the page's calls for support by phone or chat. The document is flattened to plain values before
 * the push, so the page does not depend on the caller's structs. The awaitable way of opening is
 * built on the one with a callback.
 */
#include "screens/legal/legal_document.h"

#include "core/async/awaitable_value.h"
#include "utils/brand/brand_settings.h"

#include "core/constants/settings.h"
#include "core/router/app_router.gr.h"
#include "persistence/user_data_helper.h"
#include "utils/links/link_launcher.h"
#include "utils/logging/logging_manager.h"

#include <QUrl>
#include <coroutine>
#include <memory>

namespace {

QVariantMap blockView(const LegalBlock &block)
{
    // The variant has two alternatives, so what is not a paragraph must be a list. A third kind
    // would make std::get throw until it gets a branch here.
    if (const auto *paragraph = std::get_if<LegalParagraph>(&block))
        return {{QStringLiteral("kind"), QStringLiteral("paragraph")}, {QStringLiteral("text"), paragraph->text}};
    const auto &list = std::get<LegalNumberedList>(block);
    QVariantList rows;
    for (qsizetype i = 0; i < list.items.size(); ++i)
        rows.append(QVariantMap{{QStringLiteral("number"), QStringLiteral("%1.").arg(i + 1)},
                                {QStringLiteral("text"), list.items.at(i)}});
    return {{QStringLiteral("kind"), QStringLiteral("list")}, {QStringLiteral("rows"), rows}};
}

} // namespace

QVariantMap LegalDocument::toView() const
{
    // With the page title "Terms", the header reads "Terms" and the full title goes to the hero;
    // without one, the header shows the title itself.
    const bool hero = pageTitle.has_value();
    QVariantList sectionViews;
    for (const LegalSection &section : sections) {
        QVariantList blockViews;
        for (const LegalBlock &block : section.blocks) blockViews.append(blockView(block));
        // A missing heading and an empty one both give "" as text; hasHeading tells them apart.
        sectionViews.append(QVariantMap{{QStringLiteral("hasHeading"), section.heading.has_value()},
                                        {QStringLiteral("heading"), section.heading.value_or(QString())},
                                        {QStringLiteral("blocks"), blockViews}});
    }
    return {{QStringLiteral("headerTitle"), hero ? *pageTitle : title},
            {QStringLiteral("showHero"), hero},
            // The eyebrow belongs to the hero block and never shows without it.
            {QStringLiteral("eyebrow"), hero ? eyebrow.value_or(QString()) : QString()},
            {QStringLiteral("title"), title},
            {QStringLiteral("hasUpdatedNote"), updatedNote.has_value()},
            {QStringLiteral("updatedNote"), updatedNote.value_or(QString())},
            {QStringLiteral("sections"), sectionViews}};
}

namespace legal_company {

QString postalAddress() { return Settings::companyPostalAddress(); }
// The same number the sign-in screen's support call dials.
QString supportPhone() { return BrandUtils::supportPhoneNumber(); }

QUrl dialLink(const QString &number)
{
    // Only digits reach the dialler, so a setting cannot smuggle another
    // scheme or parameters into the link.
    QString digits;
    // Compared with ASCII digits, because QChar::isDigit() would also accept the digits of other
    // scripts.
    for (QChar c : number)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    if (digits.isEmpty()) return {};
    // The plus counts only as the first character after any spaces: " +12 (34) 5" gives
    // "tel:+12345", while "12+34" gives "tel:1234".
    const bool international = number.trimmed().startsWith(QLatin1Char('+'));
    return QUrl(QStringLiteral("tel:") + (international ? QStringLiteral("+") : QString()) + digits);
}

} // namespace legal_company

bool LegalDocumentScreen::open(const LegalDocument &document, AppRouter::ResultCallback onResult)
{
    return appRouter().pushPlainPage(screenName, {{QStringLiteral("document"), document.toView()}},
                                     std::move(onResult));
}

QCoro::Task<QVariant> LegalDocumentScreen::open(LegalDocument document)
{
    AwaitableValue<QVariant> result;
    // The callback carries the page's result and completes the wait, so the bool is not used.
    open(document, [result](const QVariant &value) mutable { result.set(value); });
    co_return co_await result;
}

LegalDocs::LegalDocs(QObject *parent) : QObject(parent)
{
    // Any change of the user data makes QML read chatShown() again, even when the answer turns out
    // the same.
    connect(&UserDataHelper::getInstance(), &UserDataHelper::revisionChanged, this, &LegalDocs::chatShownChanged);
}

bool LegalDocs::chatShown() const { return UserDataHelper::getInstance().isUserLoggedIn(); }

bool LegalDocs::callSupport()
{
    const QUrl link = legal_company::dialLink(supportPhone());
    // dialLink() gives an empty link for a number without digits, so nothing is launched and the
    // caller gets false.
    if (link.isEmpty()) {
        LoggingManager::logWarning(QStringLiteral("No support phone number to dial"));
        return false;
    }
    return LinkLauncher::instance().launch(link, true);
}

bool LegalDocs::openSupportChat() { return appRouter().push(SupportChatRoute()); }

#include "moc_legal_document.cpp"
