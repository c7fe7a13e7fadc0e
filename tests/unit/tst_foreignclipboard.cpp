// Reading another program's clipboard content through a scripted glue: what is read is kept until
// the clipboard changes or another window owns it; an owner that did not answer is not asked again
// for the same content; a format the owner lists but refuses gives way to the next; a read from
// within another's wait is asked again later; and the bytes of each text format are decoded.

#include "desktop/qt/foreignclipboard.h"

#include <QTest>

#include <map>
#include <string>
#include <vector>

using desktop::ForeignClipboard;
using desktop::ToolkitGlue;
using Outcome = ToolkitGlue::ReadResult::Outcome;

namespace {

/// An owner as a script: the outcome of its list of formats and of each format, and what was asked.
class ScriptedOwner : public ToolkitGlue {
public:
    std::uint64_t window = 7;
    Outcome listOutcome = Outcome::Content;
    std::vector<std::string> lists;
    std::map<std::string, ReadResult> answers; // by format; the rest are refused
    QStringList asked;                         // "TARGETS" and the formats, in order

    bool readsClipboard() const override { return true; }
    std::uint64_t clipboardOwner() override { return window; }
    ReadResult readClipboard(const std::string& format, const ReadLimits&, const ServeUntil&) override {
        asked << QString::fromStdString(format);
        const auto answer = answers.find(format);
        return answer != answers.end() ? answer->second : ReadResult{};
    }
    ReadResult offeredFormats(const std::vector<std::string>& formats, const ReadLimits&, const ServeUntil&,
                              std::vector<std::string>& offered) override {
        asked << QStringLiteral("TARGETS");
        offered.clear();
        if (listOutcome != Outcome::Content) return {listOutcome, {}};
        for (const std::string& name : formats)
            if (std::find(lists.begin(), lists.end(), name) != lists.end()) offered.push_back(name);
        return {Outcome::Content, {}};
    }
};

ForeignClipboard readerOf(ScriptedOwner& owner) {
    return ForeignClipboard(owner, [](const std::function<bool()>&, double) { return false; });
}

} // namespace

class tst_ForeignClipboard : public QObject {
    Q_OBJECT
private slots:
    void whatWasReadIsKeptUntilTheClipboardChanges() {
        ScriptedOwner owner;
        owner.lists = {"UTF8_STRING"};
        owner.answers["UTF8_STRING"] = {Outcome::Content, "gr\xc3\xbc\xc3\x9f"};
        ForeignClipboard reader = readerOf(owner);
        QCOMPARE(reader.text(), QStringLiteral("grüß"));
        QVERIFY(reader.hasText());
        QCOMPARE(reader.text(), QStringLiteral("grüß"));
        QCOMPARE(owner.asked, (QStringList{"TARGETS", "UTF8_STRING"}));
        reader.changed();
        reader.text();
        owner.window = 8; // another program took the clipboard
        reader.text();
        QCOMPARE(owner.asked.count(QStringLiteral("TARGETS")), 3);
    }

    void anOwnerThatDoesNotAnswerIsAskedOnce() {
        ScriptedOwner owner;
        owner.lists = {"UTF8_STRING", "image/png", "x-kde-passwordManagerHint"};
        owner.answers["UTF8_STRING"] = {Outcome::NoAnswer, {}};
        ForeignClipboard reader = readerOf(owner);
        QCOMPARE(reader.text(), QString());
        QVERIFY(reader.ownerUnresponsive());
        for (int i = 0; i < 10; ++i) {
            QVERIFY(!reader.hasText());
            QVERIFY(reader.image().isNull());
            QVERIFY(!reader.markedSecret());
        }
        QCOMPARE(owner.asked, (QStringList{"TARGETS", "UTF8_STRING"}));
        // Not even the list when that is what went unanswered.
        ScriptedOwner silent;
        silent.listOutcome = Outcome::NoAnswer;
        ForeignClipboard quiet = readerOf(silent);
        QVERIFY(!quiet.hasText() && !quiet.hasImage() && quiet.html().isEmpty());
        QCOMPARE(silent.asked, QStringList{"TARGETS"});
        quiet.changed();
        quiet.hasText();
        QCOMPARE(silent.asked.size(), 2);
    }

    void aRefusedFormatGivesWayToTheNext() {
        ScriptedOwner owner;
        owner.lists = {"text/plain;charset=utf-8", "UTF8_STRING", "STRING"};
        owner.answers["UTF8_STRING"] = {Outcome::TooLarge, {}};
        owner.answers["STRING"] = {Outcome::Content, "caf\xe9"};
        ForeignClipboard reader = readerOf(owner);
        QCOMPARE(reader.text(), QStringLiteral("café"));
    }

    void aReadWithinAnotherWaitIsAskedAgainLater() {
        ScriptedOwner owner;
        owner.lists = {"UTF8_STRING"};
        owner.answers["UTF8_STRING"] = {Outcome::Busy, {}};
        ForeignClipboard reader = readerOf(owner);
        QCOMPARE(reader.text(), QString());
        QVERIFY(!reader.ownerUnresponsive());
        owner.answers["UTF8_STRING"] = {Outcome::Content, "later"};
        QCOMPARE(reader.text(), QStringLiteral("later"));
    }

    void textFormatsAreDecoded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("\xe2\x82\xac 5") << "UTF8_STRING" << QStringLiteral("€ 5");
        QTest::newRow("STRING is Latin-1") << QByteArray("\xe9t\xe9") << "STRING" << QStringLiteral("été");
        QTest::newRow("no UTF-8: Latin-1")
            << QByteArray("\xe9t\xe9") << "text/plain" << QStringLiteral("été");
        QTest::newRow("UTF-16 with its mark")
            << QByteArray("\xff\xfe<\0b\0>\0", 8) << "text/html" << QStringLiteral("<b>");
    }
    void textFormatsAreDecoded() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(desktop::decodeClipboardText(bytes, format), text);
    }
};

QTEST_GUILESS_MAIN(tst_ForeignClipboard)
#include "tst_foreignclipboard.moc"
