import QtQuick
import QtQuick.Shapes
import Zolvani

// The centred progress of a document download: a percentage ring, the byte
// counts and a bar; both run without a value while the size is unknown.
Item {
    id: view
    property var received: 0
    property var total: undefined
    property string label

    readonly property var progress: ZvAccountKit.downloadProgress(received, total)
    readonly property bool known: progress.known
    readonly property bool dark: AppColors.dark
    readonly property color mainText: dark ? "#F8FAFC" : "#0F172A"
    readonly property color secondaryText: dark ? "#94A3B8" : "#64748B"
    readonly property color track: dark ? "#263044" : "#E2E8F0"
    readonly property bool animate: !ThemeSettings.reduceMotion

    implicitWidth: column.implicitWidth + 64
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        anchors.centerIn: parent
        Item {
            objectName: "zvDownloadRing"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 68; height: 68
            ZvWindowShape {
                anchors.fill: parent
                sourceComponent: Shape {
                    ShapePath {
                        strokeColor: view.track; strokeWidth: 4; fillColor: "transparent"
                        PathAngleArc { centerX: 34; centerY: 34; radiusX: 32; radiusY: 32; startAngle: 0; sweepAngle: 360 }
                    }
                }
            }
            ZvWindowShape {
                anchors.fill: parent
                sourceComponent: Shape {
                    ShapePath {
                        strokeColor: "#FFD400"; strokeWidth: 4; fillColor: "transparent"
                        capStyle: view.known ? ShapePath.FlatCap : ShapePath.RoundCap
                        PathAngleArc {
                            centerX: 34; centerY: 34; radiusX: 32; radiusY: 32
                            startAngle: -90
                            sweepAngle: view.known ? 360 * view.progress.fraction : 90
                        }
                    }
                    RotationAnimator on rotation {
                        from: 0; to: 360; duration: 1200; loops: Animation.Infinite
                        running: !view.known && view.animate && view.OnScreen.shown
                    }
                    Binding on rotation { when: view.known; value: 0 }
                }
            }
            Text {
                objectName: "zvDownloadPercent"
                visible: view.known
                anchors.centerIn: parent
                text: view.progress.centreText
                font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                color: view.mainText
            }
            Text {
                objectName: "zvDownloadSymbol"
                visible: !view.known
                anchors.centerIn: parent
                text: "download"
                font.family: "Material Icons Round"; font.pixelSize: 24
                color: view.secondaryText
            }
        }
        Item { width: 1; height: 16 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.label
            font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.DemiBold
            color: view.mainText
        }
        Item { width: 1; height: 6 }
        Text {
            objectName: "zvDownloadBytes"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.progress.bytesText
            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Medium
            color: view.secondaryText
        }
        Item { width: 1; height: 20 }
        Rectangle {
            objectName: "zvDownloadBar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 220; height: 5; radius: 3
            color: view.track
            clip: true
            Rectangle {
                objectName: "zvDownloadBarFill"
                visible: view.known
                width: parent.width * view.progress.fraction
                height: parent.height; radius: 3
                color: "#FFD400"
            }
            // Without a size a segment runs along the track.
            Rectangle {
                id: runner
                objectName: "zvDownloadBarRunner"
                visible: !view.known
                width: parent.width * 0.3
                height: parent.height; radius: 3
                color: "#FFD400"
                x: 0
                NumberAnimation on x {
                    from: -runner.width; to: 220; duration: 1400; loops: Animation.Infinite
                    running: !view.known && view.animate && view.visible
                }
            }
        }
    }
}
