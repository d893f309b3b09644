import QtQuick
import QtQuick.Templates as T
import Zolvani

// The content language of current affairs: one row per language, the
// selected one in amber.
Rectangle {
    id: screen
    objectName: "changeLanguageScreen"
    color: AppColors.surface
    focus: true

    ChangeLanguageState { id: language }

    ZvAppHeader {
        id: header
        width: parent.width
        title: "Change language"
        subtitle: "Used for Current Affairs"
        onBack: AppRouter.maybePop()
    }

    ListView {
        id: rows
        objectName: "languageRows"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom
                  leftMargin: 18; rightMargin: 18; topMargin: 8 }
        spacing: 10
        clip: true
        focus: true
        interactive: contentHeight > height
        bottomMargin: 32
        model: language.languages
        Accessible.role: Accessible.List
        delegate: T.AbstractButton {
            id: row
            required property var modelData
            required property int index
            readonly property bool chosen: language.selected === index
            objectName: "languageRow" + index
            width: ListView.view.width
            implicitHeight: 74
            focus: index === language.selected
            focusPolicy: Qt.StrongFocus
            checkable: false
            Accessible.role: Accessible.RadioButton
            Accessible.checked: chosen
            Accessible.name: modelData.spoken
            TapKeys.onTapped: clicked()
            onClicked: language.pick(index)
            background: Rectangle {
                radius: 16
                color: row.chosen ? (AppColors.dark ? "#2A2412" : "#FFFBEA") : AppColors.containerColor
                border.width: row.chosen ? 2 : 1.5
                border.color: row.chosen ? "#E8A500" : AppColors.borderLight
                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200 } }
                Behavior on border.color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200 } }
            }
            contentItem: Item {
                Column {
                    anchors { left: parent.left; leftMargin: 16; right: mark.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Text {
                        width: parent.width
                        text: row.modelData.label
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
                        color: AppColors.textPrimary
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: row.modelData.description
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
                        color: AppColors.textSecondary
                        elide: Text.ElideRight
                    }
                }
                Rectangle {
                    id: mark
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    width: 22; height: 22; radius: 11
                    color: "transparent"
                    border.width: row.chosen ? 7 : 2
                    border.color: row.chosen ? "#E8A500" : AppColors.textTertiary
                    Behavior on border.color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200 } }
                }
            }
            ZvFocusRing { cornerRadius: 16 }
        }
        footer: Text {
            width: rows.width
            topPadding: 18
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "The rest of the app is in English. Class videos stay in the language the teacher records them in."
            font.family: "Poppins"; font.pixelSize: 10.5 * AppTheme.textScale
            color: AppColors.textTertiary
        }
    }
}
