/*
 * Holds a layout and an array of cell records that both exist from construction to destruction, so
 * the methods use them without null checks. Copying works into these own objects instead of
 * sharing the other view's.
 */
#include "sdk/dodazid/IVMSDataPanelVIEW.h"

#include "sdk/deruvi/IZyJsonNode.h"
#include "sdk/dodazid/IVMSArray.h"
#include "sdk/dodazid/IVMSDataPanelGrid.h"
#include "sdk/dodazid/IVMSDataPanelLayout.h"

VMS_IMPLEMENT_RECORD(IVMSDataPanelVIEW)

IVMSDataPanelVIEW::IVMSDataPanelVIEW()
    : IVMSData(VMS_TYPE_VIEW)
    , m_layout(IVMSDataPanelLayout::CreateObject())
    , m_grids(IVMSArray::CreateObject())
{
}

// The default constructor runs first: the assignment copies into a layout and an array that must
// already exist.
IVMSDataPanelVIEW::IVMSDataPanelVIEW(const IVMSDataPanelVIEW& other)
    : IVMSDataPanelVIEW()
{
    *this = other;
}

IVMSDataPanelVIEW& IVMSDataPanelVIEW::operator=(const IVMSDataPanelVIEW& other)
{
    if (this == &other)
        return *this;
    IVMSData::operator=(other);
    m_layout->Copy(other.m_layout);
    m_grids->CopyFrom(*other.m_grids);
    return *this;
}

IVMSDataPanelVIEW::~IVMSDataPanelVIEW()
{
    m_layout->Release();
    m_grids->Release();
}

void IVMSDataPanelVIEW::SetLayout(IVMSDataPanelLayout* layout)
{
    IVMSDataPanelLayout* held = layout ? layout : IVMSDataPanelLayout::CreateObject();
    // A new layout already carries the reference its creation gave. A passed one is referenced
    // before the old is released, which matters when both are the same object.
    if (layout)
        layout->AddRef();
    m_layout->Release();
    m_layout = held;
}

bool IVMSDataPanelVIEW::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSData::Exchange(node, write))
        return false;
    if (IZyJsonNode* layout = node->GetChild("layout", write))
        m_layout->Exchange(layout, write);
    IZyJsonNode* grids = node->GetChild("grids", write);
    if (!grids)
        return true;
    if (write)
        return m_grids->Exchange(grids, true);
    // Read into a temporary array first, so that grids which fail to load leave the present ones
    // alone. Entries of another type are not taken over, as the array must hold grid records only.
    IVMSArray* read = IVMSArray::CreateObject();
    if (read->Exchange(grids, false)) {
        m_grids->Clear();
        for (int i = 0; i < read->GetCount(); ++i) {
            if (read->Get(i)->GetType() == VMS_TYPE_PANEL_GRID)
                m_grids->Add(read->Get(i));
        }
    }
    read->Release();
    return true;
}
