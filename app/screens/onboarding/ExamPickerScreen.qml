import QtQuick
import QtQuick.Controls
import Zolvani

// Which exams the student prepares for: grouped chips with a search, one
// group open at a time; after sign-up the picks are saved, from the profile
// editor they are handed back.
Rectangle {
    id: screen
    objectName: "ExamPickerScreen"
    property bool editing: false
    property var preselected: []
    readonly property bool wide: width >= 840
    color: LoginPalette.background

    ExamPickerState {
        id: picker
        editing: screen.editing
        preselected: screen.preselected
    }
    Component.onCompleted: picker.load()

    // During sign-up there is no way back.
    PopScope { canPop: screen.editing }

    component Glyph: Rectangle {
        property string icon
        property color tint: LoginPalette.accent
        property real size: 28
        width: size; height: size; radius: size / 2
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.14)
        Text {
            anchors.centerIn: parent
            text: parent.icon
            font.family: "Material Icons Round"
            font.pixelSize: parent.size * 0.6
            color: parent.tint
        }
    }

    component OrbitHeader: Item {
        implicitWidth: 200
        implicitHeight: 150
        LoginSeal { anchors.centerIn: parent; diameter: 84 }
        Repeater {
            model: picker.cornerBadges
            Item {
                required property int index
                required property var modelData
                readonly property bool active: modelData.pickedCount > 0
                objectName: "exam_picker_corner_" + index
                width: active ? 44 : 36; height: width
                Behavior on width { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
                x: (index % 2 === 0 ? 10 : parent.width - 10 - width)
                y: (index < 2 ? 6 : parent.height - 6 - height)
                opacity: active ? 1 : 0.6
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: LoginPalette.dark ? "#1C1813" : "#FFFFFF"
                    border.width: parent.active ? 2 : 1
                    border.color: parent.active ? LoginPalette.ink : LoginPalette.line
                }
                Glyph { anchors.centerIn: parent; icon: modelData.glyph; tint: modelData.glyphColor; size: parent.width - 10 }
                Rectangle {
                    visible: modelData.pickedCount > 1
                    anchors.right: parent.right; anchors.top: parent.top
                    anchors.rightMargin: -8; anchors.topMargin: -4
                    width: plus.implicitWidth + 8; height: 16; radius: 8
                    color: LoginPalette.ink
                    Text { id: plus; anchors.centerIn: parent; text: "+" + modelData.pickedCount; textFormat: Text.PlainText; font.pixelSize: 10; font.bold: true; color: LoginPalette.background }
                }
            }
        }
    }

    component Heading: Text {
        text: "Which exams are you preparing for?"
        font.pixelSize: 24
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 12
        color: LoginPalette.ink
        horizontalAlignment: Text.AlignHCenter
    }

    component SearchField: Rectangle {
        implicitHeight: 46
        radius: 23
        color: LoginPalette.dark ? LoginPalette.faded(LoginPalette.line, 0.28) : "#F1F2F4"
        TextField {
            id: search
            objectName: "exam_picker_search"
            anchors.left: parent.left; anchors.leftMargin: 16
            anchors.right: clear.left
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: "Search exams"
            placeholderTextColor: LoginPalette.mutedInk
            color: LoginPalette.ink
            font.pixelSize: 15
            background: Item {}
            text: picker.query
            onTextChanged: picker.query = text
        }
        AbstractButton {
            id: clear
            objectName: "exam_picker_clear"
            visible: picker.query !== ""
            anchors.right: parent.right; anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? 32 : 0; height: 32
            ToolTip.text: "Clear"
            contentItem: Text { text: "✕"; color: LoginPalette.mutedInk; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            onClicked: picker.query = ""
        }
    }

    component GroupList: Column {
        spacing: 0
        Repeater {
            model: picker.groups
            Column {
                id: section
                required property var modelData
                required property int index
                width: parent.width
                Rectangle { visible: section.index > 0; width: parent.width; height: 1; color: LoginPalette.faded(LoginPalette.line, 0.5) }
                AbstractButton {
                    objectName: "exam_group_" + section.modelData.id
                    width: parent.width
                    implicitHeight: 56
                    enabled: section.modelData.tappable
                    contentItem: Row {
                        spacing: 12
                        // The main category's own picture when it has one, else its group's glyph.
                        Glyph {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: groupImage.visible ? "" : section.modelData.glyph
                            tint: section.modelData.glyphColor
                            size: 32
                            clip: true
                            CachedNetworkImage {
                                id: groupImage
                                anchors.fill: parent
                                url: section.modelData.image
                                fit: CachedNetworkImage.Cover
                                boxWidth: 32
                                boxHeight: 32
                                visible: status === CachedNetworkImage.Ready
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 120
                            text: section.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 16; font.bold: true
                            color: LoginPalette.ink
                        }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: section.modelData.total; textFormat: Text.PlainText; color: LoginPalette.mutedInk; font.pixelSize: 13 }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: section.modelData.open ? "▾" : "▸"; textFormat: Text.PlainText; color: LoginPalette.mutedInk; font.pixelSize: 16 }
                    }
                    onClicked: picker.toggleGroup(section.modelData.id)
                }
                Item {
                    width: parent.width
                    height: section.modelData.open ? chips.implicitHeight + 12 : 0
                    clip: true
                    Behavior on height { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
                    Flow {
                        id: chips
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: section.modelData.exams
                            AbstractButton {
                                id: chip
                                required property var modelData
                                objectName: "exam_chip_" + modelData.id
                                checkable: false
                                Accessible.role: Accessible.Button
                                Accessible.checked: modelData.picked
                                implicitHeight: 36
                                leftPadding: 4
                                rightPadding: 14
                                implicitWidth: chipRow.implicitWidth + leftPadding + rightPadding
                                background: Rectangle {
                                    radius: 18
                                    color: chip.modelData.picked ? LoginPalette.ink : (LoginPalette.dark ? LoginPalette.faded(LoginPalette.line, 0.28) : "#F1F2F4")
                                    Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200 } }
                                }
                                contentItem: Row {
                                    id: chipRow
                                    spacing: 6
                                    Rectangle {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 28; height: 28; radius: 14
                                        color: LoginPalette.dark ? "#1C1813" : "#FFFFFF"
                                        clip: true
                                        CachedNetworkImage {
                                            id: chipLogo
                                            anchors.fill: parent
                                            url: chip.modelData.logo
                                            fit: CachedNetworkImage.Cover
                                            boxWidth: 28
                                            boxHeight: 28
                                            visible: status === CachedNetworkImage.Ready
                                        }
                                        Glyph {
                                            anchors.centerIn: parent
                                            visible: !chipLogo.visible
                                            icon: section.modelData.glyph
                                            tint: section.modelData.glyphColor
                                            size: 24
                                        }
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: chip.modelData.name
                                        textFormat: Text.PlainText
                                        font.pixelSize: 14
                                        color: chip.modelData.picked ? LoginPalette.background : LoginPalette.ink
                                    }
                                    Text {
                                        visible: chip.modelData.picked
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "✓"
                                        font.pixelSize: 14; font.bold: true
                                        color: LoginPalette.background
                                    }
                                }
                                onClicked: picker.toggleExam(chip.modelData.id)
                            }
                        }
                    }
                }
            }
        }
        Text {
            objectName: "exam_picker_no_match"
            visible: picker.noMatchText !== ""
            width: parent.width
            topPadding: 24
            horizontalAlignment: Text.AlignHCenter
            text: picker.noMatchText
            textFormat: Text.PlainText
            color: LoginPalette.mutedInk
            font.pixelSize: 14
        }
    }

    component LoadingOrError: Column {
        spacing: 12
        ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; size: 32; color: LoginPalette.mutedInk; visible: !picker.loadFailed }
        Text { anchors.horizontalCenter: parent.horizontalCenter; visible: picker.loadFailed; text: "wifi_off"; font.family: "Material Icons Round"; font.pixelSize: 40; color: LoginPalette.mutedInk }
        Text { anchors.horizontalCenter: parent.horizontalCenter; visible: picker.loadFailed; text: "Couldn't load the exam list"; color: LoginPalette.ink; font.pixelSize: 15 }
        LoginPrimaryButton { objectName: "exam_picker_retry"; anchors.horizontalCenter: parent.horizontalCenter; visible: picker.loadFailed; text: "Retry"; onActivated: picker.load() }
        LoginTextButton { objectName: "exam_picker_skip"; anchors.horizontalCenter: parent.horizontalCenter; visible: picker.loadFailed && !screen.editing; text: "Skip for now"; onClicked: picker.skip() }
    }

    component ContinueButton: LoginPrimaryButton {
        objectName: "exam_picker_continue"
        text: screen.editing ? "Save exams" : "Continue"
        busy: picker.saving
        hasAction: picker.canContinue
        onActivated: { screen.forceActiveFocus(); picker.continueTapped() }
    }

    // Wide: the header pane at the left, the list and its footer at the right.
    Row {
        visible: screen.wide
        anchors.fill: parent
        Item {
            id: leftPane
            width: Math.max(320, Math.min(440, screen.width * 0.38))
            height: parent.height
            Column {
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 16
                OrbitHeader { anchors.horizontalCenter: parent.horizontalCenter }
                Heading { width: parent.width }
                Text { objectName: "exam_picker_hint_wide"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Pick as many exams as you like."; color: LoginPalette.mutedInk; font.pixelSize: 14 }
                ZolvaniWordmark { anchors.horizontalCenter: parent.horizontalCenter }
            }
        }
        Rectangle { width: 1; height: parent.height; color: LoginPalette.faded(LoginPalette.line, 0.5) }
        Item {
            width: screen.width - leftPane.width - 1
            height: parent.height
            Flickable {
                anchors.top: parent.top
                anchors.bottom: wideFooter.top
                width: parent.width
                contentHeight: wideColumn.implicitHeight + 48
                clip: true
                Column {
                    id: wideColumn
                    y: 24
                    x: (parent.width - width) / 2
                    width: Math.min(720, parent.width - 48)
                    spacing: 16
                    SearchField { width: parent.width; visible: picker.loaded }
                    GroupList { width: parent.width; visible: picker.loaded }
                    LoadingOrError { width: parent.width; visible: !picker.loaded }
                }
            }
            Item {
                id: wideFooter
                anchors.bottom: parent.bottom
                width: parent.width
                height: 88
                ContinueButton { anchors.centerIn: parent; width: Math.max(240, Math.min(360, parent.width - 48)) }
            }
        }
    }

    // Narrow: one centred column over a compact footer.
    Item {
        visible: !screen.wide
        anchors.fill: parent
        Flickable {
            anchors.top: parent.top
            anchors.bottom: narrowFooter.top
            width: parent.width
            contentHeight: narrowColumn.implicitHeight + 48
            clip: true
            Column {
                id: narrowColumn
                y: 24
                x: (parent.width - width) / 2
                width: Math.min(640, parent.width - 40)
                spacing: 16
                OrbitHeader { anchors.horizontalCenter: parent.horizontalCenter }
                Heading { width: parent.width }
                SearchField { width: parent.width; visible: picker.loaded }
                GroupList { width: parent.width; visible: picker.loaded }
                LoadingOrError { width: parent.width; visible: !picker.loaded }
            }
        }
        Column {
            id: narrowFooter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            x: 20
            width: parent.width - 40
            spacing: 8
            Text { objectName: "exam_picker_hint_compact"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "Pick as many exams as you like."; color: LoginPalette.mutedInk; font.pixelSize: 13 }
            ContinueButton { width: parent.width }
        }
    }

    AbstractButton {
        objectName: "exam_picker_close"
        visible: screen.editing
        anchors.top: parent.top; anchors.right: parent.right; anchors.margins: 12
        width: 40; height: 40
        ToolTip.text: "Close"
        background: Rectangle { radius: 20; color: LoginPalette.dark ? LoginPalette.faded(LoginPalette.line, 0.28) : "#F1F2F4" }
        contentItem: Text { text: "✕"; color: LoginPalette.ink; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        onClicked: picker.close()
    }
}
