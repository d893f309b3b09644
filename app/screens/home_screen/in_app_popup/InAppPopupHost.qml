import QtQuick
import Zolvani

// Takes no room: after its first frame it asks once per run for the banner
// of its place ("home", "courses", "zvTests", "ebooks") and shows it in a
// sheet when the service has one.
Item {
    id: host
    objectName: "inAppPopupHost"
    property string page
    // The asking page's route key, when the page is a route of its own.
    property var routeKey: 0
    width: 0
    height: 0

    Component.onCompleted: Qt.callLater(function() {
        if (host.page !== "") InAppPopup.showOnce(host, host.page, host.routeKey)
    })
    Connections {
        target: InAppPopup
        function onBannerReady(context, banner) {
            if (context !== host) return
            // The sheet itself is clear: the close button floats above the body.
            const sheet = ZvSheets.show(host, body, {banner: banner}, {})
            sheet.surfaceColor = "transparent"
        }
    }
    Component {
        id: body
        InAppNotificationHomeDialog {}
    }
}
