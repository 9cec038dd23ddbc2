/*
 * Builds a link from a typed address and a query naming the types, code and form, replacing the
 * address's own query and fragment.
 */
#include "sheets/class_link.h"

#include "triangle/exercise_set.h"

#include <QUrl>

QString classLinkQuery(const TypeSelection &types, const QString &code, int form)
{
    return QStringLiteral("types=%1&code=%2&form=%3")
        .arg(typeListText(types), code, formLetter(form));
}

QString classLink(const QString &address, const QString &query)
{
    QUrl url = QUrl::fromUserInput(address.trimmed());
    // fromUserInput turns a local path into a file address, which the scheme test refuses.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        return QString();
    }
    // "/math" becomes "/math/kestrin1.html"; a path ending in ".html" stays.
    QString path = url.path();
    if (!path.endsWith(QLatin1String(".html"))) {
        if (!path.endsWith(u'/')) {
            path += u'/';
        }
        path += QLatin1String("kestrin1.html");
    }
    url.setPath(path);
    url.setQuery(query);
    url.setFragment(QString());
    return url.toString(QUrl::FullyEncoded);
}
