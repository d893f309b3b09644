/*
 * Feeds the panel of free destinations: a fixed table is filtered against the home's pinned
 * shortcuts, and what remains is published to QML as a list of maps. The constructor listens to
 * the shortcut stream, and each event rebuilds that list; the destructor ends the listening. Sizes
 * come from the width and text scale alone, so a resize leaves the list untouched. A tap comes
 * back as a label, which is looked up in the same table to find its destination.
 */
#include "screens/home_screen/nested_tabs/home_tab/free_for_you.h"

#include "core/router/app_router.gr.h"
#include "core/router/app_router.h"
#include "model/home/home_quick_shortcut.h"
#include "screens/home_screen/nested_tabs/home_tab/home_quick_section.h"
#include "screens/free_content/free_content_state.h"
#include "view_model/home_view_model.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// The label is also the tile's identity: open() finds a tile by it, so two rows must not share
// one.
struct FreeTile {
    const char *label;
    // A glyph of the free-content hub's set.
    const char *glyph;
    const char *color;
    // Opened through the shortcut's own opener; none for the free courses.
    std::optional<HomeQuickShortcut::Value> shortcut;
};

const QList<FreeTile> &freeTiles()
{
    using S = HomeQuickShortcut;
    static const QList<FreeTile> table{
        {"PYQ Papers", "paper", "#5A3FC0", S::pyqPapers},
        {"Free Courses", "play", "#2E6BCB", std::nullopt},
        {"Ebooks", "book", "#1B8680", S::ebooks},
        {"Speed Maths", "operators", "#A8740C", S::speedMaths},
        {"PYQ Vocab Booster", "dictionary", "#3F51B5", S::pyqVocabBooster},
        {"Rank Calculator", "calculator", "#2E6BCB", S::rankCalculator},
        {"Daily Editorial", "newspaper", "#4A5568", S::dailyEditorial},
        {"Challenger Drills", "bolt", "#C0392B", S::challengerDrills},
        {"Daily Quiz", "quiz", "#2E8A5E", S::dailyQuiz},
        {"Current Affairs", "layout", "#C9682F", S::currentAffairs},
        {"AI Test", "sparkle", "#B0457E", S::aiTest},
    };
    return table;
}

QList<FreeTile> keptTiles(const QStringList &pinnedKeys)
{
    // A set makes each lookup cheap; the table, not the pinned list, decides the order of the
    // result.
    const QSet<QString> pinned(pinnedKeys.begin(), pinnedKeys.end());
    QList<FreeTile> kept;
    for (const FreeTile &tile : freeTiles())
        if (!tile.shortcut || !pinned.contains(HomeQuickShortcut::of(*tile.shortcut).key)) kept.append(tile);
    return kept;
}

QStringList keysOf(const QList<HomeQuickShortcut> &shortcuts)
{
    QStringList keys;
    for (const HomeQuickShortcut &shortcut : shortcuts) keys.append(shortcut.key);
    return keys;
}

} // namespace

FreeForYouState::FreeForYouState(QObject *parent) : QObject(parent)
{
    // An event without a value counts as nothing pinned, so all eleven tiles stay. The callback
    // holds a bare this, which is why the destructor must cancel it.
    m_listener = HomeViewModel::getInstance().quickShortcutsStream().listen([this](const auto &event) {
        refresh(keysOf(event.value.value_or(QList<HomeQuickShortcut>())));
    });
}

FreeForYouState::~FreeForYouState() { HomeViewModel::getInstance().quickShortcutsStream().cancel(m_listener); }

QStringList FreeForYouState::keptLabels(const QStringList &pinnedKeys)
{
    QStringList labels;
    for (const FreeTile &tile : keptTiles(pinnedKeys)) labels.append(QString::fromLatin1(tile.label));
    return labels;
}

void FreeForYouState::refresh(const QStringList &pinnedKeys)
{
    QVariantList tiles;
    for (const FreeTile &tile : keptTiles(pinnedKeys)) {
        const QString label = QString::fromLatin1(tile.label);
        tiles.append(QVariantMap{{QStringLiteral("label"), label},
                                 {QStringLiteral("glyph"), FreeContentState::glyphPath(QString::fromLatin1(tile.glyph))},
                                 {QStringLiteral("filled"), FreeContentState::glyphFilled(QString::fromLatin1(tile.glyph))},
                                 {QStringLiteral("color"), QString::fromLatin1(tile.color)},
                                 {QStringLiteral("accessibleName"), label + QStringLiteral(", free")}});
    }
    // Shortcut events that leave the same tiles give no signal, so the view has nothing to
    // rebuild.
    if (tiles == m_tiles) return;
    m_tiles = tiles;
    emit tilesChanged();
}

// Width 600 gives 588 / 126 = 4.67, so 4 columns; very small widths still give 3.
int FreeForYouState::rowColumns(double width) { return std::max(3, int(std::floor((width - 12) / 126))); }

double FreeForYouState::rowTileWidth(double width)
{
    const int columns = rowColumns(width);
    // The extra 0.25 is the part of the next tile that shows. At 600 with 4 columns: (600 - 12 -
    // 32) / 4.25 = 130.8.
    return (width - 12 - tileGap * columns) / (columns + 0.25);
}

double FreeForYouState::titleBoxFor(double textScale) { return 2 * 1.2 * (14 * textScale) + 1; }

double FreeForYouState::tileHeightFor(double tileWidth, double textScale)
{
    // At scale 1 the title box is 34.6, and 97.6 is less than a 130.8 wide tile, so it stays
    // square; at scale 2 the sum is 131.2 and the tile grows taller.
    return std::max(titleBoxFor(textScale) + 63, tileWidth);
}

void FreeForYouState::setWidth(double width)
{
    if (m_width == width) return;
    m_width = width;
    emit layoutChanged();
}

void FreeForYouState::setTextScale(double scale)
{
    if (m_textScale == scale) return;
    m_textScale = scale;
    emit layoutChanged();
}

double FreeForYouState::tileWidth() const
{
    // Three tiles have two gaps between them. Before the view sets a width it is 0, and the clamp
    // keeps the result from going negative.
    if (grid()) return std::max(0.0, (m_width - 2 * tileGap) / 3);
    return rowTileWidth(m_width);
}

void FreeForYouState::open(const QString &label)
{
    // Searches the full table, not the kept tiles, so a tile pinned just before the tap still
    // opens. An unknown label does nothing.
    for (const FreeTile &tile : freeTiles()) {
        if (label != QLatin1String(tile.label)) continue;
        if (tile.shortcut) HomeQuickTilesState::openDestination(*tile.shortcut);
        else FreeContentState::openFreeCourses();
        return;
    }
}

void FreeForYouState::openAll() { appRouter().push(FreeContentRoute()); }

#include "moc_free_for_you.cpp"
