// The library's INI format: files Qt's own INI format wrote read the same,
// and the other way round; serialized values stay text; a rewrite keeps what
// it does not change, lines it cannot read among them.
#include "support/BrennixTest.h"

#include "foundation/IniFormat_p.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include "support/ObeyModeBits.h"

namespace {

// Files go into the working directory under fixed names, so the rows of a table share one file,
// and each row has to clear or replace what the row before it left.
QString iniPath(const char* name)
{
    return QDir::currentPath() + QLatin1Char('/') + QLatin1String(name);
}

// Opens without text mode, so CR LF and zero bytes arrive unchanged. A file that cannot be opened
// gives an empty array, just like an empty file, so callers expect content that is not empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Map = QSettings::SettingsMap;

// The result of rewriteIni is not looked at here. A refused rewrite leaves the output alone, so
// the caller gets "(not written)", which has no equals sign and parses to no keys.
QByteArray rewritten(const QByteArray& original, const Map& map)
{
    QByteArray text("(not written)");
    Brennix::rewriteIni(original, map, &text);
    return text;
}

} // namespace

// Each _data slot fills the rows for the slot of the same name, which then runs once per row.
// Parsing and rewriting are checked on byte arrays in memory, and files come in where Qt's own
// reader or writer is the other side. throughQSettings runs the same format behind a QSettings
// object.
class tst_IniFormat : public QObject
{
    Q_OBJECT
private slots:
    void sameValuesAsQt_data();
    void sameValuesAsQt();
    void read_data();
    void read();
    void serializedValuesStayText_data();
    void serializedValuesStayText();
    void rewriteKeepsWhatItDoesNotChange_data();
    void rewriteKeepsWhatItDoesNotChange();
    void rewriteThatCannotHoldIsRefused_data();
    void rewriteThatCannotHoldIsRefused();
    void throughQSettings();
};

void tst_IniFormat::sameValuesAsQt_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("plain") << QVariant(QStringLiteral("default"));
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("number") << QVariant(42);
    QTest::newRow("bool") << QVariant(true);
    // A bare comma would split the value into a list and a bare semicolon would start a comment,
    // so the writer has to protect both.
    QTest::newRow("comma, semicolon, equals") << QVariant(QStringLiteral("a,b;c=d"));
    QTest::newRow("blanks at the ends") << QVariant(QStringLiteral("  both  "));
    QTest::newRow("quotes and backslashes") << QVariant(QStringLiteral("say \"C:\\dir\\x\""));
    // The zero character is followed by "7f" on purpose: digits right after an escape such as \0
    // would be read as part of it, so the writer must not leave them bare.
    QTest::newRow("control characters") << QVariant(QStringLiteral("tab\there\nline\r\x01") + QChar(0) + QStringLiteral("7f"));
    // (Qt's writer drops characters past U+FFFF: they are in read and rewrite.)
    QTest::newRow("non-Latin") << QVariant(QStringLiteral(u"\u0631\u0645\u0632 \u5bc6\u7801"));
    // Qt marks serialized types with a leading at sign and writes plain text that starts with one
    // as @@home, so the extra sign has to be taken off when reading and put on when writing.
    QTest::newRow("leading at sign") << QVariant(QStringLiteral("@home"));
    // The middle entry has a comma of its own and the last is empty. Neither may change the count
    // of three entries.
    QTest::newRow("list") << QVariant(QStringList{QStringLiteral("127.0.0.1:9000"), QStringLiteral("a, b"), QString()});
    // A list of one is written like plain text and may come back as a string. asText turns both
    // forms into "only".
    QTest::newRow("one-entry list") << QVariant(QStringList{QStringLiteral("only")});
    // The length is given because the data starts with a zero byte. Seven bytes are spelt out and
    // the eighth is the literal's terminating zero, so the value also ends in one.
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01 raw\xff", 8));
    QTest::newRow("JSON text") << QVariant(QStringLiteral("{\"pages\":[1,2],\"name\":\"x, y\"}"));
}

void tst_IniFormat::sameValuesAsQt()
{
    QFETCH(QVariant, value);
    // Brings lists and single values to one comparable text. The joining character occurs in no
    // row, so the entry "a, b" cannot be mistaken for two entries.
    const auto asText = [](const QVariant& v) {
        return v.type() == QVariant::StringList || v.type() == QVariant::List ? v.toStringList().join(QChar(0x2063))
                                                                               : v.toString();
    };
    // Qt writes, we read.
    const QString byQt = iniPath("by-qt.ini");
    // QSettings merges into a file that exists, so a key left from an earlier run would break the
    // comparison of the whole key list below.
    QFile::remove(byQt);
    {
        QSettings qt(byQt, QSettings::IniFormat);
        qt.setIniCodec("UTF-8");
        qt.setValue(QStringLiteral("group/key"), value);
        // Writes the file now. Before this the status says nothing about the write, and the file
        // could not yet be read back.
        qt.sync();
        QCOMPARE(qt.status(), QSettings::NoError);
    }
    const Map read = Brennix::parseIni(fileBytes(byQt));
    QCOMPARE(read.keys(), QStringList{QStringLiteral("group/key")});
    QCOMPARE(asText(read.value(QStringLiteral("group/key"))), asText(value));
    // asText passes bytes through a QString, where 0xff is not valid UTF-8 and gets replaced.
    // Comparing the byte arrays themselves shows such a loss.
    if (value.type() == QVariant::ByteArray)
        QCOMPARE(read.value(QStringLiteral("group/key")).toByteArray(), value.toByteArray());

    // We write, Qt reads.
    const QString byUs = iniPath("by-us.ini");
    QVERIFY(BrennixTest::writeFile(byUs, rewritten(QByteArray(), Map{{QStringLiteral("group/key"), value}})));
    QSettings qt(byUs, QSettings::IniFormat);
    // Has to come before the first lookup: without a codec Qt 5 takes raw bytes past ASCII as
    // Latin-1, and the non-Latin row would differ.
    qt.setIniCodec("UTF-8");
    QCOMPARE(asText(qt.value(QStringLiteral("group/key"))), asText(value));
    QCOMPARE(qt.status(), QSettings::NoError);
}

void tst_IniFormat::read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("section and key") << QByteArray("[login]\nuser=admin\n") << "login/user" << QVariant("admin");
    QTest::newRow("keys before any section") << QByteArray("top=1\n[a]\nx=2\n") << "top" << QVariant("1");
    // Keys of [General] carry no group name, so this is "top" and not "General/top", the same as a
    // key ahead of any section.
    QTest::newRow("General section") << QByteArray("[General]\ntop=1\n") << "top" << QVariant("1");
    QTest::newRow("subkey") << QByteArray("[a]\nb\\c=3\n") << "a/b/c" << QVariant("3");
    // %20 is a blank, %41 is the letter A and %U00e9 is one character given by four hex digits,
    // which makes "Group One/keyA" plus U+00E9.
    QTest::newRow("escaped key") << QByteArray("[Group%20One]\nkey%41%U00e9=1\n") << QStringLiteral(u"Group One/keyA\u00e9")
                                 << QVariant("1");
    QTest::newRow("UTF-8 key written by hand") << QByteArray("[\xd8\xb1]\n\xd8\xb2=1\n") << QStringLiteral(u"\u0631/\u0632")
                                               << QVariant("1");
    QTest::newRow("blanks around") << QByteArray("[a]\n  x  =   padded value   \n") << "a/x" << QVariant("padded value");
    QTest::newRow("comment after the value") << QByteArray("[a]\nx=value ; a note\n") << "a/x" << QVariant("value");
    QTest::newRow("quoted semicolon") << QByteArray("[a]\nx=\"a;b\"\n") << "a/x" << QVariant("a;b");
    QTest::newRow("list") << QByteArray("[a]\nx=one, two ,three\n") << "a/x"
                          << QVariant(QStringList{"one", "two", "three"});
    QTest::newRow("escaped line end continues") << QByteArray("[a]\nx=first\\\nsecond\n") << "a/x" << QVariant("firstsecond");
    QTest::newRow("line end inside quotes") << QByteArray("[a]\nx=\"first\nsecond\"\n") << "a/x"
                                            << QVariant("first\nsecond");
    // \x41 is 65, the letter A, and octal \102 is 66, the letter B. The last \x has no digits and
    // adds nothing.
    QTest::newRow("hex and octal escapes") << QByteArray("[a]\nx=\\x41\\102\\x\n") << "a/x" << QVariant("AB");
    // The text stops right after a lone backslash. The parser must not read past the end, and the
    // key still exists with an empty value.
    QTest::newRow("escapes at the very end") << QByteArray("[a]\nx=\\") << "a/x" << QVariant("");
    QTest::newRow("CR LF line ends") << QByteArray("[a]\r\nx=1\r\ny=2\r\n") << "a/y" << QVariant("2");
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf[a]\nx=1\n") << "a/x" << QVariant("1");
    QTest::newRow("past U+FFFF") << QByteArray("[a]\nx=key \xf0\x9f\x94\x91\n") << "a/x"
                                 << QVariant(QStringLiteral(u"key \U0001F511"));
    QTest::newRow("line without equals") << QByteArray("[a]\ngarbage here\nx=1\n") << "a/x" << QVariant("1");
    // The length 21 keeps the text from ending at its first zero byte. A zero as a key name must
    // not stop the parsing, and a zero inside a value is part of it.
    QTest::newRow("raw zero bytes") << QByteArray("[a]\n\0=lost\nx=one\0two\n", 21) << "a/x"
                                    << QVariant(QStringLiteral("one") + QChar(0) + QStringLiteral("two"));
    QTest::newRow("section never closed") << QByteArray("[a\nx=1\n") << "a/x" << QVariant("1");
    QTest::newRow("last spelling wins") << QByteArray("[u]\nbg=1\nBG=2\n") << "u/BG" << QVariant("2");
    QTest::newRow("last spelling wins, other order") << QByteArray("[u]\nBG=2\nbg=1\n") << "u/bg" << QVariant("1");
    // The whole path takes the later spelling, section included: "Skin/res" gives way to
    // "skin/Res", not to a mix of the two.
    QTest::newRow("spelling across sections") << QByteArray("[Skin]\nres=a\n[skin]\nRes=b\n") << "skin/Res"
                                              << QVariant("b");
    QTest::newRow("same key twice") << QByteArray("[a]\nx=1\nx=2\n") << "a/x" << QVariant("2");
}

void tst_IniFormat::read()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    const Map map = Brennix::parseIni(text);
    QVERIFY2(map.contains(key), qPrintable(QStringList(map.keys()).join(QLatin1Char(' '))));
    // Joined entries alone would let the string "one|two|three" pass for a list. The toString
    // comparison after it tells them apart, since a list of several entries converts to an empty
    // string.
    QCOMPARE(map.value(key).toStringList().join(QLatin1Char('|')), value.toStringList().join(QLatin1Char('|')));
    QCOMPARE(map.value(key).toString(), value.toString());
    // Other spellings of the key are gone.
    for (const QString& other : map.keys()) {
        if (other != key)
            QVERIFY(other.compare(key, Qt::CaseInsensitive) != 0);
    }
}

void tst_IniFormat::serializedValuesStayText_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("text");
    // Qt's reader turns these into objects through QDataStream; the first
    // makes it ask for an impossible allocation.
    QTest::newRow("impossible variant") << QByteArray("@Variant(\\0\\0\\0\\t(f\\0k)")
                                        << QStringLiteral("@Variant(") + QString(3, QChar(0)) + QStringLiteral("\t(f")
            + QChar(0) + QStringLiteral("k)");
    QTest::newRow("quoted variant") << QByteArray("\"@Variant(\\0\\0\\0\\x7f)\"")
                                    << QStringLiteral("@Variant(") + QString(3, QChar(0)) + QChar(0x7f) + QLatin1Char(')');
    // \x40 is the at sign, so the mark appears once the escapes are resolved. Looking at the raw
    // bytes alone would miss it.
    QTest::newRow("variant spelt in escapes") << QByteArray("\\x40Variant(\\0\\0)")
                                              << QStringLiteral("@Variant(") + QString(2, QChar(0)) + QLatin1Char(')');
    QTest::newRow("date-time") << QByteArray("@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0)")
                               << QStringLiteral("@DateTime(") + QString(3, QChar(0)) + QChar(0x10) + QString(5, QChar(0))
            + QLatin1Char(')');
    QTest::newRow("rectangle") << QByteArray("@Rect(1 2 3 4)") << QStringLiteral("@Rect(1 2 3 4)");
}

void tst_IniFormat::serializedValuesStayText()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, text);
    const Map map = Brennix::parseIni("[a]\nx=" + raw + "\n");
    // The type is checked before the text, since a date or rectangle object could also convert to
    // some string.
    QCOMPARE(map.value(QStringLiteral("a/x")).type(), QVariant::String);
    QCOMPARE(map.value(QStringLiteral("a/x")).toString(), text);
    // Written back, Qt's own reader takes it as the same text too.
    const QString path = iniPath("serialized.ini");
    QVERIFY(BrennixTest::writeFile(path, rewritten(QByteArray(), map)));
    QSettings qt(path, QSettings::IniFormat);
    QCOMPARE(qt.value(QStringLiteral("a/x")).toString(), text);
}

void tst_IniFormat::rewriteKeepsWhatItDoesNotChange_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value"); // invalid: the key goes
    QTest::addColumn<QByteArray>("expected");
    // Holds what a rewrite could easily lose: a byte-order mark, CR LF line ends, comments, a
    // blank line, a line that is no setting, and a list with one entry quoted and one bare.
    const QByteArray file = "\xef\xbb\xbf; written by hand\r\n[login]\r\nuser=admin ; who\r\n\r\nnot a setting\r\n"
                            "[server]\r\naddress=\"a:1\", b:2\r\n";
    QTest::newRow("a value changes in place") << file << "login/user" << QVariant("alice")
        << QByteArray("\xef\xbb\xbf; written by hand\r\n[login]\r\nuser=alice ; who\r\n\r\nnot a setting\r\n"
                      "[server]\r\naddress=\"a:1\", b:2\r\n");
    QTest::newRow("the same value leaves the line") << file << "login/user" << QVariant("admin") << file;
    // The map holds the same two entries as the line, so the line is not written anew and the
    // quotes around a:1 stay.
    QTest::newRow("a list rewritten as written") << file << "server/address" << QVariant(QStringList{"a:1", "b:2"})
                                                 << file;
    // The new line goes right after the last setting of its section, ahead of the blank line, and
    // ends in a plain LF even between CR LF lines.
    QTest::newRow("a new key after the last of its section") << file << "login/save" << QVariant(1)
        << QByteArray("\xef\xbb\xbf; written by hand\r\n[login]\r\nuser=admin ; who\r\nsave=1\n\r\nnot a setting\r\n"
                      "[server]\r\naddress=\"a:1\", b:2\r\n");
    QTest::newRow("a new section at the end") << file << "skin/language" << QVariant("Persian")
                                              << file + "\n[skin]\nlanguage=Persian\n";
    QTest::newRow("a removed key takes only its line") << file << "login/user" << QVariant()
        << QByteArray("\xef\xbb\xbf; written by hand\r\n[login]\r\n\r\nnot a setting\r\n"
                      "[server]\r\naddress=\"a:1\", b:2\r\n");
    // Put after [a], the key would become "a/top", so a [General] section is made at the top of
    // the file.
    QTest::newRow("a key without a section goes first") << QByteArray("[a]\nx=1\n") << "top" << QVariant("t")
                                                        << QByteArray("[General]\ntop=t\n\n[a]\nx=1\n");
    QTest::newRow("a value past U+FFFF") << QByteArray("[a]\nx=1\n") << "a/x" << QVariant(QStringLiteral(u"\U0001F511"))
                                         << QByteArray("[a]\nx=\xf0\x9f\x94\x91\n");
    // The last line first gets its missing line end. Without it the new key would run on into the
    // value, as "x=1y=2".
    QTest::newRow("no line end at the end") << QByteArray("[a]\nx=1") << "a/y" << QVariant("2")
                                            << QByteArray("[a]\nx=1\ny=2\n");
    // parseIni has already dropped "bg" in favour of "BG", so the map no longer has it and its
    // line goes, although the row changes just "fg".
    QTest::newRow("the shadowed spelling goes") << QByteArray("[u]\nbg=1\nBG=2\nfg=3\n") << "u/fg" << QVariant("4")
                                                << QByteArray("[u]\nBG=2\nfg=4\n");
    QTest::newRow("a line without equals stays") << QByteArray("[a]\njust words\nx=1\n") << "a/x" << QVariant("2")
                                                 << QByteArray("[a]\njust words\nx=2\n");
    QTest::newRow("a hostile value is kept as it stands") << QByteArray("[a]\nx=@Variant(\\0\\0\\0\\t(f\\0k)\ny=1\n")
                                                          << "a/y" << QVariant("2")
                                                          << QByteArray("[a]\nx=@Variant(\\0\\0\\0\\t(f\\0k)\ny=2\n");
    // Bytes of every value but '=', so no line of it reads as a setting.
    QByteArray garbage(200 * 1024, '\0');
    // 251 is prime and does not divide 7919, so the remainders run through 0 to 250 before they
    // repeat. The largest product, 204799 * 7919, is about 1.62 billion and fits an int.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) % 251 == '=' ? 0 : (i * 7919) % 251);
    garbage += "x\n";
    QTest::newRow("200 KB of garbage") << garbage << "new/key" << QVariant("v") << garbage + "\n[new]\nkey=v\n";
}

void tst_IniFormat::rewriteKeepsWhatItDoesNotChange()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, expected);
    Map map = Brennix::parseIni(original);
    if (value.isValid())
        map.insert(key, value);
    else
        map.remove(key);
    QByteArray text;
    QVERIFY(Brennix::rewriteIni(original, map, &text));
    // For the long row a plain == is used, so a failure reports the condition and not the text.
    if (original.size() < 1000)
        QCOMPARE(text, expected);
    else
        QVERIFY(text == expected);
    // It reads back as what was written, and a second rewrite changes nothing.
    const Map back = Brennix::parseIni(text);
    QCOMPARE(back.keys(), map.keys());
    // Values come back as text, so the number 1 is compared as "1". Lists need their own branch:
    // toString gives an empty string for any list of several entries, and two different lists
    // would look equal.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QVariant& was = it.value();
        const QVariant now = back.value(it.key());
        if (was.type() == QVariant::StringList)
            QCOMPARE(now.toStringList(), was.toStringList());
        else
            QCOMPARE(now.toString(), was.toString());
    }
    QCOMPARE(rewritten(text, map), text);
}

void tst_IniFormat::rewriteThatCannotHoldIsRefused_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("key");
    // A last line left inside quotes takes in whatever follows it.
    QTest::newRow("open quote in a value") << QByteArray("[a]\nx=\"open") << "a/y";
    // The open quote matters even without an equals sign: a section added below would be swallowed
    // by it.
    QTest::newRow("open quote in a line of no setting") << QByteArray("[a]\nwords \"open") << "b/y";
    QTest::newRow("open quote in a section") << QByteArray("[a\"b") << "c/y";
}

void tst_IniFormat::rewriteThatCannotHoldIsRefused()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, key);
    Map map = Brennix::parseIni(original);
    map.insert(key, QStringLiteral("value"));
    // A marker, so that the comparison after the refusal shows that the output was not even
    // cleared.
    QByteArray text("untouched");
    QVERIFY(!Brennix::rewriteIni(original, map, &text));
    QCOMPARE(text, QByteArray("untouched"));
    // One key in two spellings cannot be held either.
    QVERIFY(!Brennix::rewriteIni(QByteArray(), Map{{"a/x", 1}, {"A/X", 2}}, &text));
}

void tst_IniFormat::throughQSettings()
{
    const QString path = iniPath("hostile.ini");
    QVERIFY(BrennixTest::writeFile(path, "[a]\nx=@Variant(\\0\\0\\0\\t(f\\0k)\nline without equals\n"));
    {
        QSettings settings(path, Brennix::iniFormat());
        // The first nine characters are exactly "@Variant(", enough to show that the value is
        // still text.
        QCOMPARE(settings.value(QStringLiteral("a/x")).toString().left(9), QStringLiteral("@Variant("));
        settings.setValue(QStringLiteral("a/y"), 5);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    // The new key follows x, the last setting of the section, and so lands ahead of the line
    // without equals.
    QCOMPARE(fileBytes(path), QByteArray("[a]\nx=@Variant(\\0\\0\\0\\t(f\\0k)\ny=5\nline without equals\n"));

    // A file that is there but cannot be read is never replaced.
    const QString locked = iniPath("locked.ini");
    QVERIFY(BrennixTest::writeFile(locked, "[a]\nkept=1\n"));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    {
        ObeyModeBits obey;
        // Checks the setup itself: if the file could still be opened here, the status below would
        // prove nothing about unreadable files.
        QVERIFY(!QFile(locked).open(QIODevice::ReadOnly));
        QSettings settings(locked, Brennix::iniFormat());
        settings.setValue(QStringLiteral("a/new"), 1);
        settings.sync();
        QVERIFY(settings.status() != QSettings::NoError);
    }
    // Must come before fileBytes, which would otherwise fail to open the file and return an empty
    // array.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(fileBytes(locked), QByteArray("[a]\nkept=1\n"));
}

BRENNIX_TEST_MAIN_CORE(tst_IniFormat)
#include "tst_iniformat.moc"
