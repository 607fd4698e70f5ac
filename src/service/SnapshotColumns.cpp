/*
 * Recovers the order in which the row members of each snapshot category were written. fromAnswer
 * walks the "data" list and picks one snapshot per category, and rowMembers collects the names
 * from its rows. Whatever has an unexpected type is skipped or gives an empty result, never an
 * error. Without simdjson a stub takes its place and returns an empty hash.
 */
#include "service/SnapshotColumns.h"

#include "service/FastJson.h"

#if defined(TESSIVO_HAVE_SIMDJSON)

namespace {

using FastJson::member;
using simdjson::dom::element;
using simdjson::dom::element_type;

QStringList rowMembers(element items)
{
    QStringList columns;
    for (const element row : simdjson::dom::array(items)) {
        if (row.type() != element_type::OBJECT)
            continue;
        for (const auto field : simdjson::dom::object(row)) {
            const QString name = QString::fromUtf8(field.key.data(), qsizetype(field.key.size()));
            // Rows {b, a} and {a, c} give b, a, c: a name keeps the place of its first appearance.
            if (!columns.contains(name))
                columns.append(name);
        }
    }
    return columns;
}

} // namespace

QHash<QString, QStringList> SnapshotColumns::fromAnswer(const QByteArray &body)
{
    QHash<QString, QStringList> out;
    const FastJson::Document document(body);
    if (!document.root())
        return out;
    const std::optional<element> snapshots = member(*document.root(), "data");
    if (!snapshots || snapshots->type() != element_type::ARRAY)
        return out;
    QHash<QString, bool> seen;
    for (const element snapshot : simdjson::dom::array(*snapshots)) {
        const std::optional<element> category = member(snapshot, "category");
        if (!category || category->type() != element_type::STRING)
            continue;
        const std::string_view text(*category);
        const QString name = QString::fromUtf8(text.data(), qsizetype(text.size()));
        if (seen.contains(name))
            continue; // of each category only the first snapshot is shown
        // Marked before the items are looked at, so a first snapshot without usable rows still
        // shuts out later ones and its category stays absent from the result.
        seen.insert(name, true);
        const std::optional<element> data = member(snapshot, "data");
        const std::optional<element> items = data ? member(*data, "items") : std::nullopt;
        if (items && items->type() == element_type::ARRAY)
            if (QStringList columns = rowMembers(*items); !columns.isEmpty())
                out.insert(name, columns);
    }
    return out;
}

#else

QHash<QString, QStringList> SnapshotColumns::fromAnswer(const QByteArray &) { return {}; }

#endif
