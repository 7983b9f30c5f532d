#include "video/AddressMask.h"

#include <QStringList>

namespace DURID {

namespace {

const QString kMasked = QStringLiteral("**");

// Where the value that follows position ends: at one of the stops or the end.
int valueEnd(const QString& text, int from, const QString& stops)
{
    int end = from;
    while (end < text.size() && !stops.contains(text.at(end)))
        ++end;
    return end;
}

void removeUserInfo(QString& text)
{
    const QString scheme = QStringLiteral("://");
    for (int at = text.indexOf(scheme); at >= 0; at = text.indexOf(scheme, at + scheme.size())) {
        const int start = at + scheme.size();
        const int end = valueEnd(text, start, QStringLiteral("/?#"));
        const int userEnd = text.lastIndexOf(QLatin1Char('@'), end - 1);
        if (userEnd >= start)
            text.remove(start, userEnd + 1 - start);
    }
}

// name=value where name starts the address, a path segment or a parameter.
void maskValues(QString& text, const QStringList& names, const QString& boundaries, const QString& stops)
{
    for (const QString& name : names) {
        const QString key = name + QLatin1Char('=');
        for (int at = text.indexOf(key, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(key, at + 1, Qt::CaseInsensitive)) {
            if (at > 0 && !boundaries.contains(text.at(at - 1)))
                continue;
            const int value = at + key.size();
            const int end = valueEnd(text, value, stops);
            text.replace(value, end - value, kMasked);
        }
    }
}

} // namespace

QString AddressMask::Apply(const QString& address)
{
    QString text = address;
    removeUserInfo(text);
    // A token as a path segment ("/authen=abc/ids=1") or a parameter.
    maskValues(text, {QStringLiteral("authen")}, QStringLiteral("/?&;"), QStringLiteral("/?&#"));
    maskValues(text,
               {QStringLiteral("password"), QStringLiteral("passwd"), QStringLiteral("pwd"), QStringLiteral("pass"),
                QStringLiteral("token"), QStringLiteral("key"), QStringLiteral("secret"), QStringLiteral("auth"),
                QStringLiteral("sign")},
               QStringLiteral("?&;"), QStringLiteral("&#"));
    return text;
}

std::string AddressMask::Apply(const std::string& address)
{
    return Apply(QString::fromStdString(address)).toStdString();
}

} // namespace DURID
