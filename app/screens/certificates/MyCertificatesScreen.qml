import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The student's issued certificates; a row opens its viewer.
AccountPage {
    id: screen
    objectName: "myCertificatesScreen"
    title: "My certificates"
    property var certificates
    property var onLoaded
    readonly property alias cubit: holder

    MyCertificatesCubit { id: holder; objectName: "myCertificatesCubit" }
    Component.onCompleted: holder.start(screen.certificates, screen.onLoaded)

    body: Component {
        Item {
            ZvSpinner {
                objectName: "myCertificatesSpinner"
                visible: holder.count === 0 && holder.status === "loading"
                anchors.centerIn: parent
                size: 28
            }
            AccountEmptyState {
                objectName: "myCertificatesEmpty"
                visible: holder.count === 0 && holder.status !== "loading"
                anchors.centerIn: parent
                width: parent.width
                message: holder.status === "unavailable" ? "Certificates aren't available right now."
                       : holder.status === "error" ? "Couldn't load your certificates. Check your connection and try again."
                       : "No certificates yet. Finish a course to earn one."
                action: holder.status === "error" ? retry : null
                Component {
                    id: retry
                    ZvSoftButton {
                        objectName: "myCertificatesRetry"
                        width: 160
                        label: "Try again"
                        onTap: holder.reload()
                    }
                }
            }
            ListView {
                id: list
                objectName: "myCertificatesList"
                visible: holder.count > 0
                anchors { fill: parent; margins: 16 }
                spacing: 10
                clip: true
                boundsBehavior: Flickable.DragAndOvershootBounds
                keyNavigationEnabled: true
                activeFocusOnTab: true
                C.ScrollBar.vertical: C.ScrollBar {}
                // Pull down past the top to load again.
                onDragEnded: if (contentY < -70) holder.reload()
                model: KeyedRowsModel { rows: holder.rows }
                // The keyboard arrives on the first row; arrows move it.
                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                delegate: Rectangle {
                    id: card
                    required property var row
                    required property int index
                    objectName: "myCertificateRow_" + index
                    width: list.width
                    height: Math.max(thumb.height, texts.implicitHeight) + 24
                    radius: 14
                    color: AppColors.containerColor
                    border.color: activeFocus ? AppColors.accentBlue : AppColors.borderLight
                    border.width: activeFocus ? 2 : 1
                    TapKeys.onTapped: holder.open(card.index)
                    Accessible.role: Accessible.Button
                    Accessible.name: row.title
                    CertificateFrame {
                        id: thumb
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 96
                        cornerRadius: 8
                        CertificateNetworkImage { anchors.fill: parent; url: card.row.imageUrl }
                    }
                    Column {
                        id: texts
                        anchors { left: thumb.right; leftMargin: 12; right: chevron.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        spacing: 4
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: card.row.title
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                            color: AppColors.textPrimary
                        }
                        Text {
                            textFormat: Text.PlainText
                            visible: card.row.date !== ""
                            text: card.row.date
                            font.family: "Poppins"; font.pixelSize: 12
                            color: AppColors.textSecondary
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        id: chevron
                        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        text: "chevron_right"
                        font.family: "Material Icons Round"; font.pixelSize: 22
                        color: AppColors.textTertiary
                    }
                    TapHandler { onTapped: holder.open(card.index) }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }
}
