// The data model of a video panel, implemented by the client: it holds the
// view record a panel shows and answers the panel's edits. The library never
// calls it; the client wires it to its panels.
#pragma once

#include "foundation/BrennixExport.h"
#include "sdk/dodazid/IVMSDataPanelVIEW.h"

#include <QObject>
#include <QString>

namespace DURID {

class BRENNIX_EXPORT IVideoPanelModel : public QObject
{
    Q_OBJECT
public:
    explicit IVideoPanelModel(QObject* parent = nullptr);
    // Releases the view record still held: a subclass must not release it again.
    ~IVideoPanelModel() override;

    // Holds one reference to data (null: none) in place of the record held,
    // then emits SignalDataReset(data).
    virtual void AssignVideoData(IVMSDataPanelVIEW* data);
    // The base answers true to each.
    virtual bool OnDataDropped(int index, const QString& data);
    virtual bool OnRemoveGrid(int index);
    virtual bool OnSwapGrids(int from, int to);

    // The view record held, lent (null when none).
    IVMSDataPanelVIEW* GetVideoData() const { return m_data; }

signals:
    void SignalDataReset(IVMSDataPanelVIEW* data);
    // Emitted by the client's subclass.
    void SignalGridDataChanged(int index);
    void SignalLayoutChanged();

private:
    IVMSDataPanelVIEW* m_data = nullptr;
};

} // namespace DURID

Q_DECLARE_METATYPE(IVMSDataPanelVIEW*)
