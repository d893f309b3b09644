/*
 * Turns certain inline-styled HTML elements into natively painted symbols and adapts the remaining
 * HTML to the dark theme. The CSS readers accept a narrow set of values and answer none for the
 * rest, which lets instructionSymbol() reject an element it can't draw faithfully. A recognised
 * element becomes an InstructionSymbol with its final size, and drawingOf() wraps that in a size
 * and a paint closure for the HTML view. apply() ties this together and runs again when the
 * source, the theme or the text colour changes. The same recogniser decides which elements keep
 * their colours and which are drawn, so the two steps agree.
 */
#include "screens/test_catalogue/instructions/instruction_html.h"

#include "utils/html/html_dom.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <functional>

namespace instruction_css {

// Splits at semicolons, then at the first colon of each piece, so later colons stay in the value.
// "Width: 12px; color:#FFF" gives width = "12px" and color = "#FFF": names are lowered, values
// keep their case.
QHash<QString, QString> parseStyle(const QString &style)
{
    QHash<QString, QString> map;
    for (const QString &piece : style.split(QLatin1Char(';'))) {
        const qsizetype colon = piece.indexOf(QLatin1Char(':'));
        // Skips a piece with no colon (index -1) and one that starts with a colon (index 0),
        // including the empty piece after a final semicolon.
        if (colon < 1) continue;
        map.insert(piece.left(colon).trimmed().toLower(), piece.mid(colon + 1).trimmed());
    }
    return map;
}

QHash<QString, QString> inlineCss(const HtmlNode &element) { return parseStyle(element.attribute(QStringLiteral("style"))); }

// The pattern is anchored at both ends, so "50%", "-3px", "1em" and an empty string all give none
// rather than 0. Callers depend on this to tell a missing length from a zero one.
std::optional<double> cssPx(const QString &value)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d+(?:\.\d+)?)(?:px)?$)"));
    const QRegularExpressionMatch match = pattern.match(value.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toDouble();
}

std::optional<QColor> cssColor(const QString &value)
{
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("white")) return QColor(Qt::white);
    if (v == QLatin1String("black")) return QColor(Qt::black);
    if (v == QLatin1String("transparent")) return QColor(0, 0, 0, 0);
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-f]{3}|[0-9a-f]{6})$"));
    const QRegularExpressionMatch match = hex.match(v);
    if (!match.hasMatch()) return std::nullopt;
    QString digits = match.captured(1);
    // Doubles each digit of the short form, as CSS does: "#1af" becomes "#11aaff".
    if (digits.size() == 3) digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    return QColor(QLatin1Char('#') + digits);
}

// Tokens may come in any order. For "2px solid #333" the width is 2, "solid" matches neither
// reader and is passed over, and the colour is #333333. A border in a named colour that cssColor()
// doesn't know yields none.
std::optional<Border> cssBorder(const QString &value)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    std::optional<double> width;
    std::optional<QColor> color;
    for (const QString &token : value.trimmed().split(blanks, Qt::SkipEmptyParts)) {
        if (!width) {
            if (const auto px = cssPx(token)) {
                width = px;
                continue;
            }
        }
        if (!color) color = cssColor(token);
    }
    if (!width || !color) return std::nullopt;
    return Border{*width, *color};
}

} // namespace instruction_css

namespace instruction_symbols {

namespace ic = instruction_css;

QString valueOf(const QHash<QString, QString> &css, const char *property)
{
    return css.value(QLatin1String(property));
}

QFont symbolFont(double px)
{
    QFont font;
    // Qt refuses a pixel size of zero or less, so tiny sizes are raised to 1.
    font.setPixelSize(std::max(1, int(std::lround(px))));
    font.setWeight(QFont::Bold);
    return font;
}

// Reads a box, or a triangle made of borders. Both width and height must be given in plain numbers
// or px; otherwise the element stays ordinary HTML.
std::optional<InstructionSymbol> inlineBlock(const HtmlNode &element, const QHash<QString, QString> &css)
{
    const auto width = ic::cssPx(valueOf(css, "width"));
    const auto height = ic::cssPx(valueOf(css, "height"));
    if (!width || !height) return std::nullopt;
    InstructionSymbol symbol;
    // The CSS triangle idiom: an empty box whose bottom border shows between two side borders. Its
    // base is the sum of the side widths and its height the bottom width. Sides of 10px and a
    // bottom of 16px give (10 + 10) * 1.5 = 30 by 16 * 1.5 = 24.
    if (*width == 0 && *height == 0) {
        const auto bottom = ic::cssBorder(valueOf(css, "border-bottom"));
        const auto left = ic::cssBorder(valueOf(css, "border-left"));
        const auto right = ic::cssBorder(valueOf(css, "border-right"));
        if (!bottom || !left || !right) return std::nullopt;
        symbol.kind = InstructionSymbol::Kind::triangle;
        symbol.size = QSizeF((left->width + right->width) * shapeScale, bottom->width * shapeScale);
        symbol.triangleColor = bottom->color;
        return symbol;
    }
    symbol.kind = InstructionSymbol::Kind::box;
    symbol.size = QSizeF(*width * shapeScale, *height * shapeScale);
    const QString radius = valueOf(css, "border-radius");
    // Just the exact value "50%" makes an ellipse; other percentages fall to a radius of 0 through
    // cssPx().
    symbol.circle = radius == QLatin1String("50%");
    symbol.radius = symbol.circle ? 0 : ic::cssPx(radius).value_or(0) * shapeScale;
    symbol.fill = ic::cssColor(valueOf(css, "background-color"));
    if (auto border = ic::cssBorder(valueOf(css, "border"))) {
        border->width *= shapeScale;
        symbol.border = border;
    }
    const QString background = valueOf(css, "background");
    if (background.startsWith(QLatin1String("radial-gradient"))) {
        static const QRegularExpression hex(QStringLiteral("#[0-9a-fA-F]{3,6}"));
        const QRegularExpressionMatch match = hex.match(background);
        // The first hex colour of the gradient becomes the dot. The pattern also matches four or
        // five digits, which cssColor() rejects, and then the dot stays unset and the text below
        // is read instead.
        if (match.hasMatch()) symbol.dot = ic::cssColor(match.captured(0));
    }
    // Dot and text exclude each other, matching paintSymbol(), which returns after drawing a dot.
    if (!symbol.dot) {
        symbol.text = element.textContent().trimmed();
        symbol.textColor = ic::cssColor(valueOf(css, "color"));
        symbol.fontPx = ic::cssPx(valueOf(css, "font-size")).value_or(12) * shapeScale;
    }
    return symbol;
}

// Tries a stack first, then a button, then an inline block. It calls itself for the members of a
// stack, so stacks may be nested.
std::optional<InstructionSymbol> instructionSymbol(const HtmlNode &element)
{
    if (!element.isElement()) return std::nullopt;
    const QHash<QString, QString> css = ic::inlineCss(element);
    const QString display = valueOf(css, "display");
    if (element.is(QLatin1StringView("span")) && display == QLatin1String("inline-flex")
        && valueOf(css, "flex-direction") == QLatin1String("column")) {
        InstructionSymbol stack;
        stack.kind = InstructionSymbol::Kind::stack;
        for (const auto &child : element.children()) {
            if (!child->isElement()) continue;
            const std::optional<InstructionSymbol> member = instructionSymbol(*child);
            // One child element that can't be drawn turns down the whole stack, so it is shown as
            // HTML instead of with a member missing. Text directly between the members is skipped.
            if (!member) return std::nullopt;
            stack.children << *member;
        }
        if (stack.children.isEmpty()) return std::nullopt;
        double width = 0, height = 0;
        for (const InstructionSymbol &member : std::as_const(stack.children)) {
            width = std::max(width, member.size.width());
            height += member.size.height();
        }
        // Gaps lie between members only: three members of height 30 take 90 + 3 * 2 = 96.
        height += stackGap * (stack.children.size() - 1);
        stack.size = QSizeF(width, height);
        return stack;
    }
    if (element.is(QLatin1StringView("button"))) {
        InstructionSymbol button;
        button.kind = InstructionSymbol::Kind::button;
        button.text = element.textContent().trimmed();
        button.textColor = ic::cssColor(valueOf(css, "color"));
        button.fontPx = 14;
        button.fill = ic::cssColor(valueOf(css, "background-color"));
        button.border = ic::cssBorder(valueOf(css, "border"));
        button.radius = ic::cssPx(valueOf(css, "border-radius")).value_or(4);
        const QFontMetricsF metrics(symbolFont(button.fontPx));
        const double borderWidth = button.border ? button.border->width : 0;
        // The 24 and 12 are padding of 12 on each side and 6 above and below, and paintSymbol()
        // insets the text by the same amounts, so change them together. Buttons aren't enlarged by
        // shapeScale.
        button.size = QSizeF(std::ceil(metrics.horizontalAdvance(button.text)) + 24 + 2 * borderWidth,
                             std::ceil(metrics.height()) + 12 + 2 * borderWidth);
        return button;
    }
    if (element.is(QLatin1StringView("span")) && display == QLatin1String("inline-block")) return inlineBlock(element, css);
    return std::nullopt;
}

// Walks the parsed elements with an explicit stack instead of recursion, so deep nesting can't
// exhaust the call stack. Children are pushed in reverse, which makes the visit follow document
// order.
QString withoutPageColours(const QString &html)
{
    HtmlDocument document = HtmlDocument::parseFragment(html);
    std::vector<HtmlNode *> pending;
    for (const auto &child : document.root().children())
        if (child->isElement()) pending.push_back(child.get());
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        HtmlNode *element = pending.back();
        pending.pop_back();
        // Skips the children as well, since they aren't pushed. This keeps the colours of a
        // symbol's whole subtree for the later recognition.
        if (instructionSymbol(*element)) continue;
        element->removeAttribute(QStringLiteral("bgcolor"));
        element->removeAttribute(QStringLiteral("color"));
        if (element->hasAttribute(QStringLiteral("style"))) {
            QStringList kept;
            for (const QString &declaration : element->attribute(QStringLiteral("style")).split(QLatin1Char(';'))) {
                const QString property = declaration.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
                if (property == QLatin1String("color") || property == QLatin1String("background")
                    || property == QLatin1String("background-color"))
                    continue;
                // Other declarations are kept as written, untrimmed; a style of
                // "color:red;width:5px" becomes "width:5px".
                kept << declaration;
            }
            element->setAttribute(QStringLiteral("style"), kept.join(QLatin1Char(';')));
        }
        const auto &children = element->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->isElement()) pending.push_back(it->get());
    }
    return document.toHtml();
}

// Paints in the given rectangle, which should have the symbol's own size. A stack calls this again
// for each member with a slot centred across the width.
void paintSymbol(QPainter *painter, const InstructionSymbol &symbol, const QRectF &rect, const QColor &inheritedText)
{
    switch (symbol.kind) {
    case InstructionSymbol::Kind::stack: {
        double y = rect.top();
        for (const InstructionSymbol &member : symbol.children) {
            const QRectF slot(rect.left() + (rect.width() - member.size.width()) / 2, y, member.size.width(),
                              member.size.height());
            paintSymbol(painter, member, slot, inheritedText);
            y += member.size.height() + stackGap;
        }
        return;
    }
    case InstructionSymbol::Kind::triangle: {
        QPainterPath path;
        path.moveTo(rect.center().x(), rect.top());
        path.lineTo(rect.bottomRight());
        path.lineTo(rect.bottomLeft());
        path.closeSubpath();
        painter->fillPath(path, symbol.triangleColor);
        return;
    }
    case InstructionSymbol::Kind::button:
    case InstructionSymbol::Kind::box: {
        const double bw = symbol.border ? symbol.border->width : 0;
        // A stroke is centred on its path, so the shape is inset by half the border. With a border
        // of 3 the path lies 1.5 inside and the stroke fills exactly 0 to 3.
        const QRectF body = rect.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
        QPainterPath shape;
        if (symbol.circle) shape.addEllipse(body);
        else shape.addRoundedRect(body, symbol.radius, symbol.radius);
        if (symbol.fill) painter->fillPath(shape, *symbol.fill);
        if (symbol.border && bw > 0) painter->strokePath(shape, QPen(symbol.border->color, bw));
        if (symbol.dot) {
            // The dot is half the symbol's width and height, so it turns oval when the box isn't
            // square.
            QRectF dot(0, 0, rect.width() / 2, rect.height() / 2);
            dot.moveCenter(rect.center());
            painter->setPen(Qt::NoPen);
            painter->setBrush(*symbol.dot);
            painter->drawEllipse(dot);
            return;
        }
        if (symbol.text.isEmpty()) return;
        QFont font = symbolFont(symbol.fontPx);
        const QRectF inner = symbol.kind == InstructionSymbol::Kind::button ? rect.adjusted(12, 6, -12, -6) : rect;
        const double textWidth = QFontMetricsF(font).horizontalAdvance(symbol.text);
        // Box text shrinks to fit its fixed width: 18px text that is 45 wide in a box of 30 is set
        // at 18 * 30 / 45 = 12. A button needs no such step because its size was measured from its
        // text.
        if (symbol.kind == InstructionSymbol::Kind::box && textWidth > inner.width() && textWidth > 0)
            font.setPixelSize(std::max(1, int(symbol.fontPx * inner.width() / textWidth)));
        painter->setFont(font);
        painter->setPen(symbol.textColor.value_or(inheritedText));
        painter->drawText(inner, Qt::AlignCenter, symbol.text);
        return;
    }
    }
}

HtmlInlineDrawing drawingOf(const InstructionSymbol &symbol, bool darkBacking, const QColor &inheritedText)
{
    const double pad = darkBacking ? darkBackingPadding : 0;
    HtmlInlineDrawing drawing;
    drawing.size = symbol.size + QSizeF(2 * pad, 2 * pad);
    // Painting happens after this function has returned, so the symbol is captured by value. The
    // padding added to the size is taken off the rectangle again: a 48 by 48 symbol asks for 60 by
    // 60 and still paints in 48 by 48.
    drawing.paint = [symbol, pad, darkBacking, inheritedText](QPainter *painter, const QRectF &rect) {
        // Pen, brush, font and render hint all change below; the save and restore keep them from
        // leaking into the surrounding text.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (darkBacking) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(Qt::white);
            painter->drawRoundedRect(rect, 8, 8);
        }
        // On the white card the light page's ink applies.
        paintSymbol(painter, symbol, rect.adjusted(pad, pad, -pad, -pad), darkBacking ? QColor(Qt::black) : inheritedText);
        painter->restore();
    };
    return drawing;
}

} // namespace instruction_symbols

InstructionHtml::InstructionHtml(QQuickItem *parent) : HtmlQuestionContentView(parent)
{
    // Theme and text colour are fixed into the drawing closure and the prepared HTML, so a change
    // of either has to rebuild both.
    connect(this, &HtmlQuestionContentView::isLightChanged, this, &InstructionHtml::apply);
    connect(this, &HtmlQuestionContentView::textColorChanged, this, &InstructionHtml::apply);
    apply();
}

void InstructionHtml::setSource(const QString &source)
{
    if (m_source == source) return;
    m_source = source;
    emit sourceChanged();
    apply();
}

void InstructionHtml::setBuildAsync(bool value)
{
    if (m_buildAsync == value) return;
    m_buildAsync = value;
    emit buildAsyncChanged();
}

void InstructionHtml::apply()
{
    const bool dark = !isLight();
    // Until a valid text colour is set, the theme chooses one: white on dark, black on light.
    const QColor inherited = textColor().isValid() ? textColor() : (dark ? QColor(Qt::white) : QColor(Qt::black));
    setInlineDrawing([dark, inherited](const HtmlNode &element) -> std::optional<HtmlInlineDrawing> {
        const std::optional<InstructionSymbol> symbol = instruction_symbols::instructionSymbol(element);
        if (!symbol) return std::nullopt;
        return instruction_symbols::drawingOf(*symbol, dark, inherited);
    });
    // Colours are removed from a copy, leaving m_source whole so that a return to the light theme
    // can restore them.
    setHtml(dark ? instruction_symbols::withoutPageColours(m_source) : m_source);
}

#include "moc_instruction_html.cpp"
