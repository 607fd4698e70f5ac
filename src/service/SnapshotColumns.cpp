#include "service/SnapshotColumns.h"

#if defined(TESSIVO_HAVE_SIMDJSON)
#include <simdjson.h>

#include <optional>
#include <string_view>

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The last member of that name, as QJsonObject keeps it.
std::optional<element> member(element object, std::string_view name)
{
    std::optional<element> found;
    if (object.type() != element_type::OBJECT)
        return found;
    for (const auto field : simdjson::dom::object(object))
        if (field.key == name)
            found = field.value;
    return found;
}

QStringList rowMembers(element items)
{
    QStringList columns;
    for (const element row : simdjson::dom::array(items)) {
        if (row.type() != element_type::OBJECT)
            continue;
        for (const auto field : simdjson::dom::object(row)) {
            const QString name = QString::fromUtf8(field.key.data(), qsizetype(field.key.size()));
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
    simdjson::dom::parser parser;
    element root;
    if (parser.parse(body.constData(), std::size_t(body.size())).get(root))
        return out;
    const std::optional<element> snapshots = member(root, "data");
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
