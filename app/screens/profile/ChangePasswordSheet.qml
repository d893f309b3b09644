import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// A new password for the signed-in user; closes with true once it is set.
Column {
    id: body
    objectName: "changePasswordSheet"
    property var sheet
    width: parent ? parent.width : 360
    spacing: 0

    ChangePasswordSheetState {
        id: holder
        onUpdated: if (body.sheet) body.sheet.done(true)
    }

    ZvSheetHeader {
        width: parent.width
        title: "Change password"
        subtitle: "Use at least 6 characters, with no spaces."
        showClose: false
    }
    Item { width: 1; height: 12 }
    ZvFieldLabel { text: "New password" }
    Item { width: 1; height: 6 }
    Rectangle {
        width: parent.width
        height: 48
        radius: 12
        color: AppColors.containerColor
        border.color: field.activeFocus ? AppColors.accentBlue : AppColors.borderLight
        border.width: field.activeFocus ? 2 : 1
        C.TextField {
            id: field
            objectName: "changePasswordField"
            anchors { left: parent.left; leftMargin: 14; right: eye.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
            padding: 0
            focus: true
            echoMode: holder.obscured ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            placeholderText: "Enter new password"
            placeholderTextColor: AppColors.textTertiary
            color: AppColors.textPrimary
            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
            background: null
            onTextEdited: holder.text = text
            onAccepted: holder.save()
        }
        ZvIconButton {
            id: eye
            objectName: "changePasswordEye"
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            glyph: holder.obscured ? "visibility_off" : "visibility"
            label: holder.obscured ? "Show password" : "Hide password"
            onClicked: holder.toggleObscured()
        }
    }
    Item { width: 1; height: 10 }
    Row {
        id: meter
        width: parent.width
        spacing: 4
        Repeater {
            model: 3
            delegate: Rectangle {
                required property int index
                width: (meter.width - 2 * meter.spacing) / 3
                height: 3
                radius: 2
                color: index < holder.strength ? "#1E9E5A" : AppColors.withOpacity(AppColors.textSecondary, 0.2)
                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 160 } }
            }
        }
    }
    Item { width: 1; height: 6 }
    Text {
        objectName: "changePasswordStrength"
        width: parent.width
        text: holder.strengthLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
        color: AppColors.textSecondary
    }
    Item { width: 1; height: 8; visible: holder.error !== "" }
    Text {
        objectName: "changePasswordError"
        visible: holder.error !== ""
        width: parent.width
        text: holder.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
        color: "#E5484D"
    }
    Item { width: 1; height: 16 }
    ZvPrimaryButton {
        objectName: "changePasswordSave"
        width: parent.width
        label: holder.buttonLabel
        loading: holder.saving
        enabled: !holder.saving && !holder.hasProblem
        opacity: holder.hasProblem ? 0.35 : 1
        onTap: holder.save()
    }
    Item { width: 1; height: 4 }
    ZvSheetCancel { objectName: "changePasswordCancel" }
}
