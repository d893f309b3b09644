#pragma once

#include "response/course_catalogue/home_course_records.h"
#include "screens/home_screen/nested_tabs/home_tab/banner_preview.h"
#include "utils/time/clock.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The quick preview of a course banner: timed slides like short stories.
// Each slide stays 4.5 s on the home's clock; a hold pauses it, the next or
// previous slide is a tap (or an arrow key) away, the last one closes the
// preview. The language toggle rebuilds the slides and keeps the place.
class BannerQuickPreviewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by the banner carousel")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QStringList tags READ tags CONSTANT)
    Q_PROPERTY(bool hasEnglish READ hasEnglish CONSTANT)
    Q_PROPERTY(bool hasDemo READ hasDemo CONSTANT)
    Q_PROPERTY(QVariantList slides READ slides NOTIFY slidesChanged)
    Q_PROPERTY(int index READ index NOTIFY slideChanged)
    Q_PROPERTY(bool english READ english NOTIFY slidesChanged)
    Q_PROPERTY(bool held READ held NOTIFY slideChanged)
    // How long the current slide has left to run when it (re)starts; the
    // view runs the progress bar over that time.
    Q_PROPERTY(int remainingMs READ remainingMs NOTIFY slideChanged)
public:
    static constexpr int slideMs = 4500;

    BannerQuickPreviewState(const HomeCourseData &course, const QString &image, bool english,
                            std::function<void()> demo, QObject *parent = nullptr);
    ~BannerQuickPreviewState() override;

    QString title() const { return m_course.title; }
    QString image() const { return m_image; }
    QStringList tags() const { return bannerPreviewTags(m_course); }
    bool hasEnglish() const { return bannerHasEnglish(m_course); }
    bool hasDemo() const { return bool(m_demo); }
    QVariantList slides() const;
    int index() const { return m_index; }
    bool english() const { return m_english; }
    bool held() const { return m_held; }
    int remainingMs() const { return m_remaining; }
    int slideCount() const { return int(m_slides.size()); }

    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void hold();
    Q_INVOKABLE void release();
    Q_INVOKABLE void setEnglish(bool english);
    Q_INVOKABLE void close();
    // Closes the preview, then plays the free demo.
    Q_INVOKABLE void playDemo();

signals:
    void slidesChanged();
    void slideChanged();
    void closed();

private:
    void show(int index);
    void run();
    void stop();
    bool motionReduced() const;

    HomeCourseData m_course;
    QString m_image;
    bool m_english;
    QList<BannerPreviewSlide> m_slides;
    std::function<void()> m_demo;
    int m_index = 0;
    bool m_held = false;
    bool m_closed = false;
    int m_remaining = slideMs;
    QDateTime m_runningSince;
    Clock::TimerId m_timer = 0;
};
