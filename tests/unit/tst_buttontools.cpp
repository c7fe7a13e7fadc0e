// The Keys editor's tools on a button's six fields, without widgets: what Delete, Copy, Cut, Paste
// and Undo do with the button, the internal clipboard and the undo, and when each can be used.

#include "editor/buttonfields.h"
#include "editor/buttontools.h"

#include <QTest>

using editor::ButtonFields;
using editor::EditorMemory;
using editor::Tool;
using editor::ToolState;

namespace {

store::ButtonRecord untouched() {
    store::ButtonRecord b;
    b.backColorIndex = QStringLiteral("0");
    b.fontColorIndex = QStringLiteral("15");
    return b;
}

store::ButtonRecord used() {
    return {QStringLiteral("Mail"),  QStringLiteral("tip"), QStringLiteral("left"),
            QStringLiteral("right"), QStringLiteral("3"),   QStringLiteral("0")};
}

/// The fields as the window shows them: the texts, the colour numbers one more than the indexes.
ButtonFields shown(const store::ButtonRecord& b) {
    return {b.caption,
            b.toolTip,
            b.leftAssign,
            b.rightAssign,
            QString::number(editor::colourIndexOf(b.backColorIndex) + 1),
            QString::number(editor::colourIndexOf(b.fontColorIndex) + 1)};
}

ToolState stateOf(const store::ButtonRecord& b, const EditorMemory& memory) {
    return editor::toolState(shown(b), b, memory);
}

} // namespace

class tst_ButtonTools : public QObject {
    Q_OBJECT
private slots:
    void deleteKeepsTheUndoAndPasteWaitsForTheNextButton() {
        EditorMemory memory;
        store::ButtonRecord a = used();
        editor::runTool(Tool::Copy, a, memory);
        QCOMPARE(a, used());
        editor::runTool(Tool::Delete, a, memory);
        QCOMPARE(a, untouched());
        // Undo is possible, so Paste is not, though the clipboard differs from the button.
        QCOMPARE(stateOf(a, memory), (ToolState{.deleteCutCopy = false, .paste = false, .undo = true}));
        editor::runTool(Tool::Undo, a, memory);
        QCOMPARE(a, used());
        QCOMPARE(memory.toolUndo, ButtonFields{});

        // Loading another button empties the undo: Paste is possible there.
        memory.toolUndo = ButtonFields{};
        store::ButtonRecord b = untouched();
        QCOMPARE(stateOf(b, memory), (ToolState{.deleteCutCopy = false, .paste = true, .undo = false}));
        editor::runTool(Tool::Paste, b, memory);
        QCOMPARE(b, used());
        // The paste emptied the clipboard; its undo holds the untouched button's colours, and gives
        // it back.
        QCOMPARE(memory.toolClipboard, ButtonFields{});
        QCOMPARE(stateOf(b, memory), (ToolState{.deleteCutCopy = true, .paste = false, .undo = true}));
        editor::runTool(Tool::Undo, b, memory);
        QCOMPARE(b, untouched());
        QCOMPARE(stateOf(b, memory), (ToolState{}));
    }

    void cutIsCopyThenDelete() {
        EditorMemory memory;
        store::ButtonRecord a = used();
        editor::runTool(Tool::Cut, a, memory);
        QCOMPARE(a, untouched());
        QCOMPARE(memory.toolClipboard, editor::fieldsOf(used()));
        QCOMPARE(memory.toolUndo, editor::fieldsOf(used()));
    }

    void whatTheButtonHolds_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("holds");
        QTest::newRow("nothing") << 0 << QString() << false;
        QTest::newRow("a lettering") << 0 << "x" << true;
        QTest::newRow("a tool tip") << 1 << "x" << true;
        QTest::newRow("the assign shown") << 2 << "x" << true;
        // The other side's assign counts too, though it is not in the box.
        QTest::newRow("only the assign not shown") << 3 << "x" << true;
        QTest::newRow("another back colour") << 4 << "2" << true;
        QTest::newRow("another font colour") << 5 << "1" << true;
    }
    void whatTheButtonHolds() {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(bool, holds);
        EditorMemory memory;
        store::ButtonRecord b = untouched();
        if (!value.isEmpty()) {
            if (field < 4)
                editor::field(b, field) = value;
            else
                editor::field(b, field) = QString::number(value.toInt() - 1);
        }
        QCOMPARE(stateOf(b, memory).deleteCutCopy, holds);
    }

    void pasteOnlyWhatDiffers() {
        EditorMemory memory;
        store::ButtonRecord a = used();
        editor::runTool(Tool::Copy, a, memory);
        // The same button: nothing to paste.
        QVERIFY(!stateOf(a, memory).paste);
        a.caption = QStringLiteral("Other");
        QVERIFY(stateOf(a, memory).paste);
    }
};

QTEST_APPLESS_MAIN(tst_ButtonTools)
#include "tst_buttontools.moc"
