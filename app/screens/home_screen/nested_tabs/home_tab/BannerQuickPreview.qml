import QtQuick
import QtQuick.Templates as T
import Zolvani

// The quick preview of a course banner over the whole window: the slides as
// short stories with a progress row, the course's tags, the language toggle
// and the free demo. Its state times the slides; this draws them. A tap on
// the left 35 % goes back, on the rest forward, a press holds the slide;
// arrow keys step, Escape closes, Tab reaches the buttons.
T.Popup {
    id: popup
    property BannerQuickPreviewState preview
    objectName: "quickPreviewDialog"
    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    // Where the keys were when it opened (its button on the banner's bar):
    // they go back there as it closes, before the preview goes with its
    // loader and takes the focused item along.
    property var keysKept
    onClosed: {
        ZvKit.giveKeysBack(popup, keysKept)
        if (preview) preview.close()
    }
    T.Overlay.modal: Item {}
    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: popup.AppTheme.reduceMotion ? 0 : 250; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.94; to: 1; duration: popup.AppTheme.reduceMotion ? 0 : 250; easing.type: Easing.OutCubic }
    }
    background: Rectangle { color: "#0E0D0B" }

    // The current slide's share of its 4.5 s.
    property real progress: 0
    NumberAnimation {
        id: progressRun
        target: popup; property: "progress"; to: 1
    }
    function restartProgress() {
        progressRun.stop()
        if (!preview) return
        if (popup.AppTheme.reduceMotion) { progress = 1; return }
        progress = 1 - preview.remainingMs / 4500
        if (preview.held) return
        progressRun.duration = preview.remainingMs
        progressRun.start()
    }
    Connections {
        target: popup.preview
        function onSlideChanged() { popup.restartProgress() }
        function onClosed() { popup.close() }
    }
    Component.onCompleted: {
        keysKept = ZvKit.keepKeys(popup, keysKept)
        restartProgress()
    }

    contentItem: FocusScope {
        objectName: "quickPreviewContent"
        focus: true
        Keys.onLeftPressed: popup.preview.previous()
        Keys.onRightPressed: popup.preview.next()

        CachedNetworkImage {
            y: 60
            width: parent.width
            height: parent.width / 0.684
            visible: popup.preview && popup.preview.image !== ""
            opacity: 0.45
            url: popup.preview ? popup.preview.image : ""
            fit: CachedNetworkImage.Cover
            boxWidth: width; boxHeight: height
            decodeWidth: 320
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#FF0E0D0B" }
                GradientStop { position: 0.11; color: "#1C0E0D0B" }
                GradientStop { position: 0.34; color: "#050E0D0B" }
                GradientStop { position: 0.6; color: "#CC0E0D0B" }
                GradientStop { position: 1; color: "#F20E0D0B" }
            }
        }

        // Taps and holds over the middle of the window; a vertical drag
        // scrolls the slide's list of teachers instead.
        MouseArea {
            objectName: "previewTapZones"
            anchors { fill: parent; topMargin: 70; bottomMargin: 80 }
            property real pressY: 0
            property real listStart: 0
            property bool dragged: false
            onPressed: mouse => { pressY = mouse.y; listStart = slideCard.people.contentY; dragged = false; popup.preview.hold() }
            onPositionChanged: mouse => {
                if (!dragged && Math.abs(mouse.y - pressY) > 8) dragged = true
                if (!dragged) return
                const list = slideCard.people
                const end = Math.max(0, list.contentHeight - list.height)
                list.contentY = Math.max(0, Math.min(end, listStart - (mouse.y - pressY)))
            }
            onReleased: popup.preview.release()
            onCanceled: popup.preview.release()
            // A hold is not a tap: lifting after it steps nowhere.
            onPressAndHold: {}
            onClicked: mouse => {
                if (dragged) return
                if (mouse.x < width * 0.35) popup.preview.previous(); else popup.preview.next()
            }
        }

        Row {
            id: progressRow
            objectName: "previewProgress"
            x: 14; y: 10
            width: parent.width - 28
            spacing: 4
            Repeater {
                model: popup.preview ? popup.preview.slides.length : 0
                delegate: Rectangle {
                    required property int index
                    width: (progressRow.width - progressRow.spacing * (popup.preview.slides.length - 1)) / popup.preview.slides.length
                    height: 3; radius: 2
                    color: "#4DFFFFFF"
                    Rectangle {
                        height: parent.height; radius: 2
                        color: "white"
                        width: parent.width * (index < popup.preview.index ? 1 : index > popup.preview.index ? 0 : popup.progress)
                    }
                }
            }
        }

        Item {
            id: header
            x: 14; y: 22
            width: parent.width - 28
            height: 48
            Column {
                anchors { left: parent.left; right: tools.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                Text {
                    width: parent.width
                    text: popup.preview ? popup.preview.title : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 14; font.bold: true
                    color: "white"
                }
                Text { text: "Quick preview"; font.family: "Poppins"; font.pixelSize: 11; color: "#B3FFFFFF" }
            }
            Row {
                id: tools
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 4
                LanguageToggle {
                    visible: popup.preview && popup.preview.hasEnglish
                    english: popup.preview ? popup.preview.english : false
                    onChosen: english => popup.preview.setEnglish(english)
                }
                BannerBarButton {
                    objectName: "closePreview"
                    width: 44; height: 44
                    label: "Close preview"
                    onTap: popup.preview.close()
                    Text { anchors.centerIn: parent; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 22; color: "white" }
                }
            }
        }

        Column {
            anchors { left: parent.left; right: parent.right; bottom: demoRow.visible ? demoRow.top : parent.bottom; margins: 14; bottomMargin: 16 }
            spacing: 10
            Flow {
                width: parent.width
                spacing: 6
                Repeater {
                    model: popup.preview ? popup.preview.tags : []
                    delegate: Rectangle {
                        required property string modelData
                        required property int index
                        height: 24; radius: 12
                        width: tagText.implicitWidth + 20
                        color: index === 0 ? "#38E9C77B" : "#D928241E"
                        border.width: 1
                        border.color: index === 0 ? "#59E9C77B" : "#29FFFFFF"
                        Text {
                            id: tagText
                            anchors.centerIn: parent
                            text: parent.modelData
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 11; font.bold: true; font.letterSpacing: 0.2
                            color: parent.index === 0 ? "#F4DA9E" : "white"
                        }
                    }
                }
            }
            SlideCard {
                id: slideCard
                objectName: "previewSlide"
                width: parent.width
                slide: popup.preview && popup.preview.slides.length > 0 ? popup.preview.slides[popup.preview.index] : null
            }
        }

        Item {
            id: demoRow
            visible: popup.preview !== null && popup.preview.hasDemo
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 20; bottomMargin: 16 }
            height: 48
            BannerBarButton {
                objectName: "previewFreeDemo"
                width: demoLabel.implicitWidth + 24; height: 48
                label: "Free demo"
                onTap: popup.preview.playDemo()
                Row {
                    id: demoLabel
                    anchors.centerIn: parent
                    spacing: 6
                    Text { text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 20; color: "#F0CF86"; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "Free demo"; font.family: "Poppins"; font.pixelSize: 14; font.bold: true; color: "#F0CF86"; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }

    // The description's language: Hindi and English halves, each a button.
    component LanguageToggle: Item {
        id: toggle
        property bool english: false
        signal chosen(bool english)
        width: 82; height: 44
        Rectangle {
            anchors.centerIn: parent
            width: 80; height: 30; radius: 15
            color: "transparent"
            border.width: 1; border.color: "#73FFFFFF"
            Row {
                anchors.centerIn: parent
                Repeater {
                    model: [{ text: "हि", english: false }, { text: "EN", english: true }]
                    delegate: Rectangle {
                        required property var modelData
                        width: 38; height: 24; radius: 12
                        color: toggle.english === modelData.english ? "white" : "transparent"
                        Behavior on color { ColorAnimation { duration: toggle.AppTheme.reduceMotion ? 0 : 200 } }
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData.text
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 12; font.bold: true
                            color: toggle.english === parent.modelData.english ? "#16140F" : "white"
                        }
                    }
                }
            }
        }
        Row {
            anchors.fill: parent
            BannerBarButton {
                objectName: "languageHindi"
                width: 41; height: 44
                label: "Description in Hindi"
                Accessible.checked: !toggle.english
                onTap: toggle.chosen(false)
            }
            BannerBarButton {
                objectName: "languageEnglish"
                width: 41; height: 44
                label: "Description in English"
                Accessible.checked: toggle.english
                onTap: toggle.chosen(true)
            }
        }
    }

    // One slide: icon and title, the person, headline, value, body, the
    // teachers and the facts.
    component SlideCard: Rectangle {
        id: card
        property var slide: null
        readonly property alias people: peopleList
        height: body.implicitHeight + 34
        radius: 22
        color: "#D112100D"
        border.width: 1; border.color: "#1FFFFFFF"
        Column {
            id: body
            x: 18; y: 18
            width: card.width - 36
            spacing: 8
            Row {
                spacing: 6
                Text { text: card.slide ? card.slide.icon : ""; font.family: "Material Icons Round"; font.pixelSize: 15; color: "#F0CF86" }
                Text { text: card.slide ? card.slide.title.toUpperCase() : ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.bold: true; font.letterSpacing: 1.3; color: "#F0CF86" }
            }
            Row {
                visible: card.slide !== null && card.slide.personName !== ""
                spacing: 14
                ZvAvatar { name: card.slide ? card.slide.personName : ""; size: 56 }
                Text { anchors.verticalCenter: parent.verticalCenter; text: card.slide ? card.slide.personName : ""; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 17; font.bold: true; color: "white" }
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: card.slide ? card.slide.headline : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 20; font.bold: true; color: "white"
            }
            Text {
                visible: text !== ""
                text: card.slide ? card.slide.value : ""
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 30; font.bold: true; color: "white"
            }
            Text {
                width: parent.width
                visible: text !== ""
                text: card.slide ? card.slide.body : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap; maximumLineCount: card.slide ? card.slide.bodyMaxLines : 4; elide: Text.ElideRight
                lineHeight: 1.4
                font.family: "Poppins"; font.pixelSize: 14; color: "#C7FFFFFF"
            }
            ListView {
                id: peopleList
                width: parent.width
                visible: count > 0
                height: Math.min(contentHeight, 180)
                clip: true
                model: card.slide ? card.slide.people : []
                delegate: Row {
                    required property var modelData
                    spacing: 12
                    topPadding: 8; bottomPadding: 8
                    ZvAvatar { name: modelData.name; size: 40 }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        Text { text: modelData.name; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 15; font.bold: true; color: "white" }
                        Text { visible: text !== ""; text: modelData.line; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; color: "#C7FFFFFF" }
                    }
                }
            }
            Repeater {
                model: card.slide ? card.slide.stats : []
                delegate: Item {
                    required property var modelData
                    width: body.width; height: 26
                    Text { anchors.verticalCenter: parent.verticalCenter; text: modelData.label; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; color: "#C7FFFFFF" }
                    Text { anchors { right: parent.right; verticalCenter: parent.verticalCenter } text: modelData.value; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 14; font.bold: true; color: "white" }
                }
            }
        }
    }
}
