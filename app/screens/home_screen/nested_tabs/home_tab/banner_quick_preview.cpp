/*
 * Runs the preview's slides on one cancellable timer from the home view model's clock. Slide
 * changes go through show(), which stops the old countdown, resets the time and starts a new one
 * unless motion is reduced. A nonzero m_timer means a countdown is running, and m_remaining holds
 * what was left when it last started or stopped. After close() no countdown starts again.
 */
#include "screens/home_screen/nested_tabs/home_tab/banner_quick_preview.h"

#include "utils/theme/theme_settings.h"
#include "view_model/home_view_model.h"

BannerQuickPreviewState::BannerQuickPreviewState(const HomeCourseData &course, const QString &image, bool english,
                                                 std::function<void()> demo, QObject *parent)
    : QObject(parent)
    , m_course(course)
    , m_image(image)
    , m_english(english && bannerHasEnglish(course))
    , m_demo(std::move(demo))
{
    m_slides = buildBannerPreviewSlides(m_course, m_english, HomeViewModel::getInstance().clock().now());
    // Turning reduced motion on freezes the countdown with its remaining time; turning it off
    // resumes from there unless the slide is held.
    connect(&ThemeSettings::instance(), &ThemeSettings::reduceMotionChanged, this, [this] {
        if (motionReduced()) stop();
        else if (!m_held) run();
        emit slideChanged();
    });
    show(0);
}

BannerQuickPreviewState::~BannerQuickPreviewState() { stop(); }

bool BannerQuickPreviewState::motionReduced() const { return ThemeSettings::instance().reduceMotion(); }

QVariantList BannerQuickPreviewState::slides() const
{
    QVariantList out;
    for (const BannerPreviewSlide &slide : m_slides) out.append(slide.toVariant());
    return out;
}

void BannerQuickPreviewState::show(int index)
{
    // Must come first: run() does nothing while a timer is set, and stop() rewrites m_remaining,
    // which is reset below.
    stop();
    m_index = std::clamp(index, 0, std::max(0, slideCount() - 1));
    m_remaining = slideMs;
    m_held = false;
    if (!motionReduced()) run();
    emit slideChanged();
}

void BannerQuickPreviewState::run()
{
    if (m_timer || m_closed) return;
    Clock &clock = HomeViewModel::getInstance().clock();
    m_runningSince = clock.now();
    m_timer = clock.callLater(m_remaining, this, [this] {
        // Cleared before moving on, so that stop() does not cancel a timer that has already fired.
        m_timer = 0;
        next();
    });
}

void BannerQuickPreviewState::stop()
{
    if (!m_timer) return;
    Clock &clock = HomeViewModel::getInstance().clock();
    clock.cancel(m_timer);
    m_timer = 0;
    // Keeps the unused time for the next run(): stopping 1200 ms into 4500 leaves 3300. A late
    // stop gives 0, not a negative delay.
    m_remaining = std::max<qint64>(0, m_remaining - m_runningSince.msecsTo(clock.now()));
}

void BannerQuickPreviewState::next()
{
    if (m_index < slideCount() - 1) show(m_index + 1);
    else close();
}

// On the first slide this starts the same slide again with its full time.
void BannerQuickPreviewState::previous() { show(std::max(m_index - 1, 0)); }

void BannerQuickPreviewState::hold()
{
    if (motionReduced() || m_held || m_closed) return;
    stop();
    m_held = true;
    emit slideChanged();
}

void BannerQuickPreviewState::release()
{
    if (!m_held) return;
    m_held = false;
    run();
    emit slideChanged();
}

void BannerQuickPreviewState::setEnglish(bool english)
{
    if (english == m_english || (english && !hasEnglish())) return;
    m_english = english;
    m_slides = buildBannerPreviewSlides(m_course, m_english, HomeViewModel::getInstance().clock().now());
    emit slidesChanged();
    // The other language may give fewer slides, so show() clamps the index. It also restarts the
    // slide's time and ends a hold.
    show(m_index);
}

void BannerQuickPreviewState::close()
{
    if (m_closed) return;
    stop();
    m_closed = true;
    emit closed();
}

void BannerQuickPreviewState::playDemo()
{
    // The callback is copied first because a handler of closed() may destroy this object; after
    // close() only the local copy is used.
    const std::function<void()> demo = m_demo;
    close();
    if (demo) demo();
}

#include "moc_banner_quick_preview.cpp"
