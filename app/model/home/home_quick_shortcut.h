#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// The destinations a student may pin as quick shortcuts on the home tab, in
// catalogue order, which is also the order pinned tiles are shown in. Picks
// are stored by `key`.
struct HomeQuickShortcut {
    enum Value {
        dailyQuiz,
        aiTest,
        currentAffairs,
        dailyEditorial,
        challengerDrills,
        pyqPapers,
        ebooks,
        rankCalculator,
        speedMaths,
        pyqVocabBooster,
        testSeries,
        dailyTest,
        chapterTest,
        sectionalTest,
        todaysClasses,
    };

    Value value;
    QString key;
    QString title;
    QString subtitle;
    // A Material Icons name.
    QString icon;
    QColor color;
    bool lightenInDark = false;
    bool free = false;

    static const QList<HomeQuickShortcut> &catalogue();
    static const HomeQuickShortcut &of(Value value);
    // Trims and lower-cases first, so a key stored by hand still resolves.
    static std::optional<HomeQuickShortcut> fromKey(const std::optional<QString> &key);

    // In the dark theme a marked colour is mixed 35 % towards white, so the
    // darker icons stay readable.
    QColor colorOf(bool darkTheme) const;

    bool operator==(const HomeQuickShortcut &other) const { return value == other.value; }
};
