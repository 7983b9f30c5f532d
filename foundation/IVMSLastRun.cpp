/*
 * Turns the record into a JSON object and back through one method, Exchange, whose write flag sets
 * the direction. The page set travels as one joined string, while the two numbers are exchanged
 * directly.
 */
#include "foundation/IVMSLastRun.h"

#include "sdk/deruvi/IZyJsonNode.h"

#include <QByteArray>
#include <QList>

namespace ZyC {

IVMSLastRun* IVMSLastRun::Create()
{
    return new IVMSLastRun;
}

IVMSLastRun::~IVMSLastRun() = default;

void IVMSLastRun::Clear()
{
    m_pages.clear();
    m_current = 0;
    m_winState = 1;
}

bool IVMSLastRun::Exchange(IZyJsonNode* node, bool write)
{
    if (!node)
        return false;
    if (write) {
        node->Create(IZyJsonNode::Object);
        QByteArray opened;
        for (const int page : m_pages) {
            if (!opened.isEmpty())
                opened += '|';
            opened += QByteArray::number(page);
        }
        std::string text = opened.toStdString();
        node->Exchange("opened", text, true);
        node->Exchange("current", m_current, true);
        node->Exchange("winstate", m_winState, true);
        return true;
    }
    // Checked before m_pages is cleared, so a failed read leaves the pages intact.
    if (!node->IsObject())
        return false;
    std::string text;
    node->Exchange("opened", text, false);
    m_pages.clear();
    const QList<QByteArray> parts = QByteArray::fromStdString(text).split('|');
    for (const QByteArray& part : parts) {
        // Splitting empty text yields one empty part; without this test it would become page 0.
        // Repeated ids merge in the set: "7|3|7" gives 3 and 7.
        if (!part.isEmpty())
            m_pages.insert(part.toInt());
    }
    node->Exchange("current", m_current, false);
    node->Exchange("winstate", m_winState, false);
    return true;
}

} // namespace ZyC
