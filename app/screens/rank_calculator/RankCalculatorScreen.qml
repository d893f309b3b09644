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
            ZvKeysInSight { flickable: holder.step === "result" ? resultFlick : formFlick }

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
                    // The exam's own questions come with its form.
                    Row {
                        objectName: "rankFormLoading"
                        visible: holder.formStatus === "loading"
                        spacing: 8
                        ZvSpinner { anchors.verticalCenter: parent.verticalCenter; size: 16 }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Loading your exam's details…"
                            color: AppColors.textSecondary
                            font.pixelSize: 13 * AppTheme.textScale
                        }
                    }
                    ZvSoftButton {
                        objectName: "rankFormRetry"
                        visible: holder.formStatus === "failed"
                        width: parent.width
                        glyph: "refresh"
                        label: "Couldn't load this exam's details. Try again"
                        onTap: holder.retryForm()
                    }
                    ZvFieldLabel { visible: holder.horizontalOptions.length > 0 && holder.horizontalAsRow; text: "Horizontal reservation" }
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
                    RankPickField {
                        visible: holder.horizontalOptions.length > 0 && !holder.horizontalAsRow
                        width: parent.width
                        fieldName: "rankHorizontal"
                        label: "Horizontal reservation"
                        options: holder.horizontalOptions
                        index: holder.horizontalIndex
                        emptyText: "Select your horizontal reservation"
                        pickTitle: "Horizontal reservation"
                        pickSubtitle: "PwD or ex-serviceman, if it applies to you"
                        onPicked: i => holder.chooseHorizontal(i)
                    }
                    RankPickField {
                        visible: holder.languageOptions.length > 0
                        width: parent.width
                        fieldName: "rankLanguage"
                        label: "Language"; hint: "of your paper"
                        options: holder.languageOptions
                        index: holder.languageIndex
                        emptyText: "Select the language"
                        pickTitle: "Select the language"
                        pickSubtitle: "The language you took the paper in"
                        onPicked: i => holder.chooseLanguage(i)
                    }
                    RankPickField {
                        visible: holder.zoneOptions.length > 0
                        width: parent.width
                        fieldName: "rankZone"
                        label: "Zone"; hint: "the one you applied from"
                        options: holder.zoneOptions
                        index: holder.zoneIndex
                        emptyText: "Select your zone"
                        pickTitle: "Select your zone"
                        pickSubtitle: "The one you applied from"
                        onPicked: i => holder.chooseZone(i)
                    }
                    RankPickField {
                        visible: holder.tradeOptions.length > 0
                        width: parent.width
                        fieldName: "rankTrade"
                        label: "Trade"
                        options: holder.tradeOptions
                        index: holder.tradeIndex
                        emptyText: "Select your trade"
                        pickTitle: "Select your trade"
                        pickSubtitle: "The trade you applied for"
                        onPicked: i => holder.chooseTrade(i)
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

            // Step 3: calculating. The last line is never ticked: the result
            // takes its place as soon as the ranks are in.
            Column {
                objectName: "rankCalculating"
                anchors.centerIn: parent
                visible: holder.step === "calculating"
                spacing: 14
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 44; height: 44
                    Accessible.role: Accessible.Animation
                    Accessible.name: "Calculating"
                    Rectangle { anchors.fill: parent; radius: width / 2; color: "transparent"; border.width: 2.2; border.color: AppColors.dark ? "#1AFFFFFF" : "#ECEAE4" }
                    ZvSpinner { anchors.fill: parent; size: 44; color: AppColors.textPrimary }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Checking your answers…"
                    color: AppColors.textPrimary
                    font.pixelSize: 16 * AppTheme.textScale
                    font.weight: Font.Bold
                }
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10
                    Repeater {
                        model: ["Reading your response sheet", "Matching your answers with the key", "Comparing with other students"]
                        Row {
                            required property string modelData
                            required property int index
                            readonly property bool ticked: index < 2 && holder.scored
                            objectName: "rankCheck" + index
                            spacing: 10
                            Rectangle {
                                objectName: "rankCheckMark"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 18; height: 18; radius: 9
                                color: parent.ticked ? "#1E9E5A" : "transparent"
                                border.width: parent.ticked ? 0 : 1.5
                                border.color: AppColors.dark ? "#1FFFFFFF" : "#E3E0D8"
                                Text { anchors.centerIn: parent; visible: parent.parent.ticked; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 13; color: "white" }
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData
                                color: parent.ticked ? AppColors.textPrimary : AppColors.textTertiary
                                font.pixelSize: 14 * AppTheme.textScale
                            }
                        }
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

                    // The candidate as the sheet names them: a handful of
                    // fixed fields, each only when the sheet has it.
                    Rectangle {
                        objectName: "rankCandidate"
                        visible: holder.candidateRows.length > 0
                        width: parent.width
                        height: candidateColumn.implicitHeight + 24
                        radius: 16
                        color: AppColors.containerColor
                        border.width: 1; border.color: AppColors.borderLight
                        Column {
                            id: candidateColumn
                            x: 16; y: 12
                            width: parent.width - 32
                            Repeater {
                                model: holder.candidateRows
                                Item {
                                    required property var modelData
                                    required property int index
                                    objectName: "rankCandidateRow" + index
                                    width: candidateColumn.width
                                    height: Math.max(candidateLabel.implicitHeight, candidateValue.implicitHeight) + 16
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: modelData.label + " " + modelData.value
                                    Rectangle { visible: index > 0; width: parent.width; height: 1; color: AppColors.borderLight }
                                    Text {
                                        id: candidateLabel
                                        y: 8; width: Math.min(120 * AppTheme.textScale, parent.width * 0.4)
                                        wrapMode: Text.Wrap
                                        text: modelData.label
                                        textFormat: Text.PlainText
                                        color: AppColors.textSecondary
                                        font.pixelSize: 13 * AppTheme.textScale
                                    }
                                    Text {
                                        id: candidateValue
                                        objectName: "rankCandidateValue"
                                        x: candidateLabel.width + 12; y: 8
                                        width: parent.width - x
                                        wrapMode: Text.Wrap
                                        textFormat: Text.PlainText
                                        text: modelData.value
                                        color: AppColors.textPrimary
                                        font.pixelSize: 13 * AppTheme.textScale
                                        font.weight: Font.Bold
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
                    ZvListCard {
                        visible: holder.sections.length > 0
                        width: parent.width
                        ZvLazyRows {
                            id: sectionRows
                            objectName: "rankSections"
                            width: parent.width
                            viewport: resultFlick
                            reach: resultFlick.height
                            rowHeight: Math.ceil(sectionProbe.implicitHeight)
                            model: KeyedRowsModel { rows: holder.sections }
                            delegate: RankSectionRow { width: sectionRows.width }
                            RankSectionRow { id: sectionProbe; visible: false; width: sectionRows.width; row: ({ name: "", counts: "", marks: "", fill: 0 }); index: 0 }
                        }
                    }

                    Row {
                        width: parent.width
                        spacing: 10
                        ZvSoftButton {
                            objectName: "rankScoreCard"
                            width: (parent.width - 10) / 2
                            glyph: "download"
                            label: holder.makingScoreCard ? "Making…" : "Score card"
                            onTap: holder.scoreCard()
                            Keys.onReturnPressed: holder.scoreCard()
                            Keys.onEnterPressed: holder.scoreCard()
                        }
                        ZvPrimaryButton {
                            id: shareButton
                            objectName: "rankShare"
                            width: (parent.width - 10) / 2
                            focus: holder.step === "result"
                            label: "Share result"
                            onTap: holder.share()
                            Keys.onReturnPressed: holder.share()
                            Keys.onEnterPressed: holder.share()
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
                                Text { text: modelData.value; textFormat: Text.PlainText; color: AppColors.textPrimary; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold; width: parent.width - 8; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10 }
                                Text { text: modelData.label; textFormat: Text.PlainText; color: AppColors.textSecondary; font.pixelSize: 12 * AppTheme.textScale }
                            }
                        }
                    }
                    ZvListCard {
                        visible: holder.shiftRows.length > 0
                        width: parent.width
                        ZvLazyRows {
                            id: shiftRows
                            objectName: "rankShiftRows"
                            width: parent.width
                            viewport: resultFlick
                            reach: resultFlick.height
                            rowHeight: Math.ceil(shiftProbe.implicitHeight)
                            model: KeyedRowsModel { rows: holder.shiftRows }
                            delegate: RankShiftRow { width: shiftRows.width }
                            RankShiftRow { id: shiftProbe; visible: false; width: shiftRows.width; row: ({ title: "", line: "", average: "", mine: false }); index: 0 }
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
                    ZvListCard {
                        visible: holder.toppers.length > 0
                        width: parent.width
                        ZvLazyRows {
                            id: topperRows
                            objectName: "rankToppers"
                            width: parent.width
                            viewport: resultFlick
                            reach: resultFlick.height
                            rowHeight: Math.ceil(topperProbe.implicitHeight)
                            model: KeyedRowsModel { rows: holder.toppers }
                            delegate: RankTopperRow { width: topperRows.width; onOpen: i => holder.compareWithTopper(i) }
                            RankTopperRow { id: topperProbe; visible: false; width: topperRows.width; row: ({ rank: "", name: "", marks: "", you: false }); index: 0 }
                        }
                    }

                    RankHeading {
                        objectName: "rankRawHeading"
                        visible: holder.rawRows.length > 0
                        width: parent.width
                        title: "Marks raw"; trailing: "students by category"
                    }
                    ZvListCard {
                        visible: holder.rawRows.length > 0
                        width: parent.width
                        Row {
                            x: 8
                            height: Math.max(32, rawHeader.implicitHeight + 8)
                            readonly property real cell: (result.width - 18) / 8
                            Text { id: rawHeader; anchors.verticalCenter: parent.verticalCenter; width: parent.cell * 2; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; text: "Marks"; color: AppColors.textPrimary; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Bold }
                            Text { anchors.verticalCenter: parent.verticalCenter; width: parent.cell; horizontalAlignment: Text.AlignRight; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; text: "All"; color: AppColors.textPrimary; font.pixelSize: 12 * AppTheme.textScale }
                            Repeater {
                                model: holder.categories
                                Text {
                                    required property string modelData
                                    required property int index
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: (result.width - 18) / 8
                                    horizontalAlignment: Text.AlignRight
                                    fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8
                                    text: modelData
                                    color: index === holder.categoryIndex ? AppColors.textPrimary : AppColors.textSecondary
                                    font.pixelSize: 12 * AppTheme.textScale
                                    font.weight: index === holder.categoryIndex ? Font.Bold : Font.Normal
                                }
                            }
                        }
                        ZvLazyRows {
                            id: rawRows
                            objectName: "rankRawRows"
                            width: parent.width
                            viewport: resultFlick
                            reach: resultFlick.height
                            rowHeight: Math.ceil(rawProbe.implicitHeight)
                            model: KeyedRowsModel { rows: holder.rawRows }
                            delegate: RankRawRow { width: rawRows.width; chosen: holder.categoryIndex }
                            RankRawRow { id: rawProbe; visible: false; width: rawRows.width; row: ({ range: "", total: "", counts: [], mine: false }); index: 0 }
                        }
                    }
                }
            }
        }
    }
}
