#pragma once

#include "response/testimonials/testimonial_records.h"

#include <QList>
#include <QVariantMap>
#include <memory>

// The stories a screen has loaded, in server order. The screen and the
// topper dialog it opens hold the same list, so a page the screen appends
// while the dialog is open is reachable from the dialog.
using StoryList = std::shared_ptr<QList<Testimonial>>;

// The gold of the story surfaces.
inline constexpr const char *storyGoldDark = "#FFD400";
inline constexpr const char *storyGoldLight = "#8A6420";

// Everything a card, a tile or the topper dialog shows of one story, with
// `index` as the seed of its placeholder colour: names, exam and result
// lines, the rank tag (empty without one), the photo, the interview and the
// ceremony strip, and the one accessibility label of each kind of card.
QVariantMap storyView(const Testimonial &story, int index);

// The screen's arrangement for its width: wide from 720 px, the side margin
// keeping the content at most 1440 px wide.
struct StoriesLayout {
    static constexpr double wideFrom = 720;
    double width = 0;
    bool wide = false;
    double sideMargin = 16;
    double content = 0;

    static StoriesLayout forWidth(double width);
    // As many tiles of `tileWidth` (16 apart) as fill the content, within
    // [minimum, maximum]; always the minimum when narrow.
    int columns(int maximum, int minimum, double tileWidth) const;
};

// "1 story", "12,34,567 stories".
QString storiesCountText(qint64 total);
