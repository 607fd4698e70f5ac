#include "platform/SafeFileName.h"

#include <QTextBoundaryFinder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace SafeFileName {

namespace {

bool unsafe(QChar c)
{
    const QChar::Category category = c.category();
    // Format characters include the bidi overrides that can disguise an extension.
    return category == QChar::Other_Control || category == QChar::Other_Format
        || u"<>:\"/\\|?*"_s.contains(c);
}

QString lastSegment(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return cut < 0 ? name : name.mid(cut + 1);
}

// File systems take names of up to 255 bytes (UTF-8 on Linux and macOS;
// Windows counts 255 UTF-16 units, which such a name never exceeds).
constexpr qsizetype MaxNameBytes = 255;

// The longest start of `name` within `bytes` bytes that ends between two
// characters as the reader sees them (an accent stays with its letter).
QString cutToBytes(const QString &name, qsizetype bytes)
{
    if (name.toUtf8().size() <= bytes)
        return name;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, name);
    qsizetype keep = 0;
    for (qsizetype next = boundaries.toNextBoundary(); next > 0; next = boundaries.toNextBoundary()) {
        if (QStringView(name).first(next).toUtf8().size() > bytes)
            break;
        keep = next;
    }
    return name.first(keep);
}

// A leading dot hides the file; trailing dots and blanks are dropped by Windows.
QString withoutDotsAndBlanksAtTheEnds(const QString &name)
{
    qsizetype start = 0;
    while (start < name.size() && (name.at(start) == u'.' || name.at(start).isSpace()))
        ++start;
    qsizetype end = name.size();
    while (end > start && (name.at(end - 1) == u'.' || name.at(end - 1).isSpace()))
        --end;
    return name.mid(start, end - start);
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
    // A longer name would leave the dialog's "Save" greyed out without a word.
    name = withoutDotsAndBlanksAtTheEnds(
        cutToBytes(withoutDotsAndBlanksAtTheEnds(name), MaxNameBytes - suffix.toUtf8().size()));
    if (name.isEmpty())
        name = fallback;
    return name + suffix;
}

} // namespace SafeFileName
