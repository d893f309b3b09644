import QtQuick
import QtQuick.Templates as T
import QtMultimedia
import Zolvani

// Scans a friend's room code with the camera and closes with its text; when
// the camera may not be used, says why and offers the way to allow it.
Rectangle {
    id: screen
    objectName: "qrScannerScreen"
    readonly property alias scannerState: holder
    readonly property bool live: holder.view === "scanner"
    color: live ? "black" : AppColors.surface
    focus: true
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()

    QrScannerState {
        id: holder
        objectName: "qrScannerState"
    }

    QrScanner {
        id: scanner
        objectName: "qrScanner"
        active: screen.live && !holder.scanned
        videoSink: cameraView.item ? cameraView.item.sink : null
        onDetected: codes => holder.codesDetected(codes)
    }

    CommonAppBar {
        id: header
        width: parent.width
        z: 2
        title: "Scan room code"
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        WorkoutLoader {
            objectName: "qrScannerLoader"
            visible: holder.view === "loading"
        }

        // The preview only with a device to show: a capture session without
        // one can hang the media backend as it is torn down.
        MediaDevices { id: devices }
        Loader {
            id: cameraView
            anchors.fill: parent
            active: screen.live && devices.videoInputs.length > 0
            sourceComponent: Item {
                readonly property alias sink: output.videoSink
                CaptureSession {
                    camera: Camera { active: true }
                    videoOutput: output
                }
                VideoOutput {
                    id: output
                    anchors.fill: parent
                    fillMode: VideoOutput.PreserveAspectCrop
                }
            }
        }

        Rectangle {
            objectName: "qrScannerFrame"
            visible: screen.live
            anchors.centerIn: parent
            width: 250; height: 250
            radius: 20
            color: "transparent"
            border { width: 3; color: "#FFD400" }
        }
        Text {
            visible: screen.live
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 }
            text: "Align the QR code within the frame"
            font.family: "Poppins"; font.pixelSize: 14
            color: Qt.rgba(1, 1, 1, 0.7)
        }

        Column {
            objectName: "qrScannerFallback"
            readonly property bool disabled: holder.view === "disabled"
            visible: holder.view === "disabled" || holder.view === "required"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 14
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64; height: 64; radius: 32
                color: AppColors.softBg
                Text {
                    anchors.centerIn: parent
                    text: parent.parent.disabled ? "photo_camera" : "no_photography"
                    font.family: "Material Icons Round"; font.pixelSize: 30
                    color: AppColors.textSecondary
                }
            }
            Text {
                objectName: "qrScannerFallbackTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: parent.disabled ? "Camera Access Disabled" : "Camera Permission Required"
                font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                color: AppColors.textPrimary
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: parent.disabled
                      ? "You have permanently denied camera access. Please open your device settings and allow camera access to scan room codes."
                      : "We need access to your camera so you can scan your friend's room code."
                font.family: "Poppins"; font.pixelSize: 14
                color: AppColors.textSecondary
                wrapMode: Text.Wrap
            }
            ZvPrimaryButton {
                id: fallbackButton
                objectName: "qrScannerFallbackButton"
                anchors.horizontalCenter: parent.horizontalCenter
                label: parent.disabled ? "Open Settings" : "Allow Camera"
                focus: parent.visible
                onTap: parent.disabled ? holder.openSettings() : holder.allowCamera()
            }
        }
    }
}
