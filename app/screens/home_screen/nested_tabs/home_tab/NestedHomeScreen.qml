import QtQuick
import QtQuick.Controls as C
import Zolvani

// The home page: one vertical scroll of the page state's places, in its one
// order. A lazy section shows its skeleton until its load has finished. The
// arrow, page, Home and End keys scroll it.
FocusScope {
    id: page
    objectName: "nestedHomeScreen"
    focus: true
    readonly property HomePageState home: pageState
    Keys.onPressed: event => {
        const to = pageState.scrolledTo(event.key, scroll.contentY, scroll.height, scroll.contentHeight)
        if (to === scroll.contentY) return
        scroll.contentY = to
        event.accepted = true
    }

    HomePageState { id: pageState }
    // Follows the keyboard: what Tab reaches in a section comes into view.
    ZvKeysInSight { flickable: scroll }

    Flickable {
        id: scroll
        objectName: "homeScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        C.ScrollBar.vertical: C.ScrollBar {}

        Column {
            id: column
            width: scroll.width

            Repeater {
                model: pageState.sections
                delegate: Item {
                    id: place
                    required property var modelData
                    readonly property bool isGap: modelData.gap > 0
                    readonly property bool shown: !isGap && modelData.file !== ""
                    objectName: isGap ? "" : "homePlace_" + modelData.name
                    width: column.width
                    height: isGap ? modelData.gap : (body.item ? body.item.height : 0)
                    // The section's file, given the page when it asks for it;
                    // skeletons need nothing.
                    function fill(loader, file, isSkeleton) {
                        loader.setSource(Qt.resolvedUrl(file), place.modelData.takesPage && !isSkeleton ? { home: pageState } : {})
                    }

                    Loader {
                        id: body
                        width: parent.width
                        focus: place.modelData.name === "banners"
                        active: place.shown
                        sourceComponent: place.modelData.skeleton !== "" ? lazySection : plainSection
                    }
                    Component {
                        id: plainSection
                        Loader {
                            width: place.width
                            focus: true
                            Component.onCompleted: place.fill(this, place.modelData.file, false)
                        }
                    }
                    Component {
                        id: lazySection
                        HomeLoadWhenNear {
                            id: near
                            objectName: place.modelData.name + "Section"
                            width: place.width
                            height: loaded ? section.height : skeleton.height
                            extraViewportFraction: 0.3
                            load: pageState.loadFor(place.modelData.name)
                            Loader {
                                id: skeleton
                                width: parent.width
                                active: !near.loaded
                                Component.onCompleted: place.fill(this, place.modelData.skeleton, true)
                            }
                            Loader {
                                id: section
                                width: parent.width
                                active: near.loaded
                                Component.onCompleted: place.fill(this, place.modelData.file, false)
                            }
                        }
                    }
                }
            }
        }
    }
}
