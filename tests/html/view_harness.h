/*
 * The constructor loads a small inline QML scene, attaches it to a shown window and looks up the
 * content view in it by object name. A test then hands HTML to show(), which builds at once, and
 * examines the result through the flow's boxes or a grabbed image. The view pointer is borrowed
 * from the root item, which the harness owns, so it must not be used after the harness is gone.
 */
#pragma once
// A question view in an offscreen window, built from C++ with the real QML
// engine (so tables get their QML scrollers), and helpers to look inside it.
#include "utils/html/html_flow.h"
#include "utils/html/html_question_content_view.h"
#include "utils/html/html_table_block.h"
#include "utils/html/html_text_block.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QTest>
#include <memory>

class ViewHarness {
public:
    explicit ViewHarness(int width = 400, int height = 900)
    {
        m_window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window.setResizeMode(QQuickView::SizeRootObjectToView);
        m_window.setColor(Qt::white);
        QQmlComponent component(m_window.engine());
        component.setData("import QtQuick\nimport Zolvani\nFlickable { contentHeight: column.height\n"
                          " Column { id: column; width: parent.width\n"
                          "  HtmlQuestionContentView { objectName: 'view'; width: parent.width } } }",
                          QUrl(QStringLiteral("qrc:/tests/ViewHarness.qml")));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_root) qWarning() << component.errors();
        m_window.resize(width, height);
        // The window's resize mode acts on a root it loaded itself; this one is attached by hand,
        // so it gets its parent and size here.
        m_root->setParentItem(m_window.contentItem());
        m_root->setSize(QSizeF(width, height));
        m_window.show();
        view = m_root->findChild<HtmlQuestionContentView *>(QStringLiteral("view"));
    }

    // Sets the HTML and builds now.
    void show(const QString &html)
    {
        view->setHtml(html);
        view->rebuildNow();
    }
    QImage grab() { return m_window.grabWindow(); }
    QQuickView &window() { return m_window; }

    HtmlFlow *flow() const { return view->contentFlow(); }
    // Searches the direct children of one flow only; pass a nested flow to look inside it. Without
    // a flow the list is empty.
    template <class T>
    QList<T *> boxes(HtmlFlow *in = nullptr) const
    {
        QList<T *> found;
        HtmlFlow *flow = in ? in : view->contentFlow();
        if (!flow) return found;
        for (const HtmlFlow::Child &child : flow->children())
            if (auto *box = qobject_cast<T *>(child.box)) found << box;
        return found;
    }
    HtmlTextBlock *firstText() const
    {
        const QList<HtmlTextBlock *> texts = boxes<HtmlTextBlock>();
        return texts.isEmpty() ? nullptr : texts.first();
    }

    HtmlQuestionContentView *view = nullptr;

private:
    QQuickView m_window;
    // Declared after the window so that it is destroyed first, while the engine that created it
    // still exists.
    std::unique_ptr<QQuickItem> m_root;
};
