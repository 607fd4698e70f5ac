/*
 * Lets a file be written only to a path picked in the save dialog. Each answer is normalised and
 * added to a set in the shared state, and a write goes ahead only if its own normalised path is in
 * that set.
 */
#include "platform/ChosenPathFileSaver.h"

#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The same file named the same way: absolute, without "." and ".." steps.
QString normalised(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

ChosenPathFileSaver::ChosenPathFileSaver(std::shared_ptr<SaveFileDialog> dialog)
    : m_state(std::make_shared<State>(State{std::move(dialog), {}}))
{
}

QCoro::Task<std::optional<QString>> ChosenPathFileSaver::chooseSavePath(QString defaultFileName,
                                                                        QList<FileFilter> filters)
{
    // Only the shared state is touched after the dialog answers, not `this`.
    const std::shared_ptr<State> state = m_state;
    const std::optional<QString> path
        = co_await state->dialog->askSavePath(std::move(defaultFileName), std::move(filters));
    if (!path || path->isEmpty())
        co_return std::nullopt;
    // Normalising lets another spelling match later: "/tmp/a/../b.pdf" is stored as "/tmp/b.pdf".
    // The caller still gets the path as the dialog gave it.
    state->chosen.insert(normalised(*path));
    co_return path;
}

bool ChosenPathFileSaver::isChosen(const QString &path) const
{
    return !path.isEmpty() && m_state->chosen.contains(normalised(path));
}

Result<void> ChosenPathFileSaver::writeFile(const QString &path, const QByteArray &bytes)
{
    if (!isChosen(path))
        return Failure::host(
            u"Die Datei darf nicht geschrieben werden, weil sie nicht im Speicherdialog gewählt wurde."_s);
    return WholeFileWriter::write(path, bytes);
}
