import QtQuick
import QtQuick.Templates as T
import Zolvani

// The day's video, PDF, audio and quiz, as the state holder describes them.
Column {
    id: day
    property CurrentAffairsScreenState holder
    property var content: ({})
    property bool wide: false
    readonly property bool hasVideo: content.video !== undefined
    readonly property int actions: content.actions ?? 0
    readonly property real videoWidth: Math.floor((width - 10) * 0.58)
    readonly property real rowHeight: videoWidth * 9 / 16
    spacing: 10

    Text {
        text: day.content.heading ?? ""
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.ExtraBold
        color: AppColors.textPrimary
    }

    Component {
        id: videoCard
        T.AbstractButton {
            id: video
            objectName: "caVideoCard"
            property bool compact: true
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Play the current affairs video"
            TapKeys.onTapped: clicked()
            onClicked: day.holder.playDayVideo()
            background: Rectangle {
                radius: video.compact ? 14 : 16
                clip: true
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#12301F" }
                    GradientStop { position: 1; color: "#1E7A47" }
                }
                ExtendedNetworkImage {
                    anchors.fill: parent
                    visible: (day.content.video.thumbnailUrl ?? "") !== ""
                    url: day.content.video.thumbnailUrl ?? ""
                    fit: CachedNetworkImage.Cover
                    decodeWidth: Math.max(1, width)
                    errorComponent: Component { Item {} }
                }
            }
            contentItem: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: video.compact ? 40 : 52; height: width; radius: width / 2
                    color: "#FFD400"
                    Text {
                        anchors.centerIn: parent
                        text: "play_arrow"
                        font.family: "Material Icons Round"; font.pixelSize: video.compact ? 24 : 30
                        color: "#16140F"
                    }
                }
                Repeater {
                    model: [
                        { text: day.content.video.views, left: true },
                        { text: day.content.video.duration, left: false }
                    ]
                    Rectangle {
                        required property var modelData
                        visible: modelData.text !== ""
                        x: modelData.left ? 8 : parent.width - width - 8
                        y: parent.height - height - 8
                        height: 20; radius: 8
                        width: badge.implicitWidth + 12
                        color: Qt.rgba(0, 0, 0, 0.6)
                        Text {
                            id: badge
                            anchors.centerIn: parent
                            text: (parent.modelData.left ? "👁 " : "") + parent.modelData.text
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                            color: "white"
                        }
                    }
                }
            }
            ZvFocusRing { cornerRadius: 14 }
        }
    }

    Component {
        id: actionList
        Column {
            id: list
            property real actionHeight: 48
            property bool sideBySide: false
            spacing: 6
            Flow {
                width: list.width
                spacing: list.sideBySide ? 8 : 6
                readonly property int count: day.actions
                readonly property real cell: list.sideBySide ? (width - (count - 1) * 8) / Math.max(1, count) : width
                CaDayAction {
                    objectName: "caDayPdf"
                    visible: day.content.pdf !== undefined
                    width: parent.cell; height: list.actionHeight
                    mark: "PDF"; markIsGlyph: false
                    tint: "#E5484D"
                    title: "Daily PDF"
                    label: day.content.pdf ? day.content.pdf.label : ""
                    onTap: day.holder.openDayPdf()
                }
                CaDayAction {
                    objectName: "caDayAudio"
                    visible: day.content.audio !== undefined
                    width: parent.cell; height: list.actionHeight
                    mark: "headphones"
                    tint: "#1E7A47"
                    title: "Daily audio"
                    label: day.content.audio ? day.content.audio.label : ""
                    trailing: day.content.audio && day.content.audio.playing ? "pause" : "play_arrow"
                    onTap: day.holder.toggleDayAudio()
                }
                CaDayAction {
                    objectName: "caDayQuiz"
                    visible: day.content.quiz !== undefined
                    width: parent.cell; height: list.actionHeight
                    mark: "help_outline"
                    tint: "#C2552A"
                    title: day.content.quiz ? day.content.quiz.title : ""
                    label: day.content.quiz ? day.content.quiz.label : ""
                    dimmed: day.content.quiz ? day.content.quiz.locked : false
                    trailing: !day.content.quiz ? "" : day.content.quiz.locked ? "lock" : day.content.quiz.attempted ? "check_circle" : ""
                    onTap: day.holder.openDayQuiz()
                }
            }
        }
    }

    // Wide: the video card with its title, the watch button and round actions.
    Rectangle {
        objectName: "caWideVideoCard"
        visible: day.wide && day.hasVideo
        width: day.width
        height: visible ? Math.max(wideVideo.height, wideText.implicitHeight) + 32 : 0
        radius: 20
        color: AppColors.card
        border.color: AppColors.borderLight
        Loader {
            id: wideVideo
            x: 16; y: 16
            width: Math.max(200, Math.min(320, (day.width - 32) * 0.34))
            height: width * 9 / 16
            active: parent.visible
            sourceComponent: videoCard
        }
        Column {
            id: wideText
            x: wideVideo.x + wideVideo.width + 20
            y: 16
            width: parent.width - x - 16
            spacing: 14
            Text {
                width: parent.width
                text: day.content.wideTitle ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 19; font.weight: Font.Bold
                lineHeight: 1.3
                color: AppColors.textPrimary
            }
            Flow {
                width: parent.width
                spacing: 10
                T.AbstractButton {
                    objectName: "caWatch"
                    implicitHeight: 44
                    implicitWidth: watchRow.implicitWidth + 32
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "Watch"
                    TapKeys.onTapped: clicked()
                    onClicked: day.holder.playDayVideo()
                    background: Rectangle { radius: height / 2; color: "#E3261E" }
                    contentItem: Row {
                        id: watchRow
                        leftPadding: 16
                        spacing: 6
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 24; color: "white" }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "Watch"; font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold; color: "white" }
                    }
                    ZvFocusRing { cornerRadius: 22 }
                }
                CaRoundAction {
                    visible: day.content.pdf !== undefined
                    glyph: "PDF"
                    label: day.content.pdf ? day.content.pdf.label : ""
                    onTap: day.holder.openDayPdf()
                }
                CaRoundAction {
                    visible: day.content.audio !== undefined
                    glyph: day.content.audio && day.content.audio.playing ? "pause" : "headphones"
                    label: day.content.audio ? day.content.audio.label : ""
                    onTap: day.holder.toggleDayAudio()
                }
                CaRoundAction {
                    objectName: "caWideQuiz"
                    visible: day.content.quiz !== undefined
                    glyph: "help_outline"
                    label: day.content.quiz ? day.content.quiz.label : ""
                    dimmed: day.content.quiz ? day.content.quiz.locked : false
                    badge: !day.content.quiz ? "" : day.content.quiz.locked ? "lock" : day.content.quiz.attempted ? "check_circle" : ""
                    onTap: day.holder.openDayQuiz()
                }
            }
        }
    }

    // A video beside its actions, the video alone, or the actions in a row.
    Row {
        visible: !day.wide && day.hasVideo && day.actions > 0
        spacing: 10
        Loader {
            width: day.videoWidth; height: day.rowHeight
            active: parent.visible
            sourceComponent: videoCard
        }
        Loader {
            width: day.width - day.videoWidth - 10
            height: day.rowHeight
            active: parent.visible
            sourceComponent: actionList
            onLoaded: item.actionHeight = Qt.binding(() => (day.rowHeight - 12) / 3)
        }
    }
    Loader {
        visible: !day.wide && day.hasVideo && day.actions === 0
        active: visible
        width: day.width; height: day.width * 9 / 16
        sourceComponent: videoCard
        onLoaded: item.compact = false
    }
    Loader {
        visible: !day.hasVideo && day.actions > 0
        active: visible
        width: day.width; height: 48
        sourceComponent: actionList
        onLoaded: item.sideBySide = true
    }
}
