import QtQuick
import Zolvani

// A package card: emblem, name, "7 tests  |  1 free  •  English + हिंदी",
// highlighted when it is the student's own.
ZvPackageRow {
    property var pkg: ({})
    imageUrl: pkg.packageImage || ""
    title: pkg.packageName || ""
    actionLabel: "View tests"
    highlight: !!pkg.bought
    subtitleSpans: {
        const spans = [{text: pkg.tests || ""}]
        if (pkg.free)
            spans.push({text: "\u00a0\u00a0|\u00a0\u00a0"}, {text: pkg.free, bold: true, color: AppColors.dark ? "#1E9E5A" : "#1E7A47"})
        if (pkg.languages)
            spans.push({text: "\u00a0\u00a0•\u00a0\u00a0" + pkg.languages})
        return spans
    }
}
