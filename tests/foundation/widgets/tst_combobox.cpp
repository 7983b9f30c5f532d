// ComboBox: entry tool tips against the remembered width, and the delegate's
// ownership when a client replaces it.
#include "support/BrennixTest.h"

#include "foundation/widgets/ComboBox.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QStyledItemDelegate>

// Checks when an entry of the combo box gets its own text as tool tip. Most tests give the box a
// width relative to the text, show it, add entries and read the tool tip role of the new row back.
// The slack rows are shared by the addItem and insertItem tests. The remaining tests cover a box
// that is never shown, data stored under other roles and the lifetime of the item delegate.
class tst_ComboBox : public QObject
{
    Q_OBJECT
private slots:
    void addItemTip_data();
    void addItemTip();
    void insertItemTip_data();
    void insertItemTip();
    void measuredAgainstWidthAtConstruction();
    void tipsAreNotRedoneOnResize();
    void addItemWithRole();
    void styledDelegateInstalled();
    void replacedDelegateIsNotDeletedTwice();
};

static const QString kText = QStringLiteral("Recording schedule: weekdays");

void tst_ComboBox::addItemTip_data()
{
    // Box width minus text width in pixels. With a text of 200 pixels, slack -1 makes the box 199
    // wide and a tip is due, while slack 0 makes it 200 and the text still fits.
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("tip");
    QTest::newRow("as wide as the box") << 0 << false;
    QTest::newRow("one pixel wider") << -1 << true;
    QTest::newRow("narrower") << 5 << false;
}

void tst_ComboBox::addItemTip()
{
    QFETCH(int, slack);
    QFETCH(bool, tip);
    ComboBox box;
    box.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    box.resize(box.fontMetrics().horizontalAdvance(kText) + slack, 28);
    box.show();
    // Qt holds back the resize event of a hidden widget until it is shown, so the entry is added
    // only once the box has been told its width.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.addItem(kText, 7);
    QCOMPARE(box.itemData(0, Qt::ToolTipRole).toString(), tip ? kText : QString());
    QCOMPARE(box.itemData(0).toInt(), 7);
    // The base overloads are still there; one-argument addItem is ours.
    box.addItem(kText);
    QCOMPARE(box.itemData(1, Qt::ToolTipRole).toString(), tip ? kText : QString());
}

void tst_ComboBox::insertItemTip_data()
{
    addItemTip_data();
}

void tst_ComboBox::insertItemTip()
{
    QFETCH(int, slack);
    QFETCH(bool, tip);
    ComboBox box;
    // insertItem measures with the pop-up list's font.
    box.view()->setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    // The box gets a smaller font than the list. Measured with this one, the text would fit even
    // in the row that is one pixel too wide, and the expected tip would be missing.
    box.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    box.resize(box.view()->fontMetrics().horizontalAdvance(kText) + slack, 28);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.addItem(QStringLiteral("a"));
    box.addItem(QStringLiteral("b"));
    box.insertItem(1, kText);
    QCOMPARE(box.itemText(1), kText);
    QCOMPARE(box.itemData(1, Qt::ToolTipRole).toString(), tip ? kText : QString());
    // An index out of range is clamped: -3 becomes row 0, and 99 becomes row 4, the end of the
    // four entries present by then. The tip has to land on the clamped row, not on the index
    // passed.
    box.insertItem(-3, kText);
    QCOMPARE(box.itemText(0), kText);
    QCOMPARE(box.itemData(0, Qt::ToolTipRole).toString(), tip ? kText : QString());
    box.insertItem(99, kText);
    QCOMPARE(box.itemText(box.count() - 1), kText);
    QCOMPARE(box.itemData(box.count() - 1, Qt::ToolTipRole).toString(), tip ? kText : QString());
}

void tst_ComboBox::measuredAgainstWidthAtConstruction()
{
    ComboBox box;
    box.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int constructed = box.width();
    QString fits(1, QLatin1Char('i'));
    // Grows the text until one more letter would exceed the width. Were the letter 4 pixels wide
    // and the box 640, it would stop at 160 letters, exactly 640 pixels, which still needs no tip.
    while (box.fontMetrics().horizontalAdvance(fits + QLatin1Char('i')) <= constructed)
        fits += QLatin1Char('i');
    box.addItem(fits);
    box.addItem(fits + QStringLiteral("ii"));
    QCOMPARE(box.itemData(0, Qt::ToolTipRole).toString(), QString());
    QCOMPARE(box.itemData(1, Qt::ToolTipRole).toString(), fits + QStringLiteral("ii"));
}

void tst_ComboBox::tipsAreNotRedoneOnResize()
{
    ComboBox box;
    box.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    // 40 pixels are far too few for the text, so the first entry gets its tip here and must keep
    // it after the box has grown.
    box.resize(40, 28);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.addItem(kText);
    box.resize(1000, 28);
    QTRY_COMPARE(box.width(), 1000);
    QCOMPARE(box.itemData(0, Qt::ToolTipRole).toString(), kText);
    // The same text added at the new width gets no tip, which shows that the width is looked at
    // when an entry is added.
    box.addItem(kText);
    QCOMPARE(box.itemData(1, Qt::ToolTipRole).toString(), QString());
}

void tst_ComboBox::addItemWithRole()
{
    ComboBox box;
    box.resize(20, 28);
    // The third argument names the role for the data. What the caller stores under the tool tip
    // role has to be what the entry ends up with.
    box.addItem(kText, QStringLiteral("channel 3"), Qt::ToolTipRole);
    QCOMPARE(box.itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("channel 3"));
    box.addItem(QStringLiteral("x"), 42, Qt::UserRole + 5);
    QCOMPARE(box.itemData(1, Qt::UserRole + 5).toInt(), 42);
    // Without a role itemData reads Qt::UserRole, so the value is expected there as well as under
    // the role passed.
    QCOMPARE(box.itemData(1).toInt(), 42);
    box.clear();
    QCOMPARE(box.count(), 0);
}

void tst_ComboBox::styledDelegateInstalled()
{
    ComboBox box;
    QVERIFY(qobject_cast<QStyledItemDelegate*>(box.itemDelegate()));
}

void tst_ComboBox::replacedDelegateIsNotDeletedTwice()
{
    // QComboBox::setItemDelegate deletes the delegate it replaces; the box's
    // destructor must not delete it again (ASan reports a double free).
    QPointer<QAbstractItemDelegate> original;
    QPointer<QStyledItemDelegate> replacement;
    {
        auto* box = new ComboBox;
        box->addItem(kText);
        original = box->itemDelegate();
        replacement = new QStyledItemDelegate;
        box->setItemDelegate(replacement);
        // A QPointer turns null when its object is destroyed, so this shows that the replacement
        // itself deleted the old delegate, before the box goes.
        QVERIFY(!original);
        delete box;
    }
    QVERIFY(!original);
    // The client's delegate is the client's to delete.
    QVERIFY(replacement);
    // It was created without a parent and has outlived the box, so without this it would leak.
    delete replacement.data();
}

BRENNIX_TEST_MAIN_QAPP(tst_ComboBox)
#include "tst_combobox.moc"
