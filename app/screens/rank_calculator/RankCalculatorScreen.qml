import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Dialogs
import QtQuick.Templates as T
import Zolvani

// The rank calculator: the exam, then its form and the response-sheet
// link, then the score and rank. Back walks the steps; only on the exam
// list does it close the page.
AccountPage {
    id: screen
    objectName: "rankCalculatorScreen"
    title: "Rank Calculator"
    subtitle: holder.subtitle
    handlesBack: true
    focus: true
    readonly property alias page: holder
    onBack: if (!holder.back()) AppRouter.maybePop()
    Keys.onEscapePressed: screen.back()

    RankCalculatorPage {
        id: holder
        objectName: "rankCalculatorPage"
        onCompareRequested: ZvSheets.show(screen, compareSheet, { holder: holder }, { scroll: false }, null)
        onSaveRequested: suggested => {
            saveDialog.selectedFile = suggested
            saveDialog.open()
        }
    }
    FileDialog {
        id: saveDialog
        objectName: "rankScoreCardDialog"
        title: "Save to device"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "pdf"
        nameFilters: ["PDF (*.pdf)"]
        currentFolder: holder.saveFolder
        onAccepted: holder.saveScoreCard(selectedFile)
        onRejected: holder.saveScoreCard("")
    }
    Component.onCompleted: holder.start()
    Component { id: sampleLinkSheet; RankSampleLinkSheet { } }
    Component { id: compareSheet; RankTopperCompareSheet { } }
    function openSampleLink() {
        ZvSheets.show(screen, sampleLinkSheet, { link: holder.sampleLink }, { scroll: false }, null)
    }

    body: Component {
        Item {
            // The step in sight follows the keyboard.
            AiFocusInView { flickable: holder.step === "result" ? resultFlick : formFlick }

            // Step 1: the offered exams.
            Item {
                anchors.fill: parent
                visible: holder.step === "exams"
                ZvSpinner {
                    anchors.centerIn: parent
                    size: 28
                    visible: holder.examsStatus === "loading" || holder.examsStatus === "idle"
                }
                ZvLoadError {
                    objectName: "rankExamsError"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    visible: holder.examsStatus === "failed"
                    onRetry: holder.retryExams()
                }
                Text {
                    objectName: "rankExamsEmpty"
                    anchors.centerIn: parent
                    visible: holder.examsStatus === "done" && holder.exams.length === 0
                    text: "No exams are open yet"
                    color: AppColors.textSecondary
                    font.pixelSize: 15 * AppTheme.textScale
                }
                ListView {
                    id: examList
                    objectName: "rankExamList"
                    anchors.fill: parent
                    anchors.margins: 16
                    visible: holder.examsStatus === "done"
                    focus: parent.visible
                    clip: true
                    spacing: 8
                    model: KeyedRowsModel { rows: holder.exams }
                    keyNavigationEnabled: true
                    Keys.onReturnPressed: holder.openExam(Math.max(0, currentIndex))
                    Keys.onEnterPressed: holder.openExam(Math.max(0, currentIndex))
                    delegate: ZvListRow {
                        required property var row
                        required property int index
                        objectName: "rankExamRow" + index
                        width: examList.width
                        glyph: "description"
                        iconTint: ["#2E6BCB", "#1E7A47", "#7A3FD8", "#C2552A", "#1B8680", "#A8740C", "#C0392B"][index % 7]
                        title: row.title
                        isLast: index === examList.count - 1
                        onTap: holder.openExam(index)
                        ZvFocusRing { anchors.fill: parent; visible: examList.activeFocus && examList.currentIndex === index }
                    }
                }
            }

            // Step 2: the form.
            Flickable {
                id: formFlick
                objectName: "rankForm"
                anchors { top: parent.top; left: parent.left; right: parent.right; bottom: footer.top }
                visible: holder.step === "form"
                contentHeight: form.implicitHeight + 32
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                C.ScrollBar.vertical: C.ScrollBar {}
                Column {
                    id: form
                    x: (parent.width - width) / 2; y: 16
                    width: Math.min(screen.width - 32, 760)
                    spacing: 12
                    ZvFieldLabel { text: "Response sheet link" }
                    Row {
                        width: parent.width
                        spacing: 8
                        C.TextField {
                            id: link
                            objectName: "rankLinkField"
                            width: parent.width - pasteButton.width - 8
                            focus: holder.step === "form"
                            placeholderText: "https://"
                            font.pixelSize: 14 * AppTheme.textScale
                            text: holder.url
                            onTextEdited: holder.setUrl(text)
                            Keys.onReturnPressed: holder.calculate()
                            Keys.onEnterPressed: holder.calculate()
                        }
                        ZvSoftButton {
                            id: pasteButton
                            objectName: "rankPaste"
                            width: Math.max(96, implicitWidth)
                            label: "Paste"
                            onTap: holder.paste()
                        }
                    }
                    Text {
                        objectName: "rankLinkError"
                        visible: text !== ""
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: holder.linkError
                        color: AppColors.accentRed
                        font.pixelSize: 13 * AppTheme.textScale
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                        text: "Don't have it? Log in to the SSC or RRB website → Answer key → copy the link of your response sheet."
                        color: AppColors.textSecondary
                        font.pixelSize: 12 * AppTheme.textScale
                    }
                    ZvButtonBase {
                        objectName: "rankSeeSample"
                        compact: true
                        foreground: AppColors.accentBlue
                        label: "See a sample link"
                        onTap: screen.openSampleLink()
                    }
                    ZvFieldLabel { text: "Category" }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: holder.categories
                            ZvChoiceChip {
                                required property string modelData
                                required property int index
                                objectName: "rankCategory" + modelData
                                label: modelData
                                selected: holder.categoryIndex === index
                                onTap: holder.chooseCategory(index)
                            }
                        }
                    }
                    Text {
                        visible: holder.formStatus === "loading"
                        text: "Loading your exam's details…"
                        color: AppColors.textSecondary
                        font.pixelSize: 13 * AppTheme.textScale
                    }
                    ZvFieldLabel { visible: holder.horizontalOptions.length > 0; text: "Horizontal reservation" }
                    Flow {
                        objectName: "rankHorizontalRow"
                        visible: holder.horizontalOptions.length > 0 && holder.horizontalAsRow
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: holder.horizontalAsRow ? holder.horizontalOptions : []
                            ZvChoiceChip {
                                required property string modelData
                                required property int index
                                objectName: "rankHorizontal" + index
                                label: modelData
                                selected: holder.horizontalIndex === index
                                onTap: holder.chooseHorizontal(index)
                            }
                        }
                    }
                    ZvDropdown {
                        objectName: "rankHorizontal"
                        visible: holder.horizontalOptions.length > 0 && !holder.horizontalAsRow
                        width: parent.width
                        items: holder.horizontalOptions
                        labelOf: item => item === undefined ? "Choose" : String(item)
                        value: holder.horizontalIndex >= 0 ? holder.horizontalOptions[holder.horizontalIndex] : undefined
                        onChanged: item => holder.chooseHorizontal(holder.horizontalOptions.indexOf(item))
                    }
                    ZvFieldLabel { visible: holder.languageOptions.length > 0; text: "Language" }
                    ZvDropdown {
                        objectName: "rankLanguage"
                        visible: holder.languageOptions.length > 0
                        width: parent.width
                        items: holder.languageOptions
                        labelOf: item => item === undefined ? "Choose" : String(item)
                        value: holder.languageIndex >= 0 ? holder.languageOptions[holder.languageIndex] : undefined
                        onChanged: item => holder.chooseLanguage(holder.languageOptions.indexOf(item))
                    }
                    Text {
                        objectName: "rankDetailsError"
                        visible: text !== ""
                        width: parent.width
                        wrapMode: Text.WordWrap
                        // The service's own words, never read as markup.
                        textFormat: Text.PlainText
                        text: holder.detailsError
                        color: AppColors.accentRed
                        font.pixelSize: 13 * AppTheme.textScale
                    }
                }
            }
            Item {
                id: footer
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: holder.step === "form" ? 76 : 0
                visible: holder.step === "form"
                ZvPrimaryButton {
                    objectName: "rankCalculate"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 760)
                    brand: true
                    label: "Calculate my score"
                    opacity: holder.detailsComplete ? 1 : 0.35
                    onTap: holder.calculate()
                }
            }

            // Step 3: calculating.
            Column {
                objectName: "rankCalculating"
                anchors.centerIn: parent
                visible: holder.step === "calculating"
                spacing: 10
                Repeater {
                    model: ["Reading your response sheet", "Checking your answers", "Finding your rank"]
                    Text {
                        required property string modelData
                        required property int index
                        text: (index < 2 && holder.scored ? "✓ " : "• ") + modelData
                        color: AppColors.textPrimary
                        font.pixelSize: 15 * AppTheme.textScale
                    }
                }
            }

            // The result.
            Flickable {
                id: resultFlick
                objectName: "rankResultScroller"
                anchors.fill: parent
                visible: holder.step === "result"
                contentHeight: result.implicitHeight + 48
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                C.ScrollBar.vertical: C.ScrollBar {}
                Column {
                    id: result
                    objectName: "rankResult"
                    x: (parent.width - width) / 2; y: 24
                    width: Math.min(screen.width - 32, 760)
                    spacing: 12
                    Text { text: "Your score"; color: AppColors.textSecondary; font.pixelSize: 13 * AppTheme.textScale }
                    Text { objectName: "rankScore"; text: holder.scoreText; color: AppColors.textPrimary; font.pixelSize: 28 * AppTheme.textScale; font.weight: Font.DemiBold }
                    Text { visible: holder.rankText !== ""; text: "Overall rank"; color: AppColors.textSecondary; font.pixelSize: 13 * AppTheme.textScale }
                    Text { objectName: "rankOverall"; visible: text !== ""; text: holder.rankText; color: AppColors.textPrimary; font.pixelSize: 22 * AppTheme.textScale }
                    ZvSoftButton {
                        objectName: "rankScoreCard"
                        width: parent.width
                        visible: holder.rankText !== ""
                        glyph: "download"
                        label: holder.makingScoreCard ? "Making…" : "Score card"
                        onTap: holder.scoreCard()
                        Keys.onReturnPressed: holder.scoreCard()
                        Keys.onEnterPressed: holder.scoreCard()
                    }
                    ZvPrimaryButton {
                        id: shareButton
                        objectName: "rankShare"
                        width: parent.width
                        focus: holder.step === "result"
                        label: "Share result"
                        onTap: holder.share()
                        Keys.onReturnPressed: holder.share()
                        Keys.onEnterPressed: holder.share()
                    }
                    RankHeading {
                        objectName: "rankRawHeading"
                        visible: holder.rawRows.length > 0
                        width: parent.width
                        title: "Marks raw"; trailing: "students by category"
                    }
                    Row {
                        visible: holder.rawRows.length > 0
                        x: 8
                        readonly property real cell: (result.width - 16) / 8
                        Text { width: parent.cell * 2; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; text: "Marks"; color: AppColors.textPrimary; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Bold }
                        Text { width: parent.cell; horizontalAlignment: Text.AlignRight; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; text: "All"; color: AppColors.textPrimary; font.pixelSize: 12 * AppTheme.textScale }
                        Repeater {
                            model: holder.categories
                            Text {
                                required property string modelData
                                required property int index
                                width: (result.width - 16) / 8
                                horizontalAlignment: Text.AlignRight
                                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8
                                text: modelData
                                color: index === holder.categoryIndex ? AppColors.textPrimary : AppColors.textSecondary
                                font.pixelSize: 12 * AppTheme.textScale
                                font.weight: index === holder.categoryIndex ? Font.Bold : Font.Normal
                            }
                        }
                    }
                    Repeater {
                        model: KeyedRowsModel { rows: holder.rawRows }
                        Rectangle {
                            required property var row
                            required property int index
                            readonly property var modelData: row
                            objectName: "rankRaw" + index
                            width: result.width; height: Math.max(32, rawLine.implicitHeight + 8); radius: 6
                            color: modelData.mine ? Qt.rgba(0.91, 0.65, 0, 0.14) : "transparent"
                            Row {
                                id: rawLine
                                anchors.verticalCenter: parent.verticalCenter
                                x: 8
                                readonly property real cell: (result.width - 16) / 8
                                Text { textFormat: Text.PlainText; width: parent.cell * 2; text: modelData.range; color: AppColors.textPrimary; font.pixelSize: 12 * AppTheme.textScale; font.weight: modelData.mine ? Font.Bold : Font.Normal; elide: Text.ElideRight }
                                Text { width: parent.cell; horizontalAlignment: Text.AlignRight; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; text: modelData.total; color: AppColors.textPrimary; font.pixelSize: 12 * AppTheme.textScale }
                                Repeater {
                                    model: modelData.counts
                                    Text {
                                        required property string modelData
                                        required property int index
                                        objectName: "rankRawCount"
                                        width: (result.width - 16) / 8
                                        horizontalAlignment: Text.AlignRight
                                        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8
                                        text: modelData
                                        color: index === holder.categoryIndex ? AppColors.textPrimary : AppColors.textSecondary
                                        font.pixelSize: 12 * AppTheme.textScale
                                        font.weight: index === holder.categoryIndex ? Font.Bold : Font.Normal
                                    }
                                }
                            }
                        }
                    }
                    RankHeading {
                        visible: holder.sections.length > 0
                        width: parent.width
                        title: "Section-wise performance"; trailing: holder.markingNote
                        trailingName: "rankMarkingNote"
                    }
                    Repeater {
                        model: KeyedRowsModel { rows: holder.sections }
                        Column {
                            required property var row
                            readonly property var modelData: row
                            width: result.width
                            spacing: 4
                            Item {
                                width: parent.width; height: sectionName.implicitHeight
                                Text { textFormat: Text.PlainText; id: sectionName; text: modelData.name; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold }
                                Text { anchors.right: parent.right; text: modelData.marks; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale }
                            }
                            Text { text: modelData.counts; color: AppColors.textSecondary; font.pixelSize: 12 * AppTheme.textScale }
                            Rectangle {
                                visible: modelData.fill >= 0
                                width: parent.width; height: 4; radius: 2
                                color: AppColors.borderLight
                                Rectangle { width: parent.width * Math.max(0, modelData.fill); height: parent.height; radius: 2; color: "#E8A500" }
                            }
                        }
                    }
                    Flickable {
                        objectName: "rankTabs"
                        visible: holder.tabs.length > 1
                        width: parent.width; height: Math.max(40, tabRow.height)
                        contentWidth: tabRow.width
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        clip: true
                        Row {
                            id: tabRow
                            spacing: 8
                            Repeater {
                                model: holder.tabs
                                ZvChoiceChip {
                                    required property string modelData
                                    required property int index
                                    objectName: "rankTab" + index
                                    label: modelData
                                    selected: holder.tabIndex === index
                                    onTap: holder.chooseTab(index)
                                }
                            }
                        }
                    }
                    Grid {
                        objectName: "rankTiles"
                        visible: holder.tiles.length > 0
                        width: parent.width
                        columns: 2
                        rowSpacing: 12
                        Repeater {
                            model: holder.tiles
                            Column {
                                required property var modelData
                                width: result.width / 2
                                Accessible.name: modelData.label + " " + modelData.value
                                Text { text: modelData.value; color: AppColors.textPrimary; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold; width: parent.width - 8; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10 }
                                Text { text: modelData.label; color: AppColors.textSecondary; font.pixelSize: 12 * AppTheme.textScale }
                            }
                        }
                    }
                    Repeater {
                        model: KeyedRowsModel { rows: holder.shiftRows }
                        Rectangle {
                            required property var row
                            readonly property var modelData: row
                            width: result.width; height: Math.max(52, shiftTexts.implicitHeight + 12); radius: 10
                            color: modelData.mine ? Qt.rgba(0.91, 0.65, 0, 0.14) : "transparent"
                            Column {
                                id: shiftTexts
                                anchors.verticalCenter: parent.verticalCenter
                                x: 12
                                Text { textFormat: Text.PlainText; text: modelData.title; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale; font.weight: modelData.mine ? Font.Bold : Font.Normal }
                                Text { textFormat: Text.PlainText; text: modelData.line; color: AppColors.textSecondary; font.pixelSize: 12 * AppTheme.textScale }
                            }
                            Text { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } text: modelData.average; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale }
                        }
                    }
                    Text {
                        objectName: "rankFootnote"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                        text: holder.footnote
                        color: AppColors.textTertiary
                        font.pixelSize: 11 * AppTheme.textScale
                    }
                    RankHeading {
                        visible: holder.toppers.length > 0
                        width: parent.width
                        title: "Toppers"; trailing: holder.toppersTrailing
                        trailingName: "rankToppersTrailing"
                    }
                    Repeater {
                        model: KeyedRowsModel { rows: holder.toppers }
                        T.AbstractButton {
                            id: topperRow
                            required property var row
                            readonly property var modelData: row
                            required property int index
                            objectName: "rankTopper" + index
                            width: result.width; height: Math.max(44, topperLine.implicitHeight + 12)
                            // The student's own row opens nothing and offers nothing.
                            enabled: !modelData.you
                            focusPolicy: modelData.you ? Qt.NoFocus : Qt.StrongFocus
                            Accessible.role: modelData.you ? Accessible.StaticText : Accessible.Button
                            Accessible.name: modelData.name
                            onClicked: holder.compareWithTopper(index)
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            HoverHandler { cursorShape: topperRow.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
                            background: Rectangle {
                                radius: 10
                                color: topperRow.modelData.you ? Qt.rgba(0.91, 0.65, 0, 0.14) : "transparent"
                            }
                            ZvFocusRing { cornerRadius: 10 }
                            Row {
                                id: topperLine
                                anchors.verticalCenter: parent.verticalCenter
                                x: 12; spacing: 12
                                Text { text: modelData.rank; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold }
                                Text { text: modelData.name; textFormat: Text.PlainText; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale; font.weight: modelData.you ? Font.Bold : Font.Normal }
                            }
                            Text { anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter } text: modelData.marks; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale }
                        }
                    }
                }
            }
        }
    }
}
