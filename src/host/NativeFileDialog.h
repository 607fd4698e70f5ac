#pragma once

#include "platform/FileSaver.h"

#include <QPointer>
#include <QWindow>

// The platform's save-file dialog through QFileDialog (native where the
// platform offers one). It is shown without blocking: the coroutine waits for
// the dialog's answer on the normal event loop instead of a nested one.
// Needs a QApplication (widgets) to exist.
class NativeFileDialog final : public SaveFileDialog
{
public:
    // The dialog stays above `parent` when one is given.
    explicit NativeFileDialog(QWindow *parent = nullptr);

    QCoro::Task<std::optional<QString>> askSavePath(QString defaultFileName,
                                                    QList<FileFilter> filters) override;

    // "PDF-Dokument (*.pdf)" and the like, joined by ";;" for QFileDialog.
    static QString nameFilters(const QList<FileFilter> &filters);

private:
    QPointer<QWindow> m_parent;
};
