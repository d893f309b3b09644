import QtQuick
import QtQuick.Templates as T
import Zolvani

// One exam of the picker: a white disc with the exam's logo (or its
// initial), ringed in amber and checked while selected. `item` null is the
// "All" entry with the product logo.
T.AbstractButton {
    id: emblem
    property var item: null
    property bool selected: false
    signal tap()
    readonly property string label: item ? (item.label || "") : "All"
    readonly property bool hasLogo: item !== null && !!item.logoUrl
    readonly property real discSize: selected ? 48 : 40
    readonly property real ringSize: selected ? 58 : 42

    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    onClicked: tap()
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    width: 74
    implicitWidth: 74
    implicitHeight: 58 + 4 + labelText.implicitHeight
    background: Item { }

    Component {
        id: fallbackMark
        Item {
            Image {
                visible: emblem.item === null
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                smooth: true
                source: emblem.item === null ? Utils.appLogo(AppColors.dark) : ""
            }
            Text {
                objectName: "zvExamEmblemMark"
                visible: emblem.item !== null
                anchors.centerIn: parent
                text: emblem.item !== null ? ZvExamPickerKit.markOf(emblem.item.label || "") : ""
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.ExtraBold
                color: "#8A6420"
            }
        }
    }

    contentItem: Item {
        Item {
            id: box
            width: 58; height: 58
            anchors.horizontalCenter: parent.horizontalCenter
            Rectangle {
                objectName: "zvExamEmblemRing"
                anchors.centerIn: parent
                width: emblem.ringSize; height: width; radius: width / 2
                color: "transparent"
                border.width: 2.5
                border.color: emblem.selected ? "#E8A500" : AppColors.withOpacity("#E8A500", 0)
                Behavior on width { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
                Behavior on border.color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
            }
            ZvSoftShadow {
                anchors.fill: disc
                anchors.margins: -reach
                color: AppColors.withOpacity("black", AppColors.dark ? 0.30 : 0.08)
                cornerRadius: disc.width / 2
                blur: 6
                dy: 2
            }
            Rectangle {
                id: disc
                objectName: "zvExamEmblemDisc"
                anchors.centerIn: parent
                width: emblem.discSize; height: width; radius: width / 2
                color: "white"
                Behavior on width { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
                Item {
                    anchors.fill: parent
                    anchors.margins: 0.08 * disc.width
                    clip: true
                    Loader {
                        anchors.fill: parent
                        active: emblem.hasLogo
                        sourceComponent: ExtendedNetworkImage {
                            id: logo
                            url: emblem.item.logoUrl
                            fit: CachedNetworkImage.Contain
                            decodeWidth: emblem.discSize; decodeHeight: emblem.discSize
                            loadingComponent: fallbackMark
                            errorComponent: fallbackMark
                            completedComponent: Component { ZvCirclePicture { picture: logo } }
                        }
                    }
                    Loader {
                        anchors.fill: parent
                        active: !emblem.hasLogo
                        sourceComponent: fallbackMark
                    }
                }
            }
            Rectangle {
                objectName: "zvExamEmblemCheck"
                visible: emblem.selected
                x: box.width - width; y: 0
                width: 18; height: 18; radius: 9
                color: "#E8A500"
                border.width: 1.5
                border.color: AppColors.dark ? "#1C1C1F" : "white"
                Text { anchors.centerIn: parent; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 11; color: "#16140F" }
            }
        }
        Text {
            id: labelText
            objectName: "zvExamEmblemLabel"
            y: 58 + 4
            width: parent.width
            text: emblem.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeight: 1.2
            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
            font.weight: emblem.selected ? Font.ExtraBold : Font.DemiBold
            color: emblem.selected ? AppColors.textPrimary : AppColors.textSecondary
        }
    }

    ZvFocusRing { cornerRadius: 14 }
}
