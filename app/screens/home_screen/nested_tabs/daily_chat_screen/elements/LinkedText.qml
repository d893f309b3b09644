import QtQuick
import Zolvani

// A message's text with its links (found in C++) in the link colour; a link
// to a PDF opens the program's reader, any other goes to the desktop through
// the checked opener.
Text {
    id: linked
    property var runs: []
    property bool ownBubble: false
    wrapMode: Text.Wrap
    font.pixelSize: 15
    lineHeight: 1.4
    textFormat: Text.StyledText
    function escaped(text) {
        return ZvKit.escaped(text).replace(/\n/g, "<br>")
    }
    // A link's markup carries only its run's place: the styled text hands an
    // attribute back undecoded and cut at a quote, so an address with "&" or
    // a quote would open as something else.
    text: {
        let html = ""
        for (let i = 0; i < runs.length; ++i) {
            const run = runs[i]
            if (run.target === "") html += escaped(run.text)
            else html += "<a href=\"" + i + "\"><b>" + escaped(run.text) + "</b></a>"
        }
        return html
    }
    linkColor: AppColors.chatLink(ownBubble)
    // The run a link of the drawn text stands for (hoveredLink, linkActivated).
    function runOf(link) {
        const run = runs[Number(link)]
        return run && run.target !== "" ? run : null
    }
    onLinkActivated: (link) => {
        const run = runOf(link)
        if (!run) return
        if (run.opensInReader) AppRouter.pushNamed("PdfViewRoute", {"pdfUrl": run.target, "allowDownload": true})
        else BrandSettings.openURL(run.target)
    }
    ZvLinkStops { ownMarks: true }
}
