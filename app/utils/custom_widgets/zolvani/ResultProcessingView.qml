import QtQuick
import QtQuick.Templates as T
import Zolvani

// What result and solution screens show while the service is still
// computing them: an hourglass, the service's explanation and "Check again".
Flickable {
    id: view
    objectName: "resultProcessingView"
    // The service's explanation; blank shows the standard line.
    property string message
    signal retry()
    readonly property string shownMessage: message.trim() === "" ? "Please wait, the data is being processed"
                                                                 : message.trim()

    contentWidth: width
    contentHeight: Math.max(height, column.height + 48)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        objectName: "resultProcessingColumn"
        width: Math.min(420, Math.max(0, view.width - 64))
        x: (view.width - width) / 2
        y: Math.max(24, (view.contentHeight - height) / 2)

        Rectangle {
            objectName: "resultProcessingIcon"
            x: (column.width - width) / 2
            width: 72; height: 72; radius: 36
            color: view.AppColors.tintAmber
            Text {
                anchors.centerIn: parent
                text: "hourglass_top"
                font.family: "Material Icons Round"
                font.pixelSize: 36
                color: "#EA9100"
            }
        }
        Item { width: 1; height: 20 }
        Text {
            objectName: "resultProcessingTitle"
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Still being prepared"
            font.pixelSize: 18 * view.AppTheme.textScale
            font.weight: Font.ExtraBold
            color: view.AppColors.textPrimary
        }
        Item { width: 1; height: 10 }
        Text {
            objectName: "resultProcessingMessage"
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: view.shownMessage
            font.pixelSize: 14 * view.AppTheme.textScale
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.4
            color: view.AppColors.textSecondary
        }
        Item { width: 1; height: 6 }
        Text {
            objectName: "resultProcessingNote"
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "This can take a while after a test closes. Please check back in some time."
            font.pixelSize: 12 * view.AppTheme.textScale
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.4
            color: view.AppColors.textTertiary
        }
        Item { width: 1; height: 22 }
        T.AbstractButton {
            id: again
            objectName: "resultProcessingRetry"
            x: (column.width - width) / 2
            leftPadding: 22; rightPadding: 22; topPadding: 12; bottomPadding: 12
            implicitWidth: leftPadding + rightPadding + row.implicitWidth
            implicitHeight: topPadding + bottomPadding + row.implicitHeight
            text: "Check again"
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: text
            TapKeys.onTapped: clicked()
            onClicked: view.retry()
            background: Rectangle { radius: 10; color: again.down ? "#0E1630" : "#151F42" }
            contentItem: Row {
                id: row
                spacing: 8
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "refresh"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "#FFFFFF"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: again.text; font.pixelSize: 14 * view.AppTheme.textScale; font.weight: Font.Bold
                    color: "#FFFFFF"
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            ZvFocusRing { cornerRadius: 10 }
        }
    }
}
