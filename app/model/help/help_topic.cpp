/*
 * Supplies help topics with their questions, either from a fixed list filled in with contact
 * details or from server JSON, and matches questions against a search text. The fixed answers are
 * plain and the server's are marked as HTML; that mark decides whether an answer is stripped of
 * markup before it is searched. For server data the questions are first grouped by topic id, then
 * each topic takes its group in sorted order.
 */
#include "model/help/help_topic.h"

#include "core/constants/settings.h"
#include "utils/json/json_reader.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

// The order of replacements matters. Tags go first, since a decoded "<" could otherwise be taken
// for the start of a tag and swallow text. The ampersand goes last, so "&amp;lt;" ends as the
// written "&lt;" and not as "<". A tag becomes a space so that "one<br>two" stays two words.
QString HelpFAQItem::answerText() const
{
    if (!isHtml) return answer;
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // The answer is cleaned markup: its text escapes only these, and a
    // student searches for the characters, not their escapes.
    return QString(answer)
        .replace(tag, QStringLiteral(" "))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// Only the question and answer are lowered here, so the caller must pass the query in lower case:
// "UPI" finds nothing where "upi" does. An empty query matches each item.
bool HelpFAQItem::matches(const QString &query) const
{
    return question.toLower().contains(query) || answerText().toLower().contains(query);
}

namespace {

// The false marks the answer as plain, so answerText returns it untouched, angle brackets
// included.
HelpFAQItem plain(const QString &question, const QString &answer) { return {question, answer, false}; }

QString dnsAdvice()
{
    return QStringLiteral("Phone Settings mein jayein -> Private DNS search karein -> 'Private DNS provider "
                          "hostname' select karke '")
           + Settings::dnsResolverHost() + QStringLiteral("' enter karein aur save karein.");
}

QString feedbackMailLine(const QString &email)
{
    return email.isEmpty() ? QStringLiteral("Email support is not active right now.")
                           : QStringLiteral("Write to us on ") + email;
}

// The opening line does not depend on the contacts, so the answer has text even when all three are
// empty.
QString contactLines(const HelpTopic::Contacts &contacts)
{
    QStringList lines{QStringLiteral("Customer support number is mentioned in the app home page.")};
    if (!contacts.whatsapp.isEmpty()) lines.append(QStringLiteral("Whatsapp: ") + contacts.whatsapp);
    if (!contacts.phone.isEmpty()) lines.append(QStringLiteral("Phone: ") + contacts.phone);
    if (!contacts.email.isEmpty()) lines.append(QStringLiteral("Email: ") + contacts.email);
    return lines.join(QLatin1Char('\n'));
}

// Missing and null read as nothing; anything else by its text form, trimmed.
QString trimmedText(const QJsonValue &value) { return json::isAbsent(value) ? QString() : json::textForm(value).trimmed(); }

// A missing key or a value of another kind reads as an empty list, so the loops in fromServer
// simply have nothing to go through.
QJsonArray listOf(const QJsonObject &data, const QString &key)
{
    const QJsonValue value = data.value(key);
    return value.isArray() ? value.toArray() : QJsonArray();
}

} // namespace

// These topics carry no id. The contacts reach only the feedback and contact answers, and the list
// is built anew on each call, so changed contacts show up the next time it is asked for.
QList<HelpTopic> HelpTopic::all(const Contacts &contacts)
{
    const QString buffering = QStringLiteral("Buffering issue");
    const QString downloading = QStringLiteral("Downloading issue");
    return {
        {std::nullopt, QStringLiteral("App"),
         {plain(buffering, QStringLiteral("Please check your internet speed.")),
          plain(downloading, QStringLiteral("Clear cache and try again."))}},
        {std::nullopt, QStringLiteral("Website"),
         {plain(buffering, QStringLiteral("Please check your internet speed, Update browser")),
          plain(downloading, QStringLiteral("Download not supported in the browser"))}},
        {std::nullopt, QStringLiteral("Connectivity"),
         {plain(QStringLiteral("Internet connection speed is slow"), QStringLiteral("Restart Wi-Fi router, Contact ISP")),
          plain(QStringLiteral("App ya video play nahi ho rahi (DNS issue)"), dnsAdvice())}},
        {std::nullopt, QStringLiteral("Payments"),
         {plain(QStringLiteral("How do I purchase a batch"),
                QStringLiteral("Open a batch select buy now and complete the payment")),
          plain(QStringLiteral("What payment methods are available"),
                QStringLiteral("UPI, Credit Card, Debit Card, Net Banking"))}},
        {std::nullopt, QStringLiteral("Subscription"),
         {plain(QStringLiteral("What is validity of subscription"),
                QStringLiteral("Subscription is valid as mentioned in the batch page"))}},
        {std::nullopt, QStringLiteral("Account"),
         {plain(QStringLiteral("How do I delete account"), QStringLiteral("Contact customer care")),
          plain(QStringLiteral("How do I update profile"), QStringLiteral("Go to edit profile section on profile page"))}},
        {std::nullopt, QStringLiteral("Feedback"),
         {plain(QStringLiteral("How do I submit class feedback"),
                QStringLiteral("Go to report option in class list page and select appropriate option")),
          plain(QStringLiteral("How do I submit app feedback/ suggestions"), feedbackMailLine(contacts.email))}},
        {std::nullopt, QStringLiteral("Contact"),
         {plain(QStringLiteral("What are customer support number"), contactLines(contacts)),
          plain(QStringLiteral("What are contact timings"),
                QStringLiteral("We are available Monday to Friday from 10:00 AM to 7:00 PM"))}},
    };
}

// Skips unusable entries instead of failing the whole list. A question whose topicId matches no
// usable topic is left out of the result, while a topic without questions stays, with an empty
// item list.
QList<HelpTopic> HelpTopic::fromServer(const QJsonObject &data, const std::function<QString(const QString &)> &cleanAnswer)
{
    // Holds the sort position next to the item only until its group is sorted; the finished topic
    // keeps the items alone.
    struct Sorted {
        double order;
        HelpFAQItem item;
    };
    QHash<QString, QList<Sorted>> groups;
    for (const QJsonValue &entry : listOf(data, QStringLiteral("faqs"))) {
        if (!entry.isObject()) continue;
        const QJsonObject faq = entry.toObject();
        const QString question = trimmedText(faq.value(QStringLiteral("question")));
        const QString raw = trimmedText(faq.value(QStringLiteral("answer")));
        // Trimmed again after cleaning, because an answer made up of markup alone may come back
        // blank, and the next check then drops it. The test guards against an empty std::function,
        // which throws when called.
        const QString answer = cleanAnswer ? cleanAnswer(raw).trimmed() : raw;
        if (question.isEmpty() || answer.isEmpty()) continue;
        const QJsonValue topicId = faq.value(QStringLiteral("topicId"));
        const QJsonValue order = faq.value(QStringLiteral("order"));
        // Questions without a topicId gather under the empty key, where a topic without an id
        // finds them below. An order that is not a number counts as 0.
        groups[json::isAbsent(topicId) ? QString() : json::textForm(topicId)].append(
            {order.isDouble() ? order.toDouble() : 0.0, {question, answer, true}});
    }
    QList<HelpTopic> topics;
    for (const QJsonValue &entry : listOf(data, QStringLiteral("topics"))) {
        if (!entry.isObject()) continue;
        const QJsonObject topic = entry.toObject();
        const QString label = trimmedText(topic.value(QStringLiteral("label")));
        if (label.isEmpty()) continue;
        const QJsonValue idValue = topic.value(QStringLiteral("id"));
        const QString id = json::isAbsent(idValue) ? QString() : json::textForm(idValue);
        // A copy of the group, empty when the id has none. Sorting it leaves the hash alone, so
        // two topics with the same id would both get the full set.
        QList<Sorted> group = groups.value(id);
        // Stable, so questions of equal order keep the server's sequence: A, B, C with orders 2,
        // 1, 1 come out as B, C, A.
        std::stable_sort(group.begin(), group.end(), [](const Sorted &a, const Sorted &b) { return a.order < b.order; });
        // The lookup needed a text, but the topic itself keeps the difference between no id and an
        // empty one.
        HelpTopic built{json::isAbsent(idValue) ? std::nullopt : std::optional<QString>(id), label, {}};
        for (const Sorted &s : group) built.items.append(s.item);
        topics.append(built);
    }
    return topics;
}
