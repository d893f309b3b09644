import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// Claiming a course's certificate: the name to print, its live preview
// from the service, and the claim. The holder leaves the page itself for
// the viewer, or back with a message when there is nothing to claim.
AccountPage {
    id: screen
    objectName: "certificateClaimScreen"
    title: "Get certificate"
    subtitle: courseTitle
    property string courseId
    property string courseTitle
    readonly property alias cubit: holder

    CertificateClaimCubit {
        id: holder
        objectName: "certificateClaimCubit"
    }
    Component.onCompleted: holder.start(screen.courseId, screen.courseTitle)

    body: Component {
        Item {
            ZvSpinner {
                objectName: "certificateClaimSpinner"
                visible: holder.status === "loading" || holder.status === "issued" || holder.status === "closed"
                anchors.centerIn: parent
                size: 28
            }
            AccountEmptyState {
                objectName: "certificateClaimError"
                visible: holder.status === "error"
                anchors.centerIn: parent
                width: parent.width
                message: "Couldn't open your certificate. Check your connection and try again."
                action: Component {
                    ZvSoftButton {
                        objectName: "certificateClaimRetry"
                        width: 160
                        label: "Try again"
                        onTap: holder.retry()
                    }
                }
            }
            Item {
                id: form
                objectName: "certificateClaimForm"
                visible: holder.status === "ready"
                anchors.fill: parent
                onVisibleChanged: if (visible && field.text === "" && holder.name !== "") { field.filling = true; field.text = holder.name; field.filling = false }

                Flickable {
                    anchors { top: parent.top; left: parent.left; right: parent.right; bottom: bar.top }
                    contentHeight: column.implicitHeight + 32
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    C.ScrollBar.vertical: C.ScrollBar {}
                    Column {
                        id: column
                        x: (parent.width - width) / 2; y: 16
                        width: Math.min(form.width - 32, 760)
                        spacing: 12
                        CertificateFrame {
                            objectName: "certificateClaimPreview"
                            width: parent.width
                            cornerRadius: 14
                            CertificatePreviewImage {
                                id: previewImage
                                objectName: "certificateClaimPreviewImage"
                                anchors.fill: parent
                                visible: decoded
                                bytes: holder.preview
                            }
                            Column {
                                anchors.centerIn: parent
                                width: parent.width - 32
                                visible: !previewImage.decoded && !holder.previewLoading
                                spacing: 8
                                Text {
                                    textFormat: Text.PlainText
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: "workspace_premium"
                                    font.family: "Material Icons Round"; font.pixelSize: 40
                                    color: AppColors.textTertiary
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    objectName: "certificateClaimPreviewHint"
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    text: holder.previewFailed ? "Couldn't load the preview. Tap Preview to try again."
                                                               : "Type your name to see how your certificate will look."
                                    font.family: "Poppins"; font.pixelSize: 13
                                    color: AppColors.textSecondary
                                }
                            }
                            Rectangle {
                                anchors.fill: parent
                                visible: holder.previewLoading
                                color: previewImage.decoded ? Qt.rgba(AppColors.surface.r, AppColors.surface.g, AppColors.surface.b, 0.5) : "transparent"
                                ZvSpinner { anchors.centerIn: parent; size: 24 }
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: "Name on certificate"
                            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                            color: AppColors.textPrimary
                        }
                        Rectangle {
                            width: parent.width
                            height: 48
                            radius: 12
                            color: AppColors.containerColor
                            border.color: field.activeFocus ? AppColors.accentBlue : AppColors.borderLight
                            border.width: field.activeFocus ? 2 : 1
                            C.TextField {
                                id: field
                                objectName: "certificateClaimName"
                                property bool filling: false
                                anchors { left: parent.left; leftMargin: 14; right: previewButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                                padding: 0
                                enabled: !holder.claiming
                                placeholderText: "Your full name"
                                placeholderTextColor: AppColors.textTertiary
                                color: AppColors.textPrimary
                                font.family: "Poppins"; font.pixelSize: 14
                                maximumLength: 60
                                inputMethodHints: Qt.ImhNoPredictiveText
                                background: null
                                onTextEdited: holder.nameChanged(text)
                                onAccepted: holder.askPreview()
                            }
                            ZvSoftButton {
                                id: previewButton
                                objectName: "certificateClaimPreviewButton"
                                anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                                compact: true
                                label: "Preview"
                                enabled: !holder.claiming && !holder.previewLoading
                                onTap: holder.askPreview()
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "certificateClaimNameError"
                            visible: holder.nameError !== ""
                            width: parent.width
                            text: holder.nameError
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            font.family: "Poppins"; font.pixelSize: 12
                            color: AppColors.accentRed
                        }
                        Row {
                            width: parent.width
                            spacing: 8
                            Text {
                                textFormat: Text.PlainText
                                text: "info"
                                font.family: "Material Icons Round"; font.pixelSize: 16
                                color: AppColors.textTertiary
                            }
                            Text {
                                textFormat: Text.PlainText
                                width: parent.width - 24
                                wrapMode: Text.Wrap
                                text: "This name will be printed on your certificate and can't be changed later."
                                font.family: "Poppins"; font.pixelSize: 12
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
                Rectangle {
                    id: bar
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 74
                    color: AppColors.surface
                    Rectangle { width: parent.width; height: 1; color: AppColors.divider }
                    ZvPrimaryButton {
                        objectName: "certificateClaimButton"
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 32
                        height: 50
                        label: "Claim certificate"
                        loading: holder.claiming
                        Accessible.name: "Claim certificate"
                        onTap: holder.askClaim()
                    }
                }
            }
        }
    }
}
