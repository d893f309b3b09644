import QtQuick
import Zolvani

// What a tab shows of its list: a spinner, the error with its retry, the
// empty notice, or the cards.
Item {
    id: area
    property var model: null
    property string emptyIcon: "article"
    property string emptyText
    signal retry()

    ZvSpinner { anchors.centerIn: parent; visible: area.model.loading }
    EditorialMessage {
        objectName: "editorialListError"
        anchors.centerIn: parent
        visible: !area.model.loading && area.model.errorText !== ""
        icon: "cloud_off"
        text: "Couldn't load the editorials."
        canRetry: true
        onRetry: area.retry()
    }
    EditorialMessage {
        objectName: "editorialListEmpty"
        anchors.centerIn: parent
        visible: !area.model.loading && area.model.errorText === "" && area.model.count === 0
        icon: area.emptyIcon
        text: area.emptyText
    }
    EditorialCardList {
        anchors.fill: parent
        visible: !area.model.loading && area.model.count > 0
        model: area.model
    }
}
