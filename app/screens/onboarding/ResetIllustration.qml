import QtQuick
import QtQuick.Shapes
import Zolvani

// The reset illustration that doubles as the method picker: an open lock
// with a curved branch down to one node per offered method (the first at the
// left; one node alone is centred). The chosen node is highlighted in the
// accent colour with a check badge and its caption, its branch solid; the
// others' branches are dashed.
Item {
    id: art
    objectName: "reset_illustration"
    // PasswordResetFlow.Method values, in the order offered.
    property var methods: []
    property int chosen: -1
    property bool selectable: true
    signal picked(int method)

    readonly property real nodeSize: 56
    readonly property real lockSize: 52
    readonly property real columnWidth: Math.min(width / Math.max(1, methods.length), 170)
    implicitHeight: lockSize + 44 + nodeSize + 8 + 20 + 18
    height: implicitHeight

    function centreOf(index) {
        const n = Math.max(1, methods.length)
        const span = columnWidth * n
        return (width - span) / 2 + columnWidth * (index + 0.5)
    }

    Rectangle {
        id: lock
        objectName: "reset_lock"
        width: art.lockSize; height: art.lockSize; radius: width / 2
        x: (art.width - width) / 2
        color: LoginPalette.faded(LoginPalette.accent, 0.14)
        border.color: LoginPalette.faded(LoginPalette.accent, 0.5)
        Text {
            anchors.centerIn: parent
            text: "lock_open"
            font.family: "Material Icons Round"
            font.pixelSize: 26
            color: LoginPalette.deepAccent
        }
    }

    Repeater {
        model: art.methods
        delegate: Item {
            id: node
            required property int index
            required property int modelData
            readonly property bool isChosen: modelData === art.chosen
            readonly property bool isOtp: modelData === PasswordResetFlow.Otp
            objectName: isOtp ? "reset_method_otp" : "reset_method_email"
            readonly property real cx: art.centreOf(index)
            readonly property real nodeTop: art.lockSize + 44
            anchors.fill: parent

            // The branch from the lock's foot to the node's top.
            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeWidth: node.isChosen ? 2 : 1.5
                    strokeColor: node.isChosen ? LoginPalette.accent : LoginPalette.line
                    strokeStyle: node.isChosen ? ShapePath.SolidLine : ShapePath.DashLine
                    dashPattern: [4, 4]
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    startX: art.width / 2; startY: art.lockSize
                    PathCubic {
                        x: node.cx; y: node.nodeTop
                        control1X: art.width / 2; control1Y: art.lockSize + 30
                        control2X: node.cx; control2Y: node.nodeTop - 30
                    }
                }
            }

            Column {
                objectName: node.objectName + "_column"
                x: node.cx - width / 2
                y: node.nodeTop
                width: art.columnWidth
                spacing: 6
                Rectangle {
                    id: disc
                    objectName: node.objectName + "_disc"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: art.nodeSize; height: art.nodeSize; radius: width / 2
                    color: node.isChosen ? LoginPalette.faded(LoginPalette.accent, 0.16) : "transparent"
                    border.width: node.isChosen ? 2 : 1
                    border.color: node.isChosen ? LoginPalette.accent : LoginPalette.line
                    Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200 } }
                    Behavior on border.color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200 } }
                    Text {
                        anchors.centerIn: parent
                        text: node.isOtp ? "smartphone" : "mail"
                        font.family: "Material Icons Round"
                        font.pixelSize: 24
                        color: node.isChosen ? LoginPalette.deepAccent : LoginPalette.mutedInk
                    }
                    Rectangle {
                        objectName: node.objectName + "_check"
                        visible: node.isChosen
                        x: parent.width - width + 2; y: -2
                        width: 20; height: 20; radius: 10
                        color: LoginPalette.accent
                        border.color: LoginPalette.background
                        border.width: 2
                        Text {
                            anchors.centerIn: parent
                            text: "check"
                            font.family: "Material Icons Round"
                            font.pixelSize: 13
                            color: LoginPalette.background
                        }
                    }
                }
                Text {
                    objectName: node.objectName + "_label"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: node.isOtp ? "OTP on mobile" : "Password by email"
                    font.pixelSize: 13
                    font.weight: node.isChosen ? Font.Bold : Font.DemiBold
                    color: node.isChosen ? LoginPalette.ink : LoginPalette.mutedInk
                    elide: Text.ElideRight
                }
                Text {
                    objectName: node.objectName + "_caption"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: node.isChosen
                    text: node.isOtp ? "4-digit code by SMS" : "Sent to your registered email"
                    font.pixelSize: 11
                    color: LoginPalette.deepAccent
                    wrapMode: Text.WordWrap
                }
            }
            MouseArea {
                objectName: node.objectName + "_tap"
                x: node.cx - art.columnWidth / 2
                y: node.nodeTop
                width: art.columnWidth
                height: art.height - node.nodeTop
                enabled: art.selectable
                cursorShape: Qt.PointingHandCursor
                Accessible.role: Accessible.RadioButton
                Accessible.name: node.isOtp ? "OTP on mobile" : "Password by email"
                Accessible.checked: node.isChosen
                onClicked: art.picked(node.modelData)
            }
        }
    }
}
