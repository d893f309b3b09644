/*
 * Maps a story's topic to its colour and tells whether a text holds Devanagari letters.
 */
#include "screens/current_affairs/ca_topics.h"

#include <QHash>
#include <QRegularExpression>

QColor caTopicColor(const QString &topic)
{
    // Built on the first call and kept. The lookup is exact, so "polity" in small letters takes
    // the fallback colour.
    static const QHash<QString, QColor> colours = {
        {QStringLiteral("Polity"), QColor(0x5A2CD0)},       {QStringLiteral("Economy"), QColor(0x8A6420)},
        {QStringLiteral("Science"), QColor(0x1B8680)},      {QStringLiteral("Sports"), QColor(0xC2272D)},
        {QStringLiteral("Awards"), QColor(0xE8A500)},       {QStringLiteral("Defence"), QColor(0x1E7A47)},
        {QStringLiteral("International"), QColor(0x2E6BCB)}, {QStringLiteral("Appointments"), QColor(0xC2552A)},
        {QStringLiteral("Health"), QColor(0xC2185B)},       {QStringLiteral("Environment"), QColor(0x1E9E5A)},
        {QStringLiteral("History"), QColor(0x8A857B)},
    };
    return colours.value(topic, QColor(0x8A6420));
}

bool CaLook::isDevanagari(const QString &text)
{
    // One character of the block is enough, so an English sentence with a single Hindi word counts
    // too.
    static const QRegularExpression devanagari(QStringLiteral("[\\x{0900}-\\x{097F}]"));
    return devanagari.match(text).hasMatch();
}

#include "moc_ca_topics.cpp"
