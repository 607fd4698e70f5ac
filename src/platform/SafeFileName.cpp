#include "platform/SafeFileName.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace SafeFileName {

namespace {

bool unsafe(QChar c)
{
    const QChar::Category category = c.category();
    // Format characters include the bidi overrides that can disguise an extension.
    return category == QChar::Other_Control || category == QChar::Other_Format || u"<>:\"/\\|?*"_s.contains(c);
}

QString lastSegment(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return cut < 0 ? name : name.mid(cut + 1);
}

} // namespace

QString of(const QString &proposed, const QString &extension, const QString &fallback)
{
    QString name = lastSegment(proposed);
    for (QChar &c : name) {
        if (unsafe(c))
            c = u'-';
    }
    // An ending already there keeps its spelling ("Bericht.PDF").
    QString suffix = u'.' + extension;
    if (name.endsWith(suffix, Qt::CaseInsensitive)) {
        suffix = name.right(suffix.size());
        name.chop(suffix.size());
    }
    // A leading dot hides the file; trailing dots and blanks are dropped by Windows.
    qsizetype start = 0;
    while (start < name.size() && (name.at(start) == u'.' || name.at(start).isSpace()))
        ++start;
    name = name.mid(start);
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
    if (name.isEmpty())
        name = fallback;
    return name + suffix;
}

} // namespace SafeFileName
