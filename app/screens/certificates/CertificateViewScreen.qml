import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// One issued certificate, large and zoomable, with its name, date and
// number; "Share" and "View PDF" below.
AccountPage {
    id: screen
    objectName: "certificateViewScreen"
    title: "Certificate"
    subtitle: holder.courseTitle
    property var certificate
    readonly property alias viewState: holder

    CertificateViewState { id: holder; objectName: "certificateViewState"; certificate: screen.certificate }

    body: Component {
        Item {
            Flickable {
                id: scroller
                anchors { top: parent.top; left: parent.left; right: parent.right; bottom: bar.top }
                contentHeight: column.implicitHeight + 32
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                C.ScrollBar.vertical: C.ScrollBar {}
                Column {
                    id: column
                    x: 16; y: 16
                    width: Math.min(scroller.width - 32, 900)
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10
                    CertificateFrame {
                        id: frame
                        objectName: "certificateFrame"
                        width: parent.width
                        cornerRadius: 14
                        // Zoomed up to five times by pinching or Ctrl and the wheel, panned by dragging.
                        Flickable {
                            id: zoom
                            objectName: "certificateZoom"
                            anchors.fill: parent
                            property real scale: 1
                            contentWidth: width * scale
                            contentHeight: height * scale
                            interactive: scale > 1
                            boundsBehavior: Flickable.StopAtBounds
                            function zoomTo(next, at) {
                                const s = Math.max(1, Math.min(5, next))
                                const ratio = s / scale
                                scale = s
                                contentX = Math.max(0, Math.min(contentWidth - width, (contentX + at.x) * ratio - at.x))
                                contentY = Math.max(0, Math.min(contentHeight - height, (contentY + at.y) * ratio - at.y))
                            }
                            CertificateNetworkImage {
                                width: zoom.contentWidth
                                height: zoom.contentHeight
                                url: holder.imageUrl
                            }
                            PinchHandler {
                                target: null
                                onActiveScaleChanged: zoom.zoomTo(zoom.scale * activeScale / (persistentScale || 1), centroid.position)
                            }
                            WheelHandler {
                                acceptedModifiers: Qt.ControlModifier
                                onWheel: event => zoom.zoomTo(zoom.scale * (event.angleDelta.y > 0 ? 1.25 : 0.8), point.position)
                            }
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "certificateName"
                        visible: holder.name !== ""
                        width: parent.width
                        text: holder.name
                        wrapMode: Text.Wrap
                        font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                    Text {
                        textFormat: Text.PlainText
                        visible: holder.completedText !== ""
                        text: holder.completedText
                        font.family: "Poppins"; font.pixelSize: 13
                        color: AppColors.textSecondary
                    }
                    TextEdit {
                        objectName: "certificateCode"
                        visible: holder.codeText !== ""
                        text: holder.codeText
                        readOnly: true
                        selectByMouse: true
                        font.family: "Poppins"; font.pixelSize: 13
                        color: AppColors.textSecondary
                    }
                }
            }
            Rectangle {
                id: bar
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: 72
                color: AppColors.surface
                Rectangle { width: parent.width; height: 1; color: AppColors.divider }
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    readonly property real half: (bar.width - 32 - 12) / 2
                    ZvSoftButton {
                        objectName: "certificateShare"
                        width: parent.half
                        glyph: "share"
                        label: holder.sharing ? "Sharing…" : "Share"
                        onTap: holder.share()
                    }
                    ZvPrimaryButton {
                        objectName: "certificateViewPdf"
                        width: parent.half
                        glyph: "picture_as_pdf"
                        label: "View PDF"
                        onTap: holder.openPdf()
                    }
                }
            }
        }
    }
}
