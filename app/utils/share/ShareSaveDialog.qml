import QtQuick
import QtQuick.Dialogs
import Zolvani

// Where a shared picture is saved; the answer goes back to the share dialog.
FileDialog {
    id: dialog
    objectName: "shareSaveDialog"
    property int ticket: 0
    title: "Save image"
    fileMode: FileDialog.SaveFile
    nameFilters: ["Images (*.png *.jpg *.jpeg *.webp *.gif)"]

    function ask(ticket, folder, suggested) {
        dialog.ticket = ticket
        dialog.currentFolder = folder
        dialog.selectedFile = suggested
        dialog.open()
    }
    onAccepted: ShareDialog.saveTo(ticket, selectedFile)
    onRejected: ShareDialog.saveTo(ticket, "")
}
