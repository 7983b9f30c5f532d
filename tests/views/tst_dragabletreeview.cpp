// The drag gesture of the message trees: when a drag starts, what it
// carries, and that the message is given back whether or not it was sent.

#include "support/BrennixTest.h"

#include "TreeFixtures.h"
#include "views/DragableTreeView.h"
#include "views/PreviewDragDropMSg.h"

#include <QDrag>
#include <QMimeData>
#include <QStandardItemModel>

using namespace TreeFixtures;

namespace {

// Row n drags channel n + 1 of group 7; row 2 has an invalid message.
class MessageTree : public DragableTreeView
{
public:
    MessageTree()
    {
        for (const char* name : {"North", "South", "Door"})
            m_model.appendRow(new QStandardItem(QString::fromLatin1(name)));
        setModel(&m_model);
        setDragEnabled(true);
        resize(300, 200);
    }
    // The caller gets the reference made by CreateObject and has to release it. No index gives
    // null, while row 2 gives a message that exists but was never filled in, so the view has to
    // handle both cases.
    PreviewDragDropMSg* GenerateDragMessage(const QModelIndex& index) override
    {
        if (!index.isValid())
            return nullptr;
        PreviewDragDropMSg* message = PreviewDragDropMSg::CreateObject();
        if (index.row() < 2) {
            message->SetSourceType(PreviewDragDropMSg::Channel);
            message->SetIDs({unsigned(index.row() + 1)});
            message->SetGroupId(7);
        }
        return message;
    }

private:
    QStandardItemModel m_model;
};

} // namespace

// A drag is recognised by the QDrag objects found among the view's children after the mouse
// events, and its content by loading the MIME data into a new message.
class tst_DragableTreeView : public QObject
{
    Q_OBJECT

private slots:
    // The moves after a press on row 0 or 2, in multiples of the start
    // distance from the first move, and whether a drag starts.
    void dragGesture_data()
    {
        QTest::addColumn<int>("row");
        // The buttons held during the moves; the press itself is made with the left button in
        // every row.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("dragEnabled");
        QTest::addColumn<QList<double>>("moves");
        QTest::addColumn<bool>("dragged");
        const int left = Qt::LeftButton;
        // With a start distance of 10 pixels the second move is 9 pixels from the first, one short
        // of a drag.
        QTest::newRow("just short of the distance") << 0 << left << true << QList<double>{0, 0.9} << false;
        QTest::newRow("the distance") << 0 << left << true << QList<double>{0, 1} << true;
        // With a distance of 10 the moves are at 9 and 18 pixels: 18 from the press, but only 9
        // from the first move, so no drag starts.
        QTest::newRow("measured from the first move, not the press")
            << 0 << left << true << QList<double>{0.9, 1.8} << false;
        // Moves at 9 and 20 pixels are 11 apart, which is enough.
        QTest::newRow("far from the first move") << 0 << left << true << QList<double>{0.9, 2} << true;
        QTest::newRow("right button") << 0 << int(Qt::RightButton) << true << QList<double>{0, 2} << false;
        QTest::newRow("both buttons") << 0 << int(Qt::LeftButton | Qt::RightButton) << true << QList<double>{0, 2}
                                      << false;
        QTest::newRow("dragging off") << 0 << left << false << QList<double>{0, 2} << false;
        QTest::newRow("invalid message") << 2 << left << true << QList<double>{0, 2} << false;
    }
    void dragGesture()
    {
        QFETCH(int, row);
        QFETCH(int, buttons);
        QFETCH(bool, dragEnabled);
        QFETCH(QList<double>, moves);
        QFETCH(bool, dragged);
        const int messages = PreviewDragDropMSg::GetLiveCount();
        // The start drag time belongs to the whole application, so a gesture must leave it as it
        // was or other widgets would be affected.
        const int dragTime = QApplication::startDragTime();
        MessageTree view;
        view.setDragEnabled(dragEnabled);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QModelIndex index = view.model()->index(row, 0);
        // Four pixels in from the row's corner, which leaves room for the horizontal moves to stay
        // within the same row.
        const QPoint press = view.visualRect(index).topLeft() + QPoint(4, 4);
        pressMouse(view, press, Qt::LeftButton);
        const int distance = QApplication::startDragDistance();
        // The first move only sets the point to measure from; no drag can start before the second.
        for (double step : moves)
            moveMouse(view, press + QPoint(int(step * distance), 0), Qt::MouseButtons(buttons));

        const QList<QDrag*> drags = view.findChildren<QDrag*>();
        QCOMPARE(drags.size(), dragged ? 1 : 0);
        // The message must be released in every case: after a drag, after an invalid message and
        // when none was asked for.
        QCOMPARE(PreviewDragDropMSg::GetLiveCount(), messages);
        QCOMPARE(QApplication::startDragTime(), dragTime);
        if (!dragged)
            return;
        QCOMPARE(drags[0]->supportedActions(), Qt::CopyAction);
        // The drag picture is the row's own rectangle without its first column and first line of
        // pixels.
        QCOMPARE(drags[0]->pixmap().size(), view.visualRect(index).adjusted(1, 1, 0, 0).size());
        PreviewDragDropMSg received;
        QVERIFY(received.LoadJsonString(drags[0]->mimeData()->text().toStdString()));
        QCOMPARE(received.GetSoruceType(), PreviewDragDropMSg::Channel);
        // The data rows that drag press row 0, which stands for channel 1.
        QCOMPARE(received.GetIDs(), std::vector<unsigned int>{1});
        QCOMPARE(received.GetGroupId(), 7u);
    }

    // A quick move reaches other rows before the first move event comes:
    // the drag still carries the pressed row, and one press drags once.
    void dragsThePressedRow_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QList<int>>("rows"); // each row is moved onto, then the start distance along it
        QTest::addColumn<int>("id");          // the channel dragged; 0 for no drag

        // Row 0 is pressed but both moves are over row 1, so taking the row under the mouse would
        // give channel 2 instead of 1.
        QTest::newRow("first move over another row") << 0 << QList<int>{1} << 1;
        // Each row in the list is a full gesture of its own, so a second drag would start over row
        // 1 if the press were not used up by the first.
        QTest::newRow("over a row without a message, then another") << 0 << QList<int>{2, 1} << 1;
        QTest::newRow("from the last row upwards") << 1 << QList<int>{0} << 2;
        // Rows 1 and 0 have valid messages, but must not stand in for the pressed row that has
        // none.
        QTest::newRow("pressed without a message") << 2 << QList<int>{2, 1, 0} << 0;
    }
    void dragsThePressedRow()
    {
        QFETCH(int, pressed);
        QFETCH(QList<int>, rows);
        QFETCH(int, id);
        MessageTree view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto at = [&view](int row) { return view.visualRect(view.model()->index(row, 0)).center(); };
        pressMouse(view, at(pressed), Qt::LeftButton);
        const QPoint along(QApplication::startDragDistance(), 0);
        for (int row : rows) {
            // The first move onto a row jumps there from elsewhere, the second goes exactly the
            // start distance along it.
            moveMouse(view, at(row), Qt::LeftButton);
            moveMouse(view, at(row) + along, Qt::LeftButton);
        }
        const QList<QDrag*> drags = view.findChildren<QDrag*>();
        // The id also says whether a drag is expected, since no row of this tree uses channel 0.
        QCOMPARE(drags.size(), id ? 1 : 0);
        if (!id)
            return;
        PreviewDragDropMSg received;
        QVERIFY(received.LoadJsonString(drags[0]->mimeData()->text().toStdString()));
        QCOMPARE(received.GetIDs(), std::vector<unsigned int>{unsigned(id)});
    }

    void otherMimeTypeCarriesTheSameBytes()
    {
        MessageTree view;
        view.setMimeType(QStringLiteral("application/x-brennix-drag"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint press = view.visualRect(view.model()->index(1, 0)).center();
        pressMouse(view, press, Qt::LeftButton);
        moveMouse(view, press, Qt::LeftButton);
        // This time the move is vertical, so distance counts in that direction too.
        moveMouse(view, press + QPoint(0, QApplication::startDragDistance()), Qt::LeftButton);
        const QList<QDrag*> drags = view.findChildren<QDrag*>();
        QCOMPARE(drags.size(), 1);
        const QMimeData* data = drags[0]->mimeData();
        // The chosen MIME type replaces plain text and is not offered beside it; the same JSON is
        // found under the new type.
        QVERIFY(!data->hasText());
        PreviewDragDropMSg received;
        QVERIFY(received.LoadJsonString(data->data(QStringLiteral("application/x-brennix-drag")).toStdString()));
        QCOMPARE(received.GetIDs(), std::vector<unsigned int>{2});
    }

    void acceptsNoDrops()
    {
        MessageTree view;
        // Being a source of drags does not make the view a target for them.
        QVERIFY(!view.acceptDrops());
    }
};

BRENNIX_TEST_MAIN_QAPP(tst_DragableTreeView)
#include "tst_dragabletreeview.moc"
