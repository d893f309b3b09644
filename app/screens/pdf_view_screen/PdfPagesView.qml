import QtQuick
import QtQuick.Pdf
import Zolvani

// A PDF file as a scrollable, zoomable column of pages. What it may keep and
// how it looks come from `params`; it reports itself to `guard`'s controller
// and follows its requests. Page images exist only for the pages that
// PdfPageLayout keeps in its window.
Item {
    id: root
    objectName: "pdfPagesView"

    property url source
    property PdfViewerMemoryGuard guard
    property PdfViewerParams params: guard ? guard.params : null
    readonly property PdfViewerController controller: guard ? guard.controller : null
    readonly property bool ready: pdfDoc.status === PdfDocument.Ready && layout.pageCount > 0
                                  && flick.width > 0 && flick.height > 0
    readonly property bool failed: pdfDoc.status === PdfDocument.Error
    readonly property alias zoom: flick.zoom
    readonly property alias pageCount: layout.pageCount
    readonly property real coverScale: coverScaleNow()
    // Read afresh: a binding may not have caught up when the layout changes.
    function coverScaleNow() { return layout.documentWidth > 0 ? flick.width / layout.documentWidth : 0 }
    // Off while every page image is dropped; back on in the next turn.
    property bool imagesOn: true

    PdfDocument {
        id: pdfDoc
        source: root.source
        onStatusChanged: root.documentStatusChanged()
    }
    function documentStatusChanged() {
        if (pdfDoc.status === PdfDocument.Ready) {
            const sizes = []
            for (let i = 0; i < pdfDoc.pageCount; ++i) sizes.push(pdfDoc.pagePointSize(i))
            layout.setPageSizes(sizes)
            if (guard) {
                guard.onDocumentLoadFinished(String(source), true)
                guard.onViewerReady(sizes)
            }
        } else if (pdfDoc.status === PdfDocument.Error) {
            layout.setPageSizes([])
            if (guard) guard.onDocumentLoadFinished(String(source), false)
        }
    }

    PdfPageLayout {
        id: layout
        spacing: root.params ? root.params.pageSpacing : 8
    }

    Rectangle {
        anchors.fill: parent
        color: root.params ? root.params.backgroundColor : "#9E9E9E"
    }

    Flickable {
        id: flick
        objectName: "pdfPagesFlick"
        anchors.fill: parent
        clip: true
        visible: root.ready
        focus: true
        property real zoom: 1
        property bool fitted: false
        readonly property real minZoom: root.params ? root.params.minZoom : 0.1
        readonly property real maxZoom: root.params ? root.params.maxZoom : 4
        readonly property real marginTopPx: (root.params ? root.params.marginTop : 0) * zoom
        readonly property real marginBottomPx: (root.params ? root.params.marginBottom : 0) * zoom
        contentWidth: Math.max(width, layout.documentWidth * zoom)
        contentHeight: layout.documentHeight * zoom
        topMargin: marginTopPx
        bottomMargin: marginBottomPx
        flickableDirection: Flickable.HorizontalAndVerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds

        function clampY(y) {
            const lowest = -topMargin
            const highest = Math.max(lowest, contentHeight + bottomMargin - height)
            return Math.min(Math.max(y, lowest), highest)
        }
        function clampX(x) { return Math.min(Math.max(x, 0), Math.max(0, contentWidth - width)) }
        // Zooms to `z` keeping the view point (px, py) over the same spot.
        function zoomAround(z, px, py) {
            const next = Math.min(Math.max(z, minZoom), maxZoom)
            if (next === zoom) return
            const factor = next / zoom
            const docX = contentX + px
            const docY = contentY + py
            zoom = next
            contentX = clampX(docX * factor - px)
            contentY = clampY(docY * factor - py)
        }
        // The width-filling zoom the current zoom was last measured against.
        property real fittedCover: 0
        function fitWidth() {
            const cover = root.coverScaleNow()
            if (!root.ready || !(cover > 0)) return
            if (!fitted) {
                fitted = true
                fittedCover = cover
                zoom = Math.min(Math.max(cover, minZoom), maxZoom)
                contentY = -topMargin
                return
            }
            if (cover === fittedCover) return
            // A new width: the page keeps its share of the width (a page that
            // filled it still does) and the line at the top of the view stays there.
            const factor = cover / fittedCover
            const docTop = contentY / zoom
            fittedCover = cover
            zoom = Math.min(Math.max(zoom * factor, minZoom), maxZoom)
            contentX = clampX(contentX * factor)
            contentY = clampY(docTop * zoom)
        }

        onContentYChanged: root.report()
        onContentXChanged: root.report()
        onZoomChanged: root.report()
        onWidthChanged: { root.reportSize(); root.report() }
        onHeightChanged: { root.reportSize(); root.report() }

        Keys.onUpPressed: contentY = clampY(contentY - (root.params ? root.params.arrowScrollStep : 25))
        Keys.onDownPressed: contentY = clampY(contentY + (root.params ? root.params.arrowScrollStep : 25))

        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            onWheel: (event) => flick.zoomAround(flick.zoom * Math.pow(1.1, event.angleDelta.y / 120),
                                                  event.x, event.y)
        }
        WheelHandler {
            // Vertical only: a sideways wheel does not pan.
            acceptedModifiers: Qt.NoModifier
            onWheel: (event) => {
                const step = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y * 4
                flick.contentY = flick.clampY(flick.contentY - step * (root.params ? root.params.wheelFactor : 0.2))
            }
        }
        PinchHandler {
            target: null
            property real startZoom: 1
            onActiveChanged: if (active) startZoom = flick.zoom
            onActiveScaleChanged: if (active) flick.zoomAround(startZoom * activeScale, centroid.position.x, centroid.position.y)
        }

        Repeater {
            model: root.ready ? layout.pageCount : 0
            delegate: Item {
                id: pageItem
                objectName: "pdfPage"
                required property int index
                readonly property rect box: layout.pageRect(index)
                readonly property bool hasImage: root.imagesOn && layout.windowRevision >= 0 && layout.hasImage(index)
                x: (flick.contentWidth - box.width * flick.zoom) / 2
                y: box.y * flick.zoom
                width: box.width * flick.zoom
                height: box.height * flick.zoom

                Rectangle { anchors.fill: parent; color: "white" }
                Loader {
                    anchors.fill: parent
                    active: pageItem.hasImage
                    sourceComponent: Item {
                        // The file itself, page by page, through the PDF image
                        // reader: each page image is drawn off the UI thread.
                        Image {
                            objectName: "pdfPageImage"
                            anchors.fill: parent
                            source: root.source
                            currentFrame: pageItem.index
                            asynchronous: true
                            cache: false
                            // Changes of zoom draw the page again at the new scale.
                            sourceSize.width: Math.max(1, Math.round(pageItem.box.width * layout.imageScale(
                                pageItem.index, flick.zoom, Screen.devicePixelRatio, root.Window.width)))
                            sourceSize.height: Math.max(1, Math.round(pageItem.box.height * layout.imageScale(
                                pageItem.index, flick.zoom, Screen.devicePixelRatio, root.Window.width)))
                            fillMode: Image.Stretch
                        }
                        PdfLinkModel {
                            id: links
                            document: pdfDoc
                            page: pageItem.index
                        }
                        Repeater {
                            model: links
                            delegate: MouseArea {
                                required property rect rectangle
                                required property url url
                                required property int page
                                required property point location
                                x: rectangle.x * flick.zoom
                                y: rectangle.y * flick.zoom
                                width: rectangle.width * flick.zoom
                                height: rectangle.height * flick.zoom
                                cursorShape: Qt.PointingHandCursor
                                onClicked: if (root.guard) root.guard.onLinkTap(url, page + 1, location)
                                Rectangle { anchors.fill: parent; color: root.params ? root.params.linkColor : "transparent" }
                            }
                        }
                    }
                }
            }
        }
    }

    // The renderer's own word when a file is no PDF it can read.
    Column {
        objectName: "pdfPagesFailure"
        visible: root.failed
        anchors.centerIn: parent
        spacing: 8
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "broken_image"
            font.family: "Material Icons Round"; font.pixelSize: 40
            color: "white"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "This file can't be shown"
            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
            color: "white"
        }
    }

    onReadyChanged: {
        if (ready) {
            flick.fitWidth()
            reportSize()
        }
        report()
    }
    onCoverScaleChanged: flick.fitWidth()

    function reportSize() {
        if (controller && flick.width > 0 && flick.height > 0) controller.reportViewSize(Qt.size(flick.width, flick.height))
    }
    function report() {
        if (!controller) return
        const z = flick.zoom
        controller.reportView(ready, z, -flick.contentY, coverScaleNow(), layout.documentWidth)
        if (!ready) return
        const top = flick.contentY / z
        const bottom = (flick.contentY + flick.height) / z
        controller.reportPage(layout.pageAt(top, bottom))
        layout.updateWindow(top, bottom, z, Screen.devicePixelRatio, root.Window.width,
                            params ? params.maxImageBytes : 50331648)
    }

    Connections {
        target: root.controller
        function onPageRequested(pageNumber) {
            const box = layout.pageRect(pageNumber - 1)
            if (box.height <= 0) return
            flick.contentY = flick.clampY(box.y * flick.zoom - flick.topMargin)
        }
        function onPointRequested(x, y, z) {
            flick.zoom = Math.min(Math.max(z, flick.minZoom), flick.maxZoom)
            flick.contentX = flick.clampX(x * flick.zoom - flick.width / 2)
            flick.contentY = flick.clampY(y * flick.zoom - flick.height / 2)
        }
        function onDestinationRequested(pageNumber, location) {
            const box = layout.pageRect(pageNumber - 1)
            if (box.height <= 0) return
            flick.contentY = flick.clampY((box.y + Math.max(0, location.y)) * flick.zoom - flick.topMargin)
        }
        function onInvalidateRequested() {
            root.imagesOn = false
            imagesBack.restart()
        }
    }
    onParamsChanged: report()
    Timer {
        id: imagesBack
        interval: 0
        onTriggered: {
            root.imagesOn = true
            root.report()
        }
    }
}
