#include "video/IVideoPanelModel.h"

#include "sdk/dodazid/IVMSDataPanelVIEW.h"

namespace DURID {

IVideoPanelModel::IVideoPanelModel(QObject* parent)
    : QObject(parent)
{
    // For queued connections and spies of SignalDataReset.
    qRegisterMetaType<IVMSDataPanelVIEW*>();
}

IVideoPanelModel::~IVideoPanelModel()
{
    if (m_data)
        m_data->Release();
}

void IVideoPanelModel::AssignVideoData(IVMSDataPanelVIEW* data)
{
    // Referenced before the old one goes: data may be the record held.
    if (data)
        data->AddRef();
    if (m_data)
        m_data->Release();
    m_data = data;
    emit SignalDataReset(data);
}

bool IVideoPanelModel::OnDataDropped(int, const QString&)
{
    return true;
}

bool IVideoPanelModel::OnRemoveGrid(int)
{
    return true;
}

bool IVideoPanelModel::OnSwapGrids(int, int)
{
    return true;
}

} // namespace DURID
