import QtQuick
import Zolvani

// The picker's content: the question and the two answer cards.
Column {
    id: picker
    property string screen
    property var sheet
    readonly property var texts: ZvTestsModeKit.pickerTexts(screen)
    width: parent ? parent.width : 360
    spacing: 0

    ZvSheetHeader {
        width: picker.width
        title: picker.texts.title
        subtitle: picker.texts.subtitle
        showClose: false
    }
    Item { width: 1; height: 16 }
    ZvTestsModeOption {
        objectName: "zvTestsModeOptionOld"
        width: picker.width
        glyph: "history"
        accent: AppColors.dark ? "#E8A500" : "#8A6420"
        title: picker.texts.oldTitle
        description: picker.texts.oldDescription
        onTap: if (picker.sheet) picker.sheet.done("old")
    }
    Item { width: 1; height: 10 }
    ZvTestsModeOption {
        objectName: "zvTestsModeOptionNew"
        width: picker.width
        glyph: "auto_awesome"
        accent: "#F53101"
        title: picker.texts.newTitle
        description: picker.texts.newDescription
        onTap: if (picker.sheet) picker.sheet.done("new")
    }
}
