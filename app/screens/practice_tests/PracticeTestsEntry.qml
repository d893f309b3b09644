import QtQuick
import Zolvani

// The way into the chapter and the sectional practice tests, for a page of
// practice to place among its rows.
Column {
    id: entry
    objectName: "practiceTestsEntry"
    spacing: 10
    PracticeRow {
        objectName: "practiceTestsEntry_chapter"
        width: entry.width
        glyph: "menu_book"
        title: "Chapter Tests"
        meta: "Practise chapter by chapter, level by level"
        accent: AppColors.accentBlue
        actionLabel: "Open"
        onTap: AppRouter.pushNamed("PracticeTestsRoute", { view: 0 })
    }
    PracticeRow {
        objectName: "practiceTestsEntry_sectional"
        width: entry.width
        glyph: "view_agenda"
        title: "Sectional Tests"
        meta: "One section of the exam paper at a time"
        accent: AppColors.accentViolet
        actionLabel: "Open"
        onTap: AppRouter.pushNamed("PracticeTestsRoute", { view: 1 })
    }
}
