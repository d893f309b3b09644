#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>

// The element and image factory of the question renderer: which <img>
// sources become pictures, how pictures look in the dark theme, how
// superscripts and subscripts are shifted, and the small spinner shown while
// a picture loads. A new factory is made for every build of the content.
class MyWidgetImageFactory {
public:
    explicit MyWidgetImageFactory(bool invertImages) : m_invertImages(invertImages) {}

    bool invertImages() const { return m_invertImages; }

    // The picture address of an <img src>, or none when no picture can be
    // built from it: only web pictures and inline data pictures are shown.
    std::optional<QUrl> buildImageSource(const QString &src) const;

    // The picture as drawn: in the dark theme its colours are inverted with
    // the hue kept roughly in place (black text on white becomes light text
    // on dark grey).
    QImage imageForDisplay(const QImage &picture) const;
    static QImage invertForDarkTheme(const QImage &picture);

    // vertical-align: super and sub are drawn as a shift of the text by this
    // factor of its font size (negative is up), without changing its size or
    // line box; every other value gets the standard handling (0).
    static bool isShiftValue(const QString &verticalAlign);
    static double verticalShiftFactor(const QString &verticalAlign);

    // The spinner of a loading picture: a 20 x 20 ring of stroke 2 with
    // 8 logical pixels of padding on every side.
    static constexpr double loadingIndicatorSize = 20;
    static constexpr double loadingIndicatorPadding = 8;
    static constexpr double loadingIndicatorStroke = 2;
    static constexpr double loadingBoxSize = loadingIndicatorSize + 2 * loadingIndicatorPadding;

private:
    bool m_invertImages;
};
