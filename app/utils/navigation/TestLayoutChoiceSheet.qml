import QtQuick
import QtQuick.Layouts
import Zolvani

// The two layouts a test can be taken in; a tap closes the sheet with the
// option's index (0: exam-screen layout, 1: classic layout).
ColumnLayout {
    id: body
    property var sheet
    property var texts: ({})
    spacing: 8

    ZvSheetHeader {
        Layout.fillWidth: true
        title: body.texts.title || ""
        subtitle: body.texts.subtitle || ""
        showClose: true
    }

    Repeater {
        model: [
            {title: body.texts.firstTitle || "", subtitle: body.texts.firstSubtitle || ""},
            {title: body.texts.secondTitle || "", subtitle: body.texts.secondSubtitle || ""}
        ]
        delegate: ZvListRow {
            required property var modelData
            required property int index
            objectName: "layoutChoice" + index
            Layout.fillWidth: true
            glyph: index === 0 ? "desktop_windows" : "view_list"
            isLast: index === 1
            title: modelData.title
            subtitle: modelData.subtitle
            onClicked: if (body.sheet) body.sheet.done(index)
        }
    }
}
