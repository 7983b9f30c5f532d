// The drag-and-drop message: what a drag writes is what a drop reads back,
// and a drop text that is not a well-formed message is refused whole.

#include "support/BrennixTest.h"

#include "views/PreviewDragDropMSg.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <vector>

using Ids = std::vector<unsigned int>;
// Lets QTest carry an id list in its data tables, since addColumn<Ids>() and QFETCH(Ids, ids) pass
// cells through Qt's meta-type system. The macro belongs at global scope, so it stands before the
// unnamed namespace.
Q_DECLARE_METATYPE(Ids)

namespace {

// Fills a message through its setters alone. The type is a plain int so that rows can pass numbers
// outside the enum, such as -5 or 6.
PreviewDragDropMSg message(int type, const Ids& ids, unsigned int group, int flags)
{
    PreviewDragDropMSg msg;
    msg.SetSourceType(static_cast<PreviewDragDropMSg::DataSource>(type));
    msg.SetIDs(ids);
    msg.SetGroupId(group);
    msg.SetFlags(flags);
    return msg;
}

// The type as stored: GetSoruceType() hides values outside 0 to 5, the JSON
// shows it.
int storedType(PreviewDragDropMSg& msg)
{
    // The fallback -99 stands for a member that is absent or not a whole number. No row uses it as
    // a type, so such a message fails its comparison.
    return QJsonDocument::fromJson(QByteArray::fromStdString(msg.ToJsonString())).object().value("type").toInt(-99);
}

// A failing QCOMPARE returns from this helper only: the test is marked as failed, but the caller
// goes on after the call.
void compareFields(PreviewDragDropMSg& msg, int type, const Ids& ids, unsigned int group, int flags)
{
    QCOMPARE(storedType(msg), type);
    QCOMPARE(msg.GetIDs(), ids);
    QCOMPARE(msg.GetGroupId(), group);
    QCOMPARE(msg.Flags(), flags);
}

} // namespace

class tst_PreviewDragDropMSg : public QObject
{
    Q_OBJECT

private slots:
    // An unfilled message is invalid while an unfilled base object is valid, so the demand for a
    // known type comes from the derived class.
    void freshMessages()
    {
        PreviewDragDropMSg preview;
        QCOMPARE(preview.GetSoruceType(), PreviewDragDropMSg::None);
        QVERIFY(!preview.IsValid());
        QVERIFY(preview.GetIDs().empty());
        QCOMPARE(preview.GetGroupId(), 0u);
        QCOMPARE(preview.Flags(), 0);
        ZyCDragDropMessage base;
        QVERIFY(base.IsValid());
    }

    // The column "type" is what the setter gets, "reported" what GetSoruceType() gives back. A
    // valid message has a type from 0 to 5 and at most 1024 ids, and types 0, 1 and 5 need at
    // least one id.
    void validity_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Ids>("ids");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("reported");
        QTest::newRow("-5") << -5 << Ids{1} << false << -1;
        QTest::newRow("-1") << -1 << Ids{1} << false << -1;
        QTest::newRow("group") << 0 << Ids{1} << true << 0;
        QTest::newRow("channel") << 1 << Ids{1} << true << 1;
        QTest::newRow("2") << 2 << Ids{1} << true << 2;
        QTest::newRow("3") << 3 << Ids{1} << true << 3;
        QTest::newRow("4 without ids") << 4 << Ids{} << true << 4;
        QTest::newRow("view") << 5 << Ids{1} << true << 5;
        QTest::newRow("6") << 6 << Ids{1} << false << -1;
        QTest::newRow("7") << 7 << Ids{1} << false << -1;
        // Missing ids affect IsValid() alone; the type is still reported as 0, not hidden as -1.
        QTest::newRow("group without ids") << 0 << Ids{} << false << 0;
        QTest::newRow("channel without ids") << 1 << Ids{} << false << 1;
        QTest::newRow("view without ids") << 5 << Ids{} << false << 5;
        // Parentheses matter here: Ids(1025, 7u) is 1025 copies of 7, where braces would make a
        // list of two ids. Repeated ids count towards the limit.
        QTest::newRow("too many ids") << 1 << Ids(1025, 7u) << false << 1;
        QTest::newRow("most ids") << 1 << Ids(1024, 7u) << true << 1;
    }
    void validity()
    {
        QFETCH(int, type);
        QFETCH(Ids, ids);
        QFETCH(bool, valid);
        QFETCH(int, reported);
        PreviewDragDropMSg msg = message(type, ids, 3, 0);
        QCOMPARE(msg.IsValid(), valid);
        QCOMPARE(int(msg.GetSoruceType()), reported);
        // The setter keeps the raw number: -5 is reported as -1 but must still be -5 in the JSON.
        QCOMPARE(storedType(msg), type);
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Ids>("ids");
        QTest::addColumn<uint>("group");
        QTest::addColumn<int>("flags");
        QTest::newRow("channel 17 in group 3") << 1 << Ids{17} << 3u << 0;
        QTest::newRow("group 5") << 0 << Ids{5} << 5u << 0;
        QTest::newRow("view 9") << 5 << Ids{9} << 0u << 0;
        QTest::newRow("never set") << -1 << Ids{} << 0u << 0;
        // Type 6 makes the message invalid, yet it must load again as 6: reading does not demand a
        // type from 0 to 5.
        QTest::newRow("unknown type kept") << 6 << Ids{1} << 0u << 7;
        // The largest 32-bit id and group with the smallest int as flags. That int is written as a
        // subtraction because 2147483648 does not fit an int literal.
        QTest::newRow("extremes") << 2 << Ids{0, 4294967295u} << 4294967295u << int(-2147483647 - 1);
    }
    void roundTrip()
    {
        QFETCH(int, type);
        QFETCH(Ids, ids);
        QFETCH(uint, group);
        QFETCH(int, flags);
        PreviewDragDropMSg sent = message(type, ids, group, flags);
        const std::string text = sent.ToJsonString();

        const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
        QCOMPARE(object.size(), 4);
        // Numbers are compared as doubles, which hold every 32-bit value exactly; toInt() could
        // not return a group of 4294967295.
        QCOMPARE(object.value("type").toDouble(), double(type));
        QJsonArray expectedIds;
        for (unsigned int id : ids)
            expectedIds.append(double(id));
        QCOMPARE(object.value("value").toArray(), expectedIds);
        QCOMPARE(object.value("groupId").toDouble(), double(group));
        QCOMPARE(object.value("flags").toDouble(), double(flags));

        PreviewDragDropMSg received;
        QVERIFY(received.LoadJsonString(text));
        compareFields(received, type, ids, group, flags);
        QCOMPARE(received.IsValid(), sent.IsValid());

        PreviewDragDropMSg copied(sent);
        compareFields(copied, type, ids, group, flags);
        // Starts with every field filled, so an id list, group or flags that assignment skipped
        // would still show 99.
        PreviewDragDropMSg assigned = message(0, {99}, 99, 99);
        assigned = sent;
        compareFields(assigned, type, ids, group, flags);
    }

    // Members a reader may do without.
    void partialTexts_data()
    {
        // There is no group column because each text carries groupId 3, which partialTexts()
        // expects.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<Ids>("ids");
        QTest::addColumn<int>("flags");
        // A missing type reads as -1, and that type may come with an empty id list.
        QTest::newRow("no type") << QByteArray(R"({"value":[],"flags":4,"groupId":3})") << -1 << Ids{} << 4;
        QTest::newRow("no flags") << QByteArray(R"({"type":1,"value":[17],"groupId":3})") << 1 << Ids{17} << 0;
        QTest::newRow("members in another order")
            << QByteArray(R"({"groupId":3,"flags":2,"value":[17,18],"type":1})") << 1 << Ids{17, 18} << 2;
    }
    void partialTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, type);
        QFETCH(Ids, ids);
        QFETCH(int, flags);
        // These start values differ from what the rows expect, so a missing member has to be reset
        // to its default: without flags the result is 0, not the old 9.
        PreviewDragDropMSg msg = message(0, {5}, 5, 9);
        QVERIFY(msg.LoadJsonString(text.toStdString()));
        compareFields(msg, type, ids, 3, flags);
    }

    // Every refused text leaves the message as it was, whatever it managed
    // to read before the fault.
    void malformedTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray(R"({"type":1,"value":[17)");
        QTest::newRow("an array") << QByteArray("[1,[17],0,3]");
        QTest::newRow("no value") << QByteArray(R"({"type":1,"flags":0,"groupId":3})");
        QTest::newRow("no group id") << QByteArray(R"({"type":1,"value":[17],"flags":0})");
        QTest::newRow("value not an array") << QByteArray(R"({"type":1,"value":17,"flags":0,"groupId":3})");
        QTest::newRow("value null") << QByteArray(R"({"type":1,"value":null,"flags":0,"groupId":3})");
        QTest::newRow("id as text") << QByteArray(R"({"type":1,"value":["17"],"flags":0,"groupId":3})");
        // Ids must be whole numbers from 0 to 4294967295. A bare cast to 32 bits could turn
        // 4294967296 into 0 and 1.5 into 1, so these rows demand refusal instead.
        QTest::newRow("negative id") << QByteArray(R"({"type":1,"value":[-1],"flags":0,"groupId":3})");
        QTest::newRow("fractional id") << QByteArray(R"({"type":1,"value":[1.5],"flags":0,"groupId":3})");
        QTest::newRow("id past 32 bits") << QByteArray(R"({"type":1,"value":[4294967296],"flags":0,"groupId":3})");
        QTest::newRow("nested id") << QByteArray(R"({"type":1,"value":[[17]],"flags":0,"groupId":3})");
        QTest::newRow("negative group") << QByteArray(R"({"type":1,"value":[17],"flags":0,"groupId":-3})");
        QTest::newRow("group past 32 bits")
            << QByteArray(R"({"type":1,"value":[17],"flags":0,"groupId":4294967296})");
        QTest::newRow("group as text") << QByteArray(R"({"type":1,"value":[17],"flags":0,"groupId":"3"})");
        // Flags and type may be left out, but when present they must be whole numbers in range.
        QTest::newRow("flags as text") << QByteArray(R"({"type":1,"value":[17],"flags":"0","groupId":3})");
        QTest::newRow("flags past 32 bits")
            << QByteArray(R"({"type":1,"value":[17],"flags":2147483648,"groupId":3})");
        QTest::newRow("type as text") << QByteArray(R"({"type":"1","value":[17],"flags":0,"groupId":3})");
        QTest::newRow("fractional type") << QByteArray(R"({"type":0.5,"value":[17],"flags":0,"groupId":3})");
        // Well-formed JSON is still refused when a type that needs ids has none.
        QTest::newRow("channel without ids") << QByteArray(R"({"type":1,"value":[],"flags":0,"groupId":3})");
        QTest::newRow("group without ids") << QByteArray(R"({"type":0,"value":[],"flags":0,"groupId":3})");
        QTest::newRow("view without ids") << QByteArray(R"({"type":5,"value":[],"flags":0,"groupId":0})");

        // Builds an array of 1025 ones, one more than a message may hold.
        QByteArray many = "[";
        for (int i = 0; i < 1025; ++i)
            many += (i ? ",1" : "1");
        many += "]";
        QTest::newRow("too many ids") << QByteArray(R"({"type":1,"flags":0,"groupId":3,"value":)" + many + "}");
        // Spaces after the object are legal JSON, so only the length of the text can be the reason
        // for refusal.
        QTest::newRow("too long")
            << QByteArray(R"({"type":1,"value":[17],"flags":0,"groupId":3})" + QByteArray(64 * 1024, ' '));
    }
    void malformedTexts()
    {
        QFETCH(QByteArray, text);
        // A valid message to start from; values taken over from a refused text, such as id 17 or
        // group 3, would show against it.
        PreviewDragDropMSg msg = message(5, {9}, 0, 4);
        QVERIFY(!msg.LoadJsonString(text.toStdString()));
        compareFields(msg, 5, {9}, 0, 4);
        QVERIFY(msg.IsValid());

        // The base class may accept some of these texts, and then nothing more is checked. When it
        // refuses one, it must still write its default state.
        ZyCDragDropMessage base;
        const bool baseRead = base.LoadJsonString(text.toStdString());
        if (!baseRead)
            QVERIFY(base.ToJsonString() == R"({"type":-1,"value":[]})");
    }

    // Counts are compared with the number at the start, so other live objects do not matter. The
    // created object and its duplicate each add one, and a single Release() ends each.
    void countedObjects()
    {
        const int before = PreviewDragDropMSg::GetLiveCount();
        PreviewDragDropMSg* msg = PreviewDragDropMSg::CreateObject();
        msg->SetIDs({1});
        PreviewDragDropMSg* copy = msg->Duplicate();
        QCOMPARE(copy->GetIDs(), Ids{1});
        QCOMPARE(PreviewDragDropMSg::GetLiveCount(), before + 2);
        msg->Release();
        copy->Release();
        QCOMPARE(PreviewDragDropMSg::GetLiveCount(), before);
    }
};

BRENNIX_TEST_MAIN_CORE(tst_PreviewDragDropMSg)
#include "tst_previewdragdropmsg.moc"
