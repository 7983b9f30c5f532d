// A view (type 2562): a named panel layout with the record of each cell, as
// a video panel shows it when the user opens the view.
#pragma once

#include "sdk/dodazid/IVMSData.h"

class IVMSArray;
class IVMSDataPanelLayout;

// Ownership: the view holds one reference to its layout (never null) and its
// grid array (never null; its entries are IVMSDataPanelGrid records, index =
// cell index). GetLayout and GetGrids lend them. A copy of a view gets copies
// of the layout and of every grid record.
//
// JSON members "layout" (the layout's object) and "grids" (array of the grid
// records' objects).
class DODAZID_EXPORT IVMSDataPanelVIEW : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataPanelVIEW)

public:
    IVMSDataPanelLayout* GetLayout() const { return m_layout; }
    // Takes a reference to layout (null: a new empty layout) and releases the
    // one held.
    void SetLayout(IVMSDataPanelLayout* layout);
    IVMSArray* GetGrids() const { return m_grids; }

    bool Exchange(IZyJsonNode* node, bool write) override;

    IVMSDataPanelVIEW(const IVMSDataPanelVIEW& other);
    IVMSDataPanelVIEW& operator=(const IVMSDataPanelVIEW& other);
    ~IVMSDataPanelVIEW() override;

protected:
    IVMSDataPanelVIEW();

private:
    IVMSDataPanelLayout* m_layout;
    IVMSArray* m_grids;
};
