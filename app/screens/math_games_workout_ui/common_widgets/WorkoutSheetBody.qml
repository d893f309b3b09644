import QtQuick
import QtQuick.Layouts
import Zolvani

// The frame of a workout sheet: the title and a round close button, then
// the content, which closes the sheet through `finish(value)`.
Column {
    id: body
    objectName: "workoutSheet"
    property string title
    property Component inner
    property var innerProperties: ({})
    property QtObject sheet: null
    readonly property Item content: innerLoader.item
    function finish(value) { if (sheet) sheet.done(value) }
    function acceptAction() { if (content && typeof content.acceptAction === "function") content.acceptAction() }
    readonly property bool hasAcceptAction: !!content && typeof content.acceptAction === "function"
    // Whichever of content and properties arrives last.
    function applyProperties() {
        if (!innerLoader.item) return
        for (const k in innerProperties) innerLoader.item[k] = innerProperties[k]
    }
    onInnerPropertiesChanged: applyProperties()
    width: parent ? parent.width : 360
    spacing: 12
    onSheetChanged: if (sheet) sheet.surfaceColor = Qt.binding(function() { return AppColors.card })

    RowLayout {
        width: parent.width
        Text {
            objectName: "workoutSheetTitle"
            Layout.fillWidth: true
            text: body.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        ZvHeaderButton {
            objectName: "workoutSheetClose"
            property bool closesSheet: true
            semanticLabel: "Close"
            onTap: body.finish(undefined)
            Rectangle {
                anchors.centerIn: parent
                width: 32; height: 32; radius: 16
                color: WorkoutColors.surface2
                Text {
                    anchors.centerIn: parent
                    text: "close"
                    font.family: "Material Icons Round"; font.pixelSize: 18
                    color: AppColors.textPrimary
                }
            }
        }
    }
    Loader {
        id: innerLoader
        width: parent.width
        focus: true
        sourceComponent: body.inner
        onLoaded: {
            if ("frame" in item) item.frame = body
            body.applyProperties()
        }
    }
}
