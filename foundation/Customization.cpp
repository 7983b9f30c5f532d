/*
 * Loads the installation's colours, font, names and connection defaults from an ini file at
 * construction and answers from members afterwards. LoadCustomizations() fills them, converting
 * the port and the login flag from text. Getters return copies, except GetFont(), which hands out
 * the member itself, so a caller's change stays in this object. The loading pictures stand apart,
 * in a static cache common to all objects.
 */
#include "foundation/Customization.h"

#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"

#include <map>

namespace DURID {

namespace {

const unsigned short kDefaultPort = 34567;

unsigned short portFromText(const QString& text)
{
    bool ok = false;
    // Empty text, "80a" and "-1" do not parse, while 0 and 70000 parse but fail the range check;
    // all give 34567. Cut to 16 bits, 70000 would have become port 4464.
    const uint port = text.trimmed().toUInt(&ok);
    // A value cut to 16 bits would name some unrelated port.
    return (ok && port >= 1 && port <= 65535) ? static_cast<unsigned short>(port) : kDefaultPort;
}

bool flagFromText(const QString& text)
{
    const QString value = text.trimmed();
    // Anything else counts as set, so "yes", "no" and "00" are all true.
    return !(value.isEmpty() || value == QLatin1String("0")
             || value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

} // namespace

Customization::Customization()
{
    LoadCustomizations();
}

Customization::~Customization() = default;

int Customization::LoadCustomizations()
{
    IniSettings custom(VADEvuzore::GetModuleFileInformations() + QStringLiteral("/custom.ini"), "UTF8");
    const QString group = QStringLiteral("UxColor");
    for (const QString& name : custom.childKeys(group)) {
        QColor colour;
        colour.setNamedColor(custom.text(group + QLatin1Char('/') + name));
        m_uxColors.insert(name, colour);
    }
    // Only the family is set; size and weight remain those of the application's default font.
    m_font.setFamily(custom.text(QStringLiteral("Font/Family"), QStringLiteral("Microsoft Yahei")));
    m_protocol = custom.text(QStringLiteral("Basic/Protocol"), QStringLiteral("orvo"));
    m_defaultPassword = custom.text(QStringLiteral("Basic/DevDP"));
    m_defaultPort = portFromText(custom.text(QStringLiteral("Basic/DevPort"), QStringLiteral("34567")));
    m_galvanor = custom.text(QStringLiteral("Basic/server"), QStringLiteral("Galvanor"));
    m_playerName = custom.text(QStringLiteral("Basic/player"), QStringLiteral("Pictavo"));
    m_playerTitle = custom.text(QStringLiteral("Basic/playertitle"), QStringLiteral("Mirelle"));
    m_cloudAutoLogin = flagFromText(custom.text(QStringLiteral("Basic/cloudAutoLogin"), QStringLiteral("0")));
    return 0;
}

QColor Customization::GetUxColor(const QString& key, const QColor& fallback) const
{
    // Keys match without case, as everywhere in the settings files.
    for (auto it = m_uxColors.cbegin(); it != m_uxColors.cend(); ++it) {
        // The map's own lookup is case-sensitive, hence the scan. If two names differ only in
        // case, the first in key order wins, so "Back" comes before "back".
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return fallback;
}

QFont& Customization::GetFont()
{
    return m_font;
}

QString Customization::GetProtocol() const
{
    return m_protocol;
}

QString Customization::GetDefaultPassword() const
{
    return m_defaultPassword;
}

QString Customization::GetGalvanor() const
{
    return m_galvanor;
}

QString Customization::GetPlayerName() const
{
    return m_playerName;
}

QString Customization::GetPlayerTitle() const
{
    return m_playerTitle;
}

unsigned short Customization::GetDefaultPort() const
{
    return m_defaultPort;
}

bool Customization::GetCloudAutoLogin() const
{
    return m_cloudAutoLogin;
}

QPixmap& Customization::GetLangLoadingBg(const QString& language)
{
    // std::map keeps its nodes in place, so handed-out references stay valid.
    static std::map<QString, QPixmap> cache;
    auto it = cache.find(language);
    if (it == cache.end()) {
        // A QPixmap needs the GUI application object, so the first call for a language must come
        // after that exists.
        QPixmap picture;
        if (language == QLatin1String("chinese"))
            picture.load(QStringLiteral(":res/default/image/splash.png"));
        // A null picture is cached as well, so a failed load is not tried again. The match is
        // exact: "Chinese" gets a null entry of its own.
        it = cache.emplace(language, picture).first;
    }
    return it->second;
}

int Customization::Save(const QString&)
{
    return -1;
}

} // namespace DURID
