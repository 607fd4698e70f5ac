#pragma once

#include "service/Result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A filter of the save dialog: a display name and file extensions without dot.
struct FileFilter {
    QString name;
    QStringList extensions;
};

// The platform's native save-file dialog, and nothing else. The host
// implements it; tests answer it with a fake.
class SaveFileDialog
{
public:
    virtual ~SaveFileDialog() = default;
    // The chosen path, or none when the user cancels.
    virtual QCoro::Task<std::optional<QString>> askSavePath(QString defaultFileName,
                                                            QList<FileFilter> filters)
        = 0;
};

// Saving files the user picked: the save dialog and whole-file writing. A
// path becomes writable only by being chosen in the dialog during this run.
class FileSaver
{
public:
    virtual ~FileSaver() = default;
    virtual QCoro::Task<std::optional<QString>> chooseSavePath(QString defaultFileName,
                                                               QList<FileFilter> filters)
        = 0;
    // Creates or replaces the whole file. Fails (Failure::Kind::Host, German
    // text) for a path not chosen in the dialog or when the write fails.
    virtual Result<void> writeFile(const QString &path, const QByteArray &bytes) = 0;
};
