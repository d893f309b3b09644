#pragma once

#include "core/router/tab_on_screen.h"
#include "model/live_class/live_class_records.h"
#include "response/course_content/class_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ChatProvider;
class VoicePlayer;

// The class player page's own decisions: portrait or landscape with the side
// panel, which panel tab shows, the live room's status over the video (held
// back while a live viewer still has loaded video ahead), address refreshes
// after a stream restart, and leaving. The class's room is the page's own:
// the page's closing leaves it, unless the next page has joined one since.
class VideoPlayerScreenState : public QObject, public QQmlParserStatus, public TabOnScreen {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString classId MEMBER m_classId NOTIFY argumentsChanged)
    Q_PROPERTY(QString courseId MEMBER m_courseId NOTIFY argumentsChanged)
    Q_PROPERTY(bool isChat MEMBER m_isChat NOTIFY argumentsChanged)
    // A course's free demo: a class of no course room, so no class chat.
    Q_PROPERTY(bool isDemo MEMBER m_isDemo NOTIFY argumentsChanged)
    Q_PROPERTY(bool isLive MEMBER m_isLive NOTIFY argumentsChanged)
    Q_PROPERTY(bool hasPdfs MEMBER m_hasPdfs NOTIFY argumentsChanged)
    Q_PROPERTY(bool hasTests MEMBER m_hasTests NOTIFY argumentsChanged)
    // The playback element's state (hasContentAhead, refreshPlaybackUrl).
    Q_PROPERTY(QObject *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool isPortrait READ isPortrait NOTIFY layoutChanged)
    Q_PROPERTY(bool isSidePanelShowing READ isSidePanelShowing NOTIFY layoutChanged)
    Q_PROPERTY(QString sidePanelTab READ sidePanelTab NOTIFY layoutChanged)
    Q_PROPERTY(QStringList sidePanelTabs READ sidePanelTabs NOTIFY layoutChanged)
    Q_PROPERTY(bool showChat READ showChat WRITE setShowChat NOTIFY layoutChanged)
    Q_PROPERTY(QString roomStatus READ roomStatusText NOTIFY roomChanged)
    Q_PROPERTY(bool hasBeenLive READ hasBeenLive NOTIFY roomChanged)
    Q_PROPERTY(QString roomMessage READ roomMessage NOTIFY roomChanged)
    Q_PROPERTY(bool isLeaving READ isLeaving NOTIFY leavingChanged)
    Q_PROPERTY(bool playbackDenied READ playbackDenied NOTIFY roomChanged)
    // The signed-in student's id, the empty text when unknown (the notes panel's owner).
    Q_PROPERTY(QString userId READ userId CONSTANT)
    // The chat field's text: one for the portrait chat and the side panel's,
    // so it survives layout and mode switches.
    Q_PROPERTY(QString composerText READ composerText WRITE setComposerText NOTIFY composerTextChanged)
    // The one voice-message player every audio bubble shows.
    Q_PROPERTY(bool voicePlaying READ voicePlaying NOTIFY voiceChanged)
    Q_PROPERTY(qint64 voiceDuration READ voiceDuration NOTIFY voiceChanged)
    Q_PROPERTY(qint64 voicePosition READ voicePosition NOTIFY voiceChanged)
    // How much of the window's bottom an on-screen keyboard covers, and whether
    // it covers any: the page lifts its chat above it and folds away the rows
    // over the chat list while it is up.
    Q_PROPERTY(qreal keyboardHeight READ keyboardHeight NOTIFY keyboardChanged)
    Q_PROPERTY(bool keyboardVisible READ keyboardVisible NOTIFY keyboardChanged)
    // The class offered as "Up next" (className, classId, isLive, thumbnail); empty for none.
    Q_PROPERTY(QVariantMap upNext READ upNext NOTIFY upNextChanged)
    // The PDFs the course attached to the class (the route's list).
    Q_PROPERTY(QVariant classPdfs READ classPdfsValue WRITE setClassPdfs NOTIFY pdfsChanged)
    Q_PROPERTY(QString courseName MEMBER m_courseName NOTIFY argumentsChanged)
    Q_PROPERTY(QDateTime classDate MEMBER m_classDate NOTIFY argumentsChanged)
    // The course's name as plain text, shown by the PDF viewers.
    Q_PROPERTY(QString courseLabel READ courseLabel NOTIFY argumentsChanged)
    // The class PDFs and the files shared in the room, and whether there are any.
    Q_PROPERTY(bool hasClassPdfs READ hasClassPdfs NOTIFY pdfsChanged)
    // {kind: "class"|"shared", index, title, subtitle}, class PDFs first.
    Q_PROPERTY(QVariantList pdfRows READ pdfRows NOTIFY pdfsChanged)
    // The addresses of the audio files shared in the room.
    Q_PROPERTY(QStringList sharedAudio READ sharedAudio NOTIFY pdfsChanged)
    // The PDF open beside the video: {url, title, pdfId, isDownloadable}; empty when closed.
    Q_PROPERTY(QVariantMap pdfPanel READ pdfPanel NOTIFY pdfPanelChanged)
    Q_PROPERTY(bool isPdfPanelOpen READ isPdfPanelOpen NOTIFY pdfPanelChanged)
    // A class PDF's address is being minted: the page takes no other tap.
    Q_PROPERTY(bool pdfMinting READ pdfMinting NOTIFY pdfMintingChanged)
public:
    // What the "Class PDF" tile does.
    enum class ClassPdfAction { openClassPdf, openSharedFile, openList };
    static ClassPdfAction classPdfAction(const QList<ClassPdf> &pdfs, const QList<MediaSocketMessageData> &media);
    // The rows of the PDF list (see pdfRows).
    static QVariantList pdfRowsFor(const QList<ClassPdf> &pdfs, const QList<MediaSocketMessageData> &media);
    // Whether the PDF sits beside the player (else below it) in a space of
    // this size, and the player column's width.
    Q_INVOKABLE static QVariantMap pdfSplit(double width, double height);
    static QString courseLabelFor(const QString &courseName);

    explicit VideoPlayerScreenState(QObject *parent = nullptr);
    // The chat pictures decoded for this page go with it.
    ~VideoPlayerScreenState() override;

    QObject *player() const { return m_player; }
    void setPlayer(QObject *player);
    bool isPortrait() const { return m_isPortrait; }
    bool isSidePanelShowing() const { return m_isSidePanelShowing; }
    QString sidePanelTab() const { return m_sidePanelTab; }
    QStringList sidePanelTabs() const;
    bool showChat() const { return m_showChat; }
    void setShowChat(bool show);
    std::optional<RoomStatus> roomStatus() const { return m_roomStatus; }
    QString roomStatusText() const;
    bool hasBeenLive() const { return m_hasBeenLive; }
    QString roomMessage() const;
    bool isLeaving() const { return m_isLeaving; }
    bool playbackDenied() const { return m_playbackDenied; }
    QString userId() const;
    bool urlRefreshPending() const { return m_urlRefreshPending; }
    std::optional<RoomStatus> deferredRoomStatus() const { return m_deferredRoomStatus; }

    qreal keyboardHeight() const { return m_keyboardHeight; }
    bool keyboardVisible() const { return m_keyboardHeight > 0; }
    // Fed by the input method on every change of its panel.
    void setKeyboardHeight(qreal height);

    QString composerText() const { return m_composerText; }
    void setComposerText(const QString &text);
    bool voicePlaying() const { return m_voicePlaying; }
    qint64 voiceDuration() const { return m_voiceDuration; }
    qint64 voicePosition() const { return m_voicePosition; }
    // Made on first use: most classes are watched without a voice message.
    VoicePlayer &voicePlayer();
    // Pauses what plays; otherwise plays the bubble's address.
    Q_INVOKABLE void toggleVoice(const QString &url);
    Q_INVOKABLE void seekVoice(qint64 positionMs);
    // Whether the chat list is on view in the current layout.
    bool chatShowing() const;

    // The route's list of next classes; only the first is offered.
    Q_INVOKABLE void setNextClassList(const QVariant &list);
    void setNextClass(std::optional<ClassListItem> next);
    QVariantMap upNext() const;

    // Sets the start-up values (chat segment for a live chat class).
    Q_INVOKABLE void begin();
    // Asks for the class room's state (open or closed, the student's ban);
    // a demo has no room to ask about.
    Q_INVOKABLE void loadRoomState();
    // After the first frame: opens the class's room and, for a live class,
    // records that the student joined it. A demo opens none.
    Q_INVOKABLE void startChat();
    // The page's identity, which owns the room it joined.
    quint64 roomOwner() const { return pageKey() ? pageKey() : quint64(quintptr(this)); }

    void classBegin() override {}
    void componentComplete() override { placeIn(this); }
    void onPageClosed() override { releaseRoom(); }
    // Watches the store's revision, status and mode; call once it is known.
    void listenTo(ChatProvider *provider);
    Q_INVOKABLE void listenToChat(QObject *provider);
    // The store notified: refresh the address, apply or hold back the status.
    void onChatChanged(int streamRevision, std::optional<RoomStatus> status);
    Q_INVOKABLE void onCaughtUp();
    Q_INVOKABLE void onPlaybackError(int status);
    Q_INVOKABLE void toggleScreenRotation();
    Q_INVOKABLE void applyPlayerMode(bool portrait);
    Q_INVOKABLE void setSidePanelShowing(bool showing);
    Q_INVOKABLE void selectSidePanelTab(const QString &tab);
    Q_INVOKABLE void markLeaving();
    Q_INVOKABLE static double sidePanelWidth(double windowWidth, double rightPadding = 0);
    Q_INVOKABLE static QString classTitle(const QString &className);
    Q_INVOKABLE static bool isYoutubeUrl(const QString &url);
    Q_INVOKABLE static QString watchUrl(const QString &url);
    // Starts minting the class's playback address so the element finds it ready.
    Q_INVOKABLE void prefetchPlayback();

    QVariant classPdfsValue() const;
    void setClassPdfs(const QVariant &list);
    void setClassPdfList(QList<ClassPdf> pdfs);
    const QList<ClassPdf> &classPdfList() const { return m_classPdfs; }
    QString courseLabel() const { return courseLabelFor(m_courseName); }
    bool hasClassPdfs() const;
    QVariantList pdfRows() const;
    QStringList sharedAudio() const;
    QVariantMap pdfPanel() const;
    bool isPdfPanelOpen() const { return m_pdfPanel.has_value(); }
    bool pdfMinting() const { return m_pdfMinting; }
    // The tile's tap: opens the one PDF there is and answers false, or
    // answers true when the page should show the list.
    Q_INVOKABLE bool onClassPdfTapped();
    // Opens the row of pdfRows.
    Q_INVOKABLE void openPdfRow(int row);
    // Mints the class PDF's address, then shows it beside the video or in
    // the full-screen reader.
    Q_INVOKABLE void openClassPdf(int index, bool fullScreen = false);
    Q_INVOKABLE void openSharedPdf(int sharedIndex);
    Q_INVOKABLE void closePdfPanel();
    // Closes the panel and reads its PDF full screen (a class PDF with a fresh address).
    Q_INVOKABLE void openPdfPanelFullScreen();

signals:
    void argumentsChanged();
    void playerChanged();
    void layoutChanged();
    void roomChanged();
    void leavingChanged();
    void scrollChatToEnd();
    void composerTextChanged();
    void voiceChanged();
    void upNextChanged();
    void keyboardChanged();
    void pdfsChanged();
    void pdfPanelChanged();
    void pdfMintingChanged();

private:
    bool playerHasContentAhead() const;
    void refreshPlaybackUrl();
    void applyRoomStatus(RoomStatus status);
    void setupAudioPlayer();
    void onChatListChanged();
    void readInputMethod();
    void onVoiceFailed(const QString &message);
    QList<MediaSocketMessageData> mediaList() const;
    QCoro::Task<> mintClassPdf(ClassPdf pdf, bool fullScreen);
    void showPdfPanel(bool isDownloadable, const QString &pdfId, const QString &url, const QString &title,
                      std::optional<ClassPdf> mintedFrom);
    void pushPdfViewer(const QString &url, const QString &title, bool allowDownload, const QString &pdfId,
                       std::optional<ClassPdf> mintedFrom);
    void setPdfMinting(bool minting);

    struct PdfPanel {
        QString url;
        QString title;
        QString pdfId;
        bool isDownloadable = false;
        // A class PDF: its full-screen reader mints a fresh address.
        std::optional<ClassPdf> classPdf;
    };

    QString m_classId;
    QString m_courseId;
    bool m_isChat = false;
    bool m_isDemo = false;
    bool m_isLive = false;
    bool m_hasPdfs = false;
    bool m_hasTests = false;
    QPointer<QObject> m_player;
    QPointer<ChatProvider> m_chat;
    bool m_isPortrait = true;
    bool m_isSidePanelShowing = false;
    QString m_sidePanelTab = QStringLiteral("notes");
    bool m_showChat = false;
    std::optional<RoomStatus> m_roomStatus;
    std::optional<RoomStatus> m_deferredRoomStatus;
    bool m_hasBeenLive = false;
    bool m_urlRefreshPending = false;
    int m_seenStreamRevision = 0;
    std::optional<QString> m_seenChatMode;
    bool m_isLeaving = false;
    bool m_playbackDenied = false;
    QString m_composerText;
    qsizetype m_seenChatCount = 0;
    VoicePlayer *m_voicePlayer = nullptr;
    bool m_voicePlaying = false;
    qint64 m_voiceDuration = 0;
    qint64 m_voicePosition = 0;
    std::optional<ClassListItem> m_upNext;
    qreal m_keyboardHeight = 0;
    QList<ClassPdf> m_classPdfs;
    QString m_courseName;
    QDateTime m_classDate;
    std::optional<PdfPanel> m_pdfPanel;
    bool m_restoreLandscapeAfterPdf = false;
    bool m_pdfMinting = false;
    bool m_roomReleased = false;

    void releaseRoom();
};
