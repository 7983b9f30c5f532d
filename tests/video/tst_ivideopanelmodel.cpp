#include "support/BrennixTest.h"

#include "sdk/dodazid/IVMSDataPanelVIEW.h"
#include "video/IVideoPanelModel.h"

#include <QSignalSpy>

using DURID::IVideoPanelModel;

class tst_IVideoPanelModel : public QObject
{
    Q_OBJECT
private slots:
    void holdsOneReference();
    void baseAnswersYes();
};

// The model holds exactly one reference to the view it was given, gives it
// back when another one (or the same one again) comes, and when it goes.
void tst_IVideoPanelModel::holdsOneReference()
{
    const int before = IVMSDataPanelVIEW::GetLiveCount();
    IVMSDataPanelVIEW* first = IVMSDataPanelVIEW::CreateObject();
    IVMSDataPanelVIEW* second = IVMSDataPanelVIEW::CreateObject();
    {
        IVideoPanelModel model;
        QSignalSpy reset(&model, &IVideoPanelModel::SignalDataReset);
        model.AssignVideoData(first);
        QCOMPARE(first->GetRef(), 2L);
        QCOMPARE(model.GetVideoData(), first);
        model.AssignVideoData(first);
        QCOMPARE(first->GetRef(), 2L);
        model.AssignVideoData(second);
        QCOMPARE(first->GetRef(), 1L);
        QCOMPARE(second->GetRef(), 2L);
        model.AssignVideoData(nullptr);
        QCOMPARE(second->GetRef(), 1L);
        QVERIFY(!model.GetVideoData());
        model.AssignVideoData(second);
        QCOMPARE(reset.count(), 5);
        QCOMPARE(reset.at(2).at(0).value<IVMSDataPanelVIEW*>(), second);
        QCOMPARE(reset.at(3).at(0).value<IVMSDataPanelVIEW*>(), nullptr);
    }
    QCOMPARE(second->GetRef(), 1L);
    first->Release();
    second->Release();
    QCOMPARE(IVMSDataPanelVIEW::GetLiveCount(), before);
}

void tst_IVideoPanelModel::baseAnswersYes()
{
    IVideoPanelModel model;
    QVERIFY(model.OnDataDropped(3, QStringLiteral("{}")));
    QVERIFY(model.OnRemoveGrid(3));
    QVERIFY(model.OnSwapGrids(1, 2));
}

BRENNIX_TEST_MAIN_CORE(tst_IVideoPanelModel)
#include "tst_ivideopanelmodel.moc"
