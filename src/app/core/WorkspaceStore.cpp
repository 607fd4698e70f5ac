/*
 * Holds the newest Workspace as an immutable snapshot and swaps it for a new one on each change.
 * Every swap passes through replace, which keeps the device index in step and then signals. While
 * loads are under way, applyFor also records its edits under rising sequence numbers;
 * withEditsSince replays them onto what was loaded, and endLoad discards those no load needs any
 * more. The remaining methods derive display values from the snapshot and give empty ones, or -1,
 * without a Workspace.
 */
#include "app/core/WorkspaceStore.h"

#include "monitoring/Formatters.h"
#include "service/Records.h"

namespace {

const QLatin1StringView Name{"name"};

} // namespace

WorkspaceStore::WorkspaceStore(QObject *parent) : QObject(parent) { }

void WorkspaceStore::replace(WorkspacePtr workspace)
{
    m_workspace = std::move(workspace);
    // Most changes (a poll, an edit of another list) keep the device list.
    const QJsonArray devices = m_workspace ? m_workspace->devices : QJsonArray();
    if (!m_devices.isOf(devices))
        m_devices = DeviceIndex(devices);
    // Comes last, so that a slot reading the Workspace or its devices finds both already new and
    // matching.
    emit workspaceChanged();
}

bool WorkspaceStore::apply(const Change &change)
{
    if (!m_workspace)
        return false;
    // The change returns a new Workspace, so whoever still holds the previous pointer keeps an
    // unchanged snapshot.
    replace(std::make_shared<const Workspace>(change(*m_workspace)));
    return true;
}

bool WorkspaceStore::applyFor(const QString &organizationId, const Change &change)
{
    if (!m_workspace || Records::id(m_workspace->organization) != organizationId)
        return false;
    // The same change may run again later on a loaded Workspace, so it must work from its argument
    // and own what it captures.
    if (!m_loads.empty())
        m_edits.push_back({m_nextSequence++, organizationId, change});
    return apply(change);
}

WorkspaceStore::PendingLoad WorkspaceStore::beginLoad()
{
    // The mark is the number the next edit will get, and beginning a load does not advance it.
    // With the counter at 5, a load gets mark 5 and the next edit number 5, which is replayed; a
    // load begun after that edit gets mark 6 and skips it.
    m_loads.insert(m_nextSequence);
    return PendingLoad(this, m_nextSequence);
}

WorkspaceStore::PendingLoad::~PendingLoad()
{
    // Null after a move, so a load is ended only once, and also when the store was destroyed
    // first.
    if (m_store)
        m_store->endLoad(m_mark);
}

void WorkspaceStore::endLoad(quint64 mark)
{
    // Loads begun with no edit between them share a mark. Erasing by iterator removes one of them;
    // erasing by value would end them all.
    m_loads.erase(m_loads.find(mark));
    // Only the loads still under way need the older edits.
    const quint64 oldest = m_loads.empty() ? m_nextSequence : *m_loads.begin();
    // With marks 5 and 8, ending the load at 5 drops edits 5 to 7. When no load is left, the limit
    // is the next unused number, so the list is emptied.
    std::erase_if(m_edits, [oldest](const Edit &edit) { return edit.sequence < oldest; });
}

Workspace WorkspaceStore::withEditsSince(const PendingLoad &load, Workspace loaded) const
{
    const QString organizationId = Records::id(loaded.organization);
    for (const Edit &edit : m_edits)
        if (edit.sequence >= load.m_mark && edit.organizationId == organizationId)
            loaded = edit.change(loaded);
    return loaded;
}

QString WorkspaceStore::organizationId() const
{
    return m_workspace ? Records::id(m_workspace->organization) : QString();
}

QString WorkspaceStore::organizationName() const
{
    return m_workspace ? Records::str(m_workspace->organization, Name) : QString();
}

QVariantList WorkspaceStore::organizations() const
{
    QVariantList out;
    if (!m_workspace)
        return out;
    for (const QJsonObject &organization : Records::objects(m_workspace->organizations))
        out.append(QVariantMap{{QStringLiteral("id"), Records::id(organization)},
                               {QStringLiteral("name"), Records::str(organization, Name)}});
    return out;
}

int WorkspaceStore::organizationIndex() const
{
    if (!m_workspace)
        return -1;
    const QString current = Records::id(m_workspace->organization);
    // Taken from the same list as organizations(), so the index fits the entries shown there.
    const QList<QJsonObject> list = Records::objects(m_workspace->organizations);
    for (qsizetype i = 0; i < list.size(); ++i)
        if (Records::id(list.at(i)) == current)
            return int(i);
    return -1;
}

bool WorkspaceStore::organizationSwitcherVisible() const
{
    return m_workspace && m_workspace->organizations.size() >= 2;
}

int WorkspaceStore::openAlertCount() const
{
    if (!m_workspace)
        return 0;
    int count = 0;
    for (const QJsonObject &alert : Records::objects(m_workspace->alerts))
        if (Records::str(alert, QLatin1StringView("status")) == QLatin1String("open"))
            ++count;
    return count;
}

QString WorkspaceStore::userId() const { return m_workspace ? Records::id(m_workspace->user) : QString(); }

QString WorkspaceStore::userDisplayName() const
{
    return m_workspace ? Records::str(m_workspace->user, QLatin1StringView("display_name")) : QString();
}

QString WorkspaceStore::userEmail() const
{
    return m_workspace ? Records::str(m_workspace->user, QLatin1StringView("email")) : QString();
}

QString WorkspaceStore::userInitials() const { return Formatters::initials(userDisplayName()); }

QVariantMap WorkspaceStore::user() const
{
    return m_workspace ? m_workspace->user.toVariantMap() : QVariantMap();
}
