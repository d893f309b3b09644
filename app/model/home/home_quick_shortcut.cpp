#include "model/home/home_quick_shortcut.h"

const QList<HomeQuickShortcut> &HomeQuickShortcut::catalogue()
{
    using S = HomeQuickShortcut;
    static const QList<HomeQuickShortcut> all{
        {S::dailyQuiz, "daily_quiz", "Daily Quiz", "Increases Speed", "quiz", QColor(0xE6, 0x51, 0x00), false, true},
        {S::aiTest, "ai_test", "AI Test", "New Version 2.0", "auto_awesome", QColor(0x7C, 0x3A, 0xED), false, true},
        {S::currentAffairs, "current_affairs", "Current Affairs", "Today", "newspaper", QColor(0x00, 0x66, 0xEB), false, true},
        {S::dailyEditorial, "daily_editorial", "Daily Editorial", "Read and learn", "article", QColor(0x37, 0x47, 0x4F), true, true},
        {S::challengerDrills, "challenger_drills", "Challenger Drills", "Beat the clock", "bolt", QColor(0xC6, 0x28, 0x28), true, true},
        {S::pyqPapers, "pyq_papers", "PYQ Papers", "Previous year papers", "description", QColor(0x2E, 0x7D, 0x32), true, true},
        {S::ebooks, "free_ebooks", "Ebooks", "Free to read", "menu_book", QColor(0x5D, 0x40, 0x37), true, true},
        {S::rankCalculator, "rank_calculator", "Rank Calculator", "Know your rank", "calculate", QColor(0x45, 0x27, 0xA0), true, true},
        {S::speedMaths, "speed_maths", "Speed Maths", "Calculation practice", "speed", QColor(0x00, 0x69, 0x5C), true, true},
        {S::pyqVocabBooster, "pyq_vocab_booster", "PYQ Vocab Booster", "Words from PYQs", "spellcheck", QColor(0xAD, 0x14, 0x57), true, true},
        {S::testSeries, "test_series", "Test Series", "Latest Pattern", "assignment", QColor(0x15, 0x65, 0xC0), true, false},
        {S::dailyTest, "daily_test", "Daily Test", "Regular Practice", "event_available", QColor(0x28, 0x35, 0x93), true, false},
        {S::chapterTest, "chapter_test", "Chapter Test", "By chapter", "library_books", QColor(0x00, 0x83, 0x8F), true, true},
        {S::sectionalTest, "sectional_test", "Sectional Test", "By section", "view_agenda", QColor(0x6A, 0x1B, 0x9A), true, true},
        {S::todaysClasses, "todays_classes", "Today's Classes", "Your schedule", "today", QColor(0x1B, 0x5E, 0x20), true, false},
    };
    return all;
}

const HomeQuickShortcut &HomeQuickShortcut::of(Value value) { return catalogue().at(int(value)); }

std::optional<HomeQuickShortcut> HomeQuickShortcut::fromKey(const std::optional<QString> &key)
{
    if (!key) return std::nullopt;
    const QString wanted = key->trimmed().toLower();
    for (const HomeQuickShortcut &shortcut : catalogue())
        if (shortcut.key == wanted) return shortcut;
    return std::nullopt;
}

QColor HomeQuickShortcut::colorOf(bool darkTheme) const
{
    if (!lightenInDark || !darkTheme) return color;
    const auto towardsWhite = [](float channel) { return channel + (1.0f - channel) * 0.35f; };
    return QColor::fromRgbF(towardsWhite(color.redF()), towardsWhite(color.greenF()), towardsWhite(color.blueF()),
                           towardsWhite(color.alphaF()));
}
