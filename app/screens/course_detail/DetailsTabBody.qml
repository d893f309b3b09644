import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The Overview tab: the demo class, what the course is, who teaches it, the
// questions students ask and a way to ask the team.
Column {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: tab
    objectName: "DetailsTabBody"
    property var pageState
    property real bottomClearance: 0
    width: parent ? parent.width : 0
    spacing: 14
    topPadding: 14
    bottomPadding: bottomClearance

    readonly property var info: pageState.overview
    readonly property var faculties: info.faculties || []
    readonly property var faq: info.faq || []
    // The first answer is open at first; -1 when none is.
    property int openFaq: 0
    function toggleFaq(index) {
        stopFollowingMentors()
        openFaq = openFaq === index ? -1 : index
        // The rows not made take the height their state promises again.
        faqRows.relayout()
    }
    // The scroll view that holds the tab.
    property Flickable listScroller: null
    readonly property real innerWidth: Math.max(0, width - 32)
    property int mentorsPing: 0
    // What the page lays over the top of the scrolling area (its bar and tabs).
    property real topObstruction: 0
    // A tab built by the same tap that asked has its teachers scrolled to
    // once it is laid out.
    onMentorsPingChanged: Qt.callLater(scrollToMentors)
    Component.onCompleted: if (mentorsPing > 0) Qt.callLater(scrollToMentors)

    function scrollToMentors() {
        if (!teachersHeading.visible) return
        if (tab.faculties.length > 1) carousel.goTo(0)
        let flick = tab.parent
        while (flick && !(flick instanceof Flickable)) flick = flick.parent
        if (!flick) return
        mentorsFollow.target = flick
        aimAtMentors()
    }
    // Pictures and answers that arrive after the tap move the heading: until
    // the student scrolls the page, opens an answer or moves the keyboard,
    // the glide aims at it again.
    function aimAtMentors() {
        const flick = mentorsFollow.target
        if (!flick || !teachersHeading.visible) return
        const y = teachersHeading.mapToItem(flick.contentItem, 0, 0).y
        const to = Math.max(flick.originY, Math.min(y - tab.topObstruction, flick.originY + flick.contentHeight - flick.height))
        if (mentorsGlide.running && mentorsGlide.to === to) return
        if (!mentorsGlide.running && flick.contentY === to) return
        mentorsGlide.target = flick
        mentorsGlide.to = to
        mentorsGlide.restart()
    }
    NumberAnimation { id: mentorsGlide; property: "contentY"; duration: AppTheme.reduceMotion ? 0 : 350; easing.type: Easing.OutCubic }
    Connections {
        id: mentorsFollow
        target: null
        function onContentHeightChanged() { Qt.callLater(tab.aimAtMentors) }
        function onMovementStarted() { tab.stopFollowingMentors() }
    }
    Connections {
        target: mentorsFollow.target ? teachersHeading : null
        function onYChanged() { Qt.callLater(tab.aimAtMentors) }
    }
    Connections {
        target: mentorsFollow.target ? tab.Window.window : null
        function onActiveFocusItemChanged() { tab.stopFollowingMentors() }
    }
    function stopFollowingMentors() {
        mentorsGlide.stop()
        mentorsFollow.target = null
    }

    // Demo class: a button, so Tab reaches it and Enter or Space plays it.
    T.AbstractButton {
        id: demoCard
        objectName: "demoVideoCard"
        visible: !!tab.info.demo
        x: 16; width: tab.innerWidth; height: visible ? width * 9 / 16 : 0
        focusPolicy: Qt.StrongFocus
        // Enter and Return play it like a click, once per press; Space is the template's.
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: "Play demo class"
        onClicked: DemoVideoLauncher.play(tab.info.id, tab.info.title, tab.info.demo)
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle {
            radius: 14; color: cd.indigoSoft; clip: true
            ExtendedNetworkImage {
                anchors.fill: parent
                url: tab.info.demo ? tab.info.demo.image : ""
                fit: CachedNetworkImage.Cover
                decodeWidth: Math.round(width * 2)
            }
        }
        contentItem: Item {
            Rectangle {
                anchors.centerIn: parent
                width: 60; height: 60; radius: 30
                color: Qt.rgba(0, 0, 0, demoCard.pressed ? 0.7 : 0.55)
                border.width: 2; border.color: Qt.rgba(1, 1, 1, 0.85)
                Text { anchors.centerIn: parent; text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 38; color: "white"; Accessible.ignored: true }
            }
        }
        ZvFocusRing { cornerRadius: 14 }
    }

    Text {
        visible: (tab.info.shortDescription || "").length > 0 || (tab.info.fullDescription || "").length > 0
        x: 16
        text: "ABOUT"
        font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.8
        color: cd.ink2
    }
    Text {
        objectName: "shortDescription"
        visible: text.length > 0
        x: 16; width: tab.innerWidth
        text: tab.info.shortDescription || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15; font.weight: Font.DemiBold
        color: cd.ink
    }
    Text {
        objectName: "fullDescription"
        visible: text.length > 0
        x: 16; width: tab.innerWidth
        text: tab.info.fullDescription || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 14
        lineHeight: 1.2
        color: AppColors.textSecondary
    }

    // Teachers.
    Text {
        id: teachersHeading
        objectName: "teachersHeading"
        visible: tab.faculties.length > 0
        x: 16; width: tab.innerWidth
        text: tab.info.teachersHeading || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 16; font.weight: Font.Bold
        color: cd.ink
    }
    // The teachers, made as they scroll into the carousel.
    Item {
        visible: tab.faculties.length > 0
        x: 16; width: tab.innerWidth
        height: visible ? carousel.tallest : 0
        ZvFocusRing { control: carousel; cornerRadius: 18 }
    ListView {
        id: carousel
        objectName: "facultyCarousel"
        anchors.fill: parent
        // As tall as the tallest card made so far: cards load their record as
        // they come, and the row never shrinks under the student's eye.
        property real tallest: 96
        orientation: ListView.Horizontal
        spacing: 10
        model: tab.faculties
        boundsBehavior: Flickable.StopAtBounds
        // Cards past the pane's edge scroll in; they are never drawn over it.
        clip: true
        // The list itself holds the keyboard; no card is its current one.
        currentIndex: -1
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        readonly property int step: 310
        readonly property int current: {
            const n = tab.faculties.length
            if (n === 0) return 0
            if (contentX >= contentWidth - width - 1) return n - 1
            return Math.max(0, Math.min(n - 1, Math.round(contentX / step)))
        }
        function goTo(i) {
            carouselAnim.to = Math.max(0, Math.min(i * step, contentWidth - width))
            carouselAnim.restart()
        }
        // Tab reaches the carousel, the arrows step from teacher to teacher.
        activeFocusOnTab: tab.faculties.length > 1
        readonly property bool visualFocus: activeFocus
        Accessible.role: Accessible.List
        Accessible.name: "Teachers"
        Keys.onLeftPressed: goTo(Math.max(0, current - 1))
        Keys.onRightPressed: goTo(Math.min(tab.faculties.length - 1, current + 1))
        NumberAnimation { id: carouselAnim; target: carousel; property: "contentX"; duration: AppTheme.reduceMotion ? 0 : 300; easing.type: Easing.OutCubic }
        delegate: Item {
            id: facultyCard
            required property var modelData
            required property int index
            objectName: "facultyCard_" + index
            // The catalogue's record merged in; null until it answers.
            property var card: null
            Component.onCompleted: tab.pageState.loadTeacher(modelData)
            Connections {
                target: tab.pageState
                // A card remade while the window turns wide or narrow was
                // told, on a loaded machine, that its target has no such
                // signal; it takes nothing from such a target.
                ignoreUnknownSignals: true
                function onTeacherLoaded(facultyId, merged) {
                    if (facultyId === (facultyCard.modelData.id || "") && !facultyCard.card) facultyCard.card = merged
                }
            }
            // One teacher takes the whole width; several scroll in 300 px cards.
            width: tab.faculties.length === 1 ? carousel.width : 300
            height: card ? header.implicitHeight : 96
            onHeightChanged: if (height > carousel.tallest) carousel.tallest = height
            Rectangle {
                anchors.fill: parent
                visible: !facultyCard.card
                radius: 18
                color: AppColors.containerColor
                border.color: AppColors.containerBorderColor
                ZvSpinner { anchors.centerIn: parent; size: 20; color: cd.indigo }
            }
            TeacherHeaderCard {
                id: header
                visible: !!facultyCard.card
                width: parent.width
                teacher: facultyCard.card || ({})
                experiencePill: (facultyCard.modelData.experience || "").length > 0 ? experience : null
            }
            Component {
                id: experience
                TeacherExperiencePill { experience: facultyCard.modelData.experience; compact: true }
            }
        }
    }
    }
    // One dot a teacher, the shown one long; a long row of them scrolls
    // with the carousel.
    ListView {
        id: dots
        objectName: "facultyDots"
        visible: tab.faculties.length > 1
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(tab.innerWidth, Math.max(0, count - 1) * 12 + 18)
        height: 6
        orientation: ListView.Horizontal
        spacing: 6
        interactive: false
        clip: true
        highlightFollowsCurrentItem: false
        Accessible.name: "Teacher " + (carousel.current + 1) + " of " + tab.faculties.length
        model: tab.faculties.length > 1 ? tab.faculties.length : 0
        readonly property int shown: carousel.current
        onShownChanged: positionViewAtIndex(shown, ListView.Contain)
        delegate: Rectangle {
            required property int index
            objectName: "facultyDot_" + index
            readonly property bool current: carousel.current === index
            width: current ? 18 : 6; height: 6; radius: 3
            color: current ? cd.ink : cd.hairline
            Behavior on width { NumberAnimation { duration: AppTheme.reduceMotion ? 0 : 200 } }
            MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: carousel.goTo(index) }
        }
    }

    // Questions.
    Text {
        visible: tab.faq.length > 0
        x: 16
        text: "Frequently asked questions"
        font.pixelSize: 16; font.weight: Font.Bold
        color: cd.ink
    }
    Rectangle {
        objectName: "faqCard"
        visible: tab.faq.length > 0
        x: 16; width: tab.innerWidth
        height: visible ? faqRows.implicitHeight : 0
        radius: 14
        color: AppColors.containerColor
        border.color: AppColors.containerBorderColor
        // Only the questions in the page's window are made; a closed one is
        // a header, the open one its answer more.
        ZvSizedRows {
            id: faqRows
            objectName: "faqRows"
            width: parent.width
            scroller: tab.listScroller
            model: tab.faq
            heightOf: function(entry, index) { return index === tab.openFaq ? 52 + 40 : 52 }
            delegate: Column {
                id: faqEntry
                required property var modelData
                required property int index
                objectName: "faqEntry_" + index
                readonly property bool open: tab.openFaq === index
                Item {
                    objectName: "faqHeader_" + faqEntry.index
                    width: parent.width
                    height: Math.max(52, question.implicitHeight + 24)
                    // Tab reaches each question, Enter or Space opens or closes it.
                    activeFocusOnTab: true
                    readonly property bool visualFocus: activeFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: faqEntry.modelData.question
                    TapKeys.space: true
                    TapKeys.onTapped: tab.toggleFaq(faqEntry.index)
                    ZvFocusRing { cornerRadius: 10; anchors.margins: 2 }
                    Rectangle {
                        id: badge
                        anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                        width: 28; height: 28; radius: 8
                        color: faqEntry.open ? cd.indigoSolid : cd.indigoSoft
                        Text {
                            objectName: "faqBadge"
                            anchors.centerIn: parent
                            text: faqEntry.modelData.badge
                            textFormat: Text.PlainText
                            font.pixelSize: 12; font.weight: Font.Bold
                            color: faqEntry.open ? "white" : cd.indigo
                        }
                    }
                    Text {
                        id: question
                        anchors { left: badge.right; right: toggle.left; leftMargin: 12; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        text: faqEntry.modelData.question
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 14; font.weight: Font.DemiBold
                        color: cd.ink
                    }
                    Rectangle {
                        id: toggle
                        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                        width: 26; height: 26; radius: 13
                        color: cd.indigoSoft
                        Text { anchors.centerIn: parent; text: faqEntry.open ? "remove" : "add"; font.family: "Material Icons Round"; font.pixelSize: 18; color: cd.indigo }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: tab.toggleFaq(faqEntry.index)
                    }
                }
                Text {
                    objectName: "faqAnswer_" + faqEntry.index
                    visible: faqEntry.open
                    x: 54; width: parent.width - 54 - 16
                    bottomPadding: 14
                    text: faqEntry.modelData.answer
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: AppColors.textSecondary
                }
                Rectangle { visible: faqEntry.index < tab.faq.length - 1; x: 14; width: parent.width - 28; height: 1; color: cd.hairline }
            }
        }
    }

    // Help card.
    Rectangle {
        objectName: "helpCard"
        x: 16; width: tab.innerWidth
        height: helpRow.implicitHeight + 28
        radius: 14
        color: cd.amberSoft
        border.color: Qt.rgba(0.96, 0.62, 0.04, 0.35)
        RowLayout {
            id: helpRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "helpTitle"
                    Layout.fillWidth: true
                    text: tab.faq.length > 0 ? "Still have questions?" : "Questions about this course?"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15; font.weight: Font.Bold
                    color: cd.amberDeep
                }
                Text { Layout.fillWidth: true; text: "Our team replies on chat"; wrapMode: Text.Wrap; font.pixelSize: 12; color: cd.ink2 }
            }
            Rectangle {
                objectName: "chatWithUs"
                implicitWidth: chatRow.implicitWidth + 24; implicitHeight: 36; radius: 18
                color: cd.amber
                Accessible.role: Accessible.Button
                Accessible.name: "Chat with us"
                Row {
                    id: chatRow
                    anchors.centerIn: parent; spacing: 6
                    Text { text: "chat_bubble"; font.family: "Material Icons Round"; font.pixelSize: 15; color: AppColors.dark ? "#1C1C1F" : "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "Chat with us"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.dark ? "#1C1C1F" : "white"; anchors.verticalCenter: parent.verticalCenter }
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tab.pageState.openSupportChat() }
            }
        }
    }
}
