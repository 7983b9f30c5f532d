#include "foundation/IconHelper.h"

#include <QAtomicPointer>
#include <QFontDatabase>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QStringList>

IconHelper* IconHelper::_instance = nullptr;

namespace {
// The pointer is published with release/acquire so that a thread that sees it
// without the lock also sees the finished object.
QAtomicPointer<IconHelper> s_published;
}

IconHelper* IconHelper::Instance()
{
    if (IconHelper* helper = s_published.loadAcquire())
        return helper;
    static QBasicMutex creationMutex;
    QMutexLocker lock(&creationMutex);
    if (!_instance) {
        _instance = new IconHelper;
        s_published.storeRelease(_instance);
    }
    return _instance;
}

IconHelper::IconHelper()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/res/font/fontawesome-webfont.ttf"));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    // No family (bundle or file missing): keep the default font.
    if (!families.isEmpty())
        m_iconFont = QFont(families.first());
}

QFont& IconHelper::GetIconFont()
{
    return m_iconFont;
}

namespace {
// The size stays in the held font; the widget gets its own copy.
template <class Widget>
void showGlyph(QFont& iconFont, Widget* widget, QChar glyph, int size)
{
    if (!widget)
        return;
    iconFont.setPointSize(size);
    widget->setFont(iconFont);
    widget->setText(glyph);
}
} // namespace

void IconHelper::SetIcon(QLabel* label, QChar glyph, int size)
{
    showGlyph(m_iconFont, label, glyph, size);
}

void IconHelper::SetIcon(QPushButton* button, QChar glyph, int size)
{
    showGlyph(m_iconFont, button, glyph, size);
}
