#include "host/NativeFileDialog.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

NativeFileDialog::NativeFileDialog(QWindow *parent) : m_parent(parent) { }

QString NativeFileDialog::nameFilters(const QList<FileFilter> &filters)
{
    QStringList out;
    for (const FileFilter &filter : filters) {
        QStringList patterns;
        for (const QString &extension : filter.extensions)
            patterns.append(u"*."_s + extension);
        // A filter named "Bild" with the extensions png and jpg gives "Bild (*.png *.jpg)";
        // extensions therefore come in without a dot.
        out.append(filter.name + u" ("_s + patterns.join(u' ') + u')');
    }
    return out.join(u";;"_s);
}

QCoro::Task<std::optional<QString>> NativeFileDialog::askSavePath(QString defaultFileName,
                                                                  QList<FileFilter> filters)
{
    const QPointer<QWindow> parent = m_parent; // `this` is not used after the wait

    // The documents folder as the system names it, where it exists: a name
    // proposed in a missing folder would only fail at "Speichern".
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();

    std::unique_ptr<QFileDialog> dialog = std::make_unique<QFileDialog>();
    dialog->setWindowTitle(u"Speichern unter"_s); // reports and tables alike
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(nameFilters(filters));
    if (!filters.isEmpty() && !filters.first().extensions.isEmpty())
        dialog->setDefaultSuffix(filters.first().extensions.first());
    dialog->setDirectory(folder);
    dialog->selectFile(QDir(folder).filePath(defaultFileName));
    dialog->setWindowModality(Qt::ApplicationModal);
    if (parent) {
        dialog->winId(); // creates the window handle so it can be parented
        if (QWindow *handle = dialog->windowHandle())
            handle->setTransientParent(parent);
    }

    // Shown once this coroutine waits, so the answer cannot arrive before.
    QFileDialog *shown = dialog.get();
    QTimer::singleShot(0, shown, [shown] { shown->show(); });
    const std::optional<int> result = co_await qCoro(shown, &QDialog::finished);

    if (!result || *result != QDialog::Accepted)
        co_return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        co_return std::nullopt;
    co_return chosen.first();
}
