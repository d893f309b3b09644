/*
 * Holds the fixed table of shortcuts and the lookups over it. The table is built once, on first
 * use, and handed out by reference; of() finds a row by position, while fromKey searches the keys
 * and returns a copy. colorOf works out a row's colour for the theme in use.
 */
#include "model/home/home_quick_shortcut.h"

const QList<HomeQuickShortcut> &HomeQuickShortcut::catalogue()
{
    using S = HomeQuickShortcut;
    // Rows must stand in the order of the Value enum, because of() uses the value as an index:
    // S::ebooks is 6 and its row is the seventh. The last two columns are lightenInDark and free.
    static const QList<HomeQuickShortcut> all{
        {S::dailyQuiz, "daily_quiz", "Daily Quiz", "Increases Speed", "quiz", QColor(0x1E7A47), false, true},
        {S::aiTest, "ai_test", "AI Test", "New Version 2.0", "auto_awesome", QColor(0x7A3FD8), false, true},
        {S::currentAffairs, "current_affairs", "Current Affairs", "Today", "newspaper", QColor(0xC2552A), false, true},
        {S::dailyEditorial, "daily_editorial", "Daily Editorial", "Read and learn", "article", QColor(0x4A5568), true, true},
        {S::challengerDrills, "challenger_drills", "Challenger Drills", "Beat the clock", "bolt", QColor(0xC0392B), true, true},
        {S::pyqPapers, "pyq_papers", "PYQ Papers", "Previous year papers", "description", QColor(0x5A3FC0), true, true},
        {S::ebooks, "free_ebooks", "Ebooks", "Free to read", "menu_book", QColor(0x1B8680), true, true},
        {S::rankCalculator, "rank_calculator", "Rank Calculator", "Know your rank", "calculate", QColor(0x2E6BCB), true, true},
        {S::speedMaths, "speed_maths", "Speed Maths", "Calculation practice", "speed", QColor(0xA8740C), true, true},
        {S::pyqVocabBooster, "pyq_vocab_booster", "PYQ Vocab Booster", "Words from PYQs", "spellcheck", QColor(0x3F51B5), true, true},
        {S::testSeries, "test_series", "Test Series", "Latest Pattern", "assignment", QColor(0xE8A500), true, false},
        {S::dailyTest, "daily_test", "Daily Test", "Regular Practice", "event_available", QColor(0x4F9CF5), true, false},
        {S::chapterTest, "chapter_test", "Chapter Test", "By chapter", "library_books", QColor(0x3CC27A), true, true},
        {S::sectionalTest, "sectional_test", "Sectional Test", "By section", "view_agenda", QColor(0x9B6BF2), true, true},
        {S::todaysClasses, "todays_classes", "Today's Classes", "Your schedule", "today", QColor(0xE5484D), true, false},
    };
    return all;
}

// A Value added to the enum needs its row at the same place in the table, or this index picks the
// wrong row or runs past the end.
const HomeQuickShortcut &HomeQuickShortcut::of(Value value) { return catalogue().at(int(value)); }

std::optional<HomeQuickShortcut> HomeQuickShortcut::fromKey(const std::optional<QString> &key)
{
    if (!key) return std::nullopt;
    // Only the input is lower-cased, so the table's keys must stay in lower case: " Daily_Quiz "
    // becomes "daily_quiz" and matches.
    const QString wanted = key->trimmed().toLower();
    for (const HomeQuickShortcut &shortcut : catalogue())
        if (shortcut.key == wanted) return shortcut;
    return std::nullopt;
}

QColor HomeQuickShortcut::colorOf(bool darkTheme) const
{
    if (!lightenInDark || !darkTheme) return color;
    // A channel moves 35 % of its distance to 1: 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48. Alpha 1
    // stays 1, so an opaque colour remains opaque.
    const auto towardsWhite = [](float channel) { return channel + (1.0f - channel) * 0.35f; };
    return QColor::fromRgbF(towardsWhite(color.redF()), towardsWhite(color.greenF()), towardsWhite(color.blueF()),
                           towardsWhite(color.alphaF()));
}
