#pragma once

#include "platform/FileSaver.h"

#include <QSet>
#include <memory>

// The console's FileSaver: asks the given dialog for a path, remembers every
// chosen path for the rest of the run and writes only to those, whole or not
// at all (WholeFileWriter).
class ChosenPathFileSaver final : public FileSaver
{
public:
    explicit ChosenPathFileSaver(std::shared_ptr<SaveFileDialog> dialog);

    QCoro::Task<std::optional<QString>> chooseSavePath(QString defaultFileName,
                                                       QList<FileFilter> filters) override;
    Result<void> writeFile(const QString &path, const QByteArray &bytes) override;

    bool isChosen(const QString &path) const;

private:
    struct State {
        std::shared_ptr<SaveFileDialog> dialog;
        QSet<QString> chosen; // normalised absolute paths
    };
    // Shared with running dialogs, which may finish after this saver is gone.
    std::shared_ptr<State> m_state;
};
