import QtQuick
import QtQuick.Layouts
import Zolvani

// One live test: its title, facts, countdown and the one action its tab
// allows. `card` is what LiveTestsState.cards gives for it.
Rectangle {
    id: liveCard
    property var card: ({})
    signal start()
    signal register()
    signal solutions()
    signal analysis()
    readonly property bool urgent: card.urgent === true
    radius: 16
    color: urgent ? AppColors.withOpacity("#E5484D", 0.08) : AppColors.containerColor
    border.width: 1
    border.color: urgent ? "#E5484D" : AppColors.borderLight
    implicitHeight: content.implicitHeight + 28

    ColumnLayout {
        id: content
        x: 14; y: 14
        width: parent.width - 28
        spacing: 8
        Rectangle {
            visible: liveCard.card.window !== undefined
            implicitWidth: windowText.implicitWidth + 16; implicitHeight: 22; radius: 11
            color: AppColors.softBg
            Text { id: windowText; textFormat: Text.PlainText; anchors.centerIn: parent; text: liveCard.card.window || ""
                   font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; color: AppColors.textSecondary }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            TextMetrics { id: titleLine; font: titleText.font; text: titleText.text }
            Text {
                id: titleText
                textFormat: Text.PlainText
                objectName: "liveCardTitle"
                width: Math.min(Math.ceil(titleLine.advanceWidth) + 1, parent.width)
                text: liveCard.card.title || ""
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            ZvLiveBadge { objectName: "liveBadge"; visible: liveCard.card.badge === true; fontSize: 10.5 }
        }
        Text {
            textFormat: Text.PlainText
            visible: (liveCard.card.subtitle || "") !== ""
            Layout.fillWidth: true
            text: liveCard.card.subtitle || ""
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary
        }
        Text {
            textFormat: Text.PlainText
            text: liveCard.card.facts || ""
            font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary
        }
        AiDashedLine { visible: liveCard.card.countdown !== undefined; Layout.fillWidth: true }
        Row {
            visible: liveCard.card.countdown !== undefined
            spacing: 6
            Text { text: "timer"; font.family: "Material Icons Round"; font.pixelSize: 16
                   color: liveCard.urgent ? "#E5484D" : AppColors.textSecondary }
            Text { textFormat: Text.PlainText; objectName: "liveCountdown"; text: liveCard.card.countdown || ""
                   font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                   color: liveCard.urgent ? "#E5484D" : AppColors.textPrimary }
        }
        ZvPrimaryButton {
            objectName: "liveStart"
            visible: liveCard.card.canStart === true
            Layout.fillWidth: true
            compact: true
            brand: !liveCard.urgent
            danger: liveCard.urgent
            label: "Start Test"
            onTap: liveCard.start()
        }
        ZvSoftButton {
            objectName: "liveRegistered"
            visible: liveCard.card.kind === "upcoming" && liveCard.card.registered === true
            Layout.fillWidth: true
            compact: true
            glyph: "check_circle"
            label: "Registered"
            onTap: liveCard.register()
        }
        ZvPrimaryButton {
            objectName: "liveRegister"
            visible: liveCard.card.kind === "upcoming" && liveCard.card.registered !== true
            Layout.fillWidth: true
            compact: true
            brand: true
            label: liveCard.card.registering ? "Registering…" : "Register"
            onTap: liveCard.register()
        }
        RowLayout {
            visible: liveCard.card.attempted === true
            Layout.fillWidth: true
            spacing: 8
            ZvSoftButton { objectName: "liveSolutions"; Layout.fillWidth: true; Layout.preferredWidth: 1; compact: true; label: "Solutions"; onTap: liveCard.solutions() }
            ZvPrimaryButton { objectName: "liveAnalysis"; Layout.fillWidth: true; Layout.preferredWidth: 1; compact: true; label: "Analysis"; onTap: liveCard.analysis() }
            AttemptPdfButton {
                visible: liveCard.card.resultsOpen === true
                testId: liveCard.card.id || ""
                title: liveCard.card.title || ""
                size: 42
                cornerRadius: 12
            }
        }
    }
}
