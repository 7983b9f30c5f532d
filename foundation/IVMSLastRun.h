// What the client restores at its next start: the pages that were open, the
// current page and the main window's state. The common configuration record
// keeps it in "PageConfig.ini" as JSON text, for example
// {"opened":"3|7|12","current":7,"winstate":1}.
#pragma once

#include "foundation/BrennixExport.h"
#include "sdk/dodazid/IVMSSerializable.h"

#include <set>

namespace ZyC {

// Counted: Create gives one reference, Release gives it back. Threads: a
// plain value, one thread at a time (copies of the common record share it).
class BRENNIX_EXPORT IVMSLastRun : public IVMSSerializable
{
public:
    static IVMSLastRun* Create();

    // No pages, current page 0, window state 1.
    void Clear() override;
    // JSON members "opened" (the page ids in ascending order joined by "|",
    // as a string), "current" and "winstate". Reading text that is not an
    // object keeps what the record holds; a page id that is not a number
    // reads as 0.
    bool Exchange(IZyJsonNode* node, bool write) override;

    std::set<int>& GetLastPages() { return m_pages; }
    const std::set<int>& GetLastPages() const { return m_pages; }
    void SetLastPages(const std::set<int>& pages) { m_pages = pages; }
    int GetCurrentPage() const { return m_current; }
    void SetCurrentPage(int page) { m_current = page; }
    int GetWinState() const { return m_winState; }
    void SetWinState(int state) { m_winState = state; }

protected:
    IVMSLastRun() = default;
    ~IVMSLastRun() override;

private:
    std::set<int> m_pages;
    int m_current = 0;
    int m_winState = 1;
};

} // namespace ZyC
