/*
 * Supplies the emoji picker with its tabs, the emojis of the tab shown and the list of recent
 * choices. Tab 0 is the recents and tab n is categories[n - 1], an offset that the tab names, the
 * icons and the emoji lookup share. Category entries are parsed from the table on each read and
 * toned on the way out, while recents are stored exactly as chosen. One signal covers changes of
 * tab, tone and recents.
 */
#include "screens/home_screen/nested_tabs/daily_chat_screen/elements/emoji_picker.h"

#include "persistence/shared_preference_manager.h"

#include <algorithm>

namespace {

struct Category {
    const char *name;
    const char *icon;
    // Space-separated; a trailing "~" marks an emoji that takes a skin tone.
    const char *emojis;
};

// A compact list of our own: the emojis a student reacts with, by kind.
constexpr Category categories[] = {
    {"Smileys", "😀",
     "😀 😃 😄 😁 😆 😅 😂 🤣 😊 😇 🙂 🙃 😉 😌 😍 🥰 😘 😋 😛 😜 🤪 🤨 🧐 🤓 😎 🤩 🥳 😏 😒 😞 😔 😟 😕 🙁 ☹️ "
     "😣 😖 😫 😩 🥺 😢 😭 😤 😠 😡 🤯 😳 🥵 🥶 😱 😨 😰 😥 😓 🤗 🤔 🤭 🤫 🤥 😶 😐 😑 😬 🙄 😯 😴 🤤 😪 😵 🤐 "
     "🥴 🤢 🤮 🤧 😷 🤒 🤕"},
    {"People", "👍",
     "👍~ 👎~ 👏~ 🙌~ 👐~ 🤝 🙏~ ✌️~ 🤞~ 🤟~ 🤘~ 👌~ 🤌~ 👈~ 👉~ 👆~ 👇~ ☝️~ ✋~ 🤚~ 🖐️~ 🖖~ 👋~ 🤙~ 💪~ "
     "✍️~ 🤳~ 💅~ 🧠 👀 👁️ 🙋~ 🙇~ 🤦~ 🤷~ 🧑‍🎓 🧑‍🏫 🧑‍💻 👨‍👩‍👧"},
    {"Nature", "🌸",
     "🐶 🐱 🐭 🐰 🦊 🐻 🐼 🐨 🐯 🦁 🐮 🐷 🐸 🐵 🐔 🐧 🐦 🦉 🦋 🐝 🐢 🐍 🐘 🦚 🌸 🌼 🌻 🌹 🌷 🌱 🌳 🍀 🍁 "
     "🌈 ☀️ 🌙 ⭐ 🌟 ⚡ 🔥 💧 🌊 ❄️"},
    {"Food", "🍎",
     "🍎 🍊 🍋 🍌 🍉 🍇 🍓 🥭 🍍 🥥 🥝 🍅 🥕 🌽 🌶️ 🥔 🍞 🧀 🍳 🍕 🍔 🍟 🌮 🍜 🍛 🍚 🍩 🍪 🎂 🍰 🍫 🍬 "
     "🍿 ☕ 🍵 🥤 🧃"},
    {"Activities", "⚽",
     "⚽ 🏀 🏏 🏸 🏓 🎾 🏐 🏆 🥇 🥈 🥉 🏅 🎯 🎮 🎲 ♟️ 🎨 🎭 🎤 🎧 🎵 🎶 🎉 🎊 🎁 🎈"},
    {"Objects", "💡",
     "📚 📖 📝 ✏️ 🖊️ 📐 📏 📌 📎 🗂️ 📅 ⏰ ⌛ 💡 🔔 📣 📢 💻 📱 🖥️ ⌨️ 🔍 🔑 🔒 💰 💼 🎓 🏫 🚀 ✈️ 🚆 🚌"},
    {"Symbols", "❤️",
     "❤️ 🧡 💛 💚 💙 💜 🖤 🤍 💔 ❣️ 💕 💞 💯 ✅ ☑️ ✔️ ❌ ❎ ❓ ❗ ‼️ ⁉️ ⚠️ 🚫 💤 💢 💥 💫 ✨ 🆗 🆕 🔝 ➕ ➖ ✖️ ➗ "
     "🔴 🟢 🔵 ⭕"},
};

// The five Fitzpatrick modifiers, U+1F3FB to U+1F3FF.
QString modifier(int tone)
{
    // Tone 1 gives 0x1F3FB and tone 5 gives 0x1F3FF, so callers must keep tone within 1 to 5. The
    // result takes two UTF-16 units.
    return QString::fromUcs4(std::u32string(1, char32_t(0x1F3FA + tone)).data(), 1);
}

bool takesTone(const QString &entry) { return entry.endsWith(QLatin1Char('~')); }

QString bare(const QString &entry) { return takesTone(entry) ? entry.chopped(1) : entry; }

QStringList entriesOf(const Category &category)
{
    return QString::fromUtf8(category.emojis).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

EmojiPicker::EmojiPicker(QObject *parent) : QObject(parent)
{
    // Skipping empty parts makes an empty preference an empty list instead of one blank entry.
    m_recents = SharedPreferenceManager().getString(recentsKey()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (m_recents.size() > recentLimit) m_recents.resize(recentLimit);
}

QStringList EmojiPicker::tabs() const
{
    QStringList names{QStringLiteral("Recents")};
    for (const Category &c : categories) names << QString::fromUtf8(c.name);
    return names;
}

QStringList EmojiPicker::tabIcons() const
{
    QStringList icons{QStringLiteral("🕘")};
    for (const Category &c : categories) icons << QString::fromUtf8(c.icon);
    return icons;
}

void EmojiPicker::setTab(int tab)
{
    // The upper bound is the category count itself, not one less, because the recents tab comes
    // first. This clamp keeps the index in emojis() inside the table.
    tab = std::clamp(tab, 0, int(std::size(categories)));
    if (tab == m_tab) return;
    m_tab = tab;
    emit shownChanged();
}

QStringList EmojiPicker::emojis() const
{
    // Recents ignore the current skin tone: each keeps the tone it was picked with.
    if (m_tab == 0) return m_recents;
    QStringList shown;
    for (const QString &entry : entriesOf(categories[m_tab - 1]))
        shown << (takesTone(entry) ? toned(bare(entry), m_skinTone) : entry);
    return shown;
}

void EmojiPicker::setSkinTone(int tone)
{
    tone = std::clamp(tone, 0, 5);
    if (tone == m_skinTone) return;
    m_skinTone = tone;
    emit shownChanged();
}

QStringList EmojiPicker::skinTones() const
{
    QStringList hands;
    for (int tone = 0; tone <= 5; ++tone) hands << toned(QStringLiteral("✋"), tone);
    return hands;
}

QString EmojiPicker::emptyText() const
{
    return m_tab == 0 && m_recents.isEmpty() ? QStringLiteral("No Recents") : QString();
}

QString EmojiPicker::choose(const QString &emoji)
{
    if (emoji.isEmpty()) return emoji;
    // Removing before prepending moves a repeated choice to the front instead of listing it twice.
    // Another tone of the same emoji is a different string and stays as its own entry.
    m_recents.removeAll(emoji);
    m_recents.prepend(emoji);
    if (m_recents.size() > recentLimit) m_recents.resize(recentLimit);
    SharedPreferenceManager().setString(recentsKey(), m_recents.join(QLatin1Char(' ')));
    // Other tabs show nothing that depends on the recents; switching to tab 0 later emits the
    // signal itself.
    if (m_tab == 0) emit shownChanged();
    return emoji;
}

QString EmojiPicker::toned(const QString &emoji, int tone)
{
    if (tone < 1 || tone > 5) return emoji;
    // The modifier follows the base character, in place of its emoji
    // presentation selector.
    QString base = emoji;
    base.remove(QChar(0xFE0F));
    // A base character outside the basic plane is a surrogate pair, and splitting it would break
    // the text. "👍" therefore keeps two units before the modifier, while "✌️" without its selector
    // keeps one: U+270C, then the modifier.
    const int firstLength = base.at(0).isHighSurrogate() && base.size() > 1 ? 2 : 1;
    return base.left(firstLength) + modifier(tone) + base.mid(firstLength);
}

double EmojiPicker::emojiSize(double panelWidth)
{
    // A panel 140 wide gives 20; one 350 wide would give 50 and is held at 28.
    return std::min(panelWidth / columns, 28.0);
}

#include "moc_emoji_picker.cpp"
